#pragma once
// "Relatório de Produtos Reabastecidos - Prateleiras/depósito": the closed replenishment items of one
// branch dated in a period, an item's remark (F3) and the printout of the list. Reads only.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTableView;

class T_frmRelReposicao : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelReposicao(QWidget* owner = nullptr);

    DataSet linhas; // the rows shown

    QComboBox* cboFilial;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QPushButton* btConsultar;
    QPushButton* btVisualizaObs;
    QPushButton* btImprimir;
    QPushButton* btFechar;
    QTableView* DBGrid1;
    DataSetModel* modelo;

    void FormShow();
    void btConsultarClick();
    void btVisualizaObsClick();
    void btImprimirClick();

protected:
    void primeiraExibicao() override { FormShow(); }
    void keyPressEvent(QKeyEvent* event) override;
};
