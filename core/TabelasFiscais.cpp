/*
 * Supplies fixed lists of tax situation texts for screens to show. Each list is built on the first
 * call of its function and then shared by later callers through a constant reference, which stays
 * valid until the program's static objects are destroyed. Each entry starts with its code,
 * followed by " - " and the description.
 */
#include "core/TabelasFiscais.h"

namespace tabelasFiscais {

const QStringList& cstIcmsNormal()
{
    // A local static is initialized once, even if several threads make the first call together.
    // Codes here have two digits, so code that cuts the code out of an entry must not assume the
    // three digits of the other lists.
    static const QStringList l = {
        QStringLiteral("00 - Tributada Integralmente"),
        QStringLiteral("10 - Tributada e com cobrança de ICMS por substituição tributária"),
        QStringLiteral("20 - Com redução da Base de Cálculo"),
        QStringLiteral("30 - Isenta ou não tributada com cob.  de ICMS por subst. tributária"),
        QStringLiteral("40 - Isenta"),
        QStringLiteral("41 - Não Tributada"),
        QStringLiteral("50 - Suspensão"),
        QStringLiteral("51 - Diferimento"),
        QStringLiteral("60 - ICMS cobrado anteriormente  por substituição tributária"),
        QStringLiteral("70 - Com redução de base de cálculo e cobrança de icms por subsituição tributária"),
        QStringLiteral("80 - Não Incidência"),
        QStringLiteral("90 - Outras"),
    };
    return l;
}

const QStringList& csosnAte203()
{
    // The space at the end of each entry is part of the text, so an exact comparison with a
    // trimmed copy fails.
    static const QStringList l = {
        QStringLiteral("101 - Tributada pelo Simples Nacional com permissão de crédito. "),
        QStringLiteral("102 - Tributada pelo Simples Nacional sem permissão de crédito. "),
        QStringLiteral("103 - Isenção do ICMS no Simples Nacional para faixa de receita bruta. "),
        QStringLiteral("201 - Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por "
                       "Substituição Tributária. "),
        QStringLiteral("202 - Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por "
                       "Substituição Tributária. "),
        QStringLiteral("203 - Isenção do ICMS nos Simples Nacional para faixa de receita bruta e com cobrança do "
                       "ICMS por Substituição Tributária. "),
    };
    return l;
}

const QStringList& csosnDe500()
{
    // The first entry ends in a space and the second does not, so comparing by the leading code is
    // steadier than comparing whole texts.
    static const QStringList l = {
        QStringLiteral("500 - ICMS cobrado anteriormente por substituição tributária (substituído) ou por "
                       "antecipação. "),
        QStringLiteral("900 - Outros."),
    };
    return l;
}

} // namespace tabelasFiscais
