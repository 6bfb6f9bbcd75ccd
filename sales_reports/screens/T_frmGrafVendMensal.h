#pragma once
// "Gráfico Mensal de Vendas": the twelve monthly sales of the monthly screen as bars, each in its own
// colour, marked with the month and its share of the year; the footer gives the year's sales, costs
// and profit; a line under the title band says which sales the months hold. It opens as a window of its
// own with a title bar, within a 1366x768 screen. "3D" switches the extruded view; the chart prints at
// once or is saved as PNG or BMP.

#include "platform/ui/Form.h"
#include "sales_reports/VendasMensal.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace chart {
class Grafico;
}

class T_frmGrafVendMensal : public ui::Form {
    Q_OBJECT
public:
    // `vendasLidas`: the line saying which sales the months hold (vendasmensal::vendasLidas).
    T_frmGrafVendMensal(const vendasmensal::Meses& meses, QWidget* parent = nullptr,
                        const QString& vendasLidas = vendasmensal::vendasLidas());

    chart::Grafico* Chart1;
    QLabel* lblVendasLidas;
    QCheckBox* chk3D;
    QPushButton *btImprimir, *btSalvar, *btFechar;

    void chk3DClick();
    void btImprimirClick();
    void btSalvarClick();

private:
    vendasmensal::Meses meses_;
};
