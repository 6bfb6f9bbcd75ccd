// The receipt asked for after a sale on a new shop's workstation, through the program's own receipt
// printer: the workstation has no settings row, so no receipt layout, and the receipt prints in the
// layout a new row starts with, not nothing.

#include "app/Telas.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Usuario.h"
#include "pos/VendaAtual.h"
#include "pos/screens/T_PDV3.h"
#include "pos/tests/PosTestSupport.h"
#include "printing/Servicos.h"
#include "printing/screens/ReciboVenda.h"

#include <QLabel>
#include <QLineEdit>

namespace {

class ReciboPadraoTest : public postest::VendaAPagarTest {
protected:
    void SetUp() override
    {
        VendaAPagarTest::SetUp();
        // The cash desk's services of the program (the papers asked for after the sale among them), whichever
        // test ran before.
        app::instalarServicosPdv();
    }
    void TearDown() override
    {
        app::instalarServicosPdv();
        VendaAPagarTest::TearDown();
    }
};

// A new shop's workstation has no settings row, so no receipt layout: the receipt asked for after the
// sale (a service order's, a counter sale's) prints in the layout a new row starts with, not nothing.
TEST_F(ReciboPadraoTest, ANewWorkstationPrintsTheReceiptInTheDefaultLayout)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("delete from ecf where id=:id"), {{QStringLiteral("id"), glb_ip}});
    config::carregarEcf(glb_ip);
    printing::servicos().imprimirRecibo = [](const QString& modelo, const printing::DadosRecibo& d) {
        printing::imprimirRecibo(pos::conexaoVendas(), modelo, d);
    };
    QStringList previa;
    responder->answer(true); // "Imprimir cupom  N ? "
    responder->onDialog([&](QDialog& d) {
        if (auto* p = qobject_cast<report::PreviewWindow*>(&d)) {
            for (const report::Page& pg : p->document().pages)
                for (const report::Op& op : pg.ops)
                    if (const auto* t = std::get_if<report::TextOp>(&op))
                        previa << t->text;
        }
        return int(QDialog::Rejected);
    });
    QLabel soma(QStringLiteral("21.00"));
    T_PDV3 f(&soma);
    ASSERT_TRUE(f.criadoComSucesso());
    testkit::mostrar(f);
    for (int i = 0; i < 3 && testkit::nomeFocado() == QLatin1String("txtdesconto"); ++i)
        testkit::tecla(Qt::Key_Return); // no discount
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro")) << f.txtdesconto->isVisible();
    testkit::digitarEnter(QStringLiteral("21"));
    ASSERT_TRUE(f.gravada) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Imprimir cupom  %1 ? ").arg(f.doc)});
    EXPECT_TRUE(previa.join(QLatin1Char('\n')).contains(QStringLiteral("** CUPOM DE VENDA **")))
        << previa.join(QLatin1Char('\n')).toStdString();
}

} // namespace
