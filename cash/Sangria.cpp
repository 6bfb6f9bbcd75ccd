/*
 * Checks a withdrawal or expense posting and then writes it with the rows that depend on it.
 * verificarLancamento and faltaPlanoDeContas only read and answer with a message, empty when
 * nothing is amiss; lancar does the writing and does not repeat their checks, so a caller runs
 * them first. lancar inserts the movdespesas row, takes its number, stamps it with a fresh tie key
 * and then follows the filled fields of the posting into bank, employee, receiving register,
 * product return and commission. These steps share one transaction, so an error in a late step
 * also undoes the early ones.
 */
#include "cash/Sangria.h"
#include "core/ReivindicacaoDia.h"

#include "core/Interpolador.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"

#include <set>
#include <stdexcept>

namespace cash {

// Any mode other than "N" falls to outretirada, so a new mode would need that right unless it gets
// its own case here.
QString direitoDoModo(const QString& modo)
{
    return modo == QLatin1String("N") ? QStringLiteral("Despesaslancar") : QStringLiteral("outretirada");
}

// The order of the tests decides which message the operator sees when several things are wrong.
// Nothing is locked here, so what was read can change before lancar runs; the return and the
// commission instalments are therefore tested again there.
QString verificarLancamento(Connection& c, const LancamentoDespesa& l, bool caixaAberto, bool comImpressoraFiscal,
                            const Currency& saldoCaixa)
{
    // Only mode "S" depends on the till: "N" and "X" pass this test with the till closed.
    if (!caixaAberto && l.sangria == QLatin1String("S"))
        return QStringLiteral("Lançamentos apenas com caixa aberto !");
    // The limit itself is allowed: with a balance of 100.00 a withdrawal of 100.00 passes and
    // 100.01 is refused. The balance is the caller's figure and is not computed again here.
    if (comImpressoraFiscal && l.sangria == QLatin1String("S") && l.valor > saldoCaixa)
        return QStringLiteral("Valor maior que o saldo de caixa !");
    // A bank account alone does not say which way the money goes. The opposite case, a direction
    // without an account, is caught further down.
    if (!l.contaBancaria.isEmpty() && !l.creditoBancario && !l.debitoBancario)
        return QStringLiteral("Para depósito bancário, marque uma das opções Crédito ou Débito !");
    // Codes made of blanks count as empty. This comes before the query so that a blank code gets
    // its own message and not the "not found" one.
    if (l.conta.trimmed().isEmpty() || l.subconta.trimmed().isEmpty())
        return QStringLiteral("Conta e sub-conta não podem ser vazias !");
    // The left join keeps a sub-account whose account has no row in the branch; contaliberada is
    // then null, and the sub-account is still found.
    const DataSet sub =
        c.select(QStringLiteral("select s.creditobancario, s.liberada, d.liberada contaliberada"
                                " from despesasub s left join despesas d on d.conta = s.idconta"
                                " and d.codigofilial = s.codigofilial where s.idconta = :c"
                                " and s.idsubconta = :s and s.codigofilial = :f limit 1"),
                 {{QStringLiteral("c"), l.conta}, {QStringLiteral("s"), l.subconta}, {QStringLiteral("f"), l.filial}});
    if (sub.isEmpty())
        return QStringLiteral("Sub-Conta não encontrada !");
    // This is the sub-account's own flag, not the operator's choice in l.creditoBancario; the
    // tests below compare the two.
    const bool credito = sub.field(QStringLiteral("creditobancario")).asString() == QLatin1String("S");
    if (credito && l.contaBancaria.isEmpty())
        return QStringLiteral("Escolha uma conta bancária para depósito. Conta despesa exige uma conta !");
    if ((l.creditoBancario || l.debitoBancario) && l.contaBancaria.isEmpty())
        return QStringLiteral("Escolha uma conta bancária para Crédito/Débito !");
    // Zero and negative amounts stop here. A negative one gets past the balance test above, which
    // looks only for amounts that are too large.
    if (l.valor <= Currency())
        return QStringLiteral("Digite um valor para sangria!");
    // Only a credit is held to the sub-account's flag; a debit is accepted whatever the flag says.
    if (!credito && l.creditoBancario)
        return QStringLiteral(
            "Sub-Conta selecionada não é para crédito bancário ! Desmarque a opção ou selecione outra conta !");
    // Either level can block the posting, and only the exact value "N" does so.
    if (sub.field(QStringLiteral("liberada")).asString() == QLatin1String("N") ||
        sub.field(QStringLiteral("contaliberada")).asString() == QLatin1String("N"))
        return QStringLiteral("Conta ou sub-conta bloqueada !");
    return QString();
}

namespace sangria {

// Cash refund of a finished return: the stock comes back at a re-weighted average cost, summed per
// product so a return with several rows of one product counts every row, and to the grade stock; the
// sale gets negative lines of the returned items; the till gets a return line; the return's rows are
// marked used. Only the closed rows count (encerrado 'S'): a row typed into the return after it was
// closed was never valued, so it neither comes back to stock nor is marked used.
void devolverEstoque(Connection& c, const LancamentoDespesa& l)
{
    // A table name cannot be bound as a parameter and goes into the SQL text through arg(), so it
    // is limited to these two names, after trimming and lower-casing. Another name is a
    // programming error and throws before any statement runs.
    const QString t = l.tabelaProdutos.trimmed().toLower();
    if (t != QLatin1String("produtos") && t != QLatin1String("produtosfilial"))
        throw std::invalid_argument("tabela de produtos desconhecida");
    // Shared by the statements that need both the return and the branch; the claim and the final
    // marking bind the number alone.
    const Params p{{QStringLiteral("n"), l.devolucao}, {QStringLiteral("f"), l.filial}};
    // The return is claimed before anything moves: its rows are locked, so a receipt taking the same
    // return as payment waits, and one already used (refunded or paid on a receipt) is refused.
    if (c.select(QStringLiteral("select inc from devolucao where numero = :n and encerrado = 'S' and finalizada <> 'S' for update"),
                 {{QStringLiteral("n"), l.devolucao}})
            .isEmpty())
        throw DbError(0, QStringLiteral("Devolução não encontrada ou já utilizada !"));
    // The return's rows keep the stock and the product's situation they found.
    c.exec(QStringLiteral("update devolucao d join %1 p on p.codigo = d.codigo and p.codigofilial = :f"
                          " set d.qtdanterior = p.quantidade, d.situacao = p.situacao, d.dpfinanceiro = 'Devolução'"
                          " where d.numero = :n and d.encerrado = 'S' and d.finalizada <> 'S'")
               .arg(t),
           p);
    // The previous statement has already noted the old quantity, which this one overwrites. The
    // stock on hand is weighted by p.custo, not by the old average: 8 on hand and 2 retained at
    // 10.00, with 5 returned at 16.00, give (80 + 100) / 15 = 12.00. The case avoids a division by
    // zero: with -5 on hand, none retained and 5 returned the total is 0, and customedio stays as
    // it was.
    c.exec(QStringLiteral(
               "update %1 p join (select codigo, sum(quantidade) qtd, sum(quantidade * custo) valor"
               " from devolucao where numero = :n and encerrado = 'S' and finalizada <> 'S' group by codigo) d on d.codigo = p.codigo"
               " set p.customedioanterior = p.customedio,"
               " p.customedio = case when p.quantidade + p.qtdretida + d.qtd = 0 then p.customedio else"
               " (d.valor + (p.quantidade + p.qtdretida) * p.custo) / (p.quantidade + p.qtdretida + d.qtd) end,"
               " p.quantidade = p.quantidade + d.qtd where p.codigofilial = :f")
               .arg(t),
           p);
    // A joined update changes a matched row once, however many rows match it, so the rows are
    // summed first: two rows of 2 and 3 in one grade add 5. Rows with an empty grade move only the
    // product's stock.
    c.exec(QStringLiteral("update produtosgrade g join (select codigo, grade, sum(quantidade) qtd from devolucao"
                          " where numero = :n and encerrado = 'S' and finalizada <> 'S' and grade <> '' group by codigo, grade) d"
                          " on d.codigo = g.codigo and d.grade = g.grade set g.quantidade = g.quantidade + d.qtd"
                          " where g.codigofilial = :f"),
           p);
    // The sale is reversed by negative lines of the returned items, tied to the return by its number.
    c.exec(QStringLiteral(
               "insert into venda (codigofilial, id, operador, codigo, produto, quantidade, preco,"
               " precooriginal, customedio, total, vendedor, comissao, data, documento, custo, grupo, subgrupo,"
               " situacao, numerodevolucao) select :f, :ip, :op, codigo, produto, -quantidade, -preco,"
               " -precooriginal, -customedio, -total, vendedor, comissao, coalesce(:d, current_date), 0, -custo,"
               " grupo, subgrupo, left(situacao, 10), numero from devolucao where numero = :n"
               " and encerrado = 'S' and finalizada <> 'S'"),
           {{QStringLiteral("f"), l.filial},
            {QStringLiteral("ip"), l.ip},
            {QStringLiteral("op"), l.operador},
            {QStringLiteral("d"), l.data.isValid() ? QVariant(l.data) : QVariant()},
            {QStringLiteral("n"), l.devolucao}});
    // The return line carries the amount of the posting, not a sum over the returned items. It is
    // dated by the server, while the negative sale lines above take l.data when it is valid.
    c.exec(
        QStringLiteral("insert into caixa (EnderecoIP, CodigoFilial, valor, dataexe, data, tipopagamento, encargos,"
                       " vrdesconto, operador, vendedor, dpfinanceiro) values (:ip, :f, :v, current_date, current_date,"
                       " 'DV', 0, 0, :op, :vend, 'Venda')"),
        {{QStringLiteral("ip"), l.ip},
         {QStringLiteral("f"), l.filial},
         {QStringLiteral("v"), QVariant::fromValue(l.valor)},
         {QStringLiteral("op"), l.operador},
         {QStringLiteral("vend"), l.vendedorDevolucao}});
    // This has to stay last: the statements above pick their rows by finalizada <> 'S' and would
    // find none once the return is marked.
    c.exec(QStringLiteral("update devolucao set finalizada = 'S', data = current_date where numero = :n"
                          " and encerrado = 'S' and finalizada <> 'S'"),
           {{QStringLiteral("n"), l.devolucao}});
}

} // namespace sangria

qint64 lancar(Connection& c, const LancamentoDespesa& l)
{
    // Read once before the transaction, so a repeated attempt uses the same descriptions and
    // flags.
    const DataSet sub =
        c.select(QStringLiteral("select s.despesa, s.descricao, s.vendedorcomissao, s.cobradorcomissao,"
                                " s.tipodespesa, coalesce(d.descricao, '') descricaoconta"
                                " from despesasub s left join despesas d on d.conta = s.idconta"
                                " and d.codigofilial = s.codigofilial where s.idconta = :c"
                                " and s.idsubconta = :s and s.codigofilial = :f limit 1"),
                 {{QStringLiteral("c"), l.conta}, {QStringLiteral("s"), l.subconta}, {QStringLiteral("f"), l.filial}});
    // Yields an empty text when the sub-account was not found, so the posting is still written,
    // with blank descriptions and despesa "N".
    auto campo = [&](const char* n) {
        return sub.isEmpty() ? QString() : sub.field(QString::fromLatin1(n)).asString();
    };

    // Lives outside the lambda because the whole body may run again; each attempt overwrites it,
    // and the number returned belongs to the attempt that held.
    qint64 numero = 0;
    // One transaction: this posting's own, tried again whole when it met another workstation's (another
    // withdrawal or a till opening of the branch, the closing), or the caller's when one is open (a
    // prize redemption posts its expense together with the loyalty value it takes off).
    db::emTransacao(
        c,
        [&] {
        // The branch's day: the withdrawal is wholly before or wholly after the branch's closing.
        dia::reivindicarDiaDaFilial(c, l.filial);
        // The codes are cut to 5 characters and the history to 70 before they are stored. An
        // invalid datafiscal is stored as null. The tie key is not among these columns because it
        // is obtained only afterwards.
        c.exec(
            QStringLiteral(
                "insert into movdespesas (id, grupo, codigofilial, data, hora, valor, conta, subconta, despesa, operador,"
                " historico, descricaoconta, descricaosubconta, sangria, contabancaria, vendedorcomissao,"
                " cobradorcomissao, tipodespesa, codigocliente, valorbonificacaocliente, datafiscal, devolucaonumero) values (:ip,"
                " :g, :f, current_date, current_time, :v, :c, :s, :d, :op, :h, :dc, :ds, :sg, :cb, :vc, :cc, :td, :cli, :vb,"
                " :df, :dev)"),
            {{QStringLiteral("ip"), l.ip},
             {QStringLiteral("g"), l.grupo},
             {QStringLiteral("f"), l.filial},
             {QStringLiteral("v"), QVariant::fromValue(l.valor)},
             {QStringLiteral("c"), l.conta.left(5)},
             {QStringLiteral("s"), l.subconta.left(5)},
             {QStringLiteral("d"), campo("despesa").isEmpty() ? QStringLiteral("N") : campo("despesa")},
             {QStringLiteral("op"), l.operador},
             {QStringLiteral("h"), l.historico.left(70)},
             {QStringLiteral("dc"), campo("descricaoconta")},
             {QStringLiteral("ds"), campo("descricao")},
             {QStringLiteral("sg"), l.sangria},
             {QStringLiteral("cb"), l.contaBancaria},
             {QStringLiteral("vc"), campo("vendedorcomissao")},
             {QStringLiteral("cc"), campo("cobradorcomissao")},
             {QStringLiteral("td"), campo("tipodespesa")},
             {QStringLiteral("cli"), l.codigocliente},
             {QStringLiteral("vb"), QVariant::fromValue(l.valorBonificacao)},
             {QStringLiteral("df"), l.datafiscal.isValid() ? QVariant(l.datafiscal) : QVariant()},
             {QStringLiteral("dev"), l.devolucao}});
        // Read straight after the insert, before another statement on this connection can replace
        // the last generated id.
        numero = qint64(c.lastInsertId());
        // The tie key comes from the one generator of batch keys: a banking posting of the same day never
        // shares it, so deleting this posting's tied rows by key leaves the others.
        const QString chave = interpolador::novo(c);
        // The posting gets the key first; the bank and employee rows below carry the same one,
        // which is how they are found again from it.
        c.exec(QStringLiteral("update movdespesas set interpolador = :k where id_inc = :n"),
               {{QStringLiteral("k"), chave}, {QStringLiteral("n"), numero}});

        // A credit fills valorcredito and a debit fills valordebito, both with the positive
        // amount, so the column gives the direction. Only the debit row records a cheque number.
        if (l.creditoBancario)
            c.exec(
                QStringLiteral("insert into movcontasbanco (conta, movimento, valorcredito, data, historico, codigofilial,"
                               " operador, interpolador) values (:cb, 'credito', :v, current_date, :h, :f, :op, :k)"),
                {{QStringLiteral("cb"), l.contaBancaria},
                 {QStringLiteral("v"), QVariant::fromValue(l.valor)},
                 {QStringLiteral("h"), QStringLiteral("Crédito de caixa ") + l.filial},
                 {QStringLiteral("f"), l.filial},
                 {QStringLiteral("op"), l.operador},
                 {QStringLiteral("k"), chave}});
        if (l.debitoBancario)
            c.exec(QStringLiteral(
                       "insert into movcontasbanco (conta, movimento, valordebito, data, historico, codigofilial,"
                       " operador, interpolador, cheque) values (:cb, 'debito', :v, current_date, :h, :f, :op, :k, :ch)"),
                   {{QStringLiteral("cb"), l.contaBancaria},
                    {QStringLiteral("v"), QVariant::fromValue(l.valor)},
                    {QStringLiteral("h"), QStringLiteral("Débito de despesas ") + l.filial},
                    {QStringLiteral("f"), l.filial},
                    {QStringLiteral("op"), l.operador},
                    {QStringLiteral("k"), chave},
                    {QStringLiteral("ch"), l.cheque}});
        if (l.funcionario != 0) {
            // The advance goes to the employee chosen, by its key: two employees may share a name.
            const DataSet func = c.select(QStringLiteral("select nome from funcionarios where inc = :i"),
                                          {{QStringLiteral("i"), l.funcionario}});
            // Throwing inside the transaction also takes back the movdespesas and bank rows
            // already inserted.
            if (func.isEmpty())
                throw DbError(0, QStringLiteral("Funcionário não encontrado !"));
            c.exec(QStringLiteral("insert into movfuncionarios (codigofilial, interpolador, codigo, nome, data, debito,"
                                  " historico, operador) values (:f, :k, :cod, :n, current_date, :v, :h, :op)"),
                   {{QStringLiteral("f"), l.filial},
                    {QStringLiteral("k"), chave},
                    {QStringLiteral("cod"), l.funcionario},
                    {QStringLiteral("n"), func.field(0, QStringLiteral("nome")).asString()},
                    {QStringLiteral("v"), QVariant::fromValue(l.valor)},
                    {QStringLiteral("h"), l.historico.left(150)},
                    {QStringLiteral("op"), l.operador}});
        }
        // The amount enters the receiving operator's register as a supply line: 50.00 withdrawn
        // here becomes an 'SU' line of 50.00 under caixaDestino. This insert fills no interpolador
        // column, so the key is kept in the history text.
        if (!l.caixaDestino.trimmed().isEmpty())
            c.exec(QStringLiteral(
                       "insert into caixa (EnderecoIP, CodigoFilial, valor, dataexe, data, tipopagamento, encargos,"
                       " vrdesconto, operador, vendedor, dpfinanceiro, historico) values (:ip, :f, :v, current_date,"
                       " current_date, 'SU', 0, 0, :op, '000', 'Saldo inicial', :h)"),
                   {{QStringLiteral("ip"), l.ip},
                    {QStringLiteral("f"), l.filial},
                    {QStringLiteral("v"), QVariant::fromValue(l.valor)},
                    {QStringLiteral("op"), l.caixaDestino},
                    {QStringLiteral("h"), QStringLiteral("TR Transferência ") + chave}});
        // devolverEstoque opens no transaction of its own; the row locks it takes last only
        // because it runs inside this one.
        if (l.devolucao != 0)
            sangria::devolverEstoque(c, l);
        // An empty list must skip the block, since "in ()" is not valid SQL.
        if (!l.parcelasComissao.empty()) {
            // Exactly the instalments whose commission was summed, each claimed while still unpaid: one
            // paid meanwhile by another workstation changes fewer rows, and the whole posting is undone.
            const std::set<qint64> parcelas(l.parcelasComissao.begin(), l.parcelasComissao.end());
            // The names are numbered by the parameters already present: instalments 7 and 9 give
            // ":p0,:p1" with p0 = 7 and p1 = 9.
            QStringList marcas;
            Params p;
            for (const qint64 inc : parcelas) {
                const QString nome = QStringLiteral("p%1").arg(p.size());
                marcas << u':' + nome;
                p.push_back({nome, inc});
            }
            // The count of changed rows is the test: with three instalments asked and one already
            // 'S', only 2 change and the posting is refused. The set has dropped duplicates, so 7,
            // 7, 9 expects 2 rows and not 3.
            const qint64 marcadas =
                c.exec(QStringLiteral("update crmovclientespagas set comissaopaga = 'S' where inc in (%1)"
                                      " and comissaopaga = 'N'")
                           .arg(marcas.join(u',')),
                       p);
            if (marcadas != qint64(parcelas.size()))
                throw DbError(0, ComissaoJaPaga());
        }
        });
    return numero;
}

// The text says that nothing was posted, which holds once the transaction is rolled back; when
// lancar ran inside a caller's transaction, that is up to the caller.
QString ComissaoJaPaga()
{
    return QStringLiteral("A comissão de parte destas parcelas já foi paga em outra estação. Nada foi lançado; "
                          "a comissão será calculada novamente.");
}

// Asks first for accounts and then for sub-accounts, so the message names the first thing to
// register.
QString faltaPlanoDeContas(Connection& conexao, const QString& filial)
{
    const Params f{{QStringLiteral("f"), filial}};
    if (conexao.scalar(QStringLiteral("select count(*) from despesas where codigofilial = :f"), f).toLongLong() == 0)
        return QStringLiteral(
            "Nenhuma conta de despesa cadastrada nesta filial !\r\rPara lançar sangrias e despesas, "
            "cadastre no plano de contas (menu 1 - Arquivos > 8 - Despesas > 1 - Plano de contas) uma conta e "
            "ao menos uma sub-conta.");
    // The inner join counts only sub-accounts whose account exists in the same branch: three
    // accounts and a sub-account of a fourth, unregistered one still give 0.
    if (conexao
            .scalar(QStringLiteral("select count(*) from despesas d join despesasub s on s.idconta = d.conta and "
                                   "s.codigofilial = d.codigofilial where d.codigofilial = :f"),
                    f)
            .toLongLong() == 0)
        return QStringLiteral(
            "Nenhuma sub-conta de despesa cadastrada nesta filial !\r\rPara lançar sangrias e despesas, "
            "cadastre no plano de contas (menu 1 - Arquivos > 8 - Despesas > 1 - Plano de contas) ao menos uma "
            "sub-conta de uma conta de despesa.");
    // Blocked accounts count as present here; verificarLancamento refuses them when one is chosen.
    return {};
}

} // namespace cash
