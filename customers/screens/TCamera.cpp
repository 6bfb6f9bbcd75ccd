/*
 * Shows a camera's picture in a frame, passes frames on as signals, and saves stills or records
 * video. Activation creates and connects a frame source; from then on pictures arrive both from
 * the source's callback and from a preview timer that polls it. Both paths update the picture to
 * paint, but they emit signals only for the current camera and with the overlay off. A recording
 * flag decides which signal carries the frame, and a second timer can end the recording.
 * Deactivation stops the timers, releases the source and clears the picture, and most operations
 * do nothing without a source.
 */
#include "customers/screens/TCamera.h"

#include "core/Relogio.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Points to the camera last constructed or activated, without owning it. Other cameras still paint
// their picture but emit no frames.
TCamera* cameraAtual = nullptr;
} // namespace

TCamera::TCamera(QWidget* owner) : QFrame(owner)
{
    if (!owner)
        throw ErroCamera("A câmera precisa de uma janela.");
    setObjectName(QStringLiteral("camCamera"));
    resize(260, 180);
    setMinimumSize(260, 180);
    setFrameShape(QFrame::Panel);
    preview_ = new QTimer(this);
    limite_ = new QTimer(this);
    // The time limit fires once per recording, while the preview timer repeats.
    limite_->setSingleShot(true);
    connect(preview_, &QTimer::timeout, this, &TCamera::tique);
    connect(limite_, &QTimer::timeout, this, &TCamera::StopVideo);
    cameraAtual = this;
}

TCamera::~TCamera()
{
    if (actif_)
        Desactiver();
    // Cleared only when it refers to this object, so destroying an older camera does not unset a
    // newer one.
    if (cameraAtual == this)
        cameraAtual = nullptr;
}

TCamera* TCamera::atual()
{
    return cameraAtual;
}

void TCamera::setActif(bool actif)
{
    if (actif) {
        actif_ = true;
        Activer();
    } else {
        Desactiver();
    }
}

void TCamera::setFramesPreview(int n)
{
    if (n <= 0)
        throw ErroCamera("Quadros por segundo da prévia devem ser maiores que zero.");
    framesPreview_ = n;
    // A running preview takes the new rate at once; otherwise the value waits for the next start.
    if (fonte_ && !overlay_)
        DemarrerPreview();
}

void TCamera::setFramesCaptura(int n)
{
    if (n <= 0)
        throw ErroCamera("Quadros por segundo da captura devem ser maiores que zero.");
    framesCaptura_ = n;
}

void TCamera::setStrechView(bool b)
{
    strechView_ = b;
    update();
}

void TCamera::setOverlay(bool o)
{
    overlay_ = o;
    if (!fonte_)
        return;
    if (overlay_)
        preview_->stop();
    // Serves both directions: it restarts the timer only when the overlay is off, so after the
    // stop above it merely refreshes the interval and repaints.
    DemarrerPreview();
}

void TCamera::Activer()
{
    // A second activation first releases the connected source. Desactiver() clears `actif_`, so
    // the flag has to be set again afterwards.
    if (fonte_) {
        Desactiver();
        actif_ = true;
    }
    cameraAtual = this;
    // The new source stays in a local pointer until it is connected. If either check throws, it is
    // destroyed and `fonte_` remains empty, which the other methods read as no camera.
    std::unique_ptr<FonteCamera> f = criarFonteCamera();
    if (!f)
        throw ErroCamera("Nenhuma câmera ou imagem de captura configurada.");
    if (!f->conectar(device_))
        throw ErroCamera("O dispositivo de captura recusou a conexão.");
    driverNome_ = f->nome();
    fonte_ = std::move(f);
    // The callback captures this object, so it must be removed before the camera goes away;
    // Desactiver() does that. While recording, a frame goes out as OnVideoStream instead of
    // OnFrame, not as both.
    fonte_->aoQuadro = [this](const QImage& q) {
        quadro_ = q;
        if (!overlay_ && cameraAtual == this) {
            if (grabando_)
                emit OnVideoStream(q);
            else
                emit OnFrame(q);
        }
        update();
    };
    quadro_ = fonte_->quadro();
    DemarrerPreview();
}

void TCamera::Desactiver()
{
    preview_->stop();
    limite_->stop();
    if (fonte_) {
        // The callback is removed before disconnecting, so a frame delivered during the
        // disconnection cannot reach this object.
        fonte_->aoQuadro = nullptr;
        fonte_->desconectar();
    }
    fonte_.reset();
    grabando_ = false;
    quadro_ = QImage();
    actif_ = false;
    update();
}

// The interval uses whole milliseconds: 15 frames per second give 1000 / 15 = 66 before
// relogio::intervalo() is applied. The setter refuses zero and negative rates, which protects this
// division.
void TCamera::DemarrerPreview()
{
    // The picture file delivers no frames by itself: the preview shows it again at the preview rate.
    preview_->setInterval(relogio::intervalo(1000 / framesPreview_));
    if (!overlay_)
        preview_->start();
    update();
}

void TCamera::tique()
{
    if (!fonte_)
        return;
    quadro_ = fonte_->quadro();
    if (!overlay_ && cameraAtual == this) {
        if (grabando_) {
            emit OnVideoStream(quadro_);
            // OnYield follows the frame only on this timer path; frames pushed by the source's
            // callback do not emit it.
            emit OnYield();
        } else {
            emit OnFrame(quadro_);
        }
    }
    update();
}

void TCamera::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (quadro_.isNull())
        return;
    QPainter p(this);
    const QRect area = contentsRect();
    // Stretching fills the whole inner area without keeping the proportions. Otherwise the picture
    // is drawn at its own size from the top left corner, and what exceeds the widget is cut off.
    if (strechView_) {
        p.drawImage(area, quadro_);
    } else {
        p.drawImage(area.topLeft(), quadro_);
    }
}

void TCamera::CaptureImageDisque()
{
    if (!fonte_)
        return;
    // Takes the source's present frame rather than the last painted one. Conversion to RGB888
    // drops any transparency before the BMP is written, and an existing file of that name is
    // replaced.
    const QImage q = fonte_->quadro();
    if (q.isNull())
        throw ErroCamera("A câmera ainda não entregou imagem.");
    if (!q.convertToFormat(QImage::Format_RGB888).save(fichierImage_, "BMP"))
        throw ErroCamera(("Não foi possível gravar " + fichierImage_).toStdString());
}

void TCamera::GrabarImagenPortaPapeles()
{
    if (!fonte_)
        return;
    QGuiApplication::clipboard()->setImage(fonte_->quadro());
}

void TCamera::iniciarCaptura(bool comArquivo)
{
    if (!fonte_)
        return;
    DemarrerPreview();
    if (comArquivo && !fonte_->iniciarGravacao(fichierVideo_))
        T_frmMensagens::Mensagem(driverNome_ + QStringLiteral(": Error en capFileSetCaptureFile"), QLatin1Char('E'),
                                 {mbOk});
    grabando_ = true;
    emit OnStatus(300, QStringLiteral("Captura iniciada"));
    // A limit of 30 seconds becomes 30000 ms, after which the timer calls StopVideo(). With the
    // option off or zero seconds, recording runs until StopVideo() or deactivation.
    if (tiempoActivado_ && secondes_ > 0) {
        limite_->setInterval(relogio::intervalo(secondes_ * 1000));
        limite_->start();
    }
}

void TCamera::CaptureVideoDisque()
{
    iniciarCaptura(true);
}

void TCamera::CaptureVideoSansDisque()
{
    iniciarCaptura(false);
}

void TCamera::StopVideo()
{
    // Makes repeated calls harmless: whichever comes first, the time limit or a manual stop, ends
    // the recording, and the other returns here without a second status signal.
    if (!fonte_ || !grabando_)
        return;
    limite_->stop();
    fonte_->pararGravacao();
    grabando_ = false;
    emit OnStatus(301, QStringLiteral("Captura encerrada"));
}

QStringList TCamera::formatos() const
{
    return fonte_ ? fonte_->formatos() : QStringList();
}

void TCamera::SelectFormat()
{
    if (!fonte_)
        return;
    const QStringList lista = formatos();
    if (lista.isEmpty())
        throw ErroCamera("Pas bon format !");
    QDialog d(window());
    d.setObjectName(QStringLiteral("frmFormatoVideo"));
    d.setWindowTitle(QStringLiteral("Formato de vídeo"));
    auto* l = new QVBoxLayout(&d);
    auto* lstFormatos = new QListWidget(&d);
    lstFormatos->setObjectName(QStringLiteral("lstFormatos"));
    lstFormatos->addItems(lista);
    // A negative current format selects the first entry; the list is known to hold at least one by
    // now.
    lstFormatos->setCurrentRow(std::max(0, fonte_->formatoAtual()));
    l->addWidget(lstFormatos);
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), &d);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), &d);
    ok->setDefault(true);
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    l->addLayout(botoes);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancelar, &QPushButton::clicked, &d, &QDialog::reject);
    QObject::connect(lstFormatos, &QListWidget::itemActivated, &d, &QDialog::accept);
    lstFormatos->setFocus();
    // The modal dialog runs its own event loop, so the camera may be deactivated while it is open.
    // That is why the source is tested again before the chosen row is passed to it.
    if (ui::execModal(d) != QDialog::Accepted)
        return;
    // The frames come in the chosen format from now on.
    if (!fonte_ || !fonte_->escolherFormato(lstFormatos->currentRow()))
        throw ErroCamera("Pas bon format !");
    // Fetching a frame right away shows the new format without waiting for the next preview tick.
    quadro_ = fonte_->quadro();
    update();
}

void TCamera::SelectDisplay()
{
    if (!fonte_)
        return;
    throw ErroCamera("Pas bon display !");
}

void TCamera::SelectConfig()
{
    if (!fonte_)
        return;
    throw ErroCamera("Pas bon !");
}

void TCamera::SelectCompress()
{
    // No compression dialog: video is written in the recorder's own format.
}
