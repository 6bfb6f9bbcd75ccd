// The receivables file (dupls.txt, 299 characters: open instalments "D" falling due in the period,
// then instalments "B" paid in it) and the stock movement file (fmvi4, 211 characters: goods-receipt
// items, then the recorded sale items of the period) of the accounting export.

#include "core/Helpers.h"
#include "core/SqlHeads.h"
#include "tax_files/ExportadorApoio.h"
#include "tax_files/ExportadorContabil.h"

namespace contabil {

using namespace apoio;

namespace {

} // namespace

// Builds one receivables record by joining fixed-width pieces whose widths must add up to 299.
// When documento() finds nothing, the note number stays at eight zeros, the instalment count at 01
// and the remark empty; a customer that is not found goes in as participant 0. The row is written
// in either case.
QString Exportador::registroDuplicata(const DataSet& r, bool paga)
{
    const qint64 doc = inteiro(r, "documento");
    QString nota = QStringLiteral("00000000");
    QString parcelas = QStringLiteral("01");
    QString observacao;
    if (const Documento* d = documento(doc)) {
        nota = textoNota(QString::number(d->nota));
        if (d->parcelas > 0)
            parcelas = CompletaZeros(QString::number(d->parcelas), 2);
        observacao = d->observacao;
    }
    QString participante = QStringLiteral("0");
    if (const Cliente* cli = cliente(inteiro(r, "codigo")))
        participante = codigoParticipante(cli->cpf, cli->cnpj, QStringLiteral("0"));
    // Document 1234 with 3 instalments gives 1234/03. The text goes into the record twice: as the
    // tail of bloco and as a column of its own.
    const QString referencia = QString::number(doc) + QLatin1Char('/') + parcelas;
    const QDate compra = dataDe(r, "datacompra");
    const Currency v = valor(r, "valor");
    const Currency cem = Currency::fromUnits(100);
    // The parts take 1 + 8 + 10 + 2 + 3 + 9 = 33 characters, the width given to bloco below, so
    // both must change together.
    QString bloco = QStringLiteral("S") + nota + campoZ(participante, 10) + campoT(d_.filial, 2) +
                    campoT(p_.cf.texto(QStringLiteral("serieNF")), 3) + campoT(referencia, 9);
    QString l;
    l.reserve(299);
    l += QStringLiteral("I");
    // Takes the last two digits of the purchase year: 15/03/2024 gives 24. Without a valid date
    // the fallback of 30/12/1899 gives 99, which keeps the column two characters wide.
    l += (compra.isValid() ? compra : QDate(1899, 12, 30)).toString(QStringLiteral("dd/MM/yyyy")).mid(8, 2);
    l += paga ? QStringLiteral("B") : QStringLiteral("D");
    l += campoT(bloco, 33);
    l += brancos(1);
    l += campoT(campoT(referencia, 9), 15);
    l += brancos(2);
    // Both kinds of record share these positions. A paid row carries the interest here and the
    // discount in the next amount; an open row carries the purchase date, widened to the same 15
    // characters, and then the instalment's value.
    l += paga ? valorZ(valor(r, "jurospago"), 12, 2) : campoT(data8(compra), 15);
    l += brancos(1);
    l += paga ? valorZ(valor(r, "descontocap"), 12, 2) : valorZ(v, 12, 2);
    l += brancos(1 + 15);
    // The rates are configured as percentages, hence the division by 100: a pis of 0.65 on 200.00
    // gives 1.30. The base is the instalment's full value for paid rows too.
    l += valorZ(v * (p_.cf.valor(QStringLiteral("pis")) / cem), 12, 2);
    l += valorZ(v * (p_.cf.valor(QStringLiteral("cofins")) / cem), 12, 2);
    l += valorZ(v * (p_.cf.valor(QStringLiteral("CSLL")) / cem), 12, 2);
    l += campoT(p_.cf.texto(QStringLiteral("modeloDocFiscal")), 2);
    const QString obs = campoT(observacao, 50);
    // The same fifty characters three times fill the last 150 positions of the record.
    l += obs + obs + obs;
    return l;
}

// Both selects name the same columns, because registroDuplicata reads either result and only its
// paga argument tells them apart.
QStringList Exportador::duplicatas()
{
    QStringList out;
    // The chosen branch's instalments: open ones falling due in the period, then those paid in it.
    const QString filtroAbertas = QStringLiteral(" from crmovclientes where vencimento between :i and :f "
                                                 "and valoratual>0 and codigofilial=:k");
    const QString filtroPagas =
        QStringLiteral(" from crmovclientespagas where datapagamento between :i and :f and codigofilial=:k");
    // Has to come before the loops, since registroDuplicata looks up every row's document. The
    // union drops repeats, so a document with several instalments, or with both open and paid
    // ones, is listed once.
    lerDocumentos(QStringLiteral("select documento") + filtroAbertas + QStringLiteral(" union select documento") +
                  filtroPagas);
    DataSet abertas = c_.select(QStringLiteral("select documento, codigo, datacompra, valor, jurospago, descontocap") +
                                    filtroAbertas + QStringLiteral(" order by documento, inc"),
                                paramsPeriodo(d_));
    for (abertas.first(); !abertas.eof(); abertas.next())
        out << registroDuplicata(abertas, false);
    DataSet pagas = c_.select(QStringLiteral("select documento, codigo, datacompra, valor, jurospago, descontocap") +
                                  filtroPagas + QStringLiteral(" order by documento, inc"),
                              paramsPeriodo(d_));
    for (pagas.first(); !pagas.eof(); pagas.next())
        out << registroDuplicata(pagas, true);
    return out;
}

// Builds one 211-character stock record for a receipt item or a sale item. The two kinds differ in
// their source columns and in where the tax rate comes from: the item itself for a receipt, the
// product for a sale.
QString Exportador::registroMovimento(bool entrada, const DataSet& item, Currency custoReducao)
{
    const Produto* p = produto(texto(item, "codigo"));
    // A code without a product row is written as "S", with zero margin and reduction.
    const bool mercadoria = p && p->tipo == QLatin1String("0 - Produto");
    const Currency icmsProduto = p ? p->icms : Currency();
    const Currency reducao = p ? p->reducao : Currency();
    const Currency margem = p ? p->margem : Currency();
    const Currency cem = Currency::fromUnits(100);
    // A sale counts net of its share of the discount: total 50.00 with ratdesc 5.00 and a product
    // rate of 18 gives 45.00 here and 8.10 of tax below.
    const Currency total = entrada ? valor(item, "totallinha") : valor(item, "total") - valor(item, "ratdesc");
    const Currency icmsEntrada = entrada ? valor(item, "IcmsEntrada") : Currency();
    QString l;
    l.reserve(211);
    if (entrada) {
        // The purchase header and item records add the same d_.xref to the entry number, which
        // keeps the files matched on this key.
        l += campoZ(QString::number(inteiro(item, "numero") + d_.xref), 8);
        l += campoT(d_.filial, 2);
        l += campoT(texto(item, "codigo"), 14);
        l += valorZ(valor(item, "quantidade"), 9, 6);
        l += valorZ(valor(item, "Custo"), 9, 6);
        l += campoT(texto(item, "cfopentrada"), 5);
        l += valorZ(icmsEntrada, 2, 2);
    } else {
        l += campoZ(texto(item, "documento"), 8);
        l += campoT(d_.filial, 2);
        l += campoT(texto(item, "produto"), 14);
        l += valorZ(valor(item, "quantidade"), 9, 6);
        l += valorZ(valor(item, "preco"), 9, 6);
        l += campoT(QStringLiteral("5.102"), 5);
        l += valorZ(icmsProduto, 2, 2);
    }
    l += QStringLiteral("1");
    l += brancos(2);
    l += valorZ(entrada ? cem : reducao, 3, 3);
    // The amount passed in custoReducao, the cost for receipts and the price for sales, is written
    // only when the product has a reduction above zero.
    l += valorZ(reducao.raw() > 0 ? custoReducao : Currency(), 10, 2);
    l += QStringLiteral("9");
    l += QStringLiteral("00.00");
    l += QStringLiteral("9");
    l += QStringLiteral("00.00");
    l += valorZ(margem, 3, 2);
    l += valorZ(entrada ? total * (icmsEntrada / cem) : total * (icmsProduto / cem), 8, 2);
    l += mercadoria ? QStringLiteral("M") : QStringLiteral("S");
    l += Zero13;
    l += QStringLiteral("0000");
    l += valorZ(total, 10, 2);
    l += valorZ(entrada ? Currency() : icmsProduto, 2, 2);
    l += Zero13 + Zero13;
    l += valorZ(entrada ? valor(item, "totipi") : Currency(), 10, 2);
    l += QStringLiteral("00000");
    l += Zero13;
    return l;
}

// Grouping by inc yields one total row per inc, and only entries marked lancada = 'X' count.
QStringList Exportador::movEntradas()
{
    QStringList out;
    DataSet e = c_.select(sqlTotaisItensEntrada + QStringLiteral(" where data between :i and :f and lancada='X' "
                                                                 "and codigofilial=:k group by inc "
                                                                 "order by descricao,data,inc"),
                          paramsPeriodo(d_));
    for (e.first(); !e.eof(); e.next())
        out << registroMovimento(true, e, valor(e, "Custo"));
    return out;
}

QStringList Exportador::movSaidas()
{
    QStringList out;
    // The sale items recorded in the period: the open day's (venda) and the closed days' (vendaarquivo).
    const QString filtro = QStringLiteral(" where data between :i and :f and codigofilial=:k and quantidade>0 "
                                          "and cancelado='N'");
    // UNION ALL keeps rows that are equal in every column, which a plain union would merge and so
    // lose a sale item. The order is set outside the subquery so that it covers both tables
    // together.
    DataSet v = c_.select(QStringLiteral("select * from (") + sqlCamposItensVenda + QStringLiteral(" venda") + filtro +
                              QStringLiteral(" UNION ALL ") + sqlCamposItensVenda + QStringLiteral(" vendaarquivo") +
                              filtro + QStringLiteral(") i order by documento, inc"),
                          paramsPeriodo(d_));
    for (v.first(); !v.eof(); v.next())
        out << registroMovimento(false, v, valor(v, "preco"));
    return out;
}

} // namespace contabil
