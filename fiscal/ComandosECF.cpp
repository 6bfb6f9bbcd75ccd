/*
 * Turns amounts, prices, dates and rate tables into the texts the printer libraries exchange, so
 * that the families share one conversion. The two readers take library calls as function pointers,
 * lend them blank-filled buffers and treat any return code but 1 as no answer, leaving the
 * caller's result untouched. Currency counts ten-thousandths in raw(), which is why the
 * whole-number texts divide it by 100 or 10. The empty family and the parallel-port drawer are
 * handed out as shared constant objects.
 */
#include "fiscal/ComandosECF.h"

#include "devices/ParallelPort.h"
#include "platform/files/Paths.h"

#include <QFile>
#include <stdexcept>

namespace fiscal {

// Rounding must come before the integer division, which only cuts: 1.999 has raw 19990, rounds to
// 20000 and gives "200", where the division alone would give "199".
QString centavosDe(Currency v)
{
    return QString::number(v.rounded(2).raw() / 100);
}

QDateTime dataHoraReducao(const QString& data, const QString& hora)
{
    // The parts are turned round with the century in front: "010524" becomes "20240501". Zeros
    // become "20000000", which has no month, so the date is invalid.
    const QDate d = QDate::fromString(QStringLiteral("20") + data.trimmed().mid(4, 2) + data.trimmed().mid(2, 2) +
                                          data.trimmed().left(2),
                                      QStringLiteral("yyyyMMdd"));
    const QTime t = QTime::fromString(hora.trimmed().left(6), QStringLiteral("hhmmss"));
    // An unreadable time does not lose the date: it counts as midnight.
    return d.isValid() ? QDateTime(d, t.isValid() ? t : QTime(0, 0)) : QDateTime();
}

bool lerUltimaReducao(std::optional<int>& retorno, int (*chamada)(QString&, QString&), QDateTime& quando)
{
    QString data(6, QLatin1Char(' ')), hora(6, QLatin1Char(' '));
    retorno = chamada(data, hora);
    if (*retorno != 1)
        return false;
    quando = dataHoraReducao(data, hora);
    return true;
}

bool lerTabelaAliquotas(std::optional<int>& retorno, int (*taxas)(QString&), int (*indicesIss)(QString&),
                        TabelaAliquotas& tabela)
{
    QString lidas(79, QLatin1Char(' '));
    retorno = taxas(lidas);
    if (*retorno != 1)
        return false;
    QString iss(48, QLatin1Char(' '));
    retorno = indicesIss(iss);
    if (*retorno != 1)
        return false;
    QStringList posicoesIss;
    // Positions are padded to two digits to match the slot keys built below: "7, 8" gives "07" and
    // "08".
    for (const QString& p : iss.trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts))
        posicoesIss << p.trimmed().rightJustified(2, QLatin1Char('0'));
    // Cleared only after both answers, so a failed call leaves the caller's table as it was.
    tabela.clear();
    int posicao = 0;
    for (const QString& t : lidas.trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString slot = QStringLiteral("%1").arg(++posicao, 2, 10, QLatin1Char('0'));
        tabela.insert(slot, {t.trimmed(), posicoesIss.contains(slot)});
    }
    return true;
}

QString valor2(Currency v)
{
    return v.format(u"##0.00");
}

int casasDoPreco(Currency preco)
{
    // 5.899 differs from 5.90 and gets three decimals; 5.890 equals 5.89 and gets two.
    return preco.rounded(2) != preco.rounded(3) ? 3 : 2;
}

QString precoItem(const ItemFiscal& item, QChar ponto)
{
    const bool tres = item.casasPreco == 3;
    return item.preco.rounded(tres ? 3 : 2).format(tres ? u"##0.000" : u"##0.00", ponto);
}

QString tipoDescontoItem(const ItemFiscal& item)
{
    return item.descontoEmValor ? QStringLiteral("$") : QStringLiteral("%");
}

QString precoItemInteiro(const ItemFiscal& item)
{
    const bool tres = item.casasPreco == 3;
    return QString::number(item.preco.rounded(tres ? 3 : 2).raw() / (tres ? 10 : 100));
}

AcaoDocumento acaoDocumento(const QString& acao)
{
    if (acao == QLatin1String("Abrir"))
        return AcaoDocumento::Abrir;
    if (acao == QLatin1String("Imprimir"))
        return AcaoDocumento::Imprimir;
    if (acao == QLatin1String("Fechar"))
        return AcaoDocumento::Fechar;
    return AcaoDocumento::Nenhuma;
}

Retorno ComandosECF::relatorioGerencialCompleto(const QStringList& textos) const
{
    Retorno r;
    relatorioGerencial(r, AcaoDocumento::Abrir, QString());
    for (const QString& t : textos) {
        Retorno linha;
        relatorioGerencial(linha, AcaoDocumento::Imprimir, t);
        r.juntar(linha);
    }
    // The closing is sent whatever the texts returned, so a failed line does not leave the report
    // open.
    Retorno fim;
    relatorioGerencial(fim, AcaoDocumento::Fechar, QString());
    r.juntar(fim);
    return r;
}

namespace {
class GavetaParalela final : public ComandosECF {
public:
    // The drawer on the parallel port opens with ESC "v" 140, sent through a command file.
    void abrirGaveta(Retorno&) const override
    {
        QString arquivo = paths::map(QStringLiteral("imp.txt"));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(QByteArray("\x1bv\x8c\r\n", 5)) != 5)
            throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo).toStdString());
        // Closing flushes the buffered bytes; the copy to the port reads the file by name.
        f.close();
        devices::lpt1::copiarArquivo(arquivo);
    }
};
} // namespace

const ComandosECF& comandosNenhum()
{
    static const ComandosECF c;
    return c;
}

const ComandosECF& comandosGavetaParalela()
{
    static const GavetaParalela c;
    return c;
}

} // namespace fiscal
