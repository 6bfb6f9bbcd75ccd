/*
 * Checks, writes and searches the shop's CFOP operations. A caller can pass a code through
 * verificarCodigo and then cfopConsta, take type and description from tipoPeloCodigo and
 * descricaoOficial, and save with incluirOperacao or alterarOperacao, which repeat none of these
 * checks.
 */
#include "config/Operacoes.h"

#include "core/TabelasFiscais.h"

namespace config {

QString tipoPeloCodigo(const QString& codigo)
{
    const QString t = codigo.trimmed();
    if (!t.isEmpty() && (t[0] == u'1' || t[0] == u'2' || t[0] == u'3'))
        return QStringLiteral("E - Entrada");
    return QStringLiteral("S - Saida");
}

// Only the length is tested: "5.102" has five characters and passes, "5.10" has four and gets the
// message.
QString verificarCodigo(const QString& codigo)
{
    if (codigo.trimmed().size() > 4)
        return {};
    return QStringLiteral("Quantidade de caracteres inválido para o CFOP ! ");
}

QString verificarDescricao(const QString& descricao)
{
    if (!descricao.trimmed().isEmpty())
        return {};
    return QStringLiteral("Digite a descrição do cfop");
}

bool cfopConsta(Connection& c, const QString& codigo)
{
    DataSet d =
        c.select(QStringLiteral("select id, cfop from cfops where cfop = :cfop"), {{QStringLiteral("cfop"), codigo}});
    // The exact comparison here backs up the server's, since MySQL may, depending on the
    // collation, take texts that differ in case or trailing spaces as equal.
    return !d.isEmpty() && d.field(0, QStringLiteral("cfop")).asString() == codigo;
}

QString descricaoOficial(Connection& c, const QString& codigo)
{
    // When a code has several rows, the lowest id decides.
    return c
        .scalar(QStringLiteral("select descricao from cfops where cfop = :cfop order by id limit 1"),
                {{QStringLiteral("cfop"), codigo.trimmed()}})
        .toString();
}

// The header's extern declaration gives this const external linkage; without it the name would be
// local to this source file.
const int larguraDescricaoOperacao = 250;

QString naturezaDaDescricao(const QString& oficial)
{
    // Upper-casing precedes the cut because it can lengthen a text (ß becomes SS).
    return oficial.simplified().toUpper().left(larguraDescricaoOperacao);
}

namespace {
Params valores(const Operacao& op)
{
    return {{QStringLiteral("codigo"), op.codigo},
            {QStringLiteral("descricao"), op.descricao},
            {QStringLiteral("tipo"), op.tipo},
            {QStringLiteral("geraicms"), op.geraicms},
            {QStringLiteral("tributacao"), op.tributacao}};
}
} // namespace

void incluirOperacao(Connection& c, const Operacao& op)
{
    c.exec(QStringLiteral("insert into nfoperacao (codigo, descricao, tipo, geraicms, tributacao) "
                          "values (:codigo, :descricao, :tipo, :geraicms, :tributacao)"),
           valores(op));
}

qint64 alterarOperacao(Connection& c, qint64 inc, const Operacao& op)
{
    Params p = valores(op);
    p.push_back({QStringLiteral("inc"), inc});
    return c.exec(QStringLiteral("update nfoperacao set codigo=:codigo, descricao=:descricao, tipo=:tipo, "
                                 "geraicms=:geraicms, tributacao=:tributacao where inc=:inc"),
                  p);
}

qint64 excluirOperacao(Connection& c, qint64 inc)
{
    return c.exec(QStringLiteral("delete from nfoperacao where inc=:inc"), {{QStringLiteral("inc"), inc}});
}

// Codes are compared as text, so the list must be sorted the same way: among 1.102, 5.102 and
// 6.102, a search for 5.200 stops at row 2.
int linhaDoCodigo(const DataSet& lista, const QString& codigo)
{
    const int n = lista.recordCount();
    for (int i = 0; i < n; ++i)
        if (lista.field(i, QStringLiteral("codigo")).asString() >= codigo)
            return i;
    return n - 1;
}

const QStringList& cstsOperacao()
{
    static const QStringList l =
        tabelasFiscais::cstIcmsNormal() + tabelasFiscais::csosnAte203() +
        QStringList{QStringLiteral("300 - Imune. 400 – Não tributada pelo Simples Nacional. ")} +
        tabelasFiscais::csosnDe500() + QStringList{QStringLiteral("NN - Sem classificação Fiscal")};
    return l;
}

} // namespace config
