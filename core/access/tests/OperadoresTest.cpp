/*
 * Checks how operator accounts are registered, changed, renamed, deleted and given rights, and how
 * passwords are changed and branches blocked. A test fills a DadosOperador or prepares rows in
 * senhas, calls the acesso function, and then reads the table back, so both the returned result
 * (ok, mensagem, tipo) and the stored data are compared. The tests share one database and globals
 * such as glb_operador, which the fixtures set up before a test runs. Refusals are checked for
 * their exact text and for leaving the stored data as it was.
 */
#include "AccessFixture.h"

#include "core/access/Access.h"
#include "core/access/Operadores.h"
#include "core/Sessao.h"

using namespace accesstest;

namespace {

class OperadoresTest : public AccessTest {
protected:
    // The base set-up runs first, then the till table is emptied: a caixa row left for JOAO by the
    // open-till test would keep him from being renamed or deleted in a later one. The logged
    // operator is ADMIN, a name in a global with no row of its own in senhas.
    void SetUp() override
    {
        AccessTest::SetUp();
        testkit::clearTables({"caixa"});
        glb_operador = QStringLiteral("ADMIN");
    }
    // A form with valid entries, so a test changes just the field it is about and a refusal can be
    // traced to that field. It holds no password: the functions take that as separate arguments.
    static acesso::DadosOperador dados(const QString& nome)
    {
        acesso::DadosOperador d;
        d.operador = nome;
        d.grupo = QStringLiteral("Todos");
        d.filialacesso = QStringLiteral("Todas");
        d.horaInicio = QTime(8, 0);
        d.horaFim = QTime(18, 0);
        d.cargo = QStringLiteral("Vendedor");
        d.email = QStringLiteral("a@b.com");
        d.nascimento = QDate(1990, 5, 1);
        return d;
    }
    // Reads the row anew from the database at the call, so a DataSet taken before a change keeps
    // the old values. An unknown name gives a set with no records, which is why callers look at
    // recordCount before reading fields.
    static DataSet linha(const QString& nome)
    {
        return testkit::db().select(QStringLiteral("select * from senhas where operador = :o"),
                                    {{QStringLiteral("o"), nome}});
    }
};

TEST_F(OperadoresTest, NovoOperadorComecaSemDireitosOuComOsDoPadraoEscolhido)
{
    // Without a profile a new operator holds no right at all (a forgotten cashier is no administrator);
    // with one he holds exactly the profile's rights, "emitirnfe" and the fingerprint login off.
    testkit::db().exec(QStringLiteral("update senhasdefault set emitirnfe = 'S', ativabiometria = 'S' "
                                      "where codigodefault = '9997'"));
    // Read after the update above, so padrao holds 'S' in both columns. Had the profile held 'N'
    // there, finding 'N' in the new operator would not show that the two rights are held back.
    const DataSet padrao = testkit::db().select(QStringLiteral("select * from senhasdefault where codigodefault = '9997'"));
    ASSERT_EQ(padrao.recordCount(), 1);
    struct Caso {
        const char* nome;
        const char* padrao;
    };
    // The same steps run without a profile and with profile 9997. The names are typed in lower
    // case on purpose, see the upper-case name expected below.
    for (const Caso k : {Caso{"joao", ""}, Caso{"joana", "9997"}}) {
        SCOPED_TRACE(k.nome);
        auto d = dados(QString::fromLatin1(k.nome));
        d.padrao = QString::fromLatin1(k.padrao);
        const auto r = acesso::cadastrarOperador(testkit::db(), sessaoAtual(), d, QStringLiteral("abc"),
                                                 QStringLiteral("abc"));
        ASSERT_TRUE(r.ok);
        // Registration turns the name into capitals: "joao" is answered with a message ending in
        // "JOAO".
        const QString nome = QString::fromLatin1(k.nome).toUpper();
        EXPECT_EQ(r.mensagem, QStringLiteral("Configure os acessos do novo operador: ") + nome);
        const DataSet ds = linha(nome);
        ASSERT_EQ(ds.recordCount(), 1);
        // Counts the rights granted. Without it, a profile holding nothing but 'N' would satisfy
        // the column by column comparison and prove nothing about copying.
        int concedidos = 0;
        for (const QString& col : acesso::colunasDireitos()) {
            QString esperado = QStringLiteral("N");
            // *k.padrao is the first character of the text, zero for "", so the case without a
            // profile expects 'N' in every column. With 9997 a column expects the profile's own
            // value, except the two held back: emitirnfe is 'S' in the profile and must still
            // arrive as 'N'.
            if (*k.padrao && col != QLatin1String("emitirnfe") && col != QLatin1String("ativabiometria"))
                esperado = padrao.field(0, col).asString();
            EXPECT_EQ(ds.field(0, col).asString(), esperado) << col.toStdString();
            // The comparison adds 1 for 'S' and 0 for anything else.
            concedidos += ds.field(0, col).asString() == QLatin1String("S");
        }
        if (*k.padrao) {
            EXPECT_GT(concedidos, 0);
            EXPECT_EQ(ds.field(0, "rotcaixa").asString(), QStringLiteral("S"));
        }
        // These two hold in both cases: neither an empty profile nor 9997 may make the new
        // operator an administrator or let him register others.
        EXPECT_EQ(ds.field(0, "administrador").asString(), QStringLiteral("N"));
        EXPECT_EQ(ds.field(0, "rotcadoper").asString(), QStringLiteral("N"));
        // What the manager typed stays: the profile gives rights, not his group, branch or hours.
        EXPECT_EQ(ds.field(0, "grupo").asString(), QStringLiteral("Todos"));
        EXPECT_EQ(ds.field(0, "filialacesso").asString(), QStringLiteral("Todas"));
        EXPECT_EQ(ds.field(0, "cargo").asString(), QStringLiteral("Vendedor"));
        // dados sets no branch code, so this value does not come from the form.
        EXPECT_EQ(ds.field(0, "CodigoFilial").asString(), QStringLiteral("00001"));
        EXPECT_EQ(ds.field(0, "datanascimento").asDate(), QDate(1990, 5, 1));
        EXPECT_TRUE(acesso::verificarSenha(nome, QStringLiteral("abc")));
    }
    // The two flags go back to 'N', so a later test that uses profile 9997 does not depend on this
    // one having run.
    testkit::db().exec(QStringLiteral("update senhasdefault set emitirnfe = 'N', ativabiometria = 'N' "
                                      "where codigodefault = '9997'"));
    // A profile that is not there refuses the registration and writes nothing.
    auto d = dados(QStringLiteral("PEDRO"));
    // The code 9990 has no row in senhasdefault. The entries are otherwise valid, so the missing
    // profile is the one reason left for a refusal.
    d.padrao = QStringLiteral("9990");
    const auto r = acesso::cadastrarOperador(testkit::db(), sessaoAtual(), d, QStringLiteral("abc"),
                                             QStringLiteral("abc"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Perfil padrão não encontrado !"));
    EXPECT_FALSE(acesso::operadorExiste(testkit::db(), QStringLiteral("PEDRO")));
}

TEST_F(OperadoresTest, CadastroRecusadoNaoGravaNada)
{
    // One operator exists beforehand. He is the duplicate for the third case and the single row
    // that the count below must still find.
    criarOperador(QStringLiteral("JOAO"), QStringLiteral("x"));
    struct Caso {
        QString nome, senha, confirma, grupo, mensagem;
        QChar tipo;
    };
    // A row breaks one rule and keeps the others, so its message can come from no other check. The
    // tipo also differs: 'C' for an entry left empty, 'I' for a name already taken and 'E' for a
    // confirmation that does not match.
    const std::vector<Caso> casos = {
        {QStringLiteral("MARIA"), QString(), QString(), QStringLiteral("Todos"), QStringLiteral("Escolha um senha !"),
         'C'},
        {QStringLiteral("MARIA"), QStringLiteral("a"), QStringLiteral("a"), QString(),
         QStringLiteral("Escolha um grupo !"), 'C'},
        {QStringLiteral("JOAO"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("Todos"),
         QStringLiteral("Já existe operador com este nome !"), 'I'},
        {QStringLiteral("MARIA"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Todos"),
         QStringLiteral("Senha não confirmada !"), 'E'},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        auto d = dados(c.nome);
        d.grupo = c.grupo;
        const auto r = acesso::cadastrarOperador(testkit::db(), sessaoAtual(), d, c.senha, c.confirma);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.tipo, c.tipo);
        // Still 1 after a refusal, which is JOAO. The count runs inside the loop, so a row written
        // by one case is reported under that case's trace.
        EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from senhas")).toInt(), 1);
    }
}

TEST_F(OperadoresTest, AlterarSemSenhaMantemODigestoEComSenhaExigeAAtual)
{
    criarOperador(QStringLiteral("JOAO"), QStringLiteral("velha"));
    // The stored digest is kept as text. Comparing it later shows that the column was not
    // rewritten, which a successful password check alone would not show, since a new digest of the
    // same password also passes.
    const QString antes = linha(QStringLiteral("JOAO")).field(0, "senha").asString();
    auto d = dados(QStringLiteral("JOAO"));
    d.grupo = QStringLiteral("Todos");
    // The second argument says which operator to change and d carries the new data. The last three
    // are the current password, the new one and its confirmation; with all three empty the other
    // fields are saved and the password stays.
    ASSERT_TRUE(acesso::alterarOperador(testkit::db(), QStringLiteral("JOAO"), d, {}, {}, {}).ok);
    DataSet ds = linha(QStringLiteral("JOAO"));
    EXPECT_EQ(ds.field(0, "senha").asString(), antes);
    EXPECT_EQ(ds.field(0, "grupo").asString(), QStringLiteral("To")); // "Todos" after a change
    EXPECT_EQ(ds.field(0, "cargo").asString(), QStringLiteral("Vendedor"));

    // The new password and its confirmation agree, but the current one is missing, so the change
    // is refused as if a wrong password had been given.
    auto r = acesso::alterarOperador(testkit::db(), QStringLiteral("JOAO"), d, {}, QStringLiteral("nova"),
                                     QStringLiteral("nova"));
    EXPECT_EQ(r.mensagem, QStringLiteral("Senha não é deste operador!"));
    // Now the current password is right and the confirmation differs, which reaches the next
    // check.
    r = acesso::alterarOperador(testkit::db(), QStringLiteral("JOAO"), d, QStringLiteral("velha"),
                                QStringLiteral("nova"), QStringLiteral("outra"));
    EXPECT_EQ(r.mensagem, QStringLiteral("Senha não confirmada !"));
    // Neither refused call touched the password: the old one still opens the account. Without this
    // check a function that reports the error after writing would pass.
    EXPECT_TRUE(acesso::verificarSenha(QStringLiteral("JOAO"), QStringLiteral("velha")));
    r = acesso::alterarOperador(testkit::db(), QStringLiteral("JOAO"), d, QStringLiteral("velha"),
                                QStringLiteral("nova"), QStringLiteral("nova"));
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(acesso::verificarSenha(QStringLiteral("JOAO"), QStringLiteral("nova")));
}

TEST_F(OperadoresTest, RenomearLevaOsBloqueiosDeFilialJunto)
{
    criarOperador(QStringLiteral("JOAO"), QStringLiteral("x"));
    // One branch is blocked under the old name, so there is something that the renaming has to
    // carry over.
    acesso::gravarBloqueios(testkit::db(), QStringLiteral("JOAO"), {QStringLiteral("00002")});
    // The renaming is the difference between the name in the second argument, JOAO, and the one in
    // the form, JOSE.
    ASSERT_TRUE(
        acesso::alterarOperador(testkit::db(), QStringLiteral("JOAO"), dados(QStringLiteral("JOSE")), {}, {}, {}).ok);
    // False means blocked. If the blocks stayed under JOAO, JOSE would come out unrestricted and
    // gain branch 00002 through a mere change of name.
    EXPECT_FALSE(acesso::SemRestricaoFilial(testkit::db(), QStringLiteral("00002"), QStringLiteral("JOSE")));
}

TEST_F(OperadoresTest, OperadorComCaixaNaoMudaDeNomeNemEExcluido)
{
    criarOperador(QStringLiteral("JOAO"), QStringLiteral("x"));
    // A row in caixa with his name is what counts as a till in his charge.
    testkit::db().exec(QStringLiteral("insert into caixa (operador) values ('JOAO')"));
    // The call still answers ok: the new name is dropped without an error, so a caller cannot
    // learn from ok that the renaming took place. The row found under JOAO below is what shows it.
    ASSERT_TRUE(
        acesso::alterarOperador(testkit::db(), QStringLiteral("JOAO"), dados(QStringLiteral("JOSE")), {}, {}, {}).ok);
    EXPECT_EQ(linha(QStringLiteral("JOAO")).recordCount(), 1);
    // Deleting, unlike renaming, is refused openly, with a message, and the row stays.
    const auto r = acesso::excluirOperador(testkit::db(), QStringLiteral("JOAO"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Não é possível excluir o operador agora. Ele tem caixa aberto !"));
    EXPECT_EQ(linha(QStringLiteral("JOAO")).recordCount(), 1);
}

TEST_F(OperadoresTest, ExcluirZKERecusado)
{
    criarOperador(QStringLiteral("ZK"), QStringLiteral("x"));
    // PEDRO is the counterpart: his deletion succeeds, so the refusal for ZK depends on the name
    // and not on the state of the tables.
    criarOperador(QStringLiteral("PEDRO"), QStringLiteral("x"));
    EXPECT_EQ(acesso::excluirOperador(testkit::db(), QStringLiteral("ZK")).mensagem,
              QStringLiteral("Não é possível excluir o operador ZK. Ele pertence à administração do sistema !"));
    EXPECT_TRUE(acesso::excluirOperador(testkit::db(), QStringLiteral("PEDRO")).ok);
    // group_concat gives the names left in one value, so a single comparison shows that ZK stayed,
    // PEDRO went and nobody else is there.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select group_concat(operador) from senhas")).toString(),
              QStringLiteral("ZK"));
}

TEST_F(OperadoresTest, PadraoDaNovoCodigoMantemNomeSenhaEEstacaoENaoDaNFe)
{
    // He starts with the administrador right, which the profile lacks, so the test can see a right
    // being taken away as well as given. The returned code is kept to compare with the new one.
    const qint64 antigo =
        criarOperador(QStringLiteral("CAIXA1"), QStringLiteral("segredo"), {QStringLiteral("administrador")});
    // The workstation address is no part of the profile and has to survive its application.
    testkit::db().exec(QStringLiteral("update senhas set ip = '10.0.0.9' where operador = 'CAIXA1'"));
    testkit::db().exec(QStringLiteral("update senhasdefault set emitirnfe = 'S' where codigodefault = '9997'"));
    const auto codigo = acesso::aplicarPadrao(testkit::db(), QStringLiteral("CAIXA1"), QStringLiteral("9997"));
    // Undone before the first ASSERT, which would leave the test on failure and keep emitirnfe at
    // 'S' for the tests that follow.
    testkit::db().exec(QStringLiteral("update senhasdefault set emitirnfe = 'N' where codigodefault = '9997'"));
    ASSERT_TRUE(codigo.has_value());
    // Applying a profile gives the operator another codigo, so a code read beforehand no longer
    // finds him. Callers have to go on with the returned one.
    EXPECT_NE(*codigo, antigo);
    const DataSet ds = linha(QStringLiteral("CAIXA1"));
    // Exactly one row by this name: the old row must not remain beside the one with the new code.
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(0, "codigo").asInteger(), *codigo);
    EXPECT_EQ(ds.field(0, "ip").asString(), QStringLiteral("10.0.0.9"));
    // The profile's own code, 9997, is not carried into the operator's row.
    EXPECT_EQ(ds.field(0, "codigodefault").asString(), QStringLiteral("0"));
    // Held back here as in the registration: 'S' in the profile at the time of the call, 'N' in
    // the operator.
    EXPECT_EQ(ds.field(0, "emitirnfe").asString(), QStringLiteral("N"));
    EXPECT_EQ(ds.field(0, "rotcaixa").asString(), QStringLiteral("S"));
    EXPECT_EQ(ds.field(0, "administrador").asString(), QStringLiteral("N"));
    // The password still passes although the row has a new code.
    EXPECT_TRUE(acesso::verificarSenha(QStringLiteral("CAIXA1"), QStringLiteral("segredo")));
    // The preset rows stay as they were.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from senhasdefault")).toInt(), 4);
}

TEST_F(OperadoresTest, PadraoRecusadoParaZKEVendedorParaADMIN)
{
    // The function returns the refusal's text, so an empty text means that the profile may be
    // applied. For ADMIN it depends on the profile: Vendedor is refused and Caixa is accepted.
    EXPECT_FALSE(acesso::recusaPadrao(QStringLiteral("Gerente"), QStringLiteral("ZK")).isEmpty());
    EXPECT_EQ(acesso::recusaPadrao(QStringLiteral("Vendedor"), QStringLiteral("ADMIN")),
              QStringLiteral("Não é possível alterar o operador ADMIN. Ele pertence à administração do sistema !"));
    EXPECT_TRUE(acesso::recusaPadrao(QStringLiteral("Caixa"), QStringLiteral("ADMIN")).isEmpty());
}

TEST_F(OperadoresTest, GravarDireitosSoAceitaColunasDaLista)
{
    criarOperador(QStringLiteral("JOAO"), QStringLiteral("x"));
    // The column is written in capitals here and read in small letters below, so the case of a
    // right's name makes no difference.
    acesso::gravarDireitos(testkit::db(), QStringLiteral("JOAO"),
                           {{QStringLiteral("VENDESCONTO"), true}, {QStringLiteral("relcaixa"), false}});
    EXPECT_TRUE(acesso::temDireito(QStringLiteral("JOAO"), QStringLiteral("vendesconto")));
    // senha is a real column of the same table but not a right. Without the check against the
    // list, a caller could overwrite the password column through this function, so the name is
    // answered with an exception.
    EXPECT_THROW(acesso::gravarDireitos(testkit::db(), QStringLiteral("JOAO"), {{QStringLiteral("senha"), true}}),
                 std::invalid_argument);
}

TEST_F(OperadoresTest, AdministradorInicialSoComSenhaEBancoVazio)
{
    // With no sellers left, the first one created gets the code 001 expected below.
    testkit::clearTables({"vendedores"});
    // An empty password is refused even though the table is empty, and the count shows that no
    // half-made administrator stays behind.
    EXPECT_FALSE(acesso::criarAdministradorInicial(testkit::db(), glb_filial, QString()));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from senhas")).toInt(), 0);
    EXPECT_TRUE(acesso::criarAdministradorInicial(testkit::db(), glb_filial, QStringLiteral("primeira")));
    EXPECT_TRUE(acesso::verificarSenha(QStringLiteral("ADMIN"), QStringLiteral("primeira")));
    EXPECT_TRUE(acesso::temDireito(QStringLiteral("ADMIN"), QStringLiteral("rotcadoper")));
    // No reader and no enrolled finger: the administrator enters by password.
    EXPECT_EQ(
        testkit::db().scalar(QStringLiteral("select ativabiometria from senhas where operador = 'ADMIN'")).toString(),
        QStringLiteral("N"));
    // ... and sells: the first seller is the administrator.
    EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select v.codigo, v.nome from vendedores v join senhas s "
                                                             "on s.codigovendedor = v.codigo where s.operador = 'ADMIN' "
                                                             "and v.codigofilial = :f"),
                              {{QStringLiteral("f"), glb_filial}}),
              QStringList{QStringLiteral("001 ADMIN")});
    // The same call that worked above now fails because an operator exists. The first password
    // must go on working, or this function could be used to reset the administrator's.
    EXPECT_FALSE(acesso::criarAdministradorInicial(testkit::db(), glb_filial, QStringLiteral("outra")));
    EXPECT_TRUE(acesso::verificarSenha(QStringLiteral("ADMIN"), QStringLiteral("primeira")));
}

// Derives from AccessTest directly, so the logged operator set by OperadoresTest does not apply
// and the test sets its own.
class NovaSenhaLogicaTest : public AccessTest {};

TEST_F(NovaSenhaLogicaTest, TrocaGravaDataAuditoriaEDesmarcaATroca)
{
    criarOperador(QStringLiteral("JOAO"), QStringLiteral("velha"));
    // The flag has to be 'S' beforehand, or finding 'N' after the change would show nothing.
    testkit::db().exec(QStringLiteral("update senhas set trocarsenha = 'S' where operador = 'JOAO'"));
    // The logged operator is not the owner of the password. With two names, the message and the
    // audit row show which of them goes where.
    glb_operador = QStringLiteral("GERENTE");
    struct Caso {
        QString atual, nova, confirma, mensagem;
    };
    // The rows follow the order of the checks: a row passes what the rows above it fail. The
    // fourth, for instance, has the right current password and a new one that is not empty, and
    // fails because both are "velha".
    const std::vector<Caso> recusas = {
        {QString(), QStringLiteral("n"), QStringLiteral("n"), QStringLiteral("Digite a sua senha atual !")},
        {QStringLiteral("errada"), QStringLiteral("n"), QStringLiteral("n"), QStringLiteral("Senha atual incorreta !")},
        {QStringLiteral("velha"), QString(), QString(), QStringLiteral("Digite a nova senha")},
        {QStringLiteral("velha"), QStringLiteral("velha"), QStringLiteral("velha"),
         QStringLiteral("Nova senha não pode ser igual a antiga !")},
        {QStringLiteral("velha"), QStringLiteral("nova1"), QStringLiteral("nova2"),
         QStringLiteral("A senha de confirmação não confere com a nova senha !\r\rTente novamente.")},
    };
    for (const auto& c : recusas) {
        const auto r =
            acesso::trocarSenha(testkit::db(), sessaoAtual(), {QStringLiteral("JOAO"), c.atual, c.nova, c.confirma});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
    // Refused attempts leave no trace in the audit table, so the single row found later belongs to
    // the successful change.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from auditoria")).toInt(), 0);

    const auto r = acesso::trocarSenha(
        testkit::db(), sessaoAtual(),
        {QStringLiteral("JOAO"), QStringLiteral("velha"), QStringLiteral("nova123"), QStringLiteral("nova123")});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("A sua senha de 'JOAO' foi alterada com sucesso GERENTE !"));
    // The server does the comparisons and returns 1 or 0. Its own current_date is used, so the
    // clock of the machine running the test does not matter, and the digests are compared without
    // being read out.
    const DataSet ds = testkit::db().select(QStringLiteral(
        "select trocarsenha, dataultimasenha = current_date as hoje, senha = ultimasenha as iguais from senhas where operador = 'JOAO'"));
    EXPECT_EQ(ds.field(0, "trocarsenha").asString(), QStringLiteral("N"));
    EXPECT_EQ(ds.field(0, "hoje").asInteger(), 1);
    EXPECT_EQ(ds.field(0, "iguais").asInteger(), 1);
    EXPECT_TRUE(acesso::verificarSenha(QStringLiteral("JOAO"), QStringLiteral("nova123")));
    const DataSet a = testkit::db().select(QStringLiteral("select * from auditoria"));
    // One row after five refusals and one success. It names the owner in acao and the logged
    // operator in usuario.
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_EQ(a.field(0, "tabela").asString(), QStringLiteral("Acesso"));
    EXPECT_EQ(a.field(0, "acao").asString(), QStringLiteral("Alteração da senha de JOAO"));
    EXPECT_EQ(a.field(0, "usuario").asString(), QStringLiteral("GERENTE"));
}

TEST_F(NovaSenhaLogicaTest, NivelDaSenha)
{
    // The first number is the level for the meter and not simply the length: three characters give
    // 2, while five give 5 and eight give 8.
    EXPECT_EQ(acesso::nivelSenha(QStringLiteral("abc")), std::make_pair(2, QStringLiteral("Baixo")));
    EXPECT_EQ(acesso::nivelSenha(QStringLiteral("abcde")), std::make_pair(5, QStringLiteral("Médio")));
    EXPECT_EQ(acesso::nivelSenha(QStringLiteral("abcdefgh")), std::make_pair(8, QStringLiteral("Bom")));
}

class BloqueioLogicaTest : public AccessTest {};

// SemRestricaoFilial answers true when the operator may use the branch. For "Todas" that requires
// having no block at all: JOAO, blocked in 00002 and 00003, may still use 00001 but not "Todas",
// and MARIA is not affected.
TEST_F(BloqueioLogicaTest, BloqueiosPorFilialETodas)
{
    Connection& c = testkit::db();
    EXPECT_TRUE(acesso::SemRestricaoFilial(c, QStringLiteral("Todas"), QStringLiteral("JOAO")));
    acesso::gravarBloqueios(c, QStringLiteral("JOAO"), {QStringLiteral("00002"), QStringLiteral("00003")});
    EXPECT_FALSE(acesso::SemRestricaoFilial(c, QStringLiteral("00002"), QStringLiteral("JOAO")));
    EXPECT_TRUE(acesso::SemRestricaoFilial(c, QStringLiteral("00001"), QStringLiteral("JOAO")));
    EXPECT_FALSE(acesso::SemRestricaoFilial(c, QStringLiteral("Todas"), QStringLiteral("JOAO")));
    EXPECT_TRUE(acesso::SemRestricaoFilial(c, QStringLiteral("Todas"), QStringLiteral("MARIA")));
    EXPECT_EQ(acesso::filiaisBloqueadas(c, QStringLiteral("JOAO")),
              QStringList({QStringLiteral("00002"), QStringLiteral("00003")}));
    // The list replaces what was stored instead of adding to it, so an empty list lifts both
    // blocks.
    acesso::gravarBloqueios(c, QStringLiteral("JOAO"), {});
    EXPECT_TRUE(acesso::SemRestricaoFilial(c, QStringLiteral("Todas"), QStringLiteral("JOAO")));
}

} // namespace
