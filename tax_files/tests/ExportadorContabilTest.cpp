// The accounting export's files compared byte for byte with their layouts: the field rules, the
// participants, products, stock and period files, the purchase and sales movements, the receivables
// and the stock movements, the file ends after a full export, an empty period and the company codes.

#include "tax_files/tests/ExportadorFixture.h"

#include "platform/db/DbError.h"

namespace exportador_teste {

// Runs the accounting export against the seeded shop and compares the written files with records
// spelled out field by field. A test that needs purchases and sales calls movimento() first,
// because the derived values already read the workstation's highest document; it then unticks the
// steps it is not about, calls exportar() and reads the files back with registros() or bytesDe().
// Expected records are joined from p() and b() pieces whose lengths add up to the record width, so
// a changed layout shows as a shifted string. Long records are also probed by 1-based positions
// through campo(). The field rules are tested alone, without the database.
class ExportadorContabilTest : public ExportadorBase {};

TEST(ExportadorCampos, Regras)
{
    using namespace contabil;
    struct Caso {
        Currency v;
        // Digits before and after the point. The normal length is inteiros + 1 + decimais, 10 + 1
        // + 2 = 13; a minus sign or a longer integer part adds to it.
        int inteiros, decimais;
        const char* esperado;
    };
    // Halves round away from zero, so 0.005 gives 0.01 and -0.005 gives -0.01. The minus sign goes
    // before the zeros without replacing one: -3 with 9 and 6 is 17 characters long, not 16.
    // inteiros is a minimum, so 123456789012.5 keeps its twelve digits although ten were asked
    // for. A default Currency formats as zero.
    const Caso casos[] = {
        {Currency::fromString(u"21.11"), 10, 2, "0000000021.11"},
        {Currency::fromString(u"0.005"), 10, 2, "0000000000.01"},
        {Currency::fromString(u"-0.005"), 10, 2, "-0000000000.01"},
        {Currency::fromString(u"-3"), 9, 6, "-000000003.000000"},
        {Currency::fromString(u"10.555"), 9, 6, "000000010.555000"},
        {Currency::fromString(u"7"), 2, 2, "07.00"},
        {Currency::fromString(u"100"), 3, 3, "100.000"},
        {Currency::fromString(u"123456789012.5"), 10, 2, "123456789012.50"},
        {Currency(), 2, 2, "00.00"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(padrao(k.v, k.inteiros, k.decimais), QLatin1String(k.esperado)) << k.esperado;
    // The width cuts a negative amount's last character.
    EXPECT_EQ(valorZ(Currency::fromString(u"-3"), 9, 6), QStringLiteral("-000000003.00000"));
    // A longer text keeps its first characters, so an eleven-digit CPF loses its last digit in a
    // ten-wide field. That is how ANA SOUZA's code comes to read 1234567890 in the records below.
    EXPECT_EQ(campoZ(QStringLiteral("12345678901"), 10), QStringLiteral("1234567890"));
    EXPECT_EQ(campoZ(QStringLiteral("0"), 10), QStringLiteral("0000000000"));
    // Accents stay one character; a character beyond Windows-1252 is one "?"; line breaks are blanks.
    EXPECT_EQ(campoT(QStringLiteral("JOÃO"), 6), QStringLiteral("JOÃO  "));
    // A followed by the combining tilde U+0303 has to become the single character Ã before the
    // blanks are counted. Counted as two, it would leave one blank instead of two.
    EXPECT_EQ(campoT(QStringLiteral("JOA\u0303O"), 6), QStringLiteral("JOÃO  "));
    // The emoji takes two UTF-16 units in a QString. Had each unit become its own ?, the four
    // places would be full without the closing blank.
    EXPECT_EQ(textfiles::toCp1252(campoT(QStringLiteral("A\U0001F600B"), 4)), QByteArray("A?B "));
    // CR and LF give one blank each. A break left in the field would split the record in two, as
    // the files are read line by line.
    EXPECT_EQ(campoT(QStringLiteral("A\r\nB"), 5), QStringLiteral("A  B "));
    // An invalid date is written as 30 December 1899, not as blanks, so the field keeps eight
    // digits. Customers without a registration date get the same text.
    EXPECT_EQ(data8(QDate()), QStringLiteral("18991230"));
    // A number is filled with zeros to six digits and then with blanks to eight. Nine digits lose
    // the last one, and zero is a case of its own: eight zeros, not six zeros and two blanks.
    EXPECT_EQ(textoNota(QStringLiteral("123")), QStringLiteral("000123  "));
    EXPECT_EQ(textoNota(QStringLiteral("123456789")), QStringLiteral("12345678"));
    EXPECT_EQ(textoNota(QStringLiteral("0")), QStringLiteral("00000000"));
    // The CPF wins over the CNPJ and comes back whole, with eleven digits; the cut to ten shows up
    // only in the written field.
    EXPECT_EQ(codigoParticipante(QStringLiteral("12345678901"), QStringLiteral("12345678000190"), {}),
              QStringLiteral("12345678901"));
    // Without a CPF the code is the first eight digits of the CNPJ followed by 01: 12345678 0001
    // 90 gives 1234567801. The two check digits, 90, have no part in it.
    EXPECT_EQ(codigoParticipante({}, QStringLiteral("12345678000190"), {}), QStringLiteral("1234567801"));
    // With both numbers missing the third argument comes back as it is, without zeros in front; in
    // the file the field still reads 0000000000.
    EXPECT_EQ(codigoParticipante({}, {}, QStringLiteral("0")), QStringLiteral("0"));
    // Company codes form file names: letters and digits only.
    for (const char* bom : {"001", "002", "AB12"})
        EXPECT_TRUE(codigoEmpresaValido(QLatin1String(bom))) << bom;
    // The code ends up in names such as fmvim001.txt, so dots, slashes, backslashes, colons,
    // semicolons and inner blanks are refused, as is an empty or blank code. The é shows that
    // accented letters do not count as letters; it is also why this list is read as UTF-8.
    for (const char* mau : {"", "   ", "../x", "0 1", "a\\b", "c:", "x.txt", "01;rm", "é1"})
        EXPECT_FALSE(codigoEmpresaValido(QString::fromUtf8(mau))) << mau;
}

TEST_F(ExportadorContabilTest, DerivaFilialArquivoXrefECodigo)
{
    // Needed for xref: contdocs must hold document 1200 of workstation EST1 before derivar() runs.
    // The other documents carry the workstation EST2.
    movimento();
    struct Caso {
        const char* texto;
        const char* filial;
        const char* arquivo;
    };
    // Key 00001 gives branch 00 and the table produtos; the two other keys give their last two
    // digits and produtosfilial. The session stays at branch 00001 throughout, so the result
    // follows from the chosen text and not from the session.
    for (const Caso& k : {Caso{"00001 - MATRIZ", "00", "produtos"}, Caso{"00002", "02", "produtosfilial"},
                          Caso{"00015 - LOJA", "15", "produtosfilial"}}) {
        contabil::Opcoes o = opcoes(QLatin1String(k.texto));
        // The blanks around the code must be gone in d.codigo, since the code becomes part of file
        // names.
        o.codigoEmpresa = QStringLiteral(" 002 ");
        const contabil::Derivados d = contabil::derivar(c, s, o);
        EXPECT_EQ(d.chave, QLatin1String(k.texto).left(5));
        EXPECT_EQ(d.filial, QLatin1String(k.filial));
        EXPECT_EQ(d.arquivo, QLatin1String(k.arquivo));
        // Purchases are numbered from this base: purchase 15 becomes 1200 + 15 = 00001215 in the
        // movement files.
        EXPECT_EQ(d.xref, 1200);
        EXPECT_EQ(d.codigo, QStringLiteral("002"));
    }
}

TEST_F(ExportadorContabilTest, Participantes)
{
    // movimento() is not called: participants are exported whether or not they bought or sold
    // anything.
    contabil::Opcoes o = opcoes();
    o.mater = o.estInv = o.entrada = o.saida = o.movEnt = o.movSaida = o.duplicatas = false;
    exportar(o);
    const QStringList r = registros(QStringLiteral("src.txt"));
    // Customers 7 and 8, then suppliers 12 and 13. ASSERT and not EXPECT, because the checks below
    // index up to r[3].
    ASSERT_EQ(r.size(), 4);
    // Customer 7 stands for customer 9 too (same CPF and CNPJ, lower code); customer 10 is of another
    // branch. Customers by name, then suppliers by CNPJ.
    const QString cabeca = QStringLiteral("1.502NF MD1");
    // These fields are the same for customers and suppliers. The marks #NF#, #FORN# and #CLI# are
    // expected literally, as this file carries the templates and not the finished texts.
    const QString historicos = QStringLiteral("100.00000022") + QStringLiteral("00.00") + b(1) + b(1) + b(8) +
                               p(QStringLiteral("Compra Cf. NF.: #NF# de #FORN#."), 50) + b(8) +
                               p(QStringLiteral("Receita Cf. NF.: #NF# p/ #CLI#."), 50) + QStringLiteral("100.000000");
    // The tail is taken from the branch's own row in filiais, so it repeats on customer and
    // supplier records alike.
    const QString filial = b(6) + b(2) + QStringLiteral("M") + p(QStringLiteral("4711302"), 8) +
                           p(QStringLiteral("LOJA CENTRO"), 50) + b(5) + b(5) + b(14);
    // The municipality loses the two digits of its state and is filled to six: 4106902 gives
    // 06902, then 006902. The field after the CPF reads ISENTO although customer 7 has 12.345-6 in
    // inscricao, while customer 8, without CPF or CNPJ, keeps its own as 9876. CFOP 5.102 goes
    // with a customer in the branch's state, PR.
    const QString ana = cabeca + QStringLiteral("5.102") + historicos + QStringLiteral("1234567890") +
                        p(QStringLiteral("ANA SOUZA"), 40) + QStringLiteral("SN") + p(QStringLiteral("RUA A"), 40) +
                        p(QStringLiteral("CURITIBA"), 20) + QStringLiteral("80000000PR") +
                        p(QStringLiteral("123.456.789-01"), 18) + p(QStringLiteral("ISENTO"), 18) +
                        QStringLiteral("1") + QStringLiteral("20240105") + QStringLiteral("006902") + b(3) + b(3) +
                        QStringLiteral("5.1025.102") + b(2) + b(15) + p(QStringLiteral("RUA"), 10) +
                        p(QStringLiteral("RUA A"), 40) + p(QStringLiteral("10"), 6) + b(20) +
                        p(QStringLiteral("BAIRRO"), 10) + p(QStringLiteral("CENTRO"), 20) + filial;
    EXPECT_EQ(r[0], ana);
    // A supplier in SP against a branch in PR: CFOP 2.102, where the PR supplier has 1.102, and NS
    // in place of the customer's SN. The code is 11222333 followed by 01, and municipality 3550308
    // gives 050308.
    const QString sp =
        cabeca + QStringLiteral("2.102") + historicos + QStringLiteral("1122233301") +
        p(QStringLiteral("DIST SP LTDA"), 40) + QStringLiteral("NS") + p(QStringLiteral("AV PAULISTA"), 40) +
        p(QStringLiteral("SAO PAULO"), 20) + QStringLiteral("01310100SP") +
        p(QStringLiteral("11.222.333/0001-44"), 18) + p(QStringLiteral("11122233"), 18) + QStringLiteral("1") +
        QStringLiteral("20230630") + QStringLiteral("050308") + b(3) + b(3) + QStringLiteral("2.1022.102") + b(2) +
        b(15) + p(QStringLiteral("AVENIDA"), 10) + p(QStringLiteral("AV PAULISTA"), 40) + p(QStringLiteral("1000"), 6) +
        b(20) + p(QStringLiteral("BAIRRO"), 10) + p(QStringLiteral("BELA VISTA"), 20) + filial;
    EXPECT_EQ(r[2], sp);
    // Neither CPF nor CNPJ; a supplier of the branch's state.
    struct Caso {
        // linha is the 0-based index into r, while de and ate are 1-based positions with both ends
        // included.
        int linha, de, ate;
        const char* esperado;
    };
    // p() widens the expected text to the field, so BENTO LIMA is compared with all 40 places from
    // 172 to 211 and not just with its ten letters.
    for (const Caso& k :
         {Caso{1, 162, 171, "0000000000"}, Caso{1, 172, 211, "BENTO LIMA"}, Caso{1, 284, 301, "00.000.000/0000-00"},
          Caso{1, 302, 319, "9876"}, Caso{1, 321, 328, "18991230"}, Caso{1, 12, 16, "5.102"}, Caso{3, 12, 16, "1.102"},
          Caso{3, 341, 350, "1.1021.102"}, Caso{3, 162, 171, "4455566601"}})
        EXPECT_EQ(campo(r[k.linha], k.de, k.ate), p(QLatin1String(k.esperado), k.ate - k.de + 1))
            << k.linha << ":" << k.de;
    for (const QString& l : r)
        EXPECT_EQ(l.size(), 564);
    // The last record's CR LF is followed by an empty line. The movement files end without one,
    // because sales may be appended to them.
    EXPECT_TRUE(bytesDe(QStringLiteral("src.txt")).endsWith("\r\n\r\n"));
}

TEST_F(ExportadorContabilTest, SemCatalogoDeMunicipiosParaNoPrimeiroPasso)
{
    // SetUp() has filled the catalogue, so it is emptied here. derivar() still works without it;
    // the look-up fails later, when the participants are exported.
    exec("delete from tab_municipios");
    contabil::Opcoes o = opcoes();
    const contabil::Derivados d = contabil::derivar(c, s, o);
    contabil::Exportador e(c, s, p_, d);
    try {
        // derivar() and the constructor stand outside the try, so a DbError of theirs would not
        // pass for the expected one. An exception of another type leaves the test and fails it.
        e.participantes();
        FAIL() << "exportou sem municípios";
    } catch (const DbError& ex) {
        EXPECT_EQ(ex.message(), QStringLiteral("Tabela de municípios não encontrada."));
    }
}

TEST_F(ExportadorContabilTest, ProdutosEstoqueEPeriodo)
{
    contabil::Opcoes o = opcoes();
    o.src = o.entrada = o.saida = o.movEnt = o.movSaida = o.duplicatas = false;
    o.entrada = true; // writes DATA.txt
    exportar(o);
    // Product 2 has the situation Promoção and is still exported, so being in stock lists does not
    // depend on the situation Normal.
    const QStringList m = registros(QStringLiteral("mater.txt"));
    ASSERT_EQ(m.size(), 2); // the inactive product and the "NN" taxation are left out
    // With icms 7 the digit at position 180 is 1, and a product has kind M at 153. Positions 105
    // to 107 are a 1 followed by the product's tributacao: 100 here, 141 for the service. The
    // 010.00 near the end is the base reduction of 10.
    EXPECT_EQ(m[0], p(QStringLiteral("1"), 14) + p(QStringLiteral("ARROZ"), 50) + b(12) + QStringLiteral("KG ") +
                        QStringLiteral("07.00") + QStringLiteral("100.00 ") + QStringLiteral("00.00") +
                        QStringLiteral("10063021") + QStringLiteral("100") + QStringLiteral("11") +
                        QStringLiteral("KG") + QStringLiteral("000000000.000") + QStringLiteral("7890000000017") +
                        b(9) + QStringLiteral("000.00") + QStringLiteral("M") + b(3) + QStringLiteral("N00") +
                        p(QStringLiteral("0"), 5) + QStringLiteral("00.00") + QStringLiteral("1   ") +
                        QStringLiteral("010.00") + QStringLiteral("1") + QStringLiteral("01"));
    // A service with icms 0: kind "S", taxation digit "3".
    EXPECT_EQ(campo(m[1], 80, 84), QStringLiteral("00.00"));
    EXPECT_EQ(campo(m[1], 105, 107), QStringLiteral("141"));
    EXPECT_EQ(campo(m[1], 153, 153), QStringLiteral("S"));
    EXPECT_EQ(campo(m[1], 180, 180), QStringLiteral("3"));
    EXPECT_EQ(m[1].size(), 182);

    const QStringList e = registros(QStringLiteral("ESTIN001.txt"));
    ASSERT_EQ(e.size(), 2);
    // 2 x 10.555 = 21.11; ICMS 7% of it 1.4777.
    EXPECT_EQ(e[0], QStringLiteral("00") + p(QStringLiteral("1"), 14) + QStringLiteral("000000002.000000") +
                        QStringLiteral("000000010.555000") + QStringLiteral("0000000021.11") +
                        QStringLiteral("0000000000.00") + QStringLiteral("0000000001.48"));
    // -3 x 4 = -12. The quantity and the total each give up their last decimal to the minus sign
    // and stay 16 and 13 characters wide, so the fields after them keep their positions. With icms
    // 0 the tax is zero.
    EXPECT_EQ(e[1], QStringLiteral("00") + p(QStringLiteral("2"), 14) + QStringLiteral("-000000003.00000") +
                        QStringLiteral("000000004.000000") + QStringLiteral("-0000000012.0") +
                        QStringLiteral("0000000000.00") + QStringLiteral("0000000000.00"));
    // Start and end stand side by side without a separator, 10 + 10 characters.
    EXPECT_EQ(bytesDe(QStringLiteral("DATA.txt")), QByteArray("01/03/202431/03/2024\r\n\r\n"));
    // The 3 is the service's taxation digit and the two blanks are its empty situacaoinventario:
    // trailing blanks of a record must be written, not trimmed.
    EXPECT_TRUE(bytesDe(QStringLiteral("mater.txt")).endsWith("3  \r\n\r\n"));
    // Period left empty: the zero date.
    contabil::Opcoes vazio = opcoes();
    vazio.inicio = vazio.fim = QDate();
    contabil::Exportador x(c, s, p_, contabil::derivar(c, s, vazio));
    EXPECT_EQ(x.periodo(), QStringLiteral("30/12/189930/12/1899"));
}

// The headers go to fmvim001.txt and the items, summed by rate, to fmvi2001.txt. The purchase's
// supplier goes in as 0009999912, built on its code 12 and not on its CNPJ. The four tax amounts
// of a sale are 1.6, 8, 16 and 32 per cent of the part already paid: 100.00 gives 1.60, 8.00,
// 16.00 and 32.00, and the 40.00 in cash of sale 102 gives 0.64.
TEST_F(ExportadorContabilTest, MovimentoDeComprasEVendas)
{
    movimento();
    contabil::Opcoes o = opcoes();
    o.src = o.mater = o.estInv = o.movEnt = o.movSaida = o.duplicatas = false;
    exportar(o);
    const QStringList m = registros(QStringLiteral("fmvim001.txt"));
    // Purchase 15 and sales 101 to 104. Purchase 16 has no invoice number, 105 has no row in
    // contdocs, 106 is a Recebimento, 107 is of branch 00002 and 1200 is of February.
    ASSERT_EQ(m.size(), 5);
    const QString zero = QStringLiteral("0000000000.00");
    // Purchase 15 at a workstation whose highest document is 1200.
    EXPECT_EQ(m[0], QStringLiteral("E") + QStringLiteral("004567  ") + b(6) + QStringLiteral("00") +
                        QStringLiteral("00001215") + QStringLiteral("00") + QStringLiteral("20240301") +
                        QStringLiteral("20240304") + QStringLiteral("1.102") + QStringLiteral("0009999912") +
                        QStringLiteral("NF ") + QStringLiteral("1  ") + QStringLiteral("0000000250.50") +
                        QStringLiteral("0000000250.50") + zero + QStringLiteral("SP") + QStringLiteral("1") + b(1) +
                        QStringLiteral("20240304") + QStringLiteral("0000000250.50") + QStringLiteral("001") +
                        p(QStringLiteral("Recebimento cf.  NF.: 004567   de DIST SP LTDA"), 50) + zero + zero + zero +
                        zero + b(1) + zero + QStringLiteral("CI") + b(29) + QStringLiteral("0000000010.00") + zero +
                        zero + QStringLiteral("08:00:00") + QStringLiteral("09:30:00") + b(1) + b(8));
    // A sale without customer of 100.00.
    EXPECT_EQ(m[1], QStringLiteral("S") + QStringLiteral("00000000") + b(6) + QStringLiteral("00") +
                        QStringLiteral("00000101") + QStringLiteral("00") + QStringLiteral("20240305") +
                        QStringLiteral("20240305") + QStringLiteral("5.102") + QStringLiteral("0000000000") +
                        QStringLiteral("NF ") + QStringLiteral("1  ") + QStringLiteral("0000000100.00") +
                        QStringLiteral("0000000100.00") + zero + QStringLiteral("PR") + QStringLiteral("1") + b(1) +
                        QStringLiteral("20240305") + QStringLiteral("0000000100.00") + QStringLiteral("001") +
                        p(QStringLiteral("Recebimento cf.  NF.: 00000000 de "), 50) + QStringLiteral("0000000001.60") +
                        QStringLiteral("0000000008.00") + QStringLiteral("0000000016.00") +
                        QStringLiteral("0000000032.00") + b(1) + zero + b(2) + b(3) + b(2) + QStringLiteral("000123") +
                        b(2) + QStringLiteral("2D") + b(4) + b(10) + zero + zero + zero + QStringLiteral("10:20:30") +
                        b(8) + b(1) + QStringLiteral("18991230"));
    struct Caso {
        int linha, de, ate;
        const char* esperado;
    };
    // Sale 102 splits its 100.00 into 40.00 at 78 to 90 and 60.00 at 116 to 128; with part of it
    // on credit, the date at 108 to 115 stays blank and the digit at 106 is 2. Sale 103 shows
    // 100.00 - 10.00 = 90.00. Sale 104 gets CFOP 5.202 because it is reversed, although
    // contnfsaida holds 5.405 for it, but its freight of 3.00 does come from that row.
    const Caso casos[] = {
        // Sale 102 to a customer, invoice 123, paid 40.00 in cash and 60.00 in store credit after its till
        // was closed.
        {2, 2, 9, "000123  "},
        {2, 44, 48, "6.102"},
        {2, 49, 58, "1234567890"},
        {2, 65, 77, "0000000100.00"},
        {2, 78, 90, "0000000040.00"},
        {2, 91, 103, "0000000002.50"},
        {2, 106, 106, "2"},
        {2, 108, 115, ""},
        {2, 116, 128, "0000000060.00"},
        {2, 132, 181, "Recebimento cf.  NF.: 000123   de ANA SOUZA"},
        {2, 182, 194, "0000000000.64"},
        {2, 279, 317, "0000000005.000000000002.000000000001.00"},
        {2, 318, 333, "11:00:0015:00:00"},
        {2, 335, 342, "20240306"},
        // Sale 103 before its till closing (no payment archived), 10.00 of returns.
        {3, 65, 77, "0000000090.00"},
        {3, 78, 90, "0000000000.00"},
        {3, 116, 128, "0000000100.00"},
        {3, 279, 291, "0000000000.00"},
        // Sale 104 reversed, invoice of nine digits.
        {4, 2, 9, "12345678"},
        {4, 44, 48, "5.202"},
        {4, 248, 249, "CN"},
        {4, 334, 334, "S"},
        {4, 279, 291, "0000000003.00"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(campo(m[k.linha], k.de, k.ate), p(QLatin1String(k.esperado), k.ate - k.de + 1))
            << k.linha << ":" << k.de;

    // For sale 102 the lines of 30 and 50 at 7% make 80.00 with 5.60 of tax, and the line of 20 at
    // 12% makes 2.40. Counting the cancelled 90 would give 170.00 instead of 80.00. Sale 103 has
    // no item rows and so no record.
    const QStringList i = registros(QStringLiteral("fmvi2001.txt"));
    const QString fim = QStringLiteral("11") + b(36);
    EXPECT_EQ(i, (QStringList{
                     // Purchase items in their line order: entry 16 (no invoice number, no header) and 15.
                     QStringLiteral("E000012161") + QStringLiteral("0000000030.00") + QStringLiteral("00.00") +
                         QStringLiteral("00.00") + zero + QStringLiteral("1.102") + fim,
                     QStringLiteral("E000012151") + QStringLiteral("0000000200.00") + QStringLiteral("12.00") +
                         QStringLiteral("00.00") + QStringLiteral("0000000024.00") + QStringLiteral("1.102") + fim,
                     // One record per document, taxation and rate; the cancelled item left out.
                     QStringLiteral("S000001011") + QStringLiteral("0000000100.00") + QStringLiteral("00.00") +
                         QStringLiteral("00.00") + zero + QStringLiteral("5.102") + fim,
                     QStringLiteral("S000001021") + QStringLiteral("0000000080.00") + QStringLiteral("07.00") +
                         QStringLiteral("00.00") + QStringLiteral("0000000005.60") + QStringLiteral("6.102") + fim,
                     QStringLiteral("S000001021") + QStringLiteral("0000000020.00") + QStringLiteral("12.00") +
                         QStringLiteral("00.00") + QStringLiteral("0000000002.40") + QStringLiteral("6.102") + fim,
                     // The reversed document's items.
                     QStringLiteral("S000001041") + QStringLiteral("0000000040.00") + QStringLiteral("00.00") +
                         QStringLiteral("00.00") + zero + QStringLiteral("5.102") + fim,
                 }));
    // The sales follow this export's purchases: each file ends right after its last record.
    EXPECT_TRUE(bytesDe(QStringLiteral("fmvim001.txt")).endsWith("18991230\r\n"));
    EXPECT_TRUE(bytesDe(QStringLiteral("fmvi2001.txt")).endsWith("     \r\n"));
    // An empty line here would end up between records as soon as a later export appends its sales.
    EXPECT_FALSE(bytesDe(QStringLiteral("fmvi2001.txt")).endsWith("\r\n\r\n"));
    for (const QString& l : m)
        EXPECT_EQ(l.size(), 342);
    for (const QString& l : i)
        EXPECT_EQ(l.size(), 89);
}

TEST_F(ExportadorContabilTest, VendasSemComprasContinuamOArquivoAnteriorOuParam)
{
    movimento();
    contabil::Opcoes o = opcoes();
    o.src = o.mater = o.estInv = o.movEnt = o.movSaida = o.duplicatas = false;
    o.entrada = false;
    // SetUp() has removed the output folder, so there is no earlier file to continue. The step
    // must throw before it creates one, which the next line checks.
    EXPECT_THROW(exportar(o), std::runtime_error);
    EXPECT_EQ(bytesDe(QStringLiteral("fmvim001.txt")), QByteArray("<ausente>"));

    o.entrada = true;
    exportar(o);
    // The bytes of a full purchase and sales export, five records, kept to prove that the next
    // export adds to the file without touching what is there.
    const QByteArray antes = bytesDe(QStringLiteral("fmvim001.txt"));
    o.entrada = false;
    exportar(o);
    // 5 earlier records + 4 sales = 9; the purchase is not repeated. An empty line between the two
    // exports would count as a tenth, since registros() drops empty lines only at the end.
    const QStringList m = registros(QStringLiteral("fmvim001.txt"));
    // The earlier export's purchase and sales records, then this export's sales, each at its width.
    ASSERT_EQ(m.size(), 9);
    EXPECT_EQ(bytesDe(QStringLiteral("fmvim001.txt")).left(antes.size()), antes);
    for (const QString& l : m)
        EXPECT_EQ(l.size(), 342);
}

TEST_F(ExportadorContabilTest, Duplicatas)
{
    movimento();
    contabil::Opcoes o = opcoes();
    o.src = o.mater = o.estInv = o.entrada = o.saida = o.movEnt = o.movSaida = false;
    exportar(o);
    const QStringList d = registros(QStringLiteral("dupls.txt"));
    // One I24D record for document 101, one for 102, and one I24B for the paid instalment. Two
    // rows of crmovclientes for a document still give one record, with 100.00 for 102 and not
    // 200.00. Document 108 is of branch 00002.
    ASSERT_EQ(d.size(), 3);
    // The CR and LF in the document's observacao become two blanks. The record ends with this
    // 50-wide text three times over.
    const QString obs = p(QStringLiteral("ENTREGAR  NA PORTA"), 50);
    // The percentages of configfinanc on 100.00. On the 50.00 of document 101 they give 0.325,
    // rounded to 0.33, then 1.50 and 0.50.
    const QString impostos100 =
        QStringLiteral("000000000000.65") + QStringLiteral("000000000003.00") + QStringLiteral("000000000001.00");
    // Document 101 without instalment count, customer without CPF or CNPJ.
    EXPECT_EQ(d[0], QStringLiteral("I24D") +
                        p(QStringLiteral("S") + QStringLiteral("00000000") + QStringLiteral("0000000000") +
                              QStringLiteral("00") + QStringLiteral("1  ") + p(QStringLiteral("101/01"), 9),
                          33) +
                        b(1) + p(QStringLiteral("101/01"), 15) + b(2) + p(QStringLiteral("20240305"), 15) + b(1) +
                        QStringLiteral("000000000050.00") + b(1) + b(15) + QStringLiteral("000000000000.33") +
                        QStringLiteral("000000000001.50") + QStringLiteral("000000000000.50") + QStringLiteral("2D") +
                        b(150));
    // Document 102 of three instalments, invoice 123, 100.00 with pis 0.65, cofins 3.00, CSLL 1.00.
    const QString bloco102 = QStringLiteral("S") + QStringLiteral("000123  ") + QStringLiteral("1234567890") +
                             QStringLiteral("00") + QStringLiteral("1  ") + p(QStringLiteral("102/03"), 9);
    // The date is that of the purchase, 5 March, not a due date. The number ends in the instalment
    // count: 3 gives 102/03, and an empty count gives 101/01. The I24B record has interest and
    // discount in the 15-wide places where this one has date and amount, so both kinds are 299
    // wide.
    EXPECT_EQ(d[1], QStringLiteral("I24D") + bloco102 + b(1) + p(QStringLiteral("102/03"), 15) + b(2) +
                        p(QStringLiteral("20240305"), 15) + b(1) + QStringLiteral("000000000100.00") + b(1) + b(15) +
                        impostos100 + QStringLiteral("2D") + obs + obs + obs);
    // Paid with interest 2.50 and discount 1.00.
    EXPECT_EQ(d[2], QStringLiteral("I24B") + bloco102 + b(1) + p(QStringLiteral("102/03"), 15) + b(2) +
                        QStringLiteral("000000000002.50") + b(1) + QStringLiteral("000000000001.00") + b(1) + b(15) +
                        impostos100 + QStringLiteral("2D") + obs + obs + obs);
    EXPECT_TRUE(bytesDe(QStringLiteral("dupls.txt")).endsWith("\r\n\r\n"));
}

TEST_F(ExportadorContabilTest, MovimentacaoDeEstoque)
{
    movimento();
    contabil::Opcoes o = opcoes();
    o.src = o.mater = o.estInv = o.entrada = o.saida = o.duplicatas = false;
    exportar(o);
    const QStringList m = registros(QStringLiteral("fmvi4001.txt"));
    // Two entries and five exits. The item of the reversed document 104 lies in vendaexclusao and
    // gives no exit, and neither does the cancelled line of 102.
    ASSERT_EQ(m.size(), 7);
    const QString zero = QStringLiteral("0000000000.00");
    // Entries by product description: ARROZ (with a base reduction: field 11 holds its cost).
    EXPECT_EQ(m[0], QStringLiteral("00001215") + QStringLiteral("00") + p(QStringLiteral("1"), 14) +
                        QStringLiteral("000000010.000000") + QStringLiteral("000000020.000000") +
                        QStringLiteral("1.102") + QStringLiteral("12.00") + QStringLiteral("1") + b(2) +
                        QStringLiteral("100.000") + QStringLiteral("0000000020.00") + QStringLiteral("9") +
                        QStringLiteral("00.00") + QStringLiteral("9") + QStringLiteral("00.00") +
                        QStringLiteral("000.00") + QStringLiteral("00000024.00") + QStringLiteral("M") + zero +
                        QStringLiteral("0000") + QStringLiteral("0000000200.00") + QStringLiteral("00.00") + zero +
                        zero + QStringLiteral("0000000010.00") + QStringLiteral("00000") + zero);
    // Purchase 16 is present here, as 1200 + 16 = 1216, although it has no header in fmvim001.txt.
    EXPECT_EQ(campo(m[1], 1, 24), QStringLiteral("0000121600") + p(QStringLiteral("2"), 14));
    // Product 2 has no base reduction, so its cost of 30 is not written in this field.
    EXPECT_EQ(campo(m[1], 77, 89), zero);
    EXPECT_EQ(campo(m[1], 119, 119), QStringLiteral("S"));
    // Exits in document order: 101, the three live items of 102, 105 of the open till.
    QStringList documentos;
    // m[0] and m[1] are the entries, so the exits start at index 2.
    for (int i = 2; i < m.size(); ++i)
        documentos << campo(m[i], 1, 8);
    EXPECT_EQ(documentos,
              (QStringList{QStringLiteral("00000101"), QStringLiteral("00000102"), QStringLiteral("00000102"),
                           QStringLiteral("00000102"), QStringLiteral("00000105")}));
    // 2 x 10 = 20, less the discount share of 1, gives 19.00, and 7% of that is 1.33. An exit
    // carries the item's produto text, ARROZ, in the place where an entry carries the product
    // code. The row comes from venda, the till not yet closed.
    EXPECT_EQ(m[6], QStringLiteral("00000105") + QStringLiteral("00") + p(QStringLiteral("ARROZ"), 14) +
                        QStringLiteral("000000002.000000") + QStringLiteral("000000010.000000") +
                        QStringLiteral("5.102") + QStringLiteral("07.00") + QStringLiteral("1") + b(2) +
                        QStringLiteral("010.000") + QStringLiteral("0000000010.00") + QStringLiteral("9") +
                        QStringLiteral("00.00") + QStringLiteral("9") + QStringLiteral("00.00") +
                        QStringLiteral("000.00") + QStringLiteral("00000001.33") + QStringLiteral("M") + zero +
                        QStringLiteral("0000") + QStringLiteral("0000000019.00") + QStringLiteral("07.00") + zero +
                        zero + zero + QStringLiteral("00000") + zero);
    for (const QString& l : m)
        EXPECT_EQ(l.size(), 211);
    EXPECT_FALSE(bytesDe(QStringLiteral("fmvi4001.txt")).endsWith("\r\n\r\n"));
}

TEST_F(ExportadorContabilTest, ExportacaoCompletaEPeriodoVazio)
{
    movimento();
    exportar(opcoes());
    // Widths without the CR LF. The 001 in four of the names is the company code set by opcoes().
    const std::pair<const char*, int> arquivos[] = {{"src.txt", 564},   {"mater.txt", 182},    {"ESTIN001.txt", 87},
                                                    {"DATA.txt", 20},   {"fmvim001.txt", 342}, {"fmvi2001.txt", 89},
                                                    {"dupls.txt", 299}, {"fmvi4001.txt", 211}};
    for (const auto& [nome, largura] : arquivos) {
        const QStringList r = registros(QLatin1String(nome));
        // A file without records would pass the width loop below unnoticed.
        EXPECT_FALSE(r.isEmpty()) << nome;
        // Measured in Windows-1252 bytes, as the file holds them. A missing file fails here too,
        // because registros() returns its marker as a line nine characters long.
        for (const QString& l : r)
            EXPECT_EQ(textfiles::toCp1252(l).size(), largura) << nome << ": " << l.toStdString();
    }

    // A month without movement: both movement files hold one empty line, the stock movements too.
    contabil::Opcoes vazio = opcoes();
    vazio.inicio = QDate(2025, 1, 1);
    vazio.fim = QDate(2025, 1, 31);
    // This export writes into the folder that still holds the March files, so the check below also
    // proves that these four are replaced and not continued.
    exportar(vazio);
    for (const char* nome : {"fmvim001.txt", "fmvi2001.txt", "fmvi4001.txt", "dupls.txt"})
        EXPECT_EQ(bytesDe(QLatin1String(nome)), QByteArray("\r\n")) << nome;
}

} // namespace exportador_teste
