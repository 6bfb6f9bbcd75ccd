// The phone book: what is stored of a contact, the searches, and its windows driven with keys and
// clicks (their plain message boxes answered through the modal hook).
#include "core/AgendaContactos.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/AgendaContactos.h"
#include "core/tests/Apoio.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Starts each test from an empty contact table and a clock held at 9:00 on 10 March 2026, so row
// counts and the stored date can be compared with fixed values.
class AgendaContactosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apontarParaBancoDeTeste();
        relogio::fixarAgora(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        testkit::clearTables({"agendacontactos"});
    }
    // The fixed instant is global state, so a null QDateTime replaces it after each test and the
    // date does not leak into the next one.
    void TearDown() override { relogio::fixarAgora(QDateTime()); }

    // Answers the next plain message box, keeping its text.
    void responder(testkit::Responder& r, QStringList& textos, int resposta = QMessageBox::Ok)
    {
        // The list is captured by reference and must outlive the dialog, while the answer is
        // copied. The cast to a reference throws if the next dialog is not a QMessageBox, so a
        // wrong window cannot pass for a message.
        r.onDialog([&textos, resposta](QDialog& d) {
            textos << dynamic_cast<QMessageBox&>(d).text();
            return resposta;
        });
    }
};

TEST_F(AgendaContactosTest, GuardaMaiusculasEDigitosEBuscaPeloTextoLiteral)
{
    contatos::Contato k;
    k.nome = "maria da silva";
    k.telefone = "(011) 3333-4444";
    k.celular = "(011) 9999-8888";
    k.informacoes = "fornecedora de 100% algodão";
    contatos::incluir(testkit::db(), k, QDate(2026, 3, 10));
    k.nome = "JOSE_1";
    k.telefone.clear();
    k.celular.clear();
    k.informacoes = "cliente antigo";
    contatos::incluir(testkit::db(), k, QDate(2026, 3, 10));
    // Rows come back with their fields joined by spaces, so the two cleared phones of JOSE_1 leave
    // three spaces in a row before the branch code. Punctuation is gone from the stored numbers:
    // (011) 3333-4444 is kept as 01133334444.
    EXPECT_EQ(testkit::linhas(testkit::db(), "select nome, telefone, Celular, codigofilial, data from agendacontactos "
                                             "order by inc"),
              QStringList({"MARIA DA SILVA 01133334444 01199998888 00001 2026-03-10", "JOSE_1   00001 2026-03-10"}));

    struct Caso {
        const char* texto;
        QStringList nomes;
    };
    // The search also reaches the notes, as ALGOD and 100% show. Taken as SQL wildcards, % and _
    // would each match both contacts; here each finds just the contact that holds the character.
    // An empty text lists both, in name order.
    for (const Caso& c :
         {Caso{"", {"JOSE_1", "MARIA DA SILVA"}}, Caso{"ALGOD", {"MARIA DA SILVA"}}, Caso{"100%", {"MARIA DA SILVA"}},
          Caso{"%", {"MARIA DA SILVA"}}, Caso{"E_1", {"JOSE_1"}}, Caso{"_", {"JOSE_1"}}, Caso{"SILVA_", {}}}) {
        const DataSet d = contatos::buscar(testkit::db(), c.texto);
        QStringList nomes;
        for (int i = 0; i < d.recordCount(); ++i)
            nomes << d.field(i, "nome").asString();
        EXPECT_EQ(nomes, c.nomes) << c.texto;
    }
}

TEST_F(AgendaContactosTest, NovoContatoAlteracaoEExclusaoPelasJanelas)
{
    testkit::Responder r;
    QStringList avisos;
    TFrmAgendaContactos lista;
    testkit::mostrar(lista);
    EXPECT_EQ(testkit::nomeFocado(), "edNome");
    EXPECT_EQ(lista.modelo->rowCount(), 0);
    // The answer has to be queued before the click, because the message box opens modally inside
    // it and the click returns only once the box is closed.
    responder(r, avisos);
    testkit::clicar(lista, "Alterar");
    EXPECT_EQ(avisos, QStringList{"Selecione um cliente primeiro!"});

    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<TFrmCadContatos&>(d);
        testkit::mostrar(f);
        EXPECT_EQ(f.windowTitle(), "Cadastro de  contatos");
        // The first confirmation is made with the name still blank: it must give the message, keep
        // the window open and put the focus back on the name, where the typing below then starts.
        responder(r, avisos);
        testkit::clicar(f, "Confirmar");
        EXPECT_EQ(avisos.last(), "Preencha o campo nome");
        EXPECT_EQ(testkit::nomeFocado(), "edNome");
        testkit::digitarEnter("pedro alves");
        // Enter moves to the next field, so these values follow the window's tab order: business
        // phone, phone, mobile, e-mail. A changed tab order would show up as swapped columns in
        // the row read back below.
        testkit::digitarEnter("1132224444");
        testkit::digitarEnter("1140001000");
        testkit::digitarEnter("11987654321");
        testkit::digitarEnter("pedro@exemplo.com.br");
        EXPECT_EQ(testkit::nomeFocado(), "mmInformacoes");
        testkit::digitarEnter("entrega às terças");
        EXPECT_EQ(testkit::nomeFocado(), "btnConfirmar");
        responder(r, avisos);
        // Space presses the focused button, so this saves by keyboard alone. The answer queued
        // just before is for the success message that follows the insert.
        testkit::tecla(Qt::Key_Space);
        return f.result();
    });
    testkit::clicar(lista, "Novo contato");
    EXPECT_EQ(avisos.last(), "Novo contato adicionado!");
    EXPECT_EQ(testkit::linhas(testkit::db(), "select nome, telefoneComercial, telefone, Celular, email, informacoes "
                                             "from agendacontactos"),
              QStringList{"PEDRO ALVES 1132224444 1140001000 11987654321 pedro@exemplo.com.br entrega às terças"});
    ASSERT_EQ(lista.modelo->rowCount(), 1);

    testkit::digitar("ped");
    EXPECT_EQ(lista.edNome->text(), "PED");
    EXPECT_EQ(lista.modelo->rowCount(), 1);
    testkit::clicar(lista, "Visualizar");
    EXPECT_TRUE(lista.pnlDetalhes->isVisible());
    EXPECT_EQ(lista.lblCelular->text(), "11987654321");
    testkit::clicar(lista, "Fechar");
    EXPECT_FALSE(lista.pnlDetalhes->isVisible());

    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<TFrmAltcontato&>(d);
        testkit::mostrar(f);
        EXPECT_EQ(f.edNome->text(), "PEDRO ALVES");
        testkit::clicarEm(f.edEmail);
        // Selecting the old address first makes the typed one replace it instead of being inserted
        // into it.
        f.edEmail->selectAll();
        testkit::digitar("pa@exemplo.com.br");
        responder(r, avisos);
        testkit::clicar(f, "Confirmar");
        return f.result();
    });
    testkit::clicar(lista, "Alterar");
    EXPECT_EQ(avisos.last(), "Cadastro alterado !");
    EXPECT_EQ(testkit::db().scalar("select email from agendacontactos").toString(), "pa@exemplo.com.br");

    // Refusing comes first and must leave the row in place; the same click answered with Yes then
    // removes it and empties the grid.
    responder(r, avisos, QMessageBox::No);
    testkit::clicar(lista, "Excluir");
    EXPECT_EQ(avisos.last(), "Deseja realmente excluir o contato?");
    EXPECT_EQ(testkit::db().scalar("select count(*) from agendacontactos").toInt(), 1);
    responder(r, avisos, QMessageBox::Yes);
    testkit::clicar(lista, "Excluir");
    EXPECT_EQ(testkit::db().scalar("select count(*) from agendacontactos").toInt(), 0);
    EXPECT_EQ(lista.modelo->rowCount(), 0);
}

} // namespace
