#pragma once
// "Relatório de Inadimplência": credit generated, received, overdue and receivable in a purchase
// period, renegotiations, and the delinquency percentage, in a small grid and printed on one page.
// "&Processar inadimplência" needs the right relinadimplencia (disabled without it, no message).

#include "analysis/Inadimplencia.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

class T_frminadimplencia : public ui::Form {
    Q_OBJECT
public:
    explicit T_frminadimplencia(QWidget* parent = nullptr);

    QDateEdit *datainicial, *datafinal;
    QComboBox *cboFilial, *cboclasse, *cbovendedor, *cboOperador;
    QCheckBox* chkdetalhado;
    QTableWidget* StringGrid1;
    QLabel* lblpercentual;
    QWidget* PainelEspera;
    QLabel* lblEspera;
    QProgressBar* ProgressBar1;
    QPushButton *btcalc, *btImprimir, *btsair;

    const gerencial::Inadimplencia& resultado() const { return r_; }
    void btcalcClick();
    void btImprimirClick();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    gerencial::Inadimplencia r_;
    gerencial::FiltrosInadimplencia calculados_;
    QString filialTexto_;
};
