// The monthly follow-up: the months and totals of a year, the marker row (months to the cent, the
// last document), the comparison limited to the marker's documents, and the empty cases.
#include "analysis/AcompanhamentoMensal.h"
#include "analysis/tests/ReceberTestBase.h"

namespace {

// Puts all instalments in next year, so their due dates lie ahead whatever day the tests run. The
// filters take branch 00001 and class 0001, which leaves the fourth instalment of tresParcelas()
// out of every sum.
class AcompanhamentoMensal : public receberteste::ReceberTest {
public:
    int ano() const { return hoje.year() + 1; }
    // parcela() takes the due date as a number of days from today, so this converts the 10th of a
    // month into that distance.
    int dia(int mes) const { return int(hoje.daysTo(QDate(ano(), mes, 10))); }
    void tresParcelas()
    {
        parcela({.vencimentoEm = dia(3), .valoratual = 100.005, .encargos = 10, .documento = 1});
        parcela({.vencimentoEm = dia(3), .valoratual = 50, .jurosacumulado = 5, .documento = 2});
        parcela({.vencimentoEm = dia(7), .valoratual = 200, .encargos = 20, .documento = 3});
        parcela({.vencimentoEm = dia(7), .valoratual = 999, .documento = 3, .classe = "0002"});
        // 4 is the highest number but not the last one inserted, so the marker's expected last
        // document, 4, shows that the maximum is taken and not the newest row.
        testkit::db().exec(QStringLiteral("insert into contdocs (documento) values (1), (2), (4), (3)"));
    }
    gerencial::FiltrosAcompanhamento filtros() const
    {
        gerencial::FiltrosAcompanhamento f;
        f.filial = QStringLiteral("00001");
        f.classe = QStringLiteral("0001");
        f.ano = ano();
        return f;
    }
};

} // namespace

TEST_F(AcompanhamentoMensal, MesesTotaisEMarcador)
{
    tresParcelas();
    const auto a = gerencial::calcularAcompanhamento(testkit::db(), filtros(), Currency::fromRaw(3330));
    EXPECT_TRUE(a.meses[2].temLinha);
    EXPECT_FALSE(a.meses[3].temLinha);
    // March invested is the value less charges and interest: 100.005 - 10 plus 50 - 5 gives
    // 135.005. Adding the 10 of charges back gives the capital, 145.005, and the 5 of interest the
    // total, 150.005.
    EXPECT_EQ(a.meses[2].capitalinvestido.toString(4), QStringLiteral("135.0050"));
    EXPECT_EQ(a.meses[2].capital.toString(4), QStringLiteral("145.0050"));
    EXPECT_EQ(a.meses[2].juros.toString(), QStringLiteral("5.00"));
    EXPECT_EQ(a.meses[2].total.toString(4), QStringLiteral("150.0050"));
    // 200 less 20 of charges. The 999 of class 0002 falls in the same month and would show here if
    // the class filter failed.
    EXPECT_EQ(a.meses[6].capitalinvestido.toString(), QStringLiteral("180.00"));
    // March's 145.005 and July's 200 make 345.005; with the 5 of interest the general total is
    // 350.005.
    EXPECT_EQ(a.totalcapital.toString(4), QStringLiteral("345.0050"));
    EXPECT_EQ(a.totalencargos.toString(), QStringLiteral("30.00"));
    EXPECT_EQ(a.totalgeral.toString(4), QStringLiteral("350.0050"));

    const qint64 inc = gerencial::gravarMarcador(testkit::db(), filtros(), a);
    // The marker stores invested capital: 135.005 is rounded to 135.01, and the year's 315.005 to
    // 315.01. January has no row and is stored as 0.00. The last column is 1 when the marker
    // carries today's date.
    EXPECT_EQ(linha(QStringLiteral("select classe, ano, vendedor, filial, operador, cobrador, janeiro, marco, julho, "
                                   "Total, ultimodocumento, dpfinanceiro, data = current_date from marcadorcrmensal "
                                   "where inc = %1")
                        .arg(inc)),
              QStringLiteral("0001|%1|Todos|00001|Todos|null|0.00|135.01|180.00|315.01|4|Todos|1").arg(ano()))
        << "meses ao centavo, metade para longe do zero";
    const auto lista = gerencial::listarMarcadores(testkit::db());
    ASSERT_EQ(lista.size(), 1u);
    // The entry's text begins with the marker's number, and reading it back must give the same
    // number, since that is how a chosen entry leads to its marker.
    EXPECT_EQ(gerencial::numeroDaEntrada(gerencial::entradaMarcador(lista[0])), inc);
    EXPECT_TRUE(gerencial::entradaMarcador(lista[0]).startsWith(QStringLiteral("%1 -   ").arg(inc)));
}

TEST_F(AcompanhamentoMensal, ComparacaoAteOUltimoDocumentoDoMarcador)
{
    tresParcelas();
    Connection& c = testkit::db();
    const qint64 inc =
        gerencial::gravarMarcador(c, filtros(), gerencial::calcularAcompanhamento(c, filtros(), Currency()));
    // After the marker: March's first instalment paid in part, a new sale of a later document.
    c.exec(QStringLiteral("update crmovclientes set valoratual = 50.005 where documento = 1"));
    parcela({.vencimentoEm = dia(7), .valoratual = 1000, .documento = 6});
    const auto m = gerencial::lerMarcador(c, inc);
    ASSERT_TRUE(m);
    gerencial::FiltrosAcompanhamento f = m->filtros;
    // Limits the new calculation to documents up to 4, the marker's last one, so sales made
    // afterwards do not distort the comparison.
    f.ultimoDocumento = m->ultimodocumento;
    const auto atual = gerencial::calcularAcompanhamento(c, f, Currency());
    EXPECT_EQ(atual.meses[6].capitalinvestido.toString(), QStringLiteral("180.00")) << "o documento 6 fica fora";
    const auto cmp = gerencial::comparar(*m, atual);
    ASSERT_TRUE(cmp.percentual[2]);
    // March is now 50.005 - 10 + 45 = 85.005 against the marker's 135.01. The difference of
    // -50.005 is divided by the present figure, not by the marker's, which gives -58.83.
    EXPECT_EQ(cmp.percentual[2]->format(u"##,##0.00"), QStringLiteral("-58.83"));
    EXPECT_EQ(cmp.percentual[6]->format(u"##,##0.00"), QStringLiteral("0.00")) << "igual ao marcador";
    EXPECT_FALSE(cmp.percentual[0]) << "mês sem linha";
    ASSERT_TRUE(cmp.media);
    // The mean covers the two months that have a percentage: (-58.83 + 0.00) / 2, shown as -29.41.
    EXPECT_EQ(cmp.media->format(u"##0.00"), QStringLiteral("-29.41"));

    // A month whose invested capital is 0 is left out of the mean; none left: no mean.
    gerencial::Acompanhamento zero;
    zero.meses[2].temLinha = true;
    EXPECT_FALSE(gerencial::comparar(*m, zero).media);
}

TEST_F(AcompanhamentoMensal, AnoSemParcelasEContdocsVazio)
{
    tresParcelas();
    // Has to come after tresParcelas(), which fills contdocs itself.
    testkit::clearTables({"contdocs"});
    gerencial::FiltrosAcompanhamento f = filtros();
    f.ano = ano() + 1;
    const auto a = gerencial::calcularAcompanhamento(testkit::db(), f, Currency());
    for (const auto& m : a.meses)
        EXPECT_FALSE(m.temLinha);
    // A year without instalments can still be saved; its months, total and last document become
    // zeros, not nulls.
    const qint64 inc = gerencial::gravarMarcador(testkit::db(), f, a);
    EXPECT_EQ(linha(QStringLiteral("select janeiro, dezembro, Total, ultimodocumento from marcadorcrmensal where inc = %1")
                        .arg(inc)),
              QStringLiteral("0.00|0.00|0.00|0"));
}
