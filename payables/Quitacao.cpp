/*
 * Checks and carries out the payment, reversal and cancellation of contaspagar rows that a
 * workstation has marked, found by marcado = 'X' and its ip. The checks only read; the two runs
 * call a stored procedure inside a transaction and turn its first row into a ResultadoRun.
 * Business refusals come back as values, while a missing result row is thrown as DbError. The run
 * functions do not call the checks on marks, panel or manager's release, so a caller makes those
 * first.
 */
#include "payables/Quitacao.h"

#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace payables {

namespace {

// Takes only the first row of the first result set. No row is an error and not a blank
// ResultadoRun, because an empty recusa means success to feito().
ResultadoRun lerResultado(const std::vector<DataSet>& r)
{
    ResultadoRun out;
    if (r.empty() || r.front().recordCount() == 0)
        throw DbError(0, QStringLiteral("A rotina de quitação não devolveu resultado."));
    const DataSet& d = r.front();
    out.recusa = d.field(0, QStringLiteral("recusa")).asString();
    out.n = int(d.field(0, QStringLiteral("n")).asInteger());
    out.total = d.field(0, QStringLiteral("total")).asCurrency();
    out.interpolador = d.field(0, QStringLiteral("interpolador")).asString();
    return out;
}

} // namespace

// Codes and labels are filled separately: a code with no matching row in despesas or despesasub
// keeps its value and leaves its label empty. conferirPainel tests codes, not labels.
ContaJuros contaJuros(Connection& c, const QString& filial)
{
    ContaJuros j;
    const DataSet cf = c.select(QStringLiteral("select conta, subconta from configfinanc where codigofilial = :f"),
                                {{QStringLiteral("f"), filial}});
    if (cf.recordCount() == 0)
        return j;
    j.conta = cf.field(0, QStringLiteral("conta")).asString().trimmed();
    j.subconta = cf.field(0, QStringLiteral("subconta")).asString().trimmed();
    if (j.conta.isEmpty())
        return j;
    const DataSet d =
        c.select(QStringLiteral("select conta, descricao from despesas where conta = :c and codigofilial = :f"),
                 {{QStringLiteral("c"), j.conta}, {QStringLiteral("f"), filial}});
    if (d.recordCount() > 0)
        j.rotuloConta = QStringLiteral("Conta : ") + d.field(0, QStringLiteral("conta")).asString() +
                        QStringLiteral(" - ") + d.field(0, QStringLiteral("descricao")).asString();
    const DataSet sub =
        c.select(QStringLiteral("select idsubconta, descricao from despesasub where idconta = :c and"
                                " idsubconta = :s and codigofilial = :f"),
                 {{QStringLiteral("c"), j.conta}, {QStringLiteral("s"), j.subconta}, {QStringLiteral("f"), filial}});
    if (sub.recordCount() > 0)
        j.rotuloSubconta = QStringLiteral("Sub-Conta: ") + sub.field(0, QStringLiteral("idsubconta")).asString() +
                           QStringLiteral(" - ") + sub.field(0, QStringLiteral("descricao")).asString();
    return j;
}

// Both rules come from one query. With 3 rows marked and 1 of them paid, n is 3 and pagas is 1: a
// payment is refused because 1 > 0, a reversal because 1 < 3. Cancelled rows count in neither
// number.
std::optional<QString> conferirMarcas(Connection& c, const QString& estacao, bool pagamento)
{
    // The comparison yields 1 or 0, so its sum counts the paid rows; over no rows the sum is null,
    // which ifnull turns into 0.
    const DataSet d =
        c.select(QStringLiteral("select count(*) as n, ifnull(sum(quitado = 'S'), 0) as pagas from contaspagar"
                                " where marcado = 'X' and ip = :ip and cancelado = 'N'"),
                 {{QStringLiteral("ip"), estacao}});
    const qint64 n = d.field(0, QStringLiteral("n")).asInteger();
    const qint64 pagas = d.field(0, QStringLiteral("pagas")).asInteger();
    if (pagamento && pagas > 0)
        return QStringLiteral("Documento já foi quitado, verifique! ");
    if (!pagamento && pagas < n)
        return QStringLiteral("Existem documentos não quitados marcados, verifique! ");
    // With nothing marked both counts are 0, so neither test above fires and the empty case is
    // caught here.
    if (n == 0)
        return pagamento ? QStringLiteral("Marque um documento ! ") : QStringLiteral("Marque um documento! ");
    return std::nullopt;
}

std::optional<RecusaPainel> conferirPainel(Connection& c, const PedidoQuitacao& p)
{
    if (!p.juros.isZero() && (p.contaJuros.trimmed().isEmpty() || p.subcontaJuros.trimmed().isEmpty()))
        return RecusaPainel{QStringLiteral("Defina conta e sub-conta nas configurações financeira - contas a pagar "
                                           "para lançar juros.")};
    const QString cheque = p.cheque.trimmed();
    const QString conta = p.contaBanco.trimmed();
    if (conta.isEmpty() && !cheque.isEmpty())
        return RecusaPainel{QStringLiteral("Favor preencher a conta corrente para o cheque emitido.")};
    // Eighteen digits at most keeps the number inside 64 bits: 999999999999999999 is below the
    // limit of about 9.22e18, so toLongLong in quitarMarcadas cannot overflow on a cheque that
    // passed here.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,18}$"));
    if (!cheque.isEmpty() && !numero.match(cheque).hasMatch())
        return RecusaPainel{QStringLiteral("Numero do cheque inválido, informe somente caracteres numéricos."), true};
    if (!conta.isEmpty() &&
        c.scalar(QStringLiteral("select count(*) from contasbanco where conta = :c"), {{QStringLiteral("c"), conta}})
                .toLongLong() == 0)
        return RecusaPainel{QStringLiteral("Conta não encontrada !"), false, true};
    return std::nullopt;
}

std::optional<QString> conferirContasDespesa(Connection& c, const QString& estacao, const PedidoQuitacao& p)
{
    if (!p.lancarNoCaixa || !p.contaBanco.trimmed().isEmpty())
        return std::nullopt;
    // Null, empty and blank accounts are treated alike through trim and ifnull. Ordering by due
    // date and then Codigo makes the choice of the named document repeatable.
    const DataSet d = c.select(QStringLiteral("select documento, empresa from contaspagar where marcado = 'X' and"
                                              " ip = :ip and cancelado = 'N' and quitado <> 'S' and"
                                              " trim(ifnull(conta, '')) = '' order by vencimento, Codigo limit 1"),
                               {{QStringLiteral("ip"), estacao}});
    if (d.recordCount() == 0)
        return std::nullopt;
    QString texto = QStringLiteral("O documento ") + d.field(0, QStringLiteral("documento")).asString().trimmed() +
                    QStringLiteral(" (") + d.field(0, QStringLiteral("empresa")).asString().trimmed() +
                    QStringLiteral(") não tem conta de despesa, e sem ela o pagamento não é lançado no caixa.\r\r"
                                   "Cadastre o plano de contas em 1 - Arquivos > 8 - Despesas > 1 - Plano de contas "
                                   "e informe a conta no documento (Alterar), ou escolha \"Lançar no caixa: Não\".");
    // Where the account box is greyed, the way to it goes through the switch that enables it.
    if (!p.escolheContaDespesa)
        texto += QStringLiteral("\r\rO campo \"Conta:\" do documento só fica habilitado com o parâmetro \"Escolher "
                                "conta de despesa na inclusão do contas à pagar\" em S: 1 - Arquivos > 9 - "
                                "Configurações > Configurações financeira e parâmetros, aba \"Contas a pagar\" (ou "
                                "o botão \"Configurações\" de Alterar).");
    return texto;
}

ResultadoRun quitarMarcadas(Connection& c, const Sessao& s, const PedidoQuitacao& p)
{
    ResultadoRun r;
    db::emTransacao(c, [&] {
        // The expense account check runs in the same transaction as the payment, and returning
        // from the lambda skips the procedure altogether. The refusal is set on a fresh
        // ResultadoRun, so it carries no count or total.
        if (const auto recusa = conferirContasDespesa(c, s.estacao, p)) {
            r = ResultadoRun{};
            r.recusa = *recusa;
            return;
        }
        // A blank cheque is sent as 0 and the till choice as S or N. Interest is bound as text
        // with four decimals, so no floating-point value is involved in the binding.
        r = lerResultado(c.call(
            QStringLiteral("CALL payables_pay_marked(:ip, :op, :g, :f, :fl, :d, :cb, :ch, :sg, :j, :cj, :scj)"),
            {{QStringLiteral("ip"), s.estacao},
             {QStringLiteral("op"), s.operador},
             {QStringLiteral("g"), s.grupo},
             {QStringLiteral("f"), s.filial},
             {QStringLiteral("fl"), p.filialLista},
             {QStringLiteral("d"), s.data},
             {QStringLiteral("cb"), p.contaBanco.trimmed()},
             {QStringLiteral("ch"), p.cheque.trimmed().isEmpty() ? qlonglong(0) : p.cheque.trimmed().toLongLong()},
             {QStringLiteral("sg"), p.lancarNoCaixa ? QStringLiteral("S") : QStringLiteral("N")},
             {QStringLiteral("j"), p.juros.toString(4)},
             {QStringLiteral("cj"), p.contaJuros.trimmed()},
             {QStringLiteral("scj"), p.subcontaJuros.trimmed()}}));
    });
    return r;
}

// A paid row with no payment date needs the release too: a plain dataPagamento <> :d would be null
// for it and leave it out of the count. With a working date of 10 May, one marked row paid on 9
// May is enough for true.
bool estornoPrecisaGerente(Connection& c, const Sessao& s)
{
    return c.scalar(QStringLiteral("select count(*) from contaspagar where marcado = 'X' and ip = :ip and"
                                   " cancelado = 'N' and quitado = 'S' and"
                                   " (dataPagamento is null or dataPagamento <> :d)"),
                    {{QStringLiteral("ip"), s.estacao}, {QStringLiteral("d"), s.data}})
               .toLongLong() > 0;
}

// Does not ask estornoPrecisaGerente itself; that answer has to be obtained before the call. A
// reply without a row throws inside the transaction, through lerResultado.
ResultadoRun estornarMarcadas(Connection& c, const Sessao& s, const QString& filialLista, bool caixaAberto)
{
    ResultadoRun r;
    db::emTransacao(c, [&] {
        r = lerResultado(c.call(QStringLiteral("CALL payables_reverse_marked(:ip, :op, :g, :f, :fl, :d, :cx)"),
                                {{QStringLiteral("ip"), s.estacao},
                                 {QStringLiteral("op"), s.operador},
                                 {QStringLiteral("g"), s.grupo},
                                 {QStringLiteral("f"), s.filial},
                                 {QStringLiteral("fl"), filialLista},
                                 {QStringLiteral("d"), s.data},
                                 {QStringLiteral("cx"), caixaAberto ? QStringLiteral("S") : QStringLiteral("N")}}));
    });
    return r;
}

// Each refusal leaves the lambda before anything is written. The mark is tested by the update, not
// by the first select, which serves the more specific messages and the audit values.
QString cancelarConta(Connection& c, const Sessao& s, qint64 codigo)
{
    QString recusa;
    db::emTransacao(c, [&] {
        recusa.clear();
        // The for update lock lasts to the end of the transaction, so another session cannot pay
        // the payable between the quitado test and the update.
        const DataSet d =
            c.select(QStringLiteral("select documento, empresa, vencimento, historico, quitado, cancelado,"
                                    " marcado, ip from contaspagar where Codigo = :c for update"),
                     {{QStringLiteral("c"), codigo}});
        if (d.recordCount() == 0) {
            recusa = QStringLiteral("Documento não encontrado! Atualize a lista.");
            return;
        }
        if (d.field(0, QStringLiteral("quitado")).asString() == QLatin1String("S")) {
            recusa =
                QStringLiteral("Documento quitado não pode ser cancelado. Estorne o pagamento antes de cancelar! ");
            return;
        }
        // The row count is the verdict: the conditions on workstation, mark, payment and
        // cancellation must hold together, and 0 means at least one failed. dataPagamento takes
        // the database server's date, not s.data.
        const qint64 n = c.exec(QStringLiteral("update contaspagar set cancelado = 'S', dataPagamento = current_date"
                                               " where Codigo = :c and ip = :ip and marcado = 'X' and quitado <> 'S'"
                                               " and cancelado = 'N'"),
                                {{QStringLiteral("c"), codigo}, {QStringLiteral("ip"), s.estacao}});
        if (n == 0) {
            recusa = QStringLiteral("Documento não foi cancelado: ele não está marcado nesta estação ou já foi "
                                    "cancelado. Atualize a lista.");
            return;
        }
        const QString documento = d.field(0, QStringLiteral("documento")).asString();
        acesso::RegistroAuditoria reg;
        reg.tabela = QStringLiteral("Contas a pagar");
        reg.acao = QStringLiteral("cancelamento de documento");
        // Only the first six characters are read as a number: "123456-7" gives 123456, while
        // "12/3" gives 0 because toLongLong rejects text that is not wholly numeric.
        reg.documento = documento.left(6).toLongLong();
        reg.local = d.field(0, QStringLiteral("empresa")).asString() + QStringLiteral(" vencendo em ") +
                    d.field(0, QStringLiteral("vencimento")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        reg.observacao = d.field(0, QStringLiteral("historico")).asString();
        // Written in the same transaction as the update, so an exception here undoes the
        // cancellation with it.
        acesso::registrarAuditoria(c, s, reg);
    });
    return recusa;
}

} // namespace payables
