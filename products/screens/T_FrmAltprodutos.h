#pragma once
// "Produtos alteração/Visualização": changes an existing product, or shows it read-only. The register
// loads the product into produtos::dados().ClientDataSetPrd1, creates the form, sets filialEditada
// (first five characters of its branch selector) and precoModo (its "Preço" box), and for viewing
// calls modoVisualizacao(); then showModal(). "&Confirmar" (or Page Down) saves through
// edicao::gravar and closes the form; the register's list is then re-read and placed on the code.

#include "products/EdicaoProduto.h"
#include "products/screens/T_FrmProdutoBase.h"

class T_FrmAltprodutos : public T_FrmProdutoBase {
    Q_OBJECT
public:
    explicit T_FrmAltprodutos(QWidget* owner = nullptr);

    QString filialEditada = QStringLiteral("00001");
    bool precoModo = false;
    int origemMatriz = 0;

    // The names this screen gives to the shared components.
    QLineEdit*& txtCod = txtCodigo;
    QLineEdit*& txtCodBar = txtCodBarra;
    QComboBox*& cboUnidade = cbounidade;
    QComboBox*& Edit9 = TxtFabricante;
    QComboBox*& ComboBox3 = cbocom;
    QLabel*& Image4 = Image1;
    QPushButton*& btalterar = btConfirmar;
    QLabel* lblDescricao;
    QPushButton* btGrafico;      // "&Ver vendas": the product's monthly sales (enabled when installed)
    QPushButton* btMostraImagem; // "Mostrar imagem atual"
    QLineEdit* Edit22;           // "Último preço :"
    QLineEdit* txtCustoMedio;
    QLineEdit* txtUltCusto;
    QLineEdit* txtCustoAtual;
    QLineEdit* txtCustoTotal;
    QLineEdit* Edit19;    // last purchase
    QLineEdit* Edit20;    // last sale
    QLineEdit* MaskEdit1; // "Alt.Preço:"
    QLineEdit* Datacadastro;
    QLineEdit* txtEstoque1;
    QLineEdit* txtEstoqueTotal;
    QLineEdit* Edit7; // promotion discount
    QLineEdit* txtValidade;
    QGroupBox* grpInfoCusto; // "Custos": hidden from an operator who may not see costs
    QLineEdit* Edit15;       // "IPI (%):"
    QLineEdit* Edit17;       // "ICMS (%):"
    QLineEdit* txtfrete;     // "Último Frete:" (last cost x freight %)
    QLineEdit* txtFretePerc; // "% Último Frete:"
    QLineEdit* txtUltCustoForn;
    QLineEdit* Edit21; // "Ped. andamento:"
    QLineEdit* txtvencimento;
    QLineEdit* txtfabricacao;
    QLineEdit* txtlote;     // shown, never saved
    QLineEdit* txtEstoque2; // "Estoque Depósito :"

    void modoVisualizacao();
    void FormShow();
    bool txtCodExit();
    bool txtCodBarExit();
    bool txtcodvincExit();
    void btMostraImagemClick();
    // The save; true when written and the form closed.
    bool btalterarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montarInformativos();
    DataSet produto_;
    bool mostrado_ = false;
};
