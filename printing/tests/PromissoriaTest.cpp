// The promissory note's three layouts, read back as the texts of their page (line, column, text), for the
// sale of the fixture: 300.00 on store credit after 50.00 down, a customer with a CPF and no CNPJ and a
// guarantor.
#include "printing/tests/PapeisFixture.h"

namespace {

using papeistest::PapeisTest;

// Runs the note printing against the test database and compares what is captured with the expected
// rows, columns and texts. Each test first changes rows or settings with SQL. It then calls
// nota(), which empties the captured prints, stores the layout code in the settings, prints, and
// hands back the one print made. The database and the captured list are shared by all calls inside
// a test, so a setting made before nota() still holds for the next call.
class PromissoriaTest : public PapeisTest {
protected:
    papeistest::Impresso nota(const QString& modelo)
    {
        // A test may call nota() several times. Without this, the count below would include
        // earlier prints and front() would return the first of them.
        impressos.clear();
        ecf(QStringLiteral("modelopromiss = '%1'").arg(modelo));
        printing::ImprimirPromiss(testkit::db(), contexto());
        // EXPECT and not ASSERT, because the ASSERT macros of GoogleTest return without a value
        // and cannot be used in a method that returns one.
        EXPECT_EQ(impressos.size(), 1u) << modelo.toStdString();
        // front() on an empty container is undefined behaviour, so a layout that printed nothing
        // yields a blank Impresso and the comparisons in the test fail normally.
        return impressos.empty() ? papeistest::Impresso{} : impressos.front();
    }
};

// Each layout whole: the letter page in the preview, the rolls straight to the printer; the value rows
// that end at column 2 start at column 1; "CR" and "RN" due the same day are two lines.
TEST_F(PromissoriaTest, ThreeLayouts)
{
    // One layout code with the preview flag and the complete page it must give. The order of the
    // texts counts, because the lists are compared element by element.
    struct Caso {
        const char* modelo;
        bool previa;
        QStringList pecas;
    };
    // The three instalments of 100.00 make up the 300.00 of the note, and the 50.00 down payment
    // stands on its own line outside that value. The due date in words is that of the last
    // instalment, 10/02/2027. Only layout 1 names the guarantor, and layout 3 leaves out the
    // acknowledgement paragraph and the interest.
    const Caso casos[] = {
        {"1", true,
         QStringList{"2:2 LOJA BOA",
                  "2:56.2941 Doc.: 55",
                  "2:67.8235 Emissao: 10/12/2026",
                  "3:2 RUA DAS FLORES100,CENTRO.",
                  "3:74.2941 Op: JOAO",
                  "4:2 CAMPINAS - SP",
                  "5:2 CNPJ: 12.345.678/0001-90",
                  "6:2 I.E.: 123456789",
                  "7:2 Telefone:1932324455",
                  "9:2 NOTA PROMISSORIA ",
                  "9:35 Vencimento: 10 de Fevereiro de 2027",
                  "11:35 Valor ...... R$:",
                  "11:50     300.00",
                  "13:2 Reconheco(emos) a exatidao desta nota promissoria de VENDA COM PAGAMENTO PARCELADO na",
                  "14:2 importancia acima, que pagarei(emos) a LOJA BOA COMERCIO LTDA ou a sua ordem na  praca ",
                  "15:2 e vencimentos indicados.",
                  "16:2 Apos o vencimento serao cobrados juros de   0.33% ao dia.",
                  "17:2 R$:",
                  "17:10     300.00",
                  "18:2 ( Trezentos Reais.) em moeda corrente do pais.",
                  "19:57  50.00 10/12/2026 DH  Entrada",
                  "20:35 1/3",
                  "20:40 10/01/2027",
                  "20:52     100.00",
                  "21:35 2/3",
                  "21:40 10/02/2027",
                  "21:52     100.00",
                  "22:35 3/3",
                  "22:40 10/02/2027",
                  "22:52     100.00",
                  "24:2 Pagavel em CAMPINAS",
                  "25:2 EMITENTE",
                  "26:2 Nome :Maria da Silva - Cod.:(7)",
                  "27:2 CPF:123.456.789-09",
                  "27:45 Aval.:JOSE AVAL",
                  "28:2 ENDERECO:RUA B, 20, JARDIM",
                  "29:2 CIDADE:CAMPINASUF:SP",
                  "29:45 CPF Aval :987.654.321-00",
                  "31:2 Ass.:",
                  "32:2       ----------------------------  ",
                  "32:50 Ass.:",
                  "33:50       ----------------------------  "}},
        {"2", false,
         QStringList{"2:24 LOJA BOA",
                  "3:19.7647 RUA DAS FLORES",
                  "4:17.4118 CENTRO-CAMPINAS-SP",
                  "5:19.1765 Fone:1932324455",
                  "7:12 10/12/2026 15:30:00    Op.: JOAO",
                  "8:2 ***  N O T A   P R O M I S S O R I A  ***",
                  "9:2 Vendedor: 001-ANA Doc.: 55",
                  "10:2 Vencimento: 10 de Fevereiro de 2027",
                  "12:1 Valor ..: R$    300.00",
                  "14:2 Reconheco(emos) a exatidao desta nota promissoria de",
                  "15:2 VENDA COM PAGAMENTO PARCELADO na importancia",
                  "16:2 acima, que pagarei(emos) a LOJA BOA COMERCIO LTDA ou a sua ordem  ",
                  "17:2 na praca e vencimentos indicados.",
                  "18:2 Apos o vencimento serao cobrados juros de   0.33% ao dia.",
                  "19:2 R$:",
                  "19:10     300.00",
                  "20:2 ( Trezentos Reais.) em moeda corrente do pais.",
                  "22:2 Entrada: R$ 50.00 10/12/2026 DH",
                  "23:2 1/3  :  10/01/2027  :  R$     100.00",
                  "24:2 2/3  :  10/02/2027  :  R$     100.00",
                  "25:2 3/3  :  10/02/2027  :  R$     100.00",
                  "27:2 Pagavel em CAMPINAS",
                  "28:2 Emitente :MARIA DA SILVA",
                  "29:2 Cod.:7",
                  "30:2 CPF:123.456.789-09",
                  "32:2 Ass.: ____________________________________________"}},
        {"3", false,
         QStringList{"2:2 LOJA BOA",
                  "3:2 RUA DAS FLORES100",
                  "4:2 CENTRO-CAMPINAS-SP",
                  "5:2 Fone:1932324455",
                  "7:2 10/12/2026 15:30:00    Op.: JOAO",
                  "8:2 P R O M I S S O R I A  ***",
                  "9:2 Vend.: 001-ANA Doc.: 55",
                  "10:2 Vencimento: 10 de Fevereiro de 2027",
                  "12:1 Valor ..: R$    300.00",
                  "13:2 ( Trezentos Reais.) em moeda corrente do pais.",
                  "15:2 Entrada: R$ 50.00 10/12/2026 DH",
                  "16:2 1/3  :  10/01/2027  :  R$     100.00",
                  "17:2 2/3  :  10/02/2027  :  R$     100.00",
                  "18:2 3/3  :  10/02/2027  :  R$     100.00",
                  "20:2 Pagavel em CAMPINAS",
                  "21:2 Emitente :MARIA DA SILVA",
                  "22:2 Cod.:7",
                  "23:2 CPF:123.456.789-09",
                  "25:2 Ass.: ____________________________________________"}},
    };
    for (const Caso& k : casos) {
        // Adds the layout code to each failure message, since the three cases share the same
        // checks.
        SCOPED_TRACE(k.modelo);
        const papeistest::Impresso r = nota(QString::fromLatin1(k.modelo));
        EXPECT_EQ(r.preview, k.previa);
        EXPECT_EQ(r.doc.pageCount(), 1);
        // Whole lists are compared, so an extra, missing or moved text fails as much as a wrong
        // one.
        EXPECT_EQ(r.pecas(1), k.pecas);
    }
}

// Two instalments of one type due the same day make one line, showing the lower instalment number
// whatever order the rows were written in; a customer without CPF or CNPJ prints neither line; "0" and
// empty print nothing.
TEST_F(PromissoriaTest, MergedLinesIdentificationAndNoLayout)
{
    Connection& c = testkit::db();
    // Must run before the next update. This one leaves two rows numbered 3/3, and the next then
    // picks its row by type and renumbers it 2/3. In the reverse order both rows would end as 3/3
    // and the expected 2/3 would not exist.
    c.exec(QStringLiteral("update caixas set Nrparcela = '3/3' where Nrparcela = '2/3'"));
    c.exec(QStringLiteral("update caixas set Nrparcela = '2/3', tipopagamento = 'CR' where tipopagamento = 'RN'"));
    // Empty text rather than null, and no where clause, so it holds for whichever customer the
    // sale has.
    c.exec(QStringLiteral("update clientes set cpf = '', avalista = ''"));
    const papeistest::Impresso r = nota(QStringLiteral("3"));
    const QStringList p = r.pecas(1);
    // The first ten texts, indexes 0 to 9, are the heading down to the value in words; index 10 is
    // the down payment. With one instalment line fewer than in the full layout 3, "Pagavel" moves
    // up from row 20 to row 19.
    EXPECT_EQ(p.mid(10, 5), (QStringList{"15:2 Entrada: R$ 50.00 10/12/2026 DH",
                                         "16:2 1/3  :  10/01/2027  :  R$     100.00",
                                         "17:2 2/3  :  10/02/2027  :  R$     100.00", "19:2 Pagavel em CAMPINAS",
                                         "20:2 Emitente :MARIA DA SILVA"}));
    // mid() without a length runs to the end of the list, so this also proves that nothing follows
    // the signature. The missing CPF takes no row: the code is on row 21, row 22 is the usual
    // blank, and the signature is on row 23.
    EXPECT_EQ(p.mid(15), (QStringList{"21:2 Cod.:7", "23:2 Ass.: ____________________________________________"}));
    // Calls the printing routine directly, because nota() expects exactly one print and would fail
    // here.
    for (const char* m : {"0", ""}) {
        // The print made by nota() above is still in the list and would make the check for
        // emptiness fail.
        impressos.clear();
        ecf(QStringLiteral("modelopromiss = '%1'").arg(QString::fromLatin1(m)));
        printing::ImprimirPromiss(testkit::db(), contexto());
        EXPECT_TRUE(impressos.empty()) << m;
    }
}

// Printed directly: one line a page (continuous), no preview, the end feed of avancolinhas.
TEST_F(PromissoriaTest, DirectPrintingFeedsTheEndLines)
{
    // Set once for both prints below, as nota() changes only the layout code. The feed is stored
    // as text with a leading zero, and '05' must count as 5 lines.
    ecf(QStringLiteral("impdiretolpt1 = 'S', avancolinhas = '05', usargerenciador = 'N'"));
    const papeistest::Impresso r = nota(QStringLiteral("3"));
    EXPECT_FALSE(r.preview);
    EXPECT_FALSE(r.opcoes.usePrintManager);
    EXPECT_TRUE(r.doc.raw.continuous);
    // The layout takes 26 lines by itself, and the feed of 5 brings the page to 31.
    EXPECT_EQ(r.doc.textPages.at(0).size(), 26 + 5);
    // Layout 1 opens in the preview under the normal settings of the fixture, so this shows that
    // the direct printing setting overrides the choice made by layout.
    const papeistest::Impresso carta = nota(QStringLiteral("1"));
    EXPECT_FALSE(carta.preview);
    EXPECT_TRUE(carta.doc.raw.continuous);
}

} // namespace
