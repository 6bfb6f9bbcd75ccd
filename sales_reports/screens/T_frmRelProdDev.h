#pragma once
// "Relatório de produtos Devolvidos": the goods returned in the closed days of a period (sale items
// with a negative quantity, not cancelled), filtered by branch, seller, supplier, manufacturer,
// situation, product, group and subgroup, listed by product (optionally per document) or by group
// with group subtotals.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class T_frmRelProdDev : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelProdDev(QWidget* parent = nullptr);

    QWidget* pnlIndividual;
    QDateEdit *txtDatai, *txtDataf;
    QComboBox *cboFilial = nullptr, *cboFab = nullptr, *cboForn = nullptr, *cboVendedor = nullptr,
              *cboSit = nullptr, *cboGrupo = nullptr, *cboSubGrupo = nullptr;
    QLabel *lblGrupo, *lblSubGrupo;
    QLineEdit* txtcodigo = nullptr;
    QPushButton* SpeedButton1;
    QRadioButton *optProdutos, *optGrupos;
    QCheckBox* chkProdutoDetalhe;
    QPushButton *btImprimir = nullptr, *BitBtn1 = nullptr;

    // The item table read: the closed days' items.
    QString ArQVenda = QStringLiteral("vendaarquivo");
    QString mensagem;
    // The rows of the last run.
    const DataSet& resultado() const { return d_; }

    void btImprimirClick();
    void txtcodigoExit();
    void SpeedButton1Click();
    void optProdutosClick();
    void optGruposClick();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aviso(const QString& texto, QChar tipo);
    void entrou(QObject* campo);
    DataSet d_;
    bool verificando_ = false;
};
