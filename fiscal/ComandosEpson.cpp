#include "devices/Epson.h"
#include "fiscal/ComandosECF.h"
#include "fiscal/RetornoECF.h"

namespace fiscal {

namespace {
class Epson final : public ComandosECF {
    // A command the printer did not carry out (0 is the library's success): 2 it did not answer, any
    // other code a refusal.
    void recusa(Retorno& r, const QString& naoFeito) const
    {
        r.ok = false;
        r.aviso(textoRecusa(*this, naoFeito, r.retornoECF.value_or(2) == 2));
    }

public:
    void abrirCupom(Retorno& r, const QString& cpfCnpj, const QString& nome, const QString& endereco) const override
    {
        // A coupon the printer did not open is told: the item is not rung up.
        r.retornoECF = EPSON_Fiscal_Abrir_Cupom(cpfCnpj, nome, endereco, QString(), 2);
        if (*r.retornoECF != 0)
            recusa(r, QStringLiteral("Cupom fiscal não aberto pela impressora fiscal !"));
    }

    void venderItem(Retorno& r, const Impressora&, const ItemFiscal& item) const override
    {
        // Quantity in thousandths and price in cents (in thousandths when it has a third decimal), whole
        // numbers. 0 is the library's success.
        QString qtdEpson = QString::number(item.quantidade.raw() / 10);
        if (!item.inteira)
            qtdEpson = qtdEpson.rightJustified(4, QLatin1Char('0'));
        r.retornoECF = EPSON_Fiscal_Vender_Item(item.codigo, item.descricao, qtdEpson, 3, item.unidade,
                                                precoItemInteiro(item), item.casasPreco, item.slot, 1);
        if (*r.retornoECF != 0) {
            recusa(r, QStringLiteral("Item não registrado pela impressora fiscal !"));
            return;
        }
        // The item's discount is a command of its own: one the printer refused leaves the item at its full
        // price, which the sale must not record as discounted.
        if (!item.desconto.isZero() &&
            EPSON_Fiscal_Desconto_Acrescimo_Item(centavosDe(item.desconto), 2, 1, item.descontoEmValor ? 0 : 1) != 0) {
            r.ok = false;
            r.aviso(QStringLiteral("Desconto do item não registrado pela impressora fiscal !"));
        }
    }

    void cancelarItem(Retorno&, const QString& item) const override { EPSON_Fiscal_Cancelar_Item(item); }

    void iniciarFechamento(Retorno& r, const QString& tipo, const QString& descontoAcrescimo,
                           Currency valor) const override
    {
        // The printer is told whether it is a discount or a surcharge, and an amount or a percentage.
        // Without one nothing is sent: the printer totals the coupon with its first payment.
        QString cents = centavosDe(valor);
        if (cents != QLatin1String("0"))
            r.ok = EPSON_Fiscal_Desconto_Acrescimo_Subtotal(
                       cents, 2, descontoAcrescimo.trimmed().toUpper() == QLatin1String("A") ? 0 : 1,
                       tipo.trimmed() == QLatin1String("%") ? 1 : 0) == 0;
    }

    void efetuarPagamento(Retorno& r, const Impressora& imp, const QString& forma, Currency valor) const override
    {
        // A payment the printer did not take is told: the sale must not be recorded as paid.
        r.retornoECF = EPSON_Fiscal_Pagamento(formaImpressora(imp, forma), centavosDe(valor), 2, QString(), QString());
        if (*r.retornoECF != 0)
            recusa(r, QStringLiteral("Pagamento não registrado pela impressora fiscal !"));
    }

    void terminarFechamento(Retorno&, const QString& mensagem) const override
    {
        EPSON_Impressora_Abrir_Gaveta();
        EPSON_Fiscal_Mensagem_Aplicacao(mensagem, QString());
        EPSON_Fiscal_Fechar_Cupom(1, 0);
    }

    void cancelarCupom(Retorno& r) const override { r.ok = EPSON_Fiscal_Cancelar_Cupom() == 0; }

    void aberturaDia(Retorno& r, const Impressora&, Currency valor) const override
    {
        // An amount (the till's float, a supply) goes to the printer as its change fund, which opens the
        // day when it is the day's first document: the printer's supplies are the till's.
        r.ok = (valor > Currency() ? EPSON_NaoFiscal_Fundo_Troco(centavosDe(valor), 2)
                                   : EPSON_RelatorioFiscal_Abrir_Dia()) == 0;
    }

    void leituraX(Retorno& r) const override { r.retornoECF = EPSON_RelatorioFiscal_LeituraX(); }

    void reducaoZ(Retorno& r, const ReducaoZ&) const override { r.ok = EPSON_RelatorioFiscal_RZEx(2) == 0; }

    void numeroCupom(Retorno& r) const override
    {
        QString contadores(100, QLatin1Char(' '));
        r.retornoECF = EPSON_Obter_Contadores(contadores);
        r.texto = contadores.left(6);
    }

    bool aliquotasProgramadas(Retorno& r, TabelaAliquotas& tabela) const override
    {
        // Each programmed slot as its code and rate, one after the other ("TA0700TB1200...SA0500"); the
        // ISS slots' codes begin with "S".
        QString lida(553, QLatin1Char(' '));
        r.retornoECF = EPSON_Obter_Tabela_Aliquotas(lida);
        if (*r.retornoECF != 0)
            return false;
        tabela.clear();
        const QString t = lida.trimmed();
        for (qsizetype i = 0; i + 6 <= t.size(); i += 6) {
            const QString slot = t.mid(i, 2).toUpper();
            tabela.insert(slot, {t.mid(i + 2, 4), slot.startsWith(QLatin1Char('S'))});
        }
        return true;
    }

    void comprovanteVinculado(Retorno&, const Impressora& imp, AcaoDocumento acao, const QString& forma,
                              Currency quantia, const QString& texto) const override
    {
        if (acao == AcaoDocumento::Abrir)
            EPSON_NaoFiscal_Abrir_CCD(formaImpressora(imp, forma), centavosDe(quantia), 2, QStringLiteral("1"));
        else if (acao == AcaoDocumento::Imprimir)
            EPSON_NaoFiscal_Imprimir_LinhaEX(texto);
        else if (acao == AcaoDocumento::Fechar)
            EPSON_NaoFiscal_Fechar_CCD(1);
    }

    void sangria(Retorno& r, Currency quantia) const override
    {
        r.ok = EPSON_NaoFiscal_Sangria(centavosDe(quantia), 2) == 0;
    }

    void abrirGaveta(Retorno&) const override { EPSON_Impressora_Abrir_Gaveta(); }
};
} // namespace

const ComandosECF& comandosEpson()
{
    static const Epson c;
    return c;
}

} // namespace fiscal
