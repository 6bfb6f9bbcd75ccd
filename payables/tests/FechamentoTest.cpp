// The financial closing's figures over a small shop: classes, kinds, expenses of the closing
// accounts, discounts, renegotiations and returns.

#include "payables/Fechamento.h"
#include "payables/screens/T_frmfecfinanc.h"
#include "payables/tests/PagarFixture.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace pagartest;
using payables::FiltroFechamento;

// Runs the financial closing over nine documents, three expenses and two card rows, and checks the
// result both from the calculation and through the window. SetUp seeds rows that differ in one
// respect at a time (branch, class, kind, reversal, completion, date), so a wrong condition shows
// up as a different sum. The tests take the March filter from filtro, change a few fields and
// compare the figures. The closing itself comes out as the invested capital less the deductible
// expenses less the returns.
class FechamentoTest : public PagarTest {
protected:
    void SetUp() override
    {
        PagarTest::SetUp();
        testkit::clearTables({"classe", "contdocs", "contfinanceiro", "dbcartoes"});
        auto& c = testkit::db();
        // Class A raises its documents by 10 percent and adds to the invested capital; class B
        // does neither. Code A exists in both branches, so a lookup by code alone would match two
        // rows.
        c.exec(QStringLiteral("insert into classe (codigofilial, codigo, descricao, percentual, somar) values"
                              " ('00001', 'A', 'A VISTA', 10, 'S'), ('00001', 'B', 'PRAZO', 0, 'N'),"
                              " ('00002', 'A', 'A VISTA', 0, 'S')"));
        // documento, branch, class, kind, payment, total, charges, gross, discount, costs, interest,
        // returned, reversed
        c.exec(QStringLiteral(
            "insert into contdocs (documento, codigofilial, classe, dpfinanceiro, tipopagamento, total, encargos,"
            " totalbruto, desconto, custos, vrjuros, devolucaovenda, estornado, concluido, operador, data) values"
            " (1, '00001', 'A', 'Venda', 'DH', 100, 0, 120, 5, 40, 0, 0, 'N', 'S', 'ANA', '2026-03-05'),"
            " (2, '00001', 'B', 'Crediario', 'CR', 200, 20, 220, 0, 50, 0, 0, 'N', 'S', 'ANA', '2026-03-05'),"
            " (3, '00001', 'A', 'Emprestimo X', 'CR', 50, 0, 50, 0, 0, 0, 0, 'N', 'S', 'ANA', '2026-03-06'),"
            " (4, '00001', 'A', 'Venda', 'DH', 70, 0, 70, 1, 0, 0, 0, 'S', 'S', 'ANA', '2026-03-06'),"
            " (5, '00002', 'A', 'Venda', 'DH', 40, 0, 40, 0, 0, 0, 0, 'N', 'S', 'ANA', '2026-03-06'),"
            " (6, '00001', 'A', 'Venda', 'RN', 60, 0, 60, 2, 0, 10, 3, 'N', 'S', 'ANA', '2026-03-07'),"
            " (7, '00001', 'A', 'Troca CH', 'CH', 30, 0, 30, 0, 0, 0, 0, 'N', 'S', 'BIA', '2026-03-07'),"
            " (8, '00001', 'A', 'Venda', 'DH', 999, 0, 999, 0, 0, 0, 0, 'N', 'N', 'ANA', '2026-03-07'),"
            " (9, '00001', 'A', 'Venda', 'DH', 999, 0, 999, 0, 0, 0, 0, 'N', 'S', 'ANA', '2026-04-01')"));
        // LUZ is deductible and AGUA is not. Account 1 with sub-account 1 exists in both branches,
        // and the numbers written plainly here are zero-padded in the postings below, so the match
        // has to cope with both.
        c.exec(QStringLiteral("insert into contfinanceiro (codigofilial, conta, descricao, subconta, descricaosub,"
                              " abater) values ('00001', 1, 'GERAIS', 1, 'LUZ', 'S'),"
                              " ('00001', 1, 'GERAIS', 2, 'AGUA', 'N'), ('00002', 1, 'GERAIS', 1, 'LUZ', 'S')"));
        c.exec(QStringLiteral("insert into movdespesas (codigofilial, conta, subconta, valor, data, operador) values"
                              " ('00001', '00001', '00001', 25, '2026-03-08', 'ANA'),"
                              " ('00001', '00001', '00002', 7, '2026-03-08', 'ANA'),"
                              " ('00002', '00001', '00001', 11, '2026-03-08', 'ANA')"));
        // The DV row of 4 counts as a return; the row of 100 with an empty payment type must stay
        // out.
        c.exec(QStringLiteral("insert into dbcartoes (codigofilial, valor, data, tipopagamento) values"
                              " ('00001', 4, '2026-03-09', 'DV'), ('00001', 100, '2026-03-09', '')"));
    }

    FiltroFechamento filtro(const char* filial = "00001")
    {
        FiltroFechamento f;
        f.filial = QString::fromLatin1(filial);
        f.inicio = QDate(2026, 3, 1);
        f.fim = QDate(2026, 3, 31);
        return f;
    }
};

TEST_F(FechamentoTest, FiguresOfABranch)
{
    int passos = 0;
    // The callback receives step counts to be added up. They come to 10 in total, however many
    // calls deliver them, so a progress bar of that length ends full.
    const auto r = payables::calcularFechamento(testkit::db(), filtro(), [&](int n) { passos += n; });
    EXPECT_EQ(passos, 10);
    // Documents 1 and 6 are both class A and come back grouped in one row.
    ASSERT_EQ(r.classes.recordCount(), 1);
    EXPECT_EQ(r.classes.field(0, QStringLiteral("classe")).asString(), QStringLiteral("A"));
    // documents 1 and 6: subtotal 100 x 1.10 + 60 x 1.10, gross less discount 115 + 58
    EXPECT_EQ(r.capital, moeda("176"));
    // Gross less discount is 120 - 5 = 115 and 60 - 2 = 58. The interest is this 173 less the
    // capital of 176, so it is negative here because the class percentage outweighs the markup.
    EXPECT_EQ(r.vrbruto, moeda("173"));
    EXPECT_EQ(r.juros, moeda("-3"));
    EXPECT_EQ(r.total, moeda("173"));
    EXPECT_EQ(r.custos, moeda("40"));
    EXPECT_EQ(r.capitalInv, moeda("176"));
    EXPECT_EQ(r.despesasAbater, moeda("25"));
    // Both expenses of the branch are listed, although just the 25 of LUZ is deducted.
    EXPECT_EQ(r.despesas.recordCount(), 2);
    EXPECT_EQ(r.totalDesc, moeda("6")); // documents 1, 4 (reversed too) and 7; not the renegotiation
    // The renegotiated document of 60 holds 10 of interest: 50 is the net figure and 60 the gross
    // one.
    EXPECT_EQ(r.totalReneg, moeda("50"));
    EXPECT_EQ(r.brutoReneg, moeda("60"));
    EXPECT_EQ(r.totalDev, moeda("7")); // 3 on document 6, 4 of card returns
    // 176 of invested capital - 25 of expenses - 7 of returns = 144.
    EXPECT_EQ(r.fechamento, moeda("144"));
}

TEST_F(FechamentoTest, KindCondition)
{
    struct Caso {
        const char* filial;
        bool financiamentos, emprestimos, troca;
        const char* tipo;
        const char* liquido;
    };
    // When several flags are set, the cheque exchange wins. The reported kind Emprestimo also
    // finds the stored "Emprestimo X", so the match is not on the whole text. For "Todas" with no
    // flag the kind still reads Venda, but the sum takes in the other kinds: 115 + 58 + 40 + 220 +
    // 50 + 30 = 513.
    const Caso casos[] = {
        {"00001", false, false, false, "Venda", "173"},    {"00001", true, false, false, "Crediario", "220"},
        {"00001", false, true, false, "Emprestimo", "50"}, {"00001", false, false, true, "Troca CH", "30"},
        {"00001", true, true, true, "Troca CH", "30"},     {"Todas", false, false, false, "Venda", "513"},
        {"Todas", false, false, true, "Troca CH", "30"},
    };
    for (const Caso& c : casos) {
        auto f = filtro(c.filial);
        f.financiamentos = c.financiamentos;
        f.emprestimos = c.emprestimos;
        f.trocaCheque = c.troca;
        const auto r = payables::calcularFechamento(testkit::db(), f);
        EXPECT_EQ(r.tipo, QString::fromLatin1(c.tipo));
        EXPECT_EQ(r.total, moeda(c.liquido)) << c.filial << " " << c.tipo;
    }
}

TEST_F(FechamentoTest, ClassesLimitRenegotiationsAndReturnsNotDiscounts)
{
    struct Caso {
        QStringList classes;
        const char* operador;
        const char* desc;
        const char* reneg;
        const char* dev;
        const char* despesas;
    };
    // Class B loses the renegotiation and the 3 returned on document 6, both of class A, but keeps
    // the 4 of the card returns and the full discount. For operator BIA the expenses vanish, since
    // ANA posted them, while the card returns stay.
    const Caso casos[] = {{{}, "Todos", "6", "50", "7", "25"},
                          {{QStringLiteral("B")}, "Todos", "6", "0", "4", "25"},
                          {{QStringLiteral("A"), QStringLiteral("B")}, "Todos", "6", "50", "7", "25"},
                          {{}, "BIA", "0", "0", "4", "0"}};
    for (const Caso& c : casos) {
        auto f = filtro();
        f.classes = c.classes;
        f.operador = QString::fromLatin1(c.operador);
        const auto r = payables::calcularFechamento(testkit::db(), f);
        EXPECT_EQ(r.totalDesc, moeda(c.desc)) << c.classes.join(',').toStdString() << c.operador;
        EXPECT_EQ(r.totalReneg, moeda(c.reneg)) << c.classes.join(',').toStdString() << c.operador;
        EXPECT_EQ(r.totalDev, moeda(c.dev)) << c.classes.join(',').toStdString() << c.operador;
        EXPECT_EQ(r.despesasAbater, moeda(c.despesas)) << c.classes.join(',').toStdString() << c.operador;
    }
}

TEST_F(FechamentoTest, AllBranchesCountEachPostingOnceAndClassesThatDoNotAdd)
{
    auto f = filtro("Todas");
    f.financiamentos = true;
    const auto r = payables::calcularFechamento(testkit::db(), f);
    EXPECT_EQ(r.despesasAbater, moeda("36")); // 25 of the head office + 11 of the other branch
    // Document 2 has a total of 200 that includes 20 of charges; the capital leaves the charges
    // out, 200 - 20 = 180.
    EXPECT_EQ(r.capital, moeda("180"));       // class B, percent 0
    EXPECT_EQ(r.capitalInv, moeda("0"));      // B does not add
    // Takes the branch as an argument of its own, not from the filter; six of the eight documents
    // of branch 00001 are returned.
    EXPECT_EQ(payables::documentosFechamento(testkit::db(), QStringLiteral("00001"), f.inicio, f.fim, QString())
                  .recordCount(),
              6);
}

// The closing as a person runs it: two classes ticked with the keyboard, the filter button, the
// figures on the screen, then the printout, which ends the window.
TEST_F(FechamentoTest, TheWindowRunsTheClosingOfAMonthAndPrintsIt)
{
    // The rights and the branch name are written before the window is built, so that it finds them
    // when it starts.
    testkit::db().exec(QStringLiteral("update senhas set relfecfinanceiro = 'S', relacessorelmatriz = 'S'"));
    testkit::db().exec(QStringLiteral("update filiais set fantasia = 'LOJA CENTRO' where codigofilial = '00001'"));
    testkit::Responder resp;
    resp.onDialog([](QDialog&) { return 1; }); // the preview
    T_frmfecfinanc f;
    testkit::mostrar(f);
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001"));
    // The two classes of branch 00001; class A of the other branch is not offered.
    EXPECT_EQ(f.ListaClasse->count(), 2);
    f.Data1->setFocus();
    testkit::digitar(QStringLiteral("01032026"));
    testkit::tecla(Qt::Key_Return);
    testkit::clicarEm(f.ListaClasse);
    testkit::tecla(Qt::Key_Home);
    testkit::tecla(Qt::Key_Space); // A
    testkit::tecla(Qt::Key_Down);
    testkit::tecla(Qt::Key_Space); // B
    testkit::clicarEm(f.Chkdp);    // "Somente financiamentos": Crediario
    testkit::clicar(f.spok);
    EXPECT_TRUE(resp.texts().isEmpty()) << resp.texts().join('|').toStdString();
    EXPECT_FALSE(f.pnlAguarde->isVisible());
    EXPECT_EQ(f.dpfinanceiro, QStringLiteral("Crediario"));
    // Both classes are ticked, but the one Crediario document belongs to class B, so a single
    // class has figures.
    EXPECT_EQ(f.fechamento().classes.recordCount(), 1);
    EXPECT_EQ(f.lblCapital->text(), QStringLiteral("R$ 180.00"));
    EXPECT_EQ(f.lblCapitalInv->text(), QStringLiteral("R$ 0.00"));
    EXPECT_EQ(f.lblAbatimento->text(), QStringLiteral("R$ 25.00"));
    EXPECT_EQ(f.lblDevolucoes->text(), QStringLiteral("7.00"));
    // Class B adds nothing to the invested capital, so the closing is 0 - 25 - 7 = -32.
    EXPECT_EQ(f.lblFechamento->text(), QStringLiteral("R$ -32.00"));
    testkit::clicar(f, QStringLiteral("Imprimir"));
    // The one dialog is the preview answered by the handler above; the window must be gone once it
    // returns.
    EXPECT_EQ(resp.dialogCount(), 1);
    EXPECT_FALSE(f.isVisible());
}
