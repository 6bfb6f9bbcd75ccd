#pragma once
// The post-update notice of a product screen: what is new on it in the running version, shown once per
// operator and branch ("Produtos"), marked as read when the operator confirms having read it.

#include <QString>

namespace produtos {

void avisoAtualizacao(const QString& formulario);

} // namespace produtos
