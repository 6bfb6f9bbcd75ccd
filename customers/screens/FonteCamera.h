#pragma once
// Where the webcam component's picture comes from: one interface, two sources. The camera of the
// machine through Qt Multimedia when one is listed, or a still picture from a file (the setting
// [Webcam] ImagemArquivo of tolv.ini), shown live and grabbed as the frame, for machines without a
// camera and for tests.

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class FonteCamera {
public:
    virtual ~FonteCamera() = default;
    // Connects to the device (index); false when it cannot be used.
    virtual bool conectar(int dispositivo) = 0;
    virtual void desconectar() = 0;
    virtual QString nome() const = 0;
    // The picture now shown (a null image before the first frame).
    virtual QImage quadro() const = 0;
    // The picture formats the device offers ("640x480 ..."); none when it has no format to choose.
    virtual QStringList formatos() const = 0;
    // The format the frames come in (an index of formatos(), -1 when unknown), and the choice of
    // another: false when the device refuses it.
    virtual int formatoAtual() const = 0;
    virtual bool escolherFormato(int indice) = 0;
    // Video to a file; false when the source cannot record.
    virtual bool iniciarGravacao(const QString& arquivo) = 0;
    virtual void pararGravacao() = 0;
    // Called with each new frame the source delivers by itself (the camera); the picture file has none.
    std::function<void(const QImage&)> aoQuadro;
};

// The picture file named by the setting; empty when none is set.
QString arquivoImagemWebcam();
// Tests: the picture file, whatever the setting says (empty: the setting again).
void definirArquivoImagemWebcam(const QString& arquivo);
// Tests: pretend the machine lists no camera.
void ignorarCamerasDoSistema(bool ignorar);
// Tests: the source every activation takes, whatever the machine has (empty: the machine's again).
void definirFonteCameraDeTeste(std::function<std::unique_ptr<FonteCamera>()> criar);

// The source for a new activation: the machine's camera when one is listed, else the picture file when
// it is set and readable (offered in its own size, half and a quarter of it), else none.
std::unique_ptr<FonteCamera> criarFonteCamera();
