/*
 * Lists and totals payables and keeps the marks stations put on them. Each list builds its
 * conditions and its parameters side by side, and where a total goes with the list it reuses both.
 * Marks are stored in the contaspagar rows as a flag and a station, and are changed by conditional
 * updates that respect another station's mark. Two of the loaders, the open-bills list and the
 * quick search, clear the station's marks before reading; the others leave them alone.
 */
#include "payables/ContasPagar.h"

#include "platform/db/Connection.h"

#include <QStringList>
#include "platform/db/Like.h"

namespace payables {

namespace contas_pagar {

// Codigo comes last to keep rows that agree in all the other columns in a fixed order.
const QString ordem = QStringLiteral(" order by setor, subsetor, empresa, vencimento, Codigo");

// The conditions must bring their own leading " where". coalesce turns the null sum of an empty
// selection into 0 before it is converted.
Currency soma(Connection& c, const QString& condicoes, const Params& p)
{
    return Currency::fromString(
        c.scalar(QStringLiteral("select coalesce(sum(valor), 0) from contaspagar") + condicoes, p).toString());
}

// The branch and group conditions of the quick lists.
QString filialEGrupo(const QString& filial, const QString& grupo, Params& p)
{
    // An empty filter adds neither text nor value. The result starts with " and", so it fits just
    // after an existing where condition.
    QString w;
    if (!filial.isEmpty()) {
        w += QStringLiteral(" and CodigoFilial = :filial");
        p.push_back({QStringLiteral("filial"), filial});
    }
    if (!grupo.isEmpty()) {
        w += QStringLiteral(" and grupo = :grupo");
        p.push_back({QStringLiteral("grupo"), grupo});
    }
    return w;
}

// Keys 7 and 12 give "7,12". An empty vector gives an empty text, which would make "in ()" invalid
// SQL, so the callers return before they get here.
QString listaDeCodigos(const std::vector<qint64>& codigos)
{
    // Integer keys read from the list, written by this code: no outside text reaches the statement.
    QStringList l;
    l.reserve(int(codigos.size()));
    for (qint64 k : codigos)
        l << QString::number(k);
    return l.join(QLatin1Char(','));
}

} // namespace contas_pagar

using namespace contas_pagar;

ListaContas filtrarContas(Connection& c, const FiltroContas& f)
{
    ListaContas r;
    Params p;
    QString w;
    // This branch leaves aside the period, the situation and all the other filters; a client code
    // of 0 or less means every client.
    if (f.haverClientes) {
        w = QStringLiteral(" where codigocliente > 0 and quitado = 'N'");
        if (f.codigoCliente > 0) {
            w += QStringLiteral(" and codigocliente = :cliente");
            p.push_back({QStringLiteral("cliente"), f.codigoCliente});
        }
        r.tipoRel = QStringLiteral("Todos do período.");
    } else {
        // Each case opens the where clause with its own column but the same two names, so the
        // dates are bound once after the switch.
        switch (f.dataPor) {
        case DataFiltro::Pagamento:
            w = QStringLiteral(" where dataPagamento between :ini and :fim");
            break;
        case DataFiltro::Vencimento:
            w = QStringLiteral(" where vencimento between :ini and :fim");
            break;
        case DataFiltro::Lancamento:
            w = QStringLiteral(" where data between :ini and :fim");
            break;
        case DataFiltro::Documento:
            w = QStringLiteral(" where datadocumento between :ini and :fim");
            break;
        }
        p.push_back({QStringLiteral("ini"), f.inicio});
        p.push_back({QStringLiteral("fim"), f.fim});
        switch (f.situacao) {
        case Situacao::Quitados:
            w += QStringLiteral(" and quitado = 'S' and cancelado = 'N'");
            r.tipoRel = QStringLiteral("Quitados no período.");
            break;
        case Situacao::Abertos:
            w += QStringLiteral(" and quitado <> 'S' and cancelado = 'N'");
            r.tipoRel = QStringLiteral("Abertos no período.");
            break;
        case Situacao::Cancelados:
            w += QStringLiteral(" and cancelado = 'S'");
            r.tipoRel = QStringLiteral("Cancelados no período.");
            break;
        case Situacao::Todos:
            w += QStringLiteral(" and cancelado = 'N'");
            r.tipoRel = QStringLiteral("Todos do período.");
            break;
        }
        if (!f.setor.isEmpty()) {
            w += QStringLiteral(" and setor = :setor");
            p.push_back({QStringLiteral("setor"), f.setor});
            // A sub-sector counts just within a chosen sector; without one it is ignored.
            if (!f.subsetor.isEmpty()) {
                w += QStringLiteral(" and subsetor = :subsetor");
                p.push_back({QStringLiteral("subsetor"), f.subsetor});
            }
        }
        if (!f.grupo.isEmpty()) {
            w += QStringLiteral(" and grupo = :grupo");
            p.push_back({QStringLiteral("grupo"), f.grupo});
        }
        if (!f.empresa.isEmpty()) {
            w += QStringLiteral(" and empresa = :empresa");
            p.push_back({QStringLiteral("empresa"), f.empresa});
        }
        if (!f.filial.isEmpty()) {
            w += QStringLiteral(" and CodigoFilial = :filial");
            p.push_back({QStringLiteral("filial"), f.filial});
        }
    }
    // The list and the total must use the same conditions and parameters, otherwise the total
    // would not match the rows shown.
    r.linhas = c.select(QStringLiteral("select * from contaspagar") + w + ordem, p);
    r.totalPeriodo = soma(c, w, p);
    return r;
}

ContasAbertas somarContasaPagar(Connection& c, const QString& estacao, const QString& filial, const QString& empresa,
                                const QDate& dataTrabalho)
{
    // Clearing comes before the select, so the rows are read without this station's old marks.
    limparMarcas(c, estacao);
    ContasAbertas r;
    Params p;
    QString w = QStringLiteral(" where cancelado = 'N' and quitado <> 'S'");
    if (!filial.isEmpty()) {
        w += QStringLiteral(" and CodigoFilial = :filial");
        p.push_back({QStringLiteral("filial"), filial});
    }
    if (!empresa.isEmpty()) {
        w += QStringLiteral(" and empresa = :empresa");
        p.push_back({QStringLiteral("empresa"), empresa});
    }
    // The overdue total needs one more value. It goes into a copy because the other two statements
    // do not name :hoje.
    Params pd = p;
    pd.push_back({QStringLiteral("hoje"), dataTrabalho});
    // The list holds the rows its "Total Geral à Pagar" adds up: every open bill, those not yet due
    // included (a bill just entered is due later and must be seen).
    r.linhas = c.select(QStringLiteral("select * from contaspagar") + w + ordem, p);
    r.totalGeral = soma(c, w, p);
    // A bill due on the working date is not overdue yet: with the 10th as dataTrabalho, one due on
    // the 9th counts and one due on the 10th does not. The day comes from the caller, not from the
    // server's clock.
    r.totalAtraso = soma(c, w + QStringLiteral(" and vencimento < :hoje"), pd);
    // No period is filtered here, so the period total is the general total.
    r.totalPeriodo = r.totalGeral;
    return r;
}

// Paid bills are listed as well; cancelled ones are not.
DataSet listarTodas(Connection& c, const QString& filial, const QString& grupo)
{
    Params p;
    const QString w = filialEGrupo(filial, grupo, p);
    return c.select(QStringLiteral("select * from contaspagar where cancelado = 'N'") + w + ordem, p);
}

// The mark is tested without its station, so rows marked at other stations appear too, whereas
// totalMarcado adds up one station's marks.
DataSet listarMarcadas(Connection& c, const QString& filial, const QString& grupo)
{
    Params p;
    const QString w = filialEGrupo(filial, grupo, p);
    return c.select(QStringLiteral("select * from contaspagar where marcado = 'X' and cancelado = 'N'") + w + ordem, p);
}

// Being paid does not take a bill off this list; it depends on the received flag and on not being
// cancelled.
DataSet listarNaoRecebidas(Connection& c, const QString& filial, const QString& grupo)
{
    Params p;
    const QString w = filialEGrupo(filial, grupo, p);
    return c.select(QStringLiteral("select * from contaspagar where recebida = 'N' and cancelado = 'N'") + w + ordem,
                    p);
}

DataSet pesquisaRapida(Connection& c, const QString& estacao, const QString& documento)
{
    // The marks are cleared even if the search then finds nothing.
    limparMarcas(c, estacao);
    // The result stops at 30 rows, so a short search text may not show every match.
    return c.select(QStringLiteral("select * from contaspagar where documento like :doc and cancelado = 'N'"
                                   " order by subsetor, setor, Codigo limit 30"),
                    {{QStringLiteral("doc"), db::prefixoLike(documento)}});
}

// Each update states the mark it expects, so two stations cannot both take a row. If station A
// holds row 7 and B toggles it, the first update fails on the station, the second on the existing
// mark, and the count of 1 gives OutraEstacao. A count of 0 means the key is gone.
ResultadoMarca alternarMarca(Connection& c, qint64 codigo, const QString& estacao)
{
    const Params p = {{QStringLiteral("codigo"), codigo}, {QStringLiteral("ip"), estacao}};
    if (c.exec(QStringLiteral("update contaspagar set marcado = '' where Codigo = :codigo and marcado = 'X'"
                              " and ip = :ip"),
               p) == 1)
        return ResultadoMarca::Desmarcada;
    if (c.exec(QStringLiteral("update contaspagar set marcado = 'X', ip = :ip where Codigo = :codigo"
                              " and marcado <> 'X'"),
               p) == 1)
        return ResultadoMarca::Marcada;
    const bool existe = c.scalar(QStringLiteral("select count(*) from contaspagar where Codigo = :codigo"),
                                 {{QStringLiteral("codigo"), codigo}})
                            .toLongLong() > 0;
    return existe ? ResultadoMarca::OutraEstacao : ResultadoMarca::Inexistente;
}

int marcarTodas(Connection& c, const std::vector<qint64>& codigos, const QString& estacao)
{
    if (codigos.empty())
        return 0;
    const QString lista = listaDeCodigos(codigos);
    // Rows held by another station are skipped, not taken over.
    c.exec(QStringLiteral("update contaspagar set marcado = 'X', ip = :ip where Codigo in (") + lista +
               QStringLiteral(") and (marcado <> 'X' or ip = :ip)"),
           {{QStringLiteral("ip"), estacao}});
    // Counts what this station holds afterwards, including rows it had marked before. Of three
    // keys, one free, one its own and one held elsewhere, the result is 2.
    return int(c.scalar(QStringLiteral("select count(*) from contaspagar where Codigo in (") + lista +
                            QStringLiteral(") and marcado = 'X' and ip = :ip"),
                        {{QStringLiteral("ip"), estacao}})
                   .toLongLong());
}

// Returns how many marks were removed. Keys that are unmarked or held by another station are
// passed over and not counted.
int desmarcarTodas(Connection& c, const std::vector<qint64>& codigos, const QString& estacao)
{
    if (codigos.empty())
        return 0;
    return int(c.exec(QStringLiteral("update contaspagar set marcado = '' where Codigo in (") +
                          listaDeCodigos(codigos) + QStringLiteral(") and ip = :ip and marcado = 'X'"),
                      {{QStringLiteral("ip"), estacao}}));
}

void limparMarcas(Connection& c, const QString& estacao)
{
    // Unmarking leaves the station in ip, so ip alone does not prove a mark; it has to be tested
    // together with marcado = 'X'.
    c.exec(QStringLiteral("update contaspagar set marcado = '' where ip = :ip and marcado = 'X'"),
           {{QStringLiteral("ip"), estacao}});
}

Currency totalMarcado(Connection& c, const QString& estacao)
{
    // Covers all rows the station has marked, whatever filter the list on screen uses, and gives
    // zero when there are none.
    return soma(c, QStringLiteral(" where ip = :ip and marcado = 'X'"), {{QStringLiteral("ip"), estacao}});
}

// Keeps the order of the rows. The data set must contain the Codigo column, as the "select *"
// lists here do.
std::vector<qint64> codigosDe(const DataSet& linhas)
{
    std::vector<qint64> r;
    r.reserve(linhas.recordCount());
    for (int i = 0; i < linhas.recordCount(); ++i)
        r.push_back(linhas.field(i, QStringLiteral("Codigo")).asInteger());
    return r;
}

// The flip is done inside the statement, from the value stored at that moment and not from the one
// on screen. "S" becomes "N" and any other value becomes "S". False means the update did not
// report exactly one row.
bool alternarRecebida(Connection& c, qint64 codigo)
{
    return c.exec(
               QStringLiteral("update contaspagar set recebida = if(recebida = 'S', 'N', 'S') where Codigo = :codigo"),
               {{QStringLiteral("codigo"), codigo}}) == 1;
}

} // namespace payables
