// The customer's acknowledgements of debt that the payment screen prints as linked non-fiscal vouchers
// on the fiscal printer after the coupon's end.

#include "pos/Comprovantes.h"

#include "core/ValorPorExtenso.h"
#include "platform/db/Connection.h"

#include <QLocale>
#include <QSet>

namespace pos {

namespace {

const QString simboloMoeda = QStringLiteral("R$");

QString dataCurta(const QDate& d)
{
    // An invalid date prints as nothing, so a voucher line keeps its label with a blank after it.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Day, month name and year: "10 de janeiro de 2027".
QString dataPorExtenso(const QDate& d)
{
    if (!d.isValid())
        return QString();
    // The locale is fixed so that the month name is Portuguese whatever the machine's language.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("%1 de %2 de %3")
        .arg(d.toString(QStringLiteral("dd")), br.monthName(d.month(), QLocale::LongFormat), QString::number(d.year()));
}

} // namespace

// Walks the recorded lines once, collecting the printed instalments, the last store-credit due
// date and its document number, and only then assembles the text, because the heading needs the
// last two. The amount owed is printed as passed in; it is not summed from the lines.
QString textoComprovanteCrediario(Connection& c, const QString& ip, int documento, Currency valor,
                                  const QString& codigoCliente, const QString& nomeCliente, const QString& cpf,
                                  const QString& cnpj)
{
    // The recorded payment lines of the document above zero, each payment type and due date once.
    DataSet linhas = c.select(QStringLiteral("select tipopagamento, valor, vencimento, data, Nrparcela, historico, "
                                             "documento from caixa where EnderecoIP=:ip and documento=:doc and valor>0 "
                                             "order by vencimento, tipopagamento, Nrparcela, id"),
                              {{QStringLiteral("ip"), ip}, {QStringLiteral("doc"), documento}});
    QStringList parcelas;
    QDate ultimoVencimento;
    // Stays the requested document when no "CR" line is found; the due date then stays invalid and
    // prints blank.
    int docCrediario = documento;
    QSet<QString> vistas;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QString tipo = linhas.field(QStringLiteral("tipopagamento")).asString();
        const QDate vencimento = linhas.field(QStringLiteral("vencimento")).asDate();
        // The key is type plus due date, for example "CR|10/02/2027". Of several rows sharing a
        // key only the first in the query's order is printed.
        const QString chave = tipo + QLatin1Char('|') + dataCurta(vencimento);
        if (vistas.contains(chave))
            continue;
        vistas.insert(chave);
        const Currency v = linhas.field(QStringLiteral("valor")).asCurrency();
        // An entry shows the row's own date, not its due date. The test is independent of the next
        // one, so an entry of type "CR" prints both an entry line and an instalment line.
        if (linhas.field(QStringLiteral("historico")).asString() == QLatin1String("Entrada"))
            parcelas << QStringLiteral("Entrada: ") + simboloMoeda + v.format(u"##0.00") + QLatin1Char(' ') +
                            dataCurta(linhas.field(QStringLiteral("data")).asDate()) + QLatin1Char(' ') + tipo;
        if (tipo == QLatin1String("CR")) {
            parcelas << QStringLiteral("Parcela ") + linhas.field(QStringLiteral("Nrparcela")).asString() +
                            QStringLiteral(" :") + dataCurta(vencimento) + QStringLiteral("  :  R$ ") +
                            v.format(u"###,##0.00");
            // Rows arrive by ascending due date, so the last assignment leaves the latest one;
            // changing the query's order would break this.
            ultimoVencimento = vencimento;
            docCrediario = int(linhas.field(QStringLiteral("documento")).asInteger());
        }
    }

    QStringList t;
    t << QString() << QStringLiteral("   COMPRA CREDIARIO / DEBITO ") << QStringLiteral("  ")
      << QStringLiteral("Doc. :") + QString::number(docCrediario)
      << QStringLiteral("Valor devido : ") + simboloMoeda + valor.format(u"0.00")
      << QStringLiteral("(") + ValorPorExtenso(valor) + QStringLiteral(") em moeda corrente do país.")
      << QStringLiteral("Vencimento: ") + dataPorExtenso(ultimoVencimento) << QStringLiteral("  ");
    t += parcelas;
    // CNPJ is chosen only when the CPF is blank and a CNPJ exists; with both blank the line ends
    // in an empty "CPF:" label.
    t << QStringLiteral("  ") << QStringLiteral("Estou ciente do debito acima relacionado.")
      << QStringLiteral("Pelo que pagarei em dias.")
      << (codigoCliente + QStringLiteral(" - ") + nomeCliente).trimmed() +
             (cpf.trimmed().isEmpty() && !cnpj.trimmed().isEmpty() ? QStringLiteral(" CNPJ:") + cnpj
                                                                    : QStringLiteral(" CPF:") + cpf)
      << QStringLiteral("   ") << QStringLiteral("   ") << QString(38, QLatin1Char('-'))
      << QStringLiteral("            ASSINATURA  ");
    return t.join(QStringLiteral("\r\n"));
}

// The number is printed exactly as received. Masking does not happen here, so the caller must pass
// the masked form.
QString textoComprovanteCartao(const QString& cartao, const QString& numero, const QString& parcelas)
{
    const QStringList t{QStringLiteral("   COMPRA COM CARTAO "),
                        QStringLiteral(" "),
                        QStringLiteral(" RECONHECO E PAGAREI A IMPORTANCIA "),
                        QStringLiteral("   "),
                        cartao + QLatin1Char(' ') + numero + QStringLiteral("Parc.") + parcelas,
                        QStringLiteral("   "),
                        QString(38, QLatin1Char('-')),
                        QStringLiteral("  ASSINATURA IGUAL A DO CARTAO ")};
    return t.join(QStringLiteral("\r\n"));
}

// Rebuilds the cards by grouping neighbouring rows, since no column names the card a row belongs
// to. This relies on the order by id, which keeps the instalments of a card in the order they were
// written.
std::vector<CartaoDaVenda> cartoesDaVenda(Connection& c, const QString& ip, int documento)
{
    DataSet linhas = c.select(QStringLiteral("select Cartao, numeroCartao, Nrparcela, valor from caixa where "
                                             "EnderecoIP=:ip and documento=:doc and tipopagamento in ('CA','FI','FN') "
                                             "and valor<>0 order by id"),
                              {{QStringLiteral("ip"), ip}, {QStringLiteral("doc"), documento}});
    std::vector<CartaoDaVenda> cartoes;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QString cartao = linhas.field(QStringLiteral("Cartao")).asString();
        const QString numero = linhas.field(QStringLiteral("numeroCartao")).asString();
        const QString nrparcela = linhas.field(QStringLiteral("Nrparcela")).asString().trimmed();
        // The part after the slash is the count: "2/3" gives "3". Text without a slash gives
        // nothing and counts as one instalment.
        QString parcelas = nrparcela.section(QLatin1Char('/'), 1).trimmed();
        if (parcelas.isEmpty())
            parcelas = QStringLiteral("1");
        // The part before the slash is the position. Blank or non-numeric text converts to 0 and
        // so also starts a card.
        const bool primeira = nrparcela.section(QLatin1Char('/'), 0, 0).trimmed().toInt() <= 1;
        // Instalment 1 starts a card even when everything else matches, so the same card used
        // twice (1/2, 2/2, 1/2, 2/2) gives two entries. The empty test must come first because
        // back() needs an element.
        if (cartoes.empty() || primeira || cartoes.back().cartao != cartao || cartoes.back().numero != numero ||
            cartoes.back().parcelas != parcelas)
            cartoes.push_back({cartao, numero, parcelas, Currency()});
        // Runs for every row, the one that has just opened a card included, which is why new
        // entries start with a zero amount.
        cartoes.back().valor += linhas.field(QStringLiteral("valor")).asCurrency();
    }
    return cartoes;
}

} // namespace pos
