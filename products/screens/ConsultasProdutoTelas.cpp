/*
 * Each dialog here lays out its widgets in the constructor and leaves the querying to FormShow,
 * which its primeiraExibicao override calls. The queries go through consultaProduto on one
 * connection, inside ui::comErroMostrado, and its false result leaves a grid as it was. Two
 * dialogs copy strings cell by cell into a QTableWidget, the other two hand a DataSet to a
 * DataSetModel. The purchase history also keeps its rows in compras, which sorting rewrites and
 * which the grid, the chart and the printout read, so the three share one row order.
 */
#include "products/screens/ConsultasProdutoTelas.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/chart/Grafico.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

Connection& con()
{
    return _dm().ConnecDm;
}

// The stretch is added before the button, which pushes the button to the right edge. The root
// layout takes ownership of the returned row.
QHBoxLayout* rodape(QVBoxLayout* raiz, QPushButton* b)
{
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(b);
    raiz->addLayout(h);
    return h;
}

// The table takes ownership of the new item and deletes the one it replaces, so refilling a cell
// needs no cleanup. The row and column must already exist, hence the grids are sized before they
// are filled.
void celula(QTableWidget* g, int l, int c, const QString& t)
{
    g->setItem(l, c, new QTableWidgetItem(t));
}

} // namespace

// --- Movement ruler ---

T_frmResumoEntradaSaida::T_frmResumoEntradaSaida(const QString& c, const QString& d, QWidget* owner)
    : ui::Form(owner), codigo(c), descricao(d)
{
    setWindowTitle(QStringLiteral("VO Rudavara"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Régua de Movimentação"), this));
    lblProduto = new QLabel(this);
    raiz->addWidget(lblProduto);
    pnlAguarde = new QLabel(QStringLiteral("Aguarde... Obtendo dados..."), this);
    raiz->addWidget(pnlAguarde);
    // Row 0 holds the entries and row 1 the exits. The twelve columns match the fixed loop in
    // FormShow, so both numbers have to change together.
    grade = new QTableWidget(2, 12, this);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(grade, 1);
    btSair = new QPushButton(QStringLiteral("Sair"), this);
    rodape(raiz, btSair);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 220);
}

void T_frmResumoEntradaSaida::FormShow()
{
    lblProduto->setText(QStringLiteral("Produto: ") + codigo + QLatin1Char('-') + descricao);
    pnlAguarde->show();
    // The query below blocks the event loop, so the waiting label is given its chance to paint
    // first. Leaving user input out keeps a click on Sair from being handled before the data is
    // loaded.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    consultaProduto::Regua r;
    // The result is declared outside the lambda so that it outlives the call, and ok decides
    // whether it may be read.
    const bool ok = ui::comErroMostrado([&] { r = consultaProduto::regua(con(), codigo, glb_filial, glb_data); });
    if (ok) {
        // The column titles come with the query result, so they can be set only after it succeeds.
        grade->setHorizontalHeaderLabels(r.titulos);
        grade->setVerticalHeaderLabels({QStringLiteral("Entradas"), QStringLiteral("Saídas")});
        for (int i = 0; i < 12; ++i) {
            celula(grade, 0, i, r.entradas[i]);
            celula(grade, 1, i, r.saidas[i]);
        }
    }
    // Reached after success and failure alike, so the waiting label does not stay on screen when
    // the query fails.
    pnlAguarde->hide();
    btSair->setFocus();
}

// --- Price survey ---

T_frmVerPesquisaPreco::T_frmVerPesquisaPreco(const QString& c, const QString& d, QWidget* owner)
    : ui::Form(owner), codigo(c), descricao(d)
{
    setWindowTitle(QStringLiteral("Pesquisa Preço"));
    auto* raiz = new QVBoxLayout(this);
    lblProduto = new QLabel(this);
    raiz->addWidget(lblProduto);
    grade = new QTableView(this);
    // No setColumns call is made on this model, unlike the one in the purchase history, so no
    // captions or formats are chosen here.
    modelo = new DataSetModel(this);
    grade->setModel(modelo);
    ui::setupGrid(grade);
    raiz->addWidget(grade, 1);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    rodape(raiz, btFechar);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 400);
}

void T_frmVerPesquisaPreco::FormShow()
{
    lblProduto->setText(codigo + QLatin1Char(' ') + descricao);
    // The local set is handed to the model only after the query succeeds; on failure the model
    // keeps what it had.
    DataSet d;
    if (ui::comErroMostrado([&] { d = consultaProduto::pesquisaPreco(con(), codigo); }))
        modelo->setDataSet(d);
    btFechar->setFocus();
}

// --- Position in branches ---

T_FrmPosPrdFil::T_FrmPosPrdFil(const QString& c, const QString& d, QWidget* owner)
    : ui::Form(owner), codigo(c), descricao(d)
{
    setWindowTitle(QStringLiteral("Posição dos produto nas filiais"));
    auto* raiz = new QVBoxLayout(this);
    lblProduto = new QLabel(this);
    raiz->addWidget(lblProduto);
    auto* g = new QHBoxLayout;
    g->addWidget(new QLabel(QStringLiteral("Selecione o grupo de filiais :"), this));
    cboGrupo = new QComboBox(this);
    cboGrupo->setObjectName(QStringLiteral("cboGrupo"));
    g->addWidget(cboGrupo, 1);
    raiz->addLayout(g);
    // Starts without rows because their number is known only when carregar has its result.
    grade = new QTableWidget(0, 6, this);
    grade->setHorizontalHeaderLabels({QStringLiteral("Filial"), QStringLiteral("Quantidade"),
                                      QStringLiteral("Produto "), QStringLiteral("Preço Venda"),
                                      QStringLiteral("Prateleira "), QStringLiteral("Depósito")});
    grade->setColumnWidth(2, 280);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(grade, 1);
    auto* t = new QGridLayout;
    lblMatriz = new QLabel(this);
    lblFiliais = new QLabel(this);
    lblSaldo = new QLabel(this);
    t->addWidget(new QLabel(QStringLiteral("Total da Matriz :"), this), 0, 0);
    t->addWidget(lblMatriz, 0, 1);
    t->addWidget(new QLabel(QStringLiteral("Total das Filiais :"), this), 1, 0);
    t->addWidget(lblFiliais, 1, 1);
    t->addWidget(new QLabel(QStringLiteral("Saldo Atual :"), this), 2, 0);
    t->addWidget(lblSaldo, 2, 1);
    raiz->addLayout(t);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    rodape(raiz, btSair);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    // Changes made to the combo before the dialog is visible run no query. Once it is visible,
    // each new choice of group reloads the grid.
    connect(cboGrupo, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            carregar();
    });
    resize(800, 400);
}

// Fills the group list, settles which group the operator starts on, and only then loads the grid,
// once, through carregar.
void T_FrmPosPrdFil::FormShow()
{
    lblProduto->setText(codigo + QStringLiteral(" - ") + descricao);
    QStringList grupos;
    ui::comErroMostrado([&] { grupos = consultaProduto::gruposDeEmpresas(con()); });
    // Clearing, filling and selecting would each fire currentIndexChanged and could reload the
    // grid every time. The blocker holds until the method ends, which is why carregar is called by
    // hand at the bottom.
    const QSignalBlocker b(cboGrupo);
    cboGrupo->clear();
    cboGrupo->addItem(QStringLiteral("TODOS"));
    cboGrupo->addItems(grupos);
    // An operator of one group sees only that group's branches.
    QString grupoOperador;
    ui::comErroMostrado([&] {
        grupoOperador = con()
                            .scalar(QStringLiteral("select grupo from senhas where operador = :o"),
                                    {{QStringLiteral("o"), glb_operador}})
                            .toString();
    });
    if (!grupoOperador.isEmpty() && !grupoOperador.startsWith(u'T', Qt::CaseInsensitive)) {
        // The separator is part of the search so that the id is matched whole: group 3 looks for
        // "3 - ", which finds neither "30 - " nor "13 - ".
        const int i = cboGrupo->findText(grupoOperador + QStringLiteral(" - "), Qt::MatchStartsWith);
        cboGrupo->setCurrentIndex(std::max(0, i));
        if (i < 0) {
            // The group is added without " - ", and carregar still reads it correctly, because
            // section returns the whole text when the separator is absent.
            cboGrupo->addItem(grupoOperador);
            cboGrupo->setCurrentIndex(cboGrupo->count() - 1);
        }
        cboGrupo->setEnabled(false);
    } else
        cboGrupo->setCurrentIndex(0);
    carregar();
}

// Reloads rows and totals for the group now selected. It reads the combo's text, so the selection
// must be settled before the call.
void T_FrmPosPrdFil::carregar()
{
    // The group is matched whole: the id before " - ", or every group for "TODOS".
    const QString texto = cboGrupo->currentText();
    const QString grupo =
        texto.startsWith(u'T', Qt::CaseInsensitive) ? QString() : texto.section(QStringLiteral(" - "), 0, 0).trimmed();
    consultaProduto::Posicao p;
    // On failure the previous rows and totals stay together on screen, since neither has been
    // touched yet.
    if (!ui::comErroMostrado([&] { p = consultaProduto::posicaoNasFiliais(con(), codigo, grupo); }))
        return;
    // The row count comes first because setItem needs existing rows; a smaller count also drops
    // the rows left from the previous group.
    grade->setRowCount(int(p.linhas.size()));
    for (int i = 0; i < int(p.linhas.size()); ++i) {
        const auto& l = p.linhas[size_t(i)];
        celula(grade, i, 0, l.filial);
        celula(grade, i, 1, l.quantidade.toString(2));
        celula(grade, i, 2, l.descricao);
        celula(grade, i, 3, l.precovenda.format(u"##0.00").trimmed());
        celula(grade, i, 4, l.prateleiras.format(u"##0.00").trimmed());
        celula(grade, i, 5, l.deposito.toString(2));
    }
    // The three totals are taken from the query result and are not summed from the rows above.
    lblMatriz->setText(p.matriz.toString(2));
    lblFiliais->setText(p.filiais.toString(2));
    lblSaldo->setText(p.saldo.toString(2));
}

// --- Purchase history ---

T_FrmCompFor::T_FrmCompFor(const QString& c, const QString& d, const QString& f, QWidget* owner)
    : ui::Form(owner), codigo(c), descricao(d), filial(f)
{
    setWindowTitle(QStringLiteral("Histórico de compras"));
    auto* raiz = new QVBoxLayout(this);
    lblProduto = new QLabel(this);
    lblUltimaEntrada = new QLabel(this);
    raiz->addWidget(lblProduto);
    raiz->addWidget(lblUltimaEntrada);
    grade = new QTableView(this);
    modelo = new DataSetModel(this);
    // The order of these columns is a contract with the campos table in ordenar, which receives
    // only a column index. Index 5, for example, has to be custocalculado in both places.
    modelo->setColumns({{QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")},
                        {QStringLiteral("custo"), QStringLiteral("Custo Forn.R$"), QStringLiteral("###,##0.00"),
                         Qt::AlignRight | Qt::AlignVCenter},
                        {QStringLiteral("icmsentrada"), QStringLiteral("ICMS")},
                        {QStringLiteral("ipi"), QStringLiteral("IPI")},
                        {QStringLiteral("frete"), QStringLiteral("Frete")},
                        {QStringLiteral("custocalculado"), QStringLiteral("Custo Final R$"),
                         QStringLiteral("###,##0.00"), Qt::AlignRight | Qt::AlignVCenter},
                        {QStringLiteral("data"), QStringLiteral("Data")}});
    grade->setModel(modelo);
    ui::setupGrid(grade);
    raiz->addWidget(grade, 1);
    // The chart, its 3D box and its close button are children of this panel, so hiding or showing
    // the panel handles them as one.
    pnlGrafico = new QFrame(this);
    auto* pg = new QVBoxLayout(pnlGrafico);
    grafico = new chart::Grafico(pnlGrafico);
    grafico->setMinimumHeight(260);
    grafico->setTitulo(QStringLiteral("Acompanhamento do custo do produto"));
    grafico->setMarcas(chart::Marcas::Valor);
    grafico->setFormatoValor(QStringLiteral("#,##0.00"));
    pg->addWidget(grafico, 1);
    auto* pgb = new QHBoxLayout;
    chk3D = new QCheckBox(QStringLiteral("3D"), pnlGrafico);
    btFecharGrafico = new QPushButton(QStringLiteral("&Fechar Gráfico"), pnlGrafico);
    pgb->addWidget(chk3D);
    pgb->addStretch(1);
    pgb->addWidget(btFecharGrafico);
    pg->addLayout(pgb);
    pnlGrafico->hide();
    raiz->addWidget(pnlGrafico, 1);
    auto* b = new QHBoxLayout;
    btGrafico = new QPushButton(QStringLiteral("&Gráfico"), this);
    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btAjuda = new QPushButton(QStringLiteral("A&juda"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QPushButton* x : {btGrafico, btImprimir, btAjuda})
        b->addWidget(x);
    b->addStretch(1);
    b->addWidget(btFechar);
    raiz->addLayout(b);
    connect(btGrafico, &QPushButton::clicked, this, &T_FrmCompFor::btGraficoClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmCompFor::btImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btFecharGrafico, &QPushButton::clicked, pnlGrafico, &QWidget::hide);
    // "3D" draws the series with depth; the view's rotation angles are not reproduced.
    connect(chk3D, &QCheckBox::toggled, grafico, &chart::Grafico::set3D);
    connect(btAjuda, &QPushButton::clicked, this, [] {
        T_frmMensagens::Mensagem(
            QStringLiteral("O Histórico de compras mostra os últimos fornecedores do produto. Detalhando custos e "
                           "datas. \r\n\r\nVocê também pode visualizar um gráfico para uma melhor compreensão dos "
                           "dados.\r\n\r\n* DICA - Clicando no título da grade você pode mudar a ordem da "
                           "visualização dos dados !"),
            u'I', {mbOk});
    });
    // A header click reorders compras itself instead of using the view's own sorting, so that
    // chart and printout follow the grid.
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_FrmCompFor::ordenar);
    resize(900, 500);
}

void T_FrmCompFor::FormShow()
{
    lblProduto->setText(QStringLiteral("Produto: ") + codigo + QLatin1Char(' ') + descricao);
    // A failed query returns before the model is set, leaving compras unchanged and the last-entry
    // label without text.
    if (!ui::comErroMostrado([&] { compras = consultaProduto::historicoCompras(con(), codigo, filial); }))
        return;
    modelo->setDataSet(compras);
    // The date is that of row 0, so the label relies on the order in which historicoCompras
    // returns the rows. It is set only here, and a later sort does not change it. With no rows the
    // prefix stands alone.
    lblUltimaEntrada->setText(
        QStringLiteral("Ult. Entrada: ") +
        (compras.isEmpty() ? QString()
                           : compras.field(0, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy"))));
}

// Sorts ascending by the clicked column, then rebuilds the data set in that order. A second click
// on the same column does not reverse it.
void T_FrmCompFor::ordenar(int coluna)
{
    static const char* campos[] = {"fornecedor", "custo", "icmsentrada", "ipi", "frete", "custocalculado", "data"};
    // The bounds check protects the campos lookup, whose valid indexes are 0 to 6.
    if (coluna < 0 || coluna >= 7 || compras.isEmpty())
        return;
    const QString campo = QLatin1String(campos[coluna]);
    // Row numbers are sorted instead of the rows. Costs of 9.50, 7.00 and 8.00 turn 0, 1, 2 into
    // 1, 2, 0, meaning that old row 1 becomes the first.
    std::vector<int> ordem(size_t(compras.recordCount()));
    for (int i = 0; i < compras.recordCount(); ++i)
        ordem[size_t(i)] = i;
    const bool texto = coluna == 0;
    // The sort is stable, so ties keep their earlier order: sorting by date and then by supplier
    // leaves each supplier's purchases in date order. Numbers are compared as currency because as
    // text 10.00 would come before 9.50.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        if (texto)
            return compras.field(a, campo).asString() < compras.field(b, campo).asString();
        if (coluna == 6)
            return compras.field(a, campo).asDate() < compras.field(b, campo).asDate();
        return compras.field(a, campo).asCurrency() < compras.field(b, campo).asCurrency();
    });
    // The new set is built from the same field list, so values copied by position land under their
    // own field.
    DataSet novo(compras.fields());
    for (int i : ordem) {
        std::vector<QVariant> linha;
        for (int c = 0; c < compras.fieldCount(); ++c)
            linha.push_back(compras.value(i, c));
        novo.appendRow(std::move(linha));
    }
    compras = novo;
    modelo->setDataSet(compras);
    modelo->setColunaOrdenada(coluna);
    // An open chart still shows the points in the old order, so it is rebuilt from the sorted
    // rows. A hidden one is rebuilt when the button is pressed.
    if (pnlGrafico->isVisible())
        btGraficoClick();
}

// Also called by ordenar. Points follow the row order of compras, so the dates along the axis run
// in sequence only while the rows do.
void T_FrmCompFor::btGraficoClick()
{
    if (compras.isEmpty())
        return;
    // The chart object is reused on each click and after each sort, so it is emptied before the
    // series is added again.
    grafico->limpar();
    auto& s = grafico->novaSerie(chart::TipoSerie::Linhas, QStringLiteral("Custo"));
    for (int i = 0; i < compras.recordCount(); ++i)
        s.pontos.push_back({compras.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                            compras.field(i, QStringLiteral("custo")).asCurrency().toDouble()});
    grafico->update();
    pnlGrafico->show();
}

// Branch name and time arrive as arguments, so the method runs no query and reads no clock. The
// product and last-entry lines are read from the labels, which FormShow must have filled first.
report::TextReport T_FrmCompFor::impressao(const QString& fantasia, const QDateTime& agora) const
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Histórico de compras"));
    // The texts are copied into locals so that the [=] lambdas below carry the strings themselves.
    // Using the members there would capture this dialog in a report that is returned to the
    // caller.
    const QString produto = lblProduto->text();
    const QString ultima = lblUltimaEntrada->text();
    const QString operador = glb_operador;
    r.setHeader([=](report::TextReport& x) {
        x.print(1, 1, fantasia, report::Bold | report::Expanded);
        x.printRight(1, 80, QStringLiteral("Data:  ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        x.print(2, 1, QStringLiteral("LISTAGEM DE HISTÓRICO DE COMPRAS"), report::Bold);
        x.printRight(2, 80, QStringLiteral("Hora:   ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
        x.print(3, 1, produto);
        x.printRight(3, 80, QStringLiteral("Op.:") + operador);
        x.print(4, 1, ultima);
        x.print(5, 1, QString(80, QLatin1Char('=')));
        x.print(6, 1,
                QStringLiteral("[ Foncededor                      ][CUSTO FORN.][ICMS][IPI] [FRETE ][CUSTO FINAL ]  [ "
                               "DATA   ]"),
                report::Pitch12);
        x.print(7, 1, QString(80, QLatin1Char('=')));
        x.setLine(8);
    });
    const QString titulo = glb_titulo, versao = glb_versao;
    r.setFooter([=](report::TextReport& x) {
        x.print(63, 1, QString(80, QLatin1Char('=')));
        // The page number is padded to three digits, so page 7 prints as 007.
        x.printRight(64, 80, QStringLiteral("Página: ") + QString::number(x.page()).rightJustified(3, u'0'));
        x.print(64, 1, titulo + QStringLiteral(" - ") + versao, report::Condensed);
    });
    r.open();
    for (int i = 0; i < compras.recordCount(); ++i) {
        if (r.line() > 60) {
            r.print(r.line(), 50, QStringLiteral("continua..."));
            r.newPage();
        }
        // The line is read once, after a possible page break, so that all the fields of a purchase
        // land on the same line.
        const int l = r.line();
        const auto v = [&](const char* c) { return compras.field(i, QLatin1String(c)).asCurrency(); };
        // The name is cut to 35 characters to limit how far it runs toward the cost column, which
        // starts at 35.
        r.print(l, 2, compras.field(i, QStringLiteral("fornecedor")).asString().left(35), report::Pitch12);
        r.printValue(l, 35, QStringLiteral("#0.00"), v("custo"), report::Pitch12);
        r.printValue(l, 42, QStringLiteral("#0.00%"), v("icmsentrada"), report::Condensed);
        r.printValue(l, 47, QStringLiteral("#0.00%"), v("ipi"), report::Condensed);
        r.printValue(l, 53, QStringLiteral("#0.00"), v("frete"), report::Pitch12);
        r.printValue(l, 60, QStringLiteral("#,##0.00"), v("custocalculado"));
        r.printRight(l, 80, compras.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                     report::Pitch12);
        r.nextLine();
    }
    r.close();
    return r;
}

void T_FrmCompFor::btImprimirClick()
{
    QString fantasia;
    // A failed lookup leaves the name empty and the preview still opens, with a blank in the
    // heading.
    ui::comErroMostrado([&] {
        fantasia = con()
                       .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                               {{QStringLiteral("f"), glb_filial}})
                       .toString();
    });
    // The time is taken once here, so every page of the printout carries the same hour.
    const report::TextReport r = impressao(fantasia, relogio::agora());
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Histórico de compras"), this);
}
