/*
 * Reads the lists and yes/no facts the product windows need, querying the connection passed in on
 * each call. Results with several columns stay a DataSet, lists of names are drawn out by coluna,
 * and existence checks look only at whether a row came back. No state is kept between the
 * functions, so they need no order of calls.
 */
#include "products/ConsultasCadastro.h"

#include "core/Sessao.h"

namespace cadastro {

DataSet filiaisParaCopia(Connection& c)
{
    return c.select(QStringLiteral(
        "SELECT codigofilial, fantasia, grupo from filiais where codigofilial<>'00001' order by codigofilial"));
}

DataSet classesDaFilial(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select codigo, descricao from classe where codigofilial = :f"),
                    {{QStringLiteral("f"), filial}});
}

QString tipoEmpresa(Connection& c, const QString& filial)
{
    return c
        .scalar(QStringLiteral("select tipoempresa from filiais where codigofilial = :f"),
                {{QStringLiteral("f"), filial}})
        .toString();
}

// Only an exact upper-case S gives true; another value, an empty one or a branch with no
// configfinanc row gives false.
bool cadastroInterligado(Connection& c, const QString& filial)
{
    return c.scalar(QStringLiteral("select produtoscadastro from configfinanc where codigofilial = :f"),
                    {{QStringLiteral("f"), filial}})
               .toString() == u"S";
}

// The branch is not part of the condition, so a picture kept under any branch will do. The empty
// check comes first because without a row there is no field to read.
QByteArray imagemDoProduto(Connection& c, const QString& codigo)
{
    const DataSet img = c.select(
        QStringLiteral("select codigoprod, codigofilial, imagem from produtosimagens where codigoprod = :c limit 1"),
        {{QStringLiteral("c"), codigo}});
    return img.isEmpty() ? QByteArray() : img.field(QStringLiteral("imagem")).asBytes();
}

// A table name cannot be a bound parameter, so it goes into the text by way of
// tabelaProdutosValida, while the barcode stays bound.
bool codigoBarrasNaTabela(Connection& c, const QString& tabela, const QString& codigobarras)
{
    return c
        .scalar(QStringLiteral("select 1 from %1 where codigobarras = :b limit 1").arg(tabelaProdutosValida(tabela)),
                {{QStringLiteral("b"), codigobarras}})
        .isValid();
}

bool temTabelaJuros(Connection& c, const QString& filial)
{
    return c
        .scalar(QStringLiteral("select 1 from juros where codigofilial = :f limit 1"), {{QStringLiteral("f"), filial}})
        .isValid();
}

namespace {

// Keeps the order of the rows and any duplicates; no rows give an empty list.
QStringList coluna(const DataSet& ds, const QString& nome)
{
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i)
        out << ds.field(i, nome).asString();
    return out;
}

} // namespace

QStringList nomesDeGrupos(Connection& c)
{
    return coluna(c.select(QStringLiteral("select grupo from grupos order by grupo")), QStringLiteral("grupo"));
}

bool grupoExiste(Connection& c, const QString& grupo)
{
    return !c.select(QStringLiteral("select grupo from grupos where grupo = :g limit 1"),
                     {{QStringLiteral("g"), grupo}})
                .isEmpty();
}

QStringList subgruposDoGrupo(Connection& c, const QString& grupo)
{
    return coluna(c.select(QStringLiteral("Select subgrupo from subgrupos where grupo = :g order by subgrupo"),
                           {{QStringLiteral("g"), grupo}}),
                  QStringLiteral("subgrupo"));
}

QStringList nomesDeSecoes(Connection& c)
{
    return coluna(c.select(QStringLiteral("select secao from secao")), QStringLiteral("secao"));
}

bool secaoExiste(Connection& c, const QString& secao)
{
    return !c.select(QStringLiteral("select secao from secao where secao = :s limit 1"), {{QStringLiteral("s"), secao}})
                .isEmpty();
}

// Only the first two characters of cst are searched for, anywhere in the column: "06 - x" becomes
// %06%. An empty cst becomes %%, which matches every row whose cst is not null.
QStringList codigosSuspensao(Connection& c, const QString& cst)
{
    return coluna(c.select(QStringLiteral("SELECT CONCAT(codigosuspensao, '-', descricaoproduto) AS codsuspensao FROM "
                                          "tabelacstpiscofins WHERE cst LIKE :cst order by codsuspensao"),
                           {{QStringLiteral("cst"), QLatin1Char('%') + cst.left(2) + QLatin1Char('%')}}),
                  QStringLiteral("codsuspensao"));
}

int contarCodigosSuspensao(Connection& c)
{
    return c.scalar(QStringLiteral("select count(1) as i from tabelacstpiscofins")).toInt();
}

} // namespace cadastro
