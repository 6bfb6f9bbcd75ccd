#include "fiscal/CupomFiscal.h"

#include "core/DataModules.h"
#include "devices/Bematech.h"
#include "core/Relogio.h"
#include "devices/Daruma.h"
#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "devices/Sweda.h"
#include "fiscal/ModeloECF.h"
#include "fiscal/RetornoECF.h"

using fiscal::Impressora;
using fiscal::Retorno;

namespace {
// Amount in hundredths as a whole number (10.50 -> "1050"), exact to the cent.
QString centavosDe(Currency v)
{
    return QString::number(v.rounded(2).raw() / 100);
}

// Amount with two decimals, '.' as decimal point.
QString valor2(Currency v)
{
    return v.format(u"##0.00");
}
} // namespace

namespace fiscal {

QString slotTributario(const Impressora& imp, const QString& cst, int aliquota, const QString& tipo)
{
    QString c = cst.trimmed();
    bool iss = tipo.trimmed().toLower() == QLatin1String("iss");
    QString coluna;
    if (c == QLatin1String("00") || c == QLatin1String("02") || c == QLatin1String("20")) {
        switch (aliquota) {
        case 17: coluna = QStringLiteral("aliquota17"); break;
        case 7: coluna = QStringLiteral("aliquota07"); break;
        case 12: coluna = QStringLiteral("aliquota12"); break;
        case 25: coluna = QStringLiteral("aliquota25"); break;
        case 27: coluna = QStringLiteral("aliquota27"); break;
        case 0: coluna = QStringLiteral("isencao"); break;
        default: break;
        }
    } else if (c == QLatin1String("01") || c == QLatin1String("10") || c == QLatin1String("06") || c == QLatin1String("60")) {
        coluna = iss ? QStringLiteral("substituicaoiss") : QStringLiteral("substituicao");
    } else if (c == QLatin1String("04") || c == QLatin1String("40") || c == QLatin1String("03") || c == QLatin1String("30")) {
        coluna = iss ? QStringLiteral("isencaoiss") : QStringLiteral("isencao");
    } else if (c == QLatin1String("08") || c == QLatin1String("80")) {
        coluna = iss ? QStringLiteral("naoincideiss") : QStringLiteral("naoincide");
    }
    return coluna.isEmpty() ? QString() : imp.campo(coluna).trimmed();
}

bool statusBematechPermite(Retorno& r)
{
    int ack = 0, st1 = 0, st2 = 0;
    r.retornoECF = Bematech_FI_VerificaEstadoImpressora(ack, st1, st2);
    if (st1 >= 128) {
        st1 -= 128;
        ack = 0;
    }
    r.ack = ack;
    r.st1 = st1;
    r.st2 = st2;
    return ack != 0;
}

} // namespace fiscal

Retorno AbrirPortaECF(const Impressora& imp)
{
    Retorno r;
    const fiscal::ModeloECF& m = fiscal::modeloECF(imp.modelo);
    if (m.abrirPorta) {
        const int codigo = m.abrirPorta();
        if (m.portaGuardaRetorno)
            r.retornoECF = codigo;
    }
    return r;
}

Retorno FecharPortaECF(const Impressora& imp)
{
    Retorno r;
    const fiscal::ModeloECF& m = fiscal::modeloECF(imp.modelo);
    if (m.fecharPorta) {
        const int codigo = m.fecharPorta();
        if (m.portaGuardaRetorno)
            r.retornoECF = codigo;
    }
    return r;
}

Retorno AbrirCupomFiscal(const Impressora& imp, const QString& cpfCnpj, const QString& nome, const QString& endereco)
{
    Retorno r;
    const char modelo = imp.modelo.toLatin1();
    if (modelo == '0')
        return r;
    try {
        qint64 linhas = _dm5().ConnecDm5.exec(
            QStringLiteral("update ecf set ecfConsumidor=:nome, ecfCPFCNPJconsumidor=:cpf, ecfEndConsumidor=:endereco "
                           "where id=:id"),
            {{QStringLiteral("nome"), nome.left(30)},
             {QStringLiteral("cpf"), cpfCnpj},
             {QStringLiteral("endereco"), endereco},
             {QStringLiteral("id"), imp.estacao}});
        if (linhas == 0) {
            r.aviso(QStringLiteral("Configuração do terminal ") + imp.estacao +
                    QStringLiteral(" não encontrada. O consumidor não foi registrado."));
            r.ok = false;
            return r;
        }
        r.linhaEcfAlterada = true;
    } catch (const DbError& e) {
        r.aviso(QStringLiteral("Não foi possível registrar o consumidor do cupom.\r\r") + e.message());
        r.ok = false;
        return r;
    }
    switch (modelo) {
    case '1':
        r.retornoECF = nome.isEmpty() ? Bematech_FI_AbreCupom(cpfCnpj) : Bematech_FI_AbreCupomMFD(cpfCnpj, nome, endereco);
        relogio::esperar(100);
        if (*r.retornoECF != 1) {
            r.ok = false;
            return r;
        }
        {
            int ack = 0, st1 = 0, st2 = 0;
            Bematech_FI_RetornoImpressora(ack, st1, st2);
            r.ok = ack == 6 && st2 == 0 && (st1 & 128) == 0;
        }
        return r;
    case '3':
        r.retornoECF = nome.isEmpty() ? Elgin_AbreCupom(cpfCnpj) : Elgin_AbreCupomMFD(cpfCnpj, nome, endereco);
        r.ok = *r.retornoECF == 1;
        return r;
    case '4':
        r.retornoDaruma = Daruma_FI_AbreCupom(nome.isEmpty() ? QString() : cpfCnpj);
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        r.ok = *r.retornoDaruma == 1;
        return r;
    case '5': r.ok = ECF_AbreCupomMFD(cpfCnpj, nome, endereco) == 1; return r;
    case '6': r.ok = EPSON_Fiscal_Abrir_Cupom(cpfCnpj, nome, endereco, QString(), 2) == 0; return r;
    default: return r;
    }
}

QString MensagemSemECF(const Impressora& imp)
{
    if (imp.paf && imp.semImpressora())
        return QStringLiteral("Nenhum ECF-IF conectado. Não é possível realizar vendas !");
    return {};
}

Retorno VenderItemFiscal(const Impressora& imp, const QString& codigo, const QString& descricao, Currency quantidade,
                         Currency preco, const QString& unidade, Currency desconto, const QString& cst, int aliquotaICMS,
                         const QString& tipo)
{
    Retorno r;
    QString recusa = MensagemSemECF(imp);
    if (!recusa.isEmpty()) {
        r.aviso(recusa, QLatin1Char('C'));
        r.ok = false;
        return r;
    }
    const char modelo = imp.modelo.toLatin1();
    if (modelo == '0' || modelo == '2')
        return r;

    // A whole quantity goes as an integer ("I"), any other with three decimals ("F").
    const Currency qtdValor = quantidade.rounded(3);
    const bool inteira = qtdValor.raw() % 10000 == 0;
    const QString tipoQtde = inteira ? QStringLiteral("I") : QStringLiteral("F");
    const QString qtd = inteira ? QString::number(qtdValor.raw() / 10000) : qtdValor.format(u"##0.000");
    const Currency precoValor = preco;
    const Currency desc = desconto;

    // A rate or tax situation without a programmed slot is refused here: its CST is no printer slot.
    QString slot = fiscal::slotTributario(imp, cst, aliquotaICMS, tipo);
    if (slot.isEmpty()) {
        r.aviso(QStringLiteral("Alíquota não programada no ECF deste terminal !\r\rCST ") + cst.trimmed() +
                    QStringLiteral(", alíquota ") + QString::number(aliquotaICMS) +
                    QStringLiteral("%. O item não foi registrado."),
                QLatin1Char('C'));
        r.ok = false;
        return r;
    }

    switch (modelo) {
    case '1': {
        // What the hidden item form did on creation: read the printer's programmed rates.
        QString aliquotas(79, QLatin1Char(' '));
        r.retornoECF = Bematech_FI_RetornoAliquotas(aliquotas);
        QString qtdBema = qtd;
        qtdBema.replace(QLatin1Char('.'), QLatin1Char(','));
        r.retornoECF = Bematech_FI_VendeItem(codigo, descricao.left(29), slot, tipoQtde, qtdBema, 2,
                                             precoValor.format(u"##0.00", QLatin1Char(',')), QStringLiteral("%"),
                                             desc.format(u"##0.00", QLatin1Char(',')));
        if (*r.retornoECF != 1) {
            fiscal::quatroBipes();
            r.ok = false;
        }
        MensagemRetornoBematech(r, *r.retornoECF);
        VerificaStatusBematech(r);
        relogio::esperar(50);
        return r;
    }
    case '3': {
        QString qtdElgin = qtdValor.format(u"#0.000");
        r.retornoECF = Elgin_VendeItem(codigo, descricao, slot, unidade, qtdElgin, 2, valor2(precoValor),
                                       QStringLiteral("%"), valor2(desc));
        MensagemErroElgin(r, *r.retornoECF);
        return r;
    }
    case '4':
        r.retornoDaruma = Daruma_FI_VendeItem(codigo, descricao, slot, tipoQtde, qtd, 2, valor2(precoValor),
                                              QStringLiteral("%"), valor2(desc));
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        return r;
    case '5':
        ECF_VendeItem(codigo, descricao, slot, tipoQtde, qtd, 2, valor2(precoValor), QStringLiteral("%"), valor2(desc));
        return r;
    case '6': {
        // Quantity in thousandths and price in cents, whole numbers.
        QString qtdEpson = QString::number(qtdValor.raw() / 10);
        if (!inteira)
            qtdEpson = qtdEpson.rightJustified(4, QLatin1Char('0'));
        EPSON_Fiscal_Vender_Item(codigo, descricao, qtdEpson, 3, unidade, centavosDe(precoValor), 2, slot, 1);
        if (!desc.isZero())
            EPSON_Fiscal_Desconto_Acrescimo_Item(centavosDe(desc), 2, 1, 1);
        return r;
    }
    default: return r;
    }
}

Retorno CancelarItemFiscal(const Impressora& imp, const QString& item)
{
    Retorno r;
    switch (imp.modelo.toLatin1()) {
    case '1': r.retornoECF = Bematech_FI_CancelaItemGenerico(item); break;
    case '3': MensagemErroElgin(r, Elgin_CancelaItemGenerico(item)); break;
    case '4':
        r.retornoDaruma = Daruma_FI_CancelaItemGenerico(item);
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        break;
    case '5': ECF_CancelaItemGenerico(item); break;
    case '6': EPSON_Fiscal_Cancelar_Item(item); break;
    default: break;
    }
    return r;
}

Retorno IniciarFechamentoCupom(const Impressora& imp, const QString& tipo, const QString& descontoAcrescimo, Currency valor)
{
    Retorno r;
    switch (imp.modelo.toLatin1()) {
    case '1':
        r.retornoECF = Bematech_FI_IniciaFechamentoCupom(descontoAcrescimo, tipo, valor2(valor));
        relogio::esperar(200);
        break;
    case '3':
        r.retornoECF = Elgin_IniciaFechamentoCupom(descontoAcrescimo, tipo, valor2(valor));
        MensagemErroElgin(r, *r.retornoECF);
        break;
    case '4':
        r.retornoDaruma = Daruma_FI_IniciaFechamentoCupom(descontoAcrescimo, tipo, valor2(valor));
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        break;
    case '5': ECF_IniciaFechamentoCupom(descontoAcrescimo, tipo, valor2(valor)); break;
    case '6': {
        // The printer is told whether it is a discount or a surcharge, and an amount or a percentage.
        QString cents = centavosDe(valor);
        if (cents != QLatin1String("0"))
            EPSON_Fiscal_Desconto_Acrescimo_Subtotal(cents, 2, descontoAcrescimo.trimmed().toUpper() == QLatin1String("A") ? 0 : 1,
                                                     tipo.trimmed() == QLatin1String("%") ? 1 : 0);
        break;
    }
    default: break;
    }
    return r;
}

Retorno EfetuarPagamentoCupom(const Impressora& imp, const QString& forma, Currency valor)
{
    Retorno r;
    switch (imp.modelo.toLatin1()) {
    case '1':
        if (!fiscal::statusBematechPermite(r))
            return r;
        r.retornoECF = Bematech_FI_EfetuaFormaPagamento(forma, valor2(valor));
        break;
    case '3': r.retornoECF = Elgin_EfetuaFormaPagamento(fiscal::formaImpressora(imp, forma), valor2(valor)); break;
    case '4': r.retornoDaruma = Daruma_FI_EfetuaFormaPagamento(forma, valor2(valor)); break;
    case '5': ECF_EfetuaFormaPagamento(forma, valor2(valor)); break;
    case '6': EPSON_Fiscal_Pagamento(fiscal::formaImpressora(imp, forma), centavosDe(valor), 2, QString(), QString()); break;
    default: break;
    }
    return r;
}

Retorno TerminarFechamentoCupom(const Impressora& imp, const QString& mensagem)
{
    Retorno r;
    const char modelo = imp.modelo.toLatin1();
    if (modelo == '0')
        return r;
    relogio::esperar(200);
    switch (modelo) {
    case '1':
        if (!fiscal::statusBematechPermite(r))
            return r;
        r.retornoECF = Bematech_FI_AcionaGaveta();
        r.retornoECF = Bematech_FI_TerminaFechamentoCupom(mensagem);
        break;
    case '3': Elgin_TerminaFechamentoCupom(mensagem); break;
    case '4':
        r.retornoDaruma = Daruma_FI_AcionaGaveta();
        r.retornoDaruma = Daruma_FI_TerminaFechamentoCupom(mensagem);
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        break;
    case '5':
        ECF_AcionaGaveta();
        ECF_TerminaFechamentoCupom(mensagem);
        break;
    case '6':
        EPSON_Impressora_Abrir_Gaveta();
        EPSON_Fiscal_Mensagem_Aplicacao(mensagem, QString());
        EPSON_Fiscal_Fechar_Cupom(1, 0);
        break;
    default: break;
    }
    return r;
}

Retorno CancelarCupomFiscal(const Impressora& imp)
{
    Retorno r;
    switch (imp.modelo.toLatin1()) {
    case '1':
        r.retornoECF = Bematech_FI_CancelaCupom();
        MensagemRetornoBematech(r, *r.retornoECF);
        VerificaStatusBematech(r);
        break;
    case '3': Elgin_CancelaCupom(); break;
    case '4':
        r.retornoDaruma = Daruma_FI_CancelaCupom();
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        break;
    case '5': ECF_CancelaCupom(); break;
    case '6': EPSON_Fiscal_Cancelar_Cupom(); break;
    default: break;
    }
    return r;
}
