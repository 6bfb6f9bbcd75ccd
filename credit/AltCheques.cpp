/*
 * Lists and edits the payment lines a workstation still has pending in caixas. When the first
 * instalment changes, sugestaoPrimeira proposes its value, redistribuir works out the others in
 * memory and aplicarRedistribuicao writes them. That last step never writes the first instalment,
 * which has to be saved through alterarParcela. The updates repeat the station and the payment
 * type in their where clause, so a key from another station or of another type matches nothing.
 */
#include "credit/AltCheques.h"

#include "platform/db/Connection.h"

#include <QVariant>

namespace credito::altcheques {

namespace {

// The same pair of types is written out in the SQL of listar, alterarParcela and
// aplicarRedistribuicao; a new type has to be added there as well.
bool ehParcela(const QString& tipo)
{
    return tipo == QLatin1String("CR") || tipo == QLatin1String("RN");
}

Currency inteiro(Currency v)
{
    return v.truncated(0);
}

} // namespace

DataSet listar(Connection& c, const QString& estacao)
{
    return c.select(QStringLiteral("select * from caixas where EnderecoIP=:ip and tipopagamento in ('CH','CR','RN') "
                                   "order by vencimento, cheque, inc"),
                    {{QStringLiteral("ip"), estacao}});
}

Currency soma(const DataSet& linhas)
{
    Currency s;
    for (int i = 0; i < linhas.recordCount(); ++i)
        s += linhas.field(i, QStringLiteral("valor")).asCurrency();
    return s;
}

int contarParcelas(const DataSet& linhas)
{
    int n = 0;
    for (int i = 0; i < linhas.recordCount(); ++i)
        if (ehParcela(linhas.field(i, QStringLiteral("tipopagamento")).asString()))
            ++n;
    return n;
}

Currency sugestaoPrimeira(Currency total, int linhas, Currency valorLinha)
{
    // At least 1, or the modulo below would divide by zero.
    const std::int64_t n = std::max(1, linhas);
    // Both raw values have the same scale, so their quotient is the number of whole reais.
    const std::int64_t reais = inteiro(total).raw() / Currency::fromUnits(1).raw();
    return Currency::fromUnits(reais % n) + inteiro(valorLinha) + (total - inteiro(total));
}

std::optional<Redistribuicao> redistribuir(Currency total, Currency primeira, int parcelas)
{
    // With a single instalment there is no other to take the rest, and the division below would be
    // by zero.
    if (parcelas < 2)
        return std::nullopt;
    Redistribuicao r;
    r.cada = ((total - primeira) / std::int64_t(parcelas - 1)).rounded(2);
    // For 100.00 with a first of 30.00 and 4 instalments, each gets 23.33 and 0.01 is left. The
    // remainder is negative when `cada` was rounded up: 230.00 gives 66.67 each and -0.01.
    r.sobra = total - (r.cada * std::int64_t(parcelas - 1) + primeira);
    return r;
}

void alterarParcela(Connection& c, const QString& estacao, qint64 inc, Currency valor, QDate vencimento,
                    const std::optional<QString>& boleto)
{
    Params p{{QStringLiteral("valor"), QVariant::fromValue(valor)},
             {QStringLiteral("venc"), vencimento},
             {QStringLiteral("ip"), estacao},
             {QStringLiteral("inc"), inc}};
    QString sql = QStringLiteral("update caixas set valor=:valor, vencimento=:venc");
    // Without a slip number the column is left out of the statement, so historico keeps its text.
    if (boleto) {
        sql += QStringLiteral(", historico=:boleto");
        p.push_back({QStringLiteral("boleto"), boleto->left(25)});
    }
    sql += QStringLiteral(" where inc=:inc and EnderecoIP=:ip and tipopagamento in ('CR','RN')");
    if (c.exec(sql, p) == 0)
        throw DbError(0, QStringLiteral("A parcela não está mais entre os pagamentos desta estação !"));
}

void aplicarRedistribuicao(Connection& c, const QString& estacao, const Redistribuicao& r)
{
    // The slash is part of the comparison so that "10/12" is not taken for the first instalment.
    c.exec(QStringLiteral("update caixas set valor=:v where EnderecoIP=:ip and tipopagamento in ('CR','RN') "
                          "and left(Nrparcela,2)<>'1/'"),
           {{QStringLiteral("v"), QVariant::fromValue(r.cada)}, {QStringLiteral("ip"), estacao}});
    // Adds to the value written just above, so it has to run second.
    if (!r.sobra.isZero())
        c.exec(QStringLiteral("update caixas set valor=valor+:v where EnderecoIP=:ip and tipopagamento in ('CR','RN') "
                              "and left(Nrparcela,2)='2/'"),
               {{QStringLiteral("v"), QVariant::fromValue(r.sobra)}, {QStringLiteral("ip"), estacao}});
}

void alterarCheque(Connection& c, const QString& estacao, qint64 inc, const Cheque& ch)
{
    // numero is stored as a number: "000123" becomes 123, and text that is not a number becomes 0.
    const qint64 n =
        c.exec(QStringLiteral("update caixas set banco=:banco, agencia=:agencia, cheque=:cheque, NomeCheque=:nome, "
                              "valorCheque=:valor, valor=:valor, vencimento=:venc, cpfcnpjch=:cpf "
                              "where inc=:inc and EnderecoIP=:ip and tipopagamento='CH'"),
               {{QStringLiteral("banco"), ch.banco.left(15)},
                {QStringLiteral("agencia"), ch.agencia.left(8)},
                {QStringLiteral("cheque"), ch.numero.toLongLong()},
                {QStringLiteral("nome"), ch.nome.left(40)},
                {QStringLiteral("valor"), QVariant::fromValue(ch.valor)},
                {QStringLiteral("venc"), ch.vencimento},
                {QStringLiteral("cpf"), ch.cpf.left(14)},
                {QStringLiteral("inc"), inc},
                {QStringLiteral("ip"), estacao}});
    if (n == 0)
        throw DbError(0, QStringLiteral("O cheque não está mais entre os pagamentos desta estação !"));
}

} // namespace credito::altcheques
