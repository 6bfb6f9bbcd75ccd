// Product returns without windows: the rows a free return and a return from a document with a
// discount write, and their summary; the finish's closing of this workstation's rows; a return used
// by a cash refund refusing every change; "Devolver Todos" crediting net prices once per product.

#include "sales_documents/Devolucao.h"
#include "sales_documents/tests/DocumentosTeste.h"

#include <gtest/gtest.h>

namespace devolucao_test {

using documentos_teste::DocumentosBase;
using documentos_teste::kIp;

// Drives the return functions against a test database and compares the rows they leave, each read
// back as one line of column values separated by spaces. The helpers build a filled item or
// finish, so a test passes just the figures it is about. Most tests follow one path:
// criarDevolucao gives the number, incluirItemDevolucao or devolverTodos adds rows under it, and
// finalizarDevolucao closes them. The session carries the workstation and operator, and several
// results depend on which station calls. The last test needs no rows and checks the split and
// price arithmetic alone.
class DevolucaoTest : public DocumentosBase {
protected:
    void SetUp() override
    {
        DocumentosBase::SetUp();
        // Some tests read devolucao with no filter by number, so rows left from an earlier test
        // would end up in their results.
        testkit::clearTables({"contdevolucao", "devolucao"});
        // There is no where clause, so all products share these values. The commission type and
        // group expected in the return rows (A and G1) come from here, as item() does not set
        // them.
        c.exec(QStringLiteral("update produtos set precovenda=25, custo=5, customedio=6, tipocomissao='A', grupo='G1', "
                              "subgrupo='S1'"));
    }
    // Amounts are written as text so that a value such as 22.5 never passes through a binary
    // floating point number.
    static Currency m(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }
    // A doc of 0 makes a free return. The original price stays 25 whatever preco is, and the
    // seller is 001, which the seller test relies on being different from the document's.
    documentos::ItemDevolucao item(qint64 n, const char* codigo, const char* qtd, const char* preco, qint64 doc = 0)
    {
        documentos::ItemDevolucao i;
        i.numero = n;
        i.codigo = QString::fromLatin1(codigo);
        i.produto = QStringLiteral("PRODUTO ") + i.codigo;
        i.quantidade = m(qtd);
        i.preco = m(preco);
        i.precooriginal = m("25");
        i.custo = m("5");
        i.customedio = m("6");
        i.vendedor = QStringLiteral("001");
        i.cliente = QStringLiteral("MARIA");
        i.classe = QStringLiteral("A1");
        i.documento = doc;
        // The whole quantity goes to the deposit, which is why typed rows are expected with 0.00
        // in prateleiras.
        i.deposito = i.quantidade;
        return i;
    }
    // The entrada and class discount vary by test, while abatimento is fixed at 10. The summary
    // figures expected below do not include that 10.
    documentos::FinalizacaoDevolucao fim(qint64 n, const char* entrada, const char* desc, qint64 doc = 0)
    {
        documentos::FinalizacaoDevolucao f;
        f.numero = n;
        f.vendedor = QStringLiteral("001");
        f.cliente = QStringLiteral("MARIA");
        f.classe = QStringLiteral("A1");
        f.usuario = QStringLiteral("ANA");
        f.documento = doc;
        f.entrada = m(entrada);
        f.descontoclasse = m(desc);
        f.abatimento = m("10");
        return f;
    }
};

TEST_F(DevolucaoTest, NumeroDoCabecalhoInseridoEUltimoDaEstacao)
{
    const qint64 a = documentos::criarDevolucao(c, sessao());
    Sessao outra = sessao();
    // Only the station differs between the two sessions, so the last-return lookup has to tell
    // them apart by it.
    outra.estacao = QStringLiteral("10.0.0.9");
    const qint64 b = documentos::criarDevolucao(c, outra);
    EXPECT_EQ(b, a + 1);
    // The newest return overall is b, but it belongs to the other station, so this one still gets
    // a.
    EXPECT_EQ(documentos::ultimaDevolucao(c, kIp), a);
    EXPECT_EQ(linhas("select ip, operador, data=current_date, finalizada from contdevolucao where numero=%1", a),
              QStringList{"10.0.0.7 ANA 1 N"});
}

// A return of a sale document is charged to that document's seller on every road (an item typed, all
// the document's lines, the finish), whatever seller the screen hands; a free return keeps the typed one.
TEST_F(DevolucaoTest, DevolucaoDeDocumentoFicaComOVendedorDoDocumento)
{
    const int doc = venderMisto();
    // Seller 000 differs from the 001 that item() and fim() hand over and from the 002 in the
    // document line, so finding 000 in a row proves it was taken from the document.
    c.exec(QStringLiteral("update contdocs set vendedor='000'"));
    const qint64 n = documentos::criarDevolucao(c, sessao());
    ASSERT_TRUE(documentos::incluirItemDevolucao(c, sessao(), item(n, "A1", "1", "20", doc)));
    ASSERT_TRUE(documentos::devolverTodos(c, sessao(), n, {{"B2", "PRODUTO B2", "002", m("3"), m("20"), m("25"),
                                                            m("0"), m("5")}},
                                          true, QStringLiteral("MARIA"), QStringLiteral("A1"), doc));
    EXPECT_EQ(linhas("select codigo, vendedor from devolucao where numero=%1 order by inc", n),
              (QStringList{"A1 000", "B2 000"}));
    ASSERT_TRUE(documentos::finalizarDevolucao(c, sessao(), fim(n, "0", "0", doc)));
    EXPECT_EQ(linhas("select distinct vendedor, encerrado from devolucao where numero=%1", n), QStringList{"000 S"});
    EXPECT_EQ(documentos::vendedorUltimoItem(c, n), QStringLiteral("000"));
    // A free return: the seller typed.
    const qint64 livre = documentos::criarDevolucao(c, sessao());
    ASSERT_TRUE(documentos::incluirItemDevolucao(c, sessao(), item(livre, "A1", "1", "20")));
    ASSERT_TRUE(documentos::finalizarDevolucao(c, sessao(), fim(livre, "0", "0")));
    EXPECT_EQ(linhas("select distinct vendedor from devolucao where numero=%1", livre), QStringList{"001"});
}

// Free return (document 0) and a return from a document whose lines carry a discount share: rows and
// summary (gross, entrada, descontoclasse, liquido).
TEST_F(DevolucaoTest, LinhasEResumoDeDevolucaoLivreEComDocumento)
{
    struct Caso {
        const char* nome;
        qint64 documento;
        QList<documentos::LinhaDocumento> linhas; // empty: free items typed
        QStringList rows;
        // Order of the figures: bruto, entrada, descontoclasse, liquido, valor. In the free case 2
        // x 20 + 1 x 25 gives 65, liquido is 3 + 1.5 = 4.5, and valor is 65 - 3 = 62.
        QStringList resumo;
    };
    // In the document case the discount belongs to the whole line and is spread over its quantity:
    // A1 is 20 - 4/2 = 18 and B2 is 20 - 6/3 = 18, so the gross is 36 + 54 = 90. The entrada and
    // class discount are expected on the last row alone, with zeros on the one before, so adding
    // up the rows counts them once.
    const QList<Caso> casos{
        {"livre",
         0,
         {},
         {"A1 2.000 20.0000 40.0000 2.00 0.00 0 nenhuma S 0.0000 0.0000",
          "B2 1.000 25.0000 25.0000 1.00 0.00 0 nenhuma S 3.0000 1.5000"},
         {"65.0000 3.0000 1.5000 4.5000 62.0000"}},
        {"documento",
         77,
         {{"A1", "PRODUTO A1", "001", m("2"), m("20"), m("25"), m("4"), m("5")},
          {"B2", "PRODUTO B2", "001", m("3"), m("20"), m("25"), m("6"), m("5")}},
         {"A1 2.000 18.0000 36.0000 2.00 0.00 77 S 0.0000 0.0000",
          "B2 3.000 18.0000 54.0000 3.00 0.00 77 S 3.0000 1.5000"},
         {"90.0000 3.0000 1.5000 4.5000 87.0000"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // SetUp runs once per test, not per case, so the tables are emptied again here.
        testkit::clearTables({"contdevolucao", "devolucao"});
        const qint64 n = documentos::criarDevolucao(c, sessao());
        if (k.linhas.isEmpty()) {
            ASSERT_TRUE(documentos::incluirItemDevolucao(c, sessao(), item(n, "A1", "2", "20")));
            ASSERT_TRUE(documentos::incluirItemDevolucao(c, sessao(), item(n, "B2", "1", "25")));
        } else {
            ASSERT_TRUE(documentos::devolverTodos(c, sessao(), n, k.linhas, true, QStringLiteral("MARIA"),
                                                  QStringLiteral("A1"), k.documento));
        }
        ASSERT_TRUE(documentos::finalizarDevolucao(c, sessao(), fim(n, "3", "1.5", k.documento)));
        // The grade column is compared just for typed items, where a missing grade is expected as
        // "nenhuma".
        const QString grade = k.linhas.isEmpty() ? QStringLiteral("grade,") : QString();
        // The temporary byte array lives until the end of the full expression, so its pointer must
        // be used inside this call and not kept in a variable.
        EXPECT_EQ(linhas(("select codigo, quantidade, preco, total, deposito, prateleiras, documento, " + grade +
                          " encerrado, entrada, descontoclasse from devolucao where numero=%1 order by inc")
                             .toUtf8()
                             .constData(),
                         n),
                  k.rows);
        const auto r = documentos::Soma(c, n);
        ASSERT_TRUE(r);
        EXPECT_EQ(QStringList{QStringLiteral("%1 %2 %3 %4 %5")
                                  .arg(r->bruto.toString(4), r->entrada.toString(4), r->descontoclasse.toString(4),
                                       r->liquido.toString(4), r->valor.toString(4))},
                  k.resumo);
        // With distinct, a single result line also proves that both rows carry the same values.
        EXPECT_EQ(linhas("select distinct vendedor, cliente, classe, usuario, comissao, grupo, customedio "
                         "from devolucao where numero=%1",
                         n),
                  QStringList{"001 MARIA A1 ANA A G1 6.0000"});
    }
}

// Two stations add a row to the same return number. The finish closes the row of the calling
// station and leaves the other at N.
TEST_F(DevolucaoTest, FinalizaSoAsLinhasDestaEstacao)
{
    const qint64 n = documentos::criarDevolucao(c, sessao());
    Sessao outra = sessao();
    outra.estacao = QStringLiteral("10.0.0.9");
    ASSERT_TRUE(documentos::incluirItemDevolucao(c, sessao(), item(n, "A1", "1", "20")));
    ASSERT_TRUE(documentos::incluirItemDevolucao(c, outra, item(n, "B2", "1", "20")));
    ASSERT_TRUE(documentos::finalizarDevolucao(c, sessao(), fim(n, "0", "0")));
    EXPECT_EQ(linhas("select codigo, encerrado from devolucao where numero=%1 order by inc", n),
              (QStringList{"A1 S", "B2 N"}));
}

// A return taken by a cash refund (its rows finalizada 'S') refuses additions, deletions and finishes;
// nothing changes.
TEST_F(DevolucaoTest, DevolucaoUtilizadaRecusaAlteracoes)
{
    const qint64 n = documentos::criarDevolucao(c, sessao());
    ASSERT_TRUE(documentos::incluirItemDevolucao(c, sessao(), item(n, "A1", "1", "20")));
    ASSERT_TRUE(documentos::finalizarDevolucao(c, sessao(), fim(n, "0", "0")));
    // Sets the mark directly instead of going through a refund. It is a separate column from
    // encerrado, which the finish has already set to S.
    c.exec(QStringLiteral("update devolucao set finalizada='S' where numero=:n"), {{"n", n}});
    const QStringList antes = linhas("select inc, codigo, quantidade, encerrado, entrada from devolucao");
    // The return holds a single row, so the unfiltered query gives the inc of that item.
    const qint64 inc = c.scalar(QStringLiteral("select inc from devolucao")).toLongLong();
    EXPECT_FALSE(documentos::incluirItemDevolucao(c, sessao(), item(n, "B2", "1", "20")));
    EXPECT_FALSE(documentos::excluirItemDevolucao(c, n, inc));
    // Nonzero amounts are used so that a finish that wrote anything would show up in the entrada
    // column.
    EXPECT_FALSE(documentos::finalizarDevolucao(c, sessao(), fim(n, "5", "5")));
    // B2 is not yet in this return, so the refusal cannot be mistaken for the skipping of a
    // product already entered.
    EXPECT_FALSE(documentos::devolverTodos(c, sessao(), n,
                                           {{"B2", "PRODUTO B2", "001", m("1"), m("20"), m("20"), m("0"), m("5")}},
                                           true, "MARIA", "A1", 0));
    EXPECT_EQ(linhas("select inc, codigo, quantidade, encerrado, entrada from devolucao"), antes);
    EXPECT_TRUE(documentos::devolucaoUtilizada(c, n));
}

// "Devolver Todos" after one item was returned: that product is not credited twice.
TEST_F(DevolucaoTest, DevolverTodosNaoRepeteProdutoJaLancado)
{
    const qint64 n = documentos::criarDevolucao(c, sessao());
    ASSERT_TRUE(documentos::incluirItemDevolucao(c, sessao(), item(n, "A1", "2", "18", 77)));
    // A1 is skipped and keeps its typed row. B2 is added at 20 - 6/3 = 18, and the false sends its
    // 3 units to the shelves instead of the deposit.
    ASSERT_TRUE(documentos::devolverTodos(c, sessao(), n,
                                          {{"A1", "PRODUTO A1", "001", m("2"), m("20"), m("25"), m("4"), m("5")},
                                           {"B2", "PRODUTO B2", "001", m("3"), m("20"), m("25"), m("6"), m("5")}},
                                          false, "MARIA", "A1", 77));
    EXPECT_EQ(
        linhas("select codigo, quantidade, deposito, prateleiras, preco from devolucao where numero=%1 order by inc",
               n),
        (QStringList{"A1 2.000 2.00 0.00 18.0000", "B2 3.000 0.00 3.00 18.0000"}));
}

// "Devolver Todos" of a document sold in grades: each line keeps its grade, a product already returned
// in one grade is still returned in the other, and using the return gives each grade its quantity back.
TEST_F(DevolucaoTest, DevolverTodosDevolveCadaGrade)
{
    // The final check reads this table unfiltered, so only the two rows inserted next may exist.
    c.exec(QStringLiteral("delete from produtosgrade"));
    c.exec(QStringLiteral("insert into produtosgrade (codigo, codigofilial, grade, quantidade) values "
                          "('A1', '00001', 'P', 5), ('A1', '00001', 'M', 5)"));
    const qint64 n = documentos::criarDevolucao(c, sessao());
    documentos::ItemDevolucao p = item(n, "A1", "1", "20", 77);
    p.grade = QStringLiteral("P");
    ASSERT_TRUE(documentos::incluirItemDevolucao(c, sessao(), p));
    documentos::LinhaDocumento gradeP{"A1", "PRODUTO A1", "001", m("1"), m("20"), m("25"), m("0"), m("5"), "P"};
    documentos::LinhaDocumento gradeM{"A1", "PRODUTO A1", "001", m("2"), m("20"), m("25"), m("0"), m("5"), "M"};
    documentos::LinhaDocumento semGrade{"B2", "PRODUTO B2", "001", m("1"), m("20"), m("25"), m("0"), m("5"), ""};
    // A line counts as already returned when both code and grade match: A1 in P is skipped, while
    // A1 in M is added with its 2 units.
    ASSERT_TRUE(documentos::devolverTodos(c, sessao(), n, {gradeP, gradeM, semGrade}, true, "MARIA", "A1", 77));
    EXPECT_EQ(linhas("select codigo, grade, quantidade from devolucao where numero=%1 order by inc", n),
              (QStringList{"A1 P 1.000", "A1 M 2.000", "B2  1.000"}));
    ASSERT_TRUE(documentos::finalizarDevolucao(c, sessao(), fim(n, "0", "0", 77)));
    c.call(QStringLiteral("CALL ProcessarDevolucao('0', '00001', :ip, :n, 'ANA')"),
           {{"ip", kIp}, {"n", QString::number(n)}});
    // P goes from 5 to 6 with the typed unit and M from 5 to 7 with the document line. B2 has no
    // grade and adds no row here.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select grade, quantidade from produtosgrade order by grade")),
              (QStringList{"M 7.00", "P 6.00"}));
}

TEST_F(DevolucaoTest, DestinoEPrecos)
{
    struct Caso {
        const char *qtd, *parte;
        bool pelaPrateleira;
        const char *dep, *prat;
    };
    // The given part is capped at the quantity and the other side gets the rest: 9 of 5 to the
    // deposit gives 5 and 0, and 7 of 5 to the shelves gives 0 and 5.
    for (const Caso& k : {Caso{"5", "3", false, "3", "2"}, Caso{"5", "9", false, "5", "0"},
                          Caso{"5", "2", true, "3", "2"}, Caso{"5", "7", true, "0", "5"}}) {
        const documentos::Destino d = k.pelaPrateleira ? documentos::destinoPelasPrateleiras(m(k.qtd), m(k.parte))
                                                       : documentos::destinoPeloDeposito(m(k.qtd), m(k.parte));
        EXPECT_EQ(d.deposito, m(k.dep));
        EXPECT_EQ(d.prateleiras, m(k.prat));
    }
    // The second argument is a percentage taken off the price: 25 less 10% is 22.5, and 0 leaves
    // it unchanged.
    EXPECT_EQ(documentos::precoFinanciado(m("25"), m("10")), m("22.5"));
    EXPECT_EQ(documentos::precoFinanciado(m("25"), m("0")), m("25"));
    // Arguments are unit price, discount of the whole line and quantity: 20 - 6/3 = 18.
    EXPECT_EQ(documentos::precoLiquidoLinha(m("20"), m("6"), m("3")), m("18"));
}

} // namespace devolucao_test
