// The receivables analysis over four instalments (due today, in 20 days, 10 and 100 days overdue):
// the 13-row table, the chart's bars, the filters (a typed operator restricts sums and counts alike).
#include "analysis/PosicaoCobranca.h"
#include "analysis/tests/ReceberTestBase.h"

namespace {

class PosicaoCobranca : public receberteste::ReceberTest {
public:
    void quatroParcelas()
    {
        parcela({.vencimentoEm = 0, .valoratual = 100, .encargos = 10, .juroDesde = 0});
        parcela({.vencimentoEm = 20, .valoratual = 200, .encargos = 20, .juroDesde = 20, .usuario = "BIA"});
        parcela({.vencimentoEm = -10, .valoratual = 300, .jurosacumulado = 30, .encargos = 30, .juroDesde = -10});
        parcela({.vencimentoEm = -100, .valoratual = 400, .encargos = 40, .juroDesde = -100, .bloquete = "123"});
    }
    static QStringList linhas(const gerencial::TabelaPosicao& t)
    {
        QStringList l;
        for (const auto& r : t)
            l << QStringList(r.begin(), r.end()).join(u'|');
        return l;
    }
};

} // namespace

TEST_F(PosicaoCobranca, TabelaDasQuatroParcelas)
{
    quatroParcelas();
    int passos = 0;
    gerencial::FiltrosPosicao f;
    const auto p = gerencial::calcularPosicao(testkit::db(), f, Currency::fromRaw(3330), [&] { ++passos; });
    EXPECT_EQ(passos, 10);
    const QString dia = hoje.toString(QStringLiteral("dd/MM/yy"));
    const QStringList esperado = {
        QStringLiteral("|Cap. InvestR$|Encargos R$|Vr. Financiado R$|Juros Mora R$|Total R$"),
        QStringLiteral("TOTAL A RECEBER:|870.00|100.00|970.00|173.19|1,143.19"),
        QStringLiteral("TOTAL VENCIDO  :|600.00|70.00|670.00|173.19|843.19"),
        QStringLiteral("VENCIDO ATÉ 30 DIAS :|330.00|40.00|370.00|39.99|409.99"),
        QStringLiteral("VENCIDO A + DE 90 dias:|360.00|40.00|400.00|133.20|533.20"),
        QStringLiteral("A VENCER:|270.00|30.00|300.00|0.00|300.00"),
        QStringLiteral("A VENCER EM 30 DIAS:|180.00|20.00|200.00|0.00|200.00"),
        QStringLiteral("TOTAL EM %1|90.00|10.00|100.00|0.00|100.00").arg(dia),
        QStringLiteral("PARCELAS EM ABERTO:|||||4"),
        QStringLiteral("PARCELAS VENCIDAS:|||||2"),
        QStringLiteral("MÉDIA PARCELAS S/J:|||||217.50"),
        QStringLiteral("MÉDIA PARCELAS C/J:|||||285.80"),
        QStringLiteral("BOLETO BANCÁRIO:|360.00|40.00|400.00|133.20|533.20"),
    };
    EXPECT_EQ(linhas(gerencial::tabelaPosicao(p, hoje)), esperado);
    EXPECT_EQ(gerencial::percentualInadimplencia(p), Currency::fromUnits(50));
    const auto b = gerencial::barrasPosicao(p);
    EXPECT_EQ(b.capitalInvestido[0], Currency::fromUnits(600));
    EXPECT_EQ(b.capitalInvestido[1], Currency::fromUnits(270));
    EXPECT_EQ(b.financiado[0].toString(), QStringLiteral("843.19")) << "o total dos atrasados";
    EXPECT_EQ(b.financiado[1], Currency::fromUnits(300));
    EXPECT_EQ(b.juros[1], Currency());
}

TEST_F(PosicaoCobranca, FiltrosRestringemSomasEContagens)
{
    quatroParcelas();
    struct Caso {
        const char* nome;
        gerencial::FiltrosPosicao f;
        const char* totalAReceber;
        const char* contagens;
    };
    gerencial::FiltrosPosicao bia;
    bia.operador = QStringLiteral("BIA");
    gerencial::FiltrosPosicao injetado;
    injetado.operador = QStringLiteral("ANA' or '1'='1");
    gerencial::FiltrosPosicao outraFilial;
    outraFilial.filial = QStringLiteral("00002");
    gerencial::FiltrosPosicao venceNoMes;
    venceNoMes.porVencimento = true;
    venceNoMes.inicio = hoje.addDays(-10);
    venceNoMes.fim = hoje.addDays(19);
    gerencial::FiltrosPosicao setor;
    setor.setor = QStringLiteral("Crediario");
    const std::vector<Caso> casos = {
        {"operador", bia, "TOTAL A RECEBER:|180.00|20.00|200.00|0.00|200.00", "1|0"},
        {"operador digitado com aspas", injetado, "TOTAL A RECEBER:|0.00|0.00|0.00|0.00|0.00", "0|0"},
        {"outra filial", outraFilial, "TOTAL A RECEBER:|0.00|0.00|0.00|0.00|0.00", "0|0"},
        {"período de vencimento", venceNoMes, "TOTAL A RECEBER:|330.00|40.00|370.00|39.99|409.99", "2|1"},
        {"setor", setor, "TOTAL A RECEBER:|0.00|0.00|0.00|0.00|0.00", "0|0"},
    };
    for (const Caso& k : casos) {
        const auto p = gerencial::calcularPosicao(testkit::db(), k.f, Currency::fromRaw(3330));
        const auto t = gerencial::tabelaPosicao(p, hoje);
        EXPECT_EQ(linhas(t)[1], QString::fromUtf8(k.totalAReceber)) << k.nome;
        EXPECT_EQ(QStringLiteral("%1|%2").arg(p.Totalparcelas).arg(p.Parcelasvencidas), QString::fromUtf8(k.contagens))
            << k.nome;
        if (p.Totalparcelas == 0) {
            EXPECT_TRUE(t[10][5].isEmpty()) << "médias vazias";
            EXPECT_EQ(gerencial::percentualInadimplencia(p), Currency());
        }
    }
}

// An instalment of a code with no customer record counts among the open instalments but adds to no
// sum; one of a customer counts and adds, each in the groups its dates put it in.
TEST_F(PosicaoCobranca, ParcelaSemCadastroContaMasNaoSoma)
{
    parcela({.codigo = 9, .vencimentoEm = -10, .valoratual = 500, .juroDesde = -10});
    parcela({.vencimentoEm = -100, .valoratual = 400, .encargos = 40, .juroDesde = -100, .bloquete = "123"});
    const auto p = gerencial::calcularPosicao(testkit::db(), gerencial::FiltrosPosicao{}, Currency::fromRaw(3330));
    const auto t = gerencial::tabelaPosicao(p, hoje);
    EXPECT_EQ(linhas(t)[1], QStringLiteral("TOTAL A RECEBER:|360.00|40.00|400.00|133.20|533.20"));
    EXPECT_EQ(linhas(t)[3], QStringLiteral("VENCIDO ATÉ 30 DIAS :|0.00|0.00|0.00|0.00|0.00"));
    EXPECT_EQ(linhas(t)[4], QStringLiteral("VENCIDO A + DE 90 dias:|360.00|40.00|400.00|133.20|533.20"));
    EXPECT_EQ(QStringLiteral("%1|%2").arg(p.Totalparcelas).arg(p.Parcelasvencidas), QStringLiteral("2|2"));
}
