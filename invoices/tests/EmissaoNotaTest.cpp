// The issue of an invoice through the rows it leaves: the three numbering roads (and the numbers the
// NF-e queue holds in processing), the issued-invoice register and items, the goods receipt of an
// entry invoice, the NF-e queue rows of a fixture invoice column by column, the links to the records
// it came from, the clearing of a re-issued number, and a failure at each step leaving nothing.

#include "invoices/EmissaoNota.h"
#include "invoices/ImpostosNota.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

#include <QMap>

#include <algorithm>
#include <thread>

namespace emissao_nota_test {

using namespace notas;

// Builds amounts from decimal text, so the fixture and the expected totals involve no
// floating-point rounding.
Currency m(const char* t)
{
    return Currency::fromString(QString::fromLatin1(t));
}

// Holds a complete invoice ready to be issued: the database rows, the session s, the parameters p
// and the screen data d. Tests that loop over cases call SetUp again for each case, so it must
// rebuild everything a case may have changed and must be repeatable on a filled database.
class EmissaoNotaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both the source tables and the tables the issue writes are emptied, so the tests can
        // count rows or compare entire tables. The customers are not among them; the test that
        // needs one deletes and inserts it itself.
        testkit::clearTables({"vendas",
                              "caixas",
                              "caixa",
                              "caixaarquivo",
                              "contdocs",
                              "serienf",
                              "configfinanc",
                              "filiais",
                              "produtos",
                              "contnfsaida",
                              "vendanf",
                              "cbd001",
                              "cbd001det",
                              "cbd001detcofins",
                              "cbd001detipi",
                              "cbd001deticmsnormalst",
                              "cbd001detmed",
                              "cbd001detpis",
                              "cbd001duplicatas",
                              "cbd001lacres",
                              "cbd001nref",
                              "cbd001procref",
                              "cbd001vol",
                              "nfe012",
                              "moventradas",
                              "entradas",
                              "crmovclientes",
                              "acerto",
                              "contdevolucao"});
        // The city table is not cleared, so this one row is replaced to make the repeated SetUp
        // possible. Its number and state code reappear in the queue header as 2611606 and 26.
        c.exec("delete from tab_municipios where id=2611606");
        c.exec("insert into tab_municipios (id, nome, iduf) values (2611606, 'RECIFE', 26)");
        // These starting counters explain the expected results: 500 is the branch's last invoice
        // number and 10 the last form seal. The CSLL rate of 1 gives the 1.20 withheld on products
        // worth 120.00.
        c.exec("insert into configfinanc (codigofilial, EmitirNF_e, emissornfe, previsualizarnfe, fatultnumnf, "
               "ultimoselonf, iss, CSLL, pis, BCICMSProduto, modeloDocFiscal, especieNF, serieNF) values "
               "('00001', 'S', '1', 'N', 500, 10, 2, 1, 0.65, 'S', '55', 'NF', '001')");
        c.exec("insert into filiais (codigofilial, empresa, fantasia, cnpj, endereco, numero, complemento, bairro, "
               "cidade, estado, cep, telefone1, telefone3, inscricao, inscricaomunicipal, cnae, crt) values "
               "('00001', 'LOJA MODELO LTDA', 'LOJA MODELO', '11222333000144', 'RUA DA LOJA', '100', 'SALA 2', "
               "'CENTRO', 'RECIFE', 'PE', '50000000', '8133334444', '81 3333 5555', '0123456', '987', '4711302', "
               "'3')");
        // The counter holds the last number used, so the next invoice of this series is 121.
        c.exec("insert into serienf (serie, descricao, sequencial, codigofilial) values ('001', 'PRIMEIRA', 120, "
               "'00001')");
        // The two products differ where the item rows do. The type "3 - Medicamento" brings a row
        // in cbd001detmed, and the complement "ACO" is appended to the first name. The second has
        // no complement, which leaves a trailing space after "REMEDIO". Its bar code "123" is too
        // short and is blanked.
        c.exec("insert into produtos (codigo, codigofilial, descricao, ncm, ncmespecie, nbm, tipo, tributacaoPIS, "
               "tributacaoCOFINS, origem, modalidadeDetBaseCalcICMS, modalidadedetBaseCalcICMsST, "
               "complementodescricao, cide, cprodanp, codif, codigobarras, grupo, subgrupo) values "
               "('1', '00001', 'PARAFUSO', '73181500', '00', '73181', '0 - Produto', '01', '01', '0', '3', '4', "
               "'ACO', 0, '', '', '7891234567890', 'FERRAGENS', 'FIXACAO'), "
               "('2', '00001', 'REMEDIO', '30049099', '00', '', '3 - Medicamento', '01', '01', '1', '0', '0', '', 0, "
               "'', '', '123', 'FARMACIA', 'GERAL')");
        // The fixture invoice: an item under tax substitution (code 10), a medicine, cash and two
        // instalments, a carrier, freight of 30.00.
        c.exec("insert into vendas (id, codigo, produto, quantidade, preco, total, icms, icmsst, mvast, tributacao, "
               "cfop, pis, cofins, cstpis, cstcofins, codigobarras, unidade, cancelado, cstipi, aliquotaIPI, lote, "
               "datafabricacao, vencimento, nrcontrole, codigofilial) values "
               "('EST1', '1', 'PARAFUSO', 2, 50, 100, 18, 18, 40, '10', '5.102', 1.65, 7.6, '01', '01', "
               "'7891234567890', 'UN', 'N', '50', 0, '', null, null, 1, '00001'), "
               "('EST1', '2', 'REMEDIO', 1, 20, 20, 0, 0, 0, '60', '5.405', 1.65, 7.6, '01', '01', '123', '', 'N', "
               "'99', 0, 'L1', '2026-01-10', '2027-06-30', 2, '00001')");
        // Three payment rows of 50, 40 and 40. The expected instalments of 50.00 fit the freight
        // being shared equally among the three rows: 30.00 / 3 = 10.00, added to 40.00.
        c.exec("insert into caixas (EnderecoIP, documento, tipopagamento, valor, vencimento, historico) values "
               "('EST1', 0, 'DH', 50, '2026-12-14', '*'), ('EST1', 0, 'CR', 40, '2026-12-24', 'Nota Fiscal'), "
               "('EST1', 0, 'CR', 40, '2027-01-23', 'Nota Fiscal')");
        // Another workstation's work rows are never touched.
        c.exec(
            "insert into vendas (id, codigo, quantidade, preco, total, cancelado) values ('EST2', '1', 1, 5, 5, 'N')");
        // The parameters are a copy of the configuration row, so they can be read only after the
        // insert above, and a test that updates that row has to call this again.
        recarregarParametros();
        // Starts from an empty structure, since fields set by a previous case, such as reimitida
        // or documento, are not all assigned below and would otherwise carry over.
        d = DadosNota{};
        s.filial = "00001";
        s.operador = "ANA";
        // The workstation name is the key of the work rows in vendas and caixas; it must equal the
        // id used in the inserts above.
        s.estacao = "EST1";
        s.data = QDate(2026, 12, 14);
        s.matriz = true;
        s.tabelaProdutos = "produtos";
        // These are the texts as the screen shows them, a code followed by a description. The
        // issue stores the code part: 1 for the type, 55 for the model, 5.102 for the CFOP. The
        // series "001  - PRIMEIRA" becomes 1 in the register and in the queue.
        d.tipo = "1-Saida";
        d.modeloNF = "55 - NF_e Nota Fiscal Eletronica";
        d.serie = "001  - PRIMEIRA";
        d.numeroTela = "121";
        d.crt = "3 - Regime Normal.";
        d.tipoEmissao = "1-Normal";
        d.finalidade = "1 - Normal";
        d.situacaoNF = "00 - Documento Regular";
        d.indPag = "1 - A prazo";
        d.cfop = "5.102 - VENDA DE MERCADORIA";
        d.layout = "1 - Retrato";
        d.modeloPapel = "1-Padrão carta";
        d.infoComplementar = "3    -   OBRIGADO";
        d.obs = "ENTREGAR PELA MANHA";
        d.natureza = "Venda";
        d.geraIcms = true;
        d.emissao = QDate(2026, 12, 14);
        d.saida = QDate(2026, 12, 15);
        d.imprimirSaida = true;
        // One more than the last seal in the configuration row, which matches the 11 expected in
        // the register.
        d.numeroSelo = "11";
        d.operador = "ANA";
        d.nome = "MERCADINHO BOM";
        d.cnpjCpf = "12345678000190";
        d.endereco = "RUA A";
        d.numero = "10";
        d.bairro = "CENTRO";
        d.cep = "50100000";
        d.municipio = "RECIFE";
        d.estado = "PE";
        d.fone = "8133330000";
        d.inscricao = "123456";
        d.email = "a@b.com";
        d.codCliente = "7";
        // Products of 100 and 20 make 120.00, and with the freight of 30.00 the net is 150.00. The
        // 9.00 of substitution tax is left out on purpose: the issue has to add it and reach
        // 159.00.
        d.bruto = m("120");
        d.desconto = m("0");
        d.liquido = m("150");
        d.frete = m("30");
        d.tipoFrete = "0 - Por conta do emitente";
        d.transportadora = {3, "TRANSLOG", "99888777000166", "", "RECIFE", "PE"};
        d.cfopTransp = "5.353";
        d.endTransp = "AV NORTE";
        d.cidTransp = "RECIFE";
        d.ufPlaca = "PE";
        d.inscricaoT = "555";
        d.placa = "ABC1234";
        d.antt = "RNTC1";
        d.especie = "CAIXA";
        d.marca = "LOJA";
        d.volume = "2";
        d.qtdVolume = "3";
        d.pesoBruto = m("12.5");
        d.pesoLiquido = m("11");
        d.horaSaida = "10:30";
        // Spreads the freight over the work rows in proportion to their totals: 30 x 100 / 120 =
        // 25.00 and 30 x 20 / 120 = 5.00. It comes last because it needs the inserted items and
        // the amounts in d, and the ICMS base of the first item depends on its 25.00.
        RatearValores(c, "EST1", {d.bruto, d.desconto, d.frete, d.seguro, d.despesas});
    }
    // The hook is global and captures variables of the test that set it; leaving it in place would
    // let a later issue call into a test that has ended.
    void TearDown() override { definirPassoEmissaoParaTestes({}); }
    void recarregarParametros()
    {
        p.cf = LinhaParametros(c.select("select * from configfinanc where codigofilial='00001'"));
    }
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }

public:
    // These members are public because one test adjusts the fixture through lambdas that receive
    // an EmissaoNotaTest reference, which protected access from the derived test class does not
    // allow.
    Connection& c = testkit::db();
    Sessao s;
    Parametros p;
    DadosNota d;
};

// Every column of a table's rows but the row key, in insert order: "column=value|...".
QStringList colunas(Connection& c, const QString& tabela, const QString& ordem = QStringLiteral("inc"))
{
    // Selecting all columns means that a column added to a table also shows up in the comparison.
    // The order makes the result repeatable, and inc itself is left out because its value depends
    // on earlier inserts.
    const DataSet ds = c.select(QStringLiteral("select * from %1 order by %2").arg(tabela, ordem));
    QStringList r;
    for (int l = 0; l < ds.recordCount(); ++l) {
        QStringList cols;
        for (int f = 0; f < ds.fieldCount(); ++f)
            if (ds.fieldInfo(f).name != QLatin1String("inc"))
                cols << ds.fieldInfo(f).name + QLatin1Char('=') + ds.value(l, f).toString();
        r << cols.join(QLatin1Char('|'));
    }
    return r;
}

TEST_F(EmissaoNotaTest, NotaDoExemploColunaPorColuna)
{
    // The outcome comes back in one structure: emitida tells whether the invoice was issued,
    // recusa holds the reason when it was not, and estado carries the number, the series and the
    // recalculated net total.
    const ResultadoEmissao r = emitirNota(c, s, p, d);
    ASSERT_TRUE(r.emitida) << r.recusa.toStdString();
    EXPECT_EQ(r.estado.NotaFiscalNumero, "121");
    EXPECT_EQ(r.estado.NotaFiscalSerie, "1");
    // The net total raised by the ST is the issue's; the invoice's own value is left as it was.
    EXPECT_EQ(r.estado.liquido, m("159"));
    EXPECT_EQ(d.liquido, m("150"));
    // The tax figures can be followed from the first item. Its base is 100 plus 25 of freight,
    // 125.00, and 18% of that is 22.50. The margin of 40% raises the base to 175.00; 18% gives
    // 31.50, less 22.50 leaves 9.00 of ST. The second item has situation 60 and adds no ICMS, so
    // the invoice totals 150 + 9 = 159.00.
    const struct {
        const char* tabela;
        // PIS and COFINS use the product value without freight: 1.65% of 100 and of 20 gives 1.65
        // + 0.33 = 1.98, and 7.6% gives 7.60 + 1.52 = 9.12. In the queue header CbdvNF has the
        // 159.00 with ST, while CbdvOrig and CbdvLiq stay at 150.00.
        QStringList linhas;
    } esperado[] = {
        {"contnfsaida",
         {"notafiscal=121|documento=0|codigofilial=00001|cfop=5.102|totalnf=159.0000|basecalculo=125.0000|totalicms=22.5000|basecalculoICMSST=175.0000|totalICMSST=9.0000|TotalProduto=120.0000|totalfrete=30.0000|totalseguro=0.0000|totaldesconto=0.0000|basecalculoipi=0.0000|totalipi=0.0000|despesasacessorias=0.0000|data=2026-12-14|dataemissao=2026-12-14|operador=ANA|codcliente=7|cliente=MERCADINHO BOM|cnpjcpf=12345678000190|endereco=RUA A 10|bairro=CENTRO|cidade=RECIFE|cep=50100000|estado=PE|telefone=8133330000|email= |inscricao=123456|total=120.0000|desconto=0.0000|liquido=159.0000|transportadora=TRANSLOG|placa=ABC1234|inscricaotr=555|cnpjcpftr=|obs=ENTREGAR PELA MANHA|tipofrete=0|pesobruto=12.500|volumes=2|quantidadevolume=3|especievolume=CAIXA|marca=LOJA|numero=121|tipo=1|tipoemissao=1|finalidade=1|codfornecedor=0|situacaonf=00|selofiscal=11|cfoptransportador=5.353|codigoANTT=RNTC1|totalICMSfrete=0.0000|serie=1|nrefcuf=|nrefaamm=|nrefcnpj=|nrefmodelo=|nrefserie=|nrefnnf=|nrefnfe=|modelodocfiscal=55|idinfocomplementar=3|exportarfiscal=S|chave_nfe="}},
        {"cbd001",
         {"CbdEmpCodigo=00001|CbdNtfNumero=121|CbdNtfSerie=1|CbdUsuImpPadrao=|CbdcUF=26|CbdnatOp=VENDA|CbdindPag=1|Cbdmod=55|CbddEmi=2026-12-14|CbddSaiEnt=2026-12-15|CbdhrSaiEnt=10:30:00.000|CbdtpNf=1|CbdcMunFg=2611606|CbdtpImp=1|CbdtpEmis=1|CbdfinNFe=1|CbdCNPJ_emit=11222333000144|CbdCPF_emit=|CbdxNome=LOJA MODELO LTDA|CbdxFant=LOJA MODELO|CbdxLgr=RUA DA LOJA|Cbdnro=100|CbdxCpl=SALA 2|CbdxBairro=CENTRO|CbdcMun=2611606|CbdxMun=RECIFE|CbdUF=PE|CbdCEP=50000000|CbdcPais=1058|CbdxPais=BRASIL|Cbdfone=8133334444|CbdIE=0123456|CbdIEST=|CbdIM=987|CbdCNAE=4711302|CbdCNPJ_dest=12345678000190|CbdCPF_dest=|CbdxNome_dest=MERCADINHO BOM|CbdxLgr_dest=RUA A|CbdxEmail_dest=a@b.com|Cbdnro_dest=10|CbdxCpl_dest=|CbdxBairro_dest=CENTRO|CbdcMun_dest=2611606|CbdxMun_dest=RECIFE|CbdUF_dest=PE|CbdCEP_dest=50100000|CbdcPais_dest=1058|CbdxPais_dest=BRASIL|Cbdfone_dest=8133330000|CbdIE_dest=123456|CbdISUF=|CbdCNPJ_ret=|CbdxLgr_ret=|Cbdnro_ret=|CbdxCpl_ret=|CbdxBairro_ret=|CbdcMun_ret=0|CbdxMun_ret=|CbdUF_ret=|CbdCNPJ_entr=12345678000190|CbdxLgr_entr=|Cbdnro_entr=|CbdxBairro_entr=|CbdcMun_entr=2611606|CbdxMun_entr=|CbdUF_entr=PE|CbdvBC_ttlnfe=125.0000|CbdvICMS_ttlnfe=22.5000|CbdvBCST_ttlnfe=175.0000|CbdvST_ttlnfe=9.0000|CbdvProd_ttlnfe=120.0000|CbdvFrete_ttlnfe=30.0000|CbdvSeg_ttlnfe=0.0000|CbdvDesc_ttlnfe=0.0000|CbdvII_ttlnfe=0.0000|CbdvIPI_ttlnfe=0.0000|CbdvPIS_ttlnfe=1.9800|CbdvCOFINS_ttlnfe=9.1200|CbdvOutro=0.0000|CbdvNF=159.0000|CbdvServ=0.0000|CbdvBC_ttlnfe_iss=0.0000|CbdvISS=0.0000|CbdvPIS_servttlnfe=0.0000|CbdvCOFINS_servttlnfe=0.0000|CbdvRetPIS=0.0000|CbdvRetCOFINS_servttlnfe=0.0000|CbdvRetCSLL=1.2000|CbdvBCIRRF=0.0000|CbdvIRRF=0.0000|CbdvBCRetPrev=0.0000|CbdvRetPrev=0.0000|CbdmodFrete=0|CbdCNPJ_transp=99888777000166|CbdCPF_transp=|CbdxNome_transp=TRANSLOG|CbdIE_transp=555|CbdxEnder=AV NORTE|CbdxMun_transp=RECIFE|CbdUF_transp=PE|CbdvServ_transp=30.0000|CbdvBCRet=30.0000|CbdpICMSRet=0.0000|CbdvICMSRet=0.0000|CbdCFOP_transp=5353|CbdcMunFG_transp=2611606|Cbdplaca=ABC1234|CbdUF_veictransp=PE|CbdRNTC=RNTC1|CbdnFat=|CbdvOrig=150.0000|CbdvDesc_cob=0.0000|CbdvLiq=150.0000|CbdinfAdFisco=|CbdinfCpl=ENTREGAR PELA MANHA|CbdUFEmbarq=PE|CbdxLocEmbarq=RECIFE|CbdxNEmp=|CbdxPed=|CbdxCont=|CbdxCpl_entr=|CbdFax=8133335555|CbdCRT=3|CbdEmail_dest=|CbdVagao=|CbdBalsa=|CbdCPF_ret=|CbdCPF_entr=|CbdCodigoFilial=00001"}},
        {"cbd001det",
         {"CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnItem=1|CbdcProd=1|CbdcEAN=7891234567890|CbdxProd=PARAFUSO ACO|CbdNCM=73181500|CbdEXTIPI=731|Cbdgenero=73|CbdCFOP=5102|CbduCOM=UN|CbdqCOM=2.0000|CbdvUnCom=50.0000|CbdvProd=100.0000|CbdcEANTrib=7891234567890|CbduTrib=UN|CbdqTrib=2.0000|CbdvUnTrib=50.0000|CbdvFrete=25.0000|CbdvSeg=0.0000|CbdvDesc=0.0000|CbdtpOp=0|Cbdchassi=|CbdcCor=|CbdxCor=|Cbdpot=|CbdCM3=|CbdPesoL=|CbdPesoB=|CbdnSerie=|CbdtpComb=|CbdnMotor=|CbdCMKG=|Cbddist=|CbdRENAVAM=|CbdanoMod=0|CbdanoFab=0|CbdtpPint=|CbdtpVeic=0|CbdespVeic=0|CbdVIN=|CbdcondVeic=0|CbdcMod=0|CbdcProdANP=0|CbdCODIF=|CbdqTemp=2.0000|CbdqBCprod=125.0000|CbdvAliqProd=0.0000|CbdvCIDE=0.0000|CbdvBCICMS=0.0000|CbdvICMS=0.0000|CbdvBCICMSST=0.0000|CbdvICMSST=0.0000|CbdvBCICMSSTDest=0.0000|CbdvICMSSTDest=0.0000|CbdvBCICMSSTCons=0.0000|CbdvICMSSTCons=0.0000|CbdUFcons=0|CbdclEnq=|CbdCNPJProd=|CbdcSelo=|CbdqSelo=0.0000|CbdcEnq=|CbdvBC_imp=0.0000|CbdvDespAdu=0.0000|CbdvII=0.0000|CbdvIOF=0.0000|CbdvBC_issqn=0.0000|CbdvAliq=0.0000|CbdvISSQN=0.0000|CbdcMunFg_issqn=999999999|CbdcListServ=0|CbdnTipoItem=0|CbdinfAdProd=|CbdIndTot=1|CbdvOutro=0.0000|CbdCilin=|CbdCMT=|CbdcCorDENATRAN=|CbdcSitTrib=|CbdxPed_item=|CbdCodigoFilial=00001",
          "CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnItem=2|CbdcProd=2|CbdcEAN=|CbdxProd=REMEDIO |CbdNCM=30049099|CbdEXTIPI=|Cbdgenero=30|CbdCFOP=5405|CbduCOM=UND|CbdqCOM=1.0000|CbdvUnCom=20.0000|CbdvProd=20.0000|CbdcEANTrib=|CbduTrib=UND|CbdqTrib=1.0000|CbdvUnTrib=20.0000|CbdvFrete=5.0000|CbdvSeg=0.0000|CbdvDesc=0.0000|CbdtpOp=0|Cbdchassi=|CbdcCor=|CbdxCor=|Cbdpot=|CbdCM3=|CbdPesoL=|CbdPesoB=|CbdnSerie=|CbdtpComb=|CbdnMotor=|CbdCMKG=|Cbddist=|CbdRENAVAM=|CbdanoMod=0|CbdanoFab=0|CbdtpPint=|CbdtpVeic=0|CbdespVeic=0|CbdVIN=|CbdcondVeic=0|CbdcMod=0|CbdcProdANP=0|CbdCODIF=|CbdqTemp=1.0000|CbdqBCprod=0.0000|CbdvAliqProd=0.0000|CbdvCIDE=0.0000|CbdvBCICMS=0.0000|CbdvICMS=0.0000|CbdvBCICMSST=0.0000|CbdvICMSST=0.0000|CbdvBCICMSSTDest=0.0000|CbdvICMSSTDest=0.0000|CbdvBCICMSSTCons=0.0000|CbdvICMSSTCons=0.0000|CbdUFcons=0|CbdclEnq=|CbdCNPJProd=|CbdcSelo=|CbdqSelo=0.0000|CbdcEnq=|CbdvBC_imp=0.0000|CbdvDespAdu=0.0000|CbdvII=0.0000|CbdvIOF=0.0000|CbdvBC_issqn=0.0000|CbdvAliq=0.0000|CbdvISSQN=0.0000|CbdcMunFg_issqn=999999999|CbdcListServ=0|CbdnTipoItem=0|CbdinfAdProd=|CbdIndTot=1|CbdvOutro=0.0000|CbdCilin=|CbdCMT=|CbdcCorDENATRAN=|CbdcSitTrib=|CbdxPed_item=|CbdCodigoFilial=00001"}},
        {"cbd001detcofins",
         {"CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnItem=1|CbdCST_cofins=1|CbdvBC_cofins=100.0000|CbdpCOFINS=7.6000|CbdvCOFINS=7.6000|CbdqBCProd_cofins=0.0000|CbdvAliqProd_cofins=0.0000|CbdCodigoFilial=00001",
          "CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnItem=2|CbdCST_cofins=1|CbdvBC_cofins=20.0000|CbdpCOFINS=7.6000|CbdvCOFINS=1.5200|CbdqBCProd_cofins=0.0000|CbdvAliqProd_cofins=0.0000|CbdCodigoFilial=00001"}},
        {"cbd001detipi",
         {"CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnItem=1|CbdCST_IPI=50|CbdvBC_IPI=0.0000|CbdqUnid_IPI=0.0000|CbdvUnid_IPI=0.0000|CbdpIPI=0.0000|CbdvIPI=0.0000|CbdCodigoFilial=00001",
          "CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnItem=2|CbdCST_IPI=99|CbdvBC_IPI=0.0000|CbdqUnid_IPI=0.0000|CbdvUnid_IPI=0.0000|CbdpIPI=0.0000|CbdvIPI=0.0000|CbdCodigoFilial=00001"}},
        {"cbd001deticmsnormalst",
         {"CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnItem=1|CbdCST=10|Cbdorig=0|CbdmodBC=3|CbdvBC=125.0000|CbdpICMS=18.0000|CbdvICMS_icms=22.5000|CbdmodBCST=4|CbdpMVAST=40.0000|CbdpRedBCST=0.0000|CbdvBCST=175.0000|CbdpICMSST=18.0000|CbdvICMSST_icms=9.0000|CbdpRedBC=0.0000|CbdvBCSTRet=0.0000|CbdvICMSSTRet=0.0000|CbdpBCOp=0.0000|CbdUFST=0|CbdvBCSTDest=0.0000|CbdvICMSSTDest_icms=0.0000|CbdpCredSN=0.0000|CbdvCredICMSSN=0.0000|CbdCodigoFilial=00001", "CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnItem=2|CbdCST=60|Cbdorig=1|CbdmodBC=0|CbdvBC=0.0000|CbdpICMS=0.0000|CbdvICMS_icms=0.0000|CbdmodBCST=0|CbdpMVAST=0.0000|CbdpRedBCST=0.0000|CbdvBCST=0.0000|CbdpICMSST=0.0000|CbdvICMSST_icms=0.0000|CbdpRedBC=0.0000|CbdvBCSTRet=0.0000|CbdvICMSSTRet=0.0000|CbdpBCOp=0.0000|CbdUFST=0|CbdvBCSTDest=0.0000|CbdvICMSSTDest_icms=0.0000|CbdpCredSN=0.0000|CbdvCredICMSSN=0.0000|CbdCodigoFilial=00001"}},
        {"cbd001detmed",
         {"CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnItem=2|CbdnLote=L1|CbdqLote=1|CbddFab=2026-01-10|CbddVal=2027-06-30|CbdvPMC=0.0000|CbdCodigoFilial=00001"}},
        {"cbd001detpis",
         {"CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnItem=1|CbdCST_pis=1|CbdvBC_pis=100.0000|CbdpPIS=1.6500|CbdvPIS=1.6500|CbdqBCprod_pis=0.0000|CbdvAliqProd_pis=0.0000|CbdCodigoFilial=00001",
          "CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnItem=2|CbdCST_pis=1|CbdvBC_pis=20.0000|CbdpPIS=1.6500|CbdvPIS=0.3300|CbdqBCprod_pis=0.0000|CbdvAliqProd_pis=0.0000|CbdCodigoFilial=00001"}},
        {"cbd001duplicatas",
         {"CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnDup=CR1|CbddVenc=2026-12-24|CbdvDup=50.0000|CbdCodigoFilial=00001",
          "CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnDup=CR2|CbddVenc=2027-01-23|CbdvDup=50.0000|CbdCodigoFilial=00001"}},
        {"cbd001lacres", {"CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnLacre=|CbdCodigoFilial=00001"}},
        {"cbd001procref",
         {"CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnProc=|CbdindProc=0|CbdCodigoFilial=00001"}},
        {"cbd001vol",
         {"CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdnVol=121|CbdqVol=2|Cbdesp=CAIXA|Cbdmarca=LOJA|CbdpesoL_transp=11.000|CbdpesoB_transp=12.500|CbdCodigoFilial=00001"}},
        {"nfe012",
         {"CbdEmpCodigo=00001|CbdNtfSerie=1|CbdNtfNumero=121|CbdAcao=E|CbdProcStatus=N|CbdSituacao=0|CbdStsRetCodigo=0|CbdStsRetNome=|CbdDtaProcessamento=|CbdNFEChaAcesso=|CbdMarca=|CbdXML=|CbdCodigoFilial=00001"}},
    };
    for (const auto& e : esperado) {
        SCOPED_TRACE(e.tabela);
        // Compares the complete list of rows, so a surplus or missing row fails just as a wrong
        // column does; the trace above names the table.
        EXPECT_EQ(colunas(c, e.tabela), e.linhas);
    }
    // The items copied with the invoice's number; a short bar code blanked.
    EXPECT_EQ(
        linhas("select codigo, NotaFiscal, serieNF, modelodocfiscal, codigobarras, icms, codigofilial, "
               "ratfrete, grupo from vendanf order by inc"),
        (QStringList{"1 121 1 55 7891234567890 18 00001 25.0000 FERRAGENS", "2 121 1 55  0 00001 5.0000 FARMACIA"}));
    // Counters: the series advanced, the seal too, the branch's own number untouched.
    EXPECT_EQ(linhas("select sequencial from serienf"), QStringList{"121"});
    EXPECT_EQ(linhas("select fatultnumnf, ultimoselonf from configfinanc"), QStringList{"500 11"});
    // The workstation's work rows are gone; another's stay.
    EXPECT_EQ(linhas("select id from vendas"), QStringList{"EST2"});
    EXPECT_EQ(linhas("select count(*) from caixas"), QStringList{"0"});
}

TEST_F(EmissaoNotaTest, TresCaminhosDeNumeracao)
{
    struct Caso {
        const char* nome;
        const char* serie;
        bool reimitida;
        const char* filaAntes; // status of an nfe012 row of number 121 (series 1) already there; "" none
        const char* numero;
        const char* contadores; // serienf.sequencial, fatultnumnf, ultimoselonf
    };
    // The series with a row counts in serienf, from 120 to 121. Series 002 has no row there, so
    // the branch's own number goes from 500 to 501 and serienf stays at 120. Skipping a number in
    // processing also moves the seal on, from 11 to 12. A reissue leaves the three counters as
    // they were.
    const Caso casos[] = {
        {"série com linha", "001  - PRIMEIRA", false, "", "121", "121 500 11"},
        {"série sem linha: número da filial", "002", false, "", "501", "120 501 11"},
        {"número em processamento (P) é pulado", "001  - PRIMEIRA", false, "P", "122", "122 500 12"},
        {"número em processamento (E) é pulado", "001  - PRIMEIRA", false, "E", "122", "122 500 12"},
        {"número aguardando (N) é tomado", "001  - PRIMEIRA", false, "N", "121", "121 500 11"},
        {"número aguardando prévia (V) é tomado", "001  - PRIMEIRA", false, "V", "121", "121 500 11"},
        {"reemissão: o número da tela, nenhum contador", "001  - PRIMEIRA", true, "", "90", "120 500 10"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each case needs fresh counters and work rows, because the previous one issued the
        // invoice and consumed them.
        SetUp();
        // An empty status means that no queue row is planted. Otherwise number 121, the next one
        // due, is already in the queue under the given status.
        if (*k.filaAntes)
            c.exec("insert into nfe012 (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdProcStatus, CbdCodigoFilial) "
                   "values ('00001', '1', 121, :s, '00001')",
                   {{"s", k.filaAntes}});
        d.serie = k.serie;
        d.reimitida = k.reimitida;
        // Set for every case, though just the reissue may use it; the others must end with a
        // counted number and ignore the 90 on the screen.
        d.numeroTela = "90";
        const ResultadoEmissao r = emitirNota(c, s, p, d);
        ASSERT_TRUE(r.emitida) << r.recusa.toStdString();
        EXPECT_EQ(r.estado.NotaFiscalNumero, k.numero);
        EXPECT_EQ(linhas("select notafiscal from contnfsaida"), QStringList{k.numero});
        // Both tables hold a single row here, so the join without a condition gives one line with
        // the three counters side by side.
        EXPECT_EQ(linhas("select s.sequencial, c.fatultnumnf, c.ultimoselonf from serienf s, configfinanc c"),
                  QStringList{k.contadores});
        // One queue row per number: a taken number's earlier row was cleared first.
        EXPECT_EQ(testkit::linhas(c, "select CbdProcStatus from nfe012 where CbdNtfNumero=:n", {{"n", k.numero}}),
                  QStringList{"N"});
    }
}

TEST_F(EmissaoNotaTest, ReemissaoDeNumeroAutorizadoOuComChaveERecusada)
{
    struct Caso {
        const char* nome;
        const char* status;
        int retorno;
        const char* chave;
    };
    // Each case has one reason to refuse and leaves the other two neutral: return code 100, status
    // P, or an access key in the register while the queue shows code 0. Any one of them has to be
    // enough.
    const Caso casos[] = {
        {"autorizada", "X", 100, ""},
        {"em processamento", "P", 0, ""},
        {"com chave de acesso", "X", 0, "26261211222333000144550010000000901000000901"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        SetUp();
        // The three inserts give number 90 a queue row, a register row and a header row, the
        // traces that a reissue would otherwise clear and write again.
        c.exec("insert into nfe012 (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdProcStatus, CbdStsRetCodigo, "
               "CbdCodigoFilial) values ('00001', '1', 90, :s, :r, '00001')",
               {{"s", k.status}, {"r", k.retorno}});
        c.exec("insert into contnfsaida (notafiscal, serie, codigofilial, chave_nfe) values (90, '1', '00001', :c)",
               {{"c", k.chave}});
        c.exec("insert into cbd001 (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdCodigoFilial) values "
               "('00001', '1', 90, '00001')");
        d.reimitida = true;
        d.numeroTela = "90";
        const ResultadoEmissao r = emitirNota(c, s, p, d);
        EXPECT_FALSE(r.emitida);
        // A refusal is reported as text in the result and not as an exception, and the text names
        // the number and the series.
        EXPECT_EQ(r.recusa, "A nota fiscal 90 série 1 já foi autorizada ou está em processamento no emissor de "
                            "NF-e e não pode ser emitida novamente.");
        // The check has to come before the clearing: the old register and header rows are still
        // there, and the two work items remain for the operator.
        EXPECT_EQ(linhas("select count(*) from contnfsaida"), QStringList{"1"});
        EXPECT_EQ(linhas("select count(*) from cbd001"), QStringList{"1"});
        EXPECT_EQ(linhas("select count(*) from vendas where id='EST1'"), QStringList{"2"});
    }
}

TEST_F(EmissaoNotaTest, ApagaNFeSemRegistroApagaAFila)
{
    // Number 90 exists three times: in series 1 and 2 of branch 00001 and in series 1 of branch
    // 00002. Deleting by number alone, or without the branch, would take rows of other invoices.
    c.exec("insert into cbd001 (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdCodigoFilial) values "
           "('00001', '1', 90, '00001'), ('00001', '2', 90, '00001'), ('00002', '1', 90, '00002')");
    c.exec("insert into cbd001det (CbdNtfSerie, CbdNtfNumero, CbdnItem, CbdCodigoFilial) values ('1', 90, 1, '00001')");
    c.exec("insert into nfe012 (CbdNtfSerie, CbdNtfNumero, CbdProcStatus, CbdCodigoFilial) values "
           "('1', 90, 'N', '00001')");
    c.exec("insert into vendanf (NotaFiscal, serieNF, codigofilial) values (90, '1', '00001'), (90, '2', '00001')");
    // There is no row in contnfsaida for this number, yet the call clears the queue and the copied
    // items and reports Apagada.
    EXPECT_EQ(ApagaNFe(c, "90", "1", "00001"), ResultadoApaga::Apagada);
    // The header rows that differ in series or in branch survive.
    EXPECT_EQ(linhas("select CbdNtfSerie, CbdCodigoFilial from cbd001 order by inc"),
              (QStringList{"2 00001", "1 00002"}));
    EXPECT_EQ(linhas("select count(*) from cbd001det"), QStringList{"0"});
    EXPECT_EQ(linhas("select count(*) from nfe012"), QStringList{"0"});
    EXPECT_EQ(linhas("select serieNF from vendanf"), QStringList{"2"});
}

TEST_F(EmissaoNotaTest, ConexaoCortadaEmQualquerPassoNaoDeixaNada)
{
    // These are the names emitirNota passes to the hook as it reaches each stage, from taking the
    // number to just around the commit. Every one must leave the same untouched database behind.
    for (const char* passo : {"numeracao", "registros", "fila", "vinculos", "confirmacao"}) {
        SCOPED_TRACE(passo);
        SetUp();
        // The issue runs on a connection of its own, which the server drops at the step.
        Connection estacao(QStringLiteral("estacao"));
        estacao.setSettings(testkit::databaseSettings());
        // The server's own identifier of the issuing session, read on that session, since the kill
        // statement is sent from the other connection.
        const qint64 id = estacao.scalar("select connection_id()").toLongLong();
        // The hook runs inside emitirNota. It compares the step reached with the one under test
        // and then has the fixture's connection kill the issuing session, which makes the next
        // statement there fail.
        definirPassoEmissaoParaTestes([&, passo](const QString& p) {
            if (p == QLatin1String(passo))
                c.exec(QStringLiteral("kill connection %1").arg(id));
        });
        // The lost connection must reach the caller as DbError. The server rolls back the open
        // transaction of a killed session, and the checks below rely on that.
        EXPECT_THROW(emitirNota(estacao, s, p, d), DbError);
        // Removed before the second attempt, which would otherwise be cut at the same step again.
        definirPassoEmissaoParaTestes({});
        for (const char* t : {"contnfsaida", "vendanf", "cbd001", "cbd001det", "cbd001detpis", "nfe012"})
            EXPECT_EQ(linhas(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))), QStringList{"0"}) << t;
        // The counters are back at their starting values too, so the number was taken in the same
        // transaction as the rows; a failed issue leaves no gap in the series.
        EXPECT_EQ(linhas("select s.sequencial, c.fatultnumnf, c.ultimoselonf from serienf s, configfinanc c"),
                  QStringList{"120 500 10"});
        // The work rows stay for another try, which then issues the invoice once.
        EXPECT_EQ(linhas("select count(*) from vendas where id='EST1'"), QStringList{"2"});
        EXPECT_EQ(linhas("select count(*) from caixas"), QStringList{"3"});
        // The second attempt uses the same Connection object, so it must be able to work again
        // after its session was dropped. It also reuses d, which the failed attempt must have left
        // unchanged.
        const ResultadoEmissao r = emitirNota(estacao, s, p, d);
        ASSERT_TRUE(r.emitida);
        // One row with number 121 and 159.00: the number was not skipped and the 9.00 of ST was
        // added once.
        EXPECT_EQ(linhas("select notafiscal, liquido from contnfsaida"), QStringList{"121 159.0000"});
    }
}

// Twenty workstations issue in one branch and series at once: distinct, consecutive numbers, the
// series' counter at the last, one queue row per number.
TEST_F(EmissaoNotaTest, VinteEstacoesNaMesmaSerie)
{
    constexpr int estacoes = 20;
    // The fixture's own work rows are removed so that the twenty new rows are the complete input,
    // and the final count of zero covers them all.
    c.exec("delete from vendas");
    c.exec("delete from caixas");
    for (int e = 0; e < estacoes; ++e)
        c.exec("insert into vendas (id, codigo, produto, quantidade, preco, total, icms, tributacao, cfop, "
               "cancelado, codigofilial) values (:e, '1', 'PARAFUSO', 2, 50, 100, 18, '00', '5.102', 'N', '00001')",
               {{"e", QStringLiteral("EST%1").arg(e)}});
    // Each thread writes to its own element, and the vectors are not resized while the threads
    // run, so no lock is needed.
    std::vector<QString> numeros(estacoes), erros(estacoes);
    // Each workstation its own parameters, as each program loads its own: a row's values are converted
    // as they are first read, so one copy is read by one thread.
    const std::vector<Parametros> parametros(estacoes, p);
    std::vector<std::thread> threads;
    // The index is captured by value. By reference, a thread could read it after the loop had
    // moved on and work for the wrong workstation.
    for (int e = 0; e < estacoes; ++e)
        threads.emplace_back([&, e] {
            Connection conexao(QStringLiteral("estacao%1").arg(e));
            conexao.setSettings(testkit::databaseSettings());
            // The session is copied because the workstation name differs per thread; the invoice
            // data d is shared by all of them.
            Sessao se = s;
            se.estacao = QStringLiteral("EST%1").arg(e);
            // An exception that left the thread function would end the whole test program, so the
            // message is kept and checked after the join.
            try {
                numeros[size_t(e)] = emitirNota(conexao, se, parametros[size_t(e)], d).estado.NotaFiscalNumero;
            } catch (const DbError& erro) {
                erros[size_t(e)] = erro.message();
            }
        });
    for (auto& t : threads)
        t.join();
    QStringList todos, esperados;
    for (int e = 0; e < estacoes; ++e) {
        EXPECT_EQ(erros[size_t(e)], QString());
        todos << numeros[size_t(e)];
        // The series stood at 120, so twenty invoices must receive 121 to 140 with no repeat and
        // no gap.
        esperados << QString::number(121 + e);
    }
    // The threads finish in no fixed order, so the numbers are sorted first. Sorting them as text
    // is enough because they all have three digits.
    std::sort(todos.begin(), todos.end());
    EXPECT_EQ(todos, esperados);
    EXPECT_EQ(linhas("select sequencial from serienf"), QStringList{"140"});
    EXPECT_EQ(linhas("select count(distinct CbdNtfNumero), count(*) from nfe012"), QStringList{"20 20"});
    EXPECT_EQ(linhas("select count(distinct notafiscal), count(*) from contnfsaida"), QStringList{"20 20"});
    EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{"0"});
}

TEST_F(EmissaoNotaTest, NotaDeEntradaEmPapelViraEntradaLancada)
{
    c.exec("update configfinanc set EmitirNF_e='N'");
    // The parameters were read in SetUp, when the flag was still S; without this the invoice would
    // take the NF-e road.
    recarregarParametros();
    // The two items get different entry CFOPs, 1.102 and 1.949, because the treatment of PIS and
    // COFINS on the receipt depends on them.
    c.exec("update vendas set cfop='1.102' where codigo='1'");
    c.exec("update vendas set cfop='1.949' where codigo='2'");
    c.exec("insert into vendas (id, codigo, produto, quantidade, preco, total, cancelado, cfop, codigofilial) "
           "values ('EST1', '9', 'CANCELADO', 1, 3, 3, 'S', '1.102', '00001')");
    d.tipo = "0-Entrada";
    d.cfop = "1.102 - COMPRA";
    // No supplier is given, so the receipt is expected to carry the customer's code 7 and name in
    // the supplier columns.
    d.codfornecedor = "0";
    const ResultadoEmissao r = emitirNota(c, s, p, d);
    ASSERT_TRUE(r.emitida);
    EXPECT_FALSE(r.estado.nfe);
    // The paper invoice's rows are handed back: the work rows are gone after the commit.
    ASSERT_EQ(r.estado.itensImpressao.recordCount(), 2);
    // The cancelled item 9 is not among the rows for printing, although it is copied to the
    // receipt below.
    EXPECT_EQ(r.estado.itensImpressao.field(1, "codigo").asString(), "2");
    EXPECT_EQ(linhas("select count(*) from vendas where id='EST1'"), QStringList{"0"});
    EXPECT_EQ(linhas("select count(*) from cbd001"), QStringList{"0"});
    EXPECT_EQ(linhas("select count(*) from nfe012"), QStringList{"0"});
    // The receipt header keeps the series as typed, "001", unlike the register's 1. Its ICMS base
    // is the product total of 120.00, while the ICMS of 22.50 and the invoice value of 159.00 come
    // from the calculation with freight.
    EXPECT_EQ(linhas("select codigofilial, nf, codigofornecedor, fornecedor, dataemissao, baseicms, icms, frete, "
                     "valorprodutos, valornota, usuario, cfopentrada, tipofrete, serie, ip, especie, UFemitente, "
                     "modeloNF, situacaoNF, lancada, emitente, dataentrada, exportarfiscal from moventradas"),
              QStringList{"00001 121 7 MERCADINHO BOM 2026-12-14 120.00 22.50 30.00 120.00 159.00 ANA 1.102 0 001 "
                          "EST1 NF PE 55 00 X P 2026-12-14 S"});
    // Every work row, the cancelled one included, under the receipt's number; PIS/COFINS kept on the
    // entry CFOP of the list and zeroed outside it.
    const QString numero = linhas("select numero from moventradas").value(0);
    // The items point to the header through its number, which is read from the database because it
    // is not fixed. Each row carries the full freight of 30.00 and not its share, and custo is the
    // item's unit price.
    EXPECT_EQ(linhas("select numero, codigo, descricao, fornecedor, codfornecedor, quantidade, nf, custo, icms, "
                     "frete, grupo, lancada, totalitem, cstpis, pis, cofins from entradas order by codigo"),
              (QStringList{numero + " 1 PARAFUSO MERCADINHO BOM 7 2.00 121 50.00000 18.00 30.00 FERRAGENS X 100.00 "
                                    "01 1.650 7.600",
                           numero + " 2 REMEDIO MERCADINHO BOM 7 1.00 121 20.00000 0.00 30.00 FARMACIA X 20.00 01 "
                                    "0.000 0.000",
                           numero + " 9 CANCELADO MERCADINHO BOM 7 1.00 121 3.00000 0.00 30.00  X 3.00  0.000 "
                                    "0.000"}));
}

TEST_F(EmissaoNotaTest, VinculosDoDocumentoDevolucaoEAcertos)
{
    c.exec("insert into contdocs (documento, data, serienf, nrnotafiscal) values (77, '2026-12-10', '', 0)");
    // Documents 78 here and return 6 below are neighbours that must stay unlinked.
    c.exec("insert into crmovclientes (documento, valor) values (77, 40), (78, 10)");
    c.exec("insert into contdevolucao (numero, codigofilial) values (5, '00001'), (6, '00001')");
    // Of the four adjustments only A qualifies: a negative difference, inside the period and not
    // yet linked. B is positive, C already belongs to invoice 44, and D is dated one day before
    // the period begins.
    c.exec("insert into acerto (codigo, data, diferenca, notafiscal) values "
           "('A', '2026-12-01', -2, 0), ('B', '2026-12-02', 3, 0), ('C', '2026-12-03', -1, 44), "
           "('D', '2026-11-30', -5, 0)");
    // The document's payments were copied when the window opened: they reach the work rows once.
    c.exec("delete from caixas");
    // The same payment exists in caixa, the document's own record, and in caixas, the work copy.
    // Reading both would produce a second instalment.
    c.exec("insert into caixa (documento, tipopagamento, valor, vencimento, historico, EnderecoIP) values "
           "(77, 'CR', 40, '2026-12-24', 'Nota Fiscal', 'CAIXA')");
    c.exec("insert into caixas (EnderecoIP, documento, tipopagamento, valor, vencimento, historico) values "
           "('EST1', 77, 'CR', 40, '2026-12-24', 'Nota Fiscal')");
    d.documento = 77;
    d.nrDevolucao = 5;
    d.acertoPerdas = true;
    d.inicioAjuste = QDate(2026, 12, 1);
    d.fimAjuste = QDate(2026, 12, 31);
    ASSERT_TRUE(emitirNota(c, s, p, d).emitida);
    // The document receives the number and the series in its three-digit form, "001", not the
    // shortened one of the register.
    EXPECT_EQ(linhas("select nrnotafiscal, serienf from contdocs"), QStringList{"121 001"});
    EXPECT_EQ(linhas("select documento, nfe from crmovclientes order by documento"), (QStringList{"77 121", "78 0"}));
    EXPECT_EQ(linhas("select numero, notafiscal from contdevolucao order by numero"), (QStringList{"5 121", "6 0"}));
    // The first day of the period counts as inside it: A is dated 1 December, the same day as
    // inicioAjuste.
    EXPECT_EQ(linhas("select codigo, notafiscal from acerto order by codigo"),
              (QStringList{"A 121", "B 0", "C 44", "D 0"}));
    // One instalment proves that the payment was not doubled. With a single payment row the entire
    // freight falls on it: 40.00 + 30.00 = 70.00.
    EXPECT_EQ(linhas("select CbdnDup, CbdvDup from cbd001duplicatas"), QStringList{"CR1 70.0000"});
}

TEST_F(EmissaoNotaTest, SimplesNacionalComSTEICMSDesligado)
{
    d.crt = "1 - Simples Nacional";
    ASSERT_TRUE(emitirNota(c, s, p, d).emitida);
    // Under the Simples regime the invoice's own ICMS is reported as zero, but the substitution
    // tax stays at 9.00. The 22.50 is therefore still deducted when the ST is worked out: 31.50 -
    // 22.50.
    EXPECT_EQ(linhas("select CbdvBC_ttlnfe, CbdvICMS_ttlnfe, CbdvBCST_ttlnfe, CbdvST_ttlnfe from cbd001"),
              QStringList{"0.0000 0.0000 175.0000 9.0000"});
    // The situations change to the codes of this regime: 10 becomes 202 and 60 becomes 500.
    EXPECT_EQ(linhas("select CbdCST, CbdvBC, CbdpICMS, CbdvICMS_icms, CbdvBCST, CbdvICMSST_icms from "
                     "cbd001deticmsnormalst order by CbdnItem"),
              (QStringList{"202 0.0000 0.0000 0.0000 175.0000 9.0000", "500 0.0000 0.0000 0.0000 0.0000 0.0000"}));

    // "Gerar ICMS" unchecked: no ICMS anywhere.
    SetUp();
    // SetUp has put the normal regime back, so the zeros that follow come from this switch alone.
    d.geraIcms = false;
    ASSERT_TRUE(emitirNota(c, s, p, d).emitida);
    // With no ICMS there is no ST to add, and the net total stays at 150.00 instead of 159.00.
    EXPECT_EQ(linhas("select basecalculo, totalicms, basecalculoICMSST, totalICMSST, liquido from contnfsaida"),
              QStringList{"0.0000 0.0000 0.0000 0.0000 150.0000"});
    // The copied items lose their rate as well: the first one had 18 in the work row.
    EXPECT_EQ(linhas("select icms from vendanf order by inc"), (QStringList{"0", "0"}));
    EXPECT_EQ(linhas("select CbdvBC_ttlnfe, CbdvICMS_ttlnfe, CbdvBCST_ttlnfe, CbdvST_ttlnfe, CbdvNF from cbd001"),
              QStringList{"0.0000 0.0000 0.0000 0.0000 150.0000"});
}

// The database's procedure writes the rows the program's issue writes, but for what its call does not
// carry (dates and times, the form seal, the carrier, the weights, the layout).
TEST_F(EmissaoNotaTest, GerarNFeEscreveAsMesmasLinhas)
{
    const QStringList tabelas = {
        "contnfsaida",           "cbd001",       "cbd001det",    "cbd001detcofins",  "cbd001detipi",
        "cbd001deticmsnormalst", "cbd001detmed", "cbd001detpis", "cbd001duplicatas", "cbd001lacres",
        "cbd001procref",         "cbd001vol",    "nfe012"};
    // Column names skipped in the comparison; everything else in the listed tables must match.
    const QStringList foraDaChamada = {"placa",      "inscricaotr",     "codigoANTT",     "data",       "dataemissao",
                                       "selofiscal", "pesobruto",       "CbddEmi",        "CbddSaiEnt", "CbdhrSaiEnt",
                                       "CbdtpImp",   "CbdpesoL_transp", "CbdpesoB_transp"};
    // Both runs need the same starting point, so everything is rebuilt before each of them.
    // Customer 7 is stored with the same data that d holds, so a value read from the table and one
    // taken from the screen agree. The carrier is emptied because the call has no room for it, and
    // the net becomes 120 - 0 = 120.00.
    const auto preparar = [&] {
        SetUp();
        c.exec("delete from clientes where codigo=7");
        c.exec("insert into clientes (codigo, nome, cpf, cnpj, endereco, numero, bairro, cep, cidade, estado, "
               "telefone, inscricao, email) values (7, 'MERCADINHO BOM', '', '12345678000190', 'RUA A', '10', "
               "'CENTRO', '50100000', 'RECIFE', 'PE', '8133330000', '123456', 'a@b.com')");
        c.exec("insert into contdocs (documento, data, serienf, nrnotafiscal) values (77, '2026-12-10', '', 0)");
        c.exec("insert into crmovclientes (documento, valor) values (77, 40)");
        d.documento = 77;
        d.transportadora = {};
        d.liquido = d.bruto - d.desconto;
    };
    // A case is a change to the fixture, applied after preparar and before each run, so the
    // program and the procedure work on the same variant.
    struct Caso {
        const char* nome;
        std::function<void(EmissaoNotaTest&)> ajustar;
    };
    const Caso casos[] = {
        {"regime normal", [](auto&) {}},
        {"Simples Nacional", [](auto& t) { t.d.crt = "1 - Simples Nacional"; }},
        {"sem ICMS", [](auto& t) { t.d.geraIcms = false; }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        preparar();
        k.ajustar(*this);
        ASSERT_TRUE(emitirNota(c, s, p, d).emitida);
        // The program's rows are kept in memory because the second preparar empties the tables;
        // the links to the document are saved for the same reason.
        QMap<QString, QStringList> programa;
        for (const QString& t : tabelas)
            programa[t] = colunas(c, t);
        const QStringList vinculos = linhas("select nrnotafiscal, serienf from contdocs union all "
                                            "select nfe, '' from crmovclientes");

        preparar();
        k.ajustar(*this);
        c.exec("delete from contnfsaida");
        // The procedure returns the number it took. It is 121 again because preparar put the
        // series back to 120, and equal numbers are needed for the rows to be comparable.
        EXPECT_EQ(gerarNFe(c, argumentosGerarNFe(d, s, "0", "X")), 121);
        for (const QString& t : tabelas) {
            SCOPED_TRACE(t.toStdString());
            const QStringList procedimento = colunas(c, t);
            // The row counts and then the column counts are checked with ASSERT, since the loops
            // index both lists with the same position and would run past the end of a shorter one.
            ASSERT_EQ(procedimento.size(), programa[t].size());
            for (int l = 0; l < procedimento.size(); ++l) {
                const QStringList a = programa[t][l].split('|'), b = procedimento[l].split('|');
                ASSERT_EQ(a.size(), b.size());
                // Each entry is "column=value". The part before the first equals sign is looked up
                // in the skipped names, and the others must be identical as text.
                for (int i = 0; i < a.size(); ++i)
                    if (!foraDaChamada.contains(a[i].section('=', 0, 0)))
                        EXPECT_EQ(b[i].toStdString(), a[i].toStdString());
            }
        }
        // The procedure must also mark the document and the customer movement with the number,
        // exactly as the program did.
        EXPECT_EQ(linhas("select nrnotafiscal, serienf from contdocs union all select nfe, '' from crmovclientes"),
                  vinculos);
        EXPECT_EQ(linhas("select count(*) from vendas where id='EST1'"), QStringList{"0"});
        EXPECT_EQ(linhas("select sequencial from serienf"), QStringList{"121"});
    }
}

// The stock flag of GerarNFe becomes the entry's "lancada": " " left open for the goods receipt to
// finish with the stock, "X" posted without it.
TEST_F(EmissaoNotaTest, GerarNFeEntradaComOuSemEstoque)
{
    for (const char* estoque : {" ", "X"}) {
        SCOPED_TRACE(estoque);
        SetUp();
        // Both items get an entry CFOP, to agree with the type and the CFOP set on the invoice
        // below.
        c.exec("update vendas set cfop='1.102'");
        d.tipo = "0-Entrada";
        d.cfop = "1.102 - COMPRA";
        gerarNFe(c, argumentosGerarNFe(d, s, "0", estoque));
        // The brackets make the flag readable: without them a single space could not be told from
        // an empty value.
        EXPECT_EQ(testkit::linhas(c, "select concat('[', lancada, ']'), nf, emitente from moventradas"),
                  QStringList{QStringLiteral("[%1] 121 P").arg(estoque)});
        EXPECT_EQ(testkit::linhas(c, "select distinct concat('[', lancada, ']') from entradas"),
                  QStringList{QStringLiteral("[%1]").arg(estoque)});
        // The join on the receipt number must find the two items, which shows that the header and
        // its items were written under the same number.
        EXPECT_EQ(linhas("select count(*) from entradas e join moventradas m on m.numero=e.numero"), QStringList{"2"});
    }
}

// Texts with quotes, colons and backslashes reach the queue rows as typed.
TEST_F(EmissaoNotaTest, TextosComAspasEDoisPontos)
{
    // The text is bound as a parameter, so the fixture itself stores it unchanged. Inside a
    // statement put together as text, the apostrophe would end the literal, ":A" could pass for a
    // parameter and the backslash would act as an escape.
    c.exec("update vendas set produto=:p where codigo='1'", {{"p", "COPO D'AGUA :A \\ \"X\""}});
    ASSERT_TRUE(emitirNota(c, s, p, d).emitida);
    // The stored name is the typed text followed by a space and the product's complement, ACO.
    EXPECT_EQ(testkit::linhas(c, "select CbdxProd from cbd001det where CbdnItem=1"),
              QStringList{"COPO D'AGUA :A \\ \"X\" ACO"});
}

} // namespace emissao_nota_test
