#pragma once
// Shared by the list and price-table tests: a small shop (branch data, operator with or without the
// cost right, products at the head office and at branches, grades, interest plans) and a readable dump
// of a report page: one line per placed text, "line col style |text|" (style: b bold, e expanded,
// c condensed 17 cpi, p12 12 cpi).

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/report/TextReport.h"
#include "platform/testkit/TestDatabase.h"
#include "products/screens/ListagensProdutos.h"
#include "products/tests/Fixture.h"

#include <QStringList>
#include <algorithm>
#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace listagens_teste {

inline QString estilo(unsigned s)
{
    QString t;
    if (s & report::Bold)
        t += u'b';
    if (s & report::Expanded)
        t += u'e';
    if (s & report::Condensed)
        t += u'c';
    if (s & report::Pitch12)
        t += QStringLiteral("p12");
    return t.isEmpty() ? QStringLiteral("-") : t;
}

// The texts of one page placed on the lines from `de` to `ate`, by line and column.
inline QStringList textos(const report::TextReport& r, int pagina, int de = 1, int ate = 999)
{
    std::vector<report::TextRun> runs = r.document().textRuns.at(size_t(pagina - 1));
    std::stable_sort(runs.begin(), runs.end(), [](const report::TextRun& a, const report::TextRun& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    QStringList out;
    for (const report::TextRun& t : runs)
        if (t.line >= de && t.line <= ate)
            out << QStringLiteral("%1 %2 %3 |%4|")
                       .arg(t.line)
                       .arg(QString::number(t.column, 'f', 2))
                       .arg(estilo(t.style), t.text);
    return out;
}

inline listagens::Moldura moldura(bool filtro)
{
    listagens::Moldura m;
    m.fantasia = QStringLiteral("LOJA EXEMPLO");
    m.operador = QStringLiteral("ANA");
    m.rodapeTitulo = QStringLiteral("TOLV.net");
    m.rodapeVersao = QStringLiteral("1.0");
    m.agora = QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7));
    m.filtro = filtro;
    m.situacao = QStringLiteral("Todos");
    m.fabricante = QStringLiteral("Todos");
    m.fornecedor = QStringLiteral("Todos");
    m.grupo = QStringLiteral("Todos");
    m.subgrupo = QStringLiteral("Todos");
    return m;
}

class ListagensTeste : public produtos_teste::ProdutosTeste {
protected:
    void SetUp() override
    {
        ProdutosTeste::SetUp();
        testkit::clearTables({"juros", "filiais"});
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia, descricao) values "
                              "('00001', 'LOJA EXEMPLO', 'MATRIZ')"));
        relogio::fixarAgora(QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7)));
        relogio::setEsperaInstantanea(true);
    }
    void TearDown() override
    {
        relogio::fixarAgora(QDateTime());
        relogio::setEsperaInstantanea(false);
    }

    // A head-office product; `extra` overrides or adds columns.
    void produto(const QString& codigo, const QString& descricao, const Params& extra = {},
                 const QString& tabela = QStringLiteral("produtos"), const QString& filial = QStringLiteral("00001"))
    {
        Params p = {{QStringLiteral("codigo"), codigo},
                    {QStringLiteral("codigofilial"), filial},
                    {QStringLiteral("descricao"), descricao},
                    {QStringLiteral("situacao"), QStringLiteral("Normal")},
                    {QStringLiteral("unidade"), QStringLiteral("UN")}};
        for (const auto& [n, v] : extra) {
            auto it = std::find_if(p.begin(), p.end(), [&](const auto& x) { return x.first == n; });
            if (it != p.end())
                it->second = v;
            else
                p.push_back({n, v});
        }
        produtos_teste::inserirProduto(tabela, p);
    }

    Connection& c = testkit::db();
};

} // namespace listagens_teste
