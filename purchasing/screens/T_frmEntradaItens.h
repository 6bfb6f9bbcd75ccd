#pragma once
// "Digitação de ítens da Nota Fiscal": keys the items of one purchase entry. For each item the
// operator finds the product (the supplier's code through the dictionary, the own code, the barcode or
// the product picker), gives quantity (with its grade split) and packaging, the invoice's values and
// taxes, accepts or changes the computed cost, margin and price, and writes it. Opened to add items (it
// stays open for one item after another) or to alter the item under the entry form's cursor (it closes
// after the write). It also imports the items of a purchase order into an entry without items.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "purchasing/CustoItem.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// What the dialog reads of the entry it keys.
struct ContextoEntrada {
    qint64 numero = 0;
    QString filial; // branch code (5)
    QString fornecedor, cnpj, nf, cfop;
    bool fornecedorPessoa = false; // the supplier has a CPF
    bool lancada = false;          // the entry is posted
    Currency totalProdutos, despesas, icmsSubst;
    custo_item::Rateios rateios;
    // Refreshes the entry form's item list and sum; returns the keyed items' total.
    std::function<Currency()> soma;
};

class T_frmEntradaItens : public ui::Form {
    Q_OBJECT
public:
    // Altering: `item` is the entry item (one row of entradas) to alter.
    T_frmEntradaItens(const ContextoEntrada& entrada, const DataSet& item = {}, QWidget* parent = nullptr);

    bool alteraritem = false;
    QString CadDic = QStringLiteral("N");
    QString mensagem;
    custo_item::Exato custocalculado;

    QLineEdit *txtcodfor, *txtcodigo;
    QCheckBox* chkbarras;
    QComboBox *cboCST, *txtCfopEnt;
    QCheckBox *chkLucroReal, *chkDadosItem;
    QTabWidget* abasPisCofins;
    QComboBox *cstPIS, *cstCOFINS;
    QLineEdit *aliqPIS, *aliqCOFINS;
    QCheckBox* CheckBox2;
    QGroupBox* gbPedido;
    QLineEdit *txtpedido, *icmspedido;
    QPushButton* btimportar;
    QGroupBox* gbPreco;
    QLineEdit *txtqtd, *txtTotal, *txtcusto, *txtVlrUnitario, *txtDesconto, *txticms, *TxtvlrBC, *vlrICMS, *txtIPI,
        *txtDespesas, *frete, *aliqICMSST, *txtMVA, *txtBaseicmsSt, *txtIcmsSt, *reducaoBaseCalculo, *txtmargem,
        *txtpreco, *txtPrecoAtacado;
    QLabel* lblPrecoAtacado;
    QCheckBox *chkUsaUnidadeEmbalagem, *chkRateioDesconto, *chkTipMarg, *CheckBox1;
    QLabel* lblEmbalagem;
    QLineEdit* txtlote;
    QDateEdit *txtvencimento, *txtFabricacao;
    QGroupBox* gbDestino;
    QLineEdit *txtprat, *txtdep;
    QPushButton *btincluir, *btfechar;
    QLabel *Label22, *Label23, *Label40, *Label1, *Label32;
    // "Ver fórmula Custo" shows the panel explaining the calculated cost; its "Fechar" hides it.
    QPushButton* btFormacao;
    QFrame* pnlFormacao;
    QLabel* lblFormacao;

    // Handlers
    void btincluirClick();
    void btimportarClick();
    void chkUsaUnidadeEmbalagemClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void primeiraExibicao() override;
    void reject() override;

private:
    void montar();
    void montarFormacao();
    void entrarCampo(QWidget* campo);
    bool sairCampo(QWidget* campo);
    bool procurarCodigo(QWidget* proximo);
    void aplicarProduto();
    void aplicarCst();
    void procurarMva();
    bool calcularCustoCalculado();
    void precoDaMargem();
    void preencherDoItem();
    void limparParaProximo();
    void aviso(const QString& t, QChar tipo);
    custo_item::Item item() const;
    void mostrar(const custo_item::Item& it);
    custo_item::Produto produtoAtual() const;

    ContextoEntrada e_;
    DataSet item_;    // the item altered
    DataSet produto_; // the located product
    custo_item::Rateios rateios_;
    bool lucroReal_ = false, estcusto_ = false, margemPorDentro_ = false;
    Currency taxaFinanciamento_;
    QString estado_;
    QString codigoComGrade_; // product whose grade rows this dialog may have written for the item being keyed
    bool verificando_ = false;
};

// A unit cost as the cost field shows it, "##0.00000".
QString custo5(Currency c);

// "Escolha um ítem na lista": the tax-substitution rows of an NCM read for an item; the row under the
// cursor when "Escolher / Fechar" closes it is the choice.
class T_frmEscolherST : public ui::Form {
    Q_OBJECT
public:
    T_frmEscolherST(const DataSet& linhas, QWidget* parent = nullptr);
    QTableView* DBGrid1;
    int linhaEscolhida() const;

private:
    DataSet dados_;
};
// Shows the chooser over the rows and returns the chosen row.
int escolherLinhaST(QWidget* parent, const DataSet& linhas);
