/*
 * Holds the sector table with its lookups in both directions, and assembles SQL conditions whose
 * values travel as bound parameters. The lookups and the entry list all scan the one table in
 * setores(), so a sector is added or reordered there alone.
 */
#include "analysis/FiltrosReceber.h"

#include "platform/db/Like.h"

namespace gerencial {

const std::vector<Setor>& setores()
{
    static const std::vector<Setor> s = {
        {QStringLiteral("Todos"), QStringLiteral("Todos")},
        {QStringLiteral("Crediário Venda"), QStringLiteral("Venda")},
        {QStringLiteral("Crediário Financiamento"), QStringLiteral("Crediario")},
        {QStringLiteral("Empréstimo Dinheiro"), QStringLiteral("Emprestimo DH")},
        {QStringLiteral("Empréstimo Cheque"), QStringLiteral("Emprestimo CH")},
        {QStringLiteral("Compra de Títulos"), QStringLiteral("Compra TI")},
        {QStringLiteral("Serviços"), QStringLiteral("Servicos")},
        {QStringLiteral("Renegociação"), QStringLiteral("Renegociacao")},
    };
    return s;
}

QStringList textosSetores()
{
    QStringList l;
    for (const Setor& s : setores())
        l << s.texto;
    return l;
}

// The comparison is exact: "Crediário Venda" gives "Venda", while a code typed directly, such as
// "Venda", matches no entry and comes back unchanged.
QString codigoSetor(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return QStringLiteral("Todos");
    for (const Setor& s : setores())
        if (s.texto == texto)
            return s.codigo;
    return texto;
}

QString textoSetor(const QString& codigo)
{
    for (const Setor& s : setores())
        if (s.codigo == codigo)
            return s.texto;
    return QStringLiteral("Todos");
}

// With n = 5, "00001 Centro" gives "00001" and "12    Centro" gives "12".
QString codigoDaEntrada(const QString& entrada, int n)
{
    QString c = entrada.left(n);
    while (c.endsWith(u' '))
        c.chop(1);
    return c;
}

// coluna and nome go into the SQL as they are, so they must be fixed names; nome must also be
// unique within the statement.
void Condicoes::igual(const QString& coluna, const QString& nome, const QVariant& valor)
{
    sql += QStringLiteral(" and %1 = :%2").arg(coluna, nome);
    valores.push_back({nome, valor});
}

void Condicoes::prefixo(const QString& coluna, const QString& nome, const QString& texto)
{
    sql += QStringLiteral(" and %1 like :%2").arg(coluna, nome);
    valores.push_back({nome, db::prefixoLike(texto)});
}

} // namespace gerencial
