#pragma once
// "Pedido de Compras": a purchase order created for a supplier or opened by its number, its header
// (supplier by name, CNPJ or the picker; branch, e-mail, remark) and its items with what was ordered,
// received and is still missing, and the order's totals. Items are keyed for one branch or per branch,
// altered, deleted, their quantities typed in the list, imported from the register or the dictionary;
// the order is closed here. Item operations act on the order opened or created, never on a number
// typed and not opened (the item buttons wait for "&Abrir Pedido").
// The goods receipt opens it on the order linked to an entry; opened on an entry not yet posted
// (`entradaConferida`), the received quantities are those that entry would record.
//
// "Pedido de compra do fornecedor" (TfrmMostrarPedCompra): a supplier's orders given by the caller;
// "&Confirmar" returns the current one in numeroPedido (0 after "&Fechar"), "&Abrir pedido" and a
// double-click show it.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "purchasing/PedidoCompraEdicao.h"

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QRadioButton;
class QTableWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class DataSetModel;
class ItensModel;

class T_frmPedCompra : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmPedCompra(QWidget* parent = nullptr);

    QString mensagem;
    qint64 entradaConferida = 0;

    // Header.
    QLineEdit* txtCNPJ;
    QComboBox *txtfornecedor, *cbofilial;
    QLineEdit* txtEmail;
    QPlainTextEdit* txtobs;
    QLineEdit* TxtNumero;
    QPushButton *btAbrir, *btCriar, *btConsultaPedidos, *btProcuraForn, *btnImportarItens;
    QLabel* Label12; // "(Fornecedor com produtos vencidos )"
    QTableView* DBGrid1;
    QLabel *lblTotalPedido, *lblTotalItens, *lblInfoFilial, *lblSalvar;
    QPushButton *btfechar, *btExcluir, *btIncluir, *btacerto, *btsugestao, *btAlterar, *btnSalvar, *btnCancelar,
        *btnEncerrar;
    QCheckBox *chkFiliais, *chkQuantidade;
    // Printouts and e-mail of the order shown (T_frmPedCompraImpressao.cpp).
    QPushButton *bt_imprimir, *btnListaCega, *btnConferir, *btEmail;
    // "Digitação dos ítens do pedido".
    QFrame* pnlQtd;
    QLineEdit *txtcodfor, *txtcodigo, *txtQtd, *txtPreco;
    QLabel *lblProduto, *lblQtdAtual;
    QPushButton *SpeedButton5, *btIncluirItem, *btFecharDig;
    QFrame* pnlQuantidadeFilial;
    QTableWidget* gridFiliais;
    QPushButton *btnAddFilial, *btnFecharFilial;
    // "Alteração de ítens do pedido".
    QFrame* pnlAlt;
    QLabel* lblAlt;
    QLineEdit *txtQtdAlt, *txtPrecoAlt;
    QPushButton *btConfirmaAlt, *btFecharAlt;
    // "Importação de ítens para pedido".
    QFrame* pnlImportacao;
    QRadioButton *rbCadastro, *rbDicionario;
    QPushButton *btnImportar, *btnFecharImportacao;

    void btAbrirClick();
    void bt_imprimirClick();
    void btnListaCegaClick();
    void btnConferirClick();
    void btEmailClick();
    void btCriarClick();
    void btIncluirClick();
    void btIncluirItemClick();
    void btnAddFilialClick();
    void btAlterarClick();
    void btConfirmaAltClick();
    void btExcluirClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnImportarClick();
    void btnEncerrarClick();
    void btacertoClick();
    void btsugestaoClick();
    void btConsultaPedidosClick();
    void btProcuraFornClick();
    void DBGrid1DblClick();
    const DataSet& itens() const { return itens_; }
    // The order opened or created (0 when none): every item operation acts on it.
    qint64 pedidoAberto() const { return aberto_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void primeiraExibicao() override;

private:
    // Enter in the item list: the next row in the same column; from the last column, the first of the row.
    void avancarNoGrid();
    void montarCabecalho();
    void montarRodape();
    void montarPainelItens();
    void montarPainelAlteracao();
    void montarPainelImportacao();
    void aviso(const QString& t, QChar tipo);
    bool recusado(int recusa);
    void TxtNumeroEnter();
    void txtCNPJExit();
    bool txtfornecedorExit();
    void txtfornecedorSelect();
    bool cbofilialExit();
    bool txtcodigoExit();
    void carregarFornecedores();
    void recarregarItens();
    void habilitarItens();
    void montarGradeFiliais(const QString& codigo);
    void limparDigitacao();
    pedido_compra::ItemNovo itemDigitado() const;
    void fimDaDigitacao();
    void filtrar();
    void linhaAtual();
    int linhaDoGrid() const;
    QString filialDoCombo() const;

    DataSet itens_, fornecedores_;
    ItensModel* modelo_;
    qint64 aberto_ = 0;
    bool fechado_ = false;
    bool editado_ = false;
    bool filtradoFilial_ = false;
    QString filialFiltro_;
    QString ordem_; // the column the list is ordered by ("": product and branch)
    std::optional<pedido_compra::Produto> produto_;
    bool cadDic_ = false;
    QAction* acExcluir_;
    bool pronto_ = false; // the controls exist (the filter sees children being added while they are built)
    std::pair<QString, QString> alterando_; // code and branch of the row being altered
};

class TfrmMostrarPedCompra : public ui::Form {
    Q_OBJECT
public:
    TfrmMostrarPedCompra(const DataSet& pedidos, QWidget* parent = nullptr);

    qint64 codFornecedor = 0;
    qint64 numeroPedido = 0;
    QTableView* DBGrid1;
    QPushButton *btConfirmar, *btAbrirPedido, *btFechar;

    const DataSet& pedidos() const { return pedidos_; }

protected:
    void primeiraExibicao() override;

private:
    void abrirPedido();
    DataSet pedidos_;
};

// "Pedidos": the last 50 orders of the order form's supplier and branch; "&Selecionar" opens the chosen
// one on the order form.
class T_frmPedidosCompraAbertos : public ui::Form {
    Q_OBJECT
public:
    T_frmPedidosCompraAbertos(const DataSet& pedidos, QWidget* parent = nullptr);
    QTableView* DBGrid1;
    QPushButton *btSelecionar, *btFechar;
    qint64 escolhido = 0;

private:
    DataSet pedidos_;
};
