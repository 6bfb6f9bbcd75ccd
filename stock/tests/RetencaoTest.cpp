// Retaining a product from the product register's road: the window opened with the code locked, its
// checks in order, and the rows one retention leaves (stock moved or not, produtosretidos).

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "stock/screens/T_frmAssistenciaInc.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace retencao_test {

using namespace testkit;

// Sets up the same product 7 with 5 units in branch 00001, plus 9 units in branch 00002, which
// lives in produtosfilial instead of produtos. janela() hands the tests a window prepared for that
// product, and lerParametros() loads the settings the window works from.
class RetencaoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        // A fixed working day, so the forecast date the window proposes can be compared with a
        // constant.
        glb_data = QDate(2026, 12, 14);
        testkit::clearTables(
            {"produtos", "produtosfilial", "senhas", "configfinanc", "produtosretidos", "assistenciaprodutos"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, estreter) values ('ANA', '00001', 'S')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
        lerParametros();
        c.exec(QStringLiteral("insert into assistenciaprodutos (nome) values ('ASSIST TEC'), ('LOJA PARCEIRA')"));
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, custo, customedio, "
                              "precovenda) values ('7', '00001', 'LIQUIDIFICADOR', 5, 80, 75, 120)"));
        c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, quantidade) values "
                              "('7', '00002', 'LIQUIDIFICADOR', 9)"));
    }
    // Kept apart from SetUp() because a test that changes configfinanc must call it again: the
    // data set still holds the old row until it is replaced.
    void lerParametros()
    {
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
    }
    // As the product register opens it.
    static std::unique_ptr<T_frmAssistenciaInc> janela(const QString& filial = QStringLiteral("00001"))
    {
        auto w = std::make_unique<T_frmAssistenciaInc>();
        w->txtcodigo->setText(QStringLiteral("7"));
        // With the code disabled the window opens with the focus on the quantity, and the code
        // cannot be changed to another product.
        w->txtcodigo->setEnabled(false);
        w->lblProduto->setText(QStringLiteral("LIQUIDIFICADOR"));
        w->filial = filial;
        return w;
    }
    QString s(const QString& sql) { return c.scalar(sql).toString(); }
    Connection& c = testkit::db();
};

// The register's road driven by keys and clicks: quantity, type, destination, contact, remark.
TEST_F(RetencaoTest, RetencaoComBaixaDoEstoque)
{
    Responder r;
    auto w = janela();
    mostrar(*w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtQtd"));
    EXPECT_EQ(w->txtPrevisao->date(), QDate(2026, 12, 14));
    digitarEnter(QStringLiteral("2"));
    escolherComMouse(w->Cbotipo, QStringLiteral("Assistencia"));
    escolherComMouse(w->cboAssist, QStringLiteral("ASSIST TEC"));
    clicarEm(w->txtContacto);
    digitar(QStringLiteral("JOAO"));
    clicarEm(w->memObs);
    digitar(QStringLiteral("motor queimado"));
    clicar(*w, QStringLiteral("Incluir"));
    EXPECT_EQ(r.texts(),
              (QStringList{QStringLiteral("Confirma retenção ?"), QStringLiteral("Incluído com sucesso !")}));
    // Unlike the main menu's road, a successful retention here ends the window with Accepted.
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', quantidade, qtdretida) from produtos")),
              QStringLiteral("3.00|2.00"));
    // concat_ws leaves out NULL columns, so the empty place between 'S' and the remark shows that
    // codigocli is stored as an empty string when no customer was picked. The cost, average cost
    // and price are the product's own 80, 75 and 120.
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', codigofilial, codigo, produto, quantidade, operador, "
                               "assistencia, previsao, contacto, resolvido, tipo, custo, customedio, preco, "
                               "baixarestoque, codigocli, obs, qtdretorno) from produtosretidos")),
              QStringLiteral("00001|7|LIQUIDIFICADOR|2.00|ANA|ASSIST TEC|2026-12-14|JOAO|N|Assistencia|80.00000|"
                             "75.00000|120.00|S||motor queimado|0.00"));
}

// Runs the checks through btNovoClick() and compares the last message, the product's quantities
// and the number of rows recorded, so a refusal must also leave the database as it was.
TEST_F(RetencaoTest, ChecagensEmOrdem)
{
    struct Caso {
        const char* nome;
        const char* quantidade;
        int tipo; // index, -1 none
        const char* destino;
        int baixar; // 0 "Sim", 1 "Não"
        const char* mensagem;
        const char* estoque; // quantidade|qtdretida afterwards
        int linhas;
    };
    // A refused case breaks one rule and keeps the other values valid, so its message can come
    // from that rule alone. The limits sit around the stock of 5: 6 is refused, 5 passes and
    // leaves 0.00|5.00, and 8 passes because the stock is not moved.
    const Caso casos[] = {
        {"sem tipo", "1", -1, "ASSIST TEC", 0, "Escolha um tipo !", "5.00|0.00", 0},
        {"sem destino", "1", 0, "", 0, "Escolha um destino!", "5.00|0.00", 0},
        {"destino não cadastrado", "1", 0, "OUTRA", 0, "Destino não está cadastrado !", "5.00|0.00", 0},
        {"quantidade zero", "0", 0, "ASSIST TEC", 0, "Digite uma quantidade maior que zero!", "5.00|0.00", 0},
        {"acima do estoque", "6", 1, "ASSIST TEC", 0, "Quantidade digitada excede a quantidade existente!", "5.00|0.00",
         0},
        {"igual ao estoque", "5", 1, "ASSIST TEC", 0, "Incluído com sucesso !", "0.00|5.00", 1},
        {"sem baixa, acima do estoque", "8", 2, "LOJA PARCEIRA", 1, "Incluído com sucesso !", "5.00|0.00", 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Restores the 5 units and empties produtosretidos, since an accepted case would otherwise
        // change what the next one finds.
        SetUp();
        Responder r;
        auto w = janela();
        // Called directly, without showing the window, and before the fields are filled, so
        // nothing it initialises can overwrite the values of the case.
        w->FormShow();
        w->txtQtd->setText(QString::fromLatin1(k.quantidade));
        w->Cbotipo->setCurrentIndex(k.tipo);
        // The edit text is set instead of an index so that a destination missing from
        // assistenciaprodutos, such as OUTRA, can reach the check.
        w->cboAssist->setEditText(QString::fromLatin1(k.destino));
        w->cbobaixar->setCurrentIndex(k.baixar);
        w->btNovoClick();
        // Read as UTF-8 because the messages carry accents; the quantities and destinations in the
        // table are plain ASCII, for which Latin-1 is enough.
        EXPECT_EQ(r.lastText(), QString::fromUtf8(k.mensagem));
        EXPECT_EQ(s(QStringLiteral("select concat_ws('|', quantidade, qtdretida) from produtos")),
                  QString::fromLatin1(k.estoque));
        EXPECT_EQ(s(QStringLiteral("select count(*) from produtosretidos")).toInt(), k.linhas);
    }
}

// The register may open the window for a branch other than the operator's. The retention must then
// follow the window's filial and not glb_filial, in the stock it moves as well as in the row it
// records.
TEST_F(RetencaoTest, FilialDoRegistroEEscolhaTravada)
{
    c.exec(QStringLiteral("update configfinanc set retidosbaixarestoque = 'S'"));
    // Needed after the update, or the window would still see the settings read in SetUp() and
    // leave the choice open.
    lerParametros();
    Responder r;
    auto w = janela(QStringLiteral("00002"));
    w->FormShow();
    EXPECT_FALSE(w->cbobaixar->isEnabled());
    w->txtQtd->setText(QStringLiteral("4"));
    w->Cbotipo->setCurrentIndex(1);
    w->cboAssist->setEditText(QStringLiteral("ASSIST TEC"));
    w->btNovoClick();
    // Branch 00002 starts with 9 units: 9 - 4 leaves 5 in stock and 4 retained, although the test
    // never chose to move the stock.
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', quantidade, qtdretida) from produtosfilial")),
              QStringLiteral("5.00|4.00"));
    EXPECT_EQ(s(QStringLiteral("select codigofilial from produtosretidos")), QStringLiteral("00002"));
    // The product's row of branch 00001 keeps its 5 units, so the retention touched one branch
    // only.
    EXPECT_EQ(s(QStringLiteral("select quantidade from produtos")), QStringLiteral("5.00"));
}

} // namespace retencao_test
