#include "fiscal/DiaFiscal.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/SqlHeads.h"
#include "devices/Bematech.h"
#include "devices/Clock.h"
#include "devices/Daruma.h"
#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "devices/Sweda.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/FiscalGlobals.h"
#include "fiscal/RetornoECF.h"
#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"
#include "platform/ui/T_frmMensagens.h"

#include <QRegularExpression>

namespace {
void mensagemDia(const QString& texto, QChar tipo = QLatin1Char('E'))
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

QString centavosParaTexto(const QString& buffer)
{
    return Currency::fromRaw(buffer.trimmed().toLongLong() * 100).format(u"#0.00");
}
} // namespace

namespace fiscal {

namespace {
// The key "Path" of section "Sistema" of a printer library's INI file, ending in "\"; "C:\" when the
// file does not name one.
QString pastaDoIni(const QString& ini)
{
    QString pasta = ini::read(paths::resolve(QStringLiteral("C:\\vorudavara\\tolv.net\\") + ini),
                              QStringLiteral("Sistema"), QStringLiteral("Path"));
    if (pasta.trimmed().isEmpty())
        pasta = QStringLiteral("C:\\");
    if (!pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('\\');
    return pasta;
}
} // namespace

QString pastaRelatoriosBematech()
{
    return pastaDoIni(QStringLiteral("bemafi32.ini"));
}

QString pastaRelatoriosElgin()
{
    return pastaDoIni(QStringLiteral("elgin.ini"));
}

Currency valorRelatorio(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return valorTexto(t);
}

} // namespace fiscal

bool AberturaDiaECF(Currency valor)
{
    switch (fiscal::modeloECF().toLatin1()) {
    case '1': {
        QString gtInicial(18, QLatin1Char(' ')), gtFinal(18, QLatin1Char(' '));
        glb_retornoECF = Bematech_FI_InicioFimGTsMFD(gtInicial, gtFinal);
        QString data(6, QLatin1Char(' ')), hora(6, QLatin1Char(' '));
        glb_retornoECF = Bematech_FI_DataHoraReducao(data, hora);
        devices::clock::pausa(500);
        data += QString(6, QLatin1Char(' '));
        glb_retornoECF = Bematech_FI_DataMovimentoUltimaReducaoMFD(data);
        QDate movimento = QDate::fromString(QStringLiteral("20") + data.mid(4, 2) + data.mid(2, 2) + data.mid(0, 2),
                                            QStringLiteral("yyyyMMdd"));
        // A printer that never made a reduction has nothing to capture.
        if (movimento.isValid()) {
            try {
                DataSet r = _dm6().ConnecDm6.select(
                    sqlTotais60M + QStringLiteral(" where gtinicialdia=:gt and data=:data group by inc "),
                    {{QStringLiteral("gt"), centavosParaTexto(gtInicial)}, {QStringLiteral("data"), movimento}});
                if (r.isEmpty()) {
                    devices::clock::pausa(500);
                    ImportarTipo60Mestre(QStringLiteral("1"), fiscal::pastaRelatoriosBematech());
                    devices::clock::pausa(1000);
                    ImportarTipo60Analitico(QStringLiteral("1"), fiscal::pastaRelatoriosBematech());
                    devices::clock::pausa(2000);
                }
            } catch (const std::exception& e) {
                mensagemDia(QStringLiteral("Não foi possível capturar a última Redução Z.\r\r") +
                            QString::fromStdString(e.what()));
            }
        }
        devices::clock::pausa(1000);
        glb_retornoECF = Bematech_FI_AberturaDoDia(valor.format(u"##0.00"), QStringLiteral("Dinheiro"));
        int retorno = glb_retornoECF;
        MensagemRetornoBematech();
        int ack = 0, st1 = 0, st2 = 0;
        Bematech_FI_RetornoImpressora(ack, st1, st2);
        VerificaStatusBematech();
        return retorno == 1 && ack == 6 && st2 == 0 && (st1 & 128) == 0;
    }
    case '3': return Elgin_AberturaDoDia(valor.format(u"#0.00"), fiscal::ecfCampo(QStringLiteral("dinheiro"))) == 1;
    case '4':
        glb_retornoDaruma = Daruma_FI_AberturaDoDia(valor.format(u"##0.00"), QStringLiteral("Dinheiro"));
        MensagemRetornoDaruma();
        return glb_retornoDaruma == 1;
    case '5': return ECF_AberturaDoDia(valor.format(u"##0.00"), QStringLiteral("Dinheiro")) == 1;
    case '6': return EPSON_RelatorioFiscal_Abrir_Dia() == 0;
    default: return true;
    }
}

void LeituraXECF()
{
    switch (fiscal::modeloECF().toLatin1()) {
    case '1': {
        glb_retornoECF = Bematech_FI_VerificaImpressoraLigada();
        if (glb_retornoECF != 1) {
            switch (glb_retornoECF) {
            case -6: mensagemDia(QStringLiteral("Impressora desligada ou cabo de comunicação desconectado")); break;
            case -5: mensagemDia(QStringLiteral("Erro ao abrir a porta de comunicação")); break;
            case -4:
                mensagemDia(QStringLiteral("O arquivo de inicialização BemaFI32.ini não foi encontrado no diretório "
                                           "de sistema do Windows"));
                break;
            case 0: mensagemDia(QStringLiteral("Erro de comunicação")); break;
            default:
                mensagemDia(QStringLiteral("Erro ao verificar a impressora fiscal (retorno %1)").arg(glb_retornoECF));
                break;
            }
            return;
        }
        if (!fiscal::statusBematechPermite())
            return;
        glb_retornoECF = Bematech_FI_LeituraX();
        MensagemRetornoBematech();
        VerificaStatusBematech();
        break;
    }
    case '3': Elgin_LeituraX(); break;
    case '4':
        glb_retornoDaruma = Daruma_FI_LeituraX();
        MensagemRetornoDaruma();
        break;
    case '5': ECF_LeituraX(); break;
    case '6': glb_retornoECF = EPSON_RelatorioFiscal_LeituraX(); break;
    default: break;
    }
}

namespace {
// PAF mode: the day's unfinished pre-sales are printed and cancelled so that each one shows on the
// printer before the reduction.
void cancelarPreVendasPAF()
{
    QString banco;
    DataSet& cf = _dm().ClientDataSetCf;
    if (!cf.isEmpty() && cf.hasField(QStringLiteral("bdorigemprevenda")))
        banco = cf.field(0, QStringLiteral("bdorigemprevenda")).asString().trimmed();
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!banco.isEmpty() && !nomeValido.match(banco).hasMatch()) {
        mensagemDia(QStringLiteral("Nome do banco de pré-vendas inválido: ") + banco);
        return;
    }
    const QString tabela = banco.isEmpty() ? QStringLiteral("contprevendas") : QStringLiteral("`%1`.contprevendas").arg(banco);
    DataSet preVendas = _dm7().ConnecDm7.select(
        QStringLiteral("select numero from %1 where data=current_date and codigofilial=:filial and finalizada=:n "
                       "group by codigofilial,numero").arg(tabela),
        {{QStringLiteral("filial"), glb_filial}, {QStringLiteral("n"), QStringLiteral("N")}});
    for (int i = 0; i < preVendas.recordCount(); ++i) {
        const QString numero = preVendas.field(i, QStringLiteral("numero")).asString();
        DataSet itens = _dm6().ConnecDm6.select(
            QStringLiteral("select codigo, produto, quantidade, preco, tributacao, icms, tipo from vendas "
                           "where documento=:doc order by nrcontrole"),
            {{QStringLiteral("doc"), numero}});
        // The coupon is opened before its first item, as the checkout does.
        AbrirCupomFiscal();
        for (int k = 0; k < itens.recordCount(); ++k) {
            VenderItemFiscal(itens.field(k, QStringLiteral("codigo")).asString(),
                             itens.field(k, QStringLiteral("produto")).asString(),
                             itens.field(k, QStringLiteral("quantidade")).asCurrency().format(u"##0.000"),
                             itens.field(k, QStringLiteral("preco")).asCurrency().format(u"##0.00"), QStringLiteral("UN"),
                             QStringLiteral("0"), itens.field(k, QStringLiteral("tributacao")).asString(),
                             int(itens.field(k, QStringLiteral("icms")).asInteger()),
                             itens.field(k, QStringLiteral("tipo")).asString() == QLatin1String("0 - Produto")
                                 ? QStringLiteral("ICMS")
                                 : QStringLiteral("ISS"));
            devices::clock::pausa(50);
        }
        IniciarFechamentoCupom(QStringLiteral("$"), QStringLiteral("D"), QStringLiteral("0.00"));
        devices::clock::pausa(50);
        TerminarFechamentoCupom(QStringLiteral("ID_PAF?") + fiscal::ecfCampo(QStringLiteral("mensagem")));
        devices::clock::pausa(100);
        CancelarCupomFiscal();
        devices::clock::pausa(100);
        _dm7().ConnecDm7.exec(QStringLiteral("update %1 set finalizada=:s, cancelada=:s, datafinalizacao=current_date "
                                             "where numero=:numero and codigofilial=:filial").arg(tabela),
                              {{QStringLiteral("s"), QStringLiteral("S")},
                               {QStringLiteral("numero"), numero},
                               {QStringLiteral("filial"), glb_filial}});
    }
}
} // namespace

void ReducaoZECF()
{
    if (glb_PAF) {
        try {
            cancelarPreVendasPAF();
        } catch (const std::exception& e) {
            mensagemDia(QStringLiteral("Erro ao cancelar as pré-vendas do dia.\r\r") + QString::fromStdString(e.what()));
        }
    }
    switch (fiscal::modeloECF().toLatin1()) {
    case '1':
        glb_retornoECF = Bematech_FI_ReducaoZ(QString(), QString());
        MensagemRetornoBematech();
        VerificaStatusBematech();
        break;
    case '4':
        glb_retornoDaruma = Daruma_FI_ReducaoZ(QString(), QString());
        MensagemRetornoDaruma();
        break;
    case '5':
        ECF_ReducaoZ(glb_data.toString(QStringLiteral("dd/MM/yyyy")),
                     devices::clock::agora().time().toString(QStringLiteral("hh:mm:ss")));
        break;
    case '3': Elgin_ReducaoZ(QString(), QString()); break;
    case '6': EPSON_RelatorioFiscal_RZEx(2); break;
    default: break;
    }
}

QString NumeroCupomECF()
{
    QString buffer(6, QLatin1Char(' '));
    switch (fiscal::modeloECF().toLatin1()) {
    case '1': glb_retornoECF = Bematech_FI_NumeroCupom(buffer); return buffer;
    case '3': glb_retornoECF = Elgin_NumeroCupom(buffer); return buffer;
    case '4': glb_retornoECF = Daruma_FI_NumeroCupom(buffer); return buffer;
    case '6': {
        QString contadores(100, QLatin1Char(' '));
        glb_retornoECF = EPSON_Obter_Contadores(contadores);
        return contadores.left(6);
    }
    default: return {};
    }
}

QString CancelamentosECF()
{
    QString buffer(14, QLatin1Char(' '));
    switch (fiscal::modeloECF().toLatin1()) {
    case '1': glb_retornoECF = Bematech_FI_Cancelamentos(buffer); break;
    case '3': glb_retornoECF = Elgin_Cancelamentos(buffer); break;
    default: return {};
    }
    // A buffer the printer left blank gives no total rather than a conversion failure.
    bool ok = false;
    qint64 centavos = buffer.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    return Currency::fromRaw(centavos * 100).format(u"##0.000");
}

QString NumeroReducoesECF()
{
    QString buffer(4, QLatin1Char(' '));
    switch (fiscal::modeloECF().toLatin1()) {
    case '1': glb_retornoECF = Bematech_FI_NumeroReducoes(buffer); return buffer;
    case '3': glb_retornoECF = Elgin_NumeroReducoes(buffer); return buffer.trimmed();
    default: return {};
    }
}

void DownloadMFDECF(const QString& arquivo, const QString& tipo, const QString& inicio, const QString& fim)
{
    auto ddmmyy = [](const QString& d) {
        QDate data = QDate::fromString(d.trimmed(), QStringLiteral("dd/MM/yyyy"));
        return data.isValid() ? data.toString(QStringLiteral("ddMMyy")) : d;
    };
    switch (fiscal::modeloECF().toLatin1()) {
    case '1':
        if (tipo == QLatin1String("0")) {
            glb_retornoECF = Bematech_FI_DownloadMFD(arquivo, QStringLiteral("0"), QString(), QString(), QString());
        } else if (tipo == QLatin1String("1")) {
            glb_retornoECF = Bematech_FI_DownloadMFD(arquivo, QStringLiteral("1"), ddmmyy(inicio), ddmmyy(fim), QString());
            mensagemDia(QStringLiteral("Arquivo bematech salvo em ") + QLatin1Char('\'') + arquivo + QLatin1Char('\''),
                        QLatin1Char('I'));
        } else if (tipo == QLatin1String("2")) {
            glb_retornoECF = Bematech_FI_DownloadMFD(arquivo, QStringLiteral("2"), inicio, fim, QString());
            mensagemDia(QStringLiteral("Arquivo bematech salvo em ") + QLatin1Char('\'') + arquivo + QLatin1Char('\''),
                        QLatin1Char('I'));
        }
        break;
    case '4':
        glb_retornoDaruma = Daruma_FIMFD_DownloadDaMFD(inicio, fim);
        mensagemDia(QStringLiteral("Arquivo daruma salvo em Retorno.txt"), QLatin1Char('I'));
        break;
    case '5':
        ECF_DownloadMFD(arquivo, tipo, inicio, fim, QString());
        mensagemDia(QStringLiteral("Arquivo sweda salvo em ") + QLatin1Char('\'') + arquivo + QLatin1Char('\''),
                    QLatin1Char('I'));
        break;
    default: break;
    }
}
