/*
 * Fills the vendas rows of one workstation with the items of a stock movement and then gives them
 * the tax data of the branch's products. The look-ups only read and answer whether the movement
 * exists in the state wanted. The imports run an insert followed, except for the goods receipt, by
 * atualizarProdutos, both inside db::emTransacao. That order matters: the update finds its rows by
 * the workstation key the insert has just written. Three movements and the receipt share
 * inserirItens through an Origem, while the customer return builds its own insert from the sale
 * lines.
 */
#include "invoices/ImportacaoNota.h"

#include "core/SqlHeads.h"
#include "platform/db/Transaction.h"

namespace notas {

namespace {

// The kinds of product update, one per column of the import table.
enum class Atualizacao { DevolucaoCliente, Transferencia, DevolucaoFornecedor, Perda };

// The columns a movement's items give the new rows: the item table, its description column and
// whether the item's ICMS rate is copied.
struct Origem {
    const char* tabela;
    const char* descricao;
    bool icms;
};

// Only the goods receipt brings its own ICMS rate, since no product update follows it. The other
// three leave icms out of the insert and get it from atualizarProdutos. Table and column names are
// pasted into the SQL text, so they must stay constants like these.
const Origem origemEntrada{"entradas", "descricao", true};
const Origem origemTransferencia{"movtransf", "descricao", false};
const Origem origemVencidos{"produtosvencidos", "produto", false};
const Origem origemPerdas{"produtosperdas", "produto", false};

// One row per item of the movement, this workstation's from the insert on.
void inserirItens(Connection& c, const Sessao& s, const Origem& o, qint64 numero)
{
    // The movement's cost becomes cost, price and original price alike, and the total is worked
    // out again from it: 3 units at a cost of 4.50 give a total of 13.50. The icms fragment is
    // added both to the column list and to the select, in last place each time, so the two lists
    // keep matching.
    c.exec(QStringLiteral("insert into vendas (codigofilial, operador, data, codigo, produto, quantidade, preco, "
                          "precooriginal, custo, id, total%1) select :f, :o, current_date, codigo, %2, quantidade, "
                          "custo, custo, custo, :e, quantidade*custo%3 from %4 where numero=:n")
               .arg(o.icms ? QStringLiteral(", icms") : QString(), QLatin1String(o.descricao),
                    o.icms ? QStringLiteral(", icms") : QString(), QLatin1String(o.tabela)),
           {{QStringLiteral("f"), s.filial},
            {QStringLiteral("o"), s.operador},
            {QStringLiteral("e"), s.estacao},
            {QStringLiteral("n"), numero}});
}

// The tax columns of this workstation's rows from the branch's product register (every row whose
// product the branch has, the rows already on the invoice included).
void atualizarProdutos(Connection& c, const Sessao& s, Atualizacao a, const OpcoesImportacao& o,
                       const QString& cfopPerdas = QString())
{
    Params p = {{QStringLiteral("e"), s.estacao}, {QStringLiteral("f"), s.filial}};
    // The SET clauses and the bound values grow together: a value is pushed into p only in the
    // branch that also adds its placeholder. Keep the pairs together when adding a case.
    QStringList set;
    // A transfer drops its ICMS only when the invoice does not generate ICMS and the CFOP has a
    // tax situation of its own. If either condition fails, the rate comes from the product.
    const bool icmsZero = a == Atualizacao::Transferencia && !o.geraIcms && !o.tributacaoCFOP.isEmpty();
    set << (icmsZero ? QStringLiteral("vendas.icms=0") : QStringLiteral("vendas.icms=p.icms"));
    set << QStringLiteral("vendas.percentualRedBaseCalcICMS=p.percentualRedBaseCalcICMS")
        << QStringLiteral("vendas.unidade=p.unidade");
    const bool tributacaoDoCfop =
        (a == Atualizacao::DevolucaoCliente || a == Atualizacao::Transferencia) && !o.tributacaoCFOP.isEmpty();
    // The situation registered for the CFOP replaces the product's for customer returns and
    // transfers. Supplier returns and losses use the product's even when the options carry one.
    if (tributacaoDoCfop) {
        set << QStringLiteral("vendas.tributacao=:trib");
        p.push_back({QStringLiteral("trib"), o.tributacaoCFOP});
    } else {
        set << QStringLiteral("vendas.tributacao=p.tributacao");
    }
    switch (a) {
    case Atualizacao::DevolucaoCliente:
        set << QStringLiteral("vendas.cfop=:cfop");
        p.push_back({QStringLiteral("cfop"), o.cfop.left(5)});
        break;
    case Atualizacao::Transferencia:
        // Without a CFOP on the invoice, each transferred item takes its own product's exit CFOP,
        // so the items may end up with different codes. With one, they all get the same.
        if (o.cfop.isEmpty()) {
            set << QStringLiteral("vendas.cfop=p.cfopsaida");
        } else {
            set << QStringLiteral("vendas.cfop=:cfop");
            p.push_back({QStringLiteral("cfop"), o.cfop.left(5)});
        }
        break;
    case Atualizacao::Perda:
        set << QStringLiteral("vendas.cfop=:cfop");
        p.push_back({QStringLiteral("cfop"), cfopPerdas.left(5)});
        break;
    // No CFOP clause is added here, so the rows keep whatever cfop they had after the insert.
    case Atualizacao::DevolucaoFornecedor:
        break;
    }
    // These columns have the same name in vendas and in the product register, so one pattern
    // serves them all. A column named differently on the two sides needs its own clause, as below.
    for (const char* col : {"codigofiscal", "lote", "codigobarras", "tipo", "cofins", "pis"})
        set << QStringLiteral("vendas.%1=p.%1").arg(QLatin1String(col));
    // A customer return takes the register's entry situations for PIS and COFINS, and a loss takes
    // the general ones. Transfers and supplier returns leave cstpis and cstcofins as they are.
    if (a == Atualizacao::DevolucaoCliente)
        set << QStringLiteral("vendas.cstcofins=p.cstcofinsentrada") << QStringLiteral("vendas.cstpis=p.cstPISentrada");
    if (a == Atualizacao::Perda)
        set << QStringLiteral("vendas.cstcofins=p.tributacaocofins") << QStringLiteral("vendas.cstpis=p.tributacaopis");
    if (a == Atualizacao::DevolucaoFornecedor || a == Atualizacao::Perda)
        set << QStringLiteral("vendas.ipi=p.ipi") << QStringLiteral("vendas.aliquotaipi=p.aliquotaipi");
    set << QStringLiteral("vendas.despesasacessorias=p.despesasacessorias");
    // The join on codigo means that an item whose product is missing from the branch's register is
    // not updated: it stays on the invoice with only the values of the insert.
    c.exec(QStringLiteral("update vendas, %1 as p set %2 where vendas.id=:e and vendas.codigo=p.codigo and "
                          "p.codigofilial=:f")
               .arg(s.tabelaDeProdutos(), set.join(QStringLiteral(", "))),
           p);
}

bool existe(Connection& c, const QString& sql, const Params& p)
{
    return !c.select(sql, p).isEmpty();
}

} // namespace

std::optional<QString> fornecedorDaEntrada(Connection& c, const Sessao& s, qint64 numero)
{
    // A receipt counts only once posted (lancada='X'). The grouping by numero yields no row at all
    // when nothing matches, which is what the empty test below relies on.
    const DataSet d = c.select(sqlTotaisEntradasNF + QStringLiteral(" where numero=:n and lancada='X' and "
                                                                    "codigofilial=:f group by numero "),
                               {{QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}});
    if (d.isEmpty())
        return std::nullopt;
    return d.field(0, QStringLiteral("fornecedor")).asString();
}

bool transferenciaDaFilial(Connection& c, const Sessao& s, qint64 numero, bool entrada)
{
    // A column name cannot be a bound value, so it is chosen from two constants and set into the
    // text.
    const QString coluna = entrada ? QStringLiteral("filialdestino") : QStringLiteral("filialorigem");
    return existe(c, QStringLiteral("select numero from conttransf where numero=:n and %1=:f").arg(coluna),
                  {{QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}});
}

bool devolucaoFornecedorDaFilial(Connection& c, const Sessao& s, qint64 numero)
{
    return existe(c, QStringLiteral("select numero from contvencidos where numero=:n and codigofilial=:f limit 1"),
                  {{QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}});
}

std::optional<QString> cfopDaPerda(Connection& c, const Sessao& s, qint64 numero)
{
    // Only a closed note (encerrada='S') is found; an open one gives the same empty optional as a
    // number that does not exist.
    const DataSet d = c.select(QStringLiteral("select cfop from contperdas where numero=:n and encerrada='S' and "
                                              "codigofilial=:f limit 1"),
                               {{QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}});
    if (d.isEmpty())
        return std::nullopt;
    return d.field(0, QStringLiteral("cfop")).asString();
}

void importarEntrada(Connection& c, const Sessao& s, qint64 numero)
{
    // Adding the product update here would overwrite the ICMS rate the receipt's items bring with
    // the register's.
    db::emTransacao(c, [&] { inserirItens(c, s, origemEntrada, numero); });
}

void importarTransferencia(Connection& c, const Sessao& s, qint64 numero, const OpcoesImportacao& o)
{
    db::emTransacao(c, [&] {
        inserirItens(c, s, origemTransferencia, numero);
        atualizarProdutos(c, s, Atualizacao::Transferencia, o);
    });
}

void importarDevolucaoFornecedor(Connection& c, const Sessao& s, qint64 numero)
{
    db::emTransacao(c, [&] {
        inserirItens(c, s, origemVencidos, numero);
        atualizarProdutos(c, s, Atualizacao::DevolucaoFornecedor, {});
    });
}

void importarPerda(Connection& c, const Sessao& s, qint64 numero, const QString& cfopPerdas)
{
    db::emTransacao(c, [&] {
        inserirItens(c, s, origemPerdas, numero);
        // The options are empty, so the CFOP travels as a separate argument and the situation
        // falls back to the product's.
        atualizarProdutos(c, s, Atualizacao::Perda, {}, cfopPerdas);
    });
}

SituacaoDevolucao situacaoDevolucao(Connection& c, qint64 numero)
{
    // The first row decides: a notafiscal of 0 means no invoice yet, and a number above 0 means
    // one was already issued.
    const DataSet d = c.select(QStringLiteral("select notafiscal from contdevolucao where numero=:n"),
                               {{QStringLiteral("n"), numero}});
    if (d.isEmpty())
        return SituacaoDevolucao::NaoExiste;
    return d.field(0, QStringLiteral("notafiscal")).asInteger() > 0 ? SituacaoDevolucao::ComNota
                                                                    : SituacaoDevolucao::SemNota;
}

void importarDevolucaoCliente(Connection& c, const Sessao& s, qint64 numero, const OpcoesImportacao& o)
{
    // The copy itself writes the workstation's key and the absolute amounts: no later update looks for
    // "the rows of this return", which another workstation may be importing at the same moment.
    QString valores = sqlCamposVenda;
    // Only the select list is rewritten; the insert's column list keeps the plain names in the
    // same order, so each value still lands in its column. The match needs the backticks and the
    // comma after the name, so a column moved to the end of sqlCamposVenda would no longer be
    // replaced.
    valores.replace(QStringLiteral("`id`,"), QStringLiteral(":e,"));
    // Returned lines are stored as negatives: a line of -2 units with a total of -30.00 enters the
    // invoice as 2 and 30.00.
    for (const char* col : {"quantidade", "preco", "custo", "total"})
        valores.replace(QStringLiteral("`%1`,").arg(QLatin1String(col)),
                        QStringLiteral("abs(`%1`),").arg(QLatin1String(col)));
    const QString condicao = QStringLiteral(" where numerodevolucao=:n and quantidade<0 and codigofilial=:f");
    db::emTransacao(c, [&] {
        // UNION drops a row equal in every selected column, which is what keeps a line held by
        // both tables from entering twice; UNION ALL would double it.
        c.exec(QStringLiteral("insert into vendas (%1) select %2 from vendaarquivo%3 UNION select %2 from venda%3")
                   .arg(sqlCamposVenda, valores, condicao),
               {{QStringLiteral("e"), s.estacao}, {QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}});
        atualizarProdutos(c, s, Atualizacao::DevolucaoCliente, o);
    });
}

} // namespace notas
