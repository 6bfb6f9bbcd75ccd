/*
 * Tests the branch functions against the test database: the check of the entered data, the next
 * free code, registration, alteration, the copy of products, deletion and the groups. filialMinima
 * supplies a complete set of columns, and a test changes only the keys it is about. The check of
 * the data needs nothing but that map, so it is a plain TEST; the others use ConfigTest, which
 * empties the tables first. Within a test the calls build on each other's rows, so their order
 * matters.
 */
#include "ConfigTestBase.h"

#include "config/Filiais.h"

namespace {

using configtest::ConfigTest;

// Returns a branch that config::verificarFilial accepts, so a refusal in a test comes from the key
// that test changed.
QVariantMap filialMinima(const QString& codigo)
{
    QVariantMap d;
    d[QStringLiteral("codigofilial")] = codigo;
    // The trailing blank is deliberate test data: the registration test expects "1 " back, so the
    // group must not be trimmed on its way to the table.
    d[QStringLiteral("grupo")] = QStringLiteral("1 ");
    d[QStringLiteral("descricao")] = QStringLiteral("LOJA ") + codigo;
    d[QStringLiteral("fantasia")] = QStringLiteral("LOJA ") + codigo;
    d[QStringLiteral("responsavel")] = QStringLiteral("MARIA");
    d[QStringLiteral("cnpj")] = QStringLiteral("11222333000181");
    d[QStringLiteral("estado")] = QStringLiteral("PE");
    d[QStringLiteral("ativa")] = QStringLiteral("S");
    return d;
}

TEST(VerificarFilial, RefusalsInOrderWithTheirMessages)
{
    struct Caso {
        QVariantMap mudanca;
        QString mensagem;
        QString campo;
    };
    // Each entry holds the keys laid over the minimal branch, the message and the field it points
    // to. The last one ends in 41, where the number accepted further down ends in 40, so a single
    // wrong digit at the end must be enough for a refusal.
    const Caso casos[] = {
        {{{QStringLiteral("responsavel"), QString()}},
         QStringLiteral("Digite o nome do responsável pela empresa !"),
         QStringLiteral("responsavel")},
        {{{QStringLiteral("grupo"), QString()}}, QStringLiteral("Grupo não pode ser vazio !"), QStringLiteral("grupo")},
        {{{QStringLiteral("conta"), QStringLiteral("12345-6")},
          {QStringLiteral("contadespesa"), QStringLiteral("00001")}},
         QStringLiteral("Existe uma conta para cobrança. Escolha conta e sub-conta de despesas para lançamento de "
                        "débito da tarifação da cobrança !"),
         QStringLiteral("contadespesa")},
        {{{QStringLiteral("inscricao"), QStringLiteral("032141841")}},
         QStringLiteral("Inscrição Estadual inválida !!"),
         QStringLiteral("inscricao")},
    };
    for (const Caso& c : casos) {
        QVariantMap d = filialMinima(QStringLiteral("00002"));
        // Existing keys are overwritten and new ones added; the account case needs two changes at
        // once.
        for (auto it = c.mudanca.begin(); it != c.mudanca.end(); ++it)
            d[it.key()] = it.value();
        const auto r = config::verificarFilial(d);
        // Stops the test when no refusal came back, because r is dereferenced below.
        ASSERT_TRUE(r) << c.mensagem.toStdString();
        EXPECT_EQ(r->mensagem, c.mensagem);
        EXPECT_EQ(r->campo, c.campo);
    }
    // An empty result means accepted. A number with a hyphen, the word ISENTO and an empty
    // registration all pass.
    QVariantMap ok = filialMinima(QStringLiteral("00002"));
    ok[QStringLiteral("inscricao")] = QStringLiteral("0321418-40");
    EXPECT_FALSE(config::verificarFilial(ok));
    ok[QStringLiteral("inscricao")] = QStringLiteral("ISENTO");
    EXPECT_FALSE(config::verificarFilial(ok));
    ok[QStringLiteral("inscricao")] = QString();
    EXPECT_FALSE(config::verificarFilial(ok));
}

TEST_F(ConfigTest, NextBranchCode)
{
    Connection& db = testkit::db();
    // With no branch in the table the numbering starts at 00001.
    EXPECT_EQ(config::proximoCodigoFilial(db), QStringLiteral("00001"));
    config::registrarFilial(db, filialMinima(QStringLiteral("00001")));
    config::registrarFilial(db, filialMinima(QStringLiteral("00002")));
    EXPECT_EQ(config::proximoCodigoFilial(db), QStringLiteral("00003"));
    // The code follows the highest one instead of filling gaps: with 1, 2 and 9 present the next
    // is 10, not 3. The step from 9 to 10 also shows that the width stays at five digits.
    config::registrarFilial(db, filialMinima(QStringLiteral("00009")));
    EXPECT_EQ(config::proximoCodigoFilial(db), QStringLiteral("00010"));
}

TEST_F(ConfigTest, RegistrationWritesTheRowAndKeepsAnExistingParameterRow)
{
    Connection& db = testkit::db();
    // The parameter row exists before the branch, with a limit that differs from the 500.00 of a
    // newly created row, so overwriting it would show.
    db.exec(QStringLiteral("insert into configfinanc (codigofilial, limitevalor) values ('00005', 123)"));
    QVariantMap d = filialMinima(QStringLiteral("00005"));
    d[QStringLiteral("telefone1")] = QStringLiteral("8133334444");
    // An empty text for this numeric column has to arrive as 0, as checked below, and not make the
    // insert fail.
    d[QStringLiteral("porta")] = QString();
    config::registrarFilial(db, d);
    DataSet f = db.select(QStringLiteral("select * from filiais where codigofilial = '00005'"));
    ASSERT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.field(0, QStringLiteral("cnpj")).asString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(f.field(0, QStringLiteral("porta")).asInteger(), 0);
    // The map holds no "data" key, so registration has to supply the date itself.
    EXPECT_TRUE(f.field(0, QStringLiteral("data")).asDate().isValid());
    EXPECT_EQ(f.field(0, QStringLiteral("grupo")).asString(), QStringLiteral("1 "));
    EXPECT_EQ(db.scalar(QStringLiteral("select limitevalor from configfinanc where codigofilial = '00005'")).toString(),
              QStringLiteral("123.00"));

    // This branch has no parameter row yet, so registration creates one, and its limit reads
    // 500.00 without having been given.
    config::registrarFilial(db, filialMinima(QStringLiteral("00006")));
    EXPECT_EQ(db.scalar(QStringLiteral("select limitevalor from configfinanc where codigofilial = '00006'")).toString(),
              QStringLiteral("500.00"));
}

TEST_F(ConfigTest, AlterationChangesTheRowAndFailsLoudlyWhenItIsGone)
{
    Connection& db = testkit::db();
    config::registrarFilial(db, filialMinima(QStringLiteral("00002")));
    QVariantMap d = filialMinima(QStringLiteral("00002"));
    d[QStringLiteral("fantasia")] = QStringLiteral("NOVA");
    // The alteration must accept an empty port just as registration does.
    d[QStringLiteral("porta")] = QString();
    d[QStringLiteral("ativa")] = QStringLiteral("N");
    config::alterarFilial(db, QStringLiteral("00002"), d);
    DataSet f = db.select(QStringLiteral("select fantasia, ativa, porta from filiais where codigofilial = '00002'"));
    EXPECT_EQ(f.field(0, QStringLiteral("fantasia")).asString(), QStringLiteral("NOVA"));
    EXPECT_EQ(f.field(0, QStringLiteral("ativa")).asString(), QStringLiteral("N"));
    // The map still says 00002, which exists, so the error shows that the row is sought by the
    // code passed as argument. A code without a row raises DbError instead of passing as an update
    // of nothing.
    EXPECT_THROW(config::alterarFilial(db, QStringLiteral("00077"), d), DbError);
}

TEST_F(ConfigTest, ProductCopyGivesTheNewBranchZeroedRowsWithItsOwnCode)
{
    Connection& db = testkit::db();
    // A1 has a quantity, a lot, a sales figure and a last sale date, so each value the copy must
    // reset starts out filled. B2 is the plain second product that makes the count 2.
    db.exec(QStringLiteral(
        "insert into produtos (codigo, codigofilial, descricao, quantidade, lote, `03vendas`, dataultvenda) "
        "values ('A1', '00001', 'ARROZ', 10, 'L1', 99, '2026-01-02'), "
        "('B2', '00001', 'FEIJAO', 5, '', 0, null)"));
    db.exec(QStringLiteral(
        "insert into produtosgrade (codigofilial, codigo, descricao, descricaograde, grade, codigograde, quantidade) "
        "values ('00001', 'A1', 'ARROZ', 'Tam', 'P', 'A1P', 4)"));
    // The result counts products only: the grade row is copied too, but does not raise it to 3.
    EXPECT_EQ(config::copiarProdutosMatriz(db, QStringLiteral("00005")), 2);
    // Ordered by code, so row 0 is A1, the product with the filled columns.
    DataSet p = db.select(QStringLiteral("select * from produtosfilial where codigofilial = '00005' order by codigo"));
    ASSERT_EQ(p.recordCount(), 2);
    EXPECT_EQ(p.field(0, QStringLiteral("descricao")).asString(), QStringLiteral("ARROZ"));
    EXPECT_EQ(p.field(0, QStringLiteral("quantidade")).asInteger(), 0);
    EXPECT_EQ(p.field(0, QStringLiteral("03vendas")).asInteger(), 0);
    // The lot is emptied from L1 and the sale date below becomes null, while the description is
    // carried over.
    EXPECT_EQ(p.field(0, QStringLiteral("lote")).asString(), QString());
    EXPECT_TRUE(p.field(0, QStringLiteral("dataultvenda")).isNull());
    // No row of the copy ever carries the head office's code.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from produtosfilial where codigofilial <> '00005'")).toInt(),
              0);
    DataSet g = db.select(QStringLiteral("select * from produtosgrade where codigofilial = '00005'"));
    ASSERT_EQ(g.recordCount(), 1);
    EXPECT_EQ(g.field(0, QStringLiteral("codigograde")).asString(), QStringLiteral("A1P"));
    // The grade keeps its code A1P but starts without stock: 4 becomes 0.
    EXPECT_EQ(g.field(0, QStringLiteral("quantidade")).asInteger(), 0);

    // A second copy for another branch does not touch the first one's rows.
    EXPECT_EQ(config::copiarProdutosMatriz(db, QStringLiteral("00006")), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from produtosfilial where codigofilial = '00005'")).toInt(), 2);
    // A copy that fails (the branch has its rows already) writes nothing.
    EXPECT_THROW(config::copiarProdutosMatriz(db, QStringLiteral("00005")), DbError);
    // Still the one grade row from the first copy.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from produtosgrade where codigofilial = '00005'")).toInt(), 1);
}

TEST_F(ConfigTest, DeletionKeepsTheHeadOfficeAndTheBranchData)
{
    Connection& db = testkit::db();
    config::registrarFilial(db, filialMinima(QStringLiteral("00001")));
    config::registrarFilial(db, filialMinima(QStringLiteral("00003")));
    // The head office is refused by a false result, without an exception.
    EXPECT_FALSE(config::excluirFilial(db, QStringLiteral("00001")));
    EXPECT_TRUE(config::excluirFilial(db, QStringLiteral("00003")));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from filiais")).toInt(), 1);
    // Registering 00003 also created its parameter row, and deleting the branch leaves that row in
    // place.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from configfinanc where codigofilial = '00003'")).toInt(), 1);
    const auto c = config::contarFiliais(db);
    // What remains is branch 00001, registered as active, so both counts are 1.
    EXPECT_EQ(c.cadastradas, 1);
    EXPECT_EQ(c.ativas, 1);
}

TEST_F(ConfigTest, Groups)
{
    Connection& db = testkit::db();
    config::cadastrarGrupo(db, QStringLiteral("SUPERMERCADO"));
    // The id is given by the database and has to be read back; the query needs no condition
    // because the fixture emptied the table and one group was added.
    const int id = db.scalar(QStringLiteral("select id from empresas")).toInt();
    config::renomearGrupo(db, id, QStringLiteral("CONFECCOES"));
    EXPECT_EQ(db.scalar(QStringLiteral("select empresa from empresas")).toString(), QStringLiteral("CONFECCOES"));
    config::excluirGrupo(db, id);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from empresas")).toInt(), 0);
}

} // namespace
