/*
 * Opens an operator's register for the day by writing rows to the table caixa, and reads, corrects
 * and audits those rows. abrirCaixa runs the opening in a transaction that is repeated on
 * conflict; inside it the claims come first, then the refusals, then the inserts. A float and a
 * supply are both written as 'Saldo inicial' and differ only in tipopagamento, 'SI' or 'SU', so
 * the reads and corrections that concern one of them filter on it. Auditing is a separate call,
 * which the opening does not make. The fiscal printer is reached through a replaceable set of
 * operations, apart from the database work.
 */
#include "cash/AberturaCaixa.h"

#include "cash/DiaDaFilial.h"

#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/Globals.h"
#include "core/ValorPorExtenso.h"
#include "core/access/Access.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/db/Connection.h"
#include "platform/db/Reivindicacao.h"
#include "platform/db/Retentativa.h"

namespace cash {

// Only the first character after trimming counts: " 2 " gives '2'. A blank model gives '0', the
// value temImpressoraFiscal takes as no fiscal printer.
QChar modeloEcfCaixa(const LinhaParametros& ecf)
{
    const QString modelo = ecf.texto(QStringLiteral("modelo")).trimmed();
    return modelo.isEmpty() ? QLatin1Char('0') : modelo.at(0);
}

bool temImpressoraFiscal(const LinhaParametros& ecf)
{
    return modeloEcfCaixa(ecf) != QLatin1Char('0');
}

// Each operation asks fiscal::servicos() for the printer when it runs, not when the set is built.
// Only the day opening hands its outcome back; the drawer and the report just show theirs.
OperacoesEcfCaixa operacoesEcfPadrao()
{
    OperacoesEcfCaixa ops;
    ops.aberturaDia = [](Currency valor) {
        const fiscal::Retorno r = AberturaDiaECF(fiscal::servicos().impressora(), valor);
        fiscal::servicos().mostrarRetorno(r);
        return r.ok;
    };
    ops.abrirGaveta = [] { fiscal::servicos().mostrarRetorno(AbrirGavetaECF(fiscal::servicos().impressora())); };
    ops.relatorioGerencial = [](const QStringList& textos) {
        fiscal::servicos().mostrarRetorno(RelatorioGerencialECF(fiscal::servicos().impressora(), textos));
    };
    return ops;
}

// Built on the first call and returned by reference, so an operation replaced through it stays
// replaced for the rest of the process.
OperacoesEcfCaixa& operacoesEcf()
{
    static OperacoesEcfCaixa ops = operacoesEcfPadrao();
    return ops;
}

// Any row of the operator in the branch counts, whatever its type or date, so a supply alone
// already makes the register open. The float path of the opening is narrower and looks for 'SI'
// rows only.
bool caixaAberto(Connection& c, const QString& operador, const QString& filial)
{
    return c.scalar(QStringLiteral("select count(1) from caixa where operador=:op and CodigoFilial=:f"),
                    {{QStringLiteral("op"), operador}, {QStringLiteral("f"), filial}})
               .toLongLong() > 0;
}

// Empty means no float was written, which is not the same as a float of zero. With several rows
// the lowest id wins.
std::optional<Currency> saldoInicialDoOperador(Connection& c, const QString& operador, const QString& filial)
{
    DataSet ds = c.select(QStringLiteral("select valor from caixa where CodigoFilial=:f and operador=:op and "
                                         "tipopagamento='SI' and dpfinanceiro='Saldo inicial' order by id limit 1"),
                          {{QStringLiteral("f"), filial}, {QStringLiteral("op"), operador}});
    if (ds.isEmpty())
        return std::nullopt;
    return ds.field(QStringLiteral("valor")).asCurrency();
}

// No filter on branch, operator or tipopagamento: a supply of the same amount counts too, since it
// also carries 'Saldo inicial'. The day is the database server's.
bool floatRepetidoHoje(Connection& c, Currency valor)
{
    // Caught up with the cluster: a float another workstation has just written is seen.
    return c.scalarCaughtUp(
                QStringLiteral("select count(1) from caixa where dpfinanceiro='Saldo inicial' and valor=:v and "
                               "data=current_date"),
                {{QStringLiteral("v"), QVariant::fromValue(valor)}})
               .toLongLong() > 0;
}

namespace abertura_sql {

Params valoresLinha(const Sessao& s, const QString& versao, const QString& tipo, Currency valor)
{
    return {
        {QStringLiteral("v"), QVariant::fromValue(valor)}, {QStringLiteral("f"), s.filial}, {QStringLiteral("op"), s.operador},
        {QStringLiteral("ip"), s.estacao},        {QStringLiteral("tp"), tipo},    {QStringLiteral("versao"), versao}};
}

// The two inserts that use this list give their values by position, so a column added or moved
// here must change in both, and its placeholder in valoresLinha.
const QString colunasLinha = QStringLiteral(
    "(valor, CodigoFilial, operador, EnderecoIP, dpfinanceiro, data, tipopagamento, horaabertura, versao)");

} // namespace abertura_sql

namespace {

// Commits only on the two paths that return Aberto. Every refusal returns before the first insert
// into caixa, with the transaction left uncommitted.
ResultadoAbertura abrirNaTransacao(Connection& c, Transaction& t, const Sessao& s, const QString& versao,
                                   Currency valor, bool suprimento, bool valorPreDefinido)
{
    using namespace abertura_sql;
    // The branch's day first (the closing takes it too), then the amount's: a preset float is refused
    // when any register of any branch wrote the same "Saldo inicial" amount today, so every opening
    // that writes an amount takes the claim of that amount, whatever its branch.
    reivindicarDiaDaFilial(c, s.filial);
    // Two branches hold different day claims. Without a claim on the amount itself, both could
    // count zero equal floats and then both write one.
    db::reivindicar(c, QStringLiteral("saldoinicial.") + valor.toSql(),
                    QStringLiteral("Outro caixa está iniciando o movimento. Tente novamente !"));
    if (diaEncerradoHoje(c, s.filial))
        return ResultadoAbertura::DiaEncerrado;
    // An amount that was not preset may repeat; only a preset one is checked.
    if (valorPreDefinido && floatRepetidoHoje(c, valor))
        return ResultadoAbertura::FloatRepetido;
    // Every opening of the branch holds the branch's day claim from here to its end, so what is read
    // below cannot change before this opening commits: the holders are ordered on the claim's row lock,
    // on one server and on every node of a cluster alike (two openings that wrote the row on two nodes
    // at the same moment: the later is refused and tried again, then finds the first one's lines). A
    // row lock of a read (FOR UPDATE) would hold on one node only.
    if (suprimento) {
        // The 'Diferenca' row marks that the inventory call was already made for this operator.
        // Supplies of 50 and then 30 on a new register leave two 'SU' rows, but one 'Diferenca'
        // row and one call.
        const bool temDiferenca =
            c.select(QStringLiteral("select id from caixa where operador=:op and CodigoFilial=:f and "
                                    "dpfinanceiro='Diferenca'"),
                     {{QStringLiteral("op"), s.operador}, {QStringLiteral("f"), s.filial}})
                .recordCount() > 0;
        lancarSuprimento(c, s, versao, valor);
        if (!temDiferenca) {
            c.call(QStringLiteral("CALL criarinventario(:f, :op)"),
                   {{QStringLiteral("f"), s.filial}, {QStringLiteral("op"), s.operador}});
            c.exec(QStringLiteral("insert into caixa (valor, CodigoFilial, operador, EnderecoIP, dpfinanceiro, data) "
                                  "values ('00', :f, :op, :ip, 'Diferenca', current_date)"),
                   {{QStringLiteral("f"), s.filial},
                    {QStringLiteral("op"), s.operador},
                    {QStringLiteral("ip"), s.estacao}});
        }
        t.commit();
        return ResultadoAbertura::Aberto;
    }
    // Two workstations opening the same register at once write one float: the day claim orders them.
    const qint64 floats =
        c.select(QStringLiteral("select id from caixa where operador=:op and CodigoFilial=:f and tipopagamento='SI'"),
                 {{QStringLiteral("op"), s.operador}, {QStringLiteral("f"), s.filial}})
            .recordCount();
    // Supplies do not block the float: an operator with only 'SU' rows passes here.
    if (floats > 0)
        return ResultadoAbertura::JaAberto;
    c.exec(QStringLiteral("insert into caixa ") + colunasLinha +
               QStringLiteral(" values (:v, :f, :op, :ip, 'Saldo inicial', current_date, :tp, current_time, :versao)"),
           valoresLinha(s, versao, QStringLiteral("SI"), valor));
    c.call(QStringLiteral("CALL criarinventario(:f, :op)"),
           {{QStringLiteral("f"), s.filial}, {QStringLiteral("op"), s.operador}});
    c.exec(QStringLiteral("insert into caixa (valor, CodigoFilial, operador, EnderecoIP, dpfinanceiro, data) "
                          "values ('00', :f, :op, :ip, 'Diferenca', current_date)"),
           {{QStringLiteral("f"), s.filial}, {QStringLiteral("op"), s.operador}, {QStringLiteral("ip"), s.estacao}});
    t.commit();
    return ResultadoAbertura::Aberto;
}

} // namespace

// Each attempt builds its own Transaction and goes through claims and checks again, so a retry
// decides on fresh reads. The lambda may run more than once: keep printing, the drawer and
// messages out of it.
ResultadoAbertura abrirCaixa(Connection& c, const Sessao& s, const QString& versao, Currency valor, bool suprimento,
                             bool valorPreDefinido)
{
    return db::repetirSeConflito(c, [&] {
        Transaction t(c);
        return abrirNaTransacao(c, t, s, versao, valor, suprimento, valorPreDefinido);
    });
}

// Opens no transaction and takes no claim itself; abrirNaTransacao calls it with both already in
// place.
void lancarSuprimento(Connection& c, const Sessao& s, const QString& versao, Currency valor)
{
    using namespace abertura_sql;
    c.exec(QStringLiteral("insert into caixa ") + colunasLinha +
               QStringLiteral(" values (:v, :f, :op, :ip, 'Saldo inicial', current_date, :tp, current_time, :versao)"),
           valoresLinha(s, versao, QStringLiteral("SU"), valor));
}

// Touches only the 'SI' rows, so supplies keep their amounts. The new amount is not compared with
// other floats of the day.
qint64 alterarSaldoInicial(Connection& c, const Sessao& s, Currency valor)
{
    return c.exec(QStringLiteral("update caixa set valor=:v where operador=:op and tipopagamento='SI' and "
                                 "CodigoFilial=:f"),
                  {{QStringLiteral("v"), QVariant::fromValue(valor)},
                   {QStringLiteral("op"), s.operador},
                   {QStringLiteral("f"), s.filial}});
}

DataSet suprimentosDoOperador(Connection& c, const QString& operador, const QString& filial)
{
    return c.select(QStringLiteral("select tipopagamento, valor, horaabertura from caixa where operador=:op and "
                                   "CodigoFilial=:f and tipopagamento='SU' order by id"),
                    {{QStringLiteral("op"), operador}, {QStringLiteral("f"), filial}});
}

// The supply is found by its opening time, as listed by suprimentosDoOperador. The 'SU' condition
// must stay: the float row has a horaabertura too and could match.
qint64 excluirSuprimento(Connection& c, const Sessao& s, const QString& horaabertura)
{
    return c.exec(
        QStringLiteral("delete from caixa where horaabertura=:h and operador=:op and CodigoFilial=:f and "
                       "tipopagamento='SU'"),
        {{QStringLiteral("h"), horaabertura}, {QStringLiteral("op"), s.operador}, {QStringLiteral("f"), s.filial}});
}

void auditarAbertura(Connection& c, const QString& operador)
{
    acesso::RegistroAuditoria r;
    r.tabela = QStringLiteral("caixa");
    r.acao = QStringLiteral("abertura de caixa");
    r.observacao = operador + QStringLiteral(" abriu o caixa ");
    acesso::registrarAuditoria(c, r);
}

void auditarAlteracaoSaldo(Connection& c, const QString& operador, const QString& liberadoPor, Currency anterior,
                           const QString& novoDigitado)
{
    acesso::RegistroAuditoria r;
    r.tabela = QStringLiteral("Saldo");
    r.acao =
        QStringLiteral("Alt.saldo. Anterior R$: ") + anterior.toString(2) + QStringLiteral(" Novo R$: ") + novoDigitado;
    // The record goes under whoever released the change, with the operator as requester. If BIA
    // releases for ANA, usuario is BIA and usuariosolicitante ANA; with no release both are ANA.
    r.usuario = liberadoPor.isEmpty() ? operador : liberadoPor;
    r.usuariosolicitante = operador;
    acesso::registrarAuditoria(c, r);
}

// The amount in words comes ready from the caller, who must derive it from the same valor; nothing
// here compares the two.
QString perguntaValorInicial(Currency valor, const QString& porExtenso)
{
    return QStringLiteral("Confirma realmente o valor inicial de '") + valor.format(u"#,#00.00") +
           QStringLiteral("' ") + porExtenso;
}

} // namespace cash
