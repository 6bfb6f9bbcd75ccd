/*
 * Lets the operator write an e-mail with attachments and sends it from the account of the current
 * branch. A caller may fill fields through abrir, which uses the same attachment step as the
 * "Anexar" button. btnEnviarClick reads the sender from the database, gathers the fields into
 * email::Campos, has the message built and sends it while the window waits. Database and mail
 * errors appear as messages and leave the window open with its contents, so the operator can
 * correct them and try again.
 */
#include "core/screens/T_frmEnviarEmail.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/db/DbError.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

T_frmEnviarEmail::T_frmEnviarEmail(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_frmEnviarEmail"));
    setWindowTitle(QStringLiteral("Enviar E-mail"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Assistente para envio de Emails para clientes"), this));
    auto* form = new QFormLayout;
    // Creates a line edit whose object name equals its member name.
    auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    edtPara = campo("edtPara");
    edtCC = campo("edtCC");
    edtCCO = campo("edtCCO");
    edtAssunto = campo("edtAssunto");
    cbPrioridade = new QComboBox(this);
    cbPrioridade->setObjectName(QStringLiteral("cbPrioridade"));
    cbPrioridade->addItems({QStringLiteral("Alta"), QStringLiteral("Normal"), QStringLiteral("Baixa"), QString()});
    // Index 1 is "Normal", the same value prioridade_ starts with.
    cbPrioridade->setCurrentIndex(1);
    chkConfirmacao = new QCheckBox(QStringLiteral("Pedir confirmação de leitura"), this);
    chkConfirmacao->setObjectName(QStringLiteral("chkConfirmacao"));
    form->addRow(QStringLiteral("Para:"), edtPara);
    form->addRow(QStringLiteral("C.C."), edtCC);
    form->addRow(QStringLiteral("C.C.O"), edtCCO);
    form->addRow(QStringLiteral("Assunto :"), edtAssunto);
    form->addRow(QStringLiteral("Prioridade :"), cbPrioridade);
    form->addRow(QString(), chkConfirmacao);
    raiz->addLayout(form);
    raiz->addWidget(new QLabel(QStringLiteral("Mensagem :"), this));
    memMensagem = new QPlainTextEdit(QStringLiteral("Digite aqui sua mensagem"), this);
    memMensagem->setObjectName(QStringLiteral("memMensagem"));
    memMensagem->installEventFilter(this);
    raiz->addWidget(memMensagem, 1);
    raiz->addWidget(new QLabel(QStringLiteral("Anexos :"), this));
    lstAnexos = new QListWidget(this);
    lstAnexos->setObjectName(QStringLiteral("lstAnexos"));
    lstAnexos->setMaximumHeight(80);
    raiz->addWidget(lstAnexos);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    raiz->addWidget(lblStatus);
    auto* botoes = new QHBoxLayout;
    btnAnexar = new QPushButton(QStringLiteral("Anexar"), this);
    btnEnviar = new QPushButton(QStringLiteral("Enviar"), this);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnAnexar, btnEnviar, btnSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    // The stretch goes in after the first two buttons, which stay on the left while "Sair" moves
    // to the right edge.
    botoes->insertStretch(2);
    raiz->addLayout(botoes);
    resize(560, 520);
    connect(btnAnexar, &QPushButton::clicked, this, &T_frmEnviarEmail::btnAnexarClick);
    connect(btnEnviar, &QPushButton::clicked, this, &T_frmEnviarEmail::btnEnviarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
}

void T_frmEnviarEmail::abrir(QWidget* parent, const QString& para, const QString& assunto, const QString& mensagem,
                             const QString& anexo)
{
    T_frmEnviarEmail f(parent);
    // Empty arguments are skipped so that the constructor's defaults stay, such as the prompt text
    // in the message field.
    if (!para.isEmpty())
        f.edtPara->setText(para);
    if (!assunto.isEmpty())
        f.edtAssunto->setText(assunto);
    if (!mensagem.isEmpty())
        f.memMensagem->setPlainText(mensagem);
    if (!anexo.isEmpty()) {
        // btnAnexarClick takes its starting file from arquivoAnexo, so this must be set first. The
        // value remains afterwards, and later uses of "Anexar" start from the same file.
        f.arquivoAnexo = anexo;
        f.btnAnexarClick();
    }
    f.showModal();
}

bool T_frmEnviarEmail::eventFilter(QObject* watched, QEvent* event)
{
    // Typing into the message replaces its whole text.
    if (watched == memMensagem && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, memMensagem, [m = memMensagem] { m->selectAll(); });
    return ui::Form::eventFilter(watched, event);
}

void T_frmEnviarEmail::btnAnexarClick()
{
    const QString arquivo =
        ui::escolherArquivo(this, QStringLiteral("Anexar"), QStringLiteral("Todos os arquivos (*)"), arquivoAnexo);
    // An empty name means nothing was chosen. Names are not compared with the list, so a file
    // picked twice is listed and attached twice.
    if (!arquivo.isEmpty())
        lstAnexos->addItem(arquivo);
}

void T_frmEnviarEmail::btnEnviarClick()
{
    email::Remetente r;
    try {
        Connection& c = _dm().ConnecDm;
        // The sender is read again on each send, so an address set up for the branch while this
        // window is open is picked up by the next attempt.
        r = email::remetenteDaFilial(c, glb_filial);
        c.close();
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), QLatin1Char('E'), {mbOk});
        return;
    }
    // Without a sender address nothing is built or sent; the hint goes to the status line instead
    // of a message box.
    if (r.endereco.isEmpty()) {
        lblStatus->setText(QStringLiteral("Nenhum e-mail: Configure em filiais o e-mail da sua empresa "));
        return;
    }
    // When the text gives no priority, prioridade_ keeps its value: that of the previous send from
    // this window, or Normal on the first.
    if (const auto p = email::prioridadeDe(cbPrioridade->currentText()))
        prioridade_ = *p;
    email::Campos campos;
    campos.para = edtPara->text();
    campos.copia = edtCC->text();
    campos.copiaOculta = edtCCO->text();
    campos.assunto = edtAssunto->text();
    campos.mensagem = memMensagem->toPlainText();
    campos.confirmacaoLeitura = chkConfirmacao->isChecked();
    for (int i = 0; i < lstAnexos->count(); ++i)
        campos.anexos << lstAnexos->item(i)->text();
    try {
        // Building the message lies inside the outer try, so its mail errors are reported like
        // those of sending. It runs before the cursor changes and needs no restoring.
        const mail::Mensagem m = email::montarMensagem(r, campos, prioridade_);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The inner try exists only for the cursor. Override cursors are stacked by Qt, so each
        // one set must be restored once on every way out; rethrowing after that lets the message
        // below appear with the normal cursor.
        try {
            mail::enviar(r.conta, m);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
    } catch (const mail::Erro& e) {
        T_frmMensagens::Mensagem(e.texto(), QLatin1Char('E'), {mbOk});
        return;
    }
    lblStatus->setText(QStringLiteral("Email enviado com sucesso !"));
}
