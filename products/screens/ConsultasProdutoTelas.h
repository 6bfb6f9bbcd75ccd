#pragma once
// The product register's read-only consultations of the selected product: the movement ruler
// ("Régua de Movimentação"), the price survey view ("Pesquisa Preço"), the position in the branches
// and the purchase history with its cost chart and printout. Each reads the product code and
// description it is given when it is shown.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "products/ConsultasProduto.h"

class DataSetModel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace chart {
class Grafico;
}
namespace report {
class TextReport;
}

class T_frmResumoEntradaSaida : public ui::Form {
    Q_OBJECT
public:
    T_frmResumoEntradaSaida(const QString& codigo, const QString& descricao, QWidget* owner = nullptr);
    QString codigo, descricao;
    QLabel* lblProduto;
    QLabel* pnlAguarde;
    QTableWidget* grade;
    QPushButton* btSair;
    void FormShow();

protected:
    void primeiraExibicao() override { FormShow(); }
};

class T_frmVerPesquisaPreco : public ui::Form {
    Q_OBJECT
public:
    T_frmVerPesquisaPreco(const QString& codigo, const QString& descricao, QWidget* owner = nullptr);
    QString codigo, descricao;
    QLabel* lblProduto;
    QTableView* grade;
    DataSetModel* modelo;
    QPushButton* btFechar;
    void FormShow();

protected:
    void primeiraExibicao() override { FormShow(); }
};

class T_FrmPosPrdFil : public ui::Form {
    Q_OBJECT
public:
    T_FrmPosPrdFil(const QString& codigo, const QString& descricao, QWidget* owner = nullptr);
    QString codigo, descricao;
    QLabel* lblProduto;
    QComboBox* cboGrupo;
    QTableWidget* grade;
    QLabel* lblMatriz;
    QLabel* lblFiliais;
    QLabel* lblSaldo;
    QPushButton* btSair;
    void FormShow();
    void carregar();

protected:
    void primeiraExibicao() override { FormShow(); }
};

class T_FrmCompFor : public ui::Form {
    Q_OBJECT
public:
    T_FrmCompFor(const QString& codigo, const QString& descricao, const QString& filial, QWidget* owner = nullptr);
    QString codigo, descricao, filial;
    DataSet compras;
    QLabel* lblProduto;
    QLabel* lblUltimaEntrada;
    QTableView* grade;
    DataSetModel* modelo;
    QPushButton* btGrafico;
    QPushButton* btImprimir;
    QPushButton* btAjuda;
    QPushButton* btFechar;
    QFrame* pnlGrafico;
    chart::Grafico* grafico;
    QCheckBox* chk3D;
    QPushButton* btFecharGrafico;
    void FormShow();
    void ordenar(int coluna);
    void btGraficoClick();
    void btImprimirClick();
    // The printout of the rows in the grid's order.
    report::TextReport impressao(const QString& fantasia, const QDateTime& agora) const;

protected:
    void primeiraExibicao() override { FormShow(); }
};
