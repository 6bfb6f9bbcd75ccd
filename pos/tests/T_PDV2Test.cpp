// Item entry driven through its keys: the work rows, the printer's tape and the messages.

#include "PosTestSupport.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_frmAliquotaDif.h"
#include "platform/testkit/Usuario.h"
#include "pos/VendaAtual.h"
#include "pos/Servicos.h"
#include "pos/tests/ServicosPdvTeste.h"

#include <QTest>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace postest {

class ItemEntry : public PosTest {};

TEST_F(ItemEntry, ThreeItemsOneWithPrefixOneFromScaleLabelThenOneDeleted)
{
    T_PDV2 f;
    f.show();
    digitar(f.txtcodigo, QStringLiteral("3*789"));
    EXPECT_EQ(f.Label6->text(), QStringLiteral("3"));
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("789"));
    tecla(f.txtcodigo, Qt::Key_Return);

    digitar(f.txtcodigo, QStringLiteral("790"));
    tecla(f.txtcodigo, Qt::Key_Return);

    // A scale label: digit 2, product barcode 12345 at 2..6, 15.00 at 8..12: 1.500 kg at 10.00.
    digitar(f.txtcodigo, QStringLiteral("2123450015003"));
    tecla(f.txtcodigo, Qt::Key_Return);
    ASSERT_TRUE(f.txtfracao->isVisibleTo(&f));
    EXPECT_EQ(f.txtfracao->text(), QStringLiteral("1.500"));
    tecla(f.txtfracao, Qt::Key_Return);

    EXPECT_EQ(linhasVendas(),
              (QStringList{QStringLiteral("1 789 3.000 10.50 31.50"), QStringLiteral("2 790 1.000 4.50 4.50"),
                           QStringLiteral("3 12345 1.500 10.00 15.00")}));
    EXPECT_EQ(f.txtsoma->text(), QStringLiteral("51.00"));
    EXPECT_EQ(bematech().itens().size(), 3u);
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("ARROZ 5KG")));
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();

    // Page Down, the second item, Delete, confirm.
    tecla(f.txtcodigo, Qt::Key_PageDown);
    ASSERT_TRUE(f.DBGrid1->isVisibleTo(&f));
    f.DBGrid1->selectRow(1);
    tecla(f.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Exluir o ítem '2'-FEIJAO?")});
    EXPECT_EQ(linhasVendas(),
              (QStringList{QStringLiteral("1 789 3.000 10.50 31.50"), QStringLiteral("3 12345 1.500 10.00 15.00")}));
    EXPECT_TRUE(bematech().itens().at(1).cancelado);
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("cancelado item 002")));
    EXPECT_EQ(f.txtsoma->text(), QStringLiteral("46.50"));

    // The next item takes number 4, the printer's own.
    digitar(f.txtcodigo, QStringLiteral("789"));
    tecla(f.txtcodigo, Qt::Key_Return);
    EXPECT_EQ(linhasVendas().last(), QStringLiteral("4 789 1.000 10.50 10.50"));
    EXPECT_EQ(bematech().itens().size(), 4u);
    EXPECT_EQ(bematech().coo(), 1);
}

TEST_F(ItemEntry, DeletingTheLastItemKeepsTheNumberingAndTheCoupon)
{
    T_PDV2 f;
    f.show();
    for (const char* c : {"789", "790"}) {
        f.txtcodigo->setText(QString::fromLatin1(c));
        tecla(f.txtcodigo, Qt::Key_Return);
    }
    tecla(f.txtcodigo, Qt::Key_PageDown);
    tecla(f.DBGrid1, Qt::Key_Delete); // the last row is selected
    ASSERT_EQ(linhasVendas(), QStringList{QStringLiteral("1 789 1.000 10.50 10.50")});
    f.txtcodigo->setText(QStringLiteral("790"));
    tecla(f.txtcodigo, Qt::Key_Return);
    EXPECT_EQ(linhasVendas().last(), QStringLiteral("3 790 1.000 4.50 4.50"));
    // One coupon, three items on it, the second cancelled.
    EXPECT_EQ(bematech().itens().size(), 3u);
    EXPECT_TRUE(bematech().itens().at(1).cancelado);
    EXPECT_FALSE(bematech().itens().at(2).cancelado);
}

TEST_F(ItemEntry, DeletingTheOnlyItemLeavesZeroAndHidesTheGrid)
{
    T_PDV2 f;
    f.show();
    f.txtcodigo->setText(QStringLiteral("789"));
    tecla(f.txtcodigo, Qt::Key_Return);
    tecla(f.txtcodigo, Qt::Key_PageDown);
    tecla(f.DBGrid1, Qt::Key_Delete);
    EXPECT_TRUE(linhasVendas().isEmpty());
    EXPECT_EQ(f.txtsoma->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(f.DBGrid1->isVisibleTo(&f));
    // Page Up with nothing to pay does nothing.
    tecla(f.txtcodigo, Qt::Key_PageUp);
    EXPECT_EQ(responder->texts().size(), 1);
}

TEST_F(ItemEntry, RefusedCancellationKeepsTheRow)
{
    T_PDV2 f;
    f.show();
    f.txtcodigo->setText(QStringLiteral("789"));
    tecla(f.txtcodigo, Qt::Key_Return);
    bematech().falhas().codigoForcado = -2;
    bematech().falhas().vezesForcado = 1;
    tecla(f.txtcodigo, Qt::Key_PageDown);
    tecla(f.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(linhasVendas(), QStringList{QStringLiteral("1 789 1.000 10.50 10.50")});
    EXPECT_FALSE(bematech().itens().at(0).cancelado);
}

TEST_F(ItemEntry, StockRefusalAndLimitRefusal)
{
    T_PDV2 f;
    f.show();
    // No stock and no right: the supervisor release is asked and refused.
    int liberacoes = 0;
    responder->onDialog([&](QDialog&) {
        ++liberacoes;
        return int(QDialog::Rejected);
    });
    f.txtcodigo->setText(QStringLiteral("801"));
    tecla(f.txtcodigo, Qt::Key_Return);
    EXPECT_EQ(liberacoes, 1);
    EXPECT_EQ(f.txtqtd->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(linhasVendas().isEmpty());
    EXPECT_TRUE(bematech().itens().empty());

    // 3 x 400.00 is above the limit of 1000.00; 2 x 400.00 passes.
    f.txtcodigo->setText(QStringLiteral("3*800"));
    tecla(f.txtcodigo, Qt::Key_Return);
    EXPECT_EQ(responder->lastText(),
              QStringLiteral("AtençãoANA O valor limite de venda por produto é de :'1000.00'!!!"));
    EXPECT_TRUE(linhasVendas().isEmpty());
    EXPECT_TRUE(bematech().itens().empty());
    f.txtcodigo->setText(QStringLiteral("2*800"));
    tecla(f.txtcodigo, Qt::Key_Return);
    EXPECT_EQ(linhasVendas(), QStringList{QStringLiteral("1 800 2.000 400.00 800.00")});
}

TEST_F(ItemEntry, UnknownCodeBeepsAndKeepsTheCode)
{
    T_PDV2 f;
    f.show();
    f.txtcodigo->setText(QStringLiteral("999"));
    tecla(f.txtcodigo, Qt::Key_Return);
    EXPECT_EQ(fiscal::bipes().size(), 4);
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("999"));
    EXPECT_TRUE(responder->texts().isEmpty());
}

TEST_F(ItemEntry, PrinterRefusalWritesNoRowAndKeepsTheNumber)
{
    T_PDV2 f;
    f.show();
    f.txtcodigo->setText(QStringLiteral("789"));
    tecla(f.txtcodigo, Qt::Key_Return);
    bematech().falhas().codigoForcado = -2;
    bematech().falhas().vezesForcado = 1;
    f.txtcodigo->setText(QStringLiteral("790"));
    tecla(f.txtcodigo, Qt::Key_Return);
    EXPECT_EQ(linhasVendas(), QStringList{QStringLiteral("1 789 1.000 10.50 10.50")});
    f.txtcodigo->setText(QStringLiteral("790"));
    tecla(f.txtcodigo, Qt::Key_Return);
    EXPECT_EQ(linhasVendas().last(), QStringLiteral("2 790 1.000 4.50 4.50"))
        << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bematech().itens().size(), 2u);
}

TEST_F(ItemEntry, InterruptedSaleIsResumed)
{
    {
        T_PDV2 f;
        f.show();
        for (const char* c : {"789", "790"}) {
            f.txtcodigo->setText(QString::fromLatin1(c));
            tecla(f.txtcodigo, Qt::Key_Return);
        }
    }
    // A new screen (after a power cut) lists the rows, shows their subtotal and numbers on.
    T_PDV2 g;
    g.show();
    EXPECT_EQ(g.txtsoma->text(), QStringLiteral("15.00"));
    EXPECT_EQ(g.nitens, 3);
    EXPECT_TRUE(g.Memo1->toPlainText().contains(QStringLiteral("1   789 ARROZ 5KG")));
    g.txtcodigo->setText(QStringLiteral("789"));
    tecla(g.txtcodigo, Qt::Key_Return);
    EXPECT_EQ(linhasVendas().size(), 3);
    // Still one coupon: the resumed sale did not open another one.
    EXPECT_EQ(bematech().itens().size(), 3u);
    EXPECT_EQ(bematech().coo(), 1);
}

TEST_F(ItemEntry, PromotionalPriceAndDiscountColumns)
{
    T_PDV2 f;
    f.show();
    f.txtcodigo->setText(QStringLiteral("790"));
    tecla(f.txtcodigo, Qt::Key_Return);
    DataSet r = testkit::db().select(
        QStringLiteral("select preco, descontovalor, descontoperc, operador, codigofilial from vendas"));
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.field(QStringLiteral("preco")).asCurrency().format(u"##0.00"), QStringLiteral("4.50"));
    EXPECT_EQ(r.field(QStringLiteral("descontovalor")).asCurrency().format(u"##0.00"), QStringLiteral("0.50"));
    EXPECT_EQ(r.field(QStringLiteral("descontoperc")).asCurrency().format(u"##0.00"), QStringLiteral("10.00"));
    EXPECT_EQ(r.field(QStringLiteral("operador")).asString(), QStringLiteral("ANA"));
}

TEST_F(ItemEntry, PriceCheckRefusedOnThisTerminal)
{
    configurarEcf('1', "N");
    T_PDV2 f;
    f.show();
    tecla(f.txtcodigo, Qt::Key_F11);
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Terminal não permite consulta de preço !")});
}

TEST_F(ItemEntry, OtherWorkstationsRowsAreNotTouched)
{
    testkit::db().exec(QStringLiteral("insert into vendas (id, nrcontrole, codigo, produto, quantidade, preco, total) "
                                      "values ('10.0.0.8', 1, '789', 'ARROZ 5KG', 1, 10.50, 10.50)"));
    T_PDV2 f;
    f.show();
    EXPECT_EQ(f.txtsoma->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.nitens, 1);
    EXPECT_EQ(pos::subtotalVenda(testkit::db(), QStringLiteral("10.0.0.8")), Currency::fromString(u"10.50"));
}

// The item total as the printer counts it: cut to the cent for a fraction of the unit price, rounded
// above it; the screen, the row and the tape show the same total, and a rounded one holds the desk no
// longer than another.
TEST_F(ItemEntry, ItemTotalsAgreeOnScreenRowAndTape)
{
    produto("791", "", "BANANA", "0.99", "100", "KG");
    produto("792", "", "BALA", "0.33", "100");
    produto("793", "", "CHICLETE", "0.10", "100");
    struct Caso {
        const char *digitado, *linha, *total, *fita;
    };
    for (const Caso& k : {Caso{"0.5*791", "1 791 0.500 0.99 0.49", "0.49", "0,49"},
                          Caso{"2.5*792", "2 792 2.500 0.33 0.83", "0.83", "0,83"},
                          Caso{"3*793", "3 793 3.000 0.10 0.30", "0.30", "0,30"}}) {
        SCOPED_TRACE(k.digitado);
        relogio::zerarTotalEsperado();
        T_PDV2 f;
        f.show();
        digitar(f.txtcodigo, QString::fromUtf8(k.digitado));
        tecla(f.txtcodigo, Qt::Key_Return);
        EXPECT_EQ(linhasVendas().last(), QString::fromUtf8(k.linha));
        EXPECT_EQ(f.txttotal->text(), QString::fromUtf8(k.total));
        EXPECT_TRUE(f.Memo1->toPlainText().contains(QString::fromUtf8(k.total)));
        ASSERT_FALSE(bematech().tape().isEmpty());
        EXPECT_TRUE(bematech().tapeText().section(QLatin1Char('\n'), -1).endsWith(QString::fromUtf8(k.fita)))
            << bematech().tapeText().toStdString();
        // A total rounded above the unit price is taken as any other: the desk makes no pause of its own
        // (the printer's own command waits are all that is waited).
        EXPECT_LT(relogio::totalEsperado(), 1000);
        f.close();
    }
}

// Clicks of item entry: the item list enters deletion mode, the item total opens the kit chooser (whose
// kit is not entered), the background the fiscal-printer menu. A Bematech desk asks the printer's rate
// table when the screen opens.
TEST_F(ItemEntry, ClicksOnTheListTheTotalAndTheBackground)
{
    int menus = 0;
    pos::servicos().menuECF = [&](QWidget*) { ++menus; };
    // The rate table is asked of a printer that is off: its answer (0, no communication) comes back.
    std::vector<int> codigos;
    const auto mostrarAnterior = fiscal::servicos().mostrarRetorno;
    fiscal::servicos().mostrarRetorno = [&](const fiscal::Retorno& r) { codigos.push_back(r.retornoECF.value_or(-1)); };
    bematech().falhas().desligada = true;
    T_PDV2 f;
    f.show();
    bematech().falhas().desligada = false;
    fiscal::servicos().mostrarRetorno = mostrarAnterior;
    EXPECT_EQ(codigos, std::vector<int>{0});
    f.txtcodigo->setText(QStringLiteral("789"));
    tecla(f.txtcodigo, Qt::Key_Return);

    QTest::mouseClick(f.Memo1->viewport(), Qt::LeftButton);
    EXPECT_TRUE(f.DBGrid1->isVisibleTo(&f));
    tecla(f.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(f.DBGrid1->isVisibleTo(&f));

    QStringList janelas;
    responder->onDialog([&](QDialog& d) {
        janelas << d.objectName();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(f.txttotal, Qt::LeftButton);
    EXPECT_EQ(janelas.size(), 1);
    EXPECT_EQ(linhasVendas().size(), 1);

    QTest::mouseClick(&f, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(menus, 1);
    instalarServicosPdv();
}

// A fiscal class with differentiated ICMS asks who buys: a private person from another state takes the
// class's out-of-state rate, CST and reduction; a later product of a class without differentiated
// rates, sold while item entry stays open, still takes that class's out-of-state CST and reduction.
TEST_F(ItemEntry, DifferentiatedIcmsAsksTheBuyerAndKeepsThePlace)
{
    testkit::clearTables({"classefiscal"});
    testkit::db().exec(QStringLiteral(
        "insert into classefiscal (codigo, descricao, UsarICMSDiferenciado, ICMSEstadoPJ, ICMSEstadoPF, "
        "ICMSOutroEstadoPJ, ICMSOutroEstadoPF, reducao, reducaoforaEstado, tributacaoEstado, tributacaoForaEstado) "
        "values ('010', 'DIFERENCIADA', 'S', 17, 17, 7, 12, 0, 10, '00', '20'), "
        "('011', 'COMUM', 'N', 0, 0, 0, 0, 5, 15, '00', '20')"));
    produto("794", "", "TELEVISOR", "100.00", "10");
    produto("795", "", "RADIO", "50.00", "10");
    testkit::db().exec(QStringLiteral("update produtos set codigofiscal = if(codigo='794', '010', '011') "
                                      "where codigo in ('794', '795')"));
    int perguntas = 0;
    responder->onDialog([&](QDialog& d) {
        auto& dif = dynamic_cast<T_frmAliquotaDif&>(d);
        ++perguntas;
        dif.show();
        testkit::clicar(dif.opcoes[3]); // a private person from another state
        testkit::clicar(dif.btConfirmar);
        return dif.result();
    });
    T_PDV2 f;
    f.show();
    for (const char* codigo : {"794", "795"}) {
        digitar(f.txtcodigo, QString::fromLatin1(codigo));
        tecla(f.txtcodigo, Qt::Key_Return);
    }
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(f.tipoAliquota, QStringLiteral("PFF"));
    EXPECT_EQ(
        testkit::linhas(testkit::db(), QStringLiteral("select concat(codigo, ' ', icms, ' ', tributacao, ' ', "
                                                      "percentualRedBaseCalcICMS) from vendas order by nrcontrole")),
        (QStringList{QStringLiteral("794 12 20 10.00"), QStringLiteral("795 17 20 15.00")}));
    EXPECT_EQ(bematech().itens().size(), 2u);
}

} // namespace postest
