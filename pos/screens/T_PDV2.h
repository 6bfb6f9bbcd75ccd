#pragma once
// Item entry ("PDV2"): the operator types or scans codes, optionally with a quantity before a '*';
// each item is registered on the fiscal printer (the first one opens the coupon) and only then written
// to the workstation's work rows in `vendas`. Page Down deletes an item, Page Up opens the payment
// screen, F10 sells a kit. The sale lives in `vendas`, so a closed screen or a power cut loses nothing:
// the next showing lists the rows and goes on numbering after them.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;
class DataSetModel;

class T_PDV2 : public ui::Form {
    Q_OBJECT
public:
    explicit T_PDV2(QWidget* owner = nullptr);
    ~T_PDV2() override;

    QLineEdit* txtcodigo;
    QLabel* Label6; // quantity multiplier
    QLabel* Label1; // last product found
    QLineEdit* txtqtd;
    QLineEdit* txtpreco;
    QLineEdit* txttotal;
    QLabel* txtsoma; // subtotal "##0.00"; the payment screen reads it as the amount due
    QPlainTextEdit* Memo1;
    QTableView* DBGrid1;
    QPushButton* btexcluir;
    QLineEdit* txtfracao;
    QLabel* Label20;
    QLineEdit* txtprecovenda;
    QLabel* Label21;
    QFrame* Panel6;
    QLabel* Label9;
    QLabel* Label22;
    QLabel* LABEL8;
    QTimer* Timer1;

    int nitens = 1;       // number of the next item: nrcontrole and the printer's item number
    QString nitensstr;    // the last registered item's number, three digits
    Currency desconto;    // base of the coupon discount handed to the payment screen
    QString tipoAliquota; // customer kind of a differentiated rate, kept while the screen lives

    void LancarItem();
    void soma();
    void AbrirCheckout();
    void MostrarItensExclusao();
    void ExcluirItem();
    void txtfracaoExit();
    void txtprecovendaExit();
    // Enters each item of a kit (codigo, quantidade) in its order.
    void lancarKit(const DataSet& itens);

    // The amount due as the screen shows it.
    Currency subtotal() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc leaves item entry only when no sale is open: a coupon open on the printer, or items of the
    // workstation, keep the screen with a message saying how to end or cancel it.
    void keyPressEvent(QKeyEvent* event) override;
    // A click on the background opens the fiscal-printer menu, the clock stopped meanwhile.
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool teclaCodigo(int key, Qt::KeyboardModifiers mods);
    void separarPrefixoDigitado();
    bool conferirEstoque(Currency quantidade);
    void esconderCaixas();
    void voltarAoCodigo();
    void mostrarAvisoLimite();
    void abrirKit();

    DataSet produto_;
    bool etiqueta_ = false;
    Currency preco_;
    bool iniciado_ = false;
    DataSetModel* modelo_ = nullptr;
};

extern T_PDV2* _PDV2;
