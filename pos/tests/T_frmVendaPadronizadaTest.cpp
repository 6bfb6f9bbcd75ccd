// The kit editor: numbering, new kit, items added, refused and removed.

#include "PosTestSupport.h"
#include "pos/Kits.h"
#include "pos/screens/T_frmVendaPadronizada.h"

#include <QLineEdit>

namespace postest {

// Takes the kit editor through one kit's life by calling its handlers directly: creation, items
// added and refused, removal, and a number that does not exist. Each step builds on the one
// before, so their order matters; messages are checked through the responder and stored items
// through pos::itensDoKit.
class KitEditor : public PosTest {};

TEST_F(KitEditor, NewKitItemsRefusalsAndDeletion)
{
    T_frmVendaPadronizada f;
    EXPECT_EQ(f.TxtNumero->text(), QStringLiteral("00001"));
    f.Novo();
    EXPECT_EQ(responder->lastText(), QStringLiteral("Digite uma descrição para o novo kit!"));
    f.txtDescricao->setText(QStringLiteral("CESTA"));
    f.Novo();
    EXPECT_EQ(responder->lastText(), QStringLiteral("Criar novo kit de venda para o PDV ?"));
    // Read after creation, because the later checks look up the kit by this number.
    const int n = f.TxtNumero->text().toInt();
    EXPECT_FALSE(pos::kit(testkit::db(), n).isEmpty());

    f.txtcodigo->setText(QStringLiteral("789"));
    f.txtqtd->setText(QStringLiteral("0"));
    f.Ok();
    EXPECT_EQ(responder->lastText(), QStringLiteral("Digite uma quantidade !"));
    // Only the quantity is retyped: the refusal must have left the code in its field.
    f.txtqtd->setText(QStringLiteral("2"));
    f.Ok();
    f.txtcodigo->setText(QStringLiteral("789"));
    f.txtqtd->setText(QStringLiteral("1"));
    f.Ok();
    EXPECT_EQ(responder->lastText(), QStringLiteral("Código já incluído !"));
    DataSet itens = pos::itensDoKit(testkit::db(), n);
    // Still one row with quantity 2: the refused repeat neither added a row nor changed the
    // quantity to 1 or 3.
    ASSERT_EQ(itens.recordCount(), 1);
    EXPECT_EQ(itens.field(QStringLiteral("descricao")).asString(), QStringLiteral("ARROZ 5KG"));
    EXPECT_EQ(itens.field(QStringLiteral("quantidade")).asCurrency(), Currency::fromUnits(2));

    f.Excluir();
    EXPECT_EQ(responder->lastText(), QStringLiteral("Excluir o item  'ARROZ 5KG' ?"));
    EXPECT_TRUE(pos::itensDoKit(testkit::db(), n).isEmpty());

    f.TxtNumero->setText(QStringLiteral("999"));
    f.AbrirKit();
    EXPECT_EQ(responder->lastText(), QStringLiteral("Padrão de venda não encontrado !"));
}

} // namespace postest
