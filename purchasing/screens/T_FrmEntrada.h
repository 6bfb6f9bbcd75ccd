#pragma once
// "Entrada de Produtos": a purchase invoice received into a branch. The operator keys the invoice
// header, confirms it (the database gives the entry its number), then keys items and posts the entry.
// The same screen opens earlier entries by entry number or by invoice number and supplier, alters the
// header of an open entry, corrects the invoice data of a posted one (with an audit row), deletes
// items, shows the tax validation of the header against its items and the ICMS bases by CST.
//
// States: waiting (number panel), new header, entry open, entry posted, header alteration, header
// correction. Items are keyed and altered in the item dialog (T_frmEntradaItens). The XML import, copy
// import and printing are other screens: their buttons stay visible and disabled here.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "purchasing/TotaisEntrada.h"
#include "purchasing/screens/T_frmEntradaItens.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolButton;
class DataSetModel;

class T_FrmEntrada : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmEntrada(QWidget* parent = nullptr);

    // Form state
    QString TipoAbrir; // "numero" or "NF"
    QString nrProc, fornProc;
    double EntradaNum = 0;
    bool AlterarDados = false;
    qint64 pedidoCompra = 0;
    entrada::Percentuais percentuais; // PercFrete, PercDespesas, percSeguro, PercSubst, percDesconto
    QString mensagem;

    // Number panel
    QFrame* Panel1;
    QLineEdit* TxtNumero;
    QPushButton* btNova;
    QToolButton* btAbrir;
    QMenu* popAbrir;
    QToolButton* btAjuda;
    QMenu* popAjuda;
    QPushButton* btimportar;
    // Header panel
    QFrame* Panel2;
    QLineEdit* txtCNPJ;
    QComboBox* txtfornecedor;
    QPushButton* btProcuraForn;
    QLineEdit* txtcodFor;
    QLabel *Label4, *Label6;
    QDateEdit* emissao;
    QLineEdit* txthora;
    QLineEdit *txtnf, *txtserie, *txtespecie;
    QComboBox *TxtEstado, *cboModeloNF, *cboSituacaoNF, *cboFilial;
    QDateEdit* txtDataEntrada;
    QComboBox* txtCfopEnt;
    QPushButton* SpeedButton2;
    QLineEdit* txtoperacao;
    QComboBox* cbotipofrete;
    QLineEdit *txtChafeNFe, *txtTransf;
    QLabel* lblPedCompra;
    // Values panel
    QFrame* Panel3;
    QLineEdit *txtbaseicms, *txtvlricms, *txtbaseicmssub, *txtvlricmssub, *txtvlripi, *txtbaseipi, *txtvlrdespesas,
        *lblpercdesp, *txtVlrSeguro, *lblPercSeguro, *txtvlrfrete, *txtDesconto, *txtTotalProdutos, *txtVlrTotalNota;
    QLabel *lblpercfrete, *lblPercDesconto, *lblpercsub;
    QPushButton *btConfirmaCabeca, *btConfirmaDadCab;
    // Item buttons
    QFrame* Panel5;
    QPushButton *btDigitar, *btEncerrar, *btExcluir, *SpAlterar, *btImprimir, *spPedCompra, *btAltCabeca,
        *btnDicionario;
    // Grid
    QFrame* Panel4;
    QTableView* DBGrid1;
    // Bottom bar
    QPushButton *btCancelar, *btFechar, *btVerificar;
    QLabel *Label19, *lblitens;
    // Validation panel
    QFrame* pnlValidacao;
    QCheckBox *chkIpi, *chkIcms, *chkBcIcms, *chkIcmsSt, *chkBcIcmsSt;
    QLineEdit *txtValidaipiCabecalho, *txtValidaipiItens, *txtValidaIcmsCabecalho, *txtValidaIcmsItens,
        *txtValidaBCIcmsCabecalho, *txtValidaBCIcmsItens, *txtValidaIcmsStCabecalho, *txtValidaIcmsStItens,
        *txtValidaBcIcmsStCabecalho, *txtValidaBcIcmsStItens;
    QPushButton *btAjudaIpi, *btAjudaIcms, *btAjudaBCIcms, *btAjudaIcmsSt, *btAjudaBcIcmsSt, *btFecharValidacao;
    QLabel* lblStatusValidacao;
    // Bases by CST
    QFrame* PanelBC;
    QTableWidget* GridBCICMS;
    QPushButton* btFecharBC;
    // Search by invoice number
    QFrame* pnlProcuraEnt;
    QLineEdit* txtCNPJProcura;
    QComboBox* cboFornProcura;
    QLineEdit* txtNFProcura;
    QPushButton *btProcurar, *btCancelaProcura;

    // The entry to open when the form first shows (an entry handed over by the open-entries list).
    qint64 numeroInicial = 0;

    // Operations
    void AbrirNota();
    void soma();
    void CalcularTotalNota();
    void calcularPercentuais();
    bool ValidarCabecalho();
    bool VerificarNotaLancada();

    // Handlers
    void TxtNumeroEnter();
    void btNovaClick();
    // The NF-e XML import; true when the invoice became a new entry, now open on the form.
    bool ImportarXMLNFe();
    // "Mostrar entradas não finalizadas": the open-entries list as a picker; its current entry opens here.
    void mostrarEntradasAbertas();
    // "&Importar": the copy of an entry from the configured database; the new entry opens here.
    void btimportarClick();
    void btConfirmaCabecaClick();
    void btAltCabecaClick();
    void btConfirmaDadCabClick();
    void btExcluirClick();
    void btCancelarClick();
    void btVerificarClick();
    void mostrarBasesPorCst();
    void abrirPeloNumero();
    void abrirPelaNota();
    void btProcurarClick();
    void btProcuraFornClick();
    void btDigitarClick();
    void btEncerrarClick();
    // "F2 - Dic.Código": maps the supplier code of the item under the cursor to an own code.
    void btnDicionarioClick();
    // Rights, the order's divergence, the confirmation, the road and the posting.
    void entrada();
    void SpAlterarClick();
    // "Ped.Compra": shows the order of a posted entry, links an open one to an order of its supplier.
    void spPedCompraClick();
    void VerificarPedidoCompra();
    // The divergence notice of the linked order, and the order shown.
    void ConferirPedidoCompra(qint64 pedido);
    // "Imprimir Itens da nota" and "Imprimir lista de preços": the entry shown, in the preview.
    void ImprimirEntrada();
    void ImprimirListaPrecos();

    // What the item dialog reads of the open entry.
    ContextoEntrada contextoItens();
    // The header as keyed.
    entrada::Cabecalho cabecalho() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Esc and "&Sair" on a new header being typed ask before its fields are discarded.
    void reject() override;
    void primeiraExibicao() override;

private:
    void montarCabecalho();
    void montarValores();
    void montarPaineis();
    void montarImpressao();
    void estadoEspera();
    void estadoEditando();
    void estadoAberta(bool lancada);
    void preencher(const entrada::Cabecalho& h);
    void recarregarItens();
    void mostrarPercentuais();
    bool sairCampo(QWidget* campo);
    void entrarCampo(QWidget* campo);
    void aplicarFornecedor(const DataSet& d);
    void alterar();
    void aviso(const QString& t, QChar tipo);
    // The entry CFOPs of the shop's list into the CFOP box.
    void encherCfops();
    void avisoAtualizacao();
    entrada::Recalculo recalculo() const;
    void focarRecusa(entrada::Campo c);

    DataSet cabecalho_; // the header data set (the last header read)
    DataSet itens_;
    DataSetModel* modeloItens_;
    bool correcao_ = false;
    bool verificando_ = false;
    // The unregistered CNPJ whose registration was last offered: the offer is made once per CNPJ typed.
    QString cnpjOferecido_;
    // The supplier of an unregistered CNPJ: its registration offered once, with the CNPJ. True when a
    // supplier of that CNPJ is registered afterwards (and taken by the entry).
    bool oferecerCadastroFornecedor(const QString& cnpj);
};
