#pragma once
// "Inventário do Estoque": opens an inventory of the book by running number or by year, number and
// branch; creates one from stock, imports a closed one, adds products by code, description or group;
// changes, removes and marks items; switches the cost basis; closes it; lists and deletes inventories;
// prints the book. The rules live in tax_files/Inventario.h: the handlers read the fields, call them
// and show the result. The panels are built in PaineisInventario.cpp.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "tax_files/Inventario.h"

#include <functional>

class DataSetModel;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

class T_frmInventario : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmInventario(QWidget* owner = nullptr);

    // --- Screen state ---
    DataSet cdsItens;   // the items the grid shows
    DataSet cdsLista;   // the inventories list
    QString campoCusto; // the cost column of a cost-basis change
    Currency total;     // "Total :"
    // Opens the exported spreadsheet (unset: the desktop's program for the file).
    std::function<void(const QString&)> abrirArquivo;

    // --- Components ---
    QLineEdit* txtnumero;
    QPushButton* btMostra;
    QSpinBox* txtano;
    QComboBox* cboMes;
    QComboBox* cbofilial;
    QPushButton* btAbrir;
    QPushButton* btCriar;
    QPushButton* btImportar;
    QLineEdit* txtcodpesq;
    QLineEdit* txtdescpesq;
    QLineEdit* txtlinhas;
    QComboBox* cbogrupopesq;
    QComboBox* cbosubgrupopesq;
    QCheckBox* chkMarcados;
    QCheckBox* chkQtd;
    QLineEdit* txtqtdpesq;
    QPushButton* btpesquisa;
    QLabel* lblEstado;
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QLabel* lblTotal;
    QLabel* lblProdutos;
    QLabel* lblMarcados;
    QLabel* lblSaldo;
    QPushButton* btAjuda;
    QFrame* pnlBotoes;
    QPushButton* btExcluir;
    QAction* ExcluirSelecionado;
    QAction* ExcluirMarcados;
    QPushButton* btMarcar;
    QAction* MarcarItem;
    QAction* MarcarFiltrados;
    QAction* DesmarcarFiltrados;
    QAction* MarcarTodos;
    QAction* DesmarcarTodos;
    QPushButton* btFerramentas;
    QAction* btImprimir;
    QAction* btExportar; // "Exportar SEF"
    QAction* btExportarExcel;
    QAction* CustoFornecedor;
    QAction* CustoCalculado;
    QPushButton* btFechar;
    QPushButton* btalterar;
    QPushButton* btencerrar;
    QPushButton* btnovo;
    // Inventories list
    QFrame* pnlLista;
    QTableView* gridLista;
    DataSetModel* modeloLista;
    QPushButton* btSelecionar;
    QPushButton* btExcluirInventario;
    QPushButton* btSairLista;
    QPushButton* btSairListaInc;
    // Addition panel ("Importar dos produtos")
    QFrame* pnlNovo;
    QRadioButton* rdCodigo;
    QRadioButton* rdDescricao;
    QRadioButton* rdGrupos;
    QLineEdit* txtcodigo;
    QPushButton* btProcurar;
    QLabel* lblProduto;
    QLineEdit* txtdescricao;
    QComboBox* cbogrupo;
    QComboBox* cbosubgrupo;
    QPushButton* btconfirmar;
    QPushButton* btcancelarNovo;
    // Change box ("Alterações :")
    QFrame* pnlAlterar;
    QLabel* lblDescAlterar;
    QLineEdit* txtquantidade;
    QLineEdit* txtcusto;
    QPushButton* btok;
    QPushButton* btcancelaAlt;
    // Import panel
    QFrame* pnlImportar;
    QLineEdit* txtnumeroEnc;
    QSpinBox* txtanoEnc;
    QComboBox* CboTrimestre;
    QPushButton* btokenc;
    QPushButton* btcancelarEnc;
    // Print-date panel
    QFrame* pnlImpressao;
    QDateEdit* dtImpressao;
    QPushButton* Button3;

    // --- Handlers ---
    void FormShow();
    void btAbrirClick();
    void btnovoEncClick(); // "&Criar Novo do Estoque"
    void BitBtn1Click();   // "&Importar Inv.Encerrado"
    void btokencClick();
    void btnovoClick();
    void btconfirmarClick();
    void txtcodigoExit();
    void btalterarClick();
    void btokClick();
    void ExcluirSelecionadoClick();
    void ExcluirMarcadosClick();
    void InverterMarca();
    void MarcarFiltradosClick();
    void DesmarcarFiltradosClick();
    void MarcarTodosClick(bool marcar);
    void btMudaCustoClick(const QString& campo);
    void btencerrarClick();
    void btpesquisaClick();
    void btMostraClick();
    void btSelecionarClick();
    void btExcluirInventarioClick();
    void btImprimirClick();
    void Button3Click();
    void btExportarClick();
    void btExportarExcelClick();
    void txtnumeroExit();
    bool CboMesExit();
    void somar();
    void AtualizarContadores();

    inventario::Chave chaveAtual() const;
    int linhaAtual() const;
    void setLinhaAtual(int linha);

protected:
    void primeiraExibicao() override { FormShow(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montarPaineis();
    void montarLista();
    void montarNovo();
    void montarAlterar();
    void montarImportar();
    void preencherFiliais();
    void preencherGruposPesquisa();
    void abrirItens(const DataSet& itens);
    void recarregar();
    void habilitarAberto(bool aberto);
    void mostrarEstado();
    bool abertoParaMudar();
    QString codigoAtual() const;
    QStringList codigosDaGrade() const;
};
