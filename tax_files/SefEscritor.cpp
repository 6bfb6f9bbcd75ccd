// The tax file's writer: the selections of entries and output invoices, the repairs, records 10, 11,
// 50, 51, 53 and 90.

#include "core/SqlHeads.h"
#include "tax_files/SefRegistro.h"
#include "platform/db/Transaction.h"

namespace sef {

using namespace detalhe;

namespace {

// The SEF-only columns 19 to 27 of record 50.
void colunasFixas50(Registro& r, bool s)
{
    // The nine calls add up to 65 positions (12+3+9+2+8+8+7+7+9). Each width goes through
    // LarguraSEF with the caller's flag, so a single chain serves both layouts. The order of the
    // calls is the order of the columns, and both record 50 writers must call this between column
    // 18 and the note-level amounts.
    r.texto(QStringLiteral("000000000000"), LarguraSEF(s, 12))
        .texto(QStringLiteral("000"), LarguraSEF(s, 3))
        .texto(QString(), LarguraSEF(s, 9))
        .texto(QStringLiteral("00"), LarguraSEF(s, 2))
        .texto(QStringLiteral("00000000"), LarguraSEF(s, 8))
        .texto(QStringLiteral("00000000"), LarguraSEF(s, 8))
        .texto(QStringLiteral("0000000"), LarguraSEF(s, 7))
        .texto(QStringLiteral("0000000"), LarguraSEF(s, 7))
        .texto(QStringLiteral("0000000  "), LarguraSEF(s, 9));
}

} // namespace

Escritor::Escritor(Connection& c, QString filial, Empresa empresa, Opcoes opcoes,
                   std::function<void(const QString&)> progresso)
    : c_(c), filial_(std::move(filial)), e_(std::move(empresa)), o_(std::move(opcoes)),
      progresso_(std::move(progresso))
{
}

void Escritor::mostrar(const QString& t) const
{
    // The callback is optional. Calling an empty std::function throws std::bad_function_call, so
    // without this test a writer built without progress would fail at its first note.
    if (progresso_)
        progresso_(t);
}

// Gives the three parameters the period queries share: i and f for the two ends of the period,
// both included by the SQL between, and k for the branch. The extras go behind them, so a caller
// whose condition has placeholders of its own must pick other names.
Params Escritor::periodo(const Params& extras) const
{
    Params p = {{QStringLiteral("i"), o_.inicio}, {QStringLiteral("f"), o_.fim}, {QStringLiteral("k"), filial_}};
    p.insert(p.end(), extras.begin(), extras.end());
    return p;
}

// ---- selections ---------------------------------------------------------------------------------

DataSet Escritor::SelecionarEntradas(const QString& condicao, const QString& agrupamento, const Params& extras)
{
    // With entries switched off the caller gets an empty set. The record loops then run zero times
    // and the entries total stays at zero, so callers need no test of their own.
    if (!o_.entradas)
        return {};
    // The fixed filter ends in a space, but nothing is put between condicao and agrupamento. The
    // grouping must therefore bring its own leading space, as " group by numero " does.
    return c_.select(sqlTotaisEntradasNF +
                         QStringLiteral(" where codigofilial=:k and dataentrada between :i and :f and lancada='X' "
                                        "and exportarfiscal='S' and nf<>'' ") +
                         condicao + agrupamento,
                     periodo(extras));
}

DataSet Escritor::SelecionarSaidas(const QString& condicao, const QString& agrupamento, const Params& extras)
{
    // Besides returning the rows, the method refills totais_ from zero, so each call discards the
    // figures of the one before. A caller that needs them must copy them before the next
    // selection.
    totais_ = {};
    DataSet d;
    if (o_.saidas) {
        d = c_.select(sqlTotaisNFSaida +
                          QStringLiteral(" where dataemissao between :i and :f and codigofilial=:k and notafiscal>0 "
                                         "and totalnf>0 and exportarfiscal='S' and cliente<>'' ") +
                          condicao + QLatin1Char(' ') + agrupamento,
                      periodo(extras));
        // Only row 0 feeds totais_. It is the whole period when the grouping yields one row, as
        // group by codigofilial does for a single branch. With group by inc it is just the first
        // invoice.
        if (!d.isEmpty()) {
            totais_.valorContabil = d.field(0, QStringLiteral("totNF")).asCurrency();
            totais_.basecalculo = d.field(0, QStringLiteral("totbasecalcICMS")).asCurrency();
            totais_.icmsnormalcreditado = d.field(0, QStringLiteral("totICMS")).asCurrency();
        }
    }
    // The map's totals are added whenever record 60 is asked for, even with the output invoices
    // switched off. They cover the whole period and branch: condicao narrows the invoices only,
    // not these figures.
    if (o_.r60) {
        const TotaisSaidas& m = totaisDoMapa();
        totais_.valorContabil += m.valorContabil;
        totais_.basecalculo += m.basecalculo;
        totais_.icmsnormalcreditado += m.icmsnormalcreditado;
        totais_.isencao += m.isencao;
        totais_.ST_EstadoSaida += m.ST_EstadoSaida;
    }
    return d;
}

const TotaisSaidas& Escritor::totaisDoMapa()
{
    // The map is queried once per run and then served from mapa_, since every output selection
    // with record 60 on comes through here. gerar resets it, so a new run reads the reductions
    // again.
    if (mapa_)
        return *mapa_;
    // The branch's reductions of the period, and the exempt and substituted totalisers of the same
    // reductions.
    TotaisSaidas t;
    const DataSet m = c_.select(sqlTotais60M + QStringLiteral(" where data between :i and :f and codigofilial=:k "
                                                              "group by codigofilial"),
                                periodo());
    if (!m.isEmpty()) {
        t.valorContabil = m.field(0, QStringLiteral("TotVendaBruta")).asCurrency();
        t.basecalculo = m.field(0, QStringLiteral("TotICMSdebitado")).asCurrency();
        t.icmsnormalcreditado = m.field(0, QStringLiteral("TotValorICMS")).asCurrency();
    }
    const DataSet a = c_.select(sqlTotais60A + QStringLiteral(" where data between :i and :f and codigofilial=:k "
                                                              "and aliquotaicms in ('I','F') group by aliquotaicms"),
                                periodo());
    for (int i = 0; i < a.recordCount(); ++i) {
        // The code is put in upper case before comparing, because under a case-insensitive
        // collation the SQL list can also match a lower-case 'i' or 'f'. Such a row would
        // otherwise be selected and then counted nowhere.
        const QString codigo = a.field(i, QStringLiteral("aliquotaICMS")).asString().toUpper();
        const Currency v = a.field(i, QStringLiteral("TotAliquota")).asCurrency();
        if (codigo == QStringLiteral("I"))
            t.isencao += v;
        else if (codigo == QStringLiteral("F"))
            t.ST_EstadoSaida += v;
    }
    // The result is stored even when both queries came back empty, so a period without reductions
    // is remembered as zeros and not queried again.
    mapa_ = t;
    return *mapa_;
}

// The CFOPs whose entries stay out of the run's entries total.
static const QString cfopsForaDoTotal = QStringLiteral(
    "and operacao not in('1.111','2.111','1.113','2.113','1.406','2.406','1.551','2.551','3.551','1.552','2.552',"
    "'1.553','2.553','3.553','1.554','2.554','1.555','2.555','1.601','1.602','1.603','2.603','1.604','1.919','2.919',"
    "'1.923','2.923','1.924','2.924','1.933')");

// Sets the two totals of the run. gerar calls it after clearing mapa_, because the outputs side
// reads the map through SelecionarSaidas.
void Escritor::totaisDaExecucao()
{
    // The returned rows are dropped on purpose: the call is made for what it leaves in totais_.
    // TotalSaidas is copied right after it, before registros50Saidas selects again and replaces
    // those figures.
    SelecionarSaidas(QStringLiteral("and tipo='1'"), QStringLiteral(" group by codigofilial"));
    TotalSaidas = totais_.valorContabil;
    // The CFOP list narrows this total only; registros50Entradas selects without it, so an entry
    // with CFOP 1.551 still gets its record 50. In SQL, not in is not true for a null, so an entry
    // whose operacao is null would stay out of the total too.
    const DataSet e = SelecionarEntradas(cfopsForaDoTotal, QStringLiteral(" group by codigofilial "));
    // The column is looked up by the literal text "sum(valornota)", which is how the select head
    // must name it. Giving it an alias there would mean changing the lookup here and in records 50
    // and 51.
    Totalentradas = e.isEmpty() ? Currency() : e.field(0, QStringLiteral("sum(valornota)")).asCurrency();
}

// ---- repairs ------------------------------------------------------------------------------------

void Escritor::reparar()
{
    // The order of the updates matters: the last two match items to invoices by series, so the one
    // that fills in missing series has to run before them.
    db::emTransacao(c_, [&] {
        const Params p = periodo();
        // Output invoices without customer: the one customer whose CNPJ, or else CPF, is the invoice's.
        for (const char* coluna : {"cnpj", "cpf"}) {
            // The having clause keeps only documents that belong to exactly one customer, so
            // min(codigo) is simply that customer's code. If two customers share a CNPJ, the group
            // counts 2 and the invoice is left as it was. The cnpj pass runs first; the cpf pass
            // then sees only invoices whose codcliente is still '' or '0'. The one arg call fills
            // all three %1 marks.
            c_.exec(QStringLiteral("update contnfsaida n join (select %1 as doc, min(codigo) as codigo from clientes "
                                   "where %1<>'' group by %1 having count(1)=1) k on k.doc=n.cnpjcpf "
                                   "set n.codcliente=k.codigo where n.codcliente in ('','0') and n.cnpjcpf<>'' "
                                   "and n.codigofilial=:k and n.dataemissao between :i and :f")
                        .arg(QLatin1String(coluna)),
                    p);
        }
        // Entries without supplier: the one supplier of that name.
        c_.exec(QStringLiteral("update moventradas m join (select empresa, min(codigo) as codigo from fornecedores "
                               "where empresa<>'' group by empresa having count(1)=1) f on f.empresa=m.fornecedor "
                               "set m.codigofornecedor=f.codigo where m.codigofornecedor=0 and m.fornecedor<>'' "
                               "and m.codigofilial=:k and m.dataentrada between :i and :f"),
                p);
        // Entry items: their entry's date, and its CFOP where theirs is missing or begins with an apostrophe.
        c_.exec(QStringLiteral("update entradas e join moventradas m on e.numero=m.numero set e.data=m.dataentrada "
                               "where m.codigofilial=:k and m.dataentrada between :i and :f"),
                p);
        // In SQL '''' is a string holding one apostrophe. An empty CFOP is not touched here;
        // registros50Entradas falls back to the entry's CFOP for it when it writes the line.
        c_.exec(QStringLiteral("update entradas e join moventradas m on e.numero=m.numero "
                               "set e.cfopentrada=m.cfopentrada where (left(e.cfopentrada,1)='''' or "
                               "e.cfopentrada is null) and m.codigofilial=:k and m.dataentrada between :i and :f"),
                p);
        // Output items of the period's invoices: series 1 where none, no ICMS rate for untaxed codes, the
        // invoice's issue date.
        const QString daNota = QStringLiteral(
            " join contnfsaida n on n.codigofilial=v.codigofilial and v.NotaFiscal=cast(n.notafiscal as char) "
            "and n.codigofilial=:k and n.dataemissao between :i and :f and n.notafiscal>0 ");
        // Items without a series are matched by branch and number alone, as there is no series to
        // compare yet. Until they get '1', n.serie=v.serieNF in the next two updates cannot match
        // a null, and registros50Saidas, which looks items up by series, would not find them.
        c_.exec(QStringLiteral("update vendanf v") + daNota +
                    QStringLiteral("set v.serieNF='1' where (v.serieNF is null or v.serieNF='')"),
                p);
        // registros50Saidas groups the items by icms. An item with code 40 and a leftover rate of
        // 17 would land in the same group as the taxed items at 17; with the rate at 0 it goes to
        // the zero group.
        c_.exec(QStringLiteral("update vendanf v") + daNota +
                    QStringLiteral("and n.serie=v.serieNF set v.icms=0 where v.tributacao in ('40','04','06','60')"),
                p);
        c_.exec(QStringLiteral("update vendanf v") + daNota +
                    QStringLiteral("and n.serie=v.serieNF set v.data=n.dataemissao"),
                p);
    });
}

// ---- records 10 and 11 --------------------------------------------------------------------------

QString Escritor::registro10()
{
    Registro r(QStringLiteral("10"), QStringLiteral("da empresa"));
    // The calls follow the column order of the record, so moving one shifts every field behind it.
    // Only the first character of convenio goes into its one-position column.
    r.texto(e_.cnpj, 14)
        .texto(semPontuacao(e_.ie), 14)
        .texto(e_.razao, 35)
        .texto(e_.municipio, 30)
        .texto(e_.uf, 2)
        .zeros(soDigitosTelefone(e_.fax.left(10)), 10)
        .data(o_.inicio)
        .data(o_.fim)
        .texto(o_.convenio.left(1), 1)
        .texto(QStringLiteral("3"), 1)
        .texto(QStringLiteral("1"), 1);
    cont_.r10 += 1;
    return r.linha();
}

QString Escritor::registro11()
{
    Registro r(QStringLiteral("11"), QStringLiteral("da empresa"));
    // The widths, with the two-character type, give 2+34+5+22+15+8+28+12 = 126, the line length
    // record 90 keeps as well. Widening one field means narrowing another.
    r.texto(e_.endereco, 34)
        .zeros(e_.numero, 5)
        .texto(e_.complemento, 22)
        .texto(e_.bairro, 15)
        .texto(e_.cep, 8)
        .texto(e_.responsavel, 28)
        .zeros(soDigitosTelefone(e_.telefone), 12);
    cont_.r11 += 1;
    return r.linha();
}

// ---- participants -------------------------------------------------------------------------------

Escritor::Participante Escritor::fornecedor(const QString& codigo)
{
    // Each supplier is read once and then taken from the map, as the same one usually recurs over
    // many entries. Codes that were not found are kept too. gerar does not clear this map at its
    // start, unlike the counters and mapa_.
    auto it = fornecedores_.constFind(codigo);
    if (it != fornecedores_.constEnd())
        return *it;
    Participante p;
    const DataSet d =
        c_.select(QStringLiteral("select * from fornecedores where codigo=:c"), {{QStringLiteral("c"), codigo}});
    if (!d.isEmpty()) {
        p.achado = true;
        // The CGC has priority and the CPF stands in only when the CGC is empty, so one field
        // serves both companies and individuals.
        p.cnpj = txt(d, "CGC").isEmpty() ? txt(d, "CPF") : txt(d, "CGC");
        p.ie = registroDoEmitente(txt(d, "INSCRICAO"));
        p.estado = txt(d, "ESTADO");
    } else {
        // A code without a row gives achado false, an ISENTO registration and an empty document
        // and state. The callers still write the record, so a missing supplier does not drop the
        // entry.
        p.ie = QStringLiteral("ISENTO");
    }
    fornecedores_.insert(codigo, p);
    return p;
}

Escritor::Participante Escritor::cliente(const QString& codigo)
{
    // Works like fornecedor, with a map of its own: a customer and a supplier may have the same
    // code, and sharing one map would mix them up.
    auto it = clientes_.constFind(codigo);
    if (it != clientes_.constEnd())
        return *it;
    Participante p;
    const DataSet d = c_.select(QStringLiteral("select * from clientes where codigo=:c"), {{QStringLiteral("c"), codigo}});
    if (!d.isEmpty()) {
        p.achado = true;
        p.cnpj = txt(d, "cnpj").isEmpty() ? txt(d, "cpf") : txt(d, "cnpj");
        p.ie = registroDoEmitente(txt(d, "inscricao"));
        p.estado = txt(d, "estado");
    } else {
        p.ie = QStringLiteral("ISENTO");
    }
    clientes_.insert(codigo, p);
    return p;
}

// ---- record 50 ----------------------------------------------------------------------------------

QStringList Escritor::registros50Entradas()
{
    QStringList out;
    const bool s = sef();
    DataSet e = SelecionarEntradas(QStringLiteral("and modeloNF in('01','06','21','22','55')"),
                                   QStringLiteral(" group by numero "));
    for (e.first(); !e.eof(); e.next()) {
        const QString nf = txt(e, "NF");
        mostrar(QStringLiteral("Procesando Entrada NF. Nr: ") + nf);
        const Participante f = fornecedor(txt(e, "codigofornecedor"));
        // An empty state, which includes a supplier that was not found, is written as PE. This
        // default belongs to record 50; records 51 and 53 write the state as it stands.
        const QString estado = f.estado.isEmpty() ? QStringLiteral("PE") : f.estado;

        // An entry whose header has no ICMS base gets rate, base and ICMS of zero on all its lines
        // further down, whatever its items say.
        const bool semBase = val(e, "BaseIcms").isZero();
        QString agrupamento = QStringLiteral(" and icmsentrada>0 group by icmsentrada,cfopentrada ");
        if (semBase)
            agrupamento = QStringLiteral(" and icmsentrada>0 group by icmsentrada ");
        // This replaces either grouping chosen above. With record 54 on, the items at rate zero
        // are taken in as well and split by CFOP; without it only items with a rate above zero
        // form lines.
        if (o_.r54)
            agrupamento = QStringLiteral(" group by icmsentrada,cfopentrada ");
        const DataSet g = c_.select(sqlTotaisItensEntrada + QStringLiteral(" where numero=:n") + agrupamento +
                                        QStringLiteral(" order by icmsentrada"),
                                    {{QStringLiteral("n"), txt(e, "numero")}});
        // An entry with no group left, for example one with only zero-rate items while record 54
        // is off, gives no line and does not raise the counter.
        if (g.isEmpty())
            continue;

        // The substituted ICMS is taken out of the entry's value first. This net amount is what
        // the lines share and what the SEF column repeats.
        const Currency contabil = val(e, "sum(valornota)") - val(e, "IcmsSubst");
        Currency tributado, naoTributado;
        std::vector<Currency> linhas;
        for (int i = 0; i < g.recordCount(); ++i) {
            // The two sums have separate tests: the first adds the ICMS of groups with a taxed
            // code, the second the line totals of groups without a base. A taxed group of 100.00
            // with ICMS 17.00 and an untaxed one of 50.00 without base give tributado 17.00 and
            // naoTributado 50.00.
            if (tributadasEntrada().contains(g.field(i, QStringLiteral("tributacao")).asString()))
                tributado += g.field(i, QStringLiteral("toticms")).asCurrency();
            if (g.field(i, QStringLiteral("baseCalculoICMS")).asCurrency().isZero())
                naoTributado += g.field(i, QStringLiteral("totallinha")).asCurrency();
            linhas.push_back(g.field(i, QStringLiteral("totallinha")).asCurrency());
        }
        // totais is indexed by group below, so repartir has to return one amount for each element
        // of linhas, in the same order.
        const std::vector<Currency> totais = repartir(linhas, contabil);

        for (int i = 0; i < g.recordCount(); ++i) {
            QString cfop = semPonto(g.field(i, QStringLiteral("cfopentrada")).asString());
            // The item's CFOP is passed over when it is empty or starts with an apostrophe, and
            // the entry's own is used. The dot has to go as well, since 1.102 would not fit the
            // four positions.
            if (cfop.isEmpty() || cfop.startsWith(QLatin1Char('\'')))
                cfop = semPonto(txt(e, "cfopentrada"));
            Currency aliquota;
            if (tributadasEntrada().contains(g.field(i, QStringLiteral("tributacao")).asString()))
                aliquota = g.field(i, QStringLiteral("IcmsEntrada")).asCurrency();
            if (semBase)
                aliquota = Currency();
            Currency base, icms;
            // Base and ICMS are written only next to a positive rate, so a line never shows ICMS
            // at rate zero.
            if (aliquota > Currency()) {
                base = g.field(i, QStringLiteral("baseCalculoICMS")).asCurrency();
                icms = g.field(i, QStringLiteral("toticms")).asCurrency();
            }
            // What has no base goes to this column in full. An untaxed group of 80.00 gives rate,
            // base and ICMS of 0 and outras 80.00; a taxed group with a base gives outras 0.
            const Currency outras = base.isZero() ? g.field(i, QStringLiteral("totallinha")).asCurrency() : Currency();

            Registro r(QStringLiteral("50"), QStringLiteral("de entrada NF ") + nf);
            r.zeros(f.cnpj, 14)
                .texto(f.ie, 14)
                .data(dia(e, "dataEntrada"))
                .texto(estado, 2)
                .texto(txt(e, "modeloNF"), 2)
                .texto(txt(e, "serie"), 3)
                .zeros(ultimos6(nf), 6)
                .texto(cfop, 4)
                .texto(txt(e, "Emitente"), 1)
                .valor(totais[size_t(i)])
                .valor(base)
                .valor(icms)
                .valor(Currency())
                .valor(outras)
                .aliquota(aliquota)
                .texto(txt(e, "situacaoNF") == QStringLiteral("02") ? QStringLiteral("S") : QStringLiteral("N"), 1)
                .data(dia(e, "DataEmissao"), LarguraSEF(s, 8));
            colunasFixas50(r, s);
            // These amounts belong to the whole entry and are repeated unchanged on each of its
            // lines, so adding them up over the lines would count the entry several times.
            r.valor(contabil, LarguraSEF(s, 13))
                .valor(val(e, "BaseIcms"), LarguraSEF(s, 13))
                .valor(tributado, LarguraSEF(s, 13))
                .valor(Currency(), LarguraSEF(s, 13))
                .valor(naoTributado, LarguraSEF(s, 13))
                .texto(QStringLiteral("00000"), LarguraSEF(s, 5));
            out << r.linha();
            cont_.r50 += 1;
        }
    }
    return out;
}

QStringList Escritor::registros50Saidas()
{
    QStringList out;
    const bool s = sef();
    // A separate flag marks the read as done, because an empty config_ is also a valid answer: a
    // branch without a configfinanc row is asked for once, and its model and series stay empty.
    if (!configLida_) {
        config_ = c_.select(QStringLiteral("select modeloDocFiscal, serieNF from configfinanc where codigofilial=:k"),
                            {{QStringLiteral("k"), filial_}});
        configLida_ = true;
    }
    const QString modelo = config_.isEmpty() ? QString() : config_.field(0, QStringLiteral("modeloDocFiscal")).asString();
    const QString serieConfig = config_.isEmpty() ? QString() : config_.field(0, QStringLiteral("serieNF")).asString();

    DataSet n = SelecionarSaidas(QStringLiteral("and tipo='1'"), QStringLiteral(" group by inc"));
    for (n.first(); !n.eof(); n.next()) {
        const QString numero = txt(n, "notafiscal");
        mostrar(QStringLiteral("Procesando Saida NF: ") + numero);
        const Participante k = cliente(txt(n, "codcliente"));
        // The select head stops just before the table name, which is why this text begins with
        // vendanf. Cancelled items are left out, and an invoice with no items under its own series
        // gives no line.
        const DataSet g = c_.select(sqlTotaisItensVenda +
                                        QStringLiteral("vendanf where codigofilial=:k and NotaFiscal=:n and "
                                                       "cancelado='N' and serieNF=:s group by icms"),
                                    {{QStringLiteral("k"), filial_},
                                     {QStringLiteral("n"), numero},
                                     {QStringLiteral("s"), txt(n, "serie")}});
        if (g.isEmpty())
            continue;

        // With a single group the header's ICMS is used. With several, the taxed groups are added
        // up instead: 17.00 and 7.00 from taxed groups plus an untaxed one make 24.00.
        Currency icmsNota = val(n, "totalicms");
        if (g.recordCount() > 1) {
            icmsNota = Currency();
            for (int i = 0; i < g.recordCount(); ++i)
                if (tributadasSaida().contains(g.field(i, QStringLiteral("tributacao")).asString()))
                    icmsNota += g.field(i, QStringLiteral("totalicms")).asCurrency();
        }
        std::vector<Currency> linhas;
        for (int i = 0; i < g.recordCount(); ++i)
            linhas.push_back(g.field(i, QStringLiteral("totalcupom")).asCurrency());
        const std::vector<Currency> totais = repartir(linhas, val(n, "totalNF"));
        const bool semBase = val(n, "basecalculo").isZero();

        for (int i = 0; i < g.recordCount(); ++i) {
            Currency aliquota;
            if (tributadasSaida().contains(g.field(i, QStringLiteral("tributacao")).asString()))
                aliquota = g.field(i, QStringLiteral("icms")).asCurrency();
            // As with the entries, a header without a base overrides the item rates, and the test
            // on the rate below then leaves base and ICMS at zero.
            if (semBase)
                aliquota = Currency();
            Currency base, icms;
            if (aliquota > Currency()) {
                base = g.field(i, QStringLiteral("baseCalculoICMS")).asCurrency();
                icms = g.field(i, QStringLiteral("totalicms")).asCurrency();
            }
            Registro r(QStringLiteral("50"), QStringLiteral("de saída NF ") + numero);
            // Two things differ from the entry lines: both amounts after the ICMS are zero, so an
            // untaxed group shows only in its total, and column 18 holds zeros where entries have
            // their issue date. Model and series come from the branch's configuration, not from
            // the invoice.
            r.zeros(k.cnpj, 14)
                .texto(k.ie, 14)
                .data(dia(n, "dataemissao"))
                .texto(txt(n, "estado"), 2)
                .zeros(modelo, 2)
                .texto(serieConfig, 3)
                .zeros(numero, 6)
                .texto(semPonto(txt(n, "cfop")), 4)
                .texto(QStringLiteral("P"), 1)
                .valor(totais[size_t(i)])
                .valor(base)
                .valor(icms)
                .valor(Currency())
                .valor(Currency())
                .aliquota(aliquota)
                .texto(txt(n, "situacaoNF") == QStringLiteral("02") ? QStringLiteral("S") : QStringLiteral("N"), 1)
                .texto(QStringLiteral("00000000"), LarguraSEF(s, 8));
            colunasFixas50(r, s);
            r.valor(val(n, "totalNF"), LarguraSEF(s, 13))
                .valor(val(n, "basecalculo"), LarguraSEF(s, 13))
                .valor(icmsNota, LarguraSEF(s, 13))
                .valor(Currency(), LarguraSEF(s, 13))
                .valor(Currency(), LarguraSEF(s, 13))
                .texto(QStringLiteral("00000"), LarguraSEF(s, 5));
            out << r.linha();
            cont_.r50 += 1;
        }
    }
    return out;
}

// ---- records 51 and 53 --------------------------------------------------------------------------

QStringList Escritor::registros51()
{
    QStringList out;
    const bool s = sef();
    // Only entries of model 01 are taken, grouped by number. The items are not consulted, so an
    // entry that record 50 skips for lack of groups still appears here.
    DataSet e = SelecionarEntradas(QStringLiteral(" and modelonf='01'"), QStringLiteral(" group by numero "));
    for (e.first(); !e.eof(); e.next()) {
        const Participante f = fornecedor(txt(e, "codigofornecedor"));
        const QString nf = txt(e, "NF");
        const QString situacao = txt(e, "situacaoNF") == QStringLiteral("02") ? QStringLiteral("S") : QStringLiteral("N");
        Registro r(QStringLiteral("51"), QStringLiteral("de entrada NF ") + nf);
        r.texto(f.cnpj, 14)
            .texto(f.ie, 14)
            .data(dia(e, "DataEmissao"))
            .texto(f.estado, 2)
            .texto(txt(e, "serie"), 3)
            .zeros(ultimos6(nf), 6)
            .texto(semPonto(txt(e, "cfopentrada")), 4)
            .valor(val(e, "sum(valornota)"))
            .valor(Currency())
            .valor(Currency())
            .valor(Currency())
            .texto(QString(), 20)
            .texto(situacao, 1)
            .valor(Currency(), LarguraSEF(s, 13));
        out << r.linha();
        cont_.r51 += 1;
    }
    return out;
}

QStringList Escritor::registros53()
{
    QStringList out;
    // Only entries with a substitution base above zero qualify, so an ordinary entry gives a
    // record 51 but no 53. The condition can start without a space because the fixed filter before
    // it ends in one.
    DataSet e = SelecionarEntradas(QStringLiteral("and BaseIcmsSubst>0 and modelonf='01'"),
                                   QStringLiteral(" group by numero "));
    for (e.first(); !e.eof(); e.next()) {
        const Participante f = fornecedor(txt(e, "codigofornecedor"));
        const QString nf = txt(e, "NF");
        Registro r(QStringLiteral("53"), QStringLiteral("de entrada NF ") + nf);
        r.texto(f.cnpj, 14)
            .texto(f.ie, 14)
            .data(dia(e, "DataEmissao"))
            .texto(f.estado, 2)
            .texto(txt(e, "modeloNF"), 2)
            .texto(txt(e, "serie"), 3)
            .zeros(ultimos6(nf), 6)
            .texto(semPonto(txt(e, "cfopentrada")), 4)
            .texto(QStringLiteral("T"), 1)
            .valor(val(e, "BaseIcmsSubst"))
            .valor(Currency())
            .valor(val(e, "sum(despesas)"))
            .texto(txt(e, "situacaoNF") == QStringLiteral("02") ? QStringLiteral("S") : QStringLiteral("N"), 1)
            .texto(QString(), 1)
            .texto(QString(), 29);
        out << r.linha();
        cont_.r53 += 1;
    }
    return out;
}

// ---- record 90 ----------------------------------------------------------------------------------

QString Escritor::registro90()
{
    // Set before the totals are read below, so the counters already include this closing record.
    // It is an assignment and not an increment because a file has just one.
    cont_.r90 = 1;
    auto par = [](const char* tipo, int n) { return QLatin1String(tipo) + campoZeros(QString::number(n), 8); };
    // Outside the SEF layout the pair for 88 is still written, with a count of zero, so the line
    // keeps the same shape in both layouts.
    const int r88 = sef() ? cont_.r88 : 0;
    Registro r(QStringLiteral("90"), QStringLiteral("de totais"));
    // The line adds up as 2+14+14 = 30 for the head, eight pairs of 2+8 = 80, 15 blanks and the
    // final "1": 126. A further pair would have to take its ten positions out of the blanks.
    r.texto(e_.cnpj, 14).texto(semPontuacao(e_.ie), 14);
    // Record 70 has a pair of its own; the blanks before the closing "1" keep the line at 126.
    QString linha = r.linha() + par("50", cont_.r50) + par("54", cont_.r54) + par("60", cont_.r60) +
                    par("70", cont_.r70) + par("74", cont_.r74) + par("75", cont_.r75) + par("88", r88) +
                    par("99", cont_.total()) + QString(15, QLatin1Char(' ')) + QLatin1Char('1');
    return linha;
}

// ---- a run --------------------------------------------------------------------------------------

QStringList Escritor::gerar()
{
    // The state of an earlier run is dropped before anything is selected. Without this, a second
    // call on the same writer would add to the old counts and reuse the old map totals.
    cont_ = {};
    codigos75_.clear();
    vistos75_.clear();
    ultimoCst54_.clear();
    mapa_.reset();
    // The totals are taken before the repairs. The repairs fill in codes and item fields, while
    // the filters behind the totals test other columns.
    totaisDaExecucao();
    // The repairs write to the database and run only when record 50 is wanted. They must come
    // before the record writers, which read the corrected codes, series and rates.
    if (o_.r50)
        reparar();
    const bool r54 = o_.r54 || o_.r88; // the SEF summaries always come with record 54
    QStringList l;
    l << registro10() << registro11();
    if (o_.r50) {
        l << registros50Entradas();
        l << registros50Saidas();
    }
    if (o_.r51)
        l << registros51();
    if (o_.r53)
        l << registros53();
    if (r54) {
        l << registros54Entradas();
        l << registros54Saidas();
    }
    if (o_.r60) {
        atualizar60M();
        l << registros60();
    }
    if (o_.r70)
        l << registros70();
    if (o_.r74)
        l << registros74();
    // Either the inventory or record 54 calls for record 75, and it is written once, after both.
    if (o_.r74 || r54)
        l << registros75();
    // The identification is always written in the SEF layout, while the other 88 blocks follow
    // their own options. With o_.r88 set outside that layout, the file gets record 54 but none of
    // the 88 records.
    if (sef()) {
        l << registros88Identificacao();
        if (o_.r50)
            l << registros88Participantes();
        if (o_.r74)
            l << registro88Inventario();
        if (o_.r88) {
            l << registro88ValorAdicionado();
            l << registros88Entradas();
            l << registros88Saidas();
            l << registros88Apuracao();
        }
    }
    // Must stay last: it reads the counters that the writers above raise, so a record added after
    // it would be missing from the totals.
    l << registro90();
    return l;
}

} // namespace sef
