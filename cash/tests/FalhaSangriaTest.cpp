// A withdrawal the server stops, for real: another workstation holding the expense rows past the wait,
// the withdrawal's session killed while it waits, a row the server refuses. The operator reads the
// window's text, then in Portuguese what happened and what to do, with the server's text after it;
// nothing is posted, and the withdrawal typed and confirmed again once the cause is gone is posted once.

#include "cash/screens/T_FrmSangria.h"
#include "cash/tests/SangriaJanelaFixture.h"
#include "platform/testkit/FalhasProvocadas.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace sangriajanela;

class FalhaSangriaTest : public SangriaJanelaTest {};

namespace {

// The withdrawal of 50.00 from the expense 00001/00001 typed field by field, Enter on the confirmation.
void digitarRetirada()
{
    testkit::digitarEnter(QStringLiteral("50"));
    testkit::digitarEnter(QStringLiteral("00001"));
    testkit::digitarEnter(QStringLiteral("00001"));
    testkit::digitarEnter(QStringLiteral("cofre"));
    testkit::tecla(Qt::Key_Return);
}

} // namespace

TEST_F(FalhaSangriaTest, ConflictLostConnectionAndRefusalReachTheOperatorInPortuguese)
{
    for (const testkit::FalhaProvocada& falha :
         testkit::falhasProvocadas(_dm3().ConnecDm3, QStringLiteral("movdespesas"), QStringLiteral("valor < 0"))) {
        SCOPED_TRACE(falha.nome);
        testkit::clearTables({"movdespesas", "caixa"});
        testkit::Responder r;
        QStringList naFalha, depois;
        qint64 postadasNaFalha = -1;
        r.onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_FrmSangria&>(d);
            testkit::mostrar(f);
            falha.provocar();
            digitarRetirada();
            falha.liberar();
            naFalha = r.texts();
            EXPECT_TRUE(f.btConfirma->isEnabled());
            postadasNaFalha = contarSangria(QStringLiteral("select count(*) from movdespesas"));
            r.clear();
            // Again, over the "0.00" the window's reset left in the amount: a click at its left edge and
            // Shift+End take the old amount, so the typing replaces it.
            testkit::clicarEm(f.txtValor);
            testkit::tecla(Qt::Key_End, Qt::ShiftModifier);
            digitarRetirada();
            depois = r.texts();
            // The window is free for the next withdrawal.
            EXPECT_TRUE(f.btConfirma->isEnabled());
            return f.result();
        });
        T_FrmSangria::abrir(nullptr, QStringLiteral("S"));
        ASSERT_EQ(naFalha.size(), 2) << naFalha.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(naFalha.front(), QStringLiteral("Confirma retirada ?"));
        EXPECT_TRUE(naFalha.back().startsWith(QStringLiteral("Não foi possível efetuar a sangria ou imprimir! ") +
                                              testkit::fraseDaFalha(falha.tipo) +
                                              QStringLiteral("\r\rMensagem do servidor (")))
            << naFalha.back().toStdString();
        EXPECT_EQ(postadasNaFalha, 0);
        EXPECT_EQ(depois.value(0), QStringLiteral("Confirma retirada ?"));
        EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select valor, historico from movdespesas")),
                  QStringList{QStringLiteral("50.00 cofre")});
    }
}
