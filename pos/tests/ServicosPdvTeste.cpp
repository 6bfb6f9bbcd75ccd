#include "pos/tests/ServicosPdvTeste.h"

#include "app/Telas.h"
#include "pos/Servicos.h"
#include "platform/testkit/TestDatabase.h"
#include "printing/Servicos.h"

#include <gtest/gtest.h>

namespace postest {

void instalarServicosPdv()
{
    // The program's services, then no receipt printer and no fiscal-printer menu: the tests read the
    // recorded rows and the printer's tape.
    app::instalarServicosPdv();
    printing::servicos().imprimirRecibo = [](const QString&, const printing::DadosRecibo&) {};
    pos::servicos().menuECF = [](QWidget*) {};
}

namespace {
// The executable's database is created from the schema once, before the first test, instead of inside
// the first test's set-up, whose time it would otherwise carry (some 15 s on a busy machine).
class BancoDosTestesPdv : public ::testing::Environment {
public:
    void SetUp() override { testkit::databaseSettings(); }
};

[[maybe_unused]] const bool servicosDoTeste = [] {
    instalarServicosPdv();
    ::testing::AddGlobalTestEnvironment(new BancoDosTestesPdv);
    return true;
}();
} // namespace

} // namespace postest
