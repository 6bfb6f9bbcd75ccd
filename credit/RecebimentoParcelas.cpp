/*
 * Keeps the receiving state of a customer's instalments in crmovclientes and turns the marked rows
 * into a receipt. A workstation claims a row by writing quitado='S' together with its address in
 * ip, and the later steps find their rows by that pair. Payment lines gather in caixas under the
 * same address until confirmation. The confirmation locks the marked rows, checks the lines
 * against them, writes the document and passes its number to the database routines, all in one
 * transaction. Conflicts between transactions repeat the whole attempt, while other database
 * errors reach the caller as FalhaRecebimento.
 */
#include "credit/RecebimentoParcelas.h"

#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"
#include "platform/db/Transaction.h"
#include "platform/db/TextoDoErro.h"

#include <QVariant>

namespace credito {

namespace {

// The QVariant holds the Currency itself, not a double or a text, so no rounding happens at this
// point.
QVariant moedaParcelas(Currency v)
{
    return QVariant::fromValue(v);
}

// Rows this workstation may touch: unmarked ones and its own marks.
const QString livresOuMeus = QStringLiteral(" and (coalesce(quitado,'') <> 'S' or ip = :ip)");

} // namespace

// The order inside matters: marks are released first so that the rows count as unmarked in the
// updates that follow, and the interest is recalculated before the amounts are cleared.
DataSet abrirClienteRecebimento(Connection& c, const Sessao& s, qint64 cliente, const Juros& juros)
{
    // One transaction, so a failure half way does not leave released marks beside interest that
    // was not yet updated.
    db::emTransacao(c, [&] {
        desmarcarTodas(c, cliente, s.estacao);
        // Unmarked rows that still carry this workstation's address lose it as well. The coalesce
        // makes a null quitado count as unmarked; rows with another address are not matched.
        c.exec(QStringLiteral("update crmovclientes set ip='' where codigo=:c and ip=:ip and coalesce(quitado,'')<>'S'"),
               {{QStringLiteral("c"), cliente}, {QStringLiteral("ip"), s.estacao}});
        // Shared by the next two updates, both confined to the session's branch. In the first, a
        // due date ten days ago gives diasdecorrido 10 and one five days ahead gives -5. A row
        // still marked takes jurosacumulado as its vrjuros, any other row takes 0.
        const Params p{{QStringLiteral("c"), cliente}, {QStringLiteral("f"), s.filial}};
        // Not yet past the interest date: days from the due date, no interest of their own.
        c.exec(QStringLiteral("update crmovclientes set datacalcjuros=vencimento, "
                              "diasdecorrido=to_days(current_date)-to_days(vencimento), "
                              "vrjuros=if(quitado='S', jurosacumulado, 0), valorcorrigido=valoratual "
                              "where codigo=:c and valoratual>0 and datacalcjuros<=vencimento and codigofilial=:f"),
               p);
        // Negative accumulated interest is zeroed before atualizarJuros runs, so the recalculation
        // does not start from it.
        c.exec(QStringLiteral("update crmovclientes set jurosacumulado=0 where codigo=:c and valoratual>0 and "
                              "jurosacumulado<0 and codigofilial=:f"),
               p);
        // Restricts the recalculation to the session's branch, the same scope as the two updates
        // above.
        Filtro f;
        f.soFilial = true;
        f.filial = s.filial;
        atualizarJuros(c, cliente, juros, f);
        // Unlike the interest steps, this one has no branch condition: open unmarked rows of the
        // customer in other branches are cleared too. Marked rows keep the amounts their
        // workstation entered.
        c.exec(QStringLiteral("update crmovclientes set desconto=0, valorpago=0 where codigo=:c and valoratual>0 "
                              "and coalesce(quitado,'') <> 'S'"),
               {{QStringLiteral("c"), cliente}});
    });
    // Read after the transaction has ended, so the list shows the figures just written.
    return parcelas(c, cliente, {});
}

// Each update carries the expected state in its where clause, so test and change are one statement
// and the affected row count tells whether it applied. No earlier read is needed, and two
// workstations cannot both claim the same row.
bool alternarMarca(Connection& c, qint64 inc, const QString& estacao)
{
    const Params p{{QStringLiteral("inc"), inc}, {QStringLiteral("ip"), estacao}};
    // Release is tried first and returns at once; going on would let the second update mark the
    // row again. It takes back the interest that marking added: with jurosacumulado 5, vrjuros
    // goes from 0 to 5 on marking and back to 0 here.
    if (c.exec(QStringLiteral("update crmovclientes set quitado='N', ip='', valorpago=0, desconto=0, "
                              "vrjuros=vrjuros-jurosacumulado where inc=:inc and quitado='S' and ip=:ip"),
               p) > 0)
        return true;
    // The claim proposes the full corrected value as the payment. If another workstation marked
    // the row first, quitado is already 'S', no row matches and the result is false; a row with
    // nothing left in valoratual is refused the same way.
    return c.exec(QStringLiteral("update crmovclientes set quitado='S', valorpago=valorcorrigido, desconto=0, "
                                 "vrjuros=vrjuros+jurosacumulado, ip=:ip "
                                 "where inc=:inc and coalesce(quitado,'') in ('N','') and valoratual>0"),
                  p) > 0;
}

// Touches no data and stops at the first rule broken, so the operator sees one message at a time.
QString validarAlteracao(Currency valor, Currency valorCorrigido, Currency juros, Currency desconto)
{
    // Currency() is zero, so negative amounts are refused along with zero.
    if (valor <= Currency())
        return QStringLiteral("Digite um valor !");
    // A discount needs the amount to equal the corrected value exactly: 60 on an instalment of 100
    // with a discount of 5 is refused, and so is 110.
    if (valor != valorCorrigido && desconto > Currency())
        return QStringLiteral("Não é possível dar desconto em uma parcela por conta !");
    // Interest and discount exclude each other; either one alone passes.
    if (juros > Currency() && desconto > Currency())
        return QStringLiteral("Escolha acréscimo de juros ou desconto de cada vez!");
    return {};
}

// Does not call validarAlteracao, so the caller has to run it first. The claim works as in
// alternarMarca, except that a row already marked by this workstation can be changed again.
bool alterarParcela(Connection& c, qint64 inc, const QString& estacao, Currency valor, Currency juros,
                    Currency desconto)
{
    // With a base of 100, valor 100 and juros 5 give pago 105, and valorcorrigido becomes 105 as
    // well because the whole base is covered. With valor 40 and juros 5, pago is 45 and
    // valorcorrigido keeps its value, since part of the base stays open.
    const Currency pago = valor + juros - desconto;
    return c.exec(QStringLiteral("update crmovclientes set vrjuros=:juros, valorpago=:pago, desconto=:desconto, "
                                 "quitado='S', ip=:ip, valorcorrigido=if(:valor >= valoratual, :pago, valorcorrigido) "
                                 "where inc=:inc and valoratual>0") +
                      livresOuMeus,
                  {{QStringLiteral("juros"), moedaParcelas(juros)},
                   {QStringLiteral("pago"), moedaParcelas(pago)},
                   {QStringLiteral("desconto"), moedaParcelas(desconto)},
                   {QStringLiteral("valor"), moedaParcelas(valor)},
                   {QStringLiteral("inc"), inc},
                   {QStringLiteral("ip"), estacao}}) > 0;
}

// Works on the customer's open rows in one statement, whatever their branch. Setting
// valorcorrigido back to valoratual matters because alternarMarca later proposes that value as the
// payment.
void dispensarJuros(Connection& c, qint64 cliente, const QString& estacao)
{
    c.exec(QStringLiteral("update crmovclientes set vrjuros=0, quitado='N', ip='', valorpago=0, desconto=0, "
                          "valorcorrigido=valoratual where codigo=:c and valoratual>0") +
               livresOuMeus,
           {{QStringLiteral("c"), cliente}, {QStringLiteral("ip"), estacao}});
}

// Reads without locking, so the figures can be out of date a moment later; the confirmation sums
// the rows again under a lock. An aggregate without group by returns one row even when nothing is
// marked, and coalesce turns its nulls into 0.
TotaisMarcados totaisMarcados(Connection& c, qint64 cliente, const QString& estacao)
{
    const DataSet r = c.select(QStringLiteral("select coalesce(sum(valorpago),0) as receber, "
                                              "coalesce(sum(desconto),0) as desconto, coalesce(sum(vrjuros),0) as juros, "
                                              "coalesce(sum(encargos),0) as encargos from crmovclientes "
                                              "where codigo=:c and quitado='S' and ip=:ip and valoratual>0"),
                               {{QStringLiteral("c"), cliente}, {QStringLiteral("ip"), estacao}});
    return {r.field(0, QStringLiteral("receber")).asCurrency(), r.field(0, QStringLiteral("desconto")).asCurrency(),
            r.field(0, QStringLiteral("juros")).asCurrency(), r.field(0, QStringLiteral("encargos")).asCurrency()};
}

// Total and keys come from the same rows and have to stay together: the confirmation compares both
// with the table before it settles the credit. Rows due after today are left out.
SaldoAV saldoAV(Connection& c, qint64 cliente)
{
    const DataSet r = c.select(QStringLiteral("select Codigo, valor from contaspagar where codigocliente=:c and "
                                              "vencimento<=current_date and quitado='N' and cancelado='N' "
                                              "order by Codigo"),
                               {{QStringLiteral("c"), cliente}});
    // Two open rows of 30 and 20 give a total of 50 and two keys; no rows give 0 and an empty
    // list, which makes the confirmation skip the credit step.
    SaldoAV s;
    for (int i = 0; i < r.recordCount(); ++i) {
        s.total += r.field(i, QStringLiteral("valor")).asCurrency();
        s.chaves << r.field(i, QStringLiteral("Codigo")).asInteger();
    }
    return s;
}

// The aggregate returns a row even without cheques, so field(0) exists and both figures are then
// 0.
ChequesDevolvidos chequesDevolvidos(Connection& c, qint64 cliente)
{
    const DataSet r = c.select(QStringLiteral("select coalesce(sum(valorcheque),0) as valor, count(*) as qtd from "
                                              "cheques where codigocliente=:c and semfundo='S'"),
                               {{QStringLiteral("c"), cliente}});
    return {r.field(0, QStringLiteral("valor")).asCurrency(), int(r.field(0, QStringLiteral("qtd")).asInteger())};
}

// The group by is what makes an unknown, open or already used return give no row at all; without
// it the sum would come back as a single null row and isEmpty would not detect the case.
std::optional<Currency> valorDevolucao(Connection& c, qint64 numero)
{
    const DataSet r = c.select(QStringLiteral("select sum(quantidade*preco) as valor from devolucao where numero=:n "
                                              "and encerrado='S' and finalizada='N' group by numero"),
                               {{QStringLiteral("n"), numero}});
    if (r.isEmpty())
        return std::nullopt;
    // Rounded once on the sum, not per item: 0.333 x 9.99 is 3.32667 and becomes 3.33.
    return r.field(0, QStringLiteral("valor")).asCurrency().rounded(2);
}

// The line is stored without a document number and is tied to the receipt only by the
// workstation's address, which is also how totalLinhas finds it. Both dates come from the database
// server, not from the session.
void gravarLinhaRecebimento(Connection& c, const Sessao& s, const ClienteRecebimento& cliente, const QString& tipo,
                            Currency valor)
{
    // Cash and credit balance lines carry the branch; the other types are stored with an empty
    // one.
    const bool comFilial = tipo == QLatin1String("DH") || tipo == QLatin1String("AV");
    c.exec(QStringLiteral("insert into caixas (CodigoFilial,EnderecoIP,valor,dataexe,data,tipopagamento,encargos,"
                          "vrdesconto,historico,operador,codigocliente,nome,dpfinanceiro) values (:filial,:ip,:valor,"
                          "current_date(),current_date(),:tipo,0,0,:historico,:operador,:cliente,:nome,'Recebimento')"),
           {{QStringLiteral("filial"), comFilial ? s.filial : QString()},
            {QStringLiteral("ip"), s.estacao},
            {QStringLiteral("valor"), moedaParcelas(valor)},
            {QStringLiteral("tipo"), tipo},
            {QStringLiteral("historico"), tipo == QLatin1String("AV") ? QStringLiteral("Entrada") : QStringLiteral("*")},
            {QStringLiteral("operador"), s.operador},
            {QStringLiteral("cliente"), cliente.codigo},
            {QStringLiteral("nome"), cliente.nome.left(50)}});
}

// Filters by workstation alone, with no customer condition, so the lines present must belong to
// the receipt being made.
Currency totalLinhas(Connection& c, const QString& estacao)
{
    return c.select(QStringLiteral("select coalesce(sum(valor),0) as t from caixas where enderecoip=:ip"),
                    {{QStringLiteral("ip"), estacao}})
        .field(0, QStringLiteral("t"))
        .asCurrency();
}

// Lines of 120 against 100 to receive give 20; lines of 100 against 120 give 0, not -20.
Currency excedenteAV(Currency lancado, Currency receber)
{
    const Currency e = lancado - receber;
    return e > Currency() ? e : Currency();
}

namespace {

// Runs one step of the confirmation and puts the step's own message before the error text, so the
// operator can report where it stopped.
template <class F>
void etapaParcelas(const QString& mensagem, F&& f)
{
    try {
        f();
    } catch (const DbError& e) {
        // A conflict passes through unchanged because the retry in confirmarRecebimentoParcelas
        // catches DbError; turned into FalhaRecebimento it would end the receipt instead of
        // repeating it.
        if (db::ehConflito(e))
            throw;
        throw FalhaRecebimento{mensagem + db::textoAoOperador(e)};
    }
}

// One complete attempt. It changes nothing in its arguments, so it can be called again with the
// same data after a rollback.
ResultadoConfirmacao confirmarUmaVez(Connection& c, const Sessao& s, const ConfirmacaoRecebimento& d)
{
    ResultadoConfirmacao r;
    db::emTransacao(c, [&] {
        // Starts from empty figures, so nothing is carried over if the body runs more than once.
        r = ResultadoConfirmacao{};
        const Params cli{{QStringLiteral("c"), d.cliente.codigo}, {QStringLiteral("ip"), s.estacao}};
        // The rows this workstation marked, locked: what they sum is what is settled.
        const DataSet marcadas = c.select(QStringLiteral("select inc, valorpago, desconto, vrjuros, encargos from "
                                                         "crmovclientes where codigo=:c and quitado='S' and ip=:ip and "
                                                         "valoratual>0 for update"),
                                          cli);
        // Summed from the rows just locked, not taken from the totals on the screen, which may be
        // older.
        Currency receber, desconto, juros, encargos;
        for (int i = 0; i < marcadas.recordCount(); ++i) {
            receber += marcadas.field(i, QStringLiteral("valorpago")).asCurrency();
            desconto += marcadas.field(i, QStringLiteral("desconto")).asCurrency();
            juros += marcadas.field(i, QStringLiteral("vrjuros")).asCurrency();
            encargos += marcadas.field(i, QStringLiteral("encargos")).asCurrency();
        }
        // Also the way out when no row is marked, since the sums then stay at 0.
        if (receber <= Currency())
            throw FalhaRecebimento{QStringLiteral("Sem valor ")};
        // Lines equal to the amount to receive are enough; only a shortfall is refused.
        const Currency lancado = totalLinhas(c, s.estacao);
        if (receber > lancado)
            throw FalhaRecebimento{QStringLiteral("Total de lançamentos ainda não atingiram o total a receber ! ")};
        // Holds everything entered, the over-payment included: 120 in lines against 100 to receive
        // gives recebido 120 and novoAV 20.
        r.recebido = lancado;
        r.desconto = desconto;
        r.novoAV = excedenteAV(lancado, receber);
        // The discount counts as paid towards the instalment: 100 with a discount of 10 was marked
        // with valorpago 90 and goes to the routine as 100. This has to come after the rows were
        // read, or receber would include the discount and the lines would seem short. A rollback
        // undoes it, so a repeated attempt does not add it twice.
        c.exec(QStringLiteral("update crmovclientes set valorpago=valorpago+desconto where codigo=:c and quitado='S' "
                              "and ip=:ip and valoratual>0"),
               cli);
        QString obs = d.observacao;
        if (r.novoAV > Currency())
            obs += QStringLiteral("TOTAL LANÇADO AV : ") + r.novoAV.format(u"##0.00");
        // The gross value is the lines plus the discount: 120 received with 10 of discount gives
        // totalbruto 130 and total 120. The texts are cut to 50 and 200 characters before binding,
        // and dpfinanceiro records whether interest was received.
        etapaParcelas(QStringLiteral("Inserindo Documento. Informe a ocorrência ao suporte : \r\r"), [&] {
            c.exec(QStringLiteral(
                       "insert into contdocs (ip,codigofilial,data,dataexe,totalbruto,desconto,encargos,total,nome,"
                       "codigocliente,NrParcelas,vendedor,operador,observacao,classe,dpfinanceiro,vrjuros,tipopagamento,"
                       "devolucaorecebimento,classedevolucao,historico,hora,concluido) values (:ip,:filial,current_date(),"
                       "current_date(),:bruto,:desconto,:encargos,:total,:nome,:cliente,'','',:operador,:obs,'',:dp,"
                       ":juros,'DH','0',' ','Recebimento',current_time,'N')"),
                   {{QStringLiteral("ip"), s.estacao},
                    {QStringLiteral("filial"), s.filial},
                    {QStringLiteral("bruto"), moedaParcelas(lancado + desconto)},
                    {QStringLiteral("desconto"), moedaParcelas(desconto)},
                    {QStringLiteral("encargos"), moedaParcelas(encargos)},
                    {QStringLiteral("total"), moedaParcelas(lancado)},
                    {QStringLiteral("nome"), d.cliente.nome.left(50)},
                    {QStringLiteral("cliente"), d.cliente.codigo},
                    {QStringLiteral("operador"), s.operador},
                    {QStringLiteral("obs"), obs.left(200)},
                    {QStringLiteral("dp"), juros.isZero() ? QStringLiteral("Recebimento s/j")
                                                          : QStringLiteral("Recebimento")},
                    {QStringLiteral("juros"), moedaParcelas(juros)}});
        });
        // The key must be read straight after the insert on the same connection, before another
        // insert replaces it. It then serves as the document number too.
        etapaParcelas(QStringLiteral("Obtendo o número do Documento. Informe a ocorrência ao suporte : \r\r"), [&] {
            r.documento = int(c.lastInsertId());
            // Thrown as a DbError so that it takes the same path through etapaParcelas as a
            // failure reported by the server.
            if (r.documento <= 0)
                throw DbError(0, QStringLiteral("o servidor não devolveu o número do documento."));
            c.exec(QStringLiteral("update contdocs set documento=:doc where inc=:doc"),
                   {{QStringLiteral("doc"), r.documento}});
        });
        const QString doc = QString::number(r.documento);
        etapaParcelas(QStringLiteral("Baixando as parcelas do cliente. Informe a ocorrência ao suporte : \r\r"), [&] {
            // Runs once the document number exists and the discount is included in valorpago,
            // since it works with both.
            c.call(QStringLiteral("CALL QuitarDebitoCliente(:cliente,:doc,:ip,:filial)"),
                   {{QStringLiteral("cliente"), QString::number(d.cliente.codigo)},
                    {QStringLiteral("doc"), doc},
                    {QStringLiteral("ip"), s.estacao},
                    {QStringLiteral("filial"), s.filial}});
            // The rows are addressed by the keys read at the start, so this does not depend on
            // what the routine leaves in quitado or ip. The list cannot be empty here, because
            // receber above zero needs at least one marked row. Three rows give :k0,:k1,:k2.
            QStringList chaves;
            Params p;
            for (int i = 0; i < marcadas.recordCount(); ++i) {
                chaves << QStringLiteral(":k%1").arg(i);
                p.push_back({QStringLiteral("k%1").arg(i), marcadas.field(i, QStringLiteral("inc")).asInteger()});
            }
            // Only rows the routine took below zero change; partly paid ones keep their remainder.
            c.exec(QStringLiteral("update crmovclientes set valoratual=0, valorcorrigido=0 where valoratual<0 and inc in (") +
                       chaves.join(QLatin1Char(',')) + QLatin1Char(')'),
                   p);
        });
        if (!d.creditoUsado.chaves.isEmpty()) {
            etapaParcelas(QStringLiteral("Baixando o haver do cliente. Informe a ocorrência ao suporte : \r\r"), [&] {
                // One named parameter per credit key; the customer's code stays in the condition,
                // so a key of another customer would not match.
                QStringList nomes;
                Params p{{QStringLiteral("c"), d.cliente.codigo}};
                for (int i = 0; i < d.creditoUsado.chaves.size(); ++i) {
                    nomes << QStringLiteral(":k%1").arg(i);
                    p.push_back({QStringLiteral("k%1").arg(i), d.creditoUsado.chaves[i]});
                }
                // Shared by the check and the update, so both address exactly the same rows.
                const QString em = QStringLiteral(" and Codigo in (") + nomes.join(QLatin1Char(',')) + QLatin1Char(')');
                // The for update holds the credit rows until the transaction ends, so another
                // receipt cannot use them between this check and the update.
                const DataSet abertas = c.select(QStringLiteral("select coalesce(sum(valor),0) as t, count(*) as n from "
                                                                "contaspagar where codigocliente=:c and quitado='N' and "
                                                                "cancelado='N'") +
                                                     em + QStringLiteral(" for update"),
                                                 p);
                // Both count and sum must match what the operator saw. With keys worth 30 and 20,
                // if the 20 was settled elsewhere the query gives 1 row and 30 instead of 2 and
                // 50, and the whole receipt is undone.
                if (abertas.field(0, QStringLiteral("n")).asInteger() != d.creditoUsado.chaves.size() ||
                    abertas.field(0, QStringLiteral("t")).asCurrency() != d.creditoUsado.total)
                    throw FalhaRecebimento{QStringLiteral("O haver do cliente mudou durante o recebimento. Cancele e "
                                                          "lance os pagamentos novamente.")};
                // Added only now because the select above does not use these names.
                p.push_back({QStringLiteral("data"), s.data});
                p.push_back({QStringLiteral("doc"), doc});
                p.push_back({QStringLiteral("op"), s.operador});
                p.push_back({QStringLiteral("hist"), QStringLiteral("Baixado da conta do cliente, documento: ") + doc});
                c.exec(QStringLiteral("update contaspagar set quitado='S', marcado='', datapagamento=:data, "
                                      "interpolador=:doc, usuario=:op, historico=:hist where codigocliente=:c") +
                           em,
                       p);
            });
        }
        // The new row is written open, so saldoAV offers it as credit once its due date arrives.
        // Without a valid due date it gets the session's date and is due at once.
        if (r.novoAV > Currency())
            etapaParcelas(QStringLiteral("Lançando o haver do cliente. Informe a ocorrência ao suporte : \r\r"), [&] {
                c.exec(QStringLiteral("insert into contaspagar (codigofilial,documento,empresa,valor,data,datadocumento,"
                                      "vencimento,historico,recebida,grupo,setor,subsetor,despesa,operadorlancamento,"
                                      "nrparcela,codigocliente,nomecliente,interpolador,quitado,cancelado) values "
                                      "(:filial,:doc,:nome,:valor,:data,:data,:venc,'Recebimento AV','S',:grupo,'','',"
                                      "'N',:op,'1/1',:c,:nome,:doc,'N','N')"),
                       {{QStringLiteral("filial"), s.filial.left(5)},
                        {QStringLiteral("doc"), doc},
                        {QStringLiteral("nome"), d.cliente.nome.left(50)},
                        {QStringLiteral("valor"), moedaParcelas(r.novoAV)},
                        {QStringLiteral("data"), s.data},
                        {QStringLiteral("venc"), d.vencimentoNovoAV.isValid() ? d.vencimentoNovoAV : s.data},
                        {QStringLiteral("grupo"), s.grupo.left(15)},
                        {QStringLiteral("op"), s.operador},
                        {QStringLiteral("c"), d.cliente.codigo}});
            });
        // Zero means no return is part of the receipt. It needs the document number, and a failure
        // here still undoes every earlier step.
        if (d.numeroDevolucao > 0)
            etapaParcelas(QStringLiteral("Processando a devolução. Informe a ocorrência ao suporte : \r\r"), [&] {
                c.call(QStringLiteral("CALL ProcessarDevolucao(:doc,:filial,:ip,:numero,:operador)"),
                       {{QStringLiteral("doc"), doc},
                        {QStringLiteral("filial"), s.filial},
                        {QStringLiteral("ip"), s.estacao},
                        {QStringLiteral("numero"), QString::number(d.numeroDevolucao)},
                        {QStringLiteral("operador"), s.operador}});
            });
    });
    return r;
}

} // namespace

// Repeats the whole attempt, not the failed statement, because after a rollback the marks, lines
// and credit have to be read and checked afresh.
ResultadoConfirmacao confirmarRecebimentoParcelas(Connection& c, const Sessao& s, const ConfirmacaoRecebimento& d)
{
    // Created outside the loop so that the attempts share one allowance.
    db::Conflitos conflitos(10);
    for (;;) {
        try {
            return confirmarUmaVez(c, s, d);
        } catch (const DbError& e) {
            // Inside a transaction opened by the caller there is no second try: its earlier work
            // is not known here, so only the caller could repeat it.
            if (c.inTransaction() || !conflitos.tentarDeNovo(e))
                throw FalhaRecebimento{
                    QStringLiteral("Gravando o recebimento. Informe a ocorrência ao suporte : \r\r") +
                    db::textoAoOperador(e)};
        }
    }
}

// Only reads. The amounts come from the caller and are not compared with the database.
std::vector<std::pair<QString, QString>> parametrosReciboManual(Connection& c, const Sessao& s, qint64 cliente,
                                                                const ValoresReciboManual& v)
{
    const DataSet f = c.select(QStringLiteral("select * from filiais where codigofilial=:f limit 1"),
                               {{QStringLiteral("f"), s.filial}});
    const DataSet k = c.select(QStringLiteral("select * from clientes where codigo=:c"), {{QStringLiteral("c"), cliente}});
    // A missing row or column gives an empty text, so the receipt still comes out, with bare
    // labels such as "CNPJ: " where data is lacking.
    const auto campo = [](const DataSet& d, const char* nome) {
        return d.isEmpty() || !d.hasField(QLatin1String(nome)) ? QString()
                                                                 : d.field(0, QLatin1String(nome)).asString().trimmed();
    };
    // At most one of totalav and saldo is above zero: 50 + 30 + 20 received against a debt of 80
    // gives totalav 20 and saldo 0, against 130 it gives 0 and 30.
    const Currency recebido = v.dinheiro + v.cheque + v.deposito;
    const auto positivo = [](Currency x) { return x > Currency() ? x : Currency(); };
    // Decides the document line: the CPF when filled in, otherwise the CNPJ.
    const QString cpf = campo(k, "cpf");
    return {
        {QStringLiteral("fantasia"), campo(f, "fantasia")},
        {QStringLiteral("razao"), campo(f, "empresa")},
        {QStringLiteral("endereco"), campo(f, "endereco") + QStringLiteral(", ") + campo(f, "numero")},
        {QStringLiteral("telefone"), QStringLiteral("Fone: ") + campo(f, "telefone1")},
        {QStringLiteral("cnpj"), QStringLiteral("CNPJ: ") + campo(f, "cnpj")},
        {QStringLiteral("data"), campo(f, "cidade") + QStringLiteral(", ") + s.data.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("titulosabertos"), v.debito.format(u"###,##0.00")},
        {QStringLiteral("total"), recebido.format(u"###,###.00")},
        {QStringLiteral("totaldinheiro"), v.dinheiro.format(u"###,##0.00")},
        {QStringLiteral("totalcheques"), v.cheque.format(u"###,##0.00")},
        {QStringLiteral("totaldeposito"), v.deposito.format(u"###,##0.00")},
        {QStringLiteral("totalav"), positivo(recebido - v.debito).format(u"###,##0.00")},
        {QStringLiteral("saldo"), positivo(v.debito - recebido).format(u"###,##0.00")},
        {QStringLiteral("nome"), QString::number(cliente) + QStringLiteral(" - ") + campo(k, "nome")},
        {QStringLiteral("cpfcnpj"), cpf.isEmpty() ? QStringLiteral("CNPJ: ") + campo(k, "cnpj") : QStringLiteral("CPF: ") + cpf},
        {QStringLiteral("enderecocli"), campo(k, "endereco") + QStringLiteral(", ") + campo(k, "numero") +
                                            QStringLiteral(" - Cidade: ") + campo(k, "cidade")},
        {QStringLiteral("textoRecibo"), v.texto},
    };
}

} // namespace credito
