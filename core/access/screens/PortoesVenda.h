#pragma once
// The gates the main window passes before it opens a sale screen on this workstation: the PAF back
// office (glb_PAF) refuses fiscal-printer selling unless the branch issues NF-e, the cash desk needs
// an open till, and pre-sales need the operator's right. Each gate shows its refusal and returns
// whether the screen may open; the caller opens it.

#include <QString>
#include <functional>

namespace acesso {

struct ParametrosVenda {
    QString emitirNFe;  // configfinanc.EmitirNF_e
    QString emissorNFe; // configfinanc.emissornfe
};

// True means "refuse" (the caller must not open its sale screen): glb_PAF is set and the branch does
// not issue NF-e. The refusal shows the text given, or "PAF-ECF - Somente retaguarda.".
bool VerificaPAF(const QString& Mensagem, const ParametrosVenda& p);

// The cash desk from the menu ("&2 - PDV"): open unless VerificaPAF refuses.
bool podeAbrirCaixaPeloMenu(const ParametrosVenda& p);
// The cash desk by F10: needs an open till, and refuses whenever glb_PAF is set.
bool podeAbrirCaixaPorTecla();
// The counter sale ("&1 - Venda de Balcão", "Venda NFe", F9).
bool podeAbrirVendaBalcao(const ParametrosVenda& p);
// The pre-sale ("Pré-Venda NFe"): runs abrirVendaBalcao with glb_preVenda at 1 when allowed, and
// leaves it at 0 afterwards in every case.
void PreVendaNFe(const ParametrosVenda& p, int& glb_preVenda, const std::function<void()>& abrirVendaBalcao);

} // namespace acesso
