// The board tab driven as the operator drives it: keys to the focused field and clicks.
#include "services/tests/OficinaTestBase.h"

#include "platform/ui/DataSetModel.h"
#include "services/screens/AbaGerencia.h"
#include "services/screens/T_FrmServico.h"
#include "services/screens/T_frmGP.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

namespace oficinatest {

using testkit::clicar;
using testkit::clicarEm;
using testkit::digitar;
using testkit::tecla;

// Fixture for the board tab of T_FrmServico. SetUp leaves three service orders, and each test
// opens the real form, acts through keys and clicks, then checks three things that must agree: the
// widgets, the messages that responder recorded and the gerenciaservicos rows read back by
// quadro(). Typed text goes to whatever holds the focus, so the focus checks are what tie a failed
// step to its field.
class AbaGerenciaTest : public OficinaTest {
public:
    void SetUp() override
    {
        // The base SetUp goes first, because everything below already uses the test connection and
        // sessao(). The form is built later, inside each test, so it opens on the rights and
        // drivers prepared here.
        OficinaTest::SetUp();
        Connection& c = testkit::db();
        // Emptied so that the driver inserted next is the only one and must be item 0 of the combo
        // box.
        c.exec(QStringLiteral("delete from funcionarios"));
        c.exec(QStringLiteral("insert into funcionarios (nome, codigofilial) values ('PEDRO ALVARES CABRAL', '00001')"));
        // Without this right the tab shows only its notice, as the last test checks.
        c.exec(QStringLiteral("update senhas set gerenciaos='S' where operador='ANA'"));
        for (int i = 0; i < 3; ++i)
            ordens.push_back(oficina::criarDocumento(c, sessao(), oficina::Tipo::Servico, QDate(2026, 12, 14)));
        c.exec(QStringLiteral("update servicomaster set nomecliente='MARIA SILVA' where numero=:n"),
               {{QStringLiteral("n"), ordens[1]}});
        // Closed directly in the table: index 2 is the order that the entry panel must refuse.
        c.exec(QStringLiteral("update servicomaster set situacao=1 where numero=:n"), {{QStringLiteral("n"), ordens[2]}});
    }

    // "Incluir", then the fields by keys: order number, customer, vehicle, driver, status, date as it
    // stands (today) and the slot; then "OK".
    void incluir(T_FrmServico& f, int os, const QString& cliente, const QString& status, const QString& hora)
    {
        AbaGerencia* g = f.abaGerencia;
        clicar(g->btnIncluir);
        // digitar and tecla take no widget, so a changed tab order would put the text in the wrong
        // field; these checks show at which stop that happened.
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtOS"));
        digitar(QString::number(os));
        tecla(Qt::Key_Tab);
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtCliente"));
        digitar(cliente);
        tecla(Qt::Key_Tab);
        digitar(QStringLiteral("gol 1.0"));
        tecla(Qt::Key_Tab);
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboMotorista"));
        // The list shows the name cut to ten characters: PEDRO ALVARES CABRAL becomes PEDRO ALVA,
        // which is also what the board stores.
        EXPECT_EQ(g->cboMotorista->itemText(0), QStringLiteral("PEDRO ALVA"));
        digitar(QStringLiteral("pedro"));
        tecla(Qt::Key_Tab);
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboStatus"));
        EXPECT_EQ(g->cboStatus->count(), 4);
        digitar(status);
        tecla(Qt::Key_Tab);
        // The status decides where Tab lands, and both branches must end in cboHora, or the slot
        // would be typed into a date field.
        if (testkit::nomeFocado() == QLatin1String("dtPrevisao"))
            tecla(Qt::Key_Return); // the date as it stands: today
        else
            clicarEm(g->cboHora); // a finished status took the focus to its finishing date
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboHora"));
        digitar(hora);
        // The questions come up during this click. Answers must be queued before the call; with
        // none queued, the questions are taken as accepted and the row is written.
        clicar(g->btnOK);
    }

    // One string per board row in order of insertion, so index 0 is the first row included.
    // concat_ws skips nulls, hence the ifnull on the finishing date, which keeps the later columns
    // in place. An open row ends in "-|" because its finishing time is an empty string and not
    // null.
    QStringList quadro() const
    {
        return linhas(QStringLiteral("select concat_ws('|', os, cliente, motor, motorista, status, dataentrega, horaentrega, "
                                     "situacao, ifnull(datafinalizacao, '-'), horafinalizacao) from gerenciaservicos "
                                     "order by id"));
    }
    QString os(int i) const { return QString::number(ordens[size_t(i)]); }

    // Numbers as the database gave them: 0 is open, 1 is open with the customer MARIA SILVA, 2 is
    // closed.
    std::vector<int> ordens;
};

// One continuous story: each step works on the rows left by the one before, so the steps cannot be
// reordered. The responder is cleared before the steps that compare messages, to leave only their
// own.
TEST_F(AbaGerenciaTest, DuasOrdensNoMesmoHorarioUmaFinalizadaNoQuadroEOutraExcluida)
{
    T_FrmServico f;
    testkit::mostrar(f);
    testkit::escolherAba(f.paginas, QStringLiteral("Gerência de OS's"));
    AbaGerencia* g = f.abaGerencia;
    ASSERT_TRUE(g->pnlGrid->isVisible());
    EXPECT_FALSE(g->lblSemAcesso->isVisible());
    EXPECT_FALSE(g->pnlEntrada->isVisible());

    // The first order in the 09:00 slot: only the confirmation is asked.
    incluir(f, ordens[0], QStringLiteral("joao"), QStringLiteral("entrega"), QStringLiteral("09:00"));
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Confirma dados?")});
    EXPECT_FALSE(g->pnlEntrada->isVisible());
    // Typed in lower case and stored in upper case; the date is the test clock's day, and 0 is the
    // situacao of a row not yet finished.
    EXPECT_EQ(quadro(), QStringList{os(0) + "|JOAO|GOL 1.0|PEDRO ALVA|ENTREGA|2026-12-14|09:00|0|-|"});
    EXPECT_EQ(g->modelo->rowCount(), 1);

    // The second one in the same slot: the continuation question, answered Sim.
    responder->clear();
    incluir(f, ordens[1], QStringLiteral("maria"), QStringLiteral("em execução"), QStringLiteral("09:00"));
    EXPECT_EQ(responder->texts(),
              (QStringList{QStringLiteral("Confirma dados?"),
                           QStringLiteral("Já existe um serviço com previsão de entrega para esta data e horário!\n\r"
                                          "Deseja continuar?")}));
    EXPECT_EQ(quadro().size(), 2);
    EXPECT_EQ(quadro()[1], os(1) + "|MARIA|GOL 1.0|PEDRO ALVA|EM EXECUÇÃO|2026-12-14|09:00|0|-|");

    // A third one answered Não: the "Cancelar" question, nothing written.
    responder->clear();
    // Answers are used in the order of the questions: Sim to the confirmation, Não to the occupied
    // slot, Sim to the cancelling.
    responder->answer(true);
    responder->answer(false);
    responder->answer(true);
    incluir(f, ordens[1], QStringLiteral("ze"), QStringLiteral("entrega"), QStringLiteral("09:00"));
    EXPECT_EQ(responder->texts().last(), QStringLiteral("Deseja cancelar?"));
    EXPECT_EQ(quadro().size(), 2);

    // A new row cannot start finished.
    responder->clear();
    // The 10:00 slot is free, so the occupied-slot question cannot come up and the refusal can
    // only be due to the status.
    incluir(f, ordens[1], QStringLiteral("ze"), QStringLiteral("finalizada"), QStringLiteral("10:00"));
    EXPECT_EQ(responder->texts().last(), QStringLiteral("Você não pode incluir uma OS como finalizada."));
    EXPECT_EQ(quadro().size(), 2);

    // "Alterar" on the first row: finished, with the finishing date and the clock's time.
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("gridGerencia"));
    // "Alterar" works on the grid's current row, and Home makes that the first order's row.
    tecla(Qt::Key_Home);
    clicar(g->btnAlterar);
    EXPECT_EQ(g->txtOS->text(), os(0));
    EXPECT_EQ(g->txtCliente->text(), QStringLiteral("JOAO"));
    EXPECT_EQ(g->cboHora->currentText(), QStringLiteral("09:00"));
    EXPECT_FALSE(g->dtFinalizacao->isVisible());
    clicarEm(g->cboStatus);
    // The combo already holds ENTREGA; selecting it all makes the typed status replace the text
    // instead of being added to it.
    g->cboStatus->lineEdit()->selectAll();
    digitar(QStringLiteral("finalizada"));
    tecla(Qt::Key_Tab);
    EXPECT_TRUE(g->dtFinalizacao->isVisible());
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("dtFinalizacao"));
    // The finishing time is proposed from the clock, 10:20, and is saved below without being
    // typed.
    EXPECT_EQ(g->cboHoraFinalizacao->currentText(), QStringLiteral("10:20"));
    responder->clear();
    clicar(g->btnOK);
    EXPECT_EQ(responder->texts(), (QStringList{QStringLiteral("Confirma dados?"),
                                               QStringLiteral("Você marcou esta OS como finalizada, deseja prosseguir?")}));
    // Only the status, situacao and the two finishing columns change; the planned date and slot
    // stay as they were.
    EXPECT_EQ(quadro()[0], os(0) + "|JOAO|GOL 1.0|PEDRO ALVA|FINALIZADA|2026-12-14|09:00|1|2026-12-14|10:20");

    // The finished row opens with its finishing data and "OK" disabled.
    tecla(Qt::Key_Home);
    clicar(g->btnAlterar);
    EXPECT_FALSE(g->btnOK->isEnabled());
    EXPECT_EQ(g->lblFinalizacao->text(),
              QStringLiteral("Dados sobre a finalização: \n\rData : 14/12/2026\n\rHora : 10:20"));
    clicar(g->btnSair);
    EXPECT_FALSE(g->pnlEntrada->isVisible());

    // "Somente finalizadas" waits for the next filter; "Localizar O.S" then applies it.
    clicar(g->chkSomenteFinalizadas);
    // Both rows are still shown, since the click alone does not reload the grid.
    EXPECT_EQ(g->modelo->rowCount(), 2);
    clicarEm(g->txtLocalizarOS);
    digitar(os(0));
    // Typing is enough, with no Enter. Order 0 is the finished one, so it passes both the number
    // and the pending "finalizadas" filter.
    EXPECT_EQ(g->modelo->rowCount(), 1);
    clicar(g->chkSomenteFinalizadas);

    // "Excluir" of the second row.
    clicar(g->btnOkData);
    // Both rows must be back before End is pressed; with only the finished row listed, the
    // deletion would hit the wrong one.
    ASSERT_EQ(g->modelo->rowCount(), 2);
    clicarEm(g->gridGerencia);
    tecla(Qt::Key_End);
    responder->clear();
    clicar(g->btnExcluir);
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Deseja excluir ítem da programação?")});
    EXPECT_EQ(quadro().size(), 1);
    EXPECT_EQ(g->modelo->rowCount(), 1);
}

TEST_F(AbaGerenciaTest, OrdemEncerradaRecusadaAoSairDoCampoPorTeclaCliqueOuBusca)
{
    T_FrmServico f;
    testkit::mostrar(f);
    testkit::escolherAba(f.paginas, QStringLiteral("Gerência de OS's"));
    AbaGerencia* g = f.abaGerencia;
    clicar(g->btnIncluir);
    // By the key.
    digitar(os(2));
    // The order is checked when the focus leaves the field; a closed one clears the number and
    // brings the focus back, so the next number can be typed straight away.
    tecla(Qt::Key_Tab);
    EXPECT_EQ(responder->lastText(), QStringLiteral("OS já finalizada, favor escolher outra!"));
    EXPECT_TRUE(g->txtOS->text().isEmpty());
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtOS"));
    // By the mouse.
    responder->clear();
    digitar(os(2));
    clicarEm(g->txtMotor);
    // The whole list is compared to prove that the message appears once, although the focus leaves
    // the field and is sent back.
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("OS já finalizada, favor escolher outra!")});
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtOS"));

    // Through "Buscar": the closed order is refused, an open one fills the number and the customer.
    auto escolher = [](int linha) {
        // linha is captured by value because this handler runs after escolher has returned.
        return [linha](QDialog& d) {
            auto& gp = dynamic_cast<T_frmGP&>(d);
            testkit::mostrar(gp);
            EXPECT_EQ(gp.windowTitle(), QStringLiteral("Pesquisar Serviços"));
            for (int i = 0; i < linha; ++i)
                tecla(Qt::Key_Down);
            // Escape closes the search and the current row still counts as chosen: two steps down
            // reach the closed order, one step down reaches MARIA SILVA's.
            tecla(Qt::Key_Escape);
            return gp.result();
        };
    };
    responder->clear();
    // Queued before the click, because the dialog is handled while the click is still running.
    responder->onDialog(escolher(2));
    clicar(g->btnBuscar);
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Impossível incluir, O.S já encerrada")});
    EXPECT_TRUE(g->txtOS->text().isEmpty());
    responder->onDialog(escolher(1));
    clicar(g->btnBuscar);
    EXPECT_EQ(g->txtOS->text(), os(1));
    EXPECT_EQ(g->txtCliente->text(), QStringLiteral("MARIA SILVA"));
}

// "Buscar" chooses an order as a person expects: the number typed and Enter, or a double click on its row.
TEST_F(AbaGerenciaTest, BuscarEscolheComEnterOuCliqueDuplo)
{
    T_FrmServico f;
    testkit::mostrar(f);
    testkit::escolherAba(f.paginas, QStringLiteral("Gerência de OS's"));
    AbaGerencia* g = f.abaGerencia;
    clicar(g->btnIncluir);
    bool fechou = false;
    responder->onDialog([&](QDialog& d) {
        auto& gp = dynamic_cast<T_frmGP&>(d);
        testkit::mostrar(gp);
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtPesquisa"));
        digitar(os(1));
        tecla(Qt::Key_Return);
        // Read before the handler returns, to prove that Enter itself closed the dialog.
        fechou = !gp.isVisible();
        return gp.result();
    });
    clicar(g->btnBuscar);
    EXPECT_TRUE(fechou);
    EXPECT_EQ(g->txtOS->text(), os(1));
    EXPECT_EQ(g->txtCliente->text(), QStringLiteral("MARIA SILVA"));

    // Emptied so that the second round cannot pass on values left by the first.
    g->txtOS->clear();
    g->txtCliente->clear();
    fechou = false;
    responder->onDialog([&](QDialog& d) {
        auto& gp = dynamic_cast<T_frmGP&>(d);
        testkit::mostrar(gp);
        // Rows count from 0, so 1 is the second order.
        testkit::duploClique(gp.grid, 1);
        fechou = !gp.isVisible();
        return gp.result();
    });
    clicar(g->btnBuscar);
    EXPECT_TRUE(fechou);
    EXPECT_EQ(g->txtOS->text(), os(1));
    EXPECT_EQ(g->txtCliente->text(), QStringLiteral("MARIA SILVA"));
    EXPECT_EQ(responder->texts(), QStringList());
}

TEST_F(AbaGerenciaTest, SemODireitoSoOAviso)
{
    // Has no where clause, so no operator keeps the right, and it runs before the form is built.
    testkit::db().exec(QStringLiteral("update senhas set gerenciaos='N'"));
    T_FrmServico f;
    testkit::mostrar(f);
    testkit::escolherAba(f.paginas, QStringLiteral("Gerência de OS's"));
    EXPECT_TRUE(f.abaGerencia->lblSemAcesso->isVisible());
    EXPECT_EQ(f.abaGerencia->lblSemAcesso->text(), QStringLiteral("Sem acesso ao módulo de gerência."));
    EXPECT_FALSE(f.abaGerencia->pnlGrid->isVisible());
    EXPECT_FALSE(f.abaGerencia->pnlEntrada->isVisible());
}

} // namespace oficinatest
