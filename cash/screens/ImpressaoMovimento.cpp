/*
 * Prints the cash movement of the day in two layouts that share one row printer. Each layout calls
 * cabecalho(), which opens the report, then imprimirLinhas(), which prints the rows group by group
 * and leaves the report on the line of the general total; the layout prints that total and closes.
 * Rows of the same Origem must come together, because a change of Origem is what ends a group and
 * prints its total.
 */
#include "cash/screens/ImpressaoMovimento.h"

namespace cash {

namespace movimento_diario {

const QString mascara = QStringLiteral("###,###,##0.00");

// Searches the list in order and adds a zero entry for a group not met before, so asking for an
// absent group yields zero. The reference lasts only until a call adds another group, since the
// vector may then move its entries.
Currency& totalDe(std::vector<std::pair<QString, Currency>>& totais, const QString& grupo)
{
    for (auto& t : totais)
        if (t.first == grupo)
            return t.second;
    totais.emplace_back(grupo, Currency());
    return totais.back().second;
}

void continua(report::TextReport& rel, int& linha)
{
    linha += 2;
    rel.print(linha, 60, QStringLiteral("Continua ..."));
    rel.newPage();
    linha = 5;
}

// The callback captures copies of the texts, not a reference to mov. The column titles are printed
// after open() because they belong to the first page alone.
void cabecalho(report::TextReport& rel, const T_frmMovimentoDiarioCaixa& mov, const QString& titulo)
{
    rel.setHeader([fantasia = mov.fantasia, operador = mov.operador, titulorelatorio = mov.titulorelatorio,
                   titulo](report::TextReport& r) {
        r.print(1, 1, fantasia, report::Expanded);
        r.print(2, 1, titulo, report::Bold);
        r.printRight(2, 80, titulorelatorio);
        r.print(3, 1, QStringLiteral("Operador.  : ") + operador);
        r.print(4, 1, QString(97, QLatin1Char('=')));
    });
    rel.setTitle(titulo);
    rel.open();
    rel.print(5, 1, QStringLiteral("[ DOC.    ]"));
    rel.print(5, 12, QStringLiteral("[                  HISTORICO                  ]"));
    rel.print(5, 59, QStringLiteral("[VENCIMENTO]"));
    rel.print(5, 74, QStringLiteral("[ ENTRADA]"));
    rel.print(5, 89, QStringLiteral("[ SAIDA ]"));
    rel.print(6, 1, QString(97, QLatin1Char('-')));
}

// Prints the rows; returns the totals per group.
std::vector<std::pair<QString, Currency>> imprimirLinhas(report::TextReport& rel, const std::vector<Matriz>& linhas,
                                                         bool comVencimento, Currency& totalGeral)
{
    std::vector<std::pair<QString, Currency>> totais;
    QString grupo = linhas.empty() ? QString() : linhas.front().Origem;
    rel.print(7, 1, grupo);
    int linha = 8;
    // The rows, then an empty slot that prints the total of the last group.
    for (size_t i = 0; i <= linhas.size(); ++i) {
        const Matriz vazio;
        const Matriz& m = i < linhas.size() ? linhas[i] : vazio;
        // Tested once a row, although a change of group takes three more lines: starting at 59,
        // the total goes on 59, the rule on 60, the new name on 61 and the row on 62.
        if (linha > 59)
            continua(rel, linha);
        if (m.Origem != grupo) {
            rel.print(linha, 20, QStringLiteral(" TOTAL ") + grupo + QStringLiteral(" ... "));
            rel.printValue(linha, 45, mascara, totalDe(totais, grupo), report::Bold);
            rel.print(++linha, 1, QString(97, QLatin1Char('-')));
            rel.print(++linha, 1, m.Origem);
            ++linha;
            grupo = m.Origem;
        }
        if (!m.Origem.isEmpty()) {
            rel.print(linha, 2, m.Documento);
            rel.print(linha, 12, m.Historico);
            if (comVencimento && (m.Origem == QLatin1String("CHEQUE") || m.Origem == QLatin1String("CARTAO")) &&
                m.Vencimento.isValid())
                rel.print(linha, 59, m.Vencimento.toString(QStringLiteral("dd/MM/yyyy")));
            rel.printValue(linha, 69, mascara, m.Entrada);
            rel.printValue(linha, 84, mascara, m.Saida);
            // The group decides which column feeds its total: Saida for expenses, both columns for
            // differences, Entrada for the rest. An expense with 40.00 in Saida therefore adds
            // 40.00 to its group.
            if (m.Origem == QLatin1String("DESPESA GERAL"))
                totalDe(totais, m.Origem) += m.Saida;
            else if (m.Origem == QLatin1String("DIFERENCA"))
                totalDe(totais, m.Origem) += m.Entrada + m.Saida;
            else
                totalDe(totais, m.Origem) += m.Entrada;
            // Credit sales keep their group total but stay out of the general one, which adds up
            // Entrada alone.
            if (m.Origem != QLatin1String("VENDA DE CREDIARIO"))
                totalGeral += m.Entrada;
        }
        ++linha;
    }
    if (linha > 54)
        continua(rel, linha);
    rel.setLine(linha + 1);
    return totais;
}

} // namespace movimento_diario

void imprimirMovimento(report::TextReport& rel, const T_frmMovimentoDiarioCaixa& mov)
{
    using namespace movimento_diario;
    cabecalho(rel, mov, QStringLiteral("Movimento diario de caixa - Analitico"));
    Currency total;
    // The general total comes back through the last argument; the group totals returned are not
    // needed in this layout.
    imprimirLinhas(rel, mov.Registros, true, total);
    rel.print(rel.line(), 12, QStringLiteral("TOTAL GERAL DO CAIXA  :"));
    rel.printValue(rel.line(), 35, movimento_diario::mascara, total);
    rel.close();
}

void imprimirMovimentoSintetico(report::TextReport& rel, T_frmMovimentoDiarioCaixa& mov)
{
    using namespace movimento_diario;
    cabecalho(rel, mov, QStringLiteral("Movimento diario de caixa - Sintetico"));
    // Has to run before RegistrosSum is read below; it is also why mov is not const here.
    mov.SomarPorDocumento();
    Currency naoUsado;
    auto totais = imprimirLinhas(rel, mov.RegistrosSum, false, naoUsado);
    // Built from the named groups instead of the row printer's sum, so expenses and differences do
    // not enter. The names must match Origem exactly; a listed group without rows adds zero.
    Currency total;
    for (const char* g :
         {"SALDO INICIAL", "DINHEIRO", "CHEQUE", "CARTAO", "RECEBIMENTO DE CREDIARIO", "OUTRAS RECEITAS"})
        total += movimento_diario::totalDe(totais, QString::fromLatin1(g));
    rel.print(rel.line(), 12, QStringLiteral("TOTAL GERAL D0 CAIXA:"));
    rel.printValue(rel.line(), 35, movimento_diario::mascara, total);
    rel.close();
}

} // namespace cash
