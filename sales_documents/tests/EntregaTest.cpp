// Items to deliver from the deposit without windows: the waiting rows and the product counters after
// the mark of all lines, its refusal, the undo, a partial and the full delivery, with two lines of the
// same product; two workstations delivering one row at once.

#include "sales_documents/Entrega.h"
#include "sales_documents/tests/DocumentosTeste.h"

#include <gtest/gtest.h>
#include <thread>

namespace entrega_test {

using documentos_teste::DocumentosBase;

class EntregaTest : public DocumentosBase {
protected:
    void SetUp() override
    {
        DocumentosBase::SetUp();
        // Document 500: A1 on lines 1 (2) and 2 (3), B2 on line 3 (1).
        c.exec(QStringLiteral("insert into contdocs (documento, data, codigofilial, nome, codigocliente, "
                              "enderecoentrega) values (500, current_date, '00001', 'MARIA', 7, 'RUA A')"));
        c.exec(QStringLiteral(
            "insert into venda (documento, data, codigofilial, codigo, produto, quantidade, custo, "
            "nrcontrole, cancelado, unidade) values (500, current_date, '00001', 'A1', 'PRODUTO A1', 2, 5, "
            "1, 'N', 'UN'), (500, current_date, '00001', 'A1', 'PRODUTO A1', 3, 5, 2, 'N', 'UN'), "
            "(500, current_date, '00001', 'B2', 'PRODUTO B2', 1, 5, 3, 'N', 'UN')"));
    }
    static Currency m(int n) { return Currency::fromUnits(n); }
    documentos::LinhaEntrega linha(const char* codigo, int nr, int qtd, bool todos = false)
    {
        documentos::LinhaEntrega l;
        l.documento = 500;
        l.filialDocumento = QStringLiteral("00001");
        l.cliente = QStringLiteral("MARIA");
        l.codigoCliente = 7;
        l.enderecoEntrega = QStringLiteral("RUA A");
        l.codigo = QString::fromLatin1(codigo);
        l.nrcontrole = nr;
        l.quantidade = m(qtd);
        l.todos = todos;
        return l;
    }
    QStringList espera()
    {
        return linhas(
            "select codigo, nrcontrole, quantidade, quantidadeaentregar from itensaentregar where quantidade>0 "
            "order by inc");
    }
    QStringList entregas()
    {
        return linhas("select codigo, quantidade, operador, dataentrega=current_date from itensaentregar "
                      "where quantidade<0 order by inc");
    }
    QStringList contadores()
    {
        return linhas("select codigo, qtdaentregar, qtdprateleiras from produtos order by codigo");
    }
    QStringList marcas()
    {
        return linhas("select nrcontrole, aentregar from venda where documento=500 order by nrcontrole");
    }
    qint64 incDe(const char* codigo)
    {
        return c
            .scalar(QStringLiteral("select min(inc) from itensaentregar where codigo=:c and quantidade>0"),
                    {{"c", QString::fromLatin1(codigo)}})
            .toLongLong();
    }
};

TEST_F(EntregaTest, MarcaDesfazEntregaParcialETotal)
{
    using R = documentos::ResultadoEntrega;
    EXPECT_EQ(documentos::marcarEntrega(c, sessao(), linha("A1", 0, 0, true)), R::Feito);
    EXPECT_EQ(espera(), (QStringList{"A1 1 2.00 2.00", "A1 2 3.00 3.00", "B2 3 1.00 1.00"}));
    EXPECT_EQ(contadores(), (QStringList{"A1 5.00 105.00", "B2 1.00 101.00"}));
    EXPECT_EQ(marcas(), (QStringList{"1 S", "2 S", "3 S"}));
    EXPECT_EQ(linhas("select distinct cliente, codigocliente, enderecoentrega from itensaentregar"),
              QStringList{"MARIA 7 RUA A"});

    // All lines again: refused, nothing changes.
    EXPECT_EQ(documentos::marcarEntrega(c, sessao(), linha("A1", 0, 0, true)), R::JaSelecionados);
    EXPECT_EQ(contadores(), (QStringList{"A1 5.00 105.00", "B2 1.00 101.00"}));

    // The undo of line 2 deletes that line's row only and gives its counters back.
    EXPECT_EQ(documentos::desfazerEntrega(c, sessao(), linha("A1", 2, 3)), R::Feito);
    EXPECT_EQ(espera(), (QStringList{"A1 1 2.00 2.00", "B2 3 1.00 1.00"}));
    EXPECT_EQ(contadores(), (QStringList{"A1 2.00 102.00", "B2 1.00 101.00"}));
    EXPECT_EQ(marcas(), (QStringList{"1 S", "2 N", "3 S"}));

    // Marked again on its own: the product's waiting row grows.
    EXPECT_EQ(documentos::marcarEntrega(c, sessao(), linha("A1", 2, 3)), R::Feito);
    EXPECT_EQ(espera(), (QStringList{"A1 1 5.00 5.00", "B2 3 1.00 1.00"}));
    EXPECT_EQ(contadores(), (QStringList{"A1 5.00 105.00", "B2 1.00 101.00"}));

    // Partly delivered: the undo no longer applies; more than is pending is refused.
    const documentos::ResultadoParcial p = documentos::entregarParcial(c, sessao(), incDe("A1"), m(2));
    EXPECT_TRUE(p.feito);
    EXPECT_FALSE(p.concluido);
    EXPECT_EQ(documentos::desfazerEntrega(c, sessao(), linha("A1", 1, 2)), R::NadaFeito);
    EXPECT_FALSE(documentos::entregarParcial(c, sessao(), incDe("A1"), m(4)).feito);
    EXPECT_EQ(espera(), (QStringList{"A1 1 5.00 3.00", "B2 3 1.00 1.00"}));
    EXPECT_EQ(entregas(), QStringList{"A1 -2.00 ANA 1"});
    EXPECT_EQ(contadores(), (QStringList{"A1 3.00 105.00", "B2 1.00 101.00"}));

    // Everything else: only the remaining quantities, the document concluded.
    documentos::entregarTodos(c, sessao(), 500);
    EXPECT_EQ(espera(), (QStringList{"A1 1 5.00 0.00", "B2 3 1.00 0.00"}));
    EXPECT_EQ(entregas(), (QStringList{"A1 -2.00 ANA 1", "A1 -3.00 ANA 1", "B2 -1.00 ANA 1"}));
    EXPECT_EQ(contadores(), (QStringList{"A1 0.00 105.00", "B2 0.00 101.00"}));
    EXPECT_EQ(linhas("select entregaconcluida, operadorentrega, dataentregaconcluida=current_date from contdocs "
                     "where documento=500"),
              QStringList{"S ANA 1"});
}

// Two pending rows of one product: the delivery of all lowers the counter by both.
TEST_F(EntregaTest, EntregaTodosSomaPorProduto)
{
    documentos::marcarEntrega(c, sessao(), linha("A1", 0, 0, true));
    documentos::entregarTodos(c, sessao(), 500);
    EXPECT_EQ(contadores(), (QStringList{"A1 0.00 105.00", "B2 0.00 101.00"}));
    EXPECT_EQ(linhas("select sum(quantidadeaentregar) from itensaentregar"), QStringList{"0.00"});
}

// A partial delivery of the last pending quantity concludes the document.
TEST_F(EntregaTest, ParcialDoUltimoConclui)
{
    documentos::marcarEntrega(c, sessao(), linha("B2", 3, 1));
    const documentos::ResultadoParcial p = documentos::entregarParcial(c, sessao(), incDe("B2"), m(1));
    EXPECT_TRUE(p.concluido);
    EXPECT_EQ(linhas("select entregaconcluida from contdocs where documento=500"), QStringList{"S"});
}

// Two workstations deliver 3 of a row with 5 pending at the same moment: one wins.
TEST_F(EntregaTest, DuasEstacoesEntregamAMesmaLinha)
{
    documentos::marcarEntrega(c, sessao(), linha("A1", 0, 0, true));
    documentos::entregarTodos(c, sessao(), 500);
    c.exec(QStringLiteral("update contdocs set entregaconcluida='N'"));
    c.exec(QStringLiteral(
        "update itensaentregar set quantidadeaentregar=5, quantidade=5 where codigo='A1' and nrcontrole=1"));
    c.exec(QStringLiteral("delete from itensaentregar where quantidade<0 or nrcontrole<>1"));
    c.exec(QStringLiteral("update produtos set qtdaentregar=5 where codigo='A1'"));
    const qint64 inc = incDe("A1");
    std::atomic<int> ganhos{0};
    std::vector<std::thread> t;
    for (int i = 0; i < 2; ++i)
        t.emplace_back([&] {
            Connection k;
            k.setSettings(testkit::databaseSettings());
            if (documentos::entregarParcial(k, sessao(), inc, m(3)).feito)
                ++ganhos;
        });
    for (std::thread& x : t)
        x.join();
    EXPECT_EQ(ganhos.load(), 1);
    EXPECT_EQ(espera(), QStringList{"A1 1 5.00 2.00"});
    EXPECT_EQ(linhas("select count(*) from itensaentregar where quantidade<0"), QStringList{"1"});
    EXPECT_EQ(linhas("select qtdaentregar from produtos where codigo='A1'"), QStringList{"2.00"});
}

} // namespace entrega_test
