#pragma once
// "Grade de Produtos": the variant values of the two grade models, "Tamanho" and "Cor". Adding a
// value gives it to every product already using the model; deleting one removes it from every
// product. Opened modally from the main window and from the grade buttons of the product forms;
// nothing is set before and nothing read after.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableView;
class DataSetModel;
class Connection;

class T_frmgrade : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmgrade(QWidget* owner = nullptr);

    QString modelo = QStringLiteral("Tamanho");
    QString mensagem;
    DataSet cdsGrade;

    QTabBar* PageControl1; // "Tamanho", "Cor"
    QTableView* DBGrid1;
    DataSetModel* gradeModelo;
    QPushButton* btNova;
    QPushButton* btAlterar;
    QPushButton* btExcluir;
    QPushButton* btFechar;
    QFrame* pnlEntrada;
    QLabel* lblModelo;
    QLineEdit* txtgrade;
    QPushButton* btOk;
    QPushButton* btAlterarOk; // the entry panel's "Alterar"
    QPushButton* btCancelar;

    void mostrarModelo(const QString& nome); // choosing a tab
    void btNovaClick();
    void btOkClick();
    void btAlterarClick();
    void btAlterarOkClick();
    void btExcluirClick();
    void btCancelarClick();
    void setLinhaAtual(int linha);

private:
    Connection& con();
    void carregar();
};
