/*
 * Chooses the product table and builds a session by copying the globals, so a later change to a
 * global does not reach a session already taken.
 */
#include "core/Sessao.h"

#include "core/Globals.h"

QString tabelaProdutosValida(const QString& nome)
{
    return nome.trimmed().compare(QLatin1String("produtosfilial"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("produtosfilial")
               : QStringLiteral("produtos");
}

QString tabelaProdutosDaFilial(const QString& filial)
{
    return filial == QLatin1String("00001") ? QStringLiteral("produtos") : QStringLiteral("produtosfilial");
}

QString Sessao::tabelaDeProdutos() const
{
    // The field is public and may hold any text, so it is checked again at each call; an empty one
    // gives "produtos".
    return tabelaProdutosValida(tabelaProdutos);
}

Sessao sessaoAtual()
{
    Sessao s;
    s.filial = glb_filial;
    s.operador = glb_operador;
    s.estacao = glb_ip;
    s.grupo = glb_grupo;
    s.data = glb_data;
    s.matriz = glb_matriz;
    s.tabelaProdutos = tabelaProdutosValida(glb_tabelaProdutos);
    return s;
}
