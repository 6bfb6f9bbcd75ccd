#pragma once
// "Comissão de Cobradores": what the collectors earned on the instalment receipts they brought in,
// each receipt split into capital, interest net of discount and charges at the collector's own rates;
// the advances already paid, the remainder, the listing per collector or per customer of one
// collector, and the payment of the remainder.

#include "platform/ui/Form.h"
#include "sales_reports/ComissaoValores.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

class T_frmComissCob : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmComissCob(QWidget* parent = nullptr);

    QComboBox *cbofilial, *cboCobrador;
    QDateEdit *dataI, *dataf;
    QCheckBox* Chkopcao;
    QTableWidget* Grid;
    QLabel *lblPagos, *lblRestante;
    QPushButton *btProcessa, *btImprimir, *btPagar, *btSair;

    QString mensagem;
    const comissao::Cobranca& figuras() const { return cobranca_; }

    void btProcessaClick();
    void btImprimirClick();
    void btPagarClick();
    void cbofilialEnter();
    void cboCobradorEnter();
    void cboCobradorChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString filial() const;
    QString cobrador() const; // empty for "Todos"
    bool processar();
    void preencherGrade();
    QString selecao() const;
    comissao::Cobranca cobranca_;
    QString processado_; // the selection of the figures shown, empty before a processing
};
