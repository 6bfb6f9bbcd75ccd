#pragma once
// "Manutenção de Contratos de Clientes": the contract templates (title, how the contract calls each
// party, clauses, closing text). Creating, changing and deleting need the right rotcontratos; anybody
// may read them. "&Preencher" fills the form with a default purchase-and-sale contract.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QWidget;

class T_frmContratosCli : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmContratosCli(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QWidget* pnlBotoes;
    QPushButton *btNovo, *btAlterar, *btExcluir, *btFechar;
    QGroupBox* pnlDados;
    QLineEdit *txtDesc, *txtTitulo, *txtcliente, *txtempresa;
    QPlainTextEdit *texto, *textoCabecalho;
    QPushButton *btSalvar, *btAlterarCont, *btCancelaCad, *btPreencher;

    void FormShow();
    void btNovoClick();
    void btSalvarClick();
    void btAlterarClick();
    void btAlterarContClick();
    void btExcluirClick();
    void btCancelaCadClick();
    void btPreencherClick();
    void DBGrid1CellClick(int coluna);

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    void carregar();
    void abrirPainel(const QString& titulo, bool novo);
    int linhaAtual() const;
    DataSet lista_;
    DataSetModel* model_;
    qint64 incAlterando_ = 0;
};
