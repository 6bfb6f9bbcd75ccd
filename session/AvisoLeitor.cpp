/*
 * Shows a modal prompt that lives as long as one capture. The callback from aoPedirDedo leads to
 * pedirDedo, which rewrites the label and shows the window on first use. Cancelling goes through
 * reject to the reader, and the destructor hides the window.
 */
#include "session/AvisoLeitor.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AvisoLeitor::AvisoLeitor(LeitorBiometrico& leitor) : QDialog(nullptr), leitor_(leitor)
{
    setObjectName(QStringLiteral("AvisoLeitor"));
    setWindowTitle(QStringLiteral("Leitor biométrico"));
    setWindowModality(Qt::ApplicationModal);
    auto* l = new QVBoxLayout(this);
    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setAlignment(Qt::AlignCenter);
    QFont f = lblAviso->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    lblAviso->setFont(f);
    l->addWidget(lblAviso);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    l->addWidget(btCancelar, 0, Qt::AlignHCenter);
    connect(btCancelar, &QPushButton::clicked, this, &AvisoLeitor::reject);
    // Read before show() moves the activation. The QPointers turn null if either widget is deleted
    // meanwhile, hence the destructor's checks.
    janelaAnterior_ = QApplication::activeWindow();
    focoAnterior_ = QApplication::focusWidget();
}

AvisoLeitor::~AvisoLeitor()
{
    if (!isVisible())
        return;
    hide();
    if (janelaAnterior_)
        janelaAnterior_->activateWindow();
    if (focoAnterior_)
        focoAnterior_->setFocus(Qt::ActiveWindowFocusReason);
}

LeitorBiometrico::AoPedirDedo AvisoLeitor::aoPedirDedo()
{
    // The lambda holds a bare this, so the reader must not call it once the prompt is destroyed.
    return [this](int feitas, int total) { pedirDedo(feitas, total); };
}

void AvisoLeitor::pedirDedo(int feitas, int total)
{
    QString texto = QStringLiteral("Posicione o dedo no leitor biométrico");
    // feitas counts finished captures: 0 with a total of 3 gives "leitura 1 de 3".
    if (total > 1)
        texto += QStringLiteral("\n(leitura %1 de %2)").arg(feitas + 1).arg(total);
    lblAviso->setText(texto);
    if (!isVisible()) {
        adjustSize();
        show();
        raise();
        activateWindow();
    }
}

void AvisoLeitor::reject()
{
    // The capture ends with its own error, which closes the prompt.
    leitor_.cancelar();
}
