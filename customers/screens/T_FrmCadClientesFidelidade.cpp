// The customer record's loyalty page: the value the customer's card has accumulated, the points it is
// worth under the branch's rule, the card number, and "&Bonificar Cliente", the prizes within the
// points.
#include "core/DataModules.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "customers/Fidelidade.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "customers/screens/T_frmPremios.h"
#include "platform/ui/ErroAplicacao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds the loyalty tab, fills it each time it becomes the current one and opens the prize list
// for the customer. Showing the page reads the accumulated value and card number from the
// database, turns the value into points and keeps them in pontos_. The prize button hands that
// stored figure on without computing it again, so the page's reading has to come first. A user
// without the loyalty right must obtain a release before the prizes open.
void T_FrmCadClientes::montarFidelidade()
{
    auto* p = new QWidget(PageControl1);
    auto* col = new QVBoxLayout(p);
    auto* g = new QGridLayout;
    lblTotalAcumulado = new QLabel(QStringLiteral("0,00"), p);
    lblTotalAcumulado->setObjectName(QStringLiteral("lblTotalAcumulado"));
    lblBonusPontos = new QLabel(QStringLiteral("0,00"), p);
    lblBonusPontos->setObjectName(QStringLiteral("lblBonusPontos"));
    lblCartao = new QLabel(p);
    lblCartao->setObjectName(QStringLiteral("lblCartao"));
    g->addWidget(new QLabel(QStringLiteral("Cartão Número:"), p), 0, 0);
    g->addWidget(lblCartao, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Total Acumulado R$:"), p), 1, 0);
    g->addWidget(lblTotalAcumulado, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Bônus pontuação:"), p), 2, 0);
    g->addWidget(lblBonusPontos, 2, 1);
    BitBtn2 = new QPushButton(QStringLiteral("&Bonificar Cliente"), p);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    g->addWidget(BitBtn2, 3, 1);
    col->addLayout(g);
    col->addStretch();
    PageControl1->addTab(p, QStringLiteral("Programa Fidelização"));
    // The page is recognised by its pointer, so the order of the tabs may change freely.
    // Connecting after addTab keeps the insertion itself from starting a read.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, p](int) {
        if (PageControl1->currentWidget() == p)
            mostrarFidelidade();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &T_FrmCadClientes::BitBtn2Click);
}

// The button follows the customer code even when nothing is read: a record not yet saved, with
// code 0, has it disabled. A failed query or a missing row returns before the labels change.
void T_FrmCadClientes::mostrarFidelidade()
{
    BitBtn2->setEnabled(codcli > 0);
    if (codcli <= 0)
        return;
    DataSet d;
    if (!ui::comErroMostrado([&] {
            d = _dm().ConnecDm.select(
                QStringLiteral("select valorcartaofidelidade, cartaofidelidade from clientes where codigo = :c"),
                {{QStringLiteral("c"), codcli}});
        }) ||
        d.isEmpty())
        return;
    const Currency valor = d.field(0, QStringLiteral("valorcartaofidelidade")).asCurrency();
    lblTotalAcumulado->setText(valor.format(u"##0.00"));
    lblCartao->setText(d.field(0, QStringLiteral("cartaofidelidade")).asString());
    const Parametros par = parametrosAtuais();
    // The result is empty when the parameters give no rule, which is different from a customer who
    // has zero points.
    const std::optional<Currency> pontos =
        clientes::pontosFidelidade(valor, par.cf.valor(QStringLiteral("valorbonificaocartaofidelidade")),
                                   par.cf.valor(QStringLiteral("pontuacaobonificacaocartaofidelidade")));
    // Without a loyalty rule the labels stay as they were.
    if (!pontos)
        return;
    // Kept as a Currency so that BitBtn2Click passes on the value itself rather than the formatted
    // label text.
    pontos_ = *pontos;
    lblBonusPontos->setText(pontos_.format(u"##00"));
}

// The right is checked at the click, not when the page is shown. The release request carries the
// customer's code and name, so that whoever answers it can see whom it concerns; a refusal ends
// here and no prize list opens.
void T_FrmCadClientes::BitBtn2Click()
{
    if (codcli <= 0)
        return;
    if (!acesso::temDireito(QStringLiteral("fidelizacao"))) {
        acesso::PedidoRemoto remoto;
        remoto.cliente = true;
        remoto.codCli = QString::number(codcli);
        remoto.descCli = TxtNome->text();
        if (!acesso::pedirLiberacao(QStringLiteral("fidelizacao"), QStringLiteral("Descontar bônus cliente premiado !"),
                                    remoto))
            return;
    }
    clientes::abrirPremiosDoCliente(this, QString::number(codcli), TxtNome->text(), pontos_);
}
