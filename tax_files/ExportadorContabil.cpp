/*
 * Turns customers, suppliers, products and stock from the database into fixed-width records, and
 * lays out the steps that write these and the purchase, sales, movement and receivable records to
 * text files. derivar() settles the branch, product table and period from the options, and an
 * Exportador built on that result runs the queries and returns records as lists of strings.
 * passos() wraps those calls in closures that hand the lists to gravar(). A record's layout is
 * simply the order in which its fields are appended. Look-ups stay in the Exportador after their
 * first read, so an instance shows the data as first read and suits a single export.
 */
#include "tax_files/ExportadorContabil.h"

#include "tax_files/ExportadorApoio.h"

#include "core/ConsultasFiscais.h"
#include "core/Helpers.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <stdexcept>

namespace contabil {

using namespace apoio;

namespace {

// The text as the file will hold it, one character per byte of Windows-1252: composed accents,
// control characters as blanks, a character beyond the basic plane as one "?".
QString ansi(const QString& v)
{
    // Plain printable ASCII needs no change, so such a value returns at once without normalizing
    // or copying.
    bool simples = true;
    for (QChar ch : v) {
        if (ch.unicode() < 0x20 || ch.unicode() >= 0x7F) {
            simples = false;
            break;
        }
    }
    if (simples)
        return v;
    // Composition has to come before any width is counted: "a" followed by a combining tilde is
    // two QChars but becomes the single character "ã", which fills one position in the file.
    const QString n = v.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(n.size());
    for (qsizetype i = 0; i < n.size(); ++i) {
        const QChar ch = n.at(i);
        // A surrogate pair is two QChars for one character, so the low half is skipped and the
        // pair takes one position.
        if (ch.isHighSurrogate() && i + 1 < n.size() && n.at(i + 1).isLowSurrogate()) {
            out += QLatin1Char('?');
            ++i;
        } else if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) {
            out += QLatin1Char(' ');
        } else {
            out += ch;
        }
    }
    return out;
}

// The document number of a participant: the punctuated CPF when there is one, else the punctuated
// CNPJ, else "00.000.000/0000-00".
QString numeroDocumento(const QString& cpf, const QString& cnpj)
{
    const QString f = cpf.trimmed();
    // The slices count positions in unpunctuated digits: "12345678901" gives "123.456.789-01". A
    // CPF of blanks counts as absent and lets the CNPJ decide.
    if (!f.isEmpty())
        return f.mid(0, 3) + QLatin1Char('.') + f.mid(3, 3) + QLatin1Char('.') + f.mid(6, 3) + QLatin1Char('-') +
               f.mid(9, 2);
    const QString j = cnpj.trimmed();
    // "12345678000195" gives "12.345.678/0001-95", the full 18 characters of the document field.
    if (!j.isEmpty())
        return j.mid(0, 2) + QLatin1Char('.') + j.mid(2, 3) + QLatin1Char('.') + j.mid(5, 3) + QLatin1Char('/') +
               j.mid(8, 4) + QLatin1Char('-') + j.mid(12, 2);
    return QStringLiteral("00.000.000/0000-00");
}

} // namespace

// Pads or cuts only after ansi(), because composition can shorten the text; measuring first would
// leave the field too narrow and shift the rest of the record.
QString campoT(const QString& valor, int largura)
{
    const QString v = ansi(valor);
    if (v.size() >= largura)
        return v.left(largura);
    return v + brancos(largura - int(v.size()));
}

// The zeros are counted on the converted text for the same reason as in campoT(), which then makes
// the final cut. That cut falls on the right, so a value that is too long keeps its leading
// characters.
QString campoZ(const QString& valor, int largura)
{
    return campoT(CompletaZeros(ansi(valor), largura), largura);
}

// Works on the text of the rounded amount: the sign is taken off, the integer part zero-filled,
// the decimals completed and the sign put back in front. For example -12.5 with 10 and 2 gives
// "-0000000012.50"; the sign comes on top of the pattern's digits.
QString padrao(Currency valor, int inteiros, int decimais)
{
    // Rounding goes to four decimals at most, and a wider pattern is completed with zeros below:
    // 1.2345 with 9 and 6 gives "000000001.234500".
    const int casas = std::min(decimais, 4);
    const Currency r = valor.rounded(casas);
    QString t = r.toString(casas);
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    QString inteira = ponto < 0 ? t : t.left(ponto);
    QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    fracao += QString(decimais - casas, QLatin1Char('0'));
    inteira = CompletaZeros(inteira, inteiros);
    QString out = inteira;
    if (decimais > 0)
        out += QLatin1Char('.') + fracao;
    // Tested on the rounded amount, so -0.004 at two decimals is written as plain zero, without a
    // minus sign.
    const bool zero = r.raw() == 0;
    return (negativo && !zero ? QStringLiteral("-") : QString()) + out;
}

QString valorZ(Currency valor, int inteiros, int decimais)
{
    // The width counts the decimal point only when there are decimals: 10 and 2 make 13
    // characters, 2 and 2 make 5, 9 and 6 make 16.
    return campoZ(padrao(valor, inteiros, decimais), inteiros + (decimais > 0 ? decimais + 1 : 0));
}

QString data8(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("18991230");
}

// Trimming serves only to test for blanks; the slices and the returned CPF use the text as stored.
// The CNPJ "12345678000195" gives "12345678" and "01", so "1234567801".
QString codigoParticipante(const QString& cpf, const QString& cnpj, const QString& semCodigo)
{
    if (!cpf.trimmed().isEmpty())
        return cpf;
    if (!cnpj.trimmed().isEmpty())
        return cnpj.mid(0, 8) + cnpj.mid(10, 2);
    return semCodigo;
}

QString textoNota(const QString& numero)
{
    const QString n = numero.trimmed();
    // A stored "0" means no invoice just as an empty text does. Otherwise "123" becomes "000123"
    // and two blanks.
    if (n.isEmpty() || n == QLatin1String("0"))
        return QStringLiteral("00000000");
    return (CompletaZeros(n, 6) + QStringLiteral("  ")).left(8);
}

bool codigoEmpresaValido(const QString& codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return false;
    // isDigit() also accepts digits of other scripts, hence the extra limit to ASCII. Accented
    // letters, dots, slashes and inner blanks are refused as well.
    for (QChar ch : c)
        if (!(ch.isDigit() && ch.unicode() < 0x80) && !((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z')))
            return false;
    return true;
}

// Everything about the branch is cut by position from the box's text, so its first five characters
// must be the branch code. "00002 - LOJA CENTRO" gives the key "00002" and the accounting code
// "02".
Derivados derivar(Connection& c, const Sessao& s, const Opcoes& o)
{
    Derivados d;
    d.chave = o.textoFilial.left(5);
    d.filial = o.textoFilial.mid(3, 2);
    // Branch 01 is the head office and is written as "00". This has to happen before the product
    // table is chosen, since that choice tests for "00".
    if (d.filial == QLatin1String("01"))
        d.filial = QStringLiteral("00");
    d.arquivo = d.filial == QLatin1String("00") ? QStringLiteral("produtos") : QStringLiteral("produtosfilial");
    d.xref = c.scalar(QStringLiteral("select max(documento) from contdocs where ip=:ip"),
                      {{QStringLiteral("ip"), s.estacao}})
                 .toLongLong();
    d.codigo = o.codigoEmpresa.trimmed();
    // An unset date becomes the real date 1899-12-30 rather than staying invalid, so the
    // selections receive a proper value and periodo() prints 30/12/1899.
    d.inicio = o.inicio.isValid() ? o.inicio : QDate(1899, 12, 30);
    d.fim = o.fim.isValid() ? o.fim : QDate(1899, 12, 30);
    return d;
}

QStringList filiaisDaExportacao(Connection& c, const QString& operador, const QString& filial)
{
    const DataSet op = c.select(QStringLiteral("select filialacesso from senhas where operador=:o"),
                                {{QStringLiteral("o"), operador}});
    // An operator not found in senhas is treated like one without "Todas" and gets only the branch
    // passed in.
    const bool todas = !op.isEmpty() && texto(op, "filialacesso") == QLatin1String("Todas");
    DataSet f = todas ? c.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"))
                      : c.select(QStringLiteral("select codigofilial, descricao from filiais where codigofilial=:f "
                                                "order by codigofilial"),
                                 {{QStringLiteral("f"), filial}});
    QStringList l;
    for (f.first(); !f.eof(); f.next())
        l << texto(f, "codigofilial") + QStringLiteral(" - ") + texto(f, "descricao");
    return l;
}

// Creates the folder on every call, which does nothing when it exists. Since caminho() goes
// through here, asking for any file's path, even to read it, also makes sure that the folder is
// there.
QString pasta()
{
    const QString p = paths::map(QStringLiteral("c:\\vorudavara\\"));
    QDir().mkpath(p);
    return p;
}

QString caminho(const QString& nome)
{
    return QDir(pasta()).filePath(nome);
}

QString nomeEstoque(const QString& codigo)
{
    return QStringLiteral("ESTIN") + codigo + QStringLiteral(".txt");
}
QString nomeMovimento(const QString& codigo)
{
    return QStringLiteral("fmvim") + codigo + QStringLiteral(".txt");
}
QString nomeItens(const QString& codigo)
{
    return QStringLiteral("fmvi2") + codigo + QStringLiteral(".txt");
}
QString nomeMovEstoque(const QString& codigo)
{
    return QStringLiteral("fmvi4") + codigo + QStringLiteral(".txt");
}

// Replaces the whole file even when continuing: `continuacao` appends nothing by itself, it only
// drops the closing empty line. The caller must therefore pass the earlier records together with
// the new ones.
void gravar(const QString& nome, const QStringList& registros, bool continuacao)
{
    QStringList linhas = registros;
    // An empty list gets the closing line even when continuing, so the file holds one empty line.
    if (!continuacao || registros.isEmpty())
        linhas << QString();
    textfiles::writeLines(caminho(nome), linhas);
    relogio::esperar(200);
}

// The connection, session and parameters are kept by reference and must outlive this object; the
// derived values are copied.
Exportador::Exportador(Connection& c, const Sessao& s, const Parametros& p, const Derivados& d)
    : c_(c), s_(s), p_(p), d_(d)
{
    // This is the branch of the session, which may differ from the branch chosen for the export in
    // d_. participantes() takes its state, company type, activity code and trade name from this
    // row.
    filialLogada_ =
        c_.select(QStringLiteral("select * from filiais where codigofilial=:f"), {{QStringLiteral("f"), s_.filial}});
}

QString Exportador::municipio(const QString& cidade, const QString& uf)
{
    // The line break keeps the two parts apart, so that "AB" with "C" and "A" with "BC" do not
    // share an entry.
    const QString chave = cidade + QLatin1Char('\n') + uf;
    auto it = municipios_.constFind(chave);
    if (it != municipios_.constEnd())
        return it.value();
    const QString id = RetornaCodigoMunicipio(QStringLiteral("M"), cidade, uf);
    // The first two characters of the id are dropped and the rest is zero-filled to six: "1234567"
    // gives "034567". An empty id gives "000000", which is cached like any other result.
    const QString codigo = campoZ(id.mid(2), 6);
    municipios_.insert(chave, codigo);
    return codigo;
}

// Customers and suppliers share one record layout, built by the `registro` lambda; its flag picks
// the column names and constants that differ. Customers come from the chosen branch only and are
// listed first, then the suppliers of all branches.
QStringList Exportador::participantes()
{
    // A database whose municipality catalogue is empty would give every participant 000000.
    if (c_.scalar(QStringLiteral("select count(*) from (select id from tab_municipios limit 1) t")).toInt() == 0)
        throw DbError(0, QStringLiteral("Tabela de municípios não encontrada."));
    const QString ufFilial = texto(filialLogada_, "estado");
    const QString tipoEmpresa = texto(filialLogada_, "tipoempresa").left(1);
    const QString cnae = texto(filialLogada_, "cnae");
    const QString fantasia = texto(filialLogada_, "fantasia");
    // `cliente` must match the selection the row comes from, because the two tables name their
    // columns differently: cnpj and cgc, nome and razaosocial, datacadastro and datacad.
    auto registro = [&](const DataSet& r, bool cliente) {
        const QString cpf = texto(r, "cpf");
        const QString cnpj = cliente ? texto(r, "cnpj") : texto(r, "cgc");
        // Customers take a sale code. Suppliers take a purchase code that depends on whether their
        // state equals that of the logged-in branch: 1.102 within the state, 2.102 outside it.
        const QString cfop = cliente                          ? QStringLiteral("5.102")
                             : texto(r, "estado") == ufFilial ? QStringLiteral("1.102")
                                                              : QStringLiteral("2.102");
        QString inscricao = texto(r, "inscricao");
        inscricao.remove(QLatin1Char('.'));
        inscricao.remove(QLatin1Char('-'));
        // A participant with a CPF is written as exempt, whatever state registration is stored.
        if (!cpf.trimmed().isEmpty())
            inscricao = QStringLiteral("ISENTO");
        QString l;
        // The widths below add up to exactly 564. With no separators, a changed width moves every
        // field after it, so keep the sum and the order when editing.
        l.reserve(564);
        l += campoT(QStringLiteral("1.502"), 5);
        l += campoT(QStringLiteral("NF"), 3);
        l += campoT(QStringLiteral("MD1"), 3);
        l += campoT(cfop, 5);
        l += campoT(QStringLiteral("100.000000"), 10);
        l += QStringLiteral("22");
        l += campoT(QStringLiteral("00.00"), 5);
        l += brancos(2 + 8);
        l += campoT(QStringLiteral("Compra Cf. NF.: #NF# de #FORN#."), 50);
        l += brancos(8);
        l += campoT(QStringLiteral("Receita Cf. NF.: #NF# p/ #CLI#."), 50);
        l += campoT(QStringLiteral("100.000000"), 10);
        // With neither CPF nor CNPJ the fallback is empty and the field becomes ten zeros.
        l += campoZ(codigoParticipante(cpf, cnpj, QString()), 10);
        l += campoT(cliente ? texto(r, "nome") : texto(r, "razaosocial"), 40);
        l += cliente ? QStringLiteral("SN") : QStringLiteral("NS");
        l += campoT(texto(r, "endereco"), 40);
        l += campoT(texto(r, "cidade"), 20);
        l += campoT(texto(r, "cep"), 8);
        l += campoT(texto(r, "estado"), 2);
        l += campoT(numeroDocumento(cpf, cnpj), 18);
        l += campoT(inscricao, 18);
        l += QStringLiteral("1");
        // A null registration date arrives as an invalid QDate and is written as 18991230.
        l += data8(dataDe(r, cliente ? "datacadastro" : "datacad"));
        l += municipio(texto(r, "cidade"), texto(r, "estado"));
        l += brancos(6);
        l += campoT(cfop, 5);
        l += campoT(cfop, 5);
        l += brancos(2 + 15);
        l += campoT(texto(r, "tipoEndereco"), 10);
        l += campoT(texto(r, "endereco"), 40);
        l += campoT(texto(r, "numero"), 6);
        l += brancos(20);
        l += campoT(texto(r, "tipoBairro"), 10);
        l += campoT(texto(r, "bairro"), 20);
        l += brancos(6 + 2);
        // These three fields describe the logged-in branch, not the participant, and are the same
        // on every record.
        l += campoT(tipoEmpresa, 1);
        l += campoT(cnae, 8);
        l += campoT(fantasia, 50);
        l += brancos(5 + 5 + 14);
        return l;
    };
    QStringList out;
    // One customer per CPF and CNPJ pair (the lowest code), in name order.
    DataSet cli = c_.select(
        QStringLiteral(
            "select c.codigo, c.cpf, c.cnpj, c.nome, c.endereco, c.numero, c.bairro, c.cidade, c.cep, "
            "c.estado, c.tipoEndereco, c.tipoBairro, c.inscricao, c.datacadastro from clientes c join (select min(codigo) as codigo from clientes "
            "where codigofilial=:f group by cpf,cnpj) g on g.codigo=c.codigo order by c.nome, c.codigo"),
        {{QStringLiteral("f"), d_.chave}});
    for (cli.first(); !cli.eof(); cli.next())
        out << registro(cli, true);
    // Every branch's suppliers, one per CNPJ and CPF pair (the lowest code), in the pairs' order.
    DataSet forn = c_.select(QStringLiteral(
        "select f.codigo, f.cpf, f.cgc, f.razaosocial, f.endereco, f.numero, f.bairro, f.cidade, "
        "f.cep, f.estado, f.tipoEndereco, f.tipoBairro, f.inscricao, f.datacad from fornecedores f join (select min(codigo) as codigo from fornecedores "
        "group by cgc,cpf) g on g.codigo=f.codigo order by f.cgc, f.cpf"));
    for (forn.first(); !forn.eof(); forn.next())
        out << registro(forn, false);
    return out;
}

// Reads the selection once for both produtos() and estoque(), so the product and stock files list
// the same products in the same order. Callers get the shared DataSet with its cursor, and must
// rewind it with first() before a pass.
DataSet& Exportador::selecaoProdutos()
{
    if (!produtosLidos_) {
        produtos_ = c_.select(QStringLiteral("select codigo, descricao, nbm, unidade, icms, ipi, ncm, tributacao, "
                                             "ncmespecie, codigobarras, tipo, capacidadevolML, "
                                             "percentualRedBaseCalcICMS, situacaoinventario, quantidade, custo, "
                                             "percentualRedICMsST from ") +
                                  s_.tabelaDeProdutos() +
                                  QStringLiteral(" where situacao in('Normal','Promoção') and tributacao<>'NN' "
                                                 "and codigofilial=:f order by codigo"),
                              {{QStringLiteral("f"), d_.chave}});
        produtosLidos_ = true;
    }
    return produtos_;
}

QStringList Exportador::produtos()
{
    QStringList out;
    DataSet& p = selecaoProdutos();
    for (p.first(); !p.eof(); p.next()) {
        // The comparison is with the exact stored text; any other type, including an empty one, is
        // written as "S".
        const bool mercadoria = texto(p, "tipo") == QLatin1String("0 - Produto");
        const Currency icms = valor(p, "icms");
        QString l;
        // The fields below add up to 182 characters.
        l.reserve(182);
        l += campoT(texto(p, "codigo"), 14);
        l += campoT(texto(p, "descricao"), 50);
        l += campoT(texto(p, "nbm"), 12);
        l += campoT(texto(p, "unidade"), 3);
        l += valorZ(icms, 2, 2);
        l += campoT(QStringLiteral("100.00"), 7);
        l += valorZ(valor(p, "ipi"), 2, 2);
        l += campoT(texto(p, "ncm"), 8);
        // A fixed "1" goes before the tax code, so "60" becomes "160"; the next field is built the
        // same way in two characters.
        l += campoT(QStringLiteral("1") + texto(p, "tributacao"), 3);
        l += campoT(QStringLiteral("1") + texto(p, "ncmespecie"), 2);
        l += campoT(texto(p, "unidade"), 2);
        l += campoT(QStringLiteral("000000000.000"), 13);
        l += campoT(texto(p, "codigobarras"), 13);
        l += brancos(9);
        l += campoT(QStringLiteral("000.00"), 6);
        l += mercadoria ? QStringLiteral("M") : QStringLiteral("S");
        l += brancos(3);
        l += QStringLiteral("N00");
        // Unlike the amounts, this number is left-aligned and filled with blanks.
        l += campoT(QString::number(p.field(QStringLiteral("capacidadevolML")).asInteger()), 5);
        l += campoT(QStringLiteral("00.00"), 5);
        l += campoT(texto(p, "codigo").left(4), 4);
        l += valorZ(valor(p, "percentualRedBaseCalcICMS"), 3, 2);
        // Goods get 1. Other types get 3 when their ICMS rate is zero and 2 when it is not.
        l += mercadoria ? QStringLiteral("1") : icms.raw() == 0 ? QStringLiteral("3") : QStringLiteral("2");
        l += campoT(texto(p, "situacaoinventario"), 2);
        out << l;
    }
    return out;
}

// Values the stock at current quantity times cost and derives both tax amounts from that total.
// The period plays no part: the quantity is the one in the product table when it is read.
QStringList Exportador::estoque()
{
    QStringList out;
    DataSet& p = selecaoProdutos();
    const Currency cem = Currency::fromUnits(100);
    for (p.first(); !p.eof(); p.next()) {
        const Currency q = valor(p, "quantidade");
        const Currency custo = valor(p, "custo");
        const Currency total = q * custo;
        const Currency redST = valor(p, "percentualRedICMsST");
        const Currency icms = valor(p, "icms");
        QString l;
        // Seven fields, 87 characters: 2, 14, twice 16 and three times 13.
        l.reserve(87);
        l += campoT(d_.filial, 2);
        l += campoT(texto(p, "codigo"), 14);
        l += valorZ(q, 9, 6);
        l += valorZ(custo, 9, 6);
        l += valorZ(total, 10, 2);
        // The rate is a percentage, so it is divided by 100 before being applied; a zero or
        // negative rate gives a zero amount. In the next line, a total of 250.00 at 18 gives
        // 45.00, written "0000000045.00".
        l += valorZ(redST.raw() > 0 ? total * (redST / cem) : Currency(), 10, 2);
        l += valorZ(icms.raw() > 0 ? total * (icms / cem) : Currency(), 10, 2);
        out << l;
    }
    return out;
}

// The two dates follow each other without a separator, 20 characters in all, and form the only
// record of DATA.txt.
QString Exportador::periodo() const
{
    return d_.inicio.toString(QStringLiteral("dd/MM/yyyy")) + d_.fim.toString(QStringLiteral("dd/MM/yyyy"));
}

// Returns null for an unknown code. The pointer leads into clientes_, which is filled once and not
// changed afterwards, so it stays good for the life of the Exportador.
const Exportador::Cliente* Exportador::cliente(qint64 codigo)
{
    // Every customer's CPF and CNPJ in one read: the sales and the instalments name customers of any branch.
    if (!clientesLidos_) {
        DataSet r = c_.select(QStringLiteral("select codigo, cpf, cnpj from clientes"));
        clientes_.reserve(r.recordCount());
        for (r.first(); !r.eof(); r.next())
            clientes_.insert(inteiro(r, "codigo"), {texto(r, "cpf"), texto(r, "cnpj")});
        clientesLidos_ = true;
    }
    auto it = clientes_.constFind(codigo);
    return it == clientes_.constEnd() ? nullptr : &it.value();
}

// Fills documentos_, the only source documento() has, so it must run before those look-ups.
// `sqlDocumentos` is placed inside the query as a sub-select: it must return a column named
// documento and may use the period parameters :i, :f and :k.
void Exportador::lerDocumentos(const QString& sqlDocumentos)
{
    // The sale documents the rows name, the lowest record of each number.
    DataSet r =
        c_.select(QStringLiteral("select c.documento, c.nrnotafiscal, c.NrParcelas, c.observacao from contdocs c "
                                 "join (") +
                      sqlDocumentos + QStringLiteral(") n on n.documento=c.documento order by c.documento, c.inc"),
                  paramsPeriodo(d_));
    for (r.first(); !r.eof(); r.next()) {
        const qint64 documento = inteiro(r, "documento");
        // Rows come in inc order, so the first one met is the lowest record. The test also drops
        // repeats when the sub-select names a number twice or an earlier call has already loaded
        // it.
        if (!documentos_.contains(documento))
            documentos_.insert(documento,
                               {inteiro(r, "nrnotafiscal"), inteiro(r, "NrParcelas"), texto(r, "observacao")});
    }
}

// Asks nothing of the database: null means either that no such document exists or that
// lerDocumentos() was not given it.
const Exportador::Documento* Exportador::documento(qint64 documento) const
{
    auto it = documentos_.constFind(documento);
    return it == documentos_.constEnd() ? nullptr : &it.value();
}

// Loads invoices in bulk so that notaSaida() need not query for each document. The sub-select
// follows the same rules as in lerDocumentos().
void Exportador::lerNotas(const QString& sqlDocumentos)
{
    // The first invoice of each document the rows name; a document without one is noted as such.
    DataSet r = c_.select(QStringLiteral("select n.documento, i.inc, i.cfop, i.totalfrete, i.totalseguro, "
                                         "i.despesasacessorias from (") +
                              sqlDocumentos +
                              QStringLiteral(") n left join contnfsaida i on i.documento=n.documento "
                                             "order by n.documento, i.inc"),
                          paramsPeriodo(d_));
    for (r.first(); !r.eof(); r.next()) {
        const qint64 documento = inteiro(r, "documento");
        if (notas_.contains(documento))
            continue;
        // The left join keeps documents without an invoice, and their inc is null. Storing nullopt
        // for them lets notaSaida() answer without another query.
        if (r.field(QStringLiteral("inc")).isNull())
            notas_.insert(documento, std::nullopt);
        else
            notas_.insert(documento, Nota{texto(r, "cfop"), valor(r, "totalfrete"), valor(r, "totalseguro"),
                                          valor(r, "despesasacessorias")});
    }
}

// notas_ holds three states: no entry means not yet asked, nullopt means asked and without
// invoice, a value is the first invoice. Use the returned pointer before the next look-up, since a
// later insertion may rearrange the hash.
const Exportador::Nota* Exportador::notaSaida(qint64 documento)
{
    auto it = notas_.find(documento);
    if (it == notas_.end()) {
        // A document the set reads did not name.
        const DataSet r = c_.select(QStringLiteral("select cfop, totalfrete, totalseguro, despesasacessorias "
                                                   "from contnfsaida where documento=:d order by inc limit 1"),
                                    {{QStringLiteral("d"), documento}});
        it = notas_.insert(documento, r.isEmpty() ? std::nullopt
                                                  : std::optional<Nota>(Nota{texto(r, "cfop"), valor(r, "totalfrete"),
                                                                             valor(r, "totalseguro"),
                                                                             valor(r, "despesasacessorias")}));
    }
    return it.value() ? &*it.value() : nullptr;
}

// Unlike selecaoProdutos(), this look-up does not filter on situacao or tributacao, so it also
// finds products left out of the product file. As with notaSaida(), a later look-up may insert and
// invalidate the pointer returned.
const Exportador::Produto* Exportador::produto(const QString& codigo)
{
    // A table name cannot be a bound parameter and has to be joined into the SQL text, so it
    // passes through this function first.
    const QString tabela = tabelaProdutosValida(d_.arquivo);
    // Shared by the bulk read and the single read; both selections must name every column used
    // here.
    auto ler = [](const DataSet& r) {
        return Produto{texto(r, "tipo"), valor(r, "icms"), valor(r, "percentualRedBaseCalcICMS"),
                       valor(r, "percentualMargVlrAdICMsST")};
    };
    // The branch's products in one read. A code found as written is the one row the database's comparison
    // finds too (codes are unique per branch under it); any other code is asked of the database itself.
    if (!produtosArquivoLidos_) {
        DataSet r = c_.select(QStringLiteral("select codigo, tipo, icms, percentualRedBaseCalcICMS, "
                                             "percentualMargVlrAdICMsST from ") +
                                  tabela + QStringLiteral(" where codigofilial=:f"),
                              {{QStringLiteral("f"), d_.chave}});
        produtosArquivo_.reserve(r.recordCount());
        for (r.first(); !r.eof(); r.next())
            produtosArquivo_.insert(texto(r, "codigo"), ler(r));
        produtosArquivoLidos_ = true;
    }
    auto it = produtosArquivo_.find(codigo);
    if (it == produtosArquivo_.end()) {
        const DataSet r = c_.select(QStringLiteral("select tipo, icms, percentualRedBaseCalcICMS, "
                                                   "percentualMargVlrAdICMsST from ") +
                                        tabela + QStringLiteral(" where codigo=:c and codigofilial=:f limit 1"),
                                    {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), d_.chave}});
        // The answer is stored under the code as it was asked for, absence included, so a repeated
        // spelling costs one query only.
        it = produtosArquivo_.insert(codigo, r.isEmpty() ? std::nullopt : std::optional<Produto>(ler(r)));
    }
    return it.value() ? &*it.value() : nullptr;
}

// Builds the list without running anything; the records are read when a step executes. The
// closures keep a plain pointer to `e`, which must outlive them. The order of the list matters:
// each sales or exit step has to run after its purchase or entry step to find the records in
// memory.
std::vector<Passo> passos(Exportador& e, const Derivados& d, const Opcoes& o)
{
    // The flags tell a first step that ran and found nothing from one that was not ticked; an
    // empty list alone cannot. Only in the second case is the earlier file read.
    struct Memoria {
        QStringList cabecalhos, itens, movimentos;
        bool cabecalhosDestaVez = false, movimentosDestaVez = false;
    };
    // Shared ownership keeps the records alive in the closures after this function returns.
    auto m = std::make_shared<Memoria>();
    // The records a continuing step follows: this export's, or the file an earlier one left.
    auto anteriores = [](const QString& nome, const QString& caixa) {
        bool ok = false;
        QStringList l = textfiles::readLines(caminho(nome), &ok);
        // Without the earlier file there is nothing to continue, so the step stops with a message
        // naming the box to tick.
        if (!ok)
            throw std::runtime_error(
                QStringLiteral("Arquivo %1 não encontrado: marque também \"%2\".").arg(nome, caixa).toStdString());
        // Removes the closing empty line of a fresh file, which would otherwise end up between the
        // earlier records and the new ones.
        while (!l.isEmpty() && l.last().trimmed().isEmpty())
            l.removeLast();
        return l;
    };
    std::vector<Passo> l;
    Exportador* ex = &e;
    const QString codigo = d.codigo;
    if (o.src)
        l.push_back({QStringLiteral("Cadastro Clientes e Fornecedores"), 1,
                     [ex] { gravar(QStringLiteral("src.txt"), ex->participantes()); }});
    if (o.mater)
        l.push_back(
            {QStringLiteral("Cadastro de Produtos"), 2, [ex] { gravar(QStringLiteral("mater.txt"), ex->produtos()); }});
    if (o.estInv)
        l.push_back({QStringLiteral("Inventário dos Produtos"), 3,
                     [ex, codigo] { gravar(nomeEstoque(codigo), ex->estoque()); }});
    if (o.entrada)
        l.push_back({QStringLiteral("Entradas(Compras)"), 5, [ex, codigo, m] {
                         gravar(QStringLiteral("DATA.txt"), {ex->periodo()});
                         m->cabecalhos = ex->entradasCabecalhos();
                         gravar(nomeMovimento(codigo), m->cabecalhos);
                         m->itens = ex->entradasItens();
                         gravar(nomeItens(codigo), m->itens);
                         // Set last, so that if a query or a write above throws, the flag stays
                         // false and the sales step does not take half-finished lists for complete
                         // ones.
                         m->cabecalhosDestaVez = true;
                     }});
    if (o.saida)
        l.push_back({QStringLiteral("Saídas (Vendas)"), 4, [ex, codigo, m, anteriores] {
                         gravar(QStringLiteral("DATA.txt"), {ex->periodo()});
                         if (!m->cabecalhosDestaVez) {
                             m->cabecalhos = anteriores(nomeMovimento(codigo), QStringLiteral("Entradas(Compras)"));
                             m->itens = anteriores(nomeItens(codigo), QStringLiteral("Entradas(Compras)"));
                         }
                         // With no earlier records the sales start a fresh file, which then gets
                         // its closing line. Headers and items are decided separately because
                         // either list may be empty alone.
                         const bool continua = !m->cabecalhos.isEmpty();
                         // The earlier records go first and the file is written again in full, so
                         // the purchases always stand before the sales.
                         QStringList cab = m->cabecalhos + ex->saidasCabecalhos();
                         gravar(nomeMovimento(codigo), cab, continua);
                         const bool continuaItens = !m->itens.isEmpty();
                         QStringList itens = m->itens + ex->saidasItens();
                         gravar(nomeItens(codigo), itens, continuaItens);
                     }});
    if (o.movEnt)
        l.push_back({QStringLiteral("Movimentação Entrada"), 7, [ex, codigo, m] {
                         m->movimentos = ex->movEntradas();
                         gravar(nomeMovEstoque(codigo), m->movimentos);
                         m->movimentosDestaVez = true;
                     }});
    if (o.movSaida)
        l.push_back({QStringLiteral("Movimentação Saida"), 8, [ex, codigo, m, anteriores] {
                         // Movements have their own flag and list: ticking the purchases does not
                         // supply them, only the entry step does.
                         if (!m->movimentosDestaVez)
                             m->movimentos = anteriores(nomeMovEstoque(codigo), QStringLiteral("Movimentação Entrada"));
                         const bool continua = !m->movimentos.isEmpty();
                         gravar(nomeMovEstoque(codigo), m->movimentos + ex->movSaidas(), continua);
                     }});
    if (o.duplicatas)
        l.push_back({QStringLiteral("Duplicatas (Contas a Receber)"), 6, [ex] {
                         // The period is written here too, so that an export of receivables alone
                         // still leaves a DATA.txt with its own dates.
                         gravar(QStringLiteral("DATA.txt"), {ex->periodo()});
                         gravar(QStringLiteral("dupls.txt"), ex->duplicatas());
                     }});
    return l;
}

} // namespace contabil
