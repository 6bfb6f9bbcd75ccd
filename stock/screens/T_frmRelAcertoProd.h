#pragma once
// "Relatório de acerto de estoque": the stock correction trail of a period (the acerto rows whose
// origin is "produtos"), of the branch chosen or of every branch, by product or by date, printed on
// the text-report frame. Printing needs the right estacerto (no release is offered). The branch comes
// from the list the operator may choose from: one without access to every branch gets his own.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QDateTime>

class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace estoque {

struct CabecalhoAcerto {
    QString fantasia;
    QString operador; // glb_operador
    QDate data;       // glb_data
    QDateTime agora;
    QString filial; // the branch choice's text
    QDate inicial, final;
};

// The report of the trail rows given, 80 columns by 66 lines.
report::TextReport relatorioAcerto(const DataSet& linhas, const CabecalhoAcerto& cab);

} // namespace estoque

class T_frmRelAcertoProd : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelAcertoProd(QWidget* owner = nullptr);

    QComboBox* cboFilial;
    QDateEdit* dtInicio;
    QDateEdit* dtFim;
    QRadioButton* rdProdutos;
    QRadioButton* rdData;
    QPushButton* btImprimir;
    QPushButton* btFechar;

    void FormShow();
    void cboFilialEnter();
    void btImprimirClick();
    // The report as "&Imprimir" builds it, without showing it.
    report::TextReport montarRelatorio();

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
};
