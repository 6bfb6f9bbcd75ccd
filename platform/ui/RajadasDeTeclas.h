#pragma once
// Who typed a run of keys: a barcode reader or a person. A reader sends the characters of a code closer
// together than a person types them and ends the code with Enter; a person's keys come further apart,
// or are command keys (F7, Esc, Delete, Alt+3), or characters that no quick Enter follows.
//
// The keys are given as they are read, each press with the display's time of the press (its clock in
// milliseconds, the same for every key, however late the program reads them). A run of presses each
// within kIntervaloLeitor of the one before is one burst: characters then Enter, with at least
// kMinimoCaracteres characters, make it a reader's code; anything else closes it as a person's. A burst
// of characters still open (its Enter may yet come) is undecided until the next press, or until
// encerrarAberta() says that none came in time.
//
//   ui::RajadasDeTeclas r;
//   auto a = r.pressionada(ui::RajadasDeTeclas::Tipo::Caractere, t);  // a->decisao: Indecisa
//   ...
//   auto e = r.pressionada(ui::RajadasDeTeclas::Tipo::Enter, t + 20); // a->decisao: Codigo

#include <cstdint>
#include <memory>

namespace ui {

class RajadasDeTeclas {
public:
    // A reader's characters come at most this far apart; a person's (even a quick one's) further.
    static constexpr uint32_t kIntervaloLeitor = 50;
    // The shortest code a reader sends.
    static constexpr int kMinimoCaracteres = 3;

    enum class Tipo {
        Caractere,   // a character typed (digits, letters, signs) without Ctrl or Alt
        Enter,       // Enter, of the main keys or of the keypad
        Modificador, // Shift, Ctrl, Alt pressed alone: part of the keys around it
        Comando,     // everything else: function keys, Esc, Tab, arrows, Delete, a key with Ctrl or Alt
    };
    enum class Decisao { Indecisa, Codigo, Pessoa };

    struct Rajada {
        Decisao decisao = Decisao::Indecisa;
        int caracteres = 0;
    };

    // The burst the press belongs to; its decision may change as later presses come (shared by every
    // key of the burst).
    std::shared_ptr<Rajada> pressionada(Tipo tipo, uint32_t momento);
    // No press followed the open burst in time: it is a person's.
    void encerrarAberta();
    // Whether a burst is still open and undecided.
    bool temAberta() const { return aberta_ != nullptr; }

private:
    void fecharComoPessoa();
    static std::shared_ptr<Rajada> sozinha();

    std::shared_ptr<Rajada> aberta_;
    uint32_t ultima_ = 0;
};

} // namespace ui
