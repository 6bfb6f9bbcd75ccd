#pragma once
// "Pagamento Comissão - Serviços": the sellers' commission on store-credit instalments, released (the
// customer paid, the commission not yet paid to the seller) and retained (instalments still open),
// for the services' monthly fees and for sales. From the released tab one seller's commission of one
// kind is paid through the cash withdrawal, which marks exactly the instalments summed; from both
// tabs the customers behind one seller's commission are listed and sent to the seller by e-mail.

#include "platform/ui/Form.h"
#include "sales_reports/ComissaoReceber.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

class T_frmComissaoCR : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmComissaoCR(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    // Released ("Comissão Liberada") and retained ("Comissão a Receber"), services and sales.
    QTableWidget *gridServicos, *gridVendas, *gridServicosRec, *gridVendasRec;
    QLabel *lblTotalServicos, *lblTotalVendas, *lblTotalServicosRec, *lblTotalVendasRec;
    QPushButton *btPagarServicos, *btPagarVendas;
    QPushButton *btListarServicos, *btListarVendas, *btListarServicosRec, *btListarVendasRec;
    QPushButton* btSair;

    // The payment in progress, the table of the tab on show and the subject of the last list.
    QString Codvendedor, NomeVendedor, Mensalidade, arquivo, Assunto;
    QString mensagem; // text of the last message

    void FormShow();
    void btPagarClick(comissao::EspecieCR especie);
    void btListarClick(comissao::SituacaoCR situacao, comissao::EspecieCR especie);
    // Recomputes the rows of one tab and kind.
    void calcular(comissao::SituacaoCR situacao, comissao::EspecieCR especie);
    const comissao::ComissoesCR& linhas(comissao::SituacaoCR situacao, comissao::EspecieCR especie) const;
    QTableWidget* grade(comissao::SituacaoCR situacao, comissao::EspecieCR especie) const;

protected:
    void primeiraExibicao() override;

private:
    void preencher(comissao::SituacaoCR situacao, comissao::EspecieCR especie);
    void celulaClicada(QTableWidget* grade, int coluna);
    comissao::ComissoesCR linhas_[2][2];
};
