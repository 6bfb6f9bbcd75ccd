#pragma once
// The registers as catalogue XML files for the tax authority's free NF-e emitter: one file per customer,
// product or carrier in the fixed folder $TOLV_HOME/exportacao/nfe, UTF-8 without byte-order mark, the
// declaration, the root `sistema versao="1.01"` in the NF-e namespace, one element per line without
// indentation, CRLF. Texts are escaped by the XML writer. A file is written aside and renamed, so a
// failure leaves no half file; the file name keeps only the letters and digits of the record's key.

#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

class Connection;

namespace notas {

// What one export takes: "" or "Todas" for every branch, else the branch code; with `umCodigo` only the
// record of that code (customer `codigo`, product `codigo`).
struct FiltroCatalogo {
    QString filial;
    std::optional<QString> umCodigo;
};

// Called before each record: position (0-based), number of records, the record's name.
using ProgressoCatalogo = std::function<void(int, int, const QString&)>;

// The file name: prefix ("CLIENTE-", "PRODUTO-", "TRANSPORTA-"), date "yyyyMMdd", "-", time "HHmm", "-",
// the key's letters and digits, ".xml".
QString nomeArquivoCatalogo(const QString& prefixo, const QDateTime& quando, const QString& chave);

// The files' text of one record (row `linha` of the register's rows). A customer without CNPJ and CPF
// gives nothing. `codigoMunicipio` is the customer's city code ("" when unknown).
std::optional<QByteArray> xmlCliente(const DataSet& clientes, int linha, const QString& codigoMunicipio);
QByteArray xmlProduto(const DataSet& produtos, int linha);
QByteArray xmlTransportadora(const DataSet& transportadoras, int linha);

// Writes the bytes to the file of that name in the folder (aside, then renamed); throws
// std::runtime_error with the operator's message on failure.
void gravarArquivoCatalogo(const QString& pasta, const QString& nome, const QByteArray& conteudo);

// The customer's city code, asked once per city and state within one export.
class CacheMunicipios {
public:
    QString codigo(const QString& cidade, const QString& uf);

private:
    QHash<QString, QString> cache_;
};

// The records the exports read.
DataSet clientesParaCatalogo(Connection& c, const FiltroCatalogo& filtro);
DataSet produtosParaCatalogo(Connection& c, const FiltroCatalogo& filtro);
DataSet transportadorasParaCatalogo(Connection& c, const FiltroCatalogo& filtro);

// The exports: the number of files written. The folder is the fixed one unless given (tests, bench).
int exportarClientesCatalogo(const DataSet& clientes, const ProgressoCatalogo& progresso = {},
                             const QString& pasta = QString());
int exportarProdutosCatalogo(const DataSet& produtos, const ProgressoCatalogo& progresso = {},
                             const QString& pasta = QString());
// Pauses 100 ms between carriers, through the program's clock.
int exportarTransportadorasCatalogo(const DataSet& transportadoras, const QString& pasta = QString());

} // namespace notas
