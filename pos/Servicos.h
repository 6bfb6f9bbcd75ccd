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
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QWidget;
class T_PDV3;

namespace pos {

// A counter sale handed to the payment screen (the fields the counter-sale screen sets on it). The
// items are the workstation's work rows; no payment lines of the workstation are left.
struct VendaBalcao {
    bool preVenda = false;      // the payment screen saves a pre-sale instead of recording a sale
    Currency soma;              // the running total: what the hidden item screen's txtsoma carries
    Currency descontoGerencial; // a released manager discount: collected is soma - this, discount fixed
    QString nomeCliente;        // the customer's name box
    Currency valorParaDesconto; // base of the coupon discount
    QString classe;             // first 4 characters of the class box
    QString vendedor;           // first 3 characters of the seller box
    int parcelas = 0;           // instalments of the chosen table (0: none): fixes them as the most allowed
    bool descontoBloqueado = false; // the table takes no discount (aceitadescontos "N" or a negative rate)
    Currency valorMaxCR;        // the most store credit may finance (S - down payment), 0 for none
    bool vendaVista = false;    // cash sale: store credit, vouchers, cheques and cards disabled
    Currency entrada;           // the down payment typed on the counter sale
    QString ecf = QStringLiteral("0"); // first character of the printer model, "0" without the printer
    // The delivery data confirmed on the counter sale (the delivery globals while the payment screen is
    // shown); the date "dd/MM/yyyy", the state two letters.
    bool entrega = false;
    QString observacaoEntrega, responsavelEntrega, enderecoEntrega, numeroEntrega, bairroEntrega, cepEntrega,
        cidadeEntrega, horaEntrega, dataEntrega, ufEntrega;
};

// A pre-sale brought to the cash desk and recorded at once with the payment split it was taken with:
// what the payment screen is handed (its work lines of caixas are already this workstation's).
struct PreVendaPaga {
    Currency soma;     // the items' total less the discount: what the hidden item screen's txtsoma carries
    Currency desconto; // the pre-sale's discount
    QString classe, vendedor, nrdevolucao, prevendaOrigem, cartaoFidelidade;
    Currency dinheiro, cheque, cartao, crediario, devolucao;
    Currency totalPago; // the cash handed over when the pre-sale was paid, change included
    int parcelas = 0;  // cheque and store-credit lines: fixed as the instalments
    bool descontoGerencial = false;
    bool restricao = false, ultrapassado = false, inadimplente = false; // the customer checks' releases
    // Delivery data of the pre-sale (the delivery globals while it is recorded); the date "dd/MM/yyyy".
    bool entrega = false;
    QString observacaoEntrega, responsavelEntrega, enderecoEntrega, numeroEntrega, bairroEntrega, cepEntrega,
        cidadeEntrega, horaEntrega, dataEntrega;
    QString ecf = QStringLiteral("0"); // first character of the printer model, "0" without the coupon
    // The coupon printed when the pre-sale was saved (six digits) and its printer's number: the sale
    // is recorded with them and no second coupon. Empty: none.
    QString cupomFiscal, ecfNumero;
};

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
    std::function<QStringList(const T_PDV3&, bool tefDedicado)> linhasTef =
        servico::ausente<QStringList(const T_PDV3&, bool)>("pdv: linhas do TEF");

    // What the checkout offers the counter sale: the payment screen over a hidden item screen, true when
    // it recorded the sale (or saved the pre-sale); the differentiated-rate dialog, its choice 0 to 3.
    std::function<bool(QWidget*, const VendaBalcao&)> pagarVendaBalcao =
        servico::ausente<bool(QWidget*, const VendaBalcao&)>("pdv: pagamento da venda de balcão");
    std::function<int(QWidget*)> escolherTipoAliquota = servico::ausente<int(QWidget*)>("pdv: alíquota diferenciada");
    // A pre-sale brought to the cash desk: recorded at once with its own payment split (true when
    // recorded); and the pre-sale the next recording rewrites (0: the next pre-sale saved is a new one).
    std::function<bool(QWidget*, const PreVendaPaga&)> finalizarPreVenda =
        servico::ausente<bool(QWidget*, const PreVendaPaga&)>("pdv: finalizar pré-venda");
    std::function<void(int numero)> retomarPreVenda = servico::ausente<void(int)>("pdv: pré-venda retomada");
    // The payment panels' customer: the customer list as a picker filtered by code (a whole number typed)
    // or by the start of the name; the chosen customer's full clientes row, empty when none was chosen.
    std::function<DataSet(QWidget*, const QString& texto, bool porCodigo)> escolherCliente =
        servico::ausente<DataSet(QWidget*, const QString&, bool)>("pdv: escolher cliente");
    // The dependant who buys for the customer ("Escolher dependente ? "); "" when none.
    std::function<QString(QWidget*, qint64 codigo, const QString& nome)> escolherDependente =
        servico::ausente<QString(QWidget*, qint64, const QString&)>("pdv: escolher dependente");
    // F10: the quick customer look-up of the loyalty card; the chosen customer's code and name, an
    // empty code when none was chosen.
    std::function<std::pair<QString, QString>(QWidget*)> cartaoFidelidade =
        servico::ausente<std::pair<QString, QString>(QWidget*)>("pdv: cartão fidelidade");
    // The bank register (the cheque panel's "+"), modal.
    std::function<void(QWidget*)> cadastroBancos = servico::ausente<void(QWidget*)>("pdv: cadastro de bancos");
    // The editor of the workstation's payment lines (values, due dates, cheque data), modal.
    std::function<void(QWidget*)> editarPagamentos = servico::ausente<void(QWidget*)>("pdv: alterar pagamentos");
    // The return numbered n in view mode, modal ("Ver &Itens" of the payment screen's return panel).
    std::function<void(QWidget*, int numero)> verDevolucao =
        servico::ausente<void(QWidget*, int)>("pdv: itens da devolução");
};

Servicos& servicos();

} // namespace pos
