#pragma once
// The pharmacy price table (ABC Farma, a fixed-width Windows-1252 text file with CR LF line ends) read
// into the head office's product table: the first load of an empty register, the price update by code
// or barcode, and the addition of the medicines not registered yet. Every value is bound; each line is
// one statement, and a line that cannot be read or stored is counted and skipped. The pauses between
// lines go through the program's clock.
//
//   QStringList linhas = abcfarma::lerArquivo();                      // throws when missing
//   abcfarma::Contadores n = abcfarma::primeiroCadastro(c, linhas, "00001", aCadaLinha);

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace abcfarma {

// The values one line gives (the same rules in the three actions).
struct Medicamento {
    QString codigo;      // 4-9
    QString fabricante;  // 17-46, as read
    QString descricao;   // trimmed name, a blank, the presentation; at most 50 characters
    Currency precovenda; // the unit price when positive, else the package price
    Currency custo;      // divided by the units when the unit price is positive and the units are a number > 0
    Currency precounidade;
    Currency precoatacado;
    Currency ipi;
    QString flag;         // 186
    QString codigobarras; // 187-199
    QString generico;     // 200-202
    QString princativo;   // 209-338
};

// The line read; a number field that is blank or not a number is an error (std::invalid_argument naming
// the field).
Medicamento ler(const QString& linha);

// The lines of c:\abcfarma\tabela.txt; std::runtime_error with the operator's message when it is
// missing or unreadable.
QStringList lerArquivo();

struct Contadores {
    int cadastrados = 0; // rows inserted by the first load
    int atualizados = 0; // lines processed by the update
    int novos = 0;       // rows inserted by the new-product action
    int erros = 0;
};
// Called after every line (the screen repaints its counters).
using AoAvancar = std::function<void(const Contadores&)>;

qint64 contarProdutos(Connection& c);
qint64 contarFabricantes(Connection& c);

// Inserts a product row for every line; then the margins (for the products with a cost) and the
// manufacturers not yet in `fabricantes`. The manufacturers' failure comes back as a text, the rest of
// the load stays.
struct ResultadoCadastro {
    Contadores contadores;
    std::optional<QString> erroFabricantes;
};
ResultadoCadastro primeiroCadastro(Connection& c, const QStringList& linhas, const QString& filial,
                                   const AoAvancar& avancar);

enum class Chave { Codigo, CodigoBarras };
// Updates at most one product per line, keeping its last cost and price.
Contadores atualizar(Connection& c, const QStringList& linhas, Chave chave, const AoAvancar& avancar);

// Inserts the lines flagged "T" whose barcode is not registered; a registered barcode counts as an
// error; a failed line is given to `aoFalhar` with its error text.
Contadores cadastrarNovos(Connection& c, const QStringList& linhas, const QString& filial, const AoAvancar& avancar,
                          const std::function<void(const QString&)>& aoFalhar);

} // namespace abcfarma
