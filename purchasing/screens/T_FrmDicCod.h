#pragma once
// "Dicionário de códigos de produtos": the supplier-code dictionary of one supplier (chosen by name or
// CNPJ, then "&Abrir"): its rows, a new row (own product code and the supplier's code), the deletion of
// a row, and a search by code or description.
//
// "Cadastro Dicionário de Código" (T_frmCadDicCodigo): opened by the purchase entry form ("F2 -
// Dic.Código") on the item under its cursor; maps that item's supplier code to an own product code and
// corrects the item at the same time.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "purchasing/Dicionario.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSetModel;

class T_FrmDicCod : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmDicCod(QWidget* parent = nullptr);

    QString mensagem;
    QLineEdit* txtCNPJ;
    QComboBox* txtfornecedor;
    QLineEdit* txtCodFor;
    QPushButton *btFornecedores, *btAbrir;
    QTableView* DBGrid1;
    QLineEdit* txtcodigo;
    QLabel* lblDescricao;
    QLineEdit* txtCodProdForn;
    QPushButton *btIncluir, *btExcluir, *btFechar;
    QLineEdit* txtProcura;
    QCheckBox* chkPorCodigo;

    void btAbrirClick();
    void btIncluirClick();
    void btExcluirClick();
    void procurar();
    // A click on a column title orders the list by that column.
    void DBGrid1TitleClick(int coluna);
    const DataSet& linhas() const { return dic_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool sairCampo(QWidget* campo);
    void aviso(const QString& t, QChar tipo);
    void recarregar();
    void aplicarFornecedor(const DataSet& d);

    DataSet dic_;
    DataSetModel* modelo_;
    QString aberto_; // the supplier whose list is shown
    QString ordem_ = QStringLiteral("descricao");
    bool verificando_ = false;
};

class T_frmCadDicCodigo : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmCadDicCodigo(QWidget* parent = nullptr);

    bool atualizarEntrada = false;
    // The entry item corrected (its number, the entry's header and switches), when atualizarEntrada.
    dicionario::ItemCorrigido itemEntrada;
    QString cnpjcpfFornecedor, filial, mensagem;
    QLabel *lblFornecedor, *lblDescricao;
    QLineEdit *txtCodigo, *txtCodFornecedor;
    QPushButton *btCadastrar, *btConsultar, *btSair;

    void btCadastrarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool procurarProduto();
    void aviso(const QString& t, QChar tipo);
    DataSet produto_;
    bool verificando_ = false;
};
