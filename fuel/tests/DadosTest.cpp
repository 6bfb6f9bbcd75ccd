// The fuellings in the database: storing one read from the controller (repeatable, across a database
// that is down and a restart), selecting, marking sold, the tax look-ups, the LMC day row, and two
// workstations at once.
#include "PostosTestBase.h"

#include "fuel/Leitura.h"
#include "fuel/Lmc.h"
#include "platform/testkit/Concorrencia.h"

namespace postostest {

using postos::Abastecimento;

namespace {

// Builds a reading from its channel, register, litres, price and value. The time, totaliser and
// dates are fixed, so two calls with the same arguments give equal readings, which is what the
// repeated insertions below need.
Abastecimento registro(const char* canal, int reg, const char* litros, const char* preco, const char* valor)
{
    Abastecimento a;
    a.r.value = true;
    a.r.canal = QString::fromLatin1(canal);
    a.r.registro = reg;
    a.r.totallitros = C(litros);
    a.r.pu = C(preco);
    a.r.totaldinheiro = C(valor);
    a.r.data = QStringLiteral("15/12/2026");
    a.r.hora = QStringLiteral("09:31:00");
    a.r.tempo = QStringLiteral("00:01:00");
    a.r.encerrante = C("1234.567");
    // The day is held twice, as text inside r and as a date here. A test that changes only the
    // text leaves this one at 15/12.
    a.data = QDate(2026, 12, 15);
    return a;
}

} // namespace

// Storing is idempotent: a reading already in the table gives back the id of its first row, so a
// caller may repeat an insertion after a failure without checking first.
TEST_F(PostosTest, InsertAbastecimentoRepetidoDevolveOPrimeiroEGuardaTresDecimais)
{
    Connection& c = _dmp().ConnecDmp;
    const int id = postos::InsertAbastecimento(c, registro("01", 7, "20.125", "5.899", "118.71"), glb_ip, glb_filial);
    ASSERT_GT(id, 0);
    EXPECT_EQ(postos::InsertAbastecimento(c, registro("01", 7, "20.125", "5.899", "118.71"), glb_ip, glb_filial), id);
    // Register 8 on the same channel is another fuelling and must get its own id.
    EXPECT_NE(postos::InsertAbastecimento(c, registro("01", 8, "1", "5.899", "5.89"), glb_ip, glb_filial), id);
    // Filtering on register 7 also shows that the repeated call added no second row. Litres 20.125
    // and totaliser 1234.567 must come back with all three decimals.
    EXPECT_EQ(linhas(QStringLiteral("select id, totallitros, pu, totaldinheiro, encerrante, data, finalizado, selecionado, "
                                    "ip, codigofilial, stfull='' from abastecimento where registro=7")),
              QStringList{QStringLiteral("%1 20.125 5.899 118.71 1234.567 2026-12-15 N N 10.0.0.1 00001 1").arg(id)});
}

// One fuelling can be selected and two cannot: one read by another workstation and one already
// sold. Every call returns the workstation's selected total, so a refused id is not an error; the
// total simply stays at 58.99.
TEST_F(PostosTest, SelecionarSoOQueEstaEstacaoLeuEAindaEstaAberto)
{
    Connection& c = _dmp().ConnecDmp;
    const int meu = postos::InsertAbastecimento(c, registro("01", 1, "10", "5.899", "58.99"), glb_ip, glb_filial);
    const int outro = postos::InsertAbastecimento(c, registro("01", 2, "5", "5.899", "29.49"), QStringLiteral("10.0.0.2"), glb_filial);
    const int vendido = postos::InsertAbastecimento(c, registro("02", 3, "2", "4.999", "9.99"), glb_ip, glb_filial);
    // The sale is written straight into the table, so this row is finished without ever having
    // been selected.
    c.exec(QStringLiteral("update abastecimento set finalizado='S' where id=:id"), {{QStringLiteral("id"), vendido}});
    EXPECT_EQ(postos::SelecionaAbastecimento(c, meu, glb_ip, glb_filial), C("58.99"));
    EXPECT_EQ(postos::SelecionaAbastecimento(c, outro, glb_ip, glb_filial), C("58.99"));
    EXPECT_EQ(postos::SelecionaAbastecimento(c, vendido, glb_ip, glb_filial), C("58.99"));
    EXPECT_EQ(linhas(QStringLiteral("select id from abastecimento where selecionado='S'")),
              QStringList{QString::number(meu)});
    // The other workstation's monitor opening leaves this selection alone.
    postos::desmarcarDaEstacao(c, QStringLiteral("10.0.0.2"));
    EXPECT_EQ(postos::totalSelecionado(c, glb_ip, glb_filial), C("58.99"));
    // Unmarking the only selected fuelling brings the total down from 58.99 to zero.
    EXPECT_TRUE(postos::desmarcarAbastecimento(c, meu, glb_ip));
    EXPECT_EQ(postos::totalSelecionado(c, glb_ip, glb_filial), Currency());
}

// A sale marks the fuellings whose ids it is given, whatever else the workstation has selected,
// and refuses a list that holds one already sold.
TEST_F(PostosTest, UpdateAbastecimentoMarcaExatamenteOsDaVendaOuNada)
{
    Connection& c = _dmp().ConnecDmp;
    const int a = postos::InsertAbastecimento(c, registro("01", 1, "10", "5.899", "58.99"), glb_ip, glb_filial);
    const int b = postos::InsertAbastecimento(c, registro("01", 2, "5", "5.899", "29.49"), glb_ip, glb_filial);
    const int d = postos::InsertAbastecimento(c, registro("02", 3, "2", "4.999", "9.99"), glb_ip, glb_filial);
    for (int id : {a, b, d})
        postos::SelecionaAbastecimento(c, id, glb_ip, glb_filial);
    // All three are selected but only a and b are sold. They take document 41 and the seller and
    // lose their selection; d keeps document 0, no seller and its selection.
    postos::UpdateAbastecimento(c, {a, b}, 41, QStringLiteral("S"), QStringLiteral("ANA"));
    EXPECT_EQ(linhas(QStringLiteral("select id, documento, finalizado, finalizadopor, selecionado from abastecimento "
                                    "order by id")),
              (QStringList{QStringLiteral("%1 41 S ANA N").arg(a), QStringLiteral("%1 41 S ANA N").arg(b),
                           QStringLiteral("%1 0 N  S").arg(d)}));
    try {
        // Here d is still open and a already belongs to document 41, so a list that is only partly
        // sold must be refused too.
        postos::UpdateAbastecimento(c, {d, a}, 42, QStringLiteral("S"), QStringLiteral("ANA"));
        FAIL() << "a fuelling sold twice";
    } catch (const DbError& e) {
        // Only a DbError with this exact message passes. Any other exception leaves the test as a
        // failure.
        EXPECT_EQ(e.message(), postos::abastecimentosJaVendidos());
    }
}

// An unknown product is not an error for the tax look-ups: the rate comes back as 0 and the tax
// code as an empty string, so callers get no exception to handle.
TEST_F(PostosTest, ImpostosDoProdutoEProdutoAusente)
{
    Connection& c = _dmp().ConnecDmp;
    EXPECT_EQ(postos::RetornaICMS(c, QStringLiteral("G1")), 25);
    EXPECT_EQ(postos::RetornaTributacao(c, QStringLiteral("G1")), QStringLiteral("00"));
    EXPECT_EQ(postos::RetornaICMS(c, QStringLiteral("XX")), 0);
    EXPECT_EQ(postos::RetornaTributacao(c, QStringLiteral("XX")), QString());
}

// A reading goes from the controller's queue to the spool and only then to the database. The test
// cuts the path at the database, then lets a second spool object finish the work.
TEST_F(PostosTest, LeituraGravaUmaVezComBancoForaPorTresLeiturasEDepoisDeReiniciar)
{
    ConnectionSettings fora = testkit::databaseSettings();
    fora.port = 1; // nothing listens there: every statement fails as with the server down
    fora.host = QStringLiteral("127.0.0.1");
    fora.unixSocket.clear();
    Connection semBanco(QStringLiteral("fora"));
    semBanco.setSettings(fora);
    abastecer(QStringLiteral("01"), "20");
    abastecer(QStringLiteral("02"), "3.5");
    abastecer(QStringLiteral("01"), "1");
    // Each poll fails on the database, yet the queue ends empty and the spool holds three lines:
    // the readings are kept before the failing statement, and repeated polls do not spool them
    // again.
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(postos::lerAbastecimentos(ctl, semBanco, spool, glb_ip, glb_filial, glb_data), DbError);
    EXPECT_EQ(ctl.fila(), 0);
    EXPECT_EQ(spool.pendentes().size(), 3u);
    EXPECT_TRUE(linhas(QStringLiteral("select id from abastecimento")).isEmpty());

    // The program restarts: a new spool on the same file, and the first poll stores all three.
    postos::Spool depois;
    const auto gravados = postos::lerAbastecimentos(ctl, _dmp().ConnecDmp, depois, glb_ip, glb_filial, glb_data);
    ASSERT_EQ(gravados.size(), 3u);
    EXPECT_EQ(gravados[0].descricao, QStringLiteral("GASOLINA COMUM"));
    // The value is 20 x 5.899 = 117.98 exactly.
    EXPECT_EQ(gravados[0].valor, C("117.98"));
    EXPECT_EQ(gravados[1].canal, QStringLiteral("02"));
    EXPECT_TRUE(depois.pendentes().empty());
    // With queue and spool both empty, another poll must add nothing to the three rows checked
    // next.
    postos::lerAbastecimentos(ctl, _dmp().ConnecDmp, depois, glb_ip, glb_filial, glb_data);
    // Values are cut to cents, not rounded: 3.5 x 4.999 = 17.4965 gives 17.49, and 1 x 5.899 gives
    // 5.89. The ids follow the order of fuelling.
    EXPECT_EQ(linhas(QStringLiteral("select canal, registro, totallitros, totaldinheiro from abastecimento order by id")),
              (QStringList{QStringLiteral("01 1 20.000 117.98"), QStringLiteral("02 2 3.500 17.49"),
                           QStringLiteral("01 3 1.000 5.89")}));
    // Storing also makes the LMC day of each fuel. The two gasoline fuellings share one day, hence
    // two rows for three fuellings.
    EXPECT_EQ(linhas(QStringLiteral("select codigoproduto, data from lmccontrole order by codigoproduto")),
              (QStringList{QStringLiteral("D1 2026-12-15"), QStringLiteral("G1 2026-12-15")}));

    // A fuelling stored whose spool line was not yet dropped (stopped between the two) is stored once.
    spool.acrescentar(registro("01", 1, "20", "5.899", "117.98").r, glb_data);
    // The spooled line repeats the channel, register, litres and values of the first stored row,
    // so the count must stay at 3.
    postos::gravarPendentes(_dmp().ConnecDmp, spool, glb_ip, glb_filial, glb_data);
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from abastecimento")), QStringList{QStringLiteral("3")});
}

TEST_F(PostosTest, DataIlegivelGravaComADataDaLeituraEFicaNoLog)
{
    Abastecimento a = registro("01", 9, "1", "5.899", "5.89");
    a.r.data = QStringLiteral("31/02/2026");
    // Only a.r goes into the spool, so the valid date in a.data cannot help. 31 February cannot be
    // parsed, and the date given here, 14/12, is the one stored.
    spool.acrescentar(a.r, QDate(2026, 12, 14));
    postos::gravarPendentes(_dmp().ConnecDmp, spool, glb_ip, glb_filial, glb_data);
    EXPECT_EQ(linhas(QStringLiteral("select data from abastecimento")), QStringList{QStringLiteral("2026-12-14")});
    QFile log(spool.arquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral("canal 01, registro 9: data \"31/02/2026\" ilegível, gravado com 14/12/2026")));
}

TEST_F(PostosTest, DuasEstacoesAoMesmoTempoFicamComUmDiaEUmAbastecimento)
{
    const Abastecimento a = registro("01", 5, "10", "5.899", "58.99");
    // Both vectors have their final size before the threads start and each worker writes only its
    // own element, so they need no lock.
    std::vector<int> ids(4), dias(4);
    const auto r = testkit::aoMesmoTempo(4, [&](int i, Connection& c) {
        dias[std::size_t(i)] = postos::VerificaLMC(c, QStringLiteral("G1"), QDate(2026, 12, 16));
        ids[std::size_t(i)] = postos::InsertAbastecimento(c, a, glb_ip, glb_filial);
    });
    // Losing the race must not surface as an error: all four workers have to succeed and get the
    // same ids, not just leave one row behind.
    for (const auto& d : r)
        ASSERT_TRUE(d.ok) << qPrintable(testkit::descrever(r));
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from lmccontrole where data='2026-12-16'")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from abastecimento")), QStringList{QStringLiteral("1")});
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(ids[std::size_t(i)], ids[0]);
        EXPECT_EQ(dias[std::size_t(i)], dias[0]);
    }
    // Two workstations selling at once the same fuelling: one sale marks it, the other is refused.
    postos::SelecionaAbastecimento(testkit::db(), ids[0], glb_ip, glb_filial);
    const auto v = testkit::aoMesmoTempo(2, [&](int i, Connection& c) {
        postos::UpdateAbastecimento(c, {ids[0]}, 100 + i, QStringLiteral("S"), QStringLiteral("ANA"));
    });
    // The results must differ, so exactly one sale went through. Two successes would fail here,
    // and so would two refusals.
    EXPECT_NE(v[0].ok, v[1].ok) << qPrintable(testkit::descrever(v));
}

} // namespace postostest
