#pragma once
// The employee register without its windows: the branch's list (a name search is a prefix, never a
// pattern), the count, the checks of an insertion or alteration in their order, the writes, the
// deletion by key, the superior list and the hierarchy tree. One administrator in the whole database
// (nivelhierarquia "1"); every collaborator sits under a superior; a superior chain never loops back.
// An empty date is stored as the register's zero date, 1899-12-30.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class Connection;

namespace funcionarios {

QDate dataZero();
// A stored date as the form shows it: the zero date and NULL are empty (invalid).
QDate dataDoBanco(const QDate& d);

struct Funcionario {
    qint64 inc = 0;
    QString codigofilial, nome, endereco, bairro, cep, cidade, telefone, celular, cpf, identidade, pis;
    QDate dataadmissao, demissao, datanascimento, dataultferias, dataacertocontas; // invalid: empty
    QString funcao, observacao, sexo, email;
    Currency salario, qtdsalario;
    QString nivelhierarquia = QStringLiteral("0");
    qint64 idhierarquia = 0; // the superior's inc; 0 not subordinated
};

Funcionario deLinha(const DataSet& d, int linha);

// The employees of a branch; with a search text, those whose name starts with it. Ordered by name
// when asked, else in the order they were registered.
DataSet lista(Connection& c, const QString& filial, const QString& busca = QString(), bool porNome = true);
qint64 contar(Connection& c, const QString& filial);
// "n funcionários cadastrados "
QString textoContador(qint64 n);

// The salary of a number of minimum wages, to the cent.
Currency salarioDe(Currency qtdsalario, Currency salarioMinimo);

enum class Campo { Nome, Sexo, Nascimento, Funcao, Admissao, Nivel, Superior };
struct Recusa {
    QString mensagem;
    Campo campo;
};

// The form's checks, in their order, and the write: an insertion (f.inc 0; f.inc gets the new key)
// or the alteration of f.inc. The administrator and the superior chain are read and written under
// one lock of the register, so two workstations never both pass them. Returns the refusal, or
// nothing when written. Throws DbError on a database failure (nothing written).
std::optional<Recusa> gravar(Connection& c, Funcionario& f);

// "Excluir": removes the employee of that key in that branch; false when there was none.
bool excluir(Connection& c, qint64 inc, const QString& filial);

// The superior list: "000-NÃO SUBORDINADO" (key 0), then every employee of every branch by name, as
// its key zero-padded to at least three digits, "-" and its name, each with its full key.
std::vector<std::pair<qint64, QString>> superiores(Connection& c);
QString naoSubordinado();

struct No {
    qint64 inc = 0;
    QString nome;
    std::vector<No> filhos;
};
struct Arvore {
    std::vector<No> raizes;
    QStringList consultas; // the reading of each employee's subordinates, one line each
};
// The administrator at the top, the collaborators under their superiors, depth first, siblings by
// level, superior and name; each employee placed once.
Arvore arvore(Connection& c);

} // namespace funcionarios
