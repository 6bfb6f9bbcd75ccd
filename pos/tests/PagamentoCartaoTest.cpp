// Card and voucher payments on the payment screen, driven by keys and clicks: through TEF with the
// simulated manager of the network (request bytes, journal, tape, messages, the rows recorded), and
// without TEF with several cards and vouchers; a payment interrupted between the response and its
// confirmation is undone by the next idle screen.

#include "pos/screens/T_PDV.h"
#include "pos/screens/T_PDV3.h"

#include "devices/tef/GerenciadorTef.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/tef/TTEF.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/BloqueioEntrada.h"
#include "pos/tests/PosTestSupport.h"
#include "pos/tests/ServicosPdvTeste.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

namespace tef = fiscal::tef;

// A failure of the program between the response and its confirmation (power cut).
struct Queda {};

// Sets up one workstation with a sale of 120.00 and cards for several networks. Tests add
// simulated managers, which run only when the TEF code waits, because the waiting hook gives them
// their turns. The payment screen is driven by helpers that check the focus before typing, and the
// outcome is read from the manager's journal, the printer's tape and the tables.
class PagamentoCartao : public postest::PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "cartoes", "movcartoes"});
        Connection& c = testkit::db();
        // The last column ties a card to its network, which decides which manager must answer.
        // Type TI is the voucher picked in the voucher step. CR and DB lead to different due
        // dates: the tests expect a month later for credit and the next day for debit.
        c.exec(QStringLiteral(
            "insert into cartoes (codigofilial, descricao, tipo, tipopagamento, DescricaoPgtCupom, rede) values "
            "('00001', 'VISA CREDITO', 'CA', 'CR', 'Cartao', 0), ('00001', 'VISA DEBITO', 'CA', 'DB', 'Cartao', 0), "
            "('00001', 'HIPER', 'CA', 'CR', 'Cartao', 3), ('00001', 'PETROCARD', 'FN', 'CR', 'Cartao', 4), "
            "('00001', 'WEBPOS', 'CA', 'CR', 'Cartao', 2), ('00001', 'TCS', 'CA', 'CR', 'Cartao', 5), "
            "('00001', 'MASTER', 'CA', 'CR', 'Cartao', 0), ('00001', 'TICKET REF', 'TI', 'CR', 'Cartao', 0)"));
        // The sale on the screen, stored under this workstation's address: 10 x 12.00 = 120.00,
        // the same total that the tests put in the label given to T_PDV3.
        c.exec(QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, codigo, codigobarras, produto, "
                              "quantidade, preco, precooriginal, total) values (:ip, 1, '00001', '789', "
                              "'7891000100103', 'ARROZ 5KG', 10, 12.00, 12.00, 120.00)"),
               {{QStringLiteral("ip"), glb_ip}});
        // A backup left by an earlier test would be undone before the next card payment, adding
        // operations to the journal and a message to the screen.
        for (const char* f : {"c:\\backtef.001", "c:\\backtef.003", "c:\\backtef.004", "c:\\backtef.102",
                              "c:\\backtef.105", "c:\\IntPos.001"})
            QFile::remove(paths::map(QString::fromLatin1(f)));
        // Runs at each wait of the TEF code. The managers take their turn first, so the test's own
        // hook sees the state after they have answered. Both this and the starter below capture
        // the fixture, so TearDown has to uninstall them before it is destroyed.
        tef::aoEsperar([this] {
            for (auto& g : gerenciadores)
                g->turno();
            if (aoEsperar)
                aoEsperar();
        });
        // Stands for starting a manager's program: the simulated managers of that network become
        // active and go back to the approving scenario, and the start is reported as successful. A
        // scenario set earlier by a test is therefore lost once the manager is started again.
        tef::instalarIniciador([this](const QString& programa, int rede) {
            iniciados << programa;
            for (auto& g : gerenciadores) {
                if (g->rede() == rede) {
                    g->cenario = devices::CenarioTef::Aprovado;
                    g->ativo = true;
                }
            }
            return true;
        });
        // The list of windows outlives a test, so it is emptied for the test that compares it
        // whole.
        tef::janelasMostradas().clear();
    }
    void TearDown() override
    {
        tef::aoEsperar(nullptr);
        tef::instalarIniciador(nullptr);
        // A test that ended in the middle of a transaction could leave the input blocked for the
        // tests after it.
        ui::bloquearEntrada(false);
        postest::instalarServicosPdv();
        PosTest::TearDown();
    }

    // The managers are held by pointer, so the returned reference stays valid when another one is
    // added. It dangles after gerenciadores.clear(), which is why the looping tests ask for a new
    // manager in each case.
    devices::SimulatedTefManager& gerenciador(int rede)
    {
        gerenciadores.push_back(std::make_unique<devices::SimulatedTefManager>(rede));
        gerenciadores.back()->limpar();
        return *gerenciadores.back();
    }

    static void usarTef(bool tef)
    {
        testkit::db().exec(
            QStringLiteral("update ecf set tef=:t, tefdedicado='N' where id=:id"),
            {{QStringLiteral("t"), tef ? QStringLiteral("S") : QStringLiteral("N")}, {QStringLiteral("id"), glb_ip}});
        // The update changes just the table; the loaded configuration of the workstation has to be
        // read again before a payment screen is created.
        config::carregarEcf(glb_ip);
    }

    // The coupon of the sale open on the printer with its item.
    static void abrirCupom()
    {
        postest::abrirCupomComArroz(u"10", u"12.00");
    }

    // From the cash field to the card field: no cash, no store credit, no voucher (the voucher field
    // keeps its pre-filled amount when `ticket` is empty), no cheque.
    static void ateOPainel(T_PDV3& f, const QString& ticket = QStringLiteral("0"))
    {
        // Keys go to whichever widget has the focus, so the field is checked before each amount. A
        // failed check leaves this helper but not the test, whose later checks then fail as well.
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
        testkit::digitarEnter(QStringLiteral("0"));
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("crediario"));
        testkit::digitarEnter(QStringLiteral("0"));
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("ticket"));
        testkit::digitarEnter(ticket);
        // The cheque field comes next only when no voucher has to be detailed. With a voucher
        // amount such as 20 the panel opens instead, and the helper stops there for the caller to
        // fill it in.
        if (testkit::nomeFocado() == QLatin1String("cheque"))
            testkit::digitarEnter(QStringLiteral("0"));
    }

    // One card of the panel: amount (empty: as offered), card picked from the list, number, holder,
    // instalments, then OK (`antesDoOk` runs just before it; without `clicar` the handler is called,
    // for a test that makes it throw).
    static void cartaoNoPainel(T_PDV3& f, const QString& valor, const QString& cartao, const QString& numero,
                               const QString& parcelas, const std::function<void()>& antesDoOk = {}, bool clicar = true)
    {
        // With TEF the amount is fixed to the whole sum and its field is disabled, so the panel
        // starts at the card list. Otherwise the amount is typed, or left as offered, and accepted
        // with Enter.
        if (f.ValorCA->isEnabled()) {
            ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("ValorCA"));
            if (!valor.isEmpty())
                testkit::digitar(valor);
            testkit::tecla(Qt::Key_Return);
        }
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("ComboCartao"));
        // The card chosen with the arrow keys down the list.
        const int alvo = f.ComboCartao->findText(cartao);
        // The limit of 10 key presses keeps a card missing from the list, or a key that moves
        // nothing, from looping for ever; the check after the loop then reports it.
        for (int i = 0; i < 10 && f.ComboCartao->currentText() != cartao; ++i)
            testkit::tecla(f.ComboCartao->currentIndex() < alvo ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(f.ComboCartao->currentText(), cartao);
        testkit::tecla(Qt::Key_Return);
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("Txtnumero"))
            << testkit::nomeFocado().toStdString() << " " << f.ComboCartao->currentText().toStdString();
        testkit::digitarEnter(numero);
        // Typed in small letters on purpose: the recorded rows are expected to hold JOSE DA SILVA.
        testkit::digitarEnter(QStringLiteral("jose da silva"));
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtParcCA"));
        testkit::digitarEnter(parcelas);
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("btokcartao"));
        if (antesDoOk)
            antesDoOk();
        // Qt does not support exceptions passing through its event delivery. A test whose hook
        // throws calls the handler directly, so the exception travels through plain calls up to
        // EXPECT_THROW.
        if (clicar)
            testkit::clicar(f.btokcartao);
        else
            f.btokcartaoClick();
    }

    // Gives one string per row with the fields joined by a space. An empty field still gets its
    // separators, so a voucher without a number reads "TICKET REF  2027-01-10 20.0000", with two
    // spaces.
    static QStringList linhas(const QString& sql)
    {
        const DataSet d = testkit::db().select(sql);
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i) {
            QStringList campos;
            for (int j = 0; j < d.fieldCount(); ++j)
                campos << d.value(i, j).toString();
            l << campos.join(QLatin1Char(' '));
        }
        return l;
    }

    // The journal's operations without the ids: "ATV ATV CRT 120.00 ATV CNF ATV".
    static QString operacoes(const devices::SimulatedTefManager& g)
    {
        QStringList l;
        for (const QString& e : g.journal()) {
            QStringList p = e.split(QLatin1Char(' '));
            // The second word of an entry is the request's id, which varies. Dropping it turns an
            // entry like "CRT 7 120.00" into "CRT 120.00", so whole journals can be compared. In
            // these journals ATV is the check that the manager is active, CRT the card request,
            // CNF the confirmation and NCN the undoing.
            p.removeAt(1);
            l << p.join(QLatin1Char(' '));
        }
        return l.join(QLatin1Char(' '));
    }

    static int vezes(const QString& fita, const QString& trecho) { return fita.count(trecho); }

    // Emptied between the cases of a looping test, so a manager of an earlier case no longer takes
    // turns.
    std::vector<std::unique_ptr<devices::SimulatedTefManager>> gerenciadores;
    // Extra step of a test, run at each wait after the managers' turns. Those set here capture
    // local variables by reference, so a test must reset it before they go out of scope.
    std::function<void()> aoEsperar;
    QStringList iniciados;
};

TEST_F(PagamentoCartao, CreditCardThroughTefInThreeInstalmentsEndsTheCouponPrintsTheSlipTwiceAndRecordsTheSale)
{
    usarTef(true);
    devices::SimulatedTefManager& g = gerenciador(0);
    // The manager's response carries three instalments, the same number that is typed in the panel
    // below.
    g.parcelas = 3;
    abrirCupom();
    // Declared before the form, which is given its address, so the label outlives it.
    QLabel soma(QStringLiteral("120.00"));
    T_PDV3 f(&soma);
    f.FormShow();
    testkit::mostrar(f);
    ateOPainel(f);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cartao"));
    EXPECT_EQ(f.cartao->text(), QStringLiteral("120.00"));
    // With TEF the pre-filled amount stands.
    testkit::digitar(QStringLiteral("5"));
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("O Sistema aceita apenas venda com um cartão !")});
    // Forgets the refusal just provoked, so the later check for no messages covers the payment
    // itself.
    responder->clear();
    testkit::tecla(Qt::Key_Return);
    ASSERT_TRUE(f.pnlCA->isVisible());
    EXPECT_FALSE(f.ValorCA->isEnabled());
    cartaoNoPainel(f, QString(), QStringLiteral("VISA CREDITO"), QStringLiteral("4111111111111111"),
                   QStringLiteral("3"));

    ASSERT_TRUE(f.gravada);
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    // The order matters: the confirmation comes after the response and the printed slip, so a
    // failure while printing can still be undone.
    EXPECT_EQ(operacoes(g), QStringLiteral("ATV ATV CRT 120.00 ATV CNF ATV"));
    // The card request as the manager read it.
    const QString id = g.journal().at(2).split(QLatin1Char(' ')).at(1);
    // Entry 2 is the card request in both lists, after the two activity checks. The amount is sent
    // in cents without a separator, so 120.00 becomes 12000.
    EXPECT_EQ(g.requisicoes().at(2),
              QStringLiteral("000-000 = CRT\r\n001-000 = %1\r\n003-000 = 12000\r\n999-999 = 0\r\n").arg(id).toLatin1());
    // The coupon ended with the card payment; the slip printed twice in the linked voucher.
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
    const QString fita = bematech().tapeText();
    // A copy of the slip has one such line, so the count of this line is the count of copies.
    EXPECT_EQ(vezes(fita, QStringLiteral("CARTAO: ************1111")), 2) << fita.toStdString();
    EXPECT_EQ(vezes(fita, QStringLiteral("VISA - COMPROVANTE")), 2);
    EXPECT_FALSE(fita.contains(QStringLiteral("4111111111111111")));
    EXPECT_TRUE(fita.contains(QStringLiteral("COMPROVANTE NÃO FISCAL VINCULADO")));
    // Three instalments of 40.00 a month apart, the number masked.
    EXPECT_EQ(linhas(QStringLiteral("select cartao, numero, vencimento, valor, nome from movcartoes order by id")),
              (QStringList{QStringLiteral("VISA CREDITO ************1111 2027-01-10 40.0000 JOSE DA SILVA"),
                           QStringLiteral("VISA CREDITO ************1111 2027-02-10 40.0000 JOSE DA SILVA"),
                           QStringLiteral("VISA CREDITO ************1111 2027-03-10 40.0000 JOSE DA SILVA")}));
    // The cash rows are split like the card rows: 3 x 40.00 = 120.00, numbered 1/3 to 3/3.
    EXPECT_EQ(
        linhas(QStringLiteral("select tipopagamento, nrparcela, valor from caixa order by nrparcela")),
        (QStringList{QStringLiteral("CA 1/3 40.00"), QStringLiteral("CA 2/3 40.00"), QStringLiteral("CA 3/3 40.00")}));
    EXPECT_EQ(testkit::db()
                  .scalar(QStringLiteral("select tef from contdocs where documento=:d"), {{QStringLiteral("d"), f.doc}})
                  .toString(),
              QStringLiteral("S"));
    // The backup exists to undo an unconfirmed transaction; once confirmed it must be gone, or the
    // next idle screen would cancel a finished sale.
    EXPECT_FALSE(QFile::exists(paths::map(QStringLiteral("c:\\backtef.001"))));
    EXPECT_FALSE(ui::entradaBloqueada());
    EXPECT_EQ(tef::janelasMostradas(), (QStringList{QStringLiteral("tef_dial 1"), QStringLiteral("tef_dial 0")}));
}

// Runs one whole payment per row of the table. A case joins a card, whose network picks the
// manager, with the way that manager answers, and expects the journal, messages, slips and
// recorded rows that follow. A payment not recorded must also leave the screen ready for another
// way of paying.
TEST_F(PagamentoCartao, TefScenariosByNetwork)
{
    using C = devices::CenarioTef;
    const QString continua = QStringLiteral("\rPressione a tecla [Enter] para continua... .");
    struct Caso {
        const char* cartao;
        int rede;
        C cenario;
        bool gravada;
        const char* journal;
        QStringList mensagens;
        int copias;       // slips on the tape
        bool cai = false; // the manager stops after its response and must be started again
    };
    // The differences are the point. Network 5 gets no activity checks, and network 4 prints one
    // copy where the others print two. An approval that carries just an authorisation shows a
    // message, prints nothing and is still confirmed. An approval without slip lines, a refusal
    // and a silent manager record nothing, and their journals have no CNF.
    const Caso casos[] = {
        {"VISA CREDITO", 0, C::Aprovado, true, "ATV ATV CRT 120.00 ATV CNF ATV", {}, 2},
        {"HIPER", 3, C::RespostaAntiga, true, "ATV ATV CRT 120.00 ATV CNF ATV", {}, 2},
        {"PETROCARD", 4, C::Aprovado, true, "ATV ATV CRT 120.00 ATV CNF ATV", {}, 1},
        {"WEBPOS", 2, C::Aprovado, true, "ATV ATV CRT 120.00 ATV CNF ATV", {}, 2},
        {"TCS", 5, C::Aprovado, true, "CRT 120.00 CNF", {}, 2},
        {"HIPER", 3, C::AprovadoAut, true, "ATV ATV CRT 120.00 CNF", {QStringLiteral("AUT. 123456") + continua}, 0},
        {"VISA CREDITO",
         0,
         C::AprovadoSemLinhas,
         false,
         "ATV ATV CRT 120.00 ATV",
         {QStringLiteral("TRANSACAO APROVADA SEM COMPROVANTE") + continua},
         0},
        {"PETROCARD",
         4,
         C::Recusado,
         false,
         "ATV ATV CRT 120.00 ATV",
         {QStringLiteral("TRANSACAO NEGADA") + continua},
         0},
        {"VISA CREDITO",
         0,
         C::Silencioso,
         false,
         "ATV ATV CRT 120.00 ATV ATV ATV ATV",
         {QStringLiteral("TEF não está ativo"),
          QStringLiteral("GERENCIADOR PADRÃO NÃO ESTÁ ATIVO, E SERÁ INICIADO AUTOMATICAMENTE !")},
         0},
    };
    usarTef(true);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.cartao) + " " + std::to_string(int(caso.cenario)));
        // Each case starts from empty tables, no managers, a reset printer and no messages, so the
        // exact counts and lists below belong to it alone.
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "movcartoes"});
        gerenciadores.clear();
        bematech().reset();
        responder->clear();
        devices::SimulatedTefManager& g = gerenciador(caso.rede);
        abrirCupom();
        QLabel soma(QStringLiteral("120.00"));
        T_PDV3 f(&soma);
        f.FormShow();
        testkit::mostrar(f);
        ateOPainel(f);
        testkit::tecla(Qt::Key_Return);
        // The manager answers the check when the card is chosen; the scenario is the card transaction's.
        cartaoNoPainel(f, QString(), QString::fromLatin1(caso.cartao), QStringLiteral("5555666677778888"),
                       QStringLiteral("1"), [&] {
                           // Set at the last moment before OK; set earlier, the scenario would
                           // already govern the activity check made when the card is picked.
                           g.cenario = caso.cenario;
                           g.pararAposResposta = caso.cai;
                       });
        EXPECT_EQ(f.gravada, caso.gravada);
        EXPECT_EQ(operacoes(g), QString::fromLatin1(caso.journal));
        EXPECT_EQ(responder->texts(), caso.mensagens);
        // The digits 1111 come from the manager's slip. The number typed in the panel ends in
        // 8888, so this line cannot have been built from the typed number.
        EXPECT_EQ(vezes(bematech().tapeText(), QStringLiteral("CARTAO: ************1111")), caso.copias)
            << bematech().tapeText().toStdString();
        EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from movcartoes")).toInt(),
                  caso.gravada ? 1 : 0);
        if (!caso.gravada) {
            // Back to the payment fields: the card undone, cash takes the amount due.
            EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
            // The whole amount due returns to the cash field and the card field drops to zero, so
            // nothing of the failed card payment is counted twice.
            EXPECT_EQ(f.dinheiro->text(), QStringLiteral("120.00"));
            EXPECT_EQ(f.cartao->text(), QStringLiteral("0.00"));
            EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from caixas")).toInt(), 0);
        }
        // Backup and response files belong to a network. Both must be gone whether the payment was
        // recorded or not, since a file left behind would be taken for an open transaction.
        const tef::RedeTef& r = tef::rede(caso.rede);
        EXPECT_FALSE(QFile::exists(paths::resolve(r.backup)));
        EXPECT_FALSE(QFile::exists(paths::resolve(r.resposta)));
        EXPECT_FALSE(ui::entradaBloqueada());
    }
}

// Ends the paper at three points of the voucher and answers the question with yes or no. Yes must
// lead to a full reprint and CNF, no to NCN and an unrecorded payment. The question's text differs
// by one exclamation mark for each point: first copy, blank lines, second copy.
TEST_F(PagamentoCartao, PaperEndingMidSlipAsksAndReprintsThroughTheManagementReportOrUndoesTheTransaction)
{
    struct Caso {
        int linhas; // lines printed on the voucher before the paper ends
        bool tentarDeNovo;
        const char* pergunta;
        int copias; // "CARTAO:" lines on the tape
    };
    // The slip has 5 lines, then 8 blank lines, then the second copy.
    const Caso casos[] = {
        {2, true, "Impressora não responde. Tentar novamente !?", 3},
        {8, true, "Impressora não responde. Tentar novamente !!?", 3},
        {14, true, "Impressora não responde. Tentar novamente !!!?", 3},
        {2, false, "Impressora não responde. Tentar novamente !?", 1},
    };
    usarTef(true);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.pergunta + std::string(caso.tentarDeNovo ? " sim" : " nao"));
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "movcartoes"});
        gerenciadores.clear();
        bematech().reset();
        responder->clear();
        devices::SimulatedTefManager& g = gerenciador(0);
        abrirCupom();
        // The paper ends within the voucher, and comes back once the question is answered.
        bool armado = false;
        aoEsperar = [&] {
            // Arms the fault once per case, at the first wait that finds the voucher open. Arming
            // it again would end the paper a second time.
            if (!armado && bematech().documento() == devices::Documento::Vinculado) {
                armado = true;
                bematech().falhas().fimDePapelApos = caso.linhas;
            }
            // A recorded message means that the question has been asked, so the paper returns and
            // the reprint or the cancellation can get through.
            if (!responder->texts().isEmpty())
                bematech().falhas().fimDePapel = false;
        };
        // The answer is set beforehand because the question comes up inside the click on OK, when
        // the test has no control.
        responder->answer(caso.tentarDeNovo);
        QLabel soma(QStringLiteral("120.00"));
        T_PDV3 f(&soma);
        f.FormShow();
        testkit::mostrar(f);
        ateOPainel(f);
        testkit::tecla(Qt::Key_Return);
        cartaoNoPainel(f, QString(), QStringLiteral("VISA CREDITO"), QStringLiteral("4111111111111111"),
                       QStringLiteral("1"));
        // The hook refers to variables of this pass of the loop and must go before they do.
        aoEsperar = nullptr;
        const QString fita = bematech().tapeText();
        EXPECT_EQ(vezes(fita, QStringLiteral("CARTAO: ************1111")), caso.copias) << fita.toStdString();
        if (caso.tentarDeNovo) {
            // Both copies again on the management report; confirmed and recorded.
            EXPECT_EQ(responder->texts(), QStringList{QString::fromUtf8(caso.pergunta)});
            EXPECT_TRUE(f.gravada);
            // One activity check more than in an undisturbed payment, then the usual confirmation:
            // the reprint does not send the card request again.
            EXPECT_EQ(operacoes(g), QStringLiteral("ATV ATV CRT 120.00 ATV ATV CNF ATV"));
            EXPECT_TRUE(fita.contains(QStringLiteral("RELATÓRIO GERENCIAL"))) << fita.toStdString();
        } else {
            // The refusal brings a second message naming the document, network and amount of the
            // undone transaction, and the journal ends in NCN where the other branch has CNF.
            EXPECT_EQ(responder->texts(),
                      (QStringList{QString::fromUtf8(caso.pergunta),
                                   QStringLiteral("ÚLTIMA TRANSAÇÃO TEF CANCELADA !\rDoc.:123456\rRede: REDECARD\r"
                                                  "Valor: R$ 120.00")}));
            EXPECT_FALSE(f.gravada);
            EXPECT_EQ(operacoes(g), QStringLiteral("ATV ATV CRT 120.00 ATV ATV ATV NCN ATV"));
        }
        EXPECT_FALSE(ui::entradaBloqueada());
    }
}

// Covers the recovery in two halves. First an exception breaks the payment off after the response,
// leaving a backup and no CNF. Then the idle screen is created as after a restart and must find
// the backup, tell the operator, send NCN and remove the files.
TEST_F(PagamentoCartao, AProgramStoppedBeforeTheConfirmationLeavesABackupThatTheNextIdleScreenUndoes)
{
    usarTef(true);
    devices::SimulatedTefManager& g = gerenciador(0);
    abrirCupom();
    {
        QLabel soma(QStringLiteral("120.00"));
        T_PDV3 f(&soma);
        f.FormShow();
        testkit::mostrar(f);
        ateOPainel(f);
        testkit::tecla(Qt::Key_Return);
        // The power goes while the slip prints.
        aoEsperar = [&] {
            // An open voucher means that the response has arrived and its slip is printing, while
            // the confirmation is still to come.
            if (bematech().documento() == devices::Documento::Vinculado)
                throw Queda{};
        };
        EXPECT_THROW(cartaoNoPainel(f, QString(), QStringLiteral("VISA CREDITO"), QStringLiteral("4111111111111111"),
                                    QStringLiteral("1"), {}, false),
                     Queda);
        // Left in place, the hook could throw again during the waits of the idle screen.
        aoEsperar = nullptr;
        EXPECT_FALSE(f.gravada);
    }
    // The exception skips the rest of the handler, yet the input must come back unblocked on the
    // way out.
    EXPECT_FALSE(ui::entradaBloqueada());
    EXPECT_FALSE(g.journal().join(QLatin1Char(' ')).contains(QStringLiteral("CNF")));
    // An assertion that stops the test, since without the backup there is nothing for the idle
    // screen to undo.
    ASSERT_TRUE(QFile::exists(paths::map(QStringLiteral("c:\\backtef.001"))));
    // The manager's response went with the restart; the backup holds it.
    QFile::remove(paths::resolve(tef::rede(0).resposta));

    // The manager of network 0 is installed; the next idle screen restores the backup and undoes it.
    const QString programa = paths::map(QStringLiteral("c:\\tef_dial\\tef_dial.exe"));
    QDir().mkpath(QFileInfo(programa).absolutePath());
    // An empty file is enough to make the manager count as installed; the simulated one does the
    // work.
    QFile(programa).open(QIODevice::WriteOnly);
    responder->clear();
    const QString antes = operacoes(g);
    {
        // Creating the screen is what triggers the undoing. It is not shown, and the block
        // destroys it at once.
        T_PDV pdv;
    }
    // The path is shared, so the program must not look installed to later tests.
    QFile::remove(programa);
    EXPECT_EQ(responder->texts(),
              QStringList{QStringLiteral("CANCELADA A TRANSAÇÃO:\r\rDoc No: 123456\rRede: REDECARD\rValor: R$ 120.00"
                                         "\r\rPRESSIONE A TECLA [ENTER] PARA FINALIZAR...")});
    // Cutting off the journal as it stood before leaves just what the idle screen sent. The
    // leading space is the separator after the old entries.
    EXPECT_EQ(operacoes(g).mid(antes.size()), QStringLiteral(" ATV ATV NCN"));
    EXPECT_FALSE(QFile::exists(paths::map(QStringLiteral("c:\\backtef.001"))));
    EXPECT_FALSE(QFile::exists(paths::resolve(tef::rede(0).resposta)));
}

// Pays the same 120.00 without TEF, where several cards and vouchers are allowed, and compares the
// rows they leave: how the sum is split, how instalments are rounded and when each part falls due.
TEST_F(PagamentoCartao, CardSplitsWithoutTefAgainstRows)
{
    struct Cartao {
        const char* valor; // "" as offered
        const char* nome;
        const char* numero;
        const char* parcelas;
    };
    struct Caso {
        const char* titulo;
        const char* ticket; // voucher amount typed in its field ("0": none)
        // Entered in this order: the vouchers go through the panel first, then the cards cover
        // what is left.
        std::vector<Cartao> tickets, cartoes;
        QStringList linhas; // movcartoes: card, number, due date, amount
    };
    // After a first card of 70 the panel offers the rest, 120 - 70 = 50. With a voucher of 20, the
    // remaining 100 in three parts gives 33.34 + 33.33 + 33.33, the odd cent going to the first
    // instalment.
    const Caso casos[] = {
        {"two cards",
         "0",
         {},
         {{"70", "VISA CREDITO", "4111111111111111", "1"}, {"", "MASTER", "5555666677778888", "1"}},
         {QStringLiteral("VISA CREDITO ************1111 2027-01-10 70.0000"),
          QStringLiteral("MASTER ************8888 2027-01-10 50.0000")}},
        {"debit",
         "0",
         {},
         {{"", "VISA DEBITO", "4111111111111111", "1"}},
         {QStringLiteral("VISA DEBITO ************1111 2026-12-11 120.0000")}},
        {"voucher and card",
         "20",
         {{"", "TICKET REF", "", "1"}},
         {{"", "VISA CREDITO", "4111111111111111", "3"}},
         {QStringLiteral("TICKET REF  2027-01-10 20.0000"),
          QStringLiteral("VISA CREDITO ************1111 2027-01-10 33.3400"),
          QStringLiteral("VISA CREDITO ************1111 2027-02-10 33.3300"),
          QStringLiteral("VISA CREDITO ************1111 2027-03-10 33.3300")}},
    };
    usarTef(false);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.titulo);
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "movcartoes"});
        bematech().reset();
        responder->clear();
        abrirCupom();
        // Another workstation's card row stays untouched.
        testkit::db().exec(QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, cartao) values "
                                          "('10.0.0.8', 'CA', 50, 'MASTER'), ('10.0.0.8', 'CA', 0, 'MASTER')"));
        QLabel soma(QStringLiteral("120.00"));
        T_PDV3 f(&soma);
        f.FormShow();
        testkit::mostrar(f);
        // With "0" the helper goes on past the cheque to the card field; with "20" it stops at the
        // panel, ready for the voucher loop below.
        ateOPainel(f, QString::fromLatin1(caso.ticket));
        for (const Cartao& t : caso.tickets)
            cartaoNoPainel(f, QString::fromLatin1(t.valor), QString::fromLatin1(t.nome), QString::fromLatin1(t.numero),
                           QString::fromLatin1(t.parcelas));
        if (!caso.cartoes.empty()) {
            if (!caso.tickets.empty()) {
                // After the vouchers the cheque field comes first: no cheque.
                ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cheque"));
                testkit::digitarEnter(QStringLiteral("0"));
            }
            ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cartao"));
            testkit::tecla(Qt::Key_Return);
        }
        // Enter was pressed on the card field just once: while an amount is still due the panel
        // stays open for the next card, and the last one finishes the sale.
        for (const Cartao& c : caso.cartoes)
            cartaoNoPainel(f, QString::fromLatin1(c.valor), QString::fromLatin1(c.nome), QString::fromLatin1(c.numero),
                           QString::fromLatin1(c.parcelas));
        ASSERT_TRUE(f.gravada);
        EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(linhas(QStringLiteral("select cartao, numero, vencimento, valor from movcartoes order by id")),
                  caso.linhas);
        // The card voucher of a workstation without TEF, the number masked.
        const QString fita = bematech().tapeText();
        EXPECT_TRUE(fita.contains(QStringLiteral("RECONHECO E PAGAREI A IMPORTANCIA"))) << fita.toStdString();
        EXPECT_FALSE(fita.contains(QStringLiteral("4111111111111111")));
        EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
        // One of the two foreign rows has the amount 0, so a clean-up of empty card rows that
        // forgot to filter by workstation would show here as a lower count.
        EXPECT_EQ(
            testkit::db().scalar(QStringLiteral("select count(*) from caixas where EnderecoIP='10.0.0.8'")).toInt(), 2);
    }
}

} // namespace

namespace {

// The product in the sale caps the instalments at 2. Asking for 3 must open the manager's release,
// and when that is not granted the operator stays in the instalments field with nothing recorded
// and can go on with an allowed number.
TEST_F(PagamentoCartao, MoreInstalmentsThanTheProductsAllowNeedAManagersRelease)
{
    usarTef(false);
    testkit::db().exec(QStringLiteral("update produtos set parcelamentomax=2 where codigo='789'"));
    abrirCupom();
    QLabel soma(QStringLiteral("120.00"));
    T_PDV3 f(&soma);
    f.FormShow();
    testkit::mostrar(f);
    ateOPainel(f);
    testkit::tecla(Qt::Key_Return);
    testkit::tecla(Qt::Key_Return); // the amount as offered
    const int alvo = f.ComboCartao->findText(QStringLiteral("VISA CREDITO"));
    // Moves down one entry per key until the card's position is reached, as an operator would.
    while (f.ComboCartao->currentIndex() < alvo)
        testkit::tecla(Qt::Key_Down);
    testkit::tecla(Qt::Key_Return);
    testkit::digitarEnter(QStringLiteral("4111111111111111"));
    testkit::digitarEnter(QStringLiteral("jose"));
    // Three instalments: the release is asked for and refused; two go through.
    testkit::digitarEnter(QStringLiteral("3"));
    EXPECT_EQ(responder->texts(),
              QStringList{QStringLiteral("Só é possível parcelar venda em 2 X  Use senha gerencial")});
    // The message alone is not enough: one dialog must have been opened, the one asking for the
    // release.
    EXPECT_EQ(responder->dialogCount(), 1);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtParcCA"));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from caixas")).toInt(), 0);
    // Exactly the limit, so no release is asked for. The sale then splits into 2 x 60.00 = 120.00.
    testkit::digitarEnter(QStringLiteral("2"));
    testkit::clicar(f.btokcartao);
    ASSERT_TRUE(f.gravada);
    EXPECT_EQ(linhas(QStringLiteral("select vencimento, valor from movcartoes order by id")),
              (QStringList{QStringLiteral("2027-01-10 60.0000"), QStringLiteral("2027-02-10 60.0000")}));
}

} // namespace

namespace {

// The same recovery as on the idle screen, but reached from a new payment. The old transaction has
// to be closed before the network gets another request, and the new payment must then go through
// as usual.
TEST_F(PagamentoCartao, ABackupWaitingOnTheNetworkIsUndoneBeforeANewCardPayment)
{
    usarTef(true);
    devices::SimulatedTefManager& g = gerenciador(0);
    const QString backup = paths::map(QStringLiteral("c:\\backtef.001"));
    // The mapped folder may not exist yet, and the backup is written by the test itself, not by
    // the program.
    QDir().mkpath(QFileInfo(backup).absolutePath());
    textfiles::writeLines(backup, g.resposta(QStringLiteral("CRT"), QStringLiteral("41"), QStringLiteral("5000")));
    abrirCupom();
    QLabel soma(QStringLiteral("120.00"));
    T_PDV3 f(&soma);
    f.FormShow();
    testkit::mostrar(f);
    ateOPainel(f);
    testkit::tecla(Qt::Key_Return);
    cartaoNoPainel(f, QString(), QStringLiteral("VISA CREDITO"), QStringLiteral("4111111111111111"),
                   QStringLiteral("1"));
    ASSERT_TRUE(f.gravada);
    // The message has no document, network or amount lines here, unlike the one the idle screen
    // shows for a transaction broken off while printing.
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("CANCELADA A TRANSAÇÃO:\r\r\r\rPRESSIONE A TECLA [ENTER] "
                                                             "PARA FINALIZAR...")});
    // NCN for the waiting backup comes between the activity checks and the new CRT. From there on
    // the journal matches a normal payment.
    EXPECT_EQ(operacoes(g), QStringLiteral("ATV ATV NCN CRT 120.00 ATV CNF ATV"));
    EXPECT_FALSE(QFile::exists(backup));
}

} // namespace

namespace {

// Leaves the panel without paying. The card list must be read again after the register closes, and
// cancelling must bring the operator back to the card field with the amount untouched.
TEST_F(PagamentoCartao, TheSearchButtonOpensTheCardRegisterAndCancelGoesBackToTheCardField)
{
    usarTef(false);
    QLabel soma(QStringLiteral("120.00"));
    T_PDV3 f(&soma);
    f.FormShow();
    testkit::mostrar(f);
    ateOPainel(f);
    testkit::tecla(Qt::Key_Return);
    ASSERT_TRUE(f.pnlCA->isVisible());
    QString aberta;
    responder->onDialog([&](QDialog& d) {
        // The handler stands in for the operator: it notes which window was opened and answers for
        // it.
        aberta = QString::fromLatin1(d.metaObject()->className());
        // A card registered meanwhile is offered at once.
        testkit::db().exec(QStringLiteral("insert into cartoes (codigofilial, descricao, tipo, tipopagamento, "
                                          "DescricaoPgtCupom) values ('00001', 'ELO', 'CA', 'CR', 'Cartao')"));
        // Closed as cancelled, so the new card has to appear in the list without depending on an
        // accepted result.
        return int(QDialog::Rejected);
    });
    testkit::clicar(f.btProcuraForn);
    EXPECT_EQ(aberta, QStringLiteral("T_Frmcartoes"));
    EXPECT_GE(f.ComboCartao->findText(QStringLiteral("ELO")), 0);
    testkit::clicar(f.CanCombCart);
    EXPECT_FALSE(f.pnlCA->isVisible());
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cartao"));
    // Cancelling the panel keeps the full amount in the card field, so Enter there could open the
    // panel again for the same sum.
    EXPECT_EQ(f.cartao->text(), QStringLiteral("120.00"));
}

} // namespace
