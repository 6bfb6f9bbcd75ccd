// The stock adjustment window driven as a person drives it: a new user without the right gets the
// creation released, corrects three products (one with a grade, one twice), alters an item on its own
// product, and has the closing released by a supervisor from another workstation; then the stock and
// what the window shows. Also the refusals of the window's steps.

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
#include "platform/report/PreviewWindow.h"
#include "stock/screens/T_FrmAcerto.h"
#include "stock/screens/T_frmRelAcertoProd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace acerto_janela_test {

using namespace testkit;

// Each test starts from the same small shop: an operator without the adjustment right, a
// supervisor with it, and three products of branch 00001. The globals set here stand in for a
// logon, and the windows take their branch, operator and date from them. Tests that need other
// rights change the operator's row themselves before they create the window.
class AcertoJanelaTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("NOVO");
        glb_ip = QStringLiteral("10.0.0.7");
        // A fixed day, since RelatorioDeAcerto expects 14/12/2026 in the heading and as the end of
        // a period whose start alone is typed.
        glb_data = QDate(2026, 12, 14);
        testkit::clearTables({"produtos", "produtosfilial", "produtosgrade", "contacerto", "acerto", "filiais",
                              "senhas", "auditoria", "restricoes"});
        acesso::setSenhaRapidaParaTestes(true);
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia) values ('00001', 'LOJA CENTRO')"));
        // NOVO's 'N' and SUP's 'S' in estacerto are what make the first test go through the
        // release dialogs.
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, senha, estacerto) values "
                              "('NOVO', '00001', '', 'N'), ('SUP', '00001', '', 'S')"));
        // The password goes through the access module, so that the "sup1" typed in the release
        // dialog is checked against what that module stored.
        acesso::gravarSenha(c, QStringLiteral("SUP"), QStringLiteral("sup1"));
        // Stock and shelves differ between the products so that a mixed-up figure shows: 10 with 4
        // on the shelves, 5 with 1, and 7 with 7. The grades below, P 3 and M 2, add up to product
        // 2's 5.
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, codigobarras, quantidade, qtdprateleiras) values "
            "('1', '00001', 'ARROZ', '7891', 10, 4), ('2', '00001', 'CAMISA', '7892', 5, 1), "
            "('3', '00001', 'FEIJAO', '7893', 7, 7)"));
        c.exec(QStringLiteral("insert into produtosgrade (codigo, codigofilial, grade, quantidade) values "
                              "('2', '00001', 'P', 3), ('2', '00001', 'M', 2)"));
        // Replaces the grade question with a fixed answer, so product 2 is entered as grade P
        // without a dialog to drive.
        produtos::servicos().escolherGrade = [](QWidget*, const QString&, const QString&) {
            return QStringLiteral("P");
        };
    }
    Connection& c = testkit::db();
};

// Follows one document from creation to closing. Keys go to whatever field has the focus, so the
// focus checks between them also guard the typing that follows: a field that did not take the
// focus would send the next number to the wrong place. What was written is read back from the
// tables.
TEST_F(AcertoJanelaTest, CriarDigitarAlterarEncerrarLiberadoDeOutroTerminal)
{
    Responder r;
    T_FrmAcerto w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
    // With no document in the table the field proposes 1, but the entry stays disabled until one
    // is created or opened.
    EXPECT_EQ(w.txtnumero->text(), QStringLiteral("1"));
    EXPECT_FALSE(w.btDigitar->isEnabled());
    // Without the right, the creation is released by the supervisor at this workstation.
    r.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("SUP"), QStringLiteral("sup1")); });
    clicar(w, QStringLiteral("Criar Novo"));
    // The release dialog is answered by the handler above and leaves no text here; the list holds
    // the message dialogs.
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Criar novo acerto ?")});
    // The number is read back from the table instead of being assumed, and later messages are
    // compared with it.
    const QString n = c.scalar(QStringLiteral("select numero from contacerto")).toString();
    EXPECT_EQ(w.txtnumero->text(), n);
    EXPECT_TRUE(w.btExcluirAcerto->isVisible());

    clicar(w, QStringLiteral("Digitar"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // Product 1: 6, of which 2 in the deposit and the rest on the shelves.
    digitarEnter(QStringLiteral("1"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    // The quantity opens with the product's present stock, and the typed 6 replaces it.
    EXPECT_EQ(w.pnlDigitacao->txtqtd->text(), QStringLiteral("10.00"));
    digitarEnter(QStringLiteral("6"));
    // Only the deposit is typed; the shelves are what remains, 6 - 2 = 4. The next Enter reaches
    // the confirm button and the one after it presses the button, which returns the focus to the
    // code for another product.
    digitarEnter(QStringLiteral("2"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("btConfirmarDig"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // Product 2 with its grade, all on the shelves; leaving the quantity keeps the way to the fields.
    clicar(w.pnlDigitacao->chkPersistirPrat);
    // Clicking the check box took the focus from the code field, so it has to be given back before
    // typing.
    clicarEm(w.pnlDigitacao->txtcodigo);
    digitarEnter(QStringLiteral("2"));
    digitarEnter(QStringLiteral("4"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtdeposito"));
    // With the box checked the new quantity of 4 goes wholly to the shelves, which leaves 0 for
    // the deposit in the stored row.
    EXPECT_EQ(w.pnlDigitacao->txtqtdprat->text(), QStringLiteral("4.00"));
    clicar(w, QStringLiteral("Confirmar"));
    // Product 3 by its barcode; then product 1 again: the window asks before a second item.
    clicar(w.pnlDigitacao->chkPersistirPrat);
    clicar(w.pnlDigitacao->chkCodBarras);
    digitarEnter(QStringLiteral("7893"));
    // Nothing is typed after the quantity; the Enters just pass through the fields. The stored row
    // then has 0 on the shelves and 5 in the deposit.
    digitarEnter(QStringLiteral("5"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    // Leaves barcode entry, so that the following "1" is taken as a product code again.
    clicar(w.pnlDigitacao->chkCodBarras);
    digitarEnter(QStringLiteral("1"));
    digitarEnter(QStringLiteral("1"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    // Earlier texts are dropped here so that the comparison sees just the question raised by the
    // next Enter, the one that confirms the entry.
    r.clear();
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Código já incluído no acerto: ") + n +
                                     QStringLiteral(" que ainda não foi processado !\r\nDeseja Adicionar mais "
                                                    "quantidade ? ")});
    clicar(w, QStringLiteral("Cancelar"));
    // The fourth row shows that the question was accepted. Both items of product 1 are measured
    // against the same stock of 10: 6 - 10 = -4 and 1 - 10 = -9. They stay separate rows, to be
    // added up by the closing.
    EXPECT_EQ(linhas(c, QStringLiteral("select codigo, grade, qtdnova, qtdprateleiras, qtddeposito, qtdanterior, "
                                       "diferenca, usuario from acerto order by id")),
              (QStringList{QStringLiteral("1 nenhuma 6.00 4.00 2.00 10.00 -4.00 NOVO"),
                           QStringLiteral("2 P 4.00 4.00 0.00 5.00 -1.00 NOVO"),
                           QStringLiteral("3 nenhuma 5.00 0.00 5.00 7.00 -2.00 NOVO"),
                           QStringLiteral("1 nenhuma 1.00 0.00 1.00 10.00 -9.00 NOVO")}));

    // Altering the first item: the panel opens on its own product, the code locked.
    clicar(w, QStringLiteral("Alterar"));
    EXPECT_FALSE(w.pnlDigitacao->txtcodigo->isEnabled());
    EXPECT_EQ(w.pnlDigitacao->txtcodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    // The same sum as on entry: 7 with 3 in the deposit leaves 4 on the shelves. Confirming an
    // alteration closes the panel, whereas confirming a new item returns to the code.
    digitarEnter(QStringLiteral("7"));
    digitarEnter(QStringLiteral("3"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_FALSE(w.pnlDigitacao->isVisible());
    EXPECT_EQ(c.scalar(QStringLiteral("select concat(codigo, ' ', qtdnova, ' ', qtdprateleiras) from acerto "
                                      "order by id limit 1"))
                  .toString(),
              QStringLiteral("1 7.00 4.00"));

    // The closing, released from another workstation's queue.
    Connection terminal2(QStringLiteral("terminal2"));
    // A second connection plays the other workstation, so the request has to be visible in the
    // database and not just inside this window.
    terminal2.setSettings(testkit::databaseSettings());
    QString pedido;
    r.clear();
    // Runs while the release dialog is open. It reads the pending request, grants it as SUP
    // through the second connection, then calls the dialog's timer handler directly so that the
    // test does not wait for the timer. The dialog's own result is returned as the answer. The
    // request's text is kept in pedido and compared after the click.
    r.onDialog([&](QDialog& d) {
        auto& dlg = dynamic_cast<T_FrmLogon&>(d);
        const DataSet fila = acesso::restricoesPendentes(terminal2);
        pedido = fila.field(0, QStringLiteral("descricao")).asString();
        EXPECT_EQ(acesso::liberarRestricao(terminal2, dlg.restricaoInc(), QStringLiteral("SUP")),
                  acesso::RespostaRestricao::Feita);
        dlg.Timer1Timer();
        return dlg.result();
    });
    clicar(w, QStringLiteral("Encerrar e Atualizar Estoque"));
    EXPECT_EQ(pedido, QStringLiteral("Acerto de estoque Acerto NR.: ") + n);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Confirma ajuste do estoque ?")});
    // The two items of product 1 are added: 7 + 1 = 8 in stock and 4 + 0 = 4 on the shelves, with
    // 10 kept as the previous stock. Products 2 and 3 take their single items' figures, 4 and 5.
    EXPECT_EQ(linhas(c, QStringLiteral("select codigo, quantidade, qtdprateleiras, qtdanterior, "
                                       "if(marcado = '', '-', marcado) from produtos order by codigo")),
              (QStringList{QStringLiteral("1 8.00 4.00 10.00 X"), QStringLiteral("2 4.00 4.00 5.00 X"),
                           QStringLiteral("3 5.00 0.00 7.00 X")}));
    // Grade P takes the item's new quantity, 4, in place of its 3; M had no item and keeps 2.
    EXPECT_EQ(linhas(c, QStringLiteral("select grade, quantidade from produtosgrade order by grade")),
              (QStringList{QStringLiteral("M 2.00"), QStringLiteral("P 4.00")}));
    // The closing is recorded under the supervisor who released it, not under NOVO, who clicked
    // the button.
    EXPECT_EQ(linhas(c, QStringLiteral("select encerrado, operadorencerramento from contacerto")),
              QStringList{QStringLiteral("S SUP")});
    // Only the beginning and the end are compared, because the middle of the label depends on when
    // the closing ran.
    EXPECT_TRUE(w.lblEncerrado->text().startsWith(QStringLiteral("Encerrado ")));
    EXPECT_TRUE(w.lblEncerrado->text().endsWith(QStringLiteral(" SUP")));
    EXPECT_FALSE(w.btDigitar->isEnabled());
    EXPECT_FALSE(w.btExcluirAcerto->isVisible());
}

// The window's refusals: a second open document, a number that does not exist, deleting every item of
// an open document, the number field that locks the entry until the next "Abrir".
TEST_F(AcertoJanelaTest, Recusas)
{
    Responder r;
    // With the right granted, no release dialog comes up and the Responder meets just the window's
    // messages.
    c.exec(QStringLiteral("update senhas set estacerto = 'S' where operador = 'NOVO'"));
    T_FrmAcerto w;
    mostrar(w);
    clicar(w, QStringLiteral("Criar Novo"));
    const QString n = c.scalar(QStringLiteral("select numero from contacerto")).toString();
    clicar(w, QStringLiteral("Digitar"));
    // One item is entered so that the deletion below has something to remove.
    digitarEnter(QStringLiteral("3"));
    digitarEnter(QStringLiteral("2"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    clicar(w, QStringLiteral("Cancelar"));
    clicar(w, QStringLiteral("Criar Novo"));
    EXPECT_EQ(r.lastText(),
              QStringLiteral("Não é possível abrir um novo acerto quando existem outros não encerrados !"));
    r.clear();
    clicar(w, QStringLiteral("Excluir todo o Acerto"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Excluir todos os itens ?")});
    // The items are gone but the document remains, still open, which is why it can be opened again
    // at the end.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from acerto")).toInt(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select encerrado from contacerto")).toString(), QStringLiteral("N"));
    clicarEm(w.txtnumero);
    // Clicking into the number field is enough to lock the entry, even before the number changes;
    // otherwise rows could be entered while the field shows another document's number.
    EXPECT_FALSE(w.btDigitar->isEnabled());
    // Selects the old number so that the typed one replaces it instead of being added to it.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("99"));
    clicar(w, QStringLiteral("Abrir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Número do acerto não encontrado ! !"));
    EXPECT_FALSE(w.btDigitar->isEnabled());
    // After a failed "Abrir" the entry is still locked, and opening the existing number is what
    // unlocks it.
    clicarEm(w.txtnumero);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(n);
    clicar(w, QStringLiteral("Abrir"));
    EXPECT_TRUE(w.btDigitar->isEnabled());
}

// Writes texto over the line from a column counted from 1, padding a short line with spaces and
// keeping whatever lies beyond the text. For " 1", column 10 and "ARROZ" the line grows from 2 to
// 9 + 5 = 14 characters and the name starts at index 9. The expected report lines are built with
// it.
QString colocar(QString linha, int coluna, const QString& texto)
{
    if (linha.size() < coluna - 1 + texto.size())
        linha = linha.leftJustified(coluna - 1 + texto.size(), u' ');
    linha.replace(coluna - 1, texto.size(), texto);
    return linha;
}

// The adjustment report chosen and printed with the mouse: the trail rows of "produtos" of the branch
// chosen, by date, in the preview's text.
TEST_F(AcertoJanelaTest, RelatorioDeAcerto)
{
    Responder r;
    c.exec(QStringLiteral("update senhas set estacerto = 'S', filialacesso = 'Todas' where operador = 'NOVO'"));
    c.exec(QStringLiteral("insert into filiais (codigofilial, descricao) values ('00002', 'BAIRRO')"));
    c.exec(QStringLiteral("update filiais set descricao = 'CENTRO' where codigofilial = '00001'"));
    // The rows test the filters one by one. The first two must print, and the second's "Produtos"
    // shows that capitals in the origin do not matter. The third falls out by its origin and the
    // fourth by its branch.
    c.exec(QStringLiteral(
        "insert into acerto (codigofilial, numero, codigo, descricao, qtdanterior, qtdnova, diferenca, data, hora, "
        "usuario, origem) values "
        "('00001', 3, '2', 'CAMISA', 5, 4, -1, '2026-12-14', null, 'NOVO', 'produtos'), "
        "('00001', 0, '1', 'ARROZ', 10, 0, -10, '2026-12-13', '10:20:30', 'ANA', 'Produtos'), "
        "('00001', 0, '3', 'FEIJAO', 7, 8, 1, '2026-12-14', '09:00:00', 'ANA', 'Materia prima'), "
        "('00002', 4, '1', 'ARROZ', 1, 2, 1, '2026-12-14', null, 'ANA', 'produtos')"));
    T_frmRelAcertoProd w;
    mostrar(w);
    // The workstation's branch is preselected although "Todas" is the first item.
    EXPECT_EQ(w.cboFilial->currentText(), QStringLiteral("00001 CENTRO"));
    EXPECT_EQ(w.cboFilial->itemText(0), QStringLiteral("Todas"));
    escolherComMouse(w.cboFilial, QStringLiteral("00001"));
    clicarEm(w.dtInicio);
    // Home moves to the day, so the eight digits typed fill day, month and year in turn.
    tecla(Qt::Key_Home);
    digitar(QStringLiteral("13122026"));
    clicar(w.rdData);
    QStringList pagina;
    r.onDialog([&](QDialog& d) {
        // The page's text is copied while the preview is open, and the answer 0 then ends the
        // dialog.
        pagina = dynamic_cast<report::PreviewWindow&>(d).document().textPages.at(0);
        return 0;
    });
    clicar(w, QStringLiteral("Imprimir"));
    ASSERT_GE(pagina.size(), 64);
    EXPECT_EQ(pagina.at(0).trimmed(), QStringLiteral("LOJA CENTRO"));
    EXPECT_EQ(pagina.at(1), QStringLiteral("Relatório de Acerto do Estoque"));
    // The date text has 17 characters, so from column 64 it ends at column 80, the right margin.
    EXPECT_EQ(pagina.at(2), colocar(QStringLiteral("Operador:NOVO"), 64, QStringLiteral("Data:  14/12/2026")));
    EXPECT_TRUE(pagina.at(3).startsWith(QStringLiteral("Filial :00001 CENTRO")));
    EXPECT_EQ(pagina.at(4), QStringLiteral("Período:13/12/2026 até 14/12/2026"));
    EXPECT_EQ(pagina.at(5), QString(80, u'='));
    // By date: the count's zeroing row of the 13th, then the adjustment's item; no raw material, no
    // other branch.
    EXPECT_TRUE(pagina.at(8).startsWith(colocar(colocar(QStringLiteral(" 1"), 10, QStringLiteral("ARROZ")), 35,
                                                QStringLiteral("10.00 0.00    -10.00"))))
        << pagina.at(8).toStdString();
    // The date and time end in condensed type at column 67, the user follows at 69.
    EXPECT_TRUE(pagina.at(8).contains(QStringLiteral("13/12/2026 - 1"))) << pagina.at(8).toStdString();
    EXPECT_TRUE(pagina.at(8).contains(QStringLiteral("ANA"))) << pagina.at(8).toStdString();
    EXPECT_TRUE(pagina.at(9).startsWith(colocar(colocar(QStringLiteral(" 2"), 10, QStringLiteral("CAMISA")), 35,
                                                QStringLiteral("5.00  4.00    -1.00"))))
        << pagina.at(9).toStdString();
    EXPECT_TRUE(pagina.at(9).endsWith(QStringLiteral("NOVO")));
    // The closing mark comes straight after the second row, which proves that no third row was
    // printed.
    EXPECT_EQ(pagina.at(10), QStringLiteral("final da impressão").leftJustified(80, u'-'));
    EXPECT_EQ(pagina.at(62), QString(80, u'='));
    // The 69 spaces and the 11 characters of "Página: 001" make up the 80 columns.
    EXPECT_EQ(pagina.at(63), QString(69, u' ') + QStringLiteral("Página: 001")) << pagina.at(63).toStdString();
}

// Who may print and which branches he may choose.
TEST_F(AcertoJanelaTest, RelatorioDeAcertoDireitos)
{
    Responder r;
    T_frmRelAcertoProd sem;
    mostrar(sem);
    // The refusal comes from showing the window, before anything is clicked, and no release by a
    // supervisor is offered.
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Acesso negado !")});
    EXPECT_FALSE(sem.btImprimir->isEnabled());
    c.exec(QStringLiteral("update senhas set estacerto = 'S', filialacesso = '00001' where operador = 'NOVO'"));
    c.exec(QStringLiteral("insert into filiais (codigofilial, descricao) values ('00002', 'BAIRRO')"));
    T_frmRelAcertoProd w;
    mostrar(w);
    // Branch 00002 exists by now, yet an operator limited to 00001 is not offered it.
    EXPECT_EQ(w.cboFilial->count(), 1);
    // The fixture gives this branch no description, so the item ends at the space that separates
    // it from the code.
    EXPECT_EQ(w.cboFilial->itemText(0), QStringLiteral("00001 "));
}

} // namespace acerto_janela_test
