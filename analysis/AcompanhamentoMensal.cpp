/*
 * Computes the open receivables of a year by due month, stores such a result as a row of
 * marcadorcrmensal, and measures a later result against a stored one. calcularAcompanhamento first
 * updates the derived columns of crmovclientes and then sums them; its result goes to
 * gravarMarcador or comparar. A stored row comes back through lerMarcador with the filters it was
 * made under, but its last document sits apart in ultimodocumento: the caller must copy that into
 * filtros.ultimoDocumento before recomputing, or newer documents enter the comparison. In the
 * month arrays, index 0 is January.
 */
#include "analysis/AcompanhamentoMensal.h"

#include "analysis/AtualizacaoReceber.h"
#include "analysis/FiltrosReceber.h"
#include "platform/db/Connection.h"

namespace gerencial {

namespace {

// Column names of marcadorcrmensal, January first, used both to build the insert and to read a row
// back. They go into the SQL text unquoted and double as parameter names, so they must stay plain
// identifiers that match the table, hence "marco" without its cedilla.
const std::array<const char*, 12> colunasMeses = {"janeiro", "fevereiro", "marco",    "abril",   "maio",     "junho",
                                                  "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

} // namespace

Acompanhamento calcularAcompanhamento(Connection& c, const FiltrosAcompanhamento& f, Currency fatjurdia)
{
    // Must come before the select, since juros and total are summed from vrjuros, which this
    // rewrites for open rows due by today. It narrows by branch alone; the other filters affect
    // the sums, not the rows updated.
    AtualizarMesEJurosVencidas(c, f.filial, fatjurdia);
    Condicoes w;
    if (f.classe != QLatin1String("Todas"))
        w.igual(QStringLiteral("c.classe"), QStringLiteral("classe"), f.classe);
    if (f.filial != QLatin1String("Todas"))
        w.igual(QStringLiteral("c.codigofilial"), QStringLiteral("filial"), f.filial);
    // The year as a range of due dates, which the index on vencimento serves.
    w.livre(QStringLiteral("c.vencimento between :inicio and :fim"));
    // livre receives just the condition's text, so its values are added by hand under the same
    // names. Both ends of the range count: 1 January and 31 December of f.ano.
    w.valores.push_back({QStringLiteral("inicio"), QDate(f.ano, 1, 1)});
    w.valores.push_back({QStringLiteral("fim"), QDate(f.ano, 12, 31)});
    if (f.vendedor != QLatin1String("Todos"))
        w.igual(QStringLiteral("c.vendedor"), QStringLiteral("vendedor"), f.vendedor);
    if (f.operador != QLatin1String("Todos"))
        w.igual(QStringLiteral("c.usuario"), QStringLiteral("operador"), f.operador);
    if (f.ultimoDocumento) {
        w.livre(QStringLiteral("c.documento <= :ultimo"));
        w.valores.push_back({QStringLiteral("ultimo"), *f.ultimoDocumento});
    }
    if (f.setor != QLatin1String("Todos"))
        w.igual(QStringLiteral("c.dpfinanceiro"), QStringLiteral("setor"), f.setor);
    // valoratual already contains the accumulated interest and the charges, which the sums take
    // out again. With valoratual 110, jurosacumulado 6, encargos 4 and vrjuros 2, capitalinvestido
    // is 100, capital 104, juros 8 and total 112, so capital + juros = total. The inner join
    // leaves out instalments whose codigo has no row in clientes.
    const DataSet d = c.select(
        QStringLiteral("select month(c.vencimento) as mes, "
                       "sum(c.valoratual - c.jurosacumulado - c.encargos) as capitalinvestido, "
                       "sum(c.encargos) as encargos, sum(c.valoratual - c.jurosacumulado) as capital, "
                       "sum(c.vrjuros + c.jurosacumulado) as juros, sum(c.vrjuros + c.valoratual) as total "
                       "from crmovclientes c join clientes cli on c.codigo = cli.codigo where c.valoratual > 0") +
            w.sql + QStringLiteral(" group by month(c.vencimento) order by mes"),
        w.valores);
    Acompanhamento a;
    for (int i = 0; i < d.recordCount(); ++i) {
        const qint64 mes = d.field(i, QStringLiteral("mes")).asInteger();
        // Keeps mes - 1 within 0 to 11 before it indexes the array.
        if (mes < 1 || mes > 12)
            continue;
        MesReceber& m = a.meses[size_t(mes - 1)];
        // A month without a row keeps false here and zero amounts, which is how comparar tells it
        // from a month that was summed.
        m.temLinha = true;
        m.capitalinvestido = d.field(i, QStringLiteral("capitalinvestido")).asCurrency();
        m.encargos = d.field(i, QStringLiteral("encargos")).asCurrency();
        m.capital = d.field(i, QStringLiteral("capital")).asCurrency();
        m.juros = d.field(i, QStringLiteral("juros")).asCurrency();
        m.total = d.field(i, QStringLiteral("total")).asCurrency();
        a.totalcapital += m.capital;
        a.totaljuros += m.juros;
        a.totalgeral += m.total;
        a.totalencargos += m.encargos;
    }
    return a;
}

qint64 gravarMarcador(Connection& c, const FiltrosAcompanhamento& f, const Acompanhamento& a)
{
    const qint64 ultimo =
        c.scalar(QStringLiteral("select coalesce(max(documento), 0) from contdocs")).toLongLong();
    QString colunas, valores;
    // The total stored is the invested capital of the year: totalcapital still includes the
    // charges, so they are subtracted (104 - 4 = 100 in the example of the sums).
    Params v = {{QStringLiteral("classe"), f.classe},     {QStringLiteral("ano"), f.ano},
                {QStringLiteral("vendedor"), f.vendedor}, {QStringLiteral("filial"), f.filial},
                {QStringLiteral("operador"), f.operador}, {QStringLiteral("setor"), f.setor},
                {QStringLiteral("ultimo"), ultimo},
                {QStringLiteral("total"), (a.totalcapital - a.totalencargos).rounded(2).toSql()}};
    // Each name is followed by its comma, giving "janeiro,...,dezembro," and
    // ":janeiro,...,:dezembro,". That is why no comma stands after %1 and %2 in the insert, and
    // why both lists must be built in the same order.
    for (size_t m = 0; m < 12; ++m) {
        const QString nome = QString::fromLatin1(colunasMeses[m]);
        colunas += nome + u',';
        valores += u':' + nome + u',';
        v.push_back({nome, a.meses[m].capitalinvestido.rounded(2).toSql()});
    }
    c.exec(QStringLiteral("insert into marcadorcrmensal (data, hora, classe, ano, vendedor, filial, operador, "
                          "cobrador, %1 Total, ultimodocumento, dpfinanceiro) values (current_date, current_time, "
                          ":classe, :ano, :vendedor, :filial, :operador, null, %2 :total, :ultimo, :setor)")
               .arg(colunas, valores),
           v);
    // last_insert_id() belongs to the connection, so this must run on the same one, with no other
    // insert in between.
    return c.scalar(QStringLiteral("select last_insert_id()")).toLongLong();
}

namespace {

// Leaves filtros.ultimoDocumento empty: the filters alone would recompute without a document
// limit.
Marcador marcadorDaLinha(const DataSet& d, int i)
{
    Marcador m;
    m.inc = d.field(i, QStringLiteral("inc")).asInteger();
    m.data = d.field(i, QStringLiteral("data")).asDate();
    // Text that does not fit HH:mm:ss gives an invalid QTime, which later formats as an empty
    // string.
    m.hora = QTime::fromString(d.field(i, QStringLiteral("hora")).asString(), QStringLiteral("HH:mm:ss"));
    m.filtros.classe = d.field(i, QStringLiteral("classe")).asString();
    m.filtros.ano = int(d.field(i, QStringLiteral("ano")).asInteger());
    m.filtros.vendedor = d.field(i, QStringLiteral("vendedor")).asString();
    m.filtros.filial = d.field(i, QStringLiteral("filial")).asString();
    m.filtros.operador = d.field(i, QStringLiteral("operador")).asString();
    m.filtros.setor = d.field(i, QStringLiteral("dpfinanceiro")).asString();
    for (size_t k = 0; k < 12; ++k)
        m.meses[k] = d.field(i, QString::fromLatin1(colunasMeses[k])).asCurrency();
    m.Total = d.field(i, QStringLiteral("Total")).asCurrency();
    m.ultimodocumento = d.field(i, QStringLiteral("ultimodocumento")).asInteger();
    return m;
}

} // namespace

std::vector<Marcador> listarMarcadores(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select * from marcadorcrmensal order by inc desc limit 100"));
    std::vector<Marcador> l;
    for (int i = 0; i < d.recordCount(); ++i)
        l.push_back(marcadorDaLinha(d, i));
    return l;
}

std::optional<Marcador> lerMarcador(Connection& c, qint64 inc)
{
    const DataSet d = c.select(QStringLiteral("select * from marcadorcrmensal where inc = :inc"),
                               {{QStringLiteral("inc"), inc}});
    if (d.recordCount() == 0)
        return std::nullopt;
    return marcadorDaLinha(d, 0);
}

QString entradaMarcador(const Marcador& m)
{
    return QString::number(m.inc) + QStringLiteral(" -   ") + m.data.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral("  H ") + m.hora.toString(QStringLiteral("HH:mm:ss"));
}

qint64 numeroDaEntrada(const QString& entrada)
{
    // Undoes entradaMarcador: "15 -   ..." gives "15 ", trimmed and converted to 15. Text that is
    // no number gives 0.
    return entrada.section(u'-', 0, 0).trimmed().toLongLong();
}

// A positive percentage means that the current invested capital is above the marker's. With 1000
// now, a marker of 800 gives (1000 - 800) x 100 / 1000 = 20, and a marker of 1200 gives -20.
Comparacao comparar(const Marcador& m, const Acompanhamento& atual)
{
    Comparacao r;
    Currency soma;
    qint64 n = 0;
    for (size_t k = 0; k < 12; ++k) {
        const MesReceber& mes = atual.meses[k];
        // The current capital is the divisor, so a zero must be skipped. A skipped month keeps an
        // empty percentage and does not count in n.
        if (!mes.temLinha || mes.capitalinvestido.isZero())
            continue;
        // (1 - M / C) x 100 = (C - M) x 100 / C, in decimal arithmetic.
        const Currency p = (mes.capitalinvestido - m.meses[k]) * 100 / mes.capitalinvestido;
        r.percentual[k] = p;
        soma += p;
        ++n;
    }
    // A plain mean, not weighted by amount: months at 20 and 10 give 15 whatever their capital.
    if (n > 0)
        r.media = soma / n;
    return r;
}

} // namespace gerencial
