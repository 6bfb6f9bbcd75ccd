#pragma once
// Items of a stock movement the system already holds, imported into the invoice being prepared at a
// workstation (its rows of vendas, `id` = the workstation key): a posted goods receipt, a finished
// customer return, a transfer received or sent, a return of goods to a supplier, a closed loss note.
// The look-ups say whether the movement is one of the branch; the imports copy its items whatever they
// said (the operator may confirm anyway). Each import is one transaction: its insert and the update of
// the tax columns from the branch's product register either both land or neither does. The imported
// rows carry this workstation's key from their INSERT ... SELECT on, so the update touches this
// workstation's rows only.

#include "core/Sessao.h"
#include "platform/db/Connection.h"

#include <QString>
#include <optional>

namespace notas {

// --- look-ups on leaving a number field ---

// The supplier of a posted goods receipt of the branch; empty optional when there is none.
std::optional<QString> fornecedorDaEntrada(Connection& c, const Sessao& s, qint64 numero);
// A transfer whose destination (entrada) or origin (saída) is the branch.
bool transferenciaDaFilial(Connection& c, const Sessao& s, qint64 numero, bool entrada);
// A return of goods to a supplier made by the branch.
bool devolucaoFornecedorDaFilial(Connection& c, const Sessao& s, qint64 numero);
// The CFOP of a closed loss note of the branch ("" when the note has none); empty optional when the
// branch has no such closed note.
std::optional<QString> cfopDaPerda(Connection& c, const Sessao& s, qint64 numero);

inline const QString msgEntradaNaoEncontrada = QStringLiteral("Entrada não encontrada !!");
inline const QString msgTransferenciaNaoEncontrada =
    QStringLiteral("Transferência não encontrada ou origem/destino não é da filial !!");
inline const QString msgDevolucaoFornecedorNaoEncontrada =
    QStringLiteral("Devolução para o fornecedor não encontrada ou não é da filial !");
inline const QString msgPerdaNaoEncontrada = QStringLiteral("Perda/Avaria não encontrada ou não é da filial !");

// --- what the invoice gives the product update ---

struct OpcoesImportacao {
    QString cfop;           // the invoice's CFOP code (first five characters of its CFOP box); "" when none
    QString tributacaoCFOP; // the tax situation of that CFOP from the CFOP register; "" when none
    bool geraIcms = true;   // the invoice's "Gerar ICMS"
};

// --- the imports ---

// One row per item of the goods receipt, its ICMS rate kept; no product update.
void importarEntrada(Connection& c, const Sessao& s, qint64 numero);
// One row per item of the transfer, then the transfer's product update.
void importarTransferencia(Connection& c, const Sessao& s, qint64 numero, const OpcoesImportacao& o);
// One row per item of the return to the supplier, then its product update (the CFOP left unset).
void importarDevolucaoFornecedor(Connection& c, const Sessao& s, qint64 numero);
// One row per item of the loss note, then its product update with the note's CFOP.
void importarPerda(Connection& c, const Sessao& s, qint64 numero, const QString& cfopPerdas);

// The customer return as the confirmation checks it.
enum class SituacaoDevolucao {
    NaoExiste, // "Devolução não existe !"
    SemNota,
    ComNota, // asks "Já foi emitido NF para esta devolução! Deseja continuar mesmo assim?"
};
SituacaoDevolucao situacaoDevolucao(Connection& c, qint64 numero);
inline const QString msgDigiteDevolucao = QStringLiteral("Digite um número de uma devolução!");
inline const QString msgDevolucaoNaoExiste = QStringLiteral("Devolução não existe !");
inline const QString msgDevolucaoComNota =
    QStringLiteral("Já foi emitido NF para esta devolução! Deseja continuar mesmo assim?");
inline const QString situacaoNFDevolucao = QStringLiteral("05 - NF-e ou CT-e numeração inutilizada");

// The returned lines of the branch (negative quantities carrying the return number, in the archive of
// closed days and in the open days' lines; a line present in both is taken once), as this
// workstation's rows with absolute quantity, cost, price and total; then the return's product update.
void importarDevolucaoCliente(Connection& c, const Sessao& s, qint64 numero, const OpcoesImportacao& o);

} // namespace notas
