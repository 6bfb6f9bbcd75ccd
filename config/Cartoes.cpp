/*
 * Holds the fixed lists of the card register and converts between a list entry, the value stored
 * for it and its index. The code is the start of the entry's own text, so lists and conversions
 * have to change together. Separate functions prepare typed TEF folders and fees for storage. For
 * the payment screen, cartoesOferecidos and ticketsOferecidos each run a query through formas,
 * which turns every row into a FormaCartao with formaCartao.
 */
#include "config/Cartoes.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

namespace config {

// The two letters are also used in code: the queries at the end of the file separate 'TI' from the
// rest.
const QStringList& tiposCartao()
{
    static const QStringList l = {QStringLiteral("CA - Cartão de Crédito/Débito"), QStringLiteral("FN - Financeira"),
                                  QStringLiteral("FI - Agente Financiador"), QStringLiteral("TI - Ticket")};
    return l;
}

const QStringList& redesCartao()
{
    static const QStringList l = {QStringLiteral("0 - Visanet/Amex/RedeCard"), QStringLiteral("1 - TecBan/Banrimicro"),
                                  QStringLiteral("2 - CDL"), QStringLiteral("3 - HiperCard"),
                                  QStringLiteral("4 - PetroCard ")};
    return l;
}

// formaCartao compares the stored code with "DB", so that prefix cannot change here alone.
const QStringList& tiposPagamentoCartao()
{
    static const QStringList l = {QStringLiteral("CR- Crédito"), QStringLiteral("DB- Débito")};
    return l;
}

const QStringList& transacoesCartao()
{
    // The code fills the first 8 characters: "CRT" plus five blanks, "CSR10" plus three. "ACSP"
    // has a tab among them, which trimming removes like a blank. A new entry needs the same
    // padding, or the start of its description would become part of the code.
    static const QStringList l = {
        QStringLiteral("CRT     Pedido de autorização para transação por meio de cartão (crédito ou débito)\t"),
        QStringLiteral("CHQ     Pedido de autorização para transação por meio de cheque\t"),
        QStringLiteral("PRE     Pré-autorização de cartão de crédito\t"),
        QStringLiteral("PGV     Pagamento de contas VisaNet\t"),
        QStringLiteral("PGB     Pagamento de encargos Banrisul.\t"),
        QStringLiteral("PCB     Pagamento de contas via correspondente bancário.\t"),
        QStringLiteral("EPH     Transações para Farmácia  E-Pharma.\t"),
        QStringLiteral("INF     Transações para Farmácia   InfoCard.\t"),
        QStringLiteral("VIL     Transações para Farmácia  VidaLink\t"),
        QStringLiteral("EMS     Transações EMS.\t"),
        QStringLiteral("PPB     Cartão Pré-Pago e Cartão Bônus\t"),
        QStringLiteral("CEL     Recarga de celular.\t"),
        QStringLiteral("SHL     Transações Shell Card\t"),
        QStringLiteral("TCN     Transações TrnCentre\t"),
        QStringLiteral("PVS     Transações PrevSaúde\t"),
        QStringLiteral("ACSP\t    Transações ACSP\t"),
        QStringLiteral("CSR10   Transações CSR10\t"),
        QStringLiteral("TRCP    Transação para Leitura da Trilha de Cartão Proprietário \t"),
    };
    return l;
}

// The padding is kept, so "CRT" comes out with its five blanks; indiceTransacao trims before
// comparing.
QString transacaoDoItem(const QString& item)
{
    return item.left(8);
}

// Trims both sides, so "CSR10" is found at 16 whether or not its blanks were stored. The
// comparison minds case. An empty or unknown code gives 0, the same as "CRT", so the result does
// not show whether there was a match.
int indiceTransacao(const QString& transacao)
{
    const QString codigo = transacao.trimmed();
    const QStringList& l = transacoesCartao();
    for (int i = 0; i < l.size(); ++i)
        if (!codigo.isEmpty() && l[i].left(8).trimmed() == codigo)
            return i;
    return 0;
}

std::optional<int> redeDoItem(const QString& item)
{
    bool ok = false;
    // Two characters leave room for a two-digit network: "3 " gives 3 and "12" gives 12. Zero is a
    // real network, hence the optional instead of a 0 for failure.
    const int rede = item.left(2).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return rede;
}

int indiceRede(int rede)
{
    const QStringList& l = redesCartao();
    // Compares by the number in the entry, not by position, so the list may be reordered. An entry
    // without a number yields nullopt, which equals no network.
    for (int i = 0; i < l.size(); ++i)
        if (redeDoItem(l[i]) == rede)
            return i;
    return -1;
}

// Together with caminhoTefMostrado this evens out mixed input: "c:\a/b" is stored as "c:\a\b" and
// shown as "c:/a/b". Blanks and a missing final separator are left as typed.
QString caminhoTefGravado(const QString& digitado)
{
    QString c = digitado;
    c.replace(u'/', u'\\');
    return c;
}

QString caminhoTefMostrado(const QString& gravado)
{
    QString c = gravado;
    c.replace(u'\\', u'/');
    return c;
}

// Blank text is not turned into zero here, as valorAliquota does for tax rates; parse decides.
// Rounding comes after a successful parse.
std::optional<Currency> taxaDigitada(const QString& texto)
{
    auto v = Currency::parse(texto.trimmed());
    if (!v)
        return std::nullopt;
    return v->rounded(2);
}

// `i` must be a valid row of a result that has all the columns read here, which is why the queries
// below select *.
FormaCartao formaCartao(const DataSet& d, int i)
{
    FormaCartao f;
    f.id = int(d.field(i, QStringLiteral("id")).asInteger());
    f.descricao = d.field(i, QStringLiteral("descricao")).asString();
    f.descricaoCupom = d.field(i, QStringLiteral("DescricaoPgtCupom")).asString().trimmed();
    // An empty type or any code other than "DB" counts as credit.
    f.debito = d.field(i, QStringLiteral("tipopagamento")).asString().trimmed() == u"DB";
    f.tipoLinha = d.field(i, QStringLiteral("tipo")).asString().trimmed();
    f.rede = int(d.field(i, QStringLiteral("rede")).asInteger());
    f.taxa = d.field(i, QStringLiteral("taxaadministracao")).asCurrency();
    return f;
}

namespace {
std::vector<FormaCartao> formas(Connection& c, const QString& sql)
{
    const DataSet d = c.select(sql);
    std::vector<FormaCartao> l;
    for (int i = 0; i < d.recordCount(); ++i)
        l.push_back(formaCartao(d, i));
    return l;
}
} // namespace

// In SQL a null tipo satisfies neither this condition nor the one for tickets, so such a row is
// offered in neither list.
std::vector<FormaCartao> cartoesOferecidos(Connection& conexao)
{
    return formas(conexao, QStringLiteral("select * from cartoes where tipo <> 'TI' order by descricao"));
}

std::vector<FormaCartao> ticketsOferecidos(Connection& conexao)
{
    return formas(conexao, QStringLiteral("select * from cartoes where tipo = 'TI' order by descricao"));
}

} // namespace config
