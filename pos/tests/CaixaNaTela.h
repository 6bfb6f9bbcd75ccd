#pragma once
// The cash desk driven on the desktop as the cashier drives it: every window, message boxes and releases
// included, runs its own loop, and as soon as one is active on the screen the cashier sends it what the
// test says, through the desktop's own input (testkit/EntradaDaTela.h), at a person's pace or at once.

#include "PosTestSupport.h"
#include "platform/testkit/EntradaDaTela.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace postest {

// The items of the recorded documents, in the order of documents and items: "doc codigo quantidade total".
inline QStringList itensGravados()
{
    DataSet d = testkit::db().select(QStringLiteral(
        "select c.documento, v.codigo, v.quantidade, v.total from contdocs c join venda v "
        "on v.documento=c.documento where v.nrcontrole>0 order by c.documento, v.nrcontrole"));
    QStringList out;
    int primeiro = 0;
    for (d.first(); !d.eof(); d.next()) {
        const int doc = int(d.field(QStringLiteral("documento")).asInteger());
        if (primeiro == 0)
            primeiro = doc;
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(doc - primeiro + 1)
                   .arg(d.field(QStringLiteral("codigo")).asString(),
                        d.field(QStringLiteral("quantidade")).asCurrency().format(u"##0.000"),
                        d.field(QStringLiteral("total")).asCurrency().format(u"##0.00"));
    }
    return out;
}

// Runs once, when the window is first activated: what a person does once he sees it.
class AoAtivar : public QObject {
public:
    AoAtivar(QWidget& janela, std::function<void()> acao) : janela_(janela), acao_(std::move(acao))
    {
        janela_.installEventFilter(this);
    }
    ~AoAtivar() override { janela_.removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate && acao_)
            std::exchange(acao_, nullptr)();
        return false;
    }

private:
    QWidget& janela_;
    std::function<void()> acao_;
};

// The cashier's hands on a window, as a person: each key or click a moment after the one before.
inline testkit::EntradaDaTela comoUmaPessoa()
{
    testkit::EntradaDaTela e;
    e.aoRitmoDeUmaPessoa();
    return e;
}

class CaixaNaTela : public PosTest {
protected:
    void TearDown() override
    {
        janelas.reset();
        PosTest::TearDown();
    }

    // What the cashier sends a window once it is active (nothing for the windows left out).
    using Pessoa = std::function<std::optional<testkit::EntradaDaTela>(QDialog&)>;
    // From now on every window runs its own loop, and the cashier acts on it as `pessoa` says. The
    // windows opened are noted by class, and the messages by text.
    void comoOCaixa(Pessoa pessoa)
    {
        pessoa_ = std::move(pessoa);
        janelas = std::make_unique<ui::ScopedModalHandler>([this](QDialog& d) {
            const auto* box = qobject_cast<T_frmMensagens*>(&d);
            abertas << (box ? box->texto() : QString::fromLatin1(d.metaObject()->className()));
            AoAtivar mao(d, [this, &d] {
                if (std::optional<testkit::EntradaDaTela> entrada = pessoa_(d))
                    entrada->enviar();
            });
            // As the program's modal show does: the window that had the keyboard gets it back.
            const QPointer<QWidget> antes = QApplication::activeWindow();
            const int r = d.exec();
            if (antes && antes != &d && antes->isVisible()) {
                antes->raise();
                antes->activateWindow();
            }
            return r;
        });
    }

    // The sales recorded and the desk free again.
    static bool vendasGravadas(int n)
    {
        return testkit::esperarQue([n] {
            return testkit::db().scalar(QStringLiteral("select count(*) from contdocs")).toInt() == n &&
                   QApplication::activeModalWidget() == nullptr;
        });
    }

    // What a failed wait saw: the windows opened, the documents recorded, the modal window left open.
    std::string visto() const
    {
        const QWidget* modal = QApplication::activeModalWidget();
        return (abertas.join(QLatin1Char('|')) + QStringLiteral(" (documentos: %1, janela: %2)")
                                                      .arg(testkit::db().scalar(QStringLiteral("select count(*) from contdocs")).toInt())
                                                      .arg(modal ? QString::fromLatin1(modal->metaObject()->className())
                                                                 : QStringLiteral("nenhuma")))
            .toStdString();
    }

    static QString fita() { return devices::fiscalPrinter(devices::Vendor::Bematech).tapeText(); }

    std::unique_ptr<ui::ScopedModalHandler> janelas;
    QStringList abertas;
    Pessoa pessoa_;
};

} // namespace postest
