// The day's Z reduction, from the main window of a shop with a Bematech printer, by keys and clicks: once
// it is made (F7 > "4 -Redução Z") the printer is known to have made it, and nothing asks for another one
// or says another one done: F7 again, the till's closing (F6 > "Fechar caixa") and the till opened after
// it (F7 > "6 - Iniciar movimento") each tell it, and the printer's tape stays as it was. A reduction the
// printer refuses at the till's closing is told with what to do, and nothing is said done or captured.

#include "app/tests/FechamentoPeloF6.h"
#include "app/tests/MenuFiscalPeloF7.h"
#include "app/tests/RoteirosFixture.h"
#include "config/ParametrosCarga.h"
#include "core/Relogio.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"

namespace reducaozdodia {

using namespace testkit;

const QString perguntaZ = QStringLiteral("A Redução Z impossibilitará novas impressões\rde Cupons Fiscais!\r\rContinua ?");
const QString perguntaFechar =
    QStringLiteral("Após o encerramento não será possível alterar valores no caixa.\rDeseja realmente fechar ANA?");
const QString jaFeita = QStringLiteral("A Redução Z de hoje já foi feita nesta impressora fiscal, às 18:00.\r"
                                       "Ela não faz outra e só volta a emitir cupons fiscais amanhã.");

class ReducaoZDoDiaTest : public RoteirosTest {
protected:
    void SetUp() override
    {
        RoteirosTest::SetUp();
        clearTables({"caixa", "caixas", "caixassoma", "caixaarquivo", "contdocs", "venda", "vendas", "movimento",
                     "processo", "60m", "60a", "auditoria"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into ecf (id, modelo, numero) values (:id, '1 - Bematech', '0001')"),
               {{QStringLiteral("id"), glb_ip}});
        config::carregarEcf(glb_ip);
        bematech().reset();
        AbrirPortaECF(fiscal::impressora());
        relogio::fixarAgora(QDateTime(QDate::currentDate(), QTime(18, 0)));
    }
    void TearDown() override
    {
        principal.reset();
        relogio::fixarAgora(QDateTime());
        RoteirosTest::TearDown();
    }

    static devices::SimulatedFiscalPrinter& bematech() { return devices::fiscalPrinter(devices::Vendor::Bematech); }
    static qint64 contar(const QString& sql) { return testkit::db().scalar(sql).toLongLong(); }

    void abrirCaixa(const QString& valor) { abrirCaixaPeloF7(*responder, valor); }
    void reducaoPeloMenu() { reducaoZPeloF7(*responder); }

    void fecharCaixa() { fecharCaixaPeloF6(*responder, QStringLiteral("ANA"), QStringLiteral("1234")); }

    // The main window shown, and the till opened from it with 100.00 (which opens the printer's day).
    void inicioDoDia()
    {
        principal = std::make_unique<T_main>();
        principal->iniciarAoMostrar = false;
        mostrar(*principal);
        abrirCaixa(QStringLiteral("100"));
        ASSERT_EQ(glb_caixaAberto, 1) << mensagens().join(u'|').toStdString();
        ASSERT_EQ(bematech().tapeText().count(QStringLiteral("ABERTURA DO DIA")), 1);
        mensagens();
    }

    std::unique_ptr<T_main> principal;
};

TEST_F(ReducaoZDoDiaTest, TodaysReductionIsNotAskedAgainNorSaidDoneAgain)
{
    inicioDoDia();

    // The day's reduction from F7: asked, made, captured.
    responder->answer(true);
    reducaoPeloMenu();
    EXPECT_EQ(mensagens(), QStringList{perguntaZ});
    ASSERT_EQ(bematech().crz(), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from `60m`")), 1);
    const int fita = bematech().tape().size();

    // F7 again: the printer made it today; nothing is asked or sent.
    reducaoPeloMenu();
    EXPECT_EQ(mensagens(), QStringList{jaFeita});

    // The till's closing: the register closes, the reduction is not asked for again.
    responder->answer(true); // close ANA?
    fecharCaixa();
    EXPECT_EQ(mensagens(), (QStringList{perguntaFechar, jaFeita, QStringLiteral("Caixa encerrado com sucesso !")}));
    EXPECT_EQ(glb_caixaAberto, 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa")), 0);

    // A till opened after the reduction opens, and the printer's day is not opened: it says so.
    abrirCaixa(QStringLiteral("50"));
    const QStringList abertura = mensagens();
    ASSERT_EQ(abertura.size(), 2) << abertura.join(u'|').toStdString();
    EXPECT_TRUE(abertura[0].startsWith(QStringLiteral("Confirma realmente o valor inicial de '50.00'")));
    EXPECT_EQ(abertura[1], jaFeita + QStringLiteral("\rO dia fiscal não foi aberto nela."));
    EXPECT_EQ(glb_caixaAberto, 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where tipopagamento='SI' and valor=50")), 1);

    // The printer: one reduction, nothing printed after it.
    EXPECT_EQ(bematech().crz(), 1);
    EXPECT_EQ(bematech().tape().size(), fita);
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from `60m`")), 1);
}

TEST_F(ReducaoZDoDiaTest, AReductionRefusedAtTheTillsClosingIsToldAndNotSaidDone)
{
    inicioDoDia();

    bematech().falhas().fimDePapel = true;
    responder->answer(true); // close ANA?
    responder->answer(true); // the Z reduction
    fecharCaixa();
    EXPECT_EQ(mensagens(),
              (QStringList{perguntaFechar, perguntaZ,
                           QStringLiteral("A impressora fiscal não fez a Redução Z.\r\rImpressora fiscal: Fim de Papel, "
                                          "Comando não executado !\r\rTroque a bobina de papel da impressora fiscal e "
                                          "repita a operação.\r\rQuando a impressora estiver pronta, faça a Redução Z "
                                          "pelo menu fiscal (F7 > 4 - Redução Z)."),
                           QStringLiteral("Caixa encerrado com sucesso !")}));
    EXPECT_EQ(glb_caixaAberto, 0);
    EXPECT_EQ(bematech().crz(), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from `60m`")), 0);

    // Paper put back: the reduction from F7, as the message says.
    bematech().falhas().fimDePapel = false;
    responder->answer(true);
    reducaoPeloMenu();
    EXPECT_EQ(mensagens(), QStringList{perguntaZ});
    EXPECT_EQ(bematech().crz(), 1);
}

} // namespace reducaozdodia
