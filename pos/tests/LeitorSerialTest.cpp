// The serial barcode reader of the main window, on a pseudo-terminal standing for the serial port: a
// code the reader sends reaches the sale screen in front and is entered there.

#include "PosTestSupport.h"
#include "core/access/LeitorCodigos.h"
#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Usuario.h"
#include "pos/screens/T_FrmConsultaPrecos.h"
#include "pos/screens/T_PDV2.h"
#include "session/T_main.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <fcntl.h>
#include <functional>
#include <stdlib.h>
#include <unistd.h>

namespace postest {

namespace {

// A pseudo-terminal: the test writes on its master side what the reader's serial port receives.
struct Pseudoterminal {
    int mestre = -1;
    // Stays empty when opening, granting or unlocking the terminal fails, so a test can check it
    // before using the path.
    QString escravo;
    Pseudoterminal()
    {
        mestre = posix_openpt(O_RDWR | O_NOCTTY);
        // The slave side can be opened only after both calls succeed. The name is copied into a
        // QString because ptsname returns a static buffer.
        if (mestre >= 0 && grantpt(mestre) == 0 && unlockpt(mestre) == 0)
            escravo = QString::fromLocal8Bit(ptsname(mestre));
    }
    ~Pseudoterminal()
    {
        if (mestre >= 0)
            ::close(mestre);
    }
    void enviar(const QByteArray& bytes) const
    {
        // A failed assertion here returns from this helper alone, and the test that called it goes
        // on.
        ASSERT_EQ(::write(mestre, bytes.constData(), bytes.size()), bytes.size());
    }
};

// Writes the settings that ConfigurarLeitor reads. The old file is removed first, so no key of an
// earlier configuration survives. The suffix "#13" is the carriage return that the tests append to
// each code they send.
void configurarLeitor(const QString& porta, const QString& ativar = QStringLiteral("True"))
{
    const QString ini = paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\LCBConfig.ini"));
    QFile::remove(ini);
    const std::vector<std::array<QString, 3>> chaves = {
        {"Default", "Porta", porta},     {"Default", "UsarFila", "False"},
        {"Default", "Sufixo", "#13"},    {"Default", "ExcluirSufixo", "TRUE"},
        {"Default", "Ativar", ativar},   {"Device", "Baud", "9600"},
        {"Device", "Data", "8"},         {"Device", "HandShake", "0"},
        {"Device", "HardFlow", "False"}, {"Device", "SoftFlow", "False"},
        {"Device", "Parity", "0"},       {"Device", "Stop", "0"},
    };
    for (const auto& [secao, chave, valor] : chaves)
        ini::write(ini, secao, chave, valor);
}

// Lets the event loop run until the condition holds (the device's bytes arrive through it).
bool aguardarAte(const std::function<bool()>& condicao)
{
    QDeadlineTimer prazo(5000);
    while (!condicao() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Asked once more, so a condition met during the last turn counts even when the five seconds
    // have run out meanwhile.
    return condicao();
}

} // namespace

class LeitorSerial : public PosTest {
protected:
    void TearDown() override
    {
        // The path is shared by the tests, so the configuration must not outlive the one that
        // wrote it.
        QFile::remove(paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\LCBConfig.ini")));
        PosTest::TearDown();
    }
};

TEST_F(LeitorSerial, ACodeFromTheReaderIsSoldOnTheItemScreenWithTheTypedQuantity)
{
    // Declared before the main window, so it is destroyed after it and the master side stays open
    // as long as the reader exists.
    Pseudoterminal pty;
    ASSERT_FALSE(pty.escravo.isEmpty());
    configurarLeitor(pty.escravo);
    T_main m;
    m.iniciarAoMostrar = false;
    ASSERT_TRUE(m.ConfigurarLeitor());

    T_PDV2 f;
    testkit::mostrar(f);
    f.txtcodigo->setFocus();
    // The quantity waits in the code field and the reader's code completes it: 3 at 10.50 gives
    // the row total 31.50.
    testkit::digitar(QStringLiteral("3*"));
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("3*"));
    pty.enviar("7891000100103\r");
    ASSERT_TRUE(aguardarAte([] { return !linhasVendas().isEmpty(); }));
    EXPECT_EQ(linhasVendas(), QStringList{QStringLiteral("1 789 3.000 10.50 31.50")});
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();

    // A code read while no sale screen is in front is dropped.
    f.hide();
    testkit::mostrar(m);
    pty.enviar("790\r");
    // Waits for the reader to have taken the code, since no new row will tell. Without this the
    // unchanged row count could just mean that the bytes had not arrived yet.
    aguardarAte([&m] { return m.ACBrLCB1->ultimoCodigo() == QLatin1String("790"); });
    EXPECT_EQ(m.ACBrLCB1->ultimoCodigo(), QStringLiteral("790"));
    EXPECT_EQ(linhasVendas().size(), 1);
}

TEST_F(LeitorSerial, ThePriceCheckShowsTheProductOfTheCodeRead)
{
    Pseudoterminal pty;
    configurarLeitor(pty.escravo);
    T_main m;
    m.iniciarAoMostrar = false;
    ASSERT_TRUE(m.ConfigurarLeitor());
    T_FrmConsultaPrecos f;
    testkit::mostrar(f);
    pty.enviar("7891000100103\r");
    // The same code takes another path here: with the price screen in front it fills the label and
    // the price, and no sale screen is needed.
    ASSERT_TRUE(aguardarAte([&f] { return f.Label1->text().contains(QStringLiteral("ARROZ")); }))
        << f.Label1->text().toStdString();
    EXPECT_EQ(f.txtPreco->text(), QStringLiteral("10.50"));
}

TEST_F(LeitorSerial, APortThatDoesNotOpenIsReportedAndAnInactiveReaderStaysOff)
{
    T_main m;
    m.iniciarAoMostrar = false;
    // The configuration is rewritten between the two calls on the same window, so each call has to
    // read the file again.
    configurarLeitor(QStringLiteral("/dev/nao-existe"));
    EXPECT_FALSE(m.ConfigurarLeitor());
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Falha na ativação do leitor")});
    Pseudoterminal pty;
    configurarLeitor(pty.escravo, QStringLiteral("false"));
    EXPECT_FALSE(m.ConfigurarLeitor());
    EXPECT_FALSE(m.ACBrLCB1->ativo());
    // Still the one message of the failed port: a reader switched off also returns false, but says
    // nothing to the user.
    EXPECT_EQ(responder->texts().size(), 1);
}

} // namespace postest
