// The counter sale's rules without windows: the item total of a discounted item, the work row with its
// reservation written whole or not at all, the interest increase and its update of the rows, the
// instalment label, the down-payment and manager-discount rules, the kind of buyer of a differentiated
// rate.

#include "platform/testkit/TestDatabase.h"
#include "sales_documents/VendaBalcao.h"

#include <gtest/gtest.h>

namespace {

using balcao::TabelaJuros;

// Checks the counter-sale rules in two groups. The plain tests run tables of cases through balcao
// functions that work on values alone, with amounts written as decimal text and turned into
// Currency here, so no expected cent depends on a binary fraction. The fixture tests start from
// one seeded product, let balcao write or update the work rows, and read the tables back through
// the same connection.
Currency v(const char* t)
{
    return Currency::fromString(QString::fromLatin1(t));
}

// Gross and discount are each cut to the cent before the subtraction, so the total always equals
// the two figures shown. With 0.333 x 10.00 at 5 %, the discount 0.1665 becomes 0.16 and the total
// 3.17; rounding would give 0.17 and 3.16.
TEST(VendaBalcaoRegras, ItemTotalCutsGrossAndDiscountToTheCent)
{
    struct Caso {
        const char *qtd, *preco, *desc, *bruto, *desconto, *total;
    } casos[] = {
        {"3", "9.99", "10", "29.97", "2.99", "26.98"}, // 2.997 cut to 2.99
        {"1", "9.99", "0", "9.99", "0.00", "9.99"},
        {"0.333", "10.00", "5", "3.33", "0.16", "3.17"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.qtd);
        const balcao::TotalItem t = balcao::totalItem(v(c.qtd), v(c.preco), v(c.desc));
        EXPECT_EQ(t.bruto.format(u"##0.00"), QString::fromLatin1(c.bruto));
        EXPECT_EQ(t.desconto.format(u"##0.00"), QString::fromLatin1(c.desconto));
        EXPECT_EQ(t.total.format(u"##0.00"), QString::fromLatin1(c.total));
    }
    EXPECT_EQ(balcao::precoComDesconto(v("9.99"), v("10")).format(u"##0.00"), QStringLiteral("8.99"));
    EXPECT_EQ(balcao::descricaoComGrade(QStringLiteral("CAMISA POLO"), QStringLiteral("AZUL M")),
              QStringLiteral("CAMISA POLO AZUL M"));
    // The joined description stops at 50 characters: 60 letters plus the grid text come back as
    // 50.
    EXPECT_EQ(balcao::descricaoComGrade(QString(60, QLatin1Char('X')), QStringLiteral("G")).size(), 50);
    // "Nenhuma" stands for no grid and must not be printed after the product name.
    EXPECT_EQ(balcao::descricaoComGrade(QStringLiteral("CANETA"), QStringLiteral("Nenhuma")), QStringLiteral("CANETA"));
}

TEST(VendaBalcaoRegras, InterestIncreaseByRateOrCoefficient)
{
    // Every row uses 100 for both S and T, so the expected percentage is simply the amount added
    // to 100. Rows fill either j or k and leave the other at zero, which selects the calculation
    // by rate or by coefficient.
    struct Caso {
        const char *S, *T, *E, *j, *k;
        int n;
        bool diminuir;
        const char* p;
    } casos[] = {
        {"100", "100", "20", "2", "0", 4, false, "1.6000"},     // ((100 + 80 x 0.02) / 100 - 1) x 100
        {"100", "100", "0", "2", "0", 4, false, "2.0000"},      // no down payment: the rate itself
        {"100", "100", "0", "0", "0.1", 12, false, "20.0000"},  // H = 100 x 0.1 x 12 = 120
        {"100", "100", "0", "0", "0.1", 12, true, "10.0000"},   // H = 100 x 0.1 x 11
        {"100", "100", "10", "0", "0.1", 12, false, "18.0000"}, // H = 90 x 0.1 x 12 = 108, (10 + 108) / 100
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.j) + " " + c.k + " " + c.E);
        TabelaJuros t;
        t.juros = v(c.j);
        t.coeficiente = v(c.k);
        t.parcelas = c.n;
        // Compared with four decimals because the percentage is applied to prices later; two
        // decimals would hide a small drift.
        EXPECT_EQ(balcao::percentualJuros(v(c.S), v(c.T), v(c.E), t, c.diminuir).toString(4), QString::fromLatin1(c.p));
    }
}

TEST(VendaBalcaoRegras, InstalmentLabelAndItsRefusals)
{
    // The down payment leaves the amount before the division: (101.60 - 20) / 4 = 20.40. With the
    // flag true it also takes the place of one instalment, so (100 - 25) is divided by 3.
    EXPECT_EQ(balcao::rotuloParcelas(4, v("101.60"), v("20"), false).texto, QStringLiteral("4 x 20.40"));
    EXPECT_EQ(balcao::rotuloParcelas(4, v("100"), v("25"), true).texto, QStringLiteral("3 x 25.00"));
    // One instalment with the down payment counted as one, or a table without instalments: nothing to
    // divide by, said plainly instead.
    for (const auto& [n, diminuir] : {std::pair{1, true}, std::pair{0, false}}) {
        const balcao::RotuloParcelas r = balcao::rotuloParcelas(n, v("100"), v("50"), diminuir);
        // An assertion that stops the test, because the next line dereferences the refusal.
        ASSERT_TRUE(r.recusa);
        EXPECT_TRUE(r.recusa->texto.startsWith(QStringLiteral("A tabela de juros escolhida não tem parcelas")));
        EXPECT_TRUE(r.texto.isEmpty());
    }
}

TEST(VendaBalcaoRegras, DownPaymentRulesWithTheirTolerance)
{
    // Three tables isolate one rule each: a minimum of 10 %, a compulsory down payment with no
    // minimum percentage, and a down payment at least as large as the instalment.
    TabelaJuros minimo;
    minimo.percentualentrada = v("10");
    minimo.entradamaiorigualparcela = QStringLiteral("N");
    TabelaJuros obrigatoria = minimo;
    obrigatoria.percentualentrada = Currency();
    obrigatoria.entradaobrigatoria = QStringLiteral("S");
    TabelaJuros parcela;
    parcela.entradamaiorigualparcela = QStringLiteral("S");
    // The tolerance is 0.18 and its limit is included. For the instalment rule 24.82 + 0.18
    // reaches 25.00 and passes, while 24.81 gives 24.99 and is refused. The tipo of an accepted
    // row is not compared.
    struct Caso {
        const TabelaJuros* t;
        const char *E, *parcela;
        const char* mensagem; // "" accepted
        char tipo;
    } casos[] = {
        {&minimo, "9.82", "0", "", 'I'}, // 10.00 <= 9.82 + 0.18
        {&minimo, "9.81", "0", "Valor da Entrada tem que ser igual ou maior que R$: 10.00", 'I'},
        {&obrigatoria, "0", "0", "Entrada Obrigatória!", 'I'},
        {&obrigatoria, "1", "0", "", 'I'},
        {&parcela, "24.82", "25.00", "", 'I'},
        {&parcela, "24.81", "25.00", "Entrada tem que ser maior ou igual a valor da parcela !", 'C'},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.E);
        const auto r = balcao::conferirEntrada(*c.t, v("100"), v(c.E), v(c.parcela));
        if (!*c.mensagem) {
            EXPECT_FALSE(r);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->tipo, QLatin1Char(c.tipo));
    }
}

TEST(VendaBalcaoRegras, ManagerDiscountAndTableDiscountRules)
{
    // The sale is 100, so D is both the amount and its percentage. A discount equal to the maximum
    // passes, 10 against 10, and a maximum of 0 means no limit, so 99.99 passes. A discount equal
    // to the whole sale is refused even then.
    struct Caso {
        const char *D, *maximo, *mensagem;
    } casos[] = {
        {"100", "0", "Desconto gerencial maior ou igual ao total da venda  R$: 100.00"},
        {"10.01", "10", "Desconto gerencial de 10.01% não permitido !"},
        {"10", "10", ""},
        {"99.99", "0", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.D);
        const auto r = balcao::conferirDescontoGerencial(v(c.D), v("100"), v(c.maximo));
        if (!*c.mensagem) {
            EXPECT_FALSE(r);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->tipo, QLatin1Char('C'));
    }
    TabelaJuros semDesconto;
    semDesconto.aceitadescontos = QStringLiteral("N");
    EXPECT_EQ(balcao::conferirDescontoTabela(semDesconto, true)->texto,
              QStringLiteral("Tabela de juros não aceita desconto nos produtos !"));
    // The refusal needs both conditions: a table that does not take discounts and a sale that has
    // one.
    EXPECT_FALSE(balcao::conferirDescontoTabela(semDesconto, false));
}

TEST(VendaBalcaoRegras, RateTypeByTheCustomersStateAndDocument)
{
    // The home state passed below is PE, so PE gives a type ending in E and another state one
    // ending in F. A CPF wins over a CNPJ when both are filled. With neither, the type passed in
    // comes back unchanged, even for another state.
    struct Caso {
        const char *estado, *cnpj, *cpf, *tipo;
    } casos[] = {
        {"PE", "11222333000181", "", "PJE"},
        {"PE", "", "12345678909", "PFE"},
        {"PE", "11222333000181", "12345678909", "PFE"},
        {"SP", "11222333000181", "", "PJF"},
        {"SP", "", "12345678909", "PFF"},
        {"SP", "", "", "PJE"}, // keeps the last
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.estado) + c.cnpj + c.cpf);
        DataSet cliente({{QStringLiteral("estado")}, {QStringLiteral("cnpj")}, {QStringLiteral("cpf")}});
        cliente.appendRow({QString::fromLatin1(c.estado), QString::fromLatin1(c.cnpj), QString::fromLatin1(c.cpf)});
        EXPECT_EQ(balcao::tipoAliquotaCliente(cliente, QStringLiteral("PE"), QStringLiteral("PJE")),
                  QString::fromLatin1(c.tipo));
    }
}

class VendaBalcaoBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::clearTables({"vendas", "vendascupom", "produtos"});
        // Dropped before the test as well as after it, because a trigger outlives an interrupted
        // run and would refuse each later update of produtos.
        c.exec(QStringLiteral("drop trigger if exists recusa_reserva"));
        // The reservation starts at 5 rather than 0, so a test can tell adding to it from
        // overwriting it.
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, embalagem, qtdprevenda) values "
                              "('200', '00001', 'REFRIGERANTE', 12, 5)"));
    }
    void TearDown() override { c.exec(QStringLiteral("drop trigger if exists recusa_reserva")); }

    static Sessao sessao()
    {
        Sessao s;
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.5");
        s.tabelaProdutos = QStringLiteral("produtos");
        return s;
    }
    // Three packages of 12 units at 30.00 each, 90.00 in all. Original price, grid and customer
    // are left unset on purpose of the row check, which expects 30.00, Nenhuma and 0 for them.
    static balcao::ItemBalcao pacotes()
    {
        balcao::ItemBalcao i;
        i.codigo = QStringLiteral("200");
        i.produto = QStringLiteral("REFRIGERANTE");
        i.quantidade = Currency::fromUnits(3);
        i.embalagem = 12;
        i.preco = Currency::fromString(u"30.00");
        i.total = Currency::fromString(u"90.00");
        i.unidade = QStringLiteral("CX");
        i.nrcontrole = 4;
        return i;
    }
    Connection& c = testkit::db();
};

TEST_F(VendaBalcaoBanco, PackagesReserveTheirUnitsWithTheRow)
{
    balcao::gravarItem(c, sessao(), pacotes(), true);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select quantidade, embalagem, unidade, preco, precooriginal, total, "
                                                "nrcontrole, grade, codigocliente from vendas")),
              QStringList{QStringLiteral("3.00000 12 CX 30.00000 30.00 90.00 4 Nenhuma 0")});
    // The reservation counts units, not packages: 5 + 3 x 12 = 41.
    EXPECT_EQ(c.scalar(QStringLiteral("select qtdprevenda from produtos")).toString(), QStringLiteral("41.00"));
    // The next number never goes below the item's successor.
    EXPECT_EQ(c.scalar(QStringLiteral("select proximoitem from vendascupom")).toInt(), 5);
}

TEST_F(VendaBalcaoBanco, AFailedReservationLeavesNoRow)
{
    // The trigger fires on the update of produtos only, so writing the sale row can succeed and
    // the failure comes from the reservation.
    c.exec(QStringLiteral("create trigger recusa_reserva before update on produtos for each row "
                          "signal sqlstate '45000' set message_text = 'reserva recusada'"));
    // The error must reach the caller, and neither half may remain: no row in vendas and the
    // reservation still at 5.
    EXPECT_ANY_THROW(balcao::gravarItem(c, sessao(), pacotes(), true));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from vendas")).toInt(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select qtdprevenda from produtos")).toString(), QStringLiteral("5.00"));
}

TEST_F(VendaBalcaoBanco, InterestRaisesPricesToTheCentAndCutsTotals)
{
    // Two stations share the table. The third row belongs to the other one and must keep its price
    // through both calls.
    c.exec(QStringLiteral("insert into vendas (id, nrcontrole, codigo, quantidade, preco, precooriginal, total) values "
                          "('10.0.0.5', 1, 'A', 3, 9.99, 9.99, 29.97), ('10.0.0.5', 2, 'B', 0.333, 10, 10, 3.33), "
                          "('10.0.0.6', 1, 'C', 1, 5, 5, 5)"));
    balcao::aplicarJuros(c, QStringLiteral("10.0.0.5"), Currency::fromString(u"1.6"));
    const QString sql = QStringLiteral("select id, codigo, preco, total from vendas order by id, nrcontrole");
    // 9.99 x 1.016 = 10.14984 -> 10.15, 3 x 10.15 = 30.45; 10.16 x 0.333 = 3.38328 cut to 3.38.
    EXPECT_EQ(testkit::linhas(c, sql),
              (QStringList{QStringLiteral("10.0.0.5 A 10.15000 30.45"), QStringLiteral("10.0.0.5 B 10.16000 3.38"),
                           QStringLiteral("10.0.0.6 C 5.00000 5.00")}));
    // A zero rate brings back the prices from before the increase. This works from precooriginal:
    // applying 0 % to the raised preco would leave 10.15 instead of 9.99.
    balcao::aplicarJuros(c, QStringLiteral("10.0.0.5"), Currency());
    EXPECT_EQ(testkit::linhas(c, sql),
              (QStringList{QStringLiteral("10.0.0.5 A 9.99000 29.97"), QStringLiteral("10.0.0.5 B 10.00000 3.33"),
                           QStringLiteral("10.0.0.6 C 5.00000 5.00")}));
}

} // namespace
