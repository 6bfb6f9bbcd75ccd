// The customer list's doors into the service calls and the paid documents, as the program wires them:
// "&SAC " on the tools tab, the grid's "&8 - SAC  - Serviço Atendimento ao Cliente" and "Empresa/Cliente"
// > "Contacto para Agenda" open the calls of the row's customer that nobody has answered, his name ready
// for a new call; "Documentos Pa&gos" opens his paid instalments when the operator may see his movement.

#include "app/tests/JanelaPrincipalFixture.h"
#include "core/Globals.h"
#include "credit/screens/T_FrmDocsPagos.h"
#include "customers/screens/DadosClientes.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_frmContacto.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Opens the customer list on seeded customers, calls and payments, and follows its entries into
// the service-call window and the paid-documents window. Each test first narrows the grid by
// typing in the search box, to one customer or to none, because the entries act on the row the
// list stands on. Dialog handlers registered before the click copy what the opened window shows
// into local variables, and the assertions run once that window is gone. Operator rights are
// changed directly in the senhas table.
class ListaClientesPortasTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::clearTables({"clientes", "contactos", "crmovclientespagas"});
        testkit::db().exec("insert into clientes (codigo, nome, ativo) values (7, 'ANTONIA', 'S'), (8, 'BENTO', 'S')");
        // All three calls carry concluido 'N', so that column can't tell them apart. Antonia's
        // second call names ANA in concluidopor and is the one left out when the window opens for
        // her, while Bento's call shows whether the customer filter works.
        testkit::db().exec(
            "insert into contactos (data, codigocliente, cliente, dialogo, concluido, concluidopor) values "
            "('2026-01-05', 7, 'ANTONIA', 'TROCA DA TV', 'N', ''),"
            "('2026-01-06', 7, 'ANTONIA', 'ENTREGA ATRASADA', 'N', 'ANA'),"
            "('2026-01-07', 8, 'BENTO', 'ORCAMENTO', 'N', '')");
        glb_data = testkit::db().scalar("select current_date").toDate();
        // The list's query lives in shared data outside the form, so it is dropped here to keep
        // one test's search from reaching the next.
        clientes::dados().consultaDaLista.reset();
    }
    // The calls the SAC window shows and the name in its new-call box, as it opens.
    struct Sac {
        bool aberta = false;
        QString nome;
        QStringList pedidos;
    };
    // Registers a handler for a single SAC window, so each opening needs its own call. The handler
    // keeps a reference to s, which must therefore outlive the click; if no window opens, s keeps
    // its defaults and the name check fails.
    static void verSac(testkit::Responder& r, Sac& s)
    {
        r.onDialog([&s](QDialog& d) {
            auto& f = dynamic_cast<T_frmContacto&>(d);
            testkit::mostrar(f);
            s.aberta = true;
            s.nome = f.txtnome->text();
            for (int i = 0; i < f.chamados().recordCount(); ++i)
                s.pedidos << f.chamados().field(i, QStringLiteral("dialogo")).asString();
            return int(QDialog::Rejected);
        });
    }
    // The list with ANTONIA found by her first letters.
    static void acharAntonia(T_FrmClientes& f)
    {
        testkit::mostrar(f);
        testkit::clicarEm(f.txtpesquisa);
        testkit::digitar(QStringLiteral("ANT"));
        // A fatal assertion leaves only this helper, not the test that called it, so later
        // failures in the same test may just follow from this one.
        ASSERT_EQ(f.DBGrid1->model()->rowCount(), 1);
    }
};

TEST_F(ListaClientesPortasTest, OSacAbrePelosTresCaminhosComAsChamadasSemResposta)
{
    T_FrmClientes f;
    acharAntonia(f);
    const QStringList esperado{QStringLiteral("TROCA DA TV")};
    {
        testkit::Responder r;
        Sac s;
        verSac(r, s);
        testkit::escolherAba(f.MenuCli, QStringLiteral("Ferramentas"));
        testkit::clicar(f, QStringLiteral("SAC"));
        EXPECT_TRUE(s.aberta);
        EXPECT_EQ(s.nome, QStringLiteral("ANTONIA"));
        EXPECT_EQ(s.pedidos, esperado);
        EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
    }
    {
        testkit::Responder r;
        Sac s;
        verSac(r, s);
        // Row 0 is Antonia's, since the search left exactly one row in the grid.
        testkit::escolherNoMenuDaLinha(f.DBGrid1, 0, QStringLiteral("8 - SAC  - Serviço Atendimento ao Cliente"));
        EXPECT_EQ(s.nome, QStringLiteral("ANTONIA"));
        EXPECT_EQ(s.pedidos, esperado);
    }
    {
        testkit::Responder r;
        Sac s;
        verSac(r, s);
        testkit::escolherNoMenu(f.btRelac, QStringLiteral("Contacto para Agenda"));
        EXPECT_EQ(s.nome, QStringLiteral("ANTONIA"));
        EXPECT_EQ(s.pedidos, esperado);
    }
}

// With no customer in the list the SAC opens as the main menu opens it: every open call.
TEST_F(ListaClientesPortasTest, OSacSemClienteNaListaMostraTodasAsChamadasAbertas)
{
    T_FrmClientes f;
    testkit::mostrar(f);
    testkit::clicarEm(f.txtpesquisa);
    testkit::digitar(QStringLiteral("ZZZ"));
    // The empty grid is the precondition: with a row left, the window would open for that customer
    // and the count below would mean something else.
    ASSERT_EQ(f.DBGrid1->model()->rowCount(), 0);
    testkit::Responder r;
    Sac s;
    verSac(r, s);
    testkit::escolherAba(f.MenuCli, QStringLiteral("Ferramentas"));
    testkit::clicar(f, QStringLiteral("SAC"));
    EXPECT_TRUE(s.nome.isEmpty());
    // Without a customer the call with ANA in concluidopor is listed too: two of Antonia's plus
    // one of Bento's make 3.
    EXPECT_EQ(s.pedidos.size(), 3);
}

TEST_F(ListaClientesPortasTest, DocumentosPagosPedemODireitoDeVerAMovimentacao)
{
    testkit::db().exec("insert into crmovclientespagas (codigo, documento, valor, porconta, datapagamento, "
                       "quitado) values (7, 31, 50, 50, '2020-01-10', 'S')");
    // The right is withdrawn before the form is built and granted again further down while the
    // same form stays open, so the second click succeeds only if the right is looked up at the
    // click.
    testkit::db().exec("update senhas set clivermovimento = 'N' where operador = 'ANA'");
    T_FrmClientes f;
    acharAntonia(f);
    testkit::escolherAba(f.MenuCli, QStringLiteral("Ferramentas"));
    {
        testkit::Responder r;
        bool aberta = false;
        r.onDialog([&aberta](QDialog&) {
            aberta = true;
            return int(QDialog::Rejected);
        });
        testkit::clicar(f, QStringLiteral("Documentos Pagos"));
        EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Sem permissão para ver movimentação !")});
        EXPECT_FALSE(aberta);
    }
    testkit::db().exec("update senhas set clivermovimento = 'S' where operador = 'ANA'");
    testkit::Responder r;
    QString cliente;
    // Starting at -1 keeps a window that never opened distinct from one that opened with no rows.
    int linhas = -1;
    r.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_FrmDocsPagos&>(d);
        testkit::mostrar(p);
        cliente = p.Label3->text();
        // The rows are counted after this search has run, so the count reflects its result and not
        // the grid as first shown.
        testkit::clicar(p, QStringLiteral("Pesquisar Documentos"));
        linhas = p.DBGrid1->model()->rowCount();
        return int(QDialog::Rejected);
    });
    testkit::clicar(f, QStringLiteral("Documentos Pagos"));
    EXPECT_EQ(cliente, QStringLiteral("Cliente : 7 ANTONIA"));
    EXPECT_EQ(linhas, 1);
}

TEST_F(ListaClientesPortasTest, DocumentosPagosSemClienteNaLista)
{
    // With the right granted, the refusal below can come only from the missing customer.
    testkit::db().exec("update senhas set clivermovimento = 'S' where operador = 'ANA'");
    T_FrmClientes f;
    testkit::mostrar(f);
    testkit::clicarEm(f.txtpesquisa);
    testkit::digitar(QStringLiteral("ZZZ"));
    testkit::escolherAba(f.MenuCli, QStringLiteral("Ferramentas"));
    testkit::Responder r;
    testkit::clicar(f, QStringLiteral("Documentos Pagos"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Nenhum cliente selecionado !")});
    // After the message the focus is back in the search box, ready for another customer to be
    // typed.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtpesquisa"));
}

} // namespace
