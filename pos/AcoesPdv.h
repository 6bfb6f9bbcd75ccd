#pragma once
// The cash desk's keys that open windows of other subsystems. Those built already are called directly
// (product picker, cash report, price check); the others are reached through these hooks, which the
// subsystems that own the windows install at start-up. An empty hook leaves the key without effect.
//
//   pos::acoesPdv().pagamento = [](T_PDV2& itens) { T_PDV3 f(&itens); ... f.showModal(); };

#include <functional>

class QWidget;
class T_PDV2;

namespace pos {

struct AcoesPdv {
    std::function<void(T_PDV2&)> pagamento;       // Page Up: the payment screen T_PDV3
    std::function<void(QWidget*)> clientes;       // F3: the customer picker T_FrmClientes
    std::function<void(QWidget*)> menuECF;        // F7 and a click on the background: T_FrmMenuECF
    std::function<void(QWidget*)> documentos;     // F8: the document list T_FrmDocs
    std::function<void(QWidget*)> documentosHoje; // F4 in item entry: today's documents of the operator
    std::function<void(QWidget*)> chat;           // F12: the LAN chat
    // Run when the idle screen is created: restores and cancels the TEF transactions an interruption
    // left pending (the TEF exchange installs it).
    std::function<void(QWidget*)> recuperarTef;
};
AcoesPdv& acoesPdv();

} // namespace pos
