// The payment screen on the desktop, typed through the desktop's own input at a person's pace and at a
// barcode reader's, its messages and releases answered by the cashier once they are on the screen: the
// store-credit panel keeps the first due date typed (only a changed interval moves it, and says so), a
// refused date keeps the cashier on it, and "Total pago" shows what the coupon took after Esc.

#include "CaixaNaTela.h"
#include "ServicosPdvTeste.h"
#include "core/access/screens/T_FrmLogon.h"
#include "platform/testkit/Usuario.h"
#include "pos/screens/T_PDV3.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace postest {

class PagamentoNaTela : public CaixaNaTela {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "clientes", "crmovclientes",
                              "auditoria", "dependentes", "situacaocli"});
        Connection& c = testkit::db();
        configurarEcf('0');
        // Running days for the due dates: the first one proposed 30 days on, at most 40 days allowed.
        c.exec(QStringLiteral("update configfinanc set diascorridosvencimentos='S', diasvencimento=40"));
        config::carregarConfigFinanc(glb_filial);
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, cidade, credito) values "
                              "(7, 'JOAO DA SILVA', '52998224725', 'RECIFE', 1000)"));
        // The customer list, a window of its own over the payment screen (a test that types the whole
        // road at once does without it): the customer whose code was typed, chosen with Enter.
        pos::servicos().escolherCliente = [this](QWidget* pai, const QString& texto, bool) {
            if (listaDeClientes) {
                QDialog lista(pai);
                lista.setObjectName(QStringLiteral("ListaClientes"));
                auto* escolher = new QPushButton(QStringLiteral("OK"), &lista);
                escolher->setDefault(true);
                QObject::connect(escolher, &QPushButton::clicked, &lista, &QDialog::accept);
                ui::execModal(lista);
            }
            return testkit::db().select(QStringLiteral("select * from clientes where codigo=:t"),
                                        {{QStringLiteral("t"), texto}});
        };
        pos::servicos().escolherDependente = [](QWidget*, qint64, const QString&) { return QString(); };
        // A sale of 100.00, waiting for its payment.
        c.exec(QStringLiteral("delete from vendas where id=:ip"), {{QStringLiteral("ip"), glb_ip}});
        c.exec(QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, "
                              "precooriginal, total) values (:ip, 1, '00001', '789', 'ARROZ 5KG', 1, 100, 100, 100)"),
               {{QStringLiteral("ip"), glb_ip}});
    }

    void TearDown() override
    {
        CaixaNaTela::TearDown();
        instalarServicosPdv();
    }

    // The payment screen of the sale on the desktop (its focus on the cash field, unless the coupon
    // took a payment already).
    std::unique_ptr<T_PDV3> abrir()
    {
        soma_ = std::make_unique<QLabel>(QStringLiteral("100.00"));
        auto f = std::make_unique<T_PDV3>(soma_.get());
        f->FormShow();
        testkit::mostrar(*f);
        return f;
    }

    // The instalments recorded: "valor vencimento nrparcela".
    static QStringList parcelas()
    {
        return testkit::linhas(testkit::db(), QStringLiteral("select concat_ws(' ', valor, vencimento, nrparcela) "
                                                             "from crmovclientes order by vencimento"));
    }

    // The customer list closed with Enter on the customer, then what the cashier types next on the
    // panel; the questions of the sale's end ("Imprimir ...") answered "Não".
    static Pessoa depoisDaLista(const QString& noPainel)
    {
        return [noPainel](QDialog& d) -> std::optional<testkit::EntradaDaTela> {
            if (d.objectName() == QLatin1String("ListaClientes"))
                return comoUmaPessoa().tecla(Qt::Key_Return).digitar(noPainel);
            return naoImprimir(d);
        };
    }
    static std::optional<testkit::EntradaDaTela> naoImprimir(QDialog& d)
    {
        if (auto* box = qobject_cast<T_frmMensagens*>(&d); box && box->texto().startsWith(QLatin1String("Imprimir")))
            return comoUmaPessoa().clicar(box->botao(mbNao));
        return std::nullopt;
    }

    std::unique_ptr<QLabel> soma_;
    bool listaDeClientes = true;
};

// 10 in cash, the rest on the store credit of customer 7, "1º Venc." typed as 10/01/2027 (allowed) and
// Enter through "Parcelamento" and "Intervalo dias": the instalment falls due on the date typed, typed
// at a person's pace once the customer is chosen in the list, and at once (the customer found without
// the list).
TEST_F(PagamentoNaTela, AFirstDueDateTypedStaysAsTyped)
{
    comoOCaixa(depoisDaLista(QStringLiteral("10012027\n\n\n\n")));
    for (const bool pessoa : {true, false}) {
        SCOPED_TRACE(pessoa ? "a person's pace" : "at once");
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "crmovclientes"});
        testkit::db().exec(QStringLiteral("update clientes set debito=0"));
        listaDeClientes = pessoa;
        auto f = abrir();
        if (pessoa)
            comoUmaPessoa().digitar(QStringLiteral("10\n\n7\n")).enviar();
        else
            testkit::EntradaDaTela().digitar(QStringLiteral("10\n\n7\n10012027\n\n\n\n")).enviar();
        ASSERT_TRUE(testkit::esperarQue([&] { return f->gravada; })) << abertas.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(parcelas().join(QLatin1Char('|')).toStdString(), "90.0000 2027-01-10 1/1");
        EXPECT_TRUE(f->lblVencimentoCR->text().isEmpty()) << f->lblVencimentoCR->text().toStdString();
    }
}

// "Intervalo dias" changed to 15: the first due date moves to the working date plus 15 days and the
// panel says so beside the interval; OK records it.
TEST_F(PagamentoNaTela, AChangedIntervalMovesTheFirstDueDateAndSaysSo)
{
    comoOCaixa(depoisDaLista(QStringLiteral("10012027\n\n15\n")));
    auto f = abrir();
    comoUmaPessoa().digitar(QStringLiteral("10\n\n7\n")).enviar();
    ASSERT_TRUE(testkit::esperarQue([&] { return testkit::nomeFocado() == QLatin1String("btConfirmaCR"); }));
    EXPECT_EQ(f->DataVenc->text().toStdString(), "25/12/2026");
    EXPECT_EQ(f->lblVencimentoCR->text().toStdString(), "1º Venc. recalculado: 25/12/2026 (intervalo de 15 dias)");
    EXPECT_TRUE(f->lblVencimentoCR->isVisible());
    comoUmaPessoa().tecla(Qt::Key_Return).enviar();
    ASSERT_TRUE(testkit::esperarQue([&] { return f->gravada; })) << abertas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(parcelas().join(QLatin1Char('|')).toStdString(), "90.0000 2026-12-25 1/1");
}

// A first due date refused (before the working date; beyond the days allowed, its release cancelled):
// the cashier is back on the date as typed, types another, and that one is recorded.
TEST_F(PagamentoNaTela, ARefusedFirstDueDateKeepsTheCashierOnIt)
{
    struct Caso {
        const char* data;
        const char* janelas; // what came up over the payment screen
    };
    for (const Caso& k : {Caso{"01122026", "QDialog|Data não pode ser menor do que a do dia !"},
                          Caso{"10032027", "QDialog|AtençãoANA, 1º vencimento excedeu o permitido !\rQuantidade de "
                                           "dias permitido é de: 40 dias.|T_FrmLogon"}}) {
        SCOPED_TRACE(k.data);
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "crmovclientes"});
        testkit::db().exec(QStringLiteral("update clientes set debito=0"));
        abertas.clear();
        const Pessoa lista = depoisDaLista(QString::fromLatin1(k.data) + QStringLiteral("\n"));
        comoOCaixa([&lista](QDialog& d) -> std::optional<testkit::EntradaDaTela> {
            if (auto* logon = qobject_cast<T_FrmLogon*>(&d))
                return comoUmaPessoa().clicar(logon->BitBtn2);
            if (auto* box = qobject_cast<T_frmMensagens*>(&d);
                box && (box->texto().startsWith(u"Atenção") || box->texto().startsWith(u"Data não")))
                return comoUmaPessoa().tecla(Qt::Key_Return);
            return lista(d);
        });
        auto f = abrir();
        comoUmaPessoa().digitar(QStringLiteral("10\n\n7\n")).enviar();
        ASSERT_TRUE(testkit::esperarQue([&] {
            return abertas.join(QLatin1Char('|')) == QString::fromUtf8(k.janelas) &&
                   QApplication::activeModalWidget() == nullptr && f->isActiveWindow();
        })) << abertas.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(testkit::nomeFocado().toStdString(), "DataVenc");
        EXPECT_EQ(f->DataVenc->text().remove(QLatin1Char('/')).toStdString(), k.data);
        comoUmaPessoa().digitar(QStringLiteral("15012027\n\n\n\n")).enviar();
        ASSERT_TRUE(testkit::esperarQue([&] { return f->gravada; })) << abertas.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(parcelas().join(QLatin1Char('|')).toStdString(), "90.0000 2027-01-15 1/1");
        janelas.reset();
    }
}

// 30 in cash on the coupon, then Esc in the store-credit field: the message says the coupon keeps the
// cash, and "Total pago" shows it beside the cash field that holds it; Esc again closes the screen, and
// the screen opened again on the coupon shows it too.
TEST_F(PagamentoNaTela, TotalPaidShowsWhatTheCouponTookAfterEsc)
{
    configurarEcf('1');
    abrirCupomComArroz(u"1", u"100");
    comoOCaixa([](QDialog& d) -> std::optional<testkit::EntradaDaTela> {
        if (qobject_cast<T_frmMensagens*>(&d))
            return comoUmaPessoa().tecla(Qt::Key_Return);
        return std::nullopt;
    });
    auto f = abrir();
    comoUmaPessoa().digitar(QStringLiteral("30\n")).tecla(Qt::Key_Escape).enviar();
    ASSERT_TRUE(testkit::esperarQue([&] {
        return !abertas.isEmpty() && QApplication::activeModalWidget() == nullptr &&
               testkit::nomeFocado() == QLatin1String("dinheiro");
    })) << abertas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(abertas.join(QLatin1Char('|')).toStdString(),
              "O cupom fiscal desta venda já tem os pagamentos Dinheiro R$ 30,00, que ficam na venda.\rFalta receber "
              "R$ 70,00.");
    EXPECT_EQ((f->dinheiro->text() + QLatin1Char(' ') + f->total->text()).toStdString(), "30.00 30.00");
    comoUmaPessoa().tecla(Qt::Key_Escape).enviar();
    ASSERT_TRUE(testkit::esperarQue([&] { return !f->isVisible(); }));
    abertas.clear();
    f.reset();
    f = abrir();
    ASSERT_TRUE(testkit::esperarQue([&] { return !abertas.isEmpty() && QApplication::activeModalWidget() == nullptr; }))
        << abertas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ((f->dinheiro->text() + QLatin1Char(' ') + f->crediario->text() + QLatin1Char(' ') + f->total->text())
                  .toStdString(),
              "30.00 70.00 30.00");
    EXPECT_EQ(bematech().pagamentos().size(), 1u);
}

} // namespace postest
