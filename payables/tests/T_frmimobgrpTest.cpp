// The groups window driven by keys and clicks: a group and its sub-group, the duplicate check on a new
// description, renaming and deleting by description.
#include "payables/screens/T_frmimobgrp.h"
#include "payables/tests/ImobilizadoTestBase.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using imobtest::ImobilizadoTest;

// Covers the whole path of a first entry: the group has to be stored before its sub-group, because
// the second tab takes its group from the first one.
TEST_F(ImobilizadoTest, GroupAndSubGroupTypedByAPerson)
{
    testkit::Responder r;
    T_frmimobgrp f;
    testkit::mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Grupo imobilizados"));
    testkit::clicar(f.btnovo);
    // The typing call names no box, so the text goes wherever the focus is; the test stops here if
    // that is not the description.
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtdesc"));
    testkit::digitar(QStringLiteral("móveis"));
    testkit::clicar(f.btok);
    EXPECT_FALSE(f.pnlgrupo->isVisible());
    // Typed in small letters and stored in capitals, the accented letter included.
    EXPECT_EQ(linhas(QStringLiteral("select descricao from imobilizadosgrupo")), QStringList{QStringLiteral("MÓVEIS")});

    testkit::escolherAba(f.PageControl1, QStringLiteral("Sub-Grupos"));
    testkit::clicar(f.btnovo);
    // The group comes filled in and locked, so the description is the only thing left to type.
    EXPECT_EQ(f.txtgrupo->text(), QStringLiteral("MÓVEIS"));
    EXPECT_FALSE(f.txtgrupo->isEnabled());
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtdescsubgrp"));
    testkit::digitar(QStringLiteral("mesas"));
    testkit::clicar(f.BtConfirmaSub);
    EXPECT_EQ(linhas(QStringLiteral("select grupo, descricao from imobilizadossubgrupo")),
              QStringList{QStringLiteral("MÓVEIS|MESAS")});
    EXPECT_EQ(f.listaSubgrupos().recordCount(), 1);

    // The same sub-group again: refused when its box is left, and the focus stays there.
    testkit::clicar(f.btnovo);
    // Enter leaves the box and so triggers the check; "mesas" in small letters still matches the
    // stored MESAS.
    testkit::digitarEnter(QStringLiteral("mesas"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Descrição já cadastrada !")});
    EXPECT_EQ(r.messages().back().tipo, u'I');
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtdescsubgrp"));
    // Leaving towards "&Cancela" checks nothing.
    testkit::clicar(f.BtCancelaSub);
    EXPECT_EQ(r.texts().size(), 1);
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from imobilizadossubgrupo")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(r.messages().size() == 1);
}

// Sub-groups refer to their group by its description, not by a key. Renaming MÓVEIS to MOBÍLIA, or
// deleting it afterwards, therefore leaves MESAS and CADEIRAS under the old text.
TEST_F(ImobilizadoTest, RenameAndDeleteLeaveTheSubGroupsByTheOldDescription)
{
    grupo("MÓVEIS", {"MESAS", "CADEIRAS"});
    grupo("VEÍCULOS");
    testkit::Responder r;
    T_frmimobgrp f;
    testkit::mostrar(f);
    ASSERT_EQ(f.listaGrupos().recordCount(), 2);

    // A new group named as an existing one is refused; an alteration to it is not checked.
    testkit::clicar(f.btnovo);
    testkit::digitarEnter(QStringLiteral("veículos"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Descrição já cadastrada !")});
    testkit::clicar(f.btcancela);
    // Emptied so that the check for no messages further down speaks of the alteration alone.
    r.clear();

    testkit::clicar(f.btaltera); // the first group, MÓVEIS
    EXPECT_EQ(f.txtdesc->text(), QStringLiteral("MÓVEIS"));
    // Selecting the old text makes the typed one replace it instead of joining it.
    f.txtdesc->selectAll();
    testkit::digitarEnter(QStringLiteral("mobília"));
    testkit::clicar(f.btalterar);
    EXPECT_TRUE(r.texts().isEmpty());
    // Ordering by inc shows that the rename changed the row in place: it still comes before
    // VEÍCULOS.
    EXPECT_EQ(linhas(QStringLiteral("select descricao from imobilizadosgrupo order by inc")),
              (QStringList{QStringLiteral("MOBÍLIA"), QStringLiteral("VEÍCULOS")}));
    testkit::escolherAba(f.PageControl1, QStringLiteral("Sub-Grupos"));
    // The list looks for sub-groups of MOBÍLIA, and the two stored rows still say MÓVEIS.
    EXPECT_TRUE(f.listaSubgrupos().isEmpty());

    testkit::escolherAba(f.PageControl1, QStringLiteral("Grupos"));
    // This "no" serves one question only. The second click has no answer queued and counts as a
    // "yes", so both groups remain first and one goes afterwards.
    r.answer(false);
    testkit::clicar(f.btexcluir);
    EXPECT_EQ(f.listaGrupos().recordCount(), 2);
    testkit::clicar(f.btexcluir);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Excluir ?"), QStringLiteral("Excluir ?")}));
    EXPECT_EQ(r.messages()[0].tipo, u'Q');
    EXPECT_EQ(linhas(QStringLiteral("select descricao from imobilizadosgrupo")),
              QStringList{QStringLiteral("VEÍCULOS")});
    EXPECT_EQ(linhas(QStringLiteral("select grupo, descricao from imobilizadossubgrupo order by inc")),
              (QStringList{QStringLiteral("MÓVEIS|MESAS"), QStringLiteral("MÓVEIS|CADEIRAS")}));
}

// MESAS is the current row when the tab opens. It is renamed and then deleted without being chosen
// again, so CADEIRAS surviving shows that the alteration kept the same row current.
TEST_F(ImobilizadoTest, SubGroupRenameAndDelete)
{
    grupo("MÓVEIS", {"MESAS", "CADEIRAS"});
    testkit::Responder r;
    T_frmimobgrp f;
    testkit::mostrar(f);
    testkit::escolherAba(f.PageControl1, QStringLiteral("Sub-Grupos"));
    testkit::clicar(f.btaltera);
    f.txtdescsubgrp->selectAll();
    testkit::digitar(QStringLiteral("mesinhas"));
    testkit::clicar(f.BtAlteraSub);
    testkit::clicar(f.btexcluir);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Excluir subgrupo ?")});
    EXPECT_EQ(linhas(QStringLiteral("select descricao from imobilizadossubgrupo")),
              QStringList{QStringLiteral("CADEIRAS")});
}

} // namespace
