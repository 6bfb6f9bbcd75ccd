/*
 * Creates the day rows of lmccontrole, lists them and fills them when a sheet is saved. A row
 * starts with just its fuel and date, made by VerificaLMC or incluirDiaLMC. salvarFolhaLMC later
 * writes the totals worked out from the day's lines, then has VerificaRestricoesLMC judge the
 * stored figures. The listing functions share one select and differ in filter and order.
 */
#include "fuel/Lmc.h"

#include "core/Helpers.h"
#include "fuel/LinhasLmc.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace postos {

namespace {

QVariant valorDia(Currency v)
{
    return QVariant::fromValue(v);
}

// Ends in a blank with no where or order clause, so each caller appends its own. The left join
// keeps days whose fuel has no product row; their description comes out as empty text, not null.
const QString colunasDia = QStringLiteral(
    "select l.id, l.codigoproduto, coalesce(p.descricao, '') as descricao, l.data, "
    "date_format(l.data, '%d/%m/%Y') as datadia, l.estoqueabertura, l.totalrecebido, "
    "l.volumedisponivel, l.vendasdia, l.estoqueescritural, l.estoquefechamento, l.perdassobras, l.fechamentofisico, "
    "l.valorvendas, l.precobomba, l.restricoes, l.acumuladomes, l.dnc, l.orgaosfiscais, l.finalizado, l.folha, l.livro "
    "from lmccontrole l left join produtos p on p.codigo = l.codigoproduto ");

} // namespace

// When the key exists, last_insert_id(id) hands the existing row's id to the connection, so
// lastInsertId gives the right id for a new and an old row alike, without a separate select.
int VerificaLMC(Connection& c, const QString& codigoProduto, const QDate& data)
{
    c.exec(QStringLiteral("insert into lmccontrole (codigoproduto, data) values (:c, :d) "
                          "on duplicate key update id=last_insert_id(id)"),
           {{QStringLiteral("c"), codigoProduto.left(13)}, {QStringLiteral("d"), data}});
    return int(c.lastInsertId());
}

// A new day counts as one affected row and an existing key as zero, which the comparison turns
// into the answer.
bool incluirDiaLMC(Connection& c, const QString& codigoProduto, const QDate& data)
{
    // The unique key of fuel and date decides, also between two workstations including at once.
    return c.exec(QStringLiteral("insert ignore into lmccontrole (codigoproduto, data) values (:c, :d)"),
                  {{QStringLiteral("c"), codigoProduto.left(13)}, {QStringLiteral("d"), data}}) == 1;
}

QString mensagemDiaExistente()
{
    return QStringLiteral("Já existe um dia de movimentação deste produto nesta data!");
}

DataSet diasLMC(Connection& c)
{
    return c.select(colunasDia + QStringLiteral("order by l.data, l.codigoproduto"));
}

DataSet diasLMC(Connection& c, const QString& codigoProduto, const QDate& de, const QDate& ate)
{
    return c.select(colunasDia + QStringLiteral("where l.codigoproduto = :c and l.data between :de and :ate order by l.data"),
                    {{QStringLiteral("c"), codigoProduto}, {QStringLiteral("de"), de}, {QStringLiteral("ate"), ate}});
}

DataSet diaLMC(Connection& c, int id)
{
    return c.select(colunasDia + QStringLiteral("where l.id = :id"), {{QStringLiteral("id"), id}});
}

// The inner join leaves out tanks whose fuel has no product row. Tanks sharing a fuel collapse
// into one item, and min() gives the group a single description.
QStringList itensCombustiveis(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select t.codigoproduto, min(p.descricao) as descricao from tanque t "
                                              "join produtos p on p.codigo = t.codigoproduto "
                                              "group by t.codigoproduto order by t.codigoproduto"));
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigoproduto")).asString() + QStringLiteral(" - ") +
                 d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

// "12 - X" first becomes "12 " and then "12", undoing the separator that itensCombustiveis puts
// in.
QString codigoDoItem(const QString& item)
{
    QString s = TextoAntesDe(item, QLatin1Char('-'));
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// texto is input as well as output, so a caller wanting a fresh judgement passes it empty. The row
// lock lasts until the surrounding transaction ends, so call this inside one to keep the figures
// unchanged up to the update below.
void VerificaRestricoesLMC(Connection& c, int lmcId, QString& texto)
{
    // A locking read: the day as it stands, also when another workstation has just written the same
    // values (a write that changes nothing leaves the row outside this transaction's snapshot).
    const DataSet d = c.select(QStringLiteral("select estoqueabertura, estoquefechamento, precobomba from lmccontrole "
                                              "where id = :id for update"),
                               {{QStringLiteral("id"), lmcId}});
    if (d.isEmpty())
        throw DbError(0, QStringLiteral("O dia %1 do LMC não existe mais.").arg(lmcId));
    // An empty value reads as zero: missing as well.
    texto = restricoesLMC(texto, d.field(0, QStringLiteral("estoqueabertura")).asCurrency(),
                          d.field(0, QStringLiteral("estoquefechamento")).asCurrency(),
                          d.field(0, QStringLiteral("precobomba")).asCurrency());
    c.exec(QStringLiteral("update lmccontrole set restricoes = :r where id = :id"),
           {{QStringLiteral("r"), texto}, {QStringLiteral("id"), lmcId}});
}

// The volumes come from the day's stored lines and just the price from the caller, so the lines
// must be saved before this call.
FolhaSalva salvarFolhaLMC(Connection& c, int lmcId, Currency precoBomba)
{
    FolhaSalva f;
    db::emTransacao(c, [&] {
        // The day is taken first: two workstations saving it at once save one after the other, each
        // reading the lines as the other left them.
        if (c.select(QStringLiteral("select id from lmccontrole where id = :id for update"), {{QStringLiteral("id"), lmcId}})
                .isEmpty())
            throw DbError(0, QStringLiteral("O dia %1 do LMC não existe mais.").arg(lmcId));
        const LinhasDiaLmc linhas = linhasDoDia(c, lmcId);
        f.totais = calcularFolhaLMC(linhas.tanques, linhas.recebidos, linhas.vendas, precoBomba);
        const TotaisFolhaLmc& t = f.totais;
        // The closing stock fills both estoquefechamento and fechamentofisico through the one
        // parameter :ef.
        const qint64 n = c.exec(
            QStringLiteral("update lmccontrole set estoqueabertura = :ea, totalrecebido = :tr, volumedisponivel = :vd, "
                           "vendasdia = :vv, estoqueescritural = :ee, estoquefechamento = :ef, perdassobras = :ps, "
                           "fechamentofisico = :ef, precobomba = :pb, valorvendas = :vl where id = :id"),
            {{QStringLiteral("ea"), valorDia(t.estoqueAbertura)},
             {QStringLiteral("tr"), valorDia(t.totalRecebido)},
             {QStringLiteral("vd"), valorDia(t.volumeDisponivel)},
             {QStringLiteral("vv"), valorDia(t.vendasDia)},
             {QStringLiteral("ee"), valorDia(t.estoqueEscritural)},
             {QStringLiteral("ef"), valorDia(t.estoqueFechamento)},
             {QStringLiteral("ps"), valorDia(t.perdasSobras)},
             {QStringLiteral("pb"), valorDia(precoBomba)},
             {QStringLiteral("vl"), valorDia(t.valorVendas)},
             {QStringLiteral("id"), lmcId}});
        if (n != 1)
            throw DbError(0, QStringLiteral("O dia %1 do LMC não existe mais.").arg(lmcId));
        // Emptied because the check builds on the text it is given. The check must follow the
        // update, since it reads the stocks and price back from the row; earlier it would judge
        // the previous save's figures.
        f.restricoes.clear();
        VerificaRestricoesLMC(c, lmcId, f.restricoes);
    });
    return f;
}

} // namespace postos
