#pragma once
// Passing the cheques this workstation marked on to a third party. The confirmation is one
// transaction: the cheques are claimed inside it (marked by this workstation, neither deposited nor
// passed on), every amount posted (the batch row, its discount, the expense) is the sum of the cheques
// claimed, and every row written carries one new batch key (core/Interpolador.h).

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

struct Sessao;

namespace banking::repasses {

struct Repasse {
    QString destinatario; // the third party
    // The expense account and sub-account codes (5 characters) and their descriptions, for the
    // discount of cheques paid out before their due date; needed only when there is a discount.
    QString contaDespesa, subcontaDespesa, descricaoConta, descricaoSubconta;
    QString filialDespesa; // the branch the expense chart is read for
};

enum class Recusa {
    Nenhuma,
    SemConta,   // "Escolha conta e sub-conta!"
    NaoDespesa, // "Conta não é uma despesa!"
};
QString mensagem(Recusa r);

struct Resultado {
    qint64 linhas = 0; // 0: nothing marked by this workstation was still open; nothing was written
    Currency total;    // sum of valorcheque of the cheques passed on
    Currency desconto; // sum of their valordesconto
    QString interpolador;
    Recusa recusa = Recusa::Nenhuma; // a discount without a fit expense account: nothing written
};

// The refusal of opening the panel "Re&passar", or empty. The current row is read again by its id and
// the marks from the database: an empty listing "Nenhum cheque selecionado! ", the current cheque
// deposited "Cheque já foi selecionado! ", not marked by this workstation "Marque um cheque para
// repassar ! ", a marked cheque deposited "Selecione cheques não depositados. Cheque(s) já
// depositado(s)! ", none marked "Marque um cheque! ", a marked cheque passed on "Cheque(s) já
// repassado(s)xxx !".
QString verificarAbertura(Connection& c, const QString& ip, bool listaVazia, qint64 idAtual);

// The discount of this workstation's marked open cheques (sum of valordesconto).
Currency descontoMarcado(Connection& c, const QString& ip);

// The expense checks made before writing when there is a discount: an account and a sub-account
// chosen, the sub-account an expense (despesa not "N").
Recusa verificarDespesa(Connection& c, const Repasse& r, const Currency& desconto);

// The cheques are closed with repassado "S", semfundo "N", the working date as datarepasse, the
// recipient, the operator and the key, and unmarked. Each lowers its customer's cheque debt by its
// valor; a cheque that had come back unpaid resolves the pendency of its return and adds a resolved
// pendency of minus its valorcheque under the new key. The batch row (dbcheques, "Repassados") holds
// the total and the discount; a discount is posted as an expense of the chosen account ("Desconto de
// cheques"). Batch and expense rows carry the server's date. Throws DbError (nothing written).
Resultado repassar(Connection& c, const Sessao& s, const Repasse& r);

} // namespace banking::repasses
