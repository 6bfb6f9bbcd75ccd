#pragma once
// "Manutenção de filiais": every branch, the entry to register, alter, view, print and delete them.

#include "platform/ui/DataSetModel.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QTableView;

class T_FrmFiliais : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmFiliais(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QTableView* grid;
    QLabel* lblCadastradas; // first status panel
    QLabel* lblAtivas;      // second status panel
    QPushButton* BitNovo;
    QPushButton* Bitalterar;
    QPushButton* btVisualizar;
    QPushButton* BitExcluir;
    QPushButton* BitBtn2;
    QPushButton* btAjuda;
    QPushButton* BitBtn3;

    void BitNovoClick();
    void BitalterarClick();
    void btVisualizarClick();
    void BitExcluirClick();
    void BitBtn2Click();
    void btAjudaClick();

    const DataSet& filiais() const { return modelo_.dataSet(); }
    void selecionarLinha(int row);
    // Reloads the rows and the counts, and applies the operator's right to the buttons.
    void recontar();

private:
    int linhaAtual() const;
    DataSet linhaSelecionada() const;
    DataSetModel modelo_;
};
