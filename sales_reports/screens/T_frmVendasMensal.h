#pragma once
// "Vendas Mensais": the sale value, cost, profit and margin of each month of a year, for every branch
// or one (and one product when a caller asks), with the year's totals; the one-page listing and the
// bar chart of the twelve months. A caller may hand over its own statement (SomarQuery false).

#include "platform/db/SqlText.h"
#include "platform/ui/Form.h"
#include "sales_reports/VendasMensal.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

class T_frmVendasMensal : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmVendasMensal(QWidget* parent = nullptr);

    QComboBox* cboFilial;
    QSpinBox* txtAno;
    QTableWidget* StringGrid1;
    QLabel* lblPerdas;
    QPushButton *btProcessaVendas, *btImprimir, *btGrafico, *btFechar;

    bool SomarQuery = true;
    // Whether the statement reads the closed days (the screen's own does; a caller's may read the tills
    // still open): the chart says which.
    bool diasEncerrados = true;
    QString MemoSql;
    Params valoresSql;
    QString codigo;
    QString mensagem;

    const vendasmensal::Meses& meses() const { return meses_; }

    void btProcessaVendasClick();
    void Somar();
    void Imprimir();
    void btGraficoClick();
    void cboFilialEnter();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void preencherGrade();
    vendasmensal::Meses meses_;
};
