// The user layouts' field text and font codes, and the booklet printed from a user layout ('99').
#include "printing/tests/PapeisFixture.h"

#include "printing/Gerador.h"

namespace {

using papeistest::PapeisTest;

TEST(Gerador, FontCodesGiveTheirFlags)
{
    const std::pair<const char*, unsigned> casos[] = {
        {"NORMAL", 16},         {"NEGRITO", 1},  {"SUBLINHADO", 4},      {"COMP12", 32},
        {"COMP12+NEGRITO", 33}, {"COMP17", 64},  {"COMP17+NEGRITO", 65}, {"COMP20", 128},
        {"COMP20+NEGRITO", 129}, {"EXPANDIDO", 8}, {"EXP+NEGRITO", 9},   {"", 0},
        {"ARIAL", 0},           {"negrito", 0}};
    for (const auto& [codigo, flags] : casos)
        EXPECT_EQ(printing::TipoFonte(QString::fromLatin1(codigo)), flags) << codigo;
}

// The three parts of a field joined, each from its source; a missing column or an unknown source gives
// nothing, and a column name never reaches the database.
TEST_F(PapeisTest, FieldTextJoinsThePartsFromTheirSources)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral(
        "insert into geradordetalhe (relatorio, linha, coluna, tabela, campo, tabela2, campo2, tabela3, campo3) values "
        "(1, 1, 1, 'CLIENTES', 'NOME', 'TEXTO', ' - ', 'CAIXA', 'VENCIMENTO'), "
        "(1, 2, 1, 'FILIAIS', 'FANTASIA', 'OUTRA', 'X', 'TEXTO', ''), "
        "(1, 3, 1, 'CLIENTES', 'nome; drop table clientes', 'PRODUTOS', 'DESCRICAO', 'TEXTO', '!')"));
    const DataSet campos = printing::camposGerador(c, 1);
    const DataSet caixa = printing::parcelasCarne(c, QStringLiteral("10.0.0.5"), false);
    const DataSet cliente = c.select(QStringLiteral("select * from clientes"));
    const DataSet filial = c.select(QStringLiteral("select * from filiais"));
    printing::FontesGerador f;
    f.caixa = &caixa;
    f.linhaCaixa = 1;
    f.clientes = &cliente;
    f.filiais = &filial;
    EXPECT_EQ(printing::RetStringDataset(campos, 0, f), QStringLiteral("Maria da Silva - 10/02/2027"));
    EXPECT_EQ(printing::RetStringDataset(campos, 1, f), QStringLiteral("LOJA BOA"));
    EXPECT_EQ(printing::RetStringDataset(campos, 2, f), QStringLiteral("!"));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from clientes")).toInt(), 1);
}

// Layout '99': each field one line below its designed line on every stub, the "ENTRADA" text on the
// entry stub only, a decimal column through its mask, a product field nothing; straight to the printer.
TEST_F(PapeisTest, UserLayoutPrintsItsFieldsOnEveryStub)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into geradormaster (TipoRelatorio, nomerelatorio, tamanhoLargura, tamanhoAltura) "
                          "values ('Carnê', 'MEU CARNE', 80, 12)"));
    const qint64 id = c.scalar(QStringLiteral("select LAST_INSERT_ID()")).toLongLong();
    c.exec(QStringLiteral(
               "insert into geradordetalhe (relatorio, linha, coluna, tabela, campo, mascara, tipocampo, fonte) values "
               "(:r, 5, 10, 'CLIENTES', 'NOME', '', 'VAR', 'NEGRITO'), "
               "(:r, 1, 2, 'TEXTO', 'ENTRADA', '', '', 'COMP17'), "
               "(:r, 1, 12, 'TEXTO', 'PARCELA', '', '', ''), "
               "(:r, 2, 2, 'CAIXA', 'NRPARCELA', '', 'VAR', ''), "
               "(:r, 2, 20, 'CAIXA', 'VALOR', '###,##0.00', 'DEC', ''), "
               "(:r, 3, 2, 'FILIAIS', 'FANTASIA', '', 'VAR', 'EXPANDIDO'), "
               "(:r, 3, 30, 'PRODUTOS', 'DESCRICAO', '', 'VAR', ''), "
               "(:r, 4, 2, 'CAIXA', 'SEMCOLUNA', '###,##0.00', 'DEC', '')"),
           {{QStringLiteral("r"), id}});
    cf(QStringLiteral("numerocarnegerador = '%1'").arg(id));
    ecf(QStringLiteral("modelocarne = '99'"));
    printing::ImprimirCarne(c, contexto());
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_FALSE(impressos[0].preview);
    EXPECT_TRUE(impressos[0].doc.raw.continuous);
    const papeistest::Impresso& r = impressos[0];
    // The entry stub and the three instalments, each page ending at its last printed line.
    ASSERT_EQ(r.doc.textPages.size(), 5u) << r.texto().toStdString();
    const char* parcelas[] = {"", "1/3", "2/3", "3/3"};
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(r.linha(p, 1), QString());
        EXPECT_EQ(r.linha(p, 2), (p == 1 ? QStringLiteral(" ENTRADA") : QString(8, u' ')) + QStringLiteral("   PARCELA"));
        EXPECT_EQ(r.linha(p, 3), (QLatin1Char(' ') + QString::fromLatin1(parcelas[p - 1])).leftJustified(19, u' ') +
                                     (p == 1 ? QStringLiteral("     50.00") : QStringLiteral("    100.00")));
        EXPECT_EQ(r.linha(p, 4), QStringLiteral(" LOJA BOA"));
        EXPECT_EQ(r.linha(p, 5), QString());
        EXPECT_EQ(r.linha(p, 6), QStringLiteral("         Maria da Silva"));
    }
    EXPECT_TRUE(r.doc.textPages[4].join(QString()).trimmed().isEmpty());
    // The raw road sends the stubs one after another, without form feeds.
    EXPECT_FALSE(report::rawText(r.doc).contains('\f'));
}

} // namespace
