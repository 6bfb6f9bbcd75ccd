/*
 * Answers fiscal and customer look-ups with bound queries. Both rate functions go through aliquota
 * and differ only in the st flag, which picks the column. Each call loads the class into one
 * shared DataSet, so a caller that wants more columns of it must read them before the next rate
 * call replaces them.
 */
#include "core/ConsultasFiscais.h"

#include "core/DataModules.h"

#include <cmath>

namespace consultasfiscais {

// A rate column as a whole number, rounded to the nearest.
int inteiro(const Field& f)
{
    // Halves go away from zero: 17.5 gives 18, 7.4 gives 7.
    return int(std::lround(f.asFloat()));
}

int aliquota(const QString& classe, const QString& tipo, const DataSet& produto, bool st)
{
    Connection& c = _dm11().ConnecDm11;
    // Loaded before any return, so the shared class changes even when the rate comes from the
    // product or is 0.
    classeFiscalAtual() = c.select(QStringLiteral("select * from classefiscal where codigo = :codigo"),
                                   {{QStringLiteral("codigo"), classe}});
    DataSet& cls = classeFiscalAtual();
    cls.first();
    // A class that is not found, or a table without the column, counts as not differentiated. The
    // emptiness test must come before the field is read.
    const bool diferenciado = !cls.isEmpty() && cls.hasField(QStringLiteral("UsarICMSDiferenciado")) &&
                              cls.field(QStringLiteral("UsarICMSDiferenciado")).asString() == QLatin1String("S");
    if (!diferenciado) {
        const QString coluna = st ? QStringLiteral("ICMsST") : QStringLiteral("icms");
        // The product is read at its current row, which is never moved here; past the end, or
        // without the column, the rate is 0.
        if (produto.eof() || !produto.hasField(coluna))
            return 0;
        return inteiro(produto.field(coluna));
    }
    QString coluna;
    // Blanks and case do not matter: " pjf " with st set reads ICMSSTOutroEstadoPJ.
    const QString k = tipo.trimmed().toUpper();
    if (k == QLatin1String("PJE"))
        coluna = st ? QStringLiteral("ICMSSTEstadoPJ") : QStringLiteral("ICMSEstadoPJ");
    else if (k == QLatin1String("PFE"))
        coluna = st ? QStringLiteral("ICMSSTEstadoPF") : QStringLiteral("ICMSEstadoPF");
    else if (k == QLatin1String("PJF"))
        coluna = st ? QStringLiteral("ICMSSTOutroEstadoPJ") : QStringLiteral("ICMSOutroEstadoPJ");
    else if (k == QLatin1String("PFF"))
        coluna = st ? QStringLiteral("ICMSSTOutroEstadoPF") : QStringLiteral("ICMSOutroEstadoPF");
    else
        return 0;
    return inteiro(cls.field(coluna));
}

} // namespace consultasfiscais

bool ClienteEmAtraso(const QString& TipoPagamento, qint64 CodigoCliente)
{
    if (TipoPagamento != QLatin1String("CR"))
        return false;
    // One row is enough to answer. An instalment due today is not yet late, and a null amount or
    // due date never matches.
    DataSet ds =
        _dm2().ConnecDM2.select(QStringLiteral("select * from crmovclientes where codigo = :codigo and valoratual>0 "
                                               "and vencimento<current_date limit 1"),
                                {{QStringLiteral("codigo"), QString::number(CodigoCliente)}});
    return !ds.isEmpty();
}

QString RetornaCodigoMunicipio(const QString& Tipo, const QString& Municipio, const QString& UF)
{
    Connection& c = _dm2().ConnecDM2;
    DataSet ds;
    if (Tipo == QLatin1String("M")) {
        try {
            ds = c.select(QStringLiteral("select a.id, a.nome, b.estado, b.uf from tab_municipios as a, estados as b "
                                         "where a.iduf=b.id and a.nome=:nome and b.uf=:uf"),
                          {{QStringLiteral("nome"), Municipio}, {QStringLiteral("uf"), UF}});
        } catch (const DbError& e) {
            // The error code is passed on; only the text is replaced, whatever made this query
            // fail.
            throw DbError(e.code(), QStringLiteral("Tabela de municípios não encontrada."));
        }
    } else if (Tipo == QLatin1String("E")) {
        ds = c.select(QStringLiteral("select id from estados where uf=:uf"), {{QStringLiteral("uf"), UF}});
    } else {
        return {};
    }
    if (ds.isEmpty())
        return {};
    ds.first();
    // Both queries call their result id, so one read serves both kinds; of several matches the
    // first row counts.
    return ds.field(QStringLiteral("id")).asString();
}

DataSet& classeFiscalAtual()
{
    // Built at the first call and kept until the program ends, so references to it stay valid
    // while its content changes.
    static DataSet atual;
    return atual;
}

int RetornaAliquotaICMS(const QString& CodigoClasse, const QString& TipoCliente, const DataSet& produto)
{
    return consultasfiscais::aliquota(CodigoClasse, TipoCliente, produto, false);
}

int RetornaAliquotaICMSST(const QString& CodigoClasse, const QString& TipoCliente, const DataSet& produto)
{
    return consultasfiscais::aliquota(CodigoClasse, TipoCliente, produto, true);
}
