/*
 * Builds one select over auditoria from a filter and gives the caption belonging to the chosen
 * department. The period is always applied; each filter in use then appends its own "and"
 * condition, so a filter left at its neutral value adds nothing to the statement. Department
 * conditions are fixed text, while the values of the other filters travel as bound parameters
 * added next to the condition that names them.
 */
#include "core/access/RelatorioAuditoria.h"

#include "platform/db/Connection.h"

namespace acesso {

DataSet consultarAuditoria(Connection& c, const FiltroAuditoria& f)
{
    QString sql = QStringLiteral("select * from auditoria where data between :inicio and :fim");
    Params p = {{QStringLiteral("inicio"), f.inicio}, {QStringLiteral("fim"), f.fim}};
    // Departments are recognised by the text stored in tabela, so these literals must stay equal
    // to what is written in the audit rows.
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
    // Narrows the customer rows by the opening letters of acao, so a row found here also appears
    // under Clientes.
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
        // The code is the head of the box's text: "00001 Centro" binds "00001".
        p.emplace_back(QStringLiteral("filial"), f.filial.left(5));
    }
    // id settles the order of events stored with the same date and time.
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
    // Reached only by a value outside the enumeration.
    return QString();
}

} // namespace acesso
