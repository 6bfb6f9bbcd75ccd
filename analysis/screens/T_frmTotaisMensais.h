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

namespace gerencial {

class TelaTotaisMensais : public ui::Form {
    Q_OBJECT
public:
    TelaTotaisMensais(TotaisDoMes tipo, QWidget* parent);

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
    TotaisDoMes tipo_;
    std::array<Currency, 12> meses_{};
    Currency total_;
};

} // namespace gerencial

class T_frmChequesMen : public gerencial::TelaTotaisMensais {
    Q_OBJECT
public:
    explicit T_frmChequesMen(QWidget* parent = nullptr)
        : gerencial::TelaTotaisMensais(gerencial::TotaisDoMes::Cheques, parent)
    {
    }
};

class T_frmcartoesMen : public gerencial::TelaTotaisMensais {
    Q_OBJECT
public:
    explicit T_frmcartoesMen(QWidget* parent = nullptr)
        : gerencial::TelaTotaisMensais(gerencial::TotaisDoMes::Cartoes, parent)
    {
    }
};

class T_frmCpMen : public gerencial::TelaTotaisMensais {
    Q_OBJECT
public:
    explicit T_frmCpMen(QWidget* parent = nullptr)
        : gerencial::TelaTotaisMensais(gerencial::TotaisDoMes::ContasPagar, parent)
    {
    }
};
