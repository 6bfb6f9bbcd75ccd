// The employee register without windows: the refusals of an insertion and of an alteration in their
// order; superior chains that would loop back, at every depth; a superior above key 999; the tree;
// one administrator when two workstations register one at once; the search as a prefix; deletion by
// key; the salary from the minimum wage; and the listing printed over two pages.
#include "platform/testkit/Concorrencia.h"
#include "sales_reports/screens/ListagensFuncionarios.h"
#include "sales_reports/tests/FuncionariosTestBase.h"

namespace {

using funcionarios::Campo;
using funcionarios::Funcionario;
using funcionariostest::FuncionariosTest;

// Turns the result of gravar into text: the refusal's message, or "gravado" when there is none.
// The record is taken by value, so the caller's copy stays as it was. The save is real: an answer
// of "gravado" means the row has been written.
QString recusa(Funcionario f)
{
    const std::optional<funcionarios::Recusa> r = funcionarios::gravar(testkit::db(), f);
    return r ? r->mensagem : QStringLiteral("gravado");
}

TEST_F(FuncionariosTest, InsertionRefusalsComeInTheirOrder)
{
    // An administrator must already exist, or level 1 in the new record would raise no refusal and
    // the sixth step would fail.
    funcionario(QStringLiteral("CHEFE"), "1");
    Funcionario f;
    f.codigofilial = QStringLiteral("00001");
    f.nivelhierarquia = QStringLiteral("1");
    // Each step mends the field the previous refusal named.
    const std::vector<std::pair<QString, std::function<void()>>> passos = {
        {QStringLiteral("Digite o nome do funcionário"), [&] { f.nome = QStringLiteral("LIA"); }},
        {QStringLiteral("Selecione o sexo do funcionário"), [&] { f.sexo = QStringLiteral("F"); }},
        {QStringLiteral("Digite a data de nascimento do funcionário"), [&] { f.datanascimento = QDate(1990, 1, 2); }},
        {QStringLiteral("Digite a função exercida pelo funcionário"), [&] { f.funcao = QStringLiteral("CAIXA"); }},
        {QStringLiteral("Digite a data de admissão do funcionário"), [&] { f.dataadmissao = QDate(2020, 3, 4); }},
        {QStringLiteral("Já existe um funcionário cadastrado como administrador\n\rCHEFE"),
         [&] { f.nivelhierarquia = QStringLiteral("0"); }},
        {QStringLiteral("Para colaboradores é necessário informar a subordinação"),
         [&] { f.idhierarquia = testkit::db().scalar(QStringLiteral("select inc from funcionarios")).toLongLong(); }},
    };
    // A name made of spaces has to be refused like an empty one.
    f.nome = QStringLiteral("   ");
    // Each turn expects one refusal and then mends its cause in f, which the lambdas hold by
    // reference. The fields still wrong stay wrong, so a check made out of order returns another
    // message and fails here. The step that lowers the level to 0 is also what brings up the last
    // refusal, about the superior. Its query can take the single key in the table, as no refused
    // save has added a row.
    for (const auto& [mensagem, mendar] : passos) {
        EXPECT_EQ(recusa(f), mensagem);
        mendar();
    }
    EXPECT_EQ(recusa(f), QStringLiteral("gravado"));
    // Shows how dates the test leaves unset are stored: dataultferias as 1899-12-30, demissao with
    // nothing after the last separator.
    EXPECT_EQ(linhas(QStringLiteral("select nome, nivelhierarquia, datanascimento, dataultferias, demissao from"
                                    " funcionarios where nome = 'LIA'")),
              QStringList{QStringLiteral("LIA|0|1990-01-02|1899-12-30|")});
}

TEST_F(FuncionariosTest, AlterationRefusalsComeInTheirOrder)
{
    const qint64 chefe = funcionario(QStringLiteral("CHEFE"), "1");
    const qint64 lia = funcionario(QStringLiteral("LIA"), "0", chefe);
    // The record is read back from its row, so it carries the key that makes gravar alter LIA
    // instead of inserting her again; the final query still finds two employees.
    Funcionario f = funcionarios::deLinha(testkit::db().select(QStringLiteral("select * from funcionarios where inc = :i"),
                                                               {{QStringLiteral("i"), lia}}),
                                          0);
    // All the faults are put in together, so that the order of the messages comes from the checks
    // and not from the test.
    f.nome.clear();
    f.sexo.clear();
    f.funcao.clear();
    f.nivelhierarquia = QStringLiteral("1");
    f.idhierarquia = 0;
    const std::vector<std::pair<QString, std::function<void()>>> passos = {
        {QStringLiteral("Digite o nome do funcionário"), [&] { f.nome = QStringLiteral("LIA SOUZA"); }},
        {QStringLiteral("Selecione o sexo do funcionário !"), [&] { f.sexo = QStringLiteral("F"); }},
        {QStringLiteral("Digite a função exercida pelo funcionário"), [&] { f.funcao = QStringLiteral("CAIXA"); }},
        {QStringLiteral("Já existe um funcionário cadastrado como administrador\n\rCHEFE"),
         [&] { f.nivelhierarquia = QStringLiteral("0"); }},
        {QStringLiteral("Para colaboradores é necessário informar a subordinação"), [&] { f.idhierarquia = chefe; }},
    };
    // Same scheme as for the insertion, with five steps. The texts are compared whole, and the one
    // about sex ends in " !" here, unlike its counterpart for an insertion.
    for (const auto& [mensagem, mendar] : passos) {
        EXPECT_EQ(recusa(f), mensagem);
        mendar();
    }
    // Birth and admission dates are not asked for in an alteration; the administrator keeps level 1.
    EXPECT_EQ(recusa(f), QStringLiteral("gravado"));
    // Saving the administrator's own row must not be refused because an administrator exists: the
    // one found is the same employee. Nor is a superior asked of level 1, whose idhierarquia is 0
    // here.
    Funcionario c = funcionarios::deLinha(testkit::db().select(QStringLiteral("select * from funcionarios where inc = :i"),
                                                               {{QStringLiteral("i"), chefe}}),
                                          0);
    c.sexo = QStringLiteral("M");
    EXPECT_EQ(recusa(c), QStringLiteral("gravado"));
    // The key is placed in the SQL text and the column is selected as a comparison, so the
    // expected rows read 0 or 1 whatever key CHEFE received.
    EXPECT_EQ(linhas(QStringLiteral("select nome, idhierarquia = :c from funcionarios order by inc")
                         .replace(QStringLiteral(":c"), QString::number(chefe))),
              (QStringList{QStringLiteral("CHEFE|0"), QStringLiteral("LIA SOUZA|1")}));
}

TEST_F(FuncionariosTest, ASuperiorChainNeverLoopsBack)
{
    // Builds one line of command, A over B over C over D over E, so that each depth below B can be
    // tried as its superior.
    const qint64 a = funcionario(QStringLiteral("A"), "1");
    const qint64 b = funcionario(QStringLiteral("B"), "0", a);
    const qint64 c = funcionario(QStringLiteral("C"), "0", b);
    const qint64 d = funcionario(QStringLiteral("D"), "0", c);
    const qint64 e = funcionario(QStringLiteral("E"), "0", d);
    Funcionario f = funcionarios::deLinha(testkit::db().select(QStringLiteral("select * from funcionarios where inc = :i"),
                                                               {{QStringLiteral("i"), b}}),
                                          0);
    // Sex is filled in so that its own refusal cannot come up in place of the one about the chain.
    f.sexo = QStringLiteral("M");
    // B under itself, and under its subordinates at depth 1, 2 and 3.
    for (const qint64 superior : {b, c, d, e}) {
        // The same record serves the four attempts, as a refused one writes nothing; just the
        // superior changes.
        f.idhierarquia = superior;
        const std::optional<funcionarios::Recusa> r = funcionarios::gravar(testkit::db(), f);
        // Must stop the test when there is no refusal, since the next lines read through r.
        ASSERT_TRUE(r) << superior;
        EXPECT_EQ(r->mensagem, QStringLiteral("Um funcionário não pode ser subordinado a ele mesmo nem a um dos seus "
                                              "subordinados. Escolha outro superior."));
        // The refusal also names the field at fault, apart from the message.
        EXPECT_EQ(r->campo, Campo::Superior);
    }
    // After four refusals B is still under A in the table.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select idhierarquia from funcionarios where inc = :b"),
                                   {{QStringLiteral("b"), b}})
                  .toLongLong(),
              a);
    // The administrator placed under a collaborator would close the loop as well.
    Funcionario adm = funcionarios::deLinha(testkit::db().select(QStringLiteral("select * from funcionarios where inc = :i"),
                                                                 {{QStringLiteral("i"), a}}),
                                            0);
    adm.sexo = QStringLiteral("M");
    // Going up from E passes D, C and B and arrives at A, the employee being saved, so the loop is
    // found four steps above the chosen superior.
    adm.idhierarquia = e;
    // Mind the sense of these checks: gravar returns a refusal, so true means refused, and the
    // false expected below means saved.
    EXPECT_TRUE(funcionarios::gravar(testkit::db(), adm));
    // Moving E up under A is fine.
    Funcionario ultimo = funcionarios::deLinha(testkit::db().select(QStringLiteral("select * from funcionarios where inc = :i"),
                                                                    {{QStringLiteral("i"), e}}),
                                               0);
    ultimo.sexo = QStringLiteral("F");
    // A has no superior, so the chain above E's new place ends at once and does not contain E.
    ultimo.idhierarquia = a;
    EXPECT_FALSE(funcionarios::gravar(testkit::db(), ultimo));
}

TEST_F(FuncionariosTest, ASuperiorAboveKey999IsSavedWhole)
{
    // The last argument sets the key, which lets the test use one of four digits.
    const qint64 grande = funcionario(QStringLiteral("ZECA"), "1", 0, "00001", "GERENTE", 1234);
    funcionario(QStringLiteral("ALFA"), "0", grande, "00001", "VENDEDOR", 5);
    const auto itens = funcionarios::superiores(testkit::db());
    ASSERT_EQ(itens.size(), 3u);
    // The first item, with key 0, stands for having no superior. Labels pad the key to at least
    // three digits (5 becomes 005) and leave longer keys whole.
    EXPECT_EQ(itens[0], std::make_pair(qint64(0), QStringLiteral("000-NÃO SUBORDINADO")));
    EXPECT_EQ(itens[1], std::make_pair(qint64(5), QStringLiteral("005-ALFA")));
    EXPECT_EQ(itens[2], std::make_pair(qint64(1234), QStringLiteral("1234-ZECA")));
    // The key comes from the pair and not from the label: the first three characters of
    // "1234-ZECA" would have given 123.
    Funcionario f = novo(QStringLiteral("NOVA"), itens[2].first);
    EXPECT_FALSE(funcionarios::gravar(testkit::db(), f));
    EXPECT_EQ(linhas(QStringLiteral("select idhierarquia from funcionarios where nome = 'NOVA'")),
              QStringList{QStringLiteral("1234")});
}

// Draws the tree as lines of text, each employee before its subordinates and indented two spaces
// per level, so that one list comparison checks both order and depth. The recursion follows filhos
// and ends at nodes without any.
QStringList desenhar(const std::vector<funcionarios::No>& nos, int nivel = 0)
{
    QStringList l;
    for (const funcionarios::No& n : nos)
        l << QString(nivel * 2, u' ') + n.nome << desenhar(n.filhos, nivel + 1);
    return l;
}

TEST_F(FuncionariosTest, TheTreeHangsEachEmployeeOnceUnderItsSuperior)
{
    // The top employee is in branch 00002 while the others keep the fixture's default: the tree
    // does not stop at a branch.
    const qint64 chefe = funcionario(QStringLiteral("CHEFE"), "1", 0, "00002");
    const qint64 bia = funcionario(QStringLiteral("BIA"), "0", chefe);
    // ABEL is inserted after BIA and expected before her, which shows that siblings come by name
    // and not by key.
    funcionario(QStringLiteral("ABEL"), "0", chefe);
    const qint64 caio = funcionario(QStringLiteral("CAIO"), "0", bia);
    funcionario(QStringLiteral("DORA"), "0", caio);
    // Older rows that loop on each other hang under nobody, and are never drawn twice.
    const qint64 x = funcionario(QStringLiteral("XICO"));
    const qint64 y = funcionario(QStringLiteral("YARA"), "0", x);
    // Written straight to the table, because gravar refuses a superior that closes a loop.
    testkit::db().exec(QStringLiteral("update funcionarios set idhierarquia = :y where inc = :x"),
                       {{QStringLiteral("y"), y}, {QStringLiteral("x"), x}});
    const funcionarios::Arvore a = funcionarios::arvore(testkit::db());
    // XICO and YARA are absent: each has the other as superior, so no path from CHEFE reaches
    // them.
    EXPECT_EQ(desenhar(a.raizes), (QStringList{QStringLiteral("CHEFE"), QStringLiteral("  ABEL"), QStringLiteral("  BIA"),
                                                QStringLiteral("    CAIO"), QStringLiteral("      DORA")}));
    // The tree also hands back the text of its queries: four for the five employees drawn, the
    // second being the one that looks for BIA's subordinates.
    EXPECT_EQ(a.consultas.size(), 4);
    EXPECT_EQ(a.consultas.at(1), QStringLiteral("SELECT inc, nome, nivelhierarquia, idhierarquia FROM funcionarios WHERE "
                                                 "idhierarquia='%1' ORDER BY nivelhierarquia DESC, idhierarquia asc, nome ASC")
                                     .arg(bia));
    // Without an administrator, the collaborators under nobody are the top.
    testkit::db().exec(QStringLiteral("update funcionarios set nivelhierarquia = '0' where inc = :c"),
                       {{QStringLiteral("c"), chefe}});
    // CHEFE now has level 0 and no superior, which is enough to be at the top; the looping pair
    // still has a superior each.
    EXPECT_EQ(desenhar(funcionarios::arvore(testkit::db()).raizes).first(), QStringLiteral("CHEFE"));
}

TEST_F(FuncionariosTest, TwoWorkstationsRegisteringAnAdministratorAtOnceEndWithOne)
{
    // Sized before the runs start, so that each one writes to its own element and the vector does
    // not grow while both are using it.
    std::vector<QString> respostas(2);
    const auto d = testkit::aoMesmoTempo(2, [&](int i, Connection& c) {
        // Superior 0 and level 1: two valid administrators that differ in name, which lets the
        // checks below tell who won.
        Funcionario f = novo(i == 0 ? QStringLiteral("PRIMEIRO") : QStringLiteral("SEGUNDO"), 0, "1");
        const std::optional<funcionarios::Recusa> r = funcionarios::gravar(c, f);
        respostas[size_t(i)] = r ? r->mensagem : QStringLiteral("gravado");
    });
    // Both runs must end normally: the loser gets its refusal as a returned value and not as an
    // exception, even when the two saves collide.
    ASSERT_TRUE(d[0].ok && d[1].ok) << testkit::descrever(d).toStdString();
    // Joins the names of all administrators; two of them would read as "PRIMEIRO,SEGUNDO" or the
    // reverse and match neither name.
    const QString admin =
        testkit::db().scalar(QStringLiteral("select group_concat(nome) from funcionarios where nivelhierarquia = '1'")).toString();
    ASSERT_TRUE(admin == QLatin1String("PRIMEIRO") || admin == QLatin1String("SEGUNDO")) << admin.toStdString();
    // The loser's message has to name the actual winner. Either run may be first, so both lists
    // are sorted before they are compared.
    QStringList esperado{QStringLiteral("gravado"), QStringLiteral("Já existe um funcionário cadastrado como administrador\n\r") + admin};
    QStringList obtido{respostas[0], respostas[1]};
    obtido.sort();
    esperado.sort();
    EXPECT_EQ(obtido, esperado);
    // The database itself refuses a second one, whatever writes it.
    EXPECT_THROW(funcionario(QStringLiteral("TERCEIRO"), "1"), DbError);
}

TEST_F(FuncionariosTest, SearchIsAPrefixAndDeletionRemovesTheRowOfItsKey)
{
    // Names that hold the LIKE wildcards _ and %, next to ANAB, which a wildcard reading of "ANA_"
    // would also match. ANA SUL is in another branch and must stay out of each result.
    funcionario(QStringLiteral("ANA_1"));
    funcionario(QStringLiteral("ANA%X"));
    const qint64 anab = funcionario(QStringLiteral("ANAB"));
    funcionario(QStringLiteral("BETO"));
    funcionario(QStringLiteral("ANA SUL"), "0", 0, "00002");
    // Gives the names found in branch 00001 in the order the list returns them.
    const auto nomes = [](const QString& busca) {
        const DataSet d = funcionarios::lista(testkit::db(), QStringLiteral("00001"), busca);
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("nome")).asString();
        return l;
    };
    EXPECT_EQ(nomes(QStringLiteral("ANA_")), QStringList{QStringLiteral("ANA_1")});
    EXPECT_EQ(nomes(QStringLiteral("ANA%")), QStringList{QStringLiteral("ANA%X")});
    // No name begins with a percent sign; taken as a wildcard it would have returned the whole
    // branch.
    EXPECT_EQ(nomes(QStringLiteral("%")), QStringList());
    // Upper and lower case are treated alike, and the underscore sorts after the letter B, which
    // puts ANA_1 last.
    EXPECT_EQ(nomes(QStringLiteral("ana")), (QStringList{QStringLiteral("ANA%X"), QStringLiteral("ANAB"), QStringLiteral("ANA_1")}));
    // Four of the five employees inserted: ANA SUL belongs to 00002.
    EXPECT_EQ(funcionarios::contar(testkit::db(), QStringLiteral("00001")), 4);
    EXPECT_EQ(funcionarios::textoContador(4), QStringLiteral("4 funcionários cadastrados "));

    // Deletion needs both key and branch to match. With the wrong branch it returns false and the
    // row stays, as the next call shows by removing it; a third call finds nothing left and
    // returns false.
    EXPECT_FALSE(funcionarios::excluir(testkit::db(), anab, QStringLiteral("00002")));
    EXPECT_TRUE(funcionarios::excluir(testkit::db(), anab, QStringLiteral("00001")));
    EXPECT_FALSE(funcionarios::excluir(testkit::db(), anab, QStringLiteral("00001")));
    // An empty search gives the whole branch, now without ANAB.
    EXPECT_EQ(nomes(QString()), (QStringList{QStringLiteral("ANA%X"), QStringLiteral("ANA_1"), QStringLiteral("BETO")}));
}

TEST_F(FuncionariosTest, SalaryIsTheNumberOfMinimumWagesToTheCent)
{
    // Quantity and wage are given as text and read by Currency, so no binary fraction enters the
    // test. For example 0.33 x 1212.00 = 399.96, and a quantity of 0 gives 0.00 and not an error.
    const struct {
        const char *qtd, *minimo, *salario;
    } casos[] = {{"2.50", "1000.00", "2500.00"}, {"0.33", "1212.00", "399.96"}, {"1.00", "1412.35", "1412.35"},
                 {"0", "1000", "0.00"}};
    for (const auto& c : casos)
        EXPECT_EQ(funcionarios::salarioDe(Currency::fromString(QString::fromLatin1(c.qtd)),
                                          Currency::fromString(QString::fromLatin1(c.minimo)))
                      .toString(2),
                  QString::fromLatin1(c.salario))
            << c.qtd;
}

TEST_F(FuncionariosTest, AListOf55EmployeesPrints54OnThFirstPage)
{
    // The two-digit padding keeps the order by name equal to the order of creation; without it
    // FUNC 10 would come before FUNC 2 and the line checks would fail.
    for (int i = 1; i <= 55; ++i)
        funcionario(QStringLiteral("FUNC %1").arg(i, 2, 10, QLatin1Char('0')), "0", 0, "00001", "AJUDANTE");
    funcionarios::CabecalhoFuncionarios h;
    h.fantasia = QStringLiteral("CASA DAS VENDAS");
    h.operador = QStringLiteral("ANA");
    h.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30));
    h.rodapeTitulo = QStringLiteral("TOLV.net");
    h.rodapeVersao = QStringLiteral("1.0");
    // The list is asked for without a search text, so it brings the 55 employees of the branch.
    const report::TextReport r = funcionarios::listagemFuncionarios(
        h, QStringLiteral("00001 Matriz"), funcionarios::lista(testkit::db(), QStringLiteral("00001")));
    // Page 2 is read further down, so the test stops here if the listing did not reach it.
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1);
    EXPECT_EQ(p1.at(1).trimmed(), QStringLiteral("LISTAGEM DE FUNCIONÁRIOS DA FILIAL 00001 Matriz"));
    EXPECT_TRUE(p1.at(2).startsWith(QStringLiteral("Op.:ANA"))) << p1.at(2).toStdString();
    // Date and time come from h.agora and not from the clock of the machine, which keeps this text
    // constant.
    EXPECT_TRUE(p1.at(2).endsWith(QStringLiteral("Data: 14/12/2026 Hora:   10:20:30"))) << p1.at(2).toStdString();
    EXPECT_EQ(p1.at(3), QString(80, u'='));
    EXPECT_TRUE(p1.at(6).contains(QStringLiteral("FUNC 01"))) << p1.at(6).toStdString();
    EXPECT_TRUE(p1.at(59).contains(QStringLiteral("FUNC 54"))) << p1.at(59).toStdString();
    EXPECT_TRUE(p1.at(59).contains(QStringLiteral("AJUDANTE")));
    EXPECT_TRUE(p1.at(63).endsWith(QStringLiteral("Página: 001")));
    const QStringList p2 = r.pageLines(2);
    // The employee left over takes the first body line of page 2, and the blank line after it
    // shows that nobody is repeated there.
    EXPECT_TRUE(p2.at(6).contains(QStringLiteral("FUNC 55"))) << p2.at(6).toStdString();
    EXPECT_TRUE(p2.at(7).trimmed().isEmpty());
    EXPECT_TRUE(p2.at(63).endsWith(QStringLiteral("Página: 002")));
}

} // namespace
