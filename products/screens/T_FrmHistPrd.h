#pragma once
// "Histório de produto": the movements of one product's stock in one branch over a period, a tab per
// kind of movement with its grid and totals, and the summary of entries and exits; the printout of
// what the search loaded. Opened from the product register, which hands over the product row and the
// branch of its branch box (read again at every search). The screen writes nothing.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "products/HistoricoProduto.h"

#include <functional>

class DataSetModel;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

class T_FrmHistPrd : public ui::Form {
    Q_OBJECT
public:
    // `produto`: the product's row (codigo, descricao, quantidade, qtdretida, qtdvencidos, dataultent,
    // qtdanterior, qtdultent); `filial`: the branch to show.
    T_FrmHistPrd(const DataSet& produto, std::function<QString()> filial, QWidget* owner = nullptr);

    DataSet produto;
    std::function<QString()> filial;
    historico::Historico h;
    historico::Resumo resumo;

    QLabel* lblProduto;
    QLabel* lblQtd;
    QLabel* lblRetida;
    QLabel* lblVencidos;
    QLabel* lblUltimaEntrada;
    QDateEdit* dtInicio;
    QDateEdit* dtFinal;
    QCheckBox* chkUltimaEntrada;
    QLineEdit* txtLote;
    QPushButton* btPesquisar;
    QPushButton* btImprimir;
    QPushButton* btFechar;
    QLabel* pnlAguarde;
    QTabWidget* abas;

    // Grids, in the order of the tabs.
    QTableView* gridEntradas;
    QTableView* gridDevCliente;
    QTableView* gridDevFornecedor;
    QTableView* gridVendas;
    QTableView* gridBalanco;
    QTableView* gridAcerto;
    QTableView* gridTransfSaidas;
    QTableView* gridTransfEntradas;
    QTableView* gridTransfProdutos;
    QTableView* gridPerdas;
    QTableView* gridRetidos;

    // Tab totals.
    QLabel* lblQtdEntradas;
    QLabel* lblTotalDevCliente;
    QLabel* lblQtdDevCliente;
    QLabel* lblQtdDevFornecedor;
    QLabel* lblNaoEncerradas;
    QLabel* lblOperadorNaoEncerradas;
    QLabel* lblQtdVendas;
    QLabel* lblQtdBalanco;
    QLabel* lblQtdAcerto;
    QLabel* lblQtdTransfSaidas;
    QLabel* lblQtdTransfEntradas;
    QLabel* lblQtdTransfProdutos;
    QLabel* lblQtdPerdas;
    QPushButton* btObsAcerto;
    QPushButton* btObsTransfProdutos;
    QPushButton* btObsPerdas;

    // The summary, in the order of its lines: six entries, their sum, six exits, their sum.
    QLabel* resumoEntradas[7];
    QLabel* resumoSaidas[7];

    void FormShow();
    void chkUltimaEntradaClick();
    void btPesquisarClick();
    void btImprimirClick();
    // The observation viewers of the adjustments and losses (current row).
    void verObservacao(const DataSet& d, QTableView* grid, const QString& legenda);
    void btObsTransfProdutosClick();

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    QTableView* grade(const std::vector<std::pair<QString, QString>>& colunas, DataSetModel** modelo);
    void mostrar();
    std::vector<DataSetModel*> modelos_;
};
