/*
 * Lays out a listing form around two grids, each paired with its own table model, one for invoices
 * and one for the items of an invoice. The click and menu handlers are public beside the widgets,
 * so code outside the class can set a filter, call a handler and read the outcome through the two
 * const data set accessors. The models and the text naming the items on display stay private.
 */
#pragma once
// The branch's issued invoices ("Listagem de notas fiscais emitidas"): filters, the items of an
// invoice, the supervisor's corrections of their fiscal data, the register's cancellation, the remark
// (F3), and the printouts of the list and of an invoice's mirror.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

class T_frmRelNotasEmitidas : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelNotasEmitidas(QWidget* parent = nullptr);

    int MostraDoc = 0;
    QString mensagem;

    // No widget pointer here has an initialiser, so each must be assigned in the constructor
    // before a handler reads it.
    QDateEdit* txtDatai;
    QDateEdit* txtDataf;
    QLineEdit* txtNumeroNf;
    QLineEdit* txtDoc;
    QLineEdit* txtNome;
    QComboBox* cboSituacaoNF;
    QComboBox* cboCfop;
    QComboBox* cboSerie;
    QPushButton* btProcurar;
    QTableView* DBGrid1;
    QLabel* lblNotasEmitidas;
    QLineEdit* txtTotalNotasEmitidas;
    QTableView* DBGrid2;
    QLabel* lblItensNota;
    QMenu* popItens;
    QPushButton* btMostraItens;
    QPushButton* btImprimeEmitidas;
    QPushButton* btImprimeItens;
    QPushButton* SpAlterar;
    QPushButton* btcancelar;
    QPushButton* btSair;
    QFrame* pnlDados;
    QComboBox* txtCfopSaida;
    QComboBox* cboExportar;
    QPushButton* BitBtn1;
    QPushButton* btConfirmar;
    QFrame* pnlCFOPItem;
    QComboBox* cboCFOPItem;
    QComboBox* cboPIS;
    QLineEdit* txtAliqPis;
    QComboBox* cboCOFINS;
    QLineEdit* txtAliqCofins;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Both accessors hand out const references, so a caller must copy the set to keep its rows
    // past a new search.
    const DataSet& notas() const;
    const DataSet& itens() const;

    void FormShow();
    void btProcurarClick();
    void btMostraItensClick();
    void btImprimeEmitidasClick();
    void btImprimeItensClick();
    void SpAlterarClick();
    void btConfirmarClick();
    void btcancelarClick();
    void BitBtn3Click();
    void AlterarCFOP1Click();
    void Alterartodosconformecabealho1Click();
    void mostrarObservacao();
    void cboCfopEnter();
    void cboSerieEnter();
    void cboCFOPItemEnter();
    void cboPISEnter();

protected:
    void primeiraExibicao() override;
    // Qt calls this only for objects on which the form was installed as event filter.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool liberarGerente(const QString& texto);
    void ordenar(QTableView* grade, DataSetModel* modelo, int coluna);
    int linhaNota() const;
    int linhaItem() const;
    void relerItens();
    // These two pointers also start without a value, so they must be set before the accessors or
    // sorting use them.
    DataSetModel* modeloNotas_;
    DataSetModel* modeloItens_;
    QString numeroItens_, serieItens_;
    bool construida_ = false;
};
