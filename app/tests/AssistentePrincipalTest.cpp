// The management assistant's tab of the main window's first show and the screens its detail buttons
// open as the program installs them: the audit viewer, the branch's cash report (the main window's
// report scope "F"), the seller goal chart, the monthly sales, the product register on the products at
// or below their minimum stock, the customer list on today's birthdays, the payables.
#include "analysis/screens/T_frmAnaliseGerencial.h"
#include "app/tests/JanelaPrincipalFixture.h"
#include "customers/screens/T_FrmClientes.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "products/screens/T_FrmProdutos.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class AssistentePrincipalTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::clearTables({"movimento", "caixa", "agenda", "assistentegerencial"});
        Connection& c = testkit::db();
        c.exec("update senhas set trocarsenha = 'N', usaragenda = 'N', analisegerencial = 'S', relauditoria = 'S',"
               " relcaixa = 'S', relmetasvendas = 'S', relvendas = 'S', outcontpag = 'S' where operador = 'ANA'");
        c.exec("update configfinanc set ativarassistentegerencial = 'S' where codigofilial = '00001'");
        _dm().ClientDataSetCf = c.select("select * from configfinanc where codigofilial = '00001'");
    }
    void TearDown() override
    {
        _dm().ClientDataSetCf = DataSet();
        JanelaPrincipalTest::TearDown();
    }
};

TEST_F(AssistentePrincipalTest, CadaDetalheAbreSuaTelaJaPreparada)
{
    testkit::Responder geral;
    T_main m;
    m.FormShow();
    ASSERT_EQ(m.PageControl1->tabText(m.PageControl1->currentIndex()), "Análise Gerencial");
    auto* a = qobject_cast<T_frmAnaliseGerencial*>(m.PageControl1->currentWidget());
    ASSERT_NE(a, nullptr);
    for (QPushButton* b : {a->SpeedButton1, a->SpeedButton2, a->SpeedButton3, a->SpeedButton4, a->SpeedButton5,
                           a->SpeedButton6, a->SpeedButton7, a->SpeedButton8, a->SpeedButton9, a->Spdetalhesaldo})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    m.Tiporel = "O";
    EXPECT_EQ(telaAberta([&] { a->SpeedButton6->click(); }), "T_FrmRelCaixa");
    EXPECT_EQ(m.Tiporel, "F");
    const std::vector<std::pair<QPushButton*, QString>> telas = {
        {a->SpeedButton7, "T_frmAuditoria"},     {a->SpeedButton5, "T_FrmRelCaixa"},
        {a->SpeedButton8, "T_frmGrafMetaVendedor"}, {a->Spdetalhesaldo, "T_frmVendasMensal"},
        {a->SpeedButton1, "T_frmContasaPagar"},  {a->SpeedButton2, "T_frmContasaPagar"},
    };
    for (const auto& [botao, tela] : telas)
        EXPECT_EQ(telaAberta([&] { botao->click(); }), tela) << botao->objectName().toStdString();

    // The register and the list come up already filtered.
    testkit::Responder r;
    bool estoqueMinimo = false;
    r.onDialog([&](QDialog& d) {
        estoqueMinimo = dynamic_cast<T_FrmProdutos&>(d).chkEstMin->isChecked();
        return int(QDialog::Rejected);
    });
    int aniversariantes = 0;
    for (int i = 0; i < 2; ++i)
        r.onDialog([&](QDialog& d) {
            aniversariantes += dynamic_cast<T_FrmClientes&>(d).tipos[1]->isChecked() ? 1 : 0;
            return int(QDialog::Rejected);
        });
    a->SpeedButton3->click();
    a->SpeedButton4->click();
    a->SpeedButton9->click();
    EXPECT_TRUE(estoqueMinimo);
    EXPECT_EQ(aniversariantes, 2);
    EXPECT_EQ(r.dialogCount(), 3);
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join('|').toStdString();
}

} // namespace
