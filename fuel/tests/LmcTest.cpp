// The LMC fuel book's arithmetic and rows: the sheet's items, its restrictions, the save of a day, the
// book's numbering, words and records, its refusals, and two workstations at once.
#include "LmcTestBase.h"

#include "fuel/LeiturasLmc.h"
#include "fuel/LivroLmc.h"
#include "fuel/NumeroExtenso.h"
#include "platform/testkit/Concorrencia.h"

namespace postostest {

using namespace postos;

// Each row gives calcularFolhaLMC tank, receipt and nozzle lines plus a pump price, then checks
// the eight items it returns. The function is called on plain structures with no database, so a
// failure here is in the arithmetic and not in a query.
TEST(FolhaLmcTest, ItensDaFolhaParaAsLinhasDadas)
{
    struct Caso {
        const char* nome;
        std::vector<LinhaTanqueLmc> tanques;
        std::vector<RecebimentoLmc> recebidos;
        std::vector<VendaBicoLmc> vendas;
        const char* preco;
        // 3.1, 4.3, 4.4, 5.7, 6, 7, 8, 10.1
        std::array<const char*, 8> esperado;
    };
    // The first row traced: openings 5000 + 3000 = 8000, plus 2000 received = 10000 available,
    // less sales of 2480 + 500 = 2980 leaves a book stock of 7020. The measured closing is 4100 +
    // 2890 = 6990, so item 8 is 6990 - 7020 = -30: a loss is negative, a gain positive. The value
    // is 2980 x 5.899 = 17579.02. Two later rows have totalisers of zero with a sale of 3.333 or
    // 0.5, which shows that item 5.7 sums the sale held in each line and does not recompute it
    // from the readings.
    const std::vector<Caso> casos = {
        {"o dia do exemplo",
         {{1, C("5000"), C("4100")}, {3, C("3000"), C("2890")}},
         {{QStringLiteral("1"), {}, 1, C("2000")}},
         {{1, 1, C("10500"), C("8000"), C("20"), vendasNoBico(C("10500"), C("8000"), C("20"))},
          {3, 2, C("6500"), C("6000"), C("0"), vendasNoBico(C("6500"), C("6000"), C("0"))}},
         "5.899",
         {"8000", "2000", "10000", "2980", "7020", "6990", "-30", "17579.02"}},
        {"sem linhas", {}, {}, {}, "0", {"0", "0", "0", "0", "0", "0", "0", "0.00"}},
        {"volumes com quatro casas e o valor arredondado ao centavo",
         {{1, C("100.1234"), C("90.0001")}},
         {},
         {{1, 1, C("0"), C("0"), C("0"), C("3.333")}},
         "5.899",
         {"100.1234", "0", "100.1234", "3.333", "96.7904", "90.0001", "-6.7903", "19.66"}},
        {"meio centavo sobe", {}, {}, {{1, 1, C("0"), C("0"), C("0"), C("0.5")}}, "0.01",
         {"0", "0", "0", "0.5", "-0.5", "0", "0.5", "0.01"}},
    };
    for (const Caso& c : casos) {
        const TotaisFolhaLmc t = calcularFolhaLMC(c.tanques, c.recebidos, c.vendas, C(c.preco));
        // The order here has to match the order of the expected array, since the two lists are
        // compared position by position. Volumes are written without trailing zeros, while the
        // value is written with two places, hence "0" beside "0.00" in the empty row.
        const QStringList obtido{textoVolume(t.estoqueAbertura), textoVolume(t.totalRecebido), textoVolume(t.volumeDisponivel),
                                 textoVolume(t.vendasDia),       textoVolume(t.estoqueEscritural), textoVolume(t.estoqueFechamento),
                                 textoVolume(t.perdasSobras),    t.valorVendas.toString(2)};
        QStringList esperado;
        for (const char* e : c.esperado)
            esperado << QString::fromLatin1(e);
        EXPECT_EQ(obtido, esperado) << c.nome;
    }
    // Closing less opening less calibrations: 10500 - 8000 - 20 = 2480. Calibration litres pass
    // through the totaliser but do not count as sold.
    EXPECT_EQ(vendasNoBico(C("10500"), C("8000"), C("20")), C("2480"));
}

// An item counts as missing when its value is zero. Each missing item adds its name and a trailing
// comma and space, in the fixed order opening, closing, price.
TEST(FolhaLmcTest, RestricoesDeCadaItemQueFalta)
{
    struct Caso {
        const char* antes;
        const char *abertura, *fechamento, *preco;
        QString esperado;
    };
    // The first argument is text already gathered, and missing items are appended to it. When
    // nothing is missing it is dropped, not extended: "Falta: " with 1, 1, 1 gives just "Sem
    // restrições."
    const std::vector<Caso> casos = {
        {"", "0", "0", "0", QStringLiteral("Estoque de Abertura, Estoque de Fechamento, Preço na bomba, ")},
        {"", "0", "1", "1", QStringLiteral("Estoque de Abertura, ")},
        {"", "1", "0", "1", QStringLiteral("Estoque de Fechamento, ")},
        {"", "1", "1", "0", QStringLiteral("Preço na bomba, ")},
        {"", "8000", "6990", "5.899", QStringLiteral("Sem restrições.")},
        {"Falta: ", "1", "0", "0", QStringLiteral("Falta: Estoque de Fechamento, Preço na bomba, ")},
        {"Falta: ", "1", "1", "1", QStringLiteral("Sem restrições.")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(restricoesLMC(QString::fromUtf8(c.antes), C(c.abertura), C(c.fechamento), C(c.preco)), c.esperado)
            << c.abertura << " " << c.fechamento << " " << c.preco;
}

TEST(FolhaLmcTest, NumeroPorExtenso)
{
    // The rows around one thousand fix the joining word: a remainder of 1 or 100 is joined with
    // "e", while 250 and 999 follow a comma. Exactly 100 is "cem" but 115 starts with "cento".
    // Outside 0 to 999999 the result is an empty string, so a caller gets no words and no error.
    const std::vector<std::pair<int, const char*>> casos = {
        {0, "zero"},
        {1, "um"},
        {20, "vinte"},
        {25, "vinte e cinco"},
        {100, "cem"},
        {115, "cento e quinze"},
        {200, "duzentos"},
        {367, "trezentos e sessenta e sete"},
        {1001, "um mil e um"},
        {1100, "um mil e cem"},
        {1250, "um mil, duzentos e cinquenta"},
        {2000, "dois mil"},
        {100000, "cem mil"},
        {999999, "novecentos e noventa e nove mil, novecentos e noventa e nove"},
        {1000000, ""},
        {-1, ""},
    };
    for (const auto& [n, texto] : casos)
        EXPECT_EQ(NumeroExtenso(n), QString::fromUtf8(texto)) << n;
}

TEST(FolhaLmcTest, NumeracaoETextoDeAbertura)
{
    struct Caso {
        int dias, folha, n, f, l;
    };
    // The book has two sheets more than its days, and the last number is first + sheets - 1. For
    // 30 days starting at sheet 50 that is 32 sheets, ending at 50 + 32 - 1 = 81. A book of zero
    // days still has two sheets.
    for (const Caso& c : std::vector<Caso>{{0, 1, 2, 1, 2}, {31, 1, 33, 1, 33}, {30, 50, 32, 50, 81}, {365, 1, 367, 1, 367}}) {
        const NumeracaoLivro n = numerarLivro(c.dias, c.folha);
        EXPECT_EQ(n.paginas, c.n);
        EXPECT_EQ(n.primeira, c.f);
        EXPECT_EQ(n.ultima, c.l);
    }
    // The sheet count appears both in figures and in words, and the whole sentence is compared, so
    // a change to its wording, accents or closing space fails here.
    EXPECT_EQ(textoAbertura(numerarLivro(30, 50)),
              QStringLiteral("Contém este litro 32 (trinta e dois) folhas numeradas eletrônicamente do nº 50 ao 81 e serviu "
                             "para o lançamento das operações do estabelecimento abaixo identificado: "));
    EXPECT_EQ(textoMoeda(C("17579.02")), QStringLiteral("R$ 17.579,02"));
    // The second argument sets the decimal places. Pump prices need three, as the two places used
    // without it would lose the last digit of 5,899.
    EXPECT_EQ(textoMoeda(C("5.899"), 3), QStringLiteral("R$ 5,899"));
    EXPECT_EQ(textoMoeda(C("0")), QStringLiteral("R$ 0,00"));
}

TEST_F(LmcTest, SalvarGravaOsItensEAsRestricoesDoDia)
{
    Connection& c = testkit::db();
    // A day never saved: every item missing, the restrictions stored.
    const int vazio = VerificaLMC(c, QStringLiteral("D1"), QDate(2026, 12, 15));
    // VerificaRestricoesLMC hands its result back through this string, reading the day by the id
    // that VerificaLMC returned.
    QString texto;
    VerificaRestricoesLMC(c, vazio, texto);
    EXPECT_EQ(texto, QStringLiteral("Estoque de Abertura, Estoque de Fechamento, Preço na bomba, "));
    // Saved without tank lines but with a price: 3.1 and 7 are 0.
    FolhaSalva s = salvarFolhaLMC(c, vazio, C("4.999"));
    EXPECT_EQ(s.restricoes, QStringLiteral("Estoque de Abertura, Estoque de Fechamento, "));
    // The columns come back with four decimal places, so a price of 4.999 reads as 4.9990. The
    // expected rows in these tests have to be written in that form.
    EXPECT_EQ(linhas(QStringLiteral("select estoqueabertura, estoquefechamento, precobomba, restricoes from lmccontrole "
                                    "where codigoproduto='D1'")),
              QStringList{QStringLiteral("0.0000 0.0000 4.9990 Estoque de Abertura, Estoque de Fechamento, ")});

    const DiaLmc dia = diaExemplo();
    s = salvarFolhaLMC(c, dia.id, C("5.899"));
    EXPECT_EQ(s.restricoes, QStringLiteral("Sem restrições."));
    EXPECT_EQ(s.totais.valorVendas, C("17579.02"));
    // The measured closing is stored twice, in estoquefechamento and in fechamentofisico, and both
    // must read 6990 after a save.
    EXPECT_EQ(linhas(QStringLiteral("select estoqueabertura, totalrecebido, volumedisponivel, vendasdia, estoqueescritural, "
                                    "estoquefechamento, perdassobras, fechamentofisico, precobomba, valorvendas, restricoes "
                                    "from lmccontrole where codigoproduto='G1'")),
              QStringList{QStringLiteral("8000.0000 2000.0000 10000.0000 2980.0000 7020.0000 6990.0000 -30.0000 6990.0000 "
                                         "5.8990 17579.0200 Sem restrições.")});

    // A line changed: the items change at the next save only; the price cleared brings a restriction back.
    ASSERT_TRUE(alterarTanqueLmc(c, dia, {3, C("3000.5"), C("2890.25")}));
    EXPECT_EQ(linhas(QStringLiteral("select estoqueabertura from lmccontrole where id=%1").arg(dia.id)),
              QStringList{QStringLiteral("8000.0000")});
    // This save picks up the altered tank 3: opening 5000 + 3000.5 = 8000.5, closing 4100 +
    // 2890.25 = 6990.25, book stock 8000.5 + 2000 - 2980 = 7020.5, so the difference is -30.25.
    // With a price of zero the stored value goes back to zero too.
    s = salvarFolhaLMC(c, dia.id, C("0"));
    EXPECT_EQ(s.restricoes, QStringLiteral("Preço na bomba, "));
    EXPECT_EQ(linhas(QStringLiteral("select estoqueabertura, estoquefechamento, perdassobras, valorvendas from lmccontrole "
                                    "where id=%1").arg(dia.id)),
              QStringList{QStringLiteral("8000.5000 6990.2500 -30.2500 0.0000")});

    // A day that no longer exists is an error, and nothing is written.
    c.exec(QStringLiteral("delete from lmccontrole where id=%1").arg(vazio));
    EXPECT_THROW(salvarFolhaLMC(c, vazio, C("4.999")), DbError);
    // The failed save must also end its transaction, or later statements on this connection would
    // run inside it.
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(LmcTest, ListasDeCombustiveisTanquesEBicosEOEncerranteProposto)
{
    Connection& c = testkit::db();
    EXPECT_EQ(itensCombustiveis(c), (QStringList{QStringLiteral("D1 - OLEO DIESEL"), QStringLiteral("G1 - GASOLINA COMUM")}));
    EXPECT_EQ(codigoDoItem(QStringLiteral("G1 - GASOLINA COMUM")), QStringLiteral("G1"));
    // A bare code with no description is accepted and returned as it is, so the caller need not
    // know which form it holds.
    EXPECT_EQ(codigoDoItem(QStringLiteral("G1")), QStringLiteral("G1"));
    // Tank items join number and name with a plain dash, while fuel and nozzle items put spaces
    // around it.
    EXPECT_EQ(itensTanquesDoCombustivel(c, QStringLiteral("G1")),
              (QStringList{QStringLiteral("1-GASOLINA COMUM"), QStringLiteral("3-GASOLINA COMUM")}));
    // Fuellings are recorded by channel, but the book's lines name a nozzle by its inc value,
    // which is looked up here because the fixture does not set it.
    const int b1 = bicoDoCanal("01");
    EXPECT_EQ(itensBicosDoTanque(c, QStringLiteral("G1"), 1), QStringList{QStringLiteral("%1 - GASOLINA COMUM").arg(b1)});
    // Tank 1 holds gasoline, so asking for diesel nozzles on it gives an empty list: fuel and tank
    // must both match.
    EXPECT_TRUE(itensBicosDoTanque(c, QStringLiteral("D1"), 1).isEmpty());
    EXPECT_EQ(numeroDoItem(QStringLiteral("%1 - GASOLINA COMUM").arg(b1)), b1);

    // The highest totaliser of the nozzle's fuellings of that day; 0 for a nozzle without any.
    c.exec(QStringLiteral("insert into abastecimento (canal, registro, data, hora, encerrante) values "
                          "('01', 1, '2026-12-15', '08:00', 10480.125), ('01', 2, '2026-12-15', '09:00', 10500.5), "
                          "('01', 3, '2026-12-16', '08:00', 10900), ('02', 4, '2026-12-15', '08:00', 777)"));
    // The 10900 reading is higher but belongs to the 16th, and 777 is from channel 02, so 10500.5
    // is the answer.
    EXPECT_EQ(maiorEncerrante(c, b1, QDate(2026, 12, 15)), C("10500.5"));
    EXPECT_EQ(maiorEncerrante(c, bicoDoCanal("03"), QDate(2026, 12, 15)), C("0"));
}

TEST_F(LmcTest, FolhaAbertaTrazAsLeiturasDosAbastecimentosEOPrecoDoBico)
{
    Connection& c = testkit::db();
    const int b1 = bicoDoCanal("01");
    // Nozzle 01 sold 20 and 12.5 litres on the day (totaliser 1000 -> 1032.5), and before it on the
    // 14th; nozzle 03 only on the 14th; the diesel nozzle on the day (another fuel's book).
    c.exec(QStringLiteral("insert into abastecimento (canal, registro, data, hora, totallitros, encerrante) values "
                          "('01', 1, '2026-12-14', '18:00', 30, 1000), ('01', 2, '2026-12-15', '08:00', 20, 1020), "
                          "('01', 3, '2026-12-15', '09:00', 12.5, 1032.5), ('03', 4, '2026-12-14', '08:00', 5, 500), "
                          "('02', 5, '2026-12-15', '08:00', 10, 777)"));
    const int dia = VerificaLMC(c, QStringLiteral("G1"), QDate(2026, 12, 15));
    EXPECT_EQ(completarFolhaLMC(c, dia), C("5.899"));
    const QString sql = QStringLiteral("select tanque, bico, fechamento, abertura, afericoes, vendasbico from lmcvendas order by idlinha");
    // One line is expected, with 1032.5 - 1000 = 32.5 litres. Nozzle 03 gets none, as it sold
    // nothing on the 15th, and channel 02 belongs to another fuel.
    const QStringList esperado{QStringLiteral("1 %1 1032.5000 1000.0000 0.0000 32.5000").arg(b1)};
    EXPECT_EQ(linhas(sql), esperado);
    // Opened again: nothing doubled; the sheet's save reads the line as 5.7.
    completarFolhaLMC(c, dia);
    EXPECT_EQ(linhas(sql), esperado);
    // 32.5 x 5.899 = 191.7175, rounded to 191.72.
    EXPECT_EQ(salvarFolhaLMC(c, dia, C("5.899")).totais.valorVendas, C("191.72"));

    // A later fuelling moves the closing up; the opening and calibrations the operator typed stay.
    c.exec(QStringLiteral("update lmcvendas set abertura = 999, afericoes = 1"));
    c.exec(QStringLiteral("insert into abastecimento (canal, registro, data, hora, totallitros, encerrante) values "
                          "('01', 6, '2026-12-15', '10:00', 7.5, 1040)"));
    completarFolhaLMC(c, dia);
    // The sale is worked out again from the new closing and the typed figures: 1040 - 999 - 1 =
    // 40. Had the opening been refreshed as well, the operator's 999 would have been lost.
    EXPECT_EQ(linhas(sql), QStringList{QStringLiteral("1 %1 1040.0000 999.0000 1.0000 40.0000").arg(b1)});
    // A closing typed above the totaliser is the operator's and stays.
    c.exec(QStringLiteral("update lmcvendas set fechamento = 2000, vendasbico = 1000"));
    completarFolhaLMC(c, dia);
    EXPECT_EQ(linhas(sql), QStringList{QStringLiteral("1 %1 2000.0000 999.0000 1.0000 1000.0000").arg(b1)});

    // A price already on the day is kept; a fuel whose nozzles have none gets zero.
    c.exec(QStringLiteral("update lmccontrole set precobomba = 6.1 where id = :id"), {{QStringLiteral("id"), dia}});
    // The nozzle still sells at 5.899, so getting 6.1 back shows that the day's own price wins
    // over the nozzle's.
    EXPECT_EQ(completarFolhaLMC(c, dia), C("6.1"));
    c.exec(QStringLiteral("update bico set precovenda = 0 where codigoproduto = 'D1'"));
    EXPECT_EQ(completarFolhaLMC(c, VerificaLMC(c, QStringLiteral("D1"), QDate(2026, 12, 13))), C("0"));
    c.exec(QStringLiteral("delete from lmccontrole where id = :id"), {{QStringLiteral("id"), dia}});
    EXPECT_THROW(completarFolhaLMC(c, dia), DbError);
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(LmcTest, DuasEstacoesAbrindoAMesmaFolhaAoMesmoTempoEscrevemUmaLinhaPorBico)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into abastecimento (canal, registro, data, hora, totallitros, encerrante) values "
                          "('01', 1, '2026-12-15', '08:00', 20, 20), ('03', 2, '2026-12-15', '08:00', 5, 505)"));
    const int dia = VerificaLMC(c, QStringLiteral("G1"), QDate(2026, 12, 15));
    // Both callers complete the same empty sheet, each on its own connection. Without protection
    // each could find no line for a nozzle and insert one, doubling the day's sales.
    const auto r = testkit::aoMesmoTempo(2, [&](int, Connection& cx) { completarFolhaLMC(cx, dia); });
    for (const auto& d : r)
        ASSERT_TRUE(d.ok) << qPrintable(testkit::descrever(r));
    // Neither nozzle has an earlier fuelling, so the opening is the totaliser less the litres of
    // the day's fuelling: 20 - 20 = 0 and 505 - 5 = 500.
    EXPECT_EQ(linhas(QStringLiteral("select tanque, fechamento, abertura, vendasbico from lmcvendas order by tanque")),
              (QStringList{QStringLiteral("1 20.0000 0.0000 20.0000"), QStringLiteral("3 505.0000 500.0000 5.0000")}));
}

TEST_F(LmcTest, IncluirDiaExistenteNaoAcrescentaNadaMesmoEmDuasEstacoes)
{
    Connection& c = testkit::db();
    EXPECT_TRUE(incluirDiaLMC(c, QStringLiteral("G1"), QDate(2026, 12, 1)));
    EXPECT_FALSE(incluirDiaLMC(c, QStringLiteral("G1"), QDate(2026, 12, 1)));
    // Integers rather than bools, because std::vector<bool> packs its elements into shared words
    // and two concurrent writers could then overwrite each other's result.
    std::vector<int> incluiu(2);
    const auto r = testkit::aoMesmoTempo(2, [&](int i, Connection& cx) {
        incluiu[std::size_t(i)] = incluirDiaLMC(cx, QStringLiteral("D1"), QDate(2026, 12, 2)) ? 1 : 0;
    });
    for (const auto& d : r)
        ASSERT_TRUE(d.ok) << qPrintable(testkit::descrever(r));
    // Either station may win, so only the sum is checked: one call reports the day as added and
    // the other finds it there.
    EXPECT_EQ(incluiu[0] + incluiu[1], 1);
    EXPECT_EQ(linhas(QStringLiteral("select codigoproduto, data from lmccontrole order by data")),
              (QStringList{QStringLiteral("G1 2026-12-01"), QStringLiteral("D1 2026-12-02")}));
}

TEST_F(LmcTest, DuasEstacoesSalvandoOMesmoDiaAoMesmoTempo)
{
    // The lines are entered once, before the race, so the two saves compute from the same rows and
    // must agree on the result.
    const DiaLmc dia = diaExemplo();
    const auto r = testkit::aoMesmoTempo(2, [&](int, Connection& cx) { salvarFolhaLMC(cx, dia.id, C("5.899")); });
    for (const auto& d : r)
        ASSERT_TRUE(d.ok) << qPrintable(testkit::descrever(r));
    // The query has no filter, so a second row for the day would fail the comparison as well. On
    // failure the message adds the restrictions in hexadecimal, which shows differences in
    // accented bytes that printed text can hide.
    EXPECT_EQ(linhas(QStringLiteral("select vendasdia, valorvendas, restricoes from lmccontrole")),
              QStringList{QStringLiteral("2980.0000 17579.0200 Sem restrições.")})
        << qPrintable(linhas(QStringLiteral("select vendasdia, valorvendas, restricoes, hex(restricoes) from lmccontrole")).join(QLatin1Char('|')));
}

} // namespace postostest
