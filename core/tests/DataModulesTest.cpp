/*
 * Checks the data modules and their connections: which ones DesconectarTodos closes, when a
 * changed setting takes effect, how host and port are taken from the globals, and that a module is
 * created once. Modules and glb_ settings are shared by the whole process, so the tests that
 * change settings put them back before they end.
 */
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/tests/Apoio.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

TEST(DataModules, DesconectarTodosClosesTheFirstFourteenOnly)
{
    apontarParaBancoDeTeste();
    std::vector<Connection*> todas = {
        &_dm().ConnecDm,     &_dm2().ConnecDM2,   &_dm3().ConnecDm3,   &_dm4().ConnecDm4,  &_dm5().ConnecDm5,
        &_dm6().ConnecDm6,   &_dm7().ConnecDm7,   &_dm8().ConnecDm8,   &_dm9().ConnecDm9,  &_dm10().ConnecDm10,
        &_dm11().ConnecDm11, &_dm12().ConnecDm12, &_dm13().ConnecDm13, &_dm14().ConnecDm14};
    std::vector<Connection*> mantidas = {&_dm15().ConnecDm15, &_dmx().ConnecDmx, &_dmp().ConnecDmp,
                                         &_dmNFe().ConnecDmNFE};
    for (Connection* c : todas)
        c->open();
    for (Connection* c : mantidas)
        c->open();
    _dmp().ConnecDmp.close(); // one of the kept ones closed before: it stays closed
    DesconectarTodos("todos");
    for (Connection* c : todas)
        EXPECT_FALSE(c->isOpen()) << c->name().toStdString();
    EXPECT_TRUE(_dm15().ConnecDm15.isOpen());
    EXPECT_TRUE(_dmx().ConnecDmx.isOpen());
    EXPECT_FALSE(_dmp().ConnecDmp.isOpen());
    EXPECT_TRUE(_dmNFe().ConnecDmNFE.isOpen());
    // This second connection of _dm14 was not opened above; the call must not open it.
    EXPECT_FALSE(_dm14().connectZK.isOpen());
    for (Connection* c : mantidas)
        c->close();
}

TEST(DataModules, EveryModuleTakesAChangedSettingAtItsNextConnection)
{
    apontarParaBancoDeTeste();
    // A closed connection opens itself at the next query, reading the settings as they are then.
    _dm3().ConnecDm3.close();
    EXPECT_EQ(_dm3().ConnecDm3.scalar("select database()").toString(), glb_banco);
    // The database named in the settings changes: the next connection uses the new one.
    testkit::db().execRaw("CREATE DATABASE IF NOT EXISTS `t_outro_banco_h1`");
    const QString antes = glb_banco;
    glb_banco = "t_outro_banco_h1";
    // An open connection would stay in the old database; only closing it makes the new name count.
    _dm3().ConnecDm3.close();
    EXPECT_EQ(_dm3().ConnecDm3.scalar("select database()").toString(), QString("t_outro_banco_h1"));
    // Closed before the database is dropped, so the module does not stay attached to it.
    _dm3().ConnecDm3.close();
    glb_banco = antes;
    testkit::db().execRaw("DROP DATABASE IF EXISTS `t_outro_banco_h1`");
}

TEST(DataModules, HostPortSplitsAtTheLastColonAndAnEmptyPortIs3306)
{
    // Both are emptied so that host and port come from glb_host alone.
    glb_socket.clear();
    glb_porta.clear();
    struct Caso {
        const char* host;
        const char* esperado;
        unsigned porta;
    };
    // "::1:3310" shows why the last colon counts: splitting at the first would leave an empty
    // host.
    const Caso casos[] = {{"servidor:3307", "servidor", 3307},
                          {"servidor:", "servidor", 3306},
                          {"servidor", "servidor", 3306},
                          {"::1:3310", "::1", 3310},
                          {"", "127.0.0.1", 3306}};
    for (const auto& c : casos) {
        glb_host = c.host;
        const ConnectionSettings s = settingsFromGlobals();
        EXPECT_EQ(s.host, QString(c.esperado)) << c.host;
        EXPECT_EQ(s.port, c.porta) << c.host;
    }
    // The loop ends with glb_host empty, so the test settings are put back.
    apontarParaBancoDeTeste();
}

TEST(DataModules, ModulesAreCreatedOnceWithTheirConnectionsClosed)
{
    DataModule* a = createDataModule("T_dm7");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->connection().isOpen());
    // Asking again gives the same object; an unknown name gives null.
    EXPECT_EQ(createDataModule("T_dm7"), a);
    EXPECT_EQ(createDataModule("T_naoexiste"), nullptr);
    EXPECT_EQ(a->className(), QString("T_dm7"));
}
