#pragma once
// The data collector's file of a stock count: c:\vorudavara\tolv.net\importacao\coletor\dados_balanco.txt
// (under $TOLV_HOME), Windows-1252, one reading "barcode;quantity" per line, lines ended by CR LF or
// LF. The whole file is read first: a bad line stops the import before anything is written, and the
// file stays as it was. A good file becomes rows of the count (one per line, completed from the
// branch's product by barcode) in one transaction; the file is copied byte for byte beside itself as
// dados_balanco<dd_mm_yyyy_hhmm>.txt and emptied only after the copy and the commit succeeded. A copy
// of this minute that already exists refuses the import before anything is written, so no reading
// is imported twice.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

struct Sessao;

namespace estoque {

// The collector file's place and the archive copy's name for a moment.
QString arquivoColetor();
QString arquivoCopiaColetor(const QDateTime& instante);
// The path as the messages name it.
QString nomeArquivoColetor();

struct Leitura {
    QString codigobarras;
    Currency quantidade;
};

struct LeituraArquivo {
    std::vector<Leitura> leituras;
    int linhaErrada = 0; // 1-based; 0 when every line is good
    QString textoErrado;
    QString motivo;
};

// The readings of the file's bytes; a final line break is not a reading.
LeituraArquivo lerLeituras(const QByteArray& bytes);

struct Importacao {
    enum Estado {
        Importado,
        SemArquivo,   // the file does not exist
        Vazio,        // the file is empty
        LinhaErrada,  // a bad line (leitura says which): nothing written
        CopiaExiste,  // this minute's archive copy exists: nothing written
        Encerrado,    // the count is closed or missing: nothing written
        OutraFilial,  // the count is another branch's: nothing written
        FalhaCopia,   // the archive copy could not be written: nothing written
        FalhaLimpeza, // imported and archived, but the file could not be emptied
    } estado = Importado;
    LeituraArquivo leitura;
    qint64 linhas = 0;     // rows inserted
    qint64 semProduto = 0; // rows whose barcode matched no product of the branch
    QString copia;         // the archive copy written
    QString erro;          // the file system's error text
};

// Imports the collector file into the count: the readings' quantities go to the shelves, or to the
// deposit when deposito is true. instante names the archive copy.
Importacao importarColetor(Connection& c, const Sessao& s, qint64 numero, bool deposito, const QDateTime& instante);

// The rows of one batch of the insert (the statement stays well under the server's packet size).
inline constexpr int loteColetor = 1000;

} // namespace estoque
