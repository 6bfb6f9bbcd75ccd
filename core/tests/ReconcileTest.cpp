/*
 * Feeds hand-made failed updates to the reconcile dialog and checks the columns, rows and actions
 * it offers. The kind of update and the presence of a server value decide the layout; the chosen
 * action then changes what the value columns show. Two tests go through TratarConflitoDados
 * instead, where a Responder answers the dialog and the outcome is read from the returned action
 * and from the record itself.
 */
#include "core/tests/Apoio.h"
#include "core/screens/T_FrmReconcile.h"
#include "platform/testkit/Messages.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {
// The flag gives a server value to precovenda alone, which makes it the one field in conflict. The
// tests count on this field order: precovenda is campos[1], and margem, marked as calculated, must
// not reach the grid.
RegistroFalho registroAlterado(bool comServidor)
{
    RegistroFalho r;
    r.nomeDataSet = "ClientDataSetPrd1";
    r.tipo = TipoAtualizacao::Modified;
    r.erro = "Registro alterado por outro usuário";
    r.contexto = "produtos";
    // After the name, type and calculated flag come the new, original and server values. An
    // invalid QVariant means there is no such value, as for the new value of codigo.
    r.campos = {{"codigo", FieldType::String, false, {}, QVariant("001"), comServidor ? QVariant() : QVariant()},
                {"precovenda", FieldType::Decimal, false, QVariant("12.50"), QVariant("10.00"),
                 comServidor ? QVariant("11.00") : QVariant()},
                {"foto", FieldType::Bytes, false, QVariant(QByteArray("\x01\x02")), QVariant(QByteArray("\x01")), {}},
                {"margem", FieldType::Float, true, QVariant(1.5), QVariant(1.0), {}}};
    return r;
}
} // namespace

TEST(Reconcile, ModificationWithAServerValueShowsEveryColumn)
{
    RegistroFalho r = registroAlterado(true);
    T_FrmReconcile f(r);
    EXPECT_EQ(f.windowTitle(), QString("Update Error - ClientDataSetPrd1"));
    EXPECT_EQ(f.UpdateType->text(), QString("Modified"));
    EXPECT_EQ(f.ErrorMsg->toPlainText(), QString("Registro alterado por outro usuário\nprodutos"));
    EXPECT_EQ(f.titulos(), QStringList({"Field Name", "Modified Value", "Conflicting Value", "Original Value"}));
    std::vector<AcaoReconcile> acoes = {AcaoReconcile::Skip, AcaoReconcile::Cancel, AcaoReconcile::Correct,
                                        AcaoReconcile::Refresh, AcaoReconcile::Merge};
    // The order matters too: the vectors are compared element by element.
    EXPECT_EQ(f.acoesOferecidas(), acoes);
    EXPECT_EQ(f.acao(), AcaoReconcile::Skip);
    EXPECT_TRUE(f.ConflictsOnly->isEnabled());
    EXPECT_TRUE(f.ConflictsOnly->isChecked());
    // Only the conflicting field while "conflicts only" is ticked.
    ASSERT_EQ(f.linhas().size(), 1u);
    EXPECT_EQ(f.linhas()[0], QStringList({"precovenda", "12.50", "11.00", "10.00"}));
    f.ConflictsOnly->setChecked(false);
    const auto todas = f.linhas();
    ASSERT_EQ(todas.size(), 3u); // the calculated field is left out
    // A missing new or server value is shown as "<Unchanged>", while the original is still written
    // out.
    EXPECT_EQ(todas[0], QStringList({"codigo", "<Unchanged>", "<Unchanged>", "001"}));
    EXPECT_EQ(todas[2], QStringList({"foto", "(Binary)", "<Unchanged>", "(Binary)"}));
    f.ChangedOnly->setChecked(true);
    // The row dropped is codigo, which has no new value; precovenda and foto remain.
    EXPECT_EQ(f.linhas().size(), 2u);
    f.ChangedOnly->setChecked(false);

    f.setAcao(AcaoReconcile::Merge);
    // Merge keeps the operator's 12.50 but shows the server's 11.00 as the original value.
    EXPECT_EQ(f.linhas()[1], QStringList({"precovenda", "12.50", "11.00", "11.00"}));
    f.setAcao(AcaoReconcile::Refresh);
    // Refresh takes the server's 11.00 as the original too, but drops the operator's change.
    EXPECT_EQ(f.linhas()[1], QStringList({"precovenda", "<Unchanged>", "11.00", "11.00"}));
    f.setAcao(AcaoReconcile::Cancel);
    // Cancel drops the change and goes back to the original 10.00.
    EXPECT_EQ(f.linhas()[1], QStringList({"precovenda", "<Unchanged>", "11.00", "10.00"}));
}

TEST(Reconcile, CorrectWritesTheTypedValueAsTheNewValue)
{
    RegistroFalho r = registroAlterado(true);
    testkit::Responder resp;
    // The handler stands in for the operator once TratarConflitoDados shows its dialog, so it has
    // to be registered before that call.
    resp.onDialog([](QDialog& d) {
        auto& f = static_cast<T_FrmReconcile&>(d);
        f.setAcao(AcaoReconcile::Correct);
        f.corrigir("precovenda", "13.00");
        // Row 0 is precovenda here because "conflicts only" starts ticked and hides the other
        // fields.
        EXPECT_EQ(f.linhas()[0][1], QString("13.00"));
        EXPECT_TRUE(f.UpdateData->item(0, 1)->flags() & Qt::ItemIsEditable);
        EXPECT_FALSE(f.UpdateData->item(0, 2)->flags() & Qt::ItemIsEditable);
        // The handler answers with the action's number plus one; QDialog::Rejected is 0.
        return int(f.confirmar()) + 1;
    });
    EXPECT_EQ(TratarConflitoDados(r), AcaoReconcile::Correct);
    // The typed value lands in the caller's own record, not just in the grid.
    EXPECT_EQ(r.campos[1].novo.toString(), QString("13.00"));
}

TEST(Reconcile, CancelaAborts)
{
    RegistroFalho r = registroAlterado(false);
    testkit::Responder resp; // rejects the dialog, as "Cancela" does
    EXPECT_EQ(TratarConflitoDados(r), AcaoReconcile::Abort);
    // Aborting leaves the new value as it was before the dialog.
    EXPECT_EQ(r.campos[1].novo.toString(), QString("12.50"));
}

TEST(Reconcile, WithoutServerValuesThereIsNoConflictColumn)
{
    RegistroFalho r = registroAlterado(false);
    T_FrmReconcile f(r);
    EXPECT_EQ(f.titulos(), QStringList({"Field Name", "Modified Value", "Original Value"}));
    EXPECT_EQ(f.acoesOferecidas().size(), 3u);
    EXPECT_FALSE(f.ConflictsOnly->isEnabled());
    // With nothing in conflict the box must start unticked, or the filter would hide every row.
    EXPECT_FALSE(f.ConflictsOnly->isChecked());
    EXPECT_TRUE(f.ChangedOnly->isEnabled());
}

TEST(Reconcile, DeletionShowsOnlyNameOriginalAndConflict)
{
    RegistroFalho r = registroAlterado(true);
    r.tipo = TipoAtualizacao::Deleted;
    T_FrmReconcile f(r);
    EXPECT_EQ(f.UpdateType->text(), QString("Deleted"));
    // A deletion has no modified value, and the original comes before the conflicting value, the
    // reverse of a modification.
    EXPECT_EQ(f.titulos(), QStringList({"Field Name", "Original Value", "Conflicting Value"}));
    EXPECT_FALSE(f.ChangedOnly->isEnabled());
    RegistroFalho semServidor = registroAlterado(false);
    semServidor.tipo = TipoAtualizacao::Deleted;
    T_FrmReconcile g(semServidor);
    EXPECT_EQ(g.titulos(), QStringList({"Field Name", "Original Value"}));
}

TEST(Reconcile, InsertionAndAnEmptyListShowNoRecords)
{
    RegistroFalho r = registroAlterado(false);
    r.tipo = TipoAtualizacao::Inserted;
    r.campos = {{"codigo", FieldType::String, false, {}, {}, {}}};
    T_FrmReconcile f(r);
    EXPECT_EQ(f.titulos(), QStringList({"Field Name", "Inserted Value"}));
    f.ChangedOnly->setChecked(true);
    // The only field has no new value, so the filter removes it; the grid then holds one
    // placeholder row instead of none.
    ASSERT_EQ(f.linhas().size(), 1u);
    EXPECT_EQ(f.linhas()[0].first(), QString("<No Records>"));
}
