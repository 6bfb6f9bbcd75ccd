#pragma once
// Small helpers the statement's source files share: an amount as the fields show it, an amount read
// from a field, and a one-button message.

#include "platform/db/Currency.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/T_frmMensagens.h"

#include <QLineEdit>

namespace extrato_campos {

inline QString v2(Currency v)
{
    return v.format(u"##0.00");
}

inline Currency valorDe(const QLineEdit* e)
{
    return ui::valorDoCampo(e);
}

inline void aviso(const QString& texto, char tipo = 'I')
{
    T_frmMensagens::Mensagem(texto, QLatin1Char(tipo), {mbOk});
}

} // namespace extrato_campos
