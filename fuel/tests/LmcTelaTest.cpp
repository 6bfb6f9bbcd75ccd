// The LMC windows driven as the operator drives them: a fuelling read by the monitor makes the day; the
// list opens its sheet, the sheet its three line windows, all by keys; the sheet saved free of
// restrictions and the month's book printed to the preview; the list's filter, inclusion and refusals.
#include "LmcTestBase.h"

#include "fuel/Controlador.h"
#include "fuel/screens/T_frmLMCItem.h"
#include "fuel/screens/T_frmLmcControle.h"
#include "fuel/screens/T_frmLmcRecebido.h"
#include "fuel/screens/T_frmLmcTanques.h"
#include "fuel/screens/T_frmMainBombas.h"
#include "fuel/screens/T_frmlmcvendas.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Usuario.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace postostest {

using testkit::digitar;
using testkit::digitarEnter;
using testkit::nomeFocado;
using testkit::tecla;

// Drives the windows through the focus and the keyboard. The helpers read back what an operator
// would see: the control with the focus, the text of a grid and the icon of a row.
class LmcTelaTest : public LmcTest {
protected:
    void SetUp() override
    {
        LmcTest::SetUp();
        // Must be set before a monitor is built, since the test hands this name to
        // criarControlador.
        postos::definirNomeControlador(QStringLiteral("simulado"));
        // Each key typed into a list starts its search anew, as a person typing at a person's pace.
        intervalo_ = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(0);
    }
    // The search interval belongs to the whole application, so it is put back here; otherwise the
    // zero would carry over into tests that run later in the same process.
    void TearDown() override
    {
        QApplication::setKeyboardInputInterval(intervalo_);
        LmcTest::TearDown();
    }
    int intervalo_ = 0;
    // Tab until the named control has the focus (at most 20 keys).
    static void tabAte(const QString& nome)
    {
        // The limit keeps a control that can never get the focus from looping forever. The
        // assertion below ends only this helper, so the calling test goes on after a failure.
        for (int i = 0; i < 20 && nomeFocado() != nome; ++i)
            tecla(Qt::Key_Tab);
        ASSERT_EQ(nomeFocado(), nome);
    }
    // Gives one string per row with the cells joined by a space. An empty cell still adds its
    // separator, which is why some expected rows end in a space.
    static QStringList grade(const QTableView* g)
    {
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < g->model()->columnCount(); ++k)
                c << g->model()->index(r, k).data().toString();
            l << c.join(QLatin1Char(' '));
        }
        return l;
    }
    // Column 4 of the day list shows the restrictions as an icon without text, so only the
    // decoration tells whether the row is marked.
    static bool temIcone(const QTableView* g, int linha)
    {
        return !g->model()->index(linha, 4).data(Qt::DecorationRole).isNull();
    }
};

// One day goes from the fuelling to the printed book. Each modal window is handled by a callback
// registered just before the key that opens it, and the callbacks nest as the windows do.
TEST_F(LmcTelaTest, DiaVendidoPreenchidoSalvoSemRestricoesEImpressoPelasTeclas)
{
    // A day of sales: the monitor reads a fuelling of 20 litres at nozzle 01 and makes the gasoline's day.
    {
        glb_caixaAberto = 1;
        T_frmMainBombas monitor(nullptr, bombas::criarControlador(postos::nomeControlador()));
        testkit::mostrar(monitor);
        // The fuelling is queued first, then the timer's handler is called directly, so the
        // reading does not depend on the clock.
        abastecer(QStringLiteral("01"), "20");
        monitor.TimerLeituraTimer();
        // The monitor's "LMC" opens the list with every day.
        QAction* lmc = nullptr;
        for (QAction* a : monitor.menuArea->actions())
            if (a->text() == QLatin1String("LMC"))
                lmc = a;
        // Also guards the trigger below against a null pointer when the menu has no such entry.
        ASSERT_TRUE(lmc && lmc->isEnabled());
        // Stays at -1 if the dialog's callback never runs, so a list that did not open is told
        // apart from an empty one.
        int dias = -1;
        responder->onDialog([&](QDialog& d) {
            // The cast is to a reference: if another window opened instead, it throws and the test
            // fails here.
            auto& l = dynamic_cast<T_frmLmcControle&>(d);
            testkit::mostrar(l);
            dias = l.dias().recordCount();
            return 0;
        });
        lmc->trigger();
        EXPECT_EQ(dias, 1);
        monitor.btnSairClick();
    }
    // The poll alone made the day. Its restrictions are still blank because no sheet has been
    // saved.
    ASSERT_EQ(linhas(QStringLiteral("select codigoproduto, data, restricoes from lmccontrole")),
              QStringList{QStringLiteral("G1 2026-12-15 ")});
    const QString b1 = QString::number(bicoDoCanal("01")), b3 = QString::number(bicoDoCanal("03"));

    T_frmLmcControle lista;
    lista.carregarTodos();
    testkit::mostrar(lista);
    EXPECT_EQ(nomeFocado(), QStringLiteral("grdLMC"));
    const QString id = linhas(QStringLiteral("select id from lmccontrole")).value(0);
    EXPECT_EQ(grade(lista.grdLMC), QStringList{id + QStringLiteral(" G1 GASOLINA COMUM 15/12/2026 ")});
    EXPECT_TRUE(temIcone(lista.grdLMC, 0)); // never saved
    EXPECT_EQ(lista.dtInicial->date(), QDate(2026, 12, 15));

    // Filled inside the nested callbacks and checked after the sheet has closed, when its windows
    // can no longer be asked.
    QString proposto, vendas56;
    // Nothing in this callback runs yet: it waits for the Alt+A further down, which opens the
    // sheet of the current row.
    responder->onDialog([&](QDialog& d) {
        auto& folha = dynamic_cast<T_frmLMCItem&>(d);
        testkit::mostrar(folha);
        // Opening fills what the fuelling says and saves at once: nozzle 01's readings (its totaliser
        // went from 0 to 20), the nozzles' price, so 5.7 and 10.1 are the day's sale; the tanks are
        // still missing.
        EXPECT_EQ(folha.lblProduto->text(), QStringLiteral("G1 - GASOLINA COMUM"));
        EXPECT_EQ(folha.lblData->text(), QStringLiteral("15/12/2026"));
        EXPECT_EQ(folha.txtPrecoBomba->text(), QStringLiteral("5.899"));
        EXPECT_EQ(folha.txtVendasDia->text(), QStringLiteral("20"));
        // The value is 20 x 5.899 = 117.98, shown with a decimal comma, while the price field
        // above uses a point.
        EXPECT_EQ(folha.txtValorVendas->text(), QStringLiteral("117,98"));
        // Both restrictions come from the tanks, which have no lines yet. The text is a list in
        // which each entry brings its own comma and space, so it ends with them.
        EXPECT_EQ(folha.lblRestricoes->text(), QStringLiteral("Estoque de Abertura, Estoque de Fechamento, "));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtPrecoBomba"));

        // Items 3 and 7: the two gasoline tanks.
        responder->onDialog([&](QDialog& t) {
            // One window serves both stock items, as each tank line holds the opening and the
            // closing measure.
            auto& tanques = dynamic_cast<T_frmLmcTanques&>(t);
            testkit::mostrar(tanques);
            EXPECT_EQ(tanques.windowTitle(), QStringLiteral("LMC - Tanques"));
            for (const auto& [tanque, abertura, fechamento] :
                 {std::tuple{"1", "5000", "4100"}, std::tuple{"3", "3000", "2890"}}) {
                tecla(Qt::Key_I, Qt::AltModifier);
                EXPECT_EQ(tanques.Modo, QStringLiteral("add"));
                EXPECT_EQ(nomeFocado(), QStringLiteral("cboTanque"));
                digitarEnter(QString::fromLatin1(tanque));
                digitarEnter(QString::fromLatin1(abertura));
                digitarEnter(QString::fromLatin1(fechamento));
                // Enter has moved through tank, opening and closing in turn and must end on the OK
                // button, so that the next Return confirms.
                EXPECT_EQ(nomeFocado(), QStringLiteral("btnOk"));
                tecla(Qt::Key_Return);
                EXPECT_EQ(responder->lastText(), QStringLiteral("Confirma dados?"));
                EXPECT_EQ(tanques.Modo, QStringLiteral("grd"));
                EXPECT_FALSE(tanques.pnlTanque->isVisible());
            }
            // The grid shows the stored values with four decimals, whereas the edit fields load
            // them without the trailing zeros.
            EXPECT_EQ(grade(tanques.grdTanques),
                      (QStringList{QStringLiteral("1 5000.0000 4100.0000"), QStringLiteral("3 3000.0000 2890.0000")}));
            // A line changed: the tank stays, the values are loaded.
            tecla(Qt::Key_A, Qt::AltModifier);
            EXPECT_EQ(tanques.Modo, QStringLiteral("edt"));
            // The tank is locked while a line is changed, so the focus goes straight to the first
            // measure.
            EXPECT_FALSE(tanques.cboTanque->isEnabled());
            EXPECT_EQ(nomeFocado(), QStringLiteral("txtAbertura"));
            EXPECT_EQ(tanques.txtAbertura->text(), QStringLiteral("5000"));
            digitarEnter(QStringLiteral("5000"));
            digitarEnter(QStringLiteral("4100"));
            // The answer has to be set before the key, since the question is asked and answered
            // while Return is being handled.
            responder->answer(false); // "Confirma dados?" No: the panel hides, nothing written
            tecla(Qt::Key_Return);
            EXPECT_FALSE(tanques.pnlTanque->isVisible());
            tecla(Qt::Key_S, Qt::AltModifier);
            return tanques.result();
        });
        tecla(Qt::Key_Tab);
        EXPECT_EQ(nomeFocado(), QStringLiteral("btnInformarAbertura"));
        tecla(Qt::Key_Return);

        // Item 4: a delivery of 2000 litres into tank 1.
        responder->onDialog([&](QDialog& r) {
            auto& recebido = dynamic_cast<T_frmLmcRecebido&>(r);
            testkit::mostrar(recebido);
            tecla(Qt::Key_I, Qt::AltModifier);
            EXPECT_EQ(nomeFocado(), QStringLiteral("txtNotaFiscal"));
            digitarEnter(QStringLiteral("000123"));
            // The receipt's date is proposed as the day of the sheet, so a plain Return accepts
            // it.
            EXPECT_EQ(recebido.txtData->date(), QDate(2026, 12, 15));
            tecla(Qt::Key_Return);
            EXPECT_EQ(nomeFocado(), QStringLiteral("cboTanque"));
            digitarEnter(QStringLiteral("1"));
            digitarEnter(QStringLiteral("2000"));
            tecla(Qt::Key_Return);
            EXPECT_EQ(grade(recebido.grdRecebido), QStringList{QStringLiteral("000123 15/12/2026 1 2000.0000")});
            // After a line is written the fields are emptied, so the next inclusion does not start
            // with this receipt's number.
            EXPECT_TRUE(recebido.txtNotaFiscal->text().isEmpty());
            tecla(Qt::Key_S, Qt::AltModifier);
            return recebido.result();
        });
        tecla(Qt::Key_Tab);
        EXPECT_EQ(nomeFocado(), QStringLiteral("btnInformarRecebido"));
        tecla(Qt::Key_Return);

        // Item 5: nozzle 01's line is there from the fuelling; the operator corrects it to the pump's
        // real totalisers and adds nozzle 03 (no fuelling: its closing proposed as 0).
        responder->onDialog([&](QDialog& v) {
            auto& bicos = dynamic_cast<T_frmlmcvendas&>(v);
            testkit::mostrar(bicos);
            // Read before any key is pressed, so it holds the line made from the fuelling and not
            // the operator's correction.
            proposto = grade(bicos.grdVendas).join(QLatin1Char('|'));
            tecla(Qt::Key_A, Qt::AltModifier);
            EXPECT_EQ(bicos.Modo, QStringLiteral("edt"));
            EXPECT_EQ(nomeFocado(), QStringLiteral("txtFechamento"));
            for (const char* valor : {"10500", "8000", "20"}) {
                // The fields already hold the loaded readings. Selecting everything first makes
                // the typed value replace them and not join them.
                tecla(Qt::Key_A, Qt::ControlModifier);
                digitarEnter(QString::fromLatin1(valor));
            }
            // Leaving the third field has recomputed the sales: 10500 - (8000 + 20) = 2480.
            vendas56 = bicos.txtVendasBico->text();
            EXPECT_EQ(nomeFocado(), QStringLiteral("btnOk"));
            tecla(Qt::Key_Return);
            tecla(Qt::Key_I, Qt::AltModifier);
            digitarEnter(QStringLiteral("3"));
            digitarEnter(b3);
            // The closing is proposed once the nozzle is chosen. Nozzle 03 has no fuelling that
            // day, hence 0, and the typed 6500 takes its place.
            EXPECT_EQ(bicos.txtFechamento->text(), QStringLiteral("0"));
            digitarEnter(QStringLiteral("6500"));
            digitarEnter(QStringLiteral("6000"));
            digitarEnter(QStringLiteral("0"));
            tecla(Qt::Key_Return);
            // The corrected line replaced the proposed 20 litres; it did not become a second line
            // for nozzle 01.
            EXPECT_EQ(grade(bicos.grdVendas),
                      (QStringList{QStringLiteral("1 %1 10500.0000 8000.0000 20.0000 2480.0000").arg(b1),
                                   QStringLiteral("3 %1 6500.0000 6000.0000 0.0000 500.0000").arg(b3)}));
            tecla(Qt::Key_S, Qt::AltModifier);
            return bicos.result();
        });
        tecla(Qt::Key_Tab);
        EXPECT_EQ(nomeFocado(), QStringLiteral("btnInformarVendas"));
        tecla(Qt::Key_Return);

        // The line windows write only their own lines. The restrictions and totals checked below
        // are those after this save.
        tabAte(QStringLiteral("btnSalvar"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(folha.lblRestricoes->text(), QStringLiteral("Sem restrições."));
        // The sales are 2480 + 500 = 2980. A closing stock below the calculated one, 6990 against
        // 7020, shows as a negative difference.
        EXPECT_EQ((QStringList{folha.txtEstoqueAbertura->text(), folha.txtTotalRecebido->text(), folha.txtVolumeDisponivel->text(),
                               folha.txtVendasDia->text(), folha.txtEstoqueEscritural->text(),
                               folha.txtEstoqueFechamento->text(), folha.txtPerdasSobras->text(), folha.txtValorVendas->text()}),
                  (QStringList{QStringLiteral("8000"), QStringLiteral("2000"), QStringLiteral("10000"), QStringLiteral("2980"),
                               QStringLiteral("7020"), QStringLiteral("6990"), QStringLiteral("-30"), QStringLiteral("17.579,02")}));
        // The list behind was refreshed by the save.
        EXPECT_FALSE(temIcone(lista.grdLMC, 0));
        // Closes the sheet, which ends the callback's work and lets the Alt+A below return.
        tecla(Qt::Key_S, Qt::AltModifier);
        return folha.result();
    });
    // Opens the sheet and comes back only after it has closed, so everything in the callback above
    // has happened before the next line.
    tecla(Qt::Key_A, Qt::AltModifier);
    // The fuelling took the totaliser from 0 to 20, so the proposed line reads closing 20, opening
    // 0, calibrations 0 and sales 20.
    EXPECT_EQ(proposto, QStringLiteral("1 %1 20.0000 0.0000 0.0000 20.0000").arg(b1));
    EXPECT_EQ(vendas56, QStringLiteral("2480"));
    // The stored day must agree with what the sheet displayed, including the value 2980 x 5.899 =
    // 17579.02.
    EXPECT_EQ(linhas(QStringLiteral("select vendasdia, valorvendas, precobomba, restricoes from lmccontrole")),
              QStringList{QStringLiteral("2980.0000 17579.0200 5.8990 Sem restrições.")});

    // The month's book with both terms, to the preview.
    tabAte(QStringLiteral("btnImprimir"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(lista.pnlImpressao->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboProdutoImpressao"));
    // Typing the first letter of the code is enough to pick the fuel in the list.
    digitarEnter(QStringLiteral("G"));
    EXPECT_EQ(lista.cboProdutoImpressao->currentText(), QStringLiteral("G1 - GASOLINA COMUM"));
    // The proposed period runs from the first of the month to the 15th, so the saved day falls
    // inside it without typing a date.
    EXPECT_EQ(lista.dtInicialImpressao->date(), QDate(2026, 12, 1));
    EXPECT_EQ(lista.dtFinalImpressao->date(), QDate(2026, 12, 15));
    EXPECT_TRUE(lista.chkTermoAbertura->isChecked());
    EXPECT_TRUE(lista.chkTermoEncerramento->isChecked());
    tabAte(QStringLiteral("btnImprimirLMC"));
    int paginas = 0;
    QString caption;
    // The preview is modal too, so its callback must be in place before Return is pressed on the
    // print button.
    responder->onDialog([&](QDialog& d) {
        auto& previa = dynamic_cast<report::PreviewWindow&>(d);
        paginas = previa.document().pageCount();
        caption = previa.windowTitle();
        return 0;
    });
    tecla(Qt::Key_Return);
    // Both terms are ticked and the period has one day: 1 + 1 + 1 pages.
    EXPECT_EQ(paginas, 3);
    EXPECT_EQ(caption, QStringLiteral("Livro de Movimentação de Combustíveis - LMC"));
}

// Uses days made directly in the database, two of gasoline and one of diesel, to check which rows
// the list shows, which it accepts and when it refuses to print.
TEST_F(LmcTelaTest, FiltroInclusaoERecusaDaImpressao)
{
    Connection& c = testkit::db();
    postos::VerificaLMC(c, QStringLiteral("G1"), QDate(2026, 12, 10));
    postos::VerificaLMC(c, QStringLiteral("G1"), QDate(2026, 12, 15));
    const int diesel = postos::VerificaLMC(c, QStringLiteral("D1"), QDate(2026, 12, 15));
    T_frmLmcControle lista;
    lista.carregarTodos();
    testkit::mostrar(lista);
    ASSERT_EQ(lista.dias().recordCount(), 3);

    // "Filtrar por data" with "TODOS" changes nothing; with a fuel, its days between the dates.
    testkit::clicar(lista.chkFiltrarData);
    EXPECT_EQ(lista.dias().recordCount(), 3);
    // With a fuel chosen, the tick has to be cleared and set again before the single filtered row
    // is checked.
    testkit::escolherComMouse(lista.cboProduto, QStringLiteral("G1"));
    EXPECT_EQ(lista.cboProduto->itemText(0), QStringLiteral("TODOS"));
    testkit::clicar(lista.chkFiltrarData); // cleared: every day
    EXPECT_EQ(lista.dias().recordCount(), 3);
    testkit::clicar(lista.chkFiltrarData); // ticked: 15/12 only
    // The diesel day has the same date, so matching the fuel's name as well proves that the filter
    // went by product and date together.
    EXPECT_EQ(grade(lista.grdLMC).join(QLatin1Char('|')).count(QStringLiteral("G1 GASOLINA COMUM 15/12/2026")), 1);
    EXPECT_EQ(lista.dias().recordCount(), 1);

    // "&Incluir" of a day that exists says so and adds nothing; a new one is added.
    testkit::clicarEm(lista.grdLMC);
    tecla(Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(lista.pnlIncluir->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboProdutoIncluir"));
    digitarEnter(QStringLiteral("D"));
    // The proposed date is 15/12, on which the diesel day already exists, so accepting it leads
    // straight to the refusal.
    EXPECT_EQ(lista.dtIncluir->date(), QDate(2026, 12, 15));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return); // OK
    EXPECT_EQ(responder->lastText(), QStringLiteral("Já existe um dia de movimentação deste produto nesta data!"));
    // The panel stays open after the refusal, so another date can be given without choosing the
    // fuel again. The accepted inclusion below closes it.
    EXPECT_TRUE(lista.pnlIncluir->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from lmccontrole")), QStringList{QStringLiteral("3")});
    lista.dtIncluir->setDate(QDate(2026, 12, 14));
    testkit::clicar(lista.btnOkIncluir);
    EXPECT_FALSE(lista.pnlIncluir->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("select codigoproduto from lmccontrole where data='2026-12-14'")), QStringList{QStringLiteral("D1")});

    // The book is refused while any day of the period has restrictions, another fuel's included.
    c.exec(QStringLiteral("update lmccontrole set restricoes='Sem restrições.' where codigoproduto='G1'"));
    c.exec(QStringLiteral("delete from lmccontrole where data='2026-12-14'"));
    // Saved without tank lines, the diesel day keeps its restrictions.
    postos::salvarFolhaLMC(c, diesel, C("4.999"));
    testkit::clicar(lista.btnImprimir);
    testkit::escolherComMouse(lista.cboProdutoImpressao, QStringLiteral("G1"));
    // Counted before the click, so an unchanged count proves that no preview was opened.
    const int dialogos = responder->dialogCount();
    testkit::clicar(lista.btnImprimirLMC);
    EXPECT_EQ(responder->dialogCount(), dialogos);
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(responder->messages().empty());
    EXPECT_EQ(responder->messages().back().tipo, QLatin1Char('A'));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Existem movimentações com restrições no período selecionado!\n\rFavor corrigir!"));
}

// With the mouse a field can be left in any order and without Enter, so the sales must follow each
// change of field and be worked out once more by OK.
TEST_F(LmcTelaTest, VendasNoBicoRecalculadasAoSairPeloMouseEDeNovoNoOk)
{
    // The day has no fuellings, which is why the first closing proposed for the nozzle is 0.
    const postos::DiaLmc dia{postos::VerificaLMC(testkit::db(), QStringLiteral("G1"), QDate(2026, 12, 15)), QStringLiteral("G1"),
                             QDate(2026, 12, 15)};
    T_frmlmcvendas v(nullptr, dia);
    testkit::mostrar(v);
    testkit::clicar(v.btnIncluir);
    testkit::escolherComMouse(v.cboTanque, QStringLiteral("1-"));
    testkit::clicarEm(v.cboBico);
    testkit::escolherComMouse(v.cboBico, QString::number(bicoDoCanal("01")));
    testkit::clicarEm(v.txtFechamento);
    EXPECT_EQ(v.txtFechamento->text(), QStringLiteral("0"));
    // Selects the proposed 0, so that typing replaces it.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("900.5"));
    testkit::clicarEm(v.txtAbertura);
    // Clicking into the opening recomputes the sales: 900.5 - (0 + 0) = 900.5.
    EXPECT_EQ(v.txtVendasBico->text(), QStringLiteral("900.5"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("100"));
    // Entering the closing again keeps what was typed.
    testkit::clicarEm(v.txtFechamento);
    EXPECT_EQ(v.txtFechamento->text(), QStringLiteral("900.5"));
    // The opening of 100 counts as soon as its field is left: 900.5 - 100 = 800.5.
    EXPECT_EQ(v.txtVendasBico->text(), QStringLiteral("800.5"));
    testkit::clicarEm(v.txtAfericoes);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("0.5"));
    // The calibrations field is left by this click itself, so the 0.5 just typed must still reach
    // the stored line: 900.5 - (100 + 0.5) = 800.
    testkit::clicar(v.btnOk); // recomputed before writing
    EXPECT_EQ(linhas(QStringLiteral("select fechamento, abertura, afericoes, vendasbico from lmcvendas")),
              QStringList{QStringLiteral("900.5000 100.0000 0.5000 800.0000")});
}

} // namespace postostest
