/*
 * Works out what a typed or scanned text means and what an item costs, from the arguments alone
 * and with no state kept between calls. Text rules split off a quantity, choose the search column
 * and cut code and price out of a scale label. Money rules work on Currency, whose raw value
 * counts ten-thousandths, and totals are multiplied in 128-bit integers so that no digit is lost
 * before the cut or the rounding. The remaining rules classify a product by its texts and pick its
 * taxation.
 */
#include "pos/RegrasItem.h"

namespace pos {

CodigoDigitado separarQuantidade(const QString& texto)
{
    CodigoDigitado r{QStringLiteral("1"), texto.trimmed(), false};
    const QString t = texto.trimmed();
    for (int n = 1; n <= 3; ++n) {
        // The star must be the first one and have something before it, so "*789" and "*5*1" stay
        // whole as codes with quantity "1".
        if (t.size() > n && t.at(n) == QLatin1Char('*') && !t.left(n).contains(QLatin1Char('*'))) {
            r.quantidade = t.left(n);
            // The limit of 20 characters applies to a code split off here; a text without a prefix
            // is kept at its full length.
            r.codigo = t.mid(n + 1, 20);
            r.separado = true;
            break;
        }
    }
    return r;
}

BuscaProduto colunaBusca(const QString& codigo)
{
    const int n = codigo.trimmed().size();
    if (n < 7)
        return BuscaProduto::Codigo;
    if (n == 7)
        return BuscaProduto::CodigoOuBarras;
    return BuscaProduto::CodigoBarras;
}

std::optional<LayoutBalanca> layoutBalanca(const QString& posicaocodigobalanca)
{
    const QString t = posicaocodigobalanca.trimmed();
    if (t.size() != 2 || !t.at(0).isDigit() || !t.at(1).isDigit())
        return std::nullopt;
    // "25" means that the code starts at the 2nd character and is 5 long. A zero in either place
    // is refused below.
    LayoutBalanca l{t.at(0).digitValue(), t.at(1).digitValue()};
    if (l.posicao < 1 || l.tamanho < 1)
        return std::nullopt;
    return l;
}

QString codigoNaEtiqueta(const QString& etiqueta, const QString& posicaocodigobalanca, const QString& digitoIniBal)
{
    const auto layout = layoutBalanca(posicaocodigobalanca);
    const QString t = etiqueta.trimmed();
    // More than 7 characters are required, so there is at least one at the place where
    // quantidadeDaEtiqueta reads the price.
    if (!layout || t.size() <= 7)
        return {};
    const QString digito = digitoIniBal.trimmed();
    if (!digito.isEmpty() && !t.startsWith(digito))
        return {};
    // mid() would return a shortened code from a label that ends too early. Layout "95" needs 13
    // characters (9 - 1 + 5).
    if (t.size() < layout->posicao - 1 + layout->tamanho)
        return {};
    // The position counts from 1 and mid() from 0: layout "25" on "2001230015990" gives "00123".
    return t.mid(layout->posicao - 1, layout->tamanho);
}

Currency quantidadeDaEtiqueta(const QString& etiqueta, Currency precoUnitario)
{
    if (precoUnitario <= Currency())
        return {};
    // "2001230015990" gives "01599", which is 15.99; at a unit price of 10.00 the quantity is
    // 1.599. Characters that do not form a number give zero.
    const QString centavos = etiqueta.trimmed().mid(7, 5);
    bool ok = false;
    const qint64 c = centavos.toLongLong(&ok);
    if (!ok)
        return {};
    return (Currency::fromRaw(c * 100) / precoUnitario).rounded(3);
}

Currency precoDeVenda(Currency precovenda, Currency descontopromocao)
{
    if (descontopromocao <= Currency())
        return precovenda.rounded(2);
    // 9.99 less 15% is 9.99 - 1.4985 = 8.4915, charged as 8.49.
    return (precovenda - precovenda.percent(descontopromocao)).rounded(4).rounded(2);
}

Currency totalTruncado(Currency quantidade, Currency preco)
{
    // Both in ten-thousandths: the exact product is in 10^-8, a cent is 10^6 of it.
    const __int128 produto = __int128(quantidade.raw()) * preco.raw();
    // Integer division cuts toward zero: 0.5 x 0.99 is 5000 x 9900 = 49500000, which gives 49
    // cents.
    return Currency::fromRaw(std::int64_t(produto / 1000000) * 100);
}

// The test uses the cut total, and equality does not count as above: 1.005 x 1.00 is cut to 1.00,
// equal to the price, so totalItem leaves it at 1.00.
bool totalArredondado(Currency quantidade, Currency preco)
{
    return totalTruncado(quantidade, preco) > preco;
}

Currency totalItem(Currency quantidade, Currency preco)
{
    if (!totalArredondado(quantidade, preco))
        return totalTruncado(quantidade, preco);
    const __int128 produto = __int128(quantidade.raw()) * preco.raw();
    // The half cent takes the sign of the product because the division cuts toward zero. For 2.5 x
    // 0.33, 82500000 + 500000 gives 83 cents.
    const __int128 meio = produto < 0 ? -500000 : 500000;
    return Currency::fromRaw(std::int64_t((produto + meio) / 1000000) * 100);
}

// Compares the product itself, not the total from totalItem; a value equal to the limit is
// accepted.
bool excedeLimite(Currency quantidade, Currency preco, Currency limite)
{
    return preco * quantidade > limite;
}

Currency descontoValor(Currency precovenda, Currency preco)
{
    return preco < precovenda ? precovenda - preco : Currency();
}

QString tipoImposto(const QString& tipoProduto)
{
    return tipoProduto.trimmed().startsWith(QLatin1String("1 - Servico"), Qt::CaseInsensitive) ? QStringLiteral("ISS")
                                                                                               : QStringLiteral("ICMS");
}

bool precisaQuantidade(const QString& unidade, const QString& situacao, bool etiquetaBalanca)
{
    return unidade.trimmed().toUpper() == QLatin1String("FR") ||
           situacao.trimmed().toUpper() == QStringLiteral("ITEM DA BALANÇA") || etiquetaBalanca;
}

bool ehItemGeral(const QString& situacao)
{
    return situacao.trimmed().toLower() == QLatin1String("item geral");
}

bool exigeDireitoItemGeral(const QString& situacao)
{
    return situacao.left(10) == QLatin1String("Item Geral");
}

// The padding is fixed, so the total shifts to the right as the quantity or price text grows.
QStringList linhasItem(int numero, const QString& codigo, const QString& produto, const QString& quantidade,
                       Currency preco, Currency total)
{
    return {QString::number(numero) + QStringLiteral("   ") + codigo + QLatin1Char(' ') + produto,
            QString(15, QLatin1Char(' ')) + quantidade + QLatin1Char('x') + preco.format(u"##0.00") +
                QString(13, QLatin1Char(' ')) + total.format(u"##0.00"),
            QString(37, QLatin1Char('_'))};
}

std::optional<Currency> valorDigitado(const QString& texto)
{
    return Currency::parse(texto.trimmed());
}

QString tipoAliquotaDaEscolha(int escolha)
{
    static const QStringList tipos{QStringLiteral("PJE"), QStringLiteral("PFE"), QStringLiteral("PJF"),
                                   QStringLiteral("PFF")};
    // A choice outside 0 to 3 falls back to "PJE".
    return tipos.value(escolha, tipos.first());
}

bool classeDiferenciada(const DataSet& classe)
{
    return !classe.isEmpty() && classe.field(0, QStringLiteral("UsarICMSDiferenciado")).asString() == u"S";
}

// cst and reducao come in with the product's own values and are replaced together. For "PJF" the
// third letter F takes the out-of-state pair; a third letter other than E or F, in either case,
// changes nothing.
void tributacaoDaClasse(const DataSet& classe, const QString& tipoAliquota, QString& cst, Currency& reducao)
{
    if (classe.isEmpty() || tipoAliquota.size() < 3)
        return;
    const QChar lugar = tipoAliquota.at(2).toUpper();
    if (lugar == QLatin1Char('E')) {
        cst = classe.field(0, QStringLiteral("tributacaoEstado")).asString();
        reducao = classe.field(0, QStringLiteral("reducao")).asCurrency();
    } else if (lugar == QLatin1Char('F')) {
        reducao = classe.field(0, QStringLiteral("reducaoforaEstado")).asCurrency();
        cst = classe.field(0, QStringLiteral("tributacaoForaEstado")).asString();
    }
}

} // namespace pos
