/*
 * Raw network bytes go into a chat::Conversa through receber, together with a fixed QTime, and the
 * checks read back what comes out: the lines shown, the user list and the requests returned for
 * the window. A conversation keeps its buffer, lines and list between calls, so the order of
 * arrivals matters and each scenario starts with a new object. The remaining tests cover the
 * socket error table and the one-line chat.ini file.
 */
#include "core/tests/Apoio.h"
#include "core/Chat.h"
#include "platform/files/Paths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Joins the texts with '|' so that one comparison checks number, order and content. An empty
// result means either no line or a single empty one.
QString linhasDe(const chat::Conversa& c)
{
    QStringList l;
    for (const auto& linha : c.linhas())
        l << linha.texto;
    return l.join(QLatin1Char('|'));
}

} // namespace

// The parse rule over arrivals: what the conversation shows and who is in the list afterwards.
TEST(Chat, ArrivalsGiveTheConversationLinesAndTheList)
{
    // The seconds matter: messages show 14:05, while the ENTR# and PONG# lines show 14:05:09.
    const QTime t(14, 5, 9);
    struct Caso {
        const char* nome;
        std::vector<QByteArray> chegadas;
        const char* linhas;
        const char* lista;
    };
    // A command is the four characters before a '#', so the next '#' ends the current text four
    // characters earlier. In ENTR#ANAMSGA#ola the second '#' claims MSGA and leaves ANA as the
    // name. In "preco 10#" it claims "o 10" and leaves "prec"; "abc" is shorter than four, so
    // nothing remains.
    const Caso casos[] = {
        {"public line", {"MSGA#<14:05> ANA diz para TODOS: oi"}, "<14:05> ANA diz para TODOS: oi", "TODOS"},
        {"command split over two arrivals", {"MSG", "A#bom dia"}, "bom dia", "TODOS"},
        {"two messages in one arrival", {"ENTR#ANAMSGA#ola"}, "ANA entrou no Chat às 14:05:09|ola", "ANA|TODOS"},
        {"'#' inside a text cuts five before it", {"MSGA#abc#def"}, "", "TODOS"},
        {"'#' late in a text", {"MSGA#preco 10#"}, "prec", "TODOS"},
        {"private without '@'", {"MSGP#semarroba"}, "<14:05> diz: semarroba", "TODOS"},
        {"private", {"MSGP#ANA@tudo bem?"}, "<14:05>ANA diz: tudo bem?", "TODOS"},
        {"empty list", {"LIST#"}, "", "TODOS"},
        {"list of names", {"LIST#zeca\r\nANA\r\nBETO"}, "", "ANA|BETO|TODOS|zeca"},
        {"SAIU# of an unknown name", {"LIST#ANA", "SAIU#BETO"}, "BETO Saiu do bate-papo TChaaaaaaaau", "ANA|TODOS"},
        {"SAIU# of a listed name",
         {"LIST#ANA\r\nBETO", "SAIU#BETO"},
         "BETO Saiu do bate-papo TChaaaaaaaau",
         "ANA|TODOS"},
        {"pong", {"PONG#"}, "Servidor retorna com Pong as 14:05:09", "TODOS"},
        {"unknown command ignored", {"XXXX#abc"}, "", "TODOS"},
        {"Windows-1252 text", {QByteArray("MSGA#a\xe7\xe3o")}, "ação", "TODOS"},
    };
    for (const auto& c : casos) {
        // New for each case, so an unfinished command or a listed name cannot leak into the next
        // one.
        chat::Conversa conversa;
        for (const QByteArray& b : c.chegadas)
            conversa.receber(b, t);
        EXPECT_EQ(linhasDe(conversa), QString::fromUtf8(c.linhas)) << c.nome;
        EXPECT_EQ(conversa.usuarios().join(QLatin1Char('|')), QString::fromUtf8(c.lista)) << c.nome;
    }
}

TEST(Chat, PrivatePayloadsAskTheWindow)
{
    chat::Conversa c;
    // One arrival holds three messages, cut at MSGP, MSGP and CHMD. The payload after '@' selects
    // the request, and none of them adds a line to the conversation.
    const auto ev = c.receber("MSGP#ANA@$$$$$MSGP#BETO@%%%%%CHMD#manutencao", QTime(8, 0));
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].pedido, chat::Pedido::Acordar);
    EXPECT_EQ(ev[0].remetente, QStringLiteral("ANA"));
    EXPECT_EQ(ev[1].pedido, chat::Pedido::PedirInformacoes);
    EXPECT_EQ(ev[1].remetente, QStringLiteral("BETO"));
    EXPECT_EQ(ev[2].pedido, chat::Pedido::Aviso);
    EXPECT_EQ(ev[2].texto, QStringLiteral("manutencao"));
    EXPECT_TRUE(c.linhas().empty());
}

// The personal-information reply starts with "#####", which the parse rule cuts: its pieces are
// dropped without a loop, and the messages after it still act.
TEST(Chat, ThePersonalInformationReplyIsCutSafely)
{
    chat::Conversa c;
    const auto ev =
        c.receber(chat::paraRede(chat::msgPrivada(QStringLiteral("JOAO"), chat::respostaInformacoes())), QTime(9, 30));
    for (const auto& e : ev)
        EXPECT_NE(e.pedido, chat::Pedido::Informacoes);
    // The cut pieces may have left lines behind; clearing them lets the next check see "depois"
    // alone.
    c.limparLinhas();
    c.receber("MSGA#depois", QTime(9, 31));
    EXPECT_EQ(linhasDe(c), QStringLiteral("depois"));
    // A text is taken up to the end of its arrival without waiting for another '#', so nothing
    // stays buffered.
    EXPECT_TRUE(c.leitor().buffer().isEmpty());
}

TEST(Chat, OwnLinesAndDisconnection)
{
    chat::Conversa c;
    c.receber("LIST#ANA", QTime(10, 0));
    c.enviada(QStringLiteral("TODOS"), QStringLiteral("oi"), QTime(16, 7));
    c.desconectado();
    ASSERT_EQ(c.linhas().size(), 2u);
    EXPECT_EQ(c.linhas()[0].texto, QStringLiteral("<16:07> Você diz para TODOS: oi"));
    EXPECT_EQ(c.linhas()[0].cor, chat::Cor::Cinza);
    EXPECT_EQ(c.linhas()[1].texto, QStringLiteral("Você está desconectado!"));
    EXPECT_EQ(c.linhas()[1].cor, chat::Cor::Vermelho);
    EXPECT_TRUE(c.usuarios().isEmpty());
}

TEST(Chat, SocketErrorsTakeTheWinsockCodes)
{
    struct Caso {
        QAbstractSocket::SocketError erro;
        int codigo;
        const char* texto;
    };
    // The last row is an error without a code of its own: it gives 0 and an empty text.
    const Caso casos[] = {
        {QAbstractSocket::ConnectionRefusedError, 10061, " Connection is forcefully rejected."},
        {QAbstractSocket::HostNotFoundError, 11001, " Authoritative answer: Host not found."},
        {QAbstractSocket::SocketTimeoutError, 10060, " The attempt to connect timed out."},
        {QAbstractSocket::RemoteHostClosedError, 10054, " The connection is reset by remote side."},
        {QAbstractSocket::NetworkError, 10050, " Network subsystem failed."},
        {QAbstractSocket::ProxyAuthenticationRequiredError, 0, ""},
    };
    for (const auto& c : casos) {
        const chat::ErroRede e = chat::erroSocket(c.erro);
        EXPECT_EQ(e.codigo, c.codigo);
        EXPECT_EQ(e.texto, QString::fromUtf8(c.texto));
    }
}

TEST(Chat, ChatIniHoldsThirtyColumnsInWindowsText)
{
    const QString arq = paths::map(QStringLiteral("chat.ini"));
    chat::gravarEnderecoServidor(arq, QStringLiteral("servidor-da-loja.exemplo.com.br:3307"));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The address has 36 characters; the first 30 are kept, which drops "r:3307", and CR LF
    // follows.
    EXPECT_EQ(f.readAll(), QByteArray("servidor-da-loja.exemplo.com.b\r\n"));
    f.close();
    chat::gravarEnderecoServidor(arq, QStringLiteral("192.168.0.10:3307"));
    // A shorter address comes back without any padding, and the second write has replaced the
    // first.
    EXPECT_EQ(chat::lerEnderecoServidor(arq), QStringLiteral("192.168.0.10:3307"));
    EXPECT_EQ(chat::hostDoEndereco(QStringLiteral("192.168.0.10:3307")), QStringLiteral("192.168.0.10"));
    EXPECT_EQ(chat::hostDoEndereco(QStringLiteral("caixa1")), QStringLiteral("caixa1"));
    QFile::remove(arq);
}
