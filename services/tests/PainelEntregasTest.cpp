// The board display: the rows of one status, the rotation in ticks and the window run on the program's
// clock at zero (a tick at every turn of the event loop), with its page and its advertisement.
#include "services/tests/OficinaTestBase.h"

#include "platform/files/Paths.h"
#include "platform/ui/DataSetModel.h"
#include "services/PainelEntregas.h"
#include "services/screens/T_FrmServico.h"
#include "services/screens/T_frmVisualizaServicos.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

namespace oficinatest {

class PainelEntregasTest : public OficinaTest {
public:
    // The delivery date is the same in every row, so only hora separates the rows in time. Status
    // and client are read as UTF-8 because the status carries accents; hora and filial are read as
    // Latin-1 and should stay plain ASCII. The default client is longer than 30 letters, which
    // lets a test see where the name is cut.
    static void linha(int os, const char* status, const char* hora, const char* filial = "00001", int situacao = 0,
                      const char* cliente = "CLIENTE COM UM NOME BEM MAIS LONGO QUE TRINTA LETRAS")
    {
        testkit::db().exec(QStringLiteral("insert into gerenciaservicos (os, cliente, motor, motorista, status, "
                                          "dataentrega, horaentrega, codigofilial, situacao) values (:os, :c, 'GOL', "
                                          "'PEDRO ALVARES', :s, '2026-12-15', :h, :f, :sit)"),
                           {{QStringLiteral("os"), os},
                            {QStringLiteral("c"), QString::fromUtf8(cliente)},
                            {QStringLiteral("s"), QString::fromUtf8(status)},
                            {QStringLiteral("h"), QString::fromLatin1(hora)},
                            {QStringLiteral("f"), QString::fromLatin1(filial)},
                            {QStringLiteral("sit"), situacao}});
    }
    // Turns each row into one text with its fields parted by '|', so a single comparison checks
    // the values, the cut names and the order of the rows.
    static QStringList painel(const DataSet& d)
    {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << QStringList{d.field(i, QStringLiteral("OS")).asString(), d.field(i, QStringLiteral("NomeCliente")).asString(),
                             d.field(i, QStringLiteral("Motorista")).asString(), d.field(i, QStringLiteral("Status")).asString(),
                             d.field(i, QStringLiteral("Previsao")).asString()}
                     .join(QLatin1Char('|'));
        return l;
    }
};

TEST_F(PainelEntregasTest, SoAsLinhasAbertasDoStatusEDaFilialAte20)
{
    // Order 2 goes in before order 1, so the expected result, 1 and then 2, cannot come from the
    // order of insertion. Here the hour and the order number both lead to that sequence.
    linha(2, "EM EXECUÇÃO", "10:00");
    linha(1, "EM EXECUÇÃO", "08:30");
    linha(3, "EM EXECUÇÃO", "09:00", "00001", 1);          // finished
    linha(4, "EM EXECUÇÃO", "09:00", "00002");             // another branch
    linha(5, "EM EXECUCAO", "09:00");                      // a status typed by hand
    linha(6, "ENTREGA", "09:00");
    // Orders 3 to 6 each differ from the wanted rows in one respect and must all drop out. The
    // client is cut to 30 characters, the driver to 10 ("PEDRO ALVA"), and date and time are
    // joined into one text.
    EXPECT_EQ(painel(oficina::linhasPainel(testkit::db(), QStringLiteral("EM EXECUÇÃO"), QStringLiteral("00001"))),
              (QStringList{"1|CLIENTE COM UM NOME BEM MAIS L|PEDRO ALVA|EM EXECUÇÃO|15/12/26 08:30",
                           "2|CLIENTE COM UM NOME BEM MAIS L|PEDRO ALVA|EM EXECUÇÃO|15/12/26 10:00"}));
    // Two rows more than the limit, so the 20 checked below comes from the query and not from the
    // data.
    for (int i = 0; i < 22; ++i)
        linha(100 + i, "AGUARD.PEÇA", "11:00");
    EXPECT_EQ(oficina::linhasPainel(testkit::db(), QStringLiteral("AGUARD.PEÇA"), QStringLiteral("00001")).recordCount(), 20);
}

TEST(RotacaoPainel, CargasAosTiques3_4e7EPropagandaAos100s)
{
    oficina::RotacaoPainel r;
    QStringList eventos;
    // 22 ticks cover the first round, the whole second round and the first change of the third.
    for (int tique = 1; tique <= 22; ++tique) {
        const auto p = r.tique();
        if (!p.carregar.isEmpty())
            eventos << QStringLiteral("%1:%2").arg(tique).arg(p.carregar);
        if (p.propaganda) {
            eventos << QStringLiteral("%1:propaganda").arg(tique);
            // Closing puts the counter back to 1, not 0. The change that came at tick 4 therefore
            // comes three ticks after the close, at 13, and the next advertisement nine ticks
            // after it, at 19. Without this call the later ticks would load nothing.
            r.propagandaFechada();
        }
    }
    // From the start: "EM EXECUÇÃO" 40 s, "AGUARD.PEÇA" 10 s, "ENTREGA" 30 s, "EM EXECUÇÃO" 20 s, the
    // advertisement at 100 s; then a cycle of 90 ticks' worth (the counter restarts at 1).
    EXPECT_EQ(eventos, (QStringList{"4:AGUARD.PEÇA", "5:ENTREGA", "8:EM EXECUÇÃO", "10:propaganda", "13:AGUARD.PEÇA",
                                    "14:ENTREGA", "17:EM EXECUÇÃO", "19:propaganda", "22:AGUARD.PEÇA"}));
    // Ticks while the advertisement is open only count.
    oficina::RotacaoPainel s;
    // The tenth tick asks for the advertisement, and propagandaFechada() is deliberately not
    // called afterwards.
    for (int i = 0; i < 10; ++i)
        s.tique();
    for (int i = 0; i < 2; ++i) {
        const auto p = s.tique();
        EXPECT_TRUE(p.carregar.isEmpty());
        EXPECT_FALSE(p.propaganda);
    }
    EXPECT_EQ(s.contador(), 12);
}

TEST_F(PainelEntregasTest, AtivadaPeloFormularioGiraComOReloguioAZero)
{
    linha(1, "EM EXECUÇÃO", "08:30");
    linha(2, "AGUARD.PEÇA", "08:30");
    linha(3, "ENTREGA", "08:30");
    QDir(paths::home()).mkpath(QStringLiteral("web"));
    QDir(paths::home()).mkpath(QStringLiteral("logos"));
    {
        // The inner block ends the life of the QFile, which closes it and flushes the page to disk
        // before the display opens it.
        QFile f(paths::home() + QStringLiteral("/web/index2.html"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><p>Promoção da semana</p><script>document.write('x')</script></body></html>");
    }
    QImage figura(40, 20, QImage::Format_RGB32);
    figura.fill(Qt::red);
    ASSERT_TRUE(figura.save(paths::home() + QStringLiteral("/logos/desktop.jpg")));
    // Comes after the ASSERT lines, so a failed preparation leaves the test before the switch is
    // touched. It goes back to false once the display has closed.
    relogio::setIntervalosParados(true);

    T_FrmServico f;
    testkit::mostrar(f);
    testkit::escolherAba(f.paginas, QStringLiteral("Configuração"));
    bool propagandaMostrada = false;
    // Registered before the click that opens the display. The handler for the advertisement is
    // registered inside this one, because that dialog opens while the display is still being
    // answered.
    responder->onDialog([&](QDialog& d) {
        auto& v = dynamic_cast<T_frmVisualizaServicos&>(d);
        testkit::mostrar(v);
        EXPECT_TRUE(v.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(v.statusMostrado(), QStringLiteral("EM EXECUÇÃO"));
        EXPECT_EQ(v.modelo->rowCount(), 1);
        EXPECT_TRUE(v.navegador->toPlainText().contains(QStringLiteral("Promoção da semana")));
        // The page's script would write an 'x', and the visible text has no other 'x'. Its absence
        // shows that the script neither ran nor appeared as text.
        EXPECT_FALSE(v.navegador->toPlainText().contains(QLatin1Char('x')));
        // The advertisement, at the tenth tick: it closes itself on its own timer.
        responder->onDialog([&](QDialog& a) {
            auto& p = dynamic_cast<T_frmpropaganda&>(a);
            EXPECT_EQ(v.rotacao().contador(), 10);
            // The first entry is the load made on opening; the other three are the changes at
            // ticks 4, 5 and 8.
            EXPECT_EQ(v.cargas(), (QStringList{"EM EXECUÇÃO", "AGUARD.PEÇA", "ENTREGA", "EM EXECUÇÃO"}));
            testkit::mostrar(p);
            EXPECT_FALSE(p.Image1->pixmap().isNull());
            // The limit on turns makes the test fail instead of hanging if the advertisement stays
            // open. The flag below becomes true only when the window has gone without a key or
            // click from the test.
            for (int i = 0; i < 50 && p.isVisible(); ++i)
                testkit::aguardar();
            propagandaMostrada = !p.isVisible();
            return p.result();
        });
        // Turns the event loop until the nested handler has set the flag, again with a limit.
        for (int i = 0; i < 200 && !propagandaMostrada; ++i)
            testkit::aguardar();
        EXPECT_TRUE(propagandaMostrada);
        // The close put the counter back to 1. The exact value is left open because a few ticks
        // may already have followed.
        EXPECT_LT(v.rotacao().contador(), 10);
        // Other keys do not leave the display; Alt+F4 does.
        testkit::tecla(Qt::Key_Escape);
        EXPECT_TRUE(v.isVisible());
        testkit::tecla(Qt::Key_F4, Qt::AltModifier);
        EXPECT_FALSE(v.isVisible());
        // A timer still running would go on loading rows for a window that is no longer visible.
        EXPECT_FALSE(v.Timer1->isActive());
        return v.result();
    });
    testkit::clicar(f.btnAtivarVisualizacao);
    relogio::setIntervalosParados(false);
    // Both messages come from the button's click: the question first, then the notice of how to
    // leave.
    EXPECT_EQ(responder->texts(), (QStringList{"Deseja ativar o modo de visualização?", "Para sair pressione ALT+F4!"}));
    EXPECT_TRUE(propagandaMostrada);
    // These files lie outside the database, so the clearing in SetUp would not remove them.
    QFile::remove(paths::home() + QStringLiteral("/web/index2.html"));
    QFile::remove(paths::home() + QStringLiteral("/logos/desktop.jpg"));
}

} // namespace oficinatest
