#pragma once
// The workstation's own files touched by the parameters window: the login choice (tolv.cnf), the
// desktop colour and picture, the marker of NF-e built by stored procedure and the marker of the stored
// workstation identifier. The workstation's configuration line (C:\tolv.cnf) is read by
// core/ConfiguracaoEstacao.h.

#include <QByteArray>
#include <QString>

namespace config {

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
