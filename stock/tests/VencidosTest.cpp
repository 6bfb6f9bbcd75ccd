// Expired products: the documents (closing sets the goods aside), the follow-up's marks between
// workstations, each way of settlement through the rows it leaves, a settlement that fails part-way,
// and both windows driven as a person drives them.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "products/Servicos.h"
#include "stock/AcertoVencidos.h"
#include "stock/Vencidos.h"
#include "stock/screens/T_frmProdVenc.h"
#include "stock/screens/T_frmRelProdVenc.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace vencidos_test {

using namespace testkit;

// Puts a known stock in the database before each test and holds the shortcuts the tests share.
// documento() makes a document of expired goods, marcarTodos() marks its items for one
// workstation, and l() and produtosLinhas() read back the rows left behind. Results are compared
// as text, so an expected row such as "10|17.00|8.00|0.00" depends directly on the figures
// inserted in SetUp.
class VencidosTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The globals carry the same branch, operator, station and product table that sessao()
        // gives to the direct calls. Change the two together, or the tests would work under two
        // identities at once.
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("10.0.0.5");
        glb_data = QDate::currentDate();
        // Several tests read a number or an inc with no where clause, take min(inc) or count a
        // whole table. Those queries find the right row only because nothing from an earlier test
        // is left.
        testkit::clearTables({"produtos", "produtosfilial", "produtosperdas", "contvencidos", "produtosvencidos",
                              "produtosvencidosubtitutos", "entradas", "fornecedores", "senhas", "filiais",
                              "configfinanc"});
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values "
                              "('00001', 'MATRIZ', 'LOJA MATRIZ')"));
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, estcontrolevencidos) values "
                              "('ANA', '00001', 'S')"));
        c.exec(QStringLiteral("insert into fornecedores (empresa, situacao) values ('CEREAIS SA', 'Ativo'), "
                              "('LATICINIOS', 'Ativo')"));
        // The three costs differ (2.5, 4 and 1), so a cost total shows which items went into it:
        // 7.50 can be 3 ARROZ, 2.00 can be 2 MILHO. Only ARROZ starts with a shelf quantity.
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras, "
                              "custo, customedio, precovenda, grupo, fornecedor) values "
                              "('10', '00001', 'ARROZ 5KG', 20, 8, 2.5, 2.5, 4, 'MERCEARIA', 'CEREAIS SA'),"
                              "('11', '00001', 'FEIJAO 1KG', 6, 0, 4, 4, 7, 'MERCEARIA', 'CEREAIS SA'),"
                              "('12', '00001', 'MILHO 500G', 3, 0, 1, 1, 2, 'MERCEARIA', 'CEREAIS SA')"));
        // Stands in for the product chooser and returns an empty optional, as if nothing had been
        // picked, so no test depends on a selection dialog.
        produtos::servicos().escolherProduto = [](QWidget*, const produtos::OpcoesSeletor&) {
            return std::optional<DataSet>();
        };
    }
    // Uses the same default station as marcarTodos(), so the marks and the settlement that follows
    // them are made from one workstation.
    Sessao sessao(const QString& estacao = QStringLiteral("10.0.0.5")) const
    {
        Sessao s;
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = estacao;
        s.tabelaProdutos = QStringLiteral("produtos");
        return s;
    }
    // A closed document of CEREAIS SA with the items given (code, quantity, shelf part).
    qint64 documento(std::initializer_list<std::tuple<const char*, int, int>> itens, bool encerrar = true)
    {
        // The document has to exist first, because each item carries its number.
        const qint64 n = estoque::criarDocumentoVencidos(c, sessao(), QStringLiteral("CEREAIS SA"), QString());
        for (const auto& [codigo, q, prat] : itens) {
            estoque::ItemVencido i;
            i.numero = n;
            i.codigo = QString::fromLatin1(codigo);
            i.quantidade = Currency::fromUnits(q);
            i.qtdprateleiras = Currency::fromUnits(prat);
            i.vencimento = QDate::currentDate();
            i.lote = QStringLiteral("L1");
            i.fornecedor = QStringLiteral("CEREAIS SA");
            // An EXPECT and not an ASSERT: the ASSERT macros return without a value, which does
            // not compile in a function that returns the number.
            EXPECT_EQ(estoque::incluirItemVencido(c, sessao(), i), estoque::InclusaoVencido::Incluido);
        }
        // With encerrar false the document stays open, for tests that look at items before closing
        // or need one whose document is still open.
        if (encerrar) {
            EXPECT_TRUE(estoque::encerrarVencidos(c, sessao(), n));
        }
        return n;
    }
    // alternarMarca() is a toggle, so this marks items only when they start unmarked; a second
    // call for the same station would clear them again. Its result is not checked here, so a
    // refused mark shows up only in the later expectations.
    void marcarTodos(const QString& estacao = QStringLiteral("10.0.0.5"))
    {
        const DataSet d = c.select(QStringLiteral("select inc from produtosvencidos"));
        for (int i = 0; i < d.recordCount(); ++i)
            estoque::alternarMarca(c, d.field(i, QStringLiteral("inc")).asInteger(), QStringLiteral("00001"), estacao);
    }
    QStringList produtosLinhas()
    {
        // The order by keeps the rows in a fixed order for the list comparison. concat_ws skips
        // NULL arguments, so a NULL quantity would shorten the row instead of showing as an empty
        // place.
        return l(
            "select concat_ws('|', codigo, quantidade, qtdprateleiras, qtdvencidos) from produtos order by codigo");
    }
    QStringList l(const QString& sql) { return linhas(c, sql); }
    Connection& c = testkit::db();
};

// Follows one document from open to closed: the item rows as entered, the stock after closing,
// then the refusal of a second closing, of new items and of a deletion.
TEST_F(VencidosTest, ClosingSetsTheItemsAsideOnceAndRefusesMore)
{
    const qint64 n = documento({{"10", 10, 4}, {"11", 2, 0}}, false);
    // documento() sets neither the product name, the cost, the group, the type nor the encerrado
    // flag, so these expected values show what incluirItemVencido() fills in by itself. The item's
    // encerrado is still N at this point.
    EXPECT_EQ(l("select concat_ws('|', numero, codigo, produto, quantidade, qtdprateleiras, tipo, custo, lote, "
                "fornecedor, encerrado, grupo) from produtosvencidos order by codigo"),
              (QStringList{QString::number(n) + "|10|ARROZ 5KG|10.00|4.00|V|2.50000|L1|CEREAIS SA|N|MERCEARIA",
                           QString::number(n) + "|11|FEIJAO 1KG|2.00|0.00|V|4.00000|L1|CEREAIS SA|N|MERCEARIA"}));
    EXPECT_TRUE(estoque::encerrarVencidos(c, sessao(), n));
    EXPECT_FALSE(estoque::encerrarVencidos(c, sessao(), n));
    // One closing gives ARROZ 20 - 10 = 10 in stock, 8 - 4 = 4 on the shelf and 10 set aside;
    // FEIJAO goes from 6 to 4 with 2 set aside. If the refused second call had moved goods again,
    // ARROZ would be at 0. The quantity falls by the whole 10, so the shelf part is included in it
    // and not added to it.
    EXPECT_EQ(produtosLinhas(), (QStringList{"10|10.00|4.00|10.00", "11|4.00|0.00|2.00", "12|3.00|0.00|0.00"}));
    estoque::ItemVencido i;
    i.numero = n;
    i.codigo = QStringLiteral("12");
    i.quantidade = Currency::fromUnits(1);
    EXPECT_EQ(estoque::incluirItemVencido(c, sessao(), i), estoque::InclusaoVencido::DocumentoFechado);
    // No document has this number, since the tables were cleared and only one was created. A
    // missing document gets the same answer as a closed one.
    i.numero = n + 40;
    EXPECT_EQ(estoque::incluirItemVencido(c, sessao(), i), estoque::InclusaoVencido::DocumentoFechado);
    EXPECT_FALSE(estoque::excluirItemVencido(
        c, sessao(), n, c.scalar(QStringLiteral("select min(inc) from produtosvencidos")).toLongLong()));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from produtosvencidos")).toInt(), 2);
}

// Passes one mark between stations a and b: a sets it, b is refused, a clears it, b takes it.
// custoMarcado() is read along the way to show whose total the item counts in.
TEST_F(VencidosTest, AMarkBelongsToTheWorkstationThatSetIt)
{
    documento({{"10", 3, 0}});
    const qint64 aberto = documento({{"11", 1, 0}}, false);
    const qint64 inc = c.scalar(QStringLiteral("select inc from produtosvencidos where codigo='10'")).toLongLong();
    const qint64 incAberto =
        c.scalar(QStringLiteral("select inc from produtosvencidos where numero=:n"), {{QStringLiteral("n"), aberto}})
            .toLongLong();
    const QString a = QStringLiteral("10.0.0.5"), b = QStringLiteral("10.0.0.6");
    EXPECT_TRUE(estoque::alternarMarca(c, inc, QStringLiteral("00001"), a));
    // 3 ARROZ at a cost of 2.50 make 7.50.
    EXPECT_EQ(estoque::custoMarcado(c, QStringLiteral("00001"), a), Currency::fromString(u"7.50"));
    EXPECT_FALSE(estoque::alternarMarca(c, inc, QStringLiteral("00001"), b)); // held by the other one
    EXPECT_EQ(estoque::custoMarcado(c, QStringLiteral("00001"), b), Currency());
    EXPECT_FALSE(estoque::alternarMarca(c, incAberto, QStringLiteral("00001"), b)); // its document is open
    // The same call that set the mark now clears it, which brings a's total back to zero and
    // leaves the item free for b.
    EXPECT_TRUE(estoque::alternarMarca(c, inc, QStringLiteral("00001"), a));
    EXPECT_EQ(estoque::custoMarcado(c, QStringLiteral("00001"), a), Currency());
    EXPECT_TRUE(estoque::alternarMarca(c, inc, QStringLiteral("00001"), b));
    estoque::desmarcarEstacao(c, a); // another workstation's window closing leaves b's mark
    EXPECT_EQ(l("select concat_ws('|', marcado, ip) from produtosvencidos where inc=" + QString::number(inc)),
              QStringList{"S|10.0.0.6"});
}

// One way of settlement and the rows it must leave. The lists hold text in the same column order
// as the queries of the test that reads them, so a column added to a query has to be added here
// too.
struct CasoAcerto {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters and digits only.
    const char* nome;
    // 1 to 4, as the cases below use them: the same products back, other products back, a loss, a
    // bonus.
    int forma;
    bool outroSubstituto; // way 2: the FEIJAO given for the ARROZ
    QStringList produtos;
    QStringList entradas;
    QStringList perdas;
    // Compared with the column's text, hence "0.00" and not "0" when no bonus is due.
    QString bonificacao;
};

class AcertoTest : public VencidosTest, public ::testing::WithParamInterface<CasoAcerto> {};

// Runs the whole settlement in the order it needs: closed document, marks, proposed substitutes,
// then the conclusion. The same 3 ARROZ and 2 MILHO go through each way, so the cases differ only
// in what they leave behind.
TEST_P(AcertoTest, EachWayOfSettlementLeavesItsRows)
{
    const CasoAcerto& k = GetParam();
    documento({{"10", 3, 0}, {"12", 2, 0}});
    marcarTodos();
    estoque::processarSubstitutos(c, sessao(), QStringLiteral("00001"), k.forma, 77);
    // processarSubstitutos() has already put ARROZ in as its own substitute, so that row is
    // removed before 2 FEIJAO take its place. MILHO keeps its own, which is why the expected
    // entries of this case are FEIJAO and MILHO.
    if (k.outroSubstituto) {
        estoque::excluirSubstituto(c, sessao().estacao, QStringLiteral("10"));
        EXPECT_TRUE(estoque::adicionarSubstituto(c, sessao(), QStringLiteral("00001"), QStringLiteral("11"),
                                                 Currency::fromUnits(2), k.forma, 77));
    }
    estoque::Acerto a;
    a.filial = QStringLiteral("00001");
    a.forma = k.forma;
    a.pedido = 77;
    a.fornecedor = QStringLiteral("CEREAIS SA");
    a.observacao = QStringLiteral("acordo");
    const estoque::ResultadoAcerto r = estoque::concluirAcerto(c, sessao(), a);
    EXPECT_EQ(r.itens, 2);
    // The cost of the expired goods, 3 x 2.50 + 2 x 1.00 = 9.50, in each way. In way 2 the
    // substitutes are worth 2 x 4.00 + 2 x 1.00 = 10.00, and that does not change it.
    EXPECT_EQ(r.custo, Currency::fromString(u"9.50"));
    EXPECT_EQ(l("select concat_ws('|', codigo, encerrado, pedidocompra, interpolador is not null) from "
                "produtosvencidos order by codigo"),
              (QStringList{"10|S|77|1", "12|S|77|1"}));
    EXPECT_EQ(produtosLinhas(), k.produtos);
    EXPECT_EQ(l("select concat_ws('|', codigo, quantidade, operacao, Lancada, fornecedor) from entradas order by "
                "codigo"),
              k.entradas);
    EXPECT_EQ(l("select concat_ws('|', codigo, quantidade, tipo, observacao, numero) from produtosperdas order by "
                "codigo"),
              k.perdas);
    EXPECT_EQ(c.scalar(QStringLiteral("select bonificacao from fornecedores where empresa='CEREAIS SA'")).toString(),
              k.bonificacao);
    // Ways 1 and 2 bring goods back, so both substitute rows must end resolved with the order and
    // the note. Ways 3 and 4 must leave no row resolved like that.
    const bool trocas = k.forma <= 2;
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from produtosvencidosubtitutos where resolvido='S' and "
                                      "pedidocompra=77 and observacao='acordo'"))
                  .toInt(),
              trocas ? 2 : 0);
}

// Closing leaves ARROZ at 17 and MILHO at 1, and each case starts from there. Way 1 brings both
// back to 20 and 3. Way 2 leaves ARROZ at 17 and raises FEIJAO from 6 to 8. Ways 3 and 4 return
// nothing and write loss rows of type V or B, and only way 4 credits the supplier with the 9.50.
// The amount set aside ends at zero in all four.
INSTANTIATE_TEST_SUITE_P(Formas, AcertoTest,
                         ::testing::Values(CasoAcerto{"MesmosProdutos",
                                                      1,
                                                      false,
                                                      {"10|20.00|8.00|0.00", "11|6.00|0.00|0.00", "12|3.00|0.00|0.00"},
                                                      {"10|3.00|00002|X|CEREAIS SA", "12|2.00|00002|X|CEREAIS SA"},
                                                      {},
                                                      "0.00"},
                                           CasoAcerto{"OutrosProdutos",
                                                      2,
                                                      true,
                                                      {"10|17.00|8.00|0.00", "11|8.00|0.00|0.00", "12|3.00|0.00|0.00"},
                                                      {"11|2.00|00002|X|CEREAIS SA", "12|2.00|00002|X|CEREAIS SA"},
                                                      {},
                                                      "0.00"},
                                           CasoAcerto{"Perdas",
                                                      3,
                                                      false,
                                                      {"10|17.00|8.00|0.00", "11|6.00|0.00|0.00", "12|1.00|0.00|0.00"},
                                                      {},
                                                      {"10|3.00|V|acordo|0", "12|2.00|V|acordo|0"},
                                                      "0.00"},
                                           CasoAcerto{"Bonificacao",
                                                      4,
                                                      false,
                                                      {"10|17.00|8.00|0.00", "11|6.00|0.00|0.00", "12|1.00|0.00|0.00"},
                                                      {},
                                                      {"10|3.00|B|acordo|0", "12|2.00|B|acordo|0"},
                                                      "9.50"}),
                         [](const ::testing::TestParamInfo<CasoAcerto>& i) { return std::string(i.param.nome); });

// Makes a way 1 settlement fail at its insert into entradas and checks that stock, items,
// substitutes and entries all stand as they did before it.
TEST_F(VencidosTest, ASettlementThatFailsPartWayChangesNothing)
{
    documento({{"10", 3, 0}});
    marcarTodos();
    estoque::processarSubstitutos(c, sessao(), QStringLiteral("00001"), 1, 0);
    // Taken after the closing, so the goods are already set aside; the failed settlement must
    // leave exactly this state, not the stock of SetUp.
    const QStringList antes = produtosLinhas();
    // The server itself raises the error, so the failure arrives in the middle of the real
    // settlement as a DbError.
    c.execRaw("CREATE TRIGGER tolv_teste_falha BEFORE INSERT ON entradas FOR EACH ROW "
              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'");
    estoque::Acerto a;
    a.filial = QStringLiteral("00001");
    a.forma = 1;
    a.fornecedor = QStringLiteral("CEREAIS SA");
    // EXPECT_THROW lets the test go on even when the call throws something else or nothing, so the
    // trigger is still dropped. Left in place, it would make later inserts into entradas fail.
    EXPECT_THROW(estoque::concluirAcerto(c, sessao(), a), DbError);
    c.execRaw("DROP TRIGGER tolv_teste_falha");
    EXPECT_EQ(produtosLinhas(), antes);
    // The item is still open and still marked and has no order, so the same settlement could be
    // tried again.
    EXPECT_EQ(l("select concat_ws('|', encerrado, marcado, pedidocompra is null) from produtosvencidos"),
              QStringList{"N|S|1"});
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from produtosvencidosubtitutos where resolvido='N'")).toInt(),
              1);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from entradas")).toInt(), 0);
}

// The entry panel driven by keys: one item of the product with its quantity and shelf part.
void digitarItemVencido(T_frmProdVenc& w, const QString& codigo, const QString& qtd, const QString& prat)
{
    // Also holds when the helper is called again: after OK the panel has to come back to the code
    // box for the next item.
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    digitarEnter(codigo);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    // Selects what the box already holds, so the typed quantity replaces it and is not added to
    // it.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(qtd);
    tecla(Qt::Key_Return); // the expiry date stays
    digitarEnter(QStringLiteral("L9"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtprat"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(prat);
    clicar(w, QStringLiteral("&OK"));
}

// A click in a cell of the list, as the mouse gives it.
void clicarCelula(QTableView* v, int linha, int coluna)
{
    // visualRect() gives viewport coordinates, so the click has to go to the viewport; sent to the
    // view itself it could land beside the cell.
    const QRect r = v->visualRect(v->model()->index(linha, coluna));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    aguardar();
}

// One story through both windows: a document is entered and closed, ARROZ is exchanged for the
// same product, and MILHO is settled later as a bonus under a purchase order. The steps build on
// each other, and the table checks at the end cover both settlements.
TEST_F(VencidosTest, ExpiredGoodsAreReturnedAndSettledPartByExchangePartByBonus)
{
    // Declared outside the blocks so that it outlives each of the windows whose messages it
    // handles.
    Responder r;
    {
        T_frmProdVenc w;
        mostrar(w);
        EXPECT_EQ(w.txtNumero->text(), QStringLiteral("00001"));
        // With no supplier chosen, Novo only shows the message; the same button creates the
        // document once one is selected.
        clicar(w, QStringLiteral("Novo"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Escolha um fornecedor !"));
        escolherComMouse(w.cboFornecedor, QStringLiteral("CEREAIS SA"));
        clicar(w, QStringLiteral("Novo"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Criar um novo?"));
        const QString n = c.scalar(QStringLiteral("select numero from contvencidos")).toString();
        EXPECT_EQ(w.txtNumero->text(), n.rightJustified(5, u'0'));
        digitarItemVencido(w, QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("1"));
        digitarItemVencido(w, QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("0"));
        // A repeated product gets through all the boxes and is refused only at the end. Its
        // quantity of 1 must not count: ARROZ ends at 17 below, not 16.
        digitarItemVencido(w, QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("0"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Código já incluido !"));
        clicar(w, QStringLiteral("&Cancelar"));
        clicar(w, QStringLiteral("&Encerrar"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Confirma encerramento ?"));
        EXPECT_FALSE(w.btDigitar->isEnabled());
    }
    // ARROZ: 20 - 3 = 17 in stock, 8 - 1 = 7 on the shelf, 3 set aside. MILHO: 3 - 2 = 1 in stock,
    // 2 set aside.
    EXPECT_EQ(produtosLinhas(), (QStringList{"10|17.00|7.00|3.00", "11|6.00|0.00|0.00", "12|1.00|0.00|2.00"}));

    // The follow-up: the ARROZ exchanged for the same product; then, in the window opened again, the
    // MILHO settled as a bonus.
    {
        T_frmRelProdVenc w;
        mostrar(w);
        escolherComMouse(w.cboFornecedor, QStringLiteral("CEREAIS SA"));
        clicar(w.rbPendentes);
        clicar(w, QStringLiteral("&Visualizar"));
        // An ASSERT, because the steps below click on row 0 and would mean nothing on a list of
        // another size.
        ASSERT_EQ(w.DBGrid1->model()->rowCount(), 2); // ARROZ, MILHO
        clicarCelula(w.DBGrid1, 0, 0);
        EXPECT_EQ(w.lblSelecionados->text(), QStringLiteral("Selecionados R$: 7.50"));
        clicar(w, QStringLiteral("&Destinar produtos vencidos"));
        // No way is picked before this, so the window's initial choice applies; the entry of 3
        // ARROZ checked at the end shows that it is the exchange for the same products.
        clicar(w, QStringLiteral("&Processar"));
        EXPECT_EQ(w.lblTotalSubstitutos->text(), QStringLiteral("Total Custo R$: 7.50"));
        clicar(w, QStringLiteral("&Concluir"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Confirma destino dos produtos vencidos ?"));
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1); // MILHO left pending
        EXPECT_FALSE(w.btdestinar->isEnabled());
    }
    {
        // As the purchase order 55 opens it for its supplier.
        T_frmRelProdVenc w;
        // Called before the window is shown. It fixes the supplier, and the pending row is listed
        // without a click on Visualizar.
        ASSERT_TRUE(
            w.prepararPedido(QStringLiteral("CEREAIS SA"), QStringLiteral("00001 MATRIZ"), QStringLiteral("55")));
        mostrar(w);
        EXPECT_FALSE(w.cboFornecedor->isEnabled());
        ASSERT_EQ(w.DBGrid1->model()->rowCount(), 1);
        clicarCelula(w.DBGrid1, 0, 0);
        EXPECT_EQ(w.lblSelecionados->text(), QStringLiteral("Selecionados R$: 2.00"));
        clicar(w, QStringLiteral("&Destinar produtos vencidos"));
        EXPECT_TRUE(w.pnlDestino->isVisible());
        // The array counts from 0, so index 3 is the fourth way, the bonus. No goods come back for
        // it, and the substitutes group is expected to be disabled.
        clicar(w.rbForma[3]);
        clicar(w, QStringLiteral("&Processar"));
        EXPECT_FALSE(w.grpSubstitutos->isEnabled());
        clicar(w, QStringLiteral("&Concluir"));
        clicar(w, QStringLiteral("&Fechar"));
    }
    // ARROZ is back at 17 + 3 = 20, but its shelf quantity stays at 7: exchanged goods enter the
    // stock, not the shelf. MILHO stays at 1, as a bonus returns no goods.
    EXPECT_EQ(produtosLinhas(), (QStringList{"10|20.00|7.00|0.00", "11|6.00|0.00|0.00", "12|1.00|0.00|0.00"}));
    EXPECT_EQ(l("select concat_ws('|', codigo, quantidade, operacao, Lancada) from entradas"),
              QStringList{"10|3.00|00002|X"});
    EXPECT_EQ(l("select concat_ws('|', codigo, quantidade, tipo) from produtosperdas"), QStringList{"12|2.00|B"});
    EXPECT_EQ(c.scalar(QStringLiteral("select bonificacao from fornecedores where empresa='CEREAIS SA'")).toString(),
              QStringLiteral("2.00"));
    // coalesce is needed because concat_ws would drop a NULL order without a trace. ARROZ was
    // settled outside any order and shows "-", MILHO under order 55. Both marks are cleared by the
    // settlement.
    EXPECT_EQ(l("select concat_ws('|', codigo, encerrado, marcado, coalesce(pedidocompra, '-')) from produtosvencidos "
                "order by codigo"),
              (QStringList{"10|S|N|-", "12|S|N|55"}));
}

} // namespace vencidos_test
