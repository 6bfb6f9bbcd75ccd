// The branch box of the register's filter tab offers the branches the operator may look at: all of
// them for "Todas", the logged-in one alone for an operator kept to a branch, and, when his access
// cannot be read, the logged-in one alone with the reason shown.

#include "Fixture.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "products/screens/T_FrmProdutos.h"

#include <QComboBox>
#include <QTabWidget>

using namespace produtos_teste;

namespace {

// Works on the operators' table of the test database itself, renaming it to simulate a failed
// read, so the name has to be put back before any other test needs that table.
class FiliaisDoFiltro : public ProdutosTeste {
protected:
    void SetUp() override
    {
        ProdutosTeste::SetUp();
        // The base fixture does not empty filiais, so the two rows may already be there; the
        // update clause then only resets their descriptions.
        testkit::db().exec(QStringLiteral("insert into filiais (codigofilial, descricao) values ('00001','MATRIZ'),"
                                          "('00002','LOJA DOIS') on duplicate key update descricao=values(descricao)"));
        testkit::db().exec(QStringLiteral("delete from senhas where operador='TESTE'"));
    }
    // The framework also calls this after a failed assertion, so the table does not stay renamed.
    void TearDown() override { restaurar(); }
    // Can be called in any state: the flag makes the rename happen just once, and it comes before
    // the delete, which needs the table under its own name.
    void restaurar()
    {
        if (renomeada_)
            testkit::db().exec(QStringLiteral("rename table senhas_fora to senhas"));
        renomeada_ = false;
        testkit::db().exec(QStringLiteral("delete from senhas where operador='TESTE'"));
    }
    void operadorCom(const char* filialacesso)
    {
        testkit::db().exec(QStringLiteral("insert into senhas (operador, codigofilial, filialacesso) values "
                                          "('TESTE', '00001', :a)"),
                           {{QStringLiteral("a"), QString::fromLatin1(filialacesso)}});
    }
    // The operators' table out of reach: every read of it fails.
    void acessoIlegivel()
    {
        testkit::db().exec(QStringLiteral("rename table senhas to senhas_fora"));
        renomeada_ = true;
    }
    // Returns the texts in box order, so the comparison checks the sequence as well as the
    // content.
    static QStringList itens(const QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    bool renomeada_ = false;
};

TEST_F(FiliaisDoFiltro, BoxOffersOnlyTheBranchesTheOperatorMayLookAt)
{
    struct Caso {
        const char* nome;
        const char* filialacesso; // nullptr: the access cannot be read
        QStringList esperadas;
        bool mensagem;
    };
    const QString erro = QStringLiteral("Ocorreu um erro. Anote a mensagem abaixo e informe ao suporte:");
    // In the unreadable case the branch appears as its bare code, 00001, without the description
    // the other cases show.
    const std::vector<Caso> casos = {
        {"every branch", "Todas", {QStringLiteral("00001 MATRIZ"), QStringLiteral("00002 LOJA DOIS")}, false},
        {"kept to a branch", "00001", {QStringLiteral("00001 MATRIZ")}, false},
        {"access unreadable", nullptr, {QStringLiteral("00001")}, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The cases share one test, so SetUp does not run between them and the previous operator
        // row or rename must be undone here.
        restaurar();
        if (k.filialacesso)
            operadorCom(k.filialacesso);
        else
            acessoIlegivel();
        // Exists before the form, so that messages raised while it opens are caught.
        testkit::Responder r;
        T_FrmProdutos f;
        testkit::mostrar(f);
        testkit::escolherAba(f.PageControl1, QStringLiteral("&Filtrar produtos"));
        testkit::escolherComMouse(f.cbofilial, QStringLiteral("00001"));
        EXPECT_EQ(itens(f.cbofilial), k.esperadas);
        EXPECT_TRUE(f.cbofilial->currentText().startsWith(QStringLiteral("00001")));
        const QStringList textos = r.texts();
        const bool mostrada =
            std::any_of(textos.begin(), textos.end(), [&](const QString& t) { return t.startsWith(erro); });
        // Checked in both directions: the error must appear when the access is unreadable and must
        // not appear otherwise.
        EXPECT_EQ(mostrada, k.mensagem) << textos.join(QLatin1Char('|')).toStdString();
        if (k.mensagem) {
            // Each message has to name the table, so an unrelated error cannot pass for the
            // expected one.
            for (const QString& t : textos)
                EXPECT_TRUE(t.contains(QStringLiteral("senhas"))) << t.toStdString();
        }
    }
}

} // namespace
