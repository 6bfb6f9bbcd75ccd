#pragma once
// The product datasets of the register and picker, kept for the life of the program as the main data
// module keeps them: the current product with all columns (ClientDataSetPrd1) and the register's list
// (ClientDataSetPrd1Pesq) with the statement that filled it, so the next showing starts from it.
// Statements run on the main data module's connection, _dm().ConnecDm.

#include "platform/db/DataSet.h"
#include "products/Consulta.h"

class Connection;

namespace produtos {

struct DadosProdutos {
    DataSet ClientDataSetPrd1;
    DataSet ClientDataSetPrd1Pesq;
    Consulta consultaPrd1Pesq; // empty sql: the list was never filled
    QString tabelaPesq;        // product table and branch of that list
    QString filialPesq;
};

DadosProdutos& dados();
Connection& conexao();

// One product with all columns and the derived deposito, disponivel and precominimo
// (SelectProdutos + table + code and branch); empty when there is none.
DataSet lerProduto(const QString& tabela, const QString& codigo, const QString& codigofilial);

// Runs the statement into the list and remembers it with the table and branch it reads; returns the
// row count.
int abrirLista(const Consulta& consulta, const QString& tabela = QString(), const QString& filial = QString());
// Runs the list's last statement again (nothing when none was run).
int reabrirLista();

// Rows of the branch's product table, whatever their situation.
qint64 contaItens(const QString& tabela, const QString& codigofilial);

} // namespace produtos
