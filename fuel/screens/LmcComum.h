#pragma once
// What the LMC windows share: a list refilled when the operator enters it, the volume fields (exact
// decimals of up to four places), the grids of the day's lines with their buttons and the line panel
// opened over them.

#include "platform/db/Currency.h"
#include "platform/ui/DataSetModel.h"

#include <QObject>
#include <functional>

class QBoxLayout;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace postos_telas {

// Refills the list with itens() each time the focus enters it, keeping the item chosen; a database
// error reaches the operator and leaves the list as it was.
void recarregarAoEntrar(QComboBox* lista, std::function<QStringList()> itens);

// The buttons under a grid of lines ("&Incluir", "&Alterar", "&Excluir", then "&Sair" apart), added to
// the window's column.
struct BotoesGrade {
    QPushButton* incluir;
    QPushButton* alterar;
    QPushButton* excluir;
    QPushButton* sair;
};
BotoesGrade botoesDaGrade(QWidget* janela, QBoxLayout* coluna);
// The "OK" / "Cancelar" row at the foot of a line panel.
void botoesDoPainel(QWidget* painel, QFormLayout* campos, QPushButton*& ok, QPushButton*& cancelar);
// Opens or closes the line panel: the grid's buttons are off while it is open; the grid takes the focus
// back when it closes.
void mostrarPainel(QWidget* painel, bool abrir, std::initializer_list<QPushButton*> botoes, QWidget* grade);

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
