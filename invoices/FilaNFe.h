#pragma once
// The NF-e queue rows of an issued invoice (cbd001, its detail tables and nfe012, written last), and
// the insert helper that the records share. Written inside the transaction.

#include "invoices/EmissaoNota.h"

#include <QVariant>

#include <utility>
#include <vector>

namespace notas {

// Column and value, in the order of the insert.
using Colunas = std::vector<std::pair<QString, QVariant>>;
// "insert into tabela (columns) values (...)" with every value bound.
void inserir(Connection& c, const QString& tabela, const Colunas& colunas);

// The queue rows of the invoice numbered in `e`, from the work items already stamped and copied.
void escreverFilaNFe(Connection& c, const Sessao& s, const Parametros& p, const DadosNota& d, const EstadoEmissao& e);

} // namespace notas
