/*
 * Builds each search of the monitor as SQL text with its bound values, which listarMonitor then
 * runs unchanged. The builders start from one joined head and append their own conditions, then
 * the branch, the grouping where used, and the order, because SQL accepts the clauses only in that
 * sequence. The remaining functions turn stored codes into icons, write marks and status back to
 * nfe012, and locate and start the external programs.
 */
#include "invoices/MonitorNFe.h"

#include "platform/db/Transaction.h"
#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"

#include <QProcess>
#include "platform/db/Like.h"

namespace notas {

// The join already opens the WHERE, so a search may append only further "and" conditions. The
// amounts are cut at two decimals, not rounded: 10.999 is listed as 10.99.
const QString sqlBaseMonitorNFe = QStringLiteral(
    "SELECT n.CbdMarca, n.CbdStsRetCodigo, n.CbdProcStatus, n.CbdNtfNumero, n.CbdNtfSerie, n.cbdcodigofilial, "
    "c.cbdxnome_dest, c.CbdvBC_ttlnfe, n.CbdStsRetNome, c.CbddEmi, n.CbdDtaProcessamento, n.CbdNFEChaAcesso, "
    "TRUNCATE(c.cbdvprod_ttlnfe, 2) AS cbdvprod_ttlnfe, TRUNCATE(c.cbdvNF, 2) AS cbdvNF FROM nfe012 AS n, cbd001 "
    "AS c WHERE n.cbdntfnumero=c.cbdntfnumero AND n.cbdntfserie=c.cbdntfserie AND "
    "n.cbdcodigofilial=c.cbdcodigofilial ");

namespace {

// The branch last, so that one number and series of two branches always lists in the same order.
const QString ordem = QStringLiteral(" order by n.cbdntfnumero, n.cbdntfserie, n.cbdcodigofilial ");
// Must be appended before ordem, since GROUP BY has to come ahead of ORDER BY.
const QString agrupamento = QStringLiteral(" GROUP BY n.cbdntfnumero, n.CbdNtfSerie ");

// Text and value are added together or not at all, so the statement never names :filial without a
// bound value. An empty code means no branch condition.
void acrescentarFilial(ConsultaMonitor& q, const FiltroFilial& f)
{
    const QString codigo = f.codigo();
    if (codigo.isEmpty())
        return;
    q.sql += QStringLiteral(" and n.cbdcodigofilial=:filial");
    q.params.emplace_back(QStringLiteral("filial"), codigo);
}

// Both fragments start with "and" without a leading blank, so this has to be the first thing
// appended after the head, which ends with one. Both kinds of period bind the same two names,
// inicio and fim.
void fragmentoPeriodo(ConsultaMonitor& q, bool processamento, const QDate& inicio, const QDate& fim)
{
    if (processamento) {
        // The processing moment carries its time: the end day counts whole.
        q.sql += QStringLiteral("and n.cbddtaprocessamento>=:inicio and n.cbddtaprocessamento<:fim");
        q.params.emplace_back(QStringLiteral("inicio"), inicio);
        // Paired with the strict "<" above: an end of 31 January is bound as 1 February, so a row
        // processed on the 31st at 23:59 is still listed.
        q.params.emplace_back(QStringLiteral("fim"), fim.addDays(1));
    } else {
        q.sql += QStringLiteral("and c.cbddemi>=:inicio and c.cbddemi<=:fim");
        q.params.emplace_back(QStringLiteral("inicio"), inicio);
        // Inclusive at both ends, which is what lets consultaAbertura pass the same day twice to
        // get exactly that day.
        q.params.emplace_back(QStringLiteral("fim"), fim);
    }
}

} // namespace

QString padraoContendo(const QString& texto)
{
    return db::contemLike(texto);
}

QString FiltroFilial::codigo() const
{
    // The branch the operator is held to is tested first, so the combo is looked at only when the
    // access is "Todas".
    if (filialAcesso.trimmed() != QLatin1String("Todas"))
        return filialAcesso.trimmed();
    if (textoCombo.trimmed() == QLatin1String("Todas"))
        return {};
    // The code is taken by position, as the first five characters of the combo's text: "00001 -
    // Centro" gives "00001". A change in how the combo is filled has to keep the code there, at
    // that width.
    return textoCombo.left(5);
}

ConsultaMonitor consultaAbertura(const QDate& dia, const FiltroFilial& filial)
{
    ConsultaMonitor q{sqlBaseMonitorNFe, {}};
    fragmentoPeriodo(q, false, dia, dia);
    // Every branch at opening, unless the operator is held to his own.
    if (filial.filialAcesso.trimmed() != QLatin1String("Todas"))
        acrescentarFilial(q, filial);
    q.sql += ordem;
    return q;
}

ConsultaMonitor consultaPeriodo(bool processamento, const QDate& inicio, const QDate& fim, const FiltroFilial& filial,
                                bool mostrar)
{
    ConsultaMonitor q{sqlBaseMonitorNFe, {}};
    fragmentoPeriodo(q, processamento, inicio, fim);
    // With mostrar the combo's branch counts and the rows are grouped. Without it the combo is
    // ignored, and a branch condition is added only for an operator held to one branch, in which
    // case codigo() returns that branch.
    if (mostrar) {
        acrescentarFilial(q, filial);
        q.sql += agrupamento;
    } else if (filial.filialAcesso.trimmed() != QLatin1String("Todas")) {
        acrescentarFilial(q, filial);
    }
    q.sql += ordem;
    return q;
}

ConsultaMonitor consultaDestinatario(const QString& nome, const FiltroFilial& filial)
{
    // The typed name travels as a bound value, already turned into a pattern by padraoContendo.
    ConsultaMonitor q{sqlBaseMonitorNFe + QStringLiteral("and c.cbdxnome_dest like :nome"),
                      {{QStringLiteral("nome"), padraoContendo(nome)}}};
    if (filial.filialAcesso.trimmed() != QLatin1String("Todas"))
        acrescentarFilial(q, filial);
    q.sql += ordem;
    return q;
}

std::optional<ConsultaMonitor> consultaNumeroSerie(const QString& numero, const QString& serie,
                                                   const FiltroFilial& filial)
{
    // With neither text there would be no condition beyond the join, so no statement is built and
    // the caller has to test the result before listing.
    if (numero.trimmed().isEmpty() && serie.trimmed().isEmpty())
        return std::nullopt;
    ConsultaMonitor q{sqlBaseMonitorNFe, {}};
    // Number and series are independent: one alone is enough, and both together must match the
    // same row. They are bound as trimmed text, without a conversion to a number.
    if (!numero.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" and n.cbdntfnumero=:numero");
        q.params.emplace_back(QStringLiteral("numero"), numero.trimmed());
    }
    if (!serie.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" and n.cbdntfserie=:serie");
        q.params.emplace_back(QStringLiteral("serie"), serie.trimmed());
    }
    // Unlike the search by recipient, this one respects the branch chosen in the combo even for an
    // operator who may see every branch.
    acrescentarFilial(q, filial);
    q.sql += agrupamento + ordem;
    return q;
}

std::optional<ConsultaMonitor> consultaChave(const QString& chave, const FiltroFilial& filial)
{
    if (chave.trimmed().isEmpty())
        return std::nullopt;
    ConsultaMonitor q{sqlBaseMonitorNFe + QStringLiteral(" and n.cbdnfechaacesso=:chave"),
                      {{QStringLiteral("chave"), chave.trimmed()}}};
    acrescentarFilial(q, filial);
    q.sql += agrupamento + ordem;
    return q;
}

DataSet listarMonitor(Connection& c, const ConsultaMonitor& q)
{
    return c.select(q.sql, q.params);
}

IconeStatus iconeStatus(qint64 codigo)
{
    if (codigo == 0)
        return IconeStatus::Aguardando;
    if (codigo == 100)
        return IconeStatus::Autorizada;
    if (codigo == 101)
        return IconeStatus::Cancelada;
    // Code 102 shares the icon of the codes from 201 up, hence the double legend in legendaStatus.
    // What is left, such as 105 or 200 itself, falls through to Nenhum.
    if (codigo == 102 || codigo > 200)
        return IconeStatus::Rejeitada;
    return IconeStatus::Nenhum;
}

QString legendaStatus(IconeStatus i)
{
    switch (i) {
    case IconeStatus::Aguardando:
        return QStringLiteral("Aguardando");
    case IconeStatus::Autorizada:
        return QStringLiteral("Autorizada");
    case IconeStatus::Rejeitada:
        return QStringLiteral("Rejeitada / Inutilizada");
    case IconeStatus::Cancelada:
        return QStringLiteral("Cancelada");
    // Nenhum leaves the switch and gets an empty legend. There is no default label, so a compiler
    // that checks enum switches can point out a value added later.
    case IconeStatus::Nenhum:
        break;
    }
    return {};
}

IconeEnvio iconeEnvio(const QString& procStatus)
{
    // The comparisons are exact: a lower-case "n" or a padded value gives Nenhum.
    if (procStatus == QLatin1String("N"))
        return IconeEnvio::Fila;
    if (procStatus == QLatin1String("V"))
        return IconeEnvio::Previsualizacao;
    if (procStatus == QLatin1String("X"))
        return IconeEnvio::Processada;
    return IconeEnvio::Nenhum;
}

QString alternarMarca(Connection& c, qint64 numero, const QString& serie, const QString& marcaAtual)
{
    // The new mark comes from the value the caller passes, and every row of that number and series
    // is set to it, even where their marks differed before.
    const QString nova = marcaAtual == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
    c.exec(QStringLiteral("update nfe012 set cbdmarca=:marca where cbdntfnumero=:numero and cbdntfserie=:serie"),
           {{QStringLiteral("marca"), nova}, {QStringLiteral("numero"), numero}, {QStringLiteral("serie"), serie}});
    return nova;
}

void desmarcarListadas(Connection& c, const DataSet& lista)
{
    // An empty list returns before any transaction is opened.
    if (lista.isEmpty())
        return;
    db::emTransacao(c, [&] {
    for (int i = 0; i < lista.recordCount(); ++i)
        c.exec(QStringLiteral("update nfe012 set cbdmarca='N' where cbdntfnumero=:numero and cbdntfserie=:serie and "
                              "cbdcodigofilial=:filial"),
               {{QStringLiteral("numero"), lista.field(i, QStringLiteral("CbdNtfNumero")).asInteger()},
                {QStringLiteral("serie"), lista.field(i, QStringLiteral("CbdNtfSerie")).asString()},
                {QStringLiteral("filial"), lista.field(i, QStringLiteral("cbdcodigofilial")).asString()}});
    });
}

ResultadoReenvio reenviarNFe(Connection& c, qint64 numero, const QString& serie, const QString& filialDaLinha,
                             const QString& filialLogada)
{
    // Only the logged-in branch's row is handed back.
    if (filialDaLinha != filialLogada)
        return ResultadoReenvio::OutraFilial;
    // The update and the read further down share these values, so both statements must keep the
    // same three parameter names.
    const Params p{{QStringLiteral("numero"), numero},
                   {QStringLiteral("serie"), serie},
                   {QStringLiteral("filial"), filialLogada}};
    // One conditional statement: a row authorised since the list was read is left as it is.
    const qint64 n = c.exec(QStringLiteral("update nfe012 set CbdSituacao=0, CbdStsRetCodigo=0, cbdProcStatus='N', "
                                           "cbdAcao='E', CbdStsRetNome='' where cbdntfnumero=:numero and "
                                           "cbdntfserie=:serie and cbdcodigofilial=:filial and CbdStsRetCodigo<>100"),
                            p);
    if (n > 0)
        return ResultadoReenvio::Reenviada;
    // Reached only when the update reported no changed row. Whether a status code comes back
    // separates a row still in the queue from one that is gone.
    const QVariant codigo = c.scalar(QStringLiteral("select CbdStsRetCodigo from nfe012 where cbdntfnumero=:numero "
                                                    "and cbdntfserie=:serie and cbdcodigofilial=:filial"),
                                     p);
    if (codigo.isValid() && !codigo.isNull())
        return ResultadoReenvio::JaAutorizada;
    return ResultadoReenvio::NaoEncontrada;
}

QString programaDANFE()
{
    // The setting is trimmed, so one holding only blanks counts as absent and the default path is
    // used. Either path goes through paths::resolve before it is returned.
    const QString p = ini::read(paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini")),
                                QStringLiteral("NFe"), QStringLiteral("ProgramaDANFE"))
                          .trimmed();
    return paths::resolve(p.isEmpty() ? QStringLiteral("c:\\vorudavara\\rozuvad-a\\imprimedanfe") : p);
}

QString programaPrevisualizacao()
{
    const QString p = ini::read(paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini")),
                                QStringLiteral("NFe"), QStringLiteral("ProgramaPrevisualizacao"))
                          .trimmed();
    return paths::resolve(p.isEmpty() ? QStringLiteral("c:\\vorudavara\\rozuvad-a\\previsualizanfe") : p);
}

QStringList argumentosProgramaNFe(qint64 numero, const QString& serie, const QString& filial)
{
    // Each value is its own list element, so a series or branch containing a blank still reaches
    // the program as one argument.
    return {QString::number(numero), serie, filial};
}

IniciadorNFe& iniciadorProgramasNFe()
{
    // One instance for the whole process, returned by reference: assigning to it changes the
    // launcher for every later caller until it is assigned again.
    static IniciadorNFe i = [](const QString& programa, const QStringList& argumentos) {
        // The result tells only whether the process could be started, not how it ended. The child
        // runs with paths::home() as its working directory.
        return QProcess::startDetached(programa, argumentos, paths::home());
    };
    return i;
}

} // namespace notas
