#pragma once
// The pending payment lines editor's rules: the workstation's cheque ("CH") and instalment ("CR",
// "RN") lines in caixas, a line changed by its key, the suggestion for the first instalment and the
// redistribution of the others when the first one changes. Other lines are never listed or touched.
//
//   DataSet l = credito::altcheques::listar(c, s.estacao);
//   const auto r = credito::altcheques::redistribuir(total, novoValor, parcelas);
//   credito::altcheques::aplicarRedistribuicao(c, s.estacao, r);

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace credito::altcheques {

// The editable lines, by due date and cheque number.
DataSet listar(Connection& c, const QString& estacao);
Currency soma(const DataSet& linhas);
// The instalment lines ("CR", "RN") among them.
int contarParcelas(const DataSet& linhas);

// The suggested value of the first instalment: the whole part of the total modulo the number of lines,
// plus the whole part of the line's value, plus the cents of the total.
Currency sugestaoPrimeira(Currency total, int linhas, Currency valorLinha);

// The other instalments after the first was set to `primeira`: each (total - first) / (n - 1) to the
// cent, and what is left of the division, which the second instalment takes.
struct Redistribuicao {
    Currency cada;
    Currency sobra;
};
std::optional<Redistribuicao> redistribuir(Currency total, Currency primeira, int parcelas);

// One instalment line: value, due date and (with the invoice screen) the bank-slip number.
void alterarParcela(Connection& c, const QString& estacao, qint64 inc, Currency valor, QDate vencimento,
                    const std::optional<QString>& boleto);
// Every instalment line but the first takes r.cada; the second also takes r.sobra.
void aplicarRedistribuicao(Connection& c, const QString& estacao, const Redistribuicao& r);

struct Cheque {
    QString banco, agencia, numero, nome, cpf;
    Currency valor;
    QDate vencimento;
};
// One cheque line: its data, and its value as both the cheque's value and the line's.
void alterarCheque(Connection& c, const QString& estacao, qint64 inc, const Cheque& ch);

} // namespace credito::altcheques
