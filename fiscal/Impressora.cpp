/*
 * Builds the printer description that operations work with, merges the results of operations run
 * one after another, and converts payment names and amount texts. The model and drawer codes are
 * worked out once in impressoraDe, while other columns are looked up through campo() when needed.
 */
#include "fiscal/Impressora.h"

#include <stdexcept>

namespace fiscal {

Impressora impressoraDe(const LinhaParametros& ecf, const QString& estacao, bool paf, const QString& filial)
{
    Impressora i;
    const QString modelo = ecf.texto(QStringLiteral("modelo")).trimmed();
    const QString gaveta = ecf.texto(QStringLiteral("modeloGaveta")).trimmed();
    // Only the first character after trimming counts: " 12" gives '1', and a blank column gives
    // '0'.
    i.modelo = modelo.isEmpty() ? QLatin1Char('0') : modelo.at(0);
    i.modeloGaveta = gaveta.isEmpty() ? QLatin1Char('0') : gaveta.at(0);
    i.estacao = estacao;
    i.paf = paf;
    i.filial = filial;
    i.ecf = ecf;
    return i;
}

// ok, texto and valor are not merged, so the caller must combine them itself. A code the other
// result lacks leaves this one in place: 1 joined with none stays 1, joined with -1 becomes -1.
void Retorno::juntar(const Retorno& outro)
{
    if (outro.retornoECF)
        retornoECF = outro.retornoECF;
    if (outro.retornoDaruma)
        retornoDaruma = outro.retornoDaruma;
    // The three bytes move together, so status bytes are not paired with the acknowledge of a
    // different read.
    if (outro.ack) {
        ack = outro.ack;
        st1 = outro.st1;
        st2 = outro.st2;
    }
    itemRecusado = itemRecusado || outro.itemRecusado;
    encerrar = encerrar || outro.encerrar;
    linhaEcfAlterada = linhaEcfAlterada || outro.linhaEcfAlterada;
    avisos += outro.avisos;
}

QString formaImpressora(const Impressora& imp, const QString& forma)
{
    QString f = forma;
    if (f == QLatin1String("Dinheiro"))
        f = imp.campo(QStringLiteral("dinheiro"));
    if (f == QLatin1String("Cheque"))
        f = imp.campo(QStringLiteral("cheque"));
    if (f == QLatin1String("Cartao"))
        f = imp.campo(QStringLiteral("cartao"));
    if (f == QLatin1String("Crediario"))
        f = imp.campo(QStringLiteral("crediario"));
    if (f == QLatin1String("Ticket"))
        f = imp.campo(QStringLiteral("ticket"));
    return f;
}

Currency valorTexto(const QString& texto)
{
    std::optional<Currency> v = Currency::parse(QStringView(texto).trimmed());
    // The text is trimmed for parsing but quoted as received in the error.
    if (!v)
        throw std::invalid_argument(QStringLiteral("'%1' não é um valor numérico válido").arg(texto).toStdString());
    return *v;
}

} // namespace fiscal
