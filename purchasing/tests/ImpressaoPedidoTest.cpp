// The purchase order's printouts and e-mail: the listing plain and by branch, the blind and conference
// lists, the expired and substituted products, the PDF for the supplier and the message the test SMTP
// server receives with it.
#include "core/DataModules.h"
#include "platform/files/Paths.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/ServidorSmtp.h"
#include "platform/testkit/Usuario.h"
#include "core/screens/T_frmEnviarEmail.h"
#include "purchasing/PedidoCompra.h"
#include "purchasing/PedidoCompraImpressao.h"
#include "purchasing/screens/ImpressaoPedido.h"
#include "purchasing/screens/T_frmPedCompra.h"
#include "purchasing/tests/ComprasTeste.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>

namespace compras_teste {

using namespace testkit;

class ImpressaoPedidoTest : public Loja {
public:
    void SetUp() override
    {
        Loja::SetUp();
        testkit::clearTables({"contpedido", "pedidocompra", "produtosvencidos", "produtosvencidosubtitutos", "ecf"});
        // Without a where clause this changes the branches that exist at this point. It has to
        // come before the insert of branch 00003, which would otherwise lose its own city, OLINDA,
        // and the heading expected in the listing by branch.
        c.exec(QStringLiteral("update filiais set cidade = 'RECIFE', cnpj = '11.222.333/0001-81', "
                              "endereco = 'RUA A, 1', telefone1 = '8133330000'"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia, cidade) values "
                              "('00003', 'FILIAL 3', 'LOJA 3', 'OLINDA')"));
        // This is the address that the e-mail window must offer as recipient.
        c.exec(QStringLiteral("update fornecedores set email = 'vendas@alfa.com.br' where empresa = 'ALFA'"));
        // The title and version are the same that cab() writes by hand in its footer text, so keep
        // the two in step.
        glb_titulo = QStringLiteral("TOLV.net - Enterprise");
        glb_versao = QStringLiteral("1.0.0.1");
    }
    // Inserts the head alone; without calls to item() it makes the empty order that one test
    // needs. The remark given here is the one the window prints, while cab() carries its own.
    void pedido(qint64 numero, const QString& obs = QString())
    {
        c.exec(QStringLiteral("insert into contpedido (numero, codigofilial, data, fornecedor, codigofornecedor, "
                              "operador, observacao) values (:n, '00001', '2026-12-10', 'ALFA', 1, 'ANA', :o)"),
               {{QStringLiteral("n"), numero}, {QStringLiteral("o"), obs}});
    }
    // Code, name and supplier's code derive from the sequence: item 2 is 5002, PRODUTO 002 and F2.
    // The database works out the difference as ordered minus received, so 10 ordered with 4
    // received stores 6.
    void item(qint64 numero, int seq, const QString& filial, const char* qtd, const char* custo,
              const char* recebida = "0")
    {
        c.exec(QStringLiteral("insert into pedidocompra (numero, numeroitem, codigo, produto, codigofilial, quantidade,"
                              " custo, ultcusto, fornecedor, codigofornecedor, data, qtdrecebida, diferencaqtdrecebida)"
                              " values (:n, :s, :c, :p, :f, :q, :cu, 1.5, 'ALFA', :cf, '2026-12-10', :r, :q - :r)"),
               {{QStringLiteral("n"), numero},
                {QStringLiteral("s"), seq},
                {QStringLiteral("c"), QStringLiteral("%1").arg(5000 + seq)},
                {QStringLiteral("p"), QStringLiteral("PRODUTO %1").arg(seq, 3, 10, QLatin1Char('0'))},
                {QStringLiteral("f"), filial},
                {QStringLiteral("q"), QString::fromLatin1(qtd)},
                {QStringLiteral("cu"), QString::fromLatin1(custo)},
                {QStringLiteral("cf"), QStringLiteral("F%1").arg(seq)},
                {QStringLiteral("r"), QString::fromLatin1(recebida)}});
    }
    // The total and the item count come from the rows, so call it only after the items are
    // inserted. The number is padded to five digits, 9 becoming 00009.
    compras::CabecalhoPedido cab(qint64 numero)
    {
        compras::CabecalhoPedido h;
        h.fantasia = QStringLiteral("LOJA CENTRAL");
        h.fornecedor = QStringLiteral("ALFA");
        h.numero = QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
        h.operador = QStringLiteral("ANA");
        h.rodape = QStringLiteral("TOLV.net - Enterprise - 1.0.0.1");
        // The line break and the accent are there for the remark checks: two lines must be
        // printed, and "manhã" must come out as "manha".
        h.observacao = QStringLiteral("Entregar pela manhã\nPalete fechado");
        // The order row is dated the 10th, this head the 14th and the print moment the 15th. The
        // page shows 14/12, which tells that the date comes from this field.
        h.data = QDate(2026, 12, 14);
        h.agora = QDateTime(QDate(2026, 12, 15), QTime(10, 0, 0));
        const pedido_compra::Totais t = pedido_compra::totais(pedido_compra::itens(c, numero));
        h.total = t.valor;
        h.itens = t.itens;
        return h;
    }
    // The preview's document of the next print, answering the questions with the answers given.
    std::vector<report::Document> documentos;
    // Appends the document of the preview to documentos. The tests call it again before each
    // print, so the indexes follow the order of the buttons pressed. A dialog of another type
    // makes the cast throw.
    void capturar(Responder& r)
    {
        r.onDialog([this](QDialog& d) {
            documentos.push_back(dynamic_cast<report::PreviewWindow&>(d).document());
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(ImpressaoPedidoTest, CentoEVinteItensQuebramAposALinha60)
{
    pedido(9);
    for (int i = 1; i <= 120; ++i)
        item(9, i, QStringLiteral("00001"), "2", "1.25");
    const report::TextReport r = compras::listagemPedido(pedido_compra::itens(c, 9), DataSet(), DataSet(),
                                                         compras::ListagemPedido::Pedido, cab(9));
    ASSERT_EQ(r.page(), 3);
    for (int pg = 1; pg <= 2; ++pg) {
        const QStringList p = r.pageLines(pg);
        EXPECT_TRUE(p[0].startsWith(QStringLiteral("LOJA CENTRAL")));
        EXPECT_TRUE(p[0].endsWith(QStringLiteral("Data:  14/12/2026")));
        EXPECT_EQ(p[1], QStringLiteral("Pedido de Compra de Produtos                                    Hora:   10:00:00"));
        EXPECT_TRUE(p[2].startsWith(QStringLiteral("Fornecedor : ALFA Numero: 00009")));
        EXPECT_TRUE(p[2].endsWith(QStringLiteral("Op.:ANA")));
        EXPECT_EQ(p[4], QStringLiteral("[  COD. ][COD.F][  PRODUTO                         ] [QUANT.] [  CUSTO  ][TOTAL CUSTO][ULT.CUSTO"));
        // Page 1 starts at item 1 and page 2 at item 55, so their last codes, 53 further on, are
        // 5054 and 5108.
        const int primeiro = (pg - 1) * 54 + 1;
        EXPECT_TRUE(p[6].startsWith(QStringLiteral("%1").arg(5000 + primeiro))) << p[6].toStdString();
        EXPECT_TRUE(p[59].startsWith(QStringLiteral("%1").arg(5000 + primeiro + 53))) << p[59].toStdString();
        EXPECT_EQ(p[60], QString(49, QLatin1Char(' ')) + QStringLiteral("continua..."));
        EXPECT_EQ(p[62], QString(80, QLatin1Char('=')));
        EXPECT_TRUE(p[63].startsWith(QStringLiteral("TOLV.net - Enterprise - 1.0.0.1")));
        EXPECT_TRUE(p[63].endsWith(QStringLiteral("Pagina: 00%1").arg(pg)));
    }
    const QStringList p3 = r.pageLines(3);
    EXPECT_TRUE(p3[6].startsWith(QStringLiteral("5109")));
    EXPECT_TRUE(p3[17].startsWith(QStringLiteral("5120")));
    EXPECT_EQ(p3[17].mid(49, 1), QStringLiteral("2"));
    EXPECT_EQ(p3[17].mid(53, 8), QStringLiteral("  R$1.25"));
    EXPECT_EQ(p3[18], QString(80, QLatin1Char('-')));
    // 120 items x 2 x 1.25 = 300.00.
    EXPECT_EQ(p3[19], QStringLiteral("    Total de itens: 120                Total do Pedido: R$300.00"));
    EXPECT_EQ(p3[20], QStringLiteral(" [ O B S E R V  A C AO ]"));
    EXPECT_EQ(p3[21], QStringLiteral(" Entregar pela manha"));
    EXPECT_EQ(p3[22], QStringLiteral(" Palete fechado"));
    // Nothing may follow the two lines of the remark.
    EXPECT_EQ(p3[27], QString());
}

// The totals, sections and remark follow the page-break rule too: none of them prints on line 61 or 62.
TEST_F(ImpressaoPedidoTest, TotaisEObservacaoNaoPassamDaLinha60)
{
    pedido(10);
    for (int i = 1; i <= 53; ++i)
        item(10, i, QStringLiteral("00001"), "1", "1");
    const report::TextReport r = compras::listagemPedido(pedido_compra::itens(c, 10), DataSet(), DataSet(),
                                                         compras::ListagemPedido::Pedido, cab(10));
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_TRUE(p1[58].startsWith(QStringLiteral("5053")));
    EXPECT_EQ(p1[59], QString(80, QLatin1Char('-')));
    EXPECT_EQ(p1[60].trimmed(), QStringLiteral("continua..."));
    EXPECT_EQ(p1[61], QString());
    EXPECT_TRUE(p2[6].startsWith(QStringLiteral("    Total de itens: 53")));
    EXPECT_EQ(p2[7], QStringLiteral(" [ O B S E R V  A C AO ]"));
    EXPECT_EQ(p2[8], QStringLiteral(" Entregar pela manha"));
}

// Each branch prints a subtotal and the order's total comes at the end, so the three subtotals
// must agree with it.
TEST_F(ImpressaoPedidoTest, TresFiliaisComSubtotaisQueSomamOTotal)
{
    pedido(11);
    // The items go in out of branch order; the listing must bring items 2 and 4 together under
    // branch 00001.
    item(11, 1, QStringLiteral("00002"), "3", "2.5");
    item(11, 2, QStringLiteral("00001"), "1", "10");
    item(11, 3, QStringLiteral("00003"), "4", "1.1111");
    item(11, 4, QStringLiteral("00001"), "2", "0.5");
    item(11, 5, QStringLiteral("00003"), "0", "9"); // no quantity: not listed
    // The item with quantity 0 is left out, so 4 of the 5 rows remain. cab() counts the whole
    // order, which is why the total line below says 5 items.
    const DataSet d = pedido_compra::itensPorFilial(c, 11);
    ASSERT_EQ(d.recordCount(), 4);
    const report::TextReport r = compras::listagemPorFilial(d, cab(11));
    const QStringList p = r.pageLines(1);
    EXPECT_EQ(p[4], QStringLiteral("[  COD. ][COD.F][  PRODUTO                         ] [QUANT.] [  CUSTO  ][TOTAL CUSTO]"));
    EXPECT_EQ(p[6], QStringLiteral("00001 - 00001 - LOJA CENTRAL - RECIFE - 11.222.333/0001-81"));
    EXPECT_EQ(p[7], QStringLiteral("RUA A, 1 - 8133330000"));
    // The unit cost is printed with four decimals and the line total with two.
    EXPECT_EQ(p[8], QStringLiteral("5002       F2 PRODUTO 002                        1    R$10.0000     R$10.00"));
    EXPECT_EQ(p[9], QStringLiteral("5004       F4 PRODUTO 004                        2     R$0.5000      R$1.00"));
    // 1 x 10.00 + 2 x 0.50 = 11.00, under the two items of the branch.
    EXPECT_EQ(p[10].mid(63), QStringLiteral("     R$11.00"));
    EXPECT_EQ(p[11], QString());
    // A branch takes two heading lines, its items, the subtotal and an empty line. Two items put
    // the second heading at p[12], and one item puts the third at p[17].
    EXPECT_TRUE(p[12].startsWith(QStringLiteral("00002 - 00002 - LOJA 2")));
    EXPECT_EQ(p[15].mid(63), QStringLiteral("      R$7.50"));
    EXPECT_TRUE(p[17].startsWith(QStringLiteral("00003 - 00003 - LOJA 3 - OLINDA")));
    // 4 x 1.1111 = 4.4444, shown as 4.44; the total is worked out from the value before rounding.
    EXPECT_EQ(p[20].mid(63), QStringLiteral("      R$4.44"));
    EXPECT_EQ(p[21], QString(80, QLatin1Char('-')));
    // 11.00 + 7.50 + 4.4444 = 22.9444
    EXPECT_EQ(p[22], QStringLiteral("    Total de itens: 5                   Total do Pedido: R$22.94"));
    EXPECT_EQ(p[23], QStringLiteral(" [ O B S E R V  A C AO ]"));
}

// The window: "Imprimir" plain (after "Não" to the break by branch), then the blind and conference
// lists; the expired and substituted products linked to the order.
TEST_F(ImpressaoPedidoTest, ListagemCegaEConferenciaPelosBotoesDaJanela)
{
    pedido(12, QStringLiteral("Urgente"));
    item(12, 1, QStringLiteral("00001"), "10", "2.5", "4");
    item(12, 2, QStringLiteral("00002"), "6", "3");
    // Three products belong to order 12. The fourth is linked to order 13 and must stay out of the
    // printout.
    c.exec(QStringLiteral("insert into produtosvencidos (codigo, produto, quantidade, custo, pedidocompra) values "
                          "('7001', 'IOGURTE', 2, 1.5, 12), ('7002', 'QUEIJO', 1, 20, 12), "
                          "('7003', 'MANTEIGA', 3, 4, 12), ('7004', 'OUTRO PEDIDO', 1, 1, 13)"));
    // Only 8001 is both resolved and of type 1. 8002 fails on resolvido and 8003 on tipo, so the
    // section must have a single line.
    c.exec(QStringLiteral("insert into produtosvencidosubtitutos (codigo, descricao, quantidade, custo, pedidocompra, "
                          "resolvido, tipo) values ('8001', 'IOGURTE NOVO', 2, 1.5, 12, 'S', '1'), "
                          "('8002', 'PENDENTE', 1, 1, 12, 'N', '1'), ('8003', 'TIPO 3', 1, 1, 12, 'S', '3')"));
    Responder resp;
    T_frmPedCompra f;
    // The number is typed before the window is shown, and the order's two items must be loaded
    // right after.
    f.TxtNumero->setText(QStringLiteral("12"));
    mostrar(f);
    ASSERT_EQ(f.itens().recordCount(), 2);
    // The answer and the preview handler are set up before the click, because question and preview
    // both happen while the click is being handled.
    resp.answer(false);
    capturar(resp);
    clicar(f, QStringLiteral("Imprimir"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Quebrar relatório por filial?"));
    // The blind and conference lists don't ask about branches, so only a preview handler is
    // prepared for them.
    capturar(resp);
    clicar(f, QStringLiteral("Lista Cega"));
    capturar(resp);
    clicar(f, QStringLiteral("Listagem Conferência"));
    // The checks below index three documents, so the test must stop here if one is missing.
    ASSERT_EQ(documentos.size(), 3u);

    const QStringList lista = documentos[0].textPages[0];
    const QString todo = lista.join(QLatin1Char('\n'));
    EXPECT_TRUE(lista[6].startsWith(QStringLiteral("5001")));
    // 10 x 2.50 + 6 x 3.00 = 43.00; the expired products don't enter the order's total.
    EXPECT_TRUE(todo.contains(QStringLiteral("Total do Pedido: R$43.00")));
    const int vencidos = int(lista.indexOf(QStringLiteral("Produtos Vencidos")));
    ASSERT_GT(vencidos, 0);
    EXPECT_EQ(lista[vencidos - 1], QString(80, QLatin1Char('-')));
    EXPECT_EQ(lista[vencidos - 2], QString());
    // The products start two lines below the title, since the section has a line of its own in
    // between.
    EXPECT_TRUE(lista[vencidos + 2].startsWith(QStringLiteral("    7001 IOGURTE")));
    EXPECT_TRUE(lista[vencidos + 3].startsWith(QStringLiteral("    7002 QUEIJO")));
    EXPECT_TRUE(lista[vencidos + 4].startsWith(QStringLiteral("    7003 MANTEIGA")));
    // 3 x 4.00 = 12.00.
    EXPECT_EQ(lista[vencidos + 4].mid(65).trimmed(), QStringLiteral("R$12.00"));
    EXPECT_FALSE(todo.contains(QStringLiteral("OUTRO PEDIDO")));
    const int subst = int(lista.indexOf(QStringLiteral("Produtos Substituidos")));
    ASSERT_GT(subst, vencidos);
    EXPECT_TRUE(lista[subst + 2].startsWith(QStringLiteral("    8001 IOGURTE NOVO")));
    // The remark right after 8001 proves that neither of the other two substitutes was printed.
    EXPECT_EQ(lista[subst + 3], QStringLiteral(" [ O B S E R V  A C AO ]"));
    EXPECT_EQ(lista[subst + 4], QStringLiteral(" Urgente"));

    const QStringList cega = documentos[1].textPages[0];
    // The blind list is for counting what arrives, so it must not give away quantities or values:
    // the heading stops at the product and neither R$ nor a total may appear.
    EXPECT_TRUE(cega[1].startsWith(QStringLiteral("Lista cega - Conferencia de recebimento de produtos")));
    EXPECT_EQ(cega[4].trimmed(), QStringLiteral("[  COD. ][COD.F][  PRODUTO                         ]"));
    EXPECT_EQ(cega[6].trimmed(), QStringLiteral("5001       F1 PRODUTO 001"));
    EXPECT_EQ(cega[7].trimmed(), QStringLiteral("5002       F2 PRODUTO 002"));
    const QString textoCego = cega.join(QLatin1Char('\n'));
    EXPECT_FALSE(textoCego.contains(QStringLiteral("R$")));
    EXPECT_FALSE(textoCego.contains(QStringLiteral("Total do Pedido")));

    const QStringList conf = documentos[2].textPages[0];
    EXPECT_EQ(conf[4], QStringLiteral("[  COD. ][COD.F][  PRODUTO                         ] [QTD.PEDI] [QTD.REC][DIFERENCA"));
    // Ordered 10, received 4, difference 6. The second item has received nothing, so its
    // difference is the whole 6.
    EXPECT_EQ(conf[6].mid(49), QStringLiteral("10      4     6"));
    EXPECT_EQ(conf[7].mid(49), QStringLiteral("6       0     6"));

    // An order without expired products prints no such sections.
    testkit::clearTables({"produtosvencidos", "produtosvencidosubtitutos"});
    // The same window prints again with the two tables now empty, so the sections must be read at
    // the time of printing and not kept from the first print.
    resp.answer(false);
    capturar(resp);
    clicar(f, QStringLiteral("Imprimir"));
    ASSERT_EQ(documentos.size(), 4u);
    EXPECT_FALSE(documentos[3].textPages[0].join(QLatin1Char('\n')).contains(QStringLiteral("Produtos Vencidos")));
}

TEST_F(ImpressaoPedidoTest, PedidoSemItensNaoImprimeNemEnvia)
{
    pedido(13);
    Responder resp;
    T_frmPedCompra f;
    f.TxtNumero->setText(QStringLiteral("13"));
    mostrar(f);
    clicar(f, QStringLiteral("Lista Cega"));
    clicar(f, QStringLiteral("Enviar por e-mail"));
    // The two buttons refuse with different texts, in the order of the clicks. With no handler
    // registered, the count of zero dialogs shows that neither preview nor e-mail window was
    // opened.
    EXPECT_EQ(resp.texts(), (QStringList{QStringLiteral("Nenhum ítem na grade !"), QStringLiteral("Nenhum ítem no pedido !")}));
    EXPECT_EQ(resp.dialogCount(), 0);
}

// Adds a mail server of its own to each test, with order 42 ready to send. The branch's mail
// settings point at that server, so nothing leaves the machine.
class EmailPedidoTest : public ImpressaoPedidoTest {
public:
    void SetUp() override
    {
        ImpressaoPedidoTest::SetUp();
        // The statements below use the server's port and certificate, so a server that didn't
        // start must stop the SetUp here.
        ASSERT_TRUE(servidor.ok()) << servidor.erro().toStdString();
        c.exec(QStringLiteral("update filiais set email = 'loja@exemplo.com.br', smtp = '127.0.0.1', porta = :p, "
                              "usuarioemail = 'loja@exemplo.com.br', senhaemail = 'segredo-smtp' "
                              "where codigofilial = '00001'"),
               {{QStringLiteral("p"), int(servidor.porta())}});
        // Gives the test server's certificate to the sending code. The variable belongs to the
        // whole process, so TearDown has to unset it or later tests would run with it.
        qputenv("TOLV_SMTP_CA", servidor.certificado().toLocal8Bit());
        pedido(42);
        item(42, 1, QStringLiteral("00001"), "3", "2.5");
        // The second cost is above one thousand to show the separator in 1,234.50. The order adds
        // up to 3 x 2.50 + 1,234.50 = 1,242.00.
        item(42, 2, QStringLiteral("00002"), "1", "1234.5");
        // A PDF left by an earlier run could otherwise satisfy the checks without a new one being
        // written.
        QFile::remove(compras::arquivoPdfPedido(42));
    }
    void TearDown() override { qunsetenv("TOLV_SMTP_CA"); }
    // Extracts the text with the external pdftotext, where -layout keeps the columns side by side
    // and "-" sends the result to standard output. If the program is missing the text is empty,
    // and the checks that look for content fail.
    static QString textoPdf(const QString& arquivo)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    testkit::ServidorSmtp servidor{testkit::ServidorSmtp::Modo::StartTls};
};

TEST_F(EmailPedidoTest, PdfDoPedido42AnexadoEEnviadoAoFornecedor)
{
    const QString arquivo = compras::arquivoPdfPedido(42);
    EXPECT_EQ(QFileInfo(arquivo).fileName(), QStringLiteral("pedido_compra_00042.pdf"));
    // The PDF goes to the folder of the settings file; paths::map turns the Windows path into the
    // one used on this machine.
    EXPECT_EQ(QFileInfo(arquivo).absolutePath(),
              QFileInfo(paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini"))).absolutePath());
    // A file of an earlier sending is replaced.
    {
        QFile velho(arquivo);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("antigo");
    }
    Responder resp;
    T_frmPedCompra f;
    f.TxtNumero->setText(QStringLiteral("42"));
    mostrar(f);
    QString paraVisto, assuntoVisto;
    // Two dialogs follow one another after the click: the file dialog, answered with the PDF's own
    // path, and then the e-mail window.
    resp.onDialog([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
        return int(QDialog::Accepted);
    });
    // The e-mail window exists only while this handler runs, so its prefilled fields are copied to
    // outside variables before the message is sent.
    resp.onDialog([&](QDialog& d) {
        auto& e = dynamic_cast<T_frmEnviarEmail&>(d);
        mostrar(e);
        paraVisto = e.edtPara->text();
        assuntoVisto = e.edtAssunto->text();
        clicar(e, QStringLiteral("Enviar"));
        return int(QDialog::Accepted);
    });
    clicar(f, QStringLiteral("Enviar por e-mail"));
    EXPECT_EQ(paraVisto, QStringLiteral("vendas@alfa.com.br"));
    EXPECT_EQ(assuntoVisto, QStringLiteral("Pedido de compra"));

    // The file stays on disk after the sending, and its contents must be the order and no longer
    // the old text.
    const QString texto = textoPdf(arquivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1/1"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("LOJA CENTRAL- Pedido de compra n.º 00042")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Fornecedor :ALFA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("usuário: ANA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PRODUTO 002")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1,234.50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total do pedido ....")));
    EXPECT_TRUE(texto.contains(QStringLiteral("R$1,242.00")));
    // The word boundary keeps a number such as 12 from matching, and " +" allows for the variable
    // blanks that -layout leaves.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\b2 +itens listados\\."))));

    const auto r = servidor.recebidos();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].destinos, QStringList{QStringLiteral("vendas@alfa.com.br")});
    EXPECT_TRUE(r[0].dados.contains("filename=\"pedido_compra_00042.pdf\""));
    QFile pdf(arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The attachment's base64 is folded into lines in the message. Without the line breaks it must
    // contain the file's encoding in one piece, so what was sent is byte for byte what is on disk.
    EXPECT_TRUE(QByteArray(r[0].dados).replace("\r\n", "").contains(bytes.toBase64()));
    // A successful sending is silent: this text must not be shown.
    EXPECT_FALSE(resp.texts().contains(QStringLiteral("Email enviado com sucesso !")));
}

TEST_F(EmailPedidoTest, PdfQueNaoPodeSerGravadoMostraOErroENaoAbreOEmail)
{
    const QString arquivo = compras::arquivoPdfPedido(42);
    // mkpath can't create a folder where a file of the same name exists, so the file goes first.
    QFile::remove(arquivo);
    ASSERT_TRUE(QDir().mkpath(arquivo)); // a folder where the file should go
    Responder resp;
    T_frmPedCompra f;
    f.TxtNumero->setText(QStringLiteral("42"));
    mostrar(f);
    clicar(f, QStringLiteral("Enviar por e-mail"));
    // One error message and nothing more: a failed write must end the operation before the file
    // dialog, the e-mail window and the connection to the server.
    ASSERT_EQ(resp.messages().size(), 1u);
    EXPECT_EQ(resp.messages()[0].tipo, QLatin1Char('E'));
    EXPECT_TRUE(resp.lastText().startsWith(QStringLiteral("Não foi possível gravar o arquivo do pedido ")));
    EXPECT_EQ(resp.dialogCount(), 0);
    EXPECT_EQ(servidor.conexoes(), 0);
    // The folder has to go, because QFile::remove in SetUp doesn't delete folders and the next
    // test would find the path blocked.
    QDir(arquivo).removeRecursively();
}

TEST_F(EmailPedidoTest, PaginasDoPdfComContinuaAposOs28cm)
{
    // Removes the two items that SetUp gave order 42; its head stays and receives the 60 new ones.
    testkit::clearTables({"pedidocompra"});
    for (int i = 1; i <= 60; ++i)
        item(42, i, QStringLiteral("00001"), "1", "1");
    const report::Document doc = compras::pdfPedido(pedido_compra::itens(c, 42), cab(42));
    ASSERT_EQ(doc.pageCount(), 2);
    const QString arquivo = compras::arquivoPdfPedido(42);
    ASSERT_TRUE(report::savePdf(doc, arquivo));
    const QString texto = textoPdf(arquivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1/2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 2/2")));
    // Only page 1 is followed by another page, so the notice appears once.
    EXPECT_EQ(texto.count(QStringLiteral("continua...")), 1);
    // 3.5 cm + 0.5 cm per item: the 51st item is the last above 28 cm on page 1 (28.5 cm passes).
    EXPECT_TRUE(texto.contains(QStringLiteral("PRODUTO 051")));
    // The count at the end covers the whole order and not just the items of the last page.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\b60 +itens listados\\."))));
}

} // namespace compras_teste
