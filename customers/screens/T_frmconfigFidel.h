#pragma once
// "Configuração da Bonificação Cartão Fidelidade": the branch's points rule, the purchase value per
// step and the points per step.

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

class T_frmconfigFidel : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmconfigFidel(QWidget* parent = nullptr);

    QLineEdit* txtValor;  // "A cada R$ em compras:"
    QLineEdit* txtPontos; // "Equivalência em Pontos:"
    QPushButton* btSalvar;
    QPushButton* btCancelar;
    QString mensagem;

    void btSalvarClick();

protected:
    void primeiraExibicao() override;
};
