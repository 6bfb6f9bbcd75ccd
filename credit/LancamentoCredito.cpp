/*
 * Turns a credit sale or loan into instalment rows and then into a posted document. The
 * workstation's rows in caixas carry the data between the two stages: montarPlano replaces them,
 * the checks read them, and gravarLancamento tags them with the document number and copies them to
 * the lasting tables. A plan must therefore exist before the recording, which fails when it finds
 * no row. The recording is a single transaction, begun again from the header when the database
 * reports a conflict.
 */
#include "credit/LancamentoCredito.h"
#include "core/ReivindicacaoDia.h"

#include "core/SqlHeads.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"
#include "platform/db/Transaction.h"
#include "pos/ParcelasPagamento.h"
#include "platform/db/TextoDoErro.h"

#include <QVariant>

namespace credito {

namespace {

// Holds the one hook of the process, created empty on first use; being a reference, the same
// object serves for setting and calling.
std::function<void(const QString&)>& ganchoLancamento()
{
    static std::function<void(const QString&)> passo;
    return passo;
}

// Does nothing while no hook is set, which is the normal state outside tests.
void passoLancamento(const QString& nome)
{
    if (ganchoLancamento())
        ganchoLancamento()(nome);
}

QVariant moedaLanc(Currency v)
{
    return QVariant::fromValue(v);
}

} // namespace

void definirPassoLancamentoParaTestes(std::function<void(const QString&)> p)
{
    // Passing an empty function removes the hook again.
    ganchoLancamento() = std::move(p);
}

Currency valorPelaTabela(Currency valor, Currency jurosPct, Currency coeficiente, int parcelas)
{
    // The percent is applied before the coefficient: 1000.00 with 10% is 1100.00, and a
    // coefficient of 0.12 over 10 instalments makes it 1100 x 0.12 x 10 = 1320.00.
    if (jurosPct > Currency())
        valor = valor + valor.percent(jurosPct);
    // A coefficient of zero means the table row has none and leaves the value alone. A count below
    // 1 is taken as 1, so the value is not wiped out.
    if (coeficiente > Currency())
        valor = valor * coeficiente * std::int64_t(std::max(1, parcelas));
    return valor.rounded(2);
}

void desfazerPlano(Connection& c, const QString& estacao)
{
    // Removes every row of the workstation, whichever screen or department wrote it.
    c.exec(QStringLiteral("delete from caixas where enderecoip=:ip"), {{QStringLiteral("ip"), estacao}});
}

ResultadoPlano montarPlano(Connection& c, const Sessao& s, const PlanoCredito& p)
{
    ResultadoPlano r;
    // At least one instalment, which also keeps the division below from dividing by zero.
    const int n = std::max(1, p.parcelas);
    r.valor = p.valor;
    r.entrada = p.entrada;
    db::emTransacao(c, [&] {
        // The result is filled from the request again inside the block, so row counts and amounts
        // start clean with the rows themselves.
        r = ResultadoPlano{p.valor, p.entrada, {}, 0};
        // Deleting in the same transaction as the new rows means a failure further on brings the
        // earlier plan back.
        desfazerPlano(c, s.estacao);
        const bool comLinhaEntrada = p.entrada > Currency() || p.aVista || p.comEntrada;
        if (comLinhaEntrada) {
            r.parcela = (p.valor / std::int64_t(n)).rounded(2);
            // A sale with down payment but no typed amount takes one instalment as the down
            // payment: 1000.00 in 4 gives 250.00.
            if (p.comEntrada && r.entrada.isZero())
                r.entrada = r.parcela;
            // The row is due today. When there is no down payment, as in a cash sale, it carries
            // the whole value.
            c.exec(QStringLiteral("insert into caixas (enderecoIP,CodigoFilial,valor,tipopagamento,operador,data,"
                                  "dataexe,vencimento,historico,nome,codigocliente) values (:ip,:filial,:valor,"
                                  ":tipo,:operador,current_date,current_date,current_date,:historico,:nome,:cliente)"),
                   {{QStringLiteral("ip"), s.estacao},
                    {QStringLiteral("filial"), s.filial},
                    {QStringLiteral("valor"), moedaLanc(r.entrada > Currency() ? r.entrada : p.valor)},
                    {QStringLiteral("tipo"), p.codigoEntrada.left(2)},
                    {QStringLiteral("operador"), s.operador},
                    {QStringLiteral("historico"), p.aVista ? QStringLiteral(" ") : QStringLiteral("Entrada")},
                    {QStringLiteral("nome"), p.nome.left(50)},
                    {QStringLiteral("cliente"), p.cliente}});
            r.linhas = 1;
            // Leaves only the block, not the method: a cash plan has its single row, and both the
            // instalments and the rate step are skipped.
            if (p.aVista)
                return;
        }
        // The down payment uses up one instalment. With comEntrada and a count of 1 nothing is
        // left, and no instalment rows are written.
        const int instalments = (p.comEntrada || p.entradaObrigatoria) ? n - 1 : n;
        // Only comEntrada takes the down payment out of the value: 1000.00 less 250.00 leaves
        // 750.00 for 3 instalments. Otherwise a typed down payment comes on top of the value,
        // which is split in full.
        const Currency crediario = p.comEntrada ? p.valor - r.entrada : p.valor;
        // At least one instalment is required because the last element of the split is read below,
        // and that needs a list that is not empty.
        if (instalments >= 1 && crediario > Currency()) {
            pos::PlanoParcelas pp;
            pp.regra = pos::RegraVencimento::Crediario;
            pp.valor = crediario;
            pp.parcelas = instalments;
            // Store credit with running days counts its first due date from the launch date:
            // launched on 10 May with an interval of 30, it falls on 9 June. Other plans keep the
            // date they were given.
            pp.primeiroVencimento = p.tipo == QLatin1String("CR") && p.diasCorridos
                                        ? p.dataLancamento.addDays(p.intervalo)
                                        : p.primeiroVencimento;
            pp.dataTrabalho = s.data;
            pp.intervalo = p.intervalo;
            pp.diasCorridos = p.diasCorridos;
            pp.devido = crediario;
            pp.primeiroCheque = p.primeiroCheque;
            pos::LinhaParcelas l;
            l.tipo = p.tipo;
            l.nome = p.nome.left(50);
            l.codigoCliente = p.cliente;
            l.manter = true;
            l.banco = p.banco;
            l.agencia = p.agencia;
            l.nomeCheque = p.nomeCheque;
            const auto linhas = pos::dividirParcelas(pp);
            pos::gravarParcelas(c, s, l, linhas);
            r.linhas += int(linhas.size());
            // Shows the last instalment, since the first may carry the remainder of the division
            // and differ by some cents.
            r.parcela = linhas.back().valor;
        }
        // From here the value is the financed part alone, so value plus down payment gives the
        // original amount again when the posting computes its gross.
        if (p.comEntrada)
            r.valor = p.valor - r.entrada;
        if (p.taxaMes > Currency()) {
            // Simple interest at the daily rate for the days from today to each due date.
            const Currency diaria = p.taxaMes / std::int64_t(30);
            // Days come from the database server's date, not the session's. A row due today has 0
            // days and earns no interest. The order by inc settles which row is first and takes
            // the remainder.
            const DataSet rows = c.select(
                QStringLiteral("select inc, valor, abs(to_days(current_date)-to_days(vencimento)) as dias from caixas "
                               "where enderecoip=:ip order by inc"),
                {{QStringLiteral("ip"), s.estacao}});
            const int k = rows.recordCount();
            // With no rows there is nothing to spread, and the division by k below would fail.
            if (k == 0)
                return;
            Currency s1;
            for (int i = 0; i < k; ++i) {
                const Currency v = rows.field(i, QStringLiteral("valor")).asCurrency();
                const std::int64_t dias = rows.field(i, QStringLiteral("dias")).asInteger();
                // At 3% a month the daily rate is 0.1: 500.00 due in 30 days grows to 515.00 and
                // 500.00 due in 60 days to 530.00, so the sum is 1045.00 and each row gets 522.50.
                // The sum is rounded only after the loop.
                s1 += v + (diaria * std::int64_t(dias) * v) / std::int64_t(100);
            }
            // Every row the same cents; what the rounding leaves goes on the first row, so the rows add
            // up to the value shown.
            const Currency total = s1.rounded(2);
            const Currency cota = (total / std::int64_t(k)).rounded(2);
            // The remainder can be negative, as the share is rounded to the nearest cent: 1000.00
            // over 6 rows gives 166.67 each, 1000.02 in all, so the first row takes -0.02 and
            // becomes 166.65.
            const Currency resto = total - cota * std::int64_t(k);
            for (int i = 0; i < k; ++i) {
                const Currency v = i == 0 ? cota + resto : cota;
                // For a loan in cheques valorcheque has to move with valor, or the cheque row
                // would keep the amount from before the interest.
                c.exec(QStringLiteral("update caixas set valor=:v") +
                           (p.emCheque ? QStringLiteral(", valorcheque=:v") : QString()) +
                           QStringLiteral(" where inc=:inc and enderecoip=:ip"),
                       {{QStringLiteral("v"), moedaLanc(v)},
                        {QStringLiteral("inc"), rows.field(i, QStringLiteral("inc")).asInteger()},
                        {QStringLiteral("ip"), s.estacao}});
            }
            r.valor = total;
            r.parcela = cota;
        }
    });
    return r;
}

std::optional<ClienteLancamento> lerClienteLancamento(Connection& c, qint64 codigo)
{
    // An unknown code gives no value instead of a blank customer, so callers must test the result.
    // The flags and document numbers are trimmed, while the name and situacao stay as stored.
    const DataSet r = c.select(QStringLiteral("select codigo, nome, ativo, restritiva, situacao, cpf, cnpj, credito, "
                                              "creditoprovisorio, debito from clientes where codigo=:c"),
                               {{QStringLiteral("c"), codigo}});
    if (r.isEmpty())
        return std::nullopt;
    ClienteLancamento k;
    k.codigo = codigo;
    k.nome = r.field(0, QStringLiteral("nome")).asString();
    k.ativo = r.field(0, QStringLiteral("ativo")).asString().trimmed();
    k.restritiva = r.field(0, QStringLiteral("restritiva")).asString().trimmed();
    k.situacao = r.field(0, QStringLiteral("situacao")).asString();
    k.cpf = r.field(0, QStringLiteral("cpf")).asString().trimmed();
    k.cnpj = r.field(0, QStringLiteral("cnpj")).asString().trimmed();
    k.credito = r.field(0, QStringLiteral("credito")).asCurrency();
    k.creditoprovisorio = r.field(0, QStringLiteral("creditoprovisorio")).asCurrency();
    k.debito = r.field(0, QStringLiteral("debito")).asCurrency();
    return k;
}

bool temPlano(Connection& c, const QString& estacao)
{
    // Looks for any row of the workstation and does not check that montarPlano wrote it.
    return c.scalar(QStringLiteral("select 1 from caixas where enderecoip=:ip limit 1"), {{QStringLiteral("ip"), estacao}})
        .isValid();
}

bool clienteEmAtraso(Connection& c, qint64 codigo)
{
    // An instalment due today is not late yet, and one with nothing left to pay does not count.
    return c
        .scalar(QStringLiteral("select 1 from crmovclientes where codigo=:c and valoratual>0 and vencimento<current_date "
                               "limit 1"),
                {{QStringLiteral("c"), codigo}})
        .isValid();
}

Currency saldoCredito(Connection& c, qint64 codigo)
{
    // The balance is fetched as text and parsed straight into Currency, so the amount does not
    // pass through a floating-point number.
    return Currency::fromString(c.scalar(QStringLiteral("select cast(fSaldoCliente(0, :c, '', '') as char)"),
                                         {{QStringLiteral("c"), codigo}})
                                    .toString());
}

std::optional<Currency> excessoCredito(Connection& c, qint64 codigo, Currency valor)
{
    // A value equal to the credit left is still allowed.
    if (valor <= saldoCredito(c, codigo))
        return std::nullopt;
    const auto k = lerClienteLancamento(c, codigo);
    const Currency credito = k ? k->credito : Currency();
    const Currency debito = k ? k->debito : Currency();
    // The provisional credit decides whether the limit is passed but is left out of the excess.
    // With credit 1000, provisional 200 and debt 500, 700 is left; a value of 800 passes it and
    // the excess is 800 - 500 = 300, not 100. A customer who is not found counts with zero credit
    // and debt.
    return valor - (credito - debito);
}

bool chequeSemBanco(Connection& c, const QString& estacao)
{
    // A bank name made only of spaces counts as missing; rows of other payment types are ignored.
    return c
        .scalar(QStringLiteral("select 1 from caixas where enderecoip=:ip and tipopagamento='CH' and trim(banco)='' "
                               "limit 1"),
                {{QStringLiteral("ip"), estacao}})
        .isValid();
}

Currency encargosLancamento(Currency valor, Currency entrada, Currency liquido)
{
    const Currency bruto = valor + entrada;
    // A typed value of 1000.00 that the interest table raised to 1100.00, with no down payment,
    // gives charges of 100.00. A typed value of zero means none was given and the value field
    // takes its place.
    const Currency e = bruto - (liquido.isZero() ? valor : liquido);
    // If the typed value is above the gross, the charges are 0 and not negative.
    return e < Currency() ? Currency() : e;
}

std::vector<Currency> rateioEncargos(Currency encargos, int linhas)
{
    // With no rows the list is empty; this also protects the write to element 0 below.
    if (linhas <= 0)
        return {};
    // Cut instead of rounded, so that for charges of zero or more the first share is never below
    // the others: 100.00 over 3 gives 33.33, 33.33 and a first share of 33.34.
    const Currency cota = (encargos / std::int64_t(linhas)).truncated(2);
    std::vector<Currency> r(std::size_t(linhas), cota);
    r[0] = encargos.rounded(2) - cota * std::int64_t(linhas - 1);
    return r;
}

namespace {

// Runs one step of the recording and translates its errors. The hook is called inside the try, so
// a DbError thrown by a test takes the same path as one from the server.
template <class F>
void etapaLancamento(const QString& nome, F&& f)
{
    try {
        passoLancamento(nome);
        f();
    } catch (const DbError& e) {
        // A conflict passes on unchanged because gravarLancamento can only retry a DbError. Any
        // other database error becomes FalhaLancamento here, which that loop does not catch, so it
        // goes straight to the caller.
        if (db::ehConflito(e))
            throw;
        throw FalhaLancamento{QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(e)};
    }
}

// Makes one complete attempt. Nothing computed here outlives a failed attempt, so it can be called
// again with the same data.
int gravarUmaVez(Connection& c, const Sessao& s, const DadosLancamento& d)
{
    int doc = 0;
    const Currency bruto = d.valor + d.entrada;
    const Currency encargos = encargosLancamento(d.valor, d.entrada, d.liquido);
    // Joins both document numbers as stored for the customer; this text goes to the cheques and to
    // the instalments.
    const QString cpfcnpj = (d.cliente.cpf + d.cliente.cnpj).left(18);
    db::emTransacao(c, [&] {
        // The branch's day: the posting is wholly before or wholly after the branch's closing.
        dia::reivindicarDiaDaFilial(c, s.filial);
        // The header comes first because its key numbers everything that follows. It is written
        // with concluido 'N' and changes to 'S' only in the last step.
        etapaLancamento(QStringLiteral("cabecalho"), [&] {
            c.exec(QStringLiteral("insert into contdocs (ip,codigofilial,data,dataexe,totalbruto,desconto,encargos,total,"
                                  "nome,codigocliente,NrParcelas,vendedor,operador,observacao,classe,dpfinanceiro,hora,"
                                  "concluido) values (:ip,:filial,current_date(),current_date(),:bruto,0,:encargos,"
                                  ":bruto,:nome,:cliente,:parcelas,'',:operador,:obs,:classe,:dp,current_time,'N')"),
                   {{QStringLiteral("ip"), s.estacao},
                    {QStringLiteral("filial"), s.filial},
                    {QStringLiteral("bruto"), moedaLanc(bruto)},
                    {QStringLiteral("encargos"), moedaLanc(encargos)},
                    {QStringLiteral("nome"), d.cliente.nome.left(50)},
                    {QStringLiteral("cliente"), d.cliente.codigo},
                    {QStringLiteral("parcelas"), d.parcelasTexto},
                    {QStringLiteral("operador"), s.operador},
                    {QStringLiteral("obs"), d.observacao.left(200)},
                    {QStringLiteral("classe"), d.classe.left(4)},
                    {QStringLiteral("dp"), d.dpfinanceiro}});
            // The number is the key the server gave this very insert.
            doc = int(c.lastInsertId());
            // Without a valid key the rows could not be tied to the document. The error raised
            // here goes through the step's handler like one from the server.
            if (doc <= 0)
                throw DbError(0, QStringLiteral("o servidor não devolveu o número do documento."));
            c.exec(QStringLiteral("update contdocs set documento=:doc where inc=:doc"), {{QStringLiteral("doc"), doc}});
            // The plan rows must be tagged before the later steps, since cards, cheques,
            // instalments and the till copy take the document, branch and department from these
            // rows.
            const qint64 linhas =
                c.exec(QStringLiteral("update caixas set documento=:doc, codigofilial=:filial, classe=:classe, "
                                      "vendedor='', dpfinanceiro=:dp where enderecoip=:ip"),
                       {{QStringLiteral("doc"), doc},
                        {QStringLiteral("filial"), s.filial},
                        {QStringLiteral("classe"), d.classe.left(4)},
                        {QStringLiteral("dp"), d.dpfinanceiro},
                        {QStringLiteral("ip"), s.estacao}});
            // No row updated means there is no plan for this workstation; the error also undoes
            // the header just inserted.
            if (linhas == 0)
                throw DbError(0, QStringLiteral("Nenhum parcelamento na tabela, tente novamente!"));
        });
        const Params ip{{QStringLiteral("ip"), s.estacao}};
        if (d.cartao)
            etapaLancamento(QStringLiteral("cartoes"), [&] {
                c.exec(QStringLiteral("insert into movcartoes (codigofilial,documento,cartao,numero,nome,data,vencimento,"
                                      "valor,operador,dpfinanceiro) select codigofilial,documento,cartao,numerocartao,"
                                      "nome,data,vencimento,valor,operador,dpfinanceiro from caixas "
                                      "where enderecoip=:ip and tipopagamento='CA' order by inc"),
                       ip);
            });
        // The customer's document number and the one typed for the cheque go to separate columns;
        // the rest comes from the plan rows.
        if (d.cheque)
            etapaLancamento(QStringLiteral("cheques"), [&] {
                c.exec(QStringLiteral("insert into cheques (codigofilial,documento,banco,cheque,agencia,data,valor,"
                                      "valorcheque,vencimento,cliente,codigocliente,nomecheque,dpfinanceiro,cpf,"
                                      "cpfcheque,observacao) select codigofilial,documento,banco,cheque,agencia,data,"
                                      "valor,valorcheque,vencimento,nome,codigocliente,nomecheque,dpfinanceiro,:cpf,"
                                      ":cpfcheque,:obs from caixas where enderecoip=:ip and tipopagamento='CH' "
                                      "order by inc"),
                       {{QStringLiteral("cpf"), cpfcnpj},
                        {QStringLiteral("cpfcheque"), d.cpfCheque.left(18)},
                        {QStringLiteral("obs"), d.observacao},
                        {QStringLiteral("ip"), s.estacao}});
            });
        etapaLancamento(QStringLiteral("parcelas"), [&] {
            // The rows are read first because each instalment gets its own share of the charges,
            // so a single insert for all of them would not do. Row i takes share i, and both lists
            // have the same length. A plan without 'CR' rows skips the loop.
            const DataSet cr = c.select(
                QStringLiteral("select inc from caixas where enderecoip=:ip and tipopagamento='CR' order by inc"), ip);
            const std::vector<Currency> rateio = rateioEncargos(encargos, cr.recordCount());
            for (int i = 0; i < cr.recordCount(); ++i)
                c.exec(QStringLiteral(
                           "insert into crmovclientes (codigofilial,documento,nome,codigo,datacompra,vencimento,"
                           "datacalcjuros,parcela,nrparcela,valor,valoratual,dependente,vendedor,classe,observacao,"
                           "valorcorrigido,vrcapitalrec,porconta,valorpago,jurospago,jurosacumulado,ultvaloratual,"
                           "encargos,dpfinanceiro,cpfcnpj,usuario) select codigofilial,documento,nome,codigocliente,"
                           ":compra,vencimento,vencimento,:parcela,nrparcela,valor,valor,:dependente,vendedor,classe,"
                           ":obs,valor,0,0,0,0,0,valor,:encargos,dpfinanceiro,:cpf,:operador from caixas "
                           "where inc=:inc and enderecoip=:ip"),
                       {{QStringLiteral("compra"), d.dataLancamento},
                        {QStringLiteral("parcela"), d.parcelasTexto.toInt()},
                        {QStringLiteral("dependente"), d.dependente.left(30)},
                        {QStringLiteral("obs"), d.observacao},
                        {QStringLiteral("encargos"), moedaLanc(rateio[std::size_t(i)])},
                        {QStringLiteral("cpf"), cpfcnpj},
                        {QStringLiteral("operador"), s.operador},
                        {QStringLiteral("inc"), cr.field(i, QStringLiteral("inc")).asInteger()},
                        {QStringLiteral("ip"), s.estacao}});
        });
        // The debt grows by the value alone, without the down payment, and goes to the cheque debt
        // when the loan is in cheques. The provisional credit is cleared, so it serves for one
        // posting.
        etapaLancamento(QStringLiteral("cliente"), [&] {
            // An increment inside the statement: a posting of another workstation is never lost.
            c.exec(QStringLiteral("update clientes set creditoprovisorio=0, ultcompra=current_date, ") +
                       (d.emCheque ? QStringLiteral("debitoch=debitoch+:v") : QStringLiteral("debito=debito+:v")) +
                       QStringLiteral(" where codigo=:c"),
                   {{QStringLiteral("v"), moedaLanc(d.valor)}, {QStringLiteral("c"), d.cliente.codigo}});
        });
        // The same column list names target and source, so the two sides cannot get out of order.
        // The copy includes the down payment row.
        etapaLancamento(QStringLiteral("caixa"), [&] {
            c.exec(QStringLiteral("insert into caixa (") + sqlCamposCaixa + QStringLiteral(") select ") + sqlCamposCaixa +
                       QStringLiteral(" from caixas where enderecoip=:ip order by inc"),
                   ip);
        });
        // Written inside the transaction, so a posting that is undone leaves no audit row behind.
        if (d.excesso)
            etapaLancamento(QStringLiteral("auditoria"), [&] {
                acesso::RegistroAuditoria a;
                a.tabela = QStringLiteral("Clientes");
                a.acao = QStringLiteral("Valor acima do crédito R$: ") + d.excesso->toString(2);
                a.documento = d.cliente.codigo;
                a.local = d.cliente.nome;
                // The operator, and who released the exceeded limit ("Usuário da liberação"), as in
                // the row the release dialog wrote.
                a.usuario = s.operador;
                // When nobody else released the limit, the operator is entered in both roles.
                a.usuariosolicitante = d.operadorLiberacao.isEmpty() ? s.operador : d.operadorLiberacao;
                acesso::registrarAuditoria(c, s, a);
            });
        etapaLancamento(QStringLiteral("concluido"), [&] {
            c.exec(QStringLiteral("update contdocs set concluido='S' where documento=:doc"), {{QStringLiteral("doc"), doc}});
        });
    });
    return doc;
}

} // namespace

int gravarLancamento(Connection& c, const Sessao& s, const DadosLancamento& d)
{
    // Created outside the loop so that the count of conflicts runs across all attempts instead of
    // starting over.
    db::Conflitos conflitos(10);
    for (;;) {
        try {
            // Each attempt inserts a new header and so gets its number from a new key; only the
            // number of the attempt that succeeded is returned.
            return gravarUmaVez(c, s, d);
        } catch (const DbError& e) {
            // If a transaction is still open, it belongs to a caller, and repeating only this part
            // could not restore what came before it. Errors raised outside the steps, such as in
            // claiming the branch's day, also end here and get the same message.
            if (c.inTransaction() || !conflitos.tentarDeNovo(e))
                throw FalhaLancamento{QStringLiteral("Informe o erro abaixo ao suporte : \r\r") +
                                      db::textoAoOperador(e)};
        }
    }
}

} // namespace credito
