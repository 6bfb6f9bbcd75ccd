// The tools of the parameters window that act at once: the printer's rate page driven by clicks and
// keys, the tools each model offers, the re-pricing of the products and the salaries with their
// releases and audit rows, the LPT1 box and the help buttons.

#include "ConfigTestBase.h"

#include "config/ParametrosCarga.h"
#include "config/Servicos.h"
#include "config/screens/T_FrmConfigParam.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "devices/FiscalPrinter.h"
#include "devices/Sweda.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Gives the tests their operators, a branch and freshly reset printers, and collects in abertos
// the addresses the window opens. Release dialogs are answered by handing the result of liberacao
// to the test's Responder before the action that opens them.
class T_FrmConfigParamFerramentasTest : public configtest::ConfigTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the rows below are added to what it leaves. The two
        // tables are emptied here because the tests compare whole query results from them.
        ConfigTest::SetUp();
        testkit::clearTables({"senhas", "funcionarios"});
        Connection& c = testkit::db();
        // GERENTE and SUPER hold the three rights and CAIXA holds none. The expected audit rows
        // name GERENTE where a test leaves glb_operador alone; the tests about a missing right
        // switch to CAIXA.
        c.exec(QStringLiteral("insert into senhas (operador, rotconf, gerente, estcusto) values "
                              "('GERENTE', 'S', 'S', 'S'), ('CAIXA', 'N', 'N', 'N'), ('SUPER', 'S', 'S', 'S')"));
        // SUPER is the one given a password, because liberacao signs in with exactly this name and
        // "sup". Both places have to change together, or the releases stop being granted.
        acesso::gravarSenha(c, QStringLiteral("SUPER"), QStringLiteral("sup"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao) values ('00001', 'MATRIZ')"));
        config::carregarEcf(glb_ip);
        // The simulated printers are shared objects that keep programmed rates, faults and open
        // documents from one test to the next. These two are reset here; a test that uses another
        // maker resets that one itself.
        devices::fiscalPrinter(devices::Vendor::Bematech).reset();
        devices::fiscalPrinter(devices::Vendor::Epson).reset();
        abertos.clear();
        // Records the address instead of opening it. The lambda keeps a pointer to this fixture,
        // so it must not stay installed after the test ends.
        ui::abridorDeEnderecos() = [this](const QUrl& u) { abertos << u.toString(); };
        // The printer's answers shown as the program shows them: each message with the OK button.
        fiscal::servicos().mostrarRetorno = [](const fiscal::Retorno& r) {
            for (const fiscal::Aviso& a : r.avisos)
                T_frmMensagens::Mensagem(a.texto, a.tipo, {mbOk});
        };
    }
    void TearDown() override
    {
        // Replaces the hook that points at this fixture with one that does nothing; left in place,
        // a later opening would write into a destroyed object.
        ui::abridorDeEnderecos() = [](const QUrl&) {};
    }

    // The release dialog answered by the supervisor, or refused.
    static std::function<int(QDialog&)> liberacao(bool libera)
    {
        // The flag is captured by value because the handler runs later, when the window opens its
        // dialog and this call has long returned.
        return [libera](QDialog& d) {
            // Casting to a reference throws when the dialog is of another type, so an unexpected
            // dialog stops the test instead of being accepted as a release.
            auto& dlg = dynamic_cast<T_FrmLogon&>(d);
            return libera ? accesstest::liberarComo(dlg, QStringLiteral("SUPER"), QStringLiteral("sup"))
                          : int(QDialog::Rejected);
        };
    }

    // Addresses asked for during the test, in order; it starts empty for each test.
    QStringList abertos;
};

// Two models are picked in turn to show that the tools depend on the maker: '6' leaves listing as
// the one enabled tool of the three, '1' enables programming and printing as well. The rest runs
// on the Bematech simulator, whose state is read directly to confirm what the window sent.
TEST_F(T_FrmConfigParamFerramentasTest,
       AManagerProgramsAnIssRateWithKeysAndClicksListsTheRatesAndPrintsTheConfiguration)
{
    testkit::Responder r;
    T_FrmConfigParam f;
    testkit::mostrar(f);
    auto* modelo = qobject_cast<QComboBox*>(f.campo(QStringLiteral("ecf.modelo")));
    testkit::escolherComMouse(modelo, modelo->itemText(modelo->findText(QStringLiteral("6"), Qt::MatchStartsWith)));
    EXPECT_TRUE(f.gbFerramentasEcf->isVisibleTo(&f));
    EXPECT_FALSE(f.btCadastrarAliquotas->isEnabled());
    EXPECT_TRUE(f.btExibirAliquotas->isEnabled());
    EXPECT_FALSE(f.btImprimirConf->isEnabled());
    r.clear();
    testkit::escolherComMouse(modelo, modelo->itemText(modelo->findText(QStringLiteral("1"), Qt::MatchStartsWith)));
    EXPECT_TRUE(f.btCadastrarAliquotas->isEnabled());
    EXPECT_TRUE(f.btImprimirConf->isEnabled());

    testkit::clicar(f.btCadastrarAliquotas);
    EXPECT_TRUE(f.pnlAliquota->isVisible());
    EXPECT_FALSE(f.pcEcf->isVisible());
    EXPECT_EQ(testkit::focado(), f.txtAliquota);
    // No click is needed before typing, because opening the page put the focus in the rate box.
    // The four digits stand for 17,00 %.
    testkit::digitar(QStringLiteral("1700"));
    testkit::clicarEm(f.rbIss);
    ASSERT_TRUE(f.rbIss->isChecked());
    testkit::clicar(f.btAliquotaOk);
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join('|').toStdString();
    devices::SimulatedFiscalPrinter& bema = devices::fiscalPrinter(devices::Vendor::Bematech);
    // The reset printer already holds seven rates, so the new one takes the next slot, "08". The S
    // in front marks it as ISS, which is why the radio button had to be checked before OK.
    EXPECT_EQ(bema.aliquotas().value(QStringLiteral("08")), QStringLiteral("S1700"));
    // The page stays open for the next rate; an incomplete rate never reaches the printer.
    EXPECT_EQ(testkit::focado(), f.txtAliquota);
    // The box still has the focus, so the single digit typed next lands in it. It is refused
    // before the printer is called: slot "09" must not come into being.
    f.txtAliquota->clear();
    testkit::digitar(QStringLiteral("5"));
    testkit::clicar(f.btAliquotaOk);
    EXPECT_EQ(r.lastText(), QStringLiteral("Digite o valor da alíquota no formato 99,99 !"));
    EXPECT_FALSE(bema.aliquotas().contains(QStringLiteral("09")));
    testkit::clicar(f.btAliquotaCancelar);
    EXPECT_FALSE(f.pnlAliquota->isVisible());
    EXPECT_TRUE(f.pcEcf->isVisible());

    // Earlier messages are dropped so that the size check counts the listing alone.
    r.clear();
    testkit::clicar(f.btExibirAliquotas);
    ASSERT_EQ(r.texts().size(), 1);
    // Eight rates are listed, the last being the one just programmed. The ISS rate stored as
    // "S1700" is shown without its letter, so 1700 appears twice: third as ICMS and eighth as ISS.
    EXPECT_TRUE(
        r.lastText().startsWith(QStringLiteral("Alíquotas Programadas:\r\r0700,1200,1700,2500,2700,1800,0500,1700")));
    testkit::clicar(f.btImprimirConf);
    EXPECT_TRUE(bema.tapeText().contains(QStringLiteral("CONFIGURAÇÃO DA IMPRESSORA")));
}

namespace {
// The workstation's slots on the screen: the five ICMS rates, ISS, then the six slots without a rate.
QString posicoes(T_FrmConfigParam& f)
{
    // The order of the names below is the order of the words in the expected strings, so the sixth
    // word is the ISS slot.
    QStringList l;
    for (const char* c : {"aliquota07", "aliquota12", "aliquota17", "aliquota25", "aliquota27", "aliquotaiss",
                          "substituicao", "isencao", "naoincide", "substituicaoiss", "isencaoiss", "naoincideiss"})
        l << f.texto(QStringLiteral("ecf.") + QLatin1String(c));
    // An empty slot still takes its place in the join and shows as two spaces in a row: "03  05"
    // means that the 25 % slot is empty.
    return l.join(QLatin1Char(' '));
}

// Picks by mouse, so the window reacts as it does to the user, with no handler called by the test.
// The model is found by its first character, which must be the start of an item in the list.
void escolherModelo(T_FrmConfigParam& f, char modelo)
{
    auto* lista = qobject_cast<QComboBox*>(f.campo(QStringLiteral("ecf.modelo")));
    testkit::escolherComMouse(lista,
                              lista->itemText(lista->findText(QString(QLatin1Char(modelo)), Qt::MatchStartsWith)));
}
} // namespace

// Choosing a maker gives the terminal the slots its printer has, read from it: Epson's letters, the
// others' numbers and fixed slots. A rate the printer lacks is left empty and told; a printer that does
// not answer is told with what to set before the first sale.
TEST_F(T_FrmConfigParamFerramentasTest, ChoosingAMakerGivesTheTerminalTheSlotsItsPrinterHas)
{
    // All five makers are used below, so all five are reset, whatever an earlier test programmed
    // or switched off.
    for (devices::Vendor v : {devices::Vendor::Bematech, devices::Vendor::Elgin, devices::Vendor::Daruma,
                              devices::Vendor::Sweda, devices::Vendor::Epson})
        devices::fiscalPrinter(v).reset();
    testkit::Responder r;
    T_FrmConfigParam f;
    testkit::mostrar(f);
    escolherModelo(f, '6');
    EXPECT_EQ(posicoes(f), QStringLiteral("TA TB TC TD TE SA F I N FS IS NS"));
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join('|').toStdString();
    escolherModelo(f, '3');
    EXPECT_EQ(posicoes(f), QStringLiteral("01 02 03 04 05 07 -2 -3 -4 SF SI SN"));
    escolherModelo(f, '1');
    // On a reset Bematech the first five slots hold 7, 12, 17, 25 and 27 %. Slot 06 holds 18 %,
    // which has no field on this screen, so ISS is found at 07.
    EXPECT_EQ(posicoes(f), QStringLiteral("01 02 03 04 05 07 FF II NN SF SI SN"));
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join('|').toStdString();

    // A Daruma whose fourth slot holds 19 % instead of 25 %.
    devices::fiscalPrinter(devices::Vendor::Daruma).aliquotas()[QStringLiteral("04")] = QStringLiteral("1900");
    escolherModelo(f, '4');
    // 2500 is no longer among the Daruma's rates, so the fourth word is empty instead of keeping
    // the "04" of the model picked before. The other rates are still found.
    EXPECT_EQ(posicoes(f), QStringLiteral("01 02 03  05 07 FF II NN SF SI SN"));
    // The whole list is compared, so this also shows that the rates that were found raise no
    // message.
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral(
                             "A impressora fiscal Daruma não tem programada a alíquota de 25%.\rSua posição ficou "
                             "vazia: os produtos dessa alíquota não são vendidos em cupom fiscal até que ela seja "
                             "programada na impressora e a marca do ECF escolhida de novo.")});

    // A Sweda switched off: the rate slots stay as they were, and what to set is told.
    r.clear();
    devices::fiscalPrinter(devices::Vendor::Sweda).falhas().desligada = true;
    escolherModelo(f, '5');
    // The gap left by the Daruma pick is still there, which shows that the failed reading neither
    // refilled nor cleared the rate slots.
    EXPECT_EQ(posicoes(f), QStringLiteral("01 02 03  05 07 FF II NN SF SI SN"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral(
                             "Não foi possível ler as alíquotas programadas na impressora fiscal Sweda: ela não "
                             "respondeu.\rAntes da primeira venda, ligue a impressora e escolha a marca de novo, ou "
                             "preencha as posições das alíquotas (07 %, 12 %, 17 %, 25 %, 27 % e ISS %) com as que a "
                             "impressora tem (elas aparecem na Leitura X).")});
    // The fault is lifted because the same simulated printer serves the tests that follow.
    devices::fiscalPrinter(devices::Vendor::Sweda).falhas() = devices::Falhas();
}

// A maker saved is used from the next operation, without a new login: the new printer's port is opened
// at once and the former one's closed.
TEST_F(T_FrmConfigParamFerramentasTest, ASavedMakerIsUsedFromTheNextOperation)
{
    // A port left open by an earlier test would hide whether the save opens one, so the test
    // starts with it closed.
    ECF_FechaPortaSerial();
    devices::SimulatedFiscalPrinter& sweda = devices::fiscalPrinter(devices::Vendor::Sweda);
    sweda.reset();
    testkit::db().exec(QStringLiteral("insert into ecf (id, modelo, numero, aliquota17) values (:id, '1 - Bematech', "
                                      "'0001', '03')"),
                       {{QStringLiteral("id"), glb_ip}});
    // The row was inserted behind the program's back, so the loaded parameters are read again; the
    // window then starts from a terminal that already uses a Bematech.
    config::carregarEcf(glb_ip);
    testkit::Responder r;
    // Runs one complete visit to the window: open, pick, save. Accepted is checked because a
    // refused save keeps the window open and would make the later checks speak of the old model.
    const auto salvarModelo = [&](char modelo) {
        T_FrmConfigParam f;
        testkit::mostrar(f);
        escolherModelo(f, modelo);
        // Reading the slots opened the picked printer's port: closed again, so that the save alone opens it.
        ECF_FechaPortaSerial();
        // A model with a printer is not saved without a register number, so one is given whatever
        // the pick has filled in.
        f.setTexto(QStringLiteral("ecf.numero"), QStringLiteral("0001"));
        testkit::clicar(f.btnFechaSalva);
        EXPECT_EQ(f.result(), int(QDialog::Accepted)) << r.texts().join('|').toStdString();
    };
    salvarModelo('5');
    // Built from the loaded parameters with no login in between, so the model '5' found here was
    // put there by the save itself.
    const fiscal::Impressora imp = fiscal::impressoraDe(parametrosAtuais().ecf, glb_ip, false, glb_filial);
    ASSERT_EQ(imp.modelo, QLatin1Char('5'));
    const fiscal::Retorno aberto = AbrirCupomFiscal(imp);
    // The first notice is read only when there is one; front() on an empty list is undefined.
    EXPECT_TRUE(aberto.ok) << (aberto.avisos.isEmpty() ? std::string() : aberto.avisos.front().texto.toStdString());
    // Asking the simulator shows that the command reached the Sweda, and not merely that some
    // printer answered.
    EXPECT_EQ(sweda.documento(), devices::Documento::CupomFiscal);
    // The coupon is cancelled so that the Sweda has no open document when the maker changes.
    EXPECT_TRUE(CancelarCupomFiscal(imp).ok);
    // Back to Bematech: the Sweda port is closed again.
    salvarModelo('1');
    QString numero(6, QLatin1Char(' '));
    // The 0 expected from this Sweda call is the sign that its port is closed.
    EXPECT_EQ(ECF_NumeroCupom(numero), 0);

    // While the desk holds items the pick is refused: the model and its slots stay as they were.
    testkit::db().exec(QStringLiteral("insert into vendas (id, nrcontrole, codigo) values (:id, 1, '789')"),
                       {{QStringLiteral("id"), glb_ip}});
    T_FrmConfigParam f;
    testkit::mostrar(f);
    // Drops the messages of the saves above, so that the list compared next holds the refusal
    // alone.
    r.clear();
    escolherModelo(f, '6');
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral(
                             "Existem itens no PDV ou na Venda. Exclua-os antes de mudar o estado do ECF !!")});
    EXPECT_TRUE(f.texto(QStringLiteral("ecf.modelo")).startsWith(QLatin1Char('1')));
    EXPECT_EQ(posicoes(f), QStringLiteral("01 02 03 04 05 07 FF II NN SF SI SN"));
    // An item left for this terminal would go on blocking the choice of a model.
    testkit::db().exec(QStringLiteral("delete from vendas"));
}

// The dialog count matters as much as the hidden page: without it the test would also pass if the
// click did nothing at all.
TEST_F(T_FrmConfigParamFerramentasTest, AnOperatorWithoutTheManagerRightWhoseReleaseIsRefusedNeverSeesTheRatePage)
{
    glb_operador = QStringLiteral("CAIXA");
    testkit::Responder r;
    r.onDialog(liberacao(false));
    T_FrmConfigParam f;
    testkit::mostrar(f);
    // The handler is called directly because no model is picked here, and the button's enabled
    // state depends on the model.
    f.btCadastrarAliquotasClick();
    EXPECT_EQ(r.dialogCount(), 1);
    EXPECT_FALSE(f.pnlAliquota->isVisible());
}

TEST_F(T_FrmConfigParamFerramentasTest, RepricingAllProductsWithTheFinancingRate)
{
    Connection& c = testkit::db();
    // Product 1 has a cost and a margin, product 2 has no cost and an old margin of 7, and
    // products 3 and 4 have costs whose financed price falls exactly on half a cent.
    c.exec(
        QStringLiteral("insert into produtos (codigo, codigofilial, descricao, custo, margemsemfinanciamento,"
                       " margemlucro) values ('1', '00001', 'A', 100, 50, 0), ('2', '00001', 'SEM CUSTO', 0, 10, 7),"
                       " ('3', '00001', 'C', 1.40, 0, 0), ('4', '00001', 'D', 5.80, 0, 0)"));
    testkit::Responder r;
    T_FrmConfigParam f;
    f.carregar();
    // The rate is set in the window and not saved by the test, so the re-pricing works with the
    // value on the screen.
    f.setTexto(QStringLiteral("taxafinanciamento"), QStringLiteral("2.5"));

    // A refused release changes no price and asks no question.
    r.onDialog(liberacao(false));
    f.btReajustarPrecosClick();
    // The release comes before the question: once it is refused, no message may appear.
    EXPECT_TRUE(r.texts().isEmpty());
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select precovenda from produtos where codigo = '1'")),
              QStringList{QStringLiteral("0.00")});

    // Released, then answered "Não": nothing either.
    r.onDialog(liberacao(true));
    r.answer(false);
    f.btReajustarPrecosClick();
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select precovenda from produtos where codigo = '1'")),
              QStringList{QStringLiteral("0.00")});

    r.onDialog(liberacao(true));
    r.answer(true);
    f.btReajustarPrecosClick();
    // Product 2 is counted too, although without a cost its prices stay at zero.
    EXPECT_EQ(r.lastText(), QStringLiteral("4 produtos alterados."));
    // Computed in DECIMAL: 1.40 and 5.80 at 2.5 % are 1.435 and 5.945, rounded half up.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigo, precosemfinanciamento, precovenda, margemlucro"
                                                " from produtos order by codigo")),
              (QStringList{QStringLiteral("1 150.00 153.75 53.75"), QStringLiteral("2 0.00 0.00 7.00"),
                           QStringLiteral("3 1.40 1.44 2.86"), QStringLiteral("4 5.80 5.95 2.59")}));
    // A single row after three attempts: the refused and the declined ones leave no trace. It
    // names the logged operator, not SUPER who released it.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select usuario, tabela, acao, observacao from auditoria"
                                                " where tabela = 'Config'")),
              QStringList{QStringLiteral("GERENTE Config Alteração de Configurações Alterações dos preços de vendas "
                                         "com nova margem de financiamento")});
}

TEST_F(T_FrmConfigParamFerramentasTest, LeavingTheMinimumWageRecomputesTheBranchSalariesOnceReleased)
{
    Connection& c = testkit::db();
    // ANA should change; BIA belongs to another branch, and CAIO earns no multiple of the minimum
    // wage, so both must keep their salary.
    c.exec(QStringLiteral("insert into funcionarios (nome, codigofilial, qtdsalario, salario) values"
                          " ('ANA', '00001', 2, 100), ('BIA', '00002', 2, 100), ('CAIO', '00001', 0, 900)"));
    glb_operador = QStringLiteral("CAIXA");
    testkit::Responder r;
    T_FrmConfigParam f;
    testkit::mostrar(f);
    testkit::escolherAba(f.PageControl1, QStringLiteral("Fa&turamento"));
    auto* salario = qobject_cast<QLineEdit*>(f.campo(QStringLiteral("valorsalario")));
    // Leaving without a change runs nothing and asks nothing.
    testkit::clicarEm(salario);
    // Tab moves the focus out of the box, which is what starts the check.
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(r.dialogCount(), 0);

    r.onDialog(liberacao(false));
    testkit::clicarEm(salario);
    salario->selectAll();
    testkit::digitar(QStringLiteral("1500"));
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(r.dialogCount(), 1);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select salario from funcionarios order by nome")),
              (QStringList{QStringLiteral("100.00"), QStringLiteral("100.00"), QStringLiteral("900.00")}));

    // The box still shows 1500 after the refusal, so leaving it again asks again without retyping.
    // A refused change therefore stays pending instead of counting as done.
    r.onDialog(liberacao(true));
    testkit::clicarEm(salario);
    testkit::tecla(Qt::Key_Tab);
    // ANA's 2 wages of 1500 make 3000.00. CAIO's multiple of 0 does not turn his 900 into 0.
    EXPECT_EQ(
        testkit::linhas(c, QStringLiteral("select nome, salario from funcionarios order by nome")),
        (QStringList{QStringLiteral("ANA 3000.00"), QStringLiteral("BIA 100.00"), QStringLiteral("CAIO 900.00")}));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from auditoria where tabela = 'Config'")).toInt(), 1);
    // The release holds for the rest of the window: the save asks none.
    const int dialogos = r.dialogCount();
    r.answer(true);
    // CAIXA lacks the right to save as well, so without the release already given this call would
    // open a second dialog.
    f.btnFechaSalvaClick();
    EXPECT_EQ(r.dialogCount(), dialogos);
    EXPECT_EQ(c.scalar(QStringLiteral("select valorsalario from configfinanc")).toString(), QStringLiteral("1500.00"));
}

TEST_F(T_FrmConfigParamFerramentasTest, HelpButtonsTheirWebPagesAndTheLpt1Box)
{
    testkit::Responder r;
    T_FrmConfigParam f;
    testkit::mostrar(f);
    testkit::escolherAba(f.PageControl1, QStringLiteral("Vendas e Pré-vendas"));
    testkit::clicar(f.botoesAjuda.value(QStringLiteral("perclasse")));
    EXPECT_EQ(r.lastText(),
              QStringLiteral("Se for marcado 'Sim' para esta opção o PDV é automaticamente desativado !"));
    // The help is shown as information, type 'I'.
    EXPECT_EQ(r.messages().back().tipo, QLatin1Char('I'));
    // This help has a text alone; the "csll" one below also opens a page, which the count of 1
    // records.
    EXPECT_TRUE(abertos.isEmpty());
    testkit::escolherAba(f.PageControl1, QStringLiteral("NFe - Tributação"));
    testkit::clicar(f.botoesAjuda.value(QStringLiteral("csll")));
    EXPECT_EQ(r.lastText(), QStringLiteral("CSLL - Contribuição Social sobre Lucro Líquido "));
    EXPECT_EQ(abertos.size(), 1);
    testkit::escolherAba(f.PageControl1, QStringLiteral("Impressão"));
    testkit::clicar(f.botoesAjuda.value(QStringLiteral("ecf.impdiretolpt1")));
    EXPECT_TRUE(r.lastText().endsWith(QStringLiteral("2 - digite 'net use lpt1 \\\\servidor\\epson /persistent:yes'")));

    // The box is bound to the setting shown on the screen, saved or not: "N" refuses the command
    // and "S" lets it through.
    f.setTexto(QStringLiteral("ecf.impdiretolpt1"), QStringLiteral("N"));
    testkit::clicar(f.btCapturaLpt1);
    EXPECT_EQ(r.lastText(),
              QStringLiteral("ATENÇÃO !!\r\r Comando permitido apenas se Imprimir direto para impressora for Sim !!"));
    f.setTexto(QStringLiteral("ecf.impdiretolpt1"), QStringLiteral("S"));
    testkit::clicar(f.btCapturaLpt1);
    EXPECT_EQ(r.lastText(), QStringLiteral("substituido"));
    // No layout designer is set in config::servicos() here, so its button is disabled.
    EXPECT_FALSE(f.btGeradorCarne->isEnabled());
}

// The "..." beside "Carnet:" and "Etiqueta :" open the layout designer when it is installed; the two
// lists then show the layouts it left, each keeping the layout it showed.
TEST_F(T_FrmConfigParamFerramentasTest, LayoutDesignerButtonsOpenItAndRefreshTheLayoutLists)
{
    Connection& c = testkit::db();
    testkit::clearTables({"geradormaster"});
    c.exec(QStringLiteral("insert into geradormaster (id, TipoRelatorio, nomerelatorio) values "
                          "(3, 'Carnê', 'CARNE A'), (4, 'Etiqueta', 'GONDOLA')"));
    // The branch row is written before the window opens, so that both lists start on a chosen
    // layout, 3 and 4.
    c.exec(QStringLiteral("insert into configfinanc (codigofilial, numerocarnegerador, numeroetiquetagerador) "
                          "values ('00001', '3', '4')"));
    int aberturas = 0;
    // Stands in for the designer. It is set before the window is built, since the buttons are
    // enabled by its presence, and it holds a reference to the local counter.
    config::servicos().geradorLayouts = [&](QWidget* dono) {
        ++aberturas;
        EXPECT_NE(dono, nullptr);
        // The first opening changes the layouts; the second is merely counted, as inserting the
        // same ids again would be wrong.
        if (aberturas > 1)
            return;
        testkit::db().exec(QStringLiteral("insert into geradormaster (id, TipoRelatorio, nomerelatorio) values "
                                          "(5, 'Carnê', 'NOVO'), (6, 'Etiqueta', 'PRATELEIRA')"));
        testkit::db().exec(QStringLiteral("update geradormaster set nomerelatorio = 'CARNE B' where id = 3"));
    };
    testkit::Responder r;
    T_FrmConfigParam f;
    testkit::mostrar(f);
    testkit::escolherAba(f.PageControl1, QStringLiteral("Impressão"));
    ASSERT_TRUE(f.btGeradorCarne->isEnabled());
    ASSERT_TRUE(f.btGeradorEtiqueta->isEnabled());
    auto* carne = qobject_cast<QComboBox*>(f.campo(QStringLiteral("numerocarnegerador")));
    auto* etiqueta = qobject_cast<QComboBox*>(f.campo(QStringLiteral("numeroetiquetagerador")));
    EXPECT_EQ(etiqueta->currentText(), QStringLiteral("4 - GONDOLA"));
    testkit::clicar(f.btGeradorCarne);
    EXPECT_EQ(aberturas, 1);
    // The choice is kept by its number, not by its text: layout 3 was renamed meanwhile, and the
    // list shows it under the new name.
    EXPECT_EQ(carne->currentText(), QStringLiteral("3 - CARNE B"));
    // Layouts 3 and 5 plus one further entry; the two label layouts are not among them.
    EXPECT_EQ(carne->count(), 3);
    EXPECT_EQ(etiqueta->currentText(), QStringLiteral("4 - GONDOLA"));
    // The carnet button alone has been clicked so far, so one return from the designer refreshes
    // both lists.
    EXPECT_NE(etiqueta->findText(QStringLiteral("6 - PRATELEIRA")), -1);
    testkit::clicar(f.btGeradorEtiqueta);
    EXPECT_EQ(aberturas, 2);
    // The lambda refers to a local variable, so it has to be removed before the test returns.
    config::servicos().geradorLayouts = nullptr;
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
}

} // namespace
