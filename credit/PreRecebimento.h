#pragma once
// Pre-receipts (prerecebimento): money taken from a customer in cash and cheques before it is posted
// against the instalments. Listed, searched, checked, written, marked processed, and the receipt's
// data (the branch's lines and the receipt text). Every value is bound.
//
//   DataSet l = credito::prerecebimento::pendentes(c);
//   QStringList erros = credito::prerecebimento::validar(p, s.data);   // empty: may be saved
//   const qint64 id = credito::prerecebimento::incluir(c, s, p);

#include "core/Sessao.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;

namespace credito::prerecebimento {

struct PreRecebimento {
    qint64 id = 0;
    qint64 codigo = 0;
    QString nome;
    QDate data;
    Currency dinheiro, cheque;
    QString observacao;
    QString operador;
    Currency total() const { return dinheiro + cheque; }
};

// The rows as the list shows them (id, the columns, totalrecebido = cash + cheque).
DataSet pendentes(Connection& c);
DataSet porNome(Connection& c, const QString& texto);
DataSet porData(Connection& c, QDate inicio, QDate fim);
PreRecebimento daLinha(const DataSet& ds, int linha);

// The checks before saving, in order; each failure's message (none: may be saved).
enum class Campo { Cliente, Valor, Data };
struct Erro {
    Campo campo;
    QString mensagem;
};
QList<Erro> validar(const PreRecebimento& p, QDate dataTrabalho);

// A new pre-receipt of this operator and branch, pending; returns its key.
qint64 incluir(Connection& c, const Sessao& s, const PreRecebimento& p);
// The changed pre-receipt; the operator who changes it becomes its operator.
void alterar(Connection& c, const Sessao& s, const PreRecebimento& p);
void excluir(Connection& c, qint64 id);
// Marks a pending pre-receipt processed by `operadorRec` (the operator or the releasing supervisor).
// False when it was already processed: the first marking's operator is kept.
bool marcarProcessado(Connection& c, qint64 id, const QString& operadorRec);

// The receipt's text: what was received, in figures and in words, and that it settles no instalment.
QString textoRecibo(const PreRecebimento& p);

// The receipt's parameters: the branch's lines and the pre-receipt's.
struct DadosRecibo {
    QString fantasia, razao, endereco, telefone, cnpj, data, operador, textoRecibo, textoObservacao;
};
DadosRecibo dadosRecibo(Connection& c, const QString& filial, const PreRecebimento& p, const QString& operador);

} // namespace credito::prerecebimento
