#pragma once
// The customer list's searches: nine modes over the list columns (sqlListaClientes), the picker's
// preload, the full row of one customer, the balances of a list row, the renewal test and the log of
// the record's openings (consultaclientes). Every typed text reaches SQL bound; in the prefix modes a
// typed "%" or "_" is a plain character.

#include "core/Sessao.h"
#include "customers/Servicos.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <optional>

namespace clientes {

enum class ModoPesquisa { Nome, Codigo, Cpf, Cnpj, Pai, Mae, Conjuge, Avalista, Apelido };

struct Pesquisa {
    ModoPesquisa modo = ModoPesquisa::Nome;
    QString texto;
    // Name mode only: the customers of one branch ("Apenas da Filial"), deactivated ones too ("Ver
    // Desativados").
    bool apenasFilial = false;
    QString filial;
    bool verDesativados = false;
};

// A statement with its bound values.
struct Consulta {
    QString sql;
    Params params;
};

// The statement of a search, or nothing when the text is blank.
std::optional<Consulta> montarPesquisa(const Pesquisa& p);
// The rows of a search (list columns), or nothing when the text is blank (no query runs).
std::optional<DataSet> procurar(Connection& c, const Pesquisa& p);

// The message and kind a failed search of the mode shows.
std::pair<QString, QChar> mensagemErroPesquisa(ModoPesquisa modo);

// Whether the mode takes digits only (code, CPF, CNPJ).
bool soDigitos(ModoPesquisa modo);

// The picker's preload: customers of one code, or whose name begins with the text, at most `limite`.
Consulta consultaPreCarga(const PreCarga& p);
DataSet preCarregar(Connection& c, const PreCarga& p);

// The first 30 customers by name (a list opened before any search): a shop whose customers' names do not
// begin with "A" sees its customers, not an empty list.
Consulta consultaInicial();
DataSet listaInicial(Connection& c);

// Every column of one customer (empty when the code does not exist).
DataSet carregarCliente(Connection& c, qint64 codigo);

// The balances of a list row.
struct Saldos {
    Currency credito, debito, saldo, cheques, saldoTotal, av;
};
Saldos saldosDaLinha(const DataSet& lista, int linha);

// Whether a registration of `dataCadastro` is due for renewal `meses` months later, on `hoje`.
bool cadastroVencido(const QDate& dataCadastro, int meses, const QDate& hoje);

// The renewal: the record date becomes today.
void renovarCadastro(Connection& c, qint64 codigo);
// The description of a branch (filiais), empty when none.
QString nomeDaFilial(Connection& c, const QString& filial);

// ---- The log of the record's openings ----
// The last twenty openings of a customer, by code or by a non-empty CPF, newest first.
DataSet consultas(Connection& c, qint64 codigo, const QString& cpf);
// Writes an opening unless the newest one is of this branch and of the working date. True when written.
bool registrarConsulta(Connection& c, const Sessao& s, qint64 codigo, const QString& nomeFilial, const QString& cpfcnpj,
                       const DataSet& ultimas);

} // namespace clientes
