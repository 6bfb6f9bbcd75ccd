#pragma once
// What the configuration screens use of the other subsystems. app/ fills it at start-up
// (app::instalarGeradorCarnet); a service left empty keeps the button that opens it disabled.
//
//   if (config::servicos().geradorLayouts)
//       config::servicos().geradorLayouts(this);   // the booklet and label layout designer, modal

#include <functional>

class QWidget;

namespace config {

struct Servicos {
    // The booklet and label layout designer of the printing subsystem ("Gerador de Carnês e
    // Etiquetas"), shown modally; the "..." beside the parameters "Carnet:" and "Etiqueta :" open it.
    // Left empty, both buttons stay disabled.
    std::function<void(QWidget*)> geradorLayouts;
};

Servicos& servicos();

} // namespace config
