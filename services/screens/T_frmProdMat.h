#pragma once
// "Estoque Matéria Prima": the factory's raw materials of a branch, searched by description or code,
// registered (T_frmProdMatCad), edited (T_frmProdMatAlt), deleted, printed and their quantity corrected
// (the "Acerto " panel, right estbalanco or a supervisor's release). The receipt screen shows it as its
// picker: the current row when it closes is the raw material chosen (escolhida()).

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class T_frmProdMat : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmProdMat(QWidget* parent = nullptr);

    QComboBox* cbofilial;
    QLineEdit* txtpesquisa;
    QRadioButton *rbdescricao, *rbcodigo;
    QPushButton* btmostrartodos;
    QLabel* lblquantidade;
    QLabel* lblUso; // what this register is for, and what compositions and production read instead
    QTableView* DBGrid1;
    QPushButton *btcadastrar, *btalterar, *btexcluir, *btimprimir, *btacerto, *btfechar;
    // The correction panel
    QFrame* pnlacerto;
    QLabel* lblproduto;
    QLineEdit *txtqtdatual, *txtobs;
    QPushButton *btok, *btcancelar;

    // The list as loaded (ClientDataSetProdMat) and its current row.
    const DataSet& materias() const { return materias_; }
    int linhaAtual() const;
    // The row chosen when the window is used as a picker (empty when the list is empty).
    DataSet escolhida() const;
    // The branch of the branch box.
    QString filialEscolhida() const;
    // Lists the branch's raw materials; the count label tells how many.
    void listar(const QString& filial);

    void btcadastrarClick();
    void btalterarClick();
    void btexcluirClick();
    void btimprimirClick();
    void btacertoClick();
    void btokClick();
    void txtpesquisaChange();

protected:
    void primeiraExibicao() override;

private:
    DataSet materias_;
    DataSetModel* modelo_;
    QString filialListada_;
};
