// The registry check on a small shop of two branches: blank counts per field (the empty text, NULL, a
// zero price, an inactive product), the ICMS spread, the PIS/COFINS values, each detail with its
// caption and count, at the head office and at a branch; the validity listing and the detail printout
// read back as text.

#include "platform/testkit/TestDatabase.h"
#include "tax_files/AnaliseCadastros.h"
#include "tax_files/screens/ListagemAnalise.h"

#include <gtest/gtest.h>

// One printer of texts for the folder's tests (unity builds join their files).
#ifndef TAX_FILES_TESTES_PRINTTO
#define TAX_FILES_TESTES_PRINTTO
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
#endif

namespace analise_cadastros_test {

using namespace analise;

class AnaliseCadastrosTest : public ::testing::Test {
public:
    void SetUp() override
    {
        testkit::clearTables({"produtos", "produtosfilial", "clientes", "fornecedores"});
        // Head office: ARROZ without barcode, CAFE without manufacturer and with a zero price, FEIJAO
        // inactive and without barcode.
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, situacao, codigobarras, unidade, fabricante, "
            "icms, grupo, subgrupo, custo, precovenda, pis, tributacaopis, cofins, tributacaocofins) values "
            "('1', '00001', 'ARROZ', 'Normal', '', 'KG', 'CAMIL', 17, 'G', 'S', 1, 2, 1.65, '01', 7.6, '01'), "
            "('2', '00001', 'CAFE', 'Normal', '789', 'UN', '', 17, 'G', 'S', 1, 0, 0, '', 0, ''), "
            "('3', '00001', 'FEIJAO', 'Inativo', '', 'KG', 'X', 12, 'G', 'S', 1, 2, 0, '', 0, '')"));
        // Branch 00002: both without barcode, one with a CST holding a quote and a backslash.
        c.exec(QStringLiteral(
                   "insert into produtosfilial (codigo, codigofilial, descricao, situacao, codigobarras, unidade, "
                   "fabricante, icms, grupo, subgrupo, custo, precovenda, tributacaopis) values "
                   "('1', '00002', 'ARROZ', 'Normal', '', 'KG', 'CAMIL', 18, 'G', 'S', 1, 2, :cst), "
                   "('2', '00002', 'CAFE', 'Normal', '', 'UN', 'P', 18, 'G', 'S', 1, 3, '')"),
               {{QStringLiteral("cst"), QStringLiteral("'\\")}});
        c.exec(QStringLiteral(
            "insert into clientes (codigo, codigofilial, nome, nascimento, sexo, endereco, numero, bairro, cep, "
            "estado, cidade, cpf, cnpj, inscricao, situacao, credito) values "
            "(1, '00001', 'ANA', null, 'F', 'RUA A', '1', 'CENTRO', '1', 'SP', 'X', '1', '', '', 'LIBERADO', 10), "
            "(2, '00001', 'BIA', '2000-01-01', 'F', 'RUA B', '2', 'CENTRO', '1', 'SP', 'X', '', '11222333000181', "
            "'110042491114', 'LIBERADO', 0), "
            "(3, '00002', 'CAIO', null, 'M', 'RUA C', '3', 'CENTRO', '1', 'SP', 'X', '', '', '', 'LIBERADO', 5)"));
        c.exec(QStringLiteral(
            "insert into fornecedores (codigo, codigofilial, empresa, razaosocial, cgc, inscricao, estado) values "
            "(1, '00001', 'BOM', 'BOM LTDA', '11222333000181', '110042490114', 'SP'), "
            "(2, '00001', 'MAU IE', 'MAU IE LTDA', '11444777000161', '110042491114', 'SP'), "
            "(3, '00001', 'MAU CNPJ', 'MAU CNPJ LTDA', '11444777000162', 'ISENTO', 'SP'), "
            "(4, '00001', 'SEM CNPJ', 'SEM CNPJ LTDA', '', '123', 'SP'), "
            "(5, '00002', 'OUTRA', 'OUTRA LTDA', '11444777000162', '1', 'SP')"));
    }
    static QStringList comoTexto(const std::vector<LinhaMestre>& l)
    {
        QStringList r;
        for (const auto& x : l)
            r << x.campo + QLatin1Char('|') + x.texto;
        return r;
    }
    static QStringList comoTexto(const Detalhe& d)
    {
        QStringList r;
        for (const auto& [a, b] : d.linhas)
            r << a + QLatin1Char('|') + b;
        return r;
    }
    Connection& c = testkit::db();
};

TEST_F(AnaliseCadastrosTest, CamposEmBrancoPorFilial)
{
    struct Caso {
        Tabela tabela;
        const char* filial;
        QStringList campos;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        // The inactive FEIJAO is not counted; a zero price is blank.
        {Tabela::Produtos,
         "00001",
         campoProd(),
         {QStringLiteral("codigobarras|1"), QStringLiteral("fabricante|1"), QStringLiteral("precovenda|1")}},
        {Tabela::Produtos, "00002", campoProd(), {QStringLiteral("codigobarras|2")}},
        // Only the ticked fields.
        {Tabela::Produtos,
         "00001",
         {QStringLiteral("descricao"), QStringLiteral("precovenda")},
         {QStringLiteral("precovenda|1")}},
        {Tabela::Produtos, "00001", {}, {}},
        // NULL birth dates, empty and zero values.
        {Tabela::Clientes,
         "00001",
         campoCli(),
         {QStringLiteral("nascimento|1"), QStringLiteral("cpf|1"), QStringLiteral("cnpj|1"),
          QStringLiteral("credito|1")}},
        {Tabela::Clientes,
         "00002",
         campoCli(),
         {QStringLiteral("nascimento|1"), QStringLiteral("cpf|1"), QStringLiteral("cnpj|1")}},
        {Tabela::Fornecedores, "00001", campoFor(), {QStringLiteral("cgc|1")}},
        {Tabela::Fornecedores, "00003", campoFor(), {}},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(comoTexto(camposEmBranco(c, k.tabela, QString::fromLatin1(k.filial), k.campos)), k.esperado)
            << nomeTabela(k.tabela).toStdString() << " " << k.filial;
    EXPECT_THROW(camposEmBranco(c, Tabela::Produtos, QStringLiteral("00001"), {QStringLiteral("1=1; drop")}),
                 std::invalid_argument);
}

TEST_F(AnaliseCadastrosTest, DetalhesComLegendaEQuantidade)
{
    struct Caso {
        Tabela tabela;
        Resultado resultado;
        const char* filial;
        LinhaMestre linha;
        QString legenda;
        QStringList linhas;
        QString titulo2;
    };
    const std::vector<Caso> casos = {
        // The detail of a blank field lists the inactive product too.
        {Tabela::Produtos,
         Resultado::EmBranco,
         "00001",
         {QStringLiteral("codigobarras"), QStringLiteral("1"), {}},
         QStringLiteral("Detalhe dos campo 'codigobarras' em branco Qtd: 2"),
         {QStringLiteral("1|ARROZ"), QStringLiteral("3|FEIJAO")},
         QStringLiteral("Descrição")},
        {Tabela::Produtos,
         Resultado::EmBranco,
         "00002",
         {QStringLiteral("codigobarras"), QStringLiteral("2"), {}},
         QStringLiteral("Detalhe dos campo 'codigobarras' em branco Qtd: 2"),
         {QStringLiteral("1|ARROZ"), QStringLiteral("2|CAFE")},
         QStringLiteral("Descrição")},
        {Tabela::Produtos,
         Resultado::EmBranco,
         "00001",
         {QStringLiteral("precovenda"), QStringLiteral("1"), {}},
         QStringLiteral("Detalhe dos campo 'precovenda' em branco Qtd: 1"),
         {QStringLiteral("2|CAFE")},
         QStringLiteral("Descrição")},
        {Tabela::Produtos,
         Resultado::Aliquotas,
         "00001",
         {QStringLiteral("17.00"), QStringLiteral("2"), QStringLiteral("17.00")},
         QStringLiteral("Produtos com alíquota de '17.00%' Qtd: 2"),
         {QStringLiteral("1|ARROZ"), QStringLiteral("2|CAFE")},
         QStringLiteral("Descrição")},
        {Tabela::Produtos,
         Resultado::PisCofins,
         "00001",
         {QStringLiteral("ALIQ.PIS.SAI"), QStringLiteral("1.650"), QStringLiteral("1.650")},
         QStringLiteral("Produtos com ALIQ.PIS.SAI = 1.650 Qtd: 1"),
         {QStringLiteral("1|ARROZ")},
         QStringLiteral("Descrição")},
        // A value holding a quote and a backslash selects its rows like any other.
        {Tabela::Produtos,
         Resultado::PisCofins,
         "00002",
         {QStringLiteral("CST.PIS.SAI"), QStringLiteral("'\\"), QStringLiteral("'\\")},
         QStringLiteral("Produtos com CST.PIS.SAI = '\\ Qtd: 1"),
         {QStringLiteral("1|ARROZ")},
         QStringLiteral("Descrição")},
        {Tabela::Clientes,
         Resultado::EmBranco,
         "00001",
         {QStringLiteral("nascimento"), QStringLiteral("1"), {}},
         QStringLiteral("Detalhe dos campos'nascimento' em branco"),
         {QStringLiteral("1|ANA")},
         QStringLiteral("Nome ")},
        {Tabela::Fornecedores,
         Resultado::EmBranco,
         "00001",
         {QStringLiteral("cgc"), QStringLiteral("1"), {}},
         QStringLiteral("Detalhe dos campos'cgc' em branco"),
         {QStringLiteral("4|SEM CNPJ LTDA")},
         QStringLiteral("Empresa ")},
    };
    for (const Caso& k : casos) {
        const Detalhe d = detalhe(c, k.tabela, k.resultado, QString::fromLatin1(k.filial), k.linha);
        EXPECT_EQ(d.legenda, k.legenda);
        EXPECT_EQ(comoTexto(d), k.linhas) << k.legenda.toStdString();
        EXPECT_EQ(d.titulo1, QStringLiteral("Código"));
        EXPECT_EQ(d.titulo2, k.titulo2);
    }
}

TEST_F(AnaliseCadastrosTest, AliquotasEPisCofinsDaFilialEscolhida)
{
    QStringList icms = comoTexto(aliquotasIcms(c, QStringLiteral("00001")));
    icms.sort();
    // The inactive product is counted.
    EXPECT_EQ(icms, (QStringList{QStringLiteral("12.00|1"), QStringLiteral("17.00|2")}));
    EXPECT_EQ(comoTexto(aliquotasIcms(c, QStringLiteral("00002"))), QStringList{QStringLiteral("18.00|2")});

    QStringList pis = comoTexto(valoresPisCofins(c, QStringLiteral("00001")));
    EXPECT_EQ(pis.size(), 12);
    EXPECT_EQ(pis.first(), QStringLiteral("ALIQ.PIS.ENT|0.000"));
    EXPECT_TRUE(pis.contains(QStringLiteral("ALIQ.PIS.SAI|1.650")));
    EXPECT_TRUE(pis.contains(QStringLiteral("CST.COFINS.SAI|01")));
    EXPECT_TRUE(pis.contains(QStringLiteral("ALIQ.COFINS.SAI|7.600")));
    // The branch's own products only.
    pis = comoTexto(valoresPisCofins(c, QStringLiteral("00002")));
    EXPECT_EQ(pis.size(), 9);
    EXPECT_TRUE(pis.contains(QStringLiteral("CST.PIS.SAI|'\\")));
    EXPECT_FALSE(pis.contains(QStringLiteral("ALIQ.PIS.SAI|1.650")));
}

TEST_F(AnaliseCadastrosTest, ListagemDeValidacao)
{
    // Customers known by CPF alone never enter; "ISENTO" passes the IE check.
    EXPECT_EQ(registrosValidacao(c, Tabela::Clientes, QStringLiteral("00001")).recordCount(), 1);
    const DataSet f = registrosValidacao(c, Tabela::Fornecedores, QStringLiteral("00001"));
    ASSERT_EQ(f.recordCount(), 3);
    CabecalhoAnalise cab{QStringLiteral("LOJA CENTRO"),
                         QStringLiteral("Fornecedores"),
                         QStringLiteral("Detalhe dos campos'cgc' em branco"),
                         QStringLiteral("Código"),
                         QStringLiteral("Empresa "),
                         QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)),
                         QStringLiteral("ANA"),
                         QStringLiteral("TOLV.net - 1.0")};
    const report::TextReport r = listagemValidacao(cab, Tabela::Fornecedores, f);
    ASSERT_EQ(r.page(), 1);
    const QStringList p = r.pageLines(1);
    EXPECT_EQ(p.at(0), QStringLiteral("LOJA CENTRO") + QString(52, u' ') + QStringLiteral("Data:  14/12/2026"));
    EXPECT_EQ(p.at(1), QStringLiteral("ANALISE DE CADASTRO DA TABELA FORNECEDORES") + QString(22, u' ') +
                           QStringLiteral("Hora:   10:20:30"));
    EXPECT_EQ(p.at(2),
              QStringLiteral("DETALHE DOS CAMPOS'CGC' EM BRANCO") + QString(40, u' ') + QStringLiteral("Op.:ANA"));
    EXPECT_EQ(p.at(3), QString(80, u'='));
    EXPECT_EQ(p.at(4), QStringLiteral(" CODIGO   EMPRESA"));
    EXPECT_EQ(p.at(5), QStringLiteral(" Fornecedores com I.E. invalidas ****************************"));
    EXPECT_EQ(p.at(6),
              QStringLiteral(" 2        MAU IE LTDA") + QString(33, u' ') + QStringLiteral("110042491114 invalida"));
    EXPECT_EQ(p.at(7), QStringLiteral("         Total de registros com IE invalidas : 1"));
    EXPECT_EQ(p.at(8), QStringLiteral(" Fornecedores com CNPJ invalidos ****************************"));
    EXPECT_EQ(p.at(9), QStringLiteral(" 3        MAU CNPJ LTDA") + QString(31, u' ') +
                           QStringLiteral("11444777000162 invalido"));
    EXPECT_EQ(p.at(10), QStringLiteral("         Total de registros com CNPJ invalidos : 1"));
    EXPECT_EQ(p.at(61), QString(80, u'='));
    EXPECT_TRUE(p.at(62).startsWith(QStringLiteral("TOLV.net - 1.0")));
    EXPECT_TRUE(p.at(62).endsWith(QStringLiteral("Pagina: 001")));
}

TEST_F(AnaliseCadastrosTest, ListagemDeValidacaoQuebraPagina)
{
    testkit::clearTables({"clientes"});
    for (int i = 1; i <= 58; ++i)
        c.exec(QStringLiteral("insert into clientes (codigo, codigofilial, nome, cnpj, inscricao, estado) values "
                              "(:c, '00001', :n, '11222333000181', '1', 'SP')"),
               {{QStringLiteral("c"), i}, {QStringLiteral("n"), QStringLiteral("CLIENTE %1").arg(i)}});
    CabecalhoAnalise cab;
    cab.fantasia = QStringLiteral("LOJA");
    cab.tabela = QStringLiteral("Clientes");
    const report::TextReport r =
        listagemValidacao(cab, Tabela::Clientes, registrosValidacao(c, Tabela::Clientes, QStringLiteral("00001")));
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1);
    EXPECT_EQ(p1.at(5), QStringLiteral(" Clientes com I.E. invalidas ****************************"));
    // Rows 7 to 60 hold 54 customers; past row 60, "continua..." on row 61.
    EXPECT_TRUE(p1.at(59).startsWith(QStringLiteral(" 54       CLIENTE 54")));
    EXPECT_EQ(p1.at(60), QString(49, u' ') + QStringLiteral("continua..."));
    EXPECT_TRUE(p1.at(62).endsWith(QStringLiteral("Pagina: 001")));
    const QStringList p2 = r.pageLines(2);
    EXPECT_TRUE(p2.at(5).startsWith(QStringLiteral(" 55       CLIENTE 55")));
    EXPECT_EQ(p2.at(9), QStringLiteral("         Total de registros com IE invalidas : 58"));
    EXPECT_EQ(p2.at(10), QStringLiteral(" Clientes com CNPJ invalidos ****************************"));
    EXPECT_EQ(p2.at(11), QStringLiteral("         Total de registros com CNPJ invalidos : 0"));
    EXPECT_TRUE(p2.at(62).endsWith(QStringLiteral("Pagina: 002")));
}

TEST_F(AnaliseCadastrosTest, ImpressaoDoDetalhe)
{
    const Detalhe d = detalhe(c, Tabela::Produtos, Resultado::EmBranco, QStringLiteral("00001"),
                              {QStringLiteral("codigobarras"), QStringLiteral("1"), {}});
    CabecalhoAnalise cab{QStringLiteral("LOJA CENTRO"),
                         QStringLiteral("Produtos"),
                         d.legenda,
                         d.titulo1,
                         d.titulo2,
                         QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)),
                         QStringLiteral("ANA"),
                         QStringLiteral("TOLV.net - 1.0")};
    const report::TextReport r = listagemDetalhe(cab, d.linhas);
    ASSERT_EQ(r.page(), 1);
    const QStringList p = r.pageLines(1);
    EXPECT_TRUE(p.at(2).startsWith(QStringLiteral("DETALHE DOS CAMPO 'CODIGOBARRAS' EM BRANCO QTD: 2")));
    EXPECT_EQ(p.at(4), QStringLiteral(" CODIGO   DESCRICAO"));
    EXPECT_EQ(p.at(5), QStringLiteral(" 1        ARROZ"));
    EXPECT_EQ(p.at(6), QStringLiteral(" 3        FEIJAO"));
    EXPECT_EQ(p.at(7), QString());
    EXPECT_EQ(p.at(8), QStringLiteral("Total de campos inconsistentes ==>   2"));

    // 55 rows fill rows 6 to 60: the total goes to a second page after "continua..." at column 80.
    std::vector<std::pair<QString, QString>> muitas;
    for (int i = 1; i <= 55; ++i)
        muitas.emplace_back(QString::number(i), QStringLiteral("ITEM %1").arg(i));
    const report::TextReport r2 = listagemDetalhe(cab, muitas);
    ASSERT_EQ(r2.page(), 2);
    EXPECT_EQ(r2.pageLines(1).at(59), QStringLiteral(" 55       ITEM 55"));
    EXPECT_EQ(r2.pageLines(1).at(60), QString(69, u' ') + QStringLiteral("continua..."));
    EXPECT_EQ(r2.pageLines(2).at(6), QStringLiteral("Total de campos inconsistentes ==>  55"));
}

} // namespace analise_cadastros_test
