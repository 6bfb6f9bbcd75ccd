// Capture of the last Z reduction from the printer's report files into the registers 60M and 60A.

#include "core/DataModules.h"
#include "devices/Bematech.h"
#include "core/Relogio.h"
#include "devices/Elgin.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/ModeloECF.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/db/Retentativa.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

struct LinhaRelatorio {
    QString nome;
    QString valor;
};

// The ECF number of the captured rows: line 5 of the master report once read, else the workstation's
// number. It stays for the rest of the run.
QString& numeroECFCapturado()
{
    static QString numero;
    return numero;
}

QString caminhoCaptura(const QString& pasta, const QString& nome)
{
    QString p = pasta;
    if (!p.endsWith(QLatin1Char('\\')) && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('\\');
    return paths::map(p + nome);
}

// Before asking the printer for a report, an answer left from an earlier request is removed, so that
// only what the printer writes now is read.
void descartarRetorno(const QString& pasta)
{
    QFile::remove(paths::resolve(caminhoCaptura(pasta, QStringLiteral("RETORNO.TXT"))));
}

// Reads RETORNO.TXT (at most `maximo` lines, each cut into name and value) and moves it to `destino`,
// replacing the copy of an earlier capture.
std::vector<LinhaRelatorio> lerRetorno(const QString& pasta, const QString& destino, int maximo, int fimNome,
                                       int inicioValor, int tamanhoValor)
{
    QString arquivo = paths::resolve(caminhoCaptura(pasta, QStringLiteral("RETORNO.TXT")));
    bool ok = false;
    QStringList linhas = textfiles::readLines(arquivo, &ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("O arquivo %1 não foi encontrado.")
                                     .arg(pasta + QStringLiteral("RETORNO.TXT"))
                                     .toStdString());
    std::vector<LinhaRelatorio> saida;
    for (const QString& l : linhas) {
        if (int(saida.size()) >= maximo)
            break;
        saida.push_back({l.left(fimNome).trimmed().left(20), l.mid(inicioValor - 1, tamanhoValor).trimmed().left(30)});
    }
    QString alvo = QFileInfo(arquivo).dir().filePath(destino);
    QFile::remove(alvo);
    QFile::rename(arquivo, alvo);
    return saida;
}

QString valorLinha(const std::vector<LinhaRelatorio>& linhas, int numero)
{
    return numero >= 1 && numero <= int(linhas.size()) ? linhas[numero - 1].valor : QString();
}

struct ReducaoLida {
    QDate data;
    QString hora;
};

ReducaoLida dataHoraReducao(bool bematech)
{
    QString data(6, QLatin1Char(' ')), hora(6, QLatin1Char(' '));
    bematech ? Bematech_FI_DataHoraReducao(data, hora) : Elgin_DataHoraReducao(data, hora);
    ReducaoLida r;
    r.hora = hora.mid(0, 2) + QLatin1Char(':') + hora.mid(2, 2) + QLatin1Char(':') + hora.mid(4, 2);
    data += QString(6, QLatin1Char(' '));
    bematech ? Bematech_FI_DataMovimentoUltimaReducaoMFD(data) : Elgin_DataMovimentoUltimaReducaoMFD(data);
    r.data = QDate::fromString(QStringLiteral("20") + data.mid(4, 2) + data.mid(2, 2) + data.mid(0, 2),
                               QStringLiteral("yyyyMMdd"));
    return r;
}

Currency gtInicialDia(bool bematech)
{
    QString inicial(18, QLatin1Char(' ')), final_(18, QLatin1Char(' '));
    bematech ? Bematech_FI_InicioFimGTsMFD(inicial, final_) : Elgin_InicioFimGTsMFD(inicial, final_);
    return Currency::fromRaw(inicial.trimmed().toLongLong() * 100);
}

QVariant dataSql(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

void ImportarTipo60Mestre(const fiscal::Impressora& imp, const QString& pasta)
{
    const bool bematech = imp.modelo == QLatin1Char('1');
    if (!fiscal::modeloECF(imp.modelo).relatoriosTipo60)
        return;
    descartarRetorno(pasta);
    bematech ? Bematech_FI_RelatorioTipo60Mestre() : Elgin_RelatorioTipo60Mestre();
    relogio::esperar(1000);
    std::vector<LinhaRelatorio> mestre = lerRetorno(pasta, QStringLiteral("60m.txt"), 12, 29, 29, 25);
    relogio::esperar(500);
    Currency vendaBruta = fiscal::valorRelatorio(valorLinha(mestre, 11));
    Currency totalGeral = fiscal::valorRelatorio(valorLinha(mestre, 12));
    Currency gtInicial = gtInicialDia(bematech);
    relogio::esperar(500);
    ReducaoLida z = dataHoraReducao(bematech);
    numeroECFCapturado() = valorLinha(mestre, 5);
    relogio::esperar(500);
    descartarRetorno(pasta);
    bematech ? Bematech_FI_MapaResumoMFD() : Elgin_MapaResumoMFD();
    relogio::esperar(500);
    std::vector<LinhaRelatorio> mapa = lerRetorno(pasta, QStringLiteral("mapaResumoECF.txt"), 32, 34, 34, 16);
    Currency vendaLiquida = fiscal::valorRelatorio(valorLinha(mapa, 4));

    Connection& c = _dm6().ConnecDm6;
    // A reduction already captured keeps its one row.
    QVariant existe = c.scalar(QStringLiteral("select inc from `60m` where ecfnumero=:ecf and data=:data and "
                                              "numeroreducaoZ=:crz limit 1"),
                               {{QStringLiteral("ecf"), valorLinha(mestre, 5)},
                                {QStringLiteral("data"), dataSql(z.data)},
                                {QStringLiteral("crz"), valorLinha(mestre, 9)}});
    if (existe.isValid())
        return;
    c.exec(
        QStringLiteral("insert into `60m` (tipo, subtipo, data, hora, ecfnumeroserie, ecfnumero, modelodocfiscal, "
                       "contadorinicial, contadorfinal, numeroreducaoZ, contadorreinicio, vendabruta, totalgeralecf, "
                       "vendaliquida, TotalIcmsdebitado, ValorIcms, gtinicialdia, codigofilial) values (:tipo, :subtipo, "
                       ":data, :hora, :serie, :ecf, :modelo, :coi, :cof, :crz, :cro, :bruta, :gt, :liquida, 0, 0, :gti, "
                       ":filial)"),
        {{QStringLiteral("tipo"), valorLinha(mestre, 1)},
         {QStringLiteral("subtipo"), valorLinha(mestre, 2)},
         {QStringLiteral("data"), dataSql(z.data)},
         {QStringLiteral("hora"), z.hora},
         {QStringLiteral("serie"), valorLinha(mestre, 4)},
         {QStringLiteral("ecf"), valorLinha(mestre, 5)},
         {QStringLiteral("modelo"), valorLinha(mestre, 6)},
         {QStringLiteral("coi"), valorLinha(mestre, 7)},
         {QStringLiteral("cof"), valorLinha(mestre, 8)},
         {QStringLiteral("crz"), valorLinha(mestre, 9)},
         {QStringLiteral("cro"), valorLinha(mestre, 10)},
         {QStringLiteral("bruta"), vendaBruta.toSql()},
         {QStringLiteral("gt"), totalGeral.toSql()},
         {QStringLiteral("liquida"), vendaLiquida.toSql()},
         {QStringLiteral("gti"), gtInicial.toSql()},
         {QStringLiteral("filial"), imp.filial}});
}

void ImportarTipo60Analitico(const fiscal::Impressora& imp, const QString& pasta)
{
    const bool bematech = imp.modelo == QLatin1Char('1');
    if (!fiscal::modeloECF(imp.modelo).relatoriosTipo60)
        return;
    descartarRetorno(pasta);
    bematech ? Bematech_FI_RelatorioTipo60Analitico() : Elgin_RelatorioTipo60Analitico();
    relogio::esperar(500);
    std::vector<LinhaRelatorio> linhas = lerRetorno(pasta, QStringLiteral("60a.txt"), 100, 29, 29, 25);
    relogio::esperar(500);
    ReducaoLida z = dataHoraReducao(bematech);
    if (numeroECFCapturado().isEmpty())
        numeroECFCapturado() = imp.campo(QStringLiteral("numero"));
    const QString ecf = numeroECFCapturado();

    Connection& c = _dm6().ConnecDm6;
    db::repetirSeConflito(c, [&] {
        Transaction t(c);
        Currency base, icms;
        for (int i = 5; i <= int(linhas.size()); ++i) {
            Currency valor = fiscal::valorRelatorio(linhas[i - 1].valor);
            QString totalizador = linhas[i - 1].nome.left(4).remove(QLatin1Char('.')).toUpper();
            bool naoTributado = totalizador.startsWith(QLatin1Char('F')) || totalizador.startsWith(QLatin1Char('I')) ||
                                totalizador.startsWith(QLatin1Char('N')) || totalizador == QLatin1String("CANC") ||
                                totalizador == QLatin1String("DESC") || totalizador == QLatin1String("ISS");
            if (!naoTributado) {
                Currency taxa = fiscal::valorTexto(totalizador.mid(0, 2) + QLatin1Char('.') + totalizador.mid(2, 2));
                base += valor;
                icms += valor.percent(taxa);
            }
            // A totaliser already captured for this reduction is not inserted again.
            QVariant existe = c.scalar(QStringLiteral("select inc from `60a` where ecfnumero=:ecf and data=:data and "
                                                      "ecfnumeroserie=:serie and aliquotaicms=:tot limit 1"),
                                       {{QStringLiteral("ecf"), ecf},
                                        {QStringLiteral("data"), dataSql(z.data)},
                                        {QStringLiteral("serie"), valorLinha(linhas, 4)},
                                        {QStringLiteral("tot"), totalizador}});
            if (!existe.isValid())
                c.exec(QStringLiteral(
                           "insert into `60a` (tipo, subtipo, data, hora, ecfnumero, ecfnumeroserie, aliquotaicms, "
                           "acumuladototalizadorparcial, codigofilial) values (:tipo, :subtipo, :data, :hora, :ecf, "
                           ":serie, :tot, :valor, :filial)"),
                       {{QStringLiteral("tipo"), valorLinha(linhas, 1)},
                        {QStringLiteral("subtipo"), valorLinha(linhas, 2)},
                        {QStringLiteral("data"), dataSql(z.data)},
                        {QStringLiteral("hora"), z.hora},
                        {QStringLiteral("ecf"), ecf},
                        {QStringLiteral("serie"), valorLinha(linhas, 4)},
                        {QStringLiteral("tot"), totalizador},
                        {QStringLiteral("valor"), valor.toSql()},
                        {QStringLiteral("filial"), imp.filial}});
            relogio::esperar(100);
        }
        c.exec(QStringLiteral(
                   "UPDATE `60m` set totalIcmsdebitado=:base, ValorIcms=:icms WHERE ecfnumero=:ecf AND data=:data "
                   "limit 1"),
               {{QStringLiteral("base"), base.format(u"##0.00")},
                {QStringLiteral("icms"), icms.format(u"##0.00")},
                {QStringLiteral("ecf"), ecf},
                {QStringLiteral("data"), dataSql(z.data)}});
        t.commit();
    });
}
