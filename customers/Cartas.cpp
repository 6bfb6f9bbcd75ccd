/*
 * Keeps the letter templates of maladireta and turns one of them into a letter per customer.
 * montarCartas picks the customers by filter, puts the first name into title and body and the city
 * and date into the footer, and for collection letters adds the open instalments. The result keeps
 * customer rows and letters in the same order. Counting is a separate step: codigosDasCartas draws
 * the codes from the letters and avancarContadores records them, so building letters alone changes
 * no customer.
 */
#include "customers/Cartas.h"

#include "core/Helpers.h"
#include "core/Relogio.h"
#include "platform/db/DbError.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace clientes {

namespace {

// Shortens column and parameter names; the text is read as Latin-1, so pass plain ASCII names.
QString p(const char* n)
{
    return QString::fromLatin1(n);
}

} // namespace

// ---- Templates ----

DataSet modelosCarta(Connection& c)
{
    return c.select(QStringLiteral("select * from maladireta order by inc"));
}

std::optional<ModeloCarta> lerModeloCarta(Connection& c, qint64 inc)
{
    const DataSet d = c.select(QStringLiteral("select * from maladireta where inc = :inc"), {{p("inc"), inc}});
    if (d.isEmpty())
        return std::nullopt;
    ModeloCarta m;
    m.inc = d.field(0, p("inc")).asInteger();
    m.descricao = d.field(0, p("descricao")).asString();
    m.titulo = d.field(0, p("titulo")).asString();
    m.texto = d.field(0, p("texto")).asString();
    m.rodape = d.field(0, p("rodape")).asString();
    return m;
}

qint64 incluirModeloCarta(Connection& c, const ModeloCarta& m, const QString& filial)
{
    // The number in m.inc is ignored: the database assigns a new one, which is returned.
    c.exec(QStringLiteral("insert into maladireta (descricao, data, texto, codigofilial, titulo, rodape) "
                          "values (:descricao, current_date, :texto, :filial, :titulo, :rodape)"),
           {{p("descricao"), m.descricao},
            {p("texto"), m.texto},
            {p("filial"), filial},
            {p("titulo"), m.titulo},
            {p("rodape"), m.rodape}});
    return qint64(c.lastInsertId());
}

bool alterarModeloCarta(Connection& c, const ModeloCarta& m)
{
    // The row is matched even when nothing changed in it (the same texts saved again).
    if (c.scalar(QStringLiteral("select count(*) from maladireta where inc = :inc"), {{p("inc"), m.inc}}).toInt() == 0)
        return false;
    // The date moves to the day of the change, but the branch is not touched: a template keeps the
    // one it was created with.
    c.exec(QStringLiteral("update maladireta set descricao = :descricao, data = current_date, titulo = :titulo, "
                          "texto = :texto, rodape = :rodape where inc = :inc"),
           {{p("descricao"), m.descricao},
            {p("titulo"), m.titulo},
            {p("texto"), m.texto},
            {p("rodape"), m.rodape},
            {p("inc"), m.inc}});
    return true;
}

void excluirModeloCarta(Connection& c, qint64 inc)
{
    c.exec(QStringLiteral("delete from maladireta where inc = :inc"), {{p("inc"), inc}});
}

QString itemModeloCarta(qint64 inc, const QString& descricao)
{
    return CompletaZeros(QString::number(inc), 3) + QStringLiteral(" | ") + descricao;
}

// ---- Placeholders ----

int PrimeiroSeparador(const QString& texto)
{
    // Hyphen, apostrophe and tab are not separators, so "Ana-Maria Souza" gives "Ana-Maria" as
    // first word.
    static const QString separadores = QStringLiteral(" \r\n!?.,;:()");
    for (int i = 0; i < texto.size(); ++i)
        if (separadores.contains(texto.at(i)))
            return i;
    return -1;
}

QString PrimeiraPalavra(const QString& nome)
{
    const int i = PrimeiroSeparador(nome);
    // Without a separator the whole name is the first word.
    return i < 0 ? nome : nome.left(i);
}

// Every occurrence is replaced, however long the name or date: a scan bounded by the text's original
// length would leave a later "%n" in place whenever the name is longer than the placeholder.
QString comNome(const QString& texto, const QString& primeiroNome)
{
    // Works on a copy, as replace changes the string it is called on. Capital "%N" stays in the
    // text.
    return QString(texto).replace(QStringLiteral("%n"), primeiroNome, Qt::CaseSensitive);
}

QString comData(const QString& texto, const QString& dataRodape)
{
    return QString(texto).replace(QStringLiteral("%d"), dataRodape, Qt::CaseSensitive);
}

namespace {

QString comCidade(const QString& cidade, const QString& data)
{
    // A blank city leaves the date alone, without the comma and its two spaces.
    return cidade.trimmed().isEmpty() ? data : cidade + QStringLiteral(",  ") + data;
}

} // namespace

QString dataRodapePadrao(const QString& cidade, const QDate& hoje)
{
    return comCidade(cidade, hoje.toString(QStringLiteral("dd/MM/yyyy")));
}

QString dataRodapeAniversario(const QString& cidade, const QDate& nascimento, int ano)
{
    // With no valid birth date the city and comma still appear and the date is left blank; without
    // a city the result is empty.
    if (!nascimento.isValid())
        return cidade.trimmed().isEmpty() ? QString() : cidade + QStringLiteral(",  ");
    // Day and month come from the birth date and the year from `ano`. They are joined as text, so
    // a birthday on 29 February also prints in a year without that day.
    return comCidade(cidade, nascimento.toString(QStringLiteral("dd/MM/")) + QString::number(ano));
}

QString cidadeComEstado(const QString& cidade, const QString& estado, const QString& separador)
{
    const QString c = cidade.trimmed(), e = estado.trimmed();
    // With either part blank the separator is dropped and the other stands alone; "Recife" and
    // "PE" with "/" give "Recife/PE".
    if (c.isEmpty() || e.isEmpty())
        return c + e;
    return cidade + separador + estado;
}

QStringList linhasDoTexto(const QString& texto)
{
    // Splitting an empty text would give one empty line; this gives none.
    if (texto.isEmpty())
        return {};
    // "\r\n" comes first so that the pair counts as one break; otherwise it would add an empty
    // line each time. Blank lines within the text are kept.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    return texto.split(quebra);
}

// ---- Recipients and statements ----

DataSet destinatariosCarta(Connection& c, const FiltroClientes& f, const QDate& hoje, TipoCarta tipo)
{
    // The caller's filter is copied because birthday letters force the order by name; other types
    // keep the order asked for.
    FiltroClientes filtro = f;
    if (tipo == TipoCarta::Aniversario)
        filtro.ordem = FiltroClientes::Ordem::Nome;
    return filtrar(c, filtro, hoje, Colunas::Completas);
}

std::vector<LinhaExtrato> extratoCliente(Connection& c, qint64 codigo, const QString& filial)
{
    // A blank branch and "Todas" both mean every branch, and then no branch condition is added.
    const bool todas = filial.trimmed().isEmpty() || filial.trimmed() == QLatin1String("Todas");
    QString sql = QStringLiteral("select documento, nrparcela, vencimento, valoratual, vrjuros, jurosacumulado "
                                 "from crmovclientes where codigo = :codigo and valoratual > 0");
    Params params{{p("codigo"), codigo}};
    if (!todas) {
        sql += QStringLiteral(" and codigofilial = :filial");
        params.push_back({p("filial"), filial.left(5)});
    }
    sql += QStringLiteral(" order by vencimento, documento, nrparcela");
    DataSet d;
    // A failed query is tried once more after a wait; a second failure reaches the caller.
    try {
        d = c.select(sql, params);
    } catch (const DbError&) {
        relogio::esperar(700);
        d = c.select(sql, params);
    }
    std::vector<LinhaExtrato> r;
    r.reserve(size_t(d.recordCount()));
    for (int i = 0; i < d.recordCount(); ++i) {
        LinhaExtrato l;
        l.documento = d.field(i, p("documento")).asString();
        l.parcela = d.field(i, p("nrparcela")).asString();
        l.vencimento = d.field(i, p("vencimento")).asDate();
        // The accumulated interest is part of valoratual, so it is moved from the value to the
        // interest. With valoratual 110, accumulated 10 and vrjuros 5, the value is 100, the
        // interest 15 and the total 115.
        const Currency acumulado = d.field(i, p("jurosacumulado")).asCurrency();
        l.valor = d.field(i, p("valoratual")).asCurrency() - acumulado;
        l.juros = d.field(i, p("vrjuros")).asCurrency() + acumulado;
        l.total = l.valor + l.juros;
        r.push_back(l);
    }
    return r;
}

// ---- The letters ----

Cartas montarCartas(Connection& c, const FiltroClientes& f, const ModeloCarta& m, const OpcoesCarta& o,
                    const QDate& hoje, const std::function<void(int feitas, int total)>& progresso)
{
    Cartas r;
    r.clientes = destinatariosCarta(c, f, hoje, o.tipo);
    const int total = r.clientes.recordCount();
    // Reports the total before the first letter, also when no customer was found and the total is
    // zero.
    if (progresso)
        progresso(0, total);
    // Texts and default date are the same for every customer, so they are prepared once before the
    // loop.
    const QStringList corpo = linhasDoTexto(m.texto);
    const QStringList rodape = linhasDoTexto(m.rodape);
    const QString dataPadrao = dataRodapePadrao(o.cidade, hoje);
    QElapsedTimer relogioExtrato;
    for (int i = 0; i < r.clientes.recordCount(); ++i) {
        Carta carta;
        // Index of the customer's row in r.clientes, which ties the letter to the rest of the
        // customer's data; reordering either list would break the link.
        carta.linha = i;
        carta.codigo = r.clientes.field(i, p("codigo")).asInteger();
        const QString nome = PrimeiraPalavra(r.clientes.field(i, p("nome")).asString());
        carta.titulo = comNome(m.titulo, nome);
        for (const QString& l : corpo)
            carta.corpo << comNome(l, nome);
        // The birthday date needs both the option and the birthday type; otherwise the footer
        // carries today's date.
        const QString data = o.aniversario && o.tipo == TipoCarta::Aniversario
                                 ? dataRodapeAniversario(o.cidade, r.clientes.field(i, p("nascimento")).asDate(),
                                                         hoje.year())
                                 : dataPadrao;
        // The footer takes only "%d", and title and body only "%n"; the other mark stays as typed.
        for (const QString& l : rodape)
            carta.rodape << comData(l, data);
        // Costs one query per letter, limited to the filter's branch. The timer restarts each time
        // and the sum also includes the wait of a repeated query.
        if (o.tipo == TipoCarta::Cobranca && o.extrato) {
            relogioExtrato.start();
            carta.extrato = extratoCliente(c, carta.codigo, f.filial);
            r.msConsultasExtrato += relogioExtrato.elapsed();
        }
        r.cartas.push_back(std::move(carta));
        if (progresso)
            progresso(i + 1, total);
    }
    return r;
}

std::vector<qint64> codigosDasCartas(const Cartas& cartas)
{
    std::vector<qint64> r;
    r.reserve(cartas.cartas.size());
    for (const Carta& c : cartas.cartas)
        r.push_back(c.codigo);
    return r;
}

int avancarContadores(Connection& c, const std::vector<qint64>& codigos)
{
    // An empty list would produce "in ()", which is not valid SQL.
    if (codigos.empty())
        return 0;
    QStringList marcas;
    Params params;
    marcas.reserve(qsizetype(codigos.size()));
    for (size_t i = 0; i < codigos.size(); ++i) {
        // Three codes give "in (:c0,:c1,:c2)" with one bound value each, so the statement grows
        // with the list but carries no value in its text.
        const QString n = QStringLiteral("c%1").arg(i);
        marcas << QLatin1Char(':') + n;
        params.push_back({n, codigos[i]});
    }
    // A customer counts at most once a day: with three codes, one already dated today, two rows
    // advance. The null test is needed because comparing null with a date is never true, which
    // would leave out customers who have had no letter. A code repeated in the list still advances
    // its row once.
    return int(c.exec(QStringLiteral("update clientes set ncartas = ncartas + 1, dataultcarta = current_date "
                                     "where codigo in (%1) and (dataultcarta is null or dataultcarta <> current_date)")
                          .arg(marcas.join(QLatin1Char(','))),
                      params));
}

} // namespace clientes
