/*
 * Covers the register of services, whose rows are taken over from products instead of being typed
 * in full. A code or barcode is looked up in the product table, the form shows what it found, and
 * confirming copies the product's data into servicos after a question. The fixture supplies
 * products that differ in branch and type, so that lookups can succeed or fail for different
 * reasons. The product picker is a replaceable function in produtos::servicos(), which the tests
 * substitute to avoid a real dialog.
 */
#include "config/screens/T_frmCadServ.h"
#include "config/tests/RegistrosTestBase.h"
#include "platform/testkit/Usuario.h"
#include "products/Servicos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class ServicosTest : public configtest::RegistroTest {
protected:
    void SetUp() override
    {
        RegistroTest::SetUp();
        glb_tabelaProdutos = QStringLiteral("produtos");
        // One service and one plain product in branch 00001, and one service in 00002. The last
        // two give the refusals: 00011 is found but is no service, 00012 is a service of another
        // branch.
        produto("00010", "00001", "7891234567895", "TROCA DE OLEO", "45.50", "5", "41", "1 - Servico");
        produto("00011", "00001", "7891234567896", "OLEO 5W30", "30", "18", "00", "0 - Produto");
        produto("00012", "00002", "", "LAVAGEM SUL", "20", "5", "41", "1 - Servico");
    }
    void TearDown() override
    {
        // A test may install a picker that captures its own local variables by reference. Left in
        // place, it would be called after those variables are gone, so the functions are put back
        // to their defaults.
        produtos::servicos() = produtos::Servicos{};
        RegistroTest::TearDown();
    }
    static void produto(const char* codigo, const char* filial, const char* barras, const char* descricao,
                        const char* preco, const char* icms, const char* trib, const char* tipo)
    {
        testkit::db().exec(
            QStringLiteral("INSERT INTO produtos (codigo, codigofilial, codigobarras, descricao, precovenda, icms, "
                           "tributacao, tipo) VALUES (:c, :f, :b, :d, :p, :i, :t, :tipo)"),
            {{QStringLiteral("c"), QString::fromUtf8(codigo)},
             {QStringLiteral("f"), QString::fromUtf8(filial)},
             {QStringLiteral("b"), QString::fromUtf8(barras)},
             {QStringLiteral("d"), QString::fromUtf8(descricao)},
             {QStringLiteral("p"), QString::fromUtf8(preco)},
             {QStringLiteral("i"), QString::fromUtf8(icms)},
             {QStringLiteral("t"), QString::fromUtf8(trib)},
             {QStringLiteral("tipo"), QString::fromUtf8(tipo)}});
    }
    // Sorted by the table's own key, codigo, since codigoservico may repeat.
    static QStringList servicos()
    {
        return linhas(QStringLiteral("select codigoservico, descricao, codigofilial, valor, iss, tributacao "
                                     "from servicos order by codigo"));
    }
};

// A service taken over from a service product typed by its barcode, with keys and clicks.
TEST_F(ServicosTest, ServiceTakenOverFromAProductFoundByItsBarcode)
{
    // Set before the form is built, because its window title is taken from here.
    glb_titulo = QStringLiteral("TOLV.net - Enterprise");
    testkit::Responder r;
    T_frmCadServ f;
    testkit::mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("TOLV.net - Enterprise"));
    EXPECT_EQ(f.lblQuantidade->text(), QStringLiteral("0 serviços cadastrados"));
    testkit::clicar(f, QStringLiteral("Cadastrar"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    // Enter looks the barcode up and replaces it in the field with the product's code.
    testkit::digitarEnter(QStringLiteral("7891234567895"));
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("00010"));
    EXPECT_EQ(f.lblDescricao->text(), QStringLiteral("TROCA DE OLEO"));
    EXPECT_EQ(f.txtvalor->text(), QStringLiteral("45.50"));
    testkit::clicar(f, QStringLiteral("Confirmar"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Importar Serviço 'TROCA DE OLEO' ?")});
    // The service tax comes from the product's icms column, 5 becoming 5.00, and the price 45.50
    // is kept with four decimals.
    EXPECT_EQ(servicos(), QStringList{QStringLiteral("00010|TROCA DE OLEO|00001|45.5000|5.00|41")});
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    EXPECT_EQ(f.lblQuantidade->text(), QStringLiteral("1 serviços cadastrados"));

    // The same product may be taken over again, by its code.
    testkit::clicar(f, QStringLiteral("Cadastrar"));
    // Emptied first so that the typed code cannot be added to text left from the first import.
    f.txtcodigo->clear();
    testkit::digitar(QStringLiteral("00010"));
    testkit::clicar(f, QStringLiteral("Confirmar"));
    // A repeated code makes a second row and is not refused, so codigoservico does not identify a
    // service.
    EXPECT_EQ(servicos().size(), 2);
    EXPECT_EQ(f.lblQuantidade->text(), QStringLiteral("2 serviços cadastrados"));
}

TEST_F(ServicosTest, CodesThatGiveNoService)
{
    struct Caso {
        const char* digitado;
        QString mensagem;
    };
    // The first two cases reach the same product, once by code and once by barcode, and must be
    // refused alike. The last two share a text, so a product of another branch looks the same as
    // an unknown code.
    const Caso casos[] = {
        {"00011", QStringLiteral("O código no cadastro de produtos não é um serviço. Por favor cadastre um item como "
                                 "serviço para poder efetuar a importação !")},
        {"7891234567896", QStringLiteral("O código no cadastro de produtos não é um serviço. Por favor cadastre um "
                                         "item como serviço para poder efetuar a importação !")},
        {"00012", QStringLiteral("Código não encontrado !!")}, // another branch's product
        {"99", QStringLiteral("Código não encontrado !!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        testkit::Responder r;
        T_frmCadServ f;
        testkit::mostrar(f);
        testkit::clicar(f, QStringLiteral("Cadastrar"));
        testkit::digitar(QString::fromUtf8(c.digitado));
        // No Enter was pressed, so confirming has to do the lookup itself.
        testkit::clicar(f, QStringLiteral("Confirmar"));
        ASSERT_FALSE(r.messages().empty());
        EXPECT_EQ(r.messages().back().texto, c.mensagem);
        EXPECT_EQ(r.messages().back().tipo, u'C');
        // After a refusal the cursor is back in the code field, ready for another try.
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
        EXPECT_TRUE(servicos().isEmpty());
    }
}

TEST_F(ServicosTest, AnEmptyCodeOpensTheProductPicker)
{
    int aberturas = 0;
    // Stands in for the picker window: it counts the calls and returns the row of product 00010 as
    // if the operator had chosen it.
    produtos::servicos().escolherProduto = [&](QWidget*, const produtos::OpcoesSeletor&) -> std::optional<DataSet> {
        ++aberturas;
        return testkit::db().select(QStringLiteral("select * from produtos where codigo = '00010'"));
    };
    testkit::Responder r;
    T_frmCadServ f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Cadastrar"));
    // Enter on the empty field opens the picker, and the focus stays on the code afterwards.
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("00010"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    // The search button opens it again even though a code is already filled in.
    testkit::clicar(f.btPesquisa);
    EXPECT_EQ(aberturas, 2);
    testkit::clicar(f, QStringLiteral("Confirmar"));
    EXPECT_EQ(servicos().size(), 1);
    // "Alterar" opens the product register, where a service is changed.
    testkit::clicar(f, QStringLiteral("Alterar"));
    // The count rises from 2 to 3 because "Alterar" goes through the same function as the search.
    EXPECT_EQ(aberturas, 3);
}

TEST_F(ServicosTest, DeleteByKey)
{
    // The rows are equal except for their key, so a delete by codigoservico would remove both.
    testkit::db().exec(QStringLiteral("INSERT INTO servicos (codigo, codigoservico, descricao, codigofilial) VALUES "
                                      "(5, '00010', 'TROCA', '00001'), (6, '00010', 'TROCA', '00001')"));
    testkit::Responder r;
    T_frmCadServ f;
    testkit::mostrar(f);
    EXPECT_EQ(f.lblQuantidade->text(), QStringLiteral("2 serviços cadastrados"));
    // The refusal applies to one question. The first "Excluir" leaves row 5 in place, and the
    // second asks the same thing, is confirmed and deletes it.
    r.answer(false);
    testkit::clicar(f, QStringLiteral("Excluir"));
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Deseja excluir o serviço '5' ?"),
                                      QStringLiteral("Deseja excluir o serviço '5' ?")}));
    EXPECT_EQ(linhas(QStringLiteral("select codigo from servicos")), QStringList{QStringLiteral("6")});
    EXPECT_EQ(f.lblQuantidade->text(), QStringLiteral("1 serviços cadastrados"));
}

} // namespace
