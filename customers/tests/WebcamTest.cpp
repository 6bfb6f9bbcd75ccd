// The webcam component and "Captura Cam" against the picture-file source: activation, the frame's
// bitmap bytes, each failure and its message, the capture time limit on the program's clock.

#include "Fixture.h"
#include "core/Relogio.h"
#include "customers/screens/T_frmCaptura.h"
#include "customers/screens/TCamera.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

using namespace testkit;

namespace webcam_teste {

// A camera with nothing to choose: no formats.
class FonteSemFormatos : public FonteCamera {
public:
    bool conectar(int) override { return true; }
    void desconectar() override {}
    QString nome() const override { return QStringLiteral("Sem formatos"); }
    QImage quadro() const override { return QImage(8, 8, QImage::Format_RGB32); }
    QStringList formatos() const override { return {}; }
    int formatoAtual() const override { return -1; }
    bool escolherFormato(int) override { return false; }
    bool iniciarGravacao(const QString&) override { return false; }
    void pararGravacao() override {}
};

class Webcam : public ::testing::Test {
protected:
    void SetUp() override
    {
        ignorarCamerasDoSistema(true);
        relogio::setIntervalosParados(true);
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor(10, 200, 30));
        img.setPixelColor(0, 0, QColor(255, 0, 0));
        ASSERT_TRUE(img.save(imagem(), "PNG"));
        definirArquivoImagemWebcam(imagem());
    }
    void TearDown() override
    {
        definirArquivoImagemWebcam(QString());
        relogio::setIntervalosParados(false);
    }
    QString imagem() const { return pasta.filePath(QStringLiteral("camera.png")); }
    QTemporaryDir pasta;
};

TEST_F(Webcam, CapturaGravaOQuadroComoBitmap)
{
    QWidget dono;
    TCamera cam(&dono);
    EXPECT_EQ(TCamera::atual(), &cam);
    EXPECT_EQ(cam.FichierImage(), QStringLiteral("Imagen.bmp"));
    EXPECT_EQ(cam.FramesPreview(), 15);
    QSignalSpy quadros(&cam, &TCamera::OnFrame);
    cam.setActif(true);
    EXPECT_TRUE(cam.Actif());
    EXPECT_EQ(cam.nomeDriver(), QStringLiteral("Imagem: camera.png"));
    EXPECT_EQ(cam.formatos(), (QStringList{QStringLiteral("64x48 RGB"), QStringLiteral("32x24 RGB"),
                                           QStringLiteral("16x12 RGB")}));
    aguardar();
    EXPECT_GE(quadros.count(), 1);

    const QString bmp = pasta.filePath(QStringLiteral("f"));
    cam.setFichierImage(bmp);
    cam.CaptureImageDisque();
    QFile f(bmp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A Windows bitmap: "BM", its size in the header, 64 x 48 pixels.
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 2), quint32(bytes.size()));
    const QImage lido = QImage::fromData(bytes, "BMP");
    EXPECT_EQ(lido.size(), QSize(64, 48));
    EXPECT_EQ(lido.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(lido.pixelColor(5, 5), QColor(10, 200, 30));

    // With Overlay no notices arrive.
    cam.setOverlay(true);
    aguardar();
    const int antes = quadros.count();
    aguardar();
    EXPECT_EQ(quadros.count(), antes);

    cam.setActif(false);
    EXPECT_FALSE(cam.Actif());
    // Inactive: nothing is written.
    QFile::remove(bmp);
    cam.CaptureImageDisque();
    EXPECT_FALSE(QFile::exists(bmp));
}

TEST_F(Webcam, FalhasERecusas)
{
    EXPECT_THROW(TCamera(nullptr), ErroCamera);
    QWidget dono;
    TCamera cam(&dono);
    // The periods divide by the frame rates: zero is refused, the old value stays.
    EXPECT_THROW(cam.setFramesPreview(0), ErroCamera);
    EXPECT_THROW(cam.setFramesCaptura(0), ErroCamera);
    EXPECT_EQ(cam.FramesPreview(), 15);
    EXPECT_EQ(cam.FramesCaptura(), 15);
    cam.setActif(true);
    struct Caso {
        std::function<void()> acao;
        const char* texto;
    };
    for (const Caso& k : {Caso{[&] { cam.SelectDisplay(); }, "Pas bon display !"},
                          Caso{[&] { cam.SelectConfig(); }, "Pas bon !"}}) {
        try {
            k.acao();
            ADD_FAILURE() << k.texto;
        } catch (const ErroCamera& e) {
            EXPECT_STREQ(e.what(), k.texto);
        }
    }
    // Another device index than the picture's: activation fails, Actif stays true.
    cam.setActif(false);
    cam.setlmageDevice(1);
    EXPECT_THROW(cam.setActif(true), ErroCamera);
    EXPECT_TRUE(cam.Actif());
    // No picture file either: nothing to activate.
    definirArquivoImagemWebcam(pasta.filePath(QStringLiteral("nao-existe.png")));
    cam.setlmageDevice(0);
    EXPECT_THROW(cam.setActif(true), ErroCamera);
}

TEST_F(Webcam, CapturaDeVideoParaNoLimiteDeTempo)
{
    Responder r;
    QWidget dono;
    TCamera cam(&dono);
    QSignalSpy status(&cam, &TCamera::OnStatus);
    cam.setActif(true);
    cam.setTiempoActivado(true);
    cam.setSecondes(10);
    cam.CaptureVideoDisque();
    // The picture file records no video: the driver's name and the component's own text.
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Imagem: camera.png: Error en capFileSetCaptureFile")});
    EXPECT_TRUE(cam.Grabando());
    aguardar();
    EXPECT_FALSE(cam.Grabando());
    ASSERT_EQ(status.count(), 2);
    EXPECT_EQ(status.at(0).at(0).toInt(), 300);
    EXPECT_EQ(status.at(1).at(0).toInt(), 301);
}

TEST_F(Webcam, DialogoSemCameraAvisaEDesabilitaCaptura)
{
    definirArquivoImagemWebcam(pasta.filePath(QStringLiteral("nao-existe.png")));
    Responder r;
    T_frmCaptura f;
    mostrar(f);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Ocorreu um erro ao tentar ativar a Webcam.\rCertifique-se de que a "
                                                    "câmera esteja conctacda e corretamente configurada.")});
    EXPECT_EQ(r.messages().at(0).tipo, QLatin1Char('C'));
    EXPECT_FALSE(f.btCapturar->isEnabled());
    EXPECT_EQ(nomeFocado(), QStringLiteral("btCancelar"));
}

TEST_F(Webcam, DialogoComImagemMostraOArquivoNoTitulo)
{
    Responder r;
    T_frmCaptura f;
    f.camCamera->setFichierImage(QStringLiteral("f"));
    mostrar(f);
    EXPECT_TRUE(r.texts().isEmpty());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Captura Cam f"));
    EXPECT_TRUE(f.btCapturar->isEnabled());
    EXPECT_TRUE(f.camCamera->Actif());
    clicar(f.btCapturar);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

// "Formato de vídeo" lists the camera's formats with the current one chosen; Down and Enter take the
// next, and the frames come in it from then on; Esc keeps the format. A camera with no format to choose
// fails with "Pas bon format !".
TEST_F(Webcam, FormatoEscolhidoValeParaOsQuadros)
{
    QWidget dono;
    TCamera cam(&dono);
    cam.setActif(true);
    const QString bmp = pasta.filePath(QStringLiteral("f"));
    cam.setFichierImage(bmp);
    const auto tamanhoCapturado = [&] {
        cam.CaptureImageDisque();
        return QImage(bmp, "BMP").size();
    };
    EXPECT_EQ(tamanhoCapturado(), QSize(64, 48));
    struct Caso {
        int tecla;
        int atualAntes;
        QSize depois;
    };
    for (const Caso& c : {Caso{Qt::Key_Return, 0, QSize(32, 24)}, Caso{Qt::Key_Escape, 1, QSize(32, 24)}}) {
        Responder r;
        int atual = -1;
        r.onDialog([&](QDialog& d) {
            mostrar(d);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Formato de vídeo"));
            EXPECT_EQ(nomeFocado(), QStringLiteral("lstFormatos"));
            atual = d.findChild<QListWidget*>(QStringLiteral("lstFormatos"))->currentRow();
            tecla(Qt::Key_Down);
            tecla(c.tecla);
            return d.result();
        });
        cam.SelectFormat();
        EXPECT_EQ(atual, c.atualAntes);
        EXPECT_EQ(tamanhoCapturado(), c.depois);
    }
    definirFonteCameraDeTeste([] { return std::make_unique<FonteSemFormatos>(); });
    TCamera outra(&dono);
    outra.setActif(true);
    try {
        outra.SelectFormat();
        ADD_FAILURE() << "Pas bon format !";
    } catch (const ErroCamera& e) {
        EXPECT_STREQ(e.what(), "Pas bon format !");
    }
    definirFonteCameraDeTeste(nullptr);
}

} // namespace webcam_teste
