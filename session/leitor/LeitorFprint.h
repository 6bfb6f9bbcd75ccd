#pragma once
// The workstation's fingerprint reader through the fingerprint library (libfprint): the first reader the
// library finds (USB readers, or its virtual reader when FP_VIRTUAL_DEVICE names a socket, as in tests
// and demos). The template stored for an operator is the library's serialised print, in Base64 text.
//
// The library runs on GLib's main context, which the program's event loop also runs: each operation
// waits there for its end (a capture waits for the finger), so the windows keep being painted and the
// prompt's "Cancelar" reaches cancelar(). Nothing of GLib or of the library leaves this class.
//
// Error codes (shown in the messages between brackets): 1 no reader; 100 + the library's device error
// (102 reader not open, 104 busy, 106 template of another reader or damaged, 109 finger already
// enrolled...); 200 + a capture to be repeated; 300 + an I/O error (319 capture cancelled).

#include "session/LeitorBiometrico.h"

#include <memory>

class LeitorFprint : public LeitorBiometrico {
public:
    LeitorFprint();
    ~LeitorFprint() override;

    bool presente() const override;
    int iniciar() override;
    void encerrar() override;
    bool confere(const QString& modeloArmazenado, const AoPedirDedo& aoPedirDedo = {}) override;
    int cadastrar(const QString& operador, QString& modelo, const AoPedirDedo& aoPedirDedo = {}) override;
    void cancelar() override;

    // The reader's name as the library gives it ("" when none).
    QString nome() const;
    // Told each time the reader waits for a finger, after the prompt: where the virtual reader of tests
    // and demos gets its finger.
    AoPedirDedo dedoSimulado;

    struct Estado;

private:
    std::unique_ptr<Estado> e_;
};
