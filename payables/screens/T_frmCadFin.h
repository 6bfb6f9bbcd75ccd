#pragma once
// "Cadastro da Financeira / Factoring": the one finance company of the shop (the first row), shown
// and edited; an empty register opens ready to take the first company.

#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;

class T_frmCadFin : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmCadFin(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLineEdit *txtNome, *txtFantasia, *txtCNPJ, *txtIM, *txtIE, *txtEndereco, *txtBairro, *txtCEP, *txtCidade;
    QComboBox* cboUF;
    QLineEdit *txtFone1, *txtFone2, *txtFax, *txtEmail, *txtContrato;
    QDateEdit* txtDataContrato;
    QPushButton *btAlterar, *btSalvar, *btFechar;
    QString mensagem; // the last message shown

    void FormShow();
    void btAlterarClick();
    void btSalvarClick();
    bool txtCNPJExit();
    bool txtCEPExit();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool enterPressed(QWidget* focused) override;

private:
    void aviso(const QString& texto, QChar tipo);
    void mostrando();
    void voltar(QLineEdit* campo);
    qint64 id_ = 0;
};
