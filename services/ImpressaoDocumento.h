#pragma once
// What the printouts of a quotation and of a service order read from the database: the items, the
// customer's pieces, the branch's heading and, for an order, its cash document and the payment lines
// of its sale (the open day's caixa, or the closed days' caixaarquivo). The page itself is drawn by
// the screens (services/screens/ImpressaoOficina).

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "services/Oficina.h"

#include <QDate>
#include <QString>
#include <vector>

namespace oficina {

// Each piece on its own: a piece the database does not have is empty, the rest of its line stays.
struct ClienteImpressao {
    QString codigo, nome, endereco, numero, cidade, estado, bairro, cep, telefone, cpf, cnpj;
};
ClienteImpressao clienteParaImpressao(Connection& c, const QString& codigo);

struct EmpresaImpressao {
    QString fantasia, endereco, telefone1;
};
EmpresaImpressao empresaParaImpressao(Connection& c, const QString& filial);

struct PagamentoImpressao {
    int documento = 0;
    QString tipo;
    Currency valor;
    QDate vencimento;
};
// The payment lines of a sale document of the branch: caixa, or caixaarquivo when caixa has none.
std::vector<PagamentoImpressao> pagamentosDoDocumento(Connection& c, const QString& filial, int documento);

// The order's cash document and who closed it (0 and empty while it is open).
struct FechamentoOrdem {
    int documento = 0;
    QString fechadopor;
};
FechamentoOrdem fechamentoDaOrdem(Connection& c, int numero, const QString& filial);

// The items of a document of the branch, parts ("P") before services ("S").
DataSet itensParaImpressao(Connection& c, Tipo t, int numero, const QString& filial);

} // namespace oficina
