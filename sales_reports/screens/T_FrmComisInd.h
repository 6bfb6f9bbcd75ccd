#pragma once
// "Comissão Individual de vendedores": one seller's commission by product class in a period — the
// computation (rebuilt or only priced again), the per-class grid and totals, the goal and
// performance, documents, returns and average items, the advances already paid and the remainder;
// the analytic or synthetic report, the documents listing and the payment of the remainder.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "sales_reports/ComissaoClasses.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

class T_FrmComisInd : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmComisInd(QWidget* parent = nullptr);

    QDateEdit *txtDataI, *txtDataF;
    QComboBox *cboFilial, *cboVendedor;
    QCheckBox *chkRefazer, *chkAbater;
    QPushButton* btProcessa;
    QLabel *lblMeta, *lblDescontos, *lblQtdDev, *lblPercDev, *lblDesempenho, *lblQtdVendas, *lblMedia;
    QTableWidget* DBGrid1;
    QLabel *lblTotVenda, *lblTotComissao, *lblTotDev, *lblTotComisDev, *lblTotLiquido, *lblPagos, *lblRestante;
    QPushButton *btDocumentos, *btImprimir, *btPagar, *btSair;

    void btProcessaClick();
    void btImprimirClick();
    void btDocumentosClick();
    void btPagarClick();
    void cboFilialEnter();
    void cboVendedorEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString filial() const;
    QString vendedor() const;
    void processar();
    void aviso(const QString& texto, QWidget* foco);

    bool processado_ = false;
    QString ultimoVendedor_, ultimaFilial_;
    DataSet classes_;
    comissao::Totais totais_;
};
