// Collection through the collection component: nosso número taken atomically, titles created from a
// document, marks of one workstation, the account's settings handed over in order, the remittance all or
// nothing, the CNAB 400 files of each bank written and read back, a return settling each title once.

#include "banking/BoletoNumero.h"
#include "banking/Cnab400.h"
#include "banking/EmissaoBoletos.h"
#include "banking/Cobranca.h"
#include "banking/tests/ApoioBoleto.h"
#include "banking/tests/ApoioRetorno.h"
#include "banking/tests/FakeCobranca.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Concorrencia.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

namespace {

using namespace banking::cobranca;
using bankingtest::FakeCobranca;

// Blanks and the carriage return at either end go first, then the leading zeros: " 0012 \r" gives
// "12". Zeros after the first other digit stay ("120"), an all-zero number keeps one zero ("0000"
// gives "0"), and empty input stays empty instead of becoming "0".
TEST(RemoveZerosTest, DropsBlanksAndLeadingZerosKeepingTheLastCharacter)
{
    const std::pair<const char*, const char*> casos[] = {
        {"000123", "123"}, {"0000", "0"}, {"", ""}, {" 0012 \r", "12"}, {"120", "120"}, {"0", "0"}};
    for (const auto& [de, para] : casos)
        EXPECT_EQ(RemoveZeros(QString::fromLatin1(de)), QString::fromLatin1(para)) << de;
}

// Five characters is the least width, not a limit: "12" gets three zeros in front, while the six
// of "123456" come back uncut. TypingABoletoNumberFindsItsCustomer relies on this to look up what
// the operator typed.
TEST(NumeroBoletoTest, ShortNumbersArePaddedLongOnesKeptAsTyped)
{
    EXPECT_EQ(banking::numeroBoletoDigitado(QStringLiteral("12")), QStringLiteral("00012"));
    EXPECT_EQ(banking::numeroBoletoDigitado(QStringLiteral("12345")), QStringLiteral("12345"));
    EXPECT_EQ(banking::numeroBoletoDigitado(QStringLiteral("123456")), QStringLiteral("123456"));
}

// Gives each test a session of one workstation and a private home folder, on top of the database
// helpers of BoletoTest. A test creates the collection account itself, before vendaEnviada,
// because the account's next number decides the nosso número of the titles.
class CobrancaTest : public bankingtest::BoletoTest {
public:
    void SetUp() override
    {
        BoletoTest::SetUp();
        // The tests count rows and take min(id) and max(id) over whole tables, so a row left by an
        // earlier test would change their results.
        testkit::clearTables({"remessa", "retornoboleto", "caixa", "caixas", "interpoladores"});
        ASSERT_TRUE(home.isValid());
        // Remittance files go below this home, so the tests can look for the file there, or check
        // that not even its folder was created.
        paths::setHomeForTests(home.path());
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.1");
        // The day of work, which ends up as the processing, remittance and settlement date of
        // titles. The bank's occurrences use 12 December instead, so a test can tell which of the
        // two dates reached a column.
        s.data = QDate(2026, 12, 14);
        // This is an update, so branch 00001 must have its row by now; without one it would change
        // nothing and raise no error.
        c.exec(QStringLiteral("update filiais set cnpj = '12.345.678/0001-90', empresa = 'LOJA MODELO COMERCIO LTDA'"
                              " where codigofilial = '00001'"));
    }
    // A credit sale of customer 7 with two open instalments, sent to collection.
    void vendaEnviada(int doc)
    {
        // The account must exist before this helper runs. Its next number goes to the January
        // instalment and the following one to February: an account at 30 gives titles 30 and 31.
        documento(doc);
        parcela(doc, QDate(2027, 1, 10), "100.00");
        parcela(doc, QDate(2027, 2, 10), "50.50");
        // Instalment numbers come from the due date: 10 January becomes 1 and any other date 2.
        // The titles copy this number.
        c.exec(QStringLiteral("update crmovclientes set parcela = if(vencimento = '2027-01-10', 1, 2) where documento = :d"),
               {{QStringLiteral("d"), doc}});
        const Envio e = enviarDocumento(c, s, doc);
        // A failed ASSERT returns from this helper only; the calling test goes on and fails later
        // on the missing titles.
        ASSERT_EQ(e.titulos, 2);
    }
    // Bank 104's return of the two titles of vendaEnviada (sequences 30 and 31) paid in full, 2.50 of fee
    // each, as the file of digest `resumo` (empty: the digest of its occurrences).
    Retorno retornoPago(const QString& resumo = {})
    {
        // The fake stands for a file already parsed: its occurrences are filled by hand, so no
        // CNAB text is involved and only the matching and posting are tested.
        FakeCobranca f;
        f.definir(QStringLiteral("CodigoBanco"), QStringLiteral("104"));
        // The digest is the identity of the file. Two returns with the same digest count as one
        // file, while different digests let the same payments arrive as two files.
        if (!resumo.isEmpty())
            f.definir(QStringLiteral("ArquivoRetorno.Resumo"), resumo);
        // These sequences match the titles only when the account's next number was 30 before
        // vendaEnviada ran.
        for (int seq : {30, 31}) {
            banking::OcorrenciaCobranca o;
            o.Pagamento = true;
            o.CodigoOcorrencia = QStringLiteral("21");
            // The number has the bank's form in the file: "9", the sequence in nine digits and a
            // check digit. Sequence 30 gives 90000000307.
            o.NossoNumero = QStringLiteral("9%1").arg(seq, 9, 10, QLatin1Char('0')) + QStringLiteral("7");
            o.DataOcorrencia = QDate(2026, 12, 12);
            // The amounts equal those of the two instalments, so posting them leaves nothing open:
            // 150.50 in all, with 5.00 of fees.
            o.ValorPago = seq == 30 ? Currency::fromString(u"100.00") : Currency::fromString(u"50.50");
            o.ValorTaxaCobranca = Currency::fromString(u"2.50");
            f.OcorrenciasCobranca().push_back(o);
        }
        return lerRetorno(c, f);
    }
    // The folder and whatever was written in it are deleted when the fixture is destroyed, after
    // each test.
    QTemporaryDir home;
    // Tests that play two workstations give each a copy of this with its own estacao, so the
    // threads share no session.
    Sessao s;
};

TEST_F(CobrancaTest, NossoNumeroComesFromTheBranchAccountAndIsRefusedWithoutOne)
{
    // The inner catch checks the text and throws again, so that EXPECT_THROW still sees the
    // exception and checks its type.
    EXPECT_THROW(
        {
            try {
                GetNossoNumero(c, QStringLiteral("00001"));
            } catch (const banking::ErroCobranca& e) {
                EXPECT_EQ(e.mensagem, banking::semContaCobranca());
                throw;
            }
        },
        banking::ErroCobranca);
    contaCobranca(104, QStringLiteral("0123"), QStringLiteral("654321"), QString(), QStringLiteral("1"), "N", 41);
    // The stored number is the one handed out, and the account then moves on by one: 41 is
    // returned first and 42 next.
    EXPECT_EQ(GetNossoNumero(c, QStringLiteral("00001")), 41);
    EXPECT_EQ(GetNossoNumero(c, QStringLiteral("00001")), 42);
    // Two workstations at once never share a number.
    std::vector<qint64> numeros[2];
    // Both threads may add to this counter, hence the atomic.
    std::atomic<int> erros{0};
    // Each thread opens a connection of its own under its own name, so the two really compete in
    // the database. Each also fills only its own vector, which therefore needs no lock.
    auto estacao = [&](int k) {
        try {
            Connection cx(QStringLiteral("estacao%1").arg(k));
            cx.setSettings(testkit::databaseSettings());
            for (int i = 0; i < 50; ++i)
                numeros[k].push_back(GetNossoNumero(cx, QStringLiteral("00001")));
        } catch (...) {
            // An exception leaving a thread function would end the whole test program, so it is
            // counted here and reported after the joins.
            ++erros;
        }
    };
    std::thread a(estacao, 0), b(estacao, 1);
    // Both joins must come before the results are read, and before the locals that the lambda
    // holds by reference go out of scope.
    a.join();
    b.join();
    ASSERT_EQ(erros.load(), 0);
    // A set drops duplicates, so 100 entries prove that the 2 x 50 numbers were all different.
    QSet<qint64> todos;
    for (const auto& v : numeros)
        for (qint64 x : v)
            todos.insert(x);
    EXPECT_EQ(todos.size(), 100);
    // 41 plus the two numbers taken first and the 100 of the threads is 143: the counter moved
    // once for each number, with no gap.
    EXPECT_EQ(n(QStringLiteral("select cobrebemproximonumero from contasbanco")), 143);
}

TEST_F(CobrancaTest, ADocumentSentTwiceGetsItsTitlesOnceAndOneWithoutInstalmentsNone)
{
    contaCobranca(104, QStringLiteral("0123"), QStringLiteral("654321"), QString(), QStringLiteral("1"), "N", 12);
    vendaEnviada(900);
    // The second send is not an error: it reports jaEnviado. The list below then shows the same
    // two titles, with numbers 12 and 13 in order of due date.
    EXPECT_TRUE(enviarDocumento(c, s, 900).jaEnviado);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select documento, codigocliente, parcela, nossonumero, situacao,"
                                                " datavencimento, dataprocessamento, codigofilial, marcado from remessa order by id")),
              (QStringList{QStringLiteral("900 7 1 12 1 2027-01-10 2026-12-14 00001 N"),
                           QStringLiteral("900 7 2 13 1 2027-02-10 2026-12-14 00001 N")}));
    documento(901);
    // A document without instalments gives a count of zero and throws nothing; the caller has
    // semParcelas() to tell the operator.
    EXPECT_EQ(enviarDocumento(c, s, 901).titulos, 0);
    EXPECT_EQ(semParcelas(), QStringLiteral("Este documento não possui parcelas no crediário!"));
}

// A slip printed for the first instalment numbered it 41: its title keeps 41. The second had no slip:
// its title takes the account's next number and the instalment keeps it, so a slip printed later (or
// a reprint) carries the title's number.
TEST_F(CobrancaTest, AnInstalmentKeepsItsSlipNumberOnTheTitleAndOneWithoutKeepsTheNewOne)
{
    // The account is already past 41, the number of the printed slip, so a title with 41 can only
    // have taken it from the instalment.
    contaCobranca(104, QStringLiteral("0123"), QStringLiteral("654321"), QString(), QStringLiteral("1"), "N", 42);
    documento(900);
    parcela(900, QDate(2027, 1, 10), "100.00", "00001", "00041");
    parcela(900, QDate(2027, 2, 10), "50.50");
    ASSERT_EQ(enviarDocumento(c, s, 900).titulos, 2);
    // The title holds the number without padding (42) while the instalment holds it in five digits
    // ("00042"). A comparison between the two has to allow for this.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select nossonumero, datavencimento from remessa order by id")),
              (QStringList{QStringLiteral("41 2027-01-10"), QStringLiteral("42 2027-02-10")}));
    EXPECT_EQ(bloquetes(900), (QStringList{QStringLiteral("00041"), QStringLiteral("00042")}));
    // Two titles were created but only one number was taken, so the counter goes from 42 to 43.
    EXPECT_EQ(n(QStringLiteral("select cobrebemproximonumero from contasbanco")), 43);
    // The slips of the document printed afterwards reissue the same numbers: nothing is taken.
    const DataSet p = c.select(QStringLiteral("select inc from crmovclientes where documento = 900 order by inc"));
    for (int i = 0; i < p.recordCount(); ++i) {
        banking::ParcelaBoleto pb;
        // Only the key and the document are filled in, so the number that comes back has to be
        // read from the instalment's row. The order by inc makes the first row 41 and the second
        // 42.
        pb.sequenciainc = p.field(i, QStringLiteral("inc")).asInteger();
        pb.documento = 900;
        EXPECT_EQ(banking::numerarParcela(c, *banking::contaCobranca(c, QStringLiteral("00001")), pb), 41 + i);
    }
    EXPECT_EQ(n(QStringLiteral("select cobrebemproximonumero from contasbanco")), 43);
}

// Bank 104's "SR" slips are not registered: the slip prints "82" and the sequence, a remittance title
// would carry "14" and 15 digits. Their document is refused before anything is numbered or inserted, and
// a remittance of titles of such an account (sent before) is refused before its number is taken: no file.
TEST_F(CobrancaTest, Bank104SlipsWithoutRegistrationAreNeitherSentToCollectionNorRemitted)
{
    contaCobranca(104, QStringLiteral("0123"), QStringLiteral("0123.870.00654321-0"), QString(), QStringLiteral("SR"),
                  "S", 42);
    // A value other than zero lets the check below tell a counter left alone from one advanced to
    // 8 or reset.
    c.exec(QStringLiteral("update contasbanco set ultremessa = 7"));
    documento(900);
    parcela(900, QDate(2027, 1, 10), "100.00", "00001", "00041");
    parcela(900, QDate(2027, 2, 10), "50.50");
    // Both refusals end in the same explanation; only the opening words, which say what was not
    // done, differ between sending and remitting.
    const QString porque =
        QStringLiteral(": os boletos do banco 104 na carteira \"SR\" são sem registro; o número que eles imprimem"
                       " não é o do título da remessa CNAB 400, e o banco não os encontraria.\r\n"
                       "Eles são baixados pelo arquivo de retorno CNAB 240 do banco: \"A - Documentos (Cupons,Nota"
                       " Fiscal)\" > \"Processar retorno boleto bancário (quitar clientes)\".");
    // The try block with FAIL replaces EXPECT_THROW because the message is checked too. FAIL
    // leaves the test at once if nothing was thrown.
    try {
        enviarDocumento(c, s, 900);
        FAIL() << "the document was sent";
    } catch (const banking::ErroCobranca& e) {
        EXPECT_EQ(e.mensagem, QStringLiteral("Documento não enviado para cobrança") + porque);
    }
    EXPECT_EQ(n(QStringLiteral("select count(*) from remessa")), 0);
    // The second instalment still has no number and the counter below is still 42, so the refusal
    // came before the first write.
    EXPECT_EQ(bloquetes(900), (QStringList{QStringLiteral("00041"), QString()}));
    EXPECT_EQ(n(QStringLiteral("select cobrebemproximonumero from contasbanco")), 42);

    // A title sent while the account had another portfolio, the portfolio then set to "SR".
    c.exec(QStringLiteral("update contasbanco set cobrebemvariacaocarteira = '1'"));
    // The refused document can be sent once the portfolio allows it, which shows that the refusal
    // left no trace of it as sent.
    ASSERT_EQ(enviarDocumento(c, s, 900).titulos, 2);
    c.exec(QStringLiteral("update contasbanco set cobrebemvariacaocarteira = 'SR'"));
    marcar(c, s.estacao, {n(QStringLiteral("select min(id) from remessa"))});
    // The real component is used here, not the fake, so that a remittance let through by mistake
    // would leave a file for the last check to find.
    banking::CobrancaCnab400 comp;
    try {
        gerarRemessa(c, s, comp);
        FAIL() << "the remittance was written";
    } catch (const banking::ErroCobranca& e) {
        EXPECT_EQ(e.mensagem, QStringLiteral("Arquivo de remessa não gerado") + porque);
    }
    EXPECT_EQ(n(QStringLiteral("select ultremessa from contasbanco")), 7);
    // Neither the remittance number nor its date may be set on a title that went into no file, or
    // it would look as if the bank had it.
    EXPECT_EQ(n(QStringLiteral("select count(*) from remessa where remessa <> 0 or dataremessa is not null")), 0);
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("exportacao/remessabancaria"))).exists());
}

TEST_F(CobrancaTest, MarksBelongToTheirWorkstation)
{
    contaCobranca(104, QStringLiteral("0123"), QStringLiteral("654321"), QString(), QStringLiteral("1"));
    vendaEnviada(900);
    const qint64 a = n(QStringLiteral("select min(id) from remessa")), b = n(QStringLiteral("select max(id) from remessa"));
    EXPECT_EQ(marcar(c, QStringLiteral("10.0.0.1"), {a}), 1);
    // marcar returns how many titles it marked, not how many it was given. Of the two ids only b
    // is free, so the count is 1 and a is passed over without an error.
    EXPECT_EQ(marcar(c, QStringLiteral("10.0.0.2"), {a, b}), 1); // a stays the first workstation's
    // False means that the mark belongs to another workstation and was left as it is. It does not
    // mean that the title is now unmarked.
    EXPECT_FALSE(alternarMarca(c, QStringLiteral("10.0.0.2"), a));
    EXPECT_EQ(listar(c, Filtro::Marcados, {}, {}, QStringLiteral("10.0.0.1")).recordCount(), 1);
    desmarcarTodos(c, QStringLiteral("10.0.0.1"));
    // The first row reads "N " because its ip is empty: clearing a mark also removes its owner,
    // and the title is free for anyone again. The other workstation's mark is untouched.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select marcado, ip from remessa order by id")),
              (QStringList{QStringLiteral("N "), QStringLiteral("S 10.0.0.2")}));
    // The first call marks the title and the second unmarks it, yet both return true: the result
    // says that the change was allowed, not which state followed.
    EXPECT_TRUE(alternarMarca(c, QStringLiteral("10.0.0.1"), a));
    EXPECT_TRUE(alternarMarca(c, QStringLiteral("10.0.0.1"), a));
    EXPECT_EQ(s.estacao, QStringLiteral("10.0.0.1"));
    // Both ends of the period count, so a period of a single day finds the two titles processed on
    // that day.
    EXPECT_EQ(listar(c, Filtro::Processamento, QDate(2026, 12, 14), QDate(2026, 12, 14), QString()).recordCount(), 2);
    // Only the title due on 10 February falls in this period; the one due on 10 January is left
    // out.
    EXPECT_EQ(listar(c, Filtro::Vencimento, QDate(2027, 2, 1), QDate(2027, 2, 28), QString()).recordCount(), 1);
}

// The fake writes each setting it receives into registro, so comparing whole lists checks the
// order as well as the values. Moving a call in configurarConta breaks this test even when each
// value is right.
TEST_F(CobrancaTest, TheAccountAndDocumentsReachTheComponentInOrder)
{
    contaCobranca(1, QStringLiteral("1234-5"), QStringLiteral("99"), QStringLiteral("1234567"), QStringLiteral("19"), "N", 5);
    // The 7 is the last remittance number. It also happens to equal the next nosso número after
    // vendaEnviada takes 5 and 6, so the two sevens in the list below come from different columns.
    c.exec(QStringLiteral("update contasbanco set percentualmulta = 2, percentualjuros = 1, diasparaprotesto = 0,"
                          " ultremessa = 7, layoutremessa = 'CNAB400'"));
    // With a CNPJ on the customer, the document must fill CNPJSacado and leave CPFSacado empty.
    c.exec(QStringLiteral("update clientes set cnpj = '12.345.678/0001-90' where codigo = 7"));
    vendaEnviada(900);
    marcar(c, s.estacao, {n(QStringLiteral("select min(id) from remessa"))});
    FakeCobranca f;
    const DadosFilial d = dadosFilial(c, s.filial);
    configurarConta(f, d.conta, d.nome, d.cnpj);
    // Codes are padded to three digits on the way: bank 1 becomes "001" and variation "19" becomes
    // "019". ArquivoRemessa.Sequencia is still the stored 7 at this point; gerarRemessa is what
    // moves it on by one.
    EXPECT_EQ(f.registro, (QStringList{QStringLiteral("CodigoAgencia=1234-5"), QStringLiteral("NumeroContaCorrente=45678-9"),
                                       QStringLiteral("CodigoCedente=99"), QStringLiteral("InicioNossoNumero="),
                                       QStringLiteral("FimNossoNumero="), QStringLiteral("ProximoNossoNumero=7"),
                                       QStringLiteral("OutroDadoConfiguracao1=019"),
                                       QStringLiteral("CaminhoImagensCodigoBarras=C:\\vorudavara\\tolv.net\\imagens\\Bancos\\"),
                                       QStringLiteral("ArquivoRemessa.Sequencia=7"),
                                       QStringLiteral("ArquivoRemessa.Diretorio=C:\\vorudavara\\tolv.net\\exportacao\\remessabancaria\\"),
                                       QStringLiteral("ArquivoRemessa.Layout=CNAB400"), QStringLiteral("LayoutBoleto=CarnetReciboTopo"),
                                       QStringLiteral("CodigoBanco=001"), QStringLiteral("Convenio=1234567"),
                                       QStringLiteral("NomeCedente=MATRIZ"), QStringLiteral("CNPJCedente=12.345.678/0001-90")}));
    // Only titles marked by this workstation are loaded: two were created, one was marked, and one
    // document results.
    carregarDocumentos(f, listar(c, Filtro::Marcados, {}, {}, s.estacao), d.conta, d.instrucoes);
    ASSERT_EQ(f.DocumentosCobranca().size(), 1);
    const banking::DocumentoCobranca& doc = f.DocumentosCobranca()[0];
    EXPECT_EQ(doc.NumeroDocumento, QStringLiteral("900"));
    EXPECT_EQ(doc.CNPJSacado, QStringLiteral("12.345.678/0001-90"));
    EXPECT_TRUE(doc.CPFSacado.isEmpty());
    EXPECT_EQ(doc.DiasProtesto, 0);
    EXPECT_EQ(doc.ValorDocumento.toString(2), QStringLiteral("100.00"));
    // The account holds percentages and the document amounts: 1 percent of 100.00 is 1.00 and 2
    // percent is 2.00.
    EXPECT_EQ(doc.ValorJurosDiaAtraso.toString(2), QStringLiteral("1.00"));
    EXPECT_EQ(doc.ValorMultaAtraso.toString(2), QStringLiteral("2.00"));
    // The number goes without padding or check digit, and CalculaDacNossoNumero asks the component
    // to work the digit out.
    EXPECT_EQ(doc.NossoNumero, QStringLiteral("5"));
    EXPECT_TRUE(doc.CalculaDacNossoNumero);
    EXPECT_EQ(doc.InstrucoesCaixa, QStringLiteral("NAO RECEBER APOS 30 DIAS"));
}

TEST_F(CobrancaTest, AFailedWriteAdvancesNothing)
{
    contaCobranca(104, QStringLiteral("0123"), QStringLiteral("0123.870.00654321-0"), QString(), QStringLiteral("CR"));
    c.exec(QStringLiteral("update contasbanco set ultremessa = 7"));
    vendaEnviada(900);
    marcar(c, s.estacao, {n(QStringLiteral("select min(id) from remessa")), n(QStringLiteral("select max(id) from remessa"))});
    FakeCobranca f;
    // The failure is placed at the writing of the file, after the settings and documents were
    // handed over, to show that number and titles are not changed before the file exists.
    f.falhar = QStringLiteral("GravaArquivoRemessa");
    EXPECT_THROW(gerarRemessa(c, s, f), banking::ErroCobranca);
    EXPECT_EQ(n(QStringLiteral("select ultremessa from contasbanco")), 7);
    EXPECT_EQ(n(QStringLiteral("select count(*) from remessa where remessa <> 0 or dataremessa is not null")), 0);
    // The same fake is used again, so its record is emptied as well; otherwise the checks on
    // registro could be met by calls of the failed attempt.
    f.falhar.clear();
    f.registro.clear();
    // The titles are not marked again: the failed attempt kept their marks, so the operator can
    // simply repeat the command.
    const Remessa r = gerarRemessa(c, s, f);
    // 7 + 1 is 8: the failed attempt used up no number, so the sequence sent to the bank has no
    // gap.
    EXPECT_EQ(r.numero, 8);
    EXPECT_EQ(r.titulos, 2);
    EXPECT_TRUE(f.registro.contains(QStringLiteral("ArquivoRemessa.Sequencia=8")));
    EXPECT_EQ(f.registro.last(), QStringLiteral("GravaArquivoRemessa(2)"));
    // With distinct, one row means that both titles carry the same remittance number and date.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select distinct remessa, dataremessa from remessa")),
              QStringList{QStringLiteral("8 2026-12-14")});
}

// Every field of a bank-001 remittance comes from the registers: the company's name, the agency and
// account with their check digits, the agreement, the portfolio. What the shop has not filled stops the
// remittance, every missing field named, before its number is taken.
TEST_F(CobrancaTest, ARemittanceTakesItsFieldsFromTheRegistersAndNamesWhatIsMissing)
{
    // The agency lacks its check digit, the agreement has six digits instead of seven and the
    // portfolio is empty: three of the four faults that the message must list together.
    contaCobranca(1, QStringLiteral("1234"), QStringLiteral("99"), QStringLiteral("123456"), QString(), "S", 5);
    // The description is emptied along with the company's name, so that no other name of the
    // branch can fill the field.
    c.exec(QStringLiteral("update filiais set empresa = '', descricao = '' where codigofilial = '00001'"));
    vendaEnviada(900);
    marcar(c, s.estacao, {n(QStringLiteral("select min(id) from remessa"))});
    banking::CobrancaCnab400 comp;
    try {
        gerarRemessa(c, s, comp);
        FAIL() << "the remittance was written";
    } catch (const banking::ErroCobranca& e) {
        // The missing fields are collected before anything is thrown, branch first and account
        // after it, each with the screen where it is filled in. The operator can correct them all
        // in one go.
        EXPECT_EQ(e.mensagem,
                  QStringLiteral("Arquivo de remessa não gerado. Preencha:\r\n"
                                 "\"Nome da Empresa:\" da filial (Filiais, página \"Dados da empresa\")\r\n"
                                 "dígito verificador da \"Agência:\" (por exemplo 1234-5) (Contas Bancárias, \"Alterar\")\r\n"
                                 "\"Convênio:\" de 7 dígitos (Contas Bancárias, \"Alterar\")\r\n"
                                 "\"Carteira/variação:\" com a carteira do boleto, de 2 dígitos (17 ou 18)"
                                 " (Contas Bancárias, \"Alterar\")"));
    }
    EXPECT_EQ(n(QStringLiteral("select ultremessa from contasbanco")), 0);
    EXPECT_EQ(n(QStringLiteral("select count(*) from remessa where remessa <> 0")), 0);
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("exportacao/remessabancaria"))).exists());

    c.exec(QStringLiteral("update filiais set empresa = 'LOJA MODELO COMERCIO LTDA' where codigofilial = '00001'"));
    c.exec(QStringLiteral("update contasbanco set agencia = '1234-7', convenio = '1234567', cobrebemvariacaocarteira = '18'"));
    // The title is still marked and the same component is used again, so the refusal must have
    // left both fit for a second attempt.
    const Remessa r = gerarRemessa(c, s, comp);
    EXPECT_EQ(r.numero, 1);
    QFile f(r.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> l = f.readAll().split('\n');
    // Guards the indexes below: an ASSERT ends the test where a short file would otherwise be read
    // past its end.
    ASSERT_GE(l.size(), 3);
    // mid counts from 0 and bank layouts from 1, so mid(26, 5) reads positions 27 to 31.
    EXPECT_EQ(l[0].mid(26, 5), QByteArray("12347"));       // agency and its check digit
    // Account 45678-9 becomes eight digits with zeros in front, 00045678, followed by the check
    // digit 9.
    EXPECT_EQ(l[0].mid(31, 9), QByteArray("000456789")); // account and its check digit
    EXPECT_EQ(l[0].mid(46, 30), QByteArray("LOJA MODELO COMERCIO LTDA     "));
    EXPECT_EQ(l[1].mid(17, 5), QByteArray("12347"));
    EXPECT_EQ(l[1].mid(22, 9), QByteArray("000456789"));
    // The seven digits of the agreement followed by the sequence in ten: 1234567 and 0000000005.
    EXPECT_EQ(l[1].mid(63, 17), QByteArray("12345670000000005"));
    // The wallet the slip prints and its barcode carries, with the variation the slip prints after it
    // ("18-019"); the payer's address with the house number, as the slip has it.
    EXPECT_EQ(l[1].mid(91, 3), QByteArray("019"));
    EXPECT_EQ(l[1].mid(106, 2), QByteArray("18"));
    EXPECT_EQ(l[1].mid(274, 40), QByteArray("RUA DAS FLORES,120").leftJustified(40, ' '));
}

// The remittance of each bank: 400 bytes a line, CRLF, the header, one detail per title with its nosso
// número, the trailer; a return of those numbers read back settles each title once.
TEST_F(CobrancaTest, EachBanksRemittanceIsWrittenAndItsReturnReadBack)
{
    struct Caso {
        bankingtest::DadosConta conta;
        const char* numero; // the whole nosso número of sequence 123, as the slip prints it
        // Counted from 1, as in the bank's layout, and used both to read the remittance and to
        // build the return.
        int nnIni;          // where the detail has it
        const char* digito; // the check character the bank writes after it ("": none)
        const char* liquidacao; // the bank's occurrence of a payment
    } casos[] = {{{1, "1234-5", "99", "1234567", "18"}, "12345670000000123", 64, "", "06"},
                 {{104, "0123", "0123.870.00654321-0", "", "CR"}, "9000000123", 63, "1", "21"},
                 {{4, "0123", "00456789", "", "21"}, "0000123", 63, "6", "06"}};
    for (const Caso& k : casos) {
        const int bancoConta = k.conta.banco;
        SCOPED_TRACE(bancoConta);
        // Each bank starts afresh: the three rounds use the same document and sequence, so titles,
        // accounts or processed returns of the round before would be found again.
        testkit::clearTables({"remessa", "contasbanco", "crmovclientes", "contdocs", "retornoboleto", "caixa"});
        contaCobranca(k.conta, "S", 123);
        c.exec(QStringLiteral("update contasbanco set ultremessa = 4"));
        vendaEnviada(900);
        marcar(c, s.estacao, {n(QStringLiteral("select min(id) from remessa")), n(QStringLiteral("select max(id) from remessa"))});
        banking::CobrancaCnab400 comp;
        const Remessa r = gerarRemessa(c, s, comp);
        EXPECT_EQ(r.numero, 5);
        const QString banco = QStringLiteral("%1").arg(bancoConta, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(QFileInfo(r.arquivo).fileName(), QStringLiteral("REM%1_000005.txt").arg(banco));
        EXPECT_EQ(QFileInfo(r.arquivo).absolutePath(), QDir(home.path() + QStringLiteral("/exportacao/remessabancaria")).absolutePath());
        QFile f(r.arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QList<QByteArray> linhas = bytes.split('\n');
        ASSERT_EQ(linhas.size(), 5); // header, two details, trailer, and the empty piece after the last CRLF
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(linhas[i].size(), 401) << i; // 400 bytes and the CR
            EXPECT_TRUE(linhas[i].endsWith('\r'));
            // The last six bytes number the lines from 1, header and trailer included: 000001 to
            // 000004.
            EXPECT_EQ(linhas[i].mid(394, 6), QByteArray::number(i + 1).rightJustified(6, '0'));
        }
        EXPECT_EQ(linhas[0].left(9), QByteArray("01REMESSA"));
        EXPECT_EQ(linhas[3].left(1), QByteArray("9"));
        const QByteArray d1 = linhas[1];
        // The title's number is the slip's: one nosso número on every road.
        EXPECT_EQ(d1.mid(k.nnIni - 1, qstrlen(k.numero) + qstrlen(k.digito)), QByteArray(k.numero) + k.digito);
        if (bancoConta == 104) {
            // The company by the 16 digits of the "Cedente:" the slip reads; the registered wallet.
            EXPECT_EQ(linhas[0].mid(26, 16), QByteArray("0123870006543210"));
            EXPECT_EQ(d1.mid(17, 16), QByteArray("0123870006543210"));
            EXPECT_EQ(d1.mid(106, 2), QByteArray("12"));
        }
        if (bancoConta != 4) {
            EXPECT_EQ(d1.mid(120, 6), QByteArray("100127")); // due date
            // Amounts are thirteen digits in cents: 100.00 is 0000000010000.
            EXPECT_EQ(d1.mid(126, 13), QByteArray("0000000010000"));
        }
        // The bank's return: the first title paid twice in the file, the second not paid.
        auto detalhe = [&](const char* ocorrencia, qint64 seq, qint64 pago, qint64 juros) {
            // A line starts at its full 400 positions; em puts text at a position counted from 1,
            // and num fills a range, both ends included, with a number.
            bankingtest::Linha l(400);
            l.em(1, bancoConta == 1 ? QStringLiteral("7") : QStringLiteral("1"));
            // The last three digits, 123, give way to the sequence asked for: 12345670000000123
            // becomes 12345670000000124 for the second title. This needs sequences of three
            // digits.
            const QString numero = QString::fromLatin1(k.numero).chopped(3) + QString::number(seq);
            l.em(k.nnIni, numero + QString::fromLatin1(k.digito));
            l.em(109, QString::fromLatin1(ocorrencia)).em(111, QStringLiteral("121226"));
            // The fee and the credit's date where each bank's layout has them.
            if (bancoConta == 1)
                l.em(176, QStringLiteral("141226")).num(182, 188, 250);
            else
                l.num(176, 188, 250).em(bancoConta == 104 ? 294 : 296, QStringLiteral("141226"));
            l.num(241, 253, 0).num(254, 266, pago).num(267, 279, juros);
            return QString(l);
        };
        // The first detail pays 101.50, of which 1.50 is interest. The second repeats the number
        // with another amount, 9.99, so posting the wrong one would show. The third only confirms
        // the entry of title 124.
        ASSERT_TRUE(bankingtest::gravarArquivo(
            home.path() + QStringLiteral("/ret/CB.RET"),
            bankingtest::retorno400(
                banco, {detalhe(k.liquidacao, 123, 10150, 150), detalhe(k.liquidacao, 123, 999, 0),
                        detalhe("02", 124, 0, 0)})));
        // A new component reads the file, so nothing remembered from writing the remittance can
        // help it. The folder, file and layout must be set before CarregaArquivosRetorno.
        banking::CobrancaCnab400 leitor;
        leitor.definir(QStringLiteral("ArquivoRetorno.Diretorio"), home.path() + QStringLiteral("/ret/"));
        leitor.definir(QStringLiteral("ArquivoRetorno.Arquivo"), QStringLiteral("CB.RET"));
        leitor.definir(QStringLiteral("ArquivoRetorno.Layout"), QStringLiteral("CNAB400"));
        leitor.CarregaArquivosRetorno();
        ASSERT_EQ(leitor.OcorrenciasCobranca().size(), 3);
        const Retorno rt = lerRetorno(c, leitor);
        // Only payments are kept from the three occurrences. The repeated one is still among them:
        // lerRetorno reports what the file says, and baixarRetorno decides what is posted.
        ASSERT_EQ(rt.pagos.size(), 2);
        // The number is compared without leading zeros, which matters for bank 4: "0000123"
        // becomes "123".
        EXPECT_EQ(rt.pagos[0].nossoNumero, banking::cobranca::RemoveZeros(QString::fromLatin1(k.numero)));
        EXPECT_EQ(rt.pagos[0].nome, QStringLiteral("JOSE DA SILVA"));
        EXPECT_EQ(rt.pagos[0].o.DataOcorrencia, QDate(2026, 12, 12));
        EXPECT_EQ(rt.pagos[0].o.ValorJurosPago.toString(2), QStringLiteral("1.50"));
        // 101.50 + 9.99, the repeated payment included; the total is that of the file, not of what
        // will be posted.
        EXPECT_EQ(rt.pago.toString(2), QStringLiteral("111.49"));
        // Two fees of 2.50. The unpaid detail carries a fee as well, and it is left out.
        EXPECT_EQ(rt.tarifas.toString(2), QStringLiteral("5.00"));
        const BaixaRetorno b = baixarRetorno(c, s, rt);
        EXPECT_FALSE(b.jaProcessado);
        EXPECT_EQ(b.titulos, 1);
        EXPECT_EQ(b.parcelas, 1);
        // The repeated payment is reported to the operator rather than dropped in silence.
        EXPECT_EQ(b.naoCasados, QStringList{QStringLiteral("Nosso número %1: pagamento repetido no arquivo (o título foi"
                                                           " baixado pelo primeiro)")
                                                .arg(banking::cobranca::RemoveZeros(QString::fromLatin1(k.numero)))});
        // databaixa is the session's day and datapago the bank's occurrence date. The second title
        // has two empty dates, which is why three blanks stand together in its line.
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select nossonumero, baixado, databaixa, datapago, jurosrecebidos, valorpago"
                                                    " from remessa order by id")),
                  (QStringList{QStringLiteral("123 1 2026-12-14 2026-12-12 1.50 101.50"), QStringLiteral("124 0   0.00 0.00")}));
        // The instalment of the title is paid by what the bank says was paid, as the receipt and the till say.
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select valoratual, valorpago, quitado from crmovclientes order by vencimento")),
                  (QStringList{QStringLiteral("0.0000 101.5000 S"), QStringLiteral("50.5000 0.0000 N")}));
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigocliente, totalbruto, total, vrjuros from contdocs where tipopagamento = 'BL'")),
                  QStringList{QStringLiteral("7 100.00 101.50 1.50")});
        // The till receives the posted payment and its own fee only; the 9.99 and the fee of the
        // repeated detail do not reach it.
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigocliente, valor, valortarifabloquete from caixa")),
                  QStringList{QStringLiteral("7 101.50 2.50")});
        // The same return is posted again without being read again, so the refusal must come from
        // what the first posting recorded in the database.
        const BaixaRetorno outra = baixarRetorno(c, s, rt);
        EXPECT_TRUE(outra.jaProcessado);
        EXPECT_EQ(mensagemBaixaRetorno(outra), QStringLiteral("Arquivo de retorno já processado!"));
        EXPECT_EQ(n(QStringLiteral("select count(*) from caixa")), 1);
    }
}

// Two workstations processing the same CNAB 400 return at the same moment: the file is posted once, the
// other is told it was processed.
TEST_F(CobrancaTest, TwoWorkstationsProcessingOneReturnPostItOnce)
{
    // The next number must be 30, since retornoPago names sequences 30 and 31.
    contaCobranca(104, QStringLiteral("0123"), QStringLiteral("0123.870.00654321-0"), QString(), QStringLiteral("CR"), "N", 30);
    c.exec(QStringLiteral("update filiais set contadespesa = '001' where codigofilial = '00001'"));
    vendaEnviada(900);
    // Both workstations get this one return, hence one digest, by which the second is told apart
    // as a repetition.
    const Retorno rt = retornoPago();
    ASSERT_EQ(rt.pagos.size(), 2);
    BaixaRetorno r[2];
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int k, Connection& cx) {
        // Each thread changes its own copy of the session and writes only its own element of r, so
        // the two share nothing that is written.
        Sessao sk = s;
        sk.estacao = QStringLiteral("10.0.0.%1").arg(k + 1);
        r[k] = baixarRetorno(cx, sk, rt);
    });
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    // Either workstation may win, so this and the next check add the two results: exactly one
    // refusal, and two instalments posted in total.
    EXPECT_EQ(int(r[0].jaProcessado) + int(r[1].jaProcessado), 1);
    EXPECT_EQ(r[0].parcelas + r[1].parcelas, 2);
    // The two instalments belong to one customer and one file, and they share a single receipt.
    EXPECT_EQ(n(QStringLiteral("select count(*) from contdocs where tipopagamento = 'BL'")), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("select sum(valor) from caixa")).toString(), QStringLiteral("150.50"));
    EXPECT_EQ(c.scalar(QStringLiteral("select sum(valortarifabloquete) from caixa")).toString(), QStringLiteral("5.00"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from crmovclientes where quitado = 'S' and valoratual = 0")), 2);
}

// Each bank's own occurrence codes say which details are payments; a payment of 0.00 is none. A detail
// whose occurrence date is zeros takes the credit's date, else the file's, and says which.
TEST(RetornoCnab400Test, EachBanksPaymentOccurrencesAndMissingDates)
{
    // The same code means different things: "06" is a payment at bank 001 but not at 104, and "21"
    // the reverse. The codes must therefore be read by bank, and the amount alone proves nothing:
    // 4980 under "21" at bank 001 is no payment.
    struct Caso {
        const char* banco;
        const char* ocorrencia;
        qint64 pago;
        bool pagamento;
        const char* descricao;
    } casos[] = {
        {"001", "06", 4980, true, "Liquidação normal"},     {"001", "07", 3000, true, "Liquidação por conta"},
        {"001", "02", 0, false, "Confirmação de entrada de título"},
        {"001", "21", 4980, false, "Alteração do nome do sacado"}, {"001", "06", 0, false, "Liquidação normal"},
        {"104", "21", 4980, true, "Liquidação"},            {"104", "22", 4980, true, "Liquidação em cartório"},
        {"104", "01", 0, false, "Entrada confirmada"},      {"104", "06", 4980, false, "Uso da empresa alterado"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(k.banco), QString::fromLatin1(k.ocorrencia)).toStdString());
        const bool bb = QLatin1String(k.banco) == QLatin1String("001");
        bankingtest::Linha d(400);
        d.em(1, bb ? QStringLiteral("7") : QStringLiteral("1"))
            .em(bb ? 64 : 63, bb ? QStringLiteral("12345670000000123") : QStringLiteral("90000001237"))
            .em(109, QString::fromLatin1(k.ocorrencia));
        d.em(111, QStringLiteral("121226")).num(254, 266, k.pago);
        // This lerRetorno is the component's own and works on text alone, so no database is
        // needed; the one of the cobranca namespace also takes the connection.
        const auto o = banking::CobrancaCnab400::lerRetorno(
            QString::fromLatin1(bankingtest::retorno400(QString::fromLatin1(k.banco), {d})));
        ASSERT_EQ(o.size(), 1);
        EXPECT_EQ(o[0].Pagamento, k.pagamento);
        EXPECT_EQ(o[0].DescricaoOcorrencia, QString::fromUtf8(k.descricao));
        EXPECT_EQ(o[0].DataOcorrencia, QDate(2026, 12, 12));
        // Empty means that the detail's own date was used; the operator need only be told when it
        // came from elsewhere.
        EXPECT_TRUE(o[0].DataTomada.isEmpty());
    }
    // Bank 104 writes the credit's date in 294-299, bank 001 in 176-181; the header's date of the file is
    // in 95-100.
    for (const char* banco : {"001", "104"}) {
        SCOPED_TRACE(banco);
        const bool bb = QLatin1String(banco) == QLatin1String("001");
        // The occurrence date is written as zeros and the credit's date as 15 December, so the
        // 15th can only come from the credit.
        bankingtest::Linha comCredito(400);
        comCredito.em(1, bb ? QStringLiteral("7") : QStringLiteral("1"))
            .em(bb ? 64 : 63, bb ? QStringLiteral("12345670000000123") : QStringLiteral("90000001237"))
            .em(109, bb ? QStringLiteral("06") : QStringLiteral("21"))
            .em(111, QStringLiteral("000000"))
            .em(bb ? 176 : 294, QStringLiteral("151226"))
            .num(254, 266, 4980);
        // A copy that differs only in the credit's date, now zeros too, which leaves the file's
        // date as the last source.
        bankingtest::Linha semCredito = comCredito;
        semCredito.em(bb ? 176 : 294, QStringLiteral("000000"));
        QByteArray texto = bankingtest::retorno400(QString::fromLatin1(banco), {comCredito, semCredito});
        // Index 94 is position 95 of the header, the first line of the text. Six characters
        // replace six, so no later column moves.
        texto.replace(94, 6, "131226");
        const auto o = banking::CobrancaCnab400::lerRetorno(QString::fromLatin1(texto));
        ASSERT_EQ(o.size(), 2);
        EXPECT_EQ(o[0].DataOcorrencia, QDate(2026, 12, 15));
        EXPECT_EQ(o[0].DataTomada, QStringLiteral("do crédito"));
        EXPECT_EQ(o[1].DataOcorrencia, QDate(2026, 12, 13));
        EXPECT_EQ(o[1].DataTomada, QStringLiteral("do arquivo"));
    }
}

// A title paid in part stays open: the instalment keeps the rest, the title what was paid. The bank's
// payment of the rest, in its next file, settles both.
TEST_F(CobrancaTest, ThePaymentOfTheRestSettlesATitlePaidInPart)
{
    contaCobranca(104, QStringLiteral("0123"), QStringLiteral("0123.870.00654321-0"), QString(), QStringLiteral("CR"), "N", 30);
    c.exec(QStringLiteral("update filiais set contadespesa = '001' where codigofilial = '00001'"));
    documento(900);
    parcela(900, QDate(2027, 1, 10), "49.80");
    // Interest is cleared so that the open amount is exactly 49.80 and the rest after the first
    // payment a plain subtraction.
    c.exec(QStringLiteral("update crmovclientes set parcela = 1, vrjuros = 0, jurospago = 0"));
    ASSERT_EQ(enviarDocumento(c, s, 900).titulos, 1);
    // The digest differs from call to call: with the same one, the payment of the rest would be
    // refused as a file already processed.
    auto arquivo = [&](const char* resumo, const char* pago) {
        FakeCobranca f;
        f.definir(QStringLiteral("CodigoBanco"), QStringLiteral("104"));
        f.definir(QStringLiteral("ArquivoRetorno.Resumo"), QString::fromLatin1(resumo));
        banking::OcorrenciaCobranca o;
        o.Pagamento = true;
        o.CodigoOcorrencia = QStringLiteral("21");
        o.NossoNumero = QStringLiteral("90000000307");
        o.DataOcorrencia = QDate(2026, 12, 12);
        o.ValorPago = Currency::fromString(QString::fromLatin1(pago));
        f.OcorrenciasCobranca().push_back(o);
        return lerRetorno(c, f);
    };
    // 49.80 less 30.00 leaves 19.80 open. The title counts among those posted, yet no instalment
    // is settled.
    const BaixaRetorno parte = baixarRetorno(c, s, arquivo("A", "30.00"));
    EXPECT_EQ(mensagemBaixaRetorno(parte),
              QStringLiteral("Baixa processada! 1 títulos baixados, 0 parcelas quitadas, 1 pagas em parte.\r\n"
                             "Pagas em parte (1):\r\nNosso número 9000000030 (JOSE DA SILVA): pago 30.00, a parcela"
                             " continua em aberto com 19.80."));
    // The part paid and its date are on the title already, but baixado stays 0 and databaixa null.
    // That is what lets the next file find it open.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select baixado, databaixa is null, datapago, valorpago from remessa")),
              QStringList{QStringLiteral("0 1 2026-12-12 30.00")});
    const BaixaRetorno resto = baixarRetorno(c, s, arquivo("B", "19.80"));
    EXPECT_EQ(mensagemBaixaRetorno(resto), QStringLiteral("Baixa processada! 1 títulos baixados, 1 parcelas quitadas."));
    // valorpago adds up the payments, 30.00 + 19.80, instead of keeping the last one; only now
    // does the title get its settlement date.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select baixado, databaixa, valorpago from remessa")),
              QStringList{QStringLiteral("1 2026-12-14 49.80")});
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select valoratual, quitado from crmovclientes")),
              QStringList{QStringLiteral("0.0000 S")});
    // The till has both payments, 49.80 together, so the first was not posted again with the
    // second.
    EXPECT_EQ(c.scalar(QStringLiteral("select sum(valor) from caixa")).toString(), QStringLiteral("49.80"));
}

// The bank sends a file again under a new name: two workstations processing the two files at the same
// moment post each payment once (the second finds the titles settled by the first).
TEST_F(CobrancaTest, TwoFilesOfTheSamePaymentsProcessedAtOnceCreditThemOnce)
{
    contaCobranca(104, QStringLiteral("0123"), QStringLiteral("0123.870.00654321-0"), QString(), QStringLiteral("CR"), "N", 30);
    c.exec(QStringLiteral("update filiais set contadespesa = '001' where codigofilial = '00001'"));
    vendaEnviada(900);
    // Both files are read before either is posted, so each lists both titles as paid. Whether a
    // title is still open has to be decided again while posting.
    const Retorno rt[2] = {retornoPago(QStringLiteral("arquivo0")), retornoPago(QStringLiteral("arquivo1"))};
    BaixaRetorno r[2];
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int k, Connection& cx) {
        Sessao sk = s;
        sk.estacao = QStringLiteral("10.0.0.%1").arg(k + 1);
        r[k] = baixarRetorno(cx, sk, rt[k]);
    });
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    // The digests differ, so neither is refused as a whole file; the protection here works title
    // by title.
    EXPECT_FALSE(r[0].jaProcessado || r[1].jaProcessado);
    // The sums hold however the titles fall between the two workstations: each title is settled by
    // one of them and listed as unmatched by the other, which gives 2 and 2.
    EXPECT_EQ(r[0].parcelas + r[1].parcelas, 2);
    EXPECT_EQ(r[0].naoCasados.size() + r[1].naoCasados.size(), 2);
    EXPECT_EQ(c.scalar(QStringLiteral("select sum(valor) from caixa")).toString(), QStringLiteral("150.50"));
    EXPECT_EQ(c.scalar(QStringLiteral("select sum(total) from contdocs where tipopagamento = 'BL'")).toString(),
              QStringLiteral("150.50"));
}

TEST_F(CobrancaTest, TypingABoletoNumberFindsItsCustomer)
{
    // An instalment with a slip number is enough for this search; no collection account or title
    // is created.
    parcela(900, QDate(2027, 1, 10), "100.00", "00001", "00012");
    const auto a = banking::procurarBoleto(c, banking::numeroBoletoDigitado(QStringLiteral("12")));
    // Must be an ASSERT: the lines below read through the optional, which is not allowed when it
    // is empty.
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->codigo, 7);
    EXPECT_EQ(a->bloquete, QStringLiteral("00012"));
    // Six characters are kept as typed, and "000012" is not the stored "00012". The search
    // compares the text, not the value.
    EXPECT_FALSE(banking::procurarBoleto(c, banking::numeroBoletoDigitado(QStringLiteral("000012"))).has_value());
    EXPECT_EQ(banking::boletoNaoEncontrado(), QStringLiteral("Número de boleto não encontrado !"));
}

} // namespace

namespace {

// Bank 104's remittance names the company by the 16 digits of the "Cedente:" the slips read (agency,
// operation, code and digit); anything else in that field is not the slip's form.
TEST(CodigoEmpresa104, TheSixteenDigitsOfTheSlipsForm)
{
    // The form is 4, 3 and 8 digits and a check digit, 16 in all. Blanks around it are ignored,
    // but a short code ("1234-5" in place of "00001234-5") is not padded: it gives an empty
    // result, like any other form.
    const std::pair<const char*, const char*> casos[] = {{"1606.870.00001234-5", "1606870000012345"},
                                                         {" 0123.870.00654321-0 ", "0123870006543210"},
                                                         {"654321", ""},
                                                         {"1606.870.1234-5", ""},
                                                         {"", ""}};
    for (const auto& [cedente, codigo] : casos)
        EXPECT_EQ(banking::codigoEmpresa104(QString::fromLatin1(cedente)), QString::fromLatin1(codigo)) << cedente;
}

} // namespace
