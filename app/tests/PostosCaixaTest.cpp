// Selected fuellings sold at the cash desk through the program's own wiring: the pump monitor's
// "Finalizar Selecionadas", the coupon's items with the price per litre, the payment screen, and the
// recording that marks exactly the sale's fuellings sold; the price per litre's three decimals on every
// printer model; without a printer, an abandoned payment, a refused item and a fuelling sold elsewhere
// meanwhile.

#include "app/Telas.h"
#include "core/DataModules.h"
#include "core/Relogio.h"
#include "devices/ControladorSimulado.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "fuel/Abastecimentos.h"
#include "fuel/Venda.h"
#include "fuel/screens/T_frmAbastecimento.h"
#include "fuel/screens/T_frmMainBombas.h"
#include "platform/testkit/Usuario.h"
#include "pos/screens/T_PDV3.h"
#include "pos/tests/PosTestSupport.h"

#include <QLineEdit>
#include <QPushButton>

namespace postoscaixa {

// Sells one seeded fuelling from the pump monitor through to the recorded sale, then compares the
// database, the screens and the simulated printer's tape. Every amount comes from 20.000 l at
// 5.899, which is exactly 117.98. A test that expects the payment screen queues its handler first,
// because finalizar() runs the whole sale inside one click and returns only when the dialogs have
// closed. Inside the handler the sale is still open; after finalizar() its outcome can be read.
// Amounts on screen use a point, those on the tape a comma.
class PostosCaixaTest : public postest::PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // The rows below use fixed ids, and several checks read a table without a where clause, so
        // rows left by another test would collide or be read instead.
        testkit::clearTables({"abastecimento", "bico", "tanque", "lmccontrole", "caixas", "caixa", "contdocs", "venda"});
        Connection& c = testkit::db();
        produto("G1", "", "GASOLINA COMUM", "5.899", "10000", "L");
        c.exec(QStringLiteral("insert into tanque (id, codigoproduto, capacidade) values (1, 'G1', 15000)"));
        c.exec(QStringLiteral("insert into bico (canal, indiceautomacao, codigoproduto, precovenda, tanque) "
                              "values ('01', 1, 'G1', 5.899, 1)"));
        // The fuelling of the demonstration, and one of another workstation that stays out of the sale.
        c.exec(QStringLiteral("insert into abastecimento (canal, registro, totallitros, pu, totaldinheiro, ip, "
                              "codigofilial, data, hora) values ('01', 1, 20.000, 5.899, 117.98, :ip, '00001', "
                              "'2026-12-10', '09:31:00'), ('01', 2, 10, 5.899, 58.99, '10.0.0.2', '00001', "
                              "'2026-12-10', '09:40:00')"),
               {{QStringLiteral("ip"), glb_ip}});
        bombas::ControladorSimulado().zerar();
        app::instalarTelas();
        // The sale happens at 09:45, after the fuellings of 09:31 and 09:40.
        relogio::fixarAgora(QDateTime(glb_data, QTime(9, 45, 0)));
    }
    void TearDown() override
    {
        // The fixed time outlives the fixture, so a null QDateTime replaces it; otherwise later
        // tests in the same process would still run at 09:45.
        relogio::fixarAgora(QDateTime());
        PosTest::TearDown();
    }
    // Gives a single value as text, so it suits queries that return one row. A NULL inside concat
    // makes the whole result NULL, which arrives here as an empty string and fails the comparison.
    static QString texto(const QString& sql) { return testkit::db().scalar(sql).toString(); }

    // Opens the monitor, selects this workstation's fuelling on its pop-up and presses "Finalizar
    // Selecionadas", confirming.
    void finalizar(T_frmMainBombas& w)
    {
        testkit::mostrar(w);
        // Both the caption ending and the total must match. If no pop-up does, nothing is clicked
        // and the total checked below exposes it.
        for (T_frmAbastecimento* p : w.popups())
            if (p->lblCaption->text().endsWith(QLatin1String("-01")) && p->TotalAbastecido->text() == QLatin1String("117.98"))
                testkit::clicar(p->btnSelecionar);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // checks with no sale made.
        ASSERT_EQ(w.txtTotal->text(), QStringLiteral("117.98"));
        // The answer must be queued before the click, since the confirmation is asked while the
        // click is still being handled.
        responder->answer(true);
        testkit::clicar(w, QStringLiteral("Finalizar Selecionadas"));
    }
    static std::unique_ptr<T_frmMainBombas> monitor()
    {
        // The window has no parent, so the caller's pointer is its sole owner and destroys it at
        // the end of the test body, or of each loop pass, before TearDown.
        return std::make_unique<T_frmMainBombas>(nullptr, bombas::criarControlador(QStringLiteral("simulado")));
    }
    // Pays the amount in cash on the payment screen.
    static int pagarEmDinheiro(T_PDV3& p)
    {
        // setText moves no focus, so the enter and exit handlers are called by hand around it. The
        // document number is read after the exit; callers take a value above zero as a recorded
        // sale.
        p.dinheiroEnter();
        p.dinheiro->setText(QStringLiteral("117.98"));
        p.dinheiroExit();
        return p.doc;
    }
};

TEST_F(PostosCaixaTest, VendaEmDinheiroNaImpressoraFiscalMarcaOAbastecimento)
{
    QStringList campos;
    int doc = 0;
    responder->onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_PDV3&>(d);
        // The fields are collected here and compared after the sale. If the payment screen never
        // opened, the list would stay empty and the comparison would fail, whereas checks placed
        // only in this handler would be skipped unnoticed.
        campos << p.dpfinanceiro << p.vendedor << p.total->text() << p.txtdesconto->text()
               << (p.txtdesconto->isEnabled() ? QStringLiteral("editável") : QStringLiteral("fechado")) << p.dinheiro->text()
               << p.Ecf;
        // While payment is pending the item is in vendas under this workstation's address; the
        // other workstation's 10 l must not appear.
        EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select nrcontrole, codigo, quantidade, preco, total, "
                                                                "tipo from vendas where id=:ip"),
                                  {{QStringLiteral("ip"), glb_ip}}),
                  QStringList{QStringLiteral("1 G1 20.00000 5.89900 117.98 0 - Produto")});
        doc = pagarEmDinheiro(p);
        // Hands back the result the screen set for itself, so the caller sees the real outcome of
        // the payment and not one chosen by the test.
        return p.result();
    });
    auto w = monitor();
    finalizar(*w);
    EXPECT_EQ(campos, (QStringList{QStringLiteral("postos"), QStringLiteral("001"), QStringLiteral("117.98"),
                                   QStringLiteral("0.00"), QStringLiteral("fechado"), QStringLiteral("117.98"),
                                   QStringLiteral("1")}));
    ASSERT_GT(doc, 0) << responder->texts().join(u'|').toStdString();
    EXPECT_EQ(w->txtTotal->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(postos::AbastecimentoFinalizado());
    // The second row guards the other workstation's fuelling: still unsold, document 0, and two
    // spaces in a row because finalizadopor is empty.
    EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select registro, finalizado, documento, finalizadopor, "
                                                            "selecionado from abastecimento order by registro")),
              (QStringList{QStringLiteral("1 S %1 ANA N").arg(doc), QStringLiteral("2 N 0  N")}));
    EXPECT_EQ(texto(QStringLiteral("select concat(dpfinanceiro, ' ', total) from contdocs")), QStringLiteral("postos 117.98"));
    const QString fita = bematech().tapeText();
    EXPECT_TRUE(fita.contains(QStringLiteral("GASOLINA COMUM"))) << fita.toStdString();
    EXPECT_TRUE(fita.contains(QStringLiteral("20 UN X 5,899"))) << fita.toStdString();
    EXPECT_TRUE(fita.contains(QStringLiteral("117,98"))) << fita.toStdString();
    EXPECT_FALSE(fita.contains(QStringLiteral("CANCELADO"))) << fita.toStdString();
}

// 20.000 l at 5.899 on every printer model: the coupon's item line, its total, the recorded sale line
// (quantity x price = total) and the payment all come to 117.98.
TEST_F(PostosCaixaTest, OCupomDeCadaModeloTrazOPrecoPorLitroComTresCasas)
{
    // Each model code is paired with the simulated printer whose tape is read. A wrong pair would
    // look for the coupon on a printer that did not print it.
    const struct {
        char modelo;
        devices::Vendor vendor;
    } modelos[] = {{'1', devices::Vendor::Bematech}, {'3', devices::Vendor::Elgin}, {'4', devices::Vendor::Daruma},
                   {'5', devices::Vendor::Sweda},    {'6', devices::Vendor::Epson}};
    for (const auto& m : modelos) {
        SCOPED_TRACE(std::string(1, m.modelo));
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "vendas"});
        // The fuelling is seeded once in SetUp and sold in each pass, so it has to be made unsold
        // and unselected again before the next model.
        testkit::db().exec(QStringLiteral("update abastecimento set finalizado='N', documento=0, finalizadopor='', "
                                          "selecionado='N'"));
        configurarEcf(m.modelo);
        devices::SimulatedFiscalPrinter& impressora = devices::fiscalPrinter(m.vendor);
        // Emptied before the port opens, so the tape searched below holds this pass's coupon
        // alone.
        impressora.reset();
        AbrirPortaECF(fiscal::impressora());
        int doc = 0;
        responder->clear();
        responder->onDialog([&](QDialog& d) {
            auto& p = dynamic_cast<T_PDV3&>(d);
            doc = pagarEmDinheiro(p);
            return p.result();
        });
        auto w = monitor();
        finalizar(*w);
        ASSERT_GT(doc, 0) << responder->texts().join(u'|').toStdString();

        const QStringList fita = impressora.tape();
        QString linhaItem, totalCupom;
        for (const QString& l : fita) {
            // simplified() collapses the column padding to single spaces, so the last word of the
            // line is its amount: 117,98.
            if (l.contains(QStringLiteral(" X 5,899")))
                linhaItem = l.simplified();
            if (l.startsWith(QStringLiteral("TOTAL R$")))
                totalCupom = l.simplified().section(u' ', -1);
        }
        ASSERT_FALSE(linhaItem.isEmpty()) << impressora.tapeText().toStdString();
        EXPECT_EQ(linhaItem.section(u' ', -1), QStringLiteral("117,98")) << linhaItem.toStdString();
        EXPECT_EQ(totalCupom, QStringLiteral("117,98")) << impressora.tapeText().toStdString();
        // The fourth column is the database's own comparison: 20.000 x 5.899 = 117.980, equal to
        // 117.98, gives 1. A price cut to two decimals, 5.89, would give 117.80 and 0.
        EXPECT_EQ(testkit::linhas(testkit::db(),
                                  QStringLiteral("select quantidade, preco, total, quantidade * preco = total from venda "
                                                 "where documento=:d"),
                                  {{QStringLiteral("d"), doc}}),
                  QStringList{QStringLiteral("20.000 5.899 117.98 1")});
        // Grouping by payment type also shows that nothing was posted under a second type; an
        // extra one would add a row.
        EXPECT_EQ(testkit::linhas(testkit::db(),
                                  QStringLiteral("select tipopagamento, sum(valor) from caixa where documento=:d "
                                                 "group by tipopagamento"),
                                  {{QStringLiteral("d"), doc}}),
                  QStringList{QStringLiteral("DH 117.98")});
        impressora.reset();
    }
}

TEST_F(PostosCaixaTest, SemImpressoraFiscalGravaSemNenhumaChamadaFiscal)
{
    configurarEcf('0');
    int doc = 0;
    responder->onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_PDV3&>(d);
        EXPECT_EQ(p.Ecf, QStringLiteral("0"));
        doc = pagarEmDinheiro(p);
        return p.result();
    });
    auto w = monitor();
    finalizar(*w);
    ASSERT_GT(doc, 0) << responder->texts().join(u'|').toStdString();
    EXPECT_EQ(texto(QStringLiteral("select concat(finalizado, ' ', documento) from abastecimento where registro=1")),
              QStringLiteral("S %1").arg(doc));
    // The Bematech tape must still be empty after a sale that was recorded in full.
    EXPECT_EQ(bematech().tapeText(), QString());
}

TEST_F(PostosCaixaTest, PagamentoAbandonadoCancelaOCupomEApagaOsItens)
{
    // Closes the payment screen without paying, as an operator who gives up would.
    responder->onDialog([](QDialog&) { return int(QDialog::Rejected); });
    auto w = monitor();
    finalizar(*w);
    EXPECT_TRUE(responder->texts().contains(QStringLiteral("A venda não foi finalizada,\n\ro cupom fiscal será cancelado.")))
        << responder->texts().join(u'|').toStdString();
    EXPECT_EQ(texto(QStringLiteral("select count(*) from vendas")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs")), QStringLiteral("0"));
    // "NS" reads as not sold but still selected, which is why the monitor keeps its 117.98 and the
    // same fuelling can be finalized again.
    EXPECT_EQ(texto(QStringLiteral("select concat(finalizado, selecionado) from abastecimento where registro=1")),
              QStringLiteral("NS"));
    EXPECT_EQ(w->txtTotal->text(), QStringLiteral("117.98"));
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("CUPOM FISCAL CANCELADO"))) << bematech().tapeText().toStdString();
}

// A fuelling whose tax the printer cannot take is told before the coupon opens: no coupon is opened,
// none is wasted, and no payment screen comes up.
TEST_F(PostosCaixaTest, ItemSemAliquotaNaImpressoraNaoAbreCupom)
{
    testkit::db().exec(QStringLiteral("update produtos set tributacao='99' where codigo='G1'"));
    // The coupon counter is noted beforehand; finding it unchanged afterwards shows that no coupon
    // was opened, not even one cancelled later.
    const int coo = bematech().coo();
    auto w = monitor();
    finalizar(*w);
    EXPECT_EQ(responder->dialogCount(), 0);
    EXPECT_TRUE(responder->lastText().startsWith(QStringLiteral("Alíquota não programada no ECF deste terminal !")))
        << responder->texts().join(u'|').toStdString();
    EXPECT_EQ(texto(QStringLiteral("select count(*) from vendas")), QStringLiteral("0"));
    EXPECT_EQ(bematech().coo(), coo);
    EXPECT_FALSE(bematech().tapeText().contains(QStringLiteral("CUPOM FISCAL CANCELADO"))) << bematech().tapeText().toStdString();
}

TEST_F(PostosCaixaTest, AbastecimentoVendidoNoMeioDesfazAVenda)
{
    responder->onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_PDV3&>(d);
        // Plays the other sale: the fuelling becomes sold under document 99 after the payment
        // screen has opened but before this sale is recorded.
        testkit::db().exec(QStringLiteral("update abastecimento set finalizado='S', documento=99 where registro=1"));
        pagarEmDinheiro(p);
        EXPECT_FALSE(p.gravada);
        // The payment was refused and gravada is false, so the handler closes the screen as
        // abandoned.
        return int(QDialog::Rejected);
    });
    auto w = monitor();
    finalizar(*w);
    // The texts are joined before searching, so the phrase is found even inside a longer message;
    // contains() on the list itself would need a whole message to be equal.
    EXPECT_TRUE(responder->texts().join(u'|').contains(postos::abastecimentosJaVendidos()))
        << responder->texts().join(u'|').toStdString();
    EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs")), QStringLiteral("0"));
    // Document 99 must survive: undoing this sale may not release or overwrite a fuelling that
    // belongs to the other one.
    EXPECT_EQ(texto(QStringLiteral("select documento from abastecimento where registro=1")), QStringLiteral("99"));
}

} // namespace postoscaixa
