/*
 * Keeps the card-type work rows of caixas, which belong to a workstation through enderecoip. An
 * amount is first split into instalments, then each instalment becomes one insert. The insert does
 * not look for rows already there, so a payment confirmed again goes through regravarCartoes,
 * which deletes before it writes.
 */
#include "pos/Cartoes.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QVariant>

namespace pos {

QString mascararCartao(const QString& numero)
{
    const QString n = numero.trimmed();
    // Without this exit a shorter number would give a negative count of asterisks below.
    if (n.size() <= 4)
        return n;
    return QString(n.size() - 4, QLatin1Char('*')) + n.right(4);
}

int limiteParcelasProdutos(Connection& c, const QString& tabelaProdutos, const QString& ip)
{
    // Ascending order with "limit 1" yields the smallest limit, and products at 0 are left out so
    // they do not count as a limit: 6, 0 and 3 give 3.
    const QString t = tabelaProdutosValida(tabelaProdutos);
    return c
        .scalar(QStringLiteral("select %1.parcelamentomax from %1, vendas where %1.codigo=vendas.codigo and "
                               "%1.codigofilial=vendas.codigofilial and vendas.id=:ip and %1.parcelamentomax>0 "
                               "order by %1.parcelamentomax limit 1")
                    .arg(t),
                {{QStringLiteral("ip"), ip}})
        .toInt();
}

void apagarLinhasCartao(Connection& c, const QString& ip, bool comTickets)
{
    // The parentheses keep "or valor=0" under the workstation condition; without them zero rows of
    // other workstations would be deleted too. Zero rows go whatever their payment type.
    c.exec(QStringLiteral("delete from caixas where enderecoip=:ip and (tipopagamento in ('CA','FI','FN'") +
               (comTickets ? QStringLiteral(",'TI'") : QString()) + QStringLiteral(") or valor=0)"),
           {{QStringLiteral("ip"), ip}});
}

std::vector<ParcelaCartao> parcelasCartao(Currency valor, int parcelas, bool debito, QDate dataTrabalho)
{
    // Also keeps the division below from dividing by zero.
    if (parcelas < 1)
        parcelas = 1;
    const Currency parcela = Currency::fromRaw(valor.raw() / parcelas).rounded(2);
    // The rest can have either sign: 100.00 in 3 gives 33.33 and a rest of 0.01, so the first row
    // is 33.34; 200.00 in 3 gives 66.67 and a rest of -0.01, so the first is 66.66.
    const Currency resto = valor - parcela * parcelas;
    std::vector<ParcelaCartao> l;
    for (int k = 1; k <= parcelas; ++k) {
        ParcelaCartao p;
        p.valor = parcela + (k == 1 ? resto : Currency());
        // Months count from the working date, not from the previous due date, so a short month
        // does not shift later ones: 31 January gives 28 February, then 31 March.
        p.vencimento = debito ? dataTrabalho.addDays(1) : dataTrabalho.addMonths(k);
        l.push_back(p);
    }
    return l;
}

void gravarParcelasCartao(Connection& c, const Sessao& s, const LinhaCartao& l,
                          const std::vector<ParcelaCartao>& parcelas)
{
    db::emTransacao(c, [&] {
        const int n = int(parcelas.size());
        for (int k = 0; k < n; ++k) {
            // Charges and discount belong to the whole sale; on every row they would be counted
            // once per instalment.
            const bool encargos = l.comEncargos && k == 0;
            const bool entrada = l.entrada && k == 0;
            Params parametros{{QStringLiteral("ip"), s.estacao},
                              {QStringLiteral("filial"), s.filial},
                              {QStringLiteral("valor"), QVariant::fromValue(parcelas[k].valor)},
                              {QStringLiteral("venc"), parcelas[k].vencimento},
                              {QStringLiteral("tipo"), l.tipo},
                              {QStringLiteral("cartao"), l.cartao},
                              {QStringLiteral("numero"), mascararCartao(l.numero)},
                              {QStringLiteral("operador"), s.operador},
                              {QStringLiteral("parcela"), QString::number(k + 1) + QLatin1Char('/') + l.parcelasTexto},
                              {QStringLiteral("nome"), l.nome}};
            if (encargos) {
                parametros.push_back({QStringLiteral("encargos"), QVariant::fromValue(l.encargos)});
                parametros.push_back({QStringLiteral("desconto"), QVariant::fromValue(l.desconto)});
            }
            // The optional columns and their values must appear under the same conditions and in
            // the same order in both halves of the statement.
            c.exec(QStringLiteral("insert into caixas (enderecoIP,CodigoFilial,valor,dataexe,data,vencimento,tipopagamento,cartao,"
                                  "numerocartao,operador,") +
                       (encargos ? QStringLiteral("encargos,vrdesconto,") : QString()) +
                       (entrada ? QStringLiteral("historico,") : QString()) +
                       QStringLiteral("nrparcela,nome) values (:ip,:filial,:valor,current_date(),current_date(),:venc,:tipo,"
                                      ":cartao,:numero,:operador,") +
                       (encargos ? QStringLiteral(":encargos,:desconto,") : QString()) +
                       (entrada ? QStringLiteral("'Entrada',") : QString()) + QStringLiteral(":parcela,:nome)"),
                   parametros);
        }
    });
}

Currency CartaoLancado::valor() const
{
    Currency v;
    for (const ParcelaCartao& p : parcelas)
        v += p.valor;
    return v;
}

void regravarCartoes(Connection& c, const Sessao& s, bool comTickets, const std::vector<CartaoLancado>& cartoes)
{
    // An empty card list just clears the rows. If a card is of type "TI", comTickets must be true,
    // or its earlier rows stay beside the new ones.
    db::emTransacao(c, [&] {
        apagarLinhasCartao(c, s.estacao, comTickets);
        for (const CartaoLancado& k : cartoes)
            gravarParcelasCartao(c, s, k.linha, k.parcelas);
    });
}

} // namespace pos
