#pragma once
// The pre-sale exchange file: a pre-sale leaves one installation as a small XML file and is taken in at
// a cash desk of another (or the same) one.
//
// The writer builds the text line by line (one element per line, no indentation, CR LF after every
// line, accents removed, UTF-8 without a byte-order mark) and replaces
// $TOLV_HOME/exportacao/prevenda/Prevenda-<numero>-<operador>.xml atomically; the pre-sale's
// observation is stamped " Exportada: <hora>" only once the file is saved.
//
// The reader checks the whole file before anything is written: no DOCTYPE (so no entity of any kind),
// numbers and dates in the writer's forms, every product in the branch's product table, each line's
// total equal to quantity x price to the cent, no price below the product's precovenda less its
// allowed discount. Then, in one transaction, it empties this workstation's payment work rows and
// writes the item lines into `vendas` (id = workstation) and the payment lines into `caixas`
// (enderecoip = workstation); the file is renamed with "Processada" appended.
//
//   const QString caminho = documentos::prevenda::exportar(c, sessao, numero);
//   const auto r = documentos::prevenda::importar(c, sessao, arquivo);
//   if (!r.recusa.isEmpty()) show r.recusa ('E'); else fill the screens from r.dados

#include "core/Sessao.h"
#include "platform/db/Connection.h"

#include <QString>

namespace documentos::prevenda {

// The folder of the exchange files: $TOLV_HOME/exportacao/prevenda (created when missing).
QString pastaExportacao();
// The file's name for a pre-sale and operator: "Prevenda-" + numero + "-" + operador + ".xml".
QString nomeArquivo(qint64 numero, const QString& operador);

// The file's text for pre-sale `numero` of the logged-in database, as written (accents removed, CR LF
// after every line). Throws std::runtime_error("Pré-venda não encontrada: N") when it does not exist.
QString textoExportacao(Connection& c, qint64 numero, const QString& operador);

// Writes the file of pre-sale `numero` (operator: sessao.operador), then stamps the observation.
// Returns the file's path. Throws std::runtime_error with a message for the operator when the pre-sale
// does not exist, the operator's name cannot make a file name inside the folder, or the file cannot be
// written (nothing stamped then); DbError from the database.
QString exportar(Connection& c, const Sessao& sessao, qint64 numero);
// The message shown after an export.
QString mensagemExportada(const QString& caminho);

// The header block as the retrieval screen takes it.
struct DadosPreVendaImportada {
    QString vendedor;   // seller of the item lines; the counter sale's seller box
    QString observacao; // the counter sale's delivery note
    QString cliente;    // the counter sale's customer label
    int codigoCliente = 0;
    int itens = 0;      // item lines written
    int pagamentos = 0; // payment lines written
};

struct ResultadoImportacao {
    QString recusa; // empty: imported; otherwise the refusal, nothing written and the file left as it was
    DadosPreVendaImportada dados;
    QString arquivoProcessado; // the file's new name after an import
};

// Imports file `arquivo` into this workstation's work rows (see above). A refused file leaves the
// database and the file untouched. DbError from the database (the transaction rolled back).
ResultadoImportacao importar(Connection& c, const Sessao& sessao, const QString& arquivo);

} // namespace documentos::prevenda
