// The revenue windows and the expense and revenue report windows driven as a person drives them:
// the chart, a posting withdrawn from a bank account with its receipt, the query (account change,
// cancellation, reprint), and the four reports of each report window.
#include "ReceitasFixture.h"
#include "core/DataModules.h"
#include "payables/screens/T_frmRecCons.h"
#include "payables/screens/T_frmRecLanca.h"
#include "payables/screens/T_frmReceitas.h"
#include "payables/screens/T_frmRelDesp.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace pagartest;
using namespace payables;

namespace {

// Each test drives real windows on the revenue fixture. Answers and dialog handlers are queued in
// a testkit::Responder before the key or click that opens the dialog, because the test regains
// control only once the dialog has closed.
class ReceitasTelasTest : public receitastest::ReceitasTest {
protected:
    void SetUp() override
    {
        ReceitasTest::SetUp();
        auto& c = testkit::db();
        // The working date is the server's day, as after a start of day.
        glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
        // With the till closed the posting window keeps its confirm button disabled, so the tests
        // that post need this set before the window is built.
        glb_caixaAberto = 1;
        // A one-row result of literals supplies these settings without a table. Under them the
        // receipt of a new posting opens as a preview.
        _dm5().ClientDataSetECF =
            c.select(QStringLiteral("select 'N' as impdiretolpt1, 'S' as usargerenciador"));
    }
    void TearDown() override
    {
        // The flag is a global and would otherwise carry over to tests that run later in the same
        // process.
        glb_caixaAberto = 0;
        ReceitasTest::TearDown();
    }

    // Keeps the text pages of the next preview shown.
    static void guardarPrevia(testkit::Responder& r, QStringList& paginas)
    {
        // The page list is captured by reference, so it must live until the preview has been
        // shown. It is emptied first and thus holds only the latest preview. The cast is to a
        // reference, so a dialog of another type throws std::bad_cast instead of being read
        // wrongly.
        r.onDialog([&paginas](QDialog& d) {
            paginas.clear();
            for (const QStringList& p : dynamic_cast<report::PreviewWindow&>(d).document().textPages)
                paginas << p.join(QLatin1Char('\n'));
            return int(QDialog::Accepted);
        });
    }
};

} // namespace

TEST_F(ReceitasTelasTest, TheChartByKeys)
{
    testkit::Responder r;
    T_frmReceitas f;
    testkit::mostrar(f);
    // The table holds three accounts; the one of branch 00002 must not appear.
    ASSERT_EQ(f.contas().recordCount(), 2);
    testkit::clicar(f, QStringLiteral("Adicionar"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtconta"));
    // The window proposes the number after the highest one, 00002, and pads it to five digits when
    // the field is left: 3 becomes 00003.
    EXPECT_EQ(f.txtconta->text(), QStringLiteral("3"));
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(f.txtconta->text(), QStringLiteral("00003"));
    // Typed in lower case and expected in upper case, both in the message and in the table.
    testkit::digitarEnter(QStringLiteral("vendas de sucata"));
    testkit::tecla(Qt::Key_Return); // "Confirmar"
    EXPECT_EQ(r.texts(), QStringList({"Conta (VENDAS DE SUCATA) cadastrada com sucesso!"}));
    EXPECT_EQ(linhas(QStringLiteral("select conta, descricao, grupo from receitas where conta = '00003'")),
              QStringList({"00003 VENDAS DE SUCATA 1"}));
    testkit::clicar(f.Button2);

    testkit::escolherAba(f.PageControl1, QStringLiteral("Sub-Contas"));
    testkit::clicar(f, QStringLiteral("Adicionar"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtsubconta"));
    // Accepts the proposed code. Account 00001 already has sub-accounts 00001 and 00002, so 00003
    // is expected.
    testkit::tecla(Qt::Key_Return);
    testkit::digitarEnter(QStringLiteral("sala 3"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("chkReceita"));
    testkit::tecla(Qt::Key_Space); // a control account
    testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_Return); // "&Confirmar"
    EXPECT_EQ(r.lastText(), QStringLiteral("Sub-Conta (SALA 3) cadastrada com sucesso \nna receita (ALUGUEIS)."));
    EXPECT_EQ(linhas(QStringLiteral("select idconta, idsubconta, descricao, receita from receitasub"
                                    " where idsubconta = '00003'")),
              QStringList({"00001 00003 SALA 3 N"}));
}

// The account buttons need the first right and the sub-account buttons need both. With N and S
// even the sub-account buttons are off, so the second right alone opens nothing, and an empty
// value counts as no right.
TEST_F(ReceitasTelasTest, ChartButtonsFollowTheRights)
{
    struct Caso {
        const char* cad;
        const char* sub;
        bool contas, subcontas;
    };
    for (const Caso& k : {Caso{"S", "S", true, true}, Caso{"S", "N", true, false}, Caso{"N", "S", false, false},
                          Caso{"", "S", false, false}}) {
        // The value in cad goes to despesasCad and the one in sub to receitascad. The window is
        // built after the update, so that it starts with the rights of this round.
        testkit::db().exec(QStringLiteral("update senhas set despesasCad = :a, receitascad = :b"),
                           {{QStringLiteral("a"), QString::fromLatin1(k.cad)}, {QStringLiteral("b"), QString::fromLatin1(k.sub)}});
        T_frmReceitas f;
        testkit::mostrar(f);
        for (QPushButton* b : {f.btCadastrar, f.btExcluir, f.BitBtn3})
            EXPECT_EQ(b->isEnabled(), k.contas) << k.cad << k.sub;
        for (QPushButton* b : {f.BitBtn1, f.BitBtn2, f.BitBtn4})
            EXPECT_EQ(b->isEnabled(), k.subcontas) << k.cad << k.sub;
    }
}

// Follows one posting through its life: entered with a bank account, moved to another account,
// reprinted and cancelled. A second posting is added halfway to show that each step touches only
// the first.
TEST_F(ReceitasTelasTest, PostFindMoveAndCancelARevenueByKeys)
{
    testkit::Responder r;
    QStringList recibo;
    {
        T_frmRecLanca f;
        testkit::mostrar(f);
        ASSERT_TRUE(f.btConfirma->isEnabled());
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtValor"));
        // Typed with a decimal comma; the field, the table and the receipt show a point.
        testkit::digitarEnter(QStringLiteral("150,25"));
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("ComboBox1"));
        testkit::digitar(QStringLiteral("00001"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("ComboBox2"));
        testkit::digitar(QStringLiteral("00001"));
        testkit::tecla(Qt::Key_Return);
        testkit::digitarEnter(QStringLiteral("aluguel da sala"));
        testkit::tecla(Qt::Key_Return); // the fiscal date stays the working date
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cboContaBanco"));
        testkit::digitarEnter(QStringLiteral("1234-5"));
        testkit::digitarEnter(QStringLiteral("77"));
        // The two answers and the preview handler are used up in the order in which the dialogs
        // appear, so they must be queued in that order.
        r.answer(true); // "Confirma lançamento ? "
        r.answer(true); // "Deseja imprimir o lançamento ? "
        guardarPrevia(r, recibo);
        testkit::tecla(Qt::Key_Return); // "&Confirmar Lançamento"
        EXPECT_EQ(r.texts(), QStringList({"Confirma lançamento ? ", "Deseja imprimir o lançamento ? "}));
        // After a posting the amount goes back to zero while the account stays chosen, and the
        // focus returns to the amount, ready for the next entry.
        EXPECT_EQ(f.txtValor->text(), QStringLiteral("0.00"));
        EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("00001 ALUGUEIS"));
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtValor"));
    }
    EXPECT_EQ(linhas(QStringLiteral("select valor, conta, descricaoconta, subconta, descricaosubconta, historico,"
                                    " contabancaria, cheque from movreceitas")),
              QStringList({"150.25 00001 ALUGUEIS 00001 SALA 1 ALUGUEL DA SALA 1234-5 77"}));
    // Money taken from a bank account for the till is a debit there. The column is read without a
    // cast and so shows its four decimals.
    EXPECT_EQ(linhas(QStringLiteral("select valordebito, historico from movcontasbanco")),
              QStringList({"150.2500 Retirada para o caixa 00001"}));
    ASSERT_EQ(recibo.size(), 1);
    for (const char* t : {"LOJA MODELO", "L A N Ç A M E N T O  D E  R E C E I T A S", "Conta: 00001 ALUGUEIS",
                          "Sub-Conta: 00001 SALA 1", "Valor:R$   150.25", " Histórico: ALUGUEL DA SALA", "Op.: ANA"})
        EXPECT_TRUE(recibo[0].contains(QString::fromUtf8(t))) << t;

    // Another posting of the same moment, with its own bank debit.
    lancarReceita(testkit::db(), receitastest::lancamento("40", "00001 ALUGUEIS", "00001 SALA 1", "1234-5"));

    QTemporaryDir dir;
    // Forgets the messages of the posting window, so the texts compared below come from the query
    // window only.
    r.clear();
    {
        T_frmRecCons f;
        // The printer device is replaced by a file in the temporary directory, which must outlive
        // the window. It has to be set before the reprint.
        f.dispositivoImpressora = dir.filePath(QStringLiteral("lpt1"));
        testkit::mostrar(f);
        ASSERT_EQ(f.lancamentos().recordCount(), 2);
        EXPECT_EQ(f.lblTotal->text(), QStringLiteral("190.25"));

        // Move the first posting to JUROS / APLICACAO.
        testkit::clicar(f, QStringLiteral("Alterar Conta"));
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cboConta"));
        // One letter is enough for the box to complete the description; the code field then shows
        // which account was found.
        testkit::digitar(QStringLiteral("J"));
        testkit::tecla(Qt::Key_Return);
        EXPECT_EQ(f.txtCodigoConta->text(), QStringLiteral("00002"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cboSubConta"));
        testkit::digitar(QStringLiteral("A"));
        testkit::tecla(Qt::Key_Return);
        EXPECT_EQ(f.txtCodigoSub->text(), QStringLiteral("00001"));
        testkit::clicar(f, QStringLiteral("OK"));
        EXPECT_EQ(r.texts(), QStringList({"Receita alterada!"}));
        // Sub-account 00001 exists under both accounts, so only the description APLICACAO proves
        // that it was looked up under the new one. The second posting must be unchanged.
        EXPECT_EQ(linhas(QStringLiteral("select conta, descricaoconta, subconta, descricaosubconta from movreceitas"
                                        " order by id_inc")),
                  QStringList({"00002 JUROS 00001 APLICACAO", "00001 ALUGUEIS 00001 SALA 1"}));

        // Reprint: always straight to the printer.
        r.answer(true);
        f.selecionar(0);
        testkit::clicar(f, QStringLiteral("Reimprimir"));
        QFile lpt(f.dispositivoImpressora);
        ASSERT_TRUE(lpt.open(QIODevice::ReadOnly));
        const QByteArray bruto = lpt.readAll();
        // The printer gets plain letters: the title has a C here where the preview shows a
        // cedilla.
        for (const char* t : {"L A N C A M E N T O  D E  R E C E I T A S", "Conta: 00002", " Receita: S", "Op.: ANA"})
            EXPECT_TRUE(bruto.contains(t)) << t;

        // Cancel the first: its bank debit goes, the other posting and its debit stay.
        r.answer(true);
        f.selecionar(0);
        testkit::clicar(f, QStringLiteral("Excluir"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Excluir lançamento ?"));
        EXPECT_EQ(f.lancamentos().recordCount(), 1);
    }
    // What remains is the posting of 40.00 together with its own debit, so the cancelled pair went
    // as a whole.
    EXPECT_EQ(linhas(QStringLiteral("select valor from movreceitas")), QStringList({"40.00"}));
    EXPECT_EQ(linhas(QStringLiteral("select valordebito from movcontasbanco")), QStringList({"40.0000"}));
}

// Three obstacles in turn: no amount, an unknown bank account, and a database error while the bank
// debit is written. After the last one the revenue row must be gone too, since both rows belong to
// one posting.
TEST_F(ReceitasTelasTest, APostingRefusedOrFailedLeavesNothing)
{
    testkit::Responder r;
    T_frmRecLanca f;
    testkit::mostrar(f);
    testkit::clicar(f.btConfirma);
    EXPECT_EQ(r.texts(), QStringList({"Digite um valor para receita!"}));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtValor"));
    testkit::digitarEnter(QStringLiteral("10"));
    testkit::digitar(QStringLiteral("00001"));
    testkit::tecla(Qt::Key_Return);
    testkit::digitar(QStringLiteral("00001"));
    testkit::tecla(Qt::Key_Return);
    // Two Enter keys pass over the history and the fiscal date to reach the bank account box.
    testkit::tecla(Qt::Key_Return);
    testkit::tecla(Qt::Key_Return);
    // An unknown bank account is refused on leaving its box.
    testkit::digitarEnter(QStringLiteral("9999"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Conta não localizada !"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboContaBanco"));
    // Sets the text directly to a valid account, so the confirmation gets past the account check
    // and fails only at the insert.
    f.cboContaBanco->setEditText(QStringLiteral("1234-5"));
    // This trigger has no condition and blocks every insert into movcontasbanco, so it is dropped
    // right after the click, before the results are checked.
    testkit::db().exec(QStringLiteral("create trigger falha_banco before insert on movcontasbanco for each row"
                                      " signal sqlstate '45000' set message_text = 'banco fora do ar'"));
    r.answer(true);
    testkit::clicar(f.btConfirma);
    testkit::db().exec(QStringLiteral("drop trigger falha_banco"));
    // The message joins the window's own sentence with the text of the database, so the operator
    // sees the cause.
    EXPECT_TRUE(r.lastText().startsWith(QStringLiteral("Não foi possível efetuar a sangria ! "))) << r.lastText().toStdString();
    EXPECT_TRUE(r.lastText().contains(QStringLiteral("banco fora do ar")));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movreceitas")), 0);

    // With the till closed the window opens but cannot post.
    glb_caixaAberto = 0;
    T_frmRecLanca fechado;
    testkit::mostrar(fechado);
    EXPECT_FALSE(fechado.btConfirma->isEnabled());
}

TEST_F(ReceitasTelasTest, TheFourReportsOfEachReportWindow)
{
    auto& c = testkit::db();
    c.exec(QStringLiteral("insert into despesas (codigofilial, conta, descricao, grupo) values ('00001', '00001', 'PESSOAL', '1')"));
    c.exec(QStringLiteral("insert into movdespesas (codigofilial, data, conta, descricaoconta, subconta, descricaosubconta,"
                          " valor, despesa, tipodespesa) values ('00001', current_date, '00001', 'PESSOAL', '00001',"
                          " 'SALARIOS', 1000, 'S', 'F')"));
    lancarReceita(c, receitastest::lancamento("80"));
    testkit::Responder r;
    QStringList paginas;
    // Takes the common type T_frmRelContas, so the same steps serve the expense and the revenue
    // window. The titles differ in all eight runs, which also tells a new preview from pages kept
    // from the run before.
    auto imprimir = [&](T_frmRelContas& f, QRadioButton* tipo, QRadioButton* impressao, const char* titulo) -> QString {
        testkit::clicarEm(tipo);
        testkit::clicarEm(impressao);
        // An individual report needs an account first; typing 0 picks one whose code begins with
        // that digit.
        if (tipo == f.rdIndividual) {
            testkit::clicarEm(f.cboConta);
            testkit::digitar(QStringLiteral("0"));
            testkit::tecla(Qt::Key_Return);
        }
        guardarPrevia(r, paginas);
        testkit::clicar(tipo == f.rdGeral ? f.btImprimirGeral : f.btImprimirIndividual);
        EXPECT_FALSE(paginas.isEmpty()) << titulo;
        // EXPECT does not stop the run, and ASSERT cannot be used in a lambda that returns a
        // value, so this return guards the access to the first page.
        if (paginas.isEmpty())
            return QString();
        EXPECT_TRUE(paginas[0].contains(QString::fromLatin1(titulo))) << titulo;
        return paginas[0];
    };
    // The individual report without an account: each window says so in its own words.
    {
        T_frmRelDesp d;
        testkit::mostrar(d);
        testkit::clicarEm(d.rdIndividual);
        testkit::clicar(d.btImprimirIndividual);
        T_frmRelRec rec;
        testkit::mostrar(rec);
        testkit::clicarEm(rec.rdIndividual);
        testkit::clicar(rec.btImprimirIndividual);
        EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Selecione uma conta antes de imprimir !"),
                                          QStringLiteral("Selecione uma conta antes de imprimir. ")}));
        r.clear();
    }
    {
        T_frmRelDesp f;
        testkit::mostrar(f);
        // The general report goes with rdAnalitica and rdSintetica, the individual one with
        // rdAnalitico and rdSintetico. They are separate buttons whose names differ by one letter.
        imprimir(f, f.rdGeral, f.rdAnalitica, "RELATORIO DE DESPESAS - GERAL ANALITICO");
        imprimir(f, f.rdGeral, f.rdSintetica, "RELATORIO DE DESPESAS - GERAL SINTETICO");
        imprimir(f, f.rdIndividual, f.rdAnalitico, "RELATORIO DE DESPESAS - INDIVIDUAL ANALITICO");
        const QString s = imprimir(f, f.rdIndividual, f.rdSintetico, "RELATORIO DE DESPESAS - INDIVIDUAL SINTETICO");
        // The spaces are part of the expected text: they fix the column of the total, which lies
        // further right here than in the revenue report.
        EXPECT_TRUE(s.contains(QStringLiteral("Total Geral das Despesas    ==>                                        1,000.00")));
    }
    {
        T_frmRelRec f;
        testkit::mostrar(f);
        EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Relatório de Receitas"));
        imprimir(f, f.rdGeral, f.rdAnalitica, "RELATORIO DE RECEITAS - GERAL ANALITICO");
        imprimir(f, f.rdGeral, f.rdSintetica, "RELATORIO DE RECEITAS - GERAL SINTETICO");
        imprimir(f, f.rdIndividual, f.rdAnalitico, "RELATORIO DE RECEITAS - INDIVIDUAL ANALITICO");
        const QString s = imprimir(f, f.rdIndividual, f.rdSintetico, "RELATORIO DE RECEITAS - INDIVIDUAL SINTETICO");
        EXPECT_TRUE(s.contains(QStringLiteral("Total Geral das Receitas    ==>              80.00")));
    }
    // Without the report right nothing is printed.
    c.exec(QStringLiteral("update senhas set despesasrel = 'N'"));
    r.clear();
    T_frmRelDesp f;
    testkit::mostrar(f);
    // The window still opens without the right; the refusal comes only when printing is asked for.
    testkit::clicar(f.btImprimirGeral);
    EXPECT_EQ(r.texts(), QStringList({"Operador não tem acesso !"}));
}
