#pragma once
// What the LMC windows share: a list refilled when the operator enters it, the volume fields (exact
// decimals of up to four places) and the grids of the day's lines.

#include "platform/db/Currency.h"
#include "platform/ui/DataSetModel.h"

#include <QObject>
#include <functional>

class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;

namespace postos_telas {

// Runs f when the focus enters the list from another control of the window (its OnEnter).
void aoEntrar(QComboBox* lista, std::function<void()> f);

// A named volume field: right-aligned, digits and one decimal separator ('-' too when comSinal).
QLineEdit* campoVolume(QWidget* pai, const char* nome, bool comSinal = false);
// The volume typed (0 when empty), and a volume written into a field as plain decimal text.
Currency volumeDoCampo(const QLineEdit* campo);
void mostrarVolume(QLineEdit* campo, Currency v);

// A grid of a day's lines, volumes in plain decimal text.
QTableView* gradeLinhas(QWidget* pai, const char* nome, DataSetModel* modelo, std::vector<DataSetModel::Column> colunas);
// The line under the grid's cursor (-1 when none).
int linhaAtual(const QTableView* grade, const DataSet& dados);

} // namespace postos_telas
