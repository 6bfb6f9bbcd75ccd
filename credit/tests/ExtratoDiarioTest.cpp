// The daily receivables statement: the open instalments of the branch in the period (both limits,
// paid ones left out, a part-paid one at its open amount), in due-date and name order with a total per
// day and the period's total equal to the printed column; a long day continues on a new page with the
// head repeated and the footer on the page left behind; the window without the right refuses.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "credit/ExtratoDiario.h"
#include "credit/screens/ImpressaoExtratoDiario.h"
#include "credit/screens/T_frmExtratoDiarioContasRec.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/TextReport.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace extrato_diario_test {

using namespace testkit;

// Checks the daily receivables statement at two levels against rows written to the test database.
// The first two tests hand the result of extratoDiario to imprimirExtratoDiario and read the
// TextReport back page by page, comparing text and line positions. The last one drives the window
// by mouse and catches the preview dialog to read what was printed. SetUp reseeds four tables
// before each test, so the expected documents and totals depend on its rows. The period is given
// twice, to the query and in cabecalho(), and both must agree.
class ExtratoDiarioTest : public ::testing::Test {
public:
    void SetUp() override
    {
        testkit::clearTables({"crmovclientes", "clientes", "filiais", "senhas"});
        c.exec(QStringLiteral("insert into clientes (codigo, nome) values (7, 'MARIA'), (8, 'BRUNO')"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values "
                              "('00001', 'MATRIZ', 'LOJA MODELO'), ('00002', 'FILIAL', 'LOJA DOIS')"));
        parcela(7, "MARIA", "2026-05-04", 10, "100", "2", "0");
        parcela(8, "BRUNO", "2026-05-04", 11, "50", "0", "0");
        // An open amount of zero is what makes this row paid: no argument or column marks it
        // otherwise.
        parcela(8, "BRUNO", "2026-05-04", 12, "0", "0", "0");         // paid
        // Expected to print as 50.00: neither the original 80 nor the accumulated 5 enters the
        // total, whereas the 2 of vrjuros on document 10 does (100 + 2 = 102.00).
        parcela(7, "MARIA", "2026-05-07", 13, "50", "0", "5", "80");   // part paid, carried interest
        parcela(7, "MARIA", "2026-05-03", 14, "9", "0", "0");          // before the period
        parcela(7, "MARIA", "2026-05-08", 15, "9", "0", "0");          // after it
        // The original amount has to be spelled out here because the branch argument comes after
        // it.
        parcela(7, "MARIA", "2026-05-04", 16, "9", "0", "0", "9", "00002"); // another branch
    }
    // Inserts one instalment, with the purchase date fixed at 2026-04-01, the date in every
    // expected row. A null valor falls back to atual, meaning nothing has been paid yet; pass it
    // to make a part-paid instalment.
    void parcela(int codigo, const char* nome, const char* venc, int doc, const char* atual, const char* juros,
                 const char* acumulado, const char* valor = nullptr, const char* filial = "00001")
    {
        c.exec(QStringLiteral("insert into crmovclientes (codigo, nome, codigofilial, documento, datacompra, vencimento, "
                              "valor, valoratual, vrjuros, jurosacumulado) values (:c, :n, :f, :d, '2026-04-01', :v, "
                              ":valor, :a, :j, :ac)"),
               {{QStringLiteral("c"), codigo},
                {QStringLiteral("n"), QString::fromLatin1(nome)},
                {QStringLiteral("f"), QString::fromLatin1(filial)},
                {QStringLiteral("d"), doc},
                {QStringLiteral("v"), QString::fromLatin1(venc)},
                {QStringLiteral("valor"), QString::fromLatin1(valor ? valor : atual)},
                {QStringLiteral("a"), QString::fromLatin1(atual)},
                {QStringLiteral("j"), QString::fromLatin1(juros)},
                {QStringLiteral("ac"), QString::fromLatin1(acumulado)}});
    }
    static credito::CabecalhoExtratoDiario cabecalho()
    {
        credito::CabecalhoExtratoDiario h;
        h.fantasia = QStringLiteral("LOJA MODELO");
        h.operador = QStringLiteral("ANA");
        h.filial = QStringLiteral("00001");
        h.titulo = QStringLiteral("TOLV.net");
        h.versao = QStringLiteral("1.0.0.1");
        h.inicio = QDate(2026, 5, 4);
        h.fim = QDate(2026, 5, 7);
        // Date and time are fixed rather than taken from the clock, because the first test
        // compares the printed heading character by character.
        h.hoje = QDate(2026, 5, 2);
        h.hora = QTime(9, 30, 0);
        return h;
    }
    Connection& c = testkit::db();
};

TEST_F(ExtratoDiarioTest, TotaisPorDiaEDoPeriodo)
{
    const DataSet d = credito::extratoDiario(c, QStringLiteral("00001"), QDate(2026, 5, 4), QDate(2026, 5, 7));
    report::TextReport r(80, 66);
    credito::imprimirExtratoDiario(r, d, cabecalho());
    ASSERT_EQ(r.page(), 1);
    const QStringList p = r.pageLines(1);
    // BRUNO comes before MARIA although his code is higher, so the order within a day is by name.
    // The day gives 50 + 102 = 152.00, and the period 152 + 50 = 202.00. Documents 12, 14, 15 and
    // 16 must not appear.
    EXPECT_EQ(p.mid(0, 16).join(QLatin1Char('\n')).toStdString(),
              "LOJA MODELO\n"
              "EXTRATO DE CONTAS A RECEBER DIÁRIO                              Data: 02/05/2026\n"
              "Usuário: ANA Filial:00001                                       Hora:   09:30:00\n"
              "Vencimentos no Período: 04/05/2026  até 07/05/2026\n"
              "\n"
              "================================================================================\n"
              "[CLIENTE                                                    ][ DOC.  ][ COMPRA ][  TOTAL   ]\n"
              "\n"
              " 8-BRUNO                                                11 01/04/2026     50.00\n"
              " 7-MARIA                                                10 01/04/2026    102.00\n"
              "                                       total do dia 04/05/2026           152.00\n"
              "\n"
              " 7-MARIA                                                13 01/04/2026     50.00\n"
              "                                       total do dia 07/05/2026            50.00\n"
              "--------------------------------------------------------------------------------\n"
              " Totais do período ==>                                                   202.00");
    // The footer sits at fixed indexes, 62 for the rule and 63 for the text, however few rows the
    // page has.
    EXPECT_EQ(p.at(62), QString(80, QLatin1Char('=')));
    EXPECT_TRUE(p.at(63).startsWith(QStringLiteral("TOLV.net - 1.0.0.1"))) << p.at(63).toStdString();
    EXPECT_TRUE(p.at(63).endsWith(QStringLiteral("Página: 001"))) << p.at(63).toStdString();

    // An initial date after the final one: no row, nothing printed.
    EXPECT_TRUE(credito::extratoDiario(c, QStringLiteral("00001"), QDate(2026, 5, 7), QDate(2026, 5, 4)).isEmpty());
}

// 55 instalments on one day: the 52nd goes to page 2 under the repeated head, page 1 keeps its footer,
// and the day's total and the period's follow on page 2.
TEST_F(ExtratoDiarioTest, QuebraDePagina)
{
    // Removes the SetUp instalments so that the row positions and the 550.00 come from the 55
    // below alone.
    testkit::clearTables({"crmovclientes"});
    // Documents run from 100 to 154. Date and name are equal throughout, so the positions checked
    // below rely on the rows coming out in document order.
    for (int i = 0; i < 55; ++i)
        parcela(7, "MARIA", "2026-05-05", 100 + i, "10", "0", "0");
    const DataSet d = credito::extratoDiario(c, QStringLiteral("00001"), QDate(2026, 5, 4), QDate(2026, 5, 7));
    report::TextReport r(80, 66);
    credito::imprimirExtratoDiario(r, d, cabecalho());
    // Fatal on mismatch, since page 2 is read right after.
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    // Rows start at index 8, so documents 100 to 151 fill indexes 8 to 59. The text is document
    // 151 directly followed by the date 01/04/2026: a three-digit number leaves no space between
    // the columns.
    EXPECT_TRUE(p1.at(59).contains(QStringLiteral("15101/04/2026"))) << p1.at(59).toStdString();
    EXPECT_TRUE(p1.at(60).isEmpty());
    EXPECT_TRUE(p1.at(63).endsWith(QStringLiteral("Página: 001")));
    EXPECT_EQ(p2.at(0), QStringLiteral("LOJA MODELO"));
    EXPECT_TRUE(p2.at(8).contains(QStringLiteral("15201/04/2026"))) << p2.at(8).toStdString();
    // Documents 152 to 154 take indexes 8 to 10, which puts the day's total at 11, the rule at 12
    // and the period's total at 13. The sum 55 x 10 = 550.00 includes the rows left on page 1.
    EXPECT_EQ(p2.at(11).toStdString(), "                                       total do dia 05/05/2026           550.00");
    EXPECT_TRUE(p2.at(13).endsWith(QStringLiteral("550.00")));
    EXPECT_TRUE(p2.at(63).endsWith(QStringLiteral("Página: 002")));
}

// Without relreceberanalcli the window refuses and cannot print; with it the period is proposed and the
// chosen branch's report opens in the preview.
TEST_F(ExtratoDiarioTest, JanelaComEsemDireito)
{
    definirConexao(testkit::databaseSettings());
    // These globals must be set before a window is created: the branch preselects the combo, the
    // operator matches the senhas row below and the date starts the proposed period.
    glb_filial = QStringLiteral("00001");
    glb_operador = QStringLiteral("ANA");
    glb_data = QDate(2026, 5, 4);
    c.exec(QStringLiteral("insert into senhas (operador, codigofilial, relreceberanalcli) values ('ANA', '00001', 'N')"));
    {
        // The inner scope destroys the refused window and its Responder before the second pair is
        // created.
        Responder r;
        T_frmExtratoDiarioContasRec w;
        mostrar(w);
        EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Acesso negado !")});
        EXPECT_FALSE(w.btImprimir->isEnabled());
    }
    // Needs no where clause because SetUp emptied senhas and ANA's row is the single one. The
    // change is tested on a new window.
    c.exec(QStringLiteral("update senhas set relreceberanalcli = 'S'"));
    Responder r;
    QStringList impresso;
    // Must be registered before Imprimir is clicked. It copies the page text while the dialog
    // exists; the reference cast throws if any other kind of dialog opens.
    r.onDialog([&](QDialog& d) {
        for (const QStringList& pagina : dynamic_cast<report::PreviewWindow&>(d).document().textPages)
            impresso += pagina;
        return 0;
    });
    T_frmExtratoDiarioContasRec w;
    mostrar(w);
    EXPECT_EQ(w.txtDataI->date(), QDate(2026, 5, 4));
    // Thirty days after the initial date: 4 May + 30 = 3 June.
    EXPECT_EQ(w.txtDataF->date(), QDate(2026, 6, 3));
    EXPECT_EQ(w.cboFilial->currentText(), QStringLiteral("00001 MATRIZ"));
    // Differs from glb_filial on purpose: document 16 belongs to branch 00002, so finding it shows
    // that the report follows the combo and not the global.
    escolherComMouse(w.cboFilial, QStringLiteral("00002"));
    clicar(w, QStringLiteral("Imprimir"));
    EXPECT_TRUE(impresso.join(QLatin1Char('\n')).contains(QStringLiteral("16 01/04/2026      9.00")))
        << impresso.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(impresso.join(QLatin1Char('\n')).contains(QStringLiteral("Filial:00002")));
    clicar(w, QStringLiteral("Sair"));
    EXPECT_FALSE(w.isVisible());
}

} // namespace extrato_diario_test
