/*
 * Stores quotations and service orders as a header row plus item rows, with Tipo picking the pair
 * of tables. A document is created nearly empty, locked for a workstation, then filled and saved
 * while its situacao is 0; a stored procedure turns a quotation into an order. Nothing is
 * remembered here between calls, so the rules rest on the rows themselves: header saves test
 * situacao inside the UPDATE, and item changes lock the header row before they touch a line. The
 * saves do not look at the workstation lock, so taking it first is up to the caller.
 */
#include "services/Oficina.h"

#include "core/access/Access.h"
#include "platform/db/Transaction.h"

#include <QStringList>
#include <QVariant>

namespace oficina {

namespace {

// An invalid QDate becomes an empty QVariant, so that a date left blank on the screen is bound as
// null and not as a date.
QVariant dataOuNulo(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant valor(Currency v)
{
    return QVariant::fromValue(v);
}

// The header's situation, its row locked until the transaction ends; nullopt when missing.
std::optional<int> situacaoTravada(Connection& c, Tipo t, int numero)
{
    // The lock taken by "for update" lasts only as long as the transaction, so this must be called
    // inside one. The table name cannot be a bound value; it comes from tabelaCabecalho, which has
    // two fixed results.
    const QVariant v = c.scalar(QStringLiteral("select situacao from %1 where numero=:n for update").arg(tabelaCabecalho(t)),
                                {{QStringLiteral("n"), numero}});
    // An invalid variant means that no row came back, which callers must tell apart from situacao
    // 0, an open document.
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

// Quantidade is a signed change: positive reserves, negative gives back. The sum is done by the
// server in one UPDATE, so two stations reserving the same product do not overwrite each other's
// figure. It is called inside the transaction that writes or deletes the item line, so that line
// and reservation stand or fall together.
void moverReserva(Connection& c, const Sessao& s, const QString& codigo, Currency quantidade)
{
    c.exec(QStringLiteral("update %1 set qtdprevenda=qtdprevenda+:q where codigofilial=:f and codigo=:c")
               .arg(s.tabelaDeProdutos()),
           {{QStringLiteral("q"), valor(quantidade)}, {QStringLiteral("f"), s.filial}, {QStringLiteral("c"), codigo}});
}

} // namespace

// The result is put into the SQL text with arg, so it must stay a fixed name and never come from
// user input.
QString tabelaCabecalho(Tipo t)
{
    return t == Tipo::Orcamento ? QStringLiteral("orcamentomaster") : QStringLiteral("servicomaster");
}

// As with the headers, one of two fixed names; the pending items have their own constant,
// tabelaPendencia.
QString tabelaItens(Tipo t)
{
    return t == Tipo::Orcamento ? QStringLiteral("orcamentodetail") : QStringLiteral("servicodetail");
}

// Only the branch, the dates and, for an order, the operator are written; the remaining columns
// take the table's defaults until the first save. The one value :d fills both dataabertura and
// vencimento, so a new document starts with both set to today.
int criarDocumento(Connection& c, const Sessao& s, Tipo t, const QDate& hoje)
{
    if (t == Tipo::Orcamento)
        c.exec(QStringLiteral("insert into orcamentomaster (codigofilial, dataabertura, vencimento) values (:f, :d, :d)"),
               {{QStringLiteral("f"), s.filial}, {QStringLiteral("d"), hoje}});
    else
        c.exec(QStringLiteral("insert into servicomaster (codigofilial, dataabertura, vencimento, responsavelnome) "
                              "values (:f, :d, :d, :o)"),
               {{QStringLiteral("f"), s.filial}, {QStringLiteral("d"), hoje}, {QStringLiteral("o"), s.operador.left(15)}});
    // The id belongs to the last insert on this connection, so no other insert may come between
    // the statement above and this read.
    return int(c.lastInsertId());
}

DataSet cabecalho(Connection& c, Tipo t, int numero, const QString& filial)
{
    return c.select(QStringLiteral("select * from %1 where numero=:n and codigofilial=:f").arg(tabelaCabecalho(t)),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial}});
}

DataSet itens(Connection& c, const QString& tabela, int numero, const QString& filial)
{
    // The caller's table name is only compared, never put into the SQL: a name that is neither the
    // pending table nor the order items reads the quotation items. The sort by tipo places "P"
    // before "S", and inc orders the lines within each type.
    const QString tab = tabela == tabelaPendencia ? tabelaPendencia
                        : tabela == tabelaItens(Tipo::Servico) ? tabelaItens(Tipo::Servico)
                                                               : tabelaItens(Tipo::Orcamento);
    return c.select(QStringLiteral("select * from %1 where numero=:n and codigofilial=:f order by tipo, inc").arg(tab),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial}});
}

// A plain read without a lock, good for display. The state can change right after it, so code that
// writes must use situacaoTravada or repeat the test in its own WHERE.
std::optional<int> situacao(Connection& c, Tipo t, int numero)
{
    const QVariant v = c.scalar(QStringLiteral("select situacao from %1 where numero=:n").arg(tabelaCabecalho(t)),
                                {{QStringLiteral("n"), numero}});
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

Totais totais(Connection& c, const QString& tabela, int numero, const QString& filial)
{
    // Two tables can be summed here. Any other name, tabelaPendencia included, gives the totals of
    // the quotation items.
    const QString tab = tabela == tabelaItens(Tipo::Servico) ? tabelaItens(Tipo::Servico) : tabelaItens(Tipo::Orcamento);
    const DataSet d = c.select(QStringLiteral("select tipo, sum(subtotal) as total from %1 where numero=:n and "
                                              "codigofilial=:f group by tipo")
                                   .arg(tab),
                               {{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial}});
    // The query returns no row for a type without items, so that total keeps the value it starts
    // with. Parts of 10.00 and 5.50 and a service of 40.00 give pecas 15.50 and servicos 40.00,
    // hence bruto() 55.50.
    Totais t;
    for (int i = 0; i < d.recordCount(); ++i) {
        const QString tipo = d.field(i, QStringLiteral("tipo")).asString();
        if (tipo == QLatin1String("P"))
            t.pecas = d.field(i, QStringLiteral("total")).asCurrency();
        else if (tipo == QLatin1String("S"))
            t.servicos = d.field(i, QStringLiteral("total")).asCurrency();
    }
    return t;
}

Currency totalLiquido(const Totais& t, Currency descPecas, Currency descServicos)
{
    return (t.pecas - descPecas) + (t.servicos - descServicos);
}

// Test and claim are one UPDATE, so of two stations asking at once only one can match the free
// row. On a free lock ip is null or empty, the comparison with :ip fails and :op is stored; on a
// lock this station already has, the stored usuarioip is written back unchanged. A closed or
// missing document matches no row and is refused too.
Trava travarDocumento(Connection& c, Tipo t, int numero, const QString& operador, const QString& ip)
{
    // usuarioip first: the assignments of one UPDATE see the values set before them.
    const qint64 n = c.exec(QStringLiteral("update %1 set usuarioip=if(ip=:ip, usuarioip, :op), ip=:ip where numero=:n "
                                           "and situacao=0 and (ip is null or ip='' or ip=:ip)")
                                .arg(tabelaCabecalho(t)),
                            {{QStringLiteral("ip"), ip}, {QStringLiteral("op"), operador}, {QStringLiteral("n"), numero}});
    // Read after the attempt whatever its outcome, so that a refused caller can show who holds the
    // document. A missing number gives an empty name.
    const QVariant quem = c.scalar(QStringLiteral("select usuarioip from %1 where numero=:n").arg(tabelaCabecalho(t)),
                                   {{QStringLiteral("n"), numero}});
    return {n > 0, quem.toString()};
}

// The row is read first so that a refusal can be explained. A missing document leaves the result
// at its defaults; another ip sets outraEstacao if the document is open; the same ip under another
// operator leaves both flags false, with usuarioip naming that operator.
Liberacao liberarDocumento(Connection& c, Tipo t, int numero, const QString& operador, const QString& ip)
{
    const DataSet d = c.select(QStringLiteral("select usuarioip, ip, situacao from %1 where numero=:n").arg(tabelaCabecalho(t)),
                               {{QStringLiteral("n"), numero}});
    Liberacao r;
    if (d.isEmpty())
        return r;
    // Taken before the release, so after a successful one it still names the operator who had the
    // lock.
    r.usuarioip = d.field(0, QStringLiteral("usuarioip")).asString();
    if (d.field(0, QStringLiteral("ip")).asString() != ip) {
        r.outraEstacao = d.field(0, QStringLiteral("situacao")).asInteger() == 0;
        return r;
    }
    // The WHERE repeats station, operator and state, because the row may have changed since the
    // read above; in that case nothing matches and liberada stays false.
    r.liberada = c.exec(QStringLiteral("update %1 set ip=null, usuarioip=null where numero=:n and ip=:ip and "
                                       "usuarioip=:op and situacao=0")
                            .arg(tabelaCabecalho(t)),
                        {{QStringLiteral("n"), numero}, {QStringLiteral("ip"), ip}, {QStringLiteral("op"), operador}}) > 0;
    return r;
}

// Unlike liberarDocumento, the UPDATE has no condition on station, operator or situacao, so
// callers must have checked the user's right to do this.
bool desbloquearDocumento(Connection& c, const Sessao& s, Tipo t, int numero)
{
    bool feito = false;
    db::emTransacao(c, [&] {
        feito = c.exec(QStringLiteral("update %1 set usuarioip=null, ip=null where numero=:n").arg(tabelaCabecalho(t)),
                       {{QStringLiteral("n"), numero}}) > 0;
        // No matching row means that the number does not exist, so no audit row is written for it.
        if (!feito)
            return;
        // Written inside the same transaction as the unlock: if the audit insert fails with an
        // exception, the unlock must not remain without its trace.
        acesso::RegistroAuditoria r;
        r.tabela = QStringLiteral("Serviços");
        r.acao = t == Tipo::Servico ? QStringLiteral("Liberou a OS bloqueada") : QStringLiteral("Liberou o orçamento bloqueado");
        r.documento = numero;
        r.local = tabelaCabecalho(t);
        acesso::registrarAuditoria(c, s, r);
    });
    return feito;
}

// The parameter aprovado tells which state the caller believes the quotation is in; it does not
// approve anything. Each variant demands that state in its WHERE, so a screen that still shows an
// open quotation after another station approved it changes no row and gets false.
bool salvarOrcamento(Connection& c, int numero, const QString& filial, const Cabecalho& h, const Totais& t,
                     bool aprovado)
{
    // Texts are cut to fixed lengths before binding; a seller box showing "012 - Ana" stores
    // "012". The total is the gross sum from t, before discounts, while the net total comes from h
    // as the caller worked it out.
    Params p = {{QStringLiteral("vendedor"), h.vendedor.left(3)},
                {QStringLiteral("codcli"), h.codigoCliente.left(7)},
                {QStringLiteral("nome"), h.nomeCliente.left(50)},
                {QStringLiteral("placa"), h.placa.left(7)},
                {QStringLiteral("abertura"), dataOuNulo(h.abertura)},
                {QStringLiteral("item"), h.item.left(50)},
                {QStringLiteral("item2"), h.item2.left(50)},
                {QStringLiteral("item3"), h.item3.left(50)},
                {QStringLiteral("vencimento"), dataOuNulo(h.vencimento)},
                {QStringLiteral("pecas"), valor(t.pecas)},
                {QStringLiteral("servicos"), valor(t.servicos)},
                {QStringLiteral("total"), valor(t.bruto())},
                {QStringLiteral("n"), numero},
                {QStringLiteral("f"), filial}};
    const QString comum = QStringLiteral(
        "update orcamentomaster set tipo=0, vendedor=:vendedor, codigocliente=:codcli, nomecliente=:nome, placa=:placa, "
        "dataabertura=:abertura, item=:item, item2=:item2, item3=:item3, ");
    // On an approved quotation the discounts and totalreal are left out of the statement, so the
    // stored figures stay as they were. The validity date is also written to datafechamento.
    if (aprovado)
        return c.exec(comum + QStringLiteral("situacao=1, vencimento=:vencimento, totalpecas=:pecas, "
                                             "totalservicos=:servicos, total=:total, datafechamento=:vencimento "
                                             "where numero=:n and codigofilial=:f and situacao=1"),
                      p) > 0;
    // These three are added only now because the approved statement above has no placeholders for
    // them.
    p.push_back({QStringLiteral("descpecas"), valor(h.descPecas)});
    p.push_back({QStringLiteral("descservico"), valor(h.descServicos)});
    p.push_back({QStringLiteral("real"), valor(h.totalReal)});
    return c.exec(comum + QStringLiteral("situacao=0, vencimento=:vencimento, totalpecas=:pecas, totalservicos=:servicos, "
                                         "descpecas=:descpecas, descservico=:descservico, total=:total, totalreal=:real, "
                                         "servico=0 where numero=:n and codigofilial=:f and situacao=0"),
                  p) > 0;
}

// The order of the tests is the order in which textoFaltando names the fields. An empty result is
// what salvarServico requires before it writes.
std::vector<Campo> camposFaltando(const Cabecalho& h)
{
    std::vector<Campo> l;
    if (h.nomeCliente.trimmed().isEmpty())
        l.push_back(Campo::Cliente);
    // A seller no longer active is shown (and saved) as a single blank: it counts as a seller.
    if (h.vendedor.isEmpty())
        l.push_back(Campo::Vendedor);
    // Only the first line of the description is required; item2 and item3 may be blank. Text made
    // only of spaces counts as missing.
    if (h.item.trimmed().isEmpty())
        l.push_back(Campo::Especificacao);
    if (!h.abertura.isValid())
        l.push_back(Campo::Abertura);
    return l;
}

// Builds a Portuguese list: commas between the names and " e " before the last. Cliente, Vendedor
// and Abertura give "Falta informar: o cliente, o vendedor e a data de abertura."
QString textoFaltando(const std::vector<Campo>& campos)
{
    QStringList nomes;
    for (Campo c : campos) {
        switch (c) {
        case Campo::Cliente:
            nomes << QStringLiteral("o cliente");
            break;
        case Campo::Vendedor:
            nomes << QStringLiteral("o vendedor");
            break;
        case Campo::Especificacao:
            nomes << QStringLiteral("a especificação do serviço");
            break;
        case Campo::Abertura:
            nomes << QStringLiteral("a data de abertura");
            break;
        }
    }
    // Leaves before takeLast, which needs a list with at least one entry.
    if (nomes.isEmpty())
        return {};
    // With the last name taken out, an empty remainder means a single field, which is written
    // without commas or " e ".
    const QString ultimo = nomes.takeLast();
    return QStringLiteral("Falta informar: ") +
           (nomes.isEmpty() ? ultimo : nomes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo) +
           QLatin1Char('.');
}

bool salvarServico(Connection& c, int numero, const QString& filial, const Cabecalho& h, const Totais& t)
{
    // Checked here as well as on the screen, so that no caller can store an incomplete order.
    // False can thus mean missing fields or an order that is not open; camposFaltando tells the
    // two apart.
    if (!camposFaltando(h).empty())
        return false;
    // For an order h.vencimento goes to datafechamento, and the vencimento column keeps the date
    // set at creation. Filling datafechamento does not close the order, since situacao is tested
    // but not changed. The description lines are cut at 70 characters here, against 50 for a
    // quotation.
    return c.exec(QStringLiteral(
                      "update servicomaster set tipo=1, vendedor=:vendedor, codigocliente=:codcli, nomecliente=:nome, "
                      "placa=:placa, entrega=:entrega, dataabertura=:abertura, item=:item, item2=:item2, item3=:item3, "
                      "datafechamento=:fechamento, totalpecas=:pecas, totalservicos=:servicos, descpecas=:descpecas, "
                      "descservico=:descservico, total=:total, totalreal=:real, lancamentoporconta=0, "
                      "dataentrega=:dataentrega, descpecasliberado=:libpecas, descservicoliberado=:libservicos "
                      "where numero=:n and codigofilial=:f and situacao=0"),
                  {{QStringLiteral("vendedor"), h.vendedor.left(3)},
                   {QStringLiteral("codcli"), h.codigoCliente.left(7)},
                   {QStringLiteral("nome"), h.nomeCliente.left(50)},
                   {QStringLiteral("placa"), h.placa.left(7)},
                   {QStringLiteral("entrega"), h.entrega.left(50)},
                   {QStringLiteral("abertura"), dataOuNulo(h.abertura)},
                   {QStringLiteral("item"), h.item.left(70)},
                   {QStringLiteral("item2"), h.item2.left(70)},
                   {QStringLiteral("item3"), h.item3.left(70)},
                   {QStringLiteral("fechamento"), dataOuNulo(h.vencimento)},
                   {QStringLiteral("pecas"), valor(t.pecas)},
                   {QStringLiteral("servicos"), valor(t.servicos)},
                   {QStringLiteral("descpecas"), valor(h.descPecas)},
                   {QStringLiteral("descservico"), valor(h.descServicos)},
                   {QStringLiteral("total"), valor(t.bruto())},
                   {QStringLiteral("real"), valor(h.totalReal)},
                   {QStringLiteral("dataentrega"), dataOuNulo(h.dataEntrega)},
                   {QStringLiteral("libpecas"), valor(h.liberadoPecas)},
                   {QStringLiteral("libservicos"), valor(h.liberadoServicos)},
                   {QStringLiteral("n"), numero},
                   {QStringLiteral("f"), filial}}) > 0;
}

// The branch is not part of the test, as a number names one document across the branches. Called
// by adicionarItem under the header lock; used alone it says nothing about what another station
// adds next.
bool itemExiste(Connection& c, Tipo t, int numero, const QString& codigo)
{
    return c.scalar(QStringLiteral("select servico from %1 where numero=:n and codigo=:c").arg(tabelaItens(t)),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}})
        .isValid();
}

// The header row is locked first, then the code is looked up, then the line is inserted. Two
// stations adding the same code to one document therefore go one after the other, and the second
// finds the first one's line and gets Duplicado. Without the lock both could pass the look-up.
ResultadoItem adicionarItem(Connection& c, const Sessao& s, Tipo t, int numero, const Item& item, bool pendente,
                            bool reservar)
{
    ResultadoItem r = ResultadoItem::Adicionado;
    db::emTransacao(c, [&] {
        // Set again at the start of the body, so that a repeated run would not begin with the
        // result of an earlier one.
        r = ResultadoItem::Adicionado;
        // A missing document counts as closed: nullopt becomes 1, which is not 0, and the result
        // is Fechado.
        if (situacaoTravada(c, t, numero).value_or(1) != 0) {
            r = ResultadoItem::Fechado;
            return;
        }
        const QString tab = tabelaItens(t);
        if (itemExiste(c, t, numero, item.codigo)) {
            r = ResultadoItem::Duplicado;
            return;
        }
        // One lambda serves both tables, so the pending row carries the same values as the
        // quotation line. The subtotal is rounded after multiplying: 1.25 at 3.33 is 4.1625,
        // stored as 4.16.
        auto inserir = [&](const QString& tabela) {
            c.exec(QStringLiteral("insert into %1 (numero, quantidade, codigo, servico, tipo, valorunitario, subtotal, "
                                  "situacao, codigofilial, tributacao, icms) values (:n, :q, :c, :d, :t, :u, :s, 0, :f, "
                                  ":trib, :icms)")
                       .arg(tabela),
                   {{QStringLiteral("n"), numero},
                    {QStringLiteral("q"), valor(item.quantidade.rounded(2))},
                    {QStringLiteral("c"), item.codigo.left(14)},
                    {QStringLiteral("d"), item.descricao.left(50)},
                    {QStringLiteral("t"), item.tipo},
                    {QStringLiteral("u"), valor(item.unitario.rounded(2))},
                    {QStringLiteral("s"), valor(item.subtotal())},
                    {QStringLiteral("f"), s.filial},
                    {QStringLiteral("trib"), item.tributacao.left(3)},
                    {QStringLiteral("icms"), valor(item.aliquota.rounded(2))}});
        };
        inserir(tab);
        // The flag acts on quotations only; with an order it is ignored, as orders have no pending
        // rows here.
        if (pendente && t == Tipo::Orcamento)
            inserir(tabelaPendencia);
        // Services hold no stock, so only parts of an order reserve. The quantity is rounded
        // exactly as in the stored line, because excluirItem later gives back the stored figure
        // and the two must cancel out.
        if (reservar && t == Tipo::Servico && item.tipo == QLatin1String("P"))
            moverReserva(c, s, item.codigo, item.quantidade.rounded(2));
    });
    return r;
}

// The mirror of adicionarItem, under the same header lock. The caller must pass the same reservar
// as when the line was added, or qtdprevenda no longer matches the lines.
bool excluirItem(Connection& c, const Sessao& s, Tipo t, int numero, const QString& codigo, bool reservar)
{
    bool feito = false;
    db::emTransacao(c, [&] {
        feito = false;
        if (situacaoTravada(c, t, numero).value_or(1) != 0)
            return;
        // Type and quantity are read before the delete, since the reservation has to be undone
        // from them afterwards.
        const DataSet linha = c.select(QStringLiteral("select tipo, quantidade from %1 where numero=:n and codigo=:c")
                                           .arg(tabelaItens(t)),
                                       {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}});
        // Done before the test for a missing line, so a pending row left without its item is
        // removed as well, although the result is then false.
        if (t == Tipo::Orcamento)
            c.exec(QStringLiteral("delete from orcamentopendencia where numero=:n and codigo=:c"),
                   {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}});
        if (linha.isEmpty())
            return;
        c.exec(QStringLiteral("delete from %1 where numero=:n and codigo=:c").arg(tabelaItens(t)),
               {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}});
        // The stored quantity goes back with its sign reversed: a part line of 3.00 lowers
        // qtdprevenda by 3.00.
        if (reservar && t == Tipo::Servico && linha.field(0, QStringLiteral("tipo")).asString() == QLatin1String("P"))
            moverReserva(c, s, codigo, -linha.field(0, QStringLiteral("quantidade")).asCurrency());
        feito = true;
    });
    return feito;
}

// Each line is compared by itself with the product's stock, which is read without locks, so the
// answer holds for the moment of the call and reserves nothing.
std::optional<QString> parteSemDisponivel(Connection& c, const Sessao& s, int orcamento)
{
    // A reservation counts only when above zero: stock 10 with 4 reserved leaves 6, while a null
    // or negative reservation leaves 10. The branch condition on the product sits in the join, not
    // in the WHERE, so a part without a product row in the branch still appears in the result.
    const DataSet d = c.select(
        QStringLiteral("select o.codigo, o.quantidade, p.descricao, "
                       "if(p.qtdprevenda > 0, p.quantidade - p.qtdprevenda, p.quantidade) as disponivel "
                       "from orcamentodetail o left join %1 p on p.codigo=o.codigo and p.codigofilial=:f "
                       "where o.numero=:n and o.codigofilial=:f and o.tipo='P' order by o.tipo, o.inc")
            .arg(s.tabelaDeProdutos()),
        {{QStringLiteral("f"), s.filial}, {QStringLiteral("n"), orcamento}});
    // Asking for exactly what is available passes; with 6 available, 6 is accepted and 7 is
    // reported. The search stops at the first such part.
    for (int i = 0; i < d.recordCount(); ++i)
        if (d.field(i, QStringLiteral("quantidade")).asCurrency() > d.field(i, QStringLiteral("disponivel")).asCurrency())
            return d.field(i, QStringLiteral("descricao")).asString();
    return std::nullopt;
}

// The values sent are those of the screen, not those last saved in the header, cut to the same
// lengths as in salvarOrcamento. The call and the update of the releases share one transaction, so
// an order is not left behind without the releases that justify its discounts.
int aprovarOrcamento(Connection& c, const Sessao& s, int orcamento, const Cabecalho& h, const Totais& t)
{
    int novo = 0;
    db::emTransacao(c, [&] {
        // Zero is the answer for "not approved", so it is restored before the call and replaced
        // only by a number the procedure returns.
        novo = 0;
        const std::vector<DataSet> r =
            c.call(QStringLiteral(
                       "CALL AprovarOrcamento(:n, :f, :op, :vend, :codcli, :placa, :nome, :abertura, :item, :item2, "
                       ":item3, :pecas, :servicos, :descpecas, :descservico, :total, :real)"),
                   {{QStringLiteral("n"), orcamento},
                    {QStringLiteral("f"), s.filial},
                    {QStringLiteral("op"), s.operador.left(15)},
                    {QStringLiteral("vend"), h.vendedor.left(3)},
                    {QStringLiteral("codcli"), h.codigoCliente.left(7)},
                    {QStringLiteral("placa"), h.placa.left(7)},
                    {QStringLiteral("nome"), h.nomeCliente.left(50)},
                    {QStringLiteral("abertura"), dataOuNulo(h.abertura)},
                    {QStringLiteral("item"), h.item.left(50)},
                    {QStringLiteral("item2"), h.item2.left(50)},
                    {QStringLiteral("item3"), h.item3.left(50)},
                    {QStringLiteral("pecas"), valor(t.pecas)},
                    {QStringLiteral("servicos"), valor(t.servicos)},
                    {QStringLiteral("descpecas"), valor(h.descPecas)},
                    {QStringLiteral("descservico"), valor(h.descServicos)},
                    {QStringLiteral("total"), valor(t.bruto())},
                    {QStringLiteral("real"), valor(h.totalReal)}});
        // A call can return several result sets, some empty or with other columns, so the number
        // is looked for by its column name. If no set has it, novo stays 0 and the releases are
        // not written.
        for (const DataSet& d : r)
            if (!d.isEmpty() && d.hasField(QStringLiteral("servico")))
                novo = int(d.field(0, QStringLiteral("servico")).asInteger());
        // A release given as the quotation was approved is the order's.
        if (novo > 0 && (h.liberadoPecas > Currency() || h.liberadoServicos > Currency()))
            c.exec(QStringLiteral("update servicomaster set descpecasliberado=:p, descservicoliberado=:s"
                                  " where numero=:n"),
                   {{QStringLiteral("p"), valor(h.liberadoPecas)},
                    {QStringLiteral("s"), valor(h.liberadoServicos)},
                    {QStringLiteral("n"), novo}});
    });
    return novo;
}

// A branch without a row in configfinanc gives an empty text.
QString textoGarantia(Connection& c, const QString& filial)
{
    return c.scalar(QStringLiteral("select textogarantia from configfinanc where codigofilial=:f"),
                    {{QStringLiteral("f"), filial}})
        .toString();
}

// Only updates, so the branch's configfinanc row must already exist for the text to be kept.
void gravarTextoGarantia(Connection& c, const QString& filial, const QString& texto)
{
    c.exec(QStringLiteral("update configfinanc set textogarantia=:t where codigofilial=:f"),
           {{QStringLiteral("t"), texto}, {QStringLiteral("f"), filial}});
}

} // namespace oficina

namespace oficina {

// The text is matched from the start of the column, and an empty text becomes "%", which lists the
// branch's documents that have a value there. Numbers are compared as text too: "12" finds 12, 120
// and 1234.
DataSet pesquisarDocumentos(Connection& c, Tipo t, Pesquisa por, const QString& texto, const QString& filial)
{
    const QString coluna = por == Pesquisa::Nome     ? QStringLiteral("nomecliente")
                           : por == Pesquisa::Numero ? QStringLiteral("numero")
                                                     : QStringLiteral("placa");
    return c.select(QStringLiteral("select * from %1 where %2 like :t and codigofilial=:f order by numero, dataabertura")
                        .arg(tabelaCabecalho(t), coluna),
                    {{QStringLiteral("t"), texto + QLatin1Char('%')}, {QStringLiteral("f"), filial}});
}

// Both ends of the period are included. Documents whose chosen date is null fall in no period,
// such as orders saved without a finishing date.
DataSet pesquisarPorData(Connection& c, Tipo t, bool abertura, const QDate& inicio, const QDate& fim,
                         const QString& filial)
{
    // The opening date has the same column name in both tables; the other date is vencimento for a
    // quotation and datafechamento for an order.
    const QString coluna = abertura             ? QStringLiteral("dataabertura")
                           : t == Tipo::Orcamento ? QStringLiteral("vencimento")
                                                  : QStringLiteral("datafechamento");
    return c.select(QStringLiteral("select * from %1 where %2 between :i and :fim and codigofilial=:f "
                                   "order by numero, dataabertura")
                        .arg(tabelaCabecalho(t), coluna),
                    {{QStringLiteral("i"), inicio}, {QStringLiteral("fim"), fim}, {QStringLiteral("f"), filial}});
}

} // namespace oficina
