#pragma once
// The parameters: the branch's configfinanc row and the workstation's ecf row, read once at login by
// config::carregarParametrosLogin (again after the parameters screen saves) into the data modules
// (_dm().ClientDataSetCf, _dm5().ClientDataSetECF). Screens and app/ take them as a value with
// parametrosAtuais() and hand domain functions the values they use; nothing else reads those rows.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>

// One parameter row; every reader gets an empty value (0, "", false) for a missing row or column.
class LinhaParametros {
public:
    LinhaParametros() = default;
    // The first row of rows (none: an empty row).
    explicit LinhaParametros(const DataSet& rows);

    bool existe() const { return !linha_.isEmpty(); }
    bool temColuna(const QString& coluna) const { return linha_.hasField(coluna); }
    QString texto(const QString& coluna) const;
    // The text with blanks trimmed, upper case: "S", "N", "".
    QString letra(const QString& coluna) const;
    // The column holds "S" (any case, blanks ignored).
    bool sim(const QString& coluna) const;
    qint64 inteiro(const QString& coluna) const;
    // Amounts, rates and factors, stored as numbers or as text ("2.5" or "2,5").
    Currency valor(const QString& coluna) const;

private:
    DataSet linha_;
};

struct Parametros {
    LinhaParametros cf;  // configfinanc of the logged-in branch
    LinhaParametros ecf; // ecf of this workstation
};

// The parameters loaded at login (screens and app/ only).
Parametros parametrosAtuais();
