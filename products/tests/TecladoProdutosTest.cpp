// The catalogue's windows driven only as a person drives them: keys to the focused widget, clicks on
// buttons and fields, picks with the mouse in the open list of a combo box. A shop's first products
// are registered through the register window; the entry fields refuse the keys that are not theirs;
// group, subgroup and branch picks made with the mouse stay; Enter in the search box does what the
// search options say; every window fits a 1280 x 800 screen.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/ui/DataSetModel.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "products/ProdutosDados.h"
#include "products/screens/T_FrmAltprodutos.h"
#include "products/screens/T_FrmCadProdutos.h"
#include "products/screens/T_FrmGrupo.h"
#include "core/screens/T_frmMensagemAtualizacao.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_frmMargLucro.h"
#include "products/screens/T_frmPrdTributos.h"
#include "products/screens/T_frmSecao.h"
#include "products/screens/T_frmgrade.h"
#include "products/screens/T_frmgradeQtd.h"

#include <QAbstractItemView>
#include <QImage>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace teclado_test {

using namespace testkit;

class TecladoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        glb_grupo = QStringLiteral("1");
        glb_matriz = true;
        testkit::clearTables({"contadores", "produtos", "produtosfilial", "produtosgrade", "grupos", "subgrupos", "secao", "senhas",
                              "filiais", "configfinanc", "auditoria", "qtdregistros"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, estcad, estalt, estexcluir, estcusto, "
                              "Estvercustos) values ('ANA', '00001', 'S', 'S', 'S', 'S', 'S')"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia, descricao, grupo) values "
                              "('00001', 'MATRIZ', 'LOJA CENTRO', '1')"));
        // A fresh shop's parameters: the table's defaults (automatic codes among them).
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
        c.exec(QStringLiteral("insert into grupos (codigo, grupo, codigofilial) values (1, 'BEBIDAS', '00001'), "
                              "(2, 'LIMPEZA', '00001')"));
        c.exec(QStringLiteral("insert into subgrupos (codigogrupo, grupo, subgrupo, codigofilial) values "
                              "(1, 'BEBIDAS', 'AGUAS', '00001'), (1, 'BEBIDAS', 'SUCOS', '00001'), "
                              "(2, 'LIMPEZA', 'SABOES', '00001')"));
        T_FrmCadProdutos::propoeCodigo() = true;
        produtos::dados() = produtos::DadosProdutos{};
    }
    void parametro(const char* coluna, const char* valor)
    {
        c.exec(QStringLiteral("update configfinanc set %1 = :v").arg(QLatin1String(coluna)),
               {{QStringLiteral("v"), QString::fromLatin1(valor)}});
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
    }
    QString s(const QString& sql) { return c.scalar(sql).toString(); }
    // Enter until the field has the focus (the road of the form's fields); fails after 40 keys.
    static void enterAte(QWidget* campo)
    {
        for (int i = 0; i < 40 && focado() != campo; ++i)
            tecla(Qt::Key_Return);
        ASSERT_EQ(focado(), campo) << "Enter never reached " << campo->objectName().toStdString();
    }
    // Clicks a field (the cursor goes into it) and selects its text with Ctrl+A.
    // A closed list opened by the click is closed again with Esc.
    static void clicarCampo(QWidget* campo)
    {
        clicarEm(campo);
        if (auto* c = qobject_cast<QComboBox*>(campo); c && c->view()->isVisible())
            tecla(Qt::Key_Escape);
        ASSERT_TRUE(campo->hasFocus());
        tecla(Qt::Key_A, Qt::ControlModifier);
    }
    // One product entered on the open new-product form: description, cost and margin typed, group and
    // subgroup picked with the mouse, "&Confirmar" clicked.
    void cadastrar(T_FrmCadProdutos& cad, const QString& descricao, const QString& custo, const QString& margem,
                   const QString& grupo, const QString& subgrupo)
    {
        enterAte(cad.Edit3);
        digitarEnter(descricao);
        // Fifteen fields further on: the cost.
        for (int i = 0; i < 15; ++i)
            tecla(Qt::Key_Return);
        ASSERT_EQ(nomeFocado(), QStringLiteral("txtcusto"));
        digitarEnter(custo);
        ASSERT_EQ(focado(), cad.txtmargem);
        digitarEnter(margem);
        ASSERT_EQ(focado(), cad.txtpreco);
        tecla(Qt::Key_Return);
        ASSERT_EQ(focado(), cad.EditGrupo);
        escolherComMouse(cad.EditGrupo, grupo);
        tecla(Qt::Key_Return);
        ASSERT_EQ(focado(), cad.Editsubgrupo);
        escolherComMouse(cad.Editsubgrupo, subgrupo);
        clicar(cad.btConfirmar);
    }
    Connection& c = testkit::db();
};

// The register as the main window opens it: Insert opens the new-product form, two products are entered
// with the keyboard, Esc closes the form, and the register's list and counter show them at once.
TEST_F(TecladoTest, FirstProductsOfAShopThroughTheRegister)
{
    testkit::Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    ASSERT_EQ(focado(), f.txtBuscaRapida);
    EXPECT_EQ(f.modelo->rowCount(), 0);

    QString preco;
    r.onDialog([&](QDialog& d) {
        auto& cad = dynamic_cast<T_FrmCadProdutos&>(d);
        mostrar(cad);
        // Automatic codes: the code is proposed and the barcode has the focus.
        EXPECT_EQ(cad.txtCodigo->text(), QStringLiteral("1"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtCodBarra"));
        cadastrar(cad, QStringLiteral("agua mineral 500ml"), QStringLiteral("1,5"), QStringLiteral("100"),
                  QStringLiteral("BEBIDAS"), QStringLiteral("AGUAS"));
        EXPECT_EQ(r.lastText(),
                  QStringLiteral("Produto cadastrado com sucesso !\rO último código cadastrado foi :'1'"));
        // Ready for the next one, at the barcode again.
        EXPECT_EQ(cad.txtCodigo->text(), QStringLiteral("2"));
        EXPECT_EQ(focado(), cad.txtCodBarra);
        EXPECT_EQ(cad.PageControl1->currentIndex(), 0);
        cadastrar(cad, QStringLiteral("sabao em barra"), QStringLiteral("2"), QStringLiteral("50"),
                  QStringLiteral("LIMPEZA"), QStringLiteral("SABOES"));
        EXPECT_EQ(r.lastText(),
                  QStringLiteral("Produto cadastrado com sucesso !\rO último código cadastrado foi :'2'"));
        preco = cad.txtpreco->text();
        tecla(Qt::Key_Escape);
        return d.result();
    });
    tecla(Qt::Key_Insert);
    ASSERT_EQ(r.dialogCount(), 1);
    EXPECT_EQ(preco, QStringLiteral("0.00")); // emptied for the next product
    EXPECT_EQ(s(QStringLiteral("select concat(descricao, '|', precovenda, '|', grupo, '|', subgrupo) from produtos "
                               "where codigo='1'")),
              QStringLiteral("AGUA MINERAL 500ML|3.00|BEBIDAS|AGUAS"));
    EXPECT_EQ(s(QStringLiteral("select concat(descricao, '|', precovenda, '|', grupo, '|', subgrupo) from produtos "
                               "where codigo='2'")),
              QStringLiteral("SABAO EM BARRA|3.00|LIMPEZA|SABOES"));

    // The register shows them without being reopened.
    ASSERT_EQ(f.modelo->rowCount(), 2);
    EXPECT_EQ(f.modelo->dataSet().field(0, QStringLiteral("descricao")).asString(),
              QStringLiteral("AGUA MINERAL 500ML"));
    EXPECT_EQ(f.modelo->dataSet().field(1, QStringLiteral("descricao")).asString(), QStringLiteral("SABAO EM BARRA"));
    EXPECT_EQ(f.Label43->text(), QStringLiteral("Total de ítens cadastrados : 00002"));
}

// The yellow field is the one the cursor is in: as the cursor moves on, the field it left takes the
// window's colour back. With automatic codes the code field takes no cursor and stays uncoloured.
TEST_F(TecladoTest, OnlyTheFieldWithTheCursorIsYellow)
{
    testkit::Responder r;
    T_FrmCadProdutos cad;
    mostrar(cad);
    // The fields painted yellow, as the screen shows them (a point of the box above its text).
    const auto amarelos = [&cad] {
        QStringList l;
        for (QLineEdit* e : cad.findChildren<QLineEdit*>()) {
            if (!e->isVisible() || e->objectName().isEmpty())
                continue;
            const QImage imagem = e->grab().toImage();
            if (imagem.pixelColor(imagem.width() / 2, 3) == QColor(Qt::yellow))
                l << e->objectName();
        }
        l.sort();
        return l.join(u' ').toStdString();
    };
    ASSERT_EQ(focado(), cad.txtCodBarra);
    EXPECT_EQ(amarelos(), "txtCodBarra");
    tecla(Qt::Key_Return);
    ASSERT_EQ(focado(), cad.Edit3);
    EXPECT_EQ(amarelos(), "Edit3");
    digitarEnter(QStringLiteral("agua mineral 500ml"));
    EXPECT_EQ(amarelos().find("Edit3"), std::string::npos);
}

// Changing the product of the row chosen in the grid: Down on the search box goes to the grid, F9 opens
// that product, and the grid shows the saved price.
TEST_F(TecladoTest, EditOpensTheChosenRowAndTheGridShowsTheSave)
{
    for (const char* p : {"1|AGUA MINERAL|BEBIDAS|AGUAS", "2|SUCO DE UVA|BEBIDAS|SUCOS"}) {
        const QStringList v = QString::fromLatin1(p).split(QLatin1Char('|'));
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, grupo, subgrupo, custo, "
                              "precovenda, codigoinc) values (:c, '00001', :d, :g, :s, 1, 2, :c)"),
               {{QStringLiteral("c"), v[0]},
                {QStringLiteral("d"), v[1]},
                {QStringLiteral("g"), v[2]},
                {QStringLiteral("s"), v[3]}});
    }
    testkit::Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    ASSERT_EQ(f.modelo->rowCount(), 2);
    tecla(Qt::Key_Down); // to the grid, first row
    tecla(Qt::Key_Down); // second row
    ASSERT_EQ(focado(), f.DBGrid1);
    QString aberto;
    r.onDialog([&](QDialog& d) {
        auto& alt = dynamic_cast<T_FrmAltprodutos&>(d);
        mostrar(alt);
        aberto = alt.Edit3->text();
        clicarCampo(alt.txtpreco);
        digitar(QStringLiteral("2,5"));
        clicar(alt.btConfirmar);
        return d.result();
    });
    tecla(Qt::Key_F9);
    EXPECT_EQ(aberto, QStringLiteral("SUCO DE UVA"));
    EXPECT_EQ(s(QStringLiteral("select precovenda from produtos where codigo='2'")), QStringLiteral("2.50"));
    EXPECT_EQ(s(QStringLiteral("select precovenda from produtos where codigo='1'")), QStringLiteral("2.00"));
    ASSERT_TRUE(f.DBGrid1->currentIndex().isValid());
    const int linha = f.DBGrid1->currentIndex().row();
    EXPECT_EQ(f.modelo->dataSet().field(linha, QStringLiteral("codigo")).asString(), QStringLiteral("2"));
    EXPECT_EQ(f.modelo->dataSet().field(linha, QStringLiteral("precovenda")).asCurrency(), *Currency::parse(u"2.5"));
    EXPECT_EQ(f.focusWidget(), f.txtBuscaRapida);
}

// The entry fields take only their keys: numbers in the numeric fields ("," typed as "."), a minus only
// in the margin, no typed letter in the closed lists, "A" to "J" in the commission.
TEST_F(TecladoTest, EntryFieldsRefuseKeysThatAreNotTheirs)
{
    struct Caso {
        const char* nome;
        std::function<QWidget*(T_FrmCadProdutos&)> campo;
        const char* digitado;
        std::function<QString(T_FrmCadProdutos&)> lido;
        const char* esperado;
    };
    auto texto = [](QLineEdit* T_FrmProdutoBase::*m) { return [m](T_FrmCadProdutos& f) { return (f.*m)->text(); }; };
    auto combo = [](QComboBox* T_FrmProdutoBase::*m) {
        return [m](T_FrmCadProdutos& f) { return (f.*m)->currentText(); };
    };
    auto campo = [](auto m) { return [m](T_FrmCadProdutos& f) -> QWidget* { return f.*m; }; };
    const std::vector<Caso> casos = {
        {"price", campo(&T_FrmProdutoBase::txtpreco), "1a2,5x", texto(&T_FrmProdutoBase::txtpreco), "12.5"},
        {"cost", campo(&T_FrmProdutoBase::txtcusto), "-7,25.1b", texto(&T_FrmProdutoBase::txtcusto), "7.251"},
        {"margin", campo(&T_FrmProdutoBase::txtmargem), "-1o0", texto(&T_FrmProdutoBase::txtmargem), "-10"},
        {"packing", campo(&T_FrmProdutoBase::txtembalagem), "1,2x", texto(&T_FrmProdutoBase::txtembalagem), "12"},
        {"unit", campo(&T_FrmProdutoBase::cbounidade), "kc", combo(&T_FrmProdutoBase::cbounidade), "UNI - UNIDADE"},
        {"commission", campo(&T_FrmProdutoBase::cbocom), "zcC", combo(&T_FrmProdutoBase::cbocom), "C"},
        {"days", campo(&T_FrmProdutoBase::txtDiasValidade), "3d0", texto(&T_FrmProdutoBase::txtDiasValidade), "30"},
    };
    testkit::Responder r;
    T_FrmCadProdutos f;
    mostrar(f);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        clicarCampo(k.campo(f));
        digitar(QString::fromLatin1(k.digitado));
        EXPECT_EQ(k.lido(f), QString::fromLatin1(k.esperado));
    }
}

// Group and subgroup picked with the mouse stay picked, on the new-product form, on the edit form (no
// "Grupo não cadastrado !" while its list is open) and in the register's filter tab.
TEST_F(TecladoTest, GroupAndSubgroupPickedWithTheMouseStay)
{
    testkit::Responder r;
    {
        T_FrmCadProdutos f;
        mostrar(f);
        escolherComMouse(f.EditGrupo, QStringLiteral("LIMPEZA"));
        EXPECT_EQ(f.EditGrupo->currentText(), QStringLiteral("LIMPEZA"));
        escolherComMouse(f.EditGrupo, QStringLiteral("BEBIDAS"));
        EXPECT_EQ(f.EditGrupo->currentText(), QStringLiteral("BEBIDAS"));
        escolherComMouse(f.Editsubgrupo, QStringLiteral("SUCOS"));
        EXPECT_EQ(f.Editsubgrupo->currentText(), QStringLiteral("SUCOS"));
        clicarCampo(f.Edit3);
        digitar(QStringLiteral("SUCO DE CAJU"));
        clicar(f.btConfirmar);
        EXPECT_EQ(r.lastText(),
                  QStringLiteral("Produto cadastrado com sucesso !\rO último código cadastrado foi :'1'"));
        EXPECT_EQ(s(QStringLiteral("select concat(grupo, '/', subgrupo) from produtos")),
                  QStringLiteral("BEBIDAS/SUCOS"));
    }
    r.clear();
    {
        produtos::dados().ClientDataSetPrd1 = c.select(QStringLiteral("select * from produtos where codigo='1'"));
        T_FrmAltprodutos f;
        mostrar(f);
        escolherComMouse(f.EditGrupo, QStringLiteral("LIMPEZA"));
        escolherComMouse(f.Editsubgrupo, QStringLiteral("SABOES"));
        EXPECT_EQ(f.EditGrupo->currentText(), QStringLiteral("LIMPEZA"));
        EXPECT_EQ(f.Editsubgrupo->currentText(), QStringLiteral("SABOES"));
        clicar(f.btConfirmar);
        EXPECT_FALSE(r.texts().contains(QStringLiteral("Grupo não cadastrado !")));
        EXPECT_EQ(s(QStringLiteral("select concat(grupo, '/', subgrupo) from produtos")),
                  QStringLiteral("LIMPEZA/SABOES"));
    }
    {
        T_FrmProdutos f;
        mostrar(f);
        f.PageControl1->setCurrentIndex(2);
        aguardar();
        escolherComMouse(f.cboGrup, QStringLiteral("LIMPEZA"));
        EXPECT_EQ(f.cboGrup->currentText(), QStringLiteral("LIMPEZA"));
        escolherComMouse(f.cboSubGrupos, QStringLiteral("SABOES"));
        EXPECT_EQ(f.cboSubGrupos->currentText(), QStringLiteral("SABOES"));
        escolherComMouse(f.cbofilial, QStringLiteral("00001"));
        EXPECT_TRUE(f.cbofilial->currentText().startsWith(QStringLiteral("00001")));
    }
}

// Enter in the search box: with "&8-Palavra contida no texto" it searches and goes to the next field;
// with "&2-Barras" it searches and keeps the box, its text selected; otherwise it picks the row and
// closes the window.
TEST_F(TecladoTest, EnterInTheSearchBox)
{
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, codigoinc) values "
                          "('1', '00001', 'AGUA MINERAL', '7891000100103', 1), "
                          "('2', '00001', 'SUCO DE UVA', '7891000200209', 2)"));
    struct Caso {
        const char* nome;
        QRadioButton* T_FrmProdutos::*ordem;
        bool contida;
        bool automatica; // the branch searches while typing
        const char* digitado;
        bool fecha;
        const char* listado; // the grid's first row after Enter
    };
    const Caso casos[] = {
        {"description", &T_FrmProdutos::rbDescricao, false, false, "SUCO", true, "SUCO DE UVA"},
        {"description searched while typing", &T_FrmProdutos::rbDescricao, false, true, "SUCO", true, "SUCO DE UVA"},
        {"code", &T_FrmProdutos::rbCodigo, false, false, "2", true, "SUCO DE UVA"},
        {"word in text", &T_FrmProdutos::rbDescricao, true, true, "UVA", false, "SUCO DE UVA"},
        {"barcode", &T_FrmProdutos::rbBarras, false, false, "7891000100103", false, "AGUA MINERAL"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        testkit::Responder r;
        produtos::dados() = produtos::DadosProdutos{};
        parametro("buscaautomaticaprd", k.automatica ? "S" : "N");
        T_FrmProdutos f;
        mostrar(f);
        EXPECT_EQ(f.chkBuscaAut->isChecked(), k.automatica);
        clicar(f.*k.ordem);
        if (k.contida)
            clicar(f.chkBuscaContida);
        clicarCampo(f.txtBuscaRapida);
        digitarEnter(QString::fromLatin1(k.digitado));
        EXPECT_EQ(f.isVisible(), !k.fecha);
        EXPECT_EQ(f.produtoEscolhido(), k.fecha);
        ASSERT_GE(f.modelo->rowCount(), 1);
        EXPECT_EQ(f.modelo->dataSet().field(0, QStringLiteral("descricao")).asString(), QString::fromLatin1(k.listado));
        if (k.fecha)
            EXPECT_EQ(produtos::dados().ClientDataSetPrd1.field(0, QStringLiteral("descricao")).asString(),
                      QString::fromLatin1(k.listado));
        else if (k.contida)
            EXPECT_NE(focado(), f.txtBuscaRapida);
        else {
            EXPECT_EQ(focado(), f.txtBuscaRapida);
            EXPECT_EQ(f.txtBuscaRapida->selectedText(), QString::fromLatin1(k.digitado));
        }
    }
}

// Every window of the catalogue fits a 1280 x 800 screen (with room for the window's frame); the
// product forms scroll where their pages are taller. The boxes of the register's quick-search tab get
// the room they need inside the unfolded control panel, so none covers another.
TEST_F(TecladoTest, WindowsFitA1280x800Screen)
{
    const QSize tela(1280 - 16, 800 - 48);
    struct Janela {
        const char* nome;
        std::function<std::unique_ptr<QWidget>()> criar;
    };
    produtos::dados().ClientDataSetPrd1 = c.select(QStringLiteral("select * from produtos limit 0"));
    const Janela janelas[] = {
        {"T_FrmProdutos", [] { return std::make_unique<T_FrmProdutos>(); }},
        {"T_FrmCadProdutos", [] { return std::make_unique<T_FrmCadProdutos>(); }},
        {"T_FrmAltprodutos", [] { return std::make_unique<T_FrmAltprodutos>(); }},
        {"T_FrmGrupo", [] { return std::make_unique<T_FrmGrupo>(); }},
        {"T_frmSecao", [] { return std::make_unique<T_frmSecao>(); }},
        {"T_frmgrade", [] { return std::make_unique<T_frmgrade>(); }},
        {"T_frmgradeQtd", [] { return std::make_unique<T_frmgradeQtd>(); }},
        {"T_frmMargLucro", [] { return std::make_unique<T_frmMargLucro>(); }},
        {"T_frmPrdTributos", [] { return std::make_unique<T_frmPrdTributos>(); }},
    };
    testkit::Responder r;
    for (const Janela& j : janelas) {
        SCOPED_TRACE(j.nome);
        auto w = j.criar();
        mostrar(*w);
        const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
        EXPECT_LE(minimo.width(), tela.width());
        EXPECT_LE(minimo.height(), tela.height());
        w->hide();
    }

    T_FrmProdutos f;
    mostrar(f);
    const QList<QGroupBox*> caixas = f.PageControl1->widget(0)->findChildren<QGroupBox*>();
    ASSERT_EQ(caixas.size(), 3);
    for (QGroupBox* g : caixas) {
        SCOPED_TRACE(g->title().toStdString());
        EXPECT_GE(g->height(), g->minimumSizeHint().height());
        for (QGroupBox* outra : caixas)
            EXPECT_TRUE(g == outra || !g->geometry().intersects(outra->geometry()));
    }
}

// On a fresh database the lists the product windows read from the registers of other subsystems
// (manufacturers, suppliers, fiscal classes, CFOP operations, PIS/COFINS suspension codes) open empty
// and no message appears.
TEST_F(TecladoTest, FreshDatabaseListsOpenEmptyWithoutMessage)
{
    testkit::clearTables({"fabricantes", "fornecedores", "classefiscal", "nfoperacao", "tabelacstpiscofins"});
    testkit::Responder r;
    T_FrmCadProdutos cad;
    mostrar(cad);
    // Clicks the field on its page (the page's tab clicked first).
    auto entrar = [&cad](QWidget* campo) {
        for (int i = 0; i < cad.PageControl1->count(); ++i)
            if (cad.PageControl1->widget(i)->isAncestorOf(campo))
                escolherAba(cad.PageControl1, cad.PageControl1->tabText(i).remove(u'&'));
        clicarCampo(campo);
    };
    entrar(cad.TxtFabricante);
    EXPECT_EQ(cad.TxtFabricante->count(), 0);
    entrar(cad.cboCF);
    EXPECT_EQ(cad.cboCF->count(), 1); // "000 - Nenhuma" only
    EXPECT_EQ(cad.cboCFOPEntrada->count() + cad.cboCFOPSaida->count(), 0);
    entrar(cad.cboCodSuspensaoPIS);
    EXPECT_EQ(cad.cboCodSuspensaoPIS->count(), 1); // "000-" only
    cad.hide();

    T_FrmProdutos f;
    mostrar(f);
    escolherAba(f.PageControl1, QStringLiteral("Filtrar produtos"));
    EXPECT_EQ(f.cboFab->count(), 1); // "Todos" only
    EXPECT_EQ(f.cboForn->count(), 1);
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
}

// The register's other roads to a product: a double click on a row and F4 view it, Insert opens the
// new-product form, the grid's pop-up menu holds its actions; the post-update notice of the register
// and of the product window shows once and is marked as read.
TEST_F(TecladoTest, DoubleClickF4InsertPopupMenuAndUpdateNotices)
{
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, custo, precovenda, codigoinc) "
                          "values ('1', '00001', 'AGUA MINERAL', 1, 2, 1)"));
    testkit::clearTables({"mensagematualizacao", "mensagematualizacaolida"});
    glb_versao = QStringLiteral("9.9");
    c.exec(QStringLiteral("insert into mensagematualizacao (versao, form, mensagem) values "
                          "('9.9', '_frmProdutos', 'NOVIDADES DO CADASTRO'), "
                          "('9.9', '_frmAltProdutos', 'NOVIDADES DA FICHA')"));
    testkit::Responder r;
    QStringList abertos;
    const auto lerAviso = [&](QDialog& d) {
        auto& aviso = dynamic_cast<T_frmMensagemAtualizacao&>(d);
        mostrar(aviso);
        abertos << aviso.memoMsg->toPlainText();
        aviso.chkMsgLida->setChecked(true);
        clicar(aviso.BtnOK);
        return int(QDialog::Accepted);
    };
    r.onDialog(lerAviso);
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("NOVIDADES DO CADASTRO")});
    ASSERT_EQ(f.modelo->rowCount(), 1);

    const auto verProduto = [&](QDialog& d) {
        auto& alt = dynamic_cast<T_FrmAltprodutos&>(d);
        mostrar(alt);
        abertos << alt.Edit3->text();
        return int(QDialog::Rejected);
    };
    r.onDialog(verProduto);
    r.onDialog(lerAviso);
    int coluna = 0;
    while (f.DBGrid1->isColumnHidden(coluna))
        ++coluna;
    const QRect linha = f.DBGrid1->visualRect(f.modelo->index(0, coluna));
    // A person's double click: a click, then the second press the system reports as a double click.
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, linha.center());
    QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, linha.center());
    aguardar();
    EXPECT_EQ(abertos.mid(1), (QStringList{QStringLiteral("NOVIDADES DA FICHA"), QStringLiteral("AGUA MINERAL")}));

    // Read once: the notices do not come back.
    r.onDialog(verProduto);
    tecla(Qt::Key_F4);
    EXPECT_EQ(abertos.last(), QStringLiteral("AGUA MINERAL"));
    EXPECT_EQ(abertos.size(), 4);

    QString novo;
    r.onDialog([&](QDialog& d) {
        novo = d.metaObject()->className();
        return int(QDialog::Rejected);
    });
    tecla(Qt::Key_Insert);
    EXPECT_EQ(novo, QStringLiteral("T_FrmCadProdutos"));

    QStringList itens;
    for (QAction* a : f.PopupMenu1->actions())
        itens << a->text();
    EXPECT_TRUE(itens.contains(QStringLiteral("Mostrar quantidade por &Grade")));
}

// Entering the tools tab ticks "Utilizar Tabela de juros" when the branch has interest tables.
TEST_F(TecladoTest, ToolsTabReadsTheBranchsInterestTables)
{
    testkit::clearTables({"juros"});
    testkit::Responder r;
    for (bool comJuros : {false, true}) {
        if (comJuros)
            c.exec(QStringLiteral("insert into juros (codigofilial, numero, descricao, parcelas) "
                                  "values ('00001', '1', 'CREDIARIO', 3)"));
        T_FrmProdutos f;
        f.modoPesquisa = false;
        mostrar(f);
        escolherAba(f.PageControl1, QStringLiteral("Opções e ferramentas"));
        EXPECT_EQ(f.chkUsaTabela->isChecked(), comJuros);
        EXPECT_EQ(f.chkUsaTabela->text(), QStringLiteral("Utilizar Tabela de juros"));
    }
}

} // namespace teclado_test

namespace teclado_test {

// A zero margin left with a cost offers the margin formation once. Cancelled, the dialog gives the focus
// back to the margin, and the margin is then left by Enter or by a click without the dialog coming back;
// a zero typed anew offers it again; the form's "Cance&lar" opens nothing.
TEST_F(TecladoTest, ZeroMarginOffersTheMarginFormationOnce)
{
    testkit::Responder r;
    int abertos = 0;
    auto cancelarDialogo = [&](QDialog& d) {
        ++abertos;
        mostrar(d);
        clicar(d, QStringLiteral("Cancelar"));
        return d.result();
    };
    r.onDialog(cancelarDialogo);
    r.onDialog(cancelarDialogo);
    T_FrmCadProdutos cad;
    mostrar(cad);
    enterAte(cad.txtcusto);
    digitarEnter(QStringLiteral("10"));
    ASSERT_EQ(focado(), cad.txtmargem);
    tecla(Qt::Key_Return); // the margin left at 0
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(focado(), cad.txtmargem);
    tecla(Qt::Key_Return);
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(focado(), cad.txtpreco);
    // The mouse road: into the margin and out of it again.
    clicarEm(cad.txtmargem);
    clicarEm(cad.txtpreco);
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(focado(), cad.txtpreco);
    // A zero typed again is a new request.
    clicarCampo(cad.txtmargem);
    digitarEnter(QStringLiteral("0"));
    EXPECT_EQ(abertos, 2);
    EXPECT_EQ(focado(), cad.txtmargem);
    clicar(cad.btCancelar);
    EXPECT_EQ(abertos, 2);
    EXPECT_FALSE(cad.isVisible());
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
}

// The emptied form keeps the previous product's lists and numbers for the next one (unit, type,
// maximum instalments...): after "&Confirmar" the form says which of them no longer hold what it opened
// with, so that none passes unseen into the next product.
TEST_F(TecladoTest, FieldsKeptForTheNextProductAreShown)
{
    testkit::Responder r;
    T_FrmCadProdutos cad;
    mostrar(cad);
    EXPECT_FALSE(cad.lblMantidos->isVisible());
    enterAte(cad.Edit3);
    digitarEnter(QStringLiteral("gasolina comum"));
    escolherComMouse(cad.cbounidade, QStringLiteral("L"));
    escolherComMouse(cad.cboTipo, QStringLiteral("4 - Combustível"));
    clicarCampo(cad.txtparmax);
    digitar(QStringLiteral("3"));
    clicarCampo(cad.txtcusto);
    digitarEnter(QStringLiteral("5"));
    digitarEnter(QStringLiteral("20"));
    escolherComMouse(cad.EditGrupo, QStringLiteral("BEBIDAS"));
    escolherComMouse(cad.Editsubgrupo, QStringLiteral("AGUAS"));
    clicar(cad.btConfirmar);
    ASSERT_EQ(r.lastText(), QStringLiteral("Produto cadastrado com sucesso !\rO último código cadastrado foi :'1'"));
    EXPECT_EQ(s(QStringLiteral("select concat(trim(unidade), '|', tipo, '|', parcelamentomax) from produtos")),
              QStringLiteral("L|4 - Combustível|3"));

    ASSERT_TRUE(cad.lblMantidos->isVisible());
    const QString aviso = cad.lblMantidos->text();
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Mantidos do produto anterior (confira antes de confirmar): ")))
        << aviso.toStdString();
    for (const char* campo : {"Unidade \"L - LITRO\"", "Tipo \"4 - Combustível\"", "Parcel. máximo \"3\"",
                              "Grupo \"BEBIDAS\"", "Sub-Grupo \"AGUAS\""})
        EXPECT_TRUE(aviso.contains(QString::fromUtf8(campo))) << campo << " in " << aviso.toStdString();
    // The emptied fields are not named: description, cost, margin and price start again.
    for (const char* campo : {"Descrição", "Custo", "Margem", "Preço \""})
        EXPECT_FALSE(aviso.contains(QString::fromUtf8(campo))) << campo;
    EXPECT_EQ(cad.cbounidade->currentText(), QStringLiteral("L    - LITRO"));
}

// A rate changed on one product is told with the other kept fields; a field set back, or changed for
// the new product, leaves the line at once; the first tab stays reachable by a click and by Ctrl+PgUp.
TEST_F(TecladoTest, KeptRatesAreToldAndTheLineFollowsTheFields)
{
    testkit::Responder r;
    T_FrmCadProdutos cad;
    mostrar(cad);
    QTabBar* abas = cad.PageControl1->tabBar();
    // A click where a person sees the tab: the window's widget under that point takes it.
    const auto clicarAba = [&](const QString& legenda) {
        for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i) == legenda) {
                const QPoint ponto = cad.mapFromGlobal(abas->mapToGlobal(abas->tabRect(i).center()));
                QWidget* sob = cad.childAt(ponto);
                ASSERT_EQ(sob, abas) << legenda.toStdString() << " is under "
                                     << (sob ? sob->metaObject()->className() : "nothing") << " "
                                     << (sob && sob->parentWidget() ? sob->parentWidget()->objectName().toStdString()
                                                                    : std::string());
                QTest::mouseClick(sob, Qt::LeftButton, Qt::NoModifier, sob->mapFrom(&cad, ponto));
                aguardar();
                return;
            }
        FAIL() << "no tab " << legenda.toStdString();
    };
    enterAte(cad.Edit3);
    digitarEnter(QStringLiteral("agua mineral"));
    clicarCampo(cad.txtcusto);
    digitarEnter(QStringLiteral("1"));
    digitarEnter(QStringLiteral("50"));
    escolherComMouse(cad.EditGrupo, QStringLiteral("BEBIDAS"));
    escolherComMouse(cad.Editsubgrupo, QStringLiteral("AGUAS"));
    clicarAba(QStringLiteral("ICMS NFe (55)"));
    ASSERT_EQ(cad.PageControl1->currentIndex(), cad.PageControl1->count() - 2);
    escolherComMouse(cad.cboIcms, QStringLiteral("12.00"));
    clicarCampo(cad.aliqIPI);
    digitar(QStringLiteral("5"));
    clicar(cad.btConfirmar);
    ASSERT_EQ(r.lastText(), QStringLiteral("Produto cadastrado com sucesso !\rO último código cadastrado foi :'1'"));
    EXPECT_EQ(s(QStringLiteral("select icms from produtos")).toDouble(), 12.0);

    ASSERT_TRUE(cad.lblMantidos->isVisible());
    const auto aviso = [&] { return cad.lblMantidos->text(); };
    for (const char* campo : {"Aliquota ICMS \"12.00\"", "Aliquota Percentual (%) \"5", "Grupo \"BEBIDAS\"",
                              "Sub-Grupo \"AGUAS\""})
        EXPECT_TRUE(aviso().contains(QString::fromUtf8(campo))) << campo << " in " << aviso().toStdString();
    EXPECT_FALSE(aviso().contains(QStringLiteral("Origem"))) << aviso().toStdString();

    // The first tab by a click and by Ctrl+PgUp, while the line shows.
    EXPECT_EQ(cad.PageControl1->currentIndex(), 0);
    clicarAba(QStringLiteral("ICMS NFe (55)"));
    EXPECT_EQ(cad.PageControl1->tabText(cad.PageControl1->currentIndex()), QStringLiteral("ICMS NFe (55)"));
    clicarAba(QStringLiteral("Cadastro básico"));
    EXPECT_EQ(cad.PageControl1->currentIndex(), 0);
    clicarAba(QStringLiteral("ICMS NFe (55)"));
    clicarEm(cad.aliqIPI);
    for (int i = 0; i < 3 && cad.PageControl1->currentIndex() != 0; ++i)
        tecla(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(cad.PageControl1->currentIndex(), 0);

    // The rate set back to a new form's leaves the line; so does the group changed for this product.
    clicarAba(QStringLiteral("ICMS NFe (55)"));
    escolherComMouse(cad.cboIcms, QStringLiteral("17.00"));
    EXPECT_FALSE(aviso().contains(QStringLiteral("ICMS"))) << aviso().toStdString();
    EXPECT_TRUE(aviso().contains(QStringLiteral("Aliquota Percentual (%)"))) << aviso().toStdString();
    clicarAba(QStringLiteral("Cadastro básico"));
    escolherComMouse(cad.EditGrupo, QStringLiteral("LIMPEZA"));
    EXPECT_FALSE(aviso().contains(QStringLiteral("BEBIDAS"))) << aviso().toStdString();
    clicarAba(QStringLiteral("ICMS NFe (55)"));
    clicarCampo(cad.aliqIPI);
    digitar(QStringLiteral("0"));
    clicarAba(QStringLiteral("Cadastro básico"));
    escolherComMouse(cad.Editsubgrupo, QStringLiteral("SABOES"));
    EXPECT_FALSE(cad.lblMantidos->isVisible()) << aviso().toStdString();
}

// The edit form (F9) with a product registered without a manufacturer: the empty "Fabricante:" is left
// by a click like any field; a manufacturer that does not exist is refused on leaving, and "Cancela&r"
// still closes the form at once, writing nothing.
TEST_F(TecladoTest, EmptyManufacturerIsNoTrapAndCancelChecksNothing)
{
    testkit::clearTables({"fabricantes"});
    c.exec(QStringLiteral("insert into fabricantes (empresa, situacao) values ('ACME', 'Ativo')"));
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, grupo, subgrupo, custo, "
                          "precovenda, codigoinc) values ('1', '00001', 'AGUA', 'BEBIDAS', 'AGUAS', 1, 2, 1)"));
    produtos::dados().ClientDataSetPrd1 = c.select(QStringLiteral("select * from produtos where codigo='1'"));
    testkit::Responder r;
    {
        T_FrmAltprodutos f;
        mostrar(f);
        clicarEm(f.Edit9);
        ASSERT_TRUE(f.Edit9->hasFocus());
        clicarCampo(f.txtpreco);
        EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
        digitar(QStringLiteral("2,5"));
        clicar(f.btConfirmar);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(s(QStringLiteral("select concat(precovenda, '|', fabricante) from produtos")), QStringLiteral("2.50|"));

    produtos::dados().ClientDataSetPrd1 = c.select(QStringLiteral("select * from produtos where codigo='1'"));
    T_FrmAltprodutos f;
    mostrar(f);
    clicarCampo(f.Edit9);
    digitar(QStringLiteral("XYZ"));
    clicarEm(f.txtpreco);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Fabricante não está cadastrado !")});
    EXPECT_EQ(nomeFocado(), QStringLiteral("Edit9"));
    clicar(f.btCancelar);
    EXPECT_EQ(r.texts().size(), 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(s(QStringLiteral("select concat(precovenda, '|', fabricante) from produtos")), QStringLiteral("2.50|"));
}

} // namespace teclado_test
