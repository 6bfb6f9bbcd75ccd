/*
 * Drives three windows against the test database: the queue of release requests, the password
 * change and the blocking of branches. The tests call the windows' handlers directly, a Responder
 * answers the questions and keeps their texts, and the results are read back from the tables and
 * the widgets. The queue tests share one request posted during set-up, with its number in inc. The
 * logged operator has to be set before a window is created or shown, since his rights decide what
 * it allows.
 */
#include "AccessFixture.h"

#include "core/access/Access.h"
#include "core/access/Operadores.h"
#include "core/access/screens/T_frmBloqueioFiliais.h"
#include "core/access/screens/T_frmNovaSenha.h"
#include "core/access/screens/T_frmRestricoes.h"
#include "core/Sessao.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace accesstest;

namespace {

class FilaTest : public AccessTest {
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        // Three levels of rights: SUPER may use the release button and holds the right that the
        // request asks for, FISCAL has just the button, and CAIXA has neither.
        criarOperador(QStringLiteral("SUPER"), QStringLiteral("s"),
                      {QStringLiteral("outrestricoesbloq"), QStringLiteral("clirestricao")});
        criarOperador(QStringLiteral("FISCAL"), QStringLiteral("f"), {QStringLiteral("outrestricoesbloq")});
        criarOperador(QStringLiteral("CAIXA"), QStringLiteral("c"));
        // A request posted by the cashier's workstation.
        glb_operador = QStringLiteral("CAIXA");
        glb_ip = QStringLiteral("10.0.0.7");
        acesso::PedidoRemoto p;
        p.cliente = true;
        p.codCli = QStringLiteral("15");
        p.descCli = QStringLiteral("MARIA");
        inc = acesso::inserirRestricao(testkit::db(), sessaoAtual(), QStringLiteral("clirestricao"),
                                       QStringLiteral("Cliente com restrição: MARIA"), p);
        // From here on the address is another one, so the queue must show the address stored with
        // the request and not the current one.
        glb_ip = QStringLiteral("10.0.0.1");
    }
    int inc = 0;
};

TEST_F(FilaTest, SupervisorComODireitoLiberaEGravaAuditoria)
{
    glb_operador = QStringLiteral("SUPER");
    testkit::Responder r;
    T_frmRestricoes f;
    f.FormShow();
    EXPECT_TRUE(f.Timer1->isActive());
    ASSERT_EQ(f.pendentes(), 1);
    EXPECT_EQ(f.modelo->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nr.:"));
    EXPECT_EQ(f.modelo->data(f.modelo->index(0, 6), Qt::DisplayRole).toString(), QStringLiteral("10.0.0.7"));
    EXPECT_TRUE(f.Btliberar->isEnabled());
    ASSERT_TRUE(f.selecionar(inc));
    // The Responder has no answer prepared, so its default applies, which accepts the question.
    f.BtliberarClick();
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Libera restrição ?")}));
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.pendentes(), 0);
    QString quem;
    // 'S' marks a released request; quem receives who released it.
    EXPECT_EQ(acesso::situacaoRestricao(testkit::db(), inc, &quem), QChar('S'));
    EXPECT_EQ(quem, QStringLiteral("SUPER"));
    const DataSet a = testkit::db().select(QStringLiteral("select * from auditoria"));
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_EQ(a.field(0, "tabela").asString(), QStringLiteral("Geral"));
    EXPECT_EQ(a.field(0, "acao").asString(), QStringLiteral("Cliente com restrição: MARIA"));
    EXPECT_EQ(a.field(0, "documento").asInteger(), 15);
    EXPECT_EQ(a.field(0, "local").asString(), QStringLiteral("MARIA"));
    // The cashier who made the request stands in usuario and the supervisor who released it in
    // usuariosolicitante. Mind the column names when querying the audit.
    EXPECT_EQ(a.field(0, "usuario").asString(), QStringLiteral("CAIXA"));
    EXPECT_EQ(a.field(0, "usuariosolicitante").asString(), QStringLiteral("SUPER"));
}

TEST_F(FilaTest, SupervisorSemODireitoDoPedidoERecusado)
{
    glb_operador = QStringLiteral("FISCAL");
    testkit::Responder r;
    T_frmRestricoes f;
    f.FormShow();
    // The button is enabled for FISCAL, so the refusal comes from the second check, on the right
    // named in the request, clirestricao. It comes before the question, as the single message
    // shows, and the request stays at 'N'.
    f.selecionar(inc);
    f.BtliberarClick();
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral(
                             "Usuário inválido ou não autorizado!\rContacte o gerente ou o funcionário autorizado para "
                             "liberar esta operação.")}));
    EXPECT_EQ(acesso::situacaoRestricao(testkit::db(), inc), QChar('N'));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from auditoria")).toInt(), 0);
}

TEST_F(FilaTest, SemOutrestricoesbloqLiberarFicaDesligadoMasNegarFunciona)
{
    // Denying requires neither right: the release button is off for CAIXA, but his denial goes
    // through.
    glb_operador = QStringLiteral("CAIXA");
    testkit::Responder r;
    T_frmRestricoes f;
    f.FormShow();
    EXPECT_FALSE(f.Btliberar->isEnabled());
    f.selecionar(inc);
    // The prepared answer serves one question. The first click is declined and leaves 'N'; the
    // second gets the default yes and sets 'B', which takes the request off the list.
    r.answer(false); // "&Não" first: nothing changes
    f.BitBtn2Click();
    EXPECT_EQ(acesso::situacaoRestricao(testkit::db(), inc), QChar('N'));
    f.BitBtn2Click();
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Negar operação ?"), QStringLiteral("Negar operação ?")}));
    EXPECT_EQ(acesso::situacaoRestricao(testkit::db(), inc), QChar('B'));
    EXPECT_EQ(f.pendentes(), 0);
}

TEST_F(FilaTest, FilaVaziaNaoFazNadaEContinuaAtualizando)
{
    // With no request to act on, both buttons return without asking anything, and the timer keeps
    // running so that new requests can appear.
    testkit::clearTables({"restricoes"});
    glb_operador = QStringLiteral("SUPER");
    testkit::Responder r;
    T_frmRestricoes f;
    f.FormShow();
    f.BtliberarClick();
    f.BitBtn2Click();
    EXPECT_TRUE(r.texts().isEmpty());
    EXPECT_TRUE(f.Timer1->isActive());
}

class NovaSenhaTelaTest : public AccessTest {};

TEST_F(NovaSenhaTelaTest, MedidorEConfirmacao)
{
    criarOperador(QStringLiteral("JOAO"), QStringLiteral("velha"));
    glb_operador = QStringLiteral("JOAO");
    testkit::Responder r;
    // Set before abrir, which runs the dialog itself, so the checks have to happen inside this
    // handler. What it returns is taken as the dialog's result.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmNovaSenha&>(d);
        EXPECT_EQ(f.txtOpNovaSenha->text(), QStringLiteral("JOAO"));
        EXPECT_FALSE(f.txtOpNovaSenha->isEnabled());
        EXPECT_EQ(f.txtOpSenhaNova1->maxLength(), 8);
        // Setting the text is enough to move the meter: the label and the gauge follow nivelSenha,
        // 2 and "Baixo" for three characters.
        f.txtOpSenhaNova1->setText(QStringLiteral("abc"));
        EXPECT_EQ(f.Label3->text(), QStringLiteral("Baixo"));
        EXPECT_EQ(f.Gauge1->value(), 2);
        f.txtOpSenhaNova1->setText(QStringLiteral("abcde"));
        EXPECT_EQ(f.Label3->text(), QStringLiteral("Médio"));
        f.txtOpSenhaNova1->setText(QStringLiteral("abcdefgh"));
        EXPECT_EQ(f.Label3->text(), QStringLiteral("Bom"));
        EXPECT_EQ(f.Gauge1->value(), 8);
        f.txtSenhaAtual->setText(QStringLiteral("velha"));
        f.txtOpSenhaNova2->setText(QStringLiteral("abcdefgX"));
        // The confirmation differs in its last character. The refusal empties the new password but
        // leaves the dialog usable, so both fields are filled again and the second attempt
        // succeeds.
        f.btConfNovaSenhaClick();
        EXPECT_TRUE(f.txtOpSenhaNova1->text().isEmpty());
        f.txtOpSenhaNova1->setText(QStringLiteral("abcdefgh"));
        f.txtOpSenhaNova2->setText(QStringLiteral("abcdefgh"));
        f.btConfNovaSenhaClick();
        return f.result();
    });
    EXPECT_TRUE(T_frmNovaSenha::abrir(QStringLiteral("JOAO")));
    EXPECT_EQ(r.texts(),
              QStringList({QStringLiteral("A senha de confirmação não confere com a nova senha !\r\rTente novamente."),
                           QStringLiteral("A sua senha de 'JOAO' foi alterada com sucesso JOAO !")}));
    EXPECT_TRUE(acesso::verificarSenha(QStringLiteral("JOAO"), QStringLiteral("abcdefgh")));
}

class BloqueioTelaTest : public AccessTest {
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        // Known branches replace whatever was there. 00003 is inactive, which is what the test
        // below depends on.
        testkit::clearTables({"filiais"});
        testkit::db().exec(
            QStringLiteral("insert into filiais (codigofilial, fantasia, ativa) values "
                           "('00001', 'MATRIZ', 'S'), ('00002', 'LOJA 2', 'S'), ('00003', 'FECHADA', 'N')"));
    }
};

TEST_F(BloqueioTelaTest, ConfirmarGravaAsMarcadasEMantemFilialInativa)
{
    // The block on the inactive branch exists before the window opens, although the user will not
    // see it there.
    acesso::gravarBloqueios(testkit::db(), QStringLiteral("JOAO"), {QStringLiteral("00003")});
    testkit::Responder r;
    T_frmBloqueioFiliais f(QStringLiteral("JOAO"));
    ASSERT_EQ(f.chklistfilial->count(), 2); // the inactive branch is not listed
    EXPECT_EQ(f.chklistfilial->item(1)->text(), QStringLiteral("00002 LOJA 2"));
    ASSERT_TRUE(f.marcar(QStringLiteral("00002"), true));
    f.btConfirmarClick();
    EXPECT_FALSE(f.btConfirmar->isEnabled());
    // Confirming merges the ticked branches with the hidden block. Saving just the ticks would
    // lift the block on 00003, since gravarBloqueios replaces the whole list, and the branch would
    // be free if it became active again.
    EXPECT_EQ(acesso::filiaisBloqueadas(testkit::db(), QStringLiteral("JOAO")),
              QStringList({QStringLiteral("00002"), QStringLiteral("00003")}));
    EXPECT_EQ(f.marcadas(), QStringList({QStringLiteral("00002")}));
    // Removing all blocks reaches the hidden one too: "Todas" would still be refused if 00003 had
    // stayed.
    f.btExcluirTodasClick();
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Confirma exclusão ? ")}));
    EXPECT_TRUE(acesso::SemRestricaoFilial(QStringLiteral("Todas"), QStringLiteral("JOAO")));
    EXPECT_TRUE(f.marcadas().isEmpty());
    EXPECT_TRUE(f.btConfirmar->isEnabled());
}

} // namespace
