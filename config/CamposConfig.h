#pragma once
// The columns of configfinanc that the parameters screen edits, tab by tab, with their caption,
// kind of entry and the value the tab's "Restaurar padrão" button puts back; and the columns of the
// workstation row ecf that the screen writes. The screen is built from these lists and the saves
// name only the columns listed here.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace config {

enum class TipoCampo {
    SN,        // one letter, only S/N typed, stored upper case; empty stores a blank
    Letra,     // one letter, no filter
    Numero,    // decimal number, stored as plain text with a point and at most four decimals
    Inteiro,   // whole number
    Texto,     // text stored as typed (at most `tamanho` characters)
    Minusculo, // text forced to lower case
    Memo,      // several lines (at most `tamanho` characters)
    Lista,     // fixed list; the first `codigo` characters of the item are stored
    Especial,  // built by the screen itself (pick lists from the database, spins, folders, check box)
};

struct CampoConfig {
    QString coluna;
    QString aba;     // tab caption
    QString legenda; // caption
    TipoCampo tipo = TipoCampo::SN;
    int tamanho = 1;
    QStringList itens; // Lista: items
    int codigo = 1;    // Lista: characters stored
    bool restaura = false;
    QString restaurar;      // value the restore button puts back
    QString abaRestauracao; // tab word of the restore button that restores it (default: its own tab's)
    QString inicial;        // initial text of the field before loading
    QString grupo;          // caption of the group box that holds it on its tab (empty: none)
    QString dica;           // hint shown over the field
};

// A field with its column, tab, caption, kind and size; the rest empty.
CampoConfig campoBase(const char* coluna, const char* aba, const char* legenda, TipoCampo tipo, int tamanho);

// The tabs of the window, in order.
const QStringList& abasConfigParam();
// The explanatory text at the head of a tab (empty for a tab without one).
QString painelDaAba(const QString& aba);
// Groups a field list: a field named in `inicios` opens that group, and the fields after it on the same
// tab belong to it until the next one opens.
void agrupar(std::vector<CampoConfig>& campos, const std::vector<std::pair<const char*, const char*>>& inicios);
// The configfinanc columns edited by the window.
const std::vector<CampoConfig>& camposConfigFinanc();
// The ecf columns the window writes (Part of the save of the workstation row), in the insert order.
const QStringList& colunasEcf();

// Stored forms (the window's conventions).
QString valorSN(const QString& texto);
// "2,5" or "2.5" -> "2.5"; empty -> "0"; at most four decimals.
QString valorNumero(const QString& texto);
// Format "###.00": 0 -> ".00", 500 -> "500.00".
QString valorLimite(const QString& texto);
// "0" followed by the digits typed ("15" -> "015", "" -> "0").
QString valorZeroEsquerda(const QString& texto);
// Backup folders: "\" stored as "/"; and back for showing.
QString pastaParaBanco(const QString& pasta);
QString pastaParaTela(const QString& pasta);
// Situations: the item "S Bloqueado" stores "Bloqueado" (from character 3, at most 17 characters).
QString valorSituacao(const QString& item);

} // namespace config
