// Capture of the last Z reduction from the printer's report files into the registers 60M and 60A.

#include "fiscal/Captura60.h"

#include "core/DataModules.h"
#include "core/Helpers.h"
#include "devices/Bematech.h"
#include "core/Relogio.h"
#include "devices/Elgin.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/ModeloECF.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/db/Reivindicacao.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

// Asks the printer for its reports, cuts their fixed columns into name and value pairs and stores
// the result in the tables 60m and 60a. ImportarTipo60Mestre writes the reduction's row;
// ImportarTipo60Analitico writes one row per totaliser and then fills the tax totals of that row.
// The master import therefore has to run first, and it also leaves the ECF number that the second
// one uses. All reports arrive as the same RETORNO.TXT, so each is cleared, requested, waited for,
// read and renamed before the next. Repeating a capture adds no second copy of a row.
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

// The separator is added only when the folder does not end in one, so "C:\" and "C:\ECF" both
// work. The Windows path is then mapped to the real folder.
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
    // The old file was removed before the request, so a file that cannot be read here means the
    // printer has not delivered its report in the time waited. The exception ends the import
    // before anything is stored.
    if (!ok)
        throw std::runtime_error(QStringLiteral("O arquivo %1 não foi encontrado.")
                                     .arg(pasta + QStringLiteral("RETORNO.TXT"))
                                     .toStdString());
    std::vector<LinhaRelatorio> saida;
    for (const QString& l : linhas) {
        if (int(saida.size()) >= maximo)
            break;
        // Columns are given counting from 1 while mid() counts from 0, hence the minus one. With
        // 29, 29 and 25, the name is columns 1 to 29 and the value columns 29 to 53; both are
        // trimmed, then limited to 20 and 30 characters.
        saida.push_back({l.left(fimNome).trimmed().left(20), l.mid(inicioValor - 1, tamanhoValor).trimmed().left(30)});
    }
    QString alvo = QFileInfo(arquivo).dir().filePath(destino);
    // QFile::rename does not replace an existing file, so the copy of an earlier capture has to go
    // first.
    QFile::remove(alvo);
    QFile::rename(arquivo, alvo);
    return saida;
}

// Lines are numbered from 1, as in the report. A line missing from a short report gives an empty
// value instead of an access outside the vector.
QString valorLinha(const std::vector<LinhaRelatorio>& linhas, int numero)
{
    return numero >= 1 && numero <= int(linhas.size()) ? linhas[numero - 1].valor : QString();
}

struct ReducaoLida {
    QDate data;
    QString hora;
};

// Joins two answers: the time is that of the reduction, but the date is that of the movement it
// closed, which can be an earlier day when the reduction is made after midnight.
ReducaoLida dataHoraReducao(bool bematech)
{
    QString data(6, QLatin1Char(' ')), hora(6, QLatin1Char(' '));
    bematech ? Bematech_FI_DataHoraReducao(data, hora) : Elgin_DataHoraReducao(data, hora);
    ReducaoLida r;
    r.hora = hora.mid(0, 2) + QLatin1Char(':') + hora.mid(2, 2) + QLatin1Char(':') + hora.mid(4, 2);
    // The date of the first answer is not used: the buffer is handed on to the movement date call,
    // and its first six characters are read afterwards.
    data += QString(6, QLatin1Char(' '));
    bematech ? Bematech_FI_DataMovimentoUltimaReducaoMFD(data) : Elgin_DataMovimentoUltimaReducaoMFD(data);
    // The answer is day, month and two-digit year, so 020326 becomes 20260302. The century is
    // fixed at 20, and text that is no date gives an invalid QDate, which dataSql stores as NULL.
    r.data = QDate::fromString(QStringLiteral("20") + data.mid(4, 2) + data.mid(2, 2) + data.mid(0, 2),
                               QStringLiteral("yyyyMMdd"));
    return r;
}

Currency gtInicialDia(bool bematech)
{
    QString inicial(18, QLatin1Char(' ')), final_(18, QLatin1Char(' '));
    bematech ? Bematech_FI_InicioFimGTsMFD(inicial, final_) : Elgin_InicioFimGTsMFD(inicial, final_);
    // The printer answers in cents and a raw Currency counts ten-thousandths, hence the factor:
    // 123456 becomes 12345600, which is 1234.56. Text that is not a number counts as zero.
    return Currency::fromRaw(inicial.trimmed().toLongLong() * 100);
}

QVariant dataSql(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// The claim of a printer's reductions: its captures are written one at a time.
void reivindicarReducoes(Connection& c, const QString& serie)
{
    // The key holds the serial number, so captures of different printers do not wait for each
    // other. Both 60M and 60A writers use the same key and so exclude each other as well.
    db::reivindicar(c, QStringLiteral("60m.") + serie,
                    QStringLiteral("A redução Z desta impressora fiscal está sendo gravada em outro terminal. "
                                   "Tente novamente !"));
}

// The printer's reduction counter, as the master report writes it (four digits).
QString contadorReducoes(const fiscal::Impressora& imp)
{
    // An empty counter is returned as it is, so that padding cannot turn it into something that
    // looks like a real number. Otherwise 57 becomes 0057, the form under which the 60M row was
    // stored and is looked up.
    const QString crz = NumeroReducoesECF(imp).texto.trimmed();
    return crz.isEmpty() ? crz : CompletaZeros(crz, 4);
}

} // namespace

namespace fiscal {

// Returns true only when a row was inserted, and false when this printer's reduction was already
// there.
bool gravarReducao60M(Connection& c, const Reducao60M& r)
{
    bool gravou = false;
    db::emTransacao(c, [&] {
        gravou = false;
        // The claim comes before the lookup. Otherwise two terminals could both find no row and
        // both insert one.
        reivindicarReducoes(c, r.serie);
        // A reduction already captured keeps its one row.
        const QVariant existe = c.scalar(
            QStringLiteral("select inc from `60m` where ECFnumeroserie=:serie and ECFnumero=:ecf and "
                           "numeroreducaoZ=:crz limit 1"),
            {{QStringLiteral("serie"), r.serie}, {QStringLiteral("ecf"), r.ecf}, {QStringLiteral("crz"), r.crz}});
        if (existe.isValid())
            return;
        // The two ICMS columns start at zero; gravarReducao60A fills them once the totalisers are
        // known.
        c.exec(QStringLiteral(
                   "insert into `60m` (tipo, subtipo, data, hora, ecfnumeroserie, ecfnumero, modelodocfiscal, "
                   "contadorinicial, contadorfinal, numeroreducaoZ, contadorreinicio, vendabruta, totalgeralecf, "
                   "vendaliquida, TotalIcmsdebitado, ValorIcms, gtinicialdia, codigofilial) values (:tipo, :subtipo, "
                   ":data, :hora, :serie, :ecf, :modelo, :coi, :cof, :crz, :cro, :bruta, :gt, :liquida, 0, 0, :gti, "
                   ":filial)"),
               {{QStringLiteral("tipo"), r.tipo},
                {QStringLiteral("subtipo"), r.subtipo},
                {QStringLiteral("data"), dataSql(r.data)},
                {QStringLiteral("hora"), r.hora},
                {QStringLiteral("serie"), r.serie},
                {QStringLiteral("ecf"), r.ecf},
                {QStringLiteral("modelo"), r.modeloDocumento},
                {QStringLiteral("coi"), r.cooInicial},
                {QStringLiteral("cof"), r.cooFinal},
                {QStringLiteral("crz"), r.crz},
                {QStringLiteral("cro"), r.cro},
                {QStringLiteral("bruta"), r.vendaBruta.toSql()},
                {QStringLiteral("gt"), r.totalGeral.toSql()},
                {QStringLiteral("liquida"), r.vendaLiquida.toSql()},
                {QStringLiteral("gti"), r.gtInicial.toSql()},
                {QStringLiteral("filial"), r.filial}});
        gravou = true;
    });
    return gravou;
}

// Sums the taxed sales and their ICMS. A code is read as a rate with two decimals: 100.00 under
// 1800 adds 100.00 to the base and, at 18.00%, 18.00 to the tax.
ICMSDaReducao icmsDosTotalizadores(const std::vector<Totalizador60A>& totalizadores)
{
    ICMSDaReducao t;
    for (const Totalizador60A& z : totalizadores) {
        const QString& codigo = z.codigo;
        const bool naoTributado = codigo.startsWith(QLatin1Char('F')) || codigo.startsWith(QLatin1Char('I')) ||
                                  codigo.startsWith(QLatin1Char('N')) || codigo == QLatin1String("CANC") ||
                                  codigo == QLatin1String("DESC") || codigo == QLatin1String("ISS");
        if (naoTributado)
            continue;
        const Currency taxa = valorTexto(codigo.mid(0, 2) + QLatin1Char('.') + codigo.mid(2, 2));
        t.base += z.valor;
        t.icms += z.valor.percent(taxa);
    }
    return t;
}

void gravarReducao60A(Connection& c, const Reducao60A& r)
{
    // Computed from the full list, not from the rows inserted below, so a repeated capture that
    // inserts nothing still writes the complete totals.
    const ICMSDaReducao total = icmsDosTotalizadores(r.totalizadores);
    // The totaliser rows and the totals in 60m are written in one transaction, so neither is
    // stored without the other.
    db::emTransacao(c, [&] {
        reivindicarReducoes(c, r.serie);
        for (const Totalizador60A& z : r.totalizadores) {
            // A totaliser already captured for this reduction is not inserted again.
            const QVariant existe =
                c.scalar(QStringLiteral("select inc from `60a` where ECFnumeroserie=:serie and ecfnumero=:ecf and "
                                        "numeroreducaoZ=:crz and aliquotaICMS=:tot limit 1"),
                         {{QStringLiteral("serie"), r.serie},
                          {QStringLiteral("ecf"), r.ecf},
                          {QStringLiteral("crz"), r.crz},
                          {QStringLiteral("tot"), z.codigo}});
            if (!existe.isValid())
                c.exec(QStringLiteral(
                           "insert into `60a` (tipo, subtipo, data, hora, ecfnumero, ecfnumeroserie, numeroreducaoZ, "
                           "aliquotaicms, acumuladototalizadorparcial, codigofilial) values (:tipo, :subtipo, :data, "
                           ":hora, :ecf, :serie, :crz, :tot, :valor, :filial)"),
                       {{QStringLiteral("tipo"), r.tipo},
                        {QStringLiteral("subtipo"), r.subtipo},
                        {QStringLiteral("data"), dataSql(r.data)},
                        {QStringLiteral("hora"), r.hora},
                        {QStringLiteral("ecf"), r.ecf},
                        {QStringLiteral("serie"), r.serie},
                        {QStringLiteral("crz"), r.crz},
                        {QStringLiteral("tot"), z.codigo},
                        {QStringLiteral("valor"), z.valor.toSql()},
                        {QStringLiteral("filial"), r.filial}});
        }
        // The reduction's own row: another printer answering the same register number keeps its totals.
        c.exec(QStringLiteral("UPDATE `60m` set totalIcmsdebitado=:base, ValorIcms=:icms WHERE ECFnumeroserie=:serie "
                              "AND ECFnumero=:ecf AND numeroreducaoZ=:crz"),
               {{QStringLiteral("base"), total.base.format(u"##0.00")},
                {QStringLiteral("icms"), total.icms.format(u"##0.00")},
                {QStringLiteral("serie"), r.serie},
                {QStringLiteral("ecf"), r.ecf},
                {QStringLiteral("crz"), r.crz}});
    });
}

} // namespace fiscal

void ImportarTipo60Mestre(const fiscal::Impressora& imp, const QString& pasta)
{
    // Model 1 is driven through the Bematech calls; any other model that offers the type-60
    // reports goes through the Elgin ones. A model without these reports returns below with
    // nothing stored and no message.
    const bool bematech = imp.modelo == QLatin1Char('1');
    if (!fiscal::modeloECF(imp.modelo).relatoriosTipo60)
        return;
    descartarRetorno(pasta);
    bematech ? Bematech_FI_RelatorioTipo60Mestre() : Elgin_RelatorioTipo60Mestre();
    relogio::esperar(1000);
    std::vector<LinhaRelatorio> mestre = lerRetorno(pasta, QStringLiteral("60m.txt"), 12, 29, 29, 25);
    relogio::esperar(500);
    fiscal::Reducao60M r;
    r.tipo = valorLinha(mestre, 1);
    r.subtipo = valorLinha(mestre, 2);
    r.serie = valorLinha(mestre, 4);
    r.ecf = valorLinha(mestre, 5);
    r.modeloDocumento = valorLinha(mestre, 6);
    r.cooInicial = valorLinha(mestre, 7);
    r.cooFinal = valorLinha(mestre, 8);
    r.crz = valorLinha(mestre, 9);
    r.cro = valorLinha(mestre, 10);
    r.vendaBruta = fiscal::valorRelatorio(valorLinha(mestre, 11));
    r.totalGeral = fiscal::valorRelatorio(valorLinha(mestre, 12));
    r.gtInicial = gtInicialDia(bematech);
    r.filial = imp.filial;
    relogio::esperar(500);
    const ReducaoLida z = dataHoraReducao(bematech);
    r.data = z.data;
    r.hora = z.hora;
    // Kept for ImportarTipo60Analitico, whose rows and whose update of 60m must carry the same ECF
    // number as this row.
    numeroECFCapturado() = r.ecf;
    relogio::esperar(500);
    descartarRetorno(pasta);
    bematech ? Bematech_FI_MapaResumoMFD() : Elgin_MapaResumoMFD();
    relogio::esperar(500);
    std::vector<LinhaRelatorio> mapa = lerRetorno(pasta, QStringLiteral("mapaResumoECF.txt"), 32, 34, 34, 16);
    // Net sales are the one field that comes from the summary map, which is why the row can only
    // be written after this second report.
    r.vendaLiquida = fiscal::valorRelatorio(valorLinha(mapa, 4));
    // The result is not looked at: a reduction that was captured before is left as it is and the
    // import ends normally.
    fiscal::gravarReducao60M(_dm6().ConnecDm6, r);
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
    const ReducaoLida z = dataHoraReducao(bematech);
    // Used when no master import has set the number in this run. The workstation's number must
    // then equal the one stored in 60m, or the update of the tax totals finds no row.
    if (numeroECFCapturado().isEmpty())
        numeroECFCapturado() = imp.campo(QStringLiteral("numero"));
    fiscal::Reducao60A r;
    r.tipo = valorLinha(linhas, 1);
    r.subtipo = valorLinha(linhas, 2);
    r.data = z.data;
    r.hora = z.hora;
    r.serie = valorLinha(linhas, 4);
    r.ecf = numeroECFCapturado();
    // The report names no reduction: it is the printer's last, the one its counter stands at.
    r.crz = contadorReducoes(imp);
    r.filial = imp.filial;
    for (int i = 5; i <= int(linhas.size()); ++i) {
        r.totalizadores.push_back({linhas[i - 1].nome.left(4).remove(QLatin1Char('.')).toUpper(),
                                   fiscal::valorRelatorio(linhas[i - 1].valor)});
        relogio::esperar(100);
    }
    fiscal::gravarReducao60A(_dm6().ConnecDm6, r);
}
