#pragma once
// "Grade de produtos": the variants of one product at one branch with their quantities.
//
// Three uses, chosen by what the caller sets before showModal():
//  - show (product register, stock adjustment): codigo, codigofilial; btAlterar->setEnabled(true) to
//    let an operator with the right "estacerto" correct a variant's quantity;
//  - pick (stock count, transfers, returns, production): codigo, codigofilial; the caller first asks
//    grade::temGrade() and opens the dialog only when there are variants (else the variant is
//    "nenhuma"); production hides btExcluir and btAlterar. After the dialog the chosen variant is
//    cdsGradeQtd's current row (field "grade"; "quantidade" for transfers), whatever way it closed;
//    gradeEscolhida() gives it directly;
//  - distribute (goods receipt): codigo, codigofilial, quantidade, entradaNumero, origem ("Entrada"),
//    pnlEntrada->setVisible(true). Each "Incluir" writes one entradagrade row; the dialog closes by
//    itself when the whole quantity is distributed. A distribution made earlier for the same receipt,
//    product and branch is discarded when the dialog is shown.
//
//   T_frmgradeQtd d(this);
//   d.codigo = cod; d.codigofilial = filial;
//   d.showModal();
//   QString variante = d.gradeEscolhida();

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "products/GradeDados.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSetModel;
class Connection;

class T_frmgradeQtd : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmgradeQtd(QWidget* owner = nullptr);

    // --- Set by the caller ---
    QString codigo;
    QString codigofilial;
    Currency quantidade;                               // distribute mode
    QString entradaNumero;                             // not empty: distribute mode
    QString origem;                                    // entradagrade.origem
    QString arquivo = QStringLiteral("produtosgrade"); // or "entradagrade"
    QString mensagem;

    // --- Read by the caller ---
    DataSet cdsGradeQtd;
    // The grade text of the current row, empty when the list is empty.
    QString gradeEscolhida() const;
    Currency restante() const { return distribuicao_.restante(); }

    // --- Components ---
    QLabel* lblTitulo;
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QLineEdit* txtProcura;
    QFrame* pnlRodape;
    QPushButton* btConfirmar;
    QPushButton* btExcluir;
    QPushButton* btAlterar;
    QFrame* pnlEntrada;
    QLineEdit* txtqtd;
    QPushButton* btIncluir;
    QPushButton* btAlterarQtd; // the entry panel's "&Alterar"
    QLabel* lblQtdInc;
    QLabel* lblRest;
    QLabel* lblAjuda;

    // --- Handlers ---
    void FormShow();
    void txtProcuraEnter();
    bool txtqtdExit(); // false: the quantity was refused and the focus returned
    void btIncluirClick();
    void btAlterarClick();
    void btAlterarQtdClick();
    void btExcluirClick();
    void btConfirmarClick();
    // Moves the current row (tests and the grid's selection).
    void setLinhaAtual(int linha);
    int linhaAtual() const { return cdsGradeQtd.currentRow(); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool modoDistribuir() const { return !entradaNumero.isEmpty(); }
    Connection& con();
    void abrirLista();
    Currency qtdDigitada() const;

    grade::Distribuicao distribuicao_{Currency()};
    bool mostrado_ = false;
};
