/*
 * Turns a supplier's electronic invoice, already read from its XML, into an open purchase entry.
 * The importing function first runs the checks that need no lock and returns a refusal with a
 * message for the operator. It then opens one transaction that claims the issuer, finds or
 * registers the supplier, repeats the duplicate check, and writes the header, the items and the
 * product mapping in that order. Each of these steps needs the result of the one before: the
 * supplier's code, the entry number, the inserted items. A duplicate found inside the transaction
 * leaves by an exception, so nothing written so far remains.
 */
#include "purchasing/ImportacaoNFe.h"

#include "core/Sessao.h"
#include "core/ValidaCPFCNPJ.h"
#include "platform/db/Currency.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/db/Reivindicacao.h"
#include "purchasing/Entrada.h"
#include "purchasing/ItensEntrada.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

namespace importacaonfe {

namespace {

using nfexml::Registro;

// An amount as the XML writes it ("1234.5600"); empty or unreadable gives zero.
QVariant valor(const QString& texto)
{
    // The fallback to zero suits optional taxes and charges. For quantity, unit price and item
    // total it would hide a gap in the XML, which is why importar tests those three before
    // anything is written.
    return QVariant::fromValue(Currency::parse(texto).value_or(Currency()));
}

QVariant valor(const Registro& r, const char* campo)
{
    return valor(r.value(QString::fromLatin1(campo)));
}

QString campo(const Registro& r, const char* nome, int tamanho = -1)
{
    // A negative tamanho means no cut. Otherwise the text is cut to the size the caller gives for
    // its column, so a long name is shortened instead of reaching the database whole.
    const QString t = r.value(QString::fromLatin1(nome));
    return tamanho < 0 ? t : t.left(tamanho);
}

qint64 cadastrarFornecedor(Connection& c, const Sessao& s, const Registro& e)
{
    // Runs inside importar's transaction, so the new supplier disappears again if the import is
    // abandoned. The CNPJ is stored as digits only, a form that fornecedorPorCnpj finds on the
    // next import. The supplier's code is not in the list; the database assigns it and it is
    // returned.
    c.exec(QStringLiteral("insert into fornecedores (codigofilial, razaosocial, empresa, cgc, inscricao, endereco,"
                          " numero, cep, bairro, cidade, estado, telefone) values (:f, :razao, :empresa, :cgc, :ie,"
                          " :endereco, :numero, :cep, :bairro, :cidade, :estado, :telefone)"),
           {{QStringLiteral("f"), s.filial},
            {QStringLiteral("razao"), campo(e, "xNome", 50)},
            {QStringLiteral("empresa"), campo(e, "xFant", 30)},
            {QStringLiteral("cgc"), SomenteDigitos(campo(e, "CNPJ"))},
            {QStringLiteral("ie"), campo(e, "IE", 20)},
            {QStringLiteral("endereco"), campo(e, "xLgr", 50)},
            {QStringLiteral("numero"), campo(e, "nro", 8)},
            {QStringLiteral("cep"), campo(e, "CEP", 10)},
            {QStringLiteral("bairro"), campo(e, "xbairro", 20)},
            {QStringLiteral("cidade"), campo(e, "xMun", 30)},
            {QStringLiteral("estado"), campo(e, "UF", 2)},
            {QStringLiteral("telefone"), campo(e, "Fone", 15)}});
    return qint64(c.lastInsertId());
}

qint64 inserirCabecalho(Connection& c, const Sessao& s, const nfexml::NotaLida& n, const Escolhas& e,
                        qint64 fornecedor)
{
    const Registro& t = n.total;
    // Text that is not exactly in this pattern gives an invalid date, which is bound as null
    // below.
    const QDate emissao = QDate::fromString(campo(n.ide, "dEmi"), QStringLiteral("yyyy-MM-dd"));
    // Each key is both a column name and the name of its bound value, so a new column needs just
    // one entry here. The cuts on nf, serie and fornecedor must stay equal to those importar uses
    // for the duplicate check, or a later import would compare different text.
    const Params p{
        {QStringLiteral("codigofilial"), e.filial.left(5)},
        {QStringLiteral("nf"), campo(n.ide, "nNF", 15)},
        {QStringLiteral("codigofornecedor"), fornecedor},
        {QStringLiteral("fornecedor"), campo(n.emitente, "xFant", 50)},
        {QStringLiteral("dataemissao"), emissao.isValid() ? QVariant(emissao) : QVariant()},
        {QStringLiteral("baseicms"), valor(t, "vBC")},
        {QStringLiteral("icms"), valor(t, "vICMS")},
        {QStringLiteral("baseicmssubst"), valor(t, "vBCST")},
        {QStringLiteral("icmssubst"), valor(t, "vST")},
        {QStringLiteral("ipi"), valor(t, "vIPI")},
        {QStringLiteral("frete"), valor(t, "vFrete")},
        {QStringLiteral("despesas"), valor(t, "vOutro")},
        {QStringLiteral("valorprodutos"), valor(t, "vProd")},
        {QStringLiteral("valornota"), valor(t, "vNF")},
        {QStringLiteral("usuario"), s.operador},
        {QStringLiteral("operacao"), e.operacao.left(5)},
        {QStringLiteral("tipofrete"), QString::number(campo(n.transporte, "modFrete").toInt()).left(1)},
        {QStringLiteral("serie"), campo(n.ide, "serie", 3)},
        {QStringLiteral("descontos"), valor(t, "vDesc")},
        {QStringLiteral("ip"), s.estacao},
        {QStringLiteral("UFemitente"), campo(n.emitente, "UF", 2)},
        {QStringLiteral("modeloNF"), QStringLiteral("55")},
        {QStringLiteral("situacaoNF"), e.situacaoNF.left(2)},
        {QStringLiteral("dataEntrada"), s.data.isValid() ? s.data : QDate::currentDate()},
        {QStringLiteral("cfopentrada"), e.cfop.left(5)},
        {QStringLiteral("valorseguro"), valor(t, "vSeg")},
        {QStringLiteral("chave_nfe"), campo(n.protocolo, "chNFE")},
    };
    // Names and placeholders are built in one pass over the same list, so their positions agree:
    // the key nf gives the column nf and the placeholder :nf.
    QStringList cols, vals;
    for (const auto& [k, v] : p) {
        cols << k;
        vals << QLatin1Char(':') + k;
    }
    // The constants and the server's current date are written straight into the statement, after
    // the bound columns. The two lists must be extended in the same order.
    c.exec(QStringLiteral("insert into moventradas (%1, importada, data, especie, horaemissao, basecalculoipi)"
                          " values (%2, 'S', current_date, 'NF', '00:00', 0)")
               .arg(cols.join(QLatin1String(", ")), vals.join(QLatin1String(", "))),
           p);
    return qint64(c.lastInsertId());
}

// The item's columns, in insert order, from one record of the XML.
Params colunasItem(const Sessao& s, const nfexml::NotaLida& n, const Escolhas& e, qint64 numero, const Registro& d)
{
    // The ICMS values are taken from this group and not from the item record itself, so they go
    // through the text overload of valor.
    const nfexml::Icms icms = nfexml::lerGrupoIcms(d);
    // The invoice quantity fills both quantidade and quantnf, and the unit price fills custonf,
    // custo and valorunitario. The supplier's code is stored as the XML has it and is cleaned
    // later by mapearItens, which also sets codigo, absent from this list. The list must have the
    // same keys in the same order for every item, because inserirItens takes the column names from
    // the first item of a block.
    return {
        {QStringLiteral("codigofilial"), e.filial.left(5)},
        {QStringLiteral("numero"), numero},
        {QStringLiteral("codfornecedor"), campo(d, "cProd", 20)},
        {QStringLiteral("descricao"), campo(d, "xProd", 50)},
        {QStringLiteral("fornecedor"), campo(n.emitente, "xFant", 50)},
        {QStringLiteral("quantidade"), valor(d, "qCom")},
        {QStringLiteral("nf"), campo(n.ide, "nNF", 15)},
        {QStringLiteral("quantnf"), valor(d, "qCom")},
        {QStringLiteral("custonf"), valor(d, "vUnCom")},
        {QStringLiteral("custo"), valor(d, "vUnCom")},
        {QStringLiteral("icmsentrada"), valor(icms.pICMS)},
        {QStringLiteral("ipi"), valor(d, "pIPI")},
        {QStringLiteral("usuario"), s.operador},
        {QStringLiteral("icms"), valor(icms.pICMS)},
        {QStringLiteral("tributacao"), icms.cst.left(3)},
        {QStringLiteral("cfopentrada"), e.cfop.left(5)},
        {QStringLiteral("percentualRedBaseCalcICMS"), valor(icms.pRedBC)},
        {QStringLiteral("bcpis"), valor(d, "PisAliq_vBC")},
        {QStringLiteral("cstpis"), d.value(QStringLiteral("PisAliq_CST")).isEmpty() ? QStringLiteral("00")
                                                                                    : campo(d, "PisAliq_CST", 2)},
        {QStringLiteral("aliquotapis"), valor(d, "pPIS")},
        {QStringLiteral("pis"), valor(d, "vPIS")},
        {QStringLiteral("bccofins"), valor(d, "COFINSAliq_vBC")},
        {QStringLiteral("cstcofins"), d.value(QStringLiteral("COFINSAliq_CST")).isEmpty()
                                          ? QStringLiteral("00")
                                          : campo(d, "COFINSAliq_CST", 2)},
        {QStringLiteral("aliquotacofins"), valor(d, "pCOFINS")},
        {QStringLiteral("cofins"), valor(d, "vCOFINS")},
        {QStringLiteral("unidade"), campo(d, "uCOM", 3)},
        {QStringLiteral("bcicms"), valor(icms.vBC)},
        {QStringLiteral("valorunitario"), valor(d, "vUnCom")},
        {QStringLiteral("totalitem"), valor(d, "vProd")},
        {QStringLiteral("bcicmsST"), valor(icms.vBCST)},
        {QStringLiteral("icmsst"), valor(icms.pICMSST)},
        {QStringLiteral("valoricmsST"), valor(icms.vICMSST)},
        {QStringLiteral("valorICMS"), valor(icms.vICMS)},
        {QStringLiteral("totaldesconto"), valor(d, "vDesc")},
        {QStringLiteral("valoroutrasdespesas"), valor(icms.vOutro)},
    };
}

// The items in blocks of multi-row inserts (an NF-e may carry 990 items); the columns the entry's
// later steps fill start at their defaults (zero, empty, null).
void inserirItens(Connection& c, const Sessao& s, const nfexml::NotaLida& n, const Escolhas& e, qint64 numero)
{
    // With 990 items this makes five statements: four of 200 rows and a last one of 190. An
    // invoice without items makes none.
    constexpr int Bloco = 200;
    for (int inicio = 0; inicio < n.itens.size(); inicio += Bloco) {
        QStringList cols, linhas;
        Params p;
        // The smaller bound ends the last block at the last item: for 990 items and a start of 800
        // it is 990, not 1000.
        for (int i = inicio; i < std::min(int(n.itens.size()), inicio + Bloco); ++i) {
            const Params item = colunasItem(s, n, e, numero, n.itens[i]);
            QStringList vals;
            for (const auto& [k, v] : item) {
                // One column list serves the whole block, so it is collected from the block's
                // first item alone.
                if (i == inicio)
                    cols << k;
                // All rows of a block share one parameter list, so the item's index is added to
                // keep names apart: quantidade_0, quantidade_1 and so on.
                const QString nome = k + QLatin1Char('_') + QString::number(i);
                vals << QLatin1Char(':') + nome;
                p.push_back({nome, v});
            }
            // The date closes each row because data is the last column named in the insert.
            linhas << QLatin1Char('(') + vals.join(QLatin1String(", ")) + QStringLiteral(", current_date)");
        }
        c.exec(QStringLiteral("insert into entradas (%1, data) values %2")
                   .arg(cols.join(QLatin1String(", ")), linhas.join(QLatin1String(", "))),
               p);
    }
}

// Supplier codes without ".", "-", "/" and leading zeros; the dictionary's own codes under the issuer's
// CNPJ; the known products' data from the receiving branch's table.
void mapearItens(Connection& c, const QString& cnpj, const QString& filial, qint64 numero)
{
    const Params pn{{QStringLiteral("n"), numero}};
    // Punctuation goes before the zeros, since a zero may stand behind a sign: -0012 becomes 0012
    // here and 12 in the next statement. In the other order the zeros would stay.
    c.exec(QStringLiteral("update entradas set codfornecedor = replace(replace(replace(codfornecedor, '.', ''),"
                          " '-', ''), '/', '') where numero = :n"),
           pn);
    c.exec(QStringLiteral("update entradas set codfornecedor = trim(leading '0' from codfornecedor) where numero = :n"),
           pn);
    // The join compares the cleaned supplier code, so it has to follow the two updates above. An
    // item with no match in the dictionary keeps the codigo it was inserted with.
    c.exec(QStringLiteral("update entradas e join dicodprodutos d on d.codfornecedor = e.codfornecedor"
                          " and d.cnpjcpf = :cnpj set e.codigo = d.codigo where e.numero = :n"),
           {{QStringLiteral("cnpj"), cnpj}, {QStringLiteral("n"), numero}});
    // Comes after the mapping because it joins on codigo, and the 0 means all items of the entry.
    // For mapped items it replaces values taken from the XML, among them descricao, unidade, icms,
    // pis and cofins.
    itens_entrada::copiarDadosDoProduto(c, numero, filial, 0);
}

Desfecho recusa(Resultado r, const QString& texto, QChar tipo = u'I')
{
    Desfecho d;
    d.resultado = r;
    d.mensagem = texto;
    d.tipo = tipo;
    return d;
}

} // namespace

qint64 fornecedorPorCnpj(Connection& c, const QString& cnpj)
{
    // The punctuation is stripped from the stored value only, so the caller must pass bare digits.
    // When several suppliers share the CNPJ, the lowest codigo wins, which gives the same answer
    // on each call.
    const DataSet d = c.select(
        QStringLiteral("select codigo from fornecedores where replace(replace(replace(cgc, '.', ''), '/', ''), '-', '')"
                       " = :cnpj order by codigo limit 1"),
        {{QStringLiteral("cnpj"), cnpj}});
    return d.isEmpty() ? 0 : d.field(0, QStringLiteral("codigo")).asInteger();
}

QString avisoFornecedorNovo()
{
    return QStringLiteral("Fornecedor da NFe não está cadastrado e será cadastrado automáticamente ");
}

Desfecho importar(Connection& c, const Sessao& s, const nfexml::NotaLida& n, const Escolhas& e)
{
    if (!nfexml::chaveValida(campo(n.protocolo, "chNFE")))
        return recusa(Resultado::ChaveIncorreta, QStringLiteral("Chave NF-e incorreta, verifique. "));
    // The recipient is compared with the CNPJ of the session's branch, while the entry itself is
    // written for the branch in the operator's choices.
    const QString cnpjFilial = SomenteDigitos(
        c.scalar(QStringLiteral("select cnpj from filiais where codigofilial = :f limit 1"),
                 {{QStringLiteral("f"), s.filial}})
            .toString());
    const QString destinatario = SomenteDigitos(campo(n.destinatario, "CNPJ"));
    // The empty test is needed because a branch without a CNPJ and an invoice without a recipient
    // CNPJ would otherwise count as equal.
    if (cnpjFilial.isEmpty() || destinatario != cnpjFilial)
        return recusa(Resultado::OutraEmpresa, QStringLiteral("Não será possivel importar o XML! Essa nota nota fiscal "
                                                              "não foi emitida para essa empresa."));
    const QString cnpj = SomenteDigitos(campo(n.emitente, "CNPJ"));
    // The message is left empty here, which the caller takes as a silent end.
    if (cnpj.isEmpty())
        return recusa(Resultado::SemEmitente, QString());
    // Stops at the first value that cannot be read as an amount, before any row is written. The
    // message counts items from 1, so index 0 is reported as item 1.
    for (int i = 0; i < n.itens.size(); ++i)
        for (const char* obrigatorio : {"qCom", "vUnCom", "vProd"})
            if (!Currency::parse(n.itens[i].value(QString::fromLatin1(obrigatorio))))
                return recusa(Resultado::ItemIncompleto,
                              QStringLiteral("O item %1 do XML não traz o valor \"%2\". Nada foi importado.")
                                  .arg(i + 1)
                                  .arg(QString::fromLatin1(obrigatorio)),
                              u'C');

    // Carries just the fields the duplicate check compares. They are set explicitly because the
    // structure starts with serie 1 and model 01.
    entrada::Cabecalho h;
    h.nf = campo(n.ide, "nNF", 15);
    h.serie = campo(n.ide, "serie", 3);
    h.modeloNF = QStringLiteral("55");
    h.fornecedor = campo(n.emitente, "xFant", 50);
    const Desfecho duplicada =
        recusa(Resultado::Duplicada, QStringLiteral("Nota Fiscal já foi lançada, para este fornecedor!"), u'C');
    // A plain read that answers the common case without taking locks. It cannot see an invoice
    // being entered at this moment, so the check is repeated inside the transaction.
    if (entrada::notaLancada(c, h) != 0)
        return duplicada;

    // Thrown to leave the transaction by the failure path; a plain return would end the block
    // normally and keep a supplier registered just before.
    struct Desiste {};
    Desfecho d;
    try {
    db::emTransacao(c, [&] {
        // The import claim of the issuer: two workstations importing its invoices at the same moment
        // take turns, so the supplier is registered once and the invoice entered once.
        db::reivindicar(c, QStringLiteral("importacao_nfe.") + cnpj,
                        QStringLiteral("Outra estação está importando uma NF-e. Tente novamente."));
        // Starts from a clean result, so nothing from an earlier run of the block could carry
        // over.
        d = Desfecho();
        // Looked up after the claim is held, so a supplier just registered by another workstation
        // is found and not registered twice.
        qint64 fornecedor = fornecedorPorCnpj(c, cnpj);
        if (fornecedor == 0) {
            fornecedor = cadastrarFornecedor(c, s, n.emitente);
            d.fornecedorCadastrado = true;
        }
        // The supplier's row is held as the keyed entry holds it: an invoice keyed by hand at the same
        // moment is found by one of the two.
        c.select(QStringLiteral("select codigo from fornecedores where codigo = :c for update"),
                 {{QStringLiteral("c"), fornecedor}});
        // The last argument asks for the latest committed rows. The transaction's snapshot could
        // miss an invoice committed while this import waited for its turn.
        if (entrada::notaLancada(c, h, 0, true) != 0)
            throw Desiste{}; // undoes a supplier registered above
        d.numero = inserirCabecalho(c, s, n, e, fornecedor);
        inserirItens(c, s, n, e, d.numero);
        mapearItens(c, cnpj, e.filial, d.numero);
        d.mensagem = QStringLiteral("Arquivo importado com sucesso!");
    });
    } catch (const Desiste&) {
        // Returns the prepared refusal and not d, which may still say that a supplier was
        // registered although that insert was undone.
        return duplicada;
    }
    return d;
}

} // namespace importacaonfe
