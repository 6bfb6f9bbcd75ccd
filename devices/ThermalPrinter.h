#pragma once
// The non-fiscal thermal printer of a workstation whose ecf.modeloimpressora is "5", with the four
// calls of its vendor library that the withdrawal slips use: a bitmap, formatted text, the paper cut
// and raw commands (ESC 'v' 140 opens the cash drawer). This is a simulated printer: what it prints
// is appended to a readable tape, $TOLV_HOME/devices/mp2032/tape.txt (UTF-8), and kept in memory for
// the tests.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace devices::termica {

// Each returns 1 (success), as the library does.
int ImprimeBmpEspecial(const QString& arquivo, int largura, int altura, int rotacao);
// Texts are printed as given; the tape marks the letter type and bold, then italic, underline and
// expanded when set: "[T2 N] texto", "[T2 N S] texto".
int FormataTX(const QString& texto, int tipoLetra, int italico, int sublinhado, int expandido, int negrito);
int AcionaGuilhotina(int modo);
int ComandoTX(const QByteArray& comando, int tamanho);
// The printer model (7) and the port opened and closed by the main window; each returns 1.
int ConfiguraModeloImpressora(int modelo);
int IniciaPorta(const QString& porta);
int FechaPorta();
// The port opened now ("" when closed).
QString portaAberta();

// The tape printed in this run, one entry per call, and how many times the drawer was opened.
const QStringList& fita();
QString textoFita();
int aberturasGaveta();
void limpar();
QString caminhoFita();

} // namespace devices::termica
