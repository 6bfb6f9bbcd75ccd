// The register of assistance companies driven by keys and clicks: a new company, the cancelled panel,
// the search, a change that leaves the retentions under the old name, the statement of a company and
// the deletion; without the manager's right only the list and the search; the e-mail box opens only
// e-mail addresses, as mailto: addresses.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/Navegador.h"
#include "stock/Assistencias.h"
#include "stock/screens/T_frmAssistencia.h"
#include "stock/screens/T_frmRelProdRet.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <gtest/gtest.h>

namespace assistencia_test {

using namespace testkit;

// Each test starts from emptied tables, with branch 00001 and ANA as its manager, and reads the
// results back through c, past the window. The opener of addresses is swapped for one that just
// notes what it was given, so no mail program starts during a run.
class AssistenciaTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        testkit::clearTables({"senhas", "assistenciaprodutos", "produtosretidos", "filiais"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, gerente) values ('ANA', '00001', 'S')"));
        abertos.clear();
        ui::abridorDeEnderecos() = [this](const QUrl& u) { abertos << u.toString(); };
    }
    // The opener outlives the test and its lambda holds this, so it is dropped before the fixture
    // is destroyed.
    void TearDown() override { ui::abridorDeEnderecos() = nullptr; }
    QString s(const QString& sql) { return c.scalar(sql).toString(); }
    QStringList abertos;
    Connection& c = testkit::db();
};

TEST_F(AssistenciaTest, CadastraPesquisaAlteraConsultaEExclui)
{
    // Answers the window's messages and keeps their texts. With no reply scripted, the questions
    // here are accepted: the row is stored after "Confirma inclusão?".
    Responder r;
    T_frmAssistencia w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtPesquisa"));
    EXPECT_EQ(w.lblQuantidade->text(), QStringLiteral("0 parceiras - assistências cadastradas."));

    clicar(w, QStringLiteral("Novo"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtNome"));
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Status: Cadastrando..."));
    // Enter moves to the next field, so these four values must follow the order name, address,
    // district, postcode.
    digitarEnter(QStringLiteral("assist tec"));
    digitarEnter(QStringLiteral("rua das flores"));
    digitarEnter(QStringLiteral("boa vista"));
    digitarEnter(QStringLiteral("50000123"));
    clicarEm(w.txtTelefone1);
    // The click may leave the cursor anywhere in the field, so Home makes the digits start at its
    // first position; 08133334444 is stored as (081)3333-4444.
    tecla(Qt::Key_Home);
    digitar(QStringLiteral("08133334444"));
    clicarEm(w.txtEmail);
    digitar(QStringLiteral("Contato@Assist.com.br"));
    clicar(w, QStringLiteral("Salvar"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma inclusão?"));
    // Names go in as capitals, the e-mail as small letters, and 50000123 as 50.000-123. concat_ws
    // skips nulls, so the empty place between the two bars shows that telefone2 is stored as an
    // empty text.
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', nome, endereco, bairro, cep, telefone1, telefone2, email, data "
                               "is not null) from assistenciaprodutos")),
              QStringLiteral("ASSIST TEC|RUA DAS FLORES|BOA VISTA|50.000-123|(081)3333-4444||contato@assist.com.br|1"));
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Status: Cadastro efetuado."));
    // Page 1 holds the entry form. It stays open and emptied for another company after a save, so
    // Cancelar below ends the entry without touching the row already stored.
    EXPECT_EQ(w.paineis->currentIndex(), 1);
    EXPECT_TRUE(w.txtNome->text().isEmpty());
    clicar(w, QStringLiteral("Cancelar"));
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Status: Cadastro cancelado pelo operador."));
    EXPECT_EQ(w.lblQuantidade->text(), QStringLiteral("1 parceiras - assistências cadastradas."));

    c.exec(QStringLiteral("insert into assistenciaprodutos (nome) values ('OFICINA BRASIL')"));
    c.exec(QStringLiteral("insert into produtosretidos (codigofilial, codigo, produto, quantidade, data, assistencia) "
                          "values ('00001', '7', 'LIQUIDIFICADOR', 2, current_date, 'ASSIST TEC')"));
    clicarEm(w.txtPesquisa);
    // The search matches inside the name: "a" finds both ASSIST TEC and OFICINA BRASIL, while
    // "ASS" leaves the first alone.
    digitar(QStringLiteral("a"));
    EXPECT_EQ(w.lista.recordCount(), 2);
    digitar(QStringLiteral("ss"));
    EXPECT_EQ(w.txtPesquisa->text(), QStringLiteral("ASS"));
    ASSERT_EQ(w.lista.recordCount(), 1);
    EXPECT_EQ(w.lblQuantidade->text(), QStringLiteral("1 parceiras - assistências encontradas."));
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Status: pesquisando por ASS..."));

    QString destino;
    int retidos = -1;
    // Set before the click, because the dialog is gone when the click returns and its fields have
    // to be read while it is open. A retidos still at -1 would mean that no dialog came up.
    r.onDialog([&](QDialog& d) {
        auto& e = dynamic_cast<T_frmRelProdRet&>(d);
        destino = e.cboDestino->currentText();
        retidos = e.lista.recordCount();
        return int(QDialog::Rejected);
    });
    clicar(w, QStringLiteral("Extrato"));
    EXPECT_EQ(destino, QStringLiteral("ASSIST TEC"));
    EXPECT_EQ(retidos, 1);

    clicarEm(w.txtPesquisa);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("ASSIST"));
    // The button has two roles: this first click loads the selected company into the form, the
    // second one saves it.
    clicar(w, QStringLiteral("Alterar"));
    EXPECT_EQ(w.txtNome->text(), QStringLiteral("ASSIST TEC"));
    EXPECT_EQ(w.txtEmail->text(), QStringLiteral("contato@assist.com.br"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtNome"));
    tecla(Qt::Key_End);
    digitar(QStringLiteral(" norte"));
    clicar(w, QStringLiteral("Alterar"));
    EXPECT_EQ(r.texts().mid(r.texts().size() - 2),
              (QStringList{QStringLiteral("Confirma alteração?"),
                           QStringLiteral("Assistência (ASSIST TEC) Alterada com sucesso!")}));
    EXPECT_EQ(s(QStringLiteral("select group_concat(nome order by nome) from assistenciaprodutos")),
              QStringLiteral("ASSIST TEC NORTE,OFICINA BRASIL"));
    EXPECT_EQ(s(QStringLiteral("select assistencia from produtosretidos")), QStringLiteral("ASSIST TEC"));
    EXPECT_EQ(w.paineis->currentIndex(), 0);

    clicar(w, QStringLiteral("Excluir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Deseja excluir: ASSIST TEC NORTE ?"));
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Status: Excluída: ASSIST TEC NORTE"));
    EXPECT_EQ(s(QStringLiteral("select group_concat(nome) from assistenciaprodutos")),
              QStringLiteral("OFICINA BRASIL"));
    EXPECT_EQ(s(QStringLiteral("select count(*) from produtosretidos")), QStringLiteral("1"));
}

TEST_F(AssistenciaTest, SemGerenteSoListaEPesquisa)
{
    c.exec(QStringLiteral("update senhas set gerente = 'N'"));
    c.exec(QStringLiteral("insert into assistenciaprodutos (nome) values ('ASSIST TEC')"));
    Responder r;
    T_frmAssistencia w;
    mostrar(w);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Somente gerente tem permissão para cadastrar e alterar !")});
    for (QPushButton* b : {w.btNovo, w.btalterar, w.btExcluir, w.btExtrato})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(w.lista.recordCount(), 1);
    // The search box has the focus from the start, so the letter goes into it without a click; X
    // occurs in no name.
    digitar(QStringLiteral("X"));
    EXPECT_EQ(w.lista.recordCount(), 0);
}

TEST_F(AssistenciaTest, EmailAbreSoEnderecos)
{
    // A null second value means that nothing may be opened. The last two texts begin with a valid
    // address, so a test of the beginning alone would accept them.
    const std::pair<const char*, const char*> casos[] = {
        {"contato@assist.com.br", "mailto:contato@assist.com.br"},
        {"", nullptr},
        {"assist.com.br", nullptr},
        {"a@b.com; rm -rf ~", nullptr},
        {"a@b.com\" & calc", nullptr},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto);
        abertos.clear();
        T_frmAssistencia w;
        w.txtEmail->setText(QString::fromLatin1(texto));
        w.txtEmailClick();
        // Comparing the whole list also proves that the address was opened once, and that a
        // refused text did not reach the opener.
        EXPECT_EQ(abertos, esperado ? QStringList{QString::fromLatin1(esperado)} : QStringList());
    }
}

} // namespace assistencia_test
