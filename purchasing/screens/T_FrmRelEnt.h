#pragma once
// "Relatório Entrada de produtos": the posted entry items of a period with their filters, the cost and
// price totals of the rows listed, and the printout of the list.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "purchasing/RelatorioEntradas.h"

class DataSetModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class T_FrmRelEnt : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmRelEnt(QWidget* parent = nullptr);

    QDateEdit *DataInicial, *DataFinal;
    QRadioButton *Radiodata, *Radiodataemissao;
    QComboBox *cboFilial, *TxtFornecedor, *cboGrupo, *cboSubGrupo, *txtcfopNota, *txtcfopEnt, *cboNF;
    QPushButton* btProcuraForn;
    QLineEdit* txtnf;
    QCheckBox* chkproducao;
    QPushButton *btok, *btImprimir, *btFechar;
    QLineEdit *txtcusto, *txtcustocalc, *txtpreco, *txtcustomedio, *txtQtdItens;
    QTableView* DBGrid1;

    const DataSet& itens() const { return itens_; }
    // The filter as the controls hold it.
    relatorio_entradas::Filtro filtro() const;

    void btokClick();
    void btImprimirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void primeiraExibicao() override;

private:
    void encher(QComboBox* c);

    DataSet itens_;
    DataSetModel* modelo_;
};
