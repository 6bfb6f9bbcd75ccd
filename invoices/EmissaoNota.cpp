/*
 * Issues an invoice from the workstation's work rows (vendas, caixas) in one transaction run by
 * emitirNota. It takes a number, computes the taxes, writes header and items, adds a goods receipt
 * for an entry, queues the NF-e or reads the rows to print, links the source records and finally
 * empties the work rows. EstadoEmissao carries number, series and totals from step to step, so the
 * order matters: a step reads what earlier ones filled in. A refusal leaves through the Recusada
 * exception, which undoes the writes but keeps the message.
 */
#include "invoices/EmissaoNota.h"

#include "core/SqlHeads.h"
#include "invoices/FilaNFe.h"
#include "platform/db/Transaction.h"
#include "pos/GravacaoVenda.h"

namespace notas {

namespace {

// Ends the transaction of a refused issue: nothing it wrote stays.
struct Recusada {};

// One hook for the whole process, held in a local static and empty until
// definirPassoEmissaoParaTestes sets it.
std::function<void(const QString&)>& passoTeste()
{
    static std::function<void(const QString&)> f;
    return f;
}

// Does nothing while no hook is set. The calls stand inside the transaction of emitirNota, so a
// hook runs between its writes, with the earlier ones not yet committed.
void passo(const char* nome)
{
    if (passoTeste())
        passoTeste()(QLatin1String(nome));
}

// Binds an amount in its SQL form, so the long parameter lists below stay readable.
QVariant v(const Currency& c)
{
    return c.toSql();
}

// A counter column of a row advanced by one and read back on this connection, in one step: the row
// stays locked until the transaction ends, so two workstations never read the same value.
qint64 avancar(Connection& c, const QString& update, const Params& params)
{
    // The update passes the new value through last_insert_id(expr), which MySQL keeps per
    // connection. When no row matched, nothing was stored there and the select would give a value
    // left by an earlier statement, hence the exception.
    if (c.exec(update, params) == 0)
        throw DbError(0, QStringLiteral("Contador da nota fiscal não encontrado."));
    return c.scalar(QStringLiteral("select last_insert_id()")).toLongLong();
}

qint64 avancarSelo(Connection& c, const QString& filial)
{
    return avancar(c,
                   QStringLiteral("update configfinanc set ultimoselonf=last_insert_id(ultimoselonf+1) "
                                  "where codigofilial=:f"),
                   {{QStringLiteral("f"), filial}});
}

// True while a queue row of this number, series and branch has status 'P' or 'E'.
bool emProcessamento(Connection& c, const QString& numero, const QString& serie, const QString& filial)
{
    return !c.select(QStringLiteral("select cbdprocstatus from nfe012 where (cbdprocstatus='P' or cbdprocstatus='E') "
                                    "and cbdntfnumero=:n and cbdntfserie=:s and cbdcodigofilial=:f"),
                     {{QStringLiteral("n"), numero}, {QStringLiteral("s"), serie}, {QStringLiteral("f"), filial}})
                .isEmpty();
}

// The invoice's number and series by the three roads.
void numerar(Connection& c, const Sessao& s, const DadosNota& d, EstadoEmissao& e, bool contadorDaFilial)
{
    // The stored series is the number without leading zeros, "001" giving "1". A series that is no
    // number stops the issue before a counter is touched.
    e.NotaFiscalSerie = d.serieNumerica();
    if (e.NotaFiscalSerie.isEmpty())
        throw DbError(0, QStringLiteral("Série da nota fiscal inválida: %1").arg(d.serie));
    e.numeroSelo = d.numeroSelo;
    // A reissue keeps the number and the seal it came with and moves no counter.
    if (d.reimitida) {
        e.NotaFiscalNumero = d.numeroTela;
        return;
    }
    // The counter row is looked up by the series as typed, cut to three characters and trimmed,
    // not by the numeric form: "001" is searched as "001". A series without its own row, or
    // contadorDaFilial, falls back to the branch's counter in configfinanc.
    const QString serie = d.serie.left(3).trimmed();
    const bool temSerie = !contadorDaFilial && c.scalar(QStringLiteral("select count(*) from serienf where codigofilial=:f and serie=:s"),
                                   {{QStringLiteral("f"), s.filial}, {QStringLiteral("s"), serie}})
                              .toLongLong() > 0;
    // Numbers still being processed are passed over: with the counter at 41 and number 42 in
    // process, the second round gives 43. Each round also takes a new seal. If the transaction is
    // undone, the counters go back with it.
    do {
        e.numeroSelo = QString::number(avancarSelo(c, s.filial));
        const qint64 n =
            temSerie ? avancar(c,
                               QStringLiteral("update serienf set sequencial=last_insert_id(sequencial+1) "
                                              "where codigofilial=:f and serie=:s"),
                               {{QStringLiteral("f"), s.filial}, {QStringLiteral("s"), serie}})
                     : avancar(c,
                               QStringLiteral("update configfinanc set fatultnumnf=last_insert_id(fatultnumnf+1) "
                                              "where codigofilial=:f"),
                               {{QStringLiteral("f"), s.filial}});
        e.NotaFiscalNumero = QString::number(n);
    } while (emProcessamento(c, e.NotaFiscalNumero, e.NotaFiscalSerie, s.filial));
}

// The document's payments reach the work rows once: the window copied them when it opened.
void copiarPagamentos(Connection& c, const Sessao& s, qint64 documento)
{
    // Document 0 is an invoice typed by hand, which has no payments to copy.
    if (documento == 0)
        return;
    const Params p = {{QStringLiteral("d"), documento}, {QStringLiteral("e"), s.estacao}};
    // Rows already present for this document and workstation mean the copy was done, so a second
    // one would double the payments.
    if (c.scalar(QStringLiteral("select count(*) from caixas where enderecoip=:e and documento=:d"), p).toLongLong() >
        0)
        return;
    // Decides the source table: caixa when it holds rows of the document, otherwise the archive.
    const bool doDia =
        c.scalar(QStringLiteral("select count(*) from caixa where documento=:d"), {{QStringLiteral("d"), documento}})
            .toLongLong() > 0;
    QString campos = sqlCamposCaixa;
    QString origem = campos;
    // The workstation's key is written by the copy itself.
    origem.replace(QStringLiteral("`EnderecoIP`"), QStringLiteral(":e"));
    // The insert side keeps the column name while the select side puts the bound workstation in
    // its place. This works only as long as sqlCamposCaixa spells the column exactly `EnderecoIP`,
    // backquotes included.
    c.exec(QStringLiteral("insert into caixas (") + campos + QStringLiteral(") select ") + origem +
               (doDia ? QStringLiteral(" from caixa") : QStringLiteral(" from caixaarquivo")) +
               QStringLiteral(" where documento=:d and documento>0"),
           p);
}

// Cuts a code off the front of a box text that may carry its description behind it.
QString primeiro(const QString& t, int n = 1)
{
    return t.left(n);
}

// A text that is no number gives 0.
int inteiro(const QString& t)
{
    return t.trimmed().toInt();
}

// The complementary text's code: the first three characters of the text without its dashes.
int codigoInfoComplementar(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    // "012-Texto" becomes "012Texto", then "012" and 12. Text that does not start with a number
    // gives 0.
    QString t = texto;
    return t.remove(QLatin1Char('-')).left(3).trimmed().toInt();
}

// Writes the header row. The tax totals, liquido, the freight ICMS and the number come from the
// state, so numbering and the tax pass must be done before; amounts and texts of the window come
// from d. Codes are cut to their leading characters.
void gravarCabecalho(Connection& c, const Sessao& s, const DadosNota& d, const EstadoEmissao& e)
{
    const EstadoImpostos& i = e.impostos;
    inserir(
        c, QStringLiteral("contnfsaida"),
        {{QStringLiteral("notafiscal"), e.NotaFiscalNumero},
         {QStringLiteral("documento"), d.documento},
         {QStringLiteral("codigofilial"), s.filial},
         {QStringLiteral("data"), s.data},
         {QStringLiteral("dataemissao"), d.emissao.isValid() ? QVariant(d.emissao) : QVariant()},
         {QStringLiteral("operador"), d.operador},
         {QStringLiteral("cfop"), primeiro(d.cfop, 5)},
         {QStringLiteral("codcliente"), d.codCliente},
         {QStringLiteral("cliente"), d.nome},
         {QStringLiteral("cnpjcpf"), d.cnpjCpf},
         {QStringLiteral("endereco"), d.endereco + QLatin1Char(' ') + d.numero},
         {QStringLiteral("bairro"), d.bairro},
         {QStringLiteral("cidade"), d.municipio},
         {QStringLiteral("cep"), d.cep},
         {QStringLiteral("estado"), d.estado},
         {QStringLiteral("telefone"), d.fone},
         {QStringLiteral("email"), QStringLiteral(" ")},
         {QStringLiteral("inscricao"), d.inscricao},
         {QStringLiteral("total"), v(d.bruto)},
         {QStringLiteral("desconto"), v(d.desconto)},
         {QStringLiteral("liquido"), v(e.liquido)},
         {QStringLiteral("transportadora"), d.transportadora.nome},
         {QStringLiteral("placa"), d.placa},
         {QStringLiteral("inscricaotr"), d.inscricaoT},
         {QStringLiteral("cnpjcpftr"), QString()},
         {QStringLiteral("obs"), d.obs},
         {QStringLiteral("basecalculo"), v(i.bcICMS)},
         {QStringLiteral("totalicms"), v(i.TotalICMS)},
         {QStringLiteral("basecalculoICMSST"), v(i.bcICMSST)},
         {QStringLiteral("totalICMSST"), v(i.totalICMSST)},
         {QStringLiteral("TotalProduto"), v(d.bruto)},
         {QStringLiteral("totalfrete"), v(d.frete)},
         {QStringLiteral("totalseguro"), v(d.seguro)},
         {QStringLiteral("totaldesconto"), v(d.desconto)},
         {QStringLiteral("despesasacessorias"), v(d.despesas)},
         {QStringLiteral("totalipi"), QStringLiteral("0")},
         {QStringLiteral("totalNF"), v(e.liquido)},
         {QStringLiteral("tipofrete"), primeiro(d.tipoFrete)},
         {QStringLiteral("pesobruto"), v(d.pesoBruto)},
         {QStringLiteral("volumes"), inteiro(d.volume)},
         {QStringLiteral("quantidadevolume"), inteiro(d.qtdVolume)},
         {QStringLiteral("especievolume"), d.especie},
         {QStringLiteral("marca"), d.marca},
         {QStringLiteral("numero"), e.NotaFiscalNumero},
         {QStringLiteral("tipo"), primeiro(d.tipo)},
         {QStringLiteral("tipoemissao"), primeiro(d.tipoEmissao)},
         {QStringLiteral("finalidade"), primeiro(d.finalidade)},
         {QStringLiteral("codfornecedor"), d.codfornecedor.trimmed().isEmpty() ? QStringLiteral("0") : d.codfornecedor},
         {QStringLiteral("situacaonf"), primeiro(d.situacaoNF, 2)},
         {QStringLiteral("selofiscal"), e.numeroSelo},
         {QStringLiteral("cfoptransportador"), primeiro(d.cfopTransp, 5)},
         {QStringLiteral("codigoANTT"), d.antt},
         {QStringLiteral("totalICMSfrete"), v(e.TotalIcmsFrete)},
         {QStringLiteral("serie"), e.NotaFiscalSerie},
         {QStringLiteral("nrefcuf"), primeiro(d.refUF, 2)},
         {QStringLiteral("nrefaamm"), primeiro(d.refAnoMes, 4)},
         {QStringLiteral("nrefcnpj"), primeiro(d.refCNPJ, 14)},
         {QStringLiteral("nrefmodelo"), primeiro(d.refModelo, 2)},
         {QStringLiteral("nrefserie"), primeiro(d.refSerie, 3)},
         {QStringLiteral("nrefnnf"), primeiro(d.refNumero, 11)},
         {QStringLiteral("nrefnfe"), primeiro(d.refChave, 44)},
         {QStringLiteral("modelodocfiscal"), primeiro(d.modeloNF, 2)},
         {QStringLiteral("idinfocomplementar"), codigoInfoComplementar(d.infoComplementar)}});
}

// The work items stamped with the invoice and copied into its items.
void gravarItens(Connection& c, const Sessao& s, const DadosNota& d, const EstadoEmissao& e, bool geraIcms)
{
    // All changes are made on the work rows before the copy at the end, because the insert takes
    // its values from them. This first update empties barcodes shorter than eight characters.
    const Params est = {{QStringLiteral("e"), s.estacao}};
    c.exec(QStringLiteral("update vendas set codigobarras=''") + (geraIcms ? QString() : QStringLiteral(", icms=0")) +
               QStringLiteral(" where id=:e and length(codigobarras)<8"),
           est);
    // PIS and COFINS survive only on items whose CFOP is in the list for the direction. On an exit
    // invoice the others also get situation 49 for both taxes, while an entry invoice leaves the
    // situations as they are. The CFOP is compared in its dotted form, such as 5.102.
    if (!d.entrada())
        c.exec(QStringLiteral("update vendas set pis=0, cofins=0, cstpis='49', cstcofins='49' where id=:e and cfop not "
                              "in ('5.102','6.102','5.101','6.101','5.402','6.402','5.401','6.401','5.403','6.403',"
                              "'6.404','5.405')"),
               est);
    else
        c.exec(QStringLiteral("update vendas set pis=0, cofins=0 where id=:e and cfop not in ('1.101','1.102','1.201',"
                              "'1.202','2.102','1.401','1.403','1.410','1.933','2.933')"),
               est);
    // The stamp has to precede the copy, so the rows in vendanf carry number, series and model;
    // these are also what ApagaNFe later finds them by. Without geraIcms the ICMS of each item
    // goes to zero here, not only of those with short barcodes.
    c.exec(QStringLiteral("update vendas set notafiscal=:n, serieNF=:s, modelodocfiscal=:m") +
               (geraIcms ? QString() : QStringLiteral(", icms=0")) + QStringLiteral(" where id=:e"),
           {{QStringLiteral("n"), e.NotaFiscalNumero},
            {QStringLiteral("s"), e.NotaFiscalSerie},
            {QStringLiteral("m"), primeiro(d.modeloNF, 2)},
            {QStringLiteral("e"), s.estacao}});
    c.exec(QStringLiteral("insert into vendanf (") + sqlCamposVenda + QStringLiteral(") select ") + sqlCamposVenda +
               QStringLiteral(" from vendas where id=:e"),
           est);
}

// An entry invoice is also a goods receipt already posted, without stock movement of its own.
void gravarEntrada(Connection& c, const Sessao& s, const Parametros& p, const DadosNota& d, const EstadoEmissao& e)
{
    // The supplier is codfornecedor unless that is blank or "0"; then the customer code of the
    // invoice stands in.
    const QString fornecedor =
        d.codfornecedor != QLatin1String("0") && !d.codfornecedor.trimmed().isEmpty() ? d.codfornecedor : d.codCliente;
    inserir(c, QStringLiteral("moventradas"),
            {{QStringLiteral("codigofilial"), s.filial.left(5)},
             {QStringLiteral("nf"), e.NotaFiscalNumero},
             {QStringLiteral("codigofornecedor"), inteiro(fornecedor)},
             {QStringLiteral("fornecedor"), d.nome.left(50)},
             {QStringLiteral("dataemissao"), s.data},
             {QStringLiteral("baseicms"), v(d.bruto)},
             {QStringLiteral("icms"), v(e.impostos.TotalICMS)},
             {QStringLiteral("baseicmssubst"), 0},
             {QStringLiteral("icmssubst"), 0},
             {QStringLiteral("ipi"), v(d.ipi)},
             {QStringLiteral("frete"), v(d.frete)},
             {QStringLiteral("despesas"), v(d.despesas)},
             {QStringLiteral("valorprodutos"), v(d.bruto)},
             {QStringLiteral("valornota"), v(e.liquido)},
             {QStringLiteral("data"), s.data},
             {QStringLiteral("usuario"), s.operador},
             {QStringLiteral("cfopentrada"), primeiro(d.cfop, 5)},
             {QStringLiteral("tipofrete"), primeiro(d.tipoFrete)},
             {QStringLiteral("serie"), primeiro(d.serie, 3)},
             {QStringLiteral("descontos"), 0},
             {QStringLiteral("ip"), s.estacao},
             {QStringLiteral("especie"), p.cf.texto(QStringLiteral("especieNF"))},
             {QStringLiteral("UFemitente"), d.estado},
             {QStringLiteral("horaemissao"), QTime::currentTime()},
             {QStringLiteral("basecalculoipi"), 0},
             {QStringLiteral("modeloNF"), p.cf.texto(QStringLiteral("modeloDocFiscal")).left(2)},
             {QStringLiteral("situacaoNF"), primeiro(d.situacaoNF, 2)},
             {QStringLiteral("lancada"), QStringLiteral("X")},
             {QStringLiteral("emitente"), QStringLiteral("P")},
             {QStringLiteral("dataentrada"), s.data},
             {QStringLiteral("exportarfiscal"), QStringLiteral("S")}});
    // Read directly after the insert: this id becomes numero in entradas and ties the items to
    // their receipt, so no other insert may come between.
    const qint64 numero = qint64(c.lastInsertId());
    // The receipt items come from the work rows, so this must run before emitirNota deletes them.
    // The sale price becomes the cost, and the item's ICMS fills both icmsentrada and icms;
    // quantnf and the other cost and price columns start at 0.
    c.exec(QStringLiteral("insert into entradas (codigofilial, numero, codigo, descricao, fornecedor, codfornecedor, "
                          "quantidade, nf, quantnf, custonf, custo, custocalculado, ultcusto, precovenda, "
                          "precoanterior, data, icmsentrada, ipi, margemlucro, usuario, frete, customedio, grupo, "
                          "subgrupo, icms, lancada, dataentrada, totalitem, cstpis, pis, cstcofins, cofins, "
                          "ratdesconto) "
                          "select :f, :num, codigo, produto, :forn, :codforn, quantidade, :nf, 0, 0, preco, 0, 0, 0, "
                          "0, :data, icms, 0, 0, :usuario, :frete, 0, grupo, subgrupo, icms, 'X', :data, total, "
                          "cstpis, pis, cstcofins, cofins, 0 from vendas where id=:e"),
           {{QStringLiteral("f"), s.filial.left(5)},
            {QStringLiteral("num"), numero},
            {QStringLiteral("forn"), d.nome.left(50)},
            {QStringLiteral("codforn"), d.codCliente},
            {QStringLiteral("nf"), e.NotaFiscalNumero},
            {QStringLiteral("data"), s.data},
            {QStringLiteral("usuario"), s.operador},
            {QStringLiteral("frete"), v(d.frete)},
            {QStringLiteral("e"), s.estacao}});
}

// Marks the source records as covered by this invoice: stock corrections of the chosen period and
// sign, and the return the invoice was made from.
void vincular(Connection& c, const DadosNota& d, const EstadoEmissao& e)
{
    const QString ini = d.inicioAjuste.toString(QStringLiteral("yyyy-MM-dd"));
    const QString fim = d.fimAjuste.toString(QStringLiteral("yyyy-MM-dd"));
    // Only the lines no invoice covers yet.
    for (const auto& [ligado, condicao] : {std::pair{d.acertoPerdas, QStringLiteral(" and diferenca<0")},
                                           std::pair{d.acertoAjuste, QStringLiteral(" and diferenca>0")}})
        if (ligado)
            c.exec(QStringLiteral("update acerto set notafiscal=:n where data between :i and :f and notafiscal=0") +
                       condicao,
                   {{QStringLiteral("n"), e.NotaFiscalNumero}, {QStringLiteral("i"), ini}, {QStringLiteral("f"), fim}});
    if (d.nrDevolucao > 0)
        c.exec(QStringLiteral("update contdevolucao set notafiscal=:n where numero=:d"),
               {{QStringLiteral("n"), e.NotaFiscalNumero}, {QStringLiteral("d"), d.nrDevolucao}});
}

} // namespace

// Takes the first three characters as a number: "001" gives "1", "U" gives an empty text, which
// numerar treats as an error.
QString DadosNota::serieNumerica() const
{
    bool ok = false;
    const int n = serie.left(3).trimmed().toInt(&ok);
    return ok ? QString::number(n) : QString();
}

// Builds the argument list for GerarNFe. The procedure receives the values by position, so an
// entry may be added, removed or moved only together with its parameters. Each value travels as
// text, amounts in their SQL form.
QStringList argumentosGerarNFe(const DadosNota& d, const Sessao& s, const QString& numeroDocumento,
                               const QString& estoque)
{
    // A freight type starting with 9 sends "0" for carrier and vehicle, whatever the window still
    // holds.
    const bool semFrete = d.tipoFrete.startsWith(QLatin1Char('9'));
    // Customer and supplier exclude each other: the one not used goes as "0".
    const bool fornecedor = d.codfornecedor != QLatin1String("0") && !d.codfornecedor.trimmed().isEmpty();
    QString info = d.infoComplementar;
    // Same cut as codigoInfoComplementar, but kept as text: "012-Texto" is sent as "012", with its
    // zero. An empty result goes as "0".
    info = info.remove(QLatin1Char('-')).left(3).trimmed();
    return {s.filial,
            s.estacao,
            d.reimitida ? QStringLiteral("N") : QStringLiteral("S"),
            d.reimitida ? numeroDocumento : QStringLiteral("0"),
            d.tipo.left(1),
            d.tipoEmissao.left(1),
            d.modeloNF.left(2),
            d.finalidade.left(1),
            d.situacaoNF.left(2),
            d.natureza,
            d.geraIcms ? QStringLiteral("S") : QStringLiteral("N"),
            QString::number(d.documento),
            d.desconto.toSql(),
            d.frete.toSql(),
            d.seguro.toSql(),
            d.despesas.toSql(),
            d.marca,
            fornecedor ? QStringLiteral("0") : d.codCliente,
            fornecedor ? d.codfornecedor : QStringLiteral("0"),
            semFrete ? QStringLiteral("0") : QString::number(d.transportadora.inc),
            semFrete ? QStringLiteral("0") : QString::number(d.veiculo),
            d.infoComplementar.trimmed().isEmpty() || info.isEmpty() ? QStringLiteral("0") : info,
            d.cfopTransp.left(5),
            d.serieNumerica(),
            s.operador,
            d.cfop.left(5),
            d.obs,
            d.tipoFrete.left(1),
            QString::number(d.volume.trimmed().toInt()),
            QString::number(d.qtdVolume.trimmed().toInt()),
            d.especie,
            QStringLiteral(" "),
            QStringLiteral("S"),
            d.indPag.left(1),
            estoque,
            d.crt.left(1)};
}

// Numbers the placeholders from the list, so three arguments give "call GerarNFe(:a0,:a1,:a2,
// @numeroNota)". The procedure answers in a session variable, which exists only on this
// connection; the select must therefore use the same one.
qint64 gerarNFe(Connection& c, const QStringList& argumentos)
{
    Params params;
    QStringList marcas;
    for (int i = 0; i < argumentos.size(); ++i) {
        marcas << QStringLiteral(":a%1").arg(i);
        params.push_back({QStringLiteral("a%1").arg(i), argumentos[i]});
    }
    c.call(QStringLiteral("call GerarNFe(") + marcas.join(QLatin1Char(',')) + QStringLiteral(", @numeroNota)"), params);
    return c.scalar(QStringLiteral("select @numeroNota")).toLongLong();
}

// Replaces the hook that passo calls; an empty function switches it off.
void definirPassoEmissaoParaTestes(std::function<void(const QString&)> f)
{
    passoTeste() = std::move(f);
}

// With "M" searches the city by name within the state, with "E" the state alone. Another type runs
// no query, and like an unknown name it gives an empty text; of several hits the first row counts.
QString codigoMunicipio(Connection& c, const QString& tipo, const QString& municipio, const QString& uf)
{
    DataSet ds;
    if (tipo == QLatin1String("M"))
        ds = c.select(QStringLiteral("select a.id from tab_municipios as a, estados as b where a.iduf=b.id and "
                                     "a.nome=:nome and b.uf=:uf"),
                      {{QStringLiteral("nome"), municipio}, {QStringLiteral("uf"), uf}});
    else if (tipo == QLatin1String("E"))
        ds = c.select(QStringLiteral("select id from estados where uf=:uf"), {{QStringLiteral("uf"), uf}});
    return ds.isEmpty() ? QString() : ds.field(0, QStringLiteral("id")).asString();
}

// Clears what an earlier attempt left under this number. Both tests come before the first delete,
// so a kept invoice stays whole. It opens no transaction of its own; emitirNota calls it inside
// its own, so a later failure brings the rows back.
ResultadoApaga ApagaNFe(Connection& c, const QString& numero, const QString& serie, const QString& filial)
{
    const Params p = {{QStringLiteral("n"), numero}, {QStringLiteral("s"), serie}, {QStringLiteral("f"), filial}};
    // One header row with an access key is enough to keep the invoice.
    const DataSet reg = c.select(
        QStringLiteral("select chave_nfe from contnfsaida where notafiscal=:n and serie=:s and codigofilial=:f"), p);
    for (int i = 0; i < reg.recordCount(); ++i)
        if (!reg.field(i, QStringLiteral("chave_nfe")).asString().trimmed().isEmpty())
            return ResultadoApaga::Mantida;
    // Also kept when the queue holds it with return code 100 or still in status 'P' or 'E'.
    if (c.scalar(QStringLiteral("select count(*) from nfe012 where CbdNtfNumero=:n and CbdNtfSerie=:s and "
                                "CbdCodigoFilial=:f and (CbdStsRetCodigo=100 or CbdProcStatus in ('P','E'))"),
                 p)
            .toLongLong() > 0)
        return ResultadoApaga::Mantida;
    c.exec(QStringLiteral("delete from contnfsaida where notafiscal=:n and serie=:s and codigofilial=:f"), p);
    c.exec(QStringLiteral("delete from vendanf where notafiscal=:n and serienf=:s and codigofilial=:f"), p);
    static const char* const tabelas[] = {"nfe012",
                                          "cbd001",
                                          "cbd001det",
                                          "cbd001detadicoes",
                                          "cbd001detarma",
                                          "cbd001detcofins",
                                          "cbd001deticmsnormalst",
                                          "cbd001detdi",
                                          "cbd001detipi",
                                          "cbd001detmed",
                                          "cbd001detpis",
                                          "cbd001duplicatas",
                                          "cbd001lacres",
                                          "cbd001nref",
                                          "cbd001obsfisco",
                                          "cbd001procref",
                                          "cbd001reboque",
                                          "cbd001vol"};
    // A table name cannot be bound as a parameter, so it is put into the text; it comes only from
    // the fixed list above.
    for (const char* t : tabelas)
        c.exec(QStringLiteral("delete from %1 where CbdNtfNumero=:n and CbdNtfSerie=:s and CbdCodigoFilial=:f")
                   .arg(QLatin1String(t)),
               p);
    return ResultadoApaga::Apagada;
}

namespace {

// The rows a paper invoice prints, read before the work rows go.
void lerLinhasImpressao(Connection& c, const Sessao& s, EstadoEmissao& e)
{
    e.itensImpressao = c.select(QStringLiteral("select codigo, produto, codigofiscal, tributacao, unidade, quantidade, "
                                               "preco, icms, aliquotaIPI, nrcontrole from vendas where id=:e and "
                                               "cancelado='N' order by inc"),
                                {{QStringLiteral("e"), s.estacao}});
    // The payments are those copiarPagamentos put there or the window changed, in order of due
    // date.
    e.pagamentosImpressao = c.select(QStringLiteral("select tipopagamento, Nrparcela, vencimento, valor, documento from "
                                                    "caixas where enderecoip=:e order by vencimento, tipopagamento "),
                                     {{QStringLiteral("e"), s.estacao}});
}

} // namespace

// Runs the whole issue and returns its result. A refusal comes back with emitida false and a
// message in recusa; other errors, such as a DbError from numerar, pass through to the caller. The
// numbered remarks inside follow the order the steps depend on.
ResultadoEmissao emitirNota(Connection& c, const Sessao& s, const Parametros& p, const DadosNota& d)
{
    ResultadoEmissao r;
    try {
        db::emTransacao(c, [&] {
            // Starts from a blank result, so a repeated run of the block adds no tax totals to
            // those of a run before.
            r = ResultadoEmissao{};
            EstadoEmissao& e = r.estado;
            const bool emiteNFe = p.cf.letra(QStringLiteral("EmitirNF_e")) == QLatin1String("S");
            // A model 01 invoice is printed on paper also at a branch that issues NF-e.
            const bool nfe = emiteNFe && !d.modeloPapel01();
            // 1.
            e.AliquotaISS = p.cf.valor(QStringLiteral("iss"));
            // 2. and 3.
            passo("numeracao");
            // The last argument is true only for a model 01 invoice at a branch that issues NF-e:
            // it then takes the branch's counter even if its series has one of its own.
            numerar(c, s, d, e, emiteNFe && !nfe);
            // Runs only for NF-e, after the number is known. Leftovers under that number are
            // removed here, so the inserts below do not stand beside old rows.
            if (nfe && ApagaNFe(c, e.NotaFiscalNumero, e.NotaFiscalSerie, s.filial) == ResultadoApaga::Mantida) {
                r.recusa = QStringLiteral("A nota fiscal %1 série %2 já foi autorizada ou está em processamento no "
                                          "emissor de NF-e e não pode ser emitida novamente.")
                               .arg(e.NotaFiscalNumero, e.NotaFiscalSerie);
                // Thrown rather than returned, because a normal return would let the transaction
                // commit the counters already moved. The message survives, since r lives outside
                // the block.
                throw Recusada{};
            }
            // 4. to 6.
            passo("registros");
            const DataSet itens = c.select(sqlCamposItensVenda + QStringLiteral(" vendas where cancelado='N' and id=:e "
                                                                                "order by inc"),
                                           {{QStringLiteral("e"), s.estacao}});
            // Needed before lerLinhasImpressao, which reads the payments from caixas.
            copiarPagamentos(c, s, d.documento);
            pos::AtualizaVendas(c, 0, s.estacao, s.filial, s.operador, QString(), QString(), QString(),
                                s.tabelaDeProdutos());
            // 7. The first pass: the invoice's ICMS totals.
            const bool descontoNaBase = p.cf.letra(QStringLiteral("BCICMSProduto")) == QLatin1String("N");
            // CstIcmsItem adds each item to e.impostos. Without geraIcms the loop is skipped and
            // the totals keep their initial values.
            if (d.geraIcms)
                for (int i = 0; i < itens.recordCount(); ++i)
                    CstIcmsItem(e.impostos, ItemImposto::daLinha(itens, i), descontoNaBase, d.crt);
            // 8. and 9.
            e.totalCSLL = d.bruto.percent(p.cf.valor(QStringLiteral("CSLL")));
            // Uses the rate the tax pass left in the state, so it cannot move above the loop.
            e.TotalIcmsFrete = d.frete.percent(e.impostos.aliquotaICMS);
            e.ValorTotalISS = d.bruto.percent(e.AliquotaISS);
            // The substituted ICMS is charged on top in both totals. With gross 100, discount 10,
            // freight 5 and ST 7, ValorTotalNF is 102.
            e.liquido = d.liquido + e.impostos.totalICMSST;
            e.ValorTotalNF = d.bruto - d.desconto + d.frete + d.seguro + d.despesas + e.impostos.totalICMSST;
            // 10. to 12.
            gravarCabecalho(c, s, d, e);
            gravarItens(c, s, d, e, d.geraIcms);
            if (d.entrada())
                gravarEntrada(c, s, p, d, e);
            // 13.
            e.parceladoCR = d.crediario > Currency();
            e.parceladoCH = d.cheque > Currency();
            e.parceladoCA = d.cartao > Currency();
            // 14. The queue rows; the paper invoice is printed by the window after the commit.
            passo("fila");
            // The queue rows are written in the same transaction, so they become visible only
            // together with the invoice they belong to.
            if (nfe) {
                e.nfe = true;
                escreverFilaNFe(c, s, p, d, e);
            }
            // 15. to 17.
            passo("vinculos");
            vincular(c, d, e);
            // Must come before the deletes below, which remove the rows the paper invoice prints
            // from.
            if (!nfe)
                lerLinhasImpressao(c, s, e);
            // Last use of the work rows: items, receipt and print rows have been taken from them
            // by now. If the transaction fails, they are back and the issue can be tried again.
            c.exec(QStringLiteral("delete from vendas where id=:e"), {{QStringLiteral("e"), s.estacao}});
            c.exec(QStringLiteral("delete from caixas where enderecoip=:e"), {{QStringLiteral("e"), s.estacao}});
            // The sales document gets the series as typed, cut to three characters, not the
            // numeric form used in the invoice rows. A typed invoice has no document to mark.
            if (d.documento != 0)
                c.exec(QStringLiteral("update contdocs set nrnotafiscal=:n, serienf=:s where documento=:d"),
                       {{QStringLiteral("n"), e.NotaFiscalNumero},
                        {QStringLiteral("s"), d.serie.left(3)},
                        {QStringLiteral("d"), d.documento}});
            passo("confirmacao");
            // Set as the last statement of the block, so a run that stopped earlier never reports
            // an issued invoice.
            r.emitida = true;
        });
    } catch (const Recusada&) {
        r.emitida = false;
    }
    return r;
}

} // namespace notas
