// Mobile collection: a payment settles the customer's open instalments in due-date order with the
// rest on account, leaves alone an instalment another workstation holds, goes to the till under a
// receipt and marks the payment settled; what it pays above the open debt becomes his credit balance;
// a payment already settled is passed over; one payment sent from two workstations at the same moment
// is posted once; the window by keys and clicks.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "credit/RecebimentoMobile.h"
#include "credit/screens/T_frmContRecebimento.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace recebimento_mobile_test {

using namespace testkit;

// Checks the posting of payments collected in the field, first through the functions in
// credito::mobile and then through the window that calls on the same work. A batch in
// contrecebimento owns payments in retornorecebimento; posting one lowers crmovclientes and the
// customer's debt, writes contdocs and caixa, and stamps the payment with the document number.
// That stamp is what makes a repeat harmless, whether it comes later or from another workstation
// at the same time. The fixture's amounts are chosen so that one payment ends in the middle of an
// instalment.
class RecebimentoMobileTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Clearing first lets SetUp be called again inside a test to get the starting data back.
        testkit::clearTables({"crmovclientes", "clientes", "contdocs", "caixa", "contrecebimento", "retornorecebimento",
                              "contaspagar", "filiais"});
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.5");
        // The debt of 220 is the sum of all four instalments below, 30 + 100 + 50 + 40, including
        // the one that is held.
        c.exec(QStringLiteral("insert into clientes (codigo, nome, debito) values (7, 'MARIA', 220)"));
        // The branch's group is needed later: it is copied to the credit row that an over-payment
        // creates.
        c.exec(QStringLiteral("insert into filiais (codigofilial, grupo) values ('00001', 'G1')"));
        // Inserted out of due-date order; the earliest is held by another workstation's receipt.
        c.exec(QStringLiteral(
            "insert into crmovclientes (codigo, codigofilial, documento, nrparcela, vencimento, datacalcjuros, valor, "
            "valoratual, valorcorrigido, quitado, ip, sequencia) values "
            "(7, '00001', 10, '3/3', current_date + interval 20 day, current_date + interval 20 day, 30, 30, 30, 'N', '', ''), "
            "(7, '00001', 10, '1/3', current_date - interval 10 day, current_date - interval 10 day, 100, 100, 100, 'N', '', ''), "
            "(7, '00001', 10, '2/3', current_date + interval 5 day, current_date + interval 5 day, 50, 50, 50, 'N', '', 's3s'), "
            "(7, '00001', 9, '1/1', current_date - interval 30 day, current_date - interval 30 day, 40, 40, 40, 'S', '10.0.0.9', '')"));
        c.exec(QStringLiteral("insert into contrecebimento (id, codigofilial, data, operador, totalrecebimento) values "
                              "(1, '00001', current_date, 'COB1', 165), (2, '00002', current_date, 'COB2', 10)"));
        // Payment 11 is pending, 12 is already settled under document 77, and 21 belongs to
        // another branch's batch. The first two add up to the 165 of batch 1.
        c.exec(QStringLiteral("insert into retornorecebimento (inc, contrecebimento, codigofilial, codigocliente, nome, "
                              "valorpago, baixado, documentobaixa) values "
                              "(11, 1, '00001', 7, 'MARIA', 120, 'N', 0), (12, 1, '00001', 7, 'MARIA', 45, 'S', 77), "
                              "(21, 2, '00002', 7, 'MARIA', 10, 'N', 0)"));
    }
    // Joins the rows with line breaks into one std::string, so a whole table is compared at once
    // and a mismatch prints readably.
    std::string linhas(const QString& sql) { return testkit::linhas(c, sql).join(QLatin1Char('\n')).toStdString(); }
    Connection& c = testkit::db();
    Sessao s;
};

TEST_F(RecebimentoMobileTest, PagamentoEmOrdemDeVencimentoComRestoPorConta)
{
    const DataSet p = credito::mobile::pagamentos(c, 1, s.filial);
    // The list holds the settled payment as well as the pending one. Passing over the settled one
    // is the job of quitarPendentes, which returns how many it posted: 1 of the 2.
    ASSERT_EQ(p.recordCount(), 2);
    EXPECT_EQ(credito::mobile::quitarPendentes(c, s, 1, p), 1);

    const qint64 doc = c.scalar(QStringLiteral("select documento from contdocs")).toLongLong();
    ASSERT_GT(doc, 0);
    // The new sequencia is "s" and the document number, then the old text, then "s". With document
    // 5 an empty value becomes "s5s" and "s3s" becomes "s5s3ss".
    const QString m = QStringLiteral("s%1").arg(doc);
    // The 120 pays the whole 100 of 1/3, then 20 of 2/3, leaving 30 there. Instalment 3/3 gets
    // nothing, and 1/1 is skipped although it is the oldest. Rows come back in insertion order,
    // not in the order they were paid.
    EXPECT_EQ(linhas(QStringLiteral("select nrparcela, valoratual, valorcorrigido, porconta, vrultpagamento, "
                                    "vrcapitalrec, jurosacumulado, sequencia, quitado from crmovclientes order by inc")),
              QStringLiteral("3/3 30.0000 30.0000 0.0000 0.0000 0.0000 0.0000  N\n"
                             "1/3 0.0000 0.0000 100.0000 100.0000 100.0000 0.0000 %1s N\n"
                             "2/3 30.0000 30.0000 20.0000 20.0000 20.0000 0.0000 %1s3ss N\n"
                             "1/1 40.0000 40.0000 0.0000 0.0000 0.0000 0.0000  S")
                  .arg(m)
                  .toStdString());
    EXPECT_EQ(linhas(QStringLiteral("select codigocliente, codigofilial, total, dpfinanceiro, tipopagamento, concluido, "
                                    "operador, ip from contdocs")),
              "7 00001 120.00 Recebimento DH S ANA 10.0.0.5");
    EXPECT_EQ(linhas(QStringLiteral("select documento, tipopagamento, valor, dpfinanceiro, EnderecoIP from caixa")),
              QStringLiteral("%1 DH 120.00 Recebimento 10.0.0.5").arg(doc).toStdString());
    // The comparison with current_date gives 1 for the payment just posted and null, shown as
    // empty text, for the two with no settlement date. Payment 12 keeps its document 77.
    EXPECT_EQ(linhas(QStringLiteral("select inc, baixado, documentobaixa, databaixa = current_date from retornorecebimento "
                                    "order by inc")),
              QStringLiteral("11 S %1 1\n12 S 77 \n21 N 0 ").arg(doc).toStdString());
    // The debt falls by the amount paid, 220 - 120 = 100.
    EXPECT_EQ(linhas(QStringLiteral("select debito, ultvrpago from clientes")), "100.0000 120.00");

    // Run again: nothing pending, nothing posted.
    EXPECT_EQ(credito::mobile::quitarPendentes(c, s, 1, credito::mobile::pagamentos(c, 1, s.filial)), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contdocs")).toInt(), 1);
}

// What the customer owes and may settle now is 180 (the 40 held by another workstation's receipt is
// not): that much settles every free instalment; what is paid above it goes to the till with the rest
// and becomes the customer's credit balance under the receipt document.
TEST_F(RecebimentoMobileTest, PagamentoAcimaDoDebitoEmAbertoViraHaverDoCliente)
{
    struct Caso {
        const char* valor;
        const char* haver; // nullptr: no credit balance
    };
    // The limit is 100 + 50 + 30 = 180. Exactly 180 creates no credit, one cent more creates 0.01,
    // and 1500 creates 1500 - 180 = 1320.00.
    const Caso casos[] = {{"180", nullptr}, {"180.01", "0.01"}, {"1500", "1320.00"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valor);
        // Every case needs unpaid instalments and a pending payment, which the case before it has
        // used up.
        SetUp();
        c.exec(QStringLiteral("update retornorecebimento set valorpago = :v where inc = 11"),
               {{QStringLiteral("v"), QVariant::fromValue(Currency::fromString(QString::fromLatin1(k.valor)))}});
        EXPECT_EQ(credito::mobile::quitarPendentes(c, s, 1, credito::mobile::pagamentos(c, 1, s.filial)), 1);
        const qint64 doc = c.scalar(QStringLiteral("select documento from contdocs")).toLongLong();
        ASSERT_GT(doc, 0);
        EXPECT_EQ(linhas(QStringLiteral("select sum(valoratual) from crmovclientes where quitado <> 'S'")), "0.0000");
        // The till receives the full payment, including the part that becomes credit.
        EXPECT_EQ(linhas(QStringLiteral("select valor + 0 from caixa")),
                  Currency::fromString(QString::fromLatin1(k.valor)).format(u"##0.00").toStdString());
        EXPECT_EQ(linhas(QStringLiteral("select baixado, documentobaixa = %1 from retornorecebimento where inc = 11")
                             .arg(doc)),
                  "S 1");
        // One arg call fills both %1 marks, so documento and interpolador are each compared with
        // the receipt number and read 1 when they match. When no credit is expected the query must
        // return no row, which joins to an empty string.
        EXPECT_EQ(linhas(QStringLiteral("select codigofilial, documento = %1, empresa, valor, vencimento = current_date, "
                                        "historico, recebida, grupo, despesa, operadorlancamento, nrparcela, "
                                        "codigocliente, nomecliente, interpolador = %1, quitado, cancelado "
                                        "from contaspagar")
                             .arg(doc)),
                  k.haver ? QStringLiteral("00001 1 MARIA %1 1 Recebimento AV S G1 N ANA 1/1 7 MARIA 1 N N")
                                .arg(QString::fromLatin1(k.haver))
                                .toStdString()
                          : std::string());
    }
}

// The same payment sent by two workstations at the same moment: posted once.
TEST_F(RecebimentoMobileTest, MesmoPagamentoDeDuasEstacoes)
{
    // Each worker uses the connection it is given and a session copy with its own workstation, so
    // the two really compete in the database.
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& k) {
        Sessao si = s;
        si.estacao = QStringLiteral("10.0.0.%1").arg(5 + i);
        credito::mobile::quitarPagamento(k, si, 7, 1, 11, Currency::fromUnits(120));
    });
    // Neither call may fail: the one that comes second finds the payment settled and ends quietly.
    EXPECT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contdocs")).toInt(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixa")).toInt(), 1);
    // Posting twice would take the remaining 60 as well and make this 180.
    EXPECT_EQ(c.scalar(QStringLiteral("select sum(valor - valoratual) from crmovclientes")).toString(),
              QStringLiteral("120.0000"));
}

TEST_F(RecebimentoMobileTest, JanelaComTeclas)
{
    // The window takes its connection, branch, operator and date from globals instead of a Sessao,
    // so they are set before it is built.
    definirConexao(testkit::databaseSettings());
    glb_filial = s.filial;
    glb_operador = s.operador;
    glb_ip = s.estacao;
    glb_data = QDate(2026, 3, 31);
    glb_caixaAberto = 0;
    Responder r;
    T_frmContRecebimento w;
    mostrar(w);
    // The period starts one month before the working date. The 31st has no counterpart in
    // February, so it falls back to that month's last day.
    EXPECT_EQ(w.dataI->date(), QDate(2026, 2, 28));
    EXPECT_EQ(w.dataF->date(), QDate(2026, 3, 31));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtNumero"));

    // Another branch's batch shows nothing.
    digitarEnter(QStringLiteral("2"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("btnAbrir"));
    clicar(w, QStringLiteral("Abrir"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(w.DBGrid2->model()->rowCount(), 0);

    clicarEm(w.txtNumero);
    // Without select-all the 1 would join the 2 typed earlier.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("1"));
    EXPECT_EQ(w.txtNumero->text(), QStringLiteral("1"));
    clicar(w, QStringLiteral("Abrir"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
    ASSERT_EQ(w.DBGrid2->model()->rowCount(), 2);

    clicar(w, QStringLiteral("Processar baixa*"));
    // With the till closed the run stops before asking anything, and no document is written.
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Para encerrar Pedido é necessário caixa aberto !")});
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contdocs")).toInt(), 0);

    glb_caixaAberto = 1;
    r.clear();
    clicar(w, QStringLiteral("Processar baixa*"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Valores entrarão no caixa. Deseja dar baixa nos título dos clientes ?"),
                                      QStringLiteral("Parcelas baixadas com sucesso !")}));
    // The grid shows the settled flag without the batch being opened again.
    EXPECT_EQ(w.DBGrid2->model()->index(0, 11).data().toString(), QStringLiteral("S"));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contdocs")).toInt(), 1);

    // All settled: nothing posted, success still said.
    r.clear();
    clicar(w, QStringLiteral("Processar baixa*"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Parcelas baixadas com sucesso !"));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contdocs")).toInt(), 1);
    clicar(w, QStringLiteral("Sair"));
    EXPECT_FALSE(w.isVisible());
}

} // namespace recebimento_mobile_test
