/*
 * Edits the branch's loyalty rule, a purchase value and the points it is worth. The fields are
 * filled from the current parameters on first display; saving checks the right, writes the rule,
 * refreshes the copy of the settings held in the data module and closes the window.
 */
#include "customers/screens/T_frmconfigFidel.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "customers/Bonus.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace clientes;

T_frmconfigFidel::T_frmconfigFidel(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_frmconfigFidel"));
    setWindowTitle(QStringLiteral("Configuração da Bonificação Cartão Fidelidade"));
    auto* raiz = new QFormLayout(this);
    txtValor = new QLineEdit(this);
    txtValor->setObjectName(QStringLiteral("txtValor"));
    ui::Form::makeAmountField(txtValor);
    txtPontos = new QLineEdit(this);
    txtPontos->setObjectName(QStringLiteral("txtPontos"));
    // At most nine digits, so the number always fits the toLongLong of btSalvarClick. Empty text
    // is allowed while typing and is saved as 0 points.
    txtPontos->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), txtPontos));
    raiz->addRow(QStringLiteral("A cada R$ em compras:"), txtValor);
    raiz->addRow(QStringLiteral("Equivalência em Pontos:"), txtPontos);
    auto* lb = new QHBoxLayout;
    btSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    lb->addWidget(btSalvar);
    lb->addWidget(btCancelar);
    raiz->addRow(lb);
    connect(btSalvar, &QPushButton::clicked, this, &T_frmconfigFidel::btSalvarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmconfigFidel::primeiraExibicao()
{
    const Parametros p = parametrosAtuais();
    txtValor->setText(p.cf.valor(QStringLiteral("valorbonificaocartaofidelidade")).format(u"##0.00"));
    txtPontos->setText(p.cf.valor(QStringLiteral("pontuacaobonificacaocartaofidelidade")).toString(0));
    txtValor->setFocus();
    txtValor->selectAll();
}

void T_frmconfigFidel::btSalvarClick()
{
    // The release is asked for only when the operator lacks the right rotconf; a refusal keeps the
    // window open with its values.
    if (!acesso::temDireito(QStringLiteral("rotconf")) &&
        !acesso::pedirLiberacao(QStringLiteral("rotconf"), QStringLiteral("Alterações configurações")))
        return;
    const RegraFidelidade regra{Currency::fromString(txtValor->text()),
                                Currency::fromUnits(txtPontos->text().toLongLong())};
    if (!ui::comErroMostrado([&] {
            gravarRegra(_dm().ConnecDm, glb_filial, regra);
            // The data module holds its own copy of the configfinanc row, which would keep the old
            // rule after the write. The order matters: reading before gravarRegra would bring the
            // old values back. An error in either step leaves the window open without the success
            // message.
            _dm().ClientDataSetCf =
                _dm().ConnecDm.select(QStringLiteral("select * from configfinanc where codigofilial = :f"),
                                      {{QStringLiteral("f"), glb_filial}});
            _dm().ClientDataSetCf.first();
        }))
        return;
    mensagem = QStringLiteral("Cofiguração salva !");
    T_frmMensagens::Mensagem(mensagem, QLatin1Char('I'), {mbOk});
    accept();
}
