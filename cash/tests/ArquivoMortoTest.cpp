// The archiving of earlier years: the administrator's release and the question, the audit row, the
// move of the earlier years' lines with their keys, a failure in the middle that leaves both tables as
// they were, a second run that moves nothing, and the refusals that write nothing.

#include "cash/ArquivoMorto.h"
#include "cash/screens/T_frmArquivoMorto.h"
#include "cash/tests/CashFixture.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QLineEdit>

namespace arquivomortotest {

// Runs a query that yields a single number, such as a count(*), and returns its first value as an
// integer.
qint64 contar(const QString& sql)
{
    return testkit::db().scalar(sql).toLongLong();
}

// The keys and dates of a table's lines, in key order: what a move must keep.
QStringList linhas(const QString& tabela)
{
    QStringList r;
    // Joins the compared columns into one text per line, so a whole table can be checked with a
    // single list comparison. concat_ws skips NULL values, so a NULL column shortens the text
    // instead of turning the whole line into NULL.
    const DataSet ds = testkit::db().select(
        QStringLiteral("select concat_ws(' ', id, data, CodigoFilial, operador, valor) from %1 order by id")
            .arg(tabela));
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.value(i, 0).toString();
    return r;
}

// Inserts a line with an explicit id rather than a generated one, so that a test can tell whether
// the move kept the key. The payment type and description are fixed because the comparisons do not
// look at them.
void linha(const QString& tabela, int id, const QDate& data, const char* filial, const char* operador,
           const char* valor)
{
    testkit::db().exec(QStringLiteral("insert into %1 (id, data, CodigoFilial, operador, valor, tipopagamento,"
                                      " dpfinanceiro) values (:id, :d, :f, :o, :v, 'DH', 'Venda')")
                           .arg(tabela),
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("d"), data},
                        {QStringLiteral("f"), QString::fromLatin1(filial)},
                        {QStringLiteral("o"), QString::fromLatin1(operador)},
                        {QStringLiteral("v"), QString::fromLatin1(valor)}});
}

// The question comes after the supervisor's release, and the success text also appears when there
// was nothing to move.
const QString confirma = QStringLiteral("Confirma transferência para arquivo morto ?");
const QString sucesso = QStringLiteral("Dados transferidos com sucesso !");

// Seeds both tables with lines on either side of the year boundary and keeps their contents as
// text, so each test can compare the state afterwards with what was there before.
class ArquivoMortoTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        testkit::clearTables({"caixaarquivo_arq", "restricoes"});
        acesso::setSenhaRapidaParaTestes(true);
        Connection& c = testkit::db();
        // ADM is the supervisor whose password answers the release dialog. ANA has no
        // administrator mark and is the session's operator, which is why the audit row carries her
        // name and not ADM's.
        c.exec(QStringLiteral("insert into senhas (operador, senha, administrador) values ('ADM', '', 'S')"));
        acesso::gravarSenha(c, QStringLiteral("ADM"), QStringLiteral("adm1"));
        c.exec(QStringLiteral("insert into senhas (operador, senha) values ('ANA', '')"));

        const int ano = QDate::currentDate().year();
        linha(QStringLiteral("caixaarquivo"), 11, QDate(ano - 2, 3, 10), "00001", "ANA", "10.00");
        linha(QStringLiteral("caixaarquivo"), 12, QDate(ano - 1, 12, 31), "00002", "BIA", "20.00");
        linha(QStringLiteral("caixaarquivo"), 13, QDate(ano - 1, 6, 1), "00001", "BIA", "-5.00");
        linha(QStringLiteral("caixaarquivo"), 14, QDate(ano, 1, 1), "00001", "ANA", "40.00");
        // A line archived earlier. Its id 3 is lower than those that move, so it comes first in
        // key order and must survive the move.
        linha(QStringLiteral("caixaarquivo_arq"), 3, QDate(ano - 3, 5, 5), "00002", "ANA", "1.00");
        antes = linhas(QStringLiteral("caixaarquivo"));
        antesArq = linhas(QStringLiteral("caixaarquivo_arq"));
    }
    void TearDown() override { testkit::db().exec(QStringLiteral("drop trigger if exists falha_arquivomorto")); }

    QStringList antes, antesArq;
};

// Goes through the window as an operator would: check the table, get the release from ADM, accept
// the question. Lines of both branches and both operators move together.
TEST_F(ArquivoMortoTest, AdministratorMovesTheEarlierYearsKeepingTheirKeysAndASecondRunMovesNothing)
{
    testkit::Responder resp;
    T_frmArquivoMorto f;
    testkit::mostrar(f);
    testkit::clicar(f.chkCaixa);
    resp.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("ADM"), QStringLiteral("adm1")); });
    testkit::clicar(f, QStringLiteral("Confirmar Arquivamento"));

    EXPECT_EQ(resp.texts(), (QStringList{confirma, sucesso}));
    EXPECT_EQ(resp.messages().back().tipo, QLatin1Char('I'));
    EXPECT_EQ(linhas(QStringLiteral("caixaarquivo")), QStringList{antes[3]});
    // In key order the archive holds 3, 11, 12 and 13. Comparing the full texts shows that id,
    // date, branch, operator and value all came across unchanged.
    EXPECT_EQ(linhas(QStringLiteral("caixaarquivo_arq")), (QStringList{antesArq[0], antes[0], antes[1], antes[2]}));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from auditoria where tabela = 'caixa' and acao = 'Arquivo morto'"
                                    " and usuario = 'ANA' and codigofilial = '00001' and documento = 0"
                                    " and data = curdate()")),
              1);

    // Nothing of an earlier year is left: a second run moves nothing.
    resp.clear();
    // The release is asked for again at each run, so the dialog needs its handler once more after
    // the responder was cleared.
    resp.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("ADM"), QStringLiteral("adm1")); });
    testkit::clicar(f, QStringLiteral("Confirmar Arquivamento"));
    EXPECT_EQ(resp.texts(), (QStringList{confirma, sucesso}));
    EXPECT_EQ(linhas(QStringLiteral("caixaarquivo")), QStringList{antes[3]});
    // Still the one older line plus the three moved by the first run: nothing was copied twice.
    EXPECT_EQ(linhas(QStringLiteral("caixaarquivo_arq")).size(), 4);

    testkit::clicar(f, QStringLiteral("Fechar"));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ArquivoMortoTest, AFailureInTheMiddleLeavesBothTablesAsTheyWereAndKeepsTheAuditRow)
{
    // The deletion of the second old line fails, after the copy has been written.
    testkit::db().exec(QStringLiteral("create trigger falha_arquivomorto before delete on caixaarquivo for each row"
                                      " begin if old.id = 12 then signal sqlstate '45000' set message_text ="
                                      " 'disco cheio'; end if; end"));
    // The release and the question go through normally here, so the failure comes from the move
    // itself.
    testkit::Responder resp;
    T_frmArquivoMorto f;
    testkit::mostrar(f);
    testkit::clicar(f.chkCaixa);
    resp.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("ADM"), QStringLiteral("adm1")); });
    testkit::clicar(f, QStringLiteral("Confirmar Arquivamento"));

    // An ASSERT, because the next line reads the second text and must not run if the list is
    // shorter.
    ASSERT_EQ(resp.texts().size(), 2);
    EXPECT_EQ(resp.texts()[1], QStringLiteral("Informe o erro abaixo ao suporte : \r\rdisco cheio"));
    EXPECT_EQ(resp.messages().back().tipo, QLatin1Char('E'));
    // The copy into the archive is undone together with the deletion. Otherwise lines would exist
    // in both tables, and a new attempt would meet their keys again.
    EXPECT_EQ(linhas(QStringLiteral("caixaarquivo")), antes);
    EXPECT_EQ(linhas(QStringLiteral("caixaarquivo_arq")), antesArq);
    // The audit row survives the rollback, so it must be committed apart from the move. Putting
    // both in one transaction would lose the trace of the attempt.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from auditoria where acao = 'Arquivo morto'")), 1);
}

TEST_F(ArquivoMortoTest, ARefusalANoOrAnUncheckedTableWritesNothing)
{
    // One way of stopping the archiving: whether the release is given, the answer to the question,
    // whether the table is checked, and the texts expected in order.
    struct Caso {
        const char* nome;
        bool liberado;
        bool confirma;
        bool marcado;
        QStringList mensagens;
    };
    // The expected texts show how far each case gets: without a release not even the question
    // appears, a No ends after it, and an unchecked table runs to the end.
    const std::vector<Caso> casos = {
        {"release refused", false, true, true, {}},
        {"question answered No", true, false, true, {confirma}},
        // The window's own edge case: nothing chosen, nothing moved, and still the success text.
        {"table unchecked", true, true, false, {confirma, sucesso}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testkit::Responder resp;
        T_frmArquivoMorto f;
        testkit::mostrar(f);
        if (caso.marcado)
            testkit::clicar(f.chkCaixa);
        // A refused release: the dialog closed without a supervisor's password.
        if (caso.liberado)
            resp.onDialog(
                [](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("ADM"), QStringLiteral("adm1")); });
        else
            resp.onDialog([](QDialog&) { return int(QDialog::Rejected); });
        // An answer is queued just for the cases that reach the question; after a refused release
        // none is asked.
        if (caso.liberado)
            resp.answer(caso.confirma);
        testkit::clicar(f, QStringLiteral("Confirmar Arquivamento"));

        EXPECT_EQ(resp.texts(), caso.mensagens);
        EXPECT_EQ(linhas(QStringLiteral("caixaarquivo")), antes);
        EXPECT_EQ(linhas(QStringLiteral("caixaarquivo_arq")), antesArq);
        // The audit row is tied to a table being archived, so the unchecked case writes none
        // either, although it ends with the success text.
        EXPECT_EQ(contar(QStringLiteral("select count(*) from auditoria where acao = 'Arquivo morto'")), 0);
    }
}

// Calls the stored procedure directly, past the window, to show that the check on the table name
// is made in the database itself.
TEST_F(ArquivoMortoTest, TheProcedureRefusesAnyOtherTableFamily)
{
    // The first name is a real table and is still refused: the procedure takes the name of a
    // family, not of the table whose lines move. The others are a name with SQL appended and an
    // empty one.
    for (const char* nome : {"caixaarquivo", "caixa; drop table caixa", ""}) {
        SCOPED_TRACE(nome);
        EXPECT_THROW(testkit::db().exec(QStringLiteral("call arquivomorto(:t)"),
                                        {{QStringLiteral("t"), QString::fromLatin1(nome)}}),
                     DbError);
    }
    EXPECT_EQ(linhas(QStringLiteral("caixaarquivo")), antes);
    EXPECT_EQ(linhas(QStringLiteral("caixaarquivo_arq")), antesArq);

    // Called through the domain with its own session.
    Sessao s;
    // A session that differs from the window's in branch and operator, so the audit row shows that
    // both are taken from the argument and not from the global session.
    s.filial = QStringLiteral("00002");
    s.operador = QStringLiteral("BIA");
    cash::arquivarAnosAnteriores(testkit::db(), s);
    // The session belongs to branch 00002, yet the lines of 00001 moved as well: the session's
    // branch goes into the audit row and does not limit what is archived.
    EXPECT_EQ(linhas(QStringLiteral("caixaarquivo")), QStringList{antes[3]});
    EXPECT_EQ(contar(QStringLiteral("select count(*) from auditoria where acao = 'Arquivo morto' and usuario = 'BIA'"
                                    " and codigofilial = '00002'")),
              1);
}

} // namespace arquivomortotest
