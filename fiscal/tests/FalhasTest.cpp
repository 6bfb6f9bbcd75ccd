// Each fault of the simulated printers during an item sale, per model, through what the operator sees.

#include "fiscal/CupomFiscal.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/RetornoECF.h"
#include "FiscalTestSupport.h"

namespace fiscaltest {

namespace {
// The numbering matters to the trace label built in the loop below: Desligada is 0, FimDePapel 1
// and Codigo 2.
enum class Falha { Desligada, FimDePapel, Codigo };

// One row of the table: the model, the fault set up once the coupon is open, and what the sale
// must then give. The codigo of a row with another fault is ignored by aplicar and stays 0.
struct CasoFalha {
    char modelo;
    Falha falha;
    int codigo;           // forced return code for Falha::Codigo
    const char* mensagem; // the start of the message shown; "" none
    bool resultado;       // what VenderItemFiscal returns
    // Has to be read together with resultado, since the two can disagree: for model 1 out of paper
    // the call returns true while this ends as 0.
    int itemAceito;       // glb_itemAceito afterwards
};

// Sets the fields of one fault and clears none of the others, so the printer must come here
// without faults. The loop sees to that by assigning a fresh Falhas after each row.
void aplicar(devices::SimulatedFiscalPrinter& p, const CasoFalha& c)
{
    switch (c.falha) {
    case Falha::Desligada:
        p.falhas().desligada = true;
        break;
    case Falha::FimDePapel:
        p.falhas().fimDePapel = true;
        break;
    case Falha::Codigo:
        p.falhas().codigoForcado = c.codigo;
        // The forced code is limited to one use and set after the coupon has been opened, so that
        // it is meant for the sale and not for the opening.
        p.falhas().vezesForcado = 1;
        break;
    }
}
} // namespace

TEST_F(FiscalTest, EachFaultDuringAnItemSale)
{
    // A message is compared as a prefix, so a row may quote as little as it needs: the last one
    // stops at "Leitura X" and leaves what follows unchecked. Rows of the same model run on the
    // same simulated printer, one after the other.
    const CasoFalha casos[] = {
        {'1', Falha::Desligada, 0, "Erro de Comunicação ! Verifique os cabos de conexão.", false, 1},
        {'1', Falha::FimDePapel, 0, "Impressora fiscal: Fim de Papel, Cupom Aberto, Comando não executado !", true, 0},
        {'1', Falha::Codigo, -3, "Alíquota não programada !", false, 1},
        // Every model answers that the item was refused, so that it is not recorded.
        {'3', Falha::Desligada, 0, "Erro Nº 1\r\nImpressora não responde", false, 1},
        {'3', Falha::FimDePapel, 0, "Erro Nº 3\r\nFim de papel", false, 1},
        {'4', Falha::Desligada, 0, "Erro de comunicação", false, 1},
        // Daruma's -27 says only that the printer refused: what it was and what to do are told with it.
        {'4', Falha::FimDePapel, 0,
         "Item não registrado pela impressora fiscal !\r\rA Função Executou o Comando porém o ECF sinalizou Erro, "
         "chame a DARUMA_FIR_RETORNOIMPRESSORA para identificar o Erro.\r\rImpressora fiscal: Fim de Papel, Cupom "
         "Aberto, Comando não executado !\r\rTroque a bobina de papel da impressora fiscal e repita a operação.",
         false, 1},
        {'4', Falha::Codigo, -3, "Alíquota não programada no ECF.", false, 1},
        // The libraries that answer a bare code: what was not done, then why and what to do.
        {'5', Falha::Desligada, 0,
         "Item não registrado pela impressora fiscal !\r\rA impressora fiscal não respondeu.\rConfira se ela está "
         "ligada e com o cabo conectado e repita a operação.",
         false, 1},
        {'5', Falha::FimDePapel, 0,
         "Item não registrado pela impressora fiscal !\r\rImpressora fiscal: Fim de Papel, Cupom Aberto !\r\rTroque a "
         "bobina de papel da impressora fiscal e repita a operação.",
         false, 1},
        {'6', Falha::Desligada, 0,
         "Item não registrado pela impressora fiscal !\r\rA impressora fiscal não respondeu.", false, 1},
        {'6', Falha::FimDePapel, 0,
         "Item não registrado pela impressora fiscal !\r\rConfira o estado da impressora na Leitura X", false, 1},
    };
    for (const CasoFalha& c : casos) {
        // Names the failing row as model and fault number: "4 1" is model 4 out of paper.
        SCOPED_TRACE(std::string(1, c.modelo) + " " + std::to_string(int(c.falha)));
        devices::SimulatedFiscalPrinter& p = impressora(c.modelo);
        p.reset();
        configurarModelo(c.modelo);
        AbrirPortaECF();
        // The row's fault is not set yet, because the sale needs an open coupon to be the step
        // that fails. If the opening fails, the ASSERT ends the whole test, not just this row.
        ASSERT_TRUE(AbrirCupomFiscal());
        aplicar(p, c);
        // Drops whatever the opening of the port and coupon showed, so that front() below is the
        // sale's own first message.
        responder->clear();
        // Starts at 1 so that an expected 0 can come only from the sale itself; a value left by
        // the previous row would prove nothing.
        glb_itemAceito = 1;
        bool r = VenderItemFiscal(QStringLiteral("1"), QStringLiteral("ITEM"), QStringLiteral("1"),
                                  QStringLiteral("2.00"), QStringLiteral("UN"), QStringLiteral("0"),
                                  QStringLiteral("00"), 17, QStringLiteral("ICMS"));
        EXPECT_EQ(r, c.resultado);
        EXPECT_EQ(glb_itemAceito, c.itemAceito);
        // Holds for each row, the one that returns true included: whatever the call answers, the
        // printer has registered no item.
        EXPECT_TRUE(p.itens().empty());
        // An empty mensagem would require that no box appeared at all. Otherwise the first box is
        // the one compared; later boxes are not looked at.
        if (*c.mensagem) {
            ASSERT_FALSE(responder->messages().empty());
            // The table holds narrow literals with accents, so they are decoded as UTF-8 before
            // the comparison.
            EXPECT_TRUE(responder->messages().front().texto.startsWith(QString::fromUtf8(c.mensagem)))
                << responder->messages().front().texto.toStdString();
            EXPECT_EQ(responder->messages().front().tipo, QLatin1Char('E'));
        } else {
            EXPECT_TRUE(responder->messages().empty());
        }
        // Clears the fault before the port is closed, so that the closing talks to a printer that
        // answers and the next row doesn't inherit this one's fault.
        p.falhas() = devices::Falhas();
        FecharPortaECF();
    }
}

// After the day's Z the printer refuses the coupon: the cashier is told that, why and until when, not the
// library's bare code (Sweda) or its bare "the printer signalled an error" (Daruma).
TEST_F(FiscalTest, ACouponRefusedAfterTheDaysReductionSaysSo)
{
    for (const char modelo : {'4', '5'}) {
        SCOPED_TRACE(std::string(1, modelo));
        devices::SimulatedFiscalPrinter& p = impressora(modelo);
        p.reset();
        configurarModelo(modelo);
        AbrirPortaECF();
        ReducaoZECF();
        // Shows that the reduction really took place. Without it the printer would have no reason
        // to refuse the coupon and the checks below would mislead.
        ASSERT_EQ(p.crz(), 1);
        // The reduction may show boxes of its own; they go before the count of exactly one is
        // made.
        responder->clear();
        EXPECT_FALSE(AbrirCupomFiscal());
        ASSERT_EQ(responder->texts().size(), 1) << responder->texts().join('|').toStdString();
        const QString texto = responder->texts().front();
        // Only the heading and the closing sentence are fixed; what stands between them is left
        // free, apart from the word excluded below.
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Cupom fiscal não aberto pela impressora fiscal !\r\r")))
            << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\rA Redução Z de hoje já foi feita nesta impressora: ela só volta "
                                                  "a emitir cupons fiscais amanhã.")))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("retorno")));
        // The refused attempt must not leave a document half open in the printer.
        EXPECT_EQ(p.documento(), devices::Documento::Nenhum);
        FecharPortaECF();
    }
}

// Two open pre-sales go in, 901 of today and 902 of yesterday, and the reduction must deal with
// the first alone. Its item is expected on the tape as a cancelled coupon ahead of the Z.
TEST_F(FiscalTest, PafReductionPrintsAndCancelsTheDaysOpenPreSales)
{
    Connection& c = testkit::db();
    // The fixture's clearTables doesn't cover these two tables, so the test empties them before
    // and after its own rows.
    c.exec(QStringLiteral("delete from contprevendas"));
    c.exec(QStringLiteral("delete from vendas"));
    c.exec(QStringLiteral("insert into contprevendas (numero, codigofilial, data, finalizada) values "
                          "(901, '00001', current_date, 'N'), (902, '00001', current_date - interval 1 day, 'N')"));
    // The documento column ties the item to pre-sale 901; 902 has no item.
    c.exec(QStringLiteral("insert into vendas (nrcontrole, documento, codigo, produto, quantidade, preco, tributacao, "
                          "icms, tipo) values (1, 901, '55', 'CANETA', 2, 1.50, '00', 17, '0 - Produto')"));
    configurarModelo('1');
    // Switched on just around the reduction, the one call here that is meant to run in this mode.
    glb_PAF = true;
    ReducaoZECF();
    glb_PAF = false;
    devices::SimulatedFiscalPrinter& p = impressora('1');
    const QString tape = p.tapeText();
    EXPECT_TRUE(tape.contains(QStringLiteral("CANETA")));
    EXPECT_TRUE(tape.contains(QStringLiteral("CUPOM FISCAL CANCELADO")));
    // The order counts: a coupon cancelled after the Z could not be part of that Z's totals, which
    // are checked below.
    EXPECT_TRUE(tape.indexOf(QStringLiteral("CANETA")) < tape.indexOf(QStringLiteral("REDUÇÃO Z")));
    EXPECT_EQ(p.crz(), 1);
    // Two pens at 1.50 make the 3.00 that the Z must report as cancelled.
    EXPECT_EQ(p.ultimaReducao().cancelamentos, Currency::fromUnits(3));
    // Sorted by numero, so row 0 is 901 and row 1 is 902.
    DataSet pv = c.select(QStringLiteral("select numero, finalizada, cancelada from contprevendas order by numero"));
    EXPECT_EQ(pv.field(0, QStringLiteral("finalizada")).asString(), QStringLiteral("S"));
    EXPECT_EQ(pv.field(0, QStringLiteral("cancelada")).asString(), QStringLiteral("S"));
    EXPECT_EQ(pv.field(1, QStringLiteral("finalizada")).asString(), QStringLiteral("N"));
    c.exec(QStringLiteral("delete from contprevendas"));
    c.exec(QStringLiteral("delete from vendas"));
}

} // namespace fiscaltest
