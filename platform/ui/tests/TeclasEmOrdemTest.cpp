// Who typed a run of keys, a barcode reader or a person (RajadasDeTeclas), and what the keeper does with
// keys a question did not take when the window they were meant for has closed meanwhile: a line names
// them, and no other window gets them.

#include "platform/testkit/EntradaDaTela.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/RajadasDeTeclas.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <utility>

namespace {

using Tipo = ui::RajadasDeTeclas::Tipo;
using Decisao = ui::RajadasDeTeclas::Decisao;

// One key of a case: its kind and the display's time of its press.
struct Tecla {
    Tipo tipo;
    uint32_t ms;
};

char letra(Decisao d)
{
    return d == Decisao::Codigo ? 'C' : d == Decisao::Pessoa ? 'P' : '?';
}

// The decision of each key once all were pressed (and, when `encerrar`, the wait for more is over).
std::string decisoes(const std::vector<Tecla>& teclas, bool encerrar)
{
    ui::RajadasDeTeclas r;
    std::vector<std::shared_ptr<ui::RajadasDeTeclas::Rajada>> rajadas;
    for (const Tecla& t : teclas)
        rajadas.push_back(r.pressionada(t.tipo, t.ms));
    if (encerrar)
        r.encerrarAberta();
    std::string out;
    for (const auto& p : rajadas)
        out += letra(p->decisao);
    return out;
}

} // namespace

TEST(RajadasDeTeclas, AReadersCodeIsCloseCharactersEndedByEnter)
{
    const Tipo C = Tipo::Caractere, E = Tipo::Enter, M = Tipo::Modificador, K = Tipo::Comando;
    struct Caso {
        const char* nome;
        std::vector<Tecla> teclas;
        bool encerrar;
        const char* esperado;
    };
    const std::vector<Caso> casos{
        {"a code at once", {{C, 100}, {C, 100}, {C, 100}, {E, 100}}, false, "CCCC"},
        {"a code at 30 ms a key", {{C, 100}, {C, 130}, {C, 160}, {C, 190}, {E, 220}}, false, "CCCCC"},
        {"2*789: Shift with the '*'", {{C, 0}, {M, 1}, {C, 2}, {C, 3}, {C, 4}, {C, 5}, {E, 6}}, false, "CCCCCCC"},
        {"two codes one after the other", {{C, 0}, {C, 0}, {C, 0}, {E, 0}, {C, 1}, {C, 1}, {C, 1}, {E, 1}}, false,
         "CCCCCCCC"},
        {"a person's digits and Enter", {{C, 0}, {C, 150}, {C, 300}, {E, 450}}, false, "PPPP"},
        {"too short for a code (50 and Enter)", {{C, 0}, {C, 0}, {E, 0}}, false, "PPP"},
        {"a pause in the middle", {{C, 0}, {C, 10}, {C, 200}, {C, 210}, {E, 220}}, false, "PPPPP"},
        {"F7 then 3 at once: 3 still open", {{K, 0}, {C, 5}}, false, "P?"},
        {"F7 then 3, no Enter came", {{K, 0}, {C, 5}}, true, "PP"},
        {"Alt+3", {{M, 0}, {K, 10}}, false, "PP"},
        {"Page Down, Delete, a code", {{K, 0}, {K, 0}, {C, 0}, {C, 0}, {C, 0}, {E, 0}}, false, "PPCCCC"},
        {"the display's clock wraps", {{C, 4294967290u}, {C, 4294967295u}, {C, 3}, {E, 8}}, false, "CCCC"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(decisoes(k.teclas, k.encerrar), k.esperado) << k.nome;
}

// A question asked over window A takes keys the reader sent before it: they are kept for A. The answer
// "Sim" closes A, and the window below, B, is not given them: a line names them.
TEST(TeclasEmOrdem, KeysKeptForAClosedWindowAreRefusedWithALine)
{
    if (!testkit::naTela())
        GTEST_SKIP() << "the display's input needs a desktop";
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (m.startsWith(QLatin1String("Teclas")))
            avisos << m;
    });

    QDialog b;
    auto* campoB = new QLineEdit(&b);
    (new QVBoxLayout(&b))->addWidget(campoB);
    testkit::mostrar(b);
    QDialog a;
    auto* campoA = new QLineEdit(&a);
    (new QVBoxLayout(&a))->addWidget(campoA);
    struct F2Pergunta : QObject {
        QDialog* janela;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
                if (T_frmMensagens::Pergunta(QStringLiteral("Fechar?")))
                    janela->hide();
                return true;
            }
            return false;
        }
    } f2;
    f2.janela = &a;
    campoA->installEventFilter(&f2);
    testkit::mostrar(a);

    // The box runs its own loop; once it is active the person clicks "Sim".
    struct AoAtivar : QObject {
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::WindowActivate) {
                o->removeEventFilter(this);
                testkit::EntradaDaTela e2;
                e2.aoRitmoDeUmaPessoa().clicar(static_cast<T_frmMensagens*>(o)->botao(mbSim)).enviar();
            }
            return false;
        }
    } mao;
    ui::ScopedModalHandler exec([&](QDialog& d) {
        d.installEventFilter(&mao);
        return d.exec();
    });
    testkit::EntradaDaTela().tecla(Qt::Key_F2).digitar(QStringLiteral("123\n")).enviar();
    const bool recusadas = testkit::esperarQue([] { return !avisos.isEmpty(); });
    qInstallMessageHandler(anterior);
    ASSERT_TRUE(recusadas);
    EXPECT_EQ(avisos.join(QLatin1Char('|')).toStdString(),
              "Teclas recusadas, a janela a que se destinavam fechou: 123[Enter]");
    EXPECT_FALSE(a.isVisible());
    EXPECT_TRUE(campoA->text().isEmpty());
    EXPECT_TRUE(campoB->text().isEmpty());
}
