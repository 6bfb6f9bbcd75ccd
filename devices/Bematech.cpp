/*
 * Turns text arguments into calls on a fiscal printer engine and the engine's results into integer
 * codes. Commands run through bemaExec, where a pending forced code answers in their place, and
 * questions through bemaConsulta, which leaves that code alone; a few functions handle the forced
 * code by hand or ignore it. The printer's state lives in the engine, and the functions here keep
 * none between calls. Since a refused command can still answer 1, a caller has to read the status
 * bytes after it to learn what happened.
 */
#include "devices/Bematech.h"

#include "devices/LibraryCommon.h"
#include "platform/files/Paths.h"

using namespace devices;

namespace {
SimulatedFiscalPrinter& bema()
{
    return fiscalPrinter(Vendor::Bematech);
}

// Several results share the answer 1: Nak and ComandoNaoExecutado both reach the default. A
// function that must tell them apart has to test the Resultado before calling this, as
// Bematech_FI_ProgramaAliquota does.
int codigoBematech(Resultado r)
{
    switch (r) {
    case Resultado::Ok:
        return 1;
    case Resultado::SemComunicacao:
        return 0;
    case Resultado::ParametroInvalido:
        return -2;
    case Resultado::FormaNaoProgramada:
        return -24;
    default:
        return 1; // the printer's refusal is in the status bytes
    }
}

// Runs a command unless a forced return code is pending.
template <typename F>
int bemaExec(F&& comando)
{
    int forcado = 0;
    // The lambda is not run at all when a code is forced, so the engine does nothing and arguments
    // parsed inside the lambda are not even checked.
    if (bema().tomarCodigoForcado(forcado))
        return forcado;
    return codigoBematech(comando());
}

// Questions to the printer (status, counters, dates) answer as they are; a forced code waits for the
// next command.
template <typename F>
int bemaConsulta(F&& comando)
{
    return codigoBematech(comando());
}

// The same -2 that codigoBematech gives for ParametroInvalido, for functions that check their
// arguments outside a bemaExec lambda.
int bemaParametroInvalido()
{
    return -2;
}
} // namespace

int Bematech_FI_AbreCupom(const QString& cpfCnpj)
{
    return bemaExec([&] { return bema().abrirCupom(cpfCnpj, QString(), QString()); });
}

int Bematech_FI_AbreCupomMFD(const QString& cpfCnpj, const QString& nome, const QString& endereco)
{
    return bemaExec([&] { return bema().abrirCupom(cpfCnpj, nome, endereco); });
}

// Shares lib::tabelaAliquotas with the ISS question below; the last argument chooses between the
// rates (false) and the ISS positions (true).
int Bematech_FI_RetornoAliquotas(QString& aliquotas)
{
    return bemaConsulta([&] { return lib::tabelaAliquotas(bema(), aliquotas, false); });
}

int Bematech_FI_VerificaIndiceAliquotasIss(QString& indices)
{
    return bemaConsulta([&] { return lib::tabelaAliquotas(bema(), indices, true); });
}

// Written out instead of using bemaExec because one engine result needs its own code. The forced
// code is still taken before the arguments are looked at, as in bemaExec.
int Bematech_FI_ProgramaAliquota(const QString& aliquota, int vinculo)
{
    int forcado = 0;
    if (bema().tomarCodigoForcado(forcado))
        return forcado;
    const std::optional<QString> t = lib::taxa(aliquota);
    if (!t || (vinculo != 0 && vinculo != 1))
        return bemaParametroInvalido();
    const Resultado r = bema().programarAliquota(*t, vinculo == 1);
    // codigoBematech would turn ComandoNaoExecutado into 1, and the caller would take the rate as
    // programmed; it is caught here and answered with -1.
    return r == Resultado::ComandoNaoExecutado ? -1 : codigoBematech(r);
}

int Bematech_FI_ImprimeConfiguracoesImpressora()
{
    return bemaExec([&] { return bema().imprimirConfiguracao(); });
}

int Bematech_FI_VendeItem(const QString& codigo, const QString& descricao, const QString& aliquota,
                          const QString& tipoQuantidade, const QString& quantidade, int casasDecimais,
                          const QString& valorUnitario, const QString& tipoDesconto, const QString& desconto)
{
    int forcado = 0;
    if (bema().tomarCodigoForcado(forcado))
        return forcado;
    // Quantities are held in thousandths, so "1,500" becomes 1500 and a whole quantity is a
    // multiple of 1000.
    std::optional<qint64> qtd = lib::milesimos(quantidade);
    std::optional<Currency> preco = lib::valor(valorUnitario);
    std::optional<Currency> desc = lib::valor(desconto);
    bool inteira = tipoQuantidade == QLatin1String("I");
    // The three empty-value tests must stay first, because *qtd is read further along the same
    // condition. Type "I" needs a whole number without a comma: "1,500" fails on 1500 % 1000 =
    // 500, and "2,000" fails on the comma although 2000 % 1000 is 0. Type "F" refuses a dot. The
    // type letters and the discount signs are compared exactly, so a lower-case "f" gives -2.
    if (!qtd || !preco || !desc || (!inteira && tipoQuantidade != QLatin1String("F")) ||
        (inteira && *qtd % 1000 != 0) || (inteira && quantidade.contains(QLatin1Char(','))) ||
        (!inteira && quantidade.contains(QLatin1Char('.'))) || (casasDecimais != 2 && casasDecimais != 3) ||
        (tipoDesconto != QLatin1String("%") && tipoDesconto != QLatin1String("$")))
        return bemaParametroInvalido();
    // A long code or description is cut to 13 or 29 characters, not refused. The unit price is
    // rounded to the 2 or 3 places checked above, and the unit is always "UN".
    return codigoBematech(bema().venderItem(codigo.left(13), descricao.left(29), aliquota, *qtd,
                                            preco->rounded(casasDecimais), QStringLiteral("UN"), *desc,
                                            tipoDesconto == QLatin1String("%")));
}

int Bematech_FI_AumentaDescricaoItem(const QString& descricao)
{
    return bemaExec([&] { return bema().aumentarDescricaoItem(descricao); });
}

int Bematech_FI_CancelaItemGenerico(const QString& numeroItem)
{
    return bemaExec([&] {
        // Text that does not read as an integer gives -2 without reaching the engine; whether the
        // item exists is for cancelarItem to decide.
        std::optional<qint64> n = lib::inteiro(numeroItem);
        return n ? bema().cancelarItem(int(*n)) : Resultado::ParametroInvalido;
    });
}

int Bematech_FI_IniciaFechamentoCupom(const QString& acrescimoDesconto, const QString& tipo, const QString& valor)
{
    return bemaExec([&] {
        std::optional<Currency> v = lib::valor(valor);
        // The length test also protects acrescimoDesconto[0] below, which needs at least one
        // character. The letter itself is not checked here but handed to the engine.
        if (!v || acrescimoDesconto.size() != 1 || (tipo != QLatin1String("%") && tipo != QLatin1String("$")))
            return Resultado::ParametroInvalido;
        return bema().iniciarFechamento(acrescimoDesconto[0], tipo == QLatin1String("%"), *v);
    });
}

int Bematech_FI_EfetuaFormaPagamento(const QString& forma, const QString& valor)
{
    return bemaExec([&] {
        std::optional<Currency> v = lib::valor(valor);
        // An unreadable value stops here with -2; a form the engine reports as FormaNaoProgramada
        // comes back as -24.
        return v ? bema().efetuarPagamento(forma, *v) : Resultado::ParametroInvalido;
    });
}

int Bematech_FI_ImprimeCheque(const QString& banco, const QString& valor, const QString& favorecido,
                              const QString& cidade, const QString& data, const QString& mensagem)
{
    return bemaExec([&] {
        std::optional<Currency> v = lib::valor(valor);
        // Only an unreadable value or a blank bank is stopped here; the other fields go to the
        // engine as given.
        return v && !banco.trimmed().isEmpty()
                   ? bema().imprimirCheque(banco, *v, favorecido, cidade, data, mensagem)
                   : Resultado::ParametroInvalido;
    });
}

int Bematech_FI_TerminaFechamentoCupom(const QString& mensagem)
{
    return bemaExec([&] { return bema().terminarFechamento(mensagem); });
}

int Bematech_FI_CancelaCupom()
{
    return bemaExec([&] { return bema().cancelarCupom(); });
}

int Bematech_FI_AcionaGaveta()
{
    return bemaExec([&] { return bema().acionarGaveta(); });
}

int Bematech_FI_VerificaEstadoGaveta(int& estado)
{
    return bemaConsulta([&] {
        const Resultado r = bema().consulta();
        // A printer that answers NAK is still reachable, so the sensor is read then too. On any
        // other failure estado keeps the value the caller passed.
        if (r == Resultado::Ok || r == Resultado::Nak)
            estado = bema().lerGaveta() ? 0 : 1;
        return r == Resultado::Nak ? Resultado::Ok : r;
    });
}

int Bematech_FI_VerificaEstadoImpressora(int& ack, int& st1, int& st2)
{
    return bemaConsulta([&] {
        Resultado r = bema().consulta();
        // Asked for whatever consulta answered, and after it, so that the bytes go with this
        // question even when the function returns 0.
        bema().statusAtual(ack, st1, st2);
        return r == Resultado::Nak ? Resultado::Ok : r;
    });
}

// Reports the status kept from the last command, without a new consulta. The return value only
// says whether the printer is on; a refusal has to be read in the bytes. A pending forced code is
// neither used nor taken.
int Bematech_FI_RetornoImpressora(int& ack, int& st1, int& st2)
{
    bema().statusUltimo(ack, st1, st2);
    return bema().ligada() ? 1 : 0;
}

// Unlike the other questions, this one takes a pending forced code, and a printer that is off
// answers -6 instead of 0.
int Bematech_FI_VerificaImpressoraLigada()
{
    int forcado = 0;
    if (bema().tomarCodigoForcado(forcado))
        return forcado;
    return bema().ligada() ? 1 : -6;
}

int Bematech_FI_AberturaDoDia(const QString& valor, const QString& forma)
{
    return bemaExec([&] {
        std::optional<Currency> v = lib::valor(valor);
        return v ? bema().abrirDia(*v, forma) : Resultado::ParametroInvalido;
    });
}

int Bematech_FI_LeituraX()
{
    return bemaExec([&] { return bema().leituraX(); });
}

// The date and time arguments do not reach the engine.
int Bematech_FI_ReducaoZ(const QString&, const QString&)
{
    return bemaExec([&] { return bema().reducaoZ(); });
}

int Bematech_FI_NumeroCupom(QString& numero)
{
    return bemaConsulta([&] {
        Resultado r = bema().consulta();
        // numero is filled only on Ok and otherwise keeps the caller's text. The number is padded
        // to six digits, so 123 gives "000123".
        if (r == Resultado::Ok)
            lib::preencher(numero, QStringLiteral("%1").arg(bema().coo(), 6, 10, QLatin1Char('0')));
        return r;
    });
}

int Bematech_FI_NumeroCaixa(QString& numero)
{
    return bemaConsulta([&] {
        Resultado r = bema().consulta();
        // Padding alone would leave a longer number whole, so right(4) keeps the last four
        // characters: "1" gives "0001" and "12345" gives "2345".
        if (r == Resultado::Ok)
            lib::preencher(numero, bema().numeroECF().rightJustified(4, QLatin1Char('0')).right(4));
        return r;
    });
}

int Bematech_FI_Cancelamentos(QString& valor)
{
    return bemaConsulta([&] {
        Resultado r = bema().consulta();
        // The amount is written as 14 digits without a separator. A raw value of 123400 is divided
        // to 1234 and gives "00000000001234"; the division drops the last two raw digits.
        if (r == Resultado::Ok)
            lib::preencher(valor,
                           QStringLiteral("%1").arg(bema().cancelamentos().raw() / 100, 14, 10, QLatin1Char('0')));
        return r;
    });
}

int Bematech_FI_NumeroReducoes(QString& numero)
{
    return bemaConsulta([&] {
        Resultado r = bema().consulta();
        if (r == Resultado::Ok)
            lib::preencher(numero, QStringLiteral("%1").arg(bema().crz(), 4, 10, QLatin1Char('0')));
        return r;
    });
}

int Bematech_FI_DataHoraReducao(QString& data, QString& hora)
{
    return bemaConsulta([&] {
        Resultado r = bema().consulta();
        if (r == Resultado::Ok) {
            // An invalid emitidaEm gives six zeros in both fields, so callers get fixed-width text
            // either way. A time of 14:07:09 gives "140709".
            QDateTime z = bema().ultimaReducao().emitidaEm;
            lib::preencher(data, z.isValid() ? z.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"));
            lib::preencher(hora, z.isValid() ? z.toString(QStringLiteral("hhmmss")) : QStringLiteral("000000"));
        }
        return r;
    });
}

int Bematech_FI_DataMovimentoUltimaReducaoMFD(QString& data)
{
    return bemaConsulta([&] {
        Resultado r = bema().consulta();
        if (r == Resultado::Ok) {
            // Takes the date of the movement, not of the emission that Bematech_FI_DataHoraReducao
            // reports, so the two can differ.
            QDate d = bema().ultimaReducao().dataMovimento;
            lib::preencher(data, d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"));
        }
        return r;
    });
}

int Bematech_FI_InicioFimGTsMFD(QString& gtInicial, QString& gtFinal)
{
    return bemaConsulta([&] {
        Resultado r = bema().consulta();
        if (r == Resultado::Ok) {
            // Both totals come from the same reduction and use the scaling of
            // Bematech_FI_Cancelamentos, but with 18 digits.
            const DadosReducao& z = bema().ultimaReducao();
            lib::preencher(gtInicial, QStringLiteral("%1").arg(z.gtInicial.raw() / 100, 18, 10, QLatin1Char('0')));
            lib::preencher(gtFinal, QStringLiteral("%1").arg(z.gtFinal.raw() / 100, 18, 10, QLatin1Char('0')));
        }
        return r;
    });
}

int Bematech_FI_RelatorioTipo60Mestre()
{
    return bemaExec([&] { return bema().relatorioTipo60Mestre(lib::pastaBematech()); });
}

int Bematech_FI_RelatorioTipo60Analitico()
{
    return bemaExec([&] { return bema().relatorioTipo60Analitico(lib::pastaBematech()); });
}

int Bematech_FI_MapaResumoMFD()
{
    return bemaExec([&] { return bema().mapaResumo(lib::pastaBematech()); });
}

int Bematech_FI_DownloadMFD(const QString& arquivo, const QString& tipo, const QString& inicio, const QString& fim,
                            const QString&)
{
    // Only the file path is translated here; type and period pass as text for the engine to read.
    return bemaExec([&] { return bema().downloadMFD(paths::map(arquivo), tipo, inicio, fim); });
}

int Bematech_FI_AbreComprovanteNaoFiscalVinculado(const QString& forma, const QString& valor, const QString&)
{
    return bemaExec([&] {
        // A blank value is accepted and becomes a default Currency, while other text must be
        // readable or the call gives -2.
        std::optional<Currency> v = valor.trimmed().isEmpty() ? std::optional<Currency>(Currency()) : lib::valor(valor);
        return v ? bema().abrirVinculado(forma, *v) : Resultado::ParametroInvalido;
    });
}

int Bematech_FI_UsaComprovanteNaoFiscalVinculado(const QString& texto)
{
    return bemaExec([&] { return bema().usarVinculado(texto); });
}

int Bematech_FI_FechaRelatorioGerencial()
{
    return bemaExec([&] { return bema().fecharNaoFiscal(true, true); });
}

int Bematech_FI_RelatorioGerencial(const QString& texto)
{
    return bemaExec([&] { return bema().usarGerencial(texto); });
}

int Bematech_FI_Sangria(const QString& valor)
{
    return bemaExec([&] {
        std::optional<Currency> v = lib::valor(valor);
        return v ? bema().sangria(*v) : Resultado::ParametroInvalido;
    });
}

// Opens nothing: the answer is that of a plain consulta, so a silent printer gives 0.
int Bematech_FI_AbrePortaSerial()
{
    return bemaConsulta([&] { return bema().consulta(); });
}

int Bematech_FI_FechaPortaSerial()
{
    return 1;
}

int Bematech_FI_RelatorioSintegraMFD(int registros, const QString& arquivo, const QString& mes, const QString& ano,
                                     const QString& razaoSocial, const QString& endereco, const QString& numero,
                                     const QString& complemento, const QString& bairro, const QString& cidade,
                                     const QString& cep, const QString& telefone, const QString& fax,
                                     const QString& contato)
{
    return bemaExec([&] {
        const QDate inicio = QDate::fromString(ano.trimmed() + mes.trimmed() + QStringLiteral("01"),
                                               QStringLiteral("yyyyMMdd"));
        // One month forward and one day back finds the last day for any month length: for February
        // of a leap year, 1 March less a day is the 29th. An unreadable month or year leaves both
        // dates invalid, and they are still passed on for the engine to judge.
        const QDate fim = inicio.isValid() ? inicio.addMonths(1).addDays(-1) : QDate();
        // The braced values go by position and are all strings, so a swapped pair would still
        // compile. Their order is not that of the parameters: contato comes before telefone.
        return bema().sintegra(paths::map(arquivo), registros, inicio, fim,
                               {endereco, numero, complemento, bairro, cep, contato, telefone});
    });
}

int Bematech_FI_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim)
{
    // The false and the empty file name ask for the complete reading on paper; the serial variant
    // below passes a file instead.
    return bemaExec([&] { return bema().leituraMemoriaFiscal(lib::data(inicio), lib::data(fim), false, QString()); });
}

int Bematech_FI_LeituraMemoriaFiscalSerialDataMFD(const QString& inicio, const QString& fim, const QString& tipo)
{
    return bemaExec([&] {
        // Only "s", after trimming, asks for the simplified reading; other text, "S" included,
        // gives the complete one.
        return bema().leituraMemoriaFiscal(lib::data(inicio), lib::data(fim), tipo.trimmed() == QLatin1String("s"),
                                           paths::map(QStringLiteral("c:\\RETORNO.TXT")));
    });
}
