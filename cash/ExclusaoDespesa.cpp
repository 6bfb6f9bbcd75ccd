#include "cash/ExclusaoDespesa.h"

#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

namespace cash {

ResultadoExclusao excluirLancamento(Connection& c, qint64 idInc, const QString& operador, const QString& liberador)
{
    Transaction tx(c);
    const DataSet d = c.select(QStringLiteral("select * from movdespesas where id_inc = :n for update"),
                               {{QStringLiteral("n"), idInc}});
    if (d.isEmpty())
        return ResultadoExclusao::NaoEncontrado;
    const QString dono = d.field(QStringLiteral("operador")).asString();
    if (d.field(QStringLiteral("encerrado")).asString() == QLatin1String("S"))
        return ResultadoExclusao::CaixaEncerrado;
    if (dono.compare(operador, Qt::CaseInsensitive) != 0 && liberador.trimmed().isEmpty())
        return ResultadoExclusao::PrecisaLiberacao;

    const Params tie{{QStringLiteral("k"), d.field(QStringLiteral("interpolador")).asString()},
                     {QStringLiteral("d"), d.field(QStringLiteral("data")).asDate()},
                     {QStringLiteral("f"), d.field(QStringLiteral("codigofilial")).asString()}};
    if (!d.field(QStringLiteral("interpolador")).asString().isEmpty()) {
        c.exec(QStringLiteral("delete from movcontasbanco where interpolador = :k and data = :d and codigofilial = :f"), tie);
        c.exec(QStringLiteral("delete from movfuncionarios where interpolador = :k and data = :d and codigofilial = :f"), tie);
        c.exec(QStringLiteral("delete from caixa where tipopagamento = 'SU' and historico = concat('TR Transferência ', :k)"
                              " and data = :d and CodigoFilial = :f"),
               tie);
    }
    c.exec(QStringLiteral("delete from movdespesas where id_inc = :n"), {{QStringLiteral("n"), idInc}});

    access::RegistroAuditoria a;
    a.tabela = QStringLiteral("Despesas");
    a.acao = QStringLiteral("Exclusão de lançamento");
    a.documento = idInc;
    a.observacao = QStringLiteral("Lançamento de ") + dono + QStringLiteral(" excluído por ") + operador +
                   QStringLiteral(" valor ") + d.field(QStringLiteral("valor")).asCurrency().toString(2);
    a.usuario = operador;
    a.usuariosolicitante = liberador;
    a.codigofilial = d.field(QStringLiteral("codigofilial")).asString();
    access::registrarAuditoria(c, a);
    tx.commit();
    return ResultadoExclusao::Excluido;
}

} // namespace cash
