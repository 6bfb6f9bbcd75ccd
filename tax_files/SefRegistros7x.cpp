// Records 70 (freight bills received), 74 (the chosen inventory) and 75 (each product of records 74 and
// 54 once) of the tax file.

#include "core/Sessao.h"
#include "core/SqlHeads.h"
#include "tax_files/SefRegistro.h"

namespace sef {

using namespace detalhe;

// Reads the freight bills grouped by number and, for each, its items grouped by rate and usually
// by CFOP, then writes one line per group. A bill with a single group takes its figures from the
// bill itself; with several, each line takes its own base and tax and a share of the bill's
// totals. A bill whose item query returns no group writes no line.
QStringList Escritor::registros70()
{
    QStringList out;
    const bool s = sef();
    // Grouping by numero leaves one row per bill, which is why its value is later read from the
    // column sum(valornota).
    DataSet e = SelecionarEntradas(QStringLiteral("and modeloNF in('07','08','09','10')"),
                                   QStringLiteral(" group by numero "));
    for (e.first(); !e.eof(); e.next()) {
        const QString nf = txt(e, "NF");
        mostrar(QStringLiteral("Procesando Conhecimento de Carga NF. Nr: ") + nf);
        const Participante f = fornecedor(txt(e, "codigofornecedor"));
        // A supplier with no state on file is written as PE, so the two-character field is not
        // left blank.
        const QString estado = f.estado.isEmpty() ? QStringLiteral("PE") : f.estado;
        const Currency baseNota = val(e, "BaseIcms");

        QString agrupamento = QStringLiteral(" and icmsentrada>0 group by icmsentrada,cfopentrada ");
        // With no base on the bill, grouping by rate alone keeps different CFOPs from splitting it
        // into several lines.
        if (baseNota.isZero())
            agrupamento = QStringLiteral(" and icmsentrada>0 group by icmsentrada ");
        // This replaces either choice above. Without the icmsentrada>0 condition, zero-rate items
        // form groups too, so a bill holding only such items gets a line when r54 or r88 is on and
        // is skipped otherwise.
        if (o_.r54 || o_.r88)
            agrupamento = QStringLiteral(" group by icmsentrada,cfopentrada ");
        const DataSet g = c_.select(sqlTotaisItensEntrada + QStringLiteral(" where numero=:n") + agrupamento +
                                        QStringLiteral(" order by icmsentrada"),
                                    {{QStringLiteral("n"), txt(e, "numero")}});
        const int n = g.recordCount();
        if (n == 0)
            continue;

        const Currency valorNota = val(e, "sum(valornota)");
        // Only groups whose tributacao is in tributadasEntrada() add to the bill's tax, while the
        // item total of each group goes into linhas, so that linhas keeps the same index as the
        // rows of g.
        Currency icmsNota;
        std::vector<Currency> linhas;
        for (int i = 0; i < n; ++i) {
            if (tributadasEntrada().contains(txt(g, i, "tributacao")))
                icmsNota += val(g, i, "toticms");
            linhas.push_back(val(g, i, "totallinha"));
        }
        // With several groups each carries its items' total brought to the invoice's value, and an even
        // share of the untaxed value; the rounding remainders go to the last group, so the lines add up
        // to the invoice.
        const std::vector<Currency> totais = repartir(linhas, valorNota);
        // The zero weights favour no group. A bill of 100.00 with a base of 70.00 leaves 30.00 to
        // share, 15.00 for each of two groups.
        const std::vector<Currency> outras = repartir(std::vector<Currency>(size_t(n)), valorNota - baseNota);

        for (int i = 0; i < n; ++i) {
            QString cfop = semPonto(txt(g, i, "cfopentrada"));
            // An item CFOP that is empty or begins with an apostrophe gives way to the CFOP of the
            // bill.
            if (cfop.isEmpty() || cfop.startsWith(QLatin1Char('\'')))
                cfop = semPonto(txt(e, "cfopentrada"));
            // These are the figures for a single group, taken from the bill; the n > 1 block below
            // replaces them. The rate starts at zero and is filled only when the group's
            // tributacao is a taxed one.
            Currency total = valorNota, base = baseNota, icms = icmsNota, outro = valorNota - baseNota, aliquota;
            if (tributadasEntrada().contains(txt(g, i, "tributacao")))
                aliquota = val(g, i, "IcmsEntrada");
            // Rate, base and tax go to zero together: a bill without a base clears the rate here,
            // and a zero rate then clears base and tax in the next step.
            if (base.isZero())
                aliquota = Currency();
            if (aliquota.isZero())
                base = icms = Currency();
            // If the items of a 100.00 bill add up to 60.00 and 40.00, the two lines carry those
            // totals. A group with a rate takes its own base and tax; one at zero rate keeps the
            // zeros set above.
            if (n > 1) {
                if (aliquota > Currency()) {
                    base = val(g, i, "baseCalculoICMS");
                    icms = val(g, i, "toticms");
                }
                total = totais[size_t(i)];
                outro = outras[size_t(i)];
            }
            Registro r(QStringLiteral("70"), QStringLiteral("do conhecimento de transporte ") + nf);
            r.zeros(f.cnpj, 14)
                .texto(f.ie, 14)
                .data(dia(e, "dataEntrada"))
                .texto(estado, 2)
                .texto(txt(e, "modeloNF"), 2)
                .texto(txt(e, "serie"), 3)
                .zeros(ultimos6(nf), 6)
                .texto(cfop, 4)
                .valor(total, 13)
                .valor(base, LarguraSEF(s, 13, 14))
                .valor(icms, LarguraSEF(s, 13, 14))
                .valor(Currency(), LarguraSEF(s, 13, 14))
                .valor(outro, LarguraSEF(s, 13, 14))
                .texto(txt(e, "tipofrete"), 1)
                .texto(situacao(txt(e, "situacaoNF")), 1)
                .data(dia(e, "DataEmissao"), LarguraSEF(s, 8))
                .texto(QStringLiteral("000000000000"), LarguraSEF(s, 12))
                .texto(QStringLiteral("000"), LarguraSEF(s, 3));
            // The order of the calls on r is the order of the fields in the line, so the rate,
            // written only when sef() is true, has to stay between the fixed 000 and the last
            // field.
            if (s)
                r.aliquota(aliquota);
            r.texto(QStringLiteral("00000"), LarguraSEF(s, 5));
            out << r.linha();
            // Counts lines, not bills: a bill with three groups adds three.
            cont_.r70 += 1;
        }
    }
    return out;
}

namespace {

// The chosen inventory's rows of a positive stock value, one per product code.
DataSet linhasDoInventario(Connection& c, const QString& filial, int ano, int numero)
{
    // Records 74 and 75 both read their inventory rows here, so the two agree on which products
    // the inventory contributes. A row with zero quantity or zero cost fails the product test and
    // reaches neither.
    return c.select(QStringLiteral("select codigo, descricao, unidade, tributacao, icms, quantidade, customedio "
                                   "from produtosinventario where anoinventario=:a and inventarionumero=:n and "
                                   "codigofilial=:k and quantidade*customedio>0 group by codigo order by codigo"),
                    {{QStringLiteral("a"), ano}, {QStringLiteral("n"), numero}, {QStringLiteral("k"), filial}});
}

} // namespace

// Writes one line per row of linhasDoInventario and counts it in cont_.r74; an inventory with no
// qualifying row gives an empty list.
QStringList Escritor::registros74()
{
    QStringList out;
    const bool s = sef();
    const DataSet d = linhasDoInventario(c_, filial_, o_.inventarioAno, o_.inventarioNumero);
    for (int i = 0; i < d.recordCount(); ++i) {
        const QString codigo = txt(d, i, "codigo");
        mostrar(QStringLiteral("Exportando itens: ") + codigo + QLatin1Char(' ') + txt(d, i, "descricao"));
        const Currency quantidade = val(d, i, "quantidade");
        // With a quantity of 1.5 and a cost of 2.333 the product is 3.4995, which is written as
        // 3.49 where rounding would give 3.50.
        const Currency custo = val(d, i, "customedio");
        Registro r(QStringLiteral("74"), QStringLiteral("do inventário, produto ") + codigo);
        // The value cut to the cent, as the inventory's total (record 88/74) adds it.
        r.data(o_.dtInventario)
            .texto(codigo, 14)
            .quantidade(quantidade, 13)
            .valor((quantidade * custo).truncated(2), 13)
            .texto(QStringLiteral("1"), 1)
            .texto(QStringLiteral("00000000000000"), 14)
            .texto(QString(), 14)
            .texto(QString(), 2)
            .texto(QString(), 45)
            .texto(QStringLiteral("1"), LarguraSEF(s, 1))
            .valor(custo, LarguraSEF(s, 14))
            .texto(QStringLiteral("00000"), LarguraSEF(s, 5));
        out << r.linha();
        cont_.r74 += 1;
    }
    return out;
}

// Builds one line and nothing more: the caller keeps the set of written codes and the count. The
// dates are the start and end of the period, unlike record 74, which carries the inventory's date.
// A two-character tributacao such as 60 gets a 0 after it and is written as 600.
QString Escritor::EscreverRegistro75(const QString& codigo, const QString& descricao, const QString& unidade,
                                     const QString& tributacao, Currency icms)
{
    const bool s = sef();
    Registro r(QStringLiteral("75"), QStringLiteral("do produto ") + codigo);
    r.data(o_.inicio)
        .data(o_.fim)
        .texto(codigo, 14)
        .texto(QString(), 8)
        .texto(descricao.isEmpty() ? QStringLiteral("INDX") : descricao, 53)
        .texto(unidade, 6)
        .texto(CompletaZeros(tributacao.trimmed(), 2) + QLatin1Char('0'), LarguraSEF(s, 3))
        .texto(QStringLiteral("00000"), LarguraSEF(s, 4, 5))
        .aliquota(icms)
        .texto(QStringLiteral("00000"), LarguraSEF(s, 4, 5))
        .texto(QStringLiteral("00000000000000"), LarguraSEF(s, 12, 13))
        .texto(QString(), LarguraSEF(s, 14))
        .texto(QStringLiteral("000000"), LarguraSEF(s, 6));
    return r.linha();
}

// Has to run after codigos75_ is filled, since that collection decides which products beyond the
// inventory are described.
QStringList Escritor::registros75()
{
    // One line per product code of the file: the inventory's rows first, then each code of record 54
    // not written yet, described by the branch's product table. The codes are kept in memory; the
    // products' shared selection mark is left alone.
    QStringList out;
    QSet<QString> escritos;
    // With r74 off, the inventory adds no products and the codes come from codigos75_ alone.
    if (o_.r74) {
        const DataSet d = linhasDoInventario(c_, filial_, o_.inventarioAno, o_.inventarioNumero);
        for (int i = 0; i < d.recordCount(); ++i) {
            const QString codigo = txt(d, i, "codigo");
            if (escritos.contains(codigo))
                continue;
            escritos.insert(codigo);
            out << EscreverRegistro75(codigo, txt(d, i, "descricao"), txt(d, i, "unidade"), txt(d, i, "tributacao"),
                                      val(d, i, "icms"));
            cont_.r75 += 1;
        }
    }
    // A table name cannot be a bound parameter, so it is joined into the SQL text below, after
    // passing through tabelaProdutosValida.
    const QString tabela = tabelaProdutosValida(o_.tabelaProdutos);
    for (const QString& codigo : std::as_const(codigos75_)) {
        if (escritos.contains(codigo))
            continue;
        // Noted before the query, so a code repeated in codigos75_ costs one query and one line
        // whether or not the product is found.
        escritos.insert(codigo);
        const DataSet p = c_.select(QStringLiteral("select codigo, descricao, unidade, tributacao, icms from ") + tabela +
                                        QStringLiteral(" where codigofilial=:k and codigo=:c limit 1"),
                                    {{QStringLiteral("k"), filial_}, {QStringLiteral("c"), codigo}});
        // A code the branch's table does not hold still gets its line, with INDX, a blank unit and
        // a zero rate, so it is not left without a record 75.
        if (p.isEmpty())
            out << EscreverRegistro75(codigo, QStringLiteral("INDX"), QString(), QString(), Currency());
        else
            out << EscreverRegistro75(codigo, txt(p, 0, "descricao"), txt(p, 0, "unidade"), txt(p, 0, "tributacao"),
                                      val(p, 0, "icms"));
        cont_.r75 += 1;
    }
    return out;
}

} // namespace sef
