#pragma once
// The authorisation prompt of a nozzle waiting for release (not modal): "&Sim" asks for confirmation
// and authorises one fuelling at the controller; "&Não " closes it.

#include "platform/ui/Form.h"

namespace bombas {
class Controlador;
}
class QLabel;
class QLineEdit;
class QPushButton;

class T_FrmAutoriza : public ui::Form {
    Q_OBJECT
public:
    T_FrmAutoriza(QWidget* parent, bombas::Controlador& ctl, const QString& canal, int indice);

    QLabel* lblTexto;
    QLineEdit* txtNrBico;
    QLineEdit* txtIndice; // hidden
    QPushButton* btnSim;
    QPushButton* btnNao;

    void btnSimClick();

protected:
    void changeEvent(QEvent* e) override;

private:
    bombas::Controlador& ctl_;
};
