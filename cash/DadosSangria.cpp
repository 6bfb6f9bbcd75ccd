/*
 * Prepares the texts printed for a withdrawal: the company lines read from the branch row, the
 * expense flag, the amounts and the second copy. The second copy exists in two shapes built from
 * the same data, a list of lines and a single text, and both take their amount from one formatter.
 * Nothing is printed or stored here.
 */
#include "cash/DadosSangria.h"

#include "platform/db/Connection.h"

namespace cash {

namespace dados_sangria {
const QString simboloMoeda = QStringLiteral("R$");
const QString crlf = QStringLiteral("\r\n");
} // namespace dados_sangria

EmpresaSangria EmpresaSangria::daFilial(Connection& c, const QString& filial)
{
    EmpresaSangria e;
    const DataSet f =
        c.select(QStringLiteral("select fantasia, endereco, bairro, cidade, estado, telefone1 from filiais"
                                " where codigofilial = :f limit 1"),
                 {{QStringLiteral("f"), filial}});
    // An unknown branch is no error: the slip gets blank company lines.
    if (f.isEmpty())
        return e;
    e.fantasia = f.field(QStringLiteral("fantasia")).asString();
    e.endereco = f.field(QStringLiteral("endereco")).asString();
    e.bairro = f.field(QStringLiteral("bairro")).asString();
    e.cidade = f.field(QStringLiteral("cidade")).asString();
    e.estado = f.field(QStringLiteral("estado")).asString();
    e.telefone1 = f.field(QStringLiteral("telefone1")).asString();
    return e;
}

QString textoDespesa(const QString& despesa)
{
    // Surrounding blanks are ignored but case is not: " S " gives Sim, while "s" or an empty text
    // gives Não.
    return despesa.trimmed() == QLatin1String("S") ? QStringLiteral(" Despesa: Sim") : QStringLiteral(" Despesa: Não");
}

QString moedaSangria(Currency valor)
{
    return dados_sangria::simboloMoeda + valor.format(u"#,##0.00");
}

namespace dados_sangria {
// The amount of the second copy on the fiscal printer, as the printer writes money: "R$ 1.234,50".
QString moedaSegundaVia(Currency valor)
{
    // The separators are given explicitly, comma for decimals and point for thousands, so the text
    // doesn't depend on the formatter's defaults as moedaSangria does.
    return simboloMoeda + QLatin1Char(' ') + valor.format(u"###,###,##0.00", QLatin1Char(','), QLatin1Char('.'));
}
} // namespace dados_sangria

QStringList linhasSegundaVia(const DadosSangria& d, const QString& programa, const QString& operador)
{
    // Empty fields still produce their labelled line, so there are seven entries whatever the
    // posting holds.
    return {programa,
            QStringLiteral("SANGRIA DE CAIXA - 2ª VIA"),
            QStringLiteral("Op.:") + operador,
            dados_sangria::moedaSegundaVia(d.valor),
            QStringLiteral("Conta: ") + d.conta,
            QStringLiteral("Sub-conta: ") + d.subconta,
            QStringLiteral("Hist.:") + d.historico};
}

QString textoSegundaVia(const DadosSangria& d, const QString& programa, const QString& operador)
{
    using dados_sangria::crlf;
    // Carries the same seven lines as linhasSegundaVia, in the same order, so a change to one
    // belongs in the other. Each line, the last included, ends in CR LF.
    return programa + crlf + QStringLiteral("SANGRIA DE CAIXA - 2ª VIA\r") + QStringLiteral("\n") +
           QStringLiteral("Op.:") + operador + crlf + dados_sangria::moedaSegundaVia(d.valor) + crlf +
           QStringLiteral("Conta: ") + d.conta + crlf + QStringLiteral("Sub-conta: ") + d.subconta + crlf +
           QStringLiteral("Hist.:") + d.historico + crlf;
}

} // namespace cash
