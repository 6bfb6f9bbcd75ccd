/*
 * A bar chart panel of four amounts per label: invested capital, charges, financed value and late
 * interest. The constructor creates the four series once, in a fixed order that the check boxes
 * and adicionar rely on by index. The owner calls limpar and then adicionar for each label; the
 * check boxes only show or hide a series and leave its points alone. The buttons work straight on
 * the chart, apart from saving, which goes through salvar, and closing, which goes to fechar.
 */
#include "analysis/screens/PainelGraficoReceber.h"

#include "platform/chart/Grafico.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace gerencial {

PainelGraficoReceber::PainelGraficoReceber(const QString& titulo, bool comImpressao, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PainelGrafico"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    Chart1 = new chart::Grafico(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setTitulo(titulo);
    Chart1->setLegenda(false);
    Chart1->setMinimumSize(600, 300);
    // The order is a contract: 0 capital, 1 charges, 2 financed, 3 interest. Changing it here
    // means changing the check box list below and the indexes in adicionar.
    const std::array<std::pair<QString, QColor>, 4> series = {{{QStringLiteral("Capital Investido"), Qt::red},
                                                               {QStringLiteral("Encargos"), Qt::blue},
                                                               {QStringLiteral("Valor Financiado"), Qt::green},
                                                               {QStringLiteral("Juros de Mora"), Qt::yellow}}};
    for (const auto& [nome, cor] : series)
        Chart1->novaSerie(chart::TipoSerie::Barras, nome).cor = cor;
    raiz->addWidget(Chart1, 1);

    auto* barra = new QHBoxLayout;
    auto* exibir = new QGroupBox(QStringLiteral("Exibir no gráfico"), this);
    auto* ex = new QHBoxLayout(exibir);
    chkCapital = new QCheckBox(QStringLiteral("Capital Investido"), exibir);
    chkEncargos = new QCheckBox(QStringLiteral("Encargos"), exibir);
    chkFinanciado = new QCheckBox(QStringLiteral("Financiado"), exibir);
    chkJuros = new QCheckBox(QStringLiteral("Juros de Mora"), exibir);
    // Each handler captures its own copy of i, so the third box, chkFinanciado, switches series 2
    // for good, whatever i becomes later.
    int i = 0;
    for (QCheckBox* c : {chkCapital, chkEncargos, chkFinanciado, chkJuros}) {
        // Checked before the handler is connected, so building the panel does not run it.
        c->setChecked(true);
        ex->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this, i](bool v) {
            Chart1->series()[size_t(i)].visivel = v;
            Chart1->update();
        });
        ++i;
    }
    barra->addWidget(exibir);
    chk3D = new QCheckBox(QStringLiteral("Ver em 3D"), this);
    connect(chk3D, &QCheckBox::toggled, Chart1, &chart::Grafico::set3D);
    barra->addWidget(chk3D);
    btSalvar = new QPushButton(QStringLiteral("salvar gráfico"), this);
    btAmpliar = new QPushButton(QStringLiteral("Ampliar"), this);
    btReduzir = new QPushButton(QStringLiteral("reduzir"), this);
    btNormal = new QPushButton(QStringLiteral("tamanho normal"), this);
    btImprimirGrafico = new QPushButton(QStringLiteral("imprimir gráfico"), this);
    btImprimirGrafico->setToolTip(QStringLiteral("imprimir gráfico"));
    // The button is always created and only hidden when printing is not wanted, so code using the
    // pointer need not test for null.
    btImprimirGrafico->setVisible(comImpressao);
    btFecharGrafico = new QPushButton(QStringLiteral("&Fechar gráfico"), this);
    for (QPushButton* b : {btSalvar, btAmpliar, btReduzir, btNormal, btImprimirGrafico, btFecharGrafico})
        barra->addWidget(b);
    raiz->addLayout(barra);
    connect(btSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    connect(btAmpliar, &QPushButton::clicked, Chart1, &chart::Grafico::ampliar);
    connect(btReduzir, &QPushButton::clicked, Chart1, &chart::Grafico::reduzir);
    connect(btNormal, &QPushButton::clicked, Chart1, &chart::Grafico::tamanhoNormal);
    connect(btFecharGrafico, &QPushButton::clicked, this, &PainelGraficoReceber::fechar);
}

// Removes the points but keeps the series, whose positions adicionar needs. Only the capital
// series is made visible again; the other three keep what the operator chose, so they may stay
// hidden after a refill.
void PainelGraficoReceber::limpar()
{
    for (chart::Serie& s : Chart1->series())
        s.pontos.clear();
    Chart1->series().front().visivel = true;
    chkCapital->setChecked(true);
    Chart1->update();
}

// Appends one point to each series, so the four stay the same length and their bars line up by
// label. A repeated label is not merged but adds another group, hence limpar before refilling. The
// amounts become doubles for drawing only.
void PainelGraficoReceber::adicionar(const QString& rotulo, Currency capitalInvestido, Currency encargos,
                                     Currency financiado, Currency juros)
{
    auto& s = Chart1->series();
    s[0].pontos.push_back({rotulo, capitalInvestido.toDouble(), Qt::red});
    s[1].pontos.push_back({rotulo, encargos.toDouble(), Qt::blue});
    s[2].pontos.push_back({rotulo, financiado.toDouble(), Qt::green});
    s[3].pontos.push_back({rotulo, juros.toDouble(), Qt::yellow});
    Chart1->update();
}

// Returns true only once the file is written. Cancelling the dialog gives false without a message,
// a failed write gives false after telling the operator, so a caller need not report it again.
bool PainelGraficoReceber::salvar()
{
    // The dialog's one file type, "bitmap(*.bmp)"; a name typed without it gets ".bmp".
    const QString nome = ui::escolherArquivoSalvar(this, QStringLiteral("Salvar Gráfico"),
                                                   QStringLiteral("bitmap(*.bmp)"), QStringLiteral("bmp"));
    if (nome.isEmpty())
        return false;
    if (!Chart1->salvar(nome)) {
        T_frmMensagens::Mensagem(QStringLiteral("Não foi possível salvar o gráfico em ") + nome, u'E', {mbOk});
        return false;
    }
    return true;
}

} // namespace gerencial
