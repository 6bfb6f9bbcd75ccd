/*
 * Turns rows of the customer, product and carrier registers into small XML files. A select
 * function reads the rows, an export function walks them, an xml function builds the text of one
 * row in a DocumentoCatalogo, and gravarArquivoCatalogo puts it on disk. The rows are handed over
 * as a DataSet, so the exports themselves need a connection only indirectly, for the customers'
 * city codes. A failed write throws and ends the export; files written before it stay.
 */
#include "invoices/CatalogoNFe.h"

#include "core/ConsultasFiscais.h"
#include "core/LimpezaTexto.h"
#include "core/Relogio.h"
#include "invoices/ExportacaoNFe.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace notas {

namespace {

const char* const espacoNFeCatalogo = "http://www.portalfiscal.inf.br/nfe";

// The document and its root in one object: raiz points into doc, so nodes taken from it are valid
// only while this object lives. The builders append below raiz and call texto() last.
struct DocumentoCatalogo {
    pugi::xml_document doc;
    pugi::xml_node raiz;
    DocumentoCatalogo()
    {
        raiz = doc.append_child("sistema");
        raiz.append_attribute("versao") = "1.01";
        raiz.append_attribute("xmlns") = espacoNFeCatalogo;
    }
    QByteArray texto() const
    {
        std::ostringstream s;
        // With an empty indent string, format_indent gives line breaks but no leading blanks.
        // Empty elements come out as an opening and a closing tag, and the declaration is left out
        // because it is put in front below.
        doc.save(s, "", pugi::format_indent | pugi::format_no_declaration | pugi::format_no_empty_element_tags,
                 pugi::encoding_utf8);
        QByteArray corpo = QByteArray::fromStdString(s.str());
        // Everything is brought to LF first; replacing LF directly would turn an existing CRLF
        // into CR CR LF.
        corpo.replace("\r\n", "\n");
        corpo.replace("\n", "\r\n");
        if (!corpo.endsWith("\r\n"))
            corpo += "\r\n";
        return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") + corpo;
    }
};

// An empty value still creates the element, just without text. Where an element must be absent,
// the caller has to test the value before calling.
void elementoCatalogo(pugi::xml_node pai, const char* nome, const QString& valor)
{
    pugi::xml_node n = pai.append_child(nome);
    const std::string v = valor.toStdString();
    if (!v.empty())
        n.append_child(pugi::node_pcdata).set_value(v.c_str());
}

// A stored decimal in its shortest form (12.5, 40).
QString curtoCatalogo(const Field& f)
{
    // Starts from four decimals: 12.5000 loses three zeros and gives 12.5, while 40.0000 stops at
    // the point, which is then cut, and gives 40. Zero gives "0", the form that naoZero in
    // xmlProduto compares with.
    QString t = f.asCurrency().toString(4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

// A given folder is created when needed, and an empty one selects the fixed export folder. The
// result of mkpath is not looked at here: a folder that could not be made shows up as the error of
// the first file written.
QString pastaCatalogo(const QString& pasta)
{
    if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        return pasta;
    }
    return pastaFixaExportacaoNFe();
}

} // namespace

// For "CLIENTE-", 5 March 2024 at 14:07 and the key "12.34-A" this gives
// "CLIENTE-20240305-1407-1234A.xml". Only ASCII letters and digits of the key pass, so accented
// letters drop out too. The time goes down to the minute: exporting the same key again within that
// minute replaces the file.
QString nomeArquivoCatalogo(const QString& prefixo, const QDateTime& quando, const QString& chave)
{
    QString k;
    for (QChar ch : chave)
        if ((ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'))
            k += ch;
    return prefixo + quando.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') +
           quando.toString(QStringLiteral("HHmm")) + QLatin1Char('-') + k + QStringLiteral(".xml");
}

// The CNPJ wins when both numbers are filled; the CPF is used only without it. Elements appear in
// the file in the order of the calls, so moving a call changes the layout.
std::optional<QByteArray> xmlCliente(const DataSet& ds, int r, const QString& codigoMunicipio)
{
    const auto f = [&](const char* n) { return ds.field(r, QString::fromLatin1(n)).asString(); };
    const QString cnpj = f("cnpj"), cpf = f("cpf");
    if (cnpj.isEmpty() && cpf.isEmpty())
        return std::nullopt;
    DocumentoCatalogo d;
    pugi::xml_node dest = d.raiz.append_child("dest");
    if (!cnpj.isEmpty())
        elementoCatalogo(dest, "CNPJ", cnpj);
    else
        elementoCatalogo(dest, "CPF", cpf);
    elementoCatalogo(dest, "xNome", f("nome"));
    pugi::xml_node end = dest.append_child("enderDest");
    elementoCatalogo(end, "xLgr", RemoveAcentos(f("endereco")));
    elementoCatalogo(end, "nro", RemoveAcentos(f("numero")));
    elementoCatalogo(end, "xBairro", RemoveAcentos(f("bairro")));
    elementoCatalogo(end, "cMun", codigoMunicipio);
    elementoCatalogo(end, "xMun", RemoveAcentos(f("cidade")));
    elementoCatalogo(end, "UF", f("estado"));
    elementoCatalogo(end, "CEP", f("cep"));
    elementoCatalogo(end, "cPais", QStringLiteral("1058"));
    elementoCatalogo(end, "xPais", QStringLiteral("BRASIL"));
    // Skips the first character and takes up to ten after it: "03134567890" gives "3134567890".
    elementoCatalogo(end, "fone", f("telefone").mid(1, 10));
    // The state registration hangs on dest, after the address block, and is left out when empty.
    if (!f("inscricao").isEmpty())
        elementoCatalogo(dest, "IE", f("inscricao"));
    return d.texto();
}

// Builds the prod block and then imposto/ICMS below the same det. Optional values are tested
// before the call, because elementoCatalogo would otherwise write an empty element.
QByteArray xmlProduto(const DataSet& ds, int r)
{
    const auto f = [&](const char* n) { return ds.field(r, QString::fromLatin1(n)).asString(); };
    // Gives the field itself instead of its text, for the values that must pass through Currency
    // to get a fixed number of decimals.
    const auto fd = [&](const char* n) { return ds.field(r, QString::fromLatin1(n)); };
    DocumentoCatalogo d;
    pugi::xml_node det = d.raiz.append_child("det");
    pugi::xml_node prod = det.append_child("prod");
    const QString barras = f("codigobarras");
    elementoCatalogo(prod, "cProd", f("codigo"));
    if (!barras.isEmpty())
        elementoCatalogo(prod, "cEAN", barras);
    elementoCatalogo(prod, "xProd", f("descricao"));
    if (!f("ncm").isEmpty())
        elementoCatalogo(prod, "NCM", f("ncm"));
    elementoCatalogo(prod, "uCom", f("unidade"));
    // Written empty on purpose of the layout: the element is present exactly when cEAN is, but
    // carries no barcode.
    if (!barras.isEmpty())
        elementoCatalogo(prod, "cEANTrib", QString());
    elementoCatalogo(prod, "uTrib", f("unidade"));
    elementoCatalogo(prod, "qTrib", QStringLiteral("1.0000"));
    elementoCatalogo(prod, "vUnCom", fd("precovenda").asCurrency().toString(4));
    elementoCatalogo(prod, "vUnTrib", fd("precovenda").asCurrency().toString(4));
    pugi::xml_node icms = det.append_child("imposto").append_child("ICMS");
    elementoCatalogo(icms, "orig", f("origem").left(1));
    elementoCatalogo(icms, "CST", f("tributacao"));
    // Only an empty text leaves modBC out; a "0" is written. The substitution fields below are
    // different, since naoZero drops "0" as well.
    const QString modBC = f("modalidadeDetBaseCalcICMS");
    if (!modBC.isEmpty())
        elementoCatalogo(icms, "modBC", modBC.left(1));
    elementoCatalogo(icms, "pICMS", fd("icms").asCurrency().rounded(2).toString(2));
    // Compares texts, so a percentage must come through curtoCatalogo first: "0.0000" would count
    // as filled, "0" does not.
    const auto naoZero = [](const QString& v) { return !v.isEmpty() && v != QLatin1String("0"); };
    const QString red = curtoCatalogo(fd("percentualRedBaseCalcICMS"));
    if (naoZero(red))
        elementoCatalogo(icms, "pRedBC", red);
    const QString modST = f("modalidadedetBaseCalcICMsST");
    if (naoZero(modST))
        elementoCatalogo(icms, "modBCST", modST.left(1));
    const QString redST = curtoCatalogo(fd("percentualRedICMsST"));
    if (naoZero(redST))
        elementoCatalogo(icms, "pRedBCST", redST);
    const QString mva = curtoCatalogo(fd("percentualMargVlrAdICMsST"));
    if (naoZero(mva))
        elementoCatalogo(icms, "pMVAST", mva);
    return d.texto();
}

// Exactly one of CNPJ and CPF must be filled for a number to be written. With both or neither the
// file is still made, without a number.
QByteArray xmlTransportadora(const DataSet& ds, int r)
{
    const auto f = [&](const char* n) { return ds.field(r, QString::fromLatin1(n)).asString(); };
    DocumentoCatalogo d;
    pugi::xml_node t = d.raiz.append_child("transporta");
    const QString cnpj = f("cnpj"), cpf = f("cpf");
    if (!cnpj.isEmpty() && cpf.isEmpty())
        elementoCatalogo(t, "CNPJ", cnpj);
    if (cnpj.isEmpty() && !cpf.isEmpty())
        elementoCatalogo(t, "CPF", cpf);
    elementoCatalogo(t, "xNome", f("razaosocial"));
    if (!f("inscricao").isEmpty())
        elementoCatalogo(t, "xIE", f("inscricao"));
    elementoCatalogo(t, "xEnder", f("endereco") + QStringLiteral(", ") + f("numero"));
    elementoCatalogo(t, "xMun", f("cidade"));
    return d.texto();
}

void gravarArquivoCatalogo(const QString& pasta, const QString& nome, const QByteArray& conteudo)
{
    // Written aside and renamed over the old file (rename replaces it in one step); no flush to disk per
    // file, which would make an export of thousands of records crawl.
    const QString caminho = QDir(pasta).filePath(nome);
    // The aside file lies in the same folder, so the rename stays within one file system.
    const QString aparte = caminho + QStringLiteral(".tmp");
    QFile arq(aparte);
    // A short write counts as failure, not only an error; the write is not tried when the open
    // failed.
    bool ok = arq.open(QIODevice::WriteOnly | QIODevice::Truncate) && arq.write(conteudo) == conteudo.size();
    // Closed before the error is read, because buffered bytes may reach the disk only now and fail
    // here. std::rename is used since QFile::rename refuses a target that already exists.
    arq.close();
    ok = ok && arq.error() == QFileDevice::NoError &&
         std::rename(QFile::encodeName(aparte).constData(), QFile::encodeName(caminho).constData()) == 0;
    if (!ok) {
        // The aside file goes away on failure, and a file already standing under the final name is
        // left as it was.
        QFile::remove(aparte);
        throw std::runtime_error(
            (QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho)).toStdString());
    }
}

QString CacheMunicipios::codigo(const QString& cidade, const QString& uf)
{
    // The separator keeps pairs apart that would join to the same text, such as "AB" with "C" and
    // "A" with "BC".
    const QString k = cidade + QLatin1Char('\x1f') + uf;
    auto it = cache_.constFind(k);
    if (it != cache_.constEnd())
        return *it;
    const QString c = RetornaCodigoMunicipio(QStringLiteral("M"), cidade, uf);
    // An empty answer is stored too, so an unknown city is also asked only once.
    cache_.insert(k, c);
    return c;
}

namespace {

// The empty text and exactly "Todas" mean no branch filter; another spelling is taken as a branch
// code.
bool todasFiliaisCatalogo(const QString& filial)
{
    return filial.isEmpty() || filial == QLatin1String("Todas");
}

} // namespace

// Each filter adds its condition and its bound value together, so the placeholders and the
// parameters always match. With code and branch given the text ends in "where codigo=:c and
// codigofilial=:f order by codigo"; with neither there is no where at all.
DataSet clientesParaCatalogo(Connection& c, const FiltroCatalogo& f)
{
    QString sql = QStringLiteral("select * from clientes");
    Params p;
    QStringList cond;
    if (f.umCodigo) {
        cond << QStringLiteral("codigo=:c");
        p.push_back({QStringLiteral("c"), *f.umCodigo});
    }
    if (!todasFiliaisCatalogo(f.filial)) {
        cond << QStringLiteral("codigofilial=:f");
        p.push_back({QStringLiteral("f"), f.filial});
    }
    if (!cond.isEmpty())
        sql += QStringLiteral(" where ") + cond.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by codigo");
    return c.select(sql, p);
}

// Same filter building as for the customers, but the rows come by description, which is also the
// order of the progress calls.
DataSet produtosParaCatalogo(Connection& c, const FiltroCatalogo& f)
{
    QString sql = QStringLiteral("select * from produtos");
    Params p;
    QStringList cond;
    if (f.umCodigo) {
        cond << QStringLiteral("codigo=:c");
        p.push_back({QStringLiteral("c"), *f.umCodigo});
    }
    if (!todasFiliaisCatalogo(f.filial)) {
        cond << QStringLiteral("codigofilial=:f");
        p.push_back({QStringLiteral("f"), f.filial});
    }
    if (!cond.isEmpty())
        sql += QStringLiteral(" where ") + cond.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by descricao");
    return c.select(sql, p);
}

// Only the branch filters carriers; umCodigo has no effect here.
DataSet transportadorasParaCatalogo(Connection& c, const FiltroCatalogo& f)
{
    if (todasFiliaisCatalogo(f.filial))
        return c.select(QStringLiteral("select * from transportadoras order by inc"));
    return c.select(QStringLiteral("select * from transportadoras where codigofilial=:f order by inc"),
                    {{QStringLiteral("f"), f.filial}});
}

int exportarClientesCatalogo(const DataSet& ds, const ProgressoCatalogo& progresso, const QString& pasta)
{
    const QString destino = pastaCatalogo(pasta);
    CacheMunicipios municipios;
    int n = 0;
    for (int r = 0; r < ds.recordCount(); ++r) {
        const auto f = [&](const char* c) { return ds.field(r, QString::fromLatin1(c)).asString(); };
        // Reported before the test below, so the position also advances over customers that give
        // no file.
        if (progresso)
            progresso(r, ds.recordCount(), f("nome"));
        // The same test as in xmlCliente. It is what makes the dereference of xml below valid, so
        // the two must change together; it also spares the city lookup for skipped rows.
        const QString cnpj = f("cnpj"), cpf = f("cpf");
        if (cnpj.isEmpty() && cpf.isEmpty())
            continue;
        const auto xml = xmlCliente(ds, r, municipios.codigo(f("cidade"), f("estado")));
        // The key in the file name follows the same choice as the XML: CNPJ first, CPF without it.
        gravarArquivoCatalogo(destino,
                              nomeArquivoCatalogo(QStringLiteral("CLIENTE-"), relogio::agora(), cnpj.isEmpty() ? cpf : cnpj),
                              *xml);
        ++n;
    }
    return n;
}

// Unlike the customers no product is skipped: each row writes one file or throws, so the number of
// rows is the number written.
int exportarProdutosCatalogo(const DataSet& ds, const ProgressoCatalogo& progresso, const QString& pasta)
{
    const QString destino = pastaCatalogo(pasta);
    for (int r = 0; r < ds.recordCount(); ++r) {
        if (progresso)
            progresso(r, ds.recordCount(), ds.field(r, QStringLiteral("descricao")).asString());
        gravarArquivoCatalogo(destino,
                              nomeArquivoCatalogo(QStringLiteral("PRODUTO-"), relogio::agora(),
                                                  ds.field(r, QStringLiteral("codigo")).asString()),
                              xmlProduto(ds, r));
    }
    return ds.recordCount();
}

// The file name uses the carrier's inc as key, since CNPJ and CPF may both be empty. As with
// products, no row is skipped.
int exportarTransportadorasCatalogo(const DataSet& ds, const QString& pasta)
{
    const QString destino = pastaCatalogo(pasta);
    for (int r = 0; r < ds.recordCount(); ++r) {
        gravarArquivoCatalogo(destino,
                              nomeArquivoCatalogo(QStringLiteral("TRANSPORTA-"), relogio::agora(),
                                                  ds.field(r, QStringLiteral("inc")).asString()),
                              xmlTransportadora(ds, r));
        relogio::esperar(100);
    }
    return ds.recordCount();
}

} // namespace notas
