#pragma once
// The catalogue's files for other devices: the item file of the MGV5 scale program and the product
// files of the self-service price checkers (ELGIN and GERTEC). Both are Windows-1252 text with CR LF
// after every record; the bytes are built here and written by the screens.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QByteArray>
#include <optional>

namespace mgv5 {

struct Item {
    QString codigo; // names the product in a refusal
    QString unidade;
    QString codigobarras;
    QString descricao;
    Currency precovenda;
    QString diasparavencimento; // "" when empty
};

// The 45 characters of one item: "01", "01", the unit flag, the code, the price, the days and the
// description, fixed-width.
QString linha(const Item& item);
// Why the item cannot go to the scale (a price the six digits cannot hold, a negative price, more
// than 999 days), naming the product; nothing when it can.
std::optional<QString> recusa(const Item& item);
Item itemDe(const DataSet& ds, int row);

// The whole file for the rows (47 bytes per product); the first refusal instead, when there is one.
struct Arquivo {
    QByteArray bytes;
    std::optional<QString> recusa;
};
Arquivo montar(const DataSet& produtos);

} // namespace mgv5

namespace terminalPesquisa {

enum class Layout { Elgin, Gertec };

// "produtos.txt" or "PRICETAB.TXT".
QString nomeArquivo(Layout l);
// The folder of the export, as the installation's caminho_arquivo_pesquisa.txt names it (its last line,
// cut to 100 characters and trimmed), or c:\vorudavara\tolv.net\exportacao\pesquisa\ without it. A
// Windows-style path: the caller maps it.
QString pastaExportacao();

// One record, without the line end: barcode, the description's first 18 characters, the price in its
// shortest decimal form (empty when null), each separated by ";" (ELGIN) or closed by "|" with ","
// as the decimal separator (GERTEC).
QString registro(Layout l, const QString& codigobarras, const QString& descricao, const std::optional<Currency>& preco);

// Every product of the branch's table (all of `produtos` at the head office, the branch's rows of
// `produtosfilial` elsewhere), in the database's order, as the file's bytes.
QByteArray montar(Connection& c, const QString& filial, Layout l);

} // namespace terminalPesquisa
