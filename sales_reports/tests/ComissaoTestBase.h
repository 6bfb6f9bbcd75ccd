/*
 * Prepares the database for commission tests and writes their rows straight into the tables. SetUp
 * empties the tables, then the static writers insert through the shared testkit connection, and
 * the code under test reads the rows back from there. Item and Pagamento carry defaults for the
 * columns a test does not care about, so a call names just what matters. Nothing is cross-checked
 * between the tables: a document, its items and its payments agree only if the test writes them
 * so.
 */
#pragma once
// The fixture of the commission tests: the seller-register fixture with the commission tables emptied,
// the operator ANA holding relcomissao, and writers of sale items, payment lines, documents, collectors,
// expense sub-accounts and postings.

#include "sales_reports/tests/VendasTestBase.h"

#include <QDate>

namespace comissaotest {

// One sale item of a closed day.
struct Item {
    const char* vendedor;
    const char* classe;
    // Quantities and amounts are passed as text and converted by the database, so no binary
    // rounding gets into the expected figures.
    const char* quantidade;
    const char* total;
    // ComissaoValoresTest counts a returned item as total - ratdesc + encargos; with both left at
    // 0 the total counts as it stands.
    const char* encargos = "0";
    const char* ratdesc = "0";
    // Lies inside the period of 1 to 31 December 2026 that ComissaoValoresTest asks for, so a row
    // falls outside it only when its test gives another date.
    QDate data = QDate(2026, 12, 10);
    const char* cancelado = "N";
    const char* filial = "00001";
    int documento = 0;
    const char* embalagem = "1";
};

// One payment line of a closed day.
struct Pagamento {
    const char* vendedor;
    const char* tipo;
    const char* departamento;
    // Stored with the sign given; a "DV" line may be negative.
    const char* valor;
    QDate data = QDate(2026, 12, 10);
    const char* filial = "00001";
    // Empty means that no collector took the payment, and the collectors' commission then leaves
    // the line out.
    const char* cobrador = "";
    const char* juros = "0";
    // Taken off the interest, which may push it below zero and the capital above the amount
    // received.
    const char* desconto = "0";
    const char* encargos = "0";
    int cliente = 0;
    const char* nome = "";
    int documento = 0;
};

// Derived fixtures call this SetUp before they write, since it empties the tables the writers
// fill.
class ComissaoTest : public vendastest::VendasTest {
public:
    void SetUp() override
    {
        // The base set-up goes first: the update below needs ANA's row to be there, and an update
        // that matches no row changes nothing and raises no error.
        VendasTest::SetUp();
        testkit::clearTables({"comissao", "vendaarquivo", "caixaarquivo", "contdocs", "movdespesas", "despesas",
                              "despesasub", "cobradores", "crmovclientespagas"});
        testkit::db().exec(QStringLiteral("update senhas set relcomissao = 'S' where operador = 'ANA'"));
    }

    static void item(const Item& i)
    {
        // The values are bound by name, so accents and quotes in them need no escaping.
        testkit::db().exec(
            QStringLiteral("insert into vendaarquivo (codigofilial, vendedor, comissao, quantidade, total,"
                           " rateioencargos, ratdesc, data, cancelado, documento, embalagem, id) values"
                           " (:f, :v, :c, :q, :t, :e, :r, :d, :x, :doc, :emb, '192.168.0.10')"),
            {{QStringLiteral("f"), QString::fromUtf8(i.filial)},
             {QStringLiteral("v"), QString::fromUtf8(i.vendedor)},
             {QStringLiteral("c"), QString::fromUtf8(i.classe)},
             {QStringLiteral("q"), QString::fromUtf8(i.quantidade)},
             {QStringLiteral("t"), QString::fromUtf8(i.total)},
             {QStringLiteral("e"), QString::fromUtf8(i.encargos)},
             {QStringLiteral("r"), QString::fromUtf8(i.ratdesc)},
             {QStringLiteral("d"), i.data},
             {QStringLiteral("x"), QString::fromUtf8(i.cancelado)},
             {QStringLiteral("doc"), i.documento},
             {QStringLiteral("emb"), QString::fromUtf8(i.embalagem)}});
    }

    static void pagamento(const Pagamento& p)
    {
        // Seller and collector are plain codes here; a line for a seller unknown to the tables is
        // written just the same.
        testkit::db().exec(
            QStringLiteral("insert into caixaarquivo (CodigoFilial, vendedor, tipopagamento, dpfinanceiro, valor, data,"
                           " cobrador, VrJuros, vrdesconto, encargos, codigocliente, nome, documento) values"
                           " (:f, :v, :t, :dp, :val, :d, :cob, :j, :des, :e, :cli, :n, :doc)"),
            {{QStringLiteral("f"), QString::fromUtf8(p.filial)},
             {QStringLiteral("v"), QString::fromUtf8(p.vendedor)},
             {QStringLiteral("t"), QString::fromUtf8(p.tipo)},
             {QStringLiteral("dp"), QString::fromUtf8(p.departamento)},
             {QStringLiteral("val"), QString::fromUtf8(p.valor)},
             {QStringLiteral("d"), p.data},
             {QStringLiteral("cob"), QString::fromUtf8(p.cobrador)},
             {QStringLiteral("j"), QString::fromUtf8(p.juros)},
             {QStringLiteral("des"), QString::fromUtf8(p.desconto)},
             {QStringLiteral("e"), QString::fromUtf8(p.encargos)},
             {QStringLiteral("cli"), p.cliente},
             {QStringLiteral("n"), QString::fromUtf8(p.nome)},
             {QStringLiteral("doc"), p.documento}});
    }

    // A seller of branch 00001 with rates (SQL assignments such as "a = 2, b = 3").
    static void vendedorComTaxas(const char* codigo, const char* nome, const char* taxas, const char* filial = "00001")
    {
        // The seller must exist before the rates are set, because they are written by an update of
        // that row.
        vendedor(filial, codigo, nome);
        // The assignments are spliced into the statement, since column names cannot be bound; code
        // and branch stay bound. The same code in another branch keeps its own rates.
        testkit::db().exec(
            QStringLiteral("update vendedores set %1 where codigo = :c and codigofilial = :f")
                .arg(QString::fromUtf8(taxas)),
            {{QStringLiteral("c"), QString::fromUtf8(codigo)}, {QStringLiteral("f"), QString::fromUtf8(filial)}});
    }

    // The total is stored as given and not worked out from gross, charges and discount, so the
    // caller must pass figures that agree.
    static void documento(int numero, const char* vendedor, const char* totalbruto, const char* encargos,
                          const char* desconto, const char* total, QDate data = QDate(2026, 12, 10),
                          const char* estornado = "N")
    {
        testkit::db().exec(
            QStringLiteral("insert into contdocs (documento, vendedor, codigofilial, data, totalbruto, encargos,"
                           " desconto, total, estornado, classe, operador) values (:n, :v, '00001', :d, :b, :e, :de,"
                           " :t, :x, '0001', 'ANA')"),
            {{QStringLiteral("n"), numero},
             {QStringLiteral("v"), QString::fromUtf8(vendedor)},
             {QStringLiteral("d"), data},
             {QStringLiteral("b"), QString::fromUtf8(totalbruto)},
             {QStringLiteral("e"), QString::fromUtf8(encargos)},
             {QStringLiteral("de"), QString::fromUtf8(desconto)},
             {QStringLiteral("t"), QString::fromUtf8(total)},
             {QStringLiteral("x"), QString::fromUtf8(estornado)}});
    }

    // The commission account 00009 "COMISSOES" with a sub-account for a seller or a collector.
    static void subconta(const char* idsubconta, const char* descricao, const char* vendedor, const char* cobrador,
                         const char* filial = "00001")
    {
        Connection& c = testkit::db();
        // Several sub-accounts share one account row: "insert ignore" lets a second call for the
        // same branch pass where the key already exists.
        c.exec(QStringLiteral("insert ignore into despesas (conta, codigofilial, descricao) values ('00009', :f,"
                              " 'COMISSOES')"),
               {{QStringLiteral("f"), QString::fromUtf8(filial)}});
        // A sub-account belongs to a seller or to a collector; the tests leave the other code
        // empty, and the lookup must not take that empty code for a match.
        c.exec(QStringLiteral("insert into despesasub (idconta, idsubconta, codigofilial, descricao, despesa,"
                              " vendedorcomissao, cobradorcomissao) values ('00009', :s, :f, :d, 'S', :v, :c)"),
               {{QStringLiteral("s"), QString::fromUtf8(idsubconta)},
                {QStringLiteral("f"), QString::fromUtf8(filial)},
                {QStringLiteral("d"), QString::fromUtf8(descricao)},
                {QStringLiteral("v"), QString::fromUtf8(vendedor)},
                {QStringLiteral("c"), QString::fromUtf8(cobrador)}});
    }

    // Names its beneficiary by the seller's or the collector's code, with the other one empty. No
    // account is written, so the sums can rely just on beneficiary, date and amount.
    static void adiantamento(const char* valor, QDate data, const char* vendedor, const char* cobrador = "",
                             const char* filial = "00001")
    {
        testkit::db().exec(QStringLiteral("insert into movdespesas (codigofilial, data, valor, vendedorcomissao,"
                                          " cobradorcomissao) values (:f, :d, :v, :vc, :cc)"),
                           {{QStringLiteral("f"), QString::fromUtf8(filial)},
                            {QStringLiteral("d"), data},
                            {QStringLiteral("v"), QString::fromUtf8(valor)},
                            {QStringLiteral("vc"), QString::fromUtf8(vendedor)},
                            {QStringLiteral("cc"), QString::fromUtf8(cobrador)}});
    }
};

} // namespace comissaotest
