#pragma once
// The fuellings selected on this workstation, with their total; "Desmarcar - F2" unselects the
// current one.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <functional>
#include <vector>

class DataSetModel;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmVisualizaABselecionados : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmVisualizaABselecionados(QWidget* parent = nullptr);

    QTableView* grid;
    QLineEdit* txtTotalSelecionado;
    QPushButton* btnDesmarcar;
    QPushButton* btnSair;

    // Told the new total after each unselection (the monitor's txtTotal).
    std::function<void(Currency)> aoMudarTotal;
    // The fuellings unselected here, in order: the monitor gives them their pop-ups back.
    const std::vector<int>& desmarcados() const { return desmarcados_; }

    void btnDesmarcarClick();

protected:
    void primeiraExibicao() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void carregar();
    DataSet dados_;
    DataSetModel* modelo_;
    std::vector<int> desmarcados_;
};
