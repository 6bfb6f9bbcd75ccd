/*
 * Carries out the printer commands through the Sweda library, whose calls return 1 on success.
 * Opening, selling, subtotal and payment store the code in retornoECF and, on anything but 1, go
 * through recusa, which turns that code into a refusal and a notice. Cancelling the coupon,
 * opening the day, the Z reduction and the cash withdrawal only set ok. The rate table and the
 * last reduction are read by the shared readers, and one stateless object serves every caller.
 */
#include "core/Relogio.h"
#include "devices/Sweda.h"
#include "fiscal/ComandosECF.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/RetornoECF.h"

namespace fiscal {

namespace {
class Sweda final : public ComandosECF {
    // A command the printer did not carry out: 0 it did not answer, any other code a refusal.
    void recusa(Retorno& r, const QString& naoFeito) const
    {
        // The code must already be in retornoECF, since it chooses between the two texts; a
        // missing code counts as 0, no answer.
        r.ok = false;
        r.aviso(textoRecusa(*this, naoFeito, r.retornoECF.value_or(0) == 0));
    }

public:
    void abrirCupom(Retorno& r, const QString& cpfCnpj, const QString& nome, const QString& endereco) const override
    {
        // A coupon the printer did not open is told: the item is not rung up.
        r.retornoECF = ECF_AbreCupomMFD(cpfCnpj, nome, endereco);
        // On success ok is not written, so it keeps the value the Retorno came with. The other
        // commands that use recusa work the same way.
        if (*r.retornoECF != 1)
            recusa(r, QStringLiteral("Cupom fiscal não aberto pela impressora fiscal !"));
    }

    void venderItem(Retorno& r, const Impressora&, const ItemFiscal& item) const override
    {
        // The quantity goes as the pair prepared in VenderItemFiscal, "I" with "2" or "F" with
        // "1.500". casasPreco must agree with the decimals precoItem writes, so both come from the
        // same item field.
        r.retornoECF = ECF_VendeItem(item.codigo, item.descricao, item.slot, item.tipoQtde, item.qtd, item.casasPreco,
                                     precoItem(item), tipoDescontoItem(item), valor2(item.desconto));
        if (*r.retornoECF != 1)
            recusa(r, QStringLiteral("Item não registrado pela impressora fiscal !"));
    }

    void cancelarItem(Retorno&, const QString& item) const override { ECF_CancelaItemGenerico(item); }

    void iniciarFechamento(Retorno& r, const QString& tipo, const QString& descontoAcrescimo,
                           Currency valor) const override
    {
        // The library wants descontoAcrescimo first and tipo second, the reverse of the parameters
        // here; both are strings, so a swap would compile.
        r.retornoECF = ECF_IniciaFechamentoCupom(descontoAcrescimo, tipo, valor2(valor));
        if (*r.retornoECF != 1)
            recusa(r, QStringLiteral("Subtotal não registrado pela impressora fiscal !"));
    }

    void efetuarPagamento(Retorno& r, const Impressora&, const QString& forma, Currency valor) const override
    {
        // A payment the printer did not take is told: the sale must not be recorded as paid.
        r.retornoECF = ECF_EfetuaFormaPagamento(forma, valor2(valor));
        if (*r.retornoECF != 1)
            recusa(r, QStringLiteral("Pagamento não registrado pela impressora fiscal !"));
    }

    void terminarFechamento(Retorno&, const QString& mensagem) const override
    {
        // The drawer is opened before the closing command, and neither code is kept.
        ECF_AcionaGaveta();
        ECF_TerminaFechamentoCupom(mensagem);
    }

    void cancelarCupom(Retorno& r) const override { r.ok = ECF_CancelaCupom() == 1; }

    void aberturaDia(Retorno& r, const Impressora&, Currency valor) const override
    {
        // The form of payment is a fixed text here and does not come from the workstation row.
        r.ok = ECF_AberturaDoDia(valor.format(u"##0.00"), QStringLiteral("Dinheiro")) == 1;
    }

    void leituraX(Retorno&) const override { ECF_LeituraX(); }

    void reducaoZ(Retorno& r, const ReducaoZ& z) const override
    {
        // The date is the one of the reduction's data, while the time is the clock's at the moment
        // of the call: 1 May 2024 goes as "01/05/2024".
        r.retornoECF = ECF_ReducaoZ(z.data.toString(QStringLiteral("dd/MM/yyyy")),
                                    relogio::agora().time().toString(QStringLiteral("hh:mm:ss")));
        r.ok = *r.retornoECF == 1;
    }

    bool ultimaReducao(Retorno& r, QDateTime& quando) const override
    {
        return lerUltimaReducao(r.retornoECF, &ECF_DataHoraReducao, quando);
    }

    void numeroCupom(Retorno& r) const override
    {
        // Six blanks give the library room to write the number, which is returned untrimmed.
        QString buffer(6, QLatin1Char(' '));
        r.retornoECF = ECF_NumeroCupom(buffer);
        r.texto = buffer;
    }

    bool aliquotasProgramadas(Retorno& r, TabelaAliquotas& tabela) const override
    {
        return lerTabelaAliquotas(r.retornoECF, &ECF_RetornoAliquotas, &ECF_VerificaIndiceAliquotasIss, tabela);
    }

    void downloadMFD(Retorno& r, const QString& arquivo, const QString& tipo, const QString& inicio,
                     const QString& fim) const override
    {
        ECF_DownloadMFD(arquivo, tipo, inicio, fim, QString());
        r.aviso(QStringLiteral("Arquivo sweda salvo em ") + QLatin1Char('\'') + arquivo + QLatin1Char('\''),
                QLatin1Char('I'));
    }

    void comprovanteVinculado(Retorno&, const Impressora&, AcaoDocumento acao, const QString& forma, Currency quantia,
                              const QString& texto) const override
    {
        // The voucher is tied to a coupon by its number, so the number is read from the printer
        // first and handed to the opening call. The form of payment goes as the caller gave it.
        if (acao == AcaoDocumento::Abrir) {
            QString numero(6, QLatin1Char(' '));
            ECF_NumeroCupom(numero);
            ECF_AbreComprovanteNaoFiscalVinculado(forma, quantia.format(u"##0.00"), numero);
        } else if (acao == AcaoDocumento::Imprimir) {
            ECF_UsaComprovanteNaoFiscalVinculado(texto);
        } else if (acao == AcaoDocumento::Fechar) {
            ECF_FechaComprovanteNaoFiscalVinculado();
        }
    }

    // Sweda prints the text with every action; the report is closed with "Fechar", or it would hold the
    // printer and refuse the next coupon.
    void relatorioGerencial(Retorno&, AcaoDocumento acao, const QString& texto) const override
    {
        // This runs before the action is looked at, so opening and closing pass their text too: a
        // complete report of two texts makes four of these calls and then one closing.
        ECF_RelatorioGerencial(texto);
        if (acao == AcaoDocumento::Fechar)
            ECF_FechaRelatorioGerencial();
    }

    void sangria(Retorno& r, Currency quantia) const override { r.ok = ECF_Sangria(quantia.format(u"##0.00")) == 1; }

    void abrirGaveta(Retorno&) const override { ECF_AcionaGaveta(); }

    bool status(Retorno&, int& ack, int& st1, int& st2, int&) const override
    {
        // The library fills a third status value that the common interface has no place for, so it
        // is dropped here. The return code is not kept either; callers judge by ack, st1 and st2.
        int st3 = 0;
        ECF_VerificaEstadoImpressoraMFD(ack, st1, st2, st3);
        return true;
    }
};
} // namespace

const ComandosECF& comandosSweda()
{
    static const Sweda c;
    return c;
}

} // namespace fiscal
