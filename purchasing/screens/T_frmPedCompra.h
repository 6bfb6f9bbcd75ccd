#pragma once
// "Pedido de Compras": a purchase order opened by its number, its header (supplier, branch, e-mail,
// remark) and its items with what was ordered, received and is still missing, and the order's totals.
// The goods receipt opens it on the order linked to an entry; opened on an entry not yet posted
// (`entradaConferida`), the received quantities are those that entry would record.
//
// "Pedido de compra do fornecedor" (TfrmMostrarPedCompra): a supplier's orders given by the caller;
// "&Confirmar" returns the current one in numeroPedido (0 after "&Fechar"), "&Abrir pedido" and a
// double-click show it.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class DataSetModel;

class T_frmPedCompra : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmPedCompra(QWidget* parent = nullptr);

    QString mensagem;
    qint64 entradaConferida = 0;

    QComboBox *txtfornecedor, *cbofilial;
    QLineEdit* txtEmail;
    QPlainTextEdit* txtobs;
    QLineEdit* TxtNumero;
    QPushButton* btAbrir;
    QTableView* DBGrid1;
    QLabel *lblTotalPedido, *lblTotalItens;
    QPushButton* btfechar;
    // Printouts and e-mail of the order shown (T_frmPedCompraImpressao.cpp).
    QPushButton *bt_imprimir, *btnListaCega, *btnConferir, *btEmail;

    void btAbrirClick();
    void bt_imprimirClick();
    void btnListaCegaClick();
    void btnConferirClick();
    void btEmailClick();
    const DataSet& itens() const { return itens_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void primeiraExibicao() override;

private:
    void aviso(const QString& t, QChar tipo);
    void TxtNumeroEnter();

    DataSet itens_;
    DataSetModel* modelo_;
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
