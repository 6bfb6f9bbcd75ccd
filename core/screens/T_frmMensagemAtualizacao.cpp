/*
 * Shows an update notice in a modal window and tells the caller whether the operator asked not to
 * see it again. Mensagem builds the window, runs it and combines the tick box with
 * fechadoPeloBotao, which only the button's handler sets.
 */
#include "core/screens/T_frmMensagemAtualizacao.h"

#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

T_frmMensagemAtualizacao::T_frmMensagemAtualizacao(const QString& texto, const QString& local, const QString& balao)
    : QDialog(nullptr, Qt::Tool)
{
    setObjectName(QStringLiteral("T_frmMensagemAtualizacao"));
    setWindowTitle(T_frmMensagens::glb_nomeProduto());
    resize(480, 360);
    auto* root = new QVBoxLayout(this);
    Label1 = new QLabel(local, this);
    lblBalao = new QLabel(balao, this);
    lblBalao->setWordWrap(true);
    lblBalao->setAlignment(Qt::AlignCenter);
    memoMsg = new QPlainTextEdit(texto, this);
    memoMsg->setReadOnly(true);
    memoMsg->setFrameShape(QFrame::NoFrame);
    chkMsgLida = new QCheckBox(QStringLiteral("Lí a mensagem, não exibir novamente "), this);
    BtnOK = new QPushButton(QStringLiteral("&Fechar"), this);
    BtnOK->setDefault(true);
    root->addWidget(Label1);
    root->addWidget(lblBalao);
    root->addWidget(memoMsg, 1);
    root->addWidget(chkMsgLida);
    root->addWidget(BtnOK, 0, Qt::AlignRight);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        // Set before accept() so that it is already true when the modal loop ends. Closing by Esc
        // or the title bar skips this handler and leaves it false.
        fechadoPeloBotao = true;
        accept();
    });
}

bool T_frmMensagemAtualizacao::Mensagem(const QString& Texto, const QString& local, const QString& msgBalao)
{
    T_frmMensagemAtualizacao f(Texto, local, msgBalao);
    ui::execModal(f);
    // A tick alone does not count: if the window was closed another way, the result is false.
    return f.fechadoPeloBotao && f.chkMsgLida->isChecked();
}
