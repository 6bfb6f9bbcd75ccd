/*
 * Fetches the customers to print labels for, using its own short queries for marked or single
 * customers and handing a filter selection to filtrar.
 */
#include "customers/Etiquetas.h"

#include <stdexcept>

namespace clientes {

DataSet clientesEtiquetas(Connection& c, SelecaoEtiquetas s, qint64 codigo, const FiltroClientes* filtro,
                          const QDate& hoje)
{
    static const QString colunas =
        QStringLiteral("select codigo, nome, endereco, numero, bairro, cidade, estado, cep from clientes ");
    switch (s) {
    case SelecaoEtiquetas::Marcados:
        return c.select(colunas + QStringLiteral("where marcado = 'X' order by nome"));
    case SelecaoEtiquetas::UmCliente:
        return c.select(colunas + QStringLiteral("where codigo = :codigo"), {{QStringLiteral("codigo"), codigo}});
    case SelecaoEtiquetas::Filtro:
        // Only this selection uses the filter pointer; the others accept null.
        if (!filtro)
            throw std::invalid_argument("etiquetas sem filtro");
        return filtrar(c, *filtro, hoje, Colunas::Completas);
    }
    // Reached only by a value that no case handles.
    return {};
}

} // namespace clientes
