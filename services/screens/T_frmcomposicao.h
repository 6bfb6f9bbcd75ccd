#pragma once
// "Composição do produto: " + code + description: the raw materials one unit of a product consumes.
// A raw material is a product of the register (the picker opens when the code is left empty; a product
// not of the type "2 - Mat Prima" is accepted after a warning), added once with a quantity above 0 at
// its cost of the moment; the summed cost is shown beside "Custos matéria prima:".

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace ui {
class ConferenciaCampos;
}

class T_frmcomposicao : public ui::Form {
    Q_OBJECT
public:
    // filial: the product register's branch, the branch of the rows added here.
    T_frmcomposicao(const QString& codigo, const QString& descricao, const QString& filial, QWidget* parent = nullptr);

    QString codigo, descricao;
    QTabWidget* PageControl1;
    QTableView* DBGrid1;
    QLineEdit *txtcodigo, *txtquantidade;
    QLabel *lblmateria, *lblcusto;
    QCheckBox* chkmateria;
    QPushButton *btincluir, *btexcluir, *btsair;

    const DataSet& linhas() const { return composicao_; }

    void btincluirClick();
    void btexcluirClick();
    // Leaving the raw material's code: true when a raw material was chosen.
    bool txtcodigoExit();

protected:
    void primeiraExibicao() override;

private:
    void carregar();
    QString filial_;
    DataSet composicao_, materia_;
    DataSetModel* modelo_;
    ui::ConferenciaCampos* conferencias_;
};
