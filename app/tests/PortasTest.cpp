// Buttons of one subsystem's window that open another subsystem's window, as the program wires them:
// each is clicked and the window it opens is named.

#include "app/tests/JanelaPrincipalFixture.h"
#include "banking/Servicos.h"
#include "banking/screens/T_frmChequeCons.h"
#include "customers/Servicos.h"
#include "sales_documents/screens/T_FrmDocs.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QPushButton>
#include <gtest/gtest.h>

class PortasTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::clearTables({"cheques", "vendas"});
        testkit::db().exec("update senhas set trocarsenha='N' where operador='ANA'");
    }
};

TEST_F(PortasTest, RegistroDeChequesAbreClientesItensESelecaoDaDevolucao)
{
    testkit::db().exec("insert into cheques (codigofilial, documento, codigocliente, cliente, cheque, banco, valor, "
                       "valorcheque, data, vencimento, depositado, repassado, semfundo) values ('00001', 44, 7, "
                       "'JOAO', '901', 'CAIXA', 10, 10, current_date, current_date, 'N', 'N', 'N')");
    testkit::Responder r;
    T_frmChequeCons w;
    testkit::mostrar(w);
    ASSERT_TRUE(w.btVerItens->isEnabled());
    EXPECT_EQ(telaAberta([&w] { testkit::clicar(w.btVerItens); }), QString("T_FrmDocItens"));
    w.btFiltrarClick();
    ASSERT_TRUE(w.SpeedButton1->isEnabled());
    EXPECT_EQ(telaAberta([&w] { testkit::clicar(w.SpeedButton1); }), QString("T_FrmClientes"));
    // The statement's return of a sale paid by cheque.
    EXPECT_EQ(telaAberta([] { banking::servicos().selecionarChequesDevolucao(nullptr, {"3", 44, {}}); }),
              QString("T_frmChequeCons"));
}

TEST_F(PortasTest, ReceitaDoCadastroDeClientesENotaDaListaDeDocumentos)
{
    ASSERT_TRUE(bool(clientes::telasReferencia().receita));
    EXPECT_EQ(telaAberta([] { clientes::telasReferencia().receita(nullptr); }), QString("T_frmPesquisaRFB"));
    // "NF-e Digitação de Ítens" of the document list: the invoice window.
    testkit::Responder r;
    T_FrmDocs docs;
    testkit::mostrar(docs);
    ASSERT_TRUE(docs.BitBtn1->isEnabled());
    EXPECT_EQ(telaAberta([&docs] { testkit::clicar(docs.BitBtn1); }), QString("T_frmNotaFiscal"));
}
