// The order form driven as a person drives it: a new order keyed by keys alone for one branch and for
// two branches, the per-branch grid, alteration, deletion, the quantities typed in the list, the import,
// closing, the supplier's last orders and the suggestion's product carried into the item entry.
#include "core/Helpers.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "purchasing/PedidoCompraEdicao.h"
#include "purchasing/Sugestao.h"
#include "purchasing/screens/T_FrmSugestao.h"
#include "purchasing/screens/T_frmPedCompra.h"
#include "purchasing/tests/ComprasTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

namespace compras_teste {

using namespace testkit;

class PedidoTelaTest : public Loja {
public:
    void SetUp() override
    {
        Loja::SetUp();
        testkit::clearTables({"pedidocompra", "contpedido", "dicodprodutos", "vendaarquivo", "venda"});
        c.exec(QStringLiteral("update filiais set grupo='G1', ativa='S'"));
        glb_grupo = QStringLiteral("G1");
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, custo, ultcusto, custofornecedor, "
                              "quantidade, idfornecedor, fornecedor) values "
                              "('1', '00001', 'CAFE', 9, 8.5, 9.1, 4, :alfa, 'ALFA'), "
                              "('2', '00001', 'ARROZ', 4, 3.9, 4.2, 20, 0, 'ALFA')"),
               {{QStringLiteral("alfa"), codigo(QStringLiteral("ALFA"))}});
        c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, custo, quantidade) values "
                              "('1', '00002', 'CAFE', 9, 7)"));
        sugestao::ultimoResultado() = DataSet();
        sugestao::ultimoFiltro() = sugestao::Filtro();
    }
    QStringList linhas()
    {
        const DataSet d = c.select(QStringLiteral("select numeroitem, codigo, codigofilial, quantidade, custo, "
                                                  "codigofornecedor from pedidocompra order by numeroitem, "
                                                  "codigofilial"));
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(d.field(i, QStringLiteral("numeroitem")).asString(),
                          d.field(i, QStringLiteral("codigo")).asString(),
                          d.field(i, QStringLiteral("codigofilial")).asString(),
                          d.field(i, QStringLiteral("quantidade")).asCurrency().toString(2),
                          d.field(i, QStringLiteral("custo")).asCurrency().toString(2),
                          d.field(i, QStringLiteral("codigofornecedor")).asString());
        return l;
    }
    // Creates an order for ALFA by keys: the CNPJ, then Alt+N.
    qint64 novoPedido(T_frmPedCompra& f, Responder& r)
    {
        mostrar(f);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtCNPJ"));
        digitarEnter(cnpjAlfa);
        EXPECT_EQ(f.txtfornecedor->currentText(), QStringLiteral("ALFA"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtobs"));
        tecla(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(r.lastText(), QStringLiteral("Criar novo pedido de compra ANA ?"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodfor"));
        return f.pedidoAberto();
    }
};

TEST_F(PedidoTelaTest, NovoPedidoParaUmaEDuasFiliaisPorTeclas)
{
    Responder r;
    T_frmPedCompra f;
    const qint64 n = novoPedido(f, r);
    ASSERT_GT(n, 0);
    EXPECT_EQ(f.TxtNumero->text(), CompletaZeros(QString::number(n), 5));
    EXPECT_EQ(s(QStringLiteral("select concat(fornecedor, codigofilial, ip, encerrado) from contpedido")),
              QStringLiteral("ALFA00001CX01N"));
    // One branch: supplier's code, product, quantity, cost, Incluir.
    digitarEnter(QStringLiteral("AF-2"));
    digitarEnter(QStringLiteral("2"));
    EXPECT_EQ(f.lblProduto->text(), QStringLiteral("ARROZ"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtQtd"));
    digitarEnter(QStringLiteral("3"));
    EXPECT_EQ(f.txtPreco->text(), QStringLiteral("4.2000"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("btIncluirItem"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("1 2 00001 3.00 4.20 AF-2")});
    EXPECT_EQ(s(QStringLiteral("select concat(codigo, fornecedor, codfornecedor) from dicodprodutos")),
              QStringLiteral("2ALFAAF-2"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodfor"));
    // The same product again: refused.
    tecla(Qt::Key_Tab);
    digitarEnter(QStringLiteral("2"));
    digitarEnter(QStringLiteral("1"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.lastText(), QStringLiteral("Código já incluído !"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // Per branch: tick the box (the code is next), the product, one quantity per branch in the grid.
    for (int i = 0; i < 5; ++i)
        tecla(Qt::Key_Tab);
    ASSERT_EQ(nomeFocado(), QStringLiteral("chkFiliais"));
    tecla(Qt::Key_Space);
    EXPECT_TRUE(f.gridFiliais->isVisible());
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("1"));
    ASSERT_EQ(f.gridFiliais->rowCount(), 2);
    EXPECT_EQ(f.gridFiliais->item(0, 1)->text() + QLatin1Char(' ') + f.gridFiliais->item(1, 1)->text(),
              QStringLiteral("4.00 7.00"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("gridFiliais"));
    digitar(QStringLiteral("5"));
    tecla(Qt::Key_Down);
    digitar(QStringLiteral("6"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("btnAddFilial"));
    tecla(Qt::Key_Return);
    const QString cf = QString::number(codigo(QStringLiteral("ALFA")));
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1 2 00001 3.00 4.20 AF-2"),
                                     QStringLiteral("2 1 00001 5.00 9.10 ") + cf,
                                     QStringLiteral("3 1 00002 6.00 9.10 ") + cf}));
    EXPECT_EQ(f.lblTotalItens->text(), QStringLiteral("3.00"));
    EXPECT_EQ(f.lblTotalPedido->text(), QStringLiteral("R$ 112.70"));
    EXPECT_EQ(r.texts().size(), 2);
    // The list's pop-up menu removes the product of the row (ARROZ comes first by description).
    escolherNoMenuDaLinha(f.DBGrid1, 0, QStringLiteral("Excluir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Excluir o item  'ARROZ' ?"));
    EXPECT_EQ(linhas().size(), 2);
    EXPECT_EQ(f.lblTotalItens->text(), QStringLiteral("2.00"));
    EXPECT_EQ(f.lblTotalPedido->text(), QStringLiteral("R$ 100.10"));
}

// Alterar changes the selected branch's row; Excluir removes every branch's row of the product; a quantity
// typed in the list is written by Salvar; the import adds the supplier's products; closing turns the
// item buttons off; the supplier's last orders open the chosen one.
TEST_F(PedidoTelaTest, AlterarExcluirSalvarImportarEncerrar)
{
    const Sessao ses = [] {
        Sessao x = sessao();
        x.grupo = QStringLiteral("G1");
        x.tabelaProdutos = QStringLiteral("produtos");
        return x;
    }();
    const qint64 antigo = pedido_compra::criar(c, ses, QStringLiteral("ALFA"), codigo(QStringLiteral("ALFA")), {});
    Responder r;
    T_frmPedCompra f;
    const qint64 n = novoPedido(f, r);
    pedido_compra::ItemNovo cafe;
    cafe.produto = *pedido_compra::procurarProduto(c, QStringLiteral("produtos"), QStringLiteral("00001"),
                                                   QStringLiteral("1"));
    cafe.custo = Currency::fromUnits(9);
    cafe.fornecedor = QStringLiteral("ALFA");
    pedido_compra::lancarPorFilial(c, ses, n, cafe, {{"00001", "1"}, {"00002", "2"}});
    clicar(f, QStringLiteral("Fechar"));
    f.TxtNumero->setText(QString::number(n));
    clicar(f, QStringLiteral("Abrir Pedido"));
    ASSERT_EQ(f.itens().recordCount(), 2);
    // The second row (branch 00002): quantity 8, cost 7.5.
    f.DBGrid1->selectRow(1);
    EXPECT_EQ(f.lblInfoFilial->text().left(13), QStringLiteral("00002 - LOJA "));
    f.btAlterar->click();
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtQtdAlt"));
    digitarEnter(QStringLiteral("0"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.lastText(), QStringLiteral("Quantidade não pode ser zero !"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("8"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("7,5"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1 1 00001 1.00 9.00 "), QStringLiteral("2 1 00002 8.00 7.50 ")}));
    // A click on the branch line shows only that branch's rows; another click, all of them.
    f.DBGrid1->selectRow(1);
    clicarEm(f.lblInfoFilial);
    ASSERT_EQ(f.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->model()->index(0, 5).data().toString(), QStringLiteral("00002"));
    clicarEm(f.lblInfoFilial);
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 2);
    // A quantity typed in the list waits for Salvar.
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(0, 6));
    digitar(QStringLiteral("4"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(s(QStringLiteral("select quantidade from pedidocompra where codigofilial='00001'")),
              QStringLiteral("1.00"));
    clicar(f, QStringLiteral("Salvar"));
    EXPECT_EQ(s(QStringLiteral("select quantidade from pedidocompra where codigofilial='00001'")),
              QStringLiteral("4.00"));
    // Excluir: both branches' rows.
    f.DBGrid1->selectRow(0);
    clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Excluir o item  'CAFE' ?"));
    EXPECT_TRUE(linhas().isEmpty());
    // The import from the register: both products of ALFA, numbered by description.
    clicar(f, QStringLiteral("Importar Itens"));
    clicar(f, QStringLiteral("Importar"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Itens adicionados com sucesso!"));
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1 2 00001 0.00 4.00 ") + QString::number(codigo("ALFA")),
                                     QStringLiteral("2 1 00001 0.00 9.00 ") + QString::number(codigo("ALFA"))}));
    // A click on a column's title orders the list by it: by code, CAFE (1) comes first.
    EXPECT_EQ(f.DBGrid1->model()->index(0, 4).data().toString(), QStringLiteral("ARROZ"));
    QTest::mouseClick(f.DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(f.DBGrid1->horizontalHeader()->sectionViewportPosition(2) + 10, 5));
    EXPECT_EQ(f.DBGrid1->model()->index(0, 4).data().toString(), QStringLiteral("CAFE"));
    f.chkQuantidade->click();
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 0);
    f.chkQuantidade->click();
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 2);
    // Closing.
    clicar(f, QStringLiteral("Confirmar e Encerrar Pedido"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirmar encerramento do pedido ?"));
    EXPECT_EQ(s(QStringLiteral("select encerrado from contpedido where numero=:n"), {{QStringLiteral("n"), n}}),
              QStringLiteral("S"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pedido NR: ") + QString::number(n) + QStringLiteral(" ( FINALIZADO )"));
    EXPECT_FALSE(f.btIncluir->isEnabled());
    EXPECT_FALSE(f.btnEncerrar->isEnabled());
    // The supplier's orders: the older one chosen is opened.
    r.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_frmPedidosCompraAbertos&>(d);
        mostrar(d);
        EXPECT_EQ(p.DBGrid1->model()->rowCount(), 2);
        p.DBGrid1->selectRow(1);
        clicar(d, QStringLiteral("Selecionar"));
        return d.result();
    });
    f.btConsultaPedidos->click();
    EXPECT_EQ(f.pedidoAberto(), antigo);
    EXPECT_TRUE(f.btIncluir->isEnabled());
    // A number typed and not opened takes no item.
    clicarEm(f.TxtNumero);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QString::number(n));
    EXPECT_EQ(f.pedidoAberto(), 0);
    EXPECT_FALSE(f.btIncluir->isEnabled());
    EXPECT_FALSE(f.btnImportarItens->isEnabled());
}

// The suggestion's chosen product goes into the new order's item entry, its quantity next.
// Quantities typed in two rows of the list; "Cancelar" gives back the stored quantity of the row being
// edited only, "Clique em Salvar" stays while another row waits, and Salvar writes what is left.
TEST_F(PedidoTelaTest, CancelarDesfazSoALinhaEditada)
{
    Sessao ses = sessao();
    ses.grupo = QStringLiteral("G1");
    ses.tabelaProdutos = QStringLiteral("produtos");
    Responder r;
    T_frmPedCompra f;
    const qint64 n = novoPedido(f, r);
    pedido_compra::ItemNovo cafe;
    cafe.produto = *pedido_compra::procurarProduto(c, QStringLiteral("produtos"), QStringLiteral("00001"),
                                                   QStringLiteral("1"));
    cafe.custo = Currency::fromUnits(9);
    cafe.fornecedor = QStringLiteral("ALFA");
    pedido_compra::lancarPorFilial(c, ses, n, cafe, {{"00001", "1"}, {"00002", "2"}});
    clicar(f, QStringLiteral("Fechar"));
    f.TxtNumero->setText(QString::number(n));
    clicar(f, QStringLiteral("Abrir Pedido"));
    ASSERT_EQ(f.itens().recordCount(), 2);
    const auto quantidades = [&f] {
        return f.DBGrid1->model()->index(0, 6).data().toString() + QLatin1Char(' ') +
               f.DBGrid1->model()->index(1, 6).data().toString();
    };
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(0, 6));
    digitar(QStringLiteral("4"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 1);
    digitar(QStringLiteral("9"));
    tecla(Qt::Key_Return);
    f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(1, 6));
    EXPECT_EQ(quantidades(), QStringLiteral("4.00 9.00"));
    EXPECT_TRUE(f.lblSalvar->isVisible());
    clicar(f, QStringLiteral("Cancelar"));
    EXPECT_EQ(quantidades(), QStringLiteral("4.00 2.00"));
    EXPECT_TRUE(f.lblSalvar->isVisible());
    clicar(f, QStringLiteral("Salvar"));
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1 1 00001 4.00 9.00 "), QStringLiteral("2 1 00002 2.00 9.00 ")}));
    // The only changed row cancelled: nothing waits for Salvar any more.
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(0, 6));
    digitar(QStringLiteral("7"));
    tecla(Qt::Key_Return);
    f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(0, 6));
    clicar(f, QStringLiteral("Cancelar"));
    EXPECT_EQ(quantidades(), QStringLiteral("4.00 2.00"));
    EXPECT_FALSE(f.lblSalvar->isVisible());
}

TEST_F(PedidoTelaTest, ProdutoDaSugestaoNaDigitacao)
{
    c.exec(QStringLiteral("insert into vendaarquivo (codigofilial, codigo, produto, quantidade, data) values "
                          "('00001', '1', 'CAFE', 180, current_date - interval 10 day)"));
    Responder r;
    T_frmPedCompra f;
    novoPedido(f, r);
    EXPECT_TRUE(f.btsugestao->isEnabled());
    // No suggestion yet: the filter window, which runs one and shows its result.
    r.onDialog([&](QDialog& d) {
        auto& s = dynamic_cast<T_FrmSugestao&>(d);
        mostrar(d);
        r.onDialog([&](QDialog& d2) {
            auto& res = dynamic_cast<T_Frmsugestao2&>(d2);
            mostrar(d2);
            const QModelIndex i = res.DBGrid1->model()->index(0, 1);
            emit res.DBGrid1->doubleClicked(i);
            return d2.result();
        });
        s.BitBtn3Click();
        s.accept();
        return d.result();
    });
    tecla(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(f.lblProduto->text(), QStringLiteral("CAFE"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtQtd"));
    digitarEnter(QStringLiteral("12"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("1 1 00001 12.00 9.10 ")});
    // The second time, the last result is shown again directly.
    r.onDialog([&](QDialog& d) {
        EXPECT_NE(dynamic_cast<T_Frmsugestao2*>(&d), nullptr);
        return int(QDialog::Rejected);
    });
    tecla(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(r.dialogCount(), 3);
}

} // namespace compras_teste
