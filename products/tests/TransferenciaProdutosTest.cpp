// Linked codes, transfers between products and their consultation, and the stock diagnosis with its
// printout: a new user creates a unit code from a box, transfers 2 boxes into 24 units and cancels
// it; then the rows of each case, two workstations cancelling one transfer, and the diagnosis sums.

#include "platform/report/TextReport.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "products/DiagnosticoEstoque.h"
#include "products/TransferenciaProdutos.h"
#include "products/screens/PainelDiagnostico.h"
#include "products/screens/PainelTransferencia.h"
#include "products/screens/T_FrmCadProdutos.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_FrmProdutosEstoque.h"
#include "products/screens/T_frmTranPrd.h"
#include "products/tests/EstoqueFixture.h"

#include "core/Sessao.h"
#include "platform/ui/DataSetModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <thread>

namespace transferencia_test {

using namespace testkit;

// Fixture for the tests below: it prepares parameters and products on top of EstoqueTeste, reads a
// product's state back as one string through qtd(), and builds the session that direct calls to
// the transfer service need.
class TransferenciaTest : public estoque_teste::EstoqueTeste {
public:
    // Runs before each test, and TransferenciasPorCaso also calls it at the start of every case,
    // because the expected quantities and the count of transprd rows hold only from a fresh start.
    void SetUp() override
    {
        EstoqueTeste::SetUp();
        // The update has to come before lerParametros(), which then picks up the changed value.
        c.exec(QStringLiteral("update configfinanc set prodcodaut = 'N'"));
        lerParametros();
        // propoeCodigo() gives access to a shared setting, so it is set here each time; the tests
        // type their own codes.
        T_FrmCadProdutos::propoeCodigo() = false;
    }
    // Box 10 (12 units, cost 24, price 36) and its unit code 11 (cost 0, price 3), and a loose product 20.
    void caixaEUnidade()
    {
        // The shelf quantity starts equal to the stock, 5 and 5, so a transfer of 2 must show
        // 3.00|3.00. The first test creates its own box without shelf stock and therefore ends at
        // -2.00 there.
        produto(QStringLiteral("10"), QStringLiteral("REFRI CX12"), "5", QStringLiteral("produtos"),
                QStringLiteral("00001"),
                {{QStringLiteral("embalagem"), 12},
                 {QStringLiteral("custo"), QStringLiteral("24")},
                 {QStringLiteral("precovenda"), QStringLiteral("36")},
                 {QStringLiteral("unidade"), QStringLiteral("CX")},
                 {QStringLiteral("qtdprateleiras"), 5}});
        // No cost is given, so a cost of 2.00000 on code 11 after a transfer can only come from
        // the box: 24 / 12. The price of 3 then yields the margin of 50.
        produto(QStringLiteral("11"), QStringLiteral("REFRI UN"), "0", QStringLiteral("produtos"),
                QStringLiteral("00001"),
                {{QStringLiteral("codigovinculado"), QStringLiteral("10")},
                 {QStringLiteral("precovenda"), QStringLiteral("3")}});
        // Nothing is linked to product 20, so it serves as the destination of a free transfer and
        // as an origin with just 1 in stock.
        produto(QStringLiteral("20"), QStringLiteral("AGUA"), "1");
    }
    // Joins the four columns in the fixed order quantity|shelf|cost|margin, so one comparison
    // covers everything a transfer changes in a product. A code with no row gives an empty string,
    // which the "destino inexistente" case relies on. concat_ws skips NULL columns, so a NULL
    // would shorten the text rather than show as zero.
    QString qtd(const QString& codigo)
    {
        return s(QStringLiteral("select concat_ws('|', quantidade, qtdprateleiras, custo, margemlucro) from produtos "
                                "where codigo = '%1'")
                     .arg(codigo));
    }
    // The operator set here is what direct calls to transferencia::transferir receive; the screens
    // use their own session.
    static Sessao sessao()
    {
        Sessao x;
        x.filial = QStringLiteral("00001");
        x.operador = QStringLiteral("ANA");
        x.tabelaProdutos = QStringLiteral("produtos");
        return x;
    }
};

// A shop's road: the unit code from the box, 2 boxes into 24 units, cancelled the same day.
TEST_F(TransferenciaTest, CodigoVinculadoTransferenciaECancelamento)
{
    produto(QStringLiteral("10"), QStringLiteral("REFRI CX12"), "5", QStringLiteral("produtos"),
            QStringLiteral("00001"),
            {{QStringLiteral("embalagem"), 12},
             {QStringLiteral("custo"), QStringLiteral("24")},
             {QStringLiteral("unidade"), QStringLiteral("CX")}});
    listar();
    // The right is granted before the form is used, as the linked code is created through the
    // product registration.
    c.exec(QStringLiteral("update senhas set estcad = 'S'"));
    Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    // The handler must be registered before criarCodigoVinculado(), because the dialog opens and
    // is answered inside that call. btConfirmarClick() does the saving, so returning Rejected
    // still leaves code 11 in the table, as the check after the call shows.
    r.onDialog([](QDialog& d) {
        auto& cad = dynamic_cast<T_FrmCadProdutos&>(d);
        mostrar(cad);
        EXPECT_EQ(cad.lblTitulo->text(), QStringLiteral("Prd vinculado:10 REFRI CX12"));
        EXPECT_EQ(cad.Edit3->text(), QStringLiteral("REFRI CX12"));
        // setText() moves no focus, so the exit handler that normally follows typing is called by
        // hand, here and for the margin.
        cad.txtCodigo->setText(QStringLiteral("11"));
        cad.txtCodigoExit();
        cad.Edit3->setText(QStringLiteral("REFRI UN"));
        cad.EditGrupo->setCurrentText(QStringLiteral("BEBIDAS"));
        cad.Editsubgrupo->setCurrentText(QStringLiteral("REFRIGERANTES"));
        // Cost 2 is the box's 24 divided by its 12 units, so the transfer below recomputes the
        // same cost and the margin of 50 stays as typed.
        cad.txtcusto->setText(QStringLiteral("2"));
        cad.txtmargem->setText(QStringLiteral("50"));
        cad.txtmargemExit();
        cad.btConfirmarClick();
        return int(QDialog::Rejected);
    });
    estoqueRegistro::criarCodigoVinculado(f);
    EXPECT_EQ(s(QStringLiteral("select codigovinculado from produtos where codigo = '11'")), QStringLiteral("10"));
    // The form's flag must be down again after the dialog closes, otherwise the next registration
    // would still count as a linked one.
    EXPECT_FALSE(f.CodigoVinculado);
    // Old texts are dropped first, so the message checked next can only come from the second
    // attempt. The box already has code 11, and the screen names it instead of opening the dialog
    // again.
    r.clear();
    f.atualizarLista(QStringLiteral("10"));
    estoqueRegistro::criarCodigoVinculado(f);
    EXPECT_EQ(r.lastText(), QStringLiteral("Já vinculado ao Cod: 11 !"));

    // Transfer of 2 boxes: typed in the panel, confirmed with a click.
    estoqueRegistro::transferir(f);
    // A fatal check, since the lines that follow read the panel's fields and send keys to it.
    ASSERT_TRUE(f.Panel5->isVisible());
    EXPECT_EQ(f.Panel5->txtorigem->text(), QStringLiteral("REFRI CX12 CX"));
    EXPECT_EQ(f.Panel5->txtdestino->text(), QStringLiteral("REFRI UN UNI 1"));
    // With a linked code the destination is already known, so the cursor starts at the quantity.
    // The typing below goes to whatever has the focus and depends on this.
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    // Enter moves on from the quantity, so the next text lands in the history field; it is found
    // again in the historico column below.
    digitarEnter(QStringLiteral("2"));
    digitar(QStringLiteral("abertas para venda"));
    clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma a transferência ? "));
    // The stock goes from 5 to 3 and the shelf from 0 to -2: the shelf is reduced by the same 2
    // boxes even when it held none.
    EXPECT_EQ(qtd(QStringLiteral("10")), QStringLiteral("3.00|-2.00|24.00000|0.00"));
    // 2 boxes x 12 units = 24, added to both stock and shelf; the cost is 24 / 12 = 2.
    EXPECT_EQ(qtd(QStringLiteral("11")), QStringLiteral("24.00|24.00|2.00000|50.00"));
    // The record keeps both sides of the conversion, 2.00 boxes out and 24.00 units in, along with
    // both descriptions, the operator and the typed history.
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', codigofilial, codigo, descricao, codigodestino, "
                               "descricaodestino, quantidade, quantidadedestino, usuario, historico) from transprd")),
              QStringLiteral("00001|10|REFRI CX12|11|REFRI UN|2.00|24.00|ANA|abertas para venda"));

    // The consultation lists it and cancels it with Esc.
    c.exec(QStringLiteral("update transprd set data = :d"), {{QStringLiteral("d"), glb_data}});
    // The row's date has just been set to glb_data, the day the window proposes, so the default
    // period finds it. The handler lists, prints and cancels within the one dialog.
    r.onDialog([&](QDialog& d) {
        auto& w = dynamic_cast<T_frmTranPrd&>(d);
        mostrar(w);
        EXPECT_EQ(w.Datai->date(), glb_data);
        clicar(w, QStringLiteral("OK"));
        EXPECT_EQ(w.modelo->rowCount(), 1);
        report::TextReport rel;
        w.imprimir(rel);
        // Page lines count from 0: the title is at 1, the branch at 2, the first transfer at 6 and
        // the closing line right after it at 7, which also shows that a single row was printed.
        const QStringList linhas = rel.pageLines(1);
        EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("Transferência Entre Produtos ")));
        EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("Filial: 00001")));
        EXPECT_TRUE(linhas[6].contains(QStringLiteral("REFRI CX12"))) << linhas[6].toStdString();
        EXPECT_TRUE(linhas[7].startsWith(QStringLiteral("fim do relatório") + QString(65, QLatin1Char('-'))));
        // The click puts the focus and the current row on the grid; without it Escape would not
        // reach the grid's cancelling.
        clicarEm(w.DBGrid1);
        tecla(Qt::Key_Escape);
        EXPECT_EQ(w.modelo->rowCount(), 0);
        return int(QDialog::Accepted);
    });
    estoqueRegistro::consultarTransferencias(f);
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma cancelamento ?"));
    // Both quantities return to their start, with the shelf going from -2 back to 0.
    EXPECT_EQ(qtd(QStringLiteral("10")), QStringLiteral("5.00|0.00|24.00000|0.00"));
    EXPECT_EQ(qtd(QStringLiteral("11")), QStringLiteral("0.00|0.00|2.00000|50.00"));
    // Cancelling deletes the record instead of marking it.
    EXPECT_EQ(s(QStringLiteral("select count(*) from transprd")), QStringLiteral("0"));
}

// Calls the transfer service directly, without the panel, so its own refusals are tested. Each
// case starts from the same products and checks the result code, origin, destination, an
// uninvolved linked product and the record.
TEST_F(TransferenciaTest, TransferenciasPorCaso)
{
    struct Caso {
        const char* nome;
        const char* destino; // typed code; "" linked
        const char* quantidade;
        // Runs after the products are created and before the transfer; an empty function means
        // that the case needs no change.
        std::function<void(TransferenciaTest&)> antes;
        transferencia::Resultado resultado;
        const char* origem; // quantidade|qtdprateleiras|custo|margemlucro afterwards
        const char* alvo;   // the destination's (code 11 linked, or the typed one)
    };
    // In the free case 3 leave the origin, 5 - 3 = 2, and 3 arrive, 1 + 3 = 4, with no conversion
    // and no change of cost. In the linked case 2 x 12 = 24 units arrive and the cost becomes 24 /
    // 12 = 2. Refused cases must leave both products as they were.
    const Caso casos[] = {
        {"livre de 3",
         "20",
         "3",
         {},
         transferencia::Resultado::Feita,
         "2.00|2.00|24.00000|0.00",
         "4.00|3.00|0.00000|0.00"},
        {"vinculada de 2 caixas",
         "",
         "2",
         {},
         transferencia::Resultado::Feita,
         "3.00|3.00|24.00000|0.00",
         "24.00|24.00|2.00000|50.00"},
        {"negativa",
         "20",
         "-1",
         {},
         transferencia::Resultado::QuantidadeInvalida,
         "5.00|5.00|24.00000|0.00",
         "1.00|0.00|0.00000|0.00"},
        {"destino igual à origem",
         "10",
         "1",
         {},
         transferencia::Resultado::MesmoProduto,
         "5.00|5.00|24.00000|0.00",
         "5.00|5.00|24.00000|0.00"},
        {"embalagem zero", "", "1",
         [](TransferenciaTest& t) {
             // The zero is put on the linked code, not on the box; the transfer is refused before
             // either stock moves.
             t.c.exec(QStringLiteral("update produtos set embalagem = 0 where codigo = '11'"));
         },
         transferencia::Resultado::EmbalagemZero, "5.00|5.00|24.00000|0.00", "0.00|0.00|0.00000|0.00"},
        {"custo zero mantém a margem", "", "1",
         [](TransferenciaTest& t) {
             // With a cost of 0 there is nothing to measure a margin against, so the 7 set on code
             // 11 has to survive while its 12 units still arrive.
             t.c.exec(QStringLiteral("update produtos set custo = 0 where codigo = '10'"));
             t.c.exec(QStringLiteral("update produtos set margemlucro = 7 where codigo = '11'"));
         },
         transferencia::Resultado::Feita, "4.00|4.00|0.00000|0.00", "12.00|12.00|0.00000|7.00"},
        {"destino inexistente", "99", "1", {}, transferencia::Resultado::DestinoAusente, "5.00|5.00|24.00000|0.00", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Repeated by hand because the test framework calls it once per test, not once per row of
        // the table.
        SetUp();
        caixaEUnidade();
        // A second product linked to the box: only the destination chosen receives the units.
        produto(QStringLiteral("12"), QStringLiteral("REFRI UN GELADO"), "0", QStringLiteral("produtos"),
                QStringLiteral("00001"), {{QStringLiteral("codigovinculado"), QStringLiteral("10")}});
        // Calling an empty std::function would throw, hence the test.
        if (k.antes)
            k.antes(*this);
        transferencia::Transferencia t;
        t.filial = QStringLiteral("00001");
        t.codigo = QStringLiteral("10");
        t.descricao = QStringLiteral("REFRI CX12");
        // An empty code in the table means a linked transfer to 11; otherwise the typed code is
        // used as a free destination.
        t.vinculada = QByteArray(k.destino).isEmpty();
        t.codigodestino = t.vinculada ? QStringLiteral("11") : QString::fromLatin1(k.destino);
        t.quantidade = Currency::fromString(QString::fromLatin1(k.quantidade));
        const auto r = transferencia::transferir(c, sessao(), t);
        EXPECT_EQ(r.resultado, k.resultado);
        EXPECT_EQ(qtd(QStringLiteral("10")), QString::fromLatin1(k.origem));
        // For the missing code 99 this compares two empty strings, and for destination 10 it reads
        // the origin a second time.
        EXPECT_EQ(qtd(t.codigodestino), QString::fromLatin1(k.alvo));
        // Product 12 is linked to the same box, so this would fail if the units were given to
        // every linked code.
        EXPECT_EQ(qtd(QStringLiteral("12")), QStringLiteral("0.00|0.00|0.00000|0.00"));
        // A refusal leaves no record, and a transfer leaves exactly one.
        EXPECT_EQ(s(QStringLiteral("select count(*) from transprd")).toInt(),
                  k.resultado == transferencia::Resultado::Feita ? 1 : 0);
        // Code 11 starts at 0, so its final stock equals the quantity transferred. Product 20
        // starts at 1, so its final 4.00 stands for 3.00 in the record.
        if (k.resultado == transferencia::Resultado::Feita)
            EXPECT_EQ(s(QStringLiteral("select quantidadedestino from transprd")),
                      qtd(t.codigodestino).section(QLatin1Char('|'), 0, 0) == u"4.00"
                          ? QStringLiteral("3.00")
                          : qtd(t.codigodestino).section(QLatin1Char('|'), 0, 0));
    }
}

// The panel's refusals and questions before anything is written.
TEST_F(TransferenciaTest, PainelRecusasEPerguntas)
{
    caixaEUnidade();
    listar();
    Responder r;
    T_FrmProdutos f;
    f.atualizarLista(QStringLiteral("20"));
    estoqueRegistro::transferir(f); // no linked product: a free transfer
    // The form itself is not shown in this test, so isVisibleTo() is used: it tells whether the
    // group would appear along with the form.
    EXPECT_TRUE(f.Panel5->grpDestino->isVisibleTo(&f));
    // The code is looked up on leaving the field, so an unknown one is reported before any
    // quantity is given.
    f.Panel5->coddestino->setText(QStringLiteral("99"));
    f.Panel5->coddestinoExit();
    EXPECT_EQ(r.lastText(), QStringLiteral("Código não existe !"));
    f.Panel5->coddestino->setText(QStringLiteral("10"));
    f.Panel5->coddestinoExit();
    // Above the stock of 1: the release for a negative stock is asked (refused here).
    f.Panel5->txtqtd->setText(QStringLiteral("3"));
    // False means that the field is not accepted: 3 is more than the single unit in stock and the
    // release was not given.
    EXPECT_FALSE(f.Panel5->txtqtdExit());
    f.Panel5->txtqtd->setText(QStringLiteral("1"));
    // Answering no to the confirmation closes the panel and writes nothing, which the checks at
    // the end confirm.
    r.answer(false);
    f.Panel5->btOkClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma a transferência ? "));
    EXPECT_FALSE(f.Panel5->isVisibleTo(&f));
    // The panel is reopened with origin 20 still selected, so typing 20 as the destination makes
    // both sides the same product.
    f.Panel5->abrir();
    f.Panel5->coddestino->setText(QStringLiteral("20"));
    f.Panel5->txtqtd->setText(QStringLiteral("1"));
    f.Panel5->btOkClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("O produto destino deve ser diferente do produto origem !"));
    // The right is removed only now, because the earlier steps had to get as far as the
    // confirmation.
    direito("esttransf", "N");
    f.Panel5->coddestino->setText(QStringLiteral("10"));
    f.Panel5->coddestinoExit();
    // Emptying the texts lets the next check prove that not even the confirmation was asked
    // without the release.
    r.clear();
    f.Panel5->btOkClick(); // the release is refused
    EXPECT_TRUE(r.texts().isEmpty());
    // Covers the whole test: after all the refusals there is no record, and product 20 still has
    // its 1 unit.
    EXPECT_EQ(s(QStringLiteral("select count(*) from transprd")), QStringLiteral("0"));
    EXPECT_EQ(qtd(QStringLiteral("20")), QStringLiteral("1.00|0.00|0.00000|0.00"));
}

// Two workstations cancel one transfer: it is reversed once; another day's is refused.
TEST_F(TransferenciaTest, CancelamentoUmaVez)
{
    caixaEUnidade();
    transferencia::Transferencia t;
    t.filial = QStringLiteral("00001");
    t.codigo = QStringLiteral("10");
    t.codigodestino = QStringLiteral("11");
    t.vinculada = true;
    t.quantidade = Currency::fromUnits(2);
    // The number returned identifies the record, and both cancellations use it.
    const qint64 inc = transferencia::transferir(c, sessao(), t).inc;
    // The day is read from the database rather than from the local clock, so a difference between
    // the two cannot turn a valid cancellation into OutroDia.
    const QDate hoje = s(QStringLiteral("select current_date")).isEmpty()
                           ? QDate()
                           : QDate::fromString(s(QStringLiteral("select current_date")), Qt::ISODate);
    // This refusal must leave the transfer in place, or neither thread below could obtain Feito.
    EXPECT_EQ(transferencia::cancelar(c, inc, hoje.addDays(-1)), transferencia::Cancelamento::OutroDia);

    // The second thread has its own connection to the same database, so the two cancellations
    // compete there as two workstations would.
    Connection outra(QStringLiteral("outra"));
    outra.setSettings(testkit::databaseSettings());
    // Sized before the threads start, so each writes its own element without a lock; the results
    // are read only after both joins.
    std::vector<transferencia::Cancelamento> r(2);
    std::thread a([&] { r[0] = transferencia::cancelar(c, inc, hoje); });
    std::thread b([&] { r[1] = transferencia::cancelar(outra, inc, hoje); });
    a.join();
    b.join();
    // Either thread may come first, so the results are counted instead of being tied to one of
    // them.
    EXPECT_EQ(std::count(r.begin(), r.end(), transferencia::Cancelamento::Feito), 1);
    EXPECT_EQ(std::count(r.begin(), r.end(), transferencia::Cancelamento::JaCancelada), 1);
    // The stock goes from 3 back to 5; a second reversal would have made it 7.
    EXPECT_EQ(qtd(QStringLiteral("10")), QStringLiteral("5.00|5.00|24.00000|0.00"));
    // The cost was 0 before the transfer and stays at 2.00000, with the margin of 50: cancelling
    // takes back the units but not the cost they brought.
    EXPECT_EQ(qtd(QStringLiteral("11")), QStringLiteral("0.00|0.00|2.00000|50.00"));
}

// Checks the sums against hand-worked figures, then the same figures on the printed page and in
// the panel. The products are chosen so that a retained unit, a service and another branch would
// each change a total if treated wrongly.
TEST_F(TransferenciaTest, DiagnosticoSomasEImpressao)
{
    // Terms cut to 2 decimals: 1.005 x 3.333 = 3.349665 -> 3.34; retained units count in the costs.
    produto(QStringLiteral("1"), QStringLiteral("A"), "1.01", QStringLiteral("produtos"), QStringLiteral("00001"),
            {{QStringLiteral("custo"), QStringLiteral("3.333")},
             {QStringLiteral("customedio"), QStringLiteral("2")},
             {QStringLiteral("custofornecedor"), QStringLiteral("1.111")},
             {QStringLiteral("precovenda"), QStringLiteral("5")},
             {QStringLiteral("qtdretida"), 1}});
    produto(QStringLiteral("2"), QStringLiteral("B"), "2", QStringLiteral("produtos"), QStringLiteral("00001"),
            {{QStringLiteral("custo"), QStringLiteral("10")},
             {QStringLiteral("customedio"), QStringLiteral("9")},
             {QStringLiteral("custofornecedor"), QStringLiteral("8")},
             {QStringLiteral("precovenda"), QStringLiteral("20")}});
    // Left out of the sums because of its type: counted, it would add 100 to the quantity and to
    // the cost.
    produto(QStringLiteral("3"), QStringLiteral("SERVICO"), "100", QStringLiteral("produtos"), QStringLiteral("00001"),
            {{QStringLiteral("tipo"), QStringLiteral("1 - Serviço")}, {QStringLiteral("custo"), QStringLiteral("1")}});
    // Same code as product 1 but in the other branch's table, so mixing the branches would show up
    // as 50 more.
    produto(QStringLiteral("1"), QStringLiteral("A"), "50", QStringLiteral("produtosfilial"), QStringLiteral("00002"),
            {{QStringLiteral("custo"), QStringLiteral("1")}});

    // std::nullopt means no filter, so the whole branch is added up.
    const diagnostico::Diagnostico todos = diagnostico::calcular(c, std::nullopt, QStringLiteral("00001"));
    // 1.01 + 2 = 3.01: the retained unit is not part of the quantity, though it is valued in the
    // costs.
    EXPECT_EQ(todos.quantidade.toString(2), QStringLiteral("3.01"));
    EXPECT_EQ(todos.custo.toString(2), QStringLiteral("26.69")); // 2.01 x 3.333 = 6.69933 -> 6.69, + 20
    // 2.01 x 2 = 4.02, plus 2 x 9 = 18.
    EXPECT_EQ(todos.customedio.toString(2), QStringLiteral("22.02"));
    // 2.01 x 1.111 = 2.23311, cut to 2.23, plus 2 x 8 = 16.
    EXPECT_EQ(todos.custofornecedor.toString(2), QStringLiteral("18.23"));
    // 2.01 x 5 = 10.05, plus 2 x 20 = 40: the sale value counts the retained unit too.
    EXPECT_EQ(todos.total.toString(2), QStringLiteral("50.05"));
    produtos::FiltroProdutos filtro;
    filtro.filial = QStringLiteral("00001");
    // The filter leaves product 2 alone: 2 x 10 = 20.00.
    filtro.descricao = QStringLiteral("B");
    EXPECT_EQ(diagnostico::calcular(c, filtro, QStringLiteral("00001")).custo.toString(2), QStringLiteral("20.00"));
    EXPECT_EQ(diagnostico::calcular(c, std::nullopt, QStringLiteral("00002")).custo.toString(2),
              QStringLiteral("50.00"));

    report::TextReport r;
    // Date, time, names and version are passed in, so the page is the same on every run and can be
    // compared line by line.
    PainelDiagnostico::imprimir(r, todos, QStringLiteral("3.01"), QStringLiteral("MATRIZ"), QStringLiteral("ANA"),
                                QDateTime(QDate(2026, 12, 14), QTime(10, 30, 5)), QStringLiteral("TOLV.net"),
                                QStringLiteral("1.0"));
    const QStringList l = r.pageLines(1);
    EXPECT_EQ(r.document().title, QStringLiteral("Relatório de Diagnóstico de estoque"));
    EXPECT_TRUE(l[0].endsWith(QStringLiteral("Data:  14/12/2026")));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("Diagnóstico de estoque")));
    EXPECT_TRUE(l[1].endsWith(QStringLiteral("Hora:   10:30:05")));
    EXPECT_TRUE(l[2].endsWith(QStringLiteral("Op.:ANA")));
    EXPECT_EQ(l[3], QString(79, QLatin1Char('=')));
    EXPECT_EQ(
        l.mid(5, 5),
        (QStringList{QStringLiteral("Quantidade de Produtos:  3.01"), QStringLiteral("Custo do for. :    R$18.23"),
                     QStringLiteral("Custo Médio   :    R$22.02"), QStringLiteral("Qusto Final   :    R$26.69"),
                     QStringLiteral("Valor de venda:    R$50.05")}));
    EXPECT_EQ(l[59], QString(80, QLatin1Char('=')));

    // The panel: the right, then the sums of the list's branch.
    Responder resp;
    // The list is prepared before the form is created, since the panel adds up the branch of that
    // list.
    listar();
    T_FrmProdutos f;
    direito("Estvercustos", "N");
    // Without the right to see costs, abrir() returns false after giving the message.
    EXPECT_FALSE(f.pnlDiagnostico->abrir());
    EXPECT_EQ(resp.lastText(),
              QStringLiteral("Acesso negado!\r\n\r\nOpção restrita para usuários com acesso aos custos!"));
    direito("Estvercustos", "S");
    ASSERT_TRUE(f.pnlDiagnostico->abrir());
    // Same totals as calcular() gave for branch 00001 without a filter.
    EXPECT_EQ(f.pnlDiagnostico->lblCustoFinal->text(), QStringLiteral("26.69"));
    EXPECT_EQ(f.pnlDiagnostico->lblQuantidade->text(), QStringLiteral("3.01"));
}

} // namespace transferencia_test
