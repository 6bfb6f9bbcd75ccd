#pragma once
// The financial closing of a period: the finished sale documents summed per sale class (capital
// invested, gross, interest, financed value, costs), the expenses of the branch's closing accounts,
// the discounts, renegotiations and returns of the period, and the closing figure
// (capital of the classes that add - deducted expenses - returns). Every filter value is bound; the
// ticked classes go into IN (...) as a list of codes.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class Connection;

namespace payables {

struct FiltroFechamento {
    QString filial = QStringLiteral("Todas");   // a branch code, or "Todas"
    QString operador = QStringLiteral("Todos"); // an operator, or "Todos"
    QDate inicio, fim;
    QStringList classes; // the ticked class codes; none: every class
    bool financiamentos = false, emprestimos = false, trocaCheque = false;

    bool comFilial() const { return filial != QLatin1String("Todas"); }
    bool comOperador() const { return operador != QLatin1String("Todos"); }
};

// The document kind the boxes choose: "Venda", "Crediario", "Emprestimo" or "Troca CH", each later box
// winning over the earlier ones.
QString tipoDocumento(const FiltroFechamento& f);

struct Fechamento {
    DataSet classes;  // classe, descricao, somar, percentual, subtotal, fintotal, juros, liquido, custos
    DataSet despesas; // conta, descricao, subconta, descricaosub, Total, abater
    Currency capital, vrbruto, juros, total, custos, capitalInv;
    Currency despesasAbater; // the deducted expenses ("Abatimento:")
    Currency totalDesc, totalReneg, brutoReneg, totalDev;
    Currency fechamento;
    QString tipo; // the document kind of the closing
};

// Runs the closing; passo(n) is told after each step with the gauge steps it moved (10 in all).
Fechamento calcularFechamento(Connection& c, const FiltroFechamento& f, const std::function<void(int)>& passo = {});

// The documents of the closing's branch, period and kind (the kind as a prefix: empty lists every
// kind), finished, with liquido = totalbruto - encargos; ordered by date, class and document.
DataSet documentosFechamento(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim,
                             const QString& tipo);

} // namespace payables
