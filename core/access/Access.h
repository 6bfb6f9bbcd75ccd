#pragma once
// Operators, rights, passwords, supervisor release and the audit trail: the services every subsystem
// calls, as acesso::temDireito(...), acesso::pedirLiberacao(...), acesso::registrarAuditoria(...).
// The module's one namespace is acesso: the C library's access() takes the English name at global scope.
//
// A right is held only when its senhas column holds "S". A right column named by a caller (or read
// from a remote-release request) is looked up in a fixed list; only the list's spelling reaches SQL.
// Passwords are Argon2id strings (libsodium); a row still holding the MD5 digest of an older
// installation, or the server's PASSWORD() of that digest, is accepted once and rewritten.

#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Connection;
struct Sessao;

namespace acesso {

// ---- Rights (Direitos.cpp) ----
struct Direito {
    QString coluna;  // column of senhas
    QString legenda; // caption of its check box in the operators register
};
struct GrupoDireitos {
    QString aba; // tab caption of the operators register (empty: the bottom strip)
    std::vector<Direito> direitos;
};
// The 150 rights the operators register shows, by tab, in screen order.
const std::vector<GrupoDireitos>& gruposDireitos();
// Right columns no check box shows (copied by the presets, tested by some screens).
const QStringList& direitosOcultos();
// Every right column: the shown ones, then the hidden ones.
const QStringList& colunasDireitos();
// The list's spelling of a right column (compared without regard to case); nothing otherwise.
std::optional<QString> colunaDireito(const QString& coluna);
bool ehColunaDireito(const QString& coluna);
// Whether the logged-in operator holds the right: its column is "S". An unknown
// column name is a programming error and throws std::invalid_argument. The row is read afresh
// every time, so a change made elsewhere counts at once. Reads the logged-in session
// (AcessoDaSessao.cpp): a domain function names the operator instead.
bool temDireito(const QString& coluna);
// The same for a named operator, on the main data module's connection or a given one.
bool temDireito(const QString& operador, const QString& coluna);
bool temDireito(Connection& conexao, const QString& operador, const QString& coluna);

// ---- Passwords (Senhas.cpp) ----
// An Argon2id string for the password (its UTF-8 bytes). Throws std::runtime_error when the
// library cannot allocate the memory the hash needs.
QString hashSenha(const QString& senha);
// Whether the password matches a stored value of any accepted form. No database access.
bool confereSenha(const QString& armazenada, const QString& senha);
// Whether a stored value is of an older form (or weaker limits) and should be rewritten.
bool precisaRegravar(const QString& armazenada);
// The MD5 digest as 32 upper-case hex digits (older rows; peers that define it).
QString md5Senha(const QString& senha);
// What the server's PASSWORD() gives for a text: "*" and the upper-case hex SHA-1 of the SHA-1.
QString mysqlPassword(const QString& texto);
// Stores a new password for the operator (the senha column only). False when no operator has
// that name.
bool gravarSenha(const QString& operador, const QString& senha);
bool gravarSenha(Connection& conexao, const QString& operador, const QString& senha);
// Checks the operator's password; a correct password stored in an older form is rewritten as
// Argon2id. False for an unknown operator, an empty stored value or a wrong password.
bool verificarSenha(const QString& operador, const QString& senha);
bool verificarSenha(Connection& conexao, const QString& operador, const QString& senha);
// Tests only: hash with libsodium's minimum limits instead of the interactive ones (about a
// second per hash on a busy machine), so suites that create operators stay fast.
void setSenhaRapidaParaTestes(bool rapida);

// ---- Audit trail (Auditoria.cpp) ----
// For an action a supervisor released, usuario is the operator who did it (default: the session's)
// and usuariosolicitante the releasing supervisor (the one pedirLiberacao reports),
// which the audit viewer shows as "Usuário da liberação".
struct RegistroAuditoria {
    QString tabela;             // department: "Acesso", "Config", "Geral", "Clientes", "Produtos", ...
    QString acao;               // what was done, in words
    qint64 documento = 0;       // document concerned; customer events: the customer's code
    QString local;              // place or context (customer events: the customer's name)
    QString observacao;         // remark, several lines allowed
    QString codigoproduto;      // product concerned
    QString usuariosolicitante; // releasing supervisor of a released action
    QString usuario;            // empty: the session's operator
    QString codigofilial;       // empty: the session's branch
};
// Inserts one row (server date and time) on the given connection — so it joins a transaction open
// there — or on the connection of T_dm3. Returns the new id. Throws DbError when the insert fails.
// Audit rows are only ever inserted.
quint64 registrarAuditoria(Connection& conexao, const Sessao& sessao, const RegistroAuditoria& registro);
// The same for the logged-in session (AcessoDaSessao.cpp): a domain function passes its Sessao instead.
quint64 registrarAuditoria(const RegistroAuditoria& registro);
quint64 registrarAuditoria(Connection& conexao, const RegistroAuditoria& registro);
quint64 registrarAuditoria(const QString& tabela, const QString& acao, qint64 documento = 0,
                           const QString& local = QString(), const QString& observacao = QString());

// ---- Supervisor release (Liberacao.cpp, T_FrmLogon.cpp) ----
// A screen that needs a right the operator may lack:
//   if (!acesso::temDireito("vendesconto") && !acesso::pedirLiberacao("vendesconto", "Desconto ..."))
//       return;   // the release globals name the operator who released
// Every release writes one auditoria row (department "Geral", the operation text, usuario the
// operator who asked, usuariosolicitante the operator who released).
struct PedidoRemoto {
    bool cliente = false; // the request concerns a customer
    QString codCli;       // customer code ("0" when empty)
    QString descCli;      // customer name
    bool produto = false; // the request concerns a product
    QString codPrd;       // product code
    QString descPrd;      // product description
    qint64 documento = 0; // document concerned
};
// Shows T_FrmLogon for the right column (empty: any operator with a valid password) and the
// operation text; sets the release globals (field, "S"/"N", the operator who released) and returns
// whether it was released. A column outside the list throws std::invalid_argument. Defined by the
// screens library (T_FrmLogon.cpp).
bool pedirLiberacao(const QString& coluna, const QString& operacao);
// The same, also posting the request to restricoes for a supervisor's queue; the dialog polls its
// own request row every 3 s and withdraws it when it closes.
bool pedirLiberacao(const QString& coluna, const QString& operacao, const PedidoRemoto& remoto);
// The first form, the dialog captioned with the given title instead of "Senha de liberação" (the
// issued invoices' corrections: "Função de gerente").
bool pedirLiberacaoComTitulo(const QString& coluna, const QString& operacao, const QString& titulo);

// Steps of the dialog, without a window.
// The operator a typed user text names: the operator of that name, else the one whose code it is.
std::optional<QString> localizarOperador(Connection& conexao, const QString& usuario);
// An on-the-spot release: the typed user names one operator, the password is his, and he holds the
// right (when one is named). Returns that operator.
std::optional<QString> conferirLiberacao(Connection& conexao, const QString& usuario, const QString& senha,
                                         const QString& coluna);
// Inserts the request of the session's operator, branch and workstation; returns its key.
int inserirRestricao(Connection& conexao, const Sessao& sessao, const QString& coluna, const QString& operacao,
                     const PedidoRemoto& pedido);
// 'N' waiting, 'S' released, 'B' refused; a null QChar when the row is gone. *supervisor receives
// the operator who answered.
QChar situacaoRestricao(Connection& conexao, int inc, QString* supervisor = nullptr);
void excluirRestricao(Connection& conexao, int inc);

// Steps of the queue.
DataSet restricoesPendentes(Connection& conexao);
enum class RespostaRestricao { Feita, SemDireito, JaRespondida };
// Whether the supervisor holds the right the request names (any known operator when it names none).
bool supervisorPodeLiberar(Connection& conexao, int inc, const QString& supervisor);
// Releases a waiting request as the supervisor: checks his right column named by the request (a
// name outside the fixed list is refused), writes the audit row and marks the row "S", in one
// transaction. A request already answered or withdrawn is left alone.
RespostaRestricao liberarRestricao(Connection& conexao, int inc, const QString& supervisor);
// Refuses a waiting request ("B").
RespostaRestricao negarRestricao(Connection& conexao, int inc, const QString& supervisor);
} // namespace acesso
