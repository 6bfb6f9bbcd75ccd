/*
 * Turns a customer's marked instalments into a new schedule of debt. cronograma and ajustar only
 * calculate; gravarCronograma stores the lines in caixas under the workstation's address, and
 * confirmarRenegociacao reads them back from there, so it confirms the schedule last stored and
 * takes none as an argument. Confirming writes the document, copies the lines to caixa, closes the
 * marked rows of crmovclientes and opens the new ones, all in one transaction. The workstation's
 * rows in caixas are the shared state: storing and confirming both delete every one of them.
 */
#include "credit/Renegociacao.h"
#include "core/ReivindicacaoDia.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QVariant>

namespace credito {

std::vector<LinhaRenegociacao> cronograma(const PlanoRenegociacao& p, QDate hoje)
{
    std::vector<LinhaRenegociacao> linhas;
    const int n = p.parcelas;
    // Past this check a down payment implies two instalments or more, so the division below cannot
    // be by zero.
    if (n < 1 || entradaSemParcelas(p))
        return linhas;
    const bool comEntrada = p.entrada > Currency();
    const int divididas = comEntrada ? n - 1 : n;
    const Currency resto = p.valor - p.entrada;
    const Currency cota = (resto / std::int64_t(divididas)).rounded(2);
    // Also stops a down payment equal to or above the value: the rest is then zero or negative,
    // and the schedule comes back empty.
    if (!(cota > Currency()))
        return linhas;
    // The share is rounded, not cut, so the remainder can be negative: 100.00 over 3 gives 33.33
    // and 0.01 left, 200.00 over 3 gives 66.67 and -0.01.
    const Currency sobra = resto - cota * std::int64_t(divididas);
    for (int k = 1; k <= n; ++k) {
        LinhaRenegociacao l;
        if (comEntrada)
            l.valor = k == 1 ? p.entrada : (k == 2 ? cota + sobra : cota);
        else
            l.valor = k == 1 ? cota + sobra : cota;
        if (k == 1)
            l.vencimento = p.primeiro;
        else if (p.intervalo == 30)
            l.vencimento = p.primeiro.addMonths(k - 1);
        else
            l.vencimento = hoje.addDays(qint64(k) * p.intervalo);
        l.nrparcela = QStringLiteral("%1/%2").arg(k).arg(n);
        linhas.push_back(l);
    }
    return linhas;
}

AjusteRenegociacao ajustar(Currency selecionado, Currency juros, Currency valor)
{
    AjusteRenegociacao a;
    a.juros = juros - (selecionado - valor);
    if (a.juros < Currency())
        a.juros = Currency();
    // Uses the interest as passed in, not the adjusted a.juros, which is already 0 in this case.
    if (abaixoDoCapital(selecionado, juros, valor))
        a.descontoCapital = selecionado - juros - valor;
    return a;
}

void gravarCronograma(Connection& c, const Sessao& s, qint64 cliente, const QString& nome,
                      const std::vector<LinhaRenegociacao>& linhas, Currency juros)
{
    // Delete and inserts share a transaction, so a failed insert does not leave half a schedule to
    // be confirmed.
    db::emTransacao(c, [&] {
        c.exec(QStringLiteral("delete from caixas where enderecoip = :ip"), {{QStringLiteral("ip"), s.estacao}});
        // An empty schedule skips the loop, so front() is not reached and the call just clears the
        // workstation's lines. The data column holds the first due date only until the
        // confirmation overwrites it with the current date.
        for (size_t k = 0; k < linhas.size(); ++k)
            c.exec(QStringLiteral("insert into caixas (EnderecoIP, nome, codigocliente, valor, dataexe, data, vencimento, "
                                  "tipopagamento, operador, Nrparcela, VrJuros) values (:ip, :nome, :cli, :valor, "
                                  "current_date, :data, :venc, 'RN', :op, :nr, :juros)"),
                   {{QStringLiteral("ip"), s.estacao},
                    {QStringLiteral("nome"), nome.left(50)},
                    {QStringLiteral("cli"), cliente},
                    {QStringLiteral("valor"), QVariant::fromValue(linhas[k].valor)},
                    {QStringLiteral("data"), linhas.front().vencimento},
                    {QStringLiteral("venc"), linhas[k].vencimento},
                    {QStringLiteral("op"), s.operador},
                    {QStringLiteral("nr"), linhas[k].nrparcela},
                    {QStringLiteral("juros"), QVariant::fromValue(k == 0 ? juros : Currency())}});
    });
}

DataSet linhasCronograma(Connection& c, const QString& estacao)
{
    // inc breaks ties between equal due dates, which keeps the order stable: the confirmation
    // pairs row i with share i of the discount and of the interest.
    return c.select(QStringLiteral("select * from caixas where enderecoip = :ip order by vencimento, inc"),
                    {{QStringLiteral("ip"), estacao}});
}

DataSet primeiraMarcada(Connection& c, qint64 cliente, const QString& estacao)
{
    // quitado 'S' together with an open value above 0 is the mark of a selected instalment; the
    // confirmation closes rows by the same condition.
    return c.select(QStringLiteral("select * from crmovclientes where codigo = :c and quitado = 'S' and "
                                   "valoratual > 0 and ip = :ip order by vencimento, inc limit 1"),
                    {{QStringLiteral("c"), cliente}, {QStringLiteral("ip"), estacao}});
}

namespace {

// Splits `total` over n lines to the cent, the remainder on the first, so the lines add up to it.
std::vector<Currency> dividir(Currency total, int n)
{
    std::vector<Currency> partes(size_t(std::max(n, 0)));
    if (n <= 0)
        return partes;
    // raw() counts ten-thousandths, so dividing by 100 gives whole cents. The integer division
    // then cuts the share down: 10.00 over 3 is 1000 cents, 333 each, and the first line gets
    // 10.00 - 6.66 = 3.34.
    const std::int64_t centavos = total.rounded(2).raw() / 100;
    const Currency cota = Currency::fromRaw((centavos / n) * 100);
    for (auto& p : partes)
        p = cota;
    partes[0] = total.rounded(2) - cota * std::int64_t(n - 1);
    return partes;
}

} // namespace

QString textoRenegociacaoDesmarcada()
{
    return QStringLiteral("As parcelas desta renegociação não estão mais marcadas (o movimento do dia pode ter sido "
                          "encerrado enquanto a renegociação era lançada). Nada foi gravado: marque as parcelas "
                          "novamente e refaça a renegociação.");
}

int confirmarRenegociacao(Connection& c, const Sessao& s, const DadosRenegociacao& d)
{
    int doc = 0;
    db::emTransacao(c, [&] {
        // The branch's day: the renegotiation is wholly before or wholly after the branch's closing.
        dia::reivindicarDiaDaFilial(c, s.filial);
        const DataSet linhas = linhasCronograma(c, s.estacao);
        const int n = linhas.recordCount();
        // Checked before the first write; it also keeps dividir's result from being empty where it
        // is indexed below.
        if (n == 0)
            throw DbError(0, QStringLiteral("Nenhuma parcela da renegociação foi gerada !"));
        c.exec(QStringLiteral("insert into contdocs (ip, codigofilial, data, dataexe, totalbruto, desconto, total, nome, "
                              "codigocliente, operador, observacao, dpfinanceiro, vrjuros, encargos, tipopagamento, "
                              "hora, concluido) values (:ip, :filial, current_date, current_date, :valor, 0, :valor, "
                              ":nome, :cli, :op, :obs, 'Rec renegoc', :juros, :juros, 'RN', current_time, 'N')"),
               {{QStringLiteral("ip"), s.estacao},
                {QStringLiteral("filial"), s.filial},
                {QStringLiteral("valor"), QVariant::fromValue(d.valor)},
                {QStringLiteral("nome"), d.nome.left(50)},
                {QStringLiteral("cli"), d.cliente},
                {QStringLiteral("op"), s.operador},
                {QStringLiteral("obs"), d.observacao.left(200)},
                {QStringLiteral("juros"), QVariant::fromValue(d.juros)}});
        // Read straight after the insert into contdocs, before the audit insert can replace the
        // last key. This key becomes the document number and goes into the lines, the marker and
        // the new instalments.
        doc = int(c.lastInsertId());
        c.exec(QStringLiteral("update contdocs set documento = :doc where inc = :doc"), {{QStringLiteral("doc"), doc}});

        // The documento column of the audit row receives the customer's code, not the new document
        // number. Without a separate releasing operator, the session's operator stands in both
        // user columns.
        c.exec(QStringLiteral("insert into auditoria (codigofilial, usuario, usuariosolicitante, hora, data, tabela, "
                              "acao, documento, local, observacao) values (:filial, :lib, :op, current_time, "
                              "current_date, 'Clientes', :acao, :cli, :nome, :obs)"),
               {{QStringLiteral("filial"), s.filial},
                {QStringLiteral("lib"), (d.operadorLiberacao.isEmpty() ? s.operador : d.operadorLiberacao).left(10)},
                {QStringLiteral("op"), s.operador.left(10)},
                {QStringLiteral("acao"), QStringLiteral("Valor renegociado R$:") + d.valor.toString(2) +
                                             QStringLiteral(" valor anterior : R$") +
                                             (d.selecionado - d.juros).toString(2)},
                {QStringLiteral("cli"), d.cliente},
                {QStringLiteral("nome"), d.nome.left(100)},
                {QStringLiteral("obs"), d.observacao}});

        const Params ip{{QStringLiteral("ip"), s.estacao}};
        // Completes the pending lines before they are read twice below, by the copy into caixa and
        // by the insert of the new instalments. The collector stored here is that of the old
        // instalment; the new instalments take the one chosen on the screen.
        c.exec(QStringLiteral("update caixas set documento = :doc, data = current_date, classe = :classe, "
                              "vendedor = :vendedor, cobrador = :cobrador, CodigoFilial = :filial, "
                              "dpfinanceiro = 'Rec renegoc' where EnderecoIP = :ip"),
               {{QStringLiteral("doc"), doc},
                {QStringLiteral("classe"), d.classe.left(4)},
                {QStringLiteral("vendedor"), d.vendedor.left(3)},
                {QStringLiteral("cobrador"), d.cobradorOrigem.left(3)},
                {QStringLiteral("filial"), s.filial},
                {QStringLiteral("ip"), s.estacao}});
        // The capital given up and the interest kept, split over the lines to the cent.
        const std::vector<Currency> descontos = dividir(d.descontoCapital, n);
        const std::vector<Currency> encargos = dividir(d.juros, n);
        // Must come before the copy, which carries vrdesconto and encargos into caixa.
        for (int i = 0; i < n; ++i)
            c.exec(QStringLiteral("update caixas set vrdesconto = :desc, encargos = :enc where inc = :inc"),
                   {{QStringLiteral("desc"), QVariant::fromValue(descontos[size_t(i)])},
                    {QStringLiteral("enc"), QVariant::fromValue(encargos[size_t(i)])},
                    {QStringLiteral("inc"), linhas.field(i, QStringLiteral("inc")).asInteger()}});

        // The stored columns are copied by name, and inc is left out so that caixa numbers its own
        // rows.
        c.exec(QStringLiteral(
                   "insert into caixa (`horaabertura`,`EnderecoIP`,`documento`,`tipopagamento`,`valor`,`dataexe`,`data`,"
                   "`CodigoFilial`,`VrJuros`,`vrdesconto`,`vendedor`,`vencimento`,`nome`,`Nrparcela`,`encargos`,"
                   "`classe`,`codigocliente`,`operador`,`dpfinanceiro`,`cobrador`) "
                   "select `horaabertura`,`EnderecoIP`,`documento`,`tipopagamento`,`valor`,`dataexe`,`data`,"
                   "`CodigoFilial`,`VrJuros`,`vrdesconto`,`vendedor`,`vencimento`,`nome`,`Nrparcela`,`encargos`,"
                   "`classe`,`codigocliente`,`operador`,`dpfinanceiro`,`cobrador` from caixas where EnderecoIP = :ip "
                   "order by inc"),
               ip);

        // Only the instalments this workstation marked; their open value is kept for a reversal.
        const qint64 fechadas = c.exec(
            QStringLiteral("update crmovclientes set ultvaloratual = valoratual, valoratual = 0, tipopagamento = 'RN', "
                           "datapagamento = current_date, filialpagamento = :filial, "
                           "sequencia = concat('s', :doc, if(sequencia in ('', '0'), '', sequencia), 's') "
                           "where codigo = :cli and quitado = 'S' and valoratual > 0 and ip = :ip"),
            {{QStringLiteral("filial"), s.filial},
             {QStringLiteral("doc"), doc},
             {QStringLiteral("cli"), d.cliente},
             {QStringLiteral("ip"), s.estacao}});
        // The document, audit row and till lines are already written at this point; throwing
        // undoes them with the transaction. Otherwise the customer would get new instalments while
        // the old ones stayed open.
        if (fechadas == 0)
            throw DbError(0, textoRenegociacaoDesmarcada());

        // Each new instalment is built from its caixas row, so this has to run before the delete
        // below. Value, open value and corrected value all start equal, and interest is calculated
        // from the line's own due date. The interest share is the one written to the till line of
        // the same index.
        for (int i = 0; i < n; ++i)
            c.exec(QStringLiteral(
                       "insert into crmovclientes (codigofilial, documento, nome, codigo, datacompra, datarenegociacao, "
                       "vencimento, datacalcjuros, parcela, nrparcela, valor, valoratual, valorcorrigido, dependente, "
                       "vendedor, encargos, classe, observacao, tipopagamento, cobrador, dpfinanceiro, usuario, "
                       "filialpagamento) select :filial, documento, nome, codigocliente, :compra, current_date, "
                       "vencimento, vencimento, :n, Nrparcela, valor, valor, valor, '0', vendedor, :enc, classe, :obs, "
                       "'RN', :cob, 'Renegociacao', :usuario, :filial from caixas where inc = :inc"),
                   {{QStringLiteral("filial"), s.filial},
                    {QStringLiteral("compra"), d.datacompra},
                    {QStringLiteral("n"), n},
                    {QStringLiteral("enc"), QVariant::fromValue(encargos[size_t(i)])},
                    {QStringLiteral("obs"), d.observacao},
                    {QStringLiteral("cob"), d.cobrador.left(3)},
                    {QStringLiteral("usuario"), d.usuario.left(10)},
                    {QStringLiteral("inc"), linhas.field(i, QStringLiteral("inc")).asInteger()}});

        c.exec(QStringLiteral("delete from caixas where EnderecoIP = :ip"), ip);
        // The document was inserted with concluido 'N' and is marked complete only after its lines
        // and instalments exist.
        c.exec(QStringLiteral("update contdocs set concluido = 'S' where inc = :doc"), {{QStringLiteral("doc"), doc}});
        // Summed again from the open rows instead of adjusted by a difference. It must follow both
        // the closing, which set the old rows to 0, and the inserts, so that the new instalments
        // count; coalesce gives 0 when nothing is open.
        c.exec(QStringLiteral("update clientes set debito = (select coalesce(sum(m.valoratual - m.jurosacumulado), 0) "
                              "from crmovclientes m where m.codigo = :cli and m.valoratual > 0) where codigo = :cli"),
               {{QStringLiteral("cli"), d.cliente}});
    });
    return doc;
}

} // namespace credito
