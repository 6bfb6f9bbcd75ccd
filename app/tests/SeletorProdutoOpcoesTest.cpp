// The product picker as two windows open it: the composition's "Mostrar somente matéria prima" (ticked
// by default) opens it on the branch's raw materials, unticked on every product; the customer purchase
// history opens it on every product, use-and-consumption items included, with the register's history
// entries and its action and tool tabs disabled.

#include "app/tests/JanelaPrincipalFixture.h"
#include "core/Globals.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "products/ProdutosDados.h"
#include "products/Servicos.h"
#include "products/screens/T_FrmProdutos.h"
#include "sales_documents/screens/T_frmHistoricoCompraCliente.h"
#include "services/screens/T_frmcomposicao.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Each test shows one window over five sample products and opens the picker from it by a key or a
// click, or straight through the product service. The handler given to the Responder plays the
// person at the picker: it shows the dialog, copies its list and control states into the test's
// locals, and returns the dialog's result. The checks run once the opening call has come back. The
// object behind produtos::dados() is shared between openings, so it is reset wherever an earlier
// search could change what the next picker lists.
class SeletorProdutoOpcoesTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_matriz = true;
        testkit::clearTables({"produtos", "produtoscomposicao"});
        // A and E alone are raw materials, and D alone has inventory situation '07'. So the ticked
        // box must list A, E, the unticked one A, B, C, E, and D tells whether use-and-consumption
        // items were let in.
        testkit::db().exec(
            "insert into produtos (codigo, codigofilial, descricao, tipo, situacaoinventario, situacao) values "
            "('A', '00001', 'MADEIRA', '2 - Mat Prima', '00', 'Normal'),"
            "('B', '00001', 'MARTELO', '0 - Produto', '00', 'Normal'),"
            "('C', '00001', 'MESA', '0 - Produto', '00', 'Normal'),"
            "('D', '00001', 'DETERGENTE', '0 - Produto', '07', 'Normal'),"
            "('E', '00001', 'PREGO', '2 - Mat Prima', '00', 'Normal')");
        produtos::dados() = produtos::DadosProdutos{};
    }
    // The codes the picker lists, in order.
    static QStringList codigos(T_FrmProdutos& p)
    {
        QStringList l;
        for (int i = 0; i < p.modelo->dataSet().recordCount(); ++i)
            l << p.modelo->dataSet().field(i, QStringLiteral("codigo")).asString();
        return l;
    }
};

TEST_F(SeletorProdutoOpcoesTest, ComposicaoAbreOSeletorNasMateriasPrimas)
{
    T_frmcomposicao f(QStringLiteral("C"), QStringLiteral("MESA"), QStringLiteral("00001"));
    testkit::mostrar(f);
    EXPECT_TRUE(f.chkmateria->isChecked());
    struct Caso {
        bool somenteMateria;
        QStringList listados;
        const char* busca;
        const char* escolhido;
    };
    // Both rounds use the same window, so their order matters: the first relies on the box as it
    // opens, the second unticks it.
    for (const Caso& c : {Caso{true, {QStringLiteral("A"), QStringLiteral("E")}, "PRE", "E"},
                          Caso{false, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E")},
                               "MART", "B"}}) {
        SCOPED_TRACE(c.somenteMateria);
        produtos::dados() = produtos::DadosProdutos{}; // no earlier search for the register to reopen
        if (f.chkmateria->isChecked() != c.somenteMateria)
            testkit::clicar(f.chkmateria);
        // The first round leaves "E" in the field; emptying it makes Return act on a blank code in
        // both rounds.
        testkit::clicarEm(f.txtcodigo);
        f.txtcodigo->selectAll();
        testkit::tecla(Qt::Key_Delete);
        testkit::Responder r;
        QStringList listados;
        bool materia = false;
        // Runs inside the Return key press below, so the locals captured by reference are still
        // alive. The cast to a reference throws if any other dialog opens.
        r.onDialog([&](QDialog& d) {
            auto& p = dynamic_cast<T_FrmProdutos&>(d);
            testkit::mostrar(p);
            listados = codigos(p);
            materia = p.rdMateriaPrima->isChecked();
            EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtBuscaRapida"));
            // "PRE" finds PREGO, code E; "MART" finds MARTELO, code B, and not MADEIRA.
            testkit::digitarEnter(QString::fromLatin1(c.busca));
            return p.result();
        });
        testkit::tecla(Qt::Key_Return);
        EXPECT_EQ(materia, c.somenteMateria);
        EXPECT_EQ(listados, c.listados);
        EXPECT_EQ(f.txtcodigo->text(), QString::fromLatin1(c.escolhido));
    }
}

TEST_F(SeletorProdutoOpcoesTest, HistoricoDeCompraAbreOSeletorSemHistoricosNemFerramentas)
{
    T_frmHistoricoCompraCliente f;
    testkit::mostrar(f);
    testkit::Responder r;
    // Both start true so that the checks for false fail if the picker never opens.
    bool historicos = true, abasDeAcoes = true;
    QStringList listados;
    r.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_FrmProdutos&>(d);
        testkit::mostrar(p);
        listados = codigos(p);
        // Joined with "or": a single entry left enabled is enough to fail the test.
        historicos = p.Histrico1->isEnabled() || p.Histricodecompras1->isEnabled();
        abasDeAcoes = p.PageControl1->isTabEnabled(p.PageControl1->indexOf(p.TabSheet3)) ||
                      p.PageControl1->isTabEnabled(p.PageControl1->indexOf(p.TabSheet5));
        testkit::digitarEnter(QStringLiteral("DET"));
        return p.result();
    });
    testkit::clicar(f.SpeedButton1);
    EXPECT_FALSE(historicos);
    EXPECT_FALSE(abasDeAcoes);
    EXPECT_TRUE(listados.contains(QStringLiteral("D"))) << listados.join(u',').toStdString();
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("D"));
    // The register as the other screens open it keeps them.
    produtos::dados() = produtos::DadosProdutos{};
    // After the first opening both flags are false and the list holds D, so the last three checks
    // pass only if this handler runs and refills them.
    r.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_FrmProdutos&>(d);
        testkit::mostrar(p);
        // Joined with "and" here, as every entry and tab must be enabled.
        historicos = p.Histrico1->isEnabled() && p.Histricodecompras1->isEnabled();
        abasDeAcoes = p.PageControl1->isTabEnabled(p.PageControl1->indexOf(p.TabSheet3)) &&
                      p.PageControl1->isTabEnabled(p.PageControl1->indexOf(p.TabSheet5));
        listados = codigos(p);
        // Nothing is searched or chosen; the picker is only looked at.
        return int(QDialog::Rejected);
    });
    produtos::servicos().escolherProduto(nullptr, {});
    EXPECT_TRUE(historicos);
    EXPECT_TRUE(abasDeAcoes);
    // D was listed from the purchase history, so its absence here shows that the wider list
    // belongs to that opening.
    EXPECT_FALSE(listados.contains(QStringLiteral("D")));
}

} // namespace
