/*
 * Keeps the items of a purchase entry: it looks up and refuses products, inserts and alters items,
 * and fills an entry from a purchase order. Column lists built from one item structure feed the
 * insert and the updates, with a full set for open entries and a fiscal set for posted ones. The
 * tax situation lists offered to the operator are built once and shared afterwards. Writes that
 * span several statements run in one transaction. The order import relies on its sequence of
 * updates, since each one works on values left by the one before.
 */
#include "purchasing/ItensEntrada.h"

#include "core/Sessao.h"
#include "core/SqlHeads.h"
#include "platform/db/Transaction.h"

#include <QVariant>

namespace itens_entrada {

namespace {

// Runs parallel to situacoes below: the text at an index describes the code at the same index, so
// an entry added or moved here must be added or moved there too.
const QString nacional[] = {
    QStringLiteral("Tributada Integralmente"),
    QStringLiteral("Tributada e com cob. de ICMS por ST"),
    QStringLiteral("Com redução da Base de Cálculo"),
    QStringLiteral("Isenta ou não trib. com cob.  de ICMS ST"),
    QStringLiteral("Isenta"),
    QStringLiteral("Não Tributada"),
    QStringLiteral("Suspensão"),
    QStringLiteral("ICMS cobrado ant.  por ST"),
    QStringLiteral("Com red. de base de cálc e cob. de icms por ST"),
    QStringLiteral("Outras"),
};
// Two-digit tax situations; an origin digit is put in front to form the full code, so origin 1
// with 20 gives 120.
const char* const situacoes[] = {"00", "10", "20", "30", "40", "41", "50", "60", "70", "90"};

QString simples(const QString& codigo, const QString& texto)
{
    return codigo + QStringLiteral(" - ") + texto;
}

const QString comST = QStringLiteral("e com cobrança do ICMS por Substituição Tributária. ");

// Builds the ICMS list from an origin digit joined to a two-digit situation, with the Simples
// Nacional codes placed among them in numeric order. Separators differ between labels, some having
// a long dash and one lacking a space, but the code is always the first three characters.
QStringList montarCsts()
{
    QStringList l;
    // Appends the block of one origin to the list, with the given text before and after each
    // description. It must be called in ascending origin order to keep the codes sorted.
    auto origem = [&](int o, const QString& prefixo, const QString& sufixo) {
        for (int k = 0; k < 10; ++k) {
            const QString sit = QLatin1String(situacoes[k]);
            // Situation 41 is listed for origin 0 alone, so there is 041 but no 141.
            if (o > 0 && sit == QLatin1String("41"))
                continue;
            if (o >= 3 && o <= 5 && sit == QLatin1String("00"))
                continue; // 300, 400, 500 are the Simples Nacional codes
            l << QString::number(o) + sit + QStringLiteral(" - ") + prefixo + nacional[k] + sufixo;
            // Placed right after 100, so that 101 to 103 come before 110.
            if (o == 1 && k == 0) {
                l << simples(QStringLiteral("101"),
                             QStringLiteral("Tributada pelo Simples Nacional com permissão de crédito "));
                l << QStringLiteral("102 -Tributada pelo Simples Nacional sem permissão de crédito ");
                l << simples(QStringLiteral("103"),
                             QStringLiteral("Isenção do ICMS no Simples Nacional para faixa de receita bruta. "));
            }
            // Does the same for origin 2: 201 to 203 follow 200 and come before 210.
            if (o == 2 && k == 0) {
                l << simples(QStringLiteral("201"),
                             QStringLiteral("Tributada pelo Simples Nacional com permissão de crédito ") + comST);
                l << simples(QStringLiteral("202"),
                             QStringLiteral("Tributada pelo Simples Nacional sem permissão de crédito ") + comST);
                l << simples(QStringLiteral("203"),
                             QStringLiteral("Isenção do ICMS no Simples Nacional para faixa de receita bruta ") +
                                 comST);
            }
        }
    };
    origem(0, {}, {});
    origem(1, QStringLiteral("Estrang- "), {});
    // Origin 0 has filled indexes 0 to 9 with its ten codes, so index 10 is the label for 100. A
    // label added to or taken from that first block would shift this position.
    l[10] = QStringLiteral("100 - Estrang- Tributada Integralmente");
    origem(2, QStringLiteral("Estrang-Compra Interna - "), {});
    // The search text must match what the lambda builds from the prefix and the first description,
    // letter for letter. If either is reworded, indexOf returns -1, which is no valid index for
    // the next line.
    const int i200 = l.indexOf(QStringLiteral("200 - Estrang-Compra Interna - Tributada Integralmente"));
    l[i200] = QStringLiteral("200 - Estrang-Compra Interna - Trib. Integralmente");
    // The lambda leaves out situation 00 for origins 3 to 5, so 300, 400 and 500 are each added by
    // hand just before their block.
    l << QStringLiteral("300 – Imune.");
    origem(3, {}, {});
    l << QStringLiteral("400 – Tributada Integralmente ");
    origem(4, {}, {});
    l << QStringLiteral("500 – ICMS cobrado anteriormente por substituição tributária (substituído) ou por "
                        "antecipação. ");
    origem(5, {}, {});
    // Origins 6 and 7 keep situation 00, so 600 and 700 come from the lambda and need no line of
    // their own.
    origem(6, {}, QStringLiteral(" Importação Direta"));
    origem(7, {}, QStringLiteral(" Importação Direta Ad. Mercado Interno"));
    l << QStringLiteral("900 – Outros.");
    return l;
}

// One builder serves both contributions, whose codes are the same and whose texts differ slightly.
// Here a vertical bar separates code and text, and the code is the first two characters.
QStringList montarPis(bool cofins)
{
    const QString cred = QStringLiteral("Operação com Direito a Crédito - Vinculada ");
    const QString pres = QStringLiteral("Crédito Presumido - Operação de Aquisição Vinculada ");
    // The two lists hyphenate these words differently, each the reverse of the other in singular
    // and plural. Any comparison of whole labels depends on this exact spelling.
    const QString naoTrib = cofins ? QStringLiteral("Não-Tributada") : QStringLiteral("Não Tributada");
    const QString naoTribs = cofins ? QStringLiteral("Não Tributadas") : QStringLiteral("Não-Tributadas");
    // Only the PIS texts of codes 56 and 66 have this comma.
    const QString virgula = cofins ? QString() : QStringLiteral(",");
    return {
        QStringLiteral("50|") + cred + QStringLiteral("Exclusivamente a Receita Tributada no Mercado Interno"),
        QStringLiteral("51|") + cred + QStringLiteral("Exclusivamente a Receita ") + naoTrib +
            QStringLiteral(" no Mercado Interno"),
        QStringLiteral("52|") + cred + QStringLiteral("Exclusivamente a Receita de Exportação"),
        QStringLiteral("53|") + cred + QStringLiteral("a Receitas Tributadas e Não-Tributadas no Mercado Interno"),
        QStringLiteral("54|") + cred + QStringLiteral("a Receitas Tributadas no Mercado Interno e de Exportação"),
        QStringLiteral("55|") + cred + QStringLiteral("a Receitas ") + naoTribs +
            QStringLiteral(" no Mercado Interno e de Exportação"),
        QStringLiteral("56|") + cred + QStringLiteral("a Receitas Tributadas e Não-Tributadas no Mercado Interno") +
            virgula + QStringLiteral(" e de Exportação"),
        QStringLiteral("60|") + pres + QStringLiteral("Exclusivamente a Receita Tributada no Mercado Interno"),
        QStringLiteral("61|") + pres + QStringLiteral("Exclusivamente a Receita Não-Tributada no Mercado Interno"),
        QStringLiteral("62|") + pres + QStringLiteral("Exclusivamente a Receita de Exportação"),
        QStringLiteral("63|") + pres + QStringLiteral("a Receitas Tributadas e Não-Tributadas no Mercado Interno"),
        QStringLiteral("64|") + pres + QStringLiteral("a Receitas Tributadas no Mercado Interno e de Exportação"),
        QStringLiteral("65|") + pres + QStringLiteral("a Receitas Não-Tributadas no Mercado Interno e de Exportação"),
        QStringLiteral("66|") + pres + QStringLiteral("a Receitas Tributadas e Não-Tributadas no Mercado Interno") +
            virgula + QStringLiteral(" e de Exportação"),
        QStringLiteral("67|Crédito Presumido - Outras Operações"),
        QStringLiteral("70|Operação de Aquisição sem Direito a Crédito"),
        QStringLiteral("71|Operação de Aquisição com Isenção"),
        QStringLiteral("72|Operação de Aquisição com Suspensão"),
        QStringLiteral("73|Operação de Aquisição a Alíquota Zero"),
        QStringLiteral("74|Operação de Aquisição sem Incidência da Contribuição"),
        QStringLiteral("75|Operação de Aquisição por Substituição Tributária"),
        QStringLiteral("98|Outras Operações de Entrada"),
        QStringLiteral("99|Outras Operações"),
    };
}

QVariant data(const QDate& d)
{
    // An invalid date is bound as null, so an empty date field on the form clears the column.
    return d.isValid() ? QVariant(d) : QVariant();
}

// The columns an alteration of an open entry writes (the full set), by name.
Params colunasA(const Linha& l)
{
    // Serves both incluir and alterar, so a column added here is written by the insert and by the
    // update. Each key must be the exact column name because it also becomes the placeholder. The
    // cuts allow a whole list label to be passed: the PIS label for code 50 is reduced to 50, and
    // an ICMS label to its three digits.
    return {
        {QStringLiteral("quantidade"), l.quantidade.toSql()},
        {QStringLiteral("qtdprateleiras"), l.qtdprateleiras.toSql()},
        {QStringLiteral("qtddeposito"), l.qtddeposito.toSql()},
        {QStringLiteral("custo"), l.custo.toSql()},
        {QStringLiteral("icmsentrada"), l.icmsentrada.toSql()},
        {QStringLiteral("ipi"), l.ipi.toSql()},
        {QStringLiteral("margemlucro"), l.margemlucro.toSql()},
        {QStringLiteral("custocalculado"), l.custocalculado.toSql()},
        {QStringLiteral("precovenda"), l.precovenda.toSql()},
        {QStringLiteral("lote"), l.lote},
        {QStringLiteral("tributacao"), l.tributacao.left(3)},
        {QStringLiteral("cfopentrada"), l.cfopentrada.left(5)},
        {QStringLiteral("valorunitario"), l.valorunitario.toSql()},
        {QStringLiteral("totaldesconto"), l.totaldesconto.toSql()},
        {QStringLiteral("totalitem"), l.totalitem.toSql()},
        {QStringLiteral("bcicms"), l.bcicms.toSql()},
        {QStringLiteral("bcicmsST"), l.bcicmsST.toSql()},
        {QStringLiteral("valoricmsST"), l.valoricmsST.toSql()},
        {QStringLiteral("datafabricacao"), data(l.fabricacao)},
        {QStringLiteral("valorICMS"), l.valorICMS.toSql()},
        {QStringLiteral("cstpis"), l.cstpis.left(2)},
        {QStringLiteral("pis"), l.pis.toSql()},
        {QStringLiteral("cstcofins"), l.cstcofins.left(2)},
        {QStringLiteral("cofins"), l.cofins.toSql()},
        {QStringLiteral("outrasdespesas"), l.outrasdespesas.toSql()},
        {QStringLiteral("icmsst"), l.icmsst.toSql()},
        {QStringLiteral("embalagem"), l.embalagem},
        {QStringLiteral("mva"), l.mva.toSql()},
    };
}

// The fiscal columns, the only ones a posted entry's item may change.
Params colunasB(const Linha& l)
{
    // Quantities, cost, margin and sale price are absent on purpose of the rule above: a
    // correction after posting leaves them as they were. The reduction percentage is in this list
    // but not in colunasA, so alterar does not write it.
    return {
        {QStringLiteral("tributacao"), l.tributacao.left(3)},
        {QStringLiteral("icmsentrada"), l.icmsentrada.toSql()},
        {QStringLiteral("cfopentrada"), l.cfopentrada.left(5)},
        {QStringLiteral("ipi"), l.ipi.toSql()},
        {QStringLiteral("percentualRedBaseCalcICMS"), l.percentualRedBaseCalcICMS.toSql()},
        {QStringLiteral("valorunitario"), l.valorunitario.toSql()},
        {QStringLiteral("totaldesconto"), l.totaldesconto.toSql()},
        {QStringLiteral("totalitem"), l.totalitem.toSql()},
        {QStringLiteral("bcicms"), l.bcicms.toSql()},
        {QStringLiteral("bcicmsst"), l.bcicmsST.toSql()},
        {QStringLiteral("valoricmsST"), l.valoricmsST.toSql()},
        {QStringLiteral("valorICMS"), l.valorICMS.toSql()},
        {QStringLiteral("cstpis"), l.cstpis.left(2)},
        {QStringLiteral("pis"), l.pis.toSql()},
        {QStringLiteral("cstcofins"), l.cstcofins.left(2)},
        {QStringLiteral("cofins"), l.cofins.toSql()},
        {QStringLiteral("icmsst"), l.icmsst.toSql()},
    };
}

QString atribuicoes(const Params& p)
{
    // For the keys ipi and custo this gives ipi=:ipi,custo=:custo. The names go into the SQL text
    // as they are, so they must come from the fixed column lists and not from input.
    QStringList l;
    for (const auto& [k, v] : p)
        l << k + QStringLiteral("=:") + k;
    return l.join(QLatin1Char(','));
}

} // namespace

const QStringList& cstsIcms()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QStringList l = montarCsts();
    return l;
}

const QStringList& cstsPis()
{
    static const QStringList l = montarPis(false);
    return l;
}

const QStringList& cstsCofins()
{
    // Kept apart from the PIS list because the flag changes the wording of some labels.
    static const QStringList l = montarPis(true);
    return l;
}

QString codigoDoDicionario(Connection& c, const QString& codfornecedor, const QString& fornecedor)
{
    // Matches on the supplier's name, whereas the XML import maps by CNPJ. With several entries
    // for the same code the lowest id decides, and with none the result is an empty string.
    return c
        .scalar(QStringLiteral("select codigo from dicodprodutos where codfornecedor=:c and fornecedor=:f "
                               "order by id limit 1"),
                {{QStringLiteral("c"), codfornecedor}, {QStringLiteral("f"), fornecedor}})
        .toString();
}

void copiarDadosDoProduto(Connection& c, qint64 numero, const QString& filial, qint64 inc)
{
    // Branch 00001 reads its product data from produtos, and other branches read theirs from
    // produtosfilial.
    const bool matriz = filial.left(5) == QLatin1String("00001");
    Params p{{QStringLiteral("f"), filial.left(5)}, {QStringLiteral("n"), numero}};
    // The value is bound only when the statement below also gets its placeholder; with inc at 0
    // both are left out and the whole entry is updated.
    if (inc > 0)
        p.push_back({QStringLiteral("inc"), inc});
    // The join leaves alone an item whose product the branch's table lacks, and the last condition
    // does so for an item with no code yet. For the rest, the product's values replace what the
    // item had, including description, unit, ICMS, PIS and COFINS.
    c.exec(QStringLiteral("update entradas e join %1 p on p.codigo = e.codigo and p.codigofilial = :f"
                          " set e.margemlucro = p.margemlucro, e.icms = p.icms,"
                          " e.margemlucroliquida = p.margemlucroliquida, e.outrasdespesas = p.despesasacessorias,"
                          " e.unidade = p.unidade, e.precoanterior = p.precovenda, e.descricao = left(p.descricao, 50),"
                          " e.pis = p.pis, e.cofins = p.cofins where e.numero = :n and e.codigo <> ''%2")
               .arg(matriz ? QStringLiteral("produtos") : QStringLiteral("produtosfilial"),
                    inc > 0 ? QStringLiteral(" and e.inc = :inc") : QString()),
           p);
}

DataSet produto(Connection& c, const QString& filial, const QString& texto, bool porBarras)
{
    // The column searched is picked from two fixed names, and the operator's text is bound as a
    // value.
    return c.select(SelectProdutos() + tabelaProdutosDaFilial(filial.left(5)) + QStringLiteral(" where ") +
                        (porBarras ? QStringLiteral("codigobarras") : QStringLiteral("codigo")) +
                        QStringLiteral("=:t and codigofilial=:f limit 1"),
                    {{QStringLiteral("t"), texto}, {QStringLiteral("f"), filial.left(5)}});
}

Recusa recusaProduto(const DataSet& p)
{
    // A linked code is tested before the inactive status, so a product with both is refused with
    // the code under which the entry should be made. An empty result means the product is
    // accepted.
    const QString vinculado = p.field(0, QStringLiteral("codigovinculado")).asString().trimmed();
    if (!vinculado.isEmpty())
        return {QStringLiteral("Código vinculado. Entrada pelo código: ") + vinculado, u'I'};
    if (p.field(0, QStringLiteral("situacao")).asString() == QLatin1String("Inativo"))
        return {QStringLiteral("Não é possível dar entrada em produto inativo !"), u'C'};
    return {};
}

bool jaDigitado(Connection& c, qint64 numero, const QString& codigo)
{
    return !c.select(QStringLiteral("select inc from entradas where numero=:n and codigo=:c limit 1"),
                     {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}})
                .isEmpty();
}

QStringList cfopsEntrada(Connection& c)
{
    // By the CFOP standard the first digit gives the direction: 1, 2 and 3 are entries from the
    // same state, another state and abroad, while 5, 6 and 7 are exits.
    const DataSet d = c.select(QStringLiteral("select codigo, descricao from nfoperacao where left(codigo,1) in "
                                              "('1','2','3') order by codigo"));
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                 d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

bool temGrade(Connection& c, const QString& codigo, const QString& filial)
{
    // Only the existence of a row matters, so one is enough and the query stops there.
    return !c.select(QStringLiteral("select inc from produtosgrade where codigo=:c and codigofilial=:f limit 1"),
                     {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial.left(5)}})
                .isEmpty();
}

std::optional<Currency> somaGrade(Connection& c, qint64 numero, const QString& codigo, const QString& filial)
{
    // The grouping makes the query return no row when there are no grade rows; a bare sum would
    // return one row holding null. The caller can thus tell no grade (nullopt) from a grade that
    // adds up to zero. The number is bound as text, as entradagrade stores it.
    const DataSet d = c.select(QStringLiteral("select sum(quantidade) as q from entradagrade where numero=:n and "
                                              "codigo=:c and codigofilial=:f group by numero"),
                               {{QStringLiteral("n"), QString::number(numero)},
                                {QStringLiteral("c"), codigo},
                                {QStringLiteral("f"), filial.left(5)}});
    if (d.isEmpty())
        return std::nullopt;
    return d.field(0, QStringLiteral("q")).asCurrency();
}

void descartarGrade(Connection& c, qint64 numero, const QString& codigo, const QString& filial)
{
    // Uses the same three keys as somaGrade, so after this that function returns nullopt for the
    // product.
    c.exec(QStringLiteral("delete from entradagrade where numero=:n and codigo=:c and codigofilial=:f"),
           {{QStringLiteral("n"), QString::number(numero)},
            {QStringLiteral("c"), codigo},
            {QStringLiteral("f"), filial.left(5)}});
}

qint64 incluir(Connection& c, const Sessao& s, qint64 numero, const Linha& l, bool registrarCodigo, const QString& cnpj)
{
    // Starts from the columns an alteration may write and adds those that are set at insertion
    // alone, such as the product code, the supplier and the previous price. A name must not appear
    // in both lists, or the insert would name the column twice.
    Params p = colunasA(l);
    p.push_back({QStringLiteral("codigofilial"), l.filial.left(5)});
    p.push_back({QStringLiteral("numero"), numero});
    p.push_back({QStringLiteral("codigo"), l.codigo});
    p.push_back({QStringLiteral("descricao"), l.descricao.left(50)});
    p.push_back({QStringLiteral("fornecedor"), l.fornecedor.left(50)});
    p.push_back({QStringLiteral("codfornecedor"), l.codfornecedor.left(20)});
    p.push_back({QStringLiteral("nf"), l.nf});
    // The invoice quantity and cost are filled by the XML import; an item keyed by hand starts
    // them at zero.
    p.push_back({QStringLiteral("quantnf"), 0});
    p.push_back({QStringLiteral("custonf"), 0});
    p.push_back({QStringLiteral("ultcusto"), l.ultcusto.toSql()});
    p.push_back({QStringLiteral("precoanterior"), l.precoanterior.toSql()});
    p.push_back({QStringLiteral("usuario"), s.operador.left(10)});
    p.push_back({QStringLiteral("frete"), l.frete.toSql()});
    p.push_back({QStringLiteral("customedio"), l.customedio.toSql()});
    p.push_back({QStringLiteral("vencimento"), data(l.vencimento)});
    p.push_back({QStringLiteral("grupo"), l.grupo});
    p.push_back({QStringLiteral("subgrupo"), l.subgrupo});
    p.push_back({QStringLiteral("margemsemfinanciamento"), l.margemsemfinanciamento.toSql()});
    p.push_back({QStringLiteral("icms"), l.icms.toSql()});
    p.push_back({QStringLiteral("precoatacado"), l.precoatacado.toSql()});
    p.push_back({QStringLiteral("percentualRedBaseCalcICMS"), l.percentualRedBaseCalcICMS.toSql()});
    p.push_back({QStringLiteral("unidade"), l.unidade.left(3)});
    p.push_back({QStringLiteral("ratdesconto"), 0});
    QStringList cols, vals;
    // Names and placeholders are collected in one pass, so each value meets its own column.
    for (const auto& [k, v] : p) {
        cols << k;
        vals << QLatin1Char(':') + k;
    }
    qint64 inc = 0;
    // The item and its dictionary entry share a transaction, so a failure in the second insert
    // also removes the item.
    db::emTransacao(c, [&] {
        c.exec(QStringLiteral("insert into entradas (%1, data) values (%2, current_date)")
                   .arg(cols.join(QLatin1Char(',')), vals.join(QLatin1Char(','))),
               p);
        // Read before the dictionary insert below, because a key generated there would replace
        // this one.
        inc = c.scalar(QStringLiteral("select last_insert_id()")).toLongLong();
        // A blank supplier code is not registered, since it could not identify a product later.
        // The CNPJ is cut to 14 characters, the length of its bare digits, and should arrive
        // without punctuation because the XML import joins on the digits.
        if (registrarCodigo && !l.codfornecedor.trimmed().isEmpty())
            c.exec(QStringLiteral("insert into dicodprodutos (codigo,descricao,fornecedor,codfornecedor,fracao,"
                                  "fracaoembala,cnpjcpf) values (:c,:d,:f,:cf,0,0,:cnpj)"),
                   {{QStringLiteral("c"), l.codigo},
                    {QStringLiteral("d"), l.descricao.left(50)},
                    {QStringLiteral("f"), l.fornecedor.left(50)},
                    {QStringLiteral("cf"), l.codfornecedor.left(20)},
                    {QStringLiteral("cnpj"), cnpj.left(14)}});
    });
    return inc;
}

bool alterar(Connection& c, qint64 inc, const Linha& l)
{
    // The key is bound along with the values, but the assignments are built from a fresh column
    // list, so inc appears only in the condition. The condition also skips a posted item, and the
    // result is then false.
    Params p = colunasA(l);
    p.push_back({QStringLiteral("inc"), inc});
    return c.exec(
               QStringLiteral("update entradas set %1 where inc=:inc and lancada<>'X'").arg(atribuicoes(colunasA(l))),
               p) > 0;
}

bool corrigirFiscal(Connection& c, qint64 inc, const Linha& l)
{
    // Has no condition on lancada, so it reaches posted items as well; the limit on what may
    // change lies entirely in the column list of colunasB.
    Params p = colunasB(l);
    p.push_back({QStringLiteral("inc"), inc});
    return c.exec(QStringLiteral("update entradas set %1 where inc=:inc").arg(atribuicoes(colunasB(l))), p) > 0;
}

DataSet pedido(Connection& c, qint64 numeroPedido)
{
    // Gives one row per product, with the highest cost but a total taken from each order line. A
    // product ordered as 10 at 2.00 and 5 at 3.00 shows quantity 15, cost 3.00 and total 35.00,
    // not 45.00. importarPedido does not group and copies each line as it is.
    return c.select(QStringLiteral("select numero, codigo, max(produto) as produto, sum(quantidade) as quantidade, "
                                   "max(custo) as custo, sum(quantidade*custo) as totalitem from pedidocompra "
                                   "where numero=:n group by codigo"),
                    {{QStringLiteral("n"), numeroPedido}});
}

int importarPedido(Connection& c, const Sessao& s, const ImportacaoPedido& p)
{
    const QString tabela = tabelaProdutosDaFilial(p.filial.left(5));
    const Params n{{QStringLiteral("numero"), p.numero}};
    int linhas = 0;
    db::emTransacao(c, [&] {
        // The entry is locked while it is checked empty and filled, so two workstations cannot both import.
        c.select(QStringLiteral("select numero from moventradas where numero=:numero for update"), n);
        // Any existing item ends the import here, so the result is 0 and the entry stays as it
        // was.
        if (c.scalar(QStringLiteral("select count(*) from entradas where numero=:numero"), n).toLongLong() > 0)
            return;
        // Items start with the order's ICMS rate. One whose product is missing from the branch's
        // table keeps it, so the rate difference computed below is zero for that item.
        linhas = int(c.exec(
            QStringLiteral("insert into entradas (codigo,descricao,codigofilial,numero,fornecedor,codfornecedor,"
                           "quantidade,nf,custo,data,icmsentrada) select codigo,produto,:filial,:numero,:forn,:codfor,"
                           "quantidade,:nf,custo,current_date,:icms from pedidocompra where numero=:pedido "
                           "order by numeroitem, codigo"),
            {{QStringLiteral("filial"), p.filial.left(5)},
             {QStringLiteral("numero"), p.numero},
             {QStringLiteral("forn"), p.fornecedor.left(50)},
             {QStringLiteral("codfor"), p.codfornecedor.left(20)},
             {QStringLiteral("nf"), p.nf},
             {QStringLiteral("icms"), p.icmsPedido.toSql()},
             {QStringLiteral("pedido"), p.pedido}}));
        // Replaces the order's ICMS rate with the product's own for the time of the calculation;
        // the last update puts the order's rate back. The frete column receives the freight
        // percentage, not an amount.
        c.exec(
            QStringLiteral("update entradas, %1 t set entradas.ultcusto=t.custo, entradas.precoanterior=t.precovenda, "
                           "entradas.data=current_date, entradas.icmsentrada=t.icms, "
                           "entradas.margemlucro=t.margemlucro, entradas.usuario=:op, entradas.frete=:frete, "
                           "entradas.grupo=t.grupo, entradas.subgrupo=t.subgrupo where entradas.numero=:numero "
                           "and entradas.codigo=t.codigo and entradas.codigofilial=t.codigofilial")
                .arg(tabela),
            {{QStringLiteral("op"), s.operador.left(10)},
             {QStringLiteral("frete"), p.PercFrete.toSql()},
             {QStringLiteral("numero"), p.numero}});
        // The costs and prices of the imported items: the ICMS difference between the product's rate and
        // the one the order's costs contain, then the header's shares, the cost and the margin.
        auto upd = [&](const QString& set, const Params& extra = {}) {
            // Each call adds its own values to the entry number and updates all items of the entry
            // at once.
            Params q = n;
            for (const auto& e : extra)
                q.push_back(e);
            c.exec(QStringLiteral("update entradas set ") + set + QStringLiteral(" where numero=:numero"), q);
        };
        // Assigns without adding, so it must come first and discards whatever the column held.
        // With cost 100, product rate 18 and order rate 12 it leaves 6.
        upd(QStringLiteral("custocalculado=custo*(icmsentrada-:icms)/100"),
            {{QStringLiteral("icms"), p.icmsPedido.toSql()}});
        // Adds a percentage of the plain cost, not of the running sum, so the three shares do not
        // compound. Continuing the example, 2 percent freight brings 6 to 8.
        upd(QStringLiteral("custocalculado=custo*(:x/100)+custocalculado"),
            {{QStringLiteral("x"), p.PercFrete.toSql()}});
        // With 3 percent expenses the running sum goes from 8 to 11.
        upd(QStringLiteral("custocalculado=custo*(:x/100)+custocalculado"),
            {{QStringLiteral("x"), p.PercDespesas.toSql()}});
        // With 5 percent for substitution it goes from 11 to 16.
        upd(QStringLiteral("custocalculado=custo*(:x/100)+custocalculado"),
            {{QStringLiteral("x"), p.PercSubst.toSql()}});
        // Until here the column held surcharges alone; adding the cost gives the full 116 of the
        // example.
        upd(QStringLiteral("custocalculado=custocalculado+custo"));
        // The margin is a markup on the calculated cost, so it has to wait for the full value: at
        // 30 percent, 116 gives 34.80 of margin and a price of 150.80.
        upd(QStringLiteral("precovenda=(custocalculado*margemlucro/100)+custocalculado"));
        // Must stay last: restoring the order's rate any earlier than the first calculation would
        // make the rate difference zero for all items.
        upd(QStringLiteral("icmsentrada=:icms"), {{QStringLiteral("icms"), p.icmsPedido.toSql()}});
    });
    return linhas;
}

} // namespace itens_entrada
