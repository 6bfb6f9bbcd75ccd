// A booklet layout made in the designer prints as booklet layout '99': the fields typed there stand on
// every stub of the sale, one line below their designed line.
#include "printing/tests/PapeisFixture.h"

#include "core/DataModules.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "printing/screens/T_frmGeradorCarnet.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using papeistest::PapeisTest;

// Works through the real form with simulated clicks and keys, then prints from the stored layout,
// so an error in either the designer or the printing shows up in the page lines compared at the
// end.
TEST_F(PapeisTest, ABookletDesignedInTheDesignerPrintsAsLayout99)
{
    // The form is given no connection, so the shared one must point at the test database before it
    // is built.
    definirConexao(testkit::databaseSettings());
    {
        testkit::Responder r;
        T_frmGeradorCarnet f;
        testkit::mostrar(f);
        testkit::clicar(f.btIncluir);
        testkit::digitarEnter(QStringLiteral("carne da loja"));
        testkit::tecla(Qt::Key_Return);
        testkit::digitarEnter(QStringLiteral("60"));
        testkit::digitarEnter(QStringLiteral("8"));
        testkit::clicar(f.btOkRelatorio);
        testkit::clicar(f.btCancelarRelatorio);
        testkit::clicar(f.btConteudo);
        // The customer's name on line 2; the instalment and its value on line 3; "ENTRADA" on line 1.
        const auto campo = [](const char* linha, const char* coluna, const char* tabela, const char* nome,
                              const char* mascara) {
            // Enter moves the focus on to the next input, so the values must be typed in the
            // form's own order; the mask comes last and is left without Enter because the OK click
            // follows.
            testkit::digitarEnter(QString::fromLatin1(linha));
            testkit::digitarEnter(QString::fromLatin1(coluna));
            testkit::digitarEnter(QString::fromLatin1(tabela));
            testkit::digitarEnter(QString::fromLatin1(nome));
            testkit::digitar(QString::fromLatin1(mascara));
        };
        // Clicked once only: after each OK the form takes the next field straight away.
        testkit::clicar(f.btIncluirCampo);
        campo("2", "5", "CLIENTES", "NOME", "");
        testkit::clicar(f.btOkCampo);
        campo("3", "5", "CAIXA", "NRPARCELA", "");
        testkit::clicar(f.btOkCampo);
        campo("3", "20", "CAIXA", "VALOR", "###,##0.00");
        testkit::clicar(f.btOkCampo);
        testkit::digitarEnter(QStringLiteral("1"));
        testkit::digitar(QStringLiteral("5"));
        testkit::clicarEm(f.chkEntrada);
        testkit::tecla(Qt::Key_Space);
        testkit::clicar(f.btOkCampo);
        // As many messages as OK clicks: one for the layout and four for the fields.
        EXPECT_EQ(r.messages().size(), 5u);
    }
    Connection& c = testkit::db();
    // The highest id is the layout just stored.
    const QString id = c.scalar(QStringLiteral("select max(id) from geradormaster")).toString();
    cf(QStringLiteral("numerocarnegerador = '%1'").arg(id));
    ecf(QStringLiteral("modelocarne = '99'"));
    printing::ImprimirCarne(c, contexto());
    ASSERT_EQ(impressos.size(), 1u);
    const papeistest::Impresso& p = impressos[0];
    ASSERT_GE(p.doc.textPages.size(), 4u) << p.texto().toStdString();
    EXPECT_EQ(p.linha(1, 2), QStringLiteral("    ENTRADA"));
    EXPECT_EQ(p.linha(1, 3), QStringLiteral("    Maria da Silva"));
    // VALOR starts at column 20 and is right-aligned in the mask's ten characters, so "50.00"
    // fills columns 25 to 29; NRPARCELA stays blank on the entry stub.
    EXPECT_EQ(p.linha(1, 4), QStringLiteral("                        50.00"));
    // The "ENTRADA" field is left out of instalment stubs, so its line is empty.
    EXPECT_EQ(p.linha(2, 2), QString());
    EXPECT_EQ(p.linha(2, 4), QStringLiteral("    1/3                100.00"));
    EXPECT_EQ(p.linha(4, 4), QStringLiteral("    3/3                100.00"));
}

} // namespace
