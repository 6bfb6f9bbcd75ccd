/*
 * Keeps the items of an invoice being prepared as rows of vendas under the workstation key, and
 * works out their rates, CFOPs, totals and weights. A typed item goes from produtoDaFilial through
 * prepararItem to incluirItem, with the caller carrying the values between them. incluirItem runs
 * none of the checks, so verificarItem and recusaCfopEstado have to be called before it.
 * incluirOutroDocumento is the other way in: it copies a stored document's lines in one
 * transaction. somarItens and calcularPesos read the saved rows, so their results are stale once
 * an item is added, changed or deleted.
 */
#include "invoices/ItensNota.h"

#include "core/ConsultasFiscais.h"
#include "core/SqlHeads.h"
#include "platform/db/Retentativa.h"

#include <cmath>

namespace notas {

namespace {

// Takes row 0 of a result. The class and document look-ups below test isEmpty() before they read
// through it.
QString texto(const DataSet& d, const char* coluna)
{
    return d.field(0, QLatin1String(coluna)).asString();
}

// A rate as a whole number: its fraction is dropped.
int inteiro(const DataSet& d, const char* coluna)
{
    // Truncation goes toward zero and does not round: 7.6 gives 7, not 8.
    return int(std::trunc(d.field(0, QLatin1String(coluna)).asFloat()));
}

} // namespace

DataSet produtoDaFilial(Connection& c, const Sessao& s, const QString& codigo, bool porCodigoBarras)
{
    // Only the column in the where clause depends on porCodigoBarras; the typed value is bound as
    // :c either way. limit 1 keeps the result to a single row, which suits prepararItem and
    // incluirItem, as they read row 0.
    return c.select(
        SelectProdutosCampos() + tabelaProdutosDaFilial(s.filial) +
            (porCodigoBarras ? QStringLiteral(" where codigobarras=:c") : QStringLiteral(" where codigo=:c")) +
            QStringLiteral(" and codigofilial=:f limit 1"),
        {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), s.filial}});
}

QString tipoAliquota(const Comprador& comprador, const QString& estadoFilial, const QString& anterior)
{
    // Both states are trimmed and put in upper case, so "sp " and "SP" count as the same state.
    const bool dentro = comprador.estado.trimmed().toUpper() == estadoFilial.trimmed().toUpper();
    QString tipo = anterior;
    // The order of the two tests makes the CPF win: with both numbers filled inside the state,
    // tipo becomes "PJE" here and then "PFE" below. The third letter, E or F, is what prepararItem
    // later reads to choose the in-state or out-of-state columns.
    if (!comprador.cnpj.trimmed().isEmpty())
        tipo = dentro ? QStringLiteral("PJE") : QStringLiteral("PJF");
    if (!comprador.cpf.trimmed().isEmpty())
        tipo = dentro ? QStringLiteral("PFE") : QStringLiteral("PFF");
    return tipo;
}

// Works in two layers: the product row fills every value first, then a fiscal class with
// differentiated ICMS overwrites the rates, the situation and the reductions. Description, price
// and mvast stay as the product gave them.
ItemPreparado prepararItem(Connection& c, const DataSet& produto, const OpcoesItem& o)
{
    ItemPreparado r;
    r.descricao = texto(produto, "descricao");
    r.preco = produto.field(0, o.usaPrecoCusto ? QStringLiteral("custo") : QStringLiteral("precovenda")).asCurrency();
    r.aliquotaICMS = inteiro(produto, "icms");
    r.reducaoICMS = produto.field(0, QStringLiteral("percentualRedBaseCalcICMS")).asCurrency();
    r.aliquotaICMSST = inteiro(produto, "ICMsST");
    r.reducaoICMSST = produto.field(0, QStringLiteral("percentualRedICMsST")).asCurrency();
    r.mvast = produto.field(0, QStringLiteral("percentualMargVlrAdICMsST")).asCurrency();
    // The situation of the header CFOP replaces the product's here, but a class with
    // differentiated ICMS still overwrites either one further down.
    r.tributacao = o.tributacaoCFOP.isEmpty() ? texto(produto, "tributacao") : o.tributacaoCFOP;
    r.tipoaliquota = o.tipoAnterior;

    const QString classe = texto(produto, "codigofiscal").trimmed();
    // An empty class or "000" means there is no class to read, so the query is skipped and the
    // product's own values stand.
    if (o.geraIcms && !classe.isEmpty() && classe != QLatin1String("000")) {
        const DataSet cls =
            c.select(QStringLiteral("select * from classefiscal where codigo=:c"), {{QStringLiteral("c"), classe}});
        // Only an exact "S" turns the differentiated rates on. A class code missing from
        // classefiscal is treated like a class without them, not as an error.
        if (!cls.isEmpty() && texto(cls, "UsarICMSDiferenciado") == QLatin1String("S")) {
            r.tipoaliquota = tipoAliquota(o.comprador, o.estadoFilial, o.tipoAnterior);
            // produto is a const reference, so the cursor is placed on the first row in a local
            // copy, which the two rate look-ups then receive.
            DataSet p = produto;
            p.first();
            r.aliquotaICMS = RetornaAliquotaICMS(classe, r.tipoaliquota, p);
            r.aliquotaICMSST = RetornaAliquotaICMSST(classe, r.tipoaliquota, p);
            // "PJE" and "PFE" give E, "PJF" and "PFF" give F. The size test keeps at(2) within
            // range when the buyer has neither CNPJ nor CPF and tipoAnterior is empty. The null
            // character then matches neither branch: the rates come from the look-ups above while
            // the situation and reductions stay as set before.
            const QChar lugar = r.tipoaliquota.size() >= 3 ? r.tipoaliquota.at(2) : QChar();
            if (lugar == u'E') {
                r.tributacao = texto(cls, "tributacaoEstado");
                r.reducaoICMS = cls.field(0, QStringLiteral("reducao")).asCurrency();
                r.reducaoICMSST = cls.field(0, QStringLiteral("reducaoSTestado")).asCurrency();
            } else if (lugar == u'F') {
                r.tributacao = texto(cls, "tributacaoForaEstado");
                r.reducaoICMS = cls.field(0, QStringLiteral("reducaoforaEstado")).asCurrency();
                r.reducaoICMSST = cls.field(0, QStringLiteral("reducaoSTForaEstado")).asCurrency();
            }
        }
    }
    // Set last so that the proposed rate is the differentiated one when a class supplied it.
    // Without ICMS only this proposal becomes 0; aliquotaICMS keeps the product's rate.
    r.icmsItem = o.geraIcms ? r.aliquotaICMS : 0;
    return r;
}

QString recusaCfopEstado(bool saida, const QString& estadoDestinatario, const QString& estadoFilial,
                         const QString& cfop)
{
    if (!saida)
        return {};
    const QString cf = cfop.trimmed();
    // Only the first two characters of the recipient's state are compared, so a text such as "RJ -
    // Rio" counts as RJ. For a branch in SP and that recipient, CFOP 6.102 passes and 5.102 is
    // refused.
    if (estadoDestinatario.left(2).toUpper() != estadoFilial.trimmed().toUpper()) {
        if (!cf.startsWith(QLatin1Char('6')))
            return QStringLiteral("Venda para fora do Estado, use CFOP que comece com 6!");
    } else if (!cf.startsWith(QLatin1Char('5'))) {
        return QStringLiteral("Venda para dentro do Estado, use CFOP que comece com 5!");
    }
    return {};
}

RecusaItem verificarItem(bool saida, const QString& cfop, const QString& codigo, const Currency& quantidade,
                         const QString& finalidade)
{
    RecusaItem r;
    const QString cf = cfop.trimmed();
    // at(0) needs a non-empty string, so an empty CFOP gets a null character here and is refused
    // by the first test below.
    const QChar primeiro = cf.isEmpty() ? QChar() : cf.at(0);
    if (cf.isEmpty()) {
        r.campo = RecusaItem::Cfop;
        r.texto = QStringLiteral("Escolha um CFOP!");
    } else if (saida && (primeiro == u'1' || primeiro == u'2' || primeiro == u'3')) {
        r.campo = RecusaItem::Cfop;
        r.texto = QStringLiteral("Use CFOP que começa com 5,6,7 pois o tipo escolhido é de saída!");
    } else if (!saida && (primeiro == u'5' || primeiro == u'6' || primeiro == u'7')) {
        r.campo = RecusaItem::Cfop;
        r.texto = QStringLiteral("Use CFOP que começa com 1,2,3 pois o tipo escolhido é de entrada!");
    } else if (codigo.trimmed().isEmpty()) {
        r.campo = RecusaItem::Codigo;
        // Reached only when the CFOP has passed; a code made of blanks counts as missing.
        r.texto = QStringLiteral("Digite o código do produto !");
    } else if (quantidade.isZero() && finalidade.startsWith(QLatin1Char('1'))) {
        r.campo = RecusaItem::Quantidade;
        r.texto = QStringLiteral("Digite uma quantidade");
    }
    return r;
}

// Mixes two sources. Description, cost, fiscal class, unit and bar code come from the product row,
// while quantity, price, rates, situation, reductions and CFOP come from ItemNovo, so a value that
// differs from the register is stored as given.
void incluirItem(Connection& c, const Sessao& s, const ItemNovo& i)
{
    const DataSet& p = i.produto;
    const QString codigo = texto(p, "codigo");
    // The IPI rate of the branch's own register.
    const Currency ipi =
        Currency::fromString(c.scalar(QStringLiteral("select aliquotaIPI from ") + tabelaProdutosDaFilial(s.filial) +
                                          QStringLiteral(" where codigo=:c and codigofilial=:f"),
                                      {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), s.filial}})
                                 .toString());
    // Each name here must match a placeholder in valores below. The total is computed now and
    // stored, so 3 units at 2.50 write 7.50. The CFOP is cut to five characters, which keeps
    // "5.102" from a text that goes on with a description.
    Params v = {{QStringLiteral("filial"), s.filial},
                {QStringLiteral("operador"), s.operador},
                {QStringLiteral("codigo"), codigo},
                {QStringLiteral("produto"), texto(p, "descricao")},
                {QStringLiteral("qtd"), i.quantidade.toSql()},
                {QStringLiteral("preco"), i.preco.toSql()},
                {QStringLiteral("custo"), p.field(0, QStringLiteral("custo")).asCurrency().toSql()},
                {QStringLiteral("id"), s.estacao},
                {QStringLiteral("nr"), i.nrcontrole},
                {QStringLiteral("total"), (i.quantidade * i.preco).toSql()},
                {QStringLiteral("icms"), i.icms},
                {QStringLiteral("trib"), i.tributacao},
                {QStringLiteral("cf"), texto(p, "codigofiscal")},
                {QStringLiteral("cfop"), i.cfop.left(5)},
                {QStringLiteral("st"), i.aliquotaICMSST},
                {QStringLiteral("red"), i.reducaoICMS.toSql()},
                {QStringLiteral("redst"), i.reducaoICMSST.toSql()},
                {QStringLiteral("mva"), i.mvast.toSql()},
                {QStringLiteral("ipi"), ipi.toSql()},
                {QStringLiteral("un"), texto(p, "unidade")},
                {QStringLiteral("barras"), texto(p, "codigobarras")}};
    // colunas and valores match by position, so a new column needs its placeholder at the same
    // place in the other list. :preco appears twice because preco and precooriginal start out
    // equal.
    QString colunas = QStringLiteral(
        "codigofilial,operador,data,codigo,produto,quantidade,preco,precooriginal,custo,id,nrcontrole,total,icms,"
        "tributacao,codigofiscal,cfop,icmsst,percentualRedBaseCalcICMS,percentualRedBaseCalcICMSST,mvast,"
        "aliquotaIPI,unidade,codigobarras");
    QString valores =
        QStringLiteral(":filial,:operador,current_date,:codigo,:produto,:qtd,:preco,:preco,:custo,:id,:nr,"
                       ":total,:icms,:trib,:cf,:cfop,:st,:red,:redst,:mva,:ipi,:un,:barras");
    // The extra columns, their placeholders and their parameters are added together under this one
    // condition; adding only some of them would leave the insert with unequal lists or an unbound
    // name.
    if (!i.complementar) {
        colunas += QStringLiteral(",cstpis,pis,cstcofins,cofins,modalidadeDetBaseCalcICMS,modalidadeDetBaseCalcICMSst");
        valores += QStringLiteral(",:cstpis,:pis,:cstcofins,:cofins,:mod,:modst");
        v.push_back({QStringLiteral("cstpis"), texto(p, "tributacaopis")});
        v.push_back({QStringLiteral("pis"), p.field(0, QStringLiteral("pis")).asCurrency().toSql()});
        v.push_back({QStringLiteral("cstcofins"), texto(p, "tributacaocofins")});
        v.push_back({QStringLiteral("cofins"), p.field(0, QStringLiteral("cofins")).asCurrency().toSql()});
        // The register text is cut to its first character, and the same is done for the ST
        // modality below.
        v.push_back({QStringLiteral("mod"), texto(p, "modalidadeDetBaseCalcICMS").left(1)});
        v.push_back({QStringLiteral("modst"), texto(p, "modalidadeDetBaseCalcICMSst").left(1)});
    }
    c.exec(QStringLiteral("insert into vendas (%1) values (%2)").arg(colunas, valores), v);
}

bool alterarCfopItem(Connection& c, const Sessao& s, qint64 inc, const QString& cfop)
{
    // The row key is combined with the workstation key, so a key belonging to another
    // workstation's row changes nothing.
    return c.exec(QStringLiteral("update vendas set cfop=:c where id=:e and inc=:i"),
                  {{QStringLiteral("c"), cfop.left(5)}, {QStringLiteral("e"), s.estacao}, {QStringLiteral("i"), inc}}) >
           0;
}

bool excluirItem(Connection& c, const Sessao& s, qint64 inc)
{
    return c.exec(QStringLiteral("delete from vendas where id=:e and inc=:i"),
                  {{QStringLiteral("e"), s.estacao}, {QStringLiteral("i"), inc}}) > 0;
}

// Joins the items to the branch's register on the product code. An item whose product is not in
// that register has no match and keeps the CFOP it had.
void cfopDoCadastro(Connection& c, const Sessao& s, bool entrada)
{
    const QString t = tabelaProdutosDaFilial(s.filial);
    // Table and column names cannot be bound as parameters, so they are placed in the text; the
    // column is one of two fixed names chosen by entrada.
    c.exec(QStringLiteral("update vendas, %1 as p set vendas.cfop=p.%2 where vendas.id=:e and vendas.codigo=p.codigo "
                          "and p.codigofilial=:f")
               .arg(t, entrada ? QStringLiteral("cfopentrada") : QStringLiteral("cfopsaida")),
           {{QStringLiteral("e"), s.estacao}, {QStringLiteral("f"), s.filial}});
}

// Incluido has no text, so an empty string means there is nothing to show the operator.
QString mensagem(ResultadoInclusao r)
{
    switch (r) {
    case ResultadoInclusao::JaIncluido:
        return QStringLiteral("Documento já incluído nesta Nota !");
    case ResultadoInclusao::NaoEncontrado:
        return QStringLiteral("Documento não encontrado ou não é da filial !");
    case ResultadoInclusao::Incluido:
        break;
    }
    return {};
}

// Only reads: Incluido here means that the document may be added, not that it has been. *coo is
// written just in that case and keeps its former content on the two refusals.
ResultadoInclusao verificarOutroDocumento(Connection& c, const Sessao& s, qint64 documento, QString* coo)
{
    // One row of the document among this workstation's items is enough to count it as already
    // included. This is tested before the document itself is looked up.
    if (c.scalar(QStringLiteral("select count(*) from vendas where id=:e and documento=:d"),
                 {{QStringLiteral("e"), s.estacao}, {QStringLiteral("d"), documento}})
            .toInt() > 0)
        return ResultadoInclusao::JaIncluido;
    const DataSet doc = c.select(QStringLiteral("select *, (totalbruto-encargos) as liquido from contdocs "
                                                "where documento=:d and codigofilial=:f"),
                                 {{QStringLiteral("d"), documento}, {QStringLiteral("f"), s.filial}});
    if (doc.isEmpty())
        return ResultadoInclusao::NaoEncontrado;
    if (coo)
        *coo = texto(doc, "ncupomfiscal");
    return ResultadoInclusao::Incluido;
}

ResultadoInclusao incluirOutroDocumento(Connection& c, const Sessao& s, qint64 documento)
{
    const ResultadoInclusao v = verificarOutroDocumento(c, s, documento);
    if (v != ResultadoInclusao::Incluido)
        return v;
    // The copy writes the workstation's key, the total and the CFOP of an invoice referring to the
    // document's coupon; rows of the same document on other workstations are not touched.
    QString itens = sqlCamposVenda;
    // The edited list becomes the select side while sqlCamposVenda stays the insert side, so each
    // replacement must keep its position. The search texts must match sqlCamposVenda exactly,
    // backticks and comma included: where one is not found, the source column would be copied
    // unchanged. The total is recomputed, so quantity 2 at 3.50 gives 7.00 whatever the old row
    // held.
    itens.replace(QStringLiteral("`id`,"), QStringLiteral(":e,"));
    itens.replace(QStringLiteral("`total`,"), QStringLiteral("`quantidade`*`preco`,"));
    itens.replace(QStringLiteral("`cfop`,"), QStringLiteral("'5.929',"));
    const Params p = {{QStringLiteral("e"), s.estacao}, {QStringLiteral("d"), documento}};
    // The transaction is opened inside the lambda so that a repeated run starts with its own. The
    // copies from both tables and the bar codes are committed together.
    return db::repetirSeConflito(c, [&]() -> ResultadoInclusao {
        Transaction t(c);
        for (const char* tabela : {"venda", "vendaarquivo"})
            c.exec(QStringLiteral("insert into vendas (%1) select %2 from %3 where documento=:d and cancelado='N' and "
                                  "quantidade>0")
                       .arg(sqlCamposVenda, itens, QLatin1String(tabela)),
                   p);
        // Runs after the copy because it updates the rows just inserted. Lines whose product is
        // not in the branch's register keep the bar code that was copied.
        c.exec(QStringLiteral("update vendas, %1 as p set vendas.codigobarras=p.codigobarras where vendas.id=:e and "
                              "vendas.documento=:d and vendas.codigo=p.codigo and p.codigofilial=:f")
                   .arg(tabelaProdutosDaFilial(s.filial)),
               {{QStringLiteral("e"), s.estacao}, {QStringLiteral("d"), documento}, {QStringLiteral("f"), s.filial}});
        t.commit();
        return ResultadoInclusao::Incluido;
    });
}

TotaisNota somarItens(Connection& c, const Sessao& s)
{
    // frete is not filled here, so liquido is the gross less the discounts until the caller adds
    // freight. IPI is taken on the gross, before discount, and stays out of liquido: 10 units at
    // 5.00 with a discount of 2.00 and 10% IPI give bruto 50.00, ipi 5.00 and liquido 48.00.
    // coalesce makes the sums 0 when there are no items.
    TotaisNota t;
    const DataSet d = c.select(
        QStringLiteral("select coalesce(sum(preco*quantidade),0) as bruto, coalesce(sum(ratdesc),0) as desconto, "
                       "coalesce(sum(((preco*quantidade)*aliquotaipi)/100),0) as totalIPI "
                       "from vendas where id=:e"),
        {{QStringLiteral("e"), s.estacao}});
    t.bruto = d.field(0, QStringLiteral("bruto")).asCurrency();
    t.desconto = d.field(0, QStringLiteral("desconto")).asCurrency();
    t.ipi = d.field(0, QStringLiteral("totalIPI")).asCurrency();
    t.liquido = t.bruto + t.frete - t.desconto;
    return t;
}

PesosNota calcularPesos(Connection& c, const Sessao& s, qint64 documento, const QString& tabela)
{
    // Each line adds the product's weight times its quantity, so 3 units of 2.5 add 7.5. Lines
    // whose code is not in produtos drop out of the join and add nothing.
    DataSet d;
    const QString soma = QStringLiteral("select coalesce(sum(p.pesobruto*v.quantidade),0) as bruto, "
                                        "coalesce(sum(p.pesoliquido*v.quantidade),0) as liquido from ");
    if (documento == 0) {
        d = c.select(soma + QStringLiteral("vendas as v, produtos as p where v.id=:e and v.codigo=p.codigo"),
                     {{QStringLiteral("e"), s.estacao}});
    } else {
        // The table name goes into the SQL text, so tabela only selects between two fixed names;
        // other text, the empty default included, means venda.
        const QString t =
            tabela == QLatin1String("vendaarquivo") ? QStringLiteral("vendaarquivo") : QStringLiteral("venda");
        d = c.select(soma + t + QStringLiteral(" as v, produtos as p where v.documento=:d and v.codigo=p.codigo"),
                     {{QStringLiteral("d"), documento}});
    }
    return {d.field(0, QStringLiteral("bruto")).asCurrency(), d.field(0, QStringLiteral("liquido")).asCurrency()};
}

QString tabelaDoDocumento(const DataSet& documento, const QDate& dataTrabalho)
{
    // An empty result falls back to "venda". The name returned suits the tabela argument of
    // calcularPesos.
    if (!documento.isEmpty() && documento.field(0, QStringLiteral("data")).asDate() != dataTrabalho)
        return QStringLiteral("vendaarquivo");
    return QStringLiteral("venda");
}

} // namespace notas
