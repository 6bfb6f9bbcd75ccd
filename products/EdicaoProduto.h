#pragma once
// Saving an edited product (T_FrmAltprodutos "&Confirmar") as one transaction: the product row by its
// old code, running number and branch; the service row; the copy to the branches when the head
// office keeps their registers; a code change carried to the compositions, grade rows, pictures and
// service row; a newly chosen picture; the audit rows of price, wholesale price and zero cost or
// margin; the grade rows of a newly chosen grade model. All or nothing.
//
// The product is a map column -> value of colunasEdicao(), built by the form from its fields.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace edicao {

// The columns the product statement assigns, in order (ultpreco and dataaltpreco are added before
// the price when it changed).
const QStringList& colunasEdicao();
// The columns copied to every branch row of the product (the price pair and the cost only on Yes).
const QStringList& colunasCopiaFiliais();

// The values the save compares with, taken from the product row as loaded.
struct Antigo {
    QString codigo;
    QVariant codigoinc;
    QString codigofilial;
    QString descricao;
    Currency preco;
    Currency custo;
    Currency precoatacado;
};
Antigo antigoDe(const DataSet& produto);

// Changed at four decimals.
bool precoMudou(const Antigo& a, const QVariantMap& novo);
bool custoMudou(const Antigo& a, const QVariantMap& novo);
bool atacadoMudou(const Antigo& a, const QVariantMap& novo);

struct Gravacao {
    QString tabela; // the branch's product table
    Antigo antigo;
    QVariantMap produto;            // colunasEdicao() values (codigo is the new code)
    QString precoTexto;             // the price as its edit shows it (service value, audit remark)
    bool copiarFiliais = false;     // head office keeping the branches' registers
    bool filiaisPreco = false;      // "Alterar preço nas filiais ?" answered Yes
    bool filiaisCusto = false;      // "Alterar custo nas filiais ?" answered Yes
    QByteArray imagem, imagemThumb; // a picture chosen on the screen (JPEG); empty: none
    QString filialSessao;           // the logged-in branch: a product's first picture is filed under it
};

struct Resultado {
    bool gravado = false;
    QString mensagem; // kind 'E' when not written
};

// The message of a save whose product row was changed or deleted elsewhere meanwhile.
QString mensagemNaoGravado();

Resultado gravar(Connection& c, const Gravacao& g);

} // namespace edicao
