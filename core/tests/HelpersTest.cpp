/*
 * Checks the free helper functions with fixed inputs and results: padding and cutting text,
 * replacing and splitting, reading numbers and length-prefixed bytes, counting days, INI files,
 * running programs, resolving hosts and scrambling text with a key. The INI and program tests work
 * in the folder given by paths::home(). The decimal separator is shared by the process, and the
 * date test changes it.
 */
#include "core/tests/Apoio.h"
#include "core/Helpers.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

TEST(Helpers, ReplicarCaractereRepeatsTheCharacter)
{
    EXPECT_EQ(ReplicarCaractere(QLatin1Char('='), 80), QString(80, QLatin1Char('=')));
    EXPECT_EQ(ReplicarCaractere(QLatin1Char('-'), 1), QStringLiteral("-"));
    // A count of zero or less gives an empty text, not an error.
    EXPECT_EQ(ReplicarCaractere(QLatin1Char('='), 0), QString());
    EXPECT_EQ(ReplicarCaractere(QLatin1Char('='), -3), QString());
}

TEST(Helpers, TextoComTamanhoCutsOrFills)
{
    // Eight letters and seven spaces make 15. The filling goes on the right, and a longer text
    // loses its end.
    EXPECT_EQ(TextoComTamanho(QStringLiteral("COBRANCA"), 15, QLatin1Char(' ')), QStringLiteral("COBRANCA       "));
    EXPECT_EQ(TextoComTamanho(QStringLiteral("ABCDEF"), 3, QLatin1Char(' ')), QStringLiteral("ABC"));
    EXPECT_EQ(TextoComTamanho(QStringLiteral("AB"), 2, QLatin1Char('0')), QStringLiteral("AB"));
    EXPECT_EQ(TextoComTamanho(QString(), 3, QLatin1Char('0')), QStringLiteral("000"));
}

TEST(Helpers, TextoAntesDeTakesTheCodeOfAnItem)
{
    // The space before the dash stays, so a caller that needs the bare code has to trim it.
    EXPECT_EQ(TextoAntesDe(QStringLiteral("12 - Loja"), QLatin1Char('-')), QStringLiteral("12 "));
    // Without the separator the whole text comes back.
    EXPECT_EQ(TextoAntesDe(QStringLiteral("sem traço"), QLatin1Char('-')), QStringLiteral("sem traço"));
    EXPECT_EQ(TextoAntesDe(QStringLiteral("-x"), QLatin1Char('-')), QString());
    EXPECT_EQ(TextoAntesDe(QStringLiteral("1234-5"), QLatin1Char('-')), QStringLiteral("1234"));
}

TEST(Helpers, TextoTerminadoEmZeroEndsInAZero)
{
    const QByteArray t = TextoTerminadoEmZero(QStringLiteral("lp -d laser"));
    EXPECT_STREQ(t.constData(), "lp -d laser");
    // Even an empty text gives one readable zero byte.
    EXPECT_EQ(TextoTerminadoEmZero(QString()).constData()[0], '\0');
}

TEST(Helpers, CompletaZerosPadsButNeverCuts)
{
    struct Caso {
        const char* texto;
        int tamanho;
        const char* esperado;
    };
    // Zeros go on the left. A text already at or over the width comes back whole, and a width of
    // zero or less adds nothing.
    const Caso casos[] = {{"123", 6, "000123"}, {"1234567", 5, "1234567"}, {"", 3, "000"},
                          {"12", 0, "12"},      {"12", -4, "12"},          {"12", 2, "12"}};
    for (const auto& c : casos)
        EXPECT_EQ(CompletaZeros(QString::fromUtf8(c.texto), c.tamanho), QString::fromUtf8(c.esperado)) << c.texto;
}

TEST(Helpers, InteiroComZerosPadsOrFillsWithStars)
{
    struct Caso {
        qint64 valor;
        int largura;
        const char* esperado;
    };
    // Unlike CompletaZeros, a number that is too wide becomes a row of stars: 1000 in 3 places
    // gives "***". Zeros go before the sign, so -5 in 4 places gives "00-5".
    const Caso casos[] = {{7, 3, "007"}, {999, 3, "999"}, {1000, 3, "***"}, {0, 2, "00"}, {42, 6, "000042"},
                          {123456, 5, "*****"}, {-5, 4, "00-5"}};
    for (const auto& c : casos)
        EXPECT_EQ(InteiroComZeros(c.valor, c.largura), QString::fromUtf8(c.esperado)) << c.valor;
}

TEST(Helpers, SubstituiTextoScansThePositionsOfTheOriginalText)
{
    struct Caso {
        const char* texto;
        const char* antigo;
        const char* novo;
        int tamanho;
        const char* esperado;
    };
    // The scan makes as many steps as the original has characters, but looks at the text as it
    // changes. In "a-b-c" the five steps meet "a" and then a dash four times, since each
    // replacement puts a new dash at the next position. Each of the four adds one, which makes
    // five dashes, and the scan ends before reaching the second original dash. The last case shows
    // that letter case counts.
    const Caso casos[] = {
        {"{A}{B}", "{", "1", 1, "1A}1B}"},
        {"x tolv, tolv", "tolv", "db", 4, "x db, db"},
        {"a-b-c", "-", "--", 1, "a-----b-c"},
        // Tamanho larger than Antigo: only where the text ends right after Antigo.
        {"ab ab", "ab", "X", 3, "ab X"},
        {"ab", "ab", "X", 3, "X"},
        {"abc", "ab", "X", 3, "abc"},
        {"TOLV tolv", "tolv", "loja", 4, "TOLV loja"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.antigo), QString::fromUtf8(c.novo),
                                 c.tamanho),
                  QString::fromUtf8(c.esperado))
            << c.texto;
}

TEST(Helpers, SepararTextoKeepsEmptyParts)
{
    // There is one part more than there are separators, so a separator at the end leaves an empty
    // last part and an empty text gives one empty part.
    EXPECT_EQ(SepararTexto("a;;b", ';'), QStringList({"a", "", "b"}));
    EXPECT_EQ(SepararTexto("a;b;", ';'), QStringList({"a", "b", ""}));
    EXPECT_EQ(SepararTexto("", ';'), QStringList({""}));
    EXPECT_EQ(SepararTexto("sem separador", ';'), QStringList({"sem separador"}));
}

TEST(Helpers, LerTextoBlobReadsTheLengthPrefix)
{
    // Builds the stored form: a four-byte little-endian length followed by the bytes of the text.
    auto blob = [](qint32 n, const QByteArray& body) {
        QByteArray b(4, '\0');
        qToLittleEndian<qint32>(n, b.data());
        return b + body;
    };
    // The length rules, not the size of the body: 5 takes "NF-e " and leaves the rest.
    EXPECT_EQ(LerTextoBlob(blob(5, "NF-e autorizada")), QString("NF-e "));
    // The body has one byte per character: E3 is "ã", so four bytes give four characters.
    EXPECT_EQ(LerTextoBlob(blob(4, "S\xE3o ")), QString::fromUtf8("São "));
    EXPECT_EQ(LerTextoBlob(blob(0, "abc")), QString());
    // A negative length, or too few bytes to hold the prefix, gives an empty text.
    EXPECT_EQ(LerTextoBlob(blob(-3, "abc")), QString());
    EXPECT_EQ(LerTextoBlob(QByteArray("\x03\x00", 2)), QString());
    EXPECT_EQ(LerTextoBlob(QByteArray()), QString());
}

TEST(Helpers, ContaDiasSemDomingoLeavesOutSundays)
{
    const QDateTime seg(QDate(2026, 12, 7), QTime(0, 0)); // Monday
    // Both ends count: Monday to the next Sunday is seven days, less the Sunday.
    EXPECT_EQ(ContaDiasSemDomingo(seg, seg.addDays(6)), 6);
    const QDateTime sab(QDate(2026, 12, 12), QTime(0, 0)); // Saturday
    EXPECT_EQ(ContaDiasSemDomingo(sab, sab.addDays(2)), 2);
    // An end before the start gives 0, while the same moment twice counts as one day.
    EXPECT_EQ(ContaDiasSemDomingo(seg.addDays(1), seg), 0);
    EXPECT_EQ(ContaDiasSemDomingo(seg, seg), 1);
    // A start at 10:00 and an end at 09:00 of a later day leave out that last day.
    EXPECT_EQ(
        ContaDiasSemDomingo(QDateTime(QDate(2026, 12, 7), QTime(10, 0)), QDateTime(QDate(2026, 12, 9), QTime(9, 0))),
        2);
}

TEST(Helpers, DiferencaDatasInDays)
{
    const QDateTime a(QDate(2026, 12, 13), QTime(0, 0));
    EXPECT_EQ(DiferencaDatas(a, a), QString("0"));
    // The result is the first date minus the second, so an earlier first date gives a negative
    // number.
    EXPECT_EQ(DiferencaDatas(a, a.addDays(30)), QString("-30"));
    EXPECT_EQ(DiferencaDatas(a.addDays(12), a), QString("12"));
    // Part days are written with the separator in force: 12 hours are half a day, "0,5". The value
    // set last stays for whatever runs afterwards.
    setSeparadorDecimal(',');
    EXPECT_EQ(DiferencaDatas(a.addSecs(12 * 3600), a), QString("0,5"));
    setSeparadorDecimal('.');
    EXPECT_EQ(DiferencaDatas(a.addSecs(6 * 3600), a), QString("0.25"));
}

TEST(Helpers, TextoParaValorKeepsDigitsTheRightmostSeparatorAndALeadingSign)
{
    // With ',' as the separator the dots are dropped, giving 1234.56.
    EXPECT_DOUBLE_EQ(TextoParaValor("R$ 1.234,56", ','), 1234.56);
    EXPECT_DOUBLE_EQ(TextoParaValor("-12,5 kg", ','), -12.5);
    // With '.' it is the comma that is dropped, so the same text reads as 1.23456.
    EXPECT_DOUBLE_EQ(TextoParaValor("1.234,56", '.'), 1.23456);
    EXPECT_DOUBLE_EQ(TextoParaValor("", '.'), 0.0);
    // A minus counts only at the start; inside the number it is skipped.
    EXPECT_DOUBLE_EQ(TextoParaValor("12-3", '.'), 123.0);
    EXPECT_DOUBLE_EQ(TextoParaValor("+7", '.'), 7.0);
    // An empty text is 0, but a text with characters and no digit at all throws.
    EXPECT_THROW(TextoParaValor("-", '.'), std::invalid_argument);
    EXPECT_THROW(TextoParaValor("abc.", '.'), std::invalid_argument);
}

TEST(Helpers, EhInteiroFollowsTheIntegerConversion)
{
    struct Caso {
        const char* texto;
        bool esperado;
    };
    // The range is that of a signed 32-bit integer, tested on both sides of each limit. A leading
    // space and the hexadecimal forms "$1F" and "0x1f" are accepted; a trailing space is not.
    const Caso casos[] = {{"42", true},         {" 42", true},         {"42 ", false},         {"-2147483648", true},
                          {"2147483647", true}, {"2147483648", false}, {"-2147483649", false}, {"$1F", true},
                          {"0x1f", true},       {"", false},           {"-", false},           {"12a", false},
                          {"1.5", false},       {"+8", true}};
    for (const auto& c : casos)
        EXPECT_EQ(EhInteiro(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

TEST(Helpers, IniValuesThroughTheInstallationFolder)
{
    EXPECT_EQ(LerIni("c:\\vorudavara\\tolv.net\\nao_existe.ini", "Geral", "Porta"), QString());
    // The Windows path is mapped onto the installation folder, as the read of the raw file below
    // shows.
    GravarIni("c:\\vorudavara\\tolv.net\\config\\leitor.ini", "Leitor", "Porta", "COM3");
    GravarIni("c:\\vorudavara\\tolv.net\\config\\leitor.ini", "Leitor", "Velocidade", "9600");
    // Section and key are found whatever their letter case.
    EXPECT_EQ(LerIni("c:\\vorudavara\\tolv.net\\config\\leitor.ini", "leitor", "porta"), QString("COM3"));
    EXPECT_EQ(LerIni("c:\\vorudavara\\tolv.net\\config\\leitor.ini", "Leitor", "Outra"), QString());
    // Reads the raw bytes, since LerIni would not show the CRLF line ends or the letter case as
    // written.
    const QByteArray bytes = [] {
        QFile f(paths::home() + "/config/leitor.ini");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_EQ(bytes, QByteArray("[Leitor]\r\nPorta=COM3\r\nVelocidade=9600\r\n"));
}

TEST(Helpers, GravarIniReportsARefusedWrite)
{
    // An ordinary file takes the name that the path below uses as a folder.
    QFile blocker(paths::home() + "/bloqueio");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder that is a file cannot hold the INI file.
    EXPECT_ANY_THROW(GravarIni("c:\\vorudavara\\tolv.net\\bloqueio\\x.ini", "A", "B", "C"));
}

TEST(Helpers, ExecutarEAguardarWaitsForTheProgram)
{
    const QString marca = paths::home() + "/executado.txt";
    // True means only that the program was started and waited for, as the next cases show: "false"
    // exits with an error and still gives true, while a path that cannot be started gives false.
    EXPECT_TRUE(ExecutarEAguardar("touch", {marca}));
    EXPECT_TRUE(QFile::exists(marca));       // it had ended when the call returned
    EXPECT_TRUE(ExecutarEAguardar("false")); // the exit code is not examined
    EXPECT_FALSE(ExecutarEAguardar("/nao/existe/programa"));
}

TEST(Helpers, RetornaIPLocalResolvesOrGivesEmpty)
{
    // The .invalid ending is reserved and does not resolve, so the result does not depend on the
    // network.
    EXPECT_EQ(RetornaIPLocal("nome-que-nao-resolve.invalid"), QString());
    EXPECT_EQ(RetornaIPLocal("127.0.0.1"), QString("127.0.0.1"));
    EXPECT_EQ(RetornaIPLocal(QString()), QString());
}

TEST(Helpers, EmbaralhaTextoTwiceGivesTheTextBack)
{
    // The last text has a character outside the 16-bit range, so both halves of its surrogate pair
    // must come back too.
    const QStringList textos = {"", "senha", "Operação çÃõ", "1234567890", QString::fromUtf8("€😀")};
    const QStringList chaves = {"", "k", "chave longa", QString::fromUtf8("ZÚ")};
    for (const auto& t : textos)
        for (const auto& k : chaves)
            EXPECT_EQ(EmbaralhaTexto(EmbaralhaTexto(t, k), k), t);
    // An empty key XORs with zero and changes nothing. In the case below 'a' ^ 'b' is 3, which
    // turns 'A' (65) into 'B' (66).
    EXPECT_EQ(EmbaralhaTexto("abc", ""), QString("abc"));
    // The result is the text XORed with the XOR of all key characters.
    EXPECT_EQ(EmbaralhaTexto("A", "ab"), QString(QChar('A' ^ 'a' ^ 'b')));
}
