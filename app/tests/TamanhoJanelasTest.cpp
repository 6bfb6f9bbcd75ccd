// Every window of the program fits a 1280x800 screen: each is opened over the sample shop (the same
// list tolv-telas pictures), and its size (frame included where the platform has one) and the minimum
// size its layout asks for must both fit, and it opens without a message or another window in the
// way. The list itself must name every window class of the tree.

#include "app/Amostra.h"
#include "app/Janelas.h"
#include "core/DataModules.h"
#include "session/Servicos.h"
#include "session/T_main.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QLayout>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace {

const QSize kTela(1280, 800);

bool cabe(const QSize& s)
{
    return s.width() <= kTela.width() && s.height() <= kTela.height();
}

std::string texto(const QSize& s)
{
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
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
    const app::Janela* janela = nullptr;
    for (const app::Janela& j : app::janelas())
        if (j.classe == GetParam())
            janela = &j;
    ASSERT_NE(janela, nullptr);

    // Over the sample nothing is asked while a window opens (a question would be answered "no", another
    // window closed).
    testkit::Responder r;
    r.setDefaultAnswer(false);
    bool vista = false;
    janela->abrir([&](QWidget& w) {
        vista = true;
        EXPECT_EQ(QString::fromLatin1(w.metaObject()->className()), GetParam());
        EXPECT_TRUE(w.isVisible());
        const QSize tamanho = w.frameGeometry().size();
        EXPECT_TRUE(cabe(tamanho)) << "size " << texto(tamanho);
        EXPECT_TRUE(cabe(w.minimumSizeHint())) << "minimum size hint " << texto(w.minimumSizeHint());
        EXPECT_TRUE(cabe(w.minimumSize())) << "minimum size " << texto(w.minimumSize());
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

std::vector<QString> classes()
{
    std::vector<QString> c;
    for (const app::Janela& j : app::janelas())
        c.push_back(j.classe);
    return c;
}

INSTANTIATE_TEST_SUITE_P(Janelas, TamanhoJanelasTest, ::testing::ValuesIn(classes()),
                         [](const ::testing::TestParamInfo<QString>& i) { return i.param.toStdString(); });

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
