/*
 * Applies one set of tax and classification values to all the products marked 'X' at a branch, and
 * supplies the lists such values are picked from. blocos turns the filled fields of an Ajuste into
 * column and value pairs, one block per subject. aplicar then runs one update per block and writes
 * a single audit row, all in one transaction. The text it returns, with the number of products per
 * block, is the same text the audit row keeps. The remaining functions only read.
 */
#include "products/AjusteMassa.h"

#include "core/Sessao.h"
#include "core/TabelasFiscais.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace ajusteMassa {

namespace {

// Flattens a result to its first column, so the queries that use it must select the wanted text
// first.
QStringList coluna(const DataSet& d)
{
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i)
        r << d.value(i, 0).toString();
    return r;
}

// One update statement: the caption that precedes its row count and the columns it sets.
struct Bloco {
    QString legenda;
    std::vector<std::pair<QString, QString>> colunas; // column, value
};

// A field that is not set produces no block, so its columns stay as they are. The order of the
// tests is also the order of the updates and of the lines in the report. Column names are fixed
// texts in this function; only the values come from the Ajuste.
std::vector<Bloco> blocos(const Ajuste& a)
{
    std::vector<Bloco> b;
    if (a.ncm)
        b.push_back({QStringLiteral("Alterando NCM e Espécie NCM...    Produtos alterados: "),
                     {{QStringLiteral("ncm"), *a.ncm}, {QStringLiteral("ncmespecie"), a.ncm->left(2)}}});
    // The CST and the origin may arrive as full list entries, so only the leading code is stored:
    // "NN - Sem classificação Fiscal" becomes "NN".
    if (a.icms)
        b.push_back({QStringLiteral("Alterando ICMS...    Produtos alterados: "),
                     {{QStringLiteral("tributacao"), a.icms->cst.left(2)},
                      {QStringLiteral("origem"), a.icms->origem.left(1)},
                      {QStringLiteral("icms"), textoNumero(a.icms->aliquota)},
                      {QStringLiteral("icmsst"), textoNumero(a.icms->aliquotaST)},
                      {QStringLiteral("percentualmargvlradicmsst"), textoNumero(a.icms->margemST)}}});
    // PIS and COFINS store the same five values under different column names, so the names are
    // passed in.
    const auto pisCofins = [&](const QString& legenda, const char* trib, const char* aliq, const char* cstEnt,
                               const char* aliqEnt, const char* susp, const PisCofins& v) {
        b.push_back({legenda,
                     {{QLatin1String(trib), v.cstSaida.left(2)},
                      {QLatin1String(aliq), textoNumero(v.aliquotaSaida)},
                      {QLatin1String(cstEnt), v.cstEntrada.left(2)},
                      {QLatin1String(aliqEnt), textoNumero(v.aliquotaEntrada)},
                      {QLatin1String(susp), v.natureza.left(3)}}});
    };
    if (a.pis)
        pisCofins(QStringLiteral("Alterando PIS...    Produtos alterados: "), "tributacaopis", "pis", "cstpisentrada",
                  "pisentrada", "codigosuspensaopis", *a.pis);
    if (a.cofins)
        pisCofins(QStringLiteral("Alterando COFINS...    Produtos alterados: "), "tributacaocofins", "cofins",
                  "cstcofinsentrada", "cofinsentrada", "codigosuspensaocofins", *a.cofins);
    // Both codes are required; with only one of them set, neither column is changed. Taking five
    // characters and trimming turns an entry such as "5102 Venda" into "5102".
    if (a.cfopEntrada && a.cfopSaida)
        b.push_back({QStringLiteral("Alterando CFOP...    Produtos alterados: "),
                     {{QStringLiteral("cfopentrada"), a.cfopEntrada->left(5).trimmed()},
                      {QStringLiteral("cfopsaida"), a.cfopSaida->left(5).trimmed()}}});
    if (a.grupo)
        b.push_back(
            {QStringLiteral("Alterando GRUPO...    Produtos alterados: "), {{QStringLiteral("grupo"), *a.grupo}}});
    if (a.subgrupo)
        b.push_back({QStringLiteral("Alterando SUBGRUPO...    Produtos alterados: "),
                     {{QStringLiteral("subgrupo"), *a.subgrupo}}});
    return b;
}

} // namespace

// Writes a number in its shortest form: 18.0000 gives "18" and 1.6500 gives "1.65". The four
// decimals guarantee a point that stops the removal of zeros, so 100.0000 ends as "100" and not as
// "1".
QString textoNumero(Currency v)
{
    QString t = v.toString(4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == u"-0" ? QStringLiteral("0") : t;
}

// Every block filters on the same mark, which no block changes, so all of them reach the same
// products. An exception in any update leaves the transaction block before the audit row is
// written, and no report is returned.
QString aplicar(Connection& c, const Sessao& s, const Ajuste& a)
{
    const QString t = tabelaProdutosDaFilial(s.filial);
    QStringList linhas;
    db::emTransacao(c, [&] {
        // The list lives outside the lambda, so it is emptied at the start of each run to keep a
        // repeated one from listing blocks twice.
        linhas.clear();
        for (const Bloco& b : blocos(a)) {
            QStringList sets;
            Params p = {{QStringLiteral("filial"), s.filial}};
            for (std::size_t i = 0; i < b.colunas.size(); ++i) {
                // The index ties each column to its parameter: the NCM block becomes "ncm = :v0,
                // ncmespecie = :v1".
                sets << QStringLiteral("%1 = :v%2").arg(b.colunas[i].first).arg(i);
                p.push_back({QStringLiteral("v%1").arg(i), b.colunas[i].second});
            }
            // The connection reports the rows matched, changed or not.
            const qint64 n = c.exec(QStringLiteral("update %1 set %2 where marcado = 'X' and codigofilial = :filial")
                                        .arg(t, sets.join(QStringLiteral(", "))),
                                    p);
            linhas << b.legenda + QString::number(n);
        }
        // One row covers the whole adjustment, with "filtro" in place of a product code because
        // the change is not about a single product. It is written even when no block was set, with
        // an empty note.
        acesso::RegistroAuditoria r;
        r.tabela = QStringLiteral("Produtos");
        r.acao = QStringLiteral("Ajuste em massa");
        r.codigoproduto = QStringLiteral("filtro");
        r.observacao = linhas.join(QLatin1Char('\n'));
        acesso::registrarAuditoria(c, s, r);
    });
    return linhas.join(QLatin1Char('\n'));
}

QStringList cstsIcms()
{
    QStringList l = tabelasFiscais::cstIcmsNormal();
    // Added to the standard list so that a product can be given the code "NN", which is what
    // blocos cuts from this entry.
    l << QStringLiteral("NN - Sem classificação Fiscal");
    return l;
}

// Accepts a bare code or a full list entry, since only the first two characters are compared.
bool cstSemAliquota(const QString& cst)
{
    static const QStringList sem = {QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("41"),
                                    QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("80")};
    return sem.contains(cst.left(2));
}

// The type is tested here and not in the query, so the limit of 100 counts operations of every
// type. Each entry starts with the code, as blocos needs to cut it back out.
QStringList cfops(Connection& c, QChar tipo)
{
    const DataSet d = c.select(QStringLiteral("select codigo, descricao, tipo from nfoperacao order by inc limit 100"));
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i)
        if (d.value(i, 2).toString() == QString(tipo))
            r << d.value(i, 0).toString() + QLatin1Char(' ') + d.value(i, 1).toString();
    return r;
}

bool temNaturezas(Connection& c)
{
    return c.scalar(QStringLiteral("select count(*) from tabelacstpiscofins")).toLongLong() > 0;
}

// A row matches when its cst text contains the two-character code anywhere, so one row can serve
// several codes: "04,06" is found by "04" and by "06". The coalesce keeps rows without a
// description, because concat with a null would turn the whole entry null. blocos later keeps the
// first three characters of the chosen entry.
QStringList naturezas(Connection& c, const QString& cst)
{
    return coluna(c.select(QStringLiteral("select concat(codigosuspensao, '-', coalesce(descricaoproduto, '')) as t "
                                          "from tabelacstpiscofins where instr(cst, :cst) > 0 order by t"),
                           {{QStringLiteral("cst"), cst.left(2)}}));
}

QStringList grupos(Connection& c)
{
    QStringList r = coluna(c.select(QStringLiteral("select grupo from grupos order by grupo")));
    // Upper case is applied after the query, so the order remains the one the database gave.
    for (QString& g : r)
        g = g.toUpper();
    return r;
}

// The group is bound as received, and an unknown group gives an empty list.
QStringList subgrupos(Connection& c, const QString& grupo)
{
    QStringList r = coluna(c.select(QStringLiteral("select subgrupo from subgrupos where grupo = :g order by subgrupo"),
                                    {{QStringLiteral("g"), grupo}}));
    for (QString& g : r)
        g = g.toUpper();
    return r;
}

bool grupoExiste(Connection& c, const QString& grupo)
{
    return c.scalar(QStringLiteral("select count(*) from grupos where grupo = :g"), {{QStringLiteral("g"), grupo}})
               .toLongLong() > 0;
}

// Decided by the first character of tipoempresa alone: 7, 8 or 9 gives true. The test for an empty
// text must come first, because at(0) needs at least one character.
bool simplesNacional(Connection& c, const QString& filial)
{
    const QString tipo = c.scalar(QStringLiteral("select tipoempresa from filiais where codigofilial = :f"),
                                  {{QStringLiteral("f"), filial}})
                             .toString();
    return !tipo.isEmpty() && QStringLiteral("789").contains(tipo.at(0));
}

} // namespace ajusteMassa
