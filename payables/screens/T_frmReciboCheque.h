#pragma once
// "Resumo de pagamentos feitos com cheque": the printer of the cheque receipts and of the list of
// cheques issued for payables. The payables screen creates it, calls one of its three operations and
// releases it; its own window is never shown.

#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QPushButton;

class T_frmReciboCheque : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmReciboCheque(QWidget* parent = nullptr);

    QComboBox* cboFilial;
    QDateEdit *txtDataInicial, *txtDataFinal;
    QPushButton *btImprimir, *btSair;

    // One receipt per bill of the login branch paid with that cheque from that account and marked by
    // this workstation.
    void ImprimirRecibo(const QString& cheque, const QString& contaBancaria);
    // The same bills, one receipt per creditor.
    void ImprimirReciboAgrupado(const QString& cheque, const QString& contaBancaria);
    // The bills of the branch (every branch when empty) paid by cheque in the period.
    void ImprimirRelacao(const QString& filial, const QDate& inicio, const QDate& fim);
    void cboFilialEnter();

    // The last report printed.
    const report::TextReport& Imp() const { return imp_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recibos(const QString& cheque, const QString& contaBancaria, bool agrupados);
    void mostrar();
    report::TextReport imp_;
};
