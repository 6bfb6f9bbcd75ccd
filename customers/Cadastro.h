#pragma once
// The customer record's postings and computations: the insert and the change of a customer row (with
// the audit rows of a change, in one transaction), the photo, the income and credit-limit derivation,
// the contract's salary factor, the guarantor's income, and the look-ups of the record's checks
// (black list, customers with the same name, CPF or CNPJ). The screen gathers the values by column;
// only the columns of the fixed lists below reach SQL, every value bound.

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace clientes {

// The columns the record writes on an insert and on a change (codigofilial, the dates, the operator,
// the opening balances and the password are added by the postings themselves).
const QStringList& colunasInsercao();
const QStringList& colunasAlteracao();

// The values of a record by column (every value typed as the column takes it).
using ValoresCliente = Params;

// A change that matched no customer row (deleted by another workstation meanwhile).
class ClienteInexistente : public std::runtime_error {
public:
    ClienteInexistente() : std::runtime_error("Cliente não encontrado: foi excluído por outra estação.") {}
};

// A customer the record refuses to store whatever road leads to the posting: one without a name (it
// would head every customer list and picker). The text is the record's own message.
class ClienteSemNome : public std::runtime_error {
public:
    ClienteSemNome() : std::runtime_error("Nome não pode ser vazio !") {}
};

// Inserts a new customer of the session's branch and returns its code (the one this insert took).
// Site access starts locked: the password is the Argon2id string of a random password shown to nobody.
// Throws ClienteSemNome (nothing written) for a name of blanks or none.
qint64 inserirCliente(Connection& c, const Sessao& s, const ValoresCliente& valores);

// Changes a customer and, in the same transaction, writes the audit rows of the change (department
// "Clientes"): a changed name or CPF, a changed situation. Throws ClienteInexistente when no row has
// the code, ClienteSemNome (nothing written) when the name is blanks or none.
void alterarCliente(Connection& c, const Sessao& s, qint64 codigo, const ValoresCliente& valores);

// Stores a customer's photo (a JPEG stream): the customer's row of clientesfoto is replaced or added.
void gravarFoto(Connection& c, const QString& filial, qint64 codigo, const QByteArray& jpeg);
// The stored photo (empty when none).
QByteArray lerFoto(Connection& c, qint64 codigo);
// Whether the customer has exactly one photo row (a change replaces it; otherwise one is appended).
bool temUmaFoto(Connection& c, qint64 codigo);

// ---- Computations ----
struct Renda {
    Currency comprovada; // "Renda Comprovada :" = salary + spouse's income
    Currency total;      // "Total da Renda bruta : " = comprovada + complementary income
    Currency credito;    // the credit limit: derived when the limit follows the income, else as typed
};
Renda CalculaRenda(Currency salario, Currency salarioConj, Currency outrasRendas, Currency creditoDigitado,
                   bool usaFatorLimite, Currency fatorLimite);

// The contract's minimum-wage factor, "##0.0000"; nothing when it cannot be computed (no minimum wage).
std::optional<QString> fatorSalario(Currency valorContrato, Currency salarioMinimo);

// The guarantor's income for an entry of the salary-multiple box ("1.5 - Salários" ...).
Currency rendaAvalista(const QString& entrada, Currency salarioMinimo);
// The entries of that box; the default is the second.
const QStringList& multiplosSalario();

// ---- Look-ups of the checks ----
// Whether an identifier (CPF or CNPJ column) is on the black list in force.
bool naListaNegra(Connection& c, const QString& coluna, const QString& valor);
// The name of a customer holding the CPF (also as a spouse's CPF when asked), of the CNPJ, or of that
// exact name; empty when none. `excetoCodigo` leaves one customer out (the one being changed).
QString clienteComCpf(Connection& c, const QString& cpf, bool tambemConjuge);
// The statement of that look-up (sql, the CPF bound as :v).
QString sqlClienteComCpf(bool tambemConjuge);
QString clienteComCnpj(Connection& c, const QString& cnpj);
bool existeNome(Connection& c, const QString& nome);

} // namespace clientes
