/*
 * Turns the XML of an NF-e into flat records of text fields, looked up by name. Data enters as a
 * path through lerArquivo or as bytes through ler, which refuses unsuitable input by throwing
 * ErroLeitura and then fills one record per section and one per item. The source tables pair each
 * field with an element path, and the small node helpers walk those paths ignoring namespace
 * prefixes. The ICMS fields of an item are keyed by situation code, so lerGrupoIcms is called
 * later on an item record to reduce them to a single set of values. Values stay text throughout;
 * nothing is converted to numbers here.
 */
#include "purchasing/LeitorNFe.h"

#include "core/ValidaCPFCNPJ.h"

#include <QFile>
#include <cstring>
#include <QStringList>
#include <pugixml.hpp>

namespace nfexml {

namespace {

// Which element feeds each field: a path of local names below the record's element.
struct Fonte {
    // Key in the resulting record. Its spelling may differ from the element's, as in "uCOM" read
    // from uCom, so look-ups must use this one.
    const char* campo;
    // Steps separated by "/", matched with case, each a direct child of the previous one.
    const char* caminho;
};

constexpr Fonte fontesEmitente[] = {
    {"CNPJ", "CNPJ"},          {"xNome", "xNome"},         {"xFant", "xFant"},          {"IE", "IE"},
    {"xLgr", "enderEmit/xLgr"}, {"nro", "enderEmit/nro"},   {"CEP", "enderEmit/CEP"},    {"xbairro", "enderEmit/xBairro"},
    {"xMun", "enderEmit/xMun"}, {"UF", "enderEmit/UF"},     {"Fone", "enderEmit/fone"},
};
constexpr Fonte fontesIde[] = {{"nNF", "nNF"}, {"serie", "serie"}, {"dEmi", "dEmi"}};
constexpr Fonte fontesTotal[] = {
    {"vBC", "ICMSTot/vBC"},     {"vICMS", "ICMSTot/vICMS"}, {"vBCST", "ICMSTot/vBCST"}, {"vST", "ICMSTot/vST"},
    {"vIPI", "ICMSTot/vIPI"},   {"vFrete", "ICMSTot/vFrete"}, {"vOutro", "ICMSTot/vOutro"}, {"vProd", "ICMSTot/vProd"},
    {"vNF", "ICMSTot/vNF"},     {"vDesc", "ICMSTot/vDesc"}, {"vSeg", "ICMSTot/vSeg"},
};
// PIS and COFINS are read only from the PISAliq and COFINSAliq groups; an item carrying another
// group gets these fields empty.
constexpr Fonte fontesItem[] = {
    {"cProd", "prod/cProd"},
    {"xProd", "prod/xProd"},
    {"qCom", "prod/qCom"},
    {"vUnCom", "prod/vUnCom"},
    {"vProd", "prod/vProd"},
    {"vDesc", "prod/vDesc"},
    {"uCOM", "prod/uCom"},
    {"vOutro", "prod/vOutro"},
    {"pIPI", "imposto/IPI/IPITrib/pIPI"},
    {"PisAliq_vBC", "imposto/PIS/PISAliq/vBC"},
    {"PisAliq_CST", "imposto/PIS/PISAliq/CST"},
    {"pPIS", "imposto/PIS/PISAliq/pPIS"},
    {"vPIS", "imposto/PIS/PISAliq/vPIS"},
    {"COFINSAliq_vBC", "imposto/COFINS/COFINSAliq/vBC"},
    {"COFINSAliq_CST", "imposto/COFINS/COFINSAliq/CST"},
    {"pCOFINS", "imposto/COFINS/COFINSAliq/pCOFINS"},
    {"vCOFINS", "imposto/COFINS/COFINSAliq/vCOFINS"},
};
// The fields of an ICMS group G ("ICMS" + G + "_" + field), each from the element of the same name inside
// the group the item carries; the situation from CST (normal regime) or CSOSN (Simples Nacional).
constexpr const char* camposGrupo[] = {"pRedBC", "vBC", "pICMS", "vICMS", "vBCST", "pICMSST", "vICMSST"};

// Compares only what follows the last colon, so "nfe:det" matches "det" whatever prefix the
// document uses.
bool mesmoNome(const pugi::xml_node& n, const char* local)
{
    const char* nome = n.name();
    if (const char* dois = std::strrchr(nome, ':'))
        nome = dois + 1;
    return std::strcmp(nome, local) == 0;
}

// Looks at direct children only and returns the first match, or a null node, which the other
// helpers accept as input.
pugi::xml_node filho(const pugi::xml_node& pai, const char* local)
{
    for (pugi::xml_node n = pai.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && mesmoNome(n, local))
            return n;
    return {};
}

// A missing step ends the walk with a null node, so a path such as "enderEmit/xLgr" needs no check
// of enderEmit by the caller.
pugi::xml_node seguir(pugi::xml_node n, const char* caminho)
{
    const QList<QByteArray> passos = QByteArray(caminho).split('/');
    for (const QByteArray& p : passos) {
        if (!n)
            break;
        n = filho(n, p.constData());
    }
    return n;
}

// A missing element and an empty one both give an empty string; callers cannot tell them apart.
QString texto(const pugi::xml_node& n)
{
    return n ? QString::fromUtf8(n.child_value()).trimmed() : QString();
}

// Inserts every key of the table even when its element is absent, so a record has the same keys
// for any document.
template <std::size_t N>
Registro registro(const pugi::xml_node& no, const Fonte (&fontes)[N])
{
    Registro r;
    for (const Fonte& f : fontes)
        r.insert(QString::fromLatin1(f.campo), texto(seguir(no, f.caminho)));
    return r;
}

Registro item(const pugi::xml_node& det)
{
    Registro r = registro(det, fontesItem);
    // The fields of all groups are created empty first, so that the keys exist whichever situation
    // the item has; the loop below overwrites one group's.
    for (const QString& g : gruposIcms()) {
        r.insert(QStringLiteral("ICMS") + g + QStringLiteral("_CST"), QString());
        for (const char* campo : camposGrupo)
            r.insert(QStringLiteral("ICMS") + g + QLatin1Char('_') + QLatin1String(campo), QString());
    }
    // The one group element inside imposto/ICMS: its situation names the group whose fields it fills
    // (an ICMS40 element of situation 41 fills the fields of group 41).
    const pugi::xml_node icms = seguir(det, "imposto/ICMS");
    for (pugi::xml_node grupo = icms.first_child(); grupo; grupo = grupo.next_sibling()) {
        if (grupo.type() != pugi::node_element)
            continue;
        QString codigo = texto(filho(grupo, "CST"));
        if (codigo.isEmpty())
            codigo = texto(filho(grupo, "CSOSN"));
        // A situation outside the list is skipped, leaving every group empty; lerGrupoIcms then
        // falls back to its defaults.
        if (!gruposIcms().contains(codigo))
            continue;
        const QString prefixo = QStringLiteral("ICMS") + codigo + QLatin1Char('_');
        r.insert(prefixo + QStringLiteral("CST"), codigo);
        for (const char* campo : camposGrupo)
            r.insert(prefixo + QLatin1String(campo), texto(filho(grupo, campo)));
    }
    return r;
}

} // namespace

// Both the filling of an item and lerGrupoIcms go through this list, so a new situation must be
// added here to be read at all. The length of a code matters too: two digits mean normal regime,
// three Simples Nacional.
const QStringList& gruposIcms()
{
    static const QStringList g{
        QStringLiteral("00"),  QStringLiteral("10"),  QStringLiteral("20"),  QStringLiteral("30"),
        QStringLiteral("40"),  QStringLiteral("41"),  QStringLiteral("50"),  QStringLiteral("51"),
        QStringLiteral("60"),  QStringLiteral("70"),  QStringLiteral("90"),  QStringLiteral("102"),
        QStringLiteral("101"), QStringLiteral("103"), QStringLiteral("202"), QStringLiteral("201"),
        QStringLiteral("203"), QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("500"),
        QStringLiteral("900")};
    return g;
}

NotaLida ler(const QByteArray& xml)
{
    if (xml.size() > TamanhoMaximo)
        throw ErroLeitura(QStringLiteral("O arquivo XML tem mais de 5 MB e não será lido."));
    pugi::xml_document doc;
    // The doctype is parsed only to be seen and refused; pugixml expands no entity beyond the five
    // predefined ones and character references, and reads nothing but this buffer.
    const pugi::xml_parse_result res =
        doc.load_buffer(xml.constData(), std::size_t(xml.size()), pugi::parse_default | pugi::parse_doctype);
    // Checked before the parse result, so a document with a DOCTYPE is refused for that reason
    // even if it is also malformed.
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype)
            throw ErroLeitura(QStringLiteral("O arquivo XML traz uma declaração DOCTYPE e não será lido."));
    if (!res)
        throw ErroLeitura(QStringLiteral("Arquivo XML inválido: %1 (posição %2).")
                              .arg(QString::fromUtf8(res.description()))
                              .arg(qint64(res.offset)));
    const pugi::xml_node raiz = doc.document_element();
    // Accepts the NFe wrapped in nfeProc or standing alone as the root; any other root leaves inf
    // null and is refused below.
    pugi::xml_node nfe = mesmoNome(raiz, "nfeProc") ? filho(raiz, "NFe") : raiz;
    const pugi::xml_node inf = mesmoNome(nfe, "NFe") ? filho(nfe, "infNFe") : pugi::xml_node();
    if (!inf)
        throw ErroLeitura(QStringLiteral("O arquivo escolhido não é o XML de uma NF-e."));

    NotaLida n;
    n.emitente = registro(filho(inf, "emit"), fontesEmitente);
    const pugi::xml_node ide = filho(inf, "ide");
    n.ide = registro(ide, fontesIde);
    // Layouts from 3.10 on carry the date and time of issue; the date is its first ten characters.
    if (n.ide.value(QStringLiteral("dEmi")).isEmpty())
        n.ide.insert(QStringLiteral("dEmi"), texto(filho(ide, "dhEmi")).left(10));
    n.total = registro(filho(inf, "total"), fontesTotal);
    n.transporte.insert(QStringLiteral("modFrete"), texto(seguir(inf, "transp/modFrete")));
    // Searched from the root because protNFe sits beside NFe inside nfeProc. A bare NFe therefore
    // gives an empty key.
    n.protocolo.insert(QStringLiteral("chNFE"), texto(seguir(raiz, "protNFe/infProt/chNFe")));
    n.destinatario.insert(QStringLiteral("CNPJ"), texto(seguir(inf, "dest/CNPJ")));
    for (pugi::xml_node det = inf.first_child(); det; det = det.next_sibling())
        if (det.type() == pugi::node_element && mesmoNome(det, "det"))
            n.itens.push_back(item(det));
    return n;
}

NotaLida lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroLeitura(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(caminho));
    if (f.size() > TamanhoMaximo)
        throw ErroLeitura(QStringLiteral("O arquivo XML tem mais de 5 MB e não será lido."));
    // Asks for one byte above the limit so that a file that grew after the size check is refused
    // by ler instead of being silently cut.
    return ler(f.read(TamanhoMaximo + 1));
}

Icms lerGrupoIcms(const Registro& item)
{
    Icms r;
    // Same order and length as camposGrupo: the loop below pairs the two arrays by index, up to 7.
    QString* valores[] = {&r.pRedBC, &r.vBC, &r.pICMS, &r.vICMS, &r.vBCST, &r.pICMSST, &r.vICMSST};
    for (QString* v : valores)
        *v = QStringLiteral("0.00");
    for (const QString& g : gruposIcms()) {
        const QString prefixo = QStringLiteral("ICMS") + g + QLatin1Char('_');
        // The CST field equals its own group's code only where item filled it; untouched groups
        // hold an empty string.
        if (item.value(prefixo + QStringLiteral("CST")) != g)
            continue;
        // The normal-regime situations are written with the origin's leading "0"; the Simples
        // Nacional codes are three digits already.
        r.cst = g.size() == 2 ? QLatin1Char('0') + g : g;
        // Situations 40 and 41 take "0" in all seven values, ignoring the XML. As "0" is not
        // empty, the final fill with "0.00" leaves it alone.
        const bool isento = g == QLatin1String("40") || g == QLatin1String("41");
        for (int i = 0; i < 7; ++i)
            *valores[i] = isento ? QStringLiteral("0") : item.value(prefixo + QLatin1String(camposGrupo[i]));
    }
    r.vOutro = item.value(QStringLiteral("vOutro"));
    // Without a recognised group the situation is the two-digit "00", whereas a group 00 that was
    // found gives "000".
    if (r.cst.isEmpty())
        r.cst = QStringLiteral("00");
    // Covers elements the group lacks, for example a group 00 without pRedBC, which was copied as
    // empty over the initial "0.00".
    for (QString* v : valores)
        if (v->isEmpty())
            *v = QStringLiteral("0.00");
    if (r.vOutro.isEmpty())
        r.vOutro = QStringLiteral("0.00");
    return r;
}

// The order of the conditions matters: the length test comes first, so position 43 exists when the
// last digit is read and compared with the one computed from the first 43.
bool chaveValida(const QString& chave)
{
    // The key's check digit follows the CNPJ's rule: weights 2 to 9 from the right, remainders 0 and 1 giving 0.
    return chave.size() == 44 && SomenteDigitos(chave) == chave &&
           chave.at(43).unicode() - u'0' == DigitoCNPJ(chave.left(43));
}

} // namespace nfexml
