/*
 * Calculates the totals of a daily fuel sheet and formats its texts, working only on the values
 * passed in, without database access.
 */
#include "fuel/FolhaLmc.h"

namespace postos {

// Closing 1500 with opening 1200 and 20 of afericoes gives 1500 - 1220 = 280 sold.
Currency vendasNoBico(Currency fechamento, Currency abertura, Currency afericoes)
{
    return fechamento - (abertura + afericoes);
}

TotaisFolhaLmc calcularFolhaLMC(const std::vector<LinhaTanqueLmc>& tanques, const std::vector<RecebimentoLmc>& recebidos,
                                const std::vector<VendaBicoLmc>& vendas, Currency precoBomba)
{
    TotaisFolhaLmc t;
    for (const LinhaTanqueLmc& l : tanques) {
        t.estoqueAbertura += l.abertura;
        t.estoqueFechamento += l.fechamentoFisico;
    }
    for (const RecebimentoLmc& r : recebidos)
        t.totalRecebido += r.volume;
    for (const VendaBicoLmc& v : vendas)
        t.vendasDia += v.vendasBico;
    // The order matters, as each total uses the one before. Opening 10000, received 5000 and sold
    // 3000 give 15000 available and 12000 on the books; a measured closing of 11980 gives -20, so
    // a loss is negative.
    t.volumeDisponivel = t.estoqueAbertura + t.totalRecebido;
    t.estoqueEscritural = t.volumeDisponivel - t.vendasDia;
    t.perdasSobras = t.estoqueFechamento - t.estoqueEscritural;
    t.valorVendas = (t.vendasDia * precoBomba).rounded(2);
    return t;
}

QString semRestricoes()
{
    return QStringLiteral("Sem restrições.");
}

// texto is the lead-in to which the missing items are appended, each ending in ", ". When nothing
// is zero it is dropped and semRestricoes is returned instead.
QString restricoesLMC(QString texto, Currency estoqueAbertura, Currency estoqueFechamento, Currency precoBomba)
{
    bool faltou = false;
    const auto falta = [&](bool zero, const QString& item) {
        if (zero) {
            texto += item;
            faltou = true;
        }
    };
    falta(estoqueAbertura.isZero(), QStringLiteral("Estoque de Abertura, "));
    falta(estoqueFechamento.isZero(), QStringLiteral("Estoque de Fechamento, "));
    falta(precoBomba.isZero(), QStringLiteral("Preço na bomba, "));
    return faltou ? texto : semRestricoes();
}

// Trailing zeros go first, then a bare point: 12.5000 becomes "12.5" and 1500.0000 becomes "1500".
// The point stops the loop before the zeros of the whole part.
QString textoVolume(Currency v)
{
    QString s = v.toString(4);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

} // namespace postos
