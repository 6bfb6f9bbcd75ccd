/*
 * Handles the Z reductions typed by hand, from the proposal of the next counters to the stored
 * registers, and lists or deletes what is stored. reducaoAnterior offers the starting values,
 * validarDigitacao checks the typed totals, and gravarDigitacao writes the day to 60m, r01, r02,
 * 60a and r03 in one transaction. The writing does not repeat the check of the totals, so the
 * caller has to validate first. The origem column separates typed reductions from captured ones,
 * and excluirReducao removes only rows that are not marked ECF.
 */
#include "fiscal/Registros60.h"

#include "core/Helpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace fiscal {

namespace {

// The whole-unit part of an amount (truncated toward zero), as the checks compare it.
qint64 unidades(Currency v)
{
    return v.raw() / Currency::Scale;
}

Currency somaTotalizadores(const DigitacaoReducao& d)
{
    // Discounts and cancellations are left out because this sum is compared with the net sale;
    // validarDigitacao adds them afterwards to reach the gross sale.
    return somaBasesICMS(d) + d.isencao + d.naoIncidencia + d.substituicao + d.iss;
}

// "###,###.00000000000000" with the comma as the decimal separator the form shows.
QString formatoCalculo(Currency v)
{
    // The amount supplies four decimals and the literal adds ten zeros, making fourteen: 1234.5
    // becomes 1.234,50000000000000.
    return v.format(u"###,###.0000", QLatin1Char(','), QLatin1Char('.')) + QStringLiteral("0000000000");
}

QVariant dataSql(const QDate& d)
{
    // An invalid date is passed on as an empty QVariant instead of a QDate that holds no day.
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

std::vector<Totalizador60A> totalizadores60A(const DigitacaoReducao& d)
{
    // The code is what 60a stores as aliquotaICMS and r03 as totalizadorParcial. Rate codes end in
    // the rate times one hundred, so 12 % is 00T1200. Zero amounts are listed here too;
    // gravarDigitacao skips them.
    return {{QStringLiteral("Can-T"), d.cancelamentos},
            {QStringLiteral("DESC"), d.descontos},
            {QStringLiteral("ISS"), d.iss},
            {QStringLiteral("I1"), d.isencao},
            {QStringLiteral("N1"), d.naoIncidencia},
            {QStringLiteral("F1"), d.substituicao},
            {QStringLiteral("00T0700"), d.aliq07},
            {QStringLiteral("00T1200"), d.aliq12},
            {QStringLiteral("00T1700"), d.aliq17},
            {QStringLiteral("00T2500"), d.aliq25},
            {QStringLiteral("00T2700"), d.aliq27}};
}

Currency somaBasesICMS(const DigitacaoReducao& d)
{
    return d.aliq07 + d.aliq12 + d.aliq17 + d.aliq25 + d.aliq27;
}

Currency valorICMSDasAliquotas(const DigitacaoReducao& d)
{
    // A new rate has to be added here, in somaBasesICMS and in totalizadores60A, or the tax, the
    // checked sum and the stored rows would no longer agree.
    const std::pair<Currency, int> bases[] = {
        {d.aliq07, 7}, {d.aliq12, 12}, {d.aliq17, 17}, {d.aliq25, 25}, {d.aliq27, 27}};
    Currency total;
    for (const auto& [base, taxa] : bases)
        total += base.percent(Currency::fromUnits(taxa)).truncated(2);
    return total;
}

// The checks run in order and the first one that fails is returned, so wrong totals are told
// before blank fields. The first text of the refusal carries the compared figures and is filled
// only for the gross sale; nullopt means the typing is accepted.
std::optional<RecusaDigitacao> validarDigitacao(const DigitacaoReducao& d)
{
    const Currency soma = somaTotalizadores(d);
    // Cents are ignored: a sum of 150.99 accepts a net sale of 150.01, but not one of 151.00.
    if (unidades(d.vendaLiquida) != unidades(soma))
        return RecusaDigitacao{{}, QStringLiteral("Validação, A soma dos totalizadoes difere da venda líquida!")};
    // With totalisers of 900, discounts of 60 and cancellations of 40, the gross sale must be 1000
    // in whole units, so 1000.75 passes as well.
    const Currency bruta = soma + d.descontos + d.cancelamentos;
    if (unidades(d.vendaBruta) != unidades(bruta))
        return RecusaDigitacao{QStringLiteral("Calc_ ") + formatoCalculo(bruta) + QStringLiteral("<>") +
                                   QStringLiteral("_Vendbrt ") + formatoCalculo(d.vendaBruta),
                               QStringLiteral("Validação, A soma dos totalizadoes difere da venda bruta diária!")};
    // A time of 00:00:00 counts as not filled in, just like an empty text.
    if (d.modeloECF.trimmed().isEmpty() || d.horaReducao == QLatin1String("00:00:00") ||
        d.horaReducao.trimmed().isEmpty() || !d.dataMovimento.isValid() || !d.dataReducao.isValid())
        return RecusaDigitacao{{}, QStringLiteral("Validação, existem campos em branco, por favor verifique!")};
    return std::nullopt;
}

// Draws on two independent sources, each with its own flag: the printer's latest 60m row gives the
// serial number and the next counters, and its latest r02 row before the movement date gives the
// model, COO, CRO and opening grand total. A source without a row leaves its fields at their
// defaults.
ReducaoAnterior reducaoAnterior(Connection& c, const QString& ecfNumero, const QDate& dataMovimento)
{
    ReducaoAnterior r;
    const DataSet m = c.select(QStringLiteral("select ECFnumeroserie, contadorfinal, numeroreducaoZ from `60m` "
                                              "where ECFnumero = :n order by data desc, inc desc limit 1"),
                               {{QStringLiteral("n"), ecfNumero}});
    if (m.recordCount() > 0) {
        r.temRegistro60m = true;
        r.numeroSerie = m.field(0, QStringLiteral("ECFnumeroserie")).asString();
        bool ok1 = false, ok2 = false;
        const qint64 cof = m.field(0, QStringLiteral("contadorfinal")).asString().trimmed().toLongLong(&ok1);
        const qint64 crz = m.field(0, QStringLiteral("numeroreducaoZ")).asString().trimmed().toLongLong(&ok2);
        // The counters are proposed together or not at all, so one unreadable value leaves both
        // unset. Stored values of 000123 and 0045 give 000124 and 0046.
        if (ok1 && ok2) {
            r.contadorInicial = CompletaZeros(QString::number(cof + 1), 6);
            r.numeroReducaoZ = CompletaZeros(QString::number(crz + 1), 4);
        }
    }
    // The comparison is strictly before the movement date, so a row of the same day is not taken
    // as its own predecessor.
    const DataSet r02 =
        c.select(QStringLiteral("select modeloecf, coo, cro, gtfinal from r02 where datamovimento < :d and "
                                "numeroecf = :n order by datamovimento desc, inc desc limit 1"),
                 {{QStringLiteral("d"), dataSql(dataMovimento)}, {QStringLiteral("n"), ecfNumero}});
    r.temR02 = r02.recordCount() > 0;
    if (r.temR02) {
        r.modeloECF = r02.field(0, QStringLiteral("modeloecf")).asString();
        r.cooR02 = r02.field(0, QStringLiteral("coo")).asString();
        r.croR02 = r02.field(0, QStringLiteral("cro")).asString();
        // The previous closing grand total becomes the opening one of the day being typed.
        r.gtInicial = r02.field(0, QStringLiteral("gtfinal")).asCurrency();
    }
    return r;
}

QStringList impressorasR01(Connection& c)
{
    // r01 gains a row for each recorded day, so the grouping brings the list down to one item per
    // printer number and branch. Rows with an empty number are left out.
    const DataSet d = c.select(QStringLiteral("select concat(numeroecf, '-', fabricacaoecf) as ecf from r01 where "
                                              "numeroecf <> '' group by numeroecf, codigofilial"));
    QStringList itens;
    for (int i = 0; i < d.recordCount(); ++i)
        itens << d.field(i, QStringLiteral("ecf")).asString();
    return itens;
}

// Brings a counter to six digits by way of a four-digit form: 12 becomes 0012 and then 000012.
QString contadorSeisDigitos(const QString& t)
{
    const QString quatro = CompletaZeros(t.trimmed(), 4);
    bool ok = false;
    const qint64 n = quatro.toLongLong(&ok);
    // Text that is not a number, or is negative, comes back with only the four-digit padding, so
    // what was typed is not lost.
    if (!ok || n < 0)
        return quatro;
    // The printers' counters have six digits; a longer number is kept whole rather than starred.
    return n > 999999 ? QString::number(n) : InteiroComZeros(n, 6);
}

// Returns the refusal text when the day is already stored, and nullopt once everything is written.
// The value of agora is the time of recording, kept in 60m and 60a, while the reduction's own
// time, d.horaReducao, goes to r02.
std::optional<QString> gravarDigitacao(Connection& c, const QString& filial, const DigitacaoReducao& d,
                                       const QTime& agora)
{
    const QString hora = agora.toString(QStringLiteral("HH:mm:ss"));
    std::optional<QString> recusa;
    db::emTransacao(c, [&] {
        // Clears what an earlier run of this body may have left, so the answer belongs to the run
        // that counts.
        recusa.reset();
        // A day typed twice would put its registers twice into the tax files: the printer's day is
        // written once, like a captured reduction.
        const bool existe =
            c.scalar(QStringLiteral("select count(*) from `60m` where data = :d and (ECFnumeroserie = :s or "
                                    "(ECFnumero = :n and codigofilial = :f))"),
                     {{QStringLiteral("d"), dataSql(d.data60m)},
                      {QStringLiteral("s"), d.numeroSerie},
                      {QStringLiteral("n"), d.ecfNumero},
                      {QStringLiteral("f"), filial}})
                .toLongLong() > 0;
        // The same serial number on that day is enough to refuse. The printer number counts only
        // together with the branch, because numbers repeat between shops.
        if (existe) {
            recusa = QStringLiteral("Já existe redução Z gravada do ECF %1 (série %2) no dia %3.")
                         .arg(d.ecfNumero, d.numeroSerie, d.data60m.toString(QStringLiteral("dd/MM/yyyy")));
            // This leaves the lambda, not the function; nothing has been written yet, and the text
            // reaches the caller through recusa.
            return;
        }
        // The origin 'Manual' is what later allows excluirReducao to remove the row.
        c.exec(QStringLiteral(
                   "insert into `60m` (tipo, subtipo, data, hora, ECFnumeroserie, ECFnumero, modeloDocFiscal, "
                   "contadorinicial, contadorfinal, numeroreducaoZ, contadorreinicio, vendabruta, totalgeralECF, "
                   "gtinicialdia, vendaliquida, TotalICMSdebitado, ValorICMS, codigofilial, origem) values ('60', "
                   "'M', :data, :hora, :serie, :ecf, :doc, :coi, :cof, :crz, :cro, :bruta, :gt, :gti, :liquida, "
                   ":base, :icms, :filial, 'Manual')"),
               {{QStringLiteral("data"), dataSql(d.data60m)},
                {QStringLiteral("hora"), hora},
                {QStringLiteral("serie"), d.numeroSerie},
                {QStringLiteral("ecf"), d.ecfNumero},
                {QStringLiteral("doc"), d.modeloDocFiscal},
                {QStringLiteral("coi"), d.contadorInicial},
                {QStringLiteral("cof"), d.contadorFinal},
                {QStringLiteral("crz"), d.numeroReducaoZ},
                {QStringLiteral("cro"), d.contadorReinicio},
                {QStringLiteral("bruta"), d.vendaBruta.toSql()},
                {QStringLiteral("gt"), d.totalGeral.toSql()},
                {QStringLiteral("gti"), d.gtInicial.toSql()},
                {QStringLiteral("liquida"), d.vendaLiquida.toSql()},
                {QStringLiteral("base"), d.totalICMSDebitado.toSql()},
                {QStringLiteral("icms"), d.valorICMS.toSql()},
                {QStringLiteral("filial"), filial}});
        // Read straight after the 60m insert, before the inserts below can replace the
        // connection's last id; the r02 statement finds its source row by it.
        const qint64 inc = qint64(c.lastInsertId());
        // The printer's identification, copied from its latest R01 row with the movement date.
        const QString colunasR01 = QStringLiteral(
            "codigofilial, tipo, fabricacaoECF, MFAdicional, tipoECF, marcaECF, modeloECF, versaoSB, "
            "datainstalacaoSB, horainstalacaoSB, numeroECF, numeroUsuarioSubstituicaoECF, cnpj, inscricao, "
            "cnpjdesenvolvedora, inscricaodesenvolvedora, inscricaomunicipaldesenvolvedora, "
            "razaosocialdesenvolvedora, aplicativo, versao, MD5, %1, versaoERPAF, EADdados, md5exe");
        // The column list is used twice, with %1 as DATA among the target columns and as :data in
        // the select, so both sides stay aligned and only the date differs from the copied row.
        // When r01 has no row for the serial number, the select is empty and nothing is inserted.
        c.exec(QStringLiteral("insert into r01 (") + colunasR01.arg(QStringLiteral("DATA")) +
                   QStringLiteral(") select ") + colunasR01.arg(QStringLiteral(":data")) +
                   QStringLiteral(" from r01 where fabricacaoECF = :serie order by DATA desc, inc desc limit 1"),
               {{QStringLiteral("data"), dataSql(d.dataMovimento)}, {QStringLiteral("serie"), d.numeroSerie}});
        // The counters and totals come from the 60m row just saved, so both tables agree; the
        // model, the movement date and the emission date and time come from the form. The gtfinal
        // written here is what reducaoAnterior offers as the opening total for a later day.
        c.exec(QStringLiteral(
                   "insert into r02 (codigofilial, data, tipo, fabricacaoECF, modeloECF, "
                   "numeroUsuarioSubstituicaoECF, crz, coo, cro, datamovimento, dataemissaoreducaoz, "
                   "horaemissaoreducaoz, vendabrutadiaria, parametroISSQNdesconto, numeroECF, gtfinal, MFAdicional) "
                   "select codigofilial, data, 'R02', ECFnumeroserie, :modelo, '00', numeroreducaoZ, contadorfinal, "
                   "contadorreinicio, :movimento, :emissao, :hora, vendabruta, 'N', ECFnumero, totalgeralECF, '' "
                   "from `60m` where inc = :inc"),
               {{QStringLiteral("modelo"), d.modeloECF},
                {QStringLiteral("movimento"), dataSql(d.dataMovimento)},
                {QStringLiteral("emissao"), dataSql(d.dataReducao)},
                {QStringLiteral("hora"), d.horaReducao},
                {QStringLiteral("inc"), inc}});
        for (const Totalizador60A& t : totalizadores60A(d)) {
            // Totals of zero or less get no row in either table. With only an exemption of 50 and
            // a 12 % base of 100, the loop writes I1 and 00T1200, once each in 60a and r03.
            if (t.valor <= Currency())
                continue;
            // Holds the six values that the 60a and r03 inserts have in common; each statement
            // then gets the two more that it names.
            Params valores{{QStringLiteral("data"), dataSql(d.data60m)}, {QStringLiteral("serie"), d.numeroSerie},
                           {QStringLiteral("codigo"), t.codigo},         {QStringLiteral("valor"), t.valor.toSql()},
                           {QStringLiteral("ecf"), d.ecfNumero},         {QStringLiteral("filial"), filial}};
            c.exec(QStringLiteral("insert into `60a` (tipo, subtipo, data, hora, ECFnumeroserie, aliquotaICMS, "
                                  "acumuladoTotalizadorParcial, ecfnumero, numeroreducaoZ, codigofilial) values ('60', "
                                  "'A', :data, :hora, :serie, :codigo, :valor, :ecf, :crz, :filial)"),
                   [&] {
                       // Works on a copy, so that hora, which the r03 insert does not name, stays
                       // out of valores.
                       Params p = valores;
                       p.push_back({QStringLiteral("hora"), hora});
                       p.push_back({QStringLiteral("crz"), d.numeroReducaoZ});
                       return p;
                   }());
            valores.push_back({QStringLiteral("modelo"), d.modeloECF});
            valores.push_back({QStringLiteral("crz"), d.numeroReducaoZ});
            c.exec(QStringLiteral("insert into r03 (codigofilial, DATA, tipo, fabricacaoECF, MFAdicional, modeloECF, "
                                  "numeroUsuarioSubstituicaoECF, CRZ, totalizadorParcial, valoracumulado, numeroECF) "
                                  "values (:filial, :data, 'R03', :serie, '', :modelo, '00', :crz, :codigo, :valor, "
                                  ":ecf)"),
                   valores);
        }
        // Called last, with the day's rows already in place, and inside the same transaction. It
        // takes the movement date, not the date of the 60m row.
        c.exec(QStringLiteral("CALL GravarR(:d)"), {{QStringLiteral("d"), dataSql(d.dataMovimento)}});
    });
    return recusa;
}

DataSet reducoesDoMes(Connection& c, int mes, int ano, const QString& ecf)
{
    QString sql = QStringLiteral("select inc, ECFnumero, data, hora, ECFnumeroserie, numeroreducaoZ, vendabruta, "
                                 "vendaliquida, TotalICMSdebitado, ValorICMS, codigofilial, origem from `60m` "
                                 "where month(data) = :mes and year(data) = :ano");
    Params p{{QStringLiteral("mes"), mes}, {QStringLiteral("ano"), ano}};
    // An empty printer number means no filter, so the month is listed for all printers.
    if (!ecf.isEmpty()) {
        sql += QStringLiteral(" and ECFnumero = :ecf");
        p.push_back({QStringLiteral("ecf"), ecf});
    }
    sql += QStringLiteral(" order by ECFnumero, numeroreducaoZ, inc");
    return c.select(sql, p);
}

DataSet totalizadoresDaReducao(Connection& c, const QDate& data, const QString& ecfNumero, const QString& filial,
                               const QString& serie)
{
    // The 60a rows carry no key of their 60m row, so date, printer number, branch and serial
    // number together pick out the reduction. excluirReducao deletes by the same four.
    return c.select(QStringLiteral("select inc, aliquotaICMS, acumuladoTotalizadorParcial from `60a` where data = :d "
                                   "and ecfnumero = :n and codigofilial = :f and ECFnumeroserie = :s and "
                                   "acumuladoTotalizadorParcial > 0 order by aliquotaICMS, inc"),
                    {{QStringLiteral("d"), dataSql(data)},
                     {QStringLiteral("n"), ecfNumero},
                     {QStringLiteral("f"), filial},
                     {QStringLiteral("s"), serie}});
}

// Tells the caller beforehand that excluirReducao would leave this reduction alone, since both
// look at the same mark in origem.
bool reducaoDaECF(Connection& c, qint64 inc)
{
    return c.scalar(QStringLiteral("select origem from `60m` where inc = :inc"), {{QStringLiteral("inc"), inc}})
               .toString() == QLatin1String("ECF");
}

// Does nothing, and reports nothing, when the reduction does not exist or came from the printer; a
// caller who wants to tell the operator why asks reducaoDaECF first.
void excluirReducao(Connection& c, qint64 inc)
{
    db::emTransacao(c, [&] {
        // The four keys are read before the delete, because the 60a rows can only be found through
        // them once the 60m row is gone. In SQL a null origem does not satisfy the <> test, so
        // such a row is kept as well.
        const DataSet r = c.select(
            QStringLiteral("select data, ECFnumero, codigofilial, ECFnumeroserie from `60m` where inc = :inc and "
                           "origem <> 'ECF'"),
            {{QStringLiteral("inc"), inc}});
        if (r.recordCount() == 0)
            return;
        c.exec(QStringLiteral("delete from `60m` where inc = :inc"), {{QStringLiteral("inc"), inc}});
        // The totalisers of that reduction only: printer numbers repeat between the shops and the printers.
        c.exec(QStringLiteral("delete from `60a` where data = :d and ecfnumero = :n and codigofilial = :f and "
                              "ECFnumeroserie = :s"),
               {{QStringLiteral("d"), dataSql(r.field(0, QStringLiteral("data")).asDate())},
                {QStringLiteral("n"), r.field(0, QStringLiteral("ECFnumero")).asString()},
                {QStringLiteral("f"), r.field(0, QStringLiteral("codigofilial")).asString()},
                {QStringLiteral("s"), r.field(0, QStringLiteral("ECFnumeroserie")).asString()}});
    });
}

} // namespace fiscal
