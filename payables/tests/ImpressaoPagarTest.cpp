// The payables screen's print menu driven by keys (every entry to its preview), the expense forecast
// over the database, the letters to the finance company, the cheque receipts and the list of cheques
// issued, and the spreadsheet export read back.

#include "core/ValorPorExtenso.h"
#include "payables/PlanilhaPagar.h"
#include "payables/RelatoriosPagar.h"
#include "payables/screens/ImpressaoPrevisao.h"
#include "payables/screens/ImpressaoReciboCheque.h"
#include "payables/screens/T_frmContasaPagar.h"
#include "payables/tests/PagarFixture.h"
#include "platform/files/Paths.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/LeitorXlsx.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/Navegador.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace pagartest;

namespace {

// A bill paid by a cheque of an account, marked by a workstation.
qint64 pagaComCheque(const char* documento, const char* valor, const char* empresa, const char* contaBancaria,
                     const char* cheque, const char* filial = "00001", const char* estacao = "10.0.0.1")
{
    // conta() writes an open bill due on 1 March; the update below turns it into one paid on 9
    // March with the given account and cheque. The mark and the workstation's address go together,
    // since the receipts are asked for by workstation.
    const qint64 k = conta(documento, valor, QDate(2026, 3, 1), filial, empresa);
    testkit::db().exec(QStringLiteral("update contaspagar set quitado = 'S', dataPagamento = '2026-03-09',"
                                      " contabancaria = :c, cheque = :q, marcado = 'X', ip = :ip,"
                                      " historico = 'PAGO NO BALCAO' where Codigo = :k"),
                       {{QStringLiteral("c"), QString::fromLatin1(contaBancaria)},
                        {QStringLiteral("q"), QString::fromLatin1(cheque)},
                        {QStringLiteral("ip"), QString::fromLatin1(estacao)},
                        {QStringLiteral("k"), k}});
    return k;
}

} // namespace

// Adds to PagarTest a branch with full letterhead data, a pinned time and a recorder for previews.
// A test queues guardarPrevias() before opening a preview, then inspects paginas and titulo, which
// hold the last preview shown.
class ImpressaoPagarTest : public PagarTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the update below changes an existing branch 00001 and would
        // match nothing without that row, and glb_data is read for the clock.
        PagarTest::SetUp();
        // Tests start without a finance company; one that needs the letters inserts its own row.
        testkit::clearTables({"financeira", "ecf"});
        testkit::db().exec(QStringLiteral(
            "update filiais set fantasia = 'LOJA CENTRO', empresa = 'LOJAS CENTRO LTDA', cnpj = '11.222.333/0001-81',"
            " inscricao = '123', endereco = 'RUA A, 1', cidade = 'CAMPINAS' where codigofilial = '00001'"));
        relogio::fixarAgora(QDateTime(glb_data, QTime(9, 30, 0)));
    }
    // The null time releases the clock pinned at 9:30 in SetUp.
    void TearDown() override { relogio::fixarAgora(QDateTime()); }

    // The text pages of the last preview, one list of lines per page. The next preview replaces
    // them, and the title with them.
    std::vector<QStringList> paginas;
    QString titulo;
    // Queues handlers for the next `vezes` dialogs. The pages and title are copied while the
    // window is open, because the window is gone once the dialog has returned.
    void guardarPrevias(testkit::Responder& r, int vezes = 1)
    {
        for (int i = 0; i < vezes; ++i)
            r.onDialog([this](QDialog& d) {
                // The cast is to a reference, so a dialog that is not a preview throws
                // std::bad_cast instead of being taken for one.
                auto& p = dynamic_cast<report::PreviewWindow&>(d);
                paginas = p.document().textPages;
                titulo = p.document().title;
                return int(QDialog::Accepted);
            });
    }
    // Counts the lines that hold the text, over the pages of the last preview; without a preview
    // the result is 0.
    int contar(const QString& texto) const
    {
        int n = 0;
        for (const QStringList& p : paginas)
            for (const QString& l : p)
                n += l.contains(texto) ? 1 : 0;
        return n;
    }
    // The page is counted from 0 here, while the line numbers returned count from 1. A page that
    // does not exist makes at() throw.
    std::vector<int> linhasCom(int pagina, const QString& texto) const
    {
        std::vector<int> l;
        for (int i = 0; i < paginas.at(size_t(pagina)).size(); ++i)
            if (paginas.at(size_t(pagina)).at(i).contains(texto))
                l.push_back(i + 1);
        return l;
    }
};

// Tabs to "Imprimir", opens its menu with the space bar and picks the entry with the arrow keys and Enter.
void escolherPorTeclas(T_frmContasaPagar& f, const QString& entrada)
{
    // The lambdas below capture these locals by reference, so the menu has to open and the entry
    // be picked before this function returns.
    QMenu* m = f.PopupMenu1;
    int passos = 0;
    bool achou = false;
    // The menu's visibility is settled when it is about to show: count the visible entries then.
    QObject::connect(
        m, &QMenu::aboutToShow, m,
        [&] {
            // aboutToShow is emitted before the menu is on screen. The zero timer puts the walk
            // off to the next turn of the event loop, when the menu is open and can take the keys.
            QTimer::singleShot(0, m, [&] {
                for (QAction* a : m->actions()) {
                    // The Down key passes over separators and hidden entries, so counting them
                    // would overshoot the target.
                    if (a->isSeparator() || !a->isVisible())
                        continue;
                    // Counted before the comparison because a menu just opened has no current
                    // entry: the first visible one needs one Down, the third needs three.
                    ++passos;
                    // The "&" that marks the shortcut letter is part of the action's text and has
                    // to go before comparing with the plain caption.
                    if (a->text().remove(u'&') == entrada) {
                        achou = true;
                        break;
                    }
                }
                // If the entry was not found, the count stops at the last visible entry and Return
                // picks that one; achou stays false and the check at the end reports it.
                for (int i = 0; i < passos; ++i)
                    QTest::keyClick(m, Qt::Key_Down);
                QTest::keyClick(m, Qt::Key_Return);
            });
        },
        Qt::SingleShotConnection);
    testkit::mostrar(f); // the window is active again once the last preview has closed
    // The limit of 60 tabs ends the loop when the button cannot get the focus; the assertion after
    // it then fails instead of the test hanging.
    for (int i = 0; i < 60 && QApplication::focusWidget() != f.btImprimir; ++i)
        testkit::tecla(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.btImprimir);
    // The space bar presses the focused button as a user would; aguardar() then lets pending
    // events run before achou is checked.
    testkit::tecla(Qt::Key_Space);
    testkit::aguardar();
    EXPECT_TRUE(achou) << entrada.toStdString();
}

// A case holds the entry's caption, the answers to its yes/no questions, the preview's title and a
// text to be found on one line. Titles are compared exactly as the screen sets them, including
// spelling and trailing spaces.
TEST_F(ImpressaoPagarTest, EveryEntryOfThePrintMenuReachesItsPreviewByKeys)
{
    conta("101", "10.50", QDate(2026, 3, 5));
    conta("102", "20.00", QDate(2026, 3, 8), "00001", "BETA", "OBRAS", "AGUA");
    // With this row the request and receipt letters become visible in the menu; they stay hidden
    // when the table is empty.
    testkit::db().exec(QStringLiteral("insert into financeira (id, empresa, cnpj, cidade) values"
                                      " (1, 'FOMENTO SA', '99.888.777/0001-66', 'CAMPINAS')"));
    testkit::Responder resp;
    T_frmContasaPagar f;
    testkit::mostrar(f);
    ASSERT_EQ(f.linhas().recordCount(), 2);
    // The current row has no cheque: the receipts are refused.
    const std::tuple<QString, std::vector<bool>, QString, QString> casos[] = {
        {QStringLiteral("Relatório Completo"), {true, true}, QStringLiteral("Relatório de Contas à Pagar"),
         QStringLiteral("Total do setor OBRAS ==>")},
        {QStringLiteral("Relatório Completo"), {false}, QStringLiteral("Relatório de Contas à Pagar"),
         QStringLiteral("Total do setor GERAL ==>")},
        {QStringLiteral("Listagem Simples"), {}, QStringLiteral("Contas à Pagar - Listagem Simples "),
         QStringLiteral("Fim da listagem")},
        {QStringLiteral("Previsão de Despesas"), {true}, QStringLiteral("Relatório de Despesas"),
         QStringLiteral("Total Geral das Despesas")},
        {QStringLiteral("Solicitação de Pagamento"), {}, QStringLiteral("Solicitalção de pagamentos"),
         QStringLiteral("SOLICITACAO DE PAGAMENTO")},
        {QStringLiteral("Recibo de Pagamento"), {}, QStringLiteral("Solicitalção de pagamentos"),
         QStringLiteral("CONTRATO DE FOMENTO MERCANTIL")},
        {QStringLiteral("Listagem simples por dia"), {}, QStringLiteral("Relatório de Contas à Pagar"),
         QStringLiteral("Total Geral    ==>")},
        {QStringLiteral("Listagem de duplicatas pagas com cheque"), {}, QStringLiteral("Resumo de cheques emitidos"),
         QStringLiteral("TOTAL .. ")},
    };
    for (const auto& [entrada, respostas, tituloEsperado, texto] : casos) {
        // Cleared so that an entry that opens no preview counts 0 instead of finding its text in
        // the pages of the entry before.
        paginas.clear();
        // Answers and the preview handler are queued before the keys are sent, because the
        // questions and the preview come up while the entry is being handled. The complete report
        // asks twice when detailed, but once when the first answer is no.
        for (bool r : respostas)
            resp.answer(r);
        guardarPrevias(resp);
        escolherPorTeclas(f, entrada);
        EXPECT_EQ(titulo, tituloEsperado) << entrada.toStdString();
        EXPECT_EQ(contar(texto), 1) << entrada.toStdString();
    }
    // Eight cases, eight previews: the yes/no questions are not included in this count. The same
    // figure at the end shows that the two refused entries opened no preview.
    EXPECT_EQ(resp.dialogCount(), 8);
    // Not ordered by creditor: the subtotal listing is refused; the listing by day left the list in
    // due-date order. No cheque on the current row: no receipt.
    escolherPorTeclas(f, QStringLiteral("Listagem Simples com subtotal"));
    escolherPorTeclas(f, QStringLiteral("Recibo de cheque"));
    const QStringList t = resp.texts();
    // Guards the access to the last two messages, which are the two refusals in the order they
    // were asked for.
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t.at(t.size() - 2), QStringLiteral("Clique no grid para ordenar registros por empresa !"));
    EXPECT_EQ(t.back(), QStringLiteral("O documento selecionado não foi quitado com cheque! "));
    EXPECT_EQ(resp.dialogCount(), 8);
}

// The finance company table was emptied in SetUp, so the two letters must be hidden.
TEST_F(ImpressaoPagarTest, TheLettersAreOfferedOnlyWithAFinanceCompany)
{
    testkit::Responder resp;
    T_frmContasaPagar f;
    testkit::mostrar(f);
    // exec() blocks until the menu closes, so the call that hides it is posted first and runs
    // inside the menu's own event loop. The menu has to be opened because the entries' visibility
    // is settled at that moment.
    QTimer::singleShot(0, f.PopupMenu1, [&] { f.PopupMenu1->hide(); });
    f.PopupMenu1->exec(QPoint(0, 0));
    EXPECT_FALSE(f.SolicitaodePagamento1->isVisible());
    EXPECT_FALSE(f.RecibodePagamento1->isVisible());
}

// The amounts double from bill to bill, so a wrong choice shows in the sum: 10 + 20 + 80 = 110 is
// expected, and the cancelled 40 slipping in would give 150.
TEST_F(ImpressaoPagarTest, TheForecastTakesEveryBranchPaidBillsAndNotTheCancelled)
{
    const qint64 a = conta("1", "10", QDate(2026, 3, 5));
    const qint64 b = conta("2", "20", QDate(2026, 3, 6), "00002");
    const qint64 c = conta("3", "40", QDate(2026, 3, 7));
    const qint64 d = conta("4", "80", QDate(2026, 3, 4));
    conta("5", "160", QDate(2026, 4, 1)); // outside the period
    auto& db = testkit::db();
    // The bill to be cancelled gets the same account as the first two, so its flag alone keeps it
    // out of that account's sum.
    db.exec(QStringLiteral("update contaspagar set conta = '001', descricao = 'ENERGIA', subconta = '01',"
                           " descricaosubconta = 'LUZ' where Codigo in (:a, :b, :c)"),
            {{QStringLiteral("a"), a}, {QStringLiteral("b"), b}, {QStringLiteral("c"), c}});
    db.exec(QStringLiteral("update contaspagar set quitado = 'S' where Codigo = :b"), {{QStringLiteral("b"), b}});
    db.exec(QStringLiteral("update contaspagar set cancelado = 'S' where Codigo = :c"), {{QStringLiteral("c"), c}});
    db.exec(QStringLiteral("update contaspagar set conta = '002', descricao = 'AGUA', subconta = '01',"
                           " descricaosubconta = 'CONSUMO' where Codigo = :d"),
            {{QStringLiteral("d"), d}});
    // The same period is read twice: detailed, with one row for each of the three bills, and
    // summarised, with one row for each of the two accounts.
    const DataSet det = payables::previsaoDespesas(db, QDate(2026, 3, 1), QDate(2026, 3, 31), true);
    const DataSet res = payables::previsaoDespesas(db, QDate(2026, 3, 1), QDate(2026, 3, 31), false);
    ASSERT_EQ(det.recordCount(), 3);
    ASSERT_EQ(res.recordCount(), 2);
    // The summary in due-date order: the water account first, then energy with the two bills' sum.
    EXPECT_EQ(res.field(0, QStringLiteral("conta")).asString(), QStringLiteral("002"));
    // 10 of branch 00001 plus 20 of branch 00002, the latter already paid.
    EXPECT_EQ(res.field(1, QStringLiteral("soma")).asCurrency(), moeda("30"));

    payables_telas::TelaContas t;
    report::TextReport r;
    payables_telas::imprimirPrevisao(r, det, t, true);
    const QString dump = r.textDump();
    EXPECT_TRUE(dump.contains(QStringLiteral("Total da conta 001 ==>")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Total da subconta 01 ==>")));
    // Both printouts must reach the same 110.00, though one adds three bills and the other two
    // account sums.
    EXPECT_TRUE(dump.contains(QStringLiteral("Total Geral das Despesas    ==>             110.00")));
    report::TextReport s;
    payables_telas::imprimirPrevisao(s, res, t, false);
    EXPECT_TRUE(s.textDump().contains(QStringLiteral("Subconta :CONSUMO")));
    EXPECT_TRUE(s.textDump().contains(QStringLiteral("Total Geral das Despesas    ==>             110.00")));
}

// The rows are built in memory with just the four columns the letter needs; the database supplies
// the branch data. The numbers 1000 to 1041 tell which bill landed on which line.
TEST_F(ImpressaoPagarTest, ARequestOf42BillsRunsOntoASecondPage)
{
    std::vector<FieldInfo> campos{{QStringLiteral("documento")}, {QStringLiteral("valor")},
                                  {QStringLiteral("vencimento")}, {QStringLiteral("empresa")}};
    DataSet d(campos);
    for (int i = 0; i < 42; ++i)
        d.appendRow({QString::number(1000 + i), QStringLiteral("10.00"), QDate(2026, 3, 20), QStringLiteral("ACME")});
    payables_telas::Carta c;
    c.financeira.empresa = QStringLiteral("FOMENTO SA");
    // The chosen branch and the login branch are set to the same one here; the letter's signature
    // is checked against the chosen branch's company name.
    c.escolhida = payables::dadosFilial(testkit::db(), QStringLiteral("00001"));
    c.login = c.escolhida;
    c.hoje = QDate(2026, 3, 10);
    // The letter gets the conversion to words as a function, so the total is spelled out by the
    // caller's choice of routine.
    c.extenso = [](Currency v) { return ValorPorExtenso(v); };
    payables_telas::TelaContas t;
    report::TextReport r;
    payables_telas::imprimirSolicitacao(r, d, t, c);
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_EQ(p1.at(1).trimmed(), QStringLiteral("CAMPINAS,  terca-feira, 10/03/2026"));
    // Rows from line 20 to 58, "Continua..." on 59 below them: line 60 is the foot's rule.
    EXPECT_TRUE(p1.at(19).contains(QStringLiteral("1000")));
    EXPECT_TRUE(p1.at(57).contains(QStringLiteral("1038")));
    EXPECT_TRUE(p1.at(58).contains(QStringLiteral("Continua...")));
    EXPECT_EQ(p1.at(59), QStringLiteral(" ") + QString(78, u'='));
    EXPECT_TRUE(p2.at(3).startsWith(QStringLiteral("[ NOTA FISCAL")));
    EXPECT_TRUE(p2.at(5).contains(QStringLiteral("1039")));
    // The closing block right after the rows: total, words, and the chosen branch's signature.
    const qsizetype total = p2.indexOf(QRegularExpression(QStringLiteral("^ +Total : R\\$420\\.00$")));
    ASSERT_EQ(total, 8);
    EXPECT_TRUE(p2.at(total + 1).contains(QStringLiteral("Extenso: quatrocentos e vinte Reais."), Qt::CaseInsensitive));
    EXPECT_EQ(p2.at(total + 7).trimmed(), QStringLiteral("LOJAS CENTRO LTDA"));
}

// Three bills fit the request. The X bills each differ in a single point, account, branch or
// workstation, so a condition dropped from the query would bring in the one that tests it.
TEST_F(ImpressaoPagarTest, ChequeReceiptsOfThisWorkstationsMarks)
{
    pagaComCheque("A1", "100", "ACME", "1234-5", "778899");
    pagaComCheque("A2", "50", "ACME", "1234-5", "778899");
    pagaComCheque("B1", "30", "BETA", "1234-5", "778899");
    pagaComCheque("X1", "7", "ACME", "9999-0", "778899");                           // another account
    pagaComCheque("X2", "7", "ACME", "1234-5", "778899", "00002");                  // another branch
    pagaComCheque("X3", "7", "ACME", "1234-5", "778899", "00001", "10.0.0.2");      // another workstation
    const DataSet d = payables::pagasComCheque(testkit::db(), QStringLiteral("778899"), QStringLiteral("1234-5"),
                                               QStringLiteral("00001"), QStringLiteral("10.0.0.1"));
    ASSERT_EQ(d.recordCount(), 3);
    payables_telas::CabecalhoRecibo c;
    c.fantasia = QStringLiteral("LOJA CENTRO");
    c.filial = QStringLiteral("00001");
    c.agora = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
    c.extenso = [](Currency v) { return ValorPorExtenso(v); };
    report::TextReport um, grupo;
    // The same three bills are printed twice: one receipt per bill, then with the bills of a
    // creditor joined in one receipt.
    payables_telas::imprimirRecibosCheque(um, d, c, false);
    payables_telas::imprimirRecibosCheque(grupo, d, c, true);
    const QStringList u = um.pageLines(1), g = grupo.pageLines(1);
    EXPECT_EQ(u.at(0).trimmed(), QStringLiteral("LOJA CENTRO  filial 00001"));
    EXPECT_EQ(u.at(2).trimmed(), QStringLiteral("RECIBO DE CHEQUE   Numero do cheque: 778899"));
    for (int inicio : {1, 17, 33})
        EXPECT_TRUE(u.at(inicio + 1).contains(QStringLiteral("RECIBO DE CHEQUE"))) << inicio;
    EXPECT_EQ(u.at(10).trimmed(), QStringLiteral("Historico: PAGO NO BALCAO"));
    EXPECT_EQ(u.at(9).trimmed(), QStringLiteral("( cem Reais.)"));
    // Grouped: one receipt per creditor, the creditor of two bills lists both and the cheque twice.
    EXPECT_EQ(g.at(2).trimmed(), QStringLiteral("RECIBO DE CHEQUE   Numero do cheque: 778899, 778899,"));
    EXPECT_EQ(g.at(6).trimmed(), QStringLiteral("Documento: A1, A2,"));
    // The joined receipt spells out the sum, 100 + 50; lowering the case keeps capital letters
    // from deciding the comparison.
    EXPECT_EQ(g.at(9).trimmed().toLower(), QStringLiteral("( cento e cinquenta reais.)"));
    EXPECT_EQ(g.at(12).trimmed(), QStringLiteral("ACME"));
    EXPECT_EQ(g.at(17).trimmed(), QStringLiteral("RECIBO DE CHEQUE   Numero do cheque: 778899,"));
    EXPECT_EQ(um.page(), 1);
}

// Five receipts are needed to see the page break after the fourth, both singly and grouped.
TEST_F(ImpressaoPagarTest, FourReceiptsToAPage)
{
    std::vector<FieldInfo> campos;
    for (const char* n : {"contabancaria", "cheque", "documento", "empresa", "historico", "valor"})
        campos.push_back({QString::fromLatin1(n)});
    DataSet d(campos);
    // The creditors differ, so grouping joins nothing and both ways of printing give five
    // receipts.
    for (int i = 0; i < 5; ++i)
        d.appendRow({QStringLiteral("1"), QStringLiteral("5"), QString::number(i), QStringLiteral("EMPRESA %1").arg(i),
                     QString(), QStringLiteral("1")});
    payables_telas::CabecalhoRecibo c;
    for (const auto& [agrupado, inicios] : {std::pair{false, std::vector<int>{1, 17, 33, 49}},
                                            std::pair{true, std::vector<int>{1, 16, 31, 46}}}) {
        report::TextReport r;
        payables_telas::imprimirRecibosCheque(r, d, c, agrupado);
        ASSERT_EQ(r.page(), 2) << agrupado;
        std::vector<int> achados;
        const QStringList p = r.pageLines(1);
        for (int i = 0; i < p.size(); ++i)
            if (p.at(i).contains(QStringLiteral("RECIBO DE CHEQUE")))
                achados.push_back(i - 1);
        EXPECT_EQ(achados, inicios) << agrupado;
        EXPECT_TRUE(r.pageLines(2).at(2).contains(QStringLiteral("RECIBO DE CHEQUE"))) << agrupado;
    }
}

// The 61 bills of branch 00001 are one more than a page holds, so page 2 gets a single row before
// the totals.
TEST_F(ImpressaoPagarTest, TheListOfChequesIssuedHolds60RowsAPage)
{
    for (int i = 0; i < 61; ++i)
        pagaComCheque("D", "1", "ACME", "1234-5", "100");
    // Falls within the period but has no cheque, so neither count below may include it. The bill
    // of branch 00002 appears when no branch is given: 61 + 1 = 62.
    conta("SEM", "5", QDate(2026, 3, 9)); // not paid by cheque
    pagaComCheque("F2", "1", "ACME", "1234-5", "100", "00002");
    const DataSet uma = payables::chequesEmitidos(testkit::db(), QStringLiteral("00001"), QDate(2026, 3, 1),
                                                  QDate(2026, 3, 31));
    EXPECT_EQ(uma.recordCount(), 61);
    // "Todas": every branch.
    EXPECT_EQ(payables::chequesEmitidos(testkit::db(), QString(), QDate(2026, 3, 1), QDate(2026, 3, 31)).recordCount(),
              62);
    payables_telas::CabecalhoRecibo c;
    c.fantasia = QStringLiteral("LOJA CENTRO");
    report::TextReport r;
    payables_telas::imprimirRelacaoCheques(r, uma, c);
    ASSERT_EQ(r.page(), 2);
    EXPECT_EQ(r.columns(), 136);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_TRUE(p1.at(64).contains(QStringLiteral("1234-5")));
    EXPECT_TRUE(p2.at(1).contains(QStringLiteral("Resumo de cheques emitidos")));
    EXPECT_TRUE(p2.at(5).contains(QStringLiteral("1234-5")));
    EXPECT_EQ(p2.at(7), QString(130, u'='));
    EXPECT_TRUE(p2.at(8).endsWith(QStringLiteral("TOTAL ..             61.00")));
}

// Reads the exported cells back with their type as well as their value, since a number stored as
// text would look the same on the sheet.
TEST_F(ImpressaoPagarTest, TheSpreadsheetHoldsAmountsAsNumbersDatesAsDatesAndTheRestAsText)
{
    QTemporaryDir dir;
    // A text starting with "=" would turn into a formula if the cell were not written as text; the
    // creditor "@ACME" set below checks another such first character.
    const qint64 k = conta("=1+1", "1234.50", QDate(2026, 3, 5));
    conta("20", "10", QDate(2026, 3, 6));
    testkit::db().exec(QStringLiteral("update contaspagar set empresa = '@ACME', quitado = 'S',"
                                      " dataPagamento = '2026-03-09' where Codigo = :k"),
                       {{QStringLiteral("k"), k}});
    const DataSet linhas = testkit::db().select(QStringLiteral("select * from contaspagar order by Codigo"));
    payables::TotaisPlanilha t;
    // Captions and amounts are paired by position: the first pair is written to column B and the
    // fourth to column E, caption above amount.
    t.rotulos = {QStringLiteral("Total Geral à Pagar :"), QStringLiteral("Total do período :"),
                 QStringLiteral("Valor Total em Atrazo :"), QStringLiteral("Valor  dos doc. marcados :")};
    t.valores = {moeda("1244.5"), moeda("10"), moeda("0"), moeda("1234.5")};
    const QString arquivo = dir.filePath(QStringLiteral("cp.xlsx"));
    payables::exportarPlanilha(arquivo, linhas, t);
    const auto c = testkit::celulasXlsx(arquivo);
    using C = testkit::CelulaXlsx;
    // The first letter is the cell's type: s for text, n for a number, d for a date. Numbers come
    // back without trailing zeros, so 1234.50 is expected as 1234.5.
    const auto s = [](const char* v) { return C{QStringLiteral("s"), QString::fromUtf8(v)}; };
    const auto n = [](const char* v) { return C{QStringLiteral("n"), QString::fromUtf8(v)}; };
    const auto d = [](const char* v) { return C{QStringLiteral("d"), QString::fromUtf8(v)}; };
    const std::pair<const char*, C> casos[] = {
        {"A1", s("DOC.")},         {"I1", s("CANCELADO")}, {"A2", s("=1+1")},       {"C2", n("1234.5")},
        {"D2", s("@ACME")},        {"E2", d("2026-03-05")}, {"G2", s("S")},         {"H2", d("2026-03-09")},
        {"I2", s("N")},            {"C3", n("10")},        {"B5", s("Total Geral à Pagar :")},
        {"E5", s("Valor  dos doc. marcados :")},            {"B6", n("1244.5")},     {"D6", n("0")},
    };
    for (const auto& [celula, esperado] : casos)
        EXPECT_EQ(c.value(QLatin1String(celula)), esperado) << celula;
    // Two bills fill rows 2 and 3, then row 4 stays empty and separates them from the captions on
    // row 5 and the totals on row 6.
    EXPECT_FALSE(c.contains(QStringLiteral("A4")));
    // The second bill is unpaid, so its payment date gives no cell at all instead of an empty one.
    EXPECT_FALSE(c.contains(QStringLiteral("H3")));

    // An empty list: headings, an empty row, captions on row 3 and totals on row 4.
    payables::exportarPlanilha(arquivo, DataSet(linhas.fields()), t);
    // The second export goes to the same file, so the absence of A2 also shows that the earlier
    // rows were replaced.
    const auto v = testkit::celulasXlsx(arquivo);
    EXPECT_EQ(v.value(QStringLiteral("B3")), s("Total Geral à Pagar :"));
    EXPECT_EQ(v.value(QStringLiteral("C4")), n("10"));
    EXPECT_FALSE(v.contains(QStringLiteral("A2")));
}

// Follows the export from the tools menu through the file dialog to the opening of the saved file.
TEST_F(ImpressaoPagarTest, TheExportIsSavedWhereChosenAndOpened)
{
    QTemporaryDir home;
    // The home folder is moved to a temporary one, so the export folder is created there and not
    // in the user's own home.
    paths::setHomeForTests(home.path());
    conta("101", "10.50", QDate(2026, 3, 5));
    QUrl aberto;
    // The current opener is kept and replaced by one that records the address, so no spreadsheet
    // program is started during the test.
    const auto abridor = ui::abridorDeEnderecos();
    ui::abridorDeEnderecos() = [&](const QUrl& u) { aberto = u; };
    testkit::Responder resp;
    // The handler stands in for the user: it checks that the dialog starts in the export folder,
    // chooses a name there and accepts.
    resp.onDialog([](QDialog& d) {
        auto& f = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(f.directory().absolutePath(), QDir(paths::home()).filePath(QStringLiteral("exportacao")));
        f.selectFile(QDir(paths::home()).filePath(QStringLiteral("exportacao/lista.xlsx")));
        return int(QDialog::Accepted);
    });
    T_frmContasaPagar f;
    testkit::mostrar(f);
    testkit::escolherNoMenu(f.btFerramentas, QStringLiteral("Exportar Excel"));
    const QString arquivo = QDir(paths::home()).filePath(QStringLiteral("exportacao/lista.xlsx"));
    EXPECT_EQ(aberto, QUrl::fromLocalFile(arquivo));
    const auto celulas = testkit::celulasXlsx(arquivo);
    EXPECT_EQ(celulas.value(QStringLiteral("A2")).valor, QStringLiteral("101"));
    // 10.50 has to arrive as the number 10.5; text such as "10.50" would fail on the type.
    EXPECT_EQ(celulas.value(QStringLiteral("C2")), (testkit::CelulaXlsx{QStringLiteral("n"), QStringLiteral("10.5")}));
    EXPECT_EQ(celulas.value(QStringLiteral("F2")).tipo, QStringLiteral("d"));
    // The waiting panel must be hidden again once the export is done, and no message may have come
    // up; if one did, its text is shown with the failure.
    EXPECT_FALSE(f.pnlAguarde->isVisible());
    EXPECT_TRUE(resp.texts().isEmpty()) << resp.texts().join('|').toStdString();
    // Put back before the test ends, because the replacement holds a reference to the local
    // `aberto`.
    ui::abridorDeEnderecos() = abridor;
}
