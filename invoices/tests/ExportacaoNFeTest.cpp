// The TXT file of a queued NF-e for the free emitter, byte by byte against the stored expected file;
// invoices of the same number in another series or branch kept apart; the record rules by table; values
// holding "|" or line breaks; the file name; the emitter settings file.

#include "invoices/ExportacaoNFe.h"
#include "invoices/NfeTXT.h"
#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace exportacao_nfe_test {

using namespace notas;

// One queued invoice: header, three items with their taxes, an import addition, trailer, volume and two
// instalments; then the same number in another series and in another branch, whose rows must not enter.
void gravarNotaDeExemplo(Connection& c, qint64 numero, const QString& serie, const QString& filial)
{
    // Every insert below binds this same key, so one call writes a complete invoice under one
    // number, series and branch. A row added here without all three values would not belong to the
    // invoice being exported.
    const Params k{{"n", numero}, {"s", serie}, {"f", filial}};
    // The totals agree with the rows below: products 21 + 37.02 + 10 = 68.02, and 68.02 + 2.40 ST
    // + 1.50 freight - 0.50 discount + 5.10 IPI = 76.52. Change an item and these must follow. The
    // customer name holds a bar and the closing text a real CR LF, so the cleaning rules run
    // inside a whole file. The withdrawal street differs from the issuer's only in letter case, so
    // the stored file also fixes how that comparison treats case.
    c.exec("insert into cbd001 (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdcUF, CbdnatOp, CbdindPag, CbddEmi, "
           "CbddSaiEnt, CbdtpNf, CbdcMunFg, CbdtpImp, CbdtpEmis, CbdfinNFe, CbdxNome, CbdxFant, CbdIE, CbdCNAE, "
           "CbdCNPJ_emit, CbdxLgr, Cbdnro, CbdxBairro, CbdcMun, CbdxMun, CbdUF, CbdCEP, CbdcPais, CbdxPais, Cbdfone, "
           "CbdxNome_dest, CbdIE_dest, CbdCPF_dest, CbdxLgr_dest, Cbdnro_dest, CbdxCpl_dest, CbdxBairro_dest, "
           "CbdcMun_dest, CbdxMun_dest, CbdUF_dest, CbdCEP_dest, Cbdfone_dest, CbdCNPJ_ret, CbdxLgr_ret, Cbdnro_ret, "
           "CbdxBairro_ret, CbdcMun_ret, CbdxMun_ret, CbdUF_ret, CbdvBC_ttlnfe, CbdvICMS_ttlnfe, CbdvBCST_ttlnfe, "
           "CbdvST_ttlnfe, CbdvProd_ttlnfe, CbdvFrete_ttlnfe, CbdvDesc_ttlnfe, CbdvIPI_ttlnfe, CbdvNF, CbdvServ, "
           "CbdvBC_ttlnfe_iss, CbdvISS, CbdmodFrete, CbdxNome_transp, CbdIE_transp, CbdxEnder, CbdxMun_transp, "
           "CbdUF_transp, CbdCNPJ_transp, Cbdplaca, CbdUF_veictransp, CbdRNTC, CbdvOrig, CbdvDesc_cob, CbdvLiq, "
           "CbdinfCpl, CbdCRT) values (:n, :s, :f, '35', 'VENDA DE MERCADORIA', '0', '2026-12-15', '2026-12-15', '1', "
           "'3550308', '1', '1', '1', 'LOJA AÇÃO LTDA', 'LOJA', '111222333444', '4751201', '12345678000195', "
           "'RUA A', '10', 'CENTRO', '3550308', 'São Paulo', 'SP', '01234567', '1058', 'BRASIL', '1133334444', "
           "'CLIENTE | UM', 'ISENTO', '12345678909', 'AV B', '20', 'AP 1', 'JARDIM', '3509502', 'Campinas', 'SP', "
           "'13000000', '19988887777', '12345678000195', 'rua a', '10', 'CENTRO', '3550308', 'São Paulo', 'SP', "
           "54.32, 9.78, 46.65, 2.40, 68.02, 1.50, 0.50, 5.10, 76.52, 10, 10, 0.50, 0, 'TRANSPORTES RÁPIDO', '123', "
           "'RUA C, 5', 'Santos', 'SP', '11222333000181', 'ABC-1234', 'SP', '999', 76.52, 0.50, 76.02, "
           "'Pedido 15\r\nAÇÃO nº 5', '3')",
           k);
    // Items go in as 3, 1, 2, so insertion order and item order disagree and the expected file can
    // match only one of them. The rows also bring trailing blanks in a description, empty
    // barcodes, a null and a '0' genero, and a fractional quantity: 1.234 x 30 = 37.02.
    c.exec("insert into cbd001det (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnItem, CbdcProd, CbdcEAN, CbdxProd, "
           "CbdNCM, Cbdgenero, CbdCFOP, CbduCOM, CbdqCOM, CbdvUnCom, CbdvProd, CbdcEANTrib, CbduTrib, CbdqTrib, "
           "CbdvUnTrib, CbdvFrete, CbdvDesc, CbdinfAdProd) values "
           "(:n, :s, :f, 3, '3003', '', 'SERVIÇO', '00000000', NULL, '5102', 'UN', 1, 10, 10, '', 'UN', 1, 10, 0, 0, NULL),"
           "(:n, :s, :f, 1, '1001', '7891234567895', 'CAFÉ 500G   ', '09012100', NULL, '5102', 'UN', 2, 10.5, 21, "
           "'7891234567895', 'UN', 2, 10.5, 1.5, 0, 'LOTE 1'),"
           "(:n, :s, :f, 2, '2002', '2000000000015', 'QUEIJO KG', '04069000', '0', '5405', 'KG', 1.234, 30, 37.02, "
           "'2000000000015', 'KG', 1.234, 30, 0, 0.5, NULL)",
           k);
    // One item for each of three situations: 0 with plain ICMS (18% of 21 = 3.78), 90 with reduced
    // base and ST, and 102, whose amounts are all zero. The bases 21 + 33.32 give the header's
    // 54.32, and the taxes 3.78 + 6 its 9.78.
    c.exec("insert into cbd001deticmsnormalst (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnItem, Cbdorig, CbdCST, "
           "CbdmodBC, CbdpRedBC, CbdvBC, CbdpICMS, CbdvICMS_icms, CbdmodBCST, CbdpMVAST, CbdpRedBCST, CbdvBCST, "
           "CbdpICMSST, CbdvICMSST_icms) values (:n, :s, :f, 1, 0, 0, 3, 0, 21, 18, 3.78, 0, 0, 0, 0, 0, 0),"
           "(:n, :s, :f, 2, 0, 90, 3, 10, 33.32, 18, 6, 4, 40.5, 0, 46.65, 18, 2.4),"
           "(:n, :s, :f, 3, 0, 102, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
           k);
    // Item 1 is taxed by rate (10% of 21 = 2.10) and item 3 by unit (2 units at 1.50 = 3.00),
    // together the header's 5.10. The table test further down leaves the unit amounts at zero, so
    // the unit form is exercised through this row.
    c.exec("insert into cbd001detipi (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnItem, CbdCST_IPI, CbdvBC_IPI, "
           "CbdpIPI, CbdvIPI, CbdvUnid_IPI, CbdqUnid_IPI) values (:n, :s, :f, 1, '50', 21, 10, 2.1, 0, 0),"
           "(:n, :s, :f, 2, '53', 0, 0, 0, 0, 0), (:n, :s, :f, 3, '99', 0, 0, 3, 1.5, 2)",
           k);
    // Item 1's value, 1.65% of 21 = 0.3465, has four decimals, so the stored file also fixes how
    // it is cut or rounded. Item 3 is charged by quantity: 5 x 0.10 = 0.50.
    c.exec("insert into cbd001detpis (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnItem, CbdCST_pis, CbdvBC_pis, "
           "CbdpPIS, CbdvPIS, CbdqBCprod_pis, CbdvAliqProd_pis) values (:n, :s, :f, 1, 1, 21, 1.65, 0.3465, 0, 0),"
           "(:n, :s, :f, 2, 99, 37.02, 0.65, 0.24, 0, 0), (:n, :s, :f, 3, 3, 0, 0, 0.5, 5, 0.1)",
           k);
    c.exec("insert into cbd001detcofins (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnItem, CbdCST_cofins, "
           "CbdvBC_cofins, CbdpCOFINS, CbdvCOFINS, CbdqBCProd_cofins, CbdvAliqProd_cofins) values "
           "(:n, :s, :f, 1, 1, 21, 7.6, 1.596, 0, 0), (:n, :s, :f, 2, 99, 37.02, 3, 1.11, 0, 0),"
           "(:n, :s, :f, 3, 6, 0, 0, 0, 0, 0)",
           k);
    c.exec("insert into cbd001detadicoes (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnItem, CbdnAdicao, "
           "CbdnSeqAdic, CbdcFabricante, CbdvDescDI) values (:n, :s, :f, 3, 1, 1, 'FAB', 0)",
           k);
    c.exec("insert into cbd001reboque (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, Cbdplaca_rebtransp, "
           "CbdUF_rebtransp, CbdRNTC_rebtransp) values (:n, :s, :f, 'REB1234', 'SP', '888')",
           k);
    c.exec("insert into cbd001vol (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdqVol, Cbdesp, Cbdmarca, CbdnVol, "
           "CbdpesoL_transp, CbdpesoB_transp) values (:n, :s, :f, 3, 'CAIXA', 'MARCA', '1', 10.5, 11)",
           k);
    // The instalments add up to the header's net amount: 26.02 + 50 = 76.02. One number is the
    // text 'DH', so this column cannot be treated as numeric.
    c.exec("insert into cbd001duplicatas (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnDup, CbddVenc, CbdvDup) "
           "values (:n, :s, :f, 'DH', '2026-12-20', 26.02), (:n, :s, :f, '1', '2027-01-15', 50)",
           k);
}

// Gives each test emptied tables and a temporary home folder of its own. The record tests that
// only fill a TNfeTXT in memory use plain TEST and skip this setup.
class ExportacaoNFeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before each test rather than after it, so rows left by an earlier run or a
        // failed test do no harm. The list covers every table the tests insert into; a new one
        // must be added here too.
        testkit::clearTables({"cbd001", "cbd001det", "cbd001deticmsnormalst", "cbd001detipi", "cbd001detpis",
                              "cbd001detcofins", "cbd001detadicoes", "cbd001reboque", "cbd001vol",
                              "cbd001duplicatas", "produtos"});
        // Matches item 2 of the sample invoice by code and barcode and marks it as a scale item.
        // Items 1 and 3 have no product row, so the export also meets items unknown to this table.
        c.exec("insert into produtos (codigo, codigofilial, descricao, codigobarras, situacao) values "
               "('2002', '00001', 'QUEIJO KG', '2000000000015', 'Item da Balança')");
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on to write
        // settings without its temporary home.
        ASSERT_TRUE(home.isValid());
        paths::setHomeForTests(home.path());
    }
    // Runs before the fixture's members are destroyed, so the path override is changed while the
    // temporary folder still exists.
    void TearDown() override { paths::setHomeForTests(QString()); }
    // Opened without text mode, so line ends reach the comparison untouched. EXPECT is used
    // because ASSERT needs a void function; a failed open is reported and the result is then
    // empty.
    static QByteArray bytes(const QString& arquivo)
    {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        return f.readAll();
    }
    Connection& c = testkit::db();
    QTemporaryDir home;
};

TEST_F(ExportacaoNFeTest, ArquivoDaNotaConfereByteAByteComOEsperado)
{
    // Three invoices share number 121: the one exported, one differing only in series and one only
    // in branch. A query that forgets either key column would pick up foreign rows.
    gravarNotaDeExemplo(c, 121, "1", "00001");
    gravarNotaDeExemplo(c, 121, "2", "00001");
    gravarNotaDeExemplo(c, 121, "1", "00002");
    // The other invoices differ in their texts, so a row of theirs would show.
    c.exec("update cbd001det set CbdxProd='OUTRA NOTA' where CbdNtfSerie<>'1' or CbdCodigoFilial<>'00001'");
    c.exec("update cbd001duplicatas set CbdvDup=999 where CbdNtfSerie<>'1' or CbdCodigoFilial<>'00001'");
    c.exec("update cbd001vol set Cbdesp='OUTRA' where CbdNtfSerie<>'1' or CbdCodigoFilial<>'00001'");
    c.exec("update cbd001reboque set Cbdplaca_rebtransp='OUT9999' where CbdNtfSerie<>'1' or CbdCodigoFilial<>'00001'");

    const QString pasta = home.filePath("saida");
    // The folder must exist first: the export throws on a missing one, as
    // PastaInexistenteNaoDeixaArquivoEAvisa checks.
    QDir().mkpath(pasta);
    // An older file of the same name is replaced.
    textfiles::writeAll(pasta + "/NFe-000121.txt", "velho");
    // The braces hold number, series and branch; true selects homologation. The full path of the
    // written file comes back.
    const QString arquivo = exportarNFeTXT(c, {121, "1", "00001"}, true, pasta);
    EXPECT_EQ(arquivo, pasta + "/NFe-000121.txt");
    const QByteArray esperado = bytes(QStringLiteral(TOLV_NOTAS_DADOS_TESTE "/NFe-000121.txt"));
    // Stops here if the stored file is missing or empty; otherwise an empty export would compare
    // equal to it.
    ASSERT_FALSE(esperado.isEmpty());
    const QByteArray obtido = bytes(arquivo);
    // Latin-1 turns each byte into one character, so a mismatch prints as a readable text
    // difference. The comparison after it is on the raw bytes.
    EXPECT_EQ(QString::fromLatin1(obtido).toStdString(), QString::fromLatin1(esperado).toStdString());
    EXPECT_EQ(obtido, esperado);
    // The file must not open with a UTF-8 byte order mark.
    EXPECT_FALSE(obtido.startsWith("\xEF\xBB\xBF"));

    // Production: tpAmb 1 and verProc 1.4.2; the other series's file holds its own rows only.
    const QStringList producao = linhasNFeTXT(c, {121, "2", "00001"}, false);
    EXPECT_EQ(producao.at(2), "B|35||VENDA DE MERCADORIA|0|55|2|121|2026-12-15|2026-12-15|1|3550308|1|1||1|1|3|1.4.2|");
    // The filter counts lines containing the text: one for each of the three renamed items.
    EXPECT_EQ(producao.filter("OUTRA NOTA").size(), 3);
    // Searched without the accent because the lines come back already stripped of accents; "CAFÉ"
    // would never be found, and the check would prove nothing.
    EXPECT_EQ(producao.filter("CAFE").size(), 0);
    EXPECT_TRUE(producao.contains("Y07|1|2027-01-15|999.00|"));
    EXPECT_EQ(producao.filter("Y07").size(), 2);
}

TEST_F(ExportacaoNFeTest, NotaSemDetalhesTemSoOsRegistrosFixos)
{
    // Only a few columns are filled and no detail table has a row, so the other header columns
    // show how missing values are written.
    c.exec("insert into cbd001 (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdxLgr, CbdxLgr_ret, CbdvNF, CbddEmi) "
           "values (7, '1', '00001', 'RUA A', 'RUA A', 0, '2026-12-15')");
    const QStringList l = linhasNFeTXT(c, {7, "1", "00001"}, false);
    // The first nine records are skipped. In the rest, missing totals become 0.00 while missing
    // texts leave empty fields between the bars, and the group headers W, X and Y appear even with
    // no volumes or instalments.
    EXPECT_EQ(l.mid(9).join(" ").toStdString(),
              "W W02|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00| W23|||||||| X|0| X26||||||| "
              "Y Y02|7||||");
    // The leading line break ties the match to the start of a record, so an F inside some value
    // does not count.
    EXPECT_FALSE(l.join("\n").contains("\nF|")) << "same withdrawal street: no F";
    EXPECT_EQ(nomeArquivoNFeTXT(7), "NFe-000007.txt");
    // Padding to six digits is a minimum: a seven-digit number is kept whole.
    EXPECT_EQ(nomeArquivoNFeTXT(1234567), "NFe-1234567.txt");
    // An invoice that does not exist raises an error instead of giving an empty list.
    EXPECT_THROW(linhasNFeTXT(c, {8, "1", "00001"}, false), std::runtime_error);
}

TEST_F(ExportacaoNFeTest, PastaInexistenteNaoDeixaArquivoEAvisa)
{
    gravarNotaDeExemplo(c, 121, "1", "00001");
    const QString pasta = home.filePath("nao/existe");
    EXPECT_THROW(exportarNFeTXT(c, {121, "1", "00001"}, false, pasta), std::runtime_error);
    EXPECT_FALSE(QFile::exists(pasta + "/NFe-000121.txt"));
}

// The ICMS record by situation (the situation column is a number: 0 is CST 00).
TEST(NfeTXTRegistros, IcmsPorSituacao)
{
    struct Caso {
        const char* cst;
        QStringList linhas;
    };
    // Codes below 10 are padded, so "0" is written 00. Mind the field order: N04 puts the
    // reduction before the base (10.00, 100.00), while N10h puts the base first (100.00, 10.00).
    // The empty field after 40 belongs to a value the loop never sets.
    const Caso casos[] = {
        {"0", {"M", "N", "N02|0|00|3|100.00|18.00|18.00|"}},
        {"10", {"M", "N", "N03|0|10|3|100.00|18.00|18.00|4|40||140.00|18.00|7.20|"}},
        {"20", {"M", "N", "N04|0|20|3|10.00|100.00|18.00|18.00|"}},
        {"30", {"M", "N", "N05|0|30|4|40||140.00|18.00|7.20|"}},
        {"40", {"M", "N", "N06|0|40|"}},
        {"41", {"M", "N", "N06|0|41|"}},
        {"50", {"M", "N", "N06|0|50|"}},
        {"51", {"M", "N", "N07|0|51|3|10.00|100.00|18.00|18.00|"}},
        {"60", {"M", "N", "N08|0|60|3|10.00|100.00|18.00|18.00|"}},
        {"70", {"M", "N", "N09|0|70|3|10.00|100.00|18.00|18.00|4|40||140.00|18.00|7.20|"}},
        {"90", {"M", "N", "N10|0|90|3|10.00|100.00|18.00|18.00|4|40||140.00|18.00|7.20|"}},
        // A Simples Nacional issuer's CSOSN, each in its group.
        {"101", {"M", "N", "N10c|0|101|1.25|1.25|"}},
        {"102", {"M", "N", "N10d|0|102|"}},
        {"103", {"M", "N", "N10d|0|103|"}},
        {"300", {"M", "N", "N10d|0|300|"}},
        {"400", {"M", "N", "N10d|0|400|"}},
        {"201", {"M", "N", "N10e|0|201|4|40||140.00|18.00|7.20|1.25|1.25|"}},
        {"202", {"M", "N", "N10f|0|202|4|40||140.00|18.00|7.20|"}},
        {"203", {"M", "N", "N10f|0|203|4|40||140.00|18.00|7.20|"}},
        {"500", {"M", "N", "N10g|0|500|0.00|0.00|"}},
        {"900", {"M", "N", "N10h|0|900|3|100.00|10.00|18.00|18.00|4|40||140.00|18.00|7.20|1.25|1.25|"}},
    };
    for (const auto& k : casos) {
        // A new object for each case, since the record methods append to Memo. All cases get the
        // same values, so the situation alone decides which fields come out, and one that does not
        // belong would show.
        TNfeTXT t;
        t.norig = "0";
        t.nCST = k.cst;
        t.nmodBC = "3";
        t.npRecBC = "10.00";
        t.nvBC = "100.00";
        t.npICMS = "18.00";
        t.nvICMS = "18.00";
        t.nmodBCST = "4";
        t.npMVAST = "40";
        t.nvBCST = "140.00";
        t.npICMSST = "18.00";
        t.nvICMSST = "7.20";
        t.npCredSN = "1.25";
        t.nvCredICMSSN = "1.25";
        t.nvBCSTRet = "0.00";
        t.nvICMSSTRet = "0.00";
        t.ItensNFeICMS();
        EXPECT_EQ(t.Memo, k.linhas) << k.cst;
    }
}

TEST(NfeTXTRegistros, PisCofinsEIpiPorSituacao)
{
    struct Caso {
        const char* cst;
        QStringList pis, cofins;
    };
    // The two taxes differ for 99: PIS spreads value, base with rate, and quantity over Q05, Q07
    // and Q10, while COFINS puts them all in S05. Situation 49 yields just the group header.
    const Caso casos[] = {
        {"1", {"Q", "Q02|01|100.00|1.65|1.65|"}, {"S", "S02|01|100.00|7.60|7.60|"}},
        {"3", {"Q", "Q03|03|5.00|0.10|1.65|"}, {"S", "S03|03|5.00|0.20|7.60|"}},
        {"6", {"Q", "Q04|06|"}, {"S", "S04|06|"}},
        {"99",
         {"Q", "Q05|99|1.65|", "Q07|100.00|1.65|", "Q10|5.00|0.10|"},
         {"S", "S05|99|7.60|100.00|7.60|5.00|0.20|"}},
        {"49", {"Q"}, {"S"}},
    };
    for (const auto& k : casos) {
        TNfeTXT t;
        t.qCST = t.sCST = k.cst;
        t.qvBC = t.svBC = "100.00";
        t.qpPIS = t.qvPIS = "1.65";
        t.spCOFINS = t.svCOFINS = "7.60";
        t.qBCProd = t.sqBCProd = "5.00";
        t.qvAliqProd = "0.10";
        t.svAliqProd = "0.20";
        t.ItensNFePIS();
        EXPECT_EQ(t.Memo, k.pis) << k.cst;
        // Both methods append to the same list; without this the PIS records would precede the
        // COFINS ones and the comparison would fail.
        t.Memo.clear();
        t.ItensNFeCOFINS();
        EXPECT_EQ(t.Memo, k.cofins) << k.cst;
    }

    // With situation 50 and a nonzero base, O07 carries the value and O10 base and rate. The unit
    // amounts of "0.00" add no record.
    TNfeTXT ipi;
    ipi.oCST = "50";
    ipi.ovIPI = "10.00";
    ipi.ovBC = "100.00";
    ipi.opIPI = "10.00";
    ipi.ovUnid = "0.00";
    ipi.oqUnid = "0.00";
    ipi.ItensNFeIPI();
    EXPECT_EQ(ipi.Memo, (QStringList{"O", "O07|50|10.00|", "O10|100.00|10.00|"}));
    ipi.Memo.clear();
    // The value of 10.00 is still set from the step before, yet O08 writes the situation alone.
    ipi.oCST = "53";
    ipi.ovBC = "0.00";
    ipi.ItensNFeIPI();
    EXPECT_EQ(ipi.Memo, (QStringList{"O", "O08|53|"}));
}

// A value holding "|" or a line break would split or shift a record: the bar goes, the break becomes a
// blank. Accents go when the file is written.
TEST(NfeTXTRegistros, ValoresSemBarraNemQuebraDeLinha)
{
    TNfeTXT t;
    t.hnItem = "1";
    t.hinfAdprod = "A|B\r\nC\nD";
    t.ItensNFe();
    // The bar vanishes without leaving a blank, and CR and LF are replaced one by one: "\r\n"
    // becomes two blanks, the lone "\n" one.
    EXPECT_EQ(t.Memo.at(0), "H|1|AB  C D|");
    // This cleaning step leaves accents and the º sign as they are; they are replaced later, on
    // the way to the lines the next test reads.
    EXPECT_EQ(TNfeTXT::limpo("AÇÃO nº 5"), "AÇÃO nº 5");
}

TEST_F(ExportacaoNFeTest, TextoAcentuadoChegaSemAcentos)
{
    c.exec("insert into cbd001 (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdxNome_dest, CbdCNPJ_dest) "
           "values (9, '1', '00001', 'AÇÃO nº 5', '11222333000181')");
    const QStringList l = linhasNFeTXT(c, {9, "1", "00001"}, false);
    // Accented letters fall back to their base letter, but º becomes a blank. With the blank
    // already after it, "nº 5" turns into "n", two blanks and "5".
    EXPECT_EQ(l.at(6), "E|ACAO n  5|||");
    // A customer with a CNPJ gets record E02; the sample invoice has a CPF instead.
    EXPECT_EQ(l.at(7), "E02|11222333000181|");
}

TEST_F(ExportacaoNFeTest, ArquivoDeConfiguracao)
{
    // Lies in the temporary home set by SetUp, so it does not exist until the first load.
    const QString arquivo = home.filePath("tolvNFEcfg.ini");
    // Missing: created with homologation (a shop that never chose production) and the default folder.
    ConfiguracaoEmissorNFe cfg = carregarConfiguracaoNFe();
    EXPECT_EQ(cfg.ambiente, "2");
    EXPECT_EQ(cfg.pasta, "C:\\vorudavara\\tolv.net\\exportacao\\nfe");
    // The file stores the word while the loaded settings hold the code: HOMOLOGAÇÃO is "2",
    // PRODUÇÃO "1".
    EXPECT_EQ(ini::read(arquivo, "NFE", "AMBIENTE"), "HOMOLOGAÇÃO");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // In Windows-1252, Ç and Ã are the single bytes C7 and C3; UTF-8 would use two bytes for each
    // and not match. The last escape ends at the O because O is not a hex digit.
    EXPECT_TRUE(f.readAll().contains("HOMOLOGA\xC7\xC3O")) << "Windows-1252";
    f.close();

    // Only the exact upper-case word is production.
    for (const char* v : {"produção", "PRODUCAO", "teste", ""}) {
        ini::write(arquivo, "NFE", "AMBIENTE", QString::fromUtf8(v));
        // Each load must read the file again; a value kept from an earlier call would break the
        // switch to production below.
        EXPECT_EQ(carregarConfiguracaoNFe().ambiente, "2") << v;
    }
    ini::write(arquivo, "NFE", "AMBIENTE", "PRODUÇÃO");
    EXPECT_FALSE(carregarConfiguracaoNFe().homologacao());

    // Saved with an empty folder: the default.
    cfg = gravarConfiguracaoNFe(false, "  ");
    EXPECT_EQ(cfg.pasta, "C:\\vorudavara\\tolv.net\\exportacao\\nfe");
    EXPECT_EQ(cfg.ambiente, "1");
    cfg = gravarConfiguracaoNFe(true, "/tmp/x");
    EXPECT_EQ(cfg.pasta, "/tmp/x");
    EXPECT_TRUE(cfg.homologacao());
}

} // namespace exportacao_nfe_test
