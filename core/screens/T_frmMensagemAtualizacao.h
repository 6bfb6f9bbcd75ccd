#pragma once
// The notice shown once per operator and branch after a program update: what is new on a screen.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;

class T_frmMensagemAtualizacao : public QDialog {
    Q_OBJECT
public:
    // Shows the notice modally; true when closed with "&Fechar" while "Lí a mensagem..." is ticked.
    static bool Mensagem(const QString& Texto, const QString& local, const QString& msgBalao);

    T_frmMensagemAtualizacao(const QString& texto, const QString& local, const QString& balao);
    QLabel* Label1;
    QLabel* lblBalao;
    QPlainTextEdit* memoMsg;
    QPushButton* BtnOK;
    QCheckBox* chkMsgLida;
    bool fechadoPeloBotao = false;
};
