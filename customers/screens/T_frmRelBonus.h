#pragma once
// "Relatório de Bônus": the 50 customers of the branch with most points, their marking for letters and
// labels, and the prize window for the selected customer.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QPushButton;
class QTableView;

class T_frmRelBonus : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelBonus(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QPushButton* btMarcar;    // "&Marcar Todos"
    QPushButton* btBonificar; // "&Bonificar Cliente"
    QPushButton* btSair;      // "&Sair"

    void btMarcarClick();
    void btBonificarClick();
    void carregar();
    int linhaAtual() const;
    const DataSet& lista() const;

protected:
    void primeiraExibicao() override;

private:
    DataSetModel* modelo_;
};
