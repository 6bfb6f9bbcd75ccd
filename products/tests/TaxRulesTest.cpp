// The tax assistant's fields per CST, the PIS/COFINS choices and the checks of a confirmed product.

#include "products/TaxRules.h"

#include <gtest/gtest.h>

namespace tax_rules_test {

using namespace tributos;

// Checks the tax functions as plain calls, with no database or form. A CST first decides which
// assistant fields are open, then what confirming the assistant keeps or clears; further tests
// cover the PIS/COFINS code choices, the checks of a finished product and the inventory situation
// derived from its type. Mostly they run tables of cases, naming the failing code where a check
// prints it. M turns a literal into Currency and dereferences the parse result unchecked, so it
// must be given valid numbers.
Currency M(const char* t)
{
    return *Currency::parse(QString::fromLatin1(t));
}

TEST(TaxRules, FieldsEnabledByTheCst)
{
    // Each row pairs a CST text with the exact set of fields it opens, as flags joined with |.
    // Equality is tested, so one field too many fails just like one missing. 90 opens everything
    // while 900 opens nothing, which catches a lookup that reads only the first two digits.
    const struct {
        const char* cst;
        unsigned campos;
    } casos[] = {
        {"00 - Tributada Integralmente", Origem | Modalidade | AliquotaIcms},
        {"10 - x", Origem | Modalidade | AliquotaIcms | ModalidadeST | AliquotaST | ReducaoST | MargemST},
        {"20 - x", Origem | Modalidade | AliquotaIcms | Reducao},
        {"30 - x", Origem | Modalidade | Reducao | AliquotaST | MargemST},
        {"40 - Isenta", Origem},
        {"60 - x", Origem},
        {"51 - x", Origem | AliquotaIcms | Reducao},
        {"70 - x", Todos},
        {"90 - Outras", Todos},
        {"41 - x", 0},
        {"50 - x", 0},
        {"80 - x", 0},
        {"101 - x", 0},
        {"900 - Outros.", 0},
        {"NN - Sem classificação Fiscal", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(camposDoCst(QString::fromUtf8(c.cst)), c.campos) << c.cst;
    EXPECT_EQ(listaCstAssistente().size(), 23);
}

TEST(TaxRules, ConfirmingTheAssistantClearsWhatTheCstDoesNotUse)
{
    // Every field is filled, so whatever confirming clears becomes visible.
    Icms cheio;
    cheio.origem = QStringLiteral("1 - Estrangeira - Importacao Direta");
    cheio.modalidade = QStringLiteral("3 - Valor da Operacao");
    cheio.aliquota = M("12");
    cheio.reducao = M("33.33");
    cheio.modalidadeST = QStringLiteral("5 - Pauta (Valor)");
    cheio.aliquotaST = M("18");
    cheio.reducaoST = M("10");
    cheio.margemST = M("40.125");

    Icms v = cheio;
    v.cst = QStringLiteral("20 - Com redução da Base de Cálculo");
    // CST 20 opens origin, mode, rate and reduction, so those stay and the four ST fields are
    // emptied.
    Icms r = confirmarAssistente(v);
    EXPECT_EQ(r.aliquota, M("12"));
    EXPECT_EQ(r.reducao, M("33.33"));
    EXPECT_EQ(r.modalidade, cheio.modalidade);
    EXPECT_TRUE(r.modalidadeST.isEmpty());
    EXPECT_EQ(r.aliquotaST, Currency());
    EXPECT_EQ(r.reducaoST, Currency());
    EXPECT_EQ(r.margemST, Currency());

    // Reuses v, still full because confirming returns a new value and leaves its argument alone.
    // CST 60 opens the origin only.
    v.cst = QStringLiteral("60 - x");
    r = confirmarAssistente(v);
    EXPECT_EQ(r.origem, cheio.origem);
    EXPECT_TRUE(r.modalidade.isEmpty());
    EXPECT_EQ(r.aliquota, Currency());
    EXPECT_EQ(r.reducao, Currency());

    v.cst = QStringLiteral("90 - Outras");
    r = confirmarAssistente(v);
    // CST 90 uses all fields, and the third decimal of 40.125 must survive.
    EXPECT_EQ(r.margemST, M("40.125"));
    EXPECT_EQ(r.modalidadeST, cheio.modalidadeST);

    v.cst = QStringLiteral("00 - Tributada Integralmente");
    // An origin left empty is completed with the national one.
    v.origem.clear();
    EXPECT_EQ(confirmarAssistente(v).origem, QStringLiteral("0 - Nacional"));
    // CST 41 does not use the origin, yet a filled one is replaced by the national default instead
    // of being emptied.
    v.cst = QStringLiteral("41 - x");
    v.origem = cheio.origem;
    EXPECT_EQ(confirmarAssistente(v).origem, QStringLiteral("0 - Nacional"));
}

TEST(TaxRules, CsosnIsKeptWhole)
{
    EXPECT_EQ(codigoTributacao(QStringLiteral("00 - Tributada Integralmente")), QStringLiteral("00"));
    EXPECT_EQ(codigoTributacao(QStringLiteral("101 - Tributada pelo Simples")), QStringLiteral("101"));
    // Here the separator is an en dash, not a hyphen, and the code must still be cut out
    // correctly.
    EXPECT_EQ(codigoTributacao(QString::fromUtf8("400 – Não tributada")), QStringLiteral("400"));
    EXPECT_EQ(codigoTributacao(QStringLiteral("NN - Sem classificação Fiscal")), QStringLiteral("NN"));
    // A bare code with no description comes back as it is.
    EXPECT_EQ(codigoTributacao(QStringLiteral("60")), QStringLiteral("60"));
}

TEST(TaxRules, PisCofinsCstChoices)
{
    auto s = escolhaCstSaida(QStringLiteral("05|Operação Tributável por Substituição Tributária"), M("1.65"));
    EXPECT_FALSE(s.recusada);
    // aliquota is optional: no value means the rate field is left alone, while a value, even zero,
    // is written to it.
    EXPECT_FALSE(s.aliquota); // the rate stays
    EXPECT_EQ(*escolhaCstSaida(QStringLiteral("01|x"), M("1.65")).aliquota, M("1.65"));
    // These codes force the rate to zero, whatever rate is passed in.
    for (const char* c : {"04|x", "06|x", "07|x"})
        EXPECT_EQ(*escolhaCstSaida(QString::fromLatin1(c), M("1.65")).aliquota, Currency()) << c;
    // Entry codes are refused on the exit side, and the text falls back to 01.
    for (const char* c : {"50|x", "60|x", "70|x"}) {
        auto r = escolhaCstSaida(QString::fromLatin1(c), M("1.65"));
        EXPECT_TRUE(r.recusada) << c;
        EXPECT_EQ(r.mensagem, QStringLiteral("Escolha uma CST de saída !"));
        EXPECT_EQ(r.textoCorrigido, QStringLiteral("01"));
    }
    const QString msg = QStringLiteral("Escolha uma CST PIS de entrada !");
    // 49 is the last code refused for an entry and 50, accepted below, the first one allowed. The
    // message comes from the caller and is returned unchanged.
    for (const char* c : {"01|x", "49|x"}) {
        auto r = escolhaCstEntrada(QString::fromLatin1(c), msg);
        EXPECT_TRUE(r.recusada);
        EXPECT_EQ(r.mensagem, msg);
        EXPECT_EQ(r.textoCorrigido, QStringLiteral("50"));
    }
    // 70 is accepted but brings the rate to zero; 50 is accepted and leaves the rate alone.
    EXPECT_EQ(*escolhaCstEntrada(QStringLiteral("70|x"), msg).aliquota, Currency());
    EXPECT_FALSE(escolhaCstEntrada(QStringLiteral("50|x"), msg).aliquota);
}

TEST(TaxRules, PisCofinsChecksOfAConfirmedProduct)
{
    // A product that passes every check: taxed codes 50 and 01, both PIS rates 1.65 and both
    // COFINS rates 7.6. Its "000" natures do no harm because these codes need none.
    PisCofins ok{QStringLiteral("50|x"),
                 QStringLiteral("01|x"),
                 QStringLiteral("50|x"),
                 QStringLiteral("01|x"),
                 M("1.65"),
                 M("1.65"),
                 M("7.6"),
                 M("7.6"),
                 QStringLiteral("000"),
                 QStringLiteral("000")};
    EXPECT_TRUE(conferirPisCofins(QStringLiteral("1 - Lucro Presumido"), ok).isEmpty());

    // Each case spoils one field of the good product and names the message expected. The lambdas
    // capture nothing, which is what lets them convert to plain function pointers.
    const struct {
        void (*muda)(PisCofins&);
        const char* mensagem;
    } casos[] = {
        {[](PisCofins& v) { v.pisEntrada = Currency(); },
         "Alíquota de ENTRADA do PIS está zerada com CST tributado, verifique ! "},
        {[](PisCofins& v) { v.pisSaida = Currency(); },
         "Alíquota de SAÍDA do PIS está zerada com CST tributado, verifique ! "},
        {[](PisCofins& v) { v.cofinsEntrada = Currency(); },
         "Alíquota de ENTRADA do COFINS está zerada com CST tributado, verifique ! "},
        {[](PisCofins& v) { v.cofinsSaida = Currency(); },
         "Alíquota de SAÍDA do COFINS está zerada com CST tributado, verifique ! "},
        {[](PisCofins& v) { v.cstPisSaida = QStringLiteral("04|x"); }, "CST do PIS não tem uma natureza a operação ! "},
        {[](PisCofins& v) { v.cstCofinsSaida = QStringLiteral("06|x"); },
         "CST do COFINS não tem uma natureza a operação ! "},
    };
    for (const auto& c : casos) {
        // A fresh copy per case, so one fault does not carry over into the next.
        PisCofins v = ok;
        c.muda(v);
        EXPECT_EQ(conferirPisCofins(QStringLiteral("3 - Lucro Real"), v), QString::fromUtf8(c.mensagem));
        // The same spoiled product passes under regime 2, so the checks depend on the regime and
        // not only on the values.
        EXPECT_TRUE(conferirPisCofins(QStringLiteral("2 - Simples"), v).isEmpty());
    }
    PisCofins comNatureza = ok;
    // 04 was refused above with nature "000"; with a real nature filled in it passes.
    comNatureza.cstPisSaida = QStringLiteral("04|x");
    comNatureza.naturezaPis = QStringLiteral("101-Produtos");
    EXPECT_TRUE(conferirPisCofins(QStringLiteral("1"), comNatureza).isEmpty());
}

TEST(TaxRules, InventorySituationFollowsTheType)
{
    // The result is optional and is dereferenced only for types that have a situation. The digits
    // need not match: type 1 gives 09 and type 2 gives 01, while 7 and 8 keep their own.
    EXPECT_EQ(*situacaoInventarioDoTipo(QStringLiteral("0 - Produto")), QStringLiteral("00"));
    EXPECT_EQ(*situacaoInventarioDoTipo(QStringLiteral("1 - Servico")), QStringLiteral("09"));
    EXPECT_EQ(*situacaoInventarioDoTipo(QStringLiteral("2 - Mat Prima")), QStringLiteral("01"));
    EXPECT_EQ(*situacaoInventarioDoTipo(QStringLiteral("7 - Uso e Consumo")), QStringLiteral("07"));
    EXPECT_EQ(*situacaoInventarioDoTipo(QStringLiteral("8 - Imobilizado")), QStringLiteral("08"));
    // Types 3 and 4 yield no value at all, which a caller must tell apart from situation 00.
    EXPECT_FALSE(situacaoInventarioDoTipo(QStringLiteral("3 - Medicamento")));
    EXPECT_FALSE(situacaoInventarioDoTipo(QStringLiteral("4 - Combustível")));
}

} // namespace tax_rules_test
