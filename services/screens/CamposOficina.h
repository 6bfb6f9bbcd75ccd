#pragma once
// What the workshop tabs build alike: a date box (dd/MM/yyyy) dated today, and the workshop's
// connection (the data module of quotations and service orders).

#include "core/DataModules.h"
#include "core/Relogio.h"

#include <QDateEdit>

namespace oficina {

inline QDateEdit* campoDataHoje(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setObjectName(QLatin1String(nome));
    d->setDate(relogio::hoje());
    return d;
}

inline Connection& conexaoOficina()
{
    return _dm12().connection();
}

} // namespace oficina
