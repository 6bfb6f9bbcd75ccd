// The main window's return and delivery entries open their windows, and the withdrawal's and the
// customer statement's "Ver &Itens" open the return in view mode.

#include "app/tests/JanelaPrincipalFixture.h"
#include "cash/screens/T_FrmSangria.h"
#include "core/access/screens/MenuPrincipal.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "platform/testkit/Messages.h"
#include "sales_documents/screens/T_frmdevolucao.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// Runs menu actions by name on a main window and compares the class of the dialog each one opens,
// then calls two installed hooks directly and inspects the return window they bring up. Handlers
// answer each dialog with Rejected, so nothing is confirmed. Both tests rely on the fixture having
// installed the screens beforehand.
TEST_F(JanelaPrincipalTest, EntradasDeDevolucaoEEntregaAbremSuasJanelas)
{
    T_main m;
    m.iniciarAoMostrar = false;
    for (const auto& [acao, classe] :
         std::vector<std::pair<QString, QString>>{{"devEmpresa", "T_frmdevolucao"},
                                                  {"popupT_frmdevolucao", "T_frmdevolucao"},
                                                  {"consultarDevCliente", "T_frmContDevolucao"},
                                                  {"ItensAEntregar", "T_frmaentregar"}}) {
        SCOPED_TRACE(acao.toStdString());
        testkit::Responder r;
        QString aberta;
        r.onDialog([&](QDialog& d) {
            aberta = QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(m.menu->executar(acao));
        EXPECT_EQ(aberta, classe);
    }
}

TEST_F(JanelaPrincipalTest, VerItensDaDevolucaoNaSangriaENoExtrato)
{
    testkit::clearTables({"contdevolucao", "devolucao"});
    testkit::db().exec("insert into contdevolucao (numero, ip) values (41, 'x')");
    testkit::db().exec(
        "insert into devolucao (numero, codigo, quantidade, preco, encerrado) values (41, 'A1', 1, 10, 'S')");
    // Iterates over the addresses of the hooks, not copies, so the last check can tell by pointer
    // which one is running.
    for (auto* abrir : {&T_FrmSangria::abrirDevolucao, &T_frmcrdextrato::abrirDevolucao}) {
        ASSERT_TRUE(*abrir);
        testkit::Responder r;
        QString numero;
        // Both flags start as true, so a window that never opens fails the finaliza check instead
        // of passing unnoticed.
        bool finaliza = true, item = true;
        r.onDialog([&](QDialog& d) {
            auto& v = dynamic_cast<T_frmdevolucao&>(d);
            numero = v.txtnumero->text();
            // False only when the finish button and the number box are both disabled.
            finaliza = v.btfinaliza->isEnabled() || v.txtnumero->isEnabled();
            item = v.txtitem->isEnabled();
            return int(QDialog::Rejected);
        });
        (*abrir)(nullptr, 41);
        EXPECT_EQ(numero, QStringLiteral("41"));
        EXPECT_FALSE(finaliza);
        // The item box differs by caller: enabled from the customer statement, disabled from the
        // withdrawal.
        EXPECT_EQ(item, abrir == &T_frmcrdextrato::abrirDevolucao);
    }
}
