// A bank sends a return again under a new number (CNAB 240) or a new name (CNAB 400), carrying the
// payments of the first. Two workstations on two nodes of the cluster take one file each at the same
// moment: the claim of the bank's returns orders them, so in every round each payment is matched once,
// the other told as repeated (or its title as settled), and the receipts and the till lines hold what
// was paid, once.

#include "banking/Cobranca.h"
#include "banking/RetornoCnab240.h"
#include "banking/tests/ApoioRetorno.h"
#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/tests/cluster/NosDoCluster.h"

#include <gtest/gtest.h>

namespace {

using clustertest::conferencia;
using clustertest::naNo;

constexpr int Parcelas = 10;

// Bank 104's account ("SR" slips, "82" and the sequence) and ten open instalments of 11.00 and 12.00
// whose slips it numbered 1 to 10, each sent to collection as a title.
void preparar()
{
    Connection& db = testkit::db();
    testkit::clearTables({"contasbanco", "filiais", "crmovclientes", "remessa", "retornoboleto", "contdocs", "caixa",
                          "caixas", "clientes"});
    db.exec(QStringLiteral("insert into filiais (codigofilial, contadespesa) values ('00001', '001')"));
    db.exec(QStringLiteral("insert into contasbanco (banco, codigobanco, agencia, conta, tipo, grupo, codigofilial,"
                           " cobrebemvariacaocarteira) values ('CAIXA', 104, '1606', '45678-9', 'CORRENTE', '01',"
                           " '00001', 'SR')"));
    for (int i = 1; i <= Parcelas; ++i) {
        const Params p{{QStringLiteral("i"), i},
                       {QStringLiteral("v"), i % 2 ? QStringLiteral("11") : QStringLiteral("12")},
                       {QStringLiteral("b"), QString::number(i).rightJustified(5, QLatin1Char('0'))}};
        db.exec(QStringLiteral("insert into crmovclientes (codigofilial, documento, parcela, nome, codigo, datacompra,"
                               " vencimento, datacalcjuros, valor, valoratual, valorcorrigido, bloquete, contaboleto,"
                               " bancoboleto) values ('00001', 500 + :i, 1, 'CLIENTE', :i, '2026-11-10', '2026-12-10',"
                               " '2026-12-01', :v, :v, :v, :b, '45678-9', 104)"),
                p);
        db.exec(QStringLiteral("insert into remessa (documento, codigocliente, parcela, nossonumero, datavencimento,"
                               " dataprocessamento, codigofilial) values (500 + :i, :i, 1, :i, '2026-12-10', '2026-11-10',"
                               " '00001')"),
                {{QStringLiteral("i"), i}});
    }
}

QString nossoNumero(int i)
{
    return QStringLiteral("82%1").arg(i, 8, 10, QLatin1Char('0'));
}

// Two workstations, on nodes 0 and 1, each running its part at the same moment; the errors kept.
QStringList aoMesmoTempoEmDoisNos(const std::function<void(int, Connection&, const Sessao&)>& parte)
{
    return clustertest::aoMesmoTempoNosNos(2, [&](int k, Connection& c) {
        Sessao s;
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.8.%1").arg(k + 1);
        s.data = QDate(2026, 12, 14);
        parte(k, c, s);
    });
}

void conferirUmCreditoSo(int rodada)
{
    auto c = conferencia(rodada % 2);
    EXPECT_EQ(c->scalar(QStringLiteral("select sum(valor) from caixa")).toString(), QStringLiteral("115.00"));
    EXPECT_EQ(c->scalar(QStringLiteral("select sum(total) from contdocs")).toString(), QStringLiteral("115.00"));
    EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from crmovclientes where valoratual = 0 and quitado = 'S'"))
                  .toLongLong(),
              Parcelas);
}

TEST(ClusterRetornoTest, DoisArquivos240DosMesmosPagamentosImportadosEmDoisNos)
{
    for (int rodada = 0; rodada < 8; ++rodada) {
        SCOPED_TRACE(rodada);
        preparar();
        QList<bankingtest::Pago240> pagos;
        for (int i = 1; i <= Parcelas; ++i)
            pagos << bankingtest::pago240(nossoNumero(i), i % 2 ? 1100 : 1200);
        const banking::retorno240::Arquivo arquivos[2] = {
            banking::retorno240::ler(bankingtest::retorno240(QStringLiteral("104"), 100, pagos)),
            banking::retorno240::ler(bankingtest::retorno240(QStringLiteral("104"), 101, pagos))};
        banking::retorno240::Importacao imp[2];
        QStringList erros = aoMesmoTempoEmDoisNos([&](int k, Connection& c, const Sessao& s) {
            imp[k] = banking::retorno240::importar(c, s, arquivos[k]);
        });
        ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(imp[0].casadas + imp[1].casadas, Parcelas);
        EXPECT_EQ(imp[0].naoCasadas.size() + imp[1].naoCasadas.size(), Parcelas);
        // Both settle at once too: each row once.
        erros = aoMesmoTempoEmDoisNos([](int, Connection& c, const Sessao& s) { banking::retorno240::baixar(c, s); });
        ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
        conferirUmCreditoSo(rodada);
    }
}

TEST(ClusterRetornoTest, DoisArquivos400DosMesmosPagamentosProcessadosEmDoisNos)
{
    for (int rodada = 0; rodada < 8; ++rodada) {
        SCOPED_TRACE(rodada);
        preparar();
        banking::cobranca::Retorno arquivos[2];
        for (int k = 0; k < 2; ++k) {
            arquivos[k].arquivo = QStringLiteral("arquivo%1.%2").arg(rodada).arg(k);
            for (int i = 1; i <= Parcelas; ++i) {
                banking::cobranca::LinhaRetorno l;
                l.banco = QStringLiteral("104");
                l.numero = nossoNumero(i);
                l.nossoNumero = l.numero;
                l.o.Pagamento = true;
                l.o.CodigoOcorrencia = QStringLiteral("21");
                l.o.DataOcorrencia = QDate(2026, 12, 12);
                l.o.ValorPago = Currency::fromUnits(i % 2 ? 11 : 12);
                arquivos[k].pagos.push_back(l);
            }
        }
        banking::cobranca::BaixaRetorno b[2];
        const QStringList erros = aoMesmoTempoEmDoisNos([&](int k, Connection& c, const Sessao& s) {
            b[k] = banking::cobranca::baixarRetorno(c, s, arquivos[k]);
        });
        ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(b[0].parcelas + b[1].parcelas, Parcelas);
        EXPECT_EQ(b[0].naoCasados.size() + b[1].naoCasados.size(), Parcelas);
        conferirUmCreditoSo(rodada);
        auto c = conferencia(0);
        EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from remessa where baixado = 1 and databaixa is not null"))
                      .toLongLong(),
                  Parcelas);
    }
}

} // namespace
