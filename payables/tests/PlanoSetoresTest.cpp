// The expense chart's head-office rules, deletion, import and printed chart; the sectors' code
// proposal and a rename beside a namesake.

#include "payables/PlanoDespesas.h"
#include "payables/Setores.h"
#include "payables/screens/ImpressaoPlano.h"
#include "payables/tests/PagarFixture.h"
#include "core/Sessao.h"

using namespace pagartest;
using namespace payables;

// Adds builders for the chart's records. Inside these tests the member conta hides the fixture
// file's function of the same name, so a payable row would need pagartest::conta.
class PlanoSetoresTest : public PagarTest {
protected:
    // Carries the same branch, group and operator that the set-up puts in the globals and tables.
    Sessao sessao()
    {
        Sessao s;
        s.filial = QStringLiteral("00001");
        s.grupo = QStringLiteral("1");
        s.operador = QStringLiteral("ANA");
        return s;
    }
    ContaDespesa conta(const char* filial, const char* codigo, const char* nome)
    {
        // Filled by position, so the order of the record's fields matters: branch, group, code,
        // name.
        return {QString::fromLatin1(filial), QStringLiteral("1"), QString::fromLatin1(codigo),
                QString::fromLatin1(nome)};
    }
    SubcontaDespesa sub(const char* filial, const char* conta, const char* codigo, const char* nome)
    {
        // Filled by name; the fields not set here, such as tipo, keep their defaults.
        SubcontaDespesa d;
        d.filial = QString::fromLatin1(filial);
        d.grupo = QStringLiteral("1");
        d.conta = QString::fromLatin1(conta);
        d.subconta = QString::fromLatin1(codigo);
        d.descricao = QString::fromLatin1(nome);
        return d;
    }
};

// The steps build on one another: the accounts and sub-accounts made first are the ones later
// renamed, imported and deleted. The inclusion calls return the refusal text, so a false result
// means that the record was accepted.
TEST_F(PlanoSetoresTest, HeadOfficeRulesDeletionAndImport)
{
    auto& c = testkit::db();
    // The head office has no 00007 yet, so the branch is refused; the same code is accepted for
    // the branch further down, once the head office has it.
    EXPECT_EQ(incluirConta(c, conta("00002", "00007", "LUZ")),
              QStringLiteral("Para cadastrar uma conta na filial é necessário primeiro cadastrar na Matriz !"));
    EXPECT_FALSE(incluirConta(c, conta("00001", "00007", "LUZ")));
    // The code decides what is a duplicate; the message quotes the name just offered, not the
    // stored LUZ.
    EXPECT_EQ(incluirConta(c, conta("00001", "00007", "OUTRA")), QStringLiteral("Conta (OUTRA) já existe!"));
    // 00008 is a free code, so the empty description is the only reason left to refuse.
    EXPECT_EQ(incluirConta(c, conta("00001", "00008", "")), QStringLiteral("Preencha o campo descrição"));
    // The branch needs the head office's code but may give it a description of its own.
    EXPECT_FALSE(incluirConta(c, conta("00002", "00007", "LUZ FILIAL")));
    EXPECT_FALSE(incluirSubconta(c, sub("00001", "00007", "00003", "ENERGIA")));
    // A branch may add a sub-account code any head-office account has.
    EXPECT_FALSE(incluirSubconta(c, sub("00002", "00007", "00003", "ENERGIA")));
    EXPECT_EQ(incluirSubconta(c, sub("00002", "00007", "00004", "AGUA")),
              QStringLiteral("Para cadastrar uma sub-conta na filial é necessário primeiro cadastrar na Matriz !"));
    EXPECT_EQ(incluirSubconta(c, sub("00001", "00007", "00003", "DE NOVO")),
              QStringLiteral("Sub-Conta (DE NOVO) já existe!"));
    // The builder sets neither natureza nor liberada, so 02 and S are defaults. Two rows also show
    // that the refused inclusions stored nothing.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, conta, descricao, grupo, natureza, liberada from despesas"
                                    " order by codigofilial")),
              (QStringList{"00001 00007 LUZ 1 02 S", "00002 00007 LUZ FILIAL 1 02 S"}));

    // Renaming a sub-account renames the branch's postings to it.
    c.exec(
        QStringLiteral("insert into movdespesas (conta, subconta, codigofilial, descricaosubconta, valor)"
                       " values ('00007', '00003', '00001', 'ENERGIA', 5), ('00007', '00003', '00002', 'ENERGIA', 6)"));
    // The record's branch and codes find the sub-account, so they must stay as they were included;
    // only the name and tipo change. The postings of 00001 take both new values, while the one of
    // 00002 keeps its name and its empty type, hence the trailing space.
    SubcontaDespesa alt = sub("00001", "00007", "00003", "ENERGIA ELETRICA");
    alt.tipo = QStringLiteral("V");
    EXPECT_FALSE(alterarSubconta(c, alt));
    EXPECT_EQ(
        linhas(QStringLiteral("select codigofilial, descricaosubconta, tipodespesa from movdespesas order by valor")),
        (QStringList{"00001 ENERGIA ELETRICA V", "00002 ENERGIA "}));

    // Import into an empty chart copies accounts and sub-accounts; a chart with accounts refuses it.
    c.exec(QStringLiteral("insert into filiais (codigofilial, grupo, descricao) values ('00003', '1', 'SUL')"));
    // The arguments run destination branch, group, source branch. The copy takes the chart as it
    // now stands, so the sub-account arrives with its new name and type V.
    EXPECT_FALSE(importarPlano(c, QStringLiteral("00003"), QStringLiteral("1"), QStringLiteral("00001")));
    EXPECT_EQ(linhas(QStringLiteral(
                  "select conta, descricao, natureza, liberada from despesas where codigofilial = '00003'")),
              QStringList{"00007 LUZ 02 S"});
    EXPECT_EQ(linhas(QStringLiteral("select idconta, idsubconta, descricao, tipodespesa from despesasub"
                                    " where codigofilial = '00003'")),
              QStringList{"00007 00003 ENERGIA ELETRICA V"});
    // The import just made gave 00003 its account, so a second one is refused even from a
    // different source.
    EXPECT_EQ(importarPlano(c, QStringLiteral("00003"), QStringLiteral("1"), QStringLiteral("00002")),
              QStringLiteral("Plano já tem contas !!"));

    // A deletion at a branch touches that branch; at the head office every branch of the group.
    excluirConta(c, QStringLiteral("00002"), QStringLiteral("1"), QStringLiteral("00007"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from despesas where codigofilial = '00002'")), 0);
    // The accounts of 00001 and 00003 remain. The next deletion, made at the head office, must
    // therefore also remove the one that came by import.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from despesas")), 2);
    excluirConta(c, QStringLiteral("00001"), QStringLiteral("1"), QStringLiteral("00007"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from despesas")), 0);
    // The sub-accounts of the three branches went with their accounts.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from despesasub")), 0);

    // Proposed codes.
    EXPECT_EQ(proximoCodigo(DataSet(), QStringLiteral("conta")), QStringLiteral("1"));
    // Codes are stored padded to five digits, whereas the proposal for an empty chart above is a
    // bare 1, so the padding is a separate step.
    EXPECT_EQ(completaZeros(QStringLiteral("1")), QStringLiteral("00001"));
}

TEST_F(PlanoSetoresTest, PrintedChartLeavesBlockedSubAccountsOut)
{
    auto& c = testkit::db();
    c.exec(QStringLiteral("update filiais set fantasia = 'LOJA MODELO' where codigofilial = '00001'"));
    // Assertions that stop the test, since the page checks below mean nothing without these rows.
    ASSERT_FALSE(incluirConta(c, conta("00001", "00001", "GERAIS")));
    ASSERT_FALSE(incluirConta(c, conta("00001", "00002", "SEM SUBCONTAS")));
    ASSERT_FALSE(incluirSubconta(c, sub("00001", "00001", "00001", "LUZ")));
    ASSERT_FALSE(incluirSubconta(c, sub("00001", "00001", "00002", "AGUA")));
    // The call flips the flag and returns the new value: a new sub-account starts released, so the
    // first call gives N.
    EXPECT_EQ(alternarLiberadaSubconta(c, QStringLiteral("00001"), QStringLiteral("00001"), QStringLiteral("00002")),
              QStringLiteral("N"));
    report::TextReport rel;
    // The heading texts and the print time are passed in, so the page doesn't depend on the clock
    // or the session.
    payables_telas::imprimirPlano(rel, planoParaImpressao(c, QStringLiteral("00001")),
                                  {QStringLiteral("LOJA MODELO"), QStringLiteral("00001 MATRIZ"),
                                   QStringLiteral("TOLV.net"), QStringLiteral("1.0"),
                                   QDateTime(QDate(2026, 3, 10), QTime(9, 5, 7))});
    const QStringList p = rel.pageLines(1);
    // Must come before the indexing below, which reaches p[63], the 64th line of the page.
    ASSERT_GE(p.size(), 64);
    EXPECT_TRUE(p[0].startsWith(QStringLiteral("LOJA MODELO"))) << p[0].toStdString();
    EXPECT_TRUE(p[1].startsWith(QStringLiteral("Filial : 00001 MATRIZ")));
    EXPECT_TRUE(p[1].endsWith(QStringLiteral("Data: 10/03/2026")));
    EXPECT_TRUE(p[2].startsWith(QStringLiteral("Listagem do Plano de Contas de Despesas")));
    EXPECT_EQ(p[3], QString(80, QLatin1Char('=')));
    // The first detail line carries the account's code and name together with its first
    // sub-account.
    EXPECT_TRUE(p[6].contains(QStringLiteral("00001"))) << p[6].toStdString();
    EXPECT_TRUE(p[6].contains(QStringLiteral("GERAIS")));
    EXPECT_TRUE(p[6].contains(QStringLiteral("LUZ")));
    const QString dump = rel.textDump();
    // The dump covers the whole report, not just page 1. AGUA is missing because it was blocked,
    // and the second account because it has no sub-accounts to print.
    EXPECT_FALSE(dump.contains(QStringLiteral("AGUA")));
    EXPECT_FALSE(dump.contains(QStringLiteral("SEM SUBCONTAS")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Fim da listagem---")));
    // The footer sits on the page's 64th line, with the page number padded to three digits.
    EXPECT_TRUE(p[63].endsWith(QStringLiteral("Página: 001")));
}

TEST_F(PlanoSetoresTest, SectorCodesAndARenameBesideANamesake)
{
    auto& c = testkit::db();
    // Ten sectors are needed to tell the two orders apart: as text 9 sorts after 10, so a proposal
    // based on text order would offer 10 again.
    for (int i = 1; i <= 10; ++i)
        ASSERT_FALSE(incluirSetor(c, sessao(), QString::number(i), QStringLiteral("SETOR %1").arg(i)));
    // Codes are texts, but the proposal follows the numbers: 11 after 10.
    EXPECT_EQ(proximoCodigoSetor(c), QStringLiteral("11"));
    // The code alone makes it a duplicate; the description is new.
    EXPECT_EQ(incluirSetor(c, sessao(), QStringLiteral("10"), QStringLiteral("X")),
              QStringLiteral("Já existe o código !"));

    SubSetor s;
    s.codigo = QStringLiteral("1");
    s.descricao = QStringLiteral("LUZ");
    s.codigoSetor = QStringLiteral("1");
    s.descricaoSetor = QStringLiteral("SETOR 1");
    // With S a bank account is required, and none has been set yet, so the inclusion below is
    // refused.
    s.contaDebito = QStringLiteral("S");
    EXPECT_EQ(incluirSubsetor(c, sessao(), s), QStringLiteral("Escolha uma conta bancária para débito !"));
    // With N the bank account isn't needed, and the one given is not stored: the rows read back
    // below end in an empty column.
    s.contaDebito = QStringLiteral("N");
    s.contaBancaria = QStringLiteral("001-1");
    EXPECT_FALSE(incluirSubsetor(c, sessao(), s));
    s.codigoSetor = QStringLiteral("2");
    s.descricaoSetor = QStringLiteral("SETOR 2");
    EXPECT_FALSE(incluirSubsetor(c, sessao(), s)); // the same code in another sector
    // A sub-sector is identified by sector and code together, so code 1 is refused only when
    // sector 2 already has it.
    EXPECT_EQ(incluirSubsetor(c, sessao(), s), QStringLiteral("Já existe o código !"));
    EXPECT_EQ(
        linhas(QStringLiteral("select codigosetor, codigo, contadebito, contabancaria from subsetorcp order by inc")),
        (QStringList{"1 1 N ", "2 1 N "}));

    // Two payables named alike in two sectors: the rename relabels only its own.
    c.exec(QStringLiteral("update setorcp set descricao = 'COMUM' where codigo in ('1', '2')"));
    // Both bills carry the same names and the same sub-sector code; only codigoset tells them
    // apart, so a rename that matched on names would change both.
    c.exec(QStringLiteral("insert into contaspagar (documento, setor, codigoset, subsetor, codigosubset) values"
                          " ('A', 'COMUM', 1, 'LUZ', 1), ('B', 'COMUM', 2, 'LUZ', 1)"));
    // Unlike the inclusions, the changes and the deletion here return true on success.
    EXPECT_TRUE(alterarSetor(c, QStringLiteral("1"), QStringLiteral("ADMINISTRACAO")));
    const DataSet subs = listarSubsetores(c, QStringLiteral("2"));
    // The record is read back from the table because it must carry the stored inc, which the
    // deletion below uses as its key. Sector 2 has one sub-sector, so row 0 is the right one.
    SubSetor alt = subsetorDe(subs, 0);
    alt.descricao = QStringLiteral("ENERGIA");
    EXPECT_TRUE(alterarSubsetor(c, alt));
    // Bill A changes only its sector and bill B only its sub-sector: the sub-sector rename went by
    // sector 2 as well as by code 1, which both bills share.
    EXPECT_EQ(linhas(QStringLiteral("select documento, setor, subsetor from contaspagar order by documento")),
              (QStringList{"A ADMINISTRACAO LUZ", "B COMUM ENERGIA"}));
    // Deleting a sub-sector of one sector leaves the namesake code of the other.
    EXPECT_TRUE(excluirSubsetor(c, alt.inc));
    EXPECT_EQ(linhas(QStringLiteral("select codigosetor, codigo from subsetorcp")), QStringList{"1 1"});
}
