// The expense and withdrawal query: the list and its total from the filters, the printed list, the
// refusals of the deletion, the deletion of another operator's posting with a release (audited with
// both names), the undoing of a refund, the account change and the administrative cash mark.

#include "cash/Sangria.h"
#include "cash/MovimentoDiario.h"
#include "cash/screens/T_FrmCaixaPer.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "cash/screens/T_frmConsDesp.h"
#include "platform/testkit/Usuario.h"
#include "cash/tests/SangriaJanelaFixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace sangriajanela;

namespace consdesptest {

// Posts one entry in branch 00001, account 00001, dated today for fiscal purposes, through the
// program's own cash::lancar, so its side effects on other tables happen as well. The returned
// number is the posting's id_inc, which the tests use to find the row and its audit line. A
// non-zero devolucao ties the posting to that return number; 0 means no return.
qint64 postar(const char* operador, const char* valor, const char* subconta = "00001", int devolucao = 0)
{
    cash::LancamentoDespesa l;
    l.filial = QStringLiteral("00001");
    l.operador = QString::fromLatin1(operador);
    l.ip = QStringLiteral("10.0.0.1");
    l.valor = cashtest::moeda(valor);
    l.conta = QStringLiteral("00001");
    l.subconta = QString::fromLatin1(subconta);
    l.historico = QStringLiteral("teste");
    l.devolucao = devolucao;
    l.datafiscal = QDate::currentDate();
    return cash::lancar(testkit::db(), l);
}

} // namespace consdesptest

using namespace consdesptest;

// Adds nothing to the shared fixture. TEST_F takes its suite name from the class, so this gives
// the tests the window's own name.
class T_frmConsDespTest : public SangriaJanelaTest {};

TEST_F(T_frmConsDespTest, ListsByFiltersWithTheTotalOutsideTheValueRangeAndPrints)
{
    postar("ANA", "10");
    postar("ANA", "20", "00003");
    postar("BIA", "40");
    // The 40 is now both BIA's and not a withdrawal, so the last filter below, ANA with sangria
    // 'S', leaves it out.
    testkit::db().exec(QStringLiteral("update movdespesas set sangria = 'N' where valor = 40"));
    testkit::Responder r;
    T_frmConsDesp f;
    f.FormShow();
    // A null operator lifts that filter, so the postings of ANA and BIA are listed together: 10 +
    // 20 + 40 = 70.
    f.definirOperador(QString());
    f.btFiltrarClick();
    EXPECT_EQ(f.lista().linhas.recordCount(), 3);
    EXPECT_EQ(f.Label6->text(), QStringLiteral("70.00"));

    // The range 15 to 45 drops the 10 from the rows and keeps 20 and 40. The label must stay at
    // 70.00, because the total is taken over the other filters only.
    f.Valor1->setText(QStringLiteral("15"));
    f.Valor2->setText(QStringLiteral("45"));
    f.btFiltrarClick();
    EXPECT_EQ(f.lista().linhas.recordCount(), 2);
    EXPECT_EQ(f.Label6->text(), QStringLiteral("70.00"));

    // The value range is still set here. ANA's withdrawals are 10 and 20, so the total is 30.00,
    // but only the 20 falls in the range and is listed.
    f.sangria = QStringLiteral("S");
    f.definirOperador(QStringLiteral("ANA"));
    f.btFiltrarClick();
    EXPECT_EQ(f.lista().linhas.recordCount(), 1);
    EXPECT_EQ(f.Label6->text(), QStringLiteral("30.00"));

    QString previa;
    // The handler has to be registered before the click, because the preview opens and closes
    // inside btImprimirClick.
    r.onDialog(guardarPrevia(previa));
    f.btImprimirClick();
    EXPECT_TRUE(previa.contains(QStringLiteral("Listagem de despesas")));
    EXPECT_TRUE(previa.contains(QStringLiteral("00001-GERAIS")));
    EXPECT_TRUE(previa.contains(QStringLiteral("00003-DEVOLUCOES")));
    // The printed total follows the label, not the printed rows: 30.00 although only the 20 is
    // listed.
    EXPECT_TRUE(previa.contains(QStringLiteral("Total R$:30.00")));
    EXPECT_TRUE(previa.contains(QStringLiteral("Página: 001")));
}

TEST_F(T_frmConsDespTest, DeletionRefusals)
{
    // nome labels a failure through SCOPED_TRACE, preparo is the SQL that makes the posting
    // undeletable, and texto is the one message expected.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* texto;
    };
    // Each case spoils a single column of a posting that is otherwise ANA's, of today and of
    // branch 00001, so the message can only come from that column.
    const std::vector<Caso> casos = {
        {"other branch", "update movdespesas set codigofilial = '00002'",
         "Não é possível excluir. Lançamento de outra filial !"},
        {"closed till", "update movdespesas set encerrado = 'S'",
         "Não é possível excluir. Caixa deste lançamento já encerrado !"},
        {"another day", "update movdespesas set data = current_date - interval 1 day", "Data diferente do dia !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The updates have no where clause and the final count expects 1, so the row kept by the
        // previous case must go first.
        testkit::clearTables({"movdespesas"});
        postar("ANA", "10");
        testkit::db().exec(QString::fromLatin1(c.preparo));
        testkit::Responder r;
        T_frmConsDesp f;
        f.FormShow();
        // The branch and start date are widened so that the row moved to branch 00002 and the one
        // dated yesterday are still listed. Without this the deletion would have no row to refuse.
        f.definirFilial(QStringLiteral("Todas"));
        f.inicio->setDate(QDate::currentDate().addDays(-1));
        f.btFiltrarClick();
        f.btExcluirClick();
        // Comparing the whole list of texts also proves that the refusal comes before the "Excluir
        // lançamento ?" question, which would otherwise be recorded too.
        EXPECT_EQ(r.texts(), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from movdespesas")), 1);
    }
}

TEST_F(T_frmConsDespTest, OpenedFromTheMainMenuTheDeleteButtonStaysDisabledWithTheTillClosed)
{
    // Cleared before the window is built and shown, since the button is checked straight after
    // FormShow with no filter or click in between.
    glb_caixaAberto = 0;
    T_frmConsDesp f;
    f.FormShow();
    EXPECT_FALSE(f.btExcluir->isEnabled());
}

TEST_F(T_frmConsDespTest, AnotherOperatorsPostingIsDeletedWithAReleaseAndAuditedWithBothNames)
{
    const qint64 n = postar("BIA", "10");
    // Builds the till line of a transfer to CAIO. Its only link to the posting is the interpolador
    // value at the end of historico, so the deletion must find it through that text. Using a third
    // operator lets the later count single out this line.
    testkit::db().exec(
        QStringLiteral("insert into caixa (operador, CodigoFilial, tipopagamento, valor, data, historico)"
                       " values ('CAIO', '00001', 'SU', 10, current_date, :h)"),
        {{QStringLiteral("h"),
          QStringLiteral("TR Transferência ") +
              testkit::db()
                  .scalar(QStringLiteral("select interpolador from movdespesas where id_inc = :n"), {{QStringLiteral("n"), n}})
                  .toString()}});
    testkit::Responder r;
    T_frmConsDesp f;
    f.FormShow();
    f.btFiltrarClick();
    ASSERT_EQ(f.lista().linhas.recordCount(), 1);

    // Released with a wrong password: nothing is deleted.
    r.onDialog([](QDialog& d) { return liberarComo(d, QStringLiteral("SUP"), QStringLiteral("errada")); });
    f.btExcluirClick();
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from movdespesas")), 1);

    // Drops the texts of the failed attempt, so that r.texts().first() below belongs to the second
    // one.
    r.clear();
    r.onDialog([](QDialog& d) { return liberarComo(d, QStringLiteral("SUP"), QStringLiteral("sup1")); });
    f.btExcluirClick();
    EXPECT_EQ(r.texts().first(), QStringLiteral("Excluir lançamento ?"));
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from movdespesas")), 0);
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from caixa where operador = 'CAIO'")), 0);
    // No filter click follows the deletion, so the window itself must have refreshed the list.
    EXPECT_EQ(f.lista().linhas.recordCount(), 0);
    const DataSet a = testkit::db().select(
        QStringLiteral("select * from auditoria where acao = 'Exlusão de sangria/despesa' and documento = :n"),
        {{QStringLiteral("n"), n}});
    // Exactly one row: the attempt with the wrong password must not leave an audit line of its
    // own.
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_EQ(a.field(QStringLiteral("usuario")).asString(), QStringLiteral("ANA"));
    // usuario holds ANA, who deletes, and usuariosolicitante holds SUP, who released it. BIA, who
    // made the posting, appears in neither column.
    EXPECT_EQ(a.field(QStringLiteral("usuariosolicitante")).asString(), QStringLiteral("SUP"));
}

TEST_F(T_frmConsDespTest, DeletingARefundTakesTheStockOutOnceAndFreesTheReturn)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into produtos (codigofilial, codigo, descricao, quantidade, custo, customedio)"
                          " values ('00001', 'P1', 'a', 10, 2, 2)"));
    // Return 5 has two lines of the same product, 2 + 1 = 3 units at 5 each, which gives the 15
    // posted below. Two lines are needed to show that each is undone once.
    c.exec(QStringLiteral(
        "insert into devolucao (numero, codigofilial, codigo, quantidade, preco, custo, encerrado,"
        " finalizada) values (5, '00001', 'P1', 2, 5, 2, 'S', 'N'), (5, '00001', 'P1', 1, 5, 2, 'S', 'N')"));
    postar("ANA", "15", "00003", 5);
    // Checks the state before the deletion: 10 + 3 = 13 in stock and one venda row for each return
    // line. Otherwise the 10 expected at the end would also pass if the posting had never moved
    // the stock.
    EXPECT_EQ(contarSangria(QStringLiteral("select cast(quantidade as signed) from produtos where codigo = 'P1'")), 13);
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from venda where numerodevolucao = 5")), 2);
    testkit::Responder r;
    T_frmConsDesp f;
    f.FormShow();
    f.btFiltrarClick();
    f.btExcluirClick();
    // 13 - 3 = 10; taking the units out twice would give 7.
    EXPECT_EQ(contarSangria(QStringLiteral("select cast(quantidade as signed) from produtos where codigo = 'P1'")), 10);
    // Both lines are back to finalizada 'N', the state they had before the refund was posted.
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from devolucao where finalizada = 'N'")), 2);
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from venda where numerodevolucao = 5")), 0);
    // The till's return line stays.
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from caixa where tipopagamento = 'DV'")), 1);
}

TEST_F(T_frmConsDespTest, DeletingAPrizePaymentGivesTheLoyaltyValueBack)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into clientes (codigo, nome, valorcartaofidelidade) values (3, 'CLIENTE', 5)"));
    // Filled in by hand because postar has no parameter for sangria, the client or the bonus
    // value.
    cash::LancamentoDespesa l;
    l.filial = QStringLiteral("00001");
    l.operador = QStringLiteral("ANA");
    l.sangria = QStringLiteral("N");
    l.valor = cashtest::moeda("12");
    l.conta = QStringLiteral("00001");
    l.subconta = QStringLiteral("00001");
    l.codigocliente = 3;
    l.valorBonificacao = cashtest::moeda("20");
    cash::lancar(c, l);
    testkit::Responder r;
    T_frmConsDesp f;
    f.FormShow();
    f.btFiltrarClick();
    f.btExcluirClick();
    // The client starts with 5 and ends with 5 + 20 = 25. What comes back is valorBonificacao, not
    // the 12 paid out, which would give 17.
    EXPECT_EQ(
        contarSangria(QStringLiteral("select cast(valorcartaofidelidade as signed) from clientes where codigo = 3")),
        25);
}

TEST_F(T_frmConsDespTest, AccountChangeAndAdministrativeCashMark)
{
    const qint64 n = postar("ANA", "10");
    testkit::Responder r;
    T_frmConsDesp f;
    f.FormShow();
    f.btFiltrarClick();
    f.BitBtn6Click();
    EXPECT_EQ(f.Label10->text(), QStringLiteral("Alterando o lançamento : %1").arg(n));
    // Saving with no account chosen must be refused and leave the change open, since the same edit
    // is completed below without another BitBtn6Click.
    f.BitBtn7Click();
    EXPECT_EQ(r.lastText(), QStringLiteral("Selecione uma conta!"));
    // Setting the text from code moves no focus, so the exit handlers are called by hand after
    // each combo box, as leaving the field would do.
    f.ComboBox2->setCurrentText(QStringLiteral("00001"));
    f.ComboBox2Exit();
    f.ComboBox3->setCurrentText(QStringLiteral("00003"));
    f.ComboBox3Exit();
    f.txtHistorico->setText(QStringLiteral("NOVO"));
    f.BitBtn7Click();
    EXPECT_EQ(r.lastText(), QStringLiteral("Despesa alterada ! "));
    const DataSet d = testkit::db().select(QStringLiteral("select * from movdespesas"));
    EXPECT_EQ(d.field(QStringLiteral("subconta")).asString(), QStringLiteral("00003"));
    // The test only picks codes; the descriptions and the despesa flag must be brought into line
    // with the new subaccount when saving. 00003 is not an expense, hence 'N'.
    EXPECT_EQ(d.field(QStringLiteral("descricaosubconta")).asString(), QStringLiteral("DEVOLUCOES"));
    EXPECT_EQ(d.field(QStringLiteral("descricaoconta")).asString(), QStringLiteral("GERAIS"));
    EXPECT_EQ(d.field(QStringLiteral("despesa")).asString(), QStringLiteral("N"));
    EXPECT_EQ(d.field(QStringLiteral("historico")).asString(), QStringLiteral("NOVO"));
    // isVisibleTo tells whether the panel would show if its window did, so the check does not
    // depend on the window being on screen.
    EXPECT_FALSE(f.pnlAltConta->isVisibleTo(&f));

    // Marked by ANA, unmarked by ANA, then marked by BIA; a mark of another operator is refused.
    r.clear();
    f.BitBtn1Click();
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Importar valor ! "), QStringLiteral("Confirma ?")}));
    f.BitBtn1Click();
    // The texts were not cleared after the first click, so mid(2) skips its message and question.
    EXPECT_EQ(r.texts().mid(2), QStringList({QStringLiteral("Retirar valor ! "), QStringLiteral("Confirma ?")}));
    // ANA's second click freed the posting, so BIA can mark it and OpCxAdm takes her name.
    glb_operador = QStringLiteral("BIA");
    f.BitBtn1Click();
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select OpCxAdm from movdespesas")).toString(),
              QStringLiteral("BIA"));
    glb_operador = QStringLiteral("ANA");
    r.clear();
    f.BitBtn1Click();
    // A single text means the refusal comes before "Confirma ?" is asked.
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Valor já retirado por outro operador")});
}

TEST_F(T_frmConsDespTest, ListingForTheDailyMovementAddsOnlyExpensesAndPrintsNothing)
{
    postar("ANA", "10");
    postar("ANA", "20", "00003");
    // Declared before the query window, which holds a pointer to it, so it is destroyed after that
    // window.
    T_frmMovimentoDiarioCaixa movimento;
    testkit::Responder r;
    T_frmConsDesp f;
    // With 'S' here, btImprimirClick appends to movimento->Registros instead of opening a preview,
    // so both members must be set before the click.
    f.MovtoCaixa = QStringLiteral("S");
    f.movimento = &movimento;
    f.sangria = QStringLiteral("S");
    f.btFiltrarClick();
    f.btImprimirClick();
    EXPECT_EQ(r.dialogCount(), 0);
    // Only the 10 in subaccount 00001 arrives; the 20 in 00003 is not an expense and is left out.
    ASSERT_EQ(movimento.Registros.size(), 1u);
    EXPECT_EQ(movimento.Registros[0].Historico, QStringLiteral("00001-LANCHE"));
    EXPECT_EQ(movimento.Registros[0].Origem, QStringLiteral("DESPESA GERAL"));
    // An expense is money leaving the till: the value goes to Saida and Entrada stays at zero.
    EXPECT_EQ(movimento.Registros[0].Saida, cashtest::moeda("10"));
    EXPECT_EQ(movimento.Registros[0].Entrada, Currency());
}

TEST_F(T_frmConsDespTest, ClickingAColumnTitleSortsTheList)
{
    // Posted in an order that is sorted neither by value nor by operator, so a click that did
    // nothing would fail both checks.
    postar("BIA", "10");
    postar("ANA", "30");
    postar("CAIO", "20");
    T_frmConsDesp f;
    f.btFiltrarClick();
    // Emits the header's signal directly, which reaches the window's sorting without a mouse
    // click. The order is then read from the data set behind the grid, so the rows themselves must
    // have been rearranged.
    emit f.DBGrid1->horizontalHeader()->sectionClicked(6); // "Valor R$"
    QStringList valores;
    for (int i = 0; i < f.lista().linhas.recordCount(); ++i)
        valores << f.lista().linhas.field(i, QStringLiteral("valor")).asCurrency().format(u"##0.00");
    EXPECT_EQ(valores, QStringList({QStringLiteral("10.00"), QStringLiteral("20.00"), QStringLiteral("30.00")}));
    EXPECT_TRUE(f.DBGrid1->model()->headerData(6, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    emit f.DBGrid1->horizontalHeader()->sectionClicked(7); // operador
    EXPECT_EQ(f.lista().linhas.field(0, QStringLiteral("operador")).asString(), QStringLiteral("ANA"));
    // Bold marks only the column sorted last: after the click on 7, column 6 gives no font at all.
    EXPECT_FALSE(f.DBGrid1->model()->headerData(6, Qt::Horizontal, Qt::FontRole).isValid());
    // Every column has a title in words.
    QStringList titulos;
    for (int c = 0; c < f.DBGrid1->model()->columnCount(); ++c)
        titulos << f.DBGrid1->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The order matters as well as the words: the section numbers 6 and 7 clicked above count from
    // zero in this list.
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Conta"), QStringLiteral("Descrição da conta"),
                                    QStringLiteral("Sub-Conta"), QStringLiteral("Descrição"), QStringLiteral("Data"),
                                    QStringLiteral("Data Fiscal"), QStringLiteral("Valor R$"),
                                    QStringLiteral("Operador"), QStringLiteral("Filial"), QStringLiteral("Histórico"),
                                    QStringLiteral("Sg."), QStringLiteral("Número"), QStringLiteral("Terminal")}));
}

// From the cash report: the withdrawal button opens the query over this operator's withdrawals; the
// list button prints the day's withdrawal list.
TEST_F(T_frmConsDespTest, CashReportOpensTheQueryAndPrintsTheWithdrawalList)
{
    postar("ANA", "10");
    postar("BIA", "40");
    glb_operador = QStringLiteral("ANA");
    glb_data = QDate::currentDate();
    testkit::Responder r;
    T_FrmRelCaixa f(QStringLiteral("O"));
    f.show();
    // Starts at -1 so that a query that never opened cannot be mistaken for one that listed
    // nothing.
    int linhas = -1;
    // Runs while the query is open inside the button click. The reference cast throws if some
    // other dialog appears, and Rejected closes the query so that the click can return.
    r.onDialog([&](QDialog& d) {
        auto& consulta = dynamic_cast<T_frmConsDesp&>(d);
        consulta.btFiltrarClick();
        linhas = consulta.lista().linhas.recordCount();
        return int(QDialog::Rejected);
    });
    testkit::clicar(f.SpeedButton8);
    // Only ANA's 10 is listed; BIA's 40 shows that the report passed its operator on to the query.
    EXPECT_EQ(linhas, 1);

    QString previa;
    r.onDialog(guardarPrevia(previa));
    testkit::clicar(f.SpeedButton2);
    EXPECT_TRUE(previa.contains(QStringLiteral("Listagem de despesas"))) << previa.toStdString();
    // 10.00 and not 50.00, so the printed list is limited to ANA as well.
    EXPECT_TRUE(previa.contains(QStringLiteral("Total R$:10.00"))) << previa.toStdString();
}

// From the period totals: the expense button lists the period's expenses with the window's filters;
// inside the synthetic summary the same list feeds the movement and shows no preview of its own.
TEST_F(T_frmConsDespTest, PeriodTotalsListTheExpensesAndTheSyntheticSummaryCarriesThem)
{
    postar("ANA", "10");
    postar("BIA", "40");
    // Both rights are granted before the window is created and used under ANA's name.
    direito(QStringLiteral("ANA"), QStringLiteral("relcaixa"), "S");
    direito(QStringLiteral("ANA"), QStringLiteral("relacessorelmatriz"), "S");
    glb_operador = QStringLiteral("ANA");
    testkit::Responder r;
    T_FrmCaixaPer f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Pesquisar"));

    QString lista;
    r.onDialog(guardarPrevia(lista));
    testkit::clicar(f.SpeedButton34);
    EXPECT_TRUE(lista.contains(QStringLiteral("Listagem de despesas"))) << lista.toStdString();
    // 10 + 40 = 50: unlike the cash report, this list covers both operators although ANA is the
    // one logged in.
    EXPECT_TRUE(lista.contains(QStringLiteral("Total R$:50.00"))) << lista.toStdString();

    QString resumo;
    r.onDialog(guardarPrevia(resumo));
    r.answer(false); // "Ordenar por nome ?"
    testkit::clicar(f, QStringLiteral("Resumo sintético"));
    // The count runs over both clicks, as the responder is not cleared between them.
    EXPECT_EQ(r.dialogCount(), 2); // the expense list's preview, then only the summary's
    EXPECT_TRUE(resumo.contains(QStringLiteral("SALDO INICIAL"))) << resumo.toStdString();
    // This is the Origem text that the query writes into the movement, so finding it proves that
    // the expenses reached the summary.
    EXPECT_TRUE(resumo.contains(QStringLiteral("DESPESA GERAL"))) << resumo.toStdString();
    EXPECT_FALSE(resumo.contains(QStringLiteral("Listagem de despesas")));
}
