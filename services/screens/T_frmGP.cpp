/*
 * A search window that runs the caller's select, filters the loaded rows as the operator types and
 * hands back the chosen one. The caller sets SQL, parametros and the per-column arrays before
 * showing it; FormActivate then loads tabela_ and sets up the grid and the column menu. Each
 * search goes through tabela_.filtrar and mostrar into ModeloGP, which maps grid rows to table
 * rows. Enter, Esc, "Sair" and a double click on a filled row all end in Sair, which fills Ret and
 * RetValor.
 */
#include "services/screens/T_frmGP.h"

#include "core/DataModules.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/GridDelegate.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

// The grid's rows: the table rows chosen by the filter, blank rows after them up to the limit when the
// search text is empty (as the fixed grid of the original showed).
class ModeloGP : public QAbstractTableModel {
public:
    // Table and titles are held by reference: the form must keep both alive while the model is in
    // use, and titles set after construction still appear.
    ModeloGP(const oficina::TabelaPesquisa& t, const std::array<QString, 9>& titulos, QObject* pai)
        : QAbstractTableModel(pai), tabela_(t), titulos_(titulos)
    {
    }
    // The swap happens inside a model reset, so the view drops its old indexes. The total may
    // exceed the matches: 3 rows with a total of 150 leave 147 blank ones.
    void definir(std::vector<int> linhas, int total)
    {
        beginResetModel();
        linhas_ = std::move(linhas);
        total_ = total;
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return total_; }
    int columnCount(const QModelIndex& = {}) const override { return 8; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        // Rows past the matches exist only to fill the grid and have no table row to read.
        if (role != Qt::DisplayRole || i.row() >= int(linhas_.size()))
            return {};
        return tabela_.linha(linhas_[size_t(i.row())]).texto[size_t(i.column())];
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        // The titles count from 1, so section 0 shows titulos_[1] and slot 0 is not used.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 8)
            return titulos_[size_t(s + 1)];
        return QAbstractTableModel::headerData(s, o, role);
    }
    // Translates a grid row into its row in the table. Blank or outside rows give -1, by which
    // callers know that nothing can be chosen there.
    int linhaTabela(int linhaGrid) const
    {
        return linhaGrid >= 0 && linhaGrid < int(linhas_.size()) ? linhas_[size_t(linhaGrid)] : -1;
    }

private:
    const oficina::TabelaPesquisa& tabela_;
    const std::array<QString, 9>& titulos_;
    std::vector<int> linhas_;
    int total_ = 0;
};

// Builds the widgets only. The data is loaded at the first showing, because the caller sets the
// query and the columns after construction.
T_frmGP::T_frmGP(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmGP"));
    setWindowTitle(QStringLiteral("GridPesquisa"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(760, 520);
    auto* v = new QVBoxLayout(this);
    menu = new QMenuBar(this);
    v->setMenuBar(menu);
    auto* topo = new QHBoxLayout;
    lblPesquisa = new QLabel(QStringLiteral("Pesquisando por "), this);
    txtPesquisa = campoNomeado(this, "txtPesquisa");
    ui::campoMaiusculo(txtPesquisa);
    connect(txtPesquisa, &QLineEdit::textChanged, this, &T_frmGP::txtPesquisaChange);
    topo->addWidget(lblPesquisa);
    topo->addWidget(txtPesquisa, 1);
    v->addLayout(topo);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    modelo_ = new ModeloGP(tabela_, tit, this);
    grid->setModel(modelo_);
    ui::setupGrid(grid);
    grid->verticalHeader()->setDefaultSectionSize(15);
    // The focus stays in the search text, so typing goes on filtering while keyPressEvent moves
    // the selection with the arrow keys.
    grid->setFocusPolicy(Qt::NoFocus);
    v->addWidget(grid, 1);
    auto* baixo = new QHBoxLayout;
    btnPrimeiro = botaoNomeado(this, "btnPrimeiro", QStringLiteral("<<"));
    btnAnterior = botaoNomeado(this, "btnAnterior", QStringLiteral("<"));
    btnProximo = botaoNomeado(this, "btnProximo", QStringLiteral(">"));
    btnUltimo = botaoNomeado(this, "btnUltimo", QStringLiteral(">>"));
    btnPrimeiro->setToolTip(QStringLiteral("Primeiro"));
    btnAnterior->setToolTip(QStringLiteral("Anterior"));
    btnProximo->setToolTip(QStringLiteral("Próximo"));
    btnUltimo->setToolTip(QStringLiteral("Último"));
    btnMostrarTodos = botaoNomeado(this, "btnMostrarTodos", QStringLiteral(" Mostrar Todos \n\rF10"));
    btnSair = botaoNomeado(this, "btnSair", QStringLiteral(" Sair \n\rESC"));
    Limite = new QSpinBox(this);
    Limite->setObjectName(QStringLiteral("Limite"));
    Limite->setRange(1, 99999);
    Limite->setValue(150);
    for (QWidget* w : {static_cast<QWidget*>(btnPrimeiro), static_cast<QWidget*>(btnAnterior),
                       static_cast<QWidget*>(btnProximo), static_cast<QWidget*>(btnUltimo),
                       static_cast<QWidget*>(btnMostrarTodos), static_cast<QWidget*>(btnSair),
                       static_cast<QWidget*>(Limite)})
        baixo->addWidget(w);
    v->addLayout(baixo);
    // Holds the wanted row within the rows shown: with 5 rows, "next" on row 4 asks for 5 and
    // stays on 4. The focus then returns to the search text.
    auto mover = [this](int linha) {
        const int n = linhasMostradas();
        if (n > 0)
            grid->selectRow(qBound(0, linha, n - 1));
        txtPesquisa->setFocus();
    };
    connect(btnPrimeiro, &QPushButton::clicked, this, [mover] { mover(0); });
    connect(btnUltimo, &QPushButton::clicked, this, [this, mover] { mover(linhasMostradas() - 1); });
    connect(btnAnterior, &QPushButton::clicked, this, [this, mover] { mover(linhaAtual() - 1); });
    connect(btnProximo, &QPushButton::clicked, this, [this, mover] { mover(linhaAtual() + 1); });
    connect(btnMostrarTodos, &QPushButton::clicked, this, &T_frmGP::MostrarTodos);
    connect(btnSair, &QPushButton::clicked, this, &T_frmGP::Sair);
    // A double click on a row chooses it, as Enter and Esc choose the row the grid stands on.
    connect(grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid() || modelo_->linhaTabela(i.row()) < 0)
            return;
        grid->selectRow(i.row());
        Sair();
    });
}

T_frmGP::~T_frmGP() = default;

void T_frmGP::primeiraExibicao()
{
    FormActivate();
}

void T_frmGP::FormActivate()
{
    // The caller's arrays run from 1 to 8 and the table's columns from 0 to 7, hence the shift by
    // one.
    std::array<oficina::ColunaPesquisa, 8> colunas;
    for (int k = 1; k <= 8; ++k)
        colunas[size_t(k - 1)] = {campo[size_t(k)], atv[size_t(k)], isfloat[size_t(k)]};
    Connection& c = _dm().connection();
    // The table must be loaded before the first filtering further down.
    tabela_.carregar(c.select(SQL, parametros), colunas);
    for (int k = 1; k <= 8; ++k) {
        if (k <= 7)
            grid->setColumnWidth(k - 1, largura[size_t(k)]);
        // A width of 0 hides a column among the first seven. The eighth has no width taken from
        // largura and is shown or hidden by atv instead.
        grid->setColumnHidden(k - 1, k <= 7 ? largura[size_t(k)] == 0 : !atv[size_t(k)]);
    }
    // Emptied first, so that running this again would not double the entries.
    menu->clear();
    for (int k = 1; k <= 8; ++k)
        if (!tit[size_t(k)].isEmpty())
            menu->addAction(QStringLiteral("&") + tit[size_t(k)], this, [this, k] { escolherColuna(k - 1); });
    lblPesquisa->setText(QStringLiteral("Pesquisando por ") + tit[size_t(IndexPesquisa + 1)]);
    mostrar(tabela_.filtrar(QString(), IndexPesquisa, Limite->value()));
    txtPesquisa->setFocus();
}

void T_frmGP::mostrar(const std::vector<int>& linhas)
{
    // An empty search shows as many rows as the limit, blank ones included. Otherwise the matches
    // decide, with at least one row: no match leaves a single blank row, and choosing it returns
    // nothing.
    const int total = txtPesquisa->text().isEmpty() ? Limite->value() : qMax(1, int(linhas.size()));
    modelo_->definir(linhas, total);
    // A selected first row gives Enter and Esc a definite row to choose.
    if (total > 0)
        grid->selectRow(0);
}

void T_frmGP::txtPesquisaChange()
{
    mostrar(tabela_.filtrar(txtPesquisa->text(), IndexPesquisa, Limite->value()));
}

// Changes the column searched by later filtering; the rows on display stay until the text changes
// or all are shown again.
void T_frmGP::escolherColuna(int k)
{
    IndexPesquisa = k;
    lblPesquisa->setText(QStringLiteral("Pesquisando por ") + tit[size_t(k + 1)]);
    txtPesquisa->setFocus();
}

void T_frmGP::MostrarTodos()
{
    if (!barratitulo.isEmpty())
        setWindowTitle(barratitulo);
    txtPesquisa->clear();
    // Clearing a filled text already filters through txtPesquisaChange. This call serves a text
    // that was empty before, so that a changed limit takes effect as well.
    mostrar(tabela_.filtrar(QString(), IndexPesquisa, Limite->value()));
    txtPesquisa->setFocus();
}

bool T_frmGP::enterPressed(QWidget* focused)
{
    // Enter in the search text chooses the row the grid stands on.
    if (focused != txtPesquisa)
        return ui::Form::enterPressed(focused);
    Sair();
    return true;
}

int T_frmGP::linhaAtual() const
{
    const QModelIndex i = grid->currentIndex();
    // With no current row the first one stands in, so moving and choosing have a place to start
    // from.
    return i.isValid() ? i.row() : 0;
}

int T_frmGP::linhasMostradas() const
{
    return modelo_->rowCount();
}

void T_frmGP::Sair()
{
    // Results are emptied first, so a blank row, for which linhaTabela gives -1, returns empty
    // texts instead of an earlier choice.
    Ret = {};
    RetValor = {};
    const int l = modelo_->linhaTabela(linhaAtual());
    if (l >= 0) {
        const auto& linha = tabela_.linha(l);
        for (int k = 1; k <= 8; ++k) {
            // Results count from 1 like the caller's arrays: Ret[1] holds the table's column 0,
            // and slot 0 stays empty.
            Ret[size_t(k)] = linha.texto[size_t(k - 1)];
            RetValor[size_t(k)] = linha.valor[size_t(k - 1)];
        }
    }
    accept();
}

void T_frmGP::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        // Esc goes through Sair as well, so it returns the current row and does not cancel.
        Sair();
        return;
    case Qt::Key_F10:
        MostrarTodos();
        return;
    case Qt::Key_Down:
        // Stops at the last row shown, which may be a blank one after the matches.
        grid->selectRow(qMin(linhaAtual() + 1, linhasMostradas() - 1));
        return;
    case Qt::Key_Up:
        grid->selectRow(qMax(linhaAtual() - 1, 0));
        return;
    default:
        ui::Form::keyPressEvent(e);
    }
}
