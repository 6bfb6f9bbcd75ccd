#pragma once
// The filter row of the fiscal tables' screens: the "Filtragem de dados" group with one option per
// field (the first one checked; the options take no Tab stop, and clicking one puts the focus in the
// value box), the value box and the "&Filtrar" button, laid out in one row.

#include <QStringList>
#include <vector>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace config {

struct Filtragem {
    QGroupBox* grupo;
    std::vector<QRadioButton*> opcoes; // in the order given
    QLineEdit* valor;                  // object name "txtValor"
    QPushButton* botao;
    QHBoxLayout* linha; // the row to add to the screen's layout
};

Filtragem criarFiltragem(QWidget* dono, const QStringList& opcoes);

} // namespace config
