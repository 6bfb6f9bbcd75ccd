/*
 * Draws customer statistics as a set of charts, one per tab, for one branch or for all of them.
 * The Paginas table, the tabs, the graficos array and the GraficoClientes values share one index,
 * which ties a caption to its query and its chart. Generating runs through that index and lets
 * gerarGrafico load each chart from the database. Every chart holds the same points twice, as a
 * bar series and as a pie series, so switching the style only changes which one is visible.
 */
#include "customers/screens/T_frmClientesAnalise.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "platform/chart/Grafico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace clientes;

namespace {

// Texts of one chart: the tab caption, the object name, the title shown until data arrives, and
// the progress message. The accented ones are read as UTF-8; nome is read as Latin-1 and must stay
// plain ASCII.
struct PaginaGrafico {
    const char* pagina;
    const char* nome;
    const char* titulo;
    const char* aguarde;
};

// The rows must keep the order of GraficoClientes, since btGerarGraficoClick casts the row number
// to that type. Swapping two rows would put one chart's data under another chart's tab.
const PaginaGrafico Paginas[NumeroGraficosClientes] = {
    {"Faixa Etária", "GFaixaEtaria", "Faixa etária de clientes", "Gerando gráfico de faixa etária ..."},
    {"Renda familiar", "GFaixaSalarial", "Faixa Salarial de clientes", "Gerando gráfico de renda ..."},
    {"Sexo", "GSexo", "Divisão por sexo dos clientes", "Gerando gráfico de sexo ..."},
    {"Estado Civil", "GEstadoCivil", "Estado Civíl dos Clientes da filial", "Gerando gráfico de estado civil ..."},
    {"Cidade", "GCidade", "Cidades de clientes", "Gerando gráfico de cidade ..."},
    {"Tipo", "Gtipo", "Tipo de Clientes", "Gerando gráfico de tipo ..."},
    {"Situação", "GSituacao", "Situação de Clientes", "Gerando gráfico de situação ..."},
};

// Restores the cursor however the work ends.
struct CursorEsperaGrafico {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair
    // to an object's lifetime keeps the wait cursor from staying on when the query throws.
    CursorEsperaGrafico() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEsperaGrafico() { QApplication::restoreOverrideCursor(); }
};

} // namespace

T_frmClientesAnalise::T_frmClientesAnalise(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmClientesAnalise"));
    setWindowTitle(QStringLiteral("Análise de Clientes"));
    resize(1000, 680);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Estatísticas gráficas de clientes"), this));
    auto* barraTopo = new QHBoxLayout;
    barraTopo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setMinimumWidth(220);
    barraTopo->addWidget(cboFilial);
    btPizza = botaoNomeado(this, "btPizza", QStringLiteral("Pizza"));
    btBarras = botaoNomeado(this, "btBarras", QStringLiteral("Barras"));
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("Imprimir"));
    btImprimir->setToolTip(QStringLiteral("imprimir gráfico"));
    btSalvar = botaoNomeado(this, "btSalvar", QStringLiteral("Salvar"));
    btSalvar->setToolTip(QStringLiteral("salvar gráfico"));
    CheckBox2 = new QCheckBox(QStringLiteral("3D"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    btGerarGrafico = botaoNomeado(this, "btGerarGrafico", QStringLiteral("Gerar Gráficos"));
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    for (QWidget* w : std::initializer_list<QWidget*>{btPizza, btBarras, btImprimir, btSalvar, CheckBox2,
                                                      btGerarGrafico, btFechar})
        barraTopo->addWidget(w);
    barraTopo->addStretch();
    raiz->addLayout(barraTopo);

    pnlAguarde = new QFrame(this);
    pnlAguarde->setObjectName(QStringLiteral("pnlAguarde"));
    auto* la = new QHBoxLayout(pnlAguarde);
    lblAguarde = new QLabel(pnlAguarde);
    barra = new QProgressBar(pnlAguarde);
    barra->setObjectName(QStringLiteral("barra"));
    // The range is 7 charts times the 20 that btGerarGraficoClick adds for each: 60 after the
    // third chart and 140, a full bar, after the last. A further chart needs a larger range.
    barra->setRange(0, 140);
    la->addWidget(lblAguarde);
    la->addWidget(barra, 1);
    pnlAguarde->hide();
    raiz->addWidget(pnlAguarde);

    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    for (int i = 0; i < NumeroGraficosClientes; ++i) {
        const PaginaGrafico& pg = Paginas[i];
        auto* g = new chart::Grafico(paginas);
        g->setObjectName(QLatin1String(pg.nome));
        g->setTitulo(QString::fromUtf8(pg.titulo));
        g->setRodape(QStringLiteral("Total"));
        // The bars are created first and the pie second, which makes them series 0 and 1.
        // gerarGrafico and both style buttons address them by these numbers.
        auto& barras = g->novaSerie(chart::TipoSerie::Barras, QStringLiteral("Barras"));
        barras.corPorPonto = true;
        auto& pizza = g->novaSerie(chart::TipoSerie::Pizza, QStringLiteral("Pizza"));
        pizza.corPorPonto = true;
        pizza.visivel = false;
        // The chart writes the label with the share; the share alone is not one of its marks.
        g->setMarcas(chart::Marcas::RotuloPercentual, QStringLiteral("##0.00%"));
        g->setFormatoValor(QStringLiteral("#,##0"));
        g->setLarguraBarras(60);
        g->setProfundidade(45);
        g->setProfundidadePizza(45);
        g->setInicioPizza(265);
        g->setDestaqueMaiorFatia(25);
        g->setFundoGradiente(true);
        graficos[size_t(i)] = g;
        paginas->addTab(g, QString::fromUtf8(pg.pagina));
    }
    raiz->addWidget(paginas, 1);

    connect(btGerarGrafico, &QPushButton::clicked, this, &T_frmClientesAnalise::btGerarGraficoClick);
    connect(btPizza, &QPushButton::clicked, this, &T_frmClientesAnalise::btPizzaClick);
    connect(btBarras, &QPushButton::clicked, this, &T_frmClientesAnalise::btBarrasClick);
    connect(CheckBox2, &QCheckBox::clicked, this, &T_frmClientesAnalise::CheckBox2Click);
    connect(btSalvar, &QPushButton::clicked, this, &T_frmClientesAnalise::btSalvarClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmClientesAnalise::btImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
}

// The branch list needs the database, so it is loaded on first display and not while the window is
// being built.
void T_frmClientesAnalise::primeiraExibicao()
{
    cboFilialEnter();
    btGerarGrafico->setFocus();
}

// Rebuilds the branch list and selects the logged-in branch again, so a call also drops whatever
// branch had been picked before. If the query fails, the old list stays, because it is cleared
// only after the rows have arrived.
void T_frmClientesAnalise::cboFilialEnter()
{
    ui::comErroMostrado([&] {
        const DataSet d = _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais "
                                                               "order by codigofilial"));
        const QSignalBlocker b(cboFilial);
        cboFilial->clear();
        cboFilial->addItem(QStringLiteral("Todas"));
        int atual = 0;
        // "Todas" occupies position 0, so row i of the query sits at i + 1: the third branch, i =
        // 2, is entry 3. If no code equals glb_filial, atual stays 0 and all branches are
        // selected.
        for (int i = 0; i < d.recordCount(); ++i) {
            const QString codigo = d.value(i, 0).toString();
            cboFilial->addItem(codigo + u' ' + d.value(i, 1).toString());
            if (codigo == glb_filial)
                atual = i + 1;
        }
        // The logged-in branch until another is picked.
        cboFilial->setCurrentIndex(atual);
    });
}

// Reloads one chart and returns it to bars, even if pies were showing. The points are removed
// before the query, so when it fails or finds nothing the chart is empty instead of showing
// another branch's figures.
void T_frmClientesAnalise::gerarGrafico(GraficoClientes g)
{
    chart::Grafico* gr = graficos[size_t(g)];
    auto& barras = gr->series()[0];
    auto& pizza = gr->series()[1];
    barras.pontos.clear();
    pizza.pontos.clear();
    barras.visivel = true;
    pizza.visivel = false;
    const QString escolha = cboFilial->currentText();
    // List entries are the branch code, a space and the description, and the first five characters
    // are taken as the code: "00001 Centro" gives "00001". This relies on five-character codes;
    // the full entry is passed along as well.
    const QString filial = escolha.trimmed() == QLatin1String("Todas") ? escolha.trimmed() : escolha.left(5);
    CursorEsperaGrafico cursor;
    const AnaliseClientes a = analisarClientes(_dm().ConnecDm, g, filial, escolha);
    // Title and footer are replaced only when there is data, so an empty result keeps the texts
    // the chart already had.
    if (!a.vazio) {
        for (const PontoAnalise& p : a.pontos) {
            barras.pontos.push_back({p.rotulo, double(p.valor), {}});
            pizza.pontos.push_back({p.rotulo, double(p.valor), {}});
        }
        gr->setTitulo(a.titulo);
        gr->setRodape(a.rodape);
    }
    gr->update();
}

void T_frmClientesAnalise::btGerarGraficoClick()
{
    pnlAguarde->show();
    barra->setValue(0);
    // The error guard surrounds the whole loop: the first failing chart ends the run and the
    // remaining ones keep their content. The progress panel is hidden after the guard, so it goes
    // away in both cases.
    ui::comErroMostrado([&] {
        for (int i = 0; i < NumeroGraficosClientes; ++i) {
            lblAguarde->setText(QString::fromUtf8(Paginas[i].aguarde));
            relogio::esperar(0);
            gerarGrafico(GraficoClientes(i));
            barra->setValue(barra->value() + 20);
            relogio::esperar(500);
        }
    });
    pnlAguarde->hide();
}

// The style applies to all charts, not just the open tab, and needs no query because both series
// already hold their points. btBarrasClick is the reverse.
void T_frmClientesAnalise::btPizzaClick()
{
    for (chart::Grafico* g : graficos) {
        g->series()[0].visivel = false;
        g->series()[1].visivel = true;
        g->update();
    }
}

void T_frmClientesAnalise::btBarrasClick()
{
    for (chart::Grafico* g : graficos) {
        g->series()[0].visivel = true;
        g->series()[1].visivel = false;
        g->update();
    }
}

void T_frmClientesAnalise::CheckBox2Click()
{
    for (chart::Grafico* g : graficos) {
        g->set3D(CheckBox2->isChecked());
        // The rotation is set only when 3D is switched on; switching it off leaves the angle
        // stored in the chart.
        if (CheckBox2->isChecked())
            g->setRotacao(345);
    }
}

void T_frmClientesAnalise::btSalvarClick()
{
    // arquivoImagem, when set, answers in place of the file dialog. Either way an empty path means
    // that nothing is to be saved.
    const QString caminho = arquivoImagem ? arquivoImagem()
                                          : ui::escolherArquivoSalvar(this, QStringLiteral("Salvar gráfico"),
                                                                      QStringLiteral("Bitmap (*.bmp)"),
                                                                      QStringLiteral("bmp"));
    if (caminho.isEmpty())
        return;
    QString destino = caminho;
    // The extension is added unless it is there in any letter case: "clientes.BMP" stays,
    // "clientes" becomes "clientes.bmp", and "clientes.png" becomes "clientes.png.bmp".
    if (!destino.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        destino += QStringLiteral(".bmp");
    // The tab number can index graficos directly because the constructor adds the tabs in array
    // order; reordering the tabs would save the wrong chart.
    if (!graficos[size_t(paginas->currentIndex())]->salvar(destino))
        T_frmMensagens::Mensagem(QStringLiteral("Não foi possível salvar o gráfico em ") + destino, QLatin1Char('E'),
                                 {mbOk});
}

void T_frmClientesAnalise::btImprimirClick()
{
    // The chart goes to the print queue as a page.
    const report::PrintResult r = graficos[size_t(paginas->currentIndex())]->imprimir({});
    if (!r.ok)
        T_frmMensagens::Mensagem(r.error, QLatin1Char('E'), {mbOk});
}
