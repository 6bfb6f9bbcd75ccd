// Record 54 of the tax file: one line per item of the period's entries (with a line for the freight,
// the insurance and the other expenses of each) and of the branch's issued invoices.

#include "core/SqlHeads.h"
#include "tax_files/SefRegistro.h"

namespace sef {

using namespace detalhe;

// Turns the period's entries and issued invoices into fixed-width lines of type 54. Both builders
// select the documents first, run one item query per document and assemble each line through
// Registro, which throws ErroSef on a negative amount or quantity. Entries write the item bases as
// read, while outputs first pass them through basesDaNota so that they follow the invoice's base.
// Each line raises cont_.r54, and the product code of each item line goes to anotar75, which
// gathers the codes without repeats in codigos75_.
void Escritor::anotar75(const QString& codigo)
{
    // The set answers whether a code was seen; the list keeps the codes in the order they first
    // appeared. Both must change together.
    if (!vistos75_.contains(codigo)) {
        vistos75_.insert(codigo);
        codigos75_ << codigo;
    }
}

QStringList Escritor::registros54Entradas()
{
    QStringList out;
    const bool s = sef();
    DataSet e = SelecionarEntradas(QString(), QStringLiteral(" group by numero "));
    for (e.first(); !e.eof(); e.next()) {
        const QString nf = txt(e, "NF");
        mostrar(QStringLiteral("Procesando Itens da Entrada NF Nr.: ") + nf);
        const Participante f = fornecedor(txt(e, "codigofornecedor"));
        // A supplier without a state is written as "PE".
        const QString estado = f.estado.isEmpty() ? QStringLiteral("PE") : f.estado;
        const QString documento = QStringLiteral("de entrada NF ") + nf;
        // Decided once per invoice: with a zero base on the entry, the item loop overrides the
        // rate and tax code of its items.
        const bool semBase = val(e, "BaseIcms").isZero();

        // The fields every line of the invoice shares: 2 to 5 before the item, 17 to 21 after it.
        auto inicio = [&](Registro& r) {
            r.zeros(f.cnpj, 14).texto(txt(e, "modeloNF"), 2).texto(txt(e, "serie"), 3).zeros(ultimos6(nf), 6);
        };
        auto fim = [&](Registro& r) {
            r.texto(f.ie, LarguraSEF(s, 14))
                .data(dia(e, "dataEntrada"), LarguraSEF(s, 8))
                .texto(estado, LarguraSEF(s, 2))
                .texto(QStringLiteral("00"), LarguraSEF(s, 2))
                .texto(QStringLiteral("01"), LarguraSEF(s, 2));
        };

        const DataSet g = c_.select(sqlTotaisItensEntrada + QStringLiteral(" where numero=:n group by inc"),
                                    {{QStringLiteral("n"), txt(e, "numero")}});
        for (int i = 0; i < g.recordCount(); ++i) {
            // An item CFOP that is missing (or was typed with a leading apostrophe) is the invoice's.
            QString cfop = semPonto(txt(g, i, "cfopentrada"));
            if (cfop.isEmpty() || cfop.startsWith(QLatin1Char('\'')))
                cfop = semPonto(txt(e, "cfopentrada"));
            QString cst = txt(g, i, "tributacao");
            Currency aliquota;
            // The rate stays zero unless the item's three-digit code is in the taxed list, so an
            // untaxed item shows no rate even when its row has one.
            if (tributadasEntrada().contains(cst))
                aliquota = val(g, i, "IcmsEntrada");
            // Has to follow the rate lookup, because it replaces both results: an item with code
            // "000" and a rate of 17 goes out as "010" with rate zero.
            if (semBase) {
                aliquota = Currency();
                cst = QStringLiteral("010");
            }
            const QString codigo = txt(g, i, "codigo");
            Registro r(QStringLiteral("54"), documento);
            inicio(r);
            // Item numbers restart at 1 for each invoice and follow the order of the query's rows.
            // With the 4 positions of the rate, the widths up to it add up to 126; what fim adds
            // after them is sized by LarguraSEF.
            r.texto(cfop, 4)
                .texto(cst, 3)
                .zeros(QString::number(i + 1), 3)
                .texto(codigo, 14)
                .quantidade(val(g, i, "quantidade"), 11)
                .valor(val(g, i, "totallinha"), 12)
                .valor(Currency(), 12)
                .valor(val(g, i, "baseCalculoICMS"), 12)
                .valor(Currency(), 12)
                .valor(o_.creditaIpi ? val(g, i, "totipi") : Currency(), 12)
                .aliquota(aliquota);
            fim(r);
            out << r.linha();
            cont_.r54 += 1;
            // Kept after the override above, so the expense lines below repeat the tax code as it
            // was written, not as it was read.
            ultimoCst54_ = cst;
            anotar75(codigo);
        }

        // Freight, insurance and other expenses: one line each when above zero, numbered apart.
        const struct {
            const char* numero;
            const char* coluna;
        } extras[] = {{"991", "Frete"}, {"992", "valorseguro"}, {"999", "Despesas"}};
        for (const auto& x : extras) {
            // Zero and negative expenses are skipped here, so a negative one never reaches valor,
            // which would stop the run.
            const Currency v = val(e, x.coluna);
            if (v <= Currency())
                continue;
            Registro r(QStringLiteral("54"), documento);
            inicio(r);
            // The expense goes in the second amount field, the one item lines leave at zero, and
            // the line total stays zero. The blank code is not passed to anotar75, since there is
            // no product behind the line.
            r.texto(QStringLiteral("0000"), 4)
                .texto(ultimoCst54_, 3)
                .texto(QLatin1String(x.numero), 3)
                .texto(QString(), 14)
                .quantidade(Currency::fromUnits(1), 11)
                .valor(Currency(), 12)
                .valor(v, 12)
                .valor(Currency(), 12)
                .valor(Currency(), 12)
                .valor(Currency(), 12)
                .texto(QStringLiteral("0000"), 4);
            fim(r);
            out << r.linha();
            cont_.r54 += 1;
        }
    }
    return out;
}

namespace {

// The item head with each item line's IPI at its own rate, to the cent.
QString itensComIpi()
{
    // The column goes in before the last " from ", so it joins the outer select list. Rounding
    // happens per row before the sum: three rows of 3.33 at 10% give 0.33 each, 0.99 in all, where
    // rounding the sum would give 1.00.
    QString h = sqlTotaisItensVenda;
    h.insert(h.lastIndexOf(QStringLiteral(" from ")),
             QStringLiteral(", sum(round(total*aliquotaIPI/100,2)) as ipiItem"));
    return h;
}

// The ICMS bases of one invoice's item lines: the taxed items' own bases brought to the invoice's base.
// A difference above 0.05 is spread over the taxed items (the last one taking the rounding remainder);
// a smaller one (or a negative one) is taken from the first taxed item alone. Untaxed items: 0.
std::vector<Currency> basesDaNota(const std::vector<Currency>& bases, const std::vector<bool>& tributado,
                                  Currency baseNota)
{
    // Starts with zero in each position, so untaxed items need no further step. The result keeps
    // the order and size of bases, and tributado must be at least as long.
    std::vector<Currency> r(bases.size());
    Currency soma;
    std::vector<size_t> taxados;
    for (size_t i = 0; i < bases.size(); ++i)
        if (tributado[i]) {
            soma += bases[i];
            taxados.push_back(i);
        }
    if (taxados.empty())
        return r;
    const Currency diferenca = soma - baseNota;
    // With bases 100.00 and 50.00 and an invoice base of 149.00 the difference is 1.00, so each
    // line gives up 0.50: 99.50, and 149.00 - 99.50 = 49.50 for the last.
    if (diferenca > Currency::fromString(u"0.05")) {
        std::vector<Currency> proprias;
        for (size_t i : taxados)
            proprias.push_back(bases[i]);
        // repartir sees the taxed items alone, so its position k is mapped back through taxados to
        // the item's own position.
        const std::vector<Currency> ajustadas = repartir(proprias, baseNota);
        for (size_t k = 0; k < taxados.size(); ++k)
            r[taxados[k]] = ajustadas[k];
    } else {
        for (size_t i : taxados)
            r[i] = bases[i];
        // With bases 100.00 and 50.00 and an invoice base of 150.03 the difference is -0.03, and
        // the first item becomes 100.03. The early return above guarantees that front() exists.
        r[taxados.front()] -= diferenca;
    }
    // A negative base would make Registro::valor throw, so it is cut to zero.
    for (Currency& v : r)
        if (v < Currency())
            v = Currency();
    return r;
}

} // namespace

QStringList Escritor::registros54Saidas()
{
    QStringList out;
    const bool s = sef();
    // Model and series come from the branch's configuration and are the same on each output line;
    // without a configuration row both are empty.
    const DataSet config = c_.select(QStringLiteral("select modeloDocFiscal, serieNF from configfinanc where "
                                                    "codigofilial=:k"),
                                     {{QStringLiteral("k"), filial_}});
    const QString modelo = config.isEmpty() ? QString() : txt(config, 0, "modeloDocFiscal");
    const QString serieConfig = config.isEmpty() ? QString() : txt(config, 0, "serieNF");

    DataSet n = SelecionarSaidas(QStringLiteral("and tipo='1'"), QStringLiteral(" group by inc"));
    for (n.first(); !n.eof(); n.next()) {
        const QString numero = txt(n, "notafiscal");
        mostrar(QStringLiteral("Procesando Saida NF Nr.: ") + numero);
        const Participante k = cliente(txt(n, "codcliente"));
        const QString documento = QStringLiteral("de saída NF ") + numero;
        // Rows of one product under the same nrcontrole are merged into one line, and cancelled
        // rows are left out.
        const DataSet g = c_.select(itensComIpi() +
                                        QStringLiteral("vendanf where codigofilial=:k and NotaFiscal=:n and "
                                                       "cancelado='N' and serieNF=:s group by nrcontrole,codigo"),
                                    {{QStringLiteral("k"), filial_},
                                     {QStringLiteral("n"), numero},
                                     {QStringLiteral("s"), txt(n, "serie")}});
        const Currency baseNota = val(n, "basecalculo");
        std::vector<Currency> bases;
        std::vector<bool> tributado;
        for (int i = 0; i < g.recordCount(); ++i) {
            // Both vectors grow in step with the rows of g, so index i means the same item in g,
            // bases, tributado and ajustadas.
            tributado.push_back(tributadasSaida().contains(txt(g, i, "tributacao")));
            bases.push_back(val(g, i, "baseCalculoICMS"));
        }
        const std::vector<Currency> ajustadas = basesDaNota(bases, tributado, baseNota);

        for (int i = 0; i < g.recordCount(); ++i) {
            Currency base, aliquota;
            if (tributado[size_t(i)]) {
                base = ajustadas[size_t(i)];
                aliquota = val(g, i, "icms");
            }
            // An invoice without a base clears base and rate together, even for items marked as
            // taxed.
            if (baseNota.isZero())
                base = aliquota = Currency();
            // A negative total is written as zero instead of stopping the run; a negative quantity
            // still stops it.
            Currency valor = val(g, i, "totalcupom");
            if (valor < Currency())
                valor = Currency();
            const QString codigo = txt(g, i, "codigo");
            Registro r(QStringLiteral("54"), documento);
            // Sales rows are matched by two-digit tax codes, so a "0" in front fills the three
            // positions: "20" becomes "020".
            r.zeros(k.cnpj, 14)
                .zeros(modelo, 2)
                .texto(serieConfig, 3)
                .zeros(numero, 6)
                .texto(semPonto(txt(n, "cfop")), 4)
                .texto(QLatin1Char('0') + txt(g, i, "tributacao"), 3)
                .zeros(QString::number(i + 1), 3)
                .texto(codigo, 14)
                .quantidade(val(g, i, "quantidade"), 11)
                .valor(valor, 12)
                .valor(Currency(), 12)
                .valor(base, 12)
                .valor(Currency(), 12)
                .valor(val(g, i, "ipiItem"), 12)
                .aliquota(aliquota)
                .texto(k.ie, LarguraSEF(s, 14))
                .data(dia(n, "dataemissao"), LarguraSEF(s, 8))
                .texto(txt(n, "estado"), LarguraSEF(s, 2))
                .texto(QStringLiteral("00"), LarguraSEF(s, 2))
                .texto(QStringLiteral("00"), LarguraSEF(s, 2));
            out << r.linha();
            cont_.r54 += 1;
            anotar75(codigo);
        }
    }
    return out;
}

} // namespace sef
