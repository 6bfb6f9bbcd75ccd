// The finance company register and the closing accounts, driven by keys and clicks as a new user
// fills them, with the refusals of their boxes.

#include "payables/Financeira.h"
#include "payables/screens/T_FrmContFinanc.h"
#include "payables/screens/T_frmCadFin.h"
#include "payables/tests/PagarFixture.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace pagartest;

// Drives the finance company register and the closing accounts through their windows, and calls
// the CNPJ and CEP checks directly as well. SetUp empties both tables and grants the manager and
// expense rights, so a window opens on an empty register unless a test adds rows first. A test
// then types or clicks, reads the last message from the Responder and the focused box, and finally
// compares the stored rows. A refusal has to leave the cursor in the box at fault and the table
// unchanged.
class FinanceiraTest : public PagarTest {
protected:
    void SetUp() override
    {
        PagarTest::SetUp();
        testkit::clearTables({"financeira", "contfinanceiro"});
        testkit::db().exec(QStringLiteral("update senhas set gerente = 'S', DespesasFec = 'S'"));
    }
};

TEST_F(FinanceiraTest, ANewUserRegistersTheFinanceCompanyWithKeys)
{
    // Created before the window because the notice about the empty register appears while the
    // window is being shown.
    testkit::Responder resp;
    T_frmCadFin f;
    testkit::mostrar(f);
    EXPECT_EQ(resp.lastText(), QStringLiteral("Nenhuma financeira cadastrada, cadastre agora !"));
    // With no company stored there is nothing to alter, so the window starts straight in data
    // entry with the cursor in the name box.
    EXPECT_FALSE(f.btAlterar->isEnabled());
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtNome"));
    testkit::digitarEnter(QStringLiteral("fin sul"));
    testkit::digitarEnter(QStringLiteral("finsul"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtCNPJ"));
    // Has the right length but a wrong last check digit; the number ending in 81 is the valid one.
    // The cursor must not move on until the check passes.
    testkit::digitarEnter(QStringLiteral("11222333000180"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Cnpj inválido, verifique !"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtCNPJ"));
    testkit::digitarEnter(QStringLiteral("11222333000181"));
    // The mask is put on by the box once the number is accepted, and the masked form is also what
    // gets stored.
    EXPECT_EQ(f.txtCNPJ->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtIM"));
    for (int i = 0; i < 4; ++i) // municipal, state registration, address, district
        testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtCEP"));
    testkit::digitarEnter(QStringLiteral("5000a"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("CEP incorreto !"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtCEP"));
    // The new text has to replace the refused one: if "5000a" were still in the box, the result
    // could not be 50.000-000.
    testkit::digitarEnter(QStringLiteral("50000000"));
    EXPECT_EQ(f.txtCEP->text(), QStringLiteral("50.000-000"));
    testkit::clicar(f, QStringLiteral("Salvar"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Financeira FIN SUL cadastrtada com sucesso!"));
    EXPECT_FALSE(f.btSalvar->isEnabled());
    EXPECT_TRUE(f.btAlterar->isEnabled());

    // A second save alters the same row.
    testkit::clicar(f, QStringLiteral("Editar"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtNome"));
    // Typed over the old name without clearing it first, so entering the edit must leave the name
    // ready to be replaced.
    testkit::digitar(QStringLiteral("factor sul"));
    testkit::clicar(f, QStringLiteral("Salvar"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Financeira FACTOR SUL Alterada com sucesso!"));
    // A single row shows that the second save updated instead of inserting. The names are stored
    // in capitals, and the state PE is there without having been typed.
    EXPECT_EQ(linhas(QStringLiteral("select empresa, fantasia, cnpj, cep, estado from financeira")),
              QStringList{"FACTOR SUL FINSUL 11.222.333/0001-81 50.000-000 PE"});
    testkit::clicar(f, QStringLiteral("Fechar"));
}

// "&Salvar" run by its key while the cursor is still in the CNPJ or CEP box (the box never left, so
// never checked): the save checks the box itself and writes nothing unchecked.
TEST_F(FinanceiraTest, SaveByItsKeyChecksTheBoxStillBeingTyped)
{
    struct Caso {
        const char* cnpj;
        const char* cep; // typed into the CEP box after the CNPJ; null: the cursor stays in the CNPJ box
        const char* mensagem;
        // Name of the box that must hold the cursor after a refusal; empty means the focus is not
        // checked. It may not be null, since its first character is read.
        const char* foco;
        // Stored rows expected afterwards, empty for a refusal. The fields are joined by spaces,
        // which is why a row without a CEP ends in one.
        QStringList linhas;
    };
    const Caso casos[] = {
        {"11222333000182", nullptr, "Cnpj inválido, verifique !", "txtCNPJ", {}},
        {"1122233300018", nullptr, "CNPJ incorreto! Verifique a quantidade de números!", "txtCNPJ", {}},
        {"11222333000181", "5000", "CEP incorreto !", "txtCEP", {}},
        {"11222333000181", nullptr, "Financeira FIN SUL cadastrtada com sucesso!", "",
         {QStringLiteral("FIN SUL 11.222.333/0001-81 ")}},
        {"11222333000181", "50000000", "Financeira FIN SUL cadastrtada com sucesso!", "",
         {QStringLiteral("FIN SUL 11.222.333/0001-81 50.000-000")}},
    };
    for (const Caso& c : casos) {
        // Emptied for each case: with a company left from the previous one, the window would show
        // it instead of starting a new entry.
        testkit::clearTables({"financeira"});
        testkit::Responder resp;
        T_frmCadFin f;
        testkit::mostrar(f);
        testkit::digitarEnter(QStringLiteral("fin sul"));
        // Passes over the trade name, leaving the cursor in the CNPJ box.
        testkit::tecla(Qt::Key_Return);
        testkit::digitar(QString::fromLatin1(c.cnpj));
        // Clicking into the CEP box leaves the CNPJ box, so in these cases the CEP is the one
        // still unchecked when the save runs.
        if (c.cep) {
            testkit::clicarEm(f.txtCEP);
            testkit::digitar(QString::fromLatin1(c.cep));
        }
        // What the button's key runs: its click, the cursor still in the box.
        f.btSalvar->click();
        testkit::aguardar();
        EXPECT_EQ(resp.lastText(), QString::fromUtf8(c.mensagem)) << c.cnpj;
        if (*c.foco) {
            EXPECT_EQ(testkit::nomeFocado(), QLatin1String(c.foco)) << c.cnpj;
        }
        EXPECT_EQ(linhas(QStringLiteral("select empresa, cnpj, cep from financeira")), c.linhas) << c.cnpj;
    }
}

// Each box shows a whole company name; the window still fits the screen.
TEST_F(FinanceiraTest, BoxesShowTheirText)
{
    testkit::Responder resp;
    T_frmCadFin f;
    testkit::mostrar(f);
    // The width is measured with each box's own font, so the check holds whatever font the machine
    // uses.
    for (QLineEdit* e : {f.txtNome, f.txtEndereco, f.txtEmail})
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(QStringLiteral("FINANCEIRA SUL LTDA")))
            << e->objectName().toStdString();
    EXPECT_LE(f.width(), 1280);
}

TEST_F(FinanceiraTest, WithoutManagerTheCompanyIsOnlyShown)
{
    testkit::db().exec(QStringLiteral("insert into financeira (empresa, cnpj) values ('FIN', '11.222.333/0001-81')"));
    // Takes back the right given in SetUp, and has to come before the window is built. The company
    // is still shown, but neither editing nor saving is offered.
    testkit::db().exec(QStringLiteral("update senhas set gerente = 'N'"));
    testkit::Responder resp;
    T_frmCadFin f;
    testkit::mostrar(f);
    EXPECT_TRUE(resp.texts().isEmpty());
    EXPECT_EQ(f.txtNome->text(), QStringLiteral("FIN"));
    EXPECT_FALSE(f.btAlterar->isEnabled());
    EXPECT_FALSE(f.btSalvar->isEnabled());
}

TEST_F(FinanceiraTest, CnpjAndCepRefusals)
{
    struct Caso {
        const char* texto;
        const char* mensagem;
        char tipo;
    };
    // The order of the checks decides the message: empty first, then the number of characters,
    // then validity. Thirteen digits give the quantity message, while thirteen digits and a letter
    // have the right length and are refused as invalid.
    const Caso casos[] = {{"", "CNPJ não pode ser vazio !", 'C'},
                          {"1122233300018", "CNPJ incorreto! Verifique a quantidade de números!", 'E'},
                          {"11222333000182", "Cnpj inválido, verifique !", 'C'},
                          {"1122233300018a", "Cnpj inválido, verifique !", 'C'}};
    for (const Caso& c : casos) {
        const auto r = payables::recusaCNPJ(QString::fromLatin1(c.texto));
        // Stops the test here if there is no refusal, because the next lines read through the
        // result.
        ASSERT_TRUE(r) << c.texto;
        EXPECT_EQ(r->texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->tipo, QLatin1Char(c.tipo));
    }
    EXPECT_FALSE(payables::recusaCNPJ(QStringLiteral("11222333000181")));
    EXPECT_EQ(payables::cnpjSemMascara(QStringLiteral("11.222.333/0001-81")), QStringLiteral("11222333000181"));
    // Empty, seven digits, nine digits, and eight characters with a letter among them: just eight
    // digits make a CEP.
    for (const char* cep : {"", "5000000", "500000000", "5000000a"})
        EXPECT_FALSE(payables::cepComMascara(QString::fromLatin1(cep))) << cep;
    EXPECT_EQ(payables::cepSemMascara(QStringLiteral("50.000-000")), QStringLiteral("50000000"));
}

TEST_F(FinanceiraTest, ClosingAccountsAreChosenByMouseOneDeducted)
{
    auto& db = testkit::db();
    // The combo boxes offer the accounts registered for expenses, so these have to exist before
    // the window opens.
    db.exec(
        QStringLiteral("insert into despesas (codigofilial, conta, descricao) values ('00001', '00001', 'GERAIS')"));
    db.exec(QStringLiteral("insert into despesasub (codigofilial, idconta, idsubconta, descricao) values"
                           " ('00001', '00001', '00001', 'LUZ'), ('00001', '00001', '00002', 'AGUA')"));
    testkit::Responder resp;
    T_FrmContFinanc f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Inserir"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("ComboBox1"));
    // One complete entry: account, sub-account, whether it is deducted, then the button that adds
    // it. It can be repeated without pressing "Inserir" again, because the window stays in entry
    // mode.
    const auto entrada = [&](const char* sub, const char* abater) {
        testkit::escolherComMouse(f.ComboBox1, QStringLiteral("00001 GERAIS"));
        testkit::tecla(Qt::Key_Return);
        testkit::escolherComMouse(f.ComboBox2, QString::fromLatin1(sub));
        testkit::tecla(Qt::Key_Return);
        testkit::escolherComMouse(f.ComboBox3, QString::fromUtf8(abater));
        testkit::clicar(f.BitBtn4);
    };
    entrada("00001 LUZ", "Sim");
    entrada("00002 AGUA", "Não");
    EXPECT_TRUE(resp.texts().isEmpty());
    // Refused even though the deduction differs: branch, account and sub-account alone make the
    // duplicate. The stored row keeps its N.
    entrada("00002 AGUA", "Sim"); // the branch holds it already
    EXPECT_EQ(resp.lastText(), QStringLiteral("Conta e sub-conta já incluídas nesta filial !"));
    // Sim and Não are stored as S and N, and the padded codes of the lists as plain numbers.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, conta, descricao, subconta, descricaosub, abater"
                                    " from contfinanceiro order by subconta")),
              (QStringList{"00001 1 GERAIS 1 LUZ S", "00001 1 GERAIS 2 AGUA N"}));
    EXPECT_EQ(f.contas().recordCount(), 2);

    testkit::clicar(f, QStringLiteral("Cancelar"));
    testkit::clicarEm(f.DBGrid1);
    // Goes to the first row, LUZ, so that the deletion has a known target.
    testkit::tecla(Qt::Key_Home, Qt::ControlModifier);
    // Set before the click because the deletion asks for confirmation while the click is still
    // running.
    resp.answer(true);
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(linhas(QStringLiteral("select descricaosub from contfinanceiro")), QStringList{"AGUA"});
    testkit::clicar(f, QStringLiteral("Sair"));
}
