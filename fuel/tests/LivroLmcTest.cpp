// The printed book's data: the terms' parameters, the sheets' records and slots in date order, the
// month's running value, and the refusals (restrictions of any fuel, days never saved, a day that
// does not fit its sheet).
#include "LmcTestBase.h"

#include "fuel/LivroLmc.h"

namespace postostest {

using namespace postos;

// Helpers shared by the book's tests: one builds the request, two unpack the
// either-book-or-refusal result, and one makes a small day that passes the restrictions.
class LivroLmcTest : public LmcTest {
protected:
    // Always asks for the gasoline of branch 00001 as book 7, so tests vary only the period and
    // the number of the first sheet.
    PedidoLivro pedido(const QDate& de, const QDate& ate, int folha = 1) const
    {
        PedidoLivro p;
        p.codigoProduto = QStringLiteral("G1");
        p.de = de;
        p.ate = ate;
        p.numeroLivro = QStringLiteral("7");
        p.folhaInicial = folha;
        p.filial = QStringLiteral("00001");
        return p;
    }
    // A refusal is recorded as a failure with its message, and an empty book is returned so that
    // the test goes on. Callers must therefore assert the number of sheets before indexing them.
    static LivroLmc livro(const std::variant<LivroLmc, RecusaLivro>& v)
    {
        if (const auto* r = std::get_if<RecusaLivro>(&v))
            ADD_FAILURE() << qPrintable(r->mensagem);
        return std::holds_alternative<LivroLmc>(v) ? std::get<LivroLmc>(v) : LivroLmc{};
    }
    // A book that was accepted comes back as a marker text, so one comparison covers both outcomes
    // and a failed one prints which of them happened.
    static QString recusa(const std::variant<LivroLmc, RecusaLivro>& v)
    {
        return std::holds_alternative<RecusaLivro>(v) ? std::get<RecusaLivro>(v).mensagem : QStringLiteral("(impresso)");
    }
    // A day of the gasoline with one tank line and one nozzle line, saved with the price.
    void diaSimples(const QDate& data, const char* vendas, const char* preco = "5.899")
    {
        Connection& c = testkit::db();
        // VerificaLMC gives the id of the day, making the day if it does not exist yet.
        const DiaLmc dia{VerificaLMC(c, QStringLiteral("G1"), data), QStringLiteral("G1")};
        incluirTanqueLmc(c, dia, {1, C("5000"), C("4000")});
        // The sales are given directly and the three readings stay at zero, so the day's volume is
        // exactly the argument.
        incluirVendaLmc(c, dia, {1, bicoDoCanal("01"), C("0"), C("0"), C("0"), C(vendas)});
        // Saving comes last because it judges the day by its lines: saved before them, the day
        // would be left with restrictions.
        salvarFolhaLMC(c, dia.id, C(preco));
    }
};

TEST_F(LivroLmcTest, FolhasECamposDosTermos)
{
    Connection& c = testkit::db();
    // Saved out of date order: the book follows the dates.
    diaSimples(QDate(2026, 12, 16), "100");
    const DiaLmc dia = diaExemplo(QDate(2026, 12, 15));
    salvarFolhaLMC(c, dia.id, C("5.899"));
    // Two days and two terms make four pages. Starting at 50, the last is 50 + 4 - 1 = 53.
    const LivroLmc l = livro(montarLivroLMC(c, pedido(QDate(2026, 12, 1), QDate(2026, 12, 31), 50)));
    EXPECT_EQ(l.numeracao.paginas, 4);
    EXPECT_EQ(l.numeracao.ultima, 53);
    ASSERT_EQ(l.folhas.size(), 2u);

    const RegistroFolha& f = l.folhas[0];
    // Every slot has its keys even when unused: 14 fields for the day, 2 for each of 5 tanks, 4
    // for each of 3 receipts and 6 for each of 8 nozzles, 84 in all.
    EXPECT_EQ(f.size(), 14 + 2 * SlotsTanques + 4 * SlotsRecebidos + 6 * SlotsBicos);
    const QStringList campos{QStringLiteral("folhaNR"),          QStringLiteral("acumuladomes"),     QStringLiteral("produto"),
                             QStringLiteral("data"),             QStringLiteral("estoqueAbertura"),  QStringLiteral("fctotal"),
                             QStringLiteral("volumerecebido"),   QStringLiteral("volumedisponivel"), QStringLiteral("valorbomba"),
                             QStringLiteral("vendascalc"),       QStringLiteral("vendasdia"),        QStringLiteral("estoqueescritural"),
                             QStringLiteral("estoquefechamento"), QStringLiteral("perdassobras")};
    QStringList valores;
    for (const QString& k : campos)
        valores << f.value(k);
    // Sheet 51 follows the opening term on 50. Opening stock 5000 + 3000 = 8000, plus 2000
    // received = 10000, less 2980 sold = 7020 by the book. The tanks measured 4100 + 2890 = 6990,
    // so the difference is -30. The value is 2980 x 5.899 = 17579.02.
    EXPECT_EQ(valores, (QStringList{QStringLiteral("51"), QStringLiteral("R$ 17.579,02"), QStringLiteral("GASOLINA COMUM"),
                                    QStringLiteral("15/12/2026"), QStringLiteral("8000"), QStringLiteral("6990"),
                                    QStringLiteral("2000"), QStringLiteral("10000"), QStringLiteral("R$ 5,899"),
                                    QStringLiteral("R$ 17.579,02"), QStringLiteral("2980"), QStringLiteral("7020"),
                                    QStringLiteral("6990"), QStringLiteral("-30")}));
    // Slots: tanks by number, the receipt, the nozzles by number; the rest empty.
    EXPECT_EQ((QStringList{f[QStringLiteral("abertura1")], f[QStringLiteral("fctanque1")], f[QStringLiteral("abertura2")],
                           f[QStringLiteral("fctanque2")], f[QStringLiteral("abertura3")], f[QStringLiteral("fctanque5")]}),
              (QStringList{QStringLiteral("5000"), QStringLiteral("4100"), QStringLiteral("3000"), QStringLiteral("2890"),
                           QString(), QString()}));
    EXPECT_EQ((QStringList{f[QStringLiteral("nf1nr")], f[QStringLiteral("nf1data")], f[QStringLiteral("nf1tanque")],
                           f[QStringLiteral("nf1volume")], f[QStringLiteral("nf2nr")], f[QStringLiteral("nf3volume")]}),
              (QStringList{QStringLiteral("000123"), QStringLiteral("15/12/2026"), QStringLiteral("1"), QStringLiteral("2000"),
                           QString(), QString()}));
    QStringList bico2;
    for (const char* k : {"vv2tanque", "vv2bico", "vv2fechamento", "vv2abertura", "vv2afericoes", "vv2vendasbico", "vv3bico", "vv8vendasbico"})
        bico2 << f.value(QLatin1String(k));
    // The second slot is filled by nozzle 03's line, with its tank and readings. Slots 3 and 8
    // exist but are blank, since the day has only two nozzles.
    EXPECT_EQ(bico2, (QStringList{QStringLiteral("3"), QString::number(bicoDoCanal("03")), QStringLiteral("6500"),
                                  QStringLiteral("6000"), QStringLiteral("0"), QStringLiteral("500"), QString(), QString()}));
    EXPECT_EQ(f[QStringLiteral("vv1vendasbico")], QStringLiteral("2480"));
    EXPECT_EQ(f[QStringLiteral("vv1afericoes")], QStringLiteral("20"));
    // The second day: next sheet, the running value adds the rounded values (100 x 5.899 = 589.90).
    EXPECT_EQ(l.folhas[1][QStringLiteral("folhaNR")], QStringLiteral("52"));
    EXPECT_EQ(l.folhas[1][QStringLiteral("data")], QStringLiteral("16/12/2026"));
    EXPECT_EQ(l.folhas[1][QStringLiteral("acumuladomes")], QStringLiteral("R$ 18.168,92"));

    // The terms.
    const ParametrosTermo a = l.abertura();
    const ParametrosTermo e = l.encerramento();
    EXPECT_EQ(a[QStringLiteral("tipo")], QStringLiteral("TERMO DE ABERTURA"));
    // The two terms differ in their title and in the page they carry: the first number of the book
    // for the opening, the last for the closing.
    EXPECT_EQ(a[QStringLiteral("paginaX")], QStringLiteral("50"));
    EXPECT_EQ(e[QStringLiteral("tipo")], QStringLiteral("TERMO DE ENCERRAMENTO"));
    EXPECT_EQ(e[QStringLiteral("paginaX")], QStringLiteral("53"));
    // The number of sheets appears in figures and in words, and it counts the terms too: 50 to 53
    // is four.
    EXPECT_EQ(a[QStringLiteral("textoAbertura")],
              QStringLiteral("Contém este litro 4 (quatro) folhas numeradas eletrônicamente do nº 50 ao 53 e serviu para o "
                             "lançamento das operações do estabelecimento abaixo identificado: "));
    // The fields are joined as key=value so that a single comparison shows all of them when one is
    // wrong.
    QStringList termo;
    for (const char* k : {"nrOrdemLivro", "nome", "endereco", "bairro", "cep", "cidade", "estado", "inscricaoEstadual", "cnpj",
                          "inscricaoMunicipal", "distribuidora", "captanque", "nrRegistro", "local", "nomeProprietario",
                          "cpfProprietario", "nomeContador", "crcContador"})
        termo << QLatin1String(k) + QLatin1Char('=') + a.value(QLatin1String(k));
    // The owner's name and number repeat those of the station here, and the fuel's name is padded
    // with spaces before the capacity.
    EXPECT_EQ(termo.join(QLatin1Char('|')),
              QStringLiteral("nrOrdemLivro=7|nome=AUTO POSTO BOA VIAGEM LTDA|endereco=AV. BRASIL 100|bairro=CENTRO|"
                             "cep=01001-000|cidade=SAO PAULO|estado=SP|inscricaoEstadual=110042490114|"
                             "cnpj=11.222.333/0001-81|inscricaoMunicipal=1234567|distribuidora=|"
                             "captanque=GASOLINA COMUM     15000|nrRegistro=|local=SAO PAULO|"
                             "nomeProprietario=AUTO POSTO BOA VIAGEM LTDA|cpfProprietario=11.222.333/0001-81|"
                             "nomeContador=JOAO CONTADOR|crcContador=SP123456"));
}

TEST_F(LivroLmcTest, PeriodoSemDiasTemSoOsTermosEOValorDoMesRecomecaNoMesSeguinte)
{
    Connection& c = testkit::db();
    // A period without days is not refused. The book then has no sheets, only the two terms,
    // numbered 1 and 2 from the default first sheet.
    const LivroLmc vazio = livro(montarLivroLMC(c, pedido(QDate(2027, 1, 1), QDate(2027, 1, 31))));
    EXPECT_TRUE(vazio.folhas.empty());
    EXPECT_EQ(vazio.numeracao.paginas, 2);
    EXPECT_EQ(vazio.encerramento()[QStringLiteral("paginaX")], QStringLiteral("2"));
    // With no day in the period the capacity stays blank after the padded fuel name.
    EXPECT_EQ(vazio.termo[QStringLiteral("captanque")], QStringLiteral("GASOLINA COMUM     "));

    diaSimples(QDate(2026, 11, 30), "10");
    diaSimples(QDate(2026, 12, 1), "20");
    diaSimples(QDate(2026, 12, 2), "1");
    const LivroLmc l = livro(montarLivroLMC(c, pedido(QDate(2026, 11, 1), QDate(2026, 12, 31))));
    ASSERT_EQ(l.folhas.size(), 3u);
    // November closes at 10 x 5.899 = 58.99 and December starts again from zero with 20 x 5.899 =
    // 117.98. The next day's 5.899 is rounded to 5.90 before it is added, giving 123.88.
    EXPECT_EQ(l.folhas[0][QStringLiteral("acumuladomes")], QStringLiteral("R$ 58,99"));
    EXPECT_EQ(l.folhas[1][QStringLiteral("acumuladomes")], QStringLiteral("R$ 117,98"));
    EXPECT_EQ(l.folhas[2][QStringLiteral("acumuladomes")], QStringLiteral("R$ 123,88"));
}

TEST_F(LivroLmcTest, RecusasDoLivro)
{
    Connection& c = testkit::db();
    diaSimples(QDate(2026, 12, 1), "10");
    // A day of another fuel with restrictions in the period blocks the book of this one.
    const int diesel = VerificaLMC(c, QStringLiteral("D1"), QDate(2026, 12, 10));
    // The diesel day is saved without any tank line, which is what leaves it with restrictions.
    salvarFolhaLMC(c, diesel, C("4.999"));
    EXPECT_EQ(recusa(montarLivroLMC(c, pedido(QDate(2026, 12, 1), QDate(2026, 12, 31)))), mensagemRestricoes());
    EXPECT_EQ(mensagemRestricoes(),
              QStringLiteral("Existem movimentações com restrições no período selecionado!\n\rFavor corrigir!"));
    // Outside the period it does not.
    EXPECT_EQ(recusa(montarLivroLMC(c, pedido(QDate(2026, 12, 1), QDate(2026, 12, 9)))), QStringLiteral("(impresso)"));
    // A day never saved counts as restricted.
    VerificaLMC(c, QStringLiteral("G1"), QDate(2026, 12, 5));
    EXPECT_EQ(recusa(montarLivroLMC(c, pedido(QDate(2026, 12, 1), QDate(2026, 12, 9)))), mensagemRestricoes());
    // Both restricted days must go before the size checks, otherwise the restrictions message
    // would come back in place of the ones expected below.
    c.exec(QStringLiteral("delete from lmccontrole where data in ('2026-12-05', '2026-12-10')"));

    // A day with more lines than its sheet holds stops the book, naming the day.
    const DiaLmc dia{VerificaLMC(c, QStringLiteral("G1"), QDate(2026, 12, 3)), QStringLiteral("G1")};
    // Six tanks is one more than the sheet holds. The lines are otherwise complete, so saving
    // leaves no restriction to hide the refusal by size.
    for (int t = 1; t <= 6; ++t)
        incluirTanqueLmc(c, dia, {t, C("1"), C("1")});
    salvarFolhaLMC(c, dia.id, C("5.899"));
    EXPECT_EQ(recusa(montarLivroLMC(c, pedido(QDate(2026, 12, 1), QDate(2026, 12, 31)))),
              QStringLiteral("A folha do dia 03/12/2026 não cabe no formulário do LMC: 6 tanques (no máximo 5).\n\r"
                             "Corrija os lançamentos do dia antes de imprimir."));
    // Back to five tanks, which fit, so the next refusal can only come from the receipts.
    c.exec(QStringLiteral("delete from lmctanque where lmcid=%1 and tanque=6").arg(dia.id));
    // These lines go in after the day was saved and it is not saved again, yet the book counts
    // them: the size is judged from the lines at the time of printing.
    for (int i = 0; i < 4; ++i)
        incluirRecebidoLmc(c, dia, {QString::number(i), QDate(2026, 12, 3), 1, C("1")});
    EXPECT_EQ(recusa(montarLivroLMC(c, pedido(QDate(2026, 12, 1), QDate(2026, 12, 31)))),
              QStringLiteral("A folha do dia 03/12/2026 não cabe no formulário do LMC: 4 recebimentos (no máximo 3).\n\r"
                             "Corrija os lançamentos do dia antes de imprimir."));
    c.exec(QStringLiteral("delete from lmcrecebido"));
    // Two lines of one nozzle take one slot; nine nozzles do not fit.
    for (int b = 1; b <= 9; ++b)
        incluirVendaLmc(c, dia, {1, b, C("1"), C("0"), C("0"), C("1")});
    // Makes ten lines for nine nozzles. The message must say 9, because nozzles are counted and
    // not lines.
    incluirVendaLmc(c, dia, {1, 9, C("1"), C("0"), C("0"), C("1")});
    EXPECT_EQ(recusa(montarLivroLMC(c, pedido(QDate(2026, 12, 1), QDate(2026, 12, 31)))),
              QStringLiteral("A folha do dia 03/12/2026 não cabe no formulário do LMC: 9 bicos (no máximo 8).\n\r"
                             "Corrija os lançamentos do dia antes de imprimir."));
    // Without nozzle 1, nozzles 2 to 9 remain and fill the eight slots exactly.
    c.exec(QStringLiteral("delete from lmcvendas where lmcid=%1 and bico=1").arg(dia.id));
    const LivroLmc l = livro(montarLivroLMC(c, pedido(QDate(2026, 12, 1), QDate(2026, 12, 31))));
    ASSERT_EQ(l.folhas.size(), 2u);
    // The sheets are those of 1 and 3 December, so index 1 is the crowded day. Its last slot is
    // nozzle 9, whose two lines of 1 litre are added into one value of 2.
    EXPECT_EQ(l.folhas[1][QStringLiteral("vv8bico")], QStringLiteral("9"));
    EXPECT_EQ(l.folhas[1][QStringLiteral("vv8vendasbico")], QStringLiteral("2"));
}

} // namespace postostest
