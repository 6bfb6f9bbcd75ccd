/*
 * Reads the figures of one branch for a management screen and turns them into samples, chart bars
 * and ready-made text lines. The functions keep no state between calls and can run in any order,
 * except that linhaAtualizacao and barrasAuditoria take the result of ultimaAmostra, which may be
 * empty. Both sample readers share one select and one row mapper. "Today" in the queries is the
 * database server's date, not the workstation's.
 */
#include "analysis/AssistenteGerencial.h"

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QVariant>

namespace gerencial {

namespace {

// Ends inside the where clause, so a caller can append further conditions, an order or a limit,
// and must bind :f. The columns listed are those amostra reads by name; a field added there has to
// be added here too.
const QString kColunasAmostra =
    QStringLiteral("select data, hora, totalreceber, totalrecebido, ticketmedio, vendadiaria, auditoriacliente,"
                   " auditoriaprodutos, auditoriavendas, auditoriacontaspagar, auditoriaestorno"
                   " from v_assistentegerencial where codigofilial = :f");

// i must be an existing row of d, which the callers check through recordCount or isEmpty.
AmostraGerencial amostra(const DataSet& d, int i)
{
    AmostraGerencial a;
    a.data = d.field(i, QStringLiteral("data")).asDate();
    // Converted through QVariant: a value that cannot become a time gives an invalid QTime, and
    // rotulo then returns an empty string.
    a.hora = d.field(i, QStringLiteral("hora")).value().toTime();
    a.totalreceber = d.field(i, QStringLiteral("totalreceber")).asCurrency();
    a.totalrecebido = d.field(i, QStringLiteral("totalrecebido")).asCurrency();
    a.ticketmedio = d.field(i, QStringLiteral("ticketmedio")).asCurrency();
    a.vendadiaria = d.field(i, QStringLiteral("vendadiaria")).asCurrency();
    a.auditoriacliente = int(d.field(i, QStringLiteral("auditoriacliente")).asInteger());
    a.auditoriaprodutos = int(d.field(i, QStringLiteral("auditoriaprodutos")).asInteger());
    a.auditoriavendas = int(d.field(i, QStringLiteral("auditoriavendas")).asInteger());
    a.auditoriacontaspagar = int(d.field(i, QStringLiteral("auditoriacontaspagar")).asInteger());
    a.auditoriaestorno = int(d.field(i, QStringLiteral("auditoriaestorno")).asInteger());
    return a;
}

// Names for display, January at index 0. "Março" is not ASCII, so the reader has to decode them
// with fromUtf8.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

} // namespace

QString AmostraGerencial::rotulo() const
{
    return hora.toString(QStringLiteral("HH:mm:ss"));
}

std::vector<AmostraGerencial> amostrasDoDia(Connection& c, const QString& filial)
{
    // No date condition and no order are added: which samples come, and in what sequence, is
    // decided by the view.
    const DataSet d = c.select(kColunasAmostra, {{QStringLiteral("f"), filial}});
    std::vector<AmostraGerencial> v;
    for (int i = 0; i < d.recordCount(); ++i)
        v.push_back(amostra(d, i));
    return v;
}

std::optional<AmostraGerencial> ultimaAmostra(Connection& c, const QString& filial)
{
    const DataSet d = c.select(kColunasAmostra + QStringLiteral(" order by data desc, hora desc limit 1"),
                               {{QStringLiteral("f"), filial}});
    // The empty result is an expected state, not an error: linhaAtualizacao then leaves date and
    // time blank, and barrasAuditoria returns no bars.
    if (d.isEmpty())
        return std::nullopt;
    return amostra(d, 0);
}

QString linhaAtualizacao(const std::optional<AmostraGerencial>& a)
{
    return QStringLiteral("Informações atualizadas em ") +
           (a ? a->data.toString(QStringLiteral("dd/MM/yyyy")) : QString()) + QStringLiteral(" às ") +
           (a ? a->rotulo() : QString());
}

std::vector<BarraAuditoria> barrasAuditoria(const std::optional<AmostraGerencial>& a)
{
    if (!a)
        return {};
    // An area with zero occurrences still gets its bar, so a sample without findings differs from
    // having no sample.
    return {{QStringLiteral("Clientes"), a->auditoriacliente},
            {QStringLiteral("Produtos"), a->auditoriaprodutos},
            {QStringLiteral("Vendas"), a->auditoriavendas},
            {QStringLiteral("Contas a pagar"), a->auditoriacontaspagar},
            {QStringLiteral("Estorno de contas"), a->auditoriaestorno}};
}

QString linhaAniversariantes(Connection& c, const QString& filial)
{
    // Month and day are compared apart from the year, so a birth on 29 February counts on that day
    // in leap years alone. A NULL birth date matches none of the conditions and is not counted.
    const qint64 n = c.scalar(QStringLiteral("select count(1) from clientes where month(nascimento) ="
                                             " month(current_date) and day(nascimento) = day(current_date)"
                                             // 30/12/1899 is a birth date never typed.
                                             " and year(nascimento) > 1899 and codigofilial = :f"),
                              {{QStringLiteral("f"), filial}})
                         .toLongLong();
    return QString::number(n) + QStringLiteral(" clientes desta filial fazem aniversário hoje.");
}

QString linhaEstoqueMinimo(Connection& c, const QString& filial)
{
    // The branch's own product table: the head office's is produtos, the others' produtosfilial.
    const QString tabela = tabelaProdutosDaFilial(filial);
    // A stock equal to the minimum counts as well: 5 in stock with a minimum of 5 is included.
    // Rows with NULL in quantidade, estminimo or situacao fail the comparisons and are left out.
    const qint64 n = c.scalar(QStringLiteral("select count(1) from ") + tabela +
                                  QStringLiteral(" where quantidade <= estminimo and codigofilial = :f"
                                                 " and situacao <> 'Inativo'"),
                              {{QStringLiteral("f"), filial}})
                         .toLongLong();
    return QString::number(n) + QStringLiteral(" ítens abaixo do estoque mínimo.");
}

ContasDoDia contasAPagar(Connection& c, const QString& filial, bool amanha)
{
    // An aggregate without group by returns exactly one row, so the fields can be read without
    // checking for an empty result, and coalesce turns the sum of no rows into 0. The due date is
    // compared for equality, so payables already overdue enter neither today's nor tomorrow's
    // figure.
    const DataSet d = c.select(
        QStringLiteral("select count(1) t_pagar, coalesce(sum(valor), 0) v_pagar from contaspagar where quitado = 'N'"
                       " and cancelado = 'N' and codigofilial = :f and vencimento = ") +
            (amanha ? QStringLiteral("date_add(current_date, interval 1 day)") : QStringLiteral("current_date")),
        {{QStringLiteral("f"), filial}});
    // amanha has to choose the date above and the wording below alike. Three titles of 100 due
    // tomorrow give "3 título(s) para amanhã .....:" with the value 300.
    const QString n = QString::number(d.field(QStringLiteral("t_pagar")).asInteger());
    return {n + (amanha ? QStringLiteral(" título(s) para amanhã .....:")
                        : QStringLiteral(" título(s) à pagar vencendo hoje ...: ")),
            d.field(QStringLiteral("v_pagar")).asCurrency()};
}

VendasDoMes vendasDoMes(Connection& c, const QString& filial, const QDate& dataTrabalho)
{
    // The server's month as a date range, so the date index serves.
    const QDate hoje = c.scalar(QStringLiteral("select current_date")).toDate();
    // The range ends one day before the first of the next month, which fits any month length: from
    // 1 February it goes to 1 March and back to 28 or 29 February, and from 1 December it crosses
    // the year correctly.
    const QDate inicio(hoje.year(), hoje.month(), 1);
    // Each row counts net of its share of the discount and with its share of the charges: 100 - 10
    // + 3 = 93. Without sales the sum is 0, not NULL.
    const Currency total =
        c.select(QStringLiteral("select coalesce(sum(total - ratdesc + rateioencargos), 0) totalcupom from vendaarquivo"
                                " where data between :i and :f2 and cancelado = 'N' and codigofilial = :f"),
                 {{QStringLiteral("i"), inicio},
                  {QStringLiteral("f2"), inicio.addMonths(1).addDays(-1)},
                  {QStringLiteral("f"), filial}})
            .field(QStringLiteral("totalcupom"))
            .asCurrency();
    // An invalid working date falls back to the server's month. This picks the name in the line
    // and has no effect on the sum.
    const int mes = dataTrabalho.isValid() ? dataTrabalho.month() : hoje.month();
    return {QStringLiteral("Vendas do mês de ") + QString::fromUtf8(kMeses[mes - 1]) + QStringLiteral(" .....:"),
            total};
}

// Sellers without a sale today in the branch get no entry. The condition on
// vendedores.codigofilial also drops sales whose seller is not registered in this branch, in spite
// of the left join. Quantities enter by absolute value: -2 at 10 with a discount of 1 adds 19.
std::vector<VendaVendedor> vendasPorVendedor(Connection& c, const QString& filial)
{
    // cupons counts the seller's rows of today in every branch, cancelled or not, as the average has
    // always been taken.
    const DataSet d =
        c.select(QStringLiteral("select venda.vendedor, vendedores.nome,"
                                " sum(abs(venda.quantidade) * venda.precooriginal - venda.ratdesc) t_vendasvendedor,"
                                " (select count(v2.inc) from venda v2 where v2.vendedor = venda.vendedor"
                                " and v2.data = current_date) cupons"
                                " from venda left join vendedores on venda.vendedor = vendedores.codigo"
                                " where venda.data = current_date and venda.cancelado = 'N' and venda.codigofilial = :f"
                                " and vendedores.codigofilial = :f group by venda.vendedor, vendedores.nome"),
                 {{QStringLiteral("f"), filial}});
    std::vector<VendaVendedor> v;
    for (int i = 0; i < d.recordCount(); ++i) {
        VendaVendedor x;
        x.nome = d.field(i, QStringLiteral("nome")).asString();
        x.vendas = d.field(i, QStringLiteral("t_vendasvendedor")).asCurrency();
        x.cupons = int(d.field(i, QStringLiteral("cupons")).asInteger());
        // Sales of 500 over 20 rows give 25. The test keeps a zero count from becoming a divisor.
        x.mediacupons = x.cupons > 0 ? x.vendas / std::int64_t(x.cupons) : Currency();
        v.push_back(x);
    }
    return v;
}

QString textoErroPasso(int passo)
{
    // The position is the contract: step n of the load has its text at index n - 1, so reordering
    // the steps means reordering these.
    static const char* const textos[] = {"Erro na view v_assistentegerencial  : \n\r",
                                         "Erro ao gerar inadimplencia diária : \n\r",
                                         "Erro ao gerar tícket médio : \n\r",
                                         "Erro ao gerar venda diária : \n\r",
                                         "Erro ao gerar gráfico da auditoria : \n\r",
                                         "Erro ao visualizar data dos dados : \n\r",
                                         "Erro ao visualizar clientes aniversariantes : \n\r",
                                         "Erro ao visualizar estoque mínimo : \n\r",
                                         "Erro ao visualizar contas a pagar : \n\r",
                                         "Erro ao visualizar total do mês : \n\r",
                                         "Erro ao visualizar venda do dia por vendedor : \n\r"};
    // Step 1 reads index 0; 0 or 12 gives an empty string instead of reading outside the array.
    // The limit 11 is the array's length and must grow with it.
    return passo >= 1 && passo <= 11 ? QString::fromUtf8(textos[passo - 1]) : QString();
}

} // namespace gerencial
