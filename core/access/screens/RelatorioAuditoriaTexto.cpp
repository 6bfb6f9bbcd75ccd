/*
 * Lays out audit rows and operator names as text pages of 80 columns by 66 lines. Each report sets
 * its title and page callbacks first, then opens, prints its rows at the current line, closes and
 * is returned by value. The header callback ends by setting the line where the body starts, so a
 * header that grows must move that number too. The two audit reports share the header, footer and
 * page-break helpers; the operator list shares only the header and breaks pages by its own rule.
 */
#include "core/access/screens/RelatorioAuditoriaTexto.h"

#include "platform/report/ListReport.h"

namespace acesso {

namespace relatorio_auditoria_detail {

// With no valid agora the clock is read anew for each page header; a caller that sets agora gets
// the same stamp on all pages.
QDateTime momento(const CabecalhoAuditoria& c)
{
    return c.agora.isValid() ? c.agora : QDateTime::currentDateTime();
}

void cabecalhoComum(report::TextReport& r, const CabecalhoAuditoria& c, const QString& titulo, const QString& linha3)
{
    const QDateTime agora = momento(c);
    r.print(1, 1, c.fantasia, report::Bold | report::Expanded);
    r.print(2, 1, titulo, report::Bold);
    r.printRight(2, 80, QStringLiteral("Data: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    r.print(3, 1, linha3);
    r.printRight(3, 80, QStringLiteral("Hora:   ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
    r.print(4, 1, QStringLiteral("Filial : ") + c.filial);
}

void rodape(report::TextReport& r, const CabecalhoAuditoria& c, int colunaIgual, int tamanhoIgual)
{
    r.print(63, colunaIgual, QString(tamanhoIgual, QLatin1Char('=')));
    r.printRight(64, 80, QStringLiteral("Página: ") + report::numeroPagina(r.page()));
    r.print(64, 1, c.titulo + QStringLiteral(" - ") + c.versao, report::Condensed);
}

void quebraSePassou(report::TextReport& r)
{
    if (r.line() > 60)
        r.newPage();
}

} // namespace relatorio_auditoria_detail

report::TextReport relatorioDetalhado(const DataSet& linhas, const CabecalhoAuditoria& c)
{
    using namespace relatorio_auditoria_detail;
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Auditoria de usuários"));
    // The callbacks capture c by value, so they stay valid if the returned report outlives the
    // caller's header data.
    r.setHeader([c](report::TextReport& rep) {
        cabecalhoComum(rep, c, QStringLiteral("Auditoria de Operadores - detalhada "),
                       QStringLiteral("Op.:") + c.operador);
        rep.print(5, 2, QString(79, QLatin1Char('=')));
        rep.setLine(6);
    });
    r.setFooter([c](report::TextReport& rep) { rodape(rep, c, 1, 80); });
    r.open();
    for (int i = 0; i < linhas.recordCount(); ++i) {
        auto campo = [&](const char* nome) { return linhas.field(i, QString::fromLatin1(nome)); };
        const QString hora = campo("hora").asString().left(8);
        int l = r.line();
        r.print(l++, 2,
                QStringLiteral("[id /data]:Ocorrência ") + campo("id").asString() + QStringLiteral(" registrada em ") +
                    campo("data").asDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + hora);
        r.print(l++, 2,
                QStringLiteral("[Usuário] :") + campo("usuario").asString() +
                    QStringLiteral("  Usuário da liberação:") + campo("usuariosolicitante").asString());
        r.print(l++, 2,
                QStringLiteral("[Local]   :") + campo("tabela").asString() + QStringLiteral(" [DOCUMENTO]:") +
                    campo("documento").asString());
        r.print(l++, 2, QStringLiteral("[Ação ]   :") + campo("acao").asString());
        r.print(l++, 2, QStringLiteral("[Ponto ]  :") + campo("local").asString());
        // l is not advanced here: the first observation line shares this line with its label, at
        // column 11.
        r.print(l, 2, QStringLiteral("[OBS. ] :"));
        QString obs = campo("observacao").asString();
        // The pair must be replaced before the lone CR, otherwise "a\r\nb" would give a, an empty
        // line and b.
        obs.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // Splitting an empty string yields one empty item, which would add a line to the block, so
        // that case gets an empty list.
        const QStringList linhasObs = obs.isEmpty() ? QStringList() : obs.split(QLatin1Char('\n'));
        for (const QString& o : linhasObs)
            r.print(l++, 11, o, report::Condensed);
        l += 1;
        r.print(l, 1, QString(80, QLatin1Char('-')));
        r.setLine(l + 1);
        quebraSePassou(r);
    }
    r.close();
    return r;
}

// d only supplies the label in the header; the rows are printed as given, without filtering by it.
report::TextReport relatorioSimples(const DataSet& linhas, const CabecalhoAuditoria& c, Departamento d)
{
    using namespace relatorio_auditoria_detail;
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Auditoria de usuários simples"));
    const QString rotulo = rotuloDepartamento(d);
    r.setHeader([c, rotulo](report::TextReport& rep) {
        cabecalhoComum(rep, c, QStringLiteral("Auditoria de Operadores - simples "),
                       QStringLiteral("Op.:") + c.operador + QStringLiteral("  Ação : ") + rotulo);
        rep.print(5, 1,
                  QStringLiteral("[id    ][data/hora    ][ acao                                ][ operador       ]"));
        rep.print(6, 2, QString(79, QLatin1Char('=')));
        rep.setLine(7);
    });
    r.setFooter([c](report::TextReport& rep) { rodape(rep, c, 2, 79); });
    r.open();
    for (int i = 0; i < linhas.recordCount(); ++i) {
        auto campo = [&](const char* nome) { return linhas.field(i, QString::fromLatin1(nome)); };
        const QString hora = campo("hora").asString().left(5);
        const int l = r.line();
        r.print(l, 2, campo("id").asString(), report::Condensed);
        // Ten characters of date, a space and five of time make 16, columns 10 to 25, so the
        // action can start at 26.
        r.print(l, 10, campo("data").asDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + hora,
                report::Condensed);
        r.print(l, 26, campo("acao").asString(), report::Condensed);
        r.print(l, 65, campo("usuario").asString(), report::Condensed);
        r.nextLine();
        quebraSePassou(r);
    }
    r.close();
    return r;
}

} // namespace acesso

namespace acesso {

report::TextReport relatorioOperadores(const QStringList& nomes, const CabecalhoAuditoria& c, const QString& filtro)
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Listagem de operadores"));
    r.setHeader([c, filtro](report::TextReport& rep) {
        CabecalhoAuditoria cab = c;
        cab.filial = filtro;
        relatorio_auditoria_detail::cabecalhoComum(rep, cab, QStringLiteral("Listagem de operadores "),
                                                   QStringLiteral("Op.:") + c.operador);
        rep.print(5, 1, QString(80, QLatin1Char('=')));
        rep.print(6, 1, QStringLiteral("[  NOME DO OPERADOR      ]"), report::Bold);
        rep.print(7, 1, QString(80, QLatin1Char('=')));
        rep.setLine(8);
    });
    r.open();
    for (const QString& nome : nomes) {
        if (r.line() > 59) {
            r.print(r.line(), 50, QStringLiteral("continua..."));
            r.newPage();
        }
        r.print(r.line(), 2, nome);
        r.nextLine();
    }
    r.close();
    return r;
}

} // namespace acesso
