#pragma once
// The writes of the customer-context registers that touch more than one table, each all or nothing,
// and the take-over of a service from a product.
//
//   if (!config::alterarSituacao(c, codigo, "NORMAL", "BLOQUEADO", "S", sessao.filial)) ... // row gone

#include <QString>
#include <optional>

class Connection;
class DataSet;
struct Sessao;

namespace config {

// Renames a customer situation (or changes its flag) and carries the new name and flag into the
// customers of `filial` that held the old name, in one transaction. False, nothing written, when the
// situation no longer exists; a database error throws and leaves nothing changed.
bool alterarSituacao(Connection& conexao, int codigo, const QString& nomeAntigo, const QString& novoNome,
                     const QString& restritiva, const QString& filial);

// Renames a profession and carries the new name into the profession, spouse's profession and
// guarantor's profession of the customers of every branch that held the old name, in one
// transaction. False, nothing written, when the profession no longer exists.
bool alterarProfissao(Connection& conexao, int inc, const QString& nomeAntigo, const QString& novoNome);

// The type of a product that is a service.
inline const QString TipoServico = QStringLiteral("1 - Servico");

// The product of the session's branch a typed code names: by code up to 9 characters (trimmed), by
// barcode from 10 on. One row or nothing.
std::optional<DataSet> produtoParaServico(Connection& conexao, const Sessao& sessao, const QString& digitado);

// Takes a service over from the product `codigo` of the session's branch: code, description, branch,
// price, rate and tax situation copied by one insert-from-select. Returns the rows written (0 when the
// product is not there).
int importarServico(Connection& conexao, const Sessao& sessao, const QString& codigo);

} // namespace config
