/*
 * Turns the stored cash-flow rows into records of ready-made texts for the printouts, with running
 * totals computed along the way. fonteFluxo walks the rows once in their order, and each record
 * carries the totals as they stand after its own row. The layouts' column names are listed by
 * colunasFonteFluxo and resolved to a record's text by RegistroFluxo::valor, so a new column has
 * to be added to both.
 */
#include "analysis/FonteFluxo.h"

namespace gerencial {

QString formatoFluxo(Currency v)
{
    return v.format(u"###,###.00");
}

// "dia7" reads dias[6]; "dia0", "dia32" and "diaX" give an empty text. A name beginning with "dia"
// never reaches the table of fixed names below.
QString RegistroFluxo::valor(const QString& coluna) const
{
    if (coluna.startsWith(QLatin1String("dia"))) {
        bool ok = false;
        const int d = coluna.mid(3).toInt(&ok);
        return ok && d >= 1 && d <= 31 ? dias[std::size_t(d - 1)] : QString();
    }
    const std::pair<const char*, const QString*> campos[] = {{"conta", &conta},
                                                             {"descricao", &descricao},
                                                             {"tipo", &tipo},
                                                             {"somalinha", &somalinha},
                                                             {"totaldespesa", &totaldespesa},
                                                             {"totalreceita", &totalreceita},
                                                             {"saldototal", &saldototal},
                                                             {"saldotransportado", &saldotransportado}};
    for (const auto& [nome, campo] : campos)
        if (coluna == QLatin1String(nome))
            return *campo;
    return {};
}

QStringList colunasFonteFluxo()
{
    QStringList l{QStringLiteral("conta"), QStringLiteral("descricao"), QStringLiteral("tipo")};
    for (int d = 1; d <= 31; ++d)
        l << QStringLiteral("dia") + QString::number(d);
    l << QStringLiteral("somalinha") << QStringLiteral("totaldespesa") << QStringLiteral("totalreceita")
      << QStringLiteral("saldototal") << QStringLiteral("saldotransportado");
    return l;
}

// The rows must arrive in stored order, as the totals depend on what came before. With a previous
// balance of 100, a receipts row of 50 and then an expenses row of 30, saldototal reads 150 and
// then 120.
std::vector<RegistroFluxo> fonteFluxo(const std::vector<LinhaFluxo>& linhas, Currency saldoAnterior)
{
    Currency receitas, despesas;
    std::vector<RegistroFluxo> v;
    v.reserve(linhas.size());
    for (const LinhaFluxo& l : linhas) {
        RegistroFluxo r;
        r.conta = l.conta;
        r.descricao = l.descricao;
        r.tipo = l.tipo;
        for (std::size_t d = 0; d < 31; ++d)
            r.dias[d] = formatoFluxo(l.dias[d].value_or(Currency()));
        const Currency soma = l.soma();
        // Rows of type "TOTAIS" match neither test, so they are not counted a second time and
        // repeat the final figures.
        if (l.tipo == QLatin1String("RECEITAS"))
            receitas += soma;
        else if (l.tipo == QLatin1String("DESPESAS"))
            despesas += soma;
        r.somalinha = formatoFluxo(soma);
        r.totaldespesa = formatoFluxo(despesas);
        r.totalreceita = formatoFluxo(receitas);
        // Expense rows hold positive amounts, hence the subtraction; only the "TOTAL DESPESAS" row
        // is stored negative.
        r.saldototal = formatoFluxo(saldoAnterior + receitas - despesas);
        r.saldotransportado = formatoFluxo(saldoAnterior);
        v.push_back(r);
    }
    return v;
}

ParametrosFluxo parametrosFluxo(const QString& fantasia, ModoFluxo modo, const QDate& inicio, const QDate& fim,
                                Currency saldoAnterior)
{
    ParametrosFluxo p;
    p.empresa = fantasia;
    p.txtperiodo = QStringLiteral("PERÍODO LISTADO: ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral(" A ") + fim.toString(QStringLiteral("dd/MM/yyyy"));
    p.nomerelatorio = modo == ModoFluxo::Previsto ? QStringLiteral("FLUXO DE CAIXA PREVISTO")
                                                  : QStringLiteral("FLUXO DE CAIXA REALIZADO");
    p.saldotransportado = formatoFluxo(saldoAnterior);
    return p;
}

} // namespace gerencial
