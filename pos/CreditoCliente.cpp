/*
 * Gives the cheque and store-credit panels their customer data, decisions and message texts. A
 * clientes row is copied into a ClienteCredito, and the credit left is computed from that copy
 * without another query, so later changes to the row are not seen until it is read again. The
 * remaining functions stand alone. Nothing here writes to the database or shows a message; the
 * caller decides what a refusal leads to.
 */
#include "pos/CreditoCliente.h"

#include "core/ValidaCPFCNPJ.h"
#include "platform/db/Connection.h"

namespace pos {

std::optional<ClienteCredito> clienteDaLinha(const DataSet& d)
{
    if (d.isEmpty())
        return std::nullopt;
    // Both helpers read row 0, so they may only run after the empty check above.
    const auto t = [&](const char* n) { return d.field(0, QString::fromLatin1(n)).asString(); };
    const auto m = [&](const char* n) { return d.field(0, QString::fromLatin1(n)).asCurrency(); };
    ClienteCredito c;
    c.codigo = d.field(0, QStringLiteral("codigo")).asInteger();
    c.nome = t("nome");
    c.endereco = t("endereco");
    c.numero = t("numero");
    c.bairro = t("bairro");
    c.cidade = t("cidade");
    c.telefone = t("telefone");
    c.cpf = t("cpf");
    c.cnpj = t("cnpj");
    c.situacao = t("situacao");
    c.ativo = t("ativo");
    c.credito = m("credito");
    c.creditoprovisorio = m("creditoprovisorio");
    c.debito = m("debito");
    c.debitoch = m("debitoch");
    c.saldo = m("saldo");
    c.diasprimeirovencimento = int(d.field(0, QStringLiteral("diasprimeirovencimento")).asInteger());
    return c;
}

std::optional<ClienteCredito> clientePorNome(Connection& c, const QString& nome)
{
    // Two rows are enough to tell a unique name from a shared one. The caller gets the same empty
    // result for no match and for several.
    const DataSet d = c.select(QStringLiteral("select * from clientes where nome=:nome limit 2"),
                               {{QStringLiteral("nome"), nome}});
    if (d.recordCount() != 1)
        return std::nullopt;
    return clienteDaLinha(d);
}

Currency creditoDisponivel(const ClienteCredito& cli, bool abaterCheques)
{
    // Example: provisional 100, credit 500 and debt 250 leave 350; with cheque debt of 80
    // deducted, 270. The result can be negative.
    Currency c = cli.creditoprovisorio + cli.credito - cli.debito;
    if (abaterCheques)
        c -= cli.debitoch;
    return c;
}

// Here credito is the credit left, not the limit, and the excess is valor minus credito: 400
// against 350 shows 50. It makes sense only once the payment is known to exceed the credit.
QString mensagemCreditoInsuficiente(const QString& operador, const QString& nome, Currency credito, Currency valor,
                                    bool crediario)
{
    const QString linha(83, QLatin1Char('-'));
    const QChar cr = QLatin1Char('\r');
    return QStringLiteral("ATENÇÃO, CRÉDITO INSUFICIENTE !\r\rATENÇÃO ") + operador.toUpper() +
           QStringLiteral(", O CLIENTE '") + nome.toUpper() +
           (crediario ? QStringLiteral("' ULTRAPASSOU O LIMITE DE CRÉDITO, POR ISSO, NÃO É MAIS POSSÍVEL FAZER COMPRAS !")
                      : QStringLiteral("' ULTRAPASSOU O LIMITE DE CRÉDITO. COMPRAS RESTRITAS !")) +
           cr + cr + linha + cr +
           (crediario ? QStringLiteral("Saldo Disponível  :  R$") : QStringLiteral("Saldo disponível  :  R$")) +
           credito.format(u"#,###.00") + cr + QStringLiteral("Valor ultrapassado:  R$") +
           (valor - credito).format(u"#,###.00") + cr + cr + linha + cr + cr + cr;
}

std::optional<bool> situacaoRestritiva(Connection& c, const QString& situacao)
{
    const DataSet d = c.select(QStringLiteral("select restritiva from situacaocli where descricao=:d limit 1"),
                               {{QStringLiteral("d"), situacao}});
    // Callers must keep the three answers apart: testing the optional itself only tells whether
    // the situation is registered, not whether it is restrictive.
    if (d.isEmpty())
        return std::nullopt;
    return d.field(0, QStringLiteral("restritiva")).asString() == QLatin1String("S");
}

bool temDependentes(Connection& c, qint64 codigo)
{
    // Only existence matters, so one constant from one row is enough.
    return !c.select(QStringLiteral("select 1 from dependentes where codigocliente=:c limit 1"),
                     {{QStringLiteral("c"), codigo}})
                .isEmpty();
}

QDate primeiroVencimento(QDate dataTrabalho, bool diasCorridos, int diasCliente)
{
    // The two rules differ by month length: from 31 January 2027 one month gives 28 February and
    // 30 days give 2 March. With 5 customer days these become 5 and 7 March.
    QDate d = diasCorridos ? dataTrabalho.addDays(30) : dataTrabalho.addMonths(1);
    if (diasCliente > 0)
        d = d.addDays(diasCliente);
    return d;
}

QString mensagemVencimentoExcedido(const QString& operador, int diasPermitidos)
{
    return QStringLiteral("Atenção") + operador + QStringLiteral(", 1º vencimento excedeu o permitido !\r") +
           QStringLiteral("Quantidade de dias permitido é de: ") + QString::number(diasPermitidos) +
           QStringLiteral(" dias.");
}

bool documentoChequeValido(const QString& texto, QString* mensagem)
{
    // Cleared first so that a text from an earlier check does not survive; the pointer may be
    // null.
    if (mensagem)
        mensagem->clear();
    // The length is that of the text as given, without trimming or removing punctuation, so
    // callers pass bare digits.
    if (texto.size() == 11) {
        if (ValidaCPF(texto))
            return true;
        if (mensagem)
            *mensagem = QStringLiteral("CPF Errado!");
        return false;
    }
    if (texto.size() == 14) {
        if (ValidaCNPJ(texto))
            return true;
        if (mensagem)
            *mensagem = QStringLiteral("CNPJ Errado !");
        return false;
    }
    // Refused with the message left empty, so callers must go by the return value and not by the
    // message.
    return false;
}

} // namespace pos
