/*
 * Splits a bill into instalments, checks what the operator typed, writes the instalments to
 * contaspagar and corrects single rows afterwards. A caller runs validarInclusao and then
 * incluirContas, which parses the typed count and interval again and takes values and due dates
 * from dividirParcelas before opening its transaction. The keys it returns feed parcelasIncluidas,
 * and alterarParcela works on one such key. PrimeiroVencimento alone remembers something between
 * calls; the database functions work on the caller's Connection. The remaining functions supply
 * the lists of the entry's boxes and take "code - description" items apart.
 */
#include "payables/Inclusao.h"

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace payables {

namespace inclusao {

// A value in cents divided by a count, rounded half away from zero.
qint64 centavosPorParcela(qint64 centavos, int n)
{
    // Integer division truncates toward zero, so r has the sign of centavos and its absolute value
    // is compared. n must be above zero, which partes and valorDaParcela test first. 200 cents
    // over 3 give q = 66 and r = 2, and 2 * 2 >= 3 raises the result to 67; 10000 over 3 give 3333
    // and r = 1, which stays.
    const qint64 q = centavos / n, r = centavos % n;
    return 2 * std::llabs(r) >= n ? q + (centavos < 0 ? -1 : 1) : q;
}

// raw() counts ten-thousandths, so 12.34 is 123400 and becomes 1234 cents. Rounding to two places
// first makes the division exact; without it, the extra decimals would simply be cut off.
qint64 centavos(Currency v)
{
    return v.rounded(2).raw() / 100;
}

Currency deCentavos(qint64 c)
{
    return Currency::fromRaw(c * 100);
}

// The parts of a value over a count, the last taking the remainder.
std::vector<Currency> partes(Currency total, int n)
{
    std::vector<Currency> r;
    if (n <= 0)
        return r;
    const qint64 t = centavos(total), cada = centavosPorParcela(t, n);
    for (int i = 0; i < n - 1; ++i)
        r.push_back(deCentavos(cada));
    // Subtracting the n - 1 equal parts keeps the sum exact whichever way they were rounded:
    // 100.00 over 3 gives 33.33, 33.33 and 33.34, while 2.00 over 3 gives 0.67, 0.67 and 0.66.
    // With n = 1 the loop adds nothing and this is the whole total.
    r.push_back(deCentavos(t - cada * (n - 1)));
    return r;
}

} // namespace inclusao

using namespace inclusao;

QDate vencimentoDaParcela(const QDate& primeiro, int n, int intervalo, bool diasCorridos)
{
    if (n == 0)
        return primeiro;
    // An interval of 30 means "monthly" unless diasCorridos asks for real days. From 10 January,
    // instalment n = 2 falls on 10 March by months, but with an interval of 15 it falls 30 days
    // later, on 9 February.
    if (diasCorridos || intervalo != 30)
        return primeiro.addDays(qint64(intervalo) * n);
    // Months are counted from the first date, not from the previous instalment, so a short month
    // does not shift the later ones: 31 January is followed by the last day of February and then
    // by 31 March.
    return primeiro.addMonths(n);
}

// Ignores any separate first-instalment value and the remainder on the last one, so it can differ
// from the amounts dividirParcelas produces. A count of zero or less gives zero instead of a
// division by zero.
Currency valorDaParcela(Currency total, int quantidade)
{
    return quantidade <= 0 ? Currency() : deCentavos(centavosPorParcela(centavos(total), quantidade));
}

std::vector<Parcela> dividirParcelas(Currency total, int quantidade, Currency primeiraParcela,
                                     const QDate& primeiroVencimento, int intervalo, bool diasCorridos)
{
    std::vector<Parcela> r;
    if (quantidade <= 0)
        return r;
    std::vector<Currency> valores;
    // A first value counts only when other instalments can take the rest; with a single instalment
    // it is ignored. The same rounded amount is stored and subtracted, so the sum still matches
    // the total: 100.00 in 4 with a first value of 50.00 gives 50.00, 16.67, 16.67 and 16.66.
    if (primeiraParcela > Currency() && quantidade > 1) {
        valores.push_back(primeiraParcela.rounded(2));
        for (Currency v : partes(total - primeiraParcela.rounded(2), quantidade - 1))
            valores.push_back(v);
    } else {
        valores = partes(total, quantidade);
    }
    // Both branches above leave exactly quantidade values, which the index relies on. The date is
    // computed from n starting at 0, while the stored number starts at 1.
    for (int n = 0; n < quantidade; ++n)
        r.push_back({n + 1, vencimentoDaParcela(primeiroVencimento, n, intervalo, diasCorridos), valores[n]});
    return r;
}

std::optional<int> numeroInteiro(const QString& texto)
{
    // Nine digits at most always fit an int, so toInt cannot overflow. Signs, decimals and empty
    // text are rejected; zero is accepted, so callers that need at least 1 must test it
    // themselves.
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,9}$"));
    const QString t = texto.trimmed();
    if (!inteiro.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

// Clearing both dates makes the next change of interval start from the date then on screen, not
// from one left over from the previous bill.
void PrimeiroVencimento::reiniciar(int intervalo)
{
    aplicado_ = intervalo;
    base_ = calculado_ = QDate();
}

// With 30 applied and 10 January shown, leaving the box with 45 gives 24 February. Changing to 15
// while 24 February is still shown counts from 10 January again and gives 25 January. Had the
// operator typed 1 March in between, that date would become the base and the result would be 16
// March.
std::optional<QDate> PrimeiroVencimento::aoSairDoIntervalo(const QDate& atual, int intervalo)
{
    if (intervalo == aplicado_)
        return std::nullopt;
    // A date changed by the operator since the last move is the new starting point.
    if (!calculado_.isValid() || atual != calculado_)
        base_ = atual;
    // Remembering the interval makes a second pass through the box with the same number return
    // nothing, even if the date was edited meanwhile.
    aplicado_ = intervalo;
    calculado_ = base_.addDays(intervalo);
    return calculado_;
}

// Stops at the first failed check, so the order decides which message appears and which box gets
// the focus. It works on the given data alone and does not look for duplicates; documentoExiste is
// a separate call.
std::optional<Recusa> validarInclusao(const DadosInclusao& d, bool exigeDespesa, const QString& contaDebito)
{
    const QChar I = QLatin1Char('I'), E = QLatin1Char('E');
    if (d.grupo.trimmed().isEmpty())
        return Recusa{QStringLiteral("Escolha o grupo!!"), I, CampoInclusao::Grupo};
    if (d.filial.trimmed().isEmpty())
        return Recusa{QStringLiteral("Escolha uma filial!!"), I, CampoInclusao::Filial};
    if (exigeDespesa && (d.conta.trimmed().isEmpty() || d.subconta.trimmed().isEmpty()))
        return Recusa{QStringLiteral("Configuração só permite lançamento com conta e sub-conta !"), E,
                      CampoInclusao::Conta};
    if (d.empresa.trimmed().isEmpty())
        return Recusa{QStringLiteral("Nome da empresa não pode ser vazio. Verifique!!"), E, CampoInclusao::Cnpj};
    if (d.documento.trimmed().isEmpty())
        return Recusa{QStringLiteral("Informe o número do documento!"), E, CampoInclusao::Documento};
    if (d.total <= Currency())
        return Recusa{QStringLiteral("Valor do documento não pode ser R$0,00. Verifique !"), E, CampoInclusao::Total};
    // Only an earlier date is refused; a first due date equal to the document date passes.
    if (d.primeiroVencimento < d.dataDocumento)
        return Recusa{QStringLiteral("Data do vencimento precisa ser maior que data do documento. Verifique !"), E,
                      CampoInclusao::Vencimento};
    if (contaDebito == QLatin1String("S") && d.contaBancaria.trimmed().isEmpty())
        return Recusa{QStringLiteral("Sub-setor necessita de uma conta para débito na quitação"), I,
                      CampoInclusao::ContaBancaria};
    if (d.setor.trimmed().isEmpty() || d.subsetor.trimmed().isEmpty())
        return Recusa{QStringLiteral("Selecione setor e sub-setor para classificar a conta!"), I, CampoInclusao::Setor};
    // Count and interval must be whole numbers before anything is written.
    const auto n = numeroInteiro(d.quantidade);
    if (!n)
        return Recusa{QStringLiteral("Número de parcelas inválido. Informe um número inteiro!"), E,
                      CampoInclusao::Parcelas};
    if (*n < 1)
        return Recusa{QStringLiteral("Valor mínimo de 1 parcela exigido! "), E, CampoInclusao::Parcelas};
    if (*n > maximoParcelas)
        return Recusa{QStringLiteral("Valor máximo de 72 parcelas excedido! "), E, CampoInclusao::Parcelas};
    // Zero is a valid interval here: vencimentoDaParcela then adds no days and every instalment
    // falls on the first due date.
    if (!numeroInteiro(d.intervalo))
        return Recusa{QStringLiteral("Intervalo de dias inválido. Informe um número inteiro!"), E,
                      CampoInclusao::Intervalo};
    if (d.primeiraParcela > d.total)
        return Recusa{QStringLiteral("Valor inválido para a primeira parcela"), E, CampoInclusao::Total};
    return std::nullopt;
}

std::vector<qint64> incluirContas(Connection& c, const Sessao& s, const DadosInclusao& d)
{
    // The fallbacks do not report an error: an unreadable count becomes 0, which yields no
    // instalments, no rows and an empty key list. This is why validarInclusao must have passed
    // before.
    const int n = numeroInteiro(d.quantidade).value_or(0);
    const int intervalo = numeroInteiro(d.intervalo).value_or(0);
    const auto parcelas =
        dividirParcelas(d.total, n, d.primeiraParcela, d.primeiroVencimento, intervalo, d.diasCorridos);
    // The cheque box holds digits or nothing; the column keeps a number.
    QString cheque = d.cheque.trimmed();
    cheque.remove(QRegularExpression(QStringLiteral("\\D")));
    std::vector<qint64> codigos;
    db::emTransacao(c, [&] {
        // The list lives outside the block, so it is emptied here; should the block run more than
        // once, keys of an earlier run would not remain.
        codigos.clear();
        for (const Parcela& p : parcelas) {
            // The registration date and operator come from the session, not from the bill. Texts
            // are cut to fixed lengths before binding. nrparcela reads like "3/12"; its five
            // characters hold counts up to 99, so raising maximoParcelas beyond that would cut the
            // text. The customer's name is passed only with a customer code above zero.
            c.exec(QStringLiteral(
                       "insert into contaspagar (CodigoFilial, documento, empresa, valor, data, datadocumento,"
                       " vencimento, historico, setor, codigoset, grupo, recebida, subsetor, codigosubset, conta,"
                       " subconta, descricao, descricaosubconta, despesa, contabancaria, cheque,"
                       " operadorlancamento, nrparcela, codigocliente, nomeCliente) values (:filial, :documento,"
                       " :empresa, :valor, :data, :datadoc, :venc, :historico, :setor, :codset, :grupo, :recebida,"
                       " :subsetor, :codsub, :conta, :subconta, :descricao, :descsub, :despesa, :banco, :cheque,"
                       " :operador, :nrparcela, :cliente, :nomecliente)"),
                   {{QStringLiteral("filial"), d.filial.left(5)},
                    {QStringLiteral("documento"), d.documento.left(20)},
                    {QStringLiteral("empresa"), d.empresa.left(50)},
                    {QStringLiteral("valor"), p.valor.toSql()},
                    {QStringLiteral("data"), s.data},
                    {QStringLiteral("datadoc"), d.dataDocumento},
                    {QStringLiteral("venc"), p.vencimento},
                    {QStringLiteral("historico"), d.historico},
                    {QStringLiteral("setor"), d.setor.left(40)},
                    {QStringLiteral("codset"), d.codigoSetor},
                    {QStringLiteral("grupo"), d.grupo.left(15)},
                    {QStringLiteral("recebida"), d.recebida.left(1)},
                    {QStringLiteral("subsetor"), d.subsetor.left(40)},
                    {QStringLiteral("codsub"), d.codigoSubsetor},
                    {QStringLiteral("conta"), d.conta.left(5)},
                    {QStringLiteral("subconta"), d.subconta.left(5)},
                    {QStringLiteral("descricao"), d.descricaoConta.left(40)},
                    {QStringLiteral("descsub"), d.descricaoSubconta.left(40)},
                    {QStringLiteral("despesa"), d.despesa.left(1)},
                    {QStringLiteral("banco"), d.contaBancaria.left(20)},
                    {QStringLiteral("cheque"), cheque.isEmpty() ? QStringLiteral("0") : cheque},
                    {QStringLiteral("operador"), s.operador.left(10)},
                    {QStringLiteral("nrparcela"), QStringLiteral("%1/%2").arg(p.numero).arg(n).left(5)},
                    {QStringLiteral("cliente"), d.codigoCliente},
                    {QStringLiteral("nomecliente"), d.codigoCliente > 0 ? d.nomeCliente.left(50) : QString()}});
            // The key must be read before the next insert replaces it. The returned keys therefore
            // follow the instalment order.
            codigos.push_back(qint64(c.lastInsertId()));
        }
    });
    return codigos;
}

// Only reads the highest key and reserves nothing, so two workstations can be offered the same
// number.
QString ultimoCodigo(Connection& c)
{
    const QVariant v = c.scalar(QStringLiteral("select Codigo from contaspagar order by Codigo desc limit 1"));
    return v.isValid() ? v.toString() : QStringLiteral("0");
}

bool documentoExiste(Connection& c, const QString& empresa, const QString& documento)
{
    return c.scalar(QStringLiteral("select count(*) from contaspagar where empresa = :empresa and documento = :doc"),
                    {{QStringLiteral("empresa"), empresa}, {QStringLiteral("doc"), documento}})
               .toLongLong() > 0;
}

DataSet parcelasIncluidas(Connection& c, const std::vector<qint64>& codigos)
{
    QStringList l;
    for (qint64 k : codigos)
        l << QString::number(k);
    // SQL does not accept an empty "in ()", so an empty list is replaced by the single key 0.
    if (l.isEmpty())
        l << QStringLiteral("0");
    // Sorting by value first means the rows need not follow the instalment numbers: with 0.67,
    // 0.67 and 0.66 the last instalment comes first.
    return c.select(QStringLiteral("select * from contaspagar where Codigo in (") + l.join(QLatin1Char(',')) +
                    QStringLiteral(") order by valor, vencimento, Codigo"));
}

// Changes this row only; the other instalments keep their values, so the bill's sum may move away
// from its original total.
std::optional<QString> alterarParcela(Connection& c, qint64 codigo, Currency valor, const QDate& vencimento,
                                      const QString& documento, const QString& cheque)
{
    if (valor <= Currency())
        return QStringLiteral("O valor da parcela deve ser maior que zero!");
    if (!vencimento.isValid())
        return QStringLiteral("Informe uma data de vencimento válida!");
    if (documento.trimmed().isEmpty())
        return QStringLiteral("Informe o número do documento!");
    // Same rule as in incluirContas: "12-34" becomes 1234, and a text without digits is stored as
    // 0.
    QString ch = cheque.trimmed();
    ch.remove(QRegularExpression(QStringLiteral("\\D")));
    // The conditions on quitado and cancelado sit in the update itself, so a row settled or
    // cancelled by another workstation since it was listed is left untouched. A null in either
    // column also keeps the row out, as SQL comparisons with null are not true.
    const qint64 n =
        c.exec(QStringLiteral("update contaspagar set valor = :valor, vencimento = :venc, documento = :doc,"
                              " cheque = :cheque where Codigo = :codigo and quitado <> 'S'"
                              " and cancelado = 'N'"),
               {{QStringLiteral("valor"), valor.toSql()},
                {QStringLiteral("venc"), vencimento},
                {QStringLiteral("doc"), documento.left(20)},
                {QStringLiteral("cheque"), ch.isEmpty() ? QStringLiteral("0") : ch},
                {QStringLiteral("codigo"), codigo}});
    if (n != 1)
        return QStringLiteral("A parcela não foi alterada: ela já foi quitada, cancelada ou excluída.");
    return std::nullopt;
}

// The number is compared exactly as passed, so the caller must supply it in the form stored in
// cgc.
std::optional<QString> fornecedorPorCnpj(Connection& c, const QString& cnpj)
{
    const QVariant v = c.scalar(QStringLiteral("select empresa from fornecedores where cgc = :cgc limit 1"),
                                {{QStringLiteral("cgc"), cnpj}});
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

QStringList itensGrupos(Connection& c)
{
    QStringList r;
    const DataSet ds = c.select(QStringLiteral("select id, empresa from empresas order by id"));
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.field(i, QStringLiteral("id")).asString() + QStringLiteral(" - ") +
                 ds.field(i, QStringLiteral("empresa")).asString();
    return r;
}

QStringList itensFiliais(Connection& c, const QString& grupo, const QString& so)
{
    // The always-true condition lets each filter be appended with "and", in whatever combination.
    // When both are given they apply together, so a branch outside the group yields an empty list.
    QString sql = QStringLiteral("select codigofilial, descricao from filiais where 1 = 1");
    Params p;
    if (!grupo.isEmpty()) {
        sql += QStringLiteral(" and grupo = :grupo");
        p.push_back({QStringLiteral("grupo"), grupo});
    }
    if (!so.isEmpty()) {
        sql += QStringLiteral(" and codigofilial = :so");
        p.push_back({QStringLiteral("so"), so});
    }
    QStringList r;
    const DataSet ds = c.select(sql + QStringLiteral(" order by codigofilial"), p);
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.field(i, QStringLiteral("codigofilial")).asString() + QStringLiteral(" - ") +
                 ds.field(i, QStringLiteral("descricao")).asString();
    return r;
}

QStringList empresasFornecedores(Connection& c)
{
    QStringList r;
    // A name registered for several suppliers is listed once.
    const DataSet ds = c.select(QStringLiteral("select distinct empresa from fornecedores order by empresa"));
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.field(i, QStringLiteral("empresa")).asString();
    return r;
}

QStringList contasBancarias(Connection& c)
{
    QStringList r;
    const DataSet ds = c.select(QStringLiteral("select conta from contasbanco order by conta"));
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.field(i, QStringLiteral("conta")).asString();
    return r;
}

// Cuts at the first hyphen: "12 - Pós-venda" gives 12. Without a hyphen the whole text is read as
// the code, and text that is not a number gives 0.
int codigoDoItem(const QString& item)
{
    const int i = item.indexOf(QLatin1Char('-'));
    return (i < 0 ? item : item.left(i)).trimmed().toInt();
}

// Hyphens after the first stay in the description, so "12 - Pós-venda" gives "Pós-venda". Without
// a hyphen the description is empty, as codigoDoItem takes the whole text as the code.
QString descricaoDoItem(const QString& item)
{
    const int i = item.indexOf(QLatin1Char('-'));
    return i < 0 ? QString() : item.mid(i + 1).trimmed();
}

} // namespace payables
