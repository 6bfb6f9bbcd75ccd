#pragma once
// Keyboard and mouse input of the whole program held back while a device prints (a TEF slip): an
// application-wide event filter that swallows key, mouse and wheel events. Hold it with the guard,
// which releases it on every path, exceptions included.
//
//   ui::BloqueioEntrada bloqueio;   // input blocked until it goes out of scope (or liberar())

namespace ui {

void bloquearEntrada(bool bloquear);
bool entradaBloqueada();

class BloqueioEntrada {
public:
    BloqueioEntrada() { bloquear(); }
    ~BloqueioEntrada() { liberar(); }
    void bloquear()
    {
        if (!ativo_)
            bloquearEntrada(true);
        ativo_ = true;
    }
    void liberar()
    {
        if (ativo_)
            bloquearEntrada(false);
        ativo_ = false;
    }
    BloqueioEntrada(const BloqueioEntrada&) = delete;
    BloqueioEntrada& operator=(const BloqueioEntrada&) = delete;

private:
    bool ativo_ = false;
};

} // namespace ui
