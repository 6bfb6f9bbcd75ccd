// The tax file's writer without its window: the field rules, the check of the typed data, the repairs
// within the branch and the period, records 50 (entries and issued invoices), 51, 53 and 90, the
// outputs totals with the fiscal-printer sums, and whole files compared byte for byte in both layouts.

#include "tax_files/tests/SefFixture.h"

namespace sef_teste {

using sef::Escopo;
using sef::Layout;

// ---- field rules ------------------------------------------------------------------------------

TEST(SefCamposTest, CamposPorTipo)
{
    // Padding goes on the right and a longer text is cut at the width, so a width of 0 yields an
    // empty field rather than an error.
    EXPECT_EQ(sef::CompletaEspacos(QStringLiteral("ABC"), 5), QStringLiteral("ABC  "));
    EXPECT_EQ(sef::CompletaEspacos(QStringLiteral("ABCDEF"), 4), QStringLiteral("ABCD"));
    EXPECT_EQ(sef::CompletaEspacos(QStringLiteral("ABC"), 0), QString());
    // The first argument switches a field on or off: on, it keeps its width of 13; off, its width
    // is 0, which CompletaEspacos turns into no text at all.
    EXPECT_EQ(sef::LarguraSEF(true, 13), 13);
    EXPECT_EQ(sef::LarguraSEF(false, 13), 0);
    // Accents stay one character; what Windows-1252 lacks becomes "?"; control characters blanks.
    EXPECT_EQ(sef::campoTexto(QStringLiteral("AÇÃO\tX\r\n€Ω"), 12), QStringLiteral("AÇÃO X  €?  "));
    // Zeros fill from the left, but an overlong number is cut from the right: 1234567 in six
    // places gives 123456. Record 50 of the entries needs the opposite for the same number and
    // writes 234567, so the two cuts must not be merged.
    EXPECT_EQ(sef::campoZeros(QStringLiteral("12"), 5), QStringLiteral("00012"));
    EXPECT_EQ(sef::campoZeros(QStringLiteral("1234567"), 6), QStringLiteral("123456"));
    // Values are written in cents, without a decimal mark, over 13 digits. The half cent goes up:
    // 1234.565 becomes 1234.57 and then 123457 behind seven zeros.
    EXPECT_EQ(*sef::campoValor(Currency::fromString(u"1234.565")), QStringLiteral("0000000123457"));
    EXPECT_EQ(*sef::campoValor(Currency()), QStringLiteral("0000000000000"));
    // A negative value has no text in this field, so the result is empty and the caller must test
    // it before dereferencing. The writer's refusal of negative amounts is tested further down.
    EXPECT_FALSE(sef::campoValor(Currency::fromString(u"-0.01")).has_value());
    // A rate is its percentage times 100 in four digits, so 17 gives 1700 and 7.5 gives 0750 with
    // the leading zero kept.
    EXPECT_EQ(sef::campoAliquota(Currency::fromUnits(17)), QStringLiteral("1700"));
    EXPECT_EQ(sef::campoAliquota(Currency::fromString(u"7.5")), QStringLiteral("0750"));
    EXPECT_EQ(sef::campoData(QDate(2024, 3, 1)), QStringLiteral("20240301"));
    // An invalid date still fills its eight places, with zeros, so the fields after it keep their
    // positions.
    EXPECT_EQ(sef::campoData(QDate()), QStringLiteral("00000000"));
    EXPECT_EQ(sef::UltimoDiaDoMes(QDate(2024, 2, 10)), QDate(2024, 2, 29));
    EXPECT_EQ(sef::UltimoDiaDoMes(QDate(2023, 12, 31)), QDate(2023, 12, 31));
    // Parentheses survive along with the digits; blanks, dots and hyphens go. The check of the
    // typed data accepts that form: (48)32221111 fills exactly the 12 characters allowed for a
    // phone.
    EXPECT_EQ(sef::soDigitosTelefone(QStringLiteral("(48) 3222.11-1")), QStringLiteral("(48)3222111"));
}

TEST(SefCamposTest, EscoposMarcamAsCaixasENomeiamOArquivo)
{
    const sef::Marcas inv = sef::marcasDoEscopo(Escopo::Inventario);
    EXPECT_TRUE(*inv.r74);
    EXPECT_FALSE(*inv.r50);
    EXPECT_TRUE(inv.painelInventario);
    const sef::Marcas ent = sef::marcasDoEscopo(Escopo::Entradas);
    EXPECT_TRUE(*ent.r50 && *ent.r54 && *ent.creditaIpi);
    EXPECT_FALSE(ent.saidas);
    // r88 holds no value here, which is a different answer from false. Code that reads the marks
    // has to test for presence before dereferencing this one.
    EXPECT_FALSE(ent.r88.has_value());
    const sef::Marcas sai = sef::marcasDoEscopo(Escopo::Saidas);
    EXPECT_FALSE(sai.entradas);
    EXPECT_FALSE(*sai.creditaIpi);
    const std::pair<Escopo, const char*> nomes[] = {{Escopo::Inventario, "_inventario.txt"},
                                                    {Escopo::MovimentoEMapa, "_entrada_saida_mapa.txt"},
                                                    {Escopo::Movimento, "_entrada_saida.txt"},
                                                    {Escopo::Mapa, "_mapa.txt"},
                                                    {Escopo::Entradas, "_entradas.txt"},
                                                    {Escopo::Saidas, "_saidas.txt"}};
    // The name is built from the registration, the year and month of the date, and the suffix of
    // the scope. The day does not appear, so two runs with the same month, registration and scope
    // give the same name.
    for (const auto& [e, sufixo] : nomes)
        EXPECT_EQ(sef::nomeArquivo(QStringLiteral("123456789"), QDate(2024, 3, 1), e),
                  QStringLiteral("123456789_202403") + QLatin1String(sufixo));
    // A registration with "/" keeps its letters and digits only: the name stays one file of the folder.
    EXPECT_EQ(sef::nomeArquivo(QStringLiteral("0123456/001"), QDate(2024, 12, 1), Escopo::Mapa),
              QStringLiteral("0123456001_202412_mapa.txt"));
    EXPECT_EQ(sef::nomeArquivo(QStringLiteral("ISENTO"), QDate(2024, 1, 1), Escopo::Saidas),
              QStringLiteral("ISENTO_202401_saidas.txt"));
}

// ---- the check of the typed data --------------------------------------------------------------

TEST(SefVerificacaoTest, RecusasPorCaixa)
{
    // A company that passes every check. The cases below copy it and spoil one field at a time, so
    // each refusal can be blamed on that field alone. Several values sit right at their limit,
    // such as the five characters of the number and the ten of the fax.
    sef::Empresa ok;
    ok.razao = QStringLiteral("MERCADO");
    ok.cnpj = QStringLiteral("11222333000181");
    ok.ie = QStringLiteral("123456789");
    ok.municipio = QStringLiteral("FLORIANÓPOLIS");
    ok.uf = QStringLiteral("SC");
    ok.endereco = QStringLiteral("RUA A");
    ok.numero = QStringLiteral("12345");
    ok.complemento = QStringLiteral("SEM COMPLEMENTO");
    ok.fax = QStringLiteral("4832222222");
    ok.telefone = QStringLiteral("(48)32221111");
    ok.bairro = QStringLiteral("CENTRO");
    ok.cep = QStringLiteral("88010000");
    ok.responsavel = QStringLiteral("MARIA");
    // The current date is passed in as an argument, so the rule about future dates gives the same
    // result whenever the test runs.
    const QDate i(2024, 3, 1), f(2024, 3, 31), hoje(2024, 4, 15);
    EXPECT_FALSE(sef::verificarDados(ok, i, f, hoje).has_value());
    // An end before the start passes; an end of today passes.
    EXPECT_FALSE(sef::verificarDados(ok, f, i, hoje).has_value());
    EXPECT_FALSE(sef::verificarDados(ok, i, hoje, hoje).has_value());
    // The word for an exempt company replaces the number in these three spellings and skips the
    // digit check that refuses 123456788 below.
    for (const char* ie : {"ISENTO", "Isento", "isento"}) {
        sef::Empresa e = ok;
        e.ie = QLatin1String(ie);
        EXPECT_FALSE(sef::verificarDados(e, i, f, hoje).has_value()) << ie;
    }

    // Turns a refusal into "box|message", or an empty text when the data passes, so one comparison
    // covers both the box to focus and the wording. The company is taken by value and the caller's
    // copy stays unchanged.
    auto recusa = [&](sef::Empresa e, QDate a, QDate b) {
        const auto r = sef::verificarDados(e, a, b, hoje);
        return r ? r->campo + QLatin1Char('|') + r->mensagem : QString();
    };
    EXPECT_EQ(recusa(ok, i, i), QStringLiteral("DtInicio|Verifique o campo Data Inicial e Data Final!\r\nEles não "
                                               "podem ser iguais !"));
    EXPECT_EQ(recusa(ok, i, hoje.addDays(1)),
              QStringLiteral("dtFim|Verifique o campo Data Final!\r\nEle não pode ser maior que a data atual!"));

    // The pointer to member lets one loop write any text field of the company, so a new rule needs
    // just one more row in the table.
    struct Caso {
        QString sef::Empresa::*campo;
        const char* valor;
        const char* caixa;
        const char* mensagem;
    };
    // Blank and badly sized values share one message per box. The CNPJ has two rows because its
    // length alone is not enough: punctuation makes it too long, and a run of blanks is refused as
    // empty. The last row differs from the accepted registration in its final digit alone and gets
    // its own message, so that digit is tested against the others.
    const Caso casos[] = {
        {&sef::Empresa::razao, "", "txtRazao",
         "Verifique o campo Razão Social!\r\nEle não pode ficar em branco, e não pode conter mais de 35 dígitos!"},
        {&sef::Empresa::cnpj, "11.222.333/0001-81", "txtCnpj",
         "Verifique o campo CNPJ!\r\nEle não pode ficar em branco, e precisa conter 14 dígitos!"},
        {&sef::Empresa::cnpj, "              ", "txtCnpj",
         "Verifique o campo CNPJ!\r\nEle não pode ficar em branco, e precisa conter 14 dígitos!"},
        {&sef::Empresa::ie, "  ", "txtIE",
         "Verifique o campo Inscrição Estadual!\r\nEle não pode ficar em branco, e não pode conter mais de 14 "
         "dígitos!"},
        {&sef::Empresa::municipio, "", "txtMunicipio",
         "Verifique o campo Município!\r\nEle não pode ficar em branco, e não pode ter mais de 30 caracteres!"},
        {&sef::Empresa::uf, "S", "txtUF",
         "Verifique o campo UF!\r\nEle não pode ficar em branco, e precisa ter 2 caracteres!"},
        {&sef::Empresa::endereco, "", "txtEndereco",
         "Verifique o campo Endereço!\r\nEle não pode ficar em branco, e não pode ter mais de 34 caracteres!"},
        {&sef::Empresa::numero, "123456", "txtNumero",
         "Verifique o campo Número!\r\nEle não pode ficar em branco, e não pode ter mais de 5 caracteres!"},
        {&sef::Empresa::complemento, "", "txtcomplemento",
         "Verifique o campo Complemento!\r\nEle não pode ficar em branco, e não pode ter mais de 22 caracteres!"},
        {&sef::Empresa::fax, " ", "txtFax",
         "Verifique o campo Fax!\r\nEle não pode ficar em branco, e não pode ter mais de 10 caracteres!"},
        {&sef::Empresa::telefone, "4832221111111", "txtTelefone",
         "Verifique o campo Telefone!\r\nEle não pode ficar em branco, e não pode ter mais de 12 caracteres!"},
        {&sef::Empresa::bairro, "", "txtBairro",
         "Verifique o campo Bairro!\r\nEle não pode ficar em branco, e não pode ter mais de 15 caracteres!"},
        {&sef::Empresa::cep, "8801000", "txtCep",
         "Verifique o campo Cep!\r\nEle não pode ficar em branco, e precisa ter 8 caracteres!"},
        {&sef::Empresa::responsavel, "", "txtResponsavel",
         "Verifique o campo Responsável!\r\nEle não pode ficar em branco, e não pode ter mais de 28 caracteres!"},
        {&sef::Empresa::ie, "123456788", "txtIE", "Inscrição Estadual inválida !!"},
    };
    for (const Caso& k : casos) {
        sef::Empresa e = ok;
        e.*(k.campo) = QString::fromUtf8(k.valor);
        // Box names are plain ASCII and can be read as Latin-1, but the messages carry accents and
        // must be decoded as UTF-8, or the comparison would fail.
        EXPECT_EQ(recusa(e, i, f), QLatin1String(k.caixa) + QLatin1Char('|') + QString::fromUtf8(k.mensagem))
            << k.caixa << " " << k.valor;
    }
    // Boxes are tested in the screen's order: the first refusal wins.
    sef::Empresa duas = ok;
    // The later box is cleared first, so the expected answer cannot come from the order in which
    // the fields were changed.
    duas.bairro.clear();
    duas.razao.clear();
    EXPECT_TRUE(recusa(duas, i, f).startsWith(QStringLiteral("txtRazao|")));
}

// ---- the database part --------------------------------------------------------------------------

class SefTest : public SefBase {};

TEST_F(SefTest, EmpresaDaFilialEInventariosEncerrados)
{
    // The registration keeps its dots and hyphen, unlike the CNPJ and the phones, so code that
    // needs bare digits has to strip it.
    const sef::Empresa e = sef::empresaDaFilial(c, QStringLiteral("00001"));
    EXPECT_EQ(e.razao, QStringLiteral("MERCADO SÃO JOSÉ LTDA"));
    EXPECT_EQ(e.ie, QStringLiteral("12.345.678-9"));
    // The branch's formatted CNPJ and phones come as their whole digits.
    EXPECT_EQ(e.cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(e.telefone, QStringLiteral("4832221111"));
    EXPECT_EQ(e.fax, QStringLiteral("48322222"));
    EXPECT_EQ(e.numero, QStringLiteral("12"));
    EXPECT_EQ(e.complemento, QStringLiteral("SEM COMPLEMENTO"));
    EXPECT_EQ(e.cpfContador, QStringLiteral("00000000000"));

    // Each row tests one filter for the year 2024: row 1 is two years back, row 3 is still open
    // and row 4 belongs to another branch. Rows 5 and 2 remain, the newest first, written as
    // number and year.
    exec("insert into continventario (inc, codigofilial, ano, numero, encerrado) values "
         "(1, '00001', 2022, 1, 'S'), (2, '00001', 2023, 3, 'S'), (3, '00001', 2024, 1, 'N'), "
         "(4, '00002', 2024, 2, 'S'), (5, '00001', 2024, 2, 'S')");
    EXPECT_EQ(sef::inventariosEncerrados(c, QStringLiteral("00001"), 2024),
              (QStringList{QStringLiteral("02 2024"), QStringLiteral("03 2023")}));
    int ano = 0, numero = 0;
    // The reading is the inverse of the list's text, so the two formats must change together. An
    // empty choice returns false instead of giving a year and number to use.
    ASSERT_TRUE(sef::lerInventario(QStringLiteral("03 2023"), &ano, &numero));
    EXPECT_EQ(ano, 2023);
    EXPECT_EQ(numero, 3);
    EXPECT_FALSE(sef::lerInventario(QString(), &ano, &numero));

    // A retained quantity counts once: the value is quantity x average cost, cut to the cent.
    exec("insert into produtosinventario (codigofilial, anoinventario, inventarionumero, codigo, descricao, "
         "quantidade, qtdretida, customedio) values "
         "('00001', 2023, 3, 'A', 'A', 3, 3, 1.005), ('00001', 2023, 3, 'B', 'B', 2, 0, 10), "
         "('00001', 2023, 3, 'C', 'C', 0, 0, 10), ('00002', 2023, 3, 'D', 'D', 5, 0, 10)");
    // A and B count; C has no quantity and D belongs to another branch. An inventory without items
    // gives 0.
    EXPECT_EQ(sef::itensComValor(c, QStringLiteral("00001"), 2023, 3), 2);
    EXPECT_EQ(sef::itensComValor(c, QStringLiteral("00001"), 2024, 2), 0);
    // A is 3 x 1.005 = 3.015 and B is 2 x 10 = 20, together 23.015. Cutting gives 23.01, where
    // rounding would give 23.02; adding the retained 3 to the quantity would double A's share.
    EXPECT_EQ(sef::valorEstoque(c, QStringLiteral("00001"), 2023, 3), Currency::fromString(u"23.01"));
}

TEST_F(SefTest, ReparosSoNaFilialENoPeriodoNumaTransacao)
{
    movimento();
    sef::Escritor w(c, QStringLiteral("00001"), empresa(), opcoes(Layout::Sef));
    const QString sqlNotas = QStringLiteral("select inc, codcliente from contnfsaida order by inc");
    const QString sqlEntradas = QStringLiteral("select numero, codigofornecedor from moventradas order by numero");
    const QString sqlItensE = QStringLiteral("select inc, data, cfopentrada from entradas order by inc");
    const QString sqlItensS = QStringLiteral("select inc, serieNF, icms, data from vendanf order by inc");
    // Taken before the repairs, to prove further down that item 3 really started without a series,
    // with rate 17 and with another date.
    const QStringList antesItensS = testkit::linhas(c, sqlItensS);
    w.reparar();
    // Invoice 101/1 found its customer by CNPJ; 102 had one; 101/2 has no document; 00002 and April
    // are left alone.
    EXPECT_EQ(testkit::linhas(c, sqlNotas),
              (QStringList{"1 2", "2 1", "3 0", "4 ", "5 "}));
    // Entry 2 found its supplier by name; entry 5's name belongs to two suppliers; 3 (April) and 4
    // (00002) stay unlinked.
    EXPECT_EQ(testkit::linhas(c, sqlEntradas), (QStringList{"1 1", "2 2", "3 0", "4 0", "5 0"}));
    // Items 1 to 4 belong to the period's entries and carry the entry's date and a dotted CFOP.
    // Items 5 and 6 keep the leading apostrophe and the January date, which shows that the repair
    // stops at the branch and the period.
    EXPECT_EQ(testkit::linhas(c, sqlItensE),
              (QStringList{"1 2024-03-10 1.102", "2 2024-03-10 1.102", "3 2024-03-10 1.102",
                           "4 2024-03-20 2.102", "5 2024-01-01 '1102", "6 2024-01-01 '1102"}));
    // Items of the period's invoices of 00001: series 1 where none, no rate for code 40 or 60, the
    // issue date of the invoice of the same series; 00002 and April untouched.
    EXPECT_EQ(antesItensS[2], QStringLiteral("3  17 2024-01-01"));
    // Item 3 changes in all three columns: series 1, rate 0 and 15 March. Item 6 shows why the
    // series matters when matching the date: invoice 101 exists in series 1 and 2, and this item
    // must take the 17th, not the 15th.
    EXPECT_EQ(testkit::linhas(c, sqlItensS),
              (QStringList{"1 1 17 2024-03-15", "2 1 12 2024-03-15", "3 1 0 2024-03-15", "4 1 17 2024-03-15",
                           "5 1 17 2024-03-16", "6 2 0 2024-03-17", "7 1 17 2024-01-01", "8  17 2024-01-01",
                           "9 1 17 2024-01-01"}));
}

TEST_F(SefTest, ReparoQueFalhaNaoDeixaNada)
{
    movimento();
    // A column the repairs write is made unwritable for one statement: the later repair fails and the
    // earlier ones of the same run are undone.
    exec("create trigger sef_teste_falha before update on vendanf for each row "
         "signal sqlstate '45000' set message_text = 'falha simulada'");
    sef::Escritor w(c, QStringLiteral("00001"), empresa(), opcoes(Layout::Sef));
    // The expectation does not stop the test when it fails, so the trigger is dropped in either
    // case and cannot disturb later updates.
    EXPECT_THROW(w.reparar(), DbError);
    exec("drop trigger sef_teste_falha");
    // In a successful run both this invoice and the entry below end up linked to code 2. Finding
    // them as they were shows that the links were rolled back together with the failed item
    // repair.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codcliente from contnfsaida where inc=1")),
              QStringList{QString()});
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigofornecedor from moventradas where numero=2")),
              QStringList{"0"});
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(SefTest, Registro50DasEntradasComESemTipo54)
{
    movimento();
    sef::Opcoes o = opcoes(Layout::Sintegra);
    sef::Escritor w(c, QStringLiteral("00001"), empresa(), o);
    // The repairs must come first: until they run, the entry of NF 88 has no supplier code, and
    // its line needs that supplier's document.
    w.reparar();
    // The 56 characters shared by the lines of one entry: type, CNPJ, registration, date, state,
    // model, series, number, CFOP and the final letter. The number 1234567 keeps its last six
    // digits to fit.
    const QString cab = QStringLiteral("5011444777000161") + p("251234567", 14) + "20240310SC55" + p("1", 3) +
                        "2345671102T";
    const QStringList sem54 = w.registros50Entradas();
    ASSERT_EQ(sem54.size(), 3);
    // Two rate groups at 12 % and 17 %; the exempt item stays out; the lines add up to the contábil
    // value 160.02, the last line taking the remainder.
    EXPECT_EQ(sem54[0], cab + v("5502") + v("5001") + v("600") + v("0") + v("0") + "1200N");
    EXPECT_EQ(w.contadores().r50, 3);

    o.r54 = true;
    // A new writer starts with its own counters and the changed option. It needs no second repair,
    // because the first writer already stored the corrected links and items.
    sef::Escritor w54(c, QStringLiteral("00001"), empresa(), o);
    const QStringList com54 = w54.registros50Entradas();
    ASSERT_EQ(com54.size(), 4);
    // The exempt group: base 0, ICMS 0, its total in "other".
    EXPECT_EQ(com54[0], cab + v("1000") + v("0") + v("0") + v("0") + v("1000") + "0000N");
    // Position 56 is where the shared head ends and the contábil value begins. With the exempt
    // group on its own line the three values are 10.00, 50.01 and 100.01, which add up to 160.02
    // with nothing to spread.
    EXPECT_EQ(com54[1].mid(56, 13), v("5001"));
    EXPECT_EQ(com54[2].mid(56, 13), v("10001"));
    // The entry without ICMS base: rate 0, its total in "other", cancelled; supplier without state.
    EXPECT_EQ(com54[3], QStringLiteral("5000012345678909") + p("ISENTO", 14) + "20240320PE01" + p("2", 3) +
                            "0000882102T" + v("2660") + v("0") + v("0") + v("0") + v("3000") + "0000S");
    // The head of 56, five values of 13, the rate of 4 and the closing letter make 126.
    for (const QString& l : sem54 + com54)
        EXPECT_EQ(l.size(), 126);
}

TEST_F(SefTest, Registros51E53)
{
    movimento();
    sef::Escritor w(c, QStringLiteral("00001"), empresa(), opcoes(Layout::Sintegra));
    w.reparar();
    // The same supplier as in record 50, but here the missing state stays as two blanks, the CPF
    // is padded with blanks on the right instead of zeros on the left, and the date is the 19th
    // instead of the 20th.
    const QString l51 = QStringLiteral("51") + p("12345678909", 14) + p("ISENTO", 14) + "20240319" + b(2) + p("2", 3) +
                        "0000882102" + v("3000") + v("0") + v("0") + v("0") + b(20) + "S";
    EXPECT_EQ(w.registros51(), QStringList{l51});
    EXPECT_EQ(l51.size(), 126);
    const QString l53 = QStringLiteral("53") + p("12345678909", 14) + p("ISENTO", 14) + "20240319" + b(2) + "01" +
                        p("2", 3) + "0000882102T" + v("2000") + v("0") + v("150") + "S" + b(1) + b(29);
    EXPECT_EQ(w.registros53(), QStringList{l53});
    EXPECT_EQ(l53.size(), 126);
    // The SEF layout adds one 13-digit value at the end of record 51, making it 139 characters,
    // and leaves record 53 as it is.
    sef::Escritor s(c, QStringLiteral("00001"), empresa(), opcoes(Layout::Sef));
    EXPECT_EQ(s.registros51(), QStringList{l51 + v("0")});
    EXPECT_EQ(s.registros53(), QStringList{l53});
    // The second writer produced the same records, yet these counts stay at 1: each writer counts
    // its own lines.
    EXPECT_EQ(w.contadores().r51, 1);
    EXPECT_EQ(w.contadores().r53, 1);
}

TEST_F(SefTest, TotaisDasSaidasComOMapaResumo)
{
    movimento();
    // The rows of the other branch and of April hold large amounts, so a lost filter shows at once
    // in the totals. What remains is 600 + 400 of sales, 500 + 300 of base and 85 + 51 of ICMS.
    exec("insert into `60m` (data, codigofilial, ECFnumero, vendabruta, TotalICMSdebitado, ValorICMS) values "
         "('2024-03-04', '00001', '001', 600, 500, 85), ('2024-03-05', '00001', '001', 400, 300, 51), "
         "('2024-03-04', '00002', '001', 9000, 9000, 900), ('2024-04-01', '00001', '001', 7000, 7000, 700)");
    exec("insert into `60a` (data, codigofilial, ecfnumero, aliquotaICMS, acumuladoTotalizadorParcial) values "
         "('2024-03-04', '00001', '001', 'I', 30), ('2024-03-05', '00001', '001', 'I', 20), "
         "('2024-03-05', '00001', '001', 'F', 150), ('2024-03-05', '00001', '001', '1700', 999), "
         "('2024-03-04', '00002', '001', 'I', 999), ('2024-04-01', '00001', '001', 'F', 999)");
    sef::Escritor w(c, QStringLiteral("00001"), empresa(), opcoes(Layout::Sef, Escopo::MovimentoEMapa));
    w.totaisDaExecucao();
    // Invoices 101 and 102 (370.00) plus the branch's two reductions of March.
    EXPECT_EQ(w.TotalSaidas, Currency::fromUnits(1370));
    // The first part of each sum comes from the printer's reductions and the second from the
    // issued invoices.
    EXPECT_EQ(w.totais().basecalculo, Currency::fromUnits(800 + 300));
    EXPECT_EQ(w.totais().icmsnormalcreditado, Currency::fromUnits(136 + 45));
    EXPECT_EQ(w.totais().isencao, Currency::fromUnits(50));
    EXPECT_EQ(w.totais().ST_EstadoSaida, Currency::fromUnits(150));
    // The entries of March of 00001 posted and to export: 160.02 + 30.00.
    EXPECT_EQ(w.Totalentradas, Currency::fromString(u"190.02"));
}

TEST_F(SefTest, ValorNegativoParaAExecucaoNomeandoRegistroEDocumento)
{
    movimento();
    // Entry 88: a substituted ICMS above the invoice's value leaves a negative contábil value.
    exec("update moventradas set icmssubst=50 where numero=2");
    sef::Escritor w(c, QStringLiteral("00001"), empresa(), opcoes(Layout::Sintegra));
    // Caught by hand because the wording matters: it must name the amount, the record and the
    // document so the user can find the entry. Here 30.00 less the 50.00 of substituted ICMS gives
    // -20.00.
    try {
        w.registros50Entradas();
        FAIL() << "sem erro";
    } catch (const sef::ErroSef& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("Valor negativo (-20.00) no registro 50 do documento de entrada NF 88: o arquivo "
                                 "não tem lugar para o sinal."));
    }
}

// The whole file of "Somente Mov. Entrada e Saída" in both layouts, byte for byte.
class SefArquivoTest : public SefBase {};

TEST_F(SefArquivoTest, ArquivoSintegraESefByteAByte)
{
    movimento();
    // Both layouts run over the same data, so the second pass starts from rows the first has
    // already handled and must still give its exact file.
    for (Layout l : {Layout::Sintegra, Layout::Sef}) {
        SCOPED_TRACE(l == Layout::Sef ? "SEF" : "Sintegra");
        QStringList progresso;
        // The callback holds a reference to the list, which is declared before the writer and
        // therefore outlives it.
        sef::Escritor w(c, QStringLiteral("00001"), empresa(), opcoes(l),
                        [&progresso](const QString& t) { progresso << t; });
        const QString nome = sef::nomeArquivo(empresa().ie, QDate(2024, 3, 1), Escopo::Movimento);
        EXPECT_EQ(nome, QStringLiteral("123456789_202403_entrada_saida.txt"));
        sef::gravar(nome, w.gerar());
        const QByteArray arquivo = bytesSef(nome);
        // Comparing the bytes read back from disk also covers what a comparison of texts would
        // miss, such as the encoding and the line ends.
        EXPECT_EQ(arquivo, arquivoEsperado(l));
        // Widths: every Sintegra line is 126 characters; in the SEF layout records 50 are 269 and the 88
        // lines keep their own lengths.
        for (const QByteArray& linha : arquivo.split('\n')) {
            // The text after the last line break is an empty piece, not a line of the file.
            if (linha.isEmpty() || (l == Layout::Sef && linha.startsWith("88")))
                continue;
            // Splitting at the line feed leaves the carriage return on each line, hence the 1
            // taken off. Records 51 would be 139 wide in the SEF layout, so adding them to this
            // file means extending the rule below.
            const int largura = int(textfiles::fromCp1252(linha).size()) - 1;
            if (l == Layout::Sintegra || !linha.startsWith("50"))
                EXPECT_EQ(largura, 126) << linha.constData();
            else
                EXPECT_EQ(largura, 269) << linha.constData();
        }
        // The order is part of the check: entries, then issued invoices, then, in the SEF layout,
        // the suppliers. Progress shows the full invoice number even though the record cuts it to
        // six digits.
        QStringList esperado = {"Procesando Entrada NF. Nr: 1234567", "Procesando Entrada NF. Nr: 88",
                                "Procesando Saida NF: 101", "Procesando Saida NF: 102"};
        if (l == Layout::Sef)
            esperado << "Exportando Fornecedor: 1 DISTRIB SUL" << "Exportando Fornecedor: 2 FORNEC SEM UF";
        EXPECT_EQ(progresso, esperado);
        EXPECT_EQ(w.contadores().total(), l == Layout::Sef ? 18 : 10);
    }
}

TEST_F(SefArquivoTest, SemTipo50NenhumReparoENenhumRegistro50)
{
    movimento();
    sef::Opcoes o = opcoes(Layout::Sintegra, Escopo::Mapa);
    sef::Escritor w(c, QStringLiteral("00001"), empresa(), o);
    const QStringList l = w.gerar();
    // Without records 50 the file is reduced to the two opening records and the closing one.
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("10")));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("11")));
    // After 30 characters the closing record holds groups of ten, a two-digit type and an
    // eight-digit count: type 50 has none, and the group for 99, at 30 + 7 x 10, counts all 3
    // lines, the closing one included.
    EXPECT_EQ(l[2].mid(30, 10), QStringLiteral("5000000000"));
    EXPECT_EQ(l[2].mid(100, 10), QStringLiteral("9900000003"));
    // A run with repairs would have linked this invoice to customer 2; the empty code proves that
    // this scope leaves the stored data alone.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codcliente from contnfsaida where inc=1")),
              QStringList{QString()});
}

} // namespace sef_teste
