// Tender proposals and the DAV list through what the operator and the database see: the DAV search by
// period, state and number with its days; the stock written on a DAV's items; proposal rows, totals and
// refusals; the printed proposal; two workstations creating proposals at the same moment.

#include "core/Sessao.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/tests/PosTestSupport.h"
#include "sales_documents/DavsAbertos.h"
#include "sales_documents/Licitacao.h"
#include "sales_documents/screens/ImpressaoLicitacao.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace licitacao_test {

namespace lic = documentos::licitacao;
namespace dav = documentos::dav;

// Calls the proposal and DAV functions directly, with no window, and checks both what they return
// and the rows they leave. Each test starts with the four document tables empty, so numbers,
// counts and totals depend on that test's own rows.
class LicitacaoTest : public postest::PosTest {
protected:
    Connection& c = testkit::db();
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"contlicitacao", "produtoslicitacao", "contdav", "vendadav"});
        // Gives product 789 a manufacturer, which the product lookup test expects back along with
        // the code and price.
        c.exec(QStringLiteral("update produtos set fabricante='CAMIL' where codigo='789'"));
    }
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }
    // The branch, operator and product table are fixed, and the address alone varies, which lets
    // one test act as two workstations. Being static, it touches neither the fixture's connection
    // nor its state when called from a thread.
    static Sessao sessao(const char* ip = "10.0.0.9")
    {
        Sessao s;
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QString::fromLatin1(ip);
        s.tabelaProdutos = QStringLiteral("produtos");
        return s;
    }
    // Inserts a DAV header with the fields the filters look at; customer, seller and a zero
    // discount are the same for all. Date and value travel as text, so the value does not pass
    // through a floating-point number.
    void davDe(int numero, const char* filial, const QString& data, const char* finalizada, const char* valor)
    {
        c.exec(QStringLiteral("insert into contdav (numero, codigofilial, data, finalizada, valor, desconto, cliente, "
                              "vendedor) values (:n, :f, :d, :fi, :v, 0, 'MARIA DA SILVA', '001')"),
               {{QStringLiteral("n"), numero},
                {QStringLiteral("f"), QString::fromLatin1(filial)},
                {QStringLiteral("d"), data},
                {QStringLiteral("fi"), QString::fromLatin1(finalizada)},
                {QStringLiteral("v"), QString::fromLatin1(valor)}});
    }
};

TEST_F(LicitacaoTest, DavsPorPeriodoEstadoENumero)
{
    // Read once, so the dates inserted and the periods searched count from the same day.
    const QDate hoje = QDate::currentDate();
    davDe(1, "00001", hoje.toString(Qt::ISODate), "N", "30.00");
    davDe(2, "00001", hoje.addDays(-3).toString(Qt::ISODate), "N", "12.50");
    davDe(3, "00001", hoje.toString(Qt::ISODate), "S", "99.00");
    davDe(4, "00002", hoje.toString(Qt::ISODate), "N", "7.00");
    davDe(5, "00001", hoje.addDays(-90).toString(Qt::ISODate), "S", "1.00");
    // Turns each DAV found into "number value days", for example "2 12.50 3". The value column is
    // fetched by the literal name sum(valor), so the query has to keep that name.
    const auto lista = [&](const dav::FiltroDav& f) {
        QStringList r;
        const DataSet d = dav::listar(c, QStringLiteral("00001"), f);
        for (int i = 0; i < d.recordCount(); ++i)
            r << d.field(i, QStringLiteral("numero")).asString() + QLatin1Char(' ') +
                     d.field(i, QStringLiteral("sum(valor)")).asCurrency().toString(2) + QLatin1Char(' ') +
                     d.field(i, QStringLiteral("dias")).asString();
        return r;
    };
    // The filter holds first day, last day, open or finished, and number, where 0 means no number.
    // DAV 3 is finished, 4 is another branch's and 5 is 90 days old, which leaves 1 and 2.
    EXPECT_EQ(lista({hoje.addDays(-5), hoje, true, 0}), (QStringList{"1 30.00 0", "2 12.50 3"}));
    // false asks for finished DAVs: 3 is today's, while 5 is finished too but outside the period.
    EXPECT_EQ(lista({hoje, hoje, false, 0}), QStringList{"3 99.00 0"});
    // A number finds that DAV whatever its date and state, in this branch only.
    EXPECT_EQ(lista({hoje, hoje, true, 5}), QStringList{"5 1.00 90"});
    // DAV 4 exists, is open and is dated today; the branch alone keeps it out.
    EXPECT_TRUE(lista({hoje, hoje, true, 4}).isEmpty());
    EXPECT_EQ(dav::tituloResumo(true), QStringLiteral("Resumo de DAVs abertos por período"));
}

TEST_F(LicitacaoTest, EstoqueAntesEDepoisNosItensDoDav)
{
    // DAV 7 has one known product and one code missing from the products; DAV 8 is there to show
    // that other documents are not touched.
    c.exec(QStringLiteral("insert into vendadav (id, codigofilial, documento, codigo, quantidade, quantidadeanterior, "
                          "quantidadeatualizada) values ('X', '00001', 7, '789', 3, 0, 0), ('X', '00001', 7, 'NAOHA', 2, "
                          "11, 9), ('X', '00001', 8, '790', 1, 0, 0)"));
    // Product 789 has 100 in stock, so its line gets 100 before and 100 - 3 = 97 after. The
    // unknown code keeps its earlier 11 and 9, and DAV 8 keeps its zeros.
    dav::gravarEstoqueItens(c, sessao(), 7);
    EXPECT_EQ(linhas(QStringLiteral("select documento, codigo, quantidadeanterior, quantidadeatualizada from vendadav "
                                    "order by documento, codigo")),
              (QStringList{"7 789 100.00000 97.00000", "7 NAOHA 11.00000 9.00000", "8 790 0.00000 0.00000"}));
}

TEST_F(LicitacaoTest, ItensTotaisERecusas)
{
    // With no proposal stored, the expected number starts at 1.
    EXPECT_EQ(lic::numeroPrevisto(c, QStringLiteral("00001")), 1);
    const int n = lic::criar(c, sessao());
    // The comparison data=current_date comes back as 1 when true, so the expected row does not
    // depend on the day of the run.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, operador, ip, encerrada, data=current_date from "
                                    "contlicitacao")),
              QStringList{"00001 ANA 10.0.0.9 N 1"});
    // A barcode (13 digits), a short code, and a code of seven characters (product code first).
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, codigobarras, descricao, precovenda) values "
                          "('1234567', '00001', '', 'SETE', 2), ('X1', '00001', '1234567', 'BARRAS SETE', 3)"));
    const auto p = lic::buscarProduto(c, sessao(), QStringLiteral("7891000100103"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->codigo + p->fabricante + p->precovenda.toString(2), QStringLiteral("789CAMIL10.50"));
    // "1234567" is the code of one product and the barcode of another; the code wins.
    EXPECT_EQ(lic::buscarProduto(c, sessao(), QStringLiteral("1234567"))->descricao, QStringLiteral("SETE"));
    // With the product of that code gone, the same text must fall through to the barcode.
    c.exec(QStringLiteral("delete from produtos where codigo='1234567'"));
    EXPECT_EQ(lic::buscarProduto(c, sessao(), QStringLiteral("1234567"))->descricao, QStringLiteral("BARRAS SETE"));
    EXPECT_FALSE(lic::buscarProduto(c, sessao(), QStringLiteral("999")));

    // The fields are item number, code, description, manufacturer, quantity and price. The item
    // number is given as "1" and stored as 0001.
    lic::incluirItem(c, sessao(), n, {"1", "789", "ARROZ 5KG", "CAMIL", Currency::fromUnits(3), *Currency::parse(u"10.50")});
    lic::incluirItem(c, sessao(), n, {"2", "790", "FEIJAO", "", *Currency::parse(u"2.5"), Currency::fromUnits(5)});
    const lic::Itens i = lic::itens(c, QStringLiteral("00001"), n);
    // 3 x 10.50 + 2.5 x 5.00 = 31.50 + 12.50 = 44.00, so fractional quantities count in full.
    EXPECT_EQ(i.total.toString(2), QStringLiteral("44.00"));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select item, codigo, quantidade, precovenda from produtoslicitacao "
                                               "order by item")),
              (QStringList{"0001 789 3.00 10.50", "0002 790 2.50 5.00"}));
    // The same code, or the same item number typed without its zeros, is refused.
    EXPECT_EQ(lic::verificar(i.linhas, QStringLiteral("789"), QStringLiteral("9")), lic::Recusa::CodigoRepetido);
    // The code is new here, so the refusal comes from "02" matching the stored 0002.
    EXPECT_EQ(lic::verificar(i.linhas, QStringLiteral("12345"), QStringLiteral("02")), lic::Recusa::ItemRepetido);
    EXPECT_EQ(lic::verificar(i.linhas, QStringLiteral("12345"), QStringLiteral("3")), lic::Recusa::Nenhuma);
    EXPECT_EQ(lic::mensagem(lic::Recusa::ItemRepetido), QStringLiteral("Ítem já incluido !"));

    // Another branch's proposal of the same number is out of reach.
    EXPECT_FALSE(lic::abrir(c, QStringLiteral("00002"), n));
    // Saving a proposal the branch does not have must raise an error and not pass as a save that
    // changed nothing.
    EXPECT_THROW(lic::salvar(c, QStringLiteral("00002"), {n, 1, "X", "", "", false}, true), DbError);
    lic::salvar(c, QStringLiteral("00001"), {n, 12, "PREFEITURA", "Cab", "Rod", false}, true);
    // Saves again with the closing argument false. The proposal must stay closed, as the next
    // check shows: a later save does not reopen it.
    lic::salvar(c, QStringLiteral("00001"), {n, 12, "PREFEITURA", "Cab", "Rod", false}, false);
    EXPECT_TRUE(lic::abrir(c, QStringLiteral("00001"), n)->encerrada);
    EXPECT_EQ(lic::abertas(c, QStringLiteral("00001")).recordCount(), 0);
    // Removes by product code within the proposal. Without the 31.50 of product 789, the 12.50 of
    // 790 remains.
    lic::excluirItem(c, QStringLiteral("00001"), n, QStringLiteral("789"));
    EXPECT_EQ(lic::itens(c, QStringLiteral("00001"), n).total.toString(2), QStringLiteral("12.50"));
}

// An empty result means that the text fits and needs no change. When there are more than five
// lines, the result is the text cut to the first five, without a newline at the end.
TEST_F(LicitacaoTest, MemoPerdeASextaLinha)
{
    EXPECT_FALSE(lic::semLinhasExcedentes(QStringLiteral("1\n2\n3\n4\n5")));
    EXPECT_EQ(*lic::semLinhasExcedentes(QStringLiteral("1\n2\n3\n4\n5\n6")), QStringLiteral("1\n2\n3\n4\n5"));
}

TEST_F(LicitacaoTest, PropostaImpressaComValoresPorExtenso)
{
    const int n = lic::criar(c, sessao());
    lic::incluirItem(c, sessao(), n, {"1", "789", "ARROZ 5KG", "CAMIL", Currency::fromUnits(2), *Currency::parse(u"10.50")});
    lic::incluirItem(c, sessao(), n, {"2", "790", "FEIJAO", "", Currency::fromUnits(1), Currency::fromUnits(5)});
    // Read back from the database, so the printed rows and total are the stored ones and not the
    // values passed in above.
    const lic::Itens i = lic::itens(c, QStringLiteral("00001"), n);
    documentos::impressao::Empresa e;
    e.fantasia = QStringLiteral("MERCADO BOM PRECO");
    const auto r = documentos::impressao::proposta(
        e, {n, "ANA", "00001", "Prefeitura de Itu\nPregao 12", "Validade: 30 dias", i.total}, i.linhas);
    // Positions in the page count from 0, and the checks below rest on a fixed layout: header memo
    // from 7, first item at 16, footer memo at 58. A line added to the top of the form shifts
    // them.
    const QStringList p = r.pageLines(1);
    // Pads to five digits, so proposal 1 is looked for as 00001.
    const QString numero = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
    // Either spelling of the number sign is accepted.
    EXPECT_TRUE(p.at(4).startsWith(QStringLiteral("Licitacao  N.º ") + numero) ||
                p.at(4).startsWith(QStringLiteral("Licitacao  N.o ") + numero))
        << p.at(4).toStdString();
    EXPECT_EQ(p.at(7).trimmed(), QStringLiteral("Prefeitura de Itu"));
    EXPECT_EQ(p.at(58).trimmed(), QStringLiteral("Validade: 30 dias"));
    // The item's line carries its total, 2 x 10.50 = 21.00; the two lines after it spell out the
    // unit price and that total in words.
    EXPECT_TRUE(p.at(16).contains(QStringLiteral("0001")) && p.at(16).contains(QStringLiteral("ARROZ 5KG")) &&
                p.at(16).contains(QStringLiteral("21.00")));
    EXPECT_EQ(p.at(17).trimmed(), QStringLiteral("Unitario: (Dez Reais, e Cinquenta Centavos.)"));
    EXPECT_EQ(p.at(18).trimmed(), QStringLiteral("Total do item: ( Vinte e Um Reais.)"));
    const QString texto = r.textDump();
    // 21.00 + 5.00 = 26.00, looked for in the whole dump because its position is not what is being
    // checked.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total da licitacao: R$26.00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("( Vinte e Seis Reais.)")));
    EXPECT_EQ(r.page(), 1);
}

// Eleven items: ten on the first page, the eleventh and the closing lines on the second, the header and
// footer memos on both.
TEST_F(LicitacaoTest, PropostaQuebraPaginaComTotais)
{
    const int n = lic::criar(c, sessao());
    // Each item needs its own code and number, since repeated ones count as refusals. At 1.00
    // each, a total also tells how many items went into it.
    for (int k = 1; k <= 11; ++k)
        lic::incluirItem(c, sessao(), n, {QString::number(k), QStringLiteral("C%1").arg(k), QStringLiteral("P"), "",
                                          Currency::fromUnits(1), Currency::fromUnits(1)});
    const lic::Itens i = lic::itens(c, QStringLiteral("00001"), n);
    const auto pags = lic::paginar(i.linhas);
    ASSERT_EQ(pags.size(), 2u);
    EXPECT_EQ(pags[0].linhas.size(), 10u);
    // The page total covers the ten items of that page, not the proposal's 11.00.
    EXPECT_EQ(pags[0].total.toString(2), QStringLiteral("10.00"));
    const auto r = documentos::impressao::proposta({}, {n, "ANA", "00001", "CAB", "ROD", i.total}, i.linhas);
    ASSERT_EQ(r.page(), 2);
    for (int pg : {1, 2}) {
        EXPECT_EQ(r.pageLines(pg).at(7).trimmed(), QStringLiteral("CAB"));
        EXPECT_EQ(r.pageLines(pg).at(58).trimmed(), QStringLiteral("ROD"));
    }
    // The first page ends with a carry-over line showing its own 10.00; the full 11.00 appears as
    // the proposal's total.
    EXPECT_TRUE(r.pageLines(1).at(56).contains(QStringLiteral("continua... total da pagina:")));
    EXPECT_TRUE(r.pageLines(1).at(56).contains(QStringLiteral("10.00")));
    EXPECT_TRUE(r.textDump().contains(QStringLiteral("Total da licitacao: R$11.00")));
}

// Two workstations create a proposal at the same moment: two numbers, each with its own items.
TEST_F(LicitacaoTest, DuasEstacoesCriamAoMesmoTempo)
{
    // Counts the threads that have connected. It is atomic because both threads change and read it
    // without a lock.
    std::atomic<int> prontos{0};
    // Each thread writes its own slot, and the test reads them after join(), so no lock is needed.
    int numeros[2] = {0, 0};
    std::vector<std::thread> t;
    for (int k = 0; k < 2; ++k)
        t.emplace_back([&, k] {
            // Each thread opens its own connection, as two workstations would; the fixture's
            // connection stays with the main thread.
            Connection w;
            w.setSettings(testkit::databaseSettings());
            w.open();
            ++prontos;
            // Holds each thread until both are connected, so that the two calls to criar() start
            // as close together as possible. Without it, one could finish before the other had
            // opened its connection.
            while (prontos.load() < 2) {
            }
            const Sessao s = sessao(k == 0 ? "10.0.0.1" : "10.0.0.2");
            numeros[k] = lic::criar(w, s);
            lic::incluirItem(w, s, numeros[k], {"1", k == 0 ? "789" : "790", "X", "", Currency::fromUnits(1),
                                                Currency::fromUnits(1)});
        });
    // Both threads must end before the numbers are compared, and before the local variables they
    // hold by reference go away.
    for (auto& x : t)
        x.join();
    EXPECT_NE(numeros[0], numeros[1]);
    // One item under each number shows that neither workstation's item went to the other's
    // proposal.
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(lic::itens(c, QStringLiteral("00001"), numeros[k]).linhas.recordCount(), 1);
    // Two headers in the table: neither creation was lost or made twice.
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from contlicitacao")), QStringList{"2"});
}

} // namespace licitacao_test
