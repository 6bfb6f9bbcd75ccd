#pragma once
// "Veículos": the vehicles of one carrier (register, edit, delete) and the vehicle edit form
// T_frmVeicCad ("Cadastro Veículos"), which saves without checks; the plate is stored without hyphens.
//
//   T_frmveiculos f(this); f.idTransp = inc; f.lblTransp->setText(fantasia); f.showModal();

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSetModel;

class T_frmveiculos : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmveiculos(QWidget* parent = nullptr);

    qint64 idTransp = 0;
    DataSet cdsVeic;
    QLabel* lblTransp;
    QTableView* DBGrid1;
    QPushButton *btIncluir, *btAlterar, *btExcluir, *btsair;

    void FormShow();
    void btIncluirClick();
    void btAlterarClick();
    void btExcluirClick();
    int linhaAtual() const;

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    DataSetModel* modelo_;
};

class T_frmVeicCad : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmVeicCad(QWidget* parent = nullptr);

    QString acao = QStringLiteral("cadastro");
    qint64 idTransp = 0;
    qint64 inc = 0; // the vehicle edited

    QLabel* lblTransp;
    QLineEdit *txtVeic, *txtPlaca, *txtMoto, *capkg, *capm3, *consumo, *txtANTT, *txtMarca;
    QComboBox *cboComb, *TxtEstado;
    QPushButton *BitConfirmar, *Cancelar;

    void txtPlacaExit();
    bool TxtEstadoExit();
    void BitConfirmarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
