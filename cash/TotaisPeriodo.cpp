#include "cash/TotaisPeriodo.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

namespace cash {

namespace totaisperiodo {

bool todas(const QString& texto, const char* palavra)
{
    return texto.trimmed().isEmpty() || texto.trimmed().compare(QLatin1String(palavra), Qt::CaseInsensitive) == 0;
}

QString filtros(const FiltroPeriodo& f, Params& p)
{
    QString sql;
    if (!todas(f.filial, "Todas")) {
        sql += QStringLiteral(" and codigofilial like :filial");
        p.emplace_back(QStringLiteral("filial"), f.filial.left(5) + QLatin1Char('%'));
    }
    if (!todas(f.operador, "Todos")) {
        sql += QStringLiteral(" and operador like :operador");
        p.emplace_back(QStringLiteral("operador"), f.operador.trimmed() + QLatin1Char('%'));
    }
    return sql;
}

} // namespace totaisperiodo

TotaisPeriodo somarPeriodo(Connection& conexao, const FiltroPeriodo& filtro)
{
    using namespace totaisperiodo;
    TotaisPeriodo t;
    Params pa{{QStringLiteral("di"), filtro.dataInicial}, {QStringLiteral("df"), filtro.dataFinal}};
    QString condAbertos;
    if (!todas(filtro.filial, "Todas")) {
        condAbertos = QStringLiteral(" and codigofilial = :filial");
        pa.emplace_back(QStringLiteral("filial"), filtro.filial.left(5));
    }
    t.caixasencerrados =
        conexao.select(QStringLiteral("select 1 from caixa where data between :di and :df") + condAbertos +
                           QStringLiteral(" limit 1"),
                       pa)
            .isEmpty();

    Params p{{QStringLiteral("di"), filtro.dataInicial}, {QStringLiteral("df"), filtro.dataFinal}};
    const QString cond = filtros(filtro, p);
    const DataSet s = conexao.select(
        QStringLiteral(
            "select coalesce(sum(case when data = :di then saldo else 0 end),0) saldo,"
            " coalesce(sum(case when data = :di then suprimento else 0 end),0) suprimento,"
            " coalesce(sum(dinheiro),0) dinheiro, coalesce(sum(cheque),0) cheque, coalesce(sum(chequepre),0) chequepre,"
            " coalesce(sum(chequefi),0) chequefi, coalesce(sum(chequefipre),0) chequefipre,"
            " coalesce(sum(cartao),0) cartao, coalesce(sum(financiamento),0) agentefi,"
            " coalesce(sum(financeira),0) financeira, coalesce(sum(ticket),0) ticket,"
            " coalesce(sum(recebimento),0) recebimento, coalesce(sum(recebimentobl),0) recebimentobl,"
            " coalesce(sum(recebimentodc),0) recebimentodc, coalesce(sum(receitas),0) receitas,"
            " coalesce(sum(sangria),0) sangria, coalesce(sum(diferenca),0) diferenca,"
            " coalesce(sum(crediario),0) crediario, coalesce(sum(crediariocr),0) crediariocr,"
            " coalesce(sum(crediarioservicosCR),0) crediarioservicos, coalesce(sum(emprestimoCH),0) emprestimoch,"
            " coalesce(sum(trocaCH),0) trocach, coalesce(sum(jurosrenegociacao),0) jurosrenegociacao,"
            " coalesce(sum(juros),0) juros, coalesce(sum(jurosrecch),0) jurosrecch,"
            " coalesce(sum(jurosrecca),0) jurosrecca, coalesce(sum(descontoreceb),0) descontoreceb,"
            " coalesce(sum(perdao),0) perdao, coalesce(sum(jurosperdao),0) jurosperdao,"
            " coalesce(sum(qtdcupons),0) qtdcupons"
            " from caixassoma where data between :di and :df") +
            cond,
        p);
    auto c = [&](const char* n) { return s.field(QString::fromLatin1(n)).asCurrency(); };
    t.saldoInicial = c("saldo");
    t.suprimento = c("suprimento");
    t.Dinheiro = c("dinheiro");
    t.Cheque = c("cheque");
    t.Chequepre = c("chequepre");
    t.ChequeFi = c("chequefi");
    t.ChequepreFi = c("chequefipre");
    t.cartao = c("cartao");
    t.agentefi = c("agentefi");
    t.financiamento = c("financeira");
    t.ticket = c("ticket");
    t.recebimento = c("recebimento");
    t.RecebimentoBl = c("recebimentobl");
    t.Recebimentodc = c("recebimentodc");
    t.Receitas = c("receitas");
    t.sangria = c("sangria");
    t.diferenca = c("diferenca");
    t.CrediarioVenda = c("crediario");
    t.crediario = c("crediariocr");
    t.CrediarioServicos = c("crediarioservicos");
    t.EmprestimoCH = c("emprestimoch");
    t.TrocaCH = c("trocach");
    t.JurosRenegoc = c("jurosrenegociacao");
    t.ReceitaJuros = c("juros");
    t.JurosRecCh = c("jurosrecch");
    t.JurosRecCA = c("jurosrecca");
    t.DescontoReceb = c("descontoreceb");
    t.Perdao = c("perdao");
    t.Jurosperdao = c("jurosperdao");
    t.qtdcupons = int(s.field(QStringLiteral("qtdcupons")).asInteger());

    t.creditos = t.saldoInicial + t.Dinheiro + t.Cheque + t.ChequeFi + t.ChequepreFi + t.Chequepre + t.EmprestimoCH +
                 t.TrocaCH + t.cartao + t.agentefi + t.ticket + (t.recebimento - t.RecebimentoBl - t.Recebimentodc) +
                 t.Receitas;
    t.Debitos = t.sangria;
    t.saldoCaixa = t.creditos - t.Debitos + t.diferenca;
    t.creditoscr = t.CrediarioVenda + t.crediario + t.JurosRenegoc + t.CrediarioServicos;
    t.Debitoscr = t.recebimento - t.ReceitaJuros + t.JurosRecCh + t.JurosRecCA + t.DescontoReceb +
                  (t.Perdao - t.Jurosperdao);
    return t;
}

} // namespace cash
