// The loyalty points as a table: quotients rounded half to even, then times the points per step; the
// rule not set gives no points; the money value of points.

#include "customers/Fidelidade.h"

#include <gtest/gtest.h>

namespace fidelidade_test {

using clientes::pontosFidelidade;
using clientes::valorDosPontos;

TEST(FidelidadeTest, PontosPelaRegraUnica)
{
    struct Caso {
        const char* valor;
        const char* passo;
        const char* pontosPasso;
        std::optional<qint64> pontos;
    };
    const Caso casos[] = {
        {"250.00", "100", "10", 20}, // 2.5 rounds to 2
        {"350.00", "100", "10", 40}, // 3.5 rounds to 4
        {"249.99", "100", "10", 20}, {"250.01", "100", "10", 30},         {"0", "100", "10", 0},
        {"49.99", "100", "10", 0},   {"50.00", "100", "10", 0},           {"150.00", "100", "10", 20},
        {"1000.00", "10", "1", 100}, {"100.00", "0", "10", std::nullopt}, {"100.00", "100", "0", std::nullopt},
    };
    for (const Caso& k : casos) {
        const auto p = pontosFidelidade(Currency::fromString(QString::fromLatin1(k.valor)),
                                        Currency::fromString(QString::fromLatin1(k.passo)),
                                        Currency::fromString(QString::fromLatin1(k.pontosPasso)));
        ASSERT_EQ(p.has_value(), k.pontos.has_value()) << k.valor;
        if (p) {
            EXPECT_EQ(*p, Currency::fromUnits(*k.pontos)) << k.valor << " " << k.passo;
        }
    }
}

TEST(FidelidadeTest, ValorDosPontos)
{
    EXPECT_EQ(*valorDosPontos(Currency::fromUnits(20), Currency::fromUnits(100), Currency::fromUnits(10)),
              Currency::fromUnits(200));
    EXPECT_EQ(*valorDosPontos(Currency::fromUnits(1), Currency::fromUnits(10), Currency::fromUnits(3)),
              Currency::fromRaw(33333));
    EXPECT_FALSE(valorDosPontos(Currency::fromUnits(1), Currency(), Currency::fromUnits(3)).has_value());
}

} // namespace fidelidade_test
