/*
 * Calculates the cash summary of a scope. The ledger's dates come first, because withdrawals,
 * other revenues and coupons are limited by them; one large select then yields the ledger totals,
 * built from a table of conditions and read back by column name. Sums over withdrawals, other
 * revenues, coupons and sale items follow, and calcularSaldo derives credits, debits and balance
 * from the collected fields. A scope without ledger rows ends the run early with an empty summary.
 */
#include "cash/ResumoCaixa.h"

#include "platform/db/Connection.h"

#include <utility>
#include <vector>

namespace cash {

namespace resumo_sql {

// Conditions of the ledger totals. Receipts are the three receipt departments ("Receb%").
const QString recebimento = QStringLiteral("dpfinanceiro like 'Receb%'");
const QString naoRecebimento =
    QStringLiteral("dpfinanceiro not in ('Recebimento','Recebimento est','Recebimento s/j')");
// The value of dept is bound once in calcularResumo. A total without this condition ignores the
// department filter.
const QString depto = QStringLiteral("dpfinanceiro like :dept");
// These three types have totals of their own, so the receipt totals leave them out.
const QString naoRnDvPd = QStringLiteral("tipopagamento not in ('RN','DV','PD')");
const QString entrada = QStringLiteral("historico='Entrada'");
// A cheque due on or before the day of its line is a cheque at sight; a later one is post-dated.
const QString chequeAVista = QStringLiteral("(vencimento is null or vencimento<=data)");
// A line without a due date fails this comparison and counts as at sight, so a dated cheque line
// falls on exactly one side: dated the 10th, it is at sight when due on the 10th and post-dated
// when due on the 11th.
const QString chequePre = QStringLiteral("vencimento>data");

// The code is pasted between quotes without escaping, so it and dp below are for fixed literals;
// values from callers go in as parameters.
QString tp(const char* codigo)
{
    return QStringLiteral("tipopagamento='%1'").arg(QLatin1String(codigo));
}
QString dp(const char* depto)
{
    return QStringLiteral("dpfinanceiro='%1'").arg(QLatin1String(depto));
}

// One total: its result column, the summed expression and its conditions.
struct Total {
    // Becomes the column alias, and calcularResumo fetches the total by this same text, so both
    // places must be renamed together.
    const char* nome;
    QString expressao;
    // Joined with and; at least one is needed, or the case expression has no condition.
    QStringList condicoes;
};

// The totals overlap: a cash receipt line counts in recebimento and again in RecebimentoDH, and
// the "Entrada" totals are narrower cuts of the payment types. They must not simply be added up. A
// new total needs its entry here and a line in calcularResumo that copies it to the summary.
std::vector<Total> totaisCaixa()
{
    const QString v = QStringLiteral("valor");
    return {
        {"saldo", v, {dp("Saldo inicial")}},
        {"suprimento", v, {tp("SU")}},
        {"diferenca", v, {dp("Diferenca")}},
        {"Dinheiro", v, {tp("DH"), depto, naoRecebimento}},
        {"EntradaDh", v, {tp("DH"), depto, naoRecebimento, entrada}},
        {"ticket", v, {tp("TI"), depto, naoRecebimento}},
        {"entradaTI", v, {tp("TI"), depto, naoRecebimento, entrada}},
        {"EntradaFI", v, {tp("FI"), depto, entrada}},
        {"Cheque", v, {tp("CH"), QStringLiteral("dpfinanceiro in ('Venda','Servicos')"), chequeAVista}},
        {"EntradaCh", v, {tp("CH"), depto, entrada}},
        {"Chequepre", v, {tp("CH"), QStringLiteral("dpfinanceiro in ('Venda','Servicos')"), chequePre}},
        {"Chequefi", v, {tp("CH"), dp("Crediario"), chequeAVista}},
        {"Chequeprefi", v, {tp("CH"), dp("Crediario"), chequePre}},
        {"cartao", v, {tp("CA"), depto, naoRecebimento}},
        {"EntradaCa", v, {tp("CA"), depto, entrada}},
        {"agentefi", v, {tp("FI"), depto}},
        {"financiamento", v, {tp("FN"), depto}},
        {"crediario", v, {tp("CR"), dp("Crediario")}},
        {"CrediarioVenda", v, {tp("CR"), dp("Venda"), depto}},
        {"CrediarioServicos", v, {tp("CR"), dp("Servicos")}},
        {"EmprestimoDH", v, {tp("CR"), dp("Emprestimo DH"), depto}},
        {"EmprestimoCH", v, {tp("CH"), dp("Emprestimo CH"), depto}},
        {"TrocaCH", v, {tp("CH"), dp("Troca CH"), depto}},
        {"CompraTI", v, {tp("CR"), dp("Compra TI"), depto}},
        {"recebimento", v, {naoRnDvPd, recebimento}},
        // A receipt line's discount is either on the capital (it exceeds the line's interest) or on
        // the interest (it does not), never both, so the two add up to the discounts given.
        {"DescontoReceb", QStringLiteral("vrdesconto"), {naoRnDvPd, recebimento, QStringLiteral("vrdesconto>vrjuros")}},
        {"DescontoRecebJuros",
         QStringLiteral("vrdesconto"),
         {naoRnDvPd, recebimento, QStringLiteral("vrdesconto>0"), QStringLiteral("vrdesconto<=vrjuros"),
          QStringLiteral("dpfinanceiro<>'Recebimento s/j'")}},
        {"RecebimentoDH", v, {tp("DH"), recebimento}},
        {"RecebimentoCh", v, {tp("CH"), recebimento}},
        {"RecebimentoCa", v, {tp("CA"), recebimento}},
        {"RecebimentoBL", v, {tp("BL"), recebimento}},
        {"RecebimentoDC", v, {tp("DC"), recebimento}},
        {"recebimentoAV", v, {tp("AV"), recebimento}},
        {"tarifabl", QStringLiteral("valortarifabloquete"), {tp("BL"), recebimento}},
        {"encargosrecebidos", QStringLiteral("encargos"), {naoRnDvPd, recebimento}},
        {"JurosRecCh", QStringLiteral("jurosch"), {naoRnDvPd, recebimento}},
        {"JurosRecCA", QStringLiteral("jurosCA"), {naoRnDvPd, recebimento}},
        {"jurosRecebimento", QStringLiteral("vrjuros-vrdesconto"), {naoRnDvPd, recebimento}},
        {"Devolucao", v, {tp("DV")}},
        {"Devolucaoprd", v, {tp("DV"), naoRecebimento, depto}},
        {"Devolucaocr", v, {tp("DV"), QStringLiteral("dpfinanceiro like 'Recebimento%'")}},
        {"Renegociacao", v, {tp("RN")}},
        {"DescontoCapRN", QStringLiteral("vrdesconto"), {tp("RN")}},
        {"jurosRenegociacao", QStringLiteral("vrjuros-vrdesconto"), {tp("RN")}},
        {"Perdao", v, {tp("PD")}},
        {"jurosPerdao", QStringLiteral("vrjuros-vrdesconto"), {tp("PD")}},
        {"ValorServicos", QStringLiteral("valorservicos"), {dp("Servicos")}},
        {"DescontoVenda", QStringLiteral("vrdesconto"), {depto, naoRecebimento, QStringLiteral("tipopagamento<>'RN'")}},
        {"DescontoServicos",
         QStringLiteral("descontoservicos"),
         {depto, naoRecebimento, QStringLiteral("tipopagamento<>'RN'")}},
    };
}

// Makes each total one conditional sum, so a single scan of the ledger serves them all. The entry
// suprimento becomes coalesce(sum(case when tipopagamento='SU' then valor end),0) as `suprimento`;
// a line that fails the condition yields null, which sum skips, and coalesce turns a total without
// any match into 0.
QString somas(const std::vector<Total>& totais)
{
    QStringList colunas;
    for (const Total& t : totais)
        colunas << QStringLiteral("coalesce(sum(case when %1 then %2 end),0) as `%3`")
                       .arg(t.condicoes.join(QStringLiteral(" and ")), t.expressao, QLatin1String(t.nome));
    return colunas.join(QStringLiteral(",\n"));
}

// Used where a discount is taken off interest: interest of 10.00 less a discount of 12.00 counts
// as 0, not as -2.00.
Currency maiorQueZero(Currency c)
{
    return c > Currency() ? c : Currency();
}

} // namespace resumo_sql

void calcularSaldo(ResumoCaixa& r)
{
    // Receipts of types BL and DC are taken back out of the receipt total. Store credit and
    // financiamento are not among the credits, and neither is suprimento as a separate addend.
    r.creditos = r.saldo + r.Dinheiro + r.Cheque + r.Chequefi + r.Chequeprefi + r.Chequepre + r.EmprestimoCH +
                 r.TrocaCH + r.cartao + r.agentefi + r.ticket + (r.recebimento - r.RecebimentoBL - r.RecebimentoDC) +
                 r.Receitas;
    r.Debitos = r.sangria;
    // diferenca carries its own sign, so adding it lowers the balance on a shortage.
    r.saldoCaixa = r.creditos - r.Debitos + r.diferenca;
}

// The pattern "%" lets any department through.
ResumoCaixa calcularResumo(Connection& conexao, const EscopoCaixa& escopo)
{
    return calcularResumo(conexao, escopo, QStringLiteral("%"));
}

// The filter reaches only the ledger totals that name depto; withdrawals, other revenues, coupons
// and sale items are the same whatever the pattern. The blocks depend on their order: the dates
// are used by later queries, and the balance needs the withdrawals and revenues.
ResumoCaixa calcularResumo(Connection& conexao, const EscopoCaixa& escopo, const QString& filtroDepartamento)
{
    using namespace resumo_sql;
    ResumoCaixa r;

    // The register's days: the newest row gives the register date, the oldest its first day.
    {
        // Each query gets a fresh Params, since condicao adds the values for its own text.
        Params p;
        const QString cond = escopo.condicao(p);
        DataSet ds = conexao.select(
            QStringLiteral("select data from caixa where 1=1") + cond + QStringLiteral(" order by id desc limit 1"), p);
        // The dates stay invalid as well, which montarMovimento checks before it lists
        // withdrawals.
        if (ds.isEmpty())
            return r; // no ledger row: every total stays 0
        r.data = ds.field(QStringLiteral("data")).asDate();
        Params p2;
        const QString cond2 = escopo.condicao(p2);
        r.dataInicial = conexao.scalar(QStringLiteral("select min(data) from caixa where 1=1") + cond2, p2).toDate();
        if (!r.dataInicial.isValid())
            r.dataInicial = r.data;
    }

    // Opening time: the register's float line, else the first supply.
    {
        Params p;
        const QString cond = escopo.condicao(p);
        // The comparison is 1 for an SI line and 0 for others, so descending order puts the SI
        // line first; among equals the lowest id wins.
        DataSet ds =
            conexao.select(QStringLiteral("select horaabertura from caixa where dpfinanceiro='Saldo inicial'") + cond +
                               QStringLiteral(" order by (tipopagamento='SI') desc, id limit 1"),
                           p);
        // Without a line, or with no time on it, the opening time stays blank.
        if (!ds.isEmpty() && !ds.field(QStringLiteral("horaabertura")).isNull())
            r.abertura = ds.field(QStringLiteral("horaabertura")).value().toTime().toString(QStringLiteral("hh:mm:ss"));
    }

    // Ledger totals, in one pass over the scope's rows.
    const std::vector<Total> totais = totaisCaixa();
    // An empty filter is widened to "%", because like '' would match only lines with an empty
    // department.
    Params p{{QStringLiteral("dept"), filtroDepartamento.isEmpty() ? QStringLiteral("%") : filtroDepartamento}};
    const QString cond = escopo.condicao(p);
    // Sums without group by return exactly one row, even when nothing matches, so the fields are
    // read without a check for an empty result.
    DataSet t =
        conexao.select(QStringLiteral("select ") + somas(totais) + QStringLiteral("\nfrom caixa where 1=1") + cond, p);
    auto c = [&t](const char* nome) { return t.field(QLatin1String(nome)).asCurrency(); };

    r.saldo = c("saldo");
    r.suprimento = c("suprimento");
    r.diferenca = c("diferenca");
    r.Dinheiro = c("Dinheiro");
    // The down lines are kept only beside a total they can belong to. Cash accepts a total of
    // either sign here, while ticket, cheque and card below need a positive one.
    r.EntradaDh = r.Dinheiro.isZero() ? Currency() : c("EntradaDh");
    r.ticket = c("ticket");
    r.entradaTI = r.ticket > Currency() ? c("entradaTI") : Currency();
    r.EntradaFI = c("EntradaFI");
    r.Cheque = c("Cheque");
    r.EntradaCh = r.Cheque > Currency() ? c("EntradaCh") : Currency();
    r.Chequepre = c("Chequepre");
    r.Chequefi = c("Chequefi");
    r.Chequeprefi = c("Chequeprefi");
    r.cartao = c("cartao");
    r.EntradaCa = r.cartao > Currency() ? c("EntradaCa") : Currency();
    r.agentefi = c("agentefi");
    r.financiamento = c("financiamento");
    r.crediario = c("crediario");
    r.CrediarioVenda = c("CrediarioVenda");
    r.CrediarioServicos = c("CrediarioServicos");
    r.EmprestimoDH = c("EmprestimoDH");
    r.EmprestimoCH = c("EmprestimoCH");
    r.TrocaCH = c("TrocaCH");
    r.CompraTI = c("CompraTI");

    r.recebimento = c("recebimento");
    // With receipts of zero or less the whole breakdown stays 0, and calcularSaldo then subtracts
    // nothing for BL and DC.
    if (r.recebimento > Currency()) {
        r.DescontoReceb = c("DescontoReceb");
        r.DescontoRecebJuros = c("DescontoRecebJuros");
        r.RecebimentoDH = c("RecebimentoDH");
        r.RecebimentoCh = c("RecebimentoCh");
        r.RecebimentoCa = c("RecebimentoCa");
        r.RecebimentoBL = c("RecebimentoBL");
        r.RecebimentoDC = c("RecebimentoDC");
        r.recebimentoAV = c("recebimentoAV");
        // The tariff is summed over BL receipts, so it is shown only when their total is not zero.
        r.tarifabl = r.RecebimentoBL.isZero() ? Currency() : c("tarifabl");
        r.encargosrecebidos = maiorQueZero(c("encargosrecebidos"));
        r.JurosRecCh = c("JurosRecCh");
        r.JurosRecCA = c("JurosRecCA");
        // The floor covers only interest less discount; cheque and card interest are added
        // afterwards. Interest of 10.00, a discount of 12.00 and cheque interest of 3.00 give
        // 3.00, not 1.00.
        r.ReceitaJuros = maiorQueZero(c("jurosRecebimento")) + r.JurosRecCh + r.JurosRecCA;
    }

    r.Devolucao = c("Devolucao");
    // Tests for non-zero rather than positive, so a negative returns total is still split.
    if (!r.Devolucao.isZero()) {
        r.Devolucaoprd = c("Devolucaoprd");
        r.Devolucaocr = c("Devolucaocr");
    }
    r.Renegociacao = c("Renegociacao");
    if (r.Renegociacao > Currency())
        r.DescontoCapRN = c("DescontoCapRN");
    // The interest is kept for a total of either sign, the discount above only for a positive one.
    if (!r.Renegociacao.isZero())
        r.JurosRenegoc = maiorQueZero(c("jurosRenegociacao"));
    r.Perdao = c("Perdao");
    if (!r.Perdao.isZero())
        r.Jurosperdao = maiorQueZero(c("jurosPerdao"));
    r.ValorServicos = c("ValorServicos");
    r.DescontoVenda = c("DescontoVenda");
    r.DescontoServicos = c("DescontoServicos");

    // Withdrawals and other revenues of the register: not yet closed, from its first day on.
    {
        // Starts at the register's first day, not its newest, so a register left open for several
        // days keeps its earlier withdrawals.
        Params pd{{QStringLiteral("inicio"), r.dataInicial}};
        const QString cd = escopo.condicao(pd, QStringLiteral("id"));
        // montarMovimento lists the withdrawals under the same conditions; both must change
        // together for its rows to add up to this total.
        r.sangria = Currency::fromString(
            conexao
                .scalar(QStringLiteral("select coalesce(sum(valor),0) from movdespesas where encerrado<>'S' and "
                                       "sangria='S' and data>=:inicio") +
                            cd,
                        pd)
                .toString());
        Params pr{{QStringLiteral("inicio"), r.dataInicial}};
        const QString cr = escopo.condicao(pr, QStringLiteral("id"));
        r.Receitas = Currency::fromString(
            conexao
                .scalar(QStringLiteral("select coalesce(sum(valor),0) from movreceitas where encerrado<>'S' and "
                                       "sangria='S' and data>=:inicio") +
                            cr,
                        pr)
                .toString());
    }

    // Coupons of the register's days. Scope "O" counts the operator's coupons, "T" the branch's,
    // "F" every branch's. Every sale the checkout records counts, as its items count in the sales total
    // the average divides: goods ("Venda", "Crediario"), a service order paid ("Servicos"), fuel ("postos").
    {
        // between includes both ends, so the first and the newest day both count.
        Params pc{{QStringLiteral("inicio"), r.dataInicial}, {QStringLiteral("fim"), r.data}};
        QString sql = QStringLiteral("select count(1) as quantidade from contdocs where data between :inicio and :fim "
                                     "and concluido='S' and estornado<>'S' and "
                                     "dpfinanceiro in ('Venda','Crediario','Servicos','postos')");
        // Each branch adds its text and its value together, so the query never names a parameter
        // that is not bound.
        if (escopo.tipo == TipoEscopo::Operador) {
            sql += QStringLiteral(" and operador=:operador");
            pc.emplace_back(QStringLiteral("operador"), escopo.operador);
        } else if (escopo.tipo == TipoEscopo::Terminal) {
            sql += QStringLiteral(" and codigofilial=:filial");
            pc.emplace_back(QStringLiteral("filial"), escopo.filial);
        }
        r.QtdCupons = conexao.scalar(sql, pc).toInt();
    }

    // Sales totals of the scope's sale items not cancelled.
    {
        Params pv;
        const QString cv = escopo.condicao(pv, QStringLiteral("id"));
        // abs makes a negative quantity add to the cost as well. For quantidade 2, embalagem 6 and
        // custo 1.50 the cost is 18.00; with total 30.00, ratdesc 3.00 and rateioencargos 1.00 the
        // item brings 28.00 of revenue.
        DataSet v = conexao.select(
            QStringLiteral("select coalesce(sum(abs(quantidade*embalagem)*custo),0) as Valorcustos,"
                           " coalesce(sum(total-ratdesc+rateioencargos),0) as totalcupom,"
                           " coalesce(sum(rateioencargos),0) as encargos from venda where cancelado='N'") +
                cv,
            pv);
        r.CustosVenda = v.field(QStringLiteral("Valorcustos")).asCurrency();
        r.ReceitaVenda = v.field(QStringLiteral("totalcupom")).asCurrency();
        // Already contained in ReceitaVenda, so adding it to that figure would count the charges
        // twice.
        r.encargos = v.field(QStringLiteral("encargos")).asCurrency();
    }

    // Runs after sangria and Receitas are set, since both enter the balance.
    calcularSaldo(r);

    // Unfinished documents of the operator today.
    r.documentosNaoConcluidos =
        conexao
            .scalar(QStringLiteral("select count(1) from contdocs where concluido='N' and operador=:operador and "
                                   "data=current_date and codigofilial=:filial and estornado='N'"),
                    {{QStringLiteral("operador"), escopo.operador}, {QStringLiteral("filial"), escopo.filial}})
            .toLongLong() > 0;
    return r;
}

} // namespace cash
