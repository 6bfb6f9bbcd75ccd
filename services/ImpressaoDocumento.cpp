#include "services/ImpressaoDocumento.h"

#include <QVariant>

namespace oficina {

ClienteImpressao clienteParaImpressao(Connection& c, const QString& codigo)
{
    ClienteImpressao r;
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        return r;
    const DataSet d = c.select(QStringLiteral("select codigo, nome, endereco, numero, cidade, estado, bairro, cep, "
                                              "telefone, cpf, cnpj from clientes where codigo=:c"),
                               {{QStringLiteral("c"), n}});
    if (d.isEmpty())
        return r;
    auto v = [&d](const char* campo) { return d.field(0, QString::fromLatin1(campo)).asString(); };
    r.codigo = v("codigo");
    r.nome = v("nome");
    r.endereco = v("endereco");
    r.numero = v("numero");
    r.cidade = v("cidade");
    r.estado = v("estado");
    r.bairro = v("bairro");
    r.cep = v("cep");
    r.telefone = v("telefone");
    r.cpf = v("cpf");
    r.cnpj = v("cnpj");
    return r;
}

EmpresaImpressao empresaParaImpressao(Connection& c, const QString& filial)
{
    const DataSet d = c.select(QStringLiteral("select fantasia, endereco, telefone1 from filiais where codigofilial=:f"),
                               {{QStringLiteral("f"), filial}});
    EmpresaImpressao e;
    if (!d.isEmpty()) {
        e.fantasia = d.field(0, QStringLiteral("fantasia")).asString();
        e.endereco = d.field(0, QStringLiteral("endereco")).asString();
        e.telefone1 = d.field(0, QStringLiteral("telefone1")).asString();
    }
    return e;
}

std::vector<PagamentoImpressao> pagamentosDoDocumento(Connection& c, const QString& filial, int documento)
{
    std::vector<PagamentoImpressao> l;
    if (documento <= 0)
        return l;
    for (const char* tabela : {"caixa", "caixaarquivo"}) {
        const DataSet d = c.select(QStringLiteral("select documento, tipopagamento, valor, vencimento from ") +
                                       QString::fromLatin1(tabela) +
                                       QStringLiteral(" where codigofilial=:f and documento=:d order by id"),
                                   {{QStringLiteral("f"), filial}, {QStringLiteral("d"), documento}});
        for (int i = 0; i < d.recordCount(); ++i) {
            PagamentoImpressao p;
            p.documento = int(d.field(i, QStringLiteral("documento")).asInteger());
            p.tipo = d.field(i, QStringLiteral("tipopagamento")).asString();
            p.valor = d.field(i, QStringLiteral("valor")).asCurrency();
            if (!d.field(i, QStringLiteral("vencimento")).isNull())
                p.vencimento = d.field(i, QStringLiteral("vencimento")).asDate();
            l.push_back(p);
        }
        if (!l.empty())
            break;
    }
    return l;
}

FechamentoOrdem fechamentoDaOrdem(Connection& c, int numero, const QString& filial)
{
    const DataSet d = c.select(QStringLiteral("select documento, fechadopor from servicomaster where numero=:n and "
                                              "codigofilial=:f"),
                               {{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial}});
    FechamentoOrdem f;
    if (!d.isEmpty()) {
        f.documento = int(d.field(0, QStringLiteral("documento")).asInteger());
        f.fechadopor = d.field(0, QStringLiteral("fechadopor")).asString();
    }
    return f;
}

DataSet itensParaImpressao(Connection& c, Tipo t, int numero, const QString& filial)
{
    return c.select(QStringLiteral("select * from ") + tabelaItens(t) +
                        QStringLiteral(" where numero=:n and codigofilial=:f order by tipo, inc"),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial}});
}

} // namespace oficina
