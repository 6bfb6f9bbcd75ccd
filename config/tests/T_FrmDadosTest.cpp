/*
 * Drives the company and branch form through a test database and checks what the user is told and
 * what is written. The fixture supplies one group, a test picks one of the form's modes and fills
 * fields by column name, and the save buttons are then triggered by direct calls or by simulated
 * mouse and keyboard. A Responder collects the messages and supplies answers or handles dialogs,
 * so it has to exist, with its answer queued, before the action that raises them. Results are read
 * back mainly from filiais, and also from configfinanc and produtosfilial when registration should
 * fill them.
 */
#include "ConfigTestBase.h"

#include "config/screens/T_FrmDados.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

class T_FrmDadosTest : public configtest::ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // Group 1 has to exist before a form is built, because the tests choose "1 - SUPERMERCADO"
        // from it. The test that needs an empty group table clears it again.
        testkit::db().exec(QStringLiteral("insert into empresas (id, empresa) values (1, 'SUPERMERCADO')"));
    }

    // Fills just enough for a registration to be accepted, so a test can spoil one field
    // afterwards and know that this field caused the refusal. The CNPJ and telephone are typed
    // with punctuation so the saved values can show that it is removed.
    static void preencherMinimo(T_FrmDados& f)
    {
        f.setTexto(QStringLiteral("grupo"), QStringLiteral("1 - SUPERMERCADO"));
        f.setTexto(QStringLiteral("responsavel"), QStringLiteral("MARIA"));
        f.setTexto(QStringLiteral("fantasia"), QStringLiteral("LOJA CENTRO"));
        f.setTexto(QStringLiteral("cnpj"), QStringLiteral("11.222.333/0001-81"));
        f.setTexto(QStringLiteral("telefone1"), QStringLiteral("(81)3333-4444"));
    }
};

TEST_F(T_FrmDadosTest, FirstCompanyRegistersTheHeadOfficeWithoutOfferingTheCopy)
{
    // Declared before the form, so it is destroyed after it and is still there for the form's
    // whole life.
    testkit::Responder r;
    T_FrmDados f(T_FrmDados::Modo::PrimeiraEmpresa);
    // With filiais empty the form proposes 00001 as soon as it is built, before any field is
    // filled.
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("00001"));
    preencherMinimo(f);
    f.btCadastrarClick();
    EXPECT_TRUE(f.salvo());
    // An empty list also proves that the question about copying products was not asked, since a
    // question is recorded as a message too.
    EXPECT_TRUE(r.messages().empty());
    Connection& db = testkit::db();
    DataSet row = db.select(QStringLiteral("select * from filiais"));
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field(0, QStringLiteral("codigofilial")).asString(), QStringLiteral("00001"));
    // Only the digits are stored: 11.222.333/0001-81 becomes 11222333000181, and below
    // (81)3333-4444 becomes 8133334444.
    EXPECT_EQ(row.field(0, QStringLiteral("cnpj")).asString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(row.field(0, QStringLiteral("telefone1")).asString(), QStringLiteral("8133334444"));
    // The group column keeps the part of "1 - SUPERMERCADO" before the hyphen, including its
    // space. Comparisons with this column must expect "1 " or trim it.
    EXPECT_EQ(row.field(0, QStringLiteral("grupo")).asString(), QStringLiteral("1 "));
    // None of the columns from here to crt is set by preencherMinimo, so these are the form's
    // defaults. tipoempresa stores the whole option text, while indicadoratividade and crt store a
    // bare code.
    EXPECT_EQ(row.field(0, QStringLiteral("ativa")).asString(), QStringLiteral("S"));
    EXPECT_EQ(row.field(0, QStringLiteral("tipoempresa")).asString(), QStringLiteral("1 - Lucro Presumido"));
    EXPECT_EQ(row.field(0, QStringLiteral("indicadoratividade")).asString(), QStringLiteral("1"));
    EXPECT_EQ(row.field(0, QStringLiteral("crt")).asString(), QStringLiteral("1"));
    // Registering a branch also creates its row of financial parameters, exactly one per new code
    // here.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from configfinanc where codigofilial = '00001'")).toInt(), 1);
}

TEST_F(T_FrmDadosTest, RefusalsShowTheirMessagesAndWriteNothing)
{
    // One refusal: the column to overwrite, the value that spoils it and the message expected for
    // it.
    struct Caso {
        QString coluna;
        QString valor;
        QString mensagem;
    };
    // The account case is refused because preencherMinimo sets no expense account or sub-account
    // to go with it. The other cases are an emptied required field or a state registration that is
    // not valid.
    const Caso casos[] = {
        {QStringLiteral("responsavel"), QString(), QStringLiteral("Digite o nome do responsável pela empresa !")},
        {QStringLiteral("grupo"), QString(), QStringLiteral("Grupo não pode ser vazio !")},
        {QStringLiteral("conta"), QStringLiteral("12345-6"),
         QStringLiteral(
             "Existe uma conta para cobrança. Escolha conta e sub-conta de despesas para lançamento de débito "
             "da tarifação da cobrança !")},
        {QStringLiteral("inscricao"), QStringLiteral("123"), QStringLiteral("Inscrição Estadual inválida !!")},
    };
    for (const Caso& c : casos) {
        testkit::Responder r;
        T_FrmDados f(T_FrmDados::Modo::NovaFilial);
        // The valid values go in first and the bad one replaces its field afterwards; in the
        // opposite order the filling would repair the responsavel and grupo cases.
        preencherMinimo(f);
        f.setTexto(c.coluna, c.valor);
        f.btCadastrarClick();
        // This has to be an ASSERT because the next lines index the first message. It ends the
        // whole test, so later cases are not tried after a failure here.
        ASSERT_EQ(r.messages().size(), 1u) << c.mensagem.toStdString();
        EXPECT_EQ(r.messages()[0].texto, c.mensagem);
        EXPECT_EQ(r.messages()[0].tipo, QChar(u'C'));
        EXPECT_FALSE(f.salvo());
    }
    // Counted once after the loop, so a row written by any of the cases would show up here.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from filiais")).toInt(), 0);
}

TEST_F(T_FrmDadosTest, NewBranchAnsweredYesGetsTheProductCopy)
{
    Connection& db = testkit::db();
    // An existing 00001 makes the form propose 00002 for the new branch.
    db.exec(QStringLiteral("insert into filiais (codigofilial, descricao) values ('00001', 'MATRIZ')"));
    // The head office holds 7 units so that the 0 expected for the new branch cannot be mistaken
    // for a copied quantity.
    db.exec(QStringLiteral(
        "insert into produtos (codigo, codigofilial, descricao, quantidade) values ('A1', '00001', 'ARROZ', 7)"));
    testkit::Responder r;
    // The answer is queued before the click because the question is asked while btCadastrarClick
    // is still running.
    r.answer(true);
    T_FrmDados f(T_FrmDados::Modo::NovaFilial);
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("00002"));
    preencherMinimo(f);
    f.btCadastrarClick();
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].texto,
              QStringLiteral("Atenção GERENTE !\r\nRepassar os produtos da matriz para nova filial ?"));
    EXPECT_EQ(db.scalar(QStringLiteral(
                            "select quantidade from produtosfilial where codigofilial = '00002' and codigo = 'A1'"))
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from configfinanc where codigofilial = '00002'")).toInt(), 1);
}

TEST_F(T_FrmDadosTest, NewBranchAnsweredNoKeepsBranchAndParametersWithoutProducts)
{
    Connection& db = testkit::db();
    db.exec(QStringLiteral("insert into filiais (codigofilial, descricao) values ('00001', 'MATRIZ')"));
    db.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao) values ('A1', '00001', 'ARROZ')"));
    testkit::Responder r;
    // Answering no declines only the copy: the branch and its configfinanc row are still expected,
    // and produtosfilial stays empty for every branch.
    r.answer(false);
    T_FrmDados f(T_FrmDados::Modo::NovaFilial);
    preencherMinimo(f);
    f.btCadastrarClick();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from filiais where codigofilial = '00002'")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from configfinanc where codigofilial = '00002'")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from produtosfilial")).toInt(), 0);
}

TEST_F(T_FrmDadosTest, AlterationRewritesTheSelectedBranch)
{
    Connection& db = testkit::db();
    db.exec(QStringLiteral(
        "insert into filiais (codigofilial, grupo, descricao, responsavel, contadespesa, descricaoconta) "
        "values ('00002', '1 ', 'LOJA', 'JOAO', '00010', 'TARIFAS')"));
    testkit::Responder r;
    T_FrmDados f(T_FrmDados::Modo::Alteracao);
    // Alteration starts from a stored row, not from a new code; the fields not touched below must
    // survive the save with the values loaded here.
    f.preencher(db.select(QStringLiteral("select * from filiais where codigofilial = '00002'")));
    EXPECT_EQ(f.texto(QStringLiteral("responsavel")), QStringLiteral("JOAO"));
    f.setTexto(QStringLiteral("grupo"), QStringLiteral("1 - SUPERMERCADO"));
    f.setTexto(QStringLiteral("fantasia"), QStringLiteral("NOVA FANTASIA"));
    // The list shows a word but the column keeps one letter: "Não" is saved as "N".
    f.setTexto(QStringLiteral("ativa"), QStringLiteral("Não"));
    // Clearing the port is allowed, and it reads back as the number 0.
    f.setTexto(QStringLiteral("porta"), QString());
    f.btAlterarClick();
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    DataSet row = db.select(QStringLiteral("select * from filiais where codigofilial = '00002'"));
    EXPECT_EQ(row.field(0, QStringLiteral("fantasia")).asString(), QStringLiteral("NOVA FANTASIA"));
    EXPECT_EQ(row.field(0, QStringLiteral("ativa")).asString(), QStringLiteral("N"));
    EXPECT_EQ(row.field(0, QStringLiteral("porta")).asInteger(), 0);
    // The expense combos left untouched keep their code and name.
    EXPECT_EQ(row.field(0, QStringLiteral("contadespesa")).asString(), QStringLiteral("00010"));
    EXPECT_EQ(row.field(0, QStringLiteral("descricaoconta")).asString(), QStringLiteral("TARIFAS"));
}

// "Conta Corrente:" lists each registered account by its bank and number: one number typed at two banks
// is two accounts, and the branch keeps the one chosen, bank and number.
TEST_F(T_FrmDadosTest, TheCollectionAccountIsChosenByBankAndNumber)
{
    Connection& db = testkit::db();
    // The list is compared item by item below, so accounts already in the table would break the
    // comparison.
    db.exec(QStringLiteral("delete from contasbanco"));
    db.exec(QStringLiteral("insert into contasbanco (codigobanco, conta, tipo, grupo) values (1, '45678-9', 'CORRENTE', '1'),"
                           " (104, '45678-9', 'CORRENTE', '1'), (104, '98765-4', 'CORRENTE', '1')"));
    // The branch starts with the account at bank 104. Its expense account and sub-account are
    // filled because a collection account without them is refused, as the refusal test shows for a
    // new branch.
    db.exec(QStringLiteral(
        "insert into filiais (codigofilial, grupo, descricao, responsavel, conta, bancoconta, contadespesa, subconta,"
        " descricaoconta, descricaosubconta) values ('00002', '1 ', 'LOJA', 'JOAO', '45678-9', 104, '00010', '00001',"
        " 'DESPESAS', 'TARIFAS')"));
    testkit::Responder r;
    T_FrmDados f(T_FrmDados::Modo::Alteracao);
    f.preencher(db.select(QStringLiteral("select * from filiais where codigofilial = '00002'")));
    testkit::mostrar(f);
    auto* conta = f.findChild<QComboBox*>(QStringLiteral("conta"));
    ASSERT_NE(conta, nullptr);
    QStringList itens;
    for (int i = 0; i < conta->count(); ++i)
        itens << conta->itemText(i);
    // A blank choice comes first, and the bank is padded to three digits, so bank 1 appears as
    // "001 - 45678-9".
    EXPECT_EQ(itens, (QStringList{QString(), QStringLiteral("001 - 45678-9"), QStringLiteral("104 - 45678-9"),
                                  QStringLiteral("104 - 98765-4")}));
    // The number alone matches two items; bancoconta 104 decides which of them is selected.
    EXPECT_EQ(conta->currentText(), QStringLiteral("104 - 45678-9"));
    f.setTexto(QStringLiteral("grupo"), QStringLiteral("1 - SUPERMERCADO"));
    // The combo sits on this tab, so the page must be in front before the mouse can reach it.
    testkit::escolherAba(f.findChild<QTabWidget*>(), QStringLiteral("Cobrança e Contas de Despesas"));
    testkit::escolherComMouse(conta, QStringLiteral("001 - 45678-9"));
    f.btAlterarClick();
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    // The chosen text is split again on saving: "001 - 45678-9" gives conta 45678-9 and bancoconta
    // 1, without the padding. Only the bank differs from the row loaded, so this proves that the
    // bank is saved too.
    EXPECT_EQ(db.scalar(QStringLiteral("select concat(conta, ' ', bancoconta) from filiais where codigofilial = '00002'"))
                  .toString(),
              QStringLiteral("45678-9 1"));
}

TEST_F(T_FrmDadosTest, FieldChecksOnLeaving)
{
    struct Caso {
        QString coluna;
        QString valor;
        QString mensagem; // empty: accepted
    };
    // The wrong numbers fail on their check digits. For 112223330001 the weighted sums are 102 and
    // 120, with remainders 3 and 10 modulo 11, giving digits 8 and 1, so 81 passes and 80 fails.
    // For CPF 123456789 the digits are 09, so 00 fails. An empty cpfresponsavel is accepted, but
    // an empty ufCobranca is refused.
    const Caso casos[] = {
        {QStringLiteral("cnpj"), QStringLiteral("11222333000180"), QStringLiteral("CNPJ Incorreto !")},
        {QStringLiteral("cnpj"), QStringLiteral("11.222.333/0001-81"), QString()},
        {QStringLiteral("cnpjcontador"), QStringLiteral("11444777000162"), QStringLiteral("CNPJ Incorreto !")},
        {QStringLiteral("cpfresponsavel"), QStringLiteral("12345678900"), QStringLiteral("CPF Incorreto !")},
        {QStringLiteral("cpfresponsavel"), QString(), QString()},
        {QStringLiteral("cpfcontador"), QStringLiteral("12345678900"), QStringLiteral("CPF Errado !")},
        {QStringLiteral("estado"), QStringLiteral("XX"), QStringLiteral("Estado 'XX' não existe !")},
        {QStringLiteral("estado"), QStringLiteral("PE"), QString()},
        {QStringLiteral("ufCobranca"), QString(), QStringLiteral("Estado não existe !")},
    };
    for (const Caso& c : casos) {
        // A new Responder for each case keeps an earlier message from being read as the last one
        // of an accepted case.
        testkit::Responder r;
        T_FrmDados f(T_FrmDados::Modo::NovaFilial);
        f.setTexto(c.coluna, c.valor);
        // sairCampo returns true when the field may be left, which must agree with whether a
        // message is expected.
        EXPECT_EQ(f.sairCampo(c.coluna), c.mensagem.isEmpty()) << c.coluna.toStdString();
        EXPECT_EQ(r.lastText(), c.mensagem) << c.coluna.toStdString();
    }
    T_FrmDados f(T_FrmDados::Modo::NovaFilial);
    // Leaving the state registration also rewrites it in the form: 0321418-40 loses its hyphen and
    // becomes 032141840.
    f.setTexto(QStringLiteral("inscricao"), QStringLiteral("0321418-40"));
    f.sairCampo(QStringLiteral("inscricao"));
    EXPECT_EQ(f.texto(QStringLiteral("inscricao")), QStringLiteral("032141840"));
}

// The "?" beside the CNAE tells what the code is; the SPED page names the group of its activity fields.
TEST_F(T_FrmDadosTest, CnaeInformationAndTheSpedGroup)
{
    testkit::Responder r;
    T_FrmDados f(T_FrmDados::Modo::NovaFilial);
    testkit::mostrar(f);
    testkit::clicar(f.btInfoCNAE);
    EXPECT_EQ(r.texts(),
              QStringList{QStringLiteral("CNAE - Classificação Nacional de Atividades Econômicas / CNAE Descreve a "
                                         "atividade principal da sua empresa, junto a Secretaria da Receita Federal. "
                                         "Encontre este código no seu cartão de CNPJ")});
    // Information is recorded with type I, whereas the registration refusals carry type C.
    EXPECT_EQ(r.messages().front().tipo, QLatin1Char('I'));
    bool grupo = false;
    // The group title is looked up by its text among all labels of the form, so the check does not
    // depend on which page holds it.
    for (const QLabel* l : f.findChildren<QLabel*>())
        grupo = grupo || l->text() == QStringLiteral("Produtos e Serviços Sujeitos à Contribuição Sobre a Receita Bruta");
    EXPECT_TRUE(grupo);
}

TEST_F(T_FrmDadosTest, ViewModeHasNoSaveButton)
{
    testkit::db().exec(QStringLiteral("insert into filiais (codigofilial, descricao) values ('00003', 'LOJA 3')"));
    T_FrmDados f(T_FrmDados::Modo::Visualizacao);
    f.preencher(testkit::db().select(QStringLiteral("select * from filiais")));
    // The code shown is that of the loaded row, not the next free number.
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("00003"));
    // The form is not shown in this test, so isVisible() would be false for any button. isHidden()
    // tells whether the button itself was hidden.
    EXPECT_TRUE(f.btCadastrar->isHidden());
    EXPECT_TRUE(f.btAlterar->isHidden());
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Visualizando dados da filial"));
    // The sheet prints the viewed branch.
    const QStringList linhas = f.relatorio().pageLines(1);
    // Guards the indexing of the lines below.
    ASSERT_GE(linhas.size(), 9);
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("DADOS CADASTRAIS DA LOJA")));
    EXPECT_EQ(linhas[4].trimmed(), QString(46, u'-'));
    EXPECT_EQ(linhas[5].trimmed(), QStringLiteral("Dados da empresa"));
    EXPECT_TRUE(f.relatorio().textDump().contains(QStringLiteral("Razao Social :")));
}

} // namespace

namespace {

using T_FrmDadosTeclado = T_FrmDadosTest;

// The first company typed as a new user types it, in the window the login opens: Enter walks the
// fields of the company page in their order (the page scrolls to each), the group is picked with the
// mouse and "Confirmar" registers the head office.
TEST_F(T_FrmDadosTeclado, FirstCompanyThroughEnterAndClicksFromTheLoginsWindow)
{
    testkit::Responder r;
    // Declared before the form that receives its address, so the form is destroyed first.
    ui::Form login; // the window that opens the company form on the first run
    T_FrmDados f(T_FrmDados::Modo::PrimeiraEmpresa, &login);
    testkit::mostrar(f);
    // The text that follows goes to whichever field has the focus, so the test stops here if the
    // form does not open on the company name.
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("empresa"));
    testkit::digitarEnter(QStringLiteral("MERCADO BOM PRECO LTDA"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("fantasia"));
    testkit::digitarEnter(QStringLiteral("MERCADO BOM PRECO"));
    const QStringList ordem = {
        QStringLiteral("cnpj"),      QStringLiteral("inscricao"),     QStringLiteral("inscricaomunicipal"),
        QStringLiteral("cnae"),      QStringLiteral("descricaoCNAE"), QStringLiteral("tipoempresa"),
        QStringLiteral("endereco"),  QStringLiteral("numero"),        QStringLiteral("bairro"),
        QStringLiteral("cidade"),    QStringLiteral("estado"),        QStringLiteral("cep"),
        QStringLiteral("telefone1"), QStringLiteral("telefone2"),     QStringLiteral("telefone3"),
        QStringLiteral("email"),     QStringLiteral("responsavel")};
    // The list starts with the field already focused after the two names, so 17 names need 16
    // presses of Enter. An empty name means the focus was lost and ends the loop early; the
    // comparison then shows where the walk broke off.
    QStringList visitados{testkit::nomeFocado()};
    while (visitados.size() < ordem.size() && !visitados.last().isEmpty()) {
        testkit::tecla(Qt::Key_Return);
        visitados << testkit::nomeFocado();
    }
    EXPECT_EQ(visitados, ordem);
    QWidget* responsavel = f.campo(QStringLiteral("responsavel"));
    // visibleRegion() is clipped by the enclosing scroll area, so it is empty for a field scrolled
    // out of sight even though isVisible() would be true.
    EXPECT_FALSE(responsavel->visibleRegion().isEmpty()); // scrolled into view
    testkit::digitarEnter(QStringLiteral("JOAO DA SILVA"));
    testkit::escolherComMouse(f.cbGrupo, QStringLiteral("1 - SUPERMERCADO"));
    testkit::clicar(f, QStringLiteral("Confirmar"));
    // This also covers the walk itself: passing with Enter over the fields left as they were must
    // not raise a message.
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(testkit::db()
                  .scalar(QStringLiteral("select concat(codigofilial, '|', grupo, '|', empresa, '|', fantasia, '|', "
                                         "responsavel) from filiais"))
                  .toString(),
              QStringLiteral("00001|1 |MERCADO BOM PRECO LTDA|MERCADO BOM PRECO|JOAO DA SILVA"));
}

// The first start of a new database: nobody is logged in and no group exists yet. The button beside
// "Grupo:" opens the group register, whose "Cadastrar" registers the company's group; the list then
// offers it, and the head office is registered under it.
TEST_F(T_FrmDadosTeclado, FirstCompanyRegistersItsGroupThroughTheButtonBesideTheGroup)
{
    // Removes the group inserted by SetUp, so the form opens with nothing to choose from.
    testkit::clearTables({"empresas"});
    glb_operador.clear();
    testkit::Responder r;
    ui::Form login;
    T_FrmDados f(T_FrmDados::Modo::PrimeiraEmpresa, &login);
    testkit::mostrar(f);
    EXPECT_EQ(f.cbGrupo->count(), 0);
    testkit::digitarEnter(QStringLiteral("MERCADO BOA VISTA LTDA"));
    testkit::clicarEm(f.campo(QStringLiteral("responsavel")));
    testkit::digitar(QStringLiteral("JOSE DA SILVA"));
    bool grupoVisto = false;
    // The handler runs inside the click on "..." below, in place of a user at the opened dialog,
    // and its return value serves as the dialog's result. It must therefore be installed before
    // that click.
    r.onDialog([&grupoVisto](QDialog& g) {
        // The class is checked by name through the meta-object, so this test needs no header of
        // the group register.
        EXPECT_STREQ(g.metaObject()->className(), "T_frmGrupoEmp");
        grupoVisto = true;
        testkit::mostrar(g);
        // Typed without clicking a field first, so this relies on the register opening with the
        // focus on the group name.
        testkit::digitar(QStringLiteral("BOA VISTA"));
        testkit::clicar(g, QStringLiteral("Cadastrar"));
        EXPECT_FALSE(g.isVisible()); // the register closes with the group registered
        return g.result();
    });
    testkit::clicar(f, QStringLiteral("..."));
    // If no dialog had opened, the checks inside the handler would never have run and could not
    // fail; the flag proves that they did.
    ASSERT_TRUE(grupoVisto);
    // The id is assigned during registration, so it is read back to build the text of the list
    // item instead of being assumed.
    const QString id =
        testkit::db().scalar(QStringLiteral("select id from empresas where empresa='BOA VISTA'")).toString();
    ASSERT_FALSE(id.isEmpty());
    testkit::escolherComMouse(f.cbGrupo, id + QStringLiteral(" - BOA VISTA"));
    testkit::clicar(f, QStringLiteral("Confirmar"));
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select concat(trim(grupo), '|', empresa) from filiais")).toString(),
              id + QStringLiteral("|MERCADO BOA VISTA LTDA"));
}

// The README's first day, step 1, as written: the name and the trade name by Enter, a click on the
// caption "Responsável:" (the cursor goes into its field, scrolled down the page), the person typed, a
// click on "Grupo:" and the group typed, "Confirmar".
TEST_F(T_FrmDadosTeclado, FirstCompanyByClicksOnTheCaptionsAsTheReadmeSays)
{
    testkit::Responder r;
    ui::Form login;
    T_FrmDados f(T_FrmDados::Modo::PrimeiraEmpresa, &login);
    testkit::mostrar(f);
    // Only visible labels count, since a caption with the same text may exist on a page that is
    // not showing. ADD_FAILURE does not stop the test, so callers must check for null before
    // clicking.
    const auto legenda = [&f](const QString& texto) -> QLabel* {
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->text() == texto && l->isVisible())
                return l;
        ADD_FAILURE() << "no caption " << texto.toStdString();
        return nullptr;
    };
    testkit::digitarEnter(QStringLiteral("MERCADO BOM PRECO LTDA"));
    testkit::digitarEnter(QStringLiteral("MERCADO BOM PRECO"));
    QLabel* rotulo = legenda(QStringLiteral("Responsável:"));
    ASSERT_NE(rotulo, nullptr);
    testkit::clicarEm(rotulo);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("responsavel"));
    testkit::digitar(QStringLiteral("JOAO DA SILVA"));
    QLabel* grupo = legenda(QStringLiteral("Grupo:"));
    ASSERT_NE(grupo, nullptr);
    testkit::clicarEm(grupo);
    // The combo is editable, so the focus may be reported on the combo itself or on its inner line
    // edit; either one takes the typing.
    EXPECT_TRUE(testkit::focado() == f.cbGrupo || testkit::focado() == f.cbGrupo->lineEdit());
    // The code alone is typed, without the group's name, and it is enough for the head office to
    // be saved under group 1.
    testkit::digitar(QStringLiteral("1"));
    testkit::clicar(f, QStringLiteral("Confirmar"));
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    EXPECT_EQ(testkit::db()
                  .scalar(QStringLiteral("select concat(trim(grupo), '|', empresa, '|', responsavel) from filiais"))
                  .toString(),
              QStringLiteral("1|MERCADO BOM PRECO LTDA|JOAO DA SILVA"));
}

TEST_F(T_FrmDadosTeclado, EveryModeFitsA1280x800Screen)
{
    // The window with its title bar: at most 1280 wide and 800 tall, "Confirmar" inside it.
    for (const auto modo : {T_FrmDados::Modo::PrimeiraEmpresa, T_FrmDados::Modo::NovaFilial,
                            T_FrmDados::Modo::Alteracao, T_FrmDados::Modo::Visualizacao}) {
        // Adds the mode's number to a failure message, since the same checks run for all four
        // modes.
        SCOPED_TRACE(int(modo));
        testkit::Responder r;
        T_FrmDados f(modo);
        testkit::mostrar(f);
        EXPECT_LE(f.width(), 1280);
        // The form's own height excludes the title bar, so 760 leaves 40 of the 800 pixels for it.
        EXPECT_LE(f.height(), 760);
        // The layout's minimum is checked as well, because a larger one would keep the window from
        // being made this small.
        EXPECT_LE(f.minimumSizeHint().height(), 760);
        // Maps the button's bottom edge into the form's coordinates, which works however deeply
        // the button is nested.
        EXPECT_LE(f.btCadastrar->mapTo(&f, QPoint(0, f.btCadastrar->height())).y(), f.height());
    }
}

} // namespace
