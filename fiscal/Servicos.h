#pragma once
// What the fiscal subsystem offers the others: the workstation's fiscal printer as its ecf row
// describes it now, and the showing of a printer operation's answer to the operator. app/ fills them at
// start-up (app::instalarServicosFiscal); the operations themselves are the plain functions of
// CupomFiscal.h, DiaFiscal.h and NaoFiscal.h, called with the printer.
//
//   const fiscal::Retorno r = fiscal::mostrar(TerminarFechamentoCupom(fiscal::impressora(), rodape));

#include "core/Servico.h"
#include "fiscal/Impressora.h"

#include <functional>

namespace fiscal {

struct Servicos {
    // The workstation's printer: its ecf row as loaded at login (read again after it is written).
    std::function<Impressora()> impressora = servico::ausente<Impressora()>("fiscal: impressora da estação");
    // Shows the answer's messages in order (message dialog, OK), keeps the printer's return-code
    // globals, reads the ecf row again when the operation wrote it, and ends the program when the
    // printer answered NAK.
    std::function<void(const Retorno&)> mostrarRetorno =
        servico::ausente<void(const Retorno&)>("fiscal: mostrar retorno da impressora");
    // Ends the program (a checkout that cannot go on).
    std::function<void()> encerrarPrograma = servico::ausente<void()>("fiscal: encerrar programa");
};

Servicos& servicos();

// servicos().impressora(), and an answer shown with servicos().mostrarRetorno (then returned).
inline Impressora impressora()
{
    return servicos().impressora();
}
inline Retorno mostrar(const Retorno& r)
{
    servicos().mostrarRetorno(r);
    return r;
}

} // namespace fiscal
