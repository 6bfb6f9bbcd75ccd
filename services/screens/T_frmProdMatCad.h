#pragma once
// "Cadastro de Produto Matéria Prima" (T_frmProdMatCad): a new raw material of the list's branch, its
// code proposed as the register's next number and padded to five digits on leaving; a code the branch
// already holds is refused and the next one proposed. "Alteração de Produto Matéria Prima"
// (T_frmProdMatAlt): description, unit and cost of the list's current row; quantity only by a
// correction.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ConferenciaCampos;
}

class T_frmProdMatCad : public ui::Form {
    Q_OBJECT
public:
    T_frmProdMatCad(const QString& filial, QWidget* parent = nullptr);

    QLineEdit *txtcodigo, *txtdescricao, *txtquantidade, *txtcusto, *txtcustototal;
    QComboBox* cbounidade;
    QPushButton *btcadastrar, *btsair;

    void btcadastrarClick();
    // The proposed code: the next number, "" on show when the register holds none.
    void PegarProximoCodigo(bool aoEntrar);

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recalcular();
    QString filial_;
    ui::ConferenciaCampos* conferencias_;
};

class T_frmProdMatAlt : public ui::Form {
    Q_OBJECT
public:
    T_frmProdMatAlt(const DataSet& materia, QWidget* parent = nullptr);

    QLineEdit *txtcodigo, *txtdescricao, *txtquantidade, *txtcusto, *txtcustototal;
    QComboBox* cbounidade;
    QPushButton *btalterar, *btsair;

    void btalterarClick();

protected:
    void primeiraExibicao() override;

private:
    void recalcular();
    DataSet materia_;
};

// The fields of both forms: total = quantity x cost, 0 when either is not a number.
QString totalDigitado(const QString& quantidade, const QString& custo);
