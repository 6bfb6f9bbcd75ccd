// The losses report: which rows each choice lists (by type, consignments only, by CFOP, one product),
// as the printed text, and the window driven by clicks with its refusals.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "stock/RelatorioPerdas.h"
#include "stock/Servicos.h"
#include "stock/screens/ImpressaoPerdas.h"
#include "stock/screens/T_frmRelProdPerdas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace relperdas_test {

using namespace testkit;

// Fills the loss tables with a small fixed set of rows, then checks the report at three levels.
// The first test sends a filter through linhasPerdas and totaisPerdas, prints the result with
// imprimirRelatorioPerdas and compares the text; the second prints a list too long for one page;
// the third clicks through the window and reads the page its preview would show. The window gets
// no connection or user from the test, so the globals and the connection settings made in SetUp
// have to be in place before it is built.
class RelatorioPerdasTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // T_frmRelProdPerdas is built without a connection argument, so the program's own
        // connection is pointed at the same database that c writes to.
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        // The tests share one database, so rows left by an earlier test would add to the lists and
        // totals checked here.
        testkit::clearTables({"produtosperdas", "contperdas", "senhas", "filiais", "nfoperacao"});
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values "
                              "('00001', 'MATRIZ', 'LOJA MATRIZ'), ('00002', 'CENTRO', 'LOJA CENTRO')"));
        // relvendas 'S' is the right that lets ANA print; the window test later sets it to 'N' to
        // get the refusal.
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, relvendas) values ('ANA', '00001', 'S')"));
        c.exec(QStringLiteral("insert into nfoperacao (codigo, descricao) values ('5927', 'BAIXA POR PERDA')"));
        // Protocols 1 (closed) and 2 (open) carry CFOP 5927 and protocol 3 carries 5102. A loss
        // reaches its CFOP through numero, so the rows with numero 0 belong to none of them.
        c.exec(QStringLiteral("insert into contperdas (numero, data, codigofilial, cfop, encerrada) values "
                              "(1, '2026-12-02', '00001', '5927', 'S'), (2, '2026-12-03', '00001', '5927', 'N'),"
                              "(3, '2026-12-03', '00001', '5102', 'N')"));
        // One row of each type, the first two in closed and open protocols of the CFOP, a loss of another
        // CFOP, a loss of another branch and one out of the period.
        c.exec(QStringLiteral(
            "insert into produtosperdas (codigofilial, codigo, produto, quantidade, custo, customedio, preco, data,"
            " operador, destino, tipo, numero) values "
            "('00001', '10', 'ARROZ 5KG', 3, 10, 9.5, 15, '2026-12-02', 'ANA', '', 'P', 1),"
            "('00001', '11', 'FEIJAO 1KG', 2, 4, 4, 7, '2026-12-03', 'ANA', 'CRECHE AMIGA', 'D', 2),"
            "('00001', '12', 'OLEO 900ML', 1, 6, 6, 9, '2026-12-03', 'BIA', 'LOJA PARCEIRA', 'C', 0),"
            "('00001', '10', 'ARROZ 5KG', 4, 10, 9, 15, '2026-12-04', 'ANA', '', 'V', 0),"
            "('00001', '13', 'CAFE 500G', 1, 8, 8, 12, '2026-12-04', 'ANA', '12 MARIA', 'B', 0),"
            "('00001', '10', 'ARROZ 5KG', 5, 10, 10, 15, '2026-12-04', 'ANA', '', 'P', 3),"
            "('00002', '10', 'ARROZ 5KG', 7, 10, 10, 15, '2026-12-02', 'ANA', '', 'P', 0),"
            "('00001', '10', 'ARROZ 5KG', 9, 10, 10, 15, '2026-11-30', 'ANA', '', 'P', 0)"));
        // This hook lives outside the fixture and would keep whatever an earlier test put in it.
        estoque::servicos().escolherOperacao = nullptr;
    }
    // The body of the printout (from the column titles to the last total), the header's clock left out.
    QStringList impresso(const estoque::FiltroPerdas& f, const QString& tipo)
    {
        // Rows and totals come from two separate calls with the same filter, so a condition
        // changed in only one of them shows up as a total that doesn't match the rows.
        estoque::ImpressaoRelPerdas d;
        d.fantasia = QStringLiteral("LOJA MATRIZ");
        d.operador = QStringLiteral("ANA");
        d.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 30));
        d.filial = f.filial;
        d.inicio = f.inicio;
        d.fim = f.fim;
        d.todos = f.todos;
        d.porCfop = f.porCfop;
        d.cfopDescricao = QStringLiteral("BAIXA POR PERDA");
        d.tipo = tipo;
        d.linhas = estoque::linhasPerdas(c, f);
        const estoque::TotaisPerdas t = estoque::totaisPerdas(c, f);
        d.custos = t.custos;
        d.customedio = t.customedio;
        d.perdas = t.perdas;
        // Pages are counted from 1, while the lines inside a page are indexed from 0.
        QStringList l = estoque::imprimirRelatorioPerdas(d).pageLines(1);
        while (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l.mid(4, 58).filter(QRegularExpression(QStringLiteral("\\S")));
    }
    // December 2026 in branch 00001, with no type, CFOP or product chosen; each case adds its own
    // choice. The row of 30 November falls one day before the start.
    estoque::FiltroPerdas filtro() const
    {
        estoque::FiltroPerdas f;
        f.filial = QStringLiteral("00001");
        f.inicio = QDate(2026, 12, 1);
        f.fim = QDate(2026, 12, 31);
        return f;
    }
    Connection& c = testkit::db();
};

TEST_F(RelatorioPerdasTest, EachChoiceListsItsRows)
{
    // ajuste narrows a fresh filter, while tipo is just the label printed in the heading; the two
    // are set separately and must agree.
    struct Caso {
        const char* nome;
        std::function<void(estoque::FiltroPerdas&)> ajuste;
        QString tipo;
        QStringList texto;
    };
    // 16 characters of text plus 64 dashes fill the 80 columns of the page.
    const QString rodape = QStringLiteral("fim do relatório") + QString(64, u'-');
    // Totals are quantity times unit value, summed over the rows. For type P, with 3 and 5 units:
    // cost 3 x 10 + 5 x 10 = 80, average cost 3 x 9.5 + 5 x 10 = 78.50, price 8 x 15 = 120.
    const std::vector<Caso> casos = {
        {"Perdas",
         [](estoque::FiltroPerdas& f) { f.tipo = QStringLiteral("P"); },
         QStringLiteral("P"),
         {"Tipo de relatório: P", QString(80, u'='),
          "[ COD ][ PRODUTO                      [ QTD.   ][ DESTINO                        ][ DATA    ]",
          "    10ARROZ 5KG                     3.00                             02-12-2026",
          "    10ARROZ 5KG                     5.00                             04-12-2026", rodape,
          " 2 produtos perdidos/doados.", "Custo       R$:           R$80.00", "Custo médio R$:           R$78.50",
          "Perdas      R$:          R$120.00"}},
        {"Doacoes",
         [](estoque::FiltroPerdas& f) { f.tipo = QStringLiteral("D"); },
         QStringLiteral("D"),
         {"Tipo de relatório: D", QString(80, u'='),
          "[ COD ][ PRODUTO                      [ QTD.   ][ DESTINO                        ][ DATA    ]",
          "    11FEIJAO 1KG                    2.00 CRECHE AMIGA                03-12-2026", rodape,
          " 1 produtos perdidos/doados.", "Custo       R$:            R$8.00", "Custo médio R$:            R$8.00",
          "Perdas      R$:           R$14.00"}},
        {"Consignados",
         [](estoque::FiltroPerdas& f) { f.consignados = true; },
         QStringLiteral("Consignados "),
         {"Tipo de relatório: Consignados", QString(80, u'='),
          "[ COD ][ PRODUTO                      [ QTD.   ][ DESTINO                        ][ DATA    ]",
          "    12OLEO 900ML                    1.00 LOJA PARCEIRA               03-12-2026", rodape,
          " 1 produtos perdidos/doados.", "Custo       R$:            R$6.00", "Custo médio R$:            R$6.00",
          "Perdas      R$:            R$9.00"}},
        // Every type of both protocols of the CFOP, open or closed.
        {"PorCfop",
         [](estoque::FiltroPerdas& f) {
             // Protocols 1 and 2 give one P and one D row: cost 30 + 8 = 38, average cost 28.50 +
             // 8 = 36.50, price 45 + 14 = 59. The 5 units of protocol 3 stay out because its CFOP
             // is 5102.
             f.porCfop = true;
             f.cfop = QStringLiteral("5927");
         },
         QStringLiteral("Por CFOP"),
         {"Tipo de relatório: Por CFOP", "CFOP: BAIXA POR PERDA", QString(80, u'='),
          "[ COD ][ PRODUTO                      [ QTD.   ][ DESTINO                        ][ DATA    ]",
          "    10ARROZ 5KG                     3.00                             02-12-2026",
          "    11FEIJAO 1KG                    2.00 CRECHE AMIGA                03-12-2026", rodape,
          " 2 produtos perdidos/doados.", "Custo       R$:           R$38.00", "Custo médio R$:           R$36.50",
          "Perdas      R$:           R$59.00"}},
        {"UmProduto",
         [](estoque::FiltroPerdas& f) {
             // The type still applies with a single product, so the V row of product 10 (4 units)
             // is left out. Both P rows are of product 10, hence the same totals as the first case
             // in a different column layout.
             f.tipo = QStringLiteral("P");
             f.todos = false;
             f.codigo = QStringLiteral("10");
         },
         QStringLiteral("P"),
         {"Produto:10 - ARROZ 5KG", QString(80, u'='),
          "[ DESTINO                         ][  QTD ][   DATA  ] [ USUARIO              ]",
          "                                       3.00 02-12-2026   ANA",
          "                                       5.00 04-12-2026   ANA", rodape, " 2 qtd. produto(s).",
          "Custo       R$:           R$80.00", "Custo médio R$:           R$78.50",
          "Perdas      R$:          R$120.00"}},
    };
    for (const Caso& k : casos) {
        estoque::FiltroPerdas f = filtro();
        k.ajuste(f);
        const QStringList t = impresso(f, k.tipo);
        // EXPECT lets the remaining cases run after a mismatch, and the whole printed text goes
        // into the message.
        EXPECT_EQ(t, k.texto) << k.nome << "\n" << t.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(RelatorioPerdasTest, ALongListBreaksItsPages)
{
    // Removes the SetUp rows so that the 70 inserted below are the whole list.
    c.exec(QStringLiteral("delete from produtosperdas"));
    for (int i = 0; i < 70; ++i)
        c.exec(QStringLiteral("insert into produtosperdas (codigofilial, codigo, produto, quantidade, data, tipo) "
                              "values ('00001', :c, 'ITEM', 1, '2026-12-05', 'P')"),
               {{QStringLiteral("c"), QString::number(100 + i)}});
    estoque::ImpressaoRelPerdas d;
    estoque::FiltroPerdas f = filtro();
    f.tipo = QStringLiteral("P");
    d.linhas = estoque::linhasPerdas(c, f);
    d.inicio = f.inicio;
    d.fim = f.fim;
    d.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 30));
    const report::TextReport r = estoque::imprimirRelatorioPerdas(d);
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1);
    EXPECT_TRUE(p1[60].endsWith(QStringLiteral("Continua..."))) << p1[60].toStdString();
    EXPECT_EQ(p1[60].size(), 70);
    EXPECT_TRUE(p1[63].endsWith(QStringLiteral("Página: 001")));
    EXPECT_TRUE(r.pageLines(2)[63].endsWith(QStringLiteral("Página: 002")));
}

TEST_F(RelatorioPerdasTest, TheWindowPrintsByTypeAndRefuses)
{
    // The test never types a period, so the rows have to fall on today to be in the one the window
    // opens with. The update also moves the row of 30 November, which is why three P rows are
    // expected below instead of two; the fourth belongs to branch 00002.
    c.exec(QStringLiteral("update produtosperdas set data = current_date where tipo in ('P', 'D')"));
    Responder r;
    QStringList pagina;
    T_frmRelProdPerdas w;
    mostrar(w);
    EXPECT_EQ(w.cbofilial->currentText(), QStringLiteral("00001"));
    // Donation is the initial choice, so the P heading further down proves that the click on
    // optPerda took effect.
    EXPECT_TRUE(w.optDoacao->isChecked());
    EXPECT_FALSE(w.txtCFOP->isVisible());
    clicar(w.optPerda);
    // The answer must be registered before the click, because the preview opens while the click is
    // being handled. The cast to a reference throws if some other dialog appears.
    r.onDialog([&](QDialog& d) {
        pagina = dynamic_cast<report::PreviewWindow&>(d).document().textPages.front();
        return int(QDialog::Rejected);
    });
    clicar(w, QStringLiteral("Imprimir"));
    ASSERT_GE(pagina.size(), 12);
    EXPECT_EQ(pagina[1].left(45), QStringLiteral("RELATÓRIO DE PRODUTOS PERDIDOS/DOADOS - TODOS"));
    EXPECT_EQ(pagina[4], QStringLiteral("Tipo de relatório: P"));
    EXPECT_TRUE(pagina[8].startsWith(QStringLiteral("    10ARROZ 5KG")));
    EXPECT_TRUE(pagina[9].startsWith(QStringLiteral("    10ARROZ 5KG")));
    EXPECT_TRUE(pagina[10].startsWith(QStringLiteral("    10ARROZ 5KG")));
    EXPECT_TRUE(pagina[11].startsWith(QStringLiteral("fim do relatório")));

    clicar(w.optCfop);
    EXPECT_TRUE(w.txtCFOP->isVisible());
    // Leaves the "all products" choice with no code typed, which is what the next print refuses.
    clicar(w.chkTodos);
    clicar(w, QStringLiteral("Imprimir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Digite o código do produto !"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // The code is still empty, yet the message is now about the right: the right is checked first,
    // and it is read at each print, not when the window opens.
    c.exec(QStringLiteral("update senhas set relvendas = 'N'"));
    clicar(w, QStringLiteral("Imprimir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Você não pode visualizar relatórios de vendas !"));
}

} // namespace relperdas_test
