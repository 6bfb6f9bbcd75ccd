/*
 * Turns a collection account and its boletos into the fields a slip prints and, for bank 004, into
 * the lines of a remittance file. preencherDaConta copies the account into the header,
 * CalculaNossoNumero builds each number from that header, completar derives barcodes and printed
 * forms, and linha hands them out by column. completar rewrites header fields in place from the
 * typed values, so it needs a freshly filled header each time. Refusals travel two ways: as
 * returned messages, or as std::invalid_argument from the helpers that read numbers, which
 * pendenciasCedente turns back into messages.
 */
#include "banking/LoteBoleto.h"

#include "banking/CodigosBoleto.h"
#include "banking/NossoNumero.h"
#include "core/Helpers.h"
#include "platform/files/TextFiles.h"

#include <QRegularExpression>

#include <stdexcept>

namespace banking {

namespace {

// Keeps, in their order, the characters the predicate accepts; an empty text gives an empty one.
QString so(const QString& t, bool (*aceita)(QChar))
{
    QString r;
    for (QChar c : t)
        if (aceita(c))
            r += c;
    return r;
}

// Compares with ASCII 0 to 9 because QChar::isDigit also accepts the digits of other scripts,
// which a bank field cannot carry.
bool ehDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString digitos(const QString& t)
{
    return so(t, ehDigito);
}

// The text travels as UTF-8 inside the exception, so a catcher reads it back with
// QString::fromStdString to keep the accents.
[[noreturn]] void recusar(const QString& texto)
{
    throw std::invalid_argument(texto.toStdString());
}

// An integer of the remittance read from a text: digits only, else the file is not written.
qint64 numero(const QString& texto, const QString& campo)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    // toLongLong also takes a sign: "+12" parses as 12, but its digits "12" differ from the text,
    // so it is refused. Empty text and numbers beyond 64 bits already fail in ok.
    if (!ok || digitos(texto.trimmed()) != texto.trimmed())
        recusar(QStringLiteral("Arquivo de remessa não gerado: %1 \"%2\" não é um número.").arg(campo, texto));
    return n;
}

// Digits of a field zero-padded on the left to its width; more digits than the width refuse the file.
QString digitosComZeros(const QString& texto, int largura, const QString& campo)
{
    // Punctuation is dropped before measuring: "60.000-000" at width 8 becomes "60000000". A text
    // with no digits gives all zeros, not a refusal.
    const QString d = digitos(texto);
    if (d.size() > largura)
        recusar(QStringLiteral("Arquivo de remessa não gerado: %1 \"%2\" tem mais de %3 dígitos.")
                    .arg(campo, texto)
                    .arg(largura));
    return QString(largura - d.size(), QLatin1Char('0')) + d;
}

// A text field as the file holds it: each character one Windows-1252 byte ("?" for the others), line
// breaks as blanks, cut or padded with blanks to its width.
QString texto(const QString& t, int largura)
{
    // The round trip through the code page leaves one character per byte, so the width counted
    // here in characters is also the width in bytes.
    QString s = textfiles::fromCp1252(textfiles::toCp1252(t));
    // Each control character is replaced by one blank, not removed, so a CR LF pair takes two
    // positions.
    for (QChar& c : s)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return TextoComTamanho(s, largura, QLatin1Char(' '));
}

// An invalid date gives an empty text, which in a boleto's remittance line shortens it and is
// caught by the 400-position test.
QString ddmmyy(const QDate& d)
{
    return d.toString(QStringLiteral("ddMMyy"));
}

QString centavos13(Currency v)
{
    return InteiroComZeros(CentavosDoValor(v), 13);
}

QString brancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

// "Rua A" with " 12 " gives "Rua A,12"; a blank number leaves the address as it is, without a
// trailing comma.
QString enderecoSacado(const QString& endereco, const QString& numero)
{
    return numero.trimmed().isEmpty() ? endereco : endereco + QStringLiteral(",") + numero.trimmed();
}

// The names pair by position with the values linha returns: a column added, removed or moved here
// needs the same change there.
const QStringList& colunasBoleto()
{
    static const QStringList c = {
        QStringLiteral("NomeSacado"),      QStringLiteral("CNPJSacado"),      QStringLiteral("EnderecoSacado"),
        QStringLiteral("BairroSacado"),    QStringLiteral("CidadeSacado"),    QStringLiteral("EstadoSacado"),
        QStringLiteral("CepSacado"),       QStringLiteral("DocumentoNumero"), QStringLiteral("DataDocumento"),
        QStringLiteral("DataVencimento"),  QStringLiteral("ValorDocumento"),  QStringLiteral("ValorDesconto"),
        QStringLiteral("NossoNumeroImp"),  QStringLiteral("PadroesBoleto"),   QStringLiteral("Barcode"),
        QStringLiteral("Typeline"),        QStringLiteral("BancoIMP"),        QStringLiteral("CedenteIMP"),
        QStringLiteral("NomeCedente"),     QStringLiteral("LocalPagamento"),  QStringLiteral("Instrucoes"),
        QStringLiteral("InstrucaoRecibo"), QStringLiteral("CarteiraCedente"), QStringLiteral("InstrucaoSacado1"),
        QStringLiteral("InstrucaoSacado2")};
    return c;
}

// Adapts the interest sentence to the account's rate. A text without the "0,000 %" figure comes
// back unchanged; only the first such figure is handled. With a rate of 2.5 it becomes "2,500 %";
// with no rate above zero its whole sentence is taken out, so the slip does not announce zero
// interest.
QString instrucoesBoleto(const QString& texto, const ContaBancaria& conta)
{
    static const QRegularExpression juros(QStringLiteral("0,000\\s*%"));
    const QRegularExpressionMatch m = juros.match(texto);
    if (!m.hasMatch())
        return texto;
    if (conta.percentualjuros > Currency())
        return QString(texto).replace(m.capturedStart(), m.capturedLength(),
                                      conta.percentualjuros.format(u"0.000", QLatin1Char(',')) + QStringLiteral(" %"));
    // The sentence around the empty figure: from the end of the one before it to its own full stop.
    qsizetype ini = texto.lastIndexOf(QLatin1Char('.'), m.capturedStart());
    // With no full stop before the figure the cut starts at the beginning of the text. In "A.
    // Juros 0,000 % ao dia. B." the stop at 1 gives ini 2, so "A." is kept whole.
    ini = ini < 0 ? 0 : ini + 1;
    qsizetype fim = texto.indexOf(QLatin1Char('.'), m.capturedEnd());
    // Without a closing full stop the cut runs to the end of the text. In the example above what
    // remains is "A." plus " B.".
    fim = fim < 0 ? texto.size() : fim + 1;
    return (texto.left(ini) + texto.mid(fim)).trimmed();
}

// The plain and the IMP fields start with the same typed values; completar later separates what
// goes into the barcode from what is printed. CodigoCedente, Operacao and BancoIMP are not set
// here, and Registros is left alone.
void LoteBoletos::preencherDaConta(const ContaBancaria& c, const QString& nomeCedente, const QString& localPagamento,
                                   const QString& instrucoes)
{
    conta = c;
    // Padded to three digits because every bank test in the class compares text such as "001" or
    // "004".
    Banco = InteiroComZeros(c.codigobanco, 3);
    CodigoCedenteIMP = c.codigocedente;
    ConvenioCedente = c.convenio;
    AgenciaCedenteIMP = c.agencia;
    AgenciaCedente = c.agencia;
    CarteiraCedente = c.cobrebemvariacaocarteira;
    CarteiraCedenteIMP = c.cobrebemvariacaocarteira;
    ContaCorrente = c.conta;
    NomeCedente = nomeCedente;
    LocalPagamento = localPagamento;
    txtInstrucoes = instrucoesBoleto(instrucoes, c);
    PercentualMulta = c.percentualmulta;
    PercentualJuros = c.percentualjuros;
    PercentualDesconto = c.percentualdesconto;
    PercentualDesconto2 = c.percentualdesconto2;
    // The sign of the stored days is dropped: they count back from the due date, and linhasRemessa
    // does the subtracting.
    DiasDesconto1 = qAbs(c.diasdesconto);
    DiasDesconto2 = qAbs(c.diasdesconto2);
    DiasProtesto = c.diasparaprotesto;
    Aceite = c.aceite;
    Abatimento = c.valorabatimento;
    EspecieDocumento = c.especie;
    const QString l = c.cobrebemlayoutboleto;
    // The number is the index into the names of projeto: 1 for slips with the receipt on top, 2
    // for the receipt at the side, 0 for any other layout text.
    if (l == QLatin1String("Padrao") || l == QLatin1String("CarnetReciboTopo"))
        LayOutBoleto = 1;
    else if (l == QLatin1String("CarnetReciboLateralEsquerda") || l == QLatin1String("CarnetReciboLateralDireita"))
        LayOutBoleto = 2;
    else
        LayOutBoleto = 0;
}

// Reads the bank, agreement and portfolio of the header, so preencherDaConta comes first. A boleto
// whose number is empty is passed over by completar and linhasRemessa.
QString LoteBoletos::CalculaNossoNumero(qint64 Sequencial) const
{
    return nossoNumero(Banco, ConvenioCedente, CarteiraCedente, Sequencial);
}

// Examines the agreement, branch and assignor code as typed, so it must run before completar
// rewrites them. Every refusal is gathered: pendenciasCedente returns them all, completar just the
// first.
QStringList LoteBoletos::recusasDoCedente001() const
{
    QStringList r;
    const QString sufixo = QStringLiteral(".\n\rPara o convênio: ") + ConvenioCedente + QStringLiteral(" do banco: ") +
                           Banco + QStringLiteral(".");
    // completar splits the code at this dash, and the branch likewise, to tell the number from its
    // check digit.
    if (!CodigoCedenteIMP.contains(QLatin1Char('-')))
        r << QStringLiteral("Favor informar o digito verificador, para o código do cedente em contas bancárias") +
                 sufixo;
    if (!AgenciaCedenteIMP.contains(QLatin1Char('-')))
        r << QStringLiteral("Favor informar o digito verificador, para a agência do cedente em contas bancárias") +
                 sufixo;
    // The length is that of the text, so punctuation counts too. Nine characters get this message;
    // five, eight or none fall to the next one.
    if (ConvenioCedente.size() > 8)
        r << QStringLiteral("O Convênio informado possui mais de 8 dígitos, Favor corrigir ou contactar a VO "
                            "Rudavara.\n\rConvênio: ") +
                 ConvenioCedente + QStringLiteral(" Banco: ") + Banco + QStringLiteral(".");
    // A 6-digit agreement gives an 11-digit nosso número, a 7-digit one 17 digits: the two free
    // fields of the standard. Any other length has no 25-digit free field, so no valid barcode.
    else if (ConvenioCedente.size() != 6 && ConvenioCedente.size() != 7)
        r << QStringLiteral("O Convênio informado deve ter 6 ou 7 dígitos para gerar o código de barras do "
                            "boleto.\n\rConvênio: ") +
                 ConvenioCedente + QStringLiteral(" Banco: ") + Banco + QStringLiteral(".");
    return r;
}

QStringList LoteBoletos::pendenciasCedente(const QDate& vencimento) const
{
    if (Banco == QLatin1String("001")) {
        const QStringList r = recusasDoCedente001();
        if (!r.isEmpty())
            return r;
    }
    // The rest of the bank's preparation is tried on a copy of the header with one boleto of this account:
    // a header the bank cannot use refuses it here, before any instalment is numbered.
    LoteBoletos ensaio = *this;
    // The copy's real boletos go, so the trial judges the account and not the batch, and this
    // object stays unchanged.
    ensaio.Registros.clear();
    Matriz m;
    // Any sequence number would do for the trial; 1 takes nothing from the account's counter.
    m.NossoNumero = CalculaNossoNumero(1);
    m.DataVencimento = vencimento;
    m.ValorDocumento = Currency::fromUnits(1);
    ensaio.Registros.push_back(m);
    QString recusa;
    try {
        // Numbers that cannot be read throw instead of returning a message; both kinds leave here
        // as text for the caller.
        recusa = ensaio.completar();
    } catch (const std::invalid_argument& e) {
        return {QString::fromStdString(e.what())};
    }
    if (recusa.isEmpty())
        return {};
    // completar's barcode message names a document, and the trial boleto has none, so a text about
    // the account replaces it.
    if (!m.NossoNumero.isEmpty() && ensaio.Registros.at(0).Barcode.isEmpty())
        recusa =
            QStringLiteral("O código de barras do banco ") + Banco +
            QStringLiteral(" não pode ser montado com os dados da conta de cobrança: confira em contas bancárias a "
                           "agência, o código do cedente e a carteira.");
    return {recusa};
}

// Returns empty when every numbered boleto has its barcode. Otherwise it stops at the first
// failure: the boletos before it are complete, those after it untouched.
QString LoteBoletos::completar()
{
    if (Banco == QLatin1String("001")) {
        if (const QStringList r = recusasDoCedente001(); !r.isEmpty())
            return r.first();
        // Taken from the typed code before CodigoCedenteIMP is overwritten below; the dash and
        // check digit stay out of the barcode's fields.
        CodigoCedente = TextoAntesDe(CodigoCedenteIMP, QLatin1Char('-'));
        AgenciaCedente = CompletaZeros(TextoAntesDe(AgenciaCedenteIMP, QLatin1Char('-')), 4);
        BancoIMP = QStringLiteral("001-") + DigitoBanco(Banco);
        // The barcode gets the portfolio alone, the slip gets it with the suffix. A second run on
        // the same header would add the suffix again.
        CarteiraCedente = CarteiraCedenteIMP;
        CarteiraCedenteIMP = CarteiraCedente + QStringLiteral("-019");
        const QString codigo = CodigoCedente;
        // The check digit as the bank gave it and the shop typed it after the dash; computed only when
        // none was typed.
        const QString digitado = CodigoCedenteIMP.section(QLatin1Char('-'), 1).trimmed();
        // With code "12345-6" and branch "1234-5" the barcode field is "00012345" and the slip
        // prints "1234-5/000000012345-6". The unpadded code is kept aside for the second form and
        // its check digit.
        CodigoCedente = CompletaZeros(codigo, 8);
        CodigoCedenteIMP = AgenciaCedenteIMP + QStringLiteral("/") +
                           InteiroComZeros(numero(codigo, QStringLiteral("código do cedente")), 12) +
                           QStringLiteral("-") + (digitado.isEmpty() ? DigitoModulo10(codigo) : digitado);
    } else if (Banco == QLatin1String("104")) {
        BancoIMP = QStringLiteral("104-") + DigitoBanco(Banco);
        // The typed code is cut by position, with one separator after the branch and one after the
        // operation: "1234.567.12345678-9" gives branch 1234, operation 567 and code 12345678. The
        // slip prints it as typed.
        const QString imp = CodigoCedenteIMP;
        CodigoCedente = imp.mid(9, 8);
        Operacao = imp.mid(5, 3);
        AgenciaCedente = imp.left(4);
        AgenciaCedenteIMP = AgenciaCedente;
        CarteiraCedente = CarteiraCedenteIMP;
    } else if (Banco == QLatin1String("004")) {
        BancoIMP = QStringLiteral("004-") + DigitoBanco(Banco);
        CodigoCedente = conta.codigocedente;
        CarteiraCedente = conta.cobrebemvariacaocarteira;
        AgenciaCedente = conta.agencia;
        // The code must be digits only, or numero throws. It is padded to ten and its last digit
        // set after a dash: "123456" prints as "000012345-6" after the branch.
        const QString c = InteiroComZeros(numero(conta.codigocedente, QStringLiteral("código do cedente")), 10);
        CodigoCedenteIMP = conta.agencia + QStringLiteral("/") + c.left(9) + QStringLiteral("-") + c.mid(9, 1);
    }

    for (Matriz& m : Registros) {
        // A percentage on the account replaces any discount the boleto brought; without one the
        // boleto keeps its own.
        if (PercentualDesconto > Currency())
            m.ValorDesconto = m.ValorDocumento.percent(PercentualDesconto);
        // Cleared first, so a boleto passed over or refused carries no barcode or printed number
        // from an earlier run.
        m.Barcode.clear();
        m.Typeline.clear();
        m.NossoNumeroImp.clear();
        if (m.NossoNumero.isEmpty())
            continue;
        m.Barcode = CodigoBarras(m.NossoNumero, Banco, AgenciaCedente, CodigoCedente,
                                 Banco == QLatin1String("104") ? Operacao : QString(), CarteiraCedente,
                                 m.DataVencimento, m.ValorDocumento);
        // An empty barcode means it could not be built. The due date is tested first, since
        // correcting the account would not help a date without a factor.
        if (m.Barcode.isEmpty()) {
            const QString doc = QStringLiteral(" do documento ") + m.DocumentoNumero;
            if (FatorVencimento(m.DataVencimento).isEmpty())
                return QStringLiteral("O boleto") + doc + QStringLiteral(" vence em ") +
                       m.DataVencimento.toString(QStringLiteral("dd/MM/yyyy")) +
                       QStringLiteral(", antes de 03/07/2000: não há fator de vencimento para o código de barras.");
            return QStringLiteral("Não foi possível montar o código de barras do boleto") + doc +
                   QStringLiteral(" (nosso número ") + m.NossoNumero + QStringLiteral(", banco ") + Banco +
                   QStringLiteral("). Confira em contas bancárias a agência, o código do cedente e a carteira.");
        }
        // Bank 004 prints its own modulo 11 digit. On bank 001 a number longer than 11 digits, the
        // 17-digit form, prints without a check digit; the rest take theirs from
        // DigitoNossoNumero.
        if (Banco == QLatin1String("004"))
            m.NossoNumeroImp = m.NossoNumero + QStringLiteral("-") + DigitoModulo11(m.NossoNumero);
        else if (Banco == QLatin1String("001") && m.NossoNumero.size() > 11)
            m.NossoNumeroImp = m.NossoNumero;
        else
            m.NossoNumeroImp = m.NossoNumero + QStringLiteral("-") + DigitoNossoNumero(m.NossoNumero);
        // Derived from the barcode, so it must follow it.
        m.Typeline = LinhaDigitavel(m.Barcode);
    }
    return QString();
}

// The values stand in the order of colunasBoleto, with PadroesBoleto left blank. The barcode,
// typed line and printed number are empty until completar has run; i must be a valid index.
QStringList LoteBoletos::linha(int i) const
{
    const Matriz& m = Registros.at(i);
    const QString data = QStringLiteral("dd/MM/yyyy");
    const QString mascara = QStringLiteral("###,###,##0.00");
    return {m.NomeSacado,
            m.CNPJSacado,
            m.EnderecoSacado,
            m.BairroSacado,
            m.CidadeSacado,
            m.EstadoSacado,
            m.CepSacado,
            m.DocumentoNumero,
            m.DataDocumento.toString(data),
            m.DataVencimento.toString(data),
            QStringLiteral("R$ ") + m.ValorDocumento.format(mascara).trimmed(),
            QStringLiteral("R$ ") + m.ValorDesconto.format(mascara).trimmed(),
            m.NossoNumeroImp,
            QString(),
            m.Barcode,
            m.Typeline,
            BancoIMP,
            CodigoCedenteIMP,
            NomeCedente,
            LocalPagamento,
            txtInstrucoes,
            txtInstrucoesRecibo,
            CarteiraCedenteIMP,
            m.TextoReciboSacado1,
            m.TextoReciboSacado2};
}

// Day and month only: 7 March gives "REM0703.txt", and a second file of the same day gets the same
// name.
QString LoteBoletos::nomeRemessa(const QDate& hoje)
{
    return QStringLiteral("REM") + hoje.toString(QStringLiteral("ddMM")) + QStringLiteral(".txt");
}

// The account's own switch is tested here alone; linhasRemessa looks only at the bank.
bool LoteBoletos::geraRemessa() const
{
    return Banco == QLatin1String("004") && conta.gerarremessa;
}

QString LoteBoletos::projeto() const
{
    static const char* const nomes[] = {"TopCustom", "Top", "Left"};
    // A layout outside 0 to 2 falls back to the first name, keeping the index inside the array.
    // Bank 001 with layout 2 gives "001Left".
    const int l = LayOutBoleto >= 0 && LayOutBoleto <= 2 ? LayOutBoleto : 0;
    return Banco + QLatin1String(nomes[l]);
}

// Builds a header, one line per numbered boleto and a trailer, or no lines at all for another
// bank. Lines are returned only when the whole file is built: a refusal throws and discards those
// already made.
QStringList LoteBoletos::linhasRemessa(const QDate& hoje)
{
    QStringList linhas;
    if (Banco != QLatin1String("004"))
        return linhas;
    const QString data = ddmmyy(hoje);
    const QString agencia =
        digitosComZeros(TextoAntesDe(AgenciaCedente, QLatin1Char('-')), 4, QStringLiteral("agência"));
    // "12345-6" splits at 5 into "0012345" and "6". A dash in last place is refused like a missing
    // one; of what follows the dash just the first character is used.
    const qsizetype traco = ContaCorrente.indexOf(QLatin1Char('-'));
    if (traco < 0 || traco + 1 >= ContaCorrente.size())
        recusar(QStringLiteral("Arquivo de remessa não gerado: informe a conta corrente com o dígito após \"-\" "
                               "(conta: %1).")
                    .arg(ContaCorrente));
    const QString numeroConta = InteiroComZeros(numero(ContaCorrente.left(traco), QStringLiteral("conta corrente")), 7);
    const QString digitoConta = texto(ContaCorrente.mid(traco + 1, 1), 1);
    // An asterisk can only come from the padding, as numero let nothing but digits through: it
    // marks a number wider than its field.
    if (numeroConta.contains(QLatin1Char('*')))
        recusar(QStringLiteral("Arquivo de remessa não gerado: conta corrente %1 com mais de 7 dígitos.")
                    .arg(ContaCorrente));

    // Counts the lines already added, so it must be called before the new one is appended: the
    // header is 000001. Boletos without a number leave no gap.
    auto sequencia = [&linhas] { return InteiroComZeros(linhas.size() + 1, 6); };
    // The pieces add up to 400 positions: 103 up to the "016", 291 blanks and the 6 of the
    // sequence. Changing one width means adjusting the blanks.
    linhas << QStringLiteral("01REMESSA01") + texto(QStringLiteral("COBRANCA"), 15) + agencia + QStringLiteral("00") +
                  numeroConta + digitoConta + brancos(6) + texto(NomeCedente, 30) + Banco +
                  texto(QStringLiteral("B.DO NORDESTE"), 15) + data + QStringLiteral("016") + brancos(291) +
                  sequencia();

    // raw holds four decimals, so a rate of 2 is 20000 and gives "02". The field has no room for a
    // fraction, hence the rounding.
    const QString juros = InteiroComZeros(PercentualJuros.rounded(0).raw() / 10000, 2);
    for (const Matriz& m : Registros) {
        const QString cpfCnpj = digitos(m.CNPJSacado);
        // A CPF has 11 digits and a CNPJ 14, so more than 11 means a company. A payer without a
        // document goes as "01" with zeros.
        const QString inscricao = cpfCnpj.size() > 11 ? QStringLiteral("02") : QStringLiteral("01");
        // Fills one discount's date and amount. No days leaves both as zeros, whatever the
        // percentage; days without a percentage give a date with a zero amount. Five days on a
        // boleto due 20 May give 15 May.
        auto desconto = [&](int dias, Currency pct, QString& dataDesc, QString& valorDesc) {
            dataDesc = QStringLiteral("000000");
            valorDesc = QString(13, QLatin1Char('0'));
            if (dias == 0)
                return;
            dataDesc = ddmmyy(m.DataVencimento.addDays(-qAbs(dias)));
            if (pct > Currency())
                valorDesc = centavos13(m.ValorDocumento.percent(pct));
        };
        QString data1, valor1, data2, valor2;
        desconto(DiasDesconto1, PercentualDesconto, data1, valor1);
        desconto(DiasDesconto2, PercentualDesconto2, data2, valor2);
        // The account's percentage over the boleto's value: 100,00 at 2 gives 2,00. The member
        // keeps the figure of the last boleto gone through, numbered or not.
        JurosdeUmDia = m.ValorDocumento.percent(PercentualJuros);
        if (m.NossoNumero.isEmpty())
            continue;
        const qint64 documento = numero(m.DocumentoNumero, QStringLiteral("documento"));
        const QString nn = InteiroComZeros(numero(m.NossoNumero, QStringLiteral("nosso número")), 7);
        // Fields are found by position alone, so their order and widths are the format. The
        // document number goes twice, 25 and 10 wide, and negative protest days are written as 00.
        const QString l =
            QStringLiteral("1") + brancos(16) + agencia + QStringLiteral("00") + numeroConta + digitoConta + juros +
            brancos(4) + InteiroComZeros(documento, 25) + nn + DigitoModulo11(nn) + QStringLiteral("0000000000") +
            data2 + valor2 + brancos(8) + QStringLiteral("H") + QStringLiteral("01") + InteiroComZeros(documento, 10) +
            ddmmyy(m.DataVencimento) + centavos13(m.ValorDocumento) + Banco + agencia + brancos(1) +
            QStringLiteral("01") + (Aceite == QLatin1String("S") ? QStringLiteral("A") : QStringLiteral("B")) + data +
            QStringLiteral("0005") + centavos13(JurosdeUmDia) + data1 + valor1 + QString(13, QLatin1Char('0')) +
            centavos13(Abatimento) + inscricao + digitosComZeros(cpfCnpj, 14, QStringLiteral("CPF/CNPJ")) +
            texto(m.NomeSacado, 40) + texto(m.EnderecoSacado, 40) + brancos(12) +
            digitosComZeros(m.CepSacado, 8, QStringLiteral("CEP")) + texto(m.CidadeSacado, 15) +
            texto(m.EstadoSacado, 2) + texto(m.TextoReciboSacado1, 40) + InteiroComZeros(qMax(0, DiasProtesto), 2) +
            QStringLiteral("9") + sequencia();
        // Looks for the overflow asterisk in these fields only, not in the whole line, because a
        // customer's name or address may contain one. The 10-wide document number stands for both
        // copies, being the narrower.
        const bool estourou = (juros + InteiroComZeros(documento, 10) + InteiroComZeros(qMax(0, DiasProtesto), 2))
                                  .contains(QLatin1Char('*'));
        if (l.size() != 400 || estourou)
            recusar(QStringLiteral("Arquivo de remessa não gerado: um campo do boleto do documento %1 não cabe na "
                                   "linha de 400 posições.")
                        .arg(m.DocumentoNumero));
        linhas << l;
    }
    linhas << QStringLiteral("9") + brancos(393) + sequencia();
    return linhas;
}

} // namespace banking
