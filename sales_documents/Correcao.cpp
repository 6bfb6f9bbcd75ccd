/*
 * Corrects the seller or the customer of a recorded document by rewriting each table that repeats
 * the value. Both functions follow the same path inside one transaction: the header is locked and
 * its old values read, the copies are updated, and an audit row carrying the old values is
 * written. The order matters, because once the updates have run the previous values can no longer
 * be read. The old values are handed back to the caller after the transaction ends.
 */
#include "sales_documents/Correcao.h"

#include "core/access/Access.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace documentos {

namespace {

// The "for update" lock holds the header until the caller's transaction ends, so two corrections
// of one document run one after the other and each sees the value the other left. Call it inside a
// transaction and before the first update.
DataSet cabecalho(Connection& c, int documento)
{
    const DataSet d = c.select(QStringLiteral("select vendedor, codigocliente, nome from contdocs where documento=:doc "
                                              "order by inc limit 1 for update"),
                               {{QStringLiteral("doc"), documento}});
    // Throwing here stops the correction before any table has been touched, so a missing document
    // never gets an audit row.
    if (d.isEmpty())
        throw DbError(0, QStringLiteral("Documento %1 não encontrado.").arg(documento));
    return d;
}

} // namespace

QString trocarVendedor(Connection& c, const Sessao& sessao, int documento, const QString& vendedor,
                       const QString& operadorLiberacao)
{
    QString anterior;
    db::emTransacao(c, [&] {
        anterior = cabecalho(c, documento).field(0, QStringLiteral("vendedor")).asString();
        // The code is cut to three characters, so a longer one is shortened rather than passed on
        // whole: "0035" is written as "003".
        const Params p{{QStringLiteral("v"), vendedor.left(3)}, {QStringLiteral("doc"), documento}};
        for (const char* tabela :
             {"contdocs", "caixa", "caixaarquivo", "crmovclientes", "crmovclientespagas", "vendaarquivo", "venda"})
            c.exec(QStringLiteral("update %1 set vendedor=:v where documento=:doc").arg(QLatin1String(tabela)), p);
        acesso::RegistroAuditoria a;
        a.tabela = QStringLiteral("Venda");
        a.acao = QStringLiteral("Mudança de vendedor no cupom ") + QString::number(documento);
        a.documento = documento;
        a.local = QStringLiteral("Vendedor ant:") + anterior;
        // The audit names the operator who released the correction; the session's own operator
        // stands in when nobody had to release it.
        a.usuario = operadorLiberacao.isEmpty() ? sessao.operador : operadorLiberacao;
        a.codigofilial = sessao.filial;
        acesso::registrarAuditoria(c, sessao, a);
    });
    return anterior;
}

ClienteAnterior trocarCliente(Connection& c, const Sessao& sessao, int documento, qint64 codigo, const QString& nome,
                              const QString& operadorLiberacao)
{
    ClienteAnterior anterior;
    db::emTransacao(c, [&] {
        const DataSet cab = cabecalho(c, documento);
        anterior.codigo = cab.field(0, QStringLiteral("codigocliente")).asInteger();
        anterior.nome = cab.field(0, QStringLiteral("nome")).asString();
        const Params p{
            {QStringLiteral("n"), nome.left(50)}, {QStringLiteral("c"), codigo}, {QStringLiteral("doc"), documento}};
        for (const char* tabela : {"contdocs", "caixa", "caixaarquivo"})
            c.exec(QStringLiteral("update %1 set nome=:n, codigocliente=:c where documento=:doc")
                       .arg(QLatin1String(tabela)),
                   p);
        // The instalment tables keep the customer's code in a column called codigo, not
        // codigocliente, hence a statement of their own.
        for (const char* tabela : {"crmovclientes", "crmovclientespagas"})
            c.exec(QStringLiteral("update %1 set nome=:n, codigo=:c where documento=:doc").arg(QLatin1String(tabela)),
                   p);
        // The item tables receive only the code, so the name is left out of their parameters.
        const Params pc{{QStringLiteral("c"), codigo}, {QStringLiteral("doc"), documento}};
        for (const char* tabela : {"vendaarquivo", "venda"})
            c.exec(QStringLiteral("update %1 set codigocliente=:c where documento=:doc").arg(QLatin1String(tabela)),
                   pc);
        acesso::RegistroAuditoria a;
        a.tabela = QStringLiteral("Clientes");
        a.acao = QStringLiteral("Mudança de cliente no cupom ") + QString::number(documento);
        a.documento = documento;
        // The cut to 100 comes after joining, so a long name loses its end while the code in front
        // of it survives.
        a.local = (QStringLiteral("Cliente ant:") + QString::number(anterior.codigo) + QLatin1Char(' ') + anterior.nome)
                      .left(100);
        a.usuario = operadorLiberacao.isEmpty() ? sessao.operador : operadorLiberacao;
        a.codigofilial = sessao.filial;
        acesso::registrarAuditoria(c, sessao, a);
    });
    return anterior;
}

} // namespace documentos
