#include "core/Agenda.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace agenda {

namespace {

// The birthdays of today's day and month, for every operator and every day shown.
const char* const kAniversarios =
    " or (day(data)=day(:hoje) and month(data)=month(:hoje) and tipo='ANIVERSARIO') order by data,hora";

// An operator sees entries addressed to them, written by them or meant for everyone. The
// parentheses keep these alternatives together under the condition that comes before.
const char* const kDoOperador = " and (visibilidade=:op or usuario=:op or visibilidade='TODOS')";

} // namespace

// Dia lists one day, finished entries included; otherwise the list holds unfinished entries up to
// today, overdue ones too, and dia is not used.
DataSet listar(Connection& c, const QString& operador, const QDate& hoje, Condicao condicao, const QDate& dia)
{
    // The column anos is a plain difference of years, empty when zero or negative: a date in 1990
    // seen in 2024 gives 34, even before the anniversary.
    QString sql =
        QStringLiteral("select *,if(year(:hoje)-year(data)>0,cast(year(:hoje)-year(data) as char),'') as anos "
                       "from agenda ");
    Params p{{QStringLiteral("hoje"), hoje}, {QStringLiteral("op"), operador}};
    if (condicao == Condicao::Dia) {
        sql += QStringLiteral(" where data=:dia") + QLatin1String(kDoOperador);
        p.push_back({QStringLiteral("dia"), dia});
    } else {
        sql += QStringLiteral(" where data<=:hoje") + QLatin1String(kDoOperador) +
               QStringLiteral(" and status<>'CONCLUIDO'");
    }
    // This must come last because it ends with the order by. AND binds tighter than OR, so
    // birthdays skip the date, operator and status conditions added above.
    sql += QLatin1String(kAniversarios);
    return c.select(sql, p);
}

QStringList horas()
{
    QStringList h;
    for (int i = 0; i < 48; ++i) {
        // Counts half hours from midnight and wraps round: i=0 gives 14, 07:00; i=33 gives 47,
        // 23:30; i=34 gives 0, 00:00; i=47 gives 13, 06:30.
        const int meiaHora = (14 + i) % 48; // from 07:00
        h << QStringLiteral("%1:%2")
                 .arg(meiaHora / 2, 2, 10, QLatin1Char('0'))
                 .arg(meiaHora % 2 ? 30 : 0, 2, 10, QLatin1Char('0'));
    }
    for (int i = 0; i < 5; ++i)
        h << QString();
    return h;
}

// verificar accepts only these exact texts and gravar stores them as they are, so rewording one
// makes entries already stored with it fail the check.
QStringList acoes()
{
    return {QStringLiteral("Nenhuma ação"), QStringLiteral("Abrir inventario"),
            QStringLiteral("Abrir cadastro de clientes"), QStringLiteral("Abrir cadastro de produtos"),
            QStringLiteral("Executar backup")};
}

QStringList tipos()
{
    return {QStringLiteral("ANIVERSARIO"), QStringLiteral("COMPROMISSO"), QStringLiteral("META"),
            QStringLiteral("TAREFA")};
}

// Captions for tipos, matched by position: both lists must keep the same order and length.
QStringList legendasTipo()
{
    return {QStringLiteral("Aniversário"), QStringLiteral("Compromisso"), QStringLiteral("Meta"),
            QStringLiteral("Tarefa")};
}

// The match is exact, accent and case included; any other caption, even an empty one, becomes
// PENDENTE.
QString statusDeLegenda(const QString& legenda)
{
    return legenda == QStringLiteral("Concluído") ? QStringLiteral("CONCLUIDO") : QStringLiteral("PENDENTE");
}

QString legendaDeStatus(const QString& status)
{
    return status.compare(QLatin1String("CONCLUIDO"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Concluído")
                                                                                : QStringLiteral("Pendente");
}

std::vector<Verificacao> verificar(const Compromisso& e, bool inclusao, const QDate& hoje)
{
    std::vector<Verificacao> v;
    if (!acoes().contains(e.acao))
        v.push_back({QStringLiteral("Campo \"Executar ação\" preenchido de maneira incorreta!"), QLatin1Char('I'),
                     false, QStringLiteral("cbAcao")});
    // The question about a past date is for new entries with a valid date; today itself does not
    // raise it, nor does editing an old entry.
    if (!e.data.isValid())
        v.push_back({QString(), QLatin1Char('I'), false, QStringLiteral("edData")});
    else if (inclusao && e.data < hoje)
        v.push_back({QStringLiteral("Compromisso com data anterior, confirma?"), QLatin1Char('P'), true, QString()});
    if (e.resumo.trimmed().isEmpty())
        v.push_back({QStringLiteral("Você deve informar um resumo para o compromisso!"), QLatin1Char('I'), false,
                     QStringLiteral("edResumo")});
    if (inclusao && e.status == QLatin1String("CONCLUIDO"))
        v.push_back({QStringLiteral("Você está marcou como concluído, Confirma?"), QLatin1Char('P'), true, QString()});
    return v;
}

// Returns the id of the row written. usuario is stored on insert only, so an update keeps the
// original author.
qint64 gravar(Connection& c, const Compromisso& e, bool inclusao, const QString& usuario)
{
    Params p{{QStringLiteral("data"), e.data},
             {QStringLiteral("hora"), e.hora},
             {QStringLiteral("resumo"), e.resumo.toUpper()},
             {QStringLiteral("texto"), e.texto},
             {QStringLiteral("acao"), e.acao},
             {QStringLiteral("tipo"), e.tipo},
             {QStringLiteral("vis"), e.visibilidade},
             {QStringLiteral("status"), e.status}};
    if (inclusao) {
        p.push_back({QStringLiteral("usuario"), usuario});
        c.exec(
            QStringLiteral("insert into agenda (usuario, data, hora, resumo, texto, acao, tipo, visibilidade, status) "
                           "values (:usuario, :data, :hora, :resumo, :texto, :acao, :tipo, :vis, :status)"),
            p);
        return qint64(c.lastInsertId());
    }
    p.push_back({QStringLiteral("id"), e.id});
    const qint64 n = c.exec(QStringLiteral("update agenda set data=:data, hora=:hora, resumo=:resumo, texto=:texto, "
                                           "acao=:acao, tipo=:tipo, visibilidade=:vis, status=:status where id=:id"),
                            p);
    // A count of zero is taken as a missing id and thrown, so the caller cannot mistake it for a
    // saved change.
    if (n == 0)
        throw DbError(0, QStringLiteral("O compromisso %1 não foi encontrado; nada foi alterado.").arg(e.id));
    return e.id;
}

void excluir(Connection& c, qint64 id)
{
    c.exec(QStringLiteral("delete from agenda where id=:id"), {{QStringLiteral("id"), id}});
}

QStringList destinatarios(Connection& c, const QString& filial)
{
    QStringList l{QStringLiteral("Todos")};
    const DataSet d = c.select(QStringLiteral("select operador from senhas where codigofilial=:f order by operador"),
                               {{QStringLiteral("f"), filial.left(5)}});
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("operador")).asString();
    return l;
}

} // namespace agenda
