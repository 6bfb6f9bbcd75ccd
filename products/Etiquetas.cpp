/*
 * Turns the rows of a product list into the flat run of labels a layout draws, and formats the
 * prices and dates printed on them. A run first passes the printer check, then the list is copied
 * into plain products, and one of three expanders repeats each product by stock, by volumes or by
 * grade rows. The expanders share the same quantity rule and refer to products by index, so the
 * product vector must keep its order while its labels are in use. Nothing is kept between calls
 * except the fixed model table; the database is only read, for grades, the branch name and the
 * designer layout.
 */
#include "products/Etiquetas.h"

#include "platform/db/Connection.h"

namespace etiquetas {

namespace {

// The captions hold accented letters, so they are decoded as UTF-8 and this source has to stay
// saved in that encoding. A model given without a check runs on any workstation setting.
Modelo m(const char* legenda, Familia f, Checagem c = Checagem::Nenhuma)
{
    return Modelo{QString::fromUtf8(legenda), f, c};
}

} // namespace

const std::vector<Modelo>& modelos()
{
    using F = Familia;
    using C = Checagem;
    // The position in this list is the model number that other code tests, such as 3 in
    // etiquetasDaLista or ModeloGerador (23) for "Etiqueta personalizada". Inserting or reordering
    // entries shifts those numbers, and a new entry also needs TotalModelos raised, since
    // recusaImpressora takes its bound from there.
    static const std::vector<Modelo> lista = {
        m("1 Col. Cont. 1 col", F::Texto),
        m("1 Col. Cont. (8x3.5 cm)", F::Texto),
        m("5 Col. pequena", F::Texto),
        m("2 Col. gondola", F::Folha),
        m("2 Col. contínua", F::Texto),
        m("5 Col. barras", F::Folha),
        m("2 Col. gondola s/cod bar", F::Folha),
        m("Térmica Argox 3 col", F::Termica, C::Argox),
        m("Térmica Argox 1 col 10x7", F::Termica, C::Argox),
        m("Térmica Argox 1 col 8x3 ", F::Termica, C::Argox),
        m("Térmica Argox 1 col 10x7 Depósito", F::Deposito, C::Argox),
        m("2 Col. contínua  8.9 x 2.04", F::Texto),
        m("Térmica Argox 3 col (3.5 x 5.9) logomarca pré-impressa", F::Termica, C::Argox),
        m("Matricial 2 col. (7 x 2.4) Contínua", F::Texto),
        m("Térmica Argox 1 col. (10x10) Depósito", F::Deposito, C::Argox),
        m("Térmica Argox 2 col. (6x4)", F::Termica, C::Argox),
        m("Térmica Argox 1 col.(7x3) Depósito", F::Deposito, C::Argox),
        m("Matricial 5 col. (2.6x1.5) Contínua", F::Texto),
        m("Térmica Argox/Zebra 2 col. (4x2.5) cod barras", F::Termica, C::Qualquer),
        m("Térmica Argox 1 col. (10x7) Depósito 2", F::Deposito, C::Argox),
        m("Térmica Argox 2 col. (8x8) Com grade", F::Deposito, C::Argox),
        m("Térmica Zebra 1 col. (6x3) ", F::Termica, C::Zebra),
        m("Térmica Argox 1 col. (8.8x1.3)", F::Termica, C::Argox),
        m("Etiqueta personalizada ", F::Gerador, C::Gerador),
        m("3 Col. Laser (6,6x2,5cm) A4", F::Folha),
        m("Térmica Argox 2 col. (5x3) ", F::Termica),
        m("Térmica Argox 1 col (10x3)", F::Termica),
    };
    return lista;
}

// Keeps the order of modelos(), so an index chosen in a list filled from here can be used directly
// as the model number.
QStringList legendas()
{
    QStringList l;
    for (const Modelo& x : modelos())
        l << x.legenda;
    return l;
}

QString recusaImpressora(int modelo, const QString& modeloetiquetadora, const QString& numeroetiquetagerador)
{
    // This has to come before the table is indexed below: a list with nothing selected may give
    // -1, and operator[] does not check its range.
    if (modelo < 0 || modelo >= TotalModelos)
        return QStringLiteral("Escolha um modelo de etiqueta.");
    // Only the first character after trimming decides, so " 1 - x" counts as "1". An empty setting
    // stays empty and is refused by the Argox, Zebra and Qualquer checks alike.
    const QString impressora = modeloetiquetadora.trimmed().left(1);
    switch (modelos()[modelo].checagem) {
    case Checagem::Nenhuma:
        return {};
    case Checagem::Argox:
        return impressora == QLatin1String("1") ? QString()
                                                : QStringLiteral("Impressora argox não foi configurada no sistema");
    case Checagem::Qualquer:
        return impressora.isEmpty() || impressora == QLatin1String("0")
                   ? QStringLiteral("Impressora não foi configurada no sistema")
                   : QString();
    case Checagem::Zebra:
        return impressora == QLatin1String("2") ? QString()
                                                : QStringLiteral("Impressora Zebra não foi configurada no sistema");
    case Checagem::Gerador:
        return impressora != QLatin1String("1") && numeroetiquetagerador.trimmed() != QLatin1String("0")
                   ? QStringLiteral("Impressora argox/zebra não foi configurada no sistema")
                   : QString();
    }
    return {};
}

// Works on the raw integer, so no floating point can disturb the exact halves. The whole part is
// cut towards zero, and the remainder then decides whether to move one step away from zero. For
// 2.5 the whole part is 2 and the remainder exactly half; 2 is even, so it stays 2. For 3.5 the
// whole part 3 is odd and becomes 4.
int arredondarEstoque(Currency quantidade)
{
    const std::int64_t raw = quantidade.raw();
    const std::int64_t inteiro = raw / Currency::Scale; // towards zero
    const std::int64_t resto = raw % Currency::Scale;
    std::int64_t r = inteiro;
    const std::int64_t meio = Currency::Scale / 2;
    const std::int64_t absResto = resto < 0 ? -resto : resto;
    // The sign comes from the full amount and not from the whole part, which is 0 for -0.75 and
    // would lose it; that amount must give -1.
    const int sinal = raw < 0 ? -1 : 1;
    if (absResto > meio || (absResto == meio && (inteiro % 2 != 0)))
        r += sinal;
    return int(r);
}

// The result may be zero or negative, from negative stock or a custom count below 1. Callers
// depend on their loops producing no label in that case, so nothing is clamped here.
int etiquetasDoProduto(TipoQtd tipo, Currency estoque, int personalizada)
{
    switch (tipo) {
    case TipoQtd::EmEstoque:
        return arredondarEstoque(estoque);
    case TipoQtd::Personalizada:
        return personalizada;
    case TipoQtd::UmPorProduto:
        return 1;
    }
    return 1;
}

// Reads by row number, which is why a const list is enough and its current row does not move.
// Lists with fewer columns are accepted: a missing text column gives an empty string and a missing
// amount gives zero.
std::vector<Produto> produtosDaLista(const DataSet& lista)
{
    std::vector<Produto> out;
    out.reserve(size_t(lista.recordCount()));
    auto texto = [&](int r, const char* c) {
        const QString n = QString::fromLatin1(c);
        return lista.hasField(n) ? lista.field(r, n).asString() : QString();
    };
    auto valor = [&](int r, const char* c) {
        const QString n = QString::fromLatin1(c);
        return lista.hasField(n) ? lista.field(r, n).asCurrency() : Currency();
    };
    for (int r = 0; r < lista.recordCount(); ++r) {
        Produto p;
        p.codigo = texto(r, "codigo");
        p.codigobarras = texto(r, "codigobarras").trimmed();
        p.descricao = texto(r, "descricao");
        p.unidade = texto(r, "unidade");
        p.lote = texto(r, "lote");
        p.quantidade = valor(r, "quantidade");
        p.precovenda = valor(r, "precovenda");
        p.precosemfinanciamento = valor(r, "precosemfinanciamento");
        p.precoatacado = valor(r, "precoatacado");
        p.descontomaximo = valor(r, "descontomaximo");
        // Zero stands for a list without this column; etiquetasPorVolume treats anything below 2
        // as a single volume.
        p.volumes =
            lista.hasField(QStringLiteral("volumes")) ? int(lista.field(r, QStringLiteral("volumes")).asInteger()) : 0;
        out.push_back(std::move(p));
    }
    return out;
}

QString valor(Currency v, const QString& mascara, const Opcoes& o)
{
    // The thousands mark is chosen as the opposite of the decimal one, so the two can never be the
    // same character.
    const QChar milhar = o.separadorDecimal == u'.' ? u',' : u'.';
    return v.format(mascara, o.separadorDecimal, milhar);
}

QString valorNoCampo(Currency v, const QString& mascara, const Opcoes& o)
{
    const QString texto = o.moeda + valor(v, mascara, o);
    // With "R$" and the mask "#,##0.00" the width is 2 + 8 = 10, so "R$12.50" gets three blanks in
    // front. A longer text is not cut and pushes the rest of its line to the right.
    return texto.rightJustified(int(o.moeda.size() + mascara.size()), u' ');
}

QString dataHora(const Opcoes& o)
{
    return o.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

Currency precoAVista(const Produto& p)
{
    return p.precovenda - p.precovenda.percent(p.descontomaximo);
}

// Raw amounts count Scale units, so dividing once by n times the units of a cent gives whole
// cents. With a Scale of 10000, 0.05 in 2 parts is raw 500 over 200; adding half the divisor gives
// 600 / 200 = 3 cents. The parts need not add up to the price: 100.00 in 3 gives 33.33 each.
Currency parcela(Currency preco, int n)
{
    // Zero or fewer instalments returns the price unrounded and keeps the division below from
    // dividing by zero.
    if (n <= 0)
        return preco;
    // Straight to the cent (one rounding), halves away from zero.
    const std::int64_t divisor = std::int64_t(n) * (Currency::Scale / 100);
    // The rounding is done on the magnitude and the sign put back afterwards, because adding half
    // the divisor to a negative amount would round it the wrong way.
    const std::int64_t a = preco.raw() < 0 ? -preco.raw() : preco.raw();
    const std::int64_t centavos = (a + divisor / 2) / divisor;
    return Currency::fromRaw((preco.raw() < 0 ? -centavos : centavos) * (Currency::Scale / 100));
}

bool usaPrecoSemFinanciamento(const Opcoes& o)
{
    return o.financiamento && o.aVista;
}

Currency precoTexto(const Produto& p, const Opcoes& o)
{
    return usaPrecoSemFinanciamento(o) ? p.precosemfinanciamento : p.precovenda;
}

std::vector<Etiqueta> etiquetasDaLista(const std::vector<Produto>& produtos, const Opcoes& o)
{
    std::vector<Etiqueta> out;
    for (int i = 0; i < int(produtos.size()); ++i) {
        // Model 3 ignores the quantity choice altogether, so even a product with no stock gets its
        // one label.
        const int n =
            o.modelo == 3 ? 1 : etiquetasDoProduto(o.tipoQtd, produtos[size_t(i)].quantidade, o.qtdPersonalizada);
        for (int k = 0; k < n; ++k) {
            Etiqueta e;
            e.produto = i;
            e.numero = k + 1;
            e.total = n;
            out.push_back(e);
        }
    }
    return out;
}

// Each requested label stands for a full set of volumes. With 2 labels and 3 volumes the run has 6
// entries: numero goes 1 to 6 while volume goes 3, 2, 1, 3, 2, 1. The volume counts down and
// starts again at the top after 1, so every set is complete.
std::vector<Etiqueta> etiquetasPorVolume(const std::vector<Produto>& produtos, const Opcoes& o)
{
    std::vector<Etiqueta> out;
    for (int i = 0; i < int(produtos.size()); ++i) {
        const Produto& p = produtos[size_t(i)];
        const int v = p.volumes >= 2 ? p.volumes : 1;
        const int q = etiquetasDoProduto(o.tipoQtd, p.quantidade, o.qtdPersonalizada);
        if (q < 1)
            continue;
        const int n = q * v;
        int k = v;
        for (int j = 1; j <= n; ++j) {
            Etiqueta e;
            e.produto = i;
            e.volume = k;
            e.volumes = v;
            e.numero = j;
            e.total = n;
            out.push_back(e);
            k = k == 1 ? v : k - 1;
        }
    }
    return out;
}

GradesPorProduto lerGrades(Connection& c, const std::vector<Produto>& produtos, const QString& filial)
{
    GradesPorProduto out;
    for (const Produto& p : produtos) {
        // A product listed twice is queried once. The lookup below creates the map entry even when
        // no rows come back, so products without grades are not asked for again either.
        if (out.count(p.codigo))
            continue;
        std::vector<Grade>& g = out[p.codigo];
        const DataSet rows =
            c.select(QStringLiteral("SELECT grade, quantidade FROM produtosgrade WHERE codigo = :c AND "
                                    "codigofilial = :f ORDER BY grade"),
                     {{QStringLiteral("c"), p.codigo}, {QStringLiteral("f"), filial}});
        for (int r = 0; r < rows.recordCount(); ++r)
            g.push_back(Grade{rows.field(r, QStringLiteral("grade")).asString(),
                              rows.field(r, QStringLiteral("quantidade")).asCurrency()});
    }
    return out;
}

// Counters restart for each grade row, and a custom quantity applies to each: 2 labels for a
// product with 3 grades gives 6, numbered 1 and 2 three times.
std::vector<Etiqueta> etiquetasPorGrade(const std::vector<Produto>& produtos, const Opcoes& o,
                                        const GradesPorProduto& grades)
{
    std::vector<Etiqueta> out;
    for (int i = 0; i < int(produtos.size()); ++i) {
        const Produto& p = produtos[size_t(i)];
        auto add = [&](int n, const QString& grade) {
            for (int k = 0; k < n; ++k) {
                Etiqueta e;
                e.produto = i;
                e.grade = grade;
                e.numero = k + 1;
                e.total = n;
                out.push_back(e);
            }
        };
        auto it = grades.find(p.codigo);
        // The fallback is for products without grade rows only. When rows exist but their stock
        // gives no labels, the product prints nothing rather than using its own quantity.
        if (it == grades.end() || it->second.empty()) {
            add(etiquetasDoProduto(o.tipoQtd, p.quantidade, o.qtdPersonalizada), QString());
            continue;
        }
        for (const Grade& g : it->second)
            add(etiquetasDoProduto(o.tipoQtd, g.quantidade, o.qtdPersonalizada), g.grade);
    }
    return out;
}

QString fantasiaDaFilial(Connection& c, const QString& filial)
{
    return c
        .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"), {{QStringLiteral("f"), filial}})
        .toString();
}

bool existeLayoutGerador(Connection& c, const QString& id)
{
    bool ok = false;
    const int n = id.trimmed().toInt(&ok);
    // Text that is not a positive whole number answers no without a query, so an empty id or "0"
    // never reaches the database.
    if (!ok || n <= 0)
        return false;
    return c.scalar(QStringLiteral("select count(*) from geradormaster where id = :i"), {{QStringLiteral("i"), n}})
               .toLongLong() > 0;
}

} // namespace etiquetas
