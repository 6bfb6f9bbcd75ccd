#pragma once
// The price check page ("ConsultaPrecos"): a product code or a barcode under the reader shows the
// product's description, unit and price and, when the branch wants it, its package unit and
// wholesale price. Esc closes it. The mouse pointer is hidden while it is open.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pos {
// The product of a typed code: by codigo below ten characters (also as a barcode), by codigobarras
// from ten on or when forced; the first row of any branch. Empty when nothing matches.
DataSet consultarPreco(const QString& codigo, bool forcarBarras);
} // namespace pos

class T_FrmConsultaPrecos : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmConsultaPrecos(QWidget* owner = nullptr);
    ~T_FrmConsultaPrecos() override;

    QLabel* Label7;
    QLabel* Label9;
    QLineEdit* Edit4;
    QLabel* Label1;
    QLabel* lbl1;
    QLabel* txtPreco;
    QLabel* lbl2;
    QLabel* txtPrecoAtacado;
    QCheckBox* chkbarra;

    void Edit4Enter();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool cursorEscondido_ = false;
};

extern T_FrmConsultaPrecos* _FrmConsultaPrecos;
