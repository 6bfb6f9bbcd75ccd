#include "banking/Depositos.h"

#include "core/Interpolador.h"
#include "core/Sessao.h"

#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"

namespace banking::depositos {

namespace {

QString p(const char* nome)
{
    return QString::fromUtf8(nome);
}
QVariant m(const Currency& v)
{
    return QVariant::fromValue(v);
}

// The return's products come back to the branch's stock, summed per product so that a return with
// several rows of one product counts every row; its rows take the product's situacao; the sale gets
// negative copies of the returned items and the till a "DV" line. The return is claimed first
// (finalizada 'S' only where it was not), so its products come back once. Returns whether it ran.
bool devolverProdutos(Connection& c, const Sessao& s, const QString& numero, const Currency& valor,
                      const QString& vendedor, const QString& historico)
{
    const Params n{{p("n"), numero}};
    if (c.exec(p("update devolucao set finalizada = 'S' where numero = :n and finalizada <> 'S'"), n) == 0)
        return false;
    const QString t = s.tabelaDeProdutos();
    const Params nf{{p("n"), numero}, {p("f"), s.filial}};
    c.exec(p("update ") + t +
               p(" p join (select codigo, sum(quantidade) as q from devolucao where numero = :n group by codigo) d"
                 " on d.codigo = p.codigo set p.quantidade = p.quantidade + d.q where p.codigofilial = :f"),
           nf);
    c.exec(p("update devolucao d join ") + t +
               p(" p on p.codigo = d.codigo and p.codigofilial = :f set d.situacao = p.situacao where d.numero = :n"),
           nf);
    c.exec(p("insert into venda (codigofilial, id, operador, codigo, produto, quantidade, preco, precooriginal,"
             " customedio, total, vendedor, comissao, data, custo, grupo, subgrupo, situacao)"
             " select :f, :ip, :op, codigo, produto, quantidade * -1, preco * -1, precooriginal * -1,"
             " customedio * -1, total * -1, vendedor, comissao, current_date, custo * -1, grupo, subgrupo, situacao"
             " from devolucao where numero = :n"),
           {{p("f"), s.filial}, {p("ip"), s.estacao}, {p("op"), s.operador}, {p("n"), numero}});
    c.exec(p("insert into caixa (EnderecoIP, codigofilial, valor, dataexe, data, tipopagamento, encargos, vrdesconto,"
             " operador, vendedor, historico) values (:ip, :f, :v, current_date, current_date, 'DV', 0, 0, :op, :vd,"
             " :h)"),
           {{p("ip"), s.estacao},
            {p("f"), s.filial},
            {p("v"), m(valor)},
            {p("op"), s.operador},
            {p("vd"), vendedor},
            {p("h"), historico}});
    return true;
}

} // namespace

Resultado depositarCheques(Connection& c, const Sessao& s, const DepositoCheques& d)
{
    Resultado r;
    const bool devolucao = !d.numeroDevolucao.trimmed().isEmpty();
    db::emTransacao(c, [&] {
        r = Resultado();
        // The claim: this workstation's marked cheques still open, locked until the end.
        const DataSet ch = c.select(p("select id, valor, valorcheque, semfundo, interpolador, codigocliente from"
                                      " cheques where marcado = 'X' and ip = :ip and depositado <> 'S' and"
                                      " repassado <> 'S' for update"),
                                    {{p("ip"), s.estacao}});
        if (ch.isEmpty())
            return;
        r.interpolador = interpolador::novo(c);
        QStringList ids;
        for (int i = 0; i < ch.recordCount(); ++i) {
            const QString id = ch.field(i, p("id")).asString();
            ids << id;
            r.total += ch.field(i, p("valorcheque")).asCurrency();
            if (ch.field(i, p("semfundo")).asString() == QLatin1String("S"))
                c.exec(p("update pendencias set resolvido = 'S', operador = :op, dataresolucao = current_date"
                         " where interpolador = :k and interpolador <> ''"),
                       {{p("op"), s.operador}, {p("k"), ch.field(i, p("interpolador")).asString()}});
            c.exec(
                p("update clientes set debitoch = debitoch - :v where codigo = :c and debitoch > 0.00"),
                {{p("v"), m(ch.field(i, p("valor")).asCurrency())}, {p("c"), ch.field(i, p("codigocliente")).value()}});
        }
        r.linhas = ch.recordCount();
        const QString conta = devolucao ? QString() : d.conta.trimmed();
        c.exec(p("update cheques set depositado = 'S', semfundo = 'N', datarepasse = current_date, destinatario = :de,"
                 " operador = :op, contabancaria = :co, interpolador = :k, tipo = if(:dv, 'DV', tipo) where id in (") +
                   ids.join(QLatin1Char(',')) + p(")"),
               {{p("de"), conta.left(3)},
                {p("op"), s.operador},
                {p("co"), conta},
                {p("k"), r.interpolador},
                {p("dv"), devolucao ? 1 : 0}});
        if (!devolucao) {
            c.exec(p("insert into movcontasbanco (conta, movimento, valorcredito, data, historico, codigofilial,"
                     " operador, interpolador) values (:co, 'credito', :v, :d, 'Crédito de cheques', :f, :op, :k)"),
                   {{p("co"), conta},
                    {p("v"), m(r.total)},
                    {p("d"), s.data},
                    {p("f"), s.filial},
                    {p("op"), s.operador},
                    {p("k"), r.interpolador}});
            c.exec(p("insert into dbcheques (codigofilial, valor, data, operador, interpolador, contabancaria,"
                     " historico) values (:f, :v, current_date, :op, :k, :co, 'Depositados')"),
                   {{p("f"), s.filial},
                    {p("v"), m(r.total)},
                    {p("op"), s.operador},
                    {p("k"), r.interpolador},
                    {p("co"), conta}});
        } else if (d.baixarProdutos && r.total > Currency()) {
            r.produtosDevolvidos =
                devolverProdutos(c, s, d.numeroDevolucao.trimmed(), r.total, d.vendedorDevolucao, QString());
        }
    });
    return r;
}

QString verificarDepositoCheques(Connection& c, const QString& ip, bool listaVazia)
{
    if (listaVazia)
        return p("Nenhum cheque selecionado! ");
    const DataSet d = c.select(p("select coalesce(sum(depositado = 'S'), 0) as dep, coalesce(sum(repassado = 'S'), 0)"
                                 " as rep, count(*) as n from cheques where marcado = 'X' and ip = :ip"),
                               {{p("ip"), ip}});
    if (d.field(p("dep")).asInteger() > 0)
        return p("Existe Cheque(s) já depositado(s)! ");
    if (d.field(p("n")).asInteger() == 0)
        return p("Marque um cheque! ");
    if (d.field(p("rep")).asInteger() > 0)
        return p("Marcado cheque(s) já repassado(s)! ");
    return QString();
}

QString verificarAberturaCartoes(Connection& c, const QString& ip, bool listaVazia, bool listaTemDepositado)
{
    if (listaVazia)
        return p("Nenhum cartao selecionado ! ");
    if (listaTemDepositado)
        return p("Impossível depositar. Parcela já depositada ! ");
    if (c.scalar(p("select count(*) from movcartoes where marcado = 'X' and ip = :ip and depositado <> 'S'"),
                 {{p("ip"), ip}})
            .toLongLong() == 0)
        return p("Marque uma parcela ! ");
    return QString();
}

Currency taxaMarcada(Connection& c, const QString& ip)
{
    return Currency::fromString(
               c.scalar(p("select coalesce(sum(round(m.valor * coalesce((select k.taxaadministracao from cartoes k"
                          " where k.descricao = m.cartao order by k.id limit 1), 0) / 100, 4)), 0) from movcartoes m"
                          " where m.marcado = 'X' and m.ip = :ip and m.depositado <> 'S'"),
                        {{p("ip"), ip}})
                   .toString())
        .rounded(2);
}

QString verificarCartoes(Connection& c, const Sessao& s, const DepositoCartoes& d)
{
    if (taxaMarcada(c, s.estacao) > Currency() &&
        (d.contaDespesa.trimmed().isEmpty() || d.subcontaDespesa.trimmed().isEmpty()))
        return p("Existe taxa administrativa dos cartões ! Por favor escolha conta e sub-conta !");
    return QString();
}

Resultado depositarCartoes(Connection& c, const Sessao& s, const DepositoCartoes& d)
{
    Resultado r;
    const bool devolucao = !d.numeroDevolucao.trimmed().isEmpty();
    db::emTransacao(c, [&] {
        r = Resultado();
        const DataSet mc = c.select(p("select m.id, m.valor, coalesce((select k.taxaadministracao from cartoes k where"
                                      " k.descricao = m.cartao order by k.id limit 1), 0) as taxa from movcartoes m"
                                      " where m.marcado = 'X' and m.ip = :ip and m.depositado <> 'S' for update"),
                                    {{p("ip"), s.estacao}});
        if (mc.isEmpty())
            return;
        r.interpolador = interpolador::novo(c);
        QStringList ids;
        Currency taxa;
        for (int i = 0; i < mc.recordCount(); ++i) {
            ids << mc.field(i, p("id")).asString();
            const Currency v = mc.field(i, p("valor")).asCurrency();
            r.total += v;
            taxa += (v * mc.field(i, p("taxa")).asCurrency() / 100).rounded(4);
        }
        r.taxa = taxa.rounded(2);
        r.linhas = mc.recordCount();
        c.exec(p("update movcartoes set depositado = 'S', datadeposito = :d, interpolador = :k,"
                 " tipo = if(:dv, 'DV', tipo) where id in (") +
                   ids.join(QLatin1Char(',')) + p(")"),
               {{p("d"), d.dataDeposito}, {p("k"), r.interpolador}, {p("dv"), devolucao ? 1 : 0}});
        if (!devolucao) {
            c.exec(p("insert into movcontasbanco (conta, movimento, valorcredito, data, historico, codigofilial,"
                     " operador, interpolador) values (:co, 'credito', :v, :d, 'crédito de cartão', :f, :op, :k)"),
                   {{p("co"), d.conta.trimmed()},
                    {p("v"), m(r.total - r.taxa)},
                    {p("d"), d.dataDeposito},
                    {p("f"), s.filial},
                    {p("op"), s.operador},
                    {p("k"), r.interpolador}});
            c.exec(p("insert into dbcartoes (codigofilial, valor, datadeposito, operador, interpolador, contabancaria,"
                     " data, despesas) values (:f, :v, :d, :op, :k, :co, current_date, :t)"),
                   {{p("f"), s.filial},
                    {p("v"), m(r.total)},
                    {p("d"), d.dataDeposito},
                    {p("op"), s.operador},
                    {p("k"), r.interpolador},
                    {p("co"), d.conta.trimmed()},
                    {p("t"), m(r.taxa)}});
        } else if (d.baixarProdutos && r.total > Currency()) {
            r.produtosDevolvidos =
                devolverProdutos(c, s, d.numeroDevolucao.trimmed(), r.total, QString(), p("DV - Cartao Credito "));
            if (r.produtosDevolvidos)
                c.exec(p("insert into dbcartoes (codigofilial, valor, data, operador, interpolador, tipopagamento)"
                         " values (:f, :v, :d, :op, :k, 'DV')"),
                       {{p("f"), s.filial},
                        {p("v"), m(r.total)},
                        {p("d"), d.dataDeposito},
                        {p("op"), s.operador},
                        {p("k"), r.interpolador}});
        }
        if (r.taxa > Currency()) {
            const QVariant despesa =
                c.scalar(p("select despesa from despesasub where idconta = :c and idsubconta = :s and codigofilial = :f"
                           " limit 1"),
                         {{p("c"), d.contaDespesa.left(5)}, {p("s"), d.subcontaDespesa.left(5)}, {p("f"), s.filial}});
            c.exec(
                p("insert into movdespesas (id, grupo, codigofilial, data, valor, conta, subconta, despesa, operador,"
                  " historico, descricaoconta, descricaosubconta, sangria, interpolador) values (:ip, :g, :f,"
                  " current_date, :v, :c, :s, :de, :op, 'Taxa Cartão de Crédito', :dc, :ds, 'N', :k)"),
                {{p("ip"), s.estacao},
                 {p("g"), s.grupo},
                 {p("f"), s.filial},
                 {p("v"), m(r.taxa)},
                 {p("c"), d.contaDespesa.left(5)},
                 {p("s"), d.subcontaDespesa.left(5)},
                 {p("de"), despesa.isValid() ? despesa.toString() : QString()},
                 {p("op"), s.operador},
                 {p("dc"), d.descricaoConta},
                 {p("ds"), d.descricaoSubconta},
                 {p("k"), r.interpolador}});
        }
    });
    return r;
}

Devolucao procurarDevolucao(Connection& c, const QString& numero)
{
    Devolucao r;
    const DataSet d = c.select(p("select max(finalizada = 'S') as fin, sum(quantidade * preco) as v from devolucao"
                                 " where numero = :n and encerrado = 'S' group by numero"),
                               {{p("n"), numero.trimmed()}});
    if (d.isEmpty())
        return r;
    r.encontrada = true;
    r.finalizada = d.field(p("fin")).asInteger() != 0;
    r.valor = d.field(p("v")).asCurrency();
    return r;
}

} // namespace banking::depositos
