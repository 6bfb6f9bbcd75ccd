#pragma once
// The product picker (other subsystems reach it through produtos::servicos().escolherProduto, which
// app/ fills with it), and the register opened from the main window.
//
// Only Enter on the grid or in the search box picks; Esc, "F&echar" or the close box return nothing.

#include "platform/db/DataSet.h"
#include "products/Servicos.h"

#include <optional>

class QWidget;

namespace produtos {

// Shows the register as a picker. The chosen product comes back as a one-row DataSet with every
// column of the register's branch row plus deposito, disponivel and precominimo; the same row is left
// in produtos::dados().ClientDataSetPrd1. Nothing is returned when the operator closed without
// choosing (ClientDataSetPrd1 is then empty). glb_tabelaProdutos is as it was before the call.
std::optional<DataSet> escolherProduto(QWidget* dono, const OpcoesSeletor& opcoes = {});

// The register from the main window ("&Produtos", F2): closing it loads no product. The options list
// it already filtered (the management assistant's products at or below their minimum stock).
void abrirCadastroProdutos(QWidget* dono, const OpcoesSeletor& opcoes = {});

} // namespace produtos
