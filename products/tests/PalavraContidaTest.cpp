// "&8-Palavra contida no texto" through the search index finds exactly what the plain LIKE finds: the
// same rows in the same order up to the limit, without regard to case or accents, in both product
// tables; the index follows every change of the product rows and is built for the rows already there
// when it is created.

#include "Fixture.h"
#include "core/Sessao.h"

#include "platform/db/SqlScript.h"
#include "products/BuscaRapida.h"
#include "products/CadastroProduto.h"
#include "schema/Schema.h"

#include <QRegularExpression>

using namespace produtos_teste;
using produtos::BuscaRapida;

namespace palavra_contida_teste {

class PalavraContida : public ProdutosTeste {
protected:
    Connection& c = testkit::db();

    void SetUp() override
    {
        ProdutosTeste::SetUp();
        auto p = [](const char* tabela, const char* filial, const char* cod, const char* desc,
                    const char* sit = "Normal", const char* inv = "00") {
            inserirProduto(QString::fromLatin1(tabela),
                           {{QStringLiteral("codigo"), QString::fromLatin1(cod)},
                            {QStringLiteral("codigofilial"), QString::fromLatin1(filial)},
                            {QStringLiteral("descricao"), QString::fromUtf8(desc)},
                            {QStringLiteral("situacao"), QString::fromLatin1(sit)},
                            {QStringLiteral("situacaoinventario"), QString::fromLatin1(inv)}});
        };
        p("produtos", "00001", "1", "AÇÚCAR REFINADO 1KG");
        p("produtos", "00001", "2", "acucar mascavo");
        p("produtos", "00001", "3", "Açúcar Cristal União");
        p("produtos", "00001", "4", "PÃO DE AÇÚCAR");
        p("produtos", "00001", "5", "CAFÉ TORRADO", "Inativo");
        p("produtos", "00001", "6", "MACARRÃO", "Normal", "07");
        p("produtos", "00001", "7", "ARROZ 100% INTEGRAL");
        p("produtos", "00001", "8", "FITA_ADESIVA");
        p("produtos", "00001", "9", "ÁGUA  COM GÁS");
        p("produtosfilial", "00002", "1", "AÇÚCAR DA FILIAL");
        p("produtosfilial", "00002", "11", "CAÇAROLA");
        p("produtosfilial", "00003", "1", "ACUCAR OUTRA FILIAL");
    }

    static QString tabela(const BuscaRapida& b) { return tabelaProdutosDaFilial(b.filial); }

    QStringList codigos(const BuscaRapida& b)
    {
        produtos::abrirLista(produtos::montarBuscaRapida(b, tabela(b)));
        QStringList out;
        const DataSet& ds = produtos::dados().ClientDataSetPrd1Pesq;
        for (int i = 0; i < ds.recordCount(); ++i)
            out << ds.field(i, QStringLiteral("codigo")).asString();
        return out;
    }

    // The plain LIKE over the product table, as the register searched before the index.
    QStringList comoOLike(const BuscaRapida& b)
    {
        return testkit::linhas(
            c,
            QStringLiteral("select codigo from %1 where descricao like :padrao and codigofilial=:filial%2 and "
                           "situacaoinventario not in('07','08') order by descricao, codigo limit :limite")
                .arg(tabela(b), b.incluirInativos ? QString() : QStringLiteral(" and situacao <> 'Inativo'")),
            {{QStringLiteral("padrao"), produtos::padraoBusca(b.ordem, b.texto, true)},
             {QStringLiteral("filial"), b.filial},
             {QStringLiteral("limite"), b.limite}});
    }

    QStringList palavra(const char* texto, const char* filial = "00001")
    {
        return codigos(
            {.texto = QString::fromUtf8(texto), .palavraContida = true, .filial = QString::fromLatin1(filial)});
    }

    // The index rows, for comparing two states of the index.
    QStringList indice()
    {
        return testkit::linhas(c, QStringLiteral("select 'indice', tabela, filial, trigrama, descricaoproduto, "
                                                 "codigoproduto from produtostrigramas union all select 'amostra', "
                                                 "tabela, filial, trigrama, '', codigoproduto from "
                                                 "produtostrigramasamostra order by 1, 2, 3, 4, 5, 6"));
    }
};

TEST_F(PalavraContida, AsMesmasLinhasQueOLike)
{
    struct Caso {
        const char* texto;
        const char* filial;
        bool inativos;
        int limite;
        QStringList esperado;
    };
    using L = QStringList;
    const Caso casos[] = {
        {"açúcar", "00001", false, 100, L{"3", "2", "1", "4"}}, // collation order: CRISTAL, MASCAVO, REFINADO, PAO
        {"AcUcAr", "00001", false, 100, L{"3", "2", "1", "4"}},
        {"ÇÚC", "00001", false, 100, L{"3", "2", "1", "4"}},
        {"car ", "00001", false, 100, L{"3", "2", "1"}}, // a blank typed at the end stays
        {"  PÃO DE", "00001", false, 100, L{"4"}},       // blanks typed in front do not
        {"o 1kg", "00001", false, 100, L{"1"}},          // at the end of the description
        {"REFINADO", "00001", false, 100, L{"1"}},       // in the middle
        {"ACUCAR R", "00001", false, 100, L{"1"}},       // at the start
        {"ÃO", "00001", false, 100, L{"3", "4"}},        // two characters: the plain LIKE
        {"x", "00001", false, 100, L{}},                 // one character
        {"o 1", "00001", false, 100, L{"1"}},            // no piece without a blank: the plain LIKE
        {"açúcar", "00001", false, 2, L{"3", "2"}},
        {"CAFÉ", "00001", false, 100, L{}},
        {"cafe", "00001", true, 100, L{"5"}},
        {"MACARRAO", "00001", false, 100, L{}},   // use-and-consumption item
        {"100%", "00001", false, 100, L{"7"}},    // "%" typed is any text
        {"FITA_AD", "00001", false, 100, L{"8"}}, // "_" typed is any character
        {"A_A", "00001", false, 100, L{"8"}},
        {"agua  com gas", "00001", false, 100, L{"9"}},
        {"agua com", "00001", false, 100, L{}},
        {"AÇÚCAR", "00002", false, 100, L{"1"}},
        {"çar", "00002", false, 100, L{"1", "11"}},
        {"ACUCAR", "00003", false, 100, L{"1"}},
        {"ACUCAR", "00004", false, 100, L{}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.texto) + " " + k.filial);
        const BuscaRapida b{.texto = QString::fromUtf8(k.texto),
                            .palavraContida = true,
                            .incluirInativos = k.inativos,
                            .filial = QString::fromLatin1(k.filial),
                            .limite = k.limite};
        EXPECT_EQ(codigos(b), k.esperado);
        EXPECT_EQ(comoOLike(b), k.esperado);
    }
}

// Every change of a product row reaches the index: a new row, a new description, a new code, a new
// branch, a removed row, a copy to a branch by the register; a change of another column leaves it as
// it is. Afterwards the index is what it would be if built afresh from the product tables.
TEST_F(PalavraContida, IndiceSegueAsGravacoes)
{
    EXPECT_EQ(palavra("MASCAVO"), QStringList({QStringLiteral("2")}));

    c.exec(QStringLiteral("update produtos set descricao = 'Açúcar Demerara' where codigo = '2'"));
    EXPECT_EQ(palavra("MASCAVO"), QStringList());
    EXPECT_EQ(palavra("demerara"), QStringList({QStringLiteral("2")}));

    c.exec(QStringLiteral("update produtos set codigo = '22' where codigo = '2'"));
    EXPECT_EQ(palavra("DEMERARA"), QStringList({QStringLiteral("22")}));

    c.exec(QStringLiteral("update produtosfilial set codigofilial = '00005' where codigo = '11'"));
    EXPECT_EQ(palavra("CAÇAROLA", "00002"), QStringList());
    EXPECT_EQ(palavra("CAÇAROLA", "00005"), QStringList({QStringLiteral("11")}));

    const QStringList antes = indice();
    c.exec(QStringLiteral("update produtos set quantidade = quantidade + 5, precovenda = 9.9"));
    EXPECT_EQ(indice(), antes);

    c.exec(QStringLiteral("delete from produtos where codigo = '22'"));
    EXPECT_EQ(palavra("DEMERARA"), QStringList());
    EXPECT_EQ(
        c.scalar(QStringLiteral("select count(*) from produtostrigramas where codigoproduto in ('2', '22')")).toInt(),
        0);

    cadastro::copiarParaFilial(c, QStringLiteral("produtos"), QStringLiteral("1"), QStringLiteral("00001"),
                               QStringLiteral("00004"), true);
    EXPECT_EQ(palavra("refinado", "00004"), QStringList({QStringLiteral("1")}));

    const QStringList mantido = indice();
    c.exec(QStringLiteral("delete from produtostrigramas"));
    c.exec(QStringLiteral("delete from produtostrigramasamostra"));
    c.exec(QStringLiteral("call CriarProdutosTrigramas()"));
    EXPECT_EQ(indice(), mantido);
}

// A TRUNCATE of a product table fires no trigger and leaves the index rows of the old descriptions; a
// product written again under the same code is still listed once, by its own description.
TEST_F(PalavraContida, LinhaVelhaDoIndiceNaoRepeteOProduto)
{
    c.execRaw("TRUNCATE TABLE produtos");
    inserirProduto(QStringLiteral("produtos"), {{QStringLiteral("codigo"), QStringLiteral("1")},
                                                {QStringLiteral("codigofilial"), QStringLiteral("00001")},
                                                {QStringLiteral("descricao"), QStringLiteral("AÇÚCAR REFINADO 5KG")}});
    EXPECT_EQ(palavra("refinado"), QStringList({QStringLiteral("1")}));
    EXPECT_EQ(palavra("ado 1kg"), QStringList());
    c.execRaw("TRUNCATE TABLE produtostrigramas");
    c.execRaw("TRUNCATE TABLE produtostrigramasamostra");
    c.exec(QStringLiteral("call CriarProdutosTrigramas()"));
}

// The index tables, created by the schema over a database that already has products, are filled with
// them; applying the schema again changes nothing.
TEST_F(PalavraContida, CriadoComOsProdutosQueJaExistem)
{
    // Enough products for some to fall in the sample (one code in 32).
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao) with recursive n(i) as (select 1 "
                          "union all select i + 1 from n where i < 200) select concat('X', i), '00001', "
                          "concat('ITEM Ñandú ', i) from n"));
    const QStringList completo = indice();
    ASSERT_GT(completo.filter(QRegularExpression(QStringLiteral("^amostra "))).size(), 0);
    c.execRaw("DROP TABLE produtostrigramas, produtostrigramasamostra");
    for (int vez = 0; vez < 2; ++vez) {
        sqlscript::run(c, schema::fileText(QStringLiteral("products_busca.sql")), QStringLiteral("products_busca.sql"));
        EXPECT_EQ(indice(), completo) << vez;
    }
    EXPECT_EQ(palavra("ñandu 200"), QStringList({QStringLiteral("X200")}));
}

} // namespace palavra_contida_teste
