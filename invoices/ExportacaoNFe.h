#pragma once
// The hand-off of a queued NF-e to the tax authority's free emitter: the emitter settings file
// "tolvNFEcfg.ini" (environment and export folder), the list of queued invoices, and the TXT file of
// one invoice in the emitter's import layout (TNfeTXT), read from the queue tables.
//
// Every detail row is read by the invoice's number, series and branch, so invoices of the same number
// in another series or branch never mix; items come in their item-number order.

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;

namespace notas {

// The export folder written when the settings file is missing or the folder is saved empty.
inline const QString pastaPadraoExportacaoNFe = QStringLiteral("C:\\vorudavara\\tolv.net\\exportacao\\nfe");

struct ConfiguracaoEmissorNFe {
    // "1" (production) when "AMBIENTE" reads exactly "PRODUÇÃO", else "2" (homologation).
    QString ambiente = QStringLiteral("2");
    // "PATHEXPT" as stored (a system path, mapped with paths::map before use).
    QString pasta;
    bool homologacao() const { return ambiente == QLatin1String("2"); }
};

// The settings file in the installation folder (found without regard to case).
QString arquivoConfiguracaoNFe();
// Reads the settings; a missing file is first created with "HOMOLOGAÇÃO" and the default folder.
ConfiguracaoEmissorNFe carregarConfiguracaoNFe();
// Saves the environment and the folder (an empty folder saves the default), then reads them back.
ConfiguracaoEmissorNFe gravarConfiguracaoNFe(bool homologacao, const QString& pasta);

// The queued invoices issued between the two dates (every branch), as the export screen lists them.
DataSet notasNaFilaNFe(Connection& c, const QDate& de, const QDate& ate);

// An invoice of the queue.
struct ChaveNFe {
    qint64 numero = 0;
    QString serie;
    QString filial;
};

// Whether a barcode belongs to a scale item of the head office's products.
bool ItemDaBalanca(Connection& c, const QString& codigoBarras);

// The lines of the TXT file of one invoice, accents already removed; throws std::runtime_error when the
// invoice is not in the queue.
QStringList linhasNFeTXT(Connection& c, const ChaveNFe& nota, bool homologacao);
// "NFe-" + the number in six digits (all its digits when it has more) + ".txt".
QString nomeArquivoNFeTXT(qint64 numero);
// Writes the file into the local folder (replacing one of the same name; written aside and renamed, so
// a failure leaves no half file) and returns its full name. Throws DbError or std::runtime_error.
QString exportarNFeTXT(Connection& c, const ChaveNFe& nota, bool homologacao, const QString& pastaLocal);

// The fixed folder of the catalogue files, also the default TXT folder: $TOLV_HOME/exportacao/nfe,
// created when missing.
QString pastaFixaExportacaoNFe();
// Deletes every plain file of the fixed folder (not sub-folders, not hidden files); files that cannot be
// deleted are skipped. The number deleted.
int esvaziarPastaExportacaoNFe();

} // namespace notas

namespace notas {

// The branch combo of the export screen: "Todas" first and every branch when the operator's
// senhas.filialacesso is "Todas", else the logged-in branch alone; items "code description".
struct FiliaisExportador {
    bool todas = false;
    QStringList itens;
};
FiliaisExportador filiaisExportadorNFe(Connection& c, const QString& operador, const QString& filial);

} // namespace notas
