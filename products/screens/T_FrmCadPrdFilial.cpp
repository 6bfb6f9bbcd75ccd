/*
 * Finds a product in the mother branch and registers it in filialDestino, which has to be set
 * before the form is used. Leaving the code field runs the lookup, shows the product and stores
 * its code in codigoAchado_; Ok asks for confirmation and registers that stored code. The form
 * stays open afterwards, ready for another product.
 */
#include "products/screens/T_FrmCadPrdFilial.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/AcoesProduto.h"
#include "products/CadastroProduto.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

T_FrmCadPrdFilial::T_FrmCadPrdFilial(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Cadastro de produtos na filial"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    txtcodigo = new QLineEdit(this);
    chkbarra = new QCheckBox(QStringLiteral("Cód.Barra"), this);
    lblProduto = new QLabel(this);
    lblGrupo = new QLabel(this);
    lblSubGrupo = new QLabel(this);
    f->addRow(QStringLiteral("Código:"), txtcodigo);
    f->addRow(QString(), chkbarra);
    f->addRow(QStringLiteral("Produto:"), lblProduto);
    f->addRow(QStringLiteral("Grupo:"), lblGrupo);
    f->addRow(QStringLiteral("SubGrupo:"), lblSubGrupo);
    v->addLayout(f);
    auto* b = new QHBoxLayout;
    BitOk = new QPushButton(QStringLiteral("&Ok"), this);
    BitSair = new QPushButton(QStringLiteral("&Sair"), this);
    b->addWidget(BitOk);
    b->addWidget(BitSair);
    v->addLayout(b);
    connect(BitOk, &QPushButton::clicked, this, &T_FrmCadPrdFilial::BitOkClick);
    // The flag is set before reject() so that it already holds when the dialog returns to its
    // caller.
    connect(BitSair, &QPushButton::clicked, this, [this] {
        sair = true;
        reject();
    });
    // Going to the Sair button skips the lookup; otherwise a wrong code would raise a message and
    // pull the focus back just as the operator tries to leave.
    connect(txtcodigo, &QLineEdit::editingFinished, this, [this] {
        if (!BitSair->hasFocus() && !txtcodigo->text().isEmpty())
            txtcodigoExit();
    });
}

// The stored code is emptied first, so a failed lookup cannot leave the previous product ready to
// be registered.
bool T_FrmCadPrdFilial::txtcodigoExit()
{
    Connection& c = _dm().ConnecDm;
    const QString texto = txtcodigo->text().trimmed();
    codigoAchado_.clear();
    // With the barcode box ticked the text is not a product code, so this early test is skipped;
    // the JaCadastrado answer on registering covers that case.
    if (!chkbarra->isChecked() && cadastro::codigoNaFilial(c, QStringLiteral("produtosfilial"), texto, filialDestino)) {
        T_frmMensagens::Mensagem(QStringLiteral("Código já cadastrado na filial !"), u'I', {mbOk});
        txtcodigo->setFocus();
        return false;
    }
    const QString mae = acoes::filialMae(c, filialDestino);
    const DataSet p = acoes::produtoDaMae(c, mae, texto, chkbarra->isChecked());
    if (p.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Código não encontrado na filial mãe !"), u'C', {mbOk});
        txtcodigo->setFocus();
        return false;
    }
    // The code is taken from the record, not the field, so a typed barcode becomes the product's
    // own code here.
    codigoAchado_ = p.field(QStringLiteral("codigo")).asString();
    lblProduto->setText(p.field(QStringLiteral("descricao")).asString());
    lblGrupo->setText(p.field(QStringLiteral("grupo")).asString());
    lblSubGrupo->setText(p.field(QStringLiteral("subgrupo")).asString());
    return true;
}

void T_FrmCadPrdFilial::BitOkClick()
{
    if (txtcodigo->text().trimmed().isEmpty())
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma cadastro do produto na filial ?"), u'Q', {mbSim, mbNao}))
        return;
    // The product found on leaving the field (by code or barcode); looked up again when not yet done.
    if (codigoAchado_.isEmpty() && !txtcodigoExit())
        return;
    Connection& c = _dm().ConnecDm;
    const auto r = acoes::cadastrarNaFilial(c, codigoAchado_, filialDestino, acoes::filialMae(c, glb_filial));
    // These two answers get a message; otherwise the form just returns to the code field with its
    // text and labels still in place.
    if (r == acoes::CadastroFilial::JaCadastrado)
        T_frmMensagens::Mensagem(QStringLiteral("Código já cadastrado na filial !"), u'I', {mbOk});
    else if (r == acoes::CadastroFilial::NaoNaMae)
        T_frmMensagens::Mensagem(QStringLiteral("Código não encontrado na filial mãe !"), u'C', {mbOk});
    txtcodigo->setFocus();
}
