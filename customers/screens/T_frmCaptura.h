#pragma once
// "Captura Cam": the webcam's live picture and the button that takes it. The caller sets
// camCamera->FichierImage, shows the dialog modally and, on OK, grabs the frame with
// camCamera->CaptureImageDisque() while the dialog still exists.

#include "customers/screens/TCamera.h"
#include "platform/ui/Form.h"

class QPushButton;

class T_frmCaptura : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmCaptura(QWidget* parent = nullptr);
    ~T_frmCaptura() override;

    TCamera* camCamera;
    QPushButton* btCapturar; // "&Capturar imagem"
    QPushButton* btCancelar; // "Canc&elar"

protected:
    void primeiraExibicao() override;
};
