// The instalment booklet's layouts, read back as the text of their pages.
#include "printing/tests/PapeisFixture.h"

#include <cstdio>

namespace {

using papeistest::PapeisTest;

TEST_F(PapeisTest, DumpTodos)
{
    for (const char* m : {"01", "02", "03", "06", "07", "08", "09", "10", "11", "12"}) {
        impressos.clear();
        ecf(QStringLiteral("modelocarne = '%1'").arg(QString::fromLatin1(m)));
        printing::ImprimirCarne(testkit::db(), contexto());
        ASSERT_EQ(impressos.size(), 1u);
        std::printf("=== %s preview=%d\n%s\n", m, int(impressos[0].preview), qPrintable(impressos[0].texto()));
    }
}

} // namespace

namespace {
TEST_F(PapeisTest, DumpNotas)
{
    for (const char* m : {"1", "2", "3"}) {
        impressos.clear();
        ecf(QStringLiteral("modelopromiss = '%1'").arg(QString::fromLatin1(m)));
        printing::ImprimirPromiss(testkit::db(), contexto());
        ASSERT_EQ(impressos.size(), 1u);
        std::printf("=== %s preview=%d\n%s\n", m, int(impressos[0].preview), qPrintable(impressos[0].texto()));
    }
}
}
