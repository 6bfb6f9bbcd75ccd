#pragma once
// Posting a goods receipt: the closing checks, the price mode, the ordinary posting through the stored
// procedure ProcessarEntrada (stock, costs, prices, average cost, grades and the linked purchase order
// in one transaction) and the posting that only marks the entry (a transfer between branches, or CFOP
// "2.125"), also one transaction. A second posting of the same entry is refused.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

struct Sessao;

namespace encerramento {

// The closing refusal of an item sum that does not match the products total (both as "##0.00");
// empty when they match.
QString conferirTotais(const QString& operador, Currency somaItens, Currency totalProdutos);

// Whether every item of an imported entry has its product in the branch's table.
bool codigosCadastrados(Connection& c, qint64 numero, const QString& filial);

// The purchase order's items that the entry does not receive exactly (codigo, produto, quantidade,
// recebida, diferenca); nothing is changed. Empty when the order is received exactly or there is none.
DataSet divergenciasPedido(Connection& c, qint64 numero, qint64 pedido);

// The price mode of an ordinary posting, decided from the parameter and the operator's right.
enum class Modo { Perguntar, Atualizar, SemPrecosPorRestricao, SemPrecos };
// `perguntaAlteraCusto`: configfinanc.entradaperguntaalteracusto is not "N"; `estcusto`: the operator
// holds the right; `transferencia`: the form's transfer number. An operator without the right is never
// asked: asking him would let him post prices by answering "Sim".
Modo modoPreco(bool perguntaAlteraCusto, bool estcusto, qint64 transferencia);

// The text of a posting refused because another posting took the entry first.
inline QString notaJaEncerrada()
{
    return QStringLiteral("Nota já encerrada !");
}

// The ordinary posting: CALL ProcessarEntrada. Throws DbError ("Nota já encerrada !" when the entry is
// already posted; nothing changed).
void processarEntrada(Connection& c, const Sessao& s, const QString& filial, qint64 numero, bool atualizarPrecos,
                      qint64 pedido, qint64 transferencia);

// The posting that only marks the entry: header and items posted, the items' dates and model from the
// form, their expenses share, and the linked purchase order recorded, in one transaction. False (nothing
// changed) when the entry was already posted.
struct Marcacao {
    qint64 numero = 0, pedido = 0;
    Currency rateio;
    QDate dataEntrada, emissao;
    QString modeloNF;
};
bool marcarLancada(Connection& c, const Marcacao& m);

} // namespace encerramento
