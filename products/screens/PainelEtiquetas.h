#pragma once
// The label panel of the product register (pnlEtiquetas): shown over the register by "Etique&tas",
// it offers the 27 label models, how many labels each product gets, the messages and the price
// options, and prints the register's list with the chosen model ("&Imprimir"); "&Cancelar" gives the
// register back. While it is shown the register's tabs and control panel are disabled, so the list
// printed is the one the operator searched or filtered. No run writes to the database.

#include <QFrame>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class T_FrmProdutos;

class PainelEtiquetas : public QFrame {
    Q_OBJECT
public:
    explicit PainelEtiquetas(T_FrmProdutos& registro);

    // The logo's file as the installation folder holds it.
    static QString arquivoLogo();

    // --- Handlers ---
    void btEtiquetasClick();
    void ModeloEtiquetaClickCheck();
    void qtdEtqClick();
    void BitBtn1Click();
    void btImpEtqClick();
    void SpeedButton9Click();

    // The model whose item is checked (-1 when none).
    int modeloSelecionado() const;

    // --- Components ---
    QListWidget* ModeloEtiqueta;
    QRadioButton* qtdEstoque;
    QRadioButton* qtdPersonalizada;
    QRadioButton* qtdUmPorProduto;
    QButtonGroup* qtdEtq;
    QSpinBox* txtQtdEtq;
    QLineEdit* txtMenTop;
    QLineEdit* txtMenRod;
    QCheckBox* ChkDataEmissao;
    QCheckBox* chkImpPreco;
    QCheckBox* chkavista;
    QSpinBox* txtParcelas;
    QGroupBox* optCampoBarras;
    QRadioButton* optCodigo;
    QRadioButton* optCodigoBarras;
    QLabel* Image8;
    QPushButton* SpeedButton9;
    QPushButton* btImpEtq;
    QPushButton* BitBtn1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montar();
    void centralizar();
    void imprimirModelo(int modelo);

    T_FrmProdutos& registro_;
    QByteArray logo_;
    bool ajustando_ = false;
};
