/*
 * Lists sellers' commissions in four grids, released or still to be received, each for services
 * and for sales, and pays the released ones. Every grid has its own slot in linhas_, chosen by
 * situation and kind: calcular fills the slot from the database and preencher draws it. Showing
 * the form or changing the tab calculates both kinds of that tab. Paying and listing act on the
 * current row of a grid, then calculate again, so that the screen follows the table.
 */
#include "sales_reports/screens/T_frmComissaoCR.h"

#include "core/DataModules.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/screens/ComissaoTelas.h"
#include "sales_reports/screens/T_frmListComCR.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using comissao::EspecieCR;
using comissao::SituacaoCR;

namespace {

// Zero-based index of the sixth column, which only the grids of the released tab have. Code tests
// columnCount() > ColunaObservacao to tell them apart: 6 > 5 holds, 5 > 5 does not.
constexpr int ColunaObservacao = 5;

// The two overloads give the positions in linhas_, situation first and kind second. Released
// sales, for example, are at [0][1] and services still to be received at [1][0].
int indice(SituacaoCR s)
{
    return s == SituacaoCR::Liberada ? 0 : 1;
}
int indice(EspecieCR e)
{
    return e == EspecieCR::Servicos ? 0 : 1;
}

// With comObservacao the grid gets six columns, otherwise five. It starts without rows; those
// added later take the default height of 20 set below.
QTableWidget* novaGrade(QWidget* pai, const char* nome, bool comObservacao)
{
    QStringList titulos{QStringLiteral("Vendedor"), QStringLiteral("Nome"), QStringLiteral("Valor R$"),
                        QStringLiteral("%Com."), QStringLiteral("Vlr.Comissão")};
    if (comObservacao)
        titulos << QStringLiteral("Dados depósito - Obs.");
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setWordWrap(true);
    // Tab leaves the grid for its buttons.
    g->setTabKeyNavigation(false);
    g->setColumnWidth(0, 70);
    g->setColumnWidth(1, 200);
    g->setColumnWidth(2, 90);
    g->setColumnWidth(3, 60);
    g->setColumnWidth(4, 100);
    if (comObservacao)
        g->setColumnWidth(ColunaObservacao, 200);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setFixedHeight(20);
    g->setMinimumHeight(150);
    return g;
}

QLabel* rotuloTotal(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(QStringLiteral("0.00"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(90);
    return l;
}

} // namespace

T_frmComissaoCR::T_frmComissaoCR(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmComissaoCR"));
    setWindowTitle(QStringLiteral("Pagamento Comissão - Serviços"));
    // Closing only hides the form and does not delete it, so its fields can still be read
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);

    // Lays out one block: title, grid, then a line with the buttons on the left and the total on
    // the right. pagar may be null, as on the second tab, where nothing can be paid yet. The click
    // handler captures g by value, because the lambda's parameters are gone when a click arrives.
    const auto bloco = [this](QVBoxLayout* pagina, const QString& titulo, QTableWidget* g, QLabel* total,
                              QPushButton* pagar, QPushButton* listar) {
        pagina->addWidget(new QLabel(titulo, g->parentWidget()));
        pagina->addWidget(g);
        auto* linha = new QHBoxLayout;
        if (pagar)
            linha->addWidget(pagar);
        linha->addWidget(listar);
        linha->addStretch();
        linha->addWidget(new QLabel(QStringLiteral("Total R$:"), g->parentWidget()));
        linha->addWidget(total);
        pagina->addLayout(linha);
        connect(g, &QTableWidget::cellClicked, this, [this, g](int, int coluna) { celulaClicada(g, coluna); });
    };

    auto* liberada = new QWidget(PageControl1);
    auto* l1 = new QVBoxLayout(liberada);
    gridServicos = novaGrade(liberada, "gridServicos", true);
    gridVendas = novaGrade(liberada, "gridVendas", true);
    lblTotalServicos = rotuloTotal(liberada, "lblTotalServicos");
    lblTotalVendas = rotuloTotal(liberada, "lblTotalVendas");
    btPagarServicos = ui::Form::botaoNomeado(liberada, "btPagarServicos", QStringLiteral("&Pagar Comissão do Vendedor"));
    btPagarVendas = ui::Form::botaoNomeado(liberada, "btPagarVendas", QStringLiteral("&Pagar Comissão de Vendas"));
    btListarServicos = ui::Form::botaoNomeado(liberada, "btListarServicos", QStringLiteral("Listar Clientes"));
    btListarVendas = ui::Form::botaoNomeado(liberada, "btListarVendas", QStringLiteral("Listar Clientes"));
    bloco(l1, QStringLiteral(" Mensalidades"), gridServicos, lblTotalServicos, btPagarServicos, btListarServicos);
    bloco(l1, QStringLiteral("Vendas"), gridVendas, lblTotalVendas, btPagarVendas, btListarVendas);
    PageControl1->addTab(liberada, QStringLiteral("Comissão Liberada"));

    auto* retida = new QWidget(PageControl1);
    auto* l2 = new QVBoxLayout(retida);
    gridServicosRec = novaGrade(retida, "gridServicosRec", false);
    gridVendasRec = novaGrade(retida, "gridVendasRec", false);
    lblTotalServicosRec = rotuloTotal(retida, "lblTotalServicosRec");
    lblTotalVendasRec = rotuloTotal(retida, "lblTotalVendasRec");
    btListarServicosRec = ui::Form::botaoNomeado(retida, "btListarServicosRec", QStringLiteral("Listar Clientes"));
    btListarVendasRec = ui::Form::botaoNomeado(retida, "btListarVendasRec", QStringLiteral("Listar Clientes"));
    bloco(l2, QStringLiteral(" Mensalidades - Serviços"), gridServicosRec, lblTotalServicosRec, nullptr, btListarServicosRec);
    bloco(l2, QStringLiteral("Vendas"), gridVendasRec, lblTotalVendasRec, nullptr, btListarVendasRec);
    PageControl1->addTab(retida, QStringLiteral("Comissão a Receber"));

    // Tab goes from each grid to its own buttons.
    setTabOrder(gridServicos, btPagarServicos);
    setTabOrder(btPagarServicos, btListarServicos);
    setTabOrder(btListarServicos, gridVendas);
    setTabOrder(gridVendas, btPagarVendas);
    setTabOrder(btPagarVendas, btListarVendas);
    setTabOrder(gridServicosRec, btListarServicosRec);
    setTabOrder(btListarServicosRec, gridVendasRec);
    setTabOrder(gridVendasRec, btListarVendasRec);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    btSair = ui::Form::botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    rodape->addWidget(btSair);
    raiz->addLayout(rodape);
    resize(820, 620);

    connect(btPagarServicos, &QPushButton::clicked, this, [this] { btPagarClick(EspecieCR::Servicos); });
    connect(btPagarVendas, &QPushButton::clicked, this, [this] { btPagarClick(EspecieCR::Vendas); });
    connect(btListarServicos, &QPushButton::clicked, this,
            [this] { btListarClick(SituacaoCR::Liberada, EspecieCR::Servicos); });
    connect(btListarVendas, &QPushButton::clicked, this,
            [this] { btListarClick(SituacaoCR::Liberada, EspecieCR::Vendas); });
    connect(btListarServicosRec, &QPushButton::clicked, this,
            [this] { btListarClick(SituacaoCR::AReceber, EspecieCR::Servicos); });
    connect(btListarVendasRec, &QPushButton::clicked, this,
            [this] { btListarClick(SituacaoCR::AReceber, EspecieCR::Vendas); });
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
    // Connected after the tabs were added, because adding the first tab already emits
    // currentChanged and would start the queries during construction.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int aba) {
        const SituacaoCR s = aba == 0 ? SituacaoCR::Liberada : SituacaoCR::AReceber;
        ui::comErroMostrado([&] {
            calcular(s, EspecieCR::Servicos);
            calcular(s, EspecieCR::Vendas);
        });
    });
}

void T_frmComissaoCR::primeiraExibicao()
{
    FormShow();
}

void T_frmComissaoCR::FormShow()
{
    // currentChanged is not emitted when tab 0 is already current, so the calculation below cannot
    // be left to that signal.
    PageControl1->setCurrentIndex(0);
    ui::comErroMostrado([&] {
        calcular(SituacaoCR::Liberada, EspecieCR::Servicos);
        calcular(SituacaoCR::Liberada, EspecieCR::Vendas);
    });
}

// Counterpart of indice() for the widgets: grid and slot must agree for every pair, since a row
// number taken from the grid is used as an index into the slot.
QTableWidget* T_frmComissaoCR::grade(SituacaoCR s, EspecieCR e) const
{
    if (s == SituacaoCR::Liberada)
        return e == EspecieCR::Servicos ? gridServicos : gridVendas;
    return e == EspecieCR::Servicos ? gridServicosRec : gridVendasRec;
}

// The reference points into linhas_, and the next calcular for the same pair replaces its rows.
// Callers copy the row they need before doing anything that may calculate again.
const comissao::ComissoesCR& T_frmComissaoCR::linhas(SituacaoCR s, EspecieCR e) const
{
    return linhas_[indice(s)][indice(e)];
}

void T_frmComissaoCR::calcular(SituacaoCR s, EspecieCR e)
{
    arquivo = s == SituacaoCR::Liberada ? QStringLiteral("crmovclientespagas") : QStringLiteral("crmovclientes");
    // If the query throws, the assignment does not happen and preencher is not reached, so slot
    // and grid both keep their earlier content and still match.
    linhas_[indice(s)][indice(e)] = comissao::comissoesCR(_dm().ConnecDm, s, e);
    preencher(s, e);
}

void T_frmComissaoCR::preencher(SituacaoCR s, EspecieCR e)
{
    QTableWidget* g = grade(s, e);
    const comissao::ComissoesCR& c = linhas(s, e);
    // Dropping all rows first removes the old items and the current row. The new rows take the
    // default height, which celulaClicada may have changed, so a refill keeps the height last
    // chosen.
    g->setRowCount(0);
    g->setRowCount(int(c.linhas.size()));
    QFont negrito = g->font();
    negrito.setBold(true);
    // Grid row i shows c.linhas[i]. Paying and listing rely on this, so sorting the grid would
    // make them pick the wrong seller.
    for (int i = 0; i < int(c.linhas.size()); ++i) {
        const comissao::LinhaComissaoCR& l = c.linhas[size_t(i)];
        const auto celula = [&](int coluna, const QString& texto, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
            auto* it = new QTableWidgetItem(texto);
            it->setTextAlignment(a);
            g->setItem(i, coluna, it);
            return it;
        };
        const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
        celula(0, l.codigo);
        celula(1, l.nome);
        celula(2, l.valor.format(u"#,##0.00"), direita);
        celula(3, l.percentual.format(u"##0.00"), direita);
        celula(4, l.comissao.format(u"#,##0.00"), direita)->setFont(negrito);
        if (g->columnCount() > ColunaObservacao)
            celula(ColunaObservacao, l.observacao, Qt::AlignCenter);
    }
    // Makes the first seller current, so the buttons work without a click. With an empty list the
    // current row stays at -1, which the button handlers check.
    if (!c.linhas.empty())
        g->selectRow(0);
    QLabel* total = s == SituacaoCR::Liberada ? (e == EspecieCR::Servicos ? lblTotalServicos : lblTotalVendas)
                                              : (e == EspecieCR::Servicos ? lblTotalServicosRec : lblTotalVendasRec);
    // The total comes with the result and is not added up from the cells.
    total->setText(c.SomaTotal.format(u"##0.00"));
}

void T_frmComissaoCR::celulaClicada(QTableWidget* g, int coluna)
{
    // The observation column opens its rows (and the title row) to show the wrapped text.
    const int altura = g->columnCount() > ColunaObservacao && coluna == ColunaObservacao ? 40 : 20;
    // The default height serves rows added by a later refill, and the loop sets those already
    // there. A click on any other column brings everything back to 20.
    g->verticalHeader()->setDefaultSectionSize(altura);
    for (int r = 0; r < g->rowCount(); ++r)
        g->setRowHeight(r, altura);
    g->horizontalHeader()->setFixedHeight(altura);
}

void T_frmComissaoCR::btPagarClick(EspecieCR e)
{
    const comissao::ComissoesCR& c = linhas(SituacaoCR::Liberada, e);
    const int linha = grade(SituacaoCR::Liberada, e)->currentRow();
    // Without a current row there is no seller to pay, so the user gets the message and nothing is
    // calculated.
    if (linha < 0 || linha >= int(c.linhas.size())) {
        mensagem = comissao::semSubconta(comissao::Beneficiario::Vendedor);
        T_frmMensagens::Mensagem(mensagem, u'I', {mbOk});
        return;
    }
    // A copy, so that the payment keeps its name, amount and instalments even if linhas_ is
    // replaced meanwhile.
    const comissao::LinhaComissaoCR l = c.linhas[size_t(linha)];
    Codvendedor = l.codigo;
    NomeVendedor = l.nome;
    Mensalidade = e == EspecieCR::Servicos ? QStringLiteral("S") : QStringLiteral("N");
    ui::comErroMostrado([&] {
        // The amount goes as text without thousands grouping, unlike in the grid: 1234.50 and not
        // 1,234.50. The instalments behind the commission are passed with it.
        mensagem = comissao::pagarComissao(this, comissao::Beneficiario::Vendedor, l.codigo, l.comissao.format(u"##0.00"),
                                           QStringLiteral("Pg.Mens.Distribuidor ") + l.nome, l.parcelas);
    });
    // Paid, refused or paid meanwhile elsewhere: the kind is computed again from the table.
    ui::comErroMostrado([&] { calcular(SituacaoCR::Liberada, e); });
}

void T_frmComissaoCR::btListarClick(SituacaoCR s, EspecieCR e)
{
    const comissao::ComissoesCR& c = linhas(s, e);
    const int linha = grade(s, e)->currentRow();
    // Unlike payment, listing without a current row simply does nothing.
    if (linha < 0 || linha >= int(c.linhas.size()))
        return;
    const comissao::LinhaComissaoCR l = c.linhas[size_t(linha)];
    Assunto = comissao::assuntoListaCR(s, e);
    ui::comErroMostrado([&] {
        T_frmListComCR f(this);
        f.email = l.email;
        f.Assunto = Assunto;
        // The query is repeated for this seller's code alone, and its lines go to the list
        // together with the seller and the commission shown in the grid. Subject, address and
        // lines are set before showModal, which returns only when the list is closed.
        f.mostrar(l.codigo + u' ' + l.nome, l.comissao.format(u"##0.00"),
                  comissao::comissoesCR(_dm().ConnecDm, s, e, l.codigo, true).linhas);
        f.showModal();
    });
    // Both kinds of the tab are calculated again after the list closes, which also makes the first
    // row current again.
    ui::comErroMostrado([&] {
        calcular(s, EspecieCR::Servicos);
        calcular(s, EspecieCR::Vendas);
    });
}
