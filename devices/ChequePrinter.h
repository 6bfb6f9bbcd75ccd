#pragma once
// The cheque printer of a workstation whose ecf.impressoracheque is "1": the three calls of its vendor
// library (BemaDP32) that the cheque filling makes. This is a simulated printer: each cheque it fills
// is appended to a readable tape, $TOLV_HOME/devices/bemadp32/tape.txt (UTF-8), and kept in memory for
// the tests. Return codes as the library's: 1 success, 0 communication error (the port is not open or
// did not open), -2 an invalid parameter, -3 a bank not found in its banks file. Tests make a call
// answer a given code.

#include <QString>
#include <QStringList>

namespace devices::cheque {

// Opens the serial port ("COM1"); 1, or 0 when it does not open.
int Bematech_DP_IniciaPorta(const QString& porta);
// Fills one cheque: bank (3 digits), value ("##0.00"), payee, city, date (dd/mm/yyyy), message. The
// tape gets "CHEQUE banco valor favorecido cidade data".
int Bematech_DP_ImprimeCheque(const QString& banco, const QString& valor, const QString& favorecido,
                              const QString& cidade, const QString& data, const QString& mensagem);
int Bematech_DP_FechaPorta();

// Tests: the next calls of a function ("IniciaPorta", "ImprimeCheque") answer `codigo` until cleared;
// an empty name clears every forced code.
void forcarRetorno(const QString& funcao, int codigo);
const QStringList& fita();
void limpar();
QString caminhoFita();

} // namespace devices::cheque
