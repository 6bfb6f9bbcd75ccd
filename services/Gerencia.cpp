#include "services/Gerencia.h"

#include "platform/db/Like.h"

#include <QVariant>

namespace oficina {

namespace {

QVariant dataGerenciaOuNulo(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QStringList colunaGerencia(const DataSet& d, const QString& campo)
{
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, campo).asString();
    return l;
}

} // namespace

QStringList horariosEntrega()
{
    QStringList l;
    for (int h = 8; h <= 18; ++h)
        for (int m : {0, 30})
            l << QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    return l;
}

QStringList statusGerencia()
{
    return {QStringLiteral("AGUARD.PEÇA"), QStringLiteral("EM EXECUÇÃO"), QStringLiteral("ENTREGA"), statusFinalizada};
}

QString primeiroNome(const QString& nome)
{
    const int branco = nome.indexOf(QLatin1Char(' '));
    return branco >= 0 ? nome.left(branco + 1) : nome.left(20);
}

QStringList funcionariosPrimeiroNome(Connection& c, const QString& filial)
{
    QStringList l;
    for (const QString& n : colunaGerencia(c.select(QStringLiteral("select nome from funcionarios where codigofilial=:f "
                                                           "order by nome"),
                                            {{QStringLiteral("f"), filial}}),
                                   QStringLiteral("nome")))
        l << primeiroNome(n);
    return l;
}

QStringList funcionariosMotorista(Connection& c, const QString& filial)
{
    QStringList l;
    for (const QString& n : colunaGerencia(c.select(QStringLiteral("select nome from funcionarios where codigofilial=:f "
                                                           "order by nome"),
                                            {{QStringLiteral("f"), filial}}),
                                   QStringLiteral("nome")))
        l << n.left(10);
    return l;
}

QStringList operadoresDaFilial(Connection& c, const QString& filial)
{
    return colunaGerencia(c.select(QStringLiteral("select operador from senhas where codigofilial=:f"),
                           {{QStringLiteral("f"), filial}}),
                  QStringLiteral("operador"));
}

QStringList vendedoresAtivos(Connection& c, const QString& filial)
{
    const DataSet d = c.select(QStringLiteral("select codigo, nome from vendedores where codigofilial=:f and ativo='S' "
                                              "order by nome"),
                               {{QStringLiteral("f"), filial}});
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') + d.field(i, QStringLiteral("nome")).asString();
    return l;
}

DataSet linhasGerencia(Connection& c, const QString& filial, const FiltroGerencia& f)
{
    QString sql = QStringLiteral("select * from gerenciaservicos where codigofilial=:f");
    Params p{{QStringLiteral("f"), filial}};
    switch (f.por) {
    case FiltroGerencia::Por::Todos: break;
    case FiltroGerencia::Por::Data:
        sql += QStringLiteral(" and dataentrega=:d");
        p.push_back({QStringLiteral("d"), dataGerenciaOuNulo(f.data)});
        break;
    case FiltroGerencia::Por::Cliente:
        sql += QStringLiteral(" and cliente like :t");
        p.push_back({QStringLiteral("t"), db::prefixoLike(f.texto)});
        break;
    case FiltroGerencia::Por::OS:
        sql += QStringLiteral(" and os like :t");
        p.push_back({QStringLiteral("t"), db::prefixoLike(f.texto)});
        break;
    }
    if (f.somenteFinalizadas)
        sql += QStringLiteral(" and situacao=1");
    sql += QStringLiteral(" order by dataentrega, horaentrega, id");
    return c.select(sql, p);
}

bool horarioLivre(Connection& c, const QDate& data, const QString& hora, const QString& filial)
{
    const DataSet d = c.select(QStringLiteral("select os, cliente, dataentrega, horaentrega from gerenciaservicos "
                                              "where dataentrega=:d and horaentrega=:h and codigofilial=:f order by id"),
                               {{QStringLiteral("d"), dataGerenciaOuNulo(data)},
                                {QStringLiteral("h"), hora},
                                {QStringLiteral("f"), filial}});
    return d.isEmpty() || d.field(0, QStringLiteral("cliente")).asString().isEmpty();
}

void incluirGerencia(Connection& c, const LinhaGerencia& l, const QString& filial)
{
    c.exec(QStringLiteral("insert into gerenciaservicos (os, cliente, motor, motorista, status, dataentrega, "
                          "codigofilial, horaentrega) values (:os, :cli, :motor, :motorista, :status, :data, :f, :hora)"),
           {{QStringLiteral("os"), l.os},
            {QStringLiteral("cli"), l.cliente.left(60)},
            {QStringLiteral("motor"), l.motor.left(30)},
            {QStringLiteral("motorista"), l.motorista.left(20)},
            {QStringLiteral("status"), l.status.left(20)},
            {QStringLiteral("data"), dataGerenciaOuNulo(l.dataEntrega)},
            {QStringLiteral("f"), filial},
            {QStringLiteral("hora"), l.horaEntrega.left(5)}});
}

qint64 alterarGerencia(Connection& c, const LinhaGerencia& l, std::optional<QDate> dataFinalizacao,
                       const QString& horaFinalizacao)
{
    QString sql = QStringLiteral("update gerenciaservicos set cliente=:cli, motor=:motor, motorista=:motorista, "
                                 "status=:status, dataentrega=:data, horaentrega=:hora");
    Params p{{QStringLiteral("cli"), l.cliente.left(60)},
             {QStringLiteral("motor"), l.motor.left(30)},
             {QStringLiteral("motorista"), l.motorista.left(20)},
             {QStringLiteral("status"), l.status.left(20)},
             {QStringLiteral("data"), dataGerenciaOuNulo(l.dataEntrega)},
             {QStringLiteral("hora"), l.horaEntrega.left(5)},
             {QStringLiteral("os"), l.os}};
    if (dataFinalizacao) {
        sql += QStringLiteral(", datafinalizacao=:df, horafinalizacao=:hf, situacao=1");
        p.push_back({QStringLiteral("df"), dataGerenciaOuNulo(*dataFinalizacao)});
        p.push_back({QStringLiteral("hf"), horaFinalizacao.left(5)});
    }
    return c.exec(sql + QStringLiteral(" where os=:os"), p);
}

void excluirGerencia(Connection& c, int id)
{
    c.exec(QStringLiteral("delete from gerenciaservicos where id=:id"), {{QStringLiteral("id"), id}});
}

bool gravarEntrega(Connection& c, int numero, const QString& filial, const QString& entrega, const QDate& data)
{
    return c.exec(QStringLiteral("update servicomaster set entrega=:e, dataentrega=:d where numero=:n and "
                                 "codigofilial=:f"),
                  {{QStringLiteral("e"), entrega.left(50)},
                   {QStringLiteral("d"), dataGerenciaOuNulo(data)},
                   {QStringLiteral("n"), numero},
                   {QStringLiteral("f"), filial}}) > 0;
}

} // namespace oficina
