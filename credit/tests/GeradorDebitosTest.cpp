// The service-contract debits: the proposed and accepted due dates, the rows one run writes (document,
// till line, instalment, databoleto, the marks), the day of charge and the discount limit, a second run
// on the same date charging nobody, and two workstations running at the same moment.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "credit/GeradorDebitos.h"
#include "credit/screens/T_frmgerador.h"
#include "platform/db/Connection.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace gerador_debitos_test {

TEST(GeradorDebitosDatas, VencimentoPropostoEAceito)
{
    struct Caso {
        QDate hoje, proposto;
    } propostos[] = {
        {{2026, 1, 31}, {2026, 1, 31}},  // on the 31st: that same day
        {{2026, 2, 1}, {2026, 2, 28}},   // on the 1st: the month's last day
        {{2024, 2, 10}, {2024, 2, 29}},  // leap year
        {{2026, 12, 15}, {2026, 12, 31}}, // the year's turn
    };
    for (const auto& c : propostos)
        EXPECT_EQ(credito::vencimentoProposto(c.hoje), c.proposto) << c.hoje.toString().toStdString();

    const QDate hoje(2026, 6, 15);
    struct Recusa {
        int dias;
        QString mensagem;
    } casos[] = {
        {0, QString()},
        {-1, QStringLiteral("Data não pode ser menor que a data do dia !")},
        {45, QString()},
        {46, QStringLiteral("Data inválida ! Vencimento maior que 45 dias !")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(credito::recusaVencimento(hoje.addDays(c.dias), hoje), c.mensagem) << c.dias;
}

class GeradorDebitosTest : public ::testing::Test {
public:
    void SetUp() override
    {
        testkit::clearTables({"crmovclientes", "clientes", "contdocs", "caixa"});
        s.filial = QStringLiteral("00002");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.5");
        hoje = c.scalar(QStringLiteral("select current_date")).toDate();
        // codigo, nome, contract, day of charge, discount, discount limit (days from today), charged from
        // (days), restricted, last debit today, cpf, cnpj, branch
        c.exec(QStringLiteral(
            "insert into clientes (codigo, nome, valorcontrato, cobrarnodia, desconto, datalimitedesconto, "
            "datacobranca, restritiva, databoleto, cpf, cnpj, codigofilial, vendedor, marcado) values "
            "(1, 'ANA', 100, 0, 0, null, null, 'N', null, '39053344705', '', '00001', '007', 'X'), "
            "(2, 'BETO', 80, 10, 5, current_date + interval 1 day, current_date, 'N', current_date - interval 1 month,"
            " '', '11222333000181', '00002', '', ''), "
            "(3, 'CARLA', 50, 31, 5, current_date, current_date - interval 1 day, 'N', null, '', '', '00002', '', 'X'), "
            "(4, 'DORA', 60, 0, 0, null, null, 'S', null, '', '', '00002', '', ''), "
            "(5, 'EDU', 70, 0, 0, null, null, 'N', null, '', '', '00002', '', ''), "
            "(6, 'FABI', 40, 0, 0, null, null, 'N', null, '', '', '00002', '', ''), "
            "(7, 'GIL', 30, 0, 0, null, current_date + interval 1 day, 'N', null, '', '', '00002', '', ''), "
            "(8, 'HUGO', 20, 0, 0, null, null, 'N', current_date, '', '', '00002', '', ''), "
            "(9, 'IVO', 0, 0, 0, null, null, 'N', null, '', '', '00002', '', '')"));
        // EDU owes two instalments, FABI one.
        c.exec(QStringLiteral("insert into crmovclientes (codigo, codigofilial, documento, nrparcela, vencimento, valor, "
                              "valoratual) values (5, '00002', 901, '1/2', current_date, 10, 10), "
                              "(5, '00002', 901, '2/2', current_date, 10, 10), (6, '00002', 902, '1/1', current_date, 10, 10)"));
    }
    // The rows of a query, one line each, as text gtest prints.
    std::string linhas(const QString& sql) { return testkit::linhas(c, sql).join(QLatin1Char('\n')).toStdString(); }
    static std::string juntas(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }
    Connection& c = testkit::db();
    Sessao s;
    QDate hoje;
};

// A chosen due date of 30/06: ANA on that date, BETO on his day 10 with his discount still valid,
// CARLA's day 31 on the month's last day and her full value on the limit date itself, FABI with one
// open instalment; DORA (restricted), EDU (two open, marked), GIL (not yet), HUGO (charged today), IVO
// (no contract) are passed over. Every row of the branch passed; the same date again charges nobody.
TEST_F(GeradorDebitosTest, LinhasDeUmaExecucaoESegundaExecucao)
{
    const QDate venc(2026, 6, 30);
    const credito::ResultadoGeracao r = credito::gerarDebitos(c, s, venc);
    EXPECT_EQ(r.quantidade, 4);
    EXPECT_EQ(r.total.toString(2), QStringLiteral("265.00"));

    const QString d = hoje.toString(Qt::ISODate);
    EXPECT_EQ(linhas(QStringLiteral(
                                     "select codigo, codigofilial, nome, datacompra, vencimento, datacalcjuros, parcela, "
                                     "nrparcela, valor, valoratual, valorcorrigido, vendedor, dpfinanceiro, cpfcnpj "
                                     "from crmovclientes where dpfinanceiro = 'Servicos' order by nome")),
              juntas(QStringList{
                  QStringLiteral("1 00002 ANA %1 2026-06-30 2026-06-30 1 1/1 100.0000 100.0000 100.0000 007 Servicos "
                                 "39053344705").arg(d),
                  QStringLiteral("2 00002 BETO %1 2026-06-10 2026-06-10 1 1/1 75.0000 75.0000 75.0000  Servicos "
                                 "11222333000181").arg(d),
                  QStringLiteral("3 00002 CARLA %1 2026-06-30 2026-06-30 1 1/1 50.0000 50.0000 50.0000  Servicos ").arg(d),
                  QStringLiteral("6 00002 FABI %1 2026-06-30 2026-06-30 1 1/1 40.0000 40.0000 40.0000  Servicos ").arg(d),
              }));
    // Each instalment's document and till line carry its number.
    EXPECT_EQ(linhas(QStringLiteral(
                                     "select d.codigocliente, d.codigofilial, d.totalbruto, d.desconto, d.total, "
                                     "d.NrParcelas, d.dpfinanceiro, d.concluido, d.operador, d.ip, x.tipopagamento, "
                                     "x.valor, x.vencimento, x.EnderecoIP, x.dpfinanceiro "
                                     "from contdocs d join crmovclientes m on m.documento = d.documento "
                                     "join caixa x on x.documento = d.documento order by d.nome")),
              juntas(QStringList{
                  QStringLiteral("1 00002 100.00 0.00 100.00 1 Servicos S ANA 10.0.0.5 CR 100.00 2026-06-30 10.0.0.5 Servicos"),
                  QStringLiteral("2 00002 80.00 5.00 75.00 1 Servicos S ANA 10.0.0.5 CR 75.00 2026-06-10 10.0.0.5 Servicos"),
                  QStringLiteral("3 00002 50.00 5.00 50.00 1 Servicos S ANA 10.0.0.5 CR 50.00 2026-06-30 10.0.0.5 Servicos"),
                  QStringLiteral("6 00002 40.00 0.00 40.00 1 Servicos S ANA 10.0.0.5 CR 40.00 2026-06-30 10.0.0.5 Servicos"),
              }));
    // databoleto today for the ones charged; the branch's marks cleared, EDU marked, ANA's (other
    // branch) left.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, databoleto = current_date, marcado from clientes "
                                                "where codigo in (1, 2, 3, 5, 6, 8) order by codigo")),
              juntas(QStringList{QStringLiteral("1 1 X"), QStringLiteral("2 1 "), QStringLiteral("3 1 "), QStringLiteral("5  X"),
                           QStringLiteral("6 1 "), QStringLiteral("8 1 ")}));

    const credito::ResultadoGeracao segunda = credito::gerarDebitos(c, s, venc);
    EXPECT_EQ(segunda.quantidade, 0);
    EXPECT_TRUE(segunda.total.isZero());
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from crmovclientes")).toInt(), 7);
}

// Two workstations run the generation at the same moment: every customer is charged once.
TEST_F(GeradorDebitosTest, DuasEstacoesAoMesmoTempo)
{
    std::vector<credito::ResultadoGeracao> r(2);
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& k) {
        Sessao si = s;
        si.estacao = QStringLiteral("10.0.0.%1").arg(5 + i);
        r[size_t(i)] = credito::gerarDebitos(k, si, QDate(2026, 6, 30));
    });
    EXPECT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_EQ(r[0].quantidade + r[1].quantidade, 4);
    EXPECT_EQ((r[0].total + r[1].total).toString(2), QStringLiteral("265.00"));
    EXPECT_EQ(linhas(QStringLiteral("select codigo, count(*) from crmovclientes where dpfinanceiro = 'Servicos' "
                                                "group by codigo order by codigo")),
              juntas(QStringList{QStringLiteral("1 1"), QStringLiteral("2 1"), QStringLiteral("3 1"), QStringLiteral("6 1")}));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contdocs")).toInt(), 4);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixa")).toInt(), 4);
}

// The window by keys: the month's last day proposed; a date before today refused on leaving the field
// (Tab) and again when the button is clicked; today accepted and the run shown; a second run shows 0.
TEST_F(GeradorDebitosTest, JanelaComTeclas)
{
    definirConexao(testkit::databaseSettings());
    glb_operador = s.operador;
    glb_filial = s.filial;
    glb_ip = s.estacao;
    glb_data = hoje;
    testkit::Responder r;
    T_frmgerador w;
    testkit::mostrar(w);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtVencimento"));
    EXPECT_EQ(w.txtVencimento->date(), credito::vencimentoProposto(hoje));

    const QString ontem = hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    testkit::digitar(ontem);
    EXPECT_EQ(w.txtVencimento->date(), hoje.addDays(-1));
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Data não pode ser menor que a data do dia !")});
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtVencimento"));
    testkit::clicar(w, QStringLiteral("Processar e gerar cobrança"));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contdocs")).toInt(), 0);

    testkit::clicarEm(w.txtVencimento);
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    testkit::clicar(w, QStringLiteral("Processar e gerar cobrança"));
    EXPECT_EQ(w.lblqtd->text(), QStringLiteral("4"));
    EXPECT_EQ(w.txtValorGerado->text(), QStringLiteral("265.00"));
    EXPECT_FALSE(w.pnlAguarde->isVisible());
    testkit::clicar(w, QStringLiteral("Processar e gerar cobrança"));
    EXPECT_EQ(w.lblqtd->text(), QStringLiteral("0"));
    EXPECT_EQ(w.txtValorGerado->text(), QStringLiteral("0.00"));
    testkit::clicar(w, QStringLiteral("Fechar"));
    EXPECT_FALSE(w.isVisible());
}

} // namespace gerador_debitos_test
