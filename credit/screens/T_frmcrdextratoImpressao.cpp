// The statement's printouts: expanded, reduced (or thermal on a workstation with the mini printer)
// and the boleto statement, each over the instalments as listed and the statement's totals.

#include "credit/screens/ImpressaoCredito.h"
#include "credit/screens/T_frmcrdextrato.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QRegularExpression>

namespace {

// Collects what the three printouts share; the items and observation choices are left to the
// callers.
credito::ExtratoImpresso dadosImpressao(T_frmcrdextrato& f)
{
    credito::ExtratoImpresso e;
    e.cab = credito::cabecalhoImpressao();
    e.cliente = f.clienteAtual();
    e.parcelas = f.parcelas;
    e.totais = f.totais;
    e.atrasados = f.chkAtrasados->isChecked();
    e.debitoFilial = f.debitoFilial;
    // Items are fetched per document when the printout asks for them. Nothing of the screen is
    // captured, and a failed query gives an empty set after showing the error.
    e.itensDe = [](qint64 doc) {
        DataSet itens;
        ui::comErroMostrado([&] { itens = credito::itensDocumento(_dm3().ConnecDm3, doc, glb_data); });
        return itens;
    };
    return e;
}

} // namespace

void T_frmcrdextrato::Expandido1Click()
{
    credito::ExtratoImpresso e = dadosImpressao(*this);
    imp_atraso = e.atrasados;
    // The answer must be stored before extratoExpandido builds the printout from e.
    e.itens = T_frmMensagens::Mensagem(QStringLiteral("Imprimir ítens ? "), QLatin1Char('Q'), {mbSim, mbNao});
    if (T_frmMensagens::Mensagem(QStringLiteral("Imprimir observação ? "), QLatin1Char('Q'), {mbSim, mbNao})) {
        // The observation as the customer list shows it when the list is open; else the customer's own.
        std::optional<QString> obs = observacaoDaLista ? observacaoDaLista() : std::nullopt;
        // An empty observation from the list still counts as an answer; the query runs only when
        // the list gives none.
        if (!obs) {
            QString propria;
            ui::comErroMostrado([&] {
                propria = _dm().ConnecDm
                              .scalar(QStringLiteral("select observacao from clientes where codigo = :c"),
                                      {{QStringLiteral("c"), codigo_}})
                              .toString();
            });
            obs = propria;
        }
        // The pair \r\n is tried first, so a Windows line break splits once and adds no blank line
        // between two lines.
        e.observacao = obs->split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    }
    credito::mostrarImpressao(credito::extratoExpandido(e), e.cab, QStringLiteral("Extrato de cliente"));
}

void T_frmcrdextrato::Reduzido2Click()
{
    const credito::ExtratoImpresso e = dadosImpressao(*this);
    imp_atraso = e.atrasados;
    // Printer model 5 goes to the thermal printout and returns, without passing through
    // mostrarImpressao.
    if (e.cab.modeloImpressora == QLatin1String("5")) {
        credito::extratoTermico(e);
        return;
    }
    credito::mostrarImpressao(credito::extratoReduzido(e), e.cab, QStringLiteral("Extrato de cliente"));
}

// Asks about items like the expanded statement, but not about the observation, which stays unset.
void T_frmcrdextrato::Expandidocobranaporboleto2Click()
{
    credito::ExtratoImpresso e = dadosImpressao(*this);
    imp_atraso = e.atrasados;
    e.itens = T_frmMensagens::Mensagem(QStringLiteral("Imprimir ítens ? "), QLatin1Char('Q'), {mbSim, mbNao});
    credito::mostrarImpressao(credito::extratoBoleto(e), e.cab, QStringLiteral("Extrato de cliente"));
}
