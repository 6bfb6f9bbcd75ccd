/*
 * Runs the printer's fiscal day by building a Retorno and handing it to the command set that
 * comandosECF picks for the model, which fills in codes, texts and messages. Opening the day and
 * the Z reduction first ask ReducaoZDeHoje and send nothing when today's reduction is already
 * made; both fold a refusal into one message through contarRecusa. In PAF mode the reduction comes
 * after cancelarPreVendasPAF, which drives the coupon operations over the day's open pre-sales.
 * The folder and number helpers serve the reading of the printer libraries' report files.
 */
#include "fiscal/DiaFiscal.h"

#include "core/DataModules.h"
#include "core/Relogio.h"
#include "devices/Bematech.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/ModeloECF.h"
#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"

#include <QRegularExpression>

using fiscal::Impressora;
using fiscal::Retorno;

namespace fiscal {

namespace {
// The key "Path" of section "Sistema" of a printer library's INI file, ending in "\"; "C:\" when the
// file does not name one.
QString pastaDoIni(const QString& ini)
{
    QString pasta = ini::read(paths::resolve(QStringLiteral("C:\\vorudavara\\tolv.net\\") + ini),
                              QStringLiteral("Sistema"), QStringLiteral("Path"));
    // Only the test is trimmed: a value made of blanks counts as missing, while a real path is
    // kept exactly as the INI file has it.
    if (pasta.trimmed().isEmpty())
        pasta = QStringLiteral("C:\\");
    // Callers can append a file name directly: "D:\ecf" becomes "D:\ecf\", and the default "C:\"
    // stays as it is.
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
    // The thousands dots must go before the comma becomes the decimal dot: "1.234,56" turns into
    // "1234,56" and then "1234.56". In the other order the decimal dot would be removed too,
    // leaving 123456.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return valorTexto(t);
}

} // namespace fiscal

namespace fiscal {

std::optional<QDateTime> UltimaReducaoECF(const Impressora& imp)
{
    Retorno r;
    QDateTime quando;
    // A printer that cannot tell and one that answers with an invalid date end the same way, so
    // callers never see an invalid QDateTime.
    if (!comandosECF(imp.modelo).ultimaReducao(r, quando) || !quando.isValid())
        return std::nullopt;
    return quando;
}

std::optional<QDateTime> ReducaoZDeHoje(const Impressora& imp)
{
    const std::optional<QDateTime> z = UltimaReducaoECF(imp);
    // Only the calendar date counts: a reduction made late yesterday does not block today. Without
    // an answer from the printer there is no value either, and the caller goes on to send its
    // command.
    if (!z || z->date() != relogio::agora().date())
        return std::nullopt;
    return z;
}

QString textoReducaoZDeHoje(const QDateTime& quando)
{
    return QStringLiteral("A Redução Z de hoje já foi feita nesta impressora fiscal, às ") +
           quando.toString(QStringLiteral("hh:mm")) +
           QStringLiteral(".\rEla não faz outra e só volta a emitir cupons fiscais amanhã.");
}

QString avisoMapaResumoADigitar(QChar modelo)
{
    const ModeloECF& m = modeloECF(modelo);
    // Two kinds of model need no typing: those whose library writes the type 60 reports, and those
    // that sell no items.
    if (m.relatoriosTipo60 || !m.vendeItens)
        return {};
    return QStringLiteral("A impressora fiscal ") + m.nome +
           QStringLiteral(" não entrega ao sistema o mapa resumo da Redução Z (registros 60M e 60A).\r"
                          "Digite-o antes de gerar o arquivo fiscal: F7 > \"5 - ECF- Exportar Dados\" > "
                          "\"Mapa Resumo ECF\" > \"Digitar Mapa Resumo ECF\" (Digitação 60m e 60a).");
}

namespace {
// A command the printer did not carry out: its messages become one, saying what was not done and what
// to do.
void contarRecusa(Retorno& r, const QString& naoFeito, const QString& fazer)
{
    // The printer's messages are copied into the text before the list is cleared; clearing first
    // would lose the reason of the refusal.
    QString texto = naoFeito;
    for (const Aviso& a : r.avisos)
        texto += QStringLiteral("\r\r") + a.texto;
    r.avisos.clear();
    r.aviso(texto + QStringLiteral("\r\r") + fazer);
}
} // namespace

} // namespace fiscal

Retorno AberturaDiaECF(const Impressora& imp, Currency valor)
{
    Retorno r;
    // Asked before anything is sent. The answer is not ok although no command failed, and its
    // notice is of kind 'I' because the printer is only waiting for tomorrow.
    if (const std::optional<QDateTime> z = fiscal::ReducaoZDeHoje(imp)) {
        r.ok = false;
        r.aviso(fiscal::textoReducaoZDeHoje(*z) + QStringLiteral("\rO dia fiscal não foi aberto nela."),
                QLatin1Char('I'));
        return r;
    }
    fiscal::comandosECF(imp.modelo).aberturaDia(r, imp, valor);
    // Only a refusal is rewritten; the messages of an accepted opening reach the caller as the
    // model's commands left them.
    if (!r.ok)
        fiscal::contarRecusa(r, QStringLiteral("A impressora fiscal não registrou a abertura do dia."),
                             QStringLiteral("Confira a impressora (ligada, com papel, sem documento aberto) antes "
                                            "da primeira venda: o primeiro cupom abre o dia fiscal."));
    return r;
}

Retorno LeituraXECF(const Impressora& imp)
{
    Retorno r;
    fiscal::comandosECF(imp.modelo).leituraX(r);
    return r;
}

namespace {
// PAF mode: the day's unfinished pre-sales are printed and cancelled so that each one shows on the
// printer before the reduction.
void cancelarPreVendasPAF(const Impressora& imp, const fiscal::ReducaoZ& z, Retorno& r)
{
    const QString banco = z.bancoPreVendas.trimmed();
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    // The database name becomes part of the SQL text, where a bound parameter cannot stand, so
    // only 1 to 64 letters, digits or underscores pass: "loja_2" does, "loja-2" does not. A
    // refused name leaves the pre-sales untouched and adds a message; the caller still goes on to
    // the reduction.
    if (!banco.isEmpty() && !nomeValido.match(banco).hasMatch()) {
        r.aviso(QStringLiteral("Nome do banco de pré-vendas inválido: ") + banco);
        return;
    }
    // Without a name the table is looked up in the connection's own database; "loja_2" gives
    // `loja_2`.contprevendas.
    const QString tabela =
        banco.isEmpty() ? QStringLiteral("contprevendas") : QStringLiteral("`%1`.contprevendas").arg(banco);
    // The grouping gives one row per pre-sale number, so a number stored in several rows is
    // printed and cancelled once.
    DataSet preVendas = _dm7().ConnecDm7.select(
        QStringLiteral("select numero from %1 where data=current_date and codigofilial=:filial and finalizada=:n "
                       "group by codigofilial,numero")
            .arg(tabela),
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
            // Quantities go with three decimals and prices with two, without a discount. A type
            // other than exactly "0 - Produto" is sold as a service under ISS.
            r.juntar(VenderItemFiscal(imp, itens.field(k, QStringLiteral("codigo")).asString(),
                                      itens.field(k, QStringLiteral("produto")).asString(),
                                      itens.field(k, QStringLiteral("quantidade")).asCurrency().rounded(3),
                                      itens.field(k, QStringLiteral("preco")).asCurrency().rounded(2),
                                      QStringLiteral("UN"), Currency(),
                                      itens.field(k, QStringLiteral("tributacao")).asString(),
                                      int(itens.field(k, QStringLiteral("icms")).asInteger()),
                                      itens.field(k, QStringLiteral("tipo")).asString() == QLatin1String("0 - Produto")
                                          ? QStringLiteral("ICMS")
                                          : QStringLiteral("ISS")));
            relogio::esperar(50);
        }
        // A discount of zero starts the closing without changing the total; no payment is sent
        // before the coupon is ended.
        r.juntar(IniciarFechamentoCupom(imp, QStringLiteral("$"), QStringLiteral("D"), Currency()));
        relogio::esperar(50);
        r.juntar(TerminarFechamentoCupom(imp, QStringLiteral("ID_PAF?") + imp.campo(QStringLiteral("mensagem"))));
        relogio::esperar(100);
        // The coupon is cancelled right after it ends and before the next one opens, so the
        // cancellation falls on this pre-sale's coupon.
        r.juntar(CancelarCupomFiscal(imp));
        relogio::esperar(100);
        // Setting finalizada to "S" takes the number out of the select above, so a repeated
        // reduction on the same day does not print it again.
        _dm7().ConnecDm7.exec(QStringLiteral("update %1 set finalizada=:s, cancelada=:s, datafinalizacao=current_date "
                                             "where numero=:numero and codigofilial=:filial")
                                  .arg(tabela),
                              {{QStringLiteral("s"), QStringLiteral("S")},
                               {QStringLiteral("numero"), numero},
                               {QStringLiteral("filial"), z.filial}});
    }
}
} // namespace

Retorno ReducaoZECF(const Impressora& imp, const fiscal::ReducaoZ& z)
{
    Retorno r;
    // Tested before the pre-sales, since a printer that has closed its day takes no coupon for
    // them either.
    if (const std::optional<QDateTime> feita = fiscal::ReducaoZDeHoje(imp)) {
        r.ok = false;
        r.aviso(fiscal::textoReducaoZDeHoje(*feita), QLatin1Char('I'));
        return r;
    }
    if (imp.paf) {
        // A failure here, such as a database error, ends the pre-sale loop and becomes a message;
        // the reduction below is still sent. Pre-sales not yet reached keep finalizada "N".
        try {
            cancelarPreVendasPAF(imp, z, r);
        } catch (const std::exception& e) {
            r.aviso(QStringLiteral("Erro ao cancelar as pré-vendas do dia.\r\r") + QString::fromStdString(e.what()));
        }
    }
    fiscal::comandosECF(imp.modelo).reducaoZ(r, z);
    // r may already hold messages from the pre-sales; on a refusal contarRecusa joins them to the
    // printer's own in the single message.
    if (!r.ok)
        fiscal::contarRecusa(r, QStringLiteral("A impressora fiscal não fez a Redução Z."),
                             QStringLiteral("Quando a impressora estiver pronta, faça a Redução Z pelo menu fiscal "
                                            "(F7 > 4 - Redução Z)."));
    return r;
}

Retorno NumeroCupomECF(const Impressora& imp)
{
    Retorno r;
    fiscal::comandosECF(imp.modelo).numeroCupom(r);
    return r;
}

Retorno CancelamentosECF(const Impressora& imp)
{
    Retorno r;
    // Fourteen blanks give the command a buffer of fixed length to fill. When it returns false,
    // valor stays unset.
    QString buffer(14, QLatin1Char(' '));
    if (!fiscal::comandosECF(imp.modelo).cancelamentos(r, buffer))
        return r;
    // A buffer the printer left blank gives no total rather than a conversion failure.
    bool ok = false;
    qint64 centavos = buffer.trimmed().toLongLong(&ok);
    // The counter comes in cents and the raw Currency unit is a ten-thousandth, hence the factor
    // 100: "00000000012345" is 12345 cents, raw 1234500, that is 123.45.
    if (ok)
        r.valor = Currency::fromRaw(centavos * 100);
    return r;
}

Retorno NumeroReducoesECF(const Impressora& imp)
{
    Retorno r;
    fiscal::comandosECF(imp.modelo).numeroReducoes(r);
    return r;
}

Retorno DownloadMFDECF(const Impressora& imp, const QString& arquivo, const QString& tipo, const QString& inicio,
                       const QString& fim)
{
    Retorno r;
    fiscal::comandosECF(imp.modelo).downloadMFD(r, arquivo, tipo, inicio, fim);
    return r;
}

namespace fiscal {
Retorno NumeroCaixaBematech()
{
    Retorno r;
    QString buffer(4, QLatin1Char(' '));
    r.retornoECF = Bematech_FI_NumeroCaixa(buffer);
    r.ok = *r.retornoECF == 1;
    // The buffer is read only after code 1, otherwise it may still hold its blanks. The first of
    // the four characters is dropped: "0012" gives "012".
    if (r.ok)
        r.texto = buffer.mid(1, 3);
    return r;
}
} // namespace fiscal
