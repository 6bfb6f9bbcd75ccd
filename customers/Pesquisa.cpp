/*
 * Builds and runs the customer list's searches, and reads or updates single customers, their
 * balances and the log of record openings. Searches are split in two: a function that only builds
 * a Consulta, and one that runs it on the connection, so the statement can be examined without a
 * database. Typed text is bound as a value; only column names from fixed literals enter the SQL.
 * The opening log needs an order of calls: consultas supplies the rows by which registrarConsulta
 * decides whether to write.
 */
#include "customers/Pesquisa.h"

#include "core/SqlHeads.h"
#include "platform/db/Like.h"

#include <QStringList>

namespace clientes {

namespace {

// Only the end is trimmed; leading blanks stay in the value and take part in the comparison.
QString semBrancosAoFim(const QString& t)
{
    int n = t.size();
    while (n > 0 && t.at(n - 1).isSpace())
        --n;
    return t.left(n);
}

} // namespace

bool soDigitos(ModoPesquisa modo)
{
    return modo == ModoPesquisa::Codigo || modo == ModoPesquisa::Cpf || modo == ModoPesquisa::Cnpj;
}

std::optional<Consulta> montarPesquisa(const Pesquisa& p)
{
    // Refused before any statement is built, so a blank search is told apart from one that finds
    // no rows.
    if (p.texto.trimmed().isEmpty())
        return std::nullopt;
    const QString head = sqlListaClientes;
    const QString prefixoDoTexto = db::prefixoLike(p.texto);
    // The column goes into the text and must come from a literal in this function; the typed text
    // is bound. These modes do not look at the branch or at ativo, so deactivated customers appear
    // too.
    auto porPrefixo = [&](const char* coluna) {
        return Consulta{head + QStringLiteral("where %1 like :t order by nome limit 30").arg(QLatin1String(coluna)),
                        {{QStringLiteral("t"), prefixoDoTexto}}};
    };
    switch (p.modo) {
    case ModoPesquisa::Nome: {
        Consulta q{head + QStringLiteral("\nwhere nome like :t"), {{QStringLiteral("t"), prefixoDoTexto}}};
        if (p.apenasFilial) {
            q.sql += QStringLiteral("\nand codigofilial=:filial");
            q.params.push_back({QStringLiteral("filial"), p.filial.left(5)});
        }
        if (!p.verDesativados)
            q.sql += QStringLiteral("\n and ativo='S'");
        q.sql += QStringLiteral("\norder by nome limit 30");
        return q;
    }
    case ModoPesquisa::Codigo: {
        // Text that is no number, such as "12a", or one too large for 64 bits is searched as code
        // -1. Without the ok test the 0 that toLongLong returns on failure would be searched as if
        // typed.
        bool ok = false;
        const qint64 codigo = p.texto.trimmed().toLongLong(&ok);
        return Consulta{head + QStringLiteral(" where codigo=:c limit 1"), {{QStringLiteral("c"), ok ? codigo : -1}}};
    }
    case ModoPesquisa::Cpf:
        // An exact comparison, not a prefix: the number must be typed as it is stored, punctuation
        // included.
        return Consulta{head + QStringLiteral(" where cpf =:t order by nome  limit 15"),
                        {{QStringLiteral("t"), semBrancosAoFim(p.texto)}}};
    case ModoPesquisa::Cnpj:
        return Consulta{head + QStringLiteral(" where cnpj = :t order by nome  limit 15 "),
                        {{QStringLiteral("t"), semBrancosAoFim(p.texto)}}};
    case ModoPesquisa::Pai:
        return porPrefixo("pai");
    case ModoPesquisa::Mae:
        return porPrefixo("mae");
    case ModoPesquisa::Conjuge:
        return porPrefixo("conjuge");
    case ModoPesquisa::Avalista:
        return porPrefixo("avalista");
    case ModoPesquisa::Apelido:
        return porPrefixo("apelido");
    }
    // Reached only if modo holds a value outside the enumeration; the caller then sees the same
    // result as for blank text.
    return std::nullopt;
}

std::optional<DataSet> procurar(Connection& c, const Pesquisa& p)
{
    const auto q = montarPesquisa(p);
    if (!q)
        return std::nullopt;
    return c.select(q->sql, q->params);
}

std::pair<QString, QChar> mensagemErroPesquisa(ModoPesquisa modo)
{
    switch (modo) {
    case ModoPesquisa::Nome:
    case ModoPesquisa::Cpf:
        return {QStringLiteral("Erro, tente novamente!"), QLatin1Char('E')};
    case ModoPesquisa::Codigo:
        return {QStringLiteral("erro, tente novamente!"), QLatin1Char('E')};
    case ModoPesquisa::Pai:
        return {QStringLiteral("Erro, tente novamente!"), QLatin1Char('I')};
    default:
        return {QStringLiteral("Erro, tente novamente !"), QLatin1Char('E')};
    }
}

Consulta consultaPreCarga(const PreCarga& p)
{
    // Keeps the bound limit between 1 and 1000: 0 becomes 1 and 5000 becomes 1000. A negative
    // limit would be an SQL error.
    const int limite = std::clamp(p.limite, 1, 1000);
    switch (p.tipo) {
    case PreCarga::Codigo: {
        bool ok = false;
        const qint64 codigo = p.valor.trimmed().toLongLong(&ok);
        return {sqlListaClientes + QStringLiteral(" where codigo = :c limit :n"),
                {{QStringLiteral("c"), ok ? codigo : -1}, {QStringLiteral("n"), limite}}};
    }
    case PreCarga::Nome:
        return {sqlListaClientes + QStringLiteral(" where nome like :t order by nome limit :n"),
                {{QStringLiteral("t"), db::prefixoLike(p.valor)}, {QStringLiteral("n"), limite}}};
    // Without a preload the initial list is used, with its own limit of 30 in place of limite.
    case PreCarga::Nenhuma:
        break;
    }
    return consultaInicial();
}

DataSet preCarregar(Connection& c, const PreCarga& p)
{
    const Consulta q = consultaPreCarga(p);
    return c.select(q.sql, q.params);
}

Consulta consultaInicial()
{
    return {sqlListaClientes + QStringLiteral(" order by nome limit 30 "), {}};
}

DataSet listaInicial(Connection& c)
{
    const Consulta q = consultaInicial();
    return c.select(q.sql, q.params);
}

DataSet carregarCliente(Connection& c, qint64 codigo)
{
    return c.select(QStringLiteral("Select * from clientes where codigo=:c"), {{QStringLiteral("c"), codigo}});
}

// A row number outside the list gives default balances, so a list without a selection can be
// passed. With credit 100, debit 30 and cheques 50, saldo is 70 and saldoTotal 20; creditoav is
// carried apart and enters neither.
Saldos saldosDaLinha(const DataSet& lista, int linha)
{
    Saldos s;
    if (linha < 0 || linha >= lista.recordCount())
        return s;
    s.credito = lista.field(linha, QStringLiteral("credito")).asCurrency();
    s.debito = lista.field(linha, QStringLiteral("debito")).asCurrency();
    s.saldo = s.credito - s.debito;
    s.cheques = lista.field(linha, QStringLiteral("debitoch")).asCurrency();
    s.saldoTotal = s.saldo - s.cheques;
    s.av = lista.field(linha, QStringLiteral("creditoav")).asCurrency();
    return s;
}

bool cadastroVencido(const QDate& dataCadastro, int meses, const QDate& hoje)
{
    // A missing date counts as expired. Otherwise the anniversary itself is still valid: 15
    // January 2023 with 12 months expires on 16 January 2024. addMonths falls back to the month's
    // last day when needed, so 31 January plus one month is the end of February.
    if (!dataCadastro.isValid())
        return true;
    return hoje > dataCadastro.addMonths(meses);
}

void renovarCadastro(Connection& c, qint64 codigo)
{
    // Sets data from the server's date and leaves datacadastro untouched.
    c.exec(QStringLiteral("update clientes set data=current_date where codigo=:c"), {{QStringLiteral("c"), codigo}});
}

QString nomeDaFilial(Connection& c, const QString& filial)
{
    const DataSet d = c.select(QStringLiteral("select descricao from filiais where CodigoFilial=:f"),
                               {{QStringLiteral("f"), filial}});
    return d.isEmpty() ? QString() : d.field(0, QStringLiteral("descricao")).asString();
}

DataSet consultas(Connection& c, qint64 codigo, const QString& cpf)
{
    // The test for a non-empty cpfcnpj stops a blank CPF from matching every logged row without a
    // document. The descending inc puts the newest row first, which registrarConsulta relies on.
    return c.select(QStringLiteral("select * from consultaclientes where codigo=:c or (cpfcnpj=:cpf and cpfcnpj<>'') "
                                   "order by inc desc limit 20"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("cpf"), cpf}});
}

// Expects ultimas fresh from consultas for the same customer, since the table is not read again
// here. Only row 0 is compared: openings at branch A, then B, then A on one day write three rows,
// while two in a row at A write one.
bool registrarConsulta(Connection& c, const Sessao& s, qint64 codigo, const QString& nomeFilial, const QString& cpfcnpj,
                       const DataSet& ultimas)
{
    // The newest opening (the list is newest first) decides: once a day per branch.
    if (!ultimas.isEmpty() && ultimas.field(0, QStringLiteral("codigofilial")).asString() == s.filial &&
        ultimas.field(0, QStringLiteral("data")).asDate() == s.data)
        return false;
    // The date is the session's working date, but the time is the server's, so the two may belong
    // to different days. The branch name and document are cut to 50 and 18 characters.
    c.exec(QStringLiteral("insert into consultaclientes (codigo,data,operador,codigofilial,filial,cpfcnpj,hora) "
                          "values (:c, :d, :o, :f, :nf, :doc, current_time)"),
           {{QStringLiteral("c"), codigo},
            {QStringLiteral("d"), s.data},
            {QStringLiteral("o"), s.operador},
            {QStringLiteral("f"), s.filial},
            {QStringLiteral("nf"), nomeFilial.left(50)},
            {QStringLiteral("doc"), cpfcnpj.left(18)}});
    return true;
}

} // namespace clientes
