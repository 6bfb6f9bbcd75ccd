// The cash desk at a barcode reader's pace: every key sent through the desktop's own input at once,
// with no wait for a window between them, reaches the sale in the order it was sent. Codes typed while
// the item screen opens, Page Up while an item is being charged, the amount while the payment screen
// opens, and the next sale typed while the last one's windows close: every item charged, in order, on
// the rows and on the printer's tape. A question or a release that comes up meanwhile is answered only
// by the cashier, at a person's pace, once it is on the screen: the code the reader sent is sold after
// it, never its answer (the printer's menu: app/tests/MenuEcfNaPressaTest.cpp). The item screen fills
// the screen every time it opens.

#include "CaixaNaTela.h"
#include "core/access/screens/T_FrmLogon.h"
#include "platform/testkit/Usuario.h"
#include "pos/screens/T_PDV.h"

#include <QApplication>
#include <QLineEdit>

namespace postest {

namespace {

// The cash lines of the recorded documents, in order.
QStringList dinheiroGravado()
{
    DataSet d = testkit::db().select(
        QStringLiteral("select concat(tipopagamento,' ',valor) as l from caixa order by documento"));
    QStringList out;
    for (d.first(); !d.eof(); d.next())
        out << d.field(QStringLiteral("l")).asString();
    return out;
}

// The tape's item and payment lines, blanks squeezed.
QStringList fitaDeVendas()
{
    QStringList out;
    for (const QString& l : devices::fiscalPrinter(devices::Vendor::Bematech).tape()) {
        const QString s = l.simplified();
        if (s.contains(QLatin1String("ARROZ")) || s.contains(QLatin1String("FEIJAO")) ||
            s.startsWith(QLatin1String("Dinheiro")) || s.startsWith(QLatin1String("TROCO")))
            out << s;
    }
    return out;
}

} // namespace

class CaixaNaPressa : public CaixaNaTela {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "auditoria", "restricoes"});
        // Every window of the road runs its own modal loop on the desktop, as for the cashier.
        responder->comoNaTela();
        for (int i = 0; i < 4; ++i)
            responder->onDialog([](QDialog& d) { return d.exec(); });
    }

};

TEST_F(CaixaNaPressa, TwoSalesTypedAtOnceAreChargedWholeAndInOrder)
{
    T_PDV caixa;
    testkit::mostrar(caixa);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));

    // Two of rice with a quantity, beans, Page Up, 50 in cash; then the next customer's three beans and
    // a rice, Page Up and Enter on the amount due: one burst, as from a reader and a quick hand.
    testkit::EntradaDaTela()
        .digitar(QStringLiteral("2*789\n790\n"))
        .tecla(Qt::Key_PageUp)
        .digitar(QStringLiteral("50\n"))
        .digitar(QStringLiteral("3*790\n789\n"))
        .tecla(Qt::Key_PageUp)
        .digitar(QStringLiteral("\n"))
        .enviar();
    ASSERT_TRUE(testkit::esperarQue([] {
        return testkit::db().scalar(QStringLiteral("select count(*) from contdocs")).toInt() == 2 &&
               QApplication::activeModalWidget() == nullptr;
    })) << itensGravados().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(itensGravados(), (QStringList{QStringLiteral("1 789 2.000 21.00"), QStringLiteral("1 790 1.000 4.50"),
                                           QStringLiteral("2 790 3.000 13.50"), QStringLiteral("2 789 1.000 10.50")}));
    EXPECT_EQ(dinheiroGravado(), (QStringList{QStringLiteral("DH 25.50"), QStringLiteral("DH 24.00")}));
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fitaDeVendas(),
              (QStringList{QStringLiteral("001 789 ARROZ 5KG"), QStringLiteral("002 790 FEIJAO"),
                           QStringLiteral("Dinheiro 50,00"), QStringLiteral("TROCO R$ 24,50"),
                           QStringLiteral("001 790 FEIJAO"), QStringLiteral("002 789 ARROZ 5KG"),
                           QStringLiteral("Dinheiro 24,00"), QStringLiteral("TROCO R$ 0,00")}));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from vendas")).toInt(), 0);
    // The desk is free for the next customer, its code field empty and taking the keys.
    EXPECT_TRUE(testkit::esperarQue([&] { return caixa.isActiveWindow(); }));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    EXPECT_TRUE(caixa.txtcodigo->text().isEmpty());
}

// Page Down, Delete and the next code read at once: the question of the deletion waits for the
// cashier ("Não"), and the code is sold after it; no item is cancelled.
TEST_F(CaixaNaPressa, AReadCodeNeverAnswersTheDeletionQuestionAndIsSoldAfterIt)
{
    comoOCaixa([](QDialog& d) -> std::optional<testkit::EntradaDaTela> {
        if (auto* box = qobject_cast<T_frmMensagens*>(&d))
            return comoUmaPessoa().clicar(box->botao(mbNao)).tecla(Qt::Key_PageUp).digitar(QStringLiteral("50\n"));
        return std::nullopt;
    });
    T_PDV caixa;
    testkit::mostrar(caixa);
    testkit::EntradaDaTela()
        .digitar(QStringLiteral("789\n790\n"))
        .tecla(Qt::Key_PageDown)
        .tecla(Qt::Key_Delete)
        .digitar(QStringLiteral("789\n"))
        .enviar();
    ASSERT_TRUE(vendasGravadas(1)) << abertas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(abertas.join(QLatin1Char('|')).toStdString(), "T_PDV2|Exluir o ítem '2'-FEIJAO?|T_PDV3");
    EXPECT_EQ(itensGravados().join(QLatin1Char('|')).toStdString(), "1 789 1.000 10.50|1 790 1.000 4.50|1 789 1.000 10.50");
    EXPECT_FALSE(fita().contains(QStringLiteral("cancelado"), Qt::CaseInsensitive)) << fita().toStdString();
    EXPECT_EQ(dinheiroGravado().join(QLatin1Char('|')).toStdString(), "DH 25.50");
}

// A product without stock, read after another, asks the release; the next code, read at once, is not
// typed into the release's user. The supervisor types his user and password: the product is sold, then the code; or the
// cashier cancels the release: the product is not sold, and the code read replaces it and is sold.
TEST_F(CaixaNaPressa, AReadCodeWaitsForTheStockReleaseAndIsSoldAfterIt)
{
    testkit::db().exec(QStringLiteral("insert into senhas (operador, senha, estnegativo) values ('SUP', '', 'S')"));
    acesso::gravarSenha(testkit::db(), QStringLiteral("SUP"), QStringLiteral("sup1"));
    struct Caso {
        bool liberada;
        const char* itens;
    };
    for (const Caso& k : {Caso{true, "1 789 1.000 10.50|1 801 1.000 2.00|1 790 1.000 4.50"},
                          Caso{false, "1 789 1.000 10.50|1 790 1.000 4.50"}}) {
        SCOPED_TRACE(k.liberada ? "released" : "cancelled");
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "vendas", "processo", "auditoria", "restricoes"});
        devices::fiscalPrinter(devices::Vendor::Bematech).reset();
        abertas.clear();
        comoOCaixa([&k](QDialog& d) -> std::optional<testkit::EntradaDaTela> {
            auto* logon = qobject_cast<T_FrmLogon*>(&d);
            if (!logon)
                return std::nullopt;
            testkit::EntradaDaTela e = comoUmaPessoa();
            if (k.liberada)
                e.digitar(QStringLiteral("sup\nsup1\n\n"));
            else
                e.clicar(logon->BitBtn2);
            return e.tecla(Qt::Key_PageUp).digitar(QStringLiteral("50\n"));
        });
        T_PDV caixa;
        testkit::mostrar(caixa);
        testkit::EntradaDaTela().digitar(QStringLiteral("789\n801\n790\n")).enviar();
        ASSERT_TRUE(vendasGravadas(1)) << abertas.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(abertas.join(QLatin1Char('|')).toStdString(), "T_PDV2|T_FrmLogon|T_PDV3");
        EXPECT_EQ(itensGravados().join(QLatin1Char('|')).toStdString(), k.itens);
        EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select usuariosolicitante from auditoria"))
                      .join(QLatin1Char('|'))
                      .toStdString(),
                  k.liberada ? "SUP" : "");
        janelas.reset();
    }
}

// An unknown code then a known one, read at once: the known one is typed over the unknown, and sold.
TEST_F(CaixaNaPressa, AnUnknownCodeThenAKnownOneSellsTheKnownOne)
{
    T_PDV caixa;
    testkit::mostrar(caixa);
    testkit::EntradaDaTela()
        .digitar(QStringLiteral("999\n789\n"))
        .tecla(Qt::Key_PageUp)
        .digitar(QStringLiteral("50\n"))
        .enviar();
    ASSERT_TRUE(vendasGravadas(1));
    EXPECT_EQ(itensGravados().join(QLatin1Char('|')).toStdString(), "1 789 1.000 10.50");
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
}

// Three sales one after another at the idle desk, each code read at once, Page Up and the cash typed by
// a person once the window is there, or every key of the three sales in one burst: each time the item
// screen fills the screen, as the first time (read once the payment screen is over it, the window
// manager done with it).
TEST_F(CaixaNaPressa, TheItemScreenFillsTheScreenEverySale)
{
    for (const bool pessoa : {true, false}) {
        SCOPED_TRACE(pessoa ? "a person's pace" : "at once");
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "vendas", "processo"});
        devices::fiscalPrinter(devices::Vendor::Bematech).reset();
        QStringList tamanhos;
        comoOCaixa([&](QDialog& d) -> std::optional<testkit::EntradaDaTela> {
            if (d.metaObject()->className() == QByteArray("T_PDV2") && pessoa)
                return comoUmaPessoa().tecla(Qt::Key_PageUp);
            if (d.metaObject()->className() == QByteArray("T_PDV3")) {
                const QRect itens = d.parentWidget()->frameGeometry();
                tamanhos << QStringLiteral("%1x%2+%3+%4").arg(itens.width()).arg(itens.height()).arg(itens.x()).arg(
                    itens.y());
                if (pessoa)
                    return comoUmaPessoa().digitar(QStringLiteral("50\n"));
            }
            return std::nullopt;
        });
        T_PDV caixa;
        testkit::mostrar(caixa);
        testkit::EntradaDaTela e;
        for (int venda = 1; venda <= 3; ++venda) {
            e.digitar(QStringLiteral("789\n"));
            if (pessoa) {
                // The cashier shuts the drawer the last sale opened before the next customer's code.
                bematech().fecharGaveta();
                ASSERT_TRUE(testkit::esperarQue([&] { return caixa.txtcodigo->isEnabled(); }));
                e.enviar();
                ASSERT_TRUE(vendasGravadas(venda)) << visto();
            } else {
                e.tecla(Qt::Key_PageUp).digitar(QStringLiteral("50\n"));
            }
        }
        if (!pessoa) {
            e.enviar();
            ASSERT_TRUE(vendasGravadas(3)) << abertas.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(tamanhos.join(QLatin1Char('|')).toStdString(), "1366x768+0+0|1366x768+0+0|1366x768+0+0");
        janelas.reset();
    }
}

// A sale left on the item screen (the program ended, the desk left with "MENU") is taken up again as
// the idle desk opens, twice: the item screen fills the screen from its corner, as when a code opens it.
TEST_F(CaixaNaPressa, TheItemScreenFillsTheScreenWhenASaleIsTakenUpAgain)
{
    QStringList tamanhos;
    comoOCaixa([&](QDialog& d) -> std::optional<testkit::EntradaDaTela> {
        if (d.metaObject()->className() == QByteArray("T_PDV2"))
            return comoUmaPessoa().tecla(Qt::Key_PageUp);
        if (d.metaObject()->className() == QByteArray("T_PDV3")) {
            const QRect itens = d.parentWidget()->frameGeometry();
            tamanhos << QStringLiteral("%1x%2+%3+%4").arg(itens.width()).arg(itens.height()).arg(itens.x()).arg(
                itens.y());
            return comoUmaPessoa().digitar(QStringLiteral("50\n"));
        }
        return std::nullopt;
    });
    for (int venda = 1; venda <= 2; ++venda) {
        testkit::db().exec(QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, codigo, produto, "
                                          "quantidade, preco, precooriginal, total) values (:ip, 1, '00001', "
                                          "'789', 'ARROZ 5KG', 1, 10.50, 10.50, 10.50)"),
                           {{QStringLiteral("ip"), glb_ip}});
        abrirCupomComArroz(u"1", u"10.50");
        T_PDV caixa;
        testkit::mostrar(caixa);
        ASSERT_TRUE(vendasGravadas(venda)) << visto();
    }
    EXPECT_EQ(tamanhos.join(QLatin1Char('|')).toStdString(), "1366x768+0+0|1366x768+0+0");
}

} // namespace postest
