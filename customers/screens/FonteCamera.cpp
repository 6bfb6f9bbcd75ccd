/*
 * Picks and implements the source of the webcam picture. criarFonteCamera() tries a test source,
 * then the machine's camera, then a picture file, and the caller connects the source it receives.
 * The picture file answers from an image read at connection and scaled on demand, while the camera
 * pushes frames through a sink that keeps the latest one. The test settings are static values of
 * the process, so they hold until they are set again.
 */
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

// The static lives inside the function, so it is built at first use and does not depend on the
// start-up order of other files; the two functions below do the same.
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

std::function<std::unique_ptr<FonteCamera>()>& fonteDeTeste()
{
    static std::function<std::unique_ptr<FonteCamera>()> f;
    return f;
}

// The still picture of a file, always the same frame, in its own size or scaled down to a half or a
// quarter of it.
class FonteArquivo : public FonteCamera {
public:
    explicit FonteArquivo(QString arquivo) : arquivo_(std::move(arquivo)) {}
    bool conectar(int dispositivo) override
    {
        // A picture file counts as a single device, number 0.
        if (dispositivo != 0)
            return false;
        // The file is read here once, so a change to it shows only after another conectar(). The
        // format goes back to full size, and a file that does not decode as an image gives false.
        imagem_ = QImage(arquivo_);
        formato_ = 0;
        return !imagem_.isNull();
    }
    void desconectar() override { imagem_ = QImage(); }
    QString nome() const override { return QStringLiteral("Imagem: ") + QFileInfo(arquivo_).fileName(); }
    QImage quadro() const override
    {
        // Without an image both sizes are 0x0, so the null image is returned and nothing is
        // scaled.
        const QSize t = tamanho(formato_);
        return t == imagem_.size() ? imagem_ : imagem_.scaled(t, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QStringList formatos() const override
    {
        QStringList l;
        for (int i = 0; i < quantidadeFormatos(); ++i)
            l << QStringLiteral("%1x%2 RGB").arg(tamanho(i).width()).arg(tamanho(i).height());
        return l;
    }
    int formatoAtual() const override { return imagem_.isNull() ? -1 : formato_; }
    bool escolherFormato(int indice) override
    {
        if (indice < 0 || indice >= quantidadeFormatos())
            return false;
        formato_ = indice;
        return true;
    }
    bool iniciarGravacao(const QString&) override { return false; }
    void pararGravacao() override {}

private:
    // Index 0, 1 or 2 divides by 1, 2 or 4: 640x480 gives 640x480, 320x240 and 160x120. QSize
    // rounds the result to the nearest whole number.
    QSize tamanho(int indice) const { return imagem_.size() / (1 << indice); }
    int quantidadeFormatos() const
    {
        int n = 0;
        // Stops at the first size that has no pixels left. A picture 1 pixel high has two formats,
        // as a half rounds up to 1 and a quarter down to 0.
        while (n < 3 && !imagem_.isNull() && !tamanho(n).isEmpty())
            ++n;
        return n;
    }
    QString arquivo_;
    QImage imagem_;
    int formato_ = 0;
};

#if TOLV_QT_MULTIMEDIA
// The machine's camera: its frames reach a video sink, whose latest frame is the one grabbed; video
// goes through the media recorder.
class FonteQt : public FonteCamera {
public:
    bool conectar(int dispositivo) override
    {
        // The list is asked for again at each connection, because cameras may have been plugged in
        // or removed since the source was created.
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
        // The sink is also the context object, so the connection ends with it. The frame is stored
        // before aoQuadro is called, so a quadro() made inside the callback gives that same frame.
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
        // Recording is stopped while the camera still runs and the session still joins them. The
        // session then goes before the sink and the camera it points to. The null tests allow a
        // call before conectar() or a second one in a row.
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
    int formatoAtual() const override
    {
        // Also -1 when the camera's current format is not one of those listed.
        return camera_ ? int(device_.videoFormats().indexOf(camera_->cameraFormat())) : -1;
    }
    bool escolherFormato(int indice) override
    {
        const QList<QCameraFormat> lista = device_.videoFormats();
        if (!camera_ || indice < 0 || indice >= lista.size())
            return false;
        camera_->setCameraFormat(lista.at(indice));
        // setCameraFormat() returns nothing, so the format is read back to learn whether the
        // camera took it.
        return camera_->cameraFormat() == lista.at(indice);
    }
    QStringList formatos() const override
    {
        QStringList l;
        // Keeps the order of videoFormats(), since an index into this list is what
        // escolherFormato() receives and formatoAtual() returns.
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
    // Members are destroyed in reverse order, so without a desconectar() the recorder and the
    // image capture still go before the session, and the camera goes last.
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

void definirFonteCameraDeTeste(std::function<std::unique_ptr<FonteCamera>()> criar)
{
    fonteDeTeste() = std::move(criar);
}

std::unique_ptr<FonteCamera> criarFonteCamera()
{
    // The test source comes before everything else, and a null result from it is handed on as it
    // is.
    if (fonteDeTeste())
        return fonteDeTeste()();
#if TOLV_QT_MULTIMEDIA
    // The choice rests on a camera being listed, not on its working: if conectar() fails later,
    // the picture file is not tried in its place.
    if (!semCameras() && !QMediaDevices::videoInputs().isEmpty())
        return std::make_unique<FonteQt>();
#endif
    const QString arquivo = arquivoImagemWebcam();
    // Only reading rights are tested here; whether the file holds a picture shows in conectar().
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isReadable())
        return nullptr;
    return std::make_unique<FonteArquivo>(arquivo);
}
