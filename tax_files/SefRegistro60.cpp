// Records 60M and 60A of the tax file: the branch's reductions Z of the period, each followed by the
// partial totalisers of that same reduction. A reduction belongs to the branch written on its row; rows
// captured before the capture wrote the workstation's branch carry none, and every file of the period
// takes them.

#include "core/SqlHeads.h"
#include "tax_files/SefRegistro.h"
#include "platform/db/Transaction.h"

namespace sef {

using namespace detalhe;

// Settles the net sale, discounts and cancellations on the stored reductions and turns the
// reductions into lines of type 60. atualizar60M writes to the database, while registros60 only
// reads, so the M lines show the updated amounts only when the update has run before. For each
// reduction registros60 writes one M line and then an A line per totaliser found by the same date,
// printer serial and time. Both kinds count in cont_.r60.
void Escritor::atualizar60M()
{
    // Each reduction meets its own totalisers: the same printer (serial number), day and time. Only the
    // reductions of the period that the file holds change.
    const QString juncao = QStringLiteral(
        " where m.ECFnumeroserie=a.ECFnumeroserie and a.data=m.data and a.hora<=>m.hora "
        "and m.codigofilial in (:k, '') and m.data between :i and :f and a.aliquotaICMS=");
    // The second update reads the totaldescontos the first one wrote, so the order matters and
    // both belong to one transaction. With a gross sale of 1000.00, discounts of 30.00 and
    // cancellations of 20.00, the net sale is 970.00 after the first and 950.00 after the second.
    // Both start from vendabruta, so a repeated run gives the same result.
    db::emTransacao(c_, [&] {
        c_.exec(QStringLiteral("update `60m` m, `60a` a set m.vendaliquida=m.vendabruta-a.acumuladoTotalizadorParcial, "
                               "m.totaldescontos=a.acumuladoTotalizadorParcial") +
                    juncao + QStringLiteral("'DESC'"),
                periodo());
        c_.exec(QStringLiteral("update `60m` m, `60a` a set "
                               "m.vendaliquida=m.vendabruta-(a.acumuladoTotalizadorParcial+m.totaldescontos), "
                               "m.totalcancelamentos=a.acumuladoTotalizadorParcial") +
                    juncao + QStringLiteral("'CANC'"),
                periodo());
    });
}

QStringList Escritor::registros60()
{
    QStringList out;
    const bool s = sef();
    // Reductions without an initial counter are left out. Grouping by date, time and serial gives
    // one row per reduction, in time order.
    const DataSet m = c_.select(sqlTotais60M + QStringLiteral(" where data between :i and :f "
                                                              "and codigofilial in (:k, '') "
                                                              "and contadorinicial<>'' "
                                                              "group by data,hora,ECFnumeroserie "
                                                              "order by data,hora,ECFnumeroserie"),
                                periodo());
    for (int i = 0; i < m.recordCount(); ++i) {
        const QDate data = m.field(i, QStringLiteral("data")).asDate();
        const QString serie = txt(m, i, "ECFnumeroserie");
        const QString documento = QStringLiteral("da redução Z ") + txt(m, i, "numeroreducaoZ") +
                                  QStringLiteral(" do ECF ") + serie;
        Registro r(QStringLiteral("60"), documento);
        // The printer number loses its first character: "0001" becomes "001". The widths up to the
        // blank field of 37 add up to 126, and valor adds nothing when LarguraSEF gives it a width
        // of zero or less.
        r.texto(QStringLiteral("M"), 1)
            .data(data)
            .texto(serie, 20)
            .texto(txt(m, i, "ECFnumero").mid(1, 3), 3)
            .texto(QStringLiteral("2D"), 2)
            .zeros(txt(m, i, "contadorinicial"), 6)
            .zeros(txt(m, i, "contadorfinal"), 6)
            .zeros(txt(m, i, "numeroreducaoZ"), 6)
            .zeros(txt(m, i, "contadorreinicio"), 3)
            .valor(val(m, i, "vendabruta"), 16)
            .valor(val(m, i, "totalgeralECF"), 16)
            .texto(QString(), 37)
            .valor(val(m, i, "gtinicialdia"), LarguraSEF(s, 13))
            .valor(val(m, i, "vendaliquida"), LarguraSEF(s, 13))
            .valor(val(m, i, "ValorICMS"), LarguraSEF(s, 13))
            .texto(QStringLiteral("00000"), LarguraSEF(s, 5));
        out << r.linha();
        cont_.r60 += 1;

        // A missing time is bound as NULL rather than as text, because the <=> below matches NULL
        // with NULL; a plain = would find no totalisers for such a reduction.
        const Field hora = m.field(i, QStringLiteral("hora"));
        const DataSet a = c_.select(sqlTotais60A + QStringLiteral(" where data=:d and ECFnumeroserie=:s and hora<=>:h "
                                                                  "and acumuladoTotalizadorParcial>0 "
                                                                  "group by data,hora,aliquotaicms,ecfnumero "
                                                                  "order by aliquotaicms"),
                                    {{QStringLiteral("d"), data},
                                     {QStringLiteral("s"), serie},
                                     {QStringLiteral("h"), hora.isNull() ? QVariant() : QVariant(hora.asString())}});
        for (int j = 0; j < a.recordCount(); ++j) {
            Registro t(QStringLiteral("60"), documento);
            // Totalisers of zero or less were dropped by the query, so valor cannot throw here.
            // The widths again add up to 126, and the four positions of aliquotaICMS also hold
            // marks such as "DESC" and "CANC".
            t.texto(QStringLiteral("A"), 1)
                .data(a.field(j, QStringLiteral("data")).asDate())
                .texto(serie, 20)
                .texto(txt(a, j, "aliquotaICMS"), 4)
                .valor(val(a, j, "acumuladoTotalizadorParcial"), 12)
                .texto(QString(), 79);
            out << t.linha();
            cont_.r60 += 1;
        }
    }
    return out;
}

} // namespace sef
