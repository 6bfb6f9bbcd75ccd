#pragma once
// The product under the register grid's cursor, as the register's panels (price change, promotion)
// read it: empty when the grid lists nothing.

#include "platform/db/Currency.h"
#include "products/ProdutosDados.h"

#include <QString>

namespace produtos {

struct ProdutoDaGrade {
    bool vazio = true;
    QString codigo, descricao, situacao;
    Currency preco, custo;
};

inline ProdutoDaGrade produtoDaGrade()
{
    ProdutoDaGrade p;
    const DataSet& l = dados().ClientDataSetPrd1Pesq;
    if (l.isEmpty() || l.eof())
        return p;
    p.vazio = false;
    p.codigo = l.field(QStringLiteral("codigo")).asString();
    p.descricao = l.field(QStringLiteral("descricao")).asString();
    p.situacao = l.field(QStringLiteral("situacao")).asString();
    p.preco = l.field(QStringLiteral("precovenda")).asCurrency();
    p.custo = l.field(QStringLiteral("custo")).asCurrency();
    return p;
}

} // namespace produtos
