/*
 * Decides whether a sale screen may open by testing glb_PAF, the till state and the branch's NF-e
 * settings, and shows a message on each refusal. The menu gate and PreVendaNFe build on
 * VerificaPAF, whose true means refuse, while the podeAbrir functions answer true for allowed.
 */
#include "core/access/screens/PortoesVenda.h"

#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/T_frmMensagens.h"

namespace acesso {

bool VerificaPAF(const QString& Mensagem, const ParametrosVenda& p)
{
    if (!glb_PAF)
        return false;
    // Only an exact "N" refuses: an empty value passes here, while podeAbrirVendaBalcao asks for
    // "S" and turns it away.
    if (p.emitirNFe != QLatin1String("N"))
        return false;
    T_frmMensagens::Mensagem(Mensagem.isEmpty() ? QStringLiteral("PAF-ECF - Somente retaguarda.") : Mensagem, 'C',
                             {mbOk});
    relogio::esperar(0);
    return true;
}

bool podeAbrirCaixaPeloMenu(const ParametrosVenda& p)
{
    return !VerificaPAF(QString(), p);
}

bool podeAbrirCaixaPorTecla()
{
    if (glb_caixaAberto == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum caixa aberto ! Use a prévenda"), 'I', {mbOk});
        return false;
    }
    if (glb_PAF) {
        T_frmMensagens::Mensagem(QStringLiteral("PAF-ECF - Somente retaguarda."), 'C', {mbOk});
        relogio::esperar(0);
        return false;
    }
    return true;
}

bool podeAbrirVendaBalcao(const ParametrosVenda& p)
{
    if (!glb_PAF)
        return true;
    if (p.emitirNFe == QLatin1String("S") && p.emissorNFe == QLatin1String("1")) {
        T_frmMensagens::Mensagem(
            QStringLiteral("Use exclusivamente para efetuar vendas para emissão de NF-e Nota Fiscal Eletrônica !"), 'I',
            {mbOk});
        return true;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Use o Paf-Ecf para realizar Vendas ou DAV !"), 'I', {mbOk});
    return false;
}

void PreVendaNFe(const ParametrosVenda& p, int& glb_preVenda, const std::function<void()>& abrirVendaBalcao)
{
    if (VerificaPAF(QString(), p))
        return;
    glb_preVenda = 1;
    // The destructor puts glb_preVenda back to 0 on each way out from here: missing right, normal
    // end or an exception from abrirVendaBalcao. It holds the caller's variable by reference, and
    // abrirVendaBalcao runs while the value is still 1.
    struct Volta {
        int& v;
        ~Volta() { v = 0; }
    } volta{glb_preVenda};
    if (!acesso::temDireito(QStringLiteral("vendprevenda"))) {
        T_frmMensagens::Mensagem(QStringLiteral("Acesso negado a prevenda !"), 'E', {mbOk});
        return;
    }
    if (abrirVendaBalcao)
        abrirVendaBalcao();
}

} // namespace acesso
