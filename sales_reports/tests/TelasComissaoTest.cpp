// The commission screens driven by keys and clicks: a seller's commission processed, both reports and
// the documents printed, the remainder paid through the withdrawal window and deducted at the next
// processing; the general report with a seller's subtotal pushed to the next page; the commission by
// payment type with its statement, its refusals and the missing sub-account; the general table by
// payment type; the collectors' commission with its listing and payment.
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "sales_reports/screens/ComissaoTelas.h"
#include "sales_reports/screens/T_FrmComisInd.h"
#include "sales_reports/screens/T_frmComisGeral.h"
#include "sales_reports/screens/T_frmComissCob.h"
#include "sales_reports/screens/T_frmComissGeralVal.h"
#include "sales_reports/screens/T_frmComissIndValor.h"
#include "sales_reports/tests/ComissaoTestBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableWidget>

namespace {

using comissaotest::ComissaoTest;
using comissaotest::Item;
using comissaotest::Pagamento;

// Adds to the commission fixture a recorder in place of the withdrawal window and the helpers
// shared by the screen tests: typing a period, keeping printed pages and turning grids and
// payments into text. The tests themselves write sales and payments, drive a screen, then compare
// the grid, the paper and the recorded payment.
class TelasComissaoTest : public ComissaoTest {
public:
    void SetUp() override
    {
        ComissaoTest::SetUp();
        // The withdrawal window belongs to the cash subsystem: here the payment's presets are kept.
        comissao::abrirSangriaComissao = [this](QWidget*, const comissao::PagamentoComissao& p) {
            pagamentos.push_back(p);
        };
    }
    void TearDown() override
    {
        // The function set in SetUp captures this fixture, so it must be removed before the object
        // is destroyed; a later call would write into a vector that no longer exists.
        comissao::abrirSangriaComissao = nullptr;
        ComissaoTest::TearDown();
    }

    // One entry for each payment opened during the test. The framework builds a new fixture object
    // per test, so the list starts empty.
    std::vector<comissao::PagamentoComissao> pagamentos;

    static QString pagamentoComoTexto(const comissao::PagamentoComissao& p)
    {
        // An empty seller still leaves its bar, so a payment to a collector ends in "|" and cannot
        // be confused with one to a seller.
        return QStringList{p.valor, p.conta, p.subconta, p.vendedor}.join(u'|');
    }

    // Types the period into the two date fields the focus walks through.
    static void periodo(const char* inicio, const char* fim)
    {
        // The start date must already have the focus. Digits are typed without separators, day
        // first: "01122026" gives 1 December 2026. The first Enter moves to the end date and the
        // second leaves it.
        testkit::digitarEnter(QString::fromLatin1(inicio));
        testkit::digitarEnter(QString::fromLatin1(fim));
    }

    // Keeps the pages of the next previewed listing.
    static void guardarPaginas(testkit::Responder& r, std::vector<QStringList>& paginas, QString* titulo = nullptr)
    {
        // Call it before the click that prints. The pages are captured by reference and filled
        // when the preview opens, so the caller's vector must still exist then; titulo is a
        // pointer and is skipped when null.
        r.onDialog([&paginas, titulo](QDialog& d) {
            auto& p = dynamic_cast<report::PreviewWindow&>(d);
            paginas = p.document().textPages;
            if (titulo)
                *titulo = p.document().title;
            return int(QDialog::Accepted);
        });
    }

    static QString linhaDe(const std::vector<QStringList>& paginas, int pagina, int linha)
    {
        // Page and line count from 1, as on paper. A position outside the listing gives an empty
        // text, so the comparison fails with a readable difference instead of an access out of
        // bounds.
        if (pagina < 1 || size_t(pagina) > paginas.size() || linha < 1 || linha > paginas[size_t(pagina - 1)].size())
            return QString();
        return paginas[size_t(pagina - 1)][linha - 1];
    }
};

// Lines as one readable text, for comparisons whose failures print both sides.
std::string txt(const QStringList& l)
{
    return l.join(u'\n').toStdString();
}
std::string txt(const QString& l)
{
    return l.toStdString();
}

// Gives one text per row with the cells joined by bars; a cell without an item counts as empty.
// Grids whose row 0 holds the column titles are read with primeiraLinha set to 1.
QStringList gradeComoTexto(const QTableWidget* g, int primeiraLinha = 0)
{
    QStringList l;
    for (int r = primeiraLinha; r < g->rowCount(); ++r) {
        QStringList c;
        for (int k = 0; k < g->columnCount(); ++k)
            c << (g->item(r, k) ? g->item(r, k)->text() : QString());
        l << c.join(u'|');
    }
    return l;
}

// Takes seller 001 through the whole cycle: refusals, processing, three printings, payment, and a
// second processing that deducts it. It then narrows the period and changes to seller 002 to see
// which labels keep their figures and which are reset.
TEST_F(TelasComissaoTest, SellerCommissionProcessedPrintedPaidAndDeducted)
{
    vendedorComTaxas("001", "CARLA", "a = 2, b = 3, cotamensal = 3000");
    vendedorComTaxas("002", "BRUNO", "a = 5");
    // The amount is chosen for its cents: 3 percent of 100.19 is 3.0057, which tells a cut to 3.00
    // from a rounding to 3.01.
    item(Item{"001", "B", "1", "100.19", "0", "0", QDate(2026, 12, 10), "N", "00001", 1});
    item(Item{"001", "A", "2", "50.00", "0", "0", QDate(2026, 12, 10), "N", "00001", 2});
    // The return has the same document number as the sale above it, and its negative quantity and
    // total mark it as a return.
    item(Item{"001", "A", "-1", "-10.00", "0", "0", QDate(2026, 12, 10), "N", "00001", 2});
    // Dated 11 December so that BRUNO has nothing to show when the period is later reduced to the
    // 10th.
    item(Item{"002", "A", "1", "10.00", "0", "0", QDate(2026, 12, 11), "N", "00001", 3});
    documento(1, "001", "100.19", "0", "0", "100.19");
    documento(2, "001", "52.00", "2.00", "0", "50.00", QDate(2026, 12, 10));
    documento(3, "002", "10.00", "0", "0", "10.00", QDate(2026, 12, 11));
    // Neither this document, which carries 'S', nor document 3, which belongs to seller 002, may
    // appear in the listing for seller 001.
    documento(4, "001", "80.00", "0", "0", "80.00", QDate(2026, 12, 10), "S");
    // Ties a sub-account to seller 001 and none to 002; the payment finds its account through this
    // tie, and the refusal at the end of the test depends on its absence.
    subconta("00004", "COMISSAO CARLA", "001", "");

    testkit::Responder r;
    T_FrmComisInd f;
    testkit::mostrar(f);
    EXPECT_EQ(txt(f.windowTitle()), txt(QStringLiteral("TOLV.net")));
    EXPECT_EQ(txt(f.cboFilial->currentText()), txt(QStringLiteral("00001")));
    EXPECT_TRUE(f.chkRefazer->isChecked());
    EXPECT_FALSE(f.chkAbater->isChecked());

    // Printing and processing before a seller is chosen.
    testkit::clicar(f.btImprimir);
    // Printing is clicked first and processing second, and the messages are compared in that
    // order. The focus then lands on the seller box, where the user has to act.
    testkit::clicar(f.btProcessa);
    EXPECT_EQ(txt(r.texts()), txt((QStringList{QStringLiteral("Clique em processar antes !"),
                                               QStringLiteral("selecione um vendedor!")})));
    EXPECT_EQ(testkit::focado(), f.cboVendedor);
    r.clear();

    // periodo types into whatever has the focus, so the start date is focused first.
    f.txtDataI->setFocus();
    periodo("01122026", "31122026");
    EXPECT_EQ(f.txtDataI->date(), QDate(2026, 12, 1));
    EXPECT_EQ(f.txtDataF->date(), QDate(2026, 12, 31));
    ASSERT_EQ(testkit::focado(), f.cboFilial);
    testkit::tecla(Qt::Key_Return);
    ASSERT_EQ(testkit::focado(), f.cboVendedor);
    testkit::escolherComMouse(f.cboVendedor, QStringLiteral("001"));
    testkit::clicar(f.btProcessa);
    EXPECT_EQ(txt(r.texts()), txt(QStringList()));
    // Class A: 2 percent of 50.00 is 1.00, the return of 10.00 takes back 0.20, and 0.80 remains.
    // Class B: 3 percent of 100.19 is 3.0057, cut to 3.00. The return has its own columns and does
    // not reduce the 50.00.
    EXPECT_EQ(txt(gradeComoTexto(f.DBGrid1)),
              txt((QStringList{QStringLiteral("A|2.00|50.00|1.00|-10.00|-0.20|0.80|10/12/2026"),
                               QStringLiteral("B|3.00|100.19|3.00|0.00|0.00|3.00|10/12/2026")})));
    QStringList rotulos;
    for (QLabel* l :
         {f.lblMeta, f.lblDescontos, f.lblQtdDev, f.lblPercDev, f.lblDesempenho, f.lblQtdVendas, f.lblMedia,
          f.lblTotVenda, f.lblTotComissao, f.lblTotDev, f.lblTotComisDev, f.lblTotLiquido, f.lblPagos, f.lblRestante})
        rotulos << l->text();
    // The sales total adds 50.00 and 100.19 without the return, giving 150.19. Commission 4.00
    // less 0.20 gives 3.80, and with nothing paid yet the same 3.80 remains. One return against
    // two sales makes the 50.00%.
    EXPECT_EQ(txt(rotulos),
              txt((QStringList{QStringLiteral("Meta mensal R$: 3000.00"), QStringLiteral("Desconto R$: 0.00"),
                               QStringLiteral("1"), QStringLiteral("50.00%"), QStringLiteral("Desempenho(%): 5.01"),
                               QStringLiteral("2"), QStringLiteral("Média itens : 1"), QStringLiteral("150.19"),
                               QStringLiteral("4.00"), QStringLiteral("-10.00"), QStringLiteral("-0.20"),
                               QStringLiteral("3.80"), QStringLiteral("0.00"), QStringLiteral("3.80")})));

    // Both reports and the documents.
    std::vector<QStringList> analitico, sintetico, documentos;
    QString titulo;
    // "Yes" to the question gives the detailed report and "No", further down, the short one. The
    // answer and the page keeper are both registered before the click, as printing first asks and
    // then opens the preview.
    r.answer(true);
    guardarPaginas(r, analitico, &titulo);
    testkit::clicar(f.btImprimir);
    EXPECT_EQ(txt(titulo), txt(QStringLiteral("Comissão de vendedores")));
    r.answer(false);
    guardarPaginas(r, sintetico);
    testkit::clicar(f.btImprimir);
    // The document listing asks nothing, so only its preview needs a handler.
    guardarPaginas(r, documentos, &titulo);
    testkit::clicar(f.btDocumentos);
    EXPECT_EQ(txt(titulo), txt(QStringLiteral("Documentos")));
    // Two questions for three printings, which confirms that the document listing did not ask.
    EXPECT_EQ(txt(r.texts()), txt((QStringList{QStringLiteral("Imprimir relatório detalhado ? "),
                                               QStringLiteral("Imprimir relatório detalhado ? ")})));
    ASSERT_EQ(analitico.size(), 1u);
    // Shares are taken from the sales total: 50.00 of 150.19 is 33.29% and 100.19 is 66.71%. The
    // amounts are those of the grid, and the last line repeats the totals of the labels.
    EXPECT_EQ(txt(analitico[0].mid(0, 22)),
              txt(QStringList{
                  QStringLiteral("CASA DAS VENDAS"),
                  QStringLiteral("COMISSÃO DE VENDEDORES INDIVIDUAL - ANALÍTICO                     Data: 14/12/2026"),
                  QStringLiteral("Vendedor:001 CARLA                                                Hora:   10:20:30"),
                  QStringLiteral("Período :01/12/2026 a 31/12/2026                                         Op.:ANA"),
                  QStringLiteral("[Qtd.Venda]: 2 [Qtd. Cupons Dev]: 1-> 50.00%   Média itens : 1"),
                  // The performance after the whole goal, a blank between them.
                  QStringLiteral("Meta mensal R$: 3000.00 Desempenho(%): 5.01"),
                  QString(80, u'='),
                  QStringLiteral("[ COMISS. ][ VENDA R$ ][  %VENDA  ][ COMISSAO R$ ] [ DEVOLUCAO  ] [(-)DESCONTOS][ "
                                 "COMISSAO LIQ.]"),
                  QString(79, u'-'),
                  QStringLiteral(" A - 2%"),
                  QString(80, u'-'),
                  QStringLiteral("              50.00    33.29%       1.00        -10.00     -0.20           0.80"),
                  QString(),
                  QStringLiteral("                                       Total da comissao(A) ==>            0.80"),
                  QString(79, u'-'),
                  QStringLiteral(" B - 3%"),
                  QString(80, u'-'),
                  QStringLiteral("             100.19    66.71%       3.00          0.00      0.00           3.00"),
                  QString(),
                  QStringLiteral("                                       Total da comissao(B) ==>            3.00"),
                  QString(79, u'-'),
                  QStringLiteral(" Totais :    150.19                4.00         -10.00     -0.20           3.80"),
              }));
    ASSERT_EQ(sintetico.size(), 1u);
    EXPECT_EQ(txt(sintetico[0].mid(8, 5)),
              txt(QStringList{
                  QString(80, u'='),
                  QStringLiteral(" A - 2%       50.00    33.29%      1.00         -10.00     -0.20           0.80"),
                  QStringLiteral(" B - 3%      100.19    66.71%      3.00           0.00      0.00           3.00"),
                  QString(79, u'-'),
                  QStringLiteral(" Totais :    150.19                4.00         -10.00     -0.20           3.80")}));
    ASSERT_EQ(documentos.size(), 1u);
    // Starts at the second line, after the company's name. The two documents add up to 100.19 +
    // 50.00 = 150.19, the same total the processing found from the items.
    EXPECT_EQ(
        txt(documentos[0].mid(1, 11)),
        txt(QStringList{
            QStringLiteral("Listagem de documentos por vendedor                             Data: 14/12/2026"),
            QStringLiteral("Período:01/12/2026 até 31/12/2026                               Hora:   10:20:30"),
            QStringLiteral("Filial 00001                                                             Op.:ANA"),
            QString(80, u'='),
            QStringLiteral("[DOC.  ][  VENDA LIQ. ] [ DATA     ] [ DESCONTOS ] [ TOTAL VENDA ] [CLASSE ][VENDEDOR]"
                           "[OPERADOR]"),
            QString(80, u'='),
            QStringLiteral("1           100.19  10/12/2026       0.00      100.19    0001   001     ANA"),
            QStringLiteral("2            50.00  10/12/2026       0.00       50.00    0001   001     ANA"),
            QStringLiteral("------------------------------------------------fim do relatório"),
            QStringLiteral("Qtd. documentos : 2"),
            QStringLiteral("Total da venda : R$150.19"),
        }));
    EXPECT_EQ(txt(linhaDe(documentos, 1, 64)),
              txt(QStringLiteral("TOLV.net - Enterprise - 1.0                                          Página: 001")));

    // The remainder handed to the withdrawal window; its posting is deducted by the next processing.
    r.clear();
    // The amount handed over is the remainder, 3.80, along with the commission account and the
    // sub-account tied to the seller.
    testkit::clicar(f.btPagar);
    ASSERT_EQ(pagamentos.size(), 1u);
    EXPECT_EQ(txt(pagamentoComoTexto(pagamentos[0])),
              txt(QStringLiteral("3.80|00009 COMISSOES|00004 COMISSAO CARLA|001")));
    // The recorder posts nothing, so the payment is written by hand as the withdrawal would leave
    // it. The next processing reads it back and 3.80 - 3.80 leaves 0.00.
    adiantamento("3.80", QDate(2026, 12, 14), "001");
    testkit::clicar(f.btProcessa);
    EXPECT_EQ(txt(f.lblPagos->text()), txt(QStringLiteral("3.80")));
    EXPECT_EQ(txt(f.lblRestante->text()), txt(QStringLiteral("0.00")));

    // A one-day period cannot give the performance: the same seller keeps the figure shown; another
    // seller never shows it.
    f.txtDataI->setFocus();
    // The 10th alone still contains all of seller 001's items, so the average is calculated again
    // while the performance keeps its former figure.
    periodo("10122026", "10122026");
    ASSERT_EQ(f.txtDataF->date(), QDate(2026, 12, 10));
    testkit::clicar(f.btProcessa);
    EXPECT_EQ(txt(f.lblMedia->text()), txt(QStringLiteral("Média itens : 1")));
    EXPECT_EQ(txt(f.lblDesempenho->text()), txt(QStringLiteral("Desempenho(%): 5.01")));
    testkit::clicarEm(f.cboVendedor);
    testkit::escolherComMouse(f.cboVendedor, QStringLiteral("002"));
    // Seller 002 sold on the 11th only, so no sale falls in the period. The labels go back to
    // their captions without a figure instead of showing those of seller 001.
    testkit::clicar(f.btProcessa);
    EXPECT_EQ(txt(f.lblQtdVendas->text()), txt(QStringLiteral("0")));
    EXPECT_EQ(txt(f.lblPercDev->text()), txt(QStringLiteral("0 %")));
    EXPECT_EQ(txt(f.lblMedia->text()), txt(QStringLiteral("Média itens:")));
    EXPECT_EQ(txt(f.lblDesempenho->text()), txt(QStringLiteral("Desempenho (%):")));

    // Another seller without a commission sub-account.
    r.clear();
    // Kept to prove that the refusal is a message and that no further window opens; the count of
    // recorded payments below must not grow either.
    const int dialogos = r.dialogCount();
    testkit::clicar(f.btPagar);
    EXPECT_EQ(txt(r.texts()),
              txt(QStringList{QStringLiteral("Não existe nenhuma sub-conta com vendedor associado !")}));
    EXPECT_EQ(r.dialogCount(), dialogos);
    EXPECT_EQ(pagamentos.size(), 1u);
}

// Builds a report just long enough for the last seller's section to be cut by the end of the page,
// and checks the lines on both sides of the cut.
TEST_F(TelasComissaoTest, GeneralReportRepeatsTheSellerHeaderWhenASectionCrossesThePage)
{
    const char* classes[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    // Four sellers with ten classes of 100.00 at 1 percent: each earns 10.00 on 1,000.00. With the
    // 50.00 sold without a seller, the report must end at 4,050.00 and 40.00.
    for (const char* v : {"001", "002", "003", "004"}) {
        vendedorComTaxas(v, (QStringLiteral("VENDEDOR ") + QString::fromLatin1(v)).toUtf8().constData(),
                         "a = 1, b = 1, c = 1, d = 1, e = 1, f = 1, g = 1, h = 1, i = 1, j = 1");
        for (const char* k : classes)
            item(Item{v, k, "1", "100.00"});
    }
    item(Item{"", "A", "1", "50.00"}); // sold without a seller: a section of its own that earns nothing

    testkit::Responder r;
    T_frmComisGeral f;
    testkit::mostrar(f);
    EXPECT_EQ(testkit::focado(), f.cboFilial);
    testkit::escolherComMouse(f.cboFilial, QStringLiteral("00001 Matriz"));
    // Return leaves the branch box for the start date, where periodo begins to type.
    testkit::tecla(Qt::Key_Return);
    periodo("01122026", "31122026");
    std::vector<QStringList> paginas;
    guardarPaginas(r, paginas);
    testkit::clicar(f.btImprimir);
    EXPECT_EQ(txt(r.texts()), txt(QStringList()));
    // The waiting label has to be hidden again once the report is done.
    EXPECT_TRUE(f.lblAguarde->isHidden());
    ASSERT_EQ(paginas.size(), 2u);
    // The figures shared by all classes at 1 percent: 1.00 on 100.00 with no return. Only the
    // class letter in front changes, so the expected lines below are built from it.
    const QString classe1 = QStringLiteral("          100.00      1.00           0.00      0.00           1.00");
    // The sale without a seller sorts before 001 because its code is empty, and its heading is
    // reduced to the dash that separates code and name.
    EXPECT_EQ(txt(paginas[0].mid(1, 14)),
              txt(QStringList{
                  QStringLiteral("COMISSÃO DE VENDEDORES GERAL                                    Data: 14/12/2026"),
                  QStringLiteral("Período :01/12/2026 a 31/12/2026                                Hora:   10:20:30"),
                  QStringLiteral("Filial:00001 Operador :ANA"),
                  QString(80, u'='),
                  QStringLiteral("[VENDEDOR ][ COMISSAO ][  VENDA   ][ COMISSAO R$ ] [ DEVOLUCAO  ] [(-)DESCONTOS][ "
                                 "COMISSAO LIQ.]"),
                  QString(79, u'-'),
                  QStringLiteral(" -"),
                  QString(79, u'-'),
                  QStringLiteral("         A 0%           50.00      0.00           0.00      0.00           0.00"),
                  QStringLiteral("                        50.00      0.00           0.00      0.00           0.00"),
                  QString(79, u'-'),
                  QStringLiteral(" 001-VENDEDOR 001"),
                  QString(79, u'-'),
                  QStringLiteral("         A 1%") + classe1,
              }));
    // Each seller takes 14 lines: the name, a rule, ten classes, the subtotal and a rule. The
    // names therefore fall on indexes 12, 26, 40 and 54, and seller 004 has room for classes A to
    // D, at 56 to 59, before the continuation mark at 60.
    EXPECT_EQ(txt(paginas[0].mid(51, 13)),
              txt(QStringList{
                  QStringLiteral("         J 1%") + classe1,
                  QStringLiteral("                     1,000.00     10.00           0.00      0.00          10.00"),
                  QString(79, u'-'),
                  QStringLiteral(" 004-VENDEDOR 004"),
                  QString(79, u'-'),
                  QStringLiteral("         A 1%") + classe1,
                  QStringLiteral("         B 1%") + classe1,
                  QStringLiteral("         C 1%") + classe1,
                  QStringLiteral("         D 1%") + classe1,
                  QStringLiteral("                                                           Continua..."),
                  QString(),
                  QString(80, u'='),
                  QStringLiteral("TOLV.net - Enterprise - 1.0                                          Página: 001"),
              }));
    // The section goes on under a repeated header, its subtotal after its last class.
    EXPECT_EQ(txt(paginas[1].mid(6, 12)),
              txt(QStringList{
                  QString(79, u'-'),
                  QStringLiteral(" 004-VENDEDOR 004"),
                  QString(79, u'-'),
                  QStringLiteral("         E 1%") + classe1,
                  QStringLiteral("         F 1%") + classe1,
                  QStringLiteral("         G 1%") + classe1,
                  QStringLiteral("         H 1%") + classe1,
                  QStringLiteral("         I 1%") + classe1,
                  QStringLiteral("         J 1%") + classe1,
                  QStringLiteral("                     1,000.00     10.00           0.00      0.00          10.00"),
                  QString(79, u'-'),
                  QStringLiteral(" Totais=>            4,050.00     40.00           0.00      0.00          40.00"),
              }));
    EXPECT_EQ(txt(linhaDe(paginas, 2, 64).right(11)), txt(QStringLiteral("Página: 002")));
}

// Moves from refusal to refusal, supplying one missing choice at a time, then processes with cash
// left out, prints and pays what remains after an advance.
TEST_F(TelasComissaoTest, CommissionByPaymentTypeRefusesWhatIsMissingThenProcessesPrintsAndPays)
{
    vendedorComTaxas("001", "CARLA", "dinheiro = 1, cheque = 2, cartao = 3, devolucaovenda = 10");
    for (const Pagamento& p : {Pagamento{"001", "DH", "Venda", "100.00"}, Pagamento{"001", "CH", "Venda", "200.00"},
                               Pagamento{"001", "CA", "Venda", "300.00"}})
        pagamento(p);
    // The returned item supplies the Devolução row, at the seller's rate of 10 percent; the other
    // rows come from the payments above.
    item(Item{"001", "A", "-1", "-20.00"});
    adiantamento("3.00", QDate(2026, 12, 5), "001");
    subconta("00004", "COMISSAO CARLA", "001", "");

    testkit::Responder r;
    T_frmComissIndValor f;
    testkit::mostrar(f);
    // Both buttons are tried while no branch is chosen. Their messages differ by a blank before
    // the exclamation mark, so the comparison also tells which button spoke first.
    testkit::clicar(f.btProcessa);
    testkit::clicar(f.btImprimir);
    EXPECT_EQ(txt(r.texts()),
              txt((QStringList{QStringLiteral("Selecione uma filial !"), QStringLiteral("Selecione uma filial!")})));
    EXPECT_EQ(testkit::focado(), f.cbofilial);
    r.clear();
    testkit::escolherComMouse(f.cbofilial, QStringLiteral("00001"));
    testkit::tecla(Qt::Key_Return);
    ASSERT_EQ(testkit::focado(), f.cboVend);
    // With the branch chosen, the same two buttons now ask for the seller, again with texts that
    // differ by one blank.
    testkit::clicar(f.btProcessa);
    testkit::clicar(f.btImprimir);
    EXPECT_EQ(txt(r.texts()),
              txt((QStringList{QStringLiteral("Selecione um vendedor!"), QStringLiteral("Selecione um vendedor !")})));
    r.clear();
    // "Todos" pays nobody.
    testkit::escolherComMouse(f.cboVend, QStringLiteral("Todos"));
    testkit::clicar(f.btPagar);
    EXPECT_EQ(txt(r.texts()),
              txt(QStringList{QStringLiteral("Não existe nenhuma sub-conta com vendedor associado !")}));
    r.clear();

    testkit::escolherComMouse(f.cboVend, QStringLiteral("001"));
    testkit::tecla(Qt::Key_Return);
    periodo("01122026", "31122026");
    // The click changes the state of the cash box, after which the 100.00 paid in cash no longer
    // counts: the Dinheiro row below shows 0.00.
    testkit::clicar(f.chkDinheiro);
    testkit::clicar(f.btProcessa);
    EXPECT_EQ(txt(r.texts()), txt(QStringList()));
    // Cheque: 2 percent of 200.00 is 4.00. Cartão: 3 percent of 300.00 is 9.00. Devolução: 10
    // percent of -20.00 is -2.00. The totals are 200 + 300 - 20 = 480.00 and 4 + 9 - 2 = 11.00.
    EXPECT_EQ(txt(gradeComoTexto(f.Grid)),
              txt((QStringList{QStringLiteral("|VALORES R$|COMISSÃO R$"), QStringLiteral("Dinheiro R$:|0.00|0.00"),
                               QStringLiteral("Cheque R$:|200.00|4.00"), QStringLiteral("Cartão R$:|300.00|9.00"),
                               QStringLiteral("Crediário R$:|0.00|0.00"), QStringLiteral("Recebimento:|0.00|0.00"),
                               QStringLiteral("Financeira R$:|0.00|0.00"), QStringLiteral("Devolução R$:|-20.00|-2.00"),
                               QStringLiteral("TOTAIS R$:|480.00|11.00")})));
    // The advance of 5 December lies inside the period, so 11.00 - 3.00 leaves 8.00 to pay.
    EXPECT_EQ(txt(f.lblPagos->text()), txt(QStringLiteral("3.00")));
    EXPECT_EQ(txt(f.lblRestante->text()), txt(QStringLiteral("8.00")));

    std::vector<QStringList> paginas;
    guardarPaginas(r, paginas);
    testkit::clicar(f.btImprimir);
    ASSERT_EQ(paginas.size(), 1u);
    // The paper has no line for Dinheiro or Recebimento, although the grid shows both; the totals
    // agree with the grid.
    EXPECT_EQ(txt(paginas[0].mid(1, 16)),
              txt(QStringList{
                  QStringLiteral("COMISSÃO DE VENDEDORES - POR VALORES                            Data: 14/12/2026"),
                  QStringLiteral("Período :01/12/2026 a 31/12/2026                                Hora:   10:20:30"),
                  QStringLiteral("Vendedor: 001 CARLA                                                     Op.: ANA"),
                  QStringLiteral("Filial: 00001"),
                  QString(80, u'='),
                  QString(),
                  QStringLiteral("[ TIPO DE VALOR             ][   VALOR   ][ COMISSÃO ]"),
                  QString(80, u'-'),
                  QStringLiteral("  Cheque   :                     200.00        4.00"),
                  QStringLiteral("  Cartão   :                     300.00        9.00"),
                  QStringLiteral("  Crediário:                       0.00        0.00"),
                  QStringLiteral("  Financeira: (-)                  0.00        0.00"),
                  QStringLiteral("  Devolução: (-)                 -20.00       -2.00"),
                  QString(80, u'-'),
                  QStringLiteral("  Totais :                       480.00       11.00"),
                  QString(),
              }));

    // The payment takes the remainder of 8.00, not the full commission of 11.00.
    testkit::clicar(f.btPagar);
    ASSERT_EQ(pagamentos.size(), 1u);
    EXPECT_EQ(txt(pagamentoComoTexto(pagamentos[0])),
              txt(QStringLiteral("8.00|00009 COMISSOES|00004 COMISSAO CARLA|001")));
}

// Both sellers are called CARLA on purpose: rows must be kept apart by code, as grouping by name
// would merge them into one of 4.00.
TEST_F(TelasComissaoTest, GeneralTableByPaymentTypeAsksForAProcessingThenLists)
{
    vendedorComTaxas("001", "CARLA", "dinheiro = 1, cheque = 2, devolucaovenda = 10");
    vendedorComTaxas("002", "CARLA", "dinheiro = 2");
    for (const Pagamento& p : {Pagamento{"001", "DH", "Venda", "100.00"}, Pagamento{"001", "CH", "Venda", "200.00"},
                               Pagamento{"002", "DH", "Venda", "50.00"}})
        pagamento(p);
    item(Item{"001", "A", "-1", "-20.00"});

    testkit::Responder r;
    T_frmComissGeralVal f;
    testkit::mostrar(f);
    // No date is typed in this test. The screen opens with the first day of the month, and the
    // printed period shows that the end is the 14th, the current day of the tests.
    EXPECT_EQ(f.dataI->date(), QDate(2026, 12, 1));
    testkit::clicar(f.btImprimir);
    EXPECT_EQ(txt(r.texts()), txt(QStringList{QStringLiteral("Clique em processar antes !")}));
    r.clear();
    // Entering the branch box is enough to have 00001 selected, without choosing from the list.
    testkit::clicarEm(f.cbofilial);
    EXPECT_EQ(txt(f.cbofilial->currentText()), txt(QStringLiteral("00001")));
    testkit::clicar(f.btProcessar);
    // Read from row 1, below the titles. Seller 001 earns 1.00 in cash and 4.00 in cheques and
    // loses 2.00 for the return, so the total is 3.00; seller 002 earns 2 percent of 50.00, which
    // is 1.00. The return is shown here without a sign.
    EXPECT_EQ(txt(gradeComoTexto(f.Grid, 1)),
              txt((QStringList{QStringLiteral("CARLA|3.00|1.00|4.00|0.00|0.00|0.00|0.00|2.00"),
                               QStringLiteral("CARLA|1.00|1.00|0.00|0.00|0.00|0.00|0.00|0.00")})));
    std::vector<QStringList> paginas;
    guardarPaginas(r, paginas);
    testkit::clicar(f.btImprimir);
    EXPECT_EQ(txt(r.texts()), txt(QStringList()));
    ASSERT_EQ(paginas.size(), 1u);
    // This report is 136 columns wide instead of 80. It prints the returns with a minus, even a
    // zero as -0.00, while the total column keeps the values of the grid: 3.00 + 1.00 = 4.00.
    EXPECT_EQ(
        txt(paginas[0].mid(1, 10)),
        txt(QStringList{
            QStringLiteral("COMISSÃO DE VENDEDORES GERAL POR VALORES                             Data: 14/12/2026"),
            QStringLiteral("Período :01/12/2026 a 14/12/2026                                     Hora:   10:20:30"),
            QStringLiteral("Filial:00001 Operador :ANA"),
            QString(136, u'='),
            QStringLiteral("[ VENDEDOR         ][   TOTAL   ][  DINHEIRO ][   CHEQUE  ][   CARTAO  ][CREDIARIO]"
                           "[FINANCEIRA][RECEBIMENTO][DEVOLUCAO]"),
            QStringLiteral(" CARLA                      3.00         1.00         4.00         0.00       0.00"
                           "        0.00         0.00       -2.00"),
            QStringLiteral(" CARLA                      1.00         1.00         0.00         0.00       0.00"
                           "        0.00         0.00       -0.00"),
            QString(136, u'-'),
            QStringLiteral(" Totais=>                   4.00         2.00         4.00         0.00       0.00"
                           "        0.00                    -2.00"),
            QString(),
        }));
}

// Follows one collector through refusal, processing, the listing by customer, the payment and a
// second processing that deducts part of the commission.
TEST_F(TelasComissaoTest, CollectorsCommissionListsCustomersAndPaysTheCollector)
{
    Connection& c = testkit::db();
    // Three different rates, 10 for capital, 20 for interest and 50 for charges, so that a rate
    // applied to the wrong amount changes the result.
    c.exec(QStringLiteral("insert into cobradores (codigo, nome, taxacapital, taxajuros, taxaencargos) values"
                          " ('1', 'PAULO', 10, 20, 50)"));
    // In the first payment 5.00 and 8.00 give an interest of -3.00, and in the second it is 10.00,
    // so the interest total is 7.00. A negative interest raises the capital of that customer.
    for (const Pagamento& p : {
             Pagamento{"", "DH", "Recebimento", "100.00", QDate(2026, 12, 10), "00001", "1", "5.00", "8.00", "2.00", 10,
                       "ANA MARIA", 501},
             Pagamento{"", "DH", "Recebimento", "50.00", QDate(2026, 12, 11), "00001", "1", "10.00", "0", "0", 11,
                       "JOSE", 502},
         })
        pagamento(p);
    // Tied to the collector through the last argument, with the seller left empty; the sellers'
    // tests fill them the other way round.
    subconta("00006", "COMISSAO PAULO", "", "1");

    testkit::Responder r;
    T_frmComissCob f;
    testkit::mostrar(f);
    testkit::clicar(f.btProcessa);
    EXPECT_EQ(txt(r.texts()), txt(QStringList{QStringLiteral("Selecione um cobrador !")}));
    r.clear();
    // Getting the focus fills the list of collectors, so it has to come before the choice.
    f.cboCobrador->setFocus();
    testkit::escolherComMouse(f.cboCobrador, QStringLiteral("Todos"));
    EXPECT_FALSE(f.Chkopcao->isEnabled());
    testkit::escolherComMouse(f.cboCobrador, QStringLiteral("1-PAULO"));
    EXPECT_TRUE(f.Chkopcao->isEnabled());
    testkit::clicar(f.Chkopcao);
    f.dataI->setFocus();
    periodo("01122026", "31122026");
    testkit::clicar(f.btProcessa);
    // Capital is what was received less the interest: 150.00 - 7.00 = 143.00. The commissions are
    // 10 percent of 143.00, 20 percent of 7.00 and 50 percent of 2.00, that is 14.30 + 1.40 + 1.00
    // = 16.70.
    EXPECT_EQ(txt(gradeComoTexto(f.Grid, 1)),
              txt((QStringList{QStringLiteral("Total Recebido R$:|150.00"), QStringLiteral("Capital R$:|143.00"),
                               QStringLiteral("Total Juros R$:|7.00"), QStringLiteral("Total Encargos R$:|2.00"),
                               QStringLiteral("Comissão Capital:|14.30"), QStringLiteral("Comissão Juros:|1.40"),
                               QStringLiteral("Comissão Encargos:|1.00"), QStringLiteral("Comissão Líquida R$:|16.70"),
                               QStringLiteral("|")})));
    EXPECT_EQ(txt(f.lblRestante->text()), txt(QStringLiteral("16.70")));

    // With the option checked the listing has a line per customer. ANA MARIA: capital 103.00 earns
    // 10.30, interest of -3.00 takes 0.60 and charges of 2.00 add 1.00, giving 10.70. JOSE:
    // capital 40.00 earns 4.00 and interest of 10.00 adds 2.00, giving 6.00. Together they make
    // the 16.70 of the grid.
    std::vector<QStringList> paginas;
    guardarPaginas(r, paginas);
    testkit::clicar(f.btImprimir);
    ASSERT_EQ(paginas.size(), 1u);
    // The body in compressed type: the text dump keeps one character per column, so a figure's
    // field overlaps the next one's start there.
    EXPECT_EQ(txt(paginas[0].mid(1, 18)),
              txt(QStringList{
                  QStringLiteral("COMISSÃO DE COBRADORES                                          Data: 14/12/2026"),
                  QStringLiteral("Período :01/12/2026 a 31/12/2026                                Hora:   10:20:30"),
                  QStringLiteral("Cobrador : 1-PAULO                                                      Op.: ANA"),
                  QStringLiteral("Filial: 00001"),
                  QString(80, u'='),
                  QString(),
                  QStringLiteral(
                      "[Cliente                                        ][ Doc ]  [Capital]    [Juros]    [Com.Cap] "
                      "[Com.Juros][Com.Enc] [Liq.Comis]"),
                  QString(80, u'='),
                  QString(),
                  QStringLiteral(" ANA MARIA                   501    100     -3     10.     -0.60      1     10.70"),
                  QStringLiteral(" JOSE                        502     50     10      4.      2.00      0      6.00"),
                  QString(80, u'='),
                  QStringLiteral(" Total Recebido R$:       150.00"),
                  QStringLiteral(" Total Capital R$:        143.00       Com.Capita     14.30"),
                  QStringLiteral(" Total Juros R$:            7.00       Com.Juros       1.40"),
                  QStringLiteral(" Total Encargos R$:         2.00       Com.Encar       1.00"),
                  QString(),
                  QStringLiteral(" Comissão Líquida R$:      16.70"),
              }));

    testkit::clicar(f.btPagar);
    ASSERT_EQ(pagamentos.size(), 1u);
    // The last field is empty because a collector and not a seller is being paid.
    EXPECT_EQ(txt(pagamentoComoTexto(pagamentos[0])),
              txt(QStringLiteral("16.70|00009 COMISSOES|00006 COMISSAO PAULO|")));
    // Part of the commission is posted to collector 1, so the next processing must leave 16.70 -
    // 6.70 = 10.00.
    adiantamento("6.70", QDate(2026, 12, 14), "", "1");
    testkit::clicar(f.btProcessa);
    EXPECT_EQ(txt(f.lblPagos->text()), txt(QStringLiteral("6.70")));
    EXPECT_EQ(txt(f.lblRestante->text()), txt(QStringLiteral("10.00")));
}

// Processes one collector, changes the selection to all and prints at once, to prove that the
// listing is calculated from what the screen shows at that moment.
TEST_F(TelasComissaoTest, CollectorsListingPrintsTheSelectionOnTheScreenNotAnEarlierProcessing)
{
    testkit::db().exec(QStringLiteral("insert into cobradores (codigo, nome, taxacapital, taxajuros, taxaencargos)"
                                      " values ('1', 'PAULO', 10, 20, 50), ('2', 'RITA', 1, 1, 1)"));
    // RITA received 30.00 without interest or charges, so at 1 percent she earns 0.30, an amount
    // easy to tell from PAULO's 16.70.
    for (const Pagamento& p : {
             Pagamento{"", "DH", "Recebimento", "100.00", QDate(2026, 12, 10), "00001", "1", "5.00", "8.00", "2.00", 10,
                       "ANA MARIA", 501},
             Pagamento{"", "DH", "Recebimento", "50.00", QDate(2026, 12, 11), "00001", "1", "10.00", "0", "0", 11,
                       "JOSE", 502},
             Pagamento{"", "DH", "Recebimento", "30.00", QDate(2026, 12, 11), "00001", "2", "0", "0", "0", 12, "LIA",
                       503},
         })
        pagamento(p);

    testkit::Responder r;
    T_frmComissCob f;
    testkit::mostrar(f);
    f.cboCobradorEnter(); // the list the box's entry fills
    // findText returns -1 when the text is absent, which would clear the selection, so the list
    // must have been filled first.
    f.cboCobrador->setCurrentIndex(f.cboCobrador->findText(QStringLiteral("1-PAULO")));
    testkit::clicar(f.Chkopcao);
    f.dataI->setDate(QDate(2026, 12, 1));
    f.dataf->setDate(QDate(2026, 12, 31));
    testkit::clicar(f.btProcessa);
    // The figure of PAULO alone, which must not survive into the listing of all collectors.
    EXPECT_EQ(txt(f.lblRestante->text()), txt(QStringLiteral("16.70")));

    // Printed for "Todos" without a new processing: one line per collector, the totals of both,
    // never PAULO's customers under collector names.
    f.cboCobrador->setCurrentIndex(f.cboCobrador->findText(QStringLiteral("Todos")));
    EXPECT_FALSE(f.Chkopcao->isChecked());
    std::vector<QStringList> paginas;
    guardarPaginas(r, paginas);
    testkit::clicar(f.btImprimir);
    ASSERT_EQ(paginas.size(), 1u);
    // 16 characters of selection, 56 blanks and 8 of operator make the full width of 80.
    EXPECT_EQ(txt(linhaDe(paginas, 1, 4)),
              txt(QStringLiteral("Cobrador : Todos") + QString(56, u' ') + QStringLiteral("Op.: ANA")));
    // Only the two ends of the line are compared: the collector's name and the net commission.
    EXPECT_TRUE(linhaDe(paginas, 1, 11).startsWith(QStringLiteral(" PAULO ")));
    EXPECT_TRUE(linhaDe(paginas, 1, 11).endsWith(QStringLiteral("16.70")));
    EXPECT_TRUE(linhaDe(paginas, 1, 12).startsWith(QStringLiteral(" RITA ")));
    EXPECT_TRUE(linhaDe(paginas, 1, 12).endsWith(QStringLiteral("0.30")));
    // The closing rule comes directly after RITA, so there are exactly two collector lines and no
    // customer among them.
    EXPECT_EQ(txt(linhaDe(paginas, 1, 13)), txt(QString(80, u'=')));
    // Both collectors together: 16.70 + 0.30 = 17.00.
    EXPECT_EQ(txt(linhaDe(paginas, 1, 19)), txt(QStringLiteral(" Comissão Líquida R$:      17.00")));
    // Printing also refreshes the screen, so the remainder shown agrees with the paper and no
    // longer with the earlier processing.
    EXPECT_EQ(txt(f.lblRestante->text()), txt(QStringLiteral("17.00")));
}

} // namespace
