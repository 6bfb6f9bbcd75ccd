#pragma once
// "Adicionar Serviços": adds service lines (from the branch's service register, by code or through the
// lookup grid) to the quotation or order open on the services form.

#include "platform/db/Currency.h"
#include "platform/ui/Form.h"
#include "services/screens/CamposItemOficina.h"

class T_FrmServico;

class T_FrmServicosAddServico : public ui::Form, public CamposItemOficina {
    Q_OBJECT
public:
    T_FrmServicosAddServico(T_FrmServico* servico, const QString& tabela, const QString& numero);

    QString Tabela;
    QString Numero;

    // F2 or Enter in "Código": the service of the typed code, or the lookup grid when none is typed.
    void txtCodigoKeyDown();
    void txtQuantidadeExit();
    void txtUnitarioExit();
    void BitBtn1Click();
    bool ValidarPrecoServico();

protected:
    bool enterPressed(QWidget* focused) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    T_FrmServico* servico_;
    Currency aliquota_, precoCadastro_;
    QString tributacao_;
};
