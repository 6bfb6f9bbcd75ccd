#pragma once
// The expense and withdrawal query without its window: the list of movdespesas postings and their
// total from the filters, the header of the printed list "Listagem de despesas", the rows the list adds to the daily
// movement printout, and the change of a posting's account.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class Connection;
class T_frmMovimentoDiarioCaixa;

namespace cash {

struct FiltroDespesas {
    QDate inicio, final;
    bool dataFiscal = false; // the period applies to datafiscal instead of data
    QString operador;        // empty: every operator
    QString filial;          // empty: every branch
    QString contaEscolhida;  // account code of the account box; empty: "Todas"
    QString subcontaEscolhida;
    QString conta, subconta;               // codes a caller presets; empty: any
    QString sangria = QStringLiteral("%"); // "S": withdrawals only; "%": every posting
    Currency valor1, valor2;               // value range, applied when valor2 is not 0 (not to the total)
    QString ordem;                         // a column of the list to sort by; empty: the posting number
};

struct ListaDespesas {
    DataSet linhas;
    Currency total;
};

// The columns of the list, in the grid's order; the only names a sort may use.
const QStringList& colunasDespesas();

ListaDespesas listarDespesas(Connection& c, const FiltroDespesas& filtro);

struct CabecalhoDespesas {
    QString fantasia, operador, titulo, versao;
    QDateTime agora;
};

// One row of the daily movement printout per listed posting whose despesa is "S".
void adicionarAoMovimento(T_frmMovimentoDiarioCaixa& movimento, const DataSet& linhas, const QDate& data);

// Moves a posting to another account and sub-account of the branch, with a new description; despesa
// follows the sub-account. Returns false when no row changed.
bool alterarContaDespesa(Connection& c, qint64 idInc, const QString& conta, const QString& descricaoConta,
                         const QString& subconta, const QString& descricaoSubconta, const QString& historico,
                         const QString& filial);

// The look-ups of the query's boxes. The branch codes; the operators of a branch (empty: of every
// branch); the accounts of a branch as conta, descricao (empty: every account once); the sub-accounts
// of an account as idsubconta, descricao (empty branch: every sub-account once).
QStringList codigosFiliais(Connection& c);
QStringList operadoresDasFiliais(Connection& c, const QString& filial);
DataSet contasParaFiltro(Connection& c, const QString& filial);
DataSet subcontasParaFiltro(Connection& c, const QString& conta, const QString& filial);
// The account change's boxes: the branch's accounts by description (conta, descricao); one account;
// one sub-account with its despesa mark (idsubconta, descricao, despesa). Empty when there is none.
DataSet contasPorDescricao(Connection& c, const QString& filial);
DataSet contaDaFilial(Connection& c, const QString& filial, const QString& conta);
DataSet subcontaDaFilial(Connection& c, const QString& filial, const QString& conta, const QString& subconta);

// Marks (or unmarks) a posting as taken into the administrative cash by the operator. The mark is
// claimed with one conditional update: false when another operator holds it.
bool marcarCaixaAdministrativo(Connection& c, qint64 idInc, const QString& operador, bool marcar);

} // namespace cash
