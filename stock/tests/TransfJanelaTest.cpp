// The transfer form driven as a person drives it: a new transfer from the head office to a branch with
// the items of a posted goods receipt and a product in two grades, posted with its printed document;
// what both branches' stock shows afterwards; the form's refusals with their texts; the printed
// document of a small transfer as text.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "products/Servicos.h"
#include "stock/Transferencia.h"
#include "stock/screens/ImpressaoTransf.h"
#include "stock/screens/T_FrmTranAber.h"
#include "stock/screens/T_FrmTransf.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace transf_janela_test {

using namespace testkit;

// Drives real form windows with keys and clicks against a test database, then compares focus,
// message texts and table rows with fixed expectations. SetUp rebuilds one small stock, sets the
// glb_ globals and loads the configuration row before a form is opened. Each test creates a
// Responder before its window, so that dialogs are met and their texts kept in order, and reads
// the outcome by SQL through c. Form and test share the database, the globals and the
// escolherGrade hook, which is fed from grades. The steps inside a test build on one another, so
// moving one changes the expected focus and message list.
class TransfJanelaTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The connection settings come before everything else here, because the forms must work on
        // the same test database that c fills and reads.
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        glb_data = QDate(2026, 12, 14);
        testkit::clearTables({"conttransf", "movtransf", "produtos", "produtosfilial", "produtosgrade", "filiais",
                              "senhas", "configfinanc", "moventradas", "entradas"});
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia, ativa) values "
                              "('00001', 'MATRIZ', 'LOJA MATRIZ', 'S'), ('00002', 'LOJA CENTRO', 'CENTRO', 'S')"));
        // estnegativo 'N' is what makes Recusas refuse 25 pieces of B when the origin holds 20;
        // with 'S' that expected message would have no ground.
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, esttransf, estcusto, Estvercustos, "
                              "estnegativo) values ('ANA', '00001', 'S', 'S', 'S', 'N')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
        // The row must be inserted before this select, since the data module keeps the result that
        // the select returns at this moment.
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
        // These figures feed the expected totals: cost 5 and price 9 for A, cost 2 and price 3 for
        // B. Rows of 00001 live in produtos, while those of 00002 live in produtosfilial.
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras, "
                              "custo, precovenda, customedio) values ('A', '00001', 'CAMISA', 10, 4, 5, 9, 4.5), "
                              "('B', '00001', 'MEIA', 20, 0, 2, 3, 2)"));
        c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, quantidade, "
                              "qtdprateleiras, custo, precovenda, customedio) values "
                              "('A', '00002', 'CAMISA', 5, 1, 6, 10, 5), ('B', '00002', 'MEIA', 1, 0, 2, 3, 2)"));
        // The grades add up to the product rows: P 6 + M 4 = 10 at 00001 and P 2 + M 3 = 5 at
        // 00002. Keep both in step when changing a quantity.
        c.exec(QStringLiteral("insert into produtosgrade (codigo, codigofilial, grade, quantidade) values "
                              "('A', '00001', 'P', 6), ('A', '00001', 'M', 4), ('A', '00002', 'P', 2), "
                              "('A', '00002', 'M', 3)"));
        // Receipt 7 carries the mark 'X' and can be imported; receipt 8 has an empty mark and
        // serves the refusal in Recusas.
        c.exec(QStringLiteral("insert into moventradas (numero, lancada) values (7, 'X'), (8, '')"));
        // The receipt splits its 4 pieces into 3 for the deposit and 1 for the shelves, and the
        // import is expected to copy that split into the transfer item.
        c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, descricao, quantidade, Custo, "
                              "customedio, precovenda, qtddeposito, qtdprateleiras, lancada) values "
                              "(7, '00001', 'B', 'MEIA', 4, 2, 2, 3, 3, 1, 'X')"));
        grades.clear();
        // Stands in for the grade choice: each call takes the next grade from the queue, and an
        // empty queue gives an empty string. The lambda keeps a pointer to this fixture, so it is
        // valid only while the fixture lives; every SetUp installs its own.
        produtos::servicos().escolherGrade = [this](QWidget*, const QString&, const QString&) {
            return grades.isEmpty() ? QString() : grades.takeFirst();
        };
    }
    QStringList l(const QString& sql) { return linhas(c, sql); }
    QStringList grades;
    Connection& c = testkit::db();
};

TEST_F(TransfJanelaTest, NovaTransferenciaComEntradaEGradesEncerrada)
{
    Responder r;
    QStringList documento;
    // Catches the preview that opens on posting and keeps the text of its first page before
    // returning Rejected. The cast is to a reference, so a dialog of another type handed to this
    // handler would throw instead of passing unnoticed.
    r.onDialog([&](QDialog& d) {
        documento = dynamic_cast<report::PreviewWindow&>(d).document().textPages.front();
        return int(QDialog::Rejected);
    });
    T_FrmTransf w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtNumero"));
    EXPECT_EQ(w.TxtNumero->text(), QStringLiteral("00001"));
    // The origin is not a choice here: the box is disabled and already shows the branch held in
    // glb_filial.
    EXPECT_FALSE(w.CboOrigem->isEnabled());
    EXPECT_EQ(w.CboOrigem->currentText(), QStringLiteral("00001 MATRIZ"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Criar nova transferência ?")});
    EXPECT_EQ(nomeFocado(), QStringLiteral("CboDestino"));
    escolherComMouse(w.CboDestino, QStringLiteral("00002 LOJA CENTRO"));
    clicarEm(w.txtObservacao);
    digitar(QStringLiteral("reposicao"));
    clicar(w, QStringLiteral("Confirmar Dados"));
    const QString n = c.scalar(QStringLiteral("select numero from conttransf")).toString();
    // Compared as numbers because the box pads with zeros: "00001" and "1" are the same transfer.
    EXPECT_EQ(w.TxtNumero->text().toInt(), n.toInt());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));

    // The goods receipt first (the import needs an empty transfer).
    clicar(w, QStringLiteral("&Cancelar"));
    // Confirming the header leaves the cursor in the item panel, so that panel is cancelled above
    // before the import is opened.
    clicar(w, QStringLiteral("Importar itens Entrada"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtEntrada"));
    digitar(QStringLiteral("7"));
    clicar(w, QStringLiteral("&Importar Itens"));

    // A product in two grades: P with its splits typed, M with the splits left to the system.
    clicar(w, QStringLiteral("&Digitar"));
    // Two grades for the two times code A is typed below: the first takes P, the second M. They
    // must be queued before the code is entered.
    grades = {QStringLiteral("P"), QStringLiteral("M")};
    digitarEnter(QStringLiteral("A"));
    EXPECT_EQ(w.lblQtdAtual->text(), QStringLiteral("Qtd. atual: 10.00"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    digitarEnter(QStringLiteral("2"));
    tecla(Qt::Key_Return); // the cost stays
    // Typing 1 for the deposit out of a quantity of 2 leaves 2 - 1 = 1 for the shelves, which the
    // form fills in by itself.
    digitarEnter(QStringLiteral("1"));
    EXPECT_EQ(w.txtprat->text(), QStringLiteral("1.00"));
    tecla(Qt::Key_Return);
    // At the destination all 2 pieces go to the deposit, so the shelf box is worked out as 2 - 2 =
    // 0.
    digitarEnter(QStringLiteral("2"));
    EXPECT_EQ(w.txtPratDestino->text(), QStringLiteral("0.00"));
    clicar(w, QStringLiteral("&Ok"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    digitarEnter(QStringLiteral("A"));
    digitarEnter(QStringLiteral("1"));
    // Only the quantity was typed, so the form fills both splits and says so with two messages.
    // The rows below show the result: the single M piece goes to the shelves at both ends.
    clicar(w, QStringLiteral("&Ok"));
    clicar(w, QStringLiteral("&Cancelar"));
    // Items are counted as rows, quantities as pieces: three rows holding 4 + 2 + 1 = 7.
    EXPECT_EQ(w.lblTotalItens->text(), QStringLiteral("Total de ítens  : 3"));
    EXPECT_EQ(w.lblQtdItens->text(), QStringLiteral("Qtd.Itens: 7.00"));
    EXPECT_EQ(l("select concat_ws('|', codigo, grade, quantidade, deposito, prateleiras, depositodestino, "
                "prateleirasdestino) from movtransf order by id"),
              (QStringList{"B|nenhuma|4.00|3.00|1.00|4.00|0.00", "A|P|2.00|1.00|1.00|2.00|0.00",
                           "A|M|1.00|0.00|1.00|0.00|1.00"}));

    clicar(w, QStringLiteral("&Encerrar"));
    // The whole list is compared, so an extra message fails as well. The two "preenchidos"
    // messages appear once each: they belong to the M item, because the splits of P were typed.
    EXPECT_EQ(r.texts(),
              (QStringList{QStringLiteral("Criar nova transferência ?"), QStringLiteral("Importar itens da Entrada ?"),
                           QStringLiteral("Valores de origem preenchidos pelo sistema!"),
                           QStringLiteral("Valores de destino preenchidos pelo sistema!"),
                           QStringLiteral("Encerrar a transferência '") + w.TxtNumero->text() + QStringLiteral("' ?"),
                           QStringLiteral("Encerrada com sucesso !")}));
    EXPECT_FALSE(documento.isEmpty());
    // A loses 2 + 1 = 3 pieces, 10 to 7, and its shelves lose 1 + 1, 4 to 2. B loses 4, 20 to 16;
    // its shelves started at 0, so the one piece taken from them gives -1.
    EXPECT_EQ(l("select concat_ws('|', codigo, quantidade, qtdprateleiras) from produtos order by codigo"),
              (QStringList{"A|7.00|2.00", "B|16.00|-1.00"}));
    // The destination gains the full quantities, A 5 + 3 = 8 and B 1 + 4 = 5, while its shelf
    // counts stay at the 1 and 0 set up.
    EXPECT_EQ(l("select concat_ws('|', codigo, quantidade, qtdprateleiras) from produtosfilial order by codigo"),
              (QStringList{"A|8.00|1.00", "B|5.00|0.00"}));
    // Each grade moves by its own item: P goes 6 to 4 and 2 to 4, M goes 4 to 3 and 3 to 4.
    EXPECT_EQ(l("select concat_ws(' ', codigofilial, grade, quantidade) from produtosgrade order by codigofilial, "
                "grade"),
              (QStringList{"00001 M 3.00", "00001 P 4.00", "00002 M 4.00", "00002 P 4.00"}));
    // Cost is 4 x 2 + 3 x 5 = 23 and sale value 4 x 3 + 3 x 9 = 39. The note was typed in small
    // letters and is stored in capitals.
    EXPECT_EQ(l("select concat_ws('|', lancada, totitens, totcusto, totvenda, observacao) from conttransf"),
              QStringList{"X|3|23.00|39.00|REPOSICAO"});
    // The global table name must come out of the form as it went in, since other code reads it
    // too.
    EXPECT_EQ(glb_tabelaProdutos, QStringLiteral("produtos"));
}

} // namespace transf_janela_test

namespace transf_janela_test {

// On a desktop each message box takes the activation and the window manager hands it back afterwards:
// the destination list is filled when the cursor reaches it behind the question "Criar nova
// transferência ?", and again when a refusal puts the cursor back in it.
TEST_F(TransfJanelaTest, DestinoPreenchidoQuandoOFocoVoltaDeUmaMensagem)
{
    Responder r;
    // Switches the responder to the desktop behaviour described above. In this mode the test calls
    // aguardar after each key or click before it looks at the focus or the messages.
    r.comoNaTela();
    T_FrmTransf w;
    mostrar(w);
    tecla(Qt::Key_Return);
    aguardar();
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Criar nova transferência ?")});
    // An assertion that stops the test, because the next keys go to whatever has the focus and
    // would prove nothing in another box.
    ASSERT_EQ(nomeFocado(), QStringLiteral("CboDestino"));
    // Two branches exist and the origin is left out, so one destination remains. A list filled
    // twice without being emptied would show 2.
    EXPECT_EQ(w.CboDestino->count(), 1);
    // Left empty: the refusal puts the cursor back in the box, whose list is still there.
    tecla(Qt::Key_Tab);
    aguardar();
    EXPECT_EQ(r.lastText(), QStringLiteral("Selecione uma filial destino !"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("CboDestino"));
    // Alt+Down opens the drop-down list; the check below makes sure that it really opened, so that
    // Return picks from the list and is not taken by the form.
    tecla(Qt::Key_Down, Qt::AltModifier);
    aguardar();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    tecla(Qt::Key_Return);
    aguardar();
    EXPECT_EQ(w.CboDestino->currentText(), QStringLiteral("00002 LOJA CENTRO"));
    r.clear();
    // The messages were cleared just before, so an empty list here means that the header was
    // accepted without any further refusal.
    clicar(w, QStringLiteral("Confirmar Dados"));
    aguardar();
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(" / ").toStdString();
    EXPECT_EQ(l("select concat_ws('|', filialorigem, filialdestino) from conttransf"),
              QStringList{"00001|00002"});
}

// The refusals of the header and of the item panel, with their texts, in the order a person meets them.
TEST_F(TransfJanelaTest, Recusas)
{
    // C exists at the origin only, which gets it past the first lookup and makes the one at the
    // destination fail.
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade) values "
                          "('C', '00001', 'CINTO', 3)"));
    Responder r;
    T_FrmTransf w;
    mostrar(w);
    tecla(Qt::Key_Return);
    // One click brings two refusals: leaving the empty destination box gives the first, and the
    // confirmation itself gives the second.
    clicar(w, QStringLiteral("Confirmar Dados"));
    EXPECT_EQ(r.texts().join(" / ").toStdString(), (QStringList{QStringLiteral("Criar nova transferência ?"),
                                                                QStringLiteral("Selecione uma filial destino !"),
                                                                QStringLiteral("Selecione origem e destino !")})
                                                       .join(" / ")
                                                       .toStdString());
    r.clear();
    EXPECT_EQ(nomeFocado(), QStringLiteral("CboDestino"));
    tecla(Qt::Key_Down);
    EXPECT_EQ(w.CboDestino->currentText(), QStringLiteral("00002 LOJA CENTRO"));
    clicar(w, QStringLiteral("Confirmar Dados"));
    clicar(w, QStringLiteral("&Cancelar"));
    clicar(w, QStringLiteral("Importar itens Entrada"));
    digitar(QStringLiteral("8"));
    clicar(w, QStringLiteral("&Importar Itens"));
    clicar(w, QStringLiteral("&Digitar"));
    digitarEnter(QStringLiteral("ZZ"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // ZZ failed at the origin and C fails at the destination; after the latter the code box is
    // emptied.
    digitarEnter(QStringLiteral("C"));
    EXPECT_EQ(w.txtcodigo->text(), QString());
    digitarEnter(QStringLiteral("B"));
    // 25 is more than the 20 in stock, so the cursor stays in the quantity box and the 5 typed
    // next takes its place.
    digitarEnter(QStringLiteral("25"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    digitarEnter(QStringLiteral("5"));
    EXPECT_EQ(r.texts().join(" / ").toStdString(),
              (QStringList{QStringLiteral("Entrada não foi finalizada ou não existe !"),
                           QStringLiteral("Código não encontrado na filial origem !"),
                           QStringLiteral("Código não encontrado na filial destino !"),
                           QStringLiteral("Sem permissão para lançar com estoque negativo !!!")})
                  .join(" / ")
                  .toStdString());
    r.clear();
    clicar(w, QStringLiteral("&Ok"));
    digitarEnter(QStringLiteral("B"));
    digitarEnter(QStringLiteral("1"));
    // The duplicate is refused only at this point, after both splits have been filled, which is
    // why origem and destino appear twice before "Código já incluído !". The first test shows that
    // one code in two different grades is accepted.
    clicar(w, QStringLiteral("&Ok"));
    clicar(w, QStringLiteral("&Cancelar"));
    clicar(w, QStringLiteral("Importar itens Entrada"));
    const QString origem = QStringLiteral("Valores de origem preenchidos pelo sistema!");
    const QString destino = QStringLiteral("Valores de destino preenchidos pelo sistema!");
    EXPECT_EQ(r.texts().join(" / ").toStdString(),
              (QStringList{origem, destino, origem, destino, QStringLiteral("Código já incluído !"),
                           QStringLiteral("Transferência com itens. !")})
                  .join(" / ")
                  .toStdString());
    // Only the first B remains: neither the repeated item nor the refused imports left a row.
    EXPECT_EQ(l("select concat_ws('|', codigo, quantidade) from movtransf").join(" / ").toStdString(), "B|5.00");
    EXPECT_EQ(glb_tabelaProdutos, QStringLiteral("produtos"));
}

} // namespace transf_janela_test

namespace transf_janela_test {

// The open list: the first transfer posted from it (its totals as the form would write them), the
// second deleted with its items; a transfer typed at another branch is not listed.
TEST_F(TransfJanelaTest, ListaDeAbertasEncerraEExclui)
{
    Sessao s;
    s.filial = QStringLiteral("00001");
    s.operador = QStringLiteral("ANA");
    const int a = transferenciaFiliais::criar(c, s, QStringLiteral("00001"), QStringLiteral("00002"), {}, {});
    const int b = transferenciaFiliais::criar(c, s, QStringLiteral("00001"), QStringLiteral("00002"), {}, {});
    // Same origin and destination as the others, but typed in a session of 00002. This shows that
    // the list goes by the branch that typed the transfer, not by its origin.
    Sessao outra = s;
    outra.filial = QStringLiteral("00002");
    transferenciaFiliais::criar(c, outra, QStringLiteral("00001"), QStringLiteral("00002"), {}, {});
    transferenciaFiliais::Item i;
    i.numero = a;
    i.origem = QStringLiteral("00001");
    i.destino = QStringLiteral("00002");
    i.codigo = QStringLiteral("B");
    i.quantidade = Currency::fromUnits(2);
    i.deposito = i.quantidade;
    i.depositoDestino = i.quantidade;
    i.custo = Currency::fromUnits(2);
    transferenciaFiliais::incluirItem(c, s, i);
    // The same item is used again with only the number changed, so both transfers hold 2 pieces of
    // B.
    i.numero = b;
    transferenciaFiliais::incluirItem(c, s, i);

    Responder r;
    T_FrmTranAber w;
    mostrar(w);
    EXPECT_EQ(w.lista.recordCount(), 2);
    clicar(w, QStringLiteral("&Encerrar e lançar"));
    // Nothing is selected between the two clicks: once the first transfer is posted it leaves the
    // list and the second becomes the current one, as the number in the question confirms.
    clicar(w, QStringLiteral("&Excluir"));
    EXPECT_EQ(
        r.texts().join(" / ").toStdString(),
        (QStringList{QStringLiteral("Encerrar transferência '%1' ?").arg(a), QStringLiteral("Encerrada com sucesso !"),
                     QStringLiteral("Excluir a transferência '%1' ?").arg(b)})
            .join(" / ")
            .toStdString());
    EXPECT_EQ(w.lista.recordCount(), 0);
    // A single row is expected, so the header of the deleted transfer is gone too. The totals are
    // 2 x 2 = 4 at cost and 2 x 3 = 6 at the sale price of B, which the item above did not set.
    EXPECT_EQ(l("select concat_ws('|', numero, lancada, totitens, totcusto, totvenda) from conttransf where "
                "codigofilial = '00001'")
                  .join(" / ")
                  .toStdString(),
              QStringLiteral("%1|X|1|4.00|6.00").arg(a).toStdString());
    EXPECT_EQ(l(QStringLiteral("select count(*) from movtransf where numero = %1").arg(b)), QStringList{"0"});
    // 1 + 2 = 3: only the posted transfer reached the stock; the deleted one would have made it 5.
    EXPECT_EQ(l("select quantidade from produtosfilial where codigo = 'B'"), QStringList{"3.00"});
}

} // namespace transf_janela_test
