/*
 * Drives the operators' register and its neighbouring windows against the test database, partly by
 * calling handlers directly and partly with real keys and clicks. The operator in use is a global
 * that the tests set before building a window, since it decides what the window allows. Rights
 * ticked on the tabs stay in the window until another operator is selected or the form closes, and
 * the tests then look for them in the database. A responder answers the message boxes and records
 * their texts, so wording and order are checked as well.
 */
#include "AccessFixture.h"

#include "core/access/Access.h"
#include "core/access/Operadores.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/screens/T_frmAuditoria.h"
#include "core/access/screens/T_frmBloqueioFiliais.h"
#include "core/access/screens/T_frmNovaSenha.h"
#include "core/access/screens/T_frmRestricoes.h"
#include "core/access/screens/T_frmUsuarios.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <optional>

using namespace accesstest;

namespace {

// Each test starts with one branch, a 30-day password period and three operators. ADMIN may
// register operators and is a manager, GERENTE is only a manager, and CAIXA has neither right.
class UsuariosTelaTest : public AccessTest {
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        testkit::clearTables({"caixa", "configfinanc", "filiais", "empresas"});
        // The 30 is what the days box must show when the window opens; another test changes it to
        // 45 and reads it back.
        testkit::db().exec(QStringLiteral(
            "insert into configfinanc (codigofilial, diasparatrocasenhasoperadores) values ('00001', 30)"));
        testkit::db().exec(QStringLiteral(
            "insert into filiais (codigofilial, descricao, fantasia) values ('00001', 'Matriz', 'LOJA')"));
        criarOperador(QStringLiteral("ADMIN"), QStringLiteral("adm"),
                      {QStringLiteral("rotcadoper"), QStringLiteral("gerente")});
        criarOperador(QStringLiteral("GERENTE"), QStringLiteral("ger"), {QStringLiteral("gerente")});
        criarOperador(QStringLiteral("CAIXA"), QStringLiteral("cx"));
    }
};

TEST_F(UsuariosTelaTest, QuemNaoCadastraOperadoresNaoVeDireitosNemBotoes)
{
    // One line per operator: cadastra is expected with the right "rotcadoper", altera with
    // "gerente". GERENTE holds just the second, so he gets the change button while the rest of the
    // register stays disabled.
    struct Caso {
        const char* operador;
        bool cadastra;
        bool altera;
    };
    for (const Caso c : {Caso{"ADMIN", true, true}, Caso{"GERENTE", false, true}, Caso{"CAIXA", false, false}}) {
        SCOPED_TRACE(c.operador);
        glb_operador = QString::fromLatin1(c.operador);
        T_frmUsuarios f;
        f.FormShow();
        EXPECT_EQ(f.pgDireitos->isEnabled(), c.cadastra);
        EXPECT_EQ(f.gridUsuarios->isEnabled(), c.cadastra);
        EXPECT_EQ(f.BitNovo->isEnabled(), c.cadastra);
        EXPECT_EQ(f.BitExcluir->isEnabled(), c.cadastra);
        EXPECT_EQ(f.btDefault->isEnabled(), c.cadastra);
        EXPECT_EQ(f.btAuditoria->isEnabled(), c.cadastra);
        EXPECT_EQ(f.btCapBiometria->isEnabled(), c.cadastra);
        EXPECT_EQ(f.BitAlterar->isEnabled(), c.altera);
        // The window opens on the row of the operator in use, not on the first of the list.
        EXPECT_EQ(f.selecionado(), glb_operador);
        EXPECT_EQ(f.lblQtd->text(), QStringLiteral("3 operadores cadastrados ! "));
        EXPECT_EQ(f.rxdias->value(), 30);
        EXPECT_EQ(f.pgDireitos->count(), 12);
        EXPECT_EQ(f.pgDireitos->tabText(0), QStringLiteral("&Rotinas"));
    }
}

// Marks are pending until the form closes: the right is still missing from the database right
// after the box is ticked and is there after FormClose.
TEST_F(UsuariosTelaTest, MarcarDireitoGravaAoFechar)
{
    glb_operador = QStringLiteral("ADMIN");
    testkit::Responder r;
    {
        // The inner block destroys the window before the final checks, so they can only be reading
        // what was stored.
        T_frmUsuarios f;
        f.FormShow();
        ASSERT_TRUE(f.posicionar(QStringLiteral("CAIXA")));
        EXPECT_FALSE(f.direito(QStringLiteral("rotcaixa"))->isChecked());
        f.direito(QStringLiteral("rotcaixa"))->setChecked(true);
        f.direito(QStringLiteral("usaragenda"))->setChecked(true);
        // Ticking the box alone must not write anything yet.
        EXPECT_FALSE(acesso::temDireito(QStringLiteral("CAIXA"), QStringLiteral("rotcaixa")));
        // The password period belongs to the branch configuration, not to the operator, yet it is
        // saved by the same FormClose.
        f.rxdias->setValue(45);
        f.FormClose();
    }
    EXPECT_TRUE(acesso::temDireito(QStringLiteral("CAIXA"), QStringLiteral("rotcaixa")));
    EXPECT_TRUE(acesso::temDireito(QStringLiteral("CAIXA"), QStringLiteral("usaragenda")));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select diasparatrocasenhasoperadores from configfinanc")).toInt(),
              45);
}

// Moving to another operator is the other moment when marks are written. FormClose is not called
// here, so the stored right can only come from the second posicionar.
TEST_F(UsuariosTelaTest, TrocarDeOperadorGravaAsMarcasDoAnterior)
{
    glb_operador = QStringLiteral("ADMIN");
    T_frmUsuarios f;
    f.FormShow();
    f.posicionar(QStringLiteral("CAIXA"));
    f.direito(QStringLiteral("vendesconto"))->setChecked(true);
    f.posicionar(QStringLiteral("GERENTE"));
    EXPECT_TRUE(acesso::temDireito(QStringLiteral("CAIXA"), QStringLiteral("vendesconto")));
    // The tabs must now show GERENTE's rights; a box still ticked here would be CAIXA's mark
    // carried over to him.
    EXPECT_FALSE(f.direito(QStringLiteral("vendesconto"))->isChecked());
    EXPECT_TRUE(f.direito(QStringLiteral("gerente"))->isChecked());
}

// Walks through two refusals and a success in one opening of the panel. CAIXA is a taken name,
// then "abd" does not match "abc", and the third try passes. Just the wrong field is typed again
// each time, so the panel has to keep the others after a refusal.
TEST_F(UsuariosTelaTest, NovoOperadorPeloPainel)
{
    glb_operador = QStringLiteral("ADMIN");
    testkit::Responder r;
    T_frmUsuarios f;
    f.FormShow();
    f.BitNovoClick();
    // isVisibleTo tells whether the field would show if the window did, so the check does not
    // depend on the window being on the screen.
    EXPECT_FALSE(f.TxtSenOper->isVisibleTo(&f));
    // Novo stays disabled while the panel is open and comes back once the operator is saved.
    EXPECT_FALSE(f.BitNovo->isEnabled());
    f.txtNome->setText(QStringLiteral("CAIXA"));
    f.txtSenha->setText(QStringLiteral("abc"));
    f.txtConfSenha->setText(QStringLiteral("abc"));
    f.btConfirmaClick();
    f.txtNome->setText(QStringLiteral("PAULO"));
    f.txtConfSenha->setText(QStringLiteral("abd"));
    f.btConfirmaClick();
    f.txtConfSenha->setText(QStringLiteral("abc"));
    f.btConfirmaClick();
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Já existe operador com este nome !"),
                                      QStringLiteral("Senha não confirmada !"),
                                      QStringLiteral("Configure os acessos do novo operador: PAULO")}));
    // After saving, the list stands on the new operator, so the tabs are ready for his rights.
    EXPECT_EQ(f.selecionado(), QStringLiteral("PAULO"));
    EXPECT_FALSE(f.pnlcad->isVisibleTo(&f));
    EXPECT_TRUE(f.BitNovo->isEnabled());
    // No profile was picked: the new operator starts with no right at all, and the tabs show it.
    EXPECT_EQ(f.cboPadrao->currentText(), QStringLiteral("Nenhum acesso"));
    // Goes through all the rights columns in the database and then through all the boxes on the
    // tabs, because the two could disagree. The column name is added to a failure, since the loop
    // alone would not tell which right it was.
    for (const QString& col : acesso::colunasDireitos())
        EXPECT_FALSE(acesso::temDireito(QStringLiteral("PAULO"), col)) << col.toStdString();
    for (const auto& g : acesso::gruposDireitos())
        for (const auto& d : g.direitos)
            EXPECT_FALSE(f.direito(d.coluna)->isChecked()) << d.coluna.toStdString();
    EXPECT_TRUE(acesso::verificarSenha(QStringLiteral("PAULO"), QStringLiteral("abc")));
}

// The same registration as a person does it, with the window shown and the focus followed from
// field to field. It also covers what direct handler calls cannot: refused keys, captions and the
// mouse choice of a profile.
TEST_F(UsuariosTelaTest, NovoOperadorPeloTecladoEMouse)
{
    glb_operador = QStringLiteral("ADMIN");
    testkit::Responder r;
    T_frmUsuarios f;
    f.FormShow();
    testkit::mostrar(f);
    // The filter box has no member of its own here, so it is reached as the parent of the combo
    // inside it.
    auto* filtro = qobject_cast<QGroupBox*>(f.cboGrupoFiltro->parentWidget());
    ASSERT_NE(filtro, nullptr);
    EXPECT_EQ(filtro->title(), QStringLiteral("Filtro de Operadores"));
    testkit::clicar(f, QStringLiteral("&Novo"));
    EXPECT_EQ(testkit::focado(), f.txtNome);
    // A new operator has no current password: neither its field nor its caption shows.
    EXPECT_FALSE(f.TxtSenOper->isVisible());
    // QFormLayout keeps a caption visible when only its field is hidden, so the caption is looked
    // up through the layout and checked by itself.
    auto* campos = qobject_cast<QFormLayout*>(f.TxtSenOper->parentWidget()->layout());
    ASSERT_NE(campos, nullptr);
    EXPECT_FALSE(campos->labelForField(f.TxtSenOper)->isVisible());
    // A digit in the name is refused, and the window says why beside it; the next letter goes on.
    EXPECT_FALSE(f.lblNomeSoLetras->isVisible());
    // The letters come out in capitals and the 1 is dropped, leaving "PAU". Typing "lo" next
    // continues the same text, which gives PAULO.
    testkit::digitar(QStringLiteral("pau1"));
    EXPECT_EQ(f.txtNome->text(), QStringLiteral("PAU"));
    EXPECT_TRUE(f.lblNomeSoLetras->isVisible());
    EXPECT_EQ(f.lblNomeSoLetras->text(), QStringLiteral("O nome aceita somente letras (A a Z) e espaço."));
    testkit::digitarEnter(QStringLiteral("lo"));
    // The hint goes away with the next accepted letter.
    EXPECT_FALSE(f.lblNomeSoLetras->isVisible());
    EXPECT_EQ(testkit::focado(), f.txtSenha);
    testkit::digitarEnter(QStringLiteral("abc"));
    EXPECT_EQ(testkit::focado(), f.txtConfSenha);
    testkit::digitarEnter(QStringLiteral("abc"));
    EXPECT_EQ(testkit::focado(), f.cboGrupo);
    // The rights he starts with: none unless a profile is picked before "Confirma"; here the cashier's.
    ASSERT_TRUE(f.cboPadrao->isVisible());
    EXPECT_EQ(f.cboPadrao->currentText(), QStringLiteral("Nenhum acesso"));
    // The profile must be picked before Confirma, since the rights are stored together with the
    // new operator.
    testkit::escolherComMouse(f.cboPadrao, QStringLiteral("Caixa"));
    testkit::clicar(f, QStringLiteral("&Confirma"));
    // A single text means that no refusal came up on the way.
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Configure os acessos do novo operador: PAULO")}));
    EXPECT_FALSE(f.pnlcad->isVisible());
    EXPECT_EQ(f.selecionado(), QStringLiteral("PAULO"));
    EXPECT_TRUE(acesso::verificarSenha(QStringLiteral("PAULO"), QStringLiteral("abc")));
    EXPECT_TRUE(acesso::temDireito(QStringLiteral("PAULO"), QStringLiteral("rotcaixa")));
    EXPECT_TRUE(f.direito(QStringLiteral("rotcaixa"))->isChecked());
    // A sample of rights that the cashier profile must not give, checked both in the database and
    // on the tabs.
    for (const char* col : {"rotcadoper", "administrador", "emitirnfe", "ativabiometria"}) {
        EXPECT_FALSE(acesso::temDireito(QStringLiteral("PAULO"), QString::fromLatin1(col))) << col;
        EXPECT_FALSE(f.direito(QString::fromLatin1(col))->isChecked()) << col;
    }
    // The next new operator starts from "Nenhum acesso" again, and a change shows no profile box.
    testkit::clicar(f, QStringLiteral("&Novo"));
    EXPECT_EQ(f.cboPadrao->currentText(), QStringLiteral("Nenhum acesso"));
    // Cancelling closes the new entry first, so that the same panel can be opened for a change.
    testkit::clicar(f, QStringLiteral("&Cancelar"));
    testkit::clicar(f, QStringLiteral("&Alterar"));
    EXPECT_FALSE(f.cboPadrao->isVisible());
}

// A manager without the registration right may still open the change panel, which comes up with
// his own record.
TEST_F(UsuariosTelaTest, GerenteSemCadastroAlteraSoOsPropriosDados)
{
    glb_operador = QStringLiteral("GERENTE");
    testkit::Responder r;
    T_frmUsuarios f;
    f.FormShow();
    f.BitAlterarClick();
    EXPECT_EQ(f.txtNome->text(), QStringLiteral("GERENTE"));
    f.cboCargo->setCurrentText(QStringLiteral("Gerente"));
    f.btConfirmaAlteracaoClick();
    // A successful change is silent; a text here would be a refusal.
    EXPECT_TRUE(r.texts().isEmpty());
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select cargo from senhas where operador = 'GERENTE'")).toString(),
              QStringLiteral("Gerente"));
    // ADMIN had no position before and must still have none, which shows that the update was
    // limited to one operator.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select cargo from senhas where operador = 'ADMIN'")).toString(),
              QString());
}

// Covers the two actions that ask first. Where no answer is queued the responder lets the action
// go ahead, as with the profile and the second deletion; the first deletion is refused explicitly.
TEST_F(UsuariosTelaTest, PadraoPeloMenuEExclusaoComPergunta)
{
    glb_operador = QStringLiteral("ADMIN");
    testkit::Responder r;
    T_frmUsuarios f;
    f.FormShow();
    f.posicionar(QStringLiteral("CAIXA"));
    // The argument is the profile's name, while the question shows its longer label, "Op. de
    // Caixa".
    f.padraoClick(QStringLiteral("Caixa"));
    // The code is read after the profile was applied, because the message quotes the code the
    // operator has from now on.
    const qint64 codigo =
        testkit::db().scalar(QStringLiteral("select codigo from senhas where operador = 'CAIXA'")).toLongLong();
    ASSERT_EQ(r.texts().size(), 2);
    EXPECT_EQ(r.texts().at(0),
              QStringLiteral(
                  "Deseja realmente alterar o operador 'CAIXA' para as configurações padrões de 'Op. de Caixa' ?"));
    EXPECT_EQ(r.texts().at(1),
              QStringLiteral("Atualizado com sucesso !\r\nAgora o código de acesso para 'CAIXA' é '%1'").arg(codigo));
    EXPECT_TRUE(f.direito(QStringLiteral("rotcaixa"))->isChecked());
    // Drops the two texts of the profile change so that the deletion question can be compared
    // alone.
    r.clear();
    r.answer(false);
    f.BitExcluirClick();
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Deseja realmente excluir o operador CAIXA ?")}));
    EXPECT_TRUE(acesso::operadorExiste(testkit::db(), QStringLiteral("CAIXA")));
    // Puts the list back on CAIXA before the second try, which this time is carried out.
    f.posicionar(QStringLiteral("CAIXA"));
    f.BitExcluirClick();
    EXPECT_FALSE(acesso::operadorExiste(testkit::db(), QStringLiteral("CAIXA")));
    // Three operators less the deleted one; the caption has to follow the deletion.
    EXPECT_EQ(f.lblQtd->text(), QStringLiteral("2 operadores cadastrados ! "));
}

// Blocking branches makes sense only for an operator who reaches all of them. CAIXA is tied to
// branch 00001 and gets the explanation with no dialog; GERENTE has no such tie and the dialog
// opens.
TEST_F(UsuariosTelaTest, RestringirFiliaisSoParaQuemAcessaTodas)
{
    glb_operador = QStringLiteral("ADMIN");
    testkit::db().exec(QStringLiteral("update senhas set filialacesso = '00001' where operador = 'CAIXA'"));
    testkit::Responder r;
    T_frmUsuarios f;
    f.FormShow();
    f.posicionar(QStringLiteral("CAIXA"));
    f.btnBloqueioClick();
    EXPECT_EQ(r.texts(),
              QStringList({QStringLiteral("Opção somente para o operador com acesso a todas as filiais\r\n para "
                                          "adicionar as filiais as quais ele não pode ter acesso !")}));
    EXPECT_EQ(r.dialogCount(), 0);
    f.posicionar(QStringLiteral("GERENTE"));
    f.btnBloqueioClick();
    EXPECT_EQ(r.dialogCount(), 1);
}

TEST_F(UsuariosTelaTest, CapturarBiometriaGravaOModeloDoLeitorOuMostraOErro)
{
    // The reader is the program's (a hook); each case is what it gives for the enrolment. The operator is
    // picked with the mouse in the list and the button clicked. Without a reader installed the register
    // reports the reader's "no reader" code both as the start-up error and as the enrolment's.
    glb_operador = QStringLiteral("ADMIN");
    // capturarDigital gives access to one hook shared by all windows of this class. The copy taken
    // here is the default without a reader, used by one case below and put back at the end so that
    // later tests are not affected.
    const auto anterior = T_frmUsuarios::capturarDigital();
    // An empty gravado means that nothing may be stored. The messages are listed in the order in
    // which they must appear.
    struct Caso {
        const char* nome;
        std::optional<acesso::CapturaDigital> leitor; // none: the register's own default
        bool excluidoAntes;                           // another workstation deletes the operator meanwhile
        QStringList mensagens;
        QString gravado;
    };
    const QString ok = QStringLiteral("Cadastro biométrico efetuado com sucesso !");
    // A capture holds the start-up error, the enrolment error and the template, with 0 for no
    // error. {104, 0, "QUJD"} warns about the start-up with [104] and still stores the template,
    // while {0, 319, {}} gives just the enrolment error and stores nothing.
    const Caso casos[] = {
        {"cadastrado", acesso::CapturaDigital{0, 0, QStringLiteral("TW9kZWxv")}, false, {ok},
         QStringLiteral("TW9kZWxv")},
        {"leitor abriu com erro e cadastrou", acesso::CapturaDigital{104, 0, QStringLiteral("QUJD")}, false,
         {QStringLiteral("Inicialização da biometria com erro, verifique ! [104]"), ok}, QStringLiteral("QUJD")},
        {"cadastro cancelado", acesso::CapturaDigital{0, 319, {}}, false,
         {QStringLiteral(" Erro ao cadastrar biometria ! [319]")}, {}},
        {"sem leitor", std::nullopt, false,
         {QStringLiteral("Inicialização da biometria com erro, verifique ! [1]"),
          QStringLiteral(" Erro ao cadastrar biometria ! [1]")},
         {}},
        {"operador excluído", acesso::CapturaDigital{0, 0, QStringLiteral("QUJD")}, true,
         {QStringLiteral(" Erro ao cadastrar biometria ! [Operador não encontrado]")}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears what the previous case stored, so that the count further down speaks for this
        // case alone.
        testkit::db().exec(QStringLiteral("update senhas set biometria = null"));
        QStringList pedidos;
        // The hook keeps references to pedidos and to the case, so it must not be called after
        // this turn of the loop ends. The next turn, or the line after the loop, replaces it.
        if (c.leitor)
            T_frmUsuarios::capturarDigital() = [&](const QString& operador) {
                pedidos << operador;
                // The deletion happens after the operator was picked and before his template is
                // saved. The save then finds no row for him and has to report it.
                if (c.excluidoAntes)
                    testkit::db().exec(QStringLiteral("delete from senhas where operador = 'CAIXA'"));
                return *c.leitor;
            };
        else
            T_frmUsuarios::capturarDigital() = anterior;
        testkit::Responder r;
        T_frmUsuarios f;
        f.FormShow();
        testkit::mostrar(f);
        // The row is searched by name, since the click needs a position and the test does not rely
        // on the order of the list. The window must be shown already, because visualRect needs a
        // laid-out grid.
        int linha = -1;
        for (int i = 0; i < f.modelo->rowCount(); ++i)
            if (f.modelo->dataSet().field(i, "operador").asString() == QLatin1String("CAIXA"))
                linha = i;
        ASSERT_GE(linha, 0);
        QTest::mouseClick(f.gridUsuarios->viewport(), Qt::LeftButton, {},
                          f.gridUsuarios->visualRect(f.modelo->index(linha, 0)).center());
        ASSERT_EQ(f.selecionado(), QStringLiteral("CAIXA"));
        testkit::clicar(f, QStringLiteral("Capturar Biometria"));
        EXPECT_EQ(r.texts(), c.mensagens);
        // With a reader installed it must be asked exactly once, for the operator clicked in the
        // list. The default hook does not fill pedidos, so that case is left out.
        if (c.leitor) {
            EXPECT_EQ(pedidos, QStringList({QStringLiteral("CAIXA")}));
        }
        // Counts over the whole table, so a template written to another operator would be noticed
        // too.
        EXPECT_EQ(testkit::db()
                      .scalar(QStringLiteral("select count(*) from senhas where biometria is not null"))
                      .toInt(),
                  c.gravado.isEmpty() ? 0 : 1);
        if (!c.gravado.isEmpty()) {
            EXPECT_EQ(testkit::db()
                          .scalar(QStringLiteral("select biometria from senhas where operador = 'CAIXA'"))
                          .toString(),
                      c.gravado);
        }
        // Puts the deleted operator back, so that a case added after this one still finds CAIXA in
        // the list.
        if (c.excluidoAntes)
            criarOperador(QStringLiteral("CAIXA"), QStringLiteral("cx"));
    }
    T_frmUsuarios::capturarDigital() = anterior;
}

TEST_F(UsuariosTelaTest, AsJanelasCabemNumaTelaDe1280x800)
{
    // Each window with its title bar fits the screen: at most 1280 wide, 800 tall. The operators'
    // register is measured with its editing panel open too ("Novo", clicked).
    glb_operador = QStringLiteral("ADMIN");
    testkit::Responder r;
    // The limit of 760 leaves 40 of the 800 pixels for the title bar. The minimum size hint is
    // checked as well, since a window may be given a small size while its layout asks for more
    // room.
    auto cabe = [](QWidget& w, const char* nome) {
        SCOPED_TRACE(nome);
        EXPECT_LE(w.width(), 1280);
        EXPECT_LE(w.height(), 760);
        EXPECT_LE(w.minimumSizeHint().width(), 1280);
        EXPECT_LE(w.minimumSizeHint().height(), 760);
    };
    T_frmUsuarios f;
    f.FormShow();
    testkit::mostrar(f);
    cabe(f, "T_frmUsuarios");
    // Taken before the panel opens, to be compared with the height afterwards.
    const int alturaAntes = f.height();
    testkit::clicar(f, QStringLiteral("&Novo"));
    ASSERT_TRUE(f.pnlcad->isVisible());
    cabe(f, "T_frmUsuarios com o painel");
    // The panel takes its room inside the window, which keeps its place and size on the screen.
    EXPECT_EQ(f.height(), alturaAntes);
    // Out of the way before the other windows are shown and measured one at a time.
    f.hide();
    T_FrmLogon logon;
    T_frmAuditoria auditoria;
    T_frmBloqueioFiliais bloqueio(QStringLiteral("CAIXA"));
    T_frmNovaSenha novaSenha;
    T_frmRestricoes restricoes;
    // Holds pointers to the windows above, which live until the test ends. The name goes into the
    // trace, so a failure says which window is too big.
    const std::pair<QWidget*, const char*> outras[] = {{&logon, "T_FrmLogon"},
                                                       {&auditoria, "T_frmAuditoria"},
                                                       {&bloqueio, "T_frmBloqueioFiliais"},
                                                       {&novaSenha, "T_frmNovaSenha"},
                                                       {&restricoes, "T_frmRestricoes"}};
    for (const auto& [w, nome] : outras) {
        testkit::mostrar(*w);
        cabe(*w, nome);
        w->hide();
    }
}

} // namespace
