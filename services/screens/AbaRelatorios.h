#pragma once
// The tab "Relatórios" of the workshop form: the list of service orders or quotations by situation,
// seller, period, responsible operator and delivery person, and the production reports (analytic by
// service, synthetic by producer). "Imprimir" runs the query, asks the report's title and shows the
// printout in the preview. While "Relatório de produção" is ticked the reports are of orders:
// "Orçamentos" is disabled; for quotations "Finalização" filters their validity and "Entrega" is
// disabled (a quotation has no delivery).

#include "services/RelatoriosOficina.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;

class AbaRelatorios : public QWidget {
    Q_OBJECT
public:
    explicit AbaRelatorios(QWidget* parent = nullptr);

    QRadioButton *rdServicos, *rdOrcamentos;
    QRadioButton *rdSitTodas, *rdSitAbertas, *rdSitFinalizadas;
    QRadioButton *rdVendTodos, *rdVendInformar;
    QComboBox* cbovendedorrel;
    QRadioButton *rdPerAbertura, *rdPerFinalizacao, *rdPerEntrega;
    QDateEdit *dtInicio, *dtFim;
    QRadioButton *rdRespTodos, *rdRespInformar;
    QComboBox* cboresponsavelrel;
    QRadioButton *rdEntTodos, *rdEntInformar;
    QComboBox* txtentregarel;
    QGroupBox* grpEntrega;
    QCheckBox* chkProducao;
    QGroupBox* grpTipoProducao;
    QRadioButton *rdAnalitico, *rdSintetico;
    QPushButton* btnImprimir;

    void mostrarAba();
    // The filters as the tab holds them.
    oficina::FiltroRelatorio filtro() const;
    void chkProducaoClick();
    void btnImprimirClick();

private:
    void atualizarHabilitados();
};
