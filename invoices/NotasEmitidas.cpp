/*
 * Lists a branch's issued invoices and corrects their fiscal data. consultaNotasEmitidas only
 * builds the SQL and its parameters, listarNotasEmitidas runs it, and valorTotalEmitidas adds up
 * the resulting rows. The corrections find their row by `inc`, which means an item row of vendanf
 * in the item functions and an invoice row of contnfsaida in the header ones, so the two keys must
 * not be mixed.
 */
#include "invoices/NotasEmitidas.h"

#include "core/SqlHeads.h"
#include "invoices/MonitorNFe.h"
#include "platform/db/Transaction.h"

namespace notas {


// Each filter adds its condition and its bound value side by side, so typed text never enters the
// SQL itself and no placeholder is left without a value.
ConsultaNotas consultaNotasEmitidas(const FiltroNotasEmitidas& f)
{
    ConsultaNotas q{sqlTotaisNFSaida, {}};
    // One of these two branches always writes the WHERE, which is why each later condition can
    // start with AND. A number replaces only the dates; the other filters still apply.
    if (!f.numero.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" WHERE notafiscal = :numero");
        q.params.emplace_back(QStringLiteral("numero"), f.numero.trimmed());
    } else {
        q.sql += QStringLiteral("WHERE data between  :inicio AND :fim");
        q.params.emplace_back(QStringLiteral("inicio"), f.inicio);
        q.params.emplace_back(QStringLiteral("fim"), f.fim);
    }
    if (!f.cliente.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND cliente LIKE :cliente");
        q.params.emplace_back(QStringLiteral("cliente"), padraoContendo(f.cliente.trimmed()));
    }
    if (!f.documento.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND documento = :documento");
        q.params.emplace_back(QStringLiteral("documento"), f.documento.trimmed());
    }
    // Blank and "Todas" both mean no filter. Otherwise the leading code is compared: "02 -
    // Documento cancelado" filters on "02".
    if (f.situacao.trimmed() != QLatin1String("Todas") && !f.situacao.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND situacaonf = :situacao");
        q.params.emplace_back(QStringLiteral("situacao"), f.situacao.left(2));
    }
    if (f.cfop.trimmed() != QLatin1String("Todos") && !f.cfop.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND cfop = :cfop");
        q.params.emplace_back(QStringLiteral("cfop"), f.cfop.left(5));
    }
    if (f.serie.trimmed() != QLatin1String("Todas") && !f.serie.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND serie = :serie");
        q.params.emplace_back(QStringLiteral("serie"), f.serie.left(3).trimmed());
    }
    // The branch condition is added unconditionally, so no combination of filters lists another
    // branch's invoices.
    q.sql += QStringLiteral(" AND codigofilial = :filial group by inc  ORDER BY notafiscal");
    q.params.emplace_back(QStringLiteral("filial"), f.filial);
    return q;
}

DataSet listarNotasEmitidas(Connection& c, const FiltroNotasEmitidas& f)
{
    const ConsultaNotas q = consultaNotasEmitidas(f);
    return c.select(q.sql, q.params);
}

Currency valorTotalEmitidas(const DataSet& lista)
{
    // An empty list returns this starting value. The sum covers only the rows passed in, so it
    // follows the filters that produced them.
    Currency t;
    for (int i = 0; i < lista.recordCount(); ++i)
        t += lista.field(i, QStringLiteral("liquido")).asCurrency();
    return t;
}

DataSet itensNotaEmitida(Connection& c, const QString& numero, const QString& serie, const QString& filial)
{
    // All three keys are needed: numbers run separately for each series and branch, so the same
    // number can occur in several of them.
    return c.select(QStringLiteral("SELECT * FROM vendanf WHERE notafiscal = :numero and codigofilial = :filial and "
                                   "serienf = :serie order by codigo"),
                    {{QStringLiteral("numero"), numero},
                     {QStringLiteral("filial"), filial},
                     {QStringLiteral("serie"), serie}});
}

// "1.102" gives the entry codes and "5.102" the output codes; "3.102" or a blank CFOP gives an
// empty list.
QStringList codigosPisCofinsPorCfop(const QString& cfop, const QStringList& saidas, const QStringList& entradas)
{
    const QString d = cfop.trimmed().left(1);
    if (d == QLatin1String("1") || d == QLatin1String("2"))
        return entradas;
    if (d == QLatin1String("5") || d == QLatin1String("6"))
        return saidas;
    return {};
}

void alterarItemNota(Connection& c, qint64 inc, const QString& cfop, const QString& cstpis, const QString& cstcofins,
                     Currency pis, Currency cofins)
{
    // The cuts allow texts that begin with the code, such as a CFOP followed by its description.
    // Currency is not a built-in QVariant type, hence fromValue for the two rates.
    c.exec(QStringLiteral("UPDATE vendanf SET cfop=:cfop, cstpis=:cstpis, cstcofins=:cstcofins, "
                                           "pis=:pis, cofins=:cofins WHERE inc=:inc"),
                            {{QStringLiteral("cfop"), cfop.left(5)},
                             {QStringLiteral("cstpis"), cstpis.left(2)},
                             {QStringLiteral("cstcofins"), cstcofins.left(2)},
                             {QStringLiteral("pis"), QVariant::fromValue(pis)},
                             {QStringLiteral("cofins"), QVariant::fromValue(cofins)},
                             {QStringLiteral("inc"), inc}});
}

void alterarItensConformeCabecalho(Connection& c, const std::vector<qint64>& incs, const QString& cfop)
{
    // One transaction for the whole list, so the items do not end up split between the old and the
    // new CFOP. `cfop` is stored as given, without the five-character cut of alterarItemNota.
    db::emTransacao(c, [&] {
        for (qint64 inc : incs)
            c.exec(QStringLiteral("UPDATE vendanf SET cfop=:cfop WHERE inc=:inc"),
                   {{QStringLiteral("cfop"), cfop}, {QStringLiteral("inc"), inc}});
    });
}

void alterarDadosContabeis(Connection& c, qint64 inc, const QString& exportar, const QString& cfop)
{
    // A choice such as "Sim" is stored as "S". Only the invoice row changes; the items keep their
    // own CFOP until alterarItensConformeCabecalho is called.
    c.exec(QStringLiteral("update contnfsaida set exportarfiscal=:exportar, cfop=:cfop where inc=:inc"),
           {{QStringLiteral("exportar"), exportar.left(1)},
            {QStringLiteral("cfop"), cfop},
            {QStringLiteral("inc"), inc}});
}

void cancelarNotaRegistro(Connection& c, qint64 inc)
{
    // The row is marked, not deleted, so the invoice can still be found under situation "02".
    c.exec(QStringLiteral("update contnfsaida set situacaoNF='02' where inc=:inc"), {{QStringLiteral("inc"), inc}});
}

} // namespace notas
