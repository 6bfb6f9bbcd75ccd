#pragma once
// The customer's registration sheet ("FICHA CADASTRAL DO CLIENTE"): an 80-column text report of two
// pages, accents removed, from the values the record's boxes hold when it is printed (saved or not).

#include "platform/report/TextReport.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace clientes {

struct Ficha {
    // Head of every page.
    QString fantasia, cadastradoPor, dataCadastro, operador, processo;
    QDate data;
    QTime hora;
    // Body.
    QString nome, nascimento, apelido, estadoCivil, sexo, conjuge;
    QString endereco, numero, bairro, cidade, uf, cep, tel1, tel2, celular, fax, email, site, tipoResidencia, aluguel;
    QString cpf, cnpj, rg, inscricao;
    QString localTrabalho, enderecoTrabalho, bairroTrabalho, cidadeTrabalho, ufTrabalho, profissao, salario;
    QString pai, mae, observacao;
    QString endereco2, bairro2, cidade2, uf2, cep2;
    QString cidadeFilial; // the branch's city, before the date of the authorisation
};

// The sheet, closed.
report::TextReport fichaCadastral(const Ficha& f);

} // namespace clientes
