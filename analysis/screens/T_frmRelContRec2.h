#pragma once
// "Acompanhamento Mensal de Contas a receber": the open instalments due in one year by due month (grid
// of the twelve months and totals, bar chart, one-page print); "&Gravar && Comparar" records a marker
// of the computation or lists the markers, and choosing one compares a computation limited to its
// documents with it, month by month, with the mean monthly reduction. "&Processar" needs the right
// relreceberacompmensal.

#include "analysis/AcompanhamentoMensal.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace gerencial {
class PainelGraficoReceber;
}

class T_frmRelContRec2 : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelContRec2(QWidget* parent = nullptr);

    QComboBox *cboFilial, *txtclasse, *cbovendedor, *cboOperador, *CboSetor;
    QSpinBox* txtAno;
    QPushButton *btcalc, *btImprimir, *btGrafico, *btFechar;
    QToolButton* btmarcar;
    QTableWidget* StringGrid1;
    gerencial::PainelGraficoReceber* Grafico;
    QStackedWidget* paginas;
    QWidget* PainelEspera;
    QProgressBar* ProgressBar1;
    // The comparison panel.
    QWidget* PainelComparacao;
    QComboBox* Cbomarc;
    QTableWidget* StringGrid2;
    QLabel *lblReducao, *lblMedia;
    QPushButton* btFecharComparacao;

    QString Setor;
    bool mostramsg = false;
    const gerencial::Acompanhamento& acompanhamento() const { return atual_; }

    // "&Processar": true when the computation ran to its end.
    bool btcalcClick();
    void GravarRelatrioparaAcompanhamento1Click();
    void CruzarRelatorios1Click();
    void CbomarcChange();
    void btFecharComparacaoClick();
    void btImprimirClick();
    // Filters of the screen as a computation takes them.
    gerencial::FiltrosAcompanhamento filtros() const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void preencher();
    gerencial::Acompanhamento atual_;
    gerencial::FiltrosAcompanhamento calculados_;
    std::optional<gerencial::Marcador> marcador_;
};
