#pragma once
// "Manutenção de Funcionários": the employees of a branch, a search by the start of the name, their
// count, and the entries to the employee form (insert, alter, view), the deletion, the account
// statement and the listing "Listagem de Funcionários".

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "sales_reports/Funcionarios.h"

class DataSetModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmFuncionarios : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmFuncionarios(QWidget* parent = nullptr);

    QComboBox* cboFilial;
    QLineEdit* txtBusca;
    QLabel* lblContador;
    QTableView* DBGrid1;
    QPushButton *btCad, *btAlt, *btVis, *btExc, *btMov, *btImp, *btsair;

    QString mensagem; // text of the last message
    int linha = 0;    // next print row

    void FormShow();
    void cboFilialEnter();
    void cboFilialSelect();
    void txtBuscaChange();
    void contar_func();
    void btCadClick();
    void btAltClick();
    void btVisClick();
    void btExcClick();
    void btMovClick();
    void btImpClick();

    // The list as shown, and its current employee (-1: none).
    const DataSet& ClientDataSetFunc() const { return lista_; }
    int linhaAtual() const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString filial() const;
    void carregar(const QString& filial, const QString& busca, bool porNome);
    void recarregar();
    void abrirFormulario(const QString& acao);

    DataSet lista_;
    DataSetModel* modelo_;
    // The last statement of the list: branch, search, order.
    QString filialLista_, buscaLista_;
    bool porNome_ = false;
};
