#pragma once
// "Comissão de vendedores por valor": what one seller (or all sellers of a branch together) earned on
// the payments of the closed cash days, weighted by the seller's rate of each payment type, receipts
// and returns included as ticked; the advances already paid, the remainder, the one-page statement
// and the payment of the remainder.

#include "platform/ui/Form.h"
#include "sales_reports/ComissaoValores.h"
#include "sales_reports/screens/ComissaoPartes.h"

class QComboBox;
class QDateEdit;
class QTableWidget;

class T_frmComissIndValor : public ui::Form, public comissao::CaixasTipos, public comissao::FaixaPagamento {
    Q_OBJECT
public:
    explicit T_frmComissIndValor(QWidget* parent = nullptr);

    QComboBox *cbofilial, *cboVend;
    QDateEdit *dataI, *dataf;
    QTableWidget* Grid;

    QString mensagem;
    const comissao::PorValores& figuras() const { return valores_; }

    void btProcessaClick();
    void btImprimirClick();
    void btPagarClick();
    void cbofilialEnter();
    void cboVendEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString filial() const;
    QString vendedor() const;
    void aviso(const QString& texto, QWidget* foco);
    void preencherGrade();
    comissao::PorValores valores_;
    comissao::Tipos tiposProcessados_;
};
