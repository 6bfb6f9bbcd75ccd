// A stock count closed on one node of the cluster while the collector's readings are imported into it on
// another: in every round the import either comes before the closing (and the closing counted its
// readings) or finds the count closed and writes nothing; never readings left in a closed count.

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/files/Paths.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/tests/cluster/NosDoCluster.h"
#include "stock/Balanco.h"
#include "stock/Coletor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using clustertest::conferencia;
using clustertest::naNo;

// Each round rebuilds the tables, opens a count, then races encerrarBalanco on node 0 against
// importarColetor on node 1. The order in which they finish is left to chance, so the checks take
// the outcome the import reported and require the tables to agree with it.
TEST(ClusterBalancoTest, ImportacaoDoColetorNumNoContraEncerramentoNoutro)
{
    QTemporaryDir home;
    paths::setHomeForTests(home.path());
    // QFile::open creates no directories, so the folder must exist before the readings are
    // written.
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/importacao/coletor")));
    Sessao s;
    s.filial = QStringLiteral("00001");
    s.operador = QStringLiteral("ANA");
    s.estacao = QStringLiteral("10.0.6.1");
    const QDateTime instante(QDate(2015, 3, 3), QTime(14, 0));
    for (int rodada = 0; rodada < 16; ++rodada) {
        SCOPED_TRACE(rodada);
        Connection& db = testkit::db();
        testkit::clearTables({"produtos", "produtosfilial", "contbalanco", "balanco", "filiais", "acerto"});
        db.exec(QStringLiteral("insert into filiais (codigofilial) values ('00001')"));
        // The stock of 10 differs from the reading of 5 written below, so the final quantity tells
        // whether the closing counted the reading.
        db.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, quantidade, custo,"
                               " precovenda) values ('1', '00001', 'ARROZ', '7891', 10, 3, 5)"));
        const qint64 numero = estoque::criarBalanco(db, s);
        ASSERT_GT(numero, 0);
        {
            // The inner block destroys the QFile, which flushes and closes it, before the
            // importing thread starts.
            QFile f(estoque::arquivoColetor());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("7891;5\n");
        }
        // Each optional is written by one thread and stays empty if its call throws; erros is
        // shared by both threads and needs the mutex.
        std::optional<estoque::Encerramento> encerramento;
        std::optional<estoque::Importacao::Estado> importacao;
        QStringList erros;
        std::mutex m;
        // Both threads prepare their connections first and meet here, so connection time does not
        // decide which operation goes first.
        std::latch largada(2);
        std::thread fechar([&] {
            Connection c(QStringLiteral("encerramento"));
            c.setSettings(naNo(0));
            c.scalar(QStringLiteral("select 1"));
            largada.arrive_and_wait();
            try {
                encerramento = estoque::encerrarBalanco(c, s, numero, false);
            } catch (const std::exception& x) {
                // An exception leaving a std::thread function would end the whole test program, so
                // it is kept as text and checked after the joins.
                std::lock_guard l(m);
                erros << QStringLiteral("encerramento: %1").arg(QString::fromUtf8(x.what()));
            }
        });
        std::thread importar([&] {
            Connection c(QStringLiteral("coletor"));
            c.setSettings(naNo(1));
            // The count was created through another connection, so this node is read before the
            // release; any wait in that read stays out of the race.
            c.scalarCaughtUp(QStringLiteral("select count(*) from contbalanco"));
            largada.arrive_and_wait();
            try {
                // The instant moves one minute per round: round 0 uses 14:00 and round 15 uses
                // 14:15.
                importacao = estoque::importarColetor(c, s, numero, false, instante.addSecs(60 * rodada)).estado;
            } catch (const std::exception& x) {
                std::lock_guard l(m);
                erros << QStringLiteral("importação: %1").arg(QString::fromUtf8(x.what()));
            }
        });
        // Both joins come before any assertion: a failed ASSERT returns from the test, and
        // destroying a joinable thread would terminate the program. After them the results can be
        // read without the lock.
        fechar.join();
        importar.join();
        ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(encerramento && importacao);
        // The closing must succeed in either order; only the import may be turned away.
        EXPECT_EQ(*encerramento, estoque::Encerramento::Encerrado);
        ASSERT_TRUE(*importacao == estoque::Importacao::Importado || *importacao == estoque::Importacao::Encerrado)
            << int(*importacao);
        // Imported means one reading and a stock of 5; refused means no reading and the stock
        // still at 10.
        const bool importada = *importacao == estoque::Importacao::Importado;

        auto c = conferencia(0);
        const Params n{{QStringLiteral("n"), numero}};
        EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from balanco where numero = :n"), n).toLongLong(),
                  importada ? 1 : 0);
        // Zero is expected in both orders, since an imported reading must have been closed
        // together with its count.
        EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from balanco where numero = :n and encerrado <> 'S'"), n)
                      .toLongLong(),
                  0);
        EXPECT_EQ(c->scalar(QStringLiteral("select cast(quantidade as signed) from produtos where codigo = '1'"))
                      .toLongLong(),
                  importada ? 5 : 10);
    }
}

// Two workstations on two nodes open a stock count of one branch at the same moment: one count opens,
// the other workstation finds it open (never two open counts of one branch).
TEST(ClusterBalancoTest, DuasEstacoesEmNosDiferentesAbremUmBalancoSo)
{
    for (int rodada = 0; rodada < 16; ++rodada) {
        SCOPED_TRACE(rodada);
        Connection& db = testkit::db();
        testkit::clearTables({"contbalanco", "balanco", "filiais"});
        db.exec(QStringLiteral("insert into filiais (codigofilial) values ('00001')"));
        // Each thread writes only its own element, so no lock is needed; -1 keeps a workstation
        // that failed from counting as one that opened.
        qint64 numeros[2] = {-1, -1};
        QStringList erros;
        std::mutex m;
        std::latch largada(2);
        // The index picks the node, the connection name, the workstation address and the result
        // slot; branch and operator are the same for both.
        auto abrir = [&](int no) {
            Connection c(QStringLiteral("balanco%1").arg(no));
            c.setSettings(naNo(no));
            c.scalarCaughtUp(QStringLiteral("select count(*) from filiais"));
            Sessao s;
            s.filial = QStringLiteral("00001");
            s.operador = QStringLiteral("ANA");
            s.estacao = QStringLiteral("10.0.6.%1").arg(no + 1);
            largada.arrive_and_wait();
            try {
                numeros[no] = estoque::criarBalanco(c, s);
            } catch (const std::exception& x) {
                std::lock_guard l(m);
                erros << QStringLiteral("nó %1: %2").arg(no).arg(QString::fromUtf8(x.what()));
            }
        };
        std::thread a(abrir, 0), b(abrir, 1);
        a.join();
        b.join();
        ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
        // A positive number means that workstation opened the count, so results such as 7 and 0
        // add up to 1, while two positive numbers give 2 and fail.
        EXPECT_EQ(int(numeros[0] > 0) + int(numeros[1] > 0), 1) << numeros[0] << " " << numeros[1];
        auto c = conferencia(0);
        // The table is checked apart from the returned numbers, which would not reveal a second
        // open row.
        EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from contbalanco where codigofilial = '00001' and "
                                           "encerrado = 'N'"))
                      .toLongLong(),
                  1);
    }
}

} // namespace
