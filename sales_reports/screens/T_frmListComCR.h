#pragma once
// "Listagem de Clientes para pagamento de Comissão": the customers behind one seller's commission on
// receivables, one row per document, and the e-mail of that list to the seller.

#include "platform/ui/Form.h"
#include "sales_reports/ComissaoReceber.h"

class QLabel;
class QPushButton;
class QTableWidget;

class T_frmListComCR : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmListComCR(QWidget* parent = nullptr);

    QLabel *lblVendedor, *lblTotal;
    QTableWidget* DBGrid1;
    QPushButton *btEmail, *btSair;

    QString email, Assunto;

    // The seller ("código nome"), the commission total as shown, and the rows listed.
    void mostrar(const QString& vendedor, const QString& total, std::vector<comissao::LinhaComissaoCR> linhas);
    const std::vector<comissao::LinhaComissaoCR>& linhas() const { return linhas_; }

    void btEmailClick();

private:
    std::vector<comissao::LinhaComissaoCR> linhas_;
    QString total_;
};
