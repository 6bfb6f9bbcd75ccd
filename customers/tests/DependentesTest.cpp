// Dependants driven as a person drives the window: a new one typed and saved, one changed, one of two
// namesakes deleted (only that one), the authorisation's text, and the chooser that hands the
// dependant's name to the checkout.

#include "Fixture.h"
#include "customers/Dependentes.h"
#include "customers/screens/ImpressaoFidelidade.h"
#include "customers/screens/T_frmdependentes.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>

using namespace clientes;
using namespace clientes_teste;
using namespace testkit;

namespace dependentes_teste {

// Drives the dependants window and the functions behind it for one customer, BIA, created afresh
// for each test after the dependentes table is emptied. The first test enters, changes and deletes
// through buttons and keys, then reads the table. The second inserts its rows directly, picks one
// in the chooser, and prints the authorisation from the same rows. Replies to questions are queued
// in the Responder before the click or call that raises them.
class Dependentes : public ClientesTeste {
protected:
    void SetUp() override
    {
        ClientesTeste::SetUp();
        testkit::clearTables({"dependentes"});
        direito("clicadastrar");
        cli = cliente({{QStringLiteral("nome"), QStringLiteral("BIA")}});
    }
    qint64 cli = 0;
};

TEST_F(Dependentes, NovoAlterarEExcluirPorTeclas)
{
    Responder resp;
    T_frmdependentes f(cli, QStringLiteral("BIA"), DataSet());
    mostrar(f);
    clicar(f, QStringLiteral("Novo"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtNome"));
    digitarEnter(QStringLiteral("joao"));
    digitarEnter(QStringLiteral("11144477735"));
    digitarEnter(QStringLiteral("1234"));
    digitarEnter(QStringLiteral("91988887777"));
    clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Cadastrado com sucesso !"));
    clicar(f, QStringLiteral("Novo"));
    clicar(f, QStringLiteral("OK")); // the panel still holds the previous entry: a namesake
    // The name was typed in lower case and is stored in capitals. The salary was never typed; the
    // cast fixes it at two decimals, so it reads 0.00.
    EXPECT_EQ(linhas(QStringLiteral("select codigocliente, cliente, nome, cpf, identidade, telefone, "
                                    "cast(salario as decimal(9,2)) from dependentes order by id")),
              QStringList({QStringLiteral("%1 BIA JOAO 11144477735 1234 91988887777 0.00").arg(cli),
                           QStringLiteral("%1 BIA JOAO 11144477735 1234 91988887777 0.00").arg(cli)}));
    clicar(f, QStringLiteral("Alterar"));
    // Selecting everything first makes the typed name replace the old one instead of being added
    // to it.
    f.txtNome->selectAll();
    digitar(QStringLiteral("JOSE"));
    clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Dependente alterado !"));
    // The two rows were equal in every column compared above, so one JOAO left beside JOSE shows
    // that the change reached a single record and was not matched by its contents.
    EXPECT_EQ(linhas(QStringLiteral("select nome from dependentes order by nome")),
              QStringList({QStringLiteral("JOAO"), QStringLiteral("JOSE")}));
    // Deleting one of two namesakes deletes only the one chosen.
    c.exec(QStringLiteral("update dependentes set nome = 'JOAO'"));
    f.DBGrid1->selectRow(0);
    resp.answer(true);
    clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Excluir o dependente 'JOAO' ?"));
    EXPECT_EQ(s(QStringLiteral("select count(*) from dependentes")), QStringLiteral("1"));
}

TEST_F(Dependentes, EscolhaParaOCaixaEAutorizacao)
{
    // ZECA goes in before ALICE, so finding ALICE in row 0 later proves ordering by name and not
    // by insertion.
    Dependente d;
    d.nome = QStringLiteral("ZECA");
    incluirDependente(c, cli, QStringLiteral("BIA"), d);
    d.nome = QStringLiteral("ALICE");
    // Document and telephone are given with punctuation and expected as digits alone on the
    // printed page: 111.444.777/35 becomes 11144477735 and (091)8888-7777 becomes 09188887777. The
    // identity "RG9" keeps its letters.
    d.cpf = QStringLiteral("111.444.777/35");
    d.identidade = QStringLiteral("RG9");
    d.telefone = QStringLiteral("(091)8888-7777");
    incluirDependente(c, cli, QStringLiteral("BIA"), d);
    // Withdraws the right granted in SetUp. The window must still open for choosing, with btNovo
    // disabled.
    direito("clicadastrar", "N");
    Responder resp;
    resp.answer(true);
    resp.onDialog([](QDialog& dlg) {
        auto& f = static_cast<T_frmdependentes&>(dlg);
        mostrar(f);
        EXPECT_FALSE(f.btNovo->isEnabled());
        f.DBGrid1->selectRow(0); // by name: ALICE first
        clicar(f, QStringLiteral("Fechar"));
        return int(QDialog::Accepted);
    });
    // The result is the name in the row left selected when the window closes, here ALICE.
    EXPECT_EQ(escolherDependente(nullptr, cli, QStringLiteral("BIA")), QStringLiteral("ALICE"));
    EXPECT_EQ(resp.texts(), QStringList({QStringLiteral("Escolher dependente ? ")}));

    impressao_fidelidade::Cabecalho cab;
    cab.fantasia = QStringLiteral("LOJA");
    cab.operador = QStringLiteral("ANA");
    cab.cidade = QStringLiteral("BELEM");
    cab.dataTrabalho = QDate(2026, 12, 14);
    cab.agora = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
    // Index 0 picks ALICE again, as dependentes() returns the rows by name. Pages count from 1,
    // whereas the lines taken with at() count from 0, so at(7) is the eighth line.
    const QStringList p =
        impressao_fidelidade::autorizacaoDependente(cli, QStringLiteral("BIA"), dependentes(c, cli), 0, cab)
            .pageLines(1);
    EXPECT_EQ(p.at(7), QStringLiteral(" Eu BIA'(cod.: %1)'").arg(cli));
    EXPECT_EQ(p.at(8), QStringLiteral(" autorizo ALICE a ser meu dependente nesta loja."));
    EXPECT_EQ(p.at(14), QStringLiteral(" CPF.  :11144477735"));
    EXPECT_EQ(p.at(15), QStringLiteral(" RG.  :RG9"));
    EXPECT_EQ(p.at(16), QStringLiteral(" Tel.  :09188887777"));
    // The date is left as blanks to be filled in by hand, even though the header carries both a
    // working date and a current time.
    EXPECT_EQ(p.at(18), QStringLiteral(" BELEM, ___/ ___/_______"));
}

} // namespace dependentes_teste
