// The series register driven by keys and clicks: a series typed as "7" stored as "007", "0" refused,
// another branch's number allowed, a last number advanced on another workstation kept, and the list
// read-only for an operator without the manager right.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "invoices/screens/T_frmSerieNF.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace serie_janela_test {

using namespace testkit;

// Runs the series window against the test database by simulated typing and clicks, while a
// Responder collects the messages and supplies the answers to confirmations. Each test prepares
// rows in serienf and senhas, opens the window, works its panel, and compares the message shown
// with what the table holds. Changes made by another workstation are imitated by direct SQL
// between opening the panel and confirming it.
class SerieJanelaTest : public ::testing::Test {
protected:
    // The connection, branch and operator must be set before a test opens the window, since its
    // list and its rights depend on them. The operator starts as a manager, and branch 00002
    // already owns "007", the number the first test includes in 00001.
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        clearTables({"serienf", "senhas"});
        c.exec("insert into senhas (operador, codigofilial, gerente) values ('ANA', '00001', 'S')");
        c.exec("insert into serienf (serie, descricao, sequencial, codigofilial) values ('007', 'OUTRA', 3, '00002')");
    }
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }
    Connection& c = testkit::db();
};

TEST_F(SerieJanelaTest, IncluiComTresAlgarismosERecusaZero)
{
    // The Responder has to exist before the window is shown, because opening can already produce a
    // message, as the last test expects.
    Responder r;
    T_frmSerieNF w;
    mostrar(w);
    // A manager gets no warning on opening.
    EXPECT_TRUE(r.texts().isEmpty());
    clicar(w, "Incluir");
    EXPECT_EQ(nomeFocado(), "TxtSerie");
    digitar("0");
    tecla(Qt::Key_Tab);
    digitar("loja");
    clicar(w, "&Ok");
    EXPECT_EQ(r.lastText(), "A série deve ser de 1 a  999!");
    EXPECT_TRUE(linhas("select * from serienf where codigofilial='00001'").isEmpty());

    // Only the number is typed again; the description from the refused attempt is still in its
    // box, as the "LOJA" in the confirmation shows.
    w.TxtSerie->setFocus();
    w.TxtSerie->selectAll();
    digitar("x7");         // the letter is refused
    tecla(Qt::Key_Return); // leaving the box pads the number
    EXPECT_EQ(w.TxtSerie->text(), "007");
    // The answer is queued before the click because the confirmation is asked while the click is
    // being handled.
    r.answer(true);
    clicar(w, "&Ok");
    EXPECT_EQ(r.lastText(), "Confirma cadastro da série 'LOJA' ?");
    EXPECT_EQ(linhas("select serie, descricao, sequencial from serienf where codigofilial='00001'"),
              QStringList{"007 LOJA 0"});
    EXPECT_FALSE(w.pnlCadastro->isVisible());
    // Two series are stored by now, but the list shows only the one of this branch.
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);

    // The same number again in this branch.
    clicar(w, "Incluir");
    digitar("7");
    // Return also moves the focus on, so the next text lands in the description.
    tecla(Qt::Key_Return);
    digitar("DE NOVO");
    clicar(w, "&Ok");
    EXPECT_EQ(r.lastText(), "Série já cadastrada!");
}

TEST_F(SerieJanelaTest, AlteracaoNaoDevolveONumeroAvancadoPorOutraEstacao)
{
    c.exec("insert into serienf (serie, descricao, sequencial, codigofilial) values ('001', 'LOJA', 10, '00001')");
    Responder r;
    T_frmSerieNF w;
    mostrar(w);
    // The window lists only this branch's series, so row 0 is "001".
    w.DBGrid1->selectRow(0);
    clicar(w, "Alterar");
    EXPECT_EQ(nomeFocado(), "TxtDesc");
    EXPECT_EQ(w.txtSequencial->text(), "10");
    // An invoice is issued on another workstation meanwhile.
    c.exec("update serienf set sequencial=11 where serie='001'");
    w.TxtDesc->selectAll();
    digitar("matriz");
    r.answer(true);
    clicar(w, "&Alterar");
    // The box still held the 10 read on opening, but an untouched number is not written back, so
    // the 11 stays.
    EXPECT_EQ(linhas("select descricao, sequencial from serienf where serie='001'"), QStringList{"MATRIZ 11"});

    // A number typed over a stale one is refused.
    w.DBGrid1->selectRow(0);
    clicar(w, "Alterar");
    // Advancing the number after the panel is open makes the value it holds stale.
    c.exec("update serienf set sequencial=12 where serie='001'");
    w.txtSequencial->setFocus();
    w.txtSequencial->selectAll();
    digitar("50");
    r.answer(true);
    clicar(w, "&Alterar");
    EXPECT_TRUE(r.lastText().startsWith("O número da última nota desta série foi alterado em outra estação."));
    EXPECT_EQ(linhas("select descricao, sequencial from serienf where serie='001'"), QStringList{"MATRIZ 12"});
}

TEST_F(SerieJanelaTest, SemDireitoDeGerenteSoLista)
{
    // This must come before the window is shown, as the right is already checked on opening.
    c.exec("update senhas set gerente='N'");
    Responder r;
    T_frmSerieNF w;
    mostrar(w);
    EXPECT_EQ(r.lastText(), "Inclusão e Alteração somente com senha gerencial. Sai do sistema e acesso com operador "
                            "com a função de gerente !!");
    EXPECT_FALSE(w.btnIncluir->isEnabled());
    EXPECT_FALSE(w.btnAlterar->isEnabled());
    EXPECT_FALSE(w.btnExcluir->isEnabled());
}

} // namespace serie_janela_test
