// A field's checks run however the focus leaves it (Tab, Shift+Tab, a click into another field, a click
// on OK), keep the focus there when they fail, and run again when OK asks for them; a click on Cancel
// leaves without them; OK right after a failed leave does not tell the operator twice.

#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

class JanelaConferida : public ui::Form {
public:
    JanelaConferida()
    {
        auto* l = new QVBoxLayout(this);
        for (auto** e : {&antes, &valor, &depois}) {
            *e = new QLineEdit(this);
            l->addWidget(*e);
        }
        antes->setObjectName(QStringLiteral("antes"));
        valor->setObjectName(QStringLiteral("valor"));
        depois->setObjectName(QStringLiteral("depois"));
        ok = botaoNomeado(this, "ok", QStringLiteral("&OK"));
        cancelar = botaoNomeado(this, "cancelar", QStringLiteral("&Cancelar"));
        sair = botaoNomeado(this, "sair", QStringLiteral("&Sair"));
        fechar = botaoNomeado(this, "fechar", QStringLiteral("Fecha&r"));
        l->addWidget(ok);
        l->addWidget(cancelar);
        l->addWidget(sair);
        l->addWidget(fechar);
        // The value must be a whole number up to 10; a failure keeps the focus.
        conferencias = new ui::ConferenciaCampos(this);
        conferencias->conferirAoSair(valor, [this] {
            ++vezes;
            if (valor->text().toInt() <= 10)
                return true;
            avisos << valor->text();
            valor->setFocus();
            return false;
        });
        conferencias->semConferenciaPara(cancelar);
        connect(ok, &QPushButton::clicked, this, [this] {
            if (conferencias->conferirCampos({valor}))
                gravados << valor->text();
        });
    }
    QLineEdit *antes, *valor, *depois;
    QPushButton *ok, *cancelar, *sair, *fechar;
    ui::ConferenciaCampos* conferencias = nullptr;
    int vezes = 0;
    QStringList avisos, gravados;
};

} // namespace

TEST(ConferenciaCampos, EveryWayOfLeavingRunsTheCheckAndOkRunsItAgain)
{
    struct Caso {
        const char* roteiro;
        std::function<void(JanelaConferida&)> sair;
        QStringList avisos; // 11 typed: told on leaving, and again when OK's click leaves the field
    };
    const Caso casos[] = {
        {"Tab", [](JanelaConferida&) { testkit::tecla(Qt::Key_Tab); }, {"11", "11"}},
        {"Shift+Tab", [](JanelaConferida&) { testkit::tecla(Qt::Key_Backtab); }, {"11", "11"}},
        {"Enter", [](JanelaConferida&) { testkit::tecla(Qt::Key_Return); }, {"11", "11"}},
        {"click into another field", [](JanelaConferida& j) { testkit::clicarEm(j.depois); }, {"11", "11"}},
        {"click on OK", [](JanelaConferida&) {}, {"11"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.roteiro);
        JanelaConferida j;
        testkit::mostrar(j);
        testkit::clicarEm(j.valor);
        testkit::digitar(QStringLiteral("11"));
        k.sair(j);
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("valor"));
        testkit::clicar(j.ok);
        EXPECT_EQ(j.avisos, k.avisos);
        EXPECT_TRUE(j.gravados.isEmpty());
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("valor"));
        // Mended (the field is entered again with its text selected, to be typed over): leaving runs the
        // check once more, and OK runs it again before it writes.
        testkit::digitar(QStringLiteral("5"));
        const int antes = j.vezes;
        testkit::clicar(j.ok);
        EXPECT_EQ(j.gravados, QStringList{QStringLiteral("5")});
        EXPECT_EQ(j.vezes - antes, 2);
    }
}

TEST(ConferenciaCampos, CancelLeavesWithoutTheCheck)
{
    JanelaConferida j;
    testkit::mostrar(j);
    testkit::clicarEm(j.valor);
    testkit::digitar(QStringLiteral("99"));
    testkit::clicar(j.cancelar);
    EXPECT_EQ(j.vezes, 0);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cancelar"));
}

// The window's buttons that leave ("Sair", "Fechar") run no check on the field being left, though the
// window never named them: moving to them is leaving, not going on.
TEST(ConferenciaCampos, LeavingButtonsNeedNoNaming)
{
    for (const char* nome : {"sair", "fechar"}) {
        SCOPED_TRACE(nome);
        JanelaConferida j;
        testkit::mostrar(j);
        testkit::clicarEm(j.valor);
        testkit::digitar(QStringLiteral("99"));
        testkit::clicar(QString::fromLatin1(nome) == u"sair" ? j.sair : j.fechar);
        EXPECT_EQ(j.vezes, 0);
        EXPECT_TRUE(j.avisos.isEmpty());
        EXPECT_EQ(testkit::nomeFocado(), QString::fromLatin1(nome));
    }
}

// A check that asks the operator (a release, a confirmation) while a click on OK leaves its field: the
// question's window takes the mouse's release. When the answer lets the value stand, that one click on
// OK goes on and records; when it does not, nothing is recorded and the field keeps the focus.
TEST(ConferenciaCampos, OneClickOnOkGoesOnAfterTheCheckAskedAndPassed)
{
    for (const bool liberado : {true, false}) {
        SCOPED_TRACE(liberado);
        testkit::Responder respostas;
        respostas.answer(liberado);
        JanelaConferida j;
        j.conferencias->conferirAoSair(j.valor, [&j] {
            ++j.vezes;
            if (j.valor->text().toInt() <= 10 || j.conferencias->liberacaoGuardada(j.valor, QStringLiteral("gerente")))
                return true;
            if (!T_frmMensagens::Mensagem(QStringLiteral("Liberar ?"), QLatin1Char('Q'), {mbSim, mbNao})) {
                j.valor->setFocus();
                return false;
            }
            j.conferencias->guardarLiberacao(j.valor, QStringLiteral("gerente"));
            return true;
        });
        testkit::mostrar(j);
        testkit::clicarEm(j.valor);
        testkit::digitar(QStringLiteral("12"));
        testkit::clicar(j.ok);
        EXPECT_EQ(respostas.texts(), QStringList{QStringLiteral("Liberar ?")});
        EXPECT_EQ(j.gravados, liberado ? QStringList{QStringLiteral("12")} : QStringList());
        EXPECT_FALSE(j.ok->isDown());
        if (!liberado) {
            EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("valor"));
        }
    }
}
