/*
 * Counts customers for one of seven charts and returns the points, the title and a footer with the
 * total. The database groups and counts first; the rows are then either added up into fixed ranges
 * or categories, or passed on as one point per distinct value. The branch filter has to be decided
 * the same way for the SQL, its parameter and the title, so it is worked out once at the start.
 */
#include "customers/AnaliseClientes.h"

#include "platform/db/Currency.h"

namespace clientes {

namespace {

// A blank branch, or the word Todas, means no branch filter.
bool todas(const QString& filial)
{
    const QString f = filial.trimmed();
    return f.isEmpty() || f == QLatin1String("Todas");
}

// Gives the column to group by. The name is put into the SQL text, since a column cannot be a
// bound parameter, so it must come from this fixed list. The age chart has no column of its own
// and gets an empty string, because its age is calculated in the query.
QString colunaDoGrafico(GraficoClientes g)
{
    switch (g) {
    case GraficoClientes::Renda:
        return QStringLiteral("salario");
    case GraficoClientes::Sexo:
        return QStringLiteral("sexo");
    case GraficoClientes::EstadoCivil:
        return QStringLiteral("estadocivil");
    case GraficoClientes::Cidade:
        return QStringLiteral("cidade");
    case GraficoClientes::Tipo:
        return QStringLiteral("tipo");
    case GraficoClientes::Situacao:
        return QStringLiteral("situacao");
    case GraficoClientes::FaixaEtaria:
        break;
    }
    return {};
}

// The title shows escolha, the caller's text for the branch, and not the filter value itself.
QString tituloDoGrafico(GraficoClientes g, bool todasFiliais, const QString& escolha)
{
    switch (g) {
    case GraficoClientes::FaixaEtaria:
        return QStringLiteral("Faixa etária de Clientes da filial ") + escolha;
    case GraficoClientes::Renda:
        return QStringLiteral("Faixa salarial de Clientes da filial ") + escolha;
    case GraficoClientes::Sexo:
        return QStringLiteral("divisão de clientes por sexo da filial ") + escolha;
    case GraficoClientes::EstadoCivil:
        return QStringLiteral("Estado Civíl dos Clientes da filial ") + escolha;
    case GraficoClientes::Cidade:
        // The + binds tighter than the ?:, so the branch is added to the second text and not to
        // the first.
        return todasFiliais ? QStringLiteral("Gráfico de clientes por cidade ")
                            : QStringLiteral("Gráfico de clientes por cidade da filial ") + escolha;
    case GraficoClientes::Tipo:
        return todasFiliais ? QStringLiteral("Gráfico de clientes por tipo")
                            : QStringLiteral("Gráfico de clientes por tipo da filial ") + escolha;
    case GraficoClientes::Situacao:
        return todasFiliais ? QStringLiteral("Gráfico de clientes por situacao")
                            : QStringLiteral("Gráfico de clientes por situacao da filial ") + escolha;
    }
    return {};
}

} // namespace

// An empty result returns early, before vazio is cleared, so the caller gets no title, points or
// footer.
AnaliseClientes analisarClientes(Connection& c, GraficoClientes g, const QString& filial, const QString& escolha)
{
    const bool todasFiliais = todas(filial);
    Params params;
    QString sql;
    if (g == GraficoClientes::FaixaEtaria) {
        // The age is the difference in years, less one while this year's birthday is still ahead;
        // the last five characters of a date are month and day. Born 1990-08-20 and seen on
        // 2024-03-10: 34 - 1 = 33. A customer without a birth date fails the condition and is not
        // counted at all.
        sql = QStringLiteral("select cast((year(current_date()) - year(nascimento)) - "
                             "(right(current_date(), 5) < right(nascimento, 5)) as signed) as idade, count(1) as n "
                             "from clientes where nascimento > '1900-01-01'");
        // Joined with "and" because this query already has a where clause; the other one starts
        // its own.
        if (!todasFiliais)
            sql += QStringLiteral(" and codigofilial = :filial");
        sql += QStringLiteral(" group by idade");
    } else {
        const QString coluna = colunaDoGrafico(g);
        sql = QStringLiteral("select %1 as grupo, count(1) as n from clientes").arg(coluna);
        if (!todasFiliais)
            sql += QStringLiteral(" where codigofilial = :filial");
        sql += QStringLiteral(" group by %1").arg(coluna);
    }
    // Bound just when the SQL has the :filial placeholder. The first five characters of the branch
    // are what is compared with codigofilial.
    if (!todasFiliais)
        params.push_back({QStringLiteral("filial"), filial.left(5)});
    const DataSet d = c.select(sql, params);
    AnaliseClientes r;
    if (d.isEmpty())
        return r;
    r.vazio = false;
    r.titulo = tituloDoGrafico(g, todasFiliais, escolha);
    qint64 total = 0;
    // Adds each row's count to the point chosen by faixaDe. An index of -1 means no point, yet the
    // row still counts in the total: 3 M, 2 F and 1 blank give bars of 3 and 2 and a footer of 6.
    // The indexes returned must match the order of the labels passed in.
    const auto faixas = [&](std::vector<PontoAnalise> pontos, auto faixaDe) {
        for (int i = 0; i < d.recordCount(); ++i) {
            const qint64 n = d.field(i, QStringLiteral("n")).asInteger();
            total += n;
            const int k = faixaDe(i);
            if (k >= 0)
                pontos[size_t(k)].valor += n;
        }
        r.pontos = std::move(pontos);
    };
    switch (g) {
    case GraficoClientes::FaixaEtaria:
        faixas({{QStringLiteral("Menos que 18 anos  ->")},
                {QStringLiteral("Entre 18 e 25 anos ->")},
                {QStringLiteral("Entre 26 e 35 anos ->")},
                {QStringLiteral("Entre 36 e 50 anos ->")},
                {QStringLiteral("Mais de 50 anos    ->")}},
               [&](int i) {
                   const qint64 idade = d.field(i, QStringLiteral("idade")).asInteger();
                   // Upper limits belong to their range: 25 falls in the second, 26 in the third,
                   // 50 in the fourth and 51 in the last.
                   return idade < 18 ? 0 : idade <= 25 ? 1 : idade <= 35 ? 2 : idade <= 50 ? 3 : 4;
               });
        break;
    case GraficoClientes::Renda:
        faixas({{QStringLiteral("Até R$400,00                  ->")},
                {QStringLiteral("Entre R$400,00 e R$700,00     ->")},
                {QStringLiteral("entre R$700,00 e R$1.000,00   ->")},
                {QStringLiteral("entre R$1.000,00 e R$1.500,00 ->")},
                {QStringLiteral("Acima de R$3.000,00           ->")}},
               [&](int i) {
                   const Currency s = d.field(i, QStringLiteral("grupo")).asCurrency();
                   // Currency keeps four decimal places in its raw value, so 400 becomes 4000000.
                   const auto reais = [](int v) { return Currency::fromRaw(qint64(v) * 10000); };
                   // Tested from the lowest limit up, so each test needs just its upper bound,
                   // which is included: exactly 700 is in the second range.
                   if (s <= reais(400))
                       return 0;
                   if (s <= reais(700))
                       return 1;
                   if (s <= reais(1000))
                       return 2;
                   if (s <= reais(1500))
                       return 3;
                   // A salary above 1500 and up to 3000, such as 2000, has no bar and shows up in
                   // the footer's total alone.
                   return s > reais(3000) ? 4 : -1;
               });
        break;
    case GraficoClientes::Sexo:
        faixas({{QStringLiteral("Homens")}, {QStringLiteral("Mulheres")}}, [&](int i) {
            const QString s = d.field(i, QStringLiteral("grupo")).asString();
            return s == QLatin1String("M") ? 0 : s == QLatin1String("F") ? 1 : -1;
        });
        break;
    case GraficoClientes::EstadoCivil:
        faixas({{QStringLiteral("Casados")},
                {QStringLiteral("Solteiros")},
                {QStringLiteral("Viúvos")},
                {QStringLiteral("Separados")},
                {QStringLiteral("Outros")}},
               [&](int i) {
                   // Must stay in the same order as the labels above, since the position found
                   // here is the index of the point. The entries are in small letters because the
                   // stored value is lowered before the search.
                   static const QStringList nomes = {QStringLiteral("casado(a)"), QStringLiteral("solteiro(a)"),
                                                     QStringLiteral("viúvo(a)"), QStringLiteral("separado(a)"),
                                                     QStringLiteral("outros...")};
                   // indexOf gives -1 for an unknown value, which faixas already takes as no
                   // point.
                   return int(nomes.indexOf(d.field(i, QStringLiteral("grupo")).asString().toLower()));
               });
        break;
    case GraficoClientes::Cidade:
    case GraficoClientes::Tipo:
    case GraficoClientes::Situacao:
        // These columns have no fixed categories, so each distinct value becomes its own point, in
        // the order the database returns them.
        for (int i = 0; i < d.recordCount(); ++i) {
            const qint64 n = d.field(i, QStringLiteral("n")).asInteger();
            total += n;
            r.pontos.push_back({d.field(i, QStringLiteral("grupo")).asString(), n});
        }
        break;
    }
    // The total covers every row read, including those that fell into no point.
    r.rodape = QString::number(total) + QStringLiteral(" clientes pesquisados");
    return r;
}

} // namespace clientes
