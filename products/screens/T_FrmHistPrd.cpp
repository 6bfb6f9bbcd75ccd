/*
 * Shows and prints the stock movements of one product over a period, optionally narrowed by lot.
 * The constructor builds the filter, the summary and one grid for each kind of movement; FormShow
 * fills the heading and the starting dates. A search turns the filter into a historico::Filtro,
 * stores the result in h, derives resumo from it and lets mostrar fill the tabs. The observation
 * viewers and the printout read the same h and resumo, so they reflect the last successful search
 * even if the filter has been edited since. The order in which the grids are created must match
 * the order of the data list in mostrar.
 */
#include "products/screens/T_FrmHistPrd.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/screens/ImpressaoHistorico.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Colunas = std::vector<std::pair<QString, QString>>;

// Common text form of the quantities in the heading and in the tab totals: the mask keeps two
// decimals and at least one digit before them, and blanks at either end are removed so that the
// labels line up.
QString qtd(Currency v)
{
    return v.format(u"##0.00").trimmed();
}

// Makes a total label that reads zero until the first search fills it. The minimum width keeps
// room for longer figures, so the line under the grid moves less when values change.
QLabel* total(QWidget* dono)
{
    auto* l = new QLabel(QStringLiteral("0.00"), dono);
    l->setMinimumWidth(80);
    return l;
}

// Puts a grid above a line holding its total at the right and, if given, an extra widget at the
// left. Adding the line to the outer layout makes the grid, the label and the extra widget
// children of the new container, whatever parent they were created with; the caller's pointers
// remain valid as long as that container exists.
QWidget* comTotal(QWidget* dono, QTableView* grade, const QString& rotulo, QLabel* valor, QWidget* extra = nullptr)
{
    auto* w = new QWidget(dono);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(grade, 1);
    auto* h = new QHBoxLayout;
    if (extra)
        h->addWidget(extra);
    h->addStretch(1);
    h->addWidget(new QLabel(rotulo, w));
    h->addWidget(valor);
    v->addLayout(h);
    return w;
}

} // namespace

// Creates a read-only grid with its model and enters the model in modelos_. A column with an empty
// title shows its field name, so {"operador", ""} is headed "operador". The model belongs to the
// form, not to the view. The out parameter is optional and may be null.
QTableView* T_FrmHistPrd::grade(const Colunas& colunas, DataSetModel** modelo)
{
    auto* g = new QTableView(this);
    auto* m = new DataSetModel(this);
    std::vector<DataSetModel::Column> c;
    for (const auto& [campo, titulo] : colunas)
        c.push_back({campo, titulo.isEmpty() ? campo : titulo});
    m->setColumns(c);
    g->setModel(m);
    ui::setupGrid(g);
    // Set after setupGrid, so it prevails over whatever edit triggers the common set-up leaves.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The position in this list is what ties a grid to its data: mostrar gives the first model the
    // first data set, the second model the second, and so on. Creating a grid elsewhere in the
    // constructor shifts those after it.
    modelos_.push_back(m);
    if (modelo)
        *modelo = m;
    return g;
}

// Builds the whole window but runs no query and sets no dates; FormShow does the latter. The
// function f is kept and called at each search, so a branch changed by the caller while the window
// is open is taken into account.
T_FrmHistPrd::T_FrmHistPrd(const DataSet& p, std::function<QString()> f, QWidget* owner)
    : ui::Form(owner), produto(p), filial(std::move(f))
{
    setWindowTitle(QStringLiteral("Histório de produto"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Histórico de Produtos"), this));

    auto* cab = new QGridLayout;
    lblProduto = new QLabel(this);
    lblQtd = new QLabel(this);
    lblRetida = new QLabel(this);
    lblVencidos = new QLabel(this);
    lblUltimaEntrada = new QLabel(this);
    cab->addWidget(new QLabel(QStringLiteral("Produto:"), this), 0, 0);
    cab->addWidget(lblProduto, 0, 1, 1, 5);
    cab->addWidget(new QLabel(QStringLiteral("Qtd atual disponível:"), this), 1, 0);
    cab->addWidget(lblQtd, 1, 1);
    cab->addWidget(new QLabel(QStringLiteral("Qtd Retida:"), this), 1, 2);
    cab->addWidget(lblRetida, 1, 3);
    cab->addWidget(new QLabel(QStringLiteral("Qtd Venc.:"), this), 1, 4);
    cab->addWidget(lblVencidos, 1, 5);
    cab->addWidget(lblUltimaEntrada, 2, 0, 1, 6);
    raiz->addLayout(cab);

    auto* filtro = new QGroupBox(QStringLiteral("Opções de filtro"), this);
    auto* fl = new QHBoxLayout(filtro);
    dtInicio = new QDateEdit(filtro);
    dtFinal = new QDateEdit(filtro);
    for (QDateEdit* d : {dtInicio, dtFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        // The lower limit equals the starting date FormShow sets, which stands for "from the
        // beginning"; with a later limit Qt would move that date up to the limit.
        d->setMinimumDate(QDate(1800, 1, 1));
    }
    chkUltimaEntrada = new QCheckBox(QStringLiteral("Desde a última entrada"), filtro);
    txtLote = new QLineEdit(filtro);
    fl->addWidget(new QLabel(QStringLiteral("Início:"), filtro));
    fl->addWidget(dtInicio);
    fl->addWidget(new QLabel(QStringLiteral("Final:"), filtro));
    fl->addWidget(dtFinal);
    fl->addWidget(chkUltimaEntrada);
    fl->addWidget(new QLabel(QStringLiteral("Lote:"), filtro));
    fl->addWidget(txtLote);
    btPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), filtro);
    btPesquisar->setToolTip(QStringLiteral("Iniciar pesquisa..."));
    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), filtro);
    btImprimir->setToolTip(QStringLiteral("Imprimir Histórico"));
    // Stays disabled until a search has succeeded, because btImprimirClick prints h and resumo
    // without checking that they hold anything.
    btImprimir->setEnabled(false);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), filtro);
    btFechar->setToolTip(QStringLiteral("Fechar a janela \r\ndo Histórico de Produtos"));
    fl->addWidget(btPesquisar);
    fl->addWidget(btImprimir);
    fl->addWidget(btFechar);
    raiz->addWidget(filtro);
    pnlAguarde = new QLabel(QStringLiteral("Aguarde, processando histórico..."), this);
    pnlAguarde->hide();
    raiz->addWidget(pnlAguarde);

    abas = new QTabWidget(this);
    raiz->addWidget(abas, 1);

    // "Resumo"
    auto* res = new QWidget(abas);
    auto* rl = new QHBoxLayout(res);
    // The position of each caption decides which value stands beside it. mostrar fills the labels
    // from two arrays in this same order, so a caption added or moved here needs the same change
    // there, and in its fixed count of seven.
    const QStringList entradas = {
        QStringLiteral("Saldo Inicial..........................:"),
        QStringLiteral("Entradas (NF) .......................:"),
        QStringLiteral("Devoluções (Cliente -> empresa).:"),
        QStringLiteral("Acerto ............................... :"),
        QStringLiteral("Balanço ............................... :"),
        QStringLiteral("Transferências filiais................. :"),
        QStringLiteral("Soma das entradas .............. : "),
    };
    const QStringList saidas = {
        QStringLiteral("Vendas .............................................:"),
        QStringLiteral("Devoluções (Empresa -> Fornecedor) ........ :"),
        QStringLiteral("Perdas e doações ............................... :"),
        QStringLiteral("Transferências filiais............................. :"),
        QStringLiteral("Transferências entre produtos................. :"),
        QStringLiteral("Assistência, retenção............................ :"),
        QStringLiteral("Soma das saídas ................................ :"),
    };
    // Builds one summary box and stores the value labels in the array passed in, one per caption.
    // That array must have room for as many labels as there are captions, here seven for each
    // side.
    const auto caixa = [&](const QString& titulo, const QStringList& rotulos, QLabel** valores) {
        auto* b = new QGroupBox(titulo, res);
        auto* g = new QGridLayout(b);
        for (int i = 0; i < rotulos.size(); ++i) {
            g->addWidget(new QLabel(rotulos[i], b), i, 0);
            valores[i] = new QLabel(QStringLiteral("0.00"), b);
            valores[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(valores[i], i, 1);
        }
        rl->addWidget(b);
    };
    caixa(QStringLiteral("( + ) Entradas no estoque"), entradas, resumoEntradas);
    caixa(QStringLiteral("( - ) Saídas no estoque"), saidas, resumoSaidas);
    abas->addTab(res, QStringLiteral("Resumo"));

    // "Entradas"
    gridEntradas = grade({{QStringLiteral("data"), QStringLiteral("Data")},
                          {QStringLiteral("operacao"), QStringLiteral("Oper.")},
                          {QStringLiteral("quantidadeanterior"), QStringLiteral("Qtd.Ant")},
                          {QStringLiteral("quantidade"), QStringLiteral("Qtd.:")},
                          {QStringLiteral("quantidadeatualizada"), QStringLiteral("Qtd.Atual")},
                          {QStringLiteral("usuario"), QStringLiteral("Usuário")},
                          {QStringLiteral("nf"), QStringLiteral("NF")},
                          {QStringLiteral("numero"), QStringLiteral("Nr:")},
                          {QStringLiteral("custo"), QStringLiteral("Custo")},
                          {QStringLiteral("precovenda"), QStringLiteral("Preço R$")},
                          {QStringLiteral("precoanterior"), QStringLiteral("Anterior R$")},
                          {QStringLiteral("icmsentrada"), QStringLiteral("ICMS")},
                          {QStringLiteral("producaonumero"), QStringLiteral("Produção Nr.")},
                          {QStringLiteral("ipi"), QStringLiteral("IPI")},
                          {QStringLiteral("margemlucro"), QStringLiteral("Margem")},
                          {QStringLiteral("custocalculado"), QStringLiteral("Custo calc.R$")},
                          {QStringLiteral("codigofilial"), QStringLiteral("Filial")},
                          {QStringLiteral("lote"), QStringLiteral("Lote Nº")},
                          {QStringLiteral("customedioanterior"), QStringLiteral("C.Med.Ant")},
                          {QStringLiteral("customedio"), QStringLiteral("C.Médio")}},
                         nullptr);
    // The totals are created with the form as parent because their tabs do not exist yet; comTotal
    // moves them under the right container.
    lblQtdEntradas = total(this);
    {
        auto* w = new QWidget(abas);
        auto* v = new QVBoxLayout(w);
        v->addWidget(comTotal(w, gridEntradas, QStringLiteral("Quantidade:"), lblQtdEntradas));
        v->addWidget(
            new QLabel(QStringLiteral("# Operacao: 00002 - Entrada de troca produtos vencidos com o fornecedor"), w));
        abas->addTab(w, QStringLiteral("Entradas"));
    }

    // "Devoluções"
    gridDevCliente = grade({{QStringLiteral("quantidade"), QStringLiteral("Qtd.:")},
                            {QStringLiteral("preco"), QStringLiteral("Preço R$")},
                            {QStringLiteral("total"), QStringLiteral("Total R$")},
                            {QStringLiteral("data"), QStringLiteral("Data")},
                            {QStringLiteral("codigofilial"), QStringLiteral("Filial")}},
                           nullptr);
    gridDevFornecedor = grade({{QStringLiteral("quantidade"), QStringLiteral("Qtd.")},
                               {QStringLiteral("data"), QStringLiteral("Data")},
                               {QStringLiteral("numero"), QStringLiteral("Número")},
                               {QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")},
                               {QStringLiteral("operador"), QString()},
                               {QStringLiteral("codigofilial"), QStringLiteral("Filial")}},
                              nullptr);
    lblTotalDevCliente = total(this);
    lblQtdDevCliente = total(this);
    // Unlike the other totals, this label starts empty: the supplier return quantity may be
    // absent, and an empty label tells that apart from a quantity of zero.
    lblQtdDevFornecedor = new QLabel(this);
    {
        auto* w = new QWidget(abas);
        auto* v = new QVBoxLayout(w);
        v->addWidget(new QLabel(QStringLiteral("Devolução  Cliente --> Empresa"), w));
        // Pairs the value total in R$ with its caption, so that both can be passed to comTotal as
        // the single extra widget at the left of the line, with the quantity at the right.
        auto* qtdCli = new QWidget(w);
        auto* hl = new QHBoxLayout(qtdCli);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->addWidget(new QLabel(QStringLiteral("Total R$:"), qtdCli));
        hl->addWidget(lblTotalDevCliente);
        v->addWidget(comTotal(w, gridDevCliente, QStringLiteral("Qtd... :"), lblQtdDevCliente, qtdCli));
        v->addWidget(new QLabel(QStringLiteral("Devolução Empresa --> Fornecedor"), w));
        v->addWidget(comTotal(w, gridDevFornecedor, QStringLiteral("Qtd... :"), lblQtdDevFornecedor));
        abas->addTab(w, QStringLiteral("Devoluções"));
    }

    // "Saídas"
    gridVendas = grade({{QStringLiteral("data"), QStringLiteral("Data")},
                        {QStringLiteral("quantidadeanterior"), QStringLiteral("Qtd.Ant")},
                        {QStringLiteral("quantidade"), QStringLiteral("Qtd. vendida")},
                        {QStringLiteral("quantidadeatualizada"), QStringLiteral("Qtd.Atual.")},
                        {QStringLiteral("preco"), QStringLiteral("Preço R$")},
                        {QStringLiteral("total"), QStringLiteral("Total R$")},
                        {QStringLiteral("vendedor"), QStringLiteral("Vendedor")},
                        {QStringLiteral("documento"), QStringLiteral("Doc")},
                        {QStringLiteral("embalagem"), QStringLiteral("Emb.")},
                        {QStringLiteral("lote"), QStringLiteral("Lote Nº")}},
                       nullptr);
    lblNaoEncerradas = total(this);
    lblOperadorNaoEncerradas = new QLabel(this);
    lblQtdVendas = total(this);
    {
        // Shows the quantity of sales not yet closed, with its operator, apart from the sales
        // total at the other end of the line.
        auto* abertas = new QWidget(this);
        auto* hl = new QHBoxLayout(abertas);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->addWidget(new QLabel(QStringLiteral("Não encerradas:"), abertas));
        hl->addWidget(lblNaoEncerradas);
        hl->addWidget(lblOperadorNaoEncerradas);
        abas->addTab(comTotal(abas, gridVendas, QStringLiteral("Quantidade Total:"), lblQtdVendas, abertas),
                     QStringLiteral("Saídas"));
    }

    // "Acerto e Balanços"
    gridBalanco = grade({{QStringLiteral("numero"), QStringLiteral("Número")},
                         {QStringLiteral("quantidadeatual"), QStringLiteral("Qtd.Anterior")},
                         {QStringLiteral("quantidade"), QStringLiteral("Qtd.")},
                         {QStringLiteral("diferenca"), QStringLiteral("Diferença")},
                         {QStringLiteral("data"), QStringLiteral("Data")},
                         {QStringLiteral("usuario"), QStringLiteral("Usuário")},
                         {QStringLiteral("qtdprateleiras"), QStringLiteral("Qtd.Prat")},
                         {QStringLiteral("qtddeposito"), QStringLiteral("Qtd.Depósito")}},
                        nullptr);
    gridAcerto = grade({{QStringLiteral("qtdanterior"), QStringLiteral("Qtd Anterior")},
                        {QStringLiteral("qtdnova"), QStringLiteral("Qtd.")},
                        {QStringLiteral("diferenca"), QStringLiteral("Diferença")},
                        {QStringLiteral("data"), QStringLiteral("Data")},
                        {QStringLiteral("hora"), QStringLiteral("Hora")},
                        {QStringLiteral("usuario"), QStringLiteral("Usuario")},
                        {QStringLiteral("observacao"), QStringLiteral("observacao")},
                        {QStringLiteral("codigofilial"), QStringLiteral("CodigoFilial")}},
                       nullptr);
    lblQtdBalanco = total(this);
    lblQtdAcerto = total(this);
    btObsAcerto = new QPushButton(QStringLiteral("Ver Observação"), this);
    {
        auto* w = new QWidget(abas);
        auto* v = new QVBoxLayout(w);
        v->addWidget(new QLabel(QStringLiteral("Balanço"), w));
        v->addWidget(comTotal(w, gridBalanco, QStringLiteral("Qtd. Total Balanço: "), lblQtdBalanco));
        v->addWidget(new QLabel(QStringLiteral("Acerto"), w));
        v->addWidget(comTotal(w, gridAcerto, QStringLiteral("Qtd. Total:"), lblQtdAcerto, btObsAcerto));
        abas->addTab(w, QStringLiteral("Acerto e Balanços"));
    }

    // "Transferências entre filiais"
    gridTransfSaidas = grade({{QStringLiteral("filialdestino"), QStringLiteral("Destino")},
                              {QStringLiteral("codigo"), QStringLiteral("Cód.:")},
                              {QStringLiteral("quantidade"), QStringLiteral("Qtd.:")},
                              {QStringLiteral("data"), QStringLiteral("Data")},
                              {QStringLiteral("custo"), QStringLiteral("Custo R$")},
                              {QStringLiteral("preco"), QStringLiteral("Preço R$")},
                              {QStringLiteral("usuario"), QStringLiteral("Usuário")},
                              {QStringLiteral("numero"), QStringLiteral("Núm")},
                              {QStringLiteral("lancada"), QStringLiteral(" ")}},
                             nullptr);
    gridTransfEntradas = grade({{QStringLiteral("filialorigem"), QStringLiteral("Origem")},
                                {QStringLiteral("codigo"), QStringLiteral("Cód.:")},
                                {QStringLiteral("quantidadeanteriordestino"), QStringLiteral("Qtd.Ant")},
                                {QStringLiteral("quantidade"), QStringLiteral("Qtd.:")},
                                {QStringLiteral("quantidadeatualizadadestino"), QStringLiteral("Qtd.Atual")},
                                {QStringLiteral("data"), QStringLiteral("Data")},
                                {QStringLiteral("custo"), QStringLiteral("Custo R$")},
                                {QStringLiteral("preco"), QStringLiteral("Preço R$")},
                                {QStringLiteral("usuario"), QStringLiteral("Usuário")},
                                {QStringLiteral("numero"), QStringLiteral("Núm")},
                                {QStringLiteral("lancada"), QStringLiteral(" ")},
                                {QStringLiteral("customedio"), QStringLiteral("C.Med.Origem")},
                                {QStringLiteral("customediorefeitodestino"), QStringLiteral("C.Médio Refeito")},
                                {QStringLiteral("customedioanteriordestino"), QStringLiteral("C.Med.Ant")}},
                               nullptr);
    lblQtdTransfSaidas = total(this);
    lblQtdTransfEntradas = total(this);
    {
        auto* w = new QWidget(abas);
        auto* v = new QVBoxLayout(w);
        v->addWidget(new QLabel(QStringLiteral("Transferências Saídas:"), w));
        v->addWidget(comTotal(w, gridTransfSaidas, QStringLiteral("Quantidade:"), lblQtdTransfSaidas));
        v->addWidget(new QLabel(QStringLiteral("Entradas:"), w));
        v->addWidget(comTotal(w, gridTransfEntradas, QStringLiteral("Quantidade:"), lblQtdTransfEntradas));
        abas->addTab(w, QStringLiteral("Transferências entre filiais"));
    }

    // "Transferência entre produtos"
    gridTransfProdutos = grade({{QStringLiteral("codigo"), QStringLiteral("Código Org.")},
                                {QStringLiteral("descricao"), QStringLiteral("Desc. Origem")},
                                {QStringLiteral("quantidadedestino"), QStringLiteral("Qtd.Dest")},
                                {QStringLiteral("codigodestino"), QStringLiteral("Cod.Dest")},
                                {QStringLiteral("descricaodestino"), QString()},
                                {QStringLiteral("quantidade"), QStringLiteral("Qtd")},
                                {QStringLiteral("data"), QString()},
                                {QStringLiteral("usuario"), QString()},
                                {QStringLiteral("codigofilial"), QString()}},
                               nullptr);
    lblQtdTransfProdutos = total(this);
    btObsTransfProdutos = new QPushButton(QStringLiteral("Ver Observação"), this);
    // This tab and the sales tab need no caption or note around the grid, so the container from
    // comTotal is the tab page itself.
    abas->addTab(
        comTotal(abas, gridTransfProdutos, QStringLiteral("Quantidade:"), lblQtdTransfProdutos, btObsTransfProdutos),
        QStringLiteral("Transferência entre produtos"));

    // "Perdas,Doações e Bonificação "
    gridPerdas = grade({{QStringLiteral("quantidade"), QStringLiteral("Quantidade")},
                        {QStringLiteral("custo"), QStringLiteral("Custo R$:")},
                        {QStringLiteral("preco"), QStringLiteral("P. Venda R$:")},
                        {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                        {QStringLiteral("data"), QStringLiteral("Data")},
                        {QStringLiteral("operador"), QStringLiteral("Operador")},
                        {QStringLiteral("destino"), QStringLiteral("Destino")},
                        {QStringLiteral("observacao"), QStringLiteral("Obs.:")},
                        {QStringLiteral("lote"), QStringLiteral("Lote Nº")}},
                       nullptr);
    lblQtdPerdas = total(this);
    btObsPerdas = new QPushButton(QStringLiteral("Ver Observação"), this);
    {
        auto* w = new QWidget(abas);
        auto* v = new QVBoxLayout(w);
        v->addWidget(comTotal(w, gridPerdas, QStringLiteral("Qtd. Total:"), lblQtdPerdas, btObsPerdas));
        v->addWidget(new QLabel(QStringLiteral("# Tipo: ( P ) Perdas -  ( D ) Doação - ( C ) Consignação - ( V ) "
                                               "Vencidos - ( B ) Bonficação "),
                                w));
        abas->addTab(w, QStringLiteral("Perdas,Doações e Bonificação "));
    }

    // "Retidos e assistência"
    gridRetidos = grade({{QStringLiteral("inc"), QString()},
                         {QStringLiteral("resolvido"), QStringLiteral("Resolvido")},
                         {QStringLiteral("quantidade"), QStringLiteral("Qtd.")},
                         {QStringLiteral("qtdretorno"), QStringLiteral("Qtd.Ret")},
                         {QStringLiteral("dataretorno"), QStringLiteral("Data Ret.")},
                         {QStringLiteral("data"), QStringLiteral("Data")},
                         {QStringLiteral("operador"), QStringLiteral("Operador")},
                         {QStringLiteral("assistencia"), QStringLiteral("Assistência")},
                         {QStringLiteral("codigofilial"), QStringLiteral("Filial")}},
                        nullptr);
    // The grid alone is the page, with no total below it; the retained quantity appears in the
    // heading and in the summary instead. It is the last grid created, so its data set stands last
    // in mostrar.
    abas->addTab(gridRetidos, QStringLiteral("Retidos e assistência"));

    const std::pair<QObject*, const char*> nomes[] = {
        {dtInicio, "dtInicio"}, {dtFinal, "dtFinal"},         {chkUltimaEntrada, "chkUltimaEntrada"},
        {txtLote, "txtLote"},   {btPesquisar, "btPesquisar"}, {btImprimir, "btImprimir"},
        {btFechar, "btFechar"},
    };
    // Gives the filter controls the names by which QObject::findChild and style sheet selectors
    // can reach them.
    for (const auto& [o, n] : nomes)
        o->setObjectName(QLatin1String(n));

    connect(btPesquisar, &QPushButton::clicked, this, &T_FrmHistPrd::btPesquisarClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmHistPrd::btImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Uses clicked and not toggled, so the dates change when the operator works the box but not
    // when code sets it.
    connect(chkUltimaEntrada, &QCheckBox::clicked, this, &T_FrmHistPrd::chkUltimaEntradaClick);
    // The lambda reads h at the moment of the click, so it sees the latest search. The caption is
    // more than a title: verObservacao compares it letter by letter, including the blank at its
    // end, to decide whether to add the product code. Changing the text here means changing it
    // there as well.
    connect(btObsAcerto, &QPushButton::clicked, this,
            [this] { verObservacao(h.acertos, gridAcerto, QStringLiteral("Oberservação do produto ")); });
    connect(btObsPerdas, &QPushButton::clicked, this,
            [this] { verObservacao(h.perdas, gridPerdas, QStringLiteral("Oberservação ")); });
    // Product transfers have a handler of their own because their text is in the field
    // "historico", not "observacao", and is shown in a message.
    connect(btObsTransfProdutos, &QPushButton::clicked, this, &T_FrmHistPrd::btObsTransfProdutosClick);
    // A click on the observation cell of the adjustments or the losses shows it.
    connect(gridAcerto, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // Counts from zero in the column list of gridAcerto: qtdanterior is 0, usuario is 5 and
        // observacao is 6. Inserting a column before it means changing this number.
        if (i.column() == 6)
            verObservacao(h.acertos, gridAcerto, QStringLiteral("Visualizando Obs."));
    });
    connect(gridPerdas, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // The same count for gridPerdas: quantidade is 0, destino is 6 and observacao is 7.
        if (i.column() == 7)
            verObservacao(h.perdas, gridPerdas, QStringLiteral("Visualizando Observação"));
    });
    resize(1000, 650);
}

// Goes back to the summary tab, sets the widest period, from 1800 up to glb_data, and fills the
// heading from record 0 of produto. It does not search; it leaves the focus on the search button
// so that the operator can start at once or narrow the filter first.
void T_FrmHistPrd::FormShow()
{
    abas->setCurrentIndex(0);
    dtInicio->setDate(QDate(1800, 1, 1));
    dtFinal->setDate(glb_data);
    const auto campo = [this](const char* n) { return produto.field(0, QLatin1String(n)); };
    lblProduto->setText(campo("descricao").asString());
    lblQtd->setText(qtd(campo("quantidade").asCurrency()));
    lblRetida->setText(qtd(campo("qtdretida").asCurrency()));
    lblVencidos->setText(qtd(campo("qtdvencidos").asCurrency()));
    const QDate ult = campo("dataultent").asDate();
    // Without a valid date of last entry the line is not written at all, so no empty date or
    // quantities are displayed for a product that has none.
    if (ult.isValid())
        lblUltimaEntrada->setText(QStringLiteral("Última entrada: ") + ult.toString(QStringLiteral("dd/MM/yyyy")) +
                                  QStringLiteral("    Qtd anterior: ") + campo("qtdanterior").asString() +
                                  QStringLiteral("   Qtd ult. entrada: ") + campo("qtdultent").asString());
    btPesquisar->setFocus();
}

// Ticking starts the period at the product's last entry; unticking starts it at glb_data, not at
// the 1800 date of FormShow, so the period becomes that single day. Both cases end at glb_data.
// QDateEdit ignores an invalid date, so a product without a last entry keeps the start date
// already there.
void T_FrmHistPrd::chkUltimaEntradaClick()
{
    dtInicio->setDate(chkUltimaEntrada->isChecked() ? produto.field(0, QStringLiteral("dataultent")).asDate()
                                                    : glb_data);
    dtFinal->setDate(glb_data);
    btPesquisar->setFocus();
}

// Runs the search and replaces the stored result only once it has succeeded. The order is fixed: h
// first, then resumo, which is computed from h, then mostrar, which reads both.
void T_FrmHistPrd::btPesquisarClick()
{
    pnlAguarde->show();
    // The query below blocks the event loop, so the waiting notice is given the chance to paint
    // first. User input is held back meanwhile; otherwise a second click on the search button
    // could start this method again from inside itself.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    historico::Filtro f;
    f.codigo = produto.field(0, QStringLiteral("codigo")).asString();
    // The first five characters of the caller's text are the branch code, so a text such as "00002
    // - Centro" gives "00002". If no function was supplied, the branch is glb_filial.
    f.filial = filial ? filial().left(5) : glb_filial;
    f.inicio = dtInicio->date();
    f.fim = dtFinal->date();
    f.lote = txtLote->text();
    // The result goes into a local first. If pesquisar throws, the grids, the summary and a later
    // printout still hold the previous search in full, not a mixture of two.
    historico::Historico novo;
    const bool ok = ui::comErroMostrado([&] { novo = historico::pesquisar(_dm().ConnecDm, f); });
    // Hidden before the result is tested, so that the notice disappears after a failed search too.
    pnlAguarde->hide();
    if (!ok)
        return;
    h = novo;
    // The retained quantity comes from the product record, not from the search, so changing the
    // period or the lot does not alter that line of the summary.
    resumo = historico::resumir(h, produto.field(0, QStringLiteral("qtdretida")).asCurrency());
    mostrar();
    btImprimir->setEnabled(true);
}

// Copies h and resumo to the screen without computing anything, so it can be called again at will.
// It expects both to belong to the same search.
void T_FrmHistPrd::mostrar()
{
    // Must list the data sets in the order in which the constructor calls grade, from the entries
    // to the retained items, with one for each model: the loop runs to the size of modelos_ and
    // would read past this array if a grid were added without its data set.
    const DataSet* dados[] = {&h.entradas,     &h.devCliente,     &h.devFornecedor,  &h.vendas, &h.balancos, &h.acertos,
                              &h.transfSaidas, &h.transfEntradas, &h.transfProdutos, &h.perdas, &h.retidos};
    for (size_t i = 0; i < modelos_.size(); ++i)
        modelos_[i]->setDataSet(*dados[i]);
    lblQtdEntradas->setText(qtd(h.qtdEntradas));
    lblTotalDevCliente->setText(qtd(h.totalDevCliente));
    lblQtdDevCliente->setText(qtd(h.qtdDevCliente));
    // An absent quantity gives an empty text; one that is present is written with two decimals.
    lblQtdDevFornecedor->setText(h.qtdDevFornecedor ? h.qtdDevFornecedor->toString(2) : QString());
    lblNaoEncerradas->setText(qtd(h.qtdNaoEncerradas));
    lblOperadorNaoEncerradas->setText(h.operadorNaoEncerradas);
    lblQtdVendas->setText(qtd(h.qtdVendas));
    lblQtdBalanco->setText(qtd(h.qtdBalanco));
    lblQtdAcerto->setText(qtd(h.qtdAcerto));
    lblQtdTransfSaidas->setText(qtd(h.qtdTransfSaidas));
    lblQtdTransfEntradas->setText(qtd(h.qtdTransfEntradas));
    lblQtdTransfProdutos->setText(qtd(h.qtdTransfProdutos));
    lblQtdPerdas->setText(qtd(h.qtdPerdas));
    // Follows the incoming captions one by one: index 0 is the opening balance, 3 the adjustments,
    // 5 the transfers received, and 6 the sum.
    const Currency e[] = {resumo.saldoInicial, resumo.entradas,       resumo.devCliente,  resumo.acerto,
                          resumo.balanco,      resumo.transfEntradas, resumo.somaEntradas};
    // Follows the outgoing captions in the same way: index 1 is the returns to suppliers, 4 the
    // transfers between products, 5 the retained quantity, and 6 the sum.
    const Currency s[] = {resumo.vendas,         resumo.devFornecedor, resumo.perdas,    resumo.transfSaidas,
                          resumo.transfProdutos, resumo.retida,        resumo.somaSaidas};
    // Seven is the length of both arrays and of both caption lists in the constructor; the four
    // have to change together.
    for (int i = 0; i < 7; ++i) {
        resumoEntradas[i]->setText(historico::textoResumo(e[i]));
        resumoSaidas[i]->setText(historico::textoResumo(s[i]));
    }
}

// Shows the observation of the grid's current row in a small read-only window. The grid's row
// number is used directly as the record number, so d must be the data set that the grid displays,
// in the same order.
void T_FrmHistPrd::verObservacao(const DataSet& d, QTableView* grid, const QString& legenda)
{
    const QModelIndex i = grid->currentIndex();
    // Before the first search, or with no row chosen, there is nothing to show and the call ends
    // quietly.
    if (!i.isValid() || i.row() >= d.recordCount())
        return;
    QDialog janela(this, Qt::Tool);
    // Only the caption of the adjustments button gets the code added: for product 00123 the title
    // ends in '00123'. The other captions are used as they come.
    janela.setWindowTitle(legenda == QStringLiteral("Oberservação do produto ")
                              ? legenda + QLatin1Char('\'') + d.field(i.row(), QStringLiteral("codigo")).asString() +
                                    QLatin1Char('\'')
                              : legenda);
    auto* memo = new QPlainTextEdit(d.field(i.row(), QStringLiteral("observacao")).asString(), &janela);
    memo->setReadOnly(true);
    (new QVBoxLayout(&janela))->addWidget(memo);
    // The captions used for a click on a cell begin with "Visualizando" and get the smaller
    // window, 240 by 120; the buttons' captions get 400 by 200.
    janela.resize(legenda.startsWith(QStringLiteral("Visualizando")) ? QSize(240, 120) : QSize(400, 200));
    // The window is a local object, so it lasts as long as this call, and the text box goes with
    // it as its child.
    ui::execModal(janela);
}

// Applies the same row check as verObservacao, then shows the transfer's "historico" text in a
// message box.
void T_FrmHistPrd::btObsTransfProdutosClick()
{
    const QModelIndex i = gridTransfProdutos->currentIndex();
    if (!i.isValid() || i.row() >= h.transfProdutos.recordCount())
        return;
    T_frmMensagens::Mensagem(QStringLiteral("Histórico :\r\n") +
                                 h.transfProdutos.field(i.row(), QStringLiteral("historico")).asString(),
                             u'C', {mbOk});
}

// Gathers the heading from the product record, the globals and the clock, and previews it with the
// stored search result. Nothing is searched again, so the movements printed are those on the
// screen.
void T_FrmHistPrd::btImprimirClick()
{
    historico::CabecalhoImpressao cab;
    // The outcome is deliberately not tested: if the branch name cannot be read, the error is
    // shown and the preview still opens, with that name left empty in the heading.
    ui::comErroMostrado([&] {
        cab.fantasia = _dm()
                           .ConnecDm
                           .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                                   {{QStringLiteral("f"), glb_filial}})
                           .toString();
    });
    const auto campo = [this](const char* n) { return produto.field(0, QLatin1String(n)); };
    cab.agora = relogio::agora();
    cab.operador = glb_operador;
    cab.codigo = campo("codigo").asString();
    cab.descricao = campo("descricao").asString();
    cab.quantidade = campo("quantidade").asString();
    cab.qtdanterior = campo("qtdanterior").asString();
    cab.qtdultent = campo("qtdultent").asString();
    cab.dataultent = campo("dataultent").asDate();
    cab.rodape = glb_titulo + QStringLiteral(" - ") + glb_versao;
    // Takes h and resumo together, so the printed summary agrees with the printed movements.
    const report::TextReport r = historico::impressaoHistorico(cab, h, resumo);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Histórico de produto"), this);
}
