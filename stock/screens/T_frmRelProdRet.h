#pragma once
// "Produção em Consignação ou na Assistência": the retained products (stock/Retidos.h) with their
// customers, filtered by period, branch, product, destination, type, customer, manufacturer and
// resolution. "&Retornar " opens the return panel for the current row (units back, and back to the
// stock of the row's branch when they had been taken from it), "Resol&vido" marks a fully returned
// retention resolved (or back), "Im&primir" prints every row or the current row's product, F3 shows
// the current row's remark.
//
// Opened from the main menu; from the product register with the product code set and the register's
// product and branch given for the repair offer; from the retention window and the company register
// with the destination set and the search run:
//
//   T_frmRelProdRet w(this);
//   w.definirDestino(nome);
//   w.btPesquisarClick();
//   w.showModal();

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RetidosModelo;

class T_frmRelProdRet : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelProdRet(QWidget* owner = nullptr);

    // The product register's selected product and branch choice, when opened from it: the repair of
    // a retained quantity without retention applies to them (else to the logged-in branch).
    QString codigoRegistro;
    QString filialRegistro;

    QGroupBox* grpPesquisa;
    QDateEdit* txtInicio;
    QDateEdit* txtFim;
    QComboBox* cboFilial;
    QLineEdit* txtCod;
    QPushButton* btProduto;
    QLabel* lblProduto;
    QComboBox* cboDestino;
    QComboBox* cboTipo;
    QLineEdit* txtCliente;
    QPushButton* btCliente;
    QComboBox* cboFabricante;
    QPushButton* SpeedButton5;
    QCheckBox* chkResolvidos;
    QPushButton* btPesquisar;
    QTableView* DBGrid1;
    QPushButton* btImprimir;
    QPushButton* btretornar;
    QPushButton* btResolvido;
    QPushButton* btSair;
    // The return panel.
    QGroupBox* pnlRetorno;
    QLineEdit* txtQtdRetorno;
    QLabel* lblFilialRetorno;
    QLabel* lblSemRetorno;
    QPushButton* BitBtn3; // "&OK"
    QPushButton* btCancelarRetorno;

    DataSet lista;

    // The destination filter (a company's name), as the company register and the retention window set it.
    void definirDestino(const QString& nome);

    void btPesquisarClick();
    void btretornarClick();
    void btCancelarRetornoClick();
    void BitBtn3Click();
    void btResolvidoClick();
    void btImprimirClick();
    void SpeedButton5Click();
    void btProdutoClick();
    void btClienteClick();
    void cboFilialEnter();
    void cboDestinoEnter();
    void cboFabricanteEnter();
    // F3: "Visualizando Observação" for the current row.
    void verObservacao();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int linhaAtual() const;
    bool pesquisar();
    void oferecerReparo();
    void habilitarPesquisa(bool sim);
    QString ordem_;
    RetidosModelo* modelo_;
    int linhaRetorno_ = -1;
};
