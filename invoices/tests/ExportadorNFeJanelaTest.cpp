// The export screen driven by keys and clicks: switching to homologation and exporting a queued NF-e by
// keys alone, the question answered "Não", the export button following the list, one customer picked
// or none, the carriers, emptying the fixed folder, the download page and a branch-limited operator.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "customers/Servicos.h"
#include "invoices/screens/T_frmexportadorNFe.h"
#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/Navegador.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace exportador_nfe_janela_test {

using namespace testkit;

// Fixture giving each test the same starting point: a fixed clock, a temporary home folder, an
// operator with access to all branches and one invoice, number 121 of branch 00001. Rows inserted
// through c are the ones the screen lists. Tests add their own rows before building the window,
// then drive it with the testkit helpers and check messages, files and widgets.
class ExportadorNFeJanelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        // The invoice below carries this same date, so the list shows it without a test touching
        // the period. The date and time also appear in the exported XML names, as 20261215-1030.
        relogio::fixarAgora(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
        relogio::setEsperaInstantanea(true);
        // A fatal failure here ends SetUp and skips the test body, so no export runs without a
        // temporary home to write to.
        ASSERT_TRUE(home.isValid());
        paths::setHomeForTests(home.path());
        // Tests expect exact row and file counts, so rows left by earlier tests have to go before
        // the inserts.
        clearTables({"cbd001", "cbd001det", "cbd001duplicatas", "clientes", "transportadoras", "senhas", "filiais",
                     "produtos"});
        c.exec("insert into senhas (operador, filialacesso) values ('ANA', 'Todas')");
        // Two branches plus the "Todas" entry make the three items that the branch combo test
        // counts.
        c.exec("insert into filiais (codigofilial, descricao) values ('00001', 'MATRIZ'), ('00002', 'LOJA 2')");
        c.exec("insert into cbd001 (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbddEmi, CbdvNF, CbdvLiq, CbdxLgr, "
               "CbdCNPJ_dest) values (121, '1', '00001', '2026-12-15', 10, 10, 'RUA A', '11222333000181')");
        // The item is tied to its invoice by the same number, series and branch as the header row
        // above.
        c.exec("insert into cbd001det (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnItem, CbdcProd, CbdxProd, "
               "CbdvProd) values (121, '1', '00001', 1, '10', 'ARROZ', 10)");
    }
    // Undoes process-wide state, which would otherwise leak into later tests. The customer picker
    // matters most: the test that installs it captures its own local variables by reference, and
    // those are gone once its body ends.
    void TearDown() override
    {
        paths::setHomeForTests(QString());
        relogio::fixarAgora(QDateTime());
        clientes::servicos().escolherCliente = {};
    }
    // Builds the path only. The folder may not exist yet, so tests that put something in it
    // beforehand create it themselves.
    QString pasta() const { return home.filePath("exportacao/nfe"); }
    Connection& c = testkit::db();
    // QTemporaryDir deletes its folder when the fixture is destroyed, which happens after TearDown
    // has stopped pointing the application at it.
    QTemporaryDir home;
};

TEST_F(ExportadorNFeJanelaTest, LojaNovaExportaEmHomologacaoEPorTeclasPassaAProducao)
{
    // Records message texts and supplies the answers. A question with no queued answer is
    // accepted, as the customer test shows when its second pick goes through. Being declared
    // before the window, it also outlives it.
    Responder r;
    T_frmexportadorNFe w;
    mostrar(w);
    EXPECT_EQ(w.windowTitle(), "ZK - Rorudara");
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
    EXPECT_TRUE(w.btnExportar->isEnabled());
    // A shop that never chose production works in homologation, and says so.
    EXPECT_TRUE(w.lblAmbiente->isVisible());
    EXPECT_EQ(ini::read(home.filePath("tolvNFEcfg.ini"), "NFE", "AMBIENTE"), "HOMOLOGAÇÃO");
    // The invoice number is padded to six digits: 121 gives NFe-000121.txt.
    const QString arquivo = pasta() + "/NFe-000121.txt";
    // Used once per environment on the same file name, so the second run has to replace the first
    // file's content. An ASSERT inside the lambda leaves only the lambda, not the whole test.
    const auto exportar = [&] {
        // The limit of 15 turns a broken tab order into a failed assertion instead of an endless
        // loop.
        for (int i = 0; i < 15 && nomeFocado() != "btnExportar"; ++i)
            tecla(Qt::Key_Tab);
        ASSERT_EQ(nomeFocado().toStdString(), "btnExportar");
        // Texts from an earlier run are dropped so that the count of two below covers this export
        // alone: the question, then the result.
        r.clear();
        r.answer(true);
        tecla(Qt::Key_Space);
        ASSERT_EQ(r.texts().size(), 2) << r.texts().join("|").toStdString();
        EXPECT_EQ(r.texts().at(0), "Deseja exportar o nota: 121 ?");
        EXPECT_EQ(r.texts().at(1), "Nota fiscal exportada em:\n\r" + QDir::toNativeSeparators(arquivo));
    };
    exportar();
    QStringList linhas = textfiles::readLines(arquivo);
    // Guards the at(2) access, which needs at least three lines.
    ASSERT_GT(linhas.size(), 3);
    // Compare with the production line at the end of this test: there the 2 becomes 1 and the
    // TESTE prefix is gone, while the other fields stay the same.
    EXPECT_EQ(linhas.at(2).toStdString(), "B|||||55|1|121|2026-12-15|||||||2||3|TESTE 1.4.2|");

    // To the settings tab: Tab to the tab bar, then the arrow keys; production chosen and saved.
    for (int i = 0; i < 10 && nomeFocado() != "qt_tabwidget_tabbar"; ++i)
        tecla(Qt::Key_Tab);
    ASSERT_EQ(nomeFocado().toStdString(), "qt_tabwidget_tabbar");
    // The arrow keys change the current page while the tab bar has focus; four steps lead from the
    // NF-e page to the settings page.
    for (int i = 0; i < 4; ++i)
        tecla(Qt::Key_Right);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);
    EXPECT_TRUE(w.RadHomologacao->isChecked());
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado().toStdString(), "radProducao");
    // Tab only moved the focus to the radio button; Space is what checks it.
    tecla(Qt::Key_Space);
    EXPECT_TRUE(w.radProducao->isChecked());
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado().toStdString(), "txtLocalSalvar");
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado().toStdString(), "BitBtn5");
    tecla(Qt::Key_Space);
    EXPECT_EQ(ini::read(home.filePath("tolvNFEcfg.ini"), "NFE", "AMBIENTE"), "PRODUÇÃO");
    // Saving also updates the open window, so the next export uses production without reopening
    // the screen.
    EXPECT_EQ(w.ambiente, "1");

    // Back to the NF-e tab and its export button: the same invoice in production.
    tecla(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabNFe);
    EXPECT_FALSE(w.lblAmbiente->isVisible());
    exportar();
    linhas = textfiles::readLines(arquivo);
    ASSERT_GT(linhas.size(), 3);
    EXPECT_EQ(linhas.at(2).toStdString(), "B|||||55|1|121|2026-12-15|||||||1||3|1.4.2|");
}

TEST_F(ExportadorNFeJanelaTest, NaoNaoGravaEListaVaziaDesabilitaOBotao)
{
    Responder r;
    T_frmexportadorNFe w;
    mostrar(w);
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is being handled.
    r.answer(false);
    clicar(w.btnExportar);
    EXPECT_EQ(r.lastText().toStdString(), "Deseja exportar o nota: 121 ?");
    EXPECT_FALSE(QFile::exists(pasta() + "/NFe-000121.txt"));

    // A day without invoices: nothing to export.
    w.txtDTInicial->setDate(QDate(2026, 12, 1));
    w.txtDTFinal->setDate(QDate(2026, 12, 1));
    clicar(w, "Exibir");
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
    EXPECT_FALSE(w.btnExportar->isEnabled());

    // Emptying the fixed folder deletes its files, not its sub-folders.
    QDir().mkpath(pasta() + "/sub");
    // The refused export wrote nothing, so a file is planted by hand. The mkpath call also created
    // the parent folder this write needs.
    textfiles::writeAll(pasta() + "/NFe-000001.txt", "x");
    escolherAba(w.PageControl1, "Utilitários/Configuração");
    r.answer(true);
    clicar(w.BitBtn4);
    EXPECT_EQ(r.lastText().toStdString(), "Excluir todas as NF_e do diretório ?");
    // The listing covers files and folders alike, so one comparison proves both that the file is
    // gone and that "sub" remains.
    EXPECT_EQ(QDir(pasta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"sub"});

    // The download page goes to the desktop's browser.
    QUrl aberto;
    // The opener is swapped for a lambda that only records the address, so no browser starts. The
    // previous one is put back right after the click because the lambda refers to a local
    // variable.
    auto anterior = ui::abridorDeEnderecos();
    ui::abridorDeEnderecos() = [&](const QUrl& u) { aberto = u; };
    clicar(w.SpeedButton13);
    ui::abridorDeEnderecos() = anterior;
    EXPECT_EQ(aberto.scheme(), "https");
}

TEST_F(ExportadorNFeJanelaTest, UmClienteEscolhidoOuNenhumETransportadoras)
{
    c.exec("insert into clientes (codigo, nome, cpf, cidade, estado, codigofilial) values "
           "(7, 'ANA SOUZA', '12345678909', 'Campinas', 'SP', '00001'), (8, 'BETO', '98765432100', '', 'SP', '00001')");
    c.exec("insert into transportadoras (inc, codigofilial, razaosocial, cnpj) values (3, '00001', 'TRANSP', '1')");
    int pedidos = 0;
    // Stands in for the picker dialog: it counts its calls and returns customer 7 as chosen, with
    // the full row read from the table.
    clientes::servicos().escolherCliente = [&](QWidget*, const clientes::PreCarga&) {
        ++pedidos;
        clientes::ClienteEscolhido e;
        e.escolhido = true;
        e.cliente = c.select("select * from clientes where codigo=7");
        return e;
    };
    Responder r;
    T_frmexportadorNFe w;
    mostrar(w);
    escolherAba(w.PageControl1, "Clientes");
    // "One customer" without a pick: refused.
    r.answer(false);
    // Answering "Não" leaves the one-customer option in force with nobody picked, so the picker is
    // not called and the export below is refused.
    clicar(w.radClientesBuscar);
    EXPECT_EQ(r.lastText().toStdString(), "Procurar o cliente ?");
    EXPECT_EQ(pedidos, 0);
    clicar(w, "Iniciar exportação de cliente(s)");
    EXPECT_EQ(r.lastText().toStdString(), "Escolha o cliente a ser exportado.");
    // Passes both when the folder was not created and when it exists without files.
    EXPECT_FALSE(QDir(pasta()).exists() && !QDir(pasta()).entryList(QDir::Files).isEmpty());

    // Picked through the customer picker.
    clicar(w.radClientesTodos);
    // Returning to all customers first makes this a new request. No answer is queued, so the
    // question is accepted and the picker runs.
    clicar(w.radClientesBuscar);
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(w.lblCodigo->text(), "7");
    EXPECT_EQ(w.lblNome->text(), "ANA SOUZA");
    EXPECT_TRUE(w.lblAlterarCliente->isVisible());
    r.clear();
    clicar(w, "Iniciar exportação de cliente(s)");
    EXPECT_EQ(r.texts(), (QStringList{"Confirma exportação dos clientes ?", "Confirma a exportação do cliente\n\rANA SOUZA?",
                                      "O Cliente ANA SOUZA foi exportado com sucesso!"}));
    // The name joins the fixed date and time with the customer's CPF.
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files), QStringList{"CLIENTE-20261215-1030-12345678909.xml"});
    EXPECT_FALSE(w.pnlAguarde->isVisible());

    // Back to all: the labels are cleared and hidden.
    clicar(w.radClientesTodos);
    EXPECT_FALSE(w.lblCodigo->isVisible());
    EXPECT_TRUE(w.lblCodigo->text().isEmpty());
    r.clear();
    clicar(w, "Iniciar exportação de cliente(s)");
    EXPECT_EQ(r.lastText().toStdString(), "Cliente exportados com sucesso!");
    // The count includes the file already written for the single customer.
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files).size(), 2);

    escolherAba(w.PageControl1, "Transportadora");
    clicar(w, "Exportar transportadoras");
    EXPECT_EQ(r.lastText().toStdString(), "Transportadora(s) exportada(s) com sucesso!");
    // The name ends in the carrier's inc, 3, not in its cnpj.
    EXPECT_TRUE(QFile::exists(pasta() + "/TRANSPORTA-20261215-1030-3.xml"));
}

// A file that cannot be written is shown, never the success message.
TEST_F(ExportadorNFeJanelaTest, FalhaNaGravacaoEMostradaSemSucesso)
{
    c.exec("insert into transportadoras (inc, codigofilial, razaosocial, cnpj) values (3, '00001', 'TRANSP', '1')");
    QDir().mkpath(home.filePath("exportacao"));
    // A plain file now occupies the export folder's path, so the folder cannot be created and
    // nothing can be written inside it.
    textfiles::writeAll(pasta(), "um arquivo no lugar da pasta");
    Responder r;
    T_frmexportadorNFe w;
    mostrar(w);
    escolherAba(w.PageControl1, "Transportadora");
    clicar(w, "Exportar transportadoras");
    EXPECT_TRUE(r.lastText().startsWith("Não foi possível gravar o arquivo ")) << r.lastText().toStdString();
    EXPECT_FALSE(r.texts().contains("Transportadora(s) exportada(s) com sucesso!"));
    r.clear();
    escolherAba(w.PageControl1, "Nota Fiscal Eletrônica*");
    clicar(w.btnExportar);
    // The question is accepted by default and one more message follows. Its wording is left open;
    // it just must not be the success text.
    EXPECT_EQ(r.texts().size(), 2) << r.texts().join("|").toStdString();
    EXPECT_FALSE(r.lastText().startsWith("Nota fiscal exportada em:")) << r.lastText().toStdString();
}

TEST_F(ExportadorNFeJanelaTest, OperadorDeUmaFilialNaoDigitaOutra)
{
    // Access is changed before each window is built, which is why the second half of the test
    // opens a new one.
    c.exec("update senhas set filialacesso='00001' where operador='ANA'");
    Responder r;
    T_frmexportadorNFe w;
    mostrar(w);
    clicarEm(w.CboFilial);
    // A restricted operator gets only the branch itself, without the "Todas" entry.
    EXPECT_EQ(w.CboFilial->count(), 1);
    EXPECT_EQ(w.CboFilial->currentText().toStdString(), "00001 MATRIZ");
    // The earlier click gave the combo the focus, so this key reaches it and must leave the text
    // unchanged.
    digitar("2");
    EXPECT_EQ(w.CboFilial->currentText().toStdString(), "00001 MATRIZ");

    c.exec("update senhas set filialacesso='Todas' where operador='ANA'");
    T_frmexportadorNFe w2;
    mostrar(w2);
    clicarEm(w2.CboFilial);
    EXPECT_EQ(w2.CboFilial->count(), 3);
    EXPECT_EQ(w2.CboFilial->itemText(0), "Todas");
}

} // namespace exportador_nfe_janela_test
