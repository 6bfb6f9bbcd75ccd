#pragma once
// "Adicionar peças": adds part lines to the quotation or order open on the services form. A part is
// typed by code or chosen in the product picker; the stock, price and cost rules ask a supervisor's
// release; a part without stock chosen for a quotation is also recorded as pending; a part added to an
// order reserves its quantity when the branch says so. The dialog stays open for the next part.

#include "platform/db/Currency.h"
#include "platform/ui/Form.h"
#include "services/screens/CamposItemOficina.h"

class DataSet;
class QLabel;
class T_FrmServico;

class T_FrmServicoAddPeca : public ui::Form, public CamposItemOficina {
    Q_OBJECT
public:
    T_FrmServicoAddPeca(T_FrmServico* servico, const QString& tabela, const QString& numero);

    QString Tabela; // "orcamentodetail" or "servicodetail"
    QString Numero;
    bool Pendencia = false;

    QLabel* lblSaldo;

    void txtCodigoExit();
    void txtQuantidadeExit();
    void txtUnitarioExit();
    void BitBtn1Click();
    bool VerificarTipoProduto(const QString& tipo);
    bool ValidarPrecoPeca();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ordem() const;
    void preencher(const DataSet& p);
    void recusarProduto();
    bool liberar(const QString& coluna, const QString& texto);
    void focarDepois(QWidget* w);

    T_FrmServico* servico_;
    QString tipoProduto_, tributacaoAtual_;
    Currency aliquota_, precoCadastro_, custo_, disponivel_, estoque_;
};
