#pragma once
// A statement with its bound values, as the product screens build them. Table and column names in the
// text come from fixed lists; every typed value is a :name parameter.

#include "platform/db/SqlText.h"

#include <QString>

namespace produtos {

struct Consulta {
    QString sql;
    Params params;
};

} // namespace produtos
