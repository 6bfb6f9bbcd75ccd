// The reprint terminal driven as the attendant drives it: a number typed and Enter, the messages of a
// receipt and of a missing document, the receipt reprinted for the document found, F7 to the
// parameters screen, and "&Terminar".

#include "config/screens/T_FrmConfigParam.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "printing/Servicos.h"
#include "session/T_frmLogin.h"
#include "session/T_frmPOS.h"
#include "session/tests/Apoio.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class TerminalPOSTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararSessao();
        testkit::clearTables({"contdocs"});
        testkit::db().exec("insert into contdocs (documento, ip, codigofilial, operador, data, dpfinanceiro) values"
                           " (10, '10.0.0.3', '00001', 'ANA', curdate(), 'Venda'),"
                           " (11, '10.0.0.3', '00001', 'ANA', curdate(), 'RECEBIMENTO')");
        recibo = printing::servicos().imprimirRecibo;
        printing::servicos().imprimirRecibo = [this](const QString& modelo, const printing::DadosRecibo& d) {
            impressos << QStringLiteral("%1 %2 %3 %4").arg(modelo).arg(d.documento).arg(d.ip, d.filial);
        };
        encerrar = T_frmLogin::encerrarAplicacao;
        T_frmLogin::encerrarAplicacao = [this] { ++encerrado; };
    }
    void TearDown() override
    {
        printing::servicos().imprimirRecibo = recibo;
        T_frmLogin::encerrarAplicacao = encerrar;
    }
    QStringList impressos;
    int encerrado = 0;
    decltype(printing::servicos().imprimirRecibo) recibo;
    std::function<void()> encerrar;
};

TEST_F(TerminalPOSTest, TheAttendantLooksUpDocumentsAndReprintsTheReceipt)
{
    testkit::Responder r;
    T_frmPOS f;
    testkit::mostrar(f);
    // The workstation's key comes from the login's preparation.
    ASSERT_FALSE(glb_ip.isEmpty());
    testkit::db().exec("insert into ecf (id, modelocupom) values (:ip, '02')", {{"ip", glb_ip}});
    EXPECT_EQ(f.windowTitle(), "Tolv.Net (POS) ");
    EXPECT_EQ(testkit::focado(), f.txtdoc);
    // Printing before any look-up prints nothing.
    testkit::clicar(f.BitBtn1);
    EXPECT_TRUE(impressos.isEmpty());

    const std::pair<const char*, const char*> recusas[] = {{"11", "Documento é um recebimento !"},
                                                           {"99", "Documento não encontrado !"},
                                                           {"1' or '1'='1", "Documento não encontrado !"}};
    for (const auto& [digitado, mensagem] : recusas) {
        testkit::clicarEm(f.txtdoc);
        f.txtdoc->selectAll();
        testkit::digitarEnter(QString::fromUtf8(digitado));
        EXPECT_EQ(r.lastText(), QString::fromUtf8(mensagem)) << digitado;
        EXPECT_EQ(testkit::focado(), f.txtdoc) << digitado;
        EXPECT_FALSE(f.Label2->isVisible());
    }

    f.txtdoc->selectAll();
    r.clear();
    testkit::digitarEnter("10");
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join('|').toStdString();
    testkit::clicar(f.BitBtn1);
    EXPECT_EQ(impressos, QStringList{"02 10 10.0.0.3 00001"});
    EXPECT_EQ(testkit::focado(), f.txtdoc);

    // F7 opens the parameters screen.
    r.onDialog([](QDialog& d) {
        EXPECT_NE(dynamic_cast<T_FrmConfigParam*>(&d), nullptr);
        return int(QDialog::Rejected);
    });
    testkit::tecla(Qt::Key_F7);
    EXPECT_EQ(r.dialogCount(), 1);

    // Going straight to "&Terminar" looks nothing up, and ends the program.
    f.txtdoc->setText("99");
    r.clear();
    testkit::clicar(f.btterminar);
    EXPECT_TRUE(r.texts().isEmpty());
    EXPECT_EQ(encerrado, 1);
}

} // namespace
