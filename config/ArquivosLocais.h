#pragma once
// The workstation's own files touched by the parameters window: the login choice (tolv.cnf), the
// terminal configuration line (C:\tolv.cnf), the desktop colour and picture, the marker of NF-e built
// by stored procedure and the marker of the stored workstation identifier.

#include <QByteArray>
#include <QString>
#include <optional>

namespace config {

// The terminal configuration line of C:\tolv.cnf (last line of the file counts).
struct TerminalCnf {
    QString filial;      // columns 1-5
    QString caixa;       // column 6, "S" or "N"
    QString numeroCaixa; // columns 7-9
    QString somentePdv;  // column 10
    QString modeloEcf;   // column 11
};
// Nothing when the file is missing or empty. Columns beyond a short line are empty.
std::optional<TerminalCnf> lerTerminalCnf();

// Rewrites tolv.cnf of the working folder with one line: the first 5 characters of the chosen branch
// item followed by the company group.
void gravarTolvCnf(const QString& itemFilial, const QString& grupo);

// Rewrites cores.cnf of the installation folder with the colour text and a line end.
void gravarCorDesktop(const QString& cor);
// Saves the picture (JPEG bytes) as desktop.jpg in c:\vorudavara\; returns the local path written.
// Throws std::runtime_error when the file cannot be written.
QString gravarImagemDesktop(const QByteArray& jpeg);

// gerarNFeSP.txt of the installation folder: present = NF-e built by the database's procedure.
bool marcadorNFeSP();
// Creates (true) or deletes (false) the marker; errors are ignored.
void definirMarcadorNFeSP(bool ligado);

enum class AtivacaoIP { JaAtivada, CaixaAberto, Ativada };
// "&Ativar controle de IP": refuses when id.txt exists or the till is open (caixaAberto); otherwise
// deletes idTerminal.txt, writes id.txt with "ip do terminal" and writes the audit row.
AtivacaoIP ativarControleIP(bool caixaAberto);

} // namespace config
