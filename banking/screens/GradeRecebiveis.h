#pragma once
// What the banking screens share: a message with the OK button only, and for the cheque and card
// registers their grids' columns and settings and the remark window of F3 ("Visualizando Histórico").

#include "platform/ui/DataSetModel.h"

#include <QList>
#include <vector>

class QTableView;
class QWidget;

namespace banking {

// A message with the OK button only (T_frmMensagens).
void aviso(const QString& texto, QChar tipo);

std::vector<DataSetModel::Column> colunasCheques();
std::vector<DataSetModel::Column> colunasCartoes();
// The ids of a listing's rows, in its order.
QList<qint64> idsDaLista(const DataSet& d);
// Read-only, whole-row selection, the system's row colours.
void prepararGrade(QTableView* grade, DataSetModel* modelo);
// A 400 x 200 tool window, 50 pixels below and 100 to the right of the form's top-left corner, with the
// text read-only over the whole window; freed when closed.
QWidget* mostrarHistorico(QWidget* form, const QString& texto);

} // namespace banking
