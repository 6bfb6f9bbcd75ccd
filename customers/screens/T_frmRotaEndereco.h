#pragma once
// The delivery route ("Rota de Endereço"): the customers of a city (district, street), their route
// positions numbered automatically from the selected row or typed in the grid, and a sales area
// assigned to every listed customer.

#include "platform/ui/Form.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QTableView;
class ModeloRota;

class T_frmRotaEndereco : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRotaEndereco(QWidget* parent = nullptr);

    QComboBox *cboCidade, *cboBairro, *cboEndereco, *cboArea;
    QTableView* DBGrid1;
    QPushButton *btnMostrar, *btnAtribuir, *btnArea, *btnConfirma, *btnSair;
    QGroupBox* pnlArea;
    QPushButton *btnConfirmarArea, *btnFecharArea;

    void cboCidadeEnter();
    void cboBairroEnter();
    void cboEnderecoEnter();
    void cboAreaEnter();
    void btnMostrarClick();
    void btnAtribuirClick();
    void btnAreaClick();
    void btnConfirmarAreaClick();
    void btnConfirmaClick();

private:
    bool recarregar(); // false when no city is chosen or the reading failed
    void preencher(QComboBox* cbo, const QStringList& itens);
    ModeloRota* modelo_;
};
