/*
 * Builds a roll receipt by running its drawing function twice, once to measure and once for the
 * result, and supplies the centring, number, date and feed helpers that drawing functions use.
 */
#include "printing/screens/TextoRolo.h"

#include <algorithm>

namespace printing::rolo {

// `desenhar` must draw the same rows on both runs and change nothing outside the report, as its
// effects happen twice.
report::TextReport montar(int colunas, const QString& titulo, const std::function<void(report::TextReport&)>& desenhar)
{
    // First on a page long enough for any receipt, to learn its length; then on a page of that length.
    report::TextReport medida(colunas, 5000);
    medida.open();
    desenhar(medida);
    // A report needs at least one line, even if nothing was drawn.
    const int linhas = std::max(1, medida.line());
    report::TextReport r(colunas, linhas);
    r.setTitle(titulo);
    r.open();
    desenhar(r);
    r.close();
    return r;
}

void centro(report::TextReport& r, int linha, int coluna, const QString& texto, unsigned estilo)
{
    // Expanded characters take two columns: 9 of them are 18 wide, so centred on 20 they start at
    // 12.
    const int largura = int(texto.size()) * ((estilo & report::Expanded) ? 2 : 1);
    r.print(linha, std::max(1, coluna - (largura - 1) / 2), texto, estilo);
}

QString mascara(const QString& mask, Currency valor)
{
    return report::TextReport::formatMask(mask, valor).trimmed();
}

void avancoFinal(report::TextReport& r, const QString& avancoLinhas)
{
    // A blank setting adds no feed.
    if (!avancoLinhas.trimmed().isEmpty())
        r.nextLine(avancoLinhas.trimmed().toInt());
    r.print(r.line(), 1, QStringLiteral(" "));
}

QString dataTexto(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace printing::rolo
