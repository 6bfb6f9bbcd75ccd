// Layout '02' of the sale receipt, read back as the text of its page.

#include "printing/screens/ReciboVenda.h"
#include "printing/screens/ConfiguracaoImpressora.h"

#include "devices/ThermalPrinter.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrinterSetup.h"
#include "platform/ui/ModalHook.h"

#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Stores small sales in the test database, prints them through the receipt functions and looks for
// texts and figures in the result. This fixture seeds document 41 with rows that must be left out;
// the one derived from it adds document 42, whose header and payments each test writes before
// printing. Text comes either from the first page of the report or from the drawing operations of
// a preview window. Dialogs are answered by a handler set in the test, and printed rolls go to a
// replaceable output function, which is put back before the test's variables go.
class ReciboVendaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Emptied first so that the fixed document numbers inserted below meet no rows of an
        // earlier test.
        testkit::clearTables({"venda", "caixa", "contdocs", "filiais", "clientes", "ecf", "produtos"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia) values ('00001', 'MERCADO BOM PRECO')"));
        // The header agrees with the two printable items: 18.00 + 12.00 = 30.00 gross, less 2.00
        // discount = 28.00.
        c.exec(
            QStringLiteral("insert into contdocs (documento, ip, codigofilial, totalbruto, desconto, total, vendedor) "
                           "values (41, '10.0.0.5', '00001', 30.00, 2.00, 28.00, '001')"));
        // The recorded rows of document 41; a return's negative row (no item number), a cancelled item
        // and another document's item are not printed.
        c.exec(QStringLiteral("insert into venda (id, nrcontrole, codigo, produto, unidade, quantidade, preco, "
                              "precooriginal, descontovalor, total, documento, cancelado) values "
                              "('10.0.0.5', 1, '789', 'ARROZ 5KG', 'UN', 2, 9.00, 9.00, 1.00, 18.00, 41, 'N'), "
                              "('10.0.0.5', 2, '790', 'FEIJAO', 'UN', 1, 12.00, 12.00, 0, 12.00, 41, 'N'), "
                              "('10.0.0.5', 3, '791', 'CANCELADO', 'UN', 1, 5.00, 5.00, 0, 5.00, 41, 'S'), "
                              "('10.0.0.5', 0, '999', 'RESUMO', 'UN', -1, 3.00, 3.00, 0, -3.00, 41, 'N'), "
                              "('10.0.0.5', 1, '998', 'OUTRA VENDA', 'UN', 1, 7.00, 7.00, 0, 7.00, 40, 'N')"));
        // The "CR" payment belongs to document 40 and must not show on receipt 41. The two rows
        // are also what the unknown layout test counts afterwards.
        c.exec(QStringLiteral("insert into caixa (EnderecoIP, documento, tipopagamento, valor, Nrparcela) "
                              "values ('10.0.0.5', 41, 'DH', 28.00, ''), ('10.0.0.5', 40, 'CR', 7.00, '1/1')"));
    }
};

TEST_F(ReciboVendaTest, LetterLayoutShowsItemsTotalsAndPayments)
{
    printing::DadosRecibo d;
    d.documento = 41;
    d.ip = QStringLiteral("10.0.0.5");
    d.filial = QStringLiteral("00001");
    d.operador = QStringLiteral("ANA");
    // Paid 50.00 against a total of 28.00, which gives the change of 22.00 checked below.
    d.totalPago = Currency::fromString(u"50.00");
    d.dataHora = QStringLiteral("10/12/2026 10:00:00");
    report::TextReport r = printing::Imprimir_g(testkit::db(), d);
    const QStringList linhas = r.pageLines(1);
    const QString texto = linhas.join(QLatin1Char('\n'));
    // The list counts from 0, so index 1 is the second row of the page.
    EXPECT_TRUE(linhas.value(1).contains(QStringLiteral("MERCADO BOM PRECO")));
    EXPECT_TRUE(linhas.value(1).trimmed().endsWith(QStringLiteral("** CUPOM DE VENDA **")));
    EXPECT_TRUE(linhas.value(2).contains(QStringLiteral("DOC.:41")));
    EXPECT_TRUE(linhas.value(4).contains(QStringLiteral("10/12/2026 10:00:00    Op.: ANA")));
    // The unit price before the item discount, and the discount of the line.
    EXPECT_TRUE(texto.contains(QStringLiteral("2.00 X 10.00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("790- FEIJAO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("RESUMO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("CANCELADO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("OUTRA VENDA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("CR")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL BRUTO  =")));
    // The pattern accepts one or more blanks before the figure, so the width of its column is not
    // fixed by this test.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("TROCO  = +22.00")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("TOTAL CUPOM = +28.00")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("DH")));
    EXPECT_TRUE(texto.contains(QStringLiteral("***  SEM VALOR FISCAL  ***")));
}

// A code outside the list prints nothing and says so (the recorded lines kept); a workstation that never
// chose one (a new shop, no settings row yet) prints the letter layout a new row starts with.
TEST_F(ReciboVendaTest, AnUnknownLayoutIsToldAndNoLayoutPrintsTheDefault)
{
    printing::DadosRecibo d;
    d.documento = 41;
    d.ip = QStringLiteral("10.0.0.5");
    d.filial = QStringLiteral("00001");
    testkit::Responder respostas;
    QStringList previas;
    // Gathers the texts of a preview and then closes it. Other dialogs are rejected without adding
    // anything, so an empty list means that no preview with text was opened.
    respostas.onDialog([&](QDialog& dlg) {
        if (auto* p = qobject_cast<report::PreviewWindow*>(&dlg))
            for (const report::Page& pg : p->document().pages)
                for (const report::Op& op : pg.ops)
                    if (const auto* t = std::get_if<report::TextOp>(&op))
                        previas << t->text;
        return int(QDialog::Rejected);
    });
    printing::imprimirRecibo(testkit::db(), QStringLiteral("13"), d);
    EXPECT_EQ(respostas.texts(), QStringList{QStringLiteral("O cupom não foi impresso: o modelo de cupom \"13\" deste "
                                                            "terminal não existe.\rEscolha o \"Modelo (cupom):\" (01 "
                                                            "a 12) nas configurações, aba \"Impressão\".")});
    // The refusal comes before any page is shown.
    EXPECT_TRUE(previas.isEmpty());
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from caixa")).toInt(), 2);

    // Forgets the message about layout 13, so that the next check sees only what the second call
    // says.
    respostas.clear();
    printing::imprimirRecibo(testkit::db(), QString(), d);
    EXPECT_TRUE(respostas.texts().isEmpty());
    EXPECT_TRUE(previas.join(QLatin1Char('\n')).contains(QStringLiteral("** CUPOM DE VENDA **")))
        << previas.join(QLatin1Char('\n')).toStdString();
}

// The sale 42 of 100.00 (a 10.00 service included) on the workstation 10.0.0.5, with the payments,
// customer and settings of each case.
class ReciboCartaTest : public ReciboVendaTest {
protected:
    // The base set-up must run first: it empties these tables and would wipe rows inserted before
    // it.
    void SetUp() override
    {
        ReciboVendaTest::SetUp();
        Connection& c = testkit::db();
        // Customer 7 has every field the receipt can name. Customer 9 has only a name and is
        // reached through the loyalty card number.
        c.exec(QStringLiteral("insert into clientes (Codigo, Nome, apelido, cpf, endereco, numero, bairro, cidade, "
                              "estado, telefone) values (7, 'MARIA SOUZA', 'MARIAZINHA', '52998224725', 'RUA B', "
                              "'12', 'CENTRO', 'RECIFE', 'PE', '8133330000'), (9, 'JOSE CARTAO', '', '', '', '', '', "
                              "'', '', '')"));
        // Weights are per unit: the 3 units sold below give 3 x 50.5 = 151.5 gross and 3 x 50 =
        // 150 net.
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, pesobruto, pesoliquido) values "
                              "('500', '00001', 'CIMENTO', 50.5, 50)"));
        // The item makes 90.00 of the sale; the other 10.00 are the services in the header, for a
        // total of 100.00.
        c.exec(QStringLiteral("insert into venda (id, nrcontrole, codigo, produto, unidade, quantidade, preco, "
                              "precooriginal, descontovalor, total, documento, cancelado) values "
                              "('10.0.0.5', 1, '500', 'CIMENTO', 'SC', 3, 30.00, 30.00, 0, 90.00, 42, 'N')"));
        // The carriage return splits the message into two lines. The row must exist already here,
        // because the tests switch options on with an update, which would otherwise change
        // nothing.
        c.exec(QStringLiteral("insert into ecf (id, mensagem) values ('10.0.0.5', 'VOLTE SEMPRE\rOBRIGADO')"));
    }
    // Writes the header of sale 42, with the total fixed at 100.00. Tests pass "0" for no
    // customer, no card or no charges. Call it before printing, once per test, since the set-up
    // does not insert this header.
    static void cabecalho(const char* cliente, const char* cartao, const char* encargos)
    {
        testkit::db().exec(
            QStringLiteral("insert into contdocs (documento, ip, codigofilial, totalbruto, desconto, total, "
                           "vendedor, codigocliente, cartaofidelidade, encargos, valorservicos, classe) values "
                           "(42, '10.0.0.5', '00001', 100.00, 0, 100.00, '001', :cli, :cartao, :enc, 10.00, 'A')"),
            {{QStringLiteral("cli"), QString::fromLatin1(cliente)},
             {QStringLiteral("cartao"), QString::fromLatin1(cartao)},
             {QStringLiteral("enc"), QString::fromLatin1(encargos)}});
    }
    // Adds one payment line to sale 42. The payment date is fixed at 2026-12-10, so the due date
    // alone decides the term: 2027-01-09 is 30 days. Dates are given as year-month-day and the
    // instalment as "1/2", or empty for cash.
    static void pagamento(const char* tipo, const char* parcela, const char* valor, const char* vencimento)
    {
        testkit::db().exec(QStringLiteral("insert into caixa (EnderecoIP, documento, tipopagamento, valor, Nrparcela, "
                                          "data, vencimento) values ('10.0.0.5', 42, :t, :v, :p, '2026-12-10', :venc)"),
                           {{QStringLiteral("t"), QString::fromLatin1(tipo)},
                            {QStringLiteral("v"), QString::fromLatin1(valor)},
                            {QStringLiteral("p"), QString::fromLatin1(parcela)},
                            {QStringLiteral("venc"), QString::fromLatin1(vencimento)}});
    }
    // Prints sale 42 in the letter layout and returns its first page as one text. The default "0"
    // means that no cash was handed over. Header and payments must be in the tables by then.
    static QString recibo(const char* pago = "0")
    {
        printing::DadosRecibo d;
        d.documento = 42;
        d.ip = QStringLiteral("10.0.0.5");
        d.filial = QStringLiteral("00001");
        d.operador = QStringLiteral("ANA");
        d.totalPago = Currency::fromString(QString::fromLatin1(pago));
        d.dataHora = QStringLiteral("10/12/2026 10:00:00");
        return printing::Imprimir_g(testkit::db(), d).pageLines(1).join(QLatin1Char('\n'));
    }
};

TEST_F(ReciboCartaTest, StoreCreditSaleNamesTheCustomerAndAsksForTheSignature)
{
    // Charges of 5.00 within the 100.00 leave the 95.00 of financed capital checked below.
    cabecalho("7", "0", "5.00");
    pagamento("CR", "1/2", "50.00", "2027-01-09");
    pagamento("CR", "2/2", "50.00", "2027-02-08");
    // The line with the terms in days is printed on request of the workstation; the cash sale test
    // leaves this option unset and expects no such line.
    testkit::db().exec(QStringLiteral("update ecf set imprimeprazodias='S' where id='10.0.0.5'"));
    const QString t = recibo();
    for (const char* esperado :
         {"Cliente: 7-MARIA SOUZA", "Fantasia: MARIAZINHA", "cpf/cnpj: 52998224725", "Endereço: RUA B, 12",
          "CENTRO-RECIFE-PE", "Fone:8133330000", "Classif..: A", "Estou ciente do débito acima relacionado",
          "Ass.:", "VALOR DOS SERVIÇOS ....", "VOLTE SEMPRE", "OBRIGADO", "***  SEM VALOR FISCAL  ***"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // What was handed over in cash: nothing.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("PAGO  = +0.00")))) << t.toStdString();
    // 100.00 less the charges of 5.00.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Capital financiado = +95.00")))) << t.toStdString();
    // Days from 10 December 2026 to each due date: 9 January is 30 and 8 February is 60. A slash
    // follows each term, the last one included.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Prazo em dias : +30/ 60/")))) << t.toStdString();
    // The signature comes after the payment lines.
    EXPECT_LT(t.indexOf(QStringLiteral("2/2")), t.indexOf(QStringLiteral("Ass.:")));
}

TEST_F(ReciboCartaTest, CashSalePrintsTheMessageWithoutCustomerOrSignature)
{
    // No customer, no card and no charges, so the customer block, the signature and the financed
    // capital must all stay away.
    cabecalho("0", "0", "0");
    pagamento("DH", "", "100.00", "2026-12-10");
    const QString t = recibo("120.00");
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("PAGO  = +120.00")))) << t.toStdString();
    // 120.00 paid less 100.00 due.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("TROCO  = +20.00")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("VOLTE SEMPRE")));
    EXPECT_FALSE(t.contains(QStringLiteral("Cliente:")));
    EXPECT_FALSE(t.contains(QStringLiteral("Ass.:")));
    EXPECT_FALSE(t.contains(QStringLiteral("Capital financiado")));
    EXPECT_FALSE(t.contains(QStringLiteral("Prazo em dias")));
    EXPECT_FALSE(t.contains(QStringLiteral("PESO BRUTO")));
}

TEST_F(ReciboCartaTest, LoyaltyCardWeightsDeliveryAndEndFeed)
{
    // Only the card number is given: the receipt names customer 9 by it, but asks for no
    // signature, as the sale is paid in cash.
    cabecalho("0", "9", "0");
    pagamento("DH", "", "100.00", "2026-12-10");
    // Weights on the receipt, direct printing, and five rows of feed at the end. The feed is
    // checked through the report's final row.
    testkit::db().exec(QStringLiteral("update ecf set imprimepesocupom='S', impdiretolpt1='S', avancolinhas='5' "
                                      "where id='10.0.0.5'"));
    // Filled in here rather than through the helper, which sets no delivery and returns only text,
    // while this test also needs the report's row position.
    printing::DadosRecibo d;
    d.documento = 42;
    d.ip = QStringLiteral("10.0.0.5");
    d.filial = QStringLiteral("00001");
    d.entrega.ativa = true;
    d.entrega.responsavel = QStringLiteral("PEDRO");
    d.entrega.endereco = QStringLiteral("RUA C");
    d.entrega.numero = QStringLiteral("5");
    // 250 characters, each stretch with its own letter to show where the text is cut: four pieces
    // of 60 are printed and the last 10, the "e" ones, are dropped.
    d.entrega.observacao = QString(60, QLatin1Char('a')) + QString(60, QLatin1Char('b')) +
                           QString(60, QLatin1Char('c')) + QString(60, QLatin1Char('d')) +
                           QString(10, QLatin1Char('e'));
    const report::TextReport r = printing::Imprimir_g(testkit::db(), d);
    const QStringList linhas = r.pageLines(1);
    const QString t = linhas.join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente: 9-JOSE CARTAO"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Ass.:")));
    // 3 sacks: 151.5 kg gross, 150 kg net.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("PESO BRUTO .: +151.5 KG")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("PESO LÍQUIDO .: +150 KG")))) << t.toStdString();
    // The word boundary keeps a figure such as 30 from passing as 3.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Qtd. de ítens : +3\\b")))) << t.toStdString();
    for (const char* esperado : {"Endereço de Entrega:", "Nome:PEDRO", "RUA C ,5", "Recebi as mercadorias",
                                 "cliente                      separador                 conferente"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_TRUE(t.contains(QStringLiteral("Obs: ") + QString(60, QLatin1Char('a'))));
    EXPECT_TRUE(t.contains(QString(60, QLatin1Char('d'))));
    EXPECT_FALSE(t.contains(QStringLiteral("eeeee")));
    // The end feed of direct printing: a blank five rows below the observation's last piece.
    const int ultimaObs = int(linhas.indexOf(QRegularExpression(QStringLiteral("^ *d{60}$")))) + 1;
    // The index was raised by one to count rows from 1 as the report does, so a missing piece
    // gives 0 and stops here.
    ASSERT_GE(ultimaObs, 1);
    EXPECT_EQ(r.line(), ultimaObs + 5) << t.toStdString();
}

// The printing road: the preview by default; straight to the printer, without the print manager, when
// the workstation prints directly; the set-up first when asked, and its cancel prints nothing.
TEST_F(ReciboCartaTest, PreviewDirectPrintingAndSetup)
{
    cabecalho("0", "0", "0");
    pagamento("DH", "", "100.00", "2026-12-10");
    printing::DadosRecibo d;
    d.documento = 42;
    d.ip = QStringLiteral("10.0.0.5");
    d.filial = QStringLiteral("00001");
    QStringList janelas;
    std::vector<report::PrintOptions> impressos;
    // Answers each dialog by its turn. The preview comes first and is closed; the first printer
    // set-up is second and accepted with 2 copies; the next set-up is third, which makes the count
    // exceed 2, and is cancelled. A further dialog in between would shift these answers.
    ui::ScopedModalHandler modal([&](QDialog& dlg) {
        janelas << dlg.windowTitle();
        if (auto* s = qobject_cast<report::PrinterSetup*>(&dlg)) {
            s->txtCopias->setValue(2);
            return janelas.size() > 2 ? int(QDialog::Rejected) : int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    // Printed documents land in this list instead of on a printer; only their options are kept.
    printing::definirSaidaRolo([&](const report::Document&, const report::PrintOptions& o) { impressos.push_back(o); });

    printing::imprimirRecibo(testkit::db(), QStringLiteral("02"), d);
    EXPECT_EQ(janelas, QStringList{QStringLiteral("Prévia de impressão")});
    EXPECT_TRUE(impressos.empty());

    // Changed between two prints, and the next print must already follow it.
    testkit::db().exec(QStringLiteral("update ecf set impdiretolpt1='S', setupimpressora='S' where id='10.0.0.5'"));
    printing::imprimirRecibo(testkit::db(), QStringLiteral("02"), d);
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_FALSE(impressos[0].usePrintManager);
    // The number typed in the set-up dialog must reach the print options.
    EXPECT_EQ(impressos[0].copies, 2);
    EXPECT_EQ(janelas.last(), QStringLiteral("Rdprint Setup"));

    printing::imprimirRecibo(testkit::db(), QStringLiteral("02"), d);
    // Still the one print from before: cancelling the set-up added none.
    EXPECT_EQ(impressos.size(), 1u);
    // The function set above holds a reference to a local list, so it must not stay in place after
    // the test ends.
    printing::definirSaidaRolo({});
}

} // namespace

namespace {

// Each layout code takes its road: the letter variants and the half sheet to the preview, the laser page
// to the preview "Cupom de venda", the MP-4200 roll straight to the printer, '10' to the thermal tape.
TEST_F(ReciboCartaTest, EveryLayoutCodeTakesItsRoad)
{
    cabecalho("7", "0", "0");
    pagamento("CR", "1/1", "100.00", "2027-01-09");
    printing::DadosRecibo d;
    d.documento = 42;
    d.ip = QStringLiteral("10.0.0.5");
    d.filial = QStringLiteral("00001");
    QStringList janelas;
    QString ultimaPrevia;
    ui::ScopedModalHandler modal([&](QDialog& dlg) {
        janelas << dlg.windowTitle();
        if (auto* p = qobject_cast<report::PreviewWindow*>(&dlg)) {
            // Emptied for each preview, so that the text of an earlier layout cannot satisfy the
            // check of the next one.
            ultimaPrevia.clear();
            for (const report::Page& pg : p->document().pages)
                for (const report::Op& op : pg.ops)
                    if (const auto* t = std::get_if<report::TextOp>(&op))
                        ultimaPrevia += t->text + QLatin1Char('\n');
        }
        return int(QDialog::Rejected);
    });
    std::vector<report::Document> rolos;
    printing::definirSaidaRolo([&](const report::Document& doc, const report::PrintOptions&) { rolos.push_back(doc); });
    // The marks tell apart layouts that share a window title. For '09' the count is 1 although 3
    // units were sold, because it counts item rows.
    const struct {
        const char* codigo;
        const char* janela;   // the preview's title, or none
        const char* marca;    // a text only that layout prints
    } casos[] = {{"06", "Prévia de impressão", "FANTASIA: MARIAZINHA"},
                 {"07", "Prévia de impressão", "[ FONE ] :8133330000"},
                 {"08", "Prévia de impressão", "Página: 001"},
                 {"09", "Prévia de impressão", "TOTAL ITENS / VOLUMES = 1"},
                 {"11", "Cupom de venda", "Página 1 de 1"}};
    for (const auto& c : casos) {
        janelas.clear();
        printing::imprimirRecibo(testkit::db(), QString::fromLatin1(c.codigo), d);
        // Comparing the whole list also proves that exactly one window was opened.
        EXPECT_EQ(janelas, QStringList{QString::fromUtf8(c.janela)}) << c.codigo;
        EXPECT_TRUE(ultimaPrevia.contains(QString::fromUtf8(c.marca))) << c.codigo << ultimaPrevia.toStdString();
        EXPECT_TRUE(ultimaPrevia.contains(QStringLiteral("CIMENTO"))) << c.codigo;
    }
    // None of the previewed layouts may have sent anything to the roll output.
    EXPECT_TRUE(rolos.empty());

    janelas.clear();
    printing::imprimirRecibo(testkit::db(), QStringLiteral("12"), d);
    ASSERT_EQ(rolos.size(), 1u);
    EXPECT_TRUE(rolos[0].textPages.at(0).join(QLatin1Char('\n')).contains(QStringLiteral("*  C U P O M  D E   V E N D A  *")));

    // This fixture does not clear the thermal printer, so a tape left by another test has to go
    // first.
    devices::termica::limpar();
    printing::imprimirRecibo(testkit::db(), QStringLiteral("10"), d);
    EXPECT_TRUE(devices::termica::textoFita().contains(QStringLiteral("500- CIMENTO")));
    // Last cleared before layout '12', so this shows that neither the roll nor the thermal receipt
    // opened a window.
    EXPECT_TRUE(janelas.isEmpty());
    // The thermal receipt has its own way out and leaves the roll output untouched.
    EXPECT_EQ(rolos.size(), 1u);
    printing::definirSaidaRolo({});
}

} // namespace
