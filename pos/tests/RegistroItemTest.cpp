// Registration of an item in few round trips: the coupon's state read with the product, the row and the
// coupon counter written by one procedure, the subtotal carried forward on the screen.

#include "PosTestSupport.h"
#include "fiscal/CupomFiscal.h"
#include "pos/BuscaProduto.h"
#include "pos/screens/T_PDV2.h"
#include "pos/VendaAtual.h"
#include "platform/testkit/Usuario.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace postest {

// Checks item registration at two depths: by calling the look-up, insert and subtotal functions
// directly on the test database, and by typing codes into T_PDV2 while simulated fiscal printers
// answer. Both depths meet in two tables, vendas for the item rows and vendascupom for the open
// flag and the next item number, keyed by the workstation in glb_ip. The screen tests compare
// three records of one sale: the rows, the printer's own list and the text on the screen.
// Database, printers and responder outlive a loop pass, so looping tests clear what the previous
// pass left before they build a screen.
class RegistroItem : public PosTest {
protected:
    // Writes to vendas alone and leaves vendascupom untouched, which is how a test gets rows
    // without a counter. Quantity 1 at 10.50 is fixed, so a row adds 10.50 to its workstation's
    // subtotal.
    static void linhaVenda(const char* id, int nr)
    {
        testkit::db().exec(
            QStringLiteral("insert into vendas (id, nrcontrole, codigo, produto, quantidade, preco, total) "
                           "values (:id, :nr, '789', 'ARROZ 5KG', 1, 10.50, 10.50)"),
            {{QStringLiteral("id"), QString::fromLatin1(id)}, {QStringLiteral("nr"), nr}});
    }

    // Builds an item whose figures agree: 2 x 10.50 = 21.00. The original price and the seller are
    // left unset here, and the insertion test reads back what the row holds for them.
    static pos::ItemVenda item(int nr)
    {
        pos::ItemVenda i;
        i.id = glb_ip;
        i.codigofilial = glb_filial;
        i.operador = glb_operador;
        i.codigo = QStringLiteral("789");
        i.produto = QStringLiteral("ARROZ 5KG");
        i.unidade = QStringLiteral("UN");
        i.tributacao = QStringLiteral("00");
        i.quantidade = Currency::fromUnits(2);
        i.preco = Currency::fromString(u"10.50");
        i.total = Currency::fromString(u"21.00");
        i.icms = 17;
        i.nrcontrole = nr;
        return i;
    }

    // Sums the stored rows afresh, giving a figure independent of the one the screen carries
    // forward. The format must match the screen's, because the two are compared as text.
    static QString subtotalDasLinhas() { return pos::subtotalVenda(testkit::db(), glb_ip).format(u"##0.00"); }
};

TEST_F(RegistroItem, TheLookUpCarriesTheCouponStateOfItsWorkstation)
{
    struct Caso {
        const char* nome;
        const char* contador; // vendascupom row: "S5" open with next item 5, "N1" closed, "" none
        std::vector<std::pair<const char*, int>> linhas;
        bool aberto;
        // The larger of the stored counter and the highest row number plus one. S5 with rows 1 and
        // 3 gives 5, not 4, so a cancelled item's number is not reused; N1 with row 4 gives 5, not
        // 1.
        int proximo;
    };
    // The coupon counts as open when the counter says S or when the workstation has rows, even if
    // the counter says N or is absent. Rows under another workstation's id count for neither the
    // flag nor the number.
    const std::vector<Caso> casos = {
        {"empty sale", "", {}, false, 1},
        {"opened with the consumer's document", "S1", {}, true, 1},
        {"counter past a cancelled last item", "S5", {{"10.0.0.9", 1}, {"10.0.0.9", 3}}, true, 5},
        {"rows left without counter", "", {{"10.0.0.9", 1}, {"10.0.0.9", 2}}, true, 3},
        {"rows beyond a closed counter", "N1", {{"10.0.0.9", 4}}, true, 5},
        {"another workstation's rows", "", {{"10.0.0.8", 7}}, false, 1},
    };
    Connection& c = testkit::db();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Rows left by the previous case would raise the next item number and open the coupon of
        // this one.
        testkit::clearTables({"vendas", "vendascupom"});
        const QString contador = QString::fromLatin1(k.contador);
        // Splits "S5" into the flag S and the number 5. An empty text inserts nothing, which is a
        // different case from a counter row marked closed.
        if (!contador.isEmpty())
            c.exec(QStringLiteral("insert into vendascupom (id, cupomaberto, proximoitem) values (:id, :a, :p)"),
                   {{QStringLiteral("id"), glb_ip},
                    {QStringLiteral("a"), contador.left(1)},
                    {QStringLiteral("p"), contador.mid(1).toInt()}});
        for (const auto& [id, nr] : k.linhas)
            linhaVenda(id, nr);

        // The last argument asks for the coupon state along with the product, so one call serves
        // both. Further down the same call without it returns no state.
        const pos::ProdutoEncontrado r =
            pos::buscarProduto(c, QStringLiteral("7891000100103"), glb_filial, tabelaProdutos(), QStringLiteral("25"),
                               QStringLiteral("2"), glb_ip);
        ASSERT_TRUE(r.encontrado());
        EXPECT_EQ(r.produto.field(QStringLiteral("descricao")).asString(), QStringLiteral("ARROZ 5KG"));
        // Stops the test here when the state is absent, since the next lines dereference it.
        ASSERT_TRUE(r.cupom.has_value());
        EXPECT_EQ(r.cupom->aberto, k.aberto);
        EXPECT_EQ(r.cupom->proximoItem, k.proximo);
        // The desk's own look-up carries the same state.
        const pos::ProdutoEncontrado caixa =
            pos::buscarProdutoDoCaixa(c, QStringLiteral("7891000100103"), glb_filial, tabelaProdutos(),
                                      QStringLiteral("25"), QStringLiteral("2"), glb_ip);
        ASSERT_TRUE(caixa.cupom.has_value());
        EXPECT_EQ(caixa.cupom->aberto, k.aberto);
        EXPECT_EQ(caixa.cupom->proximoItem, k.proximo);
        // The state read alone says the same.
        const pos::EstadoCupom sozinho = pos::estadoCupom(c, glb_ip);
        EXPECT_EQ(sozinho.aberto, k.aberto);
        EXPECT_EQ(sozinho.proximoItem, k.proximo);
    }
    // Without a workstation, or without a product, there is no state.
    EXPECT_FALSE(pos::buscarProduto(c, QStringLiteral("789"), glb_filial, tabelaProdutos(), QStringLiteral("25"),
                                    QStringLiteral("2"))
                     .cupom);
    // The workstation is given, yet the state is absent because it travels with the product found.
    // A caller has to check that the product was found before it reads cupom.
    const pos::ProdutoEncontrado nada = pos::buscarProduto(c, QStringLiteral("999"), glb_filial, tabelaProdutos(),
                                                           QStringLiteral("25"), QStringLiteral("2"), glb_ip);
    EXPECT_FALSE(nada.encontrado());
    EXPECT_FALSE(nada.cupom);
}

// The desk's look-up reads only the columns item entry uses, with the values of the full product row,
// by code and by barcode; the quantity available is the stock less what pre-sales hold.
TEST_F(RegistroItem, TheDeskLookUpReadsTheColumnsItemEntryUses)
{
    Connection& c = testkit::db();
    // Gives the compared columns distinctive values, so that a column left out or swapped in the
    // desk's look-up shows as a difference. The 3 units held by pre-sales feed the availability
    // check at the end.
    c.exec(QStringLiteral("update produtos set qtdprevenda=3, custo=4.25, situacao='Normal', tipo='0 - Produto', "
                          "percentualRedBaseCalcICMS=10, codigofiscal='001', tributacao='20' "
                          "where codigobarras='7891000100103'"));
    // The columns the desk's look-up has to return. A column added to or dropped from that look-up
    // must change here too, because the field count is checked against this list.
    const QStringList colunas = {QStringLiteral("codigo"),
                                 QStringLiteral("codigobarras"),
                                 QStringLiteral("descricao"),
                                 QStringLiteral("unidade"),
                                 QStringLiteral("precovenda"),
                                 QStringLiteral("descontopromocao"),
                                 QStringLiteral("custo"),
                                 QStringLiteral("situacao"),
                                 QStringLiteral("tipo"),
                                 QStringLiteral("icms"),
                                 QStringLiteral("percentualRedBaseCalcICMS"),
                                 QStringLiteral("tributacao"),
                                 QStringLiteral("codigofiscal"),
                                 QStringLiteral("disponivel")};
    // Read from the table, so that both passes of the loop reach the same product, once by its
    // code and once by its barcode.
    const QString codigo =
        c.scalar(QStringLiteral("select codigo from produtos where codigobarras='7891000100103'")).toString();
    for (const QString& digitado : {codigo, QStringLiteral("7891000100103")}) {
        SCOPED_TRACE(digitado.toStdString());
        const pos::ProdutoEncontrado todas = pos::buscarProduto(c, digitado, glb_filial, tabelaProdutos(),
                                                                QStringLiteral("25"), QStringLiteral("2"), glb_ip);
        const pos::ProdutoEncontrado caixa = pos::buscarProdutoDoCaixa(
            c, digitado, glb_filial, tabelaProdutos(), QStringLiteral("25"), QStringLiteral("2"), glb_ip);
        ASSERT_TRUE(todas.encontrado());
        ASSERT_TRUE(caixa.encontrado());
        // 14 columns plus 3 for the coupon state make 17. The comparison below finds a wrong or
        // absent column, but an extra one would show up in this count alone.
        EXPECT_EQ(caixa.produto.fieldCount(), colunas.size() + 3) << "the desk's columns and the coupon's state";
        for (const QString& coluna : colunas)
            EXPECT_EQ(caixa.produto.field(coluna).asString(), todas.produto.field(coluna).asString())
                << coluna.toStdString();
    }
    const pos::ProdutoEncontrado caixa = pos::buscarProdutoDoCaixa(
        c, QStringLiteral("7891000100103"), glb_filial, tabelaProdutos(), QStringLiteral("25"), QStringLiteral("2"));
    // A stock of 100 less the 3 held by pre-sales leaves 97.
    EXPECT_EQ(caixa.produto.field(QStringLiteral("disponivel")).asCurrency(), Currency::fromUnits(97));
    EXPECT_FALSE(caixa.cupom) << "no workstation given";
    EXPECT_FALSE(pos::buscarProdutoDoCaixa(c, QStringLiteral("999999"), glb_filial, tabelaProdutos(),
                                           QStringLiteral("25"), QStringLiteral("2"), glb_ip)
                     .encontrado());
}

TEST_F(RegistroItem, TheRowAndTheCounterAreWrittenTogether)
{
    Connection& c = testkit::db();
    // Alone, the procedure commits its own transaction: both rows are there for another connection.
    pos::inserirItem(c, item(1));
    // A second connection sees what has been committed. Reading through c would prove nothing,
    // since a connection also sees its own uncommitted rows.
    Connection outra(QStringLiteral("outra"));
    outra.setSettings(testkit::databaseSettings());
    EXPECT_EQ(outra
                  .scalar(QStringLiteral("select count(*) from vendas where id=:id and nrcontrole=1"),
                          {{QStringLiteral("id"), glb_ip}})
                  .toInt(),
              1);
    // Flag and number are joined into one text: S for open and 2 as the number after item 1.
    EXPECT_EQ(outra
                  .scalar(QStringLiteral("select concat(cupomaberto, proximoitem) from vendascupom where id=:id"),
                          {{QStringLiteral("id"), glb_ip}})
                  .toString(),
              QStringLiteral("S2"));
    // There is no where clause, so this relies on the row just written being the sole one in
    // vendas. The date is compared by the server, which answers 1 for true, so the client's clock
    // plays no part.
    DataSet r =
        c.select(QStringLiteral("select precooriginal, vendedor, total, data=current_date as hoje from vendas"));
    // item() sets neither this field nor the seller, yet the row holds the unit price as original
    // price and "000" as seller.
    EXPECT_EQ(r.field(QStringLiteral("precooriginal")).asCurrency(), Currency::fromString(u"10.50"));
    EXPECT_EQ(r.field(QStringLiteral("vendedor")).asString(), QStringLiteral("000"));
    EXPECT_EQ(r.field(QStringLiteral("total")).asCurrency(), Currency::fromString(u"21.00"));
    EXPECT_EQ(r.field(QStringLiteral("hoje")).asInteger(), 1);

    // Inside the caller's transaction it joins it: a rollback takes back the row and the counter.
    c.begin();
    pos::inserirItem(c, item(2));
    c.rollback();
    // Had the procedure committed on its own inside the caller's transaction, the rollback would
    // have come too late: two rows here and 3 as the next number.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from vendas")).toInt(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("select proximoitem from vendascupom")).toInt(), 2);

    // A row the table refuses moves no counter.
    pos::ItemVenda longo = item(3);
    // Thirty digits are more than the codigo column accepts, so the failure comes from the
    // database in the middle of the procedure, not from a check made before it.
    longo.codigo = QString(30, QLatin1Char('9'));
    EXPECT_THROW(pos::inserirItem(c, longo), DbError);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from vendas")).toInt(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("select proximoitem from vendascupom")).toInt(), 2);
    // The connection is shared. A transaction left open by the failure would swallow the
    // statements that follow it.
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(RegistroItem, TheSubtotalShownFollowsTheRowsThroughEntryDeletionAndResumption)
{
    linhaVenda("10.0.0.8", 1); // another workstation's sale counts for nothing here
    {
        // The inner block destroys this screen before the next one is built, so the second cannot
        // take its subtotal from the first.
        T_PDV2 f;
        f.show();
        // The third entry carries its quantity before the star: 3 of item 789.
        for (const char* codigo : {"789", "790", "3*789"}) {
            f.txtcodigo->setText(QString::fromLatin1(codigo));
            tecla(f.txtcodigo, Qt::Key_Return);
            // Compared after each entry, so a carried figure that drifts from the rows is caught
            // at the item that caused it.
            EXPECT_EQ(f.txtsoma->text(), subtotalDasLinhas()) << codigo;
        }
        // 10.50 + 4.50 + 3 x 10.50 = 46.50.
        EXPECT_EQ(f.txtsoma->text(), QStringLiteral("46.50"));
        // The list holds three lines per item, as they always were.
        const QStringList memo = f.Memo1->toPlainText().split(QLatin1Char('\n'));
        ASSERT_EQ(memo.size(), 9);
        // Two items of three lines come first, so the third item begins at index 6.
        EXPECT_EQ(memo[6], QStringLiteral("3   789 ARROZ 5KG"));
        EXPECT_EQ(memo[7], QString(15, QLatin1Char(' ')) + QStringLiteral("3.000x10.50") +
                               QString(13, QLatin1Char(' ')) + QStringLiteral("31.50"));
        EXPECT_EQ(memo[8], QString(37, QLatin1Char('_')));

        tecla(f.txtcodigo, Qt::Key_PageDown);
        // Row 0 is the first item, worth 10.50; deleting it takes 46.50 down to 36.00. The next
        // sale of 790 adds 4.50 and gives 40.50, which shows that entry carries on from the
        // reduced figure.
        f.DBGrid1->selectRow(0);
        tecla(f.DBGrid1, Qt::Key_Delete);
        EXPECT_EQ(f.txtsoma->text(), QStringLiteral("36.00"));
        f.txtcodigo->setText(QStringLiteral("790"));
        tecla(f.txtcodigo, Qt::Key_Return);
        EXPECT_EQ(f.txtsoma->text(), QStringLiteral("40.50"));
        EXPECT_EQ(f.txtsoma->text(), subtotalDasLinhas());
    }
    // A new screen starts from the rows and carries on from there.
    T_PDV2 g;
    g.show();
    EXPECT_EQ(g.txtsoma->text(), QStringLiteral("40.50"));
    g.txtcodigo->setText(QStringLiteral("2*790"));
    tecla(g.txtcodigo, Qt::Key_Return);
    // 40.50 + 2 x 4.50 = 49.50.
    EXPECT_EQ(g.txtsoma->text(), QStringLiteral("49.50"));
    EXPECT_EQ(g.txtsoma->text(), subtotalDasLinhas());
    // Five items were entered over the two screens. The deleted one still counts here because the
    // printer keeps it on its list, although its row no longer adds to the subtotal.
    EXPECT_EQ(bematech().itens().size(), 5u);
    // Still the first coupon: the second screen continued the open sale and did not start another.
    EXPECT_EQ(bematech().coo(), 1);
    EXPECT_TRUE(responder->texts().size() == 1) << responder->texts().join(QLatin1Char('|')).toStdString();
}

} // namespace postest

namespace postest {

// A printer that refuses the item leaves it unrecorded at the cash desk, whatever its model: the item is
// not written and the printer's message is shown.
TEST_F(RegistroItem, AnItemThePrinterRefusesIsNotRecordedOnAnyModel)
{
    for (const char modelo : {'1', '3', '5', '6'}) {
        SCOPED_TRACE(std::string(1, modelo));
        testkit::clearTables({"vendas", "vendascupom"});
        // The model has to be configured before fiscal::impressora() is asked for the printer
        // whose port is opened below.
        configurarEcf(modelo);
        const devices::Vendor vendor = modelo == '1'   ? devices::Vendor::Bematech
                                       : modelo == '3' ? devices::Vendor::Elgin
                                       : modelo == '5' ? devices::Vendor::Sweda
                                                       : devices::Vendor::Epson;
        devices::SimulatedFiscalPrinter& p = devices::fiscalPrinter(vendor);
        // The simulated printer is held by reference and keeps its items between tests, so it
        // starts from a known state.
        p.reset();
        AbrirPortaECF(fiscal::impressora());
        T_PDV2 f;
        f.show();
        f.txtcodigo->setText(QStringLiteral("789"));
        tecla(f.txtcodigo, Qt::Key_Return);
        // This item must succeed first. The refusal then falls on the second item of a coupon
        // already open, and the counts below stay at 1 instead of 0.
        ASSERT_EQ(linhasVendas().size(), 1);
        // The next item meets a printer out of paper.
        p.falhas().fimDePapel = true;
        // Drops earlier messages, so the text found below can only come from the refused item.
        responder->clear();
        f.txtcodigo->setText(QStringLiteral("790"));
        tecla(f.txtcodigo, Qt::Key_Return);
        EXPECT_EQ(linhasVendas().size(), 1);
        EXPECT_EQ(p.itens().size(), 1u);
        EXPECT_FALSE(responder->texts().isEmpty());
        // Puts back a default set of faults, otherwise the lack of paper would stay on the shared
        // printer for whatever uses it next.
        p.falhas() = devices::Falhas();
        p.reset();
    }
}

// The first item of a sale on a printer whose coupon does not open (the printer silent, its serial
// port closed): every model tells the cashier, records nothing and leaves no coupon open.
TEST_F(RegistroItem, ACouponThePrinterDoesNotOpenIsToldOnAnyModel)
{
    const std::pair<char, devices::Vendor> modelos[] = {
        {'3', devices::Vendor::Elgin}, {'4', devices::Vendor::Daruma}, {'5', devices::Vendor::Sweda}};
    for (const auto& [modelo, vendor] : modelos) {
        SCOPED_TRACE(std::string(1, modelo));
        testkit::clearTables({"vendas", "vendascupom"});
        configurarEcf(modelo);
        devices::SimulatedFiscalPrinter& p = devices::fiscalPrinter(vendor);
        p.reset();
        // Closed before the printer is switched off, so the screen finds neither an open port nor
        // a printer that answers.
        FecharPortaECF(fiscal::impressora());
        p.falhas().desligada = true;
        // Cleared before the screen is built, so a message counts whether it appears on showing
        // the screen or on entering the item.
        responder->clear();
        T_PDV2 f;
        f.show();
        f.txtcodigo->setText(QStringLiteral("789"));
        tecla(f.txtcodigo, Qt::Key_Return);
        EXPECT_TRUE(linhasVendas().isEmpty());
        EXPECT_EQ(p.documento(), devices::Documento::Nenhum);
        EXPECT_FALSE(responder->texts().isEmpty());
        p.falhas() = devices::Falhas();
        p.reset();
    }
}

// An item whose slot the printer lacks is refused before any coupon opens, on every maker: the cashier
// reads what is wrong and what to do, no coupon is left open, and once the slot is set right the same
// item opens the coupon and is sold.
TEST_F(RegistroItem, AnItemInASlotThePrinterLacksOpensNoCouponOnAnyMaker)
{
    for (const auto& [modelo, vendor] : fabricantes()) {
        SCOPED_TRACE(std::string(1, modelo));
        testkit::clearTables({"vendas", "vendascupom"});
        configurarEcf(modelo);
        // The slot that holds 17% differs by model: "Tc" on model 6 and "03" on the others.
        const QString certa = modelo == '6' ? QStringLiteral("Tc") : QStringLiteral("03");
        // Points the 17% rate at slot 09, which these printers do not have filled. This must
        // follow configurarEcf, which sets up the model.
        testkit::db().exec(QStringLiteral("update ecf set aliquota17='09' where id=:id"), {{QStringLiteral("id"), glb_ip}});
        // The update changes just the table; the settings in use follow once they are loaded
        // again.
        config::carregarEcf(glb_ip);
        devices::SimulatedFiscalPrinter& p = devices::fiscalPrinter(vendor);
        p.reset();
        // With the port open and no fault set, the slot is what is left to cause the refusal.
        AbrirPortaECF(fiscal::impressora());
        responder->clear();
        {
            T_PDV2 f;
            testkit::mostrar(f);
            // No field is named: the keys go to whatever has the focus, so the screen must be
            // shown first and must place the focus on the code field.
            testkit::digitarEnter(QStringLiteral("789"));
            EXPECT_TRUE(linhasVendas().isEmpty());
            // Zero means that no coupon number was used up, which a coupon opened and then
            // cancelled would not leave behind.
            EXPECT_EQ(p.coo(), 0) << p.tapeText().toStdString();
            EXPECT_EQ(p.documento(), devices::Documento::Nenhum);
            ASSERT_EQ(responder->texts().size(), 1) << responder->texts().join(QLatin1Char('|')).toStdString();
            // Only the beginning is compared: the slot, the item, its CST and rate, and what the
            // printer has there. The text after it may differ.
            EXPECT_TRUE(responder->texts().front().startsWith(
                QStringLiteral("A impressora fiscal não tem a alíquota do item na posição 09 !\r\rItem 789 ARROZ 5KG: CST "
                               "00, ICMS 17%; a impressora tem ali nenhuma alíquota.")))
                << responder->texts().front().toStdString();
            EXPECT_EQ(f.txtsoma->text(), QStringLiteral("0.00"));
        }
        testkit::db().exec(QStringLiteral("update ecf set aliquota17=:s where id=:id"),
                           {{QStringLiteral("s"), certa}, {QStringLiteral("id"), glb_ip}});
        config::carregarEcf(glb_ip);
        responder->clear();
        {
            T_PDV2 f;
            testkit::mostrar(f);
            testkit::digitarEnter(QStringLiteral("789"));
            EXPECT_EQ(f.txtsoma->text(), QStringLiteral("10.50")) << responder->texts().join(QLatin1Char('|')).toStdString();
            // The refused attempt used no number, so this coupon is the first.
            EXPECT_EQ(p.coo(), 1);
            ASSERT_EQ(p.itens().size(), 1u);
            // The printer reports the slot in capitals: "Tc" comes back as "TC", while "03" is
            // unaffected.
            EXPECT_EQ(p.itens().front().aliquota, certa.toUpper());
        }
        // The sale leaves its coupon open, so it is cancelled while the port can still carry the
        // command, and the next maker starts without it.
        CancelarCupomFiscal(fiscal::impressora());
        FecharPortaECF(fiscal::impressora());
    }
}

} // namespace postest
