#pragma once
// The windows of other subsystems that the document list opens (the items window of a recent document,
// the customer bonus entry, the papers of a sale the payment screen prints, the sale contract, the
// receipt of instalments), and those the counter sale opens (cash withdrawal, cash report, fiscal-printer
// commands, the instalment tables). Each stays empty until the subsystem that owns it is built and app/ fills
// it; the list's button or menu item stays disabled meanwhile.
//
//   if (documentos::telasExternas().contrato) documentos::telasExternas().contrato(this, documento);

#include "platform/db/Currency.h"
#include "sales_documents/VendaBalcao.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace documentos {

// The papers of a sale printed over the workstation's rebuilt work rows: booklet, promissory note,
// bank slips, cheque filling.
enum class PapelVenda { Carne, Promissoria, Boleto, PreencherCheque };

// What the payment screen's printers read besides the work rows (the document's values).
struct DadosPapelVenda {
    int documento = 0;
    Currency total, desconto, encargos, valorServicos, descontoServicos;
    Currency dinheiro, cheque, cartao, crediario, devolucao;
    QString vendedor, classe;
    QString cartaoFidelidade = QStringLiteral("0");
};

// How the list opens the items window of a recent document.
struct AberturaItens {
    int documento = 0;
    QDate data;
    bool estornado = false;
    bool romaneio = false;        // the manifest button shown
    bool entrega = false;         // the deposit-delivery button shown
    bool permitirEntrega = true;  // false when the document's delivery is concluded
};

// The invoice window opened from the document list: a typed-items invoice (documento 0, "vendanf"), or
// the invoice of a sale document with its items fixed, re-issuing its recorded number when asked.
struct AberturaNota {
    bool avulsa = false;
    qint64 documento = 0;
    bool reemitida = false;
    QString numeroAnterior; // shown as the invoice's number when re-issuing
    QString arquivovenda;   // "venda" for a document of the working day, else "vendaarquivo"; "vendanf" typed
};

// The selected document, for the number of a hand-written invoice.
struct AberturaNotaManual {
    qint64 documento = 0;
    QDate data;
    QString nome;
    Currency total;
    qint64 nrnotafiscal = 0;
};

struct TelasExternas {
    // The items window of a recent document.
    std::function<void(QWidget*, const AberturaItens&)> itensDocumento;
    // "Lançar &Bônus Cliente" on a document (its number); the list reads the document again after.
    std::function<void(QWidget*, int documento)> lancarBonus;
    // A paper of a sale, printed by the payment screen's printers.
    std::function<void(QWidget*, PapelVenda, const DadosPapelVenda&)> papelVenda;
    // The sale-contract form of the document.
    std::function<void(QWidget*, int documento)> contrato;
    // The invoice window, shown modally.
    std::function<void(QWidget*, const AberturaNota&)> notaFiscal;
    // The list of issued invoices ("Relatório NF-e Emitidas"), shown modally.
    std::function<void(QWidget*)> notasEmitidas;
    // The number of a hand-written invoice recorded against a document ("Nota Fiscal Manual"); true
    // when it was recorded.
    std::function<bool(QWidget*, const AberturaNotaManual&)> notaManual;
    // The printed list of the documents with an invoice number ("Listagem de NF manuais").
    std::function<void(QWidget*)> notasManuais;
    // The receipt of instalments of a receipt document, in the workstation's receipt layout.
    std::function<void(QWidget*, int documento)> recibo;
    // The instalment-table window as a picker (counter sale, "&Calcular Juros"): the table chosen,
    // nothing when the window closed without one.
    std::function<std::optional<balcao::TabelaJuros>(QWidget*)> escolherTabelaJuros;
    // The counter sale's keys: F5 the cash withdrawal in the counter sale's mode, F6 the cash report of
    // the operator's own till, F7 the fiscal-printer command window (each modal; empty: the key does
    // nothing).
    std::function<void(QWidget*)> sangria;
    std::function<void(QWidget*)> relatorioCaixa;
    std::function<void(QWidget*)> menuECF;
    // The collection screen (the list's Alt+C, after the document's titles were written), modal.
    std::function<void(QWidget*)> cobranca;
    // A pre-sale workstation's counter sale left without "menu": the whole program ends.
    std::function<void()> encerrarPrograma;
};

TelasExternas& telasExternas();

} // namespace documentos
