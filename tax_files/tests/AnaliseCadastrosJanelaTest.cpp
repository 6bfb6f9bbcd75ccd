// The registry check driven as a person drives it: the head office's products analysed, the products
// without barcode opened, printed and marked, then found under "Apenas Marcados"; the suppliers with an
// invalid IE or CNPJ listed; the marks at a branch, another branch's marks untouched, and a failure
// while marking leaving the earlier marks whole.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "products/EstoqueProduto.h"
#include "products/FiltroProdutos.h"
#include "products/ListasFiltro.h"
#include "products/Servicos.h"
#include "tax_files/screens/T_frmAnaliseCadastros.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace analise_janela_test {

using namespace testkit;

class AnaliseJanelaTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        logar(QStringLiteral("00001"));
        // The catalogue's marks and branch list, as app/ installs them.
        produtos::servicos().marcarCodigos = &estoque::marcarCodigos;
        produtos::servicos().desmarcarTodos = &estoque::desmarcarTodos;
        produtos::servicos().filiaisDoOperador = &produtos::filiaisDoOperador;
        glb_operador = QStringLiteral("ANA");
        glb_titulo = QStringLiteral("TOLV.net");
        glb_versao = QStringLiteral("1.0");
        testkit::clearTables({"produtos", "produtosfilial", "fornecedores", "filiais", "senhas"});
        c.exec(QStringLiteral("drop trigger if exists falha_marca"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values "
                              "('00001', 'CENTRO', 'LOJA CENTRO'), ('00002', 'BAIRRO', 'LOJA BAIRRO')"));
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, senha, filialacesso) values "
                              "('ANA', '00001', '', 'Todas')"));
        // MILHO carries an earlier mark.
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, codigobarras, unidade, fabricante, icms, grupo, "
            "subgrupo, custo, precovenda, marcado) values "
            "('1', '00001', 'ARROZ', '', 'KG', 'A', 17, 'G', 'S', 1, 2, ''), "
            "('2', '00001', 'CAFE', '789', 'UN', 'B', 17, 'G', 'S', 1, 3, ''), "
            "('3', '00001', 'FEIJAO', '', 'KG', 'C', 12, 'G', 'S', 1, 4, ''), "
            "('4', '00001', 'MILHO', '790', 'KG', 'D', 12, 'G', 'S', 1, 4, 'X')"));
        c.exec(QStringLiteral(
            "insert into produtosfilial (codigo, codigofilial, descricao, codigobarras, unidade, fabricante, icms, "
            "grupo, subgrupo, custo, precovenda, marcado) values "
            "('1', '00002', 'ARROZ', '', 'KG', 'A', 17, 'G', 'S', 1, 2, ''), "
            "('2', '00002', 'CAFE', '789', 'UN', 'B', 17, 'G', 'S', 1, 3, 'X'), "
            "('1', '00003', 'ARROZ', '', 'KG', 'A', 17, 'G', 'S', 1, 2, 'X')"));
        c.exec(QStringLiteral(
            "insert into fornecedores (codigo, codigofilial, empresa, razaosocial, cgc, inscricao, estado) values "
            "(1, '00001', 'BOM', 'BOM LTDA', '11222333000181', '110042490114', 'SP'), "
            "(2, '00001', 'MAU IE', 'MAU IE LTDA', '11444777000161', '110042491114', 'SP'), "
            "(3, '00001', 'MAU CNPJ', 'MAU CNPJ LTDA', '11444777000162', 'ISENTO', 'SP')"));
    }
    void TearDown() override { c.exec(QStringLiteral("drop trigger if exists falha_marca")); }
    static void logar(const QString& filial)
    {
        glb_filial = filial;
        glb_tabelaProdutos =
            filial == QLatin1String("00001") ? QStringLiteral("produtos") : QStringLiteral("produtosfilial");
    }
    QString marcas(const char* tabela)
    {
        return c
            .scalar(QStringLiteral("select group_concat(concat(codigofilial, ':', codigo) order by codigofilial, "
                                   "codigo) from %1 where marcado = 'X'")
                        .arg(QLatin1String(tabela)))
            .toString();
    }
    static QStringList linhas(QTableWidget* g)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, 0)->text() + QLatin1Char('|') + g->item(i, 1)->text();
        return r;
    }
    // Opens the products without barcode of the branch chosen in the box.
    static void abrirSemCodigoDeBarras(T_frmAnaliseCadastros& w)
    {
        clicar(w, QStringLiteral("Produtos"));
        clicar(w, QStringLiteral("Analisar cadastros em branco"));
        clicarEm(w.sgMaster);
        tecla(Qt::Key_Home);
    }
    Connection& c = testkit::db();
};

TEST_F(AnaliseJanelaTest, ProdutosSemCodigoDeBarrasImpressosEMarcados)
{
    Responder r;
    T_frmAnaliseCadastros w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("cbofilial"));
    EXPECT_EQ(w.cbofilial->currentText(), QStringLiteral("00001 CENTRO"));
    EXPECT_EQ(w.cbofilial->count(), 2);
    EXPECT_FALSE(w.btAnalise->isEnabled());
    EXPECT_FALSE(w.pnlResultado->isVisible());

    clicar(w, QStringLiteral("Produtos"));
    ASSERT_EQ(w.campos.size(), 9u);
    for (QCheckBox* k : w.campos)
        EXPECT_TRUE(k->isChecked());
    EXPECT_TRUE(w.btVerificaAliquotas->isEnabled());
    EXPECT_TRUE(w.btPISCofins->isEnabled());
    EXPECT_FALSE(w.btValidaCnpj->isEnabled());
    clicar(w, QStringLiteral("Analisar cadastros em branco"));
    EXPECT_TRUE(w.pnlResultado->isVisible());
    EXPECT_FALSE(w.btAnalise->isEnabled());
    EXPECT_EQ(w.sgMaster->horizontalHeaderItem(0)->text(), QStringLiteral("Campos"));
    EXPECT_EQ(w.sgMaster->horizontalHeaderItem(1)->text(), QStringLiteral("Erros"));
    EXPECT_EQ(w.sgMaster->columnWidth(0), 100);
    EXPECT_EQ(w.sgMaster->columnWidth(1), 50);
    EXPECT_EQ(linhas(w.sgMaster), QStringList{QStringLiteral("codigobarras|2")});
    EXPECT_EQ(w.Label4->text(), QStringLiteral("Falta de dados nos campos tabela de produtos"));

    // Printing before a line is opened prints nothing.
    clicar(w, QStringLiteral("Imprimir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Nenhuma lista de campos inconsistente no detalhe !\r\nClique em um campo "
                                           "para exibir os detalhes !"));

    clicarEm(w.sgMaster);
    tecla(Qt::Key_Home);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Detalhe dos campo 'codigobarras' em branco Qtd: 2"));
    EXPECT_EQ(linhas(w.sgDetalhe), (QStringList{QStringLiteral("1|ARROZ"), QStringLiteral("3|FEIJAO")}));
    EXPECT_EQ(w.sgDetalhe->horizontalHeaderItem(1)->text(), QStringLiteral("Descrição"));
    EXPECT_EQ(w.sgDetalhe->columnWidth(1), 300);
    // The second data row painted light blue.
    EXPECT_EQ(w.sgDetalhe->item(1, 0)->background().color(), QColor(223, 239, 255));
    EXPECT_EQ(w.sgDetalhe->item(0, 0)->background().style(), Qt::NoBrush);

    QString legenda;
    QStringList pagina;
    r.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        legenda = p.windowTitle();
        pagina = p.document().textPages.at(0);
        return int(QDialog::Accepted);
    });
    clicar(w, QStringLiteral("Imprimir"));
    EXPECT_EQ(legenda, QStringLiteral("Visualização do relarório"));
    ASSERT_GE(pagina.size(), 9);
    EXPECT_TRUE(pagina.at(0).startsWith(QStringLiteral("LOJA CENTRO")));
    EXPECT_TRUE(pagina.at(1).startsWith(QStringLiteral("ANALISE DE CADASTRO DA TABELA PRODUTOS")));
    EXPECT_TRUE(pagina.at(2).endsWith(QStringLiteral("Op.:ANA")));
    EXPECT_EQ(pagina.at(5), QStringLiteral(" 1        ARROZ"));
    EXPECT_EQ(pagina.at(6), QStringLiteral(" 3        FEIJAO"));
    EXPECT_EQ(pagina.at(8), QStringLiteral("Total de campos inconsistentes ==>   2"));

    ASSERT_TRUE(w.xMarcartodos1->isEnabled());
    w.xMarcartodos1->trigger();
    EXPECT_EQ(marcas("produtos"), QStringLiteral("00001:1,00001:3"));
    EXPECT_EQ(marcas("produtosfilial"), QStringLiteral("00002:2,00003:1"));

    // The product register's "Apenas Marcados" lists them.
    produtos::FiltroProdutos f;
    f.apenasMarcados = true;
    const produtos::Consulta q = produtos::montarListagem(f);
    const DataSet d = c.select(q.sql, q.params);
    QStringList codigos;
    for (int i = 0; i < d.recordCount(); ++i)
        codigos << d.field(i, QStringLiteral("codigo")).asString();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));

    // The suppliers with an invalid IE or CNPJ.
    clicar(w, QStringLiteral("Fornecedores"));
    EXPECT_FALSE(w.btVerificaAliquotas->isEnabled());
    r.onDialog([&](QDialog& x) {
        pagina = dynamic_cast<report::PreviewWindow&>(x).document().textPages.at(0);
        return int(QDialog::Accepted);
    });
    clicar(w, QStringLiteral("Validar CNPJ,Insc. Estadual"));
    ASSERT_GE(pagina.size(), 11);
    EXPECT_TRUE(pagina.at(1).startsWith(QStringLiteral("ANALISE DE CADASTRO DA TABELA FORNECEDORES")));
    EXPECT_EQ(pagina.at(5), QStringLiteral(" Fornecedores com I.E. invalidas ****************************"));
    EXPECT_TRUE(pagina.at(6).startsWith(QStringLiteral(" 2        MAU IE LTDA")));
    EXPECT_EQ(pagina.at(7), QStringLiteral("         Total de registros com IE invalidas : 1"));
    EXPECT_TRUE(pagina.at(9).startsWith(QStringLiteral(" 3        MAU CNPJ LTDA")));
    EXPECT_EQ(pagina.at(10), QStringLiteral("         Total de registros com CNPJ invalidos : 1"));
    EXPECT_FALSE(w.btAnalise->isEnabled());
    EXPECT_FALSE(w.btValidaCnpj->isEnabled());

    clicar(w, QStringLiteral("Fechar resultado"));
    EXPECT_FALSE(w.pnlResultado->isVisible());
    EXPECT_TRUE(w.campos.empty());
    EXPECT_EQ(w.tabela(), analise::Tabela::Nenhuma);
    EXPECT_EQ(nomeFocado(), QStringLiteral("cbofilial"));
}

TEST_F(AnaliseJanelaTest, MarcasDaFilialLogada)
{
    logar(QStringLiteral("00002"));
    Responder r;
    T_frmAnaliseCadastros w;
    mostrar(w);
    escolherComMouse(w.cbofilial, QStringLiteral("00002"));
    abrirSemCodigoDeBarras(w);
    EXPECT_EQ(linhas(w.sgDetalhe), QStringList{QStringLiteral("1|ARROZ")});
    w.xMarcartodos1->trigger();
    // The branch's earlier mark cleared, its listed product marked; the other branches untouched.
    EXPECT_EQ(marcas("produtosfilial"), QStringLiteral("00002:1,00003:1"));
    EXPECT_EQ(marcas("produtos"), QStringLiteral("00001:4"));

    w.Desmarcartodos1->trigger();
    EXPECT_EQ(marcas("produtosfilial"), QStringLiteral("00003:1"));
    EXPECT_EQ(marcas("produtos"), QStringLiteral("00001:4"));

    // The head office's products listed from this branch: marking is not offered.
    clicar(w, QStringLiteral("Fechar resultado"));
    escolherComMouse(w.cbofilial, QStringLiteral("00001"));
    abrirSemCodigoDeBarras(w);
    EXPECT_EQ(linhas(w.sgDetalhe), (QStringList{QStringLiteral("1|ARROZ"), QStringLiteral("3|FEIJAO")}));
    EXPECT_FALSE(w.xMarcartodos1->isEnabled());
    EXPECT_FALSE(w.Desmarcartodos1->isEnabled());
    EXPECT_TRUE(r.texts().isEmpty());
}

TEST_F(AnaliseJanelaTest, FalhaAoMarcarMantemAsMarcasAnteriores)
{
    c.exec(QStringLiteral("create trigger falha_marca before update on produtos for each row begin "
                          "if new.codigo = '3' and new.marcado = 'X' then "
                          "signal sqlstate '45000' set message_text = 'falha simulada'; end if; end"));
    Responder r;
    T_frmAnaliseCadastros w;
    mostrar(w);
    abrirSemCodigoDeBarras(w);
    w.xMarcartodos1->trigger();
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_TRUE(r.lastText().contains(QStringLiteral("falha simulada")));
    EXPECT_EQ(marcas("produtos"), QStringLiteral("00001:4"));
}

} // namespace analise_janela_test

namespace analise_janela_test {

// Another table chosen after the analysis: the master's lines are still detailed in the products.
TEST_F(AnaliseJanelaTest, DetalheNaTabelaAnalisada)
{
    Responder r;
    T_frmAnaliseCadastros w;
    mostrar(w);
    clicar(w, QStringLiteral("Produtos"));
    clicar(w, QStringLiteral("Analisar cadastros em branco"));
    clicar(w, QStringLiteral("Clientes"));
    EXPECT_EQ(w.campos.size(), 12u);
    clicarEm(w.sgMaster);
    tecla(Qt::Key_Home);
    EXPECT_EQ(linhas(w.sgDetalhe), (QStringList{QStringLiteral("1|ARROZ"), QStringLiteral("3|FEIJAO")}));
    EXPECT_EQ(w.sgDetalhe->horizontalHeaderItem(1)->text(), QStringLiteral("Descrição"));
    EXPECT_TRUE(r.texts().isEmpty());
}

} // namespace analise_janela_test
