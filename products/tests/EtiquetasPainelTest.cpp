// The label panel of the product register driven as a person drives it: the register filters its
// products, "Etique&tas" opens the panel over it, keys move through the models, and "&Imprimir" runs
// the chosen model into its preview, from which it goes to the print queue or straight to the
// matrix printer.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/files/Paths.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "products/ProdutosDados.h"
#include "products/Servicos.h"
#include "products/screens/PainelEtiquetas.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/tests/Fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

namespace etiquetas_painel_teste {

using namespace testkit;

// Builds the same small world for each test: three products, one branch, a pinned clock and a
// shell script in place of the print program, all under a temporary home folder. A test then sets
// the workstation's printer with estacao, declares a Responder for the messages and dialogs, opens
// the panel with abrirPainel and picks a model with escolherModelo. Most settings are process-wide
// globals, so SetUp writes them afresh rather than rely on what the previous test left. The
// printer, the logo file and the designer service have to be in place before the panel opens.
class PainelEtiquetasTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        produtos_teste::apontarBanco();
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        // The date and time printed on model 4 come from this pinned clock: the test of its bytes
        // expects "09/03/2026 08:05:07".
        relogio::fixarAgora(QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7)));
        // Files are looked up under the temporary folder from here on, which is where the logo
        // test puts logos/etiqueta.bmp.
        paths::setHomeForTests(home.path());
        testkit::clearTables(
            {"produtos", "produtosfilial", "produtosgrade", "filiais", "configfinanc", "geradormaster"});
        // fantasia and descricao differ on purpose: the panel must offer "LOJA EXEMPLO" as its top
        // message, so a mix-up with "MATRIZ" would show.
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia, descricao) values "
                              "('00001', 'LOJA EXEMPLO', 'MATRIZ')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
        // Starts with no label printer and the print manager on; tests that need another
        // workstation call estacao again before they open the panel.
        estacao("0", "S");
        // One 13-digit bar code, one of 8 digits and one empty, plus an accented description that
        // the matrix printer test expects back as "FEIJAO".
        for (const auto& [codigo, desc, barras] : {std::tuple{"1", "ARROZ", "7891000000007"},
                                                   std::tuple{"2", "FEIJÃO", "12345670"}, std::tuple{"3", "SAL", ""}})
            produtos_teste::inserirProduto(QStringLiteral("produtos"),
                                           {{QStringLiteral("codigo"), QString::fromLatin1(codigo)},
                                            {QStringLiteral("codigofilial"), QStringLiteral("00001")},
                                            {QStringLiteral("descricao"), QString::fromUtf8(desc)},
                                            {QStringLiteral("codigobarras"), QString::fromLatin1(barras)},
                                            {QStringLiteral("situacao"), QStringLiteral("Normal")},
                                            {QStringLiteral("unidade"), QStringLiteral("UN")},
                                            {QStringLiteral("quantidade"), 2},
                                            {QStringLiteral("precovenda"), QStringLiteral("12.50")}});
        // The product data are global, so the filter result of an earlier test is dropped here.
        produtos::dados() = produtos::DadosProdutos{};
        // With no designer service, item 23 of the list is disabled. The designer test installs
        // its own function, and clearing it here also covers a test that stopped at an ASSERT
        // before it could do so itself.
        produtos::servicos().imprimirEtiquetasGerador = nullptr;
        // The print queue's stand-in writes its arguments down.
        QFile f(home.filePath(QStringLiteral("lp")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // printf repeats its format for each argument, so "-t" and a title arrive as "-t|title|".
        // The ">" truncates the file, so only the last print run can be read back.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\n")
                    .arg(home.filePath(QStringLiteral("lp.txt")))
                    .toUtf8());
        // The script must be executable to be started as a program. Its text is flushed and the
        // file closed when f is destroyed at the end of SetUp, before a test body can print.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        report::setPrintProgram(f.fileName());
    }
    void TearDown() override
    {
        // The script vanishes with the temporary folder, so the print program must not keep
        // pointing at it.
        report::setPrintProgram(QStringLiteral("lp"));
        relogio::fixarAgora(QDateTime());
    }
    // The workstation's label printer and print-manager setting, as the login leaves them.
    static void estacao(const char* etiquetadora, const char* gerenciador)
    {
        // A one-row data set built in memory; the values appended below must follow the order of
        // these two fields.
        DataSet ecf({{QStringLiteral("modeloetiquetadora"), FieldType::String, 0},
                     {QStringLiteral("usargerenciador"), FieldType::String, 0}});
        ecf.appendRow({QString::fromLatin1(etiquetadora), QString::fromLatin1(gerenciador)});
        _dm5().ClientDataSetECF = ecf;
    }
    // The register shown, its products filtered, the label panel opened from the tools tab.
    void abrirPainel(T_FrmProdutos& f)
    {
        f.modoPesquisa = false;
        mostrar(f);
        escolherAba(f.PageControl1, QStringLiteral("Filtrar produtos"));
        clicar(f, QStringLiteral("Filtrar"));
        // A failed ASSERT in a helper leaves only the helper: the test body goes on, with the
        // panel not opened.
        ASSERT_EQ(produtos::dados().ClientDataSetPrd1Pesq.recordCount(), 3);
        escolherAba(f.PageControl1, QStringLiteral("Opções e ferramentas"));
        clicar(f, QStringLiteral("Etiquetas"));
    }
    // The model chosen with the keys in the list.
    static void escolherModelo(PainelEtiquetas& p, int modelo)
    {
        // The click gives the list the keyboard focus and Home makes the start independent of the
        // row chosen before. Down skips disabled items, so without a designer model 25 is reached
        // as 22, 24, 25, and asking for 23 would stop at 24 and fail the check below.
        clicarEm(p.ModeloEtiqueta);
        tecla(Qt::Key_Home);
        // The limit of 30 is above the 26 steps the 27 models can need; it ends the loop if the
        // keys do not reach the list.
        for (int i = 0; i < 30 && p.ModeloEtiqueta->currentRow() < modelo; ++i)
            tecla(Qt::Key_Down);
        ASSERT_EQ(p.ModeloEtiqueta->currentRow(), modelo);
    }
    QString argumentosFila() const
    {
        // A file that was never written gives an empty string, so a missing print run fails the
        // caller's comparison.
        QFile f(home.filePath(QStringLiteral("lp.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Removed with its contents when the fixture is destroyed, after TearDown. Each test gets a
    // new fixture, so it never reads the print arguments of another.
    QTemporaryDir home;
    Connection& c = testkit::db();
};

TEST_F(PainelEtiquetasTeste, OpensOnModelNineWithTheTradeNameAndFollowsTheChosenModel)
{
    // Declared before the form so that it outlives it and still answers whatever the form shows
    // while closing.
    Responder r;
    T_FrmProdutos f;
    abrirPainel(f);
    PainelEtiquetas& p = *f.pnlEtiquetas;
    ASSERT_TRUE(p.isVisible());
    // The register stays visible behind the panel but locked until the panel is closed.
    EXPECT_FALSE(f.PageControl1->isEnabled());
    EXPECT_FALSE(f.pnlControles->isEnabled());
    EXPECT_EQ(p.ModeloEtiqueta->count(), 27);
    EXPECT_EQ(p.ModeloEtiqueta->item(9)->text(), QStringLiteral("Térmica Argox 1 col 8x3 "));
    EXPECT_EQ(p.ModeloEtiqueta->item(21)->text(), QStringLiteral("Térmica Zebra 1 col. (6x3) "));
    EXPECT_EQ(p.modeloSelecionado(), 9);
    EXPECT_EQ(p.txtMenTop->text(), QStringLiteral("LOJA EXEMPLO"));
    EXPECT_EQ(p.txtMenRod->text(), QString());
    EXPECT_EQ(nomeFocado(), QStringLiteral("ModeloEtiqueta"));
    EXPECT_TRUE(p.qtdUmPorProduto->isChecked());
    EXPECT_FALSE(p.txtQtdEtq->isEnabled());
    // Without a designer installed, "Etiqueta personalizada " is listed and disabled.
    EXPECT_FALSE(p.ModeloEtiqueta->item(23)->flags() & Qt::ItemIsEnabled);

    // What the panel offers for a model: the cash price box, the choice of bar code field, and the
    // top and foot messages.
    struct Caso {
        int modelo;
        bool avista, barras, mensagens;
    };
    // Model 0 comes last because the steps after the loop go on from its row: one Down must land
    // on model 1.
    const Caso casos[] = {{3, false, false, false}, {4, true, false, true},   {6, true, false, true},
                          {18, false, true, true},  {25, false, false, true}, {0, false, false, true}};
    for (const Caso& k : casos) {
        escolherModelo(p, k.modelo);
        EXPECT_EQ(p.modeloSelecionado(), k.modelo);
        // The check boxes act like radio buttons: moving with the keys must leave exactly one
        // checked.
        int marcados = 0;
        for (int i = 0; i < p.ModeloEtiqueta->count(); ++i)
            marcados += p.ModeloEtiqueta->item(i)->checkState() == Qt::Checked;
        EXPECT_EQ(marcados, 1) << k.modelo;
        EXPECT_EQ(p.chkavista->isVisible(), k.avista) << k.modelo;
        EXPECT_EQ(p.optCampoBarras->isVisible(), k.barras) << k.modelo;
        EXPECT_EQ(p.txtMenTop->isEnabled(), k.mensagens) << k.modelo;
        EXPECT_EQ(p.txtMenRod->isEnabled(), k.mensagens) << k.modelo;
    }
    // Space on an item's box checks the current one only.
    tecla(Qt::Key_Down);
    // Down alone has already moved the choice to model 1, so Space acts on a model that is chosen
    // and must not undo the choice.
    tecla(Qt::Key_Space);
    EXPECT_EQ(p.modeloSelecionado(), 1);

    // "Personalisar..." enables the number and puts the focus in it.
    clicar(p.qtdPersonalizada);
    EXPECT_TRUE(p.txtQtdEtq->isEnabled());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtQtdEtq"));
    clicar(p.qtdEstoque);
    EXPECT_FALSE(p.txtQtdEtq->isEnabled());

    // "&Cancelar" gives the register back, on its first tab with the focus in the quick search.
    clicar(p.BitBtn1);
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(f.PageControl1->isEnabled());
    EXPECT_TRUE(f.pnlControles->isEnabled());
    // The panel was opened from the tools tab, so index 0 shows that closing it changes the tab
    // and does not merely unlock it.
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtBuscaRapida"));
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
}

TEST_F(PainelEtiquetasTeste, LabelPrinterChecksRefuseTheModel)
{
    struct Caso {
        const char* impressora;
        int modelo;
        const char* mensagem; // empty: the preview opens
    };
    // "1" satisfies the Argox models and "2" the Zebra model 21; model 18 takes either and refuses
    // only "0". Models 25 and 26 print without a label printer.
    const Caso casos[] = {
        {"0", 9, "Impressora argox não foi configurada no sistema"},
        {"2", 7, "Impressora argox não foi configurada no sistema"},
        {"1", 21, "Impressora Zebra não foi configurada no sistema"},
        {"0", 21, "Impressora Zebra não foi configurada no sistema"},
        {"0", 18, "Impressora não foi configurada no sistema"},
        {"2", 18, ""},
        {"2", 21, ""},
        {"0", 26, ""},
        {"0", 25, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.modelo);
        // Set before the form is created, with a new Responder and form for each case, so no
        // message or preview count carries over.
        estacao(k.impressora, "S");
        Responder r;
        int previas = 0;
        // Rejected closes the preview without printing; the handler has to be installed before the
        // click that opens it.
        r.onDialog([&](QDialog&) {
            ++previas;
            return int(QDialog::Rejected);
        });
        T_FrmProdutos f;
        abrirPainel(f);
        escolherModelo(*f.pnlEtiquetas, k.modelo);
        clicar(f.pnlEtiquetas->btImpEtq);
        if (*k.mensagem) {
            // ASSERT, since the lines below index the first message; a failure here ends the whole
            // test, not just this case.
            ASSERT_EQ(r.messages().size(), 1u);
            EXPECT_EQ(r.messages()[0].texto, QString::fromUtf8(k.mensagem));
            EXPECT_EQ(r.messages()[0].tipo, u'E');
            EXPECT_EQ(previas, 0);
        } else {
            EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
            EXPECT_EQ(previas, 1);
        }
    }
}

TEST_F(PainelEtiquetasTeste, PreviewsModelNinePrintsModelFiveOnA4AndModelFourOnTheMatrixPrinter)
{
    // The printer's value may carry text after its number. "N" turns the print manager off, which
    // model 4 must follow while the A4 model 5 uses it regardless.
    estacao("1 - Argox 204", "N");
    Responder r;
    T_FrmProdutos f;
    abrirPainel(f);
    PainelEtiquetas& p = *f.pnlEtiquetas;

    // Model 9 (the panel's first choice): one label page per product, in the list's order.
    QStringList primeiros;
    r.onDialog([&](QDialog& d) {
        // Casting to a reference throws if another kind of dialog turns up, and std::get throws if
        // a page does not begin with a text.
        auto& w = dynamic_cast<report::PreviewWindow&>(d);
        for (const report::Page& pg : w.document().pages)
            primeiros << std::get<report::TextOp>(pg.ops.front()).text;
        EXPECT_NEAR(w.document().pages[0].width / report::PointsPerCm, 8, 1e-6);
        return int(QDialog::Rejected);
    });
    clicar(p.btImpEtq);
    EXPECT_EQ(primeiros, (QStringList{QStringLiteral("ARROZ"), QStringLiteral("FEIJÃO"), QStringLiteral("SAL")}));

    // Model 5 on A4 through the print queue, with its job title.
    escolherModelo(p, 5);
    clicar(p.qtdPersonalizada);
    // Choosing the custom quantity moved the focus to the number, so Up raises it from 1 to 2.
    tecla(Qt::Key_Up); // 2 labels each
    r.onDialog([&](QDialog& d) {
        auto& w = dynamic_cast<report::PreviewWindow&>(d);
        // Three products with 2 labels each make 6 labels, well within one sheet. The A4 height is
        // 29.7 cm, or 29.7 / 2.54 * 72 = 841.89 points.
        EXPECT_EQ(w.document().pageCount(), 1);
        EXPECT_NEAR(w.document().pages[0].height, 841.89, 0.01);
        EXPECT_TRUE(w.options().usePrintManager);
        w.btnImprimir->click();
        return int(QDialog::Accepted);
    });
    clicar(p.btImpEtq);
    // The option and the title must arrive as two separate arguments, each ended by the script's
    // "|".
    EXPECT_TRUE(argumentosFila().contains(QStringLiteral("-t|Etiquetas - modelo 5|")))
        << argumentosFila().toStdString();

    // Model 4 on the matrix printer without the print manager: ESC/P straight to the device.
    escolherModelo(p, 4);
    QByteArray bytes;
    r.onDialog([&](QDialog& d) {
        auto& w = dynamic_cast<report::PreviewWindow&>(d);
        EXPECT_FALSE(w.options().usePrintManager);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Etiquetas de produtos"));
        // The bytes are taken while the window exists; the preview is then rejected, so nothing
        // goes to a device.
        bytes = report::rawText(w.document());
        return int(QDialog::Rejected);
    });
    clicar(p.btImpEtq);
    // Two labels per product, two across: one row per product.
    EXPECT_EQ(bytes.count('\f'), 3);
    EXPECT_TRUE(bytes.contains(QByteArray("1-ARROZ")));
    EXPECT_TRUE(bytes.contains(QByteArray("2-FEIJAO")));
    // ESC E and ESC F switch bold on and off. The literal is split because E and F are hexadecimal
    // digits and would otherwise be read as part of the \x1B escape.
    EXPECT_TRUE(bytes.contains(QByteArray("\x1B"
                                          "E"
                                          "LOJA EXEMPLO\x1B"
                                          "F")));
    EXPECT_TRUE(bytes.contains(QByteArray("09/03/2026 08:05:07")));
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
    // Nothing was written.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from produtos")).toInt(), 3);
}

TEST_F(PainelEtiquetasTeste, LogoFromTheInstallationFolder)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // QImage::save does not create folders, and the file must exist before the panel opens and
    // loads it.
    QDir().mkpath(home.filePath(QStringLiteral("logos")));
    ASSERT_TRUE(logo.save(home.filePath(QStringLiteral("logos/etiqueta.bmp")), "BMP"));
    Responder r;
    T_FrmProdutos f;
    abrirPainel(f);
    PainelEtiquetas& p = *f.pnlEtiquetas;
    EXPECT_FALSE(p.Image8->pixmap().isNull());
    clicar(p.SpeedButton9);
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].texto, QStringLiteral("A imagem da logomarca precisa estar na pasta '") +
                                         home.filePath(QStringLiteral("logos/etiqueta.bmp")) + QLatin1Char('\''));
    EXPECT_EQ(r.messages()[0].tipo, u'I');
    // Model 5 without the price prints the logo in each label.
    escolherModelo(p, 5);
    // The price is printed by default, so this click turns it off.
    clicar(p.chkImpPreco);
    int figuras = 0;
    r.onDialog([&](QDialog& d) {
        for (const report::Op& op : dynamic_cast<report::PreviewWindow&>(d).document().pages[0].ops)
            figuras += std::holds_alternative<report::ImageOp>(op);
        return int(QDialog::Rejected);
    });
    clicar(p.btImpEtq);
    // One logo for each of the three products, at the default of one label per product.
    EXPECT_EQ(figuras, 3);
}

TEST_F(PainelEtiquetasTeste, DesignerLabelsNeedALayoutThatExists)
{
    // An Argox is configured so that the printer check cannot be what refuses model 23 once a
    // layout is named.
    estacao("1", "S");
    std::vector<produtos::EtiquetaGerador> chamadas;
    // Installed before the panel opens, which is what enables item 23. It keeps a reference to the
    // local chamadas, hence the reset at the end of the test.
    produtos::servicos().imprimirEtiquetasGerador = [&](QWidget*, const produtos::EtiquetaGerador& g) {
        chamadas.push_back(g);
    };
    Responder r;
    T_FrmProdutos f;
    abrirPainel(f);
    PainelEtiquetas& p = *f.pnlEtiquetas;
    EXPECT_TRUE(p.ModeloEtiqueta->item(23)->flags() & Qt::ItemIsEnabled);
    escolherModelo(p, 23);
    clicar(p.btImpEtq); // numeroetiquetagerador "0" names no layout
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].tipo, u'E');
    EXPECT_TRUE(chamadas.empty());

    c.exec(QStringLiteral("insert into geradormaster (id, TipoRelatorio, nomerelatorio) values (4, 'Etiqueta', 'X')"));
    c.exec(QStringLiteral("update configfinanc set numeroetiquetagerador = '4'"));
    // ClientDataSetCf holds the earlier result, so the changed row is selected again. The panel is
    // already open: the layout number is read when printing, not when opening.
    _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
    clicar(p.qtdEstoque);
    clicar(p.btImpEtq);
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].idRelatorio, QStringLiteral("4"));
    // 0 stands for the stock quantity chosen just above; the price flag is true because its box
    // was left as it opened.
    EXPECT_EQ(chamadas[0].tipoqtd, 0);
    EXPECT_TRUE(chamadas[0].imppreco);
    produtos::servicos().imprimirEtiquetasGerador = nullptr;
}

} // namespace etiquetas_painel_teste
