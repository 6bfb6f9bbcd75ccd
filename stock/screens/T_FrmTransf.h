#pragma once
// "Transferência de produtos entre filiais": numbering, the origin and destination branches, item entry
// by code or barcode with the split of each quantity between deposit and shelves at both ends, the stock
// tests, the totals, changing and deleting items, the import of a posted goods receipt, the printed
// document and the posting ("&Encerrar"). The rules and statements live in stock/Transferencia.h; the
// posting is the procedure ProcessarTransferencia. Every look-up names the branch's own product table:
// glb_tabelaProdutos is never touched.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class T_FrmTransf : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmTransf(QWidget* owner = nullptr);

    // --- Form state ---
    double TransfNum = 0;
    QString acao = QStringLiteral("incluir");
    QString grade = QStringLiteral("nenhuma");
    Currency quantidade;      // origin stock of the current product
    Currency quantidadegrade; // the chosen grade's stock at the origin
    bool PesquisarFilial = false;
    QString mensagem;
    DataSet produtoAtual; // the origin's row of the current product
    DataSet itens;        // the items shown in the grid

    // --- Components ---
    QFrame* pnlCabecalho;
    QLineEdit* TxtNumero;
    QPushButton* bitcriar; // "&Nova Transferência"
    QComboBox* CboOrigem;
    QComboBox* CboDestino;
    QLineEdit* txtObservacao;
    QPushButton* BitBtn1; // "Confirmar Dados"
    QLabel* pnlAviso;     // the warning about cost and price at the destination
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QFrame* pnlItens; // "Digitação dos ítens transferidos"
    QCheckBox* chkbarras;
    QLineEdit* txtcodigo;
    QPushButton* SpeedButton5; // product picker
    QLabel* lblDescricao;
    QLabel* lblQtdAtual;
    QLabel* lblQtdDeposito;
    QLabel* lblQtdPrateleira;
    QLineEdit* txtqtd;
    QLineEdit* txtcusto;
    QLineEdit* txtdep;
    QLineEdit* txtprat;
    QLineEdit* txtDepDestino;
    QLineEdit* txtPratDestino;
    QPushButton* Button1; // "&Ok"
    QPushButton* Button2; // "&Cancelar"
    QFrame* pnlImportar;  // "Transferência apartir da Entrada"
    QLineEdit* txtEntrada;
    QPushButton* btnConfirmar;      // "&Importar Itens"
    QPushButton* btnCancelarTransf; // "&Cancelar"
    QLabel* lblTotalCusto;
    QLabel* lblTotalVenda;
    QLabel* lblTotalItens;
    QLabel* lblQtdItens;
    QPushButton* btdigitar;
    QPushButton* btnAlterar;
    QPushButton* btexcluir;
    QPushButton* btnImportar;
    QPushButton* btImprimir;
    QPushButton* SpeedButton2; // "&Encerrar"
    QCheckBox* chkOcultar;     // "Ocultar custos na impressão"
    QPushButton* bitsair;

    // --- Handlers ---
    void FormShow();
    void TxtNumeroEnter();
    void TxtNumeroExit();
    void bitcriarClick();
    void CboOrigemEnter();
    void CboDestinoEnter();
    bool CboOrigemExit();
    bool CboDestinoExit();
    void BitBtn1Click();
    void btdigitarClick();
    void Button2Click();
    void txtcodigoExit();
    void txtqtdExit();
    void Button1Click();
    void btnAlterarClick();
    void btexcluirClick();
    void btnImportarClick();
    void btnConfirmarClick();
    void Soma();
    void btImprimirClick();
    void SpeedButton2Click();
    // A title click orders the items by that column and marks its title.
    void DBGrid1TitleClick(int coluna);
    // The posting alone, from the number field and the two combos; true when it was posted.
    bool encerrar();
    int numero() const;

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void montarItens();
    void carregarItens();
    bool procurarProduto();
    void limparCamposItem();
    void dividirParte(QLineEdit* parte, QLineEdit* parceiro);
    void fecharPainel();
    QString origem() const;
    QString destino() const;
    int idAlterado_ = 0;
    QString ordemItens_; // the column the items are ordered by (typing order when empty)
};
