// The product form's fiscal buttons open the configuration's registers installed by the program: the
// NCM picked in the NCM table becomes the product's NCM and species; the fiscal-class register opens
// on the classes.

#include "app/tests/JanelaPrincipalFixture.h"
#include "config/screens/T_frmClasseFiscal.h"
#include "config/screens/T_frmTabelaNcm.h"
#include "platform/testkit/TestDatabase.h"
#include "products/screens/T_FrmCadProdutos.h"

#include <QLineEdit>
#include <QPushButton>

namespace fiscaisproduto {

// Drives the product form's two fiscal buttons with real clicks against a test database and checks
// what comes back. The two dialog handlers are queued before the first click and used in order:
// the first searches and closes the NCM table, the second reads the class register's current row
// and closes it. The form's fields are compared only after each window has returned.
class FiscaisProdutoTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::clearTables({"tabelancm", "classefiscal"});
        // Two rows make the search matter: CAMIS occurs only in the first description, so a pick
        // that ignored it could return 22030000.
        testkit::db().exec("insert into tabelancm (CodigoNcm, DescricaoNcm) values ('61091000', 'CAMISETAS DE MALHA'), "
                           "('22030000', 'CERVEJAS DE MALTE')");
        testkit::db().exec("insert into classefiscal (codigo, descricao) values ('001', 'TRIBUTADA')");
    }
};

TEST_F(FiscaisProdutoTest, NcmPickedAndFiscalClassesOpenedFromTheProductForm)
{
    T_FrmCadProdutos cad;
    testkit::Responder r;
    QString classes;
    r.onDialog([](QDialog& d) {
        auto& ncm = dynamic_cast<T_frmTabelaNcm&>(d);
        ncm.txtBusca->setText(QStringLiteral("CAMIS"));
        ncm.btFechar->click();
        return int(QDialog::Accepted);
    });
    r.onDialog([&classes](QDialog& d) {
        auto& cf = dynamic_cast<T_frmClasseFiscal&>(d);
        classes = ClientDataSetCFiscal().field(QStringLiteral("descricao")).asString();
        cf.btFechar->click();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(cad.btChamaTabelaNCM->isEnabled());
    cad.btChamaTabelaNCM->click();
    EXPECT_EQ(cad.txtncm->text(), QStringLiteral("61091000"));
    // The species is the first two digits of the code: 61091000 gives 61.
    EXPECT_EQ(cad.txtncmEsp->text(), QStringLiteral("61"));
    cad.SpeedButton4->click();
    EXPECT_EQ(classes, QStringLiteral("TRIBUTADA"));
    EXPECT_EQ(r.dialogCount(), 2);
}

} // namespace fiscaisproduto
