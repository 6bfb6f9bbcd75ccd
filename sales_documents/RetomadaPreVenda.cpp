/*
 * Moves pre-sales from their origin tables into one workstation's work rows and settles them
 * there. The Fonte built by fonte says which tables to read; trazer claims a header through its
 * estacaocaixa and copies the lines into caixas, keyed by enderecoip, and vendas, keyed by id. The
 * tallies, the price refresh, the discount and the cash conversion then work on those rows, so
 * trazer has to come first. The claim ends in desistir, which also empties the work rows, or in
 * marcarFinalizadas, which leaves them alone.
 */
#include "sales_documents/RetomadaPreVenda.h"

#include "core/SqlHeads.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace documentos::prevenda {

namespace {

// Shortens the parameter and column names below; the text is read as Latin-1, so keep accented
// UTF-8 literals out of it.
QString p(const char* s)
{
    return QString::fromLatin1(s);
}

} // namespace

// Quotes the database but not the table: banco "loja2" with t "caixadav" gives loja2 in back
// quotes, a dot, then caixadav. Nothing is escaped here, so banco has to be a name that passed the
// check in fonte.
QString Fonte::tabela(const QString& t) const
{
    return banco.isEmpty() ? t : QLatin1Char('`') + banco + QStringLiteral("`.") + t;
}

Fonte fonte(Connection& c, const DataSet& cf)
{
    Fonte f;
    // A configuration without rows reads as empty text for every field, so fonte then returns the
    // default pre-sale tables of the logged database.
    const auto texto = [&](const char* campo) {
        return cf.isEmpty() ? QString() : cf.field(0, QString::fromLatin1(campo)).asString().trimmed();
    };
    // Both flags must be "S"; with just one of them the three default table names stay. The three
    // names change together, since header, items and payments are matched by the same document
    // number.
    if (texto("vendaimportadavnfe") == QLatin1String("S") && texto("EmitirNF_e") == QLatin1String("S")) {
        f.dav = true;
        f.cabecalho = QStringLiteral("contdav");
        f.itens = QStringLiteral("vendadav");
        f.pagamentos = QStringLiteral("caixadav");
    }
    const QString banco = texto("bdorigemprevenda");
    if (banco.isEmpty())
        return f;
    // The origin is a name put between back quotes in the statements: a plain name of an existing
    // database only.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    // The pattern is tested first, so a malformed name is refused without a query; a well-formed
    // one must still be found in information_schema. Failing here gives the operator a clear
    // message in place of an SQL error from a later statement.
    if (!nome.match(banco).hasMatch() ||
        c.scalar(QStringLiteral("select count(*) from information_schema.schemata where schema_name=:b"),
                 {{QStringLiteral("b"), banco}})
                .toInt() == 0)
        throw DbError(0, QStringLiteral("O banco de dados de origem das pré-vendas (%1) não existe neste servidor. "
                                        "Verifique as configurações.")
                             .arg(banco));
    f.banco = banco;
    return f;
}

DataSet cabecalho(Connection& c, const Fonte& f, const QString& filial, qint64 numero)
{
    // The coalesce calls turn missing values into 0: somavalor for a pre-sale without payment
    // lines, dias for one without a date. A pre-sale dated three days ago gives dias 3.
    return c.select(QStringLiteral("select *, (select coalesce(sum(valor),0) from %2 where documento=h.numero) as "
                                   "somavalor, coalesce(to_days(current_date)-to_days(h.data),0) as dias "
                                   "from %1 h where h.numero=:n and h.codigofilial=:f")
                        .arg(f.tabela(f.cabecalho), f.tabela(f.pagamentos)),
                    {{p("n"), numero}, {p("f"), filial}});
}

bool cupomJaImpresso(Connection& c, const Fonte& f, const QList<qint64>& numeros)
{
    return !cupomDaPreVenda(c, f, numeros).vazio();
}

CupomPreVenda cupomDaPreVenda(Connection& c, const Fonte& f, const QList<qint64>& numeros)
{
    CupomPreVenda cupom;
    // An empty list would build "in ()", which MySQL rejects as a syntax error.
    if (numeros.isEmpty())
        return cupom;
    Params params;
    QStringList marcas;
    // Builds one named placeholder per number, so two numbers give ":n0,:n1" and the values are
    // bound rather than written into the statement.
    for (int i = 0; i < numeros.size(); ++i) {
        marcas << QStringLiteral(":n%1").arg(i);
        params.push_back({QStringLiteral("n%1").arg(i), numeros[i]});
    }
    // The pattern asks for at least one digit from 1 to 9, so an empty, null or "000000" coupon
    // does not count. When several pre-sales have a coupon, the lowest numero decides.
    const DataSet d =
        c.select(QStringLiteral("select ncupomfiscal, enderecoip from %1 where numero in (%2) and ncupomfiscal "
                                "regexp '[1-9]' order by numero limit 1")
                     .arg(f.tabela(f.cabecalho), marcas.join(QLatin1Char(','))),
                 params);
    if (d.isEmpty())
        return cupom;
    // Pads on the left to six characters: "123" becomes "000123". A longer number is kept whole.
    cupom.numero = d.field(0, QStringLiteral("ncupomfiscal")).asString().trimmed().rightJustified(6, QLatin1Char('0'));
    // The printer is found by the workstation stored in the pre-sale's header, not by the one
    // running this. The ecf table is read without the origin prefix, so it is the logged
    // database's.
    cupom.ecfNumero = c.scalar(QStringLiteral("select numero from ecf where id=:ip"),
                               {{QStringLiteral("ip"), d.field(0, QStringLiteral("enderecoip")).asString()}})
                          .toString();
    return cupom;
}

bool semClassificacaoFiscal(Connection& c, const Fonte& f, qint64 numero)
{
    // One matching line is enough for the answer, hence limit 1; the test looks at the last
    // character of tributacao only.
    return !c.select(QStringLiteral("select codigo from %1 where documento=:n and right(tributacao,1)='N' limit 1")
                         .arg(f.tabela(f.itens)),
                     {{p("n"), numero}})
                .isEmpty();
}

bool temEstoqueNegativo(Connection& c, const Fonte& f, const Sessao& s, qint64 numero)
{
    // Compares the stock as it stands, before this sale: stock 0 with 5 sold is not reported,
    // stock -1 is. Through the inner join, an item without a product row in the session's branch
    // is not reported either.
    return !c.select(QStringLiteral("select i.codigo from %1 i join %2 p on p.codigo=i.codigo and p.codigofilial=:f "
                                    "where i.documento=:n and p.quantidade<0 limit 1")
                         .arg(f.tabela(f.itens), s.tabelaDeProdutos()),
                     {{p("n"), numero}, {p("f"), s.filial}})
                .isEmpty();
}

Trazida trazer(Connection& c, const Fonte& f, const Sessao& s, qint64 numero, bool primeira)
{
    // The whole claim and copy sit in one lambda that opens its own Transaction, so a repeated run
    // starts again from the claim and not halfway through the copy.
    return db::repetirSeConflito(c, [&]() -> Trazida {
        Transaction t(c);
        // The claim: free, already this workstation's, or left by a workstation that holds none of its work
        // rows any more (it gave up or stopped). The count of matched rows says who won.
        const int ganhou =
            c.exec(QStringLiteral("update %1 h set h.estacaocaixa=:ip where h.numero=:n and h.codigofilial=:f and "
                                  "(h.estacaocaixa in ('', :ip) or not exists (select 1 from caixas x where "
                                  "x.documento=h.numero and x.enderecoip=h.estacaocaixa))")
                       .arg(f.tabela(f.cabecalho)),
                   {{p("ip"), s.estacao}, {p("n"), numero}, {p("f"), s.filial}});
        // The claim looks at the holder named in the header; this second query finds any other
        // workstation with payment lines of the document, whatever the header says. Returning here
        // skips the commit, so the claim just written is not kept.
        if (ganhou == 0 ||
            !c.select(QStringLiteral("select 1 from caixas where documento=:n and enderecoip<>:ip limit 1"),
                      {{p("n"), numero}, {p("ip"), s.estacao}})
                 .isEmpty())
            return Trazida::Ocupada;
        const Params ip{{p("ip"), s.estacao}};
        // The first pre-sale starts from empty work rows. A later one removes its own document's
        // rows and keeps those of the pre-sales brought before it, so bringing the same number
        // twice does not double its lines.
        if (primeira) {
            c.exec(QStringLiteral("delete from vendas where id=:ip"), ip);
            c.exec(QStringLiteral("delete from caixas where enderecoip=:ip"), ip);
        } else {
            c.exec(QStringLiteral("delete from vendas where id=:ip and documento=:n"),
                   {{p("ip"), s.estacao}, {p("n"), numero}});
            c.exec(QStringLiteral("delete from caixas where enderecoip=:ip and documento=:n"),
                   {{p("ip"), s.estacao}, {p("n"), numero}});
        }
        // The copies are keyed to this workstation as they are written: no other workstation's rows are touched.
        QString caixa = sqlCamposCaixa;
        // Only the select list gets the bound workstation; the insert's column list stays as it
        // is, so both must keep the same order. The replacement needs this exact spelling with the
        // trailing comma: if the shared field list changes, the origin's own workstation would be
        // copied.
        caixa.replace(QStringLiteral("`EnderecoIP`,"), QStringLiteral(":ip,"));
        QString venda = sqlCamposVenda;
        venda.replace(QStringLiteral("`id`,"), QStringLiteral(":ip,"));
        c.exec(QStringLiteral("insert into caixas (%1) select %2 from %3 where documento=:n")
                   .arg(sqlCamposCaixa, caixa, f.tabela(f.pagamentos)),
               {{p("n"), numero}, {p("ip"), s.estacao}});
        // Runs after the insert because the copied lines still carry the counter's date and
        // operator. The document condition leaves the other pre-sales' lines untouched.
        c.exec(QStringLiteral("update caixas set data=current_date, operador=:o where enderecoip=:ip and documento=:n"),
               {{p("o"), s.operador}, {p("ip"), s.estacao}, {p("n"), numero}});
        c.exec(QStringLiteral("insert into vendas (%1) select %2 from %3 where documento=:n")
                   .arg(sqlCamposVenda, venda, f.tabela(f.itens)),
               {{p("n"), numero}, {p("ip"), s.estacao}});
        c.exec(QStringLiteral("update vendas set data=current_date, operador=:o where id=:ip and documento=:n"),
               {{p("o"), s.operador}, {p("ip"), s.estacao}, {p("n"), numero}});
        t.commit();
        return Trazida::Trazida;
    });
}

void atualizarPrecos(Connection& c, const Sessao& s, bool refrescarPreco)
{
    // The total is computed from p.precovenda, not from v.preco, so it does not depend on the
    // order in which the update assigns its columns. Without the refresh the fragment is empty and
    // the pre-sale's price and total stay.
    const QString preco = refrescarPreco
                              ? QStringLiteral("v.preco=p.precovenda, v.total=p.precovenda*v.quantidade, ")
                              : QString();
    // With stock 10 and quantity 3, quantidadeanterior becomes 10 and quantidadeatualizada 7.
    // Items without a product row in the branch are left as copied.
    c.exec(QStringLiteral("update vendas v join %1 p on p.codigo=v.codigo and p.codigofilial=:f set "
                          "v.quantidadeanterior=p.quantidade, %2v.customedioanterior=p.customedio, "
                          "v.quantidadeatualizada=p.quantidade-v.quantidade where v.id=:ip")
               .arg(s.tabelaDeProdutos(), preco),
           {{p("f"), s.filial}, {p("ip"), s.estacao}});
    // Depends on the update above: stock 2 with quantity 3 gives -1, and the item goes. The
    // payment lines in caixas are not adjusted, so totalItens and apurar may differ afterwards.
    c.exec(QStringLiteral("delete from vendas where quantidadeatualizada<0 and id=:ip"), {{p("ip"), s.estacao}});
}

Apuracao apurar(Connection& c, const QString& estacao)
{
    Apuracao a;
    // The same order, vencimento then inc, picks the first line in descontoGerencial and aVista,
    // so all three agree on which line that is.
    const DataSet d = c.select(QStringLiteral("select tipopagamento, valor, vrdesconto, codigocliente, classe, "
                                              "vendedor from caixas where enderecoip=:ip order by vencimento, inc"),
                               {{p("ip"), estacao}});
    for (int i = 0; i < d.recordCount(); ++i) {
        const QString tipo = d.field(i, p("tipopagamento")).asString().trimmed().toUpper();
        const Currency v = d.field(i, p("valor")).asCurrency();
        if (i == 0) {
            a.classe = d.field(i, p("classe")).asString();
            a.vendedor = d.field(i, p("vendedor")).asString();
        }
        if (tipo == QLatin1String("DH")) {
            a.dinheiro += v;
        } else if (tipo == QLatin1String("CH") || tipo == QLatin1String("CR")) {
            (tipo == QLatin1String("CH") ? a.cheque : a.crediario) += v;
            // Each cheque or CR line overwrites the customer, so the last one in due-date order
            // stays. Two CH lines and one CR line give parcel 3.
            a.codCliente = d.field(i, p("codigocliente")).asString().toLongLong();
            ++a.parcel;
        } else if (tipo == QLatin1String("CA") || tipo == QLatin1String("FI") || tipo == QLatin1String("FN")) {
            // FI and FN are tallied together with the cards and do not count in parcel.
            a.cartao += v;
        } else if (tipo == QLatin1String("DV")) {
            a.devolucao += v;
        }
        // Every line adds to the total, DV and unlisted kinds included: DH 50, DV 20 and an
        // unlisted kind of 10 give 80, though the named sums reach 70.
        a.total += v;
        // The first non-zero discount of the lines, once.
        if (a.desconto == Currency())
            a.desconto += d.field(i, p("vrdesconto")).asCurrency();
    }
    return a;
}

Currency totalItens(Connection& c, const QString& estacao)
{
    // The sum without grouping returns one row even when there are no items, so reading row 0
    // holds and the coalesce makes it 0.
    return c.select(QStringLiteral("select coalesce(sum(total),0) as t from vendas where id=:ip and cancelado='N'"),
                    {{p("ip"), estacao}})
        .field(0, p("t"))
        .asCurrency();
}

void descontoGerencial(Connection& c, const QString& estacao, Currency valor)
{
    db::repetirSeConflito(c, [&] {
        Transaction t(c);
        const Params ip{{p("ip"), estacao}};
        // Clearing first makes vrdesconto+:d come out as exactly the new discount on the chosen
        // line. With lines of 100 and 50 and a discount of 10, the first becomes 90 with
        // vrdesconto 10, the second stays 50 with 0.
        c.exec(QStringLiteral("update caixas set vrdesconto=0 where enderecoip=:ip"), ip);
        c.exec(QStringLiteral("update caixas set valor=valor-:d, vrdesconto=vrdesconto+:d where enderecoip=:ip "
                              "order by vencimento, inc limit 1"),
               {{p("d"), QVariant::fromValue(valor)}, {p("ip"), estacao}});
        t.commit();
    });
}

void aVista(Connection& c, const Sessao& s, Currency total)
{
    db::repetirSeConflito(c, [&] {
        Transaction t(c);
        // Has to be read before the delete below, since the new cash line takes its document,
        // class and seller from it. With several pre-sales brought together, the first line's
        // document stands for them all.
        const DataSet primeira = c.select(QStringLiteral("select documento, classe, vendedor from caixas where "
                                                         "enderecoip=:ip order by vencimento, inc limit 1"),
                                          {{p("ip"), s.estacao}});
        c.exec(QStringLiteral("delete from caixas where enderecoip=:ip"), {{p("ip"), s.estacao}});
        // The cash line is inserted even when there were no payment lines; document is then 0 and
        // class and seller are empty.
        c.exec(QStringLiteral("insert into caixas (enderecoip, codigofilial, valor, dataexe, data, tipopagamento, "
                              "operador, documento, classe, vendedor) values (:ip, :f, :v, current_date, current_date, "
                              "'DH', :o, :doc, :cl, :ve)"),
               {{p("ip"), s.estacao},
                {p("f"), s.filial},
                {p("v"), QVariant::fromValue(total)},
                {p("o"), s.operador},
                {p("doc"), primeira.isEmpty() ? 0 : primeira.field(0, p("documento")).asString().toLongLong()},
                {p("cl"), primeira.isEmpty() ? QString() : primeira.field(0, p("classe")).asString()},
                {p("ve"), primeira.isEmpty() ? QString() : primeira.field(0, p("vendedor")).asString()}});
        t.commit();
    });
}

void desistir(Connection& c, const Fonte& f, const Sessao& s)
{
    db::repetirSeConflito(c, [&] {
        Transaction t(c);
        const Params ip{{p("ip"), s.estacao}};
        c.exec(QStringLiteral("delete from vendas where id=:ip"), ip);
        c.exec(QStringLiteral("delete from caixas where enderecoip=:ip"), ip);
        // Releases every open pre-sale this workstation holds in the header table, not just the
        // last one brought. Finalised headers are left as they are.
        c.exec(QStringLiteral("update %1 set estacaocaixa='' where estacaocaixa=:ip and finalizada<>'S'")
                   .arg(f.tabela(f.cabecalho)),
               ip);
        t.commit();
    });
}

int marcarFinalizadas(Connection& c, const Fonte& f, const QList<qint64>& numeros)
{
    return db::repetirSeConflito(c, [&]() -> int {
        // Counted inside the lambda so that a repeated run starts from 0 and does not add to the
        // count of a failed one.
        int n = 0;
        Transaction t(c);
        // A number already finalised, or listed twice, adds nothing the second time, so a result
        // below the list's size tells the caller that some were not open. The bare f.cabecalho,
        // without tabela, addresses the logged database even when banco is set.
        for (qint64 numero : numeros)
            n += c.exec(QStringLiteral("update %1 set finalizada='S', datafinalizacao=current_date, estacaocaixa='' "
                                       "where numero=:n and finalizada<>'S'")
                            .arg(f.cabecalho),
                        {{p("n"), numero}});
        t.commit();
        return n;
    });
}

} // namespace documentos::prevenda
