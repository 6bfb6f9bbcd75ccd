/*
 * Keeps customer-service calls in the contactos table through stateless functions that each run
 * their SQL on the caller's connection. A call starts in registrar, is found again through the
 * list queries, and is then answered, forwarded or rescheduled by its id. The updates repeat the
 * open condition in their where clause, so testing the state and changing the row are one
 * statement, and the affected-row count becomes the bool result. Small lookups supply the
 * operators, services and customer data that go into a call.
 */
#include "customers/Contactos.h"

#include "platform/db/Connection.h"

namespace clientes::sac {

// Most texts are cut to a fixed length before binding, for example 50 characters for the
// customer's name and 10 for an operator; dialogo is bound whole. The column concluido is not in
// the insert, so its first value comes from the table's own definition.
qint64 registrar(Connection& c, const Chamado& k)
{
    // An invalid dataAgenda is bound as null, which ifnull turns into the server's current date.
    // The hour, by contrast, is the one given in the call.
    c.exec(QStringLiteral("insert into contactos (data, dataagenda, operadoragendado, hora, operador, codigocliente, "
                          "cliente, dialogo, servicosolicitado, codigofilial, solicitante, vendedor, emailresposta) "
                          "values (current_date, ifnull(:agenda, current_date), :resp, :hora, :oper, :cod, :cli, "
                          ":dialogo, :serv, :filial, :solic, :vend, :email)"),
           {{QStringLiteral("agenda"), k.dataAgenda.isValid() ? QVariant(k.dataAgenda) : QVariant()},
            {QStringLiteral("resp"), k.operadorAgendado.left(10)},
            {QStringLiteral("hora"), k.hora.toString(QStringLiteral("hh:mm:ss"))},
            {QStringLiteral("oper"), k.operador.left(10)},
            {QStringLiteral("cod"), k.codigoCliente},
            {QStringLiteral("cli"), k.cliente.left(50)},
            {QStringLiteral("dialogo"), k.dialogo},
            {QStringLiteral("serv"), k.servico.left(30)},
            {QStringLiteral("filial"), k.filial.left(10)},
            {QStringLiteral("solic"), k.solicitante.left(30)},
            {QStringLiteral("vend"), k.vendedor.left(3)},
            {QStringLiteral("email"), k.email.left(300)}});
    // Read straight after the insert, before another insert on this connection can replace the
    // value.
    return qint64(c.lastInsertId());
}

DataSet doCliente(Connection& c, qint64 codigo, bool soAbertos)
{
    // Only one of two fixed texts ever fills %1; the customer's code stays a bound parameter. The
    // open condition applies before the limit, so soAbertos gives up to 15 open calls, not the
    // open ones among the latest 15. Ordering by id settles calls of the same data.
    return c.select(QStringLiteral("select * from contactos where codigocliente = :cod%1 order by data desc, id desc "
                                   "limit 15")
                        .arg(soAbertos ? QStringLiteral(" and concluido = 'N'") : QString()),
                    {{QStringLiteral("cod"), codigo}});
}

DataSet abertos(Connection& c, const QString& operador)
{
    // An empty operator needs its own statement: comparing operadoragendado with '' would find
    // only the calls whose responsible operator is blank.
    if (operador.isEmpty())
        return c.select(QStringLiteral("select * from contactos where concluido = 'N' order by data, id"));
    return c.select(QStringLiteral("select * from contactos where operadoragendado = :op and concluido = 'N' "
                                   "order by data, id"),
                    {{QStringLiteral("op"), operador}});
}

DataSet porNome(Connection& c, const QString& inicio)
{
    // The wildcard is added at the end only, so the text must match from the start of the name. A
    // % or _ typed in inicio also acts as a wildcard, and an empty inicio matches every non-null
    // name, of which the 100 oldest calls are returned.
    return c.select(
        QStringLiteral("select * from contactos where cliente like :n order by data, id limit 100"),
        {{QStringLiteral("n"), inicio + QLatin1Char('%')}});
}

DataSet semResposta(Connection& c, qint64 codigo)
{
    // Here an unanswered call is one with a blank concluidopor, whatever concluido says. Since
    // responder writes the operator there even when it leaves the call open, such a call drops out
    // of this list.
    return c.select(QStringLiteral("select * from contactos where codigocliente = :cod and concluidopor = '' "
                                   "order by data, id"),
                    {{QStringLiteral("cod"), codigo}});
}

QStringList operadores(Connection& c, const QString& filial)
{
    const DataSet d = c.select(QStringLiteral("select operador from senhas where codigofilial = :f order by operador"),
                               {{QStringLiteral("f"), filial}});
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("operador")).asString();
    return l;
}

QStringList servicos(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select descricao from servicos order by descricao"));
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

ClienteDoChamado clientePorNome(Connection& c, const QString& nome)
{
    // When several customers share the name, the lowest code is taken.
    const DataSet d = c.select(QStringLiteral("select codigo, email, vendedor from clientes where nome = :n "
                                              "order by codigo limit 1"),
                               {{QStringLiteral("n"), nome}});
    ClienteDoChamado r;
    // The default result has codigo 0, the value a Chamado uses for a name that is not registered.
    if (d.isEmpty())
        return r;
    r.codigo = d.field(0, QStringLiteral("codigo")).asInteger();
    r.email = d.field(0, QStringLiteral("email")).asString();
    r.vendedor = d.field(0, QStringLiteral("vendedor")).asString();
    return r;
}

QString empresaDaFilial(Connection& c, const QString& filial)
{
    return c.scalar(QStringLiteral("select empresa from filiais where codigofilial = :f"), {{QStringLiteral("f"), filial}})
        .toString();
}

QString entradaResposta(const QString& operador, QDate data, const QString& texto)
{
    // The closing period and two blanks are what separates one entry from the next, because
    // responder joins entries without adding anything between them.
    return QStringLiteral("Operador: ") + operador + QStringLiteral(" Data: ") +
           data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" Resp : ") + texto + QStringLiteral(".  ");
}

bool responder(Connection& c, qint64 id, const Resposta& r)
{
    // Without ifnull a first answer would be lost, since concat with a null gives null. When
    // concluir is false, dataresolucao keeps its value, while concluidopor and operadoragendado
    // are still overwritten; pass the current responsible operator to keep him.
    return c.exec(QStringLiteral("update contactos set dataresolucao = if(:concluir, current_date, dataresolucao), "
                                 "concluido = if(:concluir, 'S', 'N'), concluidopor = :oper, "
                                 "operadoragendado = :resp, hora = current_time, "
                                 "resposta = concat(ifnull(resposta, ''), :entrada) "
                                 "where id = :id and concluido = 'N'"),
                  {{QStringLiteral("concluir"), r.concluir ? 1 : 0},
                   {QStringLiteral("oper"), r.operador.left(10)},
                   {QStringLiteral("resp"), r.operadorAgendado.left(10)},
                   {QStringLiteral("entrada"), r.entrada},
                   {QStringLiteral("id"), id}}) > 0;
}

bool responderNaFicha(Connection& c, qint64 id, bool concluir, const QString& atendente, const QString& resposta)
{
    // The text replaces the stored answer, including entries appended by responder, so the caller
    // must pass everything that should remain. Without concluding, concluidopor stays as it was.
    return c.exec(QStringLiteral("update contactos set dataresolucao = current_date, "
                                 "concluido = if(:concluir, 'S', 'N'), "
                                 "concluidopor = if(:concluir, :atendente, concluidopor), "
                                 "hora = current_time, resposta = :resposta where id = :id and concluido = 'N'"),
                  {{QStringLiteral("concluir"), concluir ? 1 : 0},
                   {QStringLiteral("atendente"), atendente.left(10)},
                   {QStringLiteral("resposta"), resposta},
                   {QStringLiteral("id"), id}}) > 0;
}

bool encaminhar(Connection& c, qint64 id, const QString& operador)
{
    // Only the responsible operator changes. An id that does not exist gives false as well, just
    // like a concluded call.
    return c.exec(QStringLiteral("update contactos set operadoragendado = :op where id = :id and concluido = 'N'"),
                  {{QStringLiteral("op"), operador.left(10)}, {QStringLiteral("id"), id}}) > 0;
}

bool remarcar(Connection& c, qint64 id, QDate data)
{
    // The date is bound as given, without the fallback to the server's date that registrar has, so
    // the caller supplies a valid one.
    return c.exec(QStringLiteral("update contactos set dataagenda = :d where id = :id and concluido = 'N'"),
                  {{QStringLiteral("d"), data}, {QStringLiteral("id"), id}}) > 0;
}

} // namespace clientes::sac
