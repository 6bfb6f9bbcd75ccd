// The printer set-up driven by keys: the queue and copies typed over the report's options, Enter
// confirms, Esc cancels (nothing is printed).
#include "platform/report/PrinterSetup.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

TEST(PrinterSetup, FilaECopiasDigitadasOuCancelado)
{
    testkit::Responder responder;
    // Values the dialog starts from; those it does not edit must come out unchanged.
    report::PrintOptions base;
    base.usePrintManager = true;
    base.printer = QStringLiteral("laser");
    base.jobTitle = QStringLiteral("Orçamento 12");
    responder.onDialog([](QDialog& d) {
        auto& s = dynamic_cast<report::PrinterSetup&>(d);
        testkit::mostrar(s);
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Configurar Impressora"));
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtImpressora"));
        EXPECT_EQ(s.txtImpressora->text(), QStringLiteral("laser"));
        // Selecting first makes the typed name replace "laser"; otherwise the keys would be added
        // to the text already there.
        s.txtImpressora->selectAll();
        testkit::digitar(QStringLiteral("matricial"));
        // Tab has to lead straight to the copies field, because the digit typed next goes to
        // whatever has the focus.
        testkit::tecla(Qt::Key_Tab);
        s.txtCopias->selectAll();
        testkit::digitar(QStringLiteral("3"));
        testkit::tecla(Qt::Key_Return);
        // Returns what Enter set on the dialog, so the test depends on the key really confirming.
        return s.result();
    });
    const auto o = report::configurarImpressora(base, nullptr);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->printer, QStringLiteral("matricial"));
    EXPECT_EQ(o->copies, 3);
    EXPECT_EQ(o->jobTitle, QStringLiteral("Orçamento 12"));
    EXPECT_TRUE(o->usePrintManager);

    responder.onDialog([](QDialog& d) {
        testkit::mostrar(d);
        testkit::tecla(Qt::Key_Escape);
        return d.result();
    });
    // Esc gives an empty optional, not the base options, so a caller can tell cancelling from
    // confirming unchanged values.
    EXPECT_FALSE(report::configurarImpressora(base, nullptr).has_value());
}
