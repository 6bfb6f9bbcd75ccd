// The README's counter sale and reversal, taken literally from the main window of a shop with a fiscal
// printer: the till opened from F7, two counter sales (F9) rung up by keys and paid in cash, the last one
// reversed from "Relação de Documentos" with "Excluir Documento"; then the printer's totals, as its state
// file keeps them, and the cash report (F6) say the same: only the first sale. Then the pre-sale from
// the tool bar and its finishing at the counter sale, with the one coupon printed when it was saved.

#include "app/tests/RoteirosFixture.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "config/ParametrosCarga.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/files/Paths.h"
#include "sales_documents/screens/T_FrmDocs.h"
#include "sales_documents/screens/T_FrmPedido1.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QToolBar>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace balcaoestorno {

using namespace testkit;

class BalcaoEstornoTest : public RoteirosTest {
protected:
    void SetUp() override
    {
        RoteirosTest::SetUp();
        clearTables({"caixa", "caixas", "contdocs", "venda", "vendas", "vendascupom", "pagamentoscupom",
                     "vendedores", "movimento", "contprevendas", "vendaprevenda", "caixaprevenda"});
        Connection& c = testkit::db();
        // The operator's own seller, as the first start gives ADMIN; the rice taxed at 17 %.
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) values ('00001', '001', 'ANA')"));
        c.exec(QStringLiteral("update senhas set codigovendedor='001' where operador='ANA'"));
        c.exec(QStringLiteral("update produtos set icms=17, tributacao='00', unidade='UN', embalagem=1"));
        // This workstation's printer: the simulated Bematech with its rate slots, a new printer.
        c.exec(QStringLiteral("insert into ecf (id, modelo, modeloGaveta, numero, aliquota07, aliquota12, aliquota17, "
                              "aliquota25, aliquota27, substituicao, isencao, naoincide) values (:id, '1 - Bematech', "
                              "'0', '0001', '01', '02', '03', '04', '05', 'FF', 'II', 'NN')"),
               {{QStringLiteral("id"), glb_ip}});
        config::carregarEcf(glb_ip);
        bematech().reset();
        AbrirPortaECF(fiscal::impressora());
    }

    static devices::SimulatedFiscalPrinter& bematech() { return devices::fiscalPrinter(devices::Vendor::Bematech); }

    // The day's net sales as the printer's memory file keeps them: gross sales less cancellations and
    // discounts, plus increases.
    static QString liquidoDoEcf()
    {
        QFile f(paths::home() + QStringLiteral("/devices/bematech/state.json"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QJsonArray dia = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("dia")).toArray();
        // Amounts are kept as the currency's raw integer, in text.
        const auto moeda = [&](int i) { return Currency::fromRaw(dia.at(i).toString().toLongLong()); };
        return (moeda(1) - moeda(0) - moeda(2) + moeda(3)).format(u"##0.00");
    }

    // F9, the code, Enter, the quantity, Enter, no discount (0, Enter, Enter on the price), Page Up: the
    // payment screen on the amount due, the cash handed over and Enter; Esc leaves the counter sale.
    void venderNoBalcao(const QString& quantidade, const QString& total, const QString& entregue)
    {
        proxima("T_FrmPedido1", [&](QDialog& d) {
            auto& w = dynamic_cast<T_FrmPedido1&>(d);
            EXPECT_EQ(w.Label34->text(), QStringLiteral("V E N D A   ( NFe )"));
            EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
            digitarEnter(QStringLiteral("789"));
            digitarEnter(quantidade);
            digitarEnter(QStringLiteral("0"));
            tecla(Qt::Key_Return);
            proxima("T_PDV3", [&](QDialog& p) {
                EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), total);
                EXPECT_EQ(nomeFocado(), QStringLiteral("dinheiro"));
                digitarEnter(entregue);
            });
            responder->setDefaultAnswer(false); // no receipt
            tecla(Qt::Key_PageUp);
            responder->setDefaultAnswer(true);
            EXPECT_FALSE(w.pnljuros->isVisible()) << "a shop without instalment tables goes straight to the payment";
            EXPECT_EQ(w.txtsoma->text(), QStringLiteral("0.00")) << "the counter sale comes back empty";
            // The window active again once the payment screen is gone: the cursor waits in the code.
            mostrar(d);
            EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
            tecla(Qt::Key_Escape);
        });
        tecla(Qt::Key_F9);
    }

    // The till: F7, "6 - Iniciar movimento", the float of 100.00, Enter, Enter.
    void abrirCaixa()
    {
        // No till yet today, as the start of the day finds it (the window is shown without that start).
        glb_caixaAberto = 0;
        proxima("T_FrmMenuECF", [this](QDialog& d) {
            proxima("T_FrmAberCaixa", [](QDialog&) {
                digitarEnter(QStringLiteral("100"));
                tecla(Qt::Key_Return);
            });
            clicar(d, QStringLiteral("6 - Iniciar movimento"));
            clicar(d, QStringLiteral("Fechar Janela"));
        });
        tecla(Qt::Key_F7);
        ASSERT_EQ(glb_caixaAberto, 1) << mensagens().join(u'|').toStdString();
        mensagens();
    }
};

TEST_F(BalcaoEstornoTest, ACounterSaleReversedFromTheDocumentListLeavesThePrinterAndTheTillAgreed)
{
    T_main m;
    m.iniciarAoMostrar = false;
    mostrar(m);
    QMenuBar* barra = m.menu->barraMenu();
    abrirCaixa();

    // Two counter sales: two packs (21.00) paid with 50.00, then one pack (10.50) paid with 20.00.
    venderNoBalcao(QStringLiteral("2"), QStringLiteral("21.00"), QStringLiteral("50"));
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Troco R$: 29.00")));
    venderNoBalcao(QStringLiteral("1"), QStringLiteral("10.50"), QStringLiteral("20"));
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Troco R$: 9.50")));
    ASSERT_EQ(texto(QStringLiteral("select group_concat(total order by documento) from contdocs")),
              QStringLiteral("21.00,10.50"));
    const QString ultimo = texto(QStringLiteral("select max(documento) from contdocs"));
    const QString cupom = texto(QStringLiteral("select ncupomfiscal from contdocs where documento=") + ultimo);
    ASSERT_EQ(cupom, QStringLiteral("%1").arg(bematech().coo(), 6, 10, QLatin1Char('0')));
    ASSERT_EQ(liquidoDoEcf(), QStringLiteral("31.50"));

    // "1 - Arquivos" > "A - Documentos (Cupons,Nota Fiscal)" > "Relação de Documentos": the number,
    // "Filtrar", "Excluir Documento", the reason, "Confirmar", "Sim".
    proxima("T_FrmDocs", [&](QDialog& d) {
        auto& w = dynamic_cast<T_FrmDocs&>(d);
        digitar(ultimo);
        clicar(d, QStringLiteral("Filtrar"));
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
        clicar(d, QStringLiteral("Excluir Documento"));
        digitar(QStringLiteral("cliente desistiu"));
        clicar(d, QStringLiteral("Confirmar"));
        tecla(Qt::Key_Escape);
    });
    escolherMenu(barra, {QStringLiteral("1 - Arquivos"), QStringLiteral("A - Documentos (Cupons,Nota Fiscal)"),
                         QStringLiteral("Relação de Documentos")});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("DOC %1 de: ANA, total R$ 10.50, excluir o documento e todos os "
                                          "lançamentos ? ")
                               .arg(ultimo),
                           QStringLiteral("Estorno de cupom realizado com sucesso !\rO cupom fiscal %1 foi "
                                          "cancelado no ECF.")
                               .arg(cupom)}));
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("COO do cupom cancelado: ") + cupom));
    EXPECT_EQ(texto(QStringLiteral("select estornado from contdocs where documento=") + ultimo), QStringLiteral("S"));

    // F6: the cash report holds the first sale only, as the printer's memory does.
    QString dinheiro, vendas;
    proxima("T_FrmRelCaixa", [&](QDialog& d) {
        auto& r = dynamic_cast<T_FrmRelCaixa&>(d);
        dinheiro = r.txtDinheiro->text();
        vendas = r.txtTotalVendas->text();
        clicar(d, QStringLiteral("Sair"));
    });
    tecla(Qt::Key_F6);
    EXPECT_EQ(liquidoDoEcf(), QStringLiteral("21.00"));
    EXPECT_EQ(dinheiro, liquidoDoEcf());
    EXPECT_EQ(vendas, liquidoDoEcf());
}

// The pre-sale from the tool bar's "Pré-Venda NFe" on the same workstation: its coupon is printed and
// closed as it is saved, and the screen says so; finished at the counter sale (F9, "Importar Pré-venda",
// the number, Enter, Enter on "&Finalizar", "Sim"), the sale carries that coupon and no other is printed.
TEST_F(BalcaoEstornoTest, APreSaleFromTheToolBarIsFinishedAtTheCounterSaleWithItsOneCoupon)
{
    T_main m;
    m.iniciarAoMostrar = false;
    mostrar(m);
    abrirCaixa();

    QAction* preVenda = nullptr;
    for (QAction* a : m.menu->barraferramentas()->actions())
        if (a->text() == QStringLiteral("Pré-Venda NFe"))
            preVenda = a;
    ASSERT_TRUE(preVenda);
    proxima("T_FrmPedido1", [&](QDialog& d) {
        auto& w = dynamic_cast<T_FrmPedido1&>(d);
        EXPECT_EQ(w.Label34->text(), QStringLiteral("PRÉ-VENDAS - NFe"));
        digitarEnter(QStringLiteral("789"));
        digitarEnter(QStringLiteral("3"));
        digitarEnter(QStringLiteral("0"));
        tecla(Qt::Key_Return);
        proxima("T_PDV3", [&](QDialog& p) {
            EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("31.50"));
            digitarEnter(QStringLiteral("31.50"));
        });
        responder->setDefaultAnswer(false); // "Imprimir Pre-Venda N ?"
        tecla(Qt::Key_PageUp);
        responder->setDefaultAnswer(true);
    });
    clicar(qobject_cast<QAbstractButton*>(m.menu->barraferramentas()->widgetForAction(preVenda)));
    const QString numero = texto(QStringLiteral("select max(numero) from contprevendas"));
    const QString cupom = QStringLiteral("%1").arg(bematech().coo(), 6, 10, QLatin1Char('0'));
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Pré-venda %1 gravada. O cupom fiscal %2 foi impresso e encerrado agora no "
                                          "ECF com o pagamento informado. Ao finalizar a pré-venda no caixa "
                                          "(\"Importar Pré-venda\" na venda balcão), a venda fica com este cupom e "
                                          "nenhum outro é impresso.")
                               .arg(numero, cupom),
                           QStringLiteral("Imprimir Pre-Venda %1 ? ").arg(numero)}));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs")), QStringLiteral("0"));
    ASSERT_EQ(bematech().cuponsMFD().size(), 1u);

    proxima("T_FrmPedido1", [&](QDialog& d) {
        proxima("T_FrmPreVenda", [&](QDialog&) {
            digitarEnter(numero);
            responder->answer(true); // "Confirma venda ?"
            tecla(Qt::Key_Return);
        });
        responder->setDefaultAnswer(false); // no receipt
        clicar(d, QStringLiteral("Importar Pré-venda"));
        responder->setDefaultAnswer(true);
    });
    tecla(Qt::Key_F9);
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Confirma venda ?")));
    EXPECT_EQ(texto(QStringLiteral("select concat_ws(' ', total, ncupomfiscal, modeloDOCFiscal, ecfnumero) from "
                                   "contdocs")),
              QStringLiteral("31.50 %1 2D 001").arg(cupom));
    EXPECT_EQ(texto(QStringLiteral("select finalizada from contprevendas")), QStringLiteral("S"));
    EXPECT_EQ(bematech().cuponsMFD().size(), 1u) << bematech().tapeText().toStdString();
    EXPECT_EQ(liquidoDoEcf(), QStringLiteral("31.50"));
}

} // namespace balcaoestorno
