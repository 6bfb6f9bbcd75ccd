// The stock count window driven as a person drives it: a new count, three products typed (one with a
// grade, one twice, once by its barcode), the closing with zeroing released by a supervisor, and what
// the rows and the window show afterwards; the refusals of the window's steps.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "products/Servicos.h"
#include "stock/screens/PainelDigitacao.h"
#include "stock/screens/T_frmbalanco.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace balanco_janela_test {

using namespace testkit;

// Three products in a branch with two operators: ANA may count stock, SUP can release what ANA may
// not do alone. The tests act through keys and clicks and then compare both the window's labels
// and the rows behind them.
class BalancoJanelaTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("10.0.0.5");
        glb_data = QDate(2026, 12, 14);
        testkit::clearTables({"produtos", "produtosfilial", "produtosgrade", "contbalanco", "balanco", "acerto",
                              "filiais", "senhas", "auditoria", "restricoes"});
        acesso::setSenhaRapidaParaTestes(true);
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia) values ('00001', 'LOJA CENTRO')"));
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, senha, estbalanco) values "
                              "('ANA', '00001', '', 'S'), ('SUP', '00001', '', 'N')"));
        c.exec(QStringLiteral("update senhas set gerente = 'S' where operador = 'SUP'"));
        // Written by the program's own routine and not by the insert, so that the stored form is
        // the one the release dialog checks the typed password against.
        acesso::gravarSenha(c, QStringLiteral("SUP"), QStringLiteral("sup1"));
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, codigobarras, quantidade, qtdprateleiras) values "
            "('1', '00001', 'ARROZ', '7891', 10, 4), ('2', '00001', 'CAMISA', '7892', 5, 1), "
            "('3', '00001', 'FEIJAO', '7893', 7, 7)"));
        c.exec(QStringLiteral("insert into produtosgrade (codigo, codigofilial, grade, quantidade) values "
                              "('2', '00001', 'P', 3), ('2', '00001', 'M', 2)"));
        // The grade picker of the catalogue: the operator picks "P".
        produtos::servicos().escolherGrade = [this](QWidget*, const QString& codigo, const QString& filial) {
            // Noted so that the test can see the picker asked once, for the product with grades,
            // and not for product 1.
            gradesPedidas << codigo + QLatin1Char('/') + filial;
            return QStringLiteral("P");
        };
    }
    QStringList gradesPedidas;
    Connection& c = testkit::db();
};

TEST_F(BalancoJanelaTest, CriarDigitarEncerrarComZerar)
{
    Responder r;
    T_frmbalanco w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
    // With no count in the table the number starts at 0; otherwise the window proposes an existing
    // one, as the test of the refusals shows.
    EXPECT_EQ(w.txtnumero->text(), QStringLiteral("0"));
    clicar(w, QStringLiteral("Criar Novo"));
    const QString n = c.scalar(QStringLiteral("select inc from contbalanco")).toString();
    EXPECT_EQ(w.txtnumero->text(), n);
    EXPECT_EQ(w.stStatus->text(), QStringLiteral("Status : Aberto "));
    EXPECT_EQ(w.stFilial->text(), QStringLiteral("Filial :00001"));

    clicar(w, QStringLiteral("Digitar"));
    EXPECT_FALSE(w.pnlBotoes->isEnabled());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // Product 1: 3 counted, 1 in the deposit, the shelves take the rest.
    digitarEnter(QStringLiteral("1"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    // The quantity is proposed from the present stock of 10, and the 3 typed next replaces it.
    EXPECT_EQ(w.pnlDigitacao->txtqtd->text(), QStringLiteral("10.00"));
    EXPECT_EQ(w.pnlDigitacao->lblDescricao->text(), QStringLiteral("ARROZ"));
    digitarEnter(QStringLiteral("3"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtdeposito"));
    // The whole count is proposed for the deposit; typing 1 there leaves 3 - 1 = 2 for the
    // shelves.
    EXPECT_EQ(w.pnlDigitacao->txtdeposito->text(), QStringLiteral("3.00"));
    digitarEnter(QStringLiteral("1"));
    EXPECT_EQ(w.pnlDigitacao->txtqtdprat->text(), QStringLiteral("2.00"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("btConfirmarDig"));
    // Enter on the button stores the row and puts the cursor back in the code, ready for the next
    // product.
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // Product 2 with its grade, all on the shelves ("Persistir").
    clicar(w.pnlDigitacao->chkPersistirPrat);
    clicarEm(w.pnlDigitacao->txtcodigo);
    digitarEnter(QStringLiteral("2"));
    EXPECT_EQ(gradesPedidas, QStringList{QStringLiteral("2/00001")});
    digitarEnter(QStringLiteral("4"));
    // With the box ticked the deposit and shelf fields are skipped: all 4 go to the shelves and 0
    // to the deposit.
    EXPECT_EQ(nomeFocado(), QStringLiteral("btConfirmarDig"));
    tecla(Qt::Key_Return);
    // Product 1 again, by its barcode: the window asks before a second row.
    clicar(w.pnlDigitacao->chkPersistirPrat);
    clicar(w.pnlDigitacao->chkCodBarras);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    digitarEnter(QStringLiteral("7891"));
    EXPECT_EQ(w.pnlDigitacao->txtcodigo->text(), QStringLiteral("1"));
    digitarEnter(QStringLiteral("2"));
    // Three Enters keep the proposed deposit of 2, pass the shelves at 0 and press the confirm
    // button; the Responder accepts the question about the product already counted.
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    clicar(w, QStringLiteral("Cancelar"));
    EXPECT_TRUE(w.pnlBotoes->isEnabled());
    EXPECT_EQ(w.stRegistros->text(), QStringLiteral("Registros : 3"));
    // Each row is compared with the full stock, not the sum of the rows: 3 - 10 = -7 and 2 - 10 =
    // -8 for product 1. The barcode is filled in also where the code was typed.
    EXPECT_EQ(
        linhas(c, QStringLiteral("select codigo, grade, quantidade, qtdprateleiras, qtddeposito, quantidadeatual, "
                                 "diferenca, codigobarras, usuario from balanco order by inc")),
        (QStringList{QStringLiteral("1 nenhuma 3.00 2.00 1.00 10.00 -7.00 7891 ANA"),
                     QStringLiteral("2 P 4.00 4.00 0.00 5.00 -1.00 7892 ANA"),
                     QStringLiteral("1 nenhuma 2.00 0.00 2.00 10.00 -8.00 7891 ANA")}));
    // The grid shows who typed each row.
    EXPECT_EQ(w.DBGrid1->model()->index(0, w.DBGrid1->model()->columnCount() - 2).data().toString(),
              QStringLiteral("ANA"));

    // Forgets the messages of the typing, so that the list compared below starts with the closing.
    r.clear();
    clicar(w, QStringLiteral("Encerrar e Atualizar Estoque"));
    EXPECT_EQ(w.lblQtdEstoque->text(), QStringLiteral("3"));
    // Rows are counted here, not products: product 1 has two of the three.
    EXPECT_EQ(w.lblQtdContados->text(), QStringLiteral("3"));
    clicar(w.chkZerar);
    // Zeroing asks for a supervisor's release even though ANA may close a count; the reply must be
    // set before Confirmar opens the dialog.
    r.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("SUP"), QStringLiteral("sup1")); });
    clicar(w, QStringLiteral("Confirmar"));
    EXPECT_EQ(r.texts(),
              (QStringList{QStringLiteral("As quantidades dos produtos que não estão neste balanço serão zeradas! "
                                          "Você tem certeza ?"),
                           QStringLiteral("Zerar as quantidades dos produtos que não estão no balanço  ?"),
                           QStringLiteral("Tem certeza que desejar alterar todas as quantidades do estoque  ?"),
                           QStringLiteral("Confirma  ?")}));
    // Product 1 adds up its rows, 3 + 2 = 5 with 2 + 0 = 2 on the shelves. Product 3 was not
    // counted, so it drops to 0, keeps 7 as its previous stock and gets no mark; the if() makes an
    // empty mark visible as a dash.
    EXPECT_EQ(linhas(c, QStringLiteral("select codigo, quantidade, qtdprateleiras, qtdanterior, "
                                       "if(marcado = '', '-', marcado) from produtos order by codigo")),
              (QStringList{QStringLiteral("1 5.00 2.00 10.00 X"), QStringLiteral("2 4.00 4.00 5.00 X"),
                           QStringLiteral("3 0.00 0.00 7.00 -")}));
    // Zeroing goes by product: product 2 was counted, so its grade M stays at 2 although only P
    // was typed.
    EXPECT_EQ(linhas(c, QStringLiteral("select grade, quantidade from produtosgrade order by grade")),
              (QStringList{QStringLiteral("M 2.00"), QStringLiteral("P 4.00")}));
    // The zeroed product alone leaves a trail row, and the row carries the operator's name, not
    // the supervisor's.
    EXPECT_EQ(linhas(c, QStringLiteral("select codigo, qtdanterior, qtdnova, diferenca, usuario from acerto")),
              QStringList{QStringLiteral("3 7.00 0.00 -7.00 ANA")});
    EXPECT_TRUE(w.stStatus->text().startsWith(QStringLiteral("Status : Encerrado ")));
    EXPECT_TRUE(w.stStatus->text().endsWith(QStringLiteral(" usuario : ANA")));
    EXPECT_FALSE(w.btDigitar->isEnabled());
    EXPECT_FALSE(w.btExcluirBalanco->isVisible());
}

// The window's refusals, each through its message: a second open count, a closing without rows, a
// count of another branch, a number that does not exist.
TEST_F(BalancoJanelaTest, Recusas)
{
    Responder r;
    c.exec(QStringLiteral("insert into contbalanco (inc, codigofilial, data) values (7, '00002', current_date)"));
    T_frmbalanco w;
    mostrar(w);
    EXPECT_EQ(w.txtnumero->text(), QStringLiteral("7"));
    clicar(w, QStringLiteral("Abrir"));
    clicar(w, QStringLiteral("Encerrar e Atualizar Estoque"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Balanço não é da filial 00001 !"));
    clicar(w, QStringLiteral("Criar Novo"));
    // New numbers follow the 7 inserted above, so the highest is the count just created.
    const QString novo = c.scalar(QStringLiteral("select max(inc) from contbalanco")).toString();
    clicar(w, QStringLiteral("Encerrar e Atualizar Estoque"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Balanço ") + novo + QStringLiteral(" não em ítens !"));
    clicar(w, QStringLiteral("Criar Novo"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Não é possível abrir um balanço quando existem outros não encerrados !"));
    clicarEm(w.txtnumero);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("99"));
    clicar(w, QStringLiteral("Abrir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Número do Balanço não encontrado ! !"));
    // A number that is not found also lets go of the count that was open before, hence the blank
    // status and the disabled button.
    EXPECT_EQ(w.stStatus->text(), QStringLiteral("Status : "));
    EXPECT_FALSE(w.btDigitar->isEnabled());
    // Without the right, creating asks the release; refused, nothing is created.
    c.exec(QStringLiteral("update senhas set estbalanco = 'N' where operador = 'ANA'"));
    // This is not SUP's password, so the release fails. ANA's right was withdrawn with the window
    // already open, and the dialog still comes up, so the right is looked up at the click.
    r.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("SUP"), QStringLiteral("errada")); });
    clicar(w, QStringLiteral("Criar Novo"));
    EXPECT_EQ(r.dialogCount(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contbalanco")).toInt(), 2);
}

} // namespace balanco_janela_test
