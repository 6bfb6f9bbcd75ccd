#pragma once
// The kit editor ("Kit de Venda"): creates sale kits and adds and removes their items. A product
// stands at most once in a kit, with a quantity above zero.

#include "platform/db/Currency.h"
#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSetModel;

class T_frmVendaPadronizada : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmVendaPadronizada(QWidget* owner = nullptr);

    QLineEdit* TxtNumero;
    QLineEdit* txtDescricao;
    QPushButton* btAbrir;   // "&Abrir kit"
    QPushButton* btNovo;    // "&Novo"
    QPushButton* btDigitar; // "&Digitar"
    QPushButton* btExcluir; // "E&xcluir"
    QPushButton* btFechar;  // "&Fechar"
    QTableView* DBGrid1;
    QFrame* pnlItens; // "Digitação de ítens"
    QLineEdit* txtcodigo;
    QLabel* lblProduto;
    QLabel* lblQtdAtual;
    QLineEdit* txtqtd;
    QPushButton* btOk;
    QPushButton* btCancelar;

    int PadraoNum = 1;
    Currency quantidade;

    void ProcuraCod();
    void AbrirKit();
    void Novo();
    void Digitar();
    // Looks up the product typed in the item code field; false when it is not in the branch.
    bool ProcurarProduto();
    void Ok();
    void Excluir();

private:
    int numero() const;
    void carregarItens();
    DataSetModel* modelo_;
    QString descricaoProduto_;
};
