// The till closing as the operator and the supervisor run it: "&Fechar caixa" of the cash report on
// the register's own workstation (password, Z reduction, till shown closed, end of a point-of-sale
// terminal) and from the open registers for another workstation's register (no device steps), a
// closing claim left behind by a crashed closing, and a failure in the middle.

#include "cash/screens/T_FrmCaixAber.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "cash/tests/CashFixture.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "devices/FiscalPrinter.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataSetModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fechamentojanelatest {

// Creates the senhas row first, with an empty password, so that gravarSenha afterwards works on an
// operator that exists. Each entry of direitos is the name of a senhas column to be set to 'S'.
// Rights not listed keep the column's default.
void operador(const QString& nome, const QString& senha, const QStringList& direitos)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into senhas (operador, senha) values (:o, '')"), {{QStringLiteral("o"), nome}});
    acesso::gravarSenha(c, nome, senha);
    // A column name cannot be a bound parameter, so it is put into the statement between backticks
    // and only the operator is bound. The list rotcaixa, gerente runs two updates, one per column;
    // an empty list runs none.
    for (const QString& d : direitos)
        c.exec(QStringLiteral("update senhas set `%1` = 'S' where operador = :o").arg(d),
               {{QStringLiteral("o"), nome}});
}

// A register with its float and one cash sale.
void registro(const QString& op, const QString& ip, const QString& filial = QStringLiteral("00001"))
{
    // The two rows use different payment types so that the closing has to keep them apart: SI with
    // 50 and DH with 30. The tests rely on exactly these figures, 2 rows in caixa before a
    // closing, then saldo = 50 and dinheiro = 30 in the totals.
    cashtest::inserir({.tipopagamento = QStringLiteral("SI"),
                       .dpfinanceiro = QStringLiteral("Saldo inicial"),
                       .valor = QStringLiteral("50"),
                       .operador = op,
                       .filial = filial,
                       .ip = ip,
                       .horaabertura = QStringLiteral("08:00:00")});
    cashtest::inserir({.tipopagamento = QStringLiteral("DH"),
                       .dpfinanceiro = QStringLiteral("Venda"),
                       .valor = QStringLiteral("30"),
                       .operador = op,
                       .filial = filial,
                       .ip = ip});
}

// Meant for count(*) queries: toLongLong gives 0 for a value that is not a number, so with another
// kind of query a 0 would not tell "none" from "not a number".
qint64 contar(const QString& sql)
{
    return testkit::db().scalar(sql).toLongLong();
}

// Compared as a whole, including the \r between the two sentences and the operator's name. A
// closing of BIA therefore needs its own text.
const QString perguntaAna =
    QStringLiteral("Após o encerramento não será possível alterar valores no caixa.\rDeseja realmente fechar ANA?");
// Expected when caixafechando holds a claim on the operator's register under another workstation's
// ip.
const QString outroTerminal = QStringLiteral("Outro terminal iniciou o procedimento de fechar caixa deste operador. Só "
                                             "será possível fechar este caixa neste terminal !");

// Gives the tests three operators with different rights and replaces the window's two static hooks
// by counters. A test can then see that the till was shown closed or the program ended without
// either really happening.
class FechamentoJanelaTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        testkit::clearTables({"vendaarquivo", "processo", "prerecebimento", "movcontasbanco", "caixafechando",
                              "filiais", "ecf", "restricoes"});
        // Set before the operators are created, because the passwords stored by the calls below
        // must already be written in this mode.
        acesso::setSenhaRapidaParaTestes(true);
        operador(QStringLiteral("ANA"), QStringLiteral("ana1"), {QStringLiteral("rotcaixa")});
        // SUP holds the till right as well as gerente and relcaixa, while ANA and BIA have the
        // till right alone. A refusal of SUP at ANA's register therefore comes from whose register
        // it is, not from a missing right.
        operador(QStringLiteral("SUP"), QStringLiteral("sup1"),
                 {QStringLiteral("rotcaixa"), QStringLiteral("gerente"), QStringLiteral("relcaixa")});
        operador(QStringLiteral("BIA"), QStringLiteral("bia1"), {QStringLiteral("rotcaixa")});
        // The hooks are static members of the window class but the lambdas capture this fixture,
        // so they are valid only until TearDown clears them.
        T_FrmRelCaixa::aoFecharCaixaDaEstacao = [this] { ++tillShownClosed; };
        T_FrmRelCaixa::encerrarPrograma = [this] { ++programEnded; };
        glb_caixaAberto = 1;
        glb_grupo = QStringLiteral("1");
        // Without a row in this dataset the workstation has no fiscal printer, and a closing asks
        // nothing about the Z reduction. Tests that need a printer fill it themselves.
        _dm5().ClientDataSetECF = DataSet();
    }
    void TearDown() override
    {
        // GoogleTest destroys the fixture object after each test. A hook left set would increment
        // a counter of an object that no longer exists.
        T_FrmRelCaixa::aoFecharCaixaDaEstacao = nullptr;
        T_FrmRelCaixa::encerrarPrograma = nullptr;
        _dm5().ClientDataSetECF = DataSet();
        // Repeated here because a failed ASSERT leaves the test body before its own drop. "if
        // exists" lets it run after the tests that never create the trigger.
        testkit::db().exec(QStringLiteral("drop trigger if exists falha_auditoria"));
    }

    // This workstation has a Bematech printer and is a point-of-sale terminal.
    devices::SimulatedFiscalPrinter& impressoraPdv()
    {
        // The reference leads to the same simulated printer the program uses, so what the closing
        // prints can be read from it afterwards. It is reset first, because a Z reduction left on
        // the tape would satisfy the check of a later test.
        devices::SimulatedFiscalPrinter& ecf = devices::fiscalPrinter(devices::Vendor::Bematech);
        ecf.reset();
        testkit::db().exec(
            QStringLiteral("insert into ecf (id, modelo, pdv) values ('10.0.0.1', '1 - Bematech', 'S')"));
        // The insert changes only the table. The program side looks at this dataset in memory, so
        // the row has to be selected into it.
        _dm5().ClientDataSetECF = testkit::db().select(QStringLiteral("select * from ecf where id = '10.0.0.1'"));
        return ecf;
    }

    // Both counters start at 0 in every test, since GoogleTest builds a new fixture object for
    // each one. A check for 1 also rules out a hook called twice.
    int tillShownClosed = 0;
    int programEnded = 0;
};

// Runs two attempts on one window: the first, with a valid password of the wrong operator, must
// leave the register as it was, and the second goes through the whole closing with the printer.
TEST_F(FechamentoJanelaTest, OwnTillNeedsItsOperatorsPasswordThenClosesWithZReduction)
{
    devices::SimulatedFiscalPrinter& ecf = impressoraPdv();
    registro(QStringLiteral("ANA"), QStringLiteral("10.0.0.1"));
    // Another operator's receipt in progress on this workstation is not the closing's to remove.
    testkit::db().exec(QStringLiteral("insert into processo (ip, operador, processo, documento)"
                                      " values ('10.0.0.1', 'BIA', 'Recebimento', 12)"));
    testkit::Responder resp;
    T_FrmRelCaixa f(QStringLiteral("O"));
    ASSERT_FALSE(f.bitencerrar->isHidden());
    // Only one operator's register is offered for closing.
    EXPECT_TRUE(T_FrmRelCaixa(QStringLiteral("T")).bitencerrar->isHidden());

    // A supervisor's password is not the register's.
    resp.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("SUP"), QStringLiteral("sup1")); });
    // The single message shows that the attempt ends at the password, before the closing question
    // is asked. Both cash rows are still in caixa.
    f.BitEncerrarClick();
    ASSERT_EQ(resp.texts(), QStringList{QStringLiteral("Senha não corresponde ao caixa !")});
    EXPECT_EQ(resp.messages().back().tipo, QLatin1Char('C'));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa")), 2);

    // Drops the refusal recorded by the first attempt. Otherwise the list compared below would
    // hold five texts instead of four.
    resp.clear();
    // The password box says what it releases.
    QString pedido;
    // Reads the label while the logon window is open, since it is gone after the click returns. A
    // hidden label is recorded as empty text, so a text that is set but not shown fails the
    // comparison.
    resp.onDialog([&pedido](QDialog& d) {
        if (auto* logon = qobject_cast<T_FrmLogon*>(&d))
            pedido = logon->lblRestricao->isHidden() ? QString() : logon->lblRestricao->text();
        return accesstest::liberarComo(d, QStringLiteral("ANA"), QStringLiteral("ana1"));
    });
    // Answers are used in the order in which they are queued, so they must follow the order of the
    // questions. The fourth message, the success notice, needs no answer.
    resp.answer(true);  // close ANA?
    resp.answer(true);  // the Z reduction
    resp.answer(false); // no summary map
    f.BitEncerrarClick();
    // Comparing the whole list also fixes the order: the Z reduction is dealt with before success
    // is reported.
    EXPECT_EQ(resp.texts(),
              (QStringList{
                  perguntaAna,
                  QStringLiteral("A Redução Z impossibilitará novas impressões\rde Cupons Fiscais!\r\rContinua ?"),
                  QStringLiteral("Redução Z concluída. \r\n Salvar Mapa Resumo ECF ? [ENTER] confirma [ESC] Cancela"),
                  QStringLiteral("Caixa encerrado com sucesso !")}));
    EXPECT_EQ(pedido, QStringLiteral("Fechamento do caixa de ANA"));
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("REDUÇÃO Z")));
    // The expected amounts stand in the where clause, so a wrong total gives a count of 0 and
    // fails just like a missing row.
    EXPECT_EQ(contar(QStringLiteral(
                  "select count(*) from caixassoma where operador = 'ANA' and saldo = 50 and dinheiro = 30")),
              1);
    // Together with the next check this shows a move: the 2 rows are in the archive and none stays
    // in caixa.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixaarquivo where operador = 'ANA'")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa")), 0);
    EXPECT_EQ(
        contar(QStringLiteral("select count(*) from auditoria where acao = 'fechamento de caixa' and usuario = 'ANA'")),
        1);
    // One row for BIA and one row in total mean that her receipt survived and that the closing
    // left no entry of its own behind.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from processo where operador = 'BIA'")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from processo")), 1);
    EXPECT_EQ(glb_caixaAberto, 0);
    EXPECT_EQ(tillShownClosed, 1);
    EXPECT_EQ(programEnded, 1);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

// A printer whose library writes no reports of type 60 (Daruma): after its Z nothing is offered to save,
// and the operator is told the day's summary map is to be typed.
TEST_F(FechamentoJanelaTest, ADarumasZAtTheClosingSaysTheDaysMapIsToBeTyped)
{
    // Does not use impressoraPdv(), which is tied to another model and to pdv = 'S'. This
    // workstation is no point-of-sale terminal.
    devices::SimulatedFiscalPrinter& ecf = devices::fiscalPrinter(devices::Vendor::Daruma);
    ecf.reset();
    testkit::db().exec(QStringLiteral("insert into ecf (id, modelo, pdv) values ('10.0.0.1', '4 - Daruma', 'N')"));
    _dm5().ClientDataSetECF = testkit::db().select(QStringLiteral("select * from ecf where id = '10.0.0.1'"));
    registro(QStringLiteral("ANA"), QStringLiteral("10.0.0.1"));
    testkit::Responder resp;
    T_FrmRelCaixa f(QStringLiteral("O"));
    resp.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("ANA"), QStringLiteral("ana1")); });
    // Only two answers are queued, because the question about saving the summary map must not
    // appear with this printer.
    resp.answer(true); // close ANA?
    resp.answer(true); // the Z reduction
    f.BitEncerrarClick();
    EXPECT_EQ(resp.texts(),
              (QStringList{
                  perguntaAna,
                  QStringLiteral("A Redução Z impossibilitará novas impressões\rde Cupons Fiscais!\r\rContinua ?"),
                  QStringLiteral("A impressora fiscal Daruma não entrega ao sistema o mapa resumo da Redução Z "
                                 "(registros 60M e 60A).\rDigite-o antes de gerar o arquivo fiscal: F7 > \"5 - ECF- "
                                 "Exportar Dados\" > \"Mapa Resumo ECF\" > \"Digitar Mapa Resumo ECF\" (Digitação "
                                 "60m e 60a)."),
                  QStringLiteral("Caixa encerrado com sucesso !")}));
    // The reset put the counter back, so 1 means that exactly one Z reduction was made.
    EXPECT_EQ(ecf.crz(), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from `60m`")), 0);
}

// This workstation does have a printer while the register belongs to another one. The missing Z
// reduction therefore follows from the register's workstation and not from a missing device.
TEST_F(FechamentoJanelaTest, SupervisorClosesAnotherWorkstationsRegisterWithoutItsDeviceSteps)
{
    devices::SimulatedFiscalPrinter& ecf = impressoraPdv();
    registro(QStringLiteral("BIA"), QStringLiteral("10.0.0.9"));
    glb_operador = QStringLiteral("SUP");
    testkit::Responder resp;
    T_FrmCaixAber f;
    f.FormShow();
    EXPECT_EQ(f.lblQuantidade->text(), QStringLiteral("1 Caixas abertos "));
    QString operadorNaJanela;
    // Plays the user while the report window is open. The cast to a reference throws if a
    // different dialog appears, so a wrong window cannot pass unnoticed. The operator is read here
    // because glb_operador is BIA only while the window is open; it is SUP again afterwards.
    resp.onDialog([&](QDialog& d) {
        auto& rel = dynamic_cast<T_FrmRelCaixa&>(d);
        operadorNaJanela = glb_operador;
        EXPECT_FALSE(rel.confirmar);
        EXPECT_TRUE(rel.bitencerrar->isEnabled());
        rel.BitEncerrarClick(); // no password asked
        return rel.result();
    });
    resp.answer(true);
    f.btFecharCaixaClick();
    EXPECT_EQ(operadorNaJanela, QStringLiteral("BIA"));
    EXPECT_EQ(resp.texts(),
              (QStringList{QStringLiteral("Após o encerramento não será possível alterar valores no caixa.\rDeseja "
                                          "realmente fechar BIA?"),
                           QStringLiteral("Caixa encerrado com sucesso !")}));
    EXPECT_FALSE(ecf.tapeText().contains(QStringLiteral("REDUÇÃO Z")));
    // The till flag and both hooks concern this workstation's own till, so closing a register of
    // another one must leave them untouched.
    EXPECT_EQ(glb_caixaAberto, 1);
    EXPECT_EQ(tillShownClosed, 0);
    EXPECT_EQ(programEnded, 0);
    EXPECT_EQ(glb_operador, QStringLiteral("SUP"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixassoma where operador = 'BIA'")), 1);
    EXPECT_EQ(
        contar(QStringLiteral("select count(*) from auditoria where acao = 'fechamento de caixa' and usuario = 'BIA'")),
        1);
    // The list counted 1 register before; 0 rows shows that it was read again after the closing.
    EXPECT_EQ(f.modelo->rowCount(), 0);
}

TEST_F(FechamentoJanelaTest, RegisterOfAnotherBranchOrWithoutManagerRightCanOnlyBeLookedAt)
{
    // In each case exactly one condition is missing: first the branch is foreign but the right is
    // there, then the branch matches but the right is gone. Either one alone must disable the
    // button.
    struct Caso {
        const char* nome;
        QString filial;
        bool gerente;
    };
    for (const Caso& caso : {Caso{"other branch", QStringLiteral("00002"), true},
                             Caso{"no manager right", QStringLiteral("00001"), false}}) {
        SCOPED_TRACE(caso.nome);
        // Without this the first case's register would still be listed in the second, and the
        // label would count 2.
        testkit::clearTables({"caixa"});
        testkit::db().exec(QStringLiteral("update senhas set gerente = :g where operador = 'SUP'"),
                           {{QStringLiteral("g"), caso.gerente ? QStringLiteral("S") : QStringLiteral("N")}});
        registro(QStringLiteral("BIA"), QStringLiteral("10.0.0.9"), caso.filial);
        glb_operador = QStringLiteral("SUP");
        testkit::Responder resp;
        T_FrmCaixAber f;
        // In Qt setChecked does not emit clicked, so the click handler is called explicitly. With
        // the box checked the register of branch 00002 is found as well.
        f.CheckBox1->setChecked(true);
        f.CheckBox1Click();
        ASSERT_EQ(f.lblQuantidade->text(), QStringLiteral("1 Caixas abertos ."));
        // Starts as true so that the test fails if the window never opens and the handler never
        // runs.
        bool podeFechar = true;
        QString filialNaJanela;
        resp.onDialog([&](QDialog& d) {
            podeFechar = dynamic_cast<T_FrmRelCaixa&>(d).bitencerrar->isEnabled();
            filialNaJanela = glb_filial;
            return 0;
        });
        f.btFecharCaixaClick();
        EXPECT_FALSE(podeFechar);
        EXPECT_EQ(filialNaJanela, caso.filial);
        // The register's branch is in force only while its window is open; afterwards the
        // session's own branch is back.
        EXPECT_EQ(glb_filial, QStringLiteral("00001"));
    }
}

TEST_F(FechamentoJanelaTest, ClaimLeftByACrashedClosingIsRetakenOnlyByItsWorkstation)
{
    registro(QStringLiteral("ANA"), QStringLiteral("10.0.0.1"));
    testkit::db().exec(
        QStringLiteral("insert into caixafechando (operador, codigofilial, ip) values ('ANA', '00001', '10.0.0.9')"));
    {
        // The block ends the first Responder and window before the second attempt, which then
        // starts with no recorded messages.
        testkit::Responder resp;
        T_FrmRelCaixa f(QStringLiteral("O"));
        f.BitEncerrarClick();
        EXPECT_EQ(resp.texts(), QStringList{outroTerminal});
        EXPECT_EQ(resp.messages().back().tipo, QLatin1Char('I'));
        EXPECT_EQ(resp.dialogCount(), 0); // refused before the password
        EXPECT_EQ(f.result(), int(QDialog::Rejected));
        EXPECT_EQ(glb_caixaAberto, 0); // the register is this workstation's
        EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa")), 2);
    }
    // The claim of this workstation's own crashed closing.
    testkit::db().exec(QStringLiteral("update caixafechando set ip = '10.0.0.1'"));
    testkit::Responder resp;
    resp.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("ANA"), QStringLiteral("ana1")); });
    T_FrmRelCaixa f(QStringLiteral("O"));
    f.BitEncerrarClick();
    // value(1) gives an empty string when fewer than two messages came, so a missing notice fails
    // the check instead of reading past the end of the list.
    EXPECT_EQ(resp.texts().value(1), QStringLiteral("Caixa encerrado com sucesso !"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa")), 0);
    // A null and an empty QString compare equal, so this holds when no claim row is left as well
    // as when its ip is blank.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select ip from caixafechando")).toString(), QString());
}

TEST_F(FechamentoJanelaTest, FailureInTheMiddleLeavesTheRegisterOpenAndTheClosingCanRunAgain)
{
    registro(QStringLiteral("ANA"), QStringLiteral("10.0.0.1"));
    // Raises an error only for the audit line of a closing; other audit lines still go in. The
    // closing thus fails at a known step inside the database work.
    testkit::db().exec(
        QStringLiteral("create or replace trigger falha_auditoria before insert on auditoria for each row"
                       " begin if new.acao = 'fechamento de caixa' then"
                       " signal sqlstate '45000' set message_text = 'falha simulada'; end if; end"));
    testkit::Responder resp;
    auto senha = [](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("ANA"), QStringLiteral("ana1")); };
    resp.onDialog(senha);
    T_FrmRelCaixa f(QStringLiteral("O"));
    f.BitEncerrarClick();
    // An ASSERT, because the lines below index the second text.
    ASSERT_EQ(resp.texts().size(), 2);
    EXPECT_TRUE(resp.texts()[1].startsWith(QStringLiteral("Informe o erro abaixo ao suporte : \r\r")));
    EXPECT_TRUE(resp.texts()[1].contains(QStringLiteral("falha simulada")));
    // Read together, the counts show that nothing is half done: both rows remain in caixa, and
    // there are no totals, no archive rows and no process mark.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixassoma")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixaarquivo")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from processo")), 0);
    // The same window is used for the second attempt, so it and its button must be usable again
    // after the error.
    EXPECT_TRUE(f.bitencerrar->isEnabled());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(glb_caixaAberto, 1);

    testkit::db().exec(QStringLiteral("drop trigger falha_auditoria"));
    resp.clear();
    resp.onDialog(senha);
    // Taken as a starting point because the check below counts only the dialogs of the second
    // attempt, whatever the count is at this moment.
    int previas = resp.dialogCount();
    f.BitEncerrarClick();
    EXPECT_EQ(resp.texts(), (QStringList{perguntaAna, QStringLiteral("Caixa encerrado com sucesso !")}));
    // No fiscal printer: the detailed cash report follows the closing.
    EXPECT_EQ(resp.dialogCount() - previas, 2); // the password, then the preview
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixassoma")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa")), 0);
}

} // namespace fechamentojanelatest
