/*
 * Keeps the header of a goods receipt in moventradas and the copies of its data that the items in
 * entradas carry. A form's header is validated, then inserted, altered while still open, or
 * corrected without regard to posting; each write runs in a transaction that first locks a row, so
 * that its checks still hold when it writes. One shared list of column values feeds the insert and
 * both updates, and each adds the columns that only it writes. Altering can also recompute the
 * items' costs, which correcting doesn't do.
 */
#include "purchasing/Entrada.h"

#include "core/Sessao.h"
#include "core/SqlHeads.h"
#include "core/access/Access.h"
#include "platform/db/Transaction.h"
#include "purchasing/TotaisEntrada.h"

namespace entrada {

namespace {

// A column the select didn't bring reads as empty text, so one mapping serves results with
// different columns.
QString s(const DataSet& d, int l, const char* n)
{
    return d.hasField(QLatin1String(n)) ? d.field(l, QLatin1String(n)).asString() : QString();
}
// As with the text reader, an absent column gives a zero amount.
Currency v(const DataSet& d, int l, const char* n)
{
    return d.hasField(QLatin1String(n)) ? d.field(l, QLatin1String(n)).asCurrency() : Currency();
}

// The invoice data both the alteration and the correction write, by column.
Params dadosNota(const Cabecalho& h)
{
    // Each key is both the column name and the name of its bound parameter; the insert and the
    // updates build their text from it, so a key must match a moventradas column. The fixed cuts,
    // such as two characters for the model, are applied here so that insert and updates store the
    // same text.
    return {
        {QStringLiteral("nf"), h.nf},
        {QStringLiteral("codigofornecedor"), h.codigoFornecedor},
        {QStringLiteral("fornecedor"), h.fornecedor},
        {QStringLiteral("dataemissao"), h.emissao},
        {QStringLiteral("baseicms"), h.baseIcms.toSql()},
        {QStringLiteral("icms"), h.icms.toSql()},
        {QStringLiteral("baseicmssubst"), h.baseIcmsSubst.toSql()},
        {QStringLiteral("icmssubst"), h.icmsSubst.toSql()},
        {QStringLiteral("ipi"), h.ipi.toSql()},
        {QStringLiteral("frete"), h.frete.toSql()},
        {QStringLiteral("despesas"), h.despesas.toSql()},
        {QStringLiteral("valorprodutos"), h.valorProdutos.toSql()},
        {QStringLiteral("valornota"), h.valorNota.toSql()},
        {QStringLiteral("descontos"), h.descontos.toSql()},
        {QStringLiteral("especie"), h.especie},
        {QStringLiteral("serie"), h.serie},
        {QStringLiteral("ufemitente"), h.ufEmitente},
        {QStringLiteral("horaemissao"), h.horaEmissao},
        {QStringLiteral("basecalculoipi"), h.baseIpi.toSql()},
        {QStringLiteral("modelonf"), h.modeloNF.left(2)},
        {QStringLiteral("situacaonf"), h.situacaoNF.left(2)},
        {QStringLiteral("dataEntrada"), h.dataEntrada},
        {QStringLiteral("operacao"), h.operacao.left(5)},
        {QStringLiteral("cfopentrada"), h.cfopEntrada.left(5)},
    };
}

QString atribuicoes(const Params& p)
{
    QStringList l;
    // Builds the SET list from the names: nf and serie become "nf=:nf,serie=:serie". Whatever is
    // in the list is assigned, so a key meant only for the WHERE must be added after this call.
    for (const auto& [k, val] : p)
        l << k + QStringLiteral("=:") + k;
    return l.join(QLatin1Char(','));
}

// The items carry copies of the header's entry date, model, issue date and supplier.
void copiarParaItens(Connection& c, const Cabecalho& h)
{
    c.exec(QStringLiteral("update entradas set dataentrada=:dataentrada, modeloNF=:modelo, dataemissao=:emissao, "
                          "fornecedor=:fornecedor where numero=:numero"),
           {{QStringLiteral("dataentrada"), h.dataEntrada},
            {QStringLiteral("modelo"), h.modeloNF.left(2)},
            {QStringLiteral("emissao"), h.emissao},
            {QStringLiteral("fornecedor"), h.fornecedor},
            {QStringLiteral("numero"), h.numero}});
}

} // namespace

QString textoCfopNaoEncontrado(bool listaVazia)
{
    QString t = QStringLiteral("CFOP não encontrado !!");
    if (listaVazia)
        t += QStringLiteral("\r\rNenhum CFOP de entrada (1.xxx, 2.xxx ou 3.xxx) está cadastrado. Cadastre-o no "
                            "botão \"...\" largo, abaixo de \"Frete\", ou em 1 - Arquivos > 1 - Estoque > 4 - Entradas > CFOP ( Código "
                            "fiscal de Operação); a tabela oficial de CFOPs é carregada ali na primeira abertura.");
    return t;
}

Cabecalho deLinha(const DataSet& d, int l)
{
    Cabecalho h;
    // The numbers and dates are read without the presence test that the text and amount readers
    // make, so a select that feeds this mapping should bring those columns.
    h.numero = d.field(l, QStringLiteral("numero")).asInteger();
    h.filial = s(d, l, "codigofilial");
    h.nf = s(d, l, "nf");
    h.serie = s(d, l, "serie");
    h.especie = s(d, l, "especie");
    h.modeloNF = s(d, l, "modeloNF");
    h.situacaoNF = s(d, l, "situacaoNF");
    h.codigoFornecedor = d.field(l, QStringLiteral("codigofornecedor")).asInteger();
    h.fornecedor = s(d, l, "fornecedor");
    h.ufEmitente = s(d, l, "UFemitente");
    h.emissao = d.field(l, QStringLiteral("dataemissao")).asDate();
    h.horaEmissao = s(d, l, "horaemissao");
    h.dataEntrada = d.field(l, QStringLiteral("dataEntrada")).asDate();
    h.operacao = s(d, l, "operacao");
    h.cfopEntrada = s(d, l, "cfopentrada");
    h.tipoFrete = s(d, l, "tipofrete");
    h.chaveNFe = s(d, l, "chave_nfe");
    h.baseIcms = v(d, l, "baseicms");
    h.icms = v(d, l, "icms");
    h.baseIcmsSubst = v(d, l, "baseicmssubst");
    h.icmsSubst = v(d, l, "icmssubst");
    h.ipi = v(d, l, "ipi");
    h.baseIpi = v(d, l, "basecalculoipi");
    h.frete = v(d, l, "frete");
    h.despesas = v(d, l, "despesas");
    h.seguro = v(d, l, "valorseguro");
    h.descontos = v(d, l, "descontos");
    h.valorProdutos = v(d, l, "valorprodutos");
    h.valorNota = v(d, l, "valornota");
    h.pedidoCompra = d.field(l, QStringLiteral("pedidocompra")).asInteger();
    h.transferencia = d.field(l, QStringLiteral("transferencia")).asInteger();
    // Trimmed so that a padded mark still compares equal to "X".
    h.lancada = s(d, l, "lancada").trimmed();
    h.importada = s(d, l, "importada");
    h.sefvalidado = s(d, l, "sefvalidado");
    return h;
}

Recusa ValidarCabecalho(const Cabecalho& c)
{
    // The rules run in order and the first one broken is returned, so the operator sees one
    // message at a time. An empty key is accepted because an invoice may have none; a key that is
    // filled in must have exactly 44 characters.
    if (!c.chaveNFe.isEmpty() && c.chaveNFe.size() != 44)
        return {Campo::ChaveNFe, QStringLiteral("Chave NF-e incorreta, verifique. "), u'C'};
    if (c.fornecedor.trimmed().isEmpty())
        return {Campo::Fornecedor, QStringLiteral("Selecione um fornecedor!"), u'C'};
    if (c.cfopEntrada.trimmed().isEmpty())
        return {Campo::Cfop, QStringLiteral("Selecione o CFOP de Entrada !"), u'C'};
    if (c.valorProdutos == Currency())
        return {Campo::TotalProdutos, QStringLiteral("Digite o valor total dos produtos!"), u'C'};
    if (c.valorNota == Currency())
        return {Campo::TotalNota, QStringLiteral("Digite o valor total da nota!"), u'C'};
    if (c.filial.trimmed().isEmpty())
        return {Campo::Filial, QStringLiteral("Escolha uma filial !"), u'I'};
    // A default refusal means that the header passed.
    return {};
}

Recusa recusaDuplicada(bool alterando)
{
    return {Campo::NotaFiscal,
            alterando ? QStringLiteral("Nota Fiscal já foi lançada, para este fornecedor!")
                      : QStringLiteral("Nota Fiscal já foi lançada, para este fornecedor !"),
            u'C'};
}

qint64 notaLancada(Connection& c, const Cabecalho& h, qint64 proprio, bool atual)
{
    // A blank invoice number can't identify a duplicate, so such headers are never matched to one
    // another.
    if (h.nf.trimmed().isEmpty())
        return 0;
    // An invoice is the same when number, series, model and supplier name all agree. The entry's
    // own number is excluded so that altering it doesn't find itself; a new entry passes 0. With
    // atual the read takes a shared lock and sees the latest committed rows, not the transaction's
    // older snapshot.
    const DataSet d =
        c.select(QStringLiteral("select numero from moventradas where nf=:nf and serie=:serie and modeloNF=:modelo and "
                                "fornecedor=:fornecedor and numero<>:proprio order by numero limit 1") +
                     (atual ? QStringLiteral(" lock in share mode") : QString()),
                 {{QStringLiteral("nf"), h.nf},
                  {QStringLiteral("serie"), h.serie},
                  {QStringLiteral("modelo"), h.modeloNF.left(2)},
                  {QStringLiteral("fornecedor"), h.fornecedor},
                  {QStringLiteral("proprio"), proprio}});
    return d.isEmpty() ? 0 : d.field(0, QStringLiteral("numero")).asInteger();
}

qint64 ultimaEntrada(Connection& c)
{
    // With no entries max() is NULL, which converts to 0.
    return c.scalar(QStringLiteral("select max(numero) from moventradas")).toLongLong();
}

DataSet abrirPorNumero(Connection& c, qint64 numero)
{
    // The grouping by numero keeps the result to one row for the entry, or none when it doesn't
    // exist.
    return c.select(sqlTotaisEntradasNF + QStringLiteral(" where numero=:numero group by numero "),
                    {{QStringLiteral("numero"), numero}});
}

DataSet abrirPorNF(Connection& c, const QString& nf, const QString& fornecedor)
{
    // Number and supplier leave series and model open, so several entries can come back, one row
    // for each.
    return c.select(sqlTotaisEntradasNF + QStringLiteral(" where NF=:nf AND fornecedor = :fornecedor group by numero"),
                    {{QStringLiteral("nf"), nf}, {QStringLiteral("fornecedor"), fornecedor}});
}

DataSet itens(Connection& c, qint64 numero)
{
    // Grouped by the item's key, so each item stays a row of its own, in ascending order of inc.
    return c.select(sqlTotaisItensEntrada + QStringLiteral(" where numero=:numero group by inc order by inc"),
                    {{QStringLiteral("numero"), numero}});
}

Currency somaItens(Connection& c, const QString& filial, qint64 numero)
{
    const DataSet d = c.select(QStringLiteral("select sum(totalitem) as soma from entradas where codigofilial=:filial "
                                              "and numero=:numero"),
                               {{QStringLiteral("filial"), filial.left(5)}, {QStringLiteral("numero"), numero}});
    return d.isEmpty() ? Currency() : d.field(0, QStringLiteral("soma")).asCurrency();
}

qint64 confirmarNovo(Connection& c, const Sessao& s, const Cabecalho& h)
{
    qint64 numero = 0;
    db::emTransacao(c, [&] {
        // Reset inside the block so that a repeated run can't return a number left by an earlier
        // one.
        numero = 0;
        // Holding the supplier's row makes two workstations keying one invoice take turns: the second
        // finds the first one's header.
        c.select(QStringLiteral("select codigo from fornecedores where codigo=:codigo for update"),
                 {{QStringLiteral("codigo"), h.codigoFornecedor}});
        // Must come after the supplier's lock and read current rows: a workstation that waited
        // there has to see the header the first one committed. Leaving here keeps numero at 0,
        // which tells the caller that the invoice is a duplicate.
        if (notaLancada(c, h, 0, true) != 0)
            return;
        Params p = dadosNota(h);
        p.push_back({QStringLiteral("codigofilial"), h.filial.left(5)});
        p.push_back({QStringLiteral("usuario"), s.operador});
        p.push_back({QStringLiteral("tipofrete"), h.tipoFrete.left(1)});
        p.push_back({QStringLiteral("ip"), s.estacao});
        p.push_back({QStringLiteral("valorseguro"), h.seguro.toSql()});
        p.push_back({QStringLiteral("pedidocompra"), h.pedidoCompra});
        p.push_back({QStringLiteral("chave_nfe"), h.chaveNFe});
        p.push_back({QStringLiteral("transferencia"), h.transferencia});
        QStringList cols, vals;
        // Columns and placeholders come from the same list in one pass, so their positions always
        // agree: nf goes with :nf, serie with :serie.
        for (const auto& [k, val] : p) {
            cols << k;
            vals << QLatin1Char(':') + k;
        }
        // The entry's own date, data, is taken from the database server, so a workstation's clock
        // doesn't affect it.
        c.exec(QStringLiteral("insert into moventradas (%1,data) values (%2,current_date)")
                   .arg(cols.join(QLatin1Char(',')), vals.join(QLatin1Char(','))),
               p);
        // Read right after the insert on the same connection, before another statement could
        // change the last generated key.
        numero = qint64(c.lastInsertId());
    });
    return numero;
}

void alterar(Connection& c, const Cabecalho& h, const Recalculo& r)
{
    db::emTransacao(c, [&] {
        // Locks the header before looking at its state, so that no posting can mark it between
        // this check and the updates below. Both refusals throw before anything has been written.
        const DataSet atual =
            c.select(QStringLiteral("select lancada from moventradas where numero=:numero for update"),
                     {{QStringLiteral("numero"), h.numero}});
        if (atual.isEmpty())
            throw DbError(0, QStringLiteral("A entrada %1 não existe mais.").arg(h.numero));
        if (atual.field(0, QStringLiteral("lancada")).asString().trimmed() == QLatin1String("X"))
            throw DbError(0, QStringLiteral("A entrada %1 já foi encerrada.").arg(h.numero));
        Params p = dadosNota(h);
        p.push_back({QStringLiteral("tipofrete"), h.tipoFrete.left(1)});
        p.push_back({QStringLiteral("codigofilial"), h.filial.left(5)});
        // Built before numero joins the parameters: the number is then bound for the WHERE but
        // isn't among the assigned columns.
        const QString sets = atribuicoes(p);
        p.push_back({QStringLiteral("numero"), h.numero});
        c.exec(QStringLiteral("update moventradas set %1, data=current_date where numero=:numero").arg(sets), p);
        copiarParaItens(c, h);
        // Series and branch are written to the items only here; a correction leaves the items'
        // copies of both as they were.
        c.exec(QStringLiteral("update entradas set serienf=:serie, codigofilial=:filial where numero=:numero"),
               {{QStringLiteral("serie"), h.serie.left(3)},
                {QStringLiteral("filial"), h.filial.left(5)},
                {QStringLiteral("numero"), h.numero}});
        // Runs last, once header and items hold the new values, because the percentages come from
        // the new header amounts. Under lucroReal the items keep the costs they have.
        if (!r.lucroReal)
            RecalcularCustos(c, h, calcularPercentuais(h), r);
    });
}

void corrigir(Connection& c, const Sessao& s, const Cabecalho& h)
{
    // Unlike an alteration, this doesn't look at lancada, so a posted entry can be corrected too.
    // It leaves the branch, the freight type, the date in data and the item costs alone.
    db::emTransacao(c, [&] {
        Params p = dadosNota(h);
        p.push_back({QStringLiteral("valorseguro"), h.seguro.toSql()});
        p.push_back({QStringLiteral("chave_nfe"), h.chaveNFe});
        p.push_back({QStringLiteral("transferencia"), h.transferencia});
        const QString sets = atribuicoes(p);
        p.push_back({QStringLiteral("numero"), h.numero});
        // The locking select also proves that the entry exists. The row count of the update would
        // be a poor test, since MySQL can report 0 rows when the new values equal the old.
        if (c.select(QStringLiteral("select numero from moventradas where numero=:numero for update"),
                     {{QStringLiteral("numero"), h.numero}})
                .isEmpty())
            throw DbError(0, QStringLiteral("A entrada %1 não existe mais.").arg(h.numero));
        c.exec(QStringLiteral("update moventradas set %1 where numero=:numero").arg(sets), p);
        // The audit record is written in the same transaction as the correction, so the two are
        // kept or undone together.
        acesso::RegistroAuditoria a;
        a.tabela = QStringLiteral("Produtos");
        a.acao = QStringLiteral("Entrada de produtos - alteração de cabeçalho");
        a.documento = h.numero;
        a.local = QStringLiteral("entradas de mercadorias");
        a.observacao = QStringLiteral("fonecedor :") + h.fornecedor;
        acesso::registrarAuditoria(c, s, a);
        copiarParaItens(c, h);
    });
}

bool excluirItem(Connection& c, qint64 inc, qint64 numero)
{
    bool feito = false;
    db::emTransacao(c, [&] {
        // The product code has to be read before the item is deleted, since the grade rows below
        // are found by it. Asking for inc and numero together refuses an item that belongs to
        // another entry.
        const DataSet item =
            c.select(QStringLiteral("select codigo from entradas where inc=:inc and numero=:numero for update"),
                     {{QStringLiteral("inc"), inc}, {QStringLiteral("numero"), numero}});
        feito = !item.isEmpty();
        if (!feito)
            return;
        c.exec(QStringLiteral("delete from entradas where inc=:inc"), {{QStringLiteral("inc"), inc}});
        // Only grade rows whose origin is 'Entrada' go; those of another origin under the same
        // number stay.
        c.exec(QStringLiteral("delete from entradagrade where codigo=:codigo AND numero=:numero and origem='Entrada'"),
               {{QStringLiteral("codigo"), item.field(0, QStringLiteral("codigo")).asString()},
                {QStringLiteral("numero"), QString::number(numero)}});
    });
    return feito;
}

QString chaveLancada(Connection& c, const QString& chave)
{
    // Only a posted entry counts: a key held by an entry that is still open gives an empty result.
    // The supplier's name is returned so that the caller can say whose invoice it was.
    const DataSet d = c.select(
        QStringLiteral("SELECT numero, fornecedor FROM moventradas WHERE chave_nfe=:chave and lancada='X' limit 1"),
        {{QStringLiteral("chave"), chave}});
    return d.isEmpty() ? QString() : d.field(0, QStringLiteral("fornecedor")).asString();
}

} // namespace entrada
