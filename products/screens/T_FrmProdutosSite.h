#pragma once
// The shopping-site drop-down of the product register ("Loja virtual", menu popZUZuvudiri): publishing
// the selected product's promotion, the shop's active promotions on the site, and the site's home page.
// The button is enabled when the installation has the site's settings file.

class T_FrmProdutos;

namespace siteRegistro {

void ligarSite(T_FrmProdutos& f);
// "Exportar Produto para o site": the selected product must be in promotion and have a picture.
void exportarProduto(T_FrmProdutos& f);

} // namespace siteRegistro
