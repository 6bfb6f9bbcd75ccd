#pragma once
// Small helpers shared by the transfer screens: their connection, the message dialog's two uses, and
// the amount fields read and written as text.

#include "core/DataModules.h"
#include "platform/db/Currency.h"
#include "platform/ui/T_frmMensagens.h"

#include <QLineEdit>

namespace transf_tela {

inline Connection& con()
{
    return _dm().ConnecDm;
}

inline void aviso(const QString& t, QChar tipo)
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

inline bool pergunta(const QString& t)
{
    return T_frmMensagens::Mensagem(t, u'Q', {mbSim, mbNao});
}

inline Currency valor(const QLineEdit* e)
{
    return Currency::parse(QStringView(e->text()).trimmed()).value_or(Currency());
}

inline QString texto(Currency c)
{
    return c.toString(2);
}

} // namespace transf_tela
