// The instalment receiving screen's work on the database: another workstation's marks left alone by
// opening, marking, changing and waiving; a receipt of two instalments (one with changed interest) paid
// with the credit balance and an over-payment by cheque: the document's totals, the instalments, the
// old credit rows settled by key and the new one open; a failure leaving nothing; two workstations
// receiving from one customer at the same moment.

#include "credit/Factoring.h"
#include "credit/RecebimentoParcelas.h"
#include "platform/db/Connection.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace recebimento_parcelas_test {

// Tests the database functions behind the receiving screen without opening a window. Work passes
// through three stages: a workstation claims instalments by marking them, collects payment lines
// in caixas, and then confirms, which turns both into a contdocs document with its caixa and
// cheques rows. Marks and lines belong to the workstation in the Sessao, so the fixture keeps two
// sessions that differ only there. The factoring batches use the same caixas lines and are told
// apart by dpfinanceiro.
class RecebimentoParcelasTest : public ::testing::Test {
public:
    void SetUp() override
    {
        testkit::clearTables({"crmovclientes", "clientes", "contdocs", "caixa", "caixas", "movcartoes", "cheques",
                              "contaspagar", "processo"});
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, debito) values (7, 'MARIA', '12345678909', 180)"));
        // 100 overdue 10 days, 50 due in 5 days, 30 due in 20 days.
        c.exec(QStringLiteral(
            "insert into crmovclientes (codigo, codigofilial, documento, nrparcela, datacompra, vencimento, "
            "datacalcjuros, valor, valoratual, valorcorrigido, sequencia, quitado) values "
            "(7, '00001', 10, '1/3', current_date - interval 40 day, current_date - interval 10 day, "
            "current_date - interval 10 day, 100, 100, 100, '', 'N'), "
            "(7, '00001', 10, '2/3', current_date - interval 40 day, current_date + interval 5 day, "
            "current_date + interval 5 day, 50, 50, 50, '', ''), "
            "(7, '00001', 10, '3/3', current_date - interval 40 day, current_date + interval 20 day, "
            "current_date + interval 20 day, 30, 30, 30, '', 'N')"));
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.5");
        s.grupo = QStringLiteral("LOJA");
        // The date comes from the server so that it agrees with the current_date used in the
        // inserts and in the checks.
        s.data = c.scalar(QStringLiteral("select current_date")).toDate();
        // Copied after the other fields are filled, so only the workstation differs and a refusal
        // can only be due to that.
        outra = s;
        outra.estacao = QStringLiteral("10.0.0.6");
        // Opening the customer works out the corrected values. Later amounts depend on it: the
        // overdue 100 becomes 110, of which 10 is interest.
        credito::abrirClienteRecebimento(c, s, 7, juros);
    }
    // Finds the row key by instalment number, which is unambiguous here because the fixture uses
    // each number once.
    qint64 inc(const char* parcela)
    {
        return c.scalar(QStringLiteral("select inc from crmovclientes where nrparcela = :p"),
                        {{QStringLiteral("p"), QString::fromLatin1(parcela)}})
            .toLongLong();
    }
    // A snapshot of the claim and its amounts for each instalment. An unmarked row has an empty ip
    // and zero amounts.
    QStringList marcas()
    {
        return testkit::linhas(c, QStringLiteral("select nrparcela, quitado, ip, valorpago, vrjuros, desconto "
                                                 "from crmovclientes order by inc"));
    }
    Connection& c = testkit::db();
    Sessao s, outra;
    // With these terms each overdue day adds 1 % of the instalment, and one not yet due adds
    // nothing.
    credito::Juros juros{Currency::fromUnits(1), 0};
};

// Marking is a claim: another workstation's row cannot be taken, unmarked, changed or waived, and
// opening the customer again releases only this workstation's marks.
TEST_F(RecebimentoParcelasTest, MarcasDeOutraEstacaoFicam)
{
    // The other workstation claims the overdue instalment first; marking also fills in its 110 to
    // pay and its 10 of interest.
    ASSERT_TRUE(credito::alternarMarca(c, inc("1/3"), outra.estacao));
    EXPECT_FALSE(credito::alternarMarca(c, inc("1/3"), s.estacao));
    EXPECT_TRUE(credito::alternarMarca(c, inc("2/3"), s.estacao)); // an empty mark counts as free
    // The change is refused by its return value, not by an exception, so a caller has to look at
    // the result.
    EXPECT_FALSE(credito::alterarParcela(c, inc("1/3"), s.estacao, Currency::fromUnits(50), Currency(), Currency()));
    credito::dispensarJuros(c, 7, s.estacao);
    credito::abrirClienteRecebimento(c, s, 7, juros);
    // The foreign mark is intact, with its 10 of interest not waived, while this workstation's own
    // mark on 2/3 has been released and its amounts are back to zero.
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("1/3 S 10.0.0.6 110.0000 10.0000 0.0000"),
                                     QStringLiteral("2/3 N  0.0000 0.0000 0.0000"),
                                     QStringLiteral("3/3 N  0.0000 0.0000 0.0000")}));
    // Marking twice unmarks.
    EXPECT_TRUE(credito::alternarMarca(c, inc("3/3"), s.estacao));
    EXPECT_EQ(credito::totaisMarcados(c, 7, s.estacao).receber, Currency::fromUnits(30));
    EXPECT_TRUE(credito::alternarMarca(c, inc("3/3"), s.estacao));
    EXPECT_EQ(credito::totaisMarcados(c, 7, s.estacao).receber, Currency());
}

TEST_F(RecebimentoParcelasTest, RegrasDaAlteracao)
{
    // The fields follow the argument order of validarAlteracao: amount, corrected value, interest,
    // discount. The last one is the expected message, and an empty message means the change is
    // accepted.
    struct Caso {
        const char *valor, *corrigido, *juros, *desconto, *mensagem;
    };
    // A discount needs the instalment paid in full, so 50 of 110 with a discount is refused, while
    // the same 50 with added interest is accepted. Interest and discount together are refused even
    // on a full payment.
    for (const Caso& k : {Caso{"0", "110", "0", "0", "Digite um valor !"},
                          Caso{"50", "110", "0", "5", "Não é possível dar desconto em uma parcela por conta !"},
                          Caso{"110", "110", "3", "5", "Escolha acréscimo de juros ou desconto de cada vez!"},
                          Caso{"110", "110", "0", "5", ""}, Caso{"50", "110", "3", "0", ""}})
        EXPECT_EQ(credito::validarAlteracao(Currency::fromString(QString::fromUtf8(k.valor)),
                                            Currency::fromString(QString::fromUtf8(k.corrigido)),
                                            Currency::fromString(QString::fromUtf8(k.juros)),
                                            Currency::fromString(QString::fromUtf8(k.desconto))),
                  QString::fromUtf8(k.mensagem))
            << k.valor << " " << k.desconto;
    // The excess is what was paid above the amount due and never goes below zero: 120 against 100
    // gives 20, 90 against 100 gives 0.
    EXPECT_EQ(credito::excedenteAV(Currency::fromUnits(120), Currency::fromUnits(100)), Currency::fromUnits(20));
    EXPECT_EQ(credito::excedenteAV(Currency::fromUnits(90), Currency::fromUnits(100)), Currency());
}

// Two instalments, the overdue one with its interest changed to 4.00: 104 + 50 = 154 to receive; the
// credit balance (two rows, 30) and three cheques of 50 pay 180: 26 becomes new credit.
TEST_F(RecebimentoParcelasTest, RecebimentoComHaverECheques)
{
    // Only the first two rows count as usable credit, 20 + 10 = 30. The 99 falls due in three days
    // and the 5 belongs to another customer.
    c.exec(QStringLiteral("insert into contaspagar (codigocliente, valor, vencimento, quitado, cancelado, recebida) values "
                          "(7, 20, current_date, 'N', 'N', 'S'), (7, 10, current_date - interval 3 day, 'N', 'N', 'S'), "
                          "(7, 99, current_date + interval 3 day, 'N', 'N', 'S'), (8, 5, current_date, 'N', 'N', 'S')"));
    // Changing an instalment claims it as well, so 1/3 needs no separate mark to be part of the
    // 154.
    ASSERT_TRUE(credito::alterarParcela(c, inc("1/3"), s.estacao, Currency::fromUnits(100), Currency::fromUnits(4),
                                        Currency()));
    ASSERT_TRUE(credito::alternarMarca(c, inc("2/3"), s.estacao));
    EXPECT_EQ(credito::totaisMarcados(c, 7, s.estacao).receber, Currency::fromUnits(154));
    const credito::SaldoAV av = credito::saldoAV(c, 7);
    EXPECT_EQ(av.total, Currency::fromUnits(30));
    const credito::ClienteRecebimento cli{7, QStringLiteral("MARIA")};
    // The credit is entered as a payment line like the others, while the balance itself is handed
    // over again in creditoUsado, so that the confirmation can settle the rows it came from.
    credito::gravarLinhaRecebimento(c, s, cli, QStringLiteral("AV"), av.total);
    for (int k = 0; k < 3; ++k) {
        credito::ChequeFactoring ch;
        ch.banco = QStringLiteral("ITAU");
        ch.agencia = QStringLiteral("01");
        ch.conta = QStringLiteral("123");
        ch.cheque = QString::number(900 + k);
        ch.nome = QStringLiteral("MARIA");
        ch.cpfCnpj = QStringLiteral("12345678909");
        ch.valor = Currency::fromUnits(50);
        ch.vencimento = s.data.addDays(30);
        credito::gravarChequeFactoring(c, s, cli, QStringLiteral("Recebimento"), ch);
    }
    credito::ConfirmacaoRecebimento d;
    d.cliente = cli;
    d.observacao = QStringLiteral("obs ");
    d.creditoUsado = av;
    // Five days ahead, so that the new credit's due date can be told from today's in the check
    // below.
    d.vencimentoNovoAV = s.data.addDays(5);
    const credito::ResultadoConfirmacao r = credito::confirmarRecebimentoParcelas(c, s, d);
    ASSERT_GT(r.documento, 0);
    // 30 of credit and 3 x 50 in cheques make 180; less the 154 to receive, 26 is left over.
    EXPECT_EQ(r.novoAV, Currency::fromUnits(26));
    // Both totals are the 180 paid, and the amount turned into new credit is added to the end of
    // the observation.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select documento, totalbruto, desconto, total, vrjuros, dpfinanceiro, "
                                                "tipopagamento, historico, observacao, concluido from contdocs")),
              QStringList{QStringLiteral("%1 180.00 0.00 180.00 4.00 Recebimento DH Recebimento obs TOTAL LANÇADO AV "
                                         ": 26.00 S")
                              .arg(r.documento)});
    // Settled instalments go to zero but keep quitado 'S' and the workstation's ip. The unmarked
    // 3/3 is untouched.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select nrparcela, valoratual, quitado, ip from crmovclientes "
                                                "order by inc")),
              (QStringList{QStringLiteral("1/3 0.0000 S 10.0.0.5"), QStringLiteral("2/3 0.0000 S 10.0.0.5"),
                           QStringLiteral("3/3 30.0000 N ")}));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select documento, tipopagamento, valor from caixa order by id")),
              (QStringList{QStringLiteral("%1 AV 30.00").arg(r.documento), QStringLiteral("%1 CH 50.00").arg(r.documento),
                           QStringLiteral("%1 CH 50.00").arg(r.documento),
                           QStringLiteral("%1 CH 50.00").arg(r.documento)}));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from cheques where documento=:d"),
                       {{QStringLiteral("d"), r.documento}})
                  .toInt(),
              3);
    // The two used rows carry the receipt number in interpolador and keep their own due dates. The
    // 99 and the other customer's 5 stay open with no number, and the new 26 comes last, due in
    // five days.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigocliente, valor, quitado, cancelado, interpolador, "
                                                "datediff(vencimento, current_date), historico from contaspagar "
                                                "order by Codigo")),
              (QStringList{QStringLiteral("7 20.00 S N %1 0 Baixado da conta do cliente, documento: %1").arg(r.documento),
                           QStringLiteral("7 10.00 S N %1 -3 Baixado da conta do cliente, documento: %1").arg(r.documento),
                           QStringLiteral("7 99.00 N N  3 "), QStringLiteral("8 5.00 N N  0 "),
                           QStringLiteral("7 26.00 N N %1 5 Recebimento AV").arg(r.documento)}));
    // The payment lines have moved to the till, so this workstation has none waiting for its next
    // receipt.
    EXPECT_EQ(credito::totalLinhas(c, s.estacao), Currency());
}

// A receipt short of the amount, or whose credit rows changed after they were summed, writes nothing.
TEST_F(RecebimentoParcelasTest, FalhaNaoDeixaNada)
{
    c.exec(QStringLiteral("insert into contaspagar (codigocliente, valor, vencimento) values (7, 20, current_date)"));
    ASSERT_TRUE(credito::alternarMarca(c, inc("3/3"), s.estacao));
    const credito::ClienteRecebimento cli{7, QStringLiteral("MARIA")};
    credito::ConfirmacaoRecebimento d;
    d.cliente = cli;
    // One cent short of the 30 marked, to pin the limit down exactly.
    credito::gravarLinhaRecebimento(c, s, cli, QStringLiteral("DH"), Currency::fromString(u"29.99"));
    try {
        credito::confirmarRecebimentoParcelas(c, s, d);
        // Reached only if the confirmation was accepted, which would be the failure.
        ADD_FAILURE();
    } catch (const credito::FalhaRecebimento& f) {
        EXPECT_EQ(f.mensagem, QStringLiteral("Total de lançamentos ainda não atingiram o total a receber ! "));
    }
    d.creditoUsado = credito::saldoAV(c, 7);
    // The lines now come to 29.99 + 20 = 49.99, well above the 30 due, so a shortage can no longer
    // be the reason for the refusal.
    credito::gravarLinhaRecebimento(c, s, cli, QStringLiteral("AV"), d.creditoUsado.total);
    // creditoUsado still holds the balance as it was summed before this update. The confirmation
    // has to notice that the rows have changed since then, or the same credit would be spent
    // twice.
    c.exec(QStringLiteral("update contaspagar set quitado='S'")); // settled elsewhere meanwhile
    EXPECT_THROW(credito::confirmarRecebimentoParcelas(c, s, d), credito::FalhaRecebimento);
    // No document and no till row were written, and the instalment still owes 30. Both work lines
    // are still in caixas, so the payment does not have to be entered again.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select (select count(*) from contdocs), (select count(*) from caixa), "
                                                "(select count(*) from caixas), (select valoratual from crmovclientes "
                                                "where nrparcela='3/3')")),
              QStringList{QStringLiteral("0 0 2 30.0000")});
}

// Two workstations receive different instalments of one customer at the same moment: two documents,
// each settling its own rows with its own lines.
TEST_F(RecebimentoParcelasTest, DuasEstacoesRecebemAoMesmoTempo)
{
    const credito::ClienteRecebimento cli{7, QStringLiteral("MARIA")};
    ASSERT_TRUE(credito::alternarMarca(c, inc("2/3"), s.estacao));
    ASSERT_TRUE(credito::alternarMarca(c, inc("3/3"), outra.estacao));
    // Each line is stored under its own workstation, which is how the two confirmations below find
    // their own payment although the customer is the same.
    credito::gravarLinhaRecebimento(c, s, cli, QStringLiteral("DH"), Currency::fromUnits(50));
    credito::gravarLinhaRecebimento(c, outra, cli, QStringLiteral("DH"), Currency::fromUnits(30));
    credito::ConfirmacaoRecebimento d;
    d.cliente = cli;
    int docs[2] = {0, 0};
    // Each worker has its own connection and writes its own slot of docs. The confirmation data is
    // shared but only passed in.
    const auto desfechos = testkit::aoMesmoTempo(
        {[&](Connection& k) { docs[0] = credito::confirmarRecebimentoParcelas(k, s, d).documento; },
         [&](Connection& k) { docs[1] = credito::confirmarRecebimentoParcelas(k, outra, d).documento; }});
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_NE(docs[0], docs[1]);
    // Only the first letter of sequencia is compared, because which receipt gets which document
    // number depends on who comes first.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select nrparcela, valoratual, left(sequencia, 1) from crmovclientes "
                                                "order by inc")),
              (QStringList{QStringLiteral("1/3 100.0000 "), QStringLiteral("2/3 0.0000 s"),
                           QStringLiteral("3/3 0.0000 s")}));
    // 50 belongs to the first workstation and 30 to the second; swapped totals would mean that
    // lines or marks had been mixed up.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select total from contdocs where documento=:d"),
                                  {{QStringLiteral("d"), docs[i]}}),
                  QStringList{i == 0 ? QStringLiteral("50.00") : QStringLiteral("30.00")});
    // Both receipts reduce the same customer row: 180 - 50 - 30 = 100. If one update overwrote the
    // other, this would be 130 or 150.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select debito from clientes")), QStringList{QStringLiteral("100.0000")});
}

// Factoring charges: 1000 at 3 % a month due in 30 days; a cheque due today has none. The compound
// charge is rounded once to the cent from its exact value: 1000 at 1 % for 14 days is 4.644990...,
// so 4.64 (a value first rounded to four decimals, 4.6450, would give 4.65).
TEST(FactoringTest, Encargos)
{
    using credito::FormulaFactoring;
    struct Caso {
        const char* valor;
        int dias;
        const char* taxa;
        FormulaFactoring f;
        const char* esperado;
    };
    // Simples is the amount times the rate times days / 30. The Compostos figures equal the amount
    // less the amount divided by 1 plus that same accumulated rate, with no power involved: 4.5 %
    // over 360 days is 54 %, and 250000 - 250000 / 1.54 = 87662.34. The 125-day and 245-day cases
    // also lie just under half a cent, at 49.50495 and 57.71496, and would come out one cent
    // higher if rounded to four decimals first.
    for (const Caso& k : {Caso{"1000", 30, "3", FormulaFactoring::Simples, "30.00"},
                          Caso{"1000", 30, "3", FormulaFactoring::Compostos, "29.13"},
                          Caso{"1000", 0, "3", FormulaFactoring::Simples, "0"},
                          Caso{"1000", 0, "3", FormulaFactoring::Compostos, "0"},
                          Caso{"1000", 14, "1", FormulaFactoring::Compostos, "4.64"},
                          Caso{"1000", 125, "1.25", FormulaFactoring::Compostos, "49.50"},
                          Caso{"1000", 245, "0.75", FormulaFactoring::Compostos, "57.71"},
                          Caso{"250000.00", 360, "4.5", FormulaFactoring::Compostos, "87662.34"},
                          Caso{"0.01", 1, "3", FormulaFactoring::Compostos, "0.00"}})
        EXPECT_EQ(credito::encargoFactoring(Currency::fromString(QString::fromLatin1(k.valor)), k.dias,
                                            Currency::fromString(QString::fromLatin1(k.taxa)), k.f),
                  Currency::fromString(QString::fromLatin1(k.esperado)))
            << k.valor << " " << k.dias << " " << k.taxa;
}


// A batch of three cheques (100, 200, 300 with charges 3, 8, 15): its totals, then its recording as one
// "Troca CH" document whose cheques keep their own charges. A row another screen left on the
// workstation is not part of the batch.
TEST_F(RecebimentoParcelasTest, LoteDeFactoring)
{
    testkit::clearTables({"vendascupom", "vendas"});
    const credito::ClienteRecebimento cli{7, QStringLiteral("MARIA")};
    // Same workstation but another dpfinanceiro, so the batch must be told apart by both. Counting
    // this 9 would make the total 609.
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, dpfinanceiro) values "
                          "('10.0.0.5', 'DH', 9, 'Recebimento')"));
    int k = 0;
    for (const char* valor : {"100", "200", "300"}) {
        credito::ChequeFactoring ch;
        ch.banco = QStringLiteral("ITAU");
        ch.agencia = QStringLiteral("01");
        ch.conta = QStringLiteral("123");
        ch.cheque = QString::number(700 + k);
        ch.nome = QStringLiteral("JOSE");
        ch.cpfCnpj = QStringLiteral("12345678909");
        ch.valor = Currency::fromString(QString::fromLatin1(valor));
        ch.vencimento = s.data.addDays(30);
        ch.taxa = Currency::fromUnits(3);
        // The charges are fixed by hand and do not follow from the rate: 200 at 3 % for 30 days
        // would be 6, not 8. Recording must therefore keep the stored charge and not work it out
        // again.
        ch.encargo = Currency::fromUnits(std::initializer_list<int>{3, 8, 15}.begin()[k]);
        // As with validarAlteracao, an empty text means valid.
        EXPECT_EQ(credito::validarChequeFactoring(ch), QString());
        credito::gravarChequeFactoring(c, s, cli, QStringLiteral("Troca CH"), ch);
        ++k;
    }
    credito::ChequeFactoring vazio;
    EXPECT_EQ(credito::validarChequeFactoring(vazio),
              QStringLiteral("Todos os campos informativos do cheque tem que serem preenchidos !"));
    // 100 + 200 + 300 = 600, the charges are 3 + 8 + 15 = 26, and the customer is paid the
    // difference, 574.
    const credito::TotaisFactoring t = credito::totaisFactoring(c, s.estacao);
    EXPECT_EQ(t.total, Currency::fromUnits(600));
    EXPECT_EQ(t.juros, Currency::fromUnits(26));
    EXPECT_EQ(t.liquido, Currency::fromUnits(574));
    // The cheques are numbered from 1 in the order they were entered; the row left by the other
    // screen does not take a number.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select sequencia, cheque from caixas where dpfinanceiro='Troca CH' "
                                                "order by sequencia")),
              (QStringList{QStringLiteral("1 700"), QStringLiteral("2 701"), QStringLiteral("3 702")}));
    // The leftover row is first detected, then discarded, and only then is the batch recorded. The
    // batch's own lines must survive the discarding, which the three cheques checked below
    // confirm.
    ASSERT_TRUE(credito::temLinhasForaDoLote(c, s.estacao));
    credito::descartarLinhasForaDoLote(c, s.estacao);
    const int doc = credito::gravarLoteFactoring(c, s, cli, QStringLiteral("0001"));
    ASSERT_GT(doc, 0);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select totalbruto, encargos, dpfinanceiro, classe, codigocliente, "
                                                "concluido from contdocs where documento=:d"),
                              {{QStringLiteral("d"), doc}}),
              QStringList{QStringLiteral("600.00 26.00 Troca CH 0001 7 S")});
    // The cheques are filed under the customer who handed them in, code 7, although another name
    // is written on them.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select cheque, valor, encargos, dpfinanceiro, codigocliente from cheques "
                                                "where documento=:d order by cheque"),
                              {{QStringLiteral("d"), doc}}),
              (QStringList{QStringLiteral("700 100.0000 3.0000 Troca CH 7"), QStringLiteral("701 200.0000 8.0000 Troca CH 7"),
                           QStringLiteral("702 300.0000 15.0000 Troca CH 7")}));
    // Recording uses up the batch lines and the leftover was discarded before, so the work table
    // ends empty.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixas")).toInt(), 0);
}

// Two workstations recording their own factoring batches at the same moment: two documents, each with its own
// cheque, and no work line left behind.
TEST_F(RecebimentoParcelasTest, DuasEstacoesGravamLotesDeFactoringAoMesmoTempo)
{
    testkit::clearTables({"vendascupom", "vendas"});
    const credito::ClienteRecebimento cli{7, QStringLiteral("MARIA")};
    std::vector<Sessao> sessoes;
    for (int i = 0; i < 2; ++i) {
        // A copy of the fixture's session with its own workstation, so each batch has a separate
        // set of work lines. Both are prepared one after the other on the fixture's connection;
        // only the recording runs in parallel.
        Sessao e = s;
        e.estacao = QStringLiteral("10.0.0.%1").arg(20 + i);
        credito::ChequeFactoring ch;
        ch.banco = QStringLiteral("ITAU");
        ch.agencia = QStringLiteral("01");
        ch.conta = QStringLiteral("123");
        ch.cheque = QString::number(800 + i);
        ch.nome = QStringLiteral("JOSE");
        ch.cpfCnpj = QStringLiteral("12345678909");
        // 100 for the first and 200 for the second, so a cheque filed under the wrong document
        // shows up by number and by amount.
        ch.valor = Currency::fromUnits(100 * (i + 1));
        ch.vencimento = s.data.addDays(30);
        ch.taxa = Currency::fromUnits(3);
        ch.encargo = Currency::fromUnits(3);
        credito::gravarChequeFactoring(c, e, cli, QStringLiteral("Troca CH"), ch);
        sessoes.push_back(e);
    }
    // Sized before the workers start, so each one writes its own element and the vector never
    // grows while they run.
    std::vector<int> docs(2);
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& k) {
        docs[i] = credito::gravarLoteFactoring(k, sessoes[i], cli, QStringLiteral("0001"));
    });
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_NE(docs[0], docs[1]);
    // The query returns every cheque of the document, so this also proves that neither batch
    // picked up the other's.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select cheque, valor from cheques where documento=:d"),
                                  {{QStringLiteral("d"), docs[i]}}),
                  QStringList{QStringLiteral("%1 %2.0000").arg(800 + i).arg(100 * (i + 1))});
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixas")).toInt(), 0);
}

} // namespace recebimento_parcelas_test
