#pragma once
// The invoice registers: the series of a branch (serienf) with the number of the last invoice issued in
// each, the natures of operation of a branch (naturezanf) and the complementary texts shared by every
// branch (infocomplementarnf). Plain statements with bound values; database errors reach the caller.

#include "platform/db/Connection.h"

#include <QString>

namespace notas {

// --- series ---

// The branch's series, in series order.
DataSet series(Connection& c, const QString& filial);

// The series as typed, rewritten as three digits: empty gives "001", a whole number is padded with
// zeros, any other text comes back as typed.
QString normalizarSerie(const QString& texto);

enum class ResultadoSerie {
    Gravada,
    NaoNumerica,     // the series is not a whole number: nothing is said
    ForaDaFaixa,     // "A série deve ser de 1 a  999!"
    SemDescricao,    // "Digite a descrição da série !"
    JaCadastrada,    // "Série já cadastrada!"
    SequencialMudou, // the last number changed on another workstation since it was read
    SerieAusente,    // the row was deleted meanwhile
};
// The operator's message of a refusal; empty for Gravada and NaoNumerica.
QString mensagem(ResultadoSerie r);

struct Serie {
    QString serie;
    QString descricao;
    qint64 sequencial = 0;
};

// The checks of a new series, in order (number, range, description, not yet in the branch). The series
// text is normalised first.
ResultadoSerie validarSerie(Connection& c, const QString& filial, const Serie& s);
// Inserts a checked series (upper-case description). A duplicate that another workstation inserted
// after the check is JaCadastrada.
ResultadoSerie incluirSerie(Connection& c, const QString& filial, const Serie& s);
// Writes the description; writes the last number only when the operator changed it from the value
// read (`sequencialLido`), and only while the row still holds that value, so a number advanced by an
// invoice on another workstation is never put back.
ResultadoSerie alterarSerie(Connection& c, qint64 inc, const QString& descricao, qint64 sequencialLido,
                            qint64 sequencialNovo);
void excluirSerie(Connection& c, qint64 inc);

// --- natures of operation ---

DataSet naturezas(Connection& c, const QString& filial);
void incluirNatureza(Connection& c, const QString& filial, const QString& natureza);
void alterarNatureza(Connection& c, qint64 inc, const QString& natureza);
void excluirNatureza(Connection& c, qint64 inc);

// --- complementary texts ---

DataSet textosComplementares(Connection& c);
// The texts, the branch's standard invoice message stored first when there is none yet.
DataSet textosComplementaresOuMensagem(Connection& c, const QString& mensagemNota);
void incluirTextoComplementar(Connection& c, const QString& texto);
void alterarTextoComplementar(Connection& c, qint64 id, const QString& texto);
void excluirTextoComplementar(Connection& c, qint64 id);

} // namespace notas
