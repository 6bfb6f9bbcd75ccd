/*
 * Runs a full-screen display of service deliveries that changes its content by timer. FormShow
 * loads the first status, opens an optional local page below the grid and starts the timer. On
 * each tick rotacao_ decides whether another status is loaded, whether the picture window is
 * shown, or neither. That second window closes itself by its own timer, after which the rotation
 * is told so. Both windows take their intervals from oficina::RotacaoPainel through
 * relogio::intervalo.
 */
#include "services/screens/T_frmVisualizaServicos.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/files/Paths.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Both paths go through paths::resolve before use, so they are not opened literally as written.
const QString Pagina = QStringLiteral("c:\\vorudavara\\tolv.net\\web\\index2.html");
const QString Figura = QStringLiteral("C:\\vorudavara\\tolv.net\\logos\\desktop.jpg");

// The cells of the display: each column in its own colour on black, 19-pixel Tahoma, no highlight.
class CoresDoPainel : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class fills the option from the model first; the colours, font and alignment set
    // afterwards would otherwise be overwritten.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        static const QColor cores[] = {Qt::yellow, QColor(0, 255, 0), Qt::yellow, QColor(0xC0, 0xDC, 0xC0),
                                       Qt::yellow, QColor(0, 255, 0)};
        // The clamp keeps the index inside the six colours: a column 7 would take the colour of
        // column 5.
        const QColor cor = cores[std::clamp(i.column(), 0, 5)];
        // Dropping the selected and focus states keeps the current row looking like the others,
        // although the grid does have a current index.
        o->state &= ~QStyle::State_Selected;
        o->state &= ~QStyle::State_HasFocus;
        o->palette.setColor(QPalette::Text, cor);
        o->backgroundBrush = QBrush(Qt::black);
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(19);
        o->font = f;
        if (i.column() == 0)
            o->displayAlignment = Qt::AlignCenter;
    }
};

} // namespace

// Builds the frameless window and its timer without loading or starting anything; FormShow does
// both.
T_frmVisualizaServicos::T_frmVisualizaServicos(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmVisualizaServicos"));
    setWindowTitle(QStringLiteral("PROGRAMAÇÃO DE ENTREGA DE SERVIÇOS"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
    setStyleSheet(QStringLiteral("T_frmVisualizaServicos { background: black; }"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    lblTitulo = new QLabel(QStringLiteral("PROGRAMAÇÃO DE ENTREGA DE SERVIÇOS"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setStyleSheet(QStringLiteral("background: black; color: white; font: bold 28px 'Arial'; padding: 12px;"));
    v->addWidget(lblTitulo);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    modelo = new DataSetModel(grid);
    // The order here also decides the colours in CoresDoPainel and the widths set below, both of
    // which go by column number.
    modelo->setColumns({{QStringLiteral("OS"), QStringLiteral("O.S.")},
                        {QStringLiteral("NomeCliente"), QStringLiteral("Cliente")},
                        {QStringLiteral("Motor"), QStringLiteral("Veículo")},
                        {QStringLiteral("Motorista"), QStringLiteral("Motorista")},
                        {QStringLiteral("Status"), QStringLiteral("Status")},
                        {QStringLiteral("Previsao"), QStringLiteral("Prev. de Entrega")}});
    grid->setModel(modelo);
    grid->setItemDelegate(new CoresDoPainel(grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(30);
    grid->setShowGrid(false);
    grid->setFocusPolicy(Qt::StrongFocus); // the keys reach the window through it (Alt+F4)
    grid->setStyleSheet(QStringLiteral(
        "QTableView { background: black; color: white; border: none; }"
        "QHeaderView::section { background: black; color: white; font: bold 16px 'Arial'; border: none; }"));
    // The delivery forecast has no width of its own and takes what the first five columns leave,
    // 1120 pixels being fixed.
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 90);
    grid->setColumnWidth(1, 380);
    grid->setColumnWidth(2, 330);
    grid->setColumnWidth(3, 150);
    grid->setColumnWidth(4, 170);
    v->addWidget(grid, 1);

    navegador = new QTextBrowser(this);
    navegador->setObjectName(QStringLiteral("navegador"));
    // With link opening off, a click in the page neither replaces it nor starts another program.
    navegador->setOpenLinks(false);
    navegador->setOpenExternalLinks(false);
    // The page takes no focus, so the keys stay with the grid and reach the window.
    navegador->setFocusPolicy(Qt::NoFocus);
    navegador->setStyleSheet(QStringLiteral("QTextBrowser { background: navy; color: white; border: none; }"));
    navegador->setMinimumHeight(180);
    navegador->setMaximumHeight(220);
    v->addWidget(navegador);

    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &T_frmVisualizaServicos::Timer1Timer);
}

void T_frmVisualizaServicos::primeiraExibicao()
{
    FormShow();
}

// Loads the rows of one status for glb_filial. The status is noted in status_ and cargas_ before
// the query runs, so they record what was requested even when the query fails. In that case the
// error is shown and the model keeps its earlier rows.
void T_frmVisualizaServicos::carregar(const QString& status)
{
    status_ = status;
    cargas_ << status;
    ui::comErroMostrado([&] { modelo->setDataSet(oficina::linhasPainel(_dm12().connection(), status, glb_filial)); });
}

// The order matters: the first status is loaded and the rotation reset before the timer starts, so
// the first tick finds a fresh state.
void T_frmVisualizaServicos::FormShow()
{
    carregar(oficina::RotacaoPainel::statusInicial());
    // An index exists only when rows came back, so an empty list leaves the grid without a current
    // cell.
    if (modelo->rowCount() > 0)
        grid->setCurrentIndex(modelo->index(0, 0));
    const QString pagina = paths::resolve(Pagina);
    // The page is optional: without the file the area stays blank and the display still runs.
    if (QFileInfo::exists(pagina)) {
        // The page's own folder becomes the search path, so relative references such as pictures
        // are found; it must be set before the source is loaded.
        navegador->setSearchPaths({QFileInfo(pagina).absolutePath()});
        navegador->setSource(QUrl::fromLocalFile(pagina));
    }
    rotacao_ = {};
    grid->setFocus();
    Timer1->start(relogio::intervalo(oficina::RotacaoPainel::IntervaloMs));
}

void T_frmVisualizaServicos::Timer1Timer()
{
    const oficina::RotacaoPainel::Passo p = rotacao_.tique();
    // An empty status means this tick loads nothing. The load comes before the picture window, so
    // the new rows are already in place when that window closes.
    if (!p.carregar.isEmpty())
        carregar(p.carregar);
    if (p.propaganda) {
        T_frmpropaganda propaganda(this);
        // The call returns only when the window has closed, which is why propagandaFechada comes
        // after it.
        propaganda.showModal();
        rotacao_.propagandaFechada();
    }
}

// Alt+F4 is the one key combination handled here that ends the display. The other keys are
// accepted and dropped, so Esc does not reach the dialog's default handling, which would close it.
void T_frmVisualizaServicos::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) {
        // The timer stops before the window closes, so no tick loads data or opens the picture for
        // a display that has ended.
        Timer1->stop();
        reject();
        return;
    }
    e->accept(); // no other key leaves the display
}

void T_frmVisualizaServicos::closeEvent(QCloseEvent* e)
{
    // The window manager's close (Alt+F4 where it handles it) ends the view mode too.
    Timer1->stop();
    ui::Form::closeEvent(e);
}

// A white window with one centred picture that closes itself. The timer is single-shot because one
// timeout ends the window.
T_frmpropaganda::T_frmpropaganda(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmpropaganda"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
    setStyleSheet(QStringLiteral("T_frmpropaganda { background: white; }"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setStyleSheet(QStringLiteral("background: white;"));
    v->addWidget(Image1);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
}

// Loads the picture and starts the closing timer. The timer starts even when the file could not be
// loaded, so a missing picture gives a blank window that still closes.
void T_frmpropaganda::primeiraExibicao()
{
    figura_ = QPixmap(paths::resolve(Figura));
    ajustarFigura();
    Timer1->start(relogio::intervalo(oficina::RotacaoPainel::PropagandaMs));
}

// The picture as large as the window lets it, its proportions kept (the window is maximised after its
// first show, so the size is taken again on every resize).
void T_frmpropaganda::ajustarFigura()
{
    // Each call scales from the untouched figura_ and not from the picture on show, so repeated
    // resizes do not lower its quality. A null picture is skipped.
    if (!figura_.isNull())
        Image1->setPixmap(figura_.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// A resize may come before primeiraExibicao has loaded the picture; the null test in ajustarFigura
// covers that.
void T_frmpropaganda::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    ajustarFigura();
}
