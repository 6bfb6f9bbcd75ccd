/*
 * Shows the program's title and version and, on request, a message with the database, address and
 * server details. Three labels are never displayed: they only hold text that detalhes joins with
 * the workstation key and the server version. FormShow fills two of them, so the constructor calls
 * it last, once they exist.
 */
#include "session/T_frmSobre.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Servidor.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHostInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

T_frmSobre::T_frmSobre(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmSobre"));
    // The selector names the class, so the white background stays off the buttons and labels.
    setStyleSheet(QStringLiteral("T_frmSobre { background: white; }"));
    setWindowTitle(QStringLiteral("Sobre o ") + glb_titulo);
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(glb_titulo, this);
    titulo->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    layout->addWidget(titulo);
    lblversao = new QLabel(QStringLiteral("versão: ") + glb_versao, this);
    layout->addWidget(lblversao);
    Lbldireitos = new QLabel(
        QStringLiteral("Todos os direitos reservados © ") + QString::number(QDate::currentDate().year()), this);
    layout->addWidget(Lbldireitos);
    lblSite = new QLabel(QStringLiteral("Sistema de gestão comercial e frente de caixa"), this);
    layout->addWidget(lblSite);
    lblBd = new QLabel(this);
    lblIp = new QLabel(QStringLiteral("IP Local: ") + RetornaIPLocal(), this);
    lblComputador = new QLabel(this);
    // These labels are in no layout; visible, they would lie over the title in the window's
    // corner.
    for (QLabel* oculto : {lblBd, lblIp, lblComputador})
        oculto->hide();
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btDetalhes = new QPushButton(QStringLiteral("&Detalhes..."), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btDetalhes);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    layout->addLayout(botoes);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btDetalhes, &QPushButton::clicked, this, &T_frmSobre::btDetalhesClick);
    FormShow();
}

void T_frmSobre::FormShow()
{
    // The computer name is cut to 15 characters: a name of 20 loses its last 5.
    lblComputador->setText(QStringLiteral("Nome Computador: ") + QHostInfo::localHostName().left(15));
    lblBd->setText(QStringLiteral("Banco de dados ativo: ") + glb_banco);
}

// The server version is obtained at each call, not kept in a label, so this can fail where the
// rest of the window does not.
QString T_frmSobre::detalhes() const
{
    return lblBd->text() + QStringLiteral("\r\n") + lblIp->text() + QStringLiteral("\r\nID :") + glb_ip +
           QStringLiteral("\r\n") + lblComputador->text() + QStringLiteral("\r\nVersão do banco de dados :") +
           VersaoServidor();
}

void T_frmSobre::btDetalhesClick()
{
    QString texto;
    // The message appears only if the whole text could be built; otherwise the operator sees the
    // error alone.
    if (ui::comErroMostrado([&] { texto = detalhes(); }))
        T_frmMensagens::Mensagem(texto, u'I', {mbOk});
}
