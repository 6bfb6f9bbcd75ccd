#pragma once
// "Controle do Patrimônio": the active fixed assets by branch, group, sub-group, registration period and
// number. "&Seleciona" recomputes the depreciation of every active asset of every branch, shows the
// totals (acquisition, depreciation, corrected value) and the list, and counts the maintenances due in
// the next 30 days; the notice's labels also print them as a checklist. "&Imprimir" prints the list in
// its detailed or summary form. "&Inserir" and "&Alterar" open the register, "&Excluir" deletes. The
// grid sorts by a clicked title and shows an asset's observation on a click in its column or F3.
// Without the right outpatrimonio only printing is offered.

#include "payables/Imobilizado.h"
#include "payables/screens/ImpressaoImobilizado.h"
#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ModeloImobilizados;

class T_frmimobilizados : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmimobilizados(QWidget* parent = nullptr);

    QLabel* Label1; // the title band
    QComboBox* CboFilial;
    QComboBox* Cbogrupo;
    QComboBox* Cbosubgrupo;
    QDateEdit* DataIni;
    QDateEdit* DataFin;
    QLineEdit* txtnumero;
    QComboBox* ComboBox1; // situation: every list keeps to "Ativo", so it is not offered
    QPushButton* btseleciona;
    QLabel* lblmostrar; // "Mostrar manutenções"
    QLabel* lblman;     // the notice
    QLabel* lblaquisicao;
    QLabel* lbldepreciacao;
    QLabel* lblcorrigido;
    QTableView* DBGrid1;
    QPushButton* btinserir;
    QPushButton* btalterar;
    QPushButton* btexcluir;
    QPushButton* bt_imprimir;
    QPushButton* btSair;

    QString mensagem; // the notice's last text

    void FormShow();
    void CboFilialEnter();
    void CbogrupoEnter();
    void CbosubgrupoEnter();
    void btselecionaClick();
    // The notice of the maintenances due; `imprimir`: the checklist is printed too (asked from the
    // notice's labels, not after a selection).
    void avisoManutencao(bool imprimir);
    void lblmostrarClick();
    void lblmanClick();
    void btinserirClick();
    void btalterarClick();
    void btexcluirClick();
    void bt_imprimirClick();
    void ImprimirDetalhado();
    void ImprimirResumido();
    void DBGrid1TitleClick(int coluna);
    void VerObservacao();

    const DataSet& lista() const;
    const imobilizado::Totais& totais() const { return totais_; }
    imobilizado::Filtro filtro() const;
    void selecionar(int linha);

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int linhaAtual() const;
    void carregarLista();
    void mostrarTotais();
    imobilizado::CabecalhoImpressao cabecalho() const;
    void visualizar(const report::TextReport& r);

    ModeloImobilizados* modelo_;
    imobilizado::Totais totais_;
    bool selecionou_ = false;
};
