// The paid accounts: what each source counts (receipt lines or paid instalments, payment types, city,
// situation, operator), the detailed blocks by customer code, and the window driven by keys.

#include "analysis/ContasPagas.h"
#include "analysis/screens/ImpressaoContasPagas.h"
#include "analysis/screens/T_frmRelContasPagas.h"
#include "analysis/tests/ReceberTestBase.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// One day shared by the whole file: caixa() stamps it on each till line, SetUp() stops the clock
// on it, and filtro() covers the month around it. The window test also expects it as printed text,
// so moving it means changing those literals too.
const QDate dia(2026, 3, 10);

// Fixture with three customers and empty instalment tables. The tests add till lines through
// caixa(), start from filtro(), and then read either the data set, the text report or the window's
// preview.
class ContasPagasTest : public receberteste::ReceberTest {
public:
    void SetUp() override
    {
        receberteste::ReceberTest::SetUp();
        auto& c = testkit::db();
        testkit::clearTables({"clientes", "crmovclientespagas"});
        c.exec(QStringLiteral("update senhas set relcontasrecanalcli = 'S' where operador = 'ANA'"));
        // Customers 1 and 3 share the name JOAO, so anything grouped by name instead of code would
        // merge them. SAO_CARLOS holds an underscore, which SQL LIKE takes as any character, and
        // only customer 2 is BLOQUEADO and of branch 00002.
        c.exec(QStringLiteral(
            "insert into clientes (Codigo, Nome, cidade, situacao, codigofilial, endereco, numero, cpf, identidade)"
            " values (1, 'JOAO', 'SAO PAULO', 'LIBERADO', '00001', 'RUA A', '10', '111', 'RG1'),"
            " (2, 'MARIA', 'CAMPINAS', 'BLOQUEADO', '00002', 'RUA B', '20', '222', 'RG2'),"
            " (3, 'JOAO', 'SAO_CARLOS', 'LIBERADO', '00001', 'RUA C', '30', '333', 'RG3')"));
        // The clock has to be stopped before a window is built: TheWindowByKeys enters no date and
        // still expects 10/03/2026 at both ends of the period.
        relogio::fixarAgora(QDateTime(dia, QTime(10, 0)));
    }
    // Writes one till line dated dia. The document number may repeat, which is how a receipt split
    // over two payment types is set up. The amount travels as text, and leaving out the last two
    // arguments gives branch 00001 and operator ANA.
    static void caixa(int doc, const char* tipo, const char* valor, int cliente, const char* nome, const char* setor,
                      const char* filial = "00001", const char* operador = "ANA")
    {
        testkit::db().exec(
            QStringLiteral("insert into caixaarquivo (documento, tipopagamento, valor, data, CodigoFilial, codigocliente,"
                           " nome, dpfinanceiro, operador) values (:d, :t, :v, :data, :f, :c, :n, :s, :o)"),
            {{QStringLiteral("d"), doc},
             {QStringLiteral("t"), QString::fromLatin1(tipo)},
             {QStringLiteral("v"), QString::fromLatin1(valor)},
             {QStringLiteral("data"), dia},
             {QStringLiteral("f"), QString::fromLatin1(filial)},
             {QStringLiteral("c"), cliente},
             {QStringLiteral("n"), QString::fromLatin1(nome)},
             {QStringLiteral("s"), QString::fromLatin1(setor)},
             {QStringLiteral("o"), QString::fromLatin1(operador)}});
    }
    // March 2026 with every other field left at its default. Under those defaults just plain
    // receipts count, so a test has to switch on whatever else it wants to see.
    static gerencial::FiltroContasPagas filtro()
    {
        gerencial::FiltroContasPagas f;
        f.inicio = QDate(2026, 3, 1);
        f.fim = QDate(2026, 3, 31);
        return f;
    }
};

// Each case narrows or widens the same seven rows, and both the row count and the sum are
// compared, because a wrong row could hide behind a right count.
TEST_F(ContasPagasTest, WhatEachChoiceCounts)
{
    caixa(1, "DH", "100", 1, "JOAO", "Recebimento");
    caixa(1, "CH", "50", 1, "JOAO", "Recebimento");      // the same receipt in a second payment type
    // The one line of branch 00002, operator BIA and a blocked customer, so three filters can be
    // tried on it alone. Those cases also set renegociacao, since this line stays out of the
    // default result.
    caixa(2, "RN", "30", 2, "MARIA", "Recebimento s/j", "00002", "BIA");
    caixa(3, "DH", "900", 1, "JOAO", "Venda");           // not a receipt
    caixa(4, "DV", "5", 3, "JOAO", "");
    caixa(5, "DH", "7", 99, "NINGUEM", "Recebimento");   // no such customer
    // Paid instalments, read in place of the till lines when operadorDaVenda is set. The PD one of
    // 40 joins only with perdao: 60 in one row without it, 40 + 60 = 100 in two rows with it.
    testkit::db().exec(QStringLiteral(
        "insert into crmovclientespagas (documento, codigo, nome, tipopagamento, valor, valorpago, datapagamento,"
        " codigofilial, usuario, dpfinanceiro) values (8, 2, 'MARIA', 'PD', 40, 40, '2026-03-10', '00002', 'CAIO',"
        " 'Venda'), (9, 2, 'MARIA', 'DH', 60, 60, '2026-03-11', '00002', 'CAIO', 'Venda')"));
    using F = gerencial::FiltroContasPagas;
    struct Caso {
        const char* nome;
        std::function<void(F&)> ajuste;
        int linhas;
        const char* total;
    };
    // The two city cases differ by one underscore. Read as a wildcard, SAO_ would also match SAO
    // PAULO and give 3 rows and 155; taken literally it finds just the return of 5. Plain SAO
    // finds 100 + 50 + 5.
    const Caso casos[] = {
        {"padrao", [](F&) {}, 2, "150"},
        {"renegociacao e devolucao", [](F& f) { f.renegociacao = f.devolucao = true; }, 4, "185"},
        {"filial", [](F& f) { f.filial = QStringLiteral("00002"); f.renegociacao = true; }, 1, "30"},
        {"operador", [](F& f) { f.operador = QStringLiteral("BIA"); f.renegociacao = true; }, 1, "30"},
        {"situacao", [](F& f) { f.situacao = QStringLiteral("BLOQUEADO"); f.renegociacao = true; }, 1, "30"},
        {"cidade SAO_ literal", [](F& f) { f.cidade = QStringLiteral("SAO_"); f.devolucao = true; }, 1, "5"},
        {"cidade SAO", [](F& f) { f.cidade = QStringLiteral("SAO"); f.devolucao = true; }, 3, "155"},
        {"perdao nao muda o caixa", [](F& f) { f.perdao = true; }, 2, "150"},
        {"operador da venda", [](F& f) { f.operadorDaVenda = true; }, 1, "60"},
        {"operador da venda com perdao", [](F& f) { f.operadorDaVenda = f.perdao = true; }, 2, "100"},
    };
    for (const Caso& k : casos) {
        // A fresh filter for each case, so no switch set by one case leaks into the next.
        F f = filtro();
        k.ajuste(f);
        const DataSet d = gerencial::contasPagas(testkit::db(), f);
        Currency soma;
        for (int i = 0; i < d.recordCount(); ++i)
            soma += d.field(i, QStringLiteral("total")).asCurrency();
        EXPECT_EQ(d.recordCount(), k.linhas) << k.nome;
        EXPECT_EQ(soma, Currency::fromString(QString::fromLatin1(k.total))) << k.nome;
    }
}

// Grouping by code gives JOAO of code 1 a block of 100 and JOAO of code 3 a block of 20 + 30 = 50.
// Grouping by name would give a single block of 150.
TEST_F(ContasPagasTest, TwoCustomersOfOneNameGetABlockEach)
{
    caixa(1, "DH", "100", 1, "JOAO", "Recebimento");
    caixa(2, "DH", "20", 3, "JOAO", "Recebimento");
    caixa(3, "DH", "30", 3, "JOAO", "Recebimento");
    gerencial::FiltroContasPagas f = filtro();
    f.detalhado = true;
    const DataSet d = gerencial::contasPagas(testkit::db(), f);
    // The filter picks the rows and these options shape the report, so the period and detalhado
    // are set in both places and have to agree.
    gerencial::OpcoesContasPagas o;
    o.inicio = f.inicio;
    o.fim = f.fim;
    o.detalhado = true;
    o.dadosCliente = true;
    const report::TextReport r =
        gerencial::relatorioContasPagas(gerencial::molduraDaSessao(QString(), QStringLiteral("Todas")), d, o);
    const QString t = r.textDump();
    EXPECT_EQ(t.count(QStringLiteral("Total pago do cliente  ==>")), 2);
    // The spaces are part of the check: amounts are aligned on the right, so 50.00 carries one
    // more space than 100.00.
    EXPECT_TRUE(t.contains(QStringLiteral("Total pago do cliente  ==>       100.00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total pago do cliente  ==>        50.00")));
    EXPECT_TRUE(t.contains(QStringLiteral("[Cidade  ]: SAO_CARLOS")));
    // CPF 333 and RG3 belong to code 3, which shows that the customer data follows the code and
    // not the shared name.
    EXPECT_TRUE(t.contains(QStringLiteral("[Situacao]: LIBERADO [CPF ]: 333 [RG ]: RG3")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total Recebido ==>               150.00")));
}

TEST_F(ContasPagasTest, ACustomerCrossingAPageRepeatsItsHeader)
{
    // Sixty receipts of one customer are more than a page holds and less than two pages hold, so
    // the only page break falls inside that customer's block.
    for (int i = 0; i < 60; ++i)
        caixa(100 + i, "DH", "1", 1, "JOAO", "Recebimento");
    gerencial::FiltroContasPagas f = filtro();
    f.detalhado = true;
    gerencial::OpcoesContasPagas o;
    o.detalhado = true;
    const report::TextReport r = gerencial::relatorioContasPagas(
        gerencial::molduraDaSessao(QString(), QStringLiteral("Todas")), gerencial::contasPagas(testkit::db(), f), o);
    ASSERT_EQ(r.page(), 2);
    const QStringList p2 = r.pageLines(2);
    // Positions count from zero: the eighth line of page 2 is the continuation mark and the ninth
    // repeats the code and name.
    EXPECT_TRUE(p2.at(7).contains(QStringLiteral("Continuacao...")));
    EXPECT_TRUE(p2.at(8).contains(QStringLiteral("1 - JOAO")));

    // No rows: the total of zero and no customer subtotal.
    f.inicio = f.fim = QDate(2020, 1, 1);
    const report::TextReport v = gerencial::relatorioContasPagas(
        gerencial::molduraDaSessao(QString(), QStringLiteral("Todas")), gerencial::contasPagas(testkit::db(), f), o);
    // "Total pago" occurs in the customer subtotal, while the grand total reads "Total Recebido",
    // so this looks for the subtotal alone.
    EXPECT_FALSE(v.textDump().contains(QStringLiteral("Total pago")));
    EXPECT_TRUE(v.textDump().contains(QStringLiteral("Total Recebido ==>                 0.00")));
}

TEST_F(ContasPagasTest, TheWindowByKeys)
{
    caixa(1, "DH", "100", 1, "JOAO", "Recebimento");
    testkit::Responder resp;
    std::vector<QStringList> paginas;
    // Registered before the window opens, because the preview runs as a dialog and needs an answer
    // to close. The pages are copied out while it is still alive; a dialog of another type would
    // make the reference cast throw.
    resp.onDialog([&](QDialog& d) {
        paginas = dynamic_cast<report::PreviewWindow&>(d).document().textPages;
        return int(QDialog::Accepted);
    });
    T_frmRelContasPagas w;
    testkit::mostrar(w);
    EXPECT_EQ(w.cboFilial->currentText(), QStringLiteral("Todas"));
    EXPECT_FALSE(w.CheckBox1->isEnabled());
    testkit::tecla(Qt::Key_Down); // "Detalhado"
    EXPECT_TRUE(w.rbDetalhado->isChecked());
    EXPECT_TRUE(w.CheckBox1->isEnabled());
    testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_Space); // "Imprimir dados do cliente"
    EXPECT_TRUE(w.CheckBox1->isChecked());
    // Tabs until the wanted box has the focus instead of counting stops, so a new control in
    // between does no harm. The limit of 30 ends the loop if the box can't be reached.
    for (int i = 0; i < 30 && QApplication::focusWidget() != w.chkOperadorVenda; ++i)
        testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_Space);
    EXPECT_EQ(resp.texts().value(0), QStringLiteral("O relatório mostrará os recebimentos do crediário levando em "
                                                    "consideração o operador que efetuou a venda."));
    testkit::tecla(Qt::Key_Space); // back to the till lines
    for (int i = 0; i < 30 && QApplication::focusWidget() != w.btImprimir; ++i)
        testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_Space);
    // Stops here if no preview or more than one came up, since the next lines index the first
    // page.
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(paginas[0].at(1).startsWith(QStringLiteral("RELATORIO DETALHADO DE CONTAS PAGAS")));
    EXPECT_TRUE(paginas[0].at(3).startsWith(QStringLiteral("Situacao:[Todas] Periodo: 10/03/2026 ate 10/03/2026")));
    EXPECT_TRUE(paginas[0].join(u'\n').contains(QStringLiteral("[Endereco]: RUA A N.º 10")));
}

} // namespace
