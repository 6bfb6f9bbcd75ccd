#pragma once
// The customer's web site as the record's "visit site" button opens it: only an http or https
// address; a typed address without a scheme is taken as http. Anything else (a file, a program,
// another scheme) gives an invalid address and is never opened.

#include <QString>
#include <QUrl>

namespace clientes {

QUrl enderecoDoSite(const QString& texto);

} // namespace clientes
