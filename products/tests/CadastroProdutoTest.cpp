// Registering, saving, deleting and copying products to branches, through the rows they leave.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"
#include "products/AcoesProduto.h"
#include "products/CadastroProduto.h"
#include "products/EdicaoProduto.h"

#include <QDate>
#include <gtest/gtest.h>

namespace cadastro_test {

// The parsed result is dereferenced without a check, so the text must be a valid amount; meant for
// literals written in the tests.
Currency M(const char* t)
{
    return *Currency::parse(QString::fromLatin1(t));
}

// Each test starts with empty product tables, branch 00001, operator ANA and one grade model of
// four sizes. The tests count rows over whole tables, which holds only because of this clearing.
class CadastroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        // These are process-wide globals, so they are set again before each test. ANA is the user
        // the audit test later expects to find in its row.
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        testkit::clearTables({"contadores", "produtos", "produtosfilial", "produtosgrade", "produtosimagens", "grade", "auditoria",
                              "qtdregistros", "configfinanc"});
        // Four sizes under the model Tamanho mean four produtosgrade rows for each product in each
        // branch; the counts of 4 and 12 further down come from here.
        for (const char* t : {"P", "M", "G", "GG"})
            c.exec(QStringLiteral("insert into grade (modelo, grade) values ('Tamanho', :g)"),
                   {{QStringLiteral("g"), QString::fromLatin1(t)}});
    }

    // A complete product whose figures agree: cost 10 with a margin of 25% gives the price 12.50.
    // The NCM is left out, so tests that run the confirmation checks must fill it in themselves.
    QVariantMap produto(const QString& codigo)
    {
        return {{QStringLiteral("codigo"), codigo},
                {QStringLiteral("descricao"), QStringLiteral("CAMISETA")},
                {QStringLiteral("grupo"), QStringLiteral("ROUPAS")},
                {QStringLiteral("subgrupo"), QStringLiteral("MALHA")},
                {QStringLiteral("unidade"), QStringLiteral("UNI")},
                {QStringLiteral("embalagem"), 1},
                {QStringLiteral("custo"), QVariant::fromValue(M("10"))},
                {QStringLiteral("margemlucro"), QVariant::fromValue(M("25"))},
                {QStringLiteral("precovenda"), QVariant::fromValue(M("12.50"))},
                {QStringLiteral("situacao"), QStringLiteral("Normal")},
                {QStringLiteral("tributacao"), QStringLiteral("101")},
                {QStringLiteral("grade"), QStringLiteral("Tamanho")}};
    }

    // Registers at the head office, with copies to the branches in filiais. With automatico false
    // a taken code is refused instead of replaced. Tests that use this only as preparation ignore
    // the result, and a failure then shows in their later checks.
    cadastro::Resultado registrar(const QString& codigo, const QStringList& filiais = {}, bool automatico = false)
    {
        cadastro::Registro r;
        r.tabela = QStringLiteral("produtos");
        r.codigofilial = QStringLiteral("00001");
        r.produto = produto(codigo);
        r.filiaisCopia = filiais;
        return cadastro::registrar(c, r, automatico);
    }

    // One-value queries. The text form keeps the decimals of the column, so an expected value must
    // be written with them, such as 10.00000 for an average cost and 12.50 for a price.
    qint64 n(const QString& sql, const Params& p = {}) { return c.scalar(sql, p).toLongLong(); }
    QString s(const QString& sql, const Params& p = {}) { return c.scalar(sql, p).toString(); }

    Connection& c = testkit::db();
};

TEST_F(CadastroTest, CodeProposal)
{
    // With no product recorded the proposal is 1, its running number is also 1 and there is no
    // last product to describe.
    auto vazio = cadastro::proporCodigo(c, QStringLiteral("produtos"), QStringLiteral("00001"));
    EXPECT_EQ(vazio.codigo, QStringLiteral("1"));
    EXPECT_EQ(vazio.codigoinc, 1);
    EXPECT_TRUE(vazio.ultimoTexto.isEmpty());

    registrar(QStringLiteral("A10"));
    auto p = cadastro::proporCodigo(c, QStringLiteral("produtos"), QStringLiteral("00001"));
    EXPECT_EQ(p.codigo, QStringLiteral("11"));
    // The single quotes and the two blanks after the dash are part of the text itself, so the
    // comparison covers them.
    EXPECT_EQ(p.ultimoTexto, QStringLiteral("'Último produto cadastrado: A10 -  CAMISETA'"));

    // The next code is the number within the old one plus one. Letters and signs are dropped, so
    // X-7B gives 8; leading zeros are lost, so 0099 gives 100; a code without digits, such as ABC,
    // starts again at 1.
    const struct {
        const char *de, *para;
    } casos[] = {{"1", "2"}, {"999", "1000"}, {"A10", "11"}, {"X-7B", "8"}, {"ABC", "1"}, {"0099", "100"}};
    for (const auto& k : casos)
        EXPECT_EQ(cadastro::codigoSeguinte(QString::fromLatin1(k.de)), QString::fromLatin1(k.para)) << k.de;
}

TEST_F(CadastroTest, RegistrationWithGradeAndBranchCopies)
{
    // The branches are given as code and name; the copies must be stored under the five-character
    // code alone, as the group_concat below confirms.
    auto r = registrar(QStringLiteral("500"), {QStringLiteral("00002 LOJA 2"), QStringLiteral("00003 LOJA 3")});
    ASSERT_TRUE(r.gravado) << r.mensagem.toStdString();
    EXPECT_EQ(n(QStringLiteral("select count(*) from produtos where codigo='500'")), 1);
    EXPECT_EQ(s(QStringLiteral("select tributacao from produtos where codigo='500'")), QStringLiteral("101"));
    // Nothing in the product sets customedio: registration fills it from the cost of 10.
    EXPECT_EQ(s(QStringLiteral("select customedio from produtos where codigo='500'")), QStringLiteral("10.00000"));
    EXPECT_EQ(s(QStringLiteral("select datacadastro from produtos where codigo='500'")),
              s(QStringLiteral("select current_date")));
    EXPECT_EQ(n(QStringLiteral("select count(*) from produtosfilial where codigo='500'")), 2);
    EXPECT_EQ(s(QStringLiteral("select group_concat(codigofilial order by codigofilial) from produtosfilial")),
              QStringLiteral("00002,00003"));
    EXPECT_EQ(s(QStringLiteral("select precovenda from produtosfilial where codigofilial='00003'")),
              QStringLiteral("12.50"));
    // 4 sizes for the head office and 4 for each branch.
    EXPECT_EQ(n(QStringLiteral("select count(*) from produtosgrade where codigo='500'")), 12);
    EXPECT_EQ(n(QStringLiteral("select count(*) from produtosgrade where codigofilial='00002'")), 4);
    // qtdregistros holds a row count for each table. Registration has to raise it by the rows
    // really written: one in produtos and two copies in produtosfilial.
    EXPECT_EQ(n(QStringLiteral("select quantidade from qtdregistros where tabela='produtos'")), 1);
    EXPECT_EQ(n(QStringLiteral("select quantidade from qtdregistros where tabela='produtosfilial'")), 2);
}

TEST_F(CadastroTest, GeneralItemsAreStoredAsFractions)
{
    cadastro::Registro r;
    r.tabela = QStringLiteral("produtos");
    r.codigofilial = QStringLiteral("00001");
    r.produto = produto(QStringLiteral("7"));
    // The product arrives with the unit UNI, and the situation Item Geral makes registration
    // replace it with FR. The grade Nenhuma means that no size rows are written.
    r.produto[QStringLiteral("situacao")] = QStringLiteral("Item Geral");
    r.produto[QStringLiteral("grade")] = QStringLiteral("Nenhuma");
    ASSERT_TRUE(cadastro::registrar(c, r, false).gravado);
    EXPECT_EQ(s(QStringLiteral("select unidade from produtos where codigo='7'")), QStringLiteral("FR"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from produtosgrade")), 0);
}

TEST_F(CadastroTest, TakenCodesAreRefusedOrSteppedPast)
{
    // Codes 20 and 21 are taken in two branches other than the one registering, so a check limited
    // to branch 00004 would see neither of them.
    c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, codigoinc) "
                          "values ('20', '00002', 'OUTRA', 1), ('21', '00003', 'OUTRA', 1)"));
    cadastro::Registro r;
    r.tabela = QStringLiteral("produtosfilial");
    r.codigofilial = QStringLiteral("00004");
    r.produto = produto(QStringLiteral("20"));
    // The branch check accepts it; the whole table does not.
    EXPECT_FALSE(cadastro::codigoNaFilial(c, r.tabela, QStringLiteral("20"), QStringLiteral("00004")));
    auto recusa = cadastro::registrar(c, r, false);
    EXPECT_FALSE(recusa.gravado);
    EXPECT_EQ(recusa.mensagem, QStringLiteral("O código '20' já está cadastrado!"));
    // The same registration is sent again, now free to choose its code. It steps past 20 and 21
    // and records 22, and the caller learns the final code from the result.
    auto aut = cadastro::registrar(c, r, true);
    ASSERT_TRUE(aut.gravado);
    EXPECT_EQ(aut.codigo, QStringLiteral("22"));
    // The running number is kept for each branch: this is the first product of 00004, so it gets 1
    // although other branches already have a 1.
    EXPECT_EQ(s(QStringLiteral("select codigoinc from produtosfilial where codigo='22'")), QStringLiteral("1"));
}

TEST_F(CadastroTest, RegistrationsAtTheSameMomentTakeDistinctAutomaticCodes)
{
    // Four workstations, five registrations each, all proposed the same code: every one is recorded,
    // each with a code and a running number of its own, and no error reaches the caller.
    struct Rodada {
        const char* tabela;
        const char* filial;
    };
    for (const Rodada& rodada : {Rodada{"produtos", "00001"}, Rodada{"produtosfilial", "00002"}}) {
        SCOPED_TRACE(rodada.tabela);
        // Each worker uses the connection handed to it and not the fixture's c, so the
        // registrations really compete in the database. Each one builds its own Registro for the
        // same reason.
        const auto desfechos = testkit::aoMesmoTempo(4, [&](int, Connection& e) {
            for (int i = 0; i < 5; ++i) {
                cadastro::Registro r;
                r.tabela = QString::fromLatin1(rodada.tabela);
                r.codigofilial = QString::fromLatin1(rodada.filial);
                r.produto = produto(QStringLiteral("1"));
                r.produto[QStringLiteral("grade")] = QStringLiteral("Nenhuma");
                // A refusal is only a return value; throwing turns it into a failed outcome for
                // that worker, which the loop below then reports.
                if (!cadastro::registrar(e, r, true).gravado)
                    throw std::runtime_error("não gravado");
            }
        });
        for (const auto& d : desfechos)
            ASSERT_TRUE(d.ok) << testkit::descrever(desfechos).toStdString();
        const QString t = QString::fromLatin1(rodada.tabela);
        // 4 workers times 5 registrations make 20 rows. Codes are counted over the whole table,
        // running numbers within the branch, and both must be 20 as well: a smaller distinct count
        // would mean that two workers took the same value.
        EXPECT_EQ(n(QStringLiteral("select count(*) from %1 where codigofilial = :f").arg(t),
                    {{QStringLiteral("f"), QString::fromLatin1(rodada.filial)}}),
                  20);
        EXPECT_EQ(n(QStringLiteral("select count(distinct codigo) from %1").arg(t)), 20);
        EXPECT_EQ(n(QStringLiteral("select count(distinct codigoinc) from %1 where codigofilial = :f").arg(t),
                    {{QStringLiteral("f"), QString::fromLatin1(rodada.filial)}}),
                  20);
    }
}

TEST_F(CadastroTest, ConfirmRefusals)
{
    cadastro::Parametros p{true, true, false, QStringLiteral("1 - Lucro Presumido")};
    // Each case spoils one column of an otherwise acceptable product, so the message can come only
    // from that column. The cost case shows that a zero cost is enough for refusal even with a
    // price of 12.50.
    const struct {
        const char* coluna;
        QVariant valor;
        const char* mensagem;
    } casos[] = {
        {"descricao", QString(), "Descrição precisa ser preenchida !"},
        {"codigo", QString(), "Código não pode ser vazio !"},
        {"ncm", QString(), "Para emitir notas fiscais eletrônicas o código NCM é obrigatório !"},
        {"grupo", QString(), "Grupo não pode ser vazio !"},
        {"subgrupo", QString(), "Sub-Grupo não pode ser vazio! "},
        {"custo", QVariant::fromValue(Currency()),
         "Conforme configuração, o produto não pode ser cadastrado sem custo e preço de venda ! "},
        {"tributacaoPIS", QStringLiteral("01"), "Alíquota de SAÍDA do PIS está zerada com CST tributado, verifique ! "},
    };
    for (const auto& k : casos) {
        QVariantMap m = produto(QStringLiteral("1"));
        // The NCM must be filled before the column under test is set; in the other order, the case
        // that empties the NCM would have its value overwritten and pass the check.
        m[QStringLiteral("ncm")] = QStringLiteral("61091000");
        m[QString::fromLatin1(k.coluna)] = k.valor;
        EXPECT_EQ(cadastro::conferir(m, p).mensagem, QString::fromUtf8(k.mensagem)) << k.coluna;
    }
    QVariantMap ok = produto(QStringLiteral("1"));
    ok[QStringLiteral("ncm")] = QStringLiteral("61091000");
    // A package quantity of 0 is not refused: the check changes it to 1 in the caller's own map,
    // so the product must be saved from the map after the check and not from an earlier copy.
    ok[QStringLiteral("embalagem")] = 0;
    EXPECT_TRUE(cadastro::conferir(ok, p).mensagem.isEmpty());
    EXPECT_EQ(ok.value(QStringLiteral("embalagem")).toInt(), 1);
}

TEST_F(CadastroTest, BarcodeChecks)
{
    registrar(QStringLiteral("1"));
    c.exec(QStringLiteral("update produtos set codigobarras='789' where codigo='1'"));
    // 8982 alone is reserved, while 89820 below is accepted, so the rule is not a plain prefix
    // test.
    EXPECT_EQ(cadastro::conferirCodigoBarras(c, QStringLiteral("produtos"), QStringLiteral("8982")),
              QStringLiteral("Código reservado ao uso interno !"));
    // The refusal names the product that holds the barcode, with its code, description and
    // situation, so the operator can find it.
    EXPECT_EQ(
        cadastro::conferirCodigoBarras(c, QStringLiteral("produtos"), QStringLiteral("789")),
        QStringLiteral("Código de barras já cadastrado!\r\n\r\nCódigo: 1\r\nDescricão: CAMISETA\r\nSituação:Normal"));
    EXPECT_TRUE(cadastro::conferirCodigoBarras(c, QStringLiteral("produtos"), QStringLiteral("89820")).isEmpty());
}

// Adds saving an edited product to the registration fixture. A test registers a product, takes a
// save built from its stored row, changes what it needs and hands it to edicao::gravar.
class EdicaoTest : public CadastroTest {
protected:
    // Builds a save that changes nothing: old and new values come from the same stored row. The
    // product must be registered first, and a test that saves twice calls this again, or the old
    // values would no longer be those in the table.
    edicao::Gravacao gravacao(const QString& codigo)
    {
        DataSet atual =
            c.select(QStringLiteral("select * from produtos where codigo = :c"), {{QStringLiteral("c"), codigo}});
        edicao::Gravacao g;
        g.tabela = QStringLiteral("produtos");
        // The old values serve to find the row being saved and to tell what changed, so tests edit
        // only g.produto and leave these alone.
        g.antigo = edicao::antigoDe(atual);
        for (const QString& col : edicao::colunasEdicao())
            g.produto[col] = atual.field(col).value();
        g.precoTexto = atual.field(QStringLiteral("precovenda")).asCurrency().format(u"##0.00");
        g.filialSessao = QStringLiteral("00001");
        return g;
    }
    QStringList auditoria()
    {
        // Ordering by id gives the observations in the order they were written, which the tests
        // with more than one audit row depend on.
        DataSet ds = c.select(QStringLiteral("select observacao, acao, tabela, codigoproduto, local, usuario from "
                                             "auditoria order by id"));
        QStringList l;
        for (int i = 0; i < ds.recordCount(); ++i)
            l << ds.field(i, QStringLiteral("observacao")).asString();
        return l;
    }
};

TEST_F(EdicaoTest, PriceChangeKeepsTheOldPriceAndWritesItsAuditRow)
{
    registrar(QStringLiteral("10"));
    // Puts a recognisable earlier price and date in place. Afterwards ultpreco must be 12.50, the
    // price just replaced, and not the 9 set here.
    c.exec(QStringLiteral("update produtos set ultpreco = 9, dataaltpreco = '2020-01-01'"));
    auto g = gravacao(QStringLiteral("10"));
    g.produto[QStringLiteral("precovenda")] = QVariant::fromValue(M("15"));
    g.produto[QStringLiteral("margemlucro")] = QVariant::fromValue(M("50"));
    // The price travels both as a number and as text, so the two are changed together. The margin
    // follows as well: cost 10 plus 50% is 15.
    g.precoTexto = QStringLiteral("15.00");
    auto r = edicao::gravar(c, g);
    ASSERT_TRUE(r.gravado);
    EXPECT_EQ(s(QStringLiteral("select ultpreco from produtos")), QStringLiteral("12.50"));
    EXPECT_EQ(s(QStringLiteral("select precovenda from produtos")), QStringLiteral("15.00"));
    EXPECT_EQ(s(QStringLiteral("select dataaltpreco from produtos")), s(QStringLiteral("select current_date")));
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("Preço anterior:12.50 Preço novo:15.00")});
    DataSet a =
        c.select(QStringLiteral("select acao, tabela, codigoproduto, local, usuario, documento from auditoria"));
    EXPECT_EQ(a.field(QStringLiteral("acao")).asString(), QStringLiteral("Alteração de Cadastro"));
    EXPECT_EQ(a.field(QStringLiteral("tabela")).asString(), QStringLiteral("Produtos"));
    EXPECT_EQ(a.field(QStringLiteral("codigoproduto")).asString(), QStringLiteral("10"));
    // The local column of the audit row holds the product's description, not a place.
    EXPECT_EQ(a.field(QStringLiteral("local")).asString(), QStringLiteral("CAMISETA"));
    EXPECT_EQ(a.field(QStringLiteral("usuario")).asString(), QStringLiteral("ANA"));
}

TEST_F(EdicaoTest, UnchangedSaveWritesOnlyTheZeroAuditWhenDue)
{
    registrar(QStringLiteral("10"));
    // Saving without a change succeeds and leaves no audit row, even though the product is written
    // again.
    ASSERT_TRUE(edicao::gravar(c, gravacao(QStringLiteral("10"))).gravado);
    EXPECT_TRUE(auditoria().isEmpty());
    auto g = gravacao(QStringLiteral("10"));
    // A zero cost is audited on its own account, with no old and new value, and comes before the
    // row for the wholesale price. The sale price is untouched, so it adds no row.
    g.produto[QStringLiteral("custo")] = QVariant::fromValue(Currency());
    g.produto[QStringLiteral("precoatacado")] = QVariant::fromValue(M("11"));
    ASSERT_TRUE(edicao::gravar(c, g).gravado);
    EXPECT_EQ(auditoria(), (QStringList{QStringLiteral("custo ou margem 0.00  "),
                                        QStringLiteral("Preço de atacado anterior:0.00 Preço de atacado novo:11.00")}));
}

TEST_F(EdicaoTest, CodeRenameCarriesGradeRowsAndPictures)
{
    registrar(QStringLiteral("10"));
    c.exec(
        QStringLiteral("insert into produtosimagens (codigoprod, codigofilial, imagem) values ('10', '00001', 'x')"));
    auto g = gravacao(QStringLiteral("10"));
    // Only the new value changes; the old code 10 stays among the old values, and that is how the
    // save still finds the row to rename.
    g.produto[QStringLiteral("codigo")] = QStringLiteral("10A");
    ASSERT_TRUE(edicao::gravar(c, g).gravado);
    EXPECT_EQ(n(QStringLiteral("select count(*) from produtos where codigo='10A'")), 1);
    EXPECT_EQ(n(QStringLiteral("select count(*) from produtosgrade where codigo='10A'")), 4);
    // None may remain under 10: the four size rows are moved to the new code, not copied. The
    // picture row is carried along too, although its code column is called codigoprod.
    EXPECT_EQ(n(QStringLiteral("select count(*) from produtosgrade where codigo='10'")), 0);
    EXPECT_EQ(n(QStringLiteral("select count(*) from produtosimagens where codigoprod='10A'")), 1);
}

TEST_F(EdicaoTest, ASaveThatMatchesNoRowIsAnErrorAndWritesNothing)
{
    registrar(QStringLiteral("10"));
    auto g = gravacao(QStringLiteral("10"));
    // Changes the running number after the save was prepared, as if another workstation had
    // touched the product. The old values no longer match a row, so the update finds nothing to
    // write.
    c.exec(QStringLiteral("update produtos set codigoinc = codigoinc + 100"));
    g.produto[QStringLiteral("precovenda")] = QVariant::fromValue(M("99"));
    auto r = edicao::gravar(c, g);
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.mensagem, edicao::mensagemNaoGravado());
    // The audit row must not outlive a failed save, or it would tell of a price of 99 that was
    // never stored.
    EXPECT_TRUE(auditoria().isEmpty());
    EXPECT_EQ(s(QStringLiteral("select precovenda from produtos")), QStringLiteral("12.50"));
}

TEST_F(EdicaoTest, BranchCopyKeepsBranchPricesWhenAnsweredNo)
{
    registrar(QStringLiteral("10"), {QStringLiteral("00002")});
    auto g = gravacao(QStringLiteral("10"));
    g.copiarFiliais = true;
    g.produto[QStringLiteral("descricao")] = QStringLiteral("CAMISETA GOLA V");
    g.produto[QStringLiteral("precovenda")] = QVariant::fromValue(M("20"));
    // The answer no holds back only the prices: the new description reaches the branch, while its
    // price stays at 12.50 and the head office goes to 20.
    g.filiaisPreco = false;
    ASSERT_TRUE(edicao::gravar(c, g).gravado);
    EXPECT_EQ(s(QStringLiteral("select descricao from produtosfilial")), QStringLiteral("CAMISETA GOLA V"));
    EXPECT_EQ(s(QStringLiteral("select precovenda from produtosfilial")), QStringLiteral("12.50"));
    // The save is prepared again because the stored row now has the new description and the price
    // of 20.
    g = gravacao(QStringLiteral("10"));
    g.copiarFiliais = true;
    g.filiaisPreco = true;
    g.produto[QStringLiteral("precovenda")] = QVariant::fromValue(M("21"));
    ASSERT_TRUE(edicao::gravar(c, g).gravado);
    EXPECT_EQ(s(QStringLiteral("select precovenda from produtosfilial")), QStringLiteral("21.00"));
    // The previous price kept in the branch is its own 12.50, not the 20 that the head office had
    // just before this save.
    EXPECT_EQ(s(QStringLiteral("select ultpreco from produtosfilial")), QStringLiteral("12.50"));
}

TEST_F(CadastroTest, DeletionAtTheHeadOfficeSparesBranchesWithStock)
{
    registrar(QStringLiteral("10"), {QStringLiteral("00002"), QStringLiteral("00003")});
    // Branch 00003 has 3 units in stock and 00002 has none, so one deletion meets both situations.
    c.exec(QStringLiteral("update produtosfilial set quantidade = 3 where codigofilial = '00003'"));
    EXPECT_EQ(acoes::excluir(c, QStringLiteral("produtos"), QStringLiteral("00001"), QStringLiteral("10"),
                             QStringLiteral("CAMISETA"), true),
              acoes::Exclusao::Feita);
    // Deleting keeps the row and marks its situation as Excluído, at the head office and in the
    // branch without stock.
    EXPECT_EQ(s(QStringLiteral("select situacao from produtos")), QStringLiteral("Excluído"));
    EXPECT_EQ(s(QStringLiteral("select situacao from produtosfilial where codigofilial='00002'")),
              QStringLiteral("Excluído"));
    EXPECT_EQ(s(QStringLiteral("select situacao from produtosfilial where codigofilial='00003'")),
              QStringLiteral("Normal"));
    // One audit row stands for the whole operation, not one for each branch it marked.
    EXPECT_EQ(
        n(QStringLiteral("select count(*) from auditoria where acao='Exclusão de produto' and codigoproduto='10'")), 1);

    EXPECT_EQ(acoes::excluir(c, QStringLiteral("produtosfilial"), QStringLiteral("00003"), QStringLiteral("10"),
                             QStringLiteral("CAMISETA"), false),
              acoes::Exclusao::ComEstoque);
    // The attempt at the branch with stock is refused and leaves no trace: the total is still the
    // one row of the first deletion.
    EXPECT_EQ(n(QStringLiteral("select count(*) from auditoria")), 1);
}

TEST_F(CadastroTest, BranchRegistrationCopiesWithZeroStock)
{
    registrar(QStringLiteral("10"));
    // Gives the head office row stock, a last sale date and sales of a month, so that a copy
    // carrying any of them over would be noticed.
    c.exec(QStringLiteral("update produtos set quantidade = 50, dataultvenda = '2026-01-02', `03vendas` = 7"));
    // configfinanc tells which branch is the parent of another; filialMae reads it, and its answer
    // is the source of the copy below.
    c.exec(QStringLiteral("insert into configfinanc (codigofilial, filialmae) values ('00005', '00001')"));
    const QString mae = acoes::filialMae(c, QStringLiteral("00005"));
    EXPECT_EQ(mae, QStringLiteral("00001"));
    EXPECT_EQ(acoes::cadastrarNaFilial(c, QStringLiteral("10"), QStringLiteral("00005"), mae),
              acoes::CadastroFilial::Feito);
    DataSet b = c.select(QStringLiteral("select * from produtosfilial where codigo='10'"));
    ASSERT_EQ(b.recordCount(), 1);
    EXPECT_EQ(b.field(QStringLiteral("codigofilial")).asString(), QStringLiteral("00005"));
    EXPECT_TRUE(b.field(QStringLiteral("quantidade")).asCurrency().isZero());
    EXPECT_TRUE(b.field(QStringLiteral("dataultvenda")).isNull());
    EXPECT_TRUE(b.field(QStringLiteral("03vendas")).asCurrency().isZero());
    EXPECT_EQ(b.field(QStringLiteral("precovenda")).asCurrency(), M("12.50"));
    // The copy starts at zero, but the 50 units of the source must stay: stock is not moved
    // between the branches. The four size rows are created for the new branch, also with zero.
    EXPECT_EQ(s(QStringLiteral("select quantidade from produtos")), QStringLiteral("50.00"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from produtosgrade where codigofilial='00005' and quantidade=0")), 4);
    EXPECT_EQ(acoes::cadastrarNaFilial(c, QStringLiteral("10"), QStringLiteral("00005"), mae),
              acoes::CadastroFilial::JaCadastrado);
    // 77 exists nowhere, so there is nothing to copy. This has an outcome of its own, apart from a
    // product the branch already has.
    EXPECT_EQ(acoes::cadastrarNaFilial(c, QStringLiteral("77"), QStringLiteral("00006"), mae),
              acoes::CadastroFilial::NaoNaMae);
}

// A control system registering the codes of a management system: the product of the same code and
// branch is read from the management database named in the parameters; a name that is no plain
// database name is refused before any statement runs.
TEST_F(CadastroTest, ManagementDatabaseLookUp)
{
    const QString banco = c.scalar(QStringLiteral("select database()")).toString();
    const QString gestao = banco + QStringLiteral("_gestao");
    // A run that stopped halfway may have left this database behind, and creating it again would
    // then fail.
    c.exec(QStringLiteral("drop database if exists `%1`").arg(gestao));
    c.exec(QStringLiteral("create database `%1`").arg(gestao));
    c.exec(QStringLiteral("create table `%1`.produtos like produtos").arg(gestao));
    c.exec(QStringLiteral("insert into `%1`.produtos (codigo, codigofilial, descricao, precovenda) values "
                          "('77', '00001', 'CAFE DA GESTAO', 9.90)")
               .arg(gestao));
    // The management database counts as in use only when it is named and differs from the current
    // one; empty or equal means the products are already at hand.
    EXPECT_FALSE(cadastro::usaBancoGestao(banco, QString()));
    EXPECT_FALSE(cadastro::usaBancoGestao(banco, banco));
    EXPECT_TRUE(cadastro::usaBancoGestao(banco, gestao));
    const DataSet achado =
        cadastro::produtoNaGestao(c, gestao, QStringLiteral("produtos"), QStringLiteral("77"), QStringLiteral("00001"));
    ASSERT_EQ(achado.recordCount(), 1);
    EXPECT_EQ(achado.field(0, QStringLiteral("descricao")).asString(), QStringLiteral("CAFE DA GESTAO"));
    // The branch is part of the key: the same code 77 under 00002 finds nothing.
    EXPECT_TRUE(
        cadastro::produtoNaGestao(c, gestao, QStringLiteral("produtos"), QStringLiteral("77"), QStringLiteral("00002"))
            .isEmpty());
    EXPECT_TRUE(cadastro::produtoNaGestao(c, gestao, QStringLiteral("produtos"), QStringLiteral("78' or '1'='1"),
                                          QStringLiteral("00001"))
                    .isEmpty());
    // A database name cannot be sent as a parameter and has to be written into the statement, so
    // it is checked as a plain name and refused with an exception. The code and the branch are
    // values and need no such check.
    EXPECT_THROW(cadastro::produtoNaGestao(c, QStringLiteral("x`.produtos; drop table produtos; --"),
                                           QStringLiteral("produtos"), QStringLiteral("77"), QStringLiteral("00001")),
                 std::invalid_argument);
    // Reached only when the assertion above holds; otherwise the drop at the start of the next run
    // does the clearing.
    c.exec(QStringLiteral("drop database `%1`").arg(gestao));
}

} // namespace cadastro_test
