#pragma once
// "Exportação de produtos em promoção  para o site": one promoted product with its picture sent to the
// shopping site, with the site's group and subgroup, technical and payment details, after the shop's
// site login (products/LojaVirtual.h).

#include "platform/ui/Form.h"
#include "products/LojaVirtual.h"

class LoginSite;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class T_frmUploadZKshop : public ui::Form {
    Q_OBJECT
public:
    T_frmUploadZKshop(const lojaVirtual::ProdutoSite& produto, QWidget* owner = nullptr);

    void btEnviarClick();
    void cadastrarClick();

    QLineEdit* txtCodDesc;
    QLineEdit* txtUnidade;
    QLineEdit* txtPreco;
    QDateEdit* txtValidade;
    QComboBox* cboGrupo;
    QComboBox* cboSubgrupo;
    QPlainTextEdit* memoDetalhes;
    QLineEdit* txtPagamento;
    QLabel* imgFoto;
    QLabel* imgThumb; // hidden
    LoginSite* login;
    QPushButton* btEnviar;
    QPushButton* btFechar;
    QPushButton* btCadastrar; // "Quero me cadastrar no site !"

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void preencherGrupos();
    void preencherSubgrupos();
    lojaVirtual::ProdutoSite produto_;
};
