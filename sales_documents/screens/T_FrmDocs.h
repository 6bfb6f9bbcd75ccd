#pragma once
// "Relação de documentos": the recorded documents of contdocs, searched by period, number, invoice or
// coupon and the filters of the first tab, with their totals, colours (red reversed, maroon not
// concluded, blue outside the bordero), sorting by a click on a title, the observation view, the
// bordero toggle and an A4 listing. From it the operator reverses a document (T_FrmDocsAcoes.cpp),
// reprints its papers (T_FrmDocsReimpressao.cpp), changes its seller or customer and opens its items.
// An opener may load the list before showing it (carregar); the reprint also runs on a list never
// shown, loaded with one document.

#include "core/Parametros.h"
#include "core/Sessao.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class ModeloDocs;

class T_FrmDocs : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmDocs(QWidget* parent = nullptr);

    // --- Fields ---
    QString TipoReimpressao = QStringLiteral("Todos");
    QString mensagem; // the last message shown
    bool tirardocs = false;
    bool entrega = false;
    bool romaneio = false;
    int NumeroRomaneio = 0;

    // The list (every contdocs column and liquido) and its current row.
    const DataSet& docs() const { return docs_; }
    int linhaAtual() const;
    // Puts rows in the list (an opener's load): positioned on the last row, or on the first.
    void carregar(DataSet rows, bool noUltimo = true);
    // Reads the current document again (its number kept) and positions the list on it.
    void atualizarAtual();

    // --- Components ---
    QTabWidget* PageControl1;
    QWidget* TabSheet1; // "Filtragem e Pesquisa"
    QWidget* TabSheetNF;
    QWidget* TabSheet3; // "Feramentas e Opções"
    QDateEdit* Data1;
    QDateEdit* Data2;
    QComboBox* cboFilial;
    QComboBox* cboOperador;
    QComboBox* cboVendedor;
    QCheckBox* chkTEF;
    QComboBox* cboStatus;
    QComboBox* cboDpt;
    QComboBox* cboRomaneio;
    QComboBox* cboEntrega;
    QCheckBox* chkEndEntrega;
    QLineEdit* txtDoc;
    QLineEdit* txtNotaFiscal;
    QLineEdit* txtCupomFiscal;
    QPushButton* btProcurar; // "&Filtrar"
    QTableView* DBGrid1;
    QFrame* pnlValores;
    QLabel* lblBruto;
    QLabel* lblDesconto;
    QLabel* lblEncargos;
    QLabel* lblTotal;
    QLabel* lblContador;
    QPushButton* btFiltrar; // "Reimprimir", drop-down MenuImp
    QMenu* MenuImp;
    QAction* g1;
    QAction* odos1;
    QAction* Cupom1;
    QAction* Carn1;
    QAction* Notapromissria1;
    QAction* Recibo1;
    QAction* Boletobancrio1;
    QAction* Contratodevenda1;
    QAction* PreencherCheque1;
    QPushButton* btnExcluir; // "&Excluir Documento"
    QPushButton* btVerItens; // "F10 - Ver &Itens"
    QPushButton* btListagem; // "Imprimir Listagem"
    QPushButton* btAjuda;
    QPushButton* btsair;
    QFrame* pnlObs;
    QPlainTextEdit* memObs;
    QPushButton* btnObs;  // "&Confirmar"
    QPushButton* BitBtn8; // "Cance&lar"
    QPushButton* BitBtn1; // "NF-e Digitação de Ítens"
    QPushButton* BitBtn7; // "NF-e do Documento"
    QPushButton* BitBtn9; // "Relatório NF-e Emitidas"
    QPushButton* BitBtn6 = nullptr;  // "Nota Fiscal Manual"
    QPushButton* BitBtn10 = nullptr; // "Listagem de NF manuais"
    QAction* NotaFiscalManual1 = nullptr;
    QAction* ListagemdeNFavulsas1 = nullptr;
    QGroupBox* GroupBox4; // "Mudar vendedor: "
    QComboBox* Cbovendedor2;
    QPushButton* bittrocar;
    QLineEdit* txtnome;
    QPushButton* SpeedButton2;
    QPushButton* BitBtn4;
    QPushButton* BitBtn2; // "Lançar &Bônus Cliente"
    QMenu* PopGeral;
    QAction* VisualizarObservao1;
    QAction* EnviarCobranca1;
    QAction* TirarColocarDoc1;
    QAction* TirarColocarTodos1;
    // The delivery tab "Controle de Entrega" and its pop-up menu (T_FrmDocsEntrega.cpp).
    QWidget* TabSheetEntrega;
    QPushButton* BitBtn12; // F2: the manifest toggle
    QPushButton* BitBtn16; // F4: all items by the depot
    QPushButton* BitBtn11; // F5: items chosen for the depot
    QPushButton* BitBtn14; // F7: the depot's delivery screen
    QPushButton* BitBtn13; // F9: conclude the delivery
    QPushButton* BitBtn15; // F10: items chosen for the manifest
    QPushButton* BitBtn5;  // "&Mudar endereço entrega"
    QPushButton* BitBtn17; // "Listagem para Entrega"
    QPushButton* btRomaneio; // hidden, the manifest toggle
    QMenu* popEntrega;
    QAction* ColocarouTiraroDocumentonoRomaneio1;
    QAction* MarcartodosositensdoDocparaserentreguepelodepsito1;
    QAction* Escolherositensaserementreguespelodepsito1;
    QAction* Despacharositenspelodepsito1;
    QAction* F9ConcluirEntregadeTodososItens1;
    QAction* SelecionarositensparaoRomaneiodeEntrega1;
    QAction* ListagemdeProdutosparaserementregues1;

    // --- Handlers ---
    void FormShow();
    void btProcurarClick();
    void cboFilialEnter();
    void cboOperadorEnter();
    void cboVendedorEnter();
    void DBGrid1TitleClick(int coluna);
    void DBGrid1CellClick(int coluna);
    void VisualizarObservao1Click();
    void trocarBordero(bool periodo);
    void VerItensDocumento();
    // "NF-e do Documento": the invoice of the current document, after its checks; "NF-e Digitação de
    // Ítens": a typed-items invoice (T_FrmDocsNotaFiscal.cpp).
    void NFdoDocumento1Click();
    void NFAvulsa1Click();
    void btListagemClick();
    void btAjudaClick();
    // Reversal (T_FrmDocsAcoes.cpp).
    void btnExcluirClick();
    void btnObsClick();
    void BitBtn8Click();
    void Excluir();
    // Corrections (T_FrmDocsAcoes.cpp).
    void Cbovendedor2Enter();
    void SpeedButton2Click();
    void bittrocarClick();
    void BitBtn4Click();
    // Reprint (T_FrmDocsReimpressao.cpp).
    void odos1Click();
    void Cupom1Click();
    void Carn1Click();
    void Notapromissria1Click();
    void Recibo1Click();
    void Boletobancrio1Click();
    void Contratodevenda1Click();
    void PreencherCheque1Click();
    void reimpressao();
    void MenuImpPopup();
    // Delivery and collection (T_FrmDocsEntrega.cpp).
    void btRomaneioClick();
    void EntregarTodosDeposito();
    void EscolherItensDeposito();
    void SelecionarItensRomaneio();
    void AbrirEntregaDeposito();
    void ConcluirEntregaDocumento();
    void BitBtn5Click();
    void BitBtn17Click();
    void EnviarParaCobranca();

protected:
    void primeiraExibicao() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostrar(int linha);
    void atualizarCaption();
    void ligarNotaFiscal();
    void montarEntrega();
    bool teclaEntrega(QKeyEvent* e);
    // The current row, or -1 after "Selecione um documento !".
    int documentoSelecionado();
    void NotaFiscalManual1Click();
    bool executar(const std::function<void()>& f);
    void aviso(const QString& texto, QChar tipo);
    void reimpressaoVenda();
    void reimpressaoRecibo();
    bool conferirDireitoImpressao(const QString& operacao);

    DataSet docs_;
    ModeloDocs* modelo_;
    Sessao sessao_;
    Parametros parametros_;
    // The customer chosen for the customer change (codigo, nome).
    qint64 novoCliente_ = 0;
    QString novoNome_;
};
