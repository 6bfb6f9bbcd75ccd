// The SEF-only record-88 series: the identification of the taxpayer, its contact and its accountant,
// the participants, the inventory total, the added value and the summaries of entries, outputs and the
// ICMS to pay. Each line carries the running sequence of the series, without gap.

#include "tax_files/SefRegistro.h"

#include <QMap>

namespace sef {

using namespace detalhe;

namespace {

// Builds the lines of type 88 and numbers them from the single counter cont_.r88. Lines are
// numbered in the order they are built, so the callers must write them in the order of the calls.
// linha88 numbers and counts a finished body, while the two EscreverResumo88 methods take the
// number from their caller and count the line themselves. SelecionarSaidas also leaves its totals
// in totais_, which the output and tax summaries read right after the call. registros88Saidas
// stores TotalSaidas, which registros88Apuracao and registro88ValorAdicionado use later.
QString zeros(int n)
{
    return QString(n, QLatin1Char('0'));
}

} // namespace

// Gives the number of the next line without taking it: after four lines it returns "000000005",
// and goes on returning it until cont_.r88 grows. Each number asked for must therefore be used in
// a line before the next is asked for.
QString Escritor::sequencia88() const
{
    return CompletaZeros(QString::number(cont_.r88 + 1), 9);
}

// "88", the next sequence number and the rest of the line; counted.
QString Escritor::linha88(const QString& resto)
{
    // The number is read before the counter moves; swapping these two lines would leave a gap at
    // the start of the series.
    const QString l = QStringLiteral("88") + sequencia88() + resto;
    cont_.r88 += 1;
    return l;
}

// Looks the branch's state up once and keeps it in ufPropria_. The state in e_ stands in when the
// branch has no row or its state is empty.
QString Escritor::ufPropria()
{
    if (ufPropria_.isEmpty()) {
        const DataSet d = c_.select(QStringLiteral("select estado from filiais where codigofilial=:k"),
                                    {{QStringLiteral("k"), filial_}});
        ufPropria_ = d.isEmpty() ? e_.uf : txt(d, 0, "estado");
        if (ufPropria_.isEmpty())
            ufPropria_ = e_.uf;
    }
    return ufPropria_;
}

QStringList Escritor::registros88Identificacao()
{
    const QString telefone = soDigitosTelefone(e_.telefone);
    // The fax is cut to ten characters before its digits are picked out, so punctuation counts
    // towards the ten.
    const QString fax = soDigitosTelefone(e_.fax.left(10));
    auto corpo = [](const QString& tipo) { return Registro(tipo, QStringLiteral("da empresa")); };
    QStringList l;
    Registro a = corpo(QStringLiteral("1000"));
    // The inventory date goes as year and month: 31 December 2023 gives "202312". Without a valid
    // date the field holds six zeros.
    a.texto(o_.dtInventario.isValid() ? o_.dtInventario.toString(QStringLiteral("yyyyMM")) : zeros(6), 6)
        .texto(QStringLiteral("NSN"), 3);
    l << linha88(a.linha());
    Registro b = corpo(QStringLiteral("1010"));
    b.texto(e_.razao, 35)
        .texto(semPontuacao(e_.ie), 14)
        .texto(e_.cnpj, 14)
        .zeros(telefone, 12)
        .zeros(fax, 12)
        .texto(QString(), 6)
        .texto(e_.cep, 8)
        .texto(e_.email, 50);
    l << linha88(b.linha());
    Registro c = corpo(QStringLiteral("1020"));
    c.texto(e_.responsavel, 40).texto(zeros(11), 11).zeros(telefone, 12).texto(e_.email, 50);
    l << linha88(c.linha());
    Registro d = corpo(QStringLiteral("1030"));
    // The accountant's line repeats the company's telephone, fax and e-mail, with the telephone in
    // two fields.
    d.texto(e_.contador, 50)
        .texto(e_.cpfContador, 11)
        .texto(e_.crc, 10)
        .zeros(telefone, 12)
        .zeros(telefone, 12)
        .zeros(fax, 12)
        .texto(zeros(6), 6)
        .texto(e_.email, 50);
    l << linha88(d.linha());
    return l;
}

QStringList Escritor::registros88Participantes()
{
    QStringList l;
    const QString uf = ufPropria();
    auto participante = [&](const QString& doc, const QString& inscricao, const QString& estado, const QString& nome,
                            const char* tipo) {
        // Shared by customers ("1") and suppliers ("2"). An empty state becomes the branch's own,
        // and an empty registration becomes "ISENTO" through registroDoEmitente.
        Registro r(QStringLiteral("1040"), QStringLiteral("do participante ") + nome);
        r.zeros(doc, 14)
            .texto(registroDoEmitente(inscricao), 14)
            .texto(estado.isEmpty() ? uf : estado, 2)
            .texto(nome, 35)
            .data(o_.inicio)
            .data(o_.fim)
            .texto(QLatin1String(tipo), 1);
        l << linha88(r.linha());
    };

    // Customers: one line per customer of the period's invoices, by the invoice's customer code; an
    // invoice without code finds its customer by name. Each customer once.
    QSet<QString> clientesEscritos;
    // The letters keep the two kinds of key apart: code 12 groups as "C12" and a customer named
    // "12" as "N12". Ordering by the smallest inc lists customers by their first invoice.
    const DataSet n = SelecionarSaidas(QStringLiteral("and tipo='1'"),
                                       QStringLiteral(" group by if(codcliente in ('','0'), concat('N', cliente), "
                                                      "concat('C', codcliente)) order by min(inc)"));
    for (int i = 0; i < n.recordCount(); ++i) {
        const QString codigo = txt(n, i, "codcliente");
        // The search by name stays within the branch and takes the lowest code when several
        // customers share the name; the search by code covers all branches.
        const DataSet k =
            codigo.isEmpty() || codigo == QStringLiteral("0")
                ? c_.select(QStringLiteral("select * from clientes where codigofilial=:k and nome=:n "
                                           "order by codigo limit 1"),
                            {{QStringLiteral("k"), filial_}, {QStringLiteral("n"), txt(n, i, "cliente")}})
                : c_.select(QStringLiteral("select * from clientes where codigo=:c"), {{QStringLiteral("c"), codigo}});
        // Grouping alone does not prevent repeats: an invoice with code 7 and another with only
        // the name may lead to the same customer row. The set compares the code found in that row.
        // Customers not found or without a name get no line.
        if (k.isEmpty() || txt(k, 0, "Nome").isEmpty() || clientesEscritos.contains(txt(k, 0, "codigo")))
            continue;
        clientesEscritos.insert(txt(k, 0, "codigo"));
        // The cnpj is preferred, and the cpf fills the field when it is empty.
        participante(txt(k, 0, "cnpj").isEmpty() ? txt(k, 0, "cpf") : txt(k, 0, "cnpj"), txt(k, 0, "inscricao"),
                     txt(k, 0, "estado"), txt(k, 0, "Nome"), "1");
    }

    // Suppliers: one line per supplier of the period's entries, found or not.
    const DataSet e = SelecionarEntradas(QString(), QStringLiteral(" group by codigofornecedor"));
    for (int i = 0; i < e.recordCount(); ++i) {
        const QString codigo = txt(e, i, "codigofornecedor");
        mostrar(QStringLiteral("Exportando Fornecedor: ") + codigo + QLatin1Char(' ') + txt(e, i, "fornecedor"));
        const DataSet f =
            c_.select(QStringLiteral("select * from fornecedores where codigo=:c"), {{QStringLiteral("c"), codigo}});
        // A supplier without a row still gets a line, with a blank name, "ISENTO" and the branch's
        // own state, so the code in the entry is not passed over silently.
        if (f.isEmpty())
            participante(QString(), QString(), QString(), QString(), "2");
        else
            participante(txt(f, 0, "CGC").isEmpty() ? txt(f, 0, "CPF") : txt(f, 0, "CGC"), txt(f, 0, "INSCRICAO"),
                         txt(f, 0, "ESTADO"), txt(f, 0, "razaosocial"), "2");
    }
    return l;
}

// Values the stock of the inventory chosen in o_ and keeps the total in totalinventario besides
// writing it. A negative total stops the run through Registro::valor.
QString Escritor::registro88Inventario()
{
    totalinventario = valorEstoque(c_, filial_, o_.inventarioAno, o_.inventarioNumero);
    Registro r(QStringLiteral("7400"), QStringLiteral("do inventário"));
    r.texto(QStringLiteral("0"), 1).texto(QString(), 8).texto(QStringLiteral("19"), 2).valor(totalinventario, 13);
    return linha88(r.linha());
}

// Subtracts Totalentradas from TotalSaidas, so both must be set before the call; registros88Saidas
// sets the second.
QString Escritor::registro88ValorAdicionado()
{
    Currency adicionado = TotalSaidas - Totalentradas;
    QString campo;
    // The field has no place for a sign, so a negative result is written as thirteen eights. The
    // test also makes it valid to dereference campoValor in the other branch, as it then holds a
    // value.
    if (adicionado < Currency())
        campo = QString(13, QLatin1Char('8'));
    else
        campo = *campoValor(adicionado, 13);
    Registro r(QStringLiteral("1500"), QStringLiteral("do valor adicionado"));
    // The date is the day before the period: a period starting on 1 March 2024 gives 29 February
    // 2024.
    r.data(o_.inicio.addDays(-1)).texto(zeros(6), 6).texto(campo, 13);
    return linha88(r.linha());
}

// Writes one entry summary line from row i of a selection. The caller passes sequencia88() as the
// number; it is evaluated before the body runs, so the count below comes after it.
QString Escritor::EscreverResumo88Entradas(const QString& tipo, const QString& escopo, const QString& sequencia,
                                           const QString& especie, const QString& cfop, const DataSet& linha, int i)
{
    Registro r(tipo + escopo, QStringLiteral("do resumo das entradas"));
    // The amounts are looked up by the text of their SQL expressions, so the selection must return
    // columns with exactly these names. Four amounts and 7 * 13 zeros fill eleven fields of 13.
    r.texto(especie, 2)
        .texto(semPonto(cfop), 4)
        .valor(val(linha, i, "sum(valornota)"))
        .valor(val(linha, i, "sum(BaseIcms)"))
        .valor(val(linha, i, "sum(icms)"))
        .valor(val(linha, i, "sum(icmssubst)"))
        .texto(zeros(7 * 13), 7 * 13);
    cont_.r88 += 1;
    return QStringLiteral("88") + CompletaZeros(sequencia, 9) + r.linha();
}

// The counterpart for outputs takes ready totals instead of a row, because they may combine
// invoices with fiscal-printer sales. Six amounts and 5 * 13 zeros again make eleven fields of 13.
QString Escritor::EscreverResumo88Saidas(const QString& tipo, const QString& escopo, const QString& sequencia,
                                         const QString& especie, const QString& cfop, const TotaisSaidas& t)
{
    Registro r(tipo + escopo, QStringLiteral("do resumo das saídas"));
    r.texto(especie, 2)
        .texto(semPonto(cfop), 4)
        .valor(t.valorContabil)
        .valor(t.basecalculo)
        .valor(t.icmsnormalcreditado)
        .valor(t.ST_EstadoSaida)
        .valor(t.ST_OutroEstadoSaida)
        .valor(t.isencao)
        .texto(zeros(5 * 13), 5 * 13);
    cont_.r88 += 1;
    return QStringLiteral("88") + CompletaZeros(sequencia, 9) + r.linha();
}

QStringList Escritor::registros88Entradas()
{
    QStringList l;
    // The 147 zeros stand for the CFOP and the eleven amounts, 4 + 11 * 13, so a zero line is as
    // long as a filled one.
    auto zerada = [&](const char* codigo) { l << linha88(QLatin1String(codigo) + zeros(147)); };
    // sequencia88() is asked again on each pass, after the previous line was counted; taking it
    // once before the loop would repeat the number.
    auto porCfop = [&](const QString& escopo, const DataSet& d) {
        for (int i = 0; i < d.recordCount(); ++i)
            l << EscreverResumo88Entradas(QStringLiteral("80"), escopo, sequencia88(), QStringLiteral("00"),
                                          txt(d, i, "operacao"), d, i);
    };
    const Params uf = {{QStringLiteral("uf"), ufPropria()}};
    const QString dentro = QStringLiteral(" and ufemitente=:uf");
    const QString fora = QStringLiteral(" and ufemitente<>:uf");

    porCfop(QStringLiteral("00"), SelecionarEntradas(dentro, QStringLiteral(" group by operacao order by operacao"), uf));
    // Grouping by branch folds the selection into one total row, or none when nothing matches,
    // which is what isEmpty tests.
    const DataSet totalDentro = SelecionarEntradas(dentro, QStringLiteral(" group by codigofilial "), uf);
    if (totalDentro.isEmpty())
        zerada("800001");
    else
        l << EscreverResumo88Entradas(QStringLiteral("80"), QStringLiteral("00"), sequencia88(), QStringLiteral("01"),
                                      QStringLiteral("0000"), totalDentro, 0);

    const DataSet totalFora = SelecionarEntradas(fora, QStringLiteral(" group by codigofilial "), uf);
    // Without entries from other states the listed states cannot have any either, so both zero
    // lines are written without a further query.
    if (totalFora.isEmpty()) {
        zerada("800101");
        zerada("800102");
    } else {
        porCfop(QStringLiteral("01"), SelecionarEntradas(fora, QStringLiteral(" group by operacao order by operacao"), uf));
        l << EscreverResumo88Entradas(QStringLiteral("80"), QStringLiteral("01"), sequencia88(), QStringLiteral("01"),
                                      QStringLiteral("0000"), totalFora, 0);
        // These six states are a part of the total above, so their amounts appear in both lines.
        // The branch's own state stays out even when it is on the list, because fora excludes it.
        const DataSet listados = SelecionarEntradas(
            fora + QStringLiteral(" and ufemitente in ('SP','RJ','MG','PR','RS','SC')"),
            QStringLiteral(" group by codigofilial "), uf);
        if (listados.isEmpty())
            zerada("800102");
        else
            l << EscreverResumo88Entradas(QStringLiteral("80"), QStringLiteral("01"), sequencia88(),
                                          QStringLiteral("02"), QStringLiteral("0000"), listados, 0);
    }
    zerada("800201");

    // The general entry line: every entry of the period.
    const DataSet todas = SelecionarEntradas(QString(), QStringLiteral(" group by codigofilial"));
    Registro r(QStringLiteral("8010"), QStringLiteral("do resumo das entradas"));
    // Both branches fill the same 143 positions, eleven fields of 13.
    if (todas.isEmpty())
        r.texto(zeros(11 * 13), 11 * 13);
    else
        r.valor(val(todas, 0, "sum(valornota)"))
            .valor(val(todas, 0, "sum(BaseIcms)"))
            .valor(val(todas, 0, "sum(icms)"))
            .valor(val(todas, 0, "sum(icmssubst)"))
            .texto(zeros(7 * 13), 7 * 13);
    l << linha88(r.linha());
    return l;
}

namespace {

// The totals of one row of an output selection (its own invoices only).
TotaisSaidas totaisDaLinha(const DataSet& d, int i)
{
    // The two ST amounts and the exemption are not read from the row and keep their initial value.
    TotaisSaidas t;
    t.valorContabil = val(d, i, "totNF");
    t.basecalculo = val(d, i, "totbasecalcICMS");
    t.icmsnormalcreditado = val(d, i, "totICMS");
    return t;
}

// Adds field by field. A new amount in TotaisSaidas has to be added here too, or the summed lines
// would leave it out.
void somar(TotaisSaidas& t, const TotaisSaidas& m)
{
    t.valorContabil += m.valorContabil;
    t.basecalculo += m.basecalculo;
    t.icmsnormalcreditado += m.icmsnormalcreditado;
    t.ST_EstadoSaida += m.ST_EstadoSaida;
    t.ST_OutroEstadoSaida += m.ST_OutroEstadoSaida;
    t.isencao += m.isencao;
}

} // namespace

// Writes the output summaries and, near the end, stores TotalSaidas for the later records, so it
// has to run before registros88Apuracao and registro88ValorAdicionado.
QStringList Escritor::registros88Saidas()
{
    QStringList l;
    auto zerada = [&](const char* codigo) { l << linha88(QLatin1String(codigo) + zeros(147)); };
    const QString tipo = QStringLiteral("82");
    // The fiscal-printer totals count only when record 60 is switched on in the options; otherwise
    // mapa stays empty and adds no line.
    const TotaisSaidas mapa = o_.r60 ? totaisDoMapa() : TotaisSaidas();
    const bool comMapa = mapa.valorContabil > Currency();
    const QString cfopMapa = semPonto(o_.cfopSaida);

    // One line per CFOP with its own invoices; the fiscal-printer sales on the line of the default
    // output CFOP (a line of its own when no invoice has it).
    // Lines in CFOP order.
    const DataSet porCfop = SelecionarSaidas(QStringLiteral("and tipo='1'"), QStringLiteral(" group by cfop"));
    QMap<QString, TotaisSaidas> linhas;
    // The map creates an empty total for a CFOP it has not met and sorts by key. CFOPs that differ
    // only in dots fall together: "5.102" and "5102" add up on one line.
    for (int i = 0; i < porCfop.recordCount(); ++i)
        somar(linhas[semPonto(txt(porCfop, i, "cfop"))], totaisDaLinha(porCfop, i));
    if (comMapa)
        somar(linhas[cfopMapa], mapa);
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
        l << EscreverResumo88Saidas(tipo, QStringLiteral("00"), sequencia88(), QStringLiteral("00"), it.key(), it.value());

    // This selection also refreshes totais_, which the lines below write; the row set itself only
    // tells whether there were invoices. The second test keeps the total line when totais_ holds a
    // value but no invoice was selected.
    const DataSet total = SelecionarSaidas(QStringLiteral("and tipo='1'"), QStringLiteral(" group by codigofilial"));
    if (!total.isEmpty() || totais_.valorContabil > Currency())
        l << EscreverResumo88Saidas(tipo, QStringLiteral("00"), sequencia88(), QStringLiteral("01"),
                                    QStringLiteral("0000"), totais_);
    if (totais_.valorContabil.isZero())
        zerada("820001");

    // Outputs to other states: invoices only (the fiscal-printer sales are the home state's).
    const Params uf = {{QStringLiteral("uf"), ufPropria()}};
    const DataSet fora = SelecionarSaidas(QStringLiteral("and tipo='1' and estado<>:uf"),
                                          QStringLiteral(" group by cfop order by cfop"), uf);
    if (fora.isEmpty()) {
        zerada("820101");
    } else {
        // The total of other states is added up from the rows just written, so it matches them and
        // does not rely on totais_.
        TotaisSaidas soma;
        for (int i = 0; i < fora.recordCount(); ++i) {
            const TotaisSaidas t = totaisDaLinha(fora, i);
            somar(soma, t);
            l << EscreverResumo88Saidas(tipo, QStringLiteral("01"), sequencia88(), QStringLiteral("00"),
                                        semPonto(txt(fora, i, "cfop")), t);
        }
        l << EscreverResumo88Saidas(tipo, QStringLiteral("01"), sequencia88(), QStringLiteral("01"),
                                    QStringLiteral("0000"), soma);
    }
    zerada("820201");

    // The general output line: every output of the period, the substituted ICMS written as zero.
    SelecionarSaidas(QStringLiteral("and tipo='1'"), QStringLiteral(" group by codigofilial"));
    TotalSaidas = totais_.valorContabil;
    Registro r(QStringLiteral("8210"), QStringLiteral("do resumo das saídas"));
    r.valor(totais_.valorContabil)
        .valor(totais_.basecalculo)
        .valor(totais_.icmsnormalcreditado)
        .valor(Currency())
        .valor(Currency())
        .valor(totais_.isencao)
        .texto(zeros(5 * 13), 5 * 13);
    l << linha88(r.linha());
    return l;
}

QStringList Escritor::registros88Apuracao()
{
    QStringList l;
    const Currency z;
    Registro a(QStringLiteral("8500"), QStringLiteral("da apuração"));
    a.valor(TotalSaidas).valor(z).valor(z).valor(TotalSaidas);
    l << linha88(a.linha());

    const DataSet e = SelecionarEntradas(QString(), QStringLiteral(" group by codigofilial "));
    const Currency credito = e.isEmpty() ? Currency() : val(e, 0, "sum(icms)") + val(e, 0, "sum(icmssubst)");
    Registro b(QStringLiteral("8510"), QStringLiteral("da apuração"));
    b.valor(credito).valor(z).valor(z).valor(credito).valor(z).valor(credito);
    l << linha88(b.linha());

    // The ICMS of every output of the period (the general output line's selection) less the credit.
    SelecionarSaidas(QStringLiteral("and tipo='1'"), QStringLiteral(" group by codigofilial"));
    // With 1200.00 on outputs and 1500.00 of credit the result would be -300.00. It is written as
    // zero, since a negative amount would make valor stop the run, and the excess credit appears
    // in none of these lines.
    Currency aPagar = totais_.icmsnormalcreditado - credito;
    if (aPagar < Currency())
        aPagar = Currency();
    Registro c(QStringLiteral("8520"), QStringLiteral("da apuração"));
    c.valor(aPagar).valor(z).valor(z).valor(aPagar);
    l << linha88(c.linha());
    Registro d(QStringLiteral("8530"), QStringLiteral("da apuração"));
    d.valor(z).valor(z).valor(z).valor(z).valor(z).valor(aPagar);
    l << linha88(d.linha());
    return l;
}

} // namespace sef
