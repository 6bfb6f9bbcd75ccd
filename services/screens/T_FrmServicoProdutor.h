#pragma once
// The producer of a service line of an order ("Atribuir serviço a funcionário..."): the line's service
// and order, the employee chosen from the branch's employees by first name, "Atribuir" after its
// question, "Sair" to leave unchanged.

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QPushButton;

class T_FrmServicoProdutor : public ui::Form {
    Q_OBJECT
public:
    T_FrmServicoProdutor(int numero, const QString& codigo, const QString& servico, const QString& atual,
                         const QStringList& funcionarios, QWidget* parent = nullptr);

    QLabel* lblDescricao;
    QLabel* lblOS;
    QComboBox* cboFuncionario;
    QPushButton* btAtribuir;
    QPushButton* btSair;

    void btAtribuirClick();

private:
    int numero_;
    QString codigo_;
};
