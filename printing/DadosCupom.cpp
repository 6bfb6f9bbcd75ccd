/*
 * Collects into one DadosCupom what a receipt shows, using nothing but reads of the database.
 * carregarDadosCupom takes header, items and payments either from the pre-sale tables or from the
 * sale tables, and from there on both kinds follow one path: payment totals, cash and change,
 * seller, branch, customer, printer settings, terms and weights. The order matters, because the
 * change needs the header's total and the payment lines, and the choice of customer needs the
 * store-credit total. Rows that are not found leave empty texts and zero amounts instead of
 * stopping the receipt.
 */
#include "printing/DadosCupom.h"

#include "core/Relogio.h"

#include <QRegularExpression>
#include <algorithm>
#include <tuple>

namespace printing {

namespace {

// Reads the first row only. An empty result or a column the table does not have gives an empty
// text, which matters for the "select *" queries below, whose columns depend on the database.
QString campoTexto(const DataSet& d, const char* nome)
{
    const QString n = QString::fromLatin1(nome);
    return d.isEmpty() || !d.hasField(n) ? QString() : d.field(0, n).asString();
}

// The same rule for amounts: no row or no such column counts as zero.
Currency campoValor(const DataSet& d, const char* nome)
{
    const QString n = QString::fromLatin1(nome);
    return d.isEmpty() || !d.hasField(n) ? Currency() : d.field(0, n).asCurrency();
}

// The DataSet is taken by value because the loop moves its current row. The fields are read by
// name without a check, so a field added here must also be added to camposItens.
void lerItens(DadosCupom& dc, DataSet itens)
{
    for (itens.first(); !itens.eof(); itens.next()) {
        ItemCupom i;
        i.nrcontrole = int(itens.field(QStringLiteral("nrcontrole")).asInteger());
        i.codigo = itens.field(QStringLiteral("codigo")).asString();
        i.codigobarras = itens.field(QStringLiteral("codigobarras")).asString();
        i.produto = itens.field(QStringLiteral("produto")).asString();
        i.unidade = itens.field(QStringLiteral("unidade")).asString();
        i.lote = itens.field(QStringLiteral("lote")).asString();
        i.quantidade = itens.field(QStringLiteral("quantidade")).asCurrency();
        i.preco = itens.field(QStringLiteral("preco")).asCurrency();
        i.precooriginal = itens.field(QStringLiteral("precooriginal")).asCurrency();
        i.descontovalor = itens.field(QStringLiteral("descontovalor")).asCurrency();
        i.descontoperc = itens.field(QStringLiteral("descontoperc")).asCurrency();
        i.total = itens.field(QStringLiteral("total")).asCurrency();
        // Matters for pre-sales, whose query brings cancelled items too; the sale query already
        // keeps only cancelado = 'N'.
        i.cancelado = itens.field(QStringLiteral("cancelado")).asString() == QLatin1String("S");
        dc.itens.push_back(i);
    }
}

// Adds to the totals already in dc, so it must run once per receipt. Lines of other types, cash
// ("DH") among them, go into the list without a total here; the cash is added up later by
// carregarDadosCupom. Lines of 60.00 "CR" and 40.00 "DH" give crediario 60.00 and two entries in
// pagamentos.
void lerPagamentos(DadosCupom& dc, DataSet pag)
{
    for (pag.first(); !pag.eof(); pag.next()) {
        PagamentoCupom p;
        p.nrparcela = pag.field(QStringLiteral("nrparcela")).asString();
        p.tipopagamento = pag.field(QStringLiteral("tipopagamento")).asString();
        p.vencimento = pag.field(QStringLiteral("vencimento")).asDate();
        p.data = pag.field(QStringLiteral("data")).asDate();
        p.valor = pag.field(QStringLiteral("valor")).asCurrency();
        if (p.tipopagamento == QLatin1String("CR"))
            dc.crediario += p.valor;
        else if (p.tipopagamento == QLatin1String("CH"))
            dc.cheque += p.valor;
        else if (p.tipopagamento == QLatin1String("CA"))
            dc.cartao += p.valor;
        dc.pagamentos.push_back(p);
    }
}

} // namespace

QString dataHoraRecibo()
{
    return relogio::agora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Two flags of d choose the tables. preVenda reads contprevendas, vendaprevenda and caixaprevenda;
// otherwise contdocs gives the header, and linhasDaEstacao decides whether items and payments come
// from vendas and caixas or from venda and caixa. The date and time are copied from d, not taken
// from the clock here.
DadosCupom carregarDadosCupom(Connection& c, const DadosRecibo& d)
{
    DadosCupom dc;
    dc.preVenda = d.preVenda;
    dc.documento = d.documento;
    dc.operador = d.operador;
    dc.dataHora = d.dataHora;
    const Params porIp{{QStringLiteral("ip"), d.ip}};
    const Params porDoc{{QStringLiteral("doc"), d.documento}};
    const Params porIpDoc{{QStringLiteral("ip"), d.ip}, {QStringLiteral("doc"), d.documento}};

    // One column list serves the item tables of both kinds of document, so a column added to it
    // has to exist in vendaprevenda, venda and vendas alike.
    static const QString camposItens = QStringLiteral(
        "nrcontrole, codigo, codigobarras, produto, unidade, lote, quantidade, preco, precooriginal, descontovalor, "
        "descontoperc, total, cancelado, rateioencargos");
    static const QString camposPagamentos =
        QStringLiteral("nrparcela, tipopagamento, vencimento, data, valor, classe, valorservicos");
    // Filled by whichever branch runs and read once after them, so that both kinds get their
    // totals in the same way.
    DataSet pagamentos;
    Currency pagoGravado; // the cash handed over as the sale (or pre-sale) recorded it
    if (d.preVenda) {
        DataSet cab = c.select(QStringLiteral("select vendedor, desconto, valor, codigocliente, cartaofidelidade, "
                                              "totalpago from contprevendas where numero=:doc"),
                               porDoc);
        pagoGravado = campoValor(cab, "totalpago");
        dc.cartaoFidelidade = campoTexto(cab, "cartaofidelidade");
        dc.vendedor = campoTexto(cab, "vendedor");
        dc.desconto = campoValor(cab, "desconto");
        dc.soma = campoValor(cab, "valor");
        dc.cliente.codigo = campoTexto(cab, "codigocliente");
        lerItens(dc, c.select(QStringLiteral("select ") + camposItens +
                                  QStringLiteral(" from vendaprevenda where documento=:doc order by nrcontrole"),
                              porDoc));
        // The pre-sale header query brings no charges, so they are added up from the items'
        // shares; coalesce turns a document without items into 0 instead of null. The sum goes
        // from text to Currency without passing through a floating-point number.
        dc.encargos = Currency::fromString(c.scalar(QStringLiteral("select coalesce(sum(rateioencargos),0) "
                                                                   "from vendaprevenda where documento=:doc"),
                                                    porDoc)
                                               .toString());
        pagamentos = c.select(QStringLiteral("select ") + camposPagamentos +
                                  QStringLiteral(" from caixaprevenda where documento=:doc "
                                                 "order by vencimento, tipopagamento, inc"),
                              porDoc);
        // For a pre-sale, class and services come from the payment lines: the first class that is
        // not empty, and the sum of valorservicos. A sale has both in its header. The loop leaves
        // the data set at its end, which does no harm because lerPagamentos goes back to the first
        // row.
        for (pagamentos.first(); !pagamentos.eof(); pagamentos.next()) {
            if (dc.classe.isEmpty())
                dc.classe = pagamentos.field(QStringLiteral("classe")).asString();
            dc.valorServicos += pagamentos.field(QStringLiteral("valorservicos")).asCurrency();
        }
    } else {
        // A normal receipt accepts only the header written by its own workstation. A reprint
        // passes 1 for :reimpressao, which lifts that condition, so it also finds a document that
        // another workstation issued. If several rows match, the one with the lowest inc is used.
        DataSet cab = c.select(QStringLiteral("select vendedor, desconto, total, encargos, valorservicos, "
                                              "descontoservicos, classe, codigocliente, cartaofidelidade, totalpago "
                                              "from contdocs "
                                              "where documento=:doc and (ip=:ip or :reimpressao=1) order by inc limit 1"),
                               {{QStringLiteral("ip"), d.ip},
                                {QStringLiteral("doc"), d.documento},
                                {QStringLiteral("reimpressao"), d.linhasDaEstacao ? 1 : 0}});
        dc.cartaoFidelidade = campoTexto(cab, "cartaofidelidade");
        dc.vendedor = campoTexto(cab, "vendedor");
        dc.desconto = campoValor(cab, "desconto");
        dc.soma = campoValor(cab, "total");
        dc.encargos = campoValor(cab, "encargos");
        dc.valorServicos = campoValor(cab, "valorservicos");
        dc.descontoServicos = campoValor(cab, "descontoservicos");
        dc.classe = campoTexto(cab, "classe");
        dc.cliente.codigo = campoTexto(cab, "codigocliente");
        pagoGravado = campoValor(cab, "totalpago");
        // The recorded rows of the document: its valid items (a return's negative rows carry no item
        // number) and its payment lines.
        // (A reprint reads the same rows from the workstation's work rows they were copied into.)
        lerItens(dc, c.select(QStringLiteral("select ") + camposItens +
                                  (d.linhasDaEstacao ? QStringLiteral(" from vendas") : QStringLiteral(" from venda")) +
                                  QStringLiteral(" where id=:ip and documento=:doc and cancelado='N' "
                                                 "and nrcontrole<>0 order by nrcontrole"),
                              porIpDoc));
        // The two payment tables break ties by different columns, inc in caixas and id in caixa,
        // so the queries cannot simply swap the table name as the item query does.
        pagamentos = c.select(d.linhasDaEstacao
                                  ? QStringLiteral("select ") + camposPagamentos +
                                        QStringLiteral(" from caixas where EnderecoIP=:ip and documento=:doc "
                                                       "order by vencimento, tipopagamento, inc")
                                  : QStringLiteral("select ") + camposPagamentos +
                                        QStringLiteral(" from caixa where EnderecoIP=:ip and documento=:doc "
                                                       "order by vencimento, tipopagamento, id"),
                              porIpDoc);
    }
    // Has to come before the cash, the loyalty card and the terms, which all use what it fills in.
    lerPagamentos(dc, pagamentos);

    // What was paid in cash: the amount handed over as the sale recorded it (the same on every reprint),
    // else as the screen knows it, else the cash lines.
    Currency dinheiro;
    for (const PagamentoCupom& p : dc.pagamentos)
        if (p.tipopagamento == QLatin1String("DH"))
            dinheiro += p.valor;
    // Zero counts as not recorded and passes the choice on. With a total of 87.50 and 100.00
    // recorded, totalPago is 100.00 and the change 12.50.
    dc.totalPago = pagoGravado > Currency() ? pagoGravado : d.totalPago > Currency() ? d.totalPago : dinheiro;
    // Never negative: when part of the sale is on credit, the cash is below the total and the
    // change is zero.
    dc.troco = dc.totalPago > dc.soma ? dc.totalPago - dc.soma : Currency();

    // Looked up by code and branch together; a seller not found in this branch leaves nomeVendedor
    // as it was.
    DataSet v = c.select(QStringLiteral("select nome from vendedores where codigo=:c and codigofilial=:f"),
                         {{QStringLiteral("c"), dc.vendedor}, {QStringLiteral("f"), d.filial}});
    if (!v.isEmpty())
        dc.nomeVendedor = v.field(0, QStringLiteral("nome")).asString();
    DataSet fil =
        c.select(QStringLiteral("select * from filiais where codigofilial=:f"), {{QStringLiteral("f"), d.filial}});
    dc.fantasia = campoTexto(fil, "fantasia");
    dc.endereco = campoTexto(fil, "endereco");
    dc.bairro = campoTexto(fil, "bairro");
    dc.cidade = campoTexto(fil, "cidade");
    dc.estado = campoTexto(fil, "estado");
    dc.telefone1 = campoTexto(fil, "telefone1");

    // A blank card is stored as "0", so the field always has a value to show.
    if (dc.cartaoFidelidade.trimmed().isEmpty())
        dc.cartaoFidelidade = QStringLiteral("0");
    // A loyalty card on a sale without store credit names the card's customer.
    if (dc.cartaoFidelidade.toLongLong() > 0 && dc.crediario.isZero())
        dc.cliente.codigo = dc.cartaoFidelidade.trimmed();
    // An empty, zero or non-numeric code skips the query, and the customer then has just the code
    // that was read above. This has to follow the loyalty card step, which may have changed the
    // code.
    if (dc.cliente.codigo.toLongLong() > 0) {
        DataSet cli = c.select(QStringLiteral("select * from clientes where Codigo=:c"),
                               {{QStringLiteral("c"), dc.cliente.codigo.toLongLong()}});
        // If the customer is not in the register, the code stays and the other fields are empty.
        dc.cliente.codigo = campoTexto(cli, "Codigo").isEmpty() ? dc.cliente.codigo : campoTexto(cli, "Codigo");
        dc.cliente.nome = campoTexto(cli, "Nome");
        dc.cliente.apelido = campoTexto(cli, "apelido");
        dc.cliente.cpf = campoTexto(cli, "cpf");
        dc.cliente.cnpj = campoTexto(cli, "cnpj");
        dc.cliente.endereco = campoTexto(cli, "endereco");
        dc.cliente.numero = campoTexto(cli, "numero");
        dc.cliente.bairro = campoTexto(cli, "bairro");
        dc.cliente.cidade = campoTexto(cli, "cidade");
        dc.cliente.estado = campoTexto(cli, "estado");
        dc.cliente.telefone = campoTexto(cli, "telefone");
    }

    DataSet ecf = c.select(QStringLiteral("select * from ecf where id=:ip"), porIp);
    const QString mensagem = campoTexto(ecf, "mensagem");
    // "\r\n" stands first in the pattern so that a Windows line end counts as one break; with "\r"
    // first, "A\r\nB" would give an empty line between A and B. Blank lines inside the message are
    // kept, but a message of blanks alone adds nothing.
    if (!mensagem.trimmed().isEmpty())
        dc.observacoes = mensagem.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // The defaults go two ways when the workstation has no ecf row or the column is empty: the
    // header and usaGerenciador are on unless the column says "N", while the options read through
    // sim below are off unless it says "S".
    dc.cabecalho = campoTexto(ecf, "impcabecalhocupom").trimmed() != QLatin1String("N");
    dc.avancoLinhas = campoTexto(ecf, "avancolinhas").trimmed();
    dc.usaGerenciador = campoTexto(ecf, "usargerenciador").trimmed().toUpper() != QLatin1String("N");
    const auto sim = [&](const char* coluna) {
        return campoTexto(ecf, coluna).trimmed().toUpper() == QLatin1String("S");
    };
    dc.direto = sim("impdiretolpt1");
    dc.setupImpressora = sim("setupimpressora");
    dc.imprimePrazoDias = sim("imprimeprazodias");
    dc.imprimePeso = sim("imprimepesocupom");

    // Terms in days, in instalment order: from the sale's date to each due date.
    std::vector<PagamentoCupom> porParcela = dc.pagamentos;
    // Sorts a copy, so dc.pagamentos keeps its order by due date for the rest of the receipt.
    // Lines with the same instalment and type keep that order among themselves, because the sort
    // is stable.
    std::stable_sort(porParcela.begin(), porParcela.end(), [](const PagamentoCupom& a, const PagamentoCupom& b) {
        return std::tie(a.nrparcela, a.tipopagamento) < std::tie(b.nrparcela, b.tipopagamento);
    });
    // Each payment line gives one entry, cash lines included. A sale of 01/03 due on 31/03 gives
    // "30"; a missing date gives "0", so that the list stays as long as the payments.
    for (const PagamentoCupom& p : porParcela)
        dc.prazosDias << (p.vencimento.isValid() && p.data.isValid() ? QString::number(p.data.daysTo(p.vencimento))
                                                                     : QStringLiteral("0"));

    // Skipped unless the printer settings ask for it, which saves a query. The inner join leaves
    // out items whose code is not in produtos, and a document without matches weighs 0. Two units
    // of 1.5 gross add 3 to bruto.
    if (dc.imprimePeso) {
        // The weights of the document's items, from the product register.
        const QString sql = QStringLiteral("select coalesce(sum(p.pesobruto*v.quantidade),0) as bruto, "
                                           "coalesce(sum(p.pesoliquido*v.quantidade),0) as liquido from %1 v "
                                           "join produtos p on p.codigo=v.codigo where v.documento=:doc%2");
        Params pp{{QStringLiteral("doc"), d.documento}};
        // Only the sale's condition contains :ip, so the parameter is bound only when that
        // condition is put into the text.
        if (!d.preVenda)
            pp.push_back({QStringLiteral("ip"), d.ip});
        // The first placeholder takes the item table and the second the extra condition, which is
        // empty for a pre-sale. The choice between vendas and venda must match the one made for
        // the items, or the weights would be those of other rows.
        DataSet pesos =
            c.select(d.preVenda ? sql.arg(QStringLiteral("vendaprevenda"), QString())
                                : sql.arg(d.linhasDaEstacao ? QStringLiteral("vendas") : QStringLiteral("venda"),
                                          QStringLiteral(" and v.id=:ip and v.cancelado='N'")),
                     pp);
        dc.pesoBruto = campoValor(pesos, "bruto");
        dc.pesoLiquido = campoValor(pesos, "liquido");
    }

    dc.entrega = d.entrega;
    return dc;
}

} // namespace printing
