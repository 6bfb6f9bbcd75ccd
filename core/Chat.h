#pragma once
// The shop's LAN chat: the text commands that travel between the chat clients and the chat server, the
// rule that cuts an arrival into messages, and the conversation a client keeps (its lines and the list
// of connected names). The window (core/screens/T_FrmZkChatCliente) and the chat server
// (core/ChatServidor) both use these.
//
// A message is a command of four capital letters and "#", then its parameter; nothing ends a message
// and no length is sent, texts travel in Windows-1252. Peers depend on that form, so it stays as it is.

#include <QAbstractSocket>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

namespace chat {

// The chat port, one setting for the server and the clients: $TOLV_CHAT_PORTA, else 666.
int porta();

// The bytes of a text on the wire (Windows-1252) and back.
QByteArray paraRede(const QString& texto);
QString daRede(const QByteArray& bytes);

struct Mensagem {
    QString comando; // "MSGA#", "LIST#" ...
    QString parametro;
};

// Cuts arrivals into messages. What arrives without a "#" waits for the next arrival. A command is the
// text up to its "#"; its parameter runs to the end, or, when another "#" follows, stops five characters
// before it (the four letters of the next command are left for it). Each message taken leaves the rest
// in the buffer, so two messages of one arrival both come out. A parameter that itself holds a "#" is
// cut there (the protocol has no escape); what the cut leaves behind is dropped as the text before the
// next command's four letters, so later messages still come through.
class Leitor {
public:
    std::vector<Mensagem> receber(const QByteArray& bytes);
    std::vector<Mensagem> receberTexto(const QString& texto);
    const QString& buffer() const { return buffer_; }

private:
    QString buffer_;
};

// The four letters and "#" that end a command text, or "" when it is shorter (a cut parameter's rest).
QString nomeComando(const QString& comando);

// Messages a client sends.
QString msgNick(const QString& nick);
QString msgList();
QString msgPublica(const QString& texto);
QString msgPrivada(const QString& destino, const QString& texto);
QString msgQuit();

// Payloads of private messages with a meaning of their own.
inline const char* const kAcordar = "$$$$$";
inline const char* const kPedirInformacoes = "%%%%%";
inline const char* const kInformacoes = "#####";
QString respostaAcordei();           // "Acordei... Bom dia!"
QString respostaInformacoes();       // "#####Nome do usuário:............"
QString respostaRecusaInformacoes(); // "NÃO, minha vida particular não lhe diz respeito !"
QString respostaObrigado();          // "Obrigado pela sua colaboração!"

// Colour of a conversation line: the one set last, grey (own), green (private in), red (disconnected).
enum class Cor { Atual, Cinza, Verde, Vermelho };
struct Linha {
    QString texto;
    Cor cor = Cor::Atual;
};

// What a received message asks of the window beyond the conversation's lines and list.
enum class Pedido {
    Nenhum,
    Acordar,          // "$$$$$": show, the attention message, then answer "Acordei..."
    PedirInformacoes, // "%%%%%": ask the operator, answer yes or no
    Informacoes,      // "#####...": show, the information message, then thank
    Privada,          // an ordinary private message (a green line was added): call the operator if away
    Aviso,            // "CHMD#": the text as an information message
};
struct Evento {
    Pedido pedido = Pedido::Nenhum;
    QString remetente;
    QString texto;
};

// The conversation of one client: its lines and the list of names ("TODOS" stands for everybody).
class Conversa {
public:
    Conversa() { usuarios_ << QStringLiteral("TODOS"); }

    // Takes the messages of an arrival: lines and list change, the requests come back in order.
    std::vector<Evento> receber(const QByteArray& bytes, const QTime& agora);
    std::vector<Evento> tratar(const Mensagem& m, const QTime& agora);

    // The own line of a sent text: "<HH:mm> Você diz para " + partner + ": " + text, grey.
    void enviada(const QString& parceiro, const QString& texto, const QTime& agora);
    void adicionar(const QString& texto, Cor cor = Cor::Atual) { linhas_.push_back({texto, cor}); }
    void desconectado();
    void limparLinhas() { linhas_.clear(); }
    void limparUsuarios() { usuarios_.clear(); }

    const std::vector<Linha>& linhas() const { return linhas_; }
    // The names in the list's order (sorted).
    QStringList usuarios() const;
    const Leitor& leitor() const { return leitor_; }

private:
    Leitor leitor_;
    std::vector<Linha> linhas_;
    QStringList usuarios_;
};

// "MSGP#" parameter: sender before the first "@", payload after it (no "@": empty sender, all payload).
void separarPrivada(const QString& parametro, QString* remetente, QString* conteudo);

// The Winsock code and its text (leading blank included) of a socket error; code 0 for errors outside
// the table, which close the socket without a line.
struct ErroRede {
    int codigo = 0;
    QString texto;
};
ErroRede erroSocket(QAbstractSocket::SocketError erro);
QString textoErroWinsock(int codigo);

// chat.ini of the working folder: line 1, columns 1-30, the server address padded or cut to 30.
QString lerEnderecoServidor(const QString& arquivo);
void gravarEnderecoServidor(const QString& arquivo, const QString& endereco);
// The host to connect to: the address without a ":port" suffix (the database's port is not the chat's).
QString hostDoEndereco(const QString& endereco);

} // namespace chat
