// The invoice's header CFOP chosen in the CFOP register as the program wires them: leaving the register
// by "Sair" leaves the invoice as it was (it used to take the row the list stood on, an entry CFOP that
// turned a sale into an entry invoice); a double click on a row, or Enter, chooses that row.

#include "app/Telas.h"
#include "config/screens/T_frmOperacao.h"
#include "invoices/Servicos.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "invoices/tests/NotaJanelaFixture.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "stock/Servicos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using namespace testkit;

class NotaCfopEscolhaTest : public notas_teste::NotaJanelaTeste {
protected:
    void SetUp() override
    {
        NotaJanelaTeste::SetUp();
        clearTables({"vendas", "caixas", "serienf", "nfoperacao", "cfops", "configfinanc", "filiais"});
        configuracaoNotas();
        filialEmitente();
        c.exec("insert into cfops (cfop) values ('1.102'), ('5.102')");
        c.exec("insert into nfoperacao (codigo, descricao, tipo, geraicms) values "
               "('1.102', 'COMPRA PARA COMERCIALIZACAO', 'E', 'S'), ('5.102', 'VENDA DE MERCADORIA', 'S', 'S')");
        carregarConfiguracao();
        app::instalarServicosNotas();
    }
    void TearDown() override
    {
        estoque::servicos() = estoque::Servicos{};
        NotaJanelaTeste::TearDown();
    }
};

TEST_F(NotaCfopEscolhaTest, SairDoCadastroNaoMudaANotaEODuploCliqueEscolhe)
{
    Responder r;
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    ASSERT_EQ(w.cboTipo->currentText(), "1-Saida");

    // The register opens on its first row (1.102, an entry); "Sair" chooses nothing.
    r.onDialog([](QDialog& d) {
        auto& f = dynamic_cast<T_frmOperacao&>(d);
        mostrar(f);
        EXPECT_TRUE(f.lblEscolha->isVisible());
        clicar(f, "Sair");
        return d.result();
    });
    clicar(w, "CFOP");
    EXPECT_EQ(r.dialogCount(), 1);
    EXPECT_EQ(w.cboTipo->currentText(), "1-Saida");
    EXPECT_EQ(w.cbocfop->text(), "");

    // A double click on the sale's row chooses it.
    r.onDialog([](QDialog& d) {
        auto& f = dynamic_cast<T_frmOperacao&>(d);
        mostrar(f);
        duploClique(f.DBGrid1, 1);
        return d.result();
    });
    clicar(w, "CFOP");
    EXPECT_EQ(w.cbocfop->text(), "5.102 - VENDA DE MERCADORIA");
    EXPECT_EQ(w.cboTipo->currentText(), "1-Saida");

    // Enter on the entry's row chooses it, and only then the invoice becomes an entry.
    r.onDialog([](QDialog& d) {
        auto& f = dynamic_cast<T_frmOperacao&>(d);
        mostrar(f);
        clicarEm(f.DBGrid1);
        f.selecionarLinha(0);
        tecla(Qt::Key_Return);
        return d.result();
    });
    clicar(w, "CFOP");
    EXPECT_EQ(w.cbocfop->text(), "1.102 - COMPRA PARA COMERCIALIZACAO");
    EXPECT_EQ(w.cboTipo->currentText(), "0-Entrada");
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join("|").toStdString();
}

} // namespace
