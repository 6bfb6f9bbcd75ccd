/*
 * Turns the payment lines a workstation has entered into a recorded receipt. Lines collect in
 * caixas under the workstation's key: limparLinhas empties them, gravarLinha adds one per payment,
 * and gravarRecebimento then gives them a document number and settles the customer's debt. The
 * recording runs as a sequence of steps inside one transaction, where a database conflict repeats
 * the whole sequence and another step failure becomes a FalhaRecebimento with that step's message.
 * The discount functions and dividirCartao are pure calculations on their arguments; the remaining
 * functions are lookups made around a receipt.
 */
#include "credit/Recebimento.h"
#include "core/ReivindicacaoDia.h"

#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"
#include "platform/db/Transaction.h"
#include "platform/db/TextoDoErro.h"

#include <QVariant>

namespace credito {

namespace {

// The function-local static is built on first use, so the hook does not depend on initialization
// order between source files. It is returned by reference so that
// definirPassoRecebimentoParaTestes can replace it.
std::function<void(const QString&)>& ganchoPasso()
{
    static std::function<void(const QString&)> passo;
    return passo;
}

// Called from inside the steps wrapped by etapa, so a DbError thrown by the hook takes the same
// path as a real database failure: retried when it is a conflict, otherwise turned into the step's
// message.
void passo(const QString& nome)
{
    if (ganchoPasso())
        ganchoPasso()(nome);
}

// The settling routine's refusal when it finds no instalment this workstation marked.
QString textoQuitacaoAusente()
{
    // etapa looks for this text inside the server's error, so it must stay equal to what the
    // settling routine raises. If the two differ, the refusal gets the generic step message and
    // semBaixa stays false.
    return QStringLiteral("Erro não foi baixado da conta do cliente ! Estorne e baixe novamente.");
}

// One step of the recording: a database failure becomes the step's message with the server's text.
template <class F>
void etapa(const QString& mensagem, F&& f)
{
    try {
        f();
    } catch (const DbError& e) {
        // A conflict has to leave as a DbError, because gravarRecebimento catches only that type;
        // wrapped in FalhaRecebimento it would end the retry loop.
        if (db::ehConflito(e))
            throw; // tried again whole by the caller
        // The second value sets semBaixa, which lets the caller tell "mark the instalments again"
        // from other failures without reading the message.
        if (e.message().contains(textoQuitacaoAusente()))
            throw FalhaRecebimento{textoParcelasDesmarcadas(), true};
        throw FalhaRecebimento{mensagem + db::textoAoOperador(e)};
    }
}

// The returned sale's card receivables and cheques this workstation marked for the return leave the
// receivables as paid by the return ("DV"). A selection that vanished meanwhile stops the receipt.
void baixarRecebiveisDevolucao(Connection& c, const Sessao& s, const DadosRecebimento& d)
{
    // The returned sale's document always comes first, so the list below is never empty and the
    // SQL stays valid. Repeats are dropped: document 10 with others 10, 12, 12 gives 10, 12.
    QList<qint64> docs{d.documentoDevolucao};
    for (qint64 x : d.outrosDocumentos)
        if (!docs.contains(x))
            docs << x;
    Params p{{QStringLiteral("ip"), s.estacao}, {QStringLiteral("op"), s.operador}};
    QStringList nomes;
    for (int i = 0; i < docs.size(); ++i) {
        nomes << QStringLiteral(":d%1").arg(i);
        p.push_back({QStringLiteral("d%1").arg(i), docs[i]});
    }
    // Two documents produce " and documento in (:d0,:d1)". Only the placeholder names are joined
    // into the SQL; the numbers travel as parameters. The leading "and" needs the statements below
    // to end in a where clause.
    const QString em = QStringLiteral(" and documento in (") + nomes.join(QLatin1Char(',')) + QLatin1Char(')');
    // An update that touches no row counts as a failure. The exception leaves through etapa and
    // the transaction, so the return processed just before is undone as well.
    const auto baixar = [&](const QString& sql, const Params& params, const QString& mensagem) {
        if (c.exec(sql + em, params) == 0)
            throw DbError(0, mensagem);
    };
    // The card update has no :op placeholder, so its parameters leave out the operator. The entry
    // is removed by position, which relies on op staying second in p.
    Params semOperador = p;
    semOperador.erase(semOperador.begin() + 1);
    // The depositado='N' condition keeps receivables already deposited out of the update, and
    // clearing marcado releases the workstation's selection in the same statement.
    if (d.baixarCartao)
        baixar(QStringLiteral("update movcartoes set depositado='S', datadeposito=current_date, tipo='DV', "
                              "interpolador=date_format(now(), '%H:%i:%s'), marcado='' "
                              "where marcado='X' and ip=:ip and depositado='N'"),
               semOperador,
               QStringLiteral("Parcela do cartão de crédito não foi selecionada. Não é possível fazer devolução !"));
    // Unlike the card update, this one stores the operator, hence the full parameter set, and it
    // does not touch datadeposito.
    if (d.baixarCheque)
        baixar(QStringLiteral("update cheques set depositado='S', tipo='DV', operador=:op, "
                              "interpolador=date_format(now(), '%H:%i:%s'), marcado='' "
                              "where marcado='X' and ip=:ip and depositado='N'"),
               p, QStringLiteral("Parcela do cheque não foi selecionada. Não é possível fazer devolução !"));
}

// One attempt at the whole recording. The order matters: the header insert yields the document
// number, the payment lines are tagged with it, and the stored procedures then receive it.
// gravarRecebimento may call this again after a conflict, so no state is carried from one attempt
// to the next.
int gravarUmaVez(Connection& c, const Sessao& s, const DadosRecebimento& d)
{
    // Declared outside the lambda so that the number is still available once the transaction has
    // ended.
    int doc = 0;
    db::emTransacao(c, [&] {
        // The branch's day: the receipt is wholly before or wholly after the branch's closing.
        dia::reivindicarDiaDaFilial(c, s.filial);
        // The header goes in without its documento, since the number does not exist until the
        // server assigns the key, and with concluido as 'N'. Text is cut here to 50, 3 and 200
        // characters for the name, seller and note.
        etapa(QStringLiteral("Inserindo Documento. Informe a ocorrência ao suporte : \r\r"), [&] {
            passo(QStringLiteral("cabecalho"));
            c.exec(
                QStringLiteral(
                    "insert into contdocs (ip,codigofilial,data,dataexe,totalbruto,desconto,encargos,total,nome,"
                    "codigocliente,NrParcelas,vendedor,operador,observacao,classe,dpfinanceiro,vrjuros,"
                    "tipopagamento,devolucaorecebimento,classedevolucao,historico,hora,devolucaonumero,concluido) "
                    "values (:ip,:filial,current_date,current_date,:bruto,:desconto,:encargos,:total,:nome,"
                    ":cliente,'',:vendedor,:operador,:obs,'',:dp,:juros,:tipo,:devliq,:classedev,:historico,current_time,"
                    ":devnum,'N')"),
                {{QStringLiteral("ip"), s.estacao},
                 {QStringLiteral("filial"), s.filial},
                 {QStringLiteral("bruto"), QVariant::fromValue(d.totalBruto)},
                 {QStringLiteral("desconto"), QVariant::fromValue(d.desconto)},
                 {QStringLiteral("encargos"), QVariant::fromValue(d.encargos)},
                 {QStringLiteral("total"), QVariant::fromValue(d.total)},
                 {QStringLiteral("nome"), d.cliente.nome.left(50)},
                 {QStringLiteral("cliente"), d.cliente.codigo},
                 {QStringLiteral("vendedor"), d.vendedor.left(3)},
                 {QStringLiteral("operador"), s.operador},
                 {QStringLiteral("obs"), d.observacao.left(200)},
                 {QStringLiteral("dp"), d.tipoReceb},
                 {QStringLiteral("juros"), QVariant::fromValue(d.juros)},
                 {QStringLiteral("tipo"), d.tipo},
                 {QStringLiteral("historico"), d.historico},
                 {QStringLiteral("devliq"), QVariant::fromValue(d.devolucaoLiquida)},
                 {QStringLiteral("classedev"), d.classeDevolucao},
                 {QStringLiteral("devnum"), QString::number(d.numeroDevolucao)}});
        });
        etapa(QStringLiteral("Obtendo o número do Documento. Informe a ocorrência ao suporte : \r\r"), [&] {
            // The number is the key the server gave this very insert, never "the newest of the
            // workstation", which another program on the same key could have written meanwhile.
            doc = int(c.lastInsertId());
            if (doc <= 0)
                throw DbError(0, QStringLiteral("o servidor não devolveu o número do documento."));
            // The document number is the row's own key: an insert that received inc 812 gets
            // documento 812.
            c.exec(QStringLiteral("update contdocs set documento=:doc where inc=:doc"), {{QStringLiteral("doc"), doc}});
        });
        // The filter is the workstation alone, so whatever rows it holds in caixas join this
        // receipt. That is why limparLinhas has to run before the first line of a new receipt is
        // written.
        etapa(QStringLiteral("Gravando os pagamentos. Informe a ocorrência ao suporte : \r\r"), [&] {
            passo(QStringLiteral("linhas"));
            c.exec(
                QStringLiteral("update caixas set documento=:doc, CodigoFilial=:filial, operador=:operador, "
                               "vendedor=:vendedor, cobrador=:cobrador, historico=:historico, "
                               "filialorigem=:origem, valortarifabloquete=:tarifa where EnderecoIP=:ip"),
                {{QStringLiteral("doc"), doc},
                 {QStringLiteral("filial"), s.filial},
                 {QStringLiteral("operador"), s.operador},
                 {QStringLiteral("vendedor"), d.vendedor.left(3)},
                 {QStringLiteral("cobrador"), d.cobrador.left(3)},
                 {QStringLiteral("historico"), d.historico.left(25)},
                 {QStringLiteral("origem"), d.origemFilial},
                 {QStringLiteral("tarifa"), QVariant::fromValue(d.tipo == QLatin1String("BL") ? d.tarifa : Currency())},
                 {QStringLiteral("ip"), s.estacao}});
        });
        // Runs after the lines carry the document number, and identifies the receipt by that
        // number plus the workstation and branch. This is the step whose refusal etapa recognises
        // as instalments no longer marked.
        etapa(QStringLiteral("Baixando as parcelas do cliente. Informe a ocorrência ao suporte : \r\r"), [&] {
            passo(QStringLiteral("quitacao"));
            c.call(QStringLiteral("CALL QuitarDebitoCliente(:cliente,:doc,:ip,:filial)"),
                   {{QStringLiteral("cliente"), QString::number(d.cliente.codigo)},
                    {QStringLiteral("doc"), QString::number(doc)},
                    {QStringLiteral("ip"), s.estacao},
                    {QStringLiteral("filial"), s.filial}});
        });
        // The test is on the amount, not on the return's number, so a return with number 0 is also
        // processed when it pays something. The card and cheque write-off shares this step, and
        // therefore its message prefix.
        if (d.valorDevolucao > Currency()) {
            etapa(QStringLiteral("Processando a devolução. Informe a ocorrência ao suporte : \r\r"), [&] {
                passo(QStringLiteral("devolucao"));
                c.call(QStringLiteral("CALL ProcessarDevolucao(:doc,:filial,:ip,:numero,:operador)"),
                       {{QStringLiteral("doc"), QString::number(doc)},
                        {QStringLiteral("filial"), s.filial},
                        {QStringLiteral("ip"), s.estacao},
                        {QStringLiteral("numero"), QString::number(d.numeroDevolucao)},
                        {QStringLiteral("operador"), s.operador}});
                baixarRecebiveisDevolucao(c, s, d);
            });
        }
        // Takes in the customer's pending rows whatever their branch. Finding none is not an error
        // here, and rows already processed keep the operator recorded on them.
        if (d.baixarPreRecebimentos)
            etapa(QStringLiteral("Baixando o pré-recebimento. Informe a ocorrência ao suporte : \r\r"), [&] {
                c.exec(QStringLiteral("update prerecebimento set processado='S', operadorrec=:op where codigo=:c "
                                      "and processado='N'"),
                       {{QStringLiteral("op"), s.operador}, {QStringLiteral("c"), d.cliente.codigo}});
            });
        // For this type the debt update and the audit row belong to the same transaction as the
        // receipt, so neither can remain without the other.
        if (d.tipo == QLatin1String("PD")) {
            etapa(QStringLiteral("Inserindo na auditoria. Informe o erro abaixo ao suporte : \r\r"), [&] {
                passo(QStringLiteral("auditoria"));
                c.call(QStringLiteral("CALL AtualizarDebitoCliente(:cliente,:juros,:filial)"),
                       {{QStringLiteral("cliente"), QString::number(d.cliente.codigo)},
                        {QStringLiteral("juros"), d.jurosDia.toSql()},
                        {QStringLiteral("filial"), s.filial}});
                acesso::RegistroAuditoria r;
                r.tabela = QStringLiteral("Clientes");
                r.acao = QStringLiteral("Perdão de dívida");
                // The audit row's document field holds the customer's code, not the number of the
                // receipt.
                r.documento = d.cliente.codigo;
                r.local = d.cliente.nome;
                r.observacao = d.observacao;
                // The operator who released the forgiveness is named when there is one; with
                // operadorLiberacao empty the session's operator is taken as responsible.
                r.usuario = d.operadorLiberacao.isEmpty() ? s.operador : d.operadorLiberacao;
                acesso::registrarAuditoria(c, s, r);
            });
        }
    });
    return doc;
}

} // namespace

// etapa sends this text in place of the settling routine's own refusal, together with semBaixa set
// to true.
QString textoParcelasDesmarcadas()
{
    return QStringLiteral("As parcelas deste recebimento não estão mais marcadas (o movimento do dia pode ter sido "
                          "encerrado enquanto o recebimento era lançado). Nada foi gravado: marque as parcelas "
                          "novamente e refaça o recebimento.");
}

// Passing an empty function switches the hook off, because passo tests it before calling.
void definirPassoRecebimentoParaTestes(std::function<void(const QString&)> p)
{
    ganchoPasso() = std::move(p);
}

// Works in two passes so that nothing is deleted while a receipt is still unresolved. With markers
// for documents 5 (has a line in caixa) and 6 (has none), the message about 6 is returned and both
// markers stay.
std::optional<QString> verificarRecebimentoPendente(Connection& c, const QString& operador)
{
    const DataSet p = c.select(QStringLiteral("select inc, documento, codigocliente from processo where operador=:op "
                                              "and processo like 'Receb%' order by inc"),
                               {{QStringLiteral("op"), operador}});
    if (p.isEmpty())
        return std::nullopt;
    for (int i = 0; i < p.recordCount(); ++i) {
        const qint64 documento = p.field(i, QStringLiteral("documento")).asInteger();
        // This reads caixa, not caixas: the payment lines still being entered live in caixas and
        // do not prove that the receipt was recorded.
        const QVariant linha = c.scalar(QStringLiteral("select 1 from caixa where documento=:d limit 1"),
                                        {{QStringLiteral("d"), documento}});
        if (!linha.isValid())
            return QStringLiteral("Processo não finalizado: Cupom: ") + QString::number(documento) +
                   QStringLiteral(" Cliente: ") + p.field(i, QStringLiteral("codigocliente")).asString() +
                   QStringLiteral(" Exclua cupom ou estorne rec. Para liberar o processo ! ");
    }
    // Reached only when each marker read above has its line. Deleting by inc limits the deletion
    // to those markers, so one inserted since the select is left alone.
    for (int i = 0; i < p.recordCount(); ++i)
        c.exec(QStringLiteral("delete from processo where inc=:i"),
               {{QStringLiteral("i"), p.field(i, QStringLiteral("inc")).asInteger()}});
    return std::nullopt;
}

// Only the existence of a row matters: scalar's value is invalid when the select finds none.
bool temPreRecebimentoPendente(Connection& c, qint64 cliente)
{
    return c.scalar(QStringLiteral("select 1 from prerecebimento where processado='N' and codigo=:c limit 1"),
                    {{QStringLiteral("c"), cliente}})
        .isValid();
}

// Deletes by workstation, regardless of operator, branch or customer, so it also discards lines
// left behind by an abandoned receipt.
void limparLinhas(Connection& c, const QString& estacao)
{
    c.exec(QStringLiteral("delete from caixas where EnderecoIP=:ip"), {{QStringLiteral("ip"), estacao}});
}

DataSet linhas(Connection& c, const QString& estacao)
{
    return c.select(QStringLiteral("select * from caixas where EnderecoIP=:ip order by inc"),
                    {{QStringLiteral("ip"), estacao}});
}

// The line is stored without a document number, which gravarUmaVez fills in later. Interest,
// discount and charges are written as zero unless the line is the first, so summing the rows
// counts them once: interest of 6.00 over three lines is stored as 6.00, 0 and 0. An invalid due
// date is stored as null.
void gravarLinha(Connection& c, const Sessao& s, const ClienteRecebimento& cliente, const QString& tipoReceb,
                 const LinhaPagamento& l)
{
    c.exec(QStringLiteral("insert into caixas (CodigoFilial, EnderecoIP, nome, codigocliente, valor, dataexe, data, "
                          "vencimento, tipopagamento, operador, dpfinanceiro, Cartao, numeroCartao, jurosCA, "
                          "Nrparcela, VrJuros, vrdesconto, encargos) values (:filial, :ip, :nome, :cliente, :valor, "
                          "current_date, current_date, :venc, :tipo, :operador, :dp, :cartao, :numero, :jurosca, "
                          ":parcela, :juros, :desconto, :encargos)"),
           {{QStringLiteral("filial"), s.filial},
            {QStringLiteral("ip"), s.estacao},
            {QStringLiteral("nome"), cliente.nome.left(50)},
            {QStringLiteral("cliente"), cliente.codigo},
            {QStringLiteral("valor"), QVariant::fromValue(l.valor)},
            {QStringLiteral("venc"), l.vencimento.isValid() ? QVariant(l.vencimento) : QVariant()},
            {QStringLiteral("tipo"), l.tipo},
            {QStringLiteral("operador"), s.operador},
            {QStringLiteral("dp"), tipoReceb},
            {QStringLiteral("cartao"), l.cartao.left(15)},
            {QStringLiteral("numero"), l.numeroCartao.left(25)},
            {QStringLiteral("jurosca"), QVariant::fromValue(l.jurosCA)},
            {QStringLiteral("parcela"), l.nrParcela.left(5)},
            {QStringLiteral("juros"), QVariant::fromValue(l.primeira ? l.juros : Currency())},
            {QStringLiteral("desconto"), QVariant::fromValue(l.primeira ? l.desconto : Currency())},
            {QStringLiteral("encargos"), QVariant::fromValue(l.primeira ? l.encargos : Currency())}});
}

// For 100.00 in 3 the share is 33.33 and the first line gets 100.00 - 66.66 = 33.34. A count of
// zero or below is treated as one line holding the full amount.
std::vector<Currency> dividirCartao(Currency total, int parcelas)
{
    const int n = std::max(1, parcelas);
    // Cutting instead of rounding keeps the remainder from going negative for a positive total.
    // For 200.00 in 3, a share rounded up to 66.67 would leave the first line smaller than the
    // others.
    const Currency cota = (total / std::int64_t(n)).truncated(2);
    std::vector<Currency> r(size_t(n), cota);
    r[0] = total - cota * std::int64_t(n - 1);
    return r;
}

// Interest, when there is any, is the sole base: 10 percent with interest of 50.00 gives 5.00,
// whatever the value to pay. A percentage equal to the limit is accepted, and on refusal valor
// keeps its initial value.
ResultadoDesconto descontoPercentual(Currency pct, Currency juros, Currency vlrPagar, bool aceitaDesconto,
                                     const LimitesDesconto& limites)
{
    ResultadoDesconto r;
    // A zero percentage passes even when discounts are not accepted, so clearing the field is not
    // refused.
    if (!pct.isZero() && !aceitaDesconto) {
        r.recusa = QStringLiteral("Não é possível dar desconto quando houve por conta! ");
        return r;
    }
    if (!juros.isZero()) {
        if (pct > limites.maxJuros)
            r.recusa = QStringLiteral("Configuração não permite esse desconto sobre os juros !! ");
        else
            r.valor = juros.percent(pct).rounded(2);
        return r;
    }
    if (pct > limites.maxCapital)
        r.recusa = QStringLiteral("Configuração não permite esse desconto sobre o capital! ");
    else
        r.valor = vlrPagar.percent(pct).rounded(2);
    return r;
}

// Checks a typed amount by converting it back to a percentage of the same kind of base. A zero
// amount is accepted at once, with semJuros left false.
ResultadoDescontoValor validarDescontoValor(Currency valor, Currency juros, Currency vlrPagar, bool aceitaDesconto,
                                            const LimitesDesconto& limites)
{
    ResultadoDescontoValor r;
    if (valor.isZero())
        return r;
    if (!aceitaDesconto) {
        r.recusa = QStringLiteral("Não é possível dar desconto quando houve por conta! ");
        return r;
    }
    const Currency cem = Currency::fromUnits(100);
    // The percentage is rounded to two places before the comparison: 10.00 on interest of 30.00
    // becomes 33.33 and passes a limit of 33.33. The amount is compared with the interest first,
    // and only that refusal sets focoPercentual.
    if (juros > Currency()) {
        if (valor > juros) {
            r.recusa = QStringLiteral("Desconto não pode ser superior aos juros. Dispense juros !");
            r.focoPercentual = true;
        } else if ((valor / juros * cem).rounded(2) > limites.maxJuros) {
            r.recusa = QStringLiteral("Configuração não permite desconto sobre juros maior que a configuração !");
        }
        return r;
    }
    // The zero test must come first, since it keeps the division from running with a zero divisor.
    // A discount of 5.00 on 200.00 is 2.50 percent, refused only when maxCapital is lower.
    if (vlrPagar.isZero() || (valor / vlrPagar * cem).rounded(2) > limites.maxCapital) {
        r.recusa = QStringLiteral("Configuração não permite desconto sobre capital maior que a configuração !");
        return r;
    }
    r.semJuros = valor > Currency();
    return r;
}

// Repeats gravarUmaVez until it returns a number or an error ends the loop. A FalhaRecebimento
// raised by a step is not a DbError, so it passes straight through to the caller without another
// attempt.
int gravarRecebimento(Connection& c, const Sessao& s, const DadosRecebimento& d)
{
    // Created outside the loop so that the same object sees the conflicts of successive attempts;
    // inside it, the limit would start afresh each time.
    db::Conflitos conflitos(10);
    for (;;) {
        try {
            return gravarUmaVez(c, s, d);
        } catch (const DbError& e) {
            // A conflict rolled the whole transaction back; inside the caller's transaction it is the
            // caller's to repeat.
            if (c.inTransaction() || !conflitos.tentarDeNovo(e))
                throw FalhaRecebimento{
                    // Besides conflicts that are not repeated, this covers a DbError raised
                    // outside the steps, for example while claiming the branch's day, which has no
                    // step message of its own.
                    QStringLiteral("Gravando o recebimento. Informe a ocorrência ao suporte : \r\r") +
                    db::textoAoOperador(e)};
        }
    }
}

// An unknown branch gives two empty strings, the same result as a branch whose accounts are blank.
ContasFilial contasFilial(Connection& c, const QString& filial)
{
    const DataSet r = c.select(QStringLiteral("select conta, contadespesa from filiais where codigofilial=:f limit 1"),
                               {{QStringLiteral("f"), filial}});
    if (r.isEmpty())
        return {};
    return {r.field(0, QStringLiteral("conta")).asString().trimmed(),
            r.field(0, QStringLiteral("contadespesa")).asString().trimmed()};
}

QStringList nomesCartoes(Connection& c)
{
    const DataSet r = c.select(QStringLiteral("select descricao from cartoes order by descricao"));
    QStringList nomes;
    for (int i = 0; i < r.recordCount(); ++i)
        nomes << r.field(i, QStringLiteral("descricao")).asString();
    return nomes;
}

// Either "X" or "S" means closed, ignoring case and surrounding spaces. A day with no row in
// movimento yields an empty text and so counts as not closed.
bool movimentoEncerrado(Connection& c, const QString& filial, QDate data)
{
    const QVariant f = c.scalar(QStringLiteral("select finalizado from movimento where codigofilial=:f and data=:d"),
                                {{QStringLiteral("f"), filial}, {QStringLiteral("d"), data}});
    const QString v = f.toString().trimmed().toUpper();
    return v == QLatin1String("X") || v == QLatin1String("S");
}

// The customer's situation is matched to the register by its description, so a situation missing
// there is treated as unrestricted. An unknown customer also gives an empty result.
QString situacaoRestritiva(Connection& c, qint64 cliente)
{
    const DataSet r =
        c.select(QStringLiteral("select c.situacao from clientes c join situacaocli s on s.descricao = c.situacao "
                                "where c.codigo=:c and s.restritiva='S' limit 1"),
                 {{QStringLiteral("c"), cliente}});
    return r.isEmpty() ? QString() : r.field(0, QStringLiteral("situacao")).asString();
}

} // namespace credito
