/*
 * Keeps the register of fixed assets: their groups and sub-groups, the asset rows themselves, the
 * filtered list with its totals, and the notice of coming maintenance. listar and totais build
 * their conditions with the same helper, so the totals describe exactly the rows the filter lists.
 * Before a save, recusa and numeroEmUso give the user an early answer, but the unique key in the
 * database has the last word, and inserir and alterar turn its error into a result. Changes and
 * deletions by key throw when the row is gone.
 */
#include "payables/Imobilizado.h"

#include "core/Sessao.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <numeric>

namespace imobilizado {

namespace {

// Duplicate entry for a unique key.
constexpr unsigned ChaveDuplicada = 1062;

// An invalid date is handed on as an empty QVariant, so an asset without a warranty or maintenance
// date can be saved.
QVariant dataOuNulo(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Turns a change that hit no row into an error the user can read. Its code is 0, which cannot be
// taken for ChaveDuplicada where alterar catches DbError.
void exigirUmaLinha(qint64 linhas, const QString& oque)
{
    if (linhas == 0)
        throw DbError(0, oque + QStringLiteral(" não existe mais: foi excluído em outro terminal."));
}

// The filter's conditions after "where data between :ini and :fim", and their values.
QString condicoes(const Filtro& f, Params& p)
{
    // Each condition starts with and, so the caller's statement must already have its where, and
    // it must name :ini and :fim, which are bound on every call.
    QString sql;
    p.push_back({QStringLiteral("ini"), f.inicio});
    p.push_back({QStringLiteral("fim"), f.fim});
    if (!f.filial.isEmpty()) {
        sql += QStringLiteral(" and codigofilial = :filial");
        p.push_back({QStringLiteral("filial"), f.filial});
    }
    if (!f.grupo.isEmpty()) {
        sql += QStringLiteral(" and grupo = :grupo");
        p.push_back({QStringLiteral("grupo"), f.grupo});
    }
    if (!f.subgrupo.isEmpty()) {
        sql += QStringLiteral(" and subgrupo = :subgrupo");
        p.push_back({QStringLiteral("subgrupo"), f.subgrupo});
    }
    // The situation is fixed, not a choice of the filter: assets with any other situation appear
    // neither in the list nor in the totals.
    sql += QStringLiteral(" and situacao = :situacao");
    p.push_back({QStringLiteral("situacao"), ativo()});
    if (!f.numero.trimmed().isEmpty()) {
        sql += QStringLiteral(" and numero = :numero");
        p.push_back({QStringLiteral("numero"), f.numero.trimmed()});
    }
    return sql;
}

// The depreciation of a row's whole quantity, as the list shows it and the totals add it up.
QString depreciacaoDaLinha()
{
    // depreciacaoacumulada is per unit. Rounding each row before summing makes the total equal the
    // sum of the figures shown: two rows of 3 x 0.335 show 1.01 each and total 2.02, where
    // rounding only the sum would give 2.01.
    return QStringLiteral("round(quantidade * depreciacaoacumulada, 2)");
}

// The values insert and update have in common. The situation, the operator and the key are added
// by each caller, as they differ. The number is trimmed here and in numeroEmUso, so that the check
// and the saved row agree.
Params valoresAtivo(const Ativo& a)
{
    return {{QStringLiteral("filial"), a.filial},
            {QStringLiteral("numero"), a.numero.trimmed()},
            {QStringLiteral("descricao"), a.descricao},
            {QStringLiteral("grupo"), a.grupo},
            {QStringLiteral("subgrupo"), a.subgrupo},
            {QStringLiteral("quantidade"), QVariant::fromValue(a.quantidade)},
            {QStringLiteral("valor"), QVariant::fromValue(a.valor)},
            {QStringLiteral("taxa"), QVariant::fromValue(a.taxa)},
            {QStringLiteral("aquisicao"), dataOuNulo(a.aquisicao)},
            {QStringLiteral("garantia"), dataOuNulo(a.garantia)},
            {QStringLiteral("manutencao"), dataOuNulo(a.manutencao)},
            {QStringLiteral("obs"), a.obs}};
}

} // namespace

const QStringList& situacoes()
{
    // Built once and kept for the life of the program, so the returned reference stays valid.
    static const QStringList l = {QStringLiteral("Ativo"), QStringLiteral("Extraviado"), QStringLiteral("Vendido"),
                                  QStringLiteral("Em manutenção")};
    return l;
}

// Straight-line depreciation by days over a 365-day year. 1000.00 at 10% a year for 365 days gives
// 100.00; the result never falls below zero nor exceeds the value.
Currency depreciacaoAcumulada(Currency valor, Currency taxaAno, qint64 dias)
{
    // valor and taxa in ten-thousandths: valor x taxa x dias / 36500 in ten-thousandths is
    // raw(valor) x raw(taxa) x dias / (36500 x 10000); then to the cent, halves away from zero.
    const __int128 num = __int128(valor.raw()) * taxaAno.raw() * dias;
    // The product needs 128 bits: 10,000,000.00 at 100% over 3650 days is about 3.65 x 10^20 in
    // raw units, beyond a 64-bit integer.
    const __int128 den = __int128(36500) * Currency::Scale * 100; // in ten-thousandths of a cent
    // Adding half the divisor before the integer division rounds to the nearest cent. 100.00 at
    // 10% for one day is 2.74 cents and becomes 3. A negative product subtracts the half, since
    // integer division cuts toward zero.
    const __int128 centavos = (num >= 0 ? num * 2 + den : num * 2 - den) / (den * 2);
    Currency d = Currency::fromRaw(std::int64_t(centavos * 100));
    // 1000.00 at 10% for 4000 days works out at 1095.89 and is held at 1000.00; negative days give
    // zero. The inner max keeps the upper bound from dropping below the lower one for a negative
    // value, which std::clamp does not allow.
    return std::clamp(d, Currency(), std::max(valor, Currency()));
}

QStringList itensFiliais(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

// Builds one item in the same form as itensFiliais, so it can be matched against that list. When
// no description is found the code stands alone.
QString itemFilial(Connection& c, const QString& codigo)
{
    const QVariant d = c.scalar(QStringLiteral("select descricao from filiais where codigofilial = :f"),
                                {{QStringLiteral("f"), codigo}});
    return d.isValid() ? codigo + QLatin1Char(' ') + d.toString() : codigo;
}

// An unknown branch gives an empty text, because an empty QVariant converts to one.
QString fantasiaFilial(Connection& c, const QString& codigo)
{
    return c
        .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"), {{QStringLiteral("f"), codigo}})
        .toString();
}

DataSet grupos(Connection& c)
{
    return c.select(QStringLiteral("select inc, descricao from imobilizadosgrupo order by inc"));
}

DataSet subgrupos(Connection& c, const QString& grupo)
{
    // Only the sub-groups of the given group come back, in the order of their key.
    return c.select(
        QStringLiteral("select inc, grupo, descricao from imobilizadossubgrupo where grupo = :g order by inc"),
        {{QStringLiteral("g"), grupo}});
}

QStringList descricoes(const DataSet& lista)
{
    QStringList l;
    for (int i = 0; i < lista.recordCount(); ++i)
        l << lista.field(i, QStringLiteral("descricao")).asString();
    return l;
}

// The typed text is trimmed and case is ignored, so " veículos " is found when the list holds
// Veículos. The insert functions below make no such check, so a caller that wants no repeated
// description has to ask here first.
bool descricaoNaLista(const DataSet& lista, const QString& descricao)
{
    return descricoes(lista).contains(descricao.trimmed(), Qt::CaseInsensitive);
}

void inserirGrupo(Connection& c, const QString& descricao)
{
    c.exec(QStringLiteral("insert into imobilizadosgrupo (descricao) values (:d)"),
           {{QStringLiteral("d"), descricao.trimmed()}});
}

void inserirSubgrupo(Connection& c, const QString& grupo, const QString& descricao)
{
    c.exec(QStringLiteral("insert into imobilizadossubgrupo (grupo, descricao) values (:g, :d)"),
           {{QStringLiteral("g"), grupo}, {QStringLiteral("d"), descricao.trimmed()}});
}

// The row is found by inc, so the description can change freely; if the group was deleted
// meanwhile, exigirUmaLinha throws.
void alterarGrupo(Connection& c, qint64 inc, const QString& descricao)
{
    exigirUmaLinha(c.exec(QStringLiteral("update imobilizadosgrupo set descricao = :d where inc = :i"),
                          {{QStringLiteral("d"), descricao.trimmed()}, {QStringLiteral("i"), inc}}),
                   QStringLiteral("O grupo"));
}

void alterarSubgrupo(Connection& c, qint64 inc, const QString& descricao)
{
    exigirUmaLinha(c.exec(QStringLiteral("update imobilizadossubgrupo set descricao = :d where inc = :i"),
                          {{QStringLiteral("d"), descricao.trimmed()}, {QStringLiteral("i"), inc}}),
                   QStringLiteral("O sub-grupo"));
}

// Throws as well when another terminal deleted the group first, so the user learns that the list
// on screen is out of date.
void excluirGrupo(Connection& c, qint64 inc)
{
    exigirUmaLinha(c.exec(QStringLiteral("delete from imobilizadosgrupo where inc = :i"), {{QStringLiteral("i"), inc}}),
                   QStringLiteral("O grupo"));
}

void excluirSubgrupo(Connection& c, qint64 inc)
{
    exigirUmaLinha(
        c.exec(QStringLiteral("delete from imobilizadossubgrupo where inc = :i"), {{QStringLiteral("i"), inc}}),
        QStringLiteral("O sub-grupo"));
}

// Copies one row of a list into an Ativo for editing. The row must carry every column read here,
// as the select * of listar and manutencoesPrevistas does; i must be a valid row.
Ativo deLinha(const DataSet& l, int i)
{
    Ativo a;
    a.inc = l.field(i, QStringLiteral("inc")).asInteger();
    a.filial = l.field(i, QStringLiteral("codigofilial")).asString();
    a.numero = l.field(i, QStringLiteral("numero")).asString();
    a.descricao = l.field(i, QStringLiteral("descricao")).asString();
    a.grupo = l.field(i, QStringLiteral("grupo")).asString();
    a.subgrupo = l.field(i, QStringLiteral("subgrupo")).asString();
    a.situacao = l.field(i, QStringLiteral("situacao")).asString();
    a.quantidade = l.field(i, QStringLiteral("quantidade")).asCurrency();
    a.valor = l.field(i, QStringLiteral("valor")).asCurrency();
    a.taxa = l.field(i, QStringLiteral("taxadepreciacaoano")).asCurrency();
    a.aquisicao = l.field(i, QStringLiteral("dataaquisicao")).asDate();
    a.garantia = l.field(i, QStringLiteral("validadegarantia")).asDate();
    a.manutencao = l.field(i, QStringLiteral("datamanutencao")).asDate();
    a.obs = l.field(i, QStringLiteral("obs")).asString();
    return a;
}

// Proposes the number after that of the branch's latest asset by key, which need not be its
// highest number. 0041 proposes 42, without the leading zeros; a number with letters, or a branch
// with no asset, proposes 1.
QString proporNumero(Connection& c, const QString& filial)
{
    const QVariant ultimo =
        c.scalar(QStringLiteral("select numero from imobilizados where codigofilial = :f order by inc desc limit 1"),
                 {{QStringLiteral("f"), filial}});
    bool ok = false;
    const qlonglong n = ultimo.toString().trimmed().toLongLong(&ok);
    return ok ? QString::number(n + 1) : QStringLiteral("1");
}

// The asset's own key is left out, so saving it with its number unchanged does not count as a
// clash. Another terminal may still take the number between this check and the save; the duplicate
// key error covers that case.
bool numeroEmUso(Connection& c, const QString& filial, const QString& numero, qint64 inc)
{
    return c.scalar(
                QStringLiteral("select count(*) from imobilizados "
                               "where codigofilial = :f and numero = :n and inc <> :i"),
                {{QStringLiteral("f"), filial}, {QStringLiteral("n"), numero.trimmed()}, {QStringLiteral("i"), inc}})
               .toLongLong() > 0;
}

// An empty result means the asset may be saved. The same four fields are required for a new asset
// and for a change, and blanks alone count as empty; alteracao only picks the message.
QString recusa(const Ativo& a, bool alteracao)
{
    if (!a.numero.trimmed().isEmpty() && !a.grupo.trimmed().isEmpty() && !a.subgrupo.trimmed().isEmpty() &&
        !a.situacao.trimmed().isEmpty())
        return {};
    return alteracao ? QStringLiteral("Número,grupo e situação não podem ser vazios !")
                     : QStringLiteral("Número,grupo,sub-grupo e situação não podem ser vazios !");
}

Gravacao inserir(Connection& c, const Sessao& s, const Ativo& a)
{
    Params p = valoresAtivo(a);
    p.push_back({QStringLiteral("operador"), s.operador});
    // A new asset takes the situation from ativo(); whatever a.situacao holds is not used.
    p.push_back({QStringLiteral("situacao"), ativo()});
    try {
        // data is the server's current date, not the purchase date, and it is the column the
        // period filter of listar and totais goes by.
        c.exec(QStringLiteral("insert into imobilizados (codigofilial, operadorcadastro, data, numero, descricao, "
                              "grupo, subgrupo, quantidade, valor, taxadepreciacaoano, dataaquisicao, "
                              "validadegarantia, situacao, datamanutencao, obs) values (:filial, :operador, "
                              "current_date, :numero, :descricao, :grupo, :subgrupo, :quantidade, :valor, :taxa, "
                              ":aquisicao, :garantia, :situacao, :manutencao, :obs)"),
               p);
    } catch (const DbError& e) {
        if (e.code() == ChaveDuplicada)
            return Gravacao::NumeroEmUso;
        // Rethrows the same exception, so other database errors reach the caller with their code
        // and message.
        throw;
    }
    return Gravacao::Gravada;
}

// Rewrites the row's editable columns, here including the situation. The registration date and the
// registering operator are not in the statement and stay as they were.
Gravacao alterar(Connection& c, const Ativo& a)
{
    Params p = valoresAtivo(a);
    p.push_back({QStringLiteral("situacao"), a.situacao});
    p.push_back({QStringLiteral("inc"), a.inc});
    try {
        // The missing-row error is thrown inside the try too; its code 0 fails the duplicate test
        // below and it goes on to the caller.
        exigirUmaLinha(c.exec(QStringLiteral("update imobilizados set codigofilial = :filial, numero = :numero, "
                                             "descricao = :descricao, grupo = :grupo, subgrupo = :subgrupo, "
                                             "quantidade = :quantidade, valor = :valor, taxadepreciacaoano = :taxa, "
                                             "dataaquisicao = :aquisicao, validadegarantia = :garantia, "
                                             "situacao = :situacao, datamanutencao = :manutencao, obs = :obs "
                                             "where inc = :inc"),
                              p),
                       QStringLiteral("O imobilizado"));
    } catch (const DbError& e) {
        if (e.code() == ChaveDuplicada)
            return Gravacao::NumeroEmUso;
        throw;
    }
    return Gravacao::Gravada;
}

void excluir(Connection& c, qint64 inc)
{
    exigirUmaLinha(c.exec(QStringLiteral("delete from imobilizados where inc = :i"), {{QStringLiteral("i"), inc}}),
                   QStringLiteral("O imobilizado"));
}

// The work is done by the stored procedure on the server; depreciacaoAcumulada above takes no part
// in this call.
void depreciar(Connection& c)
{
    c.call(QStringLiteral("call DepreciarImobilizados()"));
}

Totais totais(Connection& c, const Filtro& f)
{
    Params p;
    const QString cond = condicoes(f, p);
    // A sum over no rows is NULL, so coalesce turns it into 0 and an empty period totals zero. The
    // purchase value is rounded per row for the same reason as the depreciation.
    const DataSet d = c.select(QStringLiteral("select coalesce(sum(round(quantidade * valor, 2)), 0) as aquisicao, "
                                              "coalesce(sum(") +
                                   depreciacaoDaLinha() +
                                   QStringLiteral("), 0) as depreciacao from imobilizados "
                                                  "where data between :ini and :fim") +
                                   cond,
                               p);
    Totais t;
    t.aquisicao = d.field(0, QStringLiteral("aquisicao")).asCurrency();
    t.depreciacao = d.field(0, QStringLiteral("depreciacao")).asCurrency();
    // Taken from the two rounded sums, so the three figures agree to the cent: 5000.00 less
    // 1250.50 gives 3749.50.
    t.corrigido = t.aquisicao - t.depreciacao;
    return t;
}

DataSet listar(Connection& c, const Filtro& f)
{
    Params p;
    const QString cond = condicoes(f, p);
    // depreciacaototal exists only in this result; the grid column of that name depends on it.
    return c.select(QStringLiteral("select *, ") + depreciacaoDaLinha() +
                        QStringLiteral(" as depreciacaototal from imobilizados where data between :ini and :fim") +
                        cond +
                        QStringLiteral(" order by numero, descricao"),
                    p);
}

DataSet manutencoesPrevistas(Connection& c, const QString& filial)
{
    Params p{{QStringLiteral("situacao"), ativo()}};
    // Both ends count, from today to the thirtieth day ahead by the server's clock. An asset
    // without a maintenance date is not matched, since NULL is never between two dates.
    QString sql = QStringLiteral("select * from imobilizados where datamanutencao between current_date and "
                                 "current_date + interval 30 day and situacao = :situacao");
    if (!filial.isEmpty()) {
        sql += QStringLiteral(" and codigofilial = :filial");
        p.push_back({QStringLiteral("filial"), filial});
    }
    // abs() makes MySQL compare the numbers by value, so 9 comes before 10, where a text
    // comparison would put 10 first.
    sql += QStringLiteral(" order by codigofilial, abs(numero), descricao");
    return c.select(sql, p);
}

// n is the number of assets due. The 30 days in both texts repeat the interval in
// manutencoesPrevistas, so the two must change together.
QString textoAviso(int n)
{
    if (n == 0)
        return QStringLiteral("Nenhuma manutenção para os \rpróximos 30 dias.");
    return QString::number(n) + QStringLiteral(" Equipamento(s) agendado(s) ") + QStringLiteral("\r") +
           QStringLiteral(" para manutenção no(s) ") + QStringLiteral("\r") + QStringLiteral("próximo(s) 30 dia(s).");
}

const QStringList& colunasGrade()
{
    // Field names as listar returns them; a name that is missing from the list makes ordenar leave
    // the rows as they are.
    static const QStringList l = {QStringLiteral("numero"),
                                  QStringLiteral("descricao"),
                                  QStringLiteral("grupo"),
                                  QStringLiteral("situacao"),
                                  QStringLiteral("quantidade"),
                                  QStringLiteral("valor"),
                                  QStringLiteral("depreciacaototal"),
                                  QStringLiteral("obs"),
                                  QStringLiteral("taxadepreciacaoano"),
                                  QStringLiteral("operadorcadastro"),
                                  QStringLiteral("operadortransferencia")};
    return l;
}

// Sorts ascending by one field. It orders row indexes first and then builds a new list from them,
// because the comparison reads from lista, which must not change while the sort runs.
void ordenar(DataSet& lista, const QString& campo)
{
    const int col = lista.fieldIndex(campo);
    if (col < 0)
        return;
    std::vector<int> ordem(lista.recordCount());
    std::iota(ordem.begin(), ordem.end(), 0);
    const FieldType tipo = lista.fieldInfo(col).type;
    // Rows with equal values keep their earlier order, so sorting by numero and then by grupo
    // leaves each group ordered by numero.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const Field fa = lista.field(a, campo), fb = lista.field(b, campo);
        // The column's type decides the comparison, so a numeric 9 comes before 10 and dates sort
        // by time. Other types compare as text without regard to case.
        switch (tipo) {
        case FieldType::Integer:
        case FieldType::Decimal:
        case FieldType::Float:
            return fa.asCurrency() < fb.asCurrency();
        case FieldType::Date:
        case FieldType::DateTime:
            return fa.asDateTime() < fb.asDateTime();
        default:
            return fa.asString().compare(fb.asString(), Qt::CaseInsensitive) < 0;
        }
    });
    DataSet nova(lista.fields());
    for (int r : ordem) {
        std::vector<QVariant> valores;
        valores.reserve(lista.fieldCount());
        for (int c = 0; c < lista.fieldCount(); ++c)
            valores.push_back(lista.value(r, c));
        nova.appendRow(std::move(valores));
    }
    // Replaces the caller's list: row positions noted before the call no longer point to the same
    // assets.
    lista = std::move(nova);
}

} // namespace imobilizado
