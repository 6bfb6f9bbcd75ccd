#pragma once
// The reads of the product windows (register, edit, register actions), one function per statement,
// with the values they need as arguments. A failed read throws DbError.

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cadastro {

// The branches other than the head office, by code (codigofilial, fantasia, grupo): the register's
// "Filiais cadastradas".
DataSet filiaisParaCopia(Connection& c);
// The sales classes of a branch (codigo, descricao).
DataSet classesDaFilial(Connection& c, const QString& filial);
// The branch's kind of company (filiais.tipoempresa); "" for a branch without a row.
QString tipoEmpresa(Connection& c, const QString& filial);
// The branch's products come from the head office's register (configfinanc.produtoscadastro "S").
bool cadastroInterligado(Connection& c, const QString& filial);
// Whether the branch has interest tables (juros), which the price tables may use.
bool temTabelaJuros(Connection& c, const QString& filial);
// The first picture kept for a product code (JPEG bytes); none: empty.
QByteArray imagemDoProduto(Connection& c, const QString& codigo);
// A product of the table (a fixed name, tabelaProdutosValida) already has the barcode.
bool codigoBarrasNaTabela(Connection& c, const QString& tabela, const QString& codigobarras);

// The pickers of the product form.
// Group names, ordered; whether a group of that name exists.
QStringList nomesDeGrupos(Connection& c);
bool grupoExiste(Connection& c, const QString& grupo);
// The subgroup names of a group, ordered.
QStringList subgruposDoGrupo(Connection& c, const QString& grupo);
// Section names; whether a section of that name exists.
QStringList nomesDeSecoes(Connection& c);
bool secaoExiste(Connection& c, const QString& secao);
// The PIS/COFINS suspension codes ("code-description") listed for an output CST (its two digits).
QStringList codigosSuspensao(Connection& c, const QString& cst);
// Number of PIS/COFINS suspension-code rows (0: the table still has to be loaded).
int contarCodigosSuspensao(Connection& c);

} // namespace cadastro
