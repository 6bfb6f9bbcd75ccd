#pragma once
// The open amounts of one year by month, one screen per kind of money: "Cheques a Receber - Mensal"
// (T_frmChequesMen), "Cartões a Receber - Mensal" (T_frmcartoesMen) and "Contas a Pagar - Mensal"
// (T_frmCpMen). Each fills the twelve-month grid with the year's total and prints it on one page;
// the payables screen also shows the months as bars. The cheque and card screens need the right
// relreceberacompmensal, the payables screen outcontpag.

#include "analysis/TotaisMensais.h"
#include "platform/ui/Form.h"

class QPushButton;
class QSpinBox;
class QTableWidget;

namespace chart {
class Grafico;
}

// The one design of the three screens.
class T_frmTotaisMensais : public ui::Form {
    Q_OBJECT
public:
    T_frmTotaisMensais(gerencial::TotaisDoMes tipo, QWidget* parent);

    QSpinBox* txtAno;
    QPushButton *btProcessar, *btImprimir, *btGraficos = nullptr, *btFechar;
    QTableWidget* StringGrid1;
    chart::Grafico* Grafico = nullptr; // the payables screen's bars

    void FormShow();
    // "Processar": the year's months into the grid; false when it did not run.
    bool processar();
    void btImprimirClick();
    void btGraficosClick();

protected:
    void primeiraExibicao() override;

private:
    QString tituloRelatorio() const;
    gerencial::TotaisDoMes tipo_;
    std::array<Currency, 12> meses_{};
    Currency total_;
};

class T_frmChequesMen : public T_frmTotaisMensais {
    Q_OBJECT
public:
    explicit T_frmChequesMen(QWidget* parent = nullptr)
        : T_frmTotaisMensais(gerencial::TotaisDoMes::Cheques, parent)
    {
    }
};

class T_frmcartoesMen : public T_frmTotaisMensais {
    Q_OBJECT
public:
    explicit T_frmcartoesMen(QWidget* parent = nullptr)
        : T_frmTotaisMensais(gerencial::TotaisDoMes::Cartoes, parent)
    {
    }
};

class T_frmCpMen : public T_frmTotaisMensais {
    Q_OBJECT
public:
    explicit T_frmCpMen(QWidget* parent = nullptr)
        : T_frmTotaisMensais(gerencial::TotaisDoMes::ContasPagar, parent)
    {
    }
};
