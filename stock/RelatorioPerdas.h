#pragma once
// The losses report's rows: the written-off products of a branch and period, by type (loss, donation,
// or consignment only) or by the CFOP of their loss protocol (every type, open and closed protocols,
// by the protocol's date), for one product or all, with the totals at cost, average cost and price.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

class Connection;

namespace estoque {

struct FiltroPerdas {
    QString filial; // the first five characters of the branch box
    QDate inicio, fim;
    bool todos = true; // every product; else only `codigo`
    QString codigo;
    bool porCfop = false;
    QString cfop;
    QString tipo = QStringLiteral("D"); // "P" or "D" by type
    bool consignados = false;           // by type: only "C"
};

struct TotaisPerdas {
    Currency custos, customedio, perdas; // quantity × custo, × customedio, × preco
};

// The rows in print order (by date and product).
DataSet linhasPerdas(Connection& c, const FiltroPerdas& f);
TotaisPerdas totaisPerdas(Connection& c, const FiltroPerdas& f);

} // namespace estoque
