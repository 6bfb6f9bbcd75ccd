#pragma once
// The customer list's selections as one value: the filter type of "Filtragem" (all, birthdays, new,
// delinquent, changed) with its common criteria and the one-run extra condition, the restriction
// filter of "SPC / Cobrança", and the relationship filter's profile criteria. Every statement the list,
// the printed list, the letters, the labels and the SPC marking run is built from this value with its
// values bound; a column name comes from the clientes columns read from the database, an operator
// from a fixed list. `textoLegivel` gives the statement with its values written in, for reading only.
//
//   clientes::FiltroClientes f;
//   f.tipo = clientes::FiltroClientes::Tipo::Aniversariantes;
//   f.dataI = f.dataF = hoje; f.filial = "00001";
//   const DataSet rows = clientes::filtrar(c, f, hoje);

#include "customers/Pesquisa.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace clientes {

// The extra condition of "Outras filtragens": a clientes column, one of the seven operators, a value.
struct CondicaoExtra {
    enum class Operador { Igual, Menor, MenorIgual, Maior, MaiorIgual, Contem, Diferente };
    QString coluna;
    Operador operador = Operador::Igual;
    QString valor;
};
// The operators as the panel offers them, in the order of Operador.
const QStringList& nomesOperadores();

// The relationship filter's own criteria (months become days at 30.42 a month).
struct CriteriosCrm {
    bool incluirInadimplente = true; // "Não": only instalments of purchases under 30 days old
    QString estadoCivil;             // "" = "Todos"
    QString sexo;                    // "" = "Todos", else "M" or "F"
    int clienteMeses = 0;            // registered more than n months ago
    int semCompraMeses = 0;          // no purchase for more than n months
    int comCompraMeses = 0;          // a purchase within n months
};

struct FiltroClientes {
    enum class Tipo { Nenhum, Todos, Aniversariantes, Novos, Inadimplentes, Alterados, Spc, Crm };
    enum class Ordem { Nome, Endereco };
    enum class SomenteSpc { Todas, Sim, Nao };

    Tipo tipo = Tipo::Nenhum;
    QDate dataI, dataF;
    int dias = 0;             // "Dias"
    bool pelaCompra = false;  // delinquents by purchase date instead of due date
    bool pre = true;          // "Pré": customers with a "não cobrar até" date ahead are kept
    bool conjuge = false;     // birthdays of the spouse
    bool marcados = false;    // only customers marked "X"
    QString filial;           // branch code, "" or "Todas" = every branch
    QString situacao;         // "" or "Todas", "Todas Ñ Restritiva", or a situation
    QString cidade, bairro;   // "" = any
    QString tipoCliente;      // "" or "Todos" = any
    Currency salario;         // salary at least (0: no criterion)
    int cartas = 0;           // delinquents: at most this many collection letters (0: none)
    int diasUltimaCarta = 0;  // delinquents: last letter at least this many days ago (0: none)
    std::optional<CondicaoExtra> extra;
    Ordem ordem = Ordem::Nome;

    // The restriction filter: instalments overdue by more than `diasSpc` days, or (todasSpc) every
    // customer with an instalment sent to the credit-protection service.
    int diasSpc = 0;
    SomenteSpc somenteSpc = SomenteSpc::Todas;
    bool todasSpc = false;

    CriteriosCrm crm;

    bool todasFiliais() const;
};

// Which columns a statement reads: the list's (sqlListaClientes) or every column of clientes (the
// printed list, the letters and the labels).
enum class Colunas { Lista, Completas };

// The statement of a filter (Tipo::Nenhum throws std::invalid_argument). `colunasClientes` are the
// columns an extra condition may name (colunasClientes()); a column outside it throws
// std::invalid_argument.
Consulta montarFiltro(const FiltroClientes& f, const QDate& hoje, const QStringList& colunasClientes,
                      Colunas colunas = Colunas::Lista);
// The columns of clientes, as the database has them.
QStringList colunasClientes(Connection& c);
// Runs a filter.
DataSet filtrar(Connection& c, const FiltroClientes& f, const QDate& hoje, Colunas colunas = Colunas::Lista);
// The statement with its values written in, for the operator to read (nothing runs it).
QString textoLegivel(const Consulta& q);
// The count text the list shows after a filter ("Clientes encontrados:   ", ...).
QString textoContagem(const FiltroClientes& f);

// "Marcar parcelas SPC": marks as sent to the credit-protection service (spc "S", dataspc today) every
// open instalment overdue by more than `diasSpc` days, of every branch and customer: the branch and the
// "Sim"/"Não" choice of the list select what is shown, not what is marked. Returns the instalments
// marked.
int marcarParcelasSpc(Connection& c, int diasSpc, const QDate& hoje);

// ---- Marks ----
// Marks the customer when `marcado` (as the list shows it) is not "X", unmarks him otherwise.
void alternarMarca(Connection& c, qint64 codigo, const QString& marcado);
// Unmarks the customers of one branch.
void desmarcarTodos(Connection& c, const QString& filial);
// Every marked customer (of every branch), or every customer, by name.
Consulta consultaMarcados(bool soMarcados);
DataSet listarMarcados(Connection& c, bool soMarcados);

} // namespace clientes
