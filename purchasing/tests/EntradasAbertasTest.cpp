// Entries not yet posted: the list, the deletion (never of a posted entry), the printout, the window
// driven by keys and clicks, and the copy of an entry from another database of the server.
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "purchasing/EntradasAbertas.h"
#include "purchasing/screens/ImpressaoCompras.h"
#include "purchasing/screens/T_FrmEntAberto.h"
#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/screens/T_frmImpEntrada.h"
#include "purchasing/tests/ComprasTeste.h"

#include <QLineEdit>
#include <QTableView>

namespace compras_teste {

using namespace testkit;

// Tests fill the shop through entrada() and read it back through numeros() and contar(), so the
// window and the functions behind it are judged by what the tables hold.
class EntradasAbertasTest : public Loja {
public:
    // The rights table is emptied after the base set-up and given a single row, so the "S" in
    // estentrada alone decides whether ANA may delete. One test later turns it to "N".
    void SetUp() override
    {
        Loja::SetUp();
        testkit::clearTables({"senhas"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, estentrada) values ('ANA', '00001', 'S')"));
    }
    // An entry of the branch with `itens` items; posted ones carry "X" on header and items.
    void entrada(qint64 numero, const char* lancada = "", int itens = 1, const char* filial = "00001")
    {
        // The invoice number is 1000 plus the entry number, so entries made in one test do not
        // share an invoice.
        c.exec(QStringLiteral("insert into moventradas (numero, codigofilial, nf, fornecedor, dataemissao, dataEntrada,"
                              " valorprodutos, valornota, lancada) values (:n, :f, :nf, 'ALFA', '2026-12-01',"
                              " '2026-12-02', 100, 110.5, :l)"),
               {{QStringLiteral("n"), numero},
                {QStringLiteral("f"), QString::fromLatin1(filial)},
                {QStringLiteral("nf"), QString::number(1000 + numero)},
                {QStringLiteral("l"), QString::fromLatin1(lancada)}});
        // Items get the codes P0, P1 and so on, each with quantity 2 at cost 5. The grid row below
        // hangs on P0, the first of them, and is written once per entry.
        for (int i = 0; i < itens; ++i)
            c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, quantidade, custo, lancada)"
                                  " values (:n, :f, :c, 2, 5, :l)"),
                   {{QStringLiteral("n"), numero},
                    {QStringLiteral("f"), QString::fromLatin1(filial)},
                    {QStringLiteral("c"), QStringLiteral("P%1").arg(i)},
                    {QStringLiteral("l"), QString::fromLatin1(lancada)}});
        c.exec(QStringLiteral("insert into entradagrade (numero, codigofilial, codigo, grade) values (:n, :f, 'P0', 'M')"),
               {{QStringLiteral("n"), QString::number(numero)}, {QStringLiteral("f"), QString::fromLatin1(filial)}});
    }
    // Returns the numbers in the order of the list for branch 00001, so a comparison checks both
    // content and order.
    QStringList numeros() const
    {
        const DataSet d = entradas_abertas::listar(testkit::db(), QStringLiteral("00001"));
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("numero")).asString();
        return l;
    }
    int contar(const QString& sql) { return c.scalar(sql).toInt(); }
};

TEST_F(EntradasAbertasTest, PostadaNuncaListadaNemExcluidaEExclusaoLevaItensEGrade)
{
    entrada(1);
    entrada(2, "X");
    entrada(3, "", 3);
    entrada(4, "", 1, "00002");
    // Entry 2 is missing because it is posted, entry 4 because it belongs to branch 00002.
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_FALSE(entradas_abertas::excluir(c, 2)) << "a posted entry is never deleted, even by number";
    // The refusal must come before any item is touched: a deletion that removed the items first
    // and only then noticed the "X" would leave 0 here.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from entradas where numero = 2")), 1);
    EXPECT_TRUE(entradas_abertas::excluir(c, 3));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from moventradas where numero = 3")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from entradas where numero = 3")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from entradagrade where numero = '3'")), 0);
    // Nothing is left under this number, so the deletion reports false.
    EXPECT_FALSE(entradas_abertas::excluir(c, 3));

    // Posted by another workstation while this one deletes it: one of the two wins, never a posted entry
    // without its items.
    const auto desfechos = testkit::aoMesmoTempo(
        {[](Connection& k) { entradas_abertas::excluir(k, 1); },
         [](Connection& k) {
             // Both updates share one transaction, so the other connection never sees a posted
             // header with unposted items. The header comes first and only if not yet posted. If
             // the deletion has already won, both updates match no row and the commit changes
             // nothing.
             k.exec(QStringLiteral("start transaction"));
             k.exec(QStringLiteral("update moventradas set lancada = 'X' where numero = 1 and lancada <> 'X'"));
             k.exec(QStringLiteral("update entradas set lancada = 'X' where numero = 1"));
             k.exec(QStringLiteral("commit"));
         }});
    // Losing the race is not an error: the later side has to finish normally. A deadlock or
    // another database error on either connection would show up here, with its description.
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    const int cabecalhos = contar(QStringLiteral("select count(*) from moventradas where numero = 1"));
    const int itens = contar(QStringLiteral("select count(*) from entradas where numero = 1"));
    // Entry 1 has one item, so 0 and 0 means the deletion won, 1 and 1 that the posting did. A
    // mixed pair would mean that half of an entry survived.
    EXPECT_TRUE((cabecalhos == 0 && itens == 0) || (cabecalhos == 1 && itens == 1))
        << cabecalhos << " header(s), " << itens << " item(s)";
}

TEST_F(EntradasAbertasTest, CinquentaESeteEntradasEmDuasPaginas)
{
    for (int i = 1; i <= 57; ++i)
        entrada(i);
    // The print time is passed in rather than read from the clock, which lets the heading be
    // compared to the second.
    const report::TextReport r = compras::relatorioEntradasAbertas(
        entradas_abertas::listar(c, QStringLiteral("00001")), QStringLiteral("LOJA CENTRAL"),
        QDateTime(QDate(2026, 12, 15), QTime(10, 30, 0)));
    // ASSERT, because the lines of page 2 are indexed below and would not exist if the report had
    // one page.
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_TRUE(p1[1].startsWith(QStringLiteral("LISTAGEM DE NF NÃO ENCERRADAS")));
    EXPECT_TRUE(p1[1].endsWith(QStringLiteral("Data: 15/12/2026 10:30:00")));
    // Pages count from 1 but lines from 0, so the first entry stands on the sixth printed line.
    // Its number is right-aligned in six columns.
    EXPECT_TRUE(p1[5].startsWith(QStringLiteral("     1 "))) << p1[5].toStdString();
    EXPECT_TRUE(p1[60].startsWith(QStringLiteral("    56 "))) << p1[60].toStdString();
    EXPECT_EQ(p1[61].trimmed(), QStringLiteral("continua..."));
    EXPECT_TRUE(p1[63].endsWith(QStringLiteral("Página: 001")));
    EXPECT_TRUE(p2[5].startsWith(QStringLiteral("    57 "))) << p2[5].toStdString();
    // The closing rule appears on the last page only after the entries end; page 1 has
    // "continua..." under its last entry instead.
    EXPECT_EQ(p2[7], QString(80, QLatin1Char('-')));
    EXPECT_TRUE(p2[63].endsWith(QStringLiteral("Página: 002")));
    EXPECT_TRUE(p1[5].contains(QStringLiteral("110.50")));
}

TEST_F(EntradasAbertasTest, JanelaPorCliquesExcluiUmaEAbreOutraNaEntrada)
{
    entrada(1);
    entrada(2);
    Responder r;
    T_FrmEntAberto w;
    mostrar(w);
    // ASSERT, since the key presses below count on a second row being there.
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 2);
    // The second row deleted: the question, then the list reloaded.
    clicarEm(w.DBGrid1);
    // The click puts the focus in the grid, and Down then moves to entry 2. The number quoted in
    // the question proves which row was taken.
    tecla(Qt::Key_Down);
    // Answers are queued before the click, because the question opens and is answered while the
    // click is still being handled.
    r.answer(true);
    clicar(w, QStringLiteral("Excluir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma exclusão da entrada não finalizada n.º \"2\" ?"));
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
    // The first handed to the entry form, which opens on it.
    QString numeroAberto;
    r.answer(true);
    // The number is read inside the handler, while the form is open, and copied out for the check
    // afterwards. The cast to a reference throws if some other dialog opens. Returning Rejected
    // leaves the entry as it was, which the later checks on entry 1 need.
    r.onDialog([&](QDialog& d) {
        mostrar(d);
        numeroAberto = dynamic_cast<T_FrmEntrada&>(d).TxtNumero->text();
        return int(QDialog::Rejected);
    });
    clicar(w, QStringLiteral("Encerrar e Lançar"));
    EXPECT_EQ(numeroAberto, QStringLiteral("00001"));

    // Without the right and with the release refused, nothing is deleted.
    c.exec(QStringLiteral("update senhas set estentrada = 'N'"));
    // The window is still the one opened while the right was "S", so the refusal shows that the
    // right is looked up when the button is pressed.
    r.clear();
    clicar(w, QStringLiteral("Excluir"));
    // Only the first message is compared, as the request for a release may follow it. value(0)
    // gives an empty text if there was no message at all, so the test fails without crashing.
    EXPECT_EQ(r.texts().value(0), QStringLiteral("Você não tem autorização para excluir esta entrada ANA !"));
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("1")});

    // An empty list says so.
    testkit::clearTables({"moventradas", "entradas"});
    // The tables were emptied behind the window's back, so its list has to be reloaded before the
    // buttons can find nothing selected.
    w.carregar();
    r.clear();
    clicar(w, QStringLiteral("Excluir"));
    clicar(w, QStringLiteral("Encerrar e Lançar"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Nenhuma entrada selecionada !"),
                                      QStringLiteral("Nenhuma entrada selecionada !")}));
}

class CopiaEntradaTest : public EntradasAbertasTest {
public:
    void SetUp() override
    {
        EntradasAbertasTest::SetUp();
        // A run that was cut short may have left this database behind, and creating it again would
        // then fail.
        c.exec(QStringLiteral("drop database if exists tolv_origem_teste"));
        c.exec(QStringLiteral("create database tolv_origem_teste"));
        // "like" copies columns and indexes but no rows, so the source keeps the shop's structure,
        // including its automatic numbering.
        c.exec(QStringLiteral("create table tolv_origem_teste.moventradas like moventradas"));
        c.exec(QStringLiteral("create table tolv_origem_teste.entradas like entradas"));
        c.exec(QStringLiteral("update configfinanc set bdorigemprevenda = 'tolv_origem_teste'"));
        // The source differs from the wanted copy on purpose: another branch, already posted, and
        // number 40. The total is 200 + 10 + 5 + 20 = 235.
        c.exec(QStringLiteral("insert into tolv_origem_teste.moventradas (numero, codigofilial, nf, fornecedor,"
                              " valorprodutos, frete, despesas, icmssubst, valornota, lancada) values"
                              " (40, '00009', '777', 'ALFA', 200, 10, 5, 20, 235, 'X')"));
        // Quantities run from 1 to 12 and add up to 78, so an item lost or copied twice changes
        // the sum.
        for (int i = 0; i < 12; ++i)
            c.exec(QStringLiteral("insert into tolv_origem_teste.entradas (numero, codigofilial, codigo, quantidade,"
                                  " custo, lancada) values (40, '00009', :c, :q, 7.5, 'X')"),
                   {{QStringLiteral("c"), QStringLiteral("P%1").arg(i)}, {QStringLiteral("q"), i + 1}});
    }
    void TearDown() override { c.exec(QStringLiteral("drop database if exists tolv_origem_teste")); }
};

TEST_F(CopiaEntradaTest, DozeItensNumaEntradaNovaAbertaEImportada)
{
    entrada(5); // the copy's number comes after this one
    const qint64 novo = entradas_abertas::copiar(c, sessao(), QStringLiteral("tolv_origem_teste"), 40);
    // The number follows the shop's own entry 5; the source's 40 is not carried over.
    EXPECT_EQ(novo, 6);
    // The copy takes the branch and station of the session, is marked as imported and is open
    // again, although its source is posted. Invoice and total come across unchanged.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigofilial, nf, importada, lancada = '', ip, valornota"
                                                " from moventradas where numero = 6")),
              QStringList{QStringLiteral("00001 777 S 1 CX01 235.00")});
    EXPECT_EQ(contar(QStringLiteral("select count(*) from entradas where numero = 6 and lancada = ''")), 12);
    // Each copied item must have a row key of its own in the shop.
    EXPECT_EQ(contar(QStringLiteral("select count(distinct inc) from entradas where numero = 6")), 12);
    EXPECT_EQ(contar(QStringLiteral("select cast(sum(quantidade) as signed) from entradas where numero = 6")), 78);
    // A source entry that does not exist writes nothing.
    EXPECT_EQ(entradas_abertas::copiar(c, sessao(), QStringLiteral("tolv_origem_teste"), 99), 0);
    // These are entry 5 and the one copy; the failed attempt left no empty header.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from moventradas")), 2);
}

// Two workstations copying the same source entry at the same moment: two new entries, each numbered by its own
// insert and holding its own 12 items.
TEST_F(CopiaEntradaTest, DuasEstacoesCopiamAoMesmoTempo)
{
    // Sized before the threads start, so each writes only its own element and the vector never
    // moves in memory.
    std::vector<qint64> novos(2);
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& k) {
        Sessao s = sessao();
        // Each thread changes its own copy of the session, so the station name in the new header
        // shows who wrote it.
        s.estacao = QStringLiteral("CX0%1").arg(i + 1);
        novos[i] = entradas_abertas::copiar(k, s, QStringLiteral("tolv_origem_teste"), 40);
    });
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_NE(novos[0], novos[1]);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(novos[i], 0);
        // Had both copies landed under one number, 24 items would be counted here.
        EXPECT_EQ(contar(QStringLiteral("select count(*) from entradas where numero = %1").arg(novos[i])), 12);
        // Ties the number each station was given to the header it wrote itself; numbers swapped
        // between the two would fail.
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select ip from moventradas where numero = %1").arg(novos[i])),
                  QStringList{QStringLiteral("CX0%1").arg(i + 1)});
    }
}

TEST_F(CopiaEntradaTest, NomeQueNaoEBancoDoServidorERecusado)
{
    // The names cover a database that does not exist, one with a backtick and more SQL after it,
    // and the shop's own database, which exists but cannot be its own source. A database name
    // cannot be sent as a bound parameter, so it has to be checked before it becomes part of a
    // statement.
    for (const QString& nome : {QStringLiteral("nao_existe"), QStringLiteral("tolv_origem_teste`.moventradas; --"),
                                c.scalar(QStringLiteral("select database()")).toString(), QString()}) {
        EXPECT_FALSE(entradas_abertas::recusaBancoOrigem(c, nome).isEmpty()) << nome.toStdString();
        // Called without asking for the refusal first: the copy itself must reject the name. It
        // throws here, whereas a missing source entry only returns 0.
        EXPECT_THROW(entradas_abertas::copiar(c, sessao(), nome, 40), DbError) << nome.toStdString();
    }
    EXPECT_EQ(contar(QStringLiteral("select count(*) from moventradas")), 0);
}

TEST_F(CopiaEntradaTest, JanelaPorTeclasMostraAOrigemECopia)
{
    Responder r;
    T_frmImpEntrada w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
    digitar(QStringLiteral("41"));
    // Leaving the field triggers the search, and a failed search returns the focus to the number
    // so it can be corrected.
    tecla(Qt::Key_Tab);
    EXPECT_EQ(r.lastText(), QStringLiteral("Entrada \"41\" não encontrada!"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
    // End drops any selection first, so Backspace removes only the last digit and "41" becomes
    // "40".
    tecla(Qt::Key_End);
    tecla(Qt::Key_Backspace);
    digitar(QStringLiteral("0"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(w.txtnota->text(), QStringLiteral("235.00"));
    // Freight 10 over products 200 gives 5%, and substitution 20 over the same 200 gives 10%. The
    // source row states no ICMS base.
    EXPECT_EQ(w.PercFrete->text(), QStringLiteral("5.00%"));
    EXPECT_EQ(w.PercSubst->text(), QStringLiteral("10.00%"));
    r.answer(true);
    tecla(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(r.lastText(), QStringLiteral("Importação realizada com sucesso !"));
    // The shop had no entry before, so the copy becomes number 1.
    EXPECT_EQ(w.novaEntrada, 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from entradas where numero = 1")), 12);
}

} // namespace compras_teste
