/*
 * Closes one operator's register at one branch, in a checking step that can run alone and a
 * closing step that repeats it. verificarFechamento computes the register's summary and returns
 * either the first refusal that applies or that summary. fecharCaixa runs the same checks, claims
 * the register in caixafechando for its workstation, then does the posting and archiving inside
 * one transaction that may be run again after a conflict. Inside it the order matters: the summary
 * and the slip totals are read from the caixa rows first, and only then are those rows archived.
 * The claim is written before that transaction begins, so it is given back explicitly on success
 * and on failure alike.
 */
#include "cash/FechamentoCaixa.h"

#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Retentativa.h"

#include <vector>

namespace cash {

namespace fechamentocaixa {

// The trailing space is part of the stored marker, which is why the queries on processo compare
// rtrim(processo) with the text without it.
const QString processoFechando = QStringLiteral("Finalizando caixa ");

// Builds the refusal text from one row of a processo query. The data set must carry the columns
// documento and codigocliente; verificarFechamento supplies the second as a literal 0.
QString msgProcesso(const DataSet& d, int linha)
{
    return QStringLiteral("Processo não finalizado: Cupom: ") + d.field(linha, QStringLiteral("documento")).asString() +
           QStringLiteral(" Cliente: ") + d.field(linha, QStringLiteral("codigocliente")).asString() +
           QStringLiteral(" Exclua cupom ou estorne rec. Para liberar o processo ! ");
}

// Leaves the summary empty and estacaoDoCaixa at its default of true, so a caller that already
// knows which workstation opened the register must set that flag afterwards.
ResultadoFechamentoCaixa recusa(RecusaFechamento r, const QString& msg)
{
    ResultadoFechamentoCaixa out;
    out.recusa = r;
    out.mensagem = msg;
    return out;
}

// Pairs each caixassoma value with a name that inserirResumo uses both as bind name and, but for
// two, as column name; a new entry therefore needs a column of the same name. Names do not always
// follow the summary's fields: column crediario takes CrediarioVenda while crediariocr takes
// crediario, and financiamento takes agentefi while financeira takes financiamento. The free text
// ocorrencia is cut to 250 characters.
Params valoresResumo(const OpcoesFechamentoCaixa& o, const ResumoCaixa& r)
{
    // Amounts are bound in the form Currency::toSql gives, so every money value in the row is
    // written the same way.
    auto m = [](const Currency& c) { return QVariant(c.toSql()); };
    return {{QStringLiteral("ip"), o.ip},
            {QStringLiteral("filial"), o.filial},
            {QStringLiteral("data"), r.data},
            {QStringLiteral("abertura"), r.abertura},
            {QStringLiteral("operador"), o.operador},
            {QStringLiteral("saldo"), m(r.saldo)},
            {QStringLiteral("dinheiro"), m(r.Dinheiro)},
            {QStringLiteral("entradadh"), m(r.EntradaDh)},
            {QStringLiteral("entradach"), m(r.EntradaCh)},
            {QStringLiteral("entradaca"), m(r.EntradaCa)},
            {QStringLiteral("entradafi"), m(r.EntradaFI)},
            {QStringLiteral("cheque"), m(r.Cheque)},
            {QStringLiteral("chequepre"), m(r.Chequepre)},
            {QStringLiteral("cartao"), m(r.cartao)},
            {QStringLiteral("recebimento"), m(r.recebimento)},
            {QStringLiteral("recebimentodh"), m(r.RecebimentoDH)},
            {QStringLiteral("recebimentoch"), m(r.RecebimentoCh)},
            {QStringLiteral("recebimentoca"), m(r.RecebimentoCa)},
            {QStringLiteral("crediario"), m(r.CrediarioVenda)},
            {QStringLiteral("sangria"), m(r.sangria)},
            {QStringLiteral("SaldoCaixa"), m(r.saldoCaixa)},
            {QStringLiteral("vendas"), m(r.ReceitaVenda)},
            {QStringLiteral("custos"), m(r.CustosVenda)},
            {QStringLiteral("juros"), m(r.ReceitaJuros)},
            {QStringLiteral("devolucao"), m(r.Devolucao)},
            {QStringLiteral("renegociacao"), m(r.Renegociacao)},
            {QStringLiteral("perdao"), m(r.Perdao)},
            {QStringLiteral("descontovenda"), m(r.DescontoVenda)},
            {QStringLiteral("descontoreceb"), m(r.DescontoReceb)},
            {QStringLiteral("descontorecebjuros"), m(r.DescontoRecebJuros)},
            {QStringLiteral("crediariocr"), m(r.crediario)},
            {QStringLiteral("jurosperdao"), m(r.Jurosperdao)},
            {QStringLiteral("jurosrenegociacao"), m(r.JurosRenegoc)},
            {QStringLiteral("encargos"), m(r.encargos)},
            {QStringLiteral("devolucaocr"), m(r.Devolucaocr)},
            {QStringLiteral("devolucaoprd"), m(r.Devolucaoprd)},
            {QStringLiteral("jurosrecch"), m(r.JurosRecCh)},
            {QStringLiteral("encargosrecebidos"), m(r.encargosrecebidos)},
            {QStringLiteral("diferenca"), m(r.diferenca)},
            {QStringLiteral("ocorrencia"), o.ocorrencia.left(250)},
            {QStringLiteral("chequefi"), m(r.Chequefi)},
            {QStringLiteral("chequefipre"), m(r.Chequeprefi)},
            {QStringLiteral("financiamento"), m(r.agentefi)},
            {QStringLiteral("financeira"), m(r.financiamento)},
            {QStringLiteral("qtdcupons"), r.QtdCupons},
            {QStringLiteral("suprimento"), m(r.suprimento)},
            {QStringLiteral("dpfinanceiro"), o.filtroDepartamento},
            {QStringLiteral("receitas"), m(r.Receitas)},
            {QStringLiteral("recebimentobl"), m(r.RecebimentoBL)},
            {QStringLiteral("recebimentodc"), m(r.RecebimentoDC)},
            {QStringLiteral("emprestimoDH"), m(r.EmprestimoDH)},
            {QStringLiteral("emprestimoCH"), m(r.EmprestimoCH)},
            {QStringLiteral("compraTI"), m(r.CompraTI)},
            {QStringLiteral("trocaCH"), m(r.TrocaCH)},
            {QStringLiteral("ticket"), m(r.ticket)},
            {QStringLiteral("valorservicos"), m(r.ValorServicos)},
            {QStringLiteral("descontoservicos"), m(r.DescontoServicos)},
            {QStringLiteral("descontocapitalrn"), m(r.DescontoCapRN)},
            {QStringLiteral("crediarioservicosCR"), m(r.CrediarioServicos)},
            {QStringLiteral("jurosrecca"), m(r.JurosRecCA)},
            {QStringLiteral("recebimentoAV"), m(r.recebimentoAV)}};
}

// Builds the insert from the parameter list, so columns and values cannot drift apart. The closing
// time is the database server's current_time, not the workstation's clock.
void inserirResumo(Connection& c, const OpcoesFechamentoCaixa& o, const ResumoCaixa& r)
{
    const Params p = valoresResumo(o, r);
    QStringList colunas, valores;
    for (const auto& [nome, valor] : p) {
        // Two bind names differ from their columns. For example filial adds the column
        // codigofilial but the value :filial, while saldo adds saldo and :saldo.
        colunas << (nome == QLatin1String("filial")     ? QStringLiteral("codigofilial")
                    : nome == QLatin1String("abertura") ? QStringLiteral("horaabertura")
                                                        : nome);
        valores << QLatin1Char(':') + nome;
    }
    // Both lists go into a single arg call, which replaces %1 and %2 in one pass and so never
    // rescans the text just inserted.
    c.exec(QStringLiteral("insert into caixassoma (%1, horafechamento) values (%2, current_time)")
               .arg(colunas.join(QLatin1Char(',')), valores.join(QLatin1Char(','))),
           p);
}

// The bank slips the register received, summed per bank account they name (a slip returned by a bank
// names the account it was issued and returned on; one received otherwise names none): read before the
// register's lines are archived.
struct BoletosDaConta {
    QString conta; // empty: the branch's account
    int banco = 0; // the account's bank (an account is known by bank and number); 0: not named
    Currency valor, tarifa;
};
// Only slip lines whose dpfinanceiro starts with Receb count, so slips from other kinds of
// movement are left out. The result has one entry per pair of account and bank, and is empty when
// the register received no slips.
std::vector<BoletosDaConta> boletosPorConta(Connection& c, const OpcoesFechamentoCaixa& o)
{
    const DataSet d = c.select(QStringLiteral("select contabancaria, bancocontabancaria, coalesce(sum(valor), 0) as valor,"
                                              " coalesce(sum(valortarifabloquete), 0) as tarifa from caixa"
                                              " where operador = :op and CodigoFilial = :f and tipopagamento = 'BL'"
                                              " and dpfinanceiro like 'Receb%' group by contabancaria, bancocontabancaria"
                                              " order by contabancaria, bancocontabancaria"),
                               {{QStringLiteral("op"), o.operador}, {QStringLiteral("f"), o.filial}});
    std::vector<BoletosDaConta> r;
    // The account number is trimmed so that one made only of blanks counts as empty and falls to
    // the branch's account in lancamentosBanco.
    for (int i = 0; i < d.recordCount(); ++i)
        r.push_back({d.field(i, QStringLiteral("contabancaria")).asString().trimmed(),
                     int(d.field(i, QStringLiteral("bancocontabancaria")).asInteger()),
                     d.field(i, QStringLiteral("valor")).asCurrency(), d.field(i, QStringLiteral("tarifa")).asCurrency()});
    return r;
}

// The slips received go to the bank account each was issued and returned on (the branch's account for
// those that name none): one credit of them and one debit of their fee per account, the fee also posted
// to the branch's expense account naming that bank account; the deposits go to the branch's account.
void lancamentosBanco(Connection& c, const OpcoesFechamentoCaixa& o, const ResumoCaixa& r,
                      const std::vector<BoletosDaConta>& boletos)
{
    // The branch row gives the default bank account and the expense account for slip fees. If the
    // branch has no row, the postings are still written, with empty accounts and bank 0.
    const DataSet f = c.select(QStringLiteral("select conta, bancoconta, contadespesa, subconta, descricaoconta,"
                                              " descricaosubconta from filiais where codigofilial = :f"),
                               {{QStringLiteral("f"), o.filial}});
    const QString contaFilial = f.isEmpty() ? QString() : f.field(QStringLiteral("conta")).asString();
    const int bancoFilial = f.isEmpty() ? 0 : int(f.field(QStringLiteral("bancoconta")).asInteger());
    // Writes one bank movement; callers pass a zero Currency for the side that does not apply. The
    // date is the register's own date from the summary, so a register closed a day late still
    // posts to the day it belongs to.
    auto banco = [&](const QString& conta, int codigobanco, const char* mov, const Currency& credito,
                     const Currency& debito, const QString& historico) {
        c.exec(
            QStringLiteral("insert into movcontasbanco (conta, codigobanco, movimento, valorcredito, valordebito, data,"
                           " historico, codigofilial, operador) values (:conta, :banco, :mov, :cr, :db, :data, :h, :f,"
                           " :op)"),
            {{QStringLiteral("conta"), conta},
             {QStringLiteral("banco"), codigobanco},
             {QStringLiteral("mov"), QString::fromLatin1(mov)},
             {QStringLiteral("cr"), credito.toSql()},
             {QStringLiteral("db"), debito.toSql()},
             {QStringLiteral("data"), r.data},
             {QStringLiteral("h"), historico},
             {QStringLiteral("f"), o.filial},
             {QStringLiteral("op"), o.operador}});
    };
    // Reads a text column of the branch row, giving an empty string when there is no row, so the
    // expense insert below needs no separate case.
    auto campo = [&](const char* n) { return f.isEmpty() ? QString() : f.field(QString::fromLatin1(n)).asString(); };
    for (const BoletosDaConta& b : boletos) {
        // An account whose slips sum to zero or less is skipped whole: neither its credit nor its
        // fee is posted.
        if (b.valor <= Currency())
            continue;
        // Account and bank are picked by the same test, because a number identifies an account
        // only together with its bank. A slip without an account takes both from the branch,
        // whatever bank it carries.
        const QString conta = b.conta.isEmpty() ? contaFilial : b.conta;
        const int codigobanco = b.conta.isEmpty() ? bancoFilial : b.banco;
        // The credit is the gross amount and the fee is a separate debit. Slips of 100.00 with
        // fees of 3.50 give a credit of 100.00 and a debit of 3.50, so the account rises by 96.50.
        banco(conta, codigobanco, "credito", b.valor, Currency(), QStringLiteral("Crédito Bloqueto ") + o.filial);
        banco(conta, codigobanco, "debito", Currency(), b.tarifa,
              QStringLiteral("Tarifação recebimento bloquete ") + o.filial);
        // The same fee is recorded as an expense, with sangria 'N' to keep it apart from
        // withdrawals, and contabancaria holds the account debited above. The date is the
        // register's, while datafiscal is the server's current date. The account codes are cut to
        // five characters.
        c.exec(QStringLiteral("insert into movdespesas (id, grupo, codigofilial, data, valor, conta, subconta, despesa,"
                              " operador, historico, descricaoconta, descricaosubconta, sangria, contabancaria,"
                              " datafiscal) values (:ip, :g, :f, :data, :v, :conta, :sub, 'S', :op, :h, :dc, :ds, 'N',"
                              " :cb, current_date)"),
               {{QStringLiteral("ip"), o.ip},
                {QStringLiteral("g"), o.grupo},
                {QStringLiteral("f"), o.filial},
                {QStringLiteral("data"), r.data},
                {QStringLiteral("v"), b.tarifa.toSql()},
                {QStringLiteral("conta"), campo("contadespesa").left(5)},
                {QStringLiteral("sub"), campo("subconta").left(5)},
                {QStringLiteral("op"), o.operador},
                {QStringLiteral("h"), QStringLiteral("Tarifação da taxa de recebimento dos bloquetes")},
                {QStringLiteral("dc"), campo("descricaoconta")},
                {QStringLiteral("ds"), campo("descricaosubconta")},
                {QStringLiteral("cb"), conta}});
    }
    // Deposits are credited as one total taken from the summary, with no fee, and nothing is
    // written when that total is zero.
    if (r.RecebimentoDC > Currency())
        banco(contaFilial, bancoFilial, "credito", r.RecebimentoDC, Currency(),
              QStringLiteral("Recebimento: Depósito Conta corrente ") + o.filial);
}

} // namespace fechamentocaixa

// The checks run in a fixed order and the first that fails decides the refusal. fecharCaixa calls
// this again before claiming, since the state may have changed while the operator was confirming.
ResultadoFechamentoCaixa verificarFechamento(Connection& c, const OpcoesFechamentoCaixa& o)
{
    using namespace fechamentocaixa;
    const Params reg{{QStringLiteral("op"), o.operador}, {QStringLiteral("f"), o.filial}};
    // With no caixa lines there is no row to tell which workstation opened the register, so this
    // refusal alone keeps the default estacaoDoCaixa.
    if (c.scalar(QStringLiteral("select count(*) from caixa where operador = :op and CodigoFilial = :f"), reg)
            .toLongLong() == 0)
        return recusa(RecusaFechamento::SemRegistros, QStringLiteral("Caixa já encerrado ou sem registros !"));
    // Whether the register was opened on this workstation: only then do its printer and its till
    // state belong to the closing.
    const QVariant ipCaixa =
        c.scalar(QStringLiteral("select EnderecoIP from caixa where operador = :op and CodigoFilial = :f"
                                " order by id limit 1"),
                 reg);
    // The first caixa line by id stands for the opening. A line without an address is treated as
    // belonging to this workstation.
    const bool estacaoDoCaixa = ipCaixa.toString().isEmpty() || ipCaixa.toString() == o.ip;
    // From here on refusals carry the workstation flag, so the caller can still decide about its
    // local devices when the closing is refused.
    auto recusaDaEstacao = [&](RecusaFechamento r, const QString& msg) {
        ResultadoFechamentoCaixa out = recusa(r, msg);
        out.estacaoDoCaixa = estacaoDoCaixa;
        return out;
    };

    EscopoCaixa escopo;
    escopo.tipo = TipoEscopo::Operador;
    escopo.operador = o.operador;
    escopo.filial = o.filial;
    // The summary is computed this early because it supplies the test for unfinished documents
    // here and the opening time checked at the end.
    const ResumoCaixa resumo = calcularResumo(c, escopo, o.filtroDepartamento);
    if (resumo.documentosNaoConcluidos)
        return recusaDaEstacao(
            RecusaFechamento::DocumentosNaoConcluidos,
            QStringLiteral("Existem documentos não concluídos. Não é possível encerrar o caixa ! Vá em "
                           "documentos delete-os e refaça a movimentação !"));
    // The pre-receipt and process checks filter by operator only, so pending work of this operator
    // in another branch also blocks the closing.
    const Params soOperador{{QStringLiteral("op"), o.operador}};
    if (!c.select(QStringLiteral("select 1 from prerecebimento where processado = 'N' and operador = :op limit 1"),
                  soOperador)
             .isEmpty())
        return recusaDaEstacao(RecusaFechamento::PreRecebimento,
                               QStringLiteral("Existe pré-recebimento de cliente não processados !"));

    const DataSet receb = c.select(QStringLiteral("select documento, 0 codigocliente from processo where operador = :op"
                                                  " and processo like 'Receb%' order by inc"),
                                   soOperador);
    // One or two receipt markers refuse the closing, naming the first of them. Three or more are
    // taken as leftovers and deleted below: with 2 rows the operator sees the message, with 3 the
    // rows go and the checks continue.
    if (receb.recordCount() == 1 || receb.recordCount() == 2)
        return recusaDaEstacao(RecusaFechamento::ProcessoPendente, msgProcesso(receb, 0));
    if (receb.recordCount() >= 3)
        c.exec(QStringLiteral("delete from processo where operador = :op and processo like 'Receb%'"), soOperador);

    Params p2 = reg;
    p2.emplace_back(QStringLiteral("ip"), o.ip);
    const Params opIp{{QStringLiteral("op"), o.operador}, {QStringLiteral("ip"), o.ip}};
    // Two traces of another workstation are looked for: its address on the claim row, and its
    // closing marker in processo. Rows bearing this workstation's own address pass, so it can
    // start again after an interrupted closing.
    if (!c.select(QStringLiteral("select 1 from caixafechando where operador = :op and codigofilial = :f"
                                 " and ip <> '' and ip <> :ip limit 1"),
                  p2)
             .isEmpty() ||
        !c.select(QStringLiteral("select 1 from processo where operador = :op and rtrim(processo) = 'Finalizando caixa'"
                                 " and ip <> :ip limit 1"),
                  opIp)
             .isEmpty())
        return recusaDaEstacao(
            RecusaFechamento::OutroTerminal,
            QStringLiteral("Outro terminal iniciou o procedimento de fechar caixa deste operador. Só será "
                           "possível fechar este caixa neste terminal !"));
    // Receipt markers have by now either refused the closing or been deleted, so what is found
    // here is some other operation in progress. Closing markers are left out because the check
    // above has dealt with them.
    const DataSet outros =
        c.select(QStringLiteral("select documento, 0 codigocliente from processo where operador = :op"
                                " and rtrim(processo) <> 'Finalizando caixa' order by inc"),
                 soOperador);
    if (!outros.isEmpty())
        return recusaDaEstacao(RecusaFechamento::ProcessoPendente, msgProcesso(outros, 0));
    // The opening time is part of the key by which fecharCaixa looks for an existing summary row,
    // so a register without one is not closed.
    if (resumo.abertura.isEmpty())
        return recusaDaEstacao(
            RecusaFechamento::SemAbertura,
            QStringLiteral("Houve anormalidade na soma dos valores ! Por favor sai e tecle F6 novamente !"));

    ResultadoFechamentoCaixa ok;
    ok.resumo = resumo;
    ok.estacaoDoCaixa = estacaoDoCaixa;
    return ok;
}

// Must be called with no transaction of the caller's open around it, because the claim has to be
// visible to other workstations while the closing runs. A refusal comes back as a result; database
// errors are thrown.
ResultadoFechamentoCaixa fecharCaixa(Connection& c, const OpcoesFechamentoCaixa& o)
{
    using namespace fechamentocaixa;
    ResultadoFechamentoCaixa r = verificarFechamento(c, o);
    if (r.recusa != RecusaFechamento::Nenhuma)
        return r;

    const Params reg{{QStringLiteral("op"), o.operador}, {QStringLiteral("f"), o.filial}};
    Params claim = reg;
    claim.emplace_back(QStringLiteral("ip"), o.ip);
    // The claim: one conditional UPDATE; its affected-row count says whether this workstation won.
    c.exec(QStringLiteral("insert ignore into caixafechando (operador, codigofilial) values (:op, :f)"), reg);
    // The address is set only if the row is free or already ours. Raising tentativa also changes
    // the row when this workstation claims it a second time; MySQL by default counts only changed
    // rows, so without that a repeated claim would count 0 and look lost.
    if (c.exec(QStringLiteral("update caixafechando set ip = :ip, tentativa = tentativa + 1"
                              " where operador = :op and codigofilial = :f and (ip = '' or ip = :ip)"),
               claim) != 1) {
        ResultadoFechamentoCaixa outro =
            recusa(RecusaFechamento::OutroTerminal,
                   QStringLiteral("Outro terminal iniciou o procedimento de fechar caixa deste operador. Só será "
                                  "possível fechar este caixa neste terminal !"));
        // The refusal starts with the default flag, so the value found by the checks is copied
        // over.
        outro.estacaoDoCaixa = r.estacaoDoCaixa;
        return outro;
    }
    // Frees the claim only while it still bears this workstation's address, so it cannot clear
    // another's. The row itself stays, with its tentativa count, for the next closing.
    auto liberar = [&] {
        c.exec(
            QStringLiteral("update caixafechando set ip = '' where operador = :op and codigofilial = :f and ip = :ip"),
            claim);
    };
    // Declared outside the retried block because the outcome is needed after the transaction has
    // ended.
    bool jaGravado = false;
    try {
        // A conflict with another workstation (on a cluster, the closing refused at its commit) rolled
        // the whole closing back: it runs again, the summary computed again over the rows as they are.
        db::repetirSeConflito(c, [&] {
            // Reset on each run, since an earlier attempt that was rolled back may have set it.
            jaGravado = false;
            Transaction tx(c);
            c.exec(QStringLiteral("insert into processo (ip, processo, data, hora, operador, codigofilial)"
                                  " values (:ip, :p, current_date, current_time, :op, :f)"),
                   {{QStringLiteral("ip"), o.ip},
                    {QStringLiteral("p"), processoFechando},
                    {QStringLiteral("op"), o.operador},
                    {QStringLiteral("f"), o.filial}});
            // Read straight after the insert, before any other statement can change the
            // connection's last id. It identifies the marker to delete at the end.
            const quint64 marcador = c.lastInsertId();

            // The summary is computed again inside the closing, over the rows about to be archived.
            EscopoCaixa escopo;
            escopo.tipo = TipoEscopo::Operador;
            escopo.operador = o.operador;
            escopo.filial = o.filial;
            // The rows selected are not used; the statement is there for its locks, which keep the
            // register's existing lines from changing between the summary and the archiving.
            c.select(QStringLiteral("select id from caixa where operador = :op and CodigoFilial = :f for update"), reg);
            // Replaces the figures from the checks, so the caller receives the amounts actually
            // stored, even if a sale came in between.
            r.resumo = calcularResumo(c, escopo, o.filtroDepartamento);

            // The summary row is written once per register, before anything is archived.
            if (!c.select(QStringLiteral(
                              "select 1 from caixassoma where operador = :op and horaabertura = :ab and data = :d"),
                          {{QStringLiteral("op"), o.operador},
                           {QStringLiteral("ab"), r.resumo.abertura},
                           {QStringLiteral("d"), r.resumo.data}})
                     .isEmpty()) {
                // This path ends without a commit, so the marker inserted above is not kept and
                // nothing is archived.
                jaGravado = true;
            } else {
                inserirResumo(c, o, r.resumo);
                // Must come before the caixa lines are archived below, or there would be no slips
                // left to sum.
                const std::vector<BoletosDaConta> boletos = boletosPorConta(c, o);

                // ArquivarLinhas takes its row condition as text, where bound parameters cannot
                // reach. Operator and branch therefore travel in session variables, which needs
                // these calls to run on the same connection.
                c.exec(QStringLiteral("set @arq_filial = :f, @arq_operador = :op"), reg);
                c.exec(QStringLiteral("call ArquivarLinhas('venda', 'vendaarquivo', 'inc',"
                                      " 'codigofilial = @arq_filial and operador = @arq_operador')"));
                c.exec(QStringLiteral("call ArquivarLinhas('caixa', 'caixaarquivo', '',"
                                      " 'CodigoFilial = @arq_filial and operador = @arq_operador')"));
                Params comData = reg;
                comData.emplace_back(QStringLiteral("d"), r.resumo.data);
                // Only withdrawals (sangria 'S') of the register's date are marked; ordinary
                // expenses and those of other days keep their state.
                c.exec(
                    QStringLiteral("update movdespesas set encerrado = 'S' where operador = :op and codigofilial = :f"
                                   " and data = :d and sangria = 'S'"),
                    comData);
                c.exec(
                    QStringLiteral(
                        "update movreceitas set encerrado = 'S' where operador = :op and codigofilial = :f and data = :d"),
                    comData);
                // Works from the slip totals read earlier and from the summary, not from caixa,
                // which has been archived by now.
                lancamentosBanco(c, o, r.resumo, boletos);

                // The audit row is written inside the transaction, so a closing that is rolled
                // back leaves no record of having happened.
                acesso::RegistroAuditoria a;
                a.tabela = QStringLiteral("caixa");
                a.acao = QStringLiteral("fechamento de caixa");
                a.observacao = o.operador + QStringLiteral(" fechou o caixa. Docs faltantes ou duplicados : ''");
                a.usuario = o.operador;
                a.codigofilial = o.filial;
                acesso::registrarAuditoria(c, a);

                // Only this closing's own marker is removed.
                c.exec(QStringLiteral("delete from processo where inc = :inc"),
                       {{QStringLiteral("inc"), qint64(marcador)}});
                // The commit stays inside the retried block because a cluster may report a
                // conflict only here, and repetirSeConflito must see that error to run the closing
                // again.
                tx.commit();
            }
        });
    } catch (...) {
        // The claim was made outside the transaction and does not roll back with it. Left in
        // place, it would make every other workstation refuse this register.
        liberar();
        throw;
    }
    liberar();
    if (jaGravado) {
        // The existing summary row is left as it is, and the result carries only the refusal, not
        // the figures just computed.
        ResultadoFechamentoCaixa gravado = recusa(RecusaFechamento::ResumoJaGravado,
                                                  QStringLiteral("Erro gravando valores por favor tente novamente !"));
        gravado.estacaoDoCaixa = r.estacaoDoCaixa;
        return gravado;
    }
    // Here recusa is still Nenhuma, and the summary is the one from the attempt that was
    // committed.
    return r;
}

} // namespace cash
