#pragma once
// "Livro de Movimentação de combustíveis - LMC": the list of the book's days with their restrictions, a
// day created by hand, a day's sheet opened, and the book of one fuel for a period printed with its
// terms to the preview (which prints or saves a PDF). Opened modally from the pump monitor's "LMC".

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <functional>

class DataSetModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmLmcControle : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmLmcControle(QWidget* parent = nullptr);

    QTableView* grdLMC;
    QComboBox* cboProduto; // "TODOS" and the fuels
    QCheckBox* chkFiltrarData;
    QDateEdit *dtInicial, *dtFinal;
    QPushButton *btnAlterar, *btnIncluir, *btnExcluir, *btnSair, *btnImprimir;
    // "Incluir dia de movimentação"
    QGroupBox* pnlIncluir;
    QComboBox* cboProdutoIncluir;
    QDateEdit* dtIncluir;
    QPushButton *btnOkIncluir, *btnCancelarIncluir;
    // "Impressão LMC"
    QGroupBox* pnlImpressao;
    QComboBox* cboProdutoImpressao;
    QDateEdit *dtInicialImpressao, *dtFinalImpressao;
    QLineEdit *txtNumeroLivro, *txtFolhaInicial;
    QCheckBox *chkTermoAbertura, *chkTermoEncerramento;
    QPushButton *btnImprimirLMC, *btnSairImpressao;

    // cdsLMCControle: every day of every fuel (the monitor's "LMC" loads it before opening the list).
    void carregarTodos();
    void chkFiltrarDataClick();
    void btnAlterarClick();
    void btnIncluirClick();
    void btnOkIncluirClick();
    void btnImprimirClick();
    void btnImprimirLMCClick();
    const DataSet& dias() const { return dados_; }

protected:
    void primeiraExibicao() override;

private:
    void mostrar(DataSet d);
    void encherCombustiveis(QComboBox* lista, bool comTodos);

    DataSet dados_;
    DataSetModel* modelo_;
    // How the list was last loaded (every day, or one fuel's period): a save reloads it the same way.
    std::function<DataSet()> consulta_;
};
