#pragma once
// The NCM table ("Tabela NCM - Nomenclatura  Comum do Mercosul"): searched on every keystroke by code
// or description (at most 50 rows), loaded from its installation script when found empty (asked once
// per opening). Also the NCM picker of the product screens: after the window closes the caller reads
// CodigoNcm of the current row of cdsTabNcm() (empty: nothing chosen).

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class PainelAguarde;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// The NCM list kept with the data module T_dm10 (its current row outlives the window).
DataSet& cdsTabNcm();

class T_frmTabelaNcm : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmTabelaNcm(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QLineEdit* txtBusca;
    QGroupBox* GrpPesquisa;
    QRadioButton* rbCodigo;    // "Código Ncm "
    QRadioButton* rbDescricao; // "Descrição NCM"
    QPushButton* btFechar;
    PainelAguarde* pnlAguarde;

    void FormActivate();
    void txtBuscaChange();
    void GrpPesquisaClick();

protected:
    void changeEvent(QEvent* e) override;

private:
    void mostrarLista();
    DataSetModel* modelo_;
    bool perguntouCarga_ = false;
};
