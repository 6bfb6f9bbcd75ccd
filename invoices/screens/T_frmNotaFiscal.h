#pragma once
// The invoice entry ("Emissão de Notas Fiscais"): a typed invoice, or an invoice of a stored sale
// document whose items and payments are copied into this workstation's work rows. This window holds
// the header (type, model, series and number, regime, purposes, nature of operation, CFOP, dates) and
// the recipient, which always comes from the customer or supplier register. Every change of the items
// is a statement on the work rows followed by a reload of the item grid.
//
//   T_frmNotaFiscal f(dono);
//   f.avulsa = true; f.Documento = 0; f.arquivovenda = "vendanf";
//   f.showModal();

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
class QPushButton;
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

    QString mensagem;           // text of the last message shown
    bool modificarItens = true; // items may be typed, changed or deleted
    bool gerarNFeSP = false;    // generation through the database's procedure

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
    QComboBox* cboInfoComplementar;
    QLineEdit* txtNumeroTransp;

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

    // Items.
    QGroupBox* grpitens;
    QGroupBox* grpDoc;
    QTableView* DBGrid1;
    QPushButton* btImportar;
    QPushButton* btImportarXML;

    // Totals.
    QLineEdit* bruto;
    QLineEdit* desconto;
    QLineEdit* liquido;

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

protected:
    void primeiraExibicao() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aviso(const QString& texto, QChar tipo = u'I');
    bool pergunta(const QString& texto);
    void aplicarCfopReferenciado(const QString& separador);
    QString crtFilial() const;

    DataSetModel* itens_;
    DataSet filial_;
    DataSet documento_;
    bool temSeries_ = false;
};
