#pragma once
// A chart drawn with QPainter: series of labelled points (bars side by side or over one another, a line
// or a pie), one colour per point, marks over the points (the value, or the label and its share of the
// series' total), a value format, a value axis of round steps, a legend (the points of one series, or
// the series' names), a title and a footer, and a three-dimensional view that draws the bars as
// extruded blocks, with rotation and elevation kept as settings. It saves itself as PNG or BMP by the
// file's extension and prints by placing its picture on a report page.
//
//   chart::Grafico g;
//   auto& s = g.novaSerie(chart::TipoSerie::Barras, "Vendas");
//   s.pontos.push_back({"Janeiro", 1200.0});
//   g.setTitulo("Vendas"); g.setMarcas(chart::Marcas::RotuloPercentual, "##0.00%");
//   g.salvar("/tmp/vendas.png");

#include "platform/report/Document.h"
#include "platform/report/Printing.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

namespace chart {

enum class TipoSerie { Barras, Linhas, Pizza };
enum class Marcas { Nenhuma, Valor, RotuloPercentual };

struct Ponto {
    QString rotulo;
    double valor = 0;
    QColor cor; // invalid: the series' colour, or the palette's colour of the point with cores por ponto
};

struct Serie {
    TipoSerie tipo = TipoSerie::Barras;
    QString nome;
    std::vector<Ponto> pontos;
    QColor cor = QColor(70, 110, 190);
    bool corPorPonto = false; // each point in its own colour of the palette
    bool visivel = true;
    std::optional<Marcas> marcas; // the series' own marks; empty: the chart's
    bool pontosVisiveis = true;   // a line series: a dot on each point (off: the bare line)
};

class Grafico : public QWidget {
    Q_OBJECT
public:
    explicit Grafico(QWidget* parent = nullptr);

    Serie& novaSerie(TipoSerie tipo, const QString& nome);
    std::vector<Serie>& series() { return series_; }
    const std::vector<Serie>& series() const { return series_; }
    void limpar();

    // Zoom of the value axis: ampliar() by 115 %, reduzir() to 85 %, tamanhoNormal() back to 100 %.
    void ampliar()
    {
        zoom_ *= 1.15;
        update();
    }
    void reduzir()
    {
        zoom_ *= 0.85;
        update();
    }
    void tamanhoNormal()
    {
        zoom_ = 1.0;
        update();
    }
    double zoom() const { return zoom_; }

    // The title; a "\n" starts its next line.
    void setTitulo(const QString& t)
    {
        titulo_ = t;
        update();
    }
    QString titulo() const { return titulo_; }
    void setRodape(const QString& t)
    {
        rodape_ = t;
        update();
    }
    QString rodape() const { return rodape_; }
    // Marks over the points; `formatoPercentual` the mask of the share ("##0.00%").
    void setMarcas(Marcas m, const QString& formatoPercentual = QStringLiteral("##0.00%"));
    Marcas marcas() const { return marcas_; }
    // The mask of the values in marks, legend and axis ("#,##0.00"; a '#' after the point is a decimal
    // shown only when it is not a trailing zero: "#,##0.### %" writes 100 as "100 %", 12.5 as "12.5 %").
    void setFormatoValor(const QString& mascara)
    {
        formatoValor_ = mascara;
        update();
    }
    void setLegenda(bool visivel)
    {
        legenda_ = visivel;
        update();
    }
    // Bar width as a percentage of each bar's slot (shared by the bars of a slot standing side by side).
    void setLarguraBarras(int pct)
    {
        larguraBarras_ = pct;
        update();
    }
    // Several bar series stand side by side in each slot (the default), or each draws over the one
    // before it at the slot's middle.
    void setBarrasLadoALado(bool ladoALado)
    {
        barrasLadoALado_ = ladoALado;
        update();
    }
    bool barrasLadoALado() const { return barrasLadoALado_; }
    void set3D(bool ligado)
    {
        tresD_ = ligado;
        update();
    }
    bool tresD() const { return tresD_; }
    void setRotacao(int graus)
    {
        rotacao_ = graus;
        update();
    }
    int rotacao() const { return rotacao_; }
    void setElevacao(int graus)
    {
        elevacao_ = graus;
        update();
    }
    int elevacao() const { return elevacao_; }
    // Depth of the 3D view as a percentage of a bar's width.
    void setProfundidade(int pct)
    {
        profundidade_ = pct;
        update();
    }

    // The pie: the angle its first slice starts from (unset: the rotation's), the biggest slice pulled
    // out of the pie by a percentage of the radius, and the depth of the 3D pie as a percentage of the
    // radius (unset: a thin edge).
    void setInicioPizza(int graus)
    {
        inicioPizza_ = graus;
        update();
    }
    void setDestaqueMaiorFatia(int pct)
    {
        destaqueMaiorFatia_ = pct;
        update();
    }
    void setProfundidadePizza(int pct)
    {
        profundidadePizza_ = pct;
        update();
    }
    // A vertical gradient behind the chart instead of the white background.
    void setFundoGradiente(bool ligado)
    {
        fundoGradiente_ = ligado;
        update();
    }
    // Where a slice starts and how far it is pulled out, in degrees and pixels, for a pie of that radius.
    struct Fatia {
        double inicio = 0, angulo = 0, deslocamento = 0;
    };
    std::vector<Fatia> fatias(const Serie& s, double raio) const;

    // Texts as the chart writes them.
    QString textoValor(double v) const;
    QString textoMarca(const Serie& s, const Ponto& p) const;
    QColor corDoPonto(const Serie& s, int i) const;

    // The value axis of the bars and lines: from `minimo` to `maximo` with a tick at every multiple of
    // `passo` in between. The step is 1, 2 or 5 times a power of ten, never finer than the value
    // format shows, so no two ticks read alike ("0", "1" for counts up to one, never "0, 0, 1, 1, 1");
    // the top is the first tick at or above the greatest value, and zooming shows a part of that range.
    struct Escala {
        double minimo = 0, maximo = 1, passo = 1;
    };
    Escala escala() const;
    // The ticks' texts from the bottom up, as the axis writes them.
    QStringList textosEixo() const;
    // The legend's lines: with one series, each point's value and its label ("3 Clientes"); with several,
    // each visible series' name beside its colour.
    QStringList textosLegenda() const;

    // The chart drawn into a picture of the given size.
    QImage imagem(const QSize& tamanho = QSize(1000, 600)) const;
    // Where the last drawing put the bars' marks, in the order drawn.
    const std::vector<QRectF>& caixasDasMarcas() const { return caixasMarcas_; }
    // PNG or BMP by the extension (any other saves PNG); false when it cannot be written.
    bool salvar(const QString& caminho) const;
    // One landscape page holding the chart's picture.
    report::Document documento() const;
    report::PrintResult imprimir(const report::PrintOptions& opcoes = {}) const;

    void desenhar(QPainter& p, const QRectF& area) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void desenharBarras(QPainter& p, const QRectF& area, const Escala& e) const;
    void desenharLegenda(QPainter& p, QRectF& resto) const;
    int seriesVisiveis() const;
    void desenharPizza(QPainter& p, const QRectF& area, const Serie& s) const;

    std::vector<Serie> series_;
    QString titulo_, rodape_;
    Marcas marcas_ = Marcas::Nenhuma;
    QString formatoPercentual_ = QStringLiteral("##0.00%");
    QString formatoValor_ = QStringLiteral("#,##0.00");
    bool legenda_ = true;
    int larguraBarras_ = 60;
    bool barrasLadoALado_ = true;
    bool tresD_ = false;
    int rotacao_ = 345;
    int elevacao_ = 345;
    int profundidade_ = 50;
    double zoom_ = 1.0;
    std::optional<int> inicioPizza_;
    int destaqueMaiorFatia_ = 0;
    std::optional<int> profundidadePizza_;
    bool fundoGradiente_ = false;
    mutable std::vector<QRectF> caixasMarcas_;
};

} // namespace chart
