#include "purchasing/Dicionario.h"
#include "platform/db/Reivindicacao.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "purchasing/ItensEntrada.h"
#include "purchasing/TotaisEntrada.h"

namespace dicionario {

DataSet listar(Connection& c, const QString& fornecedor, const QString& ordem)
{
    // The column comes from the grid's titles: only these names reach the statement.
    static const QStringList colunas = {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("fracao"),
                                        QStringLiteral("fracaoembala")};
    const QString coluna = colunas.contains(ordem) ? ordem : QStringLiteral("descricao");
    return c.select(QStringLiteral("select * from dicodprodutos where fornecedor=:f order by %1, id").arg(coluna),
                    {{QStringLiteral("f"), fornecedor}});
}

QString codigoPorCnpj(Connection& c, const QString& codfornecedor, const QString& cnpj)
{
    return c
        .scalar(QStringLiteral("select codigo from dicodprodutos where codfornecedor=:c and cnpjcpf=:j order by id "
                               "limit 1"),
                {{QStringLiteral("c"), codfornecedor}, {QStringLiteral("j"), cnpj}})
        .toString();
}

bool temProduto(Connection& c, const QString& fornecedor, const QString& codigo)
{
    return !c.select(QStringLiteral("select id from dicodprodutos where fornecedor=:f and codigo=:c limit 1"),
                     {{QStringLiteral("f"), fornecedor}, {QStringLiteral("c"), codigo}})
                .isEmpty();
}

void incluir(Connection& c, const Linha& l)
{
    c.exec(QStringLiteral("insert into dicodprodutos (codigo,descricao,fornecedor,codfornecedor,fracao,fracaoembala,"
                          "cnpjcpf) values (:c,:d,:f,:cf,0,0,:j)"),
           {{QStringLiteral("c"), l.codigo.left(20)},
            {QStringLiteral("d"), l.descricao.left(50)},
            {QStringLiteral("f"), l.fornecedor.left(50)},
            {QStringLiteral("cf"), l.codfornecedor.left(20)},
            {QStringLiteral("j"), l.cnpj.left(14)}});
}

bool excluir(Connection& c, qint64 id)
{
    return c.exec(QStringLiteral("delete from dicodprodutos where id=:id limit 1"), {{QStringLiteral("id"), id}}) > 0;
}

namespace {

// The claim of a product's pair with a supplier, known by its CNPJ (its name when it has none): it
// orders the workstations writing the pair at once, while there is no row yet to lock.
void reivindicarPar(Connection& c, const QString& cnpj, const QString& codigo)
{
    db::reivindicar(c, QStringLiteral("dicionario.%1.%2").arg(cnpj, codigo),
                    QStringLiteral("Outra estação está gravando este código. Tente novamente !"));
}

// The CNPJ of a supplier known by name, digits only, as the NF-e import writes it.
QString cnpjDoFornecedor(Connection& c, const QString& fornecedor)
{
    return c
        .scalar(QStringLiteral("select replace(replace(replace(cgc, '.', ''), '/', ''), '-', '') from fornecedores "
                               "where empresa = :f order by codigo limit 1"),
                {{QStringLiteral("f"), fornecedor}})
        .toString()
        .trimmed();
}

} // namespace

bool incluirSeAusente(Connection& c, const Linha& l)
{
    bool incluido = false;
    db::emTransacao(c, [&] {
        incluido = false;
        const QString cnpj = cnpjDoFornecedor(c, l.fornecedor);
        reivindicarPar(c, cnpj.isEmpty() ? l.fornecedor : cnpj, l.codigo);
        // A locking read: it sees a row another workstation committed while this one waited for the
        // claim, which the transaction's snapshot (taken by the caller's earlier reads) would not.
        if (!c.select(QStringLiteral("select id from dicodprodutos where fornecedor=:f and codigo=:c limit 1 for "
                                     "update"),
                      {{QStringLiteral("f"), l.fornecedor}, {QStringLiteral("c"), l.codigo}})
                 .isEmpty())
            return;
        incluir(c, l);
        incluido = true;
    });
    return incluido;
}

Registro cadastrar(Connection& c, const Linha& l, const std::optional<ItemCorrigido>& item)
{
    Registro r = Registro::Incluido;
    db::emTransacao(c, [&] {
        // The pair's claim orders two workstations registering it at once (no row yet to lock).
        reivindicarPar(c, l.cnpj, l.codigo);
        const bool existe = !c.select(QStringLiteral("select id from dicodprodutos where cnpjcpf=:j and codigo=:c "
                                                     "limit 1 for update"),
                                      {{QStringLiteral("j"), l.cnpj}, {QStringLiteral("c"), l.codigo}})
                                 .isEmpty();
        if (existe)
            r = Registro::JaAtribuido;
        else
            incluir(c, Linha{l.codigo, l.descricao, l.fornecedor.left(30), l.codfornecedor, l.cnpj});
        if (!item || item->inc <= 0)
            return;
        if (c.exec(QStringLiteral("update entradas set codigo=:c, codfornecedor=:cf where inc=:inc and lancada<>'X'"),
                   {{QStringLiteral("c"), l.codigo},
                    {QStringLiteral("cf"), l.codfornecedor.left(20)},
                    {QStringLiteral("inc"), item->inc}}) == 0)
            throw DbError(0, QStringLiteral("O item já não está aberto na entrada: nada foi gravado."));
        const entrada::Cabecalho& h = item->cabecalho;
        itens_entrada::copiarDadosDoProduto(c, h.numero, h.filial, item->inc);
        entrada::RecalcularCustos(c, h, entrada::calcularPercentuais(h), item->recalculo, item->inc);
    });
    return r;
}

void substituir(Connection& c, const QString& cnpj, const QString& codigo, const QString& codfornecedor)
{
    c.exec(
        QStringLiteral("update dicodprodutos set codfornecedor=:cf where cnpjcpf=:j and codigo=:c"),
        {{QStringLiteral("cf"), codfornecedor.left(20)}, {QStringLiteral("j"), cnpj}, {QStringLiteral("c"), codigo}});
}

} // namespace dicionario
