// The product filter: statements built from a table of filter choices, run on real rows, hostile text
// in every typed field.

#include "Fixture.h"
#include "core/Sessao.h"

#include "products/FiltroProdutos.h"

using namespace produtos_teste;
using produtos::FiltroProdutos;

namespace {

// Fills two branches with five products whose values are chosen so that a filter lets through a
// recognisable set of codes, then runs filters against the real tables.
class Filtro : public ProdutosTeste {
protected:
    void SetUp() override
    {
        ProdutosTeste::SetUp();
        struct Linha {
            const char *codigo, *filial, *desc, *sit, *fab, *forn, *grupo, *sub;
            const char *qtd, *estmin, *retida, *marcado, *comissao, *venc, *ultvenda, *ultent, *cadastro;
        };
        // A to D belong to branch 00001 and E to 00002. E repeats the manufacturer, supplier,
        // group and subgroup of A, so a filter that forgot the branch would return it as well. C
        // is the one inactive product and D the one marked deleted.
        const Linha linhas[] = {
            {"A", "00001", "ARROZ", "Normal", "CAMIL", "DISTRIB", "ALIMENTOS", "GRAOS", "10", "5", "0", "", "A",
             "2026-12-20", "2026-12-10", nullptr, "2026-12-01"},
            {"B", "00001", "BISCOITO", "Promoção", "NESTLE", "DISTRIB", "ALIMENTOS", "DOCES", "-2", "0", "0", "X", "B",
             nullptr, nullptr, "2026-06-01", "2025-01-01"},
            {"C", "00001", "CAFE", "Inativo", "MELITTA", "OUTRO", "BEBIDAS", "QUENTES", "3", "3", "1", "", "A", nullptr,
             "2026-01-01", nullptr, "2025-01-01"},
            {"D", "00001", "DETERGENTE", "Excluído", "", "OUTRO", "LIMPEZA", "GRAOS", "0", "0", "0", "X", "A", nullptr,
             nullptr, nullptr, "2025-01-01"},
            {"E", "00002", "ARROZ DA FILIAL", "Normal", "CAMIL", "DISTRIB", "ALIMENTOS", "GRAOS", "1", "5", "0", "",
             "A", nullptr, nullptr, nullptr, "2026-12-01"},
        };
        for (const Linha& l : linhas) {
            // Description and status are read as UTF-8 because values such as Promoção and
            // Excluído have accents; the other columns hold plain ASCII.
            Params p = {
                {QStringLiteral("codigo"), QString::fromLatin1(l.codigo)},
                {QStringLiteral("codigofilial"), QString::fromLatin1(l.filial)},
                {QStringLiteral("descricao"), QString::fromUtf8(l.desc)},
                {QStringLiteral("situacao"), QString::fromUtf8(l.sit)},
                {QStringLiteral("fabricante"), QString::fromLatin1(l.fab)},
                {QStringLiteral("fornecedor"), QString::fromLatin1(l.forn)},
                {QStringLiteral("grupo"), QString::fromLatin1(l.grupo)},
                {QStringLiteral("subgrupo"), QString::fromLatin1(l.sub)},
                {QStringLiteral("quantidade"), QString::fromLatin1(l.qtd)},
                {QStringLiteral("estminimo"), QString::fromLatin1(l.estmin)},
                {QStringLiteral("qtdretida"), QString::fromLatin1(l.retida)},
                {QStringLiteral("marcado"), QString::fromLatin1(l.marcado)},
                {QStringLiteral("tipocomissao"), QString::fromLatin1(l.comissao)},
                {QStringLiteral("datacadastro"), QDate::fromString(QString::fromLatin1(l.cadastro), Qt::ISODate)}};
            // A null date is left out of the insert, so the column takes the table's default. The
            // filter for products without turnover depends on this difference between a date and
            // none.
            if (l.venc)
                p.push_back(
                    {QStringLiteral("vencimento"), QDate::fromString(QString::fromLatin1(l.venc), Qt::ISODate)});
            if (l.ultvenda)
                p.push_back(
                    {QStringLiteral("dataultvenda"), QDate::fromString(QString::fromLatin1(l.ultvenda), Qt::ISODate)});
            if (l.ultent)
                p.push_back(
                    {QStringLiteral("dataultent"), QDate::fromString(QString::fromLatin1(l.ultent), Qt::ISODate)});
            // The branch decides the table, so E is stored apart from the other four.
            inserirProduto(tabelaProdutosDaFilial(QString::fromLatin1(l.filial)), p);
        }
    }

    // Fixes today at 2026-12-13, so the filters that count days back give the same result whenever
    // the tests run.
    static FiltroProdutos base()
    {
        FiltroProdutos f;
        f.hoje = QDate(2026, 12, 13);
        return f;
    }

    // Builds the statement, runs it through the same list the screens use, and joins the codes in
    // record order. The text therefore checks both which products come and their sequence: "B,D,A"
    // differs from "A,B,D".
    QString codigos(const FiltroProdutos& f)
    {
        produtos::abrirLista(produtos::montarListagem(f));
        QStringList out;
        const DataSet& ds = produtos::dados().ClientDataSetPrd1Pesq;
        for (int i = 0; i < ds.recordCount(); ++i)
            out << ds.field(i, QStringLiteral("codigo")).asString();
        return out.join(QLatin1Char(','));
    }
};

// The function changes a fresh base filter, so a case states just what differs from having chosen
// nothing.
struct Caso {
    const char* nome;
    std::function<void(FiltroProdutos&)> ajuste;
    const char* esperado;
};

TEST_F(Filtro, TabelaDeEscolhas)
{
    const std::vector<Caso> casos = {
        // Nothing chosen: every product of the branch that is not inactive, deleted ones included.
        {"nada", [](FiltroProdutos&) {}, "A,B,D"},
        {"inativo", [](FiltroProdutos& f) { f.situacao = QStringLiteral("Inativo"); }, "C"},
        {"excluido", [](FiltroProdutos& f) { f.situacao = QStringLiteral("Excluído"); }, "D"},
        {"fabricante", [](FiltroProdutos& f) { f.fabricante = QStringLiteral("CAMIL"); }, "A"},
        {"TODOS a mao", [](FiltroProdutos& f) { f.fabricante = QStringLiteral("TODOS"); }, "A,B,D"},
        {"fabricante vazio", [](FiltroProdutos& f) { f.fabricante.clear(); }, "D"},
        {"fornecedor", [](FiltroProdutos& f) { f.fornecedor = QStringLiteral("OUTRO"); }, "D"},
        {"grupo", [](FiltroProdutos& f) { f.grupo = QStringLiteral("ALIMENTOS"); }, "A,B"},
        {"subgrupo sem grupo", [](FiltroProdutos& f) { f.subgrupo = QStringLiteral("GRAOS"); }, "A,D"},
        {"grupo e subgrupo",
         [](FiltroProdutos& f) {
             // ALIMENTOS alone gives A and B, and DOCES leaves B. A subgroup without a group, as
             // in the case above, spans groups: GRAOS finds A in ALIMENTOS and D in LIMPEZA.
             f.grupo = QStringLiteral("ALIMENTOS");
             f.subgrupo = QStringLiteral("DOCES");
         },
         "B"},
        {"qtd entre",
         [](FiltroProdutos& f) {
             // Both ends count: D has 0 and A has 10. B is out with -2, and C, with 3, is out for
             // being inactive.
             f.quantidadeEntre = {{0, 10}};
         },
         "A,D"},
        {"negativo", [](FiltroProdutos& f) { f.estoqueNegativo = true; }, "B"},
        {"retidos", [](FiltroProdutos& f) { f.retidos = true; }, ""},
        {"retidos inativo",
         [](FiltroProdutos& f) {
             // C is the one product with a retained quantity and it is inactive, so the filter
             // finds nothing until the status is chosen as well.
             f.retidos = true;
             f.situacao = QStringLiteral("Inativo");
         },
         "C"},
        {"vencimento",
         [](FiltroProdutos& f) {
             // Just A has an expiry date, 2026-12-20; products without one do not match a range.
             f.vencimentoEntre = {{QDate(2026, 12, 1), QDate(2026, 12, 31)}};
         },
         "A"},
        {"comissao", [](FiltroProdutos& f) { f.tipoComissao = QChar(u'B'); }, "B"},
        // Never sold: measured from the last receipt; neither date: not selected.
        {"sem rotatividade 90", [](FiltroProdutos& f) { f.semRotatividadeDias = 90; }, "B"},
        {"sem rotatividade 2", [](FiltroProdutos& f) { f.semRotatividadeDias = 2; }, "A,B"},
        {"novos 30", [](FiltroProdutos& f) { f.novosDias = 30; }, "A"},
        {"estoque minimo", [](FiltroProdutos& f) { f.abaixoEstoqueMinimo = true; }, "B,D"},
        {"marcados", [](FiltroProdutos& f) { f.apenasMarcados = true; }, "B,D"},
        {"descricao", [](FiltroProdutos& f) { f.descricao = QStringLiteral("BI"); }, "B"},
        {"ordem", [](FiltroProdutos& f) { f.ordem = QStringLiteral("QUANTIDADE"); }, "B,D,A"},
        {"ordem fora da lista", [](FiltroProdutos& f) { f.ordem = QStringLiteral("quantidade desc; drop table x"); },
         "A,B,D"},
        {"outra filial", [](FiltroProdutos& f) { f.filial = QStringLiteral("00002 FILIAL DOIS"); }, "E"},
    };
    for (const Caso& c : casos) {
        FiltroProdutos f = base();
        c.ajuste(f);
        EXPECT_EQ(codigos(f), QLatin1String(c.esperado)) << c.nome;
    }
}

TEST_F(Filtro, TextoHostilEmCadaCampoDigitado)
{
    // The texts try a closing quote, a backslash before the quote, a second statement, a wildcard
    // with a union, and something that looks like a named placeholder, which must remain plain
    // text when it arrives as a value.
    const QStringList hostis = {QStringLiteral("' OR '1'='1"), QStringLiteral("\\' OR 1=1 -- "),
                                QStringLiteral("x'; DELETE FROM produtos; --"), QStringLiteral("%' UNION SELECT 1 --"),
                                QStringLiteral(":filial")};
    for (const QString& h : hostis) {
        // One field at a time receives the text while the others keep their defaults, so a failure
        // points to the field by its number.
        for (int campo = 0; campo < 8; ++campo) {
            FiltroProdutos f = base();
            switch (campo) {
            case 0:
                f.situacao = h;
                break;
            case 1:
                f.fabricante = h;
                break;
            case 2:
                f.fornecedor = h;
                break;
            case 3:
                f.grupo = h;
                break;
            case 4:
                f.subgrupo = h;
                break;
            case 5:
                f.descricao = h;
                break;
            case 6:
                f.filial = h;
                break;
            case 7:
                // The order is a column name and cannot be compared as a value, so it is matched
                // against a fixed list instead.
                f.ordem = h;
                break;
            }
            const QString r = codigos(f);
            // In the first seven fields the text is compared literally and matches no product; a
            // condition that had leaked into the statement would return rows. An unknown order
            // falls back to the description, which gives ARROZ, BISCOITO, DETERGENTE.
            EXPECT_TRUE(campo == 7 ? r == QLatin1String("A,B,D") : r.isEmpty()) << campo << h.toStdString();
        }
    }
    // A to D are still in the table, so none of the delete texts ran; E lives in the branch table
    // and is not counted.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from produtos")).toInt(), 4);
}

TEST_F(Filtro, OutrosCabecalhosUsamAsMesmasCondicoes)
{
    FiltroProdutos f = base();
    f.grupo = QStringLiteral("ALIMENTOS");
    // Puts an update in front of the conditions the listing uses, so a bulk change reaches the
    // products the operator sees listed.
    const produtos::Consulta u = produtos::montarComCabecalho(
        f, QStringLiteral("update ") + produtos::tabelaDoFiltro(f) + QStringLiteral(" set localestoque='P1'"), false);
    // A and B are the products of ALIMENTOS in this branch. E has the same group but is not
    // touched.
    EXPECT_EQ(testkit::db().exec(u.sql, u.params), 2);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from produtos where localestoque='P1'")).toInt(), 2);
    // The chosen group travels in the parameters and must not appear in the statement's text.
    EXPECT_FALSE(u.sql.contains(QLatin1String("ALIMENTOS")));
}

TEST(ColunasOrdem, ListaFixaOrdenadaComLocalEstoque)
{
    const QStringList& l = produtos::colunasOrdem();
    EXPECT_TRUE(l.contains(QStringLiteral("localestoque")));
    EXPECT_TRUE(l.contains(QStringLiteral("disponivel")));
    // The lookup ignores case and returns the list's own spelling, so what reaches the statement
    // comes from the list and not from the caller.
    EXPECT_EQ(produtos::colunaOrdemValida(QStringLiteral("PRECOVENDA")), QLatin1String("precovenda"));
    EXPECT_EQ(produtos::colunaOrdemValida(QStringLiteral("1; drop")), QLatin1String("descricao"));
    EXPECT_EQ(produtos::situacoesFiltro().first(), QLatin1String("Todos"));
}

} // namespace
