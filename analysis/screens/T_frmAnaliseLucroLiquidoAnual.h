#pragma once
// "Lucro Líquido Sintético Anual": one year of closed sales per branch with quantity, sales, cost,
// margin and profit and a totals row; printed on the text report frame (82 columns at 12 cpi) or
// exported to an .xlsx file. Needs the rights relvendas and gerente.

#include "analysis/LucroAnual.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

class T_frmAnaliseLucroLiquidoAnual : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmAnaliseLucroLiquidoAnual(QWidget* parent = nullptr);

    QComboBox* cboFilial;
    QSpinBox* txtAno;
    QPushButton *btProcessar, *btFechar, *btExcel, *btImprimir;
    QLabel* lblFilial;
    QTableWidget* grade;

    bool processar();
    void btImprimirClick();
    void btExcelClick();
    void exportar(const QString& caminho);
    void gradeClicada(int linha);

protected:
    void primeiraExibicao() override;

private:
    bool permitido_ = false;
    // The last processing: print and export follow it, whatever the fields say now.
    std::vector<gerencial::LucroFilial> linhas_;
    int ano_ = 0;
};
