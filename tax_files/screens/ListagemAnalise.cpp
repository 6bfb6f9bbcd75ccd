/*
 * Builds two text reports in memory and returns them closed. Both start from novaListagem, which
 * installs the page head and foot as callbacks; open() comes after that, and the body is then
 * printed at the report's current line. One listing runs its validity checks over the rows it is
 * given, in two passes; the other prints code and name pairs already chosen by the caller. Page
 * breaks are decided here by comparing the current line with ultimaLinha.
 */
#include "tax_files/screens/ListagemAnalise.h"

#include "core/LimpezaTexto.h"
#include "core/ValidaCPFCNPJ.h"
#include "core/ValidaIE.h"

namespace analise {

namespace {

// The last body row. Row 61 stays free for "continua...", just above the rule the foot prints on
// row 62.
constexpr int ultimaLinha = 60;
const QString regua = QString(80, QLatin1Char('='));

QString sem(const QString& t)
{
    return RemoveAcentos(t);
}

// The callbacks capture cab by copy because the report is returned and may outlive the reference
// passed in.
report::TextReport novaListagem(const CabecalhoAnalise& cab)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Análise de cadastros"));
    r.setHeader([cab](report::TextReport& x) {
        x.print(1, 1, sem(cab.fantasia), report::Bold | report::Expanded);
        x.printRight(1, 80, QStringLiteral("Data:  ") + cab.momento.toString(QStringLiteral("dd/MM/yyyy")));
        x.print(2, 1, sem(QStringLiteral("ANÁLISE DE CADASTRO DA TABELA ") + cab.tabela.toUpper()));
        x.printRight(2, 80, QStringLiteral("Hora:   ") + cab.momento.toString(QStringLiteral("hh:mm:ss")));
        x.print(3, 1, sem(cab.legenda.toUpper()));
        x.printRight(3, 80, QStringLiteral("Op.:") + sem(cab.operador));
        x.print(4, 1, regua);
        x.print(5, 2, sem(cab.titulo1.toUpper()));
        x.print(5, 11, sem(cab.titulo2.toUpper()));
        // Puts the body on row 6, under the headings, on each page.
        x.setLine(6);
    });
    r.setFooter([cab](report::TextReport& x) {
        x.print(62, 1, regua);
        x.printRight(63, 80, sem(QStringLiteral("Página: ")) + QString::number(x.page()).rightJustified(3, u'0'));
        x.print(63, 1, sem(cab.rodape), report::Condensed);
    });
    return r;
}

// The page rule after each register: past row 60, "continua..." and a new page.
void quebra(report::TextReport& r)
{
    // After a register printed on row 60 the current line is 61, so "continua..." goes there and
    // the next register opens a new page.
    if (r.line() > ultimaLinha) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
}

} // namespace

// Goes through the same rows twice, once per check, so a register failing both appears in both
// blocks and counts in both totals.
report::TextReport listagemValidacao(const CabecalhoAnalise& cab, Tabela t, const DataSet& registros)
{
    const QString quem = t == Tabela::Fornecedores ? QStringLiteral("Fornecedores") : QStringLiteral("Clientes");
    report::TextReport r = novaListagem(cab);
    r.open();
    r.print(r.line(), 2, sem(quem + QStringLiteral(" com I.E. inválidas ****************************")));
    r.nextLine();
    int n = 0;
    for (int i = 0; i < registros.recordCount(); ++i) {
        const QString inscricao = registros.field(i, QStringLiteral("inscricao")).asString();
        if (!ValidaIE(inscricao, registros.field(i, QStringLiteral("estado")).asString(), true)) {
            r.print(r.line(), 2, sem(registros.field(i, QStringLiteral("codigo")).asString()));
            r.print(r.line(), 11, sem(registros.field(i, QStringLiteral("nome")).asString()));
            r.print(r.line(), 55, sem(inscricao + QStringLiteral(" inválida ")), report::Condensed);
            r.nextLine();
            ++n;
        }
        // Runs for valid rows too, where the line has not moved and nothing happens.
        quebra(r);
    }
    r.print(r.line(), 10, sem(QStringLiteral("Total de registros com IE inválidas : ")) + QString::number(n));
    r.nextLine();
    r.print(r.line(), 2, sem(quem + QStringLiteral(" com CNPJ inválidos ****************************")));
    r.nextLine();
    // The counter is shared by the two blocks, so it restarts before the second.
    n = 0;
    for (int i = 0; i < registros.recordCount(); ++i) {
        const QString cnpj = registros.field(i, QStringLiteral("cnpj")).asString();
        if (!ValidaCNPJ(cnpj)) {
            r.print(r.line(), 2, sem(registros.field(i, QStringLiteral("codigo")).asString()));
            r.print(r.line(), 11, sem(registros.field(i, QStringLiteral("nome")).asString()));
            r.print(r.line(), 55, sem(cnpj + QStringLiteral(" inválido ")), report::Condensed);
            r.nextLine();
            ++n;
        }
        quebra(r);
    }
    r.print(r.line(), 10, sem(QStringLiteral("Total de registros com CNPJ inválidos : ")) + QString::number(n));
    r.close();
    return r;
}

report::TextReport listagemDetalhe(const CabecalhoAnalise& cab, const std::vector<std::pair<QString, QString>>& linhas)
{
    report::TextReport r = novaListagem(cab);
    r.open();
    for (const auto& [codigo, nome] : linhas) {
        // Breaking before the row rather than after it means a full page ends in a break only when
        // something else follows.
        quebra(r);
        r.print(r.line(), 2, sem(codigo));
        r.print(r.line(), 11, sem(nome));
        r.nextLine();
    }
    // The loop does not test after its last row, so the total needs its own check. From row 60 the
    // blank line below puts the total on row 61, still above the foot.
    if (r.line() > ultimaLinha) {
        r.printRight(r.line(), 80, QStringLiteral("continua..."));
        r.newPage();
    }
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Total de campos inconsistentes ==> "));
    r.printRight(r.line(), 38, QString::number(linhas.size()), report::Bold);
    r.close();
    return r;
}

} // namespace analise
