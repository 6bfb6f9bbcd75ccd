#pragma once
// "Módulo de Serviços": the workshop's quotations ("Orçamentos") and service orders ("Serviços") —
// create, open (by number or through the search windows), lock and release, edit the header, add and
// delete items, approve a quotation into an order, hold an order's discounts against the branch's
// limits and finish an order at the cash desk — and the configuration tab (warranty text, the
// supervisor's unlock). The documents themselves are services/Oficina.h; the two tabs share one layout
// (AbaDocumento), named after each tab's controls.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "services/Oficina.h"

class AbaGerencia;
class AbaMapeamento;
class AbaRelatorios;
class DataSetModel;
class PainelImpressaoOficina;
class QAction;
class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

// The controls of one document tab.
struct AbaDocumento {
    oficina::Tipo tipo;
    QWidget* pagina = nullptr;
    QLineEdit* numero = nullptr;
    QComboBox* vendedor = nullptr;
    QPushButton* buscaVendedor = nullptr;
    QLineEdit* abertura = nullptr;
    QLineEdit* data2 = nullptr; // quotation: validity ("Vencimento"); order: "Finalizada"
    QPushButton *abrir = nullptr, *criar = nullptr, *liberar = nullptr;
    QLabel* status = nullptr;
    QTableView* grid = nullptr;
    DataSetModel* modelo = nullptr;
    QLabel *lblPecas = nullptr, *lblServicos = nullptr, *lblSubtotal = nullptr, *usuario = nullptr;
    QLineEdit *descPecas = nullptr, *descServ = nullptr, *total = nullptr;
    QPushButton *pecas = nullptr, *servicos = nullptr, *salvar = nullptr, *imprimir = nullptr;
    QLineEdit *item1 = nullptr, *item2 = nullptr, *item3 = nullptr;
    QLineEdit *codCliente = nullptr, *nomeCliente = nullptr, *placa = nullptr;
    QPushButton* buscar = nullptr;
    QAction* excluirItem = nullptr;
    oficina::Totais totais;
    int aberto = 0; // the number of the document on screen (0: none)
    // The percentages of its discounts a supervisor released (an order keeps them; 0: none).
    Currency liberadoPecas, liberadoServicos;
};

class T_FrmServico : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmServico(QWidget* parent = nullptr);
    ~T_FrmServico() override;

    QLabel* lblTitulo;
    QTabWidget* paginas;
    AbaDocumento orc, serv;
    // Quotation tab: approval and pending panel.
    QPushButton* btnAprovar;
    QCheckBox* chkAprovado; // hidden: the quotation on screen is approved
    QWidget* pnlPendencia;
    QTableView* gridPendencia;
    DataSetModel* modeloPendencia;
    QPushButton* btExcluirItemPendencia;
    QPushButton* BitBtn2;
    // Order tab: finishing, delivery, who closed it.
    QPushButton* btnFinalizaServ;
    QComboBox* cboEntrega;
    QLineEdit* dtEntrega;
    QLabel* lblOp;
    QLabel* lblDoc;
    QCheckBox* chkfiscal;
    QAction* atribuirFuncionario;
    // Delivery of the order: who takes it out ("Entrega", txtentregaserv) and when; saved by managers.
    QPushButton* btnGravarEntrega;
    // The print options panels of the two documents.
    PainelImpressaoOficina* pnlImprimirOrc;
    PainelImpressaoOficina* pnlImprimirServ;
    // The board, the reports and the parts mapping tabs.
    AbaRelatorios* abaRelatorios;
    AbaGerencia* abaGerencia;
    AbaMapeamento* abaMapeamento;
    // Configuration tab.
    QPlainTextEdit* memGarantia;
    QPushButton* btFecharSalva;
    QWidget* pnlDesbloquear;
    QLineEdit* txtNumeroDesbloquear;
    QRadioButton* rdOrdemServico;
    QRadioButton* rdOrcamento;
    QPushButton* BitBtn7;
    QLabel* lblIP;
    QPushButton* btnAtivarVisualizacao;

    // The open documents' numbers, and the sale document of an order chosen by search.
    int NrOrcamento() const { return orc.aberto; }
    int NrServico() const { return serv.aberto; }
    int DocCaixa = 0;

    // Operations (Part of the document road).
    void AbreOrcamento(int numero);
    void AbreServico(int numero);
    void AbreDetalheServico();
    bool SalvarOrcamento();
    // The order's header as the screen holds it (the fields checked, nothing asked).
    bool SalvarServico();
    // Every road that saves an open order ("Salvar", an item added or deleted): its fields checked, then
    // its discounts by the one rule (VerificaDescontos), then the header saved. False: not saved.
    bool GravarOrdem();
    void AtualizeLabels();
    void AtualizeLabelsServ();
    bool GetSituacaoProduto();
    bool VerificaDescontos(int numero);

    // Handlers.
    void btnAbrirOrcClick();
    void btnAbrirServClick();
    void btnCriarOrcClick();
    void btnCriarServClick();
    void btnOrcFecharClick();
    void btnSrvFecharClick();
    void btnBuscaVendedorClick(AbaDocumento& a);
    void txtVendedorEnter(AbaDocumento& a);
    void btnBuscaClienteClick(AbaDocumento& a);
    void btnSalvarOrcClick();
    void btnSalvarServClick();
    void btnPecasClick(AbaDocumento& a);
    void btnServicosClick(AbaDocumento& a);
    void excluirItemOrcamentoClick();
    void ExcluirItem1Click();
    // "Atribuir serviço a funcionário...": the producer of the current service line.
    void atribuirFuncionarioClick();
    void btExcluirItemPendenciaClick();
    void BitBtn2Click();
    void btnAprovarClick();
    void btnFinalizaServClick();
    void btFecharSalvaClick();
    void BitBtn7Click();
    void paginaConfiguracaoShow();
    void descontoDigitado(AbaDocumento& a);
    // Delivery: the employees' first names when the box is entered; the save of managers.
    void txtentregaservEnter();
    void btnGravarEntregaClick();
    void paginaServicoShow();
    // "Imprimir" of a document tab: its options panel; the panel's "Imprimir" prints the document.
    void btnImprimirClick(AbaDocumento& a);
    void imprimirDocumento(AbaDocumento& a);
    // "Ativar  tela de visualização": the board display, full screen.
    void btnAtivarVisualizacaoClick();

    // Locking and clearing.
    void OrcamentoBloquearControles();
    void OrcamentoLiberarControles();
    void ServicoBloquearControles();
    void ServicoLiberaControles();
    void LimparCampos();
    void LimparCamposServ();

    // After an item was added by a dialog: recompute, save and reload the document of that tab.
    void itemAdicionado(oficina::Tipo t);

protected:
    void primeiraExibicao() override;
    bool enterPressed(QWidget* focused) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    AbaDocumento& aba(oficina::Tipo t) { return t == oficina::Tipo::Orcamento ? orc : serv; }
    void montarAba(AbaDocumento& a);
    void montarConfiguracao(QWidget* pagina);
    void abrirDocumento(AbaDocumento& a, int numero);
    void carregarItens(AbaDocumento& a);
    void atualizarTotais(AbaDocumento& a);
    oficina::Cabecalho cabecalhoDaTela(const AbaDocumento& a) const;
    // The header fields of the tab that an order cannot be saved without: none missing gives true;
    // otherwise the message (its first line, then what is missing) and the focus on the first of them.
    bool cabecalhoCompleto(AbaDocumento& a, const QString& primeiraLinha);
    // "Não foi possível gravar a OS!": the order is no longer open in the database.
    void avisarOrdemEncerrada(int numero);
    bool TravarDocumento(AbaDocumento& a, int numero);
    // Alt with a letter clicks the tab's button of that letter; true when the key was one of them.
    bool teclaAlt(QKeyEvent* e);
    void liberarDocumento(AbaDocumento& a);
    void bloquear(AbaDocumento& a, bool bloquear);
    void limpar(AbaDocumento& a);
    void mostrarStatus(AbaDocumento& a, const QString& texto, bool vermelho);
    void carregarPendencias();
    void excluirItem(AbaDocumento& a);
    // A tab's discounts against the branch's limits, by the one rule of every road (oficina::
    // avaliarDesconto): a discount past its limit and past what was released asks a supervisor's
    // release; refused, it is cut down to the limit. False when a discount has no total to be taken from.
    bool descontosNoLimite(AbaDocumento& a);
    bool pedirDescontoDentroLimite(AbaDocumento& a, bool pecas, Currency limite);
    QString vendedorDoCodigo(const QString& codigo) const;
};
