/*
 * Writes the remittance files of 400-character records for banks 001, 104 and 004, and reads the
 * return files the banks send back. The account arrives as named properties and the titles in
 * documentos_; lote() turns both into a LoteBoletos, which gives printing and remittance the same
 * nosso número. GravaArquivoRemessa stores what linhasRemessa builds, while CarregaArquivosRetorno
 * passes a file's text to lerRetorno and keeps the occurrences. Refusals leave as ErroCobranca
 * with a text for the operator. The component's factory and the printing function are shared by
 * the whole process and can be replaced.
 */
#include "banking/Cnab400.h"

#include "banking/MovimentosRetorno.h"

#include "banking/CodigosBoleto.h"
#include "banking/LoteBoleto.h"
#include "core/Helpers.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace banking {

namespace {

// Returned by reference so that definirFabricaCobranca() can replace the function. As a static
// inside a function it is created on first use, whatever the order in which other globals start.
std::function<std::unique_ptr<ComponenteCobranca>()>& fabrica()
{
    static std::function<std::unique_ptr<ComponenteCobranca>()> f = [] {
        return std::unique_ptr<ComponenteCobranca>(new CobrancaCnab400);
    };
    return f;
}

// Empty until definirImpressaoBoletos() fills it; ImprimeBoletos() tests for that, because calling
// an empty function would throw.
std::function<void(LoteBoletos&)>& impressora()
{
    static std::function<void(LoteBoletos&)> f;
    return f;
}

// Takes the punctuation out of codes typed with it, so "1234-5" becomes "12345". A text without
// digits gives an empty string.
QString digitosDe400(const QString& t)
{
    QString r;
    for (QChar ch : t)
        if (ch.isDigit())
            r += ch;
    return r;
}

// A record of 400 characters filled by position (1-based, inclusive).
class Registro {
public:
    // Starts as 400 blanks. The setters replace as many characters as they take out, so the length
    // stays 400 and positions that are not written remain blank.
    explicit Registro(QChar tipo) : s_(400, QLatin1Char(' ')) { s_[0] = tipo; }
    // Text field: cut at the end when too long, filled with blanks on the right when short, in
    // capitals. Positions 3 to 9 are 7 characters, starting at index 2 of the string.
    Registro& alfa(int ini, int fim, const QString& t)
    {
        const int n = fim - ini + 1;
        s_.replace(ini - 1, n, t.left(n).leftJustified(n, QLatin1Char(' ')).toUpper());
        return *this;
    }
    // Number field, with zeros on the left. Unlike alfa() it refuses a value that does not fit,
    // since a cut number would be another number. An empty text fills the field with zeros, which
    // several calls below use on purpose.
    Registro& dig(int ini, int fim, const QString& digitos, const QString& nome)
    {
        const int n = fim - ini + 1;
        const QString d = digitosDe400(digitos);
        if (d.size() > n)
            throw ErroCobranca(QStringLiteral("Arquivo de remessa não gerado: %1 (%2) tem mais de %3 dígitos.")
                                   .arg(nome, digitos)
                                   .arg(n));
        s_.replace(ini - 1, n, d.rightJustified(n, QLatin1Char('0')));
        return *this;
    }
    Registro& num(int ini, int fim, qint64 v, const QString& nome) { return dig(ini, fim, QString::number(v), nome); }
    // Amounts are written in cents without a separator: 12,34 in 13 positions becomes
    // "0000000001234". Dividing by Scale / 100 turns the raw units of Currency into cents.
    Registro& valor(int ini, int fim, Currency v, const QString& nome)
    {
        return num(ini, fim, v.rounded(2).raw() / (Currency::Scale / 100), nome);
    }
    // Takes six positions from ini on. An invalid date is written as zeros, and lerRetorno reads
    // zeros back as no date.
    Registro& data(int ini, const QDate& d)
    {
        s_.replace(ini - 1, 6, d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"));
        return *this;
    }
    const QString& texto() const { return s_; }

private:
    QString s_;
};

// Cuts by the same 1-based, inclusive positions that Registro writes, so the two directions can be
// compared number by number.
QString campo400(const QString& l, int ini, int fim) { return l.mid(ini - 1, fim - ini + 1); }

} // namespace

// "1234.870.00001234-5" gives "1234870000012345". Any other form gives an empty string, which
// linhasRemessa() turns into a refusal.
QString codigoEmpresa104(const QString& cedente)
{
    // The slip reads the Cedente as agency (4), ".", operation (3), ".", code (8), "-", digit: the
    // remittance identifies the company by those 16 digits.
    static const QRegularExpression forma(QStringLiteral("^\\s*(\\d{4})\\.(\\d{3})\\.(\\d{8})-(\\d)\\s*$"));
    const QRegularExpressionMatch m = forma.match(cedente);
    if (!m.hasMatch())
        return QString();
    return m.captured(1) + m.captured(2) + m.captured(3) + m.captured(4);
}

QString carteira001(const QString& carteira)
{
    // Typed as the account keeps it ("18"), or as the component is given it, zero-padded ("018").
    const QString d = digitosDe400(carteira);
    // Drops one leading zero, and only from a three-digit code: "018" becomes "18", while "18" and
    // "118" stay as they are.
    return d.size() == 3 && d.startsWith(QLatin1Char('0')) ? d.mid(1) : d;
}

std::unique_ptr<ComponenteCobranca> novoComponenteCobranca() { return fabrica()(); }
// Affects the components created after this call; those already handed out keep their class.
void definirFabricaCobranca(std::function<std::unique_ptr<ComponenteCobranca>()> f) { fabrica() = std::move(f); }
void definirImpressaoBoletos(std::function<void(LoteBoletos&)> imprimir) { impressora() = std::move(imprimir); }
const std::function<void(LoteBoletos&)>& impressaoBoletos() { return impressora(); }

// Digits of the nosso número by bank. The 10 of bank 104 and the 7 of bank 004 are the widths of
// the fields that lerRetorno() cuts, 63-72 and 63-69.
int CobrancaCnab400::MascaraNossoNumero() const
{
    const QString b = propriedade(QStringLiteral("CodigoBanco"));
    if (b == QLatin1String("104"))
        return 10;
    if (b == QLatin1String("004"))
        return 7;
    return 10;
}

// Built anew at each call from the current properties and documents. Registros keeps the order of
// documentos_, and linhasRemessa() relies on that when it reads both with one index.
LoteBoletos CobrancaCnab400::lote() const
{
    ContaBancaria conta;
    conta.codigobanco = propriedade(QStringLiteral("CodigoBanco")).toInt();
    conta.agencia = propriedade(QStringLiteral("CodigoAgencia"));
    conta.conta = propriedade(QStringLiteral("NumeroContaCorrente"));
    conta.codigocedente = propriedade(QStringLiteral("CodigoCedente"));
    conta.convenio = propriedade(QStringLiteral("Convenio"));
    // The portfolio as the account holds it: the component is given it padded to three digits.
    conta.cobrebemvariacaocarteira = propriedade(QStringLiteral("OutroDadoConfiguracao1"));
    // Bank 001 has its portfolio reduced to digits. For the others only one leading zero goes, so
    // a portfolio written with letters is left whole.
    if (conta.codigobanco == 1)
        conta.cobrebemvariacaocarteira = carteira001(conta.cobrebemvariacaocarteira);
    else if (conta.cobrebemvariacaocarteira.size() == 3 && conta.cobrebemvariacaocarteira.startsWith(QLatin1Char('0')))
        conta.cobrebemvariacaocarteira.remove(0, 1);
    conta.cobrebemlayoutboleto = propriedade(QStringLiteral("LayoutBoleto"));
    conta.gerarremessa = true;
    LoteBoletos l;
    // The account has to be in the lote before the loop, where the lote itself works out each
    // nosso número.
    l.preencherDaConta(conta, propriedade(QStringLiteral("NomeCedente")), QString(), QString());
    for (const DocumentoCobranca& d : documentos_) {
        Matriz m;
        m.NomeSacado = d.NomeSacado;
        // The CNPJ wins when a customer has both numbers.
        m.CNPJSacado = d.CNPJSacado.isEmpty() ? d.CPFSacado : d.CNPJSacado;
        m.EnderecoSacado = d.EnderecoSacado;
        m.BairroSacado = d.BairroSacado;
        m.CidadeSacado = d.CidadeSacado;
        m.EstadoSacado = d.EstadoSacado;
        m.CepSacado = d.CepSacado;
        m.DocumentoNumero = d.NumeroDocumento;
        m.DataDocumento = d.DataDocumento;
        m.DataVencimento = d.DataVencimento;
        m.ValorDocumento = d.ValorDocumento;
        // A number that is not numeric, or is empty, is passed on as 0, because toLongLong()
        // returns 0 when it fails.
        m.NossoNumero = l.CalculaNossoNumero(d.NossoNumero.toLongLong());
        m.TextoReciboSacado1 = d.InstrucoesCaixa;
        l.Registros.push_back(m);
    }
    return l;
}

void CobrancaCnab400::ImprimeBoletos()
{
    if (!impressaoBoletos())
        throw ErroCobranca(QStringLiteral("Impressão de boletos não disponível."));
    // The printing function receives a copy made for this call, so what it changes there does not
    // reach documentos_.
    LoteBoletos l = lote();
    impressaoBoletos()(l);
}

QString CobrancaCnab400::nomeRemessa(const QString& banco, int sequencia)
{
    // Bank 104 with sequence 12 gives "REM104_000012.txt".
    return QStringLiteral("REM") + banco + QStringLiteral("_") + InteiroComZeros(sequencia, 6) + QStringLiteral(".txt");
}

QStringList CobrancaCnab400::linhasRemessa(const QDate& hoje)
{
    const QString banco = propriedade(QStringLiteral("CodigoBanco"));
    if (banco == QLatin1String("004")) {
        // Bank 004 has its records written by LoteBoletos. Both ways it can refuse, the text of
        // completar() and std::invalid_argument, are turned into ErroCobranca, so the caller has
        // one type to catch.
        LoteBoletos l = lote();
        try {
            const QString recusa = l.completar();
            if (!recusa.isEmpty())
                throw ErroCobranca(recusa);
            return l.linhasRemessa(hoje);
        } catch (const std::invalid_argument& e) {
            throw ErroCobranca(QString::fromStdString(e.what()));
        }
    }
    if (banco != QLatin1String("001") && banco != QLatin1String("104"))
        throw ErroCobranca(QStringLiteral("Banco %1 sem layout de remessa CNAB400.").arg(banco));
    const bool bb = banco == QLatin1String("001");
    const QString agenciaTexto = propriedade(QStringLiteral("CodigoAgencia"));
    // "1234-5" is split into agency 1234 and digit 5, and the account below in the same way.
    // Without a hyphen the digit stays empty, and bank 001's fields then receive "0".
    const QString agencia = TextoAntesDe(agenciaTexto, QLatin1Char('-'));
    // The agency's check digit as the account has it ("1234-5"); bank 001 writes it beside the agency.
    const QString agenciaDv =
        agenciaTexto.contains(QLatin1Char('-')) ? agenciaTexto.section(QLatin1Char('-'), 1).trimmed().left(1) : QString();
    const QString conta = propriedade(QStringLiteral("NumeroContaCorrente"));
    const QString contaNum = TextoAntesDe(conta, QLatin1Char('-'));
    const QString contaDv = conta.contains(QLatin1Char('-')) ? conta.section(QLatin1Char('-'), 1).left(1) : QString();
    const QString convenio = propriedade(QStringLiteral("Convenio"));
    const QString cedente = propriedade(QStringLiteral("CodigoCedente"));
    const QString nome = propriedade(QStringLiteral("NomeCedente"));
    const QString cnpj = propriedade(QStringLiteral("CNPJCedente"));
    const int seq = propriedade(QStringLiteral("ArquivoRemessa.Sequencia")).toInt();
    // Bank 001: the wallet the slip prints and its barcode carries, with the variation the slip prints
    // after it ("18-019"). Bank 104: the registered wallet "CR", and the company by its 16 digits.
    const QString carteira = propriedade(QStringLiteral("OutroDadoConfiguracao1"));
    const QString empresa104 = bb ? QString() : codigoEmpresa104(cedente);
    // Tested before the first record is built, since both the header and the title records of bank
    // 104 carry this code.
    if (!bb && empresa104.isEmpty())
        throw ErroCobranca(QStringLiteral("Arquivo de remessa não gerado: o \"Cedente:\" (%1) não está na forma do"
                                          " boleto: agência, operação e código, 1234.870.00001234-5.")
                               .arg(cedente));
    LoteBoletos numeros = lote(); // the whole nosso número of each document, as its slip prints it
    QStringList linhas;

    Registro h(QLatin1Char('0'));
    h.alfa(2, 2, QStringLiteral("1")).alfa(3, 9, QStringLiteral("REMESSA")).alfa(10, 11, QStringLiteral("01"));
    h.alfa(12, 26, QStringLiteral("COBRANCA"));
    if (bb) {
        h.dig(27, 30, agencia, QStringLiteral("agência"));
        // The check digit goes through alfa() because it can be a letter such as "X", which dig()
        // would drop.
        h.alfa(31, 31, agenciaDv.isEmpty() ? QStringLiteral("0") : agenciaDv).dig(32, 39, contaNum, QStringLiteral("conta"));
        h.alfa(40, 40, contaDv.isEmpty() ? QStringLiteral("0") : contaDv).dig(41, 46, QString(), QString());
        h.alfa(47, 76, nome).alfa(77, 94, QStringLiteral("001BANCODOBRASIL")).data(95, hoje);
        h.num(101, 107, seq, QStringLiteral("remessa")).dig(130, 136, convenio, QStringLiteral("convênio"));
    } else {
        h.dig(27, 42, empresa104, QStringLiteral("código da empresa")).alfa(47, 76, nome);
        h.alfa(77, 79, QStringLiteral("104")).alfa(80, 94, QStringLiteral("C ECON FEDERAL")).data(95, hoje);
        h.num(390, 394, seq, QStringLiteral("remessa"));
    }
    // Last field of a record: its number in the file. The header is 1; later ones take the lines
    // already in the list plus 1, so with three documents they get 2, 3 and 4, and the closing
    // record 5.
    h.num(395, 400, 1, QString());
    linhas << h.texto();

    for (int k = 0; k < documentos_.size(); ++k) {
        const DocumentoCobranca& d = documentos_[k];
        const QString sacado = d.CNPJSacado.isEmpty() ? d.CPFSacado : d.CNPJSacado;
        const QString nn = numeros.Registros[k].NossoNumero;
        // One title without a number stops the whole file; otherwise dig() would fill the field
        // with zeros and the title would go out unidentified.
        if (nn.isEmpty())
            throw ErroCobranca(QStringLiteral("Arquivo de remessa não gerado: o título do documento %1 não tem nosso"
                                              " número nesta conta (\"Carteira/variação:\" %2).")
                                   .arg(d.NumeroDocumento, carteira));
        // The record type differs by bank, 7 or 1; lerRetorno() accepts both.
        Registro r(bb ? QLatin1Char('7') : QLatin1Char('1'));
        // A CPF has 11 digits and a CNPJ 14, so more than 11 digits means a company. The
        // customer's type further down is decided in the same way.
        r.alfa(2, 3, digitosDe400(cnpj).size() > 11 ? QStringLiteral("02") : QStringLiteral("01"));
        r.dig(4, 17, cnpj, QStringLiteral("CNPJ do cedente"));
        if (bb) {
            r.dig(18, 21, agencia, QStringLiteral("agência"));
            r.alfa(22, 22, agenciaDv.isEmpty() ? QStringLiteral("0") : agenciaDv).dig(23, 30, contaNum, QStringLiteral("conta"));
            r.alfa(31, 31, contaDv.isEmpty() ? QStringLiteral("0") : contaDv);
            r.dig(32, 38, convenio, QStringLiteral("convênio")).alfa(39, 63, d.NumeroDocumento);
            // All 17 digits, without a check digit, in the positions lerRetorno() reads for bank
            // 001.
            r.dig(64, 80, nn, QStringLiteral("nosso número"));
            r.alfa(81, 84, QStringLiteral("0000")).alfa(92, 94, QStringLiteral("019"));
            r.dig(107, 108, carteira001(carteira), QStringLiteral("carteira"));
        } else {
            r.dig(18, 33, empresa104, QStringLiteral("código da empresa")).alfa(36, 37, QStringLiteral("00"));
            r.alfa(38, 62, d.NumeroDocumento);
            // The check digit has its own position after the 10 digits, and is read back from
            // there.
            r.dig(63, 72, nn, QStringLiteral("nosso número")).alfa(73, 73, DigitoNossoNumero(nn));
            r.alfa(107, 108, QStringLiteral("12"));
        }
        r.alfa(109, 110, d.AcaoCobrancaRemessa).alfa(111, 120, d.NumeroDocumento).data(121, d.DataVencimento);
        // Zeros in 143-147, through the empty text given to dig().
        r.valor(127, 139, d.ValorDocumento, QStringLiteral("valor")).alfa(140, 142, banco).dig(143, 147, QString(), QString());
        r.alfa(148, 149, QStringLiteral("01")).alfa(150, 150, QStringLiteral("N")).data(151, d.DataDocumento);
        // DiasProtesto chooses the code here, and the number of days itself goes to 392-393 for
        // both banks. That field has two positions, so 100 days or more is refused.
        r.alfa(157, 160, d.DiasProtesto > 0 ? QStringLiteral("0600") : QStringLiteral("0700"));
        r.valor(161, 173, d.ValorJurosDiaAtraso, QStringLiteral("juros")).data(174, QDate());
        r.valor(180, 192, Currency(), QString()).valor(193, 205, Currency(), QString());
        r.valor(206, 218, Currency(), QString());
        r.alfa(219, 220, digitosDe400(sacado).size() > 11 ? QStringLiteral("02") : QStringLiteral("01"));
        r.dig(221, 234, sacado, QStringLiteral("CPF/CNPJ do sacado"));
        // Bank 001's name field ends three positions earlier; 272 to 274 stay blank there.
        r.alfa(235, bb ? 271 : 274, d.NomeSacado).alfa(275, 314, d.EnderecoSacado).alfa(315, 326, d.BairroSacado);
        r.dig(327, 334, d.CepSacado, QStringLiteral("CEP")).alfa(335, 349, d.CidadeSacado).alfa(350, 351, d.EstadoSacado);
        if (bb) {
            r.num(392, 393, d.DiasProtesto, QStringLiteral("dias de protesto"));
        } else {
            // The date written with the fine is the day after the due date. The fine has 10
            // positions, not the 13 of the other amounts.
            r.data(352, d.DataVencimento.addDays(1)).valor(358, 367, d.ValorMultaAtraso, QStringLiteral("multa"));
            r.num(390, 391, 0, QString()).num(392, 393, d.DiasProtesto, QStringLiteral("dias de protesto"));
            r.alfa(394, 394, QStringLiteral("1"));
        }
        r.num(395, 400, linhas.size() + 1, QString());
        linhas << r.texto();
    }
    Registro t(QLatin1Char('9'));
    t.num(395, 400, linhas.size() + 1, QString());
    linhas << t.texto();
    return linhas;
}

QString CobrancaCnab400::GravaArquivoRemessa()
{
    // The lines are built before the folder is touched, so a refused document leaves neither a
    // folder nor a file behind.
    const QStringList linhas = linhasRemessa(QDate::currentDate());
    const QString pasta = paths::map(propriedade(QStringLiteral("ArquivoRemessa.Diretorio")));
    QDir().mkpath(pasta);
    // The name uses the same sequence property as the header, so the file's name and its content
    // carry one number.
    const QString caminho = QDir(pasta).filePath(nomeRemessa(propriedade(QStringLiteral("CodigoBanco")),
                                                             propriedade(QStringLiteral("ArquivoRemessa.Sequencia")).toInt()));
    // A failure to write becomes ErroCobranca too, with the path in the message.
    try {
        textfiles::writeLines(caminho, linhas);
    } catch (const std::exception& e) {
        throw ErroCobranca(QStringLiteral("Arquivo de remessa não gravado em %1: %2").arg(caminho, QString::fromStdString(e.what())));
    }
    return caminho;
}

QVector<OcorrenciaCobranca> CobrancaCnab400::lerRetorno(const QString& texto)
{
    QVector<OcorrenciaCobranca> r;
    // Bank and file date are carried from the header to the records after it. A title record that
    // comes before any header finds an empty bank and is refused as not recognised.
    QString banco;
    QDate dataArquivo; // the header's date of the file
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        QString l = linhas[i];
        // Splitting at the line feed leaves the carriage return of Windows files. It must go
        // before the length test, or a line of 399 characters would pass as 400.
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (l.trimmed().isEmpty())
            continue;
        if (l.size() < 400)
            throw ErroCobranca(QStringLiteral("Arquivo de retorno inválido: linha %1 com %2 caracteres (esperados 400).")
                                   .arg(i + 1)
                                   .arg(l.size()));
        // A blank field counts as 0, any other must consist of digits alone. toLongLong() by
        // itself would accept a sign or surrounding blanks, such as "+12" or " 12", hence the
        // second comparison. The message gives the line and positions as a person counts them,
        // from 1.
        auto numero = [&](int ini, int fim) {
            const QString t = campo400(l, ini, fim);
            bool ok = false;
            const qint64 v = t.trimmed().isEmpty() ? 0 : t.toLongLong(&ok);
            if (!t.trimmed().isEmpty() && (!ok || digitosDe400(t) != t))
                throw ErroCobranca(QStringLiteral("Arquivo de retorno inválido: linha %1, posições %2 a %3: \"%4\" não é um número.")
                                       .arg(i + 1)
                                       .arg(ini)
                                       .arg(fim)
                                       .arg(t));
            return v;
        };
        // The reverse of Registro::valor: "0000000001234" is 1234 cents, or 12,34.
        auto cent = [&](int ini, int fim) { return Currency::fromRaw(numero(ini, fim) * (Currency::Scale / 100)); };
        auto data = [&](int ini) {
            const QString t = campo400(l, ini, ini + 5);
            if (t.trimmed().isEmpty() || t == QStringLiteral("000000"))
                return QDate();
            // Qt reads a two-digit year as 19yy, so "150324" first becomes 1924 and then, with 100
            // years added, 2024. Text that is not a date gives an invalid date, not an error.
            QDate d = QDate::fromString(t, QStringLiteral("ddMMyy"));
            if (d.isValid() && d.year() < 2000)
                d = d.addYears(100);
            return d;
        };
        if (l[0] == QLatin1Char('0')) {
            banco = campo400(l, 77, 79);
            dataArquivo = data(95);
            continue;
        }
        // Other record types, the closing 9 among them, are passed over; their length has already
        // been tested.
        if (l[0] != QLatin1Char('1') && l[0] != QLatin1Char('7'))
            continue;
        // The whole nosso número as the slip prints it, and the check character the bank writes after it
        // (bank 001's 17 digits have none: modulo 11 is put after them).
        QString nn, dv;
        if (banco == QLatin1String("001")) {
            nn = campo400(l, 64, 80);
            // Worked out here because the field has no check digit of its own; the other two banks
            // send theirs in the next position.
            dv = DigitoModulo11(nn);
        } else if (banco == QLatin1String("104")) {
            nn = campo400(l, 63, 72);
            dv = campo400(l, 73, 73);
        } else if (banco == QLatin1String("004")) {
            nn = campo400(l, 63, 69);
            dv = campo400(l, 70, 70);
        } else {
            throw ErroCobranca(QStringLiteral("Arquivo de retorno inválido: banco \"%1\" não reconhecido.").arg(banco));
        }
        numero(1, 1);
        // A blank or a letter inside the number is refused, since the title could not be found by
        // it.
        if (digitosDe400(nn) != nn)
            throw ErroCobranca(QStringLiteral("Arquivo de retorno inválido: linha %1: nosso número \"%2\".").arg(i + 1).arg(nn));
        OcorrenciaCobranca o;
        o.Banco = banco;
        o.CodigoOcorrencia = campo400(l, 109, 110);
        // The code is looked up together with the bank, and the result gives both the description
        // and whether the occurrence is a payment.
        const MovimentoRetorno ocorrencia = ocorrencia400(banco, o.CodigoOcorrencia);
        o.DescricaoOcorrencia = ocorrencia.descricao;
        // Kept with its check character at the end, so bank 001's 17 digits become 18 characters.
        // A blank check position is filled by modulo 11.
        o.NossoNumero = nn + (dv.trimmed().isEmpty() ? DigitoModulo11(nn) : dv);
        o.DataOcorrencia = data(111);
        // The fee and the day of the credit where each bank's layout places them: bank 001 writes the
        // credit's date in 176-181 and the fee in 182-188, bank 104 the fee in 176-188 and the date in 294-299.
        if (banco == QLatin1String("001")) {
            o.DataCredito = data(176);
            o.ValorTaxaCobranca = cent(182, 188);
        } else if (banco == QLatin1String("104")) {
            o.ValorTaxaCobranca = cent(176, 188);
            o.DataCredito = data(294);
        } else {
            o.ValorTaxaCobranca = cent(176, 188);
            o.DataCredito = data(296);
        }
        // Discount, amount paid and interest are in the same positions for the three banks, unlike
        // the fee and the credit date above.
        o.ValorDesconto = cent(241, 253);
        o.ValorPago = cent(254, 266);
        o.ValorJurosPago = cent(267, 279);
        // Each bank's own payment occurrences settle, and only when something was paid: an entry
        // confirmed, a write-off or an instruction is listed and touches nothing.
        o.Pagamento = ocorrencia.pagamento && o.ValorPago > Currency();
        // Zeros where the occurrence's date goes: the credit's date stands in, else the file's.
        if (!o.DataOcorrencia.isValid()) {
            // DataTomada records which date was borrowed. It is set only in this branch, so a
            // record with its own date keeps the default; with "nenhuma" the occurrence still has
            // no valid date.
            o.DataOcorrencia = o.DataCredito.isValid() ? o.DataCredito : dataArquivo;
            o.DataTomada = o.DataCredito.isValid() ? QStringLiteral("do crédito")
                           : dataArquivo.isValid() ? QStringLiteral("do arquivo")
                                                   : QStringLiteral("nenhuma");
        }
        r.push_back(o);
    }
    return r;
}

void CobrancaCnab400::CarregaArquivosRetorno()
{
    const QString layout = propriedade(QStringLiteral("ArquivoRetorno.Layout"));
    // An empty layout is taken as CNAB400; any other name is refused before the file is opened.
    if (!layout.isEmpty() && layout != QLatin1String("CNAB400"))
        throw ErroCobranca(QStringLiteral("Layout de retorno \"%1\" não disponível.").arg(layout));
    QString pasta = propriedade(QStringLiteral("ArquivoRetorno.Diretorio"));
    const QString arquivo = propriedade(QStringLiteral("ArquivoRetorno.Arquivo"));
    // A folder of this machine is taken as it is; a Windows one is mapped.
    if (!QFileInfo(pasta).isAbsolute() || pasta.contains(QLatin1Char('\\')))
        pasta = paths::map(pasta);
    QFile f(QDir(pasta).filePath(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        throw ErroCobranca(QStringLiteral("Arquivo de retorno não encontrado: %1").arg(f.fileName()));
    const QByteArray bytes = f.readAll();
    // Added to the occurrences already loaded. lerRetorno() reads the whole text first, so a file
    // with one invalid line adds nothing and its summary is not set either.
    ocorrencias_ += lerRetorno(textfiles::fromCp1252(bytes));
    // Taken from the raw bytes, before the conversion from cp1252, so the same content gives the
    // same summary under any file name.
    definir(QStringLiteral("ArquivoRetorno.Resumo"),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
}

} // namespace banking
