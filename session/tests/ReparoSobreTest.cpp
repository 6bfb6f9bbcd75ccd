// The repair tool and the about box, driven as the administrator drives them: the markers cleared
// exactly as listed in the question, the movement reopened only when ticked, the releases refused,
// the companion programs started; the about box's version line and details.

#include "core/Reparo.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/screens/MenuPrincipal.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "session/T_frmLogin.h"
#include "session/T_frmReparar.h"
#include "session/T_frmSobre.h"
#include "session/T_main.h"
#include "session/tests/Apoio.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Fixture for both screens. SetUp fills the marker tables and replaces the program launcher and
// the application end with lambdas that only record, so a test can tell what would have been
// started or ended without either happening. The real functions wait in programa and encerrar
// until TearDown.
class ReparoSobreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararSessao();
        glb_operador = "ANA";
        Connection& c = testkit::db();
        // Emptied because a test below compares every row of movimento with the two inserted here.
        testkit::clearTables({"movimento"});
        c.exec("insert into senhas (operador, senha, administrador) values ('ADM', :s, 'S')",
               {{"s", acesso::hashSenha("adm")}});
        // One marker with document 0 and one with document 77, so the question's text is checked
        // in both forms.
        c.exec("insert into processo (ip, operador, processo, documento) values ('10.0.0.8', 'BIA', 'Fechamento', 0),"
               " ('10.0.0.9', 'CAIO', 'Venda', 77)");
        c.exec("insert into versao (versao) values ('1.0')");
        c.exec("insert into modistru (inc) values (1)");
        // Both branches start closed, so a test can see the reopening reach one and leave the
        // other.
        c.exec("insert into movimento (data, codigofilial, finalizado) values (curdate(), '00001', 'S'),"
               " (curdate(), '00002', 'S')");
        programa = T_main::iniciarProgramaExterno;
        T_main::iniciarProgramaExterno = [this](const QString& p, const QStringList& a) {
            // Keeps the last path segment only: the folder a program is started from does not
            // matter to these tests.
            iniciados << p.section('/', -1);
            argumentos = a;
            return true;
        };
        encerrar = T_frmLogin::encerrarAplicacao;
        T_frmLogin::encerrarAplicacao = [this] { ++encerrado; };
    }
    void TearDown() override
    {
        // The hooks are static and the lambdas capture this; left in place, they would call into a
        // destroyed fixture.
        T_main::iniciarProgramaExterno = programa;
        T_frmLogin::encerrarAplicacao = encerrar;
    }
    // Answers the release dialog: with true it logs on as ADM, the administrator SetUp inserts,
    // with false it closes the dialog as rejected. The cast is to a reference, so a dialog of
    // another type throws instead of passing unnoticed.
    static std::function<int(QDialog&)> liberacao(bool libera)
    {
        return [libera](QDialog& d) {
            auto& dlg = dynamic_cast<T_FrmLogon&>(d);
            return libera ? accesstest::liberarComo(dlg, QStringLiteral("ADM"), QStringLiteral("adm"))
                          : int(QDialog::Rejected);
        };
    }
    // One row with the counts of processo, versao and modistru, in that order: "2 1 1" after
    // SetUp, "0 0 0" once all three are cleared.
    QStringList contagens()
    {
        return testkit::linhas(testkit::db(), "select (select count(*) from processo), (select count(*) from versao),"
                                              " (select count(*) from modistru)");
    }

    QStringList iniciados;
    QStringList argumentos;
    int encerrado = 0;
    decltype(T_main::iniciarProgramaExterno) programa;
    std::function<void()> encerrar;
};

TEST_F(ReparoSobreTest, TheAdministratorClearsTheListedMarkersAndTheProgramEnds)
{
    testkit::Responder r;
    T_frmReparar f;
    testkit::mostrar(f);
    // Refused release, then "Não": nothing changes.
    r.onDialog(liberacao(false));
    testkit::clicar(f.BitBtn1);
    r.onDialog(liberacao(true));
    r.answer(false);
    testkit::clicar(f.BitBtn1);
    EXPECT_EQ(contagens(), QStringList{"2 1 1"});
    // A document of 0 is left out of its marker's line, while 77 is shown in parentheses.
    EXPECT_EQ(r.lastText(), "Confirma correção ?\r\n\r\nProcessos em andamento que serão apagados:\r\n10.0.0.8 - BIA - "
                            "Fechamento\r\n10.0.0.9 - CAIO - Venda (documento 77)");
    EXPECT_EQ(encerrado, 0);

    r.onDialog(liberacao(true));
    r.answer(true);
    testkit::clicarEm(f.chkReabrirMov);
    testkit::clicar(f.BitBtn1);
    EXPECT_EQ(contagens(), QStringList{"0 0 0"});
    // Branch 00001 now has an empty finalizado, hence the trailing blank in its row; 00002 keeps
    // its S.
    EXPECT_EQ(testkit::linhas(testkit::db(), "select codigofilial, finalizado from movimento order by codigofilial"),
              (QStringList{"00001 ", "00002 S"}));
    EXPECT_EQ(r.texts().mid(r.texts().size() - 2),
              (QStringList{"Processos corrigidos !", "Agora o sistema será encerrado !"}));
    EXPECT_EQ(encerrado, 1);
}

TEST_F(ReparoSobreTest, UntickedTheMovementStaysClosedAndAMarkerAddedAfterTheQuestionStays)
{
    Connection& c = testkit::db();
    // Read before DAVI's marker is inserted, as the screen reads the list before asking.
    // corrigirProcessos deletes only what this list holds, so a process begun in between keeps its
    // marker.
    const std::vector<reparo::Marcador> vistos = reparo::marcadores(c);
    c.exec("insert into processo (ip, operador, processo) values ('10.0.0.5', 'DAVI', 'Recebimento')");
    reparo::corrigirProcessos(c, vistos, false, "00001");
    EXPECT_EQ(testkit::linhas(c, "select operador from processo"), QStringList{"DAVI"});
    EXPECT_EQ(testkit::linhas(c, "select finalizado from movimento where codigofilial = '00001'"), QStringList{"S"});
}

TEST_F(ReparoSobreTest, TableRepairAndConnectionToolAskTheAdministratorAndStartTheirPrograms)
{
    testkit::Responder r;
    T_frmReparar f;
    testkit::mostrar(f);
    r.onDialog(liberacao(false));
    testkit::clicar(f.btEnergia);
    // A refused release must start nothing and leave the program running.
    EXPECT_TRUE(iniciados.isEmpty());
    EXPECT_EQ(encerrado, 0);
    r.onDialog(liberacao(true));
    testkit::clicar(f.btEnergia);
    EXPECT_EQ(iniciados, QStringList{"tolv-reparar"});
    EXPECT_EQ(encerrado, 1);
    // The password goes in an options file only this user reads, never on the command line.
    ASSERT_EQ(argumentos.size(), 2);
    // The first argument is the options file, the second the database.
    EXPECT_EQ(argumentos[1], glb_banco);
    QFile opcoes(argumentos[0]);
    // Masks out all but the group and other read bits, and expects neither to be set.
    EXPECT_EQ(opcoes.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    ASSERT_TRUE(opcoes.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(opcoes.readAll());
    EXPECT_TRUE(texto.startsWith("[client]\nuser=\"" + glb_usuario + "\"\npassword=\"" + glb_senha + "\"\n"))
        << texto.toStdString();
    EXPECT_FALSE(argumentos.join(' ').contains("password"));
    // The file is still there after the click, and the recording launcher runs nothing that would
    // use it, so the test deletes it.
    opcoes.remove();
    // The order counts: MySQL's client programs accept --defaults-extra-file only as the first
    // option.
    EXPECT_EQ(reparo::argumentosReparo("/tmp/o.cnf", "tolv"),
              (QStringList{"--defaults-extra-file=/tmp/o.cnf", "--auto-repair", "--databases", "tolv"}));

    T_frmReparar g;
    testkit::mostrar(g);
    r.onDialog(liberacao(true));
    testkit::escolherAba(g.PageControl1, "Gerar Arquivo de conexão");
    testkit::clicar(g.BitBtn2);
    EXPECT_EQ(iniciados.last(), "tolv-conexao");
    // Still 1 from the table repair: starting the connection tool does not end the program.
    EXPECT_EQ(encerrado, 1);
}

TEST_F(ReparoSobreTest, AboutBoxVersionLineAndDetails)
{
    glb_versao = "2.3.1";
    glb_titulo = "TOLV.net - Enterprise";
    glb_ip = "KEY42";
    testkit::Responder r;
    T_frmSobre f;
    testkit::mostrar(f);
    EXPECT_EQ(f.lblversao->text(), "versão: 2.3.1");
    EXPECT_EQ(f.windowTitle(), "Sobre o TOLV.net - Enterprise");
    // Compared with today's year, so the test does not expire with the calendar.
    EXPECT_TRUE(f.Lbldireitos->text().endsWith(QString::number(QDate::currentDate().year())));
    testkit::clicar(f.btDetalhes);
    const QStringList linhas = r.lastText().split("\r\n");
    // An assertion that stops the test, because the lines below index up to 4.
    ASSERT_EQ(linhas.size(), 5) << r.texts().join("|").toStdString();
    EXPECT_EQ(linhas[0], "Banco de dados ativo: " + glb_banco);
    // Only the label is checked here and for the computer name, since the values depend on the
    // machine.
    EXPECT_TRUE(linhas[1].startsWith("IP Local: "));
    EXPECT_EQ(linhas[2], "ID :KEY42");
    EXPECT_TRUE(linhas[3].startsWith("Nome Computador: "));
    EXPECT_TRUE(linhas[4].startsWith("Versão do banco de dados :1")) << linhas[4].toStdString();
    testkit::clicar(f.btFechar);
    EXPECT_FALSE(f.isVisible());
}

} // namespace
