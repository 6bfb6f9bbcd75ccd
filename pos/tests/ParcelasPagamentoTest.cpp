// Cheques and store-credit instalments: the split (values to the cent, due dates, numbers) against the
// caixas rows it writes; the customer's credit and its messages.

#include "pos/CreditoCliente.h"
#include "pos/ParcelasPagamento.h"

#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Amounts are written as text, so 33.34 or 99.9951 reaches Currency without passing through a
// binary floating-point literal.
Currency rs(const char* v)
{
    return Currency::fromString(QString::fromLatin1(v));
}

// Each test starts with caixas empty. The session supplies the operator and the workstation
// address that gravarParcelas puts on its rows, here ANA and 10.0.0.7.
class ParcelasPagamentoTest : public ::testing::Test {
protected:
    void SetUp() override { testkit::clearTables({"caixas"}); }
    Sessao sessao{QStringLiteral("00001"), QStringLiteral("ANA"), QStringLiteral("10.0.0.7")};
};

// Each case goes through both steps: dividirParcelas works out values and dates, gravarParcelas
// writes them, and the rows are read back as text. The sum is checked before writing, so a wrong
// split can be told from a wrong insert.
TEST_F(ParcelasPagamentoTest, SplitsAddUpToTheAmountAndRunTheirDueDates)
{
    struct Caso {
        const char* nome;
        pos::RegraVencimento regra;
        const char* valor;
        int parcelas;
        int intervalo;
        bool diasCorridos;
        QDate primeiro;
        const char* outros; // the other payments

        // The sale's total. In all cases but the last, valor plus outros reaches it; there 50 of
        // 300 leaves 250 open, and the rows must still add up to 50.
        const char* devido;
        QStringList linhas; // "valor vencimento nrparcela cheque historico encargos vrdesconto"
    };
    // The 31st shows which date the 15-day cheques count from: 31 January gives 15 February and 2
    // March, while the first due date of 10 March is ignored.
    const QDate hoje(2026, 1, 31);
    // 100 in three is 33.33 each, and the cent left over goes to the first row, 33.34. Months are
    // counted from the first due date and not from the row before: 31 January, 28 February, then
    // 31 March again. The double blank in later rows is an empty historico; concat_ws would drop a
    // NULL together with its blank.
    const Caso casos[] = {
        {"cheques by months", pos::RegraVencimento::Cheque, "300", 3, 30, false, QDate(2026, 3, 10), "0", "300",
         {"100.00 2026-03-10 1/3 41 Entrada 1.50 2.00", "100.00 2026-04-10 2/3 42  0.00 0.00",
          "100.00 2026-05-10 3/3 43  0.00 0.00"}},
        {"rest on the first", pos::RegraVencimento::Crediario, "100", 3, 30, false, QDate(2026, 3, 10), "200", "300",
         {"33.34 2026-03-10 1/3 0 Entrada 1.50 2.00", "33.33 2026-04-10 2/3 0  0.00 0.00",
          "33.33 2026-05-10 3/3 0  0.00 0.00"}},
        {"a cent in three is never lost", pos::RegraVencimento::Crediario, "0.01", 3, 30, false, QDate(2026, 3, 10),
         "299.99", "300",
         {"0.01 2026-03-10 1/3 0 Entrada 1.50 2.00", "0.00 2026-04-10 2/3 0  0.00 0.00",
          "0.00 2026-05-10 3/3 0  0.00 0.00"}},
        {"months from the first due date, last day when missing", pos::RegraVencimento::Crediario, "300", 3, 30,
         false, QDate(2026, 1, 31), "0", "300",
         {"100.00 2026-01-31 1/3 0 Entrada 1.50 2.00", "100.00 2026-02-28 2/3 0  0.00 0.00",
          "100.00 2026-03-31 3/3 0  0.00 0.00"}},
        {"cheques every 15 days from the working date", pos::RegraVencimento::Cheque, "300", 2, 15, false,
         QDate(2026, 3, 10), "0", "300",
         {"150.00 2026-02-15 1/2 41 Entrada 1.50 2.00", "150.00 2026-03-02 2/2 42  0.00 0.00"}},
        {"store credit every 15 days from the first due date", pos::RegraVencimento::Crediario, "300", 3, 15, true,
         QDate(2026, 3, 10), "0", "300",
         {"100.00 2026-03-10 1/3 0 Entrada 1.50 2.00", "100.00 2026-03-25 2/3 0  0.00 0.00",
          "100.00 2026-04-09 3/3 0  0.00 0.00"}},
        {"what later kinds pay stays off the rows", pos::RegraVencimento::Cheque, "50", 2, 30, false,
         QDate(2026, 3, 10), "0", "300",
         {"25.00 2026-03-10 1/2 41 Entrada 1.50 2.00", "25.00 2026-04-10 2/2 42  0.00 0.00"}},
    };
    Connection& c = testkit::db();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        pos::PlanoParcelas p;
        p.regra = caso.regra;
        p.valor = rs(caso.valor);
        p.parcelas = caso.parcelas;
        p.primeiroVencimento = caso.primeiro;
        p.dataTrabalho = hoje;
        p.intervalo = caso.intervalo;
        p.diasCorridos = caso.diasCorridos;
        p.devido = rs(caso.devido);
        p.outrosPagamentos = rs(caso.outros);
        // Set in every case, yet only the cheque rows number themselves 41, 42, 43; store-credit
        // rows keep 0.
        p.primeiroCheque = 41;
        const std::vector<pos::ParcelaPagamento> linhas = pos::dividirParcelas(p);
        Currency soma;
        for (const pos::ParcelaPagamento& l : linhas)
            soma += l.valor;
        EXPECT_EQ(soma, p.valor);
        pos::LinhaParcelas l;
        l.tipo = caso.regra == pos::RegraVencimento::Cheque ? QStringLiteral("CH") : QStringLiteral("CR");
        l.nome = QStringLiteral("JOAO");
        l.codigoCliente = 7;
        // Charges and discount belong to the whole payment, so the expected rows carry 1.50 and
        // 2.00 on the first instalment and zero on the others.
        l.comEncargos = true;
        l.encargos = rs("1.5");
        l.desconto = rs("2");
        l.entrada = true;
        pos::gravarParcelas(c, sessao, l, linhas);
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select concat_ws(' ', valor, vencimento, nrparcela, cheque,"
                                                    " historico, encargos, vrdesconto) from caixas order by inc")),
                  caso.linhas);
        // SetUp runs once for the whole test, so without this the next case would read these rows
        // too.
        testkit::clearTables({"caixas"});
    }
}

// The gap is smaller than a cent, so the last row takes it with its sign: for 100.0049 the rows
// are 50 and 50.0049, for 99.9951 they are 50 and 49.9951. The first row stays at 50 both times.
TEST_F(ParcelasPagamentoTest, ASubCentGapGoesToTheLastRowInTheDirectionThatClosesTheSale)
{
    pos::PlanoParcelas p;
    p.valor = rs("100");
    p.parcelas = 2;
    p.primeiroVencimento = QDate(2026, 3, 10);
    p.dataTrabalho = QDate(2026, 2, 10);
    p.outrosPagamentos = rs("0");
    for (const char* devido : {"100.0049", "99.9951"}) {
        p.devido = rs(devido);
        const auto l = pos::dividirParcelas(p);
        EXPECT_EQ(l.front().valor, rs("50"));
        EXPECT_EQ(l.front().valor + l.back().valor, p.devido) << devido;
    }
}

TEST_F(ParcelasPagamentoTest, ChequeRowsCarryTheBankDataAndReplaceOnlyTheirKind)
{
    Connection& c = testkit::db();
    // Two rows that must survive the save: another kind of payment on the same workstation, and
    // the same kind on another workstation.
    c.exec(QStringLiteral("insert into caixas (enderecoip, tipopagamento, valor) values ('10.0.0.7', 'DH', 10),"
                          " ('10.0.0.8', 'CH', 99)"));
    pos::PlanoParcelas p;
    p.regra = pos::RegraVencimento::Cheque;
    p.valor = rs("90");
    p.parcelas = 1;
    p.primeiroVencimento = QDate(2026, 3, 10);
    p.dataTrabalho = QDate(2026, 2, 10);
    p.devido = rs("100");
    p.outrosPagamentos = rs("10");
    p.primeiroCheque = 100;
    pos::LinhaParcelas l;
    l.tipo = QStringLiteral("CH");
    l.nome = QStringLiteral("JOAO");
    l.codigoCliente = 7;
    l.banco = QStringLiteral("BANCO X");
    l.agencia = QStringLiteral("0012");
    l.nomeCheque = QStringLiteral("MARIA");
    l.cpfCnpj = QStringLiteral("52998224725");
    // This text replaces the count after the slash, so the row reads 1/01; the split test leaves
    // it unset and gets 1/3.
    l.parcelasTexto = QStringLiteral("01");
    pos::gravarParcelas(c, sessao, l, pos::dividirParcelas(p));
    pos::gravarParcelas(c, sessao, l, pos::dividirParcelas(p));
    // The blanks in the expected text count: the two seeded rows have empty strings, not NULL, in
    // the bank and name columns, and each still adds its separator.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select concat_ws(' ', enderecoip, tipopagamento, valor, valorcheque,"
                                                " banco, agencia, cheque, nomecheque, cpfcnpjch, nome, codigocliente,"
                                                " nrparcela, operador) from caixas order by enderecoip, tipopagamento")),
              (QStringList{QStringLiteral("10.0.0.7 CH 90.00 90.00 BANCO X 0012 100 MARIA 52998224725 JOAO 7 1/01 ANA"),
                           QStringLiteral("10.0.0.7 DH 10.00 0.00   0    0  "),
                           QStringLiteral("10.0.0.8 CH 99.00 0.00   0    0  ")}));
    // Filtered by address and kind, so neither the 10.00 in cash nor the other workstation's 99.00
    // is added.
    EXPECT_EQ(pos::somaLinhas(c, QStringLiteral("10.0.0.7"), QStringLiteral("CH")), rs("90"));
}

// The flag decides whether the cheque debt counts: 500 + 50 - 300 - 100 = 150 with it, 250
// without.
TEST_F(ParcelasPagamentoTest, CreditLeftAndTheExceededMessage)
{
    pos::ClienteCredito cli;
    cli.credito = rs("500");
    cli.creditoprovisorio = rs("50");
    cli.debito = rs("300");
    cli.debitoch = rs("100");
    EXPECT_EQ(pos::creditoDisponivel(cli, true), rs("150"));
    EXPECT_EQ(pos::creditoDisponivel(cli, false), rs("250"));
    const QString linha(83, QLatin1Char('-'));
    // The excess is the purchase less the credit left, 1300 - 150 = 1150. Both names are put in
    // capitals, accents included, and the parts are separated by carriage returns.
    EXPECT_EQ(pos::mensagemCreditoInsuficiente(QStringLiteral("ana"), QStringLiteral("João"), rs("150"), rs("1300"),
                                               true),
              QStringLiteral("ATENÇÃO, CRÉDITO INSUFICIENTE !\r\rATENÇÃO ANA, O CLIENTE 'JOÃO' ULTRAPASSOU O LIMITE DE "
                             "CRÉDITO, POR ISSO, NÃO É MAIS POSSÍVEL FAZER COMPRAS !\r\r") +
                  linha + QStringLiteral("\rSaldo Disponível  :  R$150.00\rValor ultrapassado:  R$1,150.00\r\r") + linha +
                  QStringLiteral("\r\r\r"));
    // With the last argument false only a restriction is announced, not that buying is no longer
    // possible.
    EXPECT_TRUE(pos::mensagemCreditoInsuficiente(QStringLiteral("ana"), QStringLiteral("x"), rs("1"), rs("2"), false)
                    .contains(QStringLiteral("' ULTRAPASSOU O LIMITE DE CRÉDITO. COMPRAS RESTRITAS !\r\r")));
    // The holder's document: 11 digits a CPF, 14 a CNPJ, any other length refused without a message.
    QString m;
    EXPECT_TRUE(pos::documentoChequeValido(QStringLiteral("52998224725"), &m));
    EXPECT_FALSE(pos::documentoChequeValido(QStringLiteral("52998224724"), &m));
    EXPECT_EQ(m, QStringLiteral("CPF Errado!"));
    EXPECT_FALSE(pos::documentoChequeValido(QStringLiteral("11222333000180"), &m));
    EXPECT_EQ(m, QStringLiteral("CNPJ Errado !"));
    EXPECT_TRUE(pos::documentoChequeValido(QStringLiteral("11222333000181"), &m));
    // The same m has served the calls above and last held the CNPJ message, so finding it empty
    // shows that old text is cleared.
    EXPECT_FALSE(pos::documentoChequeValido(QString(), &m));
    EXPECT_TRUE(m.isEmpty());
    // Running days or a month; the customer's own days on top.
    EXPECT_EQ(pos::primeiroVencimento(QDate(2026, 1, 31), false, 0), QDate(2026, 2, 28));
    // 30 running days from 31 January is 2 March, and the customer's 5 more give 7 March.
    EXPECT_EQ(pos::primeiroVencimento(QDate(2026, 1, 31), true, 5), QDate(2026, 3, 7));
}

TEST_F(ParcelasPagamentoTest, AShareNameSelectsNobody)
{
    Connection& c = testkit::db();
    // The fixture only empties caixas.
    testkit::clearTables({"clientes"});
    c.exec(QStringLiteral("insert into clientes (codigo, nome, credito) values (1, 'ANA', 10), (2, 'BIA', 20),"
                          " (3, 'BIA', 30)"));
    // An ASSERT, because the next statement dereferences the result.
    ASSERT_TRUE(pos::clientePorNome(c, QStringLiteral("ANA")));
    EXPECT_EQ(pos::clientePorNome(c, QStringLiteral("ANA"))->credito, rs("10"));
    // Two customers share this name, so neither is chosen. In the check after it, AN% must be
    // taken literally and not match ANA as a pattern.
    EXPECT_FALSE(pos::clientePorNome(c, QStringLiteral("BIA")));
    EXPECT_FALSE(pos::clientePorNome(c, QStringLiteral("AN%")));
}

} // namespace
