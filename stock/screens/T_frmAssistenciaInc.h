#pragma once
// "Retenção - Assistência ou Consignação": records one retention of a product (Retencao.h). Opened
// from the product register for its selected product: the register sets txtcodigo (and disables it),
// lblProduto and filial (its filter's branch), shows it modally, and the window closes after a
// retention; opened with an editable code it stays for the next product.
//
//   T_frmAssistenciaInc w(this);
//   w.txtcodigo->setText(codigo); w.txtcodigo->setEnabled(false);
//   w.lblProduto->setText(descricao); w.filial = filialDoFiltro;
//   w.showModal();

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class T_frmAssistenciaInc : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmAssistenciaInc(QWidget* owner = nullptr);

    QString filial; // the branch whose stock moves (empty: the logged-in branch)

    QLineEdit* txtcodigo;
    QPushButton* btProduto;
    QLabel* lblProduto;
    QLineEdit* txtQtd;
    QComboBox* Cbotipo;
    QComboBox* cbobaixar;
    QPushButton* btInfoBaixar;
    QComboBox* cboAssist;
    QPushButton* btAssist; // the company register
    QDateEdit* txtPrevisao;
    QLineEdit* txtContacto;
    QPushButton* btCliente;
    QLabel* lblCodCliente;
    QLabel* lblCliente;
    QPlainTextEdit* memObs;
    QPushButton* btNovo; // "&Incluir"
    QPushButton* btconsulta;
    QPushButton* btFechar;

    void FormShow();
    void btNovoClick();
    void btProdutoClick();
    void btAssistClick();
    void btClienteClick();
    void btconsultaClick();
    // Leaving the code: an empty code opens the product picker, a typed one is looked up.
    void txtcodigoExit();

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString filialDaRetencao() const;
    bool carregarProduto();
    void carregarDestinos();
    DataSet produto_;
};
