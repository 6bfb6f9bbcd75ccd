#pragma once
// Form letters: the templates of maladireta, the first-name and placeholder rules, the recipients
// chosen by the customer list's filter, each collection letter's statement of open instalments, and
// the letter counters. The letters themselves are laid out by the screens (customers/screens/
// ImpressaoCartas.h) from the values built here.
//
//   const auto modelo = clientes::lerModeloCarta(c, inc);
//   const auto cartas = clientes::montarCartas(c, filtro, *modelo, opcoes, hoje);
//   ... lay them out and show them ...
//   clientes::avancarContadores(c, clientes::codigosDasCartas(cartas));

#include "customers/Filtros.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace clientes {

// ---- Templates ----
struct ModeloCarta {
    qint64 inc = 0;
    QString descricao, titulo, texto, rodape;
};
// Every template, by number.
DataSet modelosCarta(Connection& c);
std::optional<ModeloCarta> lerModeloCarta(Connection& c, qint64 inc);
// Inserts a template of the branch, dated by the server; returns its number.
qint64 incluirModeloCarta(Connection& c, const ModeloCarta& m, const QString& filial);
// Changes the template `m.inc`; false when no such template is left.
bool alterarModeloCarta(Connection& c, const ModeloCarta& m);
void excluirModeloCarta(Connection& c, qint64 inc);
// The item the template choice lists: the number padded to three digits, " | ", the description.
QString itemModeloCarta(qint64 inc, const QString& descricao);

// ---- Placeholders ----
// The position of the earliest separator of a name (blank, CR, LF, ! ? . , ; : ( )), -1 when none.
int PrimeiroSeparador(const QString& texto);
// The text before the earliest separator, the whole text when there is none.
QString PrimeiraPalavra(const QString& nome);
// "%n" replaced by the first name (title and body lines).
QString comNome(const QString& texto, const QString& primeiroNome);
// "%d" replaced by the footer's date text (footer lines).
QString comData(const QString& texto, const QString& dataRodape);
// The footer's date text: the city, ",  " and the date "dd/MM/yyyy" (the date alone when the branch
// has no city).
QString dataRodapePadrao(const QString& cidade, const QDate& hoje);
// A city with its state as the letters print them ("RECIFE-PE"), with what is there: the city or the
// state alone, nothing when both are empty (never a lone "-").
QString cidadeComEstado(const QString& cidade, const QString& estado, const QString& separador = QStringLiteral("-"));
// For birthday letters: the customer's birthday in the year given (day and month of his birth date).
QString dataRodapeAniversario(const QString& cidade, const QDate& nascimento, int ano);
// Stored text as printed lines (CR LF, CR or LF between lines).
QStringList linhasDoTexto(const QString& texto);

// ---- Recipients and statements ----
enum class TipoCarta { Aniversario, Cobranca };

// The customers of the filter, every column: birthday and invitation letters always by name, collection
// letters in the filter's own order.
DataSet destinatariosCarta(Connection& c, const FiltroClientes& f, const QDate& hoje, TipoCarta tipo);

struct LinhaExtrato {
    QString documento, parcela;
    QDate vencimento;
    Currency valor, juros, total; // valoratual - jurosacumulado, vrjuros + jurosacumulado, their sum
};
// A customer's open instalments by due date, of one branch or (filial "" or "Todas") of every branch.
// A failed read is tried once more after 700 ms; a second failure throws.
std::vector<LinhaExtrato> extratoCliente(Connection& c, qint64 codigo, const QString& filial);

// ---- The letters ----
struct OpcoesCarta {
    TipoCarta tipo = TipoCarta::Aniversario;
    bool extrato = false;   // collection letters: the statement of open instalments
    bool aniversario = false; // the list's filter is the birthday filter: the footer dates the birthday
    QString cidade;         // the branch's city, for the footer's date text
};

// One letter, placeholders replaced.
struct Carta {
    int linha = 0; // the recipient's row in `clientes`
    qint64 codigo = 0;
    QString titulo;
    QStringList corpo, rodape;
    std::vector<LinhaExtrato> extrato;
};

struct Cartas {
    DataSet clientes; // the recipients, every column
    std::vector<Carta> cartas;
    qint64 msConsultasExtrato = 0; // time spent reading the statements
};

// `progresso`, when given, hears (0, recipients) once the recipients are read, then (n, recipients) as
// the n-th letter is built.
Cartas montarCartas(Connection& c, const FiltroClientes& f, const ModeloCarta& m, const OpcoesCarta& o,
                    const QDate& hoje, const std::function<void(int feitas, int total)>& progresso = {});
std::vector<qint64> codigosDasCartas(const Cartas& cartas);

// The letter counters of the customers given: ncartas + 1 and dataultcarta = the server's date, at most
// once a day (a customer without a last-letter date counts). One statement; returns the rows changed.
int avancarContadores(Connection& c, const std::vector<qint64>& codigos);

} // namespace clientes
