#pragma once
// What the analysis report windows build alike: a date field (dd/MM/yyyy), the period set to today, and
// a right of the logged-in operator read with its database error shown.

#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"

#include <QDateEdit>

namespace gerencial {

inline QDateEdit* campoData(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setObjectName(QLatin1String(nome));
    return d;
}

inline void periodoDeHoje(QDateEdit* inicio, QDateEdit* fim)
{
    const QDate hoje = relogio::agora().date();
    inicio->setDate(hoje);
    fim->setDate(hoje);
}

// True when the operator holds the right ("S"); a database error is shown and counts as no.
inline bool temDireitoDoOperador(const QString& direito)
{
    bool pode = false;
    ui::comErroMostrado([&] { pode = acesso::temDireito(direito); });
    return pode;
}

} // namespace gerencial
