#pragma once
// Page Up on the item screen and the payment screen it opens driven by a test's road, as the cashier
// drives it: the document the sale was recorded under (0 when none). From the idle desk, the code typed
// first opens the item screen.

#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "pos/screens/T_PDV3.h"

#include <QDialog>
#include <functional>

namespace postest {

using RoteiroPagamento = std::function<void(T_PDV3&)>;

inline int pagarPelaTela(testkit::Responder& responder, const RoteiroPagamento& roteiro)
{
    int doc = 0;
    responder.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_PDV3&>(d);
        testkit::mostrar(f);
        roteiro(f);
        doc = f.doc;
        return f.result();
    });
    testkit::tecla(Qt::Key_PageUp);
    return doc;
}

// At the idle desk (its code field focused): the code and Enter open the item screen, then Page Up and
// the payment screen driven by the road.
inline int venderPelaMesa(testkit::Responder& responder, const QString& codigo, const RoteiroPagamento& roteiro)
{
    int doc = 0;
    responder.onDialog([&](QDialog& itens) {
        testkit::mostrar(itens);
        doc = pagarPelaTela(responder, roteiro);
        return itens.result();
    });
    testkit::digitarEnter(codigo);
    return doc;
}

} // namespace postest
