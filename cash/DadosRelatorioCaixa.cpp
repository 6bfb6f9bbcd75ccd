/*
 * Collects the header data of the cash summary's printouts and turns summary and header into the
 * ordered texts of the management report. The header is built first, from the session, the summary
 * and one query, and is then passed to textosGerencial with the summary. Money amounts go through
 * one shared mask, so changing it changes them together.
 */
#include "cash/DadosRelatorioCaixa.h"

#include "core/Sessao.h"
#include "platform/db/Connection.h"

namespace cash {

// The static string is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const QString& mascaraCaixa()
{
    static const QString m = QStringLiteral("###,###,##0.00");
    return m;
}

QString moedaCaixa(Currency valor)
{
    return valor.format(mascaraCaixa());
}

// Leaves fechamento empty. A caller that has a closing time must set it before textosGerencial,
// which prints it after the opening time in the operator scope.
CabecalhoCaixa cabecalhoCaixa(Connection& c, const Sessao& s, TipoEscopo escopo, const ResumoCaixa& r,
                              const QString& titulo, const QString& versao)
{
    CabecalhoCaixa cab;
    cab.escopo = escopo;
    cab.fantasia = c.scalar(QStringLiteral("select fantasia from filiais where codigofilial=:f"),
                            {{QStringLiteral("f"), s.filial}})
                       .toString();
    cab.operador = s.operador;
    cab.ip = s.estacao;
    cab.abertura = r.abertura;
    cab.agora = QDateTime::currentDateTime();
    cab.titulo = titulo;
    cab.versao = versao;
    return cab;
}

QStringList textosGerencial(const ResumoCaixa& r, const CabecalhoCaixa& cab)
{
    const QString sinais(30, QLatin1Char('='));
    QStringList t;
    t << cab.titulo + QStringLiteral(" - ") + cab.versao;
    // The operator scope adds three texts and the others two. Since each text is one printer call,
    // joining or splitting entries changes the calls made.
    switch (cab.escopo) {
    case TipoEscopo::Operador:
        t << QStringLiteral("CAIXA POR OPERADOR ") << QStringLiteral("Op.:") + cab.operador
          << QStringLiteral("Abertura do caixa : ") + cab.abertura + QStringLiteral(" - ") + cab.fechamento;
        break;
    case TipoEscopo::Terminal:
        t << QStringLiteral("CAIXAS DESTE TERMINAL ")
          << QStringLiteral("Op.:") + cab.operador + QStringLiteral("  Terminal:  ") + cab.ip;
        break;
    case TipoEscopo::Filial:
        t << QStringLiteral("TODOS OS CAIXAS ") << QStringLiteral("Op.:") + cab.operador;
        break;
    }
    t << sinais;
    // Each label of this block is 19 characters long, padded with dots or blanks, so that the
    // amounts start in the same column; a new label needs the same length.
    t << QStringLiteral("Saldo Inicial(+).. ") + moedaCaixa(r.saldo)
      << QStringLiteral("Venda a vista(+) R$") + moedaCaixa(r.Dinheiro)
      << QStringLiteral("Cheque a vista(+)R$") + moedaCaixa(r.chequesAVista())
      << QStringLiteral("Cheques Pre(+).. R$") + moedaCaixa(r.chequesPre())
      << QStringLiteral("Cartão(+)....... R$") + moedaCaixa(r.cartoesTotal())
      << QStringLiteral("Ticket(+)....... R$") + moedaCaixa(r.ticket)
      << QStringLiteral("Recebimento(+).. R$") + moedaCaixa(r.recebimento)
      << QStringLiteral("Crediario....... R$") + moedaCaixa(r.crediarioTotal())
      << QStringLiteral("Sangria(-)...... R$") + moedaCaixa(r.sangria)
      << QStringLiteral("Sobra / Falta... R$") + moedaCaixa(r.diferenca)
      << QStringLiteral("Out. Receitas(+) R$") + moedaCaixa(r.Receitas);
    t << sinais << QStringLiteral("Saldo em caixa(=)R$") + moedaCaixa(r.saldoCaixa);
    // The line is left out when there is nothing to add, so the number of texts varies and callers
    // can't rely on fixed positions.
    if (r.temBoletosOuDepositos())
        t << QStringLiteral("TOTAL(Bol+Dp.C/C)R$:") + moedaCaixa(r.totalComBoletos());
    // The coupon count passes through Currency just to use its formatter, with a mask that has no
    // decimals.
    t << sinais << QStringLiteral("Total de vendas. R$") + moedaCaixa(r.ReceitaVenda)
      << QStringLiteral("Juros recebidos. R$") + moedaCaixa(r.ReceitaJuros)
      << QStringLiteral("Devoluções...... R$") + moedaCaixa(r.Devolucao)
      << QStringLiteral("Renegociações... R$") + moedaCaixa(r.Renegociacao)
      << QStringLiteral("Perdão.......... R$") + moedaCaixa(r.Perdao)
      << QStringLiteral("Desc.Total Cupom R$") + moedaCaixa(r.DescontoVenda)
      << QStringLiteral("Desc.recebimento R$") + moedaCaixa(r.descontosRecebimento())
      << QStringLiteral("Qtd cupons.........") + Currency::fromUnits(r.QtdCupons).format(u"####");
    // The average is asked for only when the summary says it has one; otherwise a fixed zero text
    // takes its place.
    t << (r.temMediaCupons() ? QStringLiteral("Média por cupom R$:") + moedaCaixa(r.mediaCupons())
                             : QStringLiteral("Média por cupom R$: 0.00"));
    return t;
}

} // namespace cash
