#pragma once
// Suppliers (fornecedores) and manufacturers (fabricantes): two registers of one shape. A partner is
// known by other tables through its fantasy name (empresa): goods-receipt headers, payables and the
// products' manufacturer; its codigo identifies the row inside its register. Rows are never removed:
// "Excluído" in situacao marks a deleted one.
//
// Every statement binds its values; the table and the searched column come from the fixed lists below.

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

struct Sessao;

namespace parceiros {

enum class Cadastro { Fornecedores, Fabricantes };
// "fornecedores" / "fabricantes".
QString tabela(Cadastro c);

// The columns a search may compare: "Fantasia", "CNPJ", "Razão Social", "Código".
enum class Campo { Fantasia, CNPJ, RazaoSocial, Codigo };
QString coluna(Campo c);
// The label shown before the search box for a column ("Nome Fantasia:", "CNPJ :", ...).
QString rotulo(Campo c);

extern const QString Excluido; // "Excluído"

// How a search compares the typed text: contained anywhere, or at the start.
enum class Comparacao { Contem, Comeca };
struct Busca {
    Campo campo = Campo::Fantasia;
    QString texto;
    Comparacao comparacao = Comparacao::Contem;
    bool mostrarExcluidos = false;
    bool ordenar = true; // order by empresa
    int limite = 0;      // 0: no limit
};
// Rows of the register matching the search (every column).
DataSet buscar(Connection& c, Cadastro cad, const Busca& b);
// The initial list: every row not deleted, by fantasy name.
DataSet listaInicial(Connection& c, Cadastro cad);

// The fields of the data-entry panel (digits only in CNPJ, CPF, CEP and phones).
struct Dados {
    QString razaosocial, empresa, cgc, inscricao, cpf, endereco, numero, tipoEndereco, bairro, tipoBairro, cidade,
        estado, cep, telefone, telefone2, telefone3, fax, fax2, fax3, contato1, contato2, contato3, email, observacao,
        categoria, retencao;
};

// Category items of "Informações fiscais" and withholding items (stored as their first character).
const QStringList& categorias();
const QStringList& retencoes();

// Inserts a row (codigofilial the session's branch) and returns its codigo (LAST_INSERT_ID).
qint64 inserir(Connection& c, const Sessao& s, Cadastro cad, const Dados& d);

// Updates the row `codigo` and renames the partner where its name is a key, all in one transaction:
// suppliers: the goods-receipt headers of that supplier take the new name and UF (headers carrying
// the supplier's code, or no code and the old name), the payables under the old name take the new
// name when it changed; manufacturers: the head-office products take the new name. Throws DbError
// (nothing changed) on a database error or when the row no longer exists.
void alterar(Connection& c, Cadastro cad, qint64 codigo, const Dados& d);

// Soft delete: suppliers by codigo; manufacturers every row of the same fantasy name. Returns rows marked.
qint64 excluir(Connection& c, Cadastro cad, qint64 codigo);

// Copies the row `codigo` into the other register (new codigo, today's datacad, no ult_compra, both
// flags "S"). False, nothing written, when the other register already holds an active row of that
// fantasy name.
bool exportar(Connection& c, Cadastro origem, qint64 codigo);

} // namespace parceiros
