// "Webcam...": the customer's photo taken with the webcam. The working files "f", "f.bmp" and "f.jpg"
// live in the workstation's own folder under the installation folder, never in the current folder.
#include "core/Sessao.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "customers/screens/T_frmCaptura.h"
#include "platform/files/Paths.h"
#include "platform/ui/ErroAplicacao.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>

namespace {

QString pastaWebcam()
{
    QString estacao = sessaoAtual().estacao;
    // Keeps letters, digits, "_" and "-", so the name is always a single folder: "CAIXA 01"
    // becomes "CAIXA01". Names that differ only in removed characters share a folder.
    estacao.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")));
    if (estacao.isEmpty())
        estacao = QStringLiteral("estacao");
    const QString pasta = paths::home() + QStringLiteral("/webcam/") + estacao;
    // Creates missing parent folders too, and does nothing when the folder is already there.
    QDir().mkpath(pasta);
    return pasta;
}

} // namespace

// The dialog stays alive until the end of the method because its camera component takes the
// picture after the operator has accepted.
void T_FrmCadClientes::SpeedButton9Click()
{
    const QString pasta = pastaWebcam();
    const QString f = pasta + QStringLiteral("/f");
    const QString bmp = f + QStringLiteral(".bmp");
    T_frmCaptura captura(this);
    captura.camCamera->setFichierImage(f);
    if (captura.showModal() != QDialog::Accepted)
        return;
    try {
        // An old capture must go first: if the camera then writes nothing, the rename fails
        // instead of passing off the earlier photo as the new one.
        QFile::remove(f);
        captura.camCamera->CaptureImageDisque();
        // QFile::rename does not overwrite an existing file.
        QFile::remove(bmp);
        if (!QFile::rename(f, bmp))
            throw std::runtime_error("não foi possível renomear a imagem da webcam");
        const QString jpg = ConverterFotoWebcam(bmp);
        QPixmap px(jpg);
        // Fits the picture inside the box and keeps its proportions: 640x480 becomes 160x120.
        imgFoto->setPixmap(px.scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // Set last, so a failed capture or conversion leaves the earlier path in place.
        caminhoImg = jpg;
    } catch (const std::exception& e) {
        ui::mostrarErroAplicacao(QString::fromUtf8(e.what()));
    }
}

// Writes the picture as JPEG beside the bitmap and returns the new path; it throws on failure, and
// the caller shows the message. The name must end in lower-case ".bmp": otherwise both paths would
// be equal and the closing remove would delete the result.
QString T_FrmCadClientes::ConverterFotoWebcam(const QString& bmp)
{
    QImage imagem(bmp);
    if (imagem.isNull())
        throw std::runtime_error(("imagem inválida: " + bmp).toStdString());
    QString jpg = bmp;
    jpg.replace(QRegularExpression(QStringLiteral("\\.bmp$")), QStringLiteral(".jpg"));
    if (!imagem.save(jpg, "JPEG"))
        throw std::runtime_error(("não foi possível gravar " + jpg).toStdString());
    QFile::remove(bmp);
    return jpg;
}
