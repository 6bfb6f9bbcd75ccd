// The e-mail window, driven with keys and clicks, sending to the tests' own SMTP server.
#include "core/tests/Apoio.h"
#include "core/screens/T_frmEnviarEmail.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/ServidorSmtp.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// Gives each test its own local SMTP server, one branch row that points to it, and an attachment
// on disk. A fresh server per test means that conexoes() and recebidos() count only what that test
// sent.
class EnviarEmail : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp also keeps the test body from running, so no test goes on
        // without a server.
        ASSERT_TRUE(servidor.ok()) << servidor.erro().toStdString();
        apontarParaBancoDeTeste();
        testkit::clearTables({"filiais"});
        // The port is bound as a parameter because it is known only once the server is running.
        testkit::db().exec(
            QStringLiteral("insert into filiais (codigofilial, descricao, fantasia, email, smtp, porta, usuarioemail, "
                           "senhaemail) values ('00001', 'Matriz', 'Loja São Jorge', 'loja@exemplo.com.br', "
                           "'127.0.0.1', :p, 'loja@exemplo.com.br', 'segredo-smtp')"),
            {{QStringLiteral("p"), int(servidor.porta())}});
        glb_filial = QStringLiteral("00001");
        // Names the test server's certificate for the STARTTLS connection. TearDown removes the
        // variable, so it does not reach later tests.
        qputenv("TOLV_SMTP_CA", servidor.certificado().toLocal8Bit());
        anexo = paths::map(QStringLiteral("pedido.pdf"));
        QFile f(anexo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The explicit length keeps the literal's closing zero: 26 characters up to the line feed,
        // three control bytes and the zero make 30. The attachment is thus binary and would be cut
        // if handled as a C string.
        f.write(QByteArray("%PDF-1.4 pedido de compra\n\x01\x02\x03", 30));
    }
    void TearDown() override { qunsetenv("TOLV_SMTP_CA"); }

    // Queues the answer to the next dialog, which must be a file dialog: on any other kind the
    // reference cast throws. The path is captured by value, because the answer runs after this
    // method has returned.
    void responderAnexo(const QString& arquivo)
    {
        respostas.onDialog([arquivo](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
            return int(QDialog::Accepted);
        });
    }

    testkit::ServidorSmtp servidor{testkit::ServidorSmtp::Modo::StartTls};
    testkit::Responder respostas;
    QString anexo;
};

} // namespace

TEST_F(EnviarEmail, SendsToEveryRecipientWithPriorityReadReceiptAndAttachment)
{
    T_frmEnviarEmail f;
    testkit::mostrar(f);
    // The typing below goes to whichever field has the focus, so it must start in the recipient
    // field.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("edtPara"));
    // Enter moves on to the next field, so these four calls fill recipient, copy, hidden copy and
    // subject in that order.
    testkit::digitarEnter(QStringLiteral("ana@cliente.com.br, beto@cliente.com.br"));
    testkit::digitarEnter(QStringLiteral("copia@loja.com.br"));
    testkit::digitarEnter(QStringLiteral("oculta@loja.com.br"));
    testkit::digitarEnter(QStringLiteral("Orçamento nº 12"));
    testkit::escolherComMouse(f.cbPrioridade, QStringLiteral("Alta"));
    testkit::clicarEm(f.chkConfirmacao);
    EXPECT_TRUE(f.chkConfirmacao->isChecked());
    testkit::clicarEm(f.memMensagem);
    testkit::digitar(QStringLiteral("Segue o pedido."));
    EXPECT_EQ(f.memMensagem->toPlainText(), QStringLiteral("Segue o pedido."));
    // The answer is queued before the click, since the click opens the file dialog.
    responderAnexo(anexo);
    testkit::clicar(f, QStringLiteral("Anexar"));
    testkit::clicar(f, QStringLiteral("Enviar"));
    EXPECT_TRUE(respostas.texts().isEmpty()) << respostas.lastText().toStdString();
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Email enviado com sucesso !"));

    const auto r = servidor.recebidos();
    // An ASSERT, because r[0] is read below and would not exist in an empty list.
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].tls);
    EXPECT_EQ(r[0].senha, QStringLiteral("segredo-smtp"));
    EXPECT_EQ(r[0].remetente, QStringLiteral("loja@exemplo.com.br"));
    // The envelope lists every address separately: the two typed with a comma between them, then
    // the copy and the hidden copy.
    EXPECT_EQ(r[0].destinos, (QStringList{QStringLiteral("ana@cliente.com.br"), QStringLiteral("beto@cliente.com.br"),
                                          QStringLiteral("copia@loja.com.br"), QStringLiteral("oculta@loja.com.br")}));
    const QByteArray d = r[0].dados;
    // A name with an accent travels as a Base64 encoded word in UTF-8; the address after it stays
    // plain.
    EXPECT_TRUE(d.contains("From: =?UTF-8?B?" + QStringLiteral("Loja São Jorge").toUtf8().toBase64() +
                           "?= <loja@exemplo.com.br>"));
    EXPECT_TRUE(d.contains("To: ana@cliente.com.br, beto@cliente.com.br\r\n"));
    EXPECT_TRUE(d.contains("Cc: copia@loja.com.br\r\n"));
    // The hidden recipient is in the envelope above, but must not show anywhere in the message
    // that the others receive.
    EXPECT_FALSE(d.contains("oculta@"));
    EXPECT_TRUE(d.contains("Subject: =?UTF-8?B?" + QStringLiteral("Orçamento nº 12").toUtf8().toBase64() + "?="));
    EXPECT_TRUE(d.contains("X-Priority: 1 (Highest)"));
    EXPECT_TRUE(d.contains("Disposition-Notification-To: "));
    EXPECT_TRUE(d.contains("Segue o pedido."));
    EXPECT_TRUE(d.contains("filename=\"pedido.pdf\""));
    // Line breaks are taken out so that wrapped Base64 can be compared as one run. The 30 bytes
    // give 40 characters without padding. The replacement works on a copy, as it changes the array
    // in place.
    EXPECT_TRUE(QByteArray(d)
                    .replace("\r\n", "")
                    .contains(QByteArray("%PDF-1.4 pedido de compra\n\x01\x02\x03", 30).toBase64()));

    // Sending again builds the same message afresh.
    testkit::clicar(f, QStringLiteral("Enviar"));
    ASSERT_EQ(servidor.recebidos().size(), 2);
    // Still four addresses, not eight: the second sending does not add to the first one's list.
    EXPECT_EQ(servidor.recebidos()[1].destinos, r[0].destinos);
}

TEST_F(EnviarEmail, AMissingAttachmentIsRefusedAndTheStatusStays)
{
    T_frmEnviarEmail f;
    f.edtPara->setText(QStringLiteral("ana@cliente.com.br"));
    // Put straight into the list, without the file dialog, because the file does not exist.
    f.lstAnexos->addItem(paths::map(QStringLiteral("sumiu.pdf")));
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Enviar"));
    EXPECT_EQ(respostas.lastText(),
              QStringLiteral("Arquivo anexo não encontrado: ") + paths::map(QStringLiteral("sumiu.pdf")));
    EXPECT_EQ(respostas.messages().back().tipo, QLatin1Char('E'));
    EXPECT_TRUE(f.lblStatus->text().isEmpty());
    // The attachment is checked before the server is contacted, so not even a connection is made.
    EXPECT_EQ(servidor.conexoes(), 0);
}

TEST_F(EnviarEmail, BadInputIsRefusedBeforeConnecting)
{
    struct Caso {
        const char* para;
        const char* mensagem;
    };
    // One bad address refuses the whole message, even beside a good one, and the text names the
    // bad one. An empty field has its own message.
    const Caso casos[] = {
        {"ana@cliente.com.br, sem-arroba", "Endereço de e-mail inválido em \"Para:\": sem-arroba"},
        {"", "Informe o e-mail do destinatário em \"Para:\"."},
    };
    for (const auto& c : casos) {
        // A new window per case, so nothing carries over from the case before.
        T_frmEnviarEmail f;
        f.edtPara->setText(QString::fromUtf8(c.para));
        testkit::mostrar(f);
        testkit::clicar(f, QStringLiteral("Enviar"));
        EXPECT_EQ(respostas.lastText(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(servidor.conexoes(), 0);
}

TEST_F(EnviarEmail, ABranchWithoutAnAddressSendsNothing)
{
    // Takes the address out of the row that SetUp inserted. The window then answers in its status
    // label, and the expected text ends in a space.
    testkit::db().exec(QStringLiteral("update filiais set email=''"));
    T_frmEnviarEmail f;
    f.edtPara->setText(QStringLiteral("ana@cliente.com.br"));
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Enviar"));
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Nenhum e-mail: Configure em filiais o e-mail da sua empresa "));
    EXPECT_EQ(servidor.conexoes(), 0);
}

TEST_F(EnviarEmail, ACallerFillsTheFieldsAndPresetsTheAttachment)
{
    QString dialogoEm;
    // Answers are used in the order they are queued: the file dialog comes first, then the e-mail
    // window itself. Capturing by reference works because both run inside abrir(), while this
    // test's variables are alive.
    respostas.onDialog([&](QDialog& d) {
        auto& fd = dynamic_cast<QFileDialog&>(d);
        // Read before selectFile(), which could change the dialog's folder.
        dialogoEm = fd.directory().filePath(QFileInfo(anexo).fileName());
        fd.selectFile(anexo);
        return int(QDialog::Accepted);
    });
    respostas.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmEnviarEmail&>(d);
        EXPECT_EQ(f.edtPara->text(), QStringLiteral("fornecedor@exemplo.com"));
        EXPECT_EQ(f.edtAssunto->text(), QStringLiteral("Pedido de compra"));
        EXPECT_EQ(f.lstAnexos->count(), 1);
        EXPECT_EQ(f.lstAnexos->item(0)->text(), anexo);
        return int(QDialog::Accepted);
    });
    T_frmEnviarEmail::abrir(nullptr, QStringLiteral("fornecedor@exemplo.com"), QStringLiteral("Pedido de compra"),
                            QString(), anexo);
    // Equal only if the file dialog opened in the folder of the preset attachment.
    EXPECT_EQ(dialogoEm, anexo);
    EXPECT_EQ(respostas.dialogCount(), 2);
}
