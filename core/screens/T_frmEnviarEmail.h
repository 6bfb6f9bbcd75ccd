#pragma once
// "Enviar E-mail" ("Assistente para envio de Emails para clientes"): an e-mail with attachments sent
// through the logged-in branch's SMTP account. Opened empty from the main menu, or by a screen that
// fills the recipient (and maybe the subject, the text and one attachment) with abrir().

#include "core/EnvioEmail.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class T_frmEnviarEmail : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmEnviarEmail(QWidget* parent = nullptr);

    // The callers' road: fills "Para:", "Assunto :" and "Mensagem :" when given; with a file name, the
    // attachment dialog opens on that file (the operator confirms it); then the window is shown modally.
    static void abrir(QWidget* parent, const QString& para = QString(), const QString& assunto = QString(),
                      const QString& mensagem = QString(), const QString& anexo = QString());

    QLineEdit* edtPara;
    QLineEdit* edtCC;
    QLineEdit* edtCCO;
    QLineEdit* edtAssunto;
    QComboBox* cbPrioridade;
    QCheckBox* chkConfirmacao;
    QPlainTextEdit* memMensagem;
    QListWidget* lstAnexos;
    QLabel* lblStatus;
    QPushButton* btnAnexar;
    QPushButton* btnEnviar;
    QPushButton* btnSair;

    // File name the attachment dialog starts on.
    QString arquivoAnexo;

    void btnAnexarClick();
    void btnEnviarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    mail::Prioridade prioridade_ = mail::Prioridade::Normal;
};
