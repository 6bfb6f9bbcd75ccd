// The cheque register: each listing and situation with its filters (rows, "Total Filtro", count), the
// marks of two workstations, the alteration with its audit row, the extension under a supervisor's
// release, and the printed list.

#include "banking/Cheques.h"
#include "banking/Marcas.h"
#include "banking/Servicos.h"
#include "banking/screens/Relatorios.h"
#include "banking/screens/T_frmChequeCons.h"
#include "banking/tests/Apoio.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {

using namespace testkit;
using banking::Recebiveis;
namespace cheques = banking::cheques;

// Seven cheques whose flags, due dates, sellers and holders differ enough for a wrong filter to
// show in the rows or in the sum. All of them together are worth 297: 227 in branch 00001 and 70
// in branch 00002.
class ChequesTest : public bankingtest::BancoTest {
public:
    void SetUp() override
    {
        BancoTest::SetUp();
        // The day is the database's, not the program's clock, because later checks compare stored
        // dates with the server's current_date.
        hoje = c.scalar(QStringLiteral("select current_date")).toDate();
        // id: branch, customer, number, value, due in days, flags (depositado repassado semfundo), seller, holder, cpf
        cheque("00001", 7, "JOAO", "101", "100", -5, "NNN", "001", "MARIA", "111");
        // Due today: the edge of "due up to today", which the standard listing includes.
        cheque("00001", 7, "JOAO", "102", "50", 0, "NNN", "002", "PEDRO", "222");
        // The one cheque not yet due, so the future listing and the standard one can be told
        // apart.
        cheque("00001", 8, "ANA", "103", "30", 10, "NNN", "001", "ANA", "333");
        cheque("00001", 8, "ANA", "104", "20", -2, "SNN", "001", "ANA", "333");
        cheque("00001", 8, "ANA", "105", "15", -3, "NSN", "001", "ANA", "333");
        // Returned for lack of funds but neither deposited nor passed on, so it still counts as
        // receivable.
        cheque("00001", 7, "JOAO", "106", "12", -4, "NNS", "002", "MARIA", "111");
        // Sole cheque of the second branch; it shows whether a listing keeps to its branch.
        cheque("00002", 9, "BIA", "201", "70", -1, "NNN", "001", "BIA", "444");
    }
    void cheque(const char* filial, int cli, const char* nome, const char* numero, const char* valor, int dias,
                const char* flags, const char* vendedor, const char* titular, const char* cpf)
    {
        // Every cheque starts on document 1, with valor and valorcheque equal and an issue date 30
        // days back. The cpf goes to the cpf column, and cpfcheque is left out of the insert. The
        // flags text must have three characters, since positions 0 to 2 are read without a check.
        c.exec(QStringLiteral("insert into cheques (codigofilial, documento, codigocliente, cliente, cheque, banco,"
                              " agencia, valor, valorcheque, data, vencimento, depositado, repassado, semfundo,"
                              " vendedor, nomecheque, cpf, datarepasse) values (:f, 1, :cli, :nome, :ch, 'CAIXA',"
                              " '0001', :v, :v, :data, :venc, :d, :r, :s, :vend, :tit, :cpf, :data)"),
               {{QStringLiteral("f"), QString::fromLatin1(filial)},
                {QStringLiteral("cli"), cli},
                {QStringLiteral("nome"), QString::fromLatin1(nome)},
                {QStringLiteral("ch"), QString::fromLatin1(numero)},
                {QStringLiteral("v"), QString::fromLatin1(valor)},
                {QStringLiteral("data"), hoje.addDays(-30)},
                {QStringLiteral("venc"), hoje.addDays(dias)},
                {QStringLiteral("d"), QString(QLatin1Char(flags[0]))},
                {QStringLiteral("r"), QString(QLatin1Char(flags[1]))},
                {QStringLiteral("s"), QString(QLatin1Char(flags[2]))},
                {QStringLiteral("vend"), QString::fromLatin1(vendedor)},
                {QStringLiteral("tit"), QString::fromLatin1(titular)},
                {QStringLiteral("cpf"), QString::fromLatin1(cpf)}});
    }
    qint64 id(const char* numero)
    {
        // Looks up by cheque number, so the number must be unique in the table, and after an
        // alteration the new number has to be given.
        return n(QStringLiteral("select id from cheques where cheque = :c"),
                 {{QStringLiteral("c"), QString::fromLatin1(numero)}});
    }
    static QString numeros(const DataSet& d)
    {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("cheque")).asString();
        // Sorted as text so that a comparison checks which cheques were listed, not the order the
        // query gave them in.
        l.sort();
        return l.join(QLatin1Char(','));
    }
    QDate hoje;
};

// Runs each listing against the same seven cheques and compares three results per case: the rows,
// the sum and the count. The sum and the count are checked apart from the rows because some
// filters narrow the rows alone, and situation 2 counts fewer cheques than it lists.
TEST_F(ChequesTest, ListagensESituacoes)
{
    struct Caso {
        const char* nome;
        // Holds the query unrun until the loop calls it, so a failure falls under its own case's
        // trace.
        std::function<cheques::Listagem()> listar;
        const char* linhas;
        const char* total;
        qint64 quantidade;
    };
    // Builds a case from a neutral filter, with no date column and situation 0, and lets ajuste
    // change just what the case is about. Both ajuste and this are captured by value because the
    // inner function runs after periodo has returned.
    auto periodo = [this](std::function<void(cheques::Filtro&)> ajuste) {
        return [this, ajuste] {
            cheques::Filtro f;
            f.coluna = cheques::ColunaPeriodo::Nenhuma;
            f.situacao = 0;
            ajuste(f);
            return cheques::periodo(c, f);
        };
    };
    // The first sum is 100 + 50 + 12 = 162: 103 is not due yet, 104 is deposited and 105 passed
    // on. Adding branch 00002's 70 gives the 232 of the next case. In situation 2 both 104 and 105
    // are listed, yet the total is the 20 of 104 and the count is 1.
    const std::vector<Caso> casos = {
        {"padrão: a receber vencidos até hoje, da filial",
         [this] { return cheques::padrao(c, QStringLiteral("00001")); }, "101,102,106", "162.00", 3},
        {"padrão de todas as filiais", [this] { return cheques::padrao(c, QStringLiteral("Todas")); },
         "101,102,106,201", "232.00", 4},
        {"data futura", [this] { return cheques::futuros(c, QStringLiteral("00001")); }, "103", "30.00", 1},
        {"período: todos", periodo([](cheques::Filtro&) {}), "101,102,103,104,105,106,201", "297.00", 7},
        {"situação 1 devolvidos", periodo([](cheques::Filtro& f) { f.situacao = 1; }), "106", "12.00", 1},
        {"situação 2: lista depositados e repassados, soma os depositados",
         periodo([](cheques::Filtro& f) { f.situacao = 2; }), "104,105", "20.00", 1},
        {"situação 3 a receber, qualquer vencimento", periodo([](cheques::Filtro& f) { f.situacao = 3; }),
         "101,102,103,106,201", "262.00", 5},
        {"cliente pelo código", periodo([](cheques::Filtro& f) {
             // Situation 3 takes no notice of the due date, but customer 7 has no future cheque,
             // so the result equals the standard listing's 162.
             f.codigocliente = 7;
             f.situacao = 3;
         }),
         "101,102,106", "162.00", 3},
        {"cliente pelo começo do nome", periodo([](cheques::Filtro& f) { f.nome = QStringLiteral("AN"); }),
         "103,104,105", "65.00", 3},
        {"titular estreita a lista, não os totais",
         periodo([](cheques::Filtro& f) { f.nomeCheque = QStringLiteral("MAR"); }), "101,106", "297.00", 7},
        {"cpf do cliente ou do cheque", periodo([](cheques::Filtro& f) { f.cpf = QStringLiteral("222"); }), "102",
         "297.00", 7},
        {"filial e vendedor", periodo([](cheques::Filtro& f) {
             // Both filters are given as code followed by name, the way a combo shows them, while
             // the rows hold just the codes 00001 and 002. Cheques 102 and 106 match: 50 + 12 =
             // 62.
             f.filial = QStringLiteral("00001 MATRIZ");
             f.vendedor = QStringLiteral("002 CAIO");
         }),
         "102,106", "62.00", 2},
        {"período de vencimento", periodo([this](cheques::Filtro& f) {
             // Both ends count: 105 falls on the first day and 102 on the last. With 201 and 104
             // between them the sum is 50 + 20 + 15 + 70 = 155, deposited and passed-on cheques
             // included.
             f.coluna = cheques::ColunaPeriodo::Vencimento;
             f.dataI = hoje.addDays(-3);
             f.dataF = hoje;
         }),
         "102,104,105,201", "155.00", 4},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const cheques::Listagem l = k.listar();
        EXPECT_EQ(numeros(l.linhas), QString::fromLatin1(k.linhas));
        EXPECT_EQ(l.total.toString(2), QString::fromLatin1(k.total));
        EXPECT_EQ(l.quantidade, k.quantidade);
    }
    // The amount receivable ignores the due date: the 162 already due plus the 30 of cheque 103.
    EXPECT_EQ(cheques::totalReceber(c, QStringLiteral("00001")).toString(2), QStringLiteral("192.00"));
    // Of the six numbers that begin with 10, these three have a cpf beginning with 3; the bank,
    // CAIXA, is the same in every row.
    EXPECT_EQ(numeros(cheques::pesquisaRapida(c, QStringLiteral("10"), QStringLiteral("CA"), QStringLiteral("3"))),
              QStringLiteral("103,104,105"));
    // "Filtrar Marcados" with "Todas" lists nothing.
    c.exec(QStringLiteral("update cheques set marcado = 'X', ip = 'x'"));
    EXPECT_EQ(cheques::marcados(c, QStringLiteral("Todas")).recordCount(), 0);
    // All seven rows carry a mark here, and 201 is the one that belongs to branch 00002.
    EXPECT_EQ(cheques::marcados(c, QStringLiteral("00002 FILIAL 2")).recordCount(), 1);
}

// Two workstations marking the same cheques keep their own marks and totals; one takes another's row
// only when asked to, and clearing or unmarking touches only its own rows.
TEST_F(ChequesTest, DuasEstacoesMarcamOsMesmosCheques)
{
    // A station is known by its address, which is kept in the row beside the mark.
    const QString a = QStringLiteral("10.0.0.1"), b = QStringLiteral("10.0.0.2");
    EXPECT_TRUE(banking::alternarMarca(c, Recebiveis::Cheques, a, id("101")).marcado);
    banking::alternarMarca(c, Recebiveis::Cheques, a, id("102"));
    // A row held by another station is not toggled: feito comes back false and outraEstacao names
    // the holder, which the caller needs for its question.
    const banking::ResultadoMarca m = banking::alternarMarca(c, Recebiveis::Cheques, b, id("101"));
    EXPECT_FALSE(m.feito);
    EXPECT_EQ(m.outraEstacao, a);
    const QList<qint64> todos{id("101"), id("102"), id("103")};
    // Station a holds 101 and 102, so two of the three are someone else's from b's side.
    EXPECT_EQ(banking::marcadosPorOutras(c, Recebiveis::Cheques, b, todos), 2);
    // With false, rows held by others are passed over: b gets 103 alone, hence 1 marked and a
    // total of 30, while a stays at 100 + 50.
    EXPECT_EQ(banking::marcarTodos(c, Recebiveis::Cheques, b, todos, false), 1);
    EXPECT_EQ(banking::totaisMarcados(c, Recebiveis::Cheques, a).valor.toString(2), QStringLiteral("150.00"));
    EXPECT_EQ(banking::totaisMarcados(c, Recebiveis::Cheques, b).valor.toString(2), QStringLiteral("30.00"));
    EXPECT_EQ(banking::perguntaTomarMarca(Recebiveis::Cheques, a),
              QStringLiteral("Este cheque está marcado pela estação 10.0.0.1.\rDeseja marcá-lo para esta estação ?"));
    // The holder the user was told about is passed along with the row. Moving 101 takes 100 from
    // a's total and adds it to b's: 150 becomes 50 and 30 becomes 130.
    EXPECT_TRUE(banking::tomarMarca(c, Recebiveis::Cheques, b, id("101"), a));
    EXPECT_EQ(banking::totaisMarcados(c, Recebiveis::Cheques, a).valor.toString(2), QStringLiteral("50.00"));
    EXPECT_EQ(banking::totaisMarcados(c, Recebiveis::Cheques, b).valor.toString(2), QStringLiteral("130.00"));
    // All three ids are given, but 102 is the one row a still holds, so b's two marks stay.
    banking::desmarcarTodos(c, Recebiveis::Cheques, a, todos);
    EXPECT_EQ(banking::totaisMarcados(c, Recebiveis::Cheques, b).quantidade, 2);
    // Takes no list of ids: it drops whatever b holds. Nothing is left marked afterwards because
    // a's last mark went in the step before.
    banking::limparMarcas(c, Recebiveis::Cheques, b);
    EXPECT_EQ(n(QStringLiteral("select count(*) from cheques where marcado <> ''")), 0);
}

// The register from the main window, as a person drives it: the standard listing, F2 on the grid,
// "Marcar todos", and the marks of another workstation left as they were.
TEST_F(ChequesTest, JanelaListaEMarcaPeloTeclado)
{
    // Cheque 102 is held by a foreign station, 103 by the address this window runs under. Both
    // marks must exist before the window is shown, since showing is what clears the station's own.
    c.exec(QStringLiteral("update cheques set marcado = 'X', ip = '10.0.0.9' where cheque = '102'"));
    c.exec(QStringLiteral("update cheques set marcado = 'X', ip = '10.0.0.1' where cheque = '103'"));
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    EXPECT_EQ(w.lblHeader->text(), QStringLiteral("Manutenção de Cheques a receber."));
    // The standard listing of the operator's branch: 162 in the list, and 192 as the receivable
    // total, which also counts the future cheque 103.
    EXPECT_EQ(numeros(w.lista()), QStringLiteral("101,102,106"));
    EXPECT_EQ(w.txtTotal->text(), QStringLiteral("162.00"));
    EXPECT_EQ(w.txtQtd->text(), QStringLiteral("00003"));
    EXPECT_EQ(w.TotalCheque->text(), QStringLiteral("192.00"));
    // Showing cleared this workstation's mark only.
    EXPECT_EQ(s(QStringLiteral("select group_concat(cheque) from cheques where marcado = 'X'")), QStringLiteral("102"));
    // The keys below go to whatever has the focus, so the grid must have it once the window is up.
    EXPECT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
    tecla(Qt::Key_F2); // the first row, 101
    EXPECT_EQ(w.txtTotalMarcados->text(), QStringLiteral("100.00"));
    // The amount is kept twice, as text for the screen and as a Currency member; both must follow
    // a mark.
    EXPECT_EQ(w.TotalMarcados, Currency::fromUnits(100));
    // Three rows are listed and 101 is the first, so two steps down reach the last one, 102.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    // Queued before the key, because the question is asked and answered while the key is being
    // handled.
    r.answer(false); // 102 is held by 10.0.0.9: not taken
    tecla(Qt::Key_F2);
    EXPECT_EQ(r.lastText(),
              QStringLiteral("Este cheque está marcado pela estação 10.0.0.9.\rDeseja marcá-lo para esta estação ?"));
    EXPECT_EQ(w.txtTotalMarcados->text(), QStringLiteral("100.00"));
    r.answer(true);
    clicar(w, QStringLiteral("Marcar todos"));
    // mid(1) skips the question about 102 already checked above. One foreign mark is found, the
    // answer is yes, and all three rows end up here: 100 + 50 + 12 = 162.
    EXPECT_EQ(r.texts().mid(1),
              (QStringList{QStringLiteral("1 cheque(s) da lista estão marcados por outras estações.\rDeseja marcá-los "
                                          "para esta estação ?"),
                           QStringLiteral("3 cheques marcados")}));
    EXPECT_EQ(w.txtTotalMarcados->text(), QStringLiteral("162.00"));
    clicar(w, QStringLiteral("Desmarca Todos"));
    EXPECT_EQ(r.lastText(), QStringLiteral("3 cheques repassados"));
    EXPECT_EQ(w.txtTotalMarcados->text(), QStringLiteral("0.00"));
    // 102 is cleared too: it became this station's own when the user agreed to take it.
    EXPECT_EQ(n(QStringLiteral("select count(*) from cheques where marcado = 'X'")), 0);
}

// The period filter's panel: opened from "&Filtrar", the customer typed, the situation chosen, the
// listing and its totals after "Procurar".
TEST_F(ChequesTest, FiltroPorPeriodoPeloPainel)
{
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    w.btFiltrar->menu()->actions().at(0)->trigger(); // "&Filtrar" of the button's menu
    EXPECT_TRUE(w.pnlFiltro->isVisible());
    // While the panel is open the grid and the button bar are disabled, so no row can be marked or
    // altered under a half-filled filter.
    EXPECT_FALSE(w.DBGrid1->isEnabled());
    EXPECT_FALSE(w.pnlBarra->isEnabled());
    EXPECT_EQ(nomeFocado(), QStringLiteral("dataI"));
    // Zero stands for no customer chosen by code; the search below therefore goes by the name
    // typed.
    EXPECT_EQ(w.lblCod->text(), QStringLiteral("0"));
    clicarEm(w.txtnome);
    digitar(QStringLiteral("an"));
    EXPECT_EQ(w.txtnome->text(), QStringLiteral("AN"));
    // The click matters for more than focus: leaving the name field is what switches the date
    // column off, and without that the period would limit the rows.
    clicarEm(w.txtnomech); // leaving the customer name selects "Todas.."
    EXPECT_TRUE(w.rdnenhum->isChecked());
    // Situation 0 lists everything, so the deposited 104 and the passed-on 105 join 103: 30 + 20 +
    // 15 = 65.
    clicar(w.rdSit->button(0));
    clicar(w, QStringLiteral("Procurar"));
    EXPECT_FALSE(w.pnlFiltro->isVisible());
    EXPECT_TRUE(w.pnlBarra->isEnabled());
    EXPECT_EQ(numeros(w.lista()), QStringLiteral("103,104,105"));
    EXPECT_EQ(w.txtTotal->text(), QStringLiteral("65.00"));
    EXPECT_EQ(w.txtQtd->text(), QStringLiteral("00003"));
    EXPECT_EQ(w.lblHeader->text(), QStringLiteral("Manutenção de Cheques- todos do período."));
}

// A customer's preset listing (as the customer register's "Ver Cheques") stays when the form is shown.
TEST_F(ChequesTest, ListagemPreparadaPeloChamador)
{
    Responder r;
    T_frmChequeCons w;
    // The caller fills the filter controls and searches before the window is visible: customer 7,
    // no date column, situation 3.
    w.lblCod->setText(QStringLiteral("7"));
    w.rdnenhum->setChecked(true);
    w.rdSit->button(3)->setChecked(true);
    w.ProcurarPeriodo();
    // Set after the search, so it plays no part in the query; the rows were chosen by the code.
    w.txtnome->setText(QStringLiteral("JOAO"));
    mostrar(w);
    EXPECT_EQ(numeros(w.lista()), QStringLiteral("101,102,106"));
    EXPECT_EQ(w.txtTotal->text(), QStringLiteral("162.00"));
    // The heading is the check that decides here: the standard listing of branch 00001 would give
    // the same three cheques and the same 162, but under the heading "a receber".
    EXPECT_EQ(w.lblHeader->text(), QStringLiteral("Manutenção de Cheques - todos do período."));
}

// View and alteration: the refusals, then the row and its audit row written together.
TEST_F(ChequesTest, AlteracaoComAuditoria)
{
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    // Opens the current row, which is the first one listed, cheque 101.
    clicar(w, QStringLiteral("Visualizar"));
    EXPECT_TRUE(w.btAlterar->isEnabled());
    EXPECT_FALSE(w.pnlBarra->isEnabled());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtAltNumero"));
    w.txtAltNumero->clear();
    // An empty number is refused and the panel stays open. The text typed next reaches the number
    // field, as the row found under 9001 further down shows.
    clicar(w.btAlterar);
    EXPECT_EQ(r.lastText(), QStringLiteral("Número inválido !!! "));
    digitar(QStringLiteral("9001"));
    clicarEm(w.txtaltCpfCheque);
    digitar(QStringLiteral("99988877766"));
    w.txtAltVencimento->setDate(hoje.addDays(20));
    clicar(w.btAlterar);
    EXPECT_EQ(r.lastText(), QStringLiteral("Alterado com sucesso !"));
    EXPECT_FALSE(w.pnlVisualizar->isVisible());
    // The row is found by its new number. valor comes back with four decimals, and the date
    // comparison yields 1 when it holds. Value and customer are included to show that the
    // alteration left them alone.
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', cheque, cpfcheque, valor, cliente, vencimento = :v) from cheques"
                               " where id = :id"),
                {{QStringLiteral("v"), hoje.addDays(20)}, {QStringLiteral("id"), id("9001")}}),
              QStringLiteral("9001|99988877766|100.0000|JOAO|1"));
    // One audit row is expected: the new number goes into acao, the customer's name into local,
    // and documento is the sale's.
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', codigofilial, usuario, tabela, acao, documento, local, data ="
                               " current_date) from auditoria")),
              QStringLiteral("00001|ANA|Venda|Alteração Cheque 9001|1|JOAO|1"));
    // A deposited cheque, or an operator without vendaaltvenc, cannot be altered.
    c.exec(QStringLiteral("update senhas set vendaaltvenc = 'N'"));
    // The permission is read again when the panel opens, so the change in the table takes effect
    // without a new window.
    clicar(w, QStringLiteral("Visualizar"));
    EXPECT_FALSE(w.btAlterar->isEnabled());
    clicar(w.btOkVis);
    EXPECT_TRUE(w.pnlBarra->isEnabled());
}

// Extending a due date twice, the second time released by a supervisor: vencimentooriginal keeps the
// date the first extension set.
TEST_F(ChequesTest, ProrrogacaoComLiberacao)
{
    acesso::setSenhaRapidaParaTestes(true);
    operador(QStringLiteral("SUP"), "S");
    acesso::gravarSenha(c, QStringLiteral("SUP"), QStringLiteral("sup1"));
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    // Fetched once so that the final check reads the same row, whatever the listing shows by then.
    const qint64 cheque = id("101");
    clicar(w, QStringLiteral("Prorrogar venc."));
    EXPECT_EQ(w.vencpro->date(), hoje.addDays(-5));
    // First extension, from five days ago to yesterday, made under the operator's own permission.
    w.vencpro->setDate(hoje.addDays(-1));
    clicar(w.btConfirmaProrrogar);
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma a alteração do vencimento ?"));
    // Withdrawn between the two extensions, so the next confirmation has to ask for a release.
    c.exec(QStringLiteral("update senhas set rotcheques = 'N' where operador = 'ANA'"));
    clicar(w, QStringLiteral("Prorrogar venc."));
    EXPECT_EQ(w.vencpro->date(), hoje.addDays(-1));
    w.vencpro->setDate(hoje.addDays(9));
    // Set before the click because the release dialog opens inside it and blocks until someone
    // answers.
    r.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("SUP"), QStringLiteral("sup1")); });
    clicar(w.btConfirmaProrrogar);
    // The original date is yesterday, the one the second extension replaced, not the due date of
    // five days ago that the cheque was entered with. The operator recorded is SUP, who released
    // it, not ANA, who was working.
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', vencimento = :v2, vencimentooriginal = :v1,"
                               " dataprorrogacao = current_date, operadorprorrogacao) from cheques where id = :id"),
                {{QStringLiteral("v2"), hoje.addDays(9)},
                 {QStringLiteral("v1"), hoje.addDays(-1)},
                 {QStringLiteral("id"), cheque}}),
              QStringLiteral("1|1|1|SUP"));
}

// The printed list: the head, a page break after line 60 with "continua...", and the closing totals.
TEST_F(ChequesTest, RelatorioDeCheques)
{
    // Removes the fixture's cheques so the page count depends on the 55 rows added here alone.
    c.exec(QStringLiteral("delete from cheques"));
    // Due yesterday and without flags, so the standard listing takes them all: 55 times 10 is 550.
    for (int i = 0; i < 55; ++i)
        cheque("00001", 7, "JOAO", QByteArray::number(1000 + i).constData(), "10", -1, "NNN", "001", "MARIA", "1");
    banking::CabecalhoRelatorio k;
    k.fantasia = QStringLiteral("LOJA MODELO");
    k.operador = QStringLiteral("ANA");
    k.titulo = QStringLiteral("TOLV.net");
    k.versao = QStringLiteral("1.0");
    k.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30));
    banking::DadosRelatorioCheques d;
    d.tipoRel = QStringLiteral("a receber.");
    // Count and total are handed over ready made, as the screen has them, so they have to be kept
    // in step with the rows by hand.
    d.quantidade = QStringLiteral("00055");
    d.total = Currency::fromUnits(550);
    const cheques::Listagem l = cheques::padrao(c, QStringLiteral("00001"));
    const report::TextReport r = banking::relatorioCheques(l.linhas, k, d);
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_TRUE(p1[1].startsWith(QStringLiteral("Relatório de cheques a receber.")));
    EXPECT_TRUE(p1[1].endsWith(QStringLiteral("Data: 14/12/2026")));
    EXPECT_TRUE(p1[2].endsWith(QStringLiteral("Hora:   10:20:30")));
    EXPECT_TRUE(p1[3].startsWith(QStringLiteral("Período : - ")));
    EXPECT_TRUE(p1[7].startsWith(QStringLiteral("MARIA")));
    EXPECT_TRUE(p1[59].startsWith(QStringLiteral("MARIA"))); // line 60: the last row of the page
    EXPECT_EQ(p1[60].trimmed(), QStringLiteral("continua..."));
    EXPECT_TRUE(p1[63].endsWith(QStringLiteral("Página: 001")));
    EXPECT_TRUE(p2[7].startsWith(QStringLiteral("MARIA")));
    // indexOf compares whole lines, so the closing line must match to the last dash: 16 letters
    // and spaces plus 63 dashes.
    const int fim = p2.indexOf(QStringLiteral("Fim do relatório") + QString(63, QLatin1Char('-')));
    // Stops the test when the line is missing: indexOf would give -1, and the two reads below
    // would then look at the wrong lines.
    ASSERT_GT(fim, 0);
    EXPECT_EQ(p2[fim + 1].simplified(), QStringLiteral("Quantidade de cheques: 00055"));
    EXPECT_EQ(p2[fim + 2].simplified(), QStringLiteral("Total dos cheques: 550.00"));
}

// "Im&primir" asks about the responsible customer and shows the list in the preview.
TEST_F(ChequesTest, ImprimirMostraAPrevia)
{
    Responder r;
    QString texto;
    // Collects the preview's text while it is open, then closes it with Accepted. The cast is to a
    // reference, so any other kind of dialog throws instead of being read as a preview.
    r.onDialog([&texto](QDialog& d) {
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        for (const QStringList& l : p.document().textPages)
            texto += l.join(QLatin1Char('\n'));
        return int(QDialog::Accepted);
    });
    T_frmChequeCons w;
    mostrar(w);
    clicar(w, QStringLiteral("Imprimir"));
    // No answer was queued, yet the customer's name is printed below: the question was taken as a
    // yes.
    EXPECT_EQ(r.texts().first(), QStringLiteral("Imprimir nome do cliente responsável no cheque?"));
    EXPECT_TRUE(texto.contains(QStringLiteral("LOJA MODELO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente Resp.: JOAO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total dos cheques:")));
}

} // namespace

namespace {

// The filter's customer button and "Ver &Itens" open the other subsystems' windows through the
// services; a return taken back on a customer receipt lists the sale's cheques not yet deposited, all
// marked.
TEST_F(ChequesTest, PortasParaClienteItensEDevolucao)
{
    int itensAbertos = 0;
    qint64 docAberto = 0;
    // These services are shared by the whole program, and the second one refers to this test's
    // local variables, so neither may outlive the test.
    banking::servicos().escolherCliente = [this](QWidget*) {
        return c.select(QStringLiteral("select 8 as codigo, 'ANA' as nome"));
    };
    banking::servicos().itensDocumento = [&](QWidget*, qint64 doc, const QDate&) {
        ++itensAbertos;
        docAberto = doc;
    };
    // Resets the services in a destructor, so it also happens when an ASSERT leaves the test
    // early.
    struct Limpar {
        ~Limpar()
        {
            banking::servicos().escolherCliente = nullptr;
            banking::servicos().itensDocumento = nullptr;
        }
    } limpar;
    Responder r;
    {
        // The block closes the first window before the cheques are moved to other documents for
        // the second part.
        T_frmChequeCons w;
        mostrar(w);
        w.btFiltrarClick();
        ASSERT_TRUE(w.SpeedButton1->isEnabled());
        clicar(w.SpeedButton1);
        EXPECT_EQ(w.txtnome->text(), QStringLiteral("ANA"));
        EXPECT_EQ(w.lblCod->text(), QStringLiteral("8"));
        clicar(w.rdnenhum);
        clicar(w.btProcurar);
        // Customer 8 also has 104 and 105, but the situation was left as the panel opens it, which
        // keeps out deposited and passed-on cheques.
        EXPECT_EQ(numeros(w.lista()), QStringLiteral("103"));
        ASSERT_TRUE(w.btVerItens->isEnabled());
        clicar(w.btVerItens);
        EXPECT_EQ(itensAbertos, 1);
        // Every cheque of the fixture was entered on document 1, so that is the number the service
        // must receive.
        EXPECT_EQ(docAberto, 1);
    }

    c.exec(QStringLiteral("update cheques set documento = 5 where cheque in ('101', '103')"));
    c.exec(QStringLiteral("update cheques set documento = 6 where cheque in ('102', '104')"));
    T_frmChequeCons w;
    // Must come before the window is shown, which then keeps this listing instead of loading the
    // standard one. Document 5 brings 101 and 103; document 6, from the extra list, brings 102 but
    // not 104, which is deposited.
    w.prepararDevolucao(QStringLiteral("12"), 5, {6});
    mostrar(w);
    EXPECT_EQ(numeros(w.lista()), QStringLiteral("101,102,103"));
    // 100 + 50 + 30 = 180. Cheque 103 counts although it is not due yet.
    EXPECT_EQ(w.TotalMarcados, Currency::fromUnits(180));
    EXPECT_EQ(w.txtvlrdv->text(), QStringLiteral("180.00"));
    EXPECT_EQ(w.nrdevolucao->text(), QStringLiteral("12"));
    // The return's number and the filter are locked, so the user cannot change which sale the
    // marked cheques belong to.
    EXPECT_FALSE(w.nrdevolucao->isEnabled());
    EXPECT_FALSE(w.btFiltrar->isEnabled());
    EXPECT_TRUE(w.DevRecebimento);
    EXPECT_FALSE(w.baixarprodutos);
    // Checked in the table as well: showing the window, which elsewhere clears the station's
    // marks, leaves these three in place.
    EXPECT_EQ(n(QStringLiteral("select count(*) from cheques where marcado = 'X'")), 3);
}

} // namespace
