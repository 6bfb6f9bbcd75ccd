/*
 * Turns one queued NF-e (its cbd001 row and the detail tables) into the text file that the outside
 * emitter imports, and looks after the emitter's settings, export folder and branch list.
 * exportarNFeTXT asks linhasNFeTXT for the lines and writes them. linhasNFeTXT copies database
 * fields into one TNfeTXT value through the txt helpers and calls its section methods in file
 * order, so each group of fields must be filled before its call. The lines gathered in Memo lose
 * their accents at the very end. The export does not read the saved settings: environment and
 * folder arrive as arguments. The database is only read here.
 */
#include "invoices/ExportacaoNFe.h"

#include "core/Helpers.h"
#include "core/LimpezaTexto.h"
#include "invoices/NfeTXT.h"
#include "platform/db/Connection.h"
#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

namespace notas {

namespace {

const QString txtSecao = QStringLiteral("NFE");

// "integer": the digits without leading zeros; NULL or blank gives an empty field.
QString txtInteiro(const Field& f)
{
    if (f.isNull())
        return {};
    const QString t = f.asString().trimmed();
    // Compiled once and reused, since this runs many times per invoice. Text that is not all
    // digits, such as "ISENTO", is handed on trimmed instead of becoming 0.
    static const QRegularExpression digitos(QStringLiteral("^-?\\d+$"));
    if (t.isEmpty() || !digitos.match(t).hasMatch())
        return t;
    // "007" gives "7". A run of digits too long for 64 bits fails the conversion and goes out as
    // stored, leading zeros included.
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? QString::number(v) : t;
}

// "decimal": the stored value in its shortest form (40, 40.5).
QString txtDecimal(const Field& f)
{
    if (f.isNull())
        return {};
    // Text that does not parse as an amount is passed on trimmed, so a phone number typed with
    // punctuation is not lost.
    const auto v = Currency::parse(f.asString().trimmed());
    if (!v)
        return f.asString().trimmed();
    // Starting from four fixed decimals keeps the trimming below away from the whole part:
    // "100.0000" loses its zeros only up to the point, then the point itself, and leaves "100".
    QString t = v->toString(4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // "-0.0000" would come out of the two trims as "-0"; the sign is dropped so that a zero has
    // one form.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// "2 dec." / "3 dec." / "4 dec.".
QString txtCasas(const Field& f, int n)
{
    return f.asCurrency().rounded(n).toString(n);
}

// "2 dec. or empty".
QString txtCasasOuVazio(const Field& f, int n = 2)
{
    // Rounding comes before the zero test: 0.004 with two decimals is an empty field, not "0.00".
    const Currency v = f.asCurrency().rounded(n);
    return v.isZero() ? QString() : v.toString(n);
}

// A NULL date gives an empty field; others go out year first, as in ISO 8601.
QString txtData(const Field& f)
{
    return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// The text as stored, blanks included; a caller whose field may not have blanks at its ends trims
// it itself.
QString txtTexto(const Field& f)
{
    return f.asString();
}

// The values for txtDoItem: the names n, s, f and i must match its placeholders. The item is the
// queue's CbdnItem, not the position in the file.
Params txtChaveItem(const ChaveNFe& n, qint64 item)
{
    return {{QStringLiteral("n"), n.numero},
            {QStringLiteral("s"), n.serie},
            {QStringLiteral("f"), n.filial},
            {QStringLiteral("i"), item}};
}

// The values for txtDaNota. Number, series and branch go together, because the same number can
// exist in another series or branch.
Params txtChave(const ChaveNFe& n)
{
    return {{QStringLiteral("n"), n.numero}, {QStringLiteral("s"), n.serie}, {QStringLiteral("f"), n.filial}};
}

// These conditions begin with a blank because they are appended directly to a table name.
// txtDoItem is built from txtDaNota during static initialisation, which follows the order of
// definition, so it has to stay second.
const QString txtDaNota = QStringLiteral(" where CbdNtfNumero=:n and CbdNtfSerie=:s and CbdCodigoFilial=:f");
const QString txtDoItem = txtDaNota + QStringLiteral(" and CbdnItem=:i");

} // namespace

// The one place that names the settings file; loading and saving both come here, so they cannot
// drift apart.
QString arquivoConfiguracaoNFe()
{
    return paths::resolve(QStringLiteral("C:\\vorudavara\\tolv.net\\tolvNFEcfg.ini"));
}

// On the first run the file is created with homologation and the default folder, then read back
// like any other. A file that exists is not completed: if AMBIENTE is absent from it, the
// comparison below still ends in "2".
ConfiguracaoEmissorNFe carregarConfiguracaoNFe()
{
    const QString arquivo = arquivoConfiguracaoNFe();
    if (!QFileInfo::exists(arquivo)) {
        ini::write(arquivo, txtSecao, QStringLiteral("AMBIENTE"), QStringLiteral("HOMOLOGAÇÃO"));
        ini::write(arquivo, txtSecao, QStringLiteral("PATHEXPT"), pastaPadraoExportacaoNFe);
    }
    // The comparison is exact, accents and capitals included, so any other spelling counts as
    // homologation.
    ConfiguracaoEmissorNFe c;
    // Production only when the shop chose it: invoices of a shop still trying the emitter are homologation's.
    c.ambiente = ini::read(arquivo, txtSecao, QStringLiteral("AMBIENTE")) == QStringLiteral("PRODUÇÃO")
                     ? QStringLiteral("1")
                     : QStringLiteral("2");
    c.pasta = ini::read(arquivo, txtSecao, QStringLiteral("PATHEXPT"));
    return c;
}

// Saves both settings and returns them as read back from the file, so the caller holds what the
// next load will give. A folder of blanks only is replaced by the default; any other is stored as
// typed, without trimming.
ConfiguracaoEmissorNFe gravarConfiguracaoNFe(bool homologacao, const QString& pasta)
{
    const QString arquivo = arquivoConfiguracaoNFe();
    ini::write(arquivo, txtSecao, QStringLiteral("AMBIENTE"),
               homologacao ? QStringLiteral("HOMOLOGAÇÃO") : QStringLiteral("PRODUÇÃO"));
    ini::write(arquivo, txtSecao, QStringLiteral("PATHEXPT"),
               pasta.trimmed().isEmpty() ? pastaPadraoExportacaoNFe : pasta);
    return carregarConfiguracaoNFe();
}

// Both dates are included, so the same date twice gives that day's invoices. Series and branch are
// not filtered, and the query asks for no order.
DataSet notasNaFilaNFe(Connection& c, const QDate& de, const QDate& ate)
{
    return c.select(QStringLiteral("select * from cbd001 where CbddEmi>=:de and CbddEmi<=:ate"),
                    {{QStringLiteral("de"), de}, {QStringLiteral("ate"), ate}});
}

// Tells whether a barcode belongs to a product whose situation text contains "Item da Balan". The
// pattern stops before the accented letter, so "Balança" and "Balanca" both match.
bool ItemDaBalanca(Connection& c, const QString& codigoBarras)
{
    // Without this an empty code would match products registered with no barcode, and an item
    // without one could pass for a scale item.
    if (codigoBarras.isEmpty())
        return false;
    // The selected 1 has no meaning of its own: a valid value means that a row was found.
    return c.scalar(QStringLiteral("select 1 from produtos where codigobarras=:c and situacao like :p limit 1"),
                    {{QStringLiteral("c"), codigoBarras}, {QStringLiteral("p"), QStringLiteral("%Item da Balan%")}})
        .isValid();
}

// Builds the whole file in memory, section by section, and throws when the invoice is not in the
// queue. One TNfeTXT serves the entire invoice, so its fields outlive each call: the loops below
// assign every field of a group again on each turn, and a field added to a group needs the same,
// or a value could carry over from the previous row.
QStringList linhasNFeTXT(Connection& c, const ChaveNFe& nota, bool homologacao)
{
    DataSet cab = c.select(QStringLiteral("select * from cbd001") + txtDaNota, txtChave(nota));
    if (cab.isEmpty())
        throw std::runtime_error(
            QStringLiteral("NF-e %1 não encontrada na fila do emissor.").arg(nota.numero).toStdString());
    cab.first();
    // Reads from the current row of the header set, which must stay on its first row to the end:
    // totals, transport, billing and instalments still use it.
    const auto h = [&](const char* nome) { return cab.field(QString::fromLatin1(nome)); };

    TNfeTXT t;
    // 1. Header.
    t.NotaFiscalQuantidade = QStringLiteral("1");
    t.aVersaoSchema = QStringLiteral("1.10");
    t.aID = QStringLiteral("NFe");
    t.bcUF = txtInteiro(h("CbdcUF"));
    t.bNatOp = txtTexto(h("CbdnatOp"));
    t.bintPag = txtInteiro(h("CbdindPag"));
    t.bmod = QStringLiteral("55");
    t.bserie = txtTexto(h("CbdNtfSerie"));
    t.bnNF = txtInteiro(h("CbdNtfNumero"));
    t.bdEmi = txtData(h("CbddEmi"));
    t.bdSaiEnt = txtData(h("CbddSaiEnt"));
    t.btpNF = txtInteiro(h("CbdtpNf"));
    t.bcMunFG = txtInteiro(h("CbdcMunFg"));
    t.bTpImp = txtInteiro(h("CbdtpImp"));
    t.bTpEmis = txtInteiro(h("CbdtpEmis"));
    // The environment comes from the argument, not from the queue row, and the same flag marks the
    // program version below with "TESTE", so the two agree.
    t.bTpAmb = homologacao ? QStringLiteral("2") : QStringLiteral("1");
    t.bFinNFe = txtInteiro(h("CbdfinNFe"));
    t.bProcEmi = QStringLiteral("3");
    t.bVerProc = homologacao ? QStringLiteral("TESTE 1.4.2") : QStringLiteral("1.4.2");
    t.cxNome = txtTexto(h("CbdxNome"));
    t.cxFant = txtTexto(h("CbdxFant"));
    t.cIE = txtTexto(h("CbdIE"));
    t.cIEST = txtTexto(h("CbdIEST"));
    t.cIM = txtTexto(h("CbdIM"));
    t.cCNAE = txtTexto(h("CbdCNAE"));
    t.cCRT = txtTexto(h("CbdCRT")).trimmed();
    t.C02CNPJ = txtTexto(h("CbdCNPJ_emit"));
    t.C05xLgr = txtTexto(h("CbdxLgr"));
    t.C05nro = txtTexto(h("Cbdnro"));
    t.C05xCpl = txtTexto(h("CbdxCpl"));
    t.C05xBairro = txtTexto(h("CbdxBairro"));
    t.C05cMun = txtInteiro(h("CbdcMun"));
    t.C05xMun = txtTexto(h("CbdxMun"));
    t.C05UF = txtTexto(h("CbdUF"));
    t.C05CEP = txtInteiro(h("CbdCEP"));
    t.C05cPais = txtInteiro(h("CbdcPais"));
    t.C05xPais = txtTexto(h("CbdxPais"));
    // txtDecimal suits a phone kept in a numeric column: 1133334444.0000 goes out as 1133334444.
    t.C05fone = txtDecimal(h("Cbdfone"));
    t.exNome = txtTexto(h("CbdxNome_dest"));
    t.eIE = txtTexto(h("CbdIE_dest"));
    t.e02CNPJ = txtTexto(h("CbdCNPJ_dest"));
    t.e03CPF = txtTexto(h("CbdCPF_dest"));
    t.e05xLgr = txtTexto(h("CbdxLgr_dest"));
    t.e05nro = txtTexto(h("Cbdnro_dest"));
    t.e05xCpl = txtTexto(h("CbdxCpl_dest"));
    t.e05xBairro = txtTexto(h("CbdxBairro_dest"));
    t.e05cMun = txtInteiro(h("CbdcMun_dest"));
    t.e05xMun = txtTexto(h("CbdxMun_dest"));
    t.e05UF = txtTexto(h("CbdUF_dest"));
    t.e05CEP = txtInteiro(h("CbdCEP_dest"));
    // The recipient's country is fixed, while the issuer's is read from the row.
    t.e05cPais = QStringLiteral("1058");
    t.e05xPais = QStringLiteral("BRASIL");
    t.e05fone = txtDecimal(h("Cbdfone_dest"));
    const QString ruaRetirada = txtTexto(h("CbdxLgr_ret"));
    // A pickup place counts only when its street is filled in and differs from the issuer's. The
    // address fields below are copied in either case; this flag carries the decision.
    t.fDevido = !ruaRetirada.isEmpty() && ruaRetirada != t.C05xLgr;
    t.fCNPJ = txtTexto(h("CbdCNPJ_ret"));
    t.fxLgr = ruaRetirada;
    t.fnro = txtTexto(h("Cbdnro_ret"));
    t.fxCpl = txtTexto(h("CbdxCpl_ret"));
    t.fxBairro = txtTexto(h("CbdxBairro_ret"));
    t.fcMun = txtInteiro(h("CbdcMun_ret"));
    t.fxMun = txtTexto(h("CbdxMun_ret"));
    t.fUF = txtTexto(h("CbdUF_ret"));
    // Called once all the header fields are set and before the first item, since the order of the
    // calls is the order of the file.
    t.CabecalhoNFe();

    // 2. Items, in their item-number order; the position in the file counts from 1.
    const DataSet itens =
        c.select(QStringLiteral("select * from cbd001det") + txtDaNota + QStringLiteral(" order by CbdnItem"), txtChave(nota));
    for (int r = 0; r < itens.recordCount(); ++r) {
        const auto f = [&](const char* nome) { return itens.field(r, QString::fromLatin1(nome)); };
        // The queue's own number, kept apart from the file position because the detail tables are
        // keyed by it. With queue items 1 and 3, the second is written as item 2 but its taxes are
        // looked up under 3.
        const qint64 item = f("CbdnItem").asInteger();
        const bool balanca = ItemDaBalanca(c, f("CbdcEAN").asString());
        t.hnItem = QString::number(r + 1);
        t.hinfAdprod = txtTexto(f("CbdinfAdProd"));
        t.icProd = txtTexto(f("CbdcProd"));
        // A scale item goes out without a barcode, here and in the taxable-unit field below; the
        // CbdcEAN lookup decides for both.
        t.icEAN = balanca ? QString() : txtTexto(f("CbdcEAN"));
        // The emitter refuses a description with blanks at its ends.
        t.ixProd = txtTexto(f("CbdxProd")).trimmed();
        t.iNCM = txtTexto(f("CbdNCM"));
        t.iEXTIPI = txtTexto(f("CbdEXTIPI"));
        t.igenero = txtInteiro(f("Cbdgenero"));
        // Zero means no genre here. The test follows txtInteiro, so "00" has already become "0"
        // and is cleared as well.
        if (t.igenero == QLatin1String("0"))
            t.igenero.clear();
        t.iCFOP = txtInteiro(f("CbdCFOP"));
        t.iuCom = txtTexto(f("CbduCOM"));
        t.iqCom = txtCasas(f("CbdqCOM"), 4);
        t.ivUnCom = txtCasas(f("CbdvUnCom"), 4);
        // The item total is the stored one, not quantity times price: multiplying the rounded
        // values again could differ by a cent.
        t.ivProd = txtCasas(f("CbdvProd"), 2);
        t.icEANTrib = balanca ? QString() : txtTexto(f("CbdcEANTrib"));
        t.iuTrib = txtTexto(f("CbduTrib"));
        t.iqTrib = txtCasas(f("CbdqTrib"), 4);
        t.ivUnTrib = txtCasas(f("CbdvUnTrib"), 4);
        // Freight, insurance and discount are left empty when zero, unlike the quantities and
        // prices above, which are always written.
        t.ivFrete = txtCasasOuVazio(f("CbdvFrete"));
        t.ivSeg = txtCasasOuVazio(f("CbdvSeg"));
        t.ivDesc = txtCasasOuVazio(f("CbdvDesc"));
        // The item has to be written before its import additions and taxes, which follow it in the
        // file.
        t.ItensNFe();

        // Ordered by addition and sequence, with inc settling ties so that repeated exports agree.
        // An item without additions simply skips the loop.
        const DataSet adicoes = c.select(QStringLiteral("select * from cbd001detadicoes") + txtDoItem +
                                             QStringLiteral(" order by CbdnAdicao, CbdnSeqAdic, inc"),
                                         txtChaveItem(nota, item));
        for (int a = 0; a < adicoes.recordCount(); ++a) {
            t.i25nAdicao = txtInteiro(adicoes.field(a, QStringLiteral("CbdnAdicao")));
            t.i25nSeqAdic = txtInteiro(adicoes.field(a, QStringLiteral("CbdnSeqAdic")));
            t.i25cFabricante = txtTexto(adicoes.field(a, QStringLiteral("CbdcFabricante")));
            t.i25vDescDI = txtCasas(adicoes.field(a, QStringLiteral("CbdvDescDI")), 4);
            t.ItensNFeAdicoes();
        }

        // Each tax table is read by item and written once per row, in the order ICMS, IPI, PIS,
        // COFINS; a table without rows for the item adds nothing.
        const DataSet icms = c.select(QStringLiteral("select * from cbd001deticmsnormalst") + txtDoItem +
                                          QStringLiteral(" order by inc"),
                                      txtChaveItem(nota, item));
        for (int k = 0; k < icms.recordCount(); ++k) {
            const auto g = [&](const char* nome) { return icms.field(k, QString::fromLatin1(nome)); };
            t.norig = txtInteiro(g("Cbdorig"));
            t.nCST = txtInteiro(g("CbdCST"));
            t.nmodBC = txtInteiro(g("CbdmodBC"));
            t.npRecBC = txtCasas(g("CbdpRedBC"), 2);
            t.nvBC = txtCasas(g("CbdvBC"), 2);
            t.npICMS = txtCasas(g("CbdpICMS"), 2);
            t.nvICMS = txtCasas(g("CbdvICMS_icms"), 2);
            t.nmodBCST = txtInteiro(g("CbdmodBCST"));
            // The only ICMS percentage in shortest form: 40 is written "40", where its neighbours
            // would give "40.00".
            t.npMVAST = txtDecimal(g("CbdpMVAST"));
            t.npRedBCST = txtCasas(g("CbdpRedBCST"), 2);
            t.nvBCST = txtCasas(g("CbdvBCST"), 2);
            t.npICMSST = txtCasas(g("CbdpICMSST"), 2);
            t.nvICMSST = txtCasas(g("CbdvICMSST_icms"), 2);
            t.npCredSN = txtCasas(g("CbdpCredSN"), 2);
            t.nvCredICMSSN = txtCasas(g("CbdvCredICMSSN"), 2);
            t.nvBCSTRet = txtCasas(g("CbdvBCSTRet"), 2);
            t.nvICMSSTRet = txtCasas(g("CbdvICMSSTRet"), 2);
            t.ItensNFeICMS();
        }

        const DataSet ipi = c.select(QStringLiteral("select * from cbd001detipi") + txtDoItem +
                                         QStringLiteral(" order by inc"),
                                     txtChaveItem(nota, item));
        for (int k = 0; k < ipi.recordCount(); ++k) {
            const auto g = [&](const char* nome) { return ipi.field(k, QString::fromLatin1(nome)); };
            // Kept as text so that a leading zero survives: "03" stays "03", where txtInteiro
            // would give "3". Only the first two characters are used, so a description stored
            // after the code is dropped.
            t.oCST = txtTexto(g("CbdCST_IPI")).left(2);
            t.ovIPI = txtCasas(g("CbdvIPI"), 2);
            t.ovBC = txtCasas(g("CbdvBC_IPI"), 2);
            t.opIPI = txtCasas(g("CbdpIPI"), 2);
            t.ovUnid = txtCasas(g("CbdvUnid_IPI"), 2);
            t.oqUnid = txtCasas(g("CbdqUnid_IPI"), 2);
            t.ItensNFeIPI();
        }

        const DataSet pis = c.select(QStringLiteral("select * from cbd001detpis") + txtDoItem +
                                         QStringLiteral(" order by inc"),
                                     txtChaveItem(nota, item));
        for (int k = 0; k < pis.recordCount(); ++k) {
            const auto g = [&](const char* nome) { return pis.field(k, QString::fromLatin1(nome)); };
            t.qCST = txtInteiro(g("CbdCST_pis"));
            t.qvBC = txtCasas(g("CbdvBC_pis"), 2);
            t.qpPIS = txtCasas(g("CbdpPIS"), 2);
            t.qvPIS = txtCasas(g("CbdvPIS"), 2);
            t.qBCProd = txtCasas(g("CbdqBCprod_pis"), 2);
            t.qvAliqProd = txtCasas(g("CbdvAliqProd_pis"), 2);
            t.ItensNFePIS();
        }

        const DataSet cofins = c.select(QStringLiteral("select * from cbd001detcofins") + txtDoItem +
                                            QStringLiteral(" order by inc"),
                                        txtChaveItem(nota, item));
        for (int k = 0; k < cofins.recordCount(); ++k) {
            const auto g = [&](const char* nome) { return cofins.field(k, QString::fromLatin1(nome)); };
            t.sCST = txtInteiro(g("CbdCST_cofins"));
            t.svBC = txtCasas(g("CbdvBC_cofins"), 2);
            t.spCOFINS = txtCasas(g("CbdpCOFINS"), 2);
            t.svCOFINS = txtCasas(g("CbdvCOFINS"), 2);
            t.sqBCProd = txtCasas(g("CbdqBCProd_cofins"), 2);
            t.svAliqProd = txtCasas(g("CbdvAliqProd_cofins"), 2);
            t.ItensNFeCOFINS();
        }
    }

    // 3. Totals. Every W02 total is a required field of the emitter's import: a zero is written "0.00".
    // The W17 and W23 totals are optional there: a zero is an empty field.
    t.w02vBC = txtCasas(h("CbdvBC_ttlnfe"), 2);
    // The totals are copied from the header row, not added up from the items above, so a change to
    // an item row alone does not reach them.
    t.w02vICMS = txtCasas(h("CbdvICMS_ttlnfe"), 2);
    t.w02vBCST = txtCasas(h("CbdvBCST_ttlnfe"), 2);
    t.w02vST = txtCasas(h("CbdvST_ttlnfe"), 2);
    t.w02vProd = txtCasas(h("CbdvProd_ttlnfe"), 2);
    t.w02vFrete = txtCasas(h("CbdvFrete_ttlnfe"), 2);
    t.w02vSeg = txtCasas(h("CbdvSeg_ttlnfe"), 2);
    t.w02vDesc = txtCasas(h("CbdvDesc_ttlnfe"), 2);
    t.w02vII = txtCasas(h("CbdvII_ttlnfe"), 2);
    t.w02vIPI = txtCasas(h("CbdvIPI_ttlnfe"), 2);
    t.w02vPIS = txtCasas(h("CbdvPIS_ttlnfe"), 2);
    t.w02vCOFINS = txtCasas(h("CbdvCOFINS_ttlnfe"), 2);
    t.w02vOutro = txtCasas(h("CbdvOutro"), 2);
    t.w02vNF = txtCasas(h("CbdvNF"), 2);
    t.w17vServ = txtCasasOuVazio(h("CbdvServ"));
    t.w17vBC = txtCasasOuVazio(h("CbdvBC_ttlnfe_iss"));
    t.w17vISS = txtCasasOuVazio(h("CbdvISS"));
    t.w17vPIS = txtCasasOuVazio(h("CbdvPIS_servttlnfe"));
    t.w17vCOFINS = txtCasasOuVazio(h("CbdvCOFINS_servttlnfe"));
    t.w23vRetPis = txtCasasOuVazio(h("CbdvRetPIS"));
    t.w23vRetCOFINS = txtCasasOuVazio(h("CbdvRetCOFINS_servttlnfe"));
    t.w23vRetCSLL = txtCasasOuVazio(h("CbdvRetCSLL"));
    t.w23vBCIRRF = txtCasasOuVazio(h("CbdvBCIRRF"));
    t.w23vIRRF = txtCasasOuVazio(h("CbdvIRRF"));
    t.w23vBCRetPrev = txtCasasOuVazio(h("CbdvBCRetPrev"));
    t.w23vRetPrev = txtCasasOuVazio(h("CbdvRetPrev"));

    // 4. Transport.
    t.xmodFrete = txtInteiro(h("CbdmodFrete"));
    // The transport fields only get their values here. The one TotaisNFe call comes after totals,
    // carrier, vehicle, trailer and volumes are all filled, so a new field of these groups must be
    // set before it.
    t.x03xNome = txtTexto(h("CbdxNome_transp"));
    t.x03IE = txtTexto(h("CbdIE_transp"));
    t.x03xEnder = txtTexto(h("CbdxEnder"));
    t.x03xMun = txtTexto(h("CbdxMun_transp"));
    t.x03UF = txtTexto(h("CbdUF_transp"));
    t.x04CNPJ = txtTexto(h("CbdCNPJ_transp"));
    t.x05CPF = txtTexto(h("CbdCPF_transp"));
    t.x11vServ = txtCasas(h("CbdvServ_transp"), 2);
    t.x11vBCRet = txtCasas(h("CbdvBCRet"), 2);
    t.x11pICMSRet = txtCasas(h("CbdpICMSRet"), 2);
    t.x11vICMSRet = txtCasas(h("CbdvICMSRet"), 2);
    t.x11CFOP = txtInteiro(h("CbdCFOP_transp"));
    t.x11cMunFG = txtInteiro(h("CbdcMunFG_transp"));
    // The plate goes without its hyphen: "ABC-1234" becomes "ABC1234".
    t.x18placa = txtTexto(h("Cbdplaca")).remove(QLatin1Char('-'));
    t.x18UF = txtTexto(h("CbdUF_veictransp"));
    t.x18RTNC = txtTexto(h("CbdRNTC"));
    // Only the first trailer, by inc, is exported. Without one, the trailer fields keep their
    // initial state.
    const DataSet reboque = c.select(QStringLiteral("select * from cbd001reboque") + txtDaNota +
                                         QStringLiteral(" order by inc limit 1"),
                                     txtChave(nota));
    if (!reboque.isEmpty()) {
        t.x22placa = txtTexto(reboque.field(0, QStringLiteral("Cbdplaca_rebtransp")));
        t.x22UF = txtTexto(reboque.field(0, QStringLiteral("CbdUF_rebtransp")));
        t.x22RTNC = txtTexto(reboque.field(0, QStringLiteral("CbdRNTC_rebtransp")));
    }
    const DataSet vol =
        c.select(QStringLiteral("select * from cbd001vol") + txtDaNota + QStringLiteral(" order by inc limit 1"), txtChave(nota));
    // Again only the first row is used. The volume count takes the shortest form ("1", not
    // "1.00"), the weights three decimals.
    if (!vol.isEmpty()) {
        t.x26qVol = txtDecimal(vol.field(0, QStringLiteral("CbdqVol")));
        t.x26esp = txtTexto(vol.field(0, QStringLiteral("Cbdesp")));
        t.x26marca = txtTexto(vol.field(0, QStringLiteral("Cbdmarca")));
        t.x26nVol = txtTexto(vol.field(0, QStringLiteral("CbdnVol")));
        t.x26pesoL = txtCasas(vol.field(0, QStringLiteral("CbdpesoL_transp")), 3);
        t.x26pesoB = txtCasas(vol.field(0, QStringLiteral("CbdpesoB_transp")), 3);
    }
    // 5.
    t.TotaisNFe();

    // 6. Billing and its instalments; the summary goes into the complementary information.
    t.y02nFat = QString::number(nota.numero);
    // Whether the original amount appears depends on the products total, not on the amount itself:
    // with products at zero the field is empty, and with products at 100 an original amount of
    // zero is written "0.00".
    t.y02vOrig = h("CbdvProd_ttlnfe").asCurrency().isZero() ? QString() : txtCasas(h("CbdvOrig"), 2);
    // The same pattern: the invoice's total discount decides, and the billing discount is what
    // gets written.
    t.y02vDesc = h("CbdvDesc_ttlnfe").asCurrency().isZero() ? QString() : txtCasas(h("CbdvDesc_cob"), 2);
    t.y02vLiq = txtCasasOuVazio(h("CbdvLiq"));
    t.CobrancaNFe();
    // CbdnDup sets the order of the instalment lines and also that of the summary built in the
    // same loop.
    const DataSet dups = c.select(QStringLiteral("select * from cbd001duplicatas") + txtDaNota +
                                      QStringLiteral(" order by CbdnDup"),
                                  txtChave(nota));
    QString resumo;
    for (int k = 0; k < dups.recordCount(); ++k) {
        const auto g = [&](const char* nome) { return dups.field(k, QString::fromLatin1(nome)); };
        t.y07nDup = txtTexto(g("CbdnDup"));
        // An instalment numbered "DH" falls due on the invoice's issue date, whatever its own due
        // date says.
        t.y07dVenc = t.y07nDup == QLatin1String("DH") ? txtData(h("CbddEmi")) : txtData(g("CbddVenc"));
        t.y07vDup = txtCasas(g("CbdvDup"), 2);
        t.DuplicataNFe();
        // Each instalment adds its number, due date and amount, then a comma, the last one
        // included. The number is cleaned first because this text ends up inside another field.
        resumo += TNfeTXT::limpo(t.y07nDup) + QLatin1Char(' ') +
                  g("CbddVenc").asDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + t.y07vDup +
                  QLatin1Char(',');
    }

    // 7. Complementary information with the instalment summary.
    const QString infCpl = txtTexto(h("CbdinfCpl"));
    // The summary goes out only as the tail of the complementary text; when that text is empty, no
    // information line is written.
    if (!infCpl.isEmpty()) {
        // Line breaks are taken out because the file holds one record per line, and a break inside
        // the text would split it.
        t.zinfCpl = RemoveQuebrasLinha(infCpl) + QLatin1Char(' ') + resumo;
        t.InformacoesNFe();
    }

    // 8.
    QStringList linhas;
    // Accents are removed here, over the finished lines, so no field filled above has to take care
    // of it.
    linhas.reserve(t.Memo.size());
    for (const QString& l : t.Memo)
        linhas.append(RemoveAcentos(l));
    return linhas;
}

// 123 gives "NFe-000123.txt". The name carries the number alone, without series or branch.
QString nomeArquivoNFeTXT(qint64 numero)
{
    QString n = InteiroComZeros(numero, 6);
    // The padding helper marks a number wider than six digits with asterisks, which cannot be part
    // of a Windows file name; such a number is used unpadded, so 1234567 gives "NFe-1234567.txt".
    if (n.contains(QLatin1Char('*')))
        n = QString::number(numero);
    return QStringLiteral("NFe-") + n + QStringLiteral(".txt");
}

// Writes the file and returns its full name inside the given folder. Throws when the invoice is
// not queued or the folder does not exist.
QString exportarNFeTXT(Connection& c, const ChaveNFe& nota, bool homologacao, const QString& pastaLocal)
{
    // The lines come first, so an invoice missing from the queue throws before any file is
    // written.
    const QStringList linhas = linhasNFeTXT(c, nota, homologacao);
    // Only the fixed folder is created on demand. Any other must already exist, so a mistyped path
    // gives an error instead of a new folder. Comparing absolute paths lets a trailing slash or a
    // relative form still match.
    if (QDir(pastaLocal).absolutePath() == QDir(pastaFixaExportacaoNFe()).absolutePath())
        QDir().mkpath(pastaLocal);
    if (!QFileInfo(pastaLocal).isDir())
        throw std::runtime_error(
            QStringLiteral("A pasta de exportação %1 não existe.").arg(QDir::toNativeSeparators(pastaLocal)).toStdString());
    const QString nome = QDir(pastaLocal).filePath(nomeArquivoNFeTXT(nota.numero));
    textfiles::writeLines(nome, linhas);
    return nome;
}

// Asking for the path also creates the folder, so callers can list or write there at once; mkpath
// leaves an existing folder as it is.
QString pastaFixaExportacaoNFe()
{
    const QString p = paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\exportacao\\nfe"));
    QDir().mkpath(p);
    return p;
}

// Deletes the files directly inside the fixed export folder and returns how many went. Subfolders
// and hidden files are not listed, so they stay.
int esvaziarPastaExportacaoNFe()
{
    QDir d(pastaFixaExportacaoNFe());
    int n = 0;
    // A file that cannot be removed, for instance because another program holds it open, is passed
    // over and not counted; the rest are still tried.
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        if (QFile::remove(f.absoluteFilePath()))
            ++n;
    return n;
}

// Builds the exporter's branch choices, each as the code, a blank and the description. An operator
// with access to all gets "Todas" first and then every branch; anyone else gets only the branch
// passed in, or an empty list if it is not registered.
FiliaisExportador filiaisExportadorNFe(Connection& c, const QString& operador, const QString& filial)
{
    FiliaisExportador r;
    const QVariant acesso = c.scalar(QStringLiteral("select filialacesso from senhas where operador=:o"),
                                     {{QStringLiteral("o"), operador}});
    // An operator without a row, or with a NULL access, yields an empty text here and so falls to
    // the single branch. Capitals do not matter.
    r.todas = acesso.toString().compare(QLatin1String("Todas"), Qt::CaseInsensitive) == 0;
    DataSet ds;
    if (r.todas) {
        r.itens << QStringLiteral("Todas");
        ds = c.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
    } else {
        ds = c.select(QStringLiteral("select codigofilial, descricao from filiais where codigofilial=:f "
                                     "order by codigofilial"),
                      {{QStringLiteral("f"), filial}});
    }
    for (int i = 0; i < ds.recordCount(); ++i)
        r.itens << ds.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                       ds.field(i, QStringLiteral("descricao")).asString();
    return r;
}

} // namespace notas
