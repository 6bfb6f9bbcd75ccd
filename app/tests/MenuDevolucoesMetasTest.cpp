// The main window's entries of the returns reports, the goals chart and the hidden sales by
// registration date open their windows; the goals chart is refused without its right.

#include "app/tests/JanelaPrincipalFixture.h"
#include "core/access/screens/MenuPrincipal.h"
#include "platform/testkit/Messages.h"

#include <QAction>
#include <gtest/gtest.h>

TEST_F(JanelaPrincipalTest, DevolucoesMetasEVendaPorCadastroAbremPeloMenu)
{
    testkit::db().exec("update senhas set relvendas = 'S', relmetasvendas = 'S' where operador = 'ANA'");
    {
        T_main m;
        m.iniciarAoMostrar = false;
        for (const auto& [acao, classe] :
             std::vector<std::pair<QString, QString>>{{"Action76", "T_frmRelProdDev"},
                                                      {"Action133", "T_frmRelatorioItensDevolucao"},
                                                      {"Action124", "T_frmGrafMetaVendedor"}}) {
            SCOPED_TRACE(acao.toStdString());
            EXPECT_EQ(telaAberta([&m, acao = acao] { EXPECT_TRUE(m.menu->executar(acao)); }), classe);
        }
        // The entry of "&G - Balanço de Produtos" is registered and hidden.
        const QList<QAction*> l = m.menu->acoes(QStringLiteral("frmRelVendaCadPrd"));
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(l.first()->text(), QStringLiteral("Relatório de Venda pela Data de Cadastro  do Produto"));
        EXPECT_FALSE(l.first()->isVisible());
        EXPECT_EQ(telaAberta([&m] { EXPECT_TRUE(m.menu->executar(QStringLiteral("frmRelVendaCadPrd"))); }),
                  QStringLiteral("T_frmRelVendaCadPrd"));
    }

    testkit::db().exec("update senhas set relmetasvendas = 'N' where operador = 'ANA'");
    T_main m;
    m.iniciarAoMostrar = false;
    testkit::Responder r;
    m.menu->executar(QStringLiteral("Action124"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Você não tem acesso a este módulo!")});
    EXPECT_EQ(r.dialogCount(), 0);
}
