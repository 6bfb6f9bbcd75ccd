#pragma once
// What the fiscal-printer menu (T_FrmMenuECF) writes: the printing settings of the workstation's ecf
// row with the two printing options of the branch, and the removal of the workstation's sale work
// rows when the last coupon is cancelled.

#include <QString>

class Connection;

namespace fiscal {

// The tab "Impressoras": codes as stored (the first characters of the chosen items).
struct ImpressaoEstacao {
    QString modelocupom;      // 2 characters
    QString modelocarne;      // 2
    QString modeloimpressora; // 1
    QString impdiretolpt1;    // 1
    QString impressoracheque; // up to 30
    QString avancolinhas;     // as typed
    QString modelorecibo;     // 2
    QString usargerenciador;  // as typed
    QString recibocaixa;      // configfinanc: "S" or "N"
    QString impentradacarne;  // configfinanc: "S" or "N"
};

// Updates the workstation's row (or inserts it, keyed by the workstation) and the branch's two
// options, all in one transaction; the branch's parameter row is created when it has none. Throws
// DbError and writes nothing on failure.
void salvarImpressao(Connection& c, const QString& idEstacao, const QString& filial, const ImpressaoEstacao& v);

// Deletes the workstation's sale work rows (vendas) and its coupon marker (vendascupom); returns how
// many rows.
qint64 excluirItensDaEstacao(Connection& c, const QString& idEstacao);

} // namespace fiscal
