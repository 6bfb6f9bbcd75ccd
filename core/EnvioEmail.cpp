/*
 * Prepares an e-mail without sending it. remetenteDaFilial reads the branch's name, address and
 * SMTP account, and montarMensagem joins name and address with the window's fields. The account
 * stays in Remetente and does not enter the message.
 */
#include "core/EnvioEmail.h"

#include "platform/db/Connection.h"

namespace email {

Remetente remetenteDaFilial(Connection& c, const QString& filial)
{
    const DataSet d = c.select(
        QStringLiteral(
            "select fantasia, email, smtp, porta, usuarioemail, senhaemail from filiais where codigofilial=:f"),
        {{QStringLiteral("f"), filial}});
    Remetente r;
    if (d.isEmpty())
        return r;
    r.nome = d.field(0, QStringLiteral("fantasia")).asString().trimmed();
    r.endereco = d.field(0, QStringLiteral("email")).asString().trimmed();
    r.conta.host = d.field(0, QStringLiteral("smtp")).asString().trimmed();
    r.conta.porta = d.field(0, QStringLiteral("porta")).asString().toInt();
    // An empty or non-numeric column converts to 0 and so ends up as 587 too.
    if (r.conta.porta <= 0)
        r.conta.porta = 587;
    r.conta.tlsImplicito = r.conta.porta == 465;
    // User and password are not trimmed, unlike the columns above: blanks at their ends are kept
    // as part of them.
    r.conta.usuario = d.field(0, QStringLiteral("usuarioemail")).asString();
    r.conta.senha = d.field(0, QStringLiteral("senhaemail")).asString();
    r.conta.arquivoCA = qEnvironmentVariable("TOLV_SMTP_CA");
    return r;
}

// The match is exact, case included: "alta" gives no priority.
std::optional<mail::Prioridade> prioridadeDe(const QString& item)
{
    if (item == QLatin1String("Alta"))
        return mail::Prioridade::Alta;
    if (item == QLatin1String("Normal"))
        return mail::Prioridade::Normal;
    if (item == QLatin1String("Baixa"))
        return mail::Prioridade::Baixa;
    return std::nullopt;
}

namespace {
// separarEnderecos reports a bad address through invalido; it becomes an exception here that
// quotes the window's label, so the operator knows which of the three fields to correct.
QStringList enderecos(const QString& campo, const QString& rotulo)
{
    QString invalido;
    const QStringList l = mail::separarEnderecos(campo, &invalido);
    if (!invalido.isEmpty())
        throw mail::Erro(QStringLiteral("Endereço de e-mail inválido em \"") + rotulo + QStringLiteral("\": ") +
                         invalido);
    return l;
}
} // namespace

mail::Mensagem montarMensagem(const Remetente& r, const Campos& campos, mail::Prioridade prioridade)
{
    mail::Mensagem m;
    m.nomeRemetente = r.nome;
    m.enderecoRemetente = r.endereco;
    m.para = enderecos(campos.para, QStringLiteral("Para:"));
    m.copia = enderecos(campos.copia, QStringLiteral("C.C."));
    m.copiaOculta = enderecos(campos.copiaOculta, QStringLiteral("C.C.O"));
    // One filled list is enough, so a message with hidden copies alone passes.
    if (m.para.isEmpty() && m.copia.isEmpty() && m.copiaOculta.isEmpty())
        throw mail::Erro(QStringLiteral("Informe o e-mail do destinatário em \"Para:\"."));
    m.assunto = campos.assunto;
    m.corpo = campos.mensagem;
    m.prioridade = prioridade;
    m.confirmacaoLeitura = campos.confirmacaoLeitura;
    m.anexos = campos.anexos;
    return m;
}

} // namespace email
