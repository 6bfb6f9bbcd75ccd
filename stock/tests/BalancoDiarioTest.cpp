// The daily stock balance by the day's sales: the printed page of a small day (a product sold in three
// lines carrying its receipts and transfers on the last, a cancelled line left out, a transfer typed at
// another branch not counted, goods moved but not sold absent), from the menu's form and as the daily
// closing prints it.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "stock/screens/T_frmrelBalancoDiario.h"

#include <QComboBox>
#include <QDateEdit>
#include <gtest/gtest.h>

namespace balanco_diario_test {

using namespace testkit;

// Sets up one day at branch 00002, with sales, receipts and transfers chosen to be either printed
// or left out. The test compares the page's text, so a change to these rows changes the expected
// lines.
class BalancoDiarioTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00002");
        glb_operador = QStringLiteral("ANA");
        glb_data = QDate(2026, 12, 14);
        glb_titulo = QStringLiteral("TOLV.net");
        glb_versao = QStringLiteral("1.0");
        testkit::clearTables({"vendaarquivo", "entradas", "movtransf", "produtosfilial", "filiais", "senhas"});
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values ('00001', 'MATRIZ', "
                              "'MATRIZ'), ('00002', 'CENTRO', 'LOJA CENTRO')"));
        // filialacesso limits ANA to 00002, which is why the form's box offers a single branch
        // although two exist.
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, filialacesso) values ('ANA', '00002', "
                              "'00002')"));
        c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, quantidade) values "
                              "('10', '00002', 'ARROZ', 40), ('20', '00002', 'FEIJAO', 7), ('30', '00002', 'SAL', 9)"));
        // The ARROZ lines form a chain, 50 - 2 = 48, 48 - 3 = 45, 45 - 5 = 40, with a FEIJAO sale
        // between them, so the page has to group by product. Documents 5 (cancelled) and 6 (the
        // day before) must not be printed.
        c.exec(QStringLiteral(
            "insert into vendaarquivo (codigofilial, data, documento, codigo, produto, quantidadeanterior, quantidade, "
            "quantidadeatualizada, cancelado) values "
            "('00002', '2026-12-14', 1, '10', 'ARROZ', 50, 2, 48, 'N'), "
            "('00002', '2026-12-14', 2, '10', 'ARROZ', 48, 3, 45, 'N'), "
            "('00002', '2026-12-14', 3, '20', 'FEIJAO', 8, 1, 7, 'N'), "
            "('00002', '2026-12-14', 4, '10', 'ARROZ', 45, 5, 40, 'N'), "
            "('00002', '2026-12-14', 5, '20', 'FEIJAO', 7, 1, 6, 'S'), "
            "('00002', '2026-12-13', 6, '20', 'FEIJAO', 9, 1, 8, 'N')"));
        c.exec(QStringLiteral("insert into entradas (numero, codigofilial, data, codigo, quantidade, lancada) values "
                              "(1, '00002', '2026-12-14', '10', 12, 'X'), (1, '00002', '2026-12-14', '30', 5, 'X')"));
        // For ARROZ, transfer 1 sends out 4 and transfer 2 brings in 6. Transfer 3 leaves 00002
        // too but carries codigofilial 00001, so the FEIJAO line shows none; SAL has no sale line
        // that could carry its 1.
        c.exec(QStringLiteral(
            "insert into movtransf (numero, codigofilial, filialorigem, filialdestino, data, codigo, quantidade, "
            "lancada) values (1, '00002', '00002', '00001', '2026-12-14', '10', 4, 'X'), "
            "(2, '00002', '00001', '00002', '2026-12-14', '10', 6, 'X'), "
            "(3, '00001', '00002', '00001', '2026-12-14', '20', 2, 'X'), "
            "(4, '00002', '00001', '00002', '2026-12-14', '30', 1, 'X')"));
    }
    // The preview's first page, trailing blanks cut, blank lines kept.
    static QStringList pagina(QDialog& d)
    {
        // The lines are copied, since they are compared after the preview has closed. The cast to
        // a reference throws if another kind of dialog came up.
        QStringList l = dynamic_cast<report::PreviewWindow&>(d).document().textPages.front();
        for (QString& s : l) {
            // Blanks are cut on the right alone: those before and between the figures are the
            // columns under test.
            while (s.endsWith(QLatin1Char(' ')))
                s.chop(1);
        }
        return l;
    }
    Connection& c = testkit::db();
};

TEST_F(BalancoDiarioTest, DoMenuComATeclaEDoFechamento)
{
    QStringList menu, fechamento;
    Responder r;
    // Replies are used in the order they are set: the first serves the form's preview, the second
    // the closing's.
    r.onDialog([&](QDialog& d) {
        menu = pagina(d);
        return int(QDialog::Rejected);
    });
    r.onDialog([&](QDialog& d) {
        fechamento = pagina(d);
        return int(QDialog::Rejected);
    });
    {
        // The inner block destroys the form before the closing prints, which then has to work
        // without any form or parent window.
        T_frmrelBalancoDiario w;
        mostrar(w);
        EXPECT_EQ(w.cboFilial->currentText(), QStringLiteral("00002 - CENTRO"));
        EXPECT_EQ(w.cboFilial->count(), 1);
        EXPECT_EQ(w.dtData->date(), QDate(2026, 12, 14));
        clicar(w, QStringLiteral("&Imprimir"));
    }
    estoque::imprimirBalancoDiario(nullptr, QStringLiteral("00002"), QDate(2026, 12, 14));
    // The highest index read below is 64. The last ARROZ line carries the day's 12 received, 6
    // transferred in and 4 out; the two before it leave those columns blank.
    ASSERT_GE(menu.size(), 65);
    // Fields placed by the columns of the condensed print overlap in the text of the page.
    EXPECT_EQ(menu.mid(7, 5),
              (QStringList{
                  QStringLiteral(" 10-ARROZ                              50     2    48.00"),
                  QStringLiteral(" 10-ARROZ                              48     3    45.00"),
                  QStringLiteral(" 10-ARROZ                              45     5    40    12     6     4.00    40.00"),
                  QStringLiteral(" 20-FEIJAO                              8     1     7.00                       7.00"),
                  QString()}));
    // The title has 36 letters; what follows it on the line is not compared.
    EXPECT_EQ(menu.value(1).left(36), QStringLiteral("BALANÇO DIÁRIO DO ESTOQUE PELA VENDA"));
    // The foot sits at fixed lines, well below the four sales printed here.
    EXPECT_EQ(menu.value(62), QStringLiteral("Ass. Estoquista:"));
    EXPECT_TRUE(menu.value(64).endsWith(QStringLiteral("Página: 001")));
    EXPECT_EQ(fechamento.mid(7, 5), menu.mid(7, 5));
    EXPECT_TRUE(fechamento.value(2).startsWith(QStringLiteral("Filial: 00002")));
}

} // namespace balanco_diario_test
