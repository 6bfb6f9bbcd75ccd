#pragma once
// "ZK Cobrança": the titles sent to collection (remessa), marked by this workstation (double click or F2)
// to print their boletos or write their remittance through the collection component, and the tab
// "Retorno" that reads a CNAB 400 return and settles the titles it reports paid (banking/Cobranca.h).
//
//   T_frmZKCobranca f(this);
//   qint64 nn = f.GetNossoNumero();   // works on a form not shown
//   f.showModal();

#include "banking/Cobranca.h"
#include "platform/ui/Form.h"

#include <memory>

class DataSetModel;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;

class T_frmZKCobranca : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmZKCobranca(QWidget* owner = nullptr);
    ~T_frmZKCobranca() override;

    // The next nosso número of the branch's collection account; throws banking::ErroCobranca with the
    // message of a branch without one.
    qint64 GetNossoNumero();

    QTabWidget* PageControl1;
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QPushButton *btnImprimir, *btnGerarRemessa, *btnMarcarTodas, *btnDesmarcarTodas, *btnSair, *btnFiltrar;
    QDateEdit *dtInicial, *dtFinal;
    QRadioButton *rbProcessamento, *rbVencimento, *rbPagamento;
    QPushButton *btnAbrirArquivo, *btnProcessarRetorno, *btnImprimirRetorno;
    QLabel* lblArquivo;
    QTableWidget* GridItens;
    QLineEdit *txtTarifas, *txtJuros, *txtDescontos, *txtTotalPago, *txtQuantidade;

    banking::ComponenteCobranca* componente() const { return comp_.get(); }

    void FormShow();
    void btnFiltrarClick();
    void btnMarcarTodasClick();
    void btnDesmarcarTodasClick();
    void MarcarTitulo();
    void btnImprimirClick();
    void btnGerarRemessaClick();
    void LerRetorno();
    void BaixarRetorno();
    void btnImprimirRetornoClick();

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carregar(banking::cobranca::Filtro f);
    banking::cobranca::Filtro filtroDatas() const;
    bool carregarRetorno();
    std::unique_ptr<banking::ComponenteCobranca> comp_;
    QString arquivoRetorno_;
    banking::cobranca::Retorno retorno_;
};
