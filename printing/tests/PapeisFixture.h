/*
 * Stores one complete sale in the test database and catches the papers printed from it, so that
 * tests can compare them as text. SetUp fills the tables and routes the output of ImpressoraTexto
 * into impressos, and TearDown takes that route away again. A test changes settings through ecf
 * and cf, then calls contexto, which reads the settings at that moment, and hands the result to
 * the printing function. Each job caught is an Impresso, which gives the pages as one text, as
 * placed pieces or as single lines.
 */
#pragma once
// The sale whose papers the tests print: document 55 of workstation 10.0.0.5, branch 00001, customer 7
// (a CPF and no CNPJ, a guarantor), a cash down payment of 50.00 on 10/12/2026 and three instalments of
// 100.00: "CR" 1/3 due 10/01/2027, "CR" 2/3 and "RN" 3/3 both due 10/02/2027. The papers go to a
// recorder instead of the preview or the printer.

#include "core/Parametros.h"
#include "printing/screens/ImpressoraTexto.h"
#include "printing/screens/PapeisVenda.h"

#include "platform/testkit/TestDatabase.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace papeistest {

// A job handed to the preview or the printer.
struct Impresso {
    // The recorder copies the document and its options, so they can still be read after the
    // printing function has returned.
    report::Document doc;
    report::PrintOptions opcoes;
    // True when the job was sent to the preview, false when it went straight to the printer.
    bool preview = false;

    // Every page's lines, trailing blanks removed, pages divided by a line "<FF>".
    QString texto() const
    {
        QStringList out;
        for (size_t p = 0; p < doc.textPages.size(); ++p) {
            // The divider goes between pages and not after the last: pages "A " and "B" give A,
            // <FF> and B on three lines. Blank lines within a page are kept.
            if (p > 0)
                out << QStringLiteral("<FF>");
            for (QString l : doc.textPages[p]) {
                while (l.endsWith(QLatin1Char(' ')))
                    l.chop(1);
                out << l;
            }
        }
        return out.join(QLatin1Char('\n'));
    }
    // The texts of page p (1-based) as "line:column text", by line and column, the blanks that end a
    // stub left out.
    QStringList pecas(int p) const
    {
        // A page that does not exist gives an empty list, the same as a page with nothing printed
        // on it.
        if (p < 1 || size_t(p) > doc.textRuns.size())
            return {};
        // A copy is sorted, so the document keeps its runs in the order they were printed.
        std::vector<report::TextRun> runs = doc.textRuns.at(size_t(p - 1));
        // The stable sort leaves runs at the same line and column in printing order, so
        // overprinted text compares the same on every run.
        std::stable_sort(runs.begin(), runs.end(), [](const report::TextRun& a, const report::TextRun& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        QStringList out;
        for (const report::TextRun& r : runs)
            if (!r.text.trimmed().isEmpty())
                out << QStringLiteral("%1:%2 %3").arg(r.line).arg(r.column).arg(r.text);
        return out;
    }
    // Line n (1-based) of page p (1-based), trailing blanks removed.
    QString linha(int p, int n) const
    {
        const QStringList& pg = doc.textPages.at(size_t(p - 1));
        // A line past the end of the page reads as empty, so an empty result does not tell a blank
        // line from a missing one. The page itself must exist and n must be at least 1.
        QString l = n - 1 < pg.size() ? pg.at(n - 1) : QString();
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);
        return l;
    }
};

class PapeisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Also clears tables that SetUp leaves empty, such as those of the layouts, because tests
        // add their own rows there and look for them by count or id.
        testkit::clearTables({"caixas", "contdocs", "filiais", "clientes", "ecf", "configfinanc", "vendedores",
                              "geradordetalhe", "geradormaster", "crmovclientes", "contasbanco"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral(
            "insert into filiais (codigofilial, fantasia, empresa, descricao, endereco, numero, bairro, cidade, estado, "
            "telefone1, cnpj, inscricao, conta) values ('00001', 'LOJA BOA', 'LOJA BOA COMERCIO LTDA', 'LOJA BOA "
            "COMERCIO', 'RUA DAS FLORES', '100', 'CENTRO', 'CAMPINAS', 'SP', '1932324455', '12.345.678/0001-90', "
            "'123456789', '')"));
        c.exec(QStringLiteral(
            "insert into clientes (codigo, nome, endereco, numero, bairro, cidade, estado, cep, cpf, cnpj, avalista, "
            "cpfavalista, endereco2, cidade2, inscricao) values (7, 'Maria da Silva', 'RUA B', '20', 'JARDIM', "
            "'CAMPINAS', 'SP', '13000-000', '123.456.789-09', '', 'JOSE AVAL', '987.654.321-00', 'RUA C', "
            "'SUMARE', '')"));
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) values ('00001', '001', 'ANA')"));
        c.exec(QStringLiteral("insert into contdocs (documento, ip, codigofilial, codigocliente, total, totalbruto, "
                              "NrParcelas, nrnotafiscal, data) values (55, '10.0.0.5', '00001', 7, 350.00, 350.00, "
                              "'3', 4321, '2026-12-10')"));
        // The four rows add up to the 350.00 of contdocs: 50.00 down and 3 x 100.00, the 300.00
        // that contexto gives as crediario.
        linha("DH", "", "50.00", "2026-12-10", "Entrada");
        linha("CR", "1/3", "100.00", "2027-01-10");
        linha("CR", "2/3", "100.00", "2027-02-10");
        // Due on the same day as 2/3, so sorting by due date alone does not settle which of the
        // two comes first.
        linha("RN", "3/3", "100.00", "2027-02-10");
        // These three rows share one due date and differ by nrparcela alone; the differing due
        // dates are in caixas.
        for (const char* np : {"1/3", "2/3", "3/3"})
            c.exec(QStringLiteral("insert into crmovclientes (codigofilial, documento, codigo, nrparcela, vencimento, "
                                  "valor) values ('00001', 55, 7, :p, '2027-01-10', 100.00)"),
                   {{QStringLiteral("p"), QString::fromLatin1(np)}});
        // Only the id is given, so the remaining columns hold the table's defaults until a test
        // sets them with ecf.
        c.exec(QStringLiteral("insert into ecf (id) values ('10.0.0.5')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, fatnrdias, fatjurdia, impentradacarne, "
                              "numerocarnegerador) values ('00001', 5, 0.330, 'S', '')"));
        printing::ImpressoraTexto::definirSaida(
            [this](const report::Document& d, const report::PrintOptions& o, bool preview) {
                impressos.push_back({d, o, preview});
            });
    }
    // The recorder holds a pointer to this fixture, which gtest destroys after each test, so it
    // must not stay in place for the next one.
    void TearDown() override { printing::ImpressoraTexto::definirSaida({}); }

    // Adds one caixas row to the sale. Workstation, document, customer and sale date are fixed to
    // match contexto; type, instalment, value, due date and history vary.
    void linha(const char* tipo, const char* parcela, const char* valor, const char* venc, const char* hist = "")
    {
        testkit::db().exec(
            QStringLiteral("insert into caixas (EnderecoIP, documento, tipopagamento, valor, data, vencimento, "
                           "Nrparcela, nome, codigocliente, historico, CodigoFilial) values ('10.0.0.5', 55, :t, :v, "
                           "'2026-12-10', :venc, :p, 'Maria da Silva', 7, :h, '00001')"),
            {{QStringLiteral("t"), QString::fromLatin1(tipo)},
             {QStringLiteral("v"), QVariant::fromValue(Currency::fromString(QString::fromLatin1(valor)))},
             {QStringLiteral("venc"), QString::fromLatin1(venc)},
             {QStringLiteral("p"), QString::fromLatin1(parcela)},
             {QStringLiteral("h"), QString::fromLatin1(hist)}});
    }

    // The workstation's and the branch's parameters after setting the given columns.
    void ecf(const QString& sets) { testkit::db().exec(QStringLiteral("update ecf set ") + sets); }
    // The text goes into the update as it is, and without a where clause, which is enough because
    // SetUp writes a single row to each of the two tables. Call it before contexto, or the change
    // is not seen.
    void cf(const QString& sets) { testkit::db().exec(QStringLiteral("update configfinanc set ") + sets); }

    // Both parameter rows are read here, so each call reflects the tables as they are at that
    // moment.
    printing::ContextoPapel contexto() const
    {
        Connection& c = testkit::db();
        printing::ContextoPapel x;
        x.documento = 55;
        x.crediario = Currency::fromString(u"300.00");
        x.vendedor = QStringLiteral("001");
        x.ip = QStringLiteral("10.0.0.5");
        x.filial = QStringLiteral("00001");
        x.operador = QStringLiteral("JOAO");
        x.dataTrabalho = QDate(2026, 12, 10);
        // One day later than the working date, so a paper that takes one for the other shows a
        // different date.
        x.hoje = QDate(2026, 12, 11);
        x.dataHora = QStringLiteral("10/12/2026 15:30:00");
        x.parametros.ecf = LinhaParametros(c.select(QStringLiteral("select * from ecf where id = '10.0.0.5'")));
        x.parametros.cf =
            LinhaParametros(c.select(QStringLiteral("select * from configfinanc where codigofilial = '00001'")));
        return x;
    }

    // Jobs in the order they were printed. gtest builds a new fixture for each test, so the list
    // starts empty.
    std::vector<Impresso> impressos;
};

} // namespace papeistest
