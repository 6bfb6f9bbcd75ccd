#include "config/Operacoes.h"

namespace config {

QString tipoPeloCodigo(const QString& codigo)
{
    const QString t = codigo.trimmed();
    if (!t.isEmpty() && (t[0] == u'1' || t[0] == u'2' || t[0] == u'3'))
        return QStringLiteral("E - Entrada");
    return QStringLiteral("S - Saida");
}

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
    return !d.isEmpty() && d.field(0, QStringLiteral("cfop")).asString() == codigo;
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
    static const QStringList l = {
        QStringLiteral("00 - Tributada Integralmente"),
        QStringLiteral("10 - Tributada e com cobrança de ICMS por substituição tributária"),
        QStringLiteral("20 - Com redução da Base de Cálculo"),
        QStringLiteral("30 - Isenta ou não tributada com cob.  de ICMS por subst. tributária"),
        QStringLiteral("40 - Isenta"),
        QStringLiteral("41 - Não Tributada"),
        QStringLiteral("50 - Suspensão"),
        QStringLiteral("51 - Diferimento"),
        QStringLiteral("60 - ICMS cobrado anteriormente  por substituição tributária"),
        QStringLiteral("70 - Com redução de base de cálculo e cobrança de icms por subsituição tributária"),
        QStringLiteral("80 - Não Incidência"),
        QStringLiteral("90 - Outras"),
        QStringLiteral("101 - Tributada pelo Simples Nacional com permissão de crédito. "),
        QStringLiteral("102 - Tributada pelo Simples Nacional sem permissão de crédito. "),
        QStringLiteral("103 - Isenção do ICMS no Simples Nacional para faixa de receita bruta. "),
        QStringLiteral("201 - Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por "
                       "Substituição Tributária. "),
        QStringLiteral("202 - Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por "
                       "Substituição Tributária. "),
        QStringLiteral("203 - Isenção do ICMS nos Simples Nacional para faixa de receita bruta e com cobrança do "
                       "ICMS por Substituição Tributária. "),
        QStringLiteral("300 - Imune. 400 – Não tributada pelo Simples Nacional. "),
        QStringLiteral("500 - ICMS cobrado anteriormente por substituição tributária (substituído) ou por "
                       "antecipação. "),
        QStringLiteral("900 - Outros."),
        QStringLiteral("NN - Sem classificação Fiscal"),
    };
    return l;
}

} // namespace config
