/*
 * Builds the tab, loads the documents that used one part and shows them in two grids, services
 * beside quotations. The search button puts a part into the read-only fields; the display button
 * then queries that part and keeps both results in servicos_ and orcamentos_. The filter buttons
 * narrow those kept rows without another query. Loading and filtering both end in mostrarServicos
 * and mostrarOrcamentos, so each grid and the total under it come from the same rows.
 */
#include "services/screens/AbaMapeamento.h"

#include "core/DataModules.h"
#include "services/screens/CamposOficina.h"
#include "core/Relogio.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDelegate.h"
#include "products/Servicos.h"
#include "services/RelatoriosOficina.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Creates the view together with its model and returns the model through the reference, so the
// caller's pointer may be unset on entry. QTableView does not take ownership of a model set on it;
// giving the model the view as parent makes it die with the view, which in turn belongs to pai.
QTableView* grade(QWidget* pai, const char* nome, DataSetModel*& modelo, std::vector<DataSetModel::Column> colunas)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QLatin1String(nome));
    modelo = new DataSetModel(g);
    modelo->setColumns(std::move(colunas));
    g->setModel(modelo);
    ui::setupGrid(g);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The sum is taken over the rows passed in, so the caller decides whether it is the full or the
// filtered total. The number does not get the grid's mask: a sum of 12.50 reads 12.5.
QString textoTotal(const QString& rotulo, const DataSet& d)
{
    return rotulo + QString::number(oficina::somaQuantidade(d).toDouble());
}

} // namespace

AbaMapeamento::AbaMapeamento(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabMapeamento"));
    auto* v = new QVBoxLayout(this);
    auto* prod = new QHBoxLayout;
    prod->addWidget(new QLabel(QStringLiteral("Código do Produto"), this));
    txtCodigoProduto = ui::Form::campoNomeado(this, "txtCodigoProduto", 20);
    // Typing is blocked here and in the description, so the two fields change only together, when
    // btnBuscarProdutoClick fills them from one chosen row.
    txtCodigoProduto->setReadOnly(true);
    txtCodigoProduto->setMaximumWidth(140);
    prod->addWidget(txtCodigoProduto);
    txtDescricaoProduto = ui::Form::campoNomeado(this, "txtDescricaoProduto", 60);
    txtDescricaoProduto->setReadOnly(true);
    prod->addWidget(txtDescricaoProduto, 1);
    btnBuscarProduto = ui::Form::botaoNomeado(this, "btnBuscarProduto", QStringLiteral("&Buscar"));
    btnExibir = ui::Form::botaoNomeado(this, "btnExibir", QStringLiteral("E&xibir"));
    prod->addWidget(btnBuscarProduto);
    prod->addWidget(btnExibir);
    v->addLayout(prod);

    auto* serv = new QGroupBox(QStringLiteral("Serviços"), this);
    auto* sv = new QVBoxLayout(serv);
    gridServicos = grade(serv, "gridServicos", modeloServicos,
                         {{QStringLiteral("numero"), QStringLiteral("O.S.")},
                          {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), QStringLiteral("#,##0.00")},
                          {QStringLiteral("dataabertura"), QStringLiteral("DT.Abertura")},
                          {QStringLiteral("datafechamento"), QStringLiteral("DT.Fechamento")},
                          {QStringLiteral("situacao"), QStringLiteral("Situação")}});
    sv->addWidget(gridServicos, 1);
    auto* sf = new QHBoxLayout;
    // Sharing the parent serv makes Qt treat the two radios as an exclusive pair, so
    // btnFiltrarServClick needs to test only one of them.
    rdDataAbertura = new QRadioButton(QStringLiteral("Data de Abertura"), serv);
    rdDataAbertura->setObjectName(QStringLiteral("rdDataAbertura"));
    rdDataAbertura->setChecked(true);
    rdDataFechamento = new QRadioButton(QStringLiteral("Data de Fechamento"), serv);
    rdDataFechamento->setObjectName(QStringLiteral("rdDataFechamento"));
    dtIniServ = oficina::campoDataHoje(serv, "dtIniServ");
    dtFimServ = oficina::campoDataHoje(serv, "dtFimServ");
    btnFiltrarServ = ui::Form::botaoNomeado(serv, "btnFiltrarServ", QStringLiteral("Aplicar filtro"));
    // The casts give the braced list a single element type; radio, date and button pointers mixed
    // together would not compile in a range-based for.
    for (QWidget* w : {static_cast<QWidget*>(rdDataAbertura), static_cast<QWidget*>(rdDataFechamento),
                       static_cast<QWidget*>(dtIniServ), static_cast<QWidget*>(dtFimServ),
                       static_cast<QWidget*>(btnFiltrarServ)})
        sf->addWidget(w);
    sf->addStretch();
    sv->addLayout(sf);
    lblTotalServicos = new QLabel(serv);
    lblTotalServicos->setObjectName(QStringLiteral("lblTotalServicos"));
    sv->addWidget(lblTotalServicos);

    auto* orc = new QGroupBox(QStringLiteral("Orçamentos"), this);
    auto* ov = new QVBoxLayout(orc);
    gridOrcamentos = grade(orc, "gridOrcamentos", modeloOrcamentos,
                           {{QStringLiteral("numero"), QStringLiteral("Orçamento")},
                            {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), QStringLiteral("#,##0.00")},
                            {QStringLiteral("dataabertura"), QStringLiteral("Abertura")},
                            {QStringLiteral("situacao"), QStringLiteral("Situação")}});
    ov->addWidget(gridOrcamentos, 1);
    auto* of = new QHBoxLayout;
    of->addWidget(new QLabel(QStringLiteral("Data de Abertura"), orc));
    dtIniOrc = oficina::campoDataHoje(orc, "dtIniOrc");
    dtFimOrc = oficina::campoDataHoje(orc, "dtFimOrc");
    btnFiltrarOrc = ui::Form::botaoNomeado(orc, "btnFiltrarOrc", QStringLiteral("Aplicar filtro"));
    for (QWidget* w : {static_cast<QWidget*>(dtIniOrc), static_cast<QWidget*>(dtFimOrc), static_cast<QWidget*>(btnFiltrarOrc)})
        of->addWidget(w);
    of->addStretch();
    ov->addLayout(of);
    lblTotalOrcamentos = new QLabel(orc);
    lblTotalOrcamentos->setObjectName(QStringLiteral("lblTotalOrcamentos"));
    ov->addWidget(lblTotalOrcamentos);

    auto* h = new QHBoxLayout;
    h->addWidget(serv, 1);
    h->addWidget(orc, 1);
    v->addLayout(h, 1);

    connect(btnBuscarProduto, &QPushButton::clicked, this, &AbaMapeamento::btnBuscarProdutoClick);
    connect(btnExibir, &QPushButton::clicked, this, &AbaMapeamento::btnExibirClick);
    connect(btnFiltrarServ, &QPushButton::clicked, this, &AbaMapeamento::btnFiltrarServClick);
    connect(btnFiltrarOrc, &QPushButton::clicked, this, &AbaMapeamento::btnFiltrarOrcClick);
}

void AbaMapeamento::mostrarAba()
{
    btnBuscarProduto->setFocus();
}

// Takes the rows as an argument instead of reading servicos_, so the same code shows the full load
// and a filtered subset. With orders of 4 and 2.5 parts the total reads 6.5; if a filter leaves
// only the first, it reads 4.
void AbaMapeamento::mostrarServicos(const DataSet& d)
{
    modeloServicos->setDataSet(d);
    lblTotalServicos->setText(textoTotal(QStringLiteral("Servicos, quantidade total de peças "), d));
}

void AbaMapeamento::mostrarOrcamentos(const DataSet& d)
{
    modeloOrcamentos->setDataSet(d);
    lblTotalOrcamentos->setText(textoTotal(QStringLiteral("Orçamentos, quantidade total de peças "), d));
}

// The grids are emptied before the choice is made, so they are blank even when it is cancelled,
// while the code and description keep the previous part.
void AbaMapeamento::btnBuscarProdutoClick()
{
    modeloServicos->setDataSet(DataSet());
    modeloOrcamentos->setDataSet(DataSet());
    std::optional<DataSet> p;
    // Stops on an error, on no choice and on an empty result. The order matters: p is tested for a
    // value before it is dereferenced.
    if (!ui::comErroMostrado([&] { p = produtos::servicos().escolherProduto(this, {}); }) || !p || p->isEmpty())
        return;
    const QString codigo = p->field(0, QStringLiteral("codigo")).asString();
    // Trimming serves only this test; the code goes into the field exactly as it was read, because
    // btnExibirClick passes that text to the queries.
    if (codigo.trimmed().isEmpty())
        return;
    txtCodigoProduto->setText(codigo);
    txtDescricaoProduto->setText(p->field(0, QStringLiteral("descricao")).asString());
    btnExibir->setFocus();
}

// Both queries run inside one guarded call, and the grids are refreshed only after both succeed.
// The date fields are not consulted, so this shows the whole load whatever period is set.
void AbaMapeamento::btnExibirClick()
{
    const QString codigo = txtCodigoProduto->text();
    if (codigo.trimmed().isEmpty())
        return;
    if (!ui::comErroMostrado([&] {
            servicos_ = oficina::mapeamentoServicos(_dm12().connection(), codigo);
            orcamentos_ = oficina::mapeamentoOrcamentos(_dm12().connection(), codigo);
        }))
        return;
    mostrarServicos(servicos_);
    mostrarOrcamentos(orcamentos_);
}

// Starts from the loaded rows each time and not from what the grid shows, so filters replace one
// another: filtering January and then February gives February's rows, not an empty intersection.
void AbaMapeamento::btnFiltrarServClick()
{
    mostrarServicos(oficina::filtrarPorData(servicos_,
                                            rdDataFechamento->isChecked() ? QStringLiteral("datafechamento")
                                                                          : QStringLiteral("dataabertura"),
                                            dtIniServ->date(), dtFimServ->date()));
}

// There is no choice of date here, since the quotation rows are shown with an opening date only.
void AbaMapeamento::btnFiltrarOrcClick()
{
    mostrarOrcamentos(oficina::filtrarPorData(orcamentos_, QStringLiteral("dataabertura"), dtIniOrc->date(),
                                              dtFimOrc->date()));
}
