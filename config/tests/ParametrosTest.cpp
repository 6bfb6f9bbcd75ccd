/*
 * Tests how the parameters of a branch (table configfinanc) and of a workstation (table ecf) are
 * converted, loaded, checked and saved. The converters turn screen text into the stored form,
 * verificarParametros refuses or corrects the two maps, and salvarParametros writes them with an
 * audit row and refreshes what parametrosAtuais returns. The branch code selects the first row and
 * the workstation's address the second. The current parameters are shared state outside the tables
 * the fixture empties, so a load that finds no row has to reset them.
 */
#include "ConfigTestBase.h"

#include "config/CamposConfig.h"
#include "config/ParametrosCarga.h"
#include "config/ParametrosSalvar.h"
#include "core/Parametros.h"

namespace {

using configtest::ConfigTest;

TEST(CamposConfig, StoredForms)
{
    // Zero loses its leading digit and becomes ".00", while 500 merely gains two decimals.
    EXPECT_EQ(config::valorLimite(QStringLiteral("0")), QStringLiteral(".00"));
    EXPECT_EQ(config::valorLimite(QStringLiteral("500")), QStringLiteral("500.00"));
    // One zero is put in front whatever the length, so "15" becomes "015" and an empty text
    // becomes "0".
    EXPECT_EQ(config::valorZeroEsquerda(QStringLiteral("15")), QStringLiteral("015"));
    EXPECT_EQ(config::valorZeroEsquerda(QString()), QStringLiteral("0"));
    // A decimal comma becomes a point, and the value is rounded to four places: 1.23456 gives
    // 1.2346. An empty text counts as 0.
    EXPECT_EQ(config::valorNumero(QStringLiteral("2,5")), QStringLiteral("2.5"));
    EXPECT_EQ(config::valorNumero(QStringLiteral("1.23456")), QStringLiteral("1.2346"));
    EXPECT_EQ(config::valorNumero(QString()), QStringLiteral("0"));
    EXPECT_EQ(config::valorSN(QStringLiteral("s")), QStringLiteral("S"));
    // No choice is stored as one blank, not as an empty text.
    EXPECT_EQ(config::valorSN(QString()), QStringLiteral(" "));
    // The two folder functions are inverses: forward slashes in the database, backslashes on the
    // screen.
    EXPECT_EQ(config::pastaParaBanco(QStringLiteral("c:\\backup\\dados")), QStringLiteral("c:/backup/dados"));
    EXPECT_EQ(config::pastaParaTela(QStringLiteral("c:/backup/dados")), QStringLiteral("c:\\backup\\dados"));
    EXPECT_EQ(config::valorSituacao(QStringLiteral("S Bloqueado")), QStringLiteral("Bloqueado"));
    // After the leading "S " is dropped, the text is cut to 17 characters: "Inadimplente" takes
    // 12, the blank 1 and "muit" 4.
    EXPECT_EQ(config::valorSituacao(QStringLiteral("S Inadimplente muito antigo")),
              QStringLiteral("Inadimplente muit"));
}

TEST_F(ConfigTest, LoadersFillTheDataModules)
{
    // A load without a row answers false and leaves the record marked as not existing; it does not
    // create the row.
    EXPECT_FALSE(config::carregarConfigFinanc(QStringLiteral("00001")));
    EXPECT_FALSE(parametrosAtuais().cf.existe());
    // True means that the row was created by this call, so the repeat on the next line answers
    // false.
    EXPECT_TRUE(config::garantirConfigFinanc(QStringLiteral("00001")));
    EXPECT_FALSE(config::garantirConfigFinanc(QStringLiteral("00001")));
    ASSERT_TRUE(config::carregarConfigFinanc(QStringLiteral("00001")));
    // These values come from the creation of the row, since the test supplied none.
    EXPECT_EQ(parametrosAtuais().cf.texto(QStringLiteral("limitevalor")), QStringLiteral("500.00"));
    EXPECT_EQ(parametrosAtuais().cf.texto(QStringLiteral("prodcodaut")), QStringLiteral("S"));

    EXPECT_FALSE(config::carregarEcf(glb_ip));
    testkit::db().exec(QStringLiteral("insert into ecf (id, modelo, numero) values (:id, '1 - Bematech', '0003')"),
                       {{QStringLiteral("id"), glb_ip}});
    ASSERT_TRUE(config::carregarEcf(glb_ip));
    EXPECT_EQ(parametrosAtuais().ecf.texto(QStringLiteral("numero")), QStringLiteral("0003"));

    // The login loads both rows for the branch and workstation it is given.
    config::carregarParametrosLogin(QStringLiteral("00002"), QStringLiteral("10.9.9.9"));
    // Both records were filled a moment ago; a login that finds no rows must clear them, or the
    // values of another branch would stay in force.
    EXPECT_FALSE(parametrosAtuais().cf.existe());
    EXPECT_FALSE(parametrosAtuais().ecf.existe());
    config::carregarParametrosLogin(QStringLiteral("00001"), glb_ip);
    EXPECT_EQ(parametrosAtuais().cf.texto(QStringLiteral("limitevalor")), QStringLiteral("500.00"));
    EXPECT_EQ(parametrosAtuais().ecf.texto(QStringLiteral("numero")), QStringLiteral("0003"));
}

TEST(VerificarParametros, Refusals)
{
    config::DadosParametros d;
    // The fiscal transfer needs a printer, so it is refused while the model is the "none" entry.
    d.ecf[QStringLiteral("tef")] = QStringLiteral("S");
    d.ecf[QStringLiteral("modelo")] = QStringLiteral("0 - Nenhum...");
    auto r = config::verificarParametros(d);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, QStringLiteral("Não é possível habilitar TEF sem usar ECF !"));

    // With the transfer off the first refusal no longer applies, and the empty number of a chosen
    // printer is reported instead.
    d.ecf[QStringLiteral("tef")] = QStringLiteral("N");
    d.ecf[QStringLiteral("modelo")] = QStringLiteral("3 - Elgin IF MFD 6000 TH");
    d.ecf[QStringLiteral("numero")] = QString();
    r = config::verificarParametros(d);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, QStringLiteral("É nécessário um número de ECF !"));
    EXPECT_EQ(r->campo, QStringLiteral("numero"));

    // The call may change the maps it is given: an empty model is replaced by the "none" entry,
    // which also makes the empty number acceptable, and the 40 days become 0. A caller therefore
    // has to check before it saves, and save the same object.
    d.ecf[QStringLiteral("modelo")] = QString();
    d.cf[QStringLiteral("diasparamudarsituacao")] = 40;
    EXPECT_FALSE(config::verificarParametros(d));
    EXPECT_EQ(d.ecf[QStringLiteral("modelo")].toString(), QStringLiteral("0 - Nenhum..."));
    EXPECT_EQ(d.cf[QStringLiteral("diasparamudarsituacao")].toInt(), 0);
}

TEST_F(ConfigTest, SaveWritesBothRowsAndAuditsAndReloads)
{
    // The values pass through the converters first, because the save is given stored forms and not
    // screen text.
    config::DadosParametros d;
    d.cf[QStringLiteral("limitevalor")] = config::valorLimite(QStringLiteral("0"));
    d.cf[QStringLiteral("fatnrdias")] = config::valorZeroEsquerda(QStringLiteral("15"));
    d.cf[QStringLiteral("Climesesrencad")] = config::valorZeroEsquerda(QString());
    d.cf[QStringLiteral("origembackup")] = config::pastaParaBanco(QStringLiteral("c:\\backup\\dados"));
    d.cf[QStringLiteral("alterarpreco")] = config::valorSN(QStringLiteral("s"));
    d.cf[QStringLiteral("taxafinanciamento")] = config::valorNumero(QStringLiteral("2,5"));
    d.ecf[QStringLiteral("modelo")] = QStringLiteral("1 - Bematech MP20/MP25/MP40/MP2000");
    d.ecf[QStringLiteral("numero")] = QStringLiteral("0007");
    d.ecf[QStringLiteral("mensagem")] = QStringLiteral("Obrigado. Volte Sempre !");

    // No parameter row yet: the save creates it; no workstation row: it is inserted with a 3-character model.
    config::salvarParametros(QStringLiteral("00001"), glb_ip, d, false);
    Connection& db = testkit::db();
    DataSet cf = db.select(QStringLiteral("select * from configfinanc where codigofilial = '00001'"));
    ASSERT_EQ(cf.recordCount(), 1);
    // The column gives ".00" back as "0.00"; in the same way "015" is read as 15 and "2.5" as
    // "2.500".
    EXPECT_EQ(cf.field(0, QStringLiteral("limitevalor")).asString(), QStringLiteral("0.00"));
    EXPECT_EQ(cf.field(0, QStringLiteral("fatnrdias")).asInteger(), 15);
    EXPECT_EQ(cf.field(0, QStringLiteral("origembackup")).asString(), QStringLiteral("c:/backup/dados"));
    EXPECT_EQ(cf.field(0, QStringLiteral("alterarpreco")).asString(), QStringLiteral("S"));
    EXPECT_EQ(cf.field(0, QStringLiteral("taxafinanciamento")).asString(), QStringLiteral("2.500"));
    // The insert keeps the first three characters of the model, here the digit, the blank and the
    // hyphen.
    EXPECT_EQ(
        db.scalar(QStringLiteral("select modelo from ecf where id = :id"), {{QStringLiteral("id"), glb_ip}}).toString(),
        QStringLiteral("1 -"));
    // A later save updates the row with the 30-character model.
    config::salvarParametros(QStringLiteral("00001"), glb_ip, d, false);
    // The update cuts the same text after 30 characters, so the closing "2000" is lost.
    EXPECT_EQ(
        db.scalar(QStringLiteral("select modelo from ecf where id = :id"), {{QStringLiteral("id"), glb_ip}}).toString(),
        QStringLiteral("1 - Bematech MP20/MP25/MP40/MP"));
    // Each save wrote one audit row.
    DataSet aud = db.select(QStringLiteral("select * from auditoria order by 1"));
    ASSERT_EQ(aud.recordCount(), 2);
    EXPECT_EQ(aud.field(0, QStringLiteral("tabela")).asString(), QStringLiteral("Config"));
    EXPECT_EQ(aud.field(0, QStringLiteral("acao")).asString(), QStringLiteral("Alteração de Configurações"));
    EXPECT_EQ(aud.field(0, QStringLiteral("observacao")).asString(),
              QStringLiteral("Alterações nas configurações dos parametros"));
    // The user is the operator that the fixture logged in.
    EXPECT_EQ(aud.field(0, QStringLiteral("usuario")).asString(), QStringLiteral("GERENTE"));
    // The data modules hold the saved rows.
    EXPECT_EQ(parametrosAtuais().cf.inteiro(QStringLiteral("fatnrdias")), 15);
    // Nothing was loaded explicitly in this test, so the values can only have come from the save
    // itself.
    EXPECT_EQ(parametrosAtuais().ecf.texto(QStringLiteral("numero")), QStringLiteral("0007"));
}

TEST_F(ConfigTest, FiscalComplianceFlagResetsThePrinterColumns)
{
    config::DadosParametros d;
    // The printer columns are given real values, so that the zeros read back can only come from
    // the flag passed as true to the save.
    d.ecf[QStringLiteral("modelo")] = QStringLiteral("1 - Bematech MP20/MP25/MP40/MP2000");
    d.ecf[QStringLiteral("numero")] = QStringLiteral("0001");
    d.ecf[QStringLiteral("modelocupom")] = QStringLiteral("02");
    d.ecf[QStringLiteral("modeloECF")] = QStringLiteral("MP-4000");
    config::salvarParametros(QStringLiteral("00001"), glb_ip, d, true);
    // No condition is needed: the fixture emptied the table and the save wrote a single row.
    DataSet e = testkit::db().select(QStringLiteral("select modelo, modelocupom, modeloecf from ecf"));
    ASSERT_EQ(e.recordCount(), 1);
    EXPECT_EQ(e.field(0, QStringLiteral("modelo")).asString(), QStringLiteral("0"));
    EXPECT_EQ(e.field(0, QStringLiteral("modelocupom")).asString(), QStringLiteral("0"));
    EXPECT_EQ(e.field(0, QStringLiteral("modeloecf")).asString(), QStringLiteral("0"));
}

TEST_F(ConfigTest, AFailedSaveLeavesNothingWritten)
{
    config::DadosParametros d;
    d.ecf[QStringLiteral("modelo")] = QStringLiteral("1 - Bematech");
    d.ecf[QStringLiteral("numero")] = QStringLiteral("0001");
    // A text where the column wants a number makes the server refuse the branch row, although the
    // workstation's values are valid.
    d.cf[QStringLiteral("qtditenstabela")] = QStringLiteral("nao e numero");
    EXPECT_THROW(config::salvarParametros(QStringLiteral("00001"), glb_ip, d, false), DbError);
    // The workstation row and the audit row must be absent as well: the save takes effect as a
    // whole or not at all.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from ecf")).toInt(), 0);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from auditoria")).toInt(), 0);
}

} // namespace
