#pragma once
// The product register's transfer panel (Panel5, "Transferência entre produtos"): stock of the
// selected product moves to the product linked to it, or to a product code typed in "Produto
// Destino:" (which then makes it a free transfer).

#include "platform/db/Currency.h"

#include <QFrame>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class T_FrmProdutos;

class PainelTransferencia : public QFrame {
    Q_OBJECT
public:
    explicit PainelTransferencia(T_FrmProdutos& registro);

    // "Transferir entre produtos ou para o Código Vinculado" for the register's selected product.
    void abrir();
    void coddestinoExit();
    bool txtqtdExit(); // false: the release for a negative stock was refused
    void btOkClick();
    void btCancelaClick();

    QLabel* txtorigem;
    QLabel* txtdestino;
    QGroupBox* grpDestino;
    QLineEdit* coddestino;
    QLineEdit* txtqtd;
    QPlainTextEdit* txtHistTrasfProd;
    QPushButton* btOk;
    QPushButton* btCancela;

    // The transfer's state, kept until the next one is opened.
    QString CodigoVinculadoStr; // the origin whose linked product receives a linked transfer
    QString codigodestino;
    QString descricaodestino;
    qint64 embalagemdestino = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool liberarNegativo(Currency quantidade);
    void linhaOrigem();

    T_FrmProdutos& f_;
    QString codigo_, descricao_, unidade_;
};
