/*
 * Turns a report letter into a scope and the scope into SQL conditions. daSessao copies operator,
 * workstation and branch whatever the letter; condicao later chooses which of them to bind.
 */
#include "cash/Caixa.h"

#include "core/Sessao.h"

namespace cash {

TipoEscopo tipoEscopoDe(const QString& tiporel)
{
    if (tiporel == QLatin1String("O"))
        return TipoEscopo::Operador;
    if (tiporel == QLatin1String("T"))
        return TipoEscopo::Terminal;
    return TipoEscopo::Filial;
}

QString letraDoEscopo(TipoEscopo tipo)
{
    switch (tipo) {
    case TipoEscopo::Operador:
        return QStringLiteral("O");
    case TipoEscopo::Terminal:
        return QStringLiteral("T");
    case TipoEscopo::Filial:
        break;
    }
    return QStringLiteral("F");
}

EscopoCaixa EscopoCaixa::daSessao(const Sessao& s, const QString& tiporel)
{
    EscopoCaixa e;
    e.tipo = tipoEscopoDe(tiporel);
    e.operador = s.operador;
    e.ip = s.estacao;
    e.filial = s.filial;
    return e;
}

// The text begins with " and", so the caller's statement needs a condition before it.
// colunaTerminal and prefixo are pasted in as SQL and must be fixed names. Scope "T" with prefix
// "c." gives " and c.enderecoip=:esc_ip and c.codigofilial=:esc_filial".
QString EscopoCaixa::condicao(Params& params, const QString& colunaTerminal, const QString& prefixo) const
{
    QString sql;
    if (tipo == TipoEscopo::Operador) {
        sql += QStringLiteral(" and %1operador=:esc_operador").arg(prefixo);
        params.emplace_back(QStringLiteral("esc_operador"), operador);
    } else if (tipo == TipoEscopo::Terminal) {
        sql += QStringLiteral(" and %1%2=:esc_ip").arg(prefixo, colunaTerminal);
        params.emplace_back(QStringLiteral("esc_ip"), ip);
    }
    sql += QStringLiteral(" and %1codigofilial=:esc_filial").arg(prefixo);
    params.emplace_back(QStringLiteral("esc_filial"), filial);
    return sql;
}

} // namespace cash
