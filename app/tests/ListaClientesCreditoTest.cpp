// The customer list's entries into customer credit: "Gerador de &Débitos" on the tools tab opens the
// service debit generator while this workstation's till is open and the operator holds servicogerar;
// "Con&tratos" opens the contract printer for the current customer without a document.

#include "app/tests/JanelaPrincipalFixture.h"
#include "core/Globals.h"
#include "credit/screens/T_FrmLcDB.h"
#include "credit/screens/T_frmContrato.h"
#include "customers/screens/DadosClientes.h"
#include "customers/screens/T_FrmClientes.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "pos/Servicos.h"
#include "sales_documents/Servicos.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class ListaClientesCreditoTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::clearTables({"clientes"});
        testkit::db().exec("insert into clientes (codigo, nome, valorcontrato) values (7, 'ANTONIA', 80)");
        testkit::db().exec("update senhas set servicogerar = 'S' where operador = 'ANA'");
        glb_data = testkit::db().scalar("select current_date").toDate();
        clientes::dados().consultaDaLista.reset();
    }
};

TEST_F(ListaClientesCreditoTest, GeradorDeDebitosEContratos)
{
    {
        T_FrmClientes f;
        testkit::mostrar(f);
        testkit::escolherAba(f.MenuCli, "Ferramentas");
        EXPECT_TRUE(f.btgerador->isEnabled());
        testkit::Responder r;
        QString aberta;
        r.onDialog([&](QDialog& d) {
            aberta = QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        testkit::clicar(f.btgerador);
        EXPECT_EQ(aberta, QStringLiteral("T_frmgerador"));

        QString cliente;
        bool semDocumento = false;
        r.onDialog([&](QDialog& d) {
            auto& c = dynamic_cast<T_frmContrato&>(d);
            cliente = c.codcliente;
            semDocumento = !c.txtDoc->isEnabled() && c.txtDoc->text().isEmpty();
            return int(QDialog::Rejected);
        });
        testkit::clicar(f, QStringLiteral("Contratos"));
        EXPECT_EQ(cliente, QStringLiteral("7"));
        EXPECT_TRUE(semDocumento);
    }
    // The till closed, or no right to generate: the button stays disabled.
    glb_caixaAberto = 0;
    {
        T_FrmClientes f;
        testkit::mostrar(f);
        EXPECT_FALSE(f.btgerador->isEnabled());
    }
    glb_caixaAberto = 1;
    testkit::db().exec("update senhas set servicogerar = 'N' where operador = 'ANA'");
    T_FrmClientes f;
    testkit::mostrar(f);
    EXPECT_FALSE(f.btgerador->isEnabled());
}

// The checkout's "Imprimir contrato de venda ? " and the document list's "Contrato de venda" open the
// contract printer on the sale's document, locked.
TEST_F(ListaClientesCreditoTest, ContratoDaVendaPeloPdvEPelaListaDeDocumentos)
{
    testkit::Responder r;
    QStringList vistos;
    auto ver = [&](QDialog& d) {
        auto& c = dynamic_cast<T_frmContrato&>(d);
        vistos << c.txtDoc->text() + (c.txtDoc->isEnabled() ? QStringLiteral(" livre") : QStringLiteral(" travado"));
        return int(QDialog::Rejected);
    };
    r.onDialog(ver);
    r.onDialog(ver);
    pos::servicos().contrato(50);
    documentos::telasExternas().contrato(nullptr, 51);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("50 travado"), QStringLiteral("51 travado")}));
}

// F7 on the list posts a credit sale for the row's customer; after the success message the new
// document's papers are offered one by one, as the document list's reprint offers them, without asking
// for the reprint right.
TEST_F(ListaClientesCreditoTest, CrediarioPostadoOfereceOsImpressosDoDocumento)
{
    testkit::clearTables({"contdocs", "caixa", "caixas", "crmovclientes", "venda", "vendas", "dependentes"});
    testkit::db().exec("update senhas set climovextra = 'S', outimpcupom = 'N' where operador = 'ANA'");
    testkit::db().exec("update clientes set credito = 5000, ativo = 'S' where codigo = 7");
    T_FrmClientes f;
    testkit::mostrar(f);
    testkit::clicarEm(f.txtpesquisa);
    testkit::digitar(QStringLiteral("ANT"));
    testkit::Responder r;
    r.setDefaultAnswer(false);
    int documento = 0;
    r.onDialog([&](QDialog& d) {
        auto& w = dynamic_cast<T_FrmLcDB&>(d);
        testkit::mostrar(w);
        testkit::digitarEnter(QStringLiteral("300"));
        testkit::digitarEnter(QStringLiteral("3"));
        testkit::clicar(w.BitBtn3);
        testkit::clicar(w.BitBtn1);
        documento = w.documento;
        return w.result();
    });
    testkit::tecla(Qt::Key_F7);
    ASSERT_GT(documento, 0) << r.texts().join(u'|').toStdString();
    EXPECT_EQ(r.dialogCount(), 1); // no release asked for the papers
    const QStringList t = r.texts();
    const int sucesso = int(t.indexOf(QStringLiteral(" Lançamento efetuado com sucesso !\r\r\nDocumento:'%1'").arg(documento)));
    ASSERT_GE(sucesso, 0) << t.join(u'|').toStdString();
    ASSERT_GT(t.size(), sucesso + 1) << t.join(u'|').toStdString();
    EXPECT_EQ(t.at(sucesso + 1), QStringLiteral("Imprimir carnê ? "));
}

} // namespace
