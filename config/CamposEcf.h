#pragma once
// The fields of the workstation row ecf shown by the parameters window, tab by tab, and the fixed
// lists of printer models and layouts.

#include "config/CamposConfig.h"

namespace config {

// The ecf fields of the window ("&Este Terminal", "Impressão"); `mensagem` is the footer memo shared
// with configfinanc.msgrodapecupom and is not listed here.
const std::vector<CampoConfig>& camposEcf();

// Items of the printer model list; the first character is the model code read by the rest of the system.
const QStringList& modelosEcf();

} // namespace config
