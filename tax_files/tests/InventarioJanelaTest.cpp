// The inventory window driven as a person drives it: the year's inventory created from stock, a
// quantity and a cost corrected, items marked and removed, the inventory closed; the refusals of the
// number box and of a closed inventory.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "tax_files/screens/T_frmInventario.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace inventario_janela_test {

using namespace testkit;

class InventarioJanelaTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        glb_data = QDate(2026, 12, 14);
        testkit::clearTables({"produtos", "produtosfilial", "continventario", "produtosinventario", "filiais", "senhas",
                              "auditoria", "grupos", "subgrupos"});
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values "
                              "('00001', 'CENTRO', 'LOJA CENTRO')"));
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, senha, estinventario, "
                              "estinventarioencerrar) values ('ANA', '00001', '', 'S', 'S')"));
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, unidade, tipo, quantidade, qtdretida, "
            "customedio) values ('1', '00001', 'ARROZ', 'KG', '0 - Produto', 10, 2, 1.5), "
            "('2', '00001', 'CAFE', 'UN', '0 - Produto', 4, 0, 8), "
            "('3', '00001', 'FEIJAO', 'KG', '0 - Produto', 0, 0, 4)"));
    }
    QString item(const QString& codigo, const char* coluna)
    {
        return c
            .scalar(QStringLiteral("select %1 from produtosinventario where codigo = :c").arg(QLatin1String(coluna)),
                    {{QStringLiteral("c"), codigo}})
            .toString();
    }
    Connection& c = testkit::db();
};

TEST_F(InventarioJanelaTest, CriarCorrigirMarcarExcluirEncerrar)
{
    Responder r;
    T_frmInventario w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
    EXPECT_EQ(w.txtnumero->text(), QStringLiteral("0"));
    EXPECT_EQ(w.cbofilial->currentText(), QStringLiteral("00001 CENTRO"));
    clicar(w, QStringLiteral("&Criar Novo do Estoque"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Gerar inventário a partir do estoque dos dados escolhidos ? Ano: "
                                                     "2026  Trimestre: 01"),
                                      QStringLiteral("Movimento gerado para o inventário  de 2026")}));
    const QString inc = c.scalar(QStringLiteral("select inc from continventario")).toString();
    EXPECT_EQ(w.txtnumero->text(), inc);
    EXPECT_EQ(w.lblEstado->text(), QStringLiteral("( Inventário Aberto )"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 3);
    // 12 x 1.5 + 4 x 8
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("50.00"));
    EXPECT_EQ(w.lblProdutos->text(), QStringLiteral("3"));
    EXPECT_EQ(w.lblSaldo->text(), QStringLiteral("2"));

    // The first row (ARROZ): quantity 11, cost 2.
    clicarEm(w.DBGrid1);
    clicar(w, QStringLiteral("&Alterar"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtquantidade"));
    EXPECT_EQ(w.txtquantidade->text(), QStringLiteral("12.0000"));
    digitarEnter(QStringLiteral("11"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcusto"));
    digitarEnter(QStringLiteral("2"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("btok"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(item(QStringLiteral("1"), "quantidade"), QStringLiteral("11.00"));
    EXPECT_EQ(item(QStringLiteral("1"), "custototal"), QStringLiteral("22.00"));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("54.00"));

    // F2 marks the current row; the marked item is removed.
    EXPECT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
    tecla(Qt::Key_Down);
    tecla(Qt::Key_F2);
    EXPECT_EQ(item(QStringLiteral("2"), "marcado"), QStringLiteral("X"));
    EXPECT_EQ(w.lblMarcados->text(), QStringLiteral("1"));
    r.clear();
    w.ExcluirMarcados->trigger();
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Excluir os '1' produtos marcados do inventário ? ")});
    EXPECT_EQ(w.lblProdutos->text(), QStringLiteral("2"));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("22.00"));

    r.clear();
    clicar(w, QStringLiteral("&Encerrar Inventário"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Após o encerramento não será possível alterar nenhum dado "
                                                     "!\r\nDeseja realmente encerrar ?"),
                                      QStringLiteral("Tem certeza dos valores ?!!")}));
    EXPECT_EQ(c.scalar(QStringLiteral("select encerrado from continventario")).toString(), QStringLiteral("S"));
    EXPECT_EQ(c.scalar(QStringLiteral("select total from continventario")).toString(), QStringLiteral("22.0000"));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from produtosinventario")).toInt(), 1);
    EXPECT_TRUE(w.lblEstado->text().startsWith(QStringLiteral("( Inventário Encerrado em: ")));
    EXPECT_TRUE(w.lblEstado->text().endsWith(QStringLiteral(" por: ANA )")));
    for (QPushButton* b : {w.btalterar, w.btencerrar, w.btnovo, w.btExcluir, w.btMarcar})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // F2 on a closed inventory changes nothing.
    clicarEm(w.DBGrid1);
    tecla(Qt::Key_F2);
    EXPECT_EQ(item(QStringLiteral("1"), "marcado"), QString());
}

TEST_F(InventarioJanelaTest, MesForaDaFaixaEInventarioExistente)
{
    Responder r;
    T_frmInventario w;
    mostrar(w);
    for (const char* mes : {"13", "0"}) {
        r.clear();
        w.cboMes->setCurrentText(QString::fromLatin1(mes));
        clicar(w, QStringLiteral("&Criar Novo do Estoque"));
        EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Apenas 12 inventários são permitidos por ano !")}) << mes;
        EXPECT_EQ(nomeFocado(), QStringLiteral("cboMes"));
    }
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from continventario")).toInt(), 0);
    w.cboMes->setCurrentText(QStringLiteral("02"));
    clicar(w, QStringLiteral("&Criar Novo do Estoque"));
    r.clear();
    // The same number again: offered to open it, declined.
    r.answer(true);
    r.answer(false);
    clicar(w, QStringLiteral("&Criar Novo do Estoque"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Já existe movimento : 2026 02"),
                                      QStringLiteral("Desejar abrir o inventário ?")}));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtano"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from continventario")).toInt(), 1);
    // A new product by code into the same inventory, then the same code again.
    clicar(w, QStringLiteral("&Abrir..."));
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, tipo, quantidade, customedio) "
                          "values ('4', '00001', 'MILHO', '0 - Produto', 3, 1.555)"));
    clicar(w, QStringLiteral("&Novo"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    r.clear();
    digitarEnter(QStringLiteral("4"));
    EXPECT_EQ(w.lblProduto->text(), QStringLiteral("4 MILHO"));
    clicar(w, QStringLiteral("&Confirma"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Confirma Inclusão do ítem ?")});
    EXPECT_EQ(item(QStringLiteral("4"), "customedio"), QStringLiteral("1.56000"));
    clicar(w, QStringLiteral("&Novo"));
    r.clear();
    digitarEnter(QStringLiteral("4"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Código já incluído neste inventário !")});
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
}

} // namespace inventario_janela_test
