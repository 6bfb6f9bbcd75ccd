// Cheque filling: the sale's cheques read by workstation and document with each line's own bank code,
// and the devices' answers (the cheque printer's codes, the fiscal printer's cheque station) against the
// tape and the messages.

#include "printing/PreenchimentoCheque.h"

#include "devices/ChequePrinter.h"
#include "devices/FiscalPrinter.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// The cheque printer is reached through free functions, so its tape and forced answers are shared
// by all the tests and have to be cleared before each one.
class PreenchimentoChequeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::clearTables({"caixa", "bancos"});
        devices::cheque::limpar();
    }

    // The first text stays empty and the bank code goes in the second; it is the code the tests
    // then expect on the tape.
    static printing::ChequeVenda cheque(const char* banco, const char* valor, QDate data)
    {
        return {QString(), QString::fromLatin1(banco), Currency::fromString(QString::fromLatin1(valor)), data};
    }

    // Keeps the order and the repeats, as one of the cases below expects the same message twice.
    static QStringList avisos(const fiscal::Retorno& r)
    {
        QStringList l;
        for (const auto& a : r.avisos)
            l << a.texto;
        return l;
    }
};

TEST_F(PreenchimentoChequeTest, TheSalesChequesOfThisWorkstationWithTheirOwnBankCodes)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into bancos (codigo, descricao) values (1, 'BANCO X'), (237, 'BRADESCO')"));
    // The rows are written out of date order and mixed with ones that must not be read: a cash
    // line of the same sale, another workstation's document 40 and this workstation's document 41.
    c.exec(QStringLiteral(
        "insert into caixa (enderecoip, documento, tipopagamento, banco, valorcheque, vencimento) values"
        " ('10.0.0.1', 40, 'CH', 'BRADESCO', 20, '2027-02-10'), ('10.0.0.1', 40, 'CH', 'BANCO X', 10, '2027-01-10'),"
        " ('10.0.0.1', 40, 'CH', 'SEM CADASTRO', 5, '2027-03-10'), ('10.0.0.1', 40, 'DH', '', 0, null),"
        " ('10.0.0.2', 40, 'CH', 'BRADESCO', 99, '2027-01-01'), ('10.0.0.1', 41, 'CH', 'BRADESCO', 98, '2027-01-01')"));
    QStringList lidos;
    for (const printing::ChequeVenda& ch : printing::chequesDaVenda(c, QStringLiteral("10.0.0.1"), 40))
        lidos << ch.codigoBanco + QLatin1Char(' ') + ch.banco + QLatin1Char(' ') + ch.valor.format(u"##0.00") +
                     QLatin1Char(' ') + ch.vencimento.toString(Qt::ISODate);
    // The cheques come by due date, not as inserted. Each bank's code is found by its name and
    // padded to three digits, so 1 gives 001; a name absent from bancos gives 000 and the cheque
    // is still listed.
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("001 BANCO X 10.00 2027-01-10"),
                                  QStringLiteral("237 BRADESCO 20.00 2027-02-10"),
                                  QStringLiteral("000 SEM CADASTRO 5.00 2027-03-10")}));
}

TEST_F(PreenchimentoChequeTest, ChequePrinterCodesAreToldAndTheChequeIsStillSent)
{
    struct Caso {
        const char* funcao;
        int codigo;
        QStringList mensagens;
        bool impresso;
    };
    const QString comunicacao = QStringLiteral("Erro de comunicação, verifique !");
    // The first case is the plain run, with no message and the cheque on the tape. A port that
    // fails to open gives the communication message twice, while a refusal by the print call gives
    // one message of its own; in these cases the tape stays empty.
    const Caso casos[] = {
        {"", 1, {}, true},
        {"IniciaPorta", 0, {comunicacao, comunicacao}, false},
        {"ImprimeCheque", -2, {QStringLiteral("Parâmetro inválido !")}, false},
        {"ImprimeCheque", -3, {QStringLiteral("Banco não encontrado no arquivo de bancos !")}, false},
    };
    const fiscal::Impressora imp;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        // Without this the cheque printed in the first case would still be on the tape when the
        // later ones expect it empty.
        devices::cheque::limpar();
        devices::cheque::forcarRetorno(QString::fromLatin1(caso.funcao), caso.codigo);
        // Device '1' is the cheque printer. The value 1234.5 reaches the tape as 1234.50 and the
        // date as 10/01/2027.
        const fiscal::Retorno r = printing::preencherCheque(QLatin1Char('1'), imp, cheque("237", "1234.5", QDate(2027, 1, 10)),
                                                            QStringLiteral("MERCADO LTDA"), QStringLiteral("RECIFE"));
        EXPECT_EQ(avisos(r), caso.mensagens);
        EXPECT_EQ(devices::cheque::fita(),
                  caso.impresso ? QStringList{QStringLiteral("CHEQUE 237 1234.50 MERCADO LTDA RECIFE 10/01/2027")}
                                : QStringList());
    }
}

// Three conditions must hold together: a cheque value above zero, a device other than none, and no
// TEF. Each refusal below breaks just one of them.
TEST_F(PreenchimentoChequeTest, FillsOnlyWithChequesADeviceAndNoTef)
{
    const Currency dez = Currency::fromUnits(10);
    // The setting may carry a description after its number.
    EXPECT_TRUE(printing::preencheCheques(dez, QStringLiteral("1 - Bematech DP-20"), QStringLiteral("N")));
    EXPECT_TRUE(printing::preencheCheques(dez, QStringLiteral("2"), QString()));
    EXPECT_FALSE(printing::preencheCheques(Currency(), QStringLiteral("1"), QStringLiteral("N")));
    EXPECT_FALSE(printing::preencheCheques(dez, QStringLiteral("0"), QStringLiteral("N")));
    // A device that was never set counts as none, just like "0", whereas an empty TEF setting
    // counts as no TEF.
    EXPECT_FALSE(printing::preencheCheques(dez, QString(), QStringLiteral("N")));
    EXPECT_FALSE(printing::preencheCheques(dez, QStringLiteral("1"), QStringLiteral("S")));
}

TEST_F(PreenchimentoChequeTest, TheFiscalPrintersChequeStationPrintsOnItsTape)
{
    devices::SimulatedFiscalPrinter& ecf = devices::fiscalPrinter(devices::Vendor::Bematech);
    // The simulated printer is shared, so lines from earlier use are cleared before its tape is
    // read.
    ecf.reset();
    fiscal::Impressora imp;
    // The model has to point at the simulated printer whose tape is read below.
    imp.modelo = QLatin1Char('1');
    // Device '2' sends the cheque to the fiscal printer's own station instead of the cheque
    // printer.
    const fiscal::Retorno r = printing::preencherCheque(QLatin1Char('2'), imp, cheque("001", "10.5", QDate(2027, 1, 10)),
                                                        QStringLiteral("MERCADO LTDA"), QStringLiteral("RECIFE"));
    EXPECT_TRUE(r.ok) << avisos(r).join(QLatin1Char('|')).toStdString();
    // Looks for the line among the others, as the tape may hold more than the cheque.
    EXPECT_TRUE(ecf.tape().contains(QStringLiteral("CHEQUE 001 10.50 MERCADO LTDA RECIFE 10/01/2027")))
        << ecf.tape().join(QLatin1Char('\n')).toStdString();
}

} // namespace
