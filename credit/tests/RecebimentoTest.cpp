// Recording a receipt of marked instalments on the database: every row it writes (document, payment
// lines in caixa, card receivables, instalments before and after, the customer's debt), the discount
// split to the cent, a forgiveness with its audit row, a failure at any step leaving nothing, and the
// rules of the discount and of the card split.

#include "credit/Extrato.h"
#include "credit/Recebimento.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <cstring>
#include <gtest/gtest.h>

namespace recebimento_test {

using credito::DadosRecebimento;
using credito::LinhaPagamento;

// Fixture shared by the database tests: SetUp builds one client with three instalments, and a test
// then marks rows with marcar, stores payment lines with linha and calls gravarRecebimento with
// the totals from dados. The marks and the stored lines must exist before that call, and both are
// tied to the workstation in s.
class RecebimentoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Emptied first because the tests read whole tables without a filter, so a row left by
        // another test would change the counts and the expected lists.
        testkit::clearTables(
            {"crmovclientes", "clientes", "contdocs", "caixa", "caixas", "movcartoes", "auditoria", "processo"});
        // The debt of 180 is the plain sum of the instalments, 100 + 50 + 30, with no interest in
        // it; later assertions subtract the settled capital from it.
        c.exec(
            QStringLiteral("insert into clientes (codigo, nome, cpf, debito) values (7, 'MARIA', '12345678909', 180)"));
        // 100 overdue 10 days, 50 due in 5 days, 30 due in 20 days; the first two are marked here.
        c.exec(QStringLiteral(
            "insert into crmovclientes (codigo, codigofilial, documento, nrparcela, datacompra, vencimento, "
            "datacalcjuros, valor, valoratual, valorcorrigido, sequencia, vendedor) values "
            "(7, '00001', 10, '1/3', current_date - interval 40 day, current_date - interval 10 day, "
            "current_date - interval 10 day, 100, 100, 100, '', '005'), "
            "(7, '00001', 10, '2/3', current_date - interval 40 day, current_date + interval 5 day, "
            "current_date + interval 5 day, 50, 50, 50, 's3s', '005'), "
            "(7, '00001', 10, '3/3', current_date - interval 40 day, current_date + interval 20 day, "
            "current_date + interval 20 day, 30, 30, 30, '', '005')"));
        // Must run after the inserts. With the rate of 1 and 10 days overdue, the first instalment
        // carries 10.00 of interest and is settled at 110; the other two are not yet due and stay
        // at 50 and 30.
        credito::somar(c, 7, credito::Juros{Currency::fromUnits(1), 0}, credito::Filtro{});
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.5");
        // Taken from the database rather than the local clock, so that it agrees with the
        // current_date used in the inserts and in the assertions.
        s.data = c.scalar(QStringLiteral("select current_date")).toDate();
        credito::limparLinhas(c, s.estacao);
    }
    // Marks one instalment for a workstation, by default the one in the session; passing another
    // address plays a second workstation. The lookup by nrparcela alone works only while the
    // fixture keeps each number unique.
    void marcar(const char* parcela, const QString& estacao = QStringLiteral("10.0.0.5"))
    {
        const qint64 inc = c.scalar(QStringLiteral("select inc from crmovclientes where nrparcela = :p"),
                                    {{QStringLiteral("p"), QString::fromLatin1(parcela)}})
                               .toLongLong();
        // A fatal assertion in a helper leaves only the helper, so the calling test would carry on
        // with the row unmarked.
        ASSERT_TRUE(credito::marcarParcela(c, inc, estacao));
    }
    // Stores one payment line ahead of the recording. Interest of 10 and discount of 4 are fixed
    // on each line built here, whatever amounts the test passes to dados.
    void linha(const char* tipo, const char* valor, bool primeira = false, const char* cartao = "")
    {
        LinhaPagamento l;
        l.tipo = QString::fromLatin1(tipo);
        l.valor = Currency::fromString(QString::fromLatin1(valor));
        l.cartao = QString::fromLatin1(cartao);
        l.primeira = primeira;
        l.juros = Currency::fromUnits(10);
        l.desconto = Currency::fromUnits(4);
        credito::gravarLinha(c, s, {7, QStringLiteral("MARIA")}, QStringLiteral("Recebimento"), l);
    }
    // Builds the totals of the receipt, the net being gross less discount: "160" and "4" give 156.
    // Interest is fixed at 10, and the payment lines a test stores should add up to the net.
    DadosRecebimento dados(const char* bruto, const char* desconto, const char* tipo = "DH")
    {
        DadosRecebimento d;
        d.cliente = {7, QStringLiteral("MARIA")};
        d.totalBruto = Currency::fromString(QString::fromLatin1(bruto));
        d.desconto = Currency::fromString(QString::fromLatin1(desconto));
        d.total = d.totalBruto - d.desconto;
        d.juros = Currency::fromUnits(10);
        d.tipo = QString::fromLatin1(tipo);
        d.historico = QStringLiteral("Crediario");
        d.origemFilial = QStringLiteral("00001");
        d.vendedor = QStringLiteral("005");
        return d;
    }
    // Snapshot of the payment columns in insertion order, used both for exact expectations and to
    // compare before and after a failure. The payment date is reduced to a comparison with today,
    // so the text does not depend on the day of the run.
    QString parcelas()
    {
        return linhasDe(QStringLiteral("select nrparcela, valoratual, porconta, vrultpagamento, jurospago, "
                                       "vrcapitalrec, jurosacumulado, desconto, sequencia, "
                                       "datapagamento = current_date, filialpagamento, tipopagamento "
                                       "from crmovclientes order by inc"));
    }
    QString linhasDe(const QString& sql) { return testkit::linhas(c, sql).join(QLatin1Char('\n')); }
    int contar(const QString& sql) { return c.scalar(sql).toInt(); }
    Connection& c = testkit::db();
    // Filled by SetUp; its estacao must match the one given to marcar for the recording to find
    // the marked rows.
    Sessao s;
};

// Two instalments (110 with interest, 50) paid 60 in cash and 96 by card in 3, with 4.00 discount.
TEST_F(RecebimentoTest, GravaCadaLinhaDoRecebimento)
{
    marcar("1/3");
    marcar("2/3");
    linha("DH", "60", true);
    // 96 in 3 gives three lines of 32.00, which with the 60 in cash make the net total of 156.
    for (const Currency v : credito::dividirCartao(Currency::fromUnits(96), 3)) {
        LinhaPagamento l;
        l.tipo = QStringLiteral("CA");
        l.valor = v;
        l.cartao = QStringLiteral("VISA");
        l.numeroCartao = QStringLiteral("1234");
        l.vencimento = s.data.addMonths(1);
        credito::gravarLinha(c, s, {7, QStringLiteral("MARIA")}, QStringLiteral("Recebimento"), l);
    }
    const int doc = credito::gravarRecebimento(c, s, dados("160", "4"));
    // Fatal, because the document number is built into the expected rows that follow.
    ASSERT_GT(doc, 0);
    // One header row for the whole receipt: its payment type is the DH given by dados, even though
    // three of the four payment lines are by card.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select documento, ip, codigofilial, totalbruto, desconto, total, "
                                                "codigocliente, nome, vendedor, operador, dpfinanceiro, vrjuros, "
                                                "tipopagamento, historico, concluido, data = current_date "
                                                "from contdocs")),
              QStringList{QStringLiteral("%1 10.0.0.5 00001 160.00 4.00 156.00 7 MARIA 005 ANA Recebimento 10.00 DH "
                                         "Crediario S 1")
                              .arg(doc)});
    // Interest and discount appear only on the cash line, since the card lines above leave those
    // fields at their defaults. The double space on the cash line is its empty card name.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select documento, tipopagamento, valor, Cartao, historico, "
                                                "filialorigem, vendedor, VrJuros, vrdesconto, dpfinanceiro "
                                                "from caixa order by id")),
              (QStringList{QStringLiteral("%1 DH 60.00  Crediario 00001 005 10.00 4.00 Recebimento").arg(doc),
                           QStringLiteral("%1 CA 32.00 VISA Crediario 00001 005 0.00 0.00 Recebimento").arg(doc),
                           QStringLiteral("%1 CA 32.00 VISA Crediario 00001 005 0.00 0.00 Recebimento").arg(doc),
                           QStringLiteral("%1 CA 32.00 VISA Crediario 00001 005 0.00 0.00 Recebimento").arg(doc)}));
    // The three receivables share one due date, so the ordering does not separate them; the
    // comparison holds because the rows are identical.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select documento, cartao, numero, nome, valor, dpfinanceiro "
                                                "from movcartoes order by vencimento")),
              (QStringList{QStringLiteral("%1 VISA 1234 MARIA 32.0000 Recebimento").arg(doc),
                           QStringLiteral("%1 VISA 1234 MARIA 32.0000 Recebimento").arg(doc),
                           QStringLiteral("%1 VISA 1234 MARIA 32.0000 Recebimento").arg(doc)}));
    // The new sequencia wraps the old one: "s" and the document go in front and "s" behind. For
    // document 12, an empty value becomes "s12s" and "s3s" becomes "s12s3ss".
    const QString m = QStringLiteral("s%1").arg(doc);
    // The paid value stays gross, 110 = 10 of interest + 100 of capital, and the 4.00 discount is
    // kept apart as 2.00 on each settled row. The unmarked 3/3 keeps its balance, its last four
    // columns being empty.
    EXPECT_EQ(parcelas().toStdString(),
              QStringList(
                  {QStringLiteral("1/3 0.0000 110.0000 110.0000 10.0000 100.0000 0.0000 2.0000 %1s 1 00001 DH").arg(m),
                   QStringLiteral("2/3 0.0000 50.0000 50.0000 0.0000 50.0000 0.0000 2.0000 %1s3ss 1 00001 DH").arg(m),
                   QStringLiteral("3/3 30.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000    ")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    // The debt falls by capital only, 180 - 150 = 30, while the last amount paid is the gross
    // 160.00, not the net 156.00.
    EXPECT_EQ(c.scalar(QStringLiteral("select concat(debito, ' ', ultvrpago, ' ', ultpagamento = current_date) "
                                      "from clientes where codigo = 7"))
                  .toString(),
              QStringLiteral("30.0000 160.00 1"));
    // A successful recording consumes the pending payment lines; after a failure they stay.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixas")), 0);
}

// The discount split over the settled rows to the cent, the remainder on the first row.
TEST_F(RecebimentoTest, DescontoRepartidoAoCentavo)
{
    marcar("1/3");
    marcar("2/3");
    marcar("3/3");
    // Gross is 110 + 50 + 30 = 190, less the discount of 10.
    linha("DH", "180", true);
    credito::gravarRecebimento(c, s, dados("190", "10"));
    // The split is equal per row, not in proportion to value: 10.00 over three rows is 3.33 each,
    // and the cent left over makes the first 3.34. The 10 comes from dados, not from the 4 on the
    // payment line.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select desconto from crmovclientes order by inc")),
              (QStringList{QStringLiteral("3.3400"), QStringLiteral("3.3300"), QStringLiteral("3.3300")}));
}

// A forgiveness: one "PD" line, the debt updated and the audit row naming the supervisor who released it.
TEST_F(RecebimentoTest, PerdaoGravaAuditoria)
{
    marcar("3/3");
    linha("PD", "30", true);
    DadosRecebimento d = dados("30", "0", "PD");
    d.observacao = QStringLiteral("cliente falecido");
    // The audit row below carries this name as its user, not the session operator ANA.
    d.operadorLiberacao = QStringLiteral("GERENTE");
    credito::gravarRecebimento(c, s, d);
    // In the audit row documento holds the client code, 7, and local holds the client name, not
    // the number of the receipt.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigofilial, usuario, tabela, acao, documento, local, "
                                                "observacao, data = current_date from auditoria")),
              QStringList{QStringLiteral("00001 GERENTE Clientes Perdão de dívida 7 MARIA cliente falecido 1")});
    EXPECT_EQ(c.scalar(QStringLiteral("select debito from clientes where codigo = 7")).toString(),
              QStringLiteral("150.0000"));
}

// A failure at any step of the recording leaves nothing: no document, no till line, no receivable,
// the instalments and their marks as they were and the payment lines kept for another try.
TEST_F(RecebimentoTest, FalhaEmQualquerPassoNaoDeixaNada)
{
    for (const char* etapa : {"cabecalho", "linhas", "quitacao", "auditoria"}) {
        SCOPED_TRACE(etapa);
        // The test framework runs SetUp once per test, so it is called again here to give each
        // step fresh tables and unmarked instalments.
        SetUp();
        marcar("1/3");
        linha("CA", "110", true, "VISA");
        // Taken after marking and before the recording, so any difference later can come only from
        // the failed attempt.
        const QString antes = parcelas();
        // The hook receives the name of each step as the recording reaches it and throws a
        // database error at the chosen one, so each pass of the loop breaks off at a different
        // point.
        credito::definirPassoRecebimentoParaTestes([&](const QString& p) {
            if (p == QLatin1String(etapa))
                throw DbError(1054, QStringLiteral("falha simulada"));
        });
        // The audit row belongs to a forgiveness, so the "auditoria" step is exercised with a
        // receipt of type PD; the other steps use the card type.
        DadosRecebimento d = dados("110", "0", strcmp(etapa, "auditoria") == 0 ? "PD" : "CA");
        QString mensagem;
        try {
            credito::gravarRecebimento(c, s, d);
        } catch (const credito::FalhaRecebimento& f) {
            mensagem = f.mensagem;
        }
        // The hook is set outside the fixture and captures locals of this loop by reference, so it
        // must be removed before they go out of scope and before another recording runs.
        credito::definirPassoRecebimentoParaTestes({});
        // Also proves that the call threw: without an exception the message stays empty and the
        // check fails. The original error text has to survive at the end of whatever is put in
        // front of it.
        EXPECT_TRUE(mensagem.endsWith(QStringLiteral("falha simulada"))) << mensagem.toStdString();
        EXPECT_EQ(contar(QStringLiteral("select count(*) from contdocs")), 0);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa")), 0);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from movcartoes")), 0);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from auditoria")), 0);
        // A pending payment line has document 0, so this one row is what a second attempt would
        // use.
        EXPECT_EQ(contar(QStringLiteral("select count(*) from caixas where documento = 0")), 1);
        EXPECT_EQ(parcelas(), antes);
        EXPECT_EQ(c.scalar(QStringLiteral("select debito from clientes where codigo = 7")).toString(),
                  QStringLiteral("180.0000"));
    }
}

// The marks were released (another workstation unmarked, or they were taken by another): the
// routine finds nothing of this workstation, and nothing is kept.
TEST_F(RecebimentoTest, SemParcelaMarcadaNaoGravaNada)
{
    marcar("1/3", QStringLiteral("10.0.0.9"));
    linha("DH", "110", true);
    try {
        credito::gravarRecebimento(c, s, dados("110", "0"));
        ADD_FAILURE() << "gravou sem parcela marcada";
    } catch (const credito::FalhaRecebimento& f) {
        // This flag tells the case of nothing settled apart from other failures, and the message
        // must be the shared text for released marks.
        EXPECT_TRUE(f.semBaixa);
        EXPECT_EQ(f.mensagem, credito::textoParcelasDesmarcadas());
    }
    EXPECT_EQ(contar(QStringLiteral("select count(*) from contdocs")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from crmovclientes where valoratual = 0")), 0);
}

// Two workstations: each settles only the rows it marked.
TEST_F(RecebimentoTest, CadaEstacaoQuitaSoAsSuas)
{
    marcar("1/3");
    marcar("3/3", QStringLiteral("10.0.0.9"));
    linha("DH", "110", true);
    credito::gravarRecebimento(c, s, dados("110", "0"));
    // Quitado "S" with an ip is the mark, not proof of payment: 3/3 has it and still owes 30. Only
    // the balance of zero on 1/3 shows a settlement, and that row keeps its mark afterwards.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select nrparcela, valoratual, quitado, ip from crmovclientes "
                                                "order by inc")),
              (QStringList{QStringLiteral("1/3 0.0000 S 10.0.0.5"), QStringLiteral("2/3 50.0000 N "),
                           QStringLiteral("3/3 30.0000 S 10.0.0.9")}));
}

// The parts must add up to the total exactly: 33.34 + 33.33 + 33.33 = 100.00, with the odd cent on
// the first.
TEST(RecebimentoRegras, DivisaoDoCartao)
{
    const auto v = credito::dividirCartao(Currency::fromUnits(100), 3);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].toString(), QStringLiteral("33.34"));
    EXPECT_EQ(v[1].toString(), QStringLiteral("33.33"));
    EXPECT_EQ(v[2].toString(), QStringLiteral("33.33"));
    // A count of zero still gives one part instead of a division by zero or an empty list.
    EXPECT_EQ(credito::dividirCartao(Currency::fromUnits(50), 0).size(), 1u);
}

// Rules of the discount, tested without a database: a percentage is turned into a value or
// refused, and a typed value is checked against the same limits.
TEST(RecebimentoRegras, Descontos)
{
    // The first limit is the percentage allowed on capital and the second the one on interest: 5%
    // of 200 is 10.00, and 20% of 15 is 3.00.
    const credito::LimitesDesconto lim{Currency::fromUnits(5), Currency::fromUnits(20)};
    const Currency c200 = Currency::fromUnits(200), c15 = Currency::fromUnits(15);
    // While there is interest, the percentage applies to it and not to the capital: 10% of 15 is
    // 1.50, within the 20% limit.
    auto r = credito::descontoPercentual(Currency::fromUnits(10), c15, c200, true, lim);
    EXPECT_EQ(r.valor.toString(), QStringLiteral("1.50"));
    // With no interest the discount falls on the capital, where 10% is over the limit of 5%.
    r = credito::descontoPercentual(Currency::fromUnits(10), Currency(), c200, true, lim);
    EXPECT_EQ(r.recusa, QStringLiteral("Configuração não permite esse desconto sobre o capital! "));
    // The false flag refuses the discount even at 1%, which is below both limits.
    r = credito::descontoPercentual(Currency::fromUnits(1), c15, c200, false, lim);
    EXPECT_EQ(r.recusa, QStringLiteral("Não é possível dar desconto quando houve por conta! "));

    struct Caso {
        const char *valor, *juros, *recusa;
        bool semJuros;
    };
    // The limits are inclusive: 3 and 10 pass, a cent more is refused. The value 16 breaks both
    // interest rules, and the one about exceeding the interest is reported first. Only an
    // accepted, non-zero discount on capital sets semJuros.
    const Caso casos[] = {
        {"16", "15", "Desconto não pode ser superior aos juros. Dispense juros !", false},
        {"3.01", "15", "Configuração não permite desconto sobre juros maior que a configuração !", false},
        {"3", "15", "", false},
        {"10.01", "0", "Configuração não permite desconto sobre capital maior que a configuração !", false},
        {"10", "0", "", true},
        {"0", "0", "", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valor);
        const auto v =
            credito::validarDescontoValor(Currency::fromString(QString::fromLatin1(k.valor)),
                                          Currency::fromString(QString::fromLatin1(k.juros)), c200, true, lim);
        // The expected texts have accents and need UTF-8 decoding, whereas the plain digits above
        // can be read as Latin-1.
        EXPECT_EQ(v.recusa, QString::fromUtf8(k.recusa));
        EXPECT_EQ(v.semJuros, k.semJuros);
    }
}

} // namespace recebimento_test
