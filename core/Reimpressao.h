#pragma once
// The reprint terminal's look-up of a sale document by its number: a receipt of instalments is not
// reprinted here, and a text that is not a number finds nothing.

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace reimpressao {

struct Documento {
    int documento = 0;
    QString ip, filial, operador;
    QDate data;
};

enum class Consulta { Encontrado, Recebimento, NaoEncontrado };

struct ResultadoConsulta {
    Consulta situacao = Consulta::NaoEncontrado;
    Documento documento;
};

// Throws DbError.
ResultadoConsulta consultarDocumento(Connection& conexao, const QString& digitado);

} // namespace reimpressao
