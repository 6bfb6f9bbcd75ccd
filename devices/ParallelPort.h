#pragma once
// The parallel port "Lpt1:" of a workstation with a plain printer, and the cash drawer hung on it.
// What is copied to the port is appended to $TOLV_HOME/devices/lpt1/port.bin; the drawer opens on the
// command ESC "v" 140.

#include <QByteArray>
#include <QString>

namespace devices::lpt1 {

// Copies the bytes of a local file to the port; false when the file cannot be read.
bool copiarArquivo(const QString& arquivoLocal);
// Everything the port received in this run, and the times its drawer opened.
QByteArray recebido();
int aberturasGaveta();
void limpar();

} // namespace devices::lpt1
