#pragma once
// "Análise Financeira - Lucro líquido": one year's net profit month by month for a branch or every
// branch, exported to an .xlsx file or printed on a landscape page. Needs the rights relvendas and
// gerente.

#include "analysis/LucroLiquido.h"
#include "platform/ui/Form.h"

#include <vector>

class QComboBox;
class QPushButton;
class QSpinBox;
class QTableWidget;

class T_frmAnaliseFinanceira : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmAnaliseFinanceira(QWidget* parent = nullptr);

    QComboBox* cboFilial;
    QSpinBox* txtAno;
    QPushButton *btProcessar, *btExcel, *btImprimir, *btFechar;
    QTableWidget* grade;

    // "Processar": false when refused or failed.
    bool processar();
    void btExcelClick();
    void btImprimirClick();
    // Where "E&xcel" writes, given the file chosen; separate so it can be called directly.
    void exportar(const QString& caminho);

protected:
    void primeiraExibicao() override;

private:
    QString filialEscolhida() const;
    QString celula(int r, int c) const;
    bool permitido_ = false;
    std::vector<gerencial::MesLucro> meses_; // the months the grid shows, for the export
};
