// The customer record's pages on the stored customer: the web password (page 7), the loyalty page
// (page 8), the e-mail and site buttons, the company look-up, and the wiring of the pages that are
// read each time they are shown.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "core/screens/T_frmEnviarEmail.h"
#include "customers/EnderecoSite.h"
#include "customers/FidelidadeCliente.h"
#include "customers/SenhaWeb.h"
#include "customers/Servicos.h"
#include "customers/screens/Campos.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "customers/screens/T_frmPremios.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace clientes::campos;

// Appends the bonus group to the page's own layout. The cast is unchecked, so the page must
// already carry a QVBoxLayout when this runs.
void T_FrmCadClientes::montarFidelidade(QWidget* p)
{
    auto* col = static_cast<QVBoxLayout*>(p->layout());
    auto* painel = new QGroupBox(QStringLiteral("Bonificação"), p);
    painel->setObjectName(QStringLiteral("pnlBonus"));
    pnlBonus = painel;
    auto* g = new QGridLayout(painel);
    // Puts the caption in column 0 and the value in column 1. The label comes back through the
    // reference, which is how lblCartao and the other members get set.
    auto linha = [&](int i, const QString& titulo, const char* nome, QLabel*& valor, const QString& inicial) {
        g->addWidget(new QLabel(titulo, painel), i, 0);
        valor = new QLabel(inicial, painel);
        valor->setObjectName(QLatin1String(nome));
        g->addWidget(valor, i, 1);
    };
    linha(0, QStringLiteral("Cartão Número:"), "lblCartao", lblCartao, QString());
    linha(1, QStringLiteral("Total Acumulado R$:"), "lblTotalAcumulado", lblTotalAcumulado, QStringLiteral("0,00"));
    linha(2, QStringLiteral("Bônus pontuação:"), "lblBonus", lblBonus, QStringLiteral("0,00"));
    BitBtn2 = new QPushButton(QStringLiteral("&Bonificar Cliente"), painel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    g->addWidget(BitBtn2, 3, 1);
    g->setColumnStretch(2, 1);
    // Stays out of sight until mostrarFidelidade shows it.
    painel->hide();
    col->addWidget(painel);
}

// Must run after the widgets exist and modo_ is set, because it connects the member pointers
// directly and disables buttons according to the mode.
void T_FrmCadClientes::ligarPaginas()
{
    // Indexes count from zero. Returning PageControl2 to its first page matters because
    // currentChanged fires only on a real change: the next choice of page 1 or 2 then reads its
    // data again.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 4)
            PageControl2->setCurrentIndex(0);
        else if (i == 7)
            mostrarFidelidade();
    });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            mostrarDebito();
        else if (i == 2)
            mostrarSuporte();
    });
    connect(btAlterarSenha, &QPushButton::clicked, this, &T_FrmCadClientes::btAlterarSenhaClick);
    connect(BitBtn2, &QPushButton::clicked, this, &T_FrmCadClientes::BitBtn2Click);
    connect(btEnviaEmail, &QToolButton::clicked, this, &T_FrmCadClientes::btEnviaEmailClick);
    connect(btVisitaSite, &QToolButton::clicked, this, &T_FrmCadClientes::btVisitaSiteClick);
    connect(SpeedButton9, &QPushButton::clicked, this, &T_FrmCadClientes::SpeedButton9Click);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmCadClientes::btImprimirClick);
    // What acts on the stored customer waits for its first save.
    if (modo_ == Modo::Novo)
        for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, btNovoChamado, btConcluir, btAlterarSenha, BitBtn2})
            w->setEnabled(false);
}

void T_FrmCadClientes::btAlterarSenhaClick()
{
    // An empty password or a customer without a code ends here without a message.
    if (txtsenha->text().isEmpty() || codcli == 0)
        return;
    if (confirmasenha->text() != txtsenha->text()) {
        T_frmMensagens::Mensagem(QStringLiteral("Senha não confere !"), QLatin1Char('E'), {mbOk});
        txtsenha->setFocus();
        return;
    }
    // The release is requested only when the operator lacks the right, since && stops at the first
    // false operand.
    if (!acesso::temDireito(QStringLiteral("clialterarsenha")) &&
        !acesso::pedirLiberacao(QStringLiteral("clialterarsenha"), QStringLiteral("Alteração de senha")))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Alterar senha do cliente para acesso ao site ?"), QLatin1Char('Q'),
                                  {mbSim, mbNao}))
        return;
    bool ok = false;
    // Two failures are kept apart: a false return means the error was already shown, while ok
    // still false after a clean run means no customer was updated.
    if (!ui::comErroMostrado([&] { ok = clientes::alterarSenhaWeb(_dm().ConnecDm, codcli, txtsenha->text()); }))
        return;
    if (!ok) {
        T_frmMensagens::Mensagem(QStringLiteral("Cliente não encontrado !"), QLatin1Char('E'), {mbOk});
        return;
    }
    T_frmMensagens::Informacao(QStringLiteral("Senha alterada com sucesso !!"));
}

void T_FrmCadClientes::mostrarFidelidade()
{
    // Shown before the code check, so a customer not yet stored sees the panel with its initial
    // texts.
    pnlBonus->show();
    if (codcli == 0)
        return;
    const Parametros par = parametrosAtuais();
    clientes::FidelidadeCliente f;
    // The labels are touched only after the read succeeds; on an error they keep their previous
    // texts.
    if (!ui::comErroMostrado([&] {
            f = clientes::fidelidadeDoCliente(_dm().ConnecDm, codcli,
                                              par.cf.valor(QStringLiteral("valorbonificaocartaofidelidade")),
                                              par.cf.valor(QStringLiteral("pontuacaobonificacaocartaofidelidade")));
        }))
        return;
    lblCartao->setText(f.cartao);
    lblTotalAcumulado->setText(dinheiro(f.acumulado));
    // Without a rule the labels stay as they were.
    if (!f.pontos)
        return;
    // Kept in the member because BitBtn2Click hands it to the prize screen. The label is padded to
    // two characters, so 7 shows as "07" and 120 stays "120".
    pontos_ = *f.pontos;
    lblBonus->setText(QStringLiteral("%1").arg(pontos_.toString(0), 2, QLatin1Char('0')));
}

void T_FrmCadClientes::BitBtn2Click()
{
    if (codcli == 0)
        return;
    // An operator without the right may ask for a release; the request carries the customer's code
    // and name so that whoever answers can tell whom it concerns.
    if (!acesso::temDireito(QStringLiteral("fidelizacao"))) {
        acesso::PedidoRemoto pedido;
        pedido.cliente = true;
        pedido.codCli = QString::number(codcli);
        pedido.descCli = TxtNome->text();
        if (!acesso::pedirLiberacao(QStringLiteral("fidelizacao"), QStringLiteral("Descontar bônus cliente premiado !"),
                                    pedido))
            return;
    }
    clientes::abrirPremiosDoCliente(this, QString::number(codcli), TxtNome->text(), pontos_);
}

void T_FrmCadClientes::btEnviaEmailClick()
{
    // Uses the address now in the box, which may differ from the stored one.
    T_frmEnviarEmail::abrir(this, Txtemail->text());
}

void T_FrmCadClientes::btVisitaSiteClick()
{
    if (txtSite->text().trimmed().isEmpty())
        return;
    // An empty QUrl is the refusal signal from enderecoDoSite, and only an accepted address
    // reaches the browser. A blank box has already returned without a message.
    const QUrl u = clientes::enderecoDoSite(txtSite->text());
    if (u.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Endereço de site inválido: use um endereço http ou https !"),
                                 QLatin1Char('I'), {mbOk});
        return;
    }
    ui::abrirEndereco(u);
}

void T_FrmCadClientes::consultarReceita()
{
    // The look-up is a callback that may be unset, in which case nothing happens.
    const auto& receita = clientes::telasReferencia().receita;
    if (!receita)
        return;
    const clientes::TelasReferencia::DadosEmpresa d = receita(this);
    // No name means there is no result to use, so the fields stay as typed. Otherwise they are
    // overwritten on screen only; storing them is left to the save buttons.
    if (d.nome.isEmpty())
        return;
    TxtNome->setText(d.nome);
    MaskCnpj->setText(d.cnpj);
    TxtEndereco->setText(d.endereco);
    txtnumero->setText(d.numero);
    // Works on a copy because d is const and remove() edits in place: "50.123-456" becomes
    // "50123456".
    TxtCep->setText(QString(d.cep).remove(QLatin1Char('.')).remove(QLatin1Char('-')));
    TxtBairro->setText(d.bairro);
    txtCidade->setCurrentText(d.municipio);
    TxtEstado->setCurrentText(d.uf);
}
