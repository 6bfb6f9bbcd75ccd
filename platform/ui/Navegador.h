#pragma once
// Opening a web page or a document with the desktop's default program: the one place that does it,
// so tests can see what would have opened instead of starting a browser.

#include <QUrl>
#include <functional>

namespace ui {

// Opens the address; false when the desktop has no program for it (no browser on the machine), which
// the opener reports through enderecoNaoAberto().
bool abrirEndereco(const QUrl& endereco);
// The opener abrirEndereco calls (the desktop's by default); tests replace it.
std::function<void(const QUrl&)>& abridorDeEnderecos();
// Called by an opener that found no program to open the address with.
void enderecoNaoAberto();

} // namespace ui
