#pragma once
// "Lançamento de Bônus ": moves a recorded document's loyalty value to the card of the customer chosen
// in "Cliente:" (by name, or in the customer picker).

#include "customers/Bonus.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class T_FrmLancarBonus : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmLancarBonus(int documento, QWidget* parent = nullptr);

    QLabel* lblSituacao;
    QLineEdit* txtCliente; // "Cliente:"
    QPushButton* btProcurar;
    QPushButton* btLancar;   // "&Lancar"
    QPushButton* btCancelar; // "&Cancelar"
    QString mensagem;

    void txtClienteExit();
    void btProcurarClick();
    void btLancarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void escolher();
    void aviso(const QString& texto, QChar tipo);
    clientes::DocumentoBonus doc_;
    DataSet cliente_;
};

namespace clientes {
void abrirLancarBonus(QWidget* dono, int documento);
}
