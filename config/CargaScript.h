#pragma once
// The loader of the seed scripts: the official lists (CFOP, NCM, PIS/COFINS suspension codes, tax
// substitution by NCM, IBPT tax burden) come with the installation as SQL files in the folder "sql" of
// the installation folder, Windows-1252 text with one statement per line. A script fills one table:
// a line runs only when it is an INSERT or REPLACE INTO that table with literal values; any other
// statement is refused, so an installation file is no road to arbitrary SQL. The whole script runs in
// one transaction; a line the server refuses (a duplicate, say) is skipped and counted, and the end
// says how many lines failed or were refused.

#include "platform/db/Connection.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace config {

// One seed script: the table it fills, its file name and the progress maximum of its waiting panel.
struct ScriptSemente {
    QString tabela;
    QString arquivo;
    int maximo;
};
const ScriptSemente& scriptCfops();
const ScriptSemente& scriptNcm();
const ScriptSemente& scriptPisCofins();
const ScriptSemente& scriptStNcm();
const ScriptSemente& scriptIbpt();

// The local path of a script of the installation's "sql" folder (c:\vorudavara\tolv.net\sql\<arquivo>).
QString caminhoScript(const QString& arquivo);

// A script that cannot be opened (its text names the file).
class ErroScript : public std::runtime_error {
public:
    explicit ErroScript(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

struct ResultadoCarga {
    int gravadas = 0;      // lines run
    int falhas = 0;        // lines the server refused (skipped)
    int recusadas = 0;     // lines that are not an insert into the table (not run)
    QString primeiraFalha; // the server's text of the first failed line
    // The end message when lines were skipped ("" when every line ran).
    QString mensagem() const;
};

// Whether a line is one INSERT / REPLACE [IGNORE] INTO `tabela` [(columns)] VALUES (literals)[, (...)]
// with an optional ';' at the end: text, numbers and NULL only.
bool linhaGravaTabela(const QString& linha, const QString& tabela);

// Runs a script into its table in one transaction (joining the caller's when one is open). With
// `esvaziarAntes` the table is emptied first, in the same transaction: a script that cannot be read
// leaves the old rows. `progresso` is told the number of lines done after each line. Throws ErroScript
// when the file cannot be read (nothing is changed) and DbError when the connection fails or the
// server rolls the transaction back (nothing is changed).
ResultadoCarga carregarScript(Connection& c, const ScriptSemente& script, const QString& caminho,
                              const std::function<void(int)>& progresso = {}, bool esvaziarAntes = false);

} // namespace config
