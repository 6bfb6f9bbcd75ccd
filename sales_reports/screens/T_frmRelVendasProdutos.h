#pragma once
// "Relatório de Vendas": sales by product in a period, filtered by branch, supplier, manufacturer,
// situation, product, operator, seller, classes, fiscal printer, type and customer, listed by product,
// group, section, supplier or grade with the period totals (losses and donations deducted when
// ticked), the ABC curve, the monthly chart and the spreadsheet export. The cash screens create it
// without showing it, preset the period (and the open day's table) and run "&Gerar Relatório".

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"
#include "sales_reports/VendasProdutos.h"
#include "sales_reports/screens/ListagensVendasProdutos.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class T_frmquery;

class T_frmRelVendasProdutos : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelVendasProdutos(QWidget* parent = nullptr);
    ~T_frmRelVendasProdutos() override;

    QDateEdit *txtDatai, *txtDataf;
    QComboBox *cboFilial, *cboGrupo, *cboSubGrupo, *cbosecao, *cboFab, *cboForn, *cboSit, *cboOperador, *cbovendedor,
        *cboOrdem, *cboECF, *cboTipo;
    QLabel *lblGrupo, *lblSubGrupo, *lblSecao;
    QLineEdit *txtcodigo, *txtecf, *txtnome;
    QWidget* pnlEcf;
    QPushButton *btProduto, *btBuscar;
    QListWidget* ListaClasse;
    QRadioButton *rdAnalitico, *rdSintetico;
    QCheckBox *ChkSoma, *Chkdev, *chkperdas, *chkExcel, *Chkneg, *chkPos, *chkVendaCaixaAbertos, *chktotais;
    QRadioButton *optProdutos, *optGrupos, *optsecao, *agrpFor, *agrpGrade;
    QSpinBox* RxItens;
    QRadioButton *chkCurvaItem, *chkCurvaFor, *chkCurvaGrp;
    QTabWidget* abas;
    QPushButton *btImprimir, *btSair, *btcurva, *btGrafico, *BtnSql;

    // The item table read by the runs: "vendaarquivo", or "venda" once a run or a caller asked for the
    // open day (the cash report).
    QString ArQVenda = QStringLiteral("vendaarquivo");
    bool Grafico = false;
    bool CurvaABC = false;
    QString mensagem;

    // The results of the last run, read by the tests and the listings.
    const vendasprodutos::Totais& totais() const { return t_; }
    const DataSet& resultado() const { return d_; }

    void btImprimirClick();
    void btcurvaClick();
    void btGraficoClick();
    void BtnSqlClick();
    void btSairClick();
    void txtcodigoExit();
    void limparClasses();

    // The scope of the cash report last opened ("O", "T", "F"), set by the program.
    static inline std::function<QString()> escopoCaixa;
    // Where the spreadsheet goes ("" cancels): asks the operator unless a test puts its own in place.
    std::function<QString()> arquivoPlanilha;
    std::function<void(const QString&)> abrirArquivo;
    // The monthly screen of the chart road, shown modally (tests answer it through the modal hook).
    QWidget* vendasMensal() const { return mensal_; }

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montar();
    void mudarAgrupamento();
    void carregarFiliais();
    void carregarClasses();
    void carregarOperadores();
    void carregarVendedores();
    void carregarGrupos();
    void carregarSubGrupos();
    void carregarSecoes();
    void carregarFornecedores();
    void carregarFabricantes();
    void classeClicada(int linha);
    vendasprodutos::Filtro filtro() const;
    vendasprodutos::Cabecalho cabecalho() const;
    // The checks of every run: the branch blocked for the operator and the sales-report right.
    bool podeRodar(const QString& msgFilial, const QString& msgDireito, QChar tipoDireito);
    void mostrar(const report::TextReport& r, const QString& legenda);
    void exportar(const vendasprodutos::Filtro& f);
    void aviso(const QString& texto, QChar tipo);

    vendasprodutos::Totais t_;
    DataSet d_;
    QString codigoCliente_;
    bool verificando_ = false;
    std::unique_ptr<T_frmquery> query_;
    QWidget* mensal_ = nullptr;
};
