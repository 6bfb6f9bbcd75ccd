#pragma once
// "Fluxo de caixa": one month's money movement, realised or forecast, a row per source and a column per
// day, with the totals and the running balance from the previous balance; the sub-accounts of an
// expense row, the balance's chart and the two printouts. Needs the rights relcaixa and gerente.

#include "analysis/FluxoCaixa.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
namespace chart {
class Grafico;
}
namespace report {
struct Document;
}

class T_frmFluxoCaixa : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmFluxoCaixa(QWidget* parent = nullptr);

    QComboBox *cboMes, *cboFilial;
    QSpinBox* txtAno;
    QGroupBox* rgTipo;
    QRadioButton *rbRealizado, *rbPrevisto;
    QPushButton *btExibir, *btImprimir, *btSubcontas, *btGrafico, *btSair;
    QGroupBox* pnlInformacao;
    QCheckBox* chkSaldoAnterior;
    QLineEdit* txtSaldoAnterior;
    QPushButton *btOK, *btCancelar;
    QLabel* pnlAguarde;
    QTableWidget* grade;
    QGroupBox* pnlDetalhe;
    QTableWidget* gradeDetalhe;
    QLabel* lblTotal;
    QPushButton* btFecharDetalhe;
    QGroupBox* pnlGrafico;
    chart::Grafico* grafico;
    QPushButton* btFecharGrafico;

    void btExibirClick();
    void btOKClick();
    void btCancelarClick();
    void btImprimirClick();
    void ExibirSubcontas();
    void ExibirGrafico();

    const std::vector<gerencial::LinhaFluxo>& linhas() const { return linhas_; }
    // The two printouts of the table last built (what "&Imprimir" previews).
    std::vector<report::Document> impressos() const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool enterPressed(QWidget* focused) override;

private:
    void encherFiliais();
    QString filialEscolhida() const;
    gerencial::ModoFluxo modo() const;
    void mostrarGrade();
    bool permitido_ = false;
    std::vector<gerencial::LinhaFluxo> linhas_;
    gerencial::PedidoFluxo feito_; // the request of the table shown
};
