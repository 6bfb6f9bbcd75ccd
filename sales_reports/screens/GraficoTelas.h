#pragma once
// What the sales chart screens do alike with their chart: print it, save it as an image.

class QWidget;

namespace chart {
class Grafico;
}

namespace vendas {

// Prints the chart on the default printer; a failure is shown.
void imprimirGrafico(const chart::Grafico& g);
// Asks for a PNG or BMP file and saves the chart there; a failure is shown.
void salvarGrafico(QWidget* tela, const chart::Grafico& g);

} // namespace vendas
