#pragma once
// The writes of the product register's actions on the selected product: deletion (a change of
// situation with its audit row) and the registration of a mother branch's product at a branch.
// The register's buttons call these after their messages and rights (see T_FrmProdutosAcoes.h).

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QString>

namespace acoes {

enum class Exclusao { Feita, ComEstoque, NaoEncontrado };

// Marks the product "Excluído" at the branch, only while its stock is zero, and writes the audit row
// "Exclusão de produto", in one transaction. At the head office with linked registration
// (produtoscadastro "S") every branch row of the code whose stock is zero is marked too; a branch row
// that still holds stock keeps its situation.
Exclusao excluir(Connection& c, const QString& tabela, const QString& codigofilial, const QString& codigo,
                 const QString& descricao, bool cadastroInterligado);

// --- Registration at a branch (T_FrmCadPrdFilial) ---

// The mother branch of a branch (configfinanc.filialmae, first five characters); its product table is
// tabelaProdutosDaFilial (core/Sessao.h).
QString filialMae(Connection& c, const QString& codigofilial);
// The mother branch's product found by code or by barcode (codigo, descricao, grupo, subgrupo); none: empty.
DataSet produtoDaMae(Connection& c, const QString& mae, const QString& texto, bool porCodigoBarras);

enum class CadastroFilial { Feito, JaCadastrado, NaoNaMae };

// Copies the mother branch's product (found by code) into produtosfilial for the branch with its stock
// counters, movement dates and monthly figures at zero, and copies its grade rows with quantity 0, in
// one transaction. The mother branch's own row is never touched.
CadastroFilial cadastrarNaFilial(Connection& c, const QString& codigo, const QString& filialDestino,
                                 const QString& filialMae);

} // namespace acoes
