#pragma once
// "Crediário - Extrato de Cliente": one customer's open store-credit instalments with their interest
// and totals, the marking of instalments for a receipt (all, one by double-click, Enter or Space),
// "Limpar seleção de valores" and "Mostrar apenas débito da filial". Closing unmarks this
// workstation's rows. The rules live in credit/Extrato.h; this window reads, calls and shows.
// Read-only for receipts while the checkout's payment screen (T_PDV3) is open or the till is closed.

#include "core/Parametros.h"
#include "core/Sessao.h"
#include "credit/Extrato.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class ParcelasModel;

class T_frmcrdextrato : public ui::Form {
    Q_OBJECT
public:
    // cliente: the customer's full row (clientes), as the customer picker gives it.
    explicit T_frmcrdextrato(const DataSet& cliente, QWidget* owner = nullptr);

    // --- Working fields ---
    Currency Jurosdia; // daily rate in force
    bool debitoFilial = false;
    bool boleto = false;
    QString nrboleto;
    credito::Totais totais;
    Currency VlrPago;    // value selected for payment
    Currency Juros;      // interest of the marked instalments
    Currency Descontant; // early-payment discount of the marked instalments
    Currency Encargos;   // charges of the marked instalments
    QString Origemfilial;
    QString dpfinanceiro;
    int nrquitadas = 0;
    QString DocsSelecionados;
    DataSet parcelas; // the listed instalments, as the grid shows them

    // --- Components ---
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
        *Label12;
    QLabel* lbldep;
    QTableView* DBGrid1;
    QLabel* lblValor;
    QLabel* LblVlrDebito;
    QLabel* LblVlratraso;
    QLabel* LblVlrJuros;
    QLabel* LblVlratrasoJur;
    QLabel* lblVlrTotal;
    QGroupBox* PnlFatura;
    QLabel* lblvencimento;
    QLabel* lblfaturavencida;
    QLabel* lblfaturaavencer;
    QPushButton* BitReceber;
    QPushButton* BitRenegocia;
    QPushButton* btPagamentos;
    QPushButton* bitPagos;
    QPushButton* BitDispensa;
    QPushButton* SpeedButton3;
    QPushButton* btFiltrar;
    QPushButton* RxSpeedButton1;
    QPushButton* BitBtn4;
    QMenu* popOpcoes;

    // --- Handlers ---
    void ProcessamentoInicial();
    void somar();
    void RecalcularTotais();
    void marcarTodas();     // SpeedButton3
    void marcarParcela();   // double-click, Enter, Space on the grid
    void LblValorClick();   // "Limpar seleção de valores"
    void mostrarSoFilial(); // "Mostrar apenas débito da filial"

protected:
    void primeiraExibicao() override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostrarParcelas(const DataSet& rows);
    void mostrarTotais();
    void atualizarDependente();
    void desmarcarAoFechar();
    credito::Filtro filtro() const;
    bool estacaoConhecida();

    DataSet cliente_;
    qint64 codigo_ = 0;
    Sessao sessao_;
    Parametros parametros_;
    credito::Fatura fatura_;
    ParcelasModel* model_;
    bool desmarcado_ = false;
};
