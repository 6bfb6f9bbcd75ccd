#pragma once
// The cheques received (cheques): the register's listings with their totals, the alteration of a
// cheque's data with its audit row, and the extension of its due date. Amounts summed are valorcheque.
// Every typed text reaches SQL as a bound value.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

struct Sessao;

namespace banking::cheques {

struct Listagem {
    DataSet linhas;
    Currency total;        // "Total Filtro R$:"
    Currency descontos;    // sum of valordesconto of the same condition
    qint64 quantidade = 0; // "Qtd. Total :"
};

// The branch condition of the listings: a branch code, or "Todas" / empty for every branch.
// The standard listing: cheques to receive already due (vencimento up to today), by due date, customer,
// number.
Listagem padrao(Connection& c, const QString& filial);
// "Total a Receber R$:": every cheque to receive of the branch, any due date.
Currency totalReceber(Connection& c, const QString& filial);
// "Cheques com data futura a receber": cheques to receive due after today.
Listagem futuros(Connection& c, const QString& filial);
// The cheques not yet deposited of a sale document and of the receipt's other documents (a return
// taking them back), by due date.
Listagem daVenda(Connection& c, qint64 documento, const QList<qint64>& outros);
// "Filtrar Marcados": the marked cheques of a branch, every workstation's ("Todas" lists nothing).
DataSet marcados(Connection& c, const QString& filial);
// "Pesquisa rápida": cheques whose number, bank and customer's or holder's CPF begin with the texts, of
// every branch and state.
DataSet pesquisaRapida(Connection& c, const QString& cheque, const QString& banco, const QString& cpf);

enum class ColunaPeriodo { Vencimento, Compra, Deposito, Nenhuma };

// The period filter's panel.
struct Filtro {
    qint64 codigocliente = 0; // 0: by the name's beginning instead
    QString nome;
    ColunaPeriodo coluna = ColunaPeriodo::Vencimento;
    QDate dataI, dataF;
    int situacao = 3; // 0 all, 1 returned, 2 deposited or passed on, 3 to receive
    QString nomeCheque;
    QString cpf;
    QString filial;   // a branch code, or "Todas" / empty
    QString vendedor; // a seller code, or empty for every seller
};
// ProcurarPeriodo: the listing and its totals. The totals of "Recebidos / Repassados" cover the
// deposited cheques only, and the holder-name and CPF conditions narrow the listing, not the totals.
Listagem periodo(Connection& c, const Filtro& f);

// ---- View and alteration ----

struct Alteracao {
    qint64 id = 0;
    QString cheque, cpf, nomecheque, cpfcheque, banco, agencia;
    QDate vencimento;
};
enum class RecusaAlteracao { Nenhuma, Numero, Banco, Agencia };
RecusaAlteracao verificar(const Alteracao& a);
QString mensagem(RecusaAlteracao r);
// "&Alterar" is offered for a cheque neither deposited nor passed on, to an operator holding
// vendaaltvenc.
bool alteravel(const DataSet& linhas, int linha, bool direitoAlterar);
// Updates the cheque and writes its audit row, in one transaction. Throws DbError when the cheque no
// longer exists (nothing written).
void alterar(Connection& c, const Sessao& s, const Alteracao& a);

// The new due date; the one it replaces goes to vencimentooriginal, with the date and who released it.
// Throws DbError when the cheque no longer exists.
void prorrogar(Connection& c, qint64 id, const QDate& vencimento, const QString& operadorLiberacao);

} // namespace banking::cheques
