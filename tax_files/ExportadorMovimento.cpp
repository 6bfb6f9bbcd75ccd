// The purchase and sales movement files of the accounting export: one 342-character header per
// document (fmvim) and one 89-character record per item group (fmvi2); purchases "E", sales "S".

#include "core/SqlHeads.h"
#include "core/Sessao.h"
#include "tax_files/ExportadorApoio.h"
#include "tax_files/ExportadorContabil.h"

namespace contabil {

using namespace apoio;

namespace {

// The freight code of a purchase: "CI" (freight paid by the issuer), "FO" (by the receiver),
// blanks when the entry names no freight type.
QString codigoFrete(const QString& tipo)
{
    // Each branch returns two characters, because the header's later columns depend on that width.
    if (tipo.trimmed() == QLatin1String("1"))
        return QStringLiteral("CI");
    if (tipo.trimmed() == QLatin1String("2"))
        return QStringLiteral("FO");
    return QStringLiteral("  ");
}

} // namespace

// Writes one header per posted purchase that has a note number. The record has no separators, so
// the pieces must add up to 342; reserve() only sets memory aside and checks nothing.
QStringList Exportador::entradasCabecalhos()
{
    QStringList out;
    DataSet e = c_.select(QStringLiteral("select * from moventradas where lancada='X' and data between :i and :f "
                                         "and nf<>'' and codigofilial=:k order by numero"),
                          paramsPeriodo(d_));
    for (e.first(); !e.eof(); e.next()) {
        const QString nota = textoNota(texto(e, "nf"));
        const QDate data = dataDe(e, "data");
        const Currency valorNota = valor(e, "valornota");
        QString l;
        l.reserve(342);
        l += QStringLiteral("E");
        l += nota;
        l += brancos(6);
        l += campoT(d_.filial, 2);
        // entradasItens writes the same sum of entry number and d_.xref, and that is how an item
        // record finds its header.
        l += campoZ(QString::number(inteiro(e, "numero") + d_.xref), 8);
        l += QStringLiteral("00");
        l += data8(dataDe(e, "dataemissao"));
        l += data8(data);
        l += campoT(texto(e, "cfopentrada"), 5);
        // The supplier code goes in behind the prefix 99999, so supplier 123 becomes 99999123
        // before it is fitted to ten characters. Sales identify the customer through
        // codigoParticipante instead.
        l += campoZ(QStringLiteral("99999") + texto(e, "codigofornecedor"), 10);
        l += campoT(texto(e, "especie"), 3);
        l += campoT(texto(e, "serie"), 3);
        l += valorZ(valorNota, 10, 2);
        l += valorZ(valorNota, 10, 2);
        l += valorZ(valor(e, "descontos"), 10, 2);
        l += campoT(texto(e, "UFemitente"), 2);
        l += QStringLiteral("1 ");
        l += data8(data);
        l += valorZ(valorNota, 10, 2);
        l += QStringLiteral("001");
        l += campoT(QStringLiteral("Recebimento cf.  NF.: ") + nota + QStringLiteral(" de ") + texto(e, "fornecedor"),
                    50);
        // These four zero amounts fill the places where the sales header writes its four
        // calculated ones, so both headers keep the same column positions.
        l += Zero13 + Zero13 + Zero13 + Zero13;
        l += brancos(1);
        l += Zero13;
        l += codigoFrete(texto(e, "tipofrete"));
        // The 29 blanks are split by column: they cover what the sales header fills with blanks,
        // nreducaoz and the document model.
        l += brancos(3 + 2 + 6 + 2 + 2 + 4 + 10);
        l += valorZ(valor(e, "frete"), 10, 2);
        l += valorZ(valor(e, "valorseguro"), 10, 2);
        l += valorZ(valor(e, "despesas"), 10, 2);
        l += hora8(e, "horaemissao");
        l += hora8(e, "horaentrada");
        // Stands in for the reversal flag and the delivery date of the sales header and brings the
        // record to 342.
        l += brancos(1 + 8);
        out << l;
    }
    return out;
}

// Writes one 89-character record per inc, with the tax amount taken as summed by the query;
// saidasItens calculates it from the rate instead.
QStringList Exportador::entradasItens()
{
    QStringList out;
    DataSet e = c_.select(sqlTotaisItensEntrada + QStringLiteral(" where data between :i and :f and lancada='X' "
                                                                 "and codigofilial=:k group by inc order by inc"),
                          paramsPeriodo(d_));
    for (e.first(); !e.eof(); e.next()) {
        QString l;
        l.reserve(89);
        l += QStringLiteral("E");
        l += campoZ(QString::number(inteiro(e, "numero") + d_.xref), 8);
        l += QStringLiteral("1");
        l += valorZ(valor(e, "totallinha"), 10, 2);
        l += valorZ(valor(e, "IcmsEntrada"), 2, 2);
        l += QStringLiteral("00.00");
        l += valorZ(valor(e, "toticms"), 10, 2);
        l += campoT(texto(e, "cfopentrada"), 5);
        l += QStringLiteral("11");
        // The widths before this add up to 53, and these 36 blanks complete the 89.
        l += brancos(27 + 2 + 2 + 5);
        out << l;
    }
    return out;
}

// Writes one header per sale or service document with a total above zero. Amounts, operation code
// and flags depend on three things: whether the document has a customer, whether it has a fiscal
// note and whether it was reversed.
QStringList Exportador::saidasCabecalhos()
{
    QStringList out;
    const QString ufFilial = texto(filialLogada_, "estado");
    const QString especie = p_.cf.texto(QStringLiteral("especieNF"));
    const QString serie = p_.cf.texto(QStringLiteral("serieNF"));
    const QString modelo = p_.cf.texto(QStringLiteral("modeloDocFiscal"));
    const QString filtro = QStringLiteral(" from contdocs where data between :i and :f "
                                          "and dpfinanceiro in('Venda','Servicos') and codigofilial=:k and total>0");
    // With each document, what the customer paid at the till: all but store credit and returns.
    DataSet d = c_.select(
        QStringLiteral("select documento, codigocliente, total, devolucaovenda, nrnotafiscal, estornado, data, "
                       "desconto, nome, nreducaoz, hora, horaentrega, dataentrega, "
                       "(select coalesce(sum(a.valor),0) from caixaarquivo a where a.documento=contdocs.documento "
                       "and a.tipopagamento not in('CR','DV') and a.codigofilial=:k) as pagocaixa") +
            filtro + QStringLiteral(" order by documento"),
        paramsPeriodo(d_));
    // Runs before the loop because notaSaida() is asked for the notes of these same documents. It
    // reuses filtro so that both queries cover the same set.
    lerNotas(QStringLiteral("select distinct documento") + filtro);
    for (d.first(); !d.eof(); d.next()) {
        // Inside the loop this variable hides the documento() lookup, which cannot be called here
        // by its plain name.
        const qint64 documento = inteiro(d, "documento");
        const qint64 codigoCliente = inteiro(d, "codigocliente");
        const bool comCliente = codigoCliente > 0;
        const Currency total = valor(d, "total");
        const Currency liquido = total - valor(d, "devolucaovenda");
        // Without a customer both amounts are the total less returns. With one, the first is what
        // was paid at the till and the second the rest of the total: total 100.00 with 30.00 paid
        // gives 30.00 and 70.00.
        Currency avista = liquido, segundo = liquido;
        QString participante = QStringLiteral("0");
        if (comCliente) {
            avista = valor(d, "pagocaixa");
            segundo = total - avista;
            if (const Cliente* cli = cliente(codigoCliente))
                participante = codigoParticipante(cli->cpf, cli->cnpj, QStringLiteral("0"));
        }
        const QString nota = textoNota(QString::number(inteiro(d, "nrnotafiscal")));
        // A document without a note number, or whose note is not found, keeps 5.102 and zero
        // freight, insurance and expenses.
        QString cfop = QStringLiteral("5.102");
        Currency frete, seguro, despesas;
        if (inteiro(d, "nrnotafiscal") > 0) {
            if (const Nota* nf = notaSaida(documento)) {
                cfop = nf->cfop;
                frete = nf->frete;
                seguro = nf->seguro;
                despesas = nf->despesas;
            }
        }
        const bool estornado = texto(d, "estornado") == QLatin1String("S");
        // Comes after the note lookup on purpose: a reversed document gets 5.202 even if its note
        // names another code. The same flag also writes "CN" and the "S" further down.
        if (estornado)
            cfop = QStringLiteral("5.202");
        const QDate data = dataDe(d, "data");
        QString l;
        l.reserve(342);
        l += QStringLiteral("S");
        l += nota;
        l += brancos(6);
        l += campoT(d_.filial, 2);
        l += campoZ(QString::number(documento), 8);
        l += QStringLiteral("00");
        l += data8(data);
        l += data8(data);
        l += campoT(cfop, 5);
        l += campoZ(participante, 10);
        l += campoT(especie, 3);
        l += campoT(serie, 3);
        l += valorZ(liquido, 10, 2);
        l += valorZ(avista, 10, 2);
        l += valorZ(valor(d, "desconto"), 10, 2);
        l += campoT(ufFilial, 2);
        l += comCliente ? QStringLiteral("2") : QStringLiteral("1");
        l += brancos(1);
        // Eight blanks replace the date when there is a customer, so the columns after it do not
        // move.
        l += comCliente ? brancos(8) : data8(data);
        l += valorZ(segundo, 10, 2);
        l += QStringLiteral("001");
        l += campoT(QStringLiteral("Recebimento cf.  NF.: ") + nota + QStringLiteral(" de ") + texto(d, "nome"), 50);
        // The factors are parsed from text, so no binary floating-point rounding gets in. An
        // avista of 100.00 gives 1.60, 8.00, 16.00 and 32.00.
        for (const char* fator : {"0.016", "0.08", "0.16", "0.32"})
            l += valorZ(avista * Currency::fromString(QString::fromLatin1(fator)), 10, 2);
        l += brancos(1);
        l += Zero13;
        l += estornado ? QStringLiteral("CN") : brancos(2);
        l += brancos(3 + 2);
        l += campoT(texto(d, "nreducaoz"), 6);
        l += brancos(2);
        l += campoT(modelo, 2);
        l += brancos(4 + 10);
        l += valorZ(frete, 10, 2);
        l += valorZ(seguro, 10, 2);
        l += valorZ(despesas, 10, 2);
        l += hora8(d, "hora");
        l += hora8(d, "horaentrega");
        // One character in either case; together with the delivery date it ends the record at 342.
        l += estornado ? QStringLiteral("S") : brancos(1);
        l += data8(dataDe(d, "dataentrega"));
        out << l;
    }
    return out;
}

// Writes one record per document, tributacao and icms rate, so a document sold at two rates gives
// two records. Each table is grouped on its own before the two results are joined.
QStringList Exportador::saidasItens()
{
    QStringList out;
    // The trailing space matters: "group by" and "union" are appended directly to this text.
    const QString condicao = QStringLiteral(" where data between :i and :f and cancelado='N' and quantidade>0 "
                                            "and codigofilial=:k ");
    const QString filtro = condicao + QStringLiteral("group by tributacao,icms,documento ");
    DataSet v =
        c_.select(QStringLiteral("select * from (") + sqlTotaisItensVenda + QStringLiteral(" vendaarquivo") + filtro +
                      QStringLiteral("UNION ALL ") + sqlTotaisItensVenda + QStringLiteral(" vendaexclusao") + filtro +
                      QStringLiteral(") g order by documento, tributacao, icms"),
                  paramsPeriodo(d_));
    // Uses condicao without the grouping, as only the document numbers are needed and the union
    // already removes repeats.
    lerNotas(QStringLiteral("select documento from vendaarquivo") + condicao +
             QStringLiteral("union select documento from vendaexclusao") + condicao);
    const Currency cem = Currency::fromUnits(100);
    for (v.first(); !v.eof(); v.next()) {
        const qint64 documento = inteiro(v, "documento");
        const Currency item = valor(v, "totalcupom") - valor(v, "descontocupom");
        const Currency icms = valor(v, "icms");
        QString cfop = QStringLiteral("5.102");
        // The note is consulted only when the group carries a note number; otherwise the code
        // stays at 5.102.
        if (!texto(v, "NotaFiscal").trimmed().isEmpty()) {
            if (const Nota* nf = notaSaida(documento))
                cfop = nf->cfop;
        }
        QString l;
        l.reserve(89);
        l += QStringLiteral("S");
        l += campoZ(QString::number(documento), 8);
        l += QStringLiteral("1");
        l += valorZ(item, 10, 2);
        l += valorZ(icms, 2, 2);
        l += QStringLiteral("00.00");
        // The rate is a percentage of the discounted amount: totalcupom 110.00 less descontocupom
        // 10.00 at 18 gives 18.00.
        l += valorZ(item * (icms / cem), 10, 2);
        l += campoT(cfop, 5);
        l += QStringLiteral("11");
        l += brancos(27 + 2 + 2 + 5);
        out << l;
    }
    return out;
}

} // namespace contabil
