// Groups, subgroups and sections: their rows and the products they reach, through the screens.

#include "Fixture.h"

#include "platform/ui/DataSetModel.h"
#include "platform/testkit/Messages.h"
#include "products/Grupos.h"
#include "products/screens/T_FrmGrupo.h"
#include "products/screens/T_frmSecao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace produtos_teste;

namespace {

// Checks the group, subgroup and section screens by operating their widgets and then reading the
// tables. The fixture gives the operator TESTE the right to register products, and each test
// builds its own groups, products or sections before or through the screens. Group and subgroup
// renames are expected to carry over to both product tables, while deleting a group or renaming a
// section leaves the products as they were. Questions asked by a screen are answered through the
// shared Responder, whose answer has to be set before the click that asks.
class Classificacao : public ProdutosTeste {
protected:
    void SetUp() override
    {
        // The base prepares the database first; the right is added afterwards, so that senhas ends
        // up with one known row.
        ProdutosTeste::SetUp();
        testkit::clearTables({"senhas"});
        operador(QStringLiteral("TESTE"), QStringLiteral("S"));
    }
    // Inserts a row and doesn't update an existing one, so a test that changes a right must clear
    // senhas first.
    static void operador(const QString& nome, const QString& estcad)
    {
        testkit::db().exec(QStringLiteral("insert into senhas (operador, estcad) values (:o, :e)"),
                           {{QStringLiteral("o"), nome}, {QStringLiteral("e"), estcad}});
    }
    static qint64 conta(const QString& sql) { return testkit::db().scalar(sql).toLongLong(); }
    // Adds a product with just its key and classification; tabela chooses between produtos and
    // produtosfilial, the two tables a rename has to reach.
    static void produto(const QString& tabela, const QString& codigo, const QString& filial, const QString& grupo,
                        const QString& sub)
    {
        inserirProduto(tabela, {{QStringLiteral("codigo"), codigo},
                                {QStringLiteral("codigofilial"), filial},
                                {QStringLiteral("grupo"), grupo},
                                {QStringLiteral("subgrupo"), sub}});
    }
    // Being a member, it exists before SetUp and before any screen of the test, so it also
    // captures messages shown while a screen is being built.
    testkit::Responder r;
};

// One confirmation creates both the group and its subgroup. Names typed in lower case are stored
// in upper case, and the rows get the branch 00001.
TEST_F(Classificacao, NovoGrupoESubgrupoPelaTela)
{
    T_FrmGrupo f;
    f.btNovoClick();
    f.txtGrupo->setText(QStringLiteral("bebidas"));
    f.txtSubGrupo->setText(QStringLiteral("sucos"));
    f.btConfirmarClick();
    const DataSet g = testkit::db().select(QStringLiteral("select codigo, grupo, codigofilial from grupos"));
    ASSERT_EQ(g.recordCount(), 1);
    EXPECT_EQ(g.field(0, QStringLiteral("grupo")).asString(), QLatin1String("BEBIDAS"));
    EXPECT_EQ(g.field(0, QStringLiteral("codigofilial")).asString(), QLatin1String("00001"));
    const DataSet s = testkit::db().select(QStringLiteral("select codigogrupo, grupo, subgrupo from subgrupos"));
    ASSERT_EQ(s.recordCount(), 1);
    // The subgroup is tied to its group by this code as well as by the repeated group name.
    EXPECT_EQ(s.field(0, QStringLiteral("codigogrupo")).asInteger(), g.field(0, QStringLiteral("codigo")).asInteger());
    // A second subgroup of the same group inserts only the subgroup, with that group's code.
    f.txtGrupo->setText(QStringLiteral("BEBIDAS"));
    // No second click on the new button is needed: the form still accepts entries after a
    // confirmation.
    f.txtSubGrupo->setText(QStringLiteral("REFRIGERANTES"));
    f.btConfirmarClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from grupos")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(distinct codigogrupo) from subgrupos")), 1);
    // The list on the screen is refreshed after each inclusion and shows both subgroups of the
    // group.
    EXPECT_EQ(f.ClientDataSetSubgrp->rowCount(), 2);
    // Empty entries are refused.
    f.txtSubGrupo->clear();
    f.btConfirmarClick();
    // The group name is still filled in, so an empty subgroup alone is enough for the refusal.
    EXPECT_EQ(r.lastText(), QStringLiteral("Grupo e subgrupo não podem ser vazios!"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from subgrupos")), 2);
}

// The codes 7 and 12 are set by hand and differ from each other and from the row count, so a grid
// showing the wrong column or the wrong code would fail.
TEST_F(Classificacao, AsGradesMostramOsCodigos)
{
    testkit::db().exec(
        QStringLiteral("insert into grupos (codigo, grupo, codigofilial) values (7, 'BEBIDAS', '00001')"));
    testkit::db().exec(
        QStringLiteral("insert into subgrupos (codigosubgrupo, codigogrupo, grupo, subgrupo, codigofilial) "
                       "values (12, 7, 'BEBIDAS', 'SUCOS', '00001')"));
    T_FrmGrupo f;
    // The window must really be shown, because the position checks at the end need grids that have
    // been laid out.
    f.show();
    const QAbstractItemModel* g = f.grdGrupos->model();
    const QAbstractItemModel* s = f.grdSubgrupos->model();
    ASSERT_EQ(g->rowCount(), 1);
    // No group was chosen by the test, so the screen itself selects the first group on opening and
    // loads its subgroup.
    ASSERT_EQ(s->rowCount(), 1);
    EXPECT_EQ(g->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cód."));
    EXPECT_EQ(g->index(0, 0).data().toString(), QStringLiteral("7"));
    EXPECT_EQ(g->index(0, 1).data().toString(), QStringLiteral("BEBIDAS"));
    EXPECT_EQ(s->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(s->index(0, 0).data().toString(), QStringLiteral("12"));
    EXPECT_EQ(s->index(0, 1).data().toString(), QStringLiteral("SUCOS"));
    // The code cells stand inside the grids, not scrolled out of sight by the row chosen.
    for (QTableView* v : {f.grdGrupos, f.grdSubgrupos}) {
        // Lets pending layout and scrolling finish before positions are measured. An offset other
        // than 0 would mean the grid has scrolled sideways and pushed the code column out of view.
        QCoreApplication::processEvents();
        EXPECT_EQ(v->horizontalHeader()->offset(), 0);
        EXPECT_TRUE(v->viewport()->rect().contains(v->visualRect(v->model()->index(0, 0))));
    }
}

// Renames LIMPEZA to HIGIENE and follows the new name into grupos, subgrupos, produtos and
// produtosfilial. The second product row belongs to branch 00002, so the change is not limited to
// the branch of the group.
TEST_F(Classificacao, RenomearGrupoAlcancaAsDuasTabelasDeProdutos)
{
    // The returned codes are kept because the subgroup row is looked up later by its group code,
    // which does not change with the name.
    const auto n = grupos::incluir(produtos::conexao(), QStringLiteral("LIMPEZA"), QStringLiteral("SABAO"),
                                   QStringLiteral("00001"));
    // A second group that serves as the name already taken in the last part of the test.
    grupos::incluir(produtos::conexao(), QStringLiteral("OUTRO"), QStringLiteral("X"), QStringLiteral("00001"));
    produto(QStringLiteral("produtos"), QStringLiteral("1"), QStringLiteral("00001"), QStringLiteral("LIMPEZA"),
            QStringLiteral("SABAO"));
    produto(QStringLiteral("produtosfilial"), QStringLiteral("1"), QStringLiteral("00002"), QStringLiteral("LIMPEZA"),
            QStringLiteral("SABAO"));
    T_FrmGrupo f;
    // The search works on the beginning of the name: "L" is enough to select LIMPEZA.
    f.localizarGrupo(QStringLiteral("L"));
    f.btApagarGrupoClick();
    // With this box ticked and a new name given, the delete button's panel replaces the group
    // instead of deleting it.
    f.chkSubstituirGrupo->setChecked(true);
    f.txtNovoGrupo->setText(QStringLiteral("HIGIENE"));
    // The question is asked inside the click handler, so its answer must be ready beforehand.
    r.answer(true);
    f.btConfirmaGrupoClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Substituir grupo 'LIMPEZA'\r por 'HIGIENE' ?"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from grupos where grupo='HIGIENE'")), 1);
    EXPECT_EQ(testkit::db()
                  .scalar(QStringLiteral("select grupo from subgrupos where codigogrupo=:c"),
                          {{QStringLiteral("c"), n.codigogrupo}})
                  .toString(),
              QLatin1String("HIGIENE"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from produtos where grupo='HIGIENE'")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from produtosfilial where grupo='HIGIENE'")), 1);

    // A name already in the list is refused and nothing changes.
    f.localizarGrupo(QStringLiteral("H"));
    // The panel is opened and filled again for the second attempt; the test does not count on
    // values left from the first.
    f.btApagarGrupoClick();
    f.chkSubstituirGrupo->setChecked(true);
    f.txtNovoGrupo->setText(QStringLiteral("OUTRO"));
    f.btConfirmaGrupoClick();
    // The clash is found before any question is asked, so the last message is the refusal.
    EXPECT_EQ(r.lastText(), QStringLiteral("Grupo 'OUTRO' já existe !"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from grupos where grupo='HIGIENE'")), 1);
}

// The same subgroup name exists under groups A and B. Renaming it under A must change A's products
// in both tables and leave product 2, which belongs to B, with DIVERSOS.
TEST_F(Classificacao, RenomearSubgrupoSoNoGrupoDele)
{
    grupos::incluir(produtos::conexao(), QStringLiteral("A"), QStringLiteral("DIVERSOS"), QStringLiteral("00001"));
    grupos::incluir(produtos::conexao(), QStringLiteral("B"), QStringLiteral("DIVERSOS"), QStringLiteral("00001"));
    produto(QStringLiteral("produtos"), QStringLiteral("1"), QStringLiteral("00001"), QStringLiteral("A"),
            QStringLiteral("DIVERSOS"));
    produto(QStringLiteral("produtos"), QStringLiteral("2"), QStringLiteral("00001"), QStringLiteral("B"),
            QStringLiteral("DIVERSOS"));
    produto(QStringLiteral("produtosfilial"), QStringLiteral("1"), QStringLiteral("00002"), QStringLiteral("A"),
            QStringLiteral("DIVERSOS"));
    T_FrmGrupo f;
    f.localizarGrupo(QStringLiteral("A"));
    // The test chooses no subgroup: once group A is selected, its single subgroup is the current
    // one.
    f.btApagarSubClick();
    f.chkSubstituirSub->setChecked(true);
    f.txtNovoSub->setText(QStringLiteral("VARIOS"));
    r.answer(true);
    f.btConfirmaSubClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from subgrupos where subgrupo='VARIOS' and grupo='A'")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from subgrupos where subgrupo='DIVERSOS' and grupo='B'")), 1);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select subgrupo from produtos where codigo='1'")).toString(),
              QLatin1String("VARIOS"));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select subgrupo from produtos where codigo='2'")).toString(),
              QLatin1String("DIVERSOS"));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select subgrupo from produtosfilial where codigo='1'")).toString(),
              QLatin1String("VARIOS"));
}

// Deleting a group takes its subgroups along, but products keep the names A and S1 even though
// neither exists in the lists any more.
TEST_F(Classificacao, ApagarGrupoLevaOsSubgruposEDeixaOsProdutos)
{
    grupos::incluir(produtos::conexao(), QStringLiteral("A"), QStringLiteral("S1"), QStringLiteral("00001"));
    // The name A is already there, so this adds a subgroup to it and not a second group, which is
    // why the count below is 1 and not 2.
    grupos::incluir(produtos::conexao(), QStringLiteral("A"), QStringLiteral("S2"), QStringLiteral("00001"));
    produto(QStringLiteral("produtos"), QStringLiteral("1"), QStringLiteral("00001"), QStringLiteral("A"),
            QStringLiteral("S1"));
    T_FrmGrupo f;
    f.btApagarGrupoClick();
    // "Substituir" ticked with an empty name still deletes, after the delete question.
    f.chkSubstituirGrupo->setChecked(true);
    // A refusal must leave everything in place, so the deletion is first answered with no and then
    // repeated with yes.
    r.answer(false);
    f.btConfirmaGrupoClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Deseja realmente apagar o grupo A ?"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from grupos")), 1);
    f.btApagarGrupoClick();
    r.answer(true);
    f.btConfirmaGrupoClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from grupos")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from subgrupos")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from produtos where grupo='A' and subgrupo='S1'")), 1);
    // With the last group gone there is nothing selected, and the handler answers with a message
    // instead of opening the panel.
    f.btApagarGrupoClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Selecione o grupo !"));
}

// The two screens treat a missing right differently: the group screen disables its buttons for
// changes, while the section screen leaves them enabled and refuses each click with a message.
TEST_F(Classificacao, SemDireitoOsBotoesDeMudancaFicamDesabilitados)
{
    // The right granted by SetUp has to be replaced before the forms are built, since the group
    // form's buttons are checked straight after construction.
    testkit::clearTables({"senhas"});
    operador(QStringLiteral("TESTE"), QStringLiteral("N"));
    T_FrmGrupo f;
    EXPECT_FALSE(f.btNovo->isEnabled());
    EXPECT_FALSE(f.btApagarGrupo->isEnabled());
    EXPECT_FALSE(f.btApagarSub->isEnabled());
    EXPECT_TRUE(f.btFechar->isEnabled());

    T_frmSecao s;
    for (QPushButton* b : {s.btNovo, s.btAlterar, s.btExcluir}) {
        // Clearing the messages each time makes every button prove its own refusal; otherwise the
        // text from the previous button would satisfy the check.
        r.clear();
        // click() does nothing on a disabled button, so receiving the message also shows that the
        // button is enabled.
        b->click();
        EXPECT_EQ(r.lastText(), QStringLiteral("Somente quem tem autorização para cadastrar produtos !"));
    }
}

// Takes two sections through creation, renaming, a failed rename and deletion, with the branch in
// the combo box deciding where a new section belongs.
TEST_F(Classificacao, SecoesPorFilial)
{
    // The branches may already exist, so the descriptions are overwritten. They must be exactly
    // these, because the combo box entry is searched below by its full text, code and description
    // together.
    testkit::db().exec(QStringLiteral("insert into filiais (codigofilial, descricao) values ('00001','MATRIZ'),"
                                      "('00002','LOJA DOIS') on duplicate key update descricao=values(descricao)"));
    T_frmSecao s;
    // The screen opens on branch 00001; the first five characters of each entry are the branch
    // code.
    EXPECT_EQ(s.cboFilial->currentText().left(5), QLatin1String("00001"));
    s.btNovoClick();
    s.btSalvarNovoClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Digite o nome da seção !"));
    s.txtNome->setText(QStringLiteral("bazar"));
    s.btSalvarNovoClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Seção Cadastrada !"));
    // Changing the branch between two saves sends BAZAR to 00001 and ADEGA to 00002.
    s.cboFilial->setCurrentIndex(s.cboFilial->findText(QStringLiteral("00002 LOJA DOIS")));
    s.txtNome->setText(QStringLiteral("ADEGA"));
    s.btSalvarNovoClick();
    // Sorted by name, ADEGA is row 0 and BAZAR row 1, although BAZAR was created first.
    const DataSet ds = testkit::db().select(QStringLiteral("select secao, codigofilial from secao order by secao"));
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.field(0, QStringLiteral("codigofilial")).asString(), QLatin1String("00002"));
    EXPECT_EQ(ds.field(1, QStringLiteral("secao")).asString(), QLatin1String("BAZAR"));
    EXPECT_EQ(ds.field(1, QStringLiteral("codigofilial")).asString(), QLatin1String("00001"));
    // The list holds the sections of both branches, even with 00002 chosen in the combo box.
    EXPECT_EQ(s.ClientDataSetSecao->rowCount(), 2);

    // Renaming leaves the products with the old name.
    inserirProduto(QStringLiteral("produtos"), {{QStringLiteral("codigo"), QStringLiteral("1")},
                                                {QStringLiteral("secao"), QStringLiteral("ADEGA")}});
    // Row 0 of the screen's list is ADEGA, as the text loaded into the edit field confirms.
    s.DBGrid1->setCurrentIndex(s.ClientDataSetSecao->index(0, 1));
    s.btAlterarClick();
    EXPECT_EQ(s.txtNovoNome->text(), QLatin1String("ADEGA"));
    s.txtNovoNome->setText(QStringLiteral("VINHOS"));
    s.btSalvarAlteracaoClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Seção alterada !"));
    // The section keeps its branch when it is renamed.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from secao where secao='VINHOS' and codigofilial='00002'")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from produtos where secao='ADEGA'")), 1);

    // A row removed by another workstation is not reported as renamed.
    testkit::db().exec(QStringLiteral("delete from secao where secao='VINHOS'"));
    // After the rename the list is sorted again: BAZAR is now row 0 and VINHOS row 1. The screen
    // has not reloaded since the row was deleted directly, so VINHOS can still be selected there.
    s.DBGrid1->setCurrentIndex(s.ClientDataSetSecao->index(1, 1));
    s.btAlterarClick();
    EXPECT_EQ(s.txtNovoNome->text(), QLatin1String("VINHOS"));
    s.txtNovoNome->setText(QStringLiteral("OUTRA"));
    s.btSalvarAlteracaoClick();
    // The update finds no row to change, and the screen has to report this as an error instead of
    // showing the success message.
    EXPECT_EQ(r.lastText(), QStringLiteral("Erro ao tentar alterar seção !"));

    // BAZAR is the last section left in the table, so deleting it brings the count to zero.
    s.DBGrid1->setCurrentIndex(s.ClientDataSetSecao->index(0, 1));
    r.answer(true);
    s.btExcluirClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Excluir a seção BAZAR ?"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from secao")), 0);
    // Without this, the text of the previous question would stay as the last message if the next
    // click showed nothing.
    r.clear();
    s.btExcluirClick();
    // With an empty list, deleting and altering both stop at a message. The two texts differ by
    // the space before the exclamation mark, so they can't share one expected string.
    EXPECT_EQ(r.lastText(), QStringLiteral("Nenhuma seção cadastrada!"));
    s.btAlterarClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Nenhuma seção cadastrada !"));
}

} // namespace
