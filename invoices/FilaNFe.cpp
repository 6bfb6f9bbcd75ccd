/*
 * Writes one issued invoice into the cbd001 tables and then the nfe012 row that queues it.
 * escreverFilaNFe drives the work: the header goes in first with provisional totals, then the
 * items, the instalments and the small side tables, and an update brings the summed item taxes
 * back to the header. Item rows are only gathered while the items are walked, and leave as one
 * insert per table. One EstadoImpostos is passed from item to item, so each step must reset what
 * it uses. The rows are keyed by branch, series and number, which EstadoEmissao must already hold
 * on entry. A complementary invoice takes its tax figures from refTributos instead of from the
 * items.
 */
#include "invoices/FilaNFe.h"

#include "core/SqlHeads.h"

#include <QMap>

namespace notas {

namespace {

// Money enters the column lists through this one conversion, so both the bound inserts and the
// literal ones get the form that Currency::toSql chooses.
QVariant dv(const Currency& c)
{
    return c.toSql();
}

QString txtF(const DataSet& d, int l, const char* col)
{
    return d.field(l, QLatin1String(col)).asString();
}

Currency valF(const DataSet& d, int l, const char* col)
{
    return d.field(l, QLatin1String(col)).asCurrency();
}

// Turns typed text with a decimal comma into money: " 12,50 " becomes "12.50". Text that
// Currency::parse rejects counts as the default amount instead of stopping the invoice. Every
// comma is replaced and dots are kept, so the text must come without thousands separators:
// "1.234,56" would become "1.234.56".
Currency valor(const QString& texto)
{
    return Currency::parse(QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).trimmed()).value_or(Currency());
}

// A CFOP without its dot: "5.102" gives "5102".
QString cfopSemPonto(const QString& cfop)
{
    // The second character is dropped whatever it is, so the code must arrive with its dot: "5102"
    // would come out as "502". At most four characters after the dot are kept.
    return cfop.left(1) + cfop.mid(2, 4);
}

// The item rows of a table begin with the four keys and end with the branch.
Colunas chavesItem(const Sessao& s, const EstadoEmissao& e, int item)
{
    // The branch goes in twice: here as CbdEmpCodigo, and as CbdCodigoFilial at the end, which
    // inserirLinha and Lotes::adicionar append themselves. Callers must therefore not add the
    // closing column.
    return {{QStringLiteral("CbdEmpCodigo"), s.filial},
            {QStringLiteral("CbdNtfSerie"), e.NotaFiscalSerie},
            {QStringLiteral("CbdNtfNumero"), e.NotaFiscalNumero},
            {QStringLiteral("CbdnItem"), item}};
}

// The same keys without the item number, for the tables that hang on the invoice as a whole.
// Series and number come from the emission state, not from DadosNota, so the header and its side
// rows cannot differ.
Colunas chavesNota(const Sessao& s, const EstadoEmissao& e)
{
    return {{QStringLiteral("CbdEmpCodigo"), s.filial},
            {QStringLiteral("CbdNtfSerie"), e.NotaFiscalSerie},
            {QStringLiteral("CbdNtfNumero"), e.NotaFiscalNumero}};
}

// Runs its insert at once with bound values, unlike Lotes, which holds its rows back. The keys are
// taken by value because they are extended here into the full column list: keys, then the table's
// own columns, then the branch.
void inserirLinha(Connection& c, const QString& tabela, Colunas chaves, const Colunas& meio, const Sessao& s)
{
    chaves.insert(chaves.end(), meio.begin(), meio.end());
    chaves.push_back({QStringLiteral("CbdCodigoFilial"), s.filial});
    inserir(c, tabela, chaves);
}

// The item rows of one table, written together as one multi-row insert.
class Lotes {
public:
    // Holds one row for a later gravar; nothing reaches the database here. The rows of one table
    // must bring the same columns in the same order, because the statement takes its column names
    // from the first row alone and matches the others by position.
    void adicionar(const QString& tabela, Colunas chaves, const Colunas& meio, const Sessao& s)
    {
        chaves.insert(chaves.end(), meio.begin(), meio.end());
        chaves.push_back({QStringLiteral("CbdCodigoFilial"), s.filial});
        // The order of first use is kept apart because a QMap iterates by key, which would write
        // the tables alphabetically. A table that receives no row, such as cbd001detmed when no
        // product's tipo starts with "3", never enters the list and gets no statement.
        if (!linhas_.contains(tabela))
            ordem_ << tabela;
        linhas_[tabela].push_back(std::move(chaves));
    }
    // Writes all the gathered rows, one statement per table; without items it does nothing. The
    // rows are not cleared afterwards, so a second call on the same object would insert them
    // again.
    void gravar(Connection& c)
    {
        // The values become literals escaped by the connector's rules, as bound values do; one
        // statement per table keeps the round trips few.
        for (const QString& t : ordem_) {
            // A table enters ordem_ only together with its first row, so the list is never empty
            // and front() below is valid.
            const std::vector<Colunas>& ls = linhas_[t];
            QStringList nomes;
            for (const auto& col : ls.front())
                nomes << col.first;
            QByteArray sql = "insert into " + t.toUtf8() + " (" + nomes.join(QLatin1Char(',')).toUtf8() + ") values ";
            // Each row becomes one bracketed group, with a comma before every group but the first:
            // two rows of two columns end as "values (1,2),(3,4)".
            for (size_t l = 0; l < ls.size(); ++l) {
                sql += l ? ",(" : "(";
                for (size_t i = 0; i < ls[l].size(); ++i) {
                    if (i)
                        sql += ',';
                    sql += sqltext::literal(ls[l][i].second);
                }
                sql += ')';
            }
            c.execRaw(sql);
        }
    }

private:
    QStringList ordem_;
    QMap<QString, std::vector<Colunas>> linhas_;
};

// Writes the single header row. The PIS, COFINS and IPI totals and CbdvNF are provisional here:
// the item sums are not known yet, and the update at the end of escreverFilaNFe replaces the first
// three and raises the last. That update finds the row by its keys, so this insert has to come
// first.
void gravarCbd001(Connection& c, const Sessao& s, const Parametros& p, const DadosNota& d, const EstadoEmissao& e)
{
    const DataSet f =
        c.select(QStringLiteral("select * from filiais where codigofilial=:f"), {{QStringLiteral("f"), s.filial}});
    auto fil = [&](const char* col) { return txtF(f, 0, col); };
    // Kind "M" is asked with a city and its state and fills the municipality columns. Kind "E" is
    // asked with an empty city and the state alone, and fills the state code column further down.
    const QString municipioFilial = codigoMunicipio(c, QStringLiteral("M"), fil("cidade"), fil("estado"));
    const QString municipioDest = codigoMunicipio(c, QStringLiteral("M"), d.municipio, d.estado);
    const QString fone = d.fone.isEmpty() ? QStringLiteral("0") : d.fone;
    // The document's own time is preferred; the typed departure time serves only when that one is
    // not valid. Either way the column is filled only when imprimirSaida is set, and is otherwise
    // left null together with the departure date.
    const QString hora = d.horaDocumento.isValid() ? d.horaDocumento.toString(QStringLiteral("HH:mm")) : d.horaSaida;
    const EstadoImpostos& i = e.impostos;
    const bool simples = d.crt.startsWith(QLatin1Char('1'));
    // Chooses the header's ICMS and ST totals. The complementary case is tested first, so it also
    // holds for an issuer whose crt starts with "1": the referenced amounts are used, with freight
    // and expenses added to the base. A vBC of "100,00" with freight 10 and expenses 5 gives 115.
    // Otherwise a normal issuer gets the accumulated figures, and a Simples issuer gets zeros,
    // except that the ST pair is kept when SimplesComST is set.
    QVariant bc, icms, bcst, st;
    if (d.complementar()) {
        bc = dv(valor(d.refTributos.vBC) + d.frete + d.despesas);
        icms = dv(valor(d.refTributos.vICMS) + e.TotalIcmsFrete);
        bcst = dv(valor(d.refTributos.vBCST));
        st = dv(valor(d.refTributos.vICMSST));
    } else if (!simples) {
        bc = dv(i.bcICMS);
        icms = dv(i.TotalICMS);
        bcst = dv(i.bcICMSST);
        st = dv(i.totalICMSST);
    } else if (!i.SimplesComST) {
        bc = icms = bcst = st = QStringLiteral("0.00");
    } else {
        bc = icms = 0;
        bcst = dv(i.bcICMSST);
        st = dv(i.totalICMSST);
    }
    // The carrier's name alone decides whether the carrier columns are filled. With an empty name
    // they all go out blank or zero, even if a plate or tax number was given.
    const bool comTransp = !d.transportadora.nome.isEmpty();
    const Transportadora& t = d.transportadora;
    // Only the first five letters count, in any case: "Venda de mercadoria" is a sale and
    // "Revenda" is not. For a sale the billing columns are filled: gross 100, discount 10, freight
    // 5 and expenses 2 give CbdvOrig 107 and CbdvLiq 97. For anything else the three of them are
    // 0.
    const bool venda = d.natureza.toUpper().left(5) == QLatin1String("VENDA");
    const QString fax = fil("telefone3").remove(QLatin1Char(' '));
    // The length sorts the recipient's document: 12 characters or more go to the CNPJ column,
    // exactly 11 to the CPF column, and any other length leaves both empty. It must therefore
    // arrive as bare digits, since a CPF with dots and dash has 14 characters.
    const QString doc = d.cnpjCpf;
    // Choices such as tipo, layout, tipoEmissao, finalidade and tipoFrete are stored as their
    // first character only, so each of these texts must begin with its code. Phone numbers are cut
    // to 11 characters, and a missing recipient phone is stored as "0".
    inserir(c, QStringLiteral("cbd001"),
            {{QStringLiteral("CbdEmpCodigo"), s.filial},
             {QStringLiteral("CbdNtfNumero"), e.NotaFiscalNumero},
             {QStringLiteral("CbdNtfSerie"), e.NotaFiscalSerie},
             {QStringLiteral("CbdUsuImpPadrao"), QString()},
             {QStringLiteral("CbdcUF"), codigoMunicipio(c, QStringLiteral("E"), QString(), fil("estado"))},
             {QStringLiteral("CbdnatOp"), d.natureza.toUpper()},
             {QStringLiteral("CbdindPag"), e.FormaPagamento},
             {QStringLiteral("Cbdmod"), p.cf.texto(QStringLiteral("modeloDocFiscal"))},
             {QStringLiteral("CbddEmi"), s.data},
             {QStringLiteral("CbddSaiEnt"), d.imprimirSaida ? QVariant(d.saida) : QVariant()},
             {QStringLiteral("CbdhrSaiEnt"), d.imprimirSaida ? QVariant(hora) : QVariant()},
             {QStringLiteral("CbdtpNf"), d.tipo.left(1)},
             {QStringLiteral("CbdcMunFg"), municipioFilial},
             {QStringLiteral("CbdtpImp"), d.layout.left(1)},
             {QStringLiteral("CbdtpEmis"), d.tipoEmissao.left(1)},
             {QStringLiteral("CbdfinNFe"), d.finalidade.left(1)},
             {QStringLiteral("CbdCNPJ_emit"), fil("cnpj")},
             {QStringLiteral("CbdCPF_emit"), QString()},
             {QStringLiteral("CbdxNome"), fil("empresa")},
             {QStringLiteral("CbdxFant"), fil("fantasia")},
             {QStringLiteral("CbdxLgr"), fil("endereco")},
             {QStringLiteral("Cbdnro"), fil("numero")},
             {QStringLiteral("CbdxCpl"), fil("complemento")},
             {QStringLiteral("CbdxBairro"), fil("bairro")},
             {QStringLiteral("CbdcMun"), municipioFilial},
             {QStringLiteral("CbdxMun"), fil("cidade")},
             {QStringLiteral("CbdUF"), fil("estado")},
             {QStringLiteral("CbdCEP"), fil("cep")},
             {QStringLiteral("CbdcPais"), QStringLiteral("1058")},
             {QStringLiteral("CbdxPais"), QStringLiteral("BRASIL")},
             {QStringLiteral("Cbdfone"), fil("telefone1").left(11)},
             {QStringLiteral("CbdIE"), fil("inscricao")},
             {QStringLiteral("CbdIEST"), QString()},
             {QStringLiteral("CbdIM"), fil("inscricaomunicipal")},
             {QStringLiteral("CbdCNAE"), fil("CNAE")},
             {QStringLiteral("CbdCNPJ_dest"), doc.size() >= 12 ? doc : QString()},
             {QStringLiteral("CbdCPF_dest"), doc.size() == 11 ? doc : QString()},
             {QStringLiteral("CbdxNome_dest"), d.nome},
             {QStringLiteral("CbdxLgr_dest"), d.endereco},
             {QStringLiteral("CbdxEmail_dest"), d.email},
             {QStringLiteral("Cbdnro_dest"), d.numero},
             {QStringLiteral("CbdxCpl_dest"), QString()},
             {QStringLiteral("CbdxBairro_dest"), d.bairro},
             {QStringLiteral("CbdcMun_dest"), municipioDest},
             {QStringLiteral("CbdxMun_dest"), d.municipio},
             {QStringLiteral("CbdUF_dest"), d.estado},
             {QStringLiteral("CbdCEP_dest"), d.cep},
             {QStringLiteral("CbdcPais_dest"), QStringLiteral("1058")},
             {QStringLiteral("CbdxPais_dest"), QStringLiteral("BRASIL")},
             {QStringLiteral("Cbdfone_dest"), fone.left(11)},
             {QStringLiteral("CbdIE_dest"), d.inscricao},
             {QStringLiteral("CbdISUF"), QString()},
             {QStringLiteral("CbdCNPJ_ret"), QString()},
             {QStringLiteral("CbdxLgr_ret"), QString()},
             {QStringLiteral("Cbdnro_ret"), QString()},
             {QStringLiteral("CbdxCpl_ret"), QString()},
             {QStringLiteral("CbdxBairro_ret"), QString()},
             {QStringLiteral("CbdcMun_ret"), QStringLiteral("0")},
             {QStringLiteral("CbdxMun_ret"), QString()},
             {QStringLiteral("CbdUF_ret"), QString()},
             {QStringLiteral("CbdCNPJ_entr"), doc},
             {QStringLiteral("CbdxLgr_entr"), d.entrega.endereco},
             {QStringLiteral("Cbdnro_entr"), d.entrega.numero},
             {QStringLiteral("CbdxBairro_entr"), d.entrega.bairro},
             {QStringLiteral("CbdcMun_entr"), municipioDest},
             {QStringLiteral("CbdxMun_entr"), d.entrega.cidade},
             {QStringLiteral("CbdUF_entr"), d.estado},
             {QStringLiteral("CbdvBC_ttlnfe"), bc},
             {QStringLiteral("CbdvICMS_ttlnfe"), icms},
             {QStringLiteral("CbdvBCST_ttlnfe"), bcst},
             {QStringLiteral("CbdvST_ttlnfe"), st},
             {QStringLiteral("CbdvProd_ttlnfe"), d.complementar() ? QVariant(0) : dv(d.bruto)},
             {QStringLiteral("CbdvFrete_ttlnfe"), dv(d.frete)},
             {QStringLiteral("CbdvSeg_ttlnfe"), dv(d.seguro)},
             {QStringLiteral("CbdvDesc_ttlnfe"), dv(d.desconto)},
             {QStringLiteral("CbdvII_ttlnfe"), 0},
             {QStringLiteral("CbdvIPI_ttlnfe"), dv(d.ipi)},
             {QStringLiteral("CbdvPIS_ttlnfe"), dv(p.cf.valor(QStringLiteral("pis")))},
             {QStringLiteral("CbdvCOFINS_ttlnfe"), 0},
             {QStringLiteral("CbdvOutro"), dv(d.despesas)},
             {QStringLiteral("CbdvNF"), dv(e.ValorTotalNF)},
             {QStringLiteral("CbdvServ"), 0},
             {QStringLiteral("CbdvBC_ttlnfe_iss"), 0},
             {QStringLiteral("CbdvISS"), 0},
             {QStringLiteral("CbdvPIS_servttlnfe"), 0},
             {QStringLiteral("CbdvCOFINS_servttlnfe"), 0},
             {QStringLiteral("CbdvRetPIS"), 0},
             {QStringLiteral("CbdvRetCOFINS_servttlnfe"), 0},
             {QStringLiteral("CbdvRetCSLL"), dv(e.totalCSLL)},
             {QStringLiteral("CbdvBCIRRF"), 0},
             {QStringLiteral("CbdvIRRF"), 0},
             {QStringLiteral("CbdvBCRetPrev"), 0},
             {QStringLiteral("CbdvRetPrev"), 0},
             {QStringLiteral("CbdmodFrete"), d.tipoFrete.left(1).toInt()},
             {QStringLiteral("CbdCNPJ_transp"), comTransp ? t.cnpj : QString()},
             {QStringLiteral("CbdCPF_transp"), comTransp ? t.cpf : QString()},
             {QStringLiteral("CbdxNome_transp"), comTransp ? t.nome : QString()},
             {QStringLiteral("CbdIE_transp"), comTransp ? d.inscricaoT : QString()},
             {QStringLiteral("CbdxEnder"), comTransp ? d.endTransp : QString()},
             {QStringLiteral("CbdxMun_transp"), comTransp ? d.cidTransp : QString()},
             {QStringLiteral("CbdUF_transp"), comTransp ? t.estado.left(2) : QString()},
             {QStringLiteral("CbdvServ_transp"), comTransp ? dv(d.frete) : QVariant(0)},
             {QStringLiteral("CbdvBCRet"), comTransp ? dv(d.frete) : QVariant(0)},
             {QStringLiteral("CbdpICMSRet"), comTransp ? dv(i.aliquotaICMS) : QVariant(0)},
             {QStringLiteral("CbdvICMSRet"), comTransp ? dv(e.TotalIcmsFrete) : QVariant(0)},
             {QStringLiteral("CbdCFOP_transp"), comTransp ? cfopSemPonto(d.cfopTransp) : QStringLiteral("0")},
             {QStringLiteral("CbdcMunFG_transp"),
              comTransp ? codigoMunicipio(c, QStringLiteral("M"), t.cidade, t.estado) : QStringLiteral("0")},
             {QStringLiteral("Cbdplaca"), comTransp ? d.placa : QString()},
             {QStringLiteral("CbdUF_veictransp"), comTransp ? d.ufPlaca : QString()},
             {QStringLiteral("CbdRNTC"), comTransp ? d.antt : QStringLiteral("0")},
             {QStringLiteral("CbdnFat"), QString()},
             {QStringLiteral("CbdvOrig"), venda ? dv(d.bruto + d.frete + d.despesas) : QVariant(0)},
             {QStringLiteral("CbdvDesc_cob"), venda ? dv(d.desconto) : QVariant(0)},
             {QStringLiteral("CbdvLiq"), venda ? dv(d.bruto - d.desconto + d.frete + d.despesas) : QVariant(0)},
             {QStringLiteral("CbdinfAdFisco"), QString()},
             {QStringLiteral("CbdinfCpl"), d.obs},
             {QStringLiteral("CbdUFEmbarq"), d.estado},
             {QStringLiteral("CbdxLocEmbarq"), d.municipio},
             {QStringLiteral("CbdxNEmp"), QString()},
             {QStringLiteral("CbdxPed"), QString()},
             {QStringLiteral("CbdxCont"), QString()},
             {QStringLiteral("CbdxCpl_entr"), QString()},
             {QStringLiteral("CbdFax"), fax.isEmpty() ? QStringLiteral("0") : fax},
             {QStringLiteral("CbdCRT"), d.crt.left(1)},
             {QStringLiteral("CbdEmail_dest"), QString()},
             {QStringLiteral("CbdVagao"), QString()},
             {QStringLiteral("CbdBalsa"), QString()},
             {QStringLiteral("CbdCPF_ret"), QString()},
             {QStringLiteral("CbdCPF_entr"), QString()},
             {QStringLiteral("CbdCodigoFilial"), s.filial}});
}

// The running totals of the item rows.
struct Totais {
    // Filled item by item in gravarItem and written to the header after the last one. For a
    // complementary invoice ipi is set rather than summed, because it is then an amount of the
    // whole invoice.
    Currency cofins, pis, ipi;
};

// Works out one item's taxes and adds its rows to the batch; it writes nothing to the database
// itself. l is the row in itens, counted from 0, and nItem the number printed on the invoice,
// counted from 1. Both st and tot live in the caller across all items: tot has to, while in st
// each tax is set afresh before its row is built. The numbered steps follow the order in which the
// tables are later written.
void gravarItem(Lotes& lotes, const QMap<QString, DataSet>& produtos, const Sessao& s, const Parametros& p,
                const DadosNota& d, const EstadoEmissao& e, const DataSet& itens, int l, int nItem, EstadoImpostos& st,
                Totais& tot)
{
    const ItemImposto it = ItemImposto::daLinha(itens, l);
    // 1. This item's ICMS figures alone.
    st.limparIcms();
    // st still holds the previous item's figures, so the clearing has to come before this call.
    // Step 3 reads bcICMS from st and step 6 reads the own and ST amounts, so nothing between here
    // and step 6 may touch those fields.
    CstIcmsItem(st, it, p.cf.letra(QStringLiteral("BCICMSProduto")) == QLatin1String("N"), d.crt);
    // 2.
    const DataSet prod = produtos.value(txtF(itens, l, "codigo"));
    // Each entry of produtos is a set cut down to a single product, so row 0 is the product of
    // this item and no search is needed.
    auto pr = [&](const char* col) { return txtF(prod, 0, col); };
    const QString cfop = txtF(itens, l, "cfop");
    const QString unidade = txtF(itens, l, "unidade").isEmpty() ? QStringLiteral("UND") : txtF(itens, l, "unidade");
    const Currency qtd = valF(itens, l, "quantidade"), preco = valF(itens, l, "preco");
    // The product's CIDE rate. CbdvCIDE is worked out on the item's ICMS base when the rate is
    // above zero, and is a plain 0 otherwise.
    const Currency cide = valF(prod, 0, "cide");
    const QString ncm = pr("ncm");
    // Built once and copied into every table's row, so all the detail rows of an item share
    // exactly the same keys.
    const Colunas chaves = chavesItem(s, e, nItem);
    // 3.
    Colunas det = {{QStringLiteral("CbdcProd"), txtF(itens, l, "codigo")},
                   {QStringLiteral("CbdcEAN"), txtF(itens, l, "codigobarras")},
                   {QStringLiteral("CbdxProd"),
                    txtF(itens, l, "produto") + QLatin1Char(' ') + pr("complementodescricao").left(70)},
                   {QStringLiteral("CbdNCM"), ncm},
                   {QStringLiteral("CbdEXTIPI"), pr("nbm").left(3)},
                   {QStringLiteral("Cbdgenero"), ncm.isEmpty() ? QVariant() : QVariant(ncm.left(2))},
                   {QStringLiteral("CbdCFOP"), cfopSemPonto(cfop)},
                   {QStringLiteral("CbduCOM"), unidade},
                   {QStringLiteral("CbdqCOM"), dv(qtd)},
                   {QStringLiteral("CbdvUnCom"), dv(preco)},
                   {QStringLiteral("CbdvProd"), dv(qtd * preco)},
                   {QStringLiteral("CbdcEANTrib"), txtF(itens, l, "codigobarras")},
                   {QStringLiteral("CbduTrib"), unidade},
                   {QStringLiteral("CbdqTrib"), dv(qtd)},
                   {QStringLiteral("CbdvUnTrib"), dv(preco)},
                   {QStringLiteral("CbdvFrete"), dv(it.ratfrete)},
                   {QStringLiteral("CbdvSeg"), dv(it.ratseguro)},
                   {QStringLiteral("CbdvDesc"), dv(it.ratdesc)},
                   {QStringLiteral("CbdtpOp"), QStringLiteral("0")}};
    // Columns that this program has no data for still go in by name, empty here and zero in the
    // later loops. The lists are fixed and do not depend on the item, which keeps the column order
    // equal for all rows of the batch.
    for (const char* col : {"Cbdchassi", "CbdcCor", "CbdxCor", "Cbdpot", "CbdCM3", "CbdPesoL", "CbdPesoB", "CbdnSerie",
                            "CbdtpComb", "CbdnMotor", "CbdCMKG", "Cbddist", "CbdRENAVAM"})
        det.push_back({QLatin1String(col), QString()});
    // A product without an ANP code is stored as "0", while codif is passed on even when it is
    // empty.
    const QString anp = pr("cprodanp");
    det.insert(det.end(),
               {{QStringLiteral("CbdanoMod"), QStringLiteral("0")},
                {QStringLiteral("CbdanoFab"), QStringLiteral("0")},
                {QStringLiteral("CbdtpPint"), QString()},
                {QStringLiteral("CbdtpVeic"), QStringLiteral("0")},
                {QStringLiteral("CbdespVeic"), QStringLiteral("0")},
                {QStringLiteral("CbdVIN"), QString()},
                {QStringLiteral("CbdcondVeic"), QStringLiteral("0")},
                {QStringLiteral("CbdcMod"), QStringLiteral("0")},
                {QStringLiteral("CbdcProdANP"), anp.isEmpty() ? QStringLiteral("0") : anp},
                {QStringLiteral("CbdCODIF"), pr("codif")},
                {QStringLiteral("CbdqTemp"), dv(qtd)},
                {QStringLiteral("CbdqBCprod"), dv(st.bcICMS)},
                {QStringLiteral("CbdvAliqProd"), dv(cide)},
                {QStringLiteral("CbdvCIDE"), cide > Currency() ? dv(st.bcICMS.percent(cide)) : QVariant(0)}});
    for (const char* col : {"CbdvBCICMS", "CbdvICMS", "CbdvBCICMSST", "CbdvICMSST", "CbdvBCICMSSTDest",
                            "CbdvICMSSTDest", "CbdvBCICMSSTCons", "CbdvICMSSTCons"})
        det.push_back({QLatin1String(col), 0});
    det.insert(det.end(), {{QStringLiteral("CbdUFcons"), QStringLiteral("0")},
                           {QStringLiteral("CbdclEnq"), QString()},
                           {QStringLiteral("CbdCNPJProd"), QString()},
                           {QStringLiteral("CbdcSelo"), QString()},
                           {QStringLiteral("CbdqSelo"), 0},
                           {QStringLiteral("CbdcEnq"), QString()}});
    for (const char* col : {"CbdvBC_imp", "CbdvDespAdu", "CbdvII", "CbdvIOF", "CbdvBC_issqn", "CbdvAliq", "CbdvISSQN"})
        det.push_back({QLatin1String(col), 0});
    det.insert(det.end(), {{QStringLiteral("CbdcMunFg_issqn"), QStringLiteral("999999999")},
                           {QStringLiteral("CbdcListServ"), QStringLiteral("0")},
                           {QStringLiteral("CbdnTipoItem"), QStringLiteral("0")},
                           {QStringLiteral("CbdinfAdProd"), QString()},
                           {QStringLiteral("CbdIndTot"), QStringLiteral("1")},
                           {QStringLiteral("CbdvOutro"), dv(it.ratdespesas)}});
    for (const char* col : {"CbdCilin", "CbdCMT", "CbdcCorDENATRAN", "CbdcSitTrib", "CbdxPed_item"})
        det.push_back({QLatin1String(col), QString()});
    lotes.adicionar(QStringLiteral("cbd001det"), chaves, det, s);

    const TributosReferenciados& ref = d.refTributos;
    // Decides in each tax step below between the figures worked out for the item and those of the
    // referenced invoice. It depends on the invoice and not on the item, so all rows of a batch
    // take the same branch.
    const bool comp = d.complementar();
    // 4. COFINS.
    if (!comp) {
        // The base is the item's total less its share of the discount: 100 with a share of 5 gives
        // 95. Freight, insurance and expenses stay out, unlike in the IPI base.
        st.vbcCOFINS = it.total - it.ratdesc;
        st.cstCOFINS = pr("tributacaoCOFINS");
    } else {
        st.vbcCOFINS = valor(ref.vBCCOFINS);
        st.cstCOFINS = ref.cstCOFINS.left(2);
    }
    // Base and code are put into st before this choice because CstPisCofinsIsento receives them
    // through it. An incoming invoice skips that call: unless it is complementary, its rate and
    // amount are cleared while base and code stay as set.
    if (!d.entrada())
        CstPisCofinsIsento(st, it, cfop);
    else if (!comp)
        st.pCOFINS = st.vCOFINS = Currency();
    // A complementary row is built from refTributos directly and not from st. The code is stored
    // as a number, so "01" becomes 1, and a blank or non-numeric code becomes 0.
    lotes.adicionar(QStringLiteral("cbd001detcofins"), chaves,
                    comp ? Colunas{{QStringLiteral("CbdCST_cofins"), ref.cstCOFINS.left(2).toInt()},
                                   {QStringLiteral("CbdvBC_cofins"), dv(valor(ref.vBCCOFINS))},
                                   {QStringLiteral("CbdpCOFINS"), dv(valor(ref.pCOFINS))},
                                   {QStringLiteral("CbdvCOFINS"), dv(valor(ref.vCOFINS))},
                                   {QStringLiteral("CbdqBCProd_cofins"), 0},
                                   {QStringLiteral("CbdvAliqProd_cofins"), 0}}
                         : Colunas{{QStringLiteral("CbdCST_cofins"), st.cstCOFINS.toInt()},
                                   {QStringLiteral("CbdvBC_cofins"), dv(st.vbcCOFINS)},
                                   {QStringLiteral("CbdpCOFINS"), dv(st.pCOFINS)},
                                   {QStringLiteral("CbdvCOFINS"), dv(st.vCOFINS)},
                                   {QStringLiteral("CbdqBCProd_cofins"), 0},
                                   {QStringLiteral("CbdvAliqProd_cofins"), 0}},
                    s);
    tot.cofins += st.vCOFINS;

    // 5. IPI: each item carries its own code.
    if (!comp) {
        // Neither branch below runs for an item with no rate and no taxed units. Without this
        // reset such an item would repeat the IPI of the one before it, both in its row and in the
        // total.
        st.vbcIPI = st.pIPI = st.vIPI = st.qUnidIPI = st.vUnidIPI = Currency();
        st.cstIPI = txtF(itens, l, "cstipi");
        // The percentage rate wins over the amount per unit; the unit figures are looked at only
        // when the rate is not above zero. Only the fields of the chosen method are filled, so the
        // row shows which of the two was used.
        if (it.aliquotaIPI > Currency()) {
            // Freight, expenses and insurance enter the base and the discount leaves it: total
            // 100, freight 8, expenses 2, insurance 1 and discount 5 give 106.
            st.vbcIPI = it.total + it.ratfrete + it.ratdespesas + it.ratseguro - it.ratdesc;
            st.pIPI = it.aliquotaIPI;
            st.vIPI = st.vbcIPI.percent(st.pIPI);
        } else if (valF(itens, l, "qUnidIPI") > Currency()) {
            st.qUnidIPI = valF(itens, l, "qUnidIPI");
            st.vUnidIPI = valF(itens, l, "vUnidIPI");
            // Tax by quantity needs no base: 12 units at 0.50 give 6.00, and the base and rate
            // columns stay zero.
            st.vIPI = st.qUnidIPI * st.vUnidIPI;
        }
        tot.ipi += st.vIPI;
        lotes.adicionar(QStringLiteral("cbd001detipi"), chaves,
                        {{QStringLiteral("CbdCST_IPI"), st.cstIPI},
                         {QStringLiteral("CbdvBC_IPI"), dv(st.vbcIPI)},
                         {QStringLiteral("CbdqUnid_IPI"), dv(st.qUnidIPI)},
                         {QStringLiteral("CbdvUnid_IPI"), dv(st.vUnidIPI)},
                         {QStringLiteral("CbdpIPI"), dv(st.pIPI)},
                         {QStringLiteral("CbdvIPI"), dv(st.vIPI)}},
                        s);
    } else {
        // Assigned on purpose and not added: every item passes here with the same referenced
        // amount, so for three items and an IPI of 20 a sum would report 60 instead of 20.
        tot.ipi = valor(ref.vIPI);
        lotes.adicionar(QStringLiteral("cbd001detipi"), chaves,
                        {{QStringLiteral("CbdCST_IPI"), ref.cstIPI.left(2)},
                         {QStringLiteral("CbdvBC_IPI"), dv(valor(ref.vBCIPI))},
                         {QStringLiteral("CbdqUnid_IPI"), 0},
                         {QStringLiteral("CbdvUnid_IPI"), 0},
                         {QStringLiteral("CbdpIPI"), dv(valor(ref.pIPI))},
                         {QStringLiteral("CbdvIPI"), dv(valor(ref.vIPI))}},
                        s);
    }

    // 6. ICMS.
    const QString origem = pr("origem").isEmpty() ? QStringLiteral("0") : pr("origem").left(1);
    // The leading "0" leaves the number unchanged and makes a blank product field read as 0: "3"
    // gives "03" and then 3, an empty field gives "0".
    const QString modo = QStringLiteral("0") + pr("modalidadeDetBaseCalcICMS").left(1);
    const QString modoST = QStringLiteral("0") + pr("modalidadedetBaseCalcICMsST").left(1);
    const bool simples = d.crt.startsWith(QLatin1Char('1'));
    // Matters for a Simples issuer, whose own ICMS base and amount are stored as 0 in any case.
    // With code "10" the ST base and amount are kept and the ICMS rate is zeroed; with other codes
    // the ST pair is zeroed and the rate stays. A normal issuer's figures are stored unchanged.
    const bool cod10 = it.tributacao == QLatin1String("10");
    Colunas icms;
    if (comp)
        icms = {{QStringLiteral("CbdCST"), (QStringLiteral("0") + ref.tributacao.left(3)).toInt()},
                {QStringLiteral("Cbdorig"), (QStringLiteral("0") + ref.origem.left(1)).toInt()},
                {QStringLiteral("CbdmodBC"), (QStringLiteral("0") + ref.modalidade.left(1)).toInt()},
                {QStringLiteral("CbdvBC"), dv(valor(ref.vBC))},
                {QStringLiteral("CbdpICMS"), dv(valor(ref.pICMS))},
                {QStringLiteral("CbdvICMS_icms"), dv(valor(ref.vICMS))},
                {QStringLiteral("CbdmodBCST"), (QStringLiteral("0") + ref.determinacao.left(1)).toInt()},
                {QStringLiteral("CbdpMVAST"), dv(valor(ref.MVAST))},
                {QStringLiteral("CbdpRedBCST"), dv(valor(ref.pRedST))},
                {QStringLiteral("CbdvBCST"), dv(valor(ref.vBCST))},
                {QStringLiteral("CbdpICMSST"), dv(valor(ref.pICMSST))},
                {QStringLiteral("CbdvICMSST_icms"), dv(valor(ref.vICMSST))},
                {QStringLiteral("CbdpRedBC"), dv(valor(ref.pRed))}};
    else
        icms = {{QStringLiteral("CbdCST"), it.tributacao.toInt()},
                {QStringLiteral("Cbdorig"), origem.toInt()},
                {QStringLiteral("CbdmodBC"), modo.toInt()},
                {QStringLiteral("CbdvBC"), !simples ? dv(st.bcICMS) : QVariant(0)},
                {QStringLiteral("CbdpICMS"), simples && cod10 ? QVariant(0) : dv(it.icms)},
                {QStringLiteral("CbdvICMS_icms"), !simples ? dv(st.TotalICMS) : QVariant(0)},
                {QStringLiteral("CbdmodBCST"), modoST.toInt()},
                {QStringLiteral("CbdpMVAST"), dv(it.mvast)},
                {QStringLiteral("CbdpRedBCST"), dv(it.percentualRedBaseCalcICMSST)},
                {QStringLiteral("CbdvBCST"), !simples || cod10 ? dv(st.bcICMSST) : QVariant(0)},
                {QStringLiteral("CbdpICMSST"), dv(it.icmsst)},
                {QStringLiteral("CbdvICMSST_icms"), !simples || cod10 ? dv(st.totalICMSST) : QVariant(0)},
                {QStringLiteral("CbdpRedBC"), dv(it.percentualRedBaseCalcICMS)}};
    // Appended after either branch, so the ordinary and the complementary row end with the same
    // zero columns.
    for (const char* col : {"CbdvBCSTRet", "CbdvICMSSTRet", "CbdpBCOp", "CbdUFST", "CbdvBCSTDest",
                            "CbdvICMSSTDest_icms", "CbdpCredSN", "CbdvCredICMSSN"})
        icms.push_back({QLatin1String(col), 0});
    lotes.adicionar(QStringLiteral("cbd001deticmsnormalst"), chaves, icms, s);

    // 7. A medicine's batch.
    if (pr("tipo").startsWith(QLatin1Char('3')))
        lotes.adicionar(QStringLiteral("cbd001detmed"), chaves,
                        {{QStringLiteral("CbdnLote"), txtF(itens, l, "lote")},
                         {QStringLiteral("CbdqLote"), qtd.toString(qtd.rounded(0) == qtd ? 0 : 2)},
                         {QStringLiteral("CbddFab"), itens.field(l, QStringLiteral("datafabricacao")).asDate()},
                         {QStringLiteral("CbddVal"), itens.field(l, QStringLiteral("vencimento")).asDate()},
                         {QStringLiteral("CbdvPMC"), 0}},
                        s);

    // 8. PIS.
    if (!comp) {
        // The PIS step repeats the COFINS one with its own fields. CstPisCofinsIsento is called a
        // second time because the PIS base and code reach st only now, after the COFINS row has
        // already been built.
        st.vbcPIS = it.total - it.ratdesc;
        st.cstPIS = pr("tributacaoPIS");
    } else {
        st.vbcPIS = valor(ref.vBCPIS);
        st.cstPIS = ref.cstPIS.left(2);
    }
    if (!d.entrada())
        CstPisCofinsIsento(st, it, cfop);
    else if (!comp)
        st.pPIS = st.vPIS = Currency();
    lotes.adicionar(QStringLiteral("cbd001detpis"), chaves,
                    comp ? Colunas{{QStringLiteral("CbdCST_pis"), ref.cstPIS.left(2).toInt()},
                                   {QStringLiteral("CbdvBC_pis"), dv(valor(ref.vBCPIS))},
                                   {QStringLiteral("CbdpPIS"), dv(valor(ref.pPis))},
                                   {QStringLiteral("CbdvPIS"), dv(valor(ref.vPIS))},
                                   {QStringLiteral("CbdqBCprod_pis"), 0},
                                   {QStringLiteral("CbdvAliqProd_pis"), 0}}
                         : Colunas{{QStringLiteral("CbdCST_pis"), st.cstPIS.toInt()},
                                   {QStringLiteral("CbdvBC_pis"), dv(st.vbcPIS)},
                                   {QStringLiteral("CbdpPIS"), dv(st.pPIS)},
                                   {QStringLiteral("CbdvPIS"), dv(st.vPIS)},
                                   {QStringLiteral("CbdqBCprod_pis"), 0},
                                   {QStringLiteral("CbdvAliqProd_pis"), 0}},
                    s);
    tot.pis += st.vPIS;
}

// The instalments: the work payments grouped by due date and kind, each group summed, cash left out;
// the freight shared by every group.
void gravarDuplicatas(Connection& c, const Sessao& s, const DadosNota& d, const EstadoEmissao& e)
{
    // The station's id picks out the work rows of this sale. Rows with the text 'Entrada' are left
    // out before grouping, and min(historico) picks one text for a group whose rows differ. The
    // ordering by due date and kind fixes how the instalments are numbered.
    const DataSet g = c.select(QStringLiteral("select vencimento, tipopagamento, min(historico) as historico, "
                                              "sum(valor) as valor from caixas where enderecoip=:e and "
                                              "historico<>'Entrada' group by vencimento, tipopagamento "
                                              "order by vencimento, tipopagamento"),
                               {{QStringLiteral("e"), s.estacao}});
    // The test on the number of groups keeps the division from running with zero; without groups
    // the loop below does not run either.
    Currency rateio;
    if (g.recordCount() > 0 && d.frete > Currency())
        rateio = d.frete / g.recordCount();
    // Counts only the instalments actually written: it moves on at the end of the loop, after the
    // cash groups were skipped, so the numbers have no gaps.
    int n = 1;
    for (int l = 0; l < g.recordCount(); ++l) {
        const QString tipo = txtF(g, l, "tipopagamento");
        if (tipo == QLatin1String("DH"))
            continue;
        const QString hist = txtF(g, l, "historico");
        // The name always ends in the running number, which keeps it unique within the invoice
        // even when texts repeat. As second instalment, kind "OU" gives "OUTROS 2" and a text
        // "Parcela" gives "Parcela2". The texts "*" and "Nota Fiscal" say nothing about the
        // payment, so the kind is used instead.
        QString dup;
        if (tipo == QLatin1String("OU"))
            dup = QStringLiteral("OUTROS ") + QString::number(n);
        else if (hist != QLatin1String("*") && hist != QLatin1String("Nota Fiscal"))
            dup = hist + QString::number(n);
        else
            dup = tipo + QString::number(n);
        inserirLinha(c, QStringLiteral("cbd001duplicatas"), chavesNota(s, e),
                     {{QStringLiteral("CbdnDup"), dup},
                      {QStringLiteral("CbddVenc"), g.field(l, QStringLiteral("vencimento")).asDate()},
                      {QStringLiteral("CbdvDup"), dv(valF(g, l, "valor") + rateio)}},
                     s);
        ++n;
    }
}

} // namespace

// Builds a one-row insert with bound values. The markers are named by position, so columns CbdnVol
// and CbdqVol give "(CbdnVol,CbdqVol) values (:p0,:p1)". Only the values are bound: table and
// column names go into the statement as text, so they must be names fixed in the code and never
// user input.
void inserir(Connection& c, const QString& tabela, const Colunas& colunas)
{
    QStringList nomes, marcas;
    Params params;
    params.reserve(colunas.size());
    for (size_t i = 0; i < colunas.size(); ++i) {
        nomes << colunas[i].first;
        const QString m = QStringLiteral("p") + QString::number(i);
        marcas << QLatin1Char(':') + m;
        params.push_back({m, colunas[i].second});
    }
    c.exec(QStringLiteral("insert into %1 (%2) values (%3)")
               .arg(tabela, nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
           params);
}

// Expects the sale's rows in vendas and caixas under s.estacao, with the taxes already stamped. No
// transaction is opened or committed here, so undoing the rows of a run that failed midway rests
// with the caller. Near the end, crmovclientes is touched only when documento is not 0, and
// AjustaCsosnNFe is called only for a crt starting with "1". The queue row's status is "N" when
// the parameter previsualizarnfe is "N", and "V" otherwise.
void escreverFilaNFe(Connection& c, const Sessao& s, const Parametros& p, const DadosNota& d, const EstadoEmissao& e0)
{
    // A copy, so that the payment form, the first character of indPag, is set for this write only
    // and the caller's state stays as it was.
    EstadoEmissao e = e0;
    e.FormaPagamento = d.indPag.left(1);
    // 1. and 2.
    gravarCbd001(c, s, p, d, e);
    // 3. The items, as the work rows stand after stamping.
    const DataSet itens = c.select(QStringLiteral("select * from vendas where cancelado='N' and id=:e order by inc"),
                                   {{QStringLiteral("e"), s.estacao}});
    // The items' products, read once.
    QMap<QString, DataSet> produtos;
    {
        // Fetches in one query every product named by the station's rows, instead of one query for
        // each item. Cancelled rows are not filtered out here; they only add products that no item
        // asks for.
        const DataSet todos =
            c.select(QStringLiteral("select * from %1 where codigofilial=:f and codigo in (select codigo from vendas "
                                    "where id=:e)")
                         .arg(s.tabelaDeProdutos()),
                     {{QStringLiteral("f"), s.filial}, {QStringLiteral("e"), s.estacao}});
        for (int l = 0; l < todos.recordCount(); ++l) {
            // Each product is cut out into a set of its own with the same fields, because
            // gravarItem always reads row 0. Should a code come up twice, the later row replaces
            // the earlier one in the map.
            DataSet um(todos.fields());
            std::vector<QVariant> linha;
            for (int f = 0; f < todos.fieldCount(); ++f)
                linha.push_back(todos.value(l, f));
            um.appendRow(std::move(linha));
            produtos.insert(todos.field(l, QStringLiteral("codigo")).asString(), um);
        }
    }
    // These three live outside the loop on purpose: lotes must gather the rows of all items before
    // it writes, and tot must sum over them. Items are numbered l + 1 over the rows that are not
    // cancelled, so five rows with one cancelled give the numbers 1 to 4.
    EstadoImpostos st;
    Totais tot;
    Lotes lotes;
    for (int l = 0; l < itens.recordCount(); ++l)
        gravarItem(lotes, produtos, s, p, d, e, itens, l, l + 1, st, tot);
    // Has to wait until the loop is over, since each table gets a single statement holding the
    // rows of all items.
    lotes.gravar(c);
    // 4.
    gravarDuplicatas(c, s, d, e);
    // The row is written with an empty seal number, so the table has an entry for every invoice.
    // cbd001procref below is treated the same way, while cbd001nref gets a row only when there is
    // a referenced key.
    inserirLinha(c, QStringLiteral("cbd001lacres"), chavesNota(s, e), {{QStringLiteral("CbdnLacre"), QString()}}, s);
    if (!d.refChave.isEmpty())
        inserirLinha(c, QStringLiteral("cbd001nref"), chavesNota(s, e),
                     {{QStringLiteral("CbdrefNFe"), d.refChave},
                      {QStringLiteral("CbdcUF_refNFE"),
                       QStringLiteral("0") + codigoMunicipio(c, QStringLiteral("E"), QString(), d.refUF)},
                      {QStringLiteral("CbdAAMM"), d.refAnoMes},
                      {QStringLiteral("CbdCNPJ"), d.refCNPJ},
                      {QStringLiteral("Cbdmod_refNFE"), d.refModelo},
                      {QStringLiteral("Cbdserie_refNFE"), d.refSerie},
                      {QStringLiteral("CbdnNF_refNFE"), d.refNumero},
                      {QStringLiteral("CbdIE_refNFP"), QString()},
                      {QStringLiteral("CbdRefCte"), QString()},
                      {QStringLiteral("CbdnECF_refECF"), QStringLiteral("0")},
                      {QStringLiteral("CbdnCOO_refECF"), QStringLiteral("0")},
                      {QStringLiteral("CbdCPF"), QString()},
                      {QStringLiteral("Cbdmod_refECF"), QString()}},
                     s);
    inserirLinha(c, QStringLiteral("cbd001procref"), chavesNota(s, e),
                 {{QStringLiteral("CbdnProc"), QString()}, {QStringLiteral("CbdindProc"), QStringLiteral("0")}}, s);
    // The volume is typed text: " 3 " is stored as 3, but text that is not purely a number, such
    // as "3 CX", is stored as 0. The invoice number serves as the volume's number.
    inserirLinha(c, QStringLiteral("cbd001vol"), chavesNota(s, e),
                 {{QStringLiteral("CbdnVol"), e.NotaFiscalNumero},
                  {QStringLiteral("CbdqVol"), d.volume.trimmed().toInt()},
                  {QStringLiteral("Cbdesp"), d.especie},
                  {QStringLiteral("Cbdmarca"), d.marca},
                  {QStringLiteral("CbdpesoL_transp"), dv(d.pesoLiquido)},
                  {QStringLiteral("CbdpesoB_transp"), dv(d.pesoBruto)}},
                 s);
    // 5. The header's totals.
    Currency acrescimo = tot.ipi;
    // An ordinary invoice adds only the IPI summed over its items. A complementary one adds its
    // amounts and the referenced ST and IPI: gross and discount 0, freight 10, expenses 5, ST 20
    // and IPI 8 give 43.
    if (d.complementar())
        acrescimo =
            d.bruto - d.desconto + d.frete + d.despesas + valor(d.refTributos.vICMSST) + valor(d.refTributos.vIPI);
    // The three tax totals are replaced, but CbdvNF is raised from the value the header was
    // inserted with: 1000.00 and an increase of 50.00 give 1050.00. It must therefore run exactly
    // once for each header row, after the last item, and before the queue row makes the invoice
    // visible.
    c.exec(QStringLiteral("update cbd001 set CbdvCOFINS_ttlnfe=:c, CbdvPIS_ttlnfe=:p, CbdvIPI_ttlnfe=:i, "
                          "CbdvNF=CbdvNF+:a where CbdEmpCodigo=:f and CbdNtfSerie=:s and CbdNtfNumero=:n "
                          "and CbdCodigoFilial=:f"),
           {{QStringLiteral("c"), dv(tot.cofins)},
            {QStringLiteral("p"), dv(tot.pis)},
            {QStringLiteral("i"), dv(tot.ipi)},
            {QStringLiteral("a"), dv(acrescimo)},
            {QStringLiteral("f"), s.filial},
            {QStringLiteral("s"), e.NotaFiscalSerie},
            {QStringLiteral("n"), e.NotaFiscalNumero}});
    // 6. The sale's instalments.
    if (d.documento != 0)
        c.exec(QStringLiteral("update crmovclientes set nfe=:n where documento=:d"),
               {{QStringLiteral("n"), e.NotaFiscalNumero}, {QStringLiteral("d"), d.documento}});
    // 7.
    if (d.crt.startsWith(QLatin1Char('1')))
        AjustaCsosnNFe(c, e.NotaFiscalSerie, e.NotaFiscalNumero, s.filial);
    // 8. The queue row, last: the emitter sees a whole invoice or none.
    inserirLinha(c, QStringLiteral("nfe012"), chavesNota(s, e),
                 {{QStringLiteral("CbdAcao"), QStringLiteral("E")},
                  {QStringLiteral("CbdProcStatus"), p.cf.letra(QStringLiteral("previsualizarnfe")) == QLatin1String("N")
                                                        ? QStringLiteral("N")
                                                        : QStringLiteral("V")},
                  {QStringLiteral("CbdSituacao"), 0}},
                 s);
}

} // namespace notas
