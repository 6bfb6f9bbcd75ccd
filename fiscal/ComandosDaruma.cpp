/*
 * Drives a Daruma fiscal printer through the Daruma_FI library calls, behind the same ComandosECF
 * interface as the Bematech driver. A typical command stores the library's code in
 * r.retornoDaruma, lets MensagemRetornoDaruma add its text, and takes r.ok from the code alone,
 * without reading status bytes. For opening a coupon, selling an item, starting the closing and
 * paying, explicarRecusa then replaces the bare refusal text with a fuller one. That step depends
 * on running right after the message call.
 */
#include "devices/Daruma.h"
#include "fiscal/ComandosECF.h"
#include "fiscal/RetornoECF.h"

namespace fiscal {

namespace {
// The class declares no fields; results travel in the Retorno of each call. Methods that do not
// assign r.ok, such as cancelarItem and terminarFechamento, report through the code and the
// notices.
class Daruma final : public ComandosECF {
    // The printer refused the command (-27), and the library's text says only that: what was not done,
    // the printer's state and what to do are told with it, in one message.
    void explicarRecusa(Retorno& r, const QString& naoFeito) const
    {
        // No stored code counts as 1, a success, so nothing is explained then.
        if (r.retornoDaruma.value_or(1) != -27)
            return;
        // The library's own text is removed only if it is the last notice, compared word for word.
        // It is then passed to textoRecusa, so the operator reads it once, inside the fuller
        // message, and earlier notices stay.
        const QString biblioteca = textoRetornoDaruma(-27);
        if (!r.avisos.isEmpty() && r.avisos.back().texto == biblioteca)
            r.avisos.pop_back();
        r.aviso(textoRecusa(*this, naoFeito, false, biblioteca));
    }

public:
    void abrirCupom(Retorno& r, const QString& cpfCnpj, const QString& nome, const QString&) const override
    {
        // The customer's document is sent only when a name came with it, and the address is not
        // used. The Bematech driver differs: it sends the document even without a name.
        r.retornoDaruma = Daruma_FI_AbreCupom(nome.isEmpty() ? QString() : cpfCnpj);
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        explicarRecusa(r, QStringLiteral("Cupom fiscal não aberto pela impressora fiscal !"));
        r.ok = *r.retornoDaruma == 1;
    }

    void venderItem(Retorno& r, const Impressora&, const ItemFiscal& item) const override
    {
        // Quantity and description go as they are in the item, without the decimal comma and the
        // cut to 29 characters that the Bematech driver applies.
        r.retornoDaruma =
            Daruma_FI_VendeItem(item.codigo, item.descricao, item.slot, item.tipoQtde, item.qtd, item.casasPreco,
                                precoItem(item), tipoDescontoItem(item), valor2(item.desconto));
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        explicarRecusa(r, QStringLiteral("Item não registrado pela impressora fiscal !"));
        r.ok = *r.retornoDaruma == 1;
    }

    void cancelarItem(Retorno& r, const QString& item) const override
    {
        r.retornoDaruma = Daruma_FI_CancelaItemGenerico(item);
        MensagemRetornoDaruma(r, *r.retornoDaruma);
    }

    void iniciarFechamento(Retorno& r, const QString& tipo, const QString& descontoAcrescimo,
                           Currency valor) const override
    {
        // As with Bematech, the library takes the discount or surcharge flag first and the type
        // second, the reverse of the parameters here.
        r.retornoDaruma = Daruma_FI_IniciaFechamentoCupom(descontoAcrescimo, tipo, valor2(valor));
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        explicarRecusa(r, QStringLiteral("Subtotal não registrado pela impressora fiscal !"));
        r.ok = *r.retornoDaruma == 1;
    }

    void efetuarPagamento(Retorno& r, const Impressora&, const QString& forma, Currency valor) const override
    {
        r.retornoDaruma = Daruma_FI_EfetuaFormaPagamento(forma, valor2(valor));
        // A payment the printer did not take is told: the sale must not be recorded as paid.
        if (*r.retornoDaruma != 1) {
            // Only a failure touches r.ok; a payment that went through leaves it unchanged, so an
            // earlier failure is kept.
            r.ok = false;
            MensagemRetornoDaruma(r, *r.retornoDaruma);
            explicarRecusa(r, QStringLiteral("Pagamento não registrado pela impressora fiscal !"));
            // This comes last because the two calls above may already have explained the error;
            // the bare number is added only if r holds no notice at all.
            if (r.avisos.isEmpty())
                r.aviso(QStringLiteral("Erro ") + QString::number(*r.retornoDaruma) +
                        QStringLiteral(" da impressora fiscal !"));
        }
    }

    void terminarFechamento(Retorno& r, const QString& mensagem) const override
    {
        // The drawer's code is replaced by that of the closing, so the message and r.retornoDaruma
        // speak of the closing only.
        r.retornoDaruma = Daruma_FI_AcionaGaveta();
        r.retornoDaruma = Daruma_FI_TerminaFechamentoCupom(mensagem);
        MensagemRetornoDaruma(r, *r.retornoDaruma);
    }

    void cancelarCupom(Retorno& r) const override
    {
        r.retornoDaruma = Daruma_FI_CancelaCupom();
        r.ok = *r.retornoDaruma == 1;
        MensagemRetornoDaruma(r, *r.retornoDaruma);
    }

    // No reduction is captured here before the opening, unlike in the Bematech driver.
    void aberturaDia(Retorno& r, const Impressora&, Currency valor) const override
    {
        r.retornoDaruma = Daruma_FI_AberturaDoDia(valor.format(u"##0.00"), QStringLiteral("Dinheiro"));
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        r.ok = *r.retornoDaruma == 1;
    }

    void leituraX(Retorno& r) const override
    {
        r.retornoDaruma = Daruma_FI_LeituraX();
        MensagemRetornoDaruma(r, *r.retornoDaruma);
    }

    void reducaoZ(Retorno& r, const ReducaoZ&) const override
    {
        r.retornoDaruma = Daruma_FI_ReducaoZ(QString(), QString());
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        r.ok = *r.retornoDaruma == 1;
    }

    bool ultimaReducao(Retorno& r, QDateTime& quando) const override
    {
        // The shared reader gets Daruma's date and time function and leaves the code in
        // r.retornoDaruma.
        return lerUltimaReducao(r.retornoDaruma, &Daruma_FI_DataHoraReducao, quando);
    }

    void numeroCupom(Retorno& r) const override
    {
        QString buffer(6, QLatin1Char(' '));
        r.retornoECF = Daruma_FI_NumeroCupom(buffer);
        r.texto = buffer;
    }

    bool aliquotasProgramadas(Retorno& r, TabelaAliquotas& tabela) const override
    {
        // Two library functions are handed over, one for the programmed rates and one for the
        // indexes of the ISS rates; the shared reader builds the table from them.
        return lerTabelaAliquotas(r.retornoDaruma, &Daruma_FI_RetornoAliquotas,
                                  &Daruma_FI_VerificaIndiceAliquotasIss, tabela);
    }

    // The file name and type asked for are ignored: only the two limits reach the library, and the
    // notice names the fixed file Retorno.txt.
    void downloadMFD(Retorno& r, const QString&, const QString&, const QString& inicio,
                     const QString& fim) const override
    {
        r.retornoDaruma = Daruma_FIMFD_DownloadDaMFD(inicio, fim);
        r.aviso(QStringLiteral("Arquivo daruma salvo em Retorno.txt"), QLatin1Char('I'));
    }

    // The coupon number is not read first, as Bematech does, and the voucher has its own closing
    // call. No message is added here, so the caller has to look at r.retornoDaruma.
    void comprovanteVinculado(Retorno& r, const Impressora&, AcaoDocumento acao, const QString& forma, Currency quantia,
                              const QString& texto) const override
    {
        if (acao == AcaoDocumento::Abrir)
            r.retornoDaruma = Daruma_FI_AbreComprovanteNaoFiscalVinculado(forma, quantia.format(u"##0.00"), QString());
        else if (acao == AcaoDocumento::Imprimir)
            r.retornoDaruma = Daruma_FI_UsaComprovanteNaoFiscalVinculado(texto);
        else if (acao == AcaoDocumento::Fechar)
            r.retornoDaruma = Daruma_FI_FechaComprovanteNaoFiscalVinculado();
    }

    // Opening is a command of its own here, whereas the Bematech driver does nothing for Abrir.
    void relatorioGerencial(Retorno& r, AcaoDocumento acao, const QString& texto) const override
    {
        if (acao == AcaoDocumento::Abrir)
            r.retornoDaruma = Daruma_FI_AbreRelatorioGerencial();
        else if (acao == AcaoDocumento::Imprimir)
            r.retornoDaruma = Daruma_FI_RelatorioGerencial(texto);
        else if (acao == AcaoDocumento::Fechar)
            r.retornoDaruma = Daruma_FI_FechaRelatorioGerencial();
        // With Nenhuma no call was made and r.retornoDaruma may be empty; reading an empty
        // optional is undefined behaviour.
        if (acao != AcaoDocumento::Nenhuma)
            MensagemRetornoDaruma(r, *r.retornoDaruma);
    }

    void sangria(Retorno& r, Currency quantia) const override
    {
        r.retornoDaruma = Daruma_FI_Sangria(quantia.format(u"##0.00"));
        r.ok = *r.retornoDaruma == 1;
    }

    void abrirGaveta(Retorno& r) const override
    {
        r.retornoDaruma = Daruma_FI_AcionaGaveta();
        MensagemRetornoDaruma(r, *r.retornoDaruma);
    }

    // Only the three status bytes are filled in. The last parameter, where the Bematech driver
    // puts a connection error, stays as the caller set it, and no code is stored in Retorno.
    bool status(Retorno&, int& ack, int& st1, int& st2, int&) const override
    {
        Daruma_FI_RetornoImpressora(ack, st1, st2);
        return true;
    }
};
} // namespace

const ComandosECF& comandosDaruma()
{
    // Created on first use and shared from then on, which works because the driver holds no data
    // of its own.
    static const Daruma c;
    return c;
}

} // namespace fiscal
