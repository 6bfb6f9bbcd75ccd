#pragma once
// Closing the receivables this workstation marked (cheques, movcartoes): a deposit into a bank account
// or a settlement against a closed product return. Each confirmation is one call of a procedure of
// schema/banking.sql (BancoDepositarCheques, BancoDepositarCartoes), in one transaction: the rows
// closed are claimed inside it (marked by this workstation and still open), every amount posted is the
// sum of the rows claimed, and every row written carries one new batch key (core/Interpolador.h).

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

struct Sessao;

namespace banking::depositos {

// ---- Cheques ----

struct DepositoCheques {
    QString conta;               // the bank account credited; ignored on a settlement
    QString numeroDevolucao;     // a return's number: a settlement ("DV"), no bank credit, no batch row
    bool baixarProdutos = false; // the settlement also takes the return's products back
    QString vendedorDevolucao;   // the return's seller, on the cash line
};

struct Resultado {
    qint64 linhas = 0; // 0: nothing marked by this workstation was still open; nothing was written
    Currency total;    // sum of the rows closed
    Currency taxa;     // cards: the administrator's fee, rounded to cents
    bool produtosDevolvidos = false;
    QString interpolador;
};

// Cheques are closed with depositado "S", semfundo "N", the server's date as datarepasse and the
// account as contabancaria; the pendency of a returned cheque is resolved and the customer's cheque
// debt lowered by each cheque's valor while that debt is above 0.00. The bank credit carries the
// session's working date; the batch row (dbcheques, "Depositados") the server's date.
Resultado depositarCheques(Connection& c, const Sessao& s, const DepositoCheques& d);

// The refusal of "Depositar selecionados", or empty; the marks are read from the database: a listing
// without rows "Nenhum cheque selecionado! ", a marked cheque already deposited "Existe Cheque(s) já
// depositado(s)! ", none marked "Marque um cheque! ", a marked cheque passed on "Marcado cheque(s) já
// repassado(s)! ".
QString verificarDepositoCheques(Connection& c, const QString& ip, bool listaVazia);

// ---- Cards ----

struct DepositoCartoes {
    QString conta;           // the bank account credited; ignored on a settlement
    QDate dataDeposito;      // datadeposito of the receivables, date of the credit and of the batch
    QString numeroDevolucao; // a return's number: a settlement ("DV")
    bool baixarProdutos = false;
    // The fee's expense account and sub-account codes (5 characters) and their descriptions.
    QString contaDespesa, subcontaDespesa, descricaoConta, descricaoSubconta;
};

// The administrator's fee of this workstation's marked receivables: each row's valor at its own
// brand's rate, rounded to cents.
Currency taxaMarcada(Connection& c, const QString& ip);

// The refusal of a card confirmation before anything is written, or empty: a fee without the
// expense account and sub-account.
QString verificarCartoes(Connection& c, const Sessao& s, const DepositoCartoes& d);

// The refusal of opening the card deposit panel, or empty: an empty list "Nenhum cartao selecionado ! ",
// a listed row deposited "Impossível depositar. Parcela já depositada ! ", nothing marked by this
// workstation "Marque uma parcela ! ".
QString verificarAberturaCartoes(Connection& c, const QString& ip, bool listaVazia, bool listaTemDepositado);

// Card receivables are closed with depositado "S", the deposit date and the key ("DV" on a
// settlement). A deposit credits the account with the total less the fee and writes the batch row
// (dbcartoes) of the total with the fee as despesas; a settlement that takes products back writes a
// "DV" batch row. A fee above zero is posted as an expense of the chosen account.
Resultado depositarCartoes(Connection& c, const Sessao& s, const DepositoCartoes& d);

// ---- The product return ----

// A closed return (encerrado "S") by its number: whether it exists and whether it was already used
// (finalizada "S").
struct Devolucao {
    bool encontrada = false;
    bool finalizada = false;
    Currency valor; // gross sum(quantidade * preco)
    QString vendedor; // the return's seller
};
Devolucao procurarDevolucao(Connection& c, const QString& numero);

} // namespace banking::depositos
