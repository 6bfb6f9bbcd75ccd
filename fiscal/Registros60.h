#pragma once
// The fiscal register tables as the operator sees them: the hand entry of a Z reduction typed from the
// printed paper (60M, a copy of the printer's R01, R02, 60A per totaliser, R03 and GravarR, in one
// transaction), and the month's reductions by printer with their totalisers (the daily summary map),
// from which a typed reduction may be deleted.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Connection;

namespace fiscal {

// One reduction typed by hand. Counters are kept as typed (texts of digits).
struct DigitacaoReducao {
    QDate dataMovimento;
    QString ecfNumero; // three digits ("001")
    QString numeroSerie;
    QString modeloDocFiscal = QStringLiteral("2D");
    QString modeloECF;
    QString contadorInicial, contadorFinal, numeroReducaoZ, contadorReinicio;
    QDate dataReducao;
    QString horaReducao; // "hh:mm:ss"
    QDate data60m;
    Currency vendaBruta, totalGeral, gtInicial, vendaLiquida;
    // The totalisers, in the order their 60A rows are written.
    Currency cancelamentos, descontos, iss, isencao, naoIncidencia, substituicao;
    Currency aliq07, aliq12, aliq17, aliq25, aliq27; // ICMS tax bases per rate
    Currency totalICMSDebitado, valorICMS;
};

// The codes of the 60A rows with their amounts, in the order they are written (zero ones included).
struct Totalizador60A {
    QString codigo;
    Currency valor;
};
std::vector<Totalizador60A> totalizadores60A(const DigitacaoReducao& d);

// The sum of the five rate bases ("Total ICMS Debitado").
Currency somaBasesICMS(const DigitacaoReducao& d);
// The ICMS of the five rates, each base times its rate truncated to the cent ("Valor do ICMS").
Currency valorICMSDasAliquotas(const DigitacaoReducao& d);

// Why a typed reduction cannot be confirmed: the message (kind 'I') and, for a gross-sales difference,
// the calculation shown before it.
struct RecusaDigitacao {
    QString calculo;
    QString mensagem;
};
// The net, gross and required-field checks, in that order; nothing when the reduction may be saved.
std::optional<RecusaDigitacao> validarDigitacao(const DigitacaoReducao& d);

// What the printer's earlier registers tell when a printer number is chosen.
struct ReducaoAnterior {
    // From the printer's last 60M row (found by the three-digit number the entry writes).
    bool temRegistro60m = false;
    QString numeroSerie;
    QString contadorInicial = QStringLiteral("0"); // its final COO + 1, six digits
    QString numeroReducaoZ = QStringLiteral("0");  // its CRZ + 1, four digits
    // From the printer's last R02 before the movement date.
    bool temR02 = false;
    QString modeloECF, cooR02, croR02;
    Currency gtInicial;
};
ReducaoAnterior reducaoAnterior(Connection& c, const QString& ecfNumero, const QDate& dataMovimento);

// The printers of the R01 rows: "001-SERIAL" items.
QStringList impressorasR01(Connection& c);

// Writes the typed reduction of the branch in one transaction: 60M, the copy of the serial's latest R01
// with the movement date, R02, one 60A per non-zero totaliser, R03 from the day's 60A rows, then
// GravarR. A reduction of that printer serial and date already present is refused (the message is
// returned, nothing is written). Throws DbError (nothing written) on a database error.
std::optional<QString> gravarDigitacao(Connection& c, const QString& filial, const DigitacaoReducao& d,
                                       const QTime& agora);

// Counters as the entry rewrites them: a whole number left-filled with zeros to six digits; otherwise
// the text left-filled with zeros to four characters.
QString contadorSeisDigitos(const QString& texto);

// --- the daily summary map ---

// The 60M rows of a month, of one printer number (as typed) or of all when ecf is empty, ordered by
// printer number and reduction number.
DataSet reducoesDoMes(Connection& c, int mes, int ano, const QString& ecf);
// The positive totalisers of a reduction (its date, printer number, branch and printer serial: another
// printer answering the same number keeps its own), by code.
DataSet totalizadoresDaReducao(Connection& c, const QDate& data, const QString& ecfNumero, const QString& filial,
                               const QString& serie);

// A reduction captured from the printer may not be deleted.
bool reducaoDaECF(Connection& c, qint64 inc);
// Deletes a typed reduction (its 60M row and the 60A rows of its date, printer number, branch and serial)
// in one transaction; the R01-R03 rows stay. Throws DbError.
void excluirReducao(Connection& c, qint64 inc);

} // namespace fiscal
