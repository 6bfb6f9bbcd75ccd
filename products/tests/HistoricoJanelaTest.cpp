// The product history opened from the register as a person does it: the tab "Opções", "&Histórico",
// "&Pesquisar" with the whole history, "Desde a última entrada" and a batch, the summary and the tab
// totals, "&Imprimir" in the preview; refused without the right.

#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "products/screens/T_FrmHistPrd.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/tests/EstoqueFixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace historico_janela_test {

using namespace testkit;

// Both tests open the product register and click through to the history of the one product that
// SetUp prepares. Its rows fall in June and December and in batches A1 and B2, so that the period
// filter and the batch filter each give different totals.
class HistoricoJanelaTest : public estoque_teste::EstoqueTeste {
public:
    void SetUp() override
    {
        EstoqueTeste::SetUp();
        testkit::clearTables({"entradas", "moventradas", "vendaarquivo", "venda", "balanco", "movtransf",
                              "produtosperdas", "devolucao", "produtosvencidos"});
        // The right goes to all users here, because the base SetUp is not relied on for it;
        // SemDireitoNaoAbre takes it back for its own run.
        c.exec(QStringLiteral("update senhas set esthist = 'S'"));
        // dataultent, qtdanterior and qtdultent are the three values expected in the dialog's
        // header, and dataultent is also the start of the "since the last receipt" period.
        // qtdretida gives the 1.00 retained that stays the same in the three summaries.
        produto(QStringLiteral("1"), QStringLiteral("ARROZ"), "12", QStringLiteral("produtos"), QStringLiteral("00001"),
                {{QStringLiteral("qtdretida"), QStringLiteral("1")},
                 {QStringLiteral("dataultent"), QDate(2026, 12, 1)},
                 {QStringLiteral("qtdanterior"), QStringLiteral("5")},
                 {QStringLiteral("qtdultent"), QStringLiteral("10")}});
        // Both movements carry transferencia '0'; a receipt whose movement is marked '1' is listed
        // but not counted, as HistoricoProdutoTest shows.
        c.exec(QStringLiteral("insert into moventradas (numero, codigofilial, transferencia) values (1, '00001', '0'), "
                              "(2, '00001', '0')"));
        // The whole history counts 4 + 10 = 14, the period from 1 December counts 10, and batch
        // "A" counts 4.
        c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, data, quantidade, lote, lancada, "
                              "nf) values (1, '00001', '1', '2026-06-10', 4, 'A1', 'X', '771'), "
                              "(2, '00001', '1', '2026-12-01', 10, 'B2', 'X', '772')"));
        // Sales add up to 2 + 3 = 5. The initial balance expected in all three summaries is 3, the
        // quantidadeanterior of the June sale, even when the period starts in December and its own
        // sale has 15.
        c.exec(QStringLiteral("insert into vendaarquivo (documento, codigofilial, codigo, data, quantidade, embalagem, "
                              "lote, cancelado, quantidadeanterior, preco, total) values "
                              "(30, '00001', '1', '2026-06-20', 2, 1, 'A1', 'N', 3, 5, 10), "
                              "(31, '00001', '1', '2026-12-05', 3, 1, 'B2', 'N', 15, 5, 15)"));
        // The adjustment has no batch, so its 0.50 is expected under the batch filter too.
        c.exec(
            QStringLiteral("insert into acerto (codigofilial, codigo, data, qtdanterior, qtdnova, diferenca, origem, "
                           "observacao) values ('00001', '1', '2026-12-06', 12, 12.5, 0.5, 'produtos', 'achado')"));
        listar();
    }
    // Reads the summary as displayed text, so number format is checked together with value.
    // Positions 0 to 6 are the entries and 7 to 13 the exits, each half ending in its sum: for the
    // whole history 3 + 14 + 0.5 = 17.50 and 5 + 1 = 6.00.
    QStringList resumo(T_FrmHistPrd& h)
    {
        QStringList l;
        for (QLabel* x : h.resumoEntradas)
            l << x->text();
        for (QLabel* x : h.resumoSaidas)
            l << x->text();
        return l;
    }
};

// The dialogs are driven from handlers registered before the click that opens them. The handlers
// store what they see in the locals above them, and most checks run after the last click has
// returned.
TEST_F(HistoricoJanelaTest, AbrirPesquisarNarrarEImprimir)
{
    Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    QStringList tudo, desdeUltima, comLote, pagina;
    QString titulo, cabecalho, inicio, fim, vendas;
    // Starts as true so that the later EXPECT_FALSE fails if the handler did not run.
    bool imprimirAntes = true;
    r.onDialog([&](QDialog& d) {
        // A cast to a reference throws std::bad_cast when another kind of dialog arrives first, so
        // handler order must follow the order in which dialogs open.
        auto& h = dynamic_cast<T_FrmHistPrd&>(d);
        mostrar(h);
        titulo = h.windowTitle();
        cabecalho = h.lblUltimaEntrada->text();
        inicio = h.dtInicio->date().toString(QStringLiteral("dd/MM/yyyy"));
        fim = h.dtFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
        // Has to be read before the first search, since printing is expected to be disabled until
        // then.
        imprimirAntes = h.btImprimir->isEnabled();
        clicar(h, QStringLiteral("&Pesquisar"));
        tudo = resumo(h);
        escolherAba(h.abas, QStringLiteral("Saídas"));
        // Joins the row count and the tab's total label in one string, "2 5.00" for the two sales.
        vendas = QString::number(h.gridVendas->model()->rowCount()) + QLatin1Char(' ') + h.lblQtdVendas->text();
        clicar(h.chkUltimaEntrada);
        // Ticking the box is expected to move the focus to the search button; the space key below
        // then starts the search from the keyboard and depends on that focus.
        EXPECT_EQ(nomeFocado(), QStringLiteral("btPesquisar"));
        tecla(Qt::Key_Space);
        desdeUltima = resumo(h);
        clicar(h.chkUltimaEntrada);
        // Puts the start back explicitly instead of relying on the untick. With a start of 1
        // December the June rows of batch A1 would fall outside the period.
        h.dtInicio->setDate(QDate(1800, 1, 1));
        clicarEm(h.txtLote);
        // One letter is enough: "A" is expected to find A1 and leave out B2, so the batch filter
        // matches part of the text.
        digitar(QStringLiteral("A"));
        clicar(h, QStringLiteral("&Pesquisar"));
        comLote = resumo(h);
        // Opens the preview while this handler is still running; the second handler answers it.
        // The last search was by batch, so the printed page carries the batch figures.
        clicar(h, QStringLiteral("&Imprimir"));
        clicar(h, QStringLiteral("&Fechar"));
        return h.result();
    });
    r.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        // With no page, pagina stays empty and the size check below reports it, instead of front()
        // being called on an empty container.
        if (!p.document().textPages.empty())
            pagina = p.document().textPages.front();
        return int(QDialog::Accepted);
    });
    escolherAba(f.PageControl1, QStringLiteral("Opções"));
    clicar(f, QStringLiteral("&Histórico"));
    EXPECT_EQ(titulo, QStringLiteral("Histório de produto"));
    EXPECT_EQ(cabecalho, QStringLiteral("Última entrada: 01/12/2026    Qtd anterior: 5.00   Qtd ult. entrada: 10.00"));
    EXPECT_EQ(inicio, QStringLiteral("01/01/1800"));
    EXPECT_EQ(fim, QStringLiteral("14/12/2026"));
    EXPECT_FALSE(imprimirAntes);
    // Initial balance 3, receipts 14, adjustment 0.5; sales 5, retained 1.
    EXPECT_EQ(tudo, (QStringList{"3.00", "14.00", "0.00", "0.50", "0.00", "0.00", "17.50", "5.00", "0.00", "0.00",
                                 "0.00", "0.00", "1.00", "6.00"}));
    EXPECT_EQ(vendas, QStringLiteral("2 5.00"));
    // Since the last receipt (01/12 to the working date).
    EXPECT_EQ(desdeUltima, (QStringList{"3.00", "10.00", "0.00", "0.50", "0.00", "0.00", "13.50", "3.00", "0.00",
                                        "0.00", "0.00", "0.00", "1.00", "4.00"}));
    // Batch "A": the June receipt and sale only.
    EXPECT_EQ(comLote, (QStringList{"3.00", "4.00", "0.00", "0.50", "0.00", "0.00", "7.50", "2.00", "0.00", "0.00",
                                    "0.00", "0.00", "1.00", "3.00"}));
    // Stops the test before the fixed indexes below could run past the end of a short page.
    ASSERT_GT(pagina.size(), 33);
    EXPECT_TRUE(pagina[2].startsWith(QStringLiteral("PRODUTO: 1 - ARROZ")));
    // 4.00 and not 14.00: the printout follows the batch search made last.
    EXPECT_EQ(pagina[10], QStringLiteral(" Entradas NF........ : 4.00"));
}

TEST_F(HistoricoJanelaTest, SemDireitoNaoAbre)
{
    // Changes the right before the register is created and shown.
    direito("esthist", "N");
    Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    escolherAba(f.PageControl1, QStringLiteral("Opções"));
    clicar(f, QStringLiteral("&Histórico"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Você não tem acesso ao histórico !")});
    // The refusal is counted among the texts, not the dialogs, so zero here means that the history
    // window did not open.
    EXPECT_EQ(r.dialogCount(), 0);
}

} // namespace historico_janela_test
