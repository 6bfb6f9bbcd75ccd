#pragma once
// "Análise de Contas à Receber": the position of the open store-credit instalments under the filters
// (branch, class, seller, operator, period of purchase or due date, sector), in a 13-row table, as a
// bar chart of the overdue and the still-to-come amounts, and printed on one page. "&Calcular" needs
// the right relreceber.

#include "analysis/PosicaoCobranca.h"
#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace gerencial {
class PainelGraficoReceber;
}

class T_RelPosicaoCob : public ui::Form {
    Q_OBJECT
public:
    explicit T_RelPosicaoCob(QWidget* parent = nullptr);

    QComboBox *cbofilial, *txtclasse, *cboVendedor, *cboOperador, *CboSetor;
    QDateEdit *DataI, *DataF;
    QRadioButton *rbCompra, *rbVencimento; // Rdopcao
    QPushButton *btcalc, *btImprimir, *btGrafico, *btFechar;
    QTableWidget* StringGrid1;
    gerencial::PainelGraficoReceber* Grafico;
    QStackedWidget* paginas;
    QWidget* PainelEspera;
    QProgressBar* ProgressBar1;

    QString campo; // the date column of the last computation
    QString mensagem;

    const gerencial::PosicaoCobranca& posicao() const { return posicao_; }
    void btcalcClick();
    void btImprimirClick();
    void btGraficoClick();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    gerencial::FiltrosPosicao filtros() const;
    void preencher();
    gerencial::PosicaoCobranca posicao_;
    gerencial::TabelaPosicao tabela_{};
    gerencial::FiltrosPosicao calculados_;
};
