// The delinquency: credit generated from both till-line tables, receipts of paid and open instalments,
// overdue and receivable capital, renegotiations (a negative interest sum counts 0), the percentage,
// and the branch filter: a bound prefix (its % and _ literal) where the statements match a prefix,
// exact on the renegotiations.
#include "analysis/Inadimplencia.h"
#include "analysis/tests/ReceberTestBase.h"

namespace {

// The fixture seeds one shared scenario around the fixed day hoje: linhaCaixa writes till lines,
// parcela writes open instalments, and filtros builds the 31-day window from hoje - 30 to hoje
// that both tests query. Dates are relative to hoje, so a row's age in days decides whether it
// falls inside the window.
class Inadimplencia : public receberteste::ReceberTest {
public:
    void linhaCaixa(const char* tabela, const char* filial, int diasAtras, const char* tipo, double valor,
                    double juros = 0, double desconto = 0)
    {
        // A table name cannot be a bound parameter, so it is spliced into the text and must be a
        // literal from the tests; the other varying values are bound.
        testkit::db().exec(QStringLiteral("insert into %1 (CodigoFilial, data, tipopagamento, valor, vrjuros, "
                                          "vrdesconto, operador, classe, vendedor) values (:f, :d, :t, :v, :j, :ds, "
                                          "'ANA', '0001', '001')")
                               .arg(QLatin1String(tabela)),
                           {{QStringLiteral("f"), QString::fromUtf8(filial)},
                            {QStringLiteral("d"), hoje.addDays(-diasAtras)},
                            {QStringLiteral("t"), QString::fromUtf8(tipo)},
                            {QStringLiteral("v"), valor},
                            {QStringLiteral("j"), juros},
                            {QStringLiteral("ds"), desconto}});
    }
    void cenario()
    {
        linhaCaixa("caixaarquivo", "00001", 5, "CR", 600);
        linhaCaixa("caixaarquivo_arq", "00001", 6, "CR", 400);
        linhaCaixa("caixaarquivo", "00002", 5, "CR", 300);
        linhaCaixa("caixaarquivo", "00001", 45, "CR", 5000); // outside the period
        // The interest of a renegotiation is taken net of its discount: 20 - 0 = 20 here, and 5 -
        // 10 = -5 in the other table, which must count as 0 and not pull the total down to 15.
        linhaCaixa("caixaarquivo", "00001", 5, "RN", 200, 20, 0);
        linhaCaixa("caixaarquivo_arq", "00001", 5, "RN", 100, 5, 10);
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into crmovclientespagas (codigofilial, codigo, datacompra, vencimento, valor, "
                              "porconta, desconto, jurospago, usuario, classe, vendedor) values "
                              "('00001', 1, :d, :d, 100, 100, 0, 10, 'ANA', '0001', '001')"),
               {{QStringLiteral("d"), hoje.addDays(-10)}});
        parcela({.vencimentoEm = -1, .valoratual = 250, .compraEm = -10});
        // The returned key picks out this instalment for the update below, which marks 50 of it as
        // already received.
        const qint64 hojeVence = parcela({.vencimentoEm = 0, .valoratual = 300, .compraEm = -10});
        c.exec(QStringLiteral("update crmovclientes set porconta = 50 where inc = %1").arg(hojeVence));
        // Twenty days overdue, yet it must stay out of both the overdue and the receivable figures
        // because its purchase date is 40 days back.
        parcela({.vencimentoEm = -20, .valoratual = 500, .compraEm = -40}); // bought before the period
    }
    gerencial::FiltrosInadimplencia filtros(const QString& filial) const
    {
        gerencial::FiltrosInadimplencia f;
        f.inicio = hoje.addDays(-30);
        f.fim = hoje;
        f.filial = filial;
        return f;
    }
};

} // namespace

TEST_F(Inadimplencia, FigurasDoPeriodoEPercentual)
{
    cenario();
    std::vector<int> passos;
    const auto r = gerencial::calcularInadimplencia(testkit::db(), filtros(QStringLiteral("00001")),
                                                    [&](int p) { passos.push_back(p); });
    // 600 + 400 from the two tables; the other branch's 300 and the line of 45 days ago are
    // excluded.
    EXPECT_EQ(r.contasgeradas.toString(), QStringLiteral("1000.00"));
    // The settled instalment's 100 plus the 50 paid on account of the one still open.
    EXPECT_EQ(r.ContasRecebidas.toString(), QStringLiteral("150.00"));
    EXPECT_EQ(r.Juros.toString(), QStringLiteral("10.00"));
    EXPECT_EQ(r.contasatrasadas.toString(), QStringLiteral("250.00")) << "vence hoje não está atrasada";
    // 250 overdue + 300 due today; the 50 paid on account is not subtracted from valoratual.
    EXPECT_EQ(r.Contasareceber.toString(), QStringLiteral("550.00"));
    EXPECT_EQ(r.renegociacao.toString(), QStringLiteral("300.00"));
    EXPECT_EQ(r.jurosrenegoc.toString(), QStringLiteral("20.00")) << "a soma negativa do arquivo conta 0";
    // Overdue over generated credit: 250 / 1000 x 100 = 25, kept with four decimals and printed
    // with two when the last ones are zero.
    EXPECT_EQ(r.inadimplencia.format(u"##0.0000"), QStringLiteral("25.0000"));
    EXPECT_EQ(gerencial::percentualImpresso(r.inadimplencia), QStringLiteral("25.00%"));
    // The last progress step reported must be 100, so a progress bar ends full.
    EXPECT_EQ(passos.back(), 100);
}

TEST_F(Inadimplencia, FilialPorPrefixoLigadoEExataNaRenegociacao)
{
    cenario();
    struct Caso {
        const char* filial;
        const char* geradas;
        const char* renegociacao;
    };
    // "0000" is the telling case: as a prefix it reaches both branches, 600 + 400 + 300 = 1300,
    // but no renegotiation has exactly that code, so that sum is 0. The cases with %, _ and quotes
    // must match nothing, since the bound text is compared literally.
    for (const Caso& k : {Caso{"Todas", "1300.00", "300.00"}, Caso{"0000", "1300.00", "0.00"},
                          Caso{"00002", "300.00", "0.00"}, Caso{"0%", "0.00", "0.00"}, Caso{"_0001", "0.00", "0.00"},
                          Caso{"0' or '1'='1", "0.00", "0.00"}}) {
        const auto r = gerencial::calcularInadimplencia(testkit::db(), filtros(QString::fromUtf8(k.filial)));
        EXPECT_EQ(r.contasgeradas.toString(), QString::fromUtf8(k.geradas)) << k.filial;
        EXPECT_EQ(r.renegociacao.toString(), QString::fromUtf8(k.renegociacao)) << k.filial;
    }
    // With no credit generated the divisor is zero, and the percentage must come back as 0 instead
    // of failing.
    const auto nada = gerencial::calcularInadimplencia(testkit::db(), filtros(QStringLiteral("0%")));
    EXPECT_EQ(nada.inadimplencia, Currency()) << "nada gerado: 0 sem mensagem";
    // The raw value counts ten-thousandths, so 123456 is 12.3456. Trailing zeros are dropped, but
    // two decimals remain at least, as 25.00% above shows.
    EXPECT_EQ(gerencial::percentualImpresso(Currency::fromRaw(123456)), QStringLiteral("12.3456%"));
    EXPECT_EQ(gerencial::percentualImpresso(Currency::fromRaw(123450)), QStringLiteral("12.345%"));
}
