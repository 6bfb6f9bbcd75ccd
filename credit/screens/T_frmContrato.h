#pragma once
// "Impressão de Contratos": prints a sale contract from a template, for a recorded sale (document
// mode: its value, down payment, instalments and first due date) or for a customer with the
// transaction left blank (customer mode, from the customer list).

#include "credit/Contratos.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class T_frmContrato : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmContrato(QWidget* parent = nullptr);

    QLineEdit* txtDoc;
    QPushButton* btDoc; // the ellipsis: the document list as picker
    QComboBox *cboContrato, *cboTipo;
    QPushButton *btImprimir, *BitBtn1, *btFechar;

    QString codcliente; // the customer printed for
    QString mensagem;   // the last message shown

    // Document mode preset by a caller: the number shown and locked.
    void fixarDocumento(qint64 documento);
    // Customer mode: no document, the customer's code.
    void fixarCliente(qint64 codigo);

    void cboContratoEnter();
    void cboContratoSelect();
    void btImprimirClick();
    void BitBtn1Click();
    void btDocClick();

protected:
    void primeiraExibicao() override;

private:
    void aviso(const QString& texto, QChar tipo);
    std::optional<credito::contratos::Modelo> modelo_;
};
