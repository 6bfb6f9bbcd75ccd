// The retention window as the main menu opens it, driven by keys and clicks: no product at first, the
// code typed and looked up on leaving it, the customer picked, the window kept for the next product;
// an empty code refused; "&Consultar" opening the retained products of the destination. And the stock
// tested in the retention's own statement.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "products/Servicos.h"
#include "stock/Retencao.h"
#include "stock/Servicos.h"
#include "stock/screens/T_frmAssistenciaInc.h"
#include "stock/screens/T_frmRelProdRet.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace retencao_menu_test {

using namespace testkit;

// Rebuilds one small scenario before a test: operator ANA of branch 00001 with estreter 'S', one
// destination, and product 7 with 5 in stock. The tests drive the window or call retencao::reter()
// directly, then read the rows back through the same connection c.
class RetencaoMenuTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        // The working day is the server's: a retention is dated by the server, the consultation by the
        // working day.
        glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
        // The tables are emptied first because the tests read produtos and produtosretidos without
        // a where clause; a row left by an earlier test would change the answer.
        testkit::clearTables(
            {"produtos", "produtosfilial", "senhas", "configfinanc", "produtosretidos", "assistenciaprodutos"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, estreter) values ('ANA', '00001', 'S')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
        // Loaded after the insert above, since the data set holds the rows as they were when the
        // select ran.
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
        c.exec(QStringLiteral("insert into assistenciaprodutos (nome) values ('ASSIST TEC')"));
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, custo, customedio, "
                              "precovenda) values ('7', '00001', 'LIQUIDIFICADOR', 5, 80, 75, 120)"));
        // Reset here and not only by the member's initialiser, because a test may call SetUp()
        // again on the same fixture object.
        escolhidos = 0;
        // Stands in for the product picker: it counts the calls and returns an empty optional, as
        // if nothing had been picked, so no second window has to be answered.
        produtos::servicos().escolherProduto = [this](QWidget*, const produtos::OpcoesSeletor&) {
            ++escolhidos;
            return std::optional<DataSet>();
        };
        estoque::servicos().escolherCliente = [](QWidget*) {
            return std::optional<estoque::ClienteEscolhido>({QStringLiteral("12"), QStringLiteral("MARIA SILVA")});
        };
    }
    void TearDown() override { estoque::servicos().escolherCliente = nullptr; }
    QString s(const QString& sql) { return c.scalar(sql).toString(); }
    int escolhidos = 0;
    Connection& c = testkit::db();
};

// Takes 2 of the 5 units, so the product ends with 3 in stock and 2 retained, then opens the
// consultation from the same window. No code is set beforehand, which is why the focus starts in
// txtcodigo.
TEST_F(RetencaoMenuTest, CodigoDigitadoClienteEJanelaFicaParaOProximo)
{
    Responder r;
    T_frmAssistenciaInc w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    EXPECT_TRUE(w.lblProduto->text().isEmpty());
    digitarEnter(QStringLiteral("7"));
    EXPECT_EQ(w.lblProduto->text(), QStringLiteral("LIQUIDIFICADOR"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtQtd"));
    digitarEnter(QStringLiteral("2"));
    escolherComMouse(w.Cbotipo, QStringLiteral("Emprestimo"));
    escolherComMouse(w.cboAssist, QStringLiteral("ASSIST TEC"));
    clicar(w.btCliente);
    EXPECT_EQ(w.lblCliente->text(), QStringLiteral("MARIA SILVA"));
    clicar(w, QStringLiteral("Incluir"));
    EXPECT_EQ(r.texts(),
              (QStringList{QStringLiteral("Confirma retenção ?"), QStringLiteral("Incluído com sucesso !")}));
    // On this road a successful retention leaves the window open with the focus back on the code,
    // ready for the next product.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // The 12 is the code returned by the customer picker set in SetUp(). baixarestoque is 'S'
    // although the test never touches that choice, so moving the stock is the default here.
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', codigo, quantidade, tipo, assistencia, codigocli, "
                               "baixarestoque) from produtosretidos")),
              QStringLiteral("7|2.00|Emprestimo|ASSIST TEC|12|S"));
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', quantidade, qtdretida) from produtos")),
              QStringLiteral("3.00|2.00"));

    QString destino;
    // Starts at -1 so that a consultation that never opened is told apart from one that opened
    // with an empty list.
    int linhas = -1;
    // Must be set before the click, because the dialog runs inside it. The cast is to a reference,
    // so any other dialog throws instead of being read as the consultation.
    r.onDialog([&](QDialog& d) {
        auto& e = dynamic_cast<T_frmRelProdRet&>(d);
        destino = e.cboDestino->currentText();
        linhas = e.lista.recordCount();
        return int(QDialog::Rejected);
    });
    clicar(w, QStringLiteral("Consultar"));
    EXPECT_EQ(destino, QStringLiteral("ASSIST TEC"));
    EXPECT_EQ(linhas, 1);
}

// Enter on an empty code calls the picker once; an unknown code is refused, cleared and keeps the
// focus.
TEST_F(RetencaoMenuTest, CodigoVazioOuInexistente)
{
    Responder r;
    T_frmAssistenciaInc w;
    mostrar(w);
    tecla(Qt::Key_Return);
    EXPECT_EQ(escolhidos, 1);
    clicarEm(w.txtcodigo);
    digitarEnter(QStringLiteral("99"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Código não encontrado !! !"));
    EXPECT_TRUE(w.txtcodigo->text().isEmpty());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // Quantity, type and destination are filled with valid values, so the missing code is the one
    // thing left to refuse the retention.
    w.txtQtd->setText(QStringLiteral("1"));
    w.Cbotipo->setCurrentIndex(0);
    w.cboAssist->setEditText(QStringLiteral("ASSIST TEC"));
    w.btNovoClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Código não encontrado !! !"));
    EXPECT_EQ(s(QStringLiteral("select count(*) from produtosretidos")), QStringLiteral("0"));
}

// The stock is tested by the retention's own update: a quantity the stock no longer holds (another
// workstation took it meanwhile) writes nothing.
TEST_F(RetencaoMenuTest, EstoqueTestadoNaPropriaAtualizacao)
{
    struct Caso {
        const char* nome;
        const char* quantidade;
        bool baixar;
        retencao::Resultado resultado;
        const char* estoque;
        int linhas;
    };
    // Product 7 has 5 in stock. Taking 5 leaves 0.00|5.00; 5.01, one cent of a unit more, is
    // refused and leaves 5.00|0.00. Without moving the stock, 9 is accepted: a row is recorded and
    // the product stays at 5.00|0.00.
    const Caso casos[] = {
        {"igual ao estoque", "5", true, retencao::Resultado::Feita, "0.00|5.00", 1},
        {"acima do estoque", "5.01", true, retencao::Resultado::QuantidadeMaior, "5.00|0.00", 0},
        {"sem baixa acima do estoque", "9", false, retencao::Resultado::Feita, "5.00|0.00", 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // googletest runs SetUp() once per test, not per case, so it is called by hand to give the
        // next case 5 units and an empty produtosretidos.
        SetUp();
        retencao::Retencao ret;
        ret.filial = QStringLiteral("00001");
        ret.codigo = QStringLiteral("7");
        ret.quantidade = Currency::fromString(QString::fromLatin1(k.quantidade));
        ret.tipo = QStringLiteral("Avariados");
        ret.baixarEstoque = k.baixar;
        ret.assistencia = QStringLiteral("ASSIST TEC");
        // Called without the window, so no check made on screen can answer before the update
        // itself does.
        EXPECT_EQ(retencao::reter(c, sessaoAtual(), ret), k.resultado);
        EXPECT_EQ(s(QStringLiteral("select concat_ws('|', quantidade, qtdretida) from produtos")),
                  QString::fromLatin1(k.estoque));
        EXPECT_EQ(s(QStringLiteral("select count(*) from produtosretidos")).toInt(), k.linhas);
    }
}

} // namespace retencao_menu_test
