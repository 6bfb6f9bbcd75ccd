/*
 * Lists and totals a customer's receipts from contdocs, decides whether one listed receipt may be
 * reversed, and has the database reverse it. The caller hands the list from documentosRecebidos
 * and a row index to verificarEstorno, then passes the document of the returned verdict to
 * estornarQuitacao, not that of the selected row, since the two can differ. The check trusts the
 * list as given but queries caixa, processo and caixaarquivo afresh. It also deletes rows, so
 * calling it is not a mere read.
 */
#include "credit/Estorno.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QVariant>

namespace credito {

DataSet documentosRecebidos(Connection& c, qint64 cliente)
{
    // The sort matters beyond display: verificarEstorno takes the row just before a reversal as
    // the receipt that may be offered again.
    return c.select(QStringLiteral("select *, (totalbruto - encargos) as liquido from contdocs "
                                   "where codigocliente = :c and dpfinanceiro like 'Rec%' order by data, documento"),
                    {{QStringLiteral("c"), cliente}});
}

TotaisRecebidos totaisRecebidos(Connection& c, qint64 cliente)
{
    TotaisRecebidos t;
    const Params p{{QStringLiteral("c"), cliente}};
    // The prefix 'Receb%' also matches 'Recebimento est', so reversal rows enter these sums as
    // well as estorno, unless their payment type is excluded. A null tipopagamento fails the <>
    // tests and is left out. With no matching document the aggregate still yields one row, and
    // coalesce makes it 0.
    const DataSet r = c.select(QStringLiteral("select coalesce(sum(totalbruto), 0) as b, coalesce(sum(desconto), 0) as d, "
                                              "coalesce(sum(total), 0) as l from contdocs where codigocliente = :c "
                                              "and dpfinanceiro like 'Receb%' and tipopagamento <> 'RN' "
                                              "and tipopagamento <> 'DV' and tipopagamento <> 'PD'"),
                               p);
    t.bruto = r.field(0, QStringLiteral("b")).asCurrency();
    t.desconto = r.field(0, QStringLiteral("d")).asCurrency();
    t.liquido = r.field(0, QStringLiteral("l")).asCurrency();
    // The condition is joined into the SQL text, so pass only fixed literals; the customer stays
    // bound through p.
    const auto soma = [&](const QString& condicao) {
        return c.select(QStringLiteral("select coalesce(sum(totalbruto), 0) as v from contdocs where codigocliente = :c and ") +
                            condicao,
                        p)
            .field(0, QStringLiteral("v"))
            .asCurrency();
    };
    t.estorno = soma(QStringLiteral("dpfinanceiro like 'Recebimento est%'"));
    t.devolucoes = soma(QStringLiteral("dpfinanceiro like 'Dev%'"));
    // Goes by payment type alone, so a reversal row of type RN counts in both estorno and
    // renegociado.
    t.renegociado = soma(QStringLiteral("tipopagamento = 'RN'"));
    t.perdao = soma(QStringLiteral("tipopagamento = 'PD'"));
    return t;
}

VerificacaoEstorno verificarEstorno(Connection& c, const Sessao& s, const DataSet& lista, int linha, qint64 ultimo)
{
    VerificacaoEstorno v;
    if (linha < 0 || linha >= lista.recordCount())
        return v;
    const auto campo = [&](int r, const char* nome) { return lista.field(r, QString::fromLatin1(nome)); };
    const qint64 doc = campo(linha, "documento").asInteger();
    if (doc == 0)
        return v;
    // The returned copy keeps prosseguir false and whatever fields were filled before the refusal.
    const auto recusa = [&](const QString& m, char tipo) {
        v.mensagem = m;
        v.tipo = QLatin1Char(tipo);
        return v;
    };
    if (campo(linha, "data").asDate() != s.data)
        return recusa(QStringLiteral("Data do recebimento diferente da data atual, não é possível realizar estorno!"),
                      'A');
    if (campo(linha, "operador").asString() != s.operador)
        return recusa(QStringLiteral("Operação não realizada por este usuário !"), 'A');
    if (campo(linha, "codigofilial").asString() != s.filial)
        return recusa(QStringLiteral("Documento não é desta filial "), 'A');

    // Comes after the date, operator and branch checks, so a row they refuse leaves the pending
    // lines in place. A later refusal does not bring them back.
    c.exec(QStringLiteral("delete from caixas where enderecoip = :ip"), {{QStringLiteral("ip"), s.estacao}});
    v.controle = campo(linha, "tipopagamento").asString();
    v.documento = doc;
    v.operador = campo(linha, "operador").asString();

    if (campo(linha, "dpfinanceiro").asString() == QLatin1String("Recebimento est")) {
        // A reversal row: its counter line present means the reversal is complete.
        c.exec(QStringLiteral("delete from processo where documento = :d"), {{QStringLiteral("d"), doc}});
        const qint64 linhas =
            c.scalar(QStringLiteral("select count(*) from caixa where documento = :d and valor = :v"),
                     {{QStringLiteral("d"), doc}, {QStringLiteral("v"), QVariant::fromValue(campo(linha, "total").asCurrency())}})
                .toLongLong();
        v.mensagem = QStringLiteral("Valor já foi estornado ! O sistema fará uma verificação !");
        // The test for row 0 must precede the reads of linha - 1. The notice set above also
        // survives when this test fails, so a verdict can carry a message and still go on.
        v.tipo = QLatin1Char('I');
        // The receipt before it is offered again only while it is not reversed itself.
        if (linhas > 0 || linha == 0 || campo(linha - 1, "total").asCurrency() < Currency() ||
            campo(linha - 1, "estornado").asString() == QLatin1String("S"))
            return v;
        // From here v.documento and doc differ: with receipt 500 followed by unfinished reversal
        // 501, v.documento becomes 500 while doc stays 501, and it is 501 that must equal ultimo
        // below.
        v.documento = campo(linha - 1, "documento").asInteger();
        v.controle = campo(linha - 1, "tipopagamento").asString();
    }

    const DataSet proprias =
        c.select(QStringLiteral("select tipopagamento from caixa where operador = :op and documento = :d"),
                 {{QStringLiteral("op"), s.operador}, {QStringLiteral("d"), doc}});
    for (int i = 0; i < proprias.recordCount(); ++i)
        if (proprias.field(i, QStringLiteral("tipopagamento")).asString() == QLatin1String("DV"))
            v.devolucao = true;
    const bool processo =
        c.scalar(QStringLiteral("select count(*) from processo where documento = :d"), {{QStringLiteral("d"), v.documento}})
            .toLongLong() > 0;
    // Refuses only when this operator has no caixa line, no processo row exists and the archive
    // holds the document. One found in none of the three tables passes on to the next check.
    if (proprias.recordCount() == 0 && !processo &&
        c.scalar(QStringLiteral("select count(*) from caixaarquivo where documento = :d"),
                 {{QStringLiteral("d"), v.documento}})
                .toLongLong() > 0) {
        v.documento = 0;
        return recusa(QStringLiteral("Operação não foi executada por este operador, ou caixa já encerrado !"), 'C');
    }
    if (doc != ultimo) {
        v.documento = 0;
        return recusa(QStringLiteral("Estorno só pode ser o último valor !"), 'I');
    }
    v.prosseguir = true;
    return v;
}

void estornarQuitacao(Connection& c, const Sessao& s, qint64 documento, qint64 cliente, const QString& liberou,
                      const QString& observacao)
{
    // The checks ran before this transaction, so another workstation may have acted in between;
    // the routine's own claim on the document settles that.
    db::emTransacao(c, [&] {
        c.exec(QStringLiteral("call EstornarQuitacao(:doc, :cli, :ip, :filial, :op, :lib, :obs)"),
               {{QStringLiteral("doc"), QString::number(documento)},
                {QStringLiteral("cli"), QString::number(cliente)},
                {QStringLiteral("ip"), s.estacao},
                {QStringLiteral("filial"), s.filial},
                {QStringLiteral("op"), s.operador},
                {QStringLiteral("lib"), liberou.isEmpty() ? s.operador : liberou},
                {QStringLiteral("obs"), observacao}});
    });
}

} // namespace credito
