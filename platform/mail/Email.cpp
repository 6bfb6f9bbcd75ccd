/*
 * Builds an e-mail from a Mensagem and delivers it by SMTP through libcurl. The sending path
 * checks the input, sets up the connection, then hands curl the envelope, the header lines and a
 * MIME tree, and blocks until the transfer ends. Names, addresses and the subject lose their line
 * breaks on the way to a header. Failures surface as Erro. The lists and the MIME tree given to
 * curl stay owned here and must outlive the transfer.
 */
#include "platform/mail/Email.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <curl/curl.h>
#include <memory>

namespace mail {

namespace {

// A line break inside a value would start a new header line. The pieces close up without a blank:
// "Pedido\r\nBcc: x" becomes "PedidoBcc: x".
QString semQuebras(const QString& s)
{
    QString r = s;
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    return r;
}

// Accepts printable ASCII only (32 to 126). A tab or other control character counts as non-ASCII,
// which sends the value down the encoded path. Empty text passes.
bool ascii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 126 || c.unicode() < 32)
            return false;
    return true;
}

QByteArray endereco(const QString& nome, const QString& email)
{
    const QByteArray addr = '<' + semQuebras(email).toUtf8() + '>';
    if (nome.trimmed().isEmpty())
        return addr;
    QString n = semQuebras(nome);
    // A plain name with the signs of an address goes in quotes.
    if (ascii(n)) {
        // Backslashes are doubled first; in the other order the ones added before the quotes would
        // be doubled too. The name Ana "A" becomes "Ana \"A\"".
        n.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return '"' + n.toUtf8() + "\" " + addr;
    }
    // Encoded words stay outside quotes, because a mail reader does not decode them inside a
    // quoted string.
    return valorCabecalho(n) + ' ' + addr;
}

QByteArray listaEnderecos(const QStringList& l)
{
    QByteArrayList partes;
    for (const QString& e : l)
        partes << semQuebras(e).toUtf8();
    return partes.join(", ");
}

// "Sun, 14 Dec 2026 10:00:00 -0300" in English, as the RFC wants.
QByteArray dataRfc(const QDateTime& agora)
{
    // The C locale keeps day and month names in English on any system. The format ends in a blank,
    // after which the caller adds the zone.
    return QLocale::c().toString(agora, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1();
}

struct CurlLimpo {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListaLimpa {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MimeLimpo {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

void iniciarCurl()
{
    // The static is set once, on the first call, even with several threads. A failure is kept as
    // well, so later calls throw again without retrying.
    static const bool pronto = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!pronto)
        throw Erro(QStringLiteral("Não foi possível iniciar o envio de e-mail."));
}

} // namespace

QStringList separarEnderecos(const QString& lista, QString* invalido)
{
    // No dot is asked of the domain: "a@servidor" passes.
    static const QRegularExpression valido(QStringLiteral("^[^@\\s]+@[^@\\s]+$"));
    QStringList r;
    for (const QString& parte : lista.split(QLatin1Char(','))) {
        const QString e = parte.trimmed();
        if (e.isEmpty())
            continue;
        if (!valido.match(e).hasMatch()) {
            if (invalido)
                *invalido = e;
            // One bad address discards those already accepted, so no partial list comes back.
            return {};
        }
        r << e;
    }
    // Clearing it on success lets a caller tell an empty list, which is valid, from a refused one.
    if (invalido)
        invalido->clear();
    return r;
}

QByteArray valorCabecalho(const QString& valor)
{
    const QString v = semQuebras(valor);
    if (ascii(v))
        return v.toUtf8();
    // Encoded words of at most 75 characters: pieces of up to 45 bytes of whole characters.
    QByteArrayList palavras;
    // 45 bytes make 60 base64 characters; with the 12 of "=?UTF-8?B?" and "?=" a word has 72,
    // within the limit of 75.
    QByteArray atual;
    for (qsizetype i = 0; i < v.size(); ++i) {
        QString ch(v[i]);
        // Both halves of a surrogate pair are taken together, so a character is never divided
        // between two words.
        if (v[i].isHighSurrogate() && i + 1 < v.size())
            ch += v[++i];
        const QByteArray b = ch.toUtf8();
        // A character has at most 4 bytes, so this cannot be true while atual is empty, and no
        // empty word is written.
        if (atual.size() + b.size() > 45) {
            palavras << "=?UTF-8?B?" + atual.toBase64() + "?=";
            atual.clear();
        }
        atual += b;
    }
    if (!atual.isEmpty())
        palavras << "=?UTF-8?B?" + atual.toBase64() + "?=";
    // Words are folded onto continuation lines. Readers drop the white space between adjacent
    // encoded words, so the text joins without gaps.
    return palavras.join("\r\n ");
}

QList<QByteArray> cabecalhos(const Mensagem& m)
{
    QList<QByteArray> h;
    const QDateTime agora = QDateTime::currentDateTime();
    const int off = agora.offsetFromUtc() / 60;
    // The sign is taken apart from the digits, as the hours alone would lose it for offsets under
    // one hour. An offset of -210 minutes gives "-0330".
    const QByteArray zona = QByteArray(off < 0 ? "-" : "+") +
                            QByteArray::number(qAbs(off) / 60).rightJustified(2, '0') +
                            QByteArray::number(qAbs(off) % 60).rightJustified(2, '0');
    h << "Date: " + dataRfc(agora) + zona;
    h << "From: " + endereco(m.nomeRemetente, m.enderecoRemetente);
    if (!m.para.isEmpty())
        h << "To: " + listaEnderecos(m.para);
    if (!m.copia.isEmpty())
        h << "Cc: " + listaEnderecos(m.copia);
    h << "Subject: " + valorCabecalho(m.assunto);
    switch (m.prioridade) {
    case Prioridade::Alta:
        h << "X-Priority: 1 (Highest)"
          << "Importance: High";
        break;
    case Prioridade::Normal:
        h << "X-Priority: 3 (Normal)"
          << "Importance: Normal";
        break;
    case Prioridade::Baixa:
        h << "X-Priority: 5 (Lowest)"
          << "Importance: Low";
        break;
    }
    if (m.confirmacaoLeitura)
        h << "Disposition-Notification-To: " + endereco(m.nomeRemetente, m.enderecoRemetente);
    return h;
}

void enviar(const Conta& conta, const Mensagem& m)
{
    for (const QString& a : m.anexos)
        if (!QFileInfo(a).isFile() || !QFileInfo(a).isReadable())
            throw Erro(QStringLiteral("Arquivo anexo não encontrado: ") + a);
    // A message with only hidden recipients is accepted. They appear in this list but cabecalhos
    // writes no line for them.
    const QStringList destinos = m.para + m.copia + m.copiaOculta;
    if (destinos.isEmpty())
        throw Erro(QStringLiteral("Nenhum destinatário informado."));
    if (conta.host.trimmed().isEmpty())
        throw Erro(QStringLiteral("Servidor SMTP não configurado."));
    iniciarCurl();
    std::unique_ptr<CURL, CurlLimpo> curl(curl_easy_init());
    if (!curl)
        throw Erro(QStringLiteral("Não foi possível iniciar o envio de e-mail."));
    CURL* c = curl.get();

    const QByteArray url = (conta.tlsImplicito ? QByteArray("smtps://") : QByteArray("smtp://")) +
                           conta.host.trimmed().toUtf8() + ':' + QByteArray::number(conta.porta);
    const QByteArray usuario = conta.usuario.toUtf8();
    const QByteArray senha = conta.senha.toUtf8();
    const QByteArray ca = conta.arquivoCA.toLocal8Bit();
    const QByteArray de = '<' + semQuebras(m.enderecoRemetente).toUtf8() + '>';
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // With this level curl gives up when the server offers no STARTTLS, instead of going on
    // unencrypted.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 also requires the certificate to name the host being connected to.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    // Without a user name no login is attempted.
    if (!usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(conta.segundosConexao));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(conta.segundosTotal));
    // Keeps curl from using signals for its time limits, which matters in a program with threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    std::unique_ptr<curl_slist, ListaLimpa> rcpt;
    for (const QString& d : destinos) {
        const QByteArray r = '<' + semQuebras(d).toUtf8() + '>';
        // Append returns the head of the list. The pointer is released first, or reset would free
        // the very list that was just extended.
        rcpt.reset(curl_slist_append(rcpt.release(), r.constData()));
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    std::unique_ptr<curl_slist, ListaLimpa> cab;
    for (const QByteArray& h : cabecalhos(m))
        cab.reset(curl_slist_append(cab.release(), h.constData()));
    // curl does not copy the two lists, so cab and rcpt must live until the transfer is over. It
    // adds the MIME headers itself.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cab.get());

    // Declared after the handle, so it is destroyed before it.
    std::unique_ptr<curl_mime, MimeLimpo> mime(curl_mime_init(c));
    curl_mimepart* texto = curl_mime_addpart(mime.get());
    const QByteArray corpo = m.corpo.toUtf8();
    curl_mime_data(texto, corpo.constData(), size_t(corpo.size()));
    curl_mime_type(texto, "text/plain; charset=UTF-8");
    curl_mime_encoder(texto, "quoted-printable");
    for (const QString& a : m.anexos) {
        curl_mimepart* p = curl_mime_addpart(mime.get());
        const QByteArray caminho = QFile::encodeName(a);
        curl_mime_filedata(p, caminho.constData());
        // curl_mime_filedata has already set a name taken from the path; this replaces it with the
        // UTF-8 one, so the order of the calls matters.
        const QByteArray nome = QFileInfo(a).fileName().toUtf8();
        curl_mime_filename(p, nome.constData());
        curl_mime_type(p, "application/octet-stream");
        curl_mime_encoder(p, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    // Zeroed so that an empty first character later shows curl wrote no detail, and the general
    // text for the code is used instead.
    char erro[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        QString motivo = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc));
        // The test is needed: replacing an empty string would put "***" between all the
        // characters.
        if (!conta.senha.isEmpty())
            motivo.replace(conta.senha, QStringLiteral("***"));
        QString texto = QStringLiteral("Falha ao enviar o e-mail: ") + motivo;
        if (rc == CURLE_USE_SSL_FAILED)
            texto = QStringLiteral("Falha ao enviar o e-mail: o servidor ") + conta.host +
                    QStringLiteral(" não oferece conexão segura (TLS).");
        else if (rc == CURLE_LOGIN_DENIED)
            texto = QStringLiteral("Falha ao enviar o e-mail: usuário ou senha recusados pelo servidor ") + conta.host +
                    QLatin1Char('.');
        throw Erro(texto);
    }
}

} // namespace mail
