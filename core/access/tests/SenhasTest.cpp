/*
 * Checks how passwords are stored and verified, including digests in two older forms. The tests
 * write through gravarSenha or put a digest straight into senhas, call verificarSenha, and then
 * read the raw column, because a successful check may itself rewrite the row. The last test works
 * on hashes alone and switches the hashing limits, a setting shared by the whole process that it
 * has to restore.
 */
#include "AccessFixture.h"

#include "core/access/Access.h"

using namespace accesstest;

namespace {

// The raw stored text, with which a test sees whether a check has rewritten it. An operator
// without a row is not told apart here from one with an empty password.
QString senhaGuardada(const QString& operador)
{
    return testkit::db()
        .scalar(QStringLiteral("select senha from senhas where operador = :o"), {{QStringLiteral("o"), operador}})
        .toString();
}

class SenhasTest : public AccessTest {};

TEST_F(SenhasTest, GravarSenhaGuardaArgon2idQueConfere)
{
    criarOperador(QStringLiteral("MARIA"), QStringLiteral("x"));
    ASSERT_TRUE(acesso::gravarSenha(QStringLiteral("MARIA"), QStringLiteral("nova123")));
    const QString guardada = senhaGuardada(QStringLiteral("MARIA"));
    EXPECT_TRUE(guardada.startsWith(QLatin1String("$argon2id$")));
    EXPECT_FALSE(guardada.contains(QLatin1String("nova123")));
    EXPECT_TRUE(acesso::verificarSenha(QStringLiteral("MARIA"), QStringLiteral("nova123")));
    EXPECT_FALSE(acesso::verificarSenha(QStringLiteral("MARIA"), QStringLiteral("nova124")));
    EXPECT_FALSE(acesso::verificarSenha(QStringLiteral("MARIA"), QString()));
}

TEST_F(SenhasTest, GravarSenhaDeOperadorInexistenteDevolveFalso)
{
    EXPECT_FALSE(acesso::gravarSenha(QStringLiteral("NINGUEM"), QStringLiteral("abc")));
    EXPECT_FALSE(acesso::verificarSenha(QStringLiteral("NINGUEM"), QStringLiteral("abc")));
}

TEST_F(SenhasTest, DigestoAntigoEAceitoUmaVezEReescrito)
{
    struct Caso {
        const char* nome;
        QString guardada;
    };
    const QString md5 = acesso::md5Senha(QStringLiteral("1234"));
    EXPECT_EQ(md5, QStringLiteral("81DC9BDB52D04DC20036DBD8313ED055"));
    const std::vector<Caso> casos = {
        {"md5", md5},
        {"password()", acesso::mysqlPassword(md5)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The previous case left ANTIGO with a rewritten digest, so the table is emptied before he
        // is inserted again.
        testkit::clearTables({"senhas"});
        testkit::db().exec(QStringLiteral("insert into senhas (operador, senha) values ('ANTIGO', :s)"),
                           {{QStringLiteral("s"), caso.guardada}});
        // A wrong password must leave the old digest alone. Rewriting on failure would replace the
        // owner's password with whatever was typed.
        EXPECT_FALSE(acesso::verificarSenha(QStringLiteral("ANTIGO"), QStringLiteral("12345")));
        EXPECT_EQ(senhaGuardada(QStringLiteral("ANTIGO")), caso.guardada);
        EXPECT_TRUE(acesso::verificarSenha(QStringLiteral("ANTIGO"), QStringLiteral("1234")));
        const QString depois = senhaGuardada(QStringLiteral("ANTIGO"));
        EXPECT_TRUE(depois.startsWith(QLatin1String("$argon2id$")));
        EXPECT_TRUE(acesso::verificarSenha(QStringLiteral("ANTIGO"), QStringLiteral("1234")));
        // The second successful check leaves the text identical. Argon2id hashes carry a random
        // salt, so another rewrite would show as a different text.
        EXPECT_EQ(senhaGuardada(QStringLiteral("ANTIGO")), depois);
    }
}

TEST_F(SenhasTest, PasswordDoServidorConfereComOCalculoLocal)
{
    // The server computes the reference, so the local calculation is held to what real rows
    // contain.
    const QString doServidor =
        testkit::db()
            .scalar(QStringLiteral("select password(:t)"), {{QStringLiteral("t"), QStringLiteral("ABC")}})
            .toString();
    EXPECT_EQ(acesso::mysqlPassword(QStringLiteral("ABC")), doServidor);
}

TEST_F(SenhasTest, SenhaVaziaGuardadaNuncaConfere)
{
    // Empty typed against empty stored would match in a plain comparison, and the account would
    // open without a password.
    testkit::db().exec(QStringLiteral("insert into senhas (operador, senha) values ('VAZIO', '')"));
    EXPECT_FALSE(acesso::verificarSenha(QStringLiteral("VAZIO"), QString()));
    EXPECT_FALSE(acesso::confereSenha(QString(), QString()));
}

} // namespace

namespace {

TEST(SenhasCustoTest, ForaDosTestesUsaOsLimitesInterativos)
{
    // The slow limits apply just while the hash is made, and fast mode returns at once.
    acesso::setSenhaRapidaParaTestes(false);
    const QString h = acesso::hashSenha(QStringLiteral("segredo"));
    acesso::setSenhaRapidaParaTestes(true);
    // The prefix shows the limits: 65536 KiB, which is 64 MiB, and two passes.
    EXPECT_TRUE(h.startsWith(QLatin1String("$argon2id$v=19$m=65536,t=2,")));
    // Passes in fast mode because a hash carries its own limits, and the check uses those rather
    // than the current setting.
    EXPECT_TRUE(acesso::confereSenha(h, QStringLiteral("segredo")));
    // A hash of weaker limits is due for a rewrite once the interactive limits apply again.
    acesso::setSenhaRapidaParaTestes(false);
    EXPECT_TRUE(acesso::precisaRegravar(QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2g")));
    EXPECT_FALSE(acesso::precisaRegravar(h));
    // Left at false, the tests that run afterwards in this process would hash at full cost.
    acesso::setSenhaRapidaParaTestes(true);
}

} // namespace
