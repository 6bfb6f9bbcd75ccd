// The invoice's header CFOP chosen in the CFOP register as the program wires them: leaving the register
// by "Sair" leaves the invoice as it was (it used to take the row the list stood on, an entry CFOP that
// turned a sale into an entry invoice); a double click on a row, or Enter, chooses that row.

#include "app/Telas.h"
#include "config/screens/T_frmOperacao.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "invoices/Servicos.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "stock/Servicos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace testkit;

class NotaCfopEscolhaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("EST1");
        clearTables({"vendas", "caixas", "serienf", "nfoperacao", "cfops", "configfinanc", "filiais"});
        c.exec("insert into configfinanc (codigofilial, EmitirNF_e, serieNF, cfopsaida, ultimoselonf, "
               "modeloDocFiscal) values ('00001', 'S', '001', '5.102', 10, '55')");
        c.exec("insert into filiais (codigofilial, descricao, crt, cnae, inscricao, inscricaomunicipal, estado) "
               "values ('00001', 'LOJA', '3', '4711302', '123', '456', 'PE')");
        c.exec("insert into cfops (cfop) values ('1.102'), ('5.102')");
        c.exec("insert into nfoperacao (codigo, descricao, tipo, geraicms) values "
               "('1.102', 'COMPRA PARA COMERCIALIZACAO', 'E', 'S'), ('5.102', 'VENDA DE MERCADORIA', 'S', 'S')");
        _dm().ClientDataSetCf = c.select("select * from configfinanc where codigofilial='00001'");
        app::instalarServicosNotas();
    }
    void TearDown() override
    {
        notas::telasExternas() = notas::TelasExternas{};
        estoque::servicos() = estoque::Servicos{};
    }
    Connection& c = testkit::db();
};

TEST_F(NotaCfopEscolhaTest, SairDoCadastroNaoMudaANotaEODuploCliqueEscolhe)
{
    Responder r;
    T_frmNotaFiscal w;
    w.avulsa = true;
    w.arquivovenda = "vendanf";
    mostrar(w);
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
        const QPoint p = f.DBGrid1->visualRect(f.DBGrid1->model()->index(1, 0)).center();
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        aguardar();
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
