#pragma once
// The connection-setup tool of a workstation: writes ip.cnf (one database server, scrambled fixed
// columns) in the program folder, from a small dialog or from the command line of the run script.

#include "core/ConnectionFile.h"

#include <QDialog>

class QLineEdit;
class QLabel;

// Writes ip.cnf with one line. The port column repeats the port of "host:port" (3306 when none).
void gravarConexaoUnica(const QString& host, const QString& usuario, const QString& senha, const QString& banco);

// Command line: --host H --usuario U --banco B --senha-arquivo F (the password is read from a file so
// it never shows in the process list). Returns the exit code, or -1 when no option was given (the
// dialog is shown then).
int configurarPelaLinhaDeComando(const QStringList& argumentos, QString* erro);

class ConnectionSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionSetupDialog(QWidget* parent = nullptr);
    QLineEdit* txtHost;
    QLineEdit* txtPorta;
    QLineEdit* txtUsuario;
    QLineEdit* txtSenha;
    QLineEdit* txtBanco;
    // Saves ip.cnf; false (with the reason shown) when a field is missing or the file cannot be written.
    bool gravar();
};
