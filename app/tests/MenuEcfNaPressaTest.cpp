// The fiscal printer's menu (F7) at the cash desk, with keys sent through the desktop's own input: the
// cashier's own quick keys into it (F7 then Alt+3) are taken, however fast, but a code the barcode
// reader sends while it is open chooses nothing in it and answers none of its questions; the code goes
// to the desk once the menu is closed, and is sold.

#include "fiscal/screens/T_FrmMenuECF.h"
#include "platform/testkit/Usuario.h"
#include "pos/Servicos.h"
#include "pos/screens/T_PDV.h"
#include "pos/tests/CaixaNaTela.h"

#include <QApplication>

namespace postest {

class MenuEcfNaPressa : public CaixaNaTela {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "auditoria", "restricoes"});
        app::instalarServicosPdv();
        // F7 at the desk opens the menu as the program does.
        pos::servicos().menuECF = [](QWidget* pai) {
            T_FrmMenuECF f(pai);
            f.showModal();
        };
    }
    void TearDown() override
    {
        CaixaNaTela::TearDown();
        app::instalarServicosPdv();
    }
};

// F7 and Alt+3 (a person's quick keys, taken by the menu), then a code read: the question of the
// coupon's cancelling waits for the cashier ("Não"); Esc closes the menu and the code is sold.
TEST_F(MenuEcfNaPressa, AReadCodeNeverCancelsTheCouponFromThePrintersMenu)
{
    comoOCaixa([](QDialog& d) -> std::optional<testkit::EntradaDaTela> {
        if (auto* box = qobject_cast<T_frmMensagens*>(&d))
            return comoUmaPessoa()
                .clicar(box->botao(mbNao))
                .tecla(Qt::Key_Escape)
                .tecla(Qt::Key_PageUp)
                .digitar(QStringLiteral("50\n"));
        return std::nullopt;
    });
    T_PDV caixa;
    testkit::mostrar(caixa);
    testkit::EntradaDaTela()
        .digitar(QStringLiteral("789\n"))
        .tecla(Qt::Key_F7)
        .tecla(Qt::ALT | Qt::Key_3)
        .digitar(QStringLiteral("790\n"))
        .enviar();
    ASSERT_TRUE(vendasGravadas(1)) << visto();
    EXPECT_EQ(abertas.join(QLatin1Char('|')).toStdString(),
              "T_PDV2|T_FrmMenuECF|Deseja realmente cancelar o cupom  ? |T_PDV3");
    EXPECT_EQ(itensGravados().join(QLatin1Char('|')).toStdString(), "1 789 1.000 10.50|1 790 1.000 4.50");
    EXPECT_FALSE(fita().contains(QStringLiteral("CANCELAMENTO"), Qt::CaseInsensitive)) << fita().toStdString();
}

// F7 at the idle desk, then a code read: no command of the menu is chosen or opened by its digits or its
// Enter; the cashier's Esc closes the menu and the code opens the sale.
TEST_F(MenuEcfNaPressa, AReadCodeChoosesNothingInThePrintersMenu)
{
    comoOCaixa([](QDialog& d) -> std::optional<testkit::EntradaDaTela> {
        if (qobject_cast<T_FrmMenuECF*>(&d))
            return comoUmaPessoa().tecla(Qt::Key_Escape).tecla(Qt::Key_PageUp).digitar(QStringLiteral("60\n"));
        return std::nullopt;
    });
    T_PDV caixa;
    testkit::mostrar(caixa);
    testkit::EntradaDaTela().tecla(Qt::Key_F7).digitar(QStringLiteral("5*789\n")).enviar();
    ASSERT_TRUE(vendasGravadas(1)) << visto();
    EXPECT_EQ(abertas.join(QLatin1Char('|')).toStdString(), "T_FrmMenuECF|T_PDV2|T_PDV3");
    EXPECT_EQ(itensGravados().join(QLatin1Char('|')).toStdString(), "1 789 5.000 52.50");
    EXPECT_TRUE(QApplication::activePopupWidget() == nullptr);
}

} // namespace postest
