#pragma once
// "Lançamentos de itens das perdas ou doações": one product written off as a loss or a donation into
// the loss protocol whose number the opener sets (NumeroPerda); the stock falls when the protocol is
// closed. lancar(tipo) writes the row for the product loaded from the code field, also on a window
// that is never shown.
//
//   T_frmPerdasDoacoes w(this);
//   w.NumeroPerda = QString::number(numero);
//   w.showModal();

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class T_frmPerdasDoacoes : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmPerdasDoacoes(QWidget* owner = nullptr);

    QString NumeroPerda;   // the open protocol's number; "" or "0" when none
    QString codigocliente; // the customer written with the row ("" is 0)
    QString cliente;
    // Run after each row written (the protocol window refreshes its items).
    std::function<void()> aoLancar;

    QLineEdit* txtcodigo;
    QPushButton* SpeedButton5; // the product picker
    QLabel* lblProduto;
    QLineEdit* txtQtd;
    QLineEdit* txtprat;
    QLineEdit* txtdep;
    QLineEdit* txtDestino;
    QPlainTextEdit* txtObs;
    QLineEdit* txtlote;
    QRadioButton* optPerda;
    QRadioButton* optDoacao;
    QPushButton* BitNovo; // "&Incluir"
    QPushButton* btSair;

    void BitNovoClick();
    // Writes the row of the given type for the loaded product; true when written. On a shown window it
    // then asks "Item lançado! Deseja incluir mais?".
    bool lancar(const QString& tipo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void primeiraExibicao() override;

private:
    void txtcodigoExit();
    void txtpratEnter();
    void txtpratExit();
    void txtdepExit();
    void escolherProduto();
    bool carregarProduto();
    DataSet produto_;
};
