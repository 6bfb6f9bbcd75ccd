#pragma once
// The invoice entry ("Emissão de Notas Fiscais"): a typed invoice, or an invoice of a stored sale
// document whose items and payments are copied into this workstation's work rows. This window holds
// the header (type, model, series and number, regime, purposes, nature of operation, CFOP, dates), the
// recipient, which always comes from the customer or supplier register, the items with their totals
// and weights (T_frmNotaFiscalItens.cpp), and the payment, transport and observation pages
// (T_frmNotaFiscalPaginas.cpp). Every change of the items is a statement on the work rows followed by a
// reload of the item grid.
//
//   T_frmNotaFiscal f(dono);
//   f.avulsa = true; f.Documento = 0; f.arquivovenda = "vendanf";
//   f.showModal();

#include "invoices/EmissaoNota.h"
#include "invoices/ItensNota.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <QString>

class DataSetModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableView;

class T_frmNotaFiscal : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmNotaFiscal(QWidget* parent = nullptr);

    // Set by the caller before showing.
    bool avulsa = false;                         // a typed invoice
    qint64 Documento = 0;                        // the sale document invoiced; 0 for a typed invoice
    QString arquivovenda;                        // "venda", "vendaarquivo" or "vendanf"
    bool reimitida = false;                      // the invoice re-issues the document's recorded number
    QString codfornecedor = QStringLiteral("0"); // the supplier's code when the recipient is a supplier
    QString TributacaoCFOP;                      // tax situation of the header CFOP chosen in the CFOP register
    qint64 nrDevolucao = 0;                      // the return document the invoice covers
    bool AcertoPerdas = false;                   // the invoice covers the period's stock losses
    bool AcertoAjuste = false;                   // the invoice covers the period's stock gains
    QDate dataInicialAjuste, dataFinalAjuste;

    QString mensagem;           // text of the last message shown
    bool modificarItens = true; // items may be typed, changed or deleted
    bool gerarNFeSP = false;    // generation through the database's procedure
    QString acaoItem;           // "incluir" or "alterar": what the item OK button does
    QString tipoaliquota;       // kind of buyer of the differentiated rates: "PJE", "PFE", "PJF", "PFF"

    // Header.
    QLabel* lblTitulo;
    QTabWidget* PageControl1;
    QComboBox* cboTipo;
    QComboBox* cboModeloNF;
    QComboBox* cboSerie;
    QPushButton* SpeedButton2; // the series register
    QLabel* lblNumero;
    QComboBox* cboCRT;
    QComboBox* cbotipoemissao;
    QComboBox* cbofinalidade;
    QComboBox* cboSituacaoNF;
    QComboBox* cboIndPag;
    QComboBox* cboNaturezaOperacao;
    QPushButton* SpeedButton8; // the natures register
    QCheckBox* chkUsaPrecoCusto;
    QLineEdit* cbocfop;
    QPushButton* btProcuraForn; // CFOP register
    QLabel* lbltipo;
    QCheckBox* chkGeraIcms;
    QCheckBox* chkEntrada;
    QLineEdit* txtEmissao;
    QDateEdit* txtSaida;
    QCheckBox* chksaida;
    QLineEdit* txtNumeroSelo;
    QLabel* lblSerie;
    QLineEdit* txtOperador;
    QComboBox* cboLayout;
    QComboBox* cboModelo;
    QCheckBox* chkEndEmp;

    // Recipient.
    QLineEdit* txtNome;
    QLineEdit* txtCnpjCpf;
    QLineEdit* txtEndereco;
    QLineEdit* txtNumero;
    QLineEdit* txtBairro;
    QLineEdit* TxtEstado;
    QLineEdit* TxtCep;
    QLineEdit* txtMunicipio;
    QLineEdit* txtFone;
    QLineEdit* txtInscricao;
    QLineEdit* txtEmailDest;
    QLineEdit* txtcodCliente;
    QPushButton* btnCliente;
    QPushButton* btnFornecedor;

    QPushButton* btnConfirmarDados; // hidden: checks the header and recipient, then opens the item pages

    // Items.
    QWidget* tsItens;
    QTableView* DBGrid1;
    QGroupBox* grpitens; // the item entry; its caption counts the items
    QCheckBox* chkbarras;
    QLineEdit* txtcodigo;
    QPushButton* btProcuraProd;
    QLineEdit* txtqtd;
    QLineEdit* txtpreco;
    QComboBox* cboCFOPitem;
    QLineEdit* txtIcmsItem;
    QLabel* Label29; // the product found
    QPushButton* btok;
    QPushButton* btSairDigItens;
    QPushButton* SpeedButton5;  // "&Alterar/Novo Item"
    QPushButton* SpeedButton3;  // "CFOP do Cadastro"
    QPushButton* SpeedButton4;  // "CFOP do Cabecalho"
    QPushButton* SpeedButton1;  // help on the differentiated ICMS
    QPushButton* SpeedButton10; // help on the tax presets
    QPushButton* spDoc;         // opens and closes the document inclusion
    QGroupBox* grpDoc;          // "Incluir Cupom "
    QLineEdit* txtDoc;
    QLabel* lblCOO;
    QPushButton* BitBtn1; // "Incluir"
    QPushButton* btImportarEnt;
    QPushButton* btImportarSaida;
    QPushButton* btnAjuste;

    // Totals.
    QLineEdit* bruto;
    QLineEdit* desconto;
    QLineEdit* liquido;
    QLineEdit* txtIPI; // hidden
    QPushButton* spSomarCalcular;

    // Payments.
    QWidget* tsPagamentos;
    QLineEdit* txtDinheiro;
    QLineEdit* txtCrediario;
    QLineEdit* txtParcel;
    QPushButton* btnAvista;
    QPushButton* btnPrazo;
    QPushButton* btnOutros;
    QPushButton* BitBtn2; // "Zerar Pagamentos"
    QPushButton* btnAlterarPgt;
    QTableView* DBGrid4;

    // Transport.
    QComboBox* cbotipofrete;
    QComboBox* cboTransp;
    QComboBox* cfopTransp;
    QLineEdit* txtEndTransp;
    QLineEdit* txtCidTransp;
    QLineEdit* txtufPlaca;
    QLineEdit* txtInscricaoT;
    QComboBox* cboVeic;
    QLineEdit* txtplaca;
    QLineEdit* txtANTT;
    QLineEdit* TotalFrete;
    QLineEdit* totalseguro;
    QLineEdit* totaldespesas;
    QLineEdit* txtQtdTransp;
    QLineEdit* txtEspecieTransp;
    QLineEdit* txtMarcaTransp;
    QLineEdit* txtNumeroTransp;
    QLineEdit* txtPesoTransp;
    QLineEdit* txtPesoLiqTransp;
    QLineEdit* txtVolume;

    // Observations.
    QPlainTextEdit* memObs;
    QComboBox* cboInfoComplementar;
    QPushButton* SpeedButton7; // the complementary texts register
    QCheckBox* chkIncluiApelido;
    QPushButton* btObsPadrao;

    QPushButton* btGerar;
    QPushButton* btSair;

    // Handlers.
    void FormShow();
    void AtualizarNumeroNota();
    void AbrirItens(bool ordenado = false);
    void btProcuraFornClick();
    void cboTipoChange();
    void cboNaturezaOperacaoEnter();
    void cboNaturezaOperacaoSelect();
    void cbofinalidadeChange();
    void cboCRTChange();
    void cboModeloChange();
    void BuscarCliente();
    void BuscarFornecedor();
    void PreencherDadosCliente(const DataSet& cliente);
    void PreencherClienteDocumento(const DataSet& doc);
    void AplicarTributacaoCliente(bool aviso);
    void txtSaidaExit();
    void cbocfopExit();
    void btnConfirmarDadosClick();
    void SpeedButton2Click();
    void SpeedButton8Click();

    // The items.
    void txtcodigoExit();
    void cboCFOPitemEnter();
    bool cboCFOPitemExit();
    void btokClick();
    void btProcuraProdClick();
    void SpeedButton5Click();
    void EditarItemSelecionado();
    void ExcluirItem();
    void AtualizarCFOPCadastro();
    void AtualizarCFOPCabecalho();
    void spDocClick();
    void txtDocExit();
    void BitBtn1Click();
    void descontoExit();
    void SomarItens();
    void CalcularPesos();
    void CarregarInfoComplementar();
    void SpeedButton7Click();

    // The generation ("Gerar NF-e").
    void btGerarClick();
    // Removes an invoice number's records and queue rows of the chosen series and the branch before it
    // is written again; an authorised or processing NF-e is kept. False when it was kept.
    bool ApagaNFe(const QString& xNF);
    // The invoice as the window holds it.
    notas::DadosNota dadosNota() const;

    // --- the "Tributos" and "Lotes" pages (T_frmNotaFiscalTributos.cpp) ---
    QWidget* tsTributos;
    QTabWidget* pgTributos; // "ICMS", "IPI", "PIS", "COFINS", "Resumo de tributos"
    QTableView* grdICMS;
    QTableView* grdIPI;
    QTableView* grdPIS;
    QTableView* grdCOFINS;
    QComboBox* ItensNfeCSTICMS;
    QLineEdit* ItensNfepICMS;
    QLineEdit* ItensNfepRedICMS;
    QLineEdit* ItensNfepICMSST;
    QLineEdit* ItensNfepRedICMSST;
    QLineEdit* ItensNfeMVAST;
    QComboBox* cboCfopAlteracao;
    QPushButton* btnAlterarICMS;
    QComboBox* ItensNfeCSTIPI;
    QLineEdit* ItensNfepIPI;
    QLineEdit* ItensNFeqUnidIPI;
    QLineEdit* ItensNFevUnidIPI;
    QPushButton* btnAlterarIPI;
    QComboBox* ItensNfeCSTPIS;
    QLineEdit* ItensNfepPIS;
    QCheckBox* chkAltCSTPIS;
    QCheckBox* chkAltPerPIS;
    QPushButton* btnAlterarPIS;
    QPushButton* btnAltPIS;
    QComboBox* ItensNfeCSTCOFINS;
    QLineEdit* ItensNfepCOFINS;
    QCheckBox* chkAltCSTCOFINS;
    QCheckBox* chkAltPerCOFINS;
    QPushButton* btnAlterarCOFINS;
    QPushButton* btnAltCOFINS;
    QLineEdit *ttlNFEProd, *ttlNFEIPI, *ttlNFEICMS, *ttlNFEICMSST, *ttlNFEPIS, *ttlNFECOFINS, *ttlBCICMSST, *ttlBCICMS,
        *ttlNFEDespesas, *ttlNFEDesconto, *ttlNFE;
    QPushButton* SpeedButton9; // "Recalcular"
    QPushButton* btnCOF;       // "Aplicar C.O.F"
    QWidget* tsLotes;
    QTableView* grdLotes;
    QLineEdit* txtLote;
    QDateEdit* txtDataFabricacao;
    QDateEdit* txtVencimento;
    QPushButton* btnLote1;
    QPushButton* btnLote2;

    void CalcularResumoTributos();
    void btnAlterarICMSClick();
    void btnAlterarIPIClick();
    void btnAlterarContribuicaoClick(bool pis);
    void btnAltContribuicaoClick(bool pis);
    void btnLoteClick(bool todos);
    void btnCOFClick();
    void SpeedButton9Click();
    void cboCfopAlteracaoEnter();
    void cstContribuicaoEnter(bool pis); // ItensNfeCSTPISEnter, ItensNfeCSTCOFINSEnter

    // --- payments, transport, observations and the referenced document (T_frmNotaFiscalComplementos.cpp) ---
    Currency restante; // the amount still to split into instalments
    QPushButton* SpeedButton6; // "Cadastro de transportadoras"
    QWidget* pnlNFeReferenciada;
    QComboBox* rgNRefTipo; // "NF-e", "CT-e", "Nota Fiscal"
    QLineEdit* txtNFRefChaveAcesso;
    QPushButton* BtnNFRefBuscar;
    QLineEdit *txtNFRefUF, *txtNFRefAnoMEs, *txtNFRefCNPJ, *txtNFRefModelo, *txtNFRefSerie, *txtNFRefNumero;
    QPushButton* NFRefBtnFechar;
    QTabWidget* pgNFRef;
    QComboBox *cboNFRefTributacao, *cboNFRefOrigem, *cboNFRefModalidade, *cboNFRef_Determinacao;
    QLineEdit *txtNFRef_pICMS, *txtNFRef_pRed, *txtNFRef_pICMSST, *txtNFRef_pRedST, *txtNFRef_MVAST, *txtNFRef_vBC,
        *txtNFRef_vICMS, *txtNFRef_vICMSST, *txtNFRef_vBCST, *txtNFRef_vProd;
    QComboBox* cboNFRef_cstPIS;
    QLineEdit *txtNFRef_pPis, *txtNFRef_vPIS, *txtNFRef_vBCPIS;
    QComboBox* cboNFRef_cstCOFINS;
    QLineEdit *txtNFRef_pCOFINS, *txtNFRef_vCOFINS, *txtNFRef_vBCCOFINS;
    QComboBox* cboNFRef_cstIPI;
    QLineEdit *txtNFRef_pIPI, *txtNFRef_vIPI, *txtNFRef_vBCIPI;

    void AtualizarPagamentos();
    void btnAvistaClick();
    void btnParceladoClick(const QString& tipo); // btnPrazo "CR", btnOutros "OU"
    void BitBtn2Click();
    void btnAlterarPgtClick();
    void cbotipofreteChange();
    void HabilitarTransporte(bool ligar);
    void cboTranspEnter();
    void cboTranspExit();
    void cfopTranspEnter();
    void cboVeicEnter();
    void cboVeicExit();
    void btObsPadraoClick();
    void IncluirLeiRodape(const QString& documento);
    void chkIncluiApelidoClick();
    void cboInfoComplementarSelect();
    void rgNRefTipoClick();
    void BtnNFRefBuscarClick();
    void CalcularReferenciados();
    // Shows the referenced-document panel on its page (made current), or hides the page.
    void mostrarReferenciada(bool mostrar);

protected:
    void primeiraExibicao() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montarItens();
    void montarPaginas();
    void carregarSeries();
    void aviso(const QString& texto, QChar tipo = u'I');
    bool pergunta(const QString& texto);
    // A refusal of a field, with the focus back on it. A refusal on leaving a field (`aoSair`) also
    // stops the click that took the focus away from it (recusaSaida_).
    void recusar(const QString& texto, QWidget* campo, QChar tipo = u'I', bool aoSair = false);
    bool saidaRecusada();
    // The focus went to "Sair" or to the item group's "Fechar": the field left is not checked.
    bool saindo() const;
    void aplicarCfopReferenciado(const QString& separador);
    void avisoCfop6101();
    QString crtFilial() const;
    QString estadoFilial() const;
    bool saida() const;
    QString atencao() const; // "Atenção " + operator + "!" + "\r"
    void ordenarItens(int coluna);
    int linhaItem() const;
    bool buscarProduto();
    bool verificarAntesDeGerar(notas::DadosNota& d);
    void gerarPorProcedimento(const notas::DadosNota& d);
    void gerarNaEstacao(notas::DadosNota d);
    // The paper invoice of a branch without NF-e, printed after the commit (T_frmNotaFiscalImpressao.cpp).
    void imprimirNotaPapel(const notas::DadosNota& d, const notas::EstadoEmissao& e);

    void montarTributos();
    void montarComplementos();
    void atualizarTributos(); // the tax and batch grids after the items were read
    void copiarItemTributos();
    bool focoComplementos(QObject* watched, bool entra); // enter and exit handlers of these pages
    int linhaTributos() const;
    DataSetModel* tributos_ = nullptr;
    QScrollArea* rolagemReferenciada_ = nullptr; // the page of the referenced-document panel
    DataSet transportadora_; // the carrier located last (its inc goes to the issue)
    DataSet veiculo_;        // the vehicle located last
    DataSetModel* itens_;
    QStringList camposItens_;
    QString ordemItens_;
    DataSet filial_;
    DataSet documento_;
    DataSet operacao_; // the CFOP register's row chosen last
    DataSet produto_;  // the product of the item being typed
    notas::Comprador comprador_;
    notas::ItemPreparado preparado_;
    qint64 incAlterado_ = 0; // row key of the item opened for change
    int nrControle_ = 1;     // control number of the next typed item
    QString recusaSaida_;
    bool temSeries_ = false;
};
