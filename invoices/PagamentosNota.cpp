/*
 * Keeps the payment lines of the invoice typed at a workstation, as rows of caixas under its key.
 * Each entry replaces earlier lines instead of adding to them: cash clears everything, instalments
 * clear only their own code. An invoice paid partly in cash therefore needs lancarAVista before
 * lancarParcelas, or the instalments are lost.
 */
#include "invoices/PagamentosNota.h"

#include "platform/db/Transaction.h"

namespace notas {

DataSet pagamentos(Connection& c, const QString& estacao)
{
    // `cheque` and `inc` settle ties, so lines due on the same day keep a steady order.
    return c.select(QStringLiteral("select * from caixas where enderecoip=:e order by vencimento, cheque, inc"),
                    {{QStringLiteral("e"), estacao}});
}

Currency lancarAVista(Connection& c, const QString& estacao, const QString& operador, Currency dinheiro,
                      Currency liquido, const Pagador& pagador)
{
    // Change is not recorded: 150.00 handed over for a net total of 120.00 writes 120.00, while
    // 80.00 is written whole.
    const Currency valor = dinheiro > liquido ? liquido : dinheiro;
    db::emTransacao(c, [&] {
        c.exec(QStringLiteral("delete from caixas where enderecoip=:e"), {{QStringLiteral("e"), estacao}});
        // The delete has already run here, so an amount of zero just removes the lines.
        if (valor.isZero())
            return;
        // A blank or non-numeric customer code is stored as 0, which is what toLongLong gives when
        // it cannot convert.
        c.exec(QStringLiteral("insert into caixas (enderecoIP, valor, dataexe, data, tipopagamento, encargos, "
                              "vrdesconto, historico, operador, codigocliente, nome, dpfinanceiro) values (:e, :v, "
                              "current_date(), current_date(), 'DH', 0, 0, '*', :op, :cod, :nome, 'Venda')"),
               {{QStringLiteral("e"), estacao},
                {QStringLiteral("v"), QVariant::fromValue(valor)},
                {QStringLiteral("op"), operador},
                {QStringLiteral("cod"), pagador.codigo.trimmed().toLongLong()},
                {QStringLiteral("nome"), pagador.nome.left(50)}});
    });
    return valor;
}

void lancarParcelas(Connection& c, const QString& estacao, const QString& operador, const QString& tipo,
                    Currency valor, int parcelas, const Pagador& pagador, const QDate& hoje)
{
    const int n = parcelas < 1 ? 1 : parcelas;
    // 100.00 in 3 gives 33.33 each and a remainder of 0.01, so the lines are 33.34, 33.33 and
    // 33.33. Rounding up makes the remainder negative: 200.00 in 3 gives 66.66, 66.67 and 66.67.
    const Currency p = (valor / n).rounded(2);
    const Currency resto = valor - p * n;
    db::emTransacao(c, [&] {
        c.exec(QStringLiteral("delete from caixas where enderecoip=:e and tipopagamento=:t"),
               {{QStringLiteral("e"), estacao}, {QStringLiteral("t"), tipo}});
        // Every due date is counted from `hoje`, not from the previous line. From 31 January the
        // second falls on the last day of February and the third returns to 31 March; chaining the
        // dates would keep the shorter day.
        for (int k = 1; k <= n; ++k)
            c.exec(QStringLiteral("insert into caixas (enderecoIP, nome, codigocliente, valor, dataexe, data, "
                                  "vencimento, tipopagamento, operador, nrparcela) values (:e, :nome, :cod, :v, "
                                  "current_date(), current_date(), :venc, :t, :op, :parc)"),
                   {{QStringLiteral("e"), estacao},
                    {QStringLiteral("nome"), pagador.nome.left(50)},
                    {QStringLiteral("cod"), pagador.codigo.trimmed().toLongLong()},
                    {QStringLiteral("v"), QVariant::fromValue(k == 1 ? p + resto : p)},
                    {QStringLiteral("venc"), hoje.addMonths(k - 1)},
                    {QStringLiteral("t"), tipo},
                    {QStringLiteral("op"), operador},
                    {QStringLiteral("parc"), QString::number(k) + QLatin1Char('/') + QString::number(n)}});
    });
}

void zerarPagamentos(Connection& c, const QString& estacao)
{
    // No payment code in the condition, so cash and instalments go together.
    c.exec(QStringLiteral("delete from caixas where enderecoip=:e"), {{QStringLiteral("e"), estacao}});
}

} // namespace notas
