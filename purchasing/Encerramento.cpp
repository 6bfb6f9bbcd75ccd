/*
 * Closes a goods receipt: checks that compare and report first, then one of two ways of posting
 * it. The ordinary way hands the work to a stored procedure; the other marks header and items as
 * posted with plain updates in a transaction. The checks don't call the postings or block them, so
 * the caller has to run them first and act on their answers. Both ways share the mark 'X' in
 * lancada, which tells a posted entry from an open one.
 */
#include "purchasing/Encerramento.h"

#include "core/Sessao.h"
#include "platform/db/Transaction.h"

#include <QVariant>

namespace encerramento {

QString conferirTotais(const QString& operador, Currency soma, Currency total)
{
    // The comparison is made on the formatted texts, so a difference that two decimals don't show
    // is accepted: 100.001 and 100.00 both read "100.00".
    const QString s = soma.format(u"##0.00"), t = total.format(u"##0.00");
    if (s == t)
        return {};
    return operador + QStringLiteral(", o Valor Total dos Produtos R$ ") + total.toString(2) +
           QStringLiteral(" não conferem com a soma dos ítens digitados. ") + QStringLiteral("\r\r") +
           QStringLiteral("Soma dos ítens da nota         R$: ") + s + QStringLiteral("\r") +
           QStringLiteral("Valor dos produtos informado R$: ") + t;
}

bool codigosCadastrados(Connection& c, qint64 numero, const QString& filial)
{
    // A table name can't be a bound parameter, so it is put into the statement text. An entry
    // without items counts 0 unmatched codes and passes.
    const QString tabela = tabelaProdutosDaFilial(filial.left(5));
    return c.scalar(QStringLiteral("select count(*) from entradas e where e.numero=:n and not exists (select 1 from "
                                   "%1 p where p.codigo=e.codigo and p.codigofilial=:f)")
                        .arg(tabela),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial.left(5)}})
               .toLongLong() == 0;
}

DataSet divergenciasPedido(Connection& c, qint64 numero, qint64 pedido)
{
    if (pedido <= 0)
        return {};
    const std::vector<DataSet> r =
        c.call(QStringLiteral("CALL ProcessarPedidoCompra(:n, :p, 'N')"),
               {{QStringLiteral("n"), QString::number(numero)}, {QStringLiteral("p"), QString::number(pedido)}});
    if (r.empty())
        return {};
    DataSet d = r.front();
    // Goes from the last row to the first because removing a row shifts those after it; going
    // forward would skip the row that moves up.
    for (int i = d.recordCount() - 1; i >= 0; --i)
        if (d.field(i, QStringLiteral("diferenca")).asCurrency().isZero())
            d.removeRow(i);
    return d;
}

Modo modoPreco(bool pergunta, bool estcusto, qint64 transferencia)
{
    // The transfer is tested first, so it gives SemPrecos even to an operator without the right to
    // costs.
    if (transferencia != 0)
        return Modo::SemPrecos;
    if (!estcusto)
        return Modo::SemPrecosPorRestricao;
    return pergunta ? Modo::Perguntar : Modo::Atualizar;
}

void processarEntrada(Connection& c, const Sessao& s, const QString& filial, qint64 numero, bool atualizar,
                      qint64 pedido, qint64 transferencia)
{
    db::repetirSeConflito(c, [&] {
        c.call(QStringLiteral("CALL ProcessarEntrada(:f, :n, :m, :op, :p, 0, :t)"),
               {{QStringLiteral("f"), filial.left(5)},
                {QStringLiteral("n"), QString::number(numero)},
                {QStringLiteral("m"), atualizar ? QStringLiteral("S") : QStringLiteral("N")},
                {QStringLiteral("op"), s.operador.left(10)},
                {QStringLiteral("p"), QString::number(pedido)},
                {QStringLiteral("t"), QString::number(transferencia)}});
    });
}

bool marcarLancada(Connection& c, const Marcacao& m)
{
    bool feito = false;
    db::emTransacao(c, [&] {
        const Params n{{QStringLiteral("n"), m.numero}};
        // The condition on lancada makes this update both the test and the claim: when it changes
        // no row, the block ends before items or order are touched and the result stays false.
        if (c.exec(QStringLiteral("update moventradas set lancada='X', data=current_date, horaentrada=current_time "
                                  "where numero=:n and lancada<>'X'"),
                   n) == 0)
            return;
        // A date that isn't valid is written as NULL.
        c.exec(QStringLiteral("update entradas set lancada='X', rateiodespesas=:r, data=current_date, "
                              "dataentrada=:de, modeloNF=:mo, dataemissao=:em where numero=:n"),
               {{QStringLiteral("r"), m.rateio.toSql()},
                {QStringLiteral("de"), m.dataEntrada.isValid() ? QVariant(m.dataEntrada) : QVariant()},
                {QStringLiteral("mo"), m.modeloNF.left(2)},
                {QStringLiteral("em"), m.emissao.isValid() ? QVariant(m.emissao) : QVariant()},
                {QStringLiteral("n"), m.numero}});
        if (m.pedido > 0)
            c.call(
                QStringLiteral("CALL ProcessarPedidoCompra(:n, :p, 'S')"),
                {{QStringLiteral("n"), QString::number(m.numero)}, {QStringLiteral("p"), QString::number(m.pedido)}});
        feito = true;
    });
    return feito;
}

} // namespace encerramento
