// The fiscal printer's waits go through the program's clock: keys the operator types while an item is
// being printed reach the sale screen only after that item's handler has returned, in order.

#include "core/Relogio.h"
#include "fiscal/CupomFiscal.h"
#include "platform/testkit/Usuario.h"
#include "FiscalTestSupport.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace fiscaltest {

namespace {
// A code field that sells the typed digit's item on each key, as the sale screen does.
class CampoItem : public QLineEdit {
public:
    QStringList registro;
    std::function<void()> duranteOItem;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const QString codigo = e->text();
        registro << QStringLiteral("início ") + codigo;
        if (duranteOItem)
            QTimer::singleShot(5, this, [f = std::exchange(duranteOItem, nullptr)] { f(); });
        EXPECT_TRUE(VenderItemFiscal(codigo, QStringLiteral("ITEM ") + codigo, QStringLiteral("1"),
                                     QStringLiteral("1.00"), QStringLiteral("UN"), QStringLiteral("0"),
                                     QStringLiteral("00"), 17, QStringLiteral("ICMS")));
        registro << QStringLiteral("fim ") + codigo;
    }
};

void postarTecla(QChar c)
{
    QWidget* alvo = QApplication::focusWidget();
    const auto key = Qt::Key(c.unicode());
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
}
} // namespace

TEST_F(FiscalTest, KeysTypedWhileAnItemPrintsWaitForItsHandler)
{
    configurarModelo('1'); // this model waits 50 ms after each item
    AbrirPortaECF();
    ASSERT_TRUE(AbrirCupomFiscal());
    QWidget janela;
    auto* campo = new CampoItem;
    (new QVBoxLayout(&janela))->addWidget(campo);
    testkit::mostrar(janela);
    campo->setFocus();
    testkit::aguardar();
    ASSERT_EQ(testkit::focado(), campo);

    // Real pauses for this test: the printer's wait must go through the program's clock.
    relogio::setEsperaInstantanea(false);
    auto instantaneas = qScopeGuard([] { relogio::setEsperaInstantanea(true); });
    campo->duranteOItem = [] {
        postarTecla(QLatin1Char('2'));
        postarTecla(QLatin1Char('3'));
    };
    postarTecla(QLatin1Char('1'));
    for (int i = 0; i < 100 && campo->registro.size() < 6; ++i)
        testkit::aguardar();

    EXPECT_EQ(campo->registro.join(QStringLiteral(" | ")).toStdString(),
              "início 1 | fim 1 | início 2 | fim 2 | início 3 | fim 3");
    // The printer got the items in the order they were typed.
    const QString tape = impressora('1').tapeText();
    const qsizetype um = tape.indexOf(QStringLiteral("ITEM 1")), dois = tape.indexOf(QStringLiteral("ITEM 2")),
                    tres = tape.indexOf(QStringLiteral("ITEM 3"));
    EXPECT_TRUE(um >= 0 && um < dois && dois < tres) << tape.toStdString();
}

} // namespace fiscaltest
