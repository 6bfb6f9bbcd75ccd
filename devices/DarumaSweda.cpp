// The Daruma and Sweda libraries take the same arguments for most calls; both are kept here.

#include "devices/Daruma.h"
#include "devices/LibraryCommon.h"
#include "devices/Sweda.h"

#include "platform/files/Paths.h"

using namespace devices;

namespace {
// Whether the Sweda port is open, shared by all the ECF_ calls of the process. It starts closed
// and is returned by reference so that the open and close calls can assign to it.
bool& swedaPorta()
{
    static bool aberta = false;
    return aberta;
}

// Translates the engine's result to the Daruma code. Results without a case of their own become
// -27, so a new Resultado value is reported as a refused command until it gets a case here.
int codigoDaruma(Resultado r)
{
    switch (r) {
    case Resultado::Ok:
        return 1;
    case Resultado::SemComunicacao:
        return 0;
    case Resultado::Nak:
        return -1;
    case Resultado::ParametroInvalido:
        return -2;
    case Resultado::AliquotaNaoProgramada:
        return -3;
    case Resultado::FormaNaoProgramada:
        return -24;
    default:
        return -27;
    }
}

// The date ("ddMMyy") and time ("hhmmss") of the last Z reduction, zeros when the printer made none.
Resultado dataHoraReducao(SimulatedFiscalPrinter& p, QString& data, QString& hora)
{
    // The printer is asked whether it answers before anything is read. On another result both
    // texts keep what the caller had in them.
    Resultado r = p.consulta();
    if (r == Resultado::Ok) {
        const QDateTime z = p.ultimaReducao().emitidaEm;
        lib::preencher(data, z.isValid() ? z.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"));
        // With no AM/PM mark in the format, "hh" runs from 00 to 23: 22:15:30 gives "221530".
        lib::preencher(hora, z.isValid() ? z.toString(QStringLiteral("hhmmss")) : QStringLiteral("000000"));
    }
    return r;
}

template <typename F>
int darumaExec(F&& comando)
{
    // A forced code replaces the whole command: it is returned untranslated and the lambda does
    // not run, so the printer's state stays as it was.
    SimulatedFiscalPrinter& p = fiscalPrinter(Vendor::Daruma);
    int forcado = 0;
    if (p.tomarCodigoForcado(forcado))
        return forcado;
    // The command runs before this function returns, which is why the callers' lambdas can capture
    // their arguments by reference.
    return codigoDaruma(comando(p));
}

template <typename F>
int swedaExec(F&& comando)
{
    // The forced code is looked at before the port, so it is returned even when the port is
    // closed. Swapping the two tests would hide a forced code behind the 0 of a closed port.
    SimulatedFiscalPrinter& p = fiscalPrinter(Vendor::Sweda);
    int forcado = 0;
    if (p.tomarCodigoForcado(forcado))
        return forcado;
    if (!swedaPorta())
        return 0;
    Resultado r = comando(p);
    // Sweda callers get just three answers: an argument that cannot be read, a rate or payment
    // form not programmed and a refused command all become -27, where codigoDaruma() tells them
    // apart.
    return r == Resultado::Ok ? 1 : r == Resultado::SemComunicacao ? 0 : -27;
}

// A question to the printer: no forced code is taken, an unopened port does not answer.
template <typename F>
int swedaConsulta(F&& pergunta)
{
    if (!swedaPorta())
        return 0;
    // Same translation as in swedaExec(); the two must be changed together.
    const Resultado r = pergunta(fiscalPrinter(Vendor::Sweda));
    return r == Resultado::Ok ? 1 : r == Resultado::SemComunicacao ? 0 : -27;
}

// The item as both libraries take it: type "I" an integer quantity, "F" a quantity with '.'.
Resultado venderDS(SimulatedFiscalPrinter& p, const QString& codigo, const QString& descricao, const QString& aliquota,
                   const QString& tipoQuantidade, const QString& quantidade, int casasDecimais,
                   const QString& valorUnitario, const QString& tipoDesconto, const QString& desconto)
{
    // The three texts are read first and tested together, so the printer is not touched when one
    // of them is unreadable.
    std::optional<qint64> qtd = lib::milesimos(quantidade);
    std::optional<Currency> preco = lib::valor(valorUnitario);
    std::optional<Currency> desc = lib::valor(desconto);
    bool inteira = tipoQuantidade == QLatin1String("I");
    // A comma in the quantity is refused here whatever the parser accepts. Quantities are in
    // thousandths, so type "I" takes 2000 (two units) and refuses 1500. The discount type must be
    // "%" or "$" even when the discount is zero.
    if (!qtd || !preco || !desc || quantidade.contains(QLatin1Char(',')) ||
        (!inteira && tipoQuantidade != QLatin1String("F")) || (inteira && *qtd % 1000 != 0) ||
        (casasDecimais != 2 && casasDecimais != 3) ||
        (tipoDesconto != QLatin1String("%") && tipoDesconto != QLatin1String("$")))
        return Resultado::ParametroInvalido;
    // The unit price is rounded to the requested 2 or 3 decimals before the sale, so 5.799 with 2
    // decimals is sold at 5.80. These calls carry no unit of measure, hence the fixed "UN".
    return p.venderItem(codigo, descricao, aliquota, *qtd, preco->rounded(casasDecimais), QStringLiteral("UN"), *desc,
                        tipoDesconto == QLatin1String("%"));
}

Resultado fechamentoDS(SimulatedFiscalPrinter& p, const QString& ad, const QString& tipo, const QString& valor)
{
    std::optional<Currency> v = lib::valor(valor);
    // The length test also guards ad[0] below, which needs a character to read. Which letter it is
    // gets passed on to the printer without a check here.
    if (!v || ad.size() != 1 || (tipo != QLatin1String("%") && tipo != QLatin1String("$")))
        return Resultado::ParametroInvalido;
    return p.iniciarFechamento(ad[0], tipo == QLatin1String("%"), *v);
}

Resultado pagamentoDS(SimulatedFiscalPrinter& p, const QString& forma, const QString& valor)
{
    std::optional<Currency> v = lib::valor(valor);
    // An unreadable amount does not reach the printer; it ends as -2 for Daruma and -27 for Sweda.
    return v ? p.efetuarPagamento(forma, *v) : Resultado::ParametroInvalido;
}

// Reads an amount that may be left blank and hands it to f. Used to open the day and to open a
// linked receipt, where no amount counts as zero.
Resultado valorDS(const QString& valor, const std::function<Resultado(Currency)>& f)
{
    // Blank text is separated from unreadable text here: spaces alone give zero and f runs, while
    // text that lib::valor() cannot read gives ParametroInvalido and f is not called.
    std::optional<Currency> v = valor.trimmed().isEmpty() ? std::optional<Currency>(Currency()) : lib::valor(valor);
    return v ? f(*v) : Resultado::ParametroInvalido;
}

Resultado itemDS(const QString& numero, SimulatedFiscalPrinter& p)
{
    std::optional<qint64> n = lib::inteiro(numero);
    // The item number is read as a whole number; whether such an item exists in the coupon is for
    // the printer to answer.
    return n ? p.cancelarItem(int(*n)) : Resultado::ParametroInvalido;
}
} // namespace

// --- Daruma --------------------------------------------------------------------------------------

int Daruma_FI_AbreCupom(const QString& cpfCnpj)
{
    // This call has no customer name or address, so both go empty; ECF_AbreCupomMFD() fills them.
    return darumaExec([&](SimulatedFiscalPrinter& p) { return p.abrirCupom(cpfCnpj, QString(), QString()); });
}

int Daruma_FI_VendeItem(const QString& codigo, const QString& descricao, const QString& aliquota,
                        const QString& tipoQuantidade, const QString& quantidade, int casasDecimais,
                        const QString& valorUnitario, const QString& tipoDesconto, const QString& desconto)
{
    // Shares venderDS() with ECF_VendeItem(), so a changed argument rule applies to both
    // libraries. What differs is the code for a bad argument: -2 here, -27 there.
    return darumaExec([&](SimulatedFiscalPrinter& p) {
        return venderDS(p, codigo, descricao, aliquota, tipoQuantidade, quantidade, casasDecimais, valorUnitario,
                        tipoDesconto, desconto);
    });
}

int Daruma_FI_CancelaItemGenerico(const QString& numeroItem)
{
    return darumaExec([&](SimulatedFiscalPrinter& p) { return itemDS(numeroItem, p); });
}

int Daruma_FI_IniciaFechamentoCupom(const QString& ad, const QString& tipo, const QString& valor)
{
    // The surcharge or discount is checked by fechamentoDS(), which ECF_IniciaFechamentoCupom()
    // also uses.
    return darumaExec([&](SimulatedFiscalPrinter& p) { return fechamentoDS(p, ad, tipo, valor); });
}

int Daruma_FI_EfetuaFormaPagamento(const QString& forma, const QString& valor)
{
    return darumaExec([&](SimulatedFiscalPrinter& p) { return pagamentoDS(p, forma, valor); });
}

int Daruma_FI_TerminaFechamentoCupom(const QString& mensagem)
{
    return darumaExec([&](SimulatedFiscalPrinter& p) { return p.terminarFechamento(mensagem); });
}

int Daruma_FI_CancelaCupom()
{
    return darumaExec([&](SimulatedFiscalPrinter& p) { return p.cancelarCupom(); });
}

int Daruma_FI_AcionaGaveta()
{
    return darumaExec([&](SimulatedFiscalPrinter& p) { return p.acionarGaveta(); });
}

// Explains the previous command's result, so it does not go through darumaExec(): a pending forced
// code is left for the next command. The three values are filled in even when the printer is off
// and the result is 0.
int Daruma_FI_RetornoImpressora(int& ack, int& st1, int& st2)
{
    SimulatedFiscalPrinter& p = fiscalPrinter(Vendor::Daruma);
    p.statusUltimo(ack, st1, st2);
    return p.ligada() ? 1 : 0;
}

int Daruma_FI_AberturaDoDia(const QString& valor, const QString& forma)
{
    return darumaExec(
        [&](SimulatedFiscalPrinter& p) { return valorDS(valor, [&](Currency v) { return p.abrirDia(v, forma); }); });
}

int Daruma_FI_LeituraX()
{
    return darumaExec([&](SimulatedFiscalPrinter& p) { return p.leituraX(); });
}

// The date and time arguments are accepted for the call's signature and ignored; the reduction is
// made without them.
int Daruma_FI_ReducaoZ(const QString&, const QString&)
{
    return darumaExec([&](SimulatedFiscalPrinter& p) { return p.reducaoZ(); });
}

int Daruma_FI_NumeroCupom(QString& numero)
{
    return darumaExec([&](SimulatedFiscalPrinter& p) {
        Resultado r = p.consulta();
        // The number is padded with zeros to six digits, so 123 becomes "000123". The caller's
        // text is filled only when the printer answers Ok.
        if (r == Resultado::Ok)
            lib::preencher(numero, QStringLiteral("%1").arg(p.coo(), 6, 10, QLatin1Char('0')));
        return r;
    });
}

int Daruma_FI_RetornoAliquotas(QString& aliquotas)
{
    // Goes straight to the printer instead of through darumaExec(), so a forced code is not taken
    // here. The last argument chooses between the rates themselves (false) and the positions of
    // the ISS ones (true).
    return codigoDaruma(lib::tabelaAliquotas(fiscalPrinter(Vendor::Daruma), aliquotas, false));
}

int Daruma_FI_VerificaIndiceAliquotasIss(QString& indices)
{
    // Same table reading as Daruma_FI_RetornoAliquotas(), with the flag asking for the ISS
    // positions; a forced code is left waiting here too.
    return codigoDaruma(lib::tabelaAliquotas(fiscalPrinter(Vendor::Daruma), indices, true));
}

int Daruma_FI_DataHoraReducao(QString& data, QString& hora)
{
    // A question to the printer: a forced code waits for the next command.
    return codigoDaruma(dataHoraReducao(fiscalPrinter(Vendor::Daruma), data, hora));
}

int Daruma_FIMFD_DownloadDaMFD(const QString& inicio, const QString& fim)
{
    return darumaExec([&](SimulatedFiscalPrinter& p) {
        // Dates or coupon numbers, whichever the arguments are.
        const QString tipo = inicio.contains(QLatin1Char('/')) ? QStringLiteral("1") : QStringLiteral("2");
        // The file name is fixed because this call has no argument for it; ECF_DownloadMFD() gets
        // both the file and the type from its caller.
        return p.downloadMFD(paths::map(QStringLiteral("Retorno.txt")), tipo, inicio, fim);
    });
}

int Daruma_FI_AbreComprovanteNaoFiscalVinculado(const QString& forma, const QString& valor, const QString&)
{
    // The coupon number in the third argument is ignored; the receipt is opened from the payment
    // form and the amount, and a blank amount counts as zero.
    return darumaExec([&](SimulatedFiscalPrinter& p) {
        return valorDS(valor, [&](Currency v) { return p.abrirVinculado(forma, v); });
    });
}

int Daruma_FI_UsaComprovanteNaoFiscalVinculado(const QString& texto)
{
    return darumaExec([&](SimulatedFiscalPrinter& p) { return p.usarVinculado(texto); });
}

int Daruma_FI_FechaComprovanteNaoFiscalVinculado()
{
    // Both kinds of non-fiscal document close through the same engine call. The flags tell them
    // apart: true, false for the linked receipt, and false, true for the management report.
    return darumaExec([&](SimulatedFiscalPrinter& p) { return p.fecharNaoFiscal(true, false); });
}

int Daruma_FI_AbreRelatorioGerencial()
{
    return darumaExec([&](SimulatedFiscalPrinter& p) { return p.abrirGerencial(); });
}

int Daruma_FI_RelatorioGerencial(const QString& texto)
{
    return darumaExec([&](SimulatedFiscalPrinter& p) { return p.usarGerencial(texto); });
}

int Daruma_FI_FechaRelatorioGerencial()
{
    return darumaExec([&](SimulatedFiscalPrinter& p) { return p.fecharNaoFiscal(false, true); });
}

int Daruma_FI_Sangria(const QString& valor)
{
    return darumaExec([&](SimulatedFiscalPrinter& p) {
        // Uses lib::valor() directly and not valorDS(), so blank text is not turned into a
        // withdrawal of zero before it is parsed.
        std::optional<Currency> v = lib::valor(valor);
        return v ? p.sangria(*v) : Resultado::ParametroInvalido;
    });
}

// --- Sweda ---------------------------------------------------------------------------------------

int ECF_AbrePortaSerial()
{
    SimulatedFiscalPrinter& p = fiscalPrinter(Vendor::Sweda);
    int forcado = 0;
    // A forced code returns before the flag is set, so the simulated failure to open leaves the
    // port as it was.
    if (p.tomarCodigoForcado(forcado))
        return forcado;
    // The port counts as open even if the printer is off and the result is 0. Once the printer is
    // switched on, later calls work without opening again.
    swedaPorta() = true;
    return p.ligada() ? 1 : 0;
}

// Does not ask the printer and takes no forced code, so closing succeeds even with the printer off
// or the port already closed.
int ECF_FechaPortaSerial()
{
    swedaPorta() = false;
    return 1;
}

int ECF_AbreCupomMFD(const QString& cpfCnpj, const QString& nome, const QString& endereco)
{
    return swedaExec([&](SimulatedFiscalPrinter& p) { return p.abrirCupom(cpfCnpj, nome, endereco); });
}

int ECF_VendeItem(const QString& codigo, const QString& descricao, const QString& aliquota,
                  const QString& tipoQuantidade, const QString& quantidade, int casasDecimais,
                  const QString& valorUnitario, const QString& tipoDesconto, const QString& desconto)
{
    // The checks and the rounding of the price are those of venderDS(), shared with
    // Daruma_FI_VendeItem().
    return swedaExec([&](SimulatedFiscalPrinter& p) {
        return venderDS(p, codigo, descricao, aliquota, tipoQuantidade, quantidade, casasDecimais, valorUnitario,
                        tipoDesconto, desconto);
    });
}

int ECF_CancelaItemGenerico(const QString& numeroItem)
{
    return swedaExec([&](SimulatedFiscalPrinter& p) { return itemDS(numeroItem, p); });
}

int ECF_IniciaFechamentoCupom(const QString& ad, const QString& tipo, const QString& valor)
{
    return swedaExec([&](SimulatedFiscalPrinter& p) { return fechamentoDS(p, ad, tipo, valor); });
}

int ECF_EfetuaFormaPagamento(const QString& forma, const QString& valor)
{
    return swedaExec([&](SimulatedFiscalPrinter& p) { return pagamentoDS(p, forma, valor); });
}

int ECF_TerminaFechamentoCupom(const QString& mensagem)
{
    return swedaExec([&](SimulatedFiscalPrinter& p) { return p.terminarFechamento(mensagem); });
}

int ECF_CancelaCupom()
{
    return swedaExec([&](SimulatedFiscalPrinter& p) { return p.cancelarCupom(); });
}

int ECF_AcionaGaveta()
{
    return swedaExec([&](SimulatedFiscalPrinter& p) { return p.acionarGaveta(); });
}

// Reads the printer's present state, where Daruma_FI_RetornoImpressora() gives that of the last
// command. With a forced code or a closed port the lambda does not run and the four values keep
// the caller's contents.
int ECF_VerificaEstadoImpressoraMFD(int& ack, int& st1, int& st2, int& st3)
{
    return swedaExec([&](SimulatedFiscalPrinter& p) {
        Resultado r = p.consulta();
        p.statusAtual(ack, st1, st2);
        st3 = 0;
        // A Nak counts as success because the status was obtained, and ack, st1 and st2 are there
        // to show the trouble. A printer without communication still gives 0.
        return r == Resultado::Nak ? Resultado::Ok : r;
    });
}

int ECF_AberturaDoDia(const QString& valor, const QString& forma)
{
    return swedaExec(
        [&](SimulatedFiscalPrinter& p) { return valorDS(valor, [&](Currency v) { return p.abrirDia(v, forma); }); });
}

int ECF_LeituraX()
{
    return swedaExec([&](SimulatedFiscalPrinter& p) { return p.leituraX(); });
}

// As with Daruma, the date and time given are ignored.
int ECF_ReducaoZ(const QString&, const QString&)
{
    return swedaExec([&](SimulatedFiscalPrinter& p) { return p.reducaoZ(); });
}

int ECF_NumeroCupom(QString& numero)
{
    // Unlike the rate and date questions below, this one goes through swedaExec(), so it does use
    // up a forced code.
    return swedaExec([&](SimulatedFiscalPrinter& p) {
        Resultado r = p.consulta();
        if (r == Resultado::Ok)
            lib::preencher(numero, QStringLiteral("%1").arg(p.coo(), 6, 10, QLatin1Char('0')));
        return r;
    });
}

int ECF_RetornoAliquotas(QString& aliquotas)
{
    // A question to the printer: a forced code waits for the next command.
    return swedaConsulta([&](SimulatedFiscalPrinter& p) { return lib::tabelaAliquotas(p, aliquotas, false); });
}

int ECF_VerificaIndiceAliquotasIss(QString& indices)
{
    // Runs as a question like ECF_RetornoAliquotas(), so a forced code is left in place; a closed
    // port gives 0 and leaves the text alone.
    return swedaConsulta([&](SimulatedFiscalPrinter& p) { return lib::tabelaAliquotas(p, indices, true); });
}

int ECF_DataHoraReducao(QString& data, QString& hora)
{
    // A question to the printer: a forced code waits for the next command.
    return swedaConsulta([&](SimulatedFiscalPrinter& p) { return dataHoraReducao(p, data, hora); });
}

int ECF_DownloadMFD(const QString& arquivo, const QString& tipo, const QString& inicio, const QString& fim,
                    const QString&)
{
    // The caller's path goes through paths::map() before the engine writes to it. The last
    // argument of the call is ignored.
    return swedaExec([&](SimulatedFiscalPrinter& p) { return p.downloadMFD(paths::map(arquivo), tipo, inicio, fim); });
}

int ECF_AbreComprovanteNaoFiscalVinculado(const QString& forma, const QString& valor, const QString&)
{
    // The third argument is ignored here as well, and a blank amount counts as zero.
    return swedaExec([&](SimulatedFiscalPrinter& p) {
        return valorDS(valor, [&](Currency v) { return p.abrirVinculado(forma, v); });
    });
}

int ECF_UsaComprovanteNaoFiscalVinculado(const QString& texto)
{
    return swedaExec([&](SimulatedFiscalPrinter& p) { return p.usarVinculado(texto); });
}

int ECF_FechaComprovanteNaoFiscalVinculado()
{
    return swedaExec([&](SimulatedFiscalPrinter& p) { return p.fecharNaoFiscal(true, false); });
}

int ECF_RelatorioGerencial(const QString& texto)
{
    return swedaExec([&](SimulatedFiscalPrinter& p) { return p.usarGerencial(texto); });
}

int ECF_FechaRelatorioGerencial()
{
    // The flags are the reverse of those in ECF_FechaComprovanteNaoFiscalVinculado(), selecting
    // the management report.
    return swedaExec([&](SimulatedFiscalPrinter& p) { return p.fecharNaoFiscal(false, true); });
}

int ECF_Sangria(const QString& valor)
{
    return swedaExec([&](SimulatedFiscalPrinter& p) {
        // As in Daruma_FI_Sangria(), blank text goes to the parser and is not replaced by zero.
        std::optional<Currency> v = lib::valor(valor);
        return v ? p.sangria(*v) : Resultado::ParametroInvalido;
    });
}

int Daruma_Sintegra_GerarRegistrosArq(const QString& inicio, const QString& fim, const QString& municipio,
                                      const QString& fax, const QString& convenio, const QString& natureza,
                                      const QString& finalidade, const QString& logradouro, const QString& numero,
                                      const QString& complemento, const QString& bairro, const QString& cep,
                                      const QString& contato, const QString& telefone)
{
    return darumaExec([&](SimulatedFiscalPrinter& p) {
        // The registers wanted are flags joined into one mask. The municipality, fax, agreement,
        // nature and purpose arguments are not passed on; the address and contact fields go in the
        // order the braces list them.
        return p.sintegra(paths::map(QStringLiteral("C:\\Daruma\\Sintegra.txt")),
                          R60M | R60A | R60D | R60I | R60R | R75, lib::data(inicio), lib::data(fim),
                          {logradouro, numero, complemento, bairro, cep, contato, telefone});
    });
}

int Daruma_FI_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim)
{
    return darumaExec([&](SimulatedFiscalPrinter& p) {
        // The empty last argument asks for a printed reading. The serial version makes the same
        // engine call with a path there, which sends the reading to a file.
        return p.leituraMemoriaFiscal(lib::data(inicio), lib::data(fim), false, QString());
    });
}

int Daruma_FI_LeituraMemoriaFiscalSerialData(const QString& inicio, const QString& fim)
{
    return darumaExec([&](SimulatedFiscalPrinter& p) {
        // Both limits are read by lib::data(), as in the printed version, so the two readings
        // cover the same period for the same arguments.
        return p.leituraMemoriaFiscal(lib::data(inicio), lib::data(fim), false,
                                      paths::map(QStringLiteral("c:\\RETORNO.TXT")));
    });
}

int ECF_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim)
{
    // Same printed reading as Daruma's, but it needs the Sweda port open and reports other
    // failures as -27.
    return swedaExec([&](SimulatedFiscalPrinter& p) {
        return p.leituraMemoriaFiscal(lib::data(inicio), lib::data(fim), false, QString());
    });
}
