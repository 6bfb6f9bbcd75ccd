#pragma once
// Opening a web page or a document with the desktop's default program: the one place that does it,
// so tests can see what would have opened instead of starting a browser.

#include <QUrl>
#include <functional>

namespace ui {

void abrirEndereco(const QUrl& endereco);
// The opener abrirEndereco calls (the desktop's by default); tests replace it.
std::function<void(const QUrl&)>& abridorDeEnderecos();

} // namespace ui
