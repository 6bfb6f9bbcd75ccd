#pragma once
// What the factory's windows share: their connections (the raw materials on T_dm10, batches and
// receipts on T_dm11), a grid and a button made the same way, and the branch code of a branch box's
// text (its first five characters).

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QString>

class QLayout;
class QPushButton;
class QTableView;
class QWidget;

namespace fabrica {

Connection& conexaoMaterias();
Connection& conexaoProducao();
QString filialDoTexto(const QString& texto);
QPushButton* botaoFabrica(QWidget* pai, const char* nome, const QString& legenda, QLayout* l);
QTableView* gradeFabrica(QWidget* pai, const char* nome);
// One row of a data set as a data set of its own (empty when the row does not exist).
DataSet linhaDe(const DataSet& d, int linha);

} // namespace fabrica
