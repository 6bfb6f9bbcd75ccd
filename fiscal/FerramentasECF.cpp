/*
 * Programs and lists a fiscal printer's tax rates, prints its configuration, and works out which
 * of its slots serve the rates of the parameters window. The operations branch on the model code,
 * so a model without a branch gets back an untouched result and no library is called. Library
 * codes go into a Retorno, which the shared message functions turn into operator texts; the slot
 * search hands back a map and a single notice instead.
 */
#include "fiscal/FerramentasECF.h"

#include "devices/Bematech.h"
#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/ModeloECF.h"
#include "fiscal/RetornoECF.h"

#include <QRegularExpression>

namespace fiscal {

namespace {

const QString cabecalhoAliquotas = QStringLiteral("Alíquotas Programadas:\r\r");

// Elgin and Epson answer only through their serial port, which the session may not have opened for
// the model just picked on the screen. It is left open, as the session leaves it.
void abrirPorta(QChar modelo)
{
    // Only the model code is filled in, so the port is opened without any value of the
    // workstation's ecf row. Nothing is handed back; callers judge by the code of their next
    // library call.
    Impressora imp;
    imp.modelo = modelo;
    AbrirPortaECF(imp);
}

} // namespace

FerramentasModelo ferramentasDoModelo(QChar modelo)
{
    switch (modelo.unicode()) {
    case '1':
        return {true, true, true, true};
    case '3':
        return {true, true, true, false};
    case '6':
        return {true, false, true, false};
    default:
        return {};
    }
}

bool taxaValida(const QString& taxa)
{
    // Static, so the pattern is built once. "07,00" passes; "7,00" and "17.00" do not.
    static const QRegularExpression mascara(QStringLiteral("^\\d\\d,\\d\\d$"));
    return mascara.match(taxa).hasMatch();
}

Retorno ProgramarAliquotaECF(QChar modelo, const QString& taxa, bool iss)
{
    Retorno r;
    const int vinculo = iss ? 1 : 0;
    if (modelo == QLatin1Char('1')) {
        r.retornoECF = Bematech_FI_ProgramaAliquota(taxa, vinculo);
        MensagemRetornoBematech(r, *r.retornoECF);
        // Copied before the status check, which also works on r: the verdict needs the programming
        // call's own code together with the refusal flag as it stands after the check.
        const int codigo = *r.retornoECF;
        VerificaStatusBematech(r);
        r.ok = codigo == 1 && !r.itemRecusado;
    } else if (modelo == QLatin1Char('3')) {
        abrirPorta(modelo);
        r.retornoECF = Elgin_ProgramaAliquota(taxa, vinculo);
        r.ok = MensagemErroElgin(r, *r.retornoECF);
        if (r.ok)
            r.aviso(QStringLiteral("Alíquota cadastrada !"), QLatin1Char('I'));
    }
    return r;
}

Retorno ExibirAliquotasECF(QChar modelo)
{
    Retorno r;
    if (modelo == QLatin1Char('1')) {
        QString buffer(79, QLatin1Char(' '));
        r.retornoECF = Bematech_FI_RetornoAliquotas(buffer);
        MensagemRetornoBematech(r, *r.retornoECF);
        r.aviso(cabecalhoAliquotas + buffer, QLatin1Char('I'));
    } else if (modelo == QLatin1Char('3')) {
        abrirPorta(modelo);
        QString buffer(79, QLatin1Char(' '));
        r.retornoECF = Elgin_RetornoAliquotas(buffer);
        r.ok = MensagemErroElgin(r, *r.retornoECF);
        if (r.ok)
            r.aviso(cabecalhoAliquotas + buffer, QLatin1Char('I'));
    } else if (modelo == QLatin1Char('6')) {
        abrirPorta(modelo);
        QString buffer(553, QLatin1Char(' '));
        r.retornoECF = EPSON_Obter_Tabela_Aliquotas(buffer);
        r.aviso(cabecalhoAliquotas + buffer, QLatin1Char('I'));
    }
    return r;
}

PosicoesImpressora PosicoesDaImpressora(QChar modelo)
{
    PosicoesImpressora p;
    const ModeloECF& m = modeloECF(modelo);
    // A model that sells no items gets an empty map and no notice. Past this point m.comandos is
    // dereferenced, so a model that sells items must have it set.
    if (!m.vendeItens)
        return p;
    // The two lists are paired by index, so colunasNaoTributadas() needs at least as many entries
    // as the model has fixed codes, in the same order.
    for (qsizetype i = 0; i < m.naoTributados.size(); ++i)
        p.posicoes.insert(colunasNaoTributadas().at(i), m.naoTributados.at(i));
    struct Taxa {
        const char* coluna;
        const char* taxa;
        bool iss;
        const char* nome;
    };
    // Rates are compared as four digits with two implied decimals: 17% is "1700". The ISS entry
    // has no rate, so a slot flagged as ISS satisfies it whatever its percentage.
    static const Taxa taxas[] = {{"aliquota07", "0700", false, "7%"},   {"aliquota12", "1200", false, "12%"},
                                 {"aliquota17", "1700", false, "17%"},  {"aliquota25", "2500", false, "25%"},
                                 {"aliquota27", "2700", false, "27%"},  {"aliquotaiss", nullptr, true, "ISS"}};
    abrirPorta(modelo);
    Retorno r;
    TabelaAliquotas tabela;
    // On a failed read the rate columns are left out of the map rather than set to "", so a caller
    // can tell an unknown slot from a rate that is not programmed. The messages gathered in r are
    // dropped; the notice replaces them.
    if (!m.comandos->aliquotasProgramadas(r, tabela)) {
        p.aviso = QStringLiteral("Não foi possível ler as alíquotas programadas na impressora fiscal ") + m.nome +
                  QStringLiteral(": ela não respondeu.\rAntes da primeira venda, ligue a impressora e escolha a "
                                 "marca de novo, ou preencha as posições das alíquotas (07 %, 12 %, 17 %, 25 %, "
                                 "27 % e ISS %) com as que a impressora tem (elas aparecem na Leitura X).");
        if (modelo == QLatin1Char('6'))
            p.aviso += QStringLiteral("\r\rAs alíquotas para impressoras epson devem serguir o padão : 'Ta, Tb, "
                                      "Tc... ' ao invéz de '01,02,03...'");
        return p;
    }
    QStringList faltam;
    for (const Taxa& t : taxas) {
        QString slot;
        // Stops at the first match in the table's order. If "02" comes before "05" and both hold
        // ICMS "1700", aliquota17 gets "02"; a 17% ISS slot is passed over because the iss flags
        // differ.
        for (auto it = tabela.cbegin(); it != tabela.cend() && slot.isEmpty(); ++it)
            if (it->iss == t.iss && (!t.taxa || it->taxa == QLatin1String(t.taxa)))
                slot = it.key();
        p.posicoes.insert(QString::fromLatin1(t.coluna), slot);
        if (slot.isEmpty())
            faltam << QString::fromLatin1(t.nome);
    }
    if (faltam.size() == 1)
        p.aviso = QStringLiteral("A impressora fiscal ") + m.nome + QStringLiteral(" não tem programada a alíquota de ") +
                  faltam.front() +
                  QStringLiteral(".\rSua posição ficou vazia: os produtos dessa alíquota não são vendidos em cupom "
                                 "fiscal até que ela seja programada na impressora e a marca do ECF escolhida de novo.");
    else if (!faltam.isEmpty())
        p.aviso = QStringLiteral("A impressora fiscal ") + m.nome +
                  QStringLiteral(" não tem programadas as alíquotas de ") + faltam.join(QStringLiteral(", ")) +
                  QStringLiteral(".\rSuas posições ficaram vazias: os produtos dessas alíquotas não são vendidos em "
                                 "cupom fiscal até que elas sejam programadas na impressora e a marca do ECF "
                                 "escolhida de novo.");
    return p;
}

Retorno ImprimirConfiguracaoECF(QChar modelo)
{
    Retorno r;
    if (modelo != QLatin1Char('1'))
        return r;
    r.retornoECF = Bematech_FI_ImprimeConfiguracoesImpressora();
    MensagemRetornoBematech(r, *r.retornoECF);
    const int codigo = *r.retornoECF;
    VerificaStatusBematech(r);
    // The printing call's code alone decides here; unlike when a rate is programmed, the refusal
    // flag is not consulted.
    r.ok = codigo == 1;
    return r;
}

} // namespace fiscal
