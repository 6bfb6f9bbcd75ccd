// Every line of one sale marked for delivery at once by two workstations on two nodes of the cluster:
// the sale's lines are written by both, so the cluster refuses the second at its commit and its second
// try finds the lines taken. In every round one mark is made, the other told the lines were selected,
// and the waiting rows and the products' counters are those of one mark.

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/tests/cluster/NosDoCluster.h"
#include "sales_documents/Entrega.h"

#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using clustertest::conferencia;
using clustertest::naNo;
using documentos::ResultadoEntrega;

TEST(ClusterEntregaTest, TodasAsLinhasMarcadasEmDoisNosAoMesmoTempo)
{
    Sessao s;
    s.filial = QStringLiteral("00001");
    s.operador = QStringLiteral("ANA");
    s.estacao = QStringLiteral("10.0.7.1");
    s.matriz = true;
    s.tabelaProdutos = QStringLiteral("produtos");
    documentos::LinhaEntrega l;
    l.documento = 500;
    l.filialDocumento = QStringLiteral("00001");
    l.cliente = QStringLiteral("MARIA");
    l.codigoCliente = 7;
    l.enderecoEntrega = QStringLiteral("RUA A");
    l.todos = true;
    for (int rodada = 0; rodada < 8; ++rodada) {
        SCOPED_TRACE(rodada);
        Connection& db = testkit::db();
        testkit::clearTables({"contdocs", "venda", "vendaarquivo", "itensaentregar", "produtos"});
        db.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras, "
                               "custo) values ('A1', '00001', 'PRODUTO A1', 100, 100, 5), "
                               "('B2', '00001', 'PRODUTO B2', 100, 100, 5)"));
        db.exec(QStringLiteral("insert into contdocs (documento, data, codigofilial, nome, codigocliente, "
                               "enderecoentrega) values (500, current_date, '00001', 'MARIA', 7, 'RUA A')"));
        db.exec(QStringLiteral(
            "insert into venda (documento, data, codigofilial, codigo, produto, quantidade, custo, "
            "nrcontrole, cancelado, unidade) values (500, current_date, '00001', 'A1', 'PRODUTO A1', 2, 5, "
            "1, 'N', 'UN'), (500, current_date, '00001', 'A1', 'PRODUTO A1', 3, 5, 2, 'N', 'UN'), "
            "(500, current_date, '00001', 'B2', 'PRODUTO B2', 1, 5, 3, 'N', 'UN')"));
        std::optional<ResultadoEntrega> resultados[2];
        QStringList erros;
        std::mutex m;
        std::latch largada(2);
        std::vector<std::thread> estacoes;
        for (int k = 0; k < 2; ++k)
            estacoes.emplace_back([&, k] {
                Connection c(QStringLiteral("entrega%1").arg(k));
                c.setSettings(naNo(k));
                // The sale as every node holds it before the two start (it was recorded long before).
                c.scalarCaughtUp(QStringLiteral("select count(*) from venda where documento = 500"));
                largada.arrive_and_wait();
                try {
                    resultados[k] = documentos::marcarEntrega(c, s, l);
                } catch (const std::exception& x) {
                    std::lock_guard g(m);
                    erros << QStringLiteral("nó %1: %2").arg(k + 1).arg(QString::fromUtf8(x.what()));
                }
            });
        for (auto& t : estacoes)
            t.join();
        ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(resultados[0] && resultados[1]);
        EXPECT_EQ(int(*resultados[0] == ResultadoEntrega::Feito) + int(*resultados[1] == ResultadoEntrega::Feito), 1);
        EXPECT_EQ(int(*resultados[0] == ResultadoEntrega::JaSelecionados) +
                      int(*resultados[1] == ResultadoEntrega::JaSelecionados),
                  1);

        auto c = conferencia(0);
        EXPECT_EQ(testkit::linhas(*c, QStringLiteral("select codigo, nrcontrole, quantidade, quantidadeaentregar "
                                                     "from itensaentregar order by nrcontrole")),
                  (QStringList{"A1 1 2.00 2.00", "A1 2 3.00 3.00", "B2 3 1.00 1.00"}));
        EXPECT_EQ(testkit::linhas(*c, QStringLiteral("select codigo, qtdaentregar, qtdprateleiras from produtos "
                                                     "order by codigo")),
                  (QStringList{"A1 5.00 105.00", "B2 1.00 101.00"}));
    }
}

} // namespace
