// The document list driven as a person does: a document found by its number is reversed with its
// remark (stock back, the negative cash lines, the row drawn red); the coupon is reprinted into the
// preview and the work rows go again; the seller is changed from the tools tab; an old document's items
// open with F10 and print; a typed quote finds nothing.

#include "app/Telas.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "devices/ThermalPrinter.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/FalhasProvocadas.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "sales_documents/Servicos.h"
#include "sales_documents/screens/T_FrmDocItensAntigos.h"
#include "sales_documents/screens/T_FrmDocs.h"
#include "sales_documents/tests/DocumentosTeste.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace docs_janela_test {

using namespace testkit;
using documentos_teste::DocumentosBase;
using documentos_teste::kIp;

// Drives T_FrmDocs by keyboard and mouse against the test database, then reads the outcome back
// three ways: from the window's widgets, from the messages the Responder collected and from SQL
// through linhas. SetUp gives the operator, the workstation and the branch that the tests take for
// granted.
class DocsJanelaTest : public DocumentosBase {
protected:
    void SetUp() override
    {
        DocumentosBase::SetUp();
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = kIp;
        glb_caixaAberto = 1;
        glb_PAF = false;
        glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
        // Emptied first, so the rows inserted below are the only operator, printer and branch in
        // these tables.
        testkit::clearTables({"senhas", "ecf", "filiais"});
        c.exec(QStringLiteral("insert into senhas (operador, senha, pesquisadocs, relvendas, venexcluir, outimpcupom, "
                              "venmudarvendedor, gerente) values ('ANA', '', 'S', 'S', 'S', 'S', 'S', 'S')"));
        c.exec(QStringLiteral("insert into ecf (id, modelocupom) values (:ip, '02')"), {{"ip", kIp}});
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values ('00001', 'MATRIZ', "
                              "'LOJA MODELO')"));
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
        // The data set holds the row as it was when selected, so this follows the insert, and a
        // test that updates ecf has to select it again.
        _dm5().ClientDataSetECF = c.select(QStringLiteral("select * from ecf where id=:ip"), {{"ip", kIp}});
        app::instalarServicosPdv();
        app::instalarServicosFiscal();
    }
    static QColor cor(T_FrmDocs& w, int linha)
    {
        // The colour is asked of the model, not of the painted grid, so the check does not depend
        // on drawing. A cell with no colour gives an invalid QColor, which matches none of the
        // expected ones.
        return w.DBGrid1->model()->index(linha, 2).data(Qt::ForegroundRole).value<QColor>();
    }
    // Flattens a report to text, from its plain pages and its drawn ones. Each drawn text
    // operation becomes a line of its own, so a searched phrase is found only if it was drawn in
    // one piece.
    static QString textoDa(const report::Document& d)
    {
        QString t;
        for (const QStringList& p : d.textPages)
            t += p.join(QLatin1Char('\n'));
        for (const report::Page& p : d.pages)
            for (const report::Op& op : p.ops)
                if (const auto* txt = std::get_if<report::TextOp>(&op))
                    t += txt->text + QLatin1Char('\n');
        return t;
    }
};

TEST_F(DocsJanelaTest, BuscaPeloNumeroEEstorna)
{
    // Taken before the sale, not after it, so the equality checked after the reversal means that
    // the sale's effects were undone.
    const QStringList antes = estado();
    const int doc = venderMisto();
    Responder r;
    T_FrmDocs w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDoc"));
    digitar(QString::number(doc));
    clicar(w, QStringLiteral("Filtrar"));
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("100.00"));
    EXPECT_EQ(w.lblContador->text(), QStringLiteral("Registros : 1"));
    EXPECT_EQ(cor(w, 0), QColor(Qt::blue)); // outside the bordero

    clicar(w, QStringLiteral("Excluir Documento"));
    EXPECT_TRUE(w.pnlObs->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("memObs"));
    // The remark is typed without choosing the field, which is why the focus is checked first.
    digitar(QStringLiteral("cliente desistiu"));
    clicar(w, QStringLiteral("Confirmar"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("DOC %1 de: ANA, total R$ 100.00, excluir o documento e todos os "
                                                     "lançamentos ? ")
                                          .arg(doc),
                                      QStringLiteral("Estorno de cupom realizado com sucesso !")}));
    EXPECT_EQ(estado(), antes);
    // The operator's documents of today: the sale and its reversal, both red.
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(cor(w, 0), QColor(Qt::red));
    EXPECT_EQ(cor(w, 1), QColor(Qt::red));
    EXPECT_EQ(linhas("select observacao from contdocs where documento=%1", doc), QStringList{"cliente desistiu"});
    // The count covers the whole of caixa with no filter by document, so it holds only while the
    // table has just this test's cash lines.
    EXPECT_EQ(linhas("select count(*) from caixa where valor<0"), QStringList{"5"});

    // Again on the reversed document: refused, nothing written.
    r.clear();
    w.DBGrid1->setFocus();
    tecla(Qt::Key_Home, Qt::ControlModifier);
    clicar(w, QStringLiteral("Excluir Documento"));
    clicar(w, QStringLiteral("Confirmar"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Documento já foi estornado e não existem processos pendentes !")});
    EXPECT_EQ(estado(), antes);
}

// A reversal the server stops (another workstation holding the cash lines past the wait, the session
// killed while it waits, a line the server refuses) is told in Portuguese with the server's text after
// it; nothing is reversed, and the reversal confirmed again is done once.
TEST_F(DocsJanelaTest, EstornoParadoPeloServidorDitoEmPortugues)
{
    // Each pass makes its own sale and meets one fault. The condition valor >= 0 is one that the
    // reversal's cash lines, being negative, do not meet.
    for (const testkit::FalhaProvocada& falha :
         testkit::falhasProvocadas(_dm3().ConnecDm3, QStringLiteral("caixa"), QStringLiteral("valor >= 0"))) {
        SCOPED_TRACE(falha.nome);
        const int doc = venderMisto();
        Responder r;
        T_FrmDocs w;
        mostrar(w);
        digitar(QString::number(doc));
        clicar(w, QStringLiteral("Filtrar"));
        ASSERT_EQ(w.DBGrid1->model()->rowCount(), 1);
        clicar(w, QStringLiteral("Excluir Documento"));
        digitar(QStringLiteral("cliente desistiu"));
        // The fault starts only now, after the sale and the filter, so the reversal alone meets
        // it. It is released right after the click, so that the checks and the second attempt are
        // not held up by it.
        falha.provocar();
        clicar(w, QStringLiteral("Confirmar"));
        falha.liberar();
        ASSERT_EQ(r.texts().size(), 2) << r.texts().join(QLatin1Char('|')).toStdString();
        // Only the start is compared, up to the opening bracket, because what follows it is the
        // server's own text.
        EXPECT_TRUE(r.lastText().startsWith(
            QStringLiteral("Ocorreu um erro. Anote a mensagem abaixo e informe ao suporte:\r\r'") +
            testkit::fraseDaFalha(falha.tipo) + QStringLiteral("\r\rMensagem do servidor (")))
            << r.lastText().toStdString();
        EXPECT_EQ(linhas("select count(*) from caixa where valor<0"), QStringList{"0"});
        // The remark is checked as well as the cash lines: its absence shows that the stopped
        // attempt did not leave its text on the document.
        EXPECT_EQ(linhas("select count(*) from contdocs where documento=%1 and observacao='cliente desistiu'", doc),
                  QStringList{"0"});

        r.clear();
        w.DBGrid1->setFocus();
        tecla(Qt::Key_Home, Qt::ControlModifier);
        clicar(w, QStringLiteral("Excluir Documento"));
        clicar(w, QStringLiteral("Confirmar"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Estorno de cupom realizado com sucesso !"));
        // Five lines are what one reversal of this sale writes; a second one, or remains of the
        // stopped attempt, would raise the count.
        EXPECT_EQ(linhas("select count(*) from caixa where valor<0"), QStringList{"5"});
        // The counts above are not limited to a document, so these lines must go before the next
        // pass expects zero.
        testkit::clearTables({"caixa"});
    }
}

// The row under the cursor is the program's current document: it follows the cursor keys
// (the boleto issue reads its date).
TEST_F(DocsJanelaTest, LinhaDoCursorEODocumentoAtual)
{
    // This is state shared by the program: it is emptied so that a document left by an earlier
    // test cannot satisfy the checks, and emptied again at the end.
    _dm3().ClientDataSetDoc = DataSet();
    const int primeiro = venderMisto();
    const int segundo = venderMisto();
    Responder r;
    T_FrmDocs w;
    mostrar(w);
    clicar(w, QStringLiteral("Filtrar"));
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 2);
    // Gives -1 for an empty data set, so a window that sets no current document fails the
    // comparison instead of having row 0 read from nothing.
    const auto atual = [] {
        const DataSet& d = _dm3().ClientDataSetDoc;
        return d.isEmpty() ? -1 : int(d.field(0, QStringLiteral("documento")).asInteger());
    };
    EXPECT_TRUE(atual() == primeiro || atual() == segundo); // the row the list stands on
    w.DBGrid1->setFocus();
    tecla(Qt::Key_Home, Qt::ControlModifier);
    const int noTopo = atual();
    EXPECT_EQ(_dm3().ClientDataSetDoc.field(0, QStringLiteral("data")).asDate(), glb_data);
    tecla(Qt::Key_Down);
    const int abaixo = atual();
    // Compared as sets because the order of the two sales in the list is not what is tested. Both
    // numbers must appear, so the cursor key did change the current document.
    EXPECT_EQ(QSet<int>({noTopo, abaixo}), QSet<int>({primeiro, segundo}));
    tecla(Qt::Key_Up);
    EXPECT_EQ(atual(), noTopo);
    _dm3().ClientDataSetDoc = DataSet();
}

TEST_F(DocsJanelaTest, TextoComAspasNaoAchaNada)
{
    // The sale is there to be found: if the typed text became part of the condition, '1'='1' would
    // be true for each row and the list would show it. An empty list means the text was only
    // compared as a value.
    venderMisto();
    Responder r;
    T_FrmDocs w;
    mostrar(w);
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCupomFiscal"));
    digitar(QStringLiteral("1' or '1'='1"));
    clicar(w, QStringLiteral("Filtrar"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Nenhum documento encontrato !")});
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
}

// "Todos..." of the reprint: the coupon question, the receipt in the preview with the sale's items,
// and no work row left behind; another workstation's rows stay.
TEST_F(DocsJanelaTest, ReimprimeCupomNaPrevia)
{
    const int doc = venderMisto();
    // This row has the same document but another workstation's id, so a clean-up by document
    // number would remove it too; the check at the end expects it alone to remain.
    c.exec(QStringLiteral("insert into vendas (id, nrcontrole, codigo, documento, quantidade) values ('10.0.0.9', 1, "
                          "'B2', :d, 1)"),
           {{"d", doc}});
    Responder r;
    QString previa;
    r.onDialog([&](QDialog& d) {
        previa = textoDa(dynamic_cast<report::PreviewWindow&>(d).document());
        return int(QDialog::Accepted);
    });
    T_FrmDocs w;
    mostrar(w);
    digitar(QString::number(doc));
    clicar(w, QStringLiteral("Filtrar"));
    // Sets which entries are enabled, so it is called before trigger(), which does nothing on a
    // disabled action.
    w.MenuImpPopup();
    EXPECT_TRUE(w.odos1->isEnabled());
    EXPECT_FALSE(w.Recibo1->isEnabled());
    EXPECT_TRUE(w.Carn1->isEnabled()); // the papers of a sale are installed with the payment screen
    w.odos1->trigger();
    // The sale had store credit: its papers are offered after the coupon (this workstation has no layouts).
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Reimprimir Cupom ?"), QStringLiteral("Imprimir carnê ? "),
                                      QStringLiteral("Imprimir nota promissória ?")}));
    EXPECT_TRUE(previa.contains(QStringLiteral("PRODUTO A1"))) << previa.toStdString();
    EXPECT_TRUE(previa.contains(QStringLiteral("PRODUTO B2")));
    EXPECT_EQ(linhas("select id from vendas"), QStringList{"10.0.0.9"});
    EXPECT_EQ(linhas("select count(*) from caixas"), QStringList{"0"});
}

// "Cupom" of the reprint in the workstation's other layouts: the letter variant, the half sheet and the
// laser page in the preview, the thermal receipt on the printer's tape.
TEST_F(DocsJanelaTest, ReimprimeCupomNosModelosDaEstacao)
{
    const int doc = venderMisto();
    for (const char* modelo : {"06", "08", "10", "11"}) {
        c.exec(QStringLiteral("update ecf set modelocupom=:m where id=:ip"), {{"m", modelo}, {"ip", kIp}});
        _dm5().ClientDataSetECF = c.select(QStringLiteral("select * from ecf where id=:ip"), {{"ip", kIp}});
        // The tape and the drawer count are kept outside the window, so they are cleared in each
        // pass; the single drawer opening expected for "10" is then that pass's own.
        devices::termica::limpar();
        Responder r;
        QString titulo, previa;
        r.onDialog([&](QDialog& d) {
            titulo = d.windowTitle();
            previa = textoDa(dynamic_cast<report::PreviewWindow&>(d).document());
            return int(QDialog::Accepted);
        });
        T_FrmDocs w;
        mostrar(w);
        digitar(QString::number(doc));
        clicar(w, QStringLiteral("Filtrar"));
        w.MenuImpPopup();
        w.Cupom1->trigger();
        EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Reimprimir Cupom ?")}) << modelo;
        const QString m = QString::fromLatin1(modelo);
        // Layout "10" goes to the thermal tape, so it is checked there, with the drawer. The
        // others go to the preview, where "11" has its own title and "08" and "11" each have their
        // own page mark.
        if (m == QLatin1String("10")) {
            EXPECT_TRUE(devices::termica::textoFita().contains(QStringLiteral("PRODUTO A1")));
            EXPECT_EQ(devices::termica::aberturasGaveta(), 1);
        } else {
            EXPECT_EQ(titulo, m == QLatin1String("11") ? QStringLiteral("Cupom de venda")
                                                       : QStringLiteral("Prévia de impressão"))
                << modelo;
            EXPECT_TRUE(previa.contains(QStringLiteral("PRODUTO A1"))) << modelo << previa.toStdString();
            if (m == QLatin1String("08")) {
                EXPECT_TRUE(previa.contains(QStringLiteral("Página: 001")));
            }
            if (m == QLatin1String("11")) {
                EXPECT_TRUE(previa.contains(QStringLiteral("Página 1 de 1")));
            }
        }
        // The work rows must be gone whichever way the coupon was printed, the thermal tape
        // included.
        EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{"0"}) << modelo;
    }
}

TEST_F(DocsJanelaTest, TrocaVendedorPelaAbaDeFerramentas)
{
    const int doc = venderMisto();
    Responder r;
    T_FrmDocs w;
    mostrar(w);
    digitar(QString::number(doc));
    clicar(w, QStringLiteral("Filtrar"));
    // The box title shows the seller of the filtered document. It is read again after the change,
    // with no new filter, to see that the window follows the database.
    EXPECT_EQ(w.GroupBox4->title(), QStringLiteral("Mudar vendedor: 001"));
    escolherAba(w.PageControl1, QStringLiteral("Feramentas e Opções"));
    clicarEm(w.Cbovendedor2);
    escolherComMouse(w.Cbovendedor2, QStringLiteral("002"));
    clicar(w.bittrocar);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Trocar o vendedor do cupom ? ")});
    EXPECT_EQ(linhas("select vendedor from contdocs where documento=%1", doc), QStringList{"002"});
    // distinct gives one line for each different seller, so a single "002" means that no cash line
    // of the document kept 001.
    EXPECT_EQ(linhas("select distinct vendedor from caixa where documento=%1", doc), QStringList{"002"});
    EXPECT_EQ(w.GroupBox4->title(), QStringLiteral("Mudar vendedor: 002"));
    EXPECT_EQ(linhas("select usuario, local from auditoria"), QStringList{"ANA Vendedor ant:001"});
}

// A document seven months old: F10 opens its archived items (the cancelled one left out) and prints them.
TEST_F(DocsJanelaTest, ItensDeDocumentoAntigo)
{
    c.exec(
        QStringLiteral("insert into contdocs (documento, codigofilial, data, dpfinanceiro, totalbruto, desconto, "
                       "total, vendedor, classe, codigocliente, nome, operador, concluido, bordero) values (900, "
                       "'00001', current_date - interval 7 month, 'Venda', 30, 0, 30, '001', 'A', 7, 'MARIA', 'ANA', "
                       "'S', 'S')"));
    // Item A1 is 3 x 10 = 30, the document's total. B2 is cancelled, so its 5 must count neither
    // in that total nor in the item count of 1.
    c.exec(
        QStringLiteral("insert into vendaarquivo (documento, nrcontrole, codigo, produto, quantidade, preco, total, "
                       "cancelado) values (900, 1, 'A1', 'PRODUTO A1', 3, 10, 30, 'N'), (900, 2, 'B2', 'PRODUTO B2', "
                       "1, 5, 5, 'S')"));
    Responder r;
    int linhasGrade = -1;
    QString resumo, listagem;
    // Two dialogs open, and the handlers are given in that order: the items window, then the
    // preview, which the click on "Imprimir" opens while the first handler is still running. What
    // the checks need is copied to local variables while each dialog is at hand.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmDocItensAntigos&>(d);
        mostrar(f);
        linhasGrade = f.GridItens->rowCount();
        resumo = f.Label1->text() + QLatin1Char('|') + f.Label4->text() + QLatin1Char('|') + f.Label8->text();
        clicar(f, QStringLiteral("Imprimir"));
        f.hide();
        return int(QDialog::Rejected);
    });
    r.onDialog([&](QDialog& d) {
        listagem = textoDa(dynamic_cast<report::PreviewWindow&>(d).document());
        return int(QDialog::Accepted);
    });
    T_FrmDocs w;
    mostrar(w);
    digitar(QStringLiteral("900"));
    clicar(w, QStringLiteral("Filtrar"));
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 1);
    // Black, not the blue of the first test: this document was inserted with bordero 'S'.
    EXPECT_EQ(cor(w, 0), QColor(Qt::black));
    tecla(Qt::Key_F10);
    // linhasGrade starts at -1, so a 1 also proves that the items window opened.
    EXPECT_EQ(linhasGrade, 1);
    EXPECT_EQ(resumo, QStringLiteral("Quantidade de Itens: 1|Total do Documento : 30.00|Cliente  : 7 MARIA"));
    EXPECT_TRUE(listagem.contains(QStringLiteral("PRODUTO A1"))) << listagem.toStdString();
    EXPECT_FALSE(listagem.contains(QStringLiteral("PRODUTO B2")));
    EXPECT_TRUE(listagem.contains(QStringLiteral("Página: 001")));
    EXPECT_TRUE(r.texts().isEmpty());
}

// "NF-e do Documento" refuses, in order, a document of another branch, a reversed one and one that was
// not a sale; a document already invoiced is re-issued only when confirmed; a sale of today opens the
// invoice over "venda", an older one over "vendaarquivo". "NF-e Digitação de Ítens" opens a typed one.
TEST_F(DocsJanelaTest, NotaFiscalDoDocumentoEDigitada)
{
    std::vector<documentos::AberturaNota> abertas;
    documentos::telasExternas().notaFiscal = [&](QWidget*, const documentos::AberturaNota& a) {
        abertas.push_back(a);
    };
    // The service is shared by the whole program and its lambda refers to the local abertas. A
    // destructor removes it, so it goes even when an ASSERT leaves the test early; being declared
    // after abertas, it runs while the vector still exists.
    struct Limpar {
        ~Limpar() { documentos::telasExternas().notaFiscal = nullptr; }
    } limpar;
    // ajuste is the SQL assignment that turns a plain sale into the case, and resposta is the
    // answer given to a question. The document with invoice 55 comes twice, differing only in the
    // answer: no opens nothing, yes opens the invoice over "venda".
    struct Caso {
        const char* ajuste;
        bool resposta;
        QString mensagem;
        const char* arquivo; // nullptr: no invoice opened
    };
    const Caso casos[] = {
        {"codigofilial='00002'", true,
         QStringLiteral("Este documento não foi emitido nesta filial\rele foi emitido na filial 00002."), nullptr},
        {"estornado='S'", true, QStringLiteral("Este documento foi cancelado !"), nullptr},
        {"dpfinanceiro='Recebimento'", true, QStringLiteral("Este documento não foi uma venda\rfoi um Recebimento."),
         nullptr},
        {"nrnotafiscal='55'", false,
         QStringLiteral("Já foi emitida uma nota fiscal para este documento!!\rN.F. :55 Deseja emitir novamente ?"),
         nullptr},
        {"nrnotafiscal='55'", true,
         QStringLiteral("Já foi emitida uma nota fiscal para este documento!!\rN.F. :55 Deseja emitir novamente ?"),
         "venda"},
        {"data=current_date - interval 2 day", true, QString(), "vendaarquivo"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ajuste);
        // Document 901 is made again in each pass, so one case's change does not carry into the
        // next.
        c.exec(QStringLiteral("delete from contdocs where documento=901"));
        c.exec(QStringLiteral("insert into contdocs (documento, codigofilial, data, dpfinanceiro, totalbruto, "
                              "total, vendedor, operador, concluido) values (901, '00001', current_date, 'Venda', "
                              "10, 10, '001', 'ANA', 'S')"));
        c.exec(QStringLiteral("update contdocs set %1 where documento=901").arg(QLatin1String(k.ajuste)));
        abertas.clear();
        Responder r;
        r.setDefaultAnswer(k.resposta);
        T_FrmDocs w;
        mostrar(w);
        digitar(QStringLiteral("901"));
        clicar(w, QStringLiteral("Filtrar"));
        ASSERT_EQ(w.DBGrid1->model()->rowCount(), 1);
        escolherAba(w.PageControl1, QStringLiteral("Nota Fiscal Eletrônica"));
        ASSERT_TRUE(w.BitBtn7->isEnabled());
        clicar(w.BitBtn7);
        EXPECT_EQ(r.texts(), k.mensagem.isEmpty() ? QStringList() : QStringList{k.mensagem});
        if (!k.arquivo) {
            EXPECT_TRUE(abertas.empty());
            continue;
        }
        // Stops the test when nothing was opened, since abertas[0] would then read outside the
        // vector.
        ASSERT_EQ(abertas.size(), 1u);
        EXPECT_FALSE(abertas[0].avulsa);
        EXPECT_EQ(abertas[0].documento, 901);
        EXPECT_EQ(abertas[0].arquivovenda, QString::fromLatin1(k.arquivo));
        // Among the cases that open an invoice, a message comes only with the re-issue, so its
        // presence gives the expected flag: true for invoice 55 answered yes, false for the sale
        // of two days ago.
        EXPECT_EQ(abertas[0].reemitida, !k.mensagem.isEmpty());
        // The typed invoice does not take the selected document: it opens with number 0 and
        // "vendanf" although 901 is still the row in the list.
        clicar(w.BitBtn1);
        ASSERT_EQ(abertas.size(), 2u);
        EXPECT_TRUE(abertas[1].avulsa);
        EXPECT_EQ(abertas[1].documento, 0);
        EXPECT_EQ(abertas[1].arquivovenda, QStringLiteral("vendanf"));
    }
}

// The invoice tab's issued-invoice list and hand-written invoice entries open their windows with the
// selected document; without the services the buttons stay disabled.
TEST_F(DocsJanelaTest, NotasEmitidasENotaManualDoDocumento)
{
    c.exec(QStringLiteral("delete from contdocs where documento=902"));
    c.exec(QStringLiteral("insert into contdocs (documento, codigofilial, data, dpfinanceiro, totalbruto, total, "
                          "vendedor, operador, concluido, nome, nrnotafiscal) values (902, '00001', current_date, "
                          "'Venda', 12.5, 12.5, '001', 'ANA', 'S', 'JOAO', 0)"));
    {
        // Built before the services are given, and in a block of its own so that it is gone before
        // the window under test is made. That one is created after the services, so its buttons
        // can be clicked.
        T_FrmDocs sem;
        EXPECT_FALSE(sem.BitBtn9->isEnabled());
        EXPECT_FALSE(sem.BitBtn6->isEnabled());
        EXPECT_FALSE(sem.BitBtn10->isEnabled());
    }
    int listas = 0, listagens = 0;
    std::vector<documentos::AberturaNotaManual> manuais;
    auto& t = documentos::telasExternas();
    t.notasEmitidas = [&](QWidget*) { ++listas; };
    t.notasManuais = [&](QWidget*) { ++listagens; };
    t.notaManual = [&](QWidget*, const documentos::AberturaNotaManual& a) {
        manuais.push_back(a);
        return true;
    };
    // The services outlive the test unless cleared, while their lambdas refer to its local
    // counters and vector; the destructor clears them on an early exit too.
    struct Limpar {
        ~Limpar()
        {
            documentos::telasExternas().notasEmitidas = nullptr;
            documentos::telasExternas().notasManuais = nullptr;
            documentos::telasExternas().notaManual = nullptr;
        }
    } limpar;
    Responder r;
    T_FrmDocs w;
    mostrar(w);
    digitar(QStringLiteral("902"));
    clicar(w, QStringLiteral("Filtrar"));
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 1);
    escolherAba(w.PageControl1, QStringLiteral("Nota Fiscal Eletrônica"));
    clicar(w, QStringLiteral("Relatório NF-e Emitidas"));
    clicar(w, QStringLiteral("Nota Fiscal Manual"));
    clicar(w, QStringLiteral("Listagem de NF manuais"));
    EXPECT_EQ(listas, 1);
    EXPECT_EQ(listagens, 1);
    ASSERT_EQ(manuais.size(), 1u);
    EXPECT_EQ(manuais[0].documento, 902);
    EXPECT_EQ(manuais[0].nome, QStringLiteral("JOAO"));
    EXPECT_EQ(manuais[0].total.toString(2), QStringLiteral("12.50"));
    EXPECT_EQ(manuais[0].nrnotafiscal, 0);
    // The same entries in the list's pop-up menu.
    escolherNoMenuDaLinha(w.DBGrid1, 0, QStringLiteral("Nota Fiscal Manual"));
    escolherNoMenuDaLinha(w.DBGrid1, 0, QStringLiteral("Listagem de NF manuais"));
    // The counts go on from the button clicks, so one more opening from each menu entry makes two.
    EXPECT_EQ(manuais.size(), 2u);
    EXPECT_EQ(listagens, 2);
}

} // namespace docs_janela_test
