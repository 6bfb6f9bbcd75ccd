#pragma once
// "Comissão geral de vendedores por valor": the commission by payment type of every seller of a
// branch, one line per seller (keyed by code, showing the name), on the grid and in a 136-column
// listing.

#include "platform/ui/Form.h"
#include "sales_reports/ComissaoValores.h"
#include "sales_reports/screens/ComissaoPartes.h"

#include <vector>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTableWidget;

class T_frmComissGeralVal : public ui::Form, public comissao::CaixasTipos {
    Q_OBJECT
public:
    explicit T_frmComissGeralVal(QWidget* parent = nullptr);

    QComboBox* cbofilial;
    QDateEdit *dataI, *dataF;
    QTableWidget* Grid;
    QPushButton *btProcessar, *btImprimir, *btSair;

    const std::vector<comissao::LinhaGeral>& linhas() const { return linhas_; }

    void btProcessarClick();
    void btImprimirClick();
    void cbofilialEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString filial() const;
    std::vector<comissao::LinhaGeral> linhas_;
    bool processado_ = false;
};
