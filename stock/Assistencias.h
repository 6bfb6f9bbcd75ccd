#pragma once
// The technical-assistance and partner companies (assistenciaprodutos) that receive retained goods:
// the list, the search by name, and the new, changed and deleted companies. Retentions name their
// destination by the company's name, so a rename or a deletion leaves them as they are.

#include "platform/db/Connection.h"

namespace retencao {

// The typed fields of a company, as the register's edit panel holds them.
struct Assistencia {
    QString nome, endereco, bairro, cep, cidade, estado, especialidade, cnpjcpf;
    QString telefone1, telefone2, telefone3, fax, contactos, email, observacao, site, horarioatendimento;
};

// Every company (an empty text), or those whose name holds the text, in name order.
DataSet assistencias(Connection& c, const QString& nome = {});
// A new company dated today; its codigo.
qint64 incluirAssistencia(Connection& c, const Assistencia& a);
// The company's fields and date (today); false when no company has that codigo.
bool alterarAssistencia(Connection& c, qint64 codigo, const Assistencia& a);
// False when no company has that codigo.
bool excluirAssistencia(Connection& c, qint64 codigo);

// Whether a text is an e-mail address that a mail program may be handed as a mailto: address.
bool enderecoEmail(const QString& texto);

} // namespace retencao
