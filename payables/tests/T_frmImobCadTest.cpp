// The register window driven by keys and clicks: a new asset with the proposed number, the refusals
// with their messages, an alteration that keeps the sub-group, "Meses:".
#include "payables/screens/T_frmImobCad.h"
#include "payables/tests/ImobilizadoTestBase.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/ErroAplicacao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

using imobtest::ImobilizadoTest;

// Enter moves the focus from box to box, and typed text lands in whatever box has the focus. The
// focus checks along the way therefore stop the test as soon as the tab order changes, before text
// goes into the wrong box.
TEST_F(ImobilizadoTest, NewAssetTypedByAPerson)
{
    grupo("MÓVEIS", {"MESAS"});
    // The highest number in branch 00001 is 9, so the window must propose 9 + 1 = 10 further down.
    ativo({.filial = "00001", .numero = "9", .descricao = "ARMÁRIO"});
    testkit::Responder r;
    T_frmImobCad f;
    f.novo();
    testkit::mostrar(f);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("CboFilial"));
    EXPECT_EQ(f.CboFilial->currentText(), QStringLiteral("00001 Matriz"));
    EXPECT_EQ(f.CboFilial->count(), 2);
    // A new asset's situation can't be chosen, yet the row read at the end holds "Ativo".
    EXPECT_FALSE(f.cbosit->isEnabled());
    testkit::tecla(Qt::Key_Return);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtnumero"));
    EXPECT_EQ(f.txtnumero->text(), QStringLiteral("10"));
    testkit::tecla(Qt::Key_Return);
    // Typed in lower case and stored as "MESA DE REUNIÃO"; the "sala 2" typed later keeps its
    // case.
    testkit::digitarEnter(QStringLiteral("mesa de reunião"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("Cbogrupo"));
    testkit::digitar(QStringLiteral("x")); // the lists take no typing
    EXPECT_EQ(f.Cbogrupo->currentText(), QString());
    testkit::escolherComMouse(f.Cbogrupo, QStringLiteral("MÓVEIS"));
    testkit::tecla(Qt::Key_Return);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cbosubgrupo"));
    testkit::escolherComMouse(f.cbosubgrupo, QStringLiteral("MESAS"));
    testkit::tecla(Qt::Key_Return);
    // Quantity, value and yearly rate are filled in a row with no focus check between them. The
    // stored row proves the order: 2.00, 1250.50 (typed with a decimal comma) and 10.00.
    testkit::digitarEnter(QStringLiteral("2"));
    testkit::digitarEnter(QStringLiteral("1250,50"));
    testkit::digitarEnter(QStringLiteral("10"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("dtaquisicao"));
    EXPECT_EQ(f.dtaquisicao->date(), glb_data);
    testkit::tecla(Qt::Key_Return);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("dtgarantia"));
    testkit::tecla(Qt::Key_Return); // no warranty
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("dtmanutencao"));
    testkit::tecla(Qt::Key_Return);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("RxSpinEdit1"));
    // One step up in the spin box recalculates the maintenance date as the working date plus that
    // many months.
    testkit::tecla(Qt::Key_Up); // one month
    EXPECT_EQ(f.dtmanutencao->text(), glb_data.addMonths(1).toString(QStringLiteral("dd/MM/yyyy")));
    testkit::tecla(Qt::Key_Return);
    testkit::digitar(QStringLiteral("sala 2"));
    testkit::clicar(f.btconfirma);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Confirma cadastro ?")});
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    // The server compares the dates, so each true condition comes back as 1. One month ahead is 28
    // to 31 days depending on the current month, hence the range instead of a fixed count.
    EXPECT_EQ(
        linhas(QStringLiteral("select codigofilial, numero, descricao, grupo, subgrupo, quantidade, valor, "
                              "taxadepreciacaoano, dataaquisicao = current_date, validadegarantia is null, "
                              "datediff(datamanutencao, current_date) between 28 and 31, situacao, "
                              "operadorcadastro, data = current_date, obs from imobilizados where numero = '10'")),
        QStringList{
            QStringLiteral("00001|10|MESA DE REUNIÃO|MÓVEIS|MESAS|2.00|1250.50|10.00|1|1|1|Ativo|GERENTE|1|sala 2")});
}

// Each case opens a new window and breaks a single rule, with the other values acceptable, so the
// expected message can only come from that rule. The values are set directly, without typing in
// the number box, so the duplicate number is refused by the confirm button itself.
TEST_F(ImobilizadoTest, RefusalsOfTheRegisterWindow)
{
    grupo("MÓVEIS", {"MESAS"});
    ativo({.filial = "00001", .numero = "5", .descricao = "ARMÁRIO"});
    struct Caso {
        const char* numero;
        bool grupo;
        bool subgrupo;
        const char* manutencao;
        QString mensagem;
        QChar tipo;
    };
    // The first three rows share one message for a blank number, group or sub-group. 31/02/2026 is
    // a day that doesn't exist, tried with the free number 6. The last row reuses the seeded 5
    // with a blank maintenance date, which also shows that a blank date is not reported as
    // invalid.
    const Caso casos[] = {
        {"", true, true, "", QStringLiteral("Número,grupo,sub-grupo e situação não podem ser vazios !"), u'C'},
        {"6", false, true, "", QStringLiteral("Número,grupo,sub-grupo e situação não podem ser vazios !"), u'C'},
        {"6", true, false, "", QStringLiteral("Número,grupo,sub-grupo e situação não podem ser vazios !"), u'C'},
        {"6", true, true, "31/02/2026", QStringLiteral("Data inválida: Próxima manutenção !"), u'C'},
        {"5", true, true, "", QStringLiteral("Já existe este número !"), u'C'},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        testkit::Responder r;
        T_frmImobCad f;
        f.novo();
        testkit::mostrar(f);
        f.txtnumero->setText(QString::fromUtf8(c.numero));
        // The first item added to an empty QComboBox becomes the current one, so this selects the
        // group; without it the box stays blank.
        if (c.grupo)
            f.Cbogrupo->addItem(QStringLiteral("MÓVEIS"));
        if (c.subgrupo)
            f.cbosubgrupo->addItem(QStringLiteral("MESAS"));
        f.dtmanutencao->setText(QString::fromUtf8(c.manutencao));
        testkit::clicar(f.btconfirma);
        // Calling back() on an empty list is undefined, so the test must stop here if no message
        // came.
        ASSERT_FALSE(r.messages().empty());
        EXPECT_EQ(r.messages().back().texto, c.mensagem);
        EXPECT_EQ(r.messages().back().tipo, c.tipo);
        EXPECT_NE(f.result(), int(QDialog::Accepted));
    }
    // Only the seeded asset remains: none of the refused windows wrote a row.
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from imobilizados")), QStringList{QStringLiteral("1")});
}

TEST_F(ImobilizadoTest, NumberInUseIsRefusedWhenTheBoxIsLeft)
{
    ativo({.filial = "00001", .numero = "5", .descricao = "ARMÁRIO"});
    // Numbering runs per branch: with this 7 in branch 00002, branch 00001 is still offered 5 + 1
    // = 6.
    ativo({.filial = "00002", .numero = "7", .descricao = "SUL"});
    testkit::Responder r;
    T_frmImobCad f;
    f.novo();
    testkit::mostrar(f);
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(f.txtnumero->text(), QStringLiteral("6"));
    // With the text selected, the typed 5 replaces the proposed 6 instead of being added to it.
    f.txtnumero->selectAll();
    testkit::digitarEnter(QStringLiteral("5"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Já existe este número !")});
    // The refusal keeps the focus in the box and leaves the rejected number there to be corrected.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtnumero"));
    EXPECT_EQ(f.txtnumero->text(), QStringLiteral("5"));
    // Another branch's number is free here.
    f.txtnumero->selectAll();
    testkit::digitarEnter(QStringLiteral("7"));
    // The messages were not cleared, so a count of 1 means that the 7 raised no new one.
    EXPECT_EQ(r.texts().size(), 1);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtdescricao"));
}

TEST_F(ImobilizadoTest, AlterationKeepsTheSubGroupAndChangesTheSituation)
{
    grupo("MÓVEIS", {"MESAS"});
    const qint64 inc = ativo({.filial = "00002",
                              .numero = "3",
                              .descricao = "MESA",
                              .quantidade = "2",
                              .valor = "500",
                              .taxa = "20",
                              .diasManutencao = 10});
    // Must run before the list is read, because the window is filled from the listed row and not
    // from the table.
    testkit::db().exec(QStringLiteral("update imobilizados set obs = 'canto' where inc = :i"),
                       {{QStringLiteral("i"), inc}});
    imobilizado::Filtro filtro = todos();
    const DataSet lista = imobilizado::listar(testkit::db(), filtro);
    testkit::Responder r;
    T_frmImobCad f;
    f.alterar(imobilizado::deLinha(lista, 0));
    testkit::mostrar(f);
    EXPECT_FALSE(f.btconfirma->isVisible());
    EXPECT_TRUE(f.BtAlterar->isVisible());
    EXPECT_TRUE(f.cbosit->isEnabled());
    EXPECT_EQ(f.CboFilial->currentText(), QStringLiteral("00002 Loja Sul"));
    EXPECT_EQ(f.cbosubgrupo->currentText(), QStringLiteral("MESAS"));
    EXPECT_EQ(f.txtobs->text(), QStringLiteral("canto"));
    // Passing through the branch box keeps the asset's branch.
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(f.filial(), QStringLiteral("00002"));
    f.txtdescricao->setFocus();
    f.txtdescricao->selectAll();
    testkit::digitar(QStringLiteral("mesa redonda"));
    f.cbosit->setFocus();
    testkit::escolherComMouse(f.cbosit, QStringLiteral("Vendido"));
    testkit::clicar(f.BtAlterar);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Confirma alteração ?")});
    // No filter is needed, as the table holds one asset. Description and situation change; the
    // quantity, the note and the maintenance date 10 days ahead must come through the save
    // untouched.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, numero, descricao, subgrupo, quantidade, situacao, obs, "
                                    "datediff(datamanutencao, current_date) from imobilizados")),
              QStringList{QStringLiteral("00002|3|MESA REDONDA|MESAS|2.00|Vendido|canto|10")});
}

} // namespace

namespace {

using imobtest::ImobilizadoTest;

// The row is deleted after the window has loaded it, so the save finds nothing to update and must
// say so instead of closing as accepted.
TEST_F(ImobilizadoTest, AlterationOfAnAssetDeletedMeanwhileIsShownAsAnError)
{
    const qint64 inc = ativo({.filial = "00001", .numero = "3", .descricao = "MESA"});
    const DataSet lista = imobilizado::listar(testkit::db(), todos());
    testkit::Responder r;
    T_frmImobCad f;
    f.alterar(imobilizado::deLinha(lista, 0));
    testkit::mostrar(f);
    testkit::db().exec(QStringLiteral("delete from imobilizados where inc = :i"), {{QStringLiteral("i"), inc}});
    testkit::clicar(f.BtAlterar);
    // The confirmation question comes first and the error second; the size is asserted so that
    // reading index 1 is valid.
    ASSERT_EQ(r.messages().size(), 2u);
    EXPECT_EQ(r.messages()[1].tipo, u'E');
    EXPECT_EQ(r.messages()[1].texto,
              ui::textoErroAplicacao(QStringLiteral("O imobilizado não existe mais: foi excluído em outro terminal.")));
    EXPECT_NE(f.result(), int(QDialog::Accepted));
}

} // namespace
