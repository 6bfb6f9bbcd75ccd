// The register and picker seen as the operator sees it: the list shown, the keys, what the caller
// gets back.

#include "Fixture.h"
#include "core/Sessao.h"

#include "platform/testkit/Messages.h"
#include "products/screens/SeletorProduto.h"
#include "products/screens/T_FrmProdutos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

using namespace produtos_teste;

namespace {

// Plays the operator at the product picker and register by sending key events and text to the
// form's own widgets. Each test queues a handler on the Responder and then calls escolherProduto
// or abrirCadastroProdutos; the handler works the form while that call is running. A handler that
// returns f.result() passes on the outcome the form set itself, so the checks after the call see
// what a real caller would get. The seeded rows lie in two branches that share code 200, and the
// chosen product also stays in the shared dataset ClientDataSetPrd1.
void tecla(QWidget* w, int key, const QString& texto = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &press);
    // Press and release are both sent, as a real keyboard does. sendEvent delivers at once, so the
    // effects can be checked as soon as this function returns.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &release);
}

void digitar(QLineEdit* e, const QString& texto)
{
    for (const QChar c : texto) {
        e->insert(QString(c));
        // Signalled after every character with the text read back from the box, because the form
        // may have rewritten it: "fa" ends up as "FA".
        emit e->textEdited(e->text());
    }
}

// Codes in the order the grid shows them, read from model column 1, so comparing with a list
// checks the sorting as well as the content.
QStringList codigosDaGrade(T_FrmProdutos& f)
{
    QStringList out;
    for (int i = 0; i < f.DBGrid1->model()->rowCount(); ++i)
        out << f.DBGrid1->model()->index(i, 1).data().toString();
    return out;
}

class Seletor : public ProdutosTeste {
protected:
    void SetUp() override
    {
        ProdutosTeste::SetUp();
        // Unless told otherwise a product goes to branch 00001 with inventory situation 00.
        // Quantity 10 less 3 in pre-sale leaves the 7.00 available that the first test expects.
        auto p = [](const char* cod, const char* desc, const char* preco, const char* filial = "00001",
                    const char* inv = "00") {
            inserirProduto(tabelaProdutosDaFilial(QString::fromLatin1(filial)),
                           {{QStringLiteral("codigo"), QString::fromLatin1(cod)},
                            {QStringLiteral("codigofilial"), QString::fromLatin1(filial)},
                            {QStringLiteral("descricao"), QString::fromLatin1(desc)},
                            {QStringLiteral("precovenda"), QString::fromLatin1(preco)},
                            {QStringLiteral("quantidade"), QStringLiteral("10")},
                            {QStringLiteral("qtdprevenda"), QStringLiteral("3")},
                            {QStringLiteral("situacaoinventario"), QString::fromLatin1(inv)}});
        };
        p("100", "ARROZ", "20.00");
        p("200", "FEIJAO", "8.00");
        p("300", "FARINHA", "5.00");
        // Situation 07 keeps this product out of the list unless the caller asks for consumption
        // items.
        p("900", "COPO DESCARTAVEL", "1.00", "00001", "07");
        // Same code as FEIJAO but in the other branch's table, so only the description and the
        // branch tell which row came back.
        p("200", "FEIJAO DA FILIAL", "9.00", "00002");
    }
    testkit::Responder r;
};

TEST_F(Seletor, EnterNaGradeEscolheOProdutoComTodasAsColunas)
{
    r.onDialog([](QDialog& d) {
        auto& f = static_cast<T_FrmProdutos&>(d);
        f.show();
        // The first products of the branch, by description; consumption items hidden.
        EXPECT_EQ(codigosDaGrade(f),
                  QStringList({QStringLiteral("100"), QStringLiteral("300"), QStringLiteral("200")}));
        // Counts the hidden COPO DESCARTAVEL but not the row of branch 00002: 3 listed + 1 hidden
        // = 4.
        EXPECT_EQ(f.Label43->text(), QStringLiteral("Total de ítens cadastrados : 00004"));
        // The keys go to the search box yet move the grid: from ARROZ, one Down reaches FARINHA
        // and two reach FEIJAO, code 200.
        tecla(f.txtBuscaRapida, Qt::Key_Down);
        tecla(f.txtBuscaRapida, Qt::Key_Down);
        tecla(f.DBGrid1, Qt::Key_Return);
        return f.result();
    });
    const auto p = produtos::escolherProduto(nullptr);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->field(0, QStringLiteral("codigo")).asString(), QLatin1String("200"));
    EXPECT_EQ(p->field(0, QStringLiteral("descricao")).asString(), QLatin1String("FEIJAO"));
    EXPECT_EQ(p->field(0, QStringLiteral("disponivel")).asCurrency().toString(2), QLatin1String("7.00"));
    // The chosen product stays in the shared dataset as its single row, besides being returned.
    EXPECT_EQ(produtos::dados().ClientDataSetPrd1.recordCount(), 1);
}

TEST_F(Seletor, EscEFecharNaoEscolhemNada)
{
    // Three ways out: 0 is Esc on the grid, 1 the close button, 2 closing the window.
    for (int modo = 0; modo < 3; ++modo) {
        // A handler is queued on each pass, one for each opening of the picker. modo is captured
        // by value, so each handler keeps its own way out.
        r.onDialog([modo](QDialog& d) {
            auto& f = static_cast<T_FrmProdutos&>(d);
            f.show();
            if (modo == 0)
                tecla(f.DBGrid1, Qt::Key_Escape);
            else if (modo == 1)
                f.btFechar->click();
            else
                f.close();
            return f.result();
        });
        EXPECT_FALSE(produtos::escolherProduto(nullptr).has_value()) << modo;
        // Leaving without a choice must also leave the shared dataset empty, or a caller reading
        // it would find a product nobody picked.
        EXPECT_TRUE(produtos::dados().ClientDataSetPrd1.isEmpty()) << modo;
    }
}

TEST_F(Seletor, BuscaAutomaticaPorDescricaoEEnterNaCaixaEscolhe)
{
    r.onDialog([](QDialog& d) {
        auto& f = static_cast<T_FrmProdutos&>(d);
        f.show();
        // Two letters are enough to start the search, and they leave only FARINHA, since FEIJAO
        // begins with "FE".
        digitar(f.txtBuscaRapida, QStringLiteral("fa"));
        EXPECT_EQ(f.txtBuscaRapida->text(), QLatin1String("FA"));
        EXPECT_EQ(codigosDaGrade(f), QStringList({QStringLiteral("300")}));
        EXPECT_EQ(f.lblFiltro->text(), QStringLiteral("1 ítens."));
        // In the description search, Enter in the box takes the product found; in the barcode
        // search it only searches.
        tecla(f.txtBuscaRapida, Qt::Key_Return);
        return f.result();
    });
    const auto p = produtos::escolherProduto(nullptr);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->field(0, QStringLiteral("codigo")).asString(), QLatin1String("300"));
}

TEST_F(Seletor, BarrasSoBuscaNoEnterEMantemOFoco)
{
    testkit::db().exec(QStringLiteral("update produtos set codigobarras='7890000000017' where codigo='300'"));
    r.onDialog([](QDialog& d) {
        auto& f = static_cast<T_FrmProdutos&>(d);
        f.show();
        f.rbBarras->click();
        // Column 9 is shown once the search is by barcode.
        EXPECT_FALSE(f.DBGrid1->isColumnHidden(9));
        digitar(f.txtBuscaRapida, QStringLiteral("7890000000017"));
        EXPECT_EQ(codigosDaGrade(f).size(), 3); // nothing searched while typing
        tecla(f.txtBuscaRapida, Qt::Key_Return);
        EXPECT_EQ(codigosDaGrade(f), QStringList({QStringLiteral("300")}));
        // The Enter above ran the search without choosing, even though a single product was found.
        EXPECT_FALSE(f.produtoEscolhido());
        // The text is left selected, so the next code read replaces it instead of being added to
        // its end.
        EXPECT_EQ(f.txtBuscaRapida->selectedText(), QLatin1String("7890000000017"));
        // Key_Enter is the keypad's key and Key_Return the main one; the grid must accept either
        // as a choice.
        tecla(f.DBGrid1, Qt::Key_Enter);
        return f.result();
    });
    const auto p = produtos::escolherProduto(nullptr);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->field(0, QStringLiteral("codigo")).asString(), QLatin1String("300"));
}

TEST_F(Seletor, ConsumoEImobilizadoQuandoOChamadorPede)
{
    r.onDialog([](QDialog& d) {
        auto& f = static_cast<T_FrmProdutos&>(d);
        f.show();
        f.chkBuscaAut->setChecked(true);
        digitar(f.txtBuscaRapida, QStringLiteral("COPO"));
        tecla(f.txtBuscaRapida, Qt::Key_Return);
        return f.result();
    });
    // The same COPO DESCARTAVEL that the default list hides can be found and chosen with this
    // option.
    const auto p = produtos::escolherProduto(nullptr, {.incluirConsumoEImobilizado = true});
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->field(0, QStringLiteral("codigo")).asString(), QLatin1String("900"));
}

TEST_F(Seletor, FiltroDeOutraFilialEscolheALinhaDaquelaFilialERestauraATabela)
{
    // Written as an upsert so that it works whether or not the branches already exist, and leaves
    // the descriptions that the combo lookup needs.
    testkit::db().exec(QStringLiteral("insert into filiais (codigofilial, descricao) values ('00001','MATRIZ'),"
                                      "('00002','LOJA DOIS') on duplicate key update descricao=values(descricao)"));
    r.onDialog([](QDialog& d) {
        auto& f = static_cast<T_FrmProdutos&>(d);
        f.show();
        f.cbofilial->setFocus();
        // Sent by hand because setFocus delivers no focus event while the window is not active. It
        // comes before findText, so the entry is looked up only after the combo has been entered.
        QFocusEvent entrar(QEvent::FocusIn);
        QApplication::sendEvent(f.cbofilial, &entrar);
        f.cbofilial->setCurrentIndex(f.cbofilial->findText(QStringLiteral("00002 LOJA DOIS")));
        f.btFiltrarClick();
        // The global table name follows the filtered branch while the dialog is open; the last
        // check of the test requires it to be back to "produtos" afterwards.
        EXPECT_EQ(glb_tabelaProdutos, QLatin1String("produtosfilial"));
        EXPECT_EQ(codigosDaGrade(f), QStringList({QStringLiteral("200")}));
        tecla(f.DBGrid1, Qt::Key_Return);
        return f.result();
    });
    const auto p = produtos::escolherProduto(nullptr);
    ASSERT_TRUE(p.has_value());
    // Code 200 exists in both branches, so the description proves that the row was read from the
    // branch filtered.
    EXPECT_EQ(p->field(0, QStringLiteral("descricao")).asString(), QLatin1String("FEIJAO DA FILIAL"));
    EXPECT_EQ(p->field(0, QStringLiteral("codigofilial")).asString(), QLatin1String("00002"));
    EXPECT_EQ(glb_tabelaProdutos, QLatin1String("produtos"));
}

TEST_F(Seletor, AbaixoDoEstoqueMinimoAntesDeMostrar)
{
    // Quantity is 10 everywhere, so a minimum of 20 puts these two below it, while FEIJAO keeps
    // its own minimum and stays out.
    testkit::db().exec(QStringLiteral("update produtos set estminimo=20 where codigo in ('100','300')"));
    r.onDialog([](QDialog& d) {
        auto& f = static_cast<T_FrmProdutos&>(d);
        f.show();
        // The list is already narrowed when the form appears, with no filter clicked.
        EXPECT_EQ(codigosDaGrade(f), QStringList({QStringLiteral("100"), QStringLiteral("300")}));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(produtos::escolherProduto(nullptr, {.abaixoEstoqueMinimo = true}).has_value());
    EXPECT_EQ(glb_tabelaProdutos, QLatin1String("produtos"));
}

// The management assistant's road: the register (not the picker) on the products at or below their
// minimum stock, closed by Esc.
TEST_F(Seletor, CadastroAbaixoDoEstoqueMinimo)
{
    testkit::db().exec(QStringLiteral("update produtos set estminimo=20 where codigo in ('100','300')"));
    // Filled inside the handler and checked after the call. Capturing by reference works because
    // the handler runs before abrirCadastroProdutos returns.
    QStringList vistos;
    r.onDialog([&](QDialog& d) {
        auto& f = static_cast<T_FrmProdutos&>(d);
        f.show();
        EXPECT_TRUE(f.chkEstMin->isChecked());
        vistos = codigosDaGrade(f);
        tecla(f.DBGrid1, Qt::Key_Escape);
        return f.result();
    });
    produtos::abrirCadastroProdutos(nullptr, {.abaixoEstoqueMinimo = true});
    EXPECT_EQ(vistos, QStringList({QStringLiteral("100"), QStringLiteral("300")}));
    EXPECT_TRUE(produtos::dados().ClientDataSetPrd1.isEmpty());
}

TEST_F(Seletor, ReabreNoUltimoProdutoEscolhido)
{
    r.onDialog([](QDialog& d) {
        auto& f = static_cast<T_FrmProdutos&>(d);
        f.show();
        digitar(f.txtBuscaRapida, QStringLiteral("FEI"));
        tecla(f.txtBuscaRapida, Qt::Key_Return);
        return f.result();
    });
    ASSERT_TRUE(produtos::escolherProduto(nullptr).has_value());
    r.onDialog([](QDialog& d) {
        auto& f = static_cast<T_FrmProdutos&>(d);
        f.show();
        // Code 200 is the third row of the list, so landing on it cannot be mistaken for the
        // default first row.
        EXPECT_EQ(f.DBGrid1->model()->index(f.DBGrid1->currentIndex().row(), 1).data().toString(),
                  QLatin1String("200"));
        // The product is remembered but the search text "FEI" is not.
        EXPECT_TRUE(f.txtBuscaRapida->text().isEmpty());
        f.close();
        return f.result();
    });
    EXPECT_FALSE(produtos::escolherProduto(nullptr).has_value());
}

TEST_F(Seletor, LimiteAcimaDoDobroDaConfiguracao)
{
    // The second value is the configured search limit, which the form shows as 50.
    definirConfig(QStringLiteral("10"), QStringLiteral("50"));
    r.onDialog([this](QDialog& d) {
        auto& f = static_cast<T_FrmProdutos&>(d);
        f.show();
        EXPECT_EQ(f.txtLimite->value(), 50);
        // One above the ceiling of 2 x 50 = 100, so it is brought back to 100 with a message.
        f.txtLimite->setValue(101);
        // setValue does not emit editingFinished, so the signal that ends an operator's edit is
        // raised by hand.
        emit f.txtLimite->editingFinished();
        EXPECT_EQ(f.txtLimite->value(), 100);
        EXPECT_EQ(r.lastText(), QStringLiteral("Limite de ítens da pesquisa não pode ultrapassar 100% da configuração "
                                               "que é de 100\r\n ou ultrapassar o limite de 500 ítens."));
        f.close();
        return f.result();
    });
    produtos::escolherProduto(nullptr);
}

TEST_F(Seletor, CadastroNaoCarregaProdutoAoFechar)
{
    r.onDialog([](QDialog& d) {
        auto& f = static_cast<T_FrmProdutos&>(d);
        f.show();
        EXPECT_TRUE(f.btNovo->isVisible() || !f.isVisible());
        EXPECT_TRUE(f.btNovo->isEnabled()); // the record actions are wired in register mode
        // Enter on the grid chooses a product in the picker; in register mode it must leave the
        // shared dataset empty after closing.
        tecla(f.DBGrid1, Qt::Key_Return);
        return f.result();
    });
    produtos::abrirCadastroProdutos(nullptr);
    EXPECT_TRUE(produtos::dados().ClientDataSetPrd1.isEmpty());
}

} // namespace
