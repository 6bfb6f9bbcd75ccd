#pragma once
// The plain steps behind the operators register, the own password change and the branch blocks,
// testable without a window. Each returns the message the screen shows (empty when it went well).

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

class Connection;
struct Sessao;

namespace acesso {

// ---- Own password change ----
struct TrocaSenha {
    QString operador; // the operator whose password changes
    QString atual;    // his current password
    QString nova;     // new password
    QString confirma; // its confirmation
};
struct Resultado {
    bool ok = false;
    QString mensagem; // text shown
    QChar tipo;       // message kind
    QString foco;     // field that takes the focus after a refusal
};
// Checks and stores a new password: senha and ultimasenha take the new Argon2id string,
// dataultimasenha the server's date, trocarsenha "N"; the audit row ("Acesso", "Alteração da senha de
// " + operator, by the session's operator) is written in the same transaction.
Resultado trocarSenha(Connection& conexao, const Sessao& sessao, const TrocaSenha& t);
// Strength meter of a new password: gauge position 2, 5 or 8 and its label.
std::pair<int, QString> nivelSenha(const QString& senha);

// ---- Branch blocks ----
// Whether the operator has no block for the branch; for "Todas", whether he has none at all.
bool SemRestricaoFilial(const QString& Filial, const QString& Operador);
bool SemRestricaoFilial(Connection& conexao, const QString& Filial, const QString& Operador);
// The operator's blocked branches, by code.
QStringList filiaisBloqueadas(Connection& conexao, const QString& operador);
// Replaces the operator's blocks by the given branches, all or nothing.
void gravarBloqueios(Connection& conexao, const QString& operador, const QStringList& filiais);

// ---- Operators register ----
struct DadosOperador {
    QString operador;
    QString grupo;        // "Todos" or a group id
    QString filialacesso; // branch code or "Todas"
    QTime horaInicio{0, 0};
    QTime horaFim{0, 0};
    QString cargo;
    QString email;
    QDate nascimento;
    // A new operator's rights: the preset profile of the "&Padrão" menu (its codigodefault in
    // senhasdefault) the manager picked before confirming; empty: no right at all.
    QString padrao;
};
// Operators of a group ("Todos": all), by name.
DataSet listarOperadores(Connection& conexao, const QString& grupo = QStringLiteral("Todos"));
bool operadorExiste(Connection& conexao, const QString& nome);
// Registers a new operator with the password given and the rights of the preset profile picked (d.padrao:
// its right columns, "emitirnfe" "N"), or with no right at all when none was picked: nobody is made an
// administrator by forgetting him. The fingerprint login stays off, since no finger is enrolled. A profile
// missing from senhasdefault refuses the registration and writes nothing.
Resultado cadastrarOperador(Connection& conexao, const Sessao& sessao, const DadosOperador& d, const QString& senha,
                            const QString& confirma);
// Changes an operator's data; a new password needs the current one.
Resultado alterarOperador(Connection& conexao, const QString& nomeAtual, const DadosOperador& d,
                          const QString& senhaAtual, const QString& senha, const QString& confirma);
// Whether the operator has lines in caixa (an open till): his name cannot change, he cannot be deleted.
bool temCaixa(Connection& conexao, const QString& nome);
// Deletes an operator, refusing "ZK" and an operator with an open till. Does not ask.
Resultado excluirOperador(Connection& conexao, const QString& nome);
// Stores the right columns of one operator (column -> granted), only columns of the fixed list.
void gravarDireitos(Connection& conexao, const QString& operador, const QHash<QString, bool>& direitos);

// The preset profiles of the "&Padrão" menu.
struct Padrao {
    QString item;   // menu item
    QString codigo; // codigodefault in senhasdefault
    QString rotulo; // label in the question
};
const std::vector<Padrao>& padroes();
// The message refusing a preset for this operator, empty when allowed.
QString recusaPadrao(const QString& item, const QString& operador);
// Replaces the operator's row by a copy of the preset's, keeping name, workstation and password; the
// copy takes a new access code (returned) and emitirnfe "N". One transaction.
std::optional<qint64> aplicarPadrao(Connection& conexao, const QString& operador, const QString& codigoPadrao);
// Associates a seller ("000": none) with the operator.
void associarVendedor(Connection& conexao, const QString& operador, const QString& codigoVendedor);

// ---- Fingerprint enrolment ----
// What the fingerprint reader gave for an enrolment: the error code of opening the reader and the
// error code of the enrolment (0 when it went well), and the enrolled template as text.
struct CapturaDigital {
    int erroInicializacao = 0;
    int erro = 0;
    QString modelo;
};
// The reader's error code when no reader is attached to the workstation.
inline constexpr int erroSemLeitor = 1;
// Stores an enrolled template as the operator's biometria; false when no such operator.
bool gravarBiometria(Connection& conexao, const QString& operador, const QString& modelo);
// The template the operator's finger is checked against: his biometria when his "Ativa Biometria" is
// set and a finger is enrolled; nothing otherwise (he types his password).
std::optional<QString> digitalAtiva(Connection& conexao, const QString& operador);

// ---- A new database ----
// When senhas holds no operator, creates "ADMIN" (in the given branch) with every right (the fingerprint login off) and
// the password given (the first run asks for it, or takes it from the environment variable TOLV_ADMIN_SENHA). Returns
// whether it was created. An empty password creates nothing: no operator is ever made with a built-in password.
bool criarAdministradorInicial(Connection& conexao, const QString& filial, const QString& senha);
// The password the first run may take from the environment (TOLV_ADMIN_SENHA); empty when unset.
QString senhaAdministradorDoAmbiente();

} // namespace acesso
