/*
 * Shows the webcam picture in a dialog, starting the camera on first display and stopping it on
 * destruction. The capture button merely accepts the dialog, so the camera is still running when
 * the caller takes the frame.
 */
#include "customers/screens/T_frmCaptura.h"

#include "platform/ui/T_frmMensagens.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

T_frmCaptura::T_frmCaptura(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_frmCaptura"));
    setWindowTitle(QStringLiteral("Captura Cam"));
    setWindowFlag(Qt::Tool);
    auto* l = new QVBoxLayout(this);
    camCamera = new TCamera(this);
    camCamera->setFichierVideo(QStringLiteral("Video.avi"));
    camCamera->setFichierImage(QStringLiteral("Imagem.bmp"));
    camCamera->setMinimumSize(320, 240);
    l->addWidget(camCamera, 1);
    auto* b = new QHBoxLayout;
    btCapturar = new QPushButton(QStringLiteral("&Capturar imagem"), this);
    btCapturar->setObjectName(QStringLiteral("btCapturar"));
    btCancelar = new QPushButton(QStringLiteral("Canc&elar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    b->addStretch();
    b->addWidget(btCapturar);
    b->addWidget(btCancelar);
    l->addLayout(b);
    btCapturar->setDefault(true);
    connect(btCapturar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// The child camera widget still exists here, because QWidget deletes its children only after this
// body has run.
T_frmCaptura::~T_frmCaptura()
{
    if (camCamera->Actif())
        camCamera->setActif(false);
}

// The title and focus follow a successful start. If setActif throws, both are skipped and
// capturing is disabled, which leaves cancelling as the way out.
void T_frmCaptura::primeiraExibicao()
{
    try {
        camCamera->setActif(true);
        setWindowTitle(windowTitle() + QLatin1Char(' ') + camCamera->FichierImage());
        btCapturar->setFocus();
    } catch (const std::exception&) {
        T_frmMensagens::Mensagem(QStringLiteral("Ocorreu um erro ao tentar ativar a Webcam.\rCertifique-se de que a "
                                                "câmera esteja conctacda e corretamente configurada."),
                                 QLatin1Char('C'), {mbOk});
        btCapturar->setEnabled(false);
        btCancelar->setFocus();
    }
}
