/*
 * Hashes, checks and upgrades the operators' passwords kept in senhas. New values are Argon2
 * strings made by libsodium; two older forms built on MD5 are still accepted. A successful
 * verificarSenha replaces an older value, or one made with other cost limits, by a fresh Argon2
 * string, so the table migrates as operators log in. The cost limits are shared by hashing and by
 * the test for rewriting, which keeps the two in agreement.
 */
#include "core/access/Access.h"

#include "core/DataModules.h"

#include <QCryptographicHash>
#include <sodium.h>
#include <stdexcept>

namespace acesso_senhas {

void iniciarSodium()
{
    // sodium_init gives 1 when the library was already started, so only a negative value is a
    // failure. The static keeps the first result, and a failure therefore makes every later call
    // throw as well.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("Não foi possível iniciar a biblioteca de criptografia das senhas.");
}

bool rapida = false;

unsigned long long opsLimit()
{
    return rapida ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
}

size_t memLimit()
{
    return rapida ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

bool ehArgon(const QString& armazenada)
{
    return armazenada.startsWith(QLatin1String("$argon2"));
}

} // namespace acesso_senhas

void acesso::setSenhaRapidaParaTestes(bool rapida)
{
    acesso_senhas::rapida = rapida;
}

QString acesso::md5Senha(const QString& senha)
{
    return QString::fromLatin1(QCryptographicHash::hash(senha.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QString acesso::mysqlPassword(const QString& texto)
{
    // The second SHA-1 takes the 20 raw bytes of the first, not its hex text; the result is "*"
    // and 40 hex digits.
    const QByteArray um = QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1);
    const QByteArray dois = QCryptographicHash::hash(um, QCryptographicHash::Sha1);
    return QLatin1Char('*') + QString::fromLatin1(dois.toHex().toUpper());
}

QString acesso::hashSenha(const QString& senha)
{
    acesso_senhas::iniciarSodium();
    const QByteArray bytes = senha.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()), acesso_senhas::opsLimit(),
                          acesso_senhas::memLimit()) != 0)
        throw std::runtime_error("Memória insuficiente para cifrar a senha.");
    // The string carries its own salt and cost limits, so checking it needs no other column.
    return QString::fromLatin1(out);
}

bool acesso::confereSenha(const QString& armazenada, const QString& senha)
{
    if (armazenada.isEmpty())
        return false;
    if (acesso_senhas::ehArgon(armazenada)) {
        acesso_senhas::iniciarSodium();
        const QByteArray hash = armazenada.toLatin1();
        const QByteArray bytes = senha.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), quint64(bytes.size())) == 0;
    }
    // The older forms are the MD5 hex itself or mysqlPassword applied to it. md5Senha's upper case
    // matters in the second: lower-case digits would give another SHA-1, which the
    // case-insensitive comparison could not make up for.
    const QString md5 = md5Senha(senha);
    if (armazenada.compare(md5, Qt::CaseInsensitive) == 0)
        return true;
    return armazenada.compare(mysqlPassword(md5), Qt::CaseInsensitive) == 0;
}

bool acesso::precisaRegravar(const QString& armazenada)
{
    if (!acesso_senhas::ehArgon(armazenada))
        return true;
    acesso_senhas::iniciarSodium();
    // A non-zero result covers both other cost limits and a string libsodium cannot read.
    return crypto_pwhash_str_needs_rehash(armazenada.toLatin1().constData(), acesso_senhas::opsLimit(),
                                          acesso_senhas::memLimit()) != 0;
}

bool acesso::gravarSenha(Connection& conexao, const QString& operador, const QString& senha)
{
    // A new random salt changes the stored text even when the password is the same, so a count of
    // 0 means no such operator.
    return conexao.exec(QStringLiteral("update senhas set senha = :senha where operador = :operador"),
                        {{QStringLiteral("senha"), hashSenha(senha)}, {QStringLiteral("operador"), operador}}) > 0;
}

bool acesso::gravarSenha(const QString& operador, const QString& senha)
{
    return gravarSenha(_dm().ConnecDm, operador, senha);
}

bool acesso::verificarSenha(Connection& conexao, const QString& operador, const QString& senha)
{
    if (operador.trimmed().isEmpty())
        return false;
    const DataSet ds =
        conexao.select(QStringLiteral("select codigo, senha from senhas where operador = :operador limit 1"),
                       {{QStringLiteral("operador"), operador}});
    if (ds.isEmpty())
        return false;
    const QString armazenada = ds.field(0, QStringLiteral("senha")).asString();
    if (!confereSenha(armazenada, senha))
        return false;
    // Only here is the plain password both known and confirmed. The count of the update is
    // ignored, since the login is valid whether or not the row was rewritten.
    if (precisaRegravar(armazenada)) {
        // Only the row whose value was just checked is rewritten, so a concurrent change wins.
        conexao.exec(QStringLiteral("update senhas set senha = :nova where codigo = :codigo and senha = :antiga"),
                     {{QStringLiteral("nova"), hashSenha(senha)},
                      {QStringLiteral("codigo"), ds.field(0, QStringLiteral("codigo")).asInteger()},
                      {QStringLiteral("antiga"), armazenada}});
    }
    return true;
}

bool acesso::verificarSenha(const QString& operador, const QString& senha)
{
    return verificarSenha(_dm().ConnecDm, operador, senha);
}
