/*
 * Holds, for tanks and for nozzles alike, a grid with its model, the rows last read, the edit
 * fields and a mode string. On the nozzle tab a grid row fills the fields, Incluir or Alterar
 * opens them for typing, and OK or Cancelar ends the edit. Nozzle and clock commands go to the
 * controller kept by reference, apart from what is stored in the database.
 */
#pragma once
// "Configuração": the station's tanks and nozzles, and the commands sent to the pump controller (a
// nozzle's mode, its price, price and totaliser queries, the controller's clock). Opened without
// waiting from the pump monitor, which stops polling until it closes; closing releases it.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

namespace bombas {
class Controlador;
}
namespace ui {
class ConferenciaCampos;
}
class DataSetModel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTabWidget;

class T_frmConfiguracaoBicos : public ui::Form {
    Q_OBJECT
public:
    T_frmConfiguracaoBicos(QWidget* parent, bombas::Controlador& ctl);

    QTabWidget* abas;
    // "Tanques"
    QTableView* gridTanques;
    QPushButton *btnIncluirTanque, *btnAlterarTanque, *btnExcluirTanque;
    QLineEdit *txtTanqueID, *txtTanqueCodigo, *txtTanqueDescricao, *txtTanqueCapacidade, *txtTanqueQuantidade;
    QPushButton *btnOkTanque, *btnCancelarTanque;
    // "Bicos"
    QTableView* gridBicos;
    QPushButton *btnIncluirBico, *btnAlterarBico, *btnExcluirBico;
    QLineEdit *txtCanal, *txtOrdem, *txtBicoCodigo, *txtBicoDescricao, *txtValorLitro, *txtLegenda;
    QComboBox* cboTanque;
    QLineEdit* txtIndiceAutomacao;
    QPushButton *btnOkBico, *btnCancelarBico, *btnAlteraPreco;
    QComboBox* cboModo;
    QPushButton* btnModo;
    QLineEdit* txtResposta;
    QPushButton* btnPrecoBico;
    QLineEdit *txtPrecoLitro, *txtEncVolume, *txtEncValor;
    // "Automação"
    QRadioButton *rbManual, *rbComputador;
    QLineEdit* txtAjuste;
    QPushButton *btnOkManual, *btnOkComputador;

    // Nozzle edit state: add while inserting, edt while changing a row. Other values, such as GRD
    // here or grd after an edit, mean browsing, so the difference in case does not matter to those
    // tests.
    QString BicoModo = QStringLiteral("GRD");
    QString TanqueModo = QStringLiteral("GRD");

    void btnIncluirTanqueClick();
    void btnAlterarTanqueClick();
    void btnExcluirTanqueClick();
    void btnOkTanqueClick();
    void btnCancelarTanqueClick();
    void btnIncluirBicoClick();
    void btnAlterarBicoClick();
    void btnExcluirBicoClick();
    void btnOkBicoClick();
    void btnCancelarBicoClick();
    void btnModoClick();
    void btnAlteraPrecoClick();
    void btnPrecoBicoClick();
    void btnOkManualClick();
    void btnOkComputadorClick();

private:
    QWidget* criarAbaTanques();
    QWidget* criarAbaBicos();
    QWidget* criarAbaAutomacao();
    void carregarTanques();
    void carregarBicos();
    void camposTanque(bool habilitar);
    void camposBico(bool habilitar);
    void limparBico();
    void tanqueParaCampos(int linha);
    void bicoParaCampos(int linha);
    bool txtTanqueCodigoExit();
    bool cboTanqueExit();
    QString canalSelecionado() const;

    // Held by reference, so the controller must outlive this window.
    bombas::Controlador& ctl_;
    ui::ConferenciaCampos* conferencias_;
    DataSet tanques_, bicos_;
    DataSetModel *modeloTanques_, *modeloBicos_;
    // Turns true when the first inserted nozzle is saved and is not reset by later saves, each of
    // which then leaves the change, query and mode buttons disabled.
    bool incluiuBico_ = false;
};
