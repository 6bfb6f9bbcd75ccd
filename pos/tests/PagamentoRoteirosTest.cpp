// The payment screen driven along several roads to the same end: the cashier leaves a panel's field by
// Tab, by Shift+Tab back and forth, by a click into another field or by a click on OK. Whatever the road,
// each field's checks run (with their messages and releases) before anything is written, a card's rows
// are written once, and the return used is the one whose value was checked: the rows recorded are those
// a careful cashier gets by keys alone.

#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "platform/testkit/Usuario.h"
#include "pos/CreditoCliente.h"
#include "pos/CreditoDevolucao.h"
#include "pos/Servicos.h"
#include "pos/screens/T_PDV3.h"
#include "pos/tests/PosTestSupport.h"
#include "pos/tests/ServicosPdvTeste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using Roteiro = std::function<void(T_PDV3&)>;

class PagamentoRoteiros : public postest::PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "clientes", "cheques",
                              "crmovclientes", "bancos", "cartoes", "movcartoes", "devolucao", "contdevolucao",
                              "auditoria", "dependentes", "situacaocli", "produtosgrade"});
        Connection& c = testkit::db();
        configurarEcf('0');
        c.exec(QStringLiteral("update ecf set impressoracheque='0', tef='N' where id=:id"), {{QStringLiteral("id"), glb_ip}});
        config::carregarEcf(glb_ip);
        c.exec(QStringLiteral("update configfinanc set diascorridosvencimentos='N', diasvencimento=40, "
                              "intervalocrediario=45"));
        config::carregarConfigFinanc(glb_filial);
        c.exec(QStringLiteral("insert into bancos (codigo, descricao) values (1, 'BANCO X')"));
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, cidade, telefone, credito) values"
                              " (7, 'JOAO DA SILVA', '52998224725', 'RECIFE', '8133330000', 1000)"));
        c.exec(QStringLiteral("insert into senhas (operador, senha, gerente, vendaaltvenc) values ('SUP', '', 'S', 'S')"));
        acesso::gravarSenha(c, QStringLiteral("SUP"), QStringLiteral("sup1"));
        c.exec(QStringLiteral("insert into cartoes (codigofilial, descricao, tipo, tipopagamento, DescricaoPgtCupom, "
                              "rede) values ('00001', 'MASTER', 'CA', 'CR', 'Cartao', 0), "
                              "('00001', 'VISA CREDITO', 'CA', 'CR', 'Cartao', 0)"));
        c.exec(QStringLiteral("update produtos set parcelamentomax=3 where codigo='789'"));
        pos::servicos().escolherCliente = [](QWidget*, const QString& texto, bool porCodigo) {
            return testkit::db().select(porCodigo ? QStringLiteral("select * from clientes where codigo=:t")
                                                  : QStringLiteral("select * from clientes where nome like "
                                                                   "concat(:t, '%') limit 1"),
                                        {{QStringLiteral("t"), texto}});
        };
        pos::servicos().escolherDependente = [](QWidget*, qint64, const QString&) { return QString(); };
        responder->setDefaultAnswer(false);
    }
    void TearDown() override
    {
        postest::instalarServicosPdv();
        PosTest::TearDown();
    }

    // The supervisor SUP releases the next request.
    void liberarComoSupervisor()
    {
        responder->onDialog(
            [](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("SUP"), QStringLiteral("sup1")); });
    }

    // The payment screen of the sale, shown, its focus on the cash field.
    std::unique_ptr<T_PDV3> abrir()
    {
        // A sale of 100.00 whose product allows three instalments without a manager.
        Connection& c = testkit::db();
        c.exec(QStringLiteral("delete from vendas where id=:ip"), {{QStringLiteral("ip"), glb_ip}});
        c.exec(QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, "
                              "precooriginal, total) values (:ip, 1, '00001', '789', 'ARROZ 5KG', 1, 100, 100, 100)"),
               {{QStringLiteral("ip"), glb_ip}});
        soma = std::make_unique<QLabel>(QStringLiteral("100.00"));
        auto f = std::make_unique<T_PDV3>(soma.get());
        f->FormShow();
        testkit::mostrar(*f);
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
        return f;
    }
    // Replaces what the focused field holds.
    static void substituir(const QString& texto)
    {
        testkit::tecla(Qt::Key_A, Qt::ControlModifier);
        testkit::digitar(texto);
    }
    // The store-credit panel of customer 7 (its focus then on the first due date).
    static void aoCrediario(T_PDV3& f)
    {
        testkit::digitarEnter(QStringLiteral("0"));
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("crediario"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_TRUE(f.PnlCR->isVisible());
        testkit::digitarEnter(QStringLiteral("7"));
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("DataVenc"));
    }
    // The cheque panel of customer 7 with bank and number typed (its focus then on "Cheque a vista").
    static void aoCheque(T_PDV3& f)
    {
        testkit::digitarEnter(QStringLiteral("0")); // cash
        testkit::digitarEnter(QStringLiteral("0")); // store credit
        testkit::digitarEnter(QStringLiteral("0")); // vouchers
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cheque"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_TRUE(f.pnlCh->isVisible());
        testkit::digitarEnter(QStringLiteral("JOAO DA SILVA"));
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("TxtBanco"));
        testkit::digitarEnter(QStringLiteral("BANCO X"));
        testkit::digitarEnter(QStringLiteral("0012"));
        testkit::digitarEnter(QStringLiteral("500"));
    }
    // The card panel with the whole 100.00 offered (its focus on the amount on this card).
    static void aoCartao(T_PDV3& f)
    {
        for (int i = 0; i < 4; ++i)
            testkit::digitarEnter(QStringLiteral("0")); // cash, store credit, vouchers, cheque
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cartao"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_TRUE(f.pnlCA->isVisible());
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("ValorCA"));
    }
    // One card typed by keys up to its count (focus left on the count).
    static void cartaoAteParcelas(T_PDV3& f, const QString& valor, const QString& cartao)
    {
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("ValorCA"));
        substituir(valor);
        testkit::tecla(Qt::Key_Return);
        const int alvo = f.ComboCartao->findText(cartao);
        for (int i = 0; i < 10 && f.ComboCartao->currentText() != cartao; ++i)
            testkit::tecla(f.ComboCartao->currentIndex() < alvo ? Qt::Key_Down : Qt::Key_Up);
        testkit::tecla(Qt::Key_Return);
        testkit::digitarEnter(QStringLiteral("5555666677778888"));
        testkit::digitarEnter(QStringLiteral("jose"));
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtParcCA"));
        substituir(QStringLiteral("1"));
    }

    static QStringList linhas(const QString& sql) { return testkit::linhas(testkit::db(), sql); }
    static int contar(const QString& sql) { return testkit::db().scalar(sql).toInt(); }

    std::unique_ptr<QLabel> soma;
};

// Ten store-credit instalments where three are allowed, and a first due date or an interval out of
// bounds: the check runs however the field is left (and again when a click on OK leaves it), OK writes
// nothing while it fails, and once mended the sale records what the keys alone would have. A far first
// due date refused a release stays, for the cashier to mend; an interval above the maximum is replaced
// by the allowed value and goes on from there.
TEST_F(PagamentoRoteiros, StoreCreditChecksHoldOnEveryRoad)
{
    const QString parcelas = QStringLiteral("Só é possível parcelar venda em 3 X Use senha gerencial ");
    const QString passada = QStringLiteral("Data não pode ser menor do que a do dia !");
    const QString longe = QStringLiteral("AtençãoANA, 1º vencimento excedeu o permitido !\rQuantidade de dias "
                                         "permitido é de: 40 dias.");
    const QString intervalo = QStringLiteral("Intervalo máximo em configurações está restrito a: 45");
    struct Caso {
        const char* roteiro;
        const char* campo; // the field typed into
        const char* valor; // what is typed there
        Roteiro sair;      // how the cashier leaves it before clicking OK
        QStringList mensagens;
        int liberacoes;      // releases asked (and refused)
        bool gravadaNoOk;    // the first OK already records (the field took the allowed value)
        const char* mendado; // the value a careful cashier puts there
    };
    const Roteiro tab = [](T_PDV3&) { testkit::tecla(Qt::Key_Tab); };
    const Roteiro voltar = [](T_PDV3&) { testkit::tecla(Qt::Key_Backtab); };
    const Roteiro nada = [](T_PDV3&) {};
    const std::vector<Caso> casos{
        {"count, Tab", "Edit14", "10", tab, {parcelas, parcelas}, 2, false, "3"},
        {"count, Shift+Tab", "Edit14", "10", voltar, {parcelas, parcelas}, 2, false, "3"},
        {"count, click into the interval", "Edit14", "10", [](T_PDV3& f) { testkit::clicarEm(f.intervalocr); },
         {parcelas, parcelas}, 2, false, "3"},
        {"count, click on OK", "Edit14", "10", nada, {parcelas}, 1, false, "3"},
        {"past first due date, click on OK", "DataVenc", "01/12/2026", nada, {passada}, 0, false, "10/01/2027"},
        {"past first due date, Tab", "DataVenc", "01/12/2026", tab, {passada, passada}, 0, false, "10/01/2027"},
        {"far first due date, click on OK", "DataVenc", "10/03/2027", nada, {longe}, 1, false, "10/01/2027"},
        {"interval above the maximum, click on OK", "intervalocr", "60", nada, {intervalo}, 0, false, "45"},
        {"interval above the maximum, click into the date", "intervalocr", "60",
         [](T_PDV3& f) { testkit::clicarEm(f.DataVenc); }, {intervalo}, 0, true, "45"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.roteiro);
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "crmovclientes", "auditoria"});
        testkit::db().exec(QStringLiteral("update clientes set debito=0"));
        responder->clear();
        auto f = abrir();
        aoCrediario(*f);
        const int dialogos = responder->dialogCount();
        auto* campo = f->findChild<QLineEdit*>(QString::fromLatin1(k.campo));
        ASSERT_TRUE(campo);
        testkit::clicarEm(campo);
        substituir(QString::fromLatin1(k.valor).remove(QLatin1Char('/')));
        k.sair(*f);
        testkit::clicar(f->btConfirmaCR);
        // (the recording's own questions aside)
        EXPECT_EQ(responder->texts().filter(QRegularExpression(QStringLiteral("^(?!Imprimir)"))), k.mensagens);
        EXPECT_EQ(responder->dialogCount() - dialogos, k.liberacoes);
        if (!k.gravadaNoOk) {
            EXPECT_EQ(testkit::nomeFocado(), QString::fromLatin1(k.campo));
            EXPECT_EQ(contar(QStringLiteral("select count(*) from caixas")), 0);
            ASSERT_FALSE(f->gravada);
            // Mended, then OK: the sale is recorded as allowed.
            responder->clear();
            if (campo->text() != QString::fromLatin1(k.mendado))
                substituir(QString::fromLatin1(k.mendado).remove(QLatin1Char('/')));
            testkit::clicar(f->btConfirmaCR);
        }
        ASSERT_TRUE(f->gravada) << responder->texts().join(QLatin1Char('|')).toStdString();
        const QStringList esperado = QString::fromLatin1(k.campo) == QLatin1String("Edit14")
                                         ? QStringList{QStringLiteral("33.3400 2027-01-10 1/3"),
                                                       QStringLiteral("33.3300 2027-02-10 2/3"),
                                                       QStringLiteral("33.3300 2027-03-10 3/3")}
                                         : QStringList{QStringLiteral("100.0000 2027-01-10 1/1")};
        EXPECT_EQ(linhas(QStringLiteral("select concat_ws(' ', valor, vencimento, nrparcela) from crmovclientes "
                                        "order by vencimento")),
                  esperado);
    }
}

// The store-credit panel types where it shows the focus: after the customer the first due date is
// selected (what is typed replaces it whole) and the count shows no selection until it is entered. A
// date refused (no date at all; one beyond the days allowed, its release refused) keeps the cashier on
// it, the date typed still there and selected, however often Enter is pressed, until one that passes is
// typed: nothing is recorded that the cashier did not see.
TEST_F(PagamentoRoteiros, TheStoreCreditPanelTypesWhereTheFocusIsShown)
{
    const QString passada = QStringLiteral("Data não pode ser menor do que a do dia !");
    const QString longe = QStringLiteral("AtençãoANA, 1º vencimento excedeu o permitido !\rQuantidade de dias "
                                         "permitido é de: 40 dias.");
    auto f = abrir();
    aoCrediario(*f);
    const int dialogos = responder->dialogCount();
    QStringList vistos;
    vistos << f->DataVenc->selectedText() << f->Edit14->selectedText();
    testkit::digitarEnter(QStringLiteral("2")); // the count meant, typed where the focus is
    vistos << testkit::nomeFocado();
    substituir(QStringLiteral("10032027"));
    testkit::tecla(Qt::Key_Return);
    vistos << testkit::nomeFocado() << f->DataVenc->text() << f->DataVenc->selectedText();
    testkit::tecla(Qt::Key_Return); // again: refused again, nothing goes on
    vistos << testkit::nomeFocado() << QString::number(contar(QStringLiteral("select count(*) from caixas")));
    testkit::digitarEnter(QStringLiteral("15012027"));
    vistos << testkit::nomeFocado() << f->Edit14->selectedText();
    testkit::digitarEnter(QStringLiteral("2"));
    testkit::tecla(Qt::Key_Return); // the interval
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("btConfirmaCR"));
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("10/01/2027"), QString(), QStringLiteral("DataVenc"),
                                   QStringLiteral("DataVenc"), QStringLiteral("10/03/2027"),
                                   QStringLiteral("10/03/2027"), QStringLiteral("DataVenc"), QStringLiteral("0"),
                                   QStringLiteral("Edit14"), QStringLiteral("1")}));
    EXPECT_EQ(responder->texts().filter(QRegularExpression(QStringLiteral("^(?!Imprimir)"))),
              (QStringList{passada, longe, longe}));
    EXPECT_EQ(responder->dialogCount() - dialogos, 2); // the release asked each time, refused
    ASSERT_TRUE(f->gravada) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select concat_ws(' ', valor, vencimento, nrparcela) from crmovclientes "
                                    "order by vencimento")),
              (QStringList{QStringLiteral("50.0000 2027-01-15 1/2"), QStringLiteral("50.0000 2027-02-15 2/2")}));
}

// Ten instalments released by a manager and confirmed with a click on OK: the release is asked once and
// the ten instalments are recorded.
TEST_F(PagamentoRoteiros, AReleasedCountIsAskedOnceWhenOkIsClicked)
{
    auto f = abrir();
    aoCrediario(*f);
    testkit::tecla(Qt::Key_Return);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("Edit14"));
    substituir(QStringLiteral("10"));
    liberarComoSupervisor();
    testkit::clicar(f->btConfirmaCR);
    EXPECT_EQ(responder->dialogCount(), 1);
    EXPECT_EQ(responder->texts().filter(QStringLiteral("parcelar")),
              QStringList{QStringLiteral("Só é possível parcelar venda em 3 X Use senha gerencial ")});
    ASSERT_TRUE(f->gravada);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from crmovclientes")), 10);
    EXPECT_EQ(linhas(QStringLiteral("select sum(valor) from crmovclientes")), QStringList{QStringLiteral("100.0000")});
}

// A counter sale whose plan came from an interest table: the store-credit confirmation puts the cheque and
// card counts back to one; a plan fixed otherwise keeps them.
TEST_F(PagamentoRoteiros, AnInterestTableResetsTheChequeAndCardCounts)
{
    for (const bool tabela : {true, false}) {
        SCOPED_TRACE(tabela);
        testkit::clearTables({"caixas"});
        auto f = abrir();
        f->tabelaJuros = tabela;
        f->txtparcel->setText(QStringLiteral("3"));
        f->txtParcCA->setText(QStringLiteral("3"));
        testkit::digitarEnter(QStringLiteral("0"));
        substituir(QStringLiteral("40"));
        testkit::tecla(Qt::Key_Return);
        testkit::digitarEnter(QStringLiteral("7"));
        testkit::clicar(f->btConfirmaCR);
        ASSERT_FALSE(f->PnlCR->isVisible());
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cheque"));
        const QString esperado = tabela ? QStringLiteral("1") : QStringLiteral("3");
        EXPECT_EQ(f->txtparcel->text(), esperado);
        EXPECT_EQ(f->txtParcCA->text(), esperado);
    }
}

// Cheques: the count reached by a click skips no check. OK after it stops at the holder's CPF (mandatory,
// filled in with the customer's when the cashier comes to it), a past first due date or too many
// cheques; mended, the cheque recorded carries the CPF, whatever the road.
TEST_F(PagamentoRoteiros, ChequeChecksHoldWhenTheMouseSkipsFields)
{
    struct Caso {
        const char* roteiro;
        Roteiro antesDoOk;
        QStringList mensagens;
        const char* foco;
        Roteiro mendar; // the careful cashier mends the field OK stopped at
    };
    const Roteiro cpf = [](T_PDV3& f) {
        testkit::clicarEm(f.txtcpfch);
        substituir(QStringLiteral("52998224725"));
        testkit::clicarEm(f.txtparcel);
        testkit::tecla(Qt::Key_Tab);
    };
    const std::vector<Caso> casos{
        {"click into the count and Tab",
         [](T_PDV3& f) {
             testkit::clicarEm(f.txtparcel);
             testkit::tecla(Qt::Key_Tab);
         },
         {},
         "txtcpfch",
         [](T_PDV3& f) { EXPECT_EQ(f.txtcpfch->text(), QStringLiteral("52998224725")); }},
        {"a past first due date, click on OK",
         [cpf](T_PDV3& f) {
             cpf(f);
             testkit::clicarEm(f.vencimentoch);
             substituir(QStringLiteral("01122026"));
         },
         {QStringLiteral("Data não pode ser menor do que a do dia !")},
         "vencimentoch",
         [](T_PDV3&) { substituir(QStringLiteral("10012027")); }},
        {"ten cheques, click on OK",
         [cpf](T_PDV3& f) {
             cpf(f);
             testkit::clicarEm(f.txtparcel);
             substituir(QStringLiteral("10"));
         },
         {QStringLiteral("Só é possível parcelar venda em 3 X  Use Senha Gerencial ")},
         "txtparcel",
         [](T_PDV3&) { substituir(QStringLiteral("1")); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.roteiro);
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "cheques"});
        responder->clear();
        auto f = abrir();
        aoCheque(*f);
        k.antesDoOk(*f);
        testkit::clicar(f->btokcheque);
        EXPECT_EQ(responder->texts(), k.mensagens);
        EXPECT_EQ(testkit::nomeFocado(), QString::fromLatin1(k.foco));
        ASSERT_FALSE(f->gravada);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from cheques")), 0);
        responder->clear();
        k.mendar(*f);
        testkit::clicar(f->btokcheque);
        ASSERT_TRUE(f->gravada) << responder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(linhas(QStringLiteral("select concat_ws(' ', valor, vencimento, cheque, cpfcheque) from cheques")),
                  QStringList{QStringLiteral("100.0000 2027-01-10 500 52998224725")});
    }
}

// One card of 60.00 on a sale paid 100.00 by card: however often its count is left (Tab past it,
// Shift+Tab back, Tab again, a click on OK), its rows are there once and OK offers the 40.00 left for
// another card; the sale records 100.00 of cards.
TEST_F(PagamentoRoteiros, ACardIsWrittenOnceOnEveryRoad)
{
    struct Caso {
        const char* roteiro;
        Roteiro depoisDaContagem;
    };
    const std::vector<Caso> casos{
        {"Tab", [](T_PDV3&) { testkit::tecla(Qt::Key_Tab); }},
        {"Tab, Shift+Tab, Tab",
         [](T_PDV3&) {
             testkit::tecla(Qt::Key_Tab);
             testkit::tecla(Qt::Key_Backtab);
             testkit::tecla(Qt::Key_Tab);
         }},
        {"click on OK", [](T_PDV3&) {}},
        {"click into the name, back into the count",
         [](T_PDV3& f) {
             testkit::clicarEm(f.txtnomecartao);
             testkit::clicarEm(f.txtParcCA);
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.roteiro);
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "movcartoes"});
        responder->clear();
        auto f = abrir();
        aoCartao(*f);
        cartaoAteParcelas(*f, QStringLiteral("60"), QStringLiteral("MASTER"));
        k.depoisDaContagem(*f);
        testkit::clicar(f->btokcartao);
        EXPECT_FALSE(f->gravada);
        EXPECT_EQ(linhas(QStringLiteral("select concat_ws(' ', cartao, valor) from caixas")),
                  QStringList{QStringLiteral("MASTER 60.00")});
        EXPECT_EQ(f->ValorCA->text(), QStringLiteral("40.00"));
        cartaoAteParcelas(*f, QStringLiteral("40"), QStringLiteral("VISA CREDITO"));
        testkit::clicar(f->btokcartao);
        ASSERT_TRUE(f->gravada) << responder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(linhas(QStringLiteral("select concat_ws(' ', cartao, valor) from movcartoes order by id")),
                  (QStringList{QStringLiteral("MASTER 60.0000"), QStringLiteral("VISA CREDITO 40.0000")}));
        EXPECT_EQ(linhas(QStringLiteral("select sum(valor) from caixa where tipopagamento='CA'")),
                  QStringList{QStringLiteral("100.00")});
    }
}

// A return checked by its number, then another number typed and OK clicked: OK waits for the new number's
// value (a return worth more than the amount is refused); the return used is the one whose value was
// checked, and only its goods come back.
TEST_F(PagamentoRoteiros, TheReturnUsedIsTheOneWhoseValueWasChecked)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, produto, quantidade, preco, custo, "
                          "total, encerrado, finalizada) values (1, '00001', '790', 'FEIJAO', 20, 5, 1, 100, 'S', 'N'), "
                          "(2, '00001', '12345', 'QUEIJO', 5, 30, 1, 150, 'S', 'N')"));
    auto f = abrir();
    for (int i = 0; i < 5; ++i)
        testkit::digitarEnter(QStringLiteral("0")); // cash, store credit, vouchers, cheque, card
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("devolucao"));
    testkit::tecla(Qt::Key_Return);
    ASSERT_TRUE(f->pnlDV->isVisible());
    substituir(QStringLiteral("1"));
    testkit::tecla(Qt::Key_Tab);
    ASSERT_TRUE(f->BitBtn14->isEnabled());
    // Another number typed: leaving it (for OK too) takes that number's value first, which differs.
    testkit::clicarEm(f->txtnrdevolucao);
    substituir(QStringLiteral("2"));
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(responder->texts(),
              QStringList{pos::mensagemValorDevolucao(Currency::fromUnits(150), Currency::fromUnits(100))});
    EXPECT_FALSE(f->BitBtn14->isEnabled());
    EXPECT_FALSE(f->gravada);
    // Back to return 1, checked again, and OK.
    testkit::clicarEm(f->txtnrdevolucao);
    substituir(QStringLiteral("1"));
    testkit::tecla(Qt::Key_Tab);
    testkit::clicar(f->BitBtn14);
    ASSERT_TRUE(f->gravada);
    EXPECT_EQ(linhas(QStringLiteral("select numero, finalizada from devolucao order by numero")),
              (QStringList{QStringLiteral("1 S"), QStringLiteral("2 N")}));
    EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade from produtos where codigo in ('790','12345') "
                                    "order by codigo")),
              (QStringList{QStringLiteral("12345 100.00"), QStringLiteral("790 120.00")}));
}

} // namespace
