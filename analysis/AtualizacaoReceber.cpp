#include "analysis/AtualizacaoReceber.h"

#include "platform/db/Connection.h"

namespace gerencial {

namespace {

bool todas(const QString& filial)
{
    return filial.isEmpty() || filial == QLatin1String("Todas");
}

void comFilial(QString& sql, Params& valores, const QString& filial, bool temWhere)
{
    if (todas(filial))
        return;
    sql += temWhere ? QStringLiteral(" and codigofilial = :filial") : QStringLiteral(" where codigofilial = :filial");
    valores.push_back({QStringLiteral("filial"), filial});
}

} // namespace

void AtualizarMesVencimento(Connection& c, const QString& filial)
{
    // A row without a due date has no month. Rows already holding their month are left out: same
    // result, without locking and rewriting every row of the table on each report.
    QString sql = QStringLiteral("update crmovclientes set mes = ifnull(month(vencimento), '') "
                                 "where mes <> ifnull(month(vencimento), '')");
    Params v;
    comFilial(sql, v, filial, true);
    c.exec(sql, v);
}

void AtualizarJurosReceber(Connection& c, const QString& filial, CriterioJuros criterio, Currency fatjurdia,
                           qint64 fatnrdias)
{
    // Single-table assignments run left to right, each seeing the values just assigned.
    QString sql = QStringLiteral(
        "update crmovclientes set diasdecorrido = to_days(current_date) - to_days(datacalcjuros), "
        "vrjuros = round(cast(:taxa as decimal(10,4)) * diasdecorrido * valoratual / 100, 2), "
        "valorcorrigido = valoratual + vrjuros where ");
    Params v{{QStringLiteral("taxa"), fatjurdia.toSql()}};
    switch (criterio) {
    case CriterioJuros::Vencidas:
        sql += QStringLiteral("valoratual > 0 and vencimento <= current_date");
        break;
    case CriterioJuros::Carencia:
        sql += QStringLiteral("to_days(current_date) - to_days(vencimento) > :carencia and valoratual > 0");
        v.push_back({QStringLiteral("carencia"), fatnrdias});
        break;
    case CriterioJuros::Analise:
        sql += QStringLiteral("valoratual > 0 and vencimento <= current_date and codigo > 0");
        break;
    }
    comFilial(sql, v, filial, true);
    c.exec(sql, v);
}

void AtualizarDiasVencidos(Connection& c, const QString& filial)
{
    QString sql = QStringLiteral("update crmovclientes set diasdecorrido = to_days(current_date) - to_days(vencimento), "
                                 "mes = ifnull(month(vencimento), '') where valoratual > 0 and codigo > 0");
    Params v;
    comFilial(sql, v, filial, true);
    c.exec(sql, v);
}

void AtualizarJurosEDiasVencidos(Connection& c, const QString& filial, Currency fatjurdia)
{
    // The analysis criterion's rows (due by today) take the interest from datacalcjuros; then every
    // open row with a customer takes the days since its due date, which is what the pair leaves in
    // diasdecorrido. A row without a due date is no row of the interest criterion.
    QString sql = QStringLiteral(
        "update crmovclientes set "
        "vrjuros = if(vencimento <= current_date, round(cast(:taxa as decimal(10,4)) * "
        "(to_days(current_date) - to_days(datacalcjuros)) * valoratual / 100, 2), vrjuros), "
        "valorcorrigido = if(vencimento <= current_date, valoratual + vrjuros, valorcorrigido), "
        "diasdecorrido = to_days(current_date) - to_days(vencimento), mes = ifnull(month(vencimento), '') "
        "where valoratual > 0 and codigo > 0");
    Params v{{QStringLiteral("taxa"), fatjurdia.toSql()}};
    comFilial(sql, v, filial, true);
    c.exec(sql, v);
}

void AtualizarMesEJurosVencidas(Connection& c, const QString& filial, Currency fatjurdia)
{
    // Every row of the branch takes its month; the open rows due by today, the interest (the
    // assignments in the pair's order, each seeing the value just assigned).
    QString sql = QStringLiteral(
        "update crmovclientes set mes = ifnull(month(vencimento), ''), "
        "diasdecorrido = if(valoratual > 0 and vencimento <= current_date, "
        "to_days(current_date) - to_days(datacalcjuros), diasdecorrido), "
        "vrjuros = if(valoratual > 0 and vencimento <= current_date, "
        "round(cast(:taxa as decimal(10,4)) * diasdecorrido * valoratual / 100, 2), vrjuros), "
        "valorcorrigido = if(valoratual > 0 and vencimento <= current_date, valoratual + vrjuros, valorcorrigido)");
    Params v{{QStringLiteral("taxa"), fatjurdia.toSql()}};
    comFilial(sql, v, filial, false);
    c.exec(sql, v);
}

} // namespace gerencial
