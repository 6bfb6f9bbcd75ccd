#include "payables/PlanilhaPagar.h"

#include "platform/xlsx/Planilha.h"

namespace payables {

QString valorSimples(Currency v)
{
    QString t = v.toString(2);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}

void exportarPlanilha(const QString& caminho, const DataSet& linhas, const TotaisPlanilha& totais)
{
    xlsx::Planilha p(caminho, QStringLiteral("Contas a pagar"));
    p.titulo(QStringLiteral("TOLV.net Contas à Pagar"));
    const char* titulos[] = {"DOC.",      "PARCELA",    "VALOR",     "EMPRESA",  "DATA DOC.",
                             "DATA VENC.", "QUITADO",   "PAGAMENTO", "CANCELADO"};
    for (int c = 0; c < 9; ++c)
        p.texto(0, c, QString::fromLatin1(titulos[c]));
    const auto data = [&](int i, const char* nome) {
        const QDate d = linhas.field(i, QLatin1String(nome)).asDate();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    const int n = linhas.recordCount();
    for (int i = 0; i < n; ++i) {
        const auto texto = [&](const char* nome) { return linhas.field(i, QLatin1String(nome)).asString(); };
        const QString celulas[] = {texto("documento"),
                                   texto("nrparcela"),
                                   valorSimples(linhas.field(i, QStringLiteral("valor")).asCurrency()),
                                   texto("empresa"),
                                   data(i, "datadocumento"),
                                   data(i, "vencimento"),
                                   texto("quitado"),
                                   data(i, "dataPagamento"),
                                   texto("cancelado")};
        for (int c = 0; c < 9; ++c)
            p.texto(i + 1, c, celulas[c]);
    }
    for (int c = 0; c < 4; ++c) {
        p.texto(n + 2, c + 1, totais.rotulos[size_t(c)]);
        p.texto(n + 3, c + 1, valorSimples(totais.valores[size_t(c)]));
    }
    p.fechar();
}

} // namespace payables
