/*
 * Sums a period's finished documents, expenses and returns into one closing record, and lists the
 * documents behind it. Each statement is built from fixed text plus the conditions the filter
 * calls for, then run with just the parameters its text names. calcularFechamento goes through the
 * class sums, the expenses, the document discounts, renegotiations and returns, and the card
 * returns; the closing figure comes last because it needs the totals before it. The class and
 * expense totals are added up here from the same rows the result hands back.
 */
#include "payables/Fechamento.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace payables {

namespace {

// " and <coluna> in (:cl0, :cl1, ...)" with the codes bound; empty when no class is ticked.
QString condicaoClasses(const QStringList& classes, const QString& coluna, Params& p)
{
    // No class ticked means every class, and MySQL rejects an empty in (), so the whole condition
    // is left out.
    if (classes.isEmpty())
        return {};
    QStringList nomes;
    for (int i = 0; i < classes.size(); ++i) {
        // The name is bound without its colon and written with it: codes 10 and 20 give in
        // (:cl0,:cl1), with cl0 = 10 and cl1 = 20.
        const QString n = QStringLiteral("cl") + QString::number(i);
        nomes << QLatin1Char(':') + n;
        p.push_back({n, classes.at(i)});
    }
    return QStringLiteral(" and ") + coluna + QStringLiteral(" in (") + nomes.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The parameters the statement names: the filters left out of it are not sent.
Params usados(const QString& sql, const Params& p)
{
    // The word boundary in the pattern keeps a name from matching a longer one: k is not found in
    // :kp, nor cl1 in :cl10.
    Params r;
    for (const auto& [nome, valor] : p)
        if (sql.contains(QRegularExpression(QLatin1Char(':') + nome + QStringLiteral("\\b"))))
            r.push_back({nome, valor});
    return r;
}

// Reads one amount, rounded to four decimals. A row the result does not have counts as zero.
Currency moeda(const DataSet& ds, int linha, const char* campo)
{
    if (ds.recordCount() <= linha)
        return {};
    return ds.field(linha, QString::fromLatin1(campo)).asCurrency().rounded(4);
}

} // namespace

QString tipoDocumento(const FiltroFechamento& f)
{
    // The boxes are tested without else, so with financiamentos and trocaCheque both ticked
    // Crediario is replaced by Troca CH.
    QString k = QStringLiteral("Venda");
    if (f.financiamentos)
        k = QStringLiteral("Crediario");
    if (f.emprestimos)
        k = QStringLiteral("Emprestimo");
    if (f.trocaCheque)
        k = QStringLiteral("Troca CH");
    return k;
}

Fechamento calcularFechamento(Connection& c, const FiltroFechamento& f, const std::function<void(int)>& passo)
{
    // The callback may be empty, and calling an empty std::function throws. The calls below pass
    // 1, 1, 2, 1, 1, 2 and 2, the 10 steps of the gauge; a step added here must keep that sum.
    const auto avancar = [&](int n) {
        if (passo)
            passo(n);
    };
    Fechamento r;
    r.tipo = tipoDocumento(f);
    const Params base{{QStringLiteral("d1"), f.inicio},
                      {QStringLiteral("d2"), f.fim},
                      {QStringLiteral("fil"), f.filial.left(5)},
                      {QStringLiteral("op"), f.operador},
                      {QStringLiteral("k"), r.tipo},
                      {QStringLiteral("kp"), r.tipo + QLatin1Char('%')}};

    // The classes.
    {
        // A copy, because condicaoClasses appends the class codes and base is shared by the later
        // statements.
        Params p = base;
        // Example: total 110, encargos 10, percentual 5, totalbruto 130, desconto 5. The net is
        // 100, subtotal 100 x 0.05 + 100 = 105, fintotal 130 - 5 - 10 = 115, liquido 125 and juros
        // 125 - 105 = 20.
        QString sql = QStringLiteral(
            "select contdocs.classe, max(classe.descricao) as descricao, max(classe.somar) as somar,"
            " max(classe.percentual) as percentual,"
            " sum((contdocs.total-contdocs.encargos)*(classe.percentual/100)+(contdocs.total-contdocs.encargos))"
            " as subtotal,"
            " sum(contdocs.totalbruto-contdocs.desconto-contdocs.encargos) as fintotal,"
            " sum(contdocs.totalbruto-contdocs.desconto)-sum((contdocs.total-contdocs.encargos)*"
            "(classe.percentual/100)+(contdocs.total-contdocs.encargos)) as juros,"
            " sum(contdocs.totalbruto-contdocs.desconto) as liquido, sum(contdocs.custos) as custos"
            " from contdocs, classe where contdocs.data between :d1 and :d2");
        // With every branch and no box ticked there is no kind condition, so documents of every
        // kind are summed. A loan closing matches the kind as a prefix, the others exactly.
        if (f.comFilial() || f.financiamentos || f.emprestimos || f.trocaCheque)
            sql += f.emprestimos ? QStringLiteral(" and contdocs.dpfinanceiro like :kp")
                                 : QStringLiteral(" and contdocs.dpfinanceiro = :k");
        // The class is joined on code and branch, so each document uses the percentage of its own
        // branch, while the max() columns show one value per class code.
        sql += QStringLiteral(" and contdocs.estornado<>'S' and contdocs.classe=classe.codigo"
                              " and contdocs.codigofilial=classe.codigofilial and contdocs.concluido='S'");
        if (f.comFilial())
            sql += QStringLiteral(" and contdocs.codigofilial=:fil and classe.codigofilial=:fil");
        if (f.comOperador())
            sql += QStringLiteral(" and contdocs.operador=:op");
        sql += condicaoClasses(f.classes, QStringLiteral("contdocs.classe"), p);
        sql += QStringLiteral(" group by contdocs.classe order by contdocs.classe");
        r.classes = c.select(sql, usados(sql, p));
    }
    avancar(1);
    for (int i = 0; i < r.classes.recordCount(); ++i) {
        const Currency subtotal = moeda(r.classes, i, "subtotal");
        r.capital += subtotal;
        r.vrbruto += moeda(r.classes, i, "fintotal");
        r.juros += moeda(r.classes, i, "juros");
        r.total += moeda(r.classes, i, "liquido");
        r.custos += moeda(r.classes, i, "custos");
        // Only classes flagged S enter capitalInv, the base of the closing figure; capital takes
        // them all.
        if (r.classes.field(i, QStringLiteral("somar")).asString() == QLatin1String("S"))
            r.capitalInv += subtotal;
    }
    avancar(1);

    // The expenses of the closing accounts. Each posting meets the closing account of its own branch,
    // so that it counts once also when several branches hold the same account.
    {
        QString sql = QStringLiteral(
            "select contfinanceiro.conta, max(contfinanceiro.descricao) as descricao, contfinanceiro.subconta,"
            " max(contfinanceiro.descricaosub) as descricaosub, sum(movdespesas.valor) as Total,"
            " contfinanceiro.abater from movdespesas, contfinanceiro"
            " where contfinanceiro.conta = movdespesas.conta and contfinanceiro.subconta = movdespesas.subconta"
            " and contfinanceiro.codigofilial = movdespesas.codigofilial"
            " and movdespesas.data between :d1 and :d2");
        if (f.comFilial())
            sql += QStringLiteral(" and movdespesas.codigofilial = :fil");
        if (f.comOperador())
            sql += QStringLiteral(" and movdespesas.operador = :op");
        // abater is part of the grouping: an account deducted in one branch and not in another
        // gives two rows, and only the S row is deducted below.
        sql += QStringLiteral(" group by contfinanceiro.conta, contfinanceiro.subconta, contfinanceiro.abater"
                              " order by contfinanceiro.conta, contfinanceiro.subconta");
        r.despesas = c.select(sql, usados(sql, base));
    }
    avancar(2);
    for (int i = 0; i < r.despesas.recordCount(); ++i)
        if (r.despesas.field(i, QStringLiteral("abater")).asString() == QLatin1String("S"))
            r.despesasAbater += moeda(r.despesas, i, "Total");

    // Discounts, renegotiations and returns of the documents.
    const auto somas = [&](const QString& condicao, bool comClasses) {
        // condicao is fixed text from the three calls below. Without a group by the sums come back
        // as one row even when no document matches.
        Params p = base;
        QString sql = QStringLiteral("select sum(totalbruto) as bruto, sum(desconto) as desconto, sum(total) as total,"
                                     " sum(totalbruto-vrjuros) as semjuros, sum(devolucaovenda) as devvenda,"
                                     " sum(devolucaorecebimento) as devrec from contdocs where data between :d1 and :d2"
                                     " and concluido='S'") +
                      condicao;
        if (f.comFilial())
            sql += QStringLiteral(" and codigofilial=:fil");
        if (f.comOperador())
            sql += QStringLiteral(" and operador=:op");
        if (comClasses)
            sql += condicaoClasses(f.classes, QStringLiteral("classe"), p);
        return c.select(sql, usados(sql, p));
    };
    // Discounts leave out payment types RN and DV and ignore the ticked classes; the two sums
    // after this one respect them.
    const DataSet s1 = somas(QStringLiteral(" and tipopagamento<>'RN' and tipopagamento<>'DV'"), false);
    r.totalDesc = moeda(s1, 0, "desconto");
    avancar(1);
    const DataSet s2 = somas(QStringLiteral(" and tipopagamento='RN'"), true);
    r.totalReneg = moeda(s2, 0, "semjuros");
    r.brutoReneg = moeda(s2, 0, "bruto");
    avancar(1);
    // No payment type condition here: both return columns are summed over all the period's
    // finished documents of the chosen classes.
    const DataSet s3 = somas(QString(), true);
    r.totalDev = moeda(s3, 0, "devvenda") + moeda(s3, 0, "devrec");
    avancar(2);

    // Card returns.
    {
        QString sql = QStringLiteral(
            "select sum(valor) as valor from dbcartoes where data between :d1 and :d2 and tipopagamento='DV'");
        if (f.comFilial())
            sql += QStringLiteral(" and codigofilial=:fil");
        r.totalDev += moeda(c.select(sql, usados(sql, base)), 0, "valor");
    }
    avancar(2);
    // Example: 1000 of adding capital, 150 of deducted expenses and 50 of returns close at 800.
    // Discounts and renegotiations are reported but do not enter the figure.
    r.fechamento = r.capitalInv - r.despesasAbater - r.totalDev;
    return r;
}

DataSet documentosFechamento(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim,
                             const QString& tipo)
{
    // The branch condition is always present, so this needs a real branch code; Todas has no
    // special meaning here.
    return c.select(QStringLiteral("select *, (totalbruto-encargos) as liquido from contdocs where data between :d1"
                                   " and :d2 and codigofilial = :f and dpfinanceiro like :k and concluido='S'"
                                   " order by data, classe, documento"),
                    {{QStringLiteral("d1"), inicio},
                     {QStringLiteral("d2"), fim},
                     {QStringLiteral("f"), filial.left(5)},
                     {QStringLiteral("k"), tipo + QLatin1Char('%')}});
}

} // namespace payables
