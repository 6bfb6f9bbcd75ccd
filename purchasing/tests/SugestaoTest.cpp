// The purchase suggestion: its formulas over the archived sales, its filters, the branch's product
// table, the result window's views and the choice of a product, driven by keys and clicks.
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "purchasing/Sugestao.h"
#include "purchasing/screens/ImpressaoCompras.h"
#include "purchasing/screens/T_FrmSugestao.h"
#include "purchasing/tests/ComprasTeste.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

namespace compras_teste {

using namespace testkit;

// Each test starts from the same small stock and sales history, set up here, and checks the
// purchase suggestion computed from it. Two tests call sugestao::consultar directly with a filter
// from filtro() and compare the rows, turned to text by linhas(), with figures worked out by hand.
// The third drives the window with keys and ends by choosing a product in the result dialog. The
// figures depend on the exact quantities, dates and stocks inserted in SetUp, so a changed row
// there changes expectations in several tests.
class SugestaoTest : public Loja {
public:
    void SetUp() override
    {
        Loja::SetUp();
        // The totals must come from the rows below alone: one leftover sale of A would change the
        // 180 units and with them its averages and order.
        testkit::clearTables({"vendaarquivo", "venda"});
        // The three products cover different outcomes: A sells more than its stock covers, B has
        // far too much stock, and C has a mark, a supplier and a manufacturer but no sale inside
        // the usual 90 days. C therefore shows that matching a filter is not enough to be listed.
        c.exec(QStringLiteral("insert into produtos (codigofilial, codigo, descricao, quantidade, custo, marcado,"
                              " grupo, fabricante, idfornecedor) values"
                              " ('00001', 'A', 'ARROZ', 20, 4, 'X', 'MERCEARIA', 'TIO', :alfa),"
                              " ('00001', 'B', 'BISCOITO', 500, 2, '', 'MERCEARIA', 'VOVO', :beta),"
                              " ('00001', 'C', 'CAFE', 1, 9, 'X', 'BEBIDAS', 'TIO', :alfa)"),
               {{QStringLiteral("alfa"), codigo(QStringLiteral("ALFA"))},
                {QStringLiteral("beta"), codigo(QStringLiteral("BETA"))}});
        // The same code A has stock 7 here and 20 in produtos, so a query of branch 00002 that
        // read the wrong table would give a different order quantity.
        c.exec(QStringLiteral("insert into produtosfilial (codigofilial, codigo, descricao, quantidade) values"
                              " ('00002', 'A', 'ARROZ', 7)"));
        // 180 units of rice in the period (two rows), 30 biscuits, coffee only outside it; the branch 00002
        // sold 90 units of rice.
        // Each sale recorded the product's supplier and manufacturer of its day.
        c.exec(QStringLiteral("insert into vendaarquivo (codigofilial, codigo, produto, quantidade, data, grupo,"
                              " idfornecedor, fabricante) values"
                              " ('00001', 'A', 'ARROZ', 100, current_date - interval 10 day, 'MERCEARIA', :alfa, 'TIO'),"
                              " ('00001', 'A', 'ARROZ', 80, current_date - interval 80 day, 'MERCEARIA', :alfa, 'TIO'),"
                              " ('00001', 'B', 'BISCOITO', 30, current_date - interval 5 day, 'MERCEARIA', :beta, 'VOVO'),"
                              " ('00001', 'C', 'CAFE', 50, current_date - interval 200 day, 'BEBIDAS', :alfa, 'TIO'),"
                              " ('00002', 'A', 'ARROZ', 90, current_date - interval 3 day, 'MERCEARIA', :alfa, 'TIO')"),
               {{QStringLiteral("alfa"), codigo(QStringLiteral("ALFA"))},
                {QStringLiteral("beta"), codigo(QStringLiteral("BETA"))}});
        // Today's sale is not archived yet: it does not count.
        c.exec(QStringLiteral("insert into venda (codigofilial, codigo, produto, quantidade, data) values"
                              " ('00001', 'A', 'ARROZ', 1000, current_date)"));
        // The sales are dated from the database's current_date, while the window counts back from
        // glb_data. Both must be the same day for the intervals to fall where the tests expect.
        glb_data = QDate::currentDate();
    }
    // The starting point for the direct queries: branch 00001 over 90 days with no other
    // restriction. The 10 + 8 supply days behind the expected orders are not set here.
    sugestao::Filtro filtro() const
    {
        sugestao::Filtro f;
        f.filial = QStringLiteral("00001");
        f.dataTrabalho = QDate::currentDate();
        f.inicio = f.dataTrabalho.addDays(-90);
        return f;
    }
    // Gives one text per row: code, monthly average, daily average and quantity to order, each
    // amount with two decimals. Row order is kept, so a comparison also checks the sorting.
    static QStringList linhas(const DataSet& d)
    {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << QStringLiteral("%1 %2 %3 %4")
                     .arg(d.field(i, QStringLiteral("codigo")).asString(),
                          d.field(i, QStringLiteral("media")).asCurrency().toString(2),
                          d.field(i, QStringLiteral("mediadiaria")).asCurrency().toString(2),
                          d.field(i, QStringLiteral("pedido")).asCurrency().toString(2));
        return l;
    }
};

// The order uses the daily average before rounding: for B, 30 / 90 x 18 - 500 is -494.00, whereas
// the displayed 0.33 would give -494.06. A negative order is still listed here.
TEST_F(SugestaoTest, FormulasEFiltros)
{
    // 90 days, 180 sold, 10 + 8 days, stock 20: 60 a month, 2 a day, 16 to order; the biscuits are excess.
    EXPECT_EQ(linhas(sugestao::consultar(c, filtro())),
              (QStringList{QStringLiteral("A 60.00 2.00 16.00"), QStringLiteral("B 10.00 0.33 -494.00")}));
    // One change to the base filter and the codes expected from it, in order; nome only identifies
    // the case when it fails.
    struct Caso {
        const char* nome;
        std::function<void(sugestao::Filtro&)> mudar;
        QStringList codigos;
    };
    // TIO and BEBIDAS also match the coffee, but its only sale is 200 days old, so it appears only
    // when the period grows to a year. The prefix "%" must be taken as a plain character: as a
    // wildcard it would list both A and B instead of nothing.
    const Caso casos[] = {
        {"marcados", [](sugestao::Filtro& f) { f.apenasMarcados = true; }, {QStringLiteral("A")}},
        {"código", [](sugestao::Filtro& f) { f.codigo = QStringLiteral("B"); }, {QStringLiteral("B")}},
        {"fornecedor", [](sugestao::Filtro& f) { f.fornecedor = QStringLiteral("BETA"); }, {QStringLiteral("B")}},
        {"fornecedor que não existe", [](sugestao::Filtro& f) { f.fornecedor = QStringLiteral("ZETA"); }, {}},
        {"fabricante", [](sugestao::Filtro& f) { f.fabricante = QStringLiteral("TIO"); }, {QStringLiteral("A")}},
        {"iniciais", [](sugestao::Filtro& f) { f.prefixo = QStringLiteral("BIS"); }, {QStringLiteral("B")}},
        {"iniciais com curinga", [](sugestao::Filtro& f) { f.prefixo = QStringLiteral("%"); }, {}},
        {"grupo", [](sugestao::Filtro& f) { f.grupo = QStringLiteral("BEBIDAS"); }, {}},
        {"um ano inclui o café", [](sugestao::Filtro& f) { f.inicio = f.dataTrabalho.addYears(-1); },
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"início depois da data", [](sugestao::Filtro& f) { f.inicio = f.dataTrabalho.addDays(1); }, {}},
    };
    for (const Caso& k : casos) {
        // A fresh filter for each case, so that one case's change does not carry over into the
        // next.
        sugestao::Filtro f = filtro();
        k.mudar(f);
        const DataSet d = sugestao::consultar(c, f);
        QStringList codigos;
        for (int i = 0; i < d.recordCount(); ++i)
            codigos << d.field(i, QStringLiteral("codigo")).asString();
        EXPECT_EQ(codigos, k.codigos) << k.nome;
    }
    // Another branch reads its own product table.
    sugestao::Filtro f2 = filtro();
    // Here 90 units in 90 days make 1 a day and 30 a month, and 1 x 18 - 7 leaves 11 to order.
    f2.filial = QStringLiteral("00002");
    EXPECT_EQ(linhas(sugestao::consultar(c, f2)), QStringList{QStringLiteral("A 30.00 1.00 11.00")});
    // A period of 0 days gives empty averages.
    sugestao::Filtro f0 = filtro();
    // With the start on the working date, only a sale archived today could count. Today's 1000
    // units are in venda, so no row comes back.
    f0.inicio = f0.dataTrabalho;
    const DataSet d0 = sugestao::consultar(c, f0);
    ASSERT_EQ(d0.recordCount(), 0) << "no archived sale today";
    // Text that is not a number gives no value instead of zero, and blanks around a number are
    // accepted.
    EXPECT_EQ(sugestao::dias(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(sugestao::dias(QStringLiteral(" 12 ")), 12);
}

// The supplier and the manufacturer filters take those the sales recorded: rice now bought from BETA
// and made by VOVO still counts its sales of ALFA and TIO, and only those; the sales recorded from
// BETA count for it once they exist.
TEST_F(SugestaoTest, FornecedorEFabricanteSaoOsDaVenda)
{
    // From here A and B share supplier and manufacturer in produtos, so a filter reading that
    // table would list both for BETA or VOVO, and nothing for ALFA or TIO.
    c.exec(QStringLiteral("update produtos set idfornecedor=:beta, fabricante='VOVO' where codigo='A'"),
           {{QStringLiteral("beta"), codigo(QStringLiteral("BETA"))}});
    // An empty name leaves that filter off, so each one can be tried alone or both together.
    const auto consulta = [this](const char* fornecedor, const char* fabricante) {
        sugestao::Filtro f = filtro();
        f.fornecedor = QString::fromLatin1(fornecedor);
        f.fabricante = QString::fromLatin1(fabricante);
        return linhas(sugestao::consultar(c, f));
    };
    EXPECT_EQ(consulta("ALFA", ""), QStringList{QStringLiteral("A 60.00 2.00 16.00")});
    EXPECT_EQ(consulta("", "TIO"), QStringList{QStringLiteral("A 60.00 2.00 16.00")});
    // Rice stays out although its product row now names BETA, because none of its archived sales
    // does yet.
    EXPECT_EQ(consulta("BETA", ""), QStringList{QStringLiteral("B 10.00 0.33 -494.00")});
    EXPECT_EQ(consulta("", "VOVO"), QStringList{QStringLiteral("B 10.00 0.33 -494.00")});
    // 45 sold of BETA's rice: 15 a month, 0.5 a day, 0.5 x 18 - 20 = -11.
    c.exec(QStringLiteral("insert into vendaarquivo (codigofilial, codigo, produto, quantidade, data, grupo,"
                          " idfornecedor, fabricante) values ('00001', 'A', 'ARROZ', 45, current_date - interval 1 day,"
                          " 'MERCEARIA', :beta, 'VOVO')"),
           {{QStringLiteral("beta"), codigo(QStringLiteral("BETA"))}});
    // With both filters on, only the 45 new units of A count; the 180 sold under ALFA and TIO stay
    // out of the average, while the stock of 20 is still taken off in full.
    EXPECT_EQ(consulta("BETA", "VOVO"),
              (QStringList{QStringLiteral("A 15.00 0.50 -11.00"), QStringLiteral("B 10.00 0.33 -494.00")}));
}

TEST_F(SugestaoTest, JanelaPorTeclasEscolheUmProduto)
{
    // Records the messages and answers the dialogs that the window opens, so it has to exist
    // before the window is used.
    Responder r;
    T_FrmSugestao w;
    mostrar(w);
    EXPECT_EQ(w.data->date(), glb_data.addDays(-90));
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("10"));
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("8"));
    // Six months and back to three move the start by calendar months.
    w.Rxmes->setFocus();
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Up);
    // In an exclusive group of radio buttons an arrow key moves the focus and checks the button
    // reached, so the number of key presses depends on the order of the buttons.
    EXPECT_EQ(w.data->date(), glb_data.addMonths(-6));
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    // Three calendar months are not always the 90 days the window opened with. The result dialog
    // is therefore checked by counts and names, not by averages.
    EXPECT_EQ(w.data->date(), glb_data.addMonths(-3));
    // Non-numeric supply days keep the focus.
    clicarEm(w.Edit2);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("dez"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(r.lastText(), QStringLiteral("Digite um número de dias válido !"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("Edit2"));
    // The bad text has to be replaced before going on, since the field would refuse to be left
    // again.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("10"));
    tecla(Qt::Key_Tab);
    QStringList vistos;
    // Registered before Alt+C because the dialog is handled while that key is still being
    // processed; the values seen are collected in vistos and checked afterwards.
    r.onDialog([&](QDialog& d) {
        // A cast to a reference throws if some other dialog opens, so the test fails there instead
        // of reading the wrong window.
        auto& res = dynamic_cast<T_Frmsugestao2&>(d);
        mostrar(d);
        vistos << res.lblStatus->text();
        // Keeps only rows with something to order: the biscuits, at -494, drop out and the count
        // goes from 2 to 1.
        res.rbPedido->click();
        vistos << res.lblStatus->text();
        const compras::CabecalhoSugestao cab{QStringLiteral("LOJA"), {}, {}, QStringLiteral("Somente com pedido"),
                                             QStringLiteral("ANA"), res.lblMedia->text(), res.lblQtdDias->text(),
                                             QStringLiteral("TOLV.net"), QDateTime(glb_data, QTime(9, 0))};
        // The report receives the rows on display, not the whole result, so its total must also be
        // 1. The texts are cut to 12 and 30 characters to leave out the columns that follow.
        const report::TextReport rel = compras::relatorioSugestao(res.mostradas(), cab);
        vistos << rel.pageLines(1).value(8).trimmed().left(12) << rel.pageLines(1).value(10).left(30);
        const QModelIndex primeira = res.DBGrid1->model()->index(0, 1);
        res.DBGrid1->scrollTo(primeira);
        // The signal is emitted directly, so the choice does not depend on where the row is
        // painted. Row 0 is the rice, the one row left by the view.
        emit res.DBGrid1->doubleClicked(primeira);
        return d.result();
    });
    tecla(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Total de ítens listados :2"),
                                   QStringLiteral("Total de ítens listados :1"), QStringLiteral("A      ARROZ"),
                                   QStringLiteral("Produtos Listados==>         1")}));
    EXPECT_EQ(w.codigoEscolhido, QStringLiteral("A"));
    // Two rows remain although the dialog was showing one: narrowing the view does not remove rows
    // from the stored result.
    EXPECT_EQ(sugestao::ultimoResultado().recordCount(), 2) << "the result stays for the purchase order";
}

} // namespace compras_teste
