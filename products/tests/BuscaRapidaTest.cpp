// The quick search of the register: its modes, patterns and limits, on real rows.

#include "Fixture.h"

#include "products/BuscaRapida.h"

using namespace produtos_teste;
using produtos::BuscaRapida;
using produtos::OrdemPesquisa;

namespace {

// Seeds eight rows in produtos for branch 00001 and one in produtosfilial for branch 00002. The
// tests compare exact code lists and totals, so a row added here can change what several of them
// expect.
class Busca : public ProdutosTeste {
protected:
    void SetUp() override
    {
        ProdutosTeste::SetUp();
        // The branch picks the table: 00001 writes to produtos, other branches to produtosfilial.
        // Description and situation go through fromUtf8 because they may hold accents, as in
        // "Excluído"; the other columns are plain ASCII.
        auto p = [](const char* cod, const char* barras, const char* desc, const char* sit = "Normal",
                    const char* tipo = "0 - Produto", const char* inv = "00", const char* filial = "00001") {
            inserirProduto(QString::fromLatin1(filial) == QLatin1String("00001") ? QStringLiteral("produtos")
                                                                                 : QStringLiteral("produtosfilial"),
                           {{QStringLiteral("codigo"), QString::fromLatin1(cod)},
                            {QStringLiteral("codigofilial"), QString::fromLatin1(filial)},
                            {QStringLiteral("codigobarras"), QString::fromLatin1(barras)},
                            {QStringLiteral("descricao"), QString::fromUtf8(desc)},
                            {QStringLiteral("situacao"), QString::fromUtf8(sit)},
                            {QStringLiteral("tipo"), QString::fromLatin1(tipo)},
                            {QStringLiteral("situacaoinventario"), QString::fromLatin1(inv)}});
        };
        // The first two codes share the five characters 12345 and their barcodes part only at the
        // twelfth digit, so a cut at the wrong length shows up in the code and barcode searches.
        p("12345", "7891000100103", "ARROZ BRANCO 5KG");
        p("123456", "7891000100110", "ARROZ INTEGRAL");
        p("12399", "7891000200200", "FEIJAO PRETO");
        p("200", "", "CAFE EM PO", "Inativo");
        p("201", "", "CAFE SOLUVEL", "Excluído");
        p("300", "", "INSTALACAO", "Normal", "1 - Servico");
        p("400", "", "ARROZ DE USO INTERNO", "Normal", "0 - Produto", "07");
        // ARROZ with no blank after it: found by "ARROZ" and not by "ARROZ ", which is what tells
        // the two patterns apart.
        p("500", "", "ARROZBRANCO", "Normal");
        p("12345", "", "ARROZ DA FILIAL", "Normal", "0 - Produto", "00", "00002");
    }

    // Runs the whole search: the built query is opened into the shared list data set and the codes
    // are read back from it. Row order is kept, so comparing with a list checks the sorting as
    // well as the matches.
    QStringList codigos(const BuscaRapida& b, const QString& tabela = QStringLiteral("produtos"))
    {
        produtos::abrirLista(produtos::montarBuscaRapida(b, tabela));
        QStringList out;
        DataSet& ds = produtos::dados().ClientDataSetPrd1Pesq;
        for (int i = 0; i < ds.recordCount(); ++i)
            out << ds.field(i, QStringLiteral("codigo")).asString();
        return out;
    }
};

TEST_F(Busca, PorCodigoUsaSoOsCincoPrimeirosCaracteres)
{
    // The seven characters are cut to 12345 before matching. Uncut, 1234599 would match no row;
    // cut, it finds 12345 and 123456 but not 12399.
    BuscaRapida b{
        .ordem = OrdemPesquisa::Codigo, .texto = QStringLiteral("1234599"), .filial = QStringLiteral("00001")};
    EXPECT_EQ(codigos(b), QStringList({QStringLiteral("12345"), QStringLiteral("123456")}));
}

TEST_F(Busca, PorBarrasEPorDescricao)
{
    // Twelve digits typed as a prefix: 7891000100110 begins with them, while 7891000100103 already
    // differs at the twelfth.
    BuscaRapida b{
        .ordem = OrdemPesquisa::Barras, .texto = QStringLiteral("789100010011"), .filial = QStringLiteral("00001")};
    EXPECT_EQ(codigos(b), QStringList({QStringLiteral("123456")}));
    // Assigning a whole new value puts ordem back to its default, so from here the search goes by
    // description. A blank sorts before a letter, which places ARROZBRANCO last, and 400 stays out
    // because of its inventory situation 07.
    b = {.texto = QStringLiteral("ARROZ"), .filial = QStringLiteral("00001")};
    EXPECT_EQ(codigos(b), QStringList({QStringLiteral("12345"), QStringLiteral("123456"), QStringLiteral("500")}));
    // A blank typed after the word finds only descriptions with a blank after it.
    b.texto = QStringLiteral("ARROZ ");
    EXPECT_EQ(codigos(b), QStringList({QStringLiteral("12345"), QStringLiteral("123456")}));
    b = {.texto = QStringLiteral("PRETO"), .palavraContida = true, .filial = QStringLiteral("00001")};
    EXPECT_EQ(codigos(b), QStringList({QStringLiteral("12399")}));
}

// The description search reads rows already in the list's order and checks the pattern where it reads
// them: a prefix, and a word anywhere shorter than 3 characters, on the branch's description index; a
// longer word anywhere on the rows of one 3-character piece of it in the search index, each product
// row then read by its key.
TEST_F(Busca, DescricaoLidaEmOrdemSemOrdenarAParte)
{
    struct Caso {
        const char* texto;
        bool contida;
        bool trigramas;
    };
    // The last flag says which plan is expected. AR has two characters, too few for a 3-character
    // piece, so it stays on the description index although it is searched anywhere in the text.
    const Caso casos[] = {{"ARROZ", false, false}, {"AR", true, false}, {"ARROZ", true, true}};
    for (const Caso& k : casos) {
        for (const char* tabela : {"produtos", "produtosfilial"}) {
            SCOPED_TRACE(std::string(tabela) + " " + k.texto + (k.contida ? " contida" : ""));
            const produtos::Consulta c = produtos::montarBuscaRapida(
                {.texto = QString::fromLatin1(k.texto), .palavraContida = k.contida, .filial = QStringLiteral("00002")},
                QString::fromLatin1(tabela));
            // Explains the same statement with the same parameters that the list would run. Only
            // the plan is judged, so it doesn't matter that produtos has no row of branch 00002.
            const DataSet plano = testkit::db().select(QStringLiteral("explain ") + c.sql, c.params);
            QStringList tabelas;
            for (int i = 0; i < plano.recordCount(); ++i) {
                const QString extra = plano.field(i, QStringLiteral("Extra")).asString();
                EXPECT_FALSE(extra.contains(QLatin1String("filesort")) || extra.contains(QLatin1String("temporary")));
                // Plan rows with id 1 belong to the outer select, in the order the tables are
                // joined; those of subselects carry other ids and are left out of the comparison.
                if (plano.field(i, QStringLiteral("id")).asInteger() == 1)
                    tabelas << plano.field(i, QStringLiteral("table")).asString();
            }
            if (!k.trigramas) {
                ASSERT_EQ(tabelas, QStringList({QString::fromLatin1(tabela)}));
                EXPECT_EQ(plano.field(0, QStringLiteral("key")).asString(),
                          QLatin1String("ix_produtos_filial_descricao"));
                // This mark in the plan means the pattern is tested on the index entries, before
                // the full product row is fetched.
                EXPECT_TRUE(
                    plano.field(0, QStringLiteral("Extra")).asString().contains(QLatin1String("index condition")));
            } else {
                // The assertion stops the test before plan row 1 is read, should the join have
                // another shape. The search index must come first, since its order is the list's
                // order.
                ASSERT_EQ(tabelas, QStringList({QStringLiteral("produtostrigramas"), QString::fromLatin1(tabela)}));
                EXPECT_EQ(plano.field(0, QStringLiteral("type")).asString(), QLatin1String("ref"));
                EXPECT_EQ(plano.field(1, QStringLiteral("type")).asString(), QLatin1String("eq_ref"));
                EXPECT_EQ(plano.field(1, QStringLiteral("key")).asString(), QLatin1String("PRIMARY"));
            }
        }
    }
}

TEST_F(Busca, InativosSoQuandoPedidosExcluidosSempre)
{
    BuscaRapida b{.texto = QStringLiteral("CAFE"), .filial = QStringLiteral("00001")};
    // The excluded product 201 is listed without being asked for, while the inactive 200 appears
    // only once incluirInativos is set.
    EXPECT_EQ(codigos(b), QStringList({QStringLiteral("201")}));
    b.incluirInativos = true;
    EXPECT_EQ(codigos(b), QStringList({QStringLiteral("200"), QStringLiteral("201")}));
}

TEST_F(Busca, TiposEMaterialDeConsumo)
{
    // A typed % still acts as a wildcard, so the text lets every description through and the type
    // filter alone leaves the service 300.
    BuscaRapida b{.texto = QStringLiteral("%"),
                  .palavraContida = false,
                  .mostrar = produtos::MostrarApenas::Servicos,
                  .filial = QStringLiteral("00001")};
    EXPECT_EQ(codigos(b), QStringList({QStringLiteral("300")}));
    b = {.texto = QStringLiteral("ARROZ"), .filial = QStringLiteral("00001")};
    EXPECT_FALSE(codigos(b).contains(QStringLiteral("400")));
    b.mostrar = produtos::MostrarApenas::MaterialConsumo;
    EXPECT_EQ(codigos(b), QStringList({QStringLiteral("400")}));
    b.mostrar = produtos::MostrarApenas::Todos;
    b.inventario = produtos::FiltroInventario::Nenhum; // a picker caller emptied the condition
    EXPECT_TRUE(codigos(b).contains(QStringLiteral("400")));
}

TEST_F(Busca, LimiteEFilial)
{
    BuscaRapida b{.texto = QStringLiteral("ARROZ"), .filial = QStringLiteral("00001"), .limite = 2};
    EXPECT_EQ(codigos(b).size(), 2);
    b.limite = 0; // below the box's range: one row
    EXPECT_EQ(codigos(b).size(), 1);
    // The branch may come with its name after the code, as a branch box shows it; only 00002 takes
    // part in the comparison.
    b = {.texto = QStringLiteral("ARROZ"), .filial = QStringLiteral("00002 FILIAL DOIS")};
    EXPECT_EQ(codigos(b, QStringLiteral("produtosfilial")), QStringList({QStringLiteral("12345")}));
}

TEST_F(Busca, TextoHostilEhSoUmValor)
{
    // Quotes, backslashes and semicolons travel as parameter values, so each text is merely a
    // description that no row has. The bytes \xc3\x87 are Ç in UTF-8.
    for (const char* t : {"' or 1=1 -- ", "\\' ; drop table produtos; --", "\"", "ARROZ'", "\xc3\x87'X"}) {
        BuscaRapida b{.texto = QString::fromUtf8(t), .filial = QStringLiteral("00001' or '1'='1")};
        EXPECT_TRUE(codigos(b).isEmpty()) << t;
    }
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from produtos")).toInt(), 8);
}

TEST_F(Busca, ContadorContaTodasAsLinhasDaFilial)
{
    // The count takes no notice of situation, type or inventory: the inactive, the excluded, the
    // service and the 07 row are all among the 8.
    EXPECT_EQ(produtos::contaItens(QStringLiteral("produtos"), QStringLiteral("00001")), 8);
    EXPECT_EQ(produtos::contaItens(QStringLiteral("produtosfilial"), QStringLiteral("00002")), 1);
}

TEST(PadraoBusca, ComoAOrdemPede)
{
    // Codes are cut to 5 characters and barcodes to 13 before the % is added, so the 17 digits
    // below lose their last four.
    EXPECT_EQ(produtos::padraoBusca(OrdemPesquisa::Codigo, QStringLiteral("ABCDEFG"), false), QLatin1String("ABCDE%"));
    EXPECT_EQ(produtos::padraoBusca(OrdemPesquisa::Barras, QStringLiteral("78910001001039999"), false),
              QLatin1String("7891000100103%"));
    // Leading blanks are dropped but the one typed at the end is kept, because it narrows the
    // search to whole first words.
    EXPECT_EQ(produtos::padraoBusca(OrdemPesquisa::Descricao, QStringLiteral("  ARROZ "), false),
              QLatin1String("ARROZ %"));
    EXPECT_EQ(produtos::padraoBusca(OrdemPesquisa::Descricao, QStringLiteral("ARROZ"), true), QLatin1String("%ARROZ%"));
}

} // namespace
