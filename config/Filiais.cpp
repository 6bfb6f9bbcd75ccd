/*
 * Keeps the branch register in filiais and what hangs on it: the parameter row, the logo, the
 * collection account text, the product copy and the company groups in empresas. Registration and
 * alteration take their data as a map keyed by column name; the two column lists drive both the
 * SQL text and the lookups, and valorFilial converts each value for binding. The writing functions
 * do not call verificarFilial, so a caller runs it first. Nor does registrarFilial copy products:
 * copiarProdutosMatriz is a separate call with its own transaction.
 */
#include "config/Filiais.h"

#include "core/Helpers.h"
#include "core/ValidaIE.h"
#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"

#include <QRegularExpression>
#include <QSet>

namespace config {

// Each name is both a column put into the SQL text and the key read from the data map, so an entry
// must match both. The split keeps blanks, so a space after a comma would become part of the key.
const QStringList& colunasRegistroFilial()
{
    static const QStringList cols =
        QStringLiteral(
            "grupo,codigofilial,descricao,empresa,fantasia,cnpj,inscricao,inscricaomunicipal,endereco,cidade,bairro,cep,"
            "estado,telefone1,telefone2,telefone3,email,contactocobranca,telefonecobranca,conta,bancoconta,ativa,contadespesa,"
            "subconta,descricaoconta,descricaosubconta,smtp,porta,usuarioemail,senhaemail,website,data,cnae,descricaoCNAE,"
            "tipoempresa,numero,contador,crccontador,contadespesaCA,subcontadespesaCA,descricaocontaCA,"
            "descricaosubcontaCA,nomeCobranca,enderecoCobranca,bairroCobranca,cidadeCobranca,cepCobranca,ufCobranca,"
            "indicadoratividade,cpfcontador,cnpjcontador,cepcontador,enderecocontador,numerocontador,complementocontador,"
            "bairrocontador,telefonecontador,faxcontador,cidadecontador,estadocontador,emailcontador,responsavel,"
            "cpfresponsavel,crt,observacao,atvidadereceitabruta,percentualreceitabruta,codigodctf")
            .split(u',');
    return cols;
}

// This list takes datacontrato from the map, where the registration list has data, filled by the
// server. codigofilial is included, so an alteration can change the branch's code.
const QStringList& colunasAlteracaoFilial()
{
    static const QStringList cols =
        QStringLiteral(
            "grupo,codigofilial,descricao,empresa,fantasia,cnpj,inscricao,inscricaomunicipal,endereco,cidade,bairro,cep,"
            "estado,telefone1,telefone2,telefone3,email,contactocobranca,telefonecobranca,conta,bancoconta,ativa,contadespesa,"
            "subconta,descricaoconta,descricaosubconta,smtp,porta,usuarioemail,senhaemail,website,datacontrato,cnae,descricaocnae,"
            "tipoempresa,numero,contador,crccontador,cpfcontador,cnpjcontador,cepcontador,enderecocontador,numerocontador,"
            "cidadecontador,estadocontador,bairrocontador,telefonecontador,faxcontador,emailcontador,contadespesaCA,"
            "subcontadespesaCA,descricaocontaCA,descricaosubcontaCA,nomeCobranca,enderecoCobranca,bairroCobranca,"
            "cidadeCobranca,cepCobranca,ufCobranca,responsavel,cpfresponsavel,crt,observacao,atvidadereceitabruta,"
            "percentualreceitabruta,codigodctf")
            .split(u',');
    return cols;
}

// Pads the bank to three digits, so 1 and "45678-9" give "001 - 45678-9", the form
// contaCorrenteDoTexto splits again. Without a bank, or with a blank number, conta comes back
// unchanged.
QString textoContaCorrente(int banco, const QString& conta)
{
    if (banco <= 0 || conta.trimmed().isEmpty())
        return conta;
    return QString::number(banco).rightJustified(3, u'0') + QStringLiteral(" - ") + conta;
}

ContaCorrente contaCorrenteDoTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    // The pattern wants exactly three digits, then a space, a hyphen and a space: "001 - 45678-9"
    // gives bank 1 and "45678-9", while "45678-9" does not match and is kept whole with bank 0.
    static const QRegularExpression comBanco(QStringLiteral("^(\\d{3}) - (.+)$"));
    const QRegularExpressionMatch m = comBanco.match(t);
    if (m.hasMatch())
        return {m.captured(1).toInt(), m.captured(2).trimmed()};
    return {0, t};
}

QStringList contasCorrentes(Connection& conexao)
{
    const DataSet d = conexao.select(QStringLiteral("select distinct codigobanco, conta from contasbanco"
                                                    " order by codigobanco, conta"));
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i)
        r << textoContaCorrente(int(d.field(i, QStringLiteral("codigobanco")).asInteger()),
                                d.field(i, QStringLiteral("conta")).asString());
    return r;
}

// Zero padding keeps text order equal to number order: after "00009" comes 10, padded to "00010".
// The code is only read, not reserved, so two callers can be offered the same one.
QString proximoCodigoFilial(Connection& conexao)
{
    const QVariant ultimo =
        conexao.scalar(QStringLiteral("select codigofilial from filiais order by codigofilial desc limit 1"));
    const int proximo = ultimo.isValid() ? ultimo.toString().toInt() + 1 : 1;
    return CompletaZeros(QString::number(proximo), 5);
}

// Returns at the first failed check, so one message and one focus column come back per call;
// nullopt means that all of them passed.
std::optional<RecusaFilial> verificarFilial(const QVariantMap& d)
{
    auto texto = [&](const char* c) { return d.value(QString::fromLatin1(c)).toString(); };
    if (texto("responsavel").trimmed().isEmpty())
        return RecusaFilial{QStringLiteral("Digite o nome do responsável pela empresa !"),
                            QStringLiteral("responsavel")};
    if (texto("grupo").trimmed().isEmpty())
        return RecusaFilial{QStringLiteral("Grupo não pode ser vazio !"), QStringLiteral("grupo")};
    // A collection account needs both the expense account and the sub-account; the focus goes to
    // contadespesa even when just subconta is blank.
    if (!texto("conta").trimmed().isEmpty() &&
        (texto("contadespesa").trimmed().isEmpty() || texto("subconta").trimmed().isEmpty()))
        return RecusaFilial{QStringLiteral("Existe uma conta para cobrança. Escolha conta e sub-conta de despesas para "
                                           "lançamento de débito da tarifação da cobrança !"),
                            QStringLiteral("contadespesa")};
    // A blank registration passes unchecked; otherwise it is checked against the state, of which
    // only the first two characters of the text are used.
    if (!texto("inscricao").trimmed().isEmpty() && !ValidaIE(texto("inscricao"), texto("estado").left(2), true))
        return RecusaFilial{QStringLiteral("Inscrição Estadual inválida !!"), QStringLiteral("inscricao")};
    return std::nullopt;
}

namespace {

// Shapes one map value for its column; names are compared with their case, as spelled in the
// column lists. Columns without a rule of their own go as text, and a missing key becomes a null
// QString.
QVariant valorFilial(const QVariantMap& d, const QString& coluna)
{
    const QVariant v = d.value(coluna);
    if (coluna == QLatin1String("porta"))
        return v.toString().trimmed().isEmpty() ? QVariant(0) : QVariant(v.toString().trimmed().toLongLong());
    if (coluna == QLatin1String("percentualreceitabruta")) {
        // The decimal comma becomes a point, "1,65" to "1.65", and the number stays text, so it is
        // not converted to double here.
        QString t = v.toString().trimmed();
        t.replace(u',', u'.');
        return t.isEmpty() ? QStringLiteral("0") : t;
    }
    if (coluna == QLatin1String("bancoconta"))
        return v.toInt();
    if (coluna == QLatin1String("datacontrato"))
        return v.toDate().isValid() ? QVariant(v.toDate()) : QVariant();
    return v.isValid() ? v.toString() : QString();
}

} // namespace

void registrarFilial(Connection& conexao, const QVariantMap& dados)
{
    Params params;
    QStringList valores;
    for (const QString& c : colunasRegistroFilial()) {
        // These two columns get SQL text instead of a placeholder, and so no entry in params; the
        // others add one to each. Either way valores gains one item per column, in step with the
        // column list.
        if (c == QLatin1String("data")) {
            valores << QStringLiteral("current_date");
        } else if (c == QLatin1String("complementocontador")) {
            valores << QStringLiteral("''");
        } else {
            valores << QStringLiteral(":") + c;
            params.emplace_back(c, valorFilial(dados, c));
        }
    }
    // The transaction is opened inside the lambda, so a repeated run starts a new one; the params
    // built above are only read and can serve each run.
    db::repetirSeConflito(conexao, [&] {
        Transaction t(conexao);
        conexao.exec(QStringLiteral("insert into filiais (") + colunasRegistroFilial().join(u',') +
                         QStringLiteral(") values (") + valores.join(u',') + QStringLiteral(")"),
                     params);
        conexao.exec(QStringLiteral("insert ignore into configfinanc (codigofilial) values (:filial)"),
                     {{QStringLiteral("filial"), dados.value(QStringLiteral("codigofilial")).toString()}});
        t.commit();
    });
}

void alterarFilial(Connection& conexao, const QString& codigoOriginal, const QVariantMap& dados)
{
    QStringList sets;
    Params params;
    for (const QString& c : colunasAlteracaoFilial()) {
        sets << c + QStringLiteral(" = :") + c;
        params.emplace_back(c, valorFilial(dados, c));
    }
    // The old code needs its own placeholder, since :codigofilial already carries the code from
    // the map in the set list.
    params.emplace_back(QStringLiteral("original"), codigoOriginal);
    const qint64 n = conexao.exec(QStringLiteral("update filiais set ") + sets.join(QStringLiteral(", ")) +
                                      QStringLiteral(" where codigofilial = :original"),
                                  params);
    if (n == 0)
        throw DbError(0, QStringLiteral("A filial %1 não foi encontrada; nada foi alterado.").arg(codigoOriginal));
}

void gravarLogomarca(Connection& conexao, const QString& codigofilial, const QByteArray& jpeg)
{
    conexao.exec(QStringLiteral("update filiais set logomarca = :logo where codigofilial = :filial"),
                 {{QStringLiteral("logo"), jpeg}, {QStringLiteral("filial"), codigofilial}});
}

namespace {

// Columns of the product copy that start empty in the new branch.
QVariant valorZeradoProduto(const QString& coluna)
{
    // The result is SQL text for the select list, not a value to bind; an invalid QVariant means
    // that the column is copied from the product.
    static const QSet<QString> zeros = [] {
        QSet<QString> s = {
            QStringLiteral("quantidade"),      QStringLiteral("qtdprateleiras"), QStringLiteral("qtdanterior"),
            QStringLiteral("qtdultent"),       QStringLiteral("qtddeposito"),    QStringLiteral("qtdprovisoria"),
            QStringLiteral("descprovisorio"),  QStringLiteral("pedidoand"),      QStringLiteral("qtdultpedido"),
            QStringLiteral("inventario"),      QStringLiteral("anoinventario"),  QStringLiteral("custototal"),
            QStringLiteral("qtdprevenda"),     QStringLiteral("qtdretida"),      QStringLiteral("qtdminimadesc"),
            QStringLiteral("inventarionumero")};
        // Adds three columns per month with a two-digit prefix: month 3 gives 03qtd, 03custos and
        // 03vendas.
        for (int m = 1; m <= 12; ++m) {
            const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            s << mm + QStringLiteral("qtd") << mm + QStringLiteral("custos") << mm + QStringLiteral("vendas");
        }
        return s;
    }();
    static const QSet<QString> nulos = {QStringLiteral("dataultent"), QStringLiteral("dataultpedido"),
                                        QStringLiteral("dataultvenda"), QStringLiteral("dataaltpreco")};
    const QString c = coluna.toLower();
    if (zeros.contains(c))
        return QStringLiteral("0");
    if (nulos.contains(c))
        return QStringLiteral("null");
    if (c == QLatin1String("lote"))
        return QStringLiteral("''");
    return {};
}

} // namespace

int copiarProdutosMatriz(Connection& conexao, const QString& novaFilial)
{
    if (novaFilial == QLatin1String("00001"))
        return 0;
    // The column names come from the database's own description of the two tables, never from typed
    // text; only columns present in both are copied.
    const DataSet colunas = conexao.select(QStringLiteral(
        "select f.column_name as coluna from information_schema.columns f "
        "join information_schema.columns p on p.table_schema = f.table_schema and p.table_name = 'produtos' "
        "and p.column_name = f.column_name "
        "where f.table_schema = database() and f.table_name = 'produtosfilial' order by f.ordinal_position"));
    // destino and origem grow together, one entry per column, because the insert pairs them with
    // the select by position. For example, codigofilial takes :filial, quantidade takes 0, and a
    // column with no rule takes its own value from p.
    QStringList destino, origem;
    for (int i = 0; i < colunas.recordCount(); ++i) {
        const QString c = colunas.field(i, QStringLiteral("coluna")).asString();
        // Backticks are removed from the name before it is quoted, so that the name cannot end the
        // quoting early.
        const QString q = QStringLiteral("`") + QString(c).remove(u'`') + QStringLiteral("`");
        destino << q;
        if (c.compare(QLatin1String("codigofilial"), Qt::CaseInsensitive) == 0)
            origem << QStringLiteral(":filial");
        else if (const QVariant z = valorZeradoProduto(c); z.isValid())
            origem << z.toString();
        else
            origem << QStringLiteral("p.") + q;
    }
    return db::repetirSeConflito(conexao, [&]() -> int {
        Transaction t(conexao);
        const qint64 n = conexao.exec(QStringLiteral("insert into produtosfilial (") + destino.join(u',') +
                                          QStringLiteral(") select ") + origem.join(u',') +
                                          QStringLiteral(" from produtos p group by p.codigo"),
                                      {{QStringLiteral("filial"), novaFilial}});
        conexao.exec(
            QStringLiteral("insert into produtosgrade (codigofilial, codigo, descricao, descricaograde, grade, "
                           "codigograde) select :filial, codigo, descricao, descricaograde, grade, codigograde "
                           "from produtosgrade where codigofilial = '00001'"),
            {{QStringLiteral("filial"), novaFilial.left(5)}});
        t.commit();
        return int(n);
    });
}

// True means that the delete was run, even if no branch had the code. The branch's parameter,
// product and grade rows are not touched here.
bool excluirFilial(Connection& conexao, const QString& codigofilial)
{
    if (codigofilial == QLatin1String("00001"))
        return false;
    conexao.exec(QStringLiteral("delete from filiais where codigofilial = :filial"),
                 {{QStringLiteral("filial"), codigofilial}});
    return true;
}

ContagemFiliais contarFiliais(Connection& conexao)
{
    // In MySQL the comparison yields 1 or 0, so the sum counts the active branches. Over an empty
    // table the sum is null, which coalesce turns into 0; the aggregate still returns its one row,
    // so row 0 exists.
    const DataSet ds = conexao.select(
        QStringLiteral("select count(*) as cadastradas, coalesce(sum(ativa = 'S'), 0) as ativas from filiais"));
    return {int(ds.field(0, QStringLiteral("cadastradas")).asInteger()),
            int(ds.field(0, QStringLiteral("ativas")).asInteger())};
}

void cadastrarGrupo(Connection& conexao, const QString& nome)
{
    conexao.exec(QStringLiteral("insert into empresas (empresa) values (:nome)"), {{QStringLiteral("nome"), nome}});
}

// Only empresas changes; the grupo text stored in the filiais rows stays as it was.
void renomearGrupo(Connection& conexao, int id, const QString& novoNome)
{
    conexao.exec(QStringLiteral("update empresas set empresa = :nome where id = :id"),
                 {{QStringLiteral("nome"), novoNome}, {QStringLiteral("id"), id}});
}

void excluirGrupo(Connection& conexao, int id)
{
    conexao.exec(QStringLiteral("delete from empresas where id = :id"), {{QStringLiteral("id"), id}});
}

} // namespace config
