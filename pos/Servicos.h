#pragma once
// The windows and documents of other subsystems that the checkout opens: the cash desk's keys (customer
// picker, fiscal-printer menu, document lists, chat, the TEF recovery; the withdrawal and the cash
// report are the cash subsystem's services, cash/Servicos.h) and the documents the
// payment screen offers after recording (booklet, promissory note, bank slips, cheque filling, sale
// contract, the TEF lines of the card voucher). app/ fills them at start-up (app::instalarServicosPdv);
// a service app/ has not filled says so when called.
//
//   pos::servicos().clientes(this);   // F3 on the cash desk

#include "core/Servico.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class T_PDV3;

namespace pos {

struct Servicos {
    // F3: the customer picker.
    std::function<void(QWidget*)> clientes = servico::ausente<void(QWidget*)>("pdv: clientes");
    // F7 and a click on the idle screen's background: the fiscal-printer menu.
    std::function<void(QWidget*)> menuECF = servico::ausente<void(QWidget*)>("pdv: menu do ECF");
    // F8: the document list.
    std::function<void(QWidget*)> documentos = servico::ausente<void(QWidget*)>("pdv: documentos");
    // F4 in item entry: today's documents of the operator.
    std::function<void(QWidget*)> documentosHoje = servico::ausente<void(QWidget*)>("pdv: documentos do dia");
    // F12: the LAN chat.
    std::function<void(QWidget*)> chat = servico::ausente<void(QWidget*)>("pdv: chat");
    // The card register (the card panel's search button), modal.
    std::function<void(QWidget*)> cartoes = servico::ausente<void(QWidget*)>("pdv: cadastro de cartões");
    // Run when the idle screen is created on a TEF workstation: restores and cancels the TEF
    // transactions an interruption left pending.
    std::function<void(QWidget*)> recuperarTef = servico::ausente<void(QWidget*)>("pdv: recuperar TEF");
    // A dedicated cash desk's idle screen was closed: the program ends.
    std::function<void()> encerrarPrograma = servico::ausente<void()>("pdv: encerrar o programa");

    // The documents of a store-credit sale and the cheque filling, over the payment screen.
    std::function<void(T_PDV3&)> ImprimirCarne = servico::ausente<void(T_PDV3&)>("pdv: carnê");
    std::function<void(T_PDV3&)> ImprimirPromiss = servico::ausente<void(T_PDV3&)>("pdv: nota promissória");
    std::function<void(T_PDV3&)> ImprimirBoleto = servico::ausente<void(T_PDV3&)>("pdv: boleto bancário");
    std::function<void(T_PDV3&)> preencherCH = servico::ausente<void(T_PDV3&)>("pdv: preenchimento de cheque");
    // The sale-contract form of the document.
    std::function<void(int documento)> contrato = servico::ausente<void(int)>("pdv: contrato de venda");
    // Lines held from a TEF transaction of this sale (the dedicated client's or the TEF component's),
    // printed on the card voucher.
    std::function<QStringList(bool tefDedicado)> linhasTef = servico::ausente<QStringList(bool)>("pdv: linhas do TEF");
};

Servicos& servicos();

} // namespace pos
