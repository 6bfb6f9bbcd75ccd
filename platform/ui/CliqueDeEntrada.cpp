#include "platform/ui/CliqueDeEntrada.h"

#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVariant>

namespace ui {

namespace {

const char* const kCampoDeValor = "tolv_campoDeValor";
// A click gave the field the focus, and its button has not come down on the field yet.
const char* const kEntrouPorClique = "tolv_entrouPorClique";
// The click going on selects the whole text when its button comes up.
const char* const kSelecionarAoSoltar = "tolv_selecionarAoSoltar";
// The field has been clicked since it was reached: a click now is one to mend a digit.
const char* const kClicado = "tolv_clicado";

// A mask of digit places and the separators of a number, a date or a time only.
bool mascaraDeValor(const QString& mascara)
{
    if (mascara.isEmpty())
        return false;
    const qsizetype fim = mascara.indexOf(QLatin1Char(';'));
    const QString formato = fim < 0 ? mascara : mascara.left(fim);
    static const QString permitidos = QStringLiteral("90#/:.,");
    for (const QChar ch : formato) {
        if (!permitidos.contains(ch))
            return false;
    }
    return true;
}

// The field a click's events reach: a number or date box takes them in its own line.
QWidget* campoDoReceptor(QObject* receptor)
{
    auto* w = qobject_cast<QWidget*>(receptor);
    if (!w)
        return nullptr;
    if (auto* caixa = qobject_cast<QAbstractSpinBox*>(w->parentWidget()); caixa && qobject_cast<QLineEdit*>(w))
        return caixa;
    return w;
}

// The value field a left button's press or release reaches, or null.
QWidget* campoDoClique(QObject* receptor, QEvent* evento)
{
    if (static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton)
        return nullptr;
    QWidget* campo = campoDoReceptor(receptor);
    return campo && campoDeValor(campo) ? campo : nullptr;
}

void selecionarTudo(QWidget* campo)
{
    if (auto* caixa = qobject_cast<QAbstractSpinBox*>(campo))
        caixa->selectAll();
    else if (auto* linha = qobject_cast<QLineEdit*>(campo))
        linha->selectAll();
}

QLineEdit* linhaDoCampo(QWidget* campo)
{
    if (auto* caixa = qobject_cast<QAbstractSpinBox*>(campo))
        return caixa->findChild<QLineEdit*>();
    return qobject_cast<QLineEdit*>(campo);
}

void limpar(QWidget* campo, const char* marca)
{
    if (campo->property(marca).isValid())
        campo->setProperty(marca, QVariant());
}

} // namespace

void marcarCampoDeValor(QWidget* campo)
{
    campo->setProperty(kCampoDeValor, true);
}

bool campoDeValor(const QWidget* campo)
{
    if (const auto* caixa = qobject_cast<const QAbstractSpinBox*>(campo))
        return !caixa->isReadOnly();
    const auto* linha = qobject_cast<const QLineEdit*>(campo);
    if (!linha || linha->isReadOnly())
        return false;
    return linha->property(kCampoDeValor).toBool() || mascaraDeValor(linha->inputMask());
}

void cliqueDeEntrada(QObject* receptor, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::FocusIn: {
        auto* campo = qobject_cast<QWidget*>(receptor);
        if (!campo || static_cast<QFocusEvent*>(evento)->reason() != Qt::MouseFocusReason || !campoDeValor(campo))
            return;
        // Selected now for a click on its caption; a click on the field itself puts the cursor under the
        // pointer as its button goes down, and the field is selected again when the button comes up.
        campo->setProperty(kEntrouPorClique, true);
        selecionarTudo(campo);
        return;
    }
    case QEvent::FocusOut: {
        // Left for another control (a message or a list taking the window for a while is no leaving).
        const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
        auto* campo = qobject_cast<QWidget*>(receptor);
        if (!campo || r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
            return;
        for (const char* marca : {kEntrouPorClique, kSelecionarAoSoltar, kClicado})
            limpar(campo, marca);
        return;
    }
    case QEvent::KeyPress:
        if (auto* campo = qobject_cast<QWidget*>(receptor))
            limpar(campo, kEntrouPorClique);
        return;
    case QEvent::MouseButtonPress: {
        QWidget* campo = campoDoClique(receptor, evento);
        if (!campo)
            return;
        // The click that entered the field, or the first click into a field reached by a key or by the
        // screen with its value selected and nothing typed yet.
        QLineEdit* linha = linhaDoCampo(campo);
        const bool inteiroSelecionado =
            linha && !linha->text().isEmpty() && linha->selectedText() == linha->text();
        const bool entrando = campo->property(kEntrouPorClique).toBool() ||
                              (inteiroSelecionado && !campo->property(kClicado).toBool());
        limpar(campo, kEntrouPorClique);
        if (entrando)
            campo->setProperty(kSelecionarAoSoltar, true);
        return;
    }
    case QEvent::MouseButtonRelease: {
        QWidget* campo = campoDoClique(receptor, evento);
        if (!campo)
            return;
        campo->setProperty(kClicado, true);
        if (!campo->property(kSelecionarAoSoltar).toBool())
            return;
        limpar(campo, kSelecionarAoSoltar);
        QLineEdit* linha = linhaDoCampo(campo);
        // A drag that selected part of the text keeps it.
        if (campo->hasFocus() && linha && !linha->hasSelectedText())
            selecionarTudo(campo);
        return;
    }
    default:
        return;
    }
}

} // namespace ui
