/*
 * Translates Elgin-style calls into calls on the simulated printer, and its Resultado into the
 * library's integer codes. Commands pass through elginExec and questions through elginConsulta;
 * both stop while the shared port flag is down, so Elgin_AbrePortaSerial has to come first.
 * Amounts arrive as text and are converted here, an unreadable one becoming ParametroInvalido
 * before the printer is asked to act. The questions hand their answers back through reference
 * parameters, written only when the printer answered Ok. Elgin_RetornoImpressora stands outside
 * both paths and reads the printer's last result.
 */
#include "devices/Elgin.h"

#include "devices/LibraryCommon.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

using namespace devices;

namespace {
// One flag for the whole process, down at start. It is returned by reference so that opening and
// closing the port can assign to it, while the two wrappers below just read it.
bool& elginPorta()
{
    static bool aberta = false;
    return aberta;
}

SimulatedFiscalPrinter& elgin()
{
    return fiscalPrinter(Vendor::Elgin);
}

// A Resultado without a case here falls into the default. Elgin_RetornoImpressora has no default,
// so a new value needs its own case there or it is reported as number 0.
int codigoElgin(Resultado r)
{
    switch (r) {
    case Resultado::Ok:
        return 1;
    case Resultado::SemComunicacao:
        return 0;
    default:
        return -27;
    }
}

// Runs comando, a callable that gives a Resultado, before returning, so the callers' lambdas may
// capture their arguments by reference. The forced code is tested first: it is returned even with
// the port closed, and the command is then not run.
template <typename F>
int elginExec(F&& comando)
{
    int forcado = 0;
    if (elgin().tomarCodigoForcado(forcado))
        return forcado;
    if (!elginPorta())
        return 0;
    return codigoElgin(comando());
}

// Questions to the printer answer as they are; a forced code waits for the next command.
template <typename F>
int elginConsulta(F&& preencher)
{
    // With the port closed, or any answer but Ok below, preencher is not run and the caller's
    // output variables keep the values they had.
    if (!elginPorta())
        return 0;
    Resultado r = elgin().consulta();
    if (r == Resultado::Ok)
        preencher();
    return codigoElgin(r);
}
} // namespace

int Elgin_AbrePortaSerial()
{
    int forcado = 0;
    // A forced code ends the call before the flag is touched, so the port stays as it was.
    if (elgin().tomarCodigoForcado(forcado))
        return forcado;
    // The flag goes up even when the printer is off: the call then gives 0, yet later commands
    // pass the port check and get their result from the printer itself.
    elginPorta() = true;
    return elgin().ligada() ? 1 : 0;
}

// Neither asks the printer nor takes a forced code; closing a port that is already closed also
// gives 1.
int Elgin_FechaPortaSerial()
{
    elginPorta() = false;
    return 1;
}

int Elgin_ProgramaAliquota(const QString& aliquota, int vinculo)
{
    // Converted here but judged inside the command, so a forced code or a closed port is reported
    // ahead of a bad rate. The && binds tighter than the ?:, so *t is read only when t holds a
    // value and vinculo is 0 or 1; a vinculo of 2 is refused.
    const std::optional<QString> t = lib::taxa(aliquota);
    return elginExec([&] {
        return t && (vinculo == 0 || vinculo == 1) ? elgin().programarAliquota(*t, vinculo == 1)
                                                   : Resultado::ParametroInvalido;
    });
}

int Elgin_RetornoAliquotas(QString& aliquotas)
{
    return elginConsulta([&] { lib::preencher(aliquotas, elgin().taxasProgramadas().join(QLatin1Char(','))); });
}

int Elgin_VerificaIndiceAliquotasIss(QString& indices)
{
    return elginConsulta([&] { lib::preencher(indices, elgin().indicesIss().join(QLatin1Char(','))); });
}

int Elgin_AbreCupom(const QString& cpfCnpj)
{
    // Same engine call as Elgin_AbreCupomMFD, with null strings for the name and address.
    return elginExec([&] { return elgin().abrirCupom(cpfCnpj, QString(), QString()); });
}

int Elgin_AbreCupomMFD(const QString& cpfCnpj, const QString& nome, const QString& endereco)
{
    return elginExec([&] { return elgin().abrirCupom(cpfCnpj, nome, endereco); });
}

int Elgin_VendeItem(const QString& codigo, const QString& descricao, const QString& aliquota, const QString& unidade,
                    const QString& quantidade, int casasDecimais, const QString& valorUnitario,
                    const QString& tipoDesconto, const QString& desconto)
{
    return elginExec([&] {
        // The printer takes quantities in thousandths, so "2.000" is sold as 2000.
        std::optional<qint64> qtd = lib::milesimos(quantidade);
        std::optional<Currency> preco = lib::valor(valorUnitario);
        std::optional<Currency> desc = lib::valor(desconto);
        int ponto = quantidade.indexOf(QLatin1Char('.'));
        // The quantity must have a point followed by exactly three characters: in "2.000" the
        // point is at 1 and 5 - 1 - 1 = 3, while "2.00" gives 2 and "2,000" has no point, so both
        // are refused. These tests also guard the dereferences of qtd, preco and desc below.
        if (!qtd || !preco || !desc || ponto < 0 || quantidade.size() - ponto - 1 != 3 ||
            (casasDecimais != 2 && casasDecimais != 3) ||
            (tipoDesconto != QLatin1String("%") && tipoDesconto != QLatin1String("$")))
            return Resultado::ParametroInvalido;
        // The unit price is rounded to the 2 or 3 places asked for before the sale. The discount
        // kind is down to "%" or "$" by now, so the last argument is true for a percentage and
        // false for an amount.
        return elgin().venderItem(codigo, descricao, aliquota, *qtd, preco->rounded(casasDecimais), unidade, *desc,
                                  tipoDesconto == QLatin1String("%"));
    });
}

int Elgin_CancelaItemGenerico(const QString& numeroItem)
{
    return elginExec([&] {
        std::optional<qint64> n = lib::inteiro(numeroItem);
        return n ? elgin().cancelarItem(int(*n)) : Resultado::ParametroInvalido;
    });
}

int Elgin_IniciaFechamentoCupom(const QString& acrescimoDesconto, const QString& tipo, const QString& valor)
{
    return elginExec([&] {
        std::optional<Currency> v = lib::valor(valor);
        // The length test comes before acrescimoDesconto[0] is read, as an empty string has no
        // first character. Which letter it is goes unchecked here and is passed on to the printer.
        if (!v || acrescimoDesconto.size() != 1 || (tipo != QLatin1String("%") && tipo != QLatin1String("$")))
            return Resultado::ParametroInvalido;
        return elgin().iniciarFechamento(acrescimoDesconto[0], tipo == QLatin1String("%"), *v);
    });
}

int Elgin_EfetuaFormaPagamento(const QString& forma, const QString& valor)
{
    return elginExec([&] {
        std::optional<Currency> v = lib::valor(valor);
        return v ? elgin().efetuarPagamento(forma, *v) : Resultado::ParametroInvalido;
    });
}

int Elgin_TerminaFechamentoCupom(const QString& mensagem)
{
    return elginExec([&] { return elgin().terminarFechamento(mensagem); });
}

int Elgin_CancelaCupom()
{
    return elginExec([&] { return elgin().cancelarCupom(); });
}

int Elgin_AcionaGaveta()
{
    return elginExec([&] { return elgin().acionarGaveta(); });
}

// Works with the port closed and leaves a forced code waiting, since it goes through neither
// wrapper. The return is 1 whatever error it reports; the outcome is in erro and texto.
int Elgin_RetornoImpressora(int& erro, QString& texto)
{
    struct Erro {
        int numero;
        const char* texto;
    };
    // Stands for Ok and for any value without a case below.
    Erro e{0, "Sem erro"};
    switch (elgin().ultimoResultado()) {
    case Resultado::Ok:
        break;
    case Resultado::SemComunicacao:
        e = {1, "Impressora não responde"};
        break;
    case Resultado::Nak:
        e = {2, "Comando não reconhecido (NAK)"};
        break;
    case Resultado::FimDePapel:
        e = {3, "Fim de papel"};
        break;
    case Resultado::ParametroInvalido:
        e = {4, "Parâmetro inválido"};
        break;
    case Resultado::AliquotaNaoProgramada:
        e = {5, "Alíquota não programada"};
        break;
    case Resultado::FormaNaoProgramada:
        e = {6, "Forma de pagamento não programada"};
        break;
    case Resultado::CupomAberto:
        e = {7, "Documento aberto"};
        break;
    case Resultado::ComandoNaoExecutado:
        e = {8, "Comando não permitido neste estado"};
        break;
    case Resultado::CancelamentoNaoPermitido:
        e = {9, "Cancelamento não permitido"};
        break;
    }
    erro = e.numero;
    // The messages are plain char literals with accented letters, so they have to be decoded as
    // UTF-8.
    lib::preencher(texto, QString::fromUtf8(e.texto));
    return 1;
}

int Elgin_VerificaEstadoImpressora(int& ack, int& st1, int& st2)
{
    return elginConsulta([&] { elgin().statusAtual(ack, st1, st2); });
}

int Elgin_AberturaDoDia(const QString& valor, const QString& forma)
{
    // The printer takes the amount first and the payment form second, as this function does; an
    // unreadable amount leaves the day unopened.
    return elginExec([&] {
        std::optional<Currency> v = lib::valor(valor);
        return v ? elgin().abrirDia(*v, forma) : Resultado::ParametroInvalido;
    });
}

int Elgin_LeituraX()
{
    return elginExec([&] { return elgin().leituraX(); });
}

// The date and hour are accepted for the signature but ignored: the printer's own reducaoZ takes
// neither.
int Elgin_ReducaoZ(const QString&, const QString&)
{
    return elginExec([&] { return elgin().reducaoZ(); });
}

int Elgin_NumeroCupom(QString& numero)
{
    // Pads with zeros to at least six digits: 42 becomes "000042". The width is a minimum, so a
    // longer number is not cut.
    return elginConsulta(
        [&] { lib::preencher(numero, QStringLiteral("%1").arg(elgin().coo(), 6, 10, QLatin1Char('0'))); });
}

int Elgin_Cancelamentos(QString& valor)
{
    return elginConsulta([&] {
        // Currency keeps four decimals in raw(), so dividing by 100 leaves whole cents: 12.34 is
        // 123400 raw, then 1234, written as "00000000001234" without a separator.
        lib::preencher(valor, QStringLiteral("%1").arg(elgin().cancelamentos().raw() / 100, 14, 10, QLatin1Char('0')));
    });
}

int Elgin_NumeroReducoes(QString& numero)
{
    return elginConsulta(
        [&] { lib::preencher(numero, QStringLiteral("%1").arg(elgin().crz(), 4, 10, QLatin1Char('0'))); });
}

int Elgin_DataHoraReducao(QString& data, QString& hora)
{
    return elginConsulta([&] {
        // An invalid moment means zeros in both fields while the return is still 1, so callers
        // must test for "000000". In the formats MM is the month and mm the minutes: 5 March 2024
        // at 14:07:09 gives "050324" and "140709".
        QDateTime z = elgin().ultimaReducao().emitidaEm;
        lib::preencher(data, z.isValid() ? z.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"));
        lib::preencher(hora, z.isValid() ? z.toString(QStringLiteral("hhmmss")) : QStringLiteral("000000"));
    });
}

int Elgin_DataMovimentoUltimaReducaoMFD(QString& data)
{
    return elginConsulta([&] {
        // Reads the movement date, a separate field from the emission moment used by
        // Elgin_DataHoraReducao, so the two dates need not agree.
        QDate d = elgin().ultimaReducao().dataMovimento;
        lib::preencher(data, d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"));
    });
}

int Elgin_InicioFimGTsMFD(QString& gtInicial, QString& gtFinal)
{
    return elginConsulta([&] {
        const DadosReducao& z = elgin().ultimaReducao();
        // Both totals are whole cents padded to 18 digits, with the same division by 100 as in
        // Elgin_Cancelamentos.
        lib::preencher(gtInicial, QStringLiteral("%1").arg(z.gtInicial.raw() / 100, 18, 10, QLatin1Char('0')));
        lib::preencher(gtFinal, QStringLiteral("%1").arg(z.gtFinal.raw() / 100, 18, 10, QLatin1Char('0')));
    });
}

int Elgin_RelatorioTipo60Mestre()
{
    return elginExec([&] { return elgin().relatorioTipo60Mestre(lib::pastaElgin()); });
}

int Elgin_RelatorioTipo60Analitico()
{
    return elginExec([&] { return elgin().relatorioTipo60Analitico(lib::pastaElgin()); });
}

int Elgin_MapaResumoMFD()
{
    return elginExec([&] { return elgin().mapaResumo(lib::pastaElgin()); });
}

int Elgin_AbreComprovanteNaoFiscalVinculado(const QString& forma, const QString& valor, const QString&)
{
    return elginExec([&] {
        // A blank value is taken as zero and still opens the document; other text has to be
        // readable. The third parameter is ignored.
        std::optional<Currency> v = valor.trimmed().isEmpty() ? std::optional<Currency>(Currency()) : lib::valor(valor);
        return v ? elgin().abrirVinculado(forma, *v) : Resultado::ParametroInvalido;
    });
}

int Elgin_UsaComprovanteNaoFiscalVinculado(const QString& texto)
{
    return elginExec([&] { return elgin().usarVinculado(texto); });
}

int Elgin_FechaComprovanteNaoFiscalVinculado()
{
    // The flags are the reverse of those in Elgin_FechaRelatorioGerencial: both functions close
    // through fecharNaoFiscal and differ only in this pair.
    return elginExec([&] { return elgin().fecharNaoFiscal(true, false); });
}

int Elgin_AbreRelatorioGerencialMFD(const QString&)
{
    return elginExec([&] { return elgin().abrirGerencial(); });
}

int Elgin_UsaRelatorioGerencialMFD(const QString& texto)
{
    return elginExec([&] {
        // Checked here so that text is sent only into an open management report; with another
        // document open, or none, the answer is -27.
        return elgin().documento() == Documento::Gerencial ? elgin().usarGerencial(texto)
                                                           : Resultado::ComandoNaoExecutado;
    });
}

int Elgin_FechaRelatorioGerencial()
{
    return elginExec([&] { return elgin().fecharNaoFiscal(false, true); });
}

int Elgin_Sangria(const QString& valor)
{
    return elginExec([&] {
        std::optional<Currency> v = lib::valor(valor);
        return v ? elgin().sangria(*v) : Resultado::ParametroInvalido;
    });
}

int Elgin_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim, const QString& tipo)
{
    return elginExec([&] {
        // The match is exact apart from surrounding blanks, so a lower-case "i" is refused.
        if (tipo.trimmed() != QLatin1String("I"))
            return Resultado::ParametroInvalido;
        return elgin().leituraMemoriaFiscal(lib::data(inicio), lib::data(fim), false, QString());
    });
}

int Elgin_LeituraMemoriaFiscalSerialData(const QString& inicio, const QString& fim, const QString& tipo)
{
    return elginExec([&] {
        // Only "s" selects the simplified reading; any other tipo, even a blank one, gives the
        // complete one. The Windows path goes through paths::map to find the place actually used.
        return elgin().leituraMemoriaFiscal(lib::data(inicio), lib::data(fim), tipo.trimmed() == QLatin1String("s"),
                                            paths::map(QStringLiteral("c:\\IMPRESSAO.TXT")));
    });
}
