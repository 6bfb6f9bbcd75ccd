#pragma once
// The payables list without its window: the filtered list with its period total, the open list with
// its three totals, the quick lists, and the marks a workstation puts on rows for its next payment or
// reversal. A mark is a claim: a row marked by another workstation stays its own until that
// workstation unmarks it; a reload clears only this workstation's marks.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

namespace payables {

enum class DataFiltro { Pagamento, Vencimento, Lancamento, Documento };
enum class Situacao { Quitados, Abertos, Cancelados, Todos };

struct FiltroContas {
    QString filial;   // branch code; empty: "Todas"
    QString grupo;    // company group code; empty: "Todos"
    QString setor;    // sector description; empty: "Todos"
    QString subsetor; // sub-sector description (with a sector); empty: "Todos"
    QString empresa;  // creditor; empty: "TODAS"
    QDate inicio, fim;
    DataFiltro dataPor = DataFiltro::Vencimento;
    Situacao situacao = Situacao::Abertos;
    // Every open credit owed to a customer, whatever the other filters say.
    bool haverClientes = false;
    qint64 codigoCliente = 0; // with haverClientes: only this customer's credits (0: every customer)
};

struct ListaContas {
    DataSet linhas;
    Currency totalPeriodo;
    QString tipoRel; // the list's description for the report headers
};

// "&Filtrar documentos": the rows of the filter, ordered by sector, sub-sector, creditor, due date.
ListaContas filtrarContas(Connection& c, const FiltroContas& f);

struct ContasAbertas {
    DataSet linhas;
    Currency totalGeral;   // every open row (of the branch and creditor)
    Currency totalAtraso;  // open rows due before the working date
    Currency totalPeriodo; // "Total dos Docs. não quitados"
};

// The open list: clears this workstation's marks, then lists the open rows of the branch (empty:
// every branch) due up to the working date, or every open row of the creditor when one is given, with
// the three totals.
ContasAbertas somarContasaPagar(Connection& c, const QString& estacao, const QString& filial, const QString& empresa,
                                const QDate& dataTrabalho);

// The quick lists of the filter tab (branch and group empty: every one).
DataSet listarTodas(Connection& c, const QString& filial, const QString& grupo);
DataSet listarMarcadas(Connection& c, const QString& filial, const QString& grupo);
DataSet listarNaoRecebidas(Connection& c, const QString& filial, const QString& grupo);
// The quick search: this workstation's marks cleared, at most 30 rows not cancelled whose document
// starts with the text.
DataSet pesquisaRapida(Connection& c, const QString& estacao, const QString& documento);

// ---- Marks ----
enum class ResultadoMarca { Marcada, Desmarcada, OutraEstacao, Inexistente };
// Marks a free row for this workstation, or unmarks a row it marked; a row another workstation marked
// is refused.
ResultadoMarca alternarMarca(Connection& c, qint64 codigo, const QString& estacao);
// Marks every listed row that is free or already this workstation's, in one statement; returns the
// rows now marked by this workstation among those listed.
int marcarTodas(Connection& c, const std::vector<qint64>& codigos, const QString& estacao);
// Unmarks this workstation's marks among the listed rows; returns how many were unmarked.
int desmarcarTodas(Connection& c, const std::vector<qint64>& codigos, const QString& estacao);
// Clears every mark of this workstation.
void limparMarcas(Connection& c, const QString& estacao);
// The sum of the rows this workstation has marked.
Currency totalMarcado(Connection& c, const QString& estacao);
// The keys of the listed rows.
std::vector<qint64> codigosDe(const DataSet& linhas);

// Toggles the paper-in-hand flag of a row ("S" <-> "N"). False when no row changed.
bool alternarRecebida(Connection& c, qint64 codigo);

} // namespace payables
