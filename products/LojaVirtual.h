#pragma once
// The shopping site on which the shop publishes its promoted products. The site keeps its own MySQL
// database, reached over the second connection connectZK of T_dm14: host, user, password and database
// from ipzks.cnf (port 3307 unless the host names one as "host:port"; database "zuzuvudiri" when the
// file names none), always over TLS with the server's certificate verified.
//
// The installation's private settings file lojavirtual.conf ($TOLV_HOME, "name=value" lines) holds the
// CA file of the site's certificate ("ca"), the base64 key that encrypts the stored site passwords
// ("chave", 32 bytes) and the site's home page ("pagina"). Both files must be readable by their owner
// only: a file others can read is refused. Nothing of them is ever logged or shown.
//
// The shop logs in with the e-mail and password of its site customer; the site keeps the password as
// the MD5 digest of its Windows-1252 bytes. After a successful login the branch keeps the e-mail and the
// password, encrypted with the settings key, in filiais.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

class T_dm14;
struct Sessao;

namespace lojaVirtual {

// A refusal of the site's set-up (files, TLS) in words for the operator.
class ErroSite : public std::runtime_error {
public:
    explicit ErroSite(const QString& m) : std::runtime_error(m.toStdString()), mensagem_(m) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// The private settings file ($TOLV_HOME/lojavirtual.conf).
QString arquivoConfiguracao();
// The workstation offers the site when the settings file exists.
bool configurado();

struct Configuracao {
    QString ca;       // CA file of the site's server certificate
    QByteArray chave; // key of the stored site passwords (32 bytes)
    QString pagina;   // home page
};
// Reads the settings file; throws ErroSite when it is missing, readable by others or incomplete.
Configuracao lerConfiguracao();
// The site's home page (the settings' "pagina", or the site's address when the file names none).
QString paginaInicial();

// The site's connection settings from ipzks.cnf (refused when others can read it) and the settings file.
ConnectionSettings conexaoSite(T_dm14& dm);
// Opens connectZK afresh with those settings. A server without TLS, or whose certificate does not
// verify, is refused with ErroSite; other failures throw DbError.
void abrirSite(T_dm14& dm);

// The digest the site keeps of a password: MD5 of its Windows-1252 bytes, 32 lowercase hex digits.
QString digestoSenha(const QString& senha);
// The stored form of a site password (base64 of nonce and sealed box) and back; nothing when the stored
// text does not open with the key.
QString cifrarSenha(const QByteArray& chave, const QString& senha);
std::optional<QString> decifrarSenha(const QByteArray& chave, const QString& guardada);

// The site login of the branch: e-mail and whether a password is stored.
struct LoginGuardado {
    QString email;
    bool temSenha = false;
};
LoginGuardado loginGuardado(Connection& local, const QString& filial);
// The stored password of the branch, decrypted; nothing when none is stored or it does not open.
std::optional<QString> senhaGuardada(Connection& local, const QString& filial, const QByteArray& chave);

// Logs in on the site: the site customer's code, or nothing when the e-mail and password match no
// customer. After a successful login the branch's filiais row keeps the e-mail and the encrypted password.
std::optional<qint64> entrar(Connection& site, Connection& local, const QString& filial, const QByteArray& chave,
                             const QString& email, const QString& senha);

// The promoted product with its picture, as the upload screen shows it; nothing without a picture.
struct ProdutoSite {
    QString codigo, descricao, unidade, detalhetecnico;
    Currency precovenda, desconto;
    QDate validadepromoc;
    QByteArray imagem, imagemthumb;
};
std::optional<ProdutoSite> produtoComFoto(Connection& local, const QString& filial, const QString& codigo);
// The promotional price: the regular price less the discount, to the cent.
Currency precoPromocional(Currency precovenda, Currency desconto);
// An amount as the site takes it: two decimals, "." and no digit before it below 1 (0.75 -> ".75").
QString valorSite(Currency v);
// The payment details of the branch's last promotion sent (local record), empty when none.
QString ultimoDetalhePagamento(Connection& local, const QString& filial);

// The site's own groups, and the subgroups of one of them, by name.
QStringList gruposSite(Connection& site);
QStringList subgruposSite(Connection& site, const QString& grupo);

// What the upload checks refuse, in order: the message and the field to put the cursor in.
enum class Campo { Nenhum, Grupo, Subgrupo, Pagamento, Email, Senha };
struct Recusa {
    QString mensagem;
    Campo campo = Campo::Nenhum;
};
struct Envio {
    QString ip, filial, operador;
    qint64 cliente = 0;
    QString codigo, descricao, unidade;
    Currency preco, precoSemDesconto;
    QString pagamento, grupo, subgrupo, detalhes;
    QDate data, validade;
    QByteArray imagem, imagemthumb;
};
std::optional<Recusa> conferir(const Envio& e, const QString& email, const QString& senha);
// Sends the promotion: the site row with its pictures, then the local record. When the local record
// fails the site row is deleted again and the error is thrown. Returns the site row's key.
qint64 enviar(Connection& site, Connection& local, const Envio& e);

// The promotions of every branch of the site customer with that e-mail still valid today.
DataSet promocoesAtivas(Connection& site, const QString& email);
// Deletes one promotion of this shop's site customer; throws ErroSite unless exactly one row went.
void excluir(Connection& site, qint64 inc, qint64 cliente);

} // namespace lojaVirtual
