// Keying purchase orders: the new number on two workstations at once, the per-branch entry, alteration
// and deletion of a product ordered for several branches, the import from each origin with its
// numbering, a closed order refusing changes, and the goods receipt's posting per branch.
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"
#include "purchasing/PedidoCompra.h"
#include "purchasing/PedidoCompraEdicao.h"
#include "purchasing/tests/ComprasTeste.h"

#include <set>
#include <thread>

namespace compras_teste {

using namespace pedido_compra;

class PedidoEdicaoTest : public Loja {
public:
    void SetUp() override
    {
        Loja::SetUp();
        testkit::clearTables({"pedidocompra", "contpedido", "dicodprodutos"});
        c.exec(QStringLiteral("update filiais set grupo='G1', ativa='S'"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, grupo, ativa) values "
                              "('00003', 'FECHADA', 'G1', 'N')"));
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, custo, ultcusto, "
                              "custofornecedor, quantidade, codigobarras, idfornecedor, fornecedor) values "
                              "('1', '00001', 'CAFE', 9, 8.5, 9.1, 4, '7891000000011', :alfa, 'ALFA'), "
                              "('2', '00001', 'ARROZ', 4, 3.9, 4.2, 10, '1234567', 0, 'ALFA'), "
                              "('1234567', '00001', 'SETE DIGITOS', 1, 1, 1, 0, '', 0, ''), "
                              "('3', '00001', 'BOLO', 5, 5, 5, 0, '', :beta, 'BETA')"),
               {{QStringLiteral("alfa"), codigo(QStringLiteral("ALFA"))},
                {QStringLiteral("beta"), codigo(QStringLiteral("BETA"))}});
        c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, custo, quantidade, "
                              "idfornecedor, fornecedor) values ('1', '00002', 'CAFE', 9, 7, 0, 'ALFA'), "
                              "('1', '00003', 'CAFE', 9, 1, 0, 'ALFA'), ('2', '00002', 'ARROZ', 4, 2, 0, 'ALFA')"));
        sx = sessao();
        sx.grupo = QStringLiteral("G1");
        sx.tabelaProdutos = QStringLiteral("produtos");
        numero = criar(c, sx, QStringLiteral("ALFA"), codigo(QStringLiteral("ALFA")), QStringLiteral("OBS"));
    }
    ItemNovo item(const QString& cod, const char* q = "0")
    {
        ItemNovo i;
        i.produto = *procurarProduto(c, QStringLiteral("produtos"), QStringLiteral("00001"), cod);
        i.quantidade = Currency::fromString(QString::fromLatin1(q));
        i.custo = i.produto.custofornecedor;
        i.fornecedor = QStringLiteral("ALFA");
        i.codigoFornecedor = QString::number(codigo(QStringLiteral("ALFA")));
        return i;
    }
    // The order's rows as "item codigo filial quantidade custo", in item order.
    QStringList linhas(qint64 n = 0)
    {
        const DataSet d = c.select(QStringLiteral("select numeroitem, codigo, codigofilial, quantidade, custo from "
                                                  "pedidocompra where numero=:n order by numeroitem, codigofilial"),
                                   {{QStringLiteral("n"), n ? n : numero}});
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(d.field(i, QStringLiteral("numeroitem")).asString(),
                          d.field(i, QStringLiteral("codigo")).asString(),
                          d.field(i, QStringLiteral("codigofilial")).asString(),
                          d.field(i, QStringLiteral("quantidade")).asCurrency().toString(2),
                          d.field(i, QStringLiteral("custo")).asCurrency().toString(2));
        return l;
    }
    Sessao sx;
    qint64 numero = 0;
};

TEST_F(PedidoEdicaoTest, CriadoAbertoComOCabecalhoDaSessao)
{
    EXPECT_GT(numero, 0);
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', codigofilial, ip, fornecedor, codigofornecedor, operador, "
                               "observacao, encerrado, data=current_date) from contpedido")),
              QStringLiteral("00001|CX01|ALFA|%1|ANA|OBS|N|1").arg(codigo(QStringLiteral("ALFA"))));
}

// Two workstations creating orders at the same moment each get their own new number, even when one
// of them created an order just before (the newest of a workstation is not the number read back).
TEST_F(PedidoEdicaoTest, DuasEstacoesCriandoAoMesmoTempo)
{
    const int voltas = 20;
    std::vector<qint64> a, b;
    auto criarVarios = [&](const QString& ip, std::vector<qint64>& saida) {
        Connection cx(ip);
        cx.setSettings(testkit::databaseSettings());
        Sessao x = sessao();
        x.estacao = ip;
        for (int i = 0; i < voltas; ++i)
            saida.push_back(criar(cx, x, QStringLiteral("ALFA"), 1, QString()));
        cx.close();
    };
    std::thread t1(criarVarios, QStringLiteral("CX01"), std::ref(a));
    std::thread t2(criarVarios, QStringLiteral("CX01"), std::ref(b));
    t1.join();
    t2.join();
    std::set<qint64> todos(a.begin(), a.end());
    todos.insert(b.begin(), b.end());
    todos.insert(numero);
    EXPECT_EQ(todos.size(), size_t(2 * voltas + 1));
    EXPECT_EQ(s(QStringLiteral("select count(*) from contpedido")), QString::number(2 * voltas + 1));
    for (qint64 n : a)
        EXPECT_EQ(s(QStringLiteral("select count(*) from contpedido where numero=:n"), {{QStringLiteral("n"), n}}),
                  QStringLiteral("1"));
}

// The typed code picks the column by its length; exactly 7 characters: the code first, then the barcode.
TEST_F(PedidoEdicaoTest, ProdutoPeloTamanhoDoCodigo)
{
    struct Caso {
        const char *digitado, *filial, *achado;
    } casos[] = {
        {"1", "00001", "1"},          {"7891000000011", "00001", "1"}, {"1234567", "00001", "1234567"},
        {"2", "00002", ""},           {"99", "00001", ""},              {"", "00001", ""},
    };
    for (const Caso& k : casos) {
        const auto p = procurarProduto(c, QStringLiteral("produtos"), QString::fromLatin1(k.filial),
                                       QString::fromLatin1(k.digitado));
        EXPECT_EQ(p ? p->codigo : QString(), QString::fromLatin1(k.achado)) << k.digitado;
    }
    c.exec(QStringLiteral("delete from produtos where codigo='1234567'"));
    EXPECT_EQ(procurarProduto(c, QStringLiteral("produtos"), QStringLiteral("00001"), QStringLiteral("1234567"))->codigo,
              QStringLiteral("2"));
}

TEST_F(PedidoEdicaoTest, UmaFilialComDicionarioEProdutoRepetido)
{
    ItemNovo i = item(QStringLiteral("1"), "5");
    i.codigoFornecedor = i.codigoDicionario = QStringLiteral("AF-1");
    EXPECT_EQ(incluirItem(c, sx, numero, QStringLiteral("00002 FILIAL"), i), Recusa::Nenhuma);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("1 1 00002 5.00 9.10")});
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', codigo, descricao, fornecedor, codfornecedor, fracao, "
                               "fracaoembala, cnpjcpf) from dicodprodutos")),
              QStringLiteral("1|CAFE|ALFA|AF-1|0|0|"));
    EXPECT_EQ(codigoNoDicionario(c, QStringLiteral("1"), QStringLiteral("ALFA")), QStringLiteral("AF-1"));
    // Already in the order for another branch: refused; nothing written.
    EXPECT_EQ(incluirItem(c, sx, numero, QStringLiteral("00001"), i), Recusa::JaIncluido);
    EXPECT_EQ(incluirItem(c, sx, numero, QStringLiteral("00001"), item(QStringLiteral("2"), "3")), Recusa::Nenhuma);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1 1 00002 5.00 9.10"), QStringLiteral("2 2 00001 3.00 4.20")}));
    EXPECT_EQ(s(QStringLiteral("select count(*) from dicodprodutos")), QStringLiteral("1"));
    // A number that has no header takes no item.
    EXPECT_EQ(incluirItem(c, sx, numero + 100, QStringLiteral("00001"), item(QStringLiteral("3"), "1")),
              Recusa::SemPedido);
    EXPECT_EQ(s(QStringLiteral("select count(*) from pedidocompra")), QStringLiteral("2"));
}

// Per-branch cells: 0, empty and non-numbers leave the branch as it is; a branch held is replaced, a new
// one added; two branches holding the product each take their own cell.
TEST_F(PedidoEdicaoTest, QuantidadesPorFilial)
{
    const ItemNovo cafe = item(QStringLiteral("1"));
    struct Caso {
        QList<CelulaFilial> celulas;
        int gravadas;
        QStringList depois;
    } casos[] = {
        {{{"00001", "4"}, {"00002", "0"}}, 1, {"1 1 00001 4.00 9.10"}},
        {{{"00001", ""}, {"00002", "abc"}}, 0, {"1 1 00001 4.00 9.10"}},
        {{{"00001", "0"}, {"00002", "2,5"}}, 1, {"1 1 00001 4.00 9.10", "2 1 00002 2.50 9.10"}},
        {{{"00001", "6"}, {"00002", "7"}}, 2, {"1 1 00001 6.00 9.10", "2 1 00002 7.00 9.10"}},
        {{{"00001", "-3"}, {"00002", "x1"}}, 0, {"1 1 00001 6.00 9.10", "2 1 00002 7.00 9.10"}},
    };
    for (const Caso& k : casos) {
        int n = -1;
        EXPECT_EQ(lancarPorFilial(c, sx, numero, cafe, k.celulas, &n), Recusa::Nenhuma);
        EXPECT_EQ(n, k.gravadas);
        EXPECT_EQ(linhas(), k.depois);
    }
    const DataSet g = gradeFiliais(c, QStringLiteral("1"), QStringLiteral("G1"), numero);
    QStringList l;
    for (int i = 0; i < g.recordCount(); ++i)
        l << g.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                 g.field(i, QStringLiteral("quantidade")).asCurrency().toString(0) + QLatin1Char(' ') +
                 g.field(i, QStringLiteral("pedido")).asCurrency().toString(0);
    // The inactive branch 00003 is not offered.
    EXPECT_EQ(l, (QStringList{QStringLiteral("00001 4 6"), QStringLiteral("00002 7 7")}));
}

TEST_F(PedidoEdicaoTest, AlterarUmaFilialExcluirTodas)
{
    lancarPorFilial(c, sx, numero, item(QStringLiteral("1")), {{"00001", "1"}, {"00002", "2"}});
    lancarPorFilial(c, sx, numero, item(QStringLiteral("2")), {{"00001", "3"}});
    EXPECT_EQ(alterar(c, numero, QStringLiteral("1"), QStringLiteral("00002"), Currency::fromUnits(9),
                      Currency::fromString(u"8.75")),
              Recusa::Nenhuma);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1 1 00001 1.00 9.10"), QStringLiteral("2 1 00002 9.00 8.75"),
                                     QStringLiteral("3 2 00001 3.00 4.20")}));
    EXPECT_EQ(alterar(c, numero, QStringLiteral("1"), QStringLiteral("00003"), Currency::fromUnits(1),
                      Currency::fromUnits(1)),
              Recusa::SemItem);
    EXPECT_EQ(excluir(c, numero, QStringLiteral("1")), Recusa::Nenhuma);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("3 2 00001 3.00 4.20")});
    EXPECT_EQ(valorTotal(c, numero).toString(2), QStringLiteral("12.60"));
    EXPECT_EQ(salvarQuantidades(c, numero, {{"2", "00001", Currency::fromUnits(5)}}), Recusa::Nenhuma);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("3 2 00001 5.00 4.20")});
}

TEST_F(PedidoEdicaoTest, PedidoEncerradoRecusaMudancas)
{
    lancarPorFilial(c, sx, numero, item(QStringLiteral("1")), {{"00001", "1"}});
    EXPECT_EQ(encerrar(c, numero), Recusa::Nenhuma);
    EXPECT_TRUE(encerrado(c, numero));
    const Fornecedor f{codigo(QStringLiteral("ALFA")), QStringLiteral("ALFA"), cnpjAlfa};
    EXPECT_EQ(incluirItem(c, sx, numero, QStringLiteral("00001"), item(QStringLiteral("2"), "1")), Recusa::Encerrado);
    EXPECT_EQ(lancarPorFilial(c, sx, numero, item(QStringLiteral("1")), {{"00001", "5"}}), Recusa::Encerrado);
    EXPECT_EQ(alterar(c, numero, QStringLiteral("1"), QStringLiteral("00001"), Currency::fromUnits(5),
                      Currency::fromUnits(5)),
              Recusa::Encerrado);
    EXPECT_EQ(excluir(c, numero, QStringLiteral("1")), Recusa::Encerrado);
    EXPECT_EQ(salvarQuantidades(c, numero, {{"1", "00001", Currency::fromUnits(5)}}), Recusa::Encerrado);
    EXPECT_EQ(importar(c, sx, numero, Origem::Cadastro, f), Recusa::Encerrado);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("1 1 00001 1.00 9.10")});
}

// The import from each origin and branch table, numbered by description and branch; run twice it adds
// nothing new.
TEST_F(PedidoEdicaoTest, ImportacaoPorOrigem)
{
    c.exec(QStringLiteral("insert into dicodprodutos (codigo, descricao, fornecedor, codfornecedor, cnpjcpf) values "
                          "('3', 'BOLO', 'OUTRO NOME', 'B3', :cnpj), ('2', 'ARROZ', 'ALFA', 'A2', '')"),
           {{QStringLiteral("cnpj"), cnpjAlfa}});
    const Fornecedor f{codigo(QStringLiteral("ALFA")), QStringLiteral("ALFA"), cnpjAlfa};
    Sessao filial = sx;
    filial.filial = QStringLiteral("00002");
    filial.tabelaProdutos = QStringLiteral("produtosfilial");
    struct Caso {
        Sessao sessao;
        Origem origem;
        int adicionadas;
        QStringList linhas;
    } casos[] = {
        // The head office's register: CAFE by the supplier's code, ARROZ by its name.
        {sx, Origem::Cadastro, 2, {"1 2 00001 0.00 4.00", "2 1 00001 0.00 9.00"}},
        // The branches' table: one row per branch holding the product (00003 included: it has the product).
        {filial,
         Origem::Cadastro,
         3,
         {"1 2 00002 0.00 4.00", "2 1 00002 0.00 9.00", "3 1 00003 0.00 9.00"}},
        // The dictionary: by CNPJ or by name, one row per product.
        {sx, Origem::Dicionario, 2, {"1 2 00001 0.00 4.00", "2 3 00001 0.00 5.00"}},
    };
    for (const Caso& k : casos) {
        const qint64 n = criar(c, k.sessao, QStringLiteral("ALFA"), f.codigo, QString());
        int adicionadas = -1;
        EXPECT_EQ(importar(c, k.sessao, n, k.origem, f, &adicionadas), Recusa::Nenhuma);
        EXPECT_EQ(adicionadas, k.adicionadas);
        EXPECT_EQ(linhas(n), k.linhas);
        EXPECT_EQ(importar(c, k.sessao, n, k.origem, f, &adicionadas), Recusa::Nenhuma);
        EXPECT_EQ(adicionadas, 0);
        EXPECT_EQ(linhas(n), k.linhas);
    }
    // A product keyed before the import keeps its place in the numbering by description.
    ItemNovo bolo = item(QStringLiteral("3"), "2");
    incluirItem(c, sx, numero, QStringLiteral("00001"), bolo);
    importar(c, sx, numero, Origem::Cadastro, f);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1 2 00001 0.00 4.00"), QStringLiteral("2 3 00001 2.00 5.00"),
                                     QStringLiteral("3 1 00001 0.00 9.00")}));
}

// An order whose supplier code is 0 is never offered to the goods receipt nor listed in the register.
TEST_F(PedidoEdicaoTest, FornecedorCodigoZeroNuncaOferecido)
{
    const qint64 zero = criar(c, sx, QStringLiteral("SEM CADASTRO"), 0, QString());
    EXPECT_TRUE(abertosDoFornecedor(c, 0).isEmpty());
    EXPECT_TRUE(ultimosDoFornecedor(c, 0).isEmpty());
    const DataSet alfa = abertosDoFornecedor(c, codigo(QStringLiteral("ALFA")));
    ASSERT_EQ(alfa.recordCount(), 1);
    EXPECT_EQ(alfa.field(0, QStringLiteral("numero")).asInteger(), numero);
    EXPECT_NE(numero, zero);
}

TEST_F(PedidoEdicaoTest, UltimosCinquentaDoFornecedorEFilial)
{
    for (int i = 0; i < 55; ++i)
        criar(c, sx, QStringLiteral("ALFA"), 1, QString());
    Sessao outra = sx;
    outra.filial = QStringLiteral("00002");
    const qint64 daOutra = criar(c, outra, QStringLiteral("ALFA"), 1, QString());
    criar(c, sx, QStringLiteral("BETA"), 2, QString());
    const DataSet d = ultimos50(c, QStringLiteral("ALFA"), QStringLiteral("00001 MATRIZ"));
    ASSERT_EQ(d.recordCount(), 50);
    EXPECT_GT(d.field(0, QStringLiteral("numero")).asInteger(), d.field(49, QStringLiteral("numero")).asInteger());
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(d.field(i, QStringLiteral("numero")).asInteger(), daOutra);
}

} // namespace compras_teste

namespace compras_teste {

// Two workstations adding items to one order at the same moment (a product each, and the per-branch
// entry beside the import): each item takes a number of its own, and the numbers run 1..n.
TEST_F(PedidoEdicaoTest, ItensDoMesmoPedidoIncluidosAoMesmoTempoTemNumerosProprios)
{
    for (int rodada = 0; rodada < 10; ++rodada) {
        SCOPED_TRACE(rodada);
        c.exec(QStringLiteral("delete from pedidocompra"));
        const ItemNovo cafe = item(QStringLiteral("1"), "2");
        const ItemNovo arroz = item(QStringLiteral("2"), "3");
        const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& k) {
            Sessao x = sx;
            x.estacao = i == 0 ? QStringLiteral("CX01") : QStringLiteral("CX02");
            const Recusa r = incluirItem(k, x, numero, QStringLiteral("00001"), i == 0 ? cafe : arroz);
            if (r != Recusa::Nenhuma)
                throw std::runtime_error(textoRecusa(r).toStdString());
        });
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        EXPECT_EQ(s(QStringLiteral("select group_concat(numeroitem order by numeroitem) from pedidocompra")),
                  QStringLiteral("1,2"));
    }
}

} // namespace compras_teste

namespace compras_teste {

// Two workstations adding the same product of the same supplier, with a dictionary code, to two orders
// at the same moment: the dictionary gets one row for the pair, whoever comes second finds it.
TEST_F(PedidoEdicaoTest, DoisPedidosGravandoOMesmoParDoDicionarioAoMesmoTempoGravamUmaLinha)
{
    const qint64 outro = criar(c, sx, QStringLiteral("ALFA"), codigo(QStringLiteral("ALFA")), QString());
    ItemNovo cafe = item(QStringLiteral("1"), "2");
    cafe.codigoFornecedor = cafe.codigoDicionario = QStringLiteral("AF-1");
    for (int rodada = 0; rodada < 20; ++rodada) {
        SCOPED_TRACE(rodada);
        c.exec(QStringLiteral("delete from pedidocompra"));
        c.exec(QStringLiteral("delete from dicodprodutos"));
        const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& k) {
            Sessao x = sx;
            x.estacao = i == 0 ? QStringLiteral("CX01") : QStringLiteral("CX02");
            const Recusa r = incluirItem(k, x, i == 0 ? numero : outro, QStringLiteral("00001"), cafe);
            if (r != Recusa::Nenhuma)
                throw std::runtime_error(textoRecusa(r).toStdString());
        });
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        EXPECT_EQ(s(QStringLiteral("select count(*) from pedidocompra")), QStringLiteral("2"));
        EXPECT_EQ(s(QStringLiteral("select group_concat(concat_ws('|', codigo, fornecedor, codfornecedor)) from "
                                   "dicodprodutos")),
                  QStringLiteral("1|ALFA|AF-1"));
    }
}

} // namespace compras_teste
