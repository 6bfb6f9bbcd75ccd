#include "fiscal/DiaFiscal.h"

#include "core/DataModules.h"
#include "core/SqlHeads.h"
#include "devices/Bematech.h"
#include "core/Relogio.h"
#include "devices/Daruma.h"
#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "devices/Sweda.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/RetornoECF.h"
#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"

#include <QRegularExpression>

using fiscal::Impressora;
using fiscal::Retorno;

namespace {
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

Retorno AberturaDiaECF(const Impressora& imp, Currency valor)
{
    Retorno r;
    switch (imp.modelo.toLatin1()) {
    case '1': {
        QString gtInicial(18, QLatin1Char(' ')), gtFinal(18, QLatin1Char(' '));
        r.retornoECF = Bematech_FI_InicioFimGTsMFD(gtInicial, gtFinal);
        QString data(6, QLatin1Char(' ')), hora(6, QLatin1Char(' '));
        r.retornoECF = Bematech_FI_DataHoraReducao(data, hora);
        relogio::esperar(500);
        data += QString(6, QLatin1Char(' '));
        r.retornoECF = Bematech_FI_DataMovimentoUltimaReducaoMFD(data);
        QDate movimento = QDate::fromString(QStringLiteral("20") + data.mid(4, 2) + data.mid(2, 2) + data.mid(0, 2),
                                            QStringLiteral("yyyyMMdd"));
        // A printer that never made a reduction has nothing to capture.
        if (movimento.isValid()) {
            try {
                DataSet t = _dm6().ConnecDm6.select(
                    sqlTotais60M + QStringLiteral(" where gtinicialdia=:gt and data=:data group by inc "),
                    {{QStringLiteral("gt"), centavosParaTexto(gtInicial)}, {QStringLiteral("data"), movimento}});
                if (t.isEmpty()) {
                    relogio::esperar(500);
                    ImportarTipo60Mestre(imp, fiscal::pastaRelatoriosBematech());
                    relogio::esperar(1000);
                    ImportarTipo60Analitico(imp, fiscal::pastaRelatoriosBematech());
                    relogio::esperar(2000);
                }
            } catch (const std::exception& e) {
                r.aviso(QStringLiteral("Não foi possível capturar a última Redução Z.\r\r") + QString::fromStdString(e.what()));
            }
        }
        relogio::esperar(1000);
        r.retornoECF = Bematech_FI_AberturaDoDia(valor.format(u"##0.00"), QStringLiteral("Dinheiro"));
        int retorno = *r.retornoECF;
        MensagemRetornoBematech(r, retorno);
        int ack = 0, st1 = 0, st2 = 0;
        Bematech_FI_RetornoImpressora(ack, st1, st2);
        VerificaStatusBematech(r);
        r.ok = retorno == 1 && ack == 6 && st2 == 0 && (st1 & 128) == 0;
        return r;
    }
    case '3':
        r.ok = Elgin_AberturaDoDia(valor.format(u"#0.00"), imp.campo(QStringLiteral("dinheiro"))) == 1;
        return r;
    case '4':
        r.retornoDaruma = Daruma_FI_AberturaDoDia(valor.format(u"##0.00"), QStringLiteral("Dinheiro"));
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        r.ok = *r.retornoDaruma == 1;
        return r;
    case '5': r.ok = ECF_AberturaDoDia(valor.format(u"##0.00"), QStringLiteral("Dinheiro")) == 1; return r;
    case '6': r.ok = EPSON_RelatorioFiscal_Abrir_Dia() == 0; return r;
    default: return r;
    }
}

Retorno LeituraXECF(const Impressora& imp)
{
    Retorno r;
    switch (imp.modelo.toLatin1()) {
    case '1': {
        r.retornoECF = Bematech_FI_VerificaImpressoraLigada();
        if (*r.retornoECF != 1) {
            switch (*r.retornoECF) {
            case -6: r.aviso(QStringLiteral("Impressora desligada ou cabo de comunicação desconectado")); break;
            case -5: r.aviso(QStringLiteral("Erro ao abrir a porta de comunicação")); break;
            case -4:
                r.aviso(QStringLiteral("O arquivo de inicialização BemaFI32.ini não foi encontrado no diretório "
                                       "de sistema do Windows"));
                break;
            case 0: r.aviso(QStringLiteral("Erro de comunicação")); break;
            default:
                r.aviso(QStringLiteral("Erro ao verificar a impressora fiscal (retorno %1)").arg(*r.retornoECF));
                break;
            }
            return r;
        }
        if (!fiscal::statusBematechPermite(r))
            return r;
        r.retornoECF = Bematech_FI_LeituraX();
        MensagemRetornoBematech(r, *r.retornoECF);
        VerificaStatusBematech(r);
        break;
    }
    case '3': Elgin_LeituraX(); break;
    case '4':
        r.retornoDaruma = Daruma_FI_LeituraX();
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        break;
    case '5': ECF_LeituraX(); break;
    case '6': r.retornoECF = EPSON_RelatorioFiscal_LeituraX(); break;
    default: break;
    }
    return r;
}

namespace {
// PAF mode: the day's unfinished pre-sales are printed and cancelled so that each one shows on the
// printer before the reduction.
void cancelarPreVendasPAF(const Impressora& imp, const fiscal::ReducaoZ& z, Retorno& r)
{
    const QString banco = z.bancoPreVendas.trimmed();
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!banco.isEmpty() && !nomeValido.match(banco).hasMatch()) {
        r.aviso(QStringLiteral("Nome do banco de pré-vendas inválido: ") + banco);
        return;
    }
    const QString tabela = banco.isEmpty() ? QStringLiteral("contprevendas") : QStringLiteral("`%1`.contprevendas").arg(banco);
    DataSet preVendas = _dm7().ConnecDm7.select(
        QStringLiteral("select numero from %1 where data=current_date and codigofilial=:filial and finalizada=:n "
                       "group by codigofilial,numero").arg(tabela),
        {{QStringLiteral("filial"), z.filial}, {QStringLiteral("n"), QStringLiteral("N")}});
    for (int i = 0; i < preVendas.recordCount(); ++i) {
        const QString numero = preVendas.field(i, QStringLiteral("numero")).asString();
        DataSet itens = _dm6().ConnecDm6.select(
            QStringLiteral("select codigo, produto, quantidade, preco, tributacao, icms, tipo from vendas "
                           "where documento=:doc order by nrcontrole"),
            {{QStringLiteral("doc"), numero}});
        // The coupon is opened before its first item, as the checkout does.
        r.juntar(AbrirCupomFiscal(imp));
        for (int k = 0; k < itens.recordCount(); ++k) {
            r.juntar(VenderItemFiscal(imp, itens.field(k, QStringLiteral("codigo")).asString(),
                                      itens.field(k, QStringLiteral("produto")).asString(),
                                      itens.field(k, QStringLiteral("quantidade")).asCurrency().rounded(3),
                                      itens.field(k, QStringLiteral("preco")).asCurrency().rounded(2), QStringLiteral("UN"),
                                      Currency(), itens.field(k, QStringLiteral("tributacao")).asString(),
                                      int(itens.field(k, QStringLiteral("icms")).asInteger()),
                                      itens.field(k, QStringLiteral("tipo")).asString() == QLatin1String("0 - Produto")
                                          ? QStringLiteral("ICMS")
                                          : QStringLiteral("ISS")));
            relogio::esperar(50);
        }
        r.juntar(IniciarFechamentoCupom(imp, QStringLiteral("$"), QStringLiteral("D"), Currency()));
        relogio::esperar(50);
        r.juntar(TerminarFechamentoCupom(imp, QStringLiteral("ID_PAF?") + imp.campo(QStringLiteral("mensagem"))));
        relogio::esperar(100);
        r.juntar(CancelarCupomFiscal(imp));
        relogio::esperar(100);
        _dm7().ConnecDm7.exec(QStringLiteral("update %1 set finalizada=:s, cancelada=:s, datafinalizacao=current_date "
                                             "where numero=:numero and codigofilial=:filial").arg(tabela),
                              {{QStringLiteral("s"), QStringLiteral("S")},
                               {QStringLiteral("numero"), numero},
                               {QStringLiteral("filial"), z.filial}});
    }
}
} // namespace

Retorno ReducaoZECF(const Impressora& imp, const fiscal::ReducaoZ& z)
{
    Retorno r;
    if (imp.paf) {
        try {
            cancelarPreVendasPAF(imp, z, r);
        } catch (const std::exception& e) {
            r.aviso(QStringLiteral("Erro ao cancelar as pré-vendas do dia.\r\r") + QString::fromStdString(e.what()));
        }
    }
    switch (imp.modelo.toLatin1()) {
    case '1':
        r.retornoECF = Bematech_FI_ReducaoZ(QString(), QString());
        MensagemRetornoBematech(r, *r.retornoECF);
        VerificaStatusBematech(r);
        break;
    case '4':
        r.retornoDaruma = Daruma_FI_ReducaoZ(QString(), QString());
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        break;
    case '5':
        ECF_ReducaoZ(z.data.toString(QStringLiteral("dd/MM/yyyy")),
                     relogio::agora().time().toString(QStringLiteral("hh:mm:ss")));
        break;
    case '3': Elgin_ReducaoZ(QString(), QString()); break;
    case '6': EPSON_RelatorioFiscal_RZEx(2); break;
    default: break;
    }
    return r;
}

Retorno NumeroCupomECF(const Impressora& imp)
{
    Retorno r;
    QString buffer(6, QLatin1Char(' '));
    switch (imp.modelo.toLatin1()) {
    case '1': r.retornoECF = Bematech_FI_NumeroCupom(buffer); r.texto = buffer; break;
    case '3': r.retornoECF = Elgin_NumeroCupom(buffer); r.texto = buffer; break;
    case '4': r.retornoECF = Daruma_FI_NumeroCupom(buffer); r.texto = buffer; break;
    case '6': {
        QString contadores(100, QLatin1Char(' '));
        r.retornoECF = EPSON_Obter_Contadores(contadores);
        r.texto = contadores.left(6);
        break;
    }
    default: break;
    }
    return r;
}

Retorno CancelamentosECF(const Impressora& imp)
{
    Retorno r;
    QString buffer(14, QLatin1Char(' '));
    switch (imp.modelo.toLatin1()) {
    case '1': r.retornoECF = Bematech_FI_Cancelamentos(buffer); break;
    case '3': r.retornoECF = Elgin_Cancelamentos(buffer); break;
    default: return r;
    }
    // A buffer the printer left blank gives no total rather than a conversion failure.
    bool ok = false;
    qint64 centavos = buffer.trimmed().toLongLong(&ok);
    if (ok)
        r.valor = Currency::fromRaw(centavos * 100);
    return r;
}

Retorno NumeroReducoesECF(const Impressora& imp)
{
    Retorno r;
    QString buffer(4, QLatin1Char(' '));
    switch (imp.modelo.toLatin1()) {
    case '1': r.retornoECF = Bematech_FI_NumeroReducoes(buffer); r.texto = buffer; break;
    case '3': r.retornoECF = Elgin_NumeroReducoes(buffer); r.texto = buffer.trimmed(); break;
    default: break;
    }
    return r;
}

Retorno DownloadMFDECF(const Impressora& imp, const QString& arquivo, const QString& tipo, const QString& inicio,
                       const QString& fim)
{
    Retorno r;
    auto ddmmyy = [](const QString& d) {
        QDate data = QDate::fromString(d.trimmed(), QStringLiteral("dd/MM/yyyy"));
        return data.isValid() ? data.toString(QStringLiteral("ddMMyy")) : d;
    };
    switch (imp.modelo.toLatin1()) {
    case '1':
        if (tipo == QLatin1String("0")) {
            r.retornoECF = Bematech_FI_DownloadMFD(arquivo, QStringLiteral("0"), QString(), QString(), QString());
        } else if (tipo == QLatin1String("1")) {
            r.retornoECF = Bematech_FI_DownloadMFD(arquivo, QStringLiteral("1"), ddmmyy(inicio), ddmmyy(fim), QString());
            r.aviso(QStringLiteral("Arquivo bematech salvo em ") + QLatin1Char('\'') + arquivo + QLatin1Char('\''),
                    QLatin1Char('I'));
        } else if (tipo == QLatin1String("2")) {
            r.retornoECF = Bematech_FI_DownloadMFD(arquivo, QStringLiteral("2"), inicio, fim, QString());
            r.aviso(QStringLiteral("Arquivo bematech salvo em ") + QLatin1Char('\'') + arquivo + QLatin1Char('\''),
                    QLatin1Char('I'));
        }
        break;
    case '4':
        r.retornoDaruma = Daruma_FIMFD_DownloadDaMFD(inicio, fim);
        r.aviso(QStringLiteral("Arquivo daruma salvo em Retorno.txt"), QLatin1Char('I'));
        break;
    case '5':
        ECF_DownloadMFD(arquivo, tipo, inicio, fim, QString());
        r.aviso(QStringLiteral("Arquivo sweda salvo em ") + QLatin1Char('\'') + arquivo + QLatin1Char('\''),
                QLatin1Char('I'));
        break;
    default: break;
    }
    return r;
}
