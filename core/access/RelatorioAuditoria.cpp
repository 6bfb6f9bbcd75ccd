#include "core/access/RelatorioAuditoria.h"

#include "platform/db/Connection.h"
#include "platform/report/ListReport.h"

namespace acesso {

DataSet consultarAuditoria(Connection& c, const FiltroAuditoria& f)
{
    QString sql = QStringLiteral("select * from auditoria where data between :inicio and :fim");
    Params p = {{QStringLiteral("inicio"), f.inicio}, {QStringLiteral("fim"), f.fim}};
    switch (f.departamento) {
    case Departamento::Todas:
        break;
    case Departamento::Acessos:
        sql += QStringLiteral(" and tabela = 'Acesso'");
        break;
    case Departamento::Clientes:
        sql += QStringLiteral(" and tabela = 'Clientes'");
        break;
    case Departamento::Produtos:
        sql += QStringLiteral(" and tabela = 'Produtos'");
        break;
    case Departamento::Venda:
        sql += QStringLiteral(" and tabela = 'Venda'");
        break;
    case Departamento::ContasAPagar:
        sql += QStringLiteral(" and tabela like 'Contas a p%'");
        break;
    case Departamento::Estornos:
        sql += QStringLiteral(" and tabela = 'Clientes' and acao like 'Est%'");
        break;
    case Departamento::Caixa:
        sql += QStringLiteral(" and tabela = 'caixa'");
        break;
    }
    if (!f.operador.trimmed().isEmpty() && f.operador != QLatin1String("TODOS")) {
        sql += QStringLiteral(" and usuario = :usuario");
        p.emplace_back(QStringLiteral("usuario"), f.operador.trimmed());
    }
    if (f.documento > 0) {
        sql += QStringLiteral(" and documento = :documento");
        p.emplace_back(QStringLiteral("documento"), f.documento);
    }
    if (f.codigoCliente > 0) {
        sql += QStringLiteral(" and documento = :cliente");
        p.emplace_back(QStringLiteral("cliente"), f.codigoCliente);
    }
    if (!f.filial.trimmed().isEmpty() && f.filial != QLatin1String("TODAS")) {
        sql += QStringLiteral(" and codigofilial = :filial");
        p.emplace_back(QStringLiteral("filial"), f.filial.left(5));
    }
    sql += QStringLiteral(" order by data, hora, id");
    return c.select(sql, p);
}

QString rotuloDepartamento(Departamento d)
{
    switch (d) {
    case Departamento::Todas:
        return QStringLiteral("Todas");
    case Departamento::Acessos:
        return QStringLiteral("Acesso");
    case Departamento::Clientes:
    case Departamento::Estornos:
        return QStringLiteral("Clientes");
    case Departamento::Produtos:
        return QStringLiteral("Produtos");
    case Departamento::Venda:
        return QStringLiteral("Venda");
    case Departamento::ContasAPagar:
        return QStringLiteral("Contas a pagar");
    case Departamento::Caixa:
        return QStringLiteral("caixa");
    }
    return QString();
}

namespace relatorio_auditoria_detail {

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
    r.setHeader([c](report::TextReport& rep) {
        cabecalhoComum(rep, c, QStringLiteral("Auditoria de Operadores - detalhada "), QStringLiteral("Op.:") + c.operador);
        rep.print(5, 2, QString(79, QLatin1Char('=')));
        rep.setLine(6);
    });
    r.setFooter([c](report::TextReport& rep) { rodape(rep, c, 1, 80); });
    r.open();
    for (int i = 0; i < linhas.recordCount(); ++i) {
        auto campo = [&](const char* nome) { return linhas.field(i, QString::fromLatin1(nome)); };
        const QString hora = campo("hora").asString().left(8);
        int l = r.line();
        r.print(l++, 2, QStringLiteral("[id /data]:Ocorrência ") + campo("id").asString() + QStringLiteral(" registrada em ") +
                            campo("data").asDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + hora);
        r.print(l++, 2, QStringLiteral("[Usuário] :") + campo("usuario").asString() + QStringLiteral("  Usuário da liberação:") +
                            campo("usuariosolicitante").asString());
        r.print(l++, 2, QStringLiteral("[Local]   :") + campo("tabela").asString() + QStringLiteral(" [DOCUMENTO]:") +
                            campo("documento").asString());
        r.print(l++, 2, QStringLiteral("[Ação ]   :") + campo("acao").asString());
        r.print(l++, 2, QStringLiteral("[Ponto ]  :") + campo("local").asString());
        r.print(l, 2, QStringLiteral("[OBS. ] :"));
        QString obs = campo("observacao").asString();
        obs.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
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

report::TextReport relatorioSimples(const DataSet& linhas, const CabecalhoAuditoria& c, Departamento d)
{
    using namespace relatorio_auditoria_detail;
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Auditoria de usuários simples"));
    const QString rotulo = rotuloDepartamento(d);
    r.setHeader([c, rotulo](report::TextReport& rep) {
        cabecalhoComum(rep, c, QStringLiteral("Auditoria de Operadores - simples "),
                       QStringLiteral("Op.:") + c.operador + QStringLiteral("  Ação : ") + rotulo);
        rep.print(5, 1, QStringLiteral("[id    ][data/hora    ][ acao                                ][ operador       ]"));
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
        r.print(l, 10, campo("data").asDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + hora, report::Condensed);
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
