// The issued-invoice list: the filters (a number ignores the dates but not the branch), the items'
// corrections under the manager's release ("Alterar todos conforme cabeçalho" from the second item
// leaves the first; a CFOP of imports offers no PIS/COFINS codes), the register's cancellation, the
// printouts of the list and of the mirror; and the window driven by keys and clicks.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "invoices/NotasEmitidas.h"
#include "invoices/screens/ImpressosNotas.h"
#include "invoices/screens/T_frmRelNotasEmitidas.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace notas_emitidas_test {

using namespace testkit;

// Checks the issued-invoice list in two layers: the query, code and printing functions called
// directly, then the window worked by keys and clicks with its effects read back from the tables.
// All tests start from the four invoices and three items that SetUp writes, with the clock fixed
// on the same day as hoje. Corrections and cancellation pass through a manager's logon dialog,
// which a handler registered beforehand answers.
const QDate hoje(2026, 12, 14);

class NotasEmitidasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_data = hoje;
        // The clock is fixed for the test and TearDown hands over an empty QDateTime, so that the
        // fixed time does not reach the tests that follow.
        relogio::fixarAgora(QDateTime(hoje, QTime(9, 0)));
        acesso::setSenhaRapidaParaTestes(true);
        clearTables({"contnfsaida", "vendanf", "senhas", "filiais", "nfoperacao", "restricoes"});
        // ANA is not a manager and keeps an empty password; CHEFE is one and gets a password in
        // the next step. The window test uses the first for a refused release and the second for
        // granted ones.
        c.exec("insert into senhas (operador, senha, gerente) values ('ANA', '', 'N'), ('CHEFE', '', 'S')");
        acesso::gravarSenha(c, QStringLiteral("CHEFE"), QStringLiteral("chefe1"));
        c.exec("insert into filiais (codigofilial, descricao, fantasia) values ('00001', 'MATRIZ', 'LOJA BOA')");
        c.exec("insert into nfoperacao (codigo, descricao, tipo) values ('5.102', 'VENDA', 'S'), "
               "('3.102', 'IMPORTACAO', 'E'), ('6.102', 'VENDA FORA', 'S')");
        //    number serie doc   branch  date             client    cfop     sit   net    icms
        nota(10, "001", 100, "00001", hoje, "JOAO", "5.102", "00", "100.00", "12.00");
        // The one invoice of the branch outside the day, and the one with situation 02 and CFOP
        // 6.102. Number 11 exists in branch 00002 as well, dated hoje, so a search by number shows
        // whether the branch still counts.
        nota(11, "001", 101, "00001", hoje.addDays(-10), "MARIA", "6.102", "02", "50.00", "6.00");
        nota(11, "001", 105, "00002", hoje, "OUTRA", "5.102", "00", "70.00", "0");
        // The underscore in the name matters: as an SQL wildcard, "JO_" would find JOAO too.
        nota(12, "002", 102, "00001", hoje, "JO_SE", "5.102", "00", "30.50", "3.00");
        // Three equal items for invoice 10, with CFOP 5.102, codes 01 and rates 1.65 and 7.6, so
        // any change made by a correction stands out.
        for (int i = 1; i <= 3; ++i)
            c.exec("insert into vendanf (notafiscal, serienf, codigofilial, codigo, produto, quantidade, unidade, "
                   "preco, total, cfop, cstpis, cstcofins, pis, cofins) values (10, '001', '00001', :cod, :p, 2, "
                   "'UN', 5, 10, '5.102', '01', '01', 1.65, 7.6)",
                   {{"cod", QString::number(i)}, {"p", QStringLiteral("PRODUTO %1").arg(i)}});
    }
    void TearDown() override { relogio::fixarAgora(QDateTime()); }
    // The net value also fills total and basecalculo. Invoice 10 alone gets a remark, the others a
    // null one.
    void nota(int numero, const char* serie, int doc, const char* filial, QDate data, const char* cliente,
              const char* cfop, const char* sit, const char* liquido, const char* icms)
    {
        c.exec("insert into contnfsaida (notafiscal, serie, documento, codigofilial, data, cliente, cfop, situacaonf, "
               "liquido, total, totalicms, basecalculo, operador, obs) values (:n, :s, :d, :f, :dt, :c, :cfop, :sit, "
               ":l, :l, :icms, :l, 'ANA', :obs)",
               {{"n", numero}, {"s", serie}, {"d", doc}, {"f", filial}, {"dt", data}, {"c", cliente}, {"cfop", cfop},
                {"sit", sit}, {"l", liquido}, {"icms", icms},
                {"obs", numero == 10 ? QVariant(QStringLiteral("ENTREGAR NA PORTA")) : QVariant()}});
    }
    // Gives "number/series" in the order of the rows, so a comparison checks the sorting as well
    // as the selection.
    static QStringList numeros(const DataSet& d)
    {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, "notafiscal").asString() + "/" + d.field(i, "serie").asString();
        return l;
    }
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }
    Connection& c = testkit::db();
};

TEST_F(NotasEmitidasTest, FiltrosDaLista)
{
    struct Caso {
        const char* nome;
        notas::FiltroNotasEmitidas f;
        QStringList esperado;
    };
    // Each case starts from the same filter, the day and branch 00001, and changes just the fields
    // it is about.
    auto f = [](auto ajuste) {
        notas::FiltroNotasEmitidas x;
        x.inicio = hoje;
        x.fim = hoje;
        x.filial = QStringLiteral("00001");
        ajuste(x);
        return x;
    };
    const std::vector<Caso> casos = {
        {"the day", f([](auto&) {}), {"10/001", "12/002"}},
        {"a number ignores the dates, not the branch", f([](auto& x) { x.numero = "11"; }), {"11/001"}},
        {"a typed _ is an underscore", f([](auto& x) { x.cliente = "JO_"; }), {"12/002"}},
        {"document", f([](auto& x) { x.documento = "100"; }), {"10/001"}},
        {"situation", f([](auto& x) {
             // The cancelled invoice is ten days old, so the period is widened; with the day alone
             // the result would be empty whatever the situation filter did. The value is passed as
             // code and description together.
             x.inicio = hoje.addDays(-30);
             x.situacao = "02 - Documento cancelado";
         }),
         {"11/001"}},
        {"CFOP", f([](auto& x) {
             // Widened for the same reason: invoice 11 is the one with CFOP 6.102.
             x.inicio = hoje.addDays(-30);
             x.cfop = "6.102 - VENDA FORA";
         }),
         {"11/001"}},
        {"series", f([](auto& x) { x.serie = "002  - B"; }), {"12/002"}},
    };
    for (const Caso& k : casos) {
        // Names the case in a failure message, since all of them fail on the same line.
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(numeros(notas::listarNotasEmitidas(c, k.f)), k.esperado);
    }
    EXPECT_TRUE(notas::consultaNotasEmitidas(casos[0].f).sql.startsWith("select *,sum(totalnf) as totNF,"));
    // Invoices 10 and 12 make up the day: 100.00 + 30.50 = 130.50.
    EXPECT_EQ(notas::valorTotalEmitidas(notas::listarNotasEmitidas(c, casos[0].f)).toString(2), "130.50");
}

TEST_F(NotasEmitidasTest, CodigosPisCofinsPeloCfop)
{
    // Two different one-entry lists, so the result tells which was chosen. The first digit of the
    // CFOP decides: 5 and 6 give the first list, 1 and 2 the second, 3 and 7 none.
    const QStringList s{"01|a"}, e{"50|b"};
    EXPECT_EQ(notas::codigosPisCofinsPorCfop("5.102", s, e), s);
    EXPECT_EQ(notas::codigosPisCofinsPorCfop("6.102", s, e), s);
    EXPECT_EQ(notas::codigosPisCofinsPorCfop("1.102", s, e), e);
    EXPECT_EQ(notas::codigosPisCofinsPorCfop("2.102", s, e), e);
    EXPECT_TRUE(notas::codigosPisCofinsPorCfop("3.102", s, e).isEmpty());
    EXPECT_TRUE(notas::codigosPisCofinsPorCfop("7.102", s, e).isEmpty());
}

TEST_F(NotasEmitidasTest, ListaEEspelhoImpressos)
{
    notas::FiltroNotasEmitidas f;
    f.inicio = hoje;
    f.fim = hoje;
    f.filial = "00001";
    // The same list feeds both printouts; the mirror takes its header from row 0, which is invoice
    // 10.
    const DataSet lista = notas::listarNotasEmitidas(c, f);
    notas::CabecalhoRelatorio cab{"LOJA BOA", "ANA", hoje};
    report::TextReport r(136, 110);
    notas::relatorioNotasEmitidas(r, lista, cab);
    ASSERT_EQ(r.page(), 1);
    const QStringList p = r.pageLines(1);
    EXPECT_TRUE(p[1].startsWith("Listagem de N.F. emitidas")) << p[1].toStdString();
    EXPECT_TRUE(p[1].endsWith("Data : 14/12/2026")) << p[1].toStdString();
    EXPECT_EQ(p[2], "Operador.  : ANA");
    EXPECT_TRUE(p[4].startsWith(" N.F.   DOC.   Emissao    CFOP Total NF")) << p[4].toStdString();
    // The rows sit at indexes 5 and 6, a blank line follows, then the totals. The comparison stops
    // at 40 characters, before the customer's name.
    EXPECT_EQ(p[5].left(40), " 10     100    14/12/2026 5.102  100.00 ");
    EXPECT_TRUE(p[6].endsWith("30.50  JO_SE")) << p[6].toStdString();
    EXPECT_EQ(p[7], "");
    EXPECT_EQ(p[8], " Qtd. Notas Emitidas =  2");
    // The second sum is the ICMS of the two invoices, 12.00 + 3.00 = 15.00.
    EXPECT_TRUE(p[9].startsWith(" Valor Notas Emitidas : 130.50                        15.00")) << p[9].toStdString();

    report::TextReport m(80, 66);
    // Items are found by number, series and branch together, because a number alone can repeat
    // between branches.
    const DataSet itens = notas::itensNotaEmitida(c, "10", "001", "00001");
    notas::espelhoNotaEmitida(m, lista, 0, itens, cab);
    const QStringList e = m.pageLines(1);
    EXPECT_EQ(e[1], "Espelho da nota fiscal '10'");
    EXPECT_EQ(e[2], "Número : 10 Documento :100");
    EXPECT_EQ(e[5], "Emissão : 14/12/2026     Valor R$ 100.00");
    EXPECT_TRUE(e[8].startsWith(" 1-PRODUTO 1")) << e[8].toStdString();
    EXPECT_EQ(e[12], " Qtd. de ítens da nota  =  3");
}

TEST_F(NotasEmitidasTest, JanelaFiltraCorrigeItensSobLiberacaoECancelaORegistro)
{
    Responder r;
    T_frmRelNotasEmitidas w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), "txtDatai");
    clicarEm(w.txtNumeroNf);
    digitar("10");
    clicar(w, "&Filtrar");
    EXPECT_EQ(w.lblNotasEmitidas->text(), "Qtd de N.F. emitidas  = 1");
    EXPECT_EQ(w.txtTotalNotasEmitidas->text(), "100.00");
    // Printing the items stays disabled until "Mostrar ítens" has loaded them.
    EXPECT_FALSE(w.btImprimeItens->isEnabled());
    clicar(w, "Mostrar ítens");
    EXPECT_EQ(w.lblItensNota->text(), "Qtd. de ítens da N.F 10 = 3 ítens");
    EXPECT_TRUE(w.btImprimeItens->isEnabled());

    // The header's CFOP set to the items from the second on, under the manager's release.
    c.exec("update contnfsaida set cfop='6.102' where notafiscal=10");
    // The header was changed directly in the table, so the list and the items are loaded again
    // before the menu copies its CFOP.
    clicar(w, "&Filtrar");
    clicar(w, "Mostrar ítens");
    QString titulo, pedido;
    // Registered before the click that opens the dialog. The title and the request are kept in
    // outer variables to be checked once the dialog is gone; the cast to a reference throws if
    // another kind of dialog appears.
    r.onDialog([&](QDialog& d) {
        titulo = d.windowTitle();
        pedido = dynamic_cast<T_FrmLogon&>(d).lblRestricao->text();
        return accesstest::liberarComo(d, "CHEFE", "chefe1");
    });
    // Row 1 is the second item: items 2 and 3 take 6.102 from the header, while item 1 keeps
    // 5.102.
    escolherNoMenuDaLinha(w.DBGrid2, 1, "Alterar todos conforme cabeçalho");
    EXPECT_EQ(titulo, "Função de gerente");
    EXPECT_TRUE(pedido.endsWith("10")) << pedido.toStdString();
    EXPECT_EQ(linhas("select codigo, cfop from vendanf order by codigo"),
              (QStringList{"1 5.102", "2 6.102", "3 6.102"}));

    // One item: an import CFOP offers no PIS/COFINS codes; the release refused changes nothing.
    escolherNoMenuDaLinha(w.DBGrid2, 0, "Alterar CFOP/PIS/Cofins do Item");
    EXPECT_TRUE(w.pnlCFOPItem->isVisible());
    // The item's present CFOP, 5.102, offers 11 PIS codes; choosing 3.102 empties both boxes.
    EXPECT_EQ(w.cboPIS->count(), 11);
    escolherComMouse(w.cboCFOPItem, "3.102");
    EXPECT_EQ(w.cboPIS->count(), 0);
    EXPECT_EQ(w.cboCOFINS->count(), 0);
    // Back to a CFOP that has codes, otherwise there would be no 49 to pick in either box.
    escolherComMouse(w.cboCFOPItem, "6.102");
    escolherComMouse(w.cboPIS, "49|");
    escolherComMouse(w.cboCOFINS, "49|");
    clicarEm(w.txtAliqPis);
    // With the old rate selected, typing replaces it. The decimal comma is accepted: 0,65 is
    // stored as 0.650.
    w.txtAliqPis->selectAll();
    digitar("0,65");
    // ANA is no manager, so the release is refused and the item keeps 5.102, 01 and 1.650.
    r.onDialog([](QDialog& d) { return accesstest::liberarComo(d, "ANA", ""); });
    clicar(w, "&Confirmar");
    EXPECT_EQ(linhas("select cfop, cstpis, pis from vendanf where codigo='1'"), QStringList{"5.102 01 1.650"});
    r.onDialog([](QDialog& d) { return accesstest::liberarComo(d, "CHEFE", "chefe1"); });
    // Nothing is typed again: the panel kept the entries after the refusal, and this second
    // confirmation writes them.
    clicar(w, "&Confirmar");
    // The COFINS rate stays at 7.600 because just its code was changed.
    EXPECT_EQ(linhas("select cfop, cstpis, cstcofins, pis, cofins from vendanf where codigo='1'"),
              QStringList{"6.102 49 49 0.650 7.600"});
    EXPECT_FALSE(w.pnlCFOPItem->isVisible());

    // The register's cancellation writes "02".
    r.onDialog([](QDialog& d) { return accesstest::liberarComo(d, "CHEFE", "chefe1"); });
    // The yes to the confirmation question is prepared before the click, like the manager's
    // release.
    r.answer(true);
    clicar(w, "Cancelar a NF");
    EXPECT_EQ(r.lastText(), "Cancelar a NF ?10");
    EXPECT_EQ(linhas("select situacaonf from contnfsaida where notafiscal=10"), QStringList{"02"});

    // F3: the remark.
    r.onDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Oberservação da nota fiscal '10'");
        return 0;
    });
    // The key goes to whatever has the focus, so the invoice grid must have it before F3.
    w.DBGrid1->setFocus();
    tecla(Qt::Key_F3);
    // Five dialogs in all: the release for all items, the refused and the granted one for a single
    // item, the one for the cancellation, and the remark.
    EXPECT_EQ(r.dialogCount(), 5);
}

TEST_F(NotasEmitidasTest, CliqueNoTituloOrdenaALista)
{
    Responder r;
    T_frmRelNotasEmitidas w;
    mostrar(w);
    clicar(w, "&Filtrar");
    // No filter is typed, so the window's own starting dates choose the day's two invoices, in
    // number order and without the older 11.
    ASSERT_EQ(numeros(w.notas()), (QStringList{"10/001", "12/002"}));
    QHeaderView* h = w.DBGrid1->horizontalHeader();
    const int coluna = 7; // "Total Nota"
    // Clicks the middle of the title, away from the edges where the mouse would resize the column.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2));
    // Sorted by value, 30.50 comes before 100.00; compared as text, "100.00" would have stayed
    // first.
    EXPECT_EQ(numeros(w.notas()), (QStringList{"12/002", "10/001"}));
    EXPECT_EQ(w.DBGrid1->model()->headerData(coluna, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::white));
}

TEST_F(NotasEmitidasTest, AbertaPeloDocumentoMostraOsItens)
{
    Responder r;
    T_frmRelNotasEmitidas w;
    // The document and MostraDoc are set before the window is shown. Showing it is then enough to
    // find invoice 10 by its document 100 and load its three items, with no click.
    w.txtDoc->setText("100");
    w.MostraDoc = 1;
    mostrar(w);
    EXPECT_EQ(w.notas().recordCount(), 1);
    EXPECT_EQ(w.itens().recordCount(), 3);
}

} // namespace notas_emitidas_test
