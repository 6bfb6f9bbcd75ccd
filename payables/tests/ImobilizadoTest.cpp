// The fixed assets without windows: the depreciation (plain formula and the procedure the selection
// runs), the totals, the notice of maintenances due, the number proposal and its uniqueness.
#include "core/Sessao.h"
#include "payables/tests/ImobilizadoTestBase.h"

namespace {

using imobtest::ImobilizadoTest;
using namespace imobilizado;

// Checks the fixed asset functions straight against the database: depreciation, totals, lists,
// maintenance notice, numbering and saving. Assets are seeded through ativo with dates given as
// days counted from today, so the expected figures do not age. Depreciation is stored by
// depreciar, and totals and lists read what it last wrote, so a test that changes dates has to run
// it again before comparing. This helper turns the literals of the case tables into exact currency
// values, avoiding binary fractions.
Currency valor(const char* t)
{
    return Currency::fromString(QString::fromUtf8(t));
}

// Value, rate, days since the acquisition, the accumulated depreciation of one unit.
struct CasoDepreciacao {
    const char* valor;
    const char* taxa;
    // Negative when the acquisition lies in the future.
    int dias;
    const char* esperada;
};
// The yearly share is value x rate / 100, spread over 365 days and kept between zero and the
// value. For 1000 at 10 % over 4000 days the plain product would be 1095.89, so the limit brings
// it back to 1000.00.
const CasoDepreciacao casosDepreciacao[] = {
    {"1000", "10", 365, "100.00"},   // one year at 10 %
    {"1000", "10", 3650, "1000.00"}, // fully depreciated after 100 / rate years
    {"1000", "10", 4000, "1000.00"}, // never beyond the value
    {"1000", "10", -30, "0.00"},     // acquisition date in the future: nothing yet
    {"500", "20", 365, "100.00"},    // per unit, whatever the quantity
    {"1000", "0", 365, "0.00"},      // rate 0
    {"999.99", "7.5", 100, "20.55"}, // 999.99 x 7.5 % / 365 x 100 = 20.5477...
};

TEST_F(ImobilizadoTest, DepreciationFormulaAndTheProcedureAgree)
{
    // Numbers the assets 1, 2, 3 and so on: a number may not repeat within a branch, and it later
    // ties each row back to its case.
    int n = 0;
    for (const CasoDepreciacao& c : casosDepreciacao) {
        SCOPED_TRACE(c.dias);
        EXPECT_EQ(depreciacaoAcumulada(valor(c.valor), valor(c.taxa), c.dias), valor(c.esperada));
        // The text made from the number lives until the end of this call, so its pointer must not
        // be kept beyond it.
        ativo({.filial = "00001",
               .numero = QByteArray::number(++n).constData(),
               .descricao = "BEM",
               .valor = c.valor,
               .taxa = c.taxa,
               .diasAquisicao = c.dias});
    }
    depreciar(testkit::db());
    // The number is a text column; without the cast, 10 would sort before 2 once the table had ten
    // cases, and rows would be compared with the wrong case.
    const DataSet d = testkit::db().select(
        QStringLiteral("select depreciacaoacumulada from imobilizados order by cast(numero as unsigned)"));
    // Stops before the loop if a row is missing, as the rows are read by position.
    ASSERT_EQ(d.recordCount(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(d.field(i, QStringLiteral("depreciacaoacumulada")).asCurrency(), valor(casosDepreciacao[i].esperada))
            << casosDepreciacao[i].dias;
}

TEST_F(ImobilizadoTest, TotalsMultiplyTheQuantityAndOnlyActiveAssetsCount)
{
    ativo({.filial = "00001",
           .numero = "1",
           .descricao = "CADEIRA",
           .quantidade = "2",
           .valor = "500",
           .taxa = "20",
           .diasAquisicao = 365});
    ativo({.filial = "00002", .numero = "1", .descricao = "MESA", .valor = "1000", .taxa = "10", .diasAquisicao = 365});
    // 300 at 10 % for one year gives the 30.00 that must stay frozen after the sale.
    const qint64 vendido = ativo(
        {.filial = "00001", .numero = "2", .descricao = "BALCAO", .valor = "300", .taxa = "10", .diasAquisicao = 365});
    Connection& c = testkit::db();
    // Has to run before the sale is recorded, or the sold asset would have no depreciation to
    // keep.
    depreciar(c);
    c.exec(QStringLiteral("update imobilizados set situacao = 'Vendido' where inc = :i"),
           {{QStringLiteral("i"), vendido}});
    // A later recomputation leaves the sold asset as it was.
    c.exec(QStringLiteral("update imobilizados set dataaquisicao = current_date - interval 730 day"));
    depreciar(c);
    EXPECT_EQ(linhas(QStringLiteral("select numero, situacao, depreciacaoacumulada from imobilizados "
                                    "where inc = ") +
                     QString::number(vendido)),
              QStringList{QStringLiteral("2|Vendido|30.00")});

    struct Caso {
        QString filial, numero;
        const char* aquisicao;
        const char* depreciacao;
        const char* corrigido;
        int linhas;
    };
    // An empty branch or number sets no limit. Corrected value is acquisition less depreciation:
    // 1000 - 400 = 600 for the first branch and 2000 - 600 = 1400 for both.
    const Caso casos[] = {
        {QStringLiteral("00001"), {}, "1000.00", "400.00", "600.00", 1},
        {{}, {}, "2000.00", "600.00", "1400.00", 2},
        {{}, QStringLiteral("1"), "2000.00", "600.00", "1400.00", 2}, // number 1 of both branches
        {QStringLiteral("00002"), QStringLiteral("1"), "1000.00", "200.00", "800.00", 1},
        {QStringLiteral("00001"), QStringLiteral("2"), "0.00", "0.00", "0.00", 0}, // sold: not listed
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE((k.filial + u'/' + k.numero).toStdString());
        Filtro f = todos();
        f.filial = k.filial;
        f.numero = k.numero;
        const Totais t = totais(c, f);
        EXPECT_EQ(t.aquisicao, valor(k.aquisicao));
        EXPECT_EQ(t.depreciacao, valor(k.depreciacao));
        EXPECT_EQ(t.corrigido, valor(k.corrigido));
        // The list and the totals get the same filter and must agree on which assets count.
        EXPECT_EQ(listar(c, f).recordCount(), k.linhas);
    }
}

TEST_F(ImobilizadoTest, ListFiltersByGroupSubGroupAndPeriodInNumberOrder)
{
    ativo({.filial = "00001", .numero = "10", .descricao = "B", .grupo = "MÓVEIS", .subgrupo = "MESAS"});
    ativo({.filial = "00001", .numero = "9", .descricao = "A", .grupo = "MÓVEIS", .subgrupo = "CADEIRAS"});
    ativo({.filial = "00001", .numero = "2", .descricao = "C", .grupo = "VEÍCULOS", .subgrupo = "CARROS"});
    Connection& c = testkit::db();
    const auto numeros = [&](const Filtro& f) {
        QStringList l;
        const DataSet d = listar(c, f);
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("numero")).asString();
        return l;
    };
    Filtro f = todos();
    // The list orders the numbers as text, so 10 comes before 2 and 2 before 9.
    EXPECT_EQ(numeros(f), (QStringList{QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("9")}));
    f.grupo = QStringLiteral("MÓVEIS");
    EXPECT_EQ(numeros(f), (QStringList{QStringLiteral("10"), QStringLiteral("9")}));
    f.subgrupo = QStringLiteral("CADEIRAS");
    EXPECT_EQ(numeros(f), QStringList{QStringLiteral("9")});
    f = todos();
    // Ending the period yesterday leaves out the three assets just created.
    f.fim = hoje().addDays(-1);
    EXPECT_TRUE(numeros(f).isEmpty());

    // The grid's sort: numbers as numbers, texts as texts.
    DataSet d = listar(c, todos());
    ordenar(d, QStringLiteral("descricao"));
    EXPECT_EQ(d.field(0, QStringLiteral("numero")).asString(), QStringLiteral("9"));
    // Gives 1000, 900 and 200. As text 1000 would come first; as numbers it comes last, which
    // tells the two ways of sorting apart.
    testkit::db().exec(QStringLiteral("update imobilizados set valor = numero * 100"));
    d = listar(c, todos());
    ordenar(d, QStringLiteral("valor"));
    EXPECT_EQ(d.field(0, QStringLiteral("numero")).asString(), QStringLiteral("2"));
    EXPECT_EQ(d.field(2, QStringLiteral("numero")).asString(), QStringLiteral("10"));
}

TEST_F(ImobilizadoTest, NoticeCountsTheMaintenancesOfTheNextThirtyDays)
{
    struct Caso {
        int dias;
        bool devida;
    };
    // Both ends count: today and the thirtieth day are due, yesterday and the thirty-first are
    // not.
    const Caso casos[] = {{-1, false}, {0, true}, {30, true}, {31, false}, {-1000, false} /* none */};
    int n = 0;
    for (const Caso& k : casos)
        ativo({.filial = "00001",
               .numero = QByteArray::number(++n).constData(),
               .descricao = "BEM",
               .diasManutencao = k.dias});
    ativo({.filial = "00002", .numero = "1", .descricao = "SUL", .diasManutencao = 5});
    // Would be due in five days, but a sold asset needs no notice.
    ativo({.filial = "00001", .numero = "99", .descricao = "VENDIDO", .diasManutencao = 5, .situacao = "Vendido"});
    Connection& c = testkit::db();
    const DataSet d = manutencoesPrevistas(c, QStringLiteral("00001"));
    ASSERT_EQ(d.recordCount(), 2);
    // Numbers 2 and 3 are the cases with 0 and 30 days.
    EXPECT_EQ(d.field(0, QStringLiteral("numero")).asString(), QStringLiteral("2"));
    EXPECT_EQ(d.field(1, QStringLiteral("numero")).asString(), QStringLiteral("3"));
    // An empty branch takes in the others as well: the two above plus SUL.
    EXPECT_EQ(manutencoesPrevistas(c, {}).recordCount(), 3);
    EXPECT_EQ(textoAviso(3),
              QStringLiteral("3 Equipamento(s) agendado(s) \r para manutenção no(s) \rpróximo(s) 30 dia(s)."));
    EXPECT_EQ(textoAviso(0), QStringLiteral("Nenhuma manutenção para os \rpróximos 30 dias."));
}

// The proposal is the number of the branch's last entered row plus one. It can therefore be taken
// already: after 9 and then 8 it would be 9 again. It is a suggestion, and the refusal on saving
// is what keeps numbers unique.
TEST_F(ImobilizadoTest, NumberProposalFollowsTheBranchsLastRow)
{
    Connection& c = testkit::db();
    EXPECT_EQ(proporNumero(c, QStringLiteral("00001")), QStringLiteral("1"));
    ativo({.filial = "00001", .numero = "9", .descricao = "A"});
    EXPECT_EQ(proporNumero(c, QStringLiteral("00001")), QStringLiteral("10"));
    ativo({.filial = "00001", .numero = "3", .descricao = "B"});
    EXPECT_EQ(proporNumero(c, QStringLiteral("00001")), QStringLiteral("4")); // the last row, not the highest
    ativo({.filial = "00002", .numero = "X7", .descricao = "C"});
    EXPECT_EQ(proporNumero(c, QStringLiteral("00002")), QStringLiteral("1")); // not a whole number
    EXPECT_EQ(proporNumero(c, QStringLiteral("00001")), QStringLiteral("4"));
}

TEST_F(ImobilizadoTest, NumberIsUniqueWithinTheBranchEvenFromTwoConnections)
{
    Sessao s;
    // The operator of the session is recorded in the new row, as the stored rows below show.
    s.operador = QStringLiteral("GERENTE");
    Ativo a;
    a.filial = QStringLiteral("00001");
    a.numero = QStringLiteral("7");
    a.grupo = QStringLiteral("G");
    a.subgrupo = QStringLiteral("S");
    a.descricao = QStringLiteral("MESA");

    // A second session stands for another workstation.
    Connection outra;
    outra.setSettings(testkit::databaseSettings());
    EXPECT_EQ(inserir(testkit::db(), s, a), Gravacao::Gravada);
    EXPECT_TRUE(numeroEmUso(outra, a.filial, a.numero));
    // The other workstation checked before the first saved: its insert is refused by the key.
    EXPECT_EQ(inserir(outra, s, a), Gravacao::NumeroEmUso);
    // The same number is free in another branch, since uniqueness covers branch and number
    // together.
    a.filial = QStringLiteral("00002");
    EXPECT_FALSE(numeroEmUso(outra, a.filial, a.numero));
    EXPECT_EQ(inserir(outra, s, a), Gravacao::Gravada);
    // The status Ativo and today's date are filled in by the insert; the unset warranty and
    // maintenance dates are stored as null, not as some empty date.
    EXPECT_EQ(
        linhas(QStringLiteral("select codigofilial, numero, situacao, operadorcadastro, data = current_date, "
                              "validadegarantia is null, datamanutencao is null from imobilizados order by inc")),
        (QStringList{QStringLiteral("00001|7|Ativo|GERENTE|1|1|1"), QStringLiteral("00002|7|Ativo|GERENTE|1|1|1")}));

    // An alteration onto a number in use is refused the same way; its own number is no conflict.
    a.filial = QStringLiteral("00001");
    a.numero = QStringLiteral("8");
    ASSERT_EQ(inserir(testkit::db(), s, a), Gravacao::Gravada);
    // Read from the connection that made the insert, because the last generated key is kept per
    // connection.
    a.inc = qint64(testkit::db().lastInsertId());
    // Passing the row's own key leaves that row out of the search, so saving an asset without
    // changing its number is not a conflict.
    EXPECT_FALSE(numeroEmUso(outra, a.filial, a.numero, a.inc));
    a.numero = QStringLiteral("7");
    EXPECT_TRUE(numeroEmUso(outra, a.filial, a.numero, a.inc));
    EXPECT_EQ(alterar(outra, a), Gravacao::NumeroEmUso);
    // A row deleted meanwhile is an error, not a success.
    excluir(testkit::db(), a.inc);
    // A free number, so the failure can come from nothing but the missing row. Deleting it a
    // second time fails as well.
    a.numero = QStringLiteral("9");
    EXPECT_THROW(alterar(outra, a), DbError);
    EXPECT_THROW(excluir(outra, a.inc), DbError);
}

// An empty text means the asset is accepted. The flag changes the wording: with the sub-group
// empty the asset is refused either way, but the second message does not mention the sub-group.
TEST_F(ImobilizadoTest, RefusalsOfTheRegister)
{
    Ativo a;
    a.numero = QStringLiteral("1");
    a.grupo = QStringLiteral("G");
    a.subgrupo = QStringLiteral("S");
    EXPECT_EQ(recusa(a, false), QString());
    a.subgrupo.clear();
    EXPECT_EQ(recusa(a, false), QStringLiteral("Número,grupo,sub-grupo e situação não podem ser vazios !"));
    EXPECT_EQ(recusa(a, true), QStringLiteral("Número,grupo e situação não podem ser vazios !"));
}

} // namespace
