#include "stock/screens/ImpressaoCusto.h"

#include "core/Globals.h"
#include "stock/screens/ImpressaoBalanco.h"

namespace estoque {

namespace {

constexpr unsigned condensadoCusto = report::Condensed;
const QString moedaCusto = QStringLiteral("R$");

QString reguaCusto()
{
    return QString(80, u'=');
}

} // namespace

report::TextReport relatorioCusto(const CustoAcumulado& custo, const CabecalhoCusto& cab, CustoPor por)
{
    const bool grupo = por == CustoPor::Grupo;
    report::TextReport r;
    // The raw road sends the condensed rows in condensed type, so their columns do not run into each other.
    r.setEscP();
    r.setTitle(grupo ? QStringLiteral("Custo Acumulado no Estoque por Grupo")
                     : QStringLiteral("Custo Acumulado no Estoque por Filiais"));
    // The header data is copied into the lambda, so later pages do not depend on the caller's
    // object and repeat the same date and time.
    r.setHeader([cab, grupo](report::TextReport& t) {
        t.print(1, 1, cab.fantasia, report::Bold | report::Expanded);
        t.print(2, 1,
                grupo ? QStringLiteral("CUSTO ACUMULADO NO ESTOQUE POR GRUPO")
                      : QStringLiteral("CUSTO ACUMULADO NO ESTOQUE POR FILIAIS"),
                report::Bold);
        t.printRight(2, 80,
                     QStringLiteral("Data/hora:  ") + cab.agora.toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(" - ") + cab.agora.toString(QStringLiteral("hh:mm:ss")),
                     condensadoCusto);
        t.print(3, 1, QStringLiteral("Filial: ") + cab.filial);
        t.printRight(3, 80, QStringLiteral("Usuario:") + cab.operador);
        t.print(4, 1, reguaCusto());
        t.print(5, 1,
                grupo ? QStringLiteral("GRUPO                 QTD.UNID.   MÉD.UN.   TOTAL R$  %Acum. ")
                      : QStringLiteral("FILIAL                 QTD.UNID.   MÉD.UN.   TOTAL R$  %Acum. "));
        t.print(6, 1, reguaCusto());
        t.setLine(7);
    });
    r.setFooter([cab](report::TextReport& t) {
        t.print(64, 1, reguaCusto());
        t.print(65, 1, cab.titulo + QStringLiteral(" - ") + cab.versao, condensadoCusto);
        t.printRight(65, 80, QStringLiteral("Página: ") + QString::number(t.page()).rightJustified(3, u'0'));
    });
    r.open();
    for (const LinhaCusto& l : custo.linhas) {
        if (r.line() > 59) {
            r.printRight(r.line(), 80, QStringLiteral("continua..."));
            r.newPage();
        }
        const int n = r.line();
        r.print(n, 2, l.nome, condensadoCusto);
        r.printValue(n, 25, QStringLiteral("#,###,##0.00"), l.quantidade, condensadoCusto);
        const std::optional<Currency> media = mediaUnitaria(l);
        // By group a zero quantity prints a zero average; by branch none.
        if (media || grupo)
            r.printValue(n, 35, moedaCusto + QStringLiteral("#,##0.00"), media.value_or(Currency()), condensadoCusto);
        r.printValue(n, 45, moedaCusto + QStringLiteral("#,##,##0.00"), l.custo, condensadoCusto);
        const std::optional<Currency> parte = participacao(l.custo, custo.total);
        // A share that cannot be worked out follows the same rule as the average: zero by group,
        // blank by branch.
        if (parte || grupo)
            r.printValue(n, 55, QStringLiteral("%##,##0.00"), parte.value_or(Currency()), condensadoCusto);
        r.nextLine();
    }
    r.print(r.line(), 1, reguaCusto());
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("TOTAL CUSTO FINAL R$:"));
    r.printValue(r.line(), 44, moedaCusto + QStringLiteral("#,##,##0.00"), custo.total, report::Bold | condensadoCusto);
    r.close();
    return r;
}

// Trade name, operator and time come from the stock balance header, so both printouts identify the
// session alike; the branch text is the caller's.
CabecalhoCusto cabecalhoCustoAtual(const QString& filial)
{
    const CabecalhoBalanco b = cabecalhoAtual();
    CabecalhoCusto c;
    c.fantasia = b.fantasia;
    c.operador = b.operador;
    c.agora = b.agora;
    c.filial = filial;
    c.titulo = glb_titulo;
    c.versao = glb_versao;
    return c;
}

} // namespace estoque
