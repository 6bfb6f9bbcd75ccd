/*
 * Draws bar, line and pie charts and offers the same drawing as a widget, an image, a saved
 * picture or a printed page. All of these pass through desenhar, which takes the title, the footer
 * and the legend out of the area and leaves the rest to the bars or to the pie, as the first
 * visible series with points decides. Bars and lines share one scale, worked out from the values,
 * the zoom and the number mask. The texts of the legend and the axis come from functions of their
 * own, which the drawing uses too.
 */
#include "platform/chart/Grafico.h"

#include "platform/db/Currency.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// Colours for series that colour each point. The index wraps round, so with these twelve the
// thirteenth point takes the first colour again.
const QColor paleta[] = {QColor(220, 60, 60),   QColor(60, 120, 220), QColor(250, 200, 40), QColor(60, 170, 90),
                         QColor(240, 130, 40),  QColor(140, 80, 190), QColor(40, 190, 200), QColor(230, 90, 170),
                         QColor(150, 150, 150), QColor(120, 90, 50),  QColor(170, 210, 60), QColor(30, 60, 120)};

// The series that decides the kind of chart, the labels under the axis and the legend by points.
// The pointer leads into the vector, so it must not be kept across a call to novaSerie; it is null
// when no visible series has points.
const Serie* primeiraVisivel(const std::vector<Serie>& series)
{
    for (const Serie& s : series)
        if (s.visivel && !s.pontos.empty())
            return &s;
    return nullptr;
}

double total(const Serie& s)
{
    double t = 0;
    for (const Ponto& p : s.pontos)
        t += p.valor;
    return t;
}

// Where the number part of a mask starts and ends: the literal prefix and suffix around it ("R$ " in
// "R$ #,##0.00", "%" in "##0.00%") are written as they are.
std::pair<int, int> parteNumerica(const QString& mascara)
{
    const QString digitos = QStringLiteral("#0,.");
    int inicio = 0, fim = int(mascara.size());
    while (inicio < fim && !digitos.contains(mascara.at(inicio)))
        ++inicio;
    // For "R$ #,##0.00" the result is {3, 11}: three characters of prefix and no suffix. A mask
    // without any of these characters ends with both positions at its end, so it is all prefix.
    while (fim > inicio && !digitos.contains(mascara.at(fim - 1)))
        --fim;
    return {inicio, fim};
}

// A mask with a literal prefix or suffix: the number part through Currency's format.
QString formatar(double v, const QString& mascara)
{
    const auto [inicio, fim] = parteNumerica(mascara);
    const QString numerica = mascara.mid(inicio, fim - inicio);
    // Only the number part goes to Currency, so the letters and signs around it cannot be taken
    // for format characters.
    QString numero = Currency::fromDouble(v).format(numerica).trimmed();
    // Optional decimals ('#' after the point): trailing zeros dropped, and the point with the last.
    const int ponto = int(numerica.indexOf(u'.'));
    if (ponto >= 0) {
        int opcionais = 0;
        // Counts only the '#' at the very end, as a '0' makes its decimal compulsory. With "0.##"
        // the text 2.50 becomes 2.5 and 2.00 becomes 2; with "0.0#" 2.00 stops at 2.0.
        for (int i = int(numerica.size()) - 1; i > ponto && numerica.at(i) == u'#'; --i)
            ++opcionais;
        for (; opcionais > 0 && numero.endsWith(u'0'); --opcionais)
            numero.chop(1);
        if (numero.endsWith(u'.'))
            numero.chop(1);
    }
    return mascara.left(inicio) + numero + mascara.mid(fim);
}

// The smallest difference the mask shows: 1 without decimals, 0.01 with two.
double menorPasso(const QString& mascara)
{
    const auto [inicio, fim] = parteNumerica(mascara);
    const QString numerica = mascara.mid(inicio, fim - inicio);
    const int ponto = int(numerica.indexOf(u'.'));
    // Optional decimals count as well, so "0.##" gives 0.01. No more than four are considered,
    // which keeps the step at 0.0001 or above.
    const int decimais = ponto < 0 ? 0 : std::min(4, int(numerica.size()) - ponto - 1);
    return std::pow(10.0, -decimais);
}

// 1, 2 or 5 times a power of ten, the first at or above the value.
double passoRedondo(double bruto)
{
    // Written as a negation so that NaN is caught along with zero and negative values, for which
    // the logarithm below has no use.
    if (!(bruto > 0))
        return 1;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    // For 325 the power is 100, and 100 and 200 are too small, so the step is 500. The tiny
    // tolerance keeps a value such as 0.2 with a rounding error on top from jumping to 0.5.
    for (double m : {1.0, 2.0, 5.0})
        if (m * potencia >= bruto * (1 - 1e-9))
            return m * potencia;
    // Reached above five times the power: 700 gives 1000.
    return 10 * potencia;
}

} // namespace

Grafico::Grafico(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(400, 300);
    setAutoFillBackground(true);
}

// The reference returned is for filling the series in, and holds only until the next call, when
// the vector may move its contents. The repaint asked for here happens later, so what the caller
// sets straight away is still drawn.
Serie& Grafico::novaSerie(TipoSerie tipo, const QString& nome)
{
    Serie s;
    s.tipo = tipo;
    s.nome = nome;
    series_.push_back(s);
    update();
    return series_.back();
}

// Only the points go; the series keep their names, kinds and colours for the next filling. Until
// then they count as not visible, since the drawing passes over series without points.
void Grafico::limpar()
{
    for (Serie& s : series_)
        s.pontos.clear();
    update();
}

void Grafico::setMarcas(Marcas m, const QString& formatoPercentual)
{
    marcas_ = m;
    formatoPercentual_ = formatoPercentual;
    update();
}

QString Grafico::textoValor(double v) const
{
    return formatar(v, formatoValor_);
}

QString Grafico::textoMarca(const Serie& s, const Ponto& p) const
{
    // The marks chosen for a series win over those of the chart.
    const Marcas m = s.marcas.value_or(marcas_);
    if (m == Marcas::Valor)
        return textoValor(p.valor);
    if (m == Marcas::RotuloPercentual) {
        // The share is of the series' own total: 30 out of 120 is 25. A total of zero gives 0
        // instead of a division by zero.
        const double t = total(s);
        return p.rotulo + u' ' + formatar(t == 0 ? 0 : p.valor / t * 100.0, formatoPercentual_);
    }
    return QString();
}

// The point's own colour comes first, then the palette if the series colours each point, then the
// colour of the series. The index must be a valid one, as at() throws otherwise.
QColor Grafico::corDoPonto(const Serie& s, int i) const
{
    const Ponto& p = s.pontos.at(size_t(i));
    if (p.cor.isValid())
        return p.cor;
    return s.corPorPonto ? paleta[i % int(std::size(paleta))] : s.cor;
}

void Grafico::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    desenhar(p, rect());
}

// Independent of the widget's size and of its being shown, which lets the saving and the printing
// work without a window.
QImage Grafico::imagem(const QSize& tamanho) const
{
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    desenhar(p, QRectF(QPointF(0, 0), QSizeF(tamanho)));
    return img;
}

bool Grafico::salvar(const QString& caminho) const
{
    // Only the bmp ending, in capitals or not, is written as a bitmap. Any other name, even one
    // without an ending, gets PNG contents under the name as given.
    const bool bmp = QFileInfo(caminho).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0;
    return imagem().save(caminho, bmp ? "BMP" : "PNG");
}

report::Document Grafico::documento() const
{
    report::Document doc;
    doc.title = titulo_;
    report::Page& pg = doc.addPage(841.89, 595.28); // A4 landscape
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    imagem(QSize(1400, 900)).save(&b, "PNG");
    // The picture keeps the proportions of the image: 27.7 × 900 / 1400 is 17.8. A change to the
    // image's size needs a matching change here, or the chart is printed stretched.
    pg.picture(1.0, 1.0, 27.7, 17.8, png);
    return doc;
}

report::PrintResult Grafico::imprimir(const report::PrintOptions& opcoes) const
{
    return report::printDocument(documento(), opcoes);
}

// The order matters: title, footer and legend each cut their strip from the remaining area, and
// the chart gets what is left. The painter's state is saved and restored, so the caller's pen,
// font and clipping survive.
void Grafico::desenhar(QPainter& p, const QRectF& area) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(area);
    if (fundoGradiente_) {
        QLinearGradient g(area.topLeft(), area.bottomLeft());
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(200, 215, 235));
        p.fillRect(area, g);
    } else {
        p.fillRect(area, Qt::white);
    }
    QRectF resto = area.adjusted(10, 6, -10, -6);
    QFont f = p.font();
    if (!titulo_.isEmpty()) {
        QFont ft = f;
        ft.setBold(true);
        ft.setItalic(true);
        ft.setPointSizeF(f.pointSizeF() * 1.4);
        p.setFont(ft);
        // One line more than there are line breaks: a title with one break takes two heights, plus
        // a small gap.
        const double h = QFontMetricsF(ft).height() * double(titulo_.count(u'\n') + 1) + 6;
        p.setPen(Qt::black);
        p.drawText(QRectF(resto.left(), resto.top(), resto.width(), h), Qt::AlignLeft | Qt::AlignVCenter, titulo_);
        resto.setTop(resto.top() + h);
    }
    if (!rodape_.isEmpty()) {
        QFont fr = f;
        fr.setBold(true);
        p.setFont(fr);
        const double h = QFontMetricsF(fr).height() + 6;
        p.setPen(Qt::black);
        p.drawText(QRectF(resto.left(), resto.bottom() - h, resto.width(), h), Qt::AlignLeft | Qt::AlignVCenter,
                   rodape_);
        resto.setBottom(resto.bottom() - h);
    }
    // Back to the plain font, because the legend, the bars and the pie measure their texts with
    // the painter's current one.
    p.setFont(f);
    const Serie* s = primeiraVisivel(series_);
    // Must run before the chart is drawn, since it narrows the area passed to it. Without a series
    // with points, only the background, title and footer appear.
    if (legenda_ && s)
        desenharLegenda(p, resto);
    if (s && s->tipo == TipoSerie::Pizza)
        desenharPizza(p, resto, *s);
    else if (s)
        desenharBarras(p, resto, escala());
    p.restore();
}

// Uses the same test as primeiraVisivel, so a hidden or empty series does not turn the legend into
// one by series.
int Grafico::seriesVisiveis() const
{
    int n = 0;
    for (const Serie& s : series_)
        if (s.visivel && !s.pontos.empty())
            ++n;
    return n;
}

QStringList Grafico::textosLegenda() const
{
    QStringList l;
    const Serie* s = primeiraVisivel(series_);
    if (!s)
        return l;
    // Several series are told apart by name; a pie or a single series gets a line for each point
    // instead.
    if (s->tipo != TipoSerie::Pizza && seriesVisiveis() > 1) {
        for (const Serie& se : series_)
            if (se.visivel && !se.pontos.empty())
                l << se.nome;
        return l;
    }
    // The value comes before the label: with the mask "0", 12 labelled "Jan" reads "12 Jan".
    for (const Ponto& pt : s->pontos)
        l << (pt.rotulo.isEmpty() ? textoValor(pt.valor) : textoValor(pt.valor) + u' ' + pt.rotulo);
    return l;
}

void Grafico::desenharLegenda(QPainter& p, QRectF& resto) const
{
    const Serie* s = primeiraVisivel(series_);
    const QStringList textos = textosLegenda();
    // Repeats the choice made in textosLegenda. Both must change together, because the colours are
    // picked by the index of the text. A visible series with points is required here, which
    // desenhar checks before calling.
    const bool porSerie = s->tipo != TipoSerie::Pizza && seriesVisiveis() > 1;
    std::vector<QColor> cores;
    if (porSerie) {
        for (const Serie& se : series_)
            if (se.visivel && !se.pontos.empty())
                cores.push_back(se.cor);
    } else {
        for (int i = 0; i < int(s->pontos.size()); ++i)
            cores.push_back(corDoPonto(*s, i));
    }
    const QFontMetricsF fm(p.font());
    double largura = 0;
    for (const QString& t : textos)
        largura = std::max(largura, fm.horizontalAdvance(t));
    // The 30 added make room for the colour square and the margins. Beyond a third of the area the
    // box stops growing and the texts are cut with an ellipsis.
    largura = std::min(largura + 30, resto.width() / 3);
    const QRectF caixa(resto.right() - largura, resto.top() + 10, largura, fm.height() * double(textos.size()) + 8);
    p.setPen(Qt::gray);
    p.setBrush(Qt::white);
    p.drawRect(caixa);
    for (int i = 0; i < int(textos.size()); ++i) {
        const double y = caixa.top() + 4 + fm.height() * double(i);
        p.setPen(Qt::NoPen);
        p.setBrush(cores[size_t(i)]);
        p.drawRect(QRectF(caixa.left() + 5, y + 3, 12, fm.height() - 6));
        p.setPen(Qt::black);
        p.drawText(QRectF(caixa.left() + 22, y, largura - 25, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(textos[i], Qt::ElideRight, largura - 25));
    }
    // Hands the narrower area back to desenhar, with a gap of 10 before the legend.
    resto.setRight(caixa.left() - 10);
}

Grafico::Escala Grafico::escala() const
{
    // Starting both at zero keeps zero within the range, so bars grow from it even when the values
    // are all large.
    double maximo = 0, minimo = 0;
    for (const Serie& se : series_)
        if (se.visivel)
            for (const Ponto& pt : se.pontos) {
                maximo = std::max(maximo, pt.valor);
                minimo = std::min(minimo, pt.valor);
            }
    // No step may be finer than the mask can show. With the mask "0" and values up to 2, a step of
    // 0.5 would repeat labels, so it is raised to 1.
    const double menor = menorPasso(formatoValor_);
    // The whole range, its ends on round steps.
    double passo = std::max(passoRedondo((maximo - minimo) / 4), menor);
    Escala e;
    // Values from 0 to 1300 give a step of 500 and a scale from 0 to 1500. The tolerances keep a
    // value that is already on a step, but for rounding, from adding one more.
    e.minimo = std::floor(minimo / passo + 1e-9) * passo;
    e.maximo = std::ceil(maximo / passo - 1e-9) * passo;
    // Happens when the values are all zero: the scale becomes one step high. The drawing divides
    // by this difference, so it may not be zero.
    if (e.maximo <= e.minimo)
        e.maximo = e.minimo + passo;
    // Zooming in shows a smaller range of values over the same height, with steps of its own.
    if (zoom_ != 1.0) {
        // The bottom stays and the top comes down: at zoom 2, 0 to 1500 becomes 0 to 750, with
        // steps of 200. The top need not be on a step any more.
        e.maximo = e.minimo + (e.maximo - e.minimo) / zoom_;
        passo = std::max(passoRedondo((e.maximo - e.minimo) / 4), menor);
    }
    e.passo = passo;
    return e;
}

namespace {
// The ticks of the scale: every multiple of the step from the bottom to the top.
std::vector<double> marcasDaEscala(const Grafico::Escala& e)
{
    std::vector<double> v;
    // Counts in whole multiples rather than adding the step repeatedly, so rounding errors do not
    // pile up.
    const long long primeiro = std::llround(std::ceil(e.minimo / e.passo - 1e-9));
    // For 0 to 750 in steps of 200 the ticks are 0, 200, 400 and 600. The limit of 200 ticks
    // bounds the work when the range is huge beside the step.
    for (long long k = primeiro; k * e.passo <= e.maximo + e.passo * 1e-9 && v.size() < 200; ++k)
        v.push_back(double(k) * e.passo);
    return v;
}
} // namespace

QStringList Grafico::textosEixo() const
{
    QStringList l;
    for (double v : marcasDaEscala(escala()))
        l << textoValor(v);
    return l;
}

// First measures the axis, the slots and the lines of marks, then draws the grid, the labels and
// the series, and the marks last of all. Every measure that shrinks the plot has to be taken
// before values are turned into heights.
void Grafico::desenharBarras(QPainter& p, const QRectF& area, const Escala& e) const
{
    const double maximo = e.maximo, minimo = e.minimo;
    const std::vector<double> marcas = marcasDaEscala(e);
    const QFontMetricsF fm(p.font());
    double eixo = 0;
    for (double v : marcas)
        eixo = std::max(eixo, fm.horizontalAdvance(textoValor(v)));
    QRectF plot = area.adjusted(eixo + 12, fm.height() * 2, -4, -fm.height() * 1.8);
    size_t n = 0;
    int barras = 0;
    for (const Serie& s : series_)
        if (s.visivel) {
            // The longest visible series sets the number of slots; a shorter one leaves its last
            // slots empty.
            n = std::max(n, s.pontos.size());
            if (s.tipo == TipoSerie::Barras && !s.pontos.empty())
                ++barras;
        }
    if (n == 0 || plot.width() <= 0 || plot.height() <= 0)
        return;
    const double slot = plot.width() / double(n);
    // Marks wider than a slot (a month's name and its share over twelve bars) would run into their
    // neighbours': a mark that would cover one already placed stands a line higher, and the plot leaves
    // room above for the lines they take.
    double marcaMaisLarga = 0;
    for (const Serie& s : series_)
        if (s.visivel)
            for (const Ponto& pt : s.pontos)
                marcaMaisLarga = std::max(marcaMaisLarga, fm.horizontalAdvance(textoMarca(s, pt)) + 6);
    // With slots 40 wide and a widest mark of 90, (90 + 4) / 40 rounds up to 3 lines. Three is
    // also the most that room is kept for.
    const int niveis = std::clamp(int(std::ceil((marcaMaisLarga + 4) / slot)), 1, 3);
    const double alturaMarca = fm.height() + 4;
    plot.setTop(plot.top() + alturaMarca * double(niveis - 1));
    // The boxes are a member that outlasts the drawing, so those of the previous one must go
    // first, or the new marks would climb to avoid them.
    caixasMarcas_.clear();
    QStringList textosMarcas;
    // Side by side, the bars of a slot share its width; over one another, each takes all of it.
    const int lado = barrasLadoALado_ ? std::max(1, barras) : 1;
    // A slot of 60 at 80 percent with two bar series side by side gives each bar 24.
    const double larguraBarra = slot * larguraBarras_ / 100.0 / lado;
    // The 3D view: each bar extruded backwards by its depth, seen from the rotation and the elevation.
    double dx = 0, dy = 0;
    if (tresD_) {
        const double fundo = larguraBarra * profundidade_ / 100.0;
        // The floor of 0.3 here and below keeps some depth visible at angles where the cosine or
        // sine comes near zero.
        dx = fundo * std::max(0.3, std::abs(std::cos(qDegreesToRadians(double(rotacao_)))));
        dy = fundo * std::max(0.3, std::abs(std::sin(qDegreesToRadians(double(elevacao_)))));
        plot.adjust(0, dy, -dx, 0);
    }
    // Heights grow downwards on the screen, hence the subtraction from the bottom. Values outside
    // the scale, as after zooming in, stop at the edge of the plot.
    const auto yDe = [&](double v) {
        return plot.bottom() - (std::clamp(v, minimo, maximo) - minimo) / (maximo - minimo) * plot.height();
    };
    for (double v : marcas) {
        const double y = yDe(v);
        p.setPen(QColor(220, 220, 220));
        // Slants from the front edge to the back one; without the 3D view both offsets are zero
        // and the line is level.
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right() + dx, y - dy));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), y - fm.height() / 2, eixo + 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   textoValor(v));
    }
    p.setPen(Qt::black);
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    // The labels come from one series alone, so the others are expected to hold their points in
    // the same order.
    const Serie* rotulos = primeiraVisivel(series_);
    for (size_t i = 0; rotulos && i < rotulos->pontos.size(); ++i)
        p.drawText(QRectF(plot.left() + slot * double(i), plot.bottom() + 2, slot, fm.height()),
                   Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(rotulos->pontos[i].rotulo, Qt::ElideRight, slot));
    // The foot of the bars. When zooming leaves zero out of the range, as with a scale from -500
    // to -250, the bars hang from the top edge.
    const double zero = yDe(std::clamp(0.0, minimo, maximo));
    int ordem = 0; // the place of the next bar series in its slot
    for (const Serie& s : series_) {
        if (!s.visivel)
            continue;
        // Centres the group on its slot: two bars shift by half a width to each side, three by -1,
        // 0 and +1 widths. Lines stay in the middle.
        const double deslocamento =
            s.tipo == TipoSerie::Barras && lado > 1 ? (double(ordem) - double(lado - 1) / 2.0) * larguraBarra : 0.0;
        if (s.tipo == TipoSerie::Barras && !s.pontos.empty())
            ++ordem;
        QPolygonF linha;
        for (size_t i = 0; i < s.pontos.size(); ++i) {
            const Ponto& pt = s.pontos[i];
            const QColor cor = corDoPonto(s, int(i));
            const double cx = plot.left() + slot * (double(i) + 0.5) + deslocamento;
            const double y = yDe(pt.valor);
            // For a negative value the bar hangs below zero, so its upper edge is the zero line.
            double topo = std::min(y, zero);
            if (s.tipo == TipoSerie::Linhas) {
                linha << QPointF(cx, y);
                if (s.pontosVisiveis) {
                    p.setBrush(cor);
                    p.setPen(Qt::black);
                    p.drawEllipse(QPointF(cx, y), 3, 3);
                }
            } else {
                const QRectF barra(cx - larguraBarra / 2, topo, larguraBarra, std::abs(zero - y));
                if (tresD_) {
                    // Towards the back means right and up. The side and upper faces are drawn
                    // before the front, which then covers their shared edges.
                    const QPointF d(dx, -dy);
                    p.setPen(cor.darker(160));
                    p.setBrush(cor.darker(130));
                    p.drawPolygon(QPolygonF(
                        {barra.topRight(), barra.topRight() + d, barra.bottomRight() + d, barra.bottomRight()}));
                    p.setBrush(cor.lighter(120));
                    p.drawPolygon(
                        QPolygonF({barra.topLeft(), barra.topLeft() + d, barra.topRight() + d, barra.topRight()}));
                    // Lifts the mark above the upper face, which would otherwise lie behind it.
                    topo -= dy;
                }
                p.setPen(cor.darker(150));
                p.setBrush(cor);
                p.drawRect(barra);
            }
            const QString marca = textoMarca(s, pt);
            if (!marca.isEmpty()) {
                const double w = fm.horizontalAdvance(marca) + 6;
                QRectF caixa(cx - w / 2, topo - fm.height() - 4, w, fm.height());
                // Inside the chart's area (not over the legend beside it), over its bar, or a line higher
                // for each mark already placed that it would cover.
                if (caixa.right() > area.right())
                    caixa.moveRight(area.right());
                // Checked after the right edge, so a mark wider than the area keeps its beginning
                // in view.
                if (caixa.left() < area.left())
                    caixa.moveLeft(area.left());
                // Each move is a little taller than a box, so one step clears a mark on the same
                // line. After twelve moves the mark stays where it is, even if it still covers
                // another.
                for (int subidas = 0; subidas < 12; ++subidas) {
                    const bool cobre = std::any_of(caixasMarcas_.begin(), caixasMarcas_.end(),
                                                   [&](const QRectF& outra) { return outra.intersects(caixa); });
                    if (!cobre)
                        break;
                    caixa.translate(0, -alturaMarca);
                }
                // Box and text are added together, as the last loop pairs them by index.
                caixasMarcas_.push_back(caixa);
                textosMarcas.push_back(marca);
            }
        }
        // Drawn once the points are gathered, so the line runs over its own dots, in the series'
        // colour even if points have their own.
        if (s.tipo == TipoSerie::Linhas) {
            p.setPen(QPen(s.cor, 2));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(linha);
        }
    }
    // The marks over every bar and line, none under another series' bar.
    for (qsizetype k = 0; k < textosMarcas.size(); ++k) {
        p.setPen(Qt::gray);
        p.setBrush(QColor(255, 255, 225));
        p.drawRect(caixasMarcas_[size_t(k)]);
        p.setPen(Qt::black);
        p.drawText(caixasMarcas_[size_t(k)], Qt::AlignCenter, textosMarcas[k]);
    }
}

void Grafico::desenharPizza(QPainter& p, const QRectF& area, const Serie& s) const
{
    const double t = total(s);
    // The same test as in fatias, so past this line there is one slice for each point and the
    // indexes below match.
    if (t <= 0)
        return;
    const QFontMetricsF fm(p.font());
    // Keeps four text heights free around the circle for the marks outside it.
    const double lado = std::min(area.width(), area.height()) - fm.height() * 4;
    if (lado <= 0)
        return;
    const QRectF circulo(area.center().x() - lado / 2, area.center().y() - lado / 2, lado, lado);
    // The tilt flattens the circle: an elevation of 60 halves its height, and 0.4 is the flattest
    // it gets.
    const double inclinacao = tresD_ ? std::max(0.4, std::abs(std::cos(qDegreesToRadians(double(elevacao_))))) : 1.0;
    QRectF elipse = circulo;
    elipse.setHeight(circulo.height() * inclinacao);
    elipse.moveCenter(circulo.center());
    const std::vector<Fatia> fs = fatias(s, lado / 2);
    // A depth that was set is a percentage of the radius, flattened by the tilt and halved: radius
    // 100, depth 50 and no tilt give 25. Otherwise it is 6 percent of the diameter.
    const double espessura = profundidadePizza_ ? lado / 2 * *profundidadePizza_ / 100.0 * inclinacao * 0.5 : lado * 0.06;
    for (size_t i = 0; i < s.pontos.size(); ++i) {
        const double inicio = fs[i].inicio, angulo = fs[i].angulo;
        const double meio = qDegreesToRadians(inicio + angulo / 2);
        // Pushes the slice outwards along its middle angle. The sine is negated because angles run
        // counter-clockwise while heights grow downwards.
        const QPointF fora(std::cos(meio) * fs[i].deslocamento, -std::sin(meio) * fs[i].deslocamento * inclinacao);
        const QRectF e = elipse.translated(fora);
        const QColor cor = corDoPonto(s, int(i));
        if (tresD_) {
            p.setPen(Qt::NoPen);
            p.setBrush(cor.darker(140));
            // Qt takes pie angles in sixteenths of a degree. This darker copy, moved down by the
            // thickness, must come before the slice's face, which covers all but its rim.
            p.drawPie(e.translated(0, espessura), int(inicio * 16), int(angulo * 16));
        }
        p.setPen(Qt::white);
        p.setBrush(cor);
        p.drawPie(e, int(inicio * 16), int(angulo * 16));
        const QString marca = textoMarca(s, s.pontos[i]);
        if (!marca.isEmpty()) {
            // 0.6 of the full width is 1.2 times the radius, so the mark is centred just outside
            // the slice.
            const QPointF c(e.center().x() + std::cos(meio) * e.width() * 0.6,
                            e.center().y() - std::sin(meio) * e.height() * 0.6);
            const double w = fm.horizontalAdvance(marca) + 6;
            p.setPen(Qt::black);
            p.drawText(QRectF(c.x() - w / 2, c.y() - fm.height() / 2, w, fm.height()), Qt::AlignCenter, marca);
        }
    }
}

// Works out the angles without drawing: each slice starts where the one before ends, and a value
// of 30 in a total of 120 takes 90 degrees. Empty when the total is not positive.
std::vector<Grafico::Fatia> Grafico::fatias(const Serie& s, double raio) const
{
    std::vector<Fatia> r;
    const double t = total(s);
    if (t <= 0)
        return r;
    size_t maior = 0;
    // Among equal values the first counts as the largest, so a single slice is pulled out.
    for (size_t i = 1; i < s.pontos.size(); ++i)
        if (s.pontos[i].valor > s.pontos[maior].valor)
            maior = i;
    // A start angle set for the pie wins over the general rotation; whole turns are dropped.
    double inicio = double((inicioPizza_ ? *inicioPizza_ : rotacao_) % 360);
    for (size_t i = 0; i < s.pontos.size(); ++i) {
        Fatia f;
        f.inicio = inicio;
        f.angulo = s.pontos[i].valor / t * 360.0;
        f.deslocamento = i == maior ? raio * destaqueMaiorFatia_ / 100.0 : 0;
        r.push_back(f);
        inicio += f.angulo;
    }
    return r;
}

} // namespace chart
