/*
 * Checks the decision taken at log-in: whether the till opens, with what float, and whether
 * today's day record is created. Tests prepare the branch's days with dia(), then call
 * verificar(), which runs cash::iniciarDia on the test database with the hooks in ganchos. The
 * result is read from the returned state, from glb_caixaAberto and from the movimento table. By
 * default a hook stands in for the opening window and records the float offered; setting it to
 * nullptr brings up the real window, which a Responder then operates. Printer settings come from a
 * dataset in memory, so carregarEcf() must follow every change to the ecf table.
 */
#include "cash/AberturaCaixa.h"
#include "cash/screens/InicioDiaTela.h"
#include "cash/screens/T_FrmAberCaixa.h"
#include "core/Sessao.h"
#include "CashFixture.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace cashtest;

class InicioDiaTest : public CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        testkit::clearTables({"ecf"});
        Connection& c = testkit::db();
        // ANA has the till right, and the workstation below has model '0', which the keyboard test
        // uses for "no printer". Tests change single columns of these two rows.
        c.exec("insert into senhas (operador, senha, rotcaixa) values ('ANA', '', 'S')");
        c.exec("insert into ecf (id, modelo) values ('10.0.0.1', '0')");
        carregarEcf();
        _dm().ClientDataSetCf = DataSet();
        // Takes the place of the opening window: it notes the float, opens the till with it and
        // sets the flag that the rest of iniciarDia goes by. An empty saldosOferecidos therefore
        // proves that no opening was offered.
        ganchos.abrirCaixa = [this](Currency saldo) {
            saldosOferecidos.push_back(saldo);
            cash::abrirCaixa(testkit::db(), sessaoAtual(), glb_versao, saldo);
            glb_caixaAberto = 1;
        };
    }
    void TearDown() override
    {
        _dm5().ClientDataSetECF = DataSet();
        _dm().ClientDataSetCf = DataSet();
    }
    static void carregarEcf()
    {
        _dm5().ClientDataSetECF = testkit::db().select("select * from ecf where id='10.0.0.1'");
    }
    // Writes a day of branch 00001, counted back from the database server's date: 0 is today, 2
    // the day before yesterday and -1 tomorrow. finalizado is "X" for a closed day and a blank for
    // an open one.
    static void dia(int diasAtras, const char* finalizado, const char* saldo = "0")
    {
        testkit::db().exec(QStringLiteral("insert into movimento (data, codigofilial, finalizado, saldocaixa) values "
                                          "(current_date - interval %1 day, '00001', :fin, :s)")
                               .arg(diasAtras),
                           {{QStringLiteral("fin"), QString::fromLatin1(finalizado)},
                            {QStringLiteral("s"), QString::fromLatin1(saldo)}});
    }
    // Uses the server's date as dia() does, so both agree on what today is. The count also reveals
    // a second record for the same day.
    static qint64 diasDeHoje()
    {
        return testkit::db()
            .scalar("select count(1) from movimento where data=current_date and codigofilial='00001'")
            .toLongLong();
    }
    cash::EstadoInicioDia verificar() { return cash::iniciarDia(testkit::db(), ganchos); }

    cash::GanchosInicioDia ganchos;
    std::vector<Currency> saldosOferecidos;
};

// An open day before today blocks the opening altogether: no float is offered and no record is
// made for today.
TEST_F(InicioDiaTest, EarlierDayLeftOpenClosesTheTill)
{
    dia(2, " ");
    cash::EstadoInicioDia e = verificar();
    EXPECT_EQ(e.msgcx, QStringLiteral("Mov anterior não encerrado"));
    EXPECT_EQ(e.caixaAberto, 0);
    EXPECT_EQ(glb_caixaAberto, 0);
    EXPECT_FALSE(e.imagemCaixaAberto);
    EXPECT_FALSE(e.habilitarPdv);
    EXPECT_TRUE(saldosOferecidos.empty());
    EXPECT_EQ(diasDeHoje(), 0);
}

// Once today is closed, the operator is not offered a second opening on the same day.
TEST_F(InicioDiaTest, TodayClosedAlready)
{
    dia(1, "X");
    dia(0, "X");
    cash::EstadoInicioDia e = verificar();
    EXPECT_EQ(e.msgcx, QStringLiteral("Encerrado !"));
    EXPECT_EQ(glb_caixaAberto, 0);
    EXPECT_TRUE(saldosOferecidos.empty());
}

TEST_F(InicioDiaTest, ClosedDayAfterTheServerDate)
{
    // Tomorrow's record. The expected message takes its dates from this machine's clock while the
    // row uses the server's, so both must be on the same day.
    dia(-1, "X");
    cash::EstadoInicioDia e = verificar();
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString amanha = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(e.msgcx, QStringLiteral("Data errada ! Data Serv. ->") + hoje + QStringLiteral(" mov. - >'") + amanha +
                           QStringLiteral("'"));
    EXPECT_EQ(glb_caixaAberto, 0);
    EXPECT_EQ(diasDeHoje(), 0);
}

TEST_F(InicioDiaTest, FirstLoginOfTheDayOffersThePreviousBalanceAndCreatesTheDayRecord)
{
    // Two closed days with different balances: the offer must be 250 from the latest one, not 120
    // from three days ago.
    dia(3, "X", "120.00");
    dia(1, "X", "250.00");
    cash::EstadoInicioDia e = verificar();
    ASSERT_EQ(saldosOferecidos.size(), 1u);
    EXPECT_EQ(saldosOferecidos[0], moeda("250"));
    EXPECT_EQ(e.msgcx, QStringLiteral("Caixa Aberto !"));
    EXPECT_TRUE(e.imagemCaixaAberto);
    EXPECT_TRUE(e.habilitarPdv);
    EXPECT_EQ(glb_caixaAberto, 1);
    EXPECT_TRUE(e.diaCriado);
    EXPECT_EQ(diasDeHoje(), 1);
    EXPECT_EQ(testkit::db().scalar("select saldocrediario from movimento where data=current_date").toString(),
              QStringLiteral("0.00"));
}

// Today's record already exists, so the 250 of yesterday has had its turn and a later log-in is
// offered zero.
TEST_F(InicioDiaTest, LaterLoginOffersZeroAndKeepsOneDayRecord)
{
    dia(1, "X", "250.00");
    dia(0, " ");
    cash::EstadoInicioDia e = verificar();
    ASSERT_EQ(saldosOferecidos.size(), 1u);
    EXPECT_EQ(saldosOferecidos[0], Currency());
    EXPECT_FALSE(e.diaCriado);
    EXPECT_EQ(diasDeHoje(), 1);
}

// A cash line of today is enough to count the till as open; the hook is not called and no second
// float is posted.
TEST_F(InicioDiaTest, OperatorWithLinesTodayHasTheTillOpenWithoutTheWindow)
{
    inserir({.tipopagamento = "SI", .dpfinanceiro = "Saldo inicial", .valor = "10"});
    cash::EstadoInicioDia e = verificar();
    EXPECT_TRUE(saldosOferecidos.empty());
    EXPECT_FALSE(e.aberturaOferecida);
    EXPECT_EQ(e.msgcx, QStringLiteral("Caixa Aberto !"));
    EXPECT_EQ(glb_caixaAberto, 1);
}

TEST_F(InicioDiaTest, IgnoredOpeningLeavesTheTillClosedAndNoDayRecord)
{
    // Returns with the till still closed, like a window left without confirming. The day record
    // depends on the opening, so none may appear.
    ganchos.abrirCaixa = [](Currency) { glb_caixaAberto = 0; };
    cash::EstadoInicioDia e = verificar();
    EXPECT_EQ(e.caixaAberto, 0);
    EXPECT_EQ(e.msgcx, QStringLiteral("CAIXA FECHADO"));
    EXPECT_FALSE(e.habilitarPdv);
    EXPECT_FALSE(e.habilitarAlterarSaldo);
    EXPECT_FALSE(e.mostrarVendaBalcao);
    EXPECT_EQ(diasDeHoje(), 0);
}

// Two reasons for a closed till, told apart by their messages. The comparison is case-sensitive:
// "Caixa fechado" belongs to the pre-sale workstation and "Caixa Fechado" to the operator without
// the right.
TEST_F(InicioDiaTest, PreSaleWorkstationAndOperatorWithoutTillRight)
{
    testkit::db().exec("update ecf set prevenda='S'");
    carregarEcf();
    cash::EstadoInicioDia a = verificar();
    EXPECT_TRUE(a.preVenda);
    EXPECT_TRUE(a.abrirVendaBalcao);
    EXPECT_EQ(a.msgcx, QStringLiteral("Caixa fechado"));
    EXPECT_EQ(glb_caixaAberto, 0);

    testkit::db().exec("update ecf set prevenda='N'");
    carregarEcf();
    // Unlike the ecf change above, this one needs no reload before the next run.
    testkit::db().exec("update senhas set rotcaixa='N'");
    cash::EstadoInicioDia b = verificar();
    EXPECT_EQ(b.msgcx, QStringLiteral("Caixa Fechado"));
    EXPECT_FALSE(b.mostrarVendaBalcao);
    EXPECT_EQ(glb_caixaAberto, 0);
    EXPECT_TRUE(saldosOferecidos.empty());
}

TEST_F(InicioDiaTest, CashDeskWorkstationOpensTheCashDesk)
{
    testkit::db().exec("update ecf set pdv='S'");
    carregarEcf();
    EXPECT_TRUE(verificar().abrirPdv);
}

// Starts the day twice for one branch, from two workstations, and expects each snapshot only once.
TEST_F(InicioDiaTest, YearlyAndMonthlySnapshotsAreTakenOncePerBranch)
{
    int inventarios = 0, acompanhamentos = 0, anoDoInventario = 0;
    // Keeps the year as well as the count, because the inventory must be for the year that ended,
    // one less than that of glb_data.
    ganchos.inventarioAnual = [&](int ano) {
        ++inventarios;
        anoDoInventario = ano;
    };
    ganchos.acompanhamentoMensal = [&] { ++acompanhamentos; };
    // The branch's last finished day was in the year before.
    testkit::db().exec(QStringLiteral("insert into movimento (data, codigofilial, finalizado) values (:d, '00001', 'X')"),
                       {{QStringLiteral("d"), QDate(glb_data.year() - 1, 12, 30)}});
    testkit::Responder resp;
    verificar();
    EXPECT_EQ(inventarios, 1);
    EXPECT_EQ(anoDoInventario, glb_data.year() - 1);
    EXPECT_EQ(resp.texts().front(), QStringLiteral("A Equipe ZA Veduduz, deseja-lhe um bom trabalho no Ano Novo. O "
                                                   "Sistema irá gerar agora o inventário de produtos!!"));
    // A second workstation starting the same day, before the day record existed.
    testkit::db().exec("delete from movimento where data = current_date");
    // With the day record deleted, the last finished day is again the one in December of the year
    // before. The second start thus meets the same condition, and only the fact that the snapshots
    // were already taken keeps the counts down.
    glb_ip = QStringLiteral("10.0.0.2");
    glb_operador = QStringLiteral("ANA");
    verificar();
    EXPECT_EQ(inventarios, 1);
    // The last finished day lies in December. If glb_data is in December too, the expected count
    // is 0; in March, for example, it is 1, and still 1 after the second start.
    EXPECT_EQ(acompanhamentos, glb_data.month() == 12 ? 0 : 1);
}

TEST_F(InicioDiaTest, DefaultOpeningWindowPresetsThePreviousBalance)
{
    dia(1, "X", "80.00");
    ganchos.abrirCaixa = nullptr;
    testkit::Responder resp;
    QString texto, rotulo;
    bool habilitado = true, suprimento = true;
    // Reads the fields before calling FormShow, so the values are those set by the code that opens
    // the window. Confirming then has to post the preset float although its field is disabled.
    resp.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmAberCaixa&>(d);
        texto = f.txtsaldoinicial->text();
        habilitado = f.txtsaldoinicial->isEnabled();
        suprimento = f.chksup->isEnabled();
        rotulo = f.Label1->text();
        f.FormShow();
        f.BitBtn1Click();
        return int(QDialog::Accepted);
    });
    cash::EstadoInicioDia e = verificar();
    EXPECT_EQ(texto, QStringLiteral("80.00"));
    EXPECT_FALSE(habilitado);
    EXPECT_FALSE(suprimento);
    EXPECT_EQ(rotulo, QStringLiteral("Saldo Inicial R$:"));
    EXPECT_EQ(e.msgcx, QStringLiteral("Caixa Aberto !"));
    EXPECT_EQ(testkit::db().scalar("select valor from caixa where tipopagamento='SI'").toString(),
              QStringLiteral("80.00"));
}

// The opening offered at the first log-in, driven by the keyboard: the float typed (when it is the
// operator's to type) goes to the focused amount field, Enter moves on, Enter confirms.
TEST_F(InicioDiaTest, TheOpeningIsTypedAndConfirmedWithTheKeyboard)
{
    // saldoAnterior decides whether yesterday gets a record, and digitado whether the amount is
    // typed. "35,5" typed with a comma must be stored as 35.50.
    struct Caso {
        const char* nome;
        const char* saldoAnterior; // closing balance of yesterday, nullptr: a new installation
        const char* modelo;
        const char* digitado; // nullptr: the preset float is kept
        const char* rotulo;
        const char* gravado;
        int perguntas;
    };
    const Caso casos[] = {
        {"new installation without printer", nullptr, "0", "150", "Saldo Inicial R$:", "150.00", 1},
        {"day closed with an empty till", "0", "0", "35,5", "Saldo Inicial R$:", "35.50", 1},
        {"previous balance, fiscal printer", "80.00", "1 - Bematech", "100", "Saldo anterior R$: 80.00", "100.00", 1},
        {"previous balance, no printer", "80.00", "0", nullptr, "Saldo Inicial R$:", "80.00", 0},
    };
    // operacoesEcf() gives access to shared settings, so a copy is kept. The function set below
    // refers to a local vector and must not stay there when the test ends.
    const cash::OperacoesEcfCaixa antes = cash::operacoesEcf();
    std::vector<Currency> aberturas;
    cash::operacoesEcf().aberturaDia = [&aberturas](Currency v) {
        aberturas.push_back(v);
        return true;
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each round has to be the first log-in of the day. Cash lines left by the previous round
        // would count as a till that is already open, and no window would appear.
        testkit::clearTables({"movimento", "caixa", "auditoria"});
        testkit::db().exec("update ecf set modelo=:m", {{QStringLiteral("m"), QString::fromLatin1(caso.modelo)}});
        carregarEcf();
        if (caso.saldoAnterior)
            dia(1, "X", caso.saldoAnterior);
        ganchos.abrirCaixa = nullptr;
        // The previous round ended with the till open.
        glb_caixaAberto = 0;
        testkit::Responder resp;
        // Queued in every round, though the last one asks nothing. The Responder lasts for one
        // round only, so an unused answer does not carry over.
        resp.answer(true); // the question of a typed float
        QString rotulo;
        bool comecouNoValor = false;
        resp.onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_FrmAberCaixa&>(d);
            // The window is really shown because keys go to the control that has the focus.
            testkit::mostrar(f);
            rotulo = f.Label1->text();
            // The focus starts in the amount field only where the float is to be typed; with a
            // preset float the single Enter below already confirms.
            comecouNoValor = testkit::focado() == f.txtsaldoinicial;
            if (caso.digitado) {
                testkit::digitar(QString::fromLatin1(caso.digitado));
                testkit::tecla(Qt::Key_Return); // to the next control
            }
            testkit::tecla(Qt::Key_Return); // "&Confirmar", the window's default
            return f.result();
        });
        const cash::EstadoInicioDia e = verificar();
        EXPECT_EQ(comecouNoValor, caso.digitado != nullptr);
        EXPECT_EQ(rotulo, QString::fromUtf8(caso.rotulo));
        EXPECT_EQ(int(resp.messages().size()), caso.perguntas) << resp.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(e.msgcx, QStringLiteral("Caixa Aberto !"));
        // group_concat joins the values of all float rows, so one comparison checks both amount
        // and number: a float posted twice would read "150.00,150.00".
        EXPECT_EQ(testkit::db().scalar("select group_concat(valor) from caixa where tipopagamento='SI'").toString(),
                  QString::fromLatin1(caso.gravado));
        EXPECT_EQ(diasDeHoje(), 1);
    }
    // One call per round, those without a printer included, which makes 4.
    EXPECT_EQ(aberturas.size(), std::size(casos));
    // Puts the saved functions back, so that later tests do not call the lambda with its vector
    // gone.
    cash::operacoesEcf() = antes;
}
