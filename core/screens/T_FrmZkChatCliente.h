#pragma once
// "ZK Chat Cliente": the workstation's LAN chat window. It lives as long as the program, mostly hidden,
// keeps one TCP connection to the shop's chat server (core/Chat.h for the messages), shows the
// conversation and the connected names, sends to everybody ("TODOS") or to one name, answers the
// wake-up and personal-information requests of the others, and calls the operator's attention when a
// private message arrives while the window is away. One window per workstation (_FrmZkChatCliente).

#include "core/Chat.h"
#include "platform/ui/Form.h"

#include <QColor>
#include <QPointer>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTcpSocket;
class QTextEdit;
class QToolButton;

class T_FrmZkChatCliente : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmZkChatCliente(QWidget* parent = nullptr);
    ~T_FrmZkChatCliente() override;

    // The one chat window of the workstation (null until created).
    static QPointer<T_FrmZkChatCliente> _FrmZkChatCliente;
    // The main window's chat action: restores the existing window in front (marking it "ativado"), or
    // creates it owned by `dono` and shows it.
    static T_FrmZkChatCliente* actChatExecute(QWidget* dono);

    QLineEdit* edtNick;
    QLineEdit* edtServidor;
    QToolButton* btnSalvarIp;
    QListWidget* lstUsuarios;
    QPushButton* btnAtualizar;
    QTextEdit* memConversa;
    QLineEdit* edtMensagem;
    QPushButton* BtnConectar;
    QPushButton* BtnDesconectar;
    QPushButton* BtnEsconder;
    QPushButton* BtnLimpar;
    QLabel* Label6; // activity flag: "ativado" / "desativado"
    QMenu* popupConversa;
    QSystemTrayIcon* trayIcon = nullptr;
    QString arquivoLog = QStringLiteral("Log.RTF");

    void BtnConectarClick();
    void BtnDesconectarClick();
    void BtnEsconderClick();
    void BtnLimparClick();
    void btnAtualizarClick();
    void btnSalvarIpClick();
    void SalvarLogClick();
    void AlterarCorClick();
    // Enter in the message edit.
    void enviarMensagem();
    // Restores the window in front and marks it "ativado".
    void restaurar();

    // The current partner ("TODOS" for everybody), "" while none is chosen.
    QString parceiro() const;
    const chat::Conversa& conversa() const { return conversa_; }
    QTcpSocket* socket() const { return socket_; }

protected:
    bool enterPressed(QWidget* focused) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void reject() override;

private:
    void conectado();
    void desconectado();
    void erroRede();
    void chegou();
    void tratar(const chat::Evento& e);
    void enviar(const QString& mensagem);
    void adicionarLinha(const QString& texto, chat::Cor cor);
    void sincronizarLinhas();
    void sincronizarLista();
    void chamarAtencao();
    void trazerParaFrente();
    void tremer();
    void esconderNaBandeja();

    QTcpSocket* socket_;
    chat::Leitor leitor_;
    chat::Conversa conversa_;
    size_t linhasMostradas_ = 0;
    QColor corAtual_ = Qt::black;
    std::vector<std::pair<QString, QColor>> log_;
    bool saindo_ = false;
    QString servidorConectado_;
};
