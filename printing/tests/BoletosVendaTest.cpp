// The bank slips of a sale: the account asked for, the numbering of the first issue and the reissue,
// the three productions, and two workstations issuing one document at once.
#include "printing/tests/PapeisFixture.h"

#include "banking/Servicos.h"
#include "banking/tests/FakeCobranca.h"
#include "printing/BoletosVenda.h"
#include "printing/Servicos.h"

#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"

namespace {

using papeistest::PapeisTest;

// What one component recorded, kept when the operation releases it.
struct Gravado {
    // What the fake logged, in order: property settings as "Name=value" and calls such as
    // "ImprimeBoletos(3)".
    QStringList registro;
    QVector<banking::DocumentoCobranca> documentos;
};

// The operation under test owns its component and destroys it before returning, so a test could
// never look at it afterwards. The destructor therefore copies the record out. The base part is
// still alive at that point, and `destino_` gains one entry per released component, in order of
// release.
class FakeGuardada : public bankingtest::FakeCobranca {
public:
    explicit FakeGuardada(std::vector<Gravado>& destino) : destino_(destino) {}
    ~FakeGuardada() override { destino_.push_back({registro, DocumentosCobranca()}); }

private:
    // Held by reference: the vector must outlive the component, which holds for the fixture's
    // `fakes`.
    std::vector<Gravado>& destino_;
};

// Gives the sale a branch with an account whose next number is 120, and diverts both outputs:
// laser lots go to `lotes`, component records to `fakes`. The tests derive their expected numbers
// from that 120 and from the three instalments of document 55.
class BoletosVendaTest : public PapeisTest {
protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        Connection& c = testkit::db();
        // The branch points to the account by this text, so it has to equal contasbanco.conta in
        // the next insert.
        c.exec(QStringLiteral("update filiais set conta = '12345-6'"));
        c.exec(QStringLiteral(
            "insert into contasbanco (id_conta, conta, agencia, codigobanco, codigocedente, convenio, "
            "cobrebemproximonumero, cobrebeminicionumero, cobrebemfimnumero, cobrebemvariacaocarteira, "
            "cobrebemlayoutboleto, percentualdesconto, diasdesconto) values (1, '12345-6', '1234-5', 1, "
            "'98765-4', '123456', 120, '00001', '99999', '19', 'Padrao', 0, 0)"));
        // boletobancario 'S' keeps the tests off the pre-printed forms; boletocobrebemX then
        // decides between laser and component.
        cf(QStringLiteral("boletobancario = 'S', instrucaocobranca = 'Nao receber apos 30 dias', "
                          "localcobrancaboleto = 'Pagavel em qualquer banco'"));
        // The production entry is process-wide. Replacing it keeps the lot for inspection, and
        // since the lambda captures `this`, it must not stay installed after the test.
        banking::servicos().imprimirBoletosVenda = [this](QWidget*, const banking::LoteBoletos& l) { lotes.push_back(l); };
        banking::definirFabricaCobranca(
            [this] { return std::unique_ptr<banking::ComponenteCobranca>(new FakeGuardada(fakes)); });
    }
    void TearDown() override
    {
        // Both the factory and the print entry hold the fixture's address, so they are reset
        // before it goes away. The defaults come from a freshly built Servicos.
        banking::definirFabricaCobranca({});
        banking::servicos().imprimirBoletosVenda = banking::Servicos{}.imprimirBoletosVenda;
        // Only one test replaces this entry, with a lambda on its own local counter, but resetting
        // it here covers an early exit from that test.
        printing::servicos().dadosFinanceiros = printing::Servicos{}.dadosFinanceiros;
        PapeisTest::TearDown();
    }

    static QString texto(const QString& sql) { return testkit::db().scalar(sql).toString(); }
    // One text per instalment, such as "1/3 00120 BL". An instalment not yet marked shows its
    // empty fields as "1/3" followed by two blanks.
    static QStringList bloquetes()
    {
        return testkit::linhas(testkit::db(),
                               QStringLiteral("select concat(nrparcela, ' ', bloquete, ' ', tipopagamento) from "
                                              "crmovclientes order by nrparcela"));
    }

    std::vector<banking::LoteBoletos> lotes;
    std::vector<Gravado> fakes;
};

// First issue and reissue on each road: the numbers written, the slips' sequence numbers, and a reissue
// that writes nothing.
TEST_F(BoletosVendaTest, NumbersOnTheFirstIssueAndReissuesWithoutWriting)
{
    // An empty `proximo` marks the laser case; otherwise the component is expected.
    struct Caso {
        const char* cobrebem;
        QStringList bloquetes;
        QStringList nossosNumeros; // laser
        QString proximo;           // component
    };
    // Both roads start from 120 and leave the counter at 123, but they number differently: laser
    // uses 120 to 122, while the component is told 120 and its slips carry 121 to 123. The laser
    // number is the agreement 123456 followed by five digits, so 120 gives 12345600120.
    const Caso casos[] = {
        {"N",
         {QStringLiteral("1/3 00120 BL"), QStringLiteral("2/3 00121 BL"), QStringLiteral("3/3 00122 BL")},
         {QStringLiteral("12345600120"), QStringLiteral("12345600121"), QStringLiteral("12345600122")},
         {}},
        {"S", {QStringLiteral("1/3 00121 BL"), QStringLiteral("2/3 00122 BL"), QStringLiteral("3/3 00123 BL")}, {},
         QStringLiteral("ProximoNossoNumero=120")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cobrebem);
        Connection& c = testkit::db();
        // An empty nrboletobancario is what makes the next call a first issue, so the second case
        // needs it cleared along with the counter and the marks.
        c.exec(QStringLiteral("update contdocs set nrboletobancario = ''"));
        c.exec(QStringLiteral("update contasbanco set cobrebemproximonumero = 120"));
        c.exec(QStringLiteral("update crmovclientes set bloquete = '', tipopagamento = ''"));
        cf(QStringLiteral("boletocobrebemX = '%1'").arg(QString::fromLatin1(k.cobrebem)));
        lotes.clear();
        fakes.clear();
        // The first pass issues and the second reissues. The same checks follow both: a reissue
        // that took new numbers would show 126 instead of 123.
        for (int vez = 0; vez < 2; ++vez) {
            printing::ImprimirBoleto(c, contexto(), nullptr);
            EXPECT_EQ(texto(QStringLiteral("select nrboletobancario from contdocs")), QStringLiteral("123"));
            EXPECT_EQ(texto(QStringLiteral("select cobrebemproximonumero from contasbanco")), QStringLiteral("123"));
            EXPECT_EQ(bloquetes(), k.bloquetes);
        }
        if (k.proximo.isEmpty()) {
            // One lot per pass, and both must carry the same numbers.
            ASSERT_EQ(lotes.size(), 2u);
            for (const banking::LoteBoletos& l : lotes) {
                QStringList nn;
                for (const banking::Matriz& m : l.Registros)
                    nn << m.NossoNumero;
                EXPECT_EQ(nn, k.nossosNumeros);
                EXPECT_EQ(l.Registros.at(0).DocumentoNumero, QStringLiteral("55 - 1/3"));
                EXPECT_EQ(l.Registros.at(0).CNPJSacado, QStringLiteral("123.456.789-09")); // no CNPJ: the CPF
                // The account holds bank code 1; the slip shows it padded to three digits.
                EXPECT_EQ(l.Banco, QStringLiteral("001"));
                EXPECT_EQ(l.LayOutBoleto, 1);
                EXPECT_EQ(l.NomeCedente, QStringLiteral("LOJA BOA COMERCIO"));
            }
        } else {
            ASSERT_EQ(fakes.size(), 2u);
            EXPECT_TRUE(lotes.empty());
            // The last record belongs to the reissue. By then the account's counter is at 123, so
            // finding 120 proves that the start was worked back from the document and not read
            // from the counter.
            EXPECT_TRUE(fakes.back().registro.contains(k.proximo)) << fakes.back().registro.join(u'|').toStdString();
        }
    }
}

// The component's properties in their order, its documents, and ImprimeBoletos after the last.
TEST_F(BoletosVendaTest, ComponentGetsTheAccountsPropertiesAndOneDocumentPerInstalment)
{
    cf(QStringLiteral("boletocobrebemX = 'S'"));
    printing::ImprimirBoleto(testkit::db(), contexto(), nullptr);
    ASSERT_EQ(fakes.size(), 1u);
    // The account as the collection gives it to the component (its bank, agreement and beneficiary
    // included), then this road's settings.
    EXPECT_EQ(fakes[0].registro,
              (QStringList{QStringLiteral("CodigoAgencia=1234-5"), QStringLiteral("NumeroContaCorrente=12345-6"),
                           QStringLiteral("CodigoCedente=98765-4"), QStringLiteral("InicioNossoNumero=00001"),
                           QStringLiteral("FimNossoNumero=99999"), QStringLiteral("ProximoNossoNumero=120"),
                           QStringLiteral("OutroDadoConfiguracao1=019"),
                           QStringLiteral("CaminhoImagensCodigoBarras=C:\\vorudavara\\tolv.net\\imagens\\Bancos\\"),
                           QStringLiteral("ArquivoRemessa.Sequencia=0"),
                           QStringLiteral("ArquivoRemessa.Diretorio=C:\\vorudavara\\tolv.net\\exportacao\\"
                                          "remessabancaria\\"),
                           QStringLiteral("ArquivoRemessa.Layout="), QStringLiteral("LayoutBoleto=CarnetReciboTopo"),
                           QStringLiteral("CodigoBanco=001"), QStringLiteral("Convenio=123456"),
                           QStringLiteral("NomeCedente=LOJA BOA COMERCIO"),
                           QStringLiteral("CNPJCedente=12.345.678/0001-90"), QStringLiteral("ProximoNossoNumero=120"),
                           QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.MargemSuperior=5"),
                           QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo=C:\\vorudavara\\tolv.net\\"
                                          "imagens\\Bancos\\104.gif"),
                           QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras=C:\\vorudavara\\"
                                          "tolv.net\\imagens\\Bancos\\"),
                           QStringLiteral("LocalPagamento=Pagavel em qualquer banco"),
                           QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto=Padrao"),
                           QStringLiteral("LayoutBoleto=Padrao"), QStringLiteral("ImprimeBoletos(3)")}));
    const auto& docs = fakes[0].documentos;
    ASSERT_EQ(docs.size(), 3);
    EXPECT_EQ(docs[0].NumeroDocumento, QStringLiteral("55"));
    EXPECT_EQ(docs[0].NomeSacado, QStringLiteral("Maria da Silva"));
    EXPECT_EQ(docs[0].CPFSacado, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(docs[0].EnderecoSacado, QStringLiteral("RUA B,20"));
    // Each slip carries the number its instalment was marked with: the title and the return see the same.
    QStringList numeros;
    for (const auto& d : docs)
        numeros << d.NossoNumero;
    // The component was given 120, and its first document is one above it. These are the same
    // values that the first test finds in crmovclientes for this road.
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("121"), QStringLiteral("122"), QStringLiteral("123")}));
    EXPECT_EQ(docs[2].DataVencimento, QDate(2027, 2, 10));
    EXPECT_EQ(docs[2].ValorDocumento, Currency::fromString(u"100.00"));
    EXPECT_EQ(docs[2].InstrucoesCaixa, QStringLiteral("Nao receber apos 30 dias"));

    // A component failure is shown; the numbers stay.
    testkit::Responder r;
    // Clearing the document's number and the marks turns the next call into a new first issue,
    // which continues from 123.
    testkit::db().exec(QStringLiteral("update contdocs set nrboletobancario = ''"));
    testkit::db().exec(QStringLiteral("update crmovclientes set bloquete = ''"));
    // This factory replaces the recording one, so `fakes` gets nothing from the second call.
    // `falhar` names the call that is to fail.
    banking::definirFabricaCobranca([] {
        auto f = std::make_unique<bankingtest::FakeCobranca>();
        f->falhar = QStringLiteral("ImprimeBoletos");
        return std::unique_ptr<banking::ComponenteCobranca>(f.release());
    });
    printing::ImprimirBoleto(testkit::db(), contexto(), nullptr);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("falha simulada em ImprimeBoletos")});
    // The three numbers were taken before printing and are not given back when it fails: 123 + 3 =
    // 126.
    EXPECT_EQ(texto(QStringLiteral("select nrboletobancario from contdocs")), QStringLiteral("126"));
}

// A reissue whose first number would be 1 starts at 0; the discount text goes into the instructions.
TEST_F(BoletosVendaTest, ReissueFromOneAndTheDiscountText)
{
    Connection& c = testkit::db();
    // The document keeps the number after its last laser slip: 123 with three instalments leads
    // back to 120. Here 4 - 3 = 1, the case that starts at 0.
    c.exec(QStringLiteral("update contdocs set nrboletobancario = '4'"));
    c.exec(QStringLiteral("update contasbanco set percentualdesconto = 2, diasdesconto = 5"));
    // The discount date is five days before the first instalment falls due, so 10/03/2027 gives
    // 05/03/2027. The other two are moved to a later month to stay behind it.
    c.exec(QStringLiteral("update caixas set vencimento = '2027-03-10' where Nrparcela = '1/3'"));
    c.exec(QStringLiteral("update caixas set vencimento = '2027-04-10' where Nrparcela in ('2/3', '3/3')"));
    printing::ImprimirBoleto(c, contexto(), nullptr);
    ASSERT_EQ(lotes.size(), 1u);
    QStringList nn;
    for (const banking::Matriz& m : lotes[0].Registros)
        nn << m.NossoNumero;
    EXPECT_EQ(nn, (QStringList{QStringLiteral("12345600000"), QStringLiteral("12345600001"),
                               QStringLiteral("12345600002")}));
    // The marks stay empty and the counter stays at 120, although slips 0 to 2 were produced: a
    // reissue only reads.
    EXPECT_EQ(bloquetes(), (QStringList{QStringLiteral("1/3  "), QStringLiteral("2/3  "), QStringLiteral("3/3  ")}));
    EXPECT_EQ(texto(QStringLiteral("select cobrebemproximonumero from contasbanco")), QStringLiteral("120"));

    // The discount text is first checked on its own, with an account that has just the two
    // discount fields set, and then as the tail of the lot's instructions. Two percent of 100.00
    // is 2.00.
    const DataSet p = printing::parcelasBoleto(c, QStringLiteral("10.0.0.5"));
    banking::ContaBancaria conta;
    conta.percentualdesconto = Currency::fromUnits(2);
    conta.diasdesconto = 5;
    EXPECT_EQ(printing::textoDesconto(conta, p), QStringLiteral(", DESCONTO DE 2.00 ATE 05/03/2027"));
    EXPECT_EQ(lotes[0].txtInstrucoes, QStringLiteral("Nao receber apos 30 dias, DESCONTO DE 2.00 ATE 05/03/2027"));
}

// The discount is written in the program's number format: '.' for the decimals and between the
// thousands, never the English grouping.
TEST(TextoDescontoBoleto, NumberFormatOfTheProgram)
{
    // Built in memory with just an amount and a due date, so this test needs neither the fixture
    // nor the database.
    DataSet p({FieldInfo{QStringLiteral("valor"), FieldType::Decimal, 2},
               FieldInfo{QStringLiteral("vencimento"), FieldType::Date}});
    p.appendRow({QVariant(QStringLiteral("50000.00")), QVariant(QDate(2027, 3, 10))});
    banking::ContaBancaria conta;
    conta.percentualdesconto = Currency::fromUnits(2);
    conta.diasdesconto = 5;
    // Two percent of 50000.00 is 1000.00, large enough to show the thousands separator, which an
    // amount such as 2.00 would not reveal.
    EXPECT_EQ(printing::textoDesconto(conta, p), QStringLiteral(", DESCONTO DE 1.000.00 ATE 05/03/2027"));
    // A fractional percentage must not be cut to a whole one: 2.5% gives 1250.00, where 2% would
    // repeat the 1000.00 above.
    conta.percentualdesconto = Currency::fromString(u"2.5");
    EXPECT_EQ(printing::textoDesconto(conta, p), QStringLiteral(", DESCONTO DE 1.250.00 ATE 05/03/2027"));
}

// Two instalments due the same day each get their own number (both "CR" now).
TEST_F(BoletosVendaTest, TwoInstalmentsDueTheSameDayGetANumberEach)
{
    // With the type made equal, instalments 2/3 and 3/3 differ only by their instalment number.
    // Marking by due date and type would write one number over both.
    testkit::db().exec(QStringLiteral("update caixas set tipopagamento = 'CR' where Nrparcela = '3/3'"));
    printing::ImprimirBoleto(testkit::db(), contexto(), nullptr);
    EXPECT_EQ(bloquetes(), (QStringList{QStringLiteral("1/3 00120 BL"), QStringLiteral("2/3 00121 BL"),
                                        QStringLiteral("3/3 00122 BL")}));
}

// Two workstations issue the same document at once: one takes the numbers, the other reissues them.
TEST_F(BoletosVendaTest, TwoWorkstationsIssuingOneDocumentTakeOneBlockOfNumbers)
{
    // The account is read once, before the race, so both calls start from the same copy.
    const banking::ContaBancaria conta = printing::contaDosBoletos(testkit::db(), QStringLiteral("00001")).conta;
    // Sized beforehand: each thread writes only its own element, and the vector never grows while
    // they run.
    std::vector<printing::NumeracaoBoletos> r(2);
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& c) {
        r[size_t(i)] =
            printing::numerarBoletosVenda(c, conta, QStringLiteral("10.0.0.5"), 55, printing::ProducaoBoleto::Laser);
    });
    for (const auto& d : desfechos)
        EXPECT_TRUE(d.ok) << d.erro.toStdString();
    // The two results must differ, so exactly one call was the first issue, whichever got there
    // first.
    EXPECT_NE(r[0].primeiraEmissao, r[1].primeiraEmissao);
    // The winner starts at the counter's 120, and the other works back to it from the document:
    // 123 - 3.
    EXPECT_EQ(r[0].S, 120);
    EXPECT_EQ(r[1].S, 120);
    // The counter moved once. Two separate blocks of numbers would have left it at 126.
    EXPECT_EQ(texto(QStringLiteral("select cobrebemproximonumero from contasbanco")), QStringLiteral("123"));
    EXPECT_EQ(texto(QStringLiteral("select nrboletobancario from contdocs")), QStringLiteral("123"));
    EXPECT_EQ(bloquetes(), (QStringList{QStringLiteral("1/3 00120 BL"), QStringLiteral("2/3 00121 BL"),
                                        QStringLiteral("3/3 00122 BL")}));
}

// A branch without an account asks and opens the company data on Sim; an unknown account is an error.
TEST_F(BoletosVendaTest, BranchWithoutAccountAndAnUnknownOne)
{
    int abertos = 0;
    printing::servicos().dadosFinanceiros = [&](QWidget*) { ++abertos; };
    testkit::db().exec(QStringLiteral("update filiais set conta = ''"));
    {
        testkit::Responder r;
        // The answers are used in order: the first call gets No and the second gets Yes.
        r.answer(false);
        r.answer(true);
        printing::ImprimirBoleto(testkit::db(), contexto(), nullptr);
        printing::ImprimirBoleto(testkit::db(), contexto(), nullptr);
        EXPECT_EQ(r.texts(), (QStringList{printing::perguntaSemConta(), printing::perguntaSemConta()}));
        EXPECT_EQ(r.messages().at(0).tipo, QLatin1Char('Q'));
        // Both calls asked, but only the Yes opened the company data.
        EXPECT_EQ(abertos, 1);
    }
    // Here the branch does name an account, but contasbanco has no row for it, so the result is an
    // error message and not the question. The first Responder has already gone out of scope.
    testkit::db().exec(QStringLiteral("update filiais set conta = '999'"));
    testkit::Responder r;
    printing::ImprimirBoleto(testkit::db(), contexto(), nullptr);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Conta não encontrada. Vá nas filiais, em departamento "
                                                     "financeiro e escolha uma conta corrente !")});
    EXPECT_EQ(r.messages().at(0).tipo, QLatin1Char('E'));
    // None of the three calls produced a lot or took a number: both refusals come before the
    // numbering.
    EXPECT_TRUE(lotes.empty());
    EXPECT_EQ(texto(QStringLiteral("select cobrebemproximonumero from contasbanco")), QStringLiteral("120"));
}

} // namespace

namespace {

// Pre-printed forms (boletobancario "N"): one page of 24 lines per instalment in the preview, filled for
// banks 001 and 104 when the workstation fills slips; another bank gets empty forms, numbered all the same.
TEST_F(BoletosVendaTest, PreprintedFormsOfBanks001And104)
{
    // The 85 characters exceed one instruction row, so the text has to continue on the next: 80 on
    // row 10 and the remaining 5 on row 11.
    cf(QStringLiteral("boletobancario = 'N', instrucaocobranca = '%1'").arg(QString(85, u'i')));
    ecf(QStringLiteral("preencherboleto = 'S'"));
    struct Caso {
        int banco;
        QStringList pecas;
    };
    const QString inst80 = QString(80, u'i'), inst5 = QString(5, u'i');
    // Each piece reads "row:column text". Banks 1 and 104 differ in columns, in the row where the
    // customer starts (17 or 16) and in the document number, which has the instalment only for
    // 104. Bank 237 has no pieces at all.
    const Caso casos[] = {
        {1,
         {"3:3 Pagavel em qualquer banco", "3:53 10/01/2027", "6:3 10/12/2026", "6:18 55", "6:38 N",
          "6:43 10/12/2026", "8:53   100.00", "10:3 " + inst80, "11:3 " + inst5, "17:3 7 Maria da Silva",
          "18:6 RUA B, 20 JARDIM 13000-000", "19:3 CAMPINAS SP CNPJ/CPF:  123.456.789-09"}},
        {104,
         {"3:3 Pagavel em qualquer banco", "3:53 10/01/2027", "6:2 10/12/2026", "6:15 55 1/3", "6:33 N",
          "8:53   100.00", "10:3 " + inst80, "11:3 " + inst5, "16:3 7 Maria da Silva",
          "17:6 RUA B, 20 JARDIM 13000-000", "18:3 CAMPINAS SP CNPJ/CPF:  123.456.789-09"}},
        {237, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.banco);
        // The same account changes bank between cases, so its counter runs on from one case to the
        // next.
        testkit::db().exec(QStringLiteral("update contasbanco set codigobanco = :b"), {{QStringLiteral("b"), k.banco}});
        // Without this the second and third cases would be reissues and the number would stay at
        // 123.
        testkit::db().exec(QStringLiteral("update contdocs set nrboletobancario = ''"));
        impressos.clear();
        printing::ImprimirBoleto(testkit::db(), contexto(), nullptr);
        ASSERT_EQ(impressos.size(), 1u);
        EXPECT_TRUE(impressos[0].preview);
        EXPECT_EQ(impressos[0].doc.title, QStringLiteral("Gerado por RDprint"));
        // One page per instalment, also for the bank whose forms stay empty. Only the first page's
        // pieces are compared.
        EXPECT_EQ(impressos[0].doc.pageCount(), 3);
        EXPECT_EQ(impressos[0].pecas(1), k.pecas);
        // `k` is a reference into `casos`, so the pointer difference is the case's index: 123, 126
        // and 129 are expected. The empty forms of the third case use up three numbers too.
        EXPECT_EQ(texto(QStringLiteral("select nrboletobancario from contdocs")),
                  QString::number(123 + 3 * (&k - casos)));
    }
}

} // namespace
