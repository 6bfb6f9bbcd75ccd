#pragma once
// Return files of the banks' CNAB 240 collection (banks 001 and 104, extension ".ret") and the
// settlement of the boletos they report paid.
//
// A file is read whole and checked before anything is written: amounts are integer cents, so a
// malformed file inserts nothing. Its payments go into retornoboleto in one transaction, each matched
// at once with the one open instalment whose slip carries its whole nosso número, numbered by an account
// of the file's bank (banking/NossoNumero.h). A number no instalment carries, carried by a paid one or by
// several open ones, matches none: the row stays unmatched, named with its reason, and settles nothing. A
// file is known by its bank and its NSA: a second import of it is refused, and so is an NSA of 000000.
// The settlement pays each instalment by what the bank paid: in full when that covers it, else in part,
// the rest left open; each customer's receipt and till line are of one account, the one the slips were
// issued and returned on.
//
//   auto arq = banking::retorno240::ler(bytes);          // throws ArquivoInvalido
//   auto r = banking::retorno240::importar(c, sessao, arq); // r.jaProcessado: refused
//   auto b = banking::retorno240::baixar(c, sessao);     // the settlement of every matched pending row

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

struct Sessao;

namespace banking::retorno240 {

// A file that cannot be read as a return: the message says which line and why.
class ArquivoInvalido : public std::runtime_error {
public:
    explicit ArquivoInvalido(const QString& m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// One payment (segment U with the segment T before it).
struct Pagamento {
    QString banco;       // the segment T's bank
    QString nossoNumero; // the whole number: 001 11 (its check digit left out), 17 or 18 characters; 104 10
    QDate vencimento;
    Currency valor, tarifa, juros, descontos, valorpago, valorcreditado;
    QDate data; // the occurrence
};

struct Arquivo {
    QString banco; // "001" or "104": the last file header's
    int nsa = 0;   // the last file header's sequence number
    QVector<Pagamento> pagamentos;
};

// The file's bytes (Windows-1252, CRLF or LF). Throws ArquivoInvalido: no file header, a field read as a
// number that is not one, a date that is not one, a segment U without its segment T, a short line.
Arquivo ler(const QByteArray& bytes);

struct Importacao {
    bool jaProcessado = false; // the file was imported before (nothing inserted)
    int linhas = 0;            // rows inserted
    int casadas = 0;           // of them matched with an instalment
    QStringList naoCasadas;    // one line per row that matched none: its nosso número and why
};
// What the import says: "Dados inseridos com sucesso!", then the rows that matched no instalment.
QString mensagemImportacao(const Importacao& r);
// Inserts the file's payments for the session's branch and workstation and matches them; one
// transaction. A file already imported (same bank and NSA, or NSA 0) inserts nothing.
Importacao importar(Connection& c, const Sessao& s, const Arquivo& a);
// Whether the file was imported before (an NSA of 0 always counts as imported).
bool jaImportado(Connection& c, const Arquivo& a);

// The list: pending rows ("N") or settled ones ("S"), matched only (codigocliente > 0), of one file
// (nsa > 0) or, settled and of no file, of the payment dates inicio..fim. todasDoArquivo lists the rows
// of the file, matched or not: the pending ones, or (pendentes false) all of them.
struct Filtro {
    bool pendentes = true;
    QString banco;
    int nsa = 0;
    QDate inicio, fim;
    bool todasDoArquivo = false;
};
DataSet listar(Connection& c, const Filtro& f);

struct Totais {
    Currency valor, juros, descontos, tarifa, valorpago, creditado;
};
// The totals of the rows the list shows.
Totais totais(Connection& c, const Filtro& f);

struct Baixa {
    qint64 documento = 0; // the receipt document; 0: nothing was pending
    int parcelas = 0;     // instalments paid
    int titulos = 0;      // returned boletos settled
    QStringList parciais; // one line per instalment paid in part: its nosso número, the customer, what was paid
                          // and what stays open
};
// The message for a branch without an expense account for bank fees (empty: it has one).
QString semContaDespesa(Connection& c, const QString& filial);
// Settles every matched pending row: per customer one receipt document "BL" of what the customer paid,
// the instalments paid by it, one cash line of it with the bank's fee.
// All or nothing; two workstations at once never settle a row twice.
Baixa baixar(Connection& c, const Sessao& s);

// "Excluir Boleto": deletes one row and writes the audit row; one transaction. False: no such row.
bool excluir(Connection& c, const Sessao& s, qint64 inc);

// The lines of the instalments a settlement (its batch key) paid in part.
QStringList pagasEmParte(Connection& c, const QString& chave);
// The final message of a settlement, with the instalments paid in part.
QString mensagemBaixa(const Baixa& b);

} // namespace banking::retorno240
