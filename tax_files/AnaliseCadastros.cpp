/*
 * Builds and runs the queries that measure how well a branch's registry is filled in.
 * camposEmBranco, aliquotasIcms and valoresPisCofins each return master lines, and detalhe takes
 * one of those lines back and turns it into a condition that lists its records. The line is the
 * only link between the two steps, so its campo and valor must reach detalhe unchanged. Table and
 * column names are placed in the SQL text and therefore come from fixed names or checked lists,
 * while the branch and the selected value are bound. Nothing is kept between calls apart from the
 * constant lists.
 */
#include "tax_files/AnaliseCadastros.h"

#include "core/Sessao.h"

#include <stdexcept>

namespace analise {

namespace {

// Every query on a chosen table gets its name here, so Nenhuma stops with an exception before any
// SQL is built.
QString tabelaSql(Tabela t, const QString& filial)
{
    switch (t) {
    case Tabela::Produtos:
        return tabelaProdutosDaFilial(filial);
    case Tabela::Clientes:
        return QStringLiteral("clientes");
    case Tabela::Fornecedores:
        return QStringLiteral("fornecedores");
    case Tabela::Nenhuma:
        break;
    }
    throw std::invalid_argument("nenhuma tabela escolhida");
}

// The column's own spelling from the fixed list, or an exception for anything else.
QString campoValido(Tabela t, const QString& campo)
{
    // Case is ignored in the match, but the list's own text is returned: "CUSTO" comes back as
    // "custo". The caller's string never reaches the SQL. For Nenhuma the list is empty, so any
    // name is refused.
    for (const QString& c : camposDaTabela(t))
        if (c.compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    throw std::invalid_argument(("campo fora da lista: " + campo).toStdString());
}

// The blank condition of one column, by its type on the server.
QString condicaoEmBranco(Connection& c, const QString& tabela, const QString& campo)
{
    // Limited to the current database, since a table of the same name in another schema could give
    // the column a different type.
    const QString tipo = c.scalar(QStringLiteral("select lower(data_type) from information_schema.columns where "
                                                 "table_schema = database() and table_name = :t and column_name = :c"),
                                  {{QStringLiteral("t"), tabela}, {QStringLiteral("c"), campo}})
                             .toString();
    // Numbers need their own test, and text must not share it: MySQL turns non-numeric text into 0
    // when comparing it with a number, so "= 0" on a text column would count filled fields as
    // blank.
    static const QStringList numeros = {
        QStringLiteral("tinyint"), QStringLiteral("smallint"), QStringLiteral("mediumint"), QStringLiteral("int"),
        QStringLiteral("bigint"),  QStringLiteral("decimal"),  QStringLiteral("float"),     QStringLiteral("double")};
    static const QStringList datas = {QStringLiteral("date"), QStringLiteral("datetime"), QStringLiteral("timestamp")};
    // The parentheses matter because callers add "and codigofilial = :f". Without them the "and"
    // would bind first and NULL rows of other branches would come in.
    if (numeros.contains(tipo))
        return QStringLiteral("(%1 is null or %1 = 0)").arg(campo);
    if (datas.contains(tipo))
        return QStringLiteral("(%1 is null or %1 = '0000-00-00')").arg(campo);
    // Types found in neither list, such as varchar or char, end here.
    return QStringLiteral("(%1 is null or %1 = '')").arg(campo);
}

// For captions only: quotes inside the text are not doubled, so the result is no substitute for a
// bound SQL value.
QString citado(const QString& t)
{
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Turns a result set into master lines, with the caller naming the columns for the first cell, the
// second cell and the value. The same column may serve twice, as icms does for the ICMS rates.
std::vector<LinhaMestre> linhas(const DataSet& d, const QString& primeira, const QString& segunda, const QString& valor)
{
    std::vector<LinhaMestre> r;
    for (int i = 0; i < d.recordCount(); ++i) {
        LinhaMestre l;
        l.campo = d.field(i, primeira).asString();
        l.texto = d.field(i, segunda).asString();
        // A NULL column leaves valor as a null QVariant, which is how detalhe knows to ask for "is
        // null" instead of comparing with a text.
        if (!d.field(i, valor).isNull())
            l.valor = d.field(i, valor).asString();
        r.push_back(l);
    }
    return r;
}

} // namespace

QString nomeTabela(Tabela t)
{
    switch (t) {
    case Tabela::Produtos:
        return QStringLiteral("Produtos");
    case Tabela::Clientes:
        return QStringLiteral("Clientes");
    case Tabela::Fornecedores:
        return QStringLiteral("Fornecedores");
    case Tabela::Nenhuma:
        break;
    }
    return {};
}

const QStringList& campoProd()
{
    // Also the list campoValido checks against, so a column is accepted for analysis only once it
    // is added here. It must exist in each table tabelaProdutosDaFilial can return.
    static const QStringList l = {
        QStringLiteral("codigobarras"), QStringLiteral("descricao"), QStringLiteral("unidade"),
        QStringLiteral("fabricante"),   QStringLiteral("icms"),      QStringLiteral("grupo"),
        QStringLiteral("subgrupo"),     QStringLiteral("custo"),     QStringLiteral("precovenda")};
    return l;
}

const QStringList& campoCli()
{
    static const QStringList l = {QStringLiteral("nascimento"), QStringLiteral("sexo"),     QStringLiteral("endereco"),
                                  QStringLiteral("numero"),     QStringLiteral("bairro"),   QStringLiteral("cep"),
                                  QStringLiteral("estado"),     QStringLiteral("cidade"),   QStringLiteral("cpf"),
                                  QStringLiteral("cnpj"),       QStringLiteral("situacao"), QStringLiteral("credito")};
    return l;
}

const QStringList& campoFor()
{
    static const QStringList l = {QStringLiteral("razaosocial"), QStringLiteral("cgc"), QStringLiteral("inscricao"),
                                  QStringLiteral("estado")};
    return l;
}

const QStringList& camposDaTabela(Tabela t)
{
    // Static because the function returns a reference, which must stay valid after the call for
    // Nenhuma too.
    static const QStringList nenhum;
    switch (t) {
    case Tabela::Produtos:
        return campoProd();
    case Tabela::Clientes:
        return campoCli();
    case Tabela::Fornecedores:
        return campoFor();
    case Tabela::Nenhuma:
        break;
    }
    return nenhum;
}

// The label is both what the user sees and the key by which detalhe finds the column again, so
// each must be unique. It is also written between quotes in the SQL of valoresPisCofins, so it
// must not contain a quote. The order here is the order of the result.
const std::vector<std::pair<QString, QString>>& rotulosPisCofins()
{
    static const std::vector<std::pair<QString, QString>> l = {
        {QStringLiteral("ALIQ.PIS.ENT"), QStringLiteral("pisentrada")},
        {QStringLiteral("CST.PIS.ENT"), QStringLiteral("cstpisentrada")},
        {QStringLiteral("ALIQ.COFINS.ENT"), QStringLiteral("cofinsentrada")},
        {QStringLiteral("CST.COFINS.ENT"), QStringLiteral("cstcofinsentrada")},
        {QStringLiteral("ALIQ.PIS.SAI"), QStringLiteral("pis")},
        {QStringLiteral("CST.PIS.SAI"), QStringLiteral("tributacaopis")},
        {QStringLiteral("ALIQ.COFINS.SAI"), QStringLiteral("cofins")},
        {QStringLiteral("CST.COFINS.SAI"), QStringLiteral("tributacaocofins")},
    };
    return l;
}

// Runs two queries per field, one for the column's type and one for the count. A name outside the
// list throws at its turn, and the lines already gathered are lost with it.
std::vector<LinhaMestre> camposEmBranco(Connection& c, Tabela t, const QString& filial, const QStringList& campos)
{
    const QString tabela = tabelaSql(t, filial);
    std::vector<LinhaMestre> r;
    for (const QString& nome : campos) {
        const QString campo = campoValido(t, nome);
        QString sql = QStringLiteral("select count(*) from %1 where %2 and codigofilial = :f")
                          .arg(tabela, condicaoEmBranco(c, tabela, campo));
        if (t == Tabela::Produtos)
            sql += QStringLiteral(" and situacao <> 'Inativo'");
        const qint64 n = c.scalar(sql, {{QStringLiteral("f"), filial}}).toLongLong();
        // valor stays null on these lines; detalhe works out the blank condition again from campo
        // and does not look at it.
        if (n > 0)
            r.push_back({campo, QString::number(n), {}});
    }
    return r;
}

std::vector<LinhaMestre> aliquotasIcms(Connection& c, const QString& filial)
{
    // The rate is read as text, so the line keeps the server's own spelling for display and for
    // the later comparison. Forty products at a rate that casts to "18" give campo "18", texto
    // "40" and valor "18". Products with a NULL rate form a group of their own.
    const DataSet d = c.select(QStringLiteral("select cast(icms as char) as icms, count(*) as qtd from %1 "
                                              "where codigofilial = :f group by icms")
                                   .arg(tabelaProdutosDaFilial(filial)),
                               {{QStringLiteral("f"), filial}});
    return linhas(d, QStringLiteral("icms"), QStringLiteral("qtd"), QStringLiteral("icms"));
}

std::vector<LinhaMestre> valoresPisCofins(Connection& c, const QString& filial)
{
    const QString tabela = tabelaProdutosDaFilial(filial);
    QStringList partes;
    Params p;
    int i = 0;
    for (const auto& [rotulo, coluna] : rotulosPisCofins()) {
        // Each part binds the branch under its own name, f1 for the first label, f2 for the
        // second. The same counter is written into the part as ordem.
        const QString f = QStringLiteral("f%1").arg(++i);
        partes << QStringLiteral("(select '%1' as campo, cast(%2 as char) as valor, count(*) as qtd, %3 as ordem "
                                 "from %4 where codigofilial = :%5 group by %2)")
                      .arg(rotulo, coluna, QString::number(i), tabela, f);
        p.push_back({f, filial});
    }
    // A union promises no order by itself, so ordem keeps the labels in list order. The order of
    // the values within one label is not fixed.
    const DataSet d = c.select(partes.join(QStringLiteral(" union all ")) + QStringLiteral(" order by ordem"), p);
    return linhas(d, QStringLiteral("campo"), QStringLiteral("valor"), QStringLiteral("valor"));
}

// Rebuilds the condition behind a master line in one of two ways: products from a rate or
// PIS/COFINS result are selected by value, everything else by the blank test. For customers and
// suppliers the blank test is used whatever r says.
Detalhe detalhe(Connection& c, Tabela t, Resultado r, const QString& filial, const LinhaMestre& linha)
{
    Detalhe d;
    const QString tabela = tabelaSql(t, filial);
    Params p = {{QStringLiteral("f"), filial}};
    QString condicao;
    if (t == Tabela::Produtos && r != Resultado::EmBranco) {
        QString coluna = QStringLiteral("icms");
        if (r == Resultado::PisCofins) {
            coluna.clear();
            for (const auto& [rotulo, col] : rotulosPisCofins())
                if (rotulo == linha.campo)
                    coluna = col;
            // No label matched, so there is no column to query, and an exception is better than
            // SQL with a hole in it.
            if (coluna.isEmpty())
                throw std::invalid_argument(("rótulo fora da lista: " + linha.campo).toStdString());
        }
        // In SQL "= NULL" is never true, so the line for NULL needs a condition of its own, and
        // then no :v is bound.
        if (linha.valor.isNull())
            condicao = QStringLiteral("%1 is null").arg(coluna);
        else {
            condicao = QStringLiteral("%1 = :v").arg(coluna);
            p.push_back({QStringLiteral("v"), linha.valor});
        }
        // Examples: "Produtos com CST.PIS.ENT = 50" for a PIS/COFINS line, "Produtos com alíquota
        // de '18%'" for an ICMS line.
        d.legenda = r == Resultado::PisCofins
                        ? QStringLiteral("Produtos com ") + linha.campo + QStringLiteral(" = ") + linha.texto
                        : QStringLiteral("Produtos com alíquota de ") + citado(linha.campo + QLatin1Char('%'));
    } else {
        // The name is checked again here because the line comes from the caller, and it goes into
        // the SQL text.
        const QString campo = campoValido(t, linha.campo);
        condicao = condicaoEmBranco(c, tabela, campo);
        d.legenda = t == Tabela::Produtos
                        ? QStringLiteral("Detalhe dos campo ") + citado(campo) + QStringLiteral(" em branco")
                        : QStringLiteral("Detalhe dos campos") + citado(campo) + QStringLiteral(" em branco");
    }
    QString nome;
    d.titulo1 = QStringLiteral("Código");
    switch (t) {
    case Tabela::Produtos:
        nome = QStringLiteral("descricao");
        d.titulo2 = QStringLiteral("Descrição");
        break;
    case Tabela::Clientes:
        nome = QStringLiteral("nome");
        d.titulo2 = QStringLiteral("Nome ");
        break;
    // Only Fornecedores can get here, as tabelaSql has already thrown for Nenhuma.
    default:
        nome = QStringLiteral("razaosocial");
        d.titulo2 = QStringLiteral("Empresa ");
        break;
    }
    // Sorted by name, with the code deciding between equal names so that the order stays the same
    // from one call to the next.
    const DataSet rows = c.select(QStringLiteral("select codigo, %1 as nome from %2 where %3 and codigofilial = :f "
                                                 "order by %1, codigo")
                                      .arg(nome, tabela, condicao),
                                  p);
    for (int i = 0; i < rows.recordCount(); ++i)
        d.linhas.emplace_back(rows.field(i, QStringLiteral("codigo")).asString(),
                              rows.field(i, QStringLiteral("nome")).asString());
    // Added after the query because it shows the number of rows just read; the captions for
    // customers and suppliers carry no count.
    if (t == Tabela::Produtos)
        d.legenda += QStringLiteral(" Qtd: ") + QString::number(rows.recordCount());
    return d;
}

DataSet registrosValidacao(Connection& c, Tabela t, const QString& filial)
{
    // A comparison with NULL is not true, so "<> ''" leaves out NULL numbers as well as empty
    // ones.
    if (t == Tabela::Clientes)
        return c.select(QStringLiteral("select codigo, nome, cnpj, inscricao, estado from clientes where cnpj <> '' "
                                       "and inscricao <> '' and codigofilial = :f order by codigo"),
                        {{QStringLiteral("f"), filial}});
    // The aliases give suppliers the same column names as customers (razaosocial as nome, cgc as
    // cnpj), so a caller can read both results the same way.
    if (t == Tabela::Fornecedores)
        return c.select(QStringLiteral("select codigo, razaosocial as nome, cgc as cnpj, inscricao, estado from "
                                       "fornecedores where cgc <> '' and inscricao <> '' and codigofilial = :f "
                                       "order by codigo"),
                        {{QStringLiteral("f"), filial}});
    throw std::invalid_argument("validação só de clientes e fornecedores");
}

} // namespace analise
