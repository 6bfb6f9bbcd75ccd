#pragma once
// "Balanço Diário de estoque": the daily stock balance by the day's sales of one branch, printed to the
// report preview (stock/BalancoDiario.h reads it). "&Imprimir" reads only the branch combo's code and
// the date, so the daily closing runs it on a form it never shows (imprimirBalancoDiario).

#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"
#include "stock/BalancoDiario.h"

#include <QDateTime>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace estoque {

struct CabecalhoBalancoDiario {
    QString fantasia;
    QString filial; // the branch combo's text
    QString operador;
    QDate data; // the balance's day
    QDateTime agora;
    QString rodape; // glb_titulo + " - " + glb_versao
};

report::TextReport relatorioBalancoDiario(const BalancoDiario& b, const CabecalhoBalancoDiario& cab);

// Creates the form unshown for the branch and day, prints and releases it (the daily closing).
void imprimirBalancoDiario(QWidget* dono, const QString& filial, const QDate& data);

} // namespace estoque

class T_frmrelBalancoDiario : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmrelBalancoDiario(QWidget* owner = nullptr);

    QComboBox* cboFilial;
    QDateEdit* dtData;
    QPushButton* btimprimir;
    QPushButton* btsair;

    void FormShow();
    void cboFilialEnter();
    void btimprimirClick();

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
};
