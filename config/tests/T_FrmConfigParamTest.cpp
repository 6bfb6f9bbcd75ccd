/*
 * Checks the parameters window as a round trip: values are set in fields found by key, saved, and
 * read back from the tables, the workstation's files and a newly opened window. Keys starting with
 * "ecf." belong to the terminal's row in ecf, found by glb_ip, and the others to the branch's row
 * in configfinanc. Setting a text does not stand for the user's action, so tests call the matching
 * handler afterwards, such as modeloEcfEscolhido or numeroEcfSaida. A Responder must exist before
 * a step that shows a message or dialog, as it both answers and records them.
 */
#include "ConfigTestBase.h"

#include "config/ArquivosLocais.h"
#include "config/CamposConfig.h"
#include "config/ParametrosCarga.h"
#include "config/screens/T_FrmConfigParam.h"
#include "core/Parametros.h"
#include "core/Globals.h"
#include "devices/FiscalPrinter.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Starts each test with one operator, two branches and no row for this terminal, the state in
// which the window has to create what it needs.
class T_FrmConfigParamTest : public configtest::ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        testkit::clearTables({"senhas"});
        // With rotconf 'S' the operator saves without a release dialog; the test of the refused
        // release turns it to 'N'.
        testkit::db().exec(
            QStringLiteral("insert into senhas (operador, rotconf, outmudamsg) values ('GERENTE', 'S', 'S')"));
        // Branch 00001 is the one whose parameters are edited; 00002 is there to be chosen as the
        // terminal's branch.
        testkit::db().exec(QStringLiteral("insert into filiais (codigofilial, descricao) values ('00001', 'MATRIZ'), "
                                          "('00002', 'LOJA 2')"));
        // Reloads the terminal's parameters, which live outside the window and would otherwise
        // still be those of the previous test.
        config::carregarEcf(glb_ip);
    }
};

TEST_F(T_FrmConfigParamTest, OpeningCreatesTheMissingRowAndShowsTheDefaults)
{
    T_FrmConfigParam f;
    f.carregar();
    // The row is there after loading, before any save. Later saves can therefore count on it, and
    // a second opening must not add another.
    EXPECT_EQ(
        testkit::db().scalar(QStringLiteral("select count(*) from configfinanc where codigofilial = '00001'")).toInt(),
        1);
    // These values come from the row just created, so they are the defaults a new branch starts
    // with.
    EXPECT_EQ(f.texto(QStringLiteral("prodcodaut")), QStringLiteral("S"));
    EXPECT_EQ(f.texto(QStringLiteral("qtditenstabela")), QStringLiteral("50"));
    EXPECT_EQ(f.texto(QStringLiteral("diasvencimento")), QStringLiteral("30"));
    // Head office: no mother branch to pick.
    EXPECT_FALSE(f.campo(QStringLiteral("filialmae"))->isEnabled());
    // No workstation row yet: the printer vistos show what a new row starts with, the rest is empty.
    EXPECT_EQ(f.texto(QStringLiteral("ecf.aliquota07")), QStringLiteral("01"));
    // The number has no default: it stays empty until it is typed, copied from a printer or loaded
    // from a saved row.
    EXPECT_EQ(f.texto(QStringLiteral("ecf.numero")), QString());
    // The printing layouts too: the coupon prints as "02- Carta" until another is chosen, and the tab
    // shows it.
    const auto* cupom = qobject_cast<QComboBox*>(f.campo(QStringLiteral("ecf.modelocupom")));
    // Asserted rather than expected, because the next check dereferences the pointer.
    ASSERT_NE(cupom, nullptr);
    EXPECT_EQ(cupom->currentText(), QStringLiteral("02- Carta"));
    EXPECT_EQ(qobject_cast<QComboBox*>(f.campo(QStringLiteral("ecf.modelorecibo")))->currentText(),
              QStringLiteral("01 - compacto 1 coluna"));
}

// The window opens large enough for its tabs (no scroll arrows on the tab bar) and a page of
// fields, and never larger than the screen's free area.
TEST_F(T_FrmConfigParamTest, OpensWithEveryTabInViewWithinTheScreen)
{
    T_FrmConfigParam f;
    f.carregar();
    testkit::mostrar(f);
    // The available area leaves out what the desktop reserves, such as a task bar, so it can be
    // smaller than the screen.
    const QRect livre = f.screen()->availableGeometry();
    EXPECT_LE(f.width(), livre.width());
    EXPECT_LE(f.height(), livre.height());
    // The size hint is the width needed to show all the captions at once; a narrower bar gets
    // scroll arrows.
    const int abas = f.PageControl1->tabBar()->sizeHint().width();
    // On a small screen the tabs need not all fit, but the width must be used up to a margin of
    // 60: with 1000 free and tabs of 1300, the bar must have at least 940.
    EXPECT_GE(f.PageControl1->tabBar()->width(), qMin(abas, livre.width() - 60))
        << f.width() << "x" << f.height() << " tabs " << abas;
    // The same idea for the height: with 768 free the window needs 600, with 620 free it needs
    // 580.
    EXPECT_GE(f.height(), qMin(600, livre.height() - 40));
}

// The expected values are read from the database's own description of the table, not repeated
// here, so the window's starting values and the column defaults cannot drift apart unnoticed.
TEST_F(T_FrmConfigParamTest, ANewWorkstationIsSavedWithThePrinterSlotsOfTheTableDefaults)
{
    testkit::Responder r;
    T_FrmConfigParam f;
    f.carregar();
    f.show();
    // Saved without touching a field, so what reaches the row is exactly what the window showed
    // for a new terminal.
    f.btnFechaSalva->click();
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    const DataSet ecf =
        testkit::db().select(QStringLiteral("select * from ecf where id = :id"), {{QStringLiteral("id"), glb_ip}});
    ASSERT_EQ(ecf.recordCount(), 1);
    // The filter on the current schema keeps out a table of the same name elsewhere on the server.
    // Some servers return a text default within single quotes, which the trim removes so that '01'
    // compares equal to 01.
    const DataSet padroes = testkit::db().select(
        QStringLiteral("select column_name as coluna, trim(both \"'\" from column_default) as padrao"
                       " from information_schema.columns where table_schema = database() and table_name = 'ecf'"));
    int vistos = 0;
    // Walks all the columns of the table and compares those in the list; the remaining ones are
    // left out of the comparison.
    for (int i = 0; i < padroes.recordCount(); ++i) {
        const QString coluna = padroes.field(i, QStringLiteral("coluna")).asString();
        if (!QStringList{QStringLiteral("aliquota07"), QStringLiteral("aliquota12"), QStringLiteral("aliquota17"),
                         QStringLiteral("aliquota25"), QStringLiteral("aliquota27"), QStringLiteral("aliquotaiss"),
                         QStringLiteral("substituicao"),
                         QStringLiteral("isencao"), QStringLiteral("naoincide"), QStringLiteral("substituicaoiss"),
                         QStringLiteral("isencaoiss"), QStringLiteral("naoincideiss"), QStringLiteral("dinheiro"),
                         QStringLiteral("cheque"), QStringLiteral("cartao"), QStringLiteral("crediario"),
                         QStringLiteral("recebimento"), QStringLiteral("ticket"), QStringLiteral("modelocupom"),
                         QStringLiteral("modelocarne"), QStringLiteral("modeloimpressora"),
                         QStringLiteral("impdiretolpt1"), QStringLiteral("modelorecibo"),
                         QStringLiteral("usargerenciador"), QStringLiteral("imprimepesocupom"),
                         QStringLiteral("impcabecalhocupom"), QStringLiteral("modelopromiss"),
                         QStringLiteral("modeloetiquetadora"), QStringLiteral("setupimpressora")}
                 .contains(coluna))
            continue;
        // Counts the columns really compared. A listed name that the table does not have would
        // never be reached by the loop, and without the count the test would pass with nothing
        // checked for it.
        ++vistos;
        EXPECT_EQ(ecf.field(0, coluna).asString(), padroes.field(i, QStringLiteral("padrao")).asString())
            << coluna.toStdString();
    }
    EXPECT_EQ(vistos, 29);
    // Three values are written out as well, because the loop would accept any change made to the
    // defaults and the window alike.
    EXPECT_EQ(ecf.field(0, QStringLiteral("aliquota27")).asString(), QStringLiteral("05"));
    EXPECT_EQ(ecf.field(0, QStringLiteral("aliquotaiss")).asString(), QStringLiteral("07"));
    EXPECT_EQ(ecf.field(0, QStringLiteral("naoincideiss")).asString(), QStringLiteral("SN"));
}

TEST_F(T_FrmConfigParamTest, ParametersSavedAndReloaded)
{
    {
        // The inner block destroys the first window before the second is opened, so what the
        // second shows cannot come from the first one's fields.
        testkit::Responder r;
        T_FrmConfigParam f;
        f.carregar();
        f.setTexto(QStringLiteral("limitevalor"), QStringLiteral("0"));
        f.setTexto(QStringLiteral("fatnrdias"), QStringLiteral("15"));
        f.setTexto(QStringLiteral("alterarpreco"), QStringLiteral("S"));
        f.setTexto(QStringLiteral("origembackup"), QStringLiteral("c:\\backup\\dados"));
        // A decimal comma, as the user types it, must pass the save without a message.
        f.setTexto(QStringLiteral("taxafinanciamento"), QStringLiteral("2,5"));
        f.setTexto(QStringLiteral("EmitirNF_e"), QStringLiteral("Sim"));
        f.setTexto(QStringLiteral("ecf.modelo"), QStringLiteral("1 - Bematech MP20/MP25/MP40/MP2000"));
        f.setTexto(QStringLiteral("ecf.numero"), QStringLiteral("7"));
        // Stands for leaving the number box, which fills the number up to four digits: "7" becomes
        // "0007".
        f.numeroEcfSaida();
        f.setTexto(QStringLiteral("ecf.modelocupom"), QStringLiteral("10- Cupom Impressora Termica Bematech"));
        f.memoMensagem->setPlainText(QStringLiteral("Volte logo"));
        // This choice concerns the terminal and ends up in a local file; the parameters being
        // saved still belong to branch 00001.
        f.cbFilialTerminal->setCurrentText(QStringLiteral("00002 LOJA 2"));
        f.btnFechaSalvaClick();
        EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    }
    Connection& db = testkit::db();
    DataSet cf = db.select(QStringLiteral("select * from configfinanc where codigofilial = '00001'"));
    EXPECT_EQ(cf.field(0, QStringLiteral("limitevalor")).asString(), QStringLiteral("0.00"));
    EXPECT_EQ(cf.field(0, QStringLiteral("fatnrdias")).asInteger(), 15);
    EXPECT_EQ(cf.field(0, QStringLiteral("alterarpreco")).asString(), QStringLiteral("S"));
    // The path is kept with forward slashes and turned back when shown: the reopened window below
    // has "c:\backup\dados" again.
    EXPECT_EQ(cf.field(0, QStringLiteral("origembackup")).asString(), QStringLiteral("c:/backup/dados"));
    EXPECT_EQ(cf.field(0, QStringLiteral("EmitirNF_e")).asString(), QStringLiteral("S"));
    // One text box feeds two places: this footer of the branch and the message in the terminal's
    // own row, checked further down.
    EXPECT_EQ(cf.field(0, QStringLiteral("msgrodapecupom")).asString(), QStringLiteral("Volte logo"));
    DataSet ecf = db.select(QStringLiteral("select * from ecf"));
    // There must be exactly one row before field(0) is read, and one only: the save may not add a
    // second for the same terminal.
    ASSERT_EQ(ecf.recordCount(), 1);
    EXPECT_EQ(ecf.field(0, QStringLiteral("id")).asString(), glb_ip);
    // The beginning of the model's text is what the row holds, "1 -", and for the coupon layout
    // just "10". The window finds the full item again from that beginning.
    EXPECT_EQ(ecf.field(0, QStringLiteral("modelo")).asString(), QStringLiteral("1 -"));
    EXPECT_EQ(ecf.field(0, QStringLiteral("numero")).asString(), QStringLiteral("0007"));
    EXPECT_EQ(ecf.field(0, QStringLiteral("modelocupom")).asString(), QStringLiteral("10"));
    EXPECT_EQ(ecf.field(0, QStringLiteral("mensagem")).asString(), QStringLiteral("Volte logo"));
    // One save leaves one audit row, however many fields and tables it touched.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from auditoria where tabela = 'Config'")).toInt(), 1);
    // The workstation file names the chosen branch and the group.
    EXPECT_EQ(textfiles::readLines(paths::resolve(QStringLiteral("tolv.cnf"))), QStringList{QStringLiteral("0000201")});

    // Reopened, the window shows what was saved.
    T_FrmConfigParam g;
    g.carregar();
    EXPECT_EQ(g.texto(QStringLiteral("fatnrdias")), QStringLiteral("15"));
    EXPECT_EQ(g.texto(QStringLiteral("origembackup")), QStringLiteral("c:\\backup\\dados"));
    EXPECT_EQ(g.texto(QStringLiteral("EmitirNF_e")), QStringLiteral("Sim"));
    EXPECT_TRUE(g.texto(QStringLiteral("ecf.modelo")).startsWith(QLatin1String("1 - Bematech")));
    EXPECT_EQ(g.texto(QStringLiteral("ecf.numero")), QStringLiteral("0007"));
    EXPECT_EQ(g.memoMensagem->toPlainText(), QStringLiteral("Volte logo"));
}

// Each case breaks one rule alone, so the message tells which check refused: card transfer
// switched on with no printer model, then a model with no number and the transfer off.
TEST_F(T_FrmConfigParamTest, SaveRefusals)
{
    struct Caso {
        QString modelo;
        QString numero;
        QString tef;
        QString mensagem;
    };
    const Caso casos[] = {
        {QStringLiteral("0 - Nenhum..."), QString(), QStringLiteral("S"),
         QStringLiteral("Não é possível habilitar TEF sem usar ECF !")},
        {QStringLiteral("3 - Elgin IF MFD 6000 TH"), QString(), QStringLiteral("N"),
         QStringLiteral("É nécessário um número de ECF !")},
    };
    for (const Caso& c : casos) {
        // A new Responder for each case, so that lastText cannot return the message of the case
        // before.
        testkit::Responder r;
        T_FrmConfigParam f;
        f.carregar();
        f.setTexto(QStringLiteral("ecf.modelo"), c.modelo);
        f.setTexto(QStringLiteral("ecf.numero"), c.numero);
        f.setTexto(QStringLiteral("ecf.tef"), c.tef);
        f.btnFechaSalvaClick();
        EXPECT_EQ(r.lastText(), c.mensagem);
    }
    // Neither table has a row after both cases, which shows that the checks come before the first
    // write and not halfway through the save.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from ecf")).toInt(), 0);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from auditoria")).toInt(), 0);
}

TEST_F(T_FrmConfigParamTest, OperatorWithoutTheRightWhoseReleaseIsRefusedSavesNothing)
{
    testkit::db().exec(QStringLiteral("update senhas set rotconf = 'N'"));
    testkit::Responder r;
    // Rejects whichever dialog opens; the count below then shows that there was exactly one.
    r.onDialog([](QDialog&) { return int(QDialog::Rejected); });
    T_FrmConfigParam f;
    f.carregar();
    f.setTexto(QStringLiteral("alterarpreco"), QStringLiteral("S"));
    f.btnFechaSalvaClick();
    EXPECT_EQ(r.dialogCount(), 1);
    // The row exists because loading created it, and the 'N' is its default: the 'S' set on the
    // screen did not get through.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select alterarpreco from configfinanc")).toString(),
              QStringLiteral("N"));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from auditoria where tabela = 'Config'")).toInt(),
              0);
}

TEST_F(T_FrmConfigParamTest, RestoreButtonAsksAndRefillsTheTab)
{
    testkit::Responder r;
    T_FrmConfigParam f;
    f.carregar();
    // Both values are moved away from their defaults first, otherwise the restore would have
    // nothing to show.
    f.setTexto(QStringLiteral("qtditenstabela"), QStringLiteral("7"));
    f.setTexto(QStringLiteral("prodcodaut"), QStringLiteral("N"));
    // The answer is prepared beforehand because the question opens and closes within the call.
    r.answer(true);
    f.restaurarPadrao(QStringLiteral("Produtos"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Deseja realmente restaurar a configuração padrão da aba 'Produtos'?"));
    // The restore fills the fields on the screen with the same defaults a new branch shows, 50 and
    // 'S'. The test does not save, so it says nothing of the table.
    EXPECT_EQ(f.texto(QStringLiteral("qtditenstabela")), QStringLiteral("50"));
    EXPECT_EQ(f.texto(QStringLiteral("prodcodaut")), QStringLiteral("S"));
}

// The tabs whose captions carry accents restore their fields too.
TEST_F(T_FrmConfigParamTest, RestoreReachesTheTabsWithAccentedCaptions)
{
    // Each tab is paired with one field on it whose default is 'N'. The names are written in
    // another letter case than the tab captions, so an exact comparison with those would miss
    // them.
    const std::vector<std::pair<QString, QString>> casos = {
        {QStringLiteral("Vendas e pré-vendas"), QStringLiteral("alterarpreco")},
        {QStringLiteral("impressão"), QStringLiteral("recibocaixa")},
    };
    for (const auto& [aba, coluna] : casos) {
        // Adds the tab's name to a failure, which otherwise would not tell which of the two passes
        // it came from.
        SCOPED_TRACE(aba.toStdString());
        testkit::Responder r;
        T_FrmConfigParam f;
        f.carregar();
        f.setTexto(coluna, QStringLiteral("S"));
        r.answer(true);
        f.restaurarPadrao(aba);
        EXPECT_EQ(f.texto(coluna), QStringLiteral("N"));
    }
}

TEST_F(T_FrmConfigParamTest, ModelPickRulesAndCopyFromAnotherWorkstation)
{
    // The other terminal's row holds values that differ from the defaults, 'T1' and '09', so a
    // copied field can be told from one that was merely initialised.
    testkit::db().exec(
        QStringLiteral("insert into ecf (id, modelo, numero, aliquota07, dinheiro, mensagem, pdv) values "
                       "('10.0.0.9', '3 - Elgin IF MFD 6000 TH', '0002', 'T1', '09', 'Outra loja', 'S')"));
    testkit::Responder r;
    T_FrmConfigParam f;
    f.carregar();
    f.setTexto(QStringLiteral("ecf.modelo"), QStringLiteral("1 - Bematech MP20/MP25/MP40/MP2000"));
    // Setting the text does not run the rules of the pick, so the handler is called as the list
    // would call it.
    f.modeloEcfEscolhido();
    EXPECT_EQ(f.texto(QStringLiteral("ecf.substituicao")), QStringLiteral("FF"));
    EXPECT_EQ(f.texto(QStringLiteral("ecf.naoincideiss")), QStringLiteral("SN"));
    f.setTexto(QStringLiteral("ecf.modelo"), QStringLiteral("3 - Elgin IF MFD 6000 TH"));
    f.modeloEcfEscolhido();
    // The fixed slots follow the maker: "FF" and its companions give way to the negative numbers
    // once the model changes, with no leftovers from the pick before.
    EXPECT_EQ(f.texto(QStringLiteral("ecf.isencao")), QStringLiteral("-3"));

    // Opens the panel first, because the index passed to copiarDoTerminal refers to its list.
    // Index 0 is the one row the table holds.
    f.btCopiarTerminalClick();
    f.setTexto(QStringLiteral("ecf.numero"), QStringLiteral("0005"));
    f.copiarDoTerminal(0);
    EXPECT_EQ(f.texto(QStringLiteral("ecf.aliquota07")), QStringLiteral("T1"));
    EXPECT_EQ(f.texto(QStringLiteral("ecf.dinheiro")), QStringLiteral("09"));
    EXPECT_EQ(f.texto(QStringLiteral("ecf.pdv")), QStringLiteral("S"));
    EXPECT_EQ(f.memoMensagem->toPlainText(), QStringLiteral("Outra loja"));
    // The number is emptied: neither the typed "0005" nor the other terminal's "0002" remains.
    // With a printer model chosen, the save then insists on a number of this terminal's own.
    EXPECT_EQ(f.texto(QStringLiteral("ecf.numero")), QString());
    // The workstation's own loaded row is untouched by the panel.
    EXPECT_FALSE(parametrosAtuais().ecf.existe());
}

TEST_F(T_FrmConfigParamTest, LocalFiles)
{
    // The last line of C:\tolv.cnf names the workstation's branch.
    textfiles::writeLines(paths::resolve(QStringLiteral("C:\\tolv.cnf")),
                          {QStringLiteral("00002N001N1"), QStringLiteral("00003")});
    T_FrmConfigParam f;
    f.carregar();
    // Stands for the change of tab, the moment after which the branch box is read here.
    f.mudouAba();
    // The first line names 00002 and is passed over. No branch 00003 exists in the table, so the
    // code appears without a description.
    EXPECT_EQ(f.cbFilialTerminal->currentText(), QStringLiteral("00003"));

    config::definirMarcadorNFeSP(false); // nothing to delete: no error
    // Switched on after a deletion that found nothing, then off again, so both directions are seen
    // and no marker is left for other tests.
    config::definirMarcadorNFeSP(true);
    EXPECT_TRUE(config::marcadorNFeSP());
    config::definirMarcadorNFeSP(false);
    EXPECT_FALSE(config::marcadorNFeSP());

    config::gravarCorDesktop(QStringLiteral("clBlue"));
    EXPECT_EQ(textfiles::readLines(paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\cores.cnf"))),
              QStringList{QStringLiteral("clBlue")});
    // Emptying the tables does not reach files on disk, so this one is removed by hand; otherwise
    // the next window would start with branch 00003.
    QFile::remove(paths::resolve(QStringLiteral("C:\\tolv.cnf")));
}

TEST_F(T_FrmConfigParamTest, TerminalIdentifierActivation)
{
    // The presence of this file is what makes the control count as active, so one left from an
    // earlier run would change the first answer.
    QFile::remove(paths::resolve(QStringLiteral("id.txt")));
    // With the till open the activation is refused, and the check that follows shows that it
    // writes no audit row either.
    EXPECT_EQ(config::ativarControleIP(true), config::AtivacaoIP::CaixaAberto);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from auditoria")).toInt(), 0);
    textfiles::writeLines(paths::resolve(QStringLiteral("idTerminal.txt")), {QStringLiteral("abc")});
    // Activation does three things, checked in turn: it removes idTerminal.txt, writes id.txt and
    // adds one audit row.
    EXPECT_EQ(config::ativarControleIP(false), config::AtivacaoIP::Ativada);
    EXPECT_FALSE(QFile::exists(paths::resolve(QStringLiteral("idTerminal.txt"))));
    EXPECT_EQ(textfiles::readLines(paths::resolve(QStringLiteral("id.txt"))),
              QStringList{QStringLiteral("ip do terminal")});
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select observacao from auditoria")).toString(),
              QStringLiteral("Ativação do controle de identificação de terminal"));
    // The second call finds id.txt and reports the control as active already.
    EXPECT_EQ(config::ativarControleIP(false), config::AtivacaoIP::JaAtivada);
    QFile::remove(paths::resolve(QStringLiteral("id.txt")));
}

} // namespace

// Follows one window through three printer-related notices, then builds a second window under the
// PAF flag and compares the two.
TEST_F(T_FrmConfigParamTest, BematechRegisterNumberThermalPortNoticeAndThePafBackOffice)
{
    devices::SimulatedFiscalPrinter& bema = devices::fiscalPrinter(devices::Vendor::Bematech);
    // The simulator is shared, so it is brought to its initial state before its register number is
    // read.
    bema.reset();
    testkit::Responder r;
    T_FrmConfigParam f;
    f.carregar();
    // Picking the Bematech model reads the register number from the printer ("0001").
    f.setTexto(QStringLiteral("ecf.modelo"), QStringLiteral("1 - Bematech MP20/MP25/MP40/MP2000"));
    f.modeloEcfEscolhido();
    EXPECT_EQ(f.texto(QStringLiteral("ecf.numero")), QStringLiteral("001"));
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join('|').toStdString();
    // A printer that does not answer: the caution, and the number stays.
    bema.falhas().desligada = true;
    // A number other than the one read before, so that the check below can tell a kept value from
    // an old reading.
    f.setTexto(QStringLiteral("ecf.numero"), QStringLiteral("0007"));
    // The same model is picked again, now with the printer off: a failed reading gives one message
    // and may not clear the number.
    f.modeloEcfEscolhido();
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Não foi possível pegar numero do ECF")});
    EXPECT_EQ(f.texto(QStringLiteral("ecf.numero")), QStringLiteral("0007"));
    bema.reset();

    // The thermal receipt layouts tell where their port is set.
    const QString porta = QStringLiteral(
        "- Configure a conexão da porta no arquivo C:\\VORUDAVARA\\TOLV.NET\\PORTA.txt  com o nome da porta exemplo : "
        "COM2 \r\n\r\n- Se quiser utilizar a logomarca nos documentos, copie o arquivo cupom.bmp para "
        "c:\\vorudavara\\tolv.net\\logos\\ ");
    f.setTexto(QStringLiteral("ecf.modelocupom"), QStringLiteral("10- Cupom Impressora Termica Bematech"));
    // The key tells the handler which of the layout lists to look at, as more than one can name a
    // thermal printer.
    f.impressoraTermicaEscolhida(QStringLiteral("ecf.modelocupom"));
    EXPECT_EQ(r.lastText(), porta);
    f.setTexto(QStringLiteral("ecf.modelocupom"), QStringLiteral("02- Carta"));
    f.impressoraTermicaEscolhida(QStringLiteral("ecf.modelocupom"));
    // The two messages are the printer's caution and the port notice; choosing "02- Carta" added
    // none.
    EXPECT_EQ(r.texts().size(), 2);

    // A PAF back office without NF-e: the caution, and the printer pages are hidden.
    glb_PAF = true;
    testkit::db().exec(QStringLiteral("update configfinanc set EmitirNF_e='N' where codigofilial='00001'"));
    // The update went straight to the table, so the loaded parameters are refreshed before the
    // next window is built.
    config::carregarConfigFinanc(QStringLiteral("00001"));
    T_FrmConfigParam paf;
    // The flag matters while the window is being constructed, and the caution is already shown by
    // then. It is put back at once so that nothing after this runs as a PAF back office.
    glb_PAF = false;
    EXPECT_EQ(r.lastText(), QStringLiteral("PAF-ECF - Somente retaguarda.\n\rConfigurações de ECF desativadas."));
    // Neither window is shown, so isVisible would be false for both. isVisibleTo tells whether the
    // pages were hidden on purpose, and the older window, built without the flag, serves as the
    // contrast.
    EXPECT_FALSE(paf.pcEcf->isVisibleTo(&paf));
    EXPECT_TRUE(f.pcEcf->isVisibleTo(&f));
}

namespace {

// The captions of the group boxes of a tab, in the order they are laid out.
QStringList gruposDaAba(T_FrmConfigParam& f, const QString& aba)
{
    // The caption must be one of those in abasConfigParam, whose order has to match the tabs: an
    // unknown one gives index -1 and no page to search.
    QWidget* pagina = f.PageControl1->widget(config::abasConfigParam().indexOf(aba));
    QList<QGroupBox*> caixas = pagina->findChildren<QGroupBox*>();
    // findChildren returns the boxes in the order they were created, so they are sorted by height
    // on the page. Positions are taken relative to the window, as boxes with different parents
    // cannot be compared otherwise.
    std::sort(caixas.begin(), caixas.end(), [](QGroupBox* a, QGroupBox* b) {
        return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y();
    });
    QStringList l;
    // Keeps the outer groups: the name must begin with "grupo ", and a box placed directly inside
    // another group box is skipped.
    for (QGroupBox* g : caixas)
        if (g->objectName().startsWith(QLatin1String("grupo ")) && g->parentWidget()->parentWidget() &&
            !qobject_cast<QGroupBox*>(g->parentWidget()))
            l << g->title();
    return l;
}

QString grupoDe(QWidget* campo)
{
    // Climbs from the field itself to the nearest group box, so a field in a nested group gets the
    // inner title. A field outside any group gives an empty string.
    for (QWidget* w = campo; w; w = w->parentWidget())
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return g->title();
    return QString();
}

} // namespace

// Each tab shows its fields in the groups of the screen, in order, with the hints and the tab's text.
TEST_F(T_FrmConfigParamTest, GroupsCaptionsAndHintsOfTheTabs)
{
    T_FrmConfigParam f;
    // Tall enough for the longest tab to be laid out in full, since the order of the groups is
    // read from their positions.
    f.resize(1000, 5000);
    f.show();
    // A page gets its final layout when it is first shown, so each tab is made current once; the
    // events processed next let the pending layouts finish.
    for (int i = 0; i < f.PageControl1->count(); ++i)
        f.PageControl1->setCurrentIndex(i);
    QApplication::processEvents();
    const std::vector<std::pair<QString, QStringList>> abas = {
        {QStringLiteral("Fa&turamento"),
         {QStringLiteral("Juros para venda e financiamentos"), QStringLiteral("Outros"),
          QStringLiteral("Desconto na venda"), QStringLiteral("Desconto no recebimento")}},
        {QStringLiteral("&Produtos"),
         {QStringLiteral("Cadastro"), QStringLiteral("Visualização na janela de produtos"),
          QStringLiteral("Devolução e transferências"), QStringLiteral("Cálculo de preço"),
          QStringLiteral("Entrada de produtos")}},
        {QStringLiteral("Mensagens"),
         {QStringLiteral("Mensagem do rodapé do cupom e recibo"), QStringLiteral("Mensagem da tela inicial do pdv"),
          QStringLiteral("Mensagem da tela principal do sistema"), QStringLiteral("Mensagens de cobrança"),
          QStringLiteral("Mensagem da Nota Fiscal")}},
        {QStringLiteral("Impressão"),
         {QStringLiteral("Impressora"), QStringLiteral("Cupom"), QStringLiteral("Carnet"), QStringLiteral("Recibo"),
          QStringLiteral("Promissória"), QStringLiteral("Etiquetas")}},
    };
    for (const auto& [aba, grupos] : abas)
        EXPECT_EQ(gruposDaAba(f, aba), grupos) << aba.toStdString();
    // The group follows the screen and not the table: "ecf.pdv" and "boletobancario" are stored in
    // different rows but stand in the same group.
    const std::vector<std::pair<QString, QString>> campos = {
        {QStringLiteral("ecf.pdv"), QStringLiteral("Configurações Básicas")},
        {QStringLiteral("boletobancario"), QStringLiteral("Configurações Básicas")},
        {QStringLiteral("conta"), QStringLiteral("Conta e Sub-Conta para lançamento de Juros pagos")},
        {QStringLiteral("subconta"), QStringLiteral("Conta e Sub-Conta para lançamento de Juros pagos")},
        {QStringLiteral("cfopsaida"), QStringLiteral("Emissão de Notas Fiscais e Impostos")},
        {QStringLiteral("aliquotaretencaofrete"), QStringLiteral("Transporte")},
        {QStringLiteral("ecf.isencaoiss"), QStringLiteral("Não Tributados")},
        {QStringLiteral("ecf.aliquota12"), QStringLiteral("Tributados")},
        {QStringLiteral("ecf.ticket"), QStringLiteral("Formas de pagamento")},
        {QStringLiteral("ecf.modelocarne"), QStringLiteral("Carnet")},
        {QStringLiteral("numerocarnegerador"), QStringLiteral("Carnet")},
        {QStringLiteral("diasparamudarsituacao"), QStringLiteral("Cobrança")},
    };
    for (const auto& [chave, grupo] : campos)
        EXPECT_EQ(grupoDe(f.campo(chave)), grupo) << chave.toStdString();
    // The hints are compared to the letter, including the blank at the end of this one.
    EXPECT_EQ(f.campo(QStringLiteral("maximodescontogerencial"))->toolTip(),
              QStringLiteral("Coloque um valor para ativar o desconto máximo gerencial. "));
    EXPECT_EQ(f.campo(QStringLiteral("BCICMSProduto"))->toolTip(),
              QStringLiteral("A base de cálculo do ICMS não abaterá os descontos"));
    EXPECT_EQ(f.txtDiasNaoCobrar->text(), QStringLiteral("30"));
    QStringList textos;
    for (QLabel* l : f.findChildren<QLabel*>())
        textos << l->text();
    // The texts hold accents, so they are decoded as UTF-8. The match is on the whole label, which
    // makes the double blanks in them count.
    for (const char* t : {"Configurações de ECF e outras opções, apenas relacionadas a este terminal !",
                          "Campos de tributação  transferido para a aba NFe - Tributação", "ICMS ->", "ISS   ->"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << " in " << textos.join('|').toStdString();
}

// Leaving "Conta: " or "Sub-Conta:" checks them against the branch's accounts; the save checks again.
TEST_F(T_FrmConfigParamTest, AccountAndSubAccountOfThePaidInterestAreChecked)
{
    testkit::clearTables({"despesas", "despesasub"});
    Connection& db = testkit::db();
    // Account 00001 is released and 00002 is blocked. The sub-accounts below both belong to 00001,
    // again one of each, so every level can fail on its own.
    db.exec(QStringLiteral("insert into despesas (conta, codigofilial, descricao, liberada) values "
                           "('00001', '00001', 'FINANCEIRAS', 'S'), ('00002', '00001', 'VELHA', 'N')"));
    db.exec(QStringLiteral("insert into despesasub (idconta, idsubconta, codigofilial, descricao, liberada) values "
                           "('00001', '00001', '00001', 'JUROS', 'S'), ('00001', '00002', '00001', 'MULTAS', 'N')"));
    testkit::Responder r;
    T_FrmConfigParam f;
    // The window has to be really shown, because the checks run on the loss of focus.
    testkit::mostrar(f);
    testkit::escolherAba(f.PageControl1, QStringLiteral("Contas a pagar"));
    auto* conta = qobject_cast<QComboBox*>(f.campo(QStringLiteral("conta")));
    auto* subconta = qobject_cast<QComboBox*>(f.campo(QStringLiteral("subconta")));
    testkit::escolherComMouse(conta, QStringLiteral("00002 VELHA"));
    testkit::clicarEm(f.campo(QStringLiteral("despesacontasapagar")));
    // The check and the return of the focus may still be waiting in the event queue after the
    // click, so the test lets them run.
    testkit::aguardar();
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Conta bloqueada !")});
    // The focus goes back to the refused account, so the user cannot simply walk past it.
    EXPECT_EQ(testkit::focado(), conta);
    r.clear();
    testkit::escolherComMouse(conta, QStringLiteral("00001 FINANCEIRAS"));
    // The account is now a released one, which leaves the sub-account as the sole cause of the
    // next message.
    testkit::escolherComMouse(subconta, QStringLiteral("00002 MULTAS"));
    testkit::tecla(Qt::Key_Tab);
    testkit::aguardar();
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Sub-Conta bloqueada !")});
    EXPECT_EQ(testkit::focado(), subconta);
    // The save refuses the blocked sub-account too and writes nothing.
    r.clear();
    f.btnFechaSalvaClick();
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Sub-Conta bloqueada !")});
    // An audit row goes with a completed save, so none here means that the save stopped before
    // writing.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from auditoria where tabela = 'Config'")).toInt(), 0);
    r.clear();
    testkit::escolherComMouse(subconta, QStringLiteral("00001 JUROS"));
    f.btnFechaSalvaClick();
    EXPECT_TRUE(r.texts().isEmpty()) << r.lastText().toStdString();
    // The codes alone are stored: "00001 JUROS" is kept as 00001.
    EXPECT_EQ(db.scalar(QStringLiteral("select concat(conta, '/', subconta) from configfinanc")).toString(),
              QStringLiteral("00001/00001"));
}

namespace {

// The "CobrebemX" box on "Este Terminal" is as wide as its caption: a click on it ticks it (a box as
// wide as its row took a click at the row's middle, beside the caption, and stayed clear), and a click
// again clears it; "Fecha e Salva" keeps what is shown, and the window opens showing what was kept.
TEST_F(T_FrmConfigParamTest, TheCollectionBoxIsTickedByAClickOnIt)
{
    // The order of the passes matters: the first ticks the box of a new branch and saves, the
    // second opens on that saved state and clears it. The tables are not emptied between them.
    for (const bool marcar : {true, false}) {
        SCOPED_TRACE(marcar);
        testkit::Responder r;
        T_FrmConfigParam f;
        f.carregar();
        testkit::mostrar(f);
        testkit::escolherAba(f.PageControl1, QStringLiteral("Este Terminal"));
        auto* caixa = qobject_cast<QAbstractButton*>(f.campo(QStringLiteral("boletocobrebemX")));
        ASSERT_NE(caixa, nullptr);
        // Checked before the click, this covers the loading too: clear by default in the first
        // pass, ticked from the saved 'S' in the second.
        EXPECT_EQ(caixa->isChecked(), !marcar);
        testkit::clicar(caixa);
        EXPECT_EQ(caixa->isChecked(), marcar);
        // Clicked by its caption, as the user does, so the whole path from the box to the table is
        // covered.
        testkit::clicar(f, QStringLiteral("Fecha e Salva"));
        EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
        EXPECT_EQ(testkit::db()
                      .scalar(QStringLiteral("select boletocobrebemX from configfinanc where codigofilial = '00001'"))
                      .toString(),
                  marcar ? QStringLiteral("S") : QStringLiteral("N"));
    }
}

} // namespace
