// The text report frame: each variant's header and footer as text, the empty report, the page
// number on pages 12 and 1000, the accents stripped, the break test and the text placed outside
// the page.
#include "platform/report/MolduraTexto.h"
#include "platform/testkit/Messages.h"

#include <gtest/gtest.h>

namespace {

// The texts carry accents on purpose, so that the expected lines can show them stripped. The fixed
// date and time keep the header the same on each run.
report::Moldura molduraTeste()
{
    report::Moldura m;
    m.fantasia = QStringLiteral("CASA DO CRÉDITO");
    m.titulo = QStringLiteral("RELATÓRIO DE TESTE");
    m.operador = QStringLiteral("ANA");
    m.filial = QStringLiteral("00001");
    m.filtros = {QStringLiteral("Período: 01/12/2026 até 31/12/2026")};
    m.colunas = QStringLiteral("[CÓDIGO][NOME]");
    m.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30));
    m.rodapeTitulo = QStringLiteral("TOLV.net - Enterprise");
    m.rodapeVersao = QStringLiteral("1.0");
    return m;
}

// Renders a report without body text. The line is read between open() and close(), when the header
// is already placed, so it is the first line free for the body.
QStringList paginaVazia(report::VarianteMoldura v, int* linha = nullptr)
{
    report::TextReport r = report::novoRelatorio(molduraTeste(), v);
    r.open();
    if (linha)
        *linha = r.line();
    r.close();
    return r.pageLines(1);
}

} // namespace

TEST(MolduraTexto, VariantesDoCabecalhoEDoRodape)
{
    using V = report::VarianteMoldura;
    // Joined by the frame from rodapeTitulo and rodapeVersao with " - " between them.
    const QString rodape = QStringLiteral("TOLV.net - Enterprise - 1.0");
    struct Caso {
        V v;
        int primeiraLinha;
        std::vector<std::pair<int, QString>> linhas; // 1-based line, exact text
        int linhaDoRodape;                           // 0: no footer
    };
    const std::vector<Caso> casos = {
        {V::Padrao,
         8,
         {{1, QStringLiteral("CASA DO CREDITO")},
          {2, QStringLiteral("RELATORIO DE TESTE").leftJustified(64) + QStringLiteral("Data: 14/12/2026")},
          {3, QStringLiteral("Usuario: ANA Filial:00001").leftJustified(64) + QStringLiteral("Hora:   10:20:30")},
          {4, QStringLiteral("Periodo: 01/12/2026 ate 31/12/2026")},
          {5, QString(80, u'=')},
          {6, QStringLiteral("[CODIGO][NOME]")},
          {7, QString(80, u'=')}},
         64},
        {V::RodapeNoInicio, 8, {{62, QString(80, u'=')}, {1, QStringLiteral("CASA DO CREDITO")}}, 63},
        {V::LinhaOperador,
         8,
         {{1, QStringLiteral("CASA DO CREDITO").leftJustified(63) + QStringLiteral("Data:  14/12/2026")},
          {3, QStringLiteral("Operador:ANA")}},
         64},
        {V::TotaisMensais,
         5,
         {{2, QStringLiteral("RELATORIO DE TESTE").leftJustified(63) + QStringLiteral("Data : 14/12/2026")},
          {3, QStringLiteral("Operador.  : ANA")},
          {4, QString(80, u'=')}},
         0},
        {V::RodapeCurto,
         8,
         {{3, QStringLiteral("Data:  14/12/2026        Hora:   10:20:30")},
          {4, QStringLiteral("Operador:ANA       Filial :00001")}},
         63},
        {V::Producao,
         9,
         {{3, QStringLiteral("Op.:ANA").leftJustified(64) + QStringLiteral("Hora:   10:20:30")},
          {4, QStringLiteral("Filial: 00001")},
          {5, QStringLiteral("Periodo: 01/12/2026 ate 31/12/2026")},
          {6, QString(80, u'=')}},
         64},
        {V::SemEventos, 1, {{1, QString()}}, 0},
        {V::SemEventosComRodape, 1, {{1, QString()}}, 64},
    };
    for (const Caso& k : casos) {
        int linha = 0;
        const QStringList p = paginaVazia(k.v, &linha);
        // The indexes used below reach up to 63, so a page of another size must end the test here.
        ASSERT_EQ(p.size(), 66);
        EXPECT_EQ(linha, k.primeiraLinha) << int(k.v);
        for (const auto& [n, texto] : k.linhas)
            EXPECT_EQ(p[n - 1], texto) << int(k.v) << " linha " << n;
        if (k.linhaDoRodape > 0) {
            EXPECT_EQ(p[k.linhaDoRodape - 2], QString(80, u'=')) << int(k.v);
            // 69 columns plus the 11 characters of "Pagina: 001" fill the 80 columns.
            EXPECT_EQ(p[k.linhaDoRodape - 1], rodape.leftJustified(69) + QStringLiteral("Pagina: 001")) << int(k.v);
        } else {
            EXPECT_TRUE(p[63].isEmpty() && p[62].isEmpty() && p[61].isEmpty()) << int(k.v);
        }
    }
}

TEST(MolduraTexto, PaginasDozeEMilQuebraESaidaDaPagina)
{
    // Collects the messages the report raises, which are counted at the end.
    testkit::Responder r;
    report::TextReport rel = report::novoRelatorio(molduraTeste(), report::VarianteMoldura::Padrao);
    rel.open();
    // The report opens on page 1, so 999 breaks end on page 1000.
    for (int i = 0; i < 999; ++i) {
        rel.setLine(61);
        EXPECT_TRUE(report::quebrarPagina(rel));
        EXPECT_EQ(rel.line(), 8);
    }
    EXPECT_FALSE(report::quebrarPagina(rel, 60));
    rel.setLine(60);
    EXPECT_FALSE(report::quebrarPagina(rel)) << "a linha 60 é a última do corpo";
    rel.print(0, 1, QStringLiteral("fora"));
    rel.print(10, 90, QStringLiteral("fora"));
    rel.close();
    ASSERT_EQ(rel.page(), 1000);
    EXPECT_TRUE(rel.pageLines(12)[63].endsWith(QStringLiteral("Pagina: 012")));
    // Three digits are a minimum width, not a limit: page 12 is padded to 012 and page 1000 keeps
    // its four digits.
    EXPECT_TRUE(rel.pageLines(1000)[63].endsWith(QStringLiteral("Pagina: 1000")));
    EXPECT_TRUE(rel.pageLines(1000)[63].startsWith(QStringLiteral("TOLV.net - Enterprise - 1.0")));
    EXPECT_EQ(r.messages().size(), 1u) << "uma vez por relatório";
    EXPECT_EQ(r.lastText(), QStringLiteral("Posição fora da página (linha 0, coluna 1): o texto não foi impresso."));
}

