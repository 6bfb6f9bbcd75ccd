#pragma once
// The non-fiscal thermal printer of a workstation (ecf.modeloimpressora "5" for the slips, ecf.modelocupom
// "10" for the sale receipt), with the calls of its vendor library that the program makes: a bitmap,
// formatted text, the paper cut and raw commands (ESC 'v' 140 opens the cash drawer). This is a
// simulated printer: what it prints is appended to a readable tape, $TOLV_HOME/devices/mp2032/tape.txt
// (UTF-8), and kept in memory for the tests.
//
// Return codes as the library's: 1 success; 0 communication error (the port is closed or the printer
// does not answer): nothing printed; -1 execution error (the printer answered but did not print: paper
// out, cover open). A call that fails prints nothing on the tape.
//
// Faults on demand: tests set them with simularFalha / forcarRetorno; a person at a demonstration
// writes one word into $TOLV_HOME/devices/mp2032/falha.txt ("porta" the port closed, "papel" the paper
// out, or a return code such as "-1"), read at every call; deleting the file ends the fault.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace devices::termica {

constexpr int Sucesso = 1;
constexpr int ErroComunicacao = 0;
constexpr int ErroExecucao = -1;

int ImprimeBmpEspecial(const QString& arquivo, int largura, int altura, int rotacao);
// Text as the library takes it: Windows-1252 bytes, a line ending where the bytes hold CR LF. The tape
// shows the text decoded from those bytes (a character the code page lacks arrives as '?'), after the
// marks of the letter type and bold, then italic, underline and expanded when set: "[T2 N] texto",
// "[T2 N S] texto".
int FormataTX(const QByteArray& texto, int tipoLetra, int italico, int sublinhado, int expandido, int negrito);
int AcionaGuilhotina(int modo);
int ComandoTX(const QByteArray& comando, int tamanho);
// The printer model (7) and the port opened and closed by the main window; each returns 1.
int ConfiguraModeloImpressora(int modelo);
int IniciaPorta(const QString& porta);
int FechaPorta();
// The port opened now ("" when closed).
QString portaAberta();

// Faults on demand: the port closed (every call answers 0), the paper out (every printing call answers
// -1), or one return code given to the next `vezes` printing calls (-1: every call until cleared).
enum class Falha { Nenhuma, PortaFechada, SemPapel };
void simularFalha(Falha f);
void forcarRetorno(int codigo, int vezes = -1);
QString caminhoFalha();

// The tape printed in this run, one entry per call, and how many times the drawer was opened.
const QStringList& fita();
QString textoFita();
// The bytes of every text received, in order, as the library got them.
const QByteArray& bytesRecebidos();
int aberturasGaveta();
// Forgets the tape and the faults.
void limpar();
QString caminhoFita();

} // namespace devices::termica
