#pragma once
// "Pré-Vendas Externas": a window shown from the counter sale that lists the workstation's work rows
// under the labels of an external pre-sale; it imports nothing ("&Abrir" and "Importar" do nothing),
// "&Sair" closes it.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QPushButton;
class QTableView;

class T_frmPreVendaExterna : public ui::Form {
    Q_OBJECT
public:
    // itens: the workstation's work rows.
    explicit T_frmPreVendaExterna(const DataSet& itens, QWidget* parent = nullptr);

    QTableView* grade;
    QPushButton *btAbrir, *btImportar, *btSair;
};
