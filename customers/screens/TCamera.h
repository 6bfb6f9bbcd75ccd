#pragma once
// The webcam component: a panel that shows the camera's live picture and grabs a frame to a bitmap
// file, copies it to the clipboard, or records video. Its picture comes from a FonteCamera (the
// machine's camera, or the picture file of the setting). One camera works at a time in the program:
// creating one makes it the current camera, the one the source's notices reach.
//
//   TCamera* cam = new TCamera(painel);
//   cam->setFichierImage(pasta + "/f");
//   cam->setActif(true);          // throws ErroCamera when there is no camera
//   cam->CaptureImageDisque();    // the frame as a BMP file named FichierImage

#include "customers/screens/FonteCamera.h"

#include <QFrame>
#include <QImage>
#include <memory>
#include <stdexcept>

class QTimer;

class ErroCamera : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCamera : public QFrame {
    Q_OBJECT
public:
    // The owner must be a window's control: a camera without one throws ErroCamera.
    explicit TCamera(QWidget* owner);
    ~TCamera() override;

    static TCamera* atual();

    bool Actif() const { return actif_; }
    // True connects and starts the picture (throws ErroCamera on failure; Actif stays true); false stops
    // and disconnects.
    void setActif(bool actif);
    QString FichierVideo() const { return fichierVideo_; }
    void setFichierVideo(const QString& f) { fichierVideo_ = f; }
    QString FichierImage() const { return fichierImage_; }
    void setFichierImage(const QString& f) { fichierImage_ = f; }
    bool Overlay() const { return overlay_; }
    void setOverlay(bool o);
    int FramesPreview() const { return framesPreview_; }
    void setFramesPreview(int n);
    int FramesCaptura() const { return framesCaptura_; }
    void setFramesCaptura(int n);
    bool HiloAparte() const { return hiloAparte_; }
    void setHiloAparte(bool b) { hiloAparte_ = b; }
    bool StrechView() const { return strechView_; }
    void setStrechView(bool b);
    bool TiempoActivado() const { return tiempoActivado_; }
    void setTiempoActivado(bool b) { tiempoActivado_ = b; }
    int Secondes() const { return secondes_; }
    void setSecondes(int s) { secondes_ = s; }
    int lmageDevice() const { return device_; }
    void setlmageDevice(int d) { device_ = d; }
    bool Grabando() const { return grabando_; }
    QString nomeDriver() const { return driverNome_; }

    // The frame now shown, saved as a BMP named FichierImage (nothing while inactive). Throws ErroCamera
    // when the file cannot be written.
    void CaptureImageDisque();
    // The frame now shown, to the clipboard.
    void GrabarImagenPortaPapeles();
    // Video to FichierVideo; a source that cannot record says so (the driver's name and
    // ": Error en capFileSetCaptureFile") and the capture still runs, without a file.
    void CaptureVideoDisque();
    // Capture without a file: the frames reach OnVideoStream.
    void CaptureVideoSansDisque();
    void StopVideo();
    // The formats the camera offers; SelectFormat lists them for the operator, the current one chosen,
    // and the frames come in the one he confirms. A camera with no format to choose fails with "Pas bon
    // format !"; the dialogs of the other settings have no counterpart here and fail with their texts.
    QStringList formatos() const;
    void SelectFormat();
    void SelectDisplay();
    void SelectConfig();
    void SelectCompress();

signals:
    void OnFrame(const QImage& quadro);
    void OnVideoStream(const QImage& quadro);
    void OnWaveStream();
    void OnError(int id, const QString& texto);
    void OnStatus(int id, const QString& texto);
    void OnControl(int estado);
    void OnYield();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Activer();
    void Desactiver();
    void DemarrerPreview();
    void tique();
    void iniciarCaptura(bool comArquivo);
    void terminarCaptura();

    bool actif_ = false;
    QString fichierVideo_ = QStringLiteral("Video.avi");
    QString fichierImage_ = QStringLiteral("Imagen.bmp");
    bool overlay_ = false;
    int framesPreview_ = 15;
    int framesCaptura_ = 15;
    bool hiloAparte_ = true;
    bool strechView_ = true;
    bool tiempoActivado_ = false;
    int secondes_ = 0;
    int device_ = 0;
    bool grabando_ = false;
    QString driverNome_ = QStringLiteral("No hay driver");
    std::unique_ptr<FonteCamera> fonte_;
    QImage quadro_;
    QTimer* preview_;
    QTimer* limite_;
};
