#pragma once
// The schema update of start-up: the update script modistru.sql of the program folder (one statement
// per line, "tolv" standing for the configured database), then the change statements stored in the
// table modistru since the last update, the record of the run in versao, and the point-of-sale script
// run by the MariaDB client. A script older than the last update is deleted without running.
//
// A statement that fails is not passed over in silence: the run goes on with the next one (the scripts
// are written to be repeatable), but the failures are reported at the end, the run is not recorded in
// versao and the script stays in place for the next start. After the report the operator may take note
// of the failures (modistru.ciente keeps a digest of the script and the failures): the same failures of
// the same script are then not shown again; a changed script or new failures are.

#include <QString>
#include <QStringList>

struct ResultadoAtualizacao {
    bool scriptEncontrado = false;
    bool scriptExecutado = false; // the script's lines ran (it was not older than the last update)
    int linhasExecutadas = 0;     // script lines that ran without error
    int comandosArmazenados = 0;  // modistru rows selected
    QStringList falhas;           // "linha 3: <server message>", "modistru 12: <server message>"
    QStringList etiquetas;        // texts the progress window showed, in order
    bool registrado = false;      // a versao row was written
    bool falhasMostradas = false; // the failures were reported (not when the operator had taken note of them)
};

// Arguments in the order the start-up passes them. Throws when the server does not answer or the
// script cannot be read (the start-up then repeats the call once and ends the program).
ResultadoAtualizacao AtualizarBanco(const QString& tabela, const QString& usuario, const QString& host,
                                    const QString& senha, const QString& banco, const QString& porta, bool variosBancos,
                                    const QString& chavemaster);

// The MariaDB client run on the point-of-sale script, with an argument list; the password goes in a
// private options file, never on the command line. False when the script or the client is missing.
bool executarScriptPDV(const QString& arquivoScript);
