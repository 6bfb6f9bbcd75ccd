#pragma once
// Revenue postings (movreceitas) without their windows: the posting with its bank debit, the query of
// a period, the cancellation of a posting of the day, the move to another account, and what the
// revenue receipt prints.
//
// A posting and its bank debit are one transaction and share one batch key (interpolador::novo), so
// a cancellation removes its own bank debit and nothing written by another posting of that second.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class Connection;

namespace payables {

// A posting as the posting window gathers it. The choices are "code name" items: the code is the
// first five characters, the name from the seventh.
struct LancamentoReceita {
    QString ip, grupo, filial, operador;
    QDate dataFiscal;
    Currency valor;
    QString contaItem, subcontaItem;
    QString historico;
    QString contaBancaria; // empty: no bank debit
    QString cheque;        // whole number; empty is "0"
};

struct ReceitaLancada {
    qint64 id = 0;
    QString interpolador;
};

// The code (first five characters) and the name (from the seventh, at most 30) of a choice item.
QString codigoItemReceita(const QString& item);
QString nomeItemReceita(const QString& item);

// Writes the posting and, with a bank account, its debit, in one transaction. Throws DbError.
ReceitaLancada lancarReceita(Connection& c, const LancamentoReceita& l);

// The revenue accounts of a branch (every group), by code.
DataSet contasReceitaDaFilial(Connection& c, const QString& filial);

struct FiltroReceitas {
    QString filial;   // first five characters matched with like ("%" every branch)
    QString operador; // matched with like; empty: every operator
    QDate inicio, fim;
    bool dataFiscal = false;
    QString conta, subconta; // codes; empty or "Todas": any
    Currency valorMinimo, valorMaximo; // used only when the upper bound is not zero
};

struct ConsultaReceitas {
    DataSet linhas;
    Currency total;
};

ConsultaReceitas consultarReceitas(Connection& c, const FiltroReceitas& f);

// Why a posting may not be cancelled, checked in this order: another branch than the login branch,
// its till's day closed, another date than the working date; empty when it may.
QString recusaCancelamento(const QString& filialLancamento, const QString& encerrado, const QDate& data,
                           const QString& filialLogin, const QDate& dataTrabalho);
// Cancels the posting id (its bank debit with it), checking the same refusals under lock. Returns the
// refusal, empty when cancelled. Throws DbError.
QString cancelarReceita(Connection& c, qint64 id, const QString& filialLogin, const QDate& dataTrabalho);

// Moves the posting id of branch `filial` to another account and sub-account and rewrites its
// history. False when no such posting exists (nothing changed).
struct ContaLancamento {
    QString conta, descricaoConta, subconta, descricaoSubconta, historico;
};
bool alterarContaReceita(Connection& c, qint64 id, const QString& filial, const ContaLancamento& nova);

// What the revenue receipt prints.
struct ReciboReceita {
    QString fantasia, endereco, bairro, cidade, estado, telefone;
    QDateTime agora;
    QString conta, subconta; // as shown: the choices, or the codes on a reprint
    Currency valor;
    QString historico;
    QString receita; // the flag, printed on a reprint only (empty: no line)
    QString operador;
    QString simboloMoeda = QStringLiteral("R$");
};

// The company lines of the receipt (filiais row of the branch).
ReciboReceita cabecalhoRecibo(Connection& c, const QString& filial);

} // namespace payables
