// The chart: marks and value texts, colours per point, the 3D settings, the picture saved as PNG or BMP
// by the extension, and the printed page holding the picture.
#include "platform/chart/Grafico.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fills the chart with one bar series for the tests that need a complete picture. Março is zero,
// so they also draw a point without height. The 400 in the footer is typed text that matches 300 +
// 100 + 0, so a changed value needs a changed footer.
void meses(chart::Grafico& g)
{
    // The reference points into the chart's vector of series; adding another series may move the
    // elements and leave it dangling.
    auto& s = g.novaSerie(chart::TipoSerie::Barras, QStringLiteral("Vendas"));
    s.corPorPonto = true;
    // The points carry no colour of their own, so with corPorPonto on each takes one from the
    // palette.
    s.pontos = {{QStringLiteral("Janeiro"), 300}, {QStringLiteral("Fevereiro"), 100}, {QStringLiteral("Março"), 0}};
    g.setTitulo(QStringLiteral("Gráfico Mensal de Vendas"));
    g.setRodape(QStringLiteral("Total de Vendas :400"));
}

} // namespace

TEST(Grafico, MarcasMostramValorOuRotuloEParticipacao)
{
    chart::Grafico g;
    auto& s = g.novaSerie(chart::TipoSerie::Barras, QStringLiteral("Vendas"));
    // The second value is three times the first, so the shares come out exact: 1234.5 of 4938 is
    // 25 % and 3703.5 is 75 %.
    s.pontos = {{QStringLiteral("Janeiro"), 1234.5}, {QStringLiteral("Fevereiro"), 3703.5}};
    g.setFormatoValor(QStringLiteral("#,##0.00"));
    EXPECT_EQ(g.textoValor(1234.5), QStringLiteral("1,234.50"));
    g.setMarcas(chart::Marcas::Valor);
    EXPECT_EQ(g.textoMarca(s, s.pontos[0]), QStringLiteral("1,234.50"));
    // The share mask scales the fraction: 0.25 is written as 25.00%. The mark joins the point's
    // label and its share with a space.
    g.setMarcas(chart::Marcas::RotuloPercentual, QStringLiteral("##0.00%"));
    EXPECT_EQ(g.textoMarca(s, s.pontos[0]), QStringLiteral("Janeiro 25.00%"));
    EXPECT_EQ(g.textoMarca(s, s.pontos[1]), QStringLiteral("Fevereiro 75.00%"));
    g.setMarcas(chart::Marcas::Nenhuma);
    EXPECT_TRUE(g.textoMarca(s, s.pontos[0]).isEmpty());
}

TEST(Grafico, DecimaisOpcionaisEMarcasPorSerie)
{
    chart::Grafico g;
    g.setFormatoValor(QStringLiteral("#,##0.### %"));
    struct Caso {
        double valor;
        const char* texto;
    };
    // The percent sign of a value mask is plain text and does not multiply: 100 stays "100 %". The
    // three optional decimals round, so 1234.5678 ends in .568, and a whole number loses the
    // decimal point too.
    for (const Caso& c : {Caso{100, "100 %"}, Caso{12.5, "12.5 %"}, Caso{1234.5678, "1,234.568 %"}, Caso{0, "0 %"}})
        EXPECT_EQ(g.textoValor(c.valor), QString::fromLatin1(c.texto)) << c.valor;
    g.setMarcas(chart::Marcas::Valor);
    auto& meta = g.novaSerie(chart::TipoSerie::Barras, QStringLiteral("Meta"));
    // An optional holding Nenhuma is not an empty one: this series hides its marks, while an empty
    // optional falls back to the chart's Valor.
    meta.marcas = chart::Marcas::Nenhuma;
    meta.pontos = {{QStringLiteral("1/8"), 100}};
    // Adding this series may reallocate the vector, so meta is not used from here on and the
    // checks below reach both series through g.series().
    auto& realizado = g.novaSerie(chart::TipoSerie::Barras, QStringLiteral("Realizado"));
    realizado.pontos = {{QString(), 50}};
    EXPECT_TRUE(g.textoMarca(g.series()[0], g.series()[0].pontos[0]).isEmpty()) << "a série sem marcas";
    EXPECT_EQ(g.textoMarca(g.series()[1], g.series()[1].pontos[0]), QStringLiteral("50 %")) << "as do gráfico";
}

TEST(Grafico, CadaPontoComSuaCorQuandoPedido)
{
    chart::Grafico g;
    meses(g);
    const chart::Serie& s = g.series().front();
    EXPECT_NE(g.corDoPonto(s, 0), g.corDoPonto(s, 1));
    // A valid colour on the point wins over the palette even while corPorPonto is still on.
    g.series().front().pontos[2].cor = Qt::black;
    EXPECT_EQ(g.corDoPonto(g.series().front(), 2), QColor(Qt::black));
    // Point 0 has no colour of its own, so without the palette it falls back to the series'
    // colour.
    g.series().front().corPorPonto = false;
    EXPECT_EQ(g.corDoPonto(g.series().front(), 0), g.series().front().cor);
}

TEST(Grafico, SalvaPngOuBmpPelaExtensaoEDesenhaEm3D)
{
    QTemporaryDir dir;
    chart::Grafico g;
    meses(g);
    // Taken before the 3D view is switched on and at the same size as the later picture, so only
    // the view can make the two differ.
    const QImage plano = g.imagem(QSize(600, 400));
    g.set3D(true);
    g.setRotacao(345);
    EXPECT_TRUE(g.tresD());
    EXPECT_EQ(g.rotacao(), 345);
    EXPECT_NE(g.imagem(QSize(600, 400)), plano) << "a vista 3D desenha os blocos";
    for (const char* nome : {"g.png", "g.bmp"}) {
        const QString caminho = dir.filePath(QString::fromLatin1(nome));
        // An assertion that stops the test, because the steps below read the file back.
        ASSERT_TRUE(g.salvar(caminho));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray cab = f.read(8);
        // The file's first bytes tell the real format, whatever its name says: PNG opens with the
        // byte 0x89 and "PNG", BMP with "BM".
        if (caminho.endsWith(QLatin1String(".png")))
            EXPECT_TRUE(cab.startsWith("\x89PNG"));
        else
            EXPECT_TRUE(cab.startsWith("BM"));
        // Decoding the file again shows that the whole picture was written, not just its
        // signature.
        EXPECT_FALSE(QImage(caminho).isNull());
    }
    // A missing folder is not created: saving reports false.
    EXPECT_FALSE(g.salvar(QStringLiteral("/pasta/que/nao/existe/g.png")));
}

TEST(Grafico, PizzaELinhasDesenham)
{
    for (auto tipo : {chart::TipoSerie::Pizza, chart::TipoSerie::Linhas}) {
        chart::Grafico g;
        auto& s = g.novaSerie(tipo, QStringLiteral("S"));
        s.corPorPonto = true;
        s.pontos = {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 3}};
        g.setMarcas(chart::Marcas::RotuloPercentual);
        const QImage img = g.imagem(QSize(400, 300));
        // The blank copies the size and format of the drawn picture, so only ink can make the two
        // unequal.
        QImage branco(img.size(), img.format());
        branco.fill(Qt::white);
        EXPECT_NE(img, branco);
    }
}

// A line series draws a dot on each point unless asked for the bare line: the dots' dark outline is the
// only dark ink inside the plot, away from the axes and their texts.
TEST(Grafico, LinhaSemPontosDesenhaSoALinha)
{
    const auto tintaEscura = [](bool pontos) {
        chart::Grafico g;
        // The legend's dark text could fall inside the counted window.
        g.setLegenda(false);
        auto& s = g.novaSerie(chart::TipoSerie::Linhas, QStringLiteral("SALDO"));
        // Pure red has a qGray of 87, above the limit of 50 used below, so the line itself is
        // never counted as dark.
        s.cor = Qt::red;
        s.pontosVisiveis = pontos;
        s.pontos = {{QStringLiteral("1"), 40}, {QStringLiteral("2"), 60}, {QStringLiteral("3"), 50},
                    {QStringLiteral("4"), 70}, {QStringLiteral("5"), 55}};
        const QImage img = g.imagem(QSize(600, 400));
        int escuros = 0;
        // For 600 x 400 the window is rows 60 to 319 and columns 150 to 569, which leaves out the
        // axis texts at the left and bottom.
        for (int y = img.height() * 15 / 100; y < img.height() * 80 / 100; ++y)
            for (int x = img.width() * 25 / 100; x < img.width() * 95 / 100; ++x)
                if (qGray(img.pixel(x, y)) < 50)
                    ++escuros;
        return escuros;
    };
    EXPECT_GT(tintaEscura(true), 0);
    EXPECT_EQ(tintaEscura(false), 0);
}

TEST(Grafico, ImprimeUmaPaginaComAImagem)
{
    chart::Grafico g;
    meses(g);
    const report::Document d = g.documento();
    // Stops the test here on a wrong count, since pages[0] is read next.
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_GT(d.pages[0].width, d.pages[0].height) << "paisagem";
    EXPECT_FALSE(d.pages[0].ops.empty());
}

TEST(Grafico, ZoomEmPassosDe115E85PorCentoETituloDeDuasLinhas)
{
    chart::Grafico g;
    meses(g);
    const QImage normal = g.imagem(QSize(600, 400));
    g.ampliar();
    EXPECT_DOUBLE_EQ(g.zoom(), 1.15);
    EXPECT_NE(g.imagem(QSize(600, 400)), normal) << "a escala de valores muda";
    // The zoom factors multiply, so reducing straight after enlarging would give 1.15 x 0.85 =
    // 0.9775 and not 0.85.
    g.tamanhoNormal();
    g.reduzir();
    EXPECT_DOUBLE_EQ(g.zoom(), 0.85);
    g.tamanhoNormal();
    EXPECT_DOUBLE_EQ(g.zoom(), 1.0);
    // Equal settings must give an equal picture: neither the zooming nor the earlier drawings may
    // leave a trace.
    EXPECT_EQ(g.imagem(QSize(600, 400)), normal);
    g.setTitulo(QStringLiteral("Acompanhamento mensal de contas à receber em 2026\n00001 Matriz"));
    EXPECT_NE(g.imagem(QSize(600, 400)), normal);
}

// Small counts: the axis of a count format ("####") steps by whole numbers, so no tick repeats the
// one below it; the legend of one series names each point beside its value.
TEST(Grafico, EixoDeContagensPequenasNaoRepeteMarcasELegendaDizOQueContou)
{
    chart::Grafico g;
    g.setFormatoValor(QStringLiteral("####"));
    auto& s = g.novaSerie(chart::TipoSerie::Barras, QStringLiteral("Ocorrências"));
    s.corPorPonto = true;
    s.pontos = {{QStringLiteral("Clientes"), 1}, {QStringLiteral("Produtos"), 0}, {QStringLiteral("Vendas"), 0}};
    // The greatest value is 1 and the format shows no decimals, so the step cannot go below 1 and
    // the axis has just two ticks.
    EXPECT_EQ(g.textosEixo(), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(g.textosLegenda(), (QStringList{QStringLiteral("1 Clientes"), QStringLiteral("0 Produtos"),
                                              QStringLiteral("0 Vendas")}));
    // A greatest value and the axis it must give. For 7 the step is 2 and the top is 8, the first
    // multiple not below 7; for 1230 the step is 500 and the top 1500. With only zeros the axis
    // still runs from 0 to 1.
    struct Caso {
        double maior;
        QStringList eixo;
    };
    const Caso casos[] = {
        {0, {QStringLiteral("0"), QStringLiteral("1")}},
        {3, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {7, {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8")}},
        {1230, {QStringLiteral("0"), QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("1500")}},
    };
    for (const Caso& c : casos) {
        // The other two points are zero, so this one alone sets the top of the axis.
        g.series()[0].pontos[0].valor = c.maior;
        EXPECT_EQ(g.textosEixo(), c.eixo) << c.maior;
        // removeDuplicates returns how many texts it removed; zero means that no two ticks read
        // alike.
        EXPECT_EQ(g.textosEixo().removeDuplicates(), 0) << c.maior;
    }
    // Amounts with cents may step below one; negative values bring the axis below zero.
    g.setFormatoValor(QStringLiteral("R$ #,##0.00"));
    // The range from -0.2 to 0.4 takes a step of 0.2, and zero stays a tick. The minus sign comes
    // after the mask's "R$" prefix.
    g.series()[0].pontos = {{QStringLiteral("A"), 0.4}, {QStringLiteral("B"), -0.2}};
    EXPECT_EQ(g.textosEixo(), (QStringList{QStringLiteral("R$ -0.20"), QStringLiteral("R$ 0.00"),
                                           QStringLiteral("R$ 0.20"), QStringLiteral("R$ 0.40")}));
}

// Several series: the legend names them; bar series stand side by side in each slot, so every series
// shows, unless the chart puts them over one another, where the last one drawn covers bars of its
// height.
TEST(Grafico, SeriesDeBarrasLadoALadoOuSobrepostas)
{
    const QColor cores[] = {QColor(255, 0, 0), QColor(0, 200, 0), QColor(0, 0, 255)};
    // Draws three series of equal heights and returns how many pixels have exactly each series'
    // colour. Blended edge pixels match none of the colours and are left out.
    const auto pixelsDeCada = [&](bool ladoALado) {
        chart::Grafico g;
        g.setBarrasLadoALado(ladoALado);
        const char* nomes[] = {"vendas", "ticket médio", "cupons"};
        for (int k = 0; k < 3; ++k) {
            auto& s = g.novaSerie(chart::TipoSerie::Barras, QString::fromUtf8(nomes[k]));
            s.cor = cores[k];
            s.pontos = {{QStringLiteral("ANA"), 10}, {QStringLiteral("JOSE"), 10}};
        }
        EXPECT_EQ(g.textosLegenda(),
                  (QStringList{QStringLiteral("vendas"), QStringLiteral("ticket médio"), QStringLiteral("cupons")}));
        // The legend shows the same three colours, which would be counted as bars and spoil the
        // zeros expected below. Its texts are checked before this.
        g.setLegenda(false);
        const QImage img = g.imagem(QSize(600, 400));
        std::vector<int> n(3, 0);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                for (int k = 0; k < 3; ++k)
                    if (img.pixelColor(x, y) == cores[k])
                        ++n[size_t(k)];
        return n;
    };
    const std::vector<int> lado = pixelsDeCada(true);
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(lado[size_t(k)], 1000) << k;
    const std::vector<int> sobre = pixelsDeCada(false);
    // With equal heights and one shared place in the slot, the last series must cover the first
    // two down to the last pixel.
    EXPECT_EQ(sobre[0], 0);
    EXPECT_EQ(sobre[1], 0);
    EXPECT_GT(sobre[2], 1000);
}

// Twelve months with their names and shares over the bars, as the monthly sales chart has them: a mark
// wider than its bar's slot stands a line above its neighbour's, so no two marks overlap.
TEST(Grafico, MarcasMaisLargasQueASuaBarraNaoSeSobrepoem)
{
    chart::Grafico g;
    auto& s = g.novaSerie(chart::TipoSerie::Barras, QStringLiteral("Vendas"));
    s.corPorPonto = true;
    const char* meses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                           "Outubro", "Novembro", "Dezembro"};
    // The values run from 1000 to 1110, so the bars are nearly level and their marks would collide
    // if they all stood on one line.
    for (int m = 0; m < 12; ++m)
        s.pontos.push_back({QString::fromUtf8(meses[m]), 1000.0 + 10.0 * m});
    g.setTitulo(QStringLiteral("Gráfico Mensal de Vendas"));
    g.setMarcas(chart::Marcas::RotuloPercentual, QStringLiteral("##0.00%"));
    for (const QSize& tamanho : {QSize(1000, 600), QSize(1400, 900)}) {
        // The picture is dropped: drawing it is what fills the boxes read next, so this call must
        // come first.
        g.imagem(tamanho);
        // A reference to the chart's own list, which the next drawing replaces; it is taken again
        // for each size.
        const std::vector<QRectF>& caixas = g.caixasDasMarcas();
        ASSERT_EQ(caixas.size(), 12u);
        for (size_t i = 0; i < caixas.size(); ++i) {
            // Marks raised above their neighbours must still fit below the picture's top edge.
            EXPECT_GE(caixas[i].top(), 0.0) << i;
            // Left of the legend, which takes the right of the picture.
            EXPECT_LT(caixas[i].right(), tamanho.width() - 150) << meses[i];
            // Compares each pair once, not only neighbours, since a wide mark can reach past the
            // next slot. Boxes that merely touch do not count as intersecting.
            for (size_t j = i + 1; j < caixas.size(); ++j)
                EXPECT_FALSE(caixas[i].intersects(caixas[j])) << meses[i] << " e " << meses[j];
        }
    }
}
