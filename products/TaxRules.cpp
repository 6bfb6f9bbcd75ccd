/*
 * Turns the texts of the tax combos into decisions by reading their leading characters. The ICMS
 * part cuts a text down to its code, maps the code to a bit mask of fields and uses the mask to
 * blank what the code does not use. The PIS/COFINS part judges a CST at the moment it is chosen,
 * and later checks codes, rates and natures against each other. The option lists are the only
 * state, built on first call and then shared by reference, so rewording an entry must leave its
 * leading code intact.
 */
#include "products/TaxRules.h"

#include "core/TabelasFiscais.h"

namespace tributos {

// Returns a mask with one CampoIcms bit for each field the code uses. A code that is not listed,
// such as "41", "NN" or a CSOSN, gives 0, and confirmarAssistente then clears every tax field.
unsigned camposDoCst(const QString& textoCst)
{
    // By the code before the blank, so a CSOSN ("101", "900") is not taken for the CST of its first
    // two digits: the CSOSNs enable nothing but the CST.
    const QString c = codigoTributacao(textoCst);
    if (c == u"00")
        return Origem | Modalidade | AliquotaIcms;
    if (c == u"10")
        return Origem | Modalidade | AliquotaIcms | ModalidadeST | AliquotaST | ReducaoST | MargemST;
    if (c == u"20")
        return Origem | Modalidade | AliquotaIcms | Reducao;
    if (c == u"30")
        return Origem | Modalidade | Reducao | AliquotaST | MargemST;
    if (c == u"40" || c == u"60")
        return Origem;
    if (c == u"51")
        return Origem | AliquotaIcms | Reducao;
    if (c == u"70" || c == u"90")
        return Todos;
    return 0;
}

// "300" and "400" are put in by hand between the two CSOSN lists. One is followed by a hyphen and
// the other by a dash, which makes no difference because codigoTributacao stops at the blank
// before either.
const QStringList& listaCstAssistente()
{
    static const QStringList l =
        tabelasFiscais::cstIcmsNormal() + tabelasFiscais::csosnAte203() +
        QStringList{QStringLiteral("300 - Imune. "), QStringLiteral("400 – Não tributada pelo Simples Nacional. ")} +
        tabelasFiscais::csosnDe500() + QStringList{QStringLiteral("NN - Sem classificação Fiscal")};
    return l;
}

const QStringList& listaOrigens()
{
    static const QStringList l = {QStringLiteral("0 - Nacional"), QStringLiteral("1 - Estrangeira - Importacao Direta"),
                                  QStringLiteral("2 - Estrangeira - Adquirida mercado internamente")};
    return l;
}

const QStringList& listaModalidades()
{
    static const QStringList l = {QStringLiteral("0 - Margem Valor Agregado"), QStringLiteral("1 - Pauta (Valor)"),
                                  QStringLiteral("2 - Preco Tabelado Max.(Valor)"),
                                  QStringLiteral("3 - Valor da Operacao")};
    return l;
}

const QStringList& listaModalidadesST()
{
    static const QStringList l = {QStringLiteral("0 - Preco Tabelado ou Maximo Sugerido"),
                                  QStringLiteral("1 - Lista Negativa (Valor)"),
                                  QStringLiteral("2 - Lista Positiva (Valor)"),
                                  QStringLiteral("3 - Lista Neutra (Valor)"),
                                  QStringLiteral("4 - Margem Valor Agregado (%)"),
                                  QStringLiteral("5 - Pauta (Valor)")};
    return l;
}

// Works on its own copy of the values and returns it, so the caller's struct stays as it was. For
// "20" the mask keeps origin, base mode, rate and reduction, and the four ST fields are emptied;
// cst itself is not changed.
Icms confirmarAssistente(Icms v)
{
    const unsigned on = camposDoCst(v.cst);
    if (!(on & Origem))
        v.origem.clear();
    if (!(on & Modalidade))
        v.modalidade.clear();
    if (!(on & AliquotaIcms))
        v.aliquota = Currency();
    if (!(on & Reducao))
        v.reducao = Currency();
    if (!(on & ModalidadeST))
        v.modalidadeST.clear();
    if (!(on & AliquotaST))
        v.aliquotaST = Currency();
    if (!(on & ReducaoST))
        v.reducaoST = Currency();
    if (!(on & MargemST))
        v.margemST = Currency();
    // Must follow the clearing above, because a code with an empty mask has just lost its origin:
    // "101" with "1 - Estrangeira - Importacao Direta" ends up with "0 - Nacional".
    if (v.origem.isEmpty())
        v.origem = listaOrigens().first();
    return v;
}

QString codigoTributacao(const QString& textoCst)
{
    QString t = textoCst.trimmed();
    // Counts the leading letters and digits, so any other character ends the code. "101 - x" stops
    // at 3 and gives "101"; "00 - x" stops at 2 and gives "00"; an unbroken "1012" is cut to "101"
    // below.
    int i = 0;
    while (i < t.size() && t.at(i).isLetterOrNumber())
        ++i;
    QString codigo = t.left(i);
    // Codes are two characters (ICMS CST, "NN") or three digits (CSOSN).
    if (codigo.size() > 3)
        codigo = codigo.left(3);
    // A text that starts with some other character has no leading code and falls back to its first
    // two characters; an empty text gives an empty result.
    return codigo.isEmpty() ? t.left(2) : codigo;
}

// The result tells three cases apart: refused, accepted with a new rate, and accepted with
// aliquota unset, as for "02" or "49". Unset is not the same as zero, which is a rate to be
// applied.
EscolhaCst escolhaCstSaida(const QString& textoCst, Currency aliquotaParametro)
{
    EscolhaCst r;
    // An empty text yields the null character, which equals none of the digits, so it is neither
    // refused nor given a rate.
    const QChar d = textoCst.isEmpty() ? QChar() : textoCst.at(0);
    if (d == u'5' || d == u'6' || d == u'7') {
        r.recusada = true;
        r.mensagem = QStringLiteral("Escolha uma CST de saída !");
        r.textoCorrigido = QStringLiteral("01");
        // A refusal carries no rate, although the corrected text is "01"; the branch's rate comes
        // only from a call made with "01" itself.
        return r;
    }
    const QString c = textoCst.left(2);
    if (c == u"01")
        r.aliquota = aliquotaParametro;
    else if (c == u"04" || c == u"06" || c == u"07")
        r.aliquota = Currency();
    return r;
}

// Mirrors escolhaCstSaida for inputs, except that the caller supplies the message. A first digit 9
// passes in both, as "99" is in both lists.
EscolhaCst escolhaCstEntrada(const QString& textoCst, const QString& mensagemRecusa)
{
    EscolhaCst r;
    const QChar d = textoCst.isEmpty() ? QChar() : textoCst.at(0);
    if (d == u'0' || d == u'4') {
        r.recusada = true;
        r.mensagem = mensagemRecusa;
        r.textoCorrigido = QStringLiteral("50");
        return r;
    }
    if (textoCst.left(2) == u"70")
        r.aliquota = Currency();
    return r;
}

// Stops at the first failure, so the order of the tests decides which message appears when several
// apply: PIS rates, COFINS rates, then the natures. Other company types return at once with
// nothing checked.
QString conferirPisCofins(const QString& tipoEmpresa, const PisCofins& v)
{
    const QString t = tipoEmpresa.left(1);
    if (t != u"1" && t != u"3")
        return {};
    // Only the basic taxed codes need a rate, "50" for inputs and "01" for outputs. "50" with a
    // rate of 0 fails here, while "70" with 0 passes.
    if (v.cstPisEntrada.startsWith(u"50") && v.pisEntrada.isZero())
        return QStringLiteral("Alíquota de ENTRADA do PIS está zerada com CST tributado, verifique ! ");
    if (v.cstPisSaida.startsWith(u"01") && v.pisSaida.isZero())
        return QStringLiteral("Alíquota de SAÍDA do PIS está zerada com CST tributado, verifique ! ");
    if (v.cstCofinsEntrada.startsWith(u"50") && v.cofinsEntrada.isZero())
        return QStringLiteral("Alíquota de ENTRADA do COFINS está zerada com CST tributado, verifique ! ");
    if (v.cstCofinsSaida.startsWith(u"01") && v.cofinsSaida.isZero())
        return QStringLiteral("Alíquota de SAÍDA do COFINS está zerada com CST tributado, verifique ! ");
    // The two zero-rate exit codes "04" and "06" need a nature, and a nature text beginning with
    // "000" counts as none chosen.
    if (v.naturezaPis.left(3) == u"000" && (v.cstPisSaida.startsWith(u"04") || v.cstPisSaida.startsWith(u"06")))
        return QStringLiteral("CST do PIS não tem uma natureza a operação ! ");
    if (v.naturezaCofins.left(3) == u"000" &&
        (v.cstCofinsSaida.startsWith(u"04") || v.cstCofinsSaida.startsWith(u"06")))
        return QStringLiteral("CST do COFINS não tem uma natureza a operação ! ");
    return {};
}

// The result is not the type's own digit padded: "1" gives "09" and "2" gives "01". An empty type
// matches nothing and returns nullopt, which callers must tell apart from a code.
std::optional<QString> situacaoInventarioDoTipo(const QString& tipo)
{
    const QChar c = tipo.isEmpty() ? QChar() : tipo.at(0);
    if (c == u'0')
        return QStringLiteral("00");
    if (c == u'1')
        return QStringLiteral("09");
    if (c == u'2')
        return QStringLiteral("01");
    if (c == u'7')
        return QStringLiteral("07");
    if (c == u'8')
        return QStringLiteral("08");
    return std::nullopt;
}

// Each entry is a two-digit code, a bar and the description. escolhaCstSaida and conferirPisCofins
// compare from the first character, so nothing may stand before the code.
const QStringList& listaCstPisSaida()
{
    static const QStringList l = {
        QStringLiteral("01|Operação Tributável com Alíquota Básica"),
        QStringLiteral("02|Operação Tributável com Alíquota Diferenciada"),
        QStringLiteral("03|Operação Tributável com Alíquota por Unidade de Medida de Produto"),
        QStringLiteral("04|Operação Tributável Monofásica - Revenda a Alíquota Zero"),
        QStringLiteral("05|Operação Tributável por Substituição Tributária"),
        QStringLiteral("06|Operação Tributável a Alíquota Zero"),
        QStringLiteral("07|Operação Isenta da Contribuição"),
        QStringLiteral("08|Operação sem Incidência da Contribuição"),
        QStringLiteral("09|Operação com Suspensão da Contribuição"),
        QStringLiteral("49|Outras Operações de Saída"),
        QStringLiteral("99|Outras Operações")};
    return l;
}

const QStringList& listaCstPisEntrada()
{
    // The lambda runs once, on the first call, and lets the list be filled by a loop before it
    // becomes const.
    static const QStringList l = [] {
        QStringList l = {
            QStringLiteral(
                "50|Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno"),
            QStringLiteral(
                "51|Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado "
                "Interno"),
            QStringLiteral("52|Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação"),
            QStringLiteral(
                "53|Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado "
                "Interno"),
            QStringLiteral(
                "54|Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de "
                "Exportação"),
            QStringLiteral(
                "55|Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de "
                "Exportação"),
            QStringLiteral(
                "56|Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado "
                "Interno, e de Exportação")};
        // Adds eight entries, "60|Crédito Presumido" to "67|Crédito Presumido", which keeps the
        // codes ascending between "56" and "70".
        for (int i = 60; i <= 67; ++i)
            l << QStringLiteral("%1|Crédito Presumido").arg(i);
        l << QStringLiteral("70|Operação de Aquisição sem Direito a Crédito")
          << QStringLiteral("71|Operação de Aquisição com Isenção")
          << QStringLiteral("72|Operação de Aquisição com Suspensão")
          << QStringLiteral("73|Operação de Aquisição a Alíquota Zero")
          << QStringLiteral("74|Operação de Aquisição sem Incidência da Contribuição")
          << QStringLiteral("75|Operação de Aquisição por Substituição Tributária")
          << QStringLiteral("98|Outras Operações de Entrada") << QStringLiteral("99|Outras Operações");
        return l;
    }();
    return l;
}

} // namespace tributos
