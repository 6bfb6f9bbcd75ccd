#pragma once
// The stock inventory book: per branch, year and number (1 to 12) one continventario header and its
// produtosinventario items, copies of the branch's product rows with the inventoried quantity and
// the unit cost (customedio). An inventory is created from stock, imported from a closed one or filled
// product by product, corrected item by item and finally closed, after which nothing changes it.
//
// Every addition is one INSERT ... SELECT writing the items' final year, number, quantity, cost and
// total, in one transaction with its header (created when missing, never twice: the header's key is
// branch + year + number). Every item write acts only while the header is open and carries
// inventarioencerrado = 'N'.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>
#include <QStringList>

struct Sessao;

namespace inventario {

// The inventory a screen names: branch, year and number.
struct Chave {
    QString filial;
    int ano = 0;
    int numero = 0;
};

// "01" to "12": the number a box holds, or 0 when the text is no number from 1 to 12.
int numeroValido(const QString& texto);
extern const QString textoApenas12; // "Apenas 12 inventários são permitidos por ano !"

// Highest running number of all headers (0 when there is none); with encerrados, of closed ones.
qint64 ultimoInventario(Connection& c, bool encerrados = false);
// The header by running number or by its key; empty when there is none.
DataSet lerCabecalho(Connection& c, qint64 inc);
DataSet lerCabecalho(Connection& c, const Chave& k);
// The inventories list: every branch's headers of this and last year, newest first.
DataSet listarInventarios(Connection& c);
// Whether the inventory has an item; whether its header is closed.
bool temItens(Connection& c, const Chave& k);
bool estaEncerrado(Connection& c, const Chave& k);

// The grid's search; an empty filter gives the first 100 items by description.
struct Filtro {
    QString descricao; // items whose description begins with it
    QString codigo;    // items whose code begins with it
    bool qtdMaior = false;
    qint64 qtd = 0;
    bool marcados = false;
    QString grupo;    // "Todos" or empty: any
    QString subgrupo; // "Todos" or empty: any
    qint64 linhas = 100;
};
DataSet lerItens(Connection& c, const Chave& k, const Filtro& f = {});
// The groups and subgroups (of one group, or all for an empty one) by name.
QStringList grupos(Connection& c);
QStringList subgrupos(Connection& c, const QString& grupo);

// The inventory total: sum over the items with a positive quantity of quantidade x customedio, each
// product truncated to the cent.
Currency somar(Connection& c, const Chave& k);
struct Contadores {
    qint64 itens = 0;
    qint64 marcados = 0;
    qint64 comSaldo = 0;
};
Contadores contar(Connection& c, const Chave& k);

// Creation from the session's branch stock: header and every "0 - Produto" row of its product table
// with quantidade + qtdretida and the average cost at full precision. 0 when the inventory already
// has a header or items (nothing written); else the new header's running number.
qint64 criarDoEstoque(Connection& c, const Sessao& s, int ano, int numero);

// The import of a closed inventory of the session's branch into the empty inventory k.
enum class Importacao { Importado, NaoVazio, NaoEncerrado, Encerrado };
Importacao importarEncerrado(Connection& c, const Sessao& s, const Chave& k, int anoOrigem, int numeroOrigem);

// "&Novo": the addition by code, description prefix, or group and subgroup, from the branch's product
// table (k.filial), average cost rounded to the cent.
enum class Inclusao {
    Incluido,
    NaoEncontrado, // code: not a product of the branch
    JaIncluido,    // code already in; or an item of the description or group already in: nothing added
    Encerrado,     // the inventory is closed
};
// The product row of the branch for a code (SelectProdutosCampos columns); empty when there is none.
DataSet produtoDaFilial(Connection& c, const QString& filial, const QString& codigo);
Inclusao incluirCodigo(Connection& c, const Sessao& s, const Chave& k, const QString& codigo);
Inclusao incluirDescricao(Connection& c, const Sessao& s, const Chave& k, const QString& descricao);
Inclusao incluirGrupo(Connection& c, const Sessao& s, const Chave& k, const QString& grupo, const QString& subgrupo);

// Item changes; each returns false when the inventory is closed (nothing written).
bool alterarItem(Connection& c, const Chave& k, const QString& codigo, Currency quantidade, Currency custo);
bool excluirItem(Connection& c, const Chave& k, const QString& codigo);
bool excluirMarcados(Connection& c, const Chave& k);
bool inverterMarca(Connection& c, const Chave& k, const QString& codigo);
bool inverterMarcas(Connection& c, const Chave& k, const QStringList& codigos);
bool desmarcar(Connection& c, const Chave& k, const QStringList& codigos);
bool marcarTodos(Connection& c, const Chave& k, bool marcar);
// The cost basis: "custofornecedor" or "custo" (anything else throws std::invalid_argument) rounded to
// the cent becomes the average cost of every item.
bool mudarCusto(Connection& c, const Chave& k, const QString& campoCusto);

// The closing, in one transaction: the header (which must still be open), the items' closed flag,
// date and operator, the drop of items without a positive quantity and the header's total computed
// from the remaining rows.
enum class Encerramento { Encerrado, JaEncerrado, SemCabecalho };
Encerramento encerrar(Connection& c, const Sessao& s, const Chave& k);

// The deletion of an open inventory (header, items and the audit row) in one transaction; false when
// the header is closed or gone.
bool excluirInventario(Connection& c, const Sessao& s, qint64 inc);

// The year-turn inventory of the session's branch for the year: the branch's next number, its header
// and every "0 - Produto" row with quantidade + qtdretida + qtdvencidos. Throws DbError (nothing
// written) on failure or when the year holds 12 inventories of the branch. Returns the number.
int criarInventarioAnual(Connection& c, const Sessao& s, int ano);

// A typed text as a LIKE prefix: '%', '_' and '\' escaped, then '%'.
QString prefixoLike(const QString& texto);

} // namespace inventario
