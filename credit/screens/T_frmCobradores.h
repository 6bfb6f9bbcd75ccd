#pragma once
// "Cobradores": the collectors register, one list per branch, with their commission rates. Operators
// without the right rotcadvendedor only look. Opened from the main menu's "Cobra&dores" and from the
// collector choosers of the statement and of the renegotiation.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmCobradores : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmCobradores(QWidget* parent = nullptr);

    // A collector chooser of another screen filled again from the register, keeping the entry it
    // showed (the first one when that entry is gone).
    static void preencherEscolha(QComboBox* escolha);
    // The register opened over `pai`; the chooser is filled again when it closes.
    static void abrirParaEscolha(QWidget* pai, QComboBox* escolha);

    QComboBox* cboFilial;
    QTableView* DBGrid1;
    QLabel* lblQtd;
    QPushButton *btCadastrar, *btalterar, *btExcluir, *btFechar;
    QGroupBox* pnlEdicao;
    QLabel *lblTitulo, *lblCodigo;
    QLineEdit *txtnome, *txtTaxaCapital, *txtTaxaJuros, *txtTaxaEncargos, *txtTaxaRenegociacao;
    QPushButton *btConfirma, *btCancela;

    void FormShow();
    void cboFilialEnter();
    void cboFilialSelect();
    void btCadastrarClick();
    void btalterarClick();
    void btConfirmaClick();
    void btCancelaClick();
    void btExcluirClick();

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    void abrirLista();
    QString filial() const;
    DataSet lista_;
    DataSetModel* model_;
    QString filialLista_;
};
