#pragma once
// "Pendência do Fornecedor - Troca de Produtos": the expired-products follow-up. "&Visualizar" lists the
// items by expiry period, supplier, batch and situation; a click in the Marca column marks or unmarks a
// pending item for this workstation; "&Destinar produtos vencidos" opens the settlement panel, where
// "&Processar" prepares the substitutes of the way chosen and "&Concluir" settles.
// The purchase order screen presets the filters and Pedidocompra, runs "&Visualizar" and shows it
// when the list has a first product.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class T_frmRelProdVenc : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelProdVenc(QWidget* owner = nullptr);

    QString Pedidocompra; // the purchase order of the settlement ("" when none)
    QString VerSituacao;

    QComboBox* cbofilial;
    QComboBox* cboFornecedor;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QLineEdit* txtLote;
    QRadioButton* rbTodos;
    QRadioButton* rbResolvidos;
    QRadioButton* rbPendentes;
    QPushButton* BitBtn1; // "&Visualizar"
    QTableView* DBGrid1;
    QLabel* lblTotal;
    QLabel* lblSelecionados;
    QPushButton* btdestinar;
    QPushButton* btImprimir;
    QPushButton* btFechar;
    QFrame* pnlDestino;
    QLabel* lblSelecionadosDestino;
    QRadioButton* rbForma[4];
    QPushButton* Button1; // "&Processar"
    QGroupBox* grpSubstitutos;
    QLineEdit* txtcodigo;
    QLabel* lblDescricao;
    QLineEdit* txtqtd;
    QPushButton* spalterar;
    QPushButton* spexcluir;
    QTableView* gridSubstitutos;
    QLabel* lblTotalSubstitutos;
    QPlainTextEdit* memObs;
    QPushButton* btconfirmar; // "&Concluir"
    QPushButton* btcancela;
    QFrame* pnlAlterar;
    QLabel* lblAlterar;
    QLineEdit* txtAlterar;
    QPushButton* BtOK;
    QPushButton* Button2;

    // The purchase order's "&Acerto produtos vencidos": the order's supplier and branch, every expiry up
    // to the working date, the pending items listed, supplier and branch locked, the order kept for the
    // settlement. True when the list has a first product (the caller then shows the window).
    bool prepararPedido(const QString& fornecedor, const QString& filial, const QString& pedido);
    void BitBtn1Click();
    // A click in the list: the Marca column toggles the row's mark.
    void DBGrid1CellClick(int linha, int coluna);
    void btdestinarClick();
    void Button1Click();
    void btconfirmarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void primeiraExibicao() override;
    void reject() override;

private:
    int forma() const;
    QString filial() const;
    qint64 pedido() const;
    void mostrarMarcado();
    void carregarSubstitutos();
    void txtcodigoExit();
    void txtqtdExit();
    void imprimir();
    DataSet lista_;
    DataSet substitutos_;
    DataSet produto_;
    DataSetModel* modelo_;
    DataSetModel* modeloSubstitutos_;
};
