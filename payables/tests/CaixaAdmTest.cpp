// The administrative cash: the seven sums and the balance of an operator's period, the printed summary,
// and the pending items with marks per workstation; the window and the pending items driven by clicks.

#include "payables/CaixaAdm.h"
#include "payables/Servicos.h"
#include "payables/screens/T_frmCaixaAdm.h"
#include "payables/screens/T_frmpendencias.h"
#include "payables/tests/PagarFixture.h"
#include "platform/report/TextReport.h"
#include "platform/testkit/Usuario.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace pagartest;

namespace {

// Every movement is entered twice, on the working date and in February, so a one-day period must
// leave half out and a longer one must double the sums. Rows of BIA, and an expense without an
// administrative operator, check that ANA's figures take in nothing else. The first test calls the
// sums directly, the second reads them in the window and its printed summary, and the last two
// deal with the pending items and their marks.
class CaixaAdmTest : public PagarTest {
protected:
    void SetUp() override
    {
        PagarTest::SetUp();
        testkit::clearTables({"dbcheques", "dbcartoes", "dbpagamentos", "movcontasbanco", "pendencias"});
        auto& c = testkit::db();
        const QString d = QStringLiteral("'2026-03-10'");
        const QString fora = QStringLiteral("'2026-02-01'");
        for (const QString& data : {d, fora}) {
            c.exec(
                QStringLiteral("insert into dbcheques (valor, data, operador) values (1000, %1, 'ANA'), (7, %1, 'BIA')")
                    .arg(data));
            c.exec(QStringLiteral("insert into dbcartoes (valor, data, operador) values (500, %1, 'ANA')").arg(data));
            // Both expenses have operador CX1, so OpCxAdm decides whose they are. The row of 99
            // has it blank and must not be counted.
            c.exec(QStringLiteral("insert into movdespesas (valor, data, OpCxAdm, operador) values (200, %1, 'ANA',"
                                  " 'CX1'), (99, %1, ' ', 'CX1')")
                       .arg(data));
            c.exec(
                QStringLiteral("insert into dbpagamentos (valor, data, operador) values (300, %1, 'ANA')").arg(data));
            c.exec(QStringLiteral("insert into movcontasbanco (valorcredito, valordebito, data, operador) values"
                                  " (100, 0, %1, 'ANA'), (0, 30, %1, 'ANA')")
                       .arg(data));
        }
        // Each operator has one open item and one resolved on the working date. The amounts all
        // differ, so a wrong sum shows which row slipped in.
        c.exec(QStringLiteral("insert into pendencias (operador, descricao, data, setor, valor, resolvido,"
                              " dataresolucao) values ('ANA', 'Cheque devolvido', '2026-01-05', 'Cli: JOSE', 40, 'N',"
                              " null), ('ANA', 'Cheque devolvido', '2026-03-01', 'Cli: MARIA', 25, 'S', '2026-03-10'),"
                              " ('BIA', 'Cheque devolvido', '2026-03-01', 'Cli: PEDRO', 60, 'S', '2026-03-10'),"
                              " ('BIA', 'Outro', '2026-03-02', 'Cli: LUIZ', 15, 'N', null)"));
    }
};

TEST_F(CaixaAdmTest, SomasESaldoDoPeriodoDoOperador)
{
    // The same date serves as start and end, and that day's movements count, so both ends are
    // inclusive.
    const auto s = payables::somarCaixaAdm(testkit::db(), QStringLiteral("ANA"), glb_data, glb_data);
    EXPECT_EQ(s.cheques, moeda("1000"));
    EXPECT_EQ(s.cartoes, moeda("500"));
    EXPECT_EQ(s.caixas, moeda("200"));
    EXPECT_EQ(s.cp, moeda("300"));
    EXPECT_EQ(s.creditosBanco, moeda("100"));
    EXPECT_EQ(s.debitosBanco, moeda("30"));
    // The open item dates from January and is counted all the same: the period doesn't limit open
    // items. Neither this figure nor the resolved 25 enters the balance.
    EXPECT_EQ(s.pendencias, moeda("40"));
    EXPECT_EQ(s.pendenciasq, moeda("25"));
    // The 70 is the bank's credits less its debits, 100 - 30. Money credited to the bank has left
    // the cash, so it lowers the balance.
    EXPECT_EQ(s.saldo(), moeda("1330")); // 1000 + 500 + 200 - (300 + 70)
    // An operator without movements gets zero, not an error.
    EXPECT_EQ(payables::somarCaixaAdm(testkit::db(), QStringLiteral("ZE"), glb_data, glb_data).saldo(), Currency());
}

TEST_F(CaixaAdmTest, JanelaMostraAsSomasEImprimeOResumo)
{
    testkit::Responder resp;
    T_frmCaixaAdm f;
    testkit::mostrar(f);
    EXPECT_EQ(f.CrCH->text(), QStringLiteral("1.000,00"));
    // The sides are crossed on purpose to a reader of the bank's columns: the bank's credits of
    // 100 are a debit of the cash, and its debits of 30 a credit.
    EXPECT_EQ(f.DbBanc->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f.CrBanc->text(), QStringLiteral("30,00"));
    EXPECT_EQ(f.txtSaldo->text(), QStringLiteral("1.330,00"));
    // A longer period, searched again.
    f.DateEdit1->setFocus();
    // The final date stays on 10/03, so the period now reaches both sets of rows and every sum
    // doubles. The figures are read after the search button is clicked.
    f.DateEdit1->setDate(QDate(2026, 2, 1));
    testkit::clicar(f.SpeedButton12);
    EXPECT_EQ(f.CrCH->text(), QStringLiteral("2.000,00"));
    EXPECT_EQ(f.txtSaldo->text(), QStringLiteral("2.660,00"));
    // Without the bank right, the bank buttons are refused (when the bank screens are installed).
    if (f.SpeedButton5->isEnabled()) {
        testkit::clicar(f.SpeedButton5);
        EXPECT_EQ(resp.lastText(), QStringLiteral("Acesso negado!"));
    }

    report::TextReport rel;
    // Prints into a report made here, so the lines can be checked without going through a preview
    // window.
    f.imprimir(rel);
    const QStringList l = rel.pageLines(1);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("Relatório do Caixa Administrativo")));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("Período: 01/02/2026 até 10/03/2026")));
    EXPECT_TRUE(l[2].endsWith(QStringLiteral("Operador.  : ANA")));
    EXPECT_EQ(l[6], QStringLiteral("CHEQUES.........: R$2.000,00            CONTAS A PAGAR......: R$600,00"));
    EXPECT_EQ(l[7], QStringLiteral("CARTÕES.........: R$1.000,00            CONTAS BANCÁRIAS(cr): R$200,00"));
    // This line writes 2,660.00 with a comma for thousands, while the lines above write
    // R$2.000,00. The two formats are part of the expected text.
    EXPECT_EQ(l[14], QStringLiteral("  Saldo :      2,660.00"));
    EXPECT_TRUE(l[63].endsWith(QStringLiteral("Página: 001")));
}

TEST_F(CaixaAdmTest, MarcasDePendenciasPorEstacao)
{
    auto& c = testkit::db();
    // A second connection to the same database plays another workstation, as marks are kept by IP
    // address and must be independent of each other.
    Connection outra(QStringLiteral("outra"));
    outra.setSettings(testkit::databaseSettings());
    const DataSet abertas = payables::listarPendencias(c, payables::ListaPendencias::Abertas);
    ASSERT_EQ(abertas.recordCount(), 2);
    // The ids are taken from the list instead of being assumed. The first open item is ANA's 40
    // and the second BIA's 15, which the totals below rely on.
    const qint64 a = abertas.field(0, QStringLiteral("Id_inc")).asInteger();
    const qint64 b = abertas.field(1, QStringLiteral("Id_inc")).asInteger();
    EXPECT_TRUE(payables::alternarMarcaPendencia(c, a, QStringLiteral("10.0.0.1")));
    EXPECT_TRUE(payables::alternarMarcaPendencia(outra, b, QStringLiteral("10.0.0.2")));
    EXPECT_EQ(payables::totalMarcadoPendencias(c, QStringLiteral("10.0.0.1")), moeda("40"));
    EXPECT_EQ(payables::totalMarcadoPendencias(outra, QStringLiteral("10.0.0.2")), moeda("15"));
    // Clearing is limited to the address given, so the other workstation's mark must survive.
    payables::limparMarcasPendencias(c, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(linhas(QStringLiteral("select marcado, ip from pendencias where marcado = 'X'")),
              QStringList{QStringLiteral("X 10.0.0.2")});
    EXPECT_EQ(payables::somarPendencias(c, payables::ListaPendencias::ResolvidasHoje), Currency());
}

TEST_F(CaixaAdmTest, PendenciasAbertasMarcadasComCliquesESair)
{
    testkit::Responder resp;
    T_frmCaixaAdm f;
    testkit::mostrar(f);
    EXPECT_EQ(f.CrPend->text(), QStringLiteral("40,00"));
    QString total, marcado;
    int linhasVistas = 0;
    // The handler is registered before the click because the pending items open as a modal dialog:
    // everything in it runs inside the click on SpeedButton7, and the results are carried out in
    // the captured variables.
    resp.onDialog([&](QDialog& d) {
        auto& p = static_cast<T_frmpendencias&>(d);
        testkit::mostrar(p);
        linhasVistas = p.linhas().recordCount();
        total = p.lblvalor->text();
        // Row 1 is BIA's item of 15. visualRect() gives viewport coordinates, so the click goes to
        // the viewport and not to the grid itself.
        const QRect r = p.DBGrid1->visualRect(p.DBGrid1->model()->index(1, T_frmpendencias::ColMarca));
        QTest::mouseClick(p.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
        // Read before the exit button is pressed, since leaving the window clears the marks.
        marcado = p.lblmarcado->text();
        testkit::clicar(p.BitBtn1);
        return p.result();
    });
    testkit::clicar(f.SpeedButton7);
    EXPECT_EQ(linhasVistas, 2); // every operator's open items
    // 40 + 15, while the cash window showed ANA's 40 alone.
    EXPECT_EQ(total, QStringLiteral("55,00"));
    EXPECT_EQ(marcado, QStringLiteral("15,00"));
    // The item was marked a moment ago, so a count of zero shows that leaving the window removed
    // the mark from the database.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from pendencias where marcado = 'X'")), 0);
}

} // namespace
