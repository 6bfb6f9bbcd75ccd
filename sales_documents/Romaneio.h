#pragma once
// Delivery manifests ("romaneio"): the header contromaneio and one romaneio row per document on it.
// A new manifest's number is its insert's own key (LAST_INSERT_ID on the same connection); a document
// stands on one manifest at most (a unique key, so of two workstations adding it one wins and the other
// is told); closing is one transaction: the header, every document concluded and each document's
// pending items delivered (summed per product by entregarTodos).
//
//   const qint64 n = documentos::criarRomaneio(c, sessao, dados);
//   if (documentos::incluirNoRomaneio(c, n, doc) == documentos::InclusaoRomaneio::JaIncluido) ...

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <functional>
#include <vector>

namespace documentos {

// The newest manifest this workstation created (0 when none).
qint64 ultimoRomaneioDaEstacao(Connection& c, const QString& ip);
// The header row (empty when the number names none).
DataSet cabecalhoRomaneio(Connection& c, qint64 numero);
// The manifest's documents, by city, address and number.
DataSet documentosDoRomaneio(Connection& c, qint64 numero);

struct NovoRomaneio {
    QString transportadora, veiculo, placa;
    int distanciakm = 0;
    QString observacao;
};
// The new manifest's number.
qint64 criarRomaneio(Connection& c, const Sessao& s, const NovoRomaneio& r);

enum class InclusaoRomaneio { Incluido, JaIncluido, EntregaFinalizada, NaoEncontrado };
// The checks of a typed number before it is confirmed: already on a manifest, delivery finished, no such
// document; a document with a customer but no delivery address takes the customer's as its delivery
// data (recipient, address, number, city, postcode, district; today as the delivery day).
InclusaoRomaneio conferirDocumentoRomaneio(Connection& c, qint64 documento);
// Puts the document on the manifest (its delivery data copied) and marks it "on a manifest", in one
// transaction. JaIncluido when it stands on a manifest already; NaoEncontrado when no such document.
InclusaoRomaneio incluirNoRomaneio(Connection& c, qint64 numero, qint64 documento);
// Takes the row inc off its manifest; the document's mark goes back to "N", its items' flags stay.
void excluirDoRomaneio(Connection& c, qint64 inc, qint64 documento);

// A row of the manifest's list as edited: its sequence and observation written back by its key.
struct SequenciaRomaneio {
    qint64 inc = 0;
    int ordem = 0;
    QString observacao;
};
void gravarSequencia(Connection& c, const std::vector<SequenciaRomaneio>& linhas);

// Closes an open manifest: the header (finalizado, day, operator), every document on it concluded, then,
// in the order given, each document's pending items delivered, with `pausa` called before each
// document. All or nothing. False when the manifest was closed already (nothing written).
bool encerrarRomaneio(Connection& c, const Sessao& s, qint64 numero, const std::vector<qint64>& documentos,
                      const std::function<void()>& pausa = {});

// The rows of the manifest's listing and labels: the items marked to travel, not cancelled, of current
// and archived sales, by sequence and product.
DataSet relatorioRomaneio(Connection& c, qint64 numero);

// The document list's manifest toggle: the document's mark and its items' (venda, vendaarquivo) set to
// `novo`; with a manifest number above 0 its manifest row is inserted ("S") or deleted ("N"). One
// transaction; JaIncluido when the document stands on a manifest already (nothing written).
InclusaoRomaneio marcarRomaneioDocumento(Connection& c, qint64 documento, const QString& novo, qint64 numeroRomaneio);

// The message of a document that cannot be added.
QString documentoJaIncluido(); // "Documento já incluído ou romaneio já finalizado deste documento !"

} // namespace documentos
