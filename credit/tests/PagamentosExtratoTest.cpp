// The statement's other payments on the database and as plain rules: cheques generated over months
// with their interest, the editor's suggestion and redistribution, a return used as payment (stock per
// product and grade, negated items, the return claimed once whichever road takes it), the payment on
// account with the interest first, the settlement by value, and the pre-receipts.

#include "cash/Sangria.h"
#include "credit/AltCheques.h"
#include "credit/Extrato.h"
#include "credit/PagamentosExtrato.h"
#include "credit/PreRecebimento.h"
#include "credit/Recebimento.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace pagamentos_extrato_test {

using namespace credito;

// Amounts enter as decimal text, so values such as 33.33 or 0.10 reach Currency without passing
// through a double and picking up binary rounding.
Currency m(const char* v)
{
    return Currency::fromString(QString::fromLatin1(v));
}

// Plain rules, no database. The splitting keeps two promises: the cheques add up to the value
// exactly, and numbers and due dates run on from the first cheque.
TEST(ChequesRegras, GeracaoValoresDatasNumerosEJuros)
{
    struct Caso {
        // Kept as text because it goes through m() and also names the case in the trace when a
        // check fails.
        const char* valor;
        int quantidade;
        QDate primeiro;
        qint64 numero;
        QStringList esperado; // "valor vencimento numero"
    };
    // Each share is rounded to the cent and the first cheque takes the difference, which may go
    // either way. 100 in 3 gives 33.33 each and 0.01 over, so the first is 33.34; 10 in 7 gives
    // 1.43 each, six of them make 8.58, so the first is 1.42. A quantity of 0 still yields one
    // cheque for the whole value. Due dates count months from the first date, not from the
    // previous cheque: after 31 January comes 28 February, then 31 March again.
    const Caso casos[] = {
        {"100", 3, {2026, 12, 10}, 101, {"33.34 2026-12-10 101", "33.33 2027-01-10 102", "33.33 2027-02-10 103"}},
        {"100", 1, {2026, 12, 10}, 7, {"100.00 2026-12-10 7"}},
        {"100", 0, {2026, 12, 10}, 0, {"100.00 2026-12-10 0"}},
        // The remainder above 0.18 also goes to the first cheque: the cheques add up.
        {"10",
         7,
         {2027, 1, 31},
         1,
         {"1.42 2027-01-31 1", "1.43 2027-02-28 2", "1.43 2027-03-31 3", "1.43 2027-04-30 4", "1.43 2027-05-31 5",
          "1.43 2027-06-30 6", "1.43 2027-07-31 7"}},
        {"0.10", 3, {2027, 1, 5}, 1, {"0.04 2027-01-05 1", "0.03 2027-02-05 2", "0.03 2027-03-05 3"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valor);
        QStringList r;
        Currency soma;
        for (const ChequeGerado& ch : gerarCheques(m(k.valor), k.quantidade, k.primeiro, k.numero)) {
            r << ch.valor.toString() + QLatin1Char(' ') + ch.vencimento.toString(Qt::ISODate) + QLatin1Char(' ') +
                     QString::number(ch.numero);
            soma += ch.valor;
        }
        EXPECT_EQ(r, k.esperado);
        // Checked apart from the expected texts, so a case added with a wrong list still shows a
        // cent lost or gained in the split.
        EXPECT_EQ(soma, m(k.valor));
    }
    // Interest for the days to the cheque's date: 0.2 % a day for 30 days is 6 %.
    struct Juros {
        const char *taxa, *valor;
        int dias;
        const char* juros;
    };
    // Rate times days times value over 100, rounded to the cent: 33.33 at 0.2 for 30 days is
    // 1.9998, so 2.00. A cheque dated today or earlier bears no interest; negative days must not
    // turn into a discount.
    const Juros juros[] = {{"0.2", "100", 30, "6.00"}, {"0.2", "33.33", 30, "2.00"}, {"1", "150", 1, "1.50"},
                           {"0.2", "100", 0, "0.00"},  {"0.2", "100", -3, "0.00"},   {"0", "100", 30, "0.00"}};
    for (const Juros& j : juros)
        EXPECT_EQ(jurosCheque(m(j.taxa), j.dias, m(j.valor)).toString(), QString::fromLatin1(j.juros)) << j.valor;
}

// The editor fixes the first instalment and spreads the rest evenly over the others; what does not
// divide comes back apart, so the caller can place it and keep the total.
TEST(AltChequesRegras, SugestaoERedistribuicao)
{
    // The suggestion moves the cents to the first instalment: 1000.50 less 334.50 leaves 666.00,
    // which is 333.00 for each of the other two. The third case below feeds that same figure back
    // in.
    EXPECT_EQ(altcheques::sugestaoPrimeira(m("1000.50"), 3, m("333.50")).toString(), QStringLiteral("334.50"));
    struct Caso {
        const char *total, *primeira;
        int parcelas;
        const char *cada, *sobra;
    };
    // The divisor is the number of instalments less one. 100 with a first of 33.33 in 4 leaves
    // 66.67 over three: 22.22 each makes 66.66, and 0.01 is returned as sobra. Likewise 100.01
    // less 25 is 75.01, so 25.00 each and 0.01 over.
    const Caso casos[] = {{"1000", "280", 4, "240.00", "0.00"},
                          {"100.01", "25", 4, "25.00", "0.01"},
                          {"1000.50", "334.50", 3, "333.00", "0.00"},
                          {"100", "40", 3, "30.00", "0.00"},
                          {"100", "33.33", 4, "22.22", "0.01"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.total);
        const auto r = altcheques::redistribuir(m(k.total), m(k.primeira), k.parcelas);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->cada.toString(), QString::fromLatin1(k.cada));
        EXPECT_EQ(r->sobra.toString(), QString::fromLatin1(k.sobra));
    }
    // With a single instalment there are no others to spread over, so the result is empty instead
    // of a division by zero. Callers have to test it before reading the values.
    EXPECT_FALSE(altcheques::redistribuir(m("100"), m("100"), 1).has_value());
}

TEST(PorContaRegras, JurosPrimeiroEPlanoPorValor)
{
    // The interest taken is the smaller of the payment and the interest due: 30 against 12 takes
    // 12 and leaves 18 for the capital, while 10 against 12 is all interest.
    EXPECT_EQ(jurosPorConta(m("30"), m("12")).toString(), QStringLiteral("12.00"));
    EXPECT_EQ(jurosPorConta(m("10"), m("12")).toString(), QStringLiteral("10.00"));
    EXPECT_EQ(jurosPorConta(m("12"), m("12")).toString(), QStringLiteral("12.00"));

    // The plan needs just these two columns, so the rows are made up in the query and no table is
    // touched. It has to be "union all": a plain union would merge the three equal rows into one.
    DataSet ds = testkit::db().select(QStringLiteral(
        "select 100.00 valorcorrigido, 'N' quitado union all select 100.00, 'N' union all select 100.00, 'N'"));
    struct Caso {
        const char *valor, *jaPago;
        // Positions in the data set, counted from zero, not row keys. porConta is a position too,
        // with -1 meaning that no row receives a partial payment.
        QList<int> marcar;
        int porConta;
        const char* resto;
    };
    // What was already paid comes off the value first, then rows are covered whole from the top
    // and the remainder goes on account to the next. 250 covers rows 0 and 1 and leaves 50 for row
    // 2. 150 with 100 paid leaves 50, too little for row 0, so it goes there on account. 400
    // covers all three, and the 100 beyond them is not reported as a remainder. 50 with 100 paid
    // falls below zero and plans nothing.
    const Caso casos[] = {
        {"250", "0", {0, 1}, 2, "50.00"}, {"200", "0", {0, 1}, -1, "0.00"}, // a zero remainder marks nothing
        {"50", "0", {}, 0, "50.00"},      {"400", "0", {0, 1, 2}, -1, "0.00"},
        {"150", "100", {}, 0, "50.00"},   {"50", "100", {}, -1, "0.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valor);
        const PlanoPorValor p = planoPorValor(ds, m(k.valor), m(k.jaPago));
        EXPECT_EQ(p.marcar, k.marcar);
        EXPECT_EQ(p.porConta, k.porConta);
        EXPECT_EQ(p.valorPorConta.toString(), QString::fromLatin1(k.resto));
        EXPECT_FALSE(p.parcelaOcupada);
    }
    // The remainder falling on a row another workstation marked stops the walk.
    ds = testkit::db().select(QStringLiteral(
        "select 100.00 valorcorrigido, 'N' quitado union all select 100.00, 'S' union all select 100.00, 'N'"));
    // Row 0 takes 100 and the 50 left would fall on row 1, which is marked "S". The plan does not
    // move the 50 on to row 2; it raises parcelaOcupada and leaves porConta at -1, while row 0
    // stays in the list.
    const PlanoPorValor p = planoPorValor(ds, m("150"), Currency());
    EXPECT_EQ(p.marcar, QList<int>{0});
    EXPECT_TRUE(p.parcelaOcupada);
    EXPECT_EQ(p.porConta, -1);
    // A marked row covered whole is skipped: the walk goes on to the next.
    EXPECT_EQ(planoPorValor(ds, m("250"), Currency()).marcar, (QList<int>{0, 2}));
}

TEST(PreRecebimentoRegras, ValidacaoETextoDoRecibo)
{
    // The current date is handed to the check, so the boundary can be tested on a fixed day: the
    // same day passes, the day before is refused.
    const QDate hoje(2026, 12, 14);
    prerecebimento::PreRecebimento p;
    p.nome = QStringLiteral("MARIA");
    p.data = hoje;
    p.cheque = m("10");
    // Only a name is set here, no customer code, and a cheque without cash is enough for the
    // value.
    EXPECT_TRUE(prerecebimento::validar(p, hoje).isEmpty());
    p.data = hoje.addDays(-1);
    ASSERT_EQ(prerecebimento::validar(p, hoje).size(), 1);
    EXPECT_EQ(prerecebimento::validar(p, hoje).first().mensagem,
              QStringLiteral("Para o Pré Recebimento é necessário que a data seja igual ou posterior a atual!"));
    // Every failing rule gives its own message, in a fixed order, instead of the check stopping at
    // the first. The date is filled in so that only the customer and the value are at fault.
    prerecebimento::PreRecebimento vazio;
    vazio.data = hoje;
    QStringList msgs;
    for (const auto& e : prerecebimento::validar(vazio, hoje))
        msgs << e.mensagem;
    EXPECT_EQ(msgs, (QStringList{QStringLiteral("É necessário informar um cliente!"),
                                 QStringLiteral("Para o Pré Recebimento é necessário informar um valor em dinheiro ou "
                                                "em cheque!")}));

    // The total is the sum of both parts, 150 + 50 = 200, and is also written out in words. The
    // text is built without validating: p still carries yesterday's date here.
    p.dinheiro = m("150");
    p.cheque = m("50");
    EXPECT_EQ(prerecebimento::textoRecibo(p),
              QStringLiteral("Recebi do Sr(a) MARIA a importância de R$ 200.00( Duzentos Reais.), sendo R$ 150.00 em "
                             "dinheiro e R$ 50.00 em cheque.Este recibo não comprova quitação ou baixa nas parcelas "
                             "do sistema."));
}

// Common ground for the database tests: customer 7 with two instalments (100, ten days overdue,
// and 50, due in five days), return 40 worth 55 and the session of one workstation. The tables are
// cleared before each test, so the tests can expect absolute row counts and do not depend on the
// order they run in.
class PagamentosBanco : public ::testing::Test {
public:
    void SetUp() override
    {
        testkit::clearTables({"crmovclientes", "clientes", "contdocs", "caixa", "caixas", "movcartoes", "cheques",
                              "devolucao", "venda", "produtos", "produtosgrade", "prerecebimento", "movdespesas",
                              "despesas", "despesasub"});
        c.exec(
            QStringLiteral("insert into clientes (codigo, nome, cpf, debito) values (7, 'MARIA', '12345678909', 0)"));
        c.exec(QStringLiteral(
            "insert into crmovclientes (codigo, codigofilial, documento, nrparcela, datacompra, vencimento, "
            "datacalcjuros, valor, valoratual, valorcorrigido, vendedor) values "
            "(7, '00001', 10, '1/2', current_date - interval 40 day, current_date - interval 10 day, "
            "current_date - interval 10 day, 100, 100, 100, '005'), "
            "(7, '00001', 10, '2/2', current_date - interval 40 day, current_date + interval 5 day, "
            "current_date + interval 5 day, 50, 50, 50, '005')"));
        credito::somar(c, 7, credito::Juros{Currency::fromUnits(1), 0}, credito::Filtro{});
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.5");
        // The date is taken from the database, not from the local clock, because the tests compare
        // it with rows and expressions built on current_date.
        s.data = c.scalar(QStringLiteral("select current_date")).toDate();
        // Two products, one with grades; return 40 lists product 1 twice and product 2 in grade "M".
        c.exec(
            QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras, "
                           "situacao) values ('1', '00001', 'CAMISA', 5, 5, 'Normal'), ('2', '00001', 'CALCA', 3, 3, "
                           "'Promocao')"));
        // Grade "G" is in stock but not in the return, so a movement that ignored the grade would
        // show up in it.
        c.exec(QStringLiteral("insert into produtosgrade (codigo, codigofilial, grade, quantidade) values "
                              "('2', '00001', 'M', 1), ('2', '00001', 'G', 4)"));
        // The totals make 20 + 20 + 15 = 55. The two rows of product 1 differ in quantity and
        // price, so summing them (three pieces) can be told from counting one row twice. Document
        // 33 stands for the sale the goods came from.
        c.exec(QStringLiteral(
            "insert into devolucao (numero, codigofilial, codigo, produto, grade, quantidade, preco, precooriginal, "
            "total, custo, vendedor, documento, encerrado, finalizada, abatimentofechamento) values "
            "(40, '00001', '1', 'CAMISA', '', 1, 20, 20, 20, 8, '005', 33, 'S', 'N', 55), "
            "(40, '00001', '1', 'CAMISA', '', 2, 10, 10, 20, 8, '005', 33, 'S', 'N', 55), "
            "(40, '00001', '2', 'CALCA', 'M', 1, 15, 15, 15, 6, '005', 33, 'S', 'N', 55)"));
    }
    // Claims an instalment for this workstation, which the receipts below rely on. A failed ASSERT
    // leaves only this helper, not the calling test, which goes on with the instalment unclaimed.
    void marcar(const char* parcela)
    {
        const qint64 inc = c.scalar(QStringLiteral("select inc from crmovclientes where nrparcela = :p"),
                                    {{QStringLiteral("p"), QString::fromLatin1(parcela)}})
                               .toLongLong();
        ASSERT_TRUE(credito::marcarParcela(c, inc, s.estacao));
    }
    // The second instalment (50) paid with return 40 (value 55: the rest in cash is not needed here).
    DadosRecebimento recebimentoComDevolucao()
    {
        // Not a plain builder: each call also writes a "DV" payment line for the workstation in s,
        // so calling it twice leaves two lines.
        LinhaPagamento l;
        l.tipo = QStringLiteral("DV");
        l.valor = m("50");
        credito::gravarLinha(c, s, {7, QStringLiteral("MARIA")}, QStringLiteral("Recebimento"), l);
        DadosRecebimento d;
        d.cliente = {7, QStringLiteral("MARIA")};
        d.totalBruto = d.total = d.valorDevolucao = m("50");
        d.tipo = QStringLiteral("DV");
        d.historico = QStringLiteral("Crediario");
        d.origemFilial = QStringLiteral("00001");
        d.numeroDevolucao = 40;
        // The return's whole value, although only 50 is settled with it; the receipt's record in
        // contdocs ends up with 55.00.
        d.devolucaoLiquida = m("55");
        d.documentoDevolucao = 33;
        return d;
    }
    // One row per line with the columns parted by a space. An empty column therefore shows as two
    // spaces together, or as a space at the end of the line.
    QString texto(const QString& sql) { return testkit::linhas(c, sql).join(QLatin1Char('\n')); }
    Connection& c = testkit::db();
    // Lines and claims are kept per workstation, told apart by estacao; a second workstation is a
    // copy of this with another address.
    Sessao s;
};

// The cheque lines of the workstation: regenerated whole, interest and discount on the first line
// of the receipt only, then settled into cheques with the holder's CPF.
TEST_F(PagamentosBanco, ChequesGravadosEQuitados)
{
    marcar("2/2");
    const auto cheques = gerarCheques(m("50"), 2, s.data.addDays(30), 501);
    DadosCheque d{QStringLiteral("ITAU"), QStringLiteral("0123"), QStringLiteral("MARIA"),
                  QStringLiteral("12345678909"), m("3")};
    // This single cheque of 10 is here to be replaced: the next call writes the new set, and
    // neither the rows nor the sum below may still contain it.
    gravarCheques(c, s, {7, QStringLiteral("MARIA")}, QStringLiteral("Recebimento"), d,
                  gerarCheques(m("10"), 1, s.data, 1), true, m("0"), m("0"), m("0"));
    gravarCheques(c, s, {7, QStringLiteral("MARIA")}, QStringLiteral("Recebimento"), d, cheques, true, m("2"), m("1"),
                  m("0"));
    // The holder's 3.00 repeats on both cheques, while the 2.00 interest and 1.00 discount stand
    // on the first alone; repeated, they would count twice in the receipt. The second due date is
    // worked out because a month after the first may be 28 to 31 days later.
    EXPECT_EQ(texto(QStringLiteral("select tipopagamento, valor, valorCheque, banco, agencia, cheque, NomeCheque, "
                                   "cpfcnpjch, jurosch, VrJuros, vrdesconto, datediff(vencimento, current_date) "
                                   "from caixas order by inc")),
              QStringLiteral("CH 25.00 25.00 ITAU 0123 501 MARIA 12345678909 3.00 2.00 1.00 30\n"
                             "CH 25.00 25.00 ITAU 0123 502 MARIA 12345678909 3.00 0.00 0.00 %1")
                  .arg(s.data.daysTo(s.data.addDays(30).addMonths(1))));
    EXPECT_EQ(somaCheques(c, s.estacao), m("50"));
    DadosRecebimento r;
    r.cliente = {7, QStringLiteral("MARIA")};
    r.totalBruto = r.total = m("50");
    r.tipo = QStringLiteral("CH");
    credito::gravarRecebimento(c, s, r);
    EXPECT_EQ(texto(QStringLiteral("select cheque, valor, banco, cpf, cpfcheque, codigocliente from cheques "
                                   "order by cheque")),
              QStringLiteral("501 25.0000 ITAU 12345678909 12345678909 7\n502 25.0000 ITAU 12345678909 12345678909 7"));
}

// A return reopened after it was finished and given another row: the receipt paid with it moves the
// rows its value was taken from (the closed ones) and leaves the new row as it was.
TEST_F(PagamentosBanco, DevolucaoReabertaSoMoveAsLinhasFechadas)
{
    // This row is still open (encerrado 'N'). Its 30 would bring the return to 85, yet the summary
    // must stay at 55.
    c.exec(QStringLiteral(
        "insert into devolucao (numero, codigofilial, codigo, produto, grade, quantidade, preco, precooriginal, "
        "total, custo, vendedor, documento, encerrado, finalizada) values "
        "(40, '00001', '2', 'CALCA', 'G', 3, 10, 10, 30, 6, '005', 33, 'N', 'N')"));
    ASSERT_EQ(resumoDevolucao(c, 40)->bruto, m("55"));
    marcar("2/2");
    const int doc = gravarRecebimento(c, s, recebimentoComDevolucao());
    // Product 1 goes from 5 to 8 with its 1 + 2 pieces, and product 2 from 3 to 4. Had the open
    // row moved, product 2 would stand at 7 and grade "G" at 7 instead of 4.
    EXPECT_EQ(texto(QStringLiteral("select codigo, quantidade from produtos order by codigo")),
              QStringLiteral("1 8.00\n2 4.00"));
    EXPECT_EQ(texto(QStringLiteral("select grade, quantidade from produtosgrade order by grade")),
              QStringLiteral("G 4.00\nM 2.00"));
    EXPECT_EQ(texto(QStringLiteral("select codigo, grade, quantidade from venda where documento = %1 order by inc")
                        .arg(doc)),
              QStringLiteral("1  -1.000\n1  -2.000\n2 M -1.000"));
    EXPECT_EQ(texto(QStringLiteral("select encerrado, finalizada, count(*) from devolucao group by 1, 2 order by 1")),
              QStringLiteral("N N 1\nS S 3"));
}

// A return paid on a receipt: the stock per product and grade, the negated items under the receipt,
// the return finalised; the same return then refused on another connection and on the cash road.
TEST_F(PagamentosBanco, DevolucaoPagaUmaVezSo)
{
    const auto resumo = resumoDevolucao(c, 40);
    ASSERT_TRUE(resumo.has_value());
    EXPECT_EQ(resumo->bruto, m("55"));
    EXPECT_EQ(resumo->documento, 33);
    // The last argument decides whether a return of 55 may pay a receipt of 50. An empty text
    // means accepted; otherwise the text is the refusal to show, with both values.
    EXPECT_EQ(recusaValorDevolucao(m("50"), resumo->bruto, true), QString());
    EXPECT_EQ(recusaValorDevolucao(m("50"), resumo->bruto, false),
              QStringLiteral("Valor do recebimento diferente da devolução !\r\n\r\nValor da Dev:R$55.00\r\n"
                             "Valor do Rec:R$50.00"));
    EXPECT_FALSE(resumoDevolucao(c, 41).has_value());

    marcar("2/2");
    const int doc = gravarRecebimento(c, s, recebimentoComDevolucao());
    EXPECT_EQ(
        texto(QStringLiteral("select codigo, quantidade, qtdprateleiras, documento from produtos order by codigo")),
        QStringLiteral("1 8.00 8.00 %1\n2 4.00 4.00 %1").arg(doc));
    EXPECT_EQ(texto(QStringLiteral("select grade, quantidade from produtosgrade order by grade")),
              QStringLiteral("G 4.00\nM 2.00"));
    // Quantity, price, total and cost are all negated, so the total cannot be recomputed as
    // quantity times price: -1 times -20 would give plus 20. The rows carry the receipt's
    // document, not sale 33, and lead back to the return through numerodevolucao.
    EXPECT_EQ(texto(QStringLiteral("select codigo, quantidade, preco, total, custo, grade, documento, "
                                   "numerodevolucao, id, operador from venda order by inc")),
              QStringLiteral("1 -1.000 -20.000 -20.00 -8.00  %1 40 10.0.0.5 ANA\n"
                             "1 -2.000 -10.000 -20.00 -8.00  %1 40 10.0.0.5 ANA\n"
                             "2 -1.000 -15.000 -15.00 -6.00 M %1 40 10.0.0.5 ANA")
                  .arg(doc));
    // "distinct" folds the two rows of product 1 into one line. The situation was not set on the
    // return's rows; it comes from each product's record.
    EXPECT_EQ(texto(QStringLiteral("select distinct finalizada, data = current_date, dpfinanceiro, situacao "
                                   "from devolucao order by situacao")),
              QStringLiteral("S 1 Devolução Normal\nS 1 Devolução Promocao"));
    EXPECT_EQ(texto(QStringLiteral("select devolucaonumero, devolucaorecebimento from contdocs")),
              QStringLiteral("40 55.00"));

    // Another workstation tries the same return on its receipt: refused, nothing of it kept.
    c.exec(QStringLiteral("update crmovclientes set valoratual = 100, valorcorrigido = 100, quitado = 'N' "
                          "where nrparcela = '1/2'"));
    // A connection of its own gives the second workstation its own transaction, as two machines
    // would have.
    Connection outra(QStringLiteral("outra"));
    outra.setSettings(testkit::databaseSettings());
    outra.open();
    Sessao s2 = s;
    s2.estacao = QStringLiteral("10.0.0.9");
    ASSERT_TRUE(credito::marcarParcela(outra,
                                       c.scalar(QStringLiteral("select inc from crmovclientes where "
                                                               "nrparcela = '1/2'"))
                                           .toLongLong(),
                                       s2.estacao));
    // The second workstation needs its own payment line: the helper called next writes one for the
    // first workstation only.
    LinhaPagamento l;
    l.tipo = QStringLiteral("DV");
    l.valor = m("50");
    credito::gravarLinha(outra, s2, {7, QStringLiteral("MARIA")}, QStringLiteral("Recebimento"), l);
    DadosRecebimento d = recebimentoComDevolucao();
    QString erro;
    // If nothing is thrown, erro stays empty and the check fails. The text is searched for inside
    // the message, so it may stand among other words.
    try {
        gravarRecebimento(outra, s2, d);
    } catch (const FalhaRecebimento& f) {
        erro = f.mensagem;
    }
    EXPECT_TRUE(erro.contains(QStringLiteral("Devolução não encontrada ou já utilizada !"))) << erro.toStdString();
    // One receipt and three items are those of the first, successful payment. The claim on 1/2 was
    // made before the refused receipt and outlives it: the row stays marked "S" with its balance
    // of 100 untouched.
    EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs")), QStringLiteral("1"));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from venda")), QStringLiteral("3"));
    EXPECT_EQ(texto(QStringLiteral("select quitado, valoratual from crmovclientes where nrparcela = '1/2'")),
              QStringLiteral("S 100.0000"));

    // The cash refund of a return already paid on a receipt is refused as well.
    cash::LancamentoDespesa cx;
    cx.devolucao = 40;
    cx.filial = s.filial;
    cx.tabelaProdutos = QStringLiteral("produtos");
    // The cash road reports the refusal as a DbError, not as the FalhaRecebimento of a receipt;
    // callers of the two roads catch different types.
    EXPECT_THROW(cash::lancar(c, cx), DbError);
}

// A return refunded in cash first cannot pay a receipt afterwards; return number 0 (a discount typed
// without a return document) moves nothing.
TEST_F(PagamentosBanco, DevolucaoReembolsadaRecusadaNoRecebimento)
{
    cash::LancamentoDespesa cx;
    cx.devolucao = 40;
    cx.filial = s.filial;
    cx.ip = s.estacao;
    cx.operador = s.operador;
    cx.tabelaProdutos = QStringLiteral("produtos");
    // The order matters: the refund has to finalise the return before the receipt tries to use it.
    cash::lancar(c, cx);
    marcar("2/2");
    QString erro;
    try {
        gravarRecebimento(c, s, recebimentoComDevolucao());
    } catch (const FalhaRecebimento& f) {
        erro = f.mensagem;
    }
    EXPECT_TRUE(erro.contains(QStringLiteral("Devolução não encontrada ou já utilizada !"))) << erro.toStdString();
    EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs")), QStringLiteral("0"));

    DadosRecebimento d = recebimentoComDevolucao();
    // The instalment is not marked again, since the refused receipt left the claim standing. With
    // number 0 the 50 still counts as payment, but there is no return to look up and no item is
    // written.
    d.numeroDevolucao = 0;
    const int doc = gravarRecebimento(c, s, d);
    EXPECT_GT(doc, 0);
    EXPECT_EQ(texto(QStringLiteral("select count(*) from venda where documento = %1").arg(doc)), QStringLiteral("0"));
}

// The sale's card receivables and cheques marked "X" by this workstation are written off with the
// receipt; the look-up binds every document.
TEST_F(PagamentosBanco, RecebiveisDaVendaBaixadosNaDevolucao)
{
    // Two cards of the same sale, one of them marked, show that the mark decides and not the
    // document alone.
    c.exec(QStringLiteral("insert into movcartoes (documento, valor, depositado, marcado, ip) values "
                          "(33, 20, 'N', 'X', '10.0.0.5'), (33, 20, 'N', '', '')"));
    c.exec(QStringLiteral("insert into cheques (documento, valor, depositado, marcado, ip) values "
                          "(12, 30, 'N', 'X', '10.0.0.5'), (33, 30, 'S', '', '')"));
    EXPECT_TRUE(vendaTemCartoes(c, 33));
    // The sale's only cheque is already deposited, so none is left to write off. The cheque of
    // document 12 counts just when that document is passed along.
    EXPECT_FALSE(vendaTemCheques(c, 33, {}));
    EXPECT_TRUE(vendaTemCheques(c, 33, documentosSelecionados(QStringLiteral(" or documento=12 or documento=12"))));
    // The numbers are read out of the condition text and handed on as values, in the order they
    // appear; a document named twice, as above, does no harm.
    EXPECT_EQ(documentosSelecionados(QStringLiteral(" or documento=12 or documento=9")), (QList<qint64>{12, 9}));
    marcar("2/2");
    DadosRecebimento d = recebimentoComDevolucao();
    d.baixarCartao = d.baixarCheque = true;
    d.outrosDocumentos = {12};
    gravarRecebimento(c, s, d);
    // A marked row becomes deposited with type "DV" and loses its mark, hence the space at the
    // end. The unmarked card stays "N", and the cheque deposited earlier gets no type.
    EXPECT_EQ(texto(QStringLiteral("select documento, depositado, tipo, marcado from movcartoes order by id")),
              QStringLiteral("33 S DV \n33 N  "));
    EXPECT_EQ(texto(QStringLiteral("select documento, depositado, tipo, marcado from cheques order by id")),
              QStringLiteral("12 S DV \n33 S  "));
}

// A payment on account is a claim on the row: the interest first, taken only while unmarked.
TEST_F(PagamentosBanco, PorContaMarcaComJurosPrimeiro)
{
    const qint64 inc = c.scalar(QStringLiteral("select inc from crmovclientes where nrparcela = '1/2'")).toLongLong();
    // This call is itself the claim, setting the mark and the workstation's address, so marcar is
    // not used in this test. The second workstation gets false and changes neither amount nor
    // address.
    EXPECT_TRUE(pagarPorConta(c, inc, m("30"), jurosPorConta(m("30"), m("10")), s.estacao));
    EXPECT_FALSE(pagarPorConta(c, inc, m("20"), m("0"), QStringLiteral("10.0.0.9")));
    EXPECT_EQ(
        texto(QStringLiteral("select quitado, vrjuros, valorpago, ip from crmovclientes where inc = %1").arg(inc)),
        QStringLiteral("S 10.0000 30.0000 10.0.0.5"));
    LinhaPagamento l;
    l.tipo = QStringLiteral("DH");
    l.valor = m("30");
    credito::gravarLinha(c, s, {7, QStringLiteral("MARIA")}, QStringLiteral("Recebimento"), l);
    DadosRecebimento d;
    d.cliente = {7, QStringLiteral("MARIA")};
    d.totalBruto = d.total = m("30");
    d.juros = m("10");
    d.tipo = QStringLiteral("DH");
    gravarRecebimento(c, s, d);
    // Of the 30 paid, 10 is interest and 20 capital, so the balance falls from 100 to 80, not to
    // 70.
    EXPECT_EQ(texto(QStringLiteral("select valoratual, porconta, jurospago, vrcapitalrec from crmovclientes "
                                   "where inc = %1")
                        .arg(inc)),
              QStringLiteral("80.0000 30.0000 10.0000 20.0000"));
}

// The pre-receipts on the database: listed pending, searched, changed, marked once; a receipt of the
// customer marks the pending ones in its own transaction.
TEST_F(PagamentosBanco, PreRecebimentos)
{
    prerecebimento::PreRecebimento p;
    p.codigo = 7;
    p.nome = QStringLiteral("MARIA");
    p.data = s.data;
    p.dinheiro = m("150");
    p.cheque = m("50");
    p.id = prerecebimento::incluir(c, s, p);
    // The copy brings p's id along; incluir returns the new row's own, which must replace it, or
    // the changes below would hit MARIA's row.
    prerecebimento::PreRecebimento q = p;
    q.nome = QStringLiteral("JOSE");
    q.codigo = 8;
    q.id = prerecebimento::incluir(c, s, q);
    EXPECT_EQ(texto(QStringLiteral("select codigofilial, operador, nome, dinheiro, cheque, processado from "
                                   "prerecebimento order by inc")),
              QStringLiteral("00001 ANA MARIA 150.00 50.00 N\n00001 ANA JOSE 150.00 50.00 N"));
    EXPECT_EQ(prerecebimento::pendentes(c).recordCount(), 2);
    // The total is made by the query, 150 + 50. Both rows have the same amounts, so the check does
    // not depend on their order.
    EXPECT_EQ(prerecebimento::pendentes(c).field(0, QStringLiteral("totalrecebido")).asCurrency(), m("200"));
    Sessao outro = s;
    outro.operador = QStringLiteral("BIA");
    q.cheque = m("0");
    // A change puts the name of whoever made it in operador, so BIA replaces ANA there.
    prerecebimento::alterar(c, outro, q);
    // Marking succeeds once. The second attempt returns false and must not overwrite who processed
    // it: operadorrec stays GERENTE.
    EXPECT_TRUE(prerecebimento::marcarProcessado(c, q.id, QStringLiteral("GERENTE")));
    EXPECT_FALSE(prerecebimento::marcarProcessado(c, q.id, QStringLiteral("ANA")));
    EXPECT_EQ(texto(QStringLiteral("select operador, operadorrec, cheque, processado from prerecebimento "
                                   "where inc = %1")
                        .arg(q.id)),
              QStringLiteral("BIA GERENTE 0.00 S"));
    EXPECT_EQ(prerecebimento::pendentes(c).recordCount(), 1);
    // The searches also find processed rows, unlike the pending list: JOSE is already marked here.
    // The start of the name is enough, and both ends of the date range are included.
    EXPECT_EQ(prerecebimento::porNome(c, QStringLiteral("JO")).recordCount(), 1);
    EXPECT_EQ(prerecebimento::porData(c, s.data, s.data).recordCount(), 2);

    EXPECT_TRUE(temPreRecebimentoPendente(c, 7));
    marcar("2/2");
    LinhaPagamento l;
    l.tipo = QStringLiteral("DH");
    l.valor = m("50");
    credito::gravarLinha(c, s, {7, QStringLiteral("MARIA")}, QStringLiteral("Recebimento"), l);
    DadosRecebimento d;
    d.cliente = {7, QStringLiteral("MARIA")};
    d.totalBruto = d.total = m("50");
    d.tipo = QStringLiteral("DH");
    // Without a number to go by, the receipt marks what customer 7 has pending, under the
    // session's operator.
    d.baixarPreRecebimentos = true;
    gravarRecebimento(c, s, d);
    EXPECT_FALSE(temPreRecebimentoPendente(c, 7));
    EXPECT_EQ(texto(QStringLiteral("select operadorrec from prerecebimento where inc = %1").arg(p.id)),
              QStringLiteral("ANA"));
    // Removal goes by key and also takes a processed row; JOSE's stays.
    prerecebimento::excluir(c, p.id);
    EXPECT_EQ(texto(QStringLiteral("select count(*) from prerecebimento")), QStringLiteral("1"));
}

// The editor's changes on the workstation's lines: by key, instalments only in the redistribution.
TEST_F(PagamentosBanco, EditorAlteraPorChave)
{
    // The mix tests what the editor must leave out: cash lines and the lines of another
    // workstation, one of them with the same instalment number 2/4. Four "CR" and two "CH" remain
    // to be listed, and only the "CR" count as instalments.
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, Nrparcela, vencimento, cheque) values "
                          "('10.0.0.5', 'CR', 25.00, '1/4', current_date, 0), "
                          "('10.0.0.5', 'CR', 25.00, '2/4', current_date + interval 1 month, 0), "
                          "('10.0.0.5', 'CR', 25.00, '3/4', current_date + interval 2 month, 0), "
                          "('10.0.0.5', 'CR', 25.01, '4/4', current_date + interval 3 month, 0), "
                          "('10.0.0.5', 'CH', 40.00, '', current_date, 7), "
                          "('10.0.0.5', 'CH', 40.00, '', current_date, 7), "
                          "('10.0.0.5', 'DH', 10.00, '', current_date, 0), "
                          "('10.0.0.9', 'CR', 99.00, '2/4', current_date, 0)"));
    const DataSet l = altcheques::listar(c, s.estacao);
    ASSERT_EQ(l.recordCount(), 6);
    EXPECT_EQ(altcheques::contarParcelas(l), 4);
    const Currency total = m("100.01");
    const qint64 primeira =
        c.scalar(QStringLiteral("select inc from caixas where Nrparcela='1/4' and EnderecoIP='10.0.0.5'")).toLongLong();
    // The first instalment is written here and the redistribution touches only the others, so both
    // calls need the same 25 for the lines to add up.
    altcheques::alterarParcela(c, s.estacao, primeira, m("25"), s.data.addDays(3), std::nullopt);
    // 75.01 over three gives 25.00 and 0.01 left, which goes to instalment 2/4. The old odd cent
    // on 4/4 disappears, and 25.00 + 25.01 + 25.00 + 25.00 is again 100.01.
    altcheques::aplicarRedistribuicao(c, s.estacao, *altcheques::redistribuir(total, m("25"), 4));
    EXPECT_EQ(texto(QStringLiteral("select EnderecoIP, tipopagamento, valor, Nrparcela from caixas order by inc")),
              QStringLiteral("10.0.0.5 CR 25.00 1/4\n10.0.0.5 CR 25.01 2/4\n10.0.0.5 CR 25.00 3/4\n"
                             "10.0.0.5 CR 25.00 4/4\n10.0.0.5 CH 40.00 \n10.0.0.5 CH 40.00 \n10.0.0.5 DH 10.00 \n"
                             "10.0.0.9 CR 99.00 2/4"));
    // Two cheques of one number and date: only the one changed moves.
    const qint64 ch = c.scalar(QStringLiteral("select min(inc) from caixas where tipopagamento='CH'")).toLongLong();
    altcheques::alterarCheque(c, s.estacao, ch,
                              {QStringLiteral("ITAU"), QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("ANA"),
                               QStringLiteral("12345678909"), m("120"), s.data.addDays(10)});
    // The changed line gets its value in both valor and valorCheque; its twin keeps number 7 and
    // its empty bank data.
    EXPECT_EQ(texto(QStringLiteral("select cheque, valor, valorCheque, banco, cpfcnpjch from caixas where "
                                   "tipopagamento='CH' order by inc")),
              QStringLiteral("8 120.00 120.00 ITAU 12345678909\n7 40.00 0.00  "));
    // The key alone is not enough: the line must belong to the workstation asking, and a change
    // that finds no such line is an error, not a silent no-op.
    EXPECT_THROW(altcheques::alterarCheque(c, QStringLiteral("10.0.0.9"), ch, {}), DbError);
}

} // namespace pagamentos_extrato_test
