// The programming of the simulated printer: its tax-rate table and the printout of its configuration.

#include "devices/FiscalPrinter.h"

namespace devices {

namespace {

// Limits the programmed rates, ICMS and ISS together, and also the slot codes tried: 01 to 16, or
// the letters A to P.
constexpr int maximoAliquotas = 16;

// True for four digits with or without a leading S, such as 1800 and S0500. The fixed slots F1,
// I1, N1 and ISS fail, which keeps them out of the rate lists.
bool taxaProgramada(const QString& valor)
{
    const QString taxa = valor.startsWith(QLatin1Char('S')) ? valor.mid(1) : valor;
    if (taxa.size() != 4)
        return false;
    for (const QChar c : taxa)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

QStringList SimulatedFiscalPrinter::taxasProgramadas() const
{
    // Slot codes sort as the printer numbers them: "01".."16" and "TA".."TP" alike.
    QStringList taxas;
    // The S is dropped, so the list alone does not tell ICMS from ISS. indicesIss supplies the
    // positions of the ISS rates in it.
    for (auto it = aliquotas_.cbegin(); it != aliquotas_.cend(); ++it)
        if (taxaProgramada(it.value()))
            taxas << (it.value().startsWith(QLatin1Char('S')) ? it.value().mid(1) : it.value());
    return taxas;
}

// Gives positions in the list of taxasProgramadas, not slot codes, so both must filter and order
// alike. With the default rates, numbered slots give 07, but lettered ones give 01 because SA
// sorts before TA.
QStringList SimulatedFiscalPrinter::indicesIss() const
{
    QStringList indices;
    int posicao = 0;
    for (auto it = aliquotas_.cbegin(); it != aliquotas_.cend(); ++it)
        if (taxaProgramada(it.value())) {
            // ICMS rates advance the position too, since they take a place in the list.
            ++posicao;
            if (it.value().startsWith(QLatin1Char('S')))
                indices << zeros(posicao, 2);
        }
    return indices;
}

Resultado SimulatedFiscalPrinter::programarAliquota(const QString& taxa, bool iss)
{
    Resultado r = comecar(false);
    if (r != Resultado::Ok)
        return terminar(r);
    // The kind of tax comes only from iss, so a rate that already carries the S is refused and
    // cannot end up with two.
    if (!taxaProgramada(taxa) || taxa.startsWith(QLatin1Char('S')))
        return terminar(Resultado::ParametroInvalido);
    if (documento_ != Documento::Nenhum)
        return terminar(Resultado::CupomAberto);
    int programadas = 0;
    for (const QString& v : aliquotas_)
        programadas += taxaProgramada(v) ? 1 : 0;
    if (programadas >= maximoAliquotas)
        return terminar(Resultado::ComandoNaoExecutado);
    // The next slot after the programmed ones: "TA", "TB"... on Epson, "01", "02"... on the others.
    QString slot;
    // Takes the first free code. With the defaults that is 08 on numbered models, where both taxes
    // share one series, and TG for ICMS or SB for ISS on lettered ones.
    for (int i = 0; i < maximoAliquotas && slot.isEmpty(); ++i) {
        const QString codigo = vendor_ == Vendor::Epson ? QString(iss ? QLatin1Char('S') : QLatin1Char('T')) +
                                                              QChar(QLatin1Char('A').unicode() + i)
                                                        : QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        if (!aliquotas_.contains(codigo))
            slot = codigo;
    }
    if (slot.isEmpty())
        return terminar(Resultado::ComandoNaoExecutado);
    aliquotas_[slot] = iss ? QStringLiteral("S") + taxa : taxa;
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::imprimirConfiguracao()
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::Nenhum)
        return terminar(Resultado::CupomAberto);
    QStringList l = cabecalho(QStringLiteral("CONFIGURAÇÃO DA IMPRESSORA"));
    l << colunas(QStringLiteral("Número de série"), numeroSerie_)
      << colunas(QStringLiteral("Número do ECF"), numeroECF_);
    // Fixed slots are passed over, and the four digits are split for reading: 1850 is printed as
    // 18,50%.
    for (auto it = aliquotas_.cbegin(); it != aliquotas_.cend(); ++it)
        if (taxaProgramada(it.value())) {
            const bool iss = it.value().startsWith(QLatin1Char('S'));
            const QString taxa = iss ? it.value().mid(1) : it.value();
            l << colunas(QStringLiteral("Alíquota ") + it.key() +
                             (iss ? QStringLiteral(" ISS") : QStringLiteral(" ICMS")),
                         taxa.left(2) + QLatin1Char(',') + taxa.mid(2) + QLatin1Char('%'));
        }
    for (const QString& f : formas_)
        l << colunas(QStringLiteral("Forma de pagamento"), f);
    l << linhaSep();
    imprimir(l);
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::imprimirCheque(const QString& banco, Currency valor, const QString& favorecido,
                                                 const QString& cidade, const QString& data, const QString& mensagem)
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::Nenhum)
        return terminar(Resultado::CupomAberto);
    // The whole cheque is composed as one line of text, with the fields parted by single blanks.
    QString linha = QStringLiteral("CHEQUE ") + banco + QLatin1Char(' ') + valor.format(u"##0.00") +
                    QLatin1Char(' ') + favorecido + QLatin1Char(' ') + cidade + QLatin1Char(' ') + data;
    // A message of blanks only is left out, so the line does not end in a stray blank.
    if (!mensagem.trimmed().isEmpty())
        linha += QLatin1Char(' ') + mensagem.trimmed();
    imprimir({linha});
    return terminar(Resultado::Ok);
}

} // namespace devices
