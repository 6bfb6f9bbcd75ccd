#pragma once
// "Baixa Boleto Bancário": imports a bank's CNAB 240 return file (".ret", banks 001 and 104), lists the
// returned boletos with their totals, prints them, deletes a row (manager only, audited) and settles
// every matched pending boleto at once (banking/RetornoCnab240.h).
//
//   T_frmProcessaRetorno f(this);
//   f.showModal();

#include "banking/RetornoCnab240.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmProcessaRetorno : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmProcessaRetorno(QWidget* owner = nullptr);

    QLabel* lblArquivo;
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QLineEdit *txtTotTitulo, *txtTotCreditado, *txtDescontos, *txtTarifa, *txtjuros;
    QDateEdit *txtdtInicial, *txtdtFinal;
    QCheckBox* chkBaixa;
    QPushButton *btnExibir, *btnProcessar, *btnBaixar, *btnImprimir, *btnExcluir, *btnSair;

    void FormShow();
    void btnExibirClick();
    void chkBaixaClick();
    void btnProcessarClick();
    void btnBaixarClick();
    void btnImprimirClick();
    void btnExcluirClick();
    void DBGrid1DblClick();

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    void listar(const banking::retorno240::Filtro& f);
    void mostrarTotais(const banking::retorno240::Filtro& f);
    banking::retorno240::Filtro filtroDaTela() const;
    // A file imported before: its rows shown, settled ones too, and the operator told.
    void jaProcessado(banking::retorno240::Filtro doArquivo);
};
