/*
 * Builds the document list from contdocs and works on it in memory. The loads of contdocs rows
 * share one select prefix, so the computed liquido comes with each of them. A search assembles its
 * SQL from fixed fragments, with a bound parameter added beside each condition that needs a value.
 * Colouring, sorting and totals then work on the loaded DataSet without going back to the
 * database. Only the two bordero updates write.
 */
#include "sales_documents/Documentos.h"

#include <algorithm>
#include <numeric>
#include "platform/db/Like.h"

namespace documentos {

namespace {

// The trailing space matters: callers append "where ..." directly, and ultimosDoOperador wraps the
// whole text in a subquery.
const QString cabeca = QStringLiteral("select *,(totalbruto-encargos) as liquido from contdocs ");

bool todos(const QString& s)
{
    return s.trimmed().isEmpty() || s.trimmed() == QLatin1String("Todos");
}

// A typed number for a direct look-up; nothing when it is not one.
std::optional<qint64> numero(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

DataSet pesquisar(Connection& c, const Filtro& f)
{
    // Direct look-ups replace every other condition, the branch's too; the last one filled wins.
    struct Direta {
        QString texto, coluna;
        // When set, the text must parse as a whole number before it is bound; otherwise the
        // trimmed text is compared as typed.
        bool numerica;
    };
    // The order here is the precedence, because the loop returns at the first filled entry. With
    // notaFiscal "123" and documento "77", only nrnotafiscal=123 is searched.
    const Direta diretas[] = {{f.cupomFiscal, QStringLiteral("ncupomfiscal"), false},
                              {f.notaFiscal, QStringLiteral("nrnotafiscal"), true},
                              {f.documento, QStringLiteral("documento"), true}};
    for (const Direta& d : diretas) {
        if (d.texto.trimmed().isEmpty())
            continue;
        if (d.numerica) {
            const auto n = numero(d.texto);
            // An impossible condition gives an empty list that still has the usual columns,
            // instead of falling through to the period search.
            if (!n)
                return c.select(cabeca + QStringLiteral("where 1=0"));
            // The column name comes from the literals above, so putting it into the SQL text
            // carries nothing typed.
            return c.select(cabeca + QStringLiteral("where %1=:v").arg(d.coluna), {{QStringLiteral("v"), *n}});
        }
        return c.select(cabeca + QStringLiteral("where %1=:v").arg(d.coluna),
                        {{QStringLiteral("v"), d.texto.trimmed()}});
    }

    // Both dates are included. Each fragment ends in a space so that the next one can be appended.
    QString sql = cabeca + QStringLiteral("where data between :d1 and :d2 ");
    Params p{{QStringLiteral("d1"), f.data1}, {QStringLiteral("d2"), f.data2}};
    if (!todos(f.operador)) {
        sql += QStringLiteral("and operador=:operador ");
        p.push_back({QStringLiteral("operador"), f.operador.trimmed()});
    }
    if (!todos(f.vendedor)) {
        sql += QStringLiteral("and vendedor=:vendedor ");
        p.push_back({QStringLiteral("vendedor"), f.vendedor.left(3)});
    }
    if (f.tef)
        sql += QStringLiteral("and tef='S' ");
    // Only the first letter is tested, so the accent in "Válidos" plays no part. A null estornado
    // satisfies neither comparison; such a row shows only when no status is chosen.
    if (f.status.startsWith(QLatin1Char('V')))
        sql += QStringLiteral("and estornado<>'S' ");
    else if (f.status.startsWith(QLatin1Char('C')))
        sql += QStringLiteral("and estornado='S' ");
    // "DV - Devoluções" gives "DV" and is matched against tipopagamento; any other choice is
    // looked up in dpfinanceiro instead.
    const QString dp2 = f.dpt.left(2);
    if (dp2 == QLatin1String("DV") || dp2 == QLatin1String("RN")) {
        sql += QStringLiteral("and tipopagamento=:tp ");
        p.push_back({QStringLiteral("tp"), dp2});
    } else if (!todos(f.dpt)) {
        sql += QStringLiteral("and dpfinanceiro like :dp ");
        p.push_back({QStringLiteral("dp"), db::prefixoLike(f.dpt.trimmed())});
    }
    sql += QStringLiteral("and codigofilial=:filial ");
    p.push_back({QStringLiteral("filial"), f.filial.left(5)});
    if (!todos(f.romaneio)) {
        sql += QStringLiteral("and romaneio=:romaneio ");
        p.push_back({QStringLiteral("romaneio"),
                     f.romaneio.startsWith(QLatin1Char('S')) ? QStringLiteral("S") : QStringLiteral("N")});
    }
    if (!todos(f.entrega)) {
        sql += QStringLiteral("and entregaconcluida=:entrega ");
        p.push_back({QStringLiteral("entrega"),
                     f.entrega.startsWith(QLatin1Char('S')) ? QStringLiteral("S") : QStringLiteral("N")});
    }
    sql += f.ordemEntrega ? QStringLiteral("order by cidadeentrega,enderecoentrega,numeroentrega")
                          : QStringLiteral("order by data, documento");
    return c.select(sql, p);
}

// Should several rows carry the number, the one with the lowest inc is returned.
DataSet documento(Connection& c, int doc)
{
    return c.select(cabeca + QStringLiteral("where documento=:doc order by inc limit 1"),
                    {{QStringLiteral("doc"), doc}});
}

// "Today" is the database server's date, not the workstation's.
DataSet documentosDoDia(Connection& c, const QString& operador, const QString& filial, bool soNaoConcluidos)
{
    return c.select(
        cabeca + QStringLiteral("where data=current_date and operador=:operador and codigofilial=:filial ") +
            (soNaoConcluidos ? QStringLiteral("and concluido='N' ") : QString()) + QStringLiteral("order by documento"),
        {{QStringLiteral("operador"), operador}, {QStringLiteral("filial"), filial}});
}

// The inner query takes the 20 highest numbers and the outer one puts them back in ascending
// order: of documents 1 to 25, it returns 6 to 25. No branch is applied.
DataSet ultimosDoOperador(Connection& c, const QString& operador)
{
    return c.select(QStringLiteral("select * from (") + cabeca +
                        QStringLiteral("where operador=:operador and data=current_date order by documento desc limit "
                                       "20) d order by documento"),
                    {{QStringLiteral("operador"), operador}});
}

// filialAcesso only decides between all branches and one; the one listed is then filial. Each item
// starts with the branch code, which pesquisar cuts back out of the chosen text.
QStringList itensFiliais(Connection& c, const QString& filialAcesso, const QString& filial)
{
    const bool todas = filialAcesso.trimmed().isEmpty() || filialAcesso.trimmed() == QLatin1String("Todas");
    const DataSet d =
        todas ? c.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"))
              : c.select(QStringLiteral("select codigofilial, descricao from filiais where codigofilial=:f "
                                        "order by codigofilial"),
                         {{QStringLiteral("f"), filial}});
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

QStringList itensOperadores(Connection& c, const QString& filial)
{
    const DataSet d = c.select(QStringLiteral("select operador from senhas where codigofilial=:f order by operador"),
                               {{QStringLiteral("f"), filial.left(5)}});
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("operador")).asString();
    return l;
}

// The code comes first in each item because pesquisar keeps only the first three characters of the
// choice.
QStringList itensVendedores(Connection& c, const QString& filial)
{
    const DataSet d =
        c.select(QStringLiteral("select codigo, nome from vendedores where codigofilial=:f order by codigo"),
                 {{QStringLiteral("f"), filial.left(5)}});
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("nome")).asString();
    return l;
}

QString novoBordero(const QString& atual)
{
    return atual.trimmed() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
}

// Writes the value as given, so the caller works it out first with novoBordero.
qint64 trocarBordero(Connection& c, int doc, const QString& valor)
{
    return c.exec(QStringLiteral("update contdocs set bordero=:v where documento=:doc"),
                  {{QStringLiteral("v"), valor}, {QStringLiteral("doc"), doc}});
}

// Every row gets the same value; rows are not flipped one by one, so a period mixing 'S' and 'N'
// ends up uniform.
qint64 trocarBorderoPeriodo(Connection& c, const QDate& data1, const QDate& data2, const QString& valor)
{
    // Every branch: the period's toggle names no branch.
    return c.exec(QStringLiteral("update contdocs set bordero=:v where data between :d1 and :d2"),
                  {{QStringLiteral("v"), valor}, {QStringLiteral("d1"), data1}, {QStringLiteral("d2"), data2}});
}

CorDocumento corDocumento(const DataSet& docs, int linha)
{
    // A column absent from the data set reads as empty, so its rule simply does not apply.
    const auto texto = [&](const char* campo) {
        const QString nome = QString::fromLatin1(campo);
        return docs.hasField(nome) ? docs.field(linha, nome).asString().trimmed() : QString();
    };
    const bool estornado = texto("estornado") == QLatin1String("S");
    // Each later rule of the list wins over the earlier: reversed, not concluded, outside the bordero.
    if (texto("bordero") == QLatin1String("N") && !estornado)
        return CorDocumento::ForaBordero;
    // Tested before the reversal: estornado 'S' with concluido 'N' gives NaoConcluido.
    if (texto("concluido") == QLatin1String("N"))
        return CorDocumento::NaoConcluido;
    if (estornado)
        return CorDocumento::Estornado;
    return CorDocumento::Normal;
}

// Sorts a list of row indexes, then rebuilds the data set in that order, ascending. An unknown
// field or fewer than two rows leaves it untouched. Equal rows keep their previous order, so
// sorting by data and then by operador leaves each operator's rows in date order.
void ordenar(DataSet& docs, const QString& campo)
{
    const int col = docs.fieldIndex(campo);
    if (col < 0 || docs.recordCount() < 2)
        return;
    // The column's type picks the comparison: as integers 9 comes before 10, while as texts "10"
    // would come first.
    const FieldType tipo = docs.fieldInfo(col).type;
    std::vector<int> ordem(docs.recordCount());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const Field fa = docs.field(a, campo), fb = docs.field(b, campo);
        switch (tipo) {
        case FieldType::Integer:
            return fa.asInteger() < fb.asInteger();
        case FieldType::Decimal:
        case FieldType::Float:
            return fa.asCurrency() < fb.asCurrency();
        case FieldType::Date:
            return fa.asDate() < fb.asDate();
        case FieldType::DateTime:
            return fa.asDateTime() < fb.asDateTime();
        default:
            return QString::localeAwareCompare(fa.asString(), fb.asString()) < 0;
        }
    });
    DataSet novo(docs.fields());
    for (int i : ordem) {
        std::vector<QVariant> linha;
        linha.reserve(docs.fieldCount());
        for (int j = 0; j < docs.fieldCount(); ++j)
            linha.push_back(docs.value(i, j));
        novo.appendRow(std::move(linha));
    }
    // Replaced only at the end, since both the comparisons and the copy read the old rows.
    docs = std::move(novo);
}

// Adds up whatever rows are loaded, reversed documents included unless the search left them out.
Totais totais(const DataSet& docs)
{
    Totais t;
    t.registros = docs.recordCount();
    for (int i = 0; i < docs.recordCount(); ++i) {
        t.bruto += docs.field(i, QStringLiteral("totalbruto")).asCurrency();
        t.desconto += docs.field(i, QStringLiteral("desconto")).asCurrency();
        t.encargos += docs.field(i, QStringLiteral("encargos")).asCurrency();
        t.total += docs.field(i, QStringLiteral("total")).asCurrency();
    }
    return t;
}

// With a working date of 15 July, a document of 15 January is old and one of 16 January is not. An
// invalid date is never old.
bool documentoAntigo(const QDate& data, const QDate& dataTrabalho)
{
    return data.isValid() && data <= dataTrabalho.addMonths(-6);
}

// Only the archive table is read; inc settles the order of rows sharing an nrcontrole.
DataSet itensAntigos(Connection& c, int doc)
{
    return c.select(QStringLiteral("select inc, nrcontrole, codigo, produto, quantidade, preco, total, vendedor, data "
                                   "from vendaarquivo where documento=:doc and cancelado='N' order by nrcontrole, inc"),
                    {{QStringLiteral("doc"), doc}});
}

} // namespace documentos
