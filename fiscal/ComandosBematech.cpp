/*
 * Drives a Bematech fiscal printer through the Bematech_FI library calls, behind the ComandosECF
 * interface. A command stores the library's code in r.retornoECF, where 1 means accepted, and may
 * add notices to r. A code of 1 does not prove that the printer carried the command out, so
 * several commands go on to read its status bytes before they settle r.ok. Opening the day first
 * brings the last Z reduction into the database if it is not there. The driver declares no fields,
 * so a single shared instance is enough.
 */
#include "core/DataModules.h"
#include "core/Relogio.h"
#include "core/SqlHeads.h"
#include "devices/Bematech.h"
#include "fiscal/ComandosECF.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/RetornoECF.h"

namespace fiscal {

namespace {
// The printer gives amounts as digits counting cents. Multiplying by 100 turns cents into
// Currency's raw unit, a ten-thousandth: "000000000000123456" becomes raw 12345600, which is
// 1234.56. A blank or non-numeric buffer parses as 0 and gives zero, not an error.
QString centavosParaTexto(const QString& buffer)
{
    return Currency::fromRaw(buffer.trimmed().toLongLong() * 100).format(u"#0.00");
}

// The last reduction's reports of type 60 are read into the database before the day is opened, when
// they are not there yet.
void capturarUltimaReducao(Retorno& r, const Impressora& imp)
{
    // The library writes its answer into these strings, so they get their full width in blanks
    // before the call. gtInicial becomes half of the key looked up below.
    QString gtInicial(18, QLatin1Char(' ')), gtFinal(18, QLatin1Char(' '));
    r.retornoECF = Bematech_FI_InicioFimGTsMFD(gtInicial, gtFinal);
    QString data(6, QLatin1Char(' ')), hora(6, QLatin1Char(' '));
    r.retornoECF = Bematech_FI_DataHoraReducao(data, hora);
    relogio::esperar(500);
    data += QString(6, QLatin1Char(' '));
    r.retornoECF = Bematech_FI_DataMovimentoUltimaReducaoMFD(data);
    // The date comes as ddMMyy and is turned round with the century fixed at 20: "150324" gives
    // "20240315". Blanks or "000000" make no valid date.
    QDate movimento = QDate::fromString(QStringLiteral("20") + data.mid(4, 2) + data.mid(2, 2) + data.mid(0, 2),
                                        QStringLiteral("yyyyMMdd"));
    // A printer that never made a reduction has nothing to capture.
    if (!movimento.isValid())
        return;
    try {
        // Both the opening total and the movement date must match for the reduction to count as
        // captured; the date alone could not tell apart two printers reduced on the same day.
        DataSet t = _dm6().ConnecDm6.select(
            sqlTotais60M + QStringLiteral(" where gtinicialdia=:gt and data=:data group by inc "),
            {{QStringLiteral("gt"), centavosParaTexto(gtInicial)}, {QStringLiteral("data"), movimento}});
        if (t.isEmpty()) {
            relogio::esperar(500);
            // The master report goes first: the analytic import gives the ICMS base and tax to the
            // reduction's 60M row, which has to exist by then.
            ImportarTipo60Mestre(imp, pastaRelatoriosBematech());
            relogio::esperar(1000);
            ImportarTipo60Analitico(imp, pastaRelatoriosBematech());
            relogio::esperar(2000);
        }
    } catch (const std::exception& e) {
        // A failed capture only leaves a notice. The exception stops here, so aberturaDia still
        // goes on to open the day.
        r.aviso(QStringLiteral("Não foi possível capturar a última Redução Z.\r\r") + QString::fromStdString(e.what()));
    }
}

// The status bytes of the last command: acknowledged and with no error flagged.
bool comandoExecutado()
{
    // The bytes start at 0, so a query that fills nothing in counts as not executed, because ack
    // is then not 6. st1 is not judged here; the methods that care about its bit 128 read the
    // bytes themselves.
    int ack = 0, st1 = 0, st2 = 0;
    Bematech_FI_RetornoImpressora(ack, st1, st2);
    return ack == 6 && st2 == 0;
}

void avisoDownload(Retorno& r, const QString& arquivo)
{
    r.aviso(QStringLiteral("Arquivo bematech salvo em ") + QLatin1Char('\'') + arquivo + QLatin1Char('\''),
            QLatin1Char('I'));
}

// An override that does not assign r.ok, such as cancelarItem, leaves judging the result to
// whoever reads r.retornoECF. Each library call stored there replaces the code before it, so after
// a sequence only the last one remains.
class Bematech final : public ComandosECF {
public:
    // Without a name the short opening call is used and the address is dropped; with one,
    // document, name and address go to the MFD variant. r.ok is assigned on both outcomes.
    void abrirCupom(Retorno& r, const QString& cpfCnpj, const QString& nome, const QString& endereco) const override
    {
        r.retornoECF =
            nome.isEmpty() ? Bematech_FI_AbreCupom(cpfCnpj) : Bematech_FI_AbreCupomMFD(cpfCnpj, nome, endereco);
        relogio::esperar(100);
        // A command the library did not accept ends here, without asking for the status bytes.
        if (*r.retornoECF != 1) {
            r.ok = false;
            return;
        }
        int ack = 0, st1 = 0, st2 = 0;
        Bematech_FI_RetornoImpressora(ack, st1, st2);
        // Bit 128 of st1 fails the opening, but its other bits do not: st1 = 64 passes, while 192
        // (128 + 64) is refused.
        r.ok = ack == 6 && st2 == 0 && (st1 & 128) == 0;
    }

    // The body sets r.ok to false on a refusal and does not set it to true on success, so an
    // earlier failure is not wiped out.
    void venderItem(Retorno& r, const Impressora&, const ItemFiscal& item) const override
    {
        // What the hidden item form did on creation: read the printer's programmed rates.
        QString aliquotas(79, QLatin1Char(' '));
        r.retornoECF = Bematech_FI_RetornoAliquotas(aliquotas);
        // Quantity, price and discount are sent with a decimal comma: a quantity of "1.500" goes
        // out as "1,500".
        QString qtdBema = item.qtd;
        qtdBema.replace(QLatin1Char('.'), QLatin1Char(','));
        // The description is cut to its first 29 characters; aumentarDescricaoItem is the separate
        // command for a longer one.
        r.retornoECF = Bematech_FI_VendeItem(item.codigo, item.descricao.left(29), item.slot, item.tipoQtde, qtdBema,
                                             item.casasPreco, precoItem(item, QLatin1Char(',')), tipoDescontoItem(item),
                                             item.desconto.format(u"##0.00", QLatin1Char(',')));
        // The refusal is judged on the sale's own code, which has replaced that of the rate query
        // above.
        if (*r.retornoECF != 1) {
            quatroBipes();
            r.ok = false;
        }
        MensagemRetornoBematech(r, *r.retornoECF);
        VerificaStatusBematech(r);
        relogio::esperar(50);
    }

    void aumentarDescricaoItem(Retorno& r, const QString& descricao) const override
    {
        r.retornoECF = Bematech_FI_AumentaDescricaoItem(descricao);
        r.ok = *r.retornoECF == 1;
    }

    void cancelarItem(Retorno& r, const QString& item) const override
    {
        r.retornoECF = Bematech_FI_CancelaItemGenerico(item);
    }

    void iniciarFechamento(Retorno& r, const QString& tipo, const QString& descontoAcrescimo,
                           Currency valor) const override
    {
        // The library takes the discount or surcharge flag before the type, the reverse of this
        // method's parameters. Both are strings, so swapping them would still compile.
        r.retornoECF = Bematech_FI_IniciaFechamentoCupom(descontoAcrescimo, tipo, valor2(valor));
        relogio::esperar(200);
        // Whether the coupon took its subtotal: a refusal is in the status bytes (silent, as before).
        r.ok = *r.retornoECF == 1 && comandoExecutado();
    }

    // Three checks can refuse the payment: the printer's state beforehand, the library's code, and
    // the status bytes afterwards. Each sets r.ok to false and stops further steps; on success
    // r.ok is left as it was.
    void efetuarPagamento(Retorno& r, const Impressora&, const QString& forma, Currency valor) const override
    {
        // A payment the printer did not take is told: the sale must not be recorded as paid.
        if (!statusBematechPermite(r)) {
            r.ok = false;
            r.aviso(QStringLiteral("Impressora fiscal sem papel ou sem resposta !"));
            return;
        }
        r.retornoECF = Bematech_FI_EfetuaFormaPagamento(forma, valor2(valor));
        if (*r.retornoECF != 1) {
            r.ok = false;
            MensagemRetornoBematech(r, *r.retornoECF);
            // The plain error number is a fallback for a code that left no message. It looks at
            // the whole list, so a notice already in r also suppresses it.
            if (r.avisos.isEmpty())
                r.aviso(QStringLiteral("Erro ") + QString::number(*r.retornoECF) + QStringLiteral(" da impressora fiscal !"));
            return;
        }
        // The library accepted the command, yet the printer may still have refused it; only the
        // status bytes tell.
        if (!comandoExecutado()) {
            r.ok = false;
            r.aviso(QStringLiteral("Comando não executado pela impressora fiscal !"));
        }
    }

    void terminarFechamento(Retorno& r, const QString& mensagem) const override
    {
        if (!statusBematechPermite(r))
            return;
        // The drawer is opened before the coupon is closed, and its code is replaced at once, so
        // r.retornoECF ends up telling how the closing went.
        r.retornoECF = Bematech_FI_AcionaGaveta();
        r.retornoECF = Bematech_FI_TerminaFechamentoCupom(mensagem);
    }

    void cancelarCupom(Retorno& r) const override
    {
        const int retorno = Bematech_FI_CancelaCupom();
        r.retornoECF = retorno;
        // 1 says the command reached the printer; a printer that had no coupon to cancel says so in its
        // status bytes, and then nothing was cancelled.
        int ack = 0, st1 = 0, st2 = 0;
        Bematech_FI_RetornoImpressora(ack, st1, st2);
        r.ok = retorno == 1 && ack == 6 && st2 == 0 && (st1 & 128) == 0;
        MensagemRetornoBematech(r, retorno);
        VerificaStatusBematech(r);
    }

    // The capture runs before the opening command, and its codes are then replaced by the
    // opening's own. r.ok reflects only the opening: a failed capture adds a notice but does not
    // turn it false.
    void aberturaDia(Retorno& r, const Impressora& imp, Currency valor) const override
    {
        capturarUltimaReducao(r, imp);
        relogio::esperar(1000);
        r.retornoECF = Bematech_FI_AberturaDoDia(valor.format(u"##0.00"), QStringLiteral("Dinheiro"));
        // The code is copied so that r.ok below is judged on the opening itself, whatever the
        // helpers called in between do with r.
        int retorno = *r.retornoECF;
        MensagemRetornoBematech(r, retorno);
        int ack = 0, st1 = 0, st2 = 0;
        Bematech_FI_RetornoImpressora(ack, st1, st2);
        VerificaStatusBematech(r);
        r.ok = retorno == 1 && ack == 6 && st2 == 0 && (st1 & 128) == 0;
    }

    void leituraX(Retorno& r) const override
    {
        // The connection is tested first, so that a printer that is off or unplugged gets its own
        // explanation and no X report is sent to it. The state check that follows can stop the
        // report too.
        r.retornoECF = Bematech_FI_VerificaImpressoraLigada();
        if (*r.retornoECF != 1) {
            switch (*r.retornoECF) {
            case -6:
                r.aviso(QStringLiteral("Impressora desligada ou cabo de comunicação desconectado"));
                break;
            case -5:
                r.aviso(QStringLiteral("Erro ao abrir a porta de comunicação"));
                break;
            case -4:
                r.aviso(QStringLiteral("O arquivo de inicialização BemaFI32.ini não foi encontrado no diretório "
                                       "de sistema do Windows"));
                break;
            case 0:
                r.aviso(QStringLiteral("Erro de comunicação"));
                break;
            default:
                r.aviso(QStringLiteral("Erro ao verificar a impressora fiscal (retorno %1)").arg(*r.retornoECF));
                break;
            }
            return;
        }
        if (!statusBematechPermite(r))
            return;
        r.retornoECF = Bematech_FI_LeituraX();
        MensagemRetornoBematech(r, *r.retornoECF);
        VerificaStatusBematech(r);
    }

    void reducaoZ(Retorno& r, const ReducaoZ&) const override
    {
        const int retorno = Bematech_FI_ReducaoZ(QString(), QString());
        r.retornoECF = retorno;
        // The status bytes are asked for only when the code is 1, since && stops at the first
        // false operand.
        r.ok = retorno == 1 && comandoExecutado();
        MensagemRetornoBematech(r, retorno);
        VerificaStatusBematech(r);
    }

    bool ultimaReducao(Retorno& r, QDateTime& quando) const override
    {
        // The shared reader receives this library's date and time function and writes its code
        // straight into r.retornoECF.
        return lerUltimaReducao(r.retornoECF, &Bematech_FI_DataHoraReducao, quando);
    }

    void numeroCupom(Retorno& r) const override
    {
        // The number is written into six prepared blanks and copied to r.texto whatever the code,
        // so r.retornoECF tells whether the text can be used.
        QString buffer(6, QLatin1Char(' '));
        r.retornoECF = Bematech_FI_NumeroCupom(buffer);
        r.texto = buffer;
    }

    bool cancelamentos(Retorno& r, QString& buffer) const override
    {
        // The buffer is passed on as received: unlike numeroCupom, this method does not size it.
        // The result is true even when the library reports an error.
        r.retornoECF = Bematech_FI_Cancelamentos(buffer);
        return true;
    }

    void numeroReducoes(Retorno& r) const override
    {
        QString buffer(4, QLatin1Char(' '));
        r.retornoECF = Bematech_FI_NumeroReducoes(buffer);
        r.texto = buffer;
    }

    // Type "0" sends no range, "1" a range of dates and "2" the two limits exactly as given.
    // Another type sends nothing and leaves r untouched.
    void downloadMFD(Retorno& r, const QString& arquivo, const QString& tipo, const QString& inicio,
                     const QString& fim) const override
    {
        // Dates are shortened for the library: "05/03/2024" becomes "050324". Text that is not a
        // valid dd/MM/yyyy date goes through unchanged.
        auto ddmmyy = [](const QString& d) {
            QDate data = QDate::fromString(d.trimmed(), QStringLiteral("dd/MM/yyyy"));
            return data.isValid() ? data.toString(QStringLiteral("ddMMyy")) : d;
        };
        if (tipo == QLatin1String("0")) {
            r.retornoECF = Bematech_FI_DownloadMFD(arquivo, QStringLiteral("0"), QString(), QString(), QString());
        } else if (tipo == QLatin1String("1")) {
            r.retornoECF =
                Bematech_FI_DownloadMFD(arquivo, QStringLiteral("1"), ddmmyy(inicio), ddmmyy(fim), QString());
            avisoDownload(r, arquivo);
        } else if (tipo == QLatin1String("2")) {
            r.retornoECF = Bematech_FI_DownloadMFD(arquivo, QStringLiteral("2"), inicio, fim, QString());
            avisoDownload(r, arquivo);
        }
    }

    void comprovanteVinculado(Retorno& r, const Impressora&, AcaoDocumento acao, const QString& forma, Currency quantia,
                              const QString& texto) const override
    {
        if (acao == AcaoDocumento::Abrir) {
            // The voucher is tied to a coupon by its number, so the number is read from the
            // printer before the voucher is opened.
            QString numero(6, QLatin1Char(' '));
            r.retornoECF = Bematech_FI_NumeroCupom(numero);
            r.retornoECF = Bematech_FI_AbreComprovanteNaoFiscalVinculado(forma, quantia.format(u"##0.00"), numero);
        } else if (acao == AcaoDocumento::Imprimir) {
            r.retornoECF = Bematech_FI_UsaComprovanteNaoFiscalVinculado(texto);
        } else if (acao == AcaoDocumento::Fechar) {
            relogio::esperar(500);
            r.retornoECF = Bematech_FI_FechaRelatorioGerencial();
        }
    }

    // The report opens with its first text; "Fechar" closes it with the report's own call (the one the
    // linked voucher's close sends too), or the printer keeps it open and refuses every coupon after it.
    void relatorioGerencial(Retorno& r, AcaoDocumento acao, const QString& texto) const override
    {
        if (acao == AcaoDocumento::Imprimir) {
            r.retornoECF = Bematech_FI_RelatorioGerencial(texto);
        } else if (acao == AcaoDocumento::Fechar) {
            r.retornoECF = Bematech_FI_FechaRelatorioGerencial();
            MensagemRetornoBematech(r, *r.retornoECF);
            VerificaStatusBematech(r);
        }
    }

    void sangria(Retorno& r, Currency quantia) const override
    {
        r.retornoECF = Bematech_FI_Sangria(quantia.format(u"##0.00"));
        // A refusal is in the status bytes.
        r.ok = *r.retornoECF == 1 && comandoExecutado();
    }

    void abrirGaveta(Retorno& r) const override
    {
        r.retornoECF = Bematech_FI_AcionaGaveta();
        MensagemRetornoBematech(r, *r.retornoECF);
        VerificaStatusBematech(r);
    }

    bool estadoGaveta(Retorno& r, int& estado) const override
    {
        // True is returned whatever the code, so estado means something only when r.retornoECF
        // reports success.
        r.retornoECF = Bematech_FI_VerificaEstadoGaveta(estado);
        MensagemRetornoBematech(r, *r.retornoECF);
        VerificaStatusBematech(r);
        return true;
    }

    void retornoAliquotas(Retorno& r) const override
    {
        // The rates read stay in this local buffer and the caller gets just the code;
        // aliquotasProgramadas is the one that hands out a table.
        QString aliquotas(79, QLatin1Char(' '));
        r.retornoECF = Bematech_FI_RetornoAliquotas(aliquotas);
    }

    bool aliquotasProgramadas(Retorno& r, TabelaAliquotas& tabela) const override
    {
        return lerTabelaAliquotas(r.retornoECF, &Bematech_FI_RetornoAliquotas,
                                  &Bematech_FI_VerificaIndiceAliquotasIss, tabela);
    }

    // A failed connection test is translated into codigo (-6 gives 18, -5 gives 20, -4 gives 19, 0
    // gives 17); other codes leave it as the caller set it. The state query then runs regardless
    // and replaces r.retornoECF, so codigo alone keeps the first failure.
    bool status(Retorno& r, int& ack, int& st1, int& st2, int& codigo) const override
    {
        r.retornoECF = Bematech_FI_VerificaImpressoraLigada();
        if (*r.retornoECF != 1) {
            switch (*r.retornoECF) {
            case -6:
                codigo = 18;
                break;
            case -5:
                codigo = 20;
                break;
            case -4:
                codigo = 19;
                break;
            case 0:
                codigo = 17;
                break;
            default:
                break;
            }
        }
        r.retornoECF = Bematech_FI_VerificaEstadoImpressora(ack, st1, st2);
        return true;
    }
};
} // namespace

const ComandosECF& comandosBematech()
{
    // Built on the first call and kept until the program ends; callers hold a reference and must
    // not delete it.
    static const Bematech c;
    return c;
}

} // namespace fiscal
