#pragma once
// The export to the tax authority's free NF-e emitter ("ZK - Rorudara"): the queued NF-e of a date range
// and the export of the chosen one as a TXT file; the customer, product and carrier catalogues as XML;
// the emitter settings (environment, export folder), emptying the export folder and the emitter's
// download page. The branch combo limits the catalogue exports.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <functional>

class DataSetModel;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QWidget;

class T_frmexportadorNFe : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmexportadorNFe(QWidget* parent = nullptr);

    QComboBox* CboFilial = nullptr;
    QTabWidget* PageControl1;
    QWidget* TabNFe;
    QWidget* TabClientes;
    QWidget* TabProdutos;
    QWidget* TabTransportadora;
    QWidget* TabSheet1;
    // NF-e
    QDateEdit* txtDTInicial;
    QDateEdit* txtDTFinal;
    QPushButton* btnExibir;
    QTableView* DBGrid1;
    QPushButton* btnExportar;
    QLabel* lblAmbiente;
    // Customers
    QRadioButton* radClientesTodos;
    QRadioButton* radClientesBuscar;
    QLabel* lblCodigo;
    QLabel* lblNome;
    QPushButton* lblAlterarCliente;
    QPushButton* BitBtn1;
    // Products
    QRadioButton* radProdutosTodos;
    QRadioButton* radProdutosBuscar;
    QLabel* lblCodigoProduto;
    QLabel* lblDescricaoProduto;
    QPushButton* lblAlteraProduto;
    QPushButton* BitBtn2;
    // Carriers
    QPushButton* BitBtn3;
    // Settings
    QRadioButton* radProducao;
    QRadioButton* RadHomologacao;
    QLineEdit* txtLocalSalvar;
    QPushButton* SpeedButton1;
    QPushButton* BitBtn5;
    QPushButton* BitBtn4;
    QPushButton* SpeedButton13;
    QPushButton* btnSair;
    // Waiting panel of the catalogue exports
    QFrame* pnlAguarde;
    QProgressBar* Gauge1;
    QLabel* lblregistro;

    // The settings as last loaded: "1" production, "2" homologation; the export folder.
    QString ambiente;
    QString pastaExportacao;

    void FormShow();
    void CboFilialEnter();
    void btnExibirClick();
    void btnExportarClick();
    void CarregarConfiguracoes();
    void BitBtn5Click();
    void SpeedButton1Click();
    void BitBtn4Click();
    void SpeedButton13Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void radClientesTodosClick();
    void radClientesBuscarClick();
    void lblAlterarClienteClick();
    void radProdutosTodosClick();
    void radProdutosBuscarClick();
    void lblAlteraProdutoClick();

    // The download page of the free emitter.
    static const char* const enderecoEmissorGratuito;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* montarAbaNFe();
    QWidget* montarAbaClientes();
    QWidget* montarAbaProdutos();
    QWidget* montarAbaTransportadora();
    QWidget* montarAbaConfiguracao();
    void escolherCliente();
    void escolherProduto();
    // The branch of the combo: its first five characters, "" for "Todas".
    QString filialEscolhida() const;
    void mostrarAguarde(int total);
    void avancarAguarde(int posicao, const QString& texto);
    void esconderAguarde();
    // Runs f; a database or file failure is shown and ends the action. True when f ran to its end.
    bool comFalhaMostrada(const std::function<void()>& f);

    DataSetModel* modelo_;
    bool filialLivre_ = true;
};
