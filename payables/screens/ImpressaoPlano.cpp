/*
 * Prints the expense chart row by row, giving an account's code and name only where the code
 * differs from the row before. The function installs the head and foot callbacks, opens the
 * report, places the rows with its own line counter and closes the report. Rows must arrive
 * grouped by account, since a code that comes back later starts a new group.
 */
#include "payables/screens/ImpressaoPlano.h"

namespace payables_telas {

void imprimirPlano(report::TextReport& rel, const DataSet& linhas, const CabecalhoPlano& cab)
{
    using namespace report;
    const QString igual(80, QLatin1Char('='));
    rel.setHeader([cab, igual](TextReport& r) {
        r.print(1, 1, cab.fantasia, Bold | Expanded);
        r.print(2, 1, QStringLiteral("Filial : ") + cab.filial, Bold);
        r.printRight(2, 80, QStringLiteral("Data: ") + cab.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        r.print(3, 1, QStringLiteral("Listagem do Plano de Contas de Despesas "), Bold);
        r.printRight(3, 80, QStringLiteral("Hora:   ") + cab.agora.time().toString(QStringLiteral("hh:mm:ss")),
                     Condensed);
        r.print(4, 1, igual);
        r.print(
            5, 1,
            QStringLiteral("[CONTA      ][ DESCRIÇÃO CONTA                   ]   [SUBCONTA] [  DESCRICAO SUBCONTA    "
                           "         ]"),
            Condensed);
        r.print(6, 1, igual);
    });
    rel.setFooter([cab, igual](TextReport& r) {
        r.print(63, 1, igual);
        r.printRight(64, 80,
                     QStringLiteral("Página: ") + QString::number(r.page()).rightJustified(3, QLatin1Char('0')));
        r.print(64, 1, cab.titulo + QStringLiteral(" - ") + cab.versao, Condensed);
    });
    rel.open();
    int linha = 6;
    QString contaAnterior = QStringLiteral("Forca quebra");
    for (int i = 0; i < linhas.recordCount(); ++i) {
        // Checked before an account change adds its line, so a row can land on 59, still clear of
        // the foot's rule on 63.
        if (linha > 58) {
            rel.newPage();
            linha = 7;
            rel.printRight(linha, 32, QStringLiteral("Continuacao..."));
            ++linha;
        }
        const QString conta = linhas.field(i, QStringLiteral("conta")).asString();
        if (conta != contaAnterior) {
            ++linha;
            rel.print(linha, 2, conta, Pitch12);
            rel.print(linha, 8, linhas.field(i, QStringLiteral("descricaoconta")).asString(), Pitch12);
            contaAnterior = conta;
        }
        rel.print(linha, 33, linhas.field(i, QStringLiteral("subconta")).asString(), Pitch12);
        rel.print(linha, 40, linhas.field(i, QStringLiteral("descricaosubconta")).asString(), Pitch12);
        ++linha;
    }
    // With no rows the counter goes from 6 to 7 and the closing text prints there.
    ++linha;
    if (linha > 58) {
        rel.print(linha, 38, QStringLiteral("continua..."));
        rel.newPage();
        linha = 7;
    }
    rel.print(linha, 1,
              QStringLiteral("Fim da listagem---------------------------------------------------------------"));
    rel.close();
}

} // namespace payables_telas
