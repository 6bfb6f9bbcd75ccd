#pragma once
// What the tests of the fiscal registers share: the logged-in operator GERENTE with the rights given,
// and empty fiscal tables.

#include "config/tests/ConfigTestBase.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Readable values in the failures of these tests.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}

namespace configtest {

class FiscaisTest : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        testkit::clearTables({"senhas", "classefiscal", "nfoperacao", "cfops", "tabelancm", "tabelacstpiscofins",
                              "tabelastncm", "tabelaibpt"});
        operador(QStringLiteral("S"));
        ASSERT_TRUE(home_.isValid());
        paths::setHomeForTests(home_.path());
        QDir(home_.path()).mkpath(QStringLiteral("sql"));
    }

    // The installation folder of the test, and a script of its "sql" folder.
    QString home() const { return home_.path(); }
    QString script(const QString& nome) const { return home_.path() + QStringLiteral("/sql/") + nome; }
    // Writes a script as the installation has it: Windows-1252 lines ended by CRLF.
    void escreverScript(const QString& nome, const QStringList& linhas) const
    {
        textfiles::writeLines(script(nome), linhas);
    }
    // Copies the sample script the set-up installs.
    void copiarAmostra(const QString& nome) const
    {
        QFile::remove(script(nome));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TOLV_AMOSTRAS_SQL "/") + nome, script(nome))) << nome.toStdString();
    }
    static int contar(const QString& tabela)
    {
        return testkit::db().scalar(QStringLiteral("select count(*) from ") + tabela).toInt();
    }

    // The logged-in operator, holding (S) or not (N) the rights estentrada and gerente.
    static void operador(const QString& direito)
    {
        testkit::db().exec(QStringLiteral("delete from senhas"));
        testkit::db().exec(QStringLiteral("insert into senhas (operador, estentrada, gerente) values (:o, :d, :d)"),
                           {{QStringLiteral("o"), glb_operador}, {QStringLiteral("d"), direito}});
    }

private:
    QTemporaryDir home_;
};

} // namespace configtest
