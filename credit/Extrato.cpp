#include "credit/Extrato.h"

#include "platform/db/Connection.h"

namespace credito {

namespace {

// The branch or bank-slip condition of the listed rows, with its values bound.
QString condicaoFiltro(const Filtro& f, Params& p)
{
    QString sql;
    if (f.soFilial) {
        sql += QStringLiteral(" and codigofilial = :filial");
        p.emplace_back(QStringLiteral("filial"), f.filial);
    }
    if (f.boleto) {
        sql += QStringLiteral(" and bloquete = :bloquete");
        p.emplace_back(QStringLiteral("bloquete"), f.nrboleto);
    }
    return sql;
}

// The grace days and the branch bound only where the statement takes them: the interest and the
// resets see the branch filter, never the bank slip (as the list of the opening does).
Filtro soDaFilial(const Filtro& f)
{
    Filtro r;
    r.soFilial = f.soFilial;
    r.filial = f.filial;
    return r;
}

} // namespace

void atualizarDebitoCliente(Connection& c, qint64 codigo, Currency jurosDia, const QString& filial)
{
    c.call(QStringLiteral("CALL AtualizarDebitoCliente(:codigo, :juros, :filial)"),
           {{QStringLiteral("codigo"), QString::number(codigo)},
            {QStringLiteral("juros"), jurosDia.toSql()},
            {QStringLiteral("filial"), filial}});
}

void atualizarJuros(Connection& c, qint64 codigo, const Juros& juros, const Filtro& filtro)
{
    // Past the grace days the interest runs for every day since datacalcjuros: the grace days
    // are not free once exceeded, and after a partial payment the days count from it.
    Params p{{QStringLiteral("codigo"), codigo},
             {QStringLiteral("juros"), juros.porDia.toSql()},
             {QStringLiteral("carencia"), juros.carencia}};
    const QString f = condicaoFiltro(soDaFilial(filtro), p);
    c.exec(QStringLiteral(
               "update crmovclientes set "
               "diasdecorrido = to_days(current_date) - to_days(datacalcjuros), "
               "vrjuros = round(cast(:juros as decimal(9,4)) * (to_days(current_date) - to_days(datacalcjuros)) "
               "* valoratual / 100, 2) + if(quitado = 'S', jurosacumulado, 0), "
               "valorcorrigido = valoratual + vrjuros - if(quitado = 'S', jurosacumulado, 0) "
               "where codigo = :codigo and to_days(current_date) - to_days(vencimento) > :carencia "
               "and valoratual > 0 and vencimento < current_date") +
               f,
           p);
}

DataSet somar(Connection& c, qint64 codigo, const Juros& juros, const Filtro& filtro)
{
    {
        // Rows not yet past their interest date count their days from the due date (negative while
        // not due) and carry no interest of their own. A marked row's vrjuros keeps the carried interest
        // its marking added (here and in atualizarJuros), so summing again while rows are marked gives
        // the same totals.
        Params p{{QStringLiteral("codigo"), codigo}};
        const QString f = condicaoFiltro(soDaFilial(filtro), p);
        c.exec(QStringLiteral("update crmovclientes set datacalcjuros = vencimento, "
                              "diasdecorrido = to_days(current_date) - to_days(vencimento), "
                              "vrjuros = if(quitado = 'S', jurosacumulado, 0), "
                              "valorcorrigido = valoratual "
                              "where codigo = :codigo and valoratual > 0 and datacalcjuros <= vencimento") +
                   f,
               p);
    }
    {
        Params p{{QStringLiteral("codigo"), codigo}};
        const QString f = condicaoFiltro(soDaFilial(filtro), p);
        c.exec(QStringLiteral("update crmovclientes set jurosacumulado = 0 "
                              "where codigo = :codigo and valoratual > 0 and jurosacumulado < 0") +
                   f,
               p);
    }
    atualizarJuros(c, codigo, juros, filtro);
    c.exec(QStringLiteral("update crmovclientes set desconto = 0 where codigo = :codigo and valoratual > 0"),
           {{QStringLiteral("codigo"), codigo}});
    return parcelas(c, codigo, filtro);
}

DataSet parcelas(Connection& c, qint64 codigo, const Filtro& filtro)
{
    Params p{{QStringLiteral("codigo"), codigo}};
    const QString f = condicaoFiltro(filtro, p);
    return c.select(QStringLiteral("select * from crmovclientes where codigo = :codigo and valoratual > 0") + f +
                        QStringLiteral(" order by vencimento, inc"),
                    p);
}

Fatura fatura(int cobrarnodia, QDate dataTrabalho)
{
    Fatura r;
    if (cobrarnodia <= 0 || !dataTrabalho.isValid())
        return r;
    r.dia = cobrarnodia;
    const int dia = std::min(cobrarnodia, dataTrabalho.daysInMonth());
    r.data = QDate(dataTrabalho.year(), dataTrabalho.month(), dia);
    return r;
}

Totais totalizar(const DataSet& rows, QDate dataTrabalho, const Fatura& fatura, const QString& estacao)
{
    Totais t;
    for (int i = 0; i < rows.recordCount(); ++i) {
        const Currency valoratual = rows.field(i, QStringLiteral("valoratual")).asCurrency();
        const Currency acumulado = rows.field(i, QStringLiteral("jurosacumulado")).asCurrency();
        const Currency capital = valoratual - acumulado;
        t.debitos += capital;
        // A marked row's vrjuros already holds its carried interest (the interest paid with it).
        const bool marcada = rows.field(i, QStringLiteral("quitado")).asString() == QLatin1String("S");
        t.juros += rows.field(i, QStringLiteral("vrjuros")).asCurrency() + (marcada ? Currency() : acumulado);
        if (t.juros < Currency())
            t.juros = Currency();
        if (fatura.ativa()) {
            const QDate compra = rows.field(i, QStringLiteral("datacompra")).asDate();
            const bool proxima = compra.isValid() && compra.day() > fatura.dia && compra >= fatura.data;
            (proxima ? t.faturaAVencer : t.faturaVencida) += capital;
        }
        const QDate vencimento = rows.field(i, QStringLiteral("vencimento")).asDate();
        if (vencimento.isValid() && vencimento < dataTrabalho && valoratual > Currency())
            t.atraso += capital;
        if (valoratual > Currency() && marcada && rows.field(i, QStringLiteral("ip")).asString() == estacao)
            // What this workstation pays on the row: the whole corrected value, or the part paid on account.
            t.aQuitar += rows.field(i, rows.hasField(QStringLiteral("valorpago")) ? QStringLiteral("valorpago")
                                                                                 : QStringLiteral("valorcorrigido"))
                             .asCurrency();
    }
    return t;
}

void gravarDebitoCliente(Connection& c, qint64 codigo)
{
    c.exec(QStringLiteral("update clientes set debito = (select coalesce(sum(m.valoratual - m.jurosacumulado), 0) "
                          "from crmovclientes m where m.codigo = :codigo and m.valoratual > 0) "
                          "where codigo = :codigo"),
           {{QStringLiteral("codigo"), codigo}});
}

bool marcarParcela(Connection& c, qint64 inc, const QString& estacao)
{
    // The interest paid with the row is the interest due today plus the carried interest.
    return c.exec(QStringLiteral("update crmovclientes set quitado = 'S', valorpago = valorcorrigido, "
                                 "vrjuros = vrjuros + jurosacumulado, ip = :ip "
                                 "where inc = :inc and quitado = 'N' and valoratual > 0"),
                  {{QStringLiteral("ip"), estacao}, {QStringLiteral("inc"), inc}}) > 0;
}

qint64 marcarTodas(Connection& c, qint64 codigo, const QString& estacao, const Filtro& filtro)
{
    Params p{{QStringLiteral("codigo"), codigo}, {QStringLiteral("ip"), estacao}};
    const QString f = condicaoFiltro(filtro, p);
    return c.exec(QStringLiteral("update crmovclientes set quitado = 'S', valorpago = valorcorrigido, "
                                 "vrjuros = vrjuros + jurosacumulado, diasdecorrido = 0, ip = :ip "
                                 "where codigo = :codigo and valoratual > 0 and quitado = 'N'") +
                      f,
                  p);
}

qint64 desmarcarTodas(Connection& c, qint64 codigo, const QString& estacao)
{
    return c.exec(QStringLiteral("update crmovclientes set quitado = 'N', valorpago = valorcorrigido, "
                                 "vrjuros = vrjuros - jurosacumulado, diasdecorrido = 0 "
                                 "where codigo = :codigo and valoratual > 0 and quitado = 'S' and ip = :ip"),
                  {{QStringLiteral("codigo"), codigo}, {QStringLiteral("ip"), estacao}});
}

Currency descontoAntecipacao(int diasdecorrido, Currency taxaAntecipacao, Currency valoratual)
{
    if (diasdecorrido >= 0)
        return Currency();
    const Currency d = (taxaAntecipacao * std::int64_t(-diasdecorrido) * valoratual) / std::int64_t(100);
    return d < Currency() ? -d : d;
}

} // namespace credito
