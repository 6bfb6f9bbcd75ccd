#pragma once
// A coupon sold right after a document the program printed on the fiscal printer (a management report,
// a linked voucher): the printer is free and the coupon closes, as the next sale at the cash desk needs.

#include "devices/FiscalPrinter.h"
#include "fiscal/CupomFiscal.h"

#include <gtest/gtest.h>

namespace fiscaltest {

// One item of 5.00 at 17 % (the workstation row's 17 % slot), paid in cash.
inline void venderCupomDepois(const fiscal::Impressora& imp, const devices::SimulatedFiscalPrinter& ecf)
{
    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum) << ecf.tapeText().toStdString();
    const int coo = ecf.coo();
    const Currency vendido = ecf.vendaBrutaDia();
    const fiscal::Retorno aberto = ::AbrirCupomFiscal(imp);
    EXPECT_TRUE(aberto.ok) << (aberto.avisos.isEmpty() ? std::string() : aberto.avisos.first().texto.toStdString());
    const fiscal::Retorno item = ::VenderItemFiscal(imp, QStringLiteral("1"), QStringLiteral("CAFE"),
                                                  Currency::fromUnits(1), Currency::fromUnits(5), QStringLiteral("UN"),
                                                  Currency(), QStringLiteral("00"), 17, QStringLiteral("ICMS"));
    EXPECT_TRUE(item.ok && !item.itemRecusado)
        << (item.avisos.isEmpty() ? std::string() : item.avisos.first().texto.toStdString());
    ::IniciarFechamentoCupom(imp, QStringLiteral("$"), QStringLiteral("D"), Currency());
    ::EfetuarPagamentoCupom(imp, QStringLiteral("Dinheiro"), Currency::fromUnits(5));
    ::TerminarFechamentoCupom(imp, QStringLiteral("Obrigado. Volte Sempre !"));
    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum) << ecf.tapeText().toStdString();
    EXPECT_EQ(ecf.coo(), coo + 1);
    EXPECT_EQ(ecf.vendaBrutaDia(), vendido + Currency::fromUnits(5)) << ecf.tapeText().toStdString();
}

} // namespace fiscaltest
