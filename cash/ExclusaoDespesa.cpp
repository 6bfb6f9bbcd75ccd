/*
 * Deletes a withdrawal or expense posting and undoes what hangs on it: bank, employee and till
 * lines, a refunded product return and the customer's loyalty value. The checks come first, on the
 * locked row, and a refusal returns before anything is written. After them the steps run in a
 * single transaction that ends with the audit record and the commit. The row read at the start
 * feeds the later steps, even after it has been deleted.
 */
#include "cash/ExclusaoDespesa.h"

#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Retentativa.h"

#include <stdexcept>

namespace cash {

namespace exclusao_despesa {

// A cash refund undone: the returned quantities leave the stock again (summed per product), the
// negative sale lines go, and the return can be refunded or used again. The till's return line,
// the average cost and the grade stock stay as they are.
void desfazerDevolucao(Connection& c, qint64 numero, const QString& filial)
{
    // A posting without a product return has no positive number here, and there is nothing to
    // undo.
    if (numero <= 0)
        return;
    // A table name can't be bound as a parameter, so it is inserted into the SQL text; the
    // comparison limits it to two known names. An unknown name throws before the caller's commit.
    const QString t = tabelaProdutos().trimmed().toLower();
    if (t != QLatin1String("produtos") && t != QLatin1String("produtosfilial"))
        throw std::invalid_argument("tabela de produtos desconhecida");
    const Params p{{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial}};
    // Quantities are summed first because a join update changes each product row once, even when
    // several return lines match it. Lines of 2 and 3 for one product take a stock of 10 down to
    // 5.
    c.exec(QStringLiteral("update %1 p join (select codigo, sum(quantidade) qtd from devolucao where numero = :n"
                          " group by codigo) d on d.codigo = p.codigo set p.quantidade = p.quantidade - d.qtd"
                          " where p.codigofilial = :f")
               .arg(t),
           p);
    c.exec(QStringLiteral("delete from venda where numerodevolucao = :n"), {{QStringLiteral("n"), numero}});
    // 'N' is the state devolucaoAberta looks for, so the return can be found there again.
    c.exec(QStringLiteral("update devolucao set finalizada = 'N' where numero = :n"), {{QStringLiteral("n"), numero}});
}

} // namespace exclusao_despesa

// The order of the checks decides the answer: a closed register refuses the deletion even when
// someone has released it.
ResultadoExclusao excluirLancamento(Connection& c, qint64 idInc, const QString& operador, const QString& liberador)
{
    // The reading and the checks sit inside the lambda too, so a repeat starts with a new
    // transaction and judges the row afresh.
    return db::repetirSeConflito(c, [&]() -> ResultadoExclusao {
        Transaction tx(c);
        // The lock holds until the transaction ends. A second deletion of the same posting waits,
        // then finds no row, so stock and loyalty value aren't corrected twice.
        const DataSet d = c.select(QStringLiteral("select * from movdespesas where id_inc = :n for update"),
                                   {{QStringLiteral("n"), idInc}});
        if (d.isEmpty())
            return ResultadoExclusao::NaoEncontrado;
        const QString dono = d.field(QStringLiteral("operador")).asString();
        if (d.field(QStringLiteral("encerrado")).asString() == QLatin1String("S"))
            return ResultadoExclusao::CaixaEncerrado;
        // Operator names match in any case, and a releaser made of blanks counts as none.
        if (dono.compare(operador, Qt::CaseInsensitive) != 0 && liberador.trimmed().isEmpty())
            return ResultadoExclusao::PrecisaLiberacao;

        const Params tie{{QStringLiteral("k"), d.field(QStringLiteral("interpolador")).asString()},
                         {QStringLiteral("d"), d.field(QStringLiteral("data")).asDate()},
                         {QStringLiteral("f"), d.field(QStringLiteral("codigofilial")).asString()}};
        // With an empty key the deletes would match other lines of that day and branch that have
        // no key either.
        if (!d.field(QStringLiteral("interpolador")).asString().isEmpty()) {
            c.exec(QStringLiteral(
                       "delete from movcontasbanco where interpolador = :k and data = :d and codigofilial = :f"),
                   tie);
            c.exec(QStringLiteral(
                       "delete from movfuncionarios where interpolador = :k and data = :d and codigofilial = :f"),
                   tie);
            // The till line is found by its description, so this text must equal the one stored,
            // accent and blanks included.
            c.exec(QStringLiteral(
                       "delete from caixa where tipopagamento = 'SU' and historico = concat('TR Transferência ', :k)"
                       " and data = :d and CodigoFilial = :f"),
                   tie);
        }
        c.exec(QStringLiteral("delete from movdespesas where id_inc = :n"), {{QStringLiteral("n"), idInc}});
        exclusao_despesa::desfazerDevolucao(c, d.field(QStringLiteral("devolucaonumero")).asInteger(),
                                            d.field(QStringLiteral("codigofilial")).asString());
        // A loyalty prize paid by the posting gives the customer's value back.
        if (d.field(QStringLiteral("codigocliente")).asInteger() > 0)
            c.exec(QStringLiteral(
                       "update clientes set valorcartaofidelidade = valorcartaofidelidade + :v where codigo = :cli"),
                   {{QStringLiteral("v"), d.field(QStringLiteral("valorbonificacaocliente")).asCurrency().toSql()},
                    {QStringLiteral("cli"), d.field(QStringLiteral("codigocliente")).asInteger()}});

        acesso::RegistroAuditoria a;
        // The audit texts are the ones the audit viewer and the shop's reports look for; the posting's number
        // goes in `documento` so the deleted posting can be told apart.
        a.tabela = QStringLiteral("caixa");
        // Keep this text letter by letter, spelling included, since it is searched for as it
        // stands.
        a.acao = QStringLiteral("Exlusão de sangria/despesa");
        a.documento = idInc;
        // The amount uses a comma for decimals and points for thousands: 1234.5 reads 1.234,50.
        a.observacao =
            QStringLiteral("Valor da sangria/despesa excluida :") +
            d.field(QStringLiteral("valor")).asCurrency().format(u"###,###.00", QLatin1Char(','), QLatin1Char('.')) +
            QStringLiteral("  Conta/Subconta:") + d.field(QStringLiteral("descricaoconta")).asString() +
            QLatin1Char('/') + d.field(QStringLiteral("descricaosubconta")).asString();
        a.usuario = operador;
        a.usuariosolicitante = liberador;
        a.codigofilial = d.field(QStringLiteral("codigofilial")).asString();
        // Recorded before the commit and on the same connection, so that the deletion and its
        // audit record are stored together.
        acesso::registrarAuditoria(c, a);
        tx.commit();
        return ResultadoExclusao::Excluido;
    });
}

} // namespace cash
