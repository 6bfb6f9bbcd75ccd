// Every window of the program fits a shop's 1366x768 screen (this program's offscreen screen, platform/
// testkit/TelaDosTestes.h): each is opened over the sample shop (the same list tolv-telas pictures), also in
// the states that make it grow, and its size with a title bar, the minimum size its layout asks for and
// its place on the screen, frame included, must fit; the customer form leaves the main window's status
// line uncovered. It opens without a message or another window in the way. The controls the README's
// first day and first week name are never cut, on any tab. No window shows a control's
// own name ("TabSheet4", "BitBtn1") where a person reads a caption. The list itself must name every
// window class of the tree.

#include "app/Amostra.h"
#include "banking/screens/T_frmContasBanco.h"
#include "app/Janelas.h"
#include "core/DataModules.h"
#include "session/Servicos.h"
#include "session/T_main.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TelaDosTestes.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QFile>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QLayout>
#include <QScrollArea>
#include <gtest/gtest.h>

// The app tests run on a shop PC's screen.
QSize testkit::telaDosTestes()
{
    return {1366, 768};
}

namespace {

const QSize kTela(1366, 768);
// The title bar a window manager puts over a window: offscreen a frame is a few pixels, on the shop's
// screen the window is this much taller at least.
constexpr int kBarraTitulo = 30;
// The main window's status line (the till's state, the date), along the bottom of the screen under the
// windows opened over it.
constexpr int kLinhaStatus = 32;

bool cabe(const QSize& s)
{
    return s.width() <= kTela.width() && s.height() <= kTela.height();
}

std::string texto(const QSize& s)
{
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// The window's size on the shop's screen: its frame, with a title bar of kBarraTitulo at least.
QSize tamanhoNaTela(const QWidget& w)
{
    const QRect moldura = w.frameGeometry();
    const int topo = w.geometry().top() - moldura.top();
    return moldura.size() + QSize(0, std::max(0, kBarraTitulo - topo));
}

// The windows of the list and their grown states, by name.
const app::Janela* janelaChamada(const QString& nome)
{
    for (const auto* lista : {&app::janelas(), &app::estadosCrescidos()})
        for (const app::Janela& j : *lista)
            if (j.classe == nome)
                return &j;
    return nullptr;
}

class TamanhoJanelasTest : public ::testing::TestWithParam<QString> {
protected:
    static void SetUpTestSuite()
    {
        definirConexao(testkit::databaseSettings());
        app::amostra::preparar();
    }
    static void TearDownTestSuite()
    {
        session::servicos() = session::Servicos{};
        QStringList tabelas = app::amostra::tabelas();
        for (const QString& t : tabelas)
            testkit::db().execRaw(("DELETE FROM `" + t + "`").toUtf8());
    }
};

TEST_P(TamanhoJanelasTest, FitsTheScreen)
{
    const app::Janela* janela = janelaChamada(GetParam());
    ASSERT_NE(janela, nullptr);
    const QString classe = GetParam().section(QLatin1Char('-'), 0, 0);

    // Over the sample nothing is asked while a window opens (a question would be answered "no", another
    // window closed).
    testkit::Responder r;
    r.setDefaultAnswer(false);
    bool vista = false;
    janela->abrir([&](QWidget& w) {
        vista = true;
        EXPECT_EQ(QString::fromLatin1(w.metaObject()->className()), classe);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(cabe(w.minimumSizeHint())) << "minimum size hint " << texto(w.minimumSizeHint());
        EXPECT_TRUE(cabe(w.minimumSize())) << "minimum size " << texto(w.minimumSize());
        // A maximized window is laid over the screen by the window manager, its title bar included:
        // what it asks for (above) must fit. Any other keeps the size it opens with, title bar added,
        // and where it is placed (centred, or kept inside the screen as it grew) its frame is inside the
        // available area: its lower buttons are in view.
        if (!w.isMaximized() && !w.isFullScreen()) {
            const QSize tamanho = tamanhoNaTela(w);
            EXPECT_TRUE(cabe(tamanho)) << "size " << texto(tamanho);
            const QRect disponivel = w.screen()->availableGeometry();
            const QRect moldura = w.frameGeometry();
            EXPECT_GE(moldura.top(), disponivel.top()) << "frame top " << moldura.top();
            EXPECT_LE(moldura.bottom(), disponivel.bottom()) << "frame bottom " << moldura.bottom();
            EXPECT_LE(moldura.right(), disponivel.right()) << "frame right " << moldura.right();
        }
        if (!cabe(w.minimumSizeHint()) && w.layout())
            // Which row of the window's own layout asks for the room, for whoever narrows it.
            for (int i = 0; i < w.layout()->count(); ++i) {
                QLayoutItem* item = w.layout()->itemAt(i);
                const QWidget* filho = item->widget();
                ADD_FAILURE() << "row " << i << " ("
                              << (filho ? filho->objectName().toStdString() : std::string("layout"))
                              << ") minimum " << texto(item->minimumSize());
            }
        // A page in a scrolled area scrolls down, never sideways: its boxes fit the screen's width.
        for (const QScrollArea* area : w.findChildren<QScrollArea*>()) {
            if (!area->widget() || area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                continue;
            const int largura = area->widget()->minimumSizeHint().width();
            EXPECT_LE(largura, kTela.width() - 40)
                << "scrolled page " << area->widget()->objectName().toStdString() << " needs width " << largura;
        }
    });
    EXPECT_TRUE(vista);
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.dialogCount(), 0);
}

// What the README's first day and first week tell a person to read or click, wherever it shows (a window
// as it opens, each of its tabs, or the state the README leaves it in): never cut, part of it shown and
// part hidden by the window's edge or by the edge of the scrolled page it stands on. A control wholly
// below a scrolled page's edge is reached by scrolling (Enter and Tab scroll to it) and shows whole there.
// The captions are the README's own quoted texts.

// A caption as it is compared: no '&', one blank for each run of blanks and line breaks, no ':' at the end
// ("Parcel.\r\nmáximo:" reads as the README's "Parcel. máximo").
QString comoNoReadme(QString t)
{
    t.remove(QLatin1Char('&'));
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':')))
        t = t.chopped(1).trimmed();
    return t;
}

// The quoted texts of the README's "The first day" and "The first week"; a quote that ends in "…" names
// the beginning of a longer text.
const QStringList& legendasDoReadme()
{
    static const QStringList l = [] {
        QFile f(QStringLiteral(TOLV_FONTES "/README.md"));
        if (!f.open(QIODevice::ReadOnly))
            return QStringList();
        const QString readme = QString::fromUtf8(f.readAll());
        const qsizetype inicio = readme.indexOf(QStringLiteral("\n## The first day"));
        const qsizetype semana = readme.indexOf(QStringLiteral("\n## The first week"));
        const qsizetype fim = readme.indexOf(QStringLiteral("\n## "), semana + 1);
        if (inicio < 0 || semana < inicio || fim < semana)
            return QStringList();
        QStringList r;
        // A quote may wrap onto the next line of the README.
        static const QRegularExpression aspas(QStringLiteral("\"([^\"]+)\""));
        static const QRegularExpression palavra(QStringLiteral("[A-Za-zÀ-ú]{2}"));
        for (const auto& m : aspas.globalMatch(readme.mid(inicio, fim - inicio))) {
            const QString t = comoNoReadme(m.captured(1));
            // A caption has a word: "1", "S" or "07" are values typed, not controls.
            if (t.contains(palavra) && !r.contains(t))
                r << t;
        }
        return r;
    }();
    return l;
}

bool nomeadoNoReadme(const QString& legenda)
{
    const QString t = comoNoReadme(legenda);
    if (t.isEmpty())
        return false;
    for (const QString& q : legendasDoReadme())
        if (q.endsWith(QChar(0x2026)) ? t.startsWith(q.chopped(1).trimmed()) : t == q)
            return true;
    return false;
}

// The part of a rectangle of a control the person sees, in its window's coordinates: cut by every widget
// it stands in (a scrolled page's viewport among them).
QRect parteVisivel(const QWidget* w, QRect r)
{
    const QWidget* janela = w->window();
    r.translate(w->mapTo(janela, QPoint(0, 0)));
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        r &= QRect(p->mapTo(janela, QPoint(0, 0)), p->size());
    return r & janela->rect();
}

// Whether a control stands on a page of a scrolled area.
bool numaRolagem(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QScrollArea*>(p))
            return true;
    return false;
}

// The README's controls shown in the window now: labels, buttons and tabs with their rectangles.
struct ControleMostrado {
    const QWidget* controle;
    QRect retangulo; // in the control's coordinates (a tab's, in its bar)
    QString legenda;
};
std::vector<ControleMostrado> controlesDoReadme(QWidget& janela)
{
    std::vector<ControleMostrado> l;
    for (const QWidget* x : janela.findChildren<QWidget*>()) {
        if (!x->isVisible())
            continue;
        if (const auto* barra = qobject_cast<const QTabBar*>(x)) {
            // A bar whose tabs could not stand in one row on the screen scrolls by need: its tabs are
            // reached with its arrows. Any other shows them all.
            if (barra->sizeHint().width() > kTela.width() - 40)
                continue;
            for (int i = 0; i < barra->count(); ++i)
                if (nomeadoNoReadme(barra->tabText(i)))
                    l.push_back({x, barra->tabRect(i), barra->tabText(i)});
            continue;
        }
        QString t;
        if (const auto* r = qobject_cast<const QLabel*>(x))
            t = r->text();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(x))
            t = b->text();
        if (nomeadoNoReadme(t))
            l.push_back({x, x->rect(), t});
    }
    return l;
}

class ControlesReadmeTest : public TamanhoJanelasTest {};

TEST_P(ControlesReadmeTest, AreWhollyInView)
{
    ASSERT_GT(legendasDoReadme().size(), 50) << "the README's first day and first week were not read";
    const app::Janela* janela = janelaChamada(GetParam());
    ASSERT_NE(janela, nullptr);
    testkit::Responder r;
    r.setDefaultAnswer(false);
    bool vista = false;
    janela->abrir([&](QWidget& w) {
        vista = true;
        QSet<QString> vistos;
        const auto conferir = [&](const QString& onde) {
            for (const ControleMostrado& c : controlesDoReadme(w)) {
                const QRect visivel = parteVisivel(c.controle, c.retangulo);
                const QRect todo = c.retangulo.translated(c.controle->mapTo(&w, QPoint(0, 0)));
                const QString chave = c.legenda + QString::asprintf("@%p", static_cast<const void*>(c.controle));
                if (visivel == todo || (visivel.isEmpty() && numaRolagem(c.controle)) || vistos.contains(chave))
                    continue;
                vistos.insert(chave);
                ADD_FAILURE() << "\"" << comoNoReadme(c.legenda).toStdString() << "\" (" << onde.toStdString()
                              << ") is cut: " << texto(visivel.size()) << " of " << texto(todo.size());
            }
        };
        conferir(QStringLiteral("as opened"));
        // Each tab of the window as a click shows it, then the one it opened on again.
        for (QTabWidget* t : w.findChildren<QTabWidget*>()) {
            if (!t->isVisible())
                continue;
            const int aberta = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                if (i == aberta || !t->isTabEnabled(i) || !t->isTabVisible(i))
                    continue;
                t->setCurrentIndex(i);
                QCoreApplication::processEvents();
                conferir(QStringLiteral("tab ") + t->tabText(i));
            }
            t->setCurrentIndex(aberta);
            QCoreApplication::processEvents();
        }
    });
    EXPECT_TRUE(vista);
}

// A control's name as the form designer makes it: its kind and a number, or a window's class name.
bool nomeDeControle(QString texto)
{
    static const QRegularExpression nome(QStringLiteral(
        R"(^(TabSheet|BitBtn|Button|SpeedButton|Label|Panel|GroupBox|CheckBox|RadioButton|RadioGroup|Edit|)"
        R"(MaskEdit|ComboBox|Memo|DBGrid|StringGrid|TreeView|ListBox|Bevel|Image|PageControl|Form|ToolButton|)"
        R"(StaticText|DateEdit|SpinEdit|RxSwitch|Gauge|ProgressBar|MenuItem)\d+$|^T_[A-Za-z]\w*$)"));
    texto.remove(QLatin1Char('&'));
    return nome.match(texto.trimmed()).hasMatch();
}

// Every text of the window a person reads (its title, buttons, labels, group boxes, tabs, list headers,
// menu entries), each with where it stands.
std::vector<std::pair<QString, QString>> legendas(QWidget& janela)
{
    std::vector<std::pair<QString, QString>> l;
    const auto nome = [](const QObject* o) {
        return QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName();
    };
    l.emplace_back(QStringLiteral("title"), janela.windowTitle());
    for (QAbstractButton* b : janela.findChildren<QAbstractButton*>())
        l.emplace_back(nome(b), b->text());
    for (QLabel* r : janela.findChildren<QLabel*>())
        l.emplace_back(nome(r), r->text());
    for (QGroupBox* g : janela.findChildren<QGroupBox*>())
        l.emplace_back(nome(g), g->title());
    for (QTabWidget* t : janela.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            l.emplace_back(nome(t) + QStringLiteral(" tab"), t->tabText(i));
    for (QAbstractItemView* v : janela.findChildren<QAbstractItemView*>())
        if (QAbstractItemModel* m = v->model())
            for (int c = 0; c < m->columnCount(); ++c)
                l.emplace_back(nome(v) + QStringLiteral(" header"), m->headerData(c, Qt::Horizontal).toString());
    for (QAction* a : janela.findChildren<QAction*>())
        l.emplace_back(nome(a), a->text());
    return l;
}

class LegendasJanelasTest : public TamanhoJanelasTest {};

TEST_P(LegendasJanelasTest, ShowsNoControlsName)
{
    const app::Janela* janela = janelaChamada(GetParam());
    ASSERT_NE(janela, nullptr);
    testkit::Responder r;
    r.setDefaultAnswer(false);
    janela->abrir([&](QWidget& w) {
        for (const auto& [onde, texto] : legendas(w))
            EXPECT_FALSE(nomeDeControle(texto)) << onde.toStdString() << ": \"" << texto.toStdString() << '"';
    });
}

// The customer form, centred over the customer list as the list opens it, leaves the main window's status
// line (the till's state, the date) uncovered: on the shop's screen, with its title bar, it ends above it.
class LinhaStatusTest : public TamanhoJanelasTest {};

TEST_F(LinhaStatusTest, TheCustomerFormLeavesTheStatusLineInView)
{
    const app::Janela* janela = janelaChamada(QStringLiteral("T_FrmCadClientes"));
    ASSERT_NE(janela, nullptr);
    testkit::Responder r;
    r.setDefaultAnswer(false);
    janela->abrir([&](QWidget& w) {
        const QRect disponivel = w.screen()->availableGeometry();
        const int fundo = disponivel.center().y() + (tamanhoNaTela(w).height() + 1) / 2;
        EXPECT_LE(fundo, disponivel.bottom() - kLinhaStatus) << "bottom " << fundo;
    });
}

// The bank accounts' window opens at the size its editor and the remittance settings need: "Cadastrar"
// and "Remessa" show them without the window growing, and centred on the shop's screen, with its title
// bar, it ends above the main window's status line in every state.
TEST_F(LinhaStatusTest, TheBankAccountsWindowKeepsItsSizeAndTheStatusLineInView)
{
    testkit::Responder r;
    r.setDefaultAnswer(false);
    T_frmContasBanco w;
    app::exibir(w);
    const QSize aberta = tamanhoNaTela(w);
    const QRect disponivel = w.screen()->availableGeometry();
    const auto fundo = [&] { return disponivel.center().y() + (tamanhoNaTela(w).height() + 1) / 2; };
    EXPECT_LE(fundo(), disponivel.bottom() - kLinhaStatus) << "bottom as opened " << fundo();
    testkit::clicar(w, QStringLiteral("Cadastrar"));
    testkit::clicar(w.SpeedButton4);
    ASSERT_TRUE(w.pnlCad->isVisible());
    ASSERT_TRUE(w.pnlConfigRemessa->isVisible());
    EXPECT_EQ(tamanhoNaTela(w), aberta) << "grew to " << texto(tamanhoNaTela(w)) << " from " << texto(aberta);
    EXPECT_LE(fundo(), disponivel.bottom() - kLinhaStatus) << "bottom with the editor " << fundo();
    EXPECT_TRUE(cabe(w.minimumSizeHint()));
    w.hide();
}

// The screen the windows are measured on is the shop's.
TEST(TelaDosTestesTest, IsTheShopsScreen)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), kTela);
}

std::vector<QString> nomes(const std::vector<app::Janela>& lista)
{
    std::vector<QString> c;
    for (const app::Janela& j : lista)
        c.push_back(j.classe);
    return c;
}

std::string nomeDoCaso(const ::testing::TestParamInfo<QString>& i)
{
    return QString(i.param).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Janelas, TamanhoJanelasTest, ::testing::ValuesIn(nomes(app::janelas())), nomeDoCaso);
INSTANTIATE_TEST_SUITE_P(Crescidas, TamanhoJanelasTest, ::testing::ValuesIn(nomes(app::estadosCrescidos())),
                         nomeDoCaso);
INSTANTIATE_TEST_SUITE_P(Janelas, ControlesReadmeTest, ::testing::ValuesIn(nomes(app::janelas())), nomeDoCaso);
INSTANTIATE_TEST_SUITE_P(Crescidas, ControlesReadmeTest, ::testing::ValuesIn(nomes(app::estadosCrescidos())),
                         nomeDoCaso);
INSTANTIATE_TEST_SUITE_P(Janelas, LegendasJanelasTest, ::testing::ValuesIn(nomes(app::janelas())), nomeDoCaso);
INSTANTIATE_TEST_SUITE_P(Crescidas, LegendasJanelasTest, ::testing::ValuesIn(nomes(app::estadosCrescidos())),
                         nomeDoCaso);

// The window classes declared in the headers of the tree: T_* classes derived from a form, a dialog or
// a widget (directly or through another window class), less the bases other windows derive from.
QSet<QString> janelasDasFontes()
{
    static const QRegularExpression declaracao(QStringLiteral(R"(class\s+(T_\w+)\s*:\s*public\s+([\w:]+))"));
    QMap<QString, QString> base;
    const QDir raiz(QStringLiteral(TOLV_FONTES));
    QDirIterator it(raiz.path(), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString relativo = raiz.relativeFilePath(caminho);
        if (relativo.startsWith(QLatin1String("build")) || relativo.startsWith(QLatin1Char('.')) ||
            relativo.contains(QLatin1String("/tests/")))
            continue;
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "unreadable header " << caminho.toStdString();
            continue;
        }
        const QString fonte = QString::fromUtf8(f.readAll());
        for (auto m = declaracao.globalMatch(fonte); m.hasNext();) {
            const auto d = m.next();
            base.insert(d.captured(1), d.captured(2));
        }
    }
    const QSet<QString> widgets{QStringLiteral("ui::Form"), QStringLiteral("QDialog"), QStringLiteral("QWidget"),
                                QStringLiteral("QMainWindow"), QStringLiteral("CadastroBase"),
                                QStringLiteral("PesquisaDocumentos")};
    QSet<QString> janelas, bases;
    for (auto i = base.cbegin(); i != base.cend(); ++i) {
        QString b = i.value();
        while (base.contains(b))
            b = base.value(b);
        if (widgets.contains(b))
            janelas.insert(i.key());
        if (base.contains(i.value()))
            bases.insert(i.value());
    }
    return janelas - bases;
}

TEST(ListaJanelasTest, NamesEveryWindowClassOfTheTree)
{
    QSet<QString> listadas;
    for (const app::Janela& j : app::janelas()) {
        EXPECT_FALSE(listadas.contains(j.classe)) << "listed twice: " << j.classe.toStdString();
        listadas.insert(j.classe);
    }
    const QSet<QString> fontes = janelasDasFontes();
    ASSERT_FALSE(fontes.isEmpty());
    for (const QString& c : fontes)
        EXPECT_TRUE(listadas.contains(c)) << "window not in app/Janelas: " << c.toStdString();
    for (const QString& c : listadas)
        EXPECT_TRUE(fontes.contains(c)) << "listed but not declared: " << c.toStdString();
}

} // namespace
