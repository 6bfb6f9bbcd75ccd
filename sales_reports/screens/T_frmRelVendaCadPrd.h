#pragma once
// "Total Vendas pela data de cadastro do Produto": the sales of the products of a branch registered
// in a period, listed against the branch's total sales from the period's start to the working date
// (the cash-period total), with the share of the listed sales.

#include "platform/ui/Form.h"
#include "sales_reports/VendaCadastroProduto.h"

class QComboBox;
class QDateEdit;
class QPushButton;

class T_frmRelVendaCadPrd : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelVendaCadPrd(QWidget* parent = nullptr);

    QComboBox* cboFilial = nullptr;
    QDateEdit *DataIni = nullptr, *DataFim = nullptr;
    QPushButton *btimprimir = nullptr, *btSair = nullptr;

    // The branch's total sales of the period, from the cash-period computation.
    Currency ReceitaVenda;
    QString mensagem;
    // The rows of the last run.
    const std::vector<vendacadastro::Linha>& linhas() const { return linhas_; }

    void btimprimirClick();
    void cboFilialEnter();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filialLivre() const;
    std::vector<vendacadastro::Linha> linhas_;
};
