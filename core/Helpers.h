#pragma once
// Plain helpers shared by every subsystem: text, numbers, dates, INI files, outside programs,
// the workstation address and the scrambler of the configuration files. None keeps state.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class Field;

// Every character XORed with every character of the key in turn; applying it twice gives the text back.
QString EmbaralhaTexto(const QString& Texto, const QString& Chave);

// Texto prefixed with "0" up to Tamanho characters; a longer text comes back whole, never cut.
QString CompletaZeros(const QString& Texto, int Tamanho);

// Quantidade copies of the character ("" for 0 or less): the "=" rules of the text reports.
QString ReplicarCaractere(QChar Caractere, int Quantidade);
// The integer in decimal, left-padded with "0" to Largura; a number with more digits than Largura
// gives Largura "*" characters. A negative number keeps its sign after the zeros (-5, 4 gives "00-5").
QString InteiroComZeros(qint64 Valor, int Largura);
// Texto of exactly Largura characters: cut to its first Largura, or filled on the right with Caractere.
QString TextoComTamanho(const QString& Texto, int Largura, QChar Caractere = QLatin1Char(' '));
// The characters before the first Caractere ("12 - Loja", '-' gives "12 "); the whole text when it
// does not occur.
QString TextoAntesDe(const QString& Texto, QChar Caractere);
// The text as a zero-terminated UTF-8 string for a call that takes a C string: constData() stays valid
// while the returned array lives.
QByteArray TextoTerminadoEmZero(const QString& Texto);

// Replaces Antigo (compared over Tamanho characters) by Novo while scanning the positions of the text
// as it was passed in; the scan goes on right after the insertion point, so an inserted text is scanned
// too ("a-b-c", "-", "--" gives "a-----b-c").
QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo, int Tamanho);

// The parts between separators, empty parts kept; an empty text gives one empty item.
QStringList SepararTexto(const QString& Texto, QChar Separador);

// A text stored as a 32-bit little-endian length followed by that many bytes (Windows-1252);
// empty when the length is 0 or less or the blob is shorter than 4 bytes.
QString LerTextoBlob(const QByteArray& blob);
QString LerTextoBlob(const Field& campo);

// Days from Inicio to Fim, both included, leaving out Sundays; 0 when Inicio is later than Fim.
int ContaDiasSemDomingo(const QDateTime& Inicio, const QDateTime& Fim);

// Data1 minus Data2 in days, as the shortest decimal text ("-30", "12", "0.5").
QString DiferencaDatas(const QDateTime& Data1, const QDateTime& Data2);

// The process-wide decimal separator of the number formats; the main window sets '.'.
QChar separadorDecimal();
void setSeparadorDecimal(QChar separador);

// Tolerant number parsing: digits, the rightmost decimal separator and a leading sign are kept, every
// other character is skipped; an empty text gives 0. Throws std::invalid_argument when no digit is kept.
double TextoParaValor(const QString& Texto);
double TextoParaValor(const QString& Texto, QChar separador);

// True when the text is a 32-bit signed integer: leading blanks and sign allowed, decimal digits or
// the hexadecimal forms "$1F" / "0x1F"; trailing characters or overflow give false.
bool EhInteiro(const QString& Texto);

// INI values; Arquivo is a path of the system (mapped to $TOLV_HOME). A missing file, section or key
// reads as an empty text; a refused write throws std::runtime_error.
QString LerIni(const QString& Arquivo, const QString& Secao, const QString& Chave);
void GravarIni(const QString& Arquivo, const QString& Secao, const QString& Chave, const QString& Valor);

// Runs an outside program (never through a shell) in the program's working folder and waits without a
// time limit until it ends. False when it cannot be started; its exit code is not examined.
bool ExecutarEAguardar(const QString& Programa, const QStringList& Argumentos = {});

// The first IPv4 address the host name resolves to ("192.168.0.15"); empty when it cannot be resolved.
QString RetornaIPLocal();
// The same rule for a given host name (tests, and callers that know the name).
QString RetornaIPLocal(const QString& hostName);
