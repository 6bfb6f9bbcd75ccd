#pragma once
// The NCM, PIS/COFINS suspension-code, tax-substitution-by-NCM and IBPT tables: their searches and
// filters (the typed text bound as a value, matched anywhere, '%' and '_' matching themselves; the
// column from a fixed list) and the writes of the two tables kept by hand.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>

namespace config {

// A LIKE pattern matching the text anywhere, its '%', '_' and '\' taken as themselves.
QString padraoContem(const QString& texto);

// --- NCM (tabelancm) ---
enum class BuscaNcm { Codigo, Descricao };
// At most 50 rows whose code or description contains the text, in the order of that column.
DataSet buscarNcm(Connection& c, BuscaNcm campo, const QString& texto);

// --- PIS/COFINS suspension codes (tabelacstpiscofins) ---
enum class FiltroPisCofins { Suspensao, Descricao, Cst };
DataSet filtrarPisCofins(Connection& c, FiltroPisCofins campo, const QString& valor);
struct CodigoPisCofins {
    QString codigosuspensao; // 3 characters
    QString cst;             // CSTs of two digits one after the other: "020405"
    QString descricaoproduto;
};
// The check of the save: the message of the first empty box and the box (0 code, 1 CST, 2 description),
// or an empty message.
std::pair<QString, int> verificarPisCofins(const CodigoPisCofins& r);
// A new row gets empty NCM and validity and the rates 0.00.
void incluirPisCofins(Connection& c, const CodigoPisCofins& r);
qint64 alterarPisCofins(Connection& c, qint64 id, const CodigoPisCofins& r);

// --- Tax substitution by NCM (tabelastncm) ---
enum class FiltroStNcm { Descricao, Grupo, Ncm };
// Rows whose column contains the value, ordered by description.
DataSet filtrarStNcm(Connection& c, FiltroStNcm campo, const QString& valor);
struct StNcm {
    QString estado, nbmsh, descricao, grupo;
    Currency aliquotainterna, aliquotaimportacao, aliquota4, aliquota7, aliquota12;
};
void incluirStNcm(Connection& c, const StNcm& r);
qint64 alterarStNcm(Connection& c, qint64 inc, const StNcm& r);
qint64 excluirStNcm(Connection& c, qint64 inc);

// --- IBPT (tabelaibpt) ---
qint64 linhasIbpt(Connection& c);

} // namespace config

namespace config {
// The state (UF) of a branch; empty for an unknown branch.
QString estadoDaFilial(Connection& c, const QString& filial);
} // namespace config
