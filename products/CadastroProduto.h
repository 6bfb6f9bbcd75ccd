#pragma once
// Registration of a new product (T_FrmCadProdutos) as plain steps: the code proposal, the checks of
// "&Confirmar", and the registration itself — the product row, its grade rows, its copies to the
// ticked branches with their grade rows, in one transaction, then AtualizarQdtRegistros.
//
// A product is given as a map of column -> value (the columns of colunasCadastro()); the form builds
// it from its fields. Column names in SQL come from that fixed list only; values are bound.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <optional>

namespace cadastro {

// The columns a new product row is written with, in order (codigofilial, codigo, codigoinc and the
// server dates are added by the registration).
const QStringList& colunasCadastro();

// --- Code proposal ---

struct Proposta {
    QString codigo;       // next code ("1" for an empty branch)
    QString ultimoTexto;  // "'Último produto cadastrado: <code> -  <description>'" (empty when none)
    qint64 codigoinc = 1; // next running number of the branch
};
// The last product of the branch (highest codigoinc) and the code after it: an integer code plus
// one; another code read as a number (its digits) plus one.
Proposta proporCodigo(Connection& c, const QString& tabela, const QString& codigofilial);
// The code after a given one, as the proposal counts.
QString codigoSeguinte(const QString& codigo);

// Whether the code exists at the branch (the code check on leaving the field).
bool codigoNaFilial(Connection& c, const QString& tabela, const QString& codigo, const QString& codigofilial);
// The management database a control system takes its codes from (configfinanc.bdorigemprevenda):
// whether the connected database is another one. An empty name means there is none.
bool usaBancoGestao(const QString& bancoConectado, const QString& bancoGestao);
// The product of that code and branch in the management database's product table (empty when there is
// none). The database name must be a plain identifier (letters, digits, '_', '$'); another name raises
// std::invalid_argument with the text for the operator.
DataSet produtoNaGestao(Connection& c, const QString& bancoGestao, const QString& tabela, const QString& codigo,
                        const QString& codigofilial);
// Whether the code exists anywhere in the table (the check of "&Confirmar").
bool codigoNaTabela(Connection& c, const QString& tabela, const QString& codigo);
// A barcode already used in the table: "Código de barras já cadastrado!..." with the product's code,
// description and situation; "Código reservado ao uso interno !" for "8982"; empty when free.
QString conferirCodigoBarras(Connection& c, const QString& tabela, const QString& codigobarras);

// --- Checks of "&Confirmar" ---

struct Parametros {
    bool emitirNFe = false;        // configfinanc.EmitirNF_e
    bool exigeCustoPreco = false;  // configfinanc.prodcadcustopreco
    bool codigoAutomatico = false; // configfinanc.prodcodaut
    QString tipoEmpresa;           // filiais.tipoempresa
};

struct Recusa {
    QString mensagem; // empty: accepted
    QChar tipo = u'C';
    QString campo; // column whose field gets the focus
};
// Steps 1 to 7 of "&Confirmar": description, code, NCM, group, subgroup, cost and price, PIS/COFINS.
// A packing quantity of 0 becomes 1 in the map.
Recusa conferir(QVariantMap& produto, const Parametros& p);

// --- Registration ---

struct Registro {
    QString tabela;                 // "produtos" or "produtosfilial" (from the branch)
    QString codigofilial;           // branch registered in
    QVariantMap produto;            // colunasCadastro() values
    QString codigoVinculado;        // empty: no linked code (NULL)
    QStringList filiaisCopia;       // branches ticked for a copy (head office only)
    QByteArray imagem, imagemThumb; // JPEG bytes; empty: no picture
};

struct Resultado {
    bool gravado = false;
    QString mensagem;             // refusal (kind 'I') when not written
    QString codigo;               // code registered
    QStringList filiaisIgnoradas; // ticked branches that already had the code (left as they were)
};

// Writes the product: the code is checked against the whole table (automatic codes step past taken
// codes, at most 1000 times); the row, its picture, its grade rows and the branch copies are written
// in one transaction; then AtualizarQdtRegistros is called.
Resultado registrar(Connection& c, const Registro& r, bool codigoAutomatico);

// Copies a head-office product row into produtosfilial for a branch, listing the columns both tables
// have, with the branch code and zeroed stock counters when `zerar` is set.
void copiarParaFilial(Connection& c, const QString& tabelaOrigem, const QString& codigo, const QString& filialOrigem,
                      const QString& filialDestino, bool zerar);

// The columns of a table, in order (information_schema), cached per connection database.
QStringList colunasDaTabela(Connection& c, const QString& tabela);

// "Procurar imagens na internet": the image search on the internet for the first ten characters of
// the description.
QUrl enderecoBuscaImagens(const QString& descricao);

} // namespace cadastro
