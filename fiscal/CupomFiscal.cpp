#include "fiscal/CupomFiscal.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "devices/Bematech.h"
#include "devices/Clock.h"
#include "devices/Daruma.h"
#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "devices/Sweda.h"
#include "fiscal/FiscalGlobals.h"
#include "fiscal/RetornoECF.h"
#include "platform/ui/T_frmMensagens.h"

#include <QRegularExpression>

namespace {
bool ehInteiroCupom(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    return re.match(t).hasMatch();
}

// Amount in hundredths as a whole number ("10.50" -> "1050"), exact to the cent.
QString centavos(const QString& valor)
{
    return QString::number(fiscal::valorTexto(valor).rounded(2).raw() / 100);
}

QString centavosDe(Currency v)
{
    return QString::number(v.rounded(2).raw() / 100);
}
} // namespace

namespace fiscal {

QString slotTributario(const QString& cst, int aliquota, const QString& tipo)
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
    return coluna.isEmpty() ? QString() : ecfCampo(coluna).trimmed();
}

bool statusBematechPermite()
{
    glb_ACK = 0;
    glb_ST1 = 0;
    glb_retornoECF = Bematech_FI_VerificaEstadoImpressora(glb_ACK, glb_ST1, glb_ST2);
    if (glb_ST1 >= 128) {
        glb_ST1 -= 128;
        glb_ACK = 0;
    }
    return glb_ACK != 0;
}

} // namespace fiscal

void AbrirPortaECF()
{
    switch (fiscal::modeloECF().toLatin1()) {
    case '5': ECF_AbrePortaSerial(); break;
    case '3': Elgin_AbrePortaSerial(); break;
    case '6': glb_retornoECF = EPSON_Serial_Abrir_Porta(38400, 1); break;
    default: break;
    }
}

void FecharPortaECF()
{
    switch (fiscal::modeloECF().toLatin1()) {
    case '5': ECF_FechaPortaSerial(); break;
    case '3': Elgin_FechaPortaSerial(); break;
    case '6': glb_retornoECF = EPSON_Serial_Fechar_Porta(); break;
    default: break;
    }
}

bool AbrirCupomFiscal(const QString& cpfCnpj, const QString& nome, const QString& endereco)
{
    const char modelo = fiscal::modeloECF().toLatin1();
    if (modelo == '0')
        return true;
    try {
        qint64 linhas = _dm5().ConnecDm5.exec(
            QStringLiteral("update ecf set ecfConsumidor=:nome, ecfCPFCNPJconsumidor=:cpf, ecfEndConsumidor=:endereco "
                           "where id=:id"),
            {{QStringLiteral("nome"), nome.left(30)},
             {QStringLiteral("cpf"), cpfCnpj},
             {QStringLiteral("endereco"), endereco},
             {QStringLiteral("id"), glb_ip}});
        if (linhas == 0) {
            T_frmMensagens::Mensagem(QStringLiteral("Configuração do terminal ") + glb_ip +
                                         QStringLiteral(" não encontrada. O consumidor não foi registrado."),
                                     QLatin1Char('E'), {mbOk});
            return false;
        }
        fiscal::recarregarECF();
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Não foi possível registrar o consumidor do cupom.\r\r") + e.message(),
                                 QLatin1Char('E'), {mbOk});
        return false;
    }
    switch (modelo) {
    case '1':
        glb_retornoECF = nome.isEmpty() ? Bematech_FI_AbreCupom(cpfCnpj) : Bematech_FI_AbreCupomMFD(cpfCnpj, nome, endereco);
        devices::clock::pausa(100);
        if (glb_retornoECF != 1)
            return false;
        {
            int ack = 0, st1 = 0, st2 = 0;
            Bematech_FI_RetornoImpressora(ack, st1, st2);
            return ack == 6 && st2 == 0 && (st1 & 128) == 0;
        }
    case '3':
        glb_retornoECF = nome.isEmpty() ? Elgin_AbreCupom(cpfCnpj) : Elgin_AbreCupomMFD(cpfCnpj, nome, endereco);
        return glb_retornoECF == 1;
    case '4':
        glb_retornoDaruma = Daruma_FI_AbreCupom(nome.isEmpty() ? QString() : cpfCnpj);
        MensagemRetornoDaruma();
        return glb_retornoDaruma == 1;
    case '5': return ECF_AbreCupomMFD(cpfCnpj, nome, endereco) == 1;
    case '6': return EPSON_Fiscal_Abrir_Cupom(cpfCnpj, nome, endereco, QString(), 2) == 0;
    default: return true;
    }
}

QString MensagemSemECF()
{
    if (glb_PAF && fiscal::modeloECF() == QLatin1Char('0'))
        return QStringLiteral("Nenhum ECF-IF conectado. Não é possível realizar vendas !");
    return {};
}

bool VenderItemFiscal(const QString& codigo, const QString& descricao, const QString& quantidade, const QString& preco,
                      const QString& unidade, const QString& desconto, const QString& cst, int aliquotaICMS,
                      const QString& tipo)
{
    QString recusa = MensagemSemECF();
    if (!recusa.isEmpty()) {
        T_frmMensagens::Mensagem(recusa, QLatin1Char('C'), {mbOk});
        return false;
    }
    const char modelo = fiscal::modeloECF().toLatin1();
    if (modelo == '0' || modelo == '2')
        return true;

    QString tipoQtde = QStringLiteral("I");
    QString qtd = quantidade.trimmed();
    Currency qtdValor = fiscal::valorTexto(qtd);
    if (!ehInteiroCupom(qtd)) {
        tipoQtde = QStringLiteral("F");
        qtd = qtdValor.format(u"##0.000");
    }
    Currency precoValor = fiscal::valorTexto(preco);
    std::optional<Currency> descontoValor = Currency::parse(QStringView(desconto).trimmed());
    Currency desc = descontoValor ? *descontoValor : Currency();

    // A rate or tax situation without a programmed slot is refused here: its CST is no printer slot.
    QString slot = fiscal::slotTributario(cst, aliquotaICMS, tipo);
    if (slot.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Alíquota não programada no ECF deste terminal !\r\rCST ") + cst.trimmed() +
                                     QStringLiteral(", alíquota ") + QString::number(aliquotaICMS) +
                                     QStringLiteral("%. O item não foi registrado."),
                                 QLatin1Char('C'), {mbOk});
        return false;
    }

    switch (modelo) {
    case '1': {
        // What the hidden item form did on creation: read the printer's programmed rates.
        QString aliquotas(79, QLatin1Char(' '));
        glb_retornoECF = Bematech_FI_RetornoAliquotas(aliquotas);
        QString qtdBema = qtd;
        qtdBema.replace(QLatin1Char('.'), QLatin1Char(','));
        glb_retornoECF = Bematech_FI_VendeItem(codigo, descricao.left(29), slot, tipoQtde, qtdBema, 2,
                                               precoValor.format(u"##0.00", QLatin1Char(',')), QStringLiteral("%"),
                                               desc.format(u"##0.00", QLatin1Char(',')));
        bool aceito = true;
        if (glb_retornoECF != 1) {
            for (int f : {2450, 3000, 2000, 2450})
                devices::clock::beep(f, 150);
            aceito = false;
        }
        MensagemRetornoBematech();
        VerificaStatusBematech();
        devices::clock::pausa(50);
        return aceito;
    }
    case '3': {
        QString qtdElgin = qtdValor.format(u"#0.000");
        glb_retornoECF = Elgin_VendeItem(codigo, descricao, slot, unidade, qtdElgin, 2, precoValor.format(u"##0.00"),
                                         QStringLiteral("%"), desc.format(u"##0.00"));
        MensagemErroElgin(glb_retornoECF);
        return true;
    }
    case '4':
        glb_retornoDaruma = Daruma_FI_VendeItem(codigo, descricao, slot, tipoQtde, qtd, 2, precoValor.format(u"##0.00"),
                                                QStringLiteral("%"), desc.format(u"##0.00"));
        MensagemRetornoDaruma();
        return true;
    case '5':
        ECF_VendeItem(codigo, descricao, slot, tipoQtde, qtd, 2, precoValor.format(u"##0.00"), QStringLiteral("%"),
                      desc.format(u"##0.00"));
        return true;
    case '6': {
        // Quantity in thousandths and price in cents, whole numbers.
        QString qtdEpson = QString::number(qtdValor.rounded(3).raw() / 10);
        if (tipoQtde == QLatin1String("F"))
            qtdEpson = qtdEpson.rightJustified(4, QLatin1Char('0'));
        EPSON_Fiscal_Vender_Item(codigo, descricao, qtdEpson, 3, unidade, centavosDe(precoValor), 2, slot, 1);
        if (!desc.isZero())
            EPSON_Fiscal_Desconto_Acrescimo_Item(centavosDe(desc), 2, 1, 1);
        return true;
    }
    default: return true;
    }
}

void CancelarItemFiscal(const QString& item)
{
    switch (fiscal::modeloECF().toLatin1()) {
    case '1': glb_retornoECF = Bematech_FI_CancelaItemGenerico(item); break;
    case '3': MensagemErroElgin(Elgin_CancelaItemGenerico(item)); break;
    case '4':
        glb_retornoDaruma = Daruma_FI_CancelaItemGenerico(item);
        MensagemRetornoDaruma();
        break;
    case '5': ECF_CancelaItemGenerico(item); break;
    case '6': EPSON_Fiscal_Cancelar_Item(item); break;
    default: break;
    }
}

void IniciarFechamentoCupom(const QString& tipo, const QString& descontoAcrescimo, const QString& valor)
{
    switch (fiscal::modeloECF().toLatin1()) {
    case '1':
        glb_retornoECF = Bematech_FI_IniciaFechamentoCupom(descontoAcrescimo, tipo, valor);
        devices::clock::pausa(200);
        break;
    case '3':
        glb_retornoECF = Elgin_IniciaFechamentoCupom(descontoAcrescimo, tipo, valor);
        MensagemErroElgin(glb_retornoECF);
        break;
    case '4':
        glb_retornoDaruma = Daruma_FI_IniciaFechamentoCupom(descontoAcrescimo, tipo, valor);
        MensagemRetornoDaruma();
        break;
    case '5': ECF_IniciaFechamentoCupom(descontoAcrescimo, tipo, valor); break;
    case '6': {
        // The printer is told whether it is a discount or a surcharge, and an amount or a percentage.
        QString cents = centavos(valor);
        if (cents != QLatin1String("0"))
            EPSON_Fiscal_Desconto_Acrescimo_Subtotal(cents, 2, descontoAcrescimo.trimmed().toUpper() == QLatin1String("A") ? 0 : 1,
                                                     tipo.trimmed() == QLatin1String("%") ? 1 : 0);
        break;
    }
    default: break;
    }
}

void EfetuarPagamentoCupom(const QString& forma, const QString& valor)
{
    switch (fiscal::modeloECF().toLatin1()) {
    case '1':
        if (!fiscal::statusBematechPermite())
            return;
        glb_retornoECF = Bematech_FI_EfetuaFormaPagamento(forma, valor);
        break;
    case '3': glb_retornoECF = Elgin_EfetuaFormaPagamento(fiscal::formaImpressora(forma), valor); break;
    case '4': glb_retornoDaruma = Daruma_FI_EfetuaFormaPagamento(forma, valor); break;
    case '5': ECF_EfetuaFormaPagamento(forma, valor); break;
    case '6': EPSON_Fiscal_Pagamento(fiscal::formaImpressora(forma), centavos(valor), 2, QString(), QString()); break;
    default: break;
    }
}

void TerminarFechamentoCupom(const QString& mensagem)
{
    const char modelo = fiscal::modeloECF().toLatin1();
    if (modelo == '0')
        return;
    devices::clock::pausa(200);
    switch (modelo) {
    case '1':
        if (!fiscal::statusBematechPermite())
            return;
        glb_retornoECF = Bematech_FI_AcionaGaveta();
        glb_retornoECF = Bematech_FI_TerminaFechamentoCupom(mensagem);
        break;
    case '3': Elgin_TerminaFechamentoCupom(mensagem); break;
    case '4':
        glb_retornoDaruma = Daruma_FI_AcionaGaveta();
        glb_retornoDaruma = Daruma_FI_TerminaFechamentoCupom(mensagem);
        MensagemRetornoDaruma();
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
}

void CancelarCupomFiscal()
{
    switch (fiscal::modeloECF().toLatin1()) {
    case '1':
        glb_retornoECF = Bematech_FI_CancelaCupom();
        MensagemRetornoBematech();
        VerificaStatusBematech();
        break;
    case '3': Elgin_CancelaCupom(); break;
    case '4':
        glb_retornoDaruma = Daruma_FI_CancelaCupom();
        MensagemRetornoDaruma();
        break;
    case '5': ECF_CancelaCupom(); break;
    case '6': EPSON_Fiscal_Cancelar_Cupom(); break;
    default: break;
    }
}
