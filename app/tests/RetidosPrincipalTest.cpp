// Retained products and stock cost as a new operator finds them in the program: the main menu's entries
// open their windows, and one walk through them with keys and clicks: a company registered, 5 units of a
// product retained from the product register's road, the stock cost printed while they are out (cost
// counted, quantity not), 2 then 3 units returned through the register's consultation, the retention
// resolved and the list printed, and the cost by branch printed at the end.

#include "app/tests/JanelaPrincipalFixture.h"
#include "core/access/screens/MenuPrincipal.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "products/Servicos.h"
#include "stock/screens/T_frmAssistencia.h"
#include "stock/screens/T_frmAssistenciaInc.h"
#include "stock/screens/T_frmRelProdRet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

using namespace testkit;

class RetidosPrincipalTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        clearTables({"produtos", "produtosfilial", "produtosretidos", "assistenciaprodutos"});
        db().exec("update senhas set gerente = 'S', estreter = 'S', Estvercustos = 'S', filialacesso = 'Todas', "
                  "trocarsenha = 'N' where operador = 'ANA'");
        db().exec("insert into produtos (codigo, codigofilial, descricao, grupo, quantidade, custo) values "
                  "('7', '00001', 'LIQUIDIFICADOR', 'ELETRO', 5, 10)");
    }
    // The first page of the preview the next printout opens, as a handler for the Responder.
    static std::function<int(QDialog&)> guardarPagina(QStringList& pagina)
    {
        return [&pagina](QDialog& d) {
            pagina = dynamic_cast<report::PreviewWindow&>(d).document().textPages.front();
            return int(QDialog::Rejected);
        };
    }
    QString s(const QString& sql) { return db().scalar(sql).toString(); }
};

TEST_F(RetidosPrincipalTest, CadaEntradaAbreSuaJanela)
{
    const std::vector<std::pair<QString, QString>> casos = {
        {"Action10", "T_frmAssistencia"},
        {"Action114", "T_frmAssistenciaInc"},
        {"Action84", "T_frmRelProdRet"},
        {"CustoAcumuladoGrupo", "T_frmCustoAcumGrp"},
        {"CustoAcumFiliais", "T_frmCustoAcmFilial"},
    };
    T_main m;
    m.iniciarAoMostrar = false;
    for (const auto& [acao, tela] : casos) {
        SCOPED_TRACE(acao.toStdString());
        bool executada = false;
        EXPECT_EQ(telaAberta([&] { executada = m.menu->executar(acao); }, false), tela);
        EXPECT_TRUE(executada);
    }
}

TEST_F(RetidosPrincipalTest, DoCadastroDaAssistenciaAoCustoPorFilial)
{
    T_main m;
    m.iniciarAoMostrar = false;
    Responder r;

    r.onDialog([](QDialog& d) {
        auto& w = dynamic_cast<T_frmAssistencia&>(d);
        mostrar(w);
        clicar(w, "Novo");
        digitarEnter("assist tec");
        clicar(w, "Salvar");
        return int(QDialog::Rejected);
    });
    m.menu->executar("Action10");
    EXPECT_EQ(s("select nome from assistenciaprodutos"), "ASSIST TEC");

    r.onDialog([](QDialog& d) {
        auto& w = dynamic_cast<T_frmAssistenciaInc&>(d);
        mostrar(w);
        digitarEnter("5");
        escolherComMouse(w.Cbotipo, "Assistencia");
        escolherComMouse(w.cboAssist, "ASSIST TEC");
        clicar(w, "Incluir");
        return w.result();
    });
    produtos::servicos().reterProduto(&m, "7", "LIQUIDIFICADOR", "00001");
    EXPECT_EQ(s("select concat_ws('|', quantidade, qtdretida) from produtos"), "0.00|5.00");

    // While the units are out they count in the cost, not in the quantity.
    QStringList custo;
    r.onDialog([](QDialog& d) {
        mostrar(d);
        clicar(d, "Imprimir");
        return int(QDialog::Rejected);
    });
    r.onDialog(guardarPagina(custo));
    m.menu->executar("CustoAcumuladoGrupo");
    ASSERT_GE(custo.size(), 10);
    EXPECT_TRUE(custo.at(6).startsWith(" ELETRO"));
    EXPECT_TRUE(custo.at(8).contains("R$50.00"));

    QStringList lista;
    r.onDialog([](QDialog& d) {
        auto& w = dynamic_cast<T_frmRelProdRet&>(d);
        mostrar(w);
        clicar(w, "Pesquisar");
        clicar(w, "Retornar");
        digitar("2");
        clicar(w, "OK");
        clicar(w, "Retornar");
        clicar(w, "OK");
        clicar(w, "Resolvido");
        clicarEm(w.chkResolvidos);
        clicar(w, "Pesquisar");
        clicar(w, "Imprimir");
        return int(QDialog::Rejected);
    });
    r.onDialog(guardarPagina(lista));
    produtos::servicos().consultarRetidos(&m, "7", "00001");
    EXPECT_EQ(s("select concat_ws('|', quantidade, qtdretida) from produtos"), "5.00|0.00");
    EXPECT_EQ(s("select concat_ws('|', qtdretorno, resolvido) from produtosretidos"), "5.00|S");
    ASSERT_GE(lista.size(), 9);
    EXPECT_EQ(lista.at(5), " PRODUTO: 7 - LIQUIDIFICADOR");
    EXPECT_EQ(lista.at(8), " RETORNO: 5.00");

    QStringList filiais;
    r.onDialog([](QDialog& d) {
        mostrar(d);
        clicar(d, "Imprimir");
        return int(QDialog::Rejected);
    });
    r.onDialog(guardarPagina(filiais));
    m.menu->executar("CustoAcumFiliais");
    ASSERT_GE(filiais.size(), 10);
    EXPECT_TRUE(filiais.at(6).startsWith(" 00001"));
    EXPECT_TRUE(filiais.at(8).contains("R$50.00"));
}

} // namespace
