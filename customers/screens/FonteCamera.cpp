#include "customers/screens/FonteCamera.h"

#include "core/Helpers.h"
#include "platform/files/Paths.h"

#include <QFileInfo>

#if TOLV_QT_MULTIMEDIA
#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#endif

namespace {

QString& arquivoDeTeste()
{
    static QString a;
    return a;
}

bool& semCameras()
{
    static bool s = false;
    return s;
}

// The still picture of a file, always the same frame.
class FonteArquivo : public FonteCamera {
public:
    explicit FonteArquivo(QString arquivo) : arquivo_(std::move(arquivo)) {}
    bool conectar(int dispositivo) override
    {
        if (dispositivo != 0)
            return false;
        imagem_ = QImage(arquivo_);
        return !imagem_.isNull();
    }
    void desconectar() override { imagem_ = QImage(); }
    QString nome() const override { return QStringLiteral("Imagem: ") + QFileInfo(arquivo_).fileName(); }
    QImage quadro() const override { return imagem_; }
    QStringList formatos() const override
    {
        if (imagem_.isNull())
            return {};
        return {QStringLiteral("%1x%2 RGB").arg(imagem_.width()).arg(imagem_.height())};
    }
    bool iniciarGravacao(const QString&) override { return false; }
    void pararGravacao() override {}

private:
    QString arquivo_;
    QImage imagem_;
};

#if TOLV_QT_MULTIMEDIA
// The machine's camera: its frames reach a video sink, whose latest frame is the one grabbed; video
// goes through the media recorder.
class FonteQt : public FonteCamera {
public:
    bool conectar(int dispositivo) override
    {
        const QList<QCameraDevice> cams = QMediaDevices::videoInputs();
        if (dispositivo < 0 || dispositivo >= cams.size())
            return false;
        device_ = cams.at(dispositivo);
        camera_ = std::make_unique<QCamera>(device_);
        sessao_ = std::make_unique<QMediaCaptureSession>();
        sink_ = std::make_unique<QVideoSink>();
        captura_ = std::make_unique<QImageCapture>();
        gravador_ = std::make_unique<QMediaRecorder>();
        sessao_->setCamera(camera_.get());
        sessao_->setVideoSink(sink_.get());
        sessao_->setImageCapture(captura_.get());
        sessao_->setRecorder(gravador_.get());
        QObject::connect(sink_.get(), &QVideoSink::videoFrameChanged, sink_.get(), [this](const QVideoFrame& f) {
            ultimo_ = f.toImage();
            if (aoQuadro)
                aoQuadro(ultimo_);
        });
        camera_->start();
        return camera_->error() == QCamera::NoError;
    }
    void desconectar() override
    {
        if (gravador_)
            gravador_->stop();
        if (camera_)
            camera_->stop();
        gravador_.reset();
        captura_.reset();
        sessao_.reset();
        sink_.reset();
        camera_.reset();
    }
    QString nome() const override { return device_.description(); }
    QImage quadro() const override { return ultimo_; }
    QStringList formatos() const override
    {
        QStringList l;
        for (const QCameraFormat& f : device_.videoFormats())
            l << QStringLiteral("%1x%2 %3 fps")
                     .arg(f.resolution().width())
                     .arg(f.resolution().height())
                     .arg(f.maxFrameRate());
        return l;
    }
    bool iniciarGravacao(const QString& arquivo) override
    {
        if (!gravador_)
            return false;
        gravador_->setOutputLocation(QUrl::fromLocalFile(arquivo));
        gravador_->record();
        return gravador_->error() == QMediaRecorder::NoError;
    }
    void pararGravacao() override
    {
        if (gravador_)
            gravador_->stop();
    }

private:
    QCameraDevice device_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QMediaCaptureSession> sessao_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QImageCapture> captura_;
    std::unique_ptr<QMediaRecorder> gravador_;
    QImage ultimo_;
};
#endif

} // namespace

QString arquivoImagemWebcam()
{
    if (!arquivoDeTeste().isEmpty())
        return arquivoDeTeste();
    const QString configurado = LerIni(QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini"), QStringLiteral("Webcam"),
                                       QStringLiteral("ImagemArquivo"))
                                    .trimmed();
    // A Windows path of the installation is mapped as every other; a local path stands as written.
    if (configurado.size() >= 2 && configurado.at(1) == QLatin1Char(':'))
        return paths::map(configurado);
    return configurado;
}

void definirArquivoImagemWebcam(const QString& arquivo)
{
    arquivoDeTeste() = arquivo;
}

void ignorarCamerasDoSistema(bool ignorar)
{
    semCameras() = ignorar;
}

std::unique_ptr<FonteCamera> criarFonteCamera()
{
#if TOLV_QT_MULTIMEDIA
    if (!semCameras() && !QMediaDevices::videoInputs().isEmpty())
        return std::make_unique<FonteQt>();
#endif
    const QString arquivo = arquivoImagemWebcam();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isReadable())
        return nullptr;
    return std::make_unique<FonteArquivo>(arquivo);
}
