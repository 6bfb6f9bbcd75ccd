/*
 * Lays out three text reports on pages of 80 columns by 66 lines. Each function sets the title and
 * the header and footer callbacks before open, writes the body by line and column, and closes the
 * report before returning it. The header callback ends with setLine, which fixes where the body
 * starts on a page. The body has to stop above the lines its footer uses, and each report has its
 * own way of breaking pages: a precomputed split, a check before the row or a check after it.
 */
#include "sales_documents/screens/ImpressaoLicitacao.h"

#include "core/Helpers.h"
#include "core/ValorPorExtenso.h"
#include "sales_documents/Licitacao.h"

#include <QStringList>

namespace documentos::impressao {

namespace {
QString nome(const char* s)
{
    return QString::fromLatin1(s);
}
// The rules are as wide as the 80-column page.
const QString regraIgual = QString(80, QLatin1Char('='));
const QString regraTraco = QString(80, QLatin1Char('-'));
const QString fimImpressao =
    QStringLiteral("final da impressão--------------------------------------------------------------");

QString pagina(int n)
{
    // The number is padded with zeros to three digits, so page 7 reads "Página: 007".
    return QStringLiteral("Página: ") + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// The first six lines of a memo, from column 2.
void memo(report::TextReport& r, int primeira, const QString& texto)
{
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < 6 && i < linhas.size(); ++i)
        r.print(primeira + i, 2, linhas.at(i));
}

QString moeda(Currency v)
{
    return QStringLiteral("R$") + v.format(u"#,##0.00");
}
} // namespace

// Reads the first row. An empty set or a missing column gives empty text, so a report can still be
// printed. The values are listed in the order of the members of Empresa, which the brace
// initialisation depends on.
Empresa empresaDe(const DataSet& f)
{
    const auto c = [&](const char* n) {
        return f.isEmpty() || !f.hasField(nome(n)) ? QString() : f.field(0, nome(n)).asString();
    };
    return {c("fantasia"), c("endereco"), c("bairro"), c("cidade"), c("estado"), c("cep"), c("telefone1"),
            c("telefone2")};
}

report::TextReport proposta(const Empresa& e, const Proposta& p, const DataSet& itens)
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Licitação"));
    r.setAccents(report::TextReport::Accents::Strip);
    // Capturing by value copies e and p, although they are references, so the callback does not
    // depend on the caller's objects once the report is returned.
    r.setHeader([=](report::TextReport& t) {
        t.print(1, 1, e.fantasia, report::Bold | report::Expanded);
        t.print(2, 1, e.endereco + QStringLiteral(" -  ") + e.bairro);
        t.printRight(2, 80, pagina(t.page()));
        t.print(3, 1, e.cidade + QStringLiteral(" -  ") + e.estado + QStringLiteral(" CEP: ") + e.cep);
        t.print(4, 1, QStringLiteral("Telefone: ") + e.telefone1 + QStringLiteral(" Telefone2: ") + e.telefone2);
        t.print(5, 1, QStringLiteral("Licitação  N.º ") + CompletaZeros(QString::number(p.numero), 5), report::Bold);
        t.print(6, 1, QStringLiteral("Operador:") + p.operador + QStringLiteral("Filial: ") + p.filial);
        t.print(7, 1, regraIgual);
        memo(t, 8, p.cabecalho);
        t.print(14, 1, regraIgual);
        t.print(15, 1,
                QStringLiteral("[ITEM][PRODUTO                        ] [ FABRICANTE            ][ QTD.] [ P.UNIT. ] "
                               "[ TOTAL   ]"),
                report::Pitch12);
        t.print(16, 1, regraIgual);
        t.setLine(17);
    });
    r.setFooter([=](report::TextReport& t) {
        t.print(58, 1, regraIgual);
        memo(t, 59, p.rodape);
    });
    r.open();
    const auto paginas = licitacao::paginar(itens);
    const auto totalPagina = [&](report::TextReport& t, int linha, Currency total) {
        t.printValue(linha, 72, QStringLiteral("#,##0.00"), total, report::Bold | report::Condensed);
    };
    for (std::size_t pg = 0; pg < paginas.size(); ++pg) {
        if (pg > 0) {
            // The total and its label share the current line of the page being left, so both are
            // written before newPage moves on.
            totalPagina(r, r.line(), paginas[pg - 1].total);
            r.print(r.line(), 40, QStringLiteral("continua... total da página: "), report::Condensed);
            r.newPage();
        }
        for (int row : paginas[pg].linhas) {
            const auto c = [&](const char* n) { return itens.field(row, nome(n)); };
            const int l = r.line();
            const Currency unit = c("precovenda").asCurrency();
            const Currency total = c("total").asCurrency();
            r.print(l, 2, licitacao::itemPadrao(c("item").asString()), report::Condensed);
            // The product starts at column 6 and the maker at 35, which is 29 normal columns; 40
            // characters rely on the narrower condensed type.
            r.print(l, 6, c("produto").asString().left(40), report::Condensed);
            r.print(l, 35, c("fabricante").asString().left(30), report::Condensed);
            r.printValue(l, 55, QStringLiteral("###,##0.00"), c("quantidade").asCurrency(), report::Condensed);
            r.printValue(l, 63, QStringLiteral("###,##0.00"), unit, report::Condensed);
            r.printValue(l, 74, QStringLiteral("###,##0.00"), total, report::Condensed);
            r.print(l + 1, 6, QStringLiteral("Unitário: (") + ValorPorExtenso(unit) + QLatin1Char(')'),
                    report::Condensed);
            r.print(l + 2, 6, QStringLiteral("Total do ítem: (") + ValorPorExtenso(total) + QLatin1Char(')'),
                    report::Condensed);
            r.print(l + 3, 1, regraTraco, report::Condensed);
            r.setLine(l + 4);
        }
    }
    r.nextLine();
    // The loop writes a total only when it leaves a page, so the last page's is due here. back()
    // relies on paginar having returned at least one page.
    totalPagina(r, r.line(), paginas.back().total);
    r.print(r.line(), 45, QStringLiteral("Total da página: "), report::Condensed);
    r.nextLine();
    r.print(r.line(), 1, fimImpressao);
    r.nextLine();
    // The grand total is the one passed in p, not a sum of the page totals.
    r.print(r.line(), 1, QStringLiteral("Total da licitação: ") + moeda(p.total), report::Bold);
    r.nextLine();
    r.print(r.line(), 1, QLatin1Char('(') + ValorPorExtenso(p.total) + QLatin1Char(')'), report::Condensed);
    r.close();
    return r;
}

// Lists the open proposals, one line each. The date in the header comes from data and the time
// from agora, so the two may belong to different days.
report::TextReport licitacoesAbertas(const Empresa& e, const DataSet& abertas, const QString& operador,
                                     const QString& filial, const QDate& data, const QDateTime& agora)
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Licitações abertas"));
    r.setAccents(report::TextReport::Accents::Strip);
    r.setHeader([=](report::TextReport& t) {
        t.print(1, 1, e.fantasia, report::Bold | report::Expanded);
        t.printRight(1, 80, QStringLiteral("Data:  ") + data.toString(QStringLiteral("dd/MM/yyyy")));
        t.print(2, 1, QStringLiteral("Licitações abertas"), report::Bold);
        t.printRight(2, 80, QStringLiteral("Hora:   ") + agora.toString(QStringLiteral("hh:mm:ss")));
        t.print(3, 1, QStringLiteral("Operador:") + operador + QStringLiteral("Filial: ") + filial);
        t.print(4, 1, regraIgual);
        t.print(5, 1, QStringLiteral("[ NÚMERO][ CLIENTE                                                   ]"));
        t.print(6, 1, regraIgual);
        t.setLine(7);
    });
    r.setFooter([=](report::TextReport& t) {
        t.print(63, 1, regraIgual);
        t.printRight(64, 80, pagina(t.page()));
    });
    r.open();
    for (int i = 0; i < abertas.recordCount(); ++i) {
        if (r.line() > 55) {
            r.print(r.line(), 40, QStringLiteral("continua... "), report::Condensed);
            r.newPage();
        }
        r.print(r.line(), 2, CompletaZeros(abertas.field(i, nome("numero")).asString(), 4));
        r.print(r.line(), 10, abertas.field(i, nome("cliente")).asString());
        r.nextLine();
    }
    r.nextLine();
    r.print(r.line(), 1, fimImpressao);
    r.close();
    return r;
}

report::TextReport resumoDavs(const Empresa& e, const QString& titulo, const DataSet& linhas, const QDate& inicio,
                              const QDate& fim, const QString& operador, const QDate& hoje)
{
    report::TextReport r(80, 66);
    r.setTitle(titulo);
    r.setAccents(report::TextReport::Accents::Strip);
    const auto colunas = [](report::TextReport& t, int l) {
        t.print(l, 1, QStringLiteral("[ Numero    ]"), report::Condensed);
        t.print(l, 12, QStringLiteral("[ Cliente                ]"), report::Condensed);
        t.print(l, 39, QStringLiteral("[Valor   ]"), report::Condensed);
        t.print(l, 52, QStringLiteral("[Desconto]"), report::Condensed);
        t.print(l, 65, QStringLiteral("[Vendedor]"), report::Condensed);
        t.print(l + 1, 1, regraTraco);
        t.setLine(l + 2);
    };
    r.setHeader([=](report::TextReport& t) {
        t.print(1, 1, e.fantasia, report::Expanded);
        t.print(2, 1, titulo, report::Bold);
        t.printRight(2, 80, QStringLiteral("Data : ") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
        t.print(3, 1,
                QStringLiteral("Período: ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ") +
                    fim.toString(QStringLiteral("dd/MM/yyyy")),
                report::Pitch12);
        t.printRight(3, 80, QStringLiteral("Emitido por : ") + operador);
        t.print(4, 1, regraIgual);
        colunas(t, 5);
    });
    r.setFooter([=](report::TextReport& t) {
        t.print(63, 1, regraIgual);
        t.printRight(64, 80, pagina(t.page()));
    });
    r.open();
    for (int i = 0; i < linhas.recordCount(); ++i) {
        const auto c = [&](const char* n) { return linhas.field(i, nome(n)); };
        const int l = r.line();
        r.print(l, 1, c("numero").asString(), report::Condensed);
        // Twenty-five characters from column 12 end at column 36, before the value at 39.
        r.print(l, 12, c("cliente").asString().left(25), report::Condensed);
        r.printValue(l, 39, QStringLiteral("##,##0.00"), c("valor").asCurrency(), report::Condensed);
        r.printValue(l, 52, QStringLiteral("##,##0.00"), c("desconto").asCurrency(), report::Condensed);
        r.print(l, 65, c("vendedor").asString(), report::Condensed);
        r.setLine(l + 1);
        if (r.line() > 60 && i + 1 < linhas.recordCount())
            r.newPage();
    }
    r.close();
    return r;
}

} // namespace documentos::impressao
