/*
 * Checks the address parser and the header builder directly, and the sending path against a local
 * SMTP server from the test kit. Each sending test starts its own server in one TLS mode, builds
 * an account pointing at it, and then looks at what the server recorded. Refusals are checked from
 * both sides: the error thrown and the absence of a delivery or connection.
 */
#include "platform/mail/Email.h"
#include "platform/testkit/ServidorSmtp.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The server's own certificate serves as the CA file, so verification stays on during the tests.
// The short limits make a hung exchange fail within seconds. tlsImplicito keeps its default, so
// STARTTLS is used unless a test changes it.
mail::Conta contaDe(const testkit::ServidorSmtp& s)
{
    mail::Conta c;
    c.host = QStringLiteral("127.0.0.1");
    c.porta = s.porta();
    c.usuario = QStringLiteral("loja@exemplo.com.br");
    c.senha = QStringLiteral("segredo-da-loja");
    c.arquivoCA = s.certificado();
    c.segundosConexao = 5;
    c.segundosTotal = 20;
    return c;
}

// The subject and the body hold accented letters, so the encoding is exercised by every message
// sent; the sender's name is plain and goes in quotes.
mail::Mensagem mensagem()
{
    mail::Mensagem m;
    m.nomeRemetente = QStringLiteral("Loja Exemplo");
    m.enderecoRemetente = QStringLiteral("loja@exemplo.com.br");
    m.para = {QStringLiteral("ana@cliente.com.br")};
    m.assunto = QStringLiteral("Orçamento");
    m.corpo = QStringLiteral("Olá!");
    return m;
}

// Undoes the line wrapping of base64, so that an attachment can be searched for as one run of
// characters.
QByteArray semQuebras(QByteArray b)
{
    return b.replace("\r\n", "");
}

} // namespace

TEST(Email, AddressesAreSplitAtCommasAndChecked)
{
    // The expected addresses are joined by "|"; an empty invalido means the list was accepted.
    struct Caso {
        const char* lista;
        const char* esperado;
        const char* invalido;
    };
    const Caso casos[] = {
        {"a@x.com", "a@x.com", ""},
        {" a@x.com , b@y.com.br,", "a@x.com|b@y.com.br", ""},
        {"", "", ""},
        {"a@x.com, semarroba", "", "semarroba"},
        {"a@@x.com", "", "a@@x.com"},
        {"a@x.com\r\nBcc: z@z.com", "", "a@x.com\r\nBcc: z@z.com"},
    };
    // In the last row there is no comma, so the whole text is one piece. It fails on the inner
    // line break and the second "@", and comes back unchanged.
    for (const auto& c : casos) {
        QString inv;
        EXPECT_EQ(mail::separarEnderecos(QString::fromUtf8(c.lista), &inv).join(QLatin1Char('|')),
                  QString::fromUtf8(c.esperado))
            << c.lista;
        EXPECT_EQ(inv, QString::fromUtf8(c.invalido)) << c.lista;
    }
}

TEST(Email, HeaderValuesLoseLineBreaksAndEncodeAccents)
{
    // Once the breaks are gone the value is plain ASCII, so it is not encoded.
    EXPECT_EQ(mail::valorCabecalho(QStringLiteral("Pedido\r\nBcc: x@y.com")), QByteArray("PedidoBcc: x@y.com"));
    // The word takes 10 bytes in UTF-8, well under the 45 of one piece, so a single encoded word
    // is expected.
    EXPECT_EQ(mail::valorCabecalho(QStringLiteral("Orçamento")),
              "=?UTF-8?B?" + QStringLiteral("Orçamento").toUtf8().toBase64() + "?=");
    mail::Mensagem m = mensagem();
    m.prioridade = mail::Prioridade::Alta;
    m.confirmacaoLeitura = true;
    const QByteArrayList h = mail::cabecalhos(m);
    // The list is searched for an equal element, so the whole line must match, not just a part of
    // it.
    EXPECT_TRUE(h.contains("From: \"Loja Exemplo\" <loja@exemplo.com.br>"));
    EXPECT_TRUE(h.contains("X-Priority: 1 (Highest)"));
    EXPECT_TRUE(h.contains("Disposition-Notification-To: \"Loja Exemplo\" <loja@exemplo.com.br>"));
    m.confirmacaoLeitura = false;
    m.prioridade = mail::Prioridade::Baixa;
    const QByteArrayList h2 = mail::cabecalhos(m);
    EXPECT_TRUE(h2.contains("X-Priority: 5 (Lowest)"));
    for (const QByteArray& l : h2)
        EXPECT_FALSE(l.startsWith("Disposition-Notification-To")) << l.constData();
}

TEST(Email, TheServerReceivesTheEnvelopeHeadersAndAttachmentOverStartTls)
{
    testkit::ServidorSmtp servidor(testkit::ServidorSmtp::Modo::StartTls);
    // Stops here if the server did not start; otherwise each later check would fail for the wrong
    // reason.
    ASSERT_TRUE(servidor.ok()) << servidor.erro().toStdString();
    QTemporaryDir dir;
    const QString anexo = dir.filePath(QStringLiteral("pedido.pdf"));
    QByteArray bytes;
    // Steps of 7 modulo 256 reach every byte value within the first 256 bytes, including zero, CR
    // and LF. The 700 bytes make 936 base64 characters, enough to be wrapped over several lines.
    for (int i = 0; i < 700; ++i)
        bytes += char(i * 7);
    QFile f(anexo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing flushes the bytes to disk before enviar reads the file by its name.
    f.close();
    mail::Mensagem m = mensagem();
    m.para << QStringLiteral("beto@cliente.com.br");
    m.copia = {QStringLiteral("copia@loja.com.br")};
    m.copiaOculta = {QStringLiteral("oculta@loja.com.br")};
    m.anexos = {anexo};
    mail::enviar(contaDe(servidor), m);
    const auto r = servidor.recebidos();
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].tls);
    EXPECT_EQ(r[0].usuario, QStringLiteral("loja@exemplo.com.br"));
    EXPECT_EQ(r[0].senha, QStringLiteral("segredo-da-loja"));
    EXPECT_EQ(r[0].remetente, QStringLiteral("loja@exemplo.com.br"));
    // The envelope keeps the order in which enviar joins the lists: para, copia, copiaOculta.
    EXPECT_EQ(r[0].destinos, (QStringList{QStringLiteral("ana@cliente.com.br"), QStringLiteral("beto@cliente.com.br"),
                                          QStringLiteral("copia@loja.com.br"), QStringLiteral("oculta@loja.com.br")}));
    const QByteArray d = r[0].dados;
    EXPECT_TRUE(d.contains("To: ana@cliente.com.br, beto@cliente.com.br\r\n"));
    EXPECT_TRUE(d.contains("Cc: copia@loja.com.br\r\n"));
    // The hidden recipient is in the envelope above but must appear nowhere in the message data.
    EXPECT_FALSE(d.contains("oculta@loja.com.br"));
    EXPECT_TRUE(d.contains("Subject: =?UTF-8?B?" + QStringLiteral("Orçamento").toUtf8().toBase64() + "?="));
    EXPECT_TRUE(d.contains("X-Priority: 3 (Normal)"));
    EXPECT_TRUE(d.contains("charset=UTF-8"));
    EXPECT_TRUE(d.contains("filename=\"pedido.pdf\""));
    EXPECT_TRUE(semQuebras(d).contains(bytes.toBase64()));
}

TEST(Email, ImplicitTlsAlsoDelivers)
{
    testkit::ServidorSmtp servidor(testkit::ServidorSmtp::Modo::TlsImplicito);
    ASSERT_TRUE(servidor.ok()) << servidor.erro().toStdString();
    mail::Conta c = contaDe(servidor);
    // The client must match the server's mode: here TLS starts before any SMTP command, with no
    // STARTTLS step.
    c.tlsImplicito = true;
    mail::enviar(c, mensagem());
    ASSERT_EQ(servidor.recebidos().size(), 1);
    EXPECT_TRUE(servidor.recebidos()[0].tls);
}

TEST(Email, AServerWithoutTlsIsRefusedAndThePasswordStaysOutOfTheError)
{
    testkit::ServidorSmtp servidor(testkit::ServidorSmtp::Modo::SemTls);
    ASSERT_TRUE(servidor.ok()) << servidor.erro().toStdString();
    try {
        mail::enviar(contaDe(servidor), mensagem());
        // Reached only if nothing was thrown. A catch is used rather than EXPECT_THROW because the
        // text of the error is examined.
        FAIL() << "enviou sem TLS";
    } catch (const mail::Erro& e) {
        EXPECT_TRUE(e.texto().contains(QStringLiteral("TLS"))) << e.texto().toStdString();
        EXPECT_FALSE(e.texto().contains(QStringLiteral("segredo-da-loja")));
    }
    EXPECT_TRUE(servidor.recebidos().isEmpty());
}

TEST(Email, AnUntrustedCertificateIsRefused)
{
    testkit::ServidorSmtp servidor(testkit::ServidorSmtp::Modo::StartTls);
    ASSERT_TRUE(servidor.ok()) << servidor.erro().toStdString();
    // With an empty arquivoCA, enviar sets no CA file and curl falls back on its default store.
    mail::Conta c = contaDe(servidor);
    c.arquivoCA.clear(); // the system's store does not know the test certificate
    EXPECT_THROW(mail::enviar(c, mensagem()), mail::Erro);
    EXPECT_TRUE(servidor.recebidos().isEmpty());
}

TEST(Email, AMissingAttachmentRefusesBeforeConnecting)
{
    testkit::ServidorSmtp servidor(testkit::ServidorSmtp::Modo::StartTls);
    ASSERT_TRUE(servidor.ok()) << servidor.erro().toStdString();
    mail::Mensagem m = mensagem();
    m.anexos = {QStringLiteral("/nao/existe/pedido.pdf")};
    try {
        mail::enviar(contaDe(servidor), m);
        FAIL() << "enviou sem o anexo";
    } catch (const mail::Erro& e) {
        // The path is repeated in the error exactly as it was given.
        EXPECT_EQ(e.texto(), QStringLiteral("Arquivo anexo não encontrado: /nao/existe/pedido.pdf"));
    }
    // No connection at all, which shows the check of the files runs ahead of any network use.
    EXPECT_EQ(servidor.conexoes(), 0);
}
