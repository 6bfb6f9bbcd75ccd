// The fiscal-printer menu driven as an operator does: buttons clicked, what the printer printed, the
// rows written.

#include "platform/testkit/Usuario.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/screens/T_FrmMenuECF.h"
#include "FiscalTestSupport.h"
#include "devices/tef/GerenciadorTef.h"
#include "fiscal/tef/FluxoTef.h"
#include "fiscal/tef/TTEF.h"
#include "platform/files/Paths.h"

#include <QAction>
#include <QFile>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace fiscaltest {

// Each test starts as operator ANA with all three rights granted, no sale rows and no branch
// settings loaded, and then changes what its case needs. Opening the till is replaced by a
// counter, so a click on that button can be checked without a till screen. The hooks on
// T_FrmMenuECF are static and outlive a test, so one that is set has to be undone, by TearDown or
// by the test itself.
class MenuECFTest : public FiscalTest {
protected:
    void SetUp() override
    {
        FiscalTest::SetUp();
        glb_operador = QStringLiteral("ANA");
        glb_titulo = QStringLiteral("TOLV.net");
        testkit::clearTables({"senhas", "configfinanc", "vendas"});
        testkit::db().exec(QStringLiteral(
            "insert into senhas (operador, gerente, venexcluir, rotconf) values ('ANA', 'S', 'S', 'S')"));
        _dm().ClientDataSetCf = DataSet();
        T_FrmMenuECF::abrirCaixa = [this](QWidget*) { ++aberturas; };
    }
    void TearDown() override
    {
        // The hook captured this fixture, so it must be dropped before the fixture is destroyed; a
        // later click would otherwise count into a dead object.
        T_FrmMenuECF::abrirCaixa = nullptr;
        _dm().ClientDataSetCf = DataSet();
        FiscalTest::TearDown();
    }
    int aberturas = 0;
};

TEST_F(MenuECFTest, WhatTheMenuOffersDependsOnThePrinterTheTefTheTillAndTheRights)
{
    struct Caso {
        char modelo;
        const char* tef; // ecf.tef + ecf.tefdedicado
        bool podeAbrir;
        const char* rotconf;
        bool comandos, iniciar, botaoTef, redes, dedicado;
    };
    // The rows separate the causes. 'SN' against 'SS' with printer '1' shows the dedicated flag
    // swapping the network entries for the dedicated one while btTefAdm stays enabled. The last
    // row keeps tef at 'S' but uses model '0': the printer commands and btTefAdm go off, yet the
    // network entries and btIniciarMov stay on, so those do not depend on the printer.
    const Caso casos[] = {{'1', "NN", true, "S", true, true, false, false, false},
                          {'1', "SN", false, "S", true, false, true, true, false},
                          {'1', "SS", true, "N", true, true, true, false, true},
                          {'0', "SN", true, "N", false, true, false, true, false}};
    T_FrmMenuECF::configurarParametros = [](QWidget*) {};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(1, c.modelo) + " tef " + c.tef + (c.podeAbrir ? " till closed" : " till open"));
        configurarModelo(c.modelo);
        testkit::db().exec(QStringLiteral("update ecf set tef=:t, tefdedicado=:d where id=:id"),
                           {{QStringLiteral("t"), QString(QLatin1Char(c.tef[0]))},
                            {QStringLiteral("d"), QString(QLatin1Char(c.tef[1]))},
                            {QStringLiteral("id"), glb_ip}});
        // The update went straight to the table, so the settings have to be read again before the
        // form is built; without this the case would run on the values left by configurarModelo.
        fiscal::recarregarECF();
        testkit::db().exec(QStringLiteral("update senhas set rotconf=:r"),
                           {{QStringLiteral("r"), QLatin1String(c.rotconf)}});
        T_FrmMenuECF f;
        f.iniciarMovimentoPermitido = c.podeAbrir;
        testkit::mostrar(f);
        for (QPushButton* b : {f.btLeituraX, f.btReducaoZ, f.btCancelarCupom})
            EXPECT_EQ(b->isEnabled(), c.comandos) << b->text().toStdString();
        EXPECT_EQ(f.btIniciarMov->isEnabled(), c.iniciar);
        EXPECT_EQ(f.btConfigurar->isEnabled(), QLatin1String(c.rotconf) == QLatin1String("S"));
        EXPECT_TRUE(f.btAbrirGaveta->isEnabled());
        EXPECT_TRUE(f.bt60m->isEnabled());
        // An Enter on arrival changes nothing: the focus is on the export menu, not on the drawer.
        EXPECT_EQ(testkit::focado(), f.txECFExportar);
        EXPECT_EQ(f.btTefAdm->isEnabled(), c.botaoTef);
        for (QAction* a : {f.mnTefRede0, f.mnTefRede3, f.mnTefRede4})
            EXPECT_EQ(a->isEnabled(), c.redes) << a->text().toStdString();
        EXPECT_EQ(f.mnAdmTefDedicado->isEnabled(), c.dedicado);
        if (c.iniciar) {
            // Clicked only where enabled. One click has to reach the hook exactly once, and the
            // count returns to zero for the next case.
            testkit::clicar(f.btIniciarMov);
            EXPECT_EQ(aberturas, 1);
            aberturas = 0;
        }
    }
    T_FrmMenuECF::configurarParametros = nullptr;
}

TEST_F(MenuECFTest, UnderPafWithoutInvoicesOnlyTheExportsTheSettingsAndTheParametersStay)
{
    configurarModelo('1');
    testkit::db().exec(QStringLiteral("insert into configfinanc (codigofilial, EmitirNF_e) values ('00001', 'N')"));
    _dm().ClientDataSetCf = testkit::db().select(QStringLiteral("select * from configfinanc"));
    _dm().ClientDataSetCf.first();
    T_FrmMenuECF::configurarParametros = [](QWidget*) {};
    // Global, so it is put back to false below. The block in between uses EXPECT checks only: an
    // ASSERT there would leave the function early and carry PAF into later tests.
    glb_PAF = true;
    {
        T_FrmMenuECF f;
        // The till may be opened here, so a disabled btIniciarMov can only come from the PAF rule.
        // The same goes for the printer commands, which model '1' enables in the table test.
        f.iniciarMovimentoPermitido = true;
        testkit::mostrar(f);
        EXPECT_EQ(responder->texts(),
                  QStringList{QStringLiteral("PAF-ECF - Somente retaguarda.\n\rMenu Fiscal desativado. Utilize o menu "
                                             "fiscal no DeraZUZ.")});
        for (QPushButton* b : {f.bt60m, f.bt60a, f.btLeituraX, f.btAbrirGaveta, f.btCancelarCupom, f.btReducaoZ,
                               f.btIniciarMov, f.btTefAdm})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(f.txECFExportar->isEnabled());
        EXPECT_TRUE(f.btSalvarImpressao->isEnabled());
        EXPECT_TRUE(f.btConfigurar->isEnabled());
    }
    glb_PAF = false;
    T_FrmMenuECF::configurarParametros = nullptr;
}

TEST_F(MenuECFTest, TefAdministrationOfNetworkZeroPrintsTheManagersSlipTwice)
{
    configurarModelo('1');
    testkit::db().exec(QStringLiteral("update ecf set tef='S', tefdedicado='N' where id=:id"),
                       {{QStringLiteral("id"), glb_ip}});
    fiscal::recarregarECF();
    fiscal::servicos().impressora = &fiscal::impressoraAtual;
    fiscal::servicos().mostrarRetorno = &fiscal::mostrarRetorno;
    devices::SimulatedTefManager gerenciador(0);
    gerenciador.limpar();
    // A backup file left by an earlier run could be taken for an unfinished transaction, so
    // network 0 starts without one.
    QFile::remove(paths::map(fiscal::tef::rede(0).backup));
    // The simulated manager works from inside the flow's own waiting: it gets its turn when the
    // flow waits for an answer, which is why it can reply while the menu choice is still running.
    // The lambda holds a reference to the local manager, so the hook is cleared before the test
    // returns.
    fiscal::tef::aoEsperar([&gerenciador] { gerenciador.turno(); });
    {
        T_FrmMenuECF f;
        testkit::mostrar(f);
        testkit::escolherNoMenu(f.btTefAdm, QStringLiteral("VISA, AMEX, REDECARD"));
        EXPECT_EQ(f.redecartao, 0);
    }
    fiscal::tef::aoEsperar(nullptr);
    QStringList ops;
    // Only the three-letter command is kept from each journal entry. Joined in order, an extra,
    // missing or repeated request changes the string, and CNF at the end shows that the
    // confirmation comes after the administrative request.
    for (const QString& e : gerenciador.journal())
        ops << e.left(3);
    EXPECT_EQ(ops.join(QLatin1Char(' ')), QStringLiteral("ATV ATV ADM CNF"));
    const QString fita = impressora('1').tapeText();
    EXPECT_EQ(fita.count(QStringLiteral("RELATORIO ADMINISTRATIVO")), 2) << fita.toStdString();
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(MenuECFTest, ZReductionCapturesItsDataAndCancellingTheCouponClearsTheSaleRows)
{
    configurarModelo('1');
    devices::SimulatedFiscalPrinter& ecf = impressora('1');
    ASSERT_TRUE(AbrirCupomFiscal());
    ASSERT_TRUE(VenderItemFiscal(QStringLiteral("1"), QStringLiteral("ARROZ"), QStringLiteral("1"),
                                 QStringLiteral("10.00"), QStringLiteral("UN"), QStringLiteral("0"),
                                 QStringLiteral("00"), 17, QStringLiteral("ICMS")));
    // One row belongs to this workstation and one to another, so the check after the cancellation
    // can tell a delete by workstation from one that empties the table.
    testkit::db().exec(
        QStringLiteral("insert into vendas (id, codigo, quantidade) values (:ip, '1', 1), ('10.0.0.5', '2', 1)"),
        {{QStringLiteral("ip"), glb_ip}});
    {
        T_FrmMenuECF f;
        testkit::mostrar(f);
        // The answer is queued before the click, because the question is asked while clicar is
        // still running.
        responder->answer(true); // "Deseja realmente cancelar o cupom  ? "
        testkit::clicar(f.btCancelarCupom);
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum);
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("CUPOM FISCAL CANCELADO"))) << ecf.tapeText().toStdString();
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select group_concat(id) from vendas")).toString(),
              QStringLiteral("10.0.0.5"));
    {
        // A new form, as the first one has closed with Accepted. The reduction comes after the
        // cancellation so that no coupon is open on the printer when it is sent.
        T_FrmMenuECF f;
        testkit::mostrar(f);
        responder->answer(true); // "A Redução Z impossibilitará novas impressões ..."
        testkit::clicar(f.btReducaoZ);
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
    }
    // Messages add up over both forms. Three are expected: question and result of the
    // cancellation, then the question of the reduction, which adds no message when it succeeds.
    EXPECT_EQ(responder->texts(), (QStringList{QStringLiteral("Deseja realmente cancelar o cupom  ? "),
                                               QStringLiteral("Cupom fiscal cancelado no ECF.\rOs itens da venda "
                                                              "foram excluídos."),
                                               QStringLiteral("A Redução Z impossibilitará novas impressões\rde Cupons "
                                                              "Fiscais!\r\rContinua ?")}));
    EXPECT_TRUE(ecf.temReducao());
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from `60m`")).toInt(), 1);
    EXPECT_GT(testkit::db().scalar(QStringLiteral("select count(*) from `60a`")).toInt(), 0);
    // The captured reduction belongs to the workstation's branch, where the tax file looks for it.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select group_concat(distinct codigofilial) from `60m`")).toString(),
              glb_filial);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select group_concat(distinct codigofilial) from `60a`")).toString(),
              glb_filial);
}

TEST_F(MenuECFTest, ACouponThePrinterDoesNotCancelKeepsItsSaleRows)
{
    configurarModelo('1');
    devices::SimulatedFiscalPrinter& ecf = impressora('1');
    ASSERT_TRUE(AbrirCupomFiscal());
    testkit::db().exec(QStringLiteral("insert into vendas (id, codigo, quantidade) values (:ip, '1', 1)"),
                       {{QStringLiteral("ip"), glb_ip}});
    // Set after the coupon is open, so the one forced failure falls on the cancellation and not on
    // the opening.
    ecf.falhas().codigoForcado = -2;
    ecf.falhas().vezesForcado = 1;
    T_FrmMenuECF f;
    testkit::mostrar(f);
    responder->answer(true); // "Deseja realmente cancelar o cupom  ? "
    testkit::clicar(f.btCancelarCupom);
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(ecf.documento(), devices::Documento::CupomFiscal);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from vendas")).toInt(), 1);
    EXPECT_GE(responder->texts().size(), 2) << responder->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(MenuECFTest, PrintingSettingsAreSavedForTheWorkstationAndTheBranch)
{
    // A workstation without a row gets one; the branch's two options are saved on that road too.
    for (bool comLinha : {false, true}) {
        SCOPED_TRACE(comLinha ? "row present" : "no row yet");
        testkit::clearTables({"ecf", "configfinanc"});
        if (comLinha)
            configurarModelo('1');
        else
            fiscal::recarregarECF();
        T_FrmMenuECF f;
        testkit::mostrar(f);
        f.PageControl1->setCurrentIndex(1); // the tab "Impressoras"
        // Restoring comes first and gives the fields a known start; the values checked below for
        // modelocarne, usargerenciador and impentradacarne are not chosen by hand in this test.
        testkit::clicar(f.btRestaurar);
        // Only the code is stored: '04- Bobina resumido' ends up as '04', and 'Sim' below as 'S'.
        testkit::escolherComMouse(f.cboModCupom, QStringLiteral("04- Bobina resumido"));
        testkit::escolherComMouse(f.cborecibo, QStringLiteral("Sim"));
        testkit::clicarEm(f.txtAvancoLinhas);
        f.txtAvancoLinhas->selectAll();
        testkit::digitar(QStringLiteral("12"));
        testkit::clicar(f.btSalvarImpressao);
        EXPECT_EQ(responder->lastText(), QStringLiteral("Alterações salvas com sucesso!"));
        const DataSet ecf =
            testkit::db().select(QStringLiteral("select * from ecf where id=:id"), {{QStringLiteral("id"), glb_ip}});
        // One row in both passes means the save inserts when the workstation has none and does not
        // add a second when it has one.
        ASSERT_EQ(ecf.recordCount(), 1);
        EXPECT_EQ(ecf.field(0, QStringLiteral("modelocupom")).asString(), QStringLiteral("04"));
        EXPECT_EQ(ecf.field(0, QStringLiteral("modeloimpressora")).asString(), QStringLiteral("1"));
        EXPECT_EQ(ecf.field(0, QStringLiteral("avancolinhas")).asString(), QStringLiteral("12"));
        EXPECT_EQ(ecf.field(0, QStringLiteral("modelocarne")).asString(), QStringLiteral("01"));
        EXPECT_EQ(ecf.field(0, QStringLiteral("usargerenciador")).asString(), QStringLiteral("S"));
        EXPECT_EQ(testkit::db()
                      .scalar(QStringLiteral("select concat(recibocaixa, impentradacarne) from configfinanc"
                                             " where codigofilial='00001'"))
                      .toString(),
                  QStringLiteral("SN"));
        // Shown again as stored.
        T_FrmMenuECF g;
        testkit::mostrar(g);
        EXPECT_EQ(g.cboModCupom->currentText(), QStringLiteral("04"));
        EXPECT_EQ(g.cborecibo->currentText(), QStringLiteral("S"));
    }
}

} // namespace fiscaltest
