/*
 * Checks, before any boleto is numbered, that a branch has what its slips need, and gathers what
 * is missing into one operator message. verificarBoletos goes from the branch's row to the
 * registered account and then, for laser printing, to the slip data; it stops at a stage whose
 * result the next one needs. It only reads the branch and account and fills a result, so callers
 * test ok() before using the account or numbering.
 */
#include "banking/PendenciasBoleto.h"

#include "banking/LoteBoleto.h"

namespace banking {

namespace {

const QString paginaFilial = QStringLiteral("\"1 - Arquivos\" > \"9 - Configurações\" > \"Filiais\", a filial, página "
                                            "\"Cobrança e Contas de Despesas\" (departamento financeiro)");

} // namespace

QString PendenciasBoleto::mensagem() const
{
    // The heading is added even when the list is empty, so this text makes sense only after ok()
    // has returned false.
    QString m = QStringLiteral("Os boletos não foram numerados nem impressos. Falta:");
    for (const QString& i : itens)
        m += QStringLiteral("\r- ") + i;
    return m;
}

PendenciasBoleto verificarBoletos(Connection& c, const QString& filial, bool laser, const QDate& vencimento)
{
    PendenciasBoleto p;
    const DataSet f =
        c.select(QStringLiteral("select conta, bancoconta, contadespesa, subconta from filiais where codigofilial = :f"),
                 {{QStringLiteral("f"), filial}});
    auto campo = [&](const char* nome) {
        // A branch that is not found yields empty fields, so it is reported like a branch with no
        // collection account.
        return f.isEmpty() ? QString() : f.field(0, QLatin1String(nome)).asString().trimmed();
    };
    const QString conta = campo("conta");
    if (conta.isEmpty()) {
        p.itens << QStringLiteral("a conta corrente de cobrança da filial %1: %2, \"Conta Corrente:\" (a conta "
                                  "cadastrada em \"1 - Arquivos\" > \"6 - Contas Bancárias\").")
                       .arg(filial, paginaFilial);
        // The expense pair is asked for only along with a missing account, as it matters for
        // saving the branch; an account already chosen is not held back by it.
        if (campo("contadespesa").isEmpty() || campo("subconta").isEmpty())
            p.itens << QStringLiteral(
                "na mesma página, a conta e a sub-conta de despesas para o débito da tarifa da "
                "cobrança (a filial não é gravada com a conta corrente sem elas); as contas de "
                "despesas são cadastradas em \"1 - Arquivos\" > \"8 - Despesas\" > \"1 - Plano de "
                "contas\".");
        return p;
    }
    // Reading row 0 directly is fine here: a non-empty conta proves that the branch row exists.
    const int banco = int(f.field(0, QStringLiteral("bancoconta")).asInteger());
    p.conta = contaPorNumero(c, banco, conta);
    if (!p.conta) {
        p.itens << QStringLiteral("a conta corrente %1, escolhida na filial %2, em \"1 - Arquivos\" > \"6 - Contas "
                                  "Bancárias\".")
                       .arg(nomeConta(banco, conta), filial);
        return p;
    }
    if (!laser)
        return p;
    // A batch with no slips is filled from the account alone and asked what it lacks. p.conta
    // stays set even when it reports something, so a filled account does not mean that printing
    // may go on.
    LoteBoletos cabecalho;
    cabecalho.preencherDaConta(*p.conta, QString(), QString(), QString());
    for (const QString& r : cabecalho.pendenciasCedente(vencimento))
        p.itens
            << QStringLiteral("na conta %1 (\"1 - Arquivos\" > \"6 - Contas Bancárias\", \"Alterar\"): ")
                       .arg(nomeConta(p.conta->codigobanco, conta)) +
                   r;
    return p;
}

} // namespace banking
