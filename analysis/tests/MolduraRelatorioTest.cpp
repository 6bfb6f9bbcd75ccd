// The print road of the analysis reports: the workstation's ecf.usargerenciador chooses the print
// queue or the device.
#include "analysis/screens/MolduraRelatorio.h"
#include "analysis/tests/ReceberTestBase.h"

namespace {
class MolduraRelatorio : public receberteste::ReceberTest {};
} // namespace

TEST_F(MolduraRelatorio, GerenciadorDeImpressaoPeloEcf)
{
    struct Caso {
        QVariant valor;
        bool fila;
    };
    for (const Caso& k : {Caso{QStringLiteral("N"), false}, Caso{QStringLiteral("S"), true},
                          Caso{QStringLiteral(""), true}}) {
        testkit::db().exec(QStringLiteral("update ecf set usargerenciador = :u"), {{QStringLiteral("u"), k.valor}});
        _dm5().ClientDataSetECF = testkit::db().select(QStringLiteral("select * from ecf"));
        EXPECT_EQ(gerencial::opcoesImpressao().usePrintManager, k.fila) << k.valor.toString().toStdString();
    }
}
