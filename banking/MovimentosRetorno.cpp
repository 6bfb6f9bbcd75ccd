/*
 * Translates the movement codes that banks send back into a description and a flag telling whether
 * the code means a payment. movimento240 and ocorrencia400 choose the table and the list of
 * payment codes, achar does the lookup, and textoMovimento turns the result into display text. The
 * tables must not be mixed, since one code changes meaning with layout and bank: "06" is a
 * settlement in movimento240 but a change of company data in bank 104's table of 400. They are
 * built on first use and only read afterwards.
 */
#include "banking/MovimentosRetorno.h"

#include <QHash>

namespace banking {

namespace {

using Lista = QHash<QString, const char*>;

// The code is trimmed and then compared as text, so " 06 " is found but "6" is not.
MovimentoRetorno achar(const Lista& l, const QStringList& pagamentos, const QString& codigo)
{
    MovimentoRetorno m;
    m.codigo = codigo.trimmed();
    // The default "" matters: without it an unknown code would give a null pointer. An empty
    // description is how textoMovimento recognises an unknown code.
    m.descricao = QString::fromUtf8(l.value(m.codigo, ""));
    // The flag comes from its own list, so a code added to a table counts as a payment only when
    // it is added there too.
    m.pagamento = pagamentos.contains(m.codigo);
    return m;
}

} // namespace

MovimentoRetorno movimento240(const QString& codigo)
{
    // The movement codes of the FEBRABAN layout that banks 001 and 104 follow.
    static const Lista l = {
        {QStringLiteral("02"), "Entrada confirmada"},
        {QStringLiteral("03"), "Entrada rejeitada"},
        {QStringLiteral("04"), "Transferência de carteira/entrada"},
        {QStringLiteral("05"), "Transferência de carteira/baixa"},
        {QStringLiteral("06"), "Liquidação"},
        {QStringLiteral("07"), "Confirmação do recebimento da instrução de desconto"},
        {QStringLiteral("08"), "Confirmação do recebimento do cancelamento do desconto"},
        {QStringLiteral("09"), "Baixa"},
        {QStringLiteral("11"), "Títulos em carteira (em ser)"},
        {QStringLiteral("12"), "Confirmação do recebimento da instrução de abatimento"},
        {QStringLiteral("13"), "Confirmação do recebimento do cancelamento do abatimento"},
        {QStringLiteral("14"), "Confirmação do recebimento da alteração de vencimento"},
        {QStringLiteral("15"), "Franco de pagamento"},
        {QStringLiteral("17"), "Liquidação após baixa ou liquidação de título não registrado"},
        {QStringLiteral("19"), "Confirmação do recebimento da instrução de protesto"},
        {QStringLiteral("20"), "Confirmação do recebimento da instrução de sustação de protesto"},
        {QStringLiteral("23"), "Remessa a cartório"},
        {QStringLiteral("24"), "Retirada de cartório e manutenção em carteira"},
        {QStringLiteral("25"), "Protestado e baixado"},
        {QStringLiteral("26"), "Instrução rejeitada"},
        {QStringLiteral("27"), "Confirmação do pedido de alteração de outros dados"},
        {QStringLiteral("28"), "Débito de tarifas/custas"},
        {QStringLiteral("29"), "Ocorrências do pagador"},
        {QStringLiteral("30"), "Alteração de dados rejeitada"},
        {QStringLiteral("44"), "Título pago com cheque devolvido"},
    };
    // Code "09" and code "25" also close a boleto, but by write-off and protest, so they are not
    // payments. Neither is "44", a payment whose cheque was returned.
    static const QStringList pagamentos = {QStringLiteral("06"), QStringLiteral("17")};
    return achar(l, pagamentos, codigo);
}

MovimentoRetorno ocorrencia400(const QString& banco, const QString& codigo)
{
    // In this table "05" is a settlement without registration and counts as paid, while in
    // movimento240 the same code is a portfolio transfer.
    static const Lista l001 = {
        {QStringLiteral("02"), "Confirmação de entrada de título"},
        {QStringLiteral("03"), "Comando recusado"},
        {QStringLiteral("05"), "Liquidado sem registro"},
        {QStringLiteral("06"), "Liquidação normal"},
        {QStringLiteral("07"), "Liquidação por conta"},
        {QStringLiteral("08"), "Liquidação por saldo"},
        {QStringLiteral("09"), "Baixa de título"},
        {QStringLiteral("10"), "Baixa solicitada"},
        {QStringLiteral("11"), "Títulos em ser"},
        {QStringLiteral("12"), "Abatimento concedido"},
        {QStringLiteral("13"), "Abatimento cancelado"},
        {QStringLiteral("14"), "Alteração de vencimento do título"},
        {QStringLiteral("15"), "Liquidação em cartório"},
        {QStringLiteral("16"), "Confirmação de alteração de juros de mora"},
        {QStringLiteral("19"), "Confirmação de recebimento de instruções para protesto"},
        {QStringLiteral("20"), "Débito em conta"},
        {QStringLiteral("21"), "Alteração do nome do sacado"},
        {QStringLiteral("22"), "Alteração do endereço do sacado"},
        {QStringLiteral("23"), "Indicação de encaminhamento a cartório"},
        {QStringLiteral("24"), "Sustar protesto"},
        {QStringLiteral("44"), "Título pago com cheque devolvido"},
        {QStringLiteral("46"), "Título pago com cheque, aguardando compensação"},
        {QStringLiteral("96"), "Despesas de protesto"},
    };
    // The numbering differs from the other two tables: "02" is a write-off here and an entry
    // confirmation there, and settlements are "21" and "22".
    static const Lista l104 = {
        {QStringLiteral("01"), "Entrada confirmada"},
        {QStringLiteral("02"), "Baixa confirmada"},
        {QStringLiteral("03"), "Abatimento concedido"},
        {QStringLiteral("04"), "Abatimento cancelado"},
        {QStringLiteral("05"), "Vencimento alterado"},
        {QStringLiteral("06"), "Uso da empresa alterado"},
        {QStringLiteral("07"), "Prazo de protesto alterado"},
        {QStringLiteral("08"), "Prazo de devolução alterado"},
        {QStringLiteral("09"), "Alteração confirmada"},
        {QStringLiteral("20"), "Em ser"},
        {QStringLiteral("21"), "Liquidação"},
        {QStringLiteral("22"), "Liquidação em cartório"},
        {QStringLiteral("23"), "Baixa por devolução"},
        {QStringLiteral("24"), "Baixa por franco pagamento"},
        {QStringLiteral("25"), "Baixa por protesto"},
        {QStringLiteral("26"), "Título enviado para cartório"},
        {QStringLiteral("31"), "Tarifa sobre título vencido"},
        {QStringLiteral("33"), "Estorno de baixa/liquidação"},
        {QStringLiteral("99"), "Rejeição do título"},
    };
    // A code outside this short table, such as "03", comes back with an empty description and no
    // payment flag.
    static const Lista l004 = {
        {QStringLiteral("02"), "Entrada confirmada"},
        {QStringLiteral("06"), "Liquidação normal"},
        {QStringLiteral("07"), "Liquidação por conta"},
        {QStringLiteral("08"), "Liquidação por saldo"},
        {QStringLiteral("09"), "Baixa"},
        {QStringLiteral("15"), "Liquidação em cartório"},
    };
    // Settlements on account ("07"), by balance ("08") and at the notary's office ("15") count as
    // payments along with "05" and "06". Code "46", a cheque still waiting to clear, does not.
    if (banco == QLatin1String("001"))
        return achar(l001, {QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
                            QStringLiteral("15")},
                     codigo);
    // Codes "23" to "25" are write-offs and stay out. The list of bank 001 would be wrong here,
    // where "05" to "08" are mere changes of data or terms.
    if (banco == QLatin1String("104"))
        return achar(l104, {QStringLiteral("21"), QStringLiteral("22")}, codigo);
    if (banco == QLatin1String("004"))
        return achar(l004, {QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("15")},
                     codigo);
    // For any other bank both the table and the list are empty: the trimmed code is kept, the
    // description stays empty and nothing counts as a payment.
    return achar({}, {}, codigo);
}

QString textoMovimento(const MovimentoRetorno& m)
{
    // From movimento240, "06" reads "06 - Liquidação" and "99", which its table lacks, reads "99 -
    // movimento não identificado". The code is shown either way, so the operator can look it up.
    return m.codigo + QStringLiteral(" - ") +
           (m.descricao.isEmpty() ? QStringLiteral("movimento não identificado") : m.descricao);
}

} // namespace banking
