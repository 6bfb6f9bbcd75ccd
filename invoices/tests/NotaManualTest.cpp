// Hand-written invoice numbers: the items of the working day's document in venda, of an earlier one in
// vendaarquivo, copied to vendanf; a document that has a number refused; the proposal the branch's last
// number + 1, never lowered by a lower typed number; two workstations numbering the same document at
// once; and the listing's page break after 54 rows and its totals.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "invoices/NotaManual.h"
#include "invoices/screens/ImpressosNotas.h"
#include "invoices/screens/T_frmNFManual.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace nota_manual_test {

using namespace testkit;

// Drives the hand-numbering functions against a real test database and reads the tables back as
// text lines; the last test goes through the window instead. SetUp rebuilds the same rows before
// each test, so the tests do not depend on their order. The date hoje plays two parts, working
// date and date of document 500, and comparing a document's date with the working date decides
// which item table is used. A document counts as unnumbered while contdocs.nrnotafiscal is 0.
const QDate hoje(2026, 12, 14);

class NotaManualTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window test hands T_frmNFManual nothing but the document, so the connection, the
        // branch and the working date have to be in place globally before it is built.
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_data = hoje;
        // Several checks count vendanf without a filter, so rows left by another test would break
        // them.
        clearTables({"contdocs", "venda", "vendaarquivo", "vendanf", "configfinanc"});
        // Branch 00002 stands at 900 to show that numbering in 00001 neither reads nor changes
        // another branch's last number.
        c.exec("insert into configfinanc (codigofilial, fatultnumnf) values ('00001', 41), ('00002', 900)");
        // Three states of a document: 500 of the day without a number, 400 three days old without
        // a number, 300 already holding number 35.
        c.exec("insert into contdocs (documento, data, nome, total, nrnotafiscal, codigofilial) values "
               "(500, :h, 'JOAO', 80, 0, '00001'), (400, :o, 'MARIA', 20, 0, '00001'), "
               "(300, :h, 'ANA', 10, 35, '00001')",
               {{"h", hoje}, {"o", hoje.addDays(-3)}});
        for (const char* cod : {"1", "2"})
            c.exec("insert into venda (documento, codigo, produto, codigofilial, quantidade, preco, total) values "
                   "(500, :c, 'ARROZ', '00001', 1, 40, 40)",
                   {{"c", cod}});
        c.exec("insert into vendaarquivo (documento, codigo, produto, codigofilial, quantidade, preco, total) values "
               "(400, '9', 'FEIJAO', '00001', 1, 20, 20)");
    }
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }
    Connection& c = testkit::db();
};

TEST_F(NotaManualTest, GravaNaTabelaDoDiaOuNoArquivoERecusaDocumentoComNota)
{
    // The last number 41 gives 42; the 900 of the other branch has no part in it.
    EXPECT_EQ(notas::proximaNotaManual(c, "00001"), 42);
    // The limit is the working day itself: an equal date gives venda, one day earlier already
    // gives vendaarquivo.
    EXPECT_EQ(notas::tabelaItensDocumento(hoje, hoje), "venda");
    EXPECT_EQ(notas::tabelaItensDocumento(hoje.addDays(-1), hoje), "vendaarquivo");

    // The document's date comes before the working date; here both are the same, so the two items
    // in venda are the ones numbered and copied.
    EXPECT_TRUE(notas::gravarNotaManual(c, 500, hoje, hoje, 42, "00001"));
    EXPECT_EQ(linhas("select codigo, notafiscal from venda where documento=500 order by codigo"),
              (QStringList{"1 42", "2 42"}));
    EXPECT_EQ(linhas("select codigo, notafiscal, produto from vendanf order by codigo"),
              (QStringList{"1 42 ARROZ", "2 42 ARROZ"}));
    EXPECT_EQ(linhas("select nrnotafiscal from contdocs where documento=500"), QStringList{"42"});
    // Recording 42 raised the branch's last number from 41 to 42, hence 43 is proposed next.
    EXPECT_EQ(notas::proximaNotaManual(c, "00001"), 43);

    // An earlier day's document; a number lower than the branch's last leaves the last.
    EXPECT_TRUE(notas::gravarNotaManual(c, 400, hoje.addDays(-3), hoje, 7, "00001"));
    EXPECT_EQ(linhas("select notafiscal from vendaarquivo where documento=400"), QStringList{"7"});
    EXPECT_EQ(linhas("select codigo from vendanf where notafiscal=7"), QStringList{"9"});
    EXPECT_EQ(linhas("select codigofilial, fatultnumnf from configfinanc order by 1"),
              (QStringList{"00001 42", "00002 900"}));

    // Already numbered: nothing written.
    EXPECT_FALSE(notas::gravarNotaManual(c, 500, hoje, hoje, 60, "00001"));
    // Two copies from document 500 and one from 400 make 3; the refused number 60 adds none and
    // leaves 42 in contdocs.
    EXPECT_EQ(linhas("select count(*) from vendanf"), QStringList{"3"});
    EXPECT_EQ(linhas("select nrnotafiscal from contdocs where documento=500"), QStringList{"42"});
}

TEST_F(NotaManualTest, DuasEstacoesNumeramOMesmoDocumentoAoMesmoTempo)
{
    // Who gets there first depends on timing, so the race is run four times from the same start.
    for (int vez = 0; vez < 4; ++vez) {
        // Without this reset the document would keep the number of the round before, both calls
        // would be refused and gravadas would stay 0.
        c.exec("update contdocs set nrnotafiscal=0 where documento=500");
        c.exec("delete from vendanf");
        std::atomic<int> gravadas{0};
        // Each worker has its own connection and its own number, 50 or 51, so the rows show which
        // one won. The counter is atomic because both may add to it at once.
        const auto r = aoMesmoTempo(2, [&](int i, Connection& e) {
            if (notas::gravarNotaManual(e, 500, hoje, hoje, 50 + i, "00001"))
                ++gravadas;
        });
        // Losing the race has to come back as a plain false, not as an error that ends the worker.
        ASSERT_TRUE(r[0].ok && r[1].ok) << descrever(r).toStdString();
        EXPECT_EQ(gravadas.load(), 1);
        const QStringList n = linhas("select nrnotafiscal from contdocs where documento=500");
        // A single number in the copies, equal to the one in contdocs, proves that the two calls
        // did not mix; four rows instead of two would mean both had copied the items.
        EXPECT_EQ(linhas("select distinct notafiscal from vendanf"), n);
        EXPECT_EQ(linhas("select count(*) from vendanf"), QStringList{"2"});
    }
}

TEST_F(NotaManualTest, ListagemQuebraAPaginaDepoisDe54LinhasESoma)
{
    c.exec("delete from contdocs");
    for (int i = 1; i <= 55; ++i)
        c.exec("insert into contdocs (documento, data, nome, total, nrnotafiscal, codigofilial) values "
               "(:d, :h, 'CLIENTE', 10.5, :n, '00001')",
               {{"d", 1000 + i}, {"h", hoje}, {"n", i}});
    // Two rows the listing must leave out, one without a number and one of another branch, so 55
    // are expected and not 57.
    c.exec("insert into contdocs (documento, data, nome, total, nrnotafiscal, codigofilial) values "
           "(2000, :h, 'SEM NOTA', 1, 0, '00001'), (2001, :h, 'OUTRA', 1, 3, '00002')",
           {{"h", hoje}});
    const DataSet l = notas::notasManuais(c, hoje, hoje, "", "00001");
    ASSERT_EQ(l.recordCount(), 55);
    report::TextReport r(80, 66);
    notas::relatorioNotasManuais(r, l, "LOJA BOA", "ANA", hoje);
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1);
    // Line indexes start at 0: the rows begin at 5, so the 54th is at 5 + 53 = 58 and the 55th
    // goes to the next page.
    EXPECT_TRUE(p1[5].startsWith(" 1         1001    14/12/2026")) << p1[5].toStdString();
    EXPECT_TRUE(p1[58].startsWith(" 54")) << p1[58].toStdString();
    EXPECT_TRUE(p1[61].endsWith("Continua ...")) << p1[61].toStdString();
    const QStringList p2 = r.pageLines(2);
    EXPECT_TRUE(p2[5].startsWith(" 55")) << p2[5].toStdString();
    EXPECT_TRUE(p2[5].contains("   10.50 CLIENTE")) << p2[5].toStdString();
    EXPECT_TRUE(p2[8].startsWith(" Total....")) << p2[8].toStdString();
    // 55 rows of 10.50 give 577.50, so the total covers both pages and not just the last.
    EXPECT_TRUE(p2[8].endsWith("577.50")) << p2[8].toStdString();
    EXPECT_EQ(p2[9], " Qtd. Notas Emitidas manualmente =  55");

    report::TextReport v(80, 66);
    // No document is dated nine days back. An empty listing still prints a page, with total 0.00
    // and count 0.
    notas::relatorioNotasManuais(v, notas::notasManuais(c, hoje.addDays(-9), hoje.addDays(-9), "", "00001"), "LOJA",
                                 "ANA", hoje);
    const QStringList pv = v.pageLines(1);
    EXPECT_TRUE(pv[7].endsWith(" 0.00")) << pv[7].toStdString();
    EXPECT_EQ(pv[8], " Qtd. Notas Emitidas manualmente =  0");
}

TEST_F(NotaManualTest, JanelaPropoeONumeroEGravaPorTeclas)
{
    Responder r;
    DocumentoNotaManual d{500, hoje, "JOAO", Currency::fromString(u"80"), 0};
    T_frmNFManual w(d);
    mostrar(w);
    // The proposal 42 is shown padded with zeros to five digits.
    EXPECT_EQ(w.txtnotafiscal->text(), "00042");
    EXPECT_EQ(w.txtnome->text(), "JOAO");
    EXPECT_EQ(w.Label6->text(), "0");
    EXPECT_EQ(nomeFocado(), "txtnotafiscal");
    // The typed 43 replaces the proposal; Return moves on to the button and Space presses it, with
    // no mouse involved.
    digitar("43");
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), "BitBtn1");
    tecla(Qt::Key_Space);
    EXPECT_TRUE(w.gravada);
    EXPECT_EQ(linhas("select nrnotafiscal from contdocs where documento=500"), QStringList{"43"});
    EXPECT_EQ(linhas("select fatultnumnf from configfinanc where codigofilial='00001'"), QStringList{"43"});

    // Document 300 carries number 35, so confirming ends in the message and gravada stays false.
    DocumentoNotaManual j{300, hoje, "ANA", Currency::fromString(u"10"), 35};
    T_frmNFManual w2(j);
    mostrar(w2);
    clicar(w2, "&Confirmar");
    EXPECT_EQ(r.lastText(), "Nota Fiscal já foi emitada para este documento !");
    EXPECT_FALSE(w2.gravada);
}

} // namespace nota_manual_test
