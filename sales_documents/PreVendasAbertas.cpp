/*
 * Lists and marks pre-sales, checks a batch against stock and customer standing, and turns single
 * pre-sales into sales or DAVs, discounts them or deletes them. Closing and DAV conversion share a
 * staging path: the workstation's rows in vendas and caixas are emptied, filled from the
 * pre-sale's lines, then used by the checkout recording or a stored procedure. Those rows are
 * keyed by workstation alone, so callers must ask vendaEmAndamento first, or a sale being keyed
 * there is wiped. Closing, conversion, discount and deletion each run in one transaction, so a
 * failure leaves the pre-sale as it was.
 */
#include "sales_documents/PreVendasAbertas.h"

#include "core/SqlHeads.h"
#include "core/access/Access.h"
#include "platform/db/DbError.h"
#include "platform/db/Retentativa.h"
#include "platform/db/Transaction.h"
#include "pos/GravacaoVenda.h"
#include "pos/VendaAtual.h"

#include <QUuid>
#include <optional>

namespace documentos::prevenda {

namespace {

// Reads the bytes as Latin-1, so it suits plain ASCII names; texts with accents go through
// QStringLiteral instead.
QString qpa(const char* s)
{
    return QString::fromLatin1(s);
}

// The pre-sale's lines copied into the workstation's work rows, keyed to it as they are written (no
// other workstation's rows touched); payment lines of no value left out when semValorZero.
void copiarLinhasAbertas(Connection& c, const QString& itens, const QString& pagamentos, const Sessao& s, qint64 numero,
                  bool semValorZero)
{
    // The insert list and the select list are the same column list, with the workstation column
    // swapped for :ip in the select, so positions keep matching. The swap needs the exact
    // spelling, backticks and trailing comma included; without a match the source row's own value
    // would be copied.
    QString caixa = sqlCamposCaixa;
    caixa.replace(QStringLiteral("`EnderecoIP`,"), QStringLiteral(":ip,"));
    QString venda = sqlCamposVenda;
    venda.replace(QStringLiteral("`id`,"), QStringLiteral(":ip,"));
    const Params p{{qpa("n"), numero}, {qpa("ip"), s.estacao}};
    c.exec(QStringLiteral("insert into vendas (%1) select %2 from %3 where documento=:n")
               .arg(sqlCamposVenda, venda, itens),
           p);
    // The extra condition also leaves out payment lines whose value is null, since null<>0 is not
    // true.
    c.exec(QStringLiteral("insert into caixas (%1) select %2 from %3 where documento=:n%4")
               .arg(sqlCamposCaixa, caixa, pagamentos, semValorZero ? QStringLiteral(" and valor<>0") : QString()),
           p);
}

// Opens no transaction itself: it relies on the caller's, so that the emptying is undone together
// with the rest.
void esvaziarTrabalhoAbertas(Connection& c, const QString& estacao)
{
    const Params ip{{qpa("ip"), estacao}};
    c.exec(QStringLiteral("delete from vendas where id=:ip"), ip);
    c.exec(QStringLiteral("delete from caixas where enderecoip=:ip"), ip);
}

// Reads row 0, so the set must hold a row; closing has already claimed the pre-sale before it
// builds the header.
QString campoAbertas(const DataSet& d, const char* campo)
{
    return d.field(0, QString::fromLatin1(campo)).asString();
}

// The stored valor is already net of the discount, so the gross is rebuilt by adding it back:
// valor 90 with desconto 10 gives totalBruto 100 and total 90. The charges travel in their own
// field and enter neither figure.
pos::CabecalhoVenda cabecalhoDaPreVenda(const DataSet& h, qint64 numero)
{
    pos::CabecalhoVenda cab;
    const Currency valor = h.field(0, qpa("valor")).asCurrency();
    const Currency desconto = h.field(0, qpa("desconto")).asCurrency();
    cab.totalBruto = valor + desconto;
    cab.desconto = desconto;
    cab.encargos = h.field(0, qpa("encargos")).asCurrency();
    cab.total = valor;
    cab.nome = campoAbertas(h, "cliente");
    // Passing through a number turns an empty or non-numeric code into "0".
    cab.codigoCliente = QString::number(campoAbertas(h, "codigocliente").toLongLong());
    cab.nrParcelas = QStringLiteral("1");
    cab.vendedor = campoAbertas(h, "vendedor");
    cab.classe = campoAbertas(h, "classe");
    cab.obsEntrega = campoAbertas(h, "observacao");
    cab.responsavelReceber = campoAbertas(h, "responsavelreceber");
    cab.enderecoEntrega = campoAbertas(h, "enderecoentrega");
    cab.numeroEntrega = campoAbertas(h, "numeroentrega");
    cab.cidadeEntrega = campoAbertas(h, "cidadeentrega");
    cab.estadoEntrega = campoAbertas(h, "estadoentrega");
    cab.cepEntrega = campoAbertas(h, "cepentrega");
    cab.bairroEntrega = campoAbertas(h, "bairroentrega");
    const QString hora = campoAbertas(h, "horaentrega");
    cab.horaEntrega = hora.isEmpty() ? QStringLiteral("00:00:00") : hora;
    cab.dataEntrega = h.field(0, qpa("dataentrega")).asDate();
    cab.cartaoFidelidade = QStringLiteral("0");
    cab.ecfNumero = QStringLiteral("000");
    cab.tef = QStringLiteral("N");
    cab.nCupomFiscal = QStringLiteral("000000");
    cab.prevendaNumero = QString::number(numero);
    cab.modeloDocFiscal = QStringLiteral("02");
    // Each pre-sale is its own sale: its own key, never the workstation's sale in progress.
    cab.chaveVenda = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return cab;
}

// Work of its own transaction, at read committed (as the checkout records), tried again whole after a
// conflict between workstations.
template <class F>
void emTransacaoAbertas(Connection& c, F&& f)
{
    db::Conflitos conflitos(10);
    for (;;) {
        try {
            // In MySQL this form holds for the next transaction alone, so it is issued again on
            // each attempt and must come before the transaction opens.
            c.execRaw("SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
            Transaction t(c);
            // The body can run more than once, so whatever it writes outside the database must be
            // assigned afresh, not accumulated.
            f();
            t.commit();
            return;
        } catch (const DbError& e) {
            // A refusal thrown by the body is a DbError too and arrives here; what conflitos
            // declines to retry goes on to the caller unchanged.
            if (!conflitos.tentarDeNovo(e))
                throw;
        }
    }
}

} // namespace

Fonte fonteDaLista(Connection& c, const DataSet& cf)
{
    Fonte f;
    // Takes over just the database from the settings' source; the other members keep Fonte's
    // defaults, whatever tables the settings would select.
    f.banco = fonte(c, cf).banco;
    return f;
}

DataSet listar(Connection& c, const QString& filial, const FiltroLista& f)
{
    QString sql = QStringLiteral(
        "select h.*, (select coalesce(sum(x.valor),0) from caixaprevenda x where x.documento=h.numero) as somavalor, "
        "cast(coalesce(to_days(current_date)-to_days(h.data),0) as signed) as dias from contprevendas h "
        "where h.codigofilial=:f");
    Params p{{qpa("f"), filial}, {qpa("i"), f.inicio}, {qpa("t"), f.fim}};
    // The states are not exclusive: open and finished test finalizada, cancelled tests cancelada
    // alone, so one pre-sale can satisfy two of them.
    switch (f.estado) {
    case Estado::Abertas: sql += QStringLiteral(" and h.finalizada='N'"); break;
    case Estado::Finalizadas: sql += QStringLiteral(" and h.finalizada='S'"); break;
    case Estado::Canceladas: sql += QStringLiteral(" and h.cancelada='S'"); break;
    }
    // Null coupon numbers drop out along with the empty ones, because a comparison with null is
    // not true.
    if (f.soComCupom)
        sql += QStringLiteral(" and h.ncupomfiscal<>''");
    // Each optional clause adds its parameter in the same step, so the SQL and the bound names
    // stay in agreement.
    if (!f.status.isEmpty()) {
        sql += QStringLiteral(" and h.status=:st");
        p.push_back({qpa("st"), f.status});
    }
    if (!f.operador.isEmpty()) {
        sql += QStringLiteral(" and h.operador=:op");
        p.push_back({qpa("op"), f.operador});
    }
    if (f.selecionadas)
        sql += QStringLiteral(" and h.marcado='S'");
    sql += QStringLiteral(" and h.data between :i and :t order by h.numero");
    return c.select(sql, p);
}

void alternarMarca(Connection& c, qint64 numero)
{
    // The flip is computed in the update itself, so a mark read earlier into a list cannot
    // overwrite a newer one.
    c.exec(QStringLiteral("update contprevendas set marcado=if(marcado='S','N','S') where numero=:n"), {{qpa("n"), numero}});
}

void marcarPeriodo(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim, bool marcar)
{
    c.exec(QStringLiteral("update contprevendas set marcado=:m where data between :i and :t and codigofilial=:f"),
           {{qpa("m"), marcar ? qpa("S") : qpa("N")}, {qpa("i"), inicio}, {qpa("t"), fim}, {qpa("f"), filial}});
}

Constatacoes verificarLote(Connection& c, const Fonte& f, const Sessao& s, const DataSet& lista)
{
    Constatacoes r;
    const QString produtos = tabelaProdutosDaFilial(s.filial);
    const QString itens = f.tabela(f.itens);
    for (int i = 0; i < lista.recordCount(); ++i) {
        const qint64 numero = lista.field(i, qpa("numero")).asString().toLongLong();
        const Params pn{{qpa("n"), numero}, {qpa("f"), s.filial}};
        // Has to run before the query below, which reads the figure stored here. Stock 10 and a
        // line of 12 store 10 as the quantity before and -2 after, and that line is then reported.
        c.exec(QStringLiteral("update %1 v join %2 p on p.codigo=v.codigo and p.codigofilial=:f set "
                              "v.quantidadeanterior=p.quantidade, v.quantidadeatualizada=p.quantidade-v.quantidade "
                              "where v.documento=:n")
                   .arg(itens, produtos),
               pn);
        // Cancelled lines got their figures in the update as well, but are not reported.
        const DataSet negativos =
            c.select(QStringLiteral("select codigo, produto, quantidadeatualizada from %1 where documento=:n and "
                                    "cancelado='N' and quantidadeatualizada<0 order by nrcontrole")
                         .arg(itens),
                     {{qpa("n"), numero}});
        if (!negativos.isEmpty()) {
            r.negativo = true;
            r.linhas << QStringLiteral("Itens negativos - Pedido Nr.: ") + QString::number(numero);
            for (int k = 0; k < negativos.recordCount(); ++k)
                r.linhas << QStringLiteral("Cod: ") + negativos.field(k, qpa("codigo")).asString() + QLatin1Char(' ') +
                                negativos.field(k, qpa("produto")).asString() + QStringLiteral(" Qtd. Apos Venda: ") +
                                negativos.field(k, qpa("quantidadeatualizada")).asString();
        }
        // Without a customer code there is no balance or restriction to look up; the stock
        // findings above have already been gathered by then.
        const qint64 cliente = lista.field(i, qpa("codigocliente")).asString().toLongLong();
        if (cliente <= 0)
            continue;
        const QString nome = lista.field(i, qpa("cliente")).asString();
        // A null or unreadable result counts as zero, and zero raises no finding: the balance has
        // to be below it.
        const Currency saldo =
            Currency::parse(c.scalar(QStringLiteral("select fSaldoCliente(:n, :c, :ip, 'vendaprevenda')"),
                                     {{qpa("n"), numero}, {qpa("c"), cliente}, {qpa("ip"), s.estacao}})
                                .toString())
                .value_or(Currency());
        if (saldo < Currency()) {
            r.saldo = true;
            r.linhas << QStringLiteral("Saldo insuficiente : ") + QString::number(cliente) + QStringLiteral(" - ") +
                            nome + QStringLiteral("   Saldo: ") + saldo.format(u"###,##0.00");
        }
        // A customer not found yields an empty text, which is not "S", so no restriction is
        // reported.
        if (c.scalar(QStringLiteral("select restritiva from clientes where codigo=:c"), {{qpa("c"), cliente}})
                .toString() == QLatin1String("S")) {
            r.restricao = true;
            r.linhas << QStringLiteral("Situação restritiva : ") + QString::number(cliente) + QStringLiteral(" - ") + nome;
        }
    }
    return r;
}

// Neither fecharPreVenda nor transformarEmDAV makes this check, and both start by emptying the
// workstation's rows in the two work tables.
bool vendaEmAndamento(Connection& c, const QString& estacao)
{
    return pos::estadoCupom(c, estacao).aberto ||
           c.scalar(QStringLiteral("select count(*) from vendas where id=:ip"), {{qpa("ip"), estacao}}).toInt() > 0;
}

QString vendaEmAndamentoMensagem()
{
    return QStringLiteral("Existe uma venda em andamento neste terminal. Finalize ou cancele a venda antes.");
}

int fecharPreVenda(Connection& c, const Fonte& f, const Sessao& s, qint64 numero)
{
    int documento = 0;
    emTransacaoAbertas(c, [&] {
        const Params pn{{qpa("n"), numero}, {qpa("f"), s.filial}, {qpa("ip"), s.estacao}};
        // The claim: open, and free, already ours, or left by a workstation holding none of its lines.
        const qint64 ganhou =
            c.exec(QStringLiteral("update contprevendas h set h.estacaocaixa=:ip where h.numero=:n and "
                                  "h.codigofilial=:f and h.finalizada='N' and (h.estacaocaixa in ('', :ip) or not "
                                  "exists (select 1 from caixas x where x.documento=h.numero and "
                                  "x.enderecoip=h.estacaocaixa))"),
                   pn);
        // Winning the claim is not enough: payment rows of this pre-sale under another workstation
        // also refuse it. The claim comes first because its update locks the header row, which
        // makes a second workstation wait. Throwing here leaves before the commit, so the claim is
        // undone too.
        if (ganhou == 0 || !c.select(QStringLiteral("select 1 from caixas where documento=:n and enderecoip<>:ip limit 1"),
                                     {{qpa("n"), numero}, {qpa("ip"), s.estacao}})
                                .isEmpty())
            throw DbError(0, QStringLiteral("A pré-venda %1 está sendo processada por outro terminal ou já foi "
                                            "finalizada !")
                                 .arg(numero));
        const DataSet h = c.select(QStringLiteral("select * from contprevendas where numero=:n"), {{qpa("n"), numero}});
        // Leftover rows of this workstation would otherwise be recorded as part of this sale.
        esvaziarTrabalhoAbertas(c, s.estacao);
        copiarLinhasAbertas(c, f.tabela(f.itens), f.tabela(f.pagamentos), s, numero, false);
        // The copied rows still carry the pre-sale's own date and operator; the sale belongs to
        // today and to whoever closes it. Filtering by workstation is enough, as its rows were
        // emptied just before the copy.
        c.exec(QStringLiteral("update vendas set data=current_date, operador=:o where id=:ip"),
               {{qpa("o"), s.operador}, {qpa("ip"), s.estacao}});
        c.exec(QStringLiteral("update caixas set data=current_date, operador=:o where enderecoip=:ip"),
               {{qpa("o"), s.operador}, {qpa("ip"), s.estacao}});
        documento = pos::gravarVenda(c, cabecalhoDaPreVenda(h, numero), s.estacao, s.filial, s.operador, QString());
        // Shares the transaction with the recording, so there is never a document whose pre-sale
        // is still open, nor the reverse. Clearing estacaocaixa releases the claim.
        c.exec(QStringLiteral("update contprevendas set finalizada='S', datafinalizacao=current_date, estacaocaixa='' "
                              "where numero=:n"),
               {{qpa("n"), numero}});
        // Rows left behind would make vendaEmAndamento report a sale in progress and block the
        // next closing.
        esvaziarTrabalhoAbertas(c, s.estacao);
    });
    return documento;
}

int transformarEmDAV(Connection& c, const Sessao& s, qint64 numero, int* jaTinha)
{
    // One list serves both sides of the insert, so each name must exist in contdav and in
    // contprevendas alike.
    static const char* colunas[] = {
        "numeroDAVFilial", "data", "codigofilial", "operador", "cliente", "finalizada", "observacao", "devolucao",
        "responsavelreceber", "enderecoentrega", "numeroentrega", "cidadeentrega", "cepentrega", "bairroentrega",
        "horaentrega", "dataentrega", "valor", "vendedor", "desconto", "origem", "datafinalizacao", "cartaofidelidade",
        "estadoentrega", "ncupomfiscal", "cancelada", "codigocliente", "ecfCPFCNPJconsumidor", "numeroECF",
        "ecfcontadorcupomfiscal", "classe", "encargos", "osnrfabricacao", "marca", "modelo", "ano", "placa", "renavam",
        "EADRegistroDAV", "status", "marcado"};
    QStringList destino, origem;
    for (const char* col : colunas) {
        const QString nome = QLatin1Char('`') + QString::fromLatin1(col) + QLatin1Char('`');
        destino << nome;
        // Every column is carried over as it stands except data, which becomes the day of the
        // conversion.
        origem << (QLatin1String(col) == QLatin1String("data") ? QStringLiteral("current_date") : nome);
    }
    int dav = 0;
    db::emTransacao(c, [&] {
        dav = 0;
        // for update holds the header row until the commit: two workstations converting the same
        // pre-sale take turns, and the second finds the number the first one stored.
        const QVariant atual = c.scalar(QStringLiteral("select numeroDAVFilial from contprevendas where numero=:n for update"),
                                        {{qpa("n"), numero}});
        if (!atual.isValid())
            throw DbError(0, QStringLiteral("A pré-venda %1 não foi encontrada !").arg(numero));
        // jaTinha is written in this case alone, so the caller should give it a value beforehand.
        // The return leaves just the lambda, and the function then answers 0.
        if (atual.toInt() != 0) {
            if (jaTinha)
                *jaTinha = atual.toInt();
            return;
        }
        c.exec(QStringLiteral("insert into contdav (`enderecoip`,%1) select :ip,%2 from contprevendas where numero=:n")
                   .arg(destino.join(QLatin1Char(',')), origem.join(QLatin1Char(','))),
               {{qpa("ip"), s.estacao}, {qpa("n"), numero}});
        // The number is the key the server gave this very insert.
        dav = int(c.lastInsertId());
        // Throwing undoes the header inserted above, so no DAV stays behind without a number.
        if (dav <= 0)
            throw DbError(0, QStringLiteral("Não foi possível numerar o DAV."));
        // The insert copied the pre-sale's empty DAV number, so it is overwritten here. With key
        // 57, numero and numeroDAVFilial both become 57, and the pre-sale receives 57 next.
        c.exec(QStringLiteral("update contdav set numero=:d, numeroDAVFilial=:d where inc=:d"), {{qpa("d"), dav}});
        c.exec(QStringLiteral("update contprevendas set numeroDAVFilial=:d where numero=:n"), {{qpa("d"), dav}, {qpa("n"), numero}});
        // The order matters: old rows out, this pre-sale's lines in, then the procedure that works
        // from them. Payment lines of zero value are left out here, while closing a sale keeps
        // them.
        esvaziarTrabalhoAbertas(c, s.estacao);
        copiarLinhasAbertas(c, qpa("vendaprevenda"), qpa("caixaprevenda"), s, numero, true);
        c.call(QStringLiteral("CALL FinalizarDAV(:d, :f, :ip)"), {{qpa("d"), dav}, {qpa("f"), s.filial}, {qpa("ip"), s.estacao}});
    });
    return dav;
}

// For a pre-sale of 100 without a discount, 15 gives valor 85 and desconto 15, from which closing
// rebuilds the gross of 100.
void descontoGerencialPreVenda(Connection& c, qint64 numero, Currency desconto)
{
    db::emTransacao(c, [&] {
        const Params p{{qpa("n"), numero}, {qpa("d"), QVariant::fromValue(desconto)}};
        c.exec(QStringLiteral("update contprevendas set valor=valor-:d, desconto=:d where numero=:n"), p);
        // Must precede the next update: run after it, this would erase the discount just placed,
        // and the addition there counts on starting from 0.
        c.exec(QStringLiteral("update caixaprevenda set vrdesconto=0 where documento=:n"), {{qpa("n"), numero}});
        // inc settles ties between equal due dates, so one definite line is hit. Lines of 60 due
        // in June and 40 due in July, with a discount of 15, become 45 and 40, which add up to the
        // header's 85.
        c.exec(QStringLiteral("update caixaprevenda set valor=valor-:d, vrdesconto=vrdesconto+:d where documento=:n "
                              "order by vencimento, inc limit 1"),
               p);
    });
}

bool excluir(Connection& c, const Sessao& s, qint64 numero, bool devolverReserva)
{
    bool existia = false;
    db::emTransacao(c, [&] {
        const Params pn{{qpa("n"), numero}, {qpa("f"), s.filial}};
        // Deleting the header comes first because it doubles as the test: when no open pre-sale of
        // this branch matches, nothing else is touched.
        existia = c.exec(QStringLiteral("delete from contprevendas where numero=:n and codigofilial=:f and "
                                        "finalizada='N'"),
                         pn) > 0;
        if (!existia)
            return;
        // Has to run while the lines still exist, since the quantity comes from them. They are
        // summed per product because a joined update changes each product row once: lines of 2 x 6
        // and 1 x 6 must take off 18 together.
        if (devolverReserva)
            c.exec(QStringLiteral("update %1 p join (select codigo, sum(quantidade*embalagem) as q from vendaprevenda "
                                  "where documento=:n and codigofilial=:f group by codigo) v on v.codigo=p.codigo "
                                  "set p.qtdprevenda=p.qtdprevenda-v.q where p.codigofilial=:f")
                       .arg(s.tabelaDeProdutos()),
                   pn);
        c.exec(QStringLiteral("delete from vendaprevenda where documento=:n"), {{qpa("n"), numero}});
        c.exec(QStringLiteral("delete from caixaprevenda where documento=:n"), {{qpa("n"), numero}});
        // Written inside the transaction, so the audit row stands or falls with the deletion.
        acesso::RegistroAuditoria r;
        r.tabela = QStringLiteral("venda");
        r.acao = QStringLiteral("Pre-venda Excluída Nr: ") + QString::number(numero);
        acesso::registrarAuditoria(c, s, r);
    });
    return existia;
}

// Order is essential: the reservations are summed from lines and headers, and both line deletions
// find their rows through the open headers. Were the headers deleted first, the joins would match
// nothing and the lines would stay behind.
int excluirTodas(Connection& c, const Sessao& s)
{
    int n = 0;
    db::emTransacao(c, [&] {
        const Params f{{qpa("f"), s.filial}};
        // Only the open pre-sales' reservations and lines: the finished ones keep theirs.
        c.exec(QStringLiteral("update %1 p join (select v.codigo, sum(v.quantidade*v.embalagem) as q from vendaprevenda v "
                              "join contprevendas h on h.numero=v.documento where h.codigofilial=:f and "
                              "h.finalizada='N' and v.codigofilial=:f group by v.codigo) r on r.codigo=p.codigo "
                              "set p.qtdprevenda=p.qtdprevenda-r.q where p.codigofilial=:f")
                   .arg(s.tabelaDeProdutos()),
               f);
        c.exec(QStringLiteral("delete v from vendaprevenda v join contprevendas h on h.numero=v.documento where "
                              "h.codigofilial=:f and h.finalizada='N'"),
               f);
        c.exec(QStringLiteral("delete x from caixaprevenda x join contprevendas h on h.numero=x.documento where "
                              "h.codigofilial=:f and h.finalizada='N'"),
               f);
        // Supplies the count that goes into the audit text and back to the caller; the audit row
        // is written even when it is 0.
        n = int(c.exec(QStringLiteral("delete from contprevendas where codigofilial=:f and finalizada='N'"), f));
        acesso::RegistroAuditoria r;
        r.tabela = QStringLiteral("venda");
        r.acao = QStringLiteral("Pre-vendas Excluídas: ") + QString::number(n);
        acesso::registrarAuditoria(c, s, r);
    });
    return n;
}

} // namespace documentos::prevenda
