// Promotions of the register: the rows each choice of the panel's lists changes (the branch's other rows
// and other branches untouched), the discount refused outside 0 to 100, and the panel driven by keys,
// clicks and its grid menu item.

#include "core/Globals.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "products/Promocoes.h"
#include "products/screens/PainelPromocao.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/tests/EstoqueFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace promocoes_test {

using namespace testkit;

// Tests promotions at two levels: direct calls to the promocoes functions, and the panel inside
// T_FrmProdutos worked by keys and clicks. SetUp gives every test the same three products in
// branch 00001 and a namesake of the first in 00002. linhas turns a whole table into one string,
// so a single comparison covers the rows that had to change and those that had not. In the panel
// test each step starts from the rows and the panel state left by the step before, so its order
// matters.
class PromocoesTest : public estoque_teste::EstoqueTeste {
public:
    void SetUp() override
    {
        EstoqueTeste::SetUp();
        glb_data = QDate(2030, 1, 15); // the panel's date, apart from the server's
        testkit::clearTables({"grupos", "subgrupos", "fabricantes", "fornecedores"});
        c.exec(QStringLiteral("insert into grupos (grupo) values ('BEBIDAS'), ('DOCES')"));
        c.exec(QStringLiteral("insert into subgrupos (grupo, subgrupo) values ('BEBIDAS', 'SUCOS'), "
                              "('DOCES', 'BALAS')"));
        // One active and one excluded manufacturer: the list offered for choice must hold the
        // first, in capitals, and leave out the second.
        c.exec(
            QStringLiteral("insert into fabricantes (empresa, situacao) values ('acme', ''), ('velha', 'Excluído')"));
        // code, group, subgroup, manufacturer
        const char* linhas[][4] = {
            {"1", "BEBIDAS", "SUCOS", "ACME"}, {"2", "BEBIDAS", "REFRI", "OUTRA"}, {"3", "DOCES", "SUCOS", "ACME"}};
        // The three rows overlap on purpose: 1 and 2 share the group, 1 and 3 the subgroup and
        // manufacturer. A condition left out or added therefore changes a different set of rows.
        for (const auto& l : linhas)
            produto(QLatin1String(l[0]), QStringLiteral("PRODUTO ") + QLatin1String(l[0]), "1",
                    QStringLiteral("produtos"), QStringLiteral("00001"),
                    {{QStringLiteral("grupo"), QLatin1String(l[1])},
                     {QStringLiteral("subgrupo"), QLatin1String(l[2])},
                     {QStringLiteral("fabricante"), QLatin1String(l[3])},
                     {QStringLiteral("precovenda"), QStringLiteral("10")}});
        // Same code and group as product 1 but in the other branch's table, so a write that
        // ignored the branch would show here.
        produto(QStringLiteral("1"), QStringLiteral("PRODUTO 1"), "1", QStringLiteral("produtosfilial"),
                QStringLiteral("00002"), {{QStringLiteral("grupo"), QStringLiteral("BEBIDAS")}});
    }
    // code:situacao/discount/validity("hoje" for the server's date)/mark of every row of the table.
    QString linhas(const QString& tabela = QStringLiteral("produtos"))
    {
        // A null date fails the comparison with current_date and falls to coalesce, which prints
        // "-"; without it concat_ws would skip the field and shift the rest. The server's date
        // prints as "hoje" because it differs from run to run. An untouched row reads
        // "1:Normal/0.00/-/-".
        return s(QStringLiteral("select group_concat(concat(codigo, ':', concat_ws('/', situacao, descontopromocao, "
                                "if(validadepromoc = current_date, 'hoje', coalesce(validadepromoc, '-')), "
                                "if(marcado = '', '-', marcado))) order by codigo) from %1")
                     .arg(tabela));
    }
};

TEST_F(PromocoesTest, GruposPorCaso)
{
    struct Caso {
        const char* nome;
        // Filled by position: manufacturer, supplier, group, subgroup. An empty field sets no
        // condition.
        promocoes::Grupos g;
        QString esperado;
    };
    const QString n = QStringLiteral("Normal/0.00/-/-");
    const QString p = QStringLiteral("Promoção/15.00/2026-12-31/X");
    // SUCOS alone would match products 1 and 3, yet all three are expected, because a subgroup
    // counts only together with its group. With BEBIDAS it narrows the choice to product 1, as 2
    // has another subgroup and 3 another group.
    const Caso casos[] = {
        {"um grupo", {{}, {}, QStringLiteral("BEBIDAS"), {}}, QStringLiteral("1:%1,2:%1,3:%2").arg(p, n)},
        {"subgrupo sem grupo ignorado", {{}, {}, {}, QStringLiteral("SUCOS")}, QStringLiteral("1:%1,2:%1,3:%1").arg(p)},
        {"grupo e subgrupo",
         {{}, {}, QStringLiteral("BEBIDAS"), QStringLiteral("SUCOS")},
         QStringLiteral("1:%1,2:%2,3:%2").arg(p, n)},
        {"fabricante", {QStringLiteral("ACME"), {}, {}, {}}, QStringLiteral("1:%1,2:%2,3:%1").arg(p, n)},
        {"fornecedor sem produtos", {{}, QStringLiteral("NINGUEM"), {}, {}}, QStringLiteral("1:%1,2:%1,3:%1").arg(n)},
    };
    for (const Caso& k : casos) {
        // A removal leaves its mark and date on the rows, so each case first puts them back to the
        // plain state that the expected strings assume.
        c.exec(QStringLiteral("update produtos set situacao = 'Normal', descontopromocao = 0, validadepromoc = null, "
                              "marcado = ''"));
        promocoes::colocarGrupos(c, QStringLiteral("00001"), k.g, Currency::fromUnits(15), QDate(2026, 12, 31));
        EXPECT_EQ(linhas(), k.esperado) << k.nome;
        EXPECT_EQ(linhas(QStringLiteral("produtosfilial")), QStringLiteral("1:") + n) << k.nome;
        // The removal by the same choice takes those products out again, marked.
        promocoes::retirarGrupos(c, QStringLiteral("00001"), k.g);
        EXPECT_FALSE(linhas().contains(QStringLiteral("Promoção"))) << k.nome;
    }
    // Only "Normal" products go into promotion; only promoted ones leave it.
    c.exec(QStringLiteral("update produtos set situacao = 'Inativo', marcado = '' where codigo = '2'"));
    // The empty choice covers the whole branch, but product 2 is now inactive, so the count
    // returned is 2.
    EXPECT_EQ(promocoes::colocarGrupos(c, QStringLiteral("00001"), {}, Currency::fromUnits(5), QDate(2026, 12, 31)), 2);
    EXPECT_EQ(promocoes::retirarProduto(c, QStringLiteral("00001"), QStringLiteral("2"), true), 0);
    // Situation and mark are joined: plain "Inativo" proves that the refused removal did not mark
    // the row either.
    EXPECT_EQ(s(QStringLiteral("select concat(situacao, marcado) from produtos where codigo = '2'")),
              QStringLiteral("Inativo"));
}

TEST_F(PromocoesTest, Desconto)
{
    // Both limits are accepted, and a comma works as the decimal sign. Text that is no number, and
    // empty text, are refused like a value out of range.
    const struct {
        const char* texto;
        const char* lido; // "" when refused
    } casos[] = {{"15", "15.00"}, {"12,5", "12.50"}, {"0", "0.00"}, {"100", "100.00"},
                 {"100.01", ""},  {"-1", ""},        {"abc", ""},   {"", ""}};
    for (const auto& k : casos) {
        const auto v = promocoes::lerDesconto(QLatin1String(k.texto));
        EXPECT_EQ(v ? v->toString() : QString(), QLatin1String(k.lido)) << k.texto;
    }
    EXPECT_EQ(promocoes::fabricantes(c), QStringList{QStringLiteral("ACME")});
}

// The main road: the menu item on a product, a discount, "Confirmar &Promoção"; the same item on the
// promoted product takes it out; then a whole group by the panel's lists, and its removal.
TEST_F(PromocoesTest, PainelPeloTeclado)
{
    listar();
    Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    clicarEm(f.DBGrid1);
    // Ctrl+Home puts the grid on its first row, product 1, which is the product the menu item then
    // acts on.
    tecla(Qt::Key_Home, Qt::ControlModifier);
    QAction* item = nullptr;
    // The action is looked up by its full text, ampersand included; the assertion after the loop
    // stops the test before a missing item is used.
    for (QAction* a : f.PopupMenu1->actions())
        if (a->text() == QStringLiteral("Colocar / Tirar produto em &Promoção"))
            item = a;
    ASSERT_TRUE(item);
    item->trigger();
    PainelPromocao& p = *f.Panel8;
    ASSERT_TRUE(p.isVisible());
    // The focus must already be in the discount edit, since the typing below goes to whichever
    // widget holds it.
    EXPECT_EQ(nomeFocado(), QStringLiteral("Edit6"));
    // While the box is checked the promotion concerns the current product alone, so the group list
    // is disabled.
    EXPECT_TRUE(p.chkPromo->isChecked());
    EXPECT_FALSE(p.cboPromoGru->isEnabled());
    EXPECT_EQ(p.DateTimePicker1->date(), glb_data);
    digitar(QStringLiteral("15"));
    tecla(Qt::Key_Tab);
    // Leaving the edit by Tab rewrites the typed 15 with two decimals.
    EXPECT_EQ(p.Edit6->text(), QStringLiteral("15.00"));
    clicar(p.Button21);
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(r.texts().isEmpty());
    // The validity is the panel's date, taken from glb_data, and not the server's, which would
    // print as "hoje".
    EXPECT_EQ(linhas(), QStringLiteral("1:Promoção/15.00/2030-01-15/X,2:Normal/0.00/-/-,3:Normal/0.00/-/-"));

    // The same item on the promoted product: "Yes" takes it out.
    clicarEm(f.DBGrid1);
    tecla(Qt::Key_Home, Qt::ControlModifier);
    item->trigger();
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Retirar o produto \"PRODUTO 1\" da promoção ?")});
    EXPECT_FALSE(p.isVisible());
    // Taking a product out zeroes the discount and puts the server's date in the validity, but the
    // mark stays.
    EXPECT_EQ(linhas(), QStringLiteral("1:Normal/0.00/hoje/X,2:Normal/0.00/-/-,3:Normal/0.00/-/-"));

    // A whole group, chosen in the lists.
    r.clear();
    // Product 1 is back to "Normal", so the same item opens the panel again instead of asking
    // about a removal.
    item->trigger();
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(QLatin1Char(';')).toStdString();
    clicar(p.chkPromo);
    EXPECT_TRUE(p.cboPromoGru->isEnabled());
    clicarEm(p.Edit6);
    // Selecting the old text first makes the typed digits replace it rather than join it.
    p.Edit6->selectAll();
    digitar(QStringLiteral("120"));
    escolherComMouse(p.cboPromoGru, QStringLiteral("BEBIDAS"));
    // The two groups inserted by SetUp and one further entry.
    EXPECT_EQ(p.cboPromoGru->count(), 3);
    clicar(p.Button21);
    EXPECT_EQ(r.lastText(), QStringLiteral("Desconto inválido: digite um percentual de 0 a 100 !"));
    // The refused 120 must leave the rows as they were after the removal.
    EXPECT_EQ(linhas(), QStringLiteral("1:Normal/0.00/hoje/X,2:Normal/0.00/-/-,3:Normal/0.00/-/-"));
    clicarEm(p.Edit6);
    p.Edit6->selectAll();
    digitar(QStringLiteral("20"));
    r.clear();
    clicar(p.Button21);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Confirma a promoção de 20.00% até 15/01/2030\rpara  o "
                                                    "fabricante:TODOS\ro fornecedor :TODOS\r o grupo :BEBIDAS\ro "
                                                    "subgrupoTODOS   ?")});
    // Product 1 goes from "hoje" back to the panel's date, product 2 joins it through the group,
    // and 3, of DOCES, stays untouched.
    EXPECT_EQ(linhas(), QStringLiteral("1:Promoção/20.00/2030-01-15/X,2:Promoção/20.00/2030-01-15/X,"
                                       "3:Normal/0.00/-/-"));
    EXPECT_EQ(linhas(QStringLiteral("produtosfilial")), QStringLiteral("1:Normal/0.00/-/-"));

    // Its removal, answered "No" first (nothing written, the panel stays open).
    tecla(Qt::Key_Home, Qt::ControlModifier);
    // Product 1 is promoted again, so the item asks first; with "No" the panel is shown, and the
    // group removal can start from there.
    r.answer(false);
    item->trigger();
    EXPECT_TRUE(p.isVisible());
    clicar(p.chkPromo);
    // This time by the keyboard: Tab to the group's list, its first letters.
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboPromoGru"));
    digitar(QStringLiteral("BE"));
    EXPECT_EQ(p.cboPromoGru->currentText(), QStringLiteral("BEBIDAS"));
    r.clear();
    // This "No" serves one question only: the first click leaves the panel open, and the second,
    // answered "Yes", carries out the removal and closes it.
    r.answer(false);
    clicar(p.Button2);
    EXPECT_TRUE(p.isVisible());
    clicar(p.Button2);
    EXPECT_EQ(r.texts().last(), QStringLiteral("Confirma a retirada da promoção dos produtos do fabricante:TODOS\ro "
                                               "fornecedor :TODOS\r o grupo :BEBIDAS\ro subgrupoTODOS   ?"));
    EXPECT_FALSE(p.isVisible());
    // Products 1 and 2 carry the removal's date and mark, while 3, never promoted, still has
    // neither.
    EXPECT_EQ(linhas(), QStringLiteral("1:Normal/0.00/hoje/X,2:Normal/0.00/hoje/X,3:Normal/0.00/-/-"));
}

} // namespace promocoes_test
