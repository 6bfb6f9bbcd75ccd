// The boleto batch: nosso número per bank, the refusals before printing, the layouts, the labels,
// the remittance bytes and the numbering of two workstations at once.
#include "banking/EmissaoBoletos.h"
#include "banking/screens/ImpressosBoleto.h"
#include "banking/screens/T_frmBoletoRave.h"
#include "banking/tests/ApoioBoleto.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/files/TextFiles.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"

#include <QFile>
#include <QFileDialog>
#include <QSet>
#include <QTemporaryDir>
#include <atomic>
#include <map>
#include <thread>

using namespace bankingtest;
using testkit::Responder;

namespace {

// Fills just the fields the per-bank rules read and leaves the rest of the account at its
// defaults, so a test that needs interest, discounts, a layout or a remittance sets them on the
// returned copy. The account number is always "45678-9", which is why it turns up in the bank 004
// expectations.
banking::ContaBancaria conta(int banco, const char* agencia, const char* cedente, const char* convenio,
                             const char* carteira)
{
    banking::ContaBancaria c;
    c.codigobanco = banco;
    c.agencia = QString::fromLatin1(agencia);
    c.codigocedente = QString::fromLatin1(cedente);
    c.convenio = QString::fromLatin1(convenio);
    c.cobrebemvariacaocarteira = QString::fromLatin1(carteira);
    c.conta = QStringLiteral("45678-9");
    return c;
}

// An empty nosso is a valid argument: it makes a boleto that prints without codes. The expected
// texts, dates and amounts in the tests below are worked out from these defaults (document 1520,
// 150.00, due 10/03/2027), so changing one of them breaks cases far from here.
banking::Matriz boleto(const QString& nosso, const char* documento = "1520", const char* valor = "150.00")
{
    banking::Matriz m;
    m.NomeSacado = QStringLiteral("Código: 7 JOSE DA SILVA");
    m.DocumentoNumero = QString::fromLatin1(documento);
    m.DataDocumento = QDate(2026, 12, 10);
    m.DataVencimento = QDate(2027, 3, 10);
    m.ValorDocumento = Currency::fromString(QString::fromLatin1(valor));
    m.NossoNumero = nosso;
    return m;
}

// Opens without the text flag so that CR LF pairs reach the comparison untouched. A file that
// can't be opened reads as empty, so a missing remittance fails the byte comparison instead of
// crashing the test.
QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each row takes number 12 through the whole chain: account into batch, nosso número, codes,
// printed row. For bank 001 a six-digit convênio is followed by five digits (123456 + 00012) and
// printed with a check digit; a seven-digit one is followed by ten (1234567 + 0000000012) and
// printed without. Bank 004 pads to seven digits: 2 x 2 + 1 x 3 = 7, and 11 - 7 gives the 4 of
// "0000012-4". Its assignor text uses the account number, not codigocedente.
TEST(LoteBoleto, NossoNumeroAndPrintedFormsPerBank)
{
    struct Caso {
        banking::ContaBancaria conta;
        const char* nosso;
        const char* impresso;
        const char* cedenteImp;
        const char* bancoImp;
    } casos[] = {
        // Bank 001 prints the assignor's check digit typed after the dash.
        {conta(1, "1606-3", "6809350-1", "123456", "17"), "12345600012", "12345600012-2", "1606-3/000006809350-1",
         "001-9"},
        {conta(1, "1606-3", "6809350-1", "1234567", "18"), "12345670000000012", "12345670000000012",
         "1606-3/000006809350-1", "001-9"},
        {conta(104, "", "1234.870.00001234-5", "", "SR"), "8200000012", "8200000012-9", "1234.870.00001234-5", "104-0"},
        {conta(4, "0123", "00456789", "", "21"), "0000012", "0000012-4", "0123/000045678-9", "004-3"},
    };
    for (const auto& c : casos) {
        banking::LoteBoletos l;
        // The account has to be loaded before CalculaNossoNumero, because the bank, convênio and
        // portfolio decide the number's shape.
        l.preencherDaConta(c.conta, QStringLiteral("LOJA"), QStringLiteral("LOCAL"), QStringLiteral("INSTR"));
        const QString nn = l.CalculaNossoNumero(12);
        EXPECT_EQ(nn, QString::fromLatin1(c.nosso));
        l.Registros.push_back(boleto(nn));
        // completar answers with an empty string on success and a refusal text otherwise. The
        // assertion stops here because the codes read below are filled in by this call.
        ASSERT_EQ(l.completar(), QString()) << c.nosso;
        EXPECT_EQ(l.Registros[0].NossoNumeroImp, QString::fromLatin1(c.impresso));
        // A boleto barcode has 44 digits. The typeable line carries 47 digits, so 11 of its 58
        // characters are separators.
        EXPECT_EQ(l.Registros[0].Barcode.size(), 44);
        EXPECT_EQ(l.Registros[0].Typeline.size(), 58);
        EXPECT_EQ(l.CodigoCedenteIMP, QString::fromLatin1(c.cedenteImp));
        EXPECT_EQ(l.BancoIMP, QString::fromLatin1(c.bancoImp));
        // The printed row is read by position: 10 is the amount, 11 the discount and 12 the
        // printed nosso número. Inserting a column shifts all that follow it.
        const QStringList linha = l.linha(0);
        EXPECT_EQ(linha.size(), 25);
        EXPECT_EQ(linha.at(12), QString::fromLatin1(c.impresso));
        EXPECT_EQ(linha.at(10), QStringLiteral("R$ 150.00"));
    }
}

// The instructions' interest comes from the account: "0,000 %" is never printed.
TEST(LoteBoleto, TheInstructionsTakeTheAccountsInterest)
{
    // With interest of 0.033 the zero in the text becomes "0,033", with a decimal comma, and the
    // doubled space before the percent sign goes. With no interest the whole sentence holding the
    // zero rate is dropped and its neighbours stay, so "NAO RECEBER APOS 30 DIAS." and "Obrigado."
    // are joined by a single space. A text without a rate passes unchanged.
    struct Caso {
        const char* texto;
        const char* juros;
        const char* impresso;
    } casos[] = {
        {"Após 10 dias cobrar 0,000  % juros de mora ao dia.", "0.033", "Após 10 dias cobrar 0,033 % juros de mora ao dia."},
        {"Após 10 dias cobrar 0,000  % juros de mora ao dia.", "0", ""},
        {"NAO RECEBER APOS 30 DIAS. Após 10 dias cobrar 0,000 % juros. Obrigado.", "0", "NAO RECEBER APOS 30 DIAS. Obrigado."},
        {"NAO RECEBER APOS 30 DIAS", "0", "NAO RECEBER APOS 30 DIAS"},
    };
    for (const Caso& k : casos) {
        banking::ContaBancaria conta;
        conta.percentualjuros = Currency::fromString(QString::fromLatin1(k.juros));
        EXPECT_EQ(banking::instrucoesBoleto(QString::fromUtf8(k.texto), conta), QString::fromUtf8(k.impresso)) << k.texto;
        // The same text goes through the batch as well, because preencherDaConta must store the
        // adjusted instructions and not the raw argument.
        banking::LoteBoletos l;
        l.preencherDaConta(conta, QStringLiteral("LOJA"), QString(), QString::fromUtf8(k.texto));
        EXPECT_EQ(l.txtInstrucoes, QString::fromUtf8(k.impresso));
    }
}

// Each account or date breaks one rule, and the outcome has to be the same: ImprimirBoletos
// returns false, exactly one message appears, no dialog opens and no report project is recorded.
TEST(LoteBoleto, RefusalsBeforeAnythingPrints)
{
    // inicio is only the start of the expected message, so any text after it is not checked. The
    // nine-digit and eight-digit convênios are separate cases: 123456789 fails the limit of 8,
    // while 12345678 passes that limit and is refused for not having 6 or 7 digits. The date
    // 02/07/2000 is one day before the earliest accepted due date. The last account has a shorter
    // assignor code than the one accepted in the first test.
    struct Caso {
        banking::ContaBancaria conta;
        QDate vencimento;
        const char* inicio;
    } casos[] = {
        {conta(1, "1606-3", "68093501", "123456", "17"), QDate(2027, 3, 10),
         "Favor informar o digito verificador, para o código do cedente em contas bancárias.\n\rPara o convênio: 123456"},
        {conta(1, "1606", "6809350-1", "123456", "17"), QDate(2027, 3, 10),
         "Favor informar o digito verificador, para a agência do cedente"},
        {conta(1, "1606-3", "6809350-1", "123456789", "17"), QDate(2027, 3, 10),
         "O Convênio informado possui mais de 8 dígitos"},
        {conta(1, "1606-3", "6809350-1", "12345678", "17"), QDate(2027, 3, 10),
         "O Convênio informado deve ter 6 ou 7 dígitos para gerar o código de barras do boleto.\n\rConvênio: 12345678 "
         "Banco: 001."},
        {conta(4, "0123", "00456789", "", "21"), QDate(2000, 7, 2),
         "O boleto do documento 1520 vence em 02/07/2000, antes de 03/07/2000"},
        {conta(104, "", "1234.870.0001-5", "", "SR"), QDate(2027, 3, 10),
         "Não foi possível montar o código de barras do boleto do documento 1520"},
    };
    for (const auto& c : casos) {
        Responder r;
        T_frmBoletoRave b;
        b.preencherDaConta(c.conta, QStringLiteral("LOJA"), QStringLiteral("LOCAL"), QString());
        // Some of these accounts may yield no nosso número. An empty one would make a boleto that
        // prints without codes, as the next test shows, so a fixed number stands in to make the
        // refusal come from the rule under test.
        banking::Matriz m =
            boleto(b.CalculaNossoNumero(12).isEmpty() ? QStringLiteral("12345600012") : b.CalculaNossoNumero(12));
        m.DataVencimento = c.vencimento;
        b.Registros.push_back(m);
        EXPECT_FALSE(b.ImprimirBoletos());
        ASSERT_EQ(r.messages().size(), 1u) << c.inicio;
        EXPECT_TRUE(r.lastText().startsWith(QString::fromUtf8(c.inicio))) << r.lastText().toStdString();
        EXPECT_EQ(r.dialogCount(), 0); // no preview
        EXPECT_TRUE(b.ProjetoExecutado.isEmpty());
    }
}

// A missing nosso número is not an error. The lower-case "sr" does not match the "SR" accepted in
// the first test, so no number is calculated, and completar still succeeds while leaving the
// barcode, typeable line and printed number empty.
TEST(LoteBoleto, WithoutNossoNumeroPrintsWithoutCodes)
{
    banking::LoteBoletos l;
    l.preencherDaConta(conta(104, "", "1234.870.00001234-5", "", "sr"), QString(), QString(), QString());
    EXPECT_EQ(l.CalculaNossoNumero(12), QString()); // the portfolio compares exactly
    l.Registros.push_back(boleto(QString()));
    EXPECT_EQ(l.completar(), QString());
    EXPECT_TRUE(l.Registros[0].Barcode.isEmpty());
    EXPECT_TRUE(l.Registros[0].Typeline.isEmpty());
    EXPECT_TRUE(l.Registros[0].NossoNumeroImp.isEmpty());
}

// Ten percent of 150.00 prints as R$ 15.00 in column 11, but the barcode must keep the full
// amount, since the discount depends on the payment date.
TEST(LoteBoleto, FirstDiscountPrintedButNotInTheBarcode)
{
    banking::ContaBancaria k = conta(4, "0123", "00456789", "", "21");
    k.percentualdesconto = Currency::fromUnits(10);
    banking::LoteBoletos l;
    l.preencherDaConta(k, QString(), QString(), QString());
    l.Registros.push_back(boleto(l.CalculaNossoNumero(12)));
    ASSERT_EQ(l.completar(), QString());
    EXPECT_EQ(l.linha(0).at(11), QStringLiteral("R$ 15.00"));
    // The amount field follows nine digits: bank (3), currency (1), check digit (1) and due-date
    // factor (4). It holds ten digits in cents, so 150.00 becomes 0000015000.
    EXPECT_EQ(l.Registros[0].Barcode.mid(9, 10), QStringLiteral("0000015000"));
}

// The account's layout name selects a layout number, and that number with the bank code selects
// the report project. Three boletos are used because an odd count tells the layouts apart: one to
// a page takes three pages, two to a page takes two with the last half full.
TEST(LoteBoleto, LayoutProjectsAndPages)
{
    struct Caso {
        const char* layout;
        int numero;
        const char* projeto;
        int paginas; // of three boletos
    } casos[] = {{"", 0, "004TopCustom", 3},
                 {"CarnetReciboTopo", 1, "004Top", 2},
                 {"CarnetReciboLateralEsquerda", 2, "004Left", 2}};
    for (const auto& c : casos) {
        banking::ContaBancaria k = conta(4, "0123", "00456789", "", "21");
        k.cobrebemlayoutboleto = QString::fromLatin1(c.layout);
        Responder r;
        report::Document visto;
        // Copies the document out while the preview is open, because visto is inspected after the
        // dialog has gone. The reference cast throws if any other kind of dialog appears.
        // Returning 0 closes the preview, and ImprimirBoletos still reports success.
        r.onDialog([&](QDialog& d) {
            visto = dynamic_cast<report::PreviewWindow&>(d).document();
            return 0;
        });
        T_frmBoletoRave b;
        b.preencherDaConta(k, QStringLiteral("LOJA MODELO"), QStringLiteral("PAGAVEL EM QUALQUER BANCO"), QString());
        EXPECT_EQ(b.LayOutBoleto, c.numero);
        for (int i = 1; i <= 3; ++i)
            b.Registros.push_back(boleto(b.CalculaNossoNumero(i)));
        EXPECT_TRUE(b.ImprimirBoletos());
        EXPECT_EQ(b.ProjetoExecutado, QString::fromLatin1(c.projeto));
        EXPECT_EQ(visto.pageCount(), c.paginas) << c.projeto;
        const QStringList t = textos(visto.pages.at(0));
        EXPECT_EQ(b.Registros[0].NossoNumeroImp, QStringLiteral("0000001-9")); // 1 x 2 = 2: 11 - 2
        EXPECT_TRUE(t.contains(QStringLiteral("0000001-9"))) << c.projeto;
        EXPECT_TRUE(t.contains(b.Registros[0].Typeline));
        EXPECT_TRUE(t.contains(QStringLiteral("004-3")));
    }
}

// An empty batch is not a refusal: the preview opens with zero pages and printing returns true.
// The remittance still has its two frame lines, and the trailer counts itself in the sequence,
// hence 000002.
TEST(LoteBoleto, EmptyBatchPrintsNothingAndWritesHeaderAndTrailer)
{
    Responder r;
    r.onDialog([](QDialog& d) {
        EXPECT_EQ(dynamic_cast<report::PreviewWindow&>(d).document().pageCount(), 0);
        return 0;
    });
    T_frmBoletoRave b;
    b.preencherDaConta(conta(4, "0123", "00456789", "", "21"), QStringLiteral("LOJA"), QString(), QString());
    EXPECT_TRUE(b.ImprimirBoletos());
    const QStringList l = b.linhasRemessa(QDate(2026, 12, 14));
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l.at(1).startsWith(QStringLiteral("9 ")));
    EXPECT_TRUE(l.at(1).endsWith(QStringLiteral("000002")));
}

// The remittance of a fixture batch, byte for byte: a formatted CPF and CNPJ, formatted postal codes,
// a boleto without nosso número in the middle (no line, no sequence), two discount dates, a
// character outside Windows-1252 and texts longer than their fields.
TEST(LoteBoleto, RemittanceBytesOfAFixtureBatch)
{
    // The detail lines can be checked by hand. For 150.00 due 10/03/27, 1 % interest is 1.50, the
    // 10 % discount is 15.00 until 05/03/27 (five days earlier) and the 5 % discount is 7.50 until
    // 08/03/27 (two days earlier). Dates are written as ddmmyy and amounts as zero-padded cents.
    // The skipped boleto takes no sequence number, so the second detail is 000003 and the trailer
    // 000004.
    const QStringList esperado = {
        QStringLiteral(
            "01REMESSA01COBRANCA       01230000456789      LOJA MODELO LTDA              004B.DO NORDESTE  141226"
            "016                                                                                                 "
            "                                                                                                    "
            "                                                                                              000001"),
        QStringLiteral(
            "1                0123000045678901    00000000000000000000015200000012400000000000803270000000000750 "
            "       H01000000152010032700000000150000040123 01A14122600050000000000150050327000000000150000000000"
            "0000000000000000000100011144477735Código: 7 JOSÉ DA SILVA                 RUA DAS FLORES,120        "
            "                          64000100TERESINA       PIATÉ O VENCIMENTO                        109000002"),
        QStringLiteral(
            "1                0123000045678901    00000000000000000000015210000013200000000001804270000000006173 "
            "       H01000000152120042700000001234560040123 01A14122600050000000001235150427000000001234600000000"
            "0000000000000000000212345678000195Código: 9 COMÉRCIO DE ALIMENTOS ? NORDESAVENIDA BEIRA MAR,1500 SAL"
            "A 12 BLOCO B E            60000000FORTALEZA DO CECEATÉ O VENCIMENTO                        109000003"),
        QStringLiteral(
            "9                                                                                                   "
            "                                                                                                    "
            "                                                                                                    "
            "                                                                                              000004"),
    };
    // The header date 141226 and the file name REM1412.txt both come from the current day, so the
    // clock is pinned before anything is built.
    relogio::fixarAgora(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    T_frmBoletoRave b;
    banking::ContaBancaria k = conta(4, "0123", "00456789", "", "21");
    // With this flag ImprimirBoletos goes on to ask for a file and write the remittance after the
    // preview. The tests that leave it unset only see the preview.
    k.gerarremessa = true;
    k.percentualjuros = Currency::fromUnits(1);
    k.percentualdesconto = Currency::fromUnits(10);
    k.percentualdesconto2 = Currency::fromUnits(5);
    // The discount days count back from each boleto's own due date, so boletos a and c get
    // different limit dates from the same account.
    k.diasdesconto = 5;
    k.diasdesconto2 = 2;
    k.diasparaprotesto = 10;
    k.aceite = QStringLiteral("S");
    b.preencherDaConta(k, QStringLiteral("LOJA MODELO LTDA"), QString(), QString());
    banking::Matriz a = boleto(QStringLiteral("0000012"), "1520", "150.00");
    a.NomeSacado = QStringLiteral("Código: 7 JOSÉ DA SILVA");
    // The punctuation must vanish in the file: the CPF becomes 00011144477735 in a 14-digit field,
    // preceded by 01. The CNPJ further down fills the field and is preceded by 02.
    a.CNPJSacado = QStringLiteral("111.444.777-35");
    a.EnderecoSacado = QStringLiteral("RUA DAS FLORES,120");
    a.CepSacado = QStringLiteral("64000-100");
    a.CidadeSacado = QStringLiteral("TERESINA");
    a.EstadoSacado = QStringLiteral("PI");
    a.TextoReciboSacado1 = QStringLiteral("ATÉ O VENCIMENTO");
    // Placed between the two numbered boletos on purpose: at the end of the batch it could not
    // show whether a skipped boleto leaves a gap in the sequence.
    banking::Matriz sem = boleto(QString(), "1519");
    // This amount forces rounding to the cent in every calculated field: 1 % is 12.3456 and is
    // written as 1235, 10 % is 123.456 and is written as 12346, and 5 % is 61.728 and is written
    // as 6173.
    banking::Matriz c = boleto(QStringLiteral("0000013"), "1521", "1234.56");
    c.DataVencimento = QDate(2027, 4, 20);
    // Ł has no Windows-1252 code and becomes a single "?", so the columns after it stay in place.
    // The name and the address are cut at 40 characters, ending in "NORDES" and "BLOCO B E", and
    // the city is cut at 15.
    c.NomeSacado = QStringLiteral("Código: 9 COMÉRCIO DE ALIMENTOS Ł NORDESTE LIMITADA ME");
    c.CNPJSacado = QStringLiteral("12.345.678/0001-95");
    c.EnderecoSacado = QStringLiteral("AVENIDA BEIRA MAR,1500 SALA 12 BLOCO B EDIFICIO");
    c.CepSacado = QStringLiteral("60.000-000");
    c.CidadeSacado = QStringLiteral("FORTALEZA DO CEARA");
    c.EstadoSacado = QStringLiteral("CE");
    c.TextoReciboSacado1 = QStringLiteral("ATÉ O VENCIMENTO");
    b.Registros = {a, sem, c};

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(banking::LoteBoletos::nomeRemessa(relogio::hoje()));
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("/REM1412.txt")));
    Responder r;
    // The handlers answer dialogs in the order they were added: first the preview, then the save
    // dialog, where the path is chosen and accepted.
    r.onDialog([](QDialog&) { return 0; }); // the preview
    r.onDialog([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(b.ImprimirBoletos());
    // The expected text is encoded before comparing, because accented letters take two bytes in
    // UTF-8 and one in the file. Each line ends in CR LF, the trailer included.
    QByteArray bytes;
    for (const QString& l : esperado)
        bytes += textfiles::toCp1252(l) + "\r\n";
    EXPECT_EQ(lerArquivo(arquivo), bytes);
    // Splitting on LF leaves the CR attached to each line, and the LF after the trailer leaves one
    // empty last piece, which is skipped.
    for (const QByteArray& l : lerArquivo(arquivo).split('\n')) {
        if (!l.isEmpty()) {
            EXPECT_EQ(l.size(), 401); // 400 bytes and the CR
        }
    }

    // The same engine with a batch of one: its file holds that batch alone.
    b.preencherDaConta(k, QStringLiteral("LOJA MODELO LTDA"), QString(), QString());
    b.Registros = {a};
    // Written directly, without dialogs, over the file of the previous batch. Three line ends are
    // header, one detail and trailer: the old content is replaced, not appended to, and no lines
    // are carried over from the first run.
    b.GerarRemessa(arquivo);
    EXPECT_EQ(lerArquivo(arquivo).count("\r\n"), 3);

    // A field that is no number leaves no file.
    const QString outro = pasta.filePath(QStringLiteral("REM1512.txt"));
    // The document number goes into a numeric field, so a letter makes GerarRemessa throw. The
    // check that no file exists matters as much as the exception: a partly written remittance
    // could be taken for a complete one.
    b.Registros[0].DocumentoNumero = QStringLiteral("15A");
    EXPECT_THROW(b.GerarRemessa(outro), std::invalid_argument);
    EXPECT_FALSE(QFile::exists(outro));
    // The valid number is put back so that the second exception can only come from the cleared
    // account number.
    b.Registros[0].DocumentoNumero = QStringLiteral("1520");
    b.ContaCorrente.clear();
    EXPECT_THROW(b.GerarRemessa(outro), std::invalid_argument);
    EXPECT_FALSE(QFile::exists(outro));
}

// Cancelling is a normal way out: the boletos were already shown, so ImprimirBoletos still returns
// true, and the empty mRemessa shows that no remittance was made.
TEST(LoteBoleto, CancellingTheSaveDialogWritesNoFile)
{
    QTemporaryDir pasta;
    T_frmBoletoRave b;
    banking::ContaBancaria k = conta(4, "0123", "00456789", "", "21");
    k.gerarremessa = true;
    b.preencherDaConta(k, QStringLiteral("LOJA"), QString(), QString());
    b.Registros = {boleto(QStringLiteral("0000012"))};
    Responder r;
    r.onDialog([](QDialog&) { return 0; });
    int titulos = 0;
    r.onDialog([&](QDialog& d) {
        // Adds one only when the title matches, so a final count of 1 shows that the save dialog
        // came up once, under this title.
        titulos += d.windowTitle() == QStringLiteral("Escolha o local para salvar o arquivo de remessa");
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(b.ImprimirBoletos());
    EXPECT_EQ(titulos, 1);
    EXPECT_TRUE(b.mRemessa.isEmpty());
}

// Fifteen labels are one more than the 2 x 7 that fit on a page, which forces a second page.
// Positions are zero-based and run across before going down: index 8 is row 8 / 2 = 4, column 0,
// at y = 1.5 + 3.7 x 4 = 16.3, and index 14 is page 14 / 14 = 1, row 0.
TEST(LoteBoleto, LabelsTwoBySevenPerPage)
{
    QVector<banking::ParcelaBoleto> p(15);
    for (int i = 0; i < p.size(); ++i)
        p[i].nomeCliente = QStringLiteral("CLIENTE %1").arg(i + 1);
    const report::Document d = banking::etiquetas(p);
    EXPECT_EQ(d.title, QStringLiteral("Etiquetas - modelo 5"));
    ASSERT_EQ(d.pageCount(), 2);
    const banking::PosicaoEtiqueta nona = banking::posicaoEtiqueta(8);
    EXPECT_EQ(nona.pagina, 0);
    EXPECT_EQ(nona.linha, 4); // the ninth opens the fifth row
    EXPECT_EQ(nona.coluna, 0);
    EXPECT_DOUBLE_EQ(nona.y, 1.5 + 3.7 * 4);
    const banking::PosicaoEtiqueta decima = banking::posicaoEtiqueta(9);
    EXPECT_EQ(decima.coluna, 1);
    EXPECT_DOUBLE_EQ(decima.x, 10.9);
    const banking::PosicaoEtiqueta decimaQuinta = banking::posicaoEtiqueta(14);
    EXPECT_EQ(decimaQuinta.pagina, 1); // the fifteenth starts a new page
    EXPECT_EQ(decimaQuinta.linha, 0);
    EXPECT_EQ(textos(d.pages.at(1)).first(), QStringLiteral("CLIENTE 15"));
    // Each label puts out five texts even though only the client's name is filled in here, so
    // blank fields keep their place.
    EXPECT_EQ(textos(d.pages.at(0)).size(), 14 * 5);
}

// Adds nothing to BoletoTest; it only gives the numbering tests a suite name of their own on the
// same fixture.
class NumeracaoBoletoTest : public BoletoTest {};

// Two workstations numbering 100 boletos each at the same time get 200 different numbers, and the
// counter ends past the last of them.
TEST_F(NumeracaoBoletoTest, TwoConnectionsNeverShareANumber)
{
    contaCobranca(4, QStringLiteral("0123"), QStringLiteral("1234567890"), QString(), QStringLiteral("21"));
    const banking::ContaBancaria id = *banking::contaCobranca(c, QStringLiteral("00001"));
    // Each thread appends only to its own vector and the vectors are read after both joins, so
    // they need no lock. The error counter is shared and therefore atomic.
    std::vector<qint64> numeros[2];
    std::atomic<int> erros{0};
    // An exception that leaves a std::thread function ends the whole process, so failures are
    // caught and counted here and asserted on the main thread. Each station opens its own
    // connection under its own name, since two connections competing for one counter is the case
    // under test.
    auto estacao = [&](int k) {
        try {
            Connection cx(QStringLiteral("estacao%1").arg(k));
            cx.setSettings(testkit::databaseSettings());
            for (int i = 0; i < 100; ++i) {
                banking::ParcelaBoleto p;
                // Station 0 uses documents 9000 to 9099 and station 1 uses 10000 to 10099, so the
                // two never ask for the same instalment and only the counter is contended. This
                // test creates no rows for these documents; a number is handed out all the same.
                p.documento = 9000 + k * 1000 + i;
                p.codigo = 7;
                p.vencimento = QDate(2027, 1, 10);
                numeros[k].push_back(banking::numerarParcela(cx, id, p));
            }
        } catch (...) {
            ++erros;
        }
    };
    std::thread a(estacao, 0), b(estacao, 1);
    a.join();
    b.join();
    ASSERT_EQ(erros.load(), 0);
    QSet<qint64> todos;
    for (const auto& v : numeros)
        for (qint64 x : v)
            todos.insert(x);
    // 200 calls giving 200 distinct values rule out duplicates, and a minimum of 1 with a maximum
    // of 200 rules out gaps. The counter holds the next number to give, hence 201.
    EXPECT_EQ(todos.size(), 200);
    EXPECT_EQ(*std::min_element(todos.begin(), todos.end()), 1);
    EXPECT_EQ(*std::max_element(todos.begin(), todos.end()), 200);
    EXPECT_EQ(n(QStringLiteral("select cobrebemproximonumero from contasbanco")), 201);
}

// The counter starts at 41 and the later instalment is numbered first, so the number order differs
// from the due-date order. February takes 41 and January 42, which shows that each number lands on
// the instalment asked for and not on the first one of the document.
TEST_F(NumeracaoBoletoTest, AnInstalmentAndItsDocumentTakeTheNumberTogether)
{
    contaCobranca(4, QStringLiteral("0123"), QStringLiteral("1234567890"), QString(), QStringLiteral("21"), "N", 41);
    documento(1520);
    parcela(1520, QDate(2027, 1, 10), "100.00");
    parcela(1520, QDate(2027, 2, 10), "100.00");
    const banking::ContaBancaria id = *banking::contaCobranca(c, QStringLiteral("00001"));
    banking::ParcelaBoleto p;
    p.documento = 1520;
    p.codigo = 7;
    p.vencimento = QDate(2027, 2, 10);
    // The row's inc is passed along with the due date because a due date alone need not identify
    // an instalment; a later test has two on the same day.
    p.sequenciainc = n(QStringLiteral("select inc from crmovclientes where vencimento = '2027-02-10'"));
    EXPECT_EQ(banking::numerarParcela(c, id, p), 41);
    p.vencimento = QDate(2027, 1, 10);
    p.sequenciainc = n(QStringLiteral("select inc from crmovclientes where vencimento = '2027-01-10'"));
    EXPECT_EQ(banking::numerarParcela(c, id, p), 42);
    EXPECT_EQ(bloquetes(1520), (QStringList{QStringLiteral("00042"), QStringLiteral("00041")}));
    // The document keeps the number of the first instalment numbered: the second call must not
    // overwrite 41 with 42. It is stored here without padding, while the instalments hold five
    // digits, as in "00041".
    EXPECT_EQ(s(QStringLiteral("select nrboletobancario from contdocs where documento = 1520")), QStringLiteral("41"));
    EXPECT_EQ(n(QStringLiteral("select cobrebemproximonumero from contasbanco")), 43);
}

namespace {

// Reads through the connection it is given, so each concurrent worker sees the table by its own
// session. The number a row may already hold is not selected, so callers pass none on and the
// numbering has to find it in the database. Ordering by inc makes both workers go through the
// instalments in the same sequence.
QVector<banking::ParcelaBoleto> parcelasDoDocumento(Connection& c, int documento)
{
    QVector<banking::ParcelaBoleto> r;
    const DataSet d = c.select(QStringLiteral("select inc, vencimento from crmovclientes where documento = :d"
                                              " order by inc"),
                               {{QStringLiteral("d"), documento}});
    for (int i = 0; i < d.recordCount(); ++i) {
        banking::ParcelaBoleto p;
        p.documento = documento;
        p.codigo = 7;
        p.sequenciainc = d.field(i, QStringLiteral("inc")).asInteger();
        p.vencimento = d.field(i, QStringLiteral("vencimento")).asDate();
        r.push_back(p);
    }
    return r;
}

} // namespace

// The laser road and the text road numbering at the same moment, the text road from the number its
// window showed when it opened: every boleto gets a number of its own, and each instalment keeps the
// number it was given, two instalments of one due date included.
TEST_F(NumeracaoBoletoTest, TheTwoRoadsAtOnceGiveEachInstalmentItsOwnNumber)
{
    contaCobranca(4, QStringLiteral("0123"), QStringLiteral("1234567890"), QString(), QStringLiteral("21"));
    const banking::ContaBancaria id = *banking::contaCobranca(c, QStringLiteral("00001"));
    // A race may not show in a single run, so the scenario is repeated. The instalments are
    // cleared each time but the counter is not, so later rounds start from a number already
    // advanced.
    for (int rodada = 0; rodada < 5; ++rodada) {
        SCOPED_TRACE(rodada);
        testkit::clearTables({"crmovclientes", "contdocs"});
        documento(1600);
        documento(1700);
        // Two of the three due dates are equal, so numbering that looked rows up by date alone
        // would give one instalment's number to the other.
        for (const char* venc : {"2027-01-10", "2027-01-10", "2027-02-10"}) {
            parcela(1600, QDate::fromString(QString::fromLatin1(venc), Qt::ISODate), "50.00");
            parcela(1700, QDate::fromString(QString::fromLatin1(venc), Qt::ISODate), "50.00");
        }
        // The number the text window showed: the one after the highest written so far.
        const qint64 mostrado = banking::proximoNrBoleto(c, QStringLiteral("00001"));
        // Each function runs on a connection of its own at the same time as the other. mostrado
        // was read before either started, so the text road may be working from a number the laser
        // road has already taken.
        const auto desfechos = testkit::aoMesmoTempo(
            {[&](Connection& e) {
                 for (const banking::ParcelaBoleto& p : parcelasDoDocumento(e, 1600))
                     banking::numerarParcela(e, id, p);
             },
             [&](Connection& e) { banking::numerarTexto(e, id, parcelasDoDocumento(e, 1700), mostrado); }});
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        // Two documents of three instalments must hold six distinct numbers; the next check makes
        // sure none was left blank.
        EXPECT_EQ(n(QStringLiteral("select count(distinct bloquete) from crmovclientes where bloquete <> ''")), 6);
        EXPECT_EQ(n(QStringLiteral("select count(*) from crmovclientes where bloquete = ''")), 0);
    }
}

// One document's boletos printed from two workstations at the same moment, by the laser road on both or
// by the laser road on one and the text road on the other: whatever each one printed is the number
// its instalment keeps, and an instalment that had a number prints it again and takes none.
TEST_F(NumeracaoBoletoTest, OneDocumentPrintedFromTwoWorkstationsKeepsThePrintedNumbers)
{
    contaCobranca(4, QStringLiteral("0123"), QStringLiteral("1234567890"), QString(), QStringLiteral("21"));
    const banking::ContaBancaria id = *banking::contaCobranca(c, QStringLiteral("00001"));
    for (int rodada = 0; rodada < 10; ++rodada) {
        SCOPED_TRACE(rodada);
        // Even rounds run the laser road on both stations; odd rounds switch station 1 to the text
        // road.
        const bool texto = rodada % 2 == 1;
        testkit::clearTables({"crmovclientes", "contdocs"});
        documento(1800);
        for (const char* venc : {"2027-01-10", "2027-02-10", "2027-03-10"})
            parcela(1800, QDate::fromString(QString::fromLatin1(venc), Qt::ISODate), "50.00");
        // One map for each worker, so neither writes to the other's. Both cover the same three
        // instalments, which lets the checks compare what each station printed.
        std::map<qint64, qint64> impresso[2]; // instalment -> number on the printed slip
        const auto desfechos = testkit::aoMesmoTempo(2, [&](int k, Connection& e) {
            const auto parcelas = parcelasDoDocumento(e, 1800);
            if (k == 1 && texto) {
                // The starting number is read inside the worker, while the other station may
                // already be numbering, so it can be out of date by the time it is used.
                banking::numerarTexto(e, id, parcelas, banking::proximoNrBoleto(e, QStringLiteral("00001")));
                // The text road prints what the instalments hold after its numbering.
                for (const banking::ParcelaBoleto& p : parcelas)
                    impresso[k][p.sequenciainc] =
                        e.scalar(QStringLiteral("select bloquete from crmovclientes where inc = :i"),
                                 {{QStringLiteral("i"), p.sequenciainc}})
                            .toLongLong();
                return;
            }
            // The returned value is what this station would print, even when the other station
            // numbered the instalment first.
            for (const banking::ParcelaBoleto& p : parcelas)
                impresso[k][p.sequenciainc] = banking::numerarParcela(e, id, p);
        });
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        // The column holds one number for each instalment, so matching both maps against it also
        // proves that the two stations printed the same one. The cast drops the zero padding:
        // "00041" compares as 41.
        for (int k = 0; k < 2; ++k)
            for (const auto& [inc, numero] : impresso[k])
                EXPECT_EQ(n(QStringLiteral("select cast(bloquete as unsigned) from crmovclientes where inc = %1")
                                .arg(inc)),
                          numero);
        // Six printings may use only three numbers, one for each instalment.
        EXPECT_EQ(n(QStringLiteral("select count(distinct bloquete) from crmovclientes where bloquete <> ''")), 3);
    }
    // A reprint: every instalment has its number, so none is taken and the counter stays.
    const qint64 contador = n(QStringLiteral("select cobrebemproximonumero from contasbanco"));
    // Numbering the last round's instalments again must return the stored numbers.
    for (const banking::ParcelaBoleto& p : parcelasDoDocumento(c, 1800))
        EXPECT_EQ(banking::numerarParcela(c, id, p),
                  n(QStringLiteral("select cast(bloquete as unsigned) from crmovclientes where inc = %1")
                        .arg(p.sequenciainc)));
    EXPECT_EQ(n(QStringLiteral("select cobrebemproximonumero from contasbanco")), contador);
}
