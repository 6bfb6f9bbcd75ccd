/*
 * Builds a month's cash flow as rows of 31 day cells, stores it under the workstation's key and
 * reads it back. In montarFluxo the queries of the chosen mode first fill a TabelaFluxo in memory,
 * then totais appends the totals and the balance, gravarTabela replaces the stored rows and
 * lerFluxo returns them with their ids. That order is needed because totais sums only the rows
 * already in the table, and the stored order is the order of the vector. The period check, the
 * proposed opening balance and the detail of one account are separate calls outside this run.
 */
#include "analysis/FluxoCaixa.h"

#include "cash/TotaisPeriodo.h"
#include "core/access/Operadores.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"

#include <QVariant>
#include <map>
#include <tuple>

namespace gerencial {

namespace {

// These texts are stored in tipo and compared again by fonteFluxo, which spells out "RECEITAS" and
// "DESPESAS" itself, so a change here must be made there too.
const QString kReceitas = QStringLiteral("RECEITAS");
const QString kDespesas = QStringLiteral("DESPESAS");
const QString kTotais = QStringLiteral("TOTAIS");
// Every receipt row carries this same account, so receipts are told apart by their description
// alone.
const QString kContaReceita = QStringLiteral("00000");

// The rows of a run in the order of their first write; a row is found by type, account and
// description, and a write replaces the day's value.
class TabelaFluxo {
public:
    // dia must be 1 to 31, as it is not checked here. Writing 50 and then 20 to the same row and
    // day leaves 20, so callers must pass amounts already summed for the day.
    void gravar(const QString& conta, const QString& descricao, const QString& tipo, int dia, Currency valor)
    {
        const auto chave = std::make_tuple(tipo, conta, descricao);
        auto it = indice_.find(chave);
        if (it == indice_.end()) {
            LinhaFluxo l;
            l.conta = conta;
            l.descricao = descricao;
            l.tipo = tipo;
            linhas_.push_back(l);
            // The index keeps positions rather than pointers, because push_back may move the rows
            // in memory.
            it = indice_.emplace(chave, linhas_.size() - 1).first;
        }
        linhas_[it->second].dias[std::size_t(dia - 1)] = valor;
    }
    std::vector<LinhaFluxo>& linhas() { return linhas_; }

private:
    std::vector<LinhaFluxo> linhas_;
    std::map<std::tuple<QString, QString, QString>, std::size_t> indice_;
};

// :filial is bound only when a branch is chosen, by the same test condFilial uses to add its
// condition. The two must stay in step, or a statement would have a placeholder without a value or
// the reverse.
Params periodo(const PedidoFluxo& p)
{
    Params par{{QStringLiteral("di"), p.inicio()}, {QStringLiteral("df"), p.fim()}};
    if (!p.filial.isEmpty())
        par.push_back({QStringLiteral("filial"), p.filial});
    return par;
}

QString condFilial(const PedidoFluxo& p, const QString& coluna = QStringLiteral("codigofilial"))
{
    return p.filial.isEmpty() ? QString() : QStringLiteral(" and ") + coluna + QStringLiteral(" = :filial");
}

// One amount per date of a source query (columns `data` and `valor`), written into one receipt row.
void receita(Connection& c, TabelaFluxo& t, const PedidoFluxo& p, const QString& descricao, const QString& sql)
{
    const DataSet d = c.select(sql, periodo(p));
    for (int i = 0; i < d.recordCount(); ++i) {
        const QDate dia = d.field(i, QStringLiteral("data")).asDate();
        // The cell is picked by day of the month alone, so a date from another month would land in
        // this month's column. An invalid date has day 0 and would index outside the array.
        if (dia.isValid() && dia >= p.inicio() && dia <= p.fim())
            t.gravar(kContaReceita, descricao, kReceitas, dia.day(), d.field(i, QStringLiteral("valor")).asCurrency());
    }
}

// Expense rows from a query with `conta`, `descricao`, `valor` and `data`.
void despesas(Connection& c, TabelaFluxo& t, const PedidoFluxo& p, const QString& sql)
{
    const DataSet d = c.select(sql, periodo(p));
    for (int i = 0; i < d.recordCount(); ++i) {
        const QDate dia = d.field(i, QStringLiteral("data")).asDate();
        // The same guard as for the receipts. Amounts are kept positive here; totais turns the
        // sign when it adds them up.
        if (dia.isValid() && dia >= p.inicio() && dia <= p.fim())
            t.gravar(d.field(i, QStringLiteral("conta")).asString(),
                     d.field(i, QStringLiteral("descricao")).asString().trimmed(), kDespesas, dia.day(),
                     d.field(i, QStringLiteral("valor")).asCurrency());
    }
}

// An empty branch means all of them, so the permission asked for is then the one for "Todas".
bool podeVerFilial(Connection& c, const PedidoFluxo& p)
{
    return acesso::SemRestricaoFilial(c, p.filial.isEmpty() ? QStringLiteral("Todas") : p.filial, p.operador);
}

// The first and last dates are equal, which makes somarPeriodo return the figures of a single day.
cash::FiltroPeriodo filtroDia(const QDate& dia, const QString& filial)
{
    cash::FiltroPeriodo f;
    f.dataInicial = dia;
    f.dataFinal = dia;
    f.filial = filial.isEmpty() ? QStringLiteral("Todas") : filial;
    f.operador = QStringLiteral("Todos");
    f.somarVendas = false; // the flow reads the closings' cash and receipts only
    return f;
}

// Returns true when the operator was refused the branch. Only the register figures depend on that
// permission; cards, other revenues, cheques and expenses are read either way.
bool realizado(Connection& c, TabelaFluxo& t, const PedidoFluxo& p)
{
    const bool permitido = podeVerFilial(c, p);
    // One call per day is needed because somarPeriodo returns a single set of totals for its whole
    // range, while the table needs a value for each day.
    if (permitido)
        for (QDate dia = p.inicio(); dia <= p.fim(); dia = dia.addDays(1)) {
            const cash::TotaisPeriodo v = cash::somarPeriodo(c, filtroDia(dia, p.filial));
            // A zero day leaves its cell empty, and a month with nothing but zero days gets no row
            // at all.
            if (v.Dinheiro != Currency())
                t.gravar(kContaReceita, QStringLiteral("DINHEIRO"), kReceitas, dia.day(), v.Dinheiro);
            if (v.recebimento != Currency())
                t.gravar(kContaReceita, QStringLiteral("RECEBIMENTOS"), kReceitas, dia.day(), v.recebimento);
        }
    // Cards are placed on the day of their deposit, not on the day of the sale.
    receita(c, t, p, QStringLiteral("CARTÕES"),
            QStringLiteral("select datadeposito data, sum(valor) valor from dbcartoes"
                           " where datadeposito between :di and :df") +
                condFilial(p) + QStringLiteral(" group by datadeposito"));
    receita(c, t, p, QStringLiteral("OUTRAS RECEITAS"),
            QStringLiteral("select data, sum(valor) valor from movreceitas where data between :di and :df") +
                condFilial(p) + QStringLiteral(" group by data order by data"));
    receita(c, t, p, QStringLiteral("CHEQUES"),
            QStringLiteral("select data, sum(valor) valor from dbcheques where data between :di and :df") +
                condFilial(p) + QStringLiteral(" group by data"));
    despesas(
        c, t, p,
        QStringLiteral("select conta, trim(descricaoconta) descricao, sum(valor) valor, data from movdespesas"
                       " where despesa = 'S' and data between :di and :df") +
            condFilial(p) +
            QStringLiteral(" group by conta, trim(descricaoconta), data order by trim(descricaoconta), conta, data"));
    return !permitido;
}

// Every amount is placed on its due date. Cheques count only while neither deposited nor passed
// on, and cards only while not deposited.
void previsto(Connection& c, TabelaFluxo& t, const PedidoFluxo& p)
{
    receita(c, t, p, QStringLiteral("PREVISÃO RECEBIMENTOS"),
            QStringLiteral("select vencimento data, sum(valoratual) valor from crmovclientes"
                           " where vencimento between :di and :df") +
                condFilial(p) + QStringLiteral(" group by vencimento"));
    receita(c, t, p, QStringLiteral("PREVISÃO CHEQUES"),
            QStringLiteral("select vencimento data, sum(valor) valor from cheques where depositado = 'N'"
                           " and repassado = 'N' and vencimento between :di and :df") +
                condFilial(p) + QStringLiteral(" group by vencimento order by vencimento"));
    receita(c, t, p, QStringLiteral("PREVISÃO CARTÕES"),
            QStringLiteral("select vencimento data, sum(valor) valor from movcartoes where depositado = 'N'"
                           " and vencimento between :di and :df") +
                condFilial(p) + QStringLiteral(" group by vencimento"));
    // The expense chart is kept per branch: each payable takes its own branch's account. A cancelled
    // payable will never be paid, so it is no forecast; a paid one still counts.
    despesas(c, t, p,
             QStringLiteral("select des.conta conta, des.descricao descricao, sum(cp.valor) valor, cp.vencimento data"
                            " from contaspagar cp join despesas des on des.conta = cp.conta"
                            " and des.codigofilial = cp.CodigoFilial"
                            " where cp.cancelado <> 'S' and cp.vencimento between :di and :df") +
                 condFilial(p, QStringLiteral("cp.CodigoFilial")) +
                 QStringLiteral(" group by des.conta, des.descricao, cp.vencimento"
                                " order by des.descricao, des.conta, cp.vencimento"));
}

// The receipts and expenses totals (each only when it has rows) and the running balance.
void totais(TabelaFluxo& t, Currency saldoAnterior)
{
    // Expenses are added with their sign turned, so the balance below is a plain sum. With a
    // previous balance of 100, receipts of 50 on day 1 and expenses of 30 on day 2, the expenses
    // total shows -30 on day 2 and the balance reads 150, then 120 from day 2 on.
    LinhaFluxo receitas, despesasTot;
    bool temReceitas = false, temDespesas = false;
    for (const LinhaFluxo& l : t.linhas()) {
        const bool r = l.tipo == kReceitas;
        if (!r && l.tipo != kDespesas)
            continue;
        (r ? temReceitas : temDespesas) = true;
        LinhaFluxo& tot = r ? receitas : despesasTot;
        // A total's cell stays empty on days when none of its rows has a value, instead of showing
        // zero.
        for (std::size_t d = 0; d < 31; ++d)
            if (l.dias[d])
                tot.dias[d] = tot.dias[d].value_or(Currency()) + (r ? *l.dias[d] : -*l.dias[d]);
    }
    // Without any receipt or expense row nothing is appended, not even the balance, so the stored
    // table ends up empty.
    if (!temReceitas && !temDespesas)
        return;
    // The rows are appended only after the loop above has finished, since growing the vector while
    // walking it would invalidate the iteration.
    for (auto& [tem, linha, descricao] : {std::tuple{temReceitas, &receitas, QStringLiteral("TOTAL RECEITAS")},
                                          std::tuple{temDespesas, &despesasTot, QStringLiteral("TOTAL DESPESAS")}}) {
        if (!tem)
            continue;
        linha->descricao = descricao;
        linha->tipo = kTotais;
        t.linhas().push_back(*linha);
    }
    LinhaFluxo saldo;
    saldo.descricao = QStringLiteral("SALDO");
    saldo.tipo = kTotais;
    Currency s = saldoAnterior;
    // The balance fills all 31 cells, also in shorter months: in a month of 30 days, day 31
    // repeats day 30. The final balance can therefore always be read from day 31.
    for (std::size_t d = 0; d < 31; ++d) {
        s += receitas.dias[d].value_or(Currency()) + despesasTot.dias[d].value_or(Currency());
        saldo.dias[d] = s;
    }
    t.linhas().push_back(saldo);
}

// Gives ", dia1, dia2" up to dia31, starting with a comma so that it can follow other columns. The
// insert and the select share it, and the insert's values must keep the same order.
QString listaDias()
{
    QString s;
    for (int d = 1; d <= 31; ++d)
        s += QStringLiteral(", dia") + QString::number(d);
    return s;
}

// Deletes before it inserts, so it must run inside a transaction, which montarFluxo opens;
// otherwise a failed insert would leave the workstation without its table.
void gravarTabela(Connection& c, const QString& ip, const std::vector<LinhaFluxo>& linhas)
{
    c.exec(QStringLiteral("delete from fluxocaixa where ip = :ip"), {{QStringLiteral("ip"), ip}});
    // In batches, one statement each, in the rows' order (the key keeps it).
    constexpr std::size_t lote = 100;
    // 250 rows make three statements, of 100, 100 and 50 rows. With no rows the loop does not run
    // and only the delete takes effect.
    for (std::size_t i = 0; i < linhas.size(); i += lote) {
        QString sql = QStringLiteral("insert into fluxocaixa (conta, descricao, tipo, ip") + listaDias() +
                      QStringLiteral(") values ");
        // The key is bound once per statement and shared by all its rows.
        Params par{{QStringLiteral("ip"), ip}};
        for (std::size_t k = i; k < std::min(linhas.size(), i + lote); ++k) {
            const LinhaFluxo& l = linhas[k];
            // k counts over the whole table, so parameter names never repeat within a statement;
            // the second batch starts with :c100 and :v100_0.
            const QString n = QString::number(k);
            if (k > i)
                sql += u',';
            sql += QStringLiteral("(:c") + n + QStringLiteral(", :d") + n + QStringLiteral(", :t") + n +
                   QStringLiteral(", :ip");
            // Total rows have no account and store null in its place.
            par.push_back({QStringLiteral("c") + n, l.tipo == kTotais ? QVariant() : QVariant(l.conta)});
            par.push_back({QStringLiteral("d") + n, l.descricao});
            par.push_back({QStringLiteral("t") + n, l.tipo});
            for (std::size_t d = 0; d < 31; ++d) {
                const QString nome = QStringLiteral("v") + n + u'_' + QString::number(d);
                sql += QStringLiteral(", :") + nome;
                // An empty cell is stored as null, which lerFluxo turns back into an empty cell,
                // so "no movement" stays distinct from zero.
                par.push_back({nome, l.dias[d] ? QVariant::fromValue(*l.dias[d]) : QVariant()});
            }
            sql += u')';
        }
        c.exec(sql, par);
    }
}

} // namespace

// On the "SALDO" row this adds up 31 running balances, so the result there is not a balance.
Currency LinhaFluxo::soma() const
{
    Currency s;
    for (const auto& d : dias)
        s += d.value_or(Currency());
    return s;
}

// Only the realised mode is limited, and the current month is still allowed. If today is in March
// 2024, April 2024 and any month of 2025 are refused, while March 2024 passes.
QString recusaPeriodo(ModoFluxo modo, int ano, int mes, const QDate& hoje)
{
    if (modo != ModoFluxo::Realizado)
        return {};
    if (hoje.year() < ano)
        return QStringLiteral("Fluxo de caixa realizado não pode ter um ano com data futura !");
    if (hoje.year() == ano && hoje.month() < mes)
        return QStringLiteral("Fluxo de caixa realizado não pode ter mês com data futura !");
    return {};
}

Currency propostaSaldoAnterior(Connection& c, int ano, int mes, const QString& filial, const QString& operador)
{
    PedidoFluxo p;
    p.ano = ano;
    p.mes = mes;
    p.filial = filial;
    p.operador = operador;
    // The earliest closing is searched without a branch condition, so the chosen branch may have
    // no closing of its own on that day.
    const QVariant primeiro =
        c.scalar(QStringLiteral("select min(data) from caixassoma where data between :di and :df"),
                 {{QStringLiteral("di"), p.inicio()}, {QStringLiteral("df"), p.fim()}});
    // min() over no rows gives null, which means there was no closing in the month.
    if (primeiro.isNull() || !podeVerFilial(c, p))
        return {};
    return cash::somarPeriodo(c, filtroDia(primeiro.toDate(), filial)).saldoInicial;
}

// The rows returned are read back from the database rather than taken from memory, so they carry
// the ids given on insert.
ResultadoFluxo montarFluxo(Connection& c, const PedidoFluxo& p)
{
    ResultadoFluxo r;
    TabelaFluxo t;
    if (p.modo == ModoFluxo::Realizado)
        r.filialRecusada = realizado(c, t, p);
    else
        previsto(c, t, p);
    totais(t, p.saldoAnterior);
    // Only the rewrite is inside the transaction; the source queries have finished before it
    // starts.
    db::emTransacao(c, [&] { gravarTabela(c, p.ip, t.linhas()); });
    r.linhas = lerFluxo(c, p.ip);
    return r;
}

std::vector<LinhaFluxo> lerFluxo(Connection& c, const QString& ip)
{
    // Sorting by id gives back the order of insertion; the other sort columns matter only if ids
    // were equal.
    const DataSet d = c.select(QStringLiteral("select id, conta, descricao, tipo") + listaDias() +
                                   QStringLiteral(" from fluxocaixa where ip = :ip"
                                                  " order by id, tipo desc, descricao desc"),
                               {{QStringLiteral("ip"), ip}});
    std::vector<LinhaFluxo> v;
    v.reserve(std::size_t(d.recordCount()));
    for (int i = 0; i < d.recordCount(); ++i) {
        LinhaFluxo l;
        l.id = d.field(i, QStringLiteral("id")).asInteger();
        l.conta = d.field(i, QStringLiteral("conta")).asString();
        l.descricao = d.field(i, QStringLiteral("descricao")).asString();
        l.tipo = d.field(i, QStringLiteral("tipo")).asString();
        for (int k = 0; k < 31; ++k) {
            const auto f = d.field(i, QStringLiteral("dia") + QString::number(k + 1));
            if (!f.isNull())
                l.dias[std::size_t(k)] = f.asCurrency();
        }
        v.push_back(l);
    }
    return v;
}

// The forecast branch uses the same join and the same exclusion of cancelled payables as the
// expense rows of previsto. No branch is taken as a filter, so the account's entries from all
// branches are listed.
std::vector<Subconta> subcontas(Connection& c, ModoFluxo modo, const QString& conta, const QDate& inicio,
                                const QDate& fim)
{
    const Params par{{QStringLiteral("conta"), conta}, {QStringLiteral("di"), inicio}, {QStringLiteral("df"), fim}};
    const DataSet d =
        modo == ModoFluxo::Previsto
            ? c.select(QStringLiteral("select trim(cp.descricaosubconta) descricao, cp.valor, cp.vencimento data"
                                      " from contaspagar cp join despesas des on des.conta = cp.conta"
                                      " and des.codigofilial = cp.CodigoFilial"
                                      " where cp.conta = :conta and cp.cancelado <> 'S'"
                                      " and cp.vencimento between :di and :df order by cp.vencimento, cp.Codigo"),
                       par)
            : c.select(QStringLiteral("select trim(descricaosubconta) descricao, valor, data from movdespesas"
                                      " where conta = :conta and data between :di and :df order by data, id_inc"),
                       par);
    std::vector<Subconta> v;
    for (int i = 0; i < d.recordCount(); ++i)
        v.push_back({d.field(i, QStringLiteral("descricao")).asString(),
                     d.field(i, QStringLiteral("valor")).asCurrency(), d.field(i, QStringLiteral("data")).asDate()});
    return v;
}

} // namespace gerencial
