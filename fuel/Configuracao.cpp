/*
 * Keeps the tanks and nozzles in the database and turns a mode text into a pump controller
 * command. Tanks come first: a nozzle refers to its tank by id, and conferirBico accepts it only
 * if produtoDoTanque finds a product code for that tank. Nozzles are saved in two steps,
 * conferirBico for the reason of a refusal and then gravarBico, which does not repeat those
 * checks. The delete functions check nothing either; tanqueTemBicos and bicoTemAbastecimentos give
 * the caller the answer to ask for beforehand.
 */
#include "fuel/Configuracao.h"

#include "core/Sessao.h"

namespace postos {

// The left join keeps a tank whose product is not in produtos, with an empty description, so it
// can still be listed and corrected.
DataSet tanques(Connection& c)
{
    return c.select(QStringLiteral("select t.id, t.codigoproduto, coalesce(p.descricao,'') as descricao, t.capacidade, "
                                   "t.quantidade from tanque t left join produtos p on p.codigo=t.codigoproduto "
                                   "order by t.id"));
}

int incluirTanque(Connection& c, const QString& codigoProduto, Currency capacidade, Currency quantidade)
{
    c.exec(QStringLiteral("insert into tanque (codigoproduto, capacidade, quantidade) values (:c, :cap, :q)"),
           {{QStringLiteral("c"), codigoProduto},
            {QStringLiteral("cap"), QVariant::fromValue(capacidade.rounded(2))},
            {QStringLiteral("q"), QVariant::fromValue(quantidade.rounded(2))}});
    return int(c.lastInsertId());
}

bool alterarTanque(Connection& c, int id, const QString& codigoProduto, Currency capacidade, Currency quantidade)
{
    // Existence is asked separately because MySQL by default reports 0 affected rows when an
    // update changes no value; judged by that count, saving a tank unchanged would look like a
    // missing tank.
    const DataSet d = c.select(QStringLiteral("select id from tanque where id=:id"), {{QStringLiteral("id"), id}});
    if (d.isEmpty())
        return false;
    c.exec(QStringLiteral("update tanque set codigoproduto=:c, capacidade=:cap, quantidade=:q where id=:id"),
           {{QStringLiteral("c"), codigoProduto},
            {QStringLiteral("cap"), QVariant::fromValue(capacidade.rounded(2))},
            {QStringLiteral("q"), QVariant::fromValue(quantidade.rounded(2))},
            {QStringLiteral("id"), id}});
    return true;
}

bool tanqueTemBicos(Connection& c, int id)
{
    return !c.select(QStringLiteral("select inc from bico where tanque=:id limit 1"), {{QStringLiteral("id"), id}})
                .isEmpty();
}

void excluirTanque(Connection& c, int id)
{
    c.exec(QStringLiteral("delete from tanque where id=:id"), {{QStringLiteral("id"), id}});
}

// Tank 3 with the description GASOLINA gives "3-GASOLINA", and without a description "3-". The id
// is the part before the first '-'; a description may contain further ones.
QStringList itensTanques(Connection& c)
{
    QStringList l;
    const DataSet d = tanques(c);
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("id")).asString() + QLatin1Char('-') + d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

// conferirBico takes an empty codigo as "no such tank", so a tank stored without a product code is
// refused for a nozzle as well.
ProdutoDoBico produtoDoTanque(Connection& c, int id)
{
    const DataSet d = c.select(QStringLiteral("select t.codigoproduto, coalesce(p.descricao,'') as descricao from tanque t "
                                              "left join produtos p on p.codigo=t.codigoproduto where t.id=:id"),
                               {{QStringLiteral("id"), id}});
    if (d.isEmpty())
        return {};
    return {d.field(0, QStringLiteral("codigoproduto")).asString(), d.field(0, QStringLiteral("descricao")).asString()};
}

// A table name cannot be bound as a parameter, so it is joined into the text, and only after
// passing through tabelaProdutosValida. The code and branch are bound as usual.
ProdutoDoBico produtoPorCodigo(Connection& c, const QString& tabela, const QString& filial, const QString& codigo)
{
    const DataSet d = c.select(QStringLiteral("select codigo, descricao from ") + tabelaProdutosValida(tabela) +
                                   QStringLiteral(" where codigo=:c and codigofilial=:f"),
                               {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}});
    if (d.isEmpty())
        return {};
    return {d.field(0, QStringLiteral("codigo")).asString(), d.field(0, QStringLiteral("descricao")).asString()};
}

DataSet bicos(Connection& c)
{
    return c.select(QStringLiteral("select b.inc, b.canal, b.indiceautomacao, b.ordem, b.codigoproduto, "
                                   "coalesce(p.descricao,'') as descricao, b.precovenda, b.legenda, b.tanque from bico b "
                                   "left join produtos p on p.codigo=b.codigoproduto order by b.canal"));
}

// Returns the message of the first rule that fails, so the user sees one problem at a time. The
// checks on the fields alone come before the query for clashes with other nozzles.
QString conferirBico(Connection& c, const Bico& b)
{
    // The length is measured without surrounding blanks, so " 04 " passes as "04". The comparison
    // below and gravarBico trim in the same way, which keeps the checked and the stored channel
    // equal.
    if (b.canal.trimmed().size() != 2)
        return QStringLiteral("Informe o canal do bico com 2 caracteres!");
    if (b.indice < 1 || b.indice > 44)
        return QStringLiteral("Informe o índice do bico na automação, de 1 a 44!");
    // A number of 0 or less is refused without a query; the lookup runs only for a possible tank
    // id.
    if (b.tanque <= 0 || produtoDoTanque(c, b.tanque).codigo.isEmpty())
        return QStringLiteral("Escolha o tanque do bico!");
    if (b.preco <= Currency())
        return QStringLiteral("Informe o valor por litro do bico!");
    // inc<>:inc leaves out the nozzle being changed, which would otherwise clash with itself when
    // saved with its own channel and index.
    const DataSet d = c.select(QStringLiteral("select canal, indiceautomacao from bico where inc<>:inc and "
                                              "(canal=:c or indiceautomacao=:i)"),
                               {{QStringLiteral("inc"), b.inc}, {QStringLiteral("c"), b.canal.trimmed()},
                                {QStringLiteral("i"), b.indice}});
    // The whole result is searched for a channel clash first, so that message wins whatever the
    // row order. If one row shares the index and a later one the channel, the channel is reported;
    // rows left after the loop are reported as an index clash.
    for (int i = 0; i < d.recordCount(); ++i) {
        if (d.field(i, QStringLiteral("canal")).asString() == b.canal.trimmed())
            return QStringLiteral("Já existe um bico com o canal %1!").arg(b.canal.trimmed());
    }
    if (!d.isEmpty())
        return QStringLiteral("Já existe um bico com o índice %1!").arg(b.indice);
    return QString();
}

void gravarBico(Connection& c, const Bico& b)
{
    Params p{{QStringLiteral("canal"), b.canal.trimmed()},
                   {QStringLiteral("ordem"), b.ordem},
                   {QStringLiteral("prod"), b.codigoProduto},
                   {QStringLiteral("preco"), QVariant::fromValue(b.preco.rounded(3))},
                   {QStringLiteral("leg"), b.legenda.left(30)},
                   {QStringLiteral("tanque"), b.tanque},
                   {QStringLiteral("indice"), b.indice}};
    // inc is bound only for a change, because the insert text has no :inc placeholder for it.
    if (b.inc != 0)
        p.emplace_back(QStringLiteral("inc"), b.inc);
    // For a change the row is looked up first, so a nozzle deleted meanwhile raises an error
    // instead of an update that silently touches nothing.
    if (b.inc == 0)
        c.exec(QStringLiteral("insert into bico (canal, ordem, codigoproduto, precovenda, legenda, tanque, indiceautomacao) "
                              "values (:canal, :ordem, :prod, :preco, :leg, :tanque, :indice)"),
               p);
    else if (c.select(QStringLiteral("select inc from bico where inc=:inc"), {{QStringLiteral("inc"), b.inc}}).isEmpty())
        throw DbError(0, QStringLiteral("O bico não foi encontrado!"));
    else
        c.exec(QStringLiteral("update bico set canal=:canal, ordem=:ordem, codigoproduto=:prod, precovenda=:preco, "
                              "legenda=:leg, tanque=:tanque, indiceautomacao=:indice where inc=:inc"),
               p);
}

// Fuellings store the channel, not the nozzle's inc, so the channel is the link between the two
// tables.
bool bicoTemAbastecimentos(Connection& c, const QString& canal)
{
    return !c.select(QStringLiteral("select id from abastecimento where canal=:c limit 1"), {{QStringLiteral("c"), canal}})
                .isEmpty();
}

void excluirBico(Connection& c, const QString& canal)
{
    c.exec(QStringLiteral("delete from bico where canal=:c"), {{QStringLiteral("c"), canal}});
}

QString enviarModo(bombas::Controlador& ctl, const QString& modo, const QString& canal)
{
    // An empty mode gives a null character, which matches none of the letters below; toUpper makes
    // "bloqueado" and "Bloqueado" the same command.
    const QChar letra = modo.isEmpty() ? QChar() : modo.at(0).toUpper();
    bombas::Error r = bombas::Error::None;
    if (letra == QLatin1Char('L'))
        r = ctl.AutoLibera(canal);
    else if (letra == QLatin1Char('B'))
        r = ctl.BloqueiaBico(canal);
    else if (letra == QLatin1Char('A'))
        r = ctl.AutorizaAbast(canal);
    // A controller error replaces the confirmation, so the texts below appear only when the
    // command was accepted.
    if (r != bombas::Error::None)
        return bombas::textoErro(r);
    if (letra == QLatin1Char('B'))
        return QStringLiteral("Bico ") + canal + QStringLiteral(" bloqueado!");
    if (letra == QLatin1Char('A'))
        return QStringLiteral("Autorizado o abastecimento do bico ") + canal;
    if (letra == QLatin1Char('L'))
        return QStringLiteral("Bico ") + canal + QStringLiteral(" liberado para abastecimentos!");
    // Reached only when no letter matched: r kept its initial None and nothing was sent to the
    // controller.
    return bombas::textoSucesso();
}

} // namespace postos
