#include "pos/GravacaoVenda.h"

#include "core/Sessao.h"
#include "platform/db/Retentativa.h"

#include <QVariant>
#include <map>
#include <optional>

namespace pos {

namespace {

std::function<void(const QString&)>& passoGravacao()
{
    static std::function<void(const QString&)> passo;
    return passo;
}

std::map<QString, PassoAposGravacao>& passosAposGravacao()
{
    static std::map<QString, PassoAposGravacao> passos;
    return passos;
}

void passo(const QString& nome)
{
    if (passoGravacao())
        passoGravacao()(nome);
}

QVariant dataOuNulo(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// The document recorded with this key; 0 when none. The recording that found its answer lost asks
// right after its own commit, maybe on another node of a cluster: the read waits for the node to have
// applied every commit before it.
int documentoDaChave(Connection& c, const QString& chave)
{
    const QVariant d = c.scalarCaughtUp(QStringLiteral("select documento from contdocs where chavevenda=:chave"),
                                        {{QStringLiteral("chave"), chave}});
    return d.isValid() && !d.isNull() ? d.toInt() : 0;
}

// After a try whose COMMIT went out and failed (refused, its reply lost, or a later try that failed in
// its turn), whether the sale was kept: the document of its key, 0 when it was not or when the server
// cannot be asked now.
int documentoSeGravada(Connection& c, const QString& chave)
{
    try {
        return documentoDaChave(c, chave);
    } catch (const DbError&) {
        return 0;
    }
}

// The header refused because its key is recorded already (the unique index on chavevenda).
bool chaveJaGravada(const DbError& e)
{
    return e.code() == 1062 && e.message().contains(QLatin1String("ux_contdocs_chavevenda"));
}

} // namespace

QString vendedorDoOperador(Connection& c, const QString& operador)
{
    const QString v = c.scalar(QStringLiteral("select codigovendedor from senhas where operador=:op limit 1"),
                               {{QStringLiteral("op"), operador}})
                          .toString()
                          .trimmed();
    return v.isEmpty() ? QStringLiteral("000") : v.left(3);
}

namespace {

// The header of the sale, with its number still 0 (FinalizarVenda writes it).
void inserirCabecalho(Connection& c, const CabecalhoVenda& cab, const QString& ip, const QString& filial,
                      const QString& operador)
{
    c.exec(QStringLiteral(
               "insert into contdocs (ip,codigofilial,data,dataexe,totalbruto,desconto,encargos,total,nome,"
               "codigocliente,NrParcelas,vendedor,operador,dpfinanceiro,classe,id,obsentrega,custos,devolucaovenda,"
               "classedevolucao,responsavelreceber,enderecoentrega,numeroentrega,cidadeentrega,estadoentrega,"
               "cepentrega,bairroentrega,horaentrega,dataentrega,cartaofidelidade,valorservicos,descontoservicos,"
               "hora,ecfnumero,tef,ncupomfiscal,ecfValorCancelamentos,nreducaoz,ecfConsumidor,ecfCPFCNPJconsumidor,"
               "ecfEndConsumidor,prevendanumero,modeloDOCFiscal,dependente,concluido,chavevenda,totalpago) values ("
               ":ip,:filial,current_date,current_date,:bruto,:desconto,:encargos,:total,:nome,:cliente,:parcelas,"
               ":vendedor,:operador,:dp,:classe,:ip,:obs,:custos,:devolucao,:classedev,:responsavel,:endereco,:numero,"
               ":cidade,:uf,:cep,:bairro,:hora,:dataent,:cartao,:servicos,:descservicos,current_time,:ecfnumero,"
               ":tef,:cupom,:cancelamentos,:reducoes,:consumidor,:cpfcnpj,:endconsumidor,:prevenda,:modelo,"
               ":dependente,'N',:chave,:totalpago)"),
           {{QStringLiteral("ip"), ip},
            {QStringLiteral("filial"), filial},
            {QStringLiteral("bruto"), QVariant::fromValue(cab.totalBruto)},
            {QStringLiteral("desconto"), QVariant::fromValue(cab.desconto)},
            {QStringLiteral("encargos"), QVariant::fromValue(cab.encargos)},
            {QStringLiteral("total"), QVariant::fromValue(cab.total)},
            {QStringLiteral("nome"), cab.nome.left(50)},
            {QStringLiteral("cliente"), cab.codigoCliente.toInt()},
            {QStringLiteral("parcelas"), cab.nrParcelas.left(3)},
            {QStringLiteral("vendedor"), cab.vendedor.left(3)},
            {QStringLiteral("operador"), operador},
            {QStringLiteral("dp"), cab.dpfinanceiro},
            {QStringLiteral("classe"), cab.classe.left(4)},
            {QStringLiteral("obs"), cab.obsEntrega},
            {QStringLiteral("custos"), QVariant::fromValue(cab.custos)},
            {QStringLiteral("devolucao"), QVariant::fromValue(cab.devolucaoVenda)},
            {QStringLiteral("classedev"), cab.classeDevolucao.left(4)},
            {QStringLiteral("responsavel"), cab.responsavelReceber.left(50)},
            {QStringLiteral("endereco"), cab.enderecoEntrega.left(50)},
            {QStringLiteral("numero"), cab.numeroEntrega.left(10)},
            {QStringLiteral("cidade"), cab.cidadeEntrega.left(30)},
            {QStringLiteral("uf"), cab.estadoEntrega.left(2)},
            {QStringLiteral("cep"), cab.cepEntrega.left(8)},
            {QStringLiteral("bairro"), cab.bairroEntrega.left(30)},
            {QStringLiteral("hora"), cab.horaEntrega.isEmpty() ? QStringLiteral("00:00:00") : cab.horaEntrega},
            {QStringLiteral("dataent"), dataOuNulo(cab.dataEntrega)},
            {QStringLiteral("cartao"), cab.cartaoFidelidade.isEmpty() ? QStringLiteral("0") : cab.cartaoFidelidade},
            {QStringLiteral("servicos"), QVariant::fromValue(cab.valorServicos)},
            {QStringLiteral("descservicos"), QVariant::fromValue(cab.descontoServicos)},
            {QStringLiteral("ecfnumero"), numeroEcfDaVenda(cab.ecfNumero)},
            {QStringLiteral("tef"), cab.tef},
            {QStringLiteral("cupom"), cab.nCupomFiscal},
            {QStringLiteral("cancelamentos"), cab.ecfValorCancelamentos},
            {QStringLiteral("reducoes"), cab.nReducaoZ},
            {QStringLiteral("consumidor"), cab.ecfConsumidor},
            {QStringLiteral("cpfcnpj"), cab.ecfCpfCnpjConsumidor},
            {QStringLiteral("endconsumidor"), cab.ecfEndConsumidor},
            {QStringLiteral("prevenda"), cab.prevendaNumero},
            {QStringLiteral("modelo"), cab.modeloDocFiscal},
            {QStringLiteral("dependente"), cab.dependente},
            {QStringLiteral("chave"), cab.chaveVenda},
            {QStringLiteral("totalpago"), QVariant::fromValue(cab.totalPago)}});
}

int gravarUmaVez(Connection& c, const CabecalhoVenda& cab, const QString& ip, const QString& filial,
                 const QString& operador, const QString& nrDevolucao, bool& confirmacaoEnviada)
{
    // Read committed: the searches of the recording lock only the rows they find, never the gaps
    // between them, and INSERT ... SELECT reads its source without locks. Under repeatable read the
    // marker claim in processo (insert where none exists) took shared gap locks that the other
    // workstations' inserts then waited on, and 20 recordings at once deadlocked over and over.
    // Applies to the next transaction only.
    const bool propria = !c.inTransaction();
    if (propria)
        c.execRaw("SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
    std::optional<Transaction> t;
    if (propria)
        t.emplace(c);
    // The sale was recorded (its reply lost) as document doc: payment lines a reopened payment screen
    // wrote again for it are not a sale of their own.
    const auto jaGravada = [&](int doc) {
        c.exec(QStringLiteral("delete from caixas where EnderecoIP=:ip and documento=0"), {{QStringLiteral("ip"), ip}});
        if (t)
            t->commit();
        return doc;
    };
    passo(QStringLiteral("cabecalho"));
    // The key is recorded once: the header of a sale already recorded is refused by the unique index,
    // only that statement is undone, and the sale's document is the answer. A second recording of the
    // same sale running meanwhile (a try whose connection was lost, still alive on the server) holds the
    // key's index entry: this insert waits for it to end, then is refused or goes on. The workstation's
    // claim, its coupon row, is taken by FinalizarVenda as it reads the sale.
    try {
        inserirCabecalho(c, cab, ip, filial, operador);
    } catch (const DbError& e) {
        if (!chaveJaGravada(e))
            throw;
        return jaGravada(documentoDaChave(c, cab.chaveVenda));
    }
    // The number is the key the server gave this very insert (LAST_INSERT_ID of this connection, as the
    // insert's reply carries it), never "the newest of the workstation". FinalizarVenda writes it into
    // the header when it concludes it.
    const int doc = int(c.lastInsertId());
    if (doc <= 0)
        throw DbError(0, falhaTransacaoVenda());

    // A return credit pays one sale only: the sale claims the closed, unused return in this transaction.
    // A return already taken by another workstation (or refunded in cash) changes no row, and the sale is
    // not recorded.
    const QString devolucao = nrDevolucao.trimmed();
    if (!devolucao.isEmpty() && devolucao != QLatin1String("0")) {
        bool numero = false;
        const qlonglong n = devolucao.toLongLong(&numero);
        const qint64 tomadas = !numero ? 0
                                       : c.exec(QStringLiteral("update devolucao set finalizada = 'S' where numero = :n"
                                                               " and encerrado = 'S' and finalizada = 'N'"),
                                                {{QStringLiteral("n"), n}});
        if (tomadas <= 0)
            throw DbError(0, devolucaoJaUtilizada(devolucao));
    }

    // One seller per sale: its items carry the header's seller.
    if (!cab.vendedor.trimmed().isEmpty())
        c.exec(QStringLiteral("update vendas set vendedor=:v where id=:ip"),
               {{QStringLiteral("v"), cab.vendedor.left(3)}, {QStringLiteral("ip"), ip}});

    passo(QStringLiteral("procedimento"));
    c.call(QStringLiteral("CALL FinalizarVenda(:doc,:filial,:ip,:devolucao,0,0)"),
           {{QStringLiteral("doc"), QString::number(doc)},
            {QStringLiteral("filial"), filial},
            {QStringLiteral("ip"), ip},
            {QStringLiteral("devolucao"), nrDevolucao.trimmed().isEmpty() ? QStringLiteral("0") : nrDevolucao}});

    const auto apos = passosAposGravacao().find(cab.dpfinanceiro.trimmed().toLower());
    if (apos != passosAposGravacao().end() && apos->second)
        apos->second(c, cab, doc, filial, operador);
    if (cab.passosNaTransacao)
        cab.passosNaTransacao(c, doc);

    passo(QStringLiteral("confirmacao"));
    if (!t)
        return doc;
    confirmacaoEnviada = true;
    t->commit();
    passo(QStringLiteral("gravada"));
    return doc;
}

} // namespace

QString devolucaoJaUtilizada(const QString& numero)
{
    return QStringLiteral("A devolução %1 não está encerrada ou já foi utilizada. A venda não foi gravada !")
        .arg(numero);
}

QString falhaTransacaoVenda()
{
    return QStringLiteral("Falha na transação. Exclua o cupom e refaça a venda !");
}

void definirPassoAposGravacao(const QString& dpfinanceiro, PassoAposGravacao p)
{
    if (p)
        passosAposGravacao()[dpfinanceiro.trimmed().toLower()] = std::move(p);
    else
        passosAposGravacao().erase(dpfinanceiro.trimmed().toLower());
}

void definirPassoGravacaoParaTestes(std::function<void(const QString&)> p)
{
    passoGravacao() = std::move(p);
}

QString numeroEcfDaVenda(const QString& numeroDoEcf)
{
    const QString n = numeroDoEcf.trimmed();
    return n.size() > 3 ? n.right(3) : n;
}

void AtualizaVendas(Connection& c, int documento, const QString& ip, const QString& filial, const QString& operador,
                    const QString& cartaoFidelidade, const QString& ecfNumero, const QString& classe,
                    const QString& tabelaProdutos)
{
    // The product table comes from a fixed pair of names, never from typed text.
    const QString p = tabelaProdutosValida(tabelaProdutos);
    const QString cartao = cartaoFidelidade.trimmed().isEmpty() ? QStringLiteral("0") : cartaoFidelidade;
    c.exec(QStringLiteral("update vendas,%1 set vendas.documento=:doc, vendas.operador=:operador, "
                          "vendas.codigocliente=:cartao, vendas.comissao=%1.tipocomissao, vendas.grupo=%1.grupo, "
                          "vendas.subgrupo=%1.subgrupo, vendas.custo=%1.custo, vendas.situacao=%1.situacao, "
                          "vendas.customedio=%1.customedio, vendas.ecfnumero=:ecfnumero, "
                          "vendas.fornecedor=%1.fornecedor, vendas.fabricante=%1.fabricante, "
                          "vendas.data=current_date, vendas.secao=%1.secao, vendas.classe=:classe, "
                          "vendas.codigobarras=%1.codigobarras, vendas.tipo=%1.tipo, "
                          "vendas.despesasacessorias=%1.despesasacessorias "
                          "where vendas.id=:ip and vendas.codigo=%1.codigo and %1.codigofilial=:filial")
               .arg(p),
           {{QStringLiteral("doc"), documento},
            {QStringLiteral("operador"), operador},
            {QStringLiteral("cartao"), cartao.toLongLong()},
            {QStringLiteral("ecfnumero"), numeroEcfDaVenda(ecfNumero)},
            {QStringLiteral("classe"), classe.left(4)},
            {QStringLiteral("ip"), ip},
            {QStringLiteral("filial"), filial}});
}

QString chaveDaVenda(Connection& c, const QString& ip)
{
    // The coupon opened with its key (item entry made it with the first item): that is the sale's key.
    // After a recording whose reply was lost, a payment screen opened again finds no sale in progress
    // (no work items, no key) and the key of the sale recorded last: that is the sale it finishes.
    const DataSet cupom = c.select(
        QStringLiteral("select chavevenda, chavegravada, exists (select 1 from vendas where id=:ip) itens "
                       "from vendascupom where id=:ip"),
        {{QStringLiteral("ip"), ip}});
    if (!cupom.isEmpty() && !cupom.field(QStringLiteral("chavevenda")).isNull())
        return cupom.field(QStringLiteral("chavevenda")).asString();
    if (!cupom.isEmpty() && !cupom.field(QStringLiteral("chavegravada")).isNull() &&
        cupom.field(QStringLiteral("itens")).asInteger() == 0)
        return cupom.field(QStringLiteral("chavegravada")).asString();
    // Made once: a key another screen of the workstation made meanwhile is kept.
    c.exec(QStringLiteral("insert into vendascupom (id, chavevenda) values (:ip, uuid()) "
                          "on duplicate key update chavegravada=null, "
                          "chavevenda=coalesce(chavevenda, values(chavevenda))"),
           {{QStringLiteral("ip"), ip}});
    return c.scalar(QStringLiteral("select chavevenda from vendascupom where id=:ip"), {{QStringLiteral("ip"), ip}})
        .toString();
}

int gravarVenda(Connection& c, const CabecalhoVenda& cabecalho, const QString& ip, const QString& filial,
                const QString& operador, const QString& nrDevolucao)
{
    CabecalhoVenda cab = cabecalho;
    if (cab.chaveVenda.isEmpty())
        cab.chaveVenda = chaveDaVenda(c, ip);
    bool confirmacaoEnviada = false;
    // In the caller's transaction: once; the caller repeats its whole work after a conflict.
    if (c.inTransaction())
        return gravarUmaVez(c, cab, ip, filial, operador, nrDevolucao, confirmacaoEnviada);
    // A sale is recorded once whatever happens, so it can be tried again as long as the cashier would
    // wait: many workstations on a cluster selling the same products collide often, and each try
    // waits a little longer (db::pausaAntesDeRepetir), a few seconds in all at most.
    db::Conflitos conflitos(30);
    int incertos = 0;
    for (;;) {
        try {
            return gravarUmaVez(c, cab, ip, filial, operador, nrDevolucao, confirmacaoEnviada);
        } catch (const DbError& e) {
            // Once a COMMIT of this sale went out, whatever failed since (that COMMIT refused by the
            // cluster's certification or answered with an error, its reply lost, a later try refused)
            // may have come after the sale was kept: its key settles it before anything is tried again
            // or shown, and a kept sale is simply its document.
            if (confirmacaoEnviada) {
                if (const int doc = documentoSeGravada(c, cab.chaveVenda))
                    return doc;
            }
            // A conflict was rolled back whole: nothing of it was kept. A lost connection may have
            // committed or not: the next try, on a new connection, asks the server by the key first.
            if (db::desfechoIncerto(e) && ++incertos <= 3)
                continue;
            if (!conflitos.tentarDeNovo(e))
                throw;
        }
    }
}

} // namespace pos
