// An amount shared over weights to the cent: each part its weight's share rounded once, the cents left
// (or taken too many) one at a time to the heaviest weights first.

#include "core/Rateio.h"

#include <gtest/gtest.h>

namespace {

// Builds weights and parts from decimal text, so the expected cents never pass through a double.
std::vector<Currency> valores(std::initializer_list<const char16_t*> textos)
{
    std::vector<Currency> v;
    for (const char16_t* t : textos)
        v.push_back(Currency::fromString(t));
    return v;
}

} // namespace

TEST(Rateio, EachPartIsItsShareRoundedOnceAndThePartsAddUp)
{
    struct Caso {
        const char* nome;
        const char16_t* valor;
        std::vector<Currency> pesos;
        std::vector<Currency> partes;
    };
    // A third of 1.00 rounds to 0.33, the three make 0.99, and the first part takes the cent left.
    // A sixth rounds to 0.17, the six make 1.02, so the first two drop to 0.16. When the weights
    // add up to zero, the parts stay zero and do not add up to the amount.
    const std::vector<Caso> casos = {
        {"a services discount over two services", u"9.00", valores({u"50.00", u"40.00"}), valores({u"5.00", u"4.00"})},
        {"the cent left goes to the heaviest", u"10.00", valores({u"33.33", u"33.33", u"33.34"}),
         valores({u"3.33", u"3.33", u"3.34"})},
        {"equal weights: the earlier first", u"1.00", valores({u"1.00", u"1.00", u"1.00"}),
         valores({u"0.34", u"0.33", u"0.33"})},
        {"cents taken too many come off one at a time", u"1.00",
         valores({u"1.00", u"1.00", u"1.00", u"1.00", u"1.00", u"1.00"}),
         valores({u"0.16", u"0.16", u"0.17", u"0.17", u"0.17", u"0.17"})},
        {"a weight of zero takes nothing", u"6.00", valores({u"0.00", u"60.00", u"40.00"}),
         valores({u"0.00", u"3.60", u"2.40"})},
        {"weights that add up to nothing: nothing to share by", u"5.00", valores({u"0.00", u"0.00"}),
         valores({u"0.00", u"0.00"})},
        {"no weights", u"5.00", {}, {}},
    };
    for (const Caso& c : casos) {
        // The trace puts the case's name in a failure message, since the comparison below is
        // shared by the whole table.
        SCOPED_TRACE(c.nome);
        const std::vector<Currency> partes = ratearAoCentavo(Currency::fromString(c.valor), c.pesos);
        EXPECT_EQ(partes, c.partes);
    }
}
