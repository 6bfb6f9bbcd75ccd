#include "cash/FechamentoDiario.h"

#include "cash/DiaDaFilial.h"

#include "core/Sessao.h"

#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Retentativa.h"

#include <stdexcept>

namespace cash {

namespace fechamentodiario {

void situacoesClientes(Connection& c, const QString& filial)
{
    const DataSet cfg =
        c.select(QStringLiteral("select diasparamudarsituacao, situacaoautomatica, diasparamudarsituacaoinferior,"
                                " situacaoautomaticainferior from configfinanc where codigofilial = :f"),
                 {{QStringLiteral("f"), filial}});
    if (cfg.isEmpty())
        return;
    const qint64 dias = cfg.field(QStringLiteral("diasparamudarsituacao")).asInteger();
    const QString situacao = cfg.field(QStringLiteral("situacaoautomatica")).asString().trimmed();
    if (dias <= 0 || situacao.isEmpty())
        return;
    const qint64 diasInf = cfg.field(QStringLiteral("diasparamudarsituacaoinferior")).asInteger();
    const QString situacaoInf = cfg.field(QStringLiteral("situacaoautomaticainferior")).asString().trimmed();
    if (diasInf > 0) {
        const QVariant restr =
            c.scalar(QStringLiteral("select restritiva from situacaocli where descricao = :d limit 1"),
                     {{QStringLiteral("d"), situacaoInf}});
        c.exec(QStringLiteral(
                   "update clientes cl set cl.situacao = :s, cl.restritiva = :r"
                   " where cl.codigofilial = :f and cl.restritiva = 'N' and exists (select 1 from crmovclientes m"
                   " where m.codigo = cl.codigo and to_days(current_date) - to_days(m.vencimento) > 0"
                   " and to_days(current_date) - to_days(m.vencimento) <= :dias)"),
               {{QStringLiteral("s"), situacaoInf},
                {QStringLiteral("r"), restr.isValid() && !restr.isNull() ? restr.toString() : QStringLiteral("N")},
                {QStringLiteral("f"), filial},
                {QStringLiteral("dias"), diasInf}});
    }
    c.exec(
        QStringLiteral("update clientes cl set cl.situacao = :s, cl.restritiva = 'S'"
                       " where cl.codigofilial = :f and cl.restritiva = 'N' and exists (select 1 from crmovclientes m"
                       " where m.codigo = cl.codigo and to_days(current_date) - to_days(m.vencimento) >= :dias)"),
        {{QStringLiteral("s"), situacao}, {QStringLiteral("f"), filial}, {QStringLiteral("dias"), dias}});
}

void preVendas(Connection& c, const OpcoesFechamentoDiario& o, const QString& produtos)
{
    const QVariant abater =
        c.scalar(QStringLiteral("select abaterestoqueprevenda from configfinanc where codigofilial = :f"),
                 {{QStringLiteral("f"), o.filial}});
    if (abater.toString() == QLatin1String("S")) {
        c.exec(QStringLiteral("update vendaprevenda v, %1 p set p.qtdprevenda = p.qtdprevenda - v.quantidade"
                              " where v.id = :ip and to_days(current_date) - to_days(v.data) > 30"
                              " and p.codigo = v.codigo and p.codigofilial = :f")
                   .arg(produtos),
               {{QStringLiteral("ip"), o.ip}, {QStringLiteral("f"), o.filial}});
    }
    for (const char* t : {"contprevendas", "vendaprevenda", "caixaprevenda"})
        c.exec(QStringLiteral("delete from %1 where codigofilial = :f and to_days(current_date) - to_days(data) > 30")
                   .arg(QLatin1String(t)),
               {{QStringLiteral("f"), o.filial}});
}

} // namespace fechamentodiario

std::vector<CaixaAberto> caixasAbertos(Connection& conexao, const QString& filial)
{
    // Caught up with the cluster: a till another workstation has just opened is counted.
    const DataSet d =
        conexao.selectCaughtUp(QStringLiteral("select operador, max(EnderecoIP) ip, max(data) data from caixa"
                                              " where CodigoFilial = :f group by operador order by operador"),
                               {{QStringLiteral("f"), filial}});
    std::vector<CaixaAberto> out;
    for (int i = 0; i < d.recordCount(); ++i)
        out.push_back({d.field(i, QStringLiteral("operador")).asString(), d.field(i, QStringLiteral("ip")).asString(),
                       d.field(i, QStringLiteral("data")).asDate()});
    return out;
}

std::optional<QDate> diaAberto(Connection& conexao, const QString& filial)
{
    const DataSet d = conexao.select(QStringLiteral("select data from movimento where codigofilial = :f"
                                                    " and finalizado <> 'X' order by data desc limit 1"),
                                     {{QStringLiteral("f"), filial}});
    if (d.isEmpty())
        return std::nullopt;
    return d.field(QStringLiteral("data")).asDate();
}

bool avisarHorario(const QDate& dataencerr, const QDate& dataTrabalho, const QTime& agora)
{
    return dataencerr == dataTrabalho && agora < QTime(17, 30, 0);
}

TotaisPeriodo totaisDoDia(Connection& conexao, const QString& filial, const QDate& dia)
{
    FiltroPeriodo f;
    f.dataInicial = dia;
    f.dataFinal = dia;
    f.filial = filial;
    return somarPeriodo(conexao, f);
}

namespace {

ResultadoFechamentoDiario fecharDiaUmaVez(Connection& conexao, const OpcoesFechamentoDiario& o)
{
    using namespace fechamentodiario;
    const QString produtos = tabelaProdutosValida(o.tabelaProdutos);
    const Params f{{QStringLiteral("f"), o.filial}};

    // Read committed: the closing's searches lock only the rows of its branch they find (each through
    // an index that leads with the branch), never the gaps where other branches' sales are written.
    conexao.execRaw("SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
    Transaction tx(conexao);
    // The branch's day claim, which the till openings of the branch take too: while the closing's
    // transaction holds it no till opens, and a till opening in progress ends before the check below
    // reads the open registers.
    reivindicarDiaDaFilial(conexao, o.filial);
    // Read again inside the transaction, with a lock on the branch's day row, so two workstations
    // cannot run the closing together and no register opened meanwhile is missed.
    const DataSet dia =
        conexao.select(QStringLiteral("select finalizado from movimento where codigofilial = :f and data = :d"
                                      " for update"),
                       {{QStringLiteral("f"), o.filial}, {QStringLiteral("d"), o.dataencerr}});
    if (!dia.isEmpty() && dia.field(QStringLiteral("finalizado")).asString() == QLatin1String("X"))
        return ResultadoFechamentoDiario::JaFechado;
    if (!caixasAbertos(conexao, o.filial).empty())
        return ResultadoFechamentoDiario::CaixasAbertos;
    const TotaisPeriodo t = o.somarNoFechamento ? totaisDoDia(conexao, o.filial, o.dataencerr) : o.totais;

    conexao.exec(QStringLiteral("call FechamentoDiario(:f)"), f);

    conexao.exec(QStringLiteral("update %1 set descontopromocao = 0, validadepromoc = '1900-01-01', situacao = 'Normal'"
                                " where codigofilial = :f and situacao = 'Promoção' and validadepromoc <= :d")
                     .arg(produtos),
                 {{QStringLiteral("f"), o.filial}, {QStringLiteral("d"), o.dataencerr}});
    conexao.exec(
        QStringLiteral("update %1 set qtdprevenda = 0 where codigofilial = :f and qtdprevenda < 0").arg(produtos), f);
    if (!o.paf)
        preVendas(conexao, o, produtos);
    situacoesClientes(conexao, o.filial);

    // Work rows of the branch: those of concluded documents, and those a workstation without an open
    // till left before the day being closed. A sale, pre-sale, receipt or service order still being
    // entered today keeps its items and payment lines, whoever writes them while the closing runs: its
    // rows carry today's date (or none) and are never matched.
    const Params fd{{QStringLiteral("f"), o.filial}, {QStringLiteral("d"), o.dataencerr}};
    conexao.exec(QStringLiteral("delete v from vendas v where v.codigofilial = :f and ("
                                "(v.data < :d and not exists (select 1 from caixa x where x.EnderecoIP = v.id))"
                                " or exists (select 1 from contdocs d where d.documento = v.documento and d.ip = v.id"
                                " and v.documento <> 0 and d.concluido = 'S'))"),
                 fd);
    conexao.exec(QStringLiteral("delete p from caixas p where p.CodigoFilial = :f and ("
                                "(p.data < :d and not exists (select 1 from caixa x where x.EnderecoIP = p.EnderecoIP))"
                                " or exists (select 1 from contdocs d where d.documento = p.documento"
                                " and d.ip = p.EnderecoIP and p.documento <> 0 and d.concluido = 'S'))"),
                 fd);
    conexao.exec(QStringLiteral("delete from restricoes where codigofilial = :f"), f);

    acesso::RegistroAuditoria a;
    a.tabela = QStringLiteral("caixa");
    a.acao = QStringLiteral("Fechamento diário dos caixas");
    a.observacao = QStringLiteral("O usuário ") + o.operador + QStringLiteral(", encerrou o movimento. ");
    a.usuario = o.operador;
    a.codigofilial = o.filial;
    acesso::registrarAuditoria(conexao, a);

    // The day is marked closed last, after every other step succeeded.
    conexao.exec(QStringLiteral("update movimento set finalizado = 'X', credito = :cr, debito = :db, saldocaixa = :sc,"
                                " creditocr = :ccr, debitocr = :dcr, creditoch = :ch, creditoca = :ca"
                                " where data = :d and codigofilial = :f"),
                 {{QStringLiteral("cr"), QVariant::fromValue(t.creditos)},
                  {QStringLiteral("db"), QVariant::fromValue(t.Debitos)},
                  {QStringLiteral("sc"), QVariant::fromValue((t.creditos - t.Debitos + t.diferenca))},
                  {QStringLiteral("ccr"), QVariant::fromValue(t.creditoscr)},
                  {QStringLiteral("dcr"), QVariant::fromValue(t.Debitoscr)},
                  {QStringLiteral("ch"), QVariant::fromValue((t.Cheque + t.Chequepre))},
                  {QStringLiteral("ca"), QVariant::fromValue(t.cartao)},
                  {QStringLiteral("d"), o.dataencerr},
                  {QStringLiteral("f"), o.filial}});
    tx.commit();
    return ResultadoFechamentoDiario::Fechado;
}

} // namespace

ResultadoFechamentoDiario fecharDia(Connection& conexao, const OpcoesFechamentoDiario& o)
{
    // A conflict with another workstation (on a cluster, the closing refused at its commit by a write
    // of another node) rolled the whole closing back: it runs again from the claim on.
    return db::repetirSeConflito(conexao, [&] { return fecharDiaUmaVez(conexao, o); });
}

} // namespace cash
