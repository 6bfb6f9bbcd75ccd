/*
 * Puts Epson-style calls on top of the simulated printer, giving 0 for success, 2 for no
 * communication and 1 for any other result. Numbers arrive as whole-number text with a separate
 * count of decimals, and epsonValor turns them into Currency. Apart from opening and closing the
 * port, the calls all pass through epsonExec, questions included, so a question can use up a
 * forced code. Two things live between calls: the port flag, and the footer message that
 * EPSON_Fiscal_Mensagem_Aplicacao stores for EPSON_Fiscal_Fechar_Cupom.
 */
#include "devices/Epson.h"

#include "devices/LibraryCommon.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

using namespace devices;

namespace {
bool& epsonPorta()
{
    static bool aberta = false;
    return aberta;
}

SimulatedFiscalPrinter& epson()
{
    return fiscalPrinter(Vendor::Epson);
}

// The Epson message of the coupon footer, kept until the coupon is closed.
QString& epsonMensagem()
{
    static QString m;
    return m;
}

// The forced code comes before the port check, so it is returned even with the port closed and the
// command is then skipped.
template <typename F>
int epsonExec(F&& comando)
{
    int forcado = 0;
    if (epson().tomarCodigoForcado(forcado))
        return forcado;
    if (!epsonPorta())
        return 2;
    Resultado r = comando();
    return r == Resultado::Ok ? 0 : r == Resultado::SemComunicacao ? 2 : 1;
}

// A whole number with implied decimals as an amount; nothing when unreadable.
std::optional<Currency> epsonValor(const QString& texto, int casas)
{
    std::optional<qint64> n = lib::inteiro(texto);
    if (!n || casas < 0 || casas > 4)
        return std::nullopt;
    // raw counts ten-thousandths, so one factor of ten is added for each decimal short of four:
    // "1234" with 2 places becomes 123400, which is 12.34. With 4 places the number is used as it
    // is.
    qint64 raw = *n;
    for (int i = casas; i < 4; ++i)
        raw *= 10;
    return Currency::fromRaw(raw);
}
} // namespace

int EPSON_Serial_Abrir_Porta(int, int)
{
    int forcado = 0;
    if (epson().tomarCodigoForcado(forcado))
        return forcado;
    // Set before the printer is asked, so the port counts as open even when the call returns 2
    // because the printer is off.
    epsonPorta() = true;
    return epson().ligada() ? 0 : 2;
}

int EPSON_Serial_Fechar_Porta()
{
    epsonPorta() = false;
    return 0;
}

int EPSON_Fiscal_Abrir_Cupom(const QString& cpfCnpj, const QString& nome, const QString& endereco, const QString&, int)
{
    return epsonExec([&] { return epson().abrirCupom(cpfCnpj, nome, endereco); });
}

int EPSON_Fiscal_Vender_Item(const QString& codigo, const QString& descricao, const QString& quantidade,
                             int casasQuantidade, const QString& unidade, const QString& preco, int casasPreco,
                             const QString& aliquota, int)
{
    return epsonExec([&] {
        std::optional<Currency> q = epsonValor(quantidade, casasQuantidade);
        std::optional<Currency> p = epsonValor(preco, casasPreco);
        // The printer takes thousandths, so a quantity with a fourth decimal is refused instead of
        // being cut: "2000" with 3 places is 20000 raw and sells 2000, while "12345" with 4 places
        // leaves a remainder of 5.
        if (!q || !p || q->raw() % 10 != 0)
            return Resultado::ParametroInvalido;
        // Sold with a zero discount; a discount comes afterwards through
        // EPSON_Fiscal_Desconto_Acrescimo_Item, which acts on the last item.
        return epson().venderItem(codigo, descricao, aliquota, q->raw() / 10, *p, unidade, Currency(), false);
    });
}

int EPSON_Fiscal_Desconto_Acrescimo_Item(const QString& valor, int casas, int desconto, int percentual)
{
    return epsonExec([&] {
        std::optional<Currency> v = epsonValor(valor, casas);
        if (!v)
            return Resultado::ParametroInvalido;
        if (desconto != 1)
            return Resultado::ComandoNaoExecutado; // surcharges on items are not programmed
        // A percentage uses the same implied decimals as an amount: "1000" with 2 places is 10
        // percent.
        return epson().descontoUltimoItem(*v, percentual == 1);
    });
}

int EPSON_Fiscal_Cancelar_Item(const QString& numeroItem)
{
    return epsonExec([&] {
        std::optional<qint64> n = lib::inteiro(numeroItem);
        return n ? epson().cancelarItem(int(*n)) : Resultado::ParametroInvalido;
    });
}

int EPSON_Fiscal_Desconto_Acrescimo_Subtotal(const QString& valor, int casas, int desconto, int percentual)
{
    return epsonExec([&] {
        std::optional<Currency> v = epsonValor(valor, casas);
        if (!v)
            return Resultado::ParametroInvalido;
        // Any desconto other than 1 is treated as a surcharge.
        return epson().iniciarFechamento(desconto == 1 ? QLatin1Char('D') : QLatin1Char('A'), percentual == 1, *v);
    });
}

int EPSON_Fiscal_Pagamento(const QString& forma, const QString& valor, int casas, const QString&, const QString&)
{
    return epsonExec([&] {
        std::optional<Currency> v = epsonValor(valor, casas);
        if (!v)
            return Resultado::ParametroInvalido;
        SimulatedFiscalPrinter& p = epson();
        // Epson totals the coupon with its first payment when no subtotal was given.
        if (p.documento() == Documento::CupomFiscal && p.etapa() == EtapaCupom::Itens) {
            // A discount of zero leaves the total unchanged. If this step fails, its result is
            // returned and no payment is made.
            Resultado r = p.iniciarFechamento(QLatin1Char('D'), false, Currency());
            if (r != Resultado::Ok)
                return r;
        }
        return p.efetuarPagamento(forma, *v);
    });
}

int EPSON_Fiscal_Mensagem_Aplicacao(const QString& mensagem, const QString& mensagem2)
{
    return epsonExec([&] {
        // The message is kept only if the printer answers, and it replaces an earlier one; a
        // second text goes on its own line.
        Resultado r = epson().consulta();
        if (r == Resultado::Ok)
            epsonMensagem() = mensagem2.isEmpty() ? mensagem : mensagem + QLatin1Char('\n') + mensagem2;
        return r;
    });
}

int EPSON_Fiscal_Fechar_Cupom(int, int)
{
    return epsonExec([&] {
        Resultado r = epson().terminarFechamento(epsonMensagem());
        // Cleared only after a successful close, so a failed one can be tried again with the same
        // footer.
        if (r == Resultado::Ok)
            epsonMensagem().clear();
        return r;
    });
}

int EPSON_Fiscal_Cancelar_Cupom()
{
    return epsonExec([&] { return epson().cancelarCupom(); });
}

int EPSON_Impressora_Abrir_Gaveta()
{
    return epsonExec([&] { return epson().acionarGaveta(); });
}

int EPSON_RelatorioFiscal_Abrir_Dia()
{
    // Opens the day with a zero amount; EPSON_NaoFiscal_Fundo_Troco makes the same engine call
    // with a real one.
    return epsonExec([&] { return epson().abrirDia(Currency(), QStringLiteral("01")); });
}

int EPSON_RelatorioFiscal_LeituraX()
{
    return epsonExec([&] { return epson().leituraX(); });
}

int EPSON_RelatorioFiscal_RZEx(int)
{
    return epsonExec([&] { return epson().reducaoZ(); });
}

int EPSON_Obter_Contadores(QString& contadores)
{
    return epsonExec([&] {
        Resultado r = epson().consulta();
        if (r == Resultado::Ok) {
            SimulatedFiscalPrinter& p = epson();
            auto z = [](int v, int n) { return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0')); };
            // Four counters run together in 6+6+4+4 = 20 digits: 42, 7, 3 and 1 give
            // "00004200000700030001". Callers have to cut by position, so the order and widths
            // must stay.
            lib::preencher(contadores, z(p.coo(), 6) + z(p.ccf(), 6) + z(p.crz(), 4) + z(p.cro(), 4));
        }
        return r;
    });
}

int EPSON_Obter_Tabela_Aliquotas(QString& tabela)
{
    return epsonExec([&] {
        Resultado r = epson().consulta();
        if (r == Resultado::Ok) {
            QString t;
            const QMap<QString, QString>& programadas = epson().aliquotas();
            for (auto it = programadas.cbegin(); it != programadas.cend(); ++it) {
                // A leading "S" is dropped, so such rates look like the others in the answer. Only
                // four-character values starting with a digit are listed: 01 with "1700" and 02
                // with "S0500" give "011700020500".
                const QString taxa = it.value().startsWith(QLatin1Char('S')) ? it.value().mid(1) : it.value();
                if (taxa.size() == 4 && taxa[0].isDigit())
                    t += it.key() + taxa;
            }
            lib::preencher(tabela, t);
        }
        return r;
    });
}

int EPSON_NaoFiscal_Abrir_CCD(const QString& forma, const QString& valor, int casas, const QString&)
{
    return epsonExec([&] {
        std::optional<Currency> v = epsonValor(valor, casas);
        return v ? epson().abrirVinculado(forma, *v) : Resultado::ParametroInvalido;
    });
}

int EPSON_NaoFiscal_Imprimir_LinhaEX(const QString& texto)
{
    return epsonExec([&] { return epson().usarVinculado(texto); });
}

int EPSON_NaoFiscal_Fechar_CCD(int)
{
    return epsonExec([&] { return epson().fecharNaoFiscal(true, false); });
}

int EPSON_NaoFiscal_Sangria(const QString& valor, int casas)
{
    return epsonExec([&] {
        std::optional<Currency> v = epsonValor(valor, casas);
        return v ? epson().sangria(*v) : Resultado::ParametroInvalido;
    });
}

int EPSON_NaoFiscal_Fundo_Troco(const QString& valor, int casas)
{
    return epsonExec([&] {
        std::optional<Currency> v = epsonValor(valor, casas);
        return v ? epson().abrirDia(*v, QStringLiteral("01")) : Resultado::ParametroInvalido;
    });
}

int EPSON_RelatorioFiscal_Leitura_MF(const QString& inicio, const QString& fim, int opcoes, QString& buffer,
                                     const QString& arquivo, int& tamanho, int tamanhoBuffer)
{
    return epsonExec([&] {
        // opcoes is a set of bits: 1 is required together with 4 or 16, and 2 asks for the
        // simplified reading. So 5 and 17 are accepted, while 4 or 3 alone are refused.
        if (!(opcoes & 1) || !(opcoes & (4 | 16)))
            return Resultado::ParametroInvalido;
        const bool simplificada = opcoes & 2;
        const QDate d1 = lib::data(inicio), d2 = lib::data(fim);
        // Bit 16 wins when 4 is set too. The reading is written to the file and then read back
        // from the same mapped path into buffer.
        if (opcoes & 16) {
            const Resultado r = epson().leituraMemoriaFiscal(d1, d2, simplificada, paths::map(arquivo));
            if (r != Resultado::Ok)
                return r;
            const QString texto = textfiles::readLines(paths::map(arquivo)).join(QStringLiteral("\r\n"));
            // tamanho is the full length even when buffer is cut to tamanhoBuffer, so a larger
            // tamanho tells the caller that text was left out.
            tamanho = int(texto.size());
            lib::preencher(buffer, texto.left(tamanhoBuffer));
            return r;
        }
        // Without bit 16, buffer and tamanho are left untouched.
        return epson().leituraMemoriaFiscal(d1, d2, simplificada, QString());
    });
}
