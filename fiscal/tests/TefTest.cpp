// The TEF file exchange against the simulated manager of each network: the request bytes, the
// response fields, the confirmations, the counter, and the administrative functions with their receipt
// printed as a management report.

#include "fiscal/tef/FluxoTef.h"
#include "fiscal/tef/TTEF.h"

#include "config/ParametrosCarga.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "devices/FiscalPrinter.h"
#include "devices/tef/GerenciadorTef.h"
#include "fiscal/tests/CupomDepois.h"
#include "fiscal/tests/FiscalTestSupport.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

namespace tef = fiscal::tef;

// Runs the TEF code and the simulated manager in turns on one thread. Whenever the code waits for
// a file, the wait hook gives the manager a turn to read the request and write its answer, so no
// real time passes and no real program starts.
class TefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        relogio::setEsperaInstantanea(true);
        tef::aoEsperar([this] {
            // A test may wait before it has called novo(), so the hook accepts having no manager
            // yet.
            if (gerenciador)
                gerenciador->turno();
        });
        // Stands in for launching the manager's program: it notes the path, makes the simulated
        // manager active and reports success. It uses gerenciador without a check, so novo() must
        // come first.
        tef::instalarIniciador([this](const QString& programa, int) {
            iniciados << programa;
            gerenciador->ativo = true;
            return true;
        });
    }
    void TearDown() override
    {
        // Both hooks hold this. They are removed here because they would otherwise point to a
        // destroyed fixture when later code waits.
        tef::aoEsperar(nullptr);
        tef::instalarIniciador(nullptr);
    }

    // Replaces the manager with one for the given network and clears its files, including the
    // backup, so that nothing left by an earlier case is taken for a pending transaction. The
    // returned reference is valid until the next call.
    devices::SimulatedTefManager& novo(int rede)
    {
        gerenciador = std::make_unique<devices::SimulatedTefManager>(rede);
        gerenciador->limpar();
        QFile::remove(paths::map(tef::rede(rede).backup));
        return *gerenciador;
    }

    static std::string texto(const QByteArray& b) { return b.toStdString(); }

    std::unique_ptr<devices::SimulatedTefManager> gerenciador;
    QStringList iniciados;
};

TEST_F(TefTest, AmountsAndQuantitiesAreWrittenInTheManagersFormatWhateverTheLocale)
{
    const std::pair<const char*, const char*> valores[] = {
        {"0.05", "005"}, {"0.50", "050"}, {"1.00", "100"}, {"12.34", "1234"}, {"1234.50", "123450"}};
    for (const auto& [valor, escrito] : valores)
        EXPECT_EQ(tef::formatoValor(Currency::fromString(QString::fromLatin1(valor))), QString::fromLatin1(escrito));
    // Quantities have three decimals and at least four digits, so 1.5 becomes 1500 and 0.5 becomes
    // 0500.
    EXPECT_EQ(tef::formatoQuantidade(Currency::fromString(u"1.5")), QStringLiteral("1500"));
    EXPECT_EQ(tef::formatoQuantidade(Currency::fromString(u"0.5")), QStringLiteral("0500"));
    EXPECT_EQ(tef::formatoQuantidade(Currency::fromString(u"40.125")), QStringLiteral("40125"));
}

// Takes one sale through its whole cycle on each network: check the manager, send the request,
// read the response, confirm it and delete the response. The files are compared byte by byte
// because the networks differ in fields and in numbering.
TEST_F(TefTest, CardRequestResponseAndConfirmationByNetwork)
{
    struct Caso {
        int rede;
        // A # in this text stands for the request's number, known at run time, and is replaced
        // before the comparison.
        const char* extras; // request lines after field 003
        const char* status;
        const char* redeTef;
        bool contadorAnda;
        const char* cnf; // CNF lines after 001 (the counter)
    };
    // Networks 4 and 5 also send the product code and the quantity, 1500 for 1.5. Networks 2 and 3
    // repeat field 012 in the confirmation. Network 3 is the one whose request does not move the
    // counter.
    const Caso casos[] = {
        {0, "", "0", "REDECARD", true, "010-000 = REDECARD\r\n027-000 = 0101123456\r\n"},
        {1, "", "0", "REDECARD", true, "010-000 = REDECARD\r\n027-000 = 0101123456\r\n"},
        {2, "004-000 = 0\r\n", "0", "REDECARD", true,
         "010-000 = REDECARD\r\n012-000 = 123456\r\n027-000 = 0101123456\r\n"},
        {3, "", "0", "REDECARD", false, "010-000 = REDECARD\r\n012-000 = 123456\r\n027-000 = 0101123456\r\n"},
        {4, "997-000 = 7891000100103\r\n998-000 = 1500\r\n", "0", "REDECARD", true,
         "010-000 = REDECARD\r\n027-000 = 0101123456\r\n"},
        {5,
         "500-000 = CRT\r\n501-000 = #\r\n502-000 = 123\r\n503-000 = 001\r\n504-000 = 002\r\n505-000 = 001\r\n"
         "506-000 = 2\r\n507-000 = 1500\r\n509-000 = 7891000100103\r\n509-001 = Gasolina Comum\r\n"
         "510-000 = 998\r\n518-000 = 01\r\n",
         "0", "REDECARD", true, "010-000 = REDECARD\r\n027-000 = 0101123456\r\n"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.rede);
        devices::SimulatedTefManager& g = novo(caso.rede);
        // The two instalments set here come back in the response as Qtd_Par_Tef and lead to the
        // instalment text of Des_Cod_Transacao().
        g.parcelas = 2;
        tef::TTEF t;
        t.Rede = caso.rede;
        ASSERT_TRUE(t.CheckGerenciador());
        // Read after CheckGerenciador(), whose own request may also use up a number, so the
        // comparison below concerns the sale alone.
        const int antes = t.contador();
        ASSERT_TRUE(
            t.TEF(0, QStringLiteral("7891000100103"), Currency::fromString(u"1.5"), Currency::fromString(u"1234.50")));
        EXPECT_EQ(t.contador() != antes, caso.contadorAnda);
        const QString id = QString::number(t.contador());
        EXPECT_EQ(texto(g.requisicoes().back()),
                  (QStringLiteral("000-000 = CRT\r\n001-000 = ") + id + QStringLiteral("\r\n003-000 = 123450\r\n") +
                   QString::fromLatin1(caso.extras).replace(QLatin1Char('#'), id) + QStringLiteral("999-999 = 0\r\n"))
                      .toStdString());
        ASSERT_TRUE(t.TemResposta());
        // The response must carry the number of the request just sent; that number ties the two
        // files together.
        EXPECT_EQ(t.linhaIdentificacaoResposta(), QStringLiteral("001-000 = ") + id);
        EXPECT_EQ(t.LeCampos(), QString::fromLatin1(caso.status));
        EXPECT_EQ(t.Rede_Tef, QString::fromLatin1(caso.redeTef));
        EXPECT_EQ(t.Valor_Tef, Currency::fromString(u"1234.50"));
        EXPECT_EQ(t.Qtd_Par_Tef, 2);
        EXPECT_EQ(t.Des_Cod_Transacao(), QStringLiteral("Cartão de Crédito Parcelado pela Administradora"));
        // The ASSERT on the size protects the at(1) that follows, which requires a valid index.
        ASSERT_EQ(t.MAT_CUPOM.size(), 5);
        EXPECT_EQ(t.MAT_CUPOM.at(1), QStringLiteral("CARTAO: ************1111"));
        ASSERT_TRUE(t.Confirmacao());
        tef::esperar(0); // networks that do not wait for the status: the manager's turn
        const QString idCnf = QString::number(t.contador());
        // Networks 2 and 3 confirm under the number of the request, while the others take a new
        // one. That is why idCnf is read again after Confirmacao().
        const bool cnfAnda = caso.rede != 2 && caso.rede != 3;
        EXPECT_EQ(t.contador() != id.toInt(), cnfAnda);
        EXPECT_EQ(texto(g.requisicoes().back()),
                  (QStringLiteral("000-000 = CNF\r\n001-000 = ") + idCnf + QStringLiteral("\r\n") +
                   QString::fromLatin1(caso.cnf) + QStringLiteral("999-999 = 0\r\n"))
                      .toStdString());
        t.ApagaResposta();
        EXPECT_FALSE(QFile::exists(paths::resolve(tef::rede(caso.rede).resposta)));
        // The journal lists what the manager has read, so this shows that the confirmation reached
        // it and was not just written to the folder. left(3) drops the number after the operation.
        EXPECT_EQ(g.journal().last().left(3), QStringLiteral("CNF"));
    }
}

// The response file is written by hand to cover forms that the simulated manager does not
// necessarily produce; novo(2) is called just to clear the network's files.
TEST_F(TefTest, ResponseFieldsAsTheManagerWritesThem)
{
    novo(2);
    tef::TTEF t;
    t.Rede = 2;
    // The exchange folder may not exist yet, as no request has been sent in this test.
    QDir().mkpath(QFileInfo(paths::map(tef::rede(2).resposta)).absolutePath());
    // LeCampos() tidies what it reads: status 00 becomes 0, the spaces inside REDE  CARD
    // disappear, and receipt lines lose their quotes. An empty quoted line becomes one space, so
    // it keeps its place in the receipt, and a line without quotes is taken as it is.
    textfiles::writeLines(paths::map(tef::rede(2).resposta),
                          {QStringLiteral("000-000 = CRT"), QStringLiteral("001-000 = 77"),
                           QStringLiteral("009-000 = 00"), QStringLiteral("010-000 = REDE  CARD"),
                           QStringLiteral("022-000 = 00000000"), QStringLiteral("029-001 = \"\"   "),
                           QStringLiteral("029-002 = \"VIA CLIENTE\""), QStringLiteral("029-003 = SEM ASPAS"),
                           QStringLiteral("999-999 = 0")});
    EXPECT_EQ(t.LeCampos(), QStringLiteral("0"));
    EXPECT_EQ(t.Rede_Tef, QStringLiteral("REDECARD"));
    EXPECT_EQ(t.Valor_Tef, Currency()); // no field 003
    EXPECT_EQ(t.MAT_CUPOM,
              (QStringList{QStringLiteral(" "), QStringLiteral("VIA CLIENTE"), QStringLiteral("SEM ASPAS")}));
    // A value that does not convert is reported, never taken.
    textfiles::writeLines(paths::map(tef::rede(2).resposta),
                          {QStringLiteral("000-000 = CRT"), QStringLiteral("028-000 = X2")});
    // X2 in field 028 is not a number, so reading stops with an exception and the caller does not
    // go on with a made-up value.
    EXPECT_THROW(t.LeCampos(), tef::ErroRespostaTef);
}

TEST_F(TefTest, AWaitingRequestIsNeverReplacedAndASilentManagerIsStartedWithAutoGP)
{
    devices::SimulatedTefManager& g = novo(0);
    // An inactive manager leaves requests unread, which is what both halves of this test need.
    g.ativo = false;
    tef::TTEF t;
    // A request still waiting in the folder stays as it is: the new one is refused.
    const QString req = paths::map(tef::rede(0).requisicao);
    QDir().mkpath(QFileInfo(req).absolutePath());
    textfiles::writeLines(req, {QStringLiteral("000-000 = ATV"), QStringLiteral("001-000 = 1")});
    EXPECT_FALSE(t.TEF(0, QString(), Currency(), Currency::fromString(u"10")));
    EXPECT_EQ(textfiles::readLines(req), (QStringList{QStringLiteral("000-000 = ATV"), QStringLiteral("001-000 = 1")}));
    // The old request has to go first; while it is there, the check could not place its own
    // request in the folder.
    QFile::remove(req);
    // A manager that does not answer: the unread request is taken back after the wait.
    EXPECT_FALSE(t.CheckGerenciador());
    EXPECT_FALSE(QFile::exists(req));
    EXPECT_TRUE(iniciados.isEmpty());
    int mensagens = 0;
    t.OnMensagem = [&] { ++mensagens; };
    // With AutoGP set, the same silence leads to the starter. It makes the manager active, so the
    // check now succeeds, after one message to the operator.
    t.AutoGP = 1;
    EXPECT_TRUE(t.CheckGerenciador());
    EXPECT_EQ(iniciados, QStringList{QStringLiteral("c:\\tef_dial\\tef_dial.exe")});
    EXPECT_EQ(mensagens, 1);
}

// A response file found at start-up belongs to a transaction that was not finished. It is undone
// with an NCN and the operator is told, except when its status is FF: then it is removed without
// either.
TEST_F(TefTest, InitialisationUndoesAPendingResponseUnlessItsStatusIsFF)
{
    for (const bool pendenteFF : {false, true}) {
        SCOPED_TRACE(pendenteFF);
        devices::SimulatedTefManager& g = novo(-1);
        // The scenario must be set before resposta() is called, since it decides the status
        // written in the file.
        g.cenario = pendenteFF ? devices::CenarioTef::Pendente : devices::CenarioTef::Aprovado;
        const QString resp = paths::map(tef::rede(-1).resposta);
        QDir().mkpath(QFileInfo(resp).absolutePath());
        textfiles::writeLines(resp, g.resposta(QStringLiteral("CRT"), QStringLiteral("9"), QStringLiteral("5000")));
        QStringList mensagens;
        tef::Operador op;
        op.mensagem = [&](const QString& texto, QChar tipo) { mensagens << QString(tipo) + QLatin1Char(' ') + texto; };
        tef::T_TefDedicado t;
        tef::inicializaTefDedicado(t, op);
        EXPECT_EQ(mensagens, pendenteFF
                                 ? QStringList()
                                 : QStringList{QStringLiteral("I Transação não efetuada. Favor reter o cupom .")});
        EXPECT_EQ(g.journal().join(QLatin1Char(' ')),
                  pendenteFF ? QStringLiteral("ATV 1") : QStringLiteral("ATV 1 NCN 2"));
        // The file is gone in both cases; otherwise the next initialisation would find it pending
        // again.
        EXPECT_FALSE(QFile::exists(resp));
        mensagens.clear();
        // The second call finds nothing pending and gives the normal message, which shows that the
        // first one left the folder in order.
        tef::inicializaTefDedicado(t, op);
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("I INICIALIZAÇÃO DEDICADO OK !")});
    }
}

// Joins the fiscal fixture to the simulated manager, so that a receipt received by TEF is really
// printed on the simulated printer of model 1. No starter is installed here, so these tests rely
// on a manager that answers by itself.
class TefAdmTest : public fiscaltest::FiscalTest {
protected:
    void SetUp() override
    {
        FiscalTest::SetUp();
        fiscaltest::configurarModelo('1');
        // TEF reaches the printer and the display of its return codes through these two service
        // pointers, which must be set before an operation prints.
        fiscal::servicos().impressora = &fiscal::impressoraAtual;
        fiscal::servicos().mostrarRetorno = &fiscal::mostrarRetorno;
        tef::aoEsperar([this] {
            if (gerenciador)
                gerenciador->turno();
        });
    }
    void TearDown() override
    {
        // The hook is removed before the base class takes down the fiscal environment, so no
        // manager turn can run during that.
        tef::aoEsperar(nullptr);
        FiscalTest::TearDown();
    }
    devices::SimulatedTefManager& novo(int rede)
    {
        gerenciador = std::make_unique<devices::SimulatedTefManager>(rede);
        gerenciador->limpar();
        QFile::remove(paths::map(tef::rede(rede).backup));
        return *gerenciador;
    }
    std::unique_ptr<devices::SimulatedTefManager> gerenciador;
};

// Checks the successful path end to end: two activity checks, the ADM, two printed copies and a
// CNF.
TEST_F(TefAdmTest, AdministrationPrintsTheReceiptTwiceAsAManagementReportAndConfirms)
{
    devices::SimulatedTefManager& g = novo(3);
    QStringList mensagens;
    tef::Operador op;
    op.mensagem = [&](const QString& texto, QChar) { mensagens << texto; };
    // Questions go to the same list as messages, so an empty list shows that the operator was
    // neither told nor asked anything.
    op.pergunta = [&](const QString& texto) {
        mensagens << texto;
        return true;
    };
    tef::TTEF t;
    tef::TefAdm(t, 3, op);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    QStringList ops;
    for (const QString& e : g.journal())
        ops << e.left(3);
    EXPECT_EQ(ops.join(QLatin1Char(' ')), QStringLiteral("ATV ATV ADM CNF"));
    const QString fita = impressora('1').tapeText();
    EXPECT_EQ(fita.count(QStringLiteral("RELATORIO ADMINISTRATIVO")), 2) << fita.toStdString();
    // The report was closed: the next coupon sells.
    fiscaltest::venderCupomDepois(fiscaltest::imp(), impressora('1'));
}

} // namespace

namespace {

// When printing fails and the operator declines to retry, the operation must be undone with an
// NCN, never confirmed, and the printer left free. Both clients follow the same sequence and
// differ in the final message.
TEST_F(TefAdmTest, APrinterStopDuringTheAdministrativeReceiptAsksAndUndoesItWhenTheOperatorGivesUp)
{
    for (const bool dedicado : {false, true}) {
        SCOPED_TRACE(dedicado);
        // The second pass uses the same printer, so the tape, faults and document of the first
        // must be cleared.
        impressora('1').reset();
        devices::SimulatedTefManager& g = novo(dedicado ? -1 : 3);
        bool armado = false;
        // Replaces the fixture's hook for this pass. It still gives the manager its turn, and also
        // arms the paper fault once the management report is open, so the failure falls inside the
        // receipt and not before it. The armado flag keeps it from being armed again.
        tef::aoEsperar([&] {
            g.turno();
            if (!armado && impressora('1').documento() == devices::Documento::Gerencial) {
                armado = true;
                impressora('1').falhas().fimDePapelApos = 1;
            }
        });
        QStringList mensagens;
        tef::Operador op;
        op.mensagem = [&](const QString& texto, QChar) { mensagens << texto; };
        op.pergunta = [&](const QString& texto) {
            mensagens << texto;
            // Paper is restored before the operator answers no, so the report can be closed and
            // the coupon at the end of the pass can print.
            impressora('1').falhas().fimDePapel = false;
            return false;
        };
        if (dedicado) {
            tef::T_TefDedicado t;
            tef::AdmTefDedicado(t, op);
        } else {
            tef::TTEF t;
            tef::TefAdm(t, 3, op);
        }
        // The value is left out of the message of an operation without one.
        EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Impressora não responde. Tentar novamente ?"),
                                          dedicado ? QStringLiteral("Transação não efetuada, favor reter o cupom.")
                                                   : QStringLiteral("CANCELADA A TRANSAÇÃO!\rDoc.:123456\rRede: "
                                                                    "REDECARD\r")}));
        QStringList ops;
        for (const QString& e : g.journal())
            ops << e.left(3);
        // After the ADM come further activity checks and then NCN where the successful path has
        // CNF.
        EXPECT_EQ(ops.join(QLatin1Char(' ')), QStringLiteral("ATV ATV ADM ATV ATV ATV NCN"));
        EXPECT_FALSE(QFile::exists(paths::resolve(tef::rede(dedicado ? -1 : 3).resposta)));
        fiscaltest::venderCupomDepois(fiscaltest::imp(), impressora('1'));
    }
}

// The dedicated client shares the behaviour of TefAdm() on success, but the numbers are checked
// too: each request, activity checks included, takes the next one, from ATV 1 to CNF 4.
TEST_F(TefAdmTest, DedicatedClientAdministrationPrintsTwiceAndConfirms)
{
    devices::SimulatedTefManager& g = novo(-1);
    QStringList mensagens;
    tef::Operador op;
    op.mensagem = [&](const QString& texto, QChar) { mensagens << texto; };
    op.pergunta = [&](const QString& texto) {
        mensagens << texto;
        return true;
    };
    tef::T_TefDedicado t;
    tef::AdmTefDedicado(t, op);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g.journal().join(QLatin1Char(' ')), QStringLiteral("ATV 1 ATV 2 ADM 3 CNF 4"));
    EXPECT_EQ(impressora('1').tapeText().count(QStringLiteral("RELATORIO ADMINISTRATIVO")), 2);
    fiscaltest::venderCupomDepois(fiscaltest::imp(), impressora('1'));
}

} // namespace
