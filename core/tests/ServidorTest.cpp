/*
 * Checks the server version query, the terminal id file, the update notices with their window, and
 * the station's configuration line. Tests that need the database call apontarParaBancoDeTeste
 * first. Those that need a file work under paths::home() and remove it beforehand, so that
 * leftovers from an earlier run do not decide the result.
 */
#include "core/ConfiguracaoEstacao.h"
#include "core/DataModules.h"
#include "core/Helpers.h"
#include "core/Servidor.h"
#include "core/screens/T_frmMensagemAtualizacao.h"
#include "core/tests/Apoio.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Messages.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(Servidor, VersaoServidorReadsTheServerAndClosesTheConnection)
{
    apontarParaBancoDeTeste();
    const QString v = VersaoServidor();
    EXPECT_FALSE(v.isEmpty());
    // VersaoServidor opens the shared connection itself, so it must not leave it open for the next
    // user.
    EXPECT_FALSE(_dm().ConnecDm.isOpen());
}

TEST(Servidor, IdTerminalIsCreatedOnceAndNeverRewritten)
{
    const QString arquivo = paths::home() + "/idTerminal.txt";
    QFile::remove(arquivo);
    const QString id = RetornaIdTerminal();
    // One blank, six digits, a 1, the 36 characters of the hyphenated hexadecimal groups and a
    // final 0 make 45.
    EXPECT_EQ(id.size(), 45);
    EXPECT_TRUE(QRegularExpression("^ \\d{6}1[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}0$")
                    .match(id)
                    .hasMatch())
        << id.toStdString();
    // The second call must return the stored id; only after the file is removed does a new one
    // appear.
    EXPECT_EQ(RetornaIdTerminal(), id);
    QFile::remove(arquivo);
    EXPECT_NE(RetornaIdTerminal(), id);
    // An empty first line gives the IP address and leaves the file as it is.
    textfiles::writeLines(arquivo, {"", "outra"});
    // The second line is not used as a fallback.
    EXPECT_EQ(RetornaIdTerminal(), RetornaIPLocal());
    EXPECT_EQ(textfiles::readLines(arquivo), QStringList({"", "outra"}));
    QFile::remove(arquivo);
}

TEST(Servidor, UpdateNoticeOncePerOperatorAndBranch)
{
    apontarParaBancoDeTeste();
    // A read mark left for ANA in branch 00001 would hide the notice and upset the count below.
    testkit::clearTables({"mensagematualizacao", "mensagematualizacaolida"});
    glb_versao = "1.0.0.01";
    testkit::db().exec("insert into mensagematualizacao (mensagem, versao, form) values "
                       "('Novidades da tela', '1.0.0.01', '_main_1'), ('Antiga', '0.9.0.01', '_frmAuditoria')");
    // With false as the last argument the notice is only looked up, so it can still be shown
    // again.
    EXPECT_EQ(VerificaMensagemAtualizacao("1.0.0.01", "_main_1", "ANA", "00001", false), QString("Novidades da tela"));
    EXPECT_EQ(VerificaMensagemAtualizacao("1.0.0.01", "_frmAuditoria", "ANA", "00001", false),
              QString()); // other version
    // With true the call records the reading and returns an empty text; the query below finds that
    // one row under today's date.
    EXPECT_EQ(VerificaMensagemAtualizacao("1.0.0.01", "_main_1", "ANA", "00001", true), QString());
    EXPECT_EQ(testkit::db()
                  .scalar("select count(*) from mensagematualizacaolida where operador='ANA' and "
                          "codigofilial='00001' and data=current_date")
                  .toInt(),
              1);
    EXPECT_EQ(VerificaMensagemAtualizacao("1.0.0.01", "_main_1", "ANA", "00001", false), QString());
    // The mark belongs to operator and branch together, so ANA still gets the notice in branch
    // 00002.
    EXPECT_EQ(VerificaMensagemAtualizacao("1.0.0.01", "_main_1", "ANA", "00002", false), QString("Novidades da tela"));
}

TEST(Servidor, NoticeWindowReturnsTrueOnlyWhenTickedAndClosedByTheButton)
{
    testkit::Responder r;
    r.onDialog([](QDialog& d) {
        auto& f = static_cast<T_frmMensagemAtualizacao&>(d);
        EXPECT_EQ(f.windowTitle(), QString(" TOLV.net "));
        f.chkMsgLida->setChecked(true);
        // The click closes the window, so result() already holds what the button set.
        f.BtnOK->click();
        return f.result();
    });
    EXPECT_TRUE(T_frmMensagemAtualizacao::Mensagem("texto", "Formulário Principal TOLV.net", "Olá ANA!"));
    r.onDialog([](QDialog& d) {
        static_cast<T_frmMensagemAtualizacao&>(d).BtnOK->click();
        return d.result();
    });
    EXPECT_FALSE(T_frmMensagemAtualizacao::Mensagem("texto", "", ""));
    r.onDialog([](QDialog& d) {
        static_cast<T_frmMensagemAtualizacao&>(d).chkMsgLida->setChecked(true);
        // The tick alone is not enough: a rejected window gives false even with the box ticked.
        return int(QDialog::Rejected); // closed by the title-bar box
    });
    EXPECT_FALSE(T_frmMensagemAtualizacao::Mensagem("texto", "", ""));
}

TEST(ConfiguracaoEstacao, LastLineCountsAndShortLinesGiveEmptyColumns)
{
    const QString arquivo = paths::home() + "/c/tolv.cnf";
    QFile::remove(arquivo);
    // A missing file gives an empty optional, not a configuration with blank fields.
    EXPECT_FALSE(lerConfiguracaoEstacao().has_value());
    // The columns have fixed widths: 00003N001N2 splits into 00003, N, 001, N and 2. The two lines
    // differ in branch and cash number, which shows that the last one wins.
    textfiles::writeLines(arquivo, {"00002S002N1", "00003N001N2"});
    auto c = lerConfiguracaoEstacao();
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->filial, QString("00003"));
    EXPECT_EQ(c->caixa, QString("N"));
    EXPECT_EQ(c->numeroCaixa, QString("001"));
    EXPECT_EQ(c->somentePDV, QString("N"));
    EXPECT_EQ(c->modeloECF, QString("2"));
    // The text ends inside the three-character cash number, so that field keeps the single 0 and
    // the later ones are empty.
    const ConfiguracaoEstacao curta = interpretarConfiguracaoEstacao("00001S0");
    EXPECT_EQ(curta.filial, QString("00001"));
    EXPECT_EQ(curta.numeroCaixa, QString("0"));
    EXPECT_EQ(curta.somentePDV, QString());
    EXPECT_EQ(curta.modeloECF, QString());
}
