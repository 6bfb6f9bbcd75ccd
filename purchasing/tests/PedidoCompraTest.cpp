// The purchase order as the goods receipt meets it, driven as a person drives the windows: the entry
// linked to one of its supplier's open orders with "Ped.Compra", the divergence notice showing the
// order with what the entry receives before the posting is confirmed, the posted entry's order looked
// at, and the order window opened by its number.
#include "core/Helpers.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "purchasing/Entrada.h"
#include "purchasing/PedidoCompra.h"
#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/screens/T_frmPedCompra.h"
#include "purchasing/tests/ComprasTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace compras_teste {

using namespace testkit;

class PedidoCompraTest : public Loja {
public:
    void SetUp() override
    {
        Loja::SetUp();
        testkit::clearTables({"senhas", "pedidocompra", "contpedido", "dicodprodutos", "produtosgrade"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, estcusto, estentrada, outcontpag) values "
                              "('ANA', '00001', 'S', 'S', 'N')"));
        c.exec(QStringLiteral("update fornecedores set email='compras@alfa.com.br' where empresa='ALFA'"));
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, custo, customedio, precovenda, "
                              "icms, quantidade, situacao) values ('7', '00001', 'SETE', 5, 5, 8, 17, 0, 'Normal'), "
                              "('8', '00001', 'OITO', 5, 5, 8, 17, 0, 'Normal')"));
        const qint64 alfa = codigo(QStringLiteral("ALFA")), beta = codigo(QStringLiteral("BETA"));
        pedidoA = pedido(alfa, QStringLiteral("ALFA"), "N", {{"7", "SETE", "10"}, {"8", "OITO", "3"}});
        pedido(alfa, QStringLiteral("ALFA"), "S", {{"7", "SETE", "1"}});
        pedido(beta, QStringLiteral("BETA"), "N", {{"8", "OITO", "1"}});
        pedidoB = pedido(alfa, QStringLiteral("ALFA"), "N", {{"8", "OITO", "1"}});

        entrada::Cabecalho h;
        h.filial = QStringLiteral("00001");
        h.nf = QStringLiteral("900");
        h.fornecedor = QStringLiteral("ALFA");
        h.codigoFornecedor = alfa;
        h.cfopEntrada = QStringLiteral("1.102");
        h.emissao = h.dataEntrada = QDate(2026, 12, 14);
        h.valorProdutos = h.valorNota = Currency::fromUnits(55);
        numero = entrada::confirmarNovo(c, sessao(), h);
        // Eight of the ten of product 7 arrive, and the three of product 8.
        c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, descricao, quantidade, custo, "
                              "custocalculado, precovenda, totalitem, fornecedor) values "
                              "(:n, '00001', '7', 'SETE', 8, 5, 5, 9, 40, 'ALFA'), "
                              "(:n, '00001', '8', 'OITO', 3, 5, 5, 9, 15, 'ALFA')"),
               {{QStringLiteral("n"), numero}});
    }

    struct Item {
        const char *codigo, *produto, *quantidade;
    };
    qint64 pedido(qint64 codfor, const QString& fornecedor, const char* encerrado, std::initializer_list<Item> itens)
    {
        c.exec(QStringLiteral("insert into contpedido (codigofilial, ip, fornecedor, codigofornecedor, observacao, "
                              "encerrado) values ('00001', 'CX01', :f, :c, 'ENTREGAR PELA MANHA', :e)"),
               {{QStringLiteral("f"), fornecedor},
                {QStringLiteral("c"), codfor},
                {QStringLiteral("e"), QString::fromLatin1(encerrado)}});
        const qint64 n = c.scalar(QStringLiteral("select last_insert_id()")).toLongLong();
        int item = 0;
        for (const Item& i : itens)
            c.exec(QStringLiteral("insert into pedidocompra (numero, numeroitem, codigo, produto, codigofilial, "
                                  "quantidade, custo) values (:n, :i, :c, :p, '00001', :q, 5)"),
                   {{QStringLiteral("n"), n},
                    {QStringLiteral("i"), ++item},
                    {QStringLiteral("c"), QString::fromLatin1(i.codigo)},
                    {QStringLiteral("p"), QString::fromLatin1(i.produto)},
                    {QStringLiteral("q"), QString::fromLatin1(i.quantidade)}});
        return n;
    }

    void abrir(T_FrmEntrada& w)
    {
        mostrar(w);
        w.TxtNumero->setText(QString::number(numero));
        w.popAbrir->actions()[0]->trigger(); // "Abrir pelo número da entrada"
    }

    // The rows of a grid as its cells show them, one line a row.
    static QStringList grade(QTableView* g)
    {
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList cel;
            for (int col = 0; col < g->model()->columnCount(); ++col)
                cel << g->model()->index(r, col).data().toString();
            l << cel.join(QLatin1Char(' '));
        }
        return l;
    }

    qint64 numero = 0, pedidoA = 0, pedidoB = 0;
};

TEST_F(PedidoCompraTest, LigadoPeloBotaoConferidoNoEncerramentoEVistoDepois)
{
    Responder r;
    T_FrmEntrada w;
    abrir(w);
    EXPECT_EQ(w.lblPedCompra->text(), QStringLiteral("Ped. Compra: 0"));

    // "Ped.Compra" lists the supplier's open orders (newest first); the operator goes down to the older
    // one and confirms it.
    r.onDialog([&](QDialog& d) {
        auto& lista = dynamic_cast<TfrmMostrarPedCompra&>(d);
        mostrar(lista);
        EXPECT_EQ(lista.pedidos().recordCount(), 2);
        EXPECT_EQ(lista.pedidos().field(0, QStringLiteral("numero")).asInteger(), pedidoB);
        EXPECT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
        tecla(Qt::Key_Down);
        clicar(lista, QStringLiteral("Confirmar"));
        return lista.result();
    });
    clicar(w, QStringLiteral("Ped.Compra"));
    EXPECT_EQ(r.dialogCount(), 1);
    EXPECT_EQ(s(QStringLiteral("select pedidocompra from moventradas")), QString::number(pedidoA));
    EXPECT_EQ(w.lblPedCompra->text(), QStringLiteral("Ped. Compra: ") + QString::number(pedidoA));

    // Posting: two of product 7 are missing. The order is shown with what this entry receives, before
    // the confirmation; nothing of it is written yet.
    QStringList visto;
    r.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_frmPedCompra&>(d);
        mostrar(p);
        visto = grade(p.DBGrid1);
        EXPECT_EQ(p.TxtNumero->text(), CompletaZeros(QString::number(pedidoA), 5));
        EXPECT_EQ(p.txtfornecedor->currentText(), QStringLiteral("ALFA"));
        EXPECT_EQ(p.txtEmail->text(), QStringLiteral("compras@alfa.com.br"));
        EXPECT_EQ(p.lblTotalPedido->text(), QStringLiteral("R$ 65.00"));
        EXPECT_EQ(s(QStringLiteral("select sum(qtdrecebida) from pedidocompra")), QStringLiteral("0.00"));
        clicar(p, QStringLiteral("Fechar"));
        return p.result();
    });
    r.clear();
    clicar(w, QStringLiteral("Encerrar"));
    const QString a = QString::number(pedidoA);
    EXPECT_EQ(visto, (QStringList{a + QStringLiteral(" 2 8  OITO 00001 3.00 3.00 0.00 5.00 0.00 15.00"),
                                  a + QStringLiteral(" 1 7  SETE 00001 10.00 8.00 2.00 5.00 0.00 50.00")}));
    EXPECT_EQ(r.texts(),
              (QStringList{QStringLiteral(
                               "Entrada associada a um pedido de compra. Houve divergência nas quantidades recebidas!"),
                           QStringLiteral("Deseja realmente encerrar a entrada ?"),
                           QStringLiteral("Atualizar preços e custos dos produtos ? "),
                           QStringLiteral("Entrada realizada com sucesso !")}));
    EXPECT_EQ(linhas(c,
                     QStringLiteral("select codigo, qtdrecebida, diferencaqtdrecebida from pedidocompra where "
                                    "numero=:p order by codigo"),
                     {{QStringLiteral("p"), pedidoA}}),
              (QStringList{QStringLiteral("7 8.00 2.00"), QStringLiteral("8 3.00 0.00")}));
    EXPECT_EQ(s(QStringLiteral("select encerrado from contpedido where numero=:p"), {{QStringLiteral("p"), pedidoA}}),
              QStringLiteral("N"));

    // The posted entry's "Ped.Compra" shows its order and links nothing.
    r.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_frmPedCompra&>(d);
        mostrar(p);
        visto = grade(p.DBGrid1);
        return int(QDialog::Rejected);
    });
    clicar(w, QStringLiteral("Ped.Compra"));
    EXPECT_EQ(visto.size(), 2);
    EXPECT_TRUE(visto.value(1).contains(QStringLiteral(" 10.00 8.00 2.00 "))) << visto.value(1).toStdString();
    EXPECT_EQ(s(QStringLiteral("select pedidocompra from moventradas")), a);
}

// An entry whose supplier has no open order: the operator is told, nothing is linked.
TEST_F(PedidoCompraTest, FornecedorSemPedidoEmAberto)
{
    c.exec(QStringLiteral("update contpedido set encerrado='S'"));
    Responder r;
    T_FrmEntrada w;
    abrir(w);
    r.clear();
    clicar(w, QStringLiteral("Ped.Compra"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Nenhum pedido de compra em aberto para este fornecedor !")});
    EXPECT_EQ(r.dialogCount(), 0);
    EXPECT_EQ(s(QStringLiteral("select pedidocompra from moventradas")), QStringLiteral("0"));
}

// The order window by itself: the number field offers this workstation's last order, a number typed
// is padded and opened, an unknown one refused, a closed order shown as finished and its item buttons
// off, an open one with them on again.
TEST_F(PedidoCompraTest, JanelaDoPedidoPeloNumero)
{
    Responder r;
    T_frmPedCompra f;
    mostrar(f);
    // The form starts at the CNPJ; the highest number of all workstations shows until the field is entered.
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCNPJ"));
    EXPECT_EQ(f.TxtNumero->text(), QString::number(pedidoB));
    clicarEm(f.TxtNumero);
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtNumero"));
    EXPECT_EQ(f.TxtNumero->text(), CompletaZeros(QString::number(pedidoB), 5));
    tecla(Qt::Key_Home);
    tecla(Qt::Key_End, Qt::ShiftModifier);
    digitarEnter(QStringLiteral("999"));
    EXPECT_EQ(f.TxtNumero->text(), QStringLiteral("00999"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("btAbrir"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Pedido não encontrado !")});
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtNumero"));
    digitar(QString::number(pedidoA + 1)); // the closed order
    clicar(f, QStringLiteral("Abrir Pedido"));
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("Pedido NR: ") + QString::number(pedidoA + 1) + QStringLiteral(" ( FINALIZADO )"));
    EXPECT_EQ(f.itens().recordCount(), 1);
    for (QPushButton* b : {f.btIncluir, f.btAlterar, f.btExcluir, f.btacerto, f.btnEncerrar})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    clicarEm(f.TxtNumero);
    tecla(Qt::Key_Home);
    tecla(Qt::Key_End, Qt::ShiftModifier);
    digitar(QString::number(pedidoA));
    clicar(f, QStringLiteral("Abrir Pedido"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("TOLV.net"));
    EXPECT_EQ(f.txtobs->toPlainText(), QStringLiteral("ENTREGAR PELA MANHA"));
    EXPECT_EQ(f.lblTotalItens->text(), QStringLiteral("2.00"));
    for (QPushButton* b : {f.btIncluir, f.btAlterar, f.btExcluir, f.btacerto, f.btnEncerrar})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    EXPECT_EQ(r.texts().size(), 1);
}

} // namespace compras_teste
