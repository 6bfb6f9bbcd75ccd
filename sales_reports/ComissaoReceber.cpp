/*
 * Lists the commission due on receivables and writes the subject and body of the e-mail that
 * carries such a list. comissoesCR reads instalments joined to their sellers, folds them into rows
 * per seller or per seller and document, and then prices each row. The rows it returns can go to
 * corpoEmailClientes, while assuntoListaCR picks the subject from the same situation and kind.
 */
#include "sales_reports/ComissaoReceber.h"

#include "platform/db/Connection.h"

#include <map>

namespace comissao {

ComissoesCR comissoesCR(Connection& c, SituacaoCR situacao, EspecieCR especie, const QString& vendedor,
                        bool porDocumento)
{
    // The table and the rate column come from these fixed texts only.
    const QString tabela = situacao == SituacaoCR::Liberada ? QStringLiteral("crmovclientespagas")
                                                            : QStringLiteral("crmovclientes");
    // The kind sets both the rate column and the department bound as :dp; the two must change
    // together, or instalments would be priced at the other kind's rate.
    const QString taxa = especie == EspecieCR::Servicos ? QStringLiteral("recebimento") : QStringLiteral("crediario");
    Params p{{QStringLiteral("dp"), especie == EspecieCR::Servicos ? QStringLiteral("Servicos") : QStringLiteral("Venda")}};
    QString sql = QStringLiteral("select p.inc, p.valor, p.codigo clicodigo, p.nome clinome, p.documento, v.id idvendedor,"
                                 " v.codigo, v.nome, v.%2 taxa, coalesce(v.observacao, '') observacao, v.email"
                                 " from %1 p join vendedores v on v.codigo = p.vendedor and v.codigofilial = p.codigofilial"
                                 " where v.%2 <> 0 and p.comissaopaga = 'N' and p.dpfinanceiro = :dp")
                      .arg(tabela, taxa);
    if (!vendedor.isEmpty()) {
        sql += QStringLiteral(" and v.codigo = :v");
        p.push_back({QStringLiteral("v"), vendedor});
    }
    // Groups are appended to r.linhas when first met, so this order is also the order of the
    // result.
    sql += QStringLiteral(" order by v.codigo, v.id, p.documento, p.inc");
    const DataSet d = c.select(sql, p);

    ComissoesCR r;
    std::map<QString, size_t> grupos; // group key -> row
    for (int i = 0; i < d.recordCount(); ++i) {
        // The key uses the seller row's id and not the code, so one code in two branches gives two
        // rows, each with its own rate. The bar keeps the parts apart: without it, id 1 with
        // document 23 would collide with id 12 and document 3.
        const QString chave = d.field(i, QStringLiteral("idvendedor")).asString() +
                              (porDocumento ? u'|' + d.field(i, QStringLiteral("documento")).asString() : QString());
        auto it = grupos.find(chave);
        if (it == grupos.end()) {
            // Customer and document come from the first instalment of the group; later ones add
            // only their value and key.
            LinhaComissaoCR l;
            l.codigo = d.field(i, QStringLiteral("codigo")).asString();
            l.nome = d.field(i, QStringLiteral("nome")).asString();
            l.percentual = d.field(i, QStringLiteral("taxa")).asCurrency();
            l.observacao = d.field(i, QStringLiteral("observacao")).asString();
            l.email = d.field(i, QStringLiteral("email")).asString();
            l.Clicodigo = d.field(i, QStringLiteral("clicodigo")).asInteger();
            l.CliNome = d.field(i, QStringLiteral("clinome")).asString();
            l.documento = d.field(i, QStringLiteral("documento")).asString();
            r.linhas.push_back(l);
            // The map holds positions and not pointers, because push_back may move the rows.
            it = grupos.emplace(chave, r.linhas.size() - 1).first;
        }
        LinhaComissaoCR& l = r.linhas[it->second];
        l.valor += d.field(i, QStringLiteral("valor")).asCurrency();
        l.parcelas.push_back(d.field(i, QStringLiteral("inc")).asInteger());
    }
    // Priced only after grouping, so rounding happens once per row: three instalments of 10.15 at
    // 3 % give 30.45 and 0.91, where rounding each would give 0.90. SomaTotal adds the rounded
    // figures and so agrees with the rows.
    for (LinhaComissaoCR& l : r.linhas) {
        l.comissao = (l.valor * l.percentual / 100).rounded(2);
        r.SomaTotal += l.comissao;
    }
    return r;
}

QString assuntoListaCR(SituacaoCR situacao, EspecieCR especie)
{
    if (situacao == SituacaoCR::Liberada)
        return especie == EspecieCR::Servicos ? QStringLiteral("VO Rudavara - MENSALIDADE: Comissao Liberada(Paga)")
                                              : QStringLiteral("VO Rudavara - VENDAS: Comissao Liberada(Paga)");
    return especie == EspecieCR::Servicos ? QStringLiteral("VO Rudavara - Comissao Retida(Titulos em aberto)")
                                          : QStringLiteral("VO Rudavara - Vendas comissão Retida (Titulos em aberto)");
}

// Prints one line per row, so a customer with two documents appears twice when the rows are
// grouped by document. The total is the caller's text and is not checked against the rows.
QStringList corpoEmailClientes(const std::vector<LinhaComissaoCR>& linhas, const QString& total)
{
    QStringList l{QStringLiteral("RELAÇÃO DE CLIENTES"), QStringLiteral(" ")};
    for (const LinhaComissaoCR& x : linhas)
        l << QString::number(x.Clicodigo) + u' ' + x.CliNome.left(50) + QStringLiteral(" R$: ") +
                 x.comissao.format(u"##0.00");
    l << QString(42, u'-') << QStringLiteral("TOTAL R$ : ") + total;
    return l;
}

} // namespace comissao
