// The retained products after the retention: the consultation window driven by keys and clicks (return
// 2 then 3 units, resolve, print), the returns and their limits through the product rows and
// produtosretidos, two workstations returning the last units at once, the resolution's message, and
// the repair offered only for a retained quantity without a real retention behind it.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/FalhasProvocadas.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "stock/Retencao.h"
#include "stock/Retidos.h"
#include "stock/screens/T_frmRelProdRet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>
#include <thread>

namespace retidos_test {

using namespace testkit;

// Builds product 7 in two branches (5 units in 00001, 9 in 00002), a customer and two
// destinations. reter() records a real retention through the same function the application uses,
// the tests then return, resolve, filter or print it by window or by call, and estoque() and s()
// read back what is left in the rows.
class RetidosTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        glb_data = QDate(2026, 12, 14);
        // The report prints the time as well as the date, so the clock is held at 10:30:05 to let
        // the test compare the printed line.
        relogio::fixarAgora(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 5)));
        testkit::clearTables(
            {"produtos", "produtosfilial", "senhas", "filiais", "clientes", "produtosretidos", "assistenciaprodutos"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, estreter) values ('ANA', '00001', 'S')"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values ('00001', 'MATRIZ', "
                              "'LOJA MATRIZ'), ('00002', 'CENTRO', 'CENTRO')"));
        // Code 12 is the one reter() records in codigocli; the consultation and the report take
        // the name, address and telephone from this row.
        c.exec(QStringLiteral("insert into clientes (codigo, nome, endereco, numero, bairro, cidade, estado, "
                              "telefone) values (12, 'MARIA SILVA', 'RUA A', '10', 'CENTRO', 'RECIFE', 'PE', "
                              "'(081)3333-4444')"));
        c.exec(QStringLiteral("insert into assistenciaprodutos (nome) values ('ASSIST TEC'), ('LOJA PARCEIRA')"));
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, custo, customedio, "
                              "precovenda) values ('7', '00001', 'LIQUIDIFICADOR', 5, 80, 75, 120)"));
        c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, quantidade) values "
                              "('7', '00002', 'LIQUIDIFICADOR', 9)"));
    }
    // Undoes the clock fixed in SetUp(), so the set time does not reach the tests that run
    // afterwards.
    void TearDown() override { relogio::fixarAgora(QDateTime()); }
    // A retention recorded as the retention window records it.
    qint64 reter(const QString& filial, const char* qtd, bool baixar, const char* tipo = "Assistencia",
                 const char* destino = "ASSIST TEC")
    {
        // The product is 7 in any branch, and the other fields are constants the report test
        // compares. The caller chooses what decides the outcome: branch, quantity, whether the
        // stock moves, type and destination.
        retencao::Retencao r;
        r.filial = filial;
        r.codigo = QStringLiteral("7");
        r.produto = QStringLiteral("LIQUIDIFICADOR");
        r.quantidade = Currency::fromString(QString::fromLatin1(qtd));
        r.tipo = QString::fromLatin1(tipo);
        r.baixarEstoque = baixar;
        r.assistencia = QString::fromLatin1(destino);
        r.previsao = QDate(2026, 12, 20);
        r.contacto = QStringLiteral("JOAO");
        r.codigocli = QStringLiteral("12");
        r.obs = QStringLiteral("motor queimado");
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_EQ(retencao::reter(c, sessao(), r), retencao::Resultado::Feita);
        // The row just written is the newest, so the highest inc identifies it;
        // retencao::retornar() needs that number.
        return c.scalar(QStringLiteral("select max(inc) from produtosretidos")).toLongLong();
    }
    // Fills the session by hand with branch 00001, the operator's. The branch of the retention is
    // a separate field, so a test can retain in 00002 while working from 00001.
    static Sessao sessao()
    {
        Sessao s;
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        return s;
    }
    QString s(const QString& sql) { return c.scalar(sql).toString(); }
    // Reads the table without a where clause, which works because SetUp() leaves one product row
    // in produtos and one in produtosfilial. The answer is stock|retained, for example 0.00|5.00
    // after 5 of 5 units were retained.
    QString estoque(const char* tabela = "produtos")
    {
        return s(QStringLiteral("select concat_ws('|', quantidade, qtdretida) from %1").arg(QLatin1String(tabela)));
    }
    Connection& c = testkit::db();
};

// The main road by keys and clicks: search, return 2, return the other 3, resolve; the list printed.
TEST_F(RetidosTest, RetornaEmDuasVezesResolveEImprime)
{
    // Retains the whole stock, so the returns below can be followed by hand: 0.00|5.00, then
    // 2.00|3.00, then 5.00|0.00.
    reter(QStringLiteral("00001"), "5", true);
    ASSERT_EQ(estoque(), QStringLiteral("0.00|5.00"));
    Responder r;
    T_frmRelProdRet w;
    mostrar(w);
    clicar(w, QStringLiteral("Pesquisar"));
    ASSERT_EQ(w.lista.recordCount(), 1);
    EXPECT_EQ(w.lista.field(0, QStringLiteral("nome")).asString(), QStringLiteral("MARIA SILVA"));

    clicar(w, QStringLiteral("Retornar"));
    EXPECT_TRUE(w.pnlRetorno->isVisible());
    // The notice is for retentions that did not take their units from stock; this one did, so it
    // stays hidden.
    EXPECT_FALSE(w.lblSemRetorno->isVisible());
    EXPECT_EQ(w.lblFilialRetorno->text(), QStringLiteral("Filial: 00001"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtQtdRetorno"));
    // The panel proposes what is still pending, 5 retained minus 0 returned.
    EXPECT_EQ(w.txtQtdRetorno->text(), QStringLiteral("5.00"));
    // Typing straight after the panel opens replaces the proposed 5.00; the rows below show that 2
    // units were returned.
    digitar(QStringLiteral("2"));
    clicar(w, QStringLiteral("OK"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Retornar para o estoque da Filial: 00001?"));
    EXPECT_FALSE(w.pnlRetorno->isVisible());
    EXPECT_EQ(estoque(), QStringLiteral("2.00|3.00"));
    // The return carries the real current date, not the working day or the clock fixed in SetUp(),
    // so the expected text is built from QDate::currentDate().
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', qtdretorno, dataretorno) from produtosretidos")),
              QStringLiteral("2.00|") + QDate::currentDate().toString(Qt::ISODate));

    // Refused at this point because 5 - 2 = 3 units are still out; the message must state that
    // remainder.
    clicar(w, QStringLiteral("Resolvido"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Para marcar o produto como Resolvido \r\n é preciso retornar todas as "
                                           "quantidades ! \r\n\rAinda restam 3.00 pendentes."));

    clicar(w, QStringLiteral("Retornar"));
    EXPECT_EQ(w.txtQtdRetorno->text(), QStringLiteral("3.00"));
    clicar(w, QStringLiteral("OK"));
    EXPECT_EQ(estoque(), QStringLiteral("5.00|0.00"));

    QStringList pagina;
    // The preview opens inside the click on "Imprimir", so the handler is set first. It copies the
    // lines of the first page while the window still exists, and the checks run on the copy.
    r.onDialog([&](QDialog& d) {
        pagina = dynamic_cast<report::PreviewWindow&>(d).document().textPages.front();
        return int(QDialog::Rejected);
    });
    clicar(w, QStringLiteral("Imprimir"));
    ASSERT_GE(pagina.size(), 20);
    // The title is 37 characters long; what follows it on the line is padding up to the date,
    // checked separately by its end.
    EXPECT_EQ(pagina.at(1).left(37), QStringLiteral("RELATÓRIO DE PRODUTOS RETIDOS - TODOS"));
    EXPECT_TRUE(pagina.at(1).endsWith(QStringLiteral("Data: 14/12/2026")));
    // The test never touches the dates, so this is the period the window opens with.
    EXPECT_TRUE(pagina.at(2).startsWith(QStringLiteral("Período :01/01/1990 até 01/01/2030")));
    EXPECT_TRUE(pagina.at(2).endsWith(QStringLiteral("Hora:   10:30:05")));
    EXPECT_EQ(pagina.at(3), QStringLiteral("Op.:ANA Filial: Todas Tipo: Todos"));
    EXPECT_EQ(pagina.at(4), QString(80, u'='));
    // Twelve lines, expected from index 5 on, straight after the header. QUANTIDADE stays at the
    // 5.00 first retained, while RETORNO is the sum of both returns, 2 + 3.
    const QStringList bloco = {
        QStringLiteral(" PRODUTO: 7 - LIQUIDIFICADOR"),
        QStringLiteral(" DESTINO: ASSIST TEC"),
        QStringLiteral(" QUANTIDADE: 5.00    PREVISÃO: 20/12/2026"),
        QStringLiteral(" RETORNO: 5.00"),
        QStringLiteral(" CONTACTO: JOAO"),
        QStringLiteral(" CLIENTE: 12-MARIA SILVA"),
        QStringLiteral(" ENDEREÇO: RUA A  N.º : 10"),
        QStringLiteral(" BAIRRO: CENTRO  CIDADE  : RECIFE  UF :PE"),
        QStringLiteral(" TELEFONE: (081)3333-4444"),
        QStringLiteral(" OBS: motor queimado"),
        QString(80, u'-'),
        QStringLiteral("fim do relatório com 1 itens na assistência"),
    };
    EXPECT_EQ(pagina.mid(5, bloco.size()), bloco);
    // The page number stands on the 64th line of the page, aligned to the right edge of the 80
    // columns.
    EXPECT_EQ(pagina.at(63), QStringLiteral("Página: 001").rightJustified(80));

    // Accepted now that nothing is pending. The row leaves the list without a new search, because
    // the list shows unresolved retentions until the box is ticked.
    clicar(w, QStringLiteral("Resolvido"));
    EXPECT_EQ(s(QStringLiteral("select resolvido from produtosretidos")), QStringLiteral("S"));
    EXPECT_EQ(w.lista.recordCount(), 0);
    clicarEm(w.chkResolvidos);
    clicar(w, QStringLiteral("Pesquisar"));
    EXPECT_EQ(w.lista.recordCount(), 1);
}

// The returns through the rows they leave: from stock or not, partial and full, above what is pending,
// at another branch.
TEST_F(RetidosTest, RetornosPelasLinhas)
{
    // One retention of 5 units followed by one or more returns. ultimo is the answer to the last
    // return only; the two texts show the rows after all of them.
    struct Caso {
        const char* nome;
        const char* filial;
        bool baixar;
        std::vector<const char*> retornos;
        retencao::Retorno ultimo;
        const char* estoque; // quantidade|qtdretida of the branch's row afterwards
        const char* retorno; // qtdretorno afterwards
    };
    // In "acima do pendente" 4 of 5 are returned and 1 is pending, so asking for 2 is refused
    // whole and not cut down to 1: 4.00|1.00 remains. Without moving the stock, only qtdretorno
    // changes. In the other branch 9 - 5 + 1.5 gives 5.50 in stock and 5 - 1.5 gives 3.50
    // retained.
    const Caso casos[] = {
        {"parcial do estoque", "00001", true, {"2"}, retencao::Retorno::Feito, "2.00|3.00", "2.00"},
        {"total em duas vezes", "00001", true, {"2", "3"}, retencao::Retorno::Feito, "5.00|0.00", "5.00"},
        {"acima do pendente", "00001", true, {"4", "2"}, retencao::Retorno::SemPendencia, "4.00|1.00", "4.00"},
        {"sem baixa do estoque", "00001", false, {"5"}, retencao::Retorno::Feito, "5.00|0.00", "5.00"},
        {"outra filial", "00002", true, {"1.5"}, retencao::Retorno::Feito, "5.50|3.50", "1.50"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Brings the stock and produtosretidos back to their starting rows, since a case reads
        // both without naming a product or a retention.
        SetUp();
        const QString filial = QString::fromLatin1(k.filial);
        const qint64 inc = reter(filial, "5", k.baixar);
        retencao::Retorno r = retencao::Retorno::Feito;
        for (const char* q : k.retornos)
            r = retencao::retornar(c, inc, Currency::fromString(QString::fromLatin1(q)));
        EXPECT_EQ(r, k.ultimo);
        // Branch 00001 keeps its products in produtos and branch 00002 in produtosfilial, so the
        // table read must follow the branch of the case.
        EXPECT_EQ(estoque(filial == QLatin1String("00001") ? "produtos" : "produtosfilial"),
                  QString::fromLatin1(k.estoque));
        EXPECT_EQ(s(QStringLiteral("select qtdretorno from produtosretidos")), QString::fromLatin1(k.retorno));
    }
}

// Two workstations return the last 3 units at once: one wins, the other changes nothing.
TEST_F(RetidosTest, DoisTerminaisRetornamAsUltimasUnidades)
{
    const qint64 inc = reter(QStringLiteral("00001"), "5", true);
    retencao::retornar(c, inc, Currency::fromUnits(2));
    // A second connection is needed because the two returns must run in separate transactions, as
    // they would from two workstations.
    Connection outra(QStringLiteral("outra"));
    outra.setSettings(testkit::databaseSettings());
    retencao::Retorno segunda = retencao::Retorno::Feito;
    // The first return is left uncommitted while the second one starts, so the second may meet a
    // row that is changed but not yet settled.
    c.begin();
    EXPECT_EQ(retencao::retornar(c, inc, Currency::fromUnits(3)), retencao::Retorno::Feito);
    // Whether this return waits for the first transaction or starts after its commit depends on
    // timing; both orders must give SemPendencia, because 2 + 3 already covers the 5 units. The
    // thread alone uses outra, and segunda is read after join().
    std::thread t([&] { segunda = retencao::retornar(outra, inc, Currency::fromUnits(3)); });
    c.commit();
    t.join();
    EXPECT_EQ(segunda, retencao::Retorno::SemPendencia);
    EXPECT_EQ(estoque(), QStringLiteral("5.00|0.00"));
    EXPECT_EQ(s(QStringLiteral("select qtdretorno from produtosretidos")), QStringLiteral("5.00"));
}

// A retention of 8 is possible with 5 in stock because it does not move the stock. Returning it
// must therefore raise qtdretorno and leave the product at 5.00|0.00.
TEST_F(RetidosTest, RetornoSemBaixaMostraAvisoEMexeSoNaLinha)
{
    reter(QStringLiteral("00001"), "8", false);
    Responder r;
    T_frmRelProdRet w;
    mostrar(w);
    clicar(w, QStringLiteral("Pesquisar"));
    clicar(w, QStringLiteral("Retornar"));
    EXPECT_TRUE(w.lblSemRetorno->isVisible());
    digitar(QStringLiteral("9"));
    clicar(w, QStringLiteral("OK"));
    // Above the pending quantity: set to it, nothing returned yet.
    EXPECT_EQ(w.txtQtdRetorno->text(), QStringLiteral("8.00"));
    // No question was asked yet: the first "OK" only corrected 9 to the pending 8, and a second
    // one is needed to return it.
    EXPECT_TRUE(r.texts().isEmpty());
    clicar(w, QStringLiteral("OK"));
    EXPECT_EQ(estoque(), QStringLiteral("5.00|0.00"));
    EXPECT_EQ(s(QStringLiteral("select qtdretorno from produtosretidos")), QStringLiteral("8.00"));
}

// An operator without the right may still search and open the return panel, but its confirmation
// is disabled and "Resolvido" is refused with a message.
TEST_F(RetidosTest, SemDireitoNaoConfirmaNemResolve)
{
    c.exec(QStringLiteral("update senhas set estreter = 'N'"));
    // Still recorded with estreter at 'N', as reter() expects Feita: the right is checked by the
    // window and not by the function that writes the retention.
    reter(QStringLiteral("00001"), "1", true);
    Responder r;
    T_frmRelProdRet w;
    mostrar(w);
    clicar(w, QStringLiteral("Pesquisar"));
    clicar(w, QStringLiteral("Retornar"));
    EXPECT_FALSE(w.BitBtn3->isEnabled());
    // The panel is closed first, so that "Resolvido" is pressed from the list as an operator would
    // do it.
    clicar(w, QStringLiteral("Cancelar"));
    clicar(w, QStringLiteral("Resolvido"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Usuário ANA não tem permissão !"));
}

// F3 shows the current row's remark in a read-only tool window.
TEST_F(RetidosTest, F3MostraAObservacao)
{
    reter(QStringLiteral("00001"), "1", true);
    Responder r;
    QString titulo, texto;
    bool somenteLeitura = false;
    // Set before F3 is pressed, because the window opens inside that key press. The title, text
    // and read-only state are copied out, since the dialog is gone when they are compared.
    r.onDialog([&](QDialog& d) {
        titulo = d.windowTitle();
        // findChild() returns null when no such field exists; the text then stays empty and the
        // comparison fails instead of the test crashing.
        auto* memo = d.findChild<QPlainTextEdit*>(QStringLiteral("memObs"));
        texto = memo ? memo->toPlainText() : QString();
        somenteLeitura = memo && memo->isReadOnly();
        return int(QDialog::Rejected);
    });
    T_frmRelProdRet w;
    mostrar(w);
    clicar(w, QStringLiteral("Pesquisar"));
    // The click gives the grid the keyboard focus, so that F3 reaches it.
    clicarEm(w.DBGrid1);
    tecla(Qt::Key_F3);
    EXPECT_EQ(titulo, QStringLiteral("Visualizando Observação"));
    EXPECT_EQ(texto, QStringLiteral("motor queimado"));
    EXPECT_TRUE(somenteLeitura);
}

// The pending quantity is written with two decimals and without the zero before the point when it
// is below 1, so 0.5 becomes ".50" and not "0.50".
TEST_F(RetidosTest, TextoDoPendente)
{
    const std::pair<const char*, const char*> casos[] = {{"1", "1.00"}, {"0.5", ".50"}, {"12.25", "12.25"}};
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(retencao::textoPendente(Currency::fromString(QString::fromLatin1(valor))),
                  QString::fromLatin1(texto));
}

// The repair is offered for a code searched from 01/01/1990 with an empty list, and only when the
// database has no unresolved retention from stock behind the retained quantity.
TEST_F(RetidosTest, ReparoSoSemRetencaoReal)
{
    // qtdretida is the retained quantity the product starts with; retencaoAberta tells whether a
    // real retention stands behind it.
    struct Caso {
        const char* nome;
        const char* qtdretida;
        bool retencaoAberta; // an unresolved retention from stock of type "Emprestimo"
        const char* tipo;    // the type filter
        bool oferecido;
        const char* estoque; // after "Sim"
    };
    // With 3 retained and no record, accepting the repair gives 5 + 3 = 8 in stock and 0 retained.
    // In the second case the filter "Assistencia" hides an open "Emprestimo" retention: the list
    // is empty, but the record exists, so nothing is offered and 2.00|3.00 stays. With 0 retained
    // there is nothing to repair.
    const Caso casos[] = {
        {"sem registro", "3", false, "Todos", true, "8.00|0.00"},
        {"com registro filtrado por outro tipo", "3", true, "Assistencia", false, "2.00|3.00"},
        {"nada retido", "0", false, "Todos", false, "5.00|0.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        SetUp();
        // A real retention moves the stock from 5 to 2, while the plain update sets qtdretida
        // alone and leaves the 5 units, producing a retained quantity that no record explains.
        if (k.retencaoAberta)
            reter(QStringLiteral("00001"), k.qtdretida, true, "Emprestimo");
        else
            c.exec(QStringLiteral("update produtos set qtdretida = :q"),
                   {{QStringLiteral("q"), QString::fromLatin1(k.qtdretida)}});
        Responder r;
        T_frmRelProdRet w;
        w.txtCod->setText(QStringLiteral("7"));
        w.codigoRegistro = QStringLiteral("7");
        w.filialRegistro = QStringLiteral("00001");
        mostrar(w);
        escolherComMouse(w.cboTipo, QString::fromLatin1(k.tipo));
        clicar(w, QStringLiteral("Pesquisar"));
        // Looks through all the texts shown, because two of the cases must prove that the question
        // never appeared, whatever else was said.
        EXPECT_EQ(r.texts().contains(QStringLiteral("Produto com quantidade retida, no entanto não existe registro, "
                                                    "deseja zerar qtd retidas e retornar as quantidades ?")),
                  k.oferecido);
        EXPECT_EQ(estoque(), QString::fromLatin1(k.estoque));
    }
}

// The filters: "Todas" and "Todos" add none; each other one narrows the list.
TEST_F(RetidosTest, Filtros)
{
    // The two retentions differ in branch, type and destination, so a filter on one of these keeps
    // a single row. Both carry customer 12 from reter(), which is why that filter still finds two.
    reter(QStringLiteral("00001"), "1", true, "Assistencia", "ASSIST TEC");
    reter(QStringLiteral("00002"), "1", true, "Emprestimo", "LOJA PARCEIRA");
    struct Caso {
        const char* nome;
        retencao::FiltroRetidos f;
        int linhas;
    };
    // The period is wide enough to take in both retentions, so the dates never decide a case.
    const QDate i(1990, 1, 1), f(2030, 1, 1);
    // The filters are filled by position, and an empty {} leaves that one out. A destination of
    // "%" finds nothing, so it is compared as plain text and not as a pattern. The last flag asks
    // for resolved retentions instead of adding them to the open ones, hence 0.
    const Caso casos[] = {
        {"nenhum", {i, f}, 2},
        {"filial", {i, f, QStringLiteral("00002")}, 1},
        {"destino", {i, f, {}, QStringLiteral("ASSIST TEC")}, 1},
        {"tipo", {i, f, {}, {}, {}, QStringLiteral("Emprestimo")}, 1},
        {"cliente", {i, f, {}, {}, {}, {}, QStringLiteral("12")}, 2},
        {"cliente ausente", {i, f, {}, {}, {}, {}, QStringLiteral("13")}, 0},
        {"destino com curinga", {i, f, {}, QStringLiteral("%")}, 0},
        {"resolvidos", {i, f, {}, {}, {}, {}, {}, {}, true}, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(retencao::retidos(c, k.f).recordCount(), k.linhas);
    }
}

// A return the server stops (another workstation holding the retention's row past the wait, the session
// killed while it waits, a row the server refuses) is told in Portuguese with the server's text after
// it; nothing comes back to stock, and "OK" pressed again returns the units once.
TEST_F(RetidosTest, RetornoParadoPeloServidorDitoEmPortugues)
{
    // The failures run one after another over the same scenario. The condition qtdretorno = 0
    // holds for the retention of a round until its return is recorded.
    for (const FalhaProvocada& falha :
         falhasProvocadas(_dm().ConnecDm, QStringLiteral("produtosretidos"), QStringLiteral("qtdretorno = 0"))) {
        SCOPED_TRACE(falha.nome);
        // Only the rows a round changes are put back, before the new retention is recorded: 5
        // units in stock, none retained, no earlier retention for the later selects to find.
        c.exec(QStringLiteral("delete from produtosretidos"));
        c.exec(QStringLiteral("update produtos set quantidade = 5, qtdretida = 0"));
        reter(QStringLiteral("00001"), "5", true);
        Responder r;
        T_frmRelProdRet w;
        mostrar(w);
        clicar(w, QStringLiteral("Pesquisar"));
        clicar(w, QStringLiteral("Retornar"));
        digitar(QStringLiteral("2"));
        // Provoked as the last step before "OK", so that the search and the opening of the panel
        // are not stopped by it and the failure falls on the return itself.
        falha.provocar();
        clicar(w, QStringLiteral("OK"));
        // Released before the rows are read and the return is repeated, so neither runs into the
        // same failure.
        falha.liberar();
        // Two texts are expected: the question whether to return the units, then the error. A
        // different count stops the test and prints what was shown.
        ASSERT_EQ(r.texts().size(), 2) << r.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(r.lastText().startsWith(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") +
                                            fraseDaFalha(falha.tipo) + QStringLiteral("\r\rMensagem do servidor (")))
            << r.lastText().toStdString();
        // The panel stays open with the quantity typed, so the operator can repeat the return
        // without starting over.
        EXPECT_TRUE(w.pnlRetorno->isVisible());
        // The product's row and the retention's row must both be unchanged; a return written to
        // one of them alone would leave the quantities disagreeing.
        EXPECT_EQ(estoque(), QStringLiteral("0.00|5.00"));
        EXPECT_EQ(s(QStringLiteral("select qtdretorno from produtosretidos")), QStringLiteral("0.00"));

        // The second attempt gives 0 + 2 = 2 in stock and 5 - 2 = 3 retained. A qtdretorno of 4.00
        // would mean that the failed attempt had been counted too.
        clicar(w, QStringLiteral("OK"));
        EXPECT_FALSE(w.pnlRetorno->isVisible());
        EXPECT_EQ(estoque(), QStringLiteral("2.00|3.00"));
        EXPECT_EQ(s(QStringLiteral("select qtdretorno from produtosretidos")), QStringLiteral("2.00"));
    }
}

} // namespace retidos_test
