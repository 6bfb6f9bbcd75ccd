// Reversing a customer's receipt or renegotiation on the database: the refusals of the checks and their
// messages, a reversed receipt (instalments back, counter lines, reversal document, receivables deleted,
// customer credit cancelled, stock of a return going out again), a renegotiation confirmed and then
// reversed, two workstations reversing one receipt, the renegotiation schedules, and the statement's
// side actions on single instalments.

#include "credit/AcoesExtrato.h"
#include "credit/Estorno.h"
#include "credit/Extrato.h"
#include "credit/Recebimento.h"
#include "credit/Renegociacao.h"
#include "platform/db/Connection.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace estorno_test {

// Gives each test customer 7 with two open instalments, 100 and 50, owed from document 10, and a
// session for operator ANA at workstation 10.0.0.5. receber turns them into a finished receipt,
// and verificar runs the checks as if the operator had chosen the latest receipt. The tests then
// compare the rows left in the tables, since the result of a reversal is spread over several of
// them.
class EstornoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The tables devolucao, cobradores and crmovclientespagas are not in this list; the tests
        // that use them empty them on their own.
        testkit::clearTables({"crmovclientes", "clientes", "contdocs", "caixa", "caixas", "caixaarquivo", "movcartoes",
                              "cheques", "auditoria", "processo", "contaspagar", "venda", "produtos", "produtosgrade"});
        c.exec(QStringLiteral("insert into clientes (codigo, nome, debito) values (7, 'MARIA', 150)"));
        // The second instalment already carries a marker, 's3s', while the first has none, so a
        // renegotiation is seen both starting a marker and extending one.
        c.exec(QStringLiteral(
            "insert into crmovclientes (codigo, codigofilial, documento, nrparcela, datacompra, vencimento, "
            "datacalcjuros, valor, valoratual, valorcorrigido, sequencia, vendedor, classe, usuario) values "
            "(7, '00001', 10, '1/2', current_date - interval 40 day, current_date + interval 5 day, "
            "current_date + interval 5 day, 100, 100, 100, '', '005', 'A1', 'ZE'), "
            "(7, '00001', 10, '2/2', current_date - interval 40 day, current_date + interval 35 day, "
            "current_date + interval 35 day, 50, 50, 50, 's3s', '005', 'A1', 'ZE')"));
        credito::somar(c, 7, credito::Juros{Currency(), 0}, credito::Filtro{});
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.5");
        // Taken from the server because the rows above are dated with current_date; the checks
        // compare the two, and this machine's clock may show another day.
        s.data = c.scalar(QStringLiteral("select current_date")).toDate();
    }
    // The helper returns nothing because ASSERT macros need a void function. When the assertion
    // fails only this helper is left, and the calling test runs on with the failure recorded.
    void marcarTudo(const QString& estacao = QStringLiteral("10.0.0.5"))
    {
        ASSERT_EQ(credito::marcarTodas(c, 7, estacao, credito::Filtro{}), 2);
    }
    // A receipt of both instalments: 100 in cash and 50 by card.
    int receber()
    {
        marcarTudo();
        // Work rows of the workstation are dropped first, so the receipt consists of exactly the
        // two payment lines written below.
        credito::limparLinhas(c, s.estacao);
        credito::LinhaPagamento dh;
        dh.tipo = QStringLiteral("DH");
        dh.valor = Currency::fromUnits(100);
        // Set on the first line only; the card line keeps the default.
        dh.primeira = true;
        credito::gravarLinha(c, s, {7, QStringLiteral("MARIA")}, QStringLiteral("Recebimento"), dh);
        credito::LinhaPagamento ca;
        ca.tipo = QStringLiteral("CA");
        ca.valor = Currency::fromUnits(50);
        ca.cartao = QStringLiteral("VISA");
        // The card line has a due date a month ahead, as it becomes a receivable in movcartoes
        // that the reversal must remove again.
        ca.vencimento = s.data.addMonths(1);
        credito::gravarLinha(c, s, {7, QStringLiteral("MARIA")}, QStringLiteral("Recebimento"), ca);
        credito::DadosRecebimento d;
        d.cliente = {7, QStringLiteral("MARIA")};
        // Equals both the instalments marked (100 + 50) and the payment lines (100 + 50). A test
        // that changes one of them has to change the others.
        d.totalBruto = d.total = Currency::fromUnits(150);
        d.tipo = QStringLiteral("DH");
        d.origemFilial = QStringLiteral("00001");
        return credito::gravarRecebimento(c, s, d);
    }
    QString linhas(const QString& sql, const Params& p = {}) { return testkit::linhas(c, sql, p).join(QLatin1Char('\n')); }
    QString parcelas()
    {
        return linhas(QStringLiteral("select nrparcela, valoratual, porconta, vrultpagamento, jurospago, sequencia "
                                     "from crmovclientes order by inc"));
    }
    credito::VerificacaoEstorno verificar()
    {
        // The last row stands for the latest receipt, the only one that may be reversed. With no
        // receipt the index would be -1, so a test has to create a document before calling this.
        const DataSet docs = credito::documentosRecebidos(c, 7);
        const int ultima = docs.recordCount() - 1;
        return credito::verificarEstorno(c, s, docs, ultima, docs.field(ultima, QStringLiteral("documento")).asInteger());
    }
    Connection& c = testkit::db();
    Sessao s;
};

// Each refusal of the checks, with its message and kind; nothing is reversed.
TEST_F(EstornoTest, RecusasDasVerificacoes)
{
    // One receipt serves all the cases: each spoils a single condition, checks the refusal and is
    // put right again before the next, so a message cannot come from an earlier case.
    const int doc = receber();
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        const char* mensagem;
        char tipo;
    };
    const std::vector<Caso> casos = {
        {"outro dia", [&] { c.exec(QStringLiteral("update contdocs set data = current_date - interval 1 day")); },
         "Data do recebimento diferente da data atual, não é possível realizar estorno!", 'A'},
        {"outro operador", [&] { c.exec(QStringLiteral("update contdocs set operador = 'BIA'")); },
         "Operação não realizada por este usuário !", 'A'},
        {"outra filial", [&] { c.exec(QStringLiteral("update contdocs set codigofilial = '00002'")); },
         "Documento não é desta filial ", 'A'},
        {"caixa encerrado",
         [&] {
             // The lines are copied before they are deleted, which imitates a till that has been
             // closed and lets the loop bring them back afterwards.
             c.exec(QStringLiteral("insert into caixaarquivo (documento, valor) select documento, valor from caixa"));
             c.exec(QStringLiteral("delete from caixa"));
         },
         "Operação não foi executada por este operador, ou caixa já encerrado !", 'C'},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.preparar();
        // The checks run again after each change, on documents read anew, because the receipt's
        // row is handed to them as a data set.
        const auto v = verificar();
        EXPECT_FALSE(v.prosseguir);
        EXPECT_EQ(v.mensagem, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(v.tipo, QLatin1Char(caso.tipo));
        c.exec(QStringLiteral("update contdocs set data = current_date, operador = 'ANA', codigofilial = '00001'"));
        // Only the closed-till case leaves the till empty. Its lines are copied back with the
        // operator and a payment type written in, as the copy kept just document and value.
        if (c.scalar(QStringLiteral("select count(*) from caixa")).toInt() == 0) {
            c.exec(QStringLiteral("insert into caixa (documento, valor, operador, tipopagamento) "
                                  "select documento, valor, 'ANA', 'DH' from caixaarquivo"));
            c.exec(QStringLiteral("delete from caixaarquivo"));
        }
    }
    // Not the latest: an earlier row selected.
    c.exec(QStringLiteral("insert into contdocs (documento, data, codigocliente, operador, codigofilial, dpfinanceiro, "
                          "tipopagamento) values (:d, current_date, 7, 'ANA', '00001', 'Recebimento', 'DH')"),
           {{QStringLiteral("d"), doc + 1}});
    const DataSet docs = credito::documentosRecebidos(c, 7);
    // The row selected is the first while the number passed is that of the newest document, so it
    // is the position in the list that brings the refusal.
    const auto v = credito::verificarEstorno(c, s, docs, 0, doc + 1);
    EXPECT_FALSE(v.prosseguir);
    EXPECT_EQ(v.mensagem, QStringLiteral("Estorno só pode ser o último valor !"));
    // Covers all the cases at once: after five refusals no document may be marked as reversed.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contdocs where estornado = 'S'")).toInt(), 0);
}

// The receipt undone: instalments with their values before it, counter lines under the reversal
// document, card receivables deleted, the credit the receipt created cancelled, an audit row with the
// releasing operator and the remark, the customer's debt back.
TEST_F(EstornoTest, RecebimentoEstornado)
{
    const int doc = receber();
    // A credit the customer received through this receipt. It is tied to the receipt by the number
    // held as text in interpolador, and the reversal has to find it that way.
    c.exec(QStringLiteral("insert into contaspagar (documento, valor, codigocliente, interpolador, recebida) "
                          "values ('AV', 20, 7, :d, 'S')"),
           {{QStringLiteral("d"), QString::number(doc)}});
    // Makes sure that the card line did create a receivable; otherwise finding none after the
    // reversal would prove nothing.
    ASSERT_EQ(c.scalar(QStringLiteral("select count(*) from movcartoes")).toInt(), 1);
    const auto v = verificar();
    ASSERT_TRUE(v.prosseguir) << v.mensagem.toStdString();
    EXPECT_EQ(v.documento, doc);
    // Two people are involved: CHEFE, who releases the reversal, and the session's operator ANA,
    // who asks for it. The audit row has to keep them apart.
    credito::estornarQuitacao(c, s, v.documento, 7, QStringLiteral("CHEFE"), QStringLiteral("cliente desistiu"));

    // The reversal is a document of its own with a higher number, so the greatest number is the
    // one just created.
    const int est = c.scalar(QStringLiteral("select max(documento) from contdocs")).toInt();
    EXPECT_GT(est, doc);
    // Both documents end up marked as reversed. The receipt keeps its 150.00 and the new one has
    // -150.00, with the receipt's number in its history text.
    EXPECT_EQ(linhas(QStringLiteral("select documento, estornado, totalbruto, total, dpfinanceiro, historico, "
                                    "tipopagamento, operador, concluido, codigocliente from contdocs order by documento")),
              QStringLiteral("%1 S 150.00 150.00 Recebimento  DH ANA S 7\n"
                             "%2 S -150.00 -150.00 Recebimento est Rec est %1 DH ANA S 7")
                  .arg(doc)
                  .arg(est));
    // The till is not emptied: every line gets a counterpart with the opposite sign and the same
    // payment type, so cash and card each come to zero. The releasing operator goes into the
    // history of the counter lines.
    EXPECT_EQ(linhas(QStringLiteral("select documento, tipopagamento, valor, dpfinanceiro, historico from caixa "
                                    "order by id")),
              QStringLiteral("%1 DH 100.00 Recebimento \n%1 CA 50.00 Recebimento \n"
                             "%2 DH -100.00 Recebimento est CHEFE\n%2 CA -50.00 Recebimento est CHEFE")
                  .arg(doc)
                  .arg(est));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from movcartoes")).toInt(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixas")).toInt(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select cancelado from contaspagar")).toString(), QStringLiteral("S"));
    // The full values are open again, 100 and 50, with nothing paid on account and the paid flag
    // back to N.
    EXPECT_EQ(linhas(QStringLiteral("select nrparcela, valoratual, porconta, quitado from crmovclientes order by inc")),
              QStringLiteral("1/2 100.0000 0.0000 N\n2/2 50.0000 0.0000 N"));
    EXPECT_EQ(linhas(QStringLiteral("select usuario, usuariosolicitante, tabela, acao, documento, local, observacao "
                                    "from auditoria")),
              QStringLiteral("CHEFE ANA Clientes Estorno 7 MARIA cliente desistiu"));
    // The debt kept in the customer's own row must agree with the open instalments: 100 + 50 =
    // 150.
    EXPECT_EQ(c.scalar(QStringLiteral("select debito from clientes where codigo = 7")).toString(),
              QStringLiteral("150.0000"));
    // The latest row now is the reversal, whose counter lines exist: the repeated road stops.
    const auto outra = verificar();
    EXPECT_FALSE(outra.prosseguir);
    EXPECT_EQ(outra.mensagem, QStringLiteral("Valor já foi estornado ! O sistema fará uma verificação !"));
}

// A receipt paid by a return: the stock the return put back goes out again, summed per product and
// grade, the return's item lines under the receipt are deleted and the return is open to be used again.
TEST_F(EstornoTest, EstoqueDeDevolucaoVoltaAoSair)
{
    // The receipt is written by hand here and not through receber, because it must be paid
    // entirely by a return (type 'DV').
    c.exec(QStringLiteral("insert into contdocs (documento, data, codigocliente, operador, codigofilial, dpfinanceiro, "
                          "tipopagamento, totalbruto, total) values (90, current_date, 7, 'ANA', '00001', "
                          "'Recebimento', 'DV', 30, 30)"));
    c.exec(QStringLiteral("insert into caixa (documento, tipopagamento, valor, operador) values (90, 'DV', 30, 'ANA')"));
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade) values "
                          "('P1', '00001', 'CAMISA', 12), ('P2', '00001', 'MEIA', 5)"));
    // Only P1 is split by grade, 4 + 8 = 12, the same as its product row. P2 has no row here, so
    // its reversal touches the product's quantity alone.
    c.exec(QStringLiteral("insert into produtosgrade (codigo, codigofilial, grade, quantidade) values "
                          "('P1', '00001', 'M', 4), ('P1', '00001', 'G', 8)"));
    // The return had put back 2 M and 1 G of P1 and 3 of P2 (negative item lines under the receipt).
    c.exec(QStringLiteral("insert into venda (documento, codigofilial, id, codigo, grade, quantidade, numerodevolucao)"
                          " values (90, '00001', '10.0.0.5', 'P1', 'M', -2, 44), (90, '00001', '10.0.0.5', 'P1', 'G',"
                          " -1, 44), (90, '00001', '10.0.0.5', 'P2', 'Nenhuma', -3, 44)"));
    // Return 44 was used by this receipt; return 45, used elsewhere, is not touched.
    c.exec(QStringLiteral("delete from devolucao"));
    // Return 44 has two rows and both must be opened again, while 45 holds the same product P2 and
    // shows that the return's number decides, not the product.
    c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, quantidade, encerrado, finalizada) values"
                          " (44, '00001', 'P1', 3, 'S', 'S'), (44, '00001', 'P2', 3, 'S', 'S'),"
                          " (45, '00001', 'P2', 1, 'S', 'S')"));
    credito::estornarQuitacao(c, s, 90, 7, QString(), QStringLiteral("troca"));
    EXPECT_EQ(linhas(QStringLiteral("select numero, finalizada from devolucao order by inc")),
              QStringLiteral("44 N\n44 N\n45 S"))
        << "the return comes back as a credit the customer can use again";
    // P1 had 12 and loses 2 + 1 = 3, leaving 9; P2 goes from 5 to 2. The product rows also take
    // the receipt's number.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade, documento from produtos order by codigo")),
              QStringLiteral("P1 9.00 90\nP2 2.00 90"));
    // Per grade: M goes from 4 to 2 and G from 8 to 7. Together that is 9, which still matches the
    // product row.
    EXPECT_EQ(linhas(QStringLiteral("select grade, quantidade from produtosgrade order by grade")),
              QStringLiteral("G 7.00\nM 2.00"));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from venda")).toInt(), 0);
}

// Two workstations reverse the same receipt at the same moment: one wins, the other gets the refusal and
// nothing of it is written.
TEST_F(EstornoTest, DuasEstacoesEstornamOMesmoRecibo)
{
    const int doc = receber();
    // A connection of its own is needed, so that the other workstation's transaction is separate
    // from the one used by the call under test.
    Connection outra(QStringLiteral("outra"));
    outra.setSettings(testkit::databaseSettings());
    outra.exec(QStringLiteral("start transaction"));
    outra.exec(QStringLiteral("call EstornarQuitacao(:d, '7', '10.0.0.9', '00001', 'ANA', 'ANA', 'b')"),
               {{QStringLiteral("d"), QString::number(doc)}});
    // This workstation waits for the other's claim; after its commit the claim finds nothing.
    outra.exec(QStringLiteral("commit"));
    // The other reversal is already committed at this point, so the refusal comes from finding the
    // receipt reversed. Two calls that really overlap are left to the next test.
    try {
        credito::estornarQuitacao(c, s, doc, 7, QString(), QStringLiteral("a"));
        // Reached only if the second reversal raised no error, which would mean the receipt was
        // undone twice.
        FAIL() << "reversed twice";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Documento já foi estornado ou não encontrado !"));
    }
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contdocs where dpfinanceiro = 'Recebimento est'")).toInt(), 1);
    // Two negative lines, one for cash and one for card, belong to the first reversal; four would
    // mean the refused call had written its own.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixa where valor < 0")).toInt(), 2);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from auditoria")).toInt(), 1);
}

// Two workstations reverse one receipt at the same moment: one reverses it, the other is refused, and
// the receipt is reversed once.
TEST_F(EstornoTest, DuasEstacoesEstornamAoMesmoTempo)
{
    const int doc = receber();
    // Each call gets its own connection but both carry the same session, so it is the receipt's
    // state and not the workstation that lets only one through.
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int, Connection& k) {
        credito::estornarQuitacao(k, s, doc, 7, QString(), QStringLiteral("a"));
    });
    ASSERT_EQ(desfechos.size(), 2u);
    // Which of the two wins is left open; the sum only demands that exactly one succeeds.
    EXPECT_EQ(int(desfechos[0].ok) + int(desfechos[1].ok), 1) << testkit::descrever(desfechos).toStdString();
    for (const auto& d : desfechos)
        if (!d.ok) {
            EXPECT_EQ(d.codigoErro, 1644u); // the routine's own refusal (SIGNAL), not a conflict
            // Compared by its end, so text put before the routine's message does not matter.
            EXPECT_TRUE(d.erro.endsWith(QStringLiteral("Documento já foi estornado ou não encontrado !")))
                << d.erro.toStdString();
        }
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contdocs where dpfinanceiro = 'Recebimento est'")).toInt(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixa where valor < 0")).toInt(), 2);
}

// Two instalments (150) renegotiated into three of 150 with a down payment of 30: the old ones closed
// with the marker, three "RN" instalments with the collector, the document, the lines in the till; then
// reversed: the old ones open again and the new ones are gone.
TEST_F(EstornoTest, RenegociacaoConfirmadaEEstornada)
{
    marcarTudo();
    // In order: total, down payment, number of lines, interval in days and first due date. The
    // down payment counts as one of the 3 lines, so the schedule is 30 and then (150 - 30) / 2 =
    // 60 twice.
    const credito::PlanoRenegociacao plano{Currency::fromUnits(150), Currency::fromUnits(30), 3, 30, s.data.addDays(10)};
    const auto cron = credito::cronograma(plano, s.data);
    // The schedule goes to the workstation's work rows first, and the confirmation takes its lines
    // from there. Without this step there would be nothing to create the new instalments from.
    credito::gravarCronograma(c, s, 7, QStringLiteral("MARIA"), cron, Currency());
    credito::DadosRenegociacao d;
    d.cliente = 7;
    d.nome = QStringLiteral("MARIA");
    d.valor = d.selecionado = Currency::fromUnits(150);
    d.cobrador = QStringLiteral("4");
    d.observacao = QStringLiteral("acordo");
    // The new instalments inherit class, seller, user and purchase date from the first instalment
    // marked. It is read before the confirmation, which closes the marked ones.
    const DataSet primeira = credito::primeiraMarcada(c, 7, s.estacao);
    d.classe = primeira.field(0, QStringLiteral("classe")).asString();
    d.vendedor = primeira.field(0, QStringLiteral("vendedor")).asString();
    d.usuario = primeira.field(0, QStringLiteral("usuario")).asString();
    d.datacompra = primeira.field(0, QStringLiteral("datacompra")).asDate();
    const int doc = credito::confirmarRenegociacao(c, s, d);

    EXPECT_EQ(linhas(QStringLiteral("select documento, dpfinanceiro, tipopagamento, totalbruto, concluido from contdocs")),
              QStringLiteral("%1 Rec renegoc RN 150.00 S").arg(doc));
    const QDate v = s.data.addDays(10);
    // The marker is built as "s", the new document's number, the old marker and "s". For document
    // 12 an empty marker becomes "s12s" and "s3s" becomes "s12s3ss". The old instalments drop to 0
    // but keep their rows, which is what allows them to be opened again. In the expected text the
    // first arg fills %1 throughout and the second fills %2 to %6 in order.
    EXPECT_EQ(linhas(QStringLiteral("select documento, nrparcela, valoratual, tipopagamento, sequencia, cobrador, classe, "
                                    "dpfinanceiro, vencimento, datarenegociacao = current_date from crmovclientes "
                                    "order by inc")),
              QStringLiteral("10 1/2 0.0000 RN s%1s  A1  %2 \n"
                             "10 2/2 0.0000 RN s%1s3ss  A1  %3 \n"
                             "%1 1/3 30.0000 RN  4 A1 Renegociacao %4 1\n"
                             "%1 2/3 60.0000 RN  4 A1 Renegociacao %5 1\n"
                             "%1 3/3 60.0000 RN  4 A1 Renegociacao %6 1")
                  .arg(doc)
                  .arg(s.data.addDays(5).toString(Qt::ISODate), s.data.addDays(35).toString(Qt::ISODate),
                       v.toString(Qt::ISODate), v.addMonths(1).toString(Qt::ISODate),
                       v.addMonths(2).toString(Qt::ISODate)));
    // The till receives the schedule and not the old debt: 30 + 60 + 60 = 150, all of type RN.
    EXPECT_EQ(linhas(QStringLiteral("select documento, tipopagamento, valor, dpfinanceiro from caixa order by id")),
              QStringLiteral("%1 RN 30.00 Rec renegoc\n%1 RN 60.00 Rec renegoc\n%1 RN 60.00 Rec renegoc").arg(doc));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixas")).toInt(), 0);

    const auto ver = verificar();
    ASSERT_TRUE(ver.prosseguir) << ver.mensagem.toStdString();
    // The checks report the kind of document, and here it tells a renegotiation from an ordinary
    // receipt. The reversal itself is the same call for both.
    EXPECT_EQ(ver.controle, QStringLiteral("RN"));
    credito::estornarQuitacao(c, s, ver.documento, 7, QString(), QStringLiteral("errado"));
    // Two rows are left, with the values they had before the renegotiation, 100 and 50; the three
    // new instalments were removed and not just closed.
    EXPECT_EQ(linhas(QStringLiteral("select documento, nrparcela, valoratual, quitado from crmovclientes order by inc")),
              QStringLiteral("10 1/2 100.0000 N\n10 2/2 50.0000 N"));
    // The counter lines balance the three RN lines, so the till adds up to zero.
    EXPECT_EQ(c.scalar(QStringLiteral("select sum(valor) from caixa")).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(c.scalar(QStringLiteral("select debito from clientes")).toString(), QStringLiteral("150.0000"));
}

// Only the instalments this workstation marked are closed; with none, nothing is written.
TEST_F(EstornoTest, RenegociacaoSemMarcasDestaEstacaoNaoGrava)
{
    marcarTudo(QStringLiteral("10.0.0.9"));
    credito::gravarCronograma(c, s, 7, QStringLiteral("MARIA"),
                              credito::cronograma({Currency::fromUnits(150), Currency(), 1, 30, s.data}, s.data),
                              Currency());
    credito::DadosRenegociacao d;
    d.cliente = 7;
    d.valor = Currency::fromUnits(150);
    // The schedule is in place, so the missing marks are what makes the confirmation fail.
    EXPECT_THROW(credito::confirmarRenegociacao(c, s, d), DbError);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contdocs")).toInt(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from crmovclientes where valoratual = 0")).toInt(), 0);
    // The schedule's single work row is still there after the failure, so the operator does not
    // lose it.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixas")).toInt(), 1);
}

// Schedules: the worked examples, month ends, interval 15, a remainder that must stay on one line.
TEST(CronogramaRenegociacao, ValoresEVencimentos)
{
    // A fixed day, as the due dates expected below depend on it and on how long the months after
    // it are.
    const QDate hoje(2026, 1, 10);
    struct Caso {
        const char *valor, *entrada;
        int n, intervalo;
        QDate primeiro;
        QStringList esperado;
    };
    // The cents left by rounding go to the first line after any down payment: 100 / 3 gives 33.33
    // twice and 33.34 first, and (100 - 20) / 3 gives 26.67 twice and 26.66 first. Interval 30
    // means whole months counted from the first date, so 31/01 is followed by 28/02 and then
    // 31/03, not 28/03. Interval 15 counts the later lines from today: 10/01 plus 30 days is
    // 09/02, and plus 45 days is 24/02.
    const std::vector<Caso> casos = {
        {"100", "0", 3, 30, QDate(2026, 2, 10), {"33.34 2026-02-10 1/3", "33.33 2026-03-10 2/3", "33.33 2026-04-10 3/3"}},
        {"100", "40", 3, 30, QDate(2026, 2, 10), {"40.00 2026-02-10 1/3", "30.00 2026-03-10 2/3", "30.00 2026-04-10 3/3"}},
        {"100", "20", 4, 30, QDate(2026, 1, 31),
         {"20.00 2026-01-31 1/4", "26.66 2026-02-28 2/4", "26.67 2026-03-31 3/4", "26.67 2026-04-30 4/4"}},
        {"90", "0", 3, 15, QDate(2026, 3, 1), {"30.00 2026-03-01 1/3", "30.00 2026-02-09 2/3", "30.00 2026-02-24 3/3"}},
        {"80", "0", 1, 30, QDate(2026, 1, 20), {"80.00 2026-01-20 1/1"}},
        {"50", "50", 2, 30, QDate(2026, 1, 20), {}},
        {"0", "0", 2, 30, QDate(2026, 1, 20), {}},
    };
    for (const Caso& caso : casos) {
        credito::PlanoRenegociacao p{Currency::fromString(QString::fromLatin1(caso.valor)),
                                     Currency::fromString(QString::fromLatin1(caso.entrada)), caso.n, caso.intervalo,
                                     caso.primeiro};
        QStringList r;
        Currency soma;
        for (const auto& l : credito::cronograma(p, hoje)) {
            r << l.valor.toString(2) + QLatin1Char(' ') + l.vencimento.toString(Qt::ISODate) + QLatin1Char(' ') + l.nrparcela;
            soma += l.valor;
        }
        EXPECT_EQ(r, caso.esperado) << caso.valor << " " << caso.entrada << " " << caso.n;
        // The lines must add up to the total to the cent. An empty schedule is left out, as a down
        // payment equal to the total (50 of 50) gives no lines although the total is not zero.
        if (!r.isEmpty())
            EXPECT_EQ(soma, p.valor);
    }
    // A down payment of 10 out of 100 with a single line would leave 90 without an instalment. The
    // plan is reported as such and its schedule comes out empty.
    EXPECT_TRUE(credito::entradaSemParcelas({Currency::fromUnits(100), Currency::fromUnits(10), 1, 30, hoje}));
    EXPECT_TRUE(credito::cronograma({Currency::fromUnits(100), Currency::fromUnits(10), 1, 30, hoje}, hoje).empty());
}

// The value checks: below capital gives the capital given up; above consumes nothing; interest never
// below 0; equal leaves it.
TEST(CronogramaRenegociacao, AjusteDoValor)
{
    const auto m = [](const char* t) { return Currency::fromString(QString::fromLatin1(t)); };
    struct Caso {
        const char *v, *j, *r, *juros, *desconto;
    };
    // The value 120 holds 20 of interest and 100 of capital. Agreeing on 110 takes 10 off the
    // interest. Agreeing on 90 uses up all 20, and the missing 10 is capital given up. Agreeing on
    // 130 raises the interest to 30.
    for (const Caso& k : std::vector<Caso>{{"120", "20", "120", "20.00", "0.00"},
                                          {"120", "20", "110", "10.00", "0.00"},
                                          {"120", "20", "90", "0.00", "10.00"},
                                          {"120", "20", "130", "30.00", "0.00"}}) {
        const auto a = credito::ajustar(m(k.v), m(k.j), m(k.r));
        EXPECT_EQ(a.juros.toString(2), QString::fromLatin1(k.juros)) << k.r;
        EXPECT_EQ(a.descontoCapital.toString(2), QString::fromLatin1(k.desconto)) << k.r;
    }
}

// The side actions: "0-Nenhum" writes "0" on every open instalment of every branch; "123" is stored
// "00123"; the SPC flag toggles between "S" and "N" only.
TEST_F(EstornoTest, AcoesDoExtrato)
{
    // Document 11 is open in another branch and has an empty SPC flag; document 12 has nothing
    // left to pay. They mark the limits of what the actions may touch.
    c.exec(QStringLiteral("insert into crmovclientes (codigo, codigofilial, documento, valor, valoratual, spc) values "
                          "(7, '00002', 11, 10, 10, ''), (7, '00001', 12, 10, 0, 'N')"));
    EXPECT_EQ(credito::codigoCobrador(QStringLiteral("0-Nenhum")), QStringLiteral("0"));
    // The code is the part before the first hyphen, so a hyphen inside the name does no harm.
    EXPECT_EQ(credito::codigoCobrador(QStringLiteral("12-JOAO-SILVA")), QStringLiteral("12"));
    // Three rows: the two instalments of SetUp and document 11. Document 12 is paid, so its
    // collector stays empty.
    EXPECT_EQ(credito::atribuirCobrador(c, 7, credito::codigoCobrador(QStringLiteral("0-Nenhum"))), 3);
    EXPECT_EQ(linhas(QStringLiteral("select documento, cobrador from crmovclientes order by inc")),
              QStringLiteral("10 0\n10 0\n11 0\n12 "));
    // The two instalments of SetUp were inserted first and by one statement, so they have the
    // lowest number and the one after it.
    const qint64 inc = c.scalar(QStringLiteral("select min(inc) from crmovclientes")).toLongLong();
    EXPECT_EQ(credito::alterarBloquete(c, inc, QStringLiteral("123")), QStringLiteral("00123"));
    // Numbers of five digits or more are not cut; zeros are added only to shorter ones.
    EXPECT_EQ(credito::alterarBloquete(c, inc + 1, QStringLiteral("1234567")), QStringLiteral("1234567"));
    EXPECT_EQ(linhas(QStringLiteral("select bloquete from crmovclientes where inc <= :i order by inc"),
                     {{QStringLiteral("i"), inc + 1}}),
              QStringLiteral("00123\n1234567"));
    const qint64 semSpc = c.scalar(QStringLiteral("select inc from crmovclientes where documento = 11")).toLongLong();
    struct Caso {
        qint64 inc;
        const char* atual;
        bool muda;
        const char* depois;
    };
    // The first two cases act on the same instalment and depend on their order: N becomes S with a
    // date, then S becomes N and the date column stays filled. An empty flag is neither S nor N,
    // so nothing is changed and the function returns false.
    for (const Caso& k : std::vector<Caso>{{inc, "N", true, "S 1"}, {inc, "S", true, "N 1"}, {semSpc, "", false, " 0"}}) {
        EXPECT_EQ(credito::alternarSpc(c, k.inc, QString::fromLatin1(k.atual)), k.muda);
        EXPECT_EQ(c.scalar(QStringLiteral("select concat(spc, ' ', dataspc is not null) from crmovclientes "
                                          "where inc = :i"),
                           {{QStringLiteral("i"), k.inc}})
                      .toString(),
                  QString::fromLatin1(k.depois));
    }
}

// The collectors register per branch: numbered by the server, the branch kept on a change, a deletion of
// another branch's collector removing nothing.
TEST_F(EstornoTest, Cobradores)
{
    c.exec(QStringLiteral("delete from cobradores"));
    credito::Cobrador a;
    a.nome = QStringLiteral("joao");
    a.taxacapital = Currency::fromString(u"2.5");
    a.filial = QStringLiteral("00001");
    // No code has been set, so this creates a collector and returns the number the server gave it.
    const qint64 ca = credito::gravarCobrador(c, a);
    credito::Cobrador b;
    b.filial = QStringLiteral("00002");
    const qint64 cb = credito::gravarCobrador(c, b);
    EXPECT_GT(cb, ca);
    // With a code set, the same function changes the existing row. The branch is altered as well,
    // to show that it is not taken over.
    a.codigo = ca;
    a.nome = QStringLiteral("joao pedro");
    a.filial = QStringLiteral("00002");
    credito::gravarCobrador(c, a);
    // The name is stored in capitals. The first collector still belongs to 00001 although 00002
    // was sent, and the second has an empty name and a rate of 0.00.
    EXPECT_EQ(linhas(QStringLiteral("select nome, taxacapital, codigofilial from cobradores order by codigo")),
              QStringLiteral("JOAO PEDRO 2.50 00001\n 0.00 00002"));
    EXPECT_EQ(credito::cobradoresDaFilial(c, QStringLiteral("00001")).recordCount(), 1);
    // This list takes no branch and holds the collectors of both. Its entries have the form that
    // codigoCobrador takes apart, and "0-Nenhum" comes first.
    EXPECT_EQ(credito::entradasCobradores(c),
              (QStringList{QStringLiteral("0-Nenhum"), QStringLiteral("%1-JOAO PEDRO").arg(ca), QStringLiteral("%1-").arg(cb)}));
    // The first call names the wrong branch and removes nothing, which the second proves by still
    // finding the collector.
    EXPECT_FALSE(credito::excluirCobrador(c, ca, QStringLiteral("00002")));
    EXPECT_TRUE(credito::excluirCobrador(c, ca, QStringLiteral("00001")));
}

// Paid instalments after the daily closing, and a document's payment breakdown by type.
TEST_F(EstornoTest, ParcelasPagasEFormaDePagamento)
{
    c.exec(QStringLiteral("delete from crmovclientespagas"));
    // Three payments of customer 7, each of another type, and one of customer 8 whose 999 would
    // show up in every total if the customer were not filtered.
    c.exec(QStringLiteral(
        "insert into crmovclientespagas (codigo, documento, nrparcela, vencimento, valor, jurospago, desconto, "
        "porconta, valorpago, datapagamento, diasdecorrido, tipopagamento, quitado) values "
        "(7, 10, '1/3', '2026-01-10', 100, 10, 2, 108, 108, '2026-01-20', 10, 'DH', 'S'), "
        "(7, 10, '2/3', '2026-02-10', 100, 0, 0, 100, 100, '2026-02-14', 4, 'PD', 'S'), "
        "(7, 10, '3/3', '2026-03-10', 100, 0, 0, 0, 100, '2026-03-01', 0, 'RN', 'S'), "
        "(8, 11, '1/1', '2026-01-10', 999, 0, 0, 999, 999, '2026-01-20', 0, 'DH', 'S')"));
    const auto todos = credito::documentosPagos(c, 7, QDate(1900, 1, 1), QDate(2026, 12, 31), credito::OpcaoPagos::Todos);
    // The renegotiated row is not counted as a payment, so two remain: 108 + 100 = 208, on average
    // 104, after (10 + 4) / 2 = 7 days. Its value is reported apart.
    EXPECT_EQ(todos.quantidade, 2);
    EXPECT_EQ(todos.pago.toString(2), QStringLiteral("208.00"));
    EXPECT_EQ(todos.media.toString(2), QStringLiteral("104.00"));
    EXPECT_EQ(todos.mediaDias, 7);
    EXPECT_EQ(todos.renegociado.toString(2), QStringLiteral("100.00"));
    EXPECT_EQ(todos.perdoado.toString(2), QStringLiteral("100.00"));
    EXPECT_EQ(credito::documentosPagos(c, 7, QDate(1900, 1, 1), QDate(2026, 12, 31), credito::OpcaoPagos::Renegociados)
                  .quantidade,
              1);
    // A period without payments must give zeros and not fail on the averages, which are divided by
    // the number of rows.
    const auto vazio = credito::documentosPagos(c, 7, QDate(2027, 1, 1), QDate(2027, 12, 31), credito::OpcaoPagos::Todos);
    EXPECT_EQ(vazio.quantidade, 0);
    EXPECT_EQ(vazio.renegociado.toString(2), QStringLiteral("0.00"));

    c.exec(QStringLiteral("insert into contdocs (documento, codigocliente, nome, total, observacao) values "
                          "(50, 7, 'MARIA', 80, 'obs')"));
    c.exec(QStringLiteral("insert into caixa (documento, tipopagamento, valor) values (50, 'DH', 30), (50, 'DH', 10), "
                          "(50, 'DV', 25), (50, 'RN', 15)"));
    const auto f = credito::formaPagamento(c, 50);
    // Lines of the same type are added up, 30 + 10 = 40, and a type with no line at all gives
    // 0.00.
    EXPECT_EQ(f.dh.toString(2), QStringLiteral("40.00"));
    EXPECT_EQ(f.dv.toString(2), QStringLiteral("25.00"));
    EXPECT_EQ(f.ch.toString(2), QStringLiteral("0.00"));
    // The document's own row comes along with the amounts, so its remark can be read from the same
    // result.
    EXPECT_EQ(f.documento.field(0, QStringLiteral("observacao")).asString(), QStringLiteral("obs"));
}

} // namespace estorno_test
