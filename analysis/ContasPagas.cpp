/*
 * Lists what customers paid in a period by building one grouped select over either the paid
 * instalments or the archived till lines. The filters are gathered first as " and ..." conditions,
 * so they must land after the where clause of the chosen select and before its group by. Both
 * sources take the alias c and return the same column names, which lets most filters serve either
 * one.
 */
#include "analysis/ContasPagas.h"

#include "analysis/FiltrosReceber.h"
#include "platform/db/Connection.h"

namespace gerencial {

DataSet contasPagas(Connection& c, const FiltroContasPagas& f)
{
    const bool venda = f.operadorDaVenda;
    Condicoes w;
    w.valores.push_back({QStringLiteral("ini"), f.inicio});
    w.valores.push_back({QStringLiteral("fim"), f.fim});
    if (!f.filial.isEmpty())
        w.igual(QStringLiteral("c.codigofilial"), QStringLiteral("filial"), f.filial);
    // The instalments keep the operator in usuario, the till lines in operador.
    if (!f.operador.isEmpty())
        w.igual(venda ? QStringLiteral("c.usuario") : QStringLiteral("c.operador"), QStringLiteral("operador"),
                f.operador);
    // The parentheses keep the or to itself once this condition is joined to the others with and.
    if (!venda)
        w.livre(QStringLiteral("(c.dpfinanceiro like 'Rec%' or c.dpfinanceiro = '')"));
    if (!f.situacao.isEmpty())
        w.igual(QStringLiteral("cli.situacao"), QStringLiteral("situacao"), f.situacao);
    if (!f.renegociacao)
        w.livre(QStringLiteral("c.tipopagamento <> 'RN'"));
    if (!f.devolucao)
        w.livre(QStringLiteral("c.tipopagamento <> 'DV'"));
    // f.perdao has an effect only on the instalments; the till lines are not filtered on "PD".
    if (venda && !f.perdao)
        w.livre(QStringLiteral("c.tipopagamento <> 'PD'"));
    if (!f.cidade.isEmpty())
        w.prefixo(QStringLiteral("cli.cidade"), QStringLiteral("cidade"), f.cidade);
    if (f.detalhado && !venda && !f.filial.isEmpty())
        w.livre(QStringLiteral("cli.codigofilial = c.codigofilial"));
    // One row per document and payment type; the other columns are those of the group's lines.
    const QString cliente = QStringLiteral(
        "min(cli.situacao) as situacao, min(cli.endereco) as endereco, min(cli.numero) as numero,"
        " min(cli.cidade) as cidade, min(cli.cpf) as cpf, min(cli.identidade) as identidade, min(c.nome) as nome,"
        " min(c.dpfinanceiro) as dpfinanceiro, c.documento, c.tipopagamento");
    // The inner join drops payments whose customer code is not in clientes.
    const QString sql =
        venda ? QStringLiteral("select ") + cliente +
                    QStringLiteral(", sum(c.valorpago) as total, min(c.datapagamento) as data, min(c.codigo) as"
                                   " codigocliente, min(c.usuario) as operador from crmovclientespagas c join clientes"
                                   " cli on cli.Codigo = c.codigo where c.datapagamento between :ini and :fim")
              : QStringLiteral("select ") + cliente +
                    QStringLiteral(", sum(c.valor) as total, min(c.data) as data, min(c.codigocliente) as"
                                   " codigocliente, min(c.operador) as operador from caixaarquivo c join clientes cli"
                                   " on cli.Codigo = c.codigocliente where c.data between :ini and :fim");
    // Two "CR" lines of 30 and 20 on one document give a single row of 50; a line of another type
    // on that document gets its own row.
    return c.select(sql + w.sql +
                        QStringLiteral(" group by c.documento, c.tipopagamento order by nome, codigocliente,"
                                       " c.tipopagamento, c.documento"),
                    w.valores);
}

} // namespace gerencial
