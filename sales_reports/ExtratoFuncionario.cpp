#include "sales_reports/ExtratoFuncionario.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QStringList>
#include <set>

namespace funcionarios {

Extrato calcularExtrato(Connection& c, qint64 funcionario, Currency salario, const QDate& inicio, const QDate& fim)
{
    Extrato e;
    const Params p{{QStringLiteral("f"), funcionario}, {QStringLiteral("i"), inicio}, {QStringLiteral("t"), fim}};
    const DataSet antes = c.select(QStringLiteral("select coalesce(sum(credito), 0) credito, coalesce(sum(debito), 0) debito"
                                                  " from movfuncionarios where codigo = :f and data < :i"),
                                   {p[0], p[1]});
    e.saldoAnterior = antes.field(0, QStringLiteral("credito")).asCurrency() - antes.field(0, QStringLiteral("debito")).asCurrency();
    const DataSet periodo = c.select(
        QStringLiteral("select coalesce(sum(credito), 0) credito, coalesce(sum(debito), 0) debito"
                       " from movfuncionarios where codigo = :f and data >= :i and data <= :t"),
        p);
    e.creditos = periodo.field(0, QStringLiteral("credito")).asCurrency();
    e.debitos = periodo.field(0, QStringLiteral("debito")).asCurrency();
    e.debito = e.creditos + e.saldoAnterior - e.debitos;
    e.saldo = e.saldoAnterior + salario + e.creditos - e.debitos;
    e.movimentos = c.select(QStringLiteral("select * from movfuncionarios where codigo = :f and data >= :i"
                                           " and data <= :t order by data, inc"),
                            p);
    return e;
}

void limparMarcas(Connection& c, qint64 funcionario)
{
    c.exec(QStringLiteral("update movfuncionarios set marcado = 'N' where codigo = :f and quitado = 'N'"),
           {{QStringLiteral("f"), funcionario}});
}

void gravarMarca(Connection& c, qint64 movimento, bool marcado)
{
    c.exec(QStringLiteral("update movfuncionarios set marcado = :m where inc = :i"),
           {{QStringLiteral("m"), marcado ? QStringLiteral("S") : QStringLiteral("N")}, {QStringLiteral("i"), movimento}});
}

QString ValeJaQuitado()
{
    return QStringLiteral("Um dos vales selecionados já foi quitado ou excluído em outra estação. Nada foi lançado; "
                          "selecione os vales novamente.");
}

Currency abater(Connection& c, const Abatimento& a)
{
    const std::set<qint64> vales(a.vales.begin(), a.vales.end());
    if (vales.empty())
        return Currency();
    QStringList marcas;
    Params p{{QStringLiteral("f"), a.funcionario}};
    for (const qint64 inc : vales) {
        const QString nome = QStringLiteral("v%1").arg(p.size());
        marcas << u':' + nome;
        p.push_back({nome, inc});
    }
    const QString lista = marcas.join(u',');
    Currency credito;
    db::emTransacao(c, [&] {
        // Each advance is claimed while still open: one settled meanwhile changes fewer rows.
        const qint64 quitados = c.exec(QStringLiteral("update movfuncionarios set quitado = 'S', marcado = 'S'"
                                                      " where codigo = :f and inc in (%1) and quitado = 'N' and debito > 0")
                                           .arg(lista),
                                       p);
        if (quitados != qint64(vales.size()))
            throw DbError(0, ValeJaQuitado());
        credito = c.select(QStringLiteral("select coalesce(sum(debito), 0) total from movfuncionarios where codigo = :f and inc in (%1)")
                               .arg(lista),
                           p)
                      .field(0, QStringLiteral("total"))
                      .asCurrency();
        c.exec(QStringLiteral("insert into movfuncionarios (codigofilial, interpolador, codigo, nome, data, credito,"
                              " historico, operador) values (:fil, :k, :f, :n, current_date, :v, 'Abatimento de vales', :op)"),
               {{QStringLiteral("fil"), a.filial},
                {QStringLiteral("k"), a.horaEstacao},
                {QStringLiteral("f"), a.funcionario},
                {QStringLiteral("n"), a.nome},
                {QStringLiteral("v"), QVariant::fromValue(credito)},
                {QStringLiteral("op"), a.operador}});
    });
    return credito;
}

} // namespace funcionarios
