#pragma once
// "Crediário - Extrato de Cliente": one customer's open store-credit instalments with their interest
// and totals, the marking of instalments for a receipt (all, one by double-click, Enter or Space),
// "Limpar seleção de valores" and "Mostrar apenas débito da filial". Closing unmarks this
// workstation's rows. The rules live in credit/Extrato.h; this window reads, calls and shows.
// Read-only for receipts while the checkout's payment screen (T_PDV3) is open or the till is closed.

#include "core/Parametros.h"
#include "core/Sessao.h"
#include "credit/Extrato.h"
#include "credit/Recibo.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <functional>
#include <optional>

class DataSetModel;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class ParcelasModel;

void reimprimirReciboDe(QWidget* dono, int documento);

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
    // The receipt in progress (the receipt view).
    bool aceitadesconto = true;
    bool RecebimentoEfetuado = false;
    bool RepasseJur = false;
    QString TipoReceb = QStringLiteral("Recebimento");
    Currency JurosRet;
    Currency JurosRecibo;  // interest the receipt layouts print
    Currency acresjurosch; // interest added to cheque payments (cheques come later: 0)
    Currency Vrmax;        // the largest amount the open payment panel accepts
    int doc = 0;           // the receipt document recorded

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
    QWidget* PnlExtrato; // the statement view

    // Receipt view (T_frmcrdextratoReceb.cpp)
    QGroupBox* Precebimento;
    QWidget* Panel8; // discount, payment type and amounts
    QLineEdit *txtVlrPagar, *TxtDesc1, *txtDesc2, *txtvlrTotal, *totaldh, *txtTroco, *txtRestante;
    QComboBox* cboTipoPagamento;
    QTableView* DBGrid2;
    QPushButton *spObs, *BitConfirmar, *BitCancelar;
    QGroupBox* PnlObs;
    QPlainTextEdit* Txtobservacao;
    QPushButton* btObsOk;
    QGroupBox* Panel11; // cash
    QLineEdit* TxtVlrDi;
    QPushButton *BitBtn2, *btcancelapc;
    QGroupBox* Panel10; // card
    QComboBox* ComboCartao;
    QPushButton* SpeedButton2;
    QLineEdit *txtnumero, *TxtParcelCA, *TxtVlrca, *AcrescJurosCA;
    QPushButton *BitBtn1, *BitBtn8;
    QGroupBox* PnlBoleto; // bank slip
    QLineEdit *txtjurosbl, *txttarifa;
    QPushButton *BitBtn3, *bticancelatarifa;
    // Cheque panel "Informações do cheque" (T_frmcrdextratoCheque.cpp)
    QGroupBox* PnlCh;
    QComboBox* TxtBanco;
    QPushButton* Button1; // "+": the banks register
    QLineEdit *TxtAgencia, *TxtCheque, *TxtNome, *txtcpfch, *TxtVlrch, *txtvencimento, *TxtJurosCh, *Edit4;
    QPushButton *btvisualizar, *BitOkCheque, *BiCanCh;
    QString ValorJurosCh; // the interest field's text on entering it
    // Return panel (T_frmcrdextratoCheque.cpp)
    QGroupBox* PnlDV;
    QLineEdit *nrdevolucao, *txtvlrdv, *txtvlrliq;
    QPushButton *btitensdv, *BitOkDV, *BitBtn11;
    Currency devolucaoliq;
    qint64 Docdevolucao = 0;
    QString classedevolucao;
    bool baixarcartao = false, baixarcheque = false;
    // Payment on account and settlement by value (T_frmcrdextratoPorConta.cpp)
    QGroupBox* Panel13;
    QLineEdit* txtPorConta;
    QPushButton *Button3, *BitBtn9;
    QGroupBox* pnlQuitarValor;
    QLineEdit* txtQuitarPorValor;
    QPushButton *btConfirmaQuitarValor, *btCancelaQuitarValor;
    QLineEdit* TxtJuros; // the daily rate, shown by "&Dispensa Juros"

    // --- Handlers ---
    void ProcessamentoInicial();
    void somar();
    void RecalcularTotais();
    void marcarTodas();     // SpeedButton3
    void marcarParcela();   // double-click, Enter, Space on the grid
    void LblValorClick();   // "Limpar seleção de valores"
    void mostrarSoFilial(); // "Mostrar apenas débito da filial"

    // Receipt view handlers
    void BitReceberClick();
    void BitCancelarClick();
    bool TxtDesc1Exit();
    bool TxtDesc2Exit();
    void cboTipoPagamentoEnter();
    void cboTipoPagamentoSelect();
    bool cboTipoPagamentoExit();
    void TxtVlrDiExit();
    void BitBtn2Click(); // cash OK
    void btcancelapcClick();
    void ComboCartaoEnter();
    void TxtVlrcaExit();
    void AcrescJurosCAExit();
    void BitBtn1Click(); // card OK
    void BitBtn8Click();
    void txtjurosblExit();
    void BitBtn3Click(); // bank-slip OK
    void bticancelatarifaClick();
    void totaldhExit();
    void BitConfirmarClick();

    // Cheque and return panels
    void TxtBancoEnter();
    void Button1Click();
    void TxtNomeEnter();
    void txtcpfchEnter();
    bool txtcpfchExit();
    void TxtVlrchExit();
    void TxtVencimentoEnter();
    bool TxtVencimentoExit();
    void TxtJurosChEnter();
    bool TxtJurosChExit();
    void Edit4Exit();
    void btvisualizarClick();
    void BitOkChequeClick();
    void BiCanChClick();
    void DBGrid2DblClick();
    void nrdevolucaoExit();
    void txtvlrliqExit();
    void txtvlrdvExit();
    void btitensdvClick();
    // Opens the return document on a return number in view mode ("Ver &Itens"); installed by app/ from
    // the sales documents, the button stays disabled while it is empty.
    static std::function<void(QWidget*, int)> abrirDevolucao;
    void BitOkDVClick();
    void BitBtn11Click();

    // Payment on account, settlement by value, daily rate
    void porconta1Click();
    bool TxtporContaExit();
    void Button3Click();
    void BitBtn9Click();
    void Quitardbitosporvalor1Click();
    void btConfirmaQuitarValorClick();
    void btCancelaQuitarValorClick();
    void BitDispensaClick();
    bool TxtJurosExit();

    // Receipt printers (T_frmcrdextratoRecibo.cpp): the receipt doc as recorded.
    void ImprimirReciboECF();
    void ImprimirRecibo01();
    void ImprimirRecibo02();
    void ImprimirRecibo03();
    void ImprimirRecibo04();

    // --- Side actions and printouts (T_frmcrdextratoAcoes.cpp, T_frmcrdextratoImpressao.cpp) ---
    bool Estornado = false; // set by the receipts window when it reversed a receipt
    bool refazer = false;   // set by the receipts window when the statement must open afresh
    QString Marca = QStringLiteral("N");
    QAction *Exibirtensdocupom1, *ExibirObservao1, *VisualizarfaturaNF2, *AlterarNrbloquete2, *AtribuirCobrador2,
        *Reimprimircarnecuponsboletos1, *ColocarParcelanoSPC1;
    QMenu* popImprimir;
    QCheckBox* chkAtrasados;
    QGroupBox* PnlCob; // collector of all open instalments
    QComboBox* cbocobrador;
    QPushButton *btProcuraForn, *BitBtn13, *BitBtn14;
    bool imp_atraso = false;
    int linha = 0;
    void BitRenegociaClick();
    void btPagamentosClick();
    void bitPagosClick();
    void AtribuirCobrador2Click();
    void cbocobradorEnter();
    void btProcuraFornClick();
    void BitBtn13Click(); // "&Confirma"
    void BitBtn14Click(); // "&Cancelar"
    void AlterarNrbloquete2Click();
    void ColocarParcelanoSPC1Click();
    void ExibirObservao1Click();
    void Exibirtensdocupom1Click();
    void Reimprimircarnecuponsboletos1Click();
    void Expandido1Click();
    void Reduzido2Click();
    void Expandidocobranaporboleto2Click();
    // The items of a sale document: the recent-documents window, or the older-documents one (antigos);
    // estornado and permitirEntrega as the document list gives them. Installed by app/ from the sales
    // documents; the actions stay disabled while it is empty.
    // The issued-invoice list filtered on a document ("Visualizar fatura (NF)"); filled by app/.
    static std::function<void(QWidget*, int documento)> abrirFaturaNF;
    static std::function<void(QWidget*, int, QDate, bool antigos, bool estornado, bool permitirEntrega)> abrirItens;
    // The reprint of a sale document (cupom, booklet, slips) through the document list; installed by app/.
    static std::function<void(QWidget*, int)> reimprimirDocumento;
    // The observation memo of the customer list while it is open (nothing when it is not).
    static std::function<std::optional<QString>()> observacaoDaLista;
    qint64 codigoCliente() const { return codigo_; }
    const DataSet& clienteAtual() const { return cliente_; }

protected:
    void primeiraExibicao() override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montarAcoes(QBoxLayout* botoes);
    int linhaAtual() const;
    bool liberar(const QString& direito, const QString& texto);
    void depoisDePagamentos();
    void montarCheque(QBoxLayout* raiz);
    void montarPorConta();
    bool eventoCheque(QObject* watched, QEvent* event);
    bool eventoPorConta(QObject* watched, QEvent* event);
    bool gerarCheques();
    Currency pendente(const QLineEdit* proprio) const; // total not yet covered by the other amounts
    void montarRecebimento();
    void ligarRecebimento();
    bool eventoRecebimento(QObject* watched, QEvent* event);
    void recarregarLinhas();
    void fecharPainel(QWidget* painel);
    void abrirPainel(QWidget* painel, QWidget* foco);
    void gravarLinhaTipo(const QString& tipo, Currency valor);
    bool imprimirRecibo(const QString& modelo);
    bool carregarRecibo(credito::ReciboCredito& r);
    friend void reimprimirReciboDe(QWidget*, int);
    QList<QWidget*> paineis() const;
    QString tipoPagamento() const;
    Currency soma4() const;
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
    bool verificando_ = false;
    bool emCheque_ = false, emPorConta_ = false;
    QString vlrDescontoEntrada_; // txtDesc2 as it was on entering
    DataSetModel* linhasModel_ = nullptr;
    DataSet linhas_;
};
