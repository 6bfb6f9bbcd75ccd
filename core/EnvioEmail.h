#pragma once
// The e-mail of the "Enviar E-mail" window: the sender and SMTP account of the logged-in branch (its
// filiais row) and the message built from the window's fields, sent by platform/mail.

#include "platform/mail/Email.h"

#include <QString>
#include <QStringList>
#include <optional>

class Connection;

namespace email {

struct Remetente {
    QString nome;     // filiais.fantasia
    QString endereco; // filiais.email
    mail::Conta conta;
};

// The branch's sender. The account takes smtp, porta, usuarioemail and senhaemail; TLS is implicit on
// port 465 and STARTTLS on any other; $TOLV_SMTP_CA names certificates to trust instead of the
// system's store. An unknown branch gives an empty sender.
Remetente remetenteDaFilial(Connection& c, const QString& filial);

// The priority of an item of the "Prioridade :" box; the empty item gives none (the previous stays).
std::optional<mail::Prioridade> prioridadeDe(const QString& item);

struct Campos {
    QString para, copia, copiaOculta;
    QString assunto;
    QString mensagem;
    bool confirmacaoLeitura = false;
    QStringList anexos;
};

// The message of the fields: address lists split at commas and checked, the body as typed, the read
// receipt to the sender when asked. Throws mail::Erro naming an invalid address, or when no address
// was given.
mail::Mensagem montarMensagem(const Remetente& r, const Campos& campos, mail::Prioridade prioridade);

} // namespace email
