/*
 * Carries out the coupon, day and non-fiscal commands through the Elgin library, whose calls
 * return 1 on success. Commands that must report a refusal in detail keep the code in retornoECF
 * and let MensagemErroElgin decide ok; shorter ones just compare the code with 1, and a few drop
 * it. Texts, amounts and decimals are put in the library's form here, while reading the rate table
 * and the last reduction goes through the shared readers. The class holds no state, so one
 * constant object serves every caller.
 */
#include "devices/Elgin.h"
#include "fiscal/ComandosECF.h"
#include "fiscal/RetornoECF.h"

namespace fiscal {

namespace {
class Elgin final : public ComandosECF {
public:
    void abrirCupom(Retorno& r, const QString& cpfCnpj, const QString& nome, const QString& endereco) const override
    {
        // Only a coupon with a name uses the MFD call, which also takes the address; without a
        // name the address is not sent, even when it is given.
        r.retornoECF = nome.isEmpty() ? Elgin_AbreCupom(cpfCnpj) : Elgin_AbreCupomMFD(cpfCnpj, nome, endereco);
        // A coupon the printer did not open is told: the item is not rung up.
        r.ok = MensagemErroElgin(r, *r.retornoECF);
    }

    void venderItem(Retorno& r, const Impressora&, const ItemFiscal& item) const override
    {
        // The quantity goes with three decimals even when it is whole, 2 as "2.000", so the item's
        // tipoQtde and qtd are not used here.
        QString qtdElgin = item.quantidade.format(u"#0.000");
        r.retornoECF = Elgin_VendeItem(item.codigo, item.descricao, item.slot, item.unidade, qtdElgin, item.casasPreco,
                                       precoItem(item), tipoDescontoItem(item), valor2(item.desconto));
        r.ok = MensagemErroElgin(r, *r.retornoECF);
    }

    void cancelarItem(Retorno& r, const QString& item) const override
    {
        // The code goes straight to MensagemErroElgin and is not kept in retornoECF, so a caller
        // finds no code there after a cancellation.
        MensagemErroElgin(r, Elgin_CancelaItemGenerico(item));
    }

    void iniciarFechamento(Retorno& r, const QString& tipo, const QString& descontoAcrescimo,
                           Currency valor) const override
    {
        // The library takes descontoAcrescimo before tipo, the reverse of this method's
        // parameters. Both are strings, so the compiler would not notice a swap.
        r.retornoECF = Elgin_IniciaFechamentoCupom(descontoAcrescimo, tipo, valor2(valor));
        r.ok = MensagemErroElgin(r, *r.retornoECF);
    }

    void efetuarPagamento(Retorno& r, const Impressora& imp, const QString& forma, Currency valor) const override
    {
        // The form of payment is first translated by formaImpressora for this workstation; the
        // amount goes with two decimals, 10.5 as "10.50".
        r.retornoECF = Elgin_EfetuaFormaPagamento(formaImpressora(imp, forma), valor2(valor));
        // A payment the printer did not take is told: the sale must not be recorded as paid.
        r.ok = MensagemErroElgin(r, *r.retornoECF);
    }

    void terminarFechamento(Retorno&, const QString& mensagem) const override
    {
        Elgin_TerminaFechamentoCupom(mensagem);
    }

    void cancelarCupom(Retorno& r) const override { r.ok = Elgin_CancelaCupom() == 1; }

    void aberturaDia(Retorno& r, const Impressora& imp, Currency valor) const override
    {
        // The day opens with an amount and a form of payment, taken from the workstation's
        // "dinheiro" field.
        r.ok = Elgin_AberturaDoDia(valor.format(u"#0.00"), imp.campo(QStringLiteral("dinheiro"))) == 1;
    }

    void leituraX(Retorno&) const override { Elgin_LeituraX(); }

    void reducaoZ(Retorno& r, const ReducaoZ&) const override
    {
        // The ReducaoZ data is not used: this family sends no date or time of its own.
        r.retornoECF = Elgin_ReducaoZ(QString(), QString());
        r.ok = MensagemErroElgin(r, *r.retornoECF);
    }

    bool ultimaReducao(Retorno& r, QDateTime& quando) const override
    {
        return lerUltimaReducao(r.retornoECF, &Elgin_DataHoraReducao, quando);
    }

    void numeroCupom(Retorno& r) const override
    {
        // The library writes into the six blanks; the text is passed on untrimmed, unlike the
        // reduction count below.
        QString buffer(6, QLatin1Char(' '));
        r.retornoECF = Elgin_NumeroCupom(buffer);
        r.texto = buffer;
    }

    bool cancelamentos(Retorno& r, QString& buffer) const override
    {
        // The caller supplies the buffer. True means only that the family has this counter;
        // whether the call worked is told by retornoECF.
        r.retornoECF = Elgin_Cancelamentos(buffer);
        return true;
    }

    void numeroReducoes(Retorno& r) const override
    {
        QString buffer(4, QLatin1Char(' '));
        r.retornoECF = Elgin_NumeroReducoes(buffer);
        r.texto = buffer.trimmed();
    }

    void comprovanteVinculado(Retorno& r, const Impressora& imp, AcaoDocumento acao, const QString&, Currency quantia,
                              const QString& texto) const override
    {
        // The form of payment given by the caller is ignored in favour of the workstation's
        // "cartao" field. With Nenhuma nothing is sent and retornoECF stays as it came.
        if (acao == AcaoDocumento::Abrir)
            r.retornoECF = Elgin_AbreComprovanteNaoFiscalVinculado(imp.campo(QStringLiteral("cartao")),
                                                                   quantia.format(u"##0.00"), QString());
        else if (acao == AcaoDocumento::Imprimir)
            r.retornoECF = Elgin_UsaComprovanteNaoFiscalVinculado(texto);
        else if (acao == AcaoDocumento::Fechar)
            r.retornoECF = Elgin_FechaComprovanteNaoFiscalVinculado();
    }

    void relatorioGerencial(Retorno&, AcaoDocumento acao, const QString& texto) const override
    {
        if (acao == AcaoDocumento::Abrir)
            Elgin_AbreRelatorioGerencialMFD(QStringLiteral("00"));
        else if (acao == AcaoDocumento::Imprimir)
            Elgin_UsaRelatorioGerencialMFD(texto);
        else if (acao == AcaoDocumento::Fechar)
            Elgin_FechaRelatorioGerencial();
    }

    void sangria(Retorno& r, Currency quantia) const override { r.ok = Elgin_Sangria(quantia.format(u"##0.00")) == 1; }

    void abrirGaveta(Retorno&) const override { Elgin_AcionaGaveta(); }

    bool aliquotasProgramadas(Retorno& r, TabelaAliquotas& tabela) const override
    {
        return lerTabelaAliquotas(r.retornoECF, &Elgin_RetornoAliquotas, &Elgin_VerificaIndiceAliquotasIss, tabela);
    }

    bool status(Retorno& r, int& ack, int& st1, int& st2, int&) const override
    {
        r.retornoECF = Elgin_VerificaEstadoImpressora(ack, st1, st2);
        // For Elgin a call that returned 1 stands for the acknowledge.
        if (*r.retornoECF == 1)
            ack = 6;
        else
            ack = 0;
        // True says the family has a status to read, not that the printer answered: a failed call
        // shows as ack 0. The last parameter is left untouched.
        return true;
    }
};
} // namespace

const ComandosECF& comandosElgin()
{
    static const Elgin c;
    return c;
}

} // namespace fiscal
