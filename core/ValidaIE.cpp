/*
 * Checks a state registration number against a table of rules. The input is reduced to its digits,
 * then the rows for the same state and digit count are tried in turn, and the first row whose
 * prefixes and check digits all agree accepts the number. Rows for one state are therefore
 * alternatives, and adding a row can only widen what is accepted. One routine computes the check
 * digits for all the rows, driven by the weights, modulus and method each row holds.
 */
#include "core/ValidaIE.h"

#include <array>
#include <optional>
#include <vector>

namespace {

// How the check value is computed from the weighted sum.
enum class IeCalc { C, T, P, D, M };

// One check digit. The weights line up with the number from its first digit, and a weight of 0
// leaves out the check digit itself and whatever follows it, so the whole number can be passed to
// the computation.
struct IeCheck {
    int position = 0;              // 1-based place of the check digit
    std::array<int, 14> weights{}; // weight of d1, d2, ... (0 = not weighed)
    int modulus = 11;
    IeCalc calc = IeCalc::C;
    int p = 0; // constant of the P computation
};

// The apFrom value of -1 marks a row with no range. The field q matters just for methods C and P
// with modulus 11, since the others cannot reach 11.
struct IeRule {
    const char* uf;
    int digits;
    IeCheck first;
    std::optional<IeCheck> second;
    int q;               // value used when the computation gives 11
    const char* prefix1; // allowed first digits ("" = any)
    const char* prefix2; // allowed second digits when there are two check digits
    qint64 apFrom = -1;  // AP only: the range of numbers the rule covers (inclusive)
    qint64 apTo = -1;
};

// Places not given stay 0. The loop does not check the bound, so a list may hold at most 14
// weights.
constexpr std::array<int, 14> ieWeights(std::initializer_list<int> w)
{
    std::array<int, 14> a{};
    int i = 0;
    for (int v : w)
        a[i++] = v;
    return a;
}

const char* const kIeAnyDigit = "";
const char* const kIePrefixA = "0123458";
const char* const kIePrefixB = "679";

IeCheck ieChk(int pos, std::array<int, 14> w, int m, IeCalc calc, int p = 0)
{
    return IeCheck{pos, w, m, calc, p};
}

const std::vector<IeRule>& ieRules()
{
    using enum IeCalc;
    // The usual weights for nine-digit numbers: eight digits weighed 9 down to 2, with the ninth
    // as the check digit.
    const auto w98 = ieWeights({9, 8, 7, 6, 5, 4, 3, 2});
    static const std::vector<IeRule> rules = {
        {"AC", 9, ieChk(9, w98, 11, C), {}, 0, "0", kIeAnyDigit},
        {"AC", 13, ieChk(12, ieWeights({4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}), 11, C),
         ieChk(13, ieWeights({5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}), 11, C), 0, "0", "1"},
        {"AL", 9, ieChk(9, w98, 11, T), {}, 0, "2", kIeAnyDigit},
        {"AP", 9, ieChk(9, w98, 11, P, 5), {}, 0, "0", kIeAnyDigit, 0, 30170009},
        {"AP", 9, ieChk(9, w98, 11, P, 9), {}, 1, "0", kIeAnyDigit, 30170010, 30190229},
        {"AP", 9, ieChk(9, w98, 11, C), {}, 0, "0", kIeAnyDigit, 30190230, 999999999},
        {"AM", 9, ieChk(9, w98, 11, C), {}, 0, "0", kIeAnyDigit},
        {"BA", 8, ieChk(8, ieWeights({7, 6, 5, 4, 3, 2}), 10, C), ieChk(7, ieWeights({8, 7, 6, 5, 4, 3, 0, 2}), 10, C),
         0, kIePrefixA, kIeAnyDigit},
        {"BA", 8, ieChk(8, ieWeights({7, 6, 5, 4, 3, 2}), 11, C), ieChk(7, ieWeights({8, 7, 6, 5, 4, 3, 0, 2}), 11, C),
         0, kIePrefixB, kIeAnyDigit},
        {"CE", 9, ieChk(9, w98, 11, C), {}, 0, "0", kIeAnyDigit},
        {"DF", 13, ieChk(12, ieWeights({4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}), 11, C),
         ieChk(13, ieWeights({5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}), 11, C), 0, "0", "7"},
        {"ES", 9, ieChk(9, w98, 11, C), {}, 0, "0", kIeAnyDigit},
        {"GO", 9, ieChk(9, w98, 11, C), {}, 1, "1", kIeAnyDigit},
        {"GO", 9, ieChk(9, w98, 11, C), {}, 0, "1", kIeAnyDigit},
        {"MA", 9, ieChk(9, w98, 11, C), {}, 0, "1", kIeAnyDigit},
        {"MT", 11, ieChk(11, ieWeights({3, 2, 9, 8, 7, 6, 5, 4, 3, 2}), 11, C), {}, 0, kIeAnyDigit, kIeAnyDigit},
        {"MS", 9, ieChk(9, w98, 11, C), {}, 0, "2", kIeAnyDigit},
        {"MG", 13, ieChk(12, ieWeights({1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2}), 10, D),
         ieChk(13, ieWeights({3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}), 11, C), 0, kIeAnyDigit, kIeAnyDigit},
        {"PA", 9, ieChk(9, w98, 11, C), {}, 0, "1", kIeAnyDigit},
        {"PB", 9, ieChk(9, w98, 11, C), {}, 0, "1", kIeAnyDigit},
        {"PR", 10, ieChk(9, ieWeights({3, 2, 7, 6, 5, 4, 3, 2}), 11, C),
         ieChk(10, ieWeights({4, 3, 2, 7, 6, 5, 4, 3, 2}), 11, C), 0, kIeAnyDigit, kIeAnyDigit},
        {"PE", 14, ieChk(14, ieWeights({5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}), 11, C), {}, 1, "1", kIeAnyDigit},
        {"PI", 9, ieChk(9, w98, 11, C), {}, 0, "1", kIeAnyDigit},
        {"RJ", 8, ieChk(8, ieWeights({2, 7, 6, 5, 4, 3, 2}), 11, C), {}, 0, kIeAnyDigit, kIeAnyDigit},
        {"RN", 9, ieChk(9, w98, 11, T), {}, 0, "2", kIeAnyDigit},
        {"RS", 10, ieChk(10, ieWeights({2, 9, 8, 7, 6, 5, 4, 3, 2}), 11, C), {}, 0, kIeAnyDigit, kIeAnyDigit},
        {"RO", 9, ieChk(9, ieWeights({0, 0, 0, 6, 5, 4, 3, 2}), 11, C), {}, 1, kIeAnyDigit, kIeAnyDigit},
        {"RO",
         14,
         ieChk(14, ieWeights({6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}), 11, C),
         {},
         1,
         kIeAnyDigit,
         kIeAnyDigit},
        {"RR", 9, ieChk(9, ieWeights({1, 2, 3, 4, 5, 6, 7, 8}), 9, M), {}, 0, "2", kIeAnyDigit},
        {"SC", 9, ieChk(9, w98, 11, C), {}, 0, kIeAnyDigit, kIeAnyDigit},
        {"SP", 12, ieChk(9, ieWeights({1, 3, 4, 5, 6, 7, 8, 10}), 11, M),
         ieChk(12, ieWeights({3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}), 11, M), 0, kIeAnyDigit, kIeAnyDigit},
        {"SP", 12, ieChk(9, ieWeights({1, 3, 4, 5, 6, 7, 8, 10}), 11, M), {}, 0, kIeAnyDigit, kIeAnyDigit},
        {"SE", 9, ieChk(9, w98, 11, C), {}, 0, kIeAnyDigit, kIeAnyDigit},
        {"TO", 9, ieChk(9, w98, 11, C), {}, 0, kIeAnyDigit, kIeAnyDigit},
        // The older eleven-digit registrations of Tocantins: the third and fourth digits (the kind of
        // company) are not weighed.
        {"TO", 11, ieChk(11, ieWeights({9, 8, 0, 0, 7, 6, 5, 4, 3, 2}), 11, C), {}, 0, "2", kIeAnyDigit},
        {"PE", 9, ieChk(8, ieWeights({8, 7, 6, 5, 4, 3, 2}), 11, C), ieChk(9, w98, 11, C), 0, kIeAnyDigit, kIeAnyDigit},
        {"RN", 10, ieChk(10, ieWeights({10, 9, 8, 7, 6, 5, 4, 3, 2}), 11, T), {}, 0, "2", kIeAnyDigit},
    };
    return rules;
}

// Returns the digit expected at the place named by c. For the SP number 110042490114 the first
// weights give 164, and 164 % 11 = 10 becomes 0, the ninth digit; the second weights give 125, and
// 125 % 11 = 4 is the twelfth.
int ieCheckValue(const QString& digits, const IeCheck& c, int q)
{
    int sum = 0;
    for (int i = 0; i < digits.size() && i < 14; ++i) {
        int product = (digits.at(i).unicode() - u'0') * c.weights[i];
        // For a doubled digit this equals adding the two digits of the product: 8 * 2 = 16 becomes
        // 7, which is 1 + 6.
        if (c.calc == IeCalc::D && product > 9)
            product -= 9;
        sum += product;
    }
    int value = 0;
    switch (c.calc) {
    case IeCalc::C:
    case IeCalc::D:
        value = c.modulus - (sum % c.modulus);
        break;
    case IeCalc::T:
        // Modulo 11, ten times the sum is the same as its negative, so this agrees with method C
        // except that a sum divisible by 11 gives 0 and never reaches q.
        value = (10 * sum) % c.modulus;
        break;
    case IeCalc::P:
        // For 030123459 the weighted sum is 74; with p = 5 it becomes 79, 79 % 11 = 2, and 11 - 2
        // = 9 matches the last digit.
        value = c.modulus - ((sum + c.p) % c.modulus);
        break;
    case IeCalc::M:
        value = sum % c.modulus;
        break;
    }
    // Neither 10 nor 11 fits in one digit. With modulus 10, a sum divisible by 10 gives 10 here
    // and so 0; with modulus 11, it is a remainder of 0 that gives 11 and takes the row's q.
    if (value == 10)
        return 0;
    if (value == 11)
        return q;
    return value;
}

// The allowed text is a set of single characters, not a prefix to match as a whole: "679" accepts
// 6, 7 or 9.
bool iePrefixFits(QChar digit, const char* allowed)
{
    if (!allowed || !*allowed)
        return true;
    for (const char* a = allowed; *a; ++a)
        if (digit == QLatin1Char(*a))
            return true;
    return false;
}

} // namespace

bool ValidaIE(const QString& inscricao, const QString& uf, bool semTestePrefixo)
{
    const QString ie = inscricao.trimmed().toUpper();
    // These words are accepted before uf is looked at, so they pass for any state.
    if (ie == QLatin1String("ISENTO") || ie == QLatin1String("EM ANDAMENTO"))
        return true;
    if (uf == QLatin1String("EX"))
        return ie.isEmpty() || ie == QLatin1String("00000000000000");
    if (ie.isEmpty())
        return false;

    // Punctuation and letters are dropped, so a masked number and a plain one are treated alike;
    // characters after the thirtieth are ignored.
    QString digits;
    for (const QChar c : ie.left(30))
        if (c >= u'0' && c <= u'9')
            digits += c;
    // The rule of Amapá depends on the number's range; the number is read from the digits alone.
    const qint64 numero = digits.isEmpty() || digits.size() > 18 ? -1 : digits.toLongLong();

    for (const IeRule& rule : ieRules()) {
        // The state is compared exactly, so a lower-case uf matches no row and the number is
        // refused. Equal length also guarantees that the places indexed below exist.
        if (uf != QLatin1String(rule.uf) || digits.size() != rule.digits)
            continue;
        // The leading zero does not count in the range: 030123459 is read as 30123459 and so falls
        // under the second range for AP.
        if (rule.apFrom >= 0 && (numero < rule.apFrom || numero > rule.apTo))
            continue;
        bool ok = true;
        // The flag semTestePrefixo lifts just the tests on the leading digits; the check digits
        // must still agree.
        if (!semTestePrefixo && !iePrefixFits(digits.at(0), rule.prefix1))
            ok = false;
        if (ieCheckValue(digits, rule.first, rule.q) != digits.at(rule.first.position - 1).unicode() - u'0')
            ok = false;
        if (rule.second) {
            if (!semTestePrefixo && !iePrefixFits(digits.at(1), rule.prefix2))
                ok = false;
            // The whole number is passed again, so the order of the two digits is free: in BA the
            // seventh digit is computed with the eighth among the weighed ones.
            if (ieCheckValue(digits, *rule.second, rule.q) != digits.at(rule.second->position - 1).unicode() - u'0')
                ok = false;
        }
        // A failed row does not end the search. GO has two rows that differ just in q, so when the
        // sum is divisible by 11 both 1 and 0 are accepted as the check digit.
        if (ok)
            return true;
    }
    return false;
}
