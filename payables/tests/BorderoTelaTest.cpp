// The bordereau's window on both roads: the main menu's, driven with keys and clicks, and the financial
// closing's hidden one, which takes the closing's classes as a list; the closing's documents report.

#include "payables/screens/T_frmBordero.h"
#include "payables/screens/T_frmfecfinanc.h"
#include "payables/tests/PagarFixture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>

using namespace pagartest;

// Both tests run on these four documents of branch 00001. Documents 1 and 3 are of class A and
// carry the bordereau mark, document 2 is of class B without it, and document 4 is unfinished, so
// no report may list it. A test opens a window, registers guardarPreviews() before a print, works
// the window with keys and clicks, then looks for the documents with listado() in the pages that
// were kept.
class BorderoTelaTest : public PagarTest {
protected:
    void SetUp() override
    {
        // The base fixture has to come first, since the lines below add to and update what it
        // prepares, such as the rows of senhas and filiais.
        PagarTest::SetUp();
        testkit::clearTables({"classe", "contdocs", "caixaarquivo", "financeira", "contfinanceiro", "dbcartoes"});
        auto& c = testkit::db();
        // There is no where clause, so the rights are granted on every row of senhas. The first
        // test takes relacessorelmatriz away again to see the taxes disappear from the term.
        c.exec(QStringLiteral("update senhas set relfecfinanceiro = 'S', relacessorelmatriz = 'S'"));
        c.exec(QStringLiteral("insert into classe (codigofilial, codigo, descricao, percentual, somar) values"
                              " ('00001', 'A', 'A VISTA', 10, 'S'), ('00001', 'B', 'PRAZO', 0, 'N')"));
        c.exec(QStringLiteral(
            "insert into contdocs (documento, codigofilial, classe, tipopagamento, total, encargos, totalbruto,"
            " desconto, estornado, concluido, data, bordero, nrparcelas, codigocliente, nome, dpfinanceiro) values"
            " (1, '00001', 'A', 'CR', 100, 10, 120, 5, 'N', 'S', '2026-03-05', 'S', '2', 7, 'MARIA', 'Venda'),"
            " (2, '00001', 'B', 'CR', 200, 20, 220, 0, 'N', 'S', '2026-03-06', 'N', '0', 8, 'JOAO', 'Venda'),"
            " (3, '00001', 'A', 'RN', 60, 0, 60, 2, 'N', 'S', '2026-03-07', 'S', '1', 9, 'ANA', 'Venda'),"
            " (4, '00001', 'A', 'CR', 70, 0, 70, 0, 'N', 'N', '2026-03-07', 'S', '1', 9, 'ANA', 'Venda')"));
        // Document 1 alone gets an instalment row. The IOF is worked out from these rows, so
        // document 3 adds to the face value but nothing to the IOF.
        c.exec(QStringLiteral(
            "insert into caixaarquivo (documento, CodigoFilial, tipopagamento, valor, data, vencimento, classe)"
            " values (1, '00001', 'CR', 60, '2026-03-05', '2026-04-04', 'A')"));
        c.exec(QStringLiteral("update filiais set empresa = 'LOJAS CENTRO LTDA', fantasia = 'CENTRO',"
                              " cidade = 'CAMPINAS' where codigofilial = '00001'"));
        c.exec(QStringLiteral("insert into financeira (id, empresa, fantasia) values (3, 'FOMENTO SA', 'FOMENTO')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, iof, iof2, cofins, pis, irrf) values"
                              " ('00001', 0.0041, 0.38, 3, 0.65, 1.5)"));
        // The tax rates are put in _dm(), which outlives a single test. TearDown therefore empties
        // the set again, or the next test would start with this one's rates.
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial = '00001'"));
        // The clock is pinned to the working date so that what is printed doesn't depend on when
        // the test runs. TearDown passes a null QDateTime to undo it.
        relogio::fixarAgora(QDateTime(glb_data, QTime(14, 5, 6)));
    }
    void TearDown() override
    {
        _dm().ClientDataSetCf = DataSet();
        relogio::fixarAgora(QDateTime());
    }

    // Keeps the pages of the next preview.
    std::vector<QStringList> paginas;
    void guardarPreviews(testkit::Responder& r)
    {
        // The handler runs while the preview is open, so it copies the pages instead of keeping a
        // reference to a window about to close. The cast is to a reference: a dialog of another
        // type throws std::bad_cast instead of being read as a preview.
        r.onDialog([this](QDialog& d) {
            paginas = dynamic_cast<report::PreviewWindow&>(d).document().textPages;

            return int(QDialog::Accepted);
        });
    }
    bool listado(const char* documento) const
    {
        // A document's column is ten wide: a space, the number and padding. One digit and eight
        // spaces fill it exactly, so "1" can't match document 10, but the helper works for
        // one-digit numbers alone.
        const QString inicio = QLatin1Char(' ') + QString::fromLatin1(documento) + QStringLiteral("        ");
        // The search covers the first page, and with no page kept it finds nothing instead of
        // failing.
        for (const QString& l : paginas.empty() ? QStringList() : paginas.front())
            if (l.startsWith(inicio))
                return true;
        return false;
    }
};

TEST_F(BorderoTelaTest, TheMenuWindowPrintsTheTermOfTheTickedClassWithItsTaxes)
{
    testkit::Responder resp;
    guardarPreviews(resp);
    T_frmBordero f;
    testkit::mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("TOLV.net"));
    EXPECT_TRUE(f.cbobordero->isVisible());
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001 MATRIZ"));
    EXPECT_EQ(f.ListaClasse->count(), 2);
    EXPECT_FALSE(f.btImprimir->isEnabled());
    // The keys below depend on this starting focus: each Return moves on one field, from the first
    // date to the final date, the branch and then the finance company.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("Data1"));
    testkit::digitar(QStringLiteral("01032026"));
    testkit::tecla(Qt::Key_Return);
    testkit::tecla(Qt::Key_Return); // the final date stays today, 10/03
    testkit::tecla(Qt::Key_Return); // the branch stays
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboFinanceira"));
    testkit::tecla(Qt::Key_Down);
    EXPECT_EQ(f.cboFinanceira->currentText(), QStringLiteral("3 FOMENTO"));
    testkit::clicarEm(f.ListaClasse);
    testkit::tecla(Qt::Key_Home);
    testkit::tecla(Qt::Key_Space); // A
    EXPECT_TRUE(f.btImprimir->isEnabled());
    EXPECT_FALSE(f.ListaClasse->item(0)->flags() & Qt::ItemIsEnabled); // ticked for good
    testkit::clicar(f.btImprimir);

    EXPECT_TRUE(resp.texts().isEmpty()) << resp.texts().join('|').toStdString();
    ASSERT_EQ(resp.dialogCount(), 1);
    ASSERT_EQ(paginas.size(), 3u);
    EXPECT_TRUE(listado("1"));
    EXPECT_TRUE(listado("3"));
    EXPECT_FALSE(listado("2"));
    // Gross totals of documents 1 and 3: 120 + 60.
    EXPECT_EQ(f.bordero().face, moeda("180"));
    // Charges and discounts of the same two documents: 10 + 5 + 2. COFINS is taken on this amount
    // and not on the face value: 3 % of 17 is 0.51.
    EXPECT_EQ(f.bordero().deducoes, moeda("17"));
    EXPECT_EQ(f.bordero().cofins, moeda("0.51"));
    // The instalment of 60 loses half of the charges of 10, as the document has two instalments,
    // and then class A's 10 %, leaving 49.50. Thirty days at 0.0041 plus 0.38 make 0.503 %, which
    // gives 0.2490.
    EXPECT_EQ(f.bordero().iof, moeda("0.2490"));
    // The figure is held with four decimals but printed with two, so 0.2490 appears as 0.25.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("  I.O.F R$: ").leftJustified(19) + QStringLiteral("  0.25")));
    // The print clears the choices.
    EXPECT_FALSE(f.btImprimir->isEnabled());
    EXPECT_EQ(f.ListaClasse->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(f.cboFilial->currentText().isEmpty());
    EXPECT_TRUE(f.cboFinanceira->currentText().isEmpty());
    EXPECT_EQ(f.Data1->date(), glb_data);

    // Nothing is printed without a branch, or without a finance company; without the right the
    // taxes are left out.
    testkit::clicar(f.btMarcaTodasClass);
    EXPECT_FALSE(f.btMarcaTodasClass->isEnabled());
    testkit::clicar(f.btImprimir);
    EXPECT_EQ(resp.lastText(), QStringLiteral("Selecione uma filial !"));
    testkit::escolherComMouse(f.cboFilial, QStringLiteral("00001 MATRIZ"));
    testkit::clicar(f.btImprimir);
    EXPECT_EQ(resp.lastText(), QStringLiteral("Selecione uma financeira !"));
    // The count hasn't moved since the first print, so neither refusal opened a preview.
    EXPECT_EQ(resp.dialogCount(), 1);
    // The right is withdrawn while the window is already open, and the next print must obey it.
    // Reading the right once when the window is built would break this.
    testkit::db().exec(QStringLiteral("update senhas set relacessorelmatriz = 'N'"));
    testkit::escolherComMouse(f.cboFinanceira, QStringLiteral("3 FOMENTO"));
    // The first print put the date back to 10/03. With that start the documents of 5 to 7 March
    // would fall outside the period.
    f.Data1->setDate(QDate(2026, 3, 1));
    guardarPreviews(resp);
    testkit::clicar(f.btImprimir);
    ASSERT_EQ(resp.dialogCount(), 2);
    // Document 2 appears now because every class was ticked, B included.
    EXPECT_TRUE(listado("2"));
    EXPECT_FALSE(paginas[0].join('\n').contains(QStringLiteral("IMPOSTOS")));
}

// The closing hands its ticked classes over as a list of codes: they follow its ticks and its
// "Limpar", and go over again at each "Borderô".
TEST_F(BorderoTelaTest, TheClosingPrintsTheBordereauOfItsClassesAndListsItsDocuments)
{
    testkit::Responder resp;
    guardarPreviews(resp);
    T_frmfecfinanc f;
    testkit::mostrar(f);
    // The closing owns up to a bordereau window that exists but stays hidden. The checks below
    // read its state directly, as nothing of it can be seen or clicked.
    ASSERT_NE(f.bordero, nullptr);
    EXPECT_FALSE(f.bordero->isVisible());
    EXPECT_TRUE(f.btbordero->isEnabled());
    EXPECT_TRUE(f.btDocs->isEnabled());
    f.Data1->setFocus();
    testkit::digitar(QStringLiteral("01032026"));
    testkit::tecla(Qt::Key_Return);
    testkit::clicarEm(f.ListaClasse);
    testkit::tecla(Qt::Key_Home);
    testkit::tecla(Qt::Key_Down);
    testkit::tecla(Qt::Key_Space); // B
    EXPECT_EQ(f.bordero->classesMarcadas(), QStringList{"B"});
    EXPECT_TRUE(f.bordero->btImprimir->isEnabled());
    // The slot is called directly, without a mouse click on a button, and the Home and Space that
    // follow still reach the class list.
    f.LimparClick();
    EXPECT_TRUE(f.bordero->classesMarcadas().isEmpty());
    testkit::tecla(Qt::Key_Home);
    testkit::tecla(Qt::Key_Space); // A
    EXPECT_EQ(f.bordero->classesMarcadas(), QStringList{"A"});

    testkit::clicar(f.btbordero);
    EXPECT_EQ(resp.lastText(), QStringLiteral("Escolha uma financeira para tirar borderô !"));
    // The refusal also moves the focus to the empty field, which is why the Down key on the next
    // line chooses a finance company without a click.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboFinanceira"));
    testkit::tecla(Qt::Key_Down);
    testkit::escolherComMouse(f.cbobordero, QStringLiteral("Todos"));
    // Drops the refusal's message, or the check for an empty list of texts after the print would
    // fail. The preview handler registered at the start still serves the next print.
    resp.clear();
    testkit::clicar(f.btbordero);
    EXPECT_TRUE(resp.texts().isEmpty()) << resp.texts().join('|').toStdString();
    ASSERT_EQ(resp.dialogCount(), 1);
    EXPECT_FALSE(f.bordero->isVisible());
    EXPECT_TRUE(listado("1"));
    EXPECT_TRUE(listado("3"));
    EXPECT_FALSE(listado("2"));
    // Its print cleared the bordereau; the closing's classes go over again.
    paginas.clear();
    guardarPreviews(resp);
    testkit::clicar(f.btbordero);
    ASSERT_EQ(resp.dialogCount(), 2);
    EXPECT_TRUE(listado("1"));
    EXPECT_FALSE(listado("2"));

    // The documents report before any closing lists every kind of the branch's finished documents.
    guardarPreviews(resp);
    // The report takes in documents 1, 2 and 3, whatever their class, mark or payment type, though
    // class A alone is ticked. They fill indexes 7 to 9, which puts the closing line at index 10.
    testkit::clicar(f.btDocs);
    ASSERT_EQ(resp.dialogCount(), 3);
    ASSERT_EQ(paginas.size(), 1u);
    const QStringList& p = paginas[0];
    EXPECT_EQ(p.at(0).trimmed(), QStringLiteral("CENTRO"));
    EXPECT_TRUE(p.at(2).startsWith(QStringLiteral("Período:01/03/2026 até 10/03/2026")));
    EXPECT_TRUE(p.at(7).startsWith(QStringLiteral("1")));
    EXPECT_EQ(p.at(10), QStringLiteral("------------------------------------------------fim do relatório"));
    EXPECT_EQ(p.at(11), QStringLiteral("Qtd. documentos      : 3"));
    // The totals 100 + 200 + 60 make 360. Taking off 30 of charges and 7 of discounts leaves 323.
    EXPECT_EQ(p.at(12), QStringLiteral("Venda Líquida  R$ : ").leftJustified(44) + QStringLiteral("   323.00"));
    EXPECT_EQ(p.at(15), QStringLiteral("Total Vendas....R$ : ").leftJustified(44) + QStringLiteral("   360.00"));
    EXPECT_TRUE(p.at(63).endsWith(QStringLiteral("Página: 001")));
    EXPECT_TRUE(f.isVisible()); // the documents report leaves the closing open

    // A period without documents.
    f.Data1->setDate(QDate(2025, 1, 1));
    f.Data2->setDate(QDate(2025, 1, 31));
    testkit::clicar(f.btDocs);
    EXPECT_EQ(resp.lastText(), QStringLiteral("Nenhum documento encontrado !"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("Data1"));
}
