// The generation of a typed invoice driven as a person drives it: the CFOP, the recipient and one item
// typed, "Gerar NF-e", the confirmation answered, and the invoice found in the issued invoices and in
// the NF-e queue; a refused check keeps the window open with the work rows.

#include "core/DataModules.h"
#include "invoices/Servicos.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "invoices/screens/T_frmexportadorNFe.h"
#include "invoices/tests/NotaJanelaFixture.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace nota_gerar_janela_test {

using namespace testkit;

const QString kConfirmacao = QStringLiteral(
    "Antes de continuar com a geração da nota fiscal verifique \rse os dados estão preenchidos corretamente, e se a "
    "impressora\restá com o formulário adequado.\r\rTudo pronto para continuar ?");

class NotaFiscalGerarJanelaTest : public notas_teste::NotaJanelaTeste {
protected:
    void SetUp() override
    {
        NotaJanelaTeste::SetUp();
        clearTables({"vendas", "caixas", "contdocs", "serienf", "clientes", "nfoperacao", "configfinanc", "filiais",
                     "produtos", "senhas", "contnfsaida", "vendanf", "cbd001", "cbd001det", "nfe012"});
        emissorNFe();
        c.exec("insert into nfoperacao (codigo, descricao, tipo, geraicms) values "
               "('5.102', 'VENDA DE MERCADORIA', 'S', 'S')");
        c.exec("insert into clientes (codigo, nome, cpf, cnpj, endereco, numero, bairro, cep, cidade, estado, icms, "
               "cfopnfe) values (7, 'MERCADINHO BOM', '', '12345678000190', 'RUA A', '10', 'CENTRO', '50100000', "
               "'RECIFE', 'PE', 0, '5.102')");
        c.exec("insert into produtos (codigo, codigobarras, descricao, codigofilial, precovenda, custo, icms, "
               "tributacao, unidade, ncm, ncmespecie, tributacaopis, tributacaocofins, pis, cofins) values "
               "('1', '7891000000001', 'ARROZ', '00001', 10, 6, 17, '00', 'UN', '10063021', '00', '01', '01', "
               "1.65, 7.6)");
        carregarConfiguracao();
        clienteEscolhido();
        operacaoEscolhida(QStringLiteral("5.102"));
        notas::telasExternas().monitorNFe = [this](QWidget*) { ++monitorAberto; };
    }

    // The branch hands its NF-e to the free emitter: after the issue "Sim" exports the invoice, the
    // export screen listing every invoice and writing the first one's file into `home`.
    void exportarAoGerar(const QTemporaryDir& home, Responder& r)
    {
        paths::setHomeForTests(home.path());
        c.exec("update configfinanc set emissornfe='0'");
        _dm().ClientDataSetCf = c.select("select * from configfinanc where codigofilial='00001'");
        notas::telasExternas().exportarNFe = [](QWidget* dono) {
            T_frmexportadorNFe f(dono);
            f.showModal();
        };
        r.setDefaultAnswer(true);
        r.onDialog([](QDialog& d) {
            auto& f = dynamic_cast<T_frmexportadorNFe&>(d);
            mostrar(f);
            f.txtDTInicial->setDate(QDate(2000, 1, 1));
            f.txtDTFinal->setDate(QDate(2100, 1, 1));
            clicar(f, "Exibir");
            clicar(f, "Exportar NF-e");
            return int(QDialog::Rejected);
        });
    }

    int monitorAberto = 0;
};

TEST_F(NotaFiscalGerarJanelaTest, NotaDigitadaGeradaVaiParaORegistroEParaAFila)
{
    Responder r;
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    prepararNota(w, {{"1", "2"}});
    EXPECT_EQ(w.bruto->text(), "20.00");
    clicar(w, "Gerar NF-e");
    EXPECT_TRUE(r.texts().contains(kConfirmacao)) << r.texts().join("|").toStdString();
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(linhas("select notafiscal, serie, cliente, cfop, total, liquido from contnfsaida"),
              QStringList{"42 1 MERCADINHO BOM 5.102 20.0000 20.0000"});
    EXPECT_EQ(linhas("select codigo, produto, NotaFiscal, serieNF from vendanf"), QStringList{"1 ARROZ 42 1"});
    EXPECT_EQ(linhas("select CbdNtfNumero, CbdNtfSerie, CbdxNome_dest, CbdcMun_dest, CbdvNF from cbd001"),
              QStringList{"42 1 MERCADINHO BOM 2611606 20.0000"});
    // The queue waits for a preview (previsualizarnfe empty); the monitor opened.
    EXPECT_EQ(linhas("select CbdNtfNumero, CbdAcao, CbdProcStatus from nfe012"), QStringList{"42 E V"});
    EXPECT_EQ(monitorAberto, 1);
    EXPECT_EQ(linhas("select sequencial from serienf"), QStringList{"42"});
    EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{"0"});
}

TEST_F(NotaFiscalGerarJanelaTest, VerificacaoRecusadaDeixaAJanelaEOsItens)
{
    Responder r;
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    prepararNota(w, {{"1", "2"}});
    // The customer has no CEP now: the recipient check refuses.
    w.TxtCep->clear();
    clicar(w, "Gerar NF-e");
    EXPECT_EQ(r.lastText(), "CEP não pode ser vazio. Altere os dados do Cliente !");
    EXPECT_FALSE(r.texts().contains(kConfirmacao));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(linhas("select count(*) from contnfsaida"), QStringList{"0"});
    EXPECT_EQ(linhas("select count(*) from vendas where id='EST1'"), QStringList{"1"});
    clicar(w, "&Sair");
}

TEST_F(NotaFiscalGerarJanelaTest, ScrollLockGeraPeloProcedimentoDoBanco)
{
    Responder r;
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    prepararNota(w, {{"1", "2"}});
    tecla(Qt::Key_ScrollLock);
    EXPECT_EQ(r.lastText(), "NF-e será gerada por SP");
    EXPECT_TRUE(w.gerarNFeSP);
    clicar(w, "Gerar NF-e");
    EXPECT_EQ(w.result(), int(QDialog::Accepted)) << r.texts().join("|").toStdString();
    EXPECT_EQ(linhas("select notafiscal, serie, cliente, cfop, total from contnfsaida"),
              QStringList{"42 1 MERCADINHO BOM 5.102 20.0000"});
    EXPECT_EQ(linhas("select CbdNtfNumero, CbdxNome_dest, CbdcMun_dest from cbd001"),
              QStringList{"42 MERCADINHO BOM 2611606"});
    EXPECT_EQ(linhas("select CbdNtfNumero, CbdProcStatus from nfe012"), QStringList{"42 V"});
    EXPECT_EQ(monitorAberto, 1);
    EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{"0"});
}

// The first checks of the window itself: the right (a refused release ends the click), an observation
// without its identification, a complementary invoice without the referenced NF-e.
TEST_F(NotaFiscalGerarJanelaTest, DireitoObservacaoEComplementar)
{
    struct Caso {
        const char* nome;
        std::function<void(T_frmNotaFiscal&)> preparar;
        const char* mensagem; // empty: the release dialog was shown and refused
    };
    const Caso casos[] = {
        {"sem direito, liberação recusada", [this](T_frmNotaFiscal&) { c.exec("update senhas set emitirnfe='N'"); },
         ""},
        {"observação sem identificação", [](T_frmNotaFiscal& w) { w.memObs->setPlainText("ENTREGAR CEDO"); },
         "Escolha uma identificação da observação, na aba observações !"},
        {"complementar sem referência",
         [](T_frmNotaFiscal& w) {
             escolherAba(w.PageControl1, "Cabeçalho e destinatário");
             escolherComMouse(w.cbofinalidade, "2 - NF_e Complementar");
         },
         "É necessário informar os dados da nota fiscal a ser complemtentada/refernciada!"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        SetUp();
        Responder r;
        int dialogos = 0;
        r.onDialog([&](QDialog&) {
            ++dialogos;
            return int(QDialog::Rejected);
        });
        T_frmNotaFiscal w;
        mostrarNotaDigitada(w);
        prepararNota(w, {{"1", "2"}});
        k.preparar(w);
        r.clear();
        clicar(w, "Gerar NF-e");
        if (*k.mensagem) {
            EXPECT_EQ(r.lastText().toStdString(), k.mensagem);
        } else {
            EXPECT_EQ(dialogos, 1);
            EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join("|").toStdString();
        }
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(linhas("select count(*) from contnfsaida"), QStringList{"0"});
        TearDown();
    }
}

} // namespace nota_gerar_janela_test

namespace nota_gerar_janela_test {

// Exporting now with no export window at this workstation: the issue does not end in silence, it says
// the invoice waits in the emitter's queue.
TEST_F(NotaFiscalGerarJanelaTest, SemExportadorDizQueANotaEstaNaFila)
{
    c.exec("update configfinanc set emissornfe='0'");
    _dm().ClientDataSetCf = c.select("select * from configfinanc where codigofilial='00001'");
    Responder r;
    r.setDefaultAnswer(true); // the confirmation and "Exportar Nota Fiscal Eletrônica agora ?"
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    prepararNota(w, {{"1", "2"}});
    clicar(w, "Gerar NF-e");
    EXPECT_TRUE(r.texts().contains("Exportar Nota Fiscal Eletrônica agora ?")) << r.texts().join("|").toStdString();
    EXPECT_EQ(r.lastText(), "NF-e nr. 42 gravada na fila do emissor de NF-e: aguardando o envio.\r\rO emissor de "
                            "NF-e lê esta fila e transmite a nota; a situação do envio é acompanhada no monitor de "
                            "NF-e.");
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(linhas("select CbdNtfNumero, CbdAcao from nfe012"), QStringList{"42 E"});
}

} // namespace nota_gerar_janela_test

namespace nota_gerar_janela_test {

// The invoice just issued, exported at once to the free emitter: the export screen opens over the
// invoice, lists it and writes its TXT file from the queue rows the issue wrote. Answered "Não", the
// operator is told the invoice waits for its export.
TEST_F(NotaFiscalGerarJanelaTest, NotaGeradaExportadaParaOEmissorGratuito)
{
    QTemporaryDir home;
    Responder r;
    exportarAoGerar(home, r);
    {
        T_frmNotaFiscal w;
        mostrarNotaDigitada(w);
        prepararNota(w, {{"1", "2"}});
        clicar(w, "Gerar NF-e");
    }
    const QString arquivo = home.filePath("exportacao/nfe/NFe-000042.txt");
    EXPECT_TRUE(r.texts().contains("Deseja exportar o nota: 42 ?")) << r.texts().join("|").toStdString();
    const QStringList l = textfiles::readLines(arquivo);
    ASSERT_GT(l.size(), 10) << r.texts().join("|").toStdString();
    EXPECT_EQ(l.at(0), "NOTAFISCAL|1|");
    EXPECT_TRUE(l.at(2).startsWith("B|")) << l.at(2).toStdString();
    EXPECT_TRUE(l.at(2).contains("|55|1|42|2026-12-14|")) << l.at(2).toStdString();
    EXPECT_TRUE(l.contains("E02|12345678000190|")) << l.join("\n").toStdString();
    EXPECT_TRUE(l.contains("H|1||")) << l.join("\n").toStdString();
    EXPECT_EQ(l.filter(QRegularExpression("^I\\|1\\|7891000000001\\|ARROZ *\\|10063021\\|")).size(), 1)
        << l.join("\n").toStdString();
    EXPECT_EQ(l.filter(QRegularExpression("^W02\\|")).size(), 1);

    // "Não" to the export: the invoice waits for it.
    c.exec("update serienf set sequencial=42");
    r.clear();
    r.answer(true);  // the confirmation
    r.answer(false); // "Exportar Nota Fiscal Eletrônica agora ?"
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    prepararNota(w, {{"1", "2"}});
    clicar(w, "Gerar NF-e");
    EXPECT_EQ(r.lastText().toStdString(),
              "NF-e nr. 43 gravada na fila do emissor de NF-e: aguardando a exportação.\r\rExporte-a para o emissor "
              "gratuito em \"Exportar NF-e\" do menu NF-e Nota Fiscal Eletrônica.");
    paths::setHomeForTests(QString());
}

// A Simples Nacional branch (regime "1"): the invoice typed in the window, issued and exported, gives
// every item its CSOSN in the file, in the group the emitter takes (102 for a product taxed "00", 500
// for one whose tax was collected before, "60"); the window's "CRT:" follows the branch.
TEST_F(NotaFiscalGerarJanelaTest, NotaDoSimplesNacionalExportadaComOCsosnDeCadaItem)
{
    c.exec("update filiais set crt='1'");
    c.exec("insert into produtos (codigo, codigobarras, descricao, codigofilial, precovenda, custo, icms, "
           "tributacao, unidade, ncm, ncmespecie, tributacaopis, tributacaocofins, pis, cofins) values "
           "('2', '7891000000002', 'OLEO', '00001', 8, 5, 0, '60', 'UN', '15079011', '00', '01', '01', 0, 0)");
    QTemporaryDir home;
    Responder r;
    exportarAoGerar(home, r);
    {
        T_frmNotaFiscal w;
        mostrarNotaDigitada(w);
        EXPECT_EQ(w.cboCRT->currentText(), "1 - Simples Nacional");
        prepararNota(w, {{"1", "2"}, {"2", "3"}});
        clicar(w, "Gerar NF-e");
    }
    EXPECT_EQ(linhas("select CbdnItem, CbdCST from cbd001deticmsnormalst where CbdNtfNumero=42 order by CbdnItem"),
              (QStringList{"1 102", "2 500"}));
    const QStringList l = textfiles::readLines(home.filePath("exportacao/nfe/NFe-000042.txt"));
    ASSERT_GT(l.size(), 10) << r.texts().join("|").toStdString();
    EXPECT_EQ(l.filter(QRegularExpression("^C\\|.*\\|1\\|$")).size(), 1) << l.join("\n").toStdString(); // CRT 1
    EXPECT_EQ(l.filter(QRegularExpression("^N10d\\|0\\|102\\|$")).size(), 1) << l.join("\n").toStdString();
    EXPECT_EQ(l.filter(QRegularExpression("^N10g\\|0\\|500\\|0.00\\|0.00\\|$")).size(), 1)
        << l.join("\n").toStdString();
    // Each item's ICMS group holds its CSOSN: one record after each "N".
    EXPECT_EQ(l.filter(QRegularExpression("^N$")).size(), 2);
    EXPECT_EQ(l.filter(QRegularExpression("^N[0-9]")).size(), 2) << l.join("\n").toStdString();
    paths::setHomeForTests(QString());
}

} // namespace nota_gerar_janela_test

namespace nota_gerar_janela_test {

// A branch without NF-e: after the commit the paper invoice of the layout chosen in "cboModelo" is
// previewed, from the rows the issue read, and its seal stored in the branch's counter.
TEST_F(NotaFiscalGerarJanelaTest, FilialSemNFeImprimeANotaDePapelDepoisDoCommit)
{
    c.exec("update configfinanc set EmitirNF_e='N', fatultnumnf=40, ultimoselonf=10");
    _dm().ClientDataSetCf = c.select("select * from configfinanc where codigofilial='00001'");
    Responder r;
    QStringList paginas;
    r.onDialog([&](QDialog& d) {
        if (auto* p = dynamic_cast<report::PreviewWindow*>(&d))
            paginas = p->document().pages.empty() ? QStringList() : QStringList{d.windowTitle()};
        return 0;
    });
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    prepararNota(w, {{"1", "2"}});
    escolherAba(w.PageControl1, "Cabeçalho e destinatário");
    w.cboModelo->setFocus(); // the combo sits below the visible part of the scrolled page
    escolherComMouse(w.cboModelo, "1-");
    clicar(w, "Gerar NF-e");
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(linhas("select count(*) from nfe012"), QStringList{"0"});
    EXPECT_EQ(paginas, QStringList{"Emissão de Nota Fiscal S-1"});
    EXPECT_EQ(linhas("select fatultnumnf, ultimoselonf from configfinanc where codigofilial='00001'"),
              QStringList{"42 11"}); // the seal the issue took
    EXPECT_EQ(monitorAberto, 0);
}

} // namespace nota_gerar_janela_test

namespace nota_gerar_janela_test {

// A branch that issues NF-e, the operator choosing model 01 in the invoice's "Modelo:": a paper
// invoice, previewed in the layout of "Modelo papel:", numbered by the branch's form counter; nothing
// reaches the NF-e queue, the NF-e series keeps its number and no export or monitor is offered.
TEST_F(NotaFiscalGerarJanelaTest, Modelo01NumaFilialDeNFeImprimeANotaDePapel)
{
    c.exec("update configfinanc set fatultnumnf=70, emissornfe='0' where codigofilial='00001'");
    carregarConfiguracao();
    Responder r;
    QStringList paginas;
    r.onDialog([&](QDialog& d) {
        if (auto* p = dynamic_cast<report::PreviewWindow*>(&d))
            paginas = p->document().pages.empty() ? QStringList() : QStringList{d.windowTitle()};
        return 0;
    });
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    prepararNota(w, {{"1", "2"}});
    escolherAba(w.PageControl1, "Cabeçalho e destinatário");
    EXPECT_EQ(w.cboModeloNF->currentText(), "55 - NF_e Nota Fiscal Eletronica");
    w.cboModeloNF->setFocus();
    escolherComMouse(w.cboModeloNF, "01");
    w.cboModelo->setFocus(); // the combo sits below the visible part of the scrolled page
    escolherComMouse(w.cboModelo, "1-");
    clicar(w, "Gerar NF-e");
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(paginas, QStringList{"Emissão de Nota Fiscal S-1"});
    EXPECT_EQ(linhas("select count(*) from nfe012"), QStringList{"0"});
    EXPECT_EQ(linhas("select count(*) from cbd001"), QStringList{"0"});
    EXPECT_EQ(linhas("select sequencial from serienf"), QStringList{"41"});
    EXPECT_EQ(linhas("select notafiscal from contnfsaida"), QStringList{"71"});
    EXPECT_EQ(linhas("select fatultnumnf from configfinanc where codigofilial='00001'"), QStringList{"71"});
    for (const QString& t : r.texts())
        EXPECT_FALSE(t.contains("Exportar Nota Fiscal Eletrônica") || t.contains("NF-e nr.")) << qPrintable(t);
    EXPECT_EQ(monitorAberto, 0);
}

} // namespace nota_gerar_janela_test
