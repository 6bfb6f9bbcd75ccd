#pragma once
// The chart panel of the receivables screens: the bar chart with the series "Capital Investido",
// "Encargos", "Valor Financiado" and "Juros de Mora" (red, blue, green, yellow), the check boxes under
// "Exibir no gráfico" that show or hide each series, "Ver em 3D", the zoom tools ("Ampliar" 115 %,
// "reduzir" 85 %, "tamanho normal"), "salvar gráfico" (a bitmap chosen in "Salvar Gráfico") and
// "&Fechar gráfico"; the follow-up adds "imprimir gráfico".

#include "platform/db/Currency.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QPushButton;

namespace chart {
class Grafico;
}

namespace gerencial {

class PainelGraficoReceber : public QWidget {
    Q_OBJECT
public:
    explicit PainelGraficoReceber(const QString& titulo, bool comImpressao, QWidget* parent = nullptr);

    chart::Grafico* Chart1;
    QCheckBox *chkCapital, *chkEncargos, *chkFinanciado, *chkJuros, *chk3D;
    QPushButton *btSalvar, *btAmpliar, *btReduzir, *btNormal, *btImprimirGrafico, *btFecharGrafico;

    // Empties the four series (the first made visible again).
    void limpar();
    // One bar per series under the label.
    void adicionar(const QString& rotulo, Currency capitalInvestido, Currency encargos, Currency financiado,
                   Currency juros);
    // Saves the chart as a bitmap chosen in the save dialog; false when nothing was saved.
    bool salvar();

signals:
    void fechar();
};

} // namespace gerencial
