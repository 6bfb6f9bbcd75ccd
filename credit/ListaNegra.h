#pragma once
// The customer black list (listanegra): people and companies, by CPF or CNPJ, to whom the shop does
// not sell on credit. Rows in force have excluido "N"; a removal sets "S", nothing is deleted. Every
// value is bound.
//
//   DataSet l = credito::listanegra::ativos(c);
//   if (auto r = credito::listanegra::recusa(c, e, true)) { show r->mensagem; focus r->campo; }
//   if (auto r = credito::listanegra::incluir(c, e)) { show r->mensagem; }

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace credito::listanegra {

struct Entrada {
    qint64 id = 0;
    QString nome; // upper case
    QDate data;   // date of first listing
    QString cpf;  // digits only, or empty
    QString cnpj; // digits only, or empty
    QString observacao;
};

// The rows in force, in name order.
DataSet ativos(Connection& c);

// "Pesquisar por": name beginning with the text, or the exact CPF or CNPJ.
enum class Pesquisa { Nome = 0, Cpf = 1, Cnpj = 2 };
DataSet pesquisar(Connection& c, Pesquisa por, const QString& texto);

Entrada daLinha(const DataSet& ds, int linha);

// The entry check, stopping at the first failure: the message and the field that takes the focus.
// The duplicate test runs for a new row only (a changed row keeps its own identifiers).
enum class Campo { Nome, Cpf, Cnpj };
struct Recusa {
    QString mensagem;
    Campo campo;
};
std::optional<Recusa> recusa(Connection& c, const Entrada& e, bool inclusao);

// Inserts a new row, checking again in the same transaction that its CPF or CNPJ is not listed (another
// workstation may have listed it since the entry check): the refusal when it is, nothing written.
std::optional<Recusa> incluir(Connection& c, const Entrada& e, qint64* id = nullptr);
// The row changed (name, date shown, identifiers, remark); a row gone meanwhile is an error.
void alterar(Connection& c, const Entrada& e);
// Takes the row out of force.
void excluir(Connection& c, qint64 id);

} // namespace credito::listanegra
