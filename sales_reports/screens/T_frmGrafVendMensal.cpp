/*
 * Draws twelve monthly sales figures as a bar chart, from data handed over by the caller. The
 * constructor does all the work: it copies the figures, sets up the chart, writes the totals into
 * the footer and adds the bars. Nothing is read or recalculated later, so the buttons only change
 * the view, print, save or close.
 */
#include "sales_reports/screens/T_frmGrafVendMensal.h"

#include "platform/chart/Grafico.h"
#include "sales_reports/screens/GraficoTelas.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

T_frmGrafVendMensal::T_frmGrafVendMensal(const vendasmensal::Meses& meses, QWidget* parent,
                                         const QString& vendasLidas)
    : ui::Form(parent), meses_(meses)
{
    // meses_ is the window's own copy, so later changes to the caller's figures don't reach the
    // chart.
    setObjectName(QStringLiteral("T_frmGrafVendMensal"));
    setWindowTitle(QStringLiteral("Gráfico Mensal de Vendas"));
    // A window like the others, with its title bar (to move it, and to see what it is), sized to leave
    // the main window's status line in view on a 1366x768 screen.
    resize(1000, 600);
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("Gráfico mensal de vendas"), this);
    faixa->setStyleSheet(QStringLiteral("background:black;color:white;font-weight:bold;padding:6px;"));
    raiz->addWidget(faixa);
    lblVendasLidas = new QLabel(vendasLidas, this);
    lblVendasLidas->setObjectName(QStringLiteral("lblVendasLidas"));
    lblVendasLidas->setWordWrap(true);
    lblVendasLidas->setStyleSheet(QStringLiteral("background: yellow;"));
    raiz->addWidget(lblVendasLidas);
    auto* barra = new QHBoxLayout;
    // The box starts unchecked, in line with set3D(false) below. The two must agree, because
    // chk3DClick runs only on a click.
    chk3D = new QCheckBox(QStringLiteral("3D"), this);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btImprimir->setToolTip(QStringLiteral("imprimir gráfico"));
    btSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btSalvar->setToolTip(QStringLiteral("salvar gráfico"));
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{chk3D, btImprimir, btSalvar})
        barra->addWidget(w);
    barra->addStretch();
    barra->addWidget(btFechar);
    raiz->addLayout(barra);
    Chart1 = new chart::Grafico(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    raiz->addWidget(Chart1, 1);

    Chart1->setTitulo(QStringLiteral("Gráfico Mensal de Vendas"));
    Chart1->setLarguraBarras(60);
    // The marks show shares while the value format shows amounts: with 200.00 sold in the year, a
    // month of 50.00 is marked 25.00%.
    Chart1->setMarcas(chart::Marcas::RotuloPercentual, QStringLiteral("##0.00%"));
    Chart1->setFormatoValor(QStringLiteral("#,##0.00"));
    Chart1->setLegenda(true);
    Chart1->setProfundidade(50);
    Chart1->set3D(false);
    const Currency vendas = meses_.totalVenda();
    const Currency custos = meses_.totalCusto();
    const auto moeda = [](Currency v) { return QStringLiteral("R$") + v.format(u"###,###,##0.00"); };
    // Profit is sales minus costs, worked out in Currency rather than from the doubles given to
    // the chart: 1,000.00 and 600.00 give 400.00. It is negative when costs are higher.
    Chart1->setRodape(QStringLiteral("Total de Vendas :") + moeda(vendas) + QStringLiteral("    Total de Custos :") +
                      moeda(custos) + QStringLiteral("    Lucro :") + moeda(vendas - custos));
    auto& s = Chart1->novaSerie(chart::TipoSerie::Barras, QStringLiteral("Vendas"));
    s.corPorPonto = true;
    // Each month gets a point, even with no sales, so position m matches both the month's name and
    // its amount. QColor() sets no colour, which leaves the choice to corPorPonto.
    for (int m = 0; m < 12; ++m)
        s.pontos.push_back({vendasmensal::mesesGrafico()[m], meses_.venda[size_t(m)].toDouble(), QColor()});

    connect(chk3D, &QCheckBox::clicked, this, &T_frmGrafVendMensal::chk3DClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmGrafVendMensal::btImprimirClick);
    connect(btSalvar, &QPushButton::clicked, this, &T_frmGrafVendMensal::btSalvarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::close);
}

void T_frmGrafVendMensal::chk3DClick()
{
    Chart1->set3D(chk3D->isChecked());
    // The angle matters only for the extruded view, so it is set on each switch to 3D and not in
    // the constructor, where the chart starts flat.
    if (chk3D->isChecked())
        Chart1->setRotacao(345);
}

void T_frmGrafVendMensal::btImprimirClick()
{
    vendas::imprimirGrafico(*Chart1);
}

void T_frmGrafVendMensal::btSalvarClick()
{
    vendas::salvarGrafico(this, *Chart1);
}
