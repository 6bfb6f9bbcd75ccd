/*
 * Keeps raw-material receipts, each a header in contentradamateriaprima with items in
 * entradamateriaprima joined by numero. criarEntradaMateria gives the number that the other calls
 * take; items are then added or removed, and the receipt is closed or deleted. The state lives in
 * the header's finalizado, and the statements that change items or delete a receipt test it
 * themselves, so an earlier check on screen is not relied on.
 */
#include "services/EntradaMateria.h"

#include "platform/db/Transaction.h"

namespace fabrica {

// The ip column holds the station that criarEntradaMateria wrote. Closed receipts count too, so
// the number returned may belong to one that takes no more items.
qint64 ultimaEntradaMateria(Connection& c, const QString& estacao)
{
    return c.scalar(QStringLiteral("select ifnull(max(numero), 0) from contentradamateriaprima where ip = :ip"),
                    {{QStringLiteral("ip"), estacao}})
        .toLongLong();
}

qint64 criarEntradaMateria(Connection& c, const Sessao& s, const QString& filial, const QString& fornecedor)
{
    // finalizado is not set here, so its value comes from the table; items can be added only if
    // that is 'N'.
    c.exec(QStringLiteral("insert into contentradamateriaprima (ip, codigofilial, data, operador, fornecedor) "
                          "values (:ip, :f, current_date, :o, :fo)"),
           {{QStringLiteral("ip"), s.estacao},
            {QStringLiteral("f"), filial},
            {QStringLiteral("o"), s.operador},
            {QStringLiteral("fo"), fornecedor}});
    // The id belongs to the connection's latest insert, so no other insert may come between.
    return qint64(c.lastInsertId());
}

DataSet abrirEntradaMateria(Connection& c, qint64 numero)
{
    return c.select(QStringLiteral("select * from contentradamateriaprima where numero = :n"),
                    {{QStringLiteral("n"), numero}});
}

// An empty result is also false, so false does not prove that the receipt exists.
bool entradaMateriaEncerrada(const DataSet& cab)
{
    return !cab.isEmpty() && cab.field(0, QStringLiteral("finalizado")).asString() == QLatin1String("S");
}

DataSet itensEntradaMateria(Connection& c, qint64 numero)
{
    return c.select(QStringLiteral("select * from entradamateriaprima where numero = :n order by inc"),
                    {{QStringLiteral("n"), numero}});
}

bool materiaNaEntrada(Connection& c, qint64 numero, const QString& codigo)
{
    return !c.select(QStringLiteral("select inc from entradamateriaprima where numero = :n and codigomateria = :c "
                                    "limit 1"),
                     {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}})
                .isEmpty();
}

// Takes code, description, unit and cost from row 0 of the material, so the item keeps the cost of
// that moment.
bool incluirItemEntradaMateria(Connection& c, const Sessao& s, qint64 numero, const DataSet& m, Currency quantidade)
{
    if (m.isEmpty() || quantidade <= Currency())
        return false;
    // Selecting from the header does three things at once: it supplies the branch, yields no row
    // when the receipt is closed or absent, and, through not exists, refuses a material already in
    // it. Anything but one inserted row is therefore a refusal.
    return c.exec(QStringLiteral("insert into entradamateriaprima (numero, codigofilial, codigomateria, descricao, "
                                 "unidade, quantidade, custo, data, operador) "
                                 "select numero, codigofilial, :c, :d, :u, :q, :cu, current_date, :o "
                                 "from contentradamateriaprima h where numero = :n and finalizado = 'N' "
                                 "and not exists (select 1 from entradamateriaprima e where e.numero = :n "
                                 "and e.codigomateria = :c)"),
                  {{QStringLiteral("n"), numero},
                   {QStringLiteral("c"), m.field(0, QStringLiteral("codigo")).asString()},
                   {QStringLiteral("d"), m.field(0, QStringLiteral("descricao")).asString()},
                   {QStringLiteral("u"), m.field(0, QStringLiteral("unidade")).asString()},
                   {QStringLiteral("q"), QVariant::fromValue(quantidade)},
                   {QStringLiteral("cu"), QVariant::fromValue(m.field(0, QStringLiteral("custo")).asCurrency())},
                   {QStringLiteral("o"), s.operador}}) == 1;
}

// The item must belong to the given receipt and that receipt must be open; otherwise nothing is
// deleted and the answer is false.
bool excluirItemEntradaMateria(Connection& c, qint64 numero, qint64 inc)
{
    return c.exec(QStringLiteral("delete from entradamateriaprima where inc = :i and numero in "
                                 "(select numero from contentradamateriaprima where numero = :n and finalizado = 'N')"),
                  {{QStringLiteral("i"), inc}, {QStringLiteral("n"), numero}}) == 1;
}

// Multiplies the quantities and costs stored in the items, not the register's present costs. A
// receipt without items sums to NULL, returned as zero.
Currency totalEntradaMateria(Connection& c, qint64 numero)
{
    const QVariant v = c.scalar(QStringLiteral("select sum(quantidade * custo) from entradamateriaprima "
                                               "where numero = :n"),
                                {{QStringLiteral("n"), numero}});
    return v.isNull() ? Currency() : Currency::fromString(v.toString());
}

// No transaction is opened here because the procedure runs its own; the whole call is what gets
// repeated on a conflict.
void encerrarEntradaMateria(Connection& c, qint64 numero, const QString& operador)
{
    db::repetirSeConflito(c, [&] {
        c.call(QStringLiteral("CALL EncerrarEntradaMateriaPrima(:n, :o)"),
               {{QStringLiteral("n"), numero}, {QStringLiteral("o"), operador}});
    });
}

DataSet entradasMateriaAbertas(Connection& c)
{
    return c.select(QStringLiteral("select * from contentradamateriaprima where finalizado = 'N' order by numero"));
}

bool excluirEntradaMateria(Connection& c, qint64 numero)
{
    return db::repetirSeConflito(c, [&]() -> bool {
        // Created inside the repeated block so that each attempt has its own transaction.
        Transaction t(c);
        // The header goes first because its delete is also the test: a closed or absent receipt
        // gives a count of 0, and the method leaves before any item is touched.
        if (c.exec(QStringLiteral("delete from contentradamateriaprima where numero = :n and finalizado = 'N'"),
                   {{QStringLiteral("n"), numero}}) != 1)
            return false;
        c.exec(QStringLiteral("delete from entradamateriaprima where numero = :n"), {{QStringLiteral("n"), numero}});
        t.commit();
        return true;
    });
}

} // namespace fabrica
