#pragma once
// "Relatório de Balanço": the rows of the counts whose numbers are typed ("1,2,3", read as whole
// numbers and bound), or, with no number typed, the rows entered in the period (every branch, open
// and closed counts alike); "Imprimir" prints the rows shown with the count's sums and accuracy.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

class T_FrmRelBalanco : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmRelBalanco(QWidget* owner = nullptr);

    QLineEdit* txtnumeros;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QPushButton* btMostrar;
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QPushButton* btImprimir;
    QPushButton* btSair;
    DataSet linhas; // the rows shown

    void btMostrarClick();
    void btImprimirClick();

protected:
    void primeiraExibicao() override;
};
