/*
 * Puts the globals, the test database and the simulated devices into a known state before each
 * test, and gives tests the means to press keys, sell an item and read the sale back. PosTest does
 * the setting up in a fixed order: connection and globals first, then the rows, then the loaders
 * that read those rows into the running configuration. The workstation address in glb_ip ties it
 * together, as both the printer's row and the sale's rows are keyed by it. VendaAPagarTest builds
 * on that state, so the base SetUp has to run before its own. Tests that change a configuration
 * row afterwards must load it again.
 */
#pragma once
// What the cash-desk tests share: the test database behind the data modules, a Bematech workstation
// with a clean simulated printer, the branch parameters, an operator and a few products.

#include "config/ParametrosCarga.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "core/Relogio.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Som.h"
#include "devices/FiscalPrinter.h"
#include "app/Telas.h"
#include "config/ParametrosCarga.h"
#include "fiscal/Servicos.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace postest {

// The five makers of fiscal printers: the terminal's model code and its simulated printer.
inline const std::vector<std::pair<char, devices::Vendor>>& fabricantes()
{
    // Built on the first call and kept, so the returned reference stays valid. The character is
    // what configurarEcf takes as its model.
    static const std::vector<std::pair<char, devices::Vendor>> f = {{'1', devices::Vendor::Bematech},
                                                                    {'3', devices::Vendor::Elgin},
                                                                    {'4', devices::Vendor::Daruma},
                                                                    {'5', devices::Vendor::Sweda},
                                                                    {'6', devices::Vendor::Epson}};
    return f;
}

// The sale's coupon opened on the fiscal printer with its item of rice (code 789) of that quantity and
// unit price, as the item screen leaves it.
inline void abrirCupomComArroz(const char16_t* quantidade, const char16_t* preco)
{
    // The coupon has to be open before an item can be sold on it. A failed ASSERT returns only
    // from this helper, not from the calling test, which goes on.
    ASSERT_TRUE(fiscal::mostrar(AbrirCupomFiscal(fiscal::impressora())).ok);
    ASSERT_TRUE(fiscal::mostrar(VenderItemFiscal(fiscal::impressora(), QStringLiteral("789"),
                                                 QStringLiteral("ARROZ 5KG"), Currency::fromString(quantidade),
                                                 Currency::fromString(preco), QStringLiteral("UN"), Currency(),
                                                 QStringLiteral("00"), 17, QStringLiteral("ICMS")))
                    .ok);
}

inline void tecla(QObject* alvo, int key, const QString& texto = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the handler has finished when this returns. Only the press is sent, no release.
    QKeyEvent e(QEvent::KeyPress, key, mods, texto);
    QCoreApplication::sendEvent(alvo, &e);
}

// Types a text key by key, as a scanner or the operator does.
inline void digitar(QObject* alvo, const QString& texto)
{
    for (QChar ch : texto) {
        // Qt's codes for letters and digits equal the capital's character code, so 'a' is sent as
        // Qt::Key_A. The event's text keeps the case typed.
        const int key = ch == QLatin1Char('*') ? int(Qt::Key_Asterisk) : int(ch.toUpper().unicode());
        tecla(alvo, key, QString(ch));
    }
}

// Installed as encerrarPrograma, so that code which ends the program returns to the test instead.
inline void encerrarDeTeste() {}

// Base of the cash-desk tests. Much of what it prepares is global and outlives the test object,
// which is why SetUp assigns everything again instead of relying on the previous test.
class PosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first: the configuration loaders further down need the data modules to point at
        // the test database.
        definirConexao(testkit::databaseSettings());
        // Must be set before configurarEcf, which uses it as the id of the printer's row.
        glb_ip = QStringLiteral("10.0.0.9");
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_caixaAberto = 1;
        glb_PAF = false;
        glb_data = QDate(2026, 12, 10);
        testkit::clearTables({"vendas", "vendascupom", "pagamentoscupom", "produtos", "ecf", "configfinanc", "senhas", "restricoes",
                              "contvendapadronizada", "vendapadronizada", "filiais"});
        acesso::setSenhaRapidaParaTestes(true);
        Connection& c = testkit::db();
        c.exec(QStringLiteral(
            "insert into senhas (operador, senha, estnegativo, vendexcluiritem, venditemgeral, relcaixa) "
            "values ('ANA', '', 'N', 'S', 'S', 'S')"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia) values ('00001', 'MERCADO BOM PRECO')"));
        // Creates the branch's row if needed; the update after it would otherwise match nothing.
        // The load comes last so that the changed values are the ones in memory.
        config::garantirConfigFinanc(glb_filial);
        c.exec(QStringLiteral("update configfinanc set limitevalor=1000, posicaocodigobalanca='25', digitoIniBal='2', "
                              "msg2='PDV da casa' where codigofilial='00001'"));
        config::carregarConfigFinanc(glb_filial);
        configurarEcf('1');

        // The products differ where lookups and sales differ: one with its own barcode, some
        // without any, one sold by weight, one with a promotion of 10, and one with zero stock.
        produto("789", "7891000100103", "ARROZ 5KG", "10.50", "100");
        produto("790", "", "FEIJAO", "5.00", "100", "UN", "10");
        produto("12345", "12345", "QUEIJO", "10.00", "100", "KG");
        produto("800", "", "OLEO", "400.00", "100");
        produto("801", "", "SEM ESTOQUE", "2.00", "0");

        // Waits, beeps and printers are shared by the whole process. They are reset after the rows
        // are written, so a test counts only what it causes itself.
        relogio::setEsperaInstantanea(true);
        fiscal::limparBipes();
        relogio::zerarTotalEsperado();
        devices::fiscalPrinter(devices::Vendor::Bematech).reset();
        devices::fiscalPrinter(devices::Vendor::Epson).reset();
        app::instalarServicosFiscal();
        // Set after the services are installed, so that the installation does not replace it.
        fiscal::servicos().encerrarPrograma = &encerrarDeTeste;
        responder = std::make_unique<testkit::Responder>();
    }
    void TearDown() override
    {
        // The responder goes first, then the services are installed again, which removes the
        // replaced encerrarPrograma.
        responder.reset();
        app::instalarServicosFiscal();
    }

    static void produto(const char* codigo, const char* barras, const char* descricao, const char* preco,
                        const char* estoque, const char* unidade = "UN", const char* promocao = "0")
    {
        // Branch 00001, cost 1, 17 of ICMS and tributacao 00 are the same for every product.
        // Numbers go in as text and the database converts them.
        testkit::db().exec(
            QStringLiteral("insert into produtos (codigo, codigofilial, codigobarras, descricao, precovenda, custo, "
                           "quantidade, unidade, descontopromocao, icms, tributacao) values (:c, '00001', :b, :d, :p, "
                           "1, :q, :u, :pr, 17, '00')"),
            {{QStringLiteral("c"), QString::fromUtf8(codigo)},
             {QStringLiteral("b"), QString::fromUtf8(barras)},
             {QStringLiteral("d"), QString::fromUtf8(descricao)},
             {QStringLiteral("p"), QString::fromUtf8(preco)},
             {QStringLiteral("q"), QString::fromUtf8(estoque)},
             {QStringLiteral("u"), QString::fromUtf8(unidade)},
             {QStringLiteral("pr"), QString::fromUtf8(promocao)}});
    }

    static void configurarEcf(char modelo, const char* consultapreco = "S")
    {
        Connection& c = testkit::db();
        // The row is replaced, not updated, so a test can call this again to change model. Columns
        // missing from the insert fall back to their defaults.
        c.exec(QStringLiteral("delete from ecf where id=:id"), {{QStringLiteral("id"), glb_ip}});
        // Epson names its rates by letters, Ta to Te and F, I, N; the other models get 01 to 05
        // and FF, II, NN.
        const bool epson = modelo == '6';
        c.exec(QStringLiteral(
                   "insert into ecf (id, modelo, modeloGaveta, numero, aliquota07, aliquota12, aliquota17, "
                   "aliquota25, aliquota27, substituicao, isencao, naoincide, substituicaoiss, isencaoiss, "
                   "naoincideiss, consultapreco) values (:id, :modelo, '0', '0001', :a07, :a12, :a17, :a25, :a27, "
                   ":sub, :ise, :nao, 'SF', 'SI', 'SN', :cp)"),
               {{QStringLiteral("id"), glb_ip},
                {QStringLiteral("modelo"), QString(QLatin1Char(modelo)) + QStringLiteral(" - Simulado")},
                {QStringLiteral("a07"), epson ? QStringLiteral("Ta") : QStringLiteral("01")},
                {QStringLiteral("a12"), epson ? QStringLiteral("Tb") : QStringLiteral("02")},
                {QStringLiteral("a17"), epson ? QStringLiteral("Tc") : QStringLiteral("03")},
                {QStringLiteral("a25"), epson ? QStringLiteral("Td") : QStringLiteral("04")},
                {QStringLiteral("a27"), epson ? QStringLiteral("Te") : QStringLiteral("05")},
                {QStringLiteral("sub"), epson ? QStringLiteral("F") : QStringLiteral("FF")},
                {QStringLiteral("ise"), epson ? QStringLiteral("I") : QStringLiteral("II")},
                {QStringLiteral("nao"), epson ? QStringLiteral("N") : QStringLiteral("NN")},
                {QStringLiteral("cp"), QString::fromUtf8(consultapreco)}});
        // Without this the program would go on with the printer configuration loaded before.
        config::carregarEcf(glb_ip);
    }

    static devices::SimulatedFiscalPrinter& bematech() { return devices::fiscalPrinter(devices::Vendor::Bematech); }

    // The workstation's rows: "nrcontrole codigo quantidade preco total".
    static QStringList linhasVendas()
    {
        DataSet d =
            testkit::db().select(QStringLiteral("select nrcontrole, codigo, quantidade, preco, total from vendas "
                                                "where id=:id order by nrcontrole"),
                                 {{QStringLiteral("id"), glb_ip}});
        QStringList out;
        // A sale of two packs of rice reads "1 789 2.000 10.50 21.00". Quantities have three
        // decimals, prices two. All five texts go into one arg call, so a percent sign in a value
        // is not taken for a placeholder.
        for (d.first(); !d.eof(); d.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(d.field(QStringLiteral("nrcontrole")).asString(),
                            d.field(QStringLiteral("codigo")).asString(),
                            d.field(QStringLiteral("quantidade")).asCurrency().format(u"##0.000"),
                            d.field(QStringLiteral("preco")).asCurrency().format(u"##0.00"),
                            d.field(QStringLiteral("total")).asCurrency().format(u"##0.00"));
        return out;
    }

    // Answers the program's message boxes and keeps their texts. Made anew for each test, so no
    // answer or text carries over.
    std::unique_ptr<testkit::Responder> responder;
};

// The payment screen's workstation: no fiscal printer, and a sale of two ARROZ 5KG (21.00) typed and
// waiting for its payment.
class VendaAPagarTest : public PosTest {
protected:
    void SetUp() override
    {
        // The base clears vendas and configures model 1, so the sale and the change to model 0
        // have to come after it.
        PosTest::SetUp();
        testkit::clearTables({"caixas", "contdocs", "venda", "caixa", "processo"});
        configurarEcf('0');
        testkit::db().exec(
            QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, "
                           "preco, precooriginal, total) values (:ip, 1, '00001', '789', 'ARROZ 5KG', 2, "
                           "10.50, 10.50, 21.00)"),
            {{QStringLiteral("ip"), glb_ip}});
    }
};

} // namespace postest
