/*
 * Works out commission from the values received, using the rates kept on each seller's or
 * collector's row. porValores gives one set of totals by payment type, for a seller or the whole
 * branch; geralPorValores gives the commission of each seller side by side. Both take returns from
 * the same query on sold items and let Tipos switch each kind on or off. cobranca does the like
 * for collectors, splitting receipts into capital, interest and charges. subcontaComissao finds
 * the expense subaccount tied to a seller or collector.
 */
#include "sales_reports/ComissaoValores.h"

#include "platform/db/DataSet.h"

#include <map>

namespace comissao {

namespace {

Currency dinheiroDe(const DataSet& d, int linha, int coluna)
{
    // Goes by column position, so the select lists in this file and the indexes passed here have
    // to change together.
    return Currency::fromString(d.value(linha, coluna).toString());
}

// The seller rate of the payment type of a caixaarquivo line (alias a, seller row v).
const char* const taxaDoTipo = "case a.tipopagamento when 'DH' then v.dinheiro when 'CH' then v.cheque"
                               " when 'CA' then v.cartao when 'CR' then v.crediario when 'FN' then v.financeira"
                               " else 0 end";

// v is bound only for a non-empty code; each query adds its :v condition under the same test, so
// placeholder and value come and go together.
Params base(const QString& filial, const QDate& inicio, const QDate& fim, const QString& codigo)
{
    Params p{{QStringLiteral("f"), filial}, {QStringLiteral("i"), inicio}, {QStringLiteral("t"), fim}};
    if (!codigo.isEmpty())
        p.push_back({QStringLiteral("v"), codigo});
    return p;
}

// Returned items of the branch and period, per seller code: value R (negative) and R x that seller's
// return rate / 100 (the seller row of the branch; none: rate 0).
DataSet devolucoes(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim, const QString& vendedor)
{
    // The left join keeps returns whose seller has no row in the branch; an inner join would lose
    // their value as well as the commission. A returned item of -100 at a return rate of 2 gives
    // -100 and -2. porValores adds both as they are, while geralPorValores turns the commission
    // positive.
    return c.select(
        QStringLiteral("select a.vendedor, sum(a.total - a.ratdesc + a.rateioencargos),"
                       " sum((a.total - a.ratdesc + a.rateioencargos) * coalesce(v.devolucaovenda, 0) / 100)"
                       " from vendaarquivo a left join vendedores v on v.codigo = a.vendedor"
                       " and v.codigofilial = :f where a.quantidade < 0 and a.cancelado = 'N'"
                       " and a.data between :i and :t and a.codigofilial = :f") +
            (vendedor.isEmpty() ? QString() : QStringLiteral(" and a.vendedor = :v")) +
            QStringLiteral(" group by a.vendedor"),
        base(filial, inicio, fim, vendedor));
}

// Receipt lines of the till (department "Rec..."), types other than "RN" and "DV", per seller: value
// and value x the seller's receipt rate / 100.
DataSet recebimentosCaixa(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim,
                          const QString& vendedor)
{
    // Unlike devolucoes, this is an inner join: receipts whose seller has no row in the branch are
    // left out of both sums.
    return c.select(QStringLiteral("select a.vendedor, sum(a.valor), sum(a.valor * v.recebimento / 100)"
                                   " from caixaarquivo a join vendedores v on v.codigo = a.vendedor"
                                   " and v.codigofilial = :f where a.tipopagamento not in ('RN', 'DV')"
                                   " and a.dpfinanceiro like 'Rec%' and a.data between :i and :t"
                                   " and a.codigofilial = :f") +
                        (vendedor.isEmpty() ? QString() : QStringLiteral(" and a.vendedor = :v")) +
                        QStringLiteral(" group by a.vendedor"),
                    base(filial, inicio, fim, vendedor));
}

} // namespace

// Totals for one seller, or for the whole branch when vendedor is empty. A type switched off in
// tipos leaves its value and commission as PorValores starts them. Returns come out negative, so
// they lower any sum they are added to.
PorValores porValores(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim,
                      const QString& vendedor, const Tipos& tipos, FonteRecebimento fonte)
{
    PorValores p;
    const QString filtro = vendedor.isEmpty() ? QString() : QStringLiteral(" and a.vendedor = :v");
    // Each till line is priced at its own seller's rate before the sum, so a branch total stays
    // right when rates differ: 100 at 2 % and 100 at 3 % give 200 and 5. The arg call replaces
    // only a % followed by a digit, which is why the like patterns survive it.
    const DataSet g =
        c.select(QStringLiteral("select a.tipopagamento, sum(a.valor), sum(a.valor * %1 / 100) from caixaarquivo a"
                                " join vendedores v on v.codigo = a.vendedor and v.codigofilial = a.codigofilial"
                                " where a.tipopagamento in ('DH', 'CH', 'CA', 'CR', 'FN', 'DV')"
                                " and (a.dpfinanceiro like 'Vend%' or a.dpfinanceiro like 'Serv%')"
                                " and a.data between :i and :t and a.codigofilial = :f")
                         .arg(QLatin1String(taxaDoTipo)) +
                     filtro + QStringLiteral(" group by a.tipopagamento"),
                 base(filial, inicio, fim, vendedor));
    for (int i = 0; i < g.recordCount(); ++i) {
        // Upper case makes the comparisons below independent of how the code was stored. DV rows
        // match no branch and add nothing; returns are taken from the sold items further down.
        const QString tipo = g.value(i, 0).toString().toUpper();
        const Currency valor = dinheiroDe(g, i, 1), comis = dinheiroDe(g, i, 2);
        if (tipo == QLatin1String("DH") && tipos.dinheiro) {
            p.Dinheiro += valor;
            p.ComisDH += comis;
        } else if (tipo == QLatin1String("CH") && tipos.cheque) {
            p.Cheque += valor;
            p.ComisCH += comis;
        } else if (tipo == QLatin1String("CA") && tipos.cartao) {
            p.cartao += valor;
            p.ComisCA += comis;
        } else if (tipo == QLatin1String("CR") && tipos.crediario) {
            p.crediario += valor;
            p.comisCR += comis;
        } else if (tipo == QLatin1String("FN") && tipos.financeira) {
            p.financeira += valor;
            p.comisFN += comis;
        }
    }
    // Returns are read from vendaarquivo and not from the till's DV lines, so one return is not
    // counted from both places.
    if (tipos.devolucao) {
        const DataSet d = devolucoes(c, filial, inicio, fim, vendedor);
        for (int i = 0; i < d.recordCount(); ++i) {
            p.devolucao += dinheiroDe(d, i, 1);
            p.comisDV += dinheiroDe(d, i, 2);
        }
    }
    if (tipos.recebimento) {
        DataSet r;
        // The two sources date and value a receipt differently: settled instalments count porconta
        // by datapagamento, with the branch tested on the seller row, while the till counts valor
        // by the line's own date.
        if (fonte == FonteRecebimento::ParcelasQuitadas)
            r = c.select(QStringLiteral("select p.vendedor, sum(p.porconta), sum(p.porconta * v.recebimento / 100)"
                                        " from crmovclientespagas p join vendedores v on v.codigo = p.vendedor"
                                        " where p.datapagamento between :i and :t and v.codigofilial = :f") +
                             (vendedor.isEmpty() ? QString() : QStringLiteral(" and p.vendedor = :v")) +
                             QStringLiteral(" group by p.vendedor"),
                         base(filial, inicio, fim, vendedor));
        else
            r = recebimentosCaixa(c, filial, inicio, fim, vendedor);
        // There is one row per seller; the code in column 0 is ignored and the rows are added
        // together.
        for (int i = 0; i < r.recordCount(); ++i) {
            p.recebimento += dinheiroDe(r, i, 1);
            p.ComisRC += dinheiroDe(r, i, 2);
        }
    }
    return p;
}

// One line per seller found in the till query, ordered by name. That first query fixes who
// appears: returns and receipts are only attached to sellers already listed. Unlike porValores, it
// takes receipts from the till in every case.
std::vector<LinhaGeral> geralPorValores(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim,
                                        const Tipos& tipos)
{
    // The department is part of the grouping because the rules below depend on it as well as on
    // the type. Rec... lines are let in too, so a seller who has only receipts still gets a line.
    const DataSet g = c.select(
        QStringLiteral("select a.vendedor, max(v.nome), a.tipopagamento, a.dpfinanceiro,"
                       " sum(a.valor * %1 / 100) from caixaarquivo a"
                       " join vendedores v on v.codigo = a.vendedor and v.codigofilial = a.codigofilial"
                       " where a.tipopagamento in ('DH', 'CH', 'CA', 'CR', 'FN', 'DV')"
                       " and (a.dpfinanceiro like 'Vend%' or a.dpfinanceiro like 'Serv%' or a.dpfinanceiro like 'Rec%')"
                       " and a.data between :i and :t and a.codigofilial = :f"
                       " group by a.vendedor, a.tipopagamento, a.dpfinanceiro order by max(v.nome), a.vendedor,"
                       " a.tipopagamento")
            .arg(QLatin1String(taxaDoTipo)),
        base(filial, inicio, fim, QString()));
    std::vector<LinhaGeral> linhas;
    // Seller code to position in linhas; a position stays valid when push_back moves the elements.
    std::map<QString, size_t> indice;
    for (int i = 0; i < g.recordCount(); ++i) {
        const QString codigo = g.value(i, 0).toString();
        // The line is created before any type is tested, so a seller whose types are all switched
        // off still shows up.
        if (!indice.count(codigo)) {
            // The position is taken before the push_back, when size() is still the index the new
            // line will get.
            indice[codigo] = linhas.size();
            LinhaGeral l;
            l.codigo = codigo;
            l.nome = g.value(i, 1).toString();
            linhas.push_back(l);
        }
        LinhaGeral& l = linhas[indice[codigo]];
        const QString tipo = g.value(i, 2).toString().toUpper();
        const QString dep = g.value(i, 3).toString();
        const Currency comis = dinheiroDe(g, i, 4);
        // The department limits what counts: DH needs one that begins with Ven, CH, CA and CR take
        // anything but exactly this text, and FN takes whatever the query let in.
        const bool recebimento = dep == QLatin1String("Recebimento");
        if (tipo == QLatin1String("DH") && tipos.dinheiro && dep.startsWith(QLatin1String("Ven"), Qt::CaseInsensitive))
            l.dinheiro += comis;
        else if (tipo == QLatin1String("CH") && tipos.cheque && !recebimento)
            l.cheque += comis;
        else if (tipo == QLatin1String("CA") && tipos.cartao && !recebimento)
            l.cartao += comis;
        else if (tipo == QLatin1String("CR") && tipos.crediario && !recebimento)
            l.crediario += comis;
        else if (tipo == QLatin1String("FN") && tipos.financeira)
            l.financeira += comis;
    }
    if (tipos.devolucao) {
        const DataSet d = devolucoes(c, filial, inicio, fim, QString());
        for (int i = 0; i < d.recordCount(); ++i) {
            auto it = indice.find(d.value(i, 0).toString());
            // Sellers with returns but no till line are skipped. The sign is turned, so -2 from
            // devolucoes is kept as 2 and has to be subtracted by whoever totals the line. Plain
            // assignment is enough, as the query gives one row per seller.
            if (it != indice.end())
                linhas[it->second].devolucao = -dinheiroDe(d, i, 2);
        }
    }
    if (tipos.recebimento) {
        const DataSet r = recebimentosCaixa(c, filial, inicio, fim, QString());
        for (int i = 0; i < r.recordCount(); ++i) {
            auto it = indice.find(r.value(i, 0).toString());
            // The lookup needs the code to be the same text in both queries, as the map compares
            // exactly.
            if (it != indice.end())
                linhas[it->second].recebimento += dinheiroDe(r, i, 2);
        }
    }
    return linhas;
}

// One group per collector, or per collector and customer when porCliente is set, plus the totals
// over all groups. An empty cobrador takes in every collector that has receipts in the period.
Cobranca cobranca(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim, const QString& cobrador,
                  bool porCliente)
{
    // Interest is net of discount, and capital is what remains of the value: 110 received with
    // interest 15 and discount 5 gives interest 10 and capital 100. At rates of 2 for capital and
    // 10 for interest the commission is 2 and 1. Charges are summed from their own column and not
    // taken out of capital. Customer and document are the highest values in the group, so without
    // porCliente they describe no particular receipt. The order keeps a collector's groups
    // together.
    const DataSet g = c.select(
        QStringLiteral("select a.cobrador, max(b.nome), max(a.nome), max(a.documento), sum(a.valor),"
                       " sum(a.valor - (a.vrjuros - a.vrdesconto)), sum(a.vrjuros - a.vrdesconto), sum(a.encargos),"
                       " sum((a.valor - (a.vrjuros - a.vrdesconto)) * b.taxacapital / 100),"
                       " sum((a.vrjuros - a.vrdesconto) * b.taxajuros / 100), sum(a.encargos * b.taxaencargos / 100)"
                       " from caixaarquivo a join cobradores b on b.codigo = a.cobrador"
                       " where a.dpfinanceiro like 'Rec%' and a.data between :i and :t and a.codigofilial = :f") +
            (cobrador.isEmpty() ? QString() : QStringLiteral(" and a.cobrador = :v")) +
            (porCliente ? QStringLiteral(" group by a.cobrador, a.codigocliente")
                        : QStringLiteral(" group by a.cobrador")) +
            QStringLiteral(" order by max(b.nome), a.cobrador, max(a.nome)"),
        base(filial, inicio, fim, cobrador));
    Cobranca r;
    for (int i = 0; i < g.recordCount(); ++i) {
        GrupoCobranca x;
        x.cobrador = g.value(i, 0).toString();
        x.nomeCobrador = g.value(i, 1).toString();
        x.cliente = g.value(i, 2).toString();
        x.documento = g.value(i, 3).toString();
        x.recebido = dinheiroDe(g, i, 4);
        x.capital = dinheiroDe(g, i, 5);
        x.juros = dinheiroDe(g, i, 6);
        x.encargos = dinheiroDe(g, i, 7);
        x.comisCapital = dinheiroDe(g, i, 8);
        x.comisJuros = dinheiroDe(g, i, 9);
        x.comisEncargos = dinheiroDe(g, i, 10);
        // The totals add up the groups' own figures, so they agree with the lines shown. liquido()
        // is called once the fields of x are filled.
        r.TotalRecebido += x.recebido;
        r.Capital += x.capital;
        r.Juros += x.juros;
        r.Encargos += x.encargos;
        r.ComisCapital += x.comisCapital;
        r.ComisJuros += x.comisJuros;
        r.comisEncargos += x.comisEncargos;
        r.ComissaoLiq += x.liquido();
        r.grupos.push_back(x);
    }
    return r;
}

std::optional<SubcontaComissao> subcontaComissao(Connection& c, const QString& filial, Beneficiario quem,
                                                 const QString& codigo)
{
    // Stops before the query, since a blank code could match subaccounts that have no one
    // attached.
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    // A column name cannot be bound as a parameter, so it goes in as text, chosen from these two
    // constants; the code itself is bound.
    const QString coluna =
        quem == Beneficiario::Vendedor ? QStringLiteral("vendedorcomissao") : QStringLiteral("cobradorcomissao");
    // When several subaccounts carry the code, the lowest account and subaccount win, so the
    // choice is stable between calls. The left join still finds a subaccount whose parent account
    // is absent, with an empty account description.
    const DataSet s =
        c.select(QStringLiteral("select s.idconta, s.idsubconta, s.descricao, coalesce(d.descricao, '')"
                                " from despesasub s left join despesas d on d.codigofilial = s.codigofilial"
                                " and d.conta = s.idconta where s.%1 = :c and s.codigofilial = :f"
                                " order by s.idconta, s.idsubconta limit 1")
                     .arg(coluna),
                 {{QStringLiteral("c"), codigo.trimmed()}, {QStringLiteral("f"), filial}});
    if (s.isEmpty())
        return std::nullopt;
    SubcontaComissao r;
    r.idconta = s.value(0, 0).toString();
    r.idsubconta = s.value(0, 1).toString();
    r.descricaoSubconta = s.value(0, 2).toString();
    r.descricaoConta = s.value(0, 3).toString();
    return r;
}

// The message for the case where subcontaComissao comes back empty; pass the same quem to both so
// that the text names the right kind of person.
QString semSubconta(Beneficiario quem)
{
    return quem == Beneficiario::Vendedor ? QStringLiteral("Não existe nenhuma sub-conta com vendedor associado !")
                                          : QStringLiteral("Não existe nenhuma sub-conta com cobrador associado !");
}

} // namespace comissao
