#pragma once
// "Entradas em aberto" (heading "Entradas não finalizadas"): the branch's entries not yet posted; deletes
// an open entry with its items, hands an entry to the entry form for posting, and prints the list. As a
// picker, the number of the row current when it closes is what the caller takes (numeroAtual()).

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QLabel;
class QPushButton;
class QTableView;

class T_FrmEntAberto : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmEntAberto(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QPushButton *btExcluir, *btLancar, *btImprimir, *btFechar;

    // The entry number of the current row; 0 when the list is empty.
    qint64 numeroAtual() const;
    const DataSet& entradas() const { return entradas_; }

    void carregar();
    void btExcluirClick();
    void btLancarClick();
    void btImprimirClick();

private:
    DataSet entradas_;
    DataSetModel* modelo_;
};
