#pragma once
// "Sugestão de Compras" (title "Assistente de Relatório de Compras"): the filters of the purchase
// suggestion; "&Confirmar" runs it and shows the result (T_Frmsugestao2), and stays for another query.
// "Resultado da sugestão de Compras" (T_Frmsugestao2): the rows with the view choice, the printout, and a
// double-click that closes it leaving the row chosen (the purchase order takes its code).

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace ui {
class ConferenciaCampos;
}

class T_FrmSugestao : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmSugestao(QWidget* parent = nullptr);

    QComboBox *cboFilial, *txtfornecedor, *EditGrupo, *Editsubgrupo, *TxtFabricante;
    QLineEdit *txtcodigo, *Edit1, *Edit2, *Edit3;
    QPushButton *SpeedButton1, *SpeedButton5, *BitBtn3, *BitBtn1;
    QCheckBox* chkMarcados;
    QDateEdit* data;
    QSpinBox* Rxmes;
    QLabel* lblVendas; // which sales the suggestion reads

    // The code of the product chosen in the last result (empty when none was chosen).
    QString codigoEscolhido;

    void BitBtn3Click();

private:
    void mostrarVendasLidas();
    ui::ConferenciaCampos* conferencias_;
};

class T_Frmsugestao2 : public ui::Form {
    Q_OBJECT
public:
    T_Frmsugestao2(const DataSet& resultado, QWidget* parent = nullptr);

    QLabel *lblFornecedor, *lblFabricante, *lblQtdDias, *lblMedia, *lblStatus;
    QLabel* lblVendas; // which sales were read; why nothing is listed when the result is empty
    QTableView* DBGrid1;
    QRadioButton *rbPedido, *rbExcesso, *rbTodos;
    QPushButton *BitBtn2, *btFechar;

    // The rows shown under the view choice.
    const DataSet& mostradas() const { return mostradas_; }
    // The code of the row chosen by a double-click; empty when the form was closed otherwise.
    QString codigoEscolhido;

    void filtrar();
    void BitBtn2Click();

private:
    DataSet resultado_, mostradas_;
    DataSetModel* modelo_;
};
