/*
 * Asks the operator whether to release a nozzle and passes a confirmed answer to the pump
 * controller. The constructor shows the channel in a read-only field, and btnSimClick later takes
 * the channel from that same field.
 */
#include "fuel/screens/T_FrmAutoriza.h"

#include "core/Relogio.h"
#include "devices/ControladorBombas.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The window deletes itself on closing, so it must be created with new. It is not modal and keeps
// a reference to the controller, which therefore has to outlive it.
T_FrmAutoriza::T_FrmAutoriza(QWidget* parent, bombas::Controlador& ctl, const QString& canal, int indice)
    : ui::Form(parent), ctl_(ctl)
{
    setObjectName(QStringLiteral("T_FrmAutoriza"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setMinimumWidth(380);
    setWindowTitle(QStringLiteral("Autorização  ") + relogio::agora().toString(QStringLiteral("dd/MM/yyyy, HH:mm")));
    auto* v = new QVBoxLayout(this);
    lblTexto = new QLabel(QStringLiteral("Autorizar abastecimento \r\nno  bico nº"), this);
    QFont f = lblTexto->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    lblTexto->setFont(f);
    v->addWidget(lblTexto);
    txtNrBico = campoNomeado(this, "txtNrBico");
    txtNrBico->setReadOnly(true);
    txtNrBico->setText(canal);
    txtNrBico->setFont(f);
    txtNrBico->setAlignment(Qt::AlignCenter);
    v->addWidget(txtNrBico);
    txtIndice = campoNomeado(this, "txtIndice");
    txtIndice->setText(QString::number(indice));
    txtIndice->hide();
    auto* h = new QHBoxLayout;
    btnSim = botaoNomeado(this, "btnSim", QStringLiteral("&Sim"));
    btnNao = botaoNomeado(this, "btnNao", QStringLiteral("&Não "));
    h->addWidget(btnSim);
    h->addWidget(btnNao);
    v->addLayout(h);
    connect(btnSim, &QPushButton::clicked, this, &T_FrmAutoriza::btnSimClick);
    connect(btnNao, &QPushButton::clicked, this, &QWidget::close);
    btnSim->setFocus();
}

void T_FrmAutoriza::changeEvent(QEvent* e)
{
    ui::Form::changeEvent(e);
    // ActivationChange arrives both when the window becomes active and when it stops being so; the
    // second test limits the beep to the first case.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        QApplication::beep();
}

void T_FrmAutoriza::btnSimClick()
{
    // Declining the confirmation returns to the prompt, which stays open.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma a autorização do abastecimento?"), QLatin1Char('P'),
                                  {mbSim, mbNao}))
        return;
    // The result is compared as text: the success text is replaced by a friendlier message and
    // other texts are shown as they come. The prompt closes in either case, so a new attempt needs
    // a new prompt.
    const QString r = bombas::textoErro(ctl_.AutorizaAbast(txtNrBico->text()));
    T_frmMensagens::Mensagem(r == bombas::textoSucesso() ? QStringLiteral("Abastecimento autorizado!") : r,
                             QLatin1Char('I'), {mbOk});
    close();
}
