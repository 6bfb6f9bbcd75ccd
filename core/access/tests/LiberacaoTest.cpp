/*
 * Checks the release of a restricted operation by a second person, at the same terminal or from
 * another one. pedirLiberacao opens the T_FrmLogon dialog and blocks until it closes, so each test
 * puts its steps in a Responder handler set beforehand. When a PedidoRemoto is passed, the dialog
 * also queues a row in restricoes, which another connection can release or refuse while
 * Timer1Timer polls for the answer. The outcome is left in glb_liberado and glb_operadorLiberacao,
 * and the tests compare the auditoria table to see that a release is recorded and a refusal is
 * not.
 */
#include "AccessFixture.h"

#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "platform/testkit/Usuario.h"

#include <QLabel>
#include <QLineEdit>

using namespace accesstest;

namespace {

const QString kNaoAutorizado = QStringLiteral(
    "Usuário inválido ou não autorizado!\rContacte o gerente ou o funcionário autorizado para liberar esta operação.");

// CAIXA is the operator at work and has no rights. SUPER holds vendesconto and clirestricao, while
// GERENTE holds only gerente, so he serves as a valid user with the wrong right.
class LiberacaoTest : public AccessTest {
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        criarOperador(QStringLiteral("CAIXA"), QStringLiteral("cx1"));
        supervisor = criarOperador(QStringLiteral("SUPER"), QStringLiteral("sup123"),
                                   {QStringLiteral("vendesconto"), QStringLiteral("clirestricao")});
        criarOperador(QStringLiteral("GERENTE"), QStringLiteral("ger"), {QStringLiteral("gerente")});
        glb_operador = QStringLiteral("CAIXA");
    }

    // Sorted by id so that row 0 is the oldest entry. Several tests use only the count, to show
    // that nothing was recorded.
    DataSet auditoria() { return testkit::db().select(QStringLiteral("select * from auditoria order by id")); }

    // The number of SUPER's record, which can be typed in the dialog in place of the name.
    qint64 supervisor = 0;
};

TEST_F(LiberacaoTest, SemDireitoRecusaEDepoisSupervisorLibera)
{
    testkit::Responder r;
    r.onDialog([&](QDialog& d) {
        auto& dlg = dynamic_cast<T_FrmLogon&>(d);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Senha de liberação"));
        EXPECT_EQ(dlg.lblRestricao->text(), QStringLiteral("Desconto acima do limite"));
        // The handler runs while pedirLiberacao is still waiting, so these are the values set
        // before an answer: not released, and the current operator as the releasing one.
        EXPECT_EQ(glb_liberado, QStringLiteral("N"));
        EXPECT_EQ(glb_operadorLiberacao, QStringLiteral("CAIXA"));
        // The cashier's own password: he lacks the right.
        EXPECT_EQ(liberarComo(d, QStringLiteral("CAIXA"), QStringLiteral("cx1")), 0);
        // The manager holds another right, not this one.
        EXPECT_EQ(liberarComo(d, QStringLiteral("GERENTE"), QStringLiteral("ger")), 0);
        // The supervisor with a wrong password.
        EXPECT_EQ(liberarComo(d, QStringLiteral("SUPER"), QStringLiteral("errada")), 0);
        // A refusal empties the password but leaves the dialog open, which is why several attempts
        // fit in one handler.
        EXPECT_TRUE(dlg.TxtSenha->text().isEmpty());
        return liberarComo(d, QStringLiteral("SUPER"), QStringLiteral("sup123"));
    });
    EXPECT_TRUE(acesso::pedirLiberacao(QStringLiteral("vendesconto"), QStringLiteral("Desconto acima do limite")));
    // Each of the three failed attempts gives the same text, whether the right or the password was
    // wrong. The successful one adds none.
    EXPECT_EQ(r.texts(), QStringList({kNaoAutorizado, kNaoAutorizado, kNaoAutorizado}));
    EXPECT_EQ(r.messages().front().tipo, QChar('C'));
    EXPECT_EQ(glb_campoLiberacao, QStringLiteral("vendesconto"));
    EXPECT_EQ(glb_liberado, QStringLiteral("S"));
    EXPECT_EQ(glb_operadorLiberacao, QStringLiteral("SUPER"));

    const DataSet a = auditoria();
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_EQ(a.field(0, "tabela").asString(), QStringLiteral("Geral"));
    EXPECT_EQ(a.field(0, "acao").asString(), QStringLiteral("Desconto acima do limite"));
    // usuario is the operator who needed the release, and usuariosolicitante the one who gave it.
    EXPECT_EQ(a.field(0, "usuario").asString(), QStringLiteral("CAIXA"));
    EXPECT_EQ(a.field(0, "usuariosolicitante").asString(), QStringLiteral("SUPER"));
    EXPECT_EQ(a.field(0, "codigofilial").asString(), QStringLiteral("00001"));
}

TEST_F(LiberacaoTest, SupervisorLiberaPeloTeclado)
{
    testkit::Responder r;
    r.onDialog([&](QDialog& d) {
        // The window has to be shown first, as keyboard focus exists only in a visible window.
        // Enter then walks from the name to the password and on to the button, and Return on the
        // button confirms.
        testkit::mostrar(d);
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtUsuario"));
        testkit::digitarEnter(QStringLiteral("SUPER"));
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("TxtSenha"));
        testkit::digitarEnter(QStringLiteral("sup123"));
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("BitBtn1"));
        testkit::tecla(Qt::Key_Return);
        return d.result();
    });
    EXPECT_TRUE(acesso::pedirLiberacao(QStringLiteral("vendesconto"), QStringLiteral("Desconto acima do limite")));
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
    EXPECT_EQ(glb_operadorLiberacao, QStringLiteral("SUPER"));
}

TEST_F(LiberacaoTest, CancelarRecusaSemAuditoria)
{
    testkit::Responder r;
    r.onDialog([&](QDialog& d) {
        dynamic_cast<T_FrmLogon&>(d).BitBtn2Click();
        return d.result();
    });
    EXPECT_FALSE(acesso::pedirLiberacao(QStringLiteral("vendesconto"), QStringLiteral("Desconto")));
    EXPECT_EQ(glb_liberado, QStringLiteral("N"));
    // Only a release is recorded, so a cancelled dialog leaves no row.
    EXPECT_EQ(auditoria().recordCount(), 0);
}

TEST_F(LiberacaoTest, SemColunaQualquerSenhaValidaLiberaEOCodigoViraNome)
{
    testkit::Responder r;
    r.onDialog([&](QDialog& d) {
        auto& dlg = dynamic_cast<T_FrmLogon&>(d);
        dlg.txtUsuario->setText(QString::number(supervisor));
        // setText does not move the focus, so the exit handler is called by hand. It replaces the
        // typed number with the operator's name.
        dlg.txtUsuarioExit();
        EXPECT_EQ(dlg.txtUsuario->text(), QStringLiteral("SUPER"));
        dlg.TxtSenha->setText(QStringLiteral("sup123"));
        dlg.BitBtn1Click();
        return dlg.result();
    });
    // An empty column asks for no particular right: a known user with the correct password is
    // enough.
    EXPECT_TRUE(acesso::pedirLiberacao(QString(), QStringLiteral("Outra empresa")));
    EXPECT_EQ(glb_operadorLiberacao, QStringLiteral("SUPER"));
}

TEST_F(LiberacaoTest, UsuarioDesconhecidoAvisaAoSairDoCampo)
{
    testkit::Responder r;
    r.onDialog([&](QDialog& d) {
        auto& dlg = dynamic_cast<T_FrmLogon&>(d);
        dlg.txtUsuario->setText(QStringLiteral("FULANO"));
        // The warning comes on leaving the field, before a password is tried.
        dlg.txtUsuarioExit();
        dlg.BitBtn2Click();
        return dlg.result();
    });
    EXPECT_FALSE(acesso::pedirLiberacao(QString(), QStringLiteral("x")));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Usuário 'FULANO' não encontrado!")}));
}

TEST_F(LiberacaoTest, ColunaDesconhecidaEErroDePrograma)
{
    // The column name is checked against the rights list and the call throws, so no dialog handler
    // is needed.
    EXPECT_THROW(acesso::pedirLiberacao(QStringLiteral("senha"), QStringLiteral("x")), std::invalid_argument);
}

// A second workstation: its own connection, its own workstation key, its own operator.
class SegundoTerminal {
public:
    // The member initializer has already built conexao when this body runs, although it is
    // declared below.
    SegundoTerminal() { conexao.setSettings(testkit::databaseSettings()); }
    Connection conexao{QStringLiteral("terminal2")};
};

TEST_F(LiberacaoTest, PedidoRemotoLiberadoDeOutroTerminal)
{
    testkit::Responder r;
    SegundoTerminal t2;
    acesso::PedidoRemoto p;
    p.cliente = true;
    // The client code is text here but ends up as a number: 77 in codigocliente of the queue and
    // in documento of the audit row.
    p.codCli = QStringLiteral("77");
    p.descCli = QStringLiteral("JOSE DA SILVA");
    p.documento = 1234;
    r.onDialog([&](QDialog& d) {
        auto& dlg = dynamic_cast<T_FrmLogon&>(d);
        // The key of the queued row. The other terminal answers by this number, and the dialog
        // polls the same one.
        const int inc = dlg.restricaoInc();
        EXPECT_GT(inc, 0);
        // The supervisor's queue sees the request.
        DataSet fila = acesso::restricoesPendentes(t2.conexao);
        EXPECT_EQ(fila.recordCount(), 1);
        EXPECT_EQ(fila.field(0, "inc").asInteger(), inc);
        EXPECT_EQ(fila.field(0, "operador").asString(), QStringLiteral("CAIXA"));
        EXPECT_EQ(fila.field(0, "ip").asString(), QStringLiteral("10.0.0.1"));
        EXPECT_EQ(fila.field(0, "descricao").asString(), QStringLiteral("Cliente com restrição: JOSE DA SILVA"));
        EXPECT_EQ(fila.field(0, "codigocliente").asInteger(), 77);
        EXPECT_EQ(fila.field(0, "nome").asString(), QStringLiteral("JOSE DA SILVA"));
        // The request names no product, and the column then reads as the text "null".
        EXPECT_EQ(fila.field(0, "produto").asString(), QStringLiteral("null"));
        EXPECT_EQ(fila.field(0, "documento").asInteger(), 1234);
        EXPECT_EQ(fila.field(0, "camporestricao").asString(), QStringLiteral("clirestricao"));
        // Nothing yet: the dialog keeps waiting.
        dlg.Timer1Timer();
        // Timer1Timer is called directly to run one poll without waiting for the interval. A
        // result of 0 means that the dialog has not been closed.
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_TRUE(dlg.Timer1->isActive());
        // This only answers the row in the queue. The dialog learns of it at the next poll, which
        // closes it as released.
        EXPECT_EQ(acesso::liberarRestricao(t2.conexao, inc, QStringLiteral("SUPER")), acesso::RespostaRestricao::Feita);
        dlg.Timer1Timer();
        return dlg.result();
    });
    EXPECT_TRUE(acesso::pedirLiberacao(QStringLiteral("clirestricao"),
                                       QStringLiteral("Cliente com restrição: JOSE DA SILVA"), p));
    EXPECT_EQ(glb_liberado, QStringLiteral("S"));
    EXPECT_EQ(glb_operadorLiberacao, QStringLiteral("SUPER"));
    // The answered request is removed, so the queue does not fill with old rows.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from restricoes")).toInt(), 0);

    const DataSet a = auditoria();
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_EQ(a.field(0, "tabela").asString(), QStringLiteral("Geral"));
    EXPECT_EQ(a.field(0, "acao").asString(), QStringLiteral("Cliente com restrição: JOSE DA SILVA"));
    // The audit row keeps the client code 77 here, not the document number 1234 of the request.
    EXPECT_EQ(a.field(0, "documento").asInteger(), 77);
    EXPECT_EQ(a.field(0, "local").asString(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(a.field(0, "usuario").asString(), QStringLiteral("CAIXA"));
    EXPECT_EQ(a.field(0, "usuariosolicitante").asString(), QStringLiteral("SUPER"));
}

TEST_F(LiberacaoTest, PedidoRemotoNegadoDeOutroTerminal)
{
    testkit::Responder r;
    SegundoTerminal t2;
    r.onDialog([&](QDialog& d) {
        auto& dlg = dynamic_cast<T_FrmLogon&>(d);
        // The first answer wins: once the row is refused, the later release gets JaRespondida and
        // the dialog still reads a refusal.
        EXPECT_EQ(acesso::negarRestricao(t2.conexao, dlg.restricaoInc(), QStringLiteral("SUPER")),
                  acesso::RespostaRestricao::Feita);
        // A late release of the refused request changes nothing.
        EXPECT_EQ(acesso::liberarRestricao(t2.conexao, dlg.restricaoInc(), QStringLiteral("SUPER")),
                  acesso::RespostaRestricao::JaRespondida);
        dlg.Timer1Timer();
        return dlg.result();
    });
    // A default PedidoRemoto is enough to queue the request; without that argument the dialog
    // works only locally.
    EXPECT_FALSE(
        acesso::pedirLiberacao(QStringLiteral("vendesconto"), QStringLiteral("Desconto"), acesso::PedidoRemoto{}));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Transação não autorizada.")}));
    EXPECT_EQ(r.messages().front().tipo, QChar('I'));
    EXPECT_EQ(glb_liberado, QStringLiteral("N"));
    EXPECT_EQ(auditoria().recordCount(), 0);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from restricoes")).toInt(), 0);
}

TEST_F(LiberacaoTest, SupervisorSemODireitoDoPedidoNaoLibera)
{
    testkit::Responder r;
    SegundoTerminal t2;
    r.onDialog([&](QDialog& d) {
        auto& dlg = dynamic_cast<T_FrmLogon&>(d);
        // GERENTE lacks vendesconto, the column stored with the request. The row stays at 'N',
        // still pending, so the next poll does not close the dialog and someone with the right
        // could still answer.
        EXPECT_EQ(acesso::liberarRestricao(t2.conexao, dlg.restricaoInc(), QStringLiteral("GERENTE")),
                  acesso::RespostaRestricao::SemDireito);
        EXPECT_EQ(acesso::situacaoRestricao(t2.conexao, dlg.restricaoInc()), QChar('N'));
        dlg.Timer1Timer();
        EXPECT_EQ(dlg.result(), 0);
        dlg.BitBtn2Click(); // the operator gives up: the request leaves the queue
        return dlg.result();
    });
    EXPECT_FALSE(
        acesso::pedirLiberacao(QStringLiteral("vendesconto"), QStringLiteral("Desconto"), acesso::PedidoRemoto{}));
    EXPECT_EQ(acesso::restricoesPendentes(t2.conexao).recordCount(), 0);
    EXPECT_EQ(auditoria().recordCount(), 0);
}

TEST_F(LiberacaoTest, AEsperaOlhaSoOProprioPedido)
{
    // An older answered request of the same operator must not release this one.
    testkit::db().exec(
        QStringLiteral("insert into restricoes (operador, liberada, descricao) values ('CAIXA', 'S', 'velho')"));
    testkit::Responder r;
    r.onDialog([&](QDialog& d) {
        auto& dlg = dynamic_cast<T_FrmLogon&>(d);
        // The older row has the same operator and is already at 'S'. A poll that searched by
        // operator instead of by the request's own number would release this dialog.
        dlg.Timer1Timer();
        EXPECT_EQ(dlg.result(), 0);
        dlg.BitBtn2Click();
        return dlg.result();
    });
    EXPECT_FALSE(
        acesso::pedirLiberacao(QStringLiteral("vendesconto"), QStringLiteral("Desconto"), acesso::PedidoRemoto{}));
    // Only the dialog's own request was withdrawn.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from restricoes")).toInt(), 1);
}

TEST_F(LiberacaoTest, PedidoComColunaEstranhaNuncaELiberado)
{
    // The row is inserted directly because pedirLiberacao throws for the column "senha". A row
    // that reaches the table some other way is answered with SemDireito and stays pending.
    SegundoTerminal t2;
    testkit::db().exec(QStringLiteral(
        "insert into restricoes (operador, liberada, descricao, camporestricao) values ('CAIXA', 'N', 'x', 'senha')"));
    // The highest key belongs to the row just inserted.
    const int inc = testkit::db().scalar(QStringLiteral("select max(inc) from restricoes")).toInt();
    EXPECT_EQ(acesso::liberarRestricao(t2.conexao, inc, QStringLiteral("SUPER")),
              acesso::RespostaRestricao::SemDireito);
    EXPECT_EQ(acesso::situacaoRestricao(t2.conexao, inc), QChar('N'));
}

} // namespace

namespace {

TEST_F(LiberacaoTest, SenhaLongaDoLoginTambemLibera)
{
    // The password has 13 characters. It is stored through criarOperador and typed in full in the
    // dialog, so shortening it on one side only would refuse the release.
    criarOperador(QStringLiteral("ADMIN"), QStringLiteral("senha-de-doze"), {QStringLiteral("vendesconto")});
    testkit::Responder r;
    r.onDialog([&](QDialog& d) { return liberarComo(d, QStringLiteral("ADMIN"), QStringLiteral("senha-de-doze")); });
    EXPECT_TRUE(acesso::pedirLiberacao(QStringLiteral("vendesconto"), QStringLiteral("Desconto")));
    EXPECT_EQ(glb_operadorLiberacao, QStringLiteral("ADMIN"));
}

} // namespace
