#pragma once
// "Mapa Resumo ECF": the Z reductions (60M) of a month, of one printer or of all, with the positive
// totalisers (60A) of the reduction under the cursor; a reduction typed by hand may be deleted, and
// new ones typed (T_frmDigitacao60m60a). Opened modally from the fiscal-printer menu.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;

class T_frmmapaResumoECF : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmmapaResumoECF(QWidget* parent = nullptr);

    QComboBox* cboMes;
    QSpinBox* txtAno;
    QLineEdit* txtnr;
    QPushButton* btMostrar;
    QTableView* DBGrid1;
    QTabWidget* PageControl1;
    QTableView* DBGrid2;
    QPushButton* btFechar;
    QPushButton* btDigitar;
    QPushButton* btExcluir;

    // The listed reductions and the totalisers of the current one.
    DataSet cds60m;
    DataSet cds60a;

    void FormShow();
    void btMostrarClick();
    void mostrarTotalizadores();
    void DBGrid1DblClick();
    void btExcluirClick();
    void btDigitarClick();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void erro(const QString& texto);
    DataSetModel* modelo60m_;
    DataSetModel* modelo60a_;
};
