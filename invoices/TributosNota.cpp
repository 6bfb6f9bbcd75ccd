/*
 * Supplies the tax-situation lists, writes tax and lot edits to the rows of vendas, and adds up
 * the invoice totals. The rows belong to a workstation: each update filters on id, and the
 * single-item ones also on inc. Edits change stored rates and codes, not computed values, so the
 * totals follow only when the rows are read again and passed to calcularResumoTributos. That
 * function uses the computed columns of TributosItem and adds them itself when they are not there
 * yet. No transaction is opened here, so each update stands alone unless the caller has opened
 * one.
 */
#include "invoices/TributosNota.h"

#include "invoices/TributosItem.h"

namespace notas {

namespace trib_nota {

QVariant moeda(Currency v)
{
    return QVariant::fromValue(v);
}

// An invalid date, such as a default QDate, is bound as a null QVariant, so an unfilled lot date
// clears the column instead of storing a made-up day.
QVariant data(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Unlike valor in TributosItem.cpp, this does not test whether the column exists, so the data set
// must contain each column asked for.
Currency campo(const DataSet& d, int linha, const char* coluna)
{
    return d.field(linha, QLatin1String(coluna)).asCurrency();
}

} // namespace trib_nota

using namespace trib_nota;

// The list is built at the first call and shared by reference afterwards. An entry starts with its
// code, which is what alterarIcmsItem keeps when it cuts the text to three characters. The code
// alone does not identify an entry: 240, 250, 260, 270 and 290 each appear twice with different
// descriptions, so a search by code stops at the first one.
const QStringList& situacoesIcms()
{
    static const QStringList l = {
        QStringLiteral("00 - Tributada Integralmente"),
        QStringLiteral("10 - Tributada e com cobrança do ICMS por substituição tributária"),
        QStringLiteral("20 - Com redução de base de cálculo"),
        QStringLiteral("30 - Isenta ou não tributada e com cobrança do ICMS por substituição tributária"),
        QStringLiteral("40 - Isenta"),
        QStringLiteral("41 - Não tributada"),
        QStringLiteral("50 - Suspensão"),
        QStringLiteral("51 - Diferimento"),
        QStringLiteral("60 - ICMS cobrado anteriormente por substituição tributária"),
        QStringLiteral("70 - Com redução de base de cálculo e cobrança do ICMS por substituição tributária"),
        QStringLiteral("80 - Isenta ou não tributada e com cobrança do ICMS por substituição tributária"),
        QStringLiteral("90 - Outras"),
        QStringLiteral("100 - Estrangeira - Importação direta - Tributada integralmente"),
        QStringLiteral("101 - Tributada pelo Simples Nacional com permissão de crédito"),
        QStringLiteral("102 - Tributada pelo Simples Nacional sem permissão de crédito"),
        QStringLiteral("103 - Isenção do ICMS no Simples Nacional para faixa de receita bruta"),
        QStringLiteral("110 - Estrangeira - Importação direta - Tributada e com cobrança do ICMS por ST"),
        QStringLiteral("120 - Estrangeira - Importação direta - Com redução de base de cálculo"),
        QStringLiteral("130 - Estrangeira - Importação direta - Isenta ou não tributada e com cobrança do ICMS por ST"),
        QStringLiteral("140 - Estrangeira - Importação direta - Isenta"),
        QStringLiteral("150 - Estrangeira - Importação direta - Suspensão"),
        QStringLiteral("160 - Estrangeira - Importação direta - ICMS cobrado anteriormente por ST"),
        QStringLiteral("170 - Estrangeira - Importação direta - Com redução de base de cálculo e cobrança do ICMS "
                       "por ST"),
        QStringLiteral("190 - Estrangeira - Importação direta - Outras"),
        QStringLiteral("200 - Estrangeira - Adquirida no mercado interno - Tributada integralmente"),
        QStringLiteral("201 - Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por ST"),
        QStringLiteral("202 - Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por ST"),
        QStringLiteral("203 - Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS "
                       "por ST"),
        QStringLiteral("210 - Estrangeira - Adquirida no mercado interno - Tributada e com cobrança do ICMS por ST"),
        QStringLiteral("220 - Estrangeira - Adquirida no mercado interno - Com redução de base de cálculo"),
        QStringLiteral("230 - Estrangeira - Adquirida no mercado interno - Isenta ou não tributada e com cobrança do "
                       "ICMS por ST"),
        QStringLiteral("240 - Estrangeira - Adquirida no mercado interno - Isenta"),
        QStringLiteral("250 - Estrangeira - Adquirida no mercado interno - Suspensão"),
        QStringLiteral("260 - Estrangeira - Adquirida no mercado interno - ICMS cobrado anteriormente por ST"),
        QStringLiteral("270 - Estrangeira - Adquirida no mercado interno - Com redução de base de cálculo e "
                       "cobrança do ICMS por ST"),
        QStringLiteral("290 - Estrangeira - Adquirida no mercado interno - Outras"),
        QStringLiteral("300 – Imune. 400 – Não tributada pelo Simples Nacional. "),
        QStringLiteral("500 – ICMS cobrado anteriormente por substituição tributária (substituído) ou por "
                       "antecipação"),
        QStringLiteral("900 – Outros.230 - Estrangeira - Adquirida no mercado interno - Isenta ou não tributada e "
                       "com cobrança do ICMS por ST"),
        QStringLiteral("240 - Importação por conta e ordem de terceiros - Isenta"),
        QStringLiteral("241 - Importação por conta e ordem de terceiros - Não tributada"),
        QStringLiteral("250 - Importação por conta e ordem de terceiros - Suspensão"),
        QStringLiteral("251 - Importação por conta e ordem de terceiros - Diferimento"),
        QStringLiteral("260 - Importação por conta e ordem de terceiros - ICMS cobrado anteriormente por ST"),
        QStringLiteral("270 - Importação por conta e ordem de terceiros - Com redução de base de cálculo e "
                       "cobrança do ICMS por ST"),
        QStringLiteral("290 - Importação por conta e ordem de terceiros - Outras"),
        QStringLiteral("NN - Sem classificação Fiscal."),
    };
    return l;
}

// The code takes the first two characters of each entry, which matches the cut to two characters
// in alterarIpiItem.
const QStringList& situacoesIpi()
{
    static const QStringList l = {QStringLiteral("00 - Entrada com recuperação de crédito"),
                                  QStringLiteral("49 - Outras Entradas"), QStringLiteral("50 - Saida Tributada"),
                                  QStringLiteral("99 - Outras Saídas")};
    return l;
}

// Chooses between the codes 01 to 49 for an outgoing invoice and 50 to 99 for an incoming one.
// Both lists are built at the first call, whatever the flag, and live for the whole program, so
// the returned reference stays valid. Here a bar follows the code, not " - " as in the other
// lists; code that splits an entry must allow for both, while taking the first two characters
// works for either.
const QStringList& situacoesPisCofins(bool saida)
{
    static const QStringList s = {
        QStringLiteral("01|Operação Tributável com Alíquota Básica"),
        QStringLiteral("02|Operação Tributável com Alíquota Diferenciada"),
        QStringLiteral("03|Operação Tributável com Alíquota por Unidade de Medida de Produto"),
        QStringLiteral("04|Operação Tributável Monofásica - Revenda a Alíquota Zero"),
        QStringLiteral("05|Operação Tributável por Substituição Tributária"),
        QStringLiteral("06|Operação Tributável a Alíquota Zero"),
        QStringLiteral("07|Operação Isenta da Contribuição"),
        QStringLiteral("08|Operação sem Incidência da Contribuição"),
        QStringLiteral("09|Operação com Suspensão da Contribuição"),
        QStringLiteral("49|Outras Operações de Saída")};
    static const QStringList e = {
        QStringLiteral("50|Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado "
                       "Interno"),
        QStringLiteral("51|Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no "
                       "Mercado Interno"),
        QStringLiteral("52|Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação"),
        QStringLiteral("53|Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no "
                       "Mercado Interno"),
        QStringLiteral("54|Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de "
                       "Exportação"),
        QStringLiteral("55|Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno "
                       "e de Exportação"),
        QStringLiteral("56|Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no "
                       "Mercado Interno, e de Exportação"),
        QStringLiteral("60|Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada "
                       "no Mercado Interno"),
        QStringLiteral("61|Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita "
                       "Não-Tributada no Mercado Interno"),
        QStringLiteral("62|Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de "
                       "Exportação"),
        QStringLiteral("63|Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e "
                       "Não-Tributadas no Mercado Interno"),
        QStringLiteral("64|Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado "
                       "Interno e de Exportação"),
        QStringLiteral("65|Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado "
                       "Interno e de Exportação"),
        QStringLiteral("66|Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e "
                       "Não-Tributadas no Mercado Interno, e de Exportação"),
        QStringLiteral("67|Crédito Presumido - Outras Operações"),
        QStringLiteral("70|Operação de Aquisição sem Direito a Crédito"),
        QStringLiteral("71|Operação de Aquisição com Isenção"),
        QStringLiteral("72|Operação de Aquisição com Suspensão"),
        QStringLiteral("73|Operação de Aquisição a Alíquota Zero "),
        QStringLiteral("74|Operação de Aquisição sem Incidência da Contribuição"),
        QStringLiteral("75|Operação de Aquisição por Substituição Tributária"),
        QStringLiteral("98|Outras Operações de Entrada"),
        QStringLiteral("99|Outras Operações")};
    return saida ? s : e;
}

// This text is not an entry of situacoesPisCofins: its wording and separator differ, so an exact
// search in that list does not find it. Its first two characters still give the code "01" when it
// is stored.
QString situacaoPisCofinsInicial()
{
    return QStringLiteral("01 - Operacão Tributável - Base de Cálculo = Valor da Operação alíquota normal "
                          "(Cumulativo/Não Cumulativo)");
}

// Both inc and id must match, so an item that was deleted or belongs to another workstation is
// left alone and the answer is false. All seven columns are written together; the caller must fill
// the whole IcmsItem, because a field left at its default overwrites the stored value.
bool alterarIcmsItem(Connection& c, const QString& estacao, qint64 inc, const IcmsItem& v)
{
    return c.exec(QStringLiteral("update vendas set icms=:icms, icmsst=:st, mvast=:mva, "
                                 "percentualRedBaseCalcICMS=:red, percentualRedBaseCalcICMSST=:redst, cfop=:cfop, "
                                 "tributacao=:cst where inc=:inc and id=:e"),
                  {{QStringLiteral("icms"), moeda(v.icms)},
                   {QStringLiteral("st"), moeda(v.icmsst)},
                   {QStringLiteral("mva"), moeda(v.mvast)},
                   {QStringLiteral("red"), moeda(v.reducao)},
                   {QStringLiteral("redst"), moeda(v.reducaoST)},
                   {QStringLiteral("cfop"), v.cfop.left(5)},
                   {QStringLiteral("cst"), v.cst.left(3)},
                   {QStringLiteral("inc"), inc},
                   {QStringLiteral("e"), estacao}}) > 0;
}

// Stores both ways of charging the IPI, by rate and by unit. calcularTributosItem uses the unit
// values whenever qUnidIPI is above 0, so a rate takes effect only with a quantity of 0. For
// example, with quantity 2, unit value 1.50 and rate 10, the IPI is 3.00 whatever the item total.
bool alterarIpiItem(Connection& c, const QString& estacao, qint64 inc, const IpiItem& v)
{
    return c.exec(QStringLiteral("update vendas set aliquotaIPI=:a, qUnidIPI=:q, vUnidIPI=:v, cstipi=:cst "
                                 "where inc=:inc and id=:e"),
                  {{QStringLiteral("a"), moeda(v.aliquota)},
                   {QStringLiteral("q"), moeda(v.qUnid)},
                   {QStringLiteral("v"), moeda(v.vUnid)},
                   {QStringLiteral("cst"), v.cst.left(2)},
                   {QStringLiteral("inc"), inc},
                   {QStringLiteral("e"), estacao}}) > 0;
}

bool alterarContribuicaoItem(Connection& c, Contribuicao k, const QString& estacao, qint64 inc, Currency aliquota,
                             const QString& cst)
{
    // Column names cannot be bound as values, so each contribution has its own fixed statement.
    // The placeholders are the same in both, which lets one parameter list serve either. Anything
    // other than PIS is written to the COFINS columns.
    const QString sql = k == Contribuicao::PIS
                            ? QStringLiteral("update vendas set pis=:a, cstpis=:cst where inc=:inc and id=:e")
                            : QStringLiteral("update vendas set cofins=:a, cstcofins=:cst where inc=:inc and id=:e");
    return c.exec(sql, {{QStringLiteral("a"), moeda(aliquota)},
                        {QStringLiteral("cst"), cst.left(2)},
                        {QStringLiteral("inc"), inc},
                        {QStringLiteral("e"), estacao}}) > 0;
}

// Writes the lot text as given and replaces both dates, where an invalid date empties its column.
// True means that the database counted at least one row.
bool alterarLoteItem(Connection& c, const QString& estacao, qint64 inc, const LoteItem& v)
{
    return c.exec(QStringLiteral("update vendas set lote=:l, datafabricacao=:f, vencimento=:v where inc=:inc and id=:e"),
                  {{QStringLiteral("l"), v.lote},
                   {QStringLiteral("f"), data(v.fabricacao)},
                   {QStringLiteral("v"), data(v.vencimento)},
                   {QStringLiteral("inc"), inc},
                   {QStringLiteral("e"), estacao}}) > 0;
}

// Changes one contribution on all items of the workstation. An empty optional leaves its column as
// it is, whereas a present 0 or a present empty text is written.
void alterarContribuicaoTodos(Connection& c, Contribuicao k, const QString& estacao,
                              const std::optional<Currency>& aliquota, const std::optional<QString>& cst)
{
    const bool pis = k == Contribuicao::PIS;
    QStringList sets;
    Params p{{QStringLiteral("e"), estacao}};
    // Each assignment and its parameter are added together, so the list holds no value without a
    // placeholder in the statement. With PIS and a rate alone, the result is "update vendas set
    // pis=:a where id=:e"; with both, the assignments are joined by a comma.
    if (aliquota) {
        sets << (pis ? QStringLiteral("pis=:a") : QStringLiteral("cofins=:a"));
        p.push_back({QStringLiteral("a"), moeda(*aliquota)});
    }
    if (cst) {
        sets << (pis ? QStringLiteral("cstpis=:cst") : QStringLiteral("cstcofins=:cst"));
        p.push_back({QStringLiteral("cst"), cst->left(2)});
    }
    // With nothing to assign, the statement would have an empty set clause and be rejected by the
    // server.
    if (sets.isEmpty())
        return;
    c.exec(QStringLiteral("update vendas set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where id=:e"), p);
}

// Gives all items of the workstation the same lot and dates, replacing what each had. As in
// alterarLoteItem, an invalid date empties the column; no count is returned.
void alterarLotesTodos(Connection& c, const QString& estacao, const LoteItem& v)
{
    c.exec(QStringLiteral("update vendas set lote=:l, datafabricacao=:f, vencimento=:v where id=:e"),
           {{QStringLiteral("l"), v.lote},
            {QStringLiteral("f"), data(v.fabricacao)},
            {QStringLiteral("v"), data(v.vencimento)},
            {QStringLiteral("e"), estacao}});
}

// Copies one row of a preset onto all items of the workstation in a single statement, so no item
// is left with half of the preset. Blank or zero preset values overwrite the items too. The unit
// columns of the IPI are not part of it: an item with qUnidIPI above 0 keeps its IPI by unit after
// the new rate is stored.
void aplicarPreset(Connection& c, const QString& estacao, const DataSet& p, int linha)
{
    // Codes are cut to the same lengths as in the single-item updates, so both ways of editing
    // store the same form.
    auto texto = [&](const char* col) { return p.field(linha, QLatin1String(col)).asString(); };
    c.exec(QStringLiteral("UPDATE vendas SET tributacao=:cst, icms=:icms, icmsst=:st, percentualRedBaseCalcICMS=:red, "
                          "percentualRedBaseCalcICMSST=:redst, mvast=:mva, cstpis=:cstpis, pis=:pis, "
                          "cstcofins=:cstcofins, cofins=:cofins, cfop=:cfop, cstipi=:cstipi, aliquotaipi=:ipi "
                          "WHERE id=:e"),
           {{QStringLiteral("cst"), texto("csticms").left(3)},
            {QStringLiteral("icms"), moeda(campo(p, linha, "picms"))},
            {QStringLiteral("st"), moeda(campo(p, linha, "picmsst"))},
            {QStringLiteral("red"), moeda(campo(p, linha, "predbcicms"))},
            {QStringLiteral("redst"), moeda(campo(p, linha, "predbcicmsst"))},
            {QStringLiteral("mva"), moeda(campo(p, linha, "mvaicmsst"))},
            {QStringLiteral("cstpis"), texto("cstpis").left(2)},
            {QStringLiteral("pis"), moeda(campo(p, linha, "ppis"))},
            {QStringLiteral("cstcofins"), texto("cstcofins").left(2)},
            {QStringLiteral("cofins"), moeda(campo(p, linha, "pcofins"))},
            {QStringLiteral("cfop"), texto("cfop").left(5)},
            {QStringLiteral("cstipi"), texto("cstipi").left(2)},
            {QStringLiteral("ipi"), moeda(campo(p, linha, "pipi"))},
            {QStringLiteral("e"), estacao}});
}

// Adds the items up and then applies the invoice's own charges and discount. These come from the
// parameters, not from the shares in the rows, so the caller must keep the two in agreement.
ResumoTributos calcularResumoTributos(const DataSet& itens, const QString& crt, Currency frete, Currency seguro,
                                      Currency despesas, Currency desconto)
{
    ResumoTributos r;
    // Only the first character counts. When it is "1", the loop sums the products and skips the
    // taxes, which stay at their initial values in the result.
    const bool simples = crt.left(1) == QLatin1String("1");
    // vICMS stands for all seven computed columns: rows that have it are taken as already computed
    // and used as they are. Rows whose rates were edited after that must be computed again before
    // they come here.
    const DataSet calc = itens.hasField(QStringLiteral("vICMS")) ? itens : comTributosCalculados(itens);
    for (int i = 0; i < calc.recordCount(); ++i) {
        const Currency total = campo(calc, i, "total");
        r.ttlNFEProd += total;
        if (simples)
            continue;
        const Currency liquidoItem = total - campo(calc, i, "ratdesc");
        // A value that the rules left empty, such as vICMSST on an item without tax substitution,
        // adds 0 to its sum.
        r.ttlNFEIPI += campo(calc, i, "vIPI");
        r.ttlNFEICMS += campo(calc, i, "vICMS");
        r.ttlNFEICMSST += campo(calc, i, "vICMSST");
        // PIS and COFINS are worked out again on the total less the discount share, not taken from
        // vPIS and vCOFINS, which use the full total. For a total of 100, a share of 5 and a rate
        // of 1.65%, vPIS is 1.65 but this sum gets 1.5675.
        r.ttlNFEPIS += liquidoItem.percent(campo(calc, i, "pis"));
        r.ttlNFECOFINS += liquidoItem.percent(campo(calc, i, "cofins"));
        r.ttlBCICMSST += campo(calc, i, "vBCICMSST");
        r.ttlBCICMS += campo(calc, i, "vBCICMS");
    }
    // Without items, the charges and the discount are left out, so an empty invoice totals 0 even
    // when a freight has been typed.
    if (calc.recordCount() > 0) {
        r.ttlNFEDespesas = frete + seguro + despesas;
        r.ttlNFEDesconto = desconto;
    }
    // ICMS, PIS and COFINS are reported but not added to the total; the IPI and the ICMS-ST are.
    // Products of 100, charges of 10, no IPI, ICMS-ST of 8.82 and a discount of 5 give 113.82.
    // Where the taxes were skipped, the same invoice gives 105.
    r.ttlNFE = r.ttlNFEProd + r.ttlNFEDespesas + r.ttlNFEIPI + r.ttlNFEICMSST - r.ttlNFEDesconto;
    return r;
}

} // namespace notas
