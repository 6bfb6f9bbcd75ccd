/*
 * Turns a product return into a payment in three stages: checks that its number can pay, reads its
 * value and cost, and writes the workstation's "DV" line into caixas. The lookups by number accept
 * only a whole number above zero and otherwise answer as for an unknown return, without asking the
 * server. Nothing here marks a return as used: finalizada is only read, so two workstations can
 * both see the same return as available until a recording claims it.
 */
#include "pos/CreditoDevolucao.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"

namespace pos {

CreditoDevolucao lerCreditoDevolucao(Connection& c, const QString& numero)
{
    CreditoDevolucao d;
    // The number as a whole number: the server would read "5abc" as 5.
    bool ok = false;
    const qlonglong n = numero.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        return d;
    // The group by makes an unmatched number give no row at all; without it the sums would come
    // back as one row of nulls and the isEmpty test would miss it.
    const DataSet r =
        c.select(QStringLiteral("select classe, max(documento) documento, sum(quantidade*preco) valor,"
                                " sum(quantidade*custo) custo, max(abatimentofechamento) liquido from devolucao"
                                " where numero=:n and encerrado='S' and finalizada='N' group by numero"),
                 {{QStringLiteral("n"), n}});
    if (r.isEmpty())
        return d;
    // The sum is rounded once, not item by item: two items of 0.335 x 9.99 add up to 6.6933 and
    // give 6.69, where rounding each to 3.35 would give 6.70.
    d.valor = r.field(0, QStringLiteral("valor")).asCurrency().rounded(2);
    d.custo = r.field(0, QStringLiteral("custo")).asCurrency();
    d.liquido = r.field(0, QStringLiteral("liquido")).asCurrency();
    d.classe = r.field(0, QStringLiteral("classe")).asString();
    // One item with a document is enough, since the query takes the highest; text that is not a
    // number converts to 0 and counts as no document.
    d.doDocumento = r.field(0, QStringLiteral("documento")).asString().toLongLong() > 0;
    return d;
}

Currency custoDaDevolucao(Connection& c, const QString& numero)
{
    bool ok = false;
    const qlonglong n = numero.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        return Currency();
    // No filter on encerrado or finalizada, so the cost can still be read after the return has
    // been claimed.
    const DataSet r = c.select(QStringLiteral("select coalesce(sum(quantidade*custo),0) custo from devolucao"
                                              " where numero=:n"),
                               {{QStringLiteral("n"), n}});
    return r.isEmpty() ? Currency() : r.field(0, QStringLiteral("custo")).asCurrency();
}

QString devolucaoIndisponivel(Connection& c, const QString& numero)
{
    const QString texto = numero.trimmed();
    bool ok = false;
    const qlonglong n = texto.toLongLong(&ok);
    const QString nome = QStringLiteral("Devolução ") + texto;
    if (!ok || n <= 0)
        return nome + QStringLiteral(" não encontrada !");
    // One row summarises all items: min gives 'N' when items hold both 'N' and 'S', so a single
    // open item keeps the return open, while max gives 'S' as soon as one is used. Without a group
    // by, an unknown number still yields a row, with nulls, hence the isNull test.
    const DataSet r = c.select(QStringLiteral("select min(encerrado) encerrado, max(finalizada) finalizada from "
                                              "devolucao where numero=:n"),
                               {{QStringLiteral("n"), n}});
    if (r.isEmpty() || r.field(0, QStringLiteral("encerrado")).isNull())
        return nome + QStringLiteral(" não encontrada !");
    // Tested before the closed check, so a used return is reported as used whatever its encerrado
    // says.
    if (r.field(0, QStringLiteral("finalizada")).asString() == QLatin1String("S")) {
        const QVariant doc = c.scalar(QStringLiteral("select min(documento) from venda where numerodevolucao=:n and "
                                                     "documento>0"),
                                      {{QStringLiteral("n"), n}});
        const QString usada = nome + QStringLiteral(" já foi utilizada");
        if (doc.isValid() && !doc.isNull() && doc.toLongLong() > 0)
            return usada + QStringLiteral(" pelo documento ") + QString::number(doc.toLongLong()) + QStringLiteral(" !");
        return usada + QStringLiteral(" !");
    }
    if (r.field(0, QStringLiteral("encerrado")).asString() != QLatin1String("S"))
        return nome + QStringLiteral(" ainda não foi encerrada !");
    return {};
}

QString mensagemValorDevolucao(Currency correto, Currency informado)
{
    // Both amounts have the same type, so swapped arguments would compile and show the wrong one
    // as correct.
    return QStringLiteral("Valor diferente dos produtos da devolução, por favor verifique !\r\n\r\n"
                          "Valor correto para Devolução : R$") +
           correto.format(u"##0.00") + QStringLiteral("\r\nValor informado: R$") + informado.format(u"##0.00");
}

void gravarCreditoDevolucao(Connection& c, const Sessao& s, Currency valor, bool manter, const EncargosLinha* encargos)
{
    db::emTransacao(c, [&] {
        // Without manter, repeated calls leave one "DV" line; with it, three calls add three
        // lines.
        if (!manter)
            c.exec(QStringLiteral("delete from caixas where enderecoip=:ip and tipopagamento='DV'"),
                   {{QStringLiteral("ip"), s.estacao}});
        Params p{{QStringLiteral("ip"), s.estacao},
                 {QStringLiteral("filial"), s.filial},
                 {QStringLiteral("valor"), QVariant::fromValue(valor)},
                 {QStringLiteral("operador"), s.operador}};
        // This test must agree with the one choosing the SQL below: only the longer insert has the
        // :encargos and :desconto placeholders.
        if (encargos) {
            p.push_back({QStringLiteral("encargos"), QVariant::fromValue(encargos->encargos)});
            p.push_back({QStringLiteral("desconto"), QVariant::fromValue(encargos->desconto)});
        }
        c.exec(encargos ? QStringLiteral("insert into caixas (enderecoIP,CodigoFilial,valor,dataexe,data,tipopagamento,encargos,"
                                         "vrdesconto,operador) values (:ip,:filial,:valor,current_date(),current_date(),'DV',"
                                         ":encargos,:desconto,:operador)")
                        : QStringLiteral("insert into caixas (enderecoIP,CodigoFilial,valor,dataexe,data,tipopagamento,operador)"
                                         " values (:ip,:filial,:valor,current_date(),current_date(),'DV',:operador)"),
               p);
    });
}

} // namespace pos
