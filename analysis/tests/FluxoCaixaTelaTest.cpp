// The cash-flow window driven by keys: the month, the proposed previous balance, the grid with its
// colours, the sub-accounts, the balance chart and the two printouts; the printouts' data source
// (negatives, empty cells, running totals, the balance so far); the refusals.

#include "analysis/FonteFluxo.h"
#include "analysis/screens/ImpressaoFluxo.h"
#include "analysis/screens/T_frmFluxoCaixa.h"
#include "analysis/tests/ReceberTestBase.h"
#include "platform/chart/Grafico.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>

namespace {

using gerencial::LinhaFluxo;

// Amounts are written as text so that a case such as 1234567.891 keeps its third decimal up to the
// conversion.
Currency Mv(const char* s)
{
    return Currency::fromString(QString::fromLatin1(s));
}

// Gathers the text operations of all pages in drawing order and skips lines, boxes and other
// kinds. A contains() on the result compares whole strings, so "249.50" has to be drawn as a text
// of its own and not as part of a longer one.
QStringList textos(const report::Document& d)
{
    QStringList l;
    for (const auto& p : d.pages)
        for (const auto& op : p.ops)
            if (const auto* t = std::get_if<report::TextOp>(&op))
                l << t->text;
    return l;
}

// Fixture for one small month, February of last year: a closing on day 3 and two expenses of one
// account. The window tests share these figures: 50 opening balance, 120 received, 300 spent.
class FluxoCaixaTelaTest : public receberteste::ReceberTest {
public:
    int ano = 0;
    void SetUp() override
    {
        receberteste::ReceberTest::SetUp();
        testkit::clearTables({"fluxocaixa", "caixassoma", "caixa", "dbcartoes", "dbcheques", "movreceitas",
                              "movdespesas", "cheques", "movcartoes", "contaspagar", "despesas", "restricoesfiliais"});
        // Last year, so that February is past on whatever day the tests run and the realised mode
        // accepts it.
        ano = hoje.year() - 1;
        Connection& c = testkit::db();
        // The window refuses an operator whose gerente isn't 'S'; the last test of this file turns
        // it to 'N' to see that refusal.
        c.exec(QStringLiteral("update senhas set relcaixa = 'S', gerente = 'S' where operador = 'ANA'"));
        const QDate d3(ano, 2, 3);
        // saldo is what the window later proposes as the previous balance. dinheiro and
        // recebimento become two receipt rows, together 120 on day 3.
        c.exec(
            QStringLiteral("insert into caixassoma (codigofilial, operador, data, saldo, dinheiro, recebimento) values"
                           " ('00001', 'ANA', :d3, 50, 100, 20)"),
            {{QStringLiteral("d3"), d3}});
        // Both expenses are on account 001, so the grid shows one ALUGUEL row of 300 and the
        // sub-account panel splits it into 200 and 100.
        c.exec(QStringLiteral("insert into movdespesas (codigofilial, conta, descricaoconta, descricaosubconta, valor,"
                              " data, despesa) values ('00001', '001', 'ALUGUEL', 'LOJA', 200, :d3, 'S'),"
                              " ('00001', '001', 'ALUGUEL', 'DEPOSITO', 100, :d5, 'S')"),
               {{QStringLiteral("d3"), d3}, {QStringLiteral("d5"), QDate(ano, 2, 5)}});
    }
};

// Feeds hand-made rows to the printouts' source, with no build from the database. The running
// columns go from row to row: receipts and expenses each add up their own type, and the balance is
// the previous balance plus receipts minus expenses.
TEST_F(FluxoCaixaTelaTest, TheDataSourceFormatsEveryCellAndRunsItsTotals)
{
    std::vector<LinhaFluxo> v(5);
    v[0].descricao = QStringLiteral("DINHEIRO");
    v[0].tipo = QStringLiteral("RECEITAS");
    v[0].conta = QStringLiteral("00000");
    // The third decimal is there to be dropped by the format: it prints as 1,234,567.89.
    v[0].dias[0] = Mv("1234567.891");
    v[1].descricao = QStringLiteral("ALUGUEL");
    v[1].tipo = QStringLiteral("DESPESAS");
    v[1].dias[1] = Mv("300");
    v[2].descricao = QStringLiteral("ESTORNO");
    v[2].tipo = QStringLiteral("DESPESAS");
    // A negative expense lowers the expense total: 300 - 50.5 = 249.50.
    v[2].dias[2] = Mv("-50.5");
    v[3].descricao = QStringLiteral("TOTAL DESPESAS");
    v[3].tipo = QStringLiteral("TOTAIS");
    // A totals row repeats amounts already counted above it. If it were added too, this -300 would
    // cancel the rent in the running expenses.
    v[3].dias[1] = Mv("-300");
    v[4].descricao = QStringLiteral("SALDO");
    v[4].tipo = QStringLiteral("TOTAIS");
    // Fills all 31 days with 10, which gives the row sum of 310.00 checked below.
    v[4].dias.fill(Mv("10"));
    const auto r = gerencial::fonteFluxo(v, Mv("-100"));
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(gerencial::colunasFonteFluxo().size(), 39);
    EXPECT_EQ(r[0].valor(QStringLiteral("dia1")), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(r[0].valor(QStringLiteral("dia2")), QStringLiteral("0.00")); // an empty cell as zero
    EXPECT_EQ(r[0].valor(QStringLiteral("conta")), QStringLiteral("00000"));
    EXPECT_EQ(r[2].valor(QStringLiteral("dia3")), QStringLiteral("-50.50")); // the sign in front
    struct Caso {
        std::size_t linha;
        const char *receita, *despesa, *saldo;
    };
    // With -100 brought forward, the balance goes 1,234,567.89 - 100 = 1,234,467.89, then - 300 =
    // 1,234,167.89, then + 50.50 = 1,234,218.39. The SALDO row keeps that last figure although its
    // own cells hold 10.
    const Caso casos[] = {
        {0, "1,234,567.89", "0.00", "1,234,467.89"},
        {1, "1,234,567.89", "300.00", "1,234,167.89"},
        {2, "1,234,567.89", "249.50", "1,234,218.39"},
        {4, "1,234,567.89", "249.50", "1,234,218.39"}, // totals rows add to neither
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(r[c.linha].totalreceita, QString::fromLatin1(c.receita)) << c.linha;
        EXPECT_EQ(r[c.linha].totaldespesa, QString::fromLatin1(c.despesa)) << c.linha;
        EXPECT_EQ(r[c.linha].saldototal, QString::fromLatin1(c.saldo)) << c.linha;
        EXPECT_EQ(r[c.linha].saldotransportado, QStringLiteral("-100.00"));
    }
    EXPECT_EQ(r[4].valor(QStringLiteral("dia31")), QStringLiteral("10.00"));
    EXPECT_EQ(r[4].valor(QStringLiteral("somalinha")), QStringLiteral("310.00"));
    // A second run starts its totals again.
    EXPECT_EQ(gerencial::fonteFluxo(v, Mv("-100")).back().totaldespesa, QStringLiteral("249.50"));

    // The mode decides the title, and the two dates are printed day first.
    const auto p = gerencial::parametrosFluxo(QStringLiteral("CASA"), gerencial::ModoFluxo::Previsto, QDate(2025, 2, 1),
                                              QDate(2025, 2, 28), Mv("-100"));
    EXPECT_EQ(p.txtperiodo, QStringLiteral("PERÍODO LISTADO: 01/02/2025 A 28/02/2025"));
    EXPECT_EQ(p.nomerelatorio, QStringLiteral("FLUXO DE CAIXA PREVISTO"));
    // The full layout is looked at through its texts only. "Página 1 de 1" also shows that five
    // rows fit on one page.
    const auto completo = textos(gerencial::layoutFluxoCompleto(r, p));
    for (const char* t : {"CASA", "FLUXO DE CAIXA PREVISTO", "Dia 16", "Dia 17", "Soma", "RECEITAS", "DESPESAS",
                          "TOTAIS", "Total das despesas:", "249.50", "1,234,567.89", "Página 1 de 1"})
        EXPECT_TRUE(completo.contains(QString::fromUtf8(t))) << t;
    // The summary takes its closing figure from the end of the running totals, hence 1,234,218.39,
    // and still lists single rows such as the refund.
    const auto resumo = textos(gerencial::layoutFluxoResumo(r, p));
    for (const char* t : {"Saldo anterior", "-100.00", "Receitas do mês", "Despesas do mês", "Saldo final",
                          "1,234,218.39", "ESTORNO", "-50.50"})
        EXPECT_TRUE(resumo.contains(QString::fromUtf8(t))) << t;
}

// One long session in which each step relies on the one before: the month is chosen, the previous
// balance confirmed, the grid built, and then the sub-accounts, chart and printouts all read that
// same build.
TEST_F(FluxoCaixaTelaTest, ByKeysAMonthIsBuiltDetailedChartedAndPrinted)
{
    testkit::Responder resp;
    std::vector<report::Document> impressos;
    // One print command opens two previews, the full report and then the summary, and each handler
    // answers one dialog. With a single handler the second preview would be left without its
    // answer.
    for (int i = 0; i < 2; ++i)
        resp.onDialog([&](QDialog& d) {
            impressos.push_back(dynamic_cast<report::PreviewWindow&>(d).document());
            return int(QDialog::Accepted);
        });
    T_frmFluxoCaixa f;
    testkit::mostrar(f);
    EXPECT_FALSE(f.windowFlags() & Qt::FramelessWindowHint); // the print manager in use: a sizeable window
    EXPECT_FALSE(f.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboMes"));
    // It opens on the month and year of the workstation's clock.
    EXPECT_EQ(f.cboMes->currentIndex(), hoje.month() - 1);
    EXPECT_EQ(f.txtAno->value(), hoje.year());
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001 Matriz"));
    // Nothing has been built yet, so this gives a message and no preview. Both handlers are still
    // waiting when the real printing comes.
    testkit::clicar(f, QStringLiteral("Imprimir"));
    EXPECT_EQ(resp.texts(),
              QStringList{QStringLiteral("Nenhuma informação para imprimir ! Clique em exibir antes de imprimir!")});
    f.cboMes->setFocus();
    // Home first, because the box opens on the current month; from January one step down is
    // February in any month the test runs.
    testkit::tecla(Qt::Key_Home); // JANEIRO
    testkit::tecla(Qt::Key_Down); // FEVEREIRO
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtAno"));
    // Selects the year already there, so that typing replaces it instead of adding digits to it.
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(QString::number(ano));
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboFilial"));
    EXPECT_EQ(f.cboFilial->itemText(0), QStringLiteral("Todas"));
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001 Matriz"));
    // The shortcut of "Exibir" doesn't build yet: it opens the panel that asks for the previous
    // balance, and the build waits for the confirmation.
    testkit::tecla(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(f.pnlInformacao->isVisible());
    EXPECT_EQ(f.txtSaldoAnterior->text(), QStringLiteral("50.00")); // the first closing's opening balance
    EXPECT_FALSE(f.txtSaldoAnterior->isEnabled());
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("chkSaldoAnterior"));
    // Ticking the box unlocks the amount field and moves the focus into it, which is why the
    // digits can be typed right away.
    testkit::tecla(Qt::Key_Space);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtSaldoAnterior"));
    // Enter confirms the panel, and the build starts from 1000 in place of the proposed 50.
    testkit::digitarEnter(QStringLiteral("1000"));
    EXPECT_FALSE(f.pnlInformacao->isVisible());
    // Two receipt rows, one expense row and three totals rows.
    ASSERT_EQ(f.grade->rowCount(), 6);
    // Day n sits in column n + 1, so day 3 is column 4 and day 31 is column 32; column 33 is the
    // row's sum. An empty day still needs an item in the grid, because the text is read without a
    // null check.
    const auto cel = [&](int r, int c) { return f.grade->item(r, c)->text(); };
    EXPECT_EQ(cel(0, 0), QStringLiteral("DINHEIRO"));
    EXPECT_EQ(cel(0, 4), QStringLiteral("100.00")); // day 3
    EXPECT_EQ(cel(0, 3), QString());                // day 2: empty
    EXPECT_EQ(cel(2, 0), QStringLiteral("ALUGUEL"));
    EXPECT_EQ(cel(2, 33), QStringLiteral("300.00"));
    EXPECT_EQ(cel(5, 0), QStringLiteral("SALDO"));
    EXPECT_EQ(cel(5, 32), QStringLiteral("820.00"));                             // 1000 + 120 - 300, day 31
    EXPECT_EQ(f.grade->item(4, 0)->background().color(), QColor(205, 231, 228)); // record 5: odd
    EXPECT_EQ(f.grade->item(5, 0)->background().color(), QColor(245, 245, 245)); // record 6: even
    EXPECT_EQ(f.grade->item(4, 0)->foreground().color(), QColor(Qt::blue));
    EXPECT_TRUE(f.grade->item(4, 0)->font().bold());
    EXPECT_EQ(f.grade->palette().color(QPalette::Highlight), QColor(243, 207, 69));

    // Sub-accounts of the expense row; on a receipt row nothing opens.
    testkit::clicar(f, QStringLiteral("Subcontas"));
    EXPECT_FALSE(f.pnlDetalhe->isVisible());
    // The current row is still DINHEIRO, row 0; two steps down reach ALUGUEL, row 2.
    f.grade->setFocus();
    testkit::tecla(Qt::Key_Down);
    testkit::tecla(Qt::Key_Down);
    testkit::clicar(f, QStringLiteral("Subcontas"));
    ASSERT_TRUE(f.pnlDetalhe->isVisible());
    // The entries come in date order, LOJA of day 3 before DEPOSITO of day 5.
    EXPECT_EQ(f.gradeDetalhe->rowCount(), 2);
    EXPECT_EQ(f.gradeDetalhe->item(1, 0)->text(), QStringLiteral("DEPOSITO"));
    EXPECT_EQ(f.gradeDetalhe->item(1, 2)->text(), QDate(ano, 2, 5).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral("Total: R$ 300.00"));
    testkit::clicar(f, QStringLiteral("Fechar"));
    EXPECT_FALSE(f.pnlDetalhe->isVisible());

    testkit::clicar(f, QStringLiteral("Gráfico da evolução do saldo"));
    ASSERT_TRUE(f.pnlGrafico->isVisible());
    ASSERT_EQ(f.grafico->series().size(), 1u);
    const auto& s = f.grafico->series().front();
    // The chart has 31 points even for February, as the balance is carried on after the month's
    // end.
    EXPECT_EQ(s.pontos.size(), 31u);
    EXPECT_EQ(s.cor, QColor(Qt::red));
    EXPECT_FALSE(s.pontosVisiveis); // a bare line, no marks on the points
    // A series may leave its marks unset and then takes the chart's setting, so the value in force
    // is compared.
    EXPECT_EQ(s.marcas.value_or(f.grafico->marcas()), chart::Marcas::Nenhuma);
    // Index 2 is day 3: 1000 + 120 - 200 = 920. The 100 of day 5 brings it down to the 820 that
    // lasts to the end.
    EXPECT_DOUBLE_EQ(s.pontos[2].valor, 920.0);
    EXPECT_DOUBLE_EQ(s.pontos[30].valor, 820.0);
    testkit::clicar(f, QStringLiteral("Fechar gráfico"));
    EXPECT_TRUE(f.grade->isVisible());

    testkit::tecla(Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(impressos.size(), 2u);
    for (const auto& d : impressos)
        EXPECT_GT(d.pages.front().width, d.pages.front().height); // landscape
    // The previews are kept in the order they opened, the full report first.
    const auto completo = textos(impressos[0]);
    EXPECT_TRUE(completo.contains(QStringLiteral("CASA DO CRÉDITO")));
    EXPECT_TRUE(completo.contains(QStringLiteral("FLUXO DE CAIXA REALIZADO")));
    EXPECT_TRUE(completo.contains(QStringLiteral("820.00")));
    const auto resumo = textos(impressos[1]);
    // The previous balance printed is the one typed, not the one proposed.
    EXPECT_TRUE(resumo.contains(QStringLiteral("1,000.00")));
    EXPECT_TRUE(resumo.contains(QStringLiteral("820.00")));
    // The build is stored in the table under the workstation's ip, one record for each row of the
    // grid.
    EXPECT_EQ(
        testkit::db()
            .scalar(QStringLiteral("select count(*) from fluxocaixa where ip = :ip"), {{QStringLiteral("ip"), glb_ip}})
            .toInt(),
        6);
}

// A workstation without the print manager gets the window borderless and maximised; it is driven by
// the same keys and closes with "&Sair".
TEST_F(FluxoCaixaTelaTest, WithoutThePrintManagerTheWindowIsBorderlessAndMaximised)
{
    // The setting is changed in the table and then loaded again into the dataset kept in memory.
    // Both steps come before the window is constructed, because its frame and size depend on this
    // setting.
    testkit::db().exec(QStringLiteral("update ecf set usargerenciador = 'N'"));
    _dm5().ClientDataSetECF = testkit::db().select(QStringLiteral("select * from ecf where id = '192.168.0.10'"));
    testkit::Responder resp;
    T_frmFluxoCaixa f;
    testkit::mostrar(f);
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    // Fills the screen's available area, which leaves out space reserved by the desktop, such as a
    // task bar.
    EXPECT_EQ(f.geometry(), f.screen()->availableGeometry());
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboMes"));
    testkit::tecla(Qt::Key_Home); // JANEIRO
    testkit::tecla(Qt::Key_Down); // FEVEREIRO
    testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(QString::number(ano));
    testkit::tecla(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(f.pnlInformacao->isVisible());
    testkit::tecla(Qt::Key_Space);
    // A typed zero counts as a previous balance and replaces the proposed 50; with 50 the month
    // would end at -130.
    testkit::digitarEnter(QStringLiteral("0"));
    ASSERT_EQ(f.grade->rowCount(), 6);
    EXPECT_EQ(f.grade->item(5, 32)->text(), QStringLiteral("-180.00")); // 120 received, 300 spent
    testkit::tecla(Qt::Key_S, Qt::AltModifier);
    EXPECT_FALSE(f.isVisible());
    // The whole run is silent; if a message did come up, its text is shown with the failure.
    EXPECT_TRUE(resp.texts().isEmpty()) << resp.texts().join(u'|').toStdString();
}

// The steps share one window and go from a refused year to an accepted forecast, a cancelled panel
// and a barred branch. A second window then checks the missing right.
TEST_F(FluxoCaixaTelaTest, FutureMonthsEscapeAndTheRightsRefuse)
{
    testkit::Responder resp;
    T_frmFluxoCaixa f;
    testkit::mostrar(f);
    f.txtAno->setValue(hoje.year() + 1);
    testkit::clicar(f, QStringLiteral("Exibir"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Fluxo de caixa realizado não pode ter um ano com data futura !"));
    EXPECT_FALSE(f.pnlInformacao->isVisible());
    // The year stays in the future and only the mode changes, so the mode alone turns the refusal
    // into an open panel.
    f.rbPrevisto->setChecked(true);
    testkit::clicar(f, QStringLiteral("Exibir"));
    ASSERT_TRUE(f.pnlInformacao->isVisible());
    testkit::clicar(f.chkSaldoAnterior);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtSaldoAnterior"));
    testkit::tecla(Qt::Key_Escape); // acts as "Cancelar": the panel goes, the window stays
    EXPECT_FALSE(f.pnlInformacao->isVisible());
    // Cancelling also takes the tick back, so the next opening of the panel starts from the
    // proposed balance.
    EXPECT_FALSE(f.chkSaldoAnterior->isChecked());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.linhas().empty());

    // Barred from the branch: the period computation's message once, not once a day.
    testkit::db().exec(
        QStringLiteral("insert into restricoesfiliais (operador, codigofilial) values ('ANA', '00001')"));
    // A new responder, so that its list holds just the messages from here on and can be compared
    // whole.
    testkit::Responder barrado;
    f.rbRealizado->setChecked(true);
    f.txtAno->setValue(ano);
    f.cboMes->setCurrentIndex(1);
    testkit::clicar(f, QStringLiteral("Exibir"));
    testkit::clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(barrado.texts(), QStringList{QStringLiteral("Operador com restrição de acesso a filial.!")});
    // The registers of the barred branch are left out, but its expenses are not: ALUGUEL, the
    // expense total and the balance remain.
    ASSERT_EQ(f.linhas().size(), 3u);
    EXPECT_EQ(f.linhas().front().descricao, QStringLiteral("ALUGUEL"));

    testkit::db().exec(QStringLiteral("update senhas set gerente = 'N' where operador = 'ANA'"));
    testkit::Responder negado;
    // The right is checked as a window opens, so a new one is needed to see the refusal. It still
    // appears, with "Exibir" disabled.
    T_frmFluxoCaixa g;
    testkit::mostrar(g);
    EXPECT_EQ(negado.texts(), QStringList{QStringLiteral("Acesso negado  !")});
    EXPECT_FALSE(g.btExibir->isEnabled());
}

} // namespace
