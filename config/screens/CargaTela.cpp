/*
 * Runs a seed script against the database while a waiting panel covers the middle of the window.
 * The loader calls back with the number of lines done, and that callback moves the bar and lets
 * the screen repaint. Failures end in a message and an empty result, so a caller needs only to
 * test the optional. tabelaVazia lets a screen ask beforehand whether the table has rows.
 */
#include "config/screens/CargaTela.h"

#include "core/DataModules.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

PainelAguarde::PainelAguarde(QWidget* janela) : QFrame(janela)
{
    setObjectName(QStringLiteral("pnlAguarde"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    lblAguarde = new QLabel(QStringLiteral("aguarde ..."), this);
    lblAguarde->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setMinimumWidth(300);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblAguarde);
    l->addWidget(ProgressBar1);
    hide();
}

namespace carga {

std::optional<config::ResultadoCarga> executar(PainelAguarde* painel, const config::ScriptSemente& script,
                                               bool esvaziarAntes)
{
    // The panel must have a parent window, since its size is read for the centring.
    QWidget* janela = painel->parentWidget();
    painel->adjustSize();
    // The size is settled first because the position depends on it: a panel 320 wide in a window
    // 800 wide starts at x = 240.
    painel->move((janela->width() - painel->width()) / 2, (janela->height() - painel->height()) / 2);
    painel->ProgressBar1->setRange(0, script.maximo);
    painel->ProgressBar1->setValue(0);
    painel->show();
    painel->raise();
    // Paints the panel before the load begins. Keys and clicks are held back, so the operator
    // cannot start another action in the middle of the load.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The bar moves and the screen repaints a few times a second, not after every line.
    QElapsedTimer relogio;
    relogio.start();
    auto progresso = [painel, &relogio](int feitas) {
        if (relogio.elapsed() < 100)
            return;
        relogio.restart();
        // Kept within the range because QProgressBar ignores a value above its maximum.
        painel->ProgressBar1->setValue(std::min(feitas, painel->ProgressBar1->maximum()));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    std::optional<config::ResultadoCarga> r;
    try {
        r = config::carregarScript(_dm10().ConnecDm10, script, config::caminhoScript(script.arquivo), progresso,
                                   esvaziarAntes);
    } catch (const config::ErroScript& e) {
        painel->hide();
        T_frmMensagens::Mensagem(e.texto(), u'I', {mbOk});
        return std::nullopt;
    } catch (const DbError& e) {
        painel->hide();
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'I', {mbOk});
        return std::nullopt;
    }
    // The last calls may have fallen inside the 100 ms pause, so the bar is filled here.
    painel->ProgressBar1->setValue(painel->ProgressBar1->maximum());
    painel->hide();
    if (!r->mensagem().isEmpty())
        T_frmMensagens::Mensagem(r->mensagem(), u'C', {mbOk});
    return r;
}

bool tabelaVazia(const config::ScriptSemente& script)
{
    try {
        // The table name is one of the fixed list of seed scripts.
        return _dm10()
            .ConnecDm10.select(QStringLiteral("select * from ") + script.tabela + QStringLiteral(" limit 1"))
            .isEmpty();
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'I', {mbOk});
        // A failed read must not look like an empty table to a caller that would then load it.
        return false;
    }
}

} // namespace carga
