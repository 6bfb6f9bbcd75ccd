// The expense and revenue reports as printed: text dumps of the four reports of each screen over one
// set of postings (account and sub-account breaks, a sub-account code repeated in two accounts, fixed
// and variable expenses, the share of the gross profit) and a report whose total is pushed to a new page.
#include "ReceitasFixture.h"
#include "payables/RelatorioContas.h"
#include "payables/screens/ImpressaoRelatorioContas.h"

using namespace pagartest;
using namespace payables;
using payables_telas::CabecalhoRelatorio;
using payables_telas::OpcoesRelatorio;

// Readable texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class RelatorioContasTest : public receitastest::ReceitasTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the rows below are added to the tables it leaves
        // ready.
        ReceitasTest::SetUp();
        auto& c = testkit::db();
        // The last two rows, 999 each, lie outside the reports, one by its branch and the other by
        // its April date; a total too high by 999 points to the branch or period condition. The
        // remaining six add up to 1,900: 1,600 fixed (1,000 + 500 + 100) and 300 variable (30 +
        // 200 + 70), the control account's 70 included.
        c.exec(QStringLiteral(
            "insert into movdespesas (codigofilial, data, datafiscal, conta, descricaoconta, subconta,"
            " descricaosubconta, valor, despesa, tipodespesa, historico) values"
            " ('00001', '2026-03-02', '2026-03-02', '00001', 'PESSOAL', '00001', 'SALÁRIOS', 1000, 'S', 'F', 'FOLHA'),"
            " ('00001', '2026-03-03', '2026-03-03', '00001', 'PESSOAL', '00001', 'SALÁRIOS', 500, 'S', 'F', 'FÉRIAS'),"
            " ('00001', '2026-03-04', '2026-03-04', '00001', 'PESSOAL', '00002', 'LANCHES', 30, 'S', 'V', 'PADARIA'),"
            " ('00001', '2026-03-05', '2026-03-05', '00002', 'ENERGIA', '00001', 'LUZ', 200, 'S', 'V', 'CONTA DE LUZ'),"
            " ('00001', '2026-03-06', '2026-03-06', '00002', 'ENERGIA', '00001', 'LUZ', 100, 'S', 'F', 'TAXA FIXA'),"
            " ('00001', '2026-03-06', '2026-03-06', '00003', 'TRANSFERENCIAS', '00001', 'CAIXA', 70, 'N', 'V', 'CTRL'),"
            " ('00002', '2026-03-06', '2026-03-06', '00001', 'PESSOAL', '00001', 'SALÁRIOS', 999, 'S', 'F', 'OUTRA'),"
            " ('00001', '2026-04-20', '2026-04-20', '00001', 'PESSOAL', '00001', 'SALÁRIOS', 999, 'S', 'F', 'FORA')"));
        // Two accounts and three sub-accounts: 800 + 600 = 1,400 in revenue accounts, and 12.50
        // marked 'N', which appears only while the account type is not restricted.
        c.exec(QStringLiteral(
            "insert into movreceitas (codigofilial, grupo, data, datafiscal, conta, descricaoconta, subconta,"
            " descricaosubconta, valor, receita, historico) values"
            " ('00001', '1', '2026-03-02', '2026-03-02', '00001', 'ALUGUEIS', '00001', 'SALA 1', 800, 'S', 'MARÇO'),"
            " ('00001', '1', '2026-03-03', '2026-03-03', '00001', 'ALUGUEIS', '00002', 'SALA 2', 600, 'S', 'MARÇO'),"
            " ('00001', '1', '2026-03-04', '2026-03-04', '00002', 'JUROS', '00001', 'APLICACAO', 12.5, 'N', 'RENDIMENTO')"));
    }

    // Covers March 2026 at branch 00001. The account is filled in here for the general reports
    // too, yet they list accounts 00001 to 00003, so it narrows only the individual ones.
    // Sub-account, account type and expense type are left unset, which means no restriction.
    static FiltroRelatorio filtro(OrigemRelatorio o, bool geral, bool analitico)
    {
        FiltroRelatorio f;
        f.origem = o;
        f.geral = geral;
        f.analitico = analitico;
        f.inicio = QDate(2026, 3, 1);
        f.fim = QDate(2026, 3, 31);
        f.filial = QStringLiteral("00001");
        f.conta = QStringLiteral("00001");
        f.grupo = QStringLiteral("1");
        return f;
    }

    // The parameter conta is only the text shown in the head and in the total line; what is
    // selected comes from f. A base of zero, the default, prints no share of the profit.
    static QStringList imprimir(const FiltroRelatorio& f, const QString& conta, Currency base = Currency(),
                                bool fixaVariavel = true)
    {
        CabecalhoRelatorio cab;
        cab.fantasia = QStringLiteral("LOJA MODELO");
        cab.filial = QStringLiteral("00001 MATRIZ");
        cab.conta = conta;
        cab.subconta = QStringLiteral("Todas");
        cab.operador = QStringLiteral("ANA");
        cab.titulo = QStringLiteral("TOLV.net");
        cab.versao = QStringLiteral("1.0.0");
        cab.inicio = f.inicio;
        cab.fim = f.fim;
        // A fixed clock, because the date and the time are printed in the head and compared as
        // text.
        cab.agora = QDateTime(QDate(2026, 3, 31), QTime(18, 5, 0));
        OpcoesRelatorio o;
        o.origem = f.origem;
        o.geral = f.geral;
        o.analitico = f.analitico;
        // The split into fixed and variable is asked for only in the general expense report,
        // whatever the caller passes; the individual reports and the revenue ones end with a
        // single total.
        o.totaisFixaVariavel = fixaVariavel && f.origem == OrigemRelatorio::Despesas && f.geral;
        o.baseLucro = base;
        report::TextReport rel;
        payables_telas::imprimirRelatorioContas(rel, dadosRelatorio(testkit::db(), f), cab, o);
        // Splitting at line feeds keeps the blank lines, so positions in the list still match
        // positions on the page.
        return rel.textDump().split(QLatin1Char('\n'));
    }

    // The body of the first page (from the first line after the head) without blank lines.
    static QStringList corpo(const QStringList& dump, int primeira)
    {
        QStringList r;
        for (int i = primeira - 1; i < dump.size() && i < 62; ++i)
            if (!dump[i].trimmed().isEmpty())
                r << dump[i];
        return r;
    }
};

} // namespace

TEST_F(RelatorioContasTest, GeneralExpenseReports)
{
    // Analytic, with a profit base of 3000: the share of each account; LUZ (00001) under ENERGIA gets
    // its own head although ENERGIA's first sub-account repeats PESSOAL's code.
    const QStringList a = imprimir(filtro(OrigemRelatorio::Despesas, true, true), QStringLiteral("Todas"), moeda("3000"));
    EXPECT_EQ(a.mid(0, 6), QStringList({
        "LOJA MODELO",
        "RELATORIO DE DESPESAS - GERAL ANALITICO                         Data: 31/03/2026",
        "Periodo :01/03/2026 ate 31/03/2026                              Hora:   18:05:00",
        "Conta :Todas Filial:00001 MATRIZ                                         Op.:ANA",
        QString(80, QLatin1Char('=')),
        "[ COD ][ CONTA/SUBCONTA     ][ HISTORICO                            ][  DATA     ][ VALOR     ]"}));
    const QString tracos79(79, QLatin1Char('-')), tracos80(80, QLatin1Char('-'));
    const QString sub72 = QStringLiteral("       ") + QString(72, QLatin1Char('-'));
    // The shares are the account total over the base of 3,000: 1,530 gives 51.00%, 300 gives
    // 10.00%, and 70 gives 2.33%, printed with two digits before the point as 02.33%. The break
    // follows account and sub-account together, so code 00001 starts a new group under each of the
    // three accounts.
    EXPECT_EQ(corpo(a, 7), QStringList({
        tracos79,
        " 00001 PESSOAL",
        tracos80,
        "       Subconta :SALARIOS",
        sub72,
        " 00001 SALARIOS         FOLHA                             02/03/2026   1,000.00",
        " 00001 SALARIOS         FERIAS                            03/03/2026     500.00",
        "                                  Total da subconta 00001 ==>          1,500.00",
        "       Subconta :LANCHES",
        sub72,
        " 00002 LANCHES          PADARIA                           04/03/2026      30.00",
        "                                  Total da subconta 00002 ==>             30.00",
        "Total da conta: 00001  ==>   %Sobre Lucro    51.00%                    1,530.00",
        tracos79,
        " 00002 ENERGIA",
        tracos80,
        "       Subconta :LUZ",
        sub72,
        " 00001 LUZ              CONTA DE LUZ                      05/03/2026     200.00",
        " 00001 LUZ              TAXA FIXA                         06/03/2026     100.00",
        "                                  Total da subconta 00001 ==>            300.00",
        "Total da conta: 00002  ==>   %Sobre Lucro    10.00%                      300.00",
        tracos79,
        " 00003 TRANSFERENCIAS",
        tracos80,
        "       Subconta :CAIXA",
        sub72,
        " 00001 CAIXA            CTRL                              06/03/2026      70.00",
        "                                  Total da subconta 00001 ==>             70.00",
        "Total da conta: 00003  ==>   %Sobre Lucro    02.33%                       70.00",
        tracos79,
        "TOTAL DAS DESPESAS          ==>                                        1,900.00",
        "          DESPESAS FIXAS    ==>                                        1,600.00",
        "         DESPESAS VARIAVEIS ==>                                          300.00"}));
    EXPECT_EQ(a.mid(62, 2), QStringList({QString(80, QLatin1Char('=')),
                                        "TOLV.net - 1.0.0                                                     Pagina: 001"}));

    // Synthetic: one line per sub-account; LUZ holds a fixed and a variable posting, so the fixed
    // total takes only its fixed amount.
    const QStringList s = imprimir(filtro(OrigemRelatorio::Despesas, true, false), QStringLiteral("Todas"));
    // The three lines skipped are the head of the first account. No base was given, so the account
    // totals carry no share. LUZ shows 300.00 on one line, of which 100 goes to the fixed total
    // (1,500 + 100 = 1,600) and 200 to the variable one (30 + 200 + 70 = 300).
    EXPECT_EQ(corpo(s, 7).mid(3), QStringList({
        " 00001 SALARIOS                                                        1,500.00",
        " 00002 LANCHES                                                            30.00",
        "Total da conta: 00001  ==>                                             1,530.00",
        tracos79,
        " 00002 ENERGIA",
        tracos80,
        " 00001 LUZ                                                               300.00",
        "Total da conta: 00002  ==>                                               300.00",
        tracos79,
        " 00003 TRANSFERENCIAS",
        tracos80,
        " 00001 CAIXA                                                              70.00",
        "Total da conta: 00003  ==>                                                70.00",
        tracos79,
        "TOTAL DAS DESPESAS          ==>                                        1,900.00",
        "          DESPESAS FIXAS    ==>                                        1,600.00",
        "         DESPESAS VARIAVEIS ==>                                          300.00"}));

    // Only expense accounts, only fixed ones: the control account and the variable postings go.
    auto f = filtro(OrigemRelatorio::Despesas, true, false);
    // The two conditions add up: 'S' removes the control account's 70, and 'F' removes the
    // variable 30 and 200. What is left is 1,000 + 500 + 100 = 1,600.
    f.tipoContas = QStringLiteral("S");
    f.tipoDespesa = QStringLiteral("F");
    const QStringList fixas = imprimir(f, QStringLiteral("Despesas"), Currency(), false);
    // Compares a whole line, spaces included, so the column of the amount is checked along with
    // its value.
    EXPECT_TRUE(fixas.contains(QStringLiteral("TOTAL DAS DESPESAS          ==>                                        1,600.00")));
    EXPECT_FALSE(fixas.join(QLatin1Char('\n')).contains(QLatin1String("TRANSFERENCIAS")));
    // The text looked for belongs to the breakdown line alone; the general total reads "TOTAL DAS
    // DESPESAS" and cannot match it.
    EXPECT_FALSE(fixas.join(QLatin1Char('\n')).contains(QLatin1String("DESPESAS FIXAS")));
}

TEST_F(RelatorioContasTest, IndividualReportsOfBothScreens)
{
    const QString t79(79, QLatin1Char('-'));
    // Every sub-account when the sub-account box was never entered; no share of the profit.
    auto f = filtro(OrigemRelatorio::Despesas, false, true);
    // A null text stands for a box that was never entered and must select both sub-accounts, 1,500
    // + 30 = 1,530.
    f.subconta = QString();
    const QStringList a = imprimir(f, QStringLiteral("00001-PESSOAL"), moeda("3000"));
    EXPECT_EQ(a.mid(3, 2), QStringList({"Conta : 00001-PESSOAL  Sub-Conta :Todas", "Filial:00001 MATRIZ   Op.:ANA"}));
    // Skips eleven lines, as many as come before this same total in the general report. A base of
    // 3,000 was passed, yet the account total shows no share, and the closing line names the
    // account in place of the fixed and variable totals.
    EXPECT_EQ(corpo(a, 9).mid(11), QStringList({
        "                                  Total da subconta 00002 ==>             30.00",
        "Total da conta: 00001  ==>                                             1,530.00",
        t79,
        "Total Geral da conta 00001-PESSOAL ==>                                 1,530.00"}));
    // The box's text joins code and name with a hyphen. Restricted to LANCHES, the total falls
    // from 1,530 to 30.
    f.subconta = QStringLiteral("00002-LANCHES");
    EXPECT_TRUE(imprimir(f, QStringLiteral("00001-PESSOAL"))
                    .contains(QStringLiteral("Total Geral da conta 00001-PESSOAL ==>                                    30.00")));

    // With a single account there are no account heads and no account total: one line per
    // sub-account, a rule and the sum, 1,500 + 30.
    EXPECT_EQ(corpo(imprimir(filtro(OrigemRelatorio::Despesas, false, false), QStringLiteral("00001-PESSOAL")), 9),
              QStringList({" 00001 SALARIOS                                                        1,500.00",
                           " 00002 LANCHES                                                            30.00", t79,
                           "Total Geral das Despesas    ==>                                        1,530.00"}));
    // The revenue screen words and places its last line differently from the expense one, so each
    // origin needs its own expected text. The sum is 800 + 600.
    EXPECT_EQ(corpo(imprimir(filtro(OrigemRelatorio::Receitas, false, false), QStringLiteral("00001-ALUGUEIS")), 9),
              QStringList({" 00001 SALA 1                                                            800.00",
                           " 00002 SALA 2                                                            600.00", t79,
                           "                             Total Geral das Receitas    ==>           1,400.00"}));
    const QStringList ra = imprimir(filtro(OrigemRelatorio::Receitas, false, true), QStringLiteral("00001-ALUGUEIS"));
    EXPECT_EQ(ra.at(1), QStringLiteral("RELATORIO DE RECEITAS - INDIVIDUAL ANALITICO                    Data: 31/03/2026"));
    // The postings of two different sub-accounts follow each other with no head or total between
    // them, unlike the analytic expense report.
    EXPECT_EQ(corpo(ra, 9).mid(0, 2),
              QStringList({" 00001 SALA 1           MARCO                             02/03/2026     800.00",
                           " 00002 SALA 2           MARCO                             03/03/2026     600.00"}));
}

TEST_F(RelatorioContasTest, GeneralRevenueReports)
{
    const QStringList a = imprimir(filtro(OrigemRelatorio::Receitas, true, true), QStringLiteral("Todas"));
    EXPECT_EQ(a.at(1), QStringLiteral("RELATORIO DE RECEITAS - GERAL ANALITICO                         Data: 31/03/2026"));
    const QStringList b = corpo(a, 7);
    // In the revenue report the account total is set to the right and has no colon after its
    // label. Its value is 800 + 600, closed before the account JUROS starts.
    EXPECT_EQ(b.mid(10, 2), QStringList({"                                  Total da subconta 00002 ==>            600.00",
                                         "                                       Total da conta 00001 ==>        1,400.00"}));
    // Taken from the end of the list, so the check does not depend on how many lines the accounts
    // use. The control posting counts here: 1,400 + 12.50.
    EXPECT_EQ(b.mid(b.size() - 2),
              QStringList({QString(79, QLatin1Char('-')),
                           "                             Total Geral das Receitas    ==>           1,412.50"}));
    // Only the revenue accounts.
    auto f = filtro(OrigemRelatorio::Receitas, true, false);
    // Restricting to revenue accounts leaves JUROS out, and its 12.50 must leave the total as well
    // as the list.
    f.tipoContas = QStringLiteral("S");
    const QStringList s = corpo(imprimir(f, QStringLiteral("Receitas")), 7);
    EXPECT_EQ(s.last(), QStringLiteral("                             Total Geral das Receitas    ==>           1,400.00"));
    EXPECT_FALSE(s.join(QLatin1Char('\n')).contains(QLatin1String("JUROS")));
}

TEST_F(RelatorioContasTest, ALongAccountContinuesAndItsTotalGoesToTheNextPage)
{
    auto& c = testkit::db();
    // Removes the rows of SetUp, because the place of the page break depends on the exact number
    // of lines printed.
    c.exec(QStringLiteral("delete from movdespesas"));
    // 49 postings: the last lands on line 60 and its sub-account total on 61, so the account total is
    // pushed to a new page under the account's head again.
    for (int i = 0; i < 49; ++i)
        c.exec(QStringLiteral("insert into movdespesas (codigofilial, data, conta, descricaoconta, subconta,"
                              " descricaosubconta, valor, despesa, tipodespesa, historico) values"
                              " ('00001', '2026-03-02', '00001', 'PESSOAL', '00001', 'SALARIOS', 10, 'S', 'F', 'X')"));
    const QStringList d = imprimir(filtro(OrigemRelatorio::Despesas, true, true), QStringLiteral("Todas"));
    EXPECT_EQ(d.at(59), QStringLiteral(" 00001 SALARIOS         X                                 02/03/2026      10.00"));
    EXPECT_EQ(d.at(60), QStringLiteral("                                  Total da subconta 00001 ==>            490.00"));
    EXPECT_EQ(d.at(61), QString());
    EXPECT_EQ(d.at(63), QStringLiteral("TOLV.net - 1.0.0                                                     Pagina: 001"));
    // The form feed stands alone on its line, and the next line opens the second page. Without a
    // second page indexOf gives -1 and p2 becomes 0, which the assertion below catches before the
    // list is cut.
    const int p2 = d.indexOf(QStringLiteral("\f")) + 1;
    ASSERT_GT(p2, 0);
    EXPECT_EQ(corpo(d.mid(p2), 7), QStringList({
        QString(79, QLatin1Char('-')),
        " 00001 PESSOAL",
        QString(80, QLatin1Char('-')),
        "                     Continua...",
        "Total da conta: 00001  ==>                                               490.00",
        QString(79, QLatin1Char('-')),
        "TOTAL DAS DESPESAS          ==>                                          490.00",
        "          DESPESAS FIXAS    ==>                                          490.00",
        "         DESPESAS VARIAVEIS ==>                                            0.00"}));
    EXPECT_EQ(d.at(p2 + 63), QStringLiteral("TOLV.net - 1.0.0                                                     Pagina: 002"));
}
