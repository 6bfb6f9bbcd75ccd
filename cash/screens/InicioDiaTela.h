#pragma once
// The start of day on the screen side: runs the checks of cash/InicioDia.h for the logged-in session,
// asks the operator what they return (the till opening, the yearly inventory's notice), shows their
// errors, and keeps glb_caixaAberto. The main window's start of day calls it when first shown.
//
//   cash::EstadoInicioDia e = cash::iniciarDia(_dm().ConnecDm);
//   msgcx->setText(e.msgcx); Action45->setEnabled(e.habilitarPdv); ...
//   if (e.encerrarPrograma) qApp->exit(); else if (e.abrirVendaBalcao) AbrirVendaBalcao(); else if (e.abrirPdv) ...

#include "cash/InicioDia.h"

#include <functional>

class Connection;

namespace cash {

struct GanchosInicioDia {
    // Shows the till opening in opening mode with the balance preset (read-only; typed when it is 0)
    // and, when the balance is not 0, the supply box disabled and, with a fiscal printer, the amount typed instead
    // ("Saldo anterior R$: "). Unset: abrirCaixaInicioDia (T_FrmAberCaixa, modally).
    std::function<void(Currency saldoinicial)> abrirCaixa;
    // The yearly inventory snapshot of the branch for the last closed year; may throw DbError.
    // Unset: no yearly snapshot is taken.
    std::function<void(int anoFechado)> inventarioAnual;
    // The monthly receivables follow-up (calculated and recorded without being shown).
    std::function<void()> acompanhamentoMensal;
};

// The checks for glb_filial, glb_operador, the workstation's ecf row, the branch's configfinanc row
// and the working date glb_data. Sets glb_caixaAberto.
EstadoInicioDia iniciarDia(Connection& c, const GanchosInicioDia& ganchos = {});

// The till opening of the start of day on T_FrmAberCaixa. A balance of zero leaves the float to be
// typed.
void abrirCaixaInicioDia(Currency saldoinicial);

} // namespace cash
