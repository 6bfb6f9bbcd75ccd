#pragma once
// The save of the parameters window: the checks that refuse it, the workstation row, the branch's
// parameter row and the audit row, written together.

#include <QString>
#include <QVariantMap>
#include <optional>

class Connection;

namespace config {

// The values of one save, each in its stored form (see CamposConfig.h).
struct DadosParametros {
    QVariantMap cf;  // configfinanc column -> value
    QVariantMap ecf; // ecf column -> value; "modelo" holds the whole item text of the model list
};

struct RecusaParametros {
    QString mensagem;
    QString campo; // column whose field takes the focus ("numero", ...); empty: none
};

// Checks 2 to 4 of the save. Also applies the corrections of check 3: an empty "superior a"
// situation sets its days to 0; an empty printer model becomes "0 - Nenhum...".
std::optional<RecusaParametros> verificarParametros(DadosParametros& dados);

// Writes this workstation's ecf row: an update when the row exists (model stored with 30
// characters), an insert otherwise (model stored with 3 characters).
void salvarEcf(Connection& conexao, const QString& idEstacao, const QVariantMap& ecf);

// Writes the columns of the window into the branch's configfinanc row, creating the row first when
// it is missing (an existing row is never deleted).
void salvarConfigFinanc(Connection& conexao, const QString& codigofilial, const QVariantMap& cf);

// Steps 5 to 8 of the save, in one transaction on the main data module's connection: workstation
// row, branch row, audit row ("Config", "Alteração de Configurações"), and the fiscal-compliance
// reset of the printer columns when paf is set. Then both datasets are loaded again. Throws DbError.
void salvarParametros(const QString& codigofilial, const QString& idEstacao, const DadosParametros& dados, bool paf);

// The fiscal-compliance reset: modeloecf, modelo and modelocupom of the workstation set to '0'.
void zerarEcfPaf(Connection& conexao, const QString& idEstacao);

} // namespace config
