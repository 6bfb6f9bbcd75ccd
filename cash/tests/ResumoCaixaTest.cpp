/*
 * Checks how the register's summary is computed from the database. Each test writes rows, most of
 * them ledger lines through inserir, then calls calcularResumo once or more and compares single
 * totals and the balance. A table of cases covers payment types and departments one at a time; the
 * other tests cover what needs several rows: scopes, dates, receipts with interest, withdrawals,
 * sales and coupons. Expected values are worked out by hand, so a change to the rules of the
 * summary shows up as a changed figure here.
 */
#include "cash/ResumoCaixa.h"
#include "CashFixture.h"

using namespace cashtest;
using cash::EscopoCaixa;
using cash::ResumoCaixa;
using cash::TipoEscopo;

namespace resumotest {

// Fills in operator, station and branch whatever the scope type, and leaves it to calcularResumo
// to use those that apply. The station and branch are the ones inserir gives a row by default, so
// a plain row belongs to all three scopes.
EscopoCaixa escopo(TipoEscopo tipo, const QString& operador = QStringLiteral("ANA"))
{
    EscopoCaixa e;
    e.tipo = tipo;
    e.operador = operador;
    e.ip = QStringLiteral("10.0.0.1");
    e.filial = QStringLiteral("00001");
    return e;
}

// The summary is computed anew on each call and nothing is kept, so rows must be inserted before
// it is called.
ResumoCaixa resumo(TipoEscopo tipo = TipoEscopo::Operador)
{
    return cash::calcularResumo(testkit::db(), escopo(tipo));
}

} // namespace resumotest

using namespace resumotest;
class ResumoCaixaTest : public CashTest {};

// An empty register is a valid case: the amounts and the coupon count are zero, and the opening
// time is empty text instead of a made-up hour.
TEST_F(ResumoCaixaTest, BranchWithoutLedgerRowsGivesZeroAndNoDate)
{
    ResumoCaixa r = resumo();
    EXPECT_TRUE(r.semMovimento());
    EXPECT_EQ(r.saldoCaixa, Currency());
    EXPECT_EQ(r.QtdCupons, 0);
    EXPECT_TRUE(r.abertura.isEmpty());
}

// The float enters the balance but is not counted as cash sales, so Dinheiro stays at zero. The
// date is today because the rows are inserted without one.
TEST_F(ResumoCaixaTest, OnlyTheFloatGivesTheFloatAsBalance)
{
    inserir({.tipopagamento = "SI", .dpfinanceiro = "Saldo inicial", .valor = "100.00", .horaabertura = "08:15:30"});
    // A difference line of zero must leave the balance as it is.
    inserir({.dpfinanceiro = "Diferenca", .valor = "0"});
    ResumoCaixa r = resumo();
    EXPECT_EQ(r.saldo, moeda("100"));
    EXPECT_EQ(r.saldoCaixa, moeda("100"));
    EXPECT_EQ(r.abertura, QStringLiteral("08:15:30"));
    EXPECT_EQ(r.data, QDate::currentDate());
    EXPECT_EQ(r.Dinheiro, Currency());
}

// A supply is shown in two fields, added to the float in saldo (100 + 50 = 150) and alone in
// suprimento (50). The balance may take it from one of them only; adding both would give 200.
TEST_F(ResumoCaixaTest, SupplyCountsOnceInTheBalance)
{
    inserir({.tipopagamento = "SI", .dpfinanceiro = "Saldo inicial", .valor = "100.00"});
    inserir({.tipopagamento = "SU", .dpfinanceiro = "Saldo inicial", .valor = "50.00"});
    ResumoCaixa r = resumo();
    EXPECT_EQ(r.saldo, moeda("150"));
    EXPECT_EQ(r.suprimento, moeda("50"));
    EXPECT_EQ(r.saldoCaixa, moeda("150"));
}

// Every payment type and department of the ledger, each alone in the register: the field it fills
// and the balance it gives (float 100 included).
struct CasoLinha {
    const char* nome;
    Linha linha;
    // Pointer to the member of ResumoCaixa that the line should fill, which lets one test body
    // check a different field for each case.
    Currency ResumoCaixa::*campo;
    // Amounts are kept as text and converted by moeda inside the test.
    const char* esperado;
    // Balance including the float of 100: a line that counts in the register gives more than 100,
    // a line that does not leaves exactly 100.
    const char* saldoCaixa;
};

// Joins the database fixture with the case under test, so that each case runs as a test of its own
// with its own setup.
class CadaLinha : public CashTest, public ::testing::WithParamInterface<CasoLinha> {};

// The register holds just the float and the line of the case, so a wrong balance can come only
// from that line. The case's name is added to the message because the fields are reached through a
// pointer and the expression alone doesn't tell them apart.
TEST_P(CadaLinha, FillsItsTotalAndTheBalance)
{
    inserir({.tipopagamento = "SI", .dpfinanceiro = "Saldo inicial", .valor = "100.00"});
    inserir(GetParam().linha);
    ResumoCaixa r = resumo();
    EXPECT_EQ(r.*(GetParam().campo), moeda(GetParam().esperado)) << GetParam().nome;
    EXPECT_EQ(r.saldoCaixa, moeda(GetParam().saldoCaixa)) << GetParam().nome;
}

// Defined ahead of the table because the cases use it, and objects at namespace scope in one
// source file are initialized in order of definition. It is read once, when the program starts.
const QDate hoje = QDate::currentDate();

INSTANTIATE_TEST_SUITE_P(
    Ledger, CadaLinha,
    ::testing::Values(
        CasoLinha{"Dinheiro",
                  {.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "30.10"},
                  &ResumoCaixa::Dinheiro,
                  "30.10",
                  "130.10"},
        CasoLinha{"EntradaDh",
                  {.tipopagamento = "DH", .dpfinanceiro = "Crediario", .valor = "20", .historico = "Entrada"},
                  &ResumoCaixa::EntradaDh,
                  "20",
                  "120"},
        CasoLinha{
            "ticket", {.tipopagamento = "TI", .dpfinanceiro = "Venda", .valor = "7"}, &ResumoCaixa::ticket, "7", "107"},
        CasoLinha{"Cheque",
                  {.tipopagamento = "CH", .dpfinanceiro = "Venda", .valor = "40", .vencimento = hoje},
                  &ResumoCaixa::Cheque,
                  "40",
                  "140"},
        CasoLinha{"Chequepre",
                  {.tipopagamento = "CH", .dpfinanceiro = "Servicos", .valor = "40", .vencimento = hoje.addDays(1)},
                  &ResumoCaixa::Chequepre,
                  "40",
                  "140"},
        CasoLinha{"Chequefi",
                  {.tipopagamento = "CH", .dpfinanceiro = "Crediario", .valor = "15", .vencimento = hoje},
                  &ResumoCaixa::Chequefi,
                  "15",
                  "115"},
        CasoLinha{"Chequeprefi",
                  {.tipopagamento = "CH", .dpfinanceiro = "Crediario", .valor = "15", .vencimento = hoje.addDays(30)},
                  &ResumoCaixa::Chequeprefi,
                  "15",
                  "115"},
        CasoLinha{"cartao",
                  {.tipopagamento = "CA", .dpfinanceiro = "Venda", .valor = "55.55"},
                  &ResumoCaixa::cartao,
                  "55.55",
                  "155.55"},
        CasoLinha{"agentefi",
                  {.tipopagamento = "FI", .dpfinanceiro = "Venda", .valor = "60"},
                  &ResumoCaixa::agentefi,
                  "60",
                  "160"},
        CasoLinha{"financiamento",
                  {.tipopagamento = "FN", .dpfinanceiro = "Venda", .valor = "60"},
                  &ResumoCaixa::financiamento,
                  "60",
                  "100"},
        CasoLinha{"crediario",
                  {.tipopagamento = "CR", .dpfinanceiro = "Crediario", .valor = "80"},
                  &ResumoCaixa::crediario,
                  "80",
                  "100"},
        CasoLinha{"CrediarioVenda",
                  {.tipopagamento = "CR", .dpfinanceiro = "Venda", .valor = "80"},
                  &ResumoCaixa::CrediarioVenda,
                  "80",
                  "100"},
        CasoLinha{"CrediarioServicos",
                  {.tipopagamento = "CR", .dpfinanceiro = "Servicos", .valor = "80"},
                  &ResumoCaixa::CrediarioServicos,
                  "80",
                  "100"},
        CasoLinha{"EmprestimoDH",
                  {.tipopagamento = "CR", .dpfinanceiro = "Emprestimo DH", .valor = "25"},
                  &ResumoCaixa::EmprestimoDH,
                  "25",
                  "100"},
        CasoLinha{"EmprestimoCH",
                  {.tipopagamento = "CH", .dpfinanceiro = "Emprestimo CH", .valor = "25"},
                  &ResumoCaixa::EmprestimoCH,
                  "25",
                  "125"},
        CasoLinha{"TrocaCH",
                  {.tipopagamento = "CH", .dpfinanceiro = "Troca CH", .valor = "25"},
                  &ResumoCaixa::TrocaCH,
                  "25",
                  "125"},
        CasoLinha{"CompraTI",
                  {.tipopagamento = "CR", .dpfinanceiro = "Compra TI", .valor = "25"},
                  &ResumoCaixa::CompraTI,
                  "25",
                  "100"},
        CasoLinha{"recebimento DH",
                  {.tipopagamento = "DH", .dpfinanceiro = "Recebimento", .valor = "45"},
                  &ResumoCaixa::RecebimentoDH,
                  "45",
                  "145"},
        CasoLinha{"recebimento est CH",
                  {.tipopagamento = "CH", .dpfinanceiro = "Recebimento est", .valor = "45"},
                  &ResumoCaixa::RecebimentoCh,
                  "45",
                  "145"},
        CasoLinha{"recebimento s/j CA",
                  {.tipopagamento = "CA", .dpfinanceiro = "Recebimento s/j", .valor = "45"},
                  &ResumoCaixa::RecebimentoCa,
                  "45",
                  "145"},
        CasoLinha{"recebimento BL",
                  {.tipopagamento = "BL", .dpfinanceiro = "Recebimento", .valor = "45", .tarifa = "2.50"},
                  &ResumoCaixa::tarifabl,
                  "2.50",
                  "100"},
        CasoLinha{"recebimento DC",
                  {.tipopagamento = "DC", .dpfinanceiro = "Recebimento", .valor = "45"},
                  &ResumoCaixa::RecebimentoDC,
                  "45",
                  "100"},
        CasoLinha{"recebimento AV",
                  {.tipopagamento = "AV", .dpfinanceiro = "Recebimento", .valor = "45"},
                  &ResumoCaixa::recebimentoAV,
                  "45",
                  "145"},
        CasoLinha{"Devolucao",
                  {.tipopagamento = "DV", .dpfinanceiro = "Venda", .valor = "12"},
                  &ResumoCaixa::Devolucaoprd,
                  "12",
                  "100"},
        CasoLinha{"Devolucaocr",
                  {.tipopagamento = "DV", .dpfinanceiro = "Recebimento", .valor = "12"},
                  &ResumoCaixa::Devolucaocr,
                  "12",
                  "100"},
        CasoLinha{
            "Renegociacao",
            {.tipopagamento = "RN", .dpfinanceiro = "Recebimento", .valor = "90", .vrjuros = "10", .vrdesconto = "4"},
            &ResumoCaixa::JurosRenegoc,
            "6",
            "100"},
        CasoLinha{"Perdao",
                  {.tipopagamento = "PD", .dpfinanceiro = "Recebimento", .valor = "30", .vrjuros = "5"},
                  &ResumoCaixa::Jurosperdao,
                  "5",
                  "100"},
        CasoLinha{
            "diferenca", {.dpfinanceiro = "Diferenca", .valor = "-3.25"}, &ResumoCaixa::diferenca, "-3.25", "96.75"}),
    [](const ::testing::TestParamInfo<CasoLinha>& i) {
        // GoogleTest does not accept blanks or slashes in the name of a case, so each character
        // that is not a letter or digit becomes an underscore: "recebimento s/j CA" turns into
        // "recebimento_s_j_CA". The names must still differ after this. The cast is needed because
        // isalnum is undefined for negative char values.
        std::string n = i.param.nome;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// The amount of a receipt already includes its interest and has its discount taken off, so those
// details are reported in fields of their own and never added to the balance again. Which discount
// field is used depends on whether the discount is larger than the interest of the same line.
TEST_F(ResumoCaixaTest, ReceiptsSplitInterestAndDiscountsWithoutCountingTwice)
{
    inserir({.tipopagamento = "SI", .dpfinanceiro = "Saldo inicial", .valor = "0"});
    // Discount above the interest: a discount on the capital.
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Recebimento", .valor = "95", .vrjuros = "2", .vrdesconto = "5"});
    // Discount within the interest: a discount on the interest.
    inserir({.tipopagamento = "DH",
             .dpfinanceiro = "Recebimento",
             .valor = "108",
             .vrjuros = "10",
             .vrdesconto = "2",
             .jurosch = "1",
             .encargos = "-4"});
    inserir({.tipopagamento = "CA", .dpfinanceiro = "Recebimento est", .valor = "50", .jurosCA = "3"});
    ResumoCaixa r = resumo();
    // The three amounts as received: 95 + 108 + 50 = 253.
    EXPECT_EQ(r.recebimento, moeda("253"));
    // On the first line the discount of 5 is above the interest of 2, and all 5 go to the capital,
    // not just the 3 in excess.
    EXPECT_EQ(r.DescontoReceb, moeda("5"));
    // On the second line the discount of 2 stays within the interest of 10.
    EXPECT_EQ(r.DescontoRecebJuros, moeda("2"));
    EXPECT_EQ(r.descontosRecebimento(), moeda("7"));
    // (2-5) + (10-2) + 0 = 5, plus cheque interest 1 and card interest 3.
    EXPECT_EQ(r.ReceitaJuros, moeda("9"));
    EXPECT_EQ(r.encargosrecebidos, Currency()); // a negative sum counts as 0
    // Float 0 plus the receipts; neither the interest of 9 nor the discounts of 7 change it.
    EXPECT_EQ(r.saldoCaixa, moeda("253"));
}

// The receipts add up to -10, which is kept as the total, but the split by payment type and the
// interest are left at zero, even though the line carries an interest of 3.
TEST_F(ResumoCaixaTest, NoReceiptDetailsWhenReceiptsAreNotPositive)
{
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Recebimento", .valor = "-10", .vrjuros = "3"});
    ResumoCaixa r = resumo();
    EXPECT_EQ(r.recebimento, moeda("-10"));
    EXPECT_EQ(r.RecebimentoDH, Currency());
    EXPECT_EQ(r.ReceitaJuros, Currency());
}

// The two lines differ only in payment type. A negative sum of cash still reports its down
// payment, while a negative sum of cards reports none, so the two types cannot be handled by one
// common rule without changing this result.
TEST_F(ResumoCaixaTest, NegativeCashKeepsItsDownPaymentButNegativeCardDoesNot)
{
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "-20", .historico = "Entrada"});
    inserir({.tipopagamento = "CA", .dpfinanceiro = "Venda", .valor = "-20", .historico = "Entrada"});
    ResumoCaixa r = resumo();
    EXPECT_EQ(r.EntradaDh, moeda("-20"));
    EXPECT_EQ(r.EntradaCa, Currency());
}

// A register left open overnight is summed from its first day on: cash is 10 + 5 = 15 and the
// balance 100 + 10 + 5 = 115. A summary limited to today would give 5 and lose the float.
TEST_F(ResumoCaixaTest, RegisterSpanningDaysIsSummedWhole)
{
    const QDate ontem = QDate::currentDate().addDays(-1);
    inserir({.tipopagamento = "SI",
             .dpfinanceiro = "Saldo inicial",
             .valor = "100",
             .data = ontem,
             .horaabertura = "07:00:00"});
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "10", .data = ontem});
    // Takes today's date by default, so the register has lines on two days.
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "5"});
    // Another operator of the branch writes today as well; his rows stay out of Ana's register.
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "1000", .operador = "BETO", .ip = "10.0.0.2"});
    ResumoCaixa r = resumo();
    EXPECT_EQ(r.Dinheiro, moeda("15"));
    EXPECT_EQ(r.saldoCaixa, moeda("115"));
    // The first day and the last are both kept: dataInicial is yesterday, the day of the opening
    // line, and data is today. The opening time also comes from yesterday's line.
    EXPECT_EQ(r.dataInicial, ontem);
    EXPECT_EQ(r.data, QDate::currentDate());
    EXPECT_EQ(r.abertura, QStringLiteral("07:00:00"));
}

TEST_F(ResumoCaixaTest, ScopesOperatorTerminalAndBranch)
{
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "10"});
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "20", .operador = "BETO", .ip = "10.0.0.2"});
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "40", .operador = "BETO", .ip = "10.0.0.1"});
    // Same operator and station as the first row but another branch, so all three scopes must
    // filter by branch to leave it out.
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "80", .filial = "00002"});
    EXPECT_EQ(resumo(TipoEscopo::Operador).Dinheiro, moeda("10"));
    EXPECT_EQ(resumo(TipoEscopo::Terminal).Dinheiro, moeda("50"));
    EXPECT_EQ(resumo(TipoEscopo::Filial).Dinheiro, moeda("70"));
}

// Brings together the tables outside the ledger. Withdrawals and other revenues change the
// balance, whereas the sale items and documents only feed the sales figures, cost, average and
// coupon count.
TEST_F(ResumoCaixaTest, WithdrawalsRevenuesSalesAndCoupons)
{
    Connection& c = testkit::db();
    inserir({.tipopagamento = "SI", .dpfinanceiro = "Saldo inicial", .valor = "200"});
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "100"});
    // Only the first row may count. Each of the others breaks one condition: it is not a
    // withdrawal, it is already closed, or it dates from five days ago, before the register's
    // first line. The 999 makes a wrongly included row obvious.
    c.exec(
        "insert into movdespesas (id, codigofilial, data, valor, operador, sangria, encerrado) values "
        "('10.0.0.1','00001',current_date,30,'ANA','S','N'), ('10.0.0.1','00001',current_date,999,'ANA','N','N'),"
        "('10.0.0.1','00001',current_date,999,'ANA','S','S'), ('10.0.0.1','00001',current_date - interval 5 day,999,'ANA','S','N')");
    c.exec(
        "insert into movreceitas (id, codigofilial, data, valor, operador) values ('10.0.0.1','00001',current_date,12.5,'ANA')");
    // The second sale is cancelled and must add neither cost nor revenue.
    c.exec(
        "insert into venda (documento, data, codigofilial, operador, id, quantidade, embalagem, custo, total, ratdesc,"
        " rateioencargos, cancelado) values (1, current_date, '00001', 'ANA', '10.0.0.1', 2, 1, 20, 100, 10, 5, 'N'),"
        " (2, current_date, '00001', 'ANA', '10.0.0.1', 1, 1, 50, 70, 0, 0, 'S')");
    // Only document 1 is a coupon: the second was reversed and the third not concluded. The third
    // is still noticed, because it sets documentosNaoConcluidos.
    c.exec(
        "insert into contdocs (documento, data, operador, codigofilial, concluido, estornado, dpfinanceiro) values"
        " (1, current_date, 'ANA', '00001', 'S', 'N', 'Venda'), (2, current_date, 'ANA', '00001', 'S', 'S', 'Venda'),"
        " (3, current_date, 'ANA', '00001', 'N', 'N', 'Venda')");
    ResumoCaixa r = resumo();
    EXPECT_EQ(r.sangria, moeda("30"));
    EXPECT_EQ(r.Receitas, moeda("12.5"));
    // 200 float + 100 cash + 12.50 revenue - 30 withdrawn = 282.50. With no cheques in the
    // register the net balance is the same.
    EXPECT_EQ(r.saldoCaixa, moeda("282.5"));
    EXPECT_EQ(r.saldoLiquido(), moeda("282.5"));
    // Cost is per unit: 2 x 20 = 40.
    EXPECT_EQ(r.CustosVenda, moeda("40"));
    // Total less apportioned discount plus apportioned charges: 100 - 10 + 5 = 95. With a single
    // coupon that is also the average.
    EXPECT_EQ(r.ReceitaVenda, moeda("95"));
    EXPECT_EQ(r.encargos, moeda("5"));
    EXPECT_EQ(r.QtdCupons, 1);
    EXPECT_EQ(r.mediaCupons(), moeda("95"));
    EXPECT_TRUE(r.documentosNaoConcluidos);
}

// The sales discount covers goods and services, 10 + 1 = 11, and the part for services is also
// given alone. The 7 on the receipt is a discount on a debt being paid and must stay out of both.
TEST_F(ResumoCaixaTest, SaleDiscountsAndServices)
{
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "90", .vrdesconto = "10"});
    inserir({.tipopagamento = "DH",
             .dpfinanceiro = "Servicos",
             .valor = "50",
             .vrdesconto = "1",
             .valorservicos = "50",
             .descontoservicos = "1"});
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Recebimento", .valor = "50", .vrdesconto = "7"});
    ResumoCaixa r = resumo();
    EXPECT_EQ(r.DescontoVenda, moeda("11"));
    EXPECT_EQ(r.DescontoServicos, moeda("1"));
    EXPECT_EQ(r.ValorServicos, moeda("50"));
}
